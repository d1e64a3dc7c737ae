// The page checked by axe-core, the accessibility rules engine, in headless Chromium: the page
// folder served on 127.0.0.1 and the single file quernel.html opened from the disk, each at
// start, after a press and after a failure, in the light and in the dark colour scheme. Any
// violation fails, with the state it was found in and the elements at fault.
// Usage: QUERNEL_PAGE_DIR=build/web node --test tests/web/accessibility.test.js
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { after, before, describe, test } = require("node:test");
const { LaunchChromium, ServeFolder } = require("./browser.js");

const page_dir = path.resolve(process.env.QUERNEL_PAGE_DIR || "build/web");
const axe_source = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");

const kTarrowInput = "Infinite Lives|50000304 0001    20100000 0010|\nHeading";
const kFailingInput = "Max Money\n50000302 0001\n80010000 0005 health";

// The states of the page to check, each reached from the one before: its name and how to get
// there.
const kStates = [
  { name: "at start", Reach: async () => {} },
  {
    name: "after a press",
    Reach: (page) => PressWith(page, "Option1", kTarrowInput),
    Holds: (page) => page.$eval("#Summary", (summary) => summary.textContent !== ""),
  },
  {
    name: "after a failure",
    Reach: (page) => PressWith(page, "Option2", kFailingInput),
    Holds: (page) => page.$eval("#Failure", (failure) => failure.textContent !== ""),
  },
];

// Types list into the input box as a user would paste it, chooses the format and presses
// Unpatch!.
async function PressWith(page, format, list) {
  await page.evaluate((list) => {
    const box = window.quernel_boxes.Text1;
    box.dispatch({ changes: { from: 0, to: box.state.doc.length, insert: list } });
  }, list);
  await page.click(`#${format}`);
  await page.click("#Command1");
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
}

// axe-core's violations on the page as it stands: each rule broken, with the elements that
// break it and what is wrong with them.
async function Violations(page) {
  const violations = await page.evaluate(async () => {
    const results = await window.axe.run(document);
    return results.violations.map((violation) => ({
      rule: violation.id,
      impact: violation.impact,
      nodes: violation.nodes.map((node) => `${node.target.join(" ")}: ${node.failureSummary}`),
    }));
  });
  return violations;
}

// Runs every state of kStates on the page whose address Open() gives; Close, if given, ends
// what Open started.
function AccessibilityChecks(Open, Close) {
  let address;
  let browser;
  let CloseBrowser;

  before(async () => {
    address = await Open();
    ({ browser, Close: CloseBrowser } = await LaunchChromium());
  });

  after(async () => {
    await CloseBrowser?.();
    Close?.();
  });

  for (const scheme of ["light", "dark"]) {
    test(`no violation at start, after a press or after a failure, ${scheme}`, async () => {
      const page = await browser.newPage();
      await page.setViewport({ width: 680, height: 560 });
      await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
      await page.goto(address, { waitUntil: "load" });
      await page.evaluate(async () => {
        await window.quernel_engine;
      });
      // Evaluated from outside, it is not held to the page's security policy.
      await page.evaluate(axe_source);
      for (const state of kStates) {
        await state.Reach(page);
        if (state.Holds) {
          assert.ok(await state.Holds(page), `${scheme}: the page did not get ${state.name}`);
        }
        assert.deepEqual(await Violations(page), [], `${scheme}, ${state.name}`);
      }
      await page.close();
    });
  }
}

let served;
describe("the page folder, served on 127.0.0.1", () =>
  AccessibilityChecks(
    async () => {
      served = await ServeFolder(page_dir);
      return `${served.origin}/`;
    },
    () => served?.server.close(),
  ),
);

describe("the single file quernel.html, opened from the disk", () =>
  AccessibilityChecks(async () => `file://${path.join(page_dir, "quernel.html")}`),
);
