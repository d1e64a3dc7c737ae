// The page's text boxes: CodeMirror editors set up as plain text boxes. They hold and lay out
// only the lines in sight, so a result of millions of lines is shown, scrolled, selected, copied
// and edited in the box itself. Lines are not wrapped; Tab and Shift+Tab move the focus, as in a
// text area; Enter breaks the line without indenting; copies carry LF line breaks.
import { EditorSelection, EditorState, Transaction } from "@codemirror/state";
import { EditorView, keymap } from "@codemirror/view";
import { history, historyKeymap, insertNewline, standardKeymap } from "@codemirror/commands";
import { BoxDocument, kLineEndInterval } from "./box_document.mjs";
import { kKnownText, SetKnownText, TextBetween } from "./known_text.mjs";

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
    outline: "2px solid var(--focus-colour, Highlight)",
    outlineOffset: "1px",
  },
  ".cm-scroller": { fontFamily: kMonospace },
  ".cm-content": { caretColor: "FieldText", padding: "2px 0" },
  ".cm-line": { padding: "0 3px" },
});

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
      text = ranges.map((range) => TextBetween(state, range.from, range.to)).join("\n");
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

// Pastes the clipboard's text in place of the selection; each CR LF, CR or LF is one line break.
// The editor's own paste splits the text at every kind of line break with a regular expression,
// which takes a second for a pasted result of millions of lines. A paste in place of the whole
// text, as after Ctrl+A, gives the box a text known whole, for quick copies of it.
function PasteHandler(event, view) {
  const pasted = event.clipboardData?.getData("text/plain");
  if (!pasted) {
    return false;
  }
  const text = pasted.includes("\r") ? pasted.replace(/\r\n?/g, "\n") : pasted;
  const { state } = view;
  const ranges = state.selection.ranges;
  const whole = ranges.length === 1 && ranges[0].from === 0 && ranges[0].to === state.doc.length;
  view.dispatch(state.replaceSelection(BoxDocument(text)), {
    effects: whole ? SetKnownText.of(text) : [],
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
    const selection = extend
      ? EditorSelection.range(range.anchor, moved.head, moved.goalColumn)
      : moved;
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
// and its tests find it as before) and the label's id that names it. It takes the focus in the
// page's order, where parent stands.
export function CreateTextBox({ parent, id, label, height, onFailure, extensions = [] }) {
  const state = EditorState.create({
    extensions: [
      history(),
      kKnownText,
      extensions,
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

// The length of the box's text in UTF-16 code units, lines separated by LF.
export function BoxLength(view) {
  return view.state.doc.length;
}

export function BoxLineCount(view) {
  return view.state.doc.lines;
}

// The box's whole text, lines separated by LF.
export function BoxText(view) {
  return TextBetween(view.state, 0, view.state.doc.length);
}

// Calls use with the box's text in pieces of about piece_size characters, each ending at a line
// end (its LF included) but the last, in order: a text too long for one string still goes
// through whole, and no character is ever cut in two.
export function ForEachPieceOfBoxText(view, piece_size, use) {
  const { state } = view;
  const { doc } = state;
  for (let from = 0; from < doc.length; ) {
    let to = Math.min(doc.length, from + piece_size);
    if (to < doc.length) {
      to = Math.min(doc.length, doc.lineAt(to).to + 1);
    }
    use(TextBetween(state, from, to));
    from = to;
  }
}

// ReplaceBoxText sets a text quickest given the end of every this-many-th line of it.
export const kBoxLineEndInterval = kLineEndInterval;

// Replaces the box's whole text with text (lines separated by LF) in one step and shows it from
// its beginning; line_ends, if given, are the offsets just past every kBoxLineEndInterval-th LF
// of text. The user's undo does not go back behind it: a text area forgets its undo when its
// text is set, and an undo step would keep the replaced text, megabytes of it, alive.
export function ReplaceBoxText(view, text, line_ends) {
  view.dispatch({
    changes: { from: 0, to: view.state.doc.length, insert: BoxDocument(text, line_ends) },
    selection: { anchor: 0 },
    effects: [EditorView.scrollIntoView(0, { y: "start", x: "start" }), SetKnownText.of(text)],
    annotations: Transaction.addToHistory.of(false),
  });
}

// Selects the whole lines first to last (1-based) of the box, puts the focus there and scrolls
// the line centred, which must lie among the box's lines, to the middle of the box.
export function SelectBoxLines(view, first, last, centred) {
  const doc = view.state.doc;
  if (first < 1 || last < first || last > doc.lines || centred < 1 || centred > doc.lines) {
    return;
  }
  view.focus();
  view.dispatch({
    selection: { anchor: doc.line(first).from, head: doc.line(last).to },
    effects: EditorView.scrollIntoView(doc.line(centred).from, { y: "center", x: "start" }),
  });
}
