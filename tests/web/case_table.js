// Reads the rows that the native engine tests export (QUERNEL_EXPORT_CASES): one JSON object a
// line, byte strings in base64.
"use strict";

const fs = require("node:fs");

function ReadCases(cases_path) {
  if (!cases_path) {
    throw new Error("QUERNEL_CASES must name the exported table");
  }
  const rows = fs
    .readFileSync(cases_path, "utf8")
    .split("\n")
    .filter((line) => line !== "")
    .map((line) => JSON.parse(line));
  if (rows.length === 0) {
    throw new Error(`${cases_path} holds no rows`);
  }
  return rows;
}

function Text(base64) {
  return Buffer.from(base64, "base64").toString("utf8");
}

// The failing lists, with what every front end must show of them: the input as a box holds it
// (LF line breaks), the message's first line, the hint, the lines to select and to centre.
function FailingLists(cases_path) {
  return ReadCases(cases_path)
    .filter((row) => row.hint !== undefined)
    .map((row) => ({
      name: row.name,
      mode: row.mode,
      box_text: Text(row.input).replaceAll("\r\n", "\n"),
      first_line: Text(row.message),
      hint: Text(row.hint),
      place: {
        selected_first_line: row.selected_first_line,
        selected_last_line: row.selected_last_line,
        centred_line: row.centred_line,
      },
    }));
}

module.exports = { FailingLists, ReadCases };
