// The boxes' documents made from a text whole (web/box_document.mjs), with the ends of its lines
// found or given, against the editor's own Text.of of the text's lines: the same lines, lengths,
// slices and edits, for texts around the bounds of the editor's leaves of 32 lines and for
// millions of lines; and the shape of the editor's documents that they rest on, so that an
// upgrade that changes it fails here, not in the page.
// Usage: node --test tests/web/box_document.test.js
"use strict";

const assert = require("node:assert/strict");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { before, test } = require("node:test");

const web_dir = path.resolve(__dirname, "../../web");
let BoxDocument;
let kLazyDocuments;
let kLineEndInterval;
let Text;
before(async () => {
  ({ BoxDocument, kLazyDocuments, kLineEndInterval } = await import(
    pathToFileURL(path.join(web_dir, "box_document.mjs"))
  ));
  ({ Text } = await import(
    pathToFileURL(path.join(web_dir, "node_modules/@codemirror/state/dist/index.js"))
  ));
});

// A text of line_count lines, each different and of a different length, separated by LF; with
// last_empty its last line is empty, as a result's is.
function Lines(line_count, last_empty) {
  const lines = [];
  for (let line = 1; line <= line_count; ++line) {
    lines.push(line === line_count && last_empty ? "" : `${line}:${"x".repeat(line % 7)}`);
  }
  return lines.join("\n");
}

// The line counts around each bound: a leaf holds at most 32 lines, a node at least 32 of them,
// and a tree of 32 * 32 * 32 lines takes another level.
const kLineCounts = [1, 2, 31, 32, 33, 63, 64, 65, 95, 96, 97, 1023, 1024, 1025, 32768, 32769];

function Rows() {
  const rows = [
    { name: "empty", text: "" },
    { name: "one LF", text: "\n" },
    { name: "32 empty lines", text: "\n".repeat(31) },
    { name: "33 empty lines", text: "\n".repeat(32) },
    { name: "65 empty lines", text: "\n".repeat(64) },
    {
      name: "non-ASCII lines",
      text: Array.from({ length: 70 }, (_, line) => `é${line}😀${"ü".repeat(line % 3)}`).join(
        "\n",
      ),
    },
  ];
  for (const line_count of kLineCounts) {
    for (const last_empty of [false, true]) {
      if (line_count > 1 || !last_empty) {
        rows.push({
          name: `${line_count} lines, last empty: ${last_empty}`,
          text: Lines(line_count, last_empty),
        });
      }
    }
  }
  return rows;
}

// Positions to look at: both ends, and each side of every 32nd line break and of a few others.
function Positions(text) {
  const positions = new Set([0, 1, text.length - 1, text.length]);
  let line = 0;
  for (let at = text.indexOf("\n"); at !== -1; at = text.indexOf("\n", at + 1)) {
    ++line;
    if (line % 32 === 0 || line % 32 === 31 || line % 32 === 1) {
      positions.add(at - 1).add(at).add(at + 1);
    }
  }
  return [...positions].filter((at) => at >= 0 && at <= text.length).sort((a, b) => a - b);
}

// A few positions out of all of them: first, last and some between, for the costlier checks.
function SomePositions(text) {
  const all = Positions(text);
  const step = Math.max(1, Math.floor(all.length / 12));
  return all.filter((_, index) => index % step === 0 || index === all.length - 1);
}

// The offsets just past every kLineEndInterval-th LF of text, as the engine gives them with its
// output.
function LineEnds(text) {
  const ends = [];
  let line = 0;
  for (let at = 0; at < text.length; ++at) {
    if (text[at] === "\n" && ++line % kLineEndInterval === 0) {
      ends.push(at + 1);
    }
  }
  return ends;
}

// The document of text made both ways: searched for its lines' ends, and with them given.
const kMakers = [
  { how: "searched", Make: (text) => BoxDocument(text) },
  { how: "line ends given", Make: (text) => BoxDocument(text, LineEnds(text)) },
];

// Each check is made on a document fresh from BoxDocument, before anything else read its lines.
function CheckDocument(row_name, text, Make, how) {
  const name = `${row_name} (${how})`;
  const expected = Text.of(text.split("\n"));
  const Fresh = () => Make(text);

  assert.equal(Fresh().lines, expected.lines, `${name}: lines`);
  assert.equal(Fresh().length, expected.length, `${name}: length`);
  assert.ok(Fresh().eq(expected), `${name}: equal to Text.of's`);
  assert.ok(expected.eq(Fresh()), `${name}: Text.of's equal to it`);
  assert.deepEqual(Fresh().toJSON(), expected.toJSON(), `${name}: lines as an array`);
  assert.equal(Fresh().toString(), text, `${name}: whole text`);

  const lines = [1, 2, 31, 32, 33, 64, 65, expected.lines - 1, expected.lines].filter(
    (line) => line >= 1 && line <= expected.lines,
  );
  for (const line of lines) {
    assert.deepEqual(Fresh().line(line), expected.line(line), `${name}: line ${line}`);
  }
  const doc = Fresh();
  for (const at of Positions(text)) {
    assert.deepEqual(doc.lineAt(at), expected.lineAt(at), `${name}: line at ${at}`);
  }
  const ends = SomePositions(text);
  for (const from of ends) {
    for (const to of ends.filter((to) => to >= from)) {
      const label = `${name}: ${from} to ${to}`;
      assert.equal(Fresh().sliceString(from, to), expected.sliceString(from, to), label);
      assert.ok(Fresh().slice(from, to).eq(expected.slice(from, to)), `${label}, sliced`);
      // An edit: the range replaced with two lines, the document then read whole.
      const insert = Text.of(["new", "line"]);
      const edited = Fresh().replace(from, to, insert);
      const expected_edited = expected.replace(from, to, insert);
      assert.ok(edited.eq(expected_edited), `${label}, replaced`);
      assert.equal(edited.lines, expected_edited.lines, `${label}, replaced: lines`);
      assert.equal(edited.toString(), expected_edited.toString(), `${label}, replaced: text`);
    }
  }
}

test("a document made whole has Text.of's lines, slices and edits, around every leaf bound", () => {
  for (const { name, text } of Rows()) {
    for (const { how, Make } of kMakers) {
      CheckDocument(name, text, Make, how);
    }
  }
});

test("a document of millions of lines has Text.of's lines and shape", () => {
  const text = Lines(2_047_501, true);
  const expected = Text.of(text.split("\n"));
  // The same tree: the same number of children at each of the first levels.
  const Shape = (node) =>
    node.children ? [node.children.length, Shape(node.children[0])] : node.lines;
  for (const { how, Make } of kMakers) {
    const doc = Make(text);
    assert.equal(doc.lines, expected.lines, how);
    assert.equal(doc.length, text.length, how);
    assert.deepEqual(Shape(doc), Shape(expected), how);
    for (const line of [1, 32, 33, 1_000_000, 2_047_500, 2_047_501]) {
      assert.deepEqual(doc.line(line), expected.line(line), `${how}: line ${line}`);
    }
    assert.ok(doc.eq(expected), how);
    assert.equal(doc.toString(), text, how);
  }
});

// The leaves of doc, left to right.
function Leaves(doc) {
  return doc.children ? doc.children.flatMap(Leaves) : [doc];
}

test("the editor's documents still have the shape that the lazy documents rest on", () => {
  // False once an editor upgrade changed how documents are made: the page then makes them with
  // Text.of, right but several times slower for a long result.
  assert.equal(kLazyDocuments, true, "the editor's documents are no longer made as expected");
  assert.equal(kLineEndInterval, 32, "the leaves hold another number of lines");
  // The tree takes the leaves as they are given: made, a long document has split none of its
  // leaves into lines, and reading one line splits only that line's leaf.
  const doc = BoxDocument(Lines(100_000, true));
  const Unsplit = () => Leaves(doc).filter((leaf) => leaf.part_ !== null).length;
  const leaves = Leaves(doc).length;
  assert.deepEqual(
    { leaves, unsplit: Unsplit() },
    { leaves: Math.ceil(100_000 / 32), unsplit: leaves },
    "made",
  );
  assert.equal(doc.line(50_000).text, `50000:${"x".repeat(50_000 % 7)}`);
  assert.equal(Unsplit(), leaves - 1, "one line read");
});
