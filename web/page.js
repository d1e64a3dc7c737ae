// The page's one action: a press of "Unpatch!" (or Ctrl+Enter anywhere in the page) converts the
// input box's list in the chosen format, replaces the output box with the result and says in one
// line what it did with the list's lines. A list that cannot be converted changes nothing: the
// message says why and what to change, and the lines at fault are selected in the input box.
import { AttachOutputCommands } from "./output_commands.js";
import {
  BoxLength,
  CreateTextBox,
  ForEachPieceOfBoxText,
  kBoxLineEndInterval,
  ReplaceBoxText,
  SelectBoxLines,
} from "./text_box.js";
import { MarkUnusualLines, UnusualMarks } from "./unusual_marks.js";

const kWarmUpTarrowList = "A|500FFF04 0001    20100000 0010|\nB|500FFF04 0001    20100000 0010|";
const kWarmUpPlainTextList = "A\n500FFF04 0001\n80100000 0010\n500FFF04 0001\n80100000 0010";
// The input goes to the engine in pieces of about this many characters.
const kInputPieceSize = 1 << 24;
const kOutOfMemoryMessage =
  "The list is too large for the memory of this page; nothing was changed.";

const option1 = document.getElementById("Option1");
const option2 = document.getElementById("Option2");
const failure = document.getElementById("Failure");
const summary = document.getElementById("Summary");
const reason = document.getElementById("Reason");
const output_status = document.getElementById("OutputStatus");
// Both boxes share the height of the browser's window, less what the page's other lines take.
const kBoxHeight = "max(8rem, calc((100vh - 21rem) / 2))";

function ShowFailure(message) {
  failure.textContent = message;
}

// What a box or a command could not do, most often for want of memory: the box stays as it was.
function BoxFailure(error) {
  ShowFailure(`That could not be done in this page; nothing was changed.\n${error}`);
}

const text1 = CreateTextBox({
  parent: document.getElementById("Input"),
  id: "Text1",
  label: document.getElementById("Label1"),
  height: kBoxHeight,
  onFailure: BoxFailure,
  extensions: UnusualMarks((text) => {
    reason.textContent = text;
  }),
});
const text2 = CreateTextBox({
  parent: document.getElementById("Output"),
  id: "Text2",
  label: document.getElementById("Label3"),
  height: kBoxHeight,
  onFailure: BoxFailure,
});
AttachOutputCommands({
  box: text2,
  copy: document.getElementById("CopyAll"),
  save: document.getElementById("Save"),
  status: document.getElementById("OutputStatus"),
  onFailure: BoxFailure,
});

// The engine's first run is slow: the browser compiles the module's code for speed only once
// that code has run a while. A small list of each format, run while the page waits for the
// user, has that done before the first press.
const engine = QuernelEngine().then((module) => {
  QuernelCalls.UnpatchBoxText(module, QuernelCalls.kTarrowFormat, kWarmUpTarrowList);
  QuernelCalls.UnpatchBoxText(module, QuernelCalls.kPlainText, kWarmUpPlainTextList);
  return module;
});
// For whoever drives the page from outside, such as its checks and its speed measurement.
window.quernel_engine = engine;
window.quernel_boxes = { Text1: text1, Text2: text2 };

// Shows output (bytes in the module's memory, lines ended by LF) in the output box; false when
// the page cannot get the memory for it, with the box as it was. line_ends are byte offsets of
// the output's line ends; where each character of the text is one byte of the output, as in a
// list of plain codes, they are offsets in the text as well, and the box takes them.
function ShowOutput(output, line_ends) {
  try {
    const text = QuernelCalls.DecodeUtf8(output);
    ReplaceBoxText(text2, text, text.length === output.length ? line_ends : undefined);
  } catch (error) {
    if (error instanceof RangeError) {
      return false;
    }
    throw error;
  }
  return true;
}

// The engine's message, its first line as the engine wrote it and the hint under it, and the
// lines at fault selected with the one that holds the fault in the middle of the box.
function ShowListFailure({ message, hint, place }) {
  const lines = ["The list could not be unpatched; nothing was changed.", message];
  if (hint !== "") {
    lines.push(hint);
  }
  lines.push('The kinds of failure are explained under "Help", below.');
  ShowFailure(lines.join("\n"));
  if (place.selected_first_line > 0) {
    SelectBoxLines(text1, place.selected_first_line, place.selected_last_line, place.centred_line);
  }
}

// The summary of a press that converted, with how many lines look unusual; their marks in the
// input box.
function ShowResult(result) {
  ShowFailure("");
  output_status.textContent = "";
  const { items, line } = result.warnings;
  summary.textContent =
    line === "" ? result.summary : `${result.summary}; ${line} (F8 selects each in Input).`;
  reason.textContent = "";
  MarkUnusualLines(text1, items);
}

// A press that failed leaves the output as it was, and says so where the last press's summary
// stood.
function ShowPressFailed() {
  summary.textContent = "The press failed: nothing was unpatched.";
  reason.textContent = "";
  MarkUnusualLines(text1, []);
}

function Convert(module, mode) {
  let result;
  try {
    result = QuernelCalls.UnpatchBoxPieces(
      module,
      mode,
      BoxLength(text1),
      (use) => ForEachPieceOfBoxText(text1, kInputPieceSize, use),
      kBoxLineEndInterval,
    );
    if (result.output !== undefined && !ShowOutput(result.output, result.line_ends)) {
      result = { outOfMemory: true };
    }
  } catch (error) {
    ShowPressFailed();
    ShowFailure(`The conversion stopped unexpectedly; nothing was changed.\n${error}`);
    return;
  }
  if (result.output !== undefined) {
    ShowResult(result);
    return;
  }
  ShowPressFailed();
  if (result.failure) {
    ShowListFailure(result.failure);
  } else {
    ShowFailure(kOutOfMemoryMessage);
  }
}

async function Command1Click() {
  // The two buttons form one group, so at most one of them names a format; with neither
  // chosen a press does nothing.
  let mode;
  if (option1.checked) {
    mode = QuernelCalls.kTarrowFormat;
  } else if (option2.checked) {
    mode = QuernelCalls.kPlainText;
  } else {
    return;
  }
  let module;
  try {
    module = await engine;
  } catch (error) {
    ShowFailure(`This browser cannot run the conversion engine: ${error}`);
    return;
  }
  Convert(module, mode);
}

document.getElementById("Command1").addEventListener("click", Command1Click);
// Ctrl+Enter presses the button wherever the focus is; it is taken before a box or a focused
// button sees it, so it neither breaks a line nor presses twice. Enter alone is left as it is.
document.addEventListener(
  "keydown",
  (event) => {
    const others = event.altKey || event.shiftKey || event.metaKey;
    if (event.key === "Enter" && event.ctrlKey && !others) {
      event.preventDefault();
      event.stopPropagation();
      Command1Click();
    }
  },
  { capture: true },
);
text1.focus();
