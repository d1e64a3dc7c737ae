// "Copy all" and "Save as file" under the output box: the box's whole text, whatever its size,
// to the clipboard or to unpatched.txt, as plain text with LF line breaks.

import { BoxLineCount, BoxText, ForEachPieceOfBoxText } from "./text_box.js";

const kSavePieceSize = 1 << 24;

function CountText(count) {
  return count.toLocaleString("en-US");
}

// Wires the two buttons to box (an editor view); status is where they say what they did, and
// onFailure takes what they could not do.
export function AttachOutputCommands({ box, copy, save, status, onFailure }) {
  let saved_url = null;

  function Lines() {
    return CountText(BoxLineCount(box));
  }

  // The copy is made in the page's own copy event: a text of tens of megabytes goes to the
  // clipboard at once, which the asynchronous clipboard call may refuse without a user's
  // permission.
  function CopyAll(event) {
    event.preventDefault();
    try {
      event.clipboardData.setData("text/plain", BoxText(box));
      status.textContent = `All ${Lines()} lines were copied.`;
    } catch (error) {
      onFailure(error);
    }
  }

  copy.addEventListener("click", () => {
    status.textContent = "";
    document.addEventListener("copy", CopyAll);
    try {
      document.execCommand("copy");
    } finally {
      document.removeEventListener("copy", CopyAll);
    }
  });

  save.addEventListener("click", () => {
    status.textContent = "";
    try {
      if (saved_url) {
        URL.revokeObjectURL(saved_url);
      }
      // In pieces: the file takes a text too long for one string as well.
      const pieces = [];
      ForEachPieceOfBoxText(box, kSavePieceSize, (piece) => pieces.push(piece));
      saved_url = URL.createObjectURL(new Blob(pieces, { type: "text/plain;charset=utf-8" }));
      const link = document.createElement("a");
      link.href = saved_url;
      link.download = "unpatched.txt";
      link.click();
      status.textContent = `All ${Lines()} lines were saved as unpatched.txt.`;
    } catch (error) {
      onFailure(error);
    }
  });
}
