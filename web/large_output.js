// The output box for results too long for a text area. A browser lays out every line of a text
// area whenever its text is set, which takes tens of seconds for a result of millions of lines;
// this view lays out only the lines in sight, and turns only those from the engine's bytes into
// text. It is read-only: it scrolls with the mouse and the keys, Ctrl+A and Ctrl+C copy the
// whole result, and two buttons copy or save it whole.
"use strict";

const QuernelLargeOutput = (() => {
  // A browser cannot make an element arbitrarily tall, so past this height the scroll bar stands
  // for the lines in proportion instead of pixel for pixel.
  const kMaxScrollHeight = 8_000_000;

  function CountText(count) {
    return count.toLocaleString("en-US");
  }

  const decoder = new TextDecoder();
  const kNoLines = { count: 0, longest: 0, Bytes: () => new Uint8Array(0) };

  // Takes over the panel and its parts; returns {Show(lines), Hide()}, where lines is the
  // output as {count, longest, Bytes(first, end)} (see QuernelCalls.KeptOutputLines).
  function Attach(panel) {
    const summary = panel.querySelector(".summary");
    const status = panel.querySelector(".status");
    const view = panel.querySelector(".view");
    const sizer = view.querySelector(".sizer");
    const lines = view.querySelector(".lines");
    let output = kNoLines;
    let all_selected = false;
    let saved_url = null;

    const LineCount = () => output.count;
    const LineHeight = () => parseFloat(getComputedStyle(lines).lineHeight);

    // Draws the lines that the scroll position brings into sight.
    function Draw() {
      const line_height = LineHeight();
      const in_sight = Math.ceil(view.clientHeight / line_height) + 1;
      const full_height = LineCount() * line_height;
      let first;
      let top;
      if (full_height <= kMaxScrollHeight) {
        first = Math.floor(view.scrollTop / line_height);
        top = first * line_height;
      } else {
        const scrolled = view.scrollTop / Math.max(1, view.scrollHeight - view.clientHeight);
        first = Math.round(scrolled * Math.max(0, LineCount() - in_sight + 1));
        top = view.scrollTop;
      }
      first = Math.min(first, LineCount());
      const last = Math.min(first + in_sight, LineCount());
      lines.style.top = `${top}px`;
      lines.textContent = decoder.decode(output.Bytes(first, last));
    }

    function SelectAll(selected) {
      all_selected = selected;
      view.classList.toggle("all-selected", selected);
    }

    // Puts the whole text on the clipboard, as plain text only.
    function CopyAll(event) {
      event.clipboardData.setData("text/plain", decoder.decode(output.Bytes(0, LineCount())));
      event.preventDefault();
      status.textContent = `All ${CountText(LineCount())} lines were copied.`;
    }

    function CopyAllByButton() {
      document.addEventListener("copy", CopyAll);
      try {
        document.execCommand("copy");
      } finally {
        document.removeEventListener("copy", CopyAll);
      }
    }

    function Save() {
      if (saved_url) {
        URL.revokeObjectURL(saved_url);
      }
      const bytes = output.Bytes(0, LineCount());
      saved_url = URL.createObjectURL(new Blob([bytes], { type: "text/plain;charset=utf-8" }));
      const link = document.createElement("a");
      link.href = saved_url;
      link.download = "unpatched.txt";
      link.click();
      status.textContent = `All ${CountText(LineCount())} lines were saved as unpatched.txt.`;
    }

    view.addEventListener("scroll", Draw);
    view.addEventListener("mousedown", () => SelectAll(false));
    view.addEventListener("keydown", (event) => {
      if ((event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === "a") {
        event.preventDefault();
        SelectAll(true);
      }
    });
    // With nothing selected in the page, the copy is aimed at the document rather than at the
    // focused view.
    document.addEventListener("copy", (event) => {
      if (all_selected && document.activeElement === view) {
        CopyAll(event);
      }
    });
    panel.querySelector(".copy").addEventListener("click", CopyAllByButton);
    panel.querySelector(".save").addEventListener("click", Save);
    new ResizeObserver(Draw).observe(view);

    function Show(new_output) {
      output = new_output;
      SelectAll(false);
      summary.textContent =
        `${CountText(LineCount())} lines: too many to edit in the page. ` +
        "They are all here to scroll through, copy or save.";
      status.textContent = "";
      panel.hidden = false;
      sizer.style.height = `${Math.min(LineCount() * LineHeight(), kMaxScrollHeight)}px`;
      // Bytes, not characters: a line with letters beyond ASCII gets room to spare.
      sizer.style.width = `${output.longest}ch`;
      view.scrollTop = 0;
      view.scrollLeft = 0;
      Draw();
    }

    function Hide() {
      panel.hidden = true;
      output = kNoLines;
      lines.textContent = "";
    }

    return { Show, Hide };
  }

  return { Attach };
})();
