// The page in a real browser, both as the served page folder and as the single file opened from
// the disk: typed lists, the exact output, a failure that changes nothing and says what to change,
// the summary of each press, the keyboard, colour schemes and that nothing leaves the page.
// Usage: QUERNEL_PAGE_DIR=build/web QUERNEL_CASES=cases.jsonl node --test tests/web/page.test.js
"use strict";

const assert = require("node:assert/strict");
const path = require("node:path");
const { after, before, describe, test } = require("node:test");
const { LaunchChromium, PressChords, ServeFolder } = require("./browser.js");
const { FailingLists } = require("./case_table.js");

const page_dir = path.resolve(process.env.QUERNEL_PAGE_DIR || "build/web");
const cases_path = process.env.QUERNEL_CASES;

const kFailureHeading = "The list could not be unpatched; nothing was changed.";
const kKindsHelp = 'The kinds of failure are explained under "Help", below.';
const kPressFailed = "The press failed: nothing was unpatched.";
// The page folder's security policy. The single file's allows its inline scripts and styles by
// their hashes where the folder's allows the folder's own files ('self'), and nothing more.
const kPolicy =
  "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; " +
  "connect-src data:; base-uri 'none'; form-action 'none'";

const kPlainInput = [
  "50000302 0001",
  "80010000 0005",
  "30020000 00FF",
  "50000204 0010",
  "10030000 0100",
  "Max Money",
].join("\n");
const kPlainOutput =
  "80010000 0005\n80010002 0006\n80010004 0007\n10030000 0100\n10030004 0110\n" +
  "10030000 0100\nMax Money\n";
const kTarrowInput = [
  "Main codes",
  "Infinite Lives|50000304 0001    20100000 0010|",
  "Max Money|50000004 0001    20100020 0999|(hold L)|",
].join("\n");
const kTarrowSummary = "4 lines from 2 entries; 1 line without a bar left out";
const kTarrowOutput =
  "Infinite Lives 1|20100000 0010|\nInfinite Lives 2|20100004 0011|\n" +
  "Infinite Lives 3|20100008 0012|\nMax Money 1|20100020 0999|(hold L)|\n";


// The page checks, run against one way of opening the page: target.Open() gives the page's
// address, target.IsOwn(url) tells a request the page may make, target.Policy(policy) gives the
// policy as the folder's would read, and target.suffix tells its screenshots apart.
function PageChecks(target) {
  let browser;
  let CloseBrowser;
  let page;
  const requests = [];
  const page_errors = [];

  before(async () => {
    const address = await target.Open();
    ({ browser, Close: CloseBrowser } = await LaunchChromium());
    page = await browser.newPage();
    await page.setViewport({ width: 680, height: 560 });
    page.on("request", (request) => requests.push(request.url()));
    await page.evaluateOnNewDocument(() => {
      window.policy_violations = [];
      document.addEventListener("securitypolicyviolation", (event) => {
        window.policy_violations.push(`${event.violatedDirective}: ${event.blockedURI}`);
      });
    });
    page.on("pageerror", (error) => page_errors.push(String(error)));
    page.on("console", (message) => {
      if (message.type() === "error") {
        page_errors.push(message.text());
      }
    });
    await page.goto(address, { waitUntil: "load" });
  });

  after(async () => {
    await CloseBrowser?.();
    target.Close?.();
  });

  // The whole text of a box, lines separated by LF.
  async function Value(id) {
    return page.evaluate((id) => window.quernel_boxes[id].state.doc.toString(), id);
  }

  async function SetValue(id, text) {
    await page.evaluate(
      (id, text) => {
        const box = window.quernel_boxes[id];
        box.dispatch({ changes: { from: 0, to: box.state.doc.length, insert: text } });
      },
      id,
      text,
    );
  }

  async function FailureText() {
    return page.$eval("#Failure", (element) => element.textContent);
  }

  async function SummaryText() {
    return page.$eval("#Summary", (element) => element.textContent);
  }

  // Lets the boxes lay out what the last step changed.
  async function Drawn() {
    await page.evaluate(
      () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))),
    );
  }

  // Presses Unpatch! on one failing list and checks what the user sees: the message (its first line
  // as the engine wrote it, the hint, where the kinds are explained), the whole lines at fault
  // selected in the input box with the focus there, the line of the fault whole in sight and in the
  // middle of the box (or as near as the box scrolls), and the input, the output and the summary
  // line unchanged. The row's name is printed on a mismatch.
  async function CheckFailingList(row, kept) {
    await SetValue("Text1", row.box_text);
    await page.click(row.mode === "TarrowFormat" ? "#Option1" : "#Option2");
    await Press();
    await Drawn();
    const seen = await page.evaluate((place) => {
      const box = window.quernel_boxes.Text1;
      const { doc, selection } = box.state;
      const { from, to } = selection.main;
      const first = doc.lineAt(from);
      const last = doc.lineAt(to);
      const scroller = box.scrollDOM;
      const top = scroller.getBoundingClientRect().top + scroller.clientTop;
      const bottom = top + scroller.clientHeight;
      const centred = box.coordsAtPos(doc.line(place.centred_line).from);
      const middle = centred && (centred.top + centred.bottom) / 2;
      const scrolled_to_end =
        scroller.scrollTop === 0 ||
        scroller.scrollTop + scroller.clientHeight >= scroller.scrollHeight - 1;
      return {
        selected: {
          selected_first_line: first.number,
          selected_last_line: last.number,
          whole_lines: from === first.from && to === last.to,
        },
        centred_whole: Boolean(centred) && centred.top >= top && centred.bottom <= bottom,
        centred_in_middle:
          Boolean(centred) &&
          (Math.abs(middle - (top + bottom) / 2) <= box.defaultLineHeight || scrolled_to_end),
        focus: document.activeElement.id,
      };
    }, row.place);
    const message = [kFailureHeading, row.first_line];
    if (row.hint !== "") {
      message.push(row.hint);
    }
    message.push(kKindsHelp);
    assert.deepEqual(
      {
        message: await FailureText(),
        ...seen,
        text1_kept: (await Value("Text1")) === row.box_text,
        text2: await Value("Text2"),
        summary: await SummaryText(),
      },
      {
        message: message.join("\n"),
        selected: {
          selected_first_line: row.place.selected_first_line,
          selected_last_line: row.place.selected_last_line,
          whole_lines: true,
        },
        centred_whole: true,
        centred_in_middle: true,
        focus: "Text1",
        text1_kept: true,
        text2: kept.output,
        summary: kPressFailed,
      },
      `${row.mode}: ${row.name}`,
    );
  }

  // Replaces the input box's text by typing it, as a user would (Enter for each line break).
  async function TypeInput(text) {
    await SetValue("Text1", "");
    await page.type("#Text1", text);
  }

  async function Press() {
    await page.click("#Command1");
    // The press awaits the engine once; give its handler a turn to finish.
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
  }

  test("the page starts like the window: captions, empty boxes, no format, focus in the input", async () => {
    const start = await page.evaluate(() => ({
      title: document.title,
      heading: document.getElementById("Label2").textContent,
      input_label: document.getElementById("Label1").textContent,
      option1: document.querySelector("label:has(#Option1)").textContent,
      option2: document.querySelector("label:has(#Option2)").textContent,
      command: document.getElementById("Command1").textContent,
      output_label: document.getElementById("Label3").textContent,
      kinds: ["Text1", "Text2", "Option1", "Option2", "Command1"].map((id) => {
        const element = document.getElementById(id);
        return `${id}:${element.getAttribute("role") || element.type}`;
      }),
      checked: document.getElementById("Option1").checked || document.getElementById("Option2").checked,
      focus: document.activeElement.id,
      alert: document.querySelectorAll('[role="alert"]').length,
      summary: document.getElementById("Summary").textContent,
      summary_role: document.getElementById("Summary").getAttribute("role"),
    }));
    assert.deepEqual(start, {
      title: "Quernel v1.1",
      heading: "Quernel v1.1",
      input_label: "Input ",
      option1: "Tarrow Format",
      option2: "Plain Text",
      command: "Unpatch!",
      output_label: "Output",
      kinds: [
        "Text1:textbox",
        "Text2:textbox",
        "Option1:radio",
        "Option2:radio",
        "Command1:button",
      ],
      checked: false,
      focus: "Text1",
      alert: 1,
      summary: "",
      summary_role: "status",
    });
    assert.equal(await Value("Text1"), "");
    assert.equal(await Value("Text2"), "");
    // What a screen reader announces for each control: its role and name (the boxes named by
    // their labels, and multi-line), in the order Tab visits them.
    const rows = [
      { selector: "#Text1", role: "textbox", name: "Input", multiline: true },
      { selector: "#Text2", role: "textbox", name: "Output", multiline: true },
      { selector: "#Command1", role: "button", name: "Unpatch!" },
      { selector: '[role="radiogroup"]', role: "radiogroup", name: "Format" },
      { selector: "#Option1", role: "radio", name: "Tarrow Format" },
      { selector: "#Option2", role: "radio", name: "Plain Text" },
      { selector: "#CopyAll", role: "button", name: "Copy all" },
      { selector: "#Save", role: "button", name: "Save as file" },
    ];
    for (const row of rows) {
      const node = await page.accessibility.snapshot({
        root: await page.$(row.selector),
        interestingOnly: false,
      });
      const seen = { selector: row.selector, role: node.role, name: node.name };
      if ("multiline" in row) {
        seen.multiline = node.multiline;
      }
      assert.deepEqual(seen, row);
    }
  });

  test("a press with no format chosen does nothing", async () => {
    await TypeInput(kPlainInput);
    await Press();
    assert.equal(await Value("Text2"), "");
    assert.equal(await FailureText(), "");
    assert.equal(await SummaryText(), "");
  });

  test("the README's Plain Text example gives its exact output", async () => {
    await TypeInput(kPlainInput);
    await page.click("#Option2");
    await Press();
    assert.equal(await Value("Text2"), kPlainOutput);
    assert.equal(await Value("Text1"), kPlainInput);
  });

  test("the README's Tarrow Format example gives its exact output", async () => {
    await TypeInput(kTarrowInput);
    await page.click("#Option1");
    await Press();
    assert.equal(await Value("Text2"), kTarrowOutput);
    await page.screenshot({ path: path.join(page_dir, `screenshot${target.suffix}.png`) });
  });

  test("a failing list shows why and what to change, selects its lines and changes nothing", async () => {
    const failing = "Max Money\n50000302 0001\n80010000 0005 health";
    await TypeInput(failing);
    await page.click("#Option2");
    await Press();
    assert.equal(
      await FailureText(),
      [
        kFailureHeading,
        'line 2: NotANumber: the value field "0005 health" of the target code on line 3 is not a ' +
          "hexadecimal number",
        'The code on line 3, "80010000 0005 health", has "health" after its value: a code ends ' +
          "with its value, so delete that or put it on a line of its own.",
        kKindsHelp,
      ].join("\n"),
    );
    assert.equal(await Value("Text2"), kTarrowOutput);
    assert.equal(await Value("Text1"), failing);
    const state = await page.evaluate(() => {
      const box = window.quernel_boxes.Text1;
      return {
        selected: box.state.sliceDoc(box.state.selection.main.from, box.state.selection.main.to),
        focus: document.activeElement.id,
        option2: document.getElementById("Option2").checked,
      };
    });
    assert.deepEqual(state, {
      selected: "50000302 0001\n80010000 0005 health",
      focus: "Text1",
      option2: true,
    });

    // The next good press takes the message away.
    await TypeInput(kPlainInput);
    await Press();
    assert.equal(await Value("Text2"), kPlainOutput);
    assert.equal(await FailureText(), "");
  });

  test("Enter in a box adds a line; Tab follows the window's order, then the page's commands", async () => {
    // Enter breaks the line and nothing more: the next line does not take the blanks in front.
    await SetValue("Text2", "");
    await page.focus("#Text2");
    await page.keyboard.type("  a");
    await page.keyboard.press("Enter");
    await page.keyboard.type("b");
    assert.equal(await Value("Text2"), "  a\nb");
    // Each row: the chosen format, and where Tab takes the focus from the input box and
    // Shift+Tab back from "Save as file": the window's order, then the page's own commands. The
    // radio group is one stop, entered at the chosen button, else at the first.
    const rows = [
      { chosen: null, forward: "Option1", backward: "Option1" },
      { chosen: "Option1", forward: "Option1", backward: "Option1" },
      { chosen: "Option2", forward: "Option2", backward: "Option2" },
    ];
    for (const row of rows) {
      await page.evaluate((chosen) => {
        for (const id of ["Option1", "Option2"]) {
          document.getElementById(id).checked = id === chosen;
        }
      }, row.chosen);
      const Walk = async (start, key, steps) => {
        await page.focus(start);
        const order = [];
        for (let step = 0; step < steps; ++step) {
          await PressChords(page, [key]);
          order.push(await page.evaluate(() => document.activeElement.id));
        }
        return order;
      };
      assert.deepEqual(
        {
          forward: await Walk("#Text1", "Tab", 5),
          backward: await Walk("#Save", "Shift+Tab", 5),
        },
        {
          forward: ["Text2", "Command1", row.forward, "CopyAll", "Save"],
          backward: ["CopyAll", row.backward, "Command1", "Text2", "Text1"],
        },
        `format chosen: ${row.chosen}`,
      );
    }
    // Tab never goes into the text.
    assert.equal(await Value("Text2"), "  a\nb");
    // Space on the focused button presses it.
    await TypeInput(kTarrowInput);
    await page.click("#Option1");
    await page.focus("#Command1");
    await page.keyboard.press("Space");
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
    assert.equal(await Value("Text2"), kTarrowOutput);
  });

  test("a click on a box's label puts the focus in the box", async () => {
    for (const [label, box] of [
      ["Label1", "Text1"],
      ["Label3", "Text2"],
    ]) {
      await page.focus("#Command1");
      await page.click(`#${label}`);
      assert.equal(await page.evaluate(() => document.activeElement.id), box, label);
    }
  });

  test("pasted text keeps its lines, whatever its line breaks, in place of the selection", async () => {
    // Lines enough for several of the editor's leaves of 32 lines, the last one empty.
    const many = Array.from({ length: 100 }, (_, line) => (line < 99 ? `line ${line}` : ""));
    // Each row: the box's text, the selection in it, the clipboard's text, the box's text after;
    // a copy of the whole box after the paste holds the same.
    const rows = [
      { text: "", from: 0, to: 0, pasted: "a\nb", after: "a\nb" },
      { text: "", from: 0, to: 0, pasted: "a\r\nb\r\n", after: "a\nb\n" },
      { text: "", from: 0, to: 0, pasted: "a\rb\nc\r\n\r\nd", after: "a\nb\nc\n\nd" },
      { text: "xyz", from: 1, to: 2, pasted: "1\n2", after: "x1\n2z" },
      { text: "xyz", from: 0, to: 3, pasted: "Größe ✓\n😀", after: "Größe ✓\n😀" },
      { text: "xyz", from: 0, to: 3, pasted: many.join("\r\n"), after: many.join("\n") },
      { text: "xyz", from: 0, to: 1, pasted: many.join("\n"), after: `${many.join("\n")}yz` },
      { text: "", from: 0, to: 0, pasted: many.join("\r"), after: many.join("\n") },
    ];
    for (const row of rows) {
      await SetValue("Text1", row.text);
      await page.evaluate((row) => {
        const box = window.quernel_boxes.Text1;
        box.focus();
        box.dispatch({ selection: { anchor: row.from, head: row.to } });
        const data = new DataTransfer();
        data.setData("text/plain", row.pasted);
        box.contentDOM.dispatchEvent(
          new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }),
        );
      }, row);
      assert.equal(await Value("Text1"), row.after, JSON.stringify(row));
      const copied = await page.evaluate(() => {
        const box = window.quernel_boxes.Text1;
        box.dispatch({ selection: { anchor: 0, head: box.state.doc.length } });
        const data = new DataTransfer();
        box.contentDOM.dispatchEvent(
          new ClipboardEvent("copy", { clipboardData: data, bubbles: true, cancelable: true }),
        );
        return data.getData("text/plain");
      });
      assert.equal(copied, row.after, `copied after ${JSON.stringify(row)}`);
    }
  });

  test("every failing list of the table: first line unchanged, hint, lines selected and in sight", async () => {
    const rows = FailingLists(cases_path);
    assert.ok(rows.length > 0, "the table holds no failing lists");
    // The list whose selection sat half cut off at the box's bottom edge: a comment behind the
    // value of a target code far down a 300-line list.
    rows.push({
      name: "CommentBehindValueOnLine257Of300",
      mode: "PlainText",
      box_text: [
        "Codes",
        ...Array.from({ length: 254 }, (_, at) => `D01${String(at + 1).padStart(5, "0")} 0001`),
        "50000302 0001",
        "1FFF0000 0001 ; health",
        ...Array(43).fill("D0200000 0001"),
      ].join("\n"),
      first_line:
        'line 256: NotANumber: the value field "0001 ; health" of the target code on line 257 is ' +
        "not a hexadecimal number",
      hint:
        'The code on line 257, "1FFF0000 0001 ; health", has "; health" after its value: a code ' +
        "ends with its value, so delete that or put it on a line of its own.",
      place: { selected_first_line: 256, selected_last_line: 257, centred_line: 257 },
    });
    // A good press first: its output and its summary must outlast every failure.
    await SetValue("Text1", kTarrowInput);
    await page.click("#Option1");
    await Press();
    const kept = { output: await Value("Text2"), summary: await SummaryText() };
    assert.deepEqual(kept, { output: kTarrowOutput, summary: kTarrowSummary });
    for (const row of rows) {
      await CheckFailingList(row, kept);
    }
    for (const scheme of ["light", "dark"]) {
      await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
      await Drawn();
      await page.screenshot({ path: path.join(page_dir, `failure${target.suffix}-${scheme}.png`) });
    }
    await page.emulateMediaFeatures([]);
  });

  test("the summary line says what each press did and keeps its text after a failure", async () => {
    const kPlainSummary =
      "5 lines from 2 repeater codes, 2 lines copied; 1 line beginning with 8 or 3 left out; " +
      "1 repeated code not beginning with 8 or 3 also copied";
    // Each row: the format, the list, the summary line after the press.
    const rows = [
      { format: "Option1", list: kTarrowInput, summary: kTarrowSummary },
      {
        format: "Option2",
        list: "500FFF02 0001\n80010000 0000\n80020000 0001\n30030000 0002\n80040000 0003",
        summary: "4,095 lines from 1 repeater code; 3 lines beginning with 8 or 3 left out",
      },
      {
        format: "Option1",
        list: "50000302 0001\n80010000 0005",
        summary: "No line holds a bar: is this a Plain Text list?",
      },
      { format: "Option2", list: "Max Money\n\n", summary: "3 lines copied" },
      { format: "Option2", list: kPlainInput, summary: kPlainSummary },
    ];
    for (const row of rows) {
      await SetValue("Text1", row.list);
      await page.click(`#${row.format}`);
      await Press();
      assert.deepEqual(
        { summary: await SummaryText(), failure: await FailureText() },
        { summary: row.summary, failure: "" },
        JSON.stringify(row),
      );
    }
    await page.screenshot({ path: path.join(page_dir, `summary${target.suffix}.png`) });
    // A failure says so where the last press's summary stood.
    await SetValue("Text1", "50000302 0001");
    await Press();
    assert.notEqual(await FailureText(), "");
    assert.equal(await SummaryText(), kPressFailed);
  });

  // The marks in the input box: the characters at fault, their reasons, where F8 goes.
  async function Marks() {
    return page.evaluate(() => {
      const box = window.quernel_boxes.Text1;
      const { from, to } = box.state.selection.main;
      return {
        marked: [...box.dom.querySelectorAll(".cm-lintRange-warning")].map((m) => m.textContent),
        selected: box.state.sliceDoc(from, to),
        reason: document.getElementById("Reason").textContent,
        summary: document.getElementById("Summary").textContent,
      };
    });
  }

  test("unusual lines: counted in the summary, marked in the input, F8 reads each, marks go", async () => {
    const kList = [
      "Gil|50000202 6A19    8008B7B0 967F|",
      "Main codes",
      "Lives|50000304 0001   20100000 0010|",
      "Usual|50000304 0001    20100000 0010|",
    ].join("\n");
    const kGil =
      "Line 1: The value grows past FFFF on line 2 of this expansion, written 8008B7B2 10098: a " +
      "device that writes four digits takes 0098.";
    const kLives =
      "Line 3: The target code starts at character 17 of the codes, not 18: three blanks " +
      "between the two codes, not four blanks.";
    const kSummary =
      "8 lines from 3 entries; 1 line without a bar left out; 2 lines look unusual " +
      "(F8 selects each in Input).";
    await SetValue("Text1", kList);
    await page.click("#Option1");
    await Press();
    await Drawn();
    const shown = await Marks();
    delete shown.selected;
    assert.deepEqual(shown, { marked: ["967F", "   "], reason: "", summary: kSummary });
    // Each F8 selects the next mark and says its reason; after the last it starts again.
    await page.focus("#Text1");
    const seen = [];
    for (let press = 0; press < 3; ++press) {
      await page.keyboard.press("F8");
      const { selected, reason } = await Marks();
      seen.push({ selected, reason });
    }
    assert.deepEqual(seen, [
      { selected: "967F", reason: kGil },
      { selected: "   ", reason: kLives },
      { selected: "967F", reason: kGil },
    ]);
    for (const scheme of ["light", "dark"]) {
      await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
      await Drawn();
      await page.screenshot({ path: path.join(page_dir, `warnings${target.suffix}-${scheme}.png`) });
    }
    await page.emulateMediaFeatures([]);
    // An edit of the input takes the marks away; the next press brings them back.
    await page.keyboard.press("End");
    await page.keyboard.type(" ");
    assert.deepEqual((await Marks()).marked, []);
    await Press();
    await Drawn();
    assert.deepEqual((await Marks()).marked, ["967F", "   "]);
    // A press of a usual list leaves none, and a failed one none either.
    await SetValue("Text1", "Usual|50000304 0001    20100000 0010|");
    await Press();
    await Drawn();
    assert.deepEqual((await Marks()).marked, []);
    assert.equal(await SummaryText(), "3 lines from 1 entry");
    await SetValue("Text1", kList);
    await Press();
    await SetValue("Text1", kList + "\nBroken|50000304 0001");
    await Press();
    await Drawn();
    assert.deepEqual(await Marks(), {
      marked: [],
      selected: "Broken|50000304 0001",
      reason: "",
      summary: kPressFailed,
    });
  });

  test("a new result takes away the line that says the last one was copied", async () => {
    await SetValue("Text1", "Max Money");
    await page.click("#Option2");
    await Press();
    await page.click("#CopyAll");
    const status = () => page.$eval("#OutputStatus", (element) => element.textContent);
    assert.match(await status(), /^All \d+ lines were copied\.$/);
    await Press();
    assert.equal(await status(), "");
  });

  test("both boxes share the height of the browser's window", async () => {
    const heights = async () =>
      page.evaluate(() =>
        ["Text1", "Text2"].map((id) => window.quernel_boxes[id].dom.getBoundingClientRect().height),
      );
    for (const height of [560, 900]) {
      await page.setViewport({ width: 680, height });
      await Drawn();
      const [input, output] = await heights();
      assert.equal(input, output, `viewport ${height}`);
      assert.ok(input * 2 >= height * 0.4, `viewport ${height}: boxes of ${input} pixels`);
    }
    await page.setViewport({ width: 680, height: 560 });
  });

  test("Ctrl+Enter presses Unpatch! wherever the focus is, and the button says so", async () => {
    await SetValue("Text1", kTarrowInput);
    await page.click("#Option1");
    // Each row: where the focus is when Ctrl+Enter is pressed.
    for (const focus of ["Text1", "Text2", "Option1", "Command1", "CopyAll", "body"]) {
      await SetValue("Text2", "before");
      if (focus === "body") {
        await page.evaluate(() => document.activeElement.blur());
      } else {
        await page.focus(`#${focus}`);
      }
      await page.keyboard.down("Control");
      await page.keyboard.press("Enter");
      await page.keyboard.up("Control");
      await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
      assert.deepEqual(
        { text1: await Value("Text1"), text2: await Value("Text2") },
        { text1: kTarrowInput, text2: kTarrowOutput },
        `Ctrl+Enter with the focus in ${focus}`,
      );
    }
    const node = await page.accessibility.snapshot({ root: await page.$("#Command1") });
    assert.match(node.description ?? "", /Ctrl\+Enter/);
  });

  test("lists of two lines reach the engine as they stand, and copies of lines keep them", async () => {
    // Each row: the format, the list, the output.
    const rows = [
      {
        format: "Option2",
        list: "50000302 0001\n80010000 0005",
        output: "80010000 0005\n80010002 0006\n80010004 0007\n",
      },
      { format: "Option2", list: "Max Money\nD0100000 0001", output: "Max Money\nD0100000 0001\n" },
      { format: "Option1", list: "A|50000104 0001    20100000 0010|\nB", output: "A 1|20100000 0010|\n" },
      { format: "Option2", list: "Max Money", output: "Max Money\n" },
    ];
    for (const row of rows) {
      await SetValue("Text1", row.list);
      await page.click(`#${row.format}`);
      await Press();
      assert.deepEqual(
        { output: await Value("Text2"), failure: await FailureText() },
        { output: row.output, failure: "" },
        JSON.stringify(row),
      );
    }
    // Each row: the selection in "ab\ncd\nef\ngh" and what a copy of it holds.
    const copies = [
      { from: 0, to: 5, copied: "ab\ncd" },
      { from: 4, to: 7, copied: "d\ne" },
      { from: 1, to: 10, copied: "b\ncd\nef\ng" },
      { from: 0, to: 11, copied: "ab\ncd\nef\ngh" },
      { from: 3, to: 5, copied: "cd" },
    ];
    await SetValue("Text1", "ab\ncd\nef\ngh");
    for (const row of copies) {
      const copied = await page.evaluate((row) => {
        const box = window.quernel_boxes.Text1;
        box.dispatch({ selection: { anchor: row.from, head: row.to } });
        const data = new DataTransfer();
        box.contentDOM.dispatchEvent(
          new ClipboardEvent("copy", { clipboardData: data, bubbles: true, cancelable: true }),
        );
        return data.getData("text/plain");
      }, row);
      assert.equal(copied, row.copied, JSON.stringify(row));
    }
  });

  test("the page and its boxes follow the light and the dark colour scheme", async () => {
    // The lightness (0 to 255) of the page's background, and of each box's background and text;
    // and the contrast of a focused box's ring with the page around it.
    const Lightness = () =>
      page.evaluate(() => {
        const Channels = (colour) => colour.match(/[\d.]+/g).map(Number);
        const Of = (colour) => {
          const [r, g, b] = Channels(colour);
          return Math.round((r + g + b) / 3);
        };
        // The relative luminance of colour laid over the opaque colour under.
        const Luminance = (colour, under) => {
          const [r, g, b, alpha = 1] = Channels(colour);
          const [ur, ug, ub] = Channels(under);
          const Linear = (c, u) => {
            const v = (alpha * c + (1 - alpha) * u) / 255;
            return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
          };
          return 0.2126 * Linear(r, ur) + 0.7152 * Linear(g, ug) + 0.0722 * Linear(b, ub);
        };
        const Box = (id) => getComputedStyle(document.getElementById(id).closest(".cm-editor"));
        const page_colour = getComputedStyle(document.body).backgroundColor;
        const ring = Luminance(Box("Text1").outlineColor, page_colour);
        const around = Luminance(page_colour, page_colour);
        return {
          page: Of(page_colour),
          text1: Of(Box("Text1").backgroundColor),
          text2: Of(Box("Text2").backgroundColor),
          text1_letters: Of(Box("Text1").color),
          text2_letters: Of(Box("Text2").color),
          focus_ring_contrast: (Math.max(ring, around) + 0.05) / (Math.min(ring, around) + 0.05),
        };
      });
    for (const scheme of ["dark", "light"]) {
      await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
      await page.focus("#Text1");
      await page.waitForSelector(".cm-editor.cm-focused #Text1");
      const lightness = await Lightness();
      const [background, letters] = scheme === "dark" ? [(l) => l < 64, (l) => l > 192] : [(l) => l > 192, (l) => l < 64];
      const expected = {
        page: true,
        text1: true,
        text2: true,
        text1_letters: true,
        text2_letters: true,
        focus_ring_seen: true,
      };
      const seen = {
        page: background(lightness.page),
        text1: background(lightness.text1),
        text2: background(lightness.text2),
        text1_letters: letters(lightness.text1_letters),
        text2_letters: letters(lightness.text2_letters),
        // What a control's outline needs to stand out from what is next to it.
        focus_ring_seen: lightness.focus_ring_contrast >= 3,
      };
      assert.deepEqual(seen, expected, `${scheme}: ${JSON.stringify(lightness)}`);
    }
  });

  test("the page's security policy is as strict as ever and nothing breaks it", async () => {
    const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (meta) =>
      meta.getAttribute("content"),
    );
    assert.equal(target.Policy(policy), kPolicy);
    assert.deepEqual(await page.evaluate(() => window.policy_violations), []);
    // The editors' own styles are in place: without them their lines would wrap.
    assert.equal(
      await page.$eval("#Text2", (content) => getComputedStyle(content).whiteSpace),
      "pre",
    );
  });

  test("nothing is loaded from elsewhere and nothing goes wrong in the page", () => {
    const foreign = requests.filter((url) => !target.IsOwn(url));
    assert.deepEqual(foreign, []);
    assert.deepEqual(page_errors, []);
  });

  // The folder's index.html works from the disk too.
  if (target.folder) {
  test("the page also works opened as a file", async () => {
    const file_page = await browser.newPage();
    const errors = [];
    file_page.on("pageerror", (error) => errors.push(String(error)));
    await file_page.goto(`file://${path.join(page_dir, "index.html")}`, { waitUntil: "load" });
    await file_page.type("#Text1", kTarrowInput);
    await file_page.click("#Option1");
    await file_page.click("#Command1");
    await file_page.waitForFunction(() => window.quernel_boxes.Text2.state.doc.length > 0);
    assert.equal(
      await file_page.evaluate(() => window.quernel_boxes.Text2.state.doc.toString()),
      kTarrowOutput,
    );
    assert.deepEqual(errors, []);
    await file_page.close();
  });
  }
}

let served;
describe("the page folder, served on 127.0.0.1", () =>
  PageChecks({
    folder: true,
    suffix: "",
    async Open() {
      served = await ServeFolder(page_dir);
      return `${served.origin}/`;
    },
    Close: () => served?.server.close(),
    IsOwn: (url) => url.startsWith(`${served.origin}/`) || url.startsWith("data:"),
    Policy: (policy) => policy,
  }),
);

const single_file = `file://${path.join(page_dir, "quernel.html")}`;
describe("the single file quernel.html, opened from the disk", () =>
  PageChecks({
    folder: false,
    suffix: "-single-file",
    Open: async () => single_file,
    IsOwn: (url) => url === single_file || url.startsWith("data:") || url.startsWith("blob:"),
    // Its hashes read as 'self': whatever else the policy allows shows.
    Policy: (policy) => policy.replace(/(script-src|style-src)( 'sha256-[A-Za-z0-9+/=]+')+/g, "$1 'self'"),
  }),
);
