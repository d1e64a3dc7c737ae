// Results too long for a text area: the page shows them in a view that draws only the lines in
// sight, and copies and saves them whole, byte for byte what the engine gave.
// Usage: QUERNEL_PAGE_DIR=build/web node --test tests/web/large_output.test.js
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { after, before, test } = require("node:test");
const { LaunchChromium, ServeFolder } = require("./browser.js");

const page_dir = path.resolve(process.env.QUERNEL_PAGE_DIR || "build/web");
const download_dir = fs.mkdtempSync(path.join(os.tmpdir(), "quernel-downloads-"));

// The most lines the text area takes; one more goes to the view.
const kTextAreaLines = 10000;

let browser;
let CloseBrowser;
let served;
let page;
const page_errors = [];

before(async () => {
  served = await ServeFolder(page_dir);
  ({ browser, Close: CloseBrowser } = await LaunchChromium());
  await browser
    .defaultBrowserContext()
    .overridePermissions(served.origin, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  page = await browser.newPage();
  await page.setViewport({ width: 680, height: 560 });
  page.on("pageerror", (error) => page_errors.push(String(error)));
  const session = await page.createCDPSession();
  await session.send("Browser.setDownloadBehavior", {
    behavior: "allow",
    downloadPath: download_dir,
  });
  await page.goto(`${served.origin}/`, { waitUntil: "load" });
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

// Presses Unpatch! on list in Tarrow Format. Resolves to the engine's own output for the list,
// taken straight from the page's engine before the press, to compare with what the page shows.
async function Press(list) {
  return page.evaluate(async (list) => {
    const engine = await window.quernel_engine;
    const output = QuernelCalls.UnpatchBoxText(engine, QuernelCalls.kTarrowFormat, list).output;
    document.getElementById("Text1").value = list;
    document.getElementById("Option1").checked = true;
    document.getElementById("Command1").click();
    await new Promise((resolve) => setTimeout(resolve, 0));
    return output;
  }, list);
}

async function Shown() {
  return page.evaluate(() => {
    const view = document.querySelector("#LargeOutput .view");
    return {
      text2_hidden: document.getElementById("Text2").hidden,
      text2: document.getElementById("Text2").value,
      view_hidden: document.getElementById("LargeOutput").hidden,
      lines: view.querySelector(".lines").textContent,
      summary: document.querySelector("#LargeOutput .summary").textContent,
    };
  });
}

// Scrolls the view to fraction (0 to 1) of its height and waits for it to be drawn.
async function ScrollViewTo(fraction) {
  await page.$eval(
    "#LargeOutput .view",
    (view, fraction) => {
      view.scrollTop = fraction * (view.scrollHeight - view.clientHeight);
    },
    fraction,
  );
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
  return page.$eval("#LargeOutput .lines", (lines) => lines.textContent);
}

async function Clipboard() {
  return page.evaluate(() => navigator.clipboard.readText());
}

async function ClearClipboard() {
  await page.evaluate(() => navigator.clipboard.writeText(""));
}

function FirstLines(text, count) {
  return text.split("\n").slice(0, count).join("\n");
}

function LastLine(text) {
  const lines = text.split("\n");
  return lines[lines.length - 2];
}

test("up to 10,000 lines go into the text area, one more into the view", async () => {
  const at_bound = await Press(TarrowListOf(kTextAreaLines));
  assert.equal(at_bound.split("\n").length - 1, kTextAreaLines);
  let shown = await Shown();
  assert.equal(shown.text2_hidden, false);
  assert.equal(shown.view_hidden, true);
  assert.ok(shown.text2 === at_bound, "the text area holds the whole output");

  const over = await Press(TarrowListOf(kTextAreaLines + 1));
  shown = await Shown();
  assert.equal(shown.text2_hidden, true);
  assert.equal(shown.text2, "");
  assert.equal(shown.view_hidden, false);
  assert.equal(
    shown.summary,
    "10,001 lines: too many to edit in the page. They are all here to scroll through, copy or save.",
  );
  assert.ok(shown.lines.startsWith(FirstLines(over, 5)), shown.lines.slice(0, 200));
  const bottom = await ScrollViewTo(1);
  assert.ok(bottom.endsWith(`${LastLine(over)}\n`), bottom.slice(-200));

  // The keys scroll the view too.
  await ScrollViewTo(0);
  await page.focus("#LargeOutput .view");
  await page.keyboard.press("End");
  await page.waitForFunction(
    (last) => document.querySelector("#LargeOutput .lines").textContent.endsWith(last),
    { timeout: 5000 },
    `${LastLine(over)}\n`,
  );
});

test("Ctrl+A and Ctrl+C in the view, and the two buttons, copy and save the whole result", async () => {
  const output = await Press(TarrowListOf(3 * kTextAreaLines));

  await ClearClipboard();
  await page.focus("#LargeOutput .view");
  await page.keyboard.down("Control");
  await page.keyboard.press("a");
  await page.keyboard.press("c");
  await page.keyboard.up("Control");
  assert.ok((await Clipboard()) === output, "Ctrl+C copies every line");

  // A click in the view takes the selection of everything away again.
  await page.click("#LargeOutput .view");
  await ClearClipboard();
  await page.keyboard.down("Control");
  await page.keyboard.press("c");
  await page.keyboard.up("Control");
  assert.equal(await Clipboard(), "");

  await page.click("#LargeOutput .copy");
  assert.ok((await Clipboard()) === output, "Copy all copies every line");
  assert.equal(
    await page.$eval("#LargeOutput .status", (status) => status.textContent),
    "All 30,000 lines were copied.",
  );

  await page.click("#LargeOutput .save");
  const saved = path.join(download_dir, "unpatched.txt");
  for (let waited = 0; !fs.existsSync(saved) && waited < 100; ++waited) {
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.ok(fs.readFileSync(saved, "utf8") === output, "the saved file holds every line");
});

test("millions of lines are shown at once, and every part of them can be scrolled to", async () => {
  // 2,047,500 lines, 50 MB: too tall for the browser to scroll pixel for pixel.
  const output = await Press(TarrowListOf(500 * 4095));
  assert.equal((await Shown()).summary.split(" ")[0], "2,047,500");
  const lines = output.split("\n");
  assert.ok((await ScrollViewTo(0)).startsWith(lines.slice(0, 5).join("\n")));
  const middle = (await ScrollViewTo(0.5)).split("\n");
  const middle_line = lines.indexOf(middle[0]);
  assert.ok(Math.abs(middle_line - lines.length / 2) < 100, `line ${middle_line} in the middle`);
  assert.deepEqual(middle.slice(0, 5), lines.slice(middle_line, middle_line + 5));
  assert.ok((await ScrollViewTo(1)).endsWith(`${LastLine(output)}\n`));
});

test("a failure leaves the view as it is, and a short result brings the text area back", async () => {
  const output = await Press(TarrowListOf(kTextAreaLines + 1));
  await Press("Broken|500FFF04 0001    20100000 00ZZ|");
  let shown = await Shown();
  assert.notEqual(await page.$eval("#Failure", (failure) => failure.textContent), "");
  assert.equal(shown.view_hidden, false);
  assert.ok(shown.lines.startsWith(FirstLines(output, 5)));
  // The result is still whole behind the view.
  assert.ok((await ScrollViewTo(1)).endsWith(`${LastLine(output)}\n`));
  await ClearClipboard();
  await page.click("#LargeOutput .copy");
  assert.ok((await Clipboard()) === output, "Copy all after the failure copies every line");

  const short = await Press(TarrowListOf(3));
  shown = await Shown();
  assert.equal(shown.view_hidden, true);
  assert.equal(shown.text2_hidden, false);
  assert.equal(shown.text2, short);
});

test("Tab goes from the input to the view, its buttons, then Unpatch!", async () => {
  await Press(TarrowListOf(kTextAreaLines + 1));
  await page.focus("#Text1");
  const order = [];
  for (let step = 0; step < 4; ++step) {
    await page.keyboard.press("Tab");
    order.push(
      await page.evaluate(() => document.activeElement.id || document.activeElement.className),
    );
  }
  assert.deepEqual(order, ["view", "copy", "save", "Command1"]);
  assert.deepEqual(page_errors, []);
});
