// The page's one action: a press of "Unpatch!" converts the input box's list in the chosen format
// and replaces the output box with the result. A list that cannot be converted changes nothing:
// the message says why and the line at fault is selected in the input box.
import { AttachOutputCommands } from "./output_commands.js";
import { CreateTextBox, ForEachPieceOfBoxText, ReplaceBoxLines, SelectBoxLine } from "./text_box.js";

const kWarmUpTarrowList = "A|500FFF04 0001    20100000 0010|\nB|500FFF04 0001    20100000 0010|";
const kWarmUpPlainTextList = "A\n500FFF04 0001\n80100000 0010\n500FFF04 0001\n80100000 0010";
// The input goes to the engine in pieces of about this many characters.
const kInputPieceSize = 1 << 24;
const kOutOfMemoryMessage = "The list is too large for the memory of this page; nothing was changed.";

const option1 = document.getElementById("Option1");
const option2 = document.getElementById("Option2");
const failure = document.getElementById("Failure");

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
  tabindex: 1,
  label: document.getElementById("Label1"),
  height: "137px",
  onFailure: BoxFailure,
});
const text2 = CreateTextBox({
  parent: document.getElementById("Output"),
  id: "Text2",
  tabindex: 2,
  label: document.getElementById("Label3"),
  height: "129px",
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
// the page cannot get the memory for it, with the box as it was.
function ShowOutput(output) {
  let lines;
  try {
    lines = QuernelCalls.DecodeUtf8(output).split("\n");
  } catch (error) {
    if (error instanceof RangeError) {
      return false;
    }
    throw error;
  }
  ReplaceBoxLines(text2, lines);
  return true;
}

function Convert(module, mode) {
  let result;
  try {
    result = QuernelCalls.UnpatchBoxPieces(module, mode, text1.state.doc.length, (use) =>
      ForEachPieceOfBoxText(text1, kInputPieceSize, use),
    );
    if (result.output !== undefined && !ShowOutput(result.output)) {
      result = { outOfMemory: true };
    }
  } catch (error) {
    ShowFailure(`The conversion stopped unexpectedly; nothing was changed.\n${error}`);
    return;
  }
  if (result.output !== undefined) {
    ShowFailure("");
  } else if (result.failure) {
    ShowFailure(`The list could not be unpatched; nothing was changed.\n${result.failure.message}`);
    if (result.failure.line > 0) {
      SelectBoxLine(text1, result.failure.line);
    }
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
text1.focus();
