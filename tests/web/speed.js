// Times the page on the engine benchmark's bulk Tarrow list (500 entries of Count FFF, 2,047,500
// output lines) in headless Chromium, each figure next to the native engine's time for the same
// list from the engine benchmark's JSON reports, as a ratio. Each run is a fresh browser, as a
// user's first press would be: a press of Unpatch! until the result in the output box has been
// painted; then, in that result, Ctrl+A then Ctrl+C, the first key typed, Ctrl+A then Ctrl+C
// again (the box's text is now joined from its lines), Ctrl+A then Delete; and the result pasted
// into the input box until painted. A key is timed from its
// keydown event in the page to the second animation frame after the last key, when the frame
// that shows its effect has been painted.
// Usage: node tests/web/speed.js PAGE_DIR NATIVE_BENCHMARK_JSON...
"use strict";

const fs = require("node:fs");
const { LaunchChromium, PressChords, ServeFolder } = require("./browser.js");

const kLines = 2047500;

// The list, typed into the page as a user would paste it.
function BulkTarrowList() {
  const entries = [];
  for (let entry = 0; entry < 500; ++entry) {
    const address = (0x20100000 + entry * 0x10000).toString(16).toUpperCase();
    entries.push(`Item|500FFF04 0001    ${address} 0010|\n`);
  }
  return entries.join("");
}

// In the page: times from the first keydown after Start() to the second animation frame after
// the last key (or, with until "copy", to the end of the copy event).
function InstallKeyTimer() {
  window.key_timer = { start: null, end: null, until: "paint" };
  window.addEventListener(
    "keydown",
    (event) => {
      const timer = window.key_timer;
      if (timer.start === null) {
        timer.start = event.timeStamp;
      }
      if (timer.until === "paint") {
        requestAnimationFrame(() =>
          requestAnimationFrame(() => {
            timer.end = performance.now();
          }),
        );
      }
    },
    true,
  );
  window.addEventListener("copy", () => {
    if (window.key_timer.until === "copy") {
      window.key_timer.end = performance.now();
    }
  });
}

async function TimeKeys(page, keys, until = "paint") {
  await page.evaluate((until) => {
    window.key_timer.start = null;
    window.key_timer.end = null;
    window.key_timer.until = until;
  }, until);
  await PressChords(page, keys);
  await page.waitForFunction(() => window.key_timer.end !== null, { timeout: 120000 });
  // The frames requested by earlier keys of the sequence may have ended it early: wait for the
  // last key's.
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
  await page.evaluate(
    () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))),
  );
  return page.evaluate(() => window.key_timer.end - window.key_timer.start);
}

// Ctrl+A, Ctrl+C in the focused output box, checked against the box's text.
async function TimeCopy(page) {
  await page.evaluate(async () => {
    await navigator.clipboard.writeText("");
    window.quernel_boxes.Text2.focus();
  });
  const elapsed = await TimeKeys(page, ["Control+a", "Control+c"], "copy");
  const copied = await page.evaluate(async () => (await navigator.clipboard.readText()).length);
  if (copied !== (await page.evaluate(() => window.quernel_boxes.Text2.state.doc.length))) {
    throw new Error(`Ctrl+C copied ${copied} characters`);
  }
  return elapsed;
}

async function Lines(page, id) {
  return page.evaluate((id) => window.quernel_boxes[id].state.doc.lines, id);
}

// One fresh browser's figures, in milliseconds.
async function MeasureOnce(page_dir) {
  const served = await ServeFolder(page_dir);
  const { browser, Close } = await LaunchChromium();
  try {
    await browser
      .defaultBrowserContext()
      .overridePermissions(served.origin, [
        "clipboard-read",
        "clipboard-write",
        "clipboard-sanitized-write",
      ]);
    const page = await browser.newPage();
    await page.setViewport({ width: 680, height: 560 });
    await page.goto(`${served.origin}/`, { waitUntil: "load" });
    await page.evaluate(InstallKeyTimer);
    // A moment after loading, as a user would press.
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const figures = {};
    figures.press = await page.evaluate(async (list) => {
      await window.quernel_engine;
      const text1 = window.quernel_boxes.Text1;
      text1.dispatch({ changes: { from: 0, insert: list } });
      document.getElementById("Option1").checked = true;
      const start = performance.now();
      document.getElementById("Command1").click();
      await new Promise((resolve) => setTimeout(resolve, 0));
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      return performance.now() - start;
    }, BulkTarrowList());
    if ((await Lines(page, "Text2")) !== kLines + 1) {
      throw new Error("the press did not show the bulk list's output");
    }

    figures.select_all_copy = await TimeCopy(page);

    // The caret in the middle of the result, as after a click there.
    await page.evaluate(() => {
      const text2 = window.quernel_boxes.Text2;
      text2.focus();
      text2.dispatch({
        selection: { anchor: text2.state.doc.line(1000000).from },
        scrollIntoView: true,
      });
    });
    await page.evaluate(
      () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))),
    );
    const LineText = () =>
      page.evaluate(() => window.quernel_boxes.Text2.state.doc.line(1000000).text);
    const line = await LineText();
    figures.first_key = await TimeKeys(page, ["X"]);
    if ((await LineText()) !== `X${line}`) {
      throw new Error("the key did not land");
    }
    await page.keyboard.press("Backspace");

    figures.edited_copy = await TimeCopy(page);

    figures.select_all_delete = await TimeKeys(page, ["Control+a", "Delete"]);
    if ((await page.evaluate(() => window.quernel_boxes.Text2.state.doc.length)) !== 0) {
      throw new Error("Ctrl+A, Delete left text");
    }

    await page.focus("#Text1");
    figures.paste = await TimeKeys(page, ["Control+a", "Control+v"]);
    if ((await Lines(page, "Text1")) !== kLines + 1) {
      throw new Error("the paste did not put the result into the input box");
    }
    return figures;
  } finally {
    await Close();
    served.server.close();
  }
}

function Median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function Times(values) {
  return values.map((value) => value.toFixed(0)).join(", ");
}

const kFigures = [
  { name: "press", what: "press of Unpatch! until Text2 is painted", target: 12 },
  { name: "first_key", what: "first key typed into the result until painted", target: 1 },
  { name: "select_all_delete", what: "Ctrl+A, Delete in the result until painted", target: 3 },
  { name: "select_all_copy", what: "Ctrl+A, Ctrl+C of the result", target: 5 },
  { name: "edited_copy", what: "Ctrl+A, Ctrl+C of the result after a key typed", target: 5 },
  { name: "paste", what: "the result pasted into Text1 until painted", target: 20 },
];

async function Main() {
  const [page_dir, ...native_reports] = process.argv.slice(2);
  const native = native_reports.map(
    (report) =>
      JSON.parse(fs.readFileSync(report, "utf8")).benchmarks.find((benchmark) =>
        benchmark.name.startsWith("Unpatch/bulk_tarrow"),
      ).real_time,
  );
  const runs = [];
  for (let run = 0; run < native.length; ++run) {
    runs.push(await MeasureOnce(page_dir));
  }
  const native_ms = Median(native);
  console.log(`native engine: ${native_ms.toFixed(1)} ms (runs: ${Times(native)})`);
  for (const figure of kFigures) {
    const values = runs.map((run) => run[figure.name]);
    const ratio = Median(values) / native_ms;
    console.log(
      `${figure.what}: ${Median(values).toFixed(0)} ms, ${ratio.toFixed(2)}x the engine ` +
        `(target ${figure.target}x${ratio <= figure.target ? ", met" : ", MISSED"}; runs: ${Times(values)})`,
    );
  }
}

Main().catch((error) => {
  console.error(error);
  process.exit(1);
});
