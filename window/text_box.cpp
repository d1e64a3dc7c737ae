#include "window/text_box.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QMimeData>
#include <QPalette>
#include <algorithm>
#include <new>

namespace quernel {

TextBox::TextBox(QWidget* parent) : QsciScintilla(parent) {
    setUtf8(true);
    setEolMode(EolWindows);  // Enter and pasted line breaks make CR LF
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 1);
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
    const auto* text = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return {text, static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH))};
}

void TextBox::SetCodeListText(std::string_view text) {
    // The room for the new text is taken while the old text is still there: when it cannot be
    // had, nothing has changed.
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(text.size() + 1));
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    try {
        SendScintilla(SCI_CLEARALL);
        SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(text.size()), text.data());
    } catch (const std::bad_alloc&) {
        // The line index could not grow: a box that holds part of a text would pass for all of it.
        SendScintilla(SCI_CLEARALL);
        SendScintilla(SCI_EMPTYUNDOBUFFER);
        SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
        throw;
    }
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    setScrollWidth(1);
    SendScintilla(SCI_GOTOPOS, 0UL);
    SendScintilla(SCI_SETXOFFSET, 0UL);
}

void TextBox::SelectCodeListLine(LineNumber line) {
    if (line < 1) {
        return;
    }
    const std::string_view text = CodeListText();
    std::size_t start = 0;
    for (LineNumber current = 1; current < line; ++current) {
        const std::size_t next = text.find("\r\n", start);
        if (next == std::string_view::npos) {
            return;
        }
        start = next + 2;
    }
    const std::size_t end = std::min(text.find("\r\n", start), text.size());
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(end), static_cast<long>(start));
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

// The editor hands over its text as it holds it, with CR LF; Linux programs expect LF.
QMimeData* TextBox::toMimeData(const QByteArray& text, bool rectangular) const {
#if defined(Q_OS_WIN)
    return QsciScintilla::toMimeData(text, rectangular);
#else
    QByteArray lf_text = text;
    lf_text.replace("\r\n", "\n");
    return QsciScintilla::toMimeData(lf_text, rectangular);
#endif
}

}  // namespace quernel
