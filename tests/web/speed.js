// Times the page on the engine benchmark's bulk Tarrow list (500 entries of Count FFF, 2,047,500
// output lines) in headless Chromium, next to the native engine's time for the same list from the
// engine benchmark's JSON reports. Each run is a fresh browser's first conversion, as a user's
// would be: once through the page's interface as a press uses it for a result this long (box
// text in; the output kept in the module's memory, its lines indexed for the view), once as a
// whole press of Unpatch! until the output is painted.
// Usage: node tests/web/speed.js PAGE_DIR NATIVE_BENCHMARK_JSON...
"use strict";

const fs = require("node:fs");
const { LaunchChromium, ServeFolder } = require("./browser.js");

// The list, typed into the page as a user would paste it.
function BulkTarrowList() {
  const entries = [];
  for (let entry = 0; entry < 500; ++entry) {
    const address = (0x20100000 + entry * 0x10000).toString(16).toUpperCase();
    entries.push(`Item|500FFF04 0001    ${address} 0010|\n`);
  }
  return entries.join("");
}

// Opens the page in a fresh browser, lets measure run in it a moment after it has loaded (as a
// user would press), and resolves to what measure returns.
async function InFreshPage(page_dir, measure) {
  const served = await ServeFolder(page_dir);
  const { browser, Close } = await LaunchChromium();
  try {
    const page = await browser.newPage();
    await page.goto(`${served.origin}/`, { waitUntil: "load" });
    await new Promise((resolve) => setTimeout(resolve, 1000));
    return await page.evaluate(measure, BulkTarrowList());
  } finally {
    await Close();
    served.server.close();
  }
}

async function InterfaceMs(page_dir) {
  return InFreshPage(page_dir, async (list) => {
    const engine = await window.quernel_engine;
    const start = performance.now();
    const result = QuernelCalls.UnpatchBoxTextKept(engine, QuernelCalls.kTarrowFormat, list);
    const lines = result.output && QuernelCalls.KeptOutputLines(engine);
    const elapsed = performance.now() - start;
    if (!lines || lines.count !== 2047500) {
      throw new Error("the bulk list did not convert");
    }
    return elapsed;
  });
}

async function PressMs(page_dir) {
  return InFreshPage(page_dir, async (list) => {
    await window.quernel_engine;
    document.getElementById("Text1").value = list;
    document.getElementById("Option1").checked = true;
    const start = performance.now();
    document.getElementById("Command1").click();
    await new Promise((resolve) => setTimeout(resolve, 0));
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    const elapsed = performance.now() - start;
    if (!document.querySelector("#LargeOutput .summary").textContent.startsWith("2,047,500")) {
      throw new Error("the press did not show the bulk list's output");
    }
    return elapsed;
  });
}

function Median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function Times(values) {
  return values.map((value) => value.toFixed(0)).join(", ");
}

async function Main() {
  const [page_dir, ...native_reports] = process.argv.slice(2);
  const native = native_reports.map(
    (report) =>
      JSON.parse(fs.readFileSync(report, "utf8")).benchmarks.find((benchmark) =>
        benchmark.name.startsWith("Unpatch/bulk_tarrow"),
      ).real_time,
  );
  const page_interface = [];
  const press = [];
  for (let run = 0; run < native.length; ++run) {
    page_interface.push(await InterfaceMs(page_dir));
    press.push(await PressMs(page_dir));
  }
  console.log(`native engine: ${Median(native).toFixed(1)} ms (runs: ${Times(native)})`);
  console.log(
    `page interface in Chromium, box text in, output kept and indexed: ` +
      `${Median(page_interface).toFixed(1)} ms ` +
      `(runs: ${Times(page_interface)})`,
  );
  console.log(`ratio of the medians: ${(Median(page_interface) / Median(native)).toFixed(2)}`);
  console.log(`whole press until painted: ${Median(press).toFixed(0)} ms (runs: ${Times(press)})`);
}

Main().catch((error) => {
  console.error(error);
  process.exit(1);
});
