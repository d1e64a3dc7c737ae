// The text of a box's document taken in one step, without joining its lines.
//
// A box whose whole text was set from a string (a result, a paste in place of everything) keeps
// that string, and the changes made to the document since. A copy is then the string's slices
// between the changes, joined with the text the changes put in: for a result of millions of
// lines, a few slices instead of millions of lines joined one by one.
import { StateEffect, StateField } from "@codemirror/state";

// The most text the changes since may have put in, in UTF-16 code units: past it the string is
// dropped, and the document's lines are joined instead.
export const kMaxInsertedSince = 1 << 20;

// Says that the transaction's document is text, lines separated by LF.
export const SetKnownText = StateEffect.define();

// The string the document was set from, with changes (from its document to this one, null when
// there were none) and the length of what they put in; null when there is no such string. The
// string is also dropped once less than half of it is left in the document, so that a box
// cleared of a result does not keep it alive.
export const kKnownText = StateField.define({
  create: () => null,
  update(known, transaction) {
    for (const effect of transaction.effects) {
      if (effect.is(SetKnownText)) {
        return { text: effect.value, changes: null, inserted: 0 };
      }
    }
    if (known === null || !transaction.docChanged) {
      return known;
    }
    let inserted = known.inserted;
    transaction.changes.iterChanges((from_a, to_a, from_b, to_b) => {
      inserted += to_b - from_b;
    });
    if (inserted > kMaxInsertedSince) {
      return null;
    }
    const changes = known.changes
      ? known.changes.compose(transaction.changes)
      : transaction.changes;
    let kept = 0;
    changes.iterGaps((from_a, from_b, length) => {
      kept += length;
    });
    return kept * 2 < known.text.length ? null : { text: known.text, changes, inserted };
  },
});

// The text of state's document from from to to, lines separated by LF.
export function TextBetween(state, from, to) {
  const known = state.field(kKnownText, false);
  if (!known) {
    // The lines are joined in one step: the editor's own slicing adds them to the text one by
    // one, which takes several times as long for millions of lines.
    return state.doc.slice(from, to).toJSON().join("\n");
  }
  if (!known.changes) {
    return known.text.slice(from, to);
  }
  const pieces = [];
  // Adds the part of the document from start to end that lies between from and to, which
  // Piece gives for its own start and end.
  const Take = (start, end, Piece) => {
    const piece_start = Math.max(start, from);
    const piece_end = Math.min(end, to);
    if (piece_start < piece_end) {
      pieces.push(Piece(piece_start, piece_end));
    }
  };
  // Where the text left alone since starts, in the string and in the document.
  let kept_a = 0;
  let kept_b = 0;
  const TakeKept = (end) => {
    const shift = kept_b - kept_a;
    Take(kept_b, end, (start, piece_end) => known.text.slice(start - shift, piece_end - shift));
  };
  known.changes.iterChanges((from_a, to_a, from_b, to_b, inserted) => {
    TakeKept(from_b);
    Take(from_b, to_b, (start, end) => inserted.sliceString(start - from_b, end - from_b));
    kept_a = to_a;
    kept_b = to_b;
  });
  TakeKept(known.changes.newLength);
  return pieces.join("");
}
