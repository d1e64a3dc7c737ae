#include "window/qt/text_box.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPalette>
#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

#include "text/line_feeds.h"
#include "window/core/box_text.h"
#include "window/core/press.h"
#include "window/core/text_lines.h"
#include "window/qt/accessibility.h"
#include "window/qt/box_announcer.h"

namespace quernel {

namespace {

// The bytes a text takes in the box.
std::size_t BoxBytes(QStringView text) {
    return BoxBytesOf({text.utf16(), static_cast<std::size_t>(text.size())});
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QsciScintilla(parent) {
    // The editor's own accessibility code answers the notices of finished edits by counting the
    // characters from the start of the text up to the change, which makes a key in a long text
    // cost a pass over it; the boxes ask for notices before edits alone (SetUpBox), and a screen
    // reader hears of edits from an announcer, made when it first asks for the box.
    UseDocumentSettings();
    setWrapMode(WrapNone);
    setFolding(NoFoldStyle);
    for (int margin = 0; margin < margins(); ++margin) {
        setMarginWidth(margin, 0);
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The horizontal extent follows the longest line drawn so far, from nothing.
    setScrollWidth(1);
    setScrollWidthTracking(true);
    FollowWidget();
}

std::string_view TextBox::CodeListText() const {
    return BoxText(*this);
}

// A screen reader hears of the replacement once, not edit by edit.
void TextBox::SetCodeListText(std::string_view text) {
    const QString replaced = announcer_ != nullptr ? announcer_->Beginning() : QString();
    const auto length = SendScintilla(SCI_GETLENGTH);
    try {
        ReplaceBoxText(*this, text);
    } catch (const std::bad_alloc&) {
        if (SendScintilla(SCI_GETLENGTH) != length) {
            // Memory ran out part way: the editor's document takes no edit at all after that, so
            // the box gets an empty new one, with the announcer's index made anew for it.
            const bool announcing = announcer_ != nullptr;
            StopAnnouncing();
            setDocument(QsciDocument());
            UseDocumentSettings();
            if (announcing) {
                StartAnnouncing();
                announcer_->AnnounceReplaced(replaced);
            }
        }
        throw;
    }
    setScrollWidth(1);
    if (announcer_ != nullptr) {
        announcer_->AnnounceReplaced(replaced);
    }
}

void TextBox::StartAnnouncing() {
    if (announcer_ == nullptr) {
        announcer_ = new BoxAnnouncer(this);
    }
}

// The announcer speaks to the editor, which is gone by the time the box's children are deleted.
TextBox::~TextBox() {
    StopAnnouncing();
}

void TextBox::StopAnnouncing() {
    delete announcer_;
    announcer_ = nullptr;
}

void TextBox::ReplaceRange(std::size_t first_byte, std::size_t end_byte, const QString& text) {
    const std::string box_text =
        BoxTextOf({QStringView(text).utf16(), static_cast<std::size_t>(text.size())});
    if (isReadOnly() || !RoomToInsert(box_text.size())) {
        return;
    }
    SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(first_byte),
                  static_cast<long>(end_byte));
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(box_text.size()), box_text.data());
}

void TextBox::SelectAndCentre(std::size_t first_byte, std::size_t end_byte,
                              std::size_t centred_byte) {
    quernel::SelectAndCentre(*this, first_byte, end_byte, centred_byte);
}

int TextBox::FirstVisibleLine() const {
    return static_cast<int>(SendScintilla(SCI_GETFIRSTVISIBLELINE));
}

int TextBox::LinesOnScreen() const {
    return static_cast<int>(SendScintilla(SCI_LINESONSCREEN));
}

// A plain selection goes to the clipboard straight from the editor's text, without the two
// whole copies of it that the editor's own copy makes on the way.
void TextBox::copy() {
    const auto start = static_cast<unsigned long>(SendScintilla(SCI_GETSELECTIONSTART));
    const long length = SendScintilla(SCI_GETSELECTIONEND) - static_cast<long>(start);
    if (SendScintilla(SCI_SELECTIONISRECTANGLE) != 0 || SendScintilla(SCI_GETSELECTIONS) > 1) {
        QsciScintilla::copy();
    } else if (length > 0) {
        const auto* bytes =
            reinterpret_cast<const char*>(SendScintilla(SCI_GETRANGEPOINTER, start, length));
        QApplication::clipboard()->setMimeData(
            toMimeData(QByteArray::fromRawData(bytes, static_cast<qsizetype>(length)), false));
    }
}

void TextBox::cut() {
    if (!isReadOnly() && hasSelectedText()) {
        copy();
        removeSelectedText();
    }
}

void TextBox::paste() {
    if (RoomToInsert(QClipboard::Clipboard) && !PastePlainText(QClipboard::Clipboard)) {
        QsciScintilla::paste();
    }
}

// The editor's own paste makes three whole copies of the clipboard's text on its way in (UTF-8,
// its line breaks converted, and the text to insert): seconds and gigabytes for a pasted result
// of millions of lines. Plain text over a plain selection goes in here instead, made the box's
// text in one pass and inserted as one undo step. Returns false, having done nothing, for what
// the editor's paste does otherwise: a rectangular clipboard text, or a selection of several
// parts or a rectangle.
bool TextBox::PastePlainText(QClipboard::Mode from) {
    const QMimeData* data = QApplication::clipboard()->mimeData(from);
    if (data == nullptr || !data->hasText() || data->hasFormat("text/x-qscintilla-rectangular") ||
        data->hasFormat("MSDEVColumnSelect") || SendScintilla(SCI_SELECTIONISRECTANGLE) != 0 ||
        SendScintilla(SCI_GETSELECTIONS) > 1 || isReadOnly()) {
        return false;
    }
    const QString text = data->text();
    const std::string box_text =
        BoxTextOf({QStringView(text).utf16(), static_cast<std::size_t>(text.size())});
    SendScintilla(SCI_BEGINUNDOACTION);
    if (SendScintilla(SCI_GETSELECTIONEMPTY) == 0) {
        SendScintilla(SCI_REPLACESEL, 0UL, "");
    }
    SendScintilla(SCI_ADDTEXT, static_cast<uintptr_t>(box_text.size()), box_text.data());
    SendScintilla(SCI_ENDUNDOACTION);
    SendScintilla(SCI_SCROLLCARET);
    return true;
}

bool TextBox::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            copy();
            return true;
        }
        if (key->matches(QKeySequence::Cut)) {
            cut();
            return true;
        }
        const bool pastes = key->matches(QKeySequence::Paste) ||
                            (key->key() == Qt::Key_Insert && key->modifiers() == Qt::ShiftModifier);
        if (!(pastes ? RoomToInsert(QClipboard::Clipboard) : RoomToInsert(kKeyBytes))) {
            return true;
        }
        if (pastes && PastePlainText(QClipboard::Clipboard)) {
            return true;
        }
    } else if (event->type() == QEvent::InputMethod) {
        const auto* input = static_cast<const QInputMethodEvent*>(event);
        if (!RoomToInsert(BoxBytes(input->commitString()))) {
            return true;
        }
    }
    return QsciScintilla::event(event);
}

bool TextBox::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Drop) {
        const QMimeData* data = static_cast<const QDropEvent*>(event)->mimeData();
        if (data != nullptr && !RoomToInsert(BoxBytes(data->text()))) {
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton &&
               !RoomToInsert(QClipboard::Selection)) {
        return true;
    }
    return QsciScintilla::viewportEvent(event);
}

bool TextBox::RoomToInsert(QClipboard::Mode from) {
    return RoomToInsert(BoxBytes(QApplication::clipboard()->text(from)));
}

bool TextBox::RoomToInsert(std::size_t inserted) {
    if (quernel::RoomToInsert(*this, inserted)) {
        return true;
    }
    QMessageBox::warning(window(), window()->windowTitle(),
                         QString::fromUtf8(kEditOutOfMemoryMessage));
    AnnounceFocusIn(window());
    return false;
}

void TextBox::UseDocumentSettings() {
    SetUpBox(*this);
    setUtf8(true);
    setEolMode(EolWindows);  // QScintilla keeps its own record of both
}

bool TextBox::focusNextPrevChild(bool next) {
    return QWidget::focusNextPrevChild(next);  // the editor's own would type a tab
}

void TextBox::changeEvent(QEvent* event) {
    QsciScintilla::changeEvent(event);
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::PaletteChange) {
        FollowWidget();
    }
}

// The editor draws with styles of its own, in a font it sets on itself; they follow the window's
// font and the palette. Setting the colours changes the palette, which comes back here once.
void TextBox::FollowWidget() {
    if (following_) {
        return;
    }
    following_ = true;
    // The editor takes a face by its first name alone; the face the window's font resolves to
    // is the one the rest of the window shows.
    QFont resolved = parentWidget() != nullptr ? parentWidget()->font() : QApplication::font();
    resolved.setFamilies({QFontInfo(resolved).family()});
    setFont(resolved);
    const QPalette& colours = palette();
    setPaper(colours.color(QPalette::Base));
    setColor(colours.color(QPalette::Text));
    setCaretForegroundColor(colours.color(QPalette::Text));
    setSelectionBackgroundColor(colours.color(QPalette::Highlight));
    setSelectionForegroundColor(colours.color(QPalette::HighlightedText));
    following_ = false;
}

// The editor hands over its text as it holds it, with CR LF; Linux programs expect LF. The CR of
// each CR LF is dropped from the decoded text in place, which takes no memory of its own. The
// text goes in after the editor has made the data, so that its formats stay the editor's own.
QMimeData* TextBox::toMimeData(const QByteArray& text, bool rectangular) const {
#if defined(Q_OS_WIN)
    return QsciScintilla::toMimeData(text, rectangular);
#else
    QString lf_text = QString::fromUtf8(text);
    char16_t* const units = reinterpret_cast<char16_t*>(lf_text.data());
    const qsizetype size = lf_text.size();
    qsizetype kept = 0;
    for (qsizetype read = 0; read < size; ++read) {
        if (units[read] != u'\r' || read + 1 == size || units[read + 1] != u'\n') {
            units[kept++] = units[read];
        }
    }
    lf_text.truncate(kept);
    QMimeData* data = QsciScintilla::toMimeData(QByteArray(), rectangular);
    data->setText(lf_text);
    return data;
#endif
}

}  // namespace quernel
