// The conversion tables of the engine tests, exported by the native build, run through the
// WebAssembly build: outputs and failures must match byte for byte.
// Usage: QUERNEL_PAGE_DIR=build/web QUERNEL_CASES=cases.jsonl node --test tests/web/
"use strict";

const assert = require("node:assert/strict");
const { before, test } = require("node:test");
const { FailingLists, ReadCases } = require("./case_table.js");
const { LoadEngine } = require("./engine_module.js");

const page_dir = process.env.QUERNEL_PAGE_DIR || "build/web";
const cases_path = process.env.QUERNEL_CASES;

let engine;
let calls;
before(async () => {
  ({ engine, calls } = await LoadEngine(page_dir));
});

function Mode(name) {
  return name === "TarrowFormat" ? calls.kTarrowFormat : calls.kPlainText;
}

function Bytes(base64) {
  return new Uint8Array(Buffer.from(base64, "base64"));
}

test("every row of the engine's conversion tables gives the native result", () => {
  const rows = ReadCases(cases_path);
  for (const row of rows) {
    const label = `${row.mode}: ${row.name}`;
    const result = calls.UnpatchBytes(engine, Mode(row.mode), Bytes(row.input));
    if (row.output !== undefined) {
      assert.ok(result.output, `${label}: failed with ${JSON.stringify(result.failure)}`);
      assert.deepEqual(Buffer.from(result.output), Buffer.from(row.output, "base64"), label);
    } else {
      assert.ok(result.failure, `${label}: did not fail`);
      assert.equal(result.failure.kind, row.kind, label);
      assert.equal(result.failure.line, row.line, label);
      assert.equal(result.failure.message, Buffer.from(row.message, "base64").toString(), label);
    }
  }
  console.log(`${rows.length} table rows match the native engine`);
});

test("every failing list gives the native hint and failing place, from CR LF and from box text in pieces", () => {
  const rows = FailingLists(cases_path);
  assert.ok(rows.length > 0, "the table holds no failing lists");
  // Checks one way of handing the list in; the row's name and the way are printed on a mismatch.
  const Check = (row, way, result) => {
    assert.ok(result.failure, `${row.name} (${way}): did not fail`);
    const { message, hint, place } = result.failure;
    assert.deepEqual(
      { message, hint, place },
      { message: row.first_line, hint: row.hint, place: row.place },
      `${row.name} (${way})`,
    );
  };
  for (const row of rows) {
    const mode = Mode(row.mode);
    const crlf = new TextEncoder().encode(row.box_text.replaceAll("\n", "\r\n"));
    Check(row, "CR LF", calls.UnpatchBytes(engine, mode, crlf));
    // In pieces that end at line ends, as the page's do, one of them empty.
    const pieces = ["", ...row.box_text.split(/(?<=\n)/)];
    Check(
      row,
      "box pieces",
      calls.UnpatchBoxPieces(engine, mode, row.box_text.length, (use) => pieces.forEach(use)),
    );
  }
});

test("box text in and out: LF line breaks both ways, non-ASCII text kept, unusual lines", () => {
  const kNone = { items: [], left_out: 0, line: "" };
  const rows = [
    {
      mode: calls.kTarrowFormat,
      input: "Kraft ÄÖ|50000200 0000    20100000 0001|€ ✓|",
      output: "Kraft ÄÖ 1|20100000 0001|€ ✓|\nKraft ÄÖ 2|20100000 0001|€ ✓|\n",
      summary: "2 lines from 1 entry",
      warnings: kNone,
    },
    {
      mode: calls.kPlainText,
      input: "Größe\n50000202 0000\n80010000 0001\n",
      output: "Größe\n80010000 0001\n80010002 0001\n\n",
      summary: "2 lines from 1 repeater code, 2 lines copied",
      warnings: kNone,
    },
    {
      mode: calls.kPlainText,
      input: "\n\n",
      output: "\n\n\n",
      summary: "3 lines copied",
      warnings: kNone,
    },
    { mode: calls.kPlainText, input: "", output: "", summary: "The list is empty.", warnings: kNone },
    // Columns count characters: the name's two-unit emoji is one.
    {
      mode: calls.kTarrowFormat,
      input: "Größe\nÄrger 😀|50000204 0001   20100000 0010|",
      output: "Ärger 😀 1|00100000 010|\nÄrger 😀 2|00100004 0011|\n",
      summary: "2 lines from 1 entry; 1 line without a bar left out",
      warnings: {
        items: [
          {
            line: 2,
            first_column: 22,
            last_column: 24,
            message:
              "The target code starts at character 17 of the codes, not 18: three blanks " +
              "between the two codes, not four blanks.",
          },
        ],
        left_out: 0,
        line: "1 line looks unusual",
      },
    },
  ];
  for (const row of rows) {
    assert.deepEqual(
      calls.UnpatchBoxText(engine, row.mode, row.input),
      { output: row.output, summary: row.summary, warnings: row.warnings },
      JSON.stringify(row.input),
    );
  }
  const failure = calls.UnpatchBoxText(engine, calls.kPlainText, "a\n\n5\n");
  assert.equal(failure.failure.line, 3, "the line of a failure counts LF line breaks");
});

test("box text in pieces goes in as one text", () => {
  const list = "Kraft ÄÖ|50000200 0000    20100000 0001|€ ✓|\nB|50000200 0000    20100000 0001|😀|";
  // Cuts at every line end, as the page's pieces fall.
  const rows = [[list], list.split(/(?<=\n)/), ["", list, ""]];
  for (const pieces of rows) {
    const result = calls.UnpatchBoxPieces(engine, calls.kTarrowFormat, list.length, (use) =>
      pieces.forEach(use),
    );
    assert.equal(
      calls.DecodeUtf8(result.output),
      calls.UnpatchBoxText(engine, calls.kTarrowFormat, list).output,
      JSON.stringify(pieces),
    );
  }
});

// The offsets just past every interval-th LF of text.
function EveryLineEnd(text, interval) {
  const ends = [];
  let line = 0;
  for (let at = text.indexOf("\n"); at !== -1; at = text.indexOf("\n", at + 1)) {
    if (++line % interval === 0) {
      ends.push(at + 1);
    }
  }
  return ends;
}

test("box text out comes with the end of every n-th line when asked, and no other", () => {
  // Plain Text lists of lines copied as they are, as many as the output's lines, around the
  // multiples of the intervals; and a result of millions of lines.
  const Copied = (lines) => Array(lines).fill("D0100000 0001").join("\n");
  const lists = [0, 1, 2, 6, 7, 8, 31, 32, 33, 63, 64, 65, 1000].map((lines) => ({
    name: `${lines} lines copied`,
    mode: calls.kPlainText,
    list: Copied(lines),
  }));
  lists.push({
    name: "500 entries of 4095 lines",
    mode: calls.kTarrowFormat,
    list: Array(500).fill("E|500FFF04 0001    20100000 0010|").join("\n"),
  });
  for (const row of lists) {
    for (const interval of [0, 1, 7, 32]) {
      const name = `${row.name}, every ${interval}`;
      const result = calls.UnpatchBoxPieces(
        engine,
        row.mode,
        row.list.length,
        (use) => use(row.list),
        interval,
      );
      assert.ok(result.output, `${name}: ${JSON.stringify(result.failure)}`);
      const expected = interval === 0 ? [] : EveryLineEnd(calls.DecodeUtf8(result.output), interval);
      assert.deepEqual(Array.from(result.line_ends), expected, name);
    }
  }
});

test("box text at the 64 MiB output bound comes out whole with LF line ends", () => {
  // 720 entries of 4095 lines: 64 MiB with CR LF, 2,948,400 lines with LF; one more entry, or
  // many more, pass the bound with CR LF, as a box's LF become.
  const Entries = (entries) => Array(entries).fill("E|500FFF04 0001    20100000 0010|").join("\n");
  const rows = [
    { entries: 720, lines: 720 * 4095, failure_line: 0 },
    { entries: 721, failure_line: 721 },
    { entries: 5000, failure_line: 721 },
  ];
  for (const row of rows) {
    const list = Entries(row.entries);
    const result = calls.UnpatchBoxPieces(engine, calls.kTarrowFormat, list.length, (use) =>
      use(list),
    );
    if (row.failure_line === 0) {
      assert.ok(result.output, `${row.entries} entries: ${JSON.stringify(result.failure)}`);
      assert.equal(result.output.length, 720 * 93078 - row.lines, `${row.entries} entries`);
      const text = calls.DecodeUtf8(result.output);
      assert.equal(text.split("\n").length, row.lines + 1, `${row.entries} entries`);
      assert.ok(!text.includes("\r"), `${row.entries} entries`);
      assert.ok(text.endsWith("\nE 4095|20103FF8 100E|\n"), `${row.entries} entries`);
    } else {
      assert.ok(result.failure, `${row.entries} entries did not fail`);
      assert.equal(result.failure.kind, "OutOfRange", `${row.entries} entries`);
      assert.equal(result.failure.line, row.failure_line, `${row.entries} entries`);
    }
  }
});

test("the page decodes UTF-8 by the engine's rule: a byte that starts no valid sequence is one character", () => {
  // Each row: bytes, and the text they decode to. The engine's count of their characters is
  // read from a failure message: the bytes open a Plain Text value field of 13 characters,
  // filled up with letters that are not hexadecimal, so the letters quoted tell how many
  // characters the engine made of the bytes.
  const kFiller = "GHIJKLMNOPQRS";
  const R = "\uFFFD";
  const rows = [
    { name: "overlong E0 80 80", bytes: [0xe0, 0x80, 0x80], text: R + R + R },
    { name: "overlong C0 AF", bytes: [0xc0, 0xaf], text: R + R },
    { name: "surrogate ED A0 80", bytes: [0xed, 0xa0, 0x80], text: R + R + R },
    { name: "past U+10FFFF F4 90 80 80", bytes: [0xf4, 0x90, 0x80, 0x80], text: R + R + R + R },
    { name: "F5 and beyond", bytes: [0xf5, 0x80, 0x80, 0x80], text: R + R + R + R },
    { name: "cut-off E2 82", bytes: [0xe2, 0x82], text: R + R },
    { name: "cut-off F0 9F 98", bytes: [0xf0, 0x9f, 0x98], text: R + R + R },
    { name: "cut off by ASCII E2 28 A1", bytes: [0xe2, 0x28, 0xa1], text: `${R}(${R}` },
    { name: "lone continuation 80", bytes: [0x80], text: R },
    { name: "FF FE", bytes: [0xff, 0xfe], text: R + R },
    { name: "valid E2 82 AC", bytes: [0xe2, 0x82, 0xac], text: "€" },
    { name: "valid F0 9F 98 80", bytes: [0xf0, 0x9f, 0x98, 0x80], text: "😀" },
    { name: "valid between stray bytes", bytes: [0x80, 0xc3, 0xa4, 0xc3], text: `${R}ä${R}` },
  ];
  for (const row of rows) {
    const decoded = calls.DecodeUtf8(new Uint8Array(row.bytes));
    assert.equal(decoded, row.text, row.name);
    const list = Buffer.concat([
      Buffer.from("50000102 0001\r\n80010000 "),
      Buffer.from(row.bytes),
      Buffer.from(kFiller),
    ]);
    const result = calls.UnpatchBytes(engine, calls.kPlainText, new Uint8Array(list));
    assert.ok(result.failure, `${row.name}: did not fail`);
    const quoted = /value field "(.*)" of/.exec(result.failure.message);
    assert.ok(quoted, `${row.name}: ${result.failure.message}`);
    const filler_letters = quoted[1].replace(/[^G-S]/g, "").length;
    assert.equal([...decoded].length, kFiller.length - filler_letters, `${row.name}: ${quoted[1]}`);
  }
});

// Entries of Count FFF that write 93,078 bytes each: 720 of them fit in 64 MiB, the 721st passes it.
function BulkEntries(entries) {
  return Array(entries).fill("E|500FFF04 0001    20100000 0010|").join("\r\n");
}

test("the 64 MiB output bound holds in the module's growing memory", () => {
  const rows = [
    { entries: 720, failure_line: 0 },
    { entries: 721, failure_line: 721 },
    { entries: 5000, failure_line: 721 },
  ];
  for (const row of rows) {
    const result = calls.UnpatchBytes(
      engine,
      calls.kTarrowFormat,
      new TextEncoder().encode(BulkEntries(row.entries)),
    );
    if (row.failure_line === 0) {
      assert.ok(result.output, `${row.entries} entries: ${JSON.stringify(result.failure)}`);
      assert.equal(result.output.length, row.entries * 93078);
    } else {
      assert.ok(result.failure, `${row.entries} entries did not fail`);
      assert.equal(result.failure.kind, "OutOfRange", `${row.entries} entries`);
      assert.equal(result.failure.line, row.failure_line, `${row.entries} entries`);
      assert.match(result.failure.message, /64 MiB/);
    }
  }
});

test("a format other than the two is refused", () => {
  assert.throws(() => calls.UnpatchBoxText(engine, 7, "x"), /answered 3/);
});
