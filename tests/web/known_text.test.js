// Copies of a box's text taken from the string it was set from and the changes since
// (web/known_text.mjs), against the document's own text: after typing, deleting across lines,
// pasting, edits at several places at once and undoing them, and at the bounds past which the
// string is given up.
// Usage: node --test tests/web/known_text.test.js
"use strict";

const assert = require("node:assert/strict");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { before, test } = require("node:test");

const web_dir = path.resolve(__dirname, "../../web");
const Import = (file) => import(pathToFileURL(path.join(web_dir, file)));
let known;
let EditorState;
let EditorSelection;
let history;
let undo;
let BoxDocument;
before(async () => {
  known = await Import("known_text.mjs");
  ({ BoxDocument } = await Import("box_document.mjs"));
  ({ EditorState, EditorSelection } = await Import(
    "node_modules/@codemirror/state/dist/index.js",
  ));
  ({ history, undo } = await Import("node_modules/@codemirror/commands/dist/index.js"));
});

// A result of line_count lines, as the engine writes one: the last line empty.
function Result(line_count) {
  const lines = [];
  for (let line = 1; line < line_count; ++line) {
    lines.push(`Item ${line}|${(0x20100000 + 4 * line).toString(16).toUpperCase()} 0010|`);
  }
  lines.push("");
  return lines.join("\n");
}

// A box's state whose whole text was set to text, as a press sets the output box's.
function StateOf(text) {
  const empty = EditorState.create({ extensions: [history(), known.kKnownText] });
  return empty.update({
    changes: { from: 0, insert: BoxDocument(text) },
    effects: known.SetKnownText.of(text),
  }).state;
}

function Apply(state, transaction) {
  return state.update(transaction).state;
}

// An edit that makes the transaction that transaction_of gives for the state it is made in.
function Change(transaction_of) {
  return (state) => Apply(state, transaction_of(state));
}

function Undo(state) {
  let undone = state;
  undo({ state, dispatch: (transaction) => (undone = transaction.state) });
  return undone;
}

// Where a copy may go wrong: the ends of the text and each side of each end of each change.
function Positions(state) {
  const positions = new Set([0, 1, state.doc.length - 1, state.doc.length]);
  state.field(known.kKnownText)?.changes?.iterChanges((from_a, to_a, from_b, to_b) => {
    for (const at of [from_b, to_b]) {
      positions.add(at - 1).add(at).add(at + 1);
    }
  });
  return [...positions].filter((at) => at >= 0 && at <= state.doc.length).sort((a, b) => a - b);
}

// Every copy between two of those places is the document's own text there.
function CheckCopies(label, state) {
  const positions = Positions(state);
  for (const from of positions) {
    for (const to of positions.filter((to) => to >= from)) {
      const copy = known.TextBetween(state, from, to);
      if (copy !== state.doc.sliceString(from, to)) {
        assert.fail(`${label}: the copy from ${from} to ${to} is not the document's text`);
      }
    }
  }
}

const Line = (state, line) => state.doc.line(line);

// Each row: edits made one after the other, each named, and whether the string is still known
// after the last.
const kEditRows = [
  {
    name: "a key typed, then Backspace",
    edits: [
      [
        "X typed at line 1000",
        Change((state) => ({ changes: { from: Line(state, 1000).from + 3, insert: "X" } })),
      ],
      [
        "Backspace",
        Change((state) => {
          const at = Line(state, 1000).from + 3;
          return { changes: { from: at, to: at + 1 } };
        }),
      ],
    ],
    still_known: true,
  },
  {
    name: "typing, deleting across lines and pasting",
    edits: [
      [
        "ab typed at line 5",
        Change((state) => ({ changes: { from: Line(state, 5).to, insert: "ab" } })),
      ],
      [
        "line 7 joined to line 6",
        Change((state) => ({ changes: { from: Line(state, 6).to, to: Line(state, 7).from } })),
      ],
      [
        "lines 10 to 50000 deleted from within",
        Change((state) => ({
          changes: { from: Line(state, 10).from + 2, to: Line(state, 50000).from + 5 },
        })),
      ],
      [
        "three lines pasted at line 3",
        Change((state) => ({ changes: { from: Line(state, 3).from, insert: "p1\np2\np3" } })),
      ],
      ["the first character deleted", Change(() => ({ changes: { from: 0, to: 1 } }))],
      [
        "a line added at the end",
        Change((state) => ({ changes: { from: state.doc.length, insert: "\nlast" } })),
      ],
    ],
    still_known: true,
  },
  {
    name: "a key typed at three carets at once, then undone twice",
    edits: [
      [
        "Z typed at lines 2, 40000 and 99999",
        Change((state) =>
          state.changeByRange((range) => ({
            changes: { from: range.from, insert: "Z" },
            range: EditorSelection.cursor(range.from + 1),
          })),
        ),
      ],
      ["Q typed at the start", Change(() => ({ changes: { from: 0, insert: "Q" } }))],
      ["undone", Undo],
      ["undone again", Undo],
    ],
    carets: [2, 40000, 99999],
    still_known: true,
  },
];

test("copies after edits are the document's own text", () => {
  const text = Result(100_000);
  for (const row of kEditRows) {
    let state = StateOf(text);
    if (row.carets) {
      const carets = row.carets.map((line) => EditorSelection.cursor(Line(state, line).from));
      state = Apply(state, { selection: EditorSelection.create(carets) });
    }
    CheckCopies(`${row.name}: before any edit`, state);
    for (const [edit, Edit] of row.edits) {
      state = Edit(state);
      CheckCopies(`${row.name}: after ${edit}`, state);
    }
    assert.equal(state.field(known.kKnownText) !== null, row.still_known, `${row.name}: still known`);
  }
});

// The text put in since is bounded: at the bound the string is kept, one code unit over or far
// over it is dropped, and copies are exact either way.
test("the string is kept while no more than the bound has been put in since", () => {
  const text = Result(200_000);
  const bound = known.kMaxInsertedSince;
  const rows = [
    { name: "at the bound, in one paste", inserts: [bound], kept: true },
    { name: "at the bound, in two", inserts: [bound - 1000, 1000], kept: true },
    { name: "one over, in one paste", inserts: [bound + 1], kept: false },
    { name: "one over, by one more key", inserts: [bound, 1], kept: false },
    { name: "far over", inserts: [4 * bound], kept: false },
  ];
  for (const row of rows) {
    let state = StateOf(text);
    for (const length of row.inserts) {
      const piece = "y\n".repeat(Math.ceil(length / 2)).slice(0, length);
      state = Apply(state, { changes: { from: Line(state, 7).from + 1, insert: piece } });
    }
    assert.equal(state.field(known.kKnownText) !== null, row.kept, row.name);
    assert.equal(known.TextBetween(state, 0, state.doc.length), state.doc.toString(), row.name);
    assert.equal(known.TextBetween(state, 3, 500), state.doc.sliceString(3, 500), row.name);
  }
});

// A box cleared of most of its text does not keep the string alive: it is dropped once less than
// half of it is left.
test("the string is dropped once less than half of it is left", () => {
  const text = Result(200_000);
  const half = Math.ceil(text.length / 2);
  const rows = [
    { name: "half left", deleted: text.length - half, kept: true },
    { name: "one less than half left", deleted: text.length - half + 1, kept: false },
    { name: "all deleted", deleted: text.length, kept: false },
  ];
  for (const row of rows) {
    const state = Apply(StateOf(text), { changes: { from: 0, to: row.deleted } });
    assert.equal(state.field(known.kKnownText) !== null, row.kept, row.name);
    assert.equal(known.TextBetween(state, 0, state.doc.length), state.doc.toString(), row.name);
  }
});

test("a box whose text was typed, not set whole, is copied from its lines", () => {
  const empty = EditorState.create({ extensions: [known.kKnownText] });
  const state = Apply(empty, { changes: { from: 0, insert: "one\ntwo\nthree" } });
  assert.equal(state.field(known.kKnownText), null);
  assert.equal(known.TextBetween(state, 2, 9), "e\ntwo\nt");
});
