/*
 * Answers Qt's Text and EditableText queries for a TextBox by sending it editor messages. Every
 * offset passes through the box's announcer: Qt's UTF-16 offsets become byte positions through
 * ByteOf, and the editor's byte positions come back through OffsetOf. Word, sentence and line
 * queries hand TextPiece a slice of the text cut at LF line starts, and widen the slice until the
 * answer no longer touches a cut edge. Rectangles and points are in global screen coordinates,
 * mapped through the box's viewport.
 */
#include "window/qt/box_accessible.h"

#include <QPoint>
#include <QRect>
#include <algorithm>

#include "window/qt/box_announcer.h"
#include "window/qt/text_box.h"
#include "window/qt/text_piece.h"

namespace quernel {

namespace {

// Which of Qt's three boundary searches TextBy runs on the piece.
enum class Side { Before, At, After };

}  // namespace

// Announcer() dereferences the box's announcer without a check, so the box must have one from here
// on.
BoxAccessible::BoxAccessible(TextBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {
    box->StartAnnouncing();
}

TextBox* BoxAccessible::Box() const {
    return static_cast<TextBox*>(widget());
}

BoxAnnouncer& BoxAccessible::Announcer() const {
    return *Box()->Announcer();
}

// Without this cast Qt would not find the text interfaces and would read the box as a plain
// widget.
void* BoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State BoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Box()->isReadOnly();
    state.readOnly = Box()->isReadOnly();
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

// Only selection 0 exists. An empty selection, or any other index, gives -1 for both ends.
void BoxAccessible::selection(int selection_index, int* start_offset, int* end_offset) const {
    const long start = Box()->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long end = Box()->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
    if (selection_index != 0 || start == end) {
        *start_offset = *end_offset = -1;
        return;
    }
    *start_offset = Announcer().OffsetOf(static_cast<std::size_t>(start));
    *end_offset = Announcer().OffsetOf(static_cast<std::size_t>(end));
}

int BoxAccessible::selectionCount() const {
    // The editor answers non-zero when the selection is empty, which counts as no selection.
    return Box()->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEMPTY) != 0 ? 0 : 1;
}

void BoxAccessible::addSelection(int start_offset, int end_offset) {
    // There is only one selection, so adding one replaces it.
    setSelection(0, start_offset, end_offset);
}

void BoxAccessible::removeSelection(int selection_index) {
    if (selection_index == 0) {
        // Collapses the selection onto the caret and keeps the caret where it is.
        Box()->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION,
                             Box()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    }
}

void BoxAccessible::setSelection(int selection_index, int start_offset, int end_offset) {
    if (selection_index == 0) {
        // An offset past the text, or -1, becomes the end of the text through ByteOf.
        Box()->SendScintilla(QsciScintillaBase::SCI_SETSEL,
                             static_cast<unsigned long>(Announcer().ByteOf(start_offset)),
                             static_cast<long>(Announcer().ByteOf(end_offset)));
    }
}

int BoxAccessible::cursorPosition() const {
    return Announcer().OffsetOf(
        static_cast<std::size_t>(Box()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)));
}

void BoxAccessible::setCursorPosition(int position) {
    Box()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS,
                         static_cast<unsigned long>(Announcer().ByteOf(position)));
}

QString BoxAccessible::text(int start_offset, int end_offset) const {
    // Both ends are clamped the same way; an end before the start gives an empty string.
    return Announcer().TextOf(Announcer().ByteOf(start_offset), Announcer().ByteOf(end_offset));
}

int BoxAccessible::characterCount() const {
    return Announcer().UnitCount();
}

namespace {

// Qt's text searches end lines at LF alone; the editor's lines also end at a lone CR. A piece cut
// at LFs gives the same words, sentences and lines, at the same offsets, as the whole text.
std::size_t LfLineStart(const TextBox& box, std::size_t byte) {
    long line = box.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                  static_cast<unsigned long>(byte));
    long start = box.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                   static_cast<unsigned long>(line));
    while (start > 0 && box.SendScintilla(QsciScintillaBase::SCI_GETCHARAT,
                                          static_cast<unsigned long>(start - 1)) != '\n') {
        start = box.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                  static_cast<unsigned long>(--line));
    }
    return static_cast<std::size_t>(start);
}

// Just after the LF that ends the line of `byte`, or the end of the text.
std::size_t LfLineEnd(const TextBox& box, std::size_t byte, std::size_t length) {
    long line = box.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                  static_cast<unsigned long>(byte));
    for (;;) {
        const long next = box.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                            static_cast<unsigned long>(++line));
        // Past the last line the editor gives -1 or a position at the end; either one ends the
        // walk at the end of the text.
        if (next < 0 || static_cast<std::size_t>(next) >= length) {
            return length;
        }
        if (box.SendScintilla(QsciScintillaBase::SCI_GETCHARAT,
                              static_cast<unsigned long>(next - 1)) == '\n') {
            return static_cast<std::size_t>(next);
        }
    }
}

struct Piece {
    std::size_t first;
    std::size_t end;
};

// The line of `byte` with `lines` lines on either side of it, where the text has them.
Piece LinesAround(const TextBox& box, std::size_t byte, int lines, std::size_t length) {
    // The LF line of `byte` alone; each round of the loop then adds one LF line above and one
    // below, where there is one.
    Piece piece{LfLineStart(box, byte), LfLineEnd(box, byte, length)};
    for (int line = 0; line < lines; ++line) {
        if (piece.first > 0) {
            piece.first = LfLineStart(box, piece.first - 1);
        }
        if (piece.end < length) {
            piece.end = LfLineEnd(box, piece.end, length);
        }
    }
    return piece;
}

// Qt's searches of a string, run on the lines around the offset: the nearest word, sentence or
// line before, at or after an offset lies within them, or a few more lines out (past empty
// lines), which are added until it is found or the piece is the whole text. No answer reads the
// whole text, but the one for no boundary at all.
QString TextBy(Side side, const TextBox& box, const BoxAccessible& whole,
               const BoxAnnouncer& announcer, int offset, QAccessible::TextBoundaryType boundary,
               int* start_offset, int* end_offset) {
    const int count = announcer.UnitCount();
    // An offset outside the text is read as its end, as Qt does for -1.
    if (offset < 0 || offset > count) {
        offset = count;
    }
    // With no boundary the whole text is one item: At gives all of it, and Before or After give
    // nothing.
    if (boundary == QAccessible::NoBoundary) {
        *start_offset = side == Side::At ? 0 : -1;
        *end_offset = side == Side::At ? count : -1;
        return side == Side::At ? whole.text(0, count) : QString();
    }
    const bool item_search =
        boundary == QAccessible::WordBoundary || boundary == QAccessible::SentenceBoundary;
    if (side == Side::At && item_search && offset == count) {
        // Qt's search for the word or sentence at the very end of a text never returns when the
        // text ends in one; there is no item after the last character to be at.
        *start_offset = *end_offset = -1;
        return {};
    }
    // The piece's ends are checked against the byte length, not the UTF-16 count.
    const auto length =
        static_cast<std::size_t>(box.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    const std::size_t byte = announcer.ByteOf(offset);
    // The count of lines around the offset doubles each round (1, 2, 4, 8…), so even a long run of
    // empty lines needs few rounds. The loop always ends: once the piece is the whole text,
    // whole_text is true.
    for (int lines = 1;; lines *= 2) {
        const Piece around = LinesAround(box, byte, lines, length);
        const int piece_offset = announcer.OffsetOf(around.first);
        const TextPiece piece(announcer.TextOf(around.first, around.end));
        // The offset within the piece. Its start is an LF line start, so it counts whole
        // characters from there.
        const int local = offset - piece_offset;
        QString found;
        switch (side) {
            case Side::Before:
                found = piece.textBeforeOffset(local, boundary, start_offset, end_offset);
                break;
            case Side::At:
                found = piece.textAtOffset(local, boundary, start_offset, end_offset);
                break;
            case Side::After:
                found = piece.textAfterOffset(local, boundary, start_offset, end_offset);
                break;
        }
        const bool whole_text = around.first == 0 && around.end == length;
        // A run of blanks and line breaks between two words is an item of its own, which may go
        // on past the piece's edges.
        const bool at_an_edge = (*start_offset == 0 && around.first > 0) ||
                                (*end_offset == piece.characterCount() && around.end < length);
        // An answer is kept when it was found away from the piece's edges, or when the piece is
        // already the whole text, which holds every answer there is.
        if (whole_text || (*start_offset >= 0 && !at_an_edge)) {
            // A search that found nothing leaves -1 in both ends; it is not moved by the piece's
            // offset.
            if (*start_offset >= 0) {
                *start_offset += piece_offset;
                *end_offset += piece_offset;
            }
            return found;
        }
    }
}

}  // namespace

QString BoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                        int* start_offset, int* end_offset) const {
    return TextBy(Side::Before, *Box(), *this, Announcer(), offset, boundary, start_offset,
                  end_offset);
}

QString BoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                       int* start_offset, int* end_offset) const {
    return TextBy(Side::After, *Box(), *this, Announcer(), offset, boundary, start_offset,
                  end_offset);
}

QString BoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                    int* start_offset, int* end_offset) const {
    return TextBy(Side::At, *Box(), *this, Announcer(), offset, boundary, start_offset, end_offset);
}

QRect BoxAccessible::characterRect(int offset) const {
    const TextBox& box = *Box();
    const auto byte = static_cast<unsigned long>(Announcer().ByteOf(offset));
    // The next character's position gives the right edge. At a line's end it lies on the next
    // line, further left, and the width falls back to 1.
    const auto next =
        static_cast<long>(box.SendScintilla(QsciScintillaBase::SCI_POSITIONAFTER, byte));
    const QPoint top_left(
        static_cast<int>(box.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, byte)),
        static_cast<int>(box.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, byte)));
    const long next_x = box.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, next);
    const long line = box.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, byte);
    const int width = std::max(1, static_cast<int>(next_x) - top_left.x());
    // The rectangle is as tall as the character's line.
    const int height = static_cast<int>(box.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, line));
    // Qt wants screen coordinates; the editor's points are relative to its viewport.
    return {box.viewport()->mapToGlobal(top_left), QSize(width, height)};
}

int BoxAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = Box()->viewport()->mapFromGlobal(point);
    // POSITIONFROMPOINTCLOSE gives -1 when the point is not close to any text, and that becomes
    // Qt's -1 for no character.
    const long byte = Box()->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINTCLOSE,
                                           static_cast<unsigned long>(local.x()), local.y());
    return byte < 0 ? -1 : Announcer().OffsetOf(static_cast<std::size_t>(byte));
}

void BoxAccessible::scrollToSubstring(int start_index, int end_index) {
    // The editor takes the position it must show second and the one it shows only if there is room
    // first, so the start of the range is the one kept in view.
    Box()->SendScintilla(QsciScintillaBase::SCI_SCROLLRANGE,
                         static_cast<unsigned long>(Announcer().ByteOf(end_index)),
                         static_cast<long>(Announcer().ByteOf(start_index)));
}

// The whole text is in one font and colour.
QString BoxAccessible::attributes(int offset, int* start_offset, int* end_offset) const {
    *start_offset = 0;
    *end_offset = offset < 0 ? 0 : characterCount();
    return {};
}

void BoxAccessible::deleteText(int start_offset, int end_offset) {
    // Deleting and inserting are replacements of a range, so all three edits reach the box through
    // ReplaceRange.
    replaceText(start_offset, end_offset, QString());
}

void BoxAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void BoxAccessible::replaceText(int start_offset, int end_offset, const QString& text) {
    // Both ends are clamped by ByteOf, so an end past the text edits up to its end.
    Box()->ReplaceRange(Announcer().ByteOf(start_offset), Announcer().ByteOf(end_offset), text);
}

}  // namespace quernel
