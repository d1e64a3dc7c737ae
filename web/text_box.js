// The page's text boxes: CodeMirror editors set up as plain text boxes. They hold and lay out
// only the lines in sight, so a result of millions of lines is shown, scrolled, selected, copied
// and edited in the box itself. Lines are not wrapped; Tab and Shift+Tab move the focus, as in a
// text area; Enter breaks the line without indenting; copies carry LF line breaks.
import { EditorSelection, EditorState, Text, Transaction } from "@codemirror/state";
import { EditorView, keymap } from "@codemirror/view";
import { history, historyKeymap, insertNewline, standardKeymap } from "@codemirror/commands";

const kMonospace = 'ui-monospace, "DejaVu Sans Mono", "Liberation Mono", Consolas, monospace';

// The page's colours are the browser's own system colours, light or dark as the reader chose.
const kBoxTheme = EditorView.theme({
  "&": {
    boxSizing: "border-box",
    marginTop: "2px",
    border: "1px solid GrayText",
    backgroundColor: "Field",
    color: "FieldText",
    fontSize: "0.875rem",
    resize: "vertical",
    overflow: "hidden",
  },
  "&.cm-focused": {
    outline: "2px solid Highlight",
    outlineOffset: "1px",
  },
  ".cm-scroller": { fontFamily: kMonospace },
  ".cm-content": { caretColor: "FieldText", padding: "2px 0" },
  ".cm-line": { padding: "0 3px" },
});

// The text from from to to, lines separated by LF. The lines are joined in one step: the
// editor's own slicing adds them to the text one by one, which takes twice as long or more for
// millions of lines.
function TextBetween(doc, from, to) {
  const first = doc.lineAt(from);
  const last = doc.lineAt(to);
  if (first.number === last.number) {
    return doc.sliceString(from, to);
  }
  const lines = [first.text.slice(from - first.from)];
  for (const line of doc.iterLines(first.number + 1, last.number)) {
    lines.push(line);
  }
  lines.push(last.text.slice(0, to - last.from));
  return lines.join("\n");
}

// Copy and cut as a text area does them: the selected text, lines separated by LF, and nothing
// when nothing is selected (the editor on its own would copy the caret's whole line). A
// selection longer than one string can be is not copied: that is reported, and the clipboard
// keeps what it had rather than the part of the selection that happens to be drawn.
function CopyHandler(onFailure) {
  return (event, view) => {
    if (!event.clipboardData) {
      return false;
    }
    event.preventDefault();
    const { state } = view;
    const ranges = state.selection.ranges.filter((range) => !range.empty);
    if (ranges.length === 0) {
      return true;
    }
    let text;
    try {
      text = ranges.map((range) => TextBetween(state.doc, range.from, range.to)).join("\n");
    } catch (error) {
      onFailure(error);
      return true;
    }
    event.clipboardData.setData("text/plain", text);
    if (event.type === "cut") {
      view.dispatch({ changes: ranges, scrollIntoView: true, userEvent: "delete.cut" });
    }
    return true;
  };
}

// Pastes the clipboard's text in place of the selection. The editor's own paste splits the text
// at every kind of line break with a regular expression, which takes a second for a pasted
// result of millions of lines; text with LF line breaks alone, as the page's copies are, is split
// at LF, and other text as before: each CR LF, CR or LF is one line break.
function PasteHandler(event, view) {
  const text = event.clipboardData?.getData("text/plain");
  if (!text) {
    return false;
  }
  const lines = text.includes("\r") ? text.split(/\r\n?|\n/) : text.split("\n");
  view.dispatch(view.state.replaceSelection(Text.of(lines)), {
    scrollIntoView: true,
    userEvent: "input.paste",
  });
  return true;
}

// Page Up and Page Down: the caret moves by the number of lines wholly in sight less one, and the
// text scrolls by as many, the caret keeping its place in the box; so the line cut off at the
// edge is shown whole next and no line is ever passed over. (The editor's own paging moves by
// the box's height less a few pixels, which can pass over the line cut off at the edge.)
function PageCommand(forward, extend) {
  return (view) => {
    const line_height = view.defaultLineHeight;
    const lines = Math.max(1, Math.floor(view.scrollDOM.clientHeight / line_height) - 1);
    const range = view.state.selection.main;
    // From the caret line's edge, half a line short of the target line's far edge.
    const moved = view.moveVertically(range, forward, (lines - 0.5) * line_height);
    const selection = extend ? EditorSelection.range(range.anchor, moved.head, moved.goalColumn) : moved;
    const caret = view.coordsAtPos(range.head);
    const top = view.scrollDOM.getBoundingClientRect().top;
    view.dispatch({
      selection: EditorSelection.create([selection]),
      effects: caret
        ? EditorView.scrollIntoView(moved.head, { y: "start", yMargin: caret.top - top })
        : EditorView.scrollIntoView(moved.head),
      userEvent: "select",
    });
    return true;
  };
}

const kPageKeys = [
  { key: "PageDown", run: PageCommand(true, false), shift: PageCommand(true, true) },
  { key: "PageUp", run: PageCommand(false, false), shift: PageCommand(false, true) },
];

// Creates a box in parent: its content element takes id (the focus lands there, so the page
// and its tests find it as before), the tab index and the label's id that names it.
export function CreateTextBox({ parent, id, tabindex, label, height, onFailure }) {
  const state = EditorState.create({
    extensions: [
      history(),
      keymap.of([
        { key: "Enter", run: insertNewline },
        ...kPageKeys,
        ...standardKeymap,
        ...historyKeymap,
      ]),
      kBoxTheme,
      EditorView.theme({ "&": { height } }),
      EditorView.contentAttributes.of({
        id,
        tabindex: String(tabindex),
        "aria-labelledby": label.id,
      }),
      EditorView.domEventHandlers({
        copy: CopyHandler(onFailure),
        cut: CopyHandler(onFailure),
        paste: PasteHandler,
      }),
      // Whatever else fails in the box leaves it as it was and is reported like a failed press.
      EditorView.exceptionSink.of(onFailure),
    ],
  });
  const view = new EditorView({ state, parent });
  // The label is no form label of the box, so a click on it is passed on by hand.
  label.addEventListener("click", () => view.focus());
  return view;
}

// The box's whole text, lines separated by LF.
export function BoxText(view) {
  return TextBetween(view.state.doc, 0, view.state.doc.length);
}

// Calls use with the box's text in pieces of about piece_size characters, each ending at a line
// end (its LF included) but the last, in order: a text too long for one string still goes
// through whole, and no character is ever cut in two.
export function ForEachPieceOfBoxText(view, piece_size, use) {
  const doc = view.state.doc;
  for (let from = 0; from < doc.length; ) {
    let to = Math.min(doc.length, from + piece_size);
    if (to < doc.length) {
      to = Math.min(doc.length, doc.lineAt(to).to + 1);
    }
    use(TextBetween(doc, from, to));
    from = to;
  }
}

// Replaces the box's whole text with lines in one step and shows it from its beginning. The
// user's undo does not go back behind it: a text area forgets its undo when its text is set, and
// an undo step would keep the replaced text, megabytes of it, alive.
export function ReplaceBoxLines(view, lines) {
  view.dispatch({
    changes: { from: 0, to: view.state.doc.length, insert: Text.of(lines) },
    selection: { anchor: 0 },
    effects: EditorView.scrollIntoView(0, { y: "start", x: "start" }),
    annotations: Transaction.addToHistory.of(false),
  });
}

// Selects line (1-based) of the box, puts the focus there and scrolls it into sight.
export function SelectBoxLine(view, line) {
  const doc = view.state.doc;
  if (line < 1 || line > doc.lines) {
    return;
  }
  const { from, to } = doc.line(line);
  view.focus();
  view.dispatch({
    selection: { anchor: from, head: to },
    effects: EditorView.scrollIntoView(from, { y: "center", x: "start" }),
  });
}
