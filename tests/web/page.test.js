// The page in a real browser: typed lists, the exact output, a failure that changes nothing,
// keyboard order, colour schemes, opening from file:// and that nothing leaves the page.
// Usage: QUERNEL_PAGE_DIR=build/web node --test tests/web/
"use strict";

const assert = require("node:assert/strict");
const path = require("node:path");
const { after, before, test } = require("node:test");
const { LaunchChromium, ServeFolder } = require("./browser.js");

const page_dir = path.resolve(process.env.QUERNEL_PAGE_DIR || "build/web");

let browser;
let CloseBrowser;
let served;
let page;
const requests = [];
const page_errors = [];

before(async () => {
  served = await ServeFolder(page_dir);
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
  await page.goto(`${served.origin}/`, { waitUntil: "load" });
});

after(async () => {
  await CloseBrowser?.();
  served?.server.close();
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
const kTarrowOutput =
  "Infinite Lives 1|20100000 0010|\nInfinite Lives 2|20100004 0011|\n" +
  "Infinite Lives 3|20100008 0012|\nMax Money 1|20100020 0999|(hold L)|\n";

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
  });
  assert.equal(await Value("Text1"), "");
  assert.equal(await Value("Text2"), "");
  // Screen readers announce each box as a multi-line text box named by its label.
  for (const [id, name] of [
    ["Text1", "Input"],
    ["Text2", "Output"],
  ]) {
    const node = await page.accessibility.snapshot({ root: await page.$(`#${id}`) });
    assert.deepEqual(
      { id, role: node.role, name: node.name, multiline: node.multiline },
      { id, role: "textbox", name, multiline: true },
    );
  }
});

test("a press with no format chosen does nothing", async () => {
  await TypeInput(kPlainInput);
  await Press();
  assert.equal(await Value("Text2"), "");
  assert.equal(await FailureText(), "");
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
  await page.screenshot({ path: path.join(page_dir, "screenshot.png") });
});

test("a failing list shows why, selects its line and changes nothing", async () => {
  const failing = "Max Money\n50000302 0001\n80010000 0005 health";
  await TypeInput(failing);
  await page.click("#Option2");
  await Press();
  assert.equal(
    await FailureText(),
    "The list could not be unpatched; nothing was changed.\n" +
      'line 2: NotANumber: the value field "0005 health" of the target code on line 3 is not a ' +
      "hexadecimal number",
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
  assert.deepEqual(state, { selected: "50000302 0001", focus: "Text1", option2: true });

  // The next good press takes the message away.
  await TypeInput(kPlainInput);
  await Press();
  assert.equal(await Value("Text2"), kPlainOutput);
  assert.equal(await FailureText(), "");
});

test("Enter in a box adds a line; Tab follows the window's order", async () => {
  // Enter breaks the line and nothing more: the next line does not take the blanks in front.
  await SetValue("Text2", "");
  await page.focus("#Text2");
  await page.keyboard.type("  a");
  await page.keyboard.press("Enter");
  await page.keyboard.type("b");
  assert.equal(await Value("Text2"), "  a\nb");
  await page.focus("#Text1");
  const order = [];
  for (let step = 0; step < 5; ++step) {
    await page.keyboard.press("Tab");
    order.push(await page.evaluate(() => document.activeElement.id));
  }
  // The output's two commands follow its box; Option2 is the chosen format now, so the group
  // is entered there.
  assert.deepEqual(order, ["Text2", "CopyAll", "Save", "Command1", "Option2"]);
  // Tab never goes into the text, and Shift+Tab goes back.
  assert.equal(await Value("Text2"), "  a\nb");
  await page.keyboard.down("Shift");
  for (let step = 0; step < 4; ++step) {
    await page.keyboard.press("Tab");
  }
  await page.keyboard.up("Shift");
  assert.equal(await page.evaluate(() => document.activeElement.id), "Text2");
  // Space on the focused button presses it.
  await TypeInput(kTarrowInput);
  await page.click("#Option1");
  await page.focus("#Command1");
  await page.keyboard.press("Space");
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
  assert.equal(await Value("Text2"), kTarrowOutput);
});

test("pasted text keeps its lines, whatever its line breaks, in place of the selection", async () => {
  // Each row: the box's text, the selection in it, the clipboard's text, the box's text after.
  const rows = [
    { text: "", from: 0, to: 0, pasted: "a\nb", after: "a\nb" },
    { text: "", from: 0, to: 0, pasted: "a\r\nb\r\n", after: "a\nb\n" },
    { text: "", from: 0, to: 0, pasted: "a\rb\nc\r\n\r\nd", after: "a\nb\nc\n\nd" },
    { text: "xyz", from: 1, to: 2, pasted: "1\n2", after: "x1\n2z" },
    { text: "xyz", from: 0, to: 3, pasted: "Größe ✓\n😀", after: "Größe ✓\n😀" },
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
  }
});

test("the page and its boxes follow the light and the dark colour scheme", async () => {
  // The lightness (0 to 255) of the page's background, and of each box's background and text.
  const Lightness = () =>
    page.evaluate(() => {
      const Of = (colour) => {
        const [r, g, b] = colour.match(/\d+/g).map(Number);
        return Math.round((r + g + b) / 3);
      };
      const Box = (id) => getComputedStyle(document.getElementById(id).closest(".cm-editor"));
      return {
        page: Of(getComputedStyle(document.body).backgroundColor),
        text1: Of(Box("Text1").backgroundColor),
        text2: Of(Box("Text2").backgroundColor),
        text1_letters: Of(Box("Text1").color),
        text2_letters: Of(Box("Text2").color),
      };
    });
  for (const scheme of ["dark", "light"]) {
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
    const lightness = await Lightness();
    const [background, letters] = scheme === "dark" ? [(l) => l < 64, (l) => l > 192] : [(l) => l > 192, (l) => l < 64];
    const expected = { page: true, text1: true, text2: true, text1_letters: true, text2_letters: true };
    const seen = {
      page: background(lightness.page),
      text1: background(lightness.text1),
      text2: background(lightness.text2),
      text1_letters: letters(lightness.text1_letters),
      text2_letters: letters(lightness.text2_letters),
    };
    assert.deepEqual(seen, expected, `${scheme}: ${JSON.stringify(lightness)}`);
  }
});

test("the page's security policy is as strict as ever and nothing breaks it", async () => {
  const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (meta) =>
    meta.getAttribute("content"),
  );
  assert.equal(
    policy,
    "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; " +
      "connect-src data:; base-uri 'none'; form-action 'none'",
  );
  assert.deepEqual(await page.evaluate(() => window.policy_violations), []);
  // The editors' own styles are in place: without them their lines would wrap.
  assert.equal(
    await page.$eval("#Text2", (content) => getComputedStyle(content).whiteSpace),
    "pre",
  );
});

test("nothing is loaded from elsewhere and nothing goes wrong in the page", () => {
  const foreign = requests.filter(
    (url) => !url.startsWith(`${served.origin}/`) && !url.startsWith("data:"),
  );
  assert.deepEqual(foreign, []);
  assert.deepEqual(page_errors, []);
});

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
