// Long results in the page's boxes, as the user sees them: millions of lines shown, scrolled
// line by line to the very last, selected, copied, saved and edited in the box itself, byte for
// byte what the engine gave; and what cannot get its memory is reported, not lost.
// Usage: QUERNEL_PAGE_DIR=build/web node --test tests/web/long_result.test.js
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { after, before, test } = require("node:test");
const { LaunchChromium, PressChords, ServeFolder } = require("./browser.js");
const { LoadEngine } = require("./engine_module.js");

const page_dir = path.resolve(process.env.QUERNEL_PAGE_DIR || "build/web");
const download_dir = fs.mkdtempSync(path.join(os.tmpdir(), "quernel-downloads-"));

// The engine benchmark's bulk list: 500 entries of 4095 lines.
const kBulkLines = 500 * 4095;

let browser;
let CloseBrowser;
let served;
let page;
let engine;
let calls;
const page_errors = [];

before(async () => {
  ({ engine, calls } = await LoadEngine(page_dir));
  served = await ServeFolder(page_dir);
  ({ browser, Close: CloseBrowser } = await LaunchChromium());
  await browser
    .defaultBrowserContext()
    .overridePermissions(served.origin, [
      "clipboard-read",
      "clipboard-write",
      "clipboard-sanitized-write",
    ]);
  page = await browser.newPage();
  await page.setViewport({ width: 680, height: 560 });
  page.on("pageerror", (error) => page_errors.push(String(error)));
  const session = await page.createCDPSession();
  await session.send("Browser.setDownloadBehavior", {
    behavior: "allow",
    downloadPath: download_dir,
  });
  await page.goto(`${served.origin}/`, { waitUntil: "load" });
  await page.evaluate(async () => {
    await window.quernel_engine;
  });
});

after(async () => {
  await CloseBrowser?.();
  served?.server.close();
  fs.rmSync(download_dir, { recursive: true, force: true });
});

// A Tarrow Format list whose output has exactly line_count lines: entries of 4095 lines, then
// one entry for the rest.
function TarrowListOf(line_count) {
  const entries = [];
  let address = 0x20100000;
  for (let left = line_count; left > 0; left -= 4095) {
    const count = Math.min(left, 4095).toString(16).toUpperCase().padStart(4, "0");
    entries.push(`Item|50${count}04 0001    ${address.toString(16).toUpperCase()} 0010|`);
    address += 0x10000;
  }
  return entries.join("\n");
}

// The engine's own output for list, from the module in node, as the page should show it.
function EngineOutput(list) {
  return calls.UnpatchBoxText(engine, calls.kTarrowFormat, list).output;
}

// Puts list into the input box and presses Unpatch! in Tarrow Format. The engine's output for
// the list is kept in the page as window.expected, to compare with what the boxes hold.
async function Press(list) {
  await page.evaluate(async (list) => {
    const engine = await window.quernel_engine;
    window.expected = QuernelCalls.UnpatchBoxText(engine, QuernelCalls.kTarrowFormat, list).output;
    const text1 = window.quernel_boxes.Text1;
    text1.dispatch({ changes: { from: 0, to: text1.state.doc.length, insert: list } });
    document.getElementById("Option1").checked = true;
    document.getElementById("Command1").click();
    await new Promise((resolve) => setTimeout(resolve, 0));
  }, list);
  await Painted();
}

async function Painted() {
  await page.evaluate(
    () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))),
  );
}

async function PressKeys(...keys) {
  await PressChords(page, keys);
  await Painted();
}

// The lines of the output box that are whole inside its visible area, as {number, text, shown}:
// the line's number in the box (from 1), its text in the box, and the text drawn for it.
// Also where the caret is ({caret}: its line number).
async function InSight() {
  return page.evaluate(() => {
    const view = window.quernel_boxes.Text2;
    const scroller = view.scrollDOM;
    const area = scroller.getBoundingClientRect();
    const top = area.top + scroller.clientTop;
    const bottom = top + scroller.clientHeight;
    const lines = [];
    for (const element of view.contentDOM.querySelectorAll(".cm-line")) {
      const rect = element.getBoundingClientRect();
      if (rect.height > 0 && rect.top >= top - 0.5 && rect.bottom <= bottom + 0.5) {
        const line = view.state.doc.lineAt(view.posAtDOM(element, 0));
        lines.push({ number: line.number, text: line.text, shown: element.textContent });
      }
    }
    return { lines, caret: view.state.doc.lineAt(view.state.selection.main.head).number };
  });
}

// Checks what is in sight: at least min_lines lines, one after the other, each drawn as the
// box holds it, the caret's among them. Returns the first and last line number.
function CheckInSight(label, sight, min_lines = 3) {
  const numbers = sight.lines.map((line) => line.number);
  assert.ok(numbers.length >= min_lines, `${label}: lines in sight ${numbers}`);
  numbers.forEach((number, at) => assert.equal(number, numbers[0] + at, `${label}: ${numbers}`));
  for (const line of sight.lines) {
    assert.equal(line.shown, line.text, `${label}: line ${line.number} as drawn`);
  }
  assert.ok(
    numbers.includes(sight.caret),
    `${label}: caret on ${sight.caret}, in sight ${numbers}`,
  );
  return { first: numbers[0], last: numbers[numbers.length - 1] };
}

async function ClearClipboard() {
  await page.evaluate(() => navigator.clipboard.writeText(""));
}

// Whether the clipboard holds exactly the text that Expected, run in the page, gives. (The
// texts stay in the page: they run to tens of megabytes.)
async function ClipboardHolds(Expected, argument) {
  const expected = await page.evaluateHandle(Expected, argument);
  return page.evaluate(async (expected) => {
    const held = await navigator.clipboard.readText();
    return held === expected ? true : `${held.length} characters, not ${expected.length}`;
  }, expected);
}

async function Text2Holds(Expected, argument) {
  const expected = await page.evaluateHandle(Expected, argument);
  return page.evaluate(
    (expected) => window.quernel_boxes.Text2.state.doc.toString() === expected,
    expected,
  );
}

async function FailureText() {
  return page.$eval("#Failure", (failure) => failure.textContent);
}

async function SummaryText() {
  return page.$eval("#Summary", (summary) => summary.textContent);
}

test("after Ctrl+End the last line of millions is whole in sight", async () => {
  const rows = [
    { lines: kBulkLines, summary: "2,047,500 lines from 500 entries", screenshot: null },
    { lines: 2_000_000, summary: "2,000,000 lines from 489 entries", screenshot: "long-result" },
  ];
  for (const row of rows) {
    await Press(TarrowListOf(row.lines));
    assert.equal(await Text2Holds(() => window.expected), true, `${row.lines} lines`);
    assert.equal(await SummaryText(), row.summary, `${row.lines} lines`);
    await page.focus("#Text2");
    await PressKeys("Control+End");
    const sight = await InSight();
    const { last } = CheckInSight(`${row.lines} lines`, sight);
    // The result's last line, and the empty line after its LF where the caret is.
    assert.equal(last, row.lines + 1, `${row.lines} lines`);
    const result_last = sight.lines.find((line) => line.number === row.lines);
    const expected_last = await page.evaluate(() => window.expected.split("\n").at(-2));
    assert.equal(result_last.shown, expected_last, `${row.lines} lines`);
    if (row.screenshot) {
      for (const scheme of ["light", "dark"]) {
        await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
        await Painted();
        await page.screenshot({ path: path.join(page_dir, `${row.screenshot}-${scheme}.png`) });
      }
      await page.emulateMediaFeatures([]);
    }
  }
});

test("ArrowDown and PageDown from the top show the next lines without a gap", async () => {
  await Press(TarrowListOf(kBulkLines));
  // Up from the end as well as down from the top: each press brings the line next to those in
  // sight into sight whole, and the caret moves on (by exactly one line with the arrows).
  const rows = [
    { start: "Control+Home", key: "ArrowDown", presses: 12, caret_step: 1 },
    { start: "Control+Home", key: "PageDown", presses: 4, caret_step: null },
    { start: "Control+End", key: "ArrowUp", presses: 12, caret_step: -1 },
    { start: "Control+End", key: "PageUp", presses: 4, caret_step: null },
  ];
  for (const row of rows) {
    const down = row.key.endsWith("Down");
    await page.focus("#Text2");
    await PressKeys(row.start);
    let sight = await InSight();
    let before = CheckInSight(`${row.key} from ${row.start}`, sight);
    assert.equal(down ? before.first : before.last, down ? 1 : kBulkLines + 1, row.key);
    const start = before;
    for (let press = 1; press <= row.presses; ++press) {
      const caret = sight.caret;
      await PressKeys(row.key);
      const label = `${row.key} ${press}`;
      sight = await InSight();
      const now = CheckInSight(label, sight);
      const moves = `${before.first}-${before.last} to ${now.first}-${now.last}`;
      if (down) {
        assert.ok(now.first >= before.first && now.first <= before.last + 1, `${label}: ${moves}`);
      } else {
        assert.ok(now.last <= before.last && now.last >= before.first - 1, `${label}: ${moves}`);
      }
      assert.ok(
        down ? sight.caret > caret : sight.caret < caret,
        `${label}: caret ${caret} to ${sight.caret}`,
      );
      if (row.caret_step !== null) {
        assert.equal(sight.caret, caret + row.caret_step, label);
      }
      before = now;
    }
    // The keys went past the first screen of lines.
    assert.ok(
      down ? before.first > start.last : before.last < start.first,
      `${row.key}: ${before.first}`,
    );
  }
});

test("a selection scrolled out of sight still copies", async () => {
  await Press(TarrowListOf(kBulkLines));
  const rows = [
    // The first three lines, then the view scrolled to the end.
    {
      keys: ["Control+Home", "Shift+ArrowDown", "Shift+ArrowDown", "Shift+ArrowDown"],
      scroll_to: "end",
      copied: () => `${window.expected.split("\n").slice(0, 3).join("\n")}\n`,
    },
    // Everything from the second line on, then the view scrolled to the top.
    {
      keys: ["Control+Home", "ArrowDown", "Shift+Control+End"],
      scroll_to: "top",
      copied: () => window.expected.slice(window.expected.indexOf("\n") + 1),
    },
    // After an edit: from behind a letter typed at the top to the end of the third line.
    {
      keys: ["Control+Home", "X", "Shift+ArrowDown", "Shift+ArrowDown", "Shift+End"],
      scroll_to: "end",
      copied: () => window.expected.split("\n").slice(0, 3).join("\n"),
    },
  ];
  for (const row of rows) {
    await page.focus("#Text2");
    await PressKeys(...row.keys);
    await page.evaluate((scroll_to) => {
      const scroller = window.quernel_boxes.Text2.scrollDOM;
      scroller.scrollTop = scroll_to === "end" ? scroller.scrollHeight : 0;
    }, row.scroll_to);
    await Painted();
    await Painted();
    const sight = await InSight();
    const selection = await page.evaluate(() => {
      const { state } = window.quernel_boxes.Text2;
      const { from, to } = state.selection.main;
      return [state.doc.lineAt(from).number, state.doc.lineAt(to).number];
    });
    const numbers = sight.lines.map((line) => line.number);
    assert.ok(
      !numbers.includes(selection[0]) || !numbers.includes(selection[1]),
      `${row.keys}: the selection's ends ${selection} are out of sight (${numbers})`,
    );
    await ClearClipboard();
    await PressKeys("Control+c");
    assert.equal(await ClipboardHolds(row.copied), true, `${row.keys}`);
  }
});

test("the whole result copies and saves exactly, with LF line breaks", async () => {
  const list = TarrowListOf(kBulkLines);
  await Press(list);
  const saved = path.join(download_dir, "unpatched.txt");
  const rows = [
    { how: "Ctrl+A, Ctrl+C", copy: () => PressKeys("Control+a", "Control+c"), status: "" },
    {
      how: "Copy all",
      copy: () => page.click("#CopyAll"),
      status: "All 2,047,501 lines were copied.",
    },
  ];
  for (const row of rows) {
    await page.focus("#Text2");
    await ClearClipboard();
    await row.copy();
    assert.equal(await ClipboardHolds(() => window.expected), true, row.how);
    assert.equal(
      await page.$eval("#OutputStatus", (status) => status.textContent),
      row.status,
      row.how,
    );
  }
  fs.rmSync(saved, { force: true });
  await page.click("#Save");
  for (let waited = 0; !fs.existsSync(saved) && waited < 100; ++waited) {
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.ok(
    fs.readFileSync(saved, "utf8") === EngineOutput(list),
    "the saved file holds every line",
  );
  assert.equal(
    await page.$eval("#OutputStatus", (status) => status.textContent),
    "All 2,047,501 lines were saved as unpatched.txt.",
  );
});

test("keys typed into a long result land at the caret and leave the rest as it was", async () => {
  await Press(TarrowListOf(kBulkLines));
  // Each row: keys pressed with the caret 5 characters into line 1,000,000, and the box's text
  // that must follow, computed in the page from the engine's output and the caret's position.
  const at = await page.evaluate(
    () => window.expected.split("\n").slice(0, 999999).join("\n").length + 1 + 5,
  );
  const rows = [
    { keys: ["X"], text: (at) => `${window.expected.slice(0, at)}X${window.expected.slice(at)}` },
    {
      keys: ["Backspace"],
      text: (at) => window.expected.slice(0, at - 1) + window.expected.slice(at),
    },
    {
      keys: ["Enter"],
      text: (at) => `${window.expected.slice(0, at)}\n${window.expected.slice(at)}`,
    },
    { keys: ["Control+a", "Delete"], text: () => "", lines_in_sight: 1 },
    { keys: ["Control+a", "Delete", "Control+z"], text: () => window.expected },
  ];
  for (const row of rows) {
    await page.evaluate((at) => {
      const view = window.quernel_boxes.Text2;
      if (view.state.doc.toString() !== window.expected) {
        view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: window.expected } });
      }
      view.focus();
      view.dispatch({ selection: { anchor: at }, scrollIntoView: true });
    }, at);
    await Painted();
    await PressKeys(...row.keys);
    assert.equal(await Text2Holds(row.text, at), true, `${row.keys}`);
    CheckInSight(`${row.keys}`, await InSight(), row.lines_in_sight);
  }
});

test("a failing list leaves a long result whole; a short result then replaces it", async () => {
  await Press(TarrowListOf(kBulkLines));
  const failing = "Broken|500FFF04 0001    20100000 00ZZ|";
  await page.evaluate(() => {
    window.long_result = window.expected;
  });
  await Press(failing);
  assert.match(
    await FailureText(),
    /^The list could not be unpatched; nothing was changed\.\nline 1: NotANumber/,
  );
  assert.equal(await Text2Holds(() => window.long_result), true);
  assert.equal(await SummaryText(), "The press failed: nothing was unpatched.");
  assert.equal(await page.evaluate(() => window.quernel_boxes.Text1.state.doc.toString()), failing);
  await Press(TarrowListOf(3));
  assert.equal(await Text2Holds(() => window.expected), true);
  assert.equal(await FailureText(), "");
});

// A text of line_count lines of the same 1,000 characters, made in the page without building
// it as one string; so its length can pass what one string, or the module's memory, can hold.
async function SetHugeText(id, line_count) {
  await page.evaluate(
    (id, line_count) => {
      const view = window.quernel_boxes[id];
      const Text = view.state.doc.constructor;
      const text = Text.of(Array(line_count).fill("7".repeat(1000)));
      view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: text } });
      window.huge_length = view.state.doc.length;
    },
    id,
    line_count,
  );
}

test("a press that cannot get the memory it needs is reported and changes nothing", async () => {
  await Press(TarrowListOf(3));
  const short_result = EngineOutput(TarrowListOf(3));
  // The input's bytes must fit the module's memory, 2 GiB, at three bytes a character at most:
  // 715,827,882 characters ask for the most it could give, and even those are more than it has.
  const kBoundCharacters = Math.floor((2 ** 31 - 1) / 3);
  const rows = [
    { label: "at the bound", length: kBoundCharacters },
    { label: "one over", length: kBoundCharacters + 1 },
    { label: "far over", length: 850_000_000 },
  ];
  for (const row of rows) {
    // Lines of 1,000 characters and their LF, then the rest on one line.
    await page.evaluate((length) => {
      const view = window.quernel_boxes.Text1;
      const Text = view.state.doc.constructor;
      const full_lines = Math.floor(length / 1001);
      const lines = Array(full_lines).fill("7".repeat(1000));
      lines.push("7".repeat(length - full_lines * 1001));
      view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: Text.of(lines) } });
    }, row.length);
    assert.equal(
      await page.evaluate(() => window.quernel_boxes.Text1.state.doc.length),
      row.length,
    );
    await page.click("#Option2");
    await page.click("#Command1");
    await Painted();
    assert.equal(
      await FailureText(),
      "The list is too large for the memory of this page; nothing was changed.",
      row.label,
    );
    assert.equal(
      await page.evaluate(() => window.quernel_boxes.Text1.state.doc.length),
      row.length,
      row.label,
    );
    assert.ok(
      await page.evaluate(
        (short) => window.quernel_boxes.Text2.state.doc.toString() === short,
        short_result,
      ),
      row.label,
    );
  }

  // The module's memory taken up but for a few megabytes: the bulk list's output, 50 MB, does
  // not fit, while the list itself does.
  const taken = await page.evaluate(async () => {
    const module = await window.quernel_engine;
    window.taken_blocks = [];
    for (const size of [1 << 26, 1 << 22, 1 << 18]) {
      for (let block = module._malloc(size); block !== 0; block = module._malloc(size)) {
        window.taken_blocks.push(block);
      }
    }
    return window.taken_blocks.length;
  });
  assert.ok(taken > 0);
  const list = TarrowListOf(kBulkLines);
  await page.evaluate((list) => {
    const text1 = window.quernel_boxes.Text1;
    text1.dispatch({ changes: { from: 0, to: text1.state.doc.length, insert: list } });
  }, list);
  await page.click("#Option1");
  await page.click("#Command1");
  await Painted();
  assert.equal(
    await FailureText(),
    "The list is too large for the memory of this page; nothing was changed.",
  );
  assert.equal(await page.evaluate(() => window.quernel_boxes.Text1.state.doc.toString()), list);
  assert.ok(
    await page.evaluate(
      (short) => window.quernel_boxes.Text2.state.doc.toString() === short,
      short_result,
    ),
  );
  // With the memory given back the same press converts.
  await page.evaluate(async () => {
    const module = await window.quernel_engine;
    window.taken_blocks.forEach((block) => module._free(block));
  });
  await Press(list);
  assert.equal(await FailureText(), "");
  assert.equal(await Text2Holds(() => window.expected), true);
});

test("a selection too long for one string is not copied, and that is said", async () => {
  // 600,000 lines of 1,000 characters: 600 million characters, more than a string can hold.
  await SetHugeText("Text2", 600_000);
  const rows = [
    { how: "Ctrl+A, Ctrl+C", copy: () => PressKeys("Control+a", "Control+c") },
    { how: "Copy all", copy: () => page.click("#CopyAll") },
  ];
  for (const row of rows) {
    await page.evaluate(() => {
      document.getElementById("Failure").textContent = "";
    });
    await page.evaluate(() => navigator.clipboard.writeText("as it was"));
    await page.focus("#Text2");
    await row.copy();
    assert.match(
      await FailureText(),
      /^That could not be done in this page; nothing was changed\.\nRangeError/,
      row.how,
    );
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), "as it was", row.how);
    assert.equal(
      await page.evaluate(() => window.quernel_boxes.Text2.state.doc.length === window.huge_length),
      true,
      row.how,
    );
  }
});

test("with a long result, Tab goes from the input to the output box, Unpatch!, the format and the commands", async () => {
  await Press(TarrowListOf(kBulkLines));
  await page.focus("#Text1");
  const order = [];
  for (let step = 0; step < 5; ++step) {
    await page.keyboard.press("Tab");
    order.push(await page.evaluate(() => document.activeElement.id));
  }
  assert.deepEqual(order, ["Text2", "Command1", "Option1", "CopyAll", "Save"]);
  assert.deepEqual(page_errors, []);
});
