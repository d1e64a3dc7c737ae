/*
 * Converts between the box's byte positions and UTF-16 offsets through the editor's line character
 * index, and turns the editor's change and UI notices into Qt accessibility events. A deletion is
 * announced before it happens, while its text can still be read. An insertion is noted before it
 * happens and announced once, at whichever comes first: the next change notice, the next content
 * or selection update, or a queued call. Selection and caret events go out only when the values
 * differ from the last ones sent. The index is allocated in the constructor and released in the
 * destructor.
 */
#include "window/qt/box_announcer.h"

#include <QAccessible>
#include <algorithm>

#include "window/qt/text_box.h"

namespace quernel {

namespace {

// The UTF-16 kind of the editor's line character index, the one Qt's offsets use.
constexpr long kUtf16 = QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16;

}  // namespace

BoxAnnouncer::BoxAnnouncer(TextBox* box) : QObject(box), box_(box) {
    // From here on the editor keeps each line's UTF-16 start up to date with every edit. The
    // destructor releases the same kind.
    box_->SendScintilla(QsciScintillaBase::SCI_ALLOCATELINECHARACTERINDEX, kUtf16);
    // The box is told of edits before they are made (SetUpBox), which is when the text that an
    // edit removes can still be read.
    connect(box_, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int modification, const char* text, int length, int, int, int, int,
                   int, int) { Modified(position, modification, text, length); });
    connect(box_, &QsciScintillaBase::SCN_UPDATEUI, this, &BoxAnnouncer::UpdatedUi);
    // Starting from the present caret, a later AnnounceCaret reports only a real move.
    caret_offset_ = OffsetOf(
        static_cast<std::size_t>(box_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)));
}

BoxAnnouncer::~BoxAnnouncer() {
    box_->SendScintilla(QsciScintillaBase::SCI_RELEASELINECHARACTERINDEX, kUtf16);
}

int BoxAnnouncer::OffsetOf(std::size_t byte) const {
    const long line = box_->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                          static_cast<unsigned long>(byte));
    const long line_start = box_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                                static_cast<unsigned long>(line));
    return static_cast<int>(box_->SendScintilla(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE,
                                                static_cast<unsigned long>(line), kUtf16) +
                            box_->SendScintilla(QsciScintillaBase::SCI_COUNTCODEUNITS,
                                                static_cast<unsigned long>(line_start),
                                                static_cast<long>(byte)));
}

std::size_t BoxAnnouncer::ByteOf(int offset) const {
    const int count = UnitCount();
    // An offset at or past the end, or a negative one, gives the byte length, so -1 and the count
    // itself both mean the end.
    if (offset < 0 || offset >= count) {
        return static_cast<std::size_t>(box_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    }
    const long line = box_->SendScintilla(QsciScintillaBase::SCI_LINEFROMINDEXPOSITION,
                                          static_cast<unsigned long>(offset), kUtf16);
    const long line_offset = box_->SendScintilla(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE,
                                                 static_cast<unsigned long>(line), kUtf16);
    const long line_start = box_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                                static_cast<unsigned long>(line));
    // The units still to walk within the line, counted from the line's first byte.
    const long within_line = offset - line_offset;
    const long byte = box_->SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVECODEUNITS,
                                          static_cast<unsigned long>(line_start), within_line);
    if (byte == 0 && within_line > 0) {
        // The editor finds no position between the two halves of a surrogate pair; such an
        // offset means the character they make.
        return static_cast<std::size_t>(
            box_->SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVECODEUNITS,
                                static_cast<unsigned long>(line_start), within_line - 1));
    }
    return static_cast<std::size_t>(byte);
}

int BoxAnnouncer::UnitCount() const {
    return OffsetOf(
        static_cast<std::size_t>(box_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH)));
}

QString BoxAnnouncer::TextOf(std::size_t first, std::size_t end) const {
    // An empty or reversed range reads nothing from the editor.
    if (end <= first) {
        return {};
    }
    // The pointer is into the editor's own buffer, and it is read at once, before any further
    // message can change the text.
    const auto* bytes = reinterpret_cast<const char*>(
        box_->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER,
                            static_cast<unsigned long>(first), static_cast<long>(end - first)));
    return QString::fromUtf8(bytes, static_cast<qsizetype>(end - first));
}

QString BoxAnnouncer::Beginning() const {
    return Announced(
        0, static_cast<std::size_t>(box_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH)));
}

// At most kAnnouncedUnits UTF-16 units, which take at most three bytes each.
QString BoxAnnouncer::Announced(std::size_t first, std::size_t end) const {
    // At most three bytes per UTF-16 unit, since a four-byte character makes two units. A slice of
    // 3 × kAnnouncedUnits bytes therefore holds at least kAnnouncedUnits units when the text goes
    // on that far, and the truncate trims the rest.
    QString text = TextOf(first, std::min(end, first + 3 * std::size_t{kAnnouncedUnits}));
    if (text.size() > kAnnouncedUnits) {
        text.truncate(kAnnouncedUnits);
    }
    return text;
}

void BoxAnnouncer::AnnounceReplaced(const QString& old_beginning) {
    // The replaced-text event covers any insertion still waiting, so that one is dropped, not
    // announced on top of it.
    insertion_pending_ = false;
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent replaced(box_, 0, old_beginning, Beginning());
        QAccessible::updateAccessibility(&replaced);
    }
    AnnounceCaret();
}

void BoxAnnouncer::Modified(int position, int modification, const char*, int length) {
    const auto byte = static_cast<std::size_t>(position);
    const auto bytes = static_cast<std::size_t>(length);
    // An insertion reported earlier has been made by the time the editor reports the next edit.
    AnnouncePendingInsertion();
    // Sent from the before-delete notice, while the bytes are still in the box; afterwards they
    // could not be read.
    if ((modification & QsciScintillaBase::SC_MOD_BEFOREDELETE) != 0 && QAccessible::isActive()) {
        QAccessibleTextRemoveEvent removed(box_, OffsetOf(byte), Announced(byte, byte + bytes));
        QAccessible::updateAccessibility(&removed);
    }
    if ((modification & QsciScintillaBase::SC_MOD_BEFOREINSERT) != 0) {
        insertion_pending_ = true;
        insertion_byte_ = byte;
        insertion_length_ = bytes;
        // Taken before the insertion, when the bytes before `byte` are the same as they will be
        // after it, so the offset is the one the new text starts at.
        insertion_offset_ = OffsetOf(byte);
        // Queued so it runs after the editor has made the insertion. If an earlier notice has
        // already announced it, the cleared flag makes this call announce nothing more.
        QMetaObject::invokeMethod(
            this,
            [this] {
                AnnouncePendingInsertion();
                AnnounceCaret();
            },
            Qt::QueuedConnection);
    }
}

void BoxAnnouncer::UpdatedUi(int updated) {
    if ((updated &
         (QsciScintillaBase::SC_UPDATE_CONTENT | QsciScintillaBase::SC_UPDATE_SELECTION)) != 0) {
        AnnouncePendingInsertion();
        AnnounceCaret();
    }
}

void BoxAnnouncer::AnnouncePendingInsertion() {
    if (!insertion_pending_) {
        return;
    }
    insertion_pending_ = false;
    if (QAccessible::isActive()) {
        QAccessibleTextInsertEvent inserted(
            box_, insertion_offset_,
            Announced(insertion_byte_, insertion_byte_ + insertion_length_));
        QAccessible::updateAccessibility(&inserted);
    }
}

void BoxAnnouncer::AnnounceCaret() {
    if (!QAccessible::isActive()) {
        return;
    }
    const auto start =
        static_cast<std::size_t>(box_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART));
    const auto end =
        static_cast<std::size_t>(box_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND));
    // Remembered only while assistive technology is active, since the return above skips it
    // otherwise; the first check after that compares with older values.
    if (start != selection_start_ || end != selection_end_) {
        selection_start_ = start;
        selection_end_ = end;
        QAccessibleTextSelectionEvent selected(box_, OffsetOf(start), OffsetOf(end));
        QAccessible::updateAccessibility(&selected);
    }
    const int caret = OffsetOf(
        static_cast<std::size_t>(box_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)));
    // Checked apart from the selection, so a caret move that leaves the selection empty is still
    // announced.
    if (caret != caret_offset_) {
        caret_offset_ = caret;
        QAccessibleTextCursorEvent moved(box_, caret);
        QAccessible::updateAccessibility(&moved);
    }
}

}  // namespace quernel
