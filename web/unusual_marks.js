// The lines of the input that converted but look unusual, marked in the box with the editor's
// lint diagnostics: each mark underlines the characters at fault and shows its reason when
// pointed at; F8 selects the next one and says its reason; an edit of the box or the next press
// takes the marks away.
import { EditorState } from "@codemirror/state";
import { EditorView, keymap } from "@codemirror/view";
import {
  diagnosticCount,
  forEachDiagnostic,
  nextDiagnostic,
  setDiagnostics,
} from "@codemirror/lint";

// The UTF-16 offset in text of the 1-based character column, a character being a code point.
function OffsetOfColumn(text, column) {
  let offset = 0;
  for (let at = 1; at < column && offset < text.length; ++at) {
    offset += text.codePointAt(offset) > 0xffff ? 2 : 1;
  }
  return offset;
}

// The engine's warnings ({line, first_column, last_column, message}) as diagnostics of doc.
function Diagnostics(doc, items) {
  const diagnostics = [];
  for (const { line, first_column, last_column, message } of items) {
    if (line < 1 || line > doc.lines) {
      continue;
    }
    const { from, text } = doc.line(line);
    const start = OffsetOfColumn(text, first_column);
    const end = Math.max(start + 1, OffsetOfColumn(text, last_column + 1));
    diagnostics.push({
      from: from + start,
      to: Math.min(from + end, from + text.length),
      severity: "warning",
      message: `Line ${line}: ${message}`,
    });
  }
  return diagnostics;
}

// The reason of the mark that the selection covers, or "".
function ReasonAtSelection(state) {
  const { from, to } = state.selection.main;
  let reason = "";
  forEachDiagnostic(state, (diagnostic, mark_from, mark_to) => {
    if (reason === "" && mark_from === from && mark_to === to) {
      reason = diagnostic.message;
    }
  });
  return reason;
}

// A wavy underline in the page's warning colour. The lint marks' own underline is an image from a
// data address, which the page's security policy does not load. Their reasons in the page's own
// colours, light or dark.
const kMarkTheme = EditorView.theme({
  ".cm-tooltip": {
    backgroundColor: "Canvas",
    color: "CanvasText",
    border: "1px solid GrayText",
  },
  ".cm-diagnostic-warning": { borderLeftColor: "var(--warning-colour, orange)" },
  ".cm-lintRange-warning": {
    backgroundImage: "none",
    textDecoration: "underline wavy var(--warning-colour, orange)",
    textDecorationSkipInk: "none",
    textUnderlineOffset: "3px",
  },
});

// The box's extension: marks go with any change of its text, and F8 selects the next mark and
// hands its reason to announce (a live region, so that a screen reader reads it).
export function UnusualMarks(announce) {
  return [
    kMarkTheme,
    EditorState.transactionExtender.of((transaction) =>
      transaction.docChanged && diagnosticCount(transaction.startState) > 0
        ? setDiagnostics(transaction.startState, [])
        : null,
    ),
    keymap.of([
      {
        key: "F8",
        run: (view) => {
          if (!nextDiagnostic(view)) {
            return diagnosticCount(view.state) > 0;
          }
          announce(ReasonAtSelection(view.state));
          return true;
        },
      },
    ]),
  ];
}

// Marks the warnings' characters in the box, in place of any marks it had.
export function MarkUnusualLines(view, items) {
  view.dispatch(setDiagnostics(view.state, Diagnostics(view.state.doc, items)));
}
