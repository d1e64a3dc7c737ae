#pragma once

#include <Qsci/qsciscintilla.h>

#include <QClipboard>
#include <cstddef>
#include <string_view>

#include "engine/unpatch_failure.h"
#include "window/core/scintilla_box.h"

namespace quernel {

class BoxAnnouncer;

// A text box as the window's boxes are: the editing component holds the text as UTF-8 bytes with
// CR LF line breaks, the form the engine reads and writes, so the whole text goes to and from the
// engine without a conversion. Plain text only, in the window's font: no lexer, margins, folding or
// wrapping; both scroll bars; Tab moves the focus on. What it copies, cuts and drags is plain text
// with the platform's line breaks.
class TextBox : public QsciScintilla, public ScintillaBox {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);
    ~TextBox() override;

    std::intptr_t Send(unsigned message, std::uintptr_t w_param = 0,
                       std::intptr_t l_param = 0) const override {
        return SendScintilla(message, static_cast<unsigned long>(w_param),
                             static_cast<long>(l_param));
    }

    // The whole text, each line break as CR LF; valid until the text next changes.
    std::string_view CodeListText() const;

    // Replaces the whole text in one step that undo does not split, and shows it from its
    // beginning. Throws std::bad_alloc when the memory for the text cannot be had; the box then
    // keeps its text, or, in the rare case that memory runs out part way, is left empty.
    void SetCodeListText(std::string_view text);

    // Selects the bytes [first_byte, end_byte) of the code list text with the caret at their start,
    // and scrolls the line that holds byte `centred_byte` to the middle of the box, whole (as near
    // as the text's first and last lines allow), from the left edge.
    void SelectAndCentre(std::size_t first_byte, std::size_t end_byte, std::size_t centred_byte);
    // Replaces the bytes [first_byte, end_byte) with `text`, its line breaks made CR LF, as a
    // paste would; refused with a message when the memory for it cannot be had.
    void ReplaceRange(std::size_t first_byte, std::size_t end_byte, const QString& text);

    // Edits announced to assistive technologies, with the index that turns their character
    // offsets into byte positions: from the moment a screen reader first asks for the box.
    void StartAnnouncing();
    BoxAnnouncer* Announcer() const { return announcer_; }

    // The first line shown and the number of lines the box shows whole; 0-based.
    int FirstVisibleLine() const;
    int LinesOnScreen() const;

public slots:
    void copy() override;
    void cut() override;
    void paste() override;

protected:
    // Edits that cannot get the memory they need are refused with a message before they start.
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;
    QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override;

private:
    // The most bytes a key or an input method's commit inserts, as counted for the memory check.
    static constexpr std::size_t kKeyBytes = 64;

    bool PastePlainText(QClipboard::Mode from);
    bool RoomToInsert(QClipboard::Mode from);
    bool RoomToInsert(std::size_t inserted);
    void UseDocumentSettings();
    void StopAnnouncing();
    void FollowWidget();

    bool following_ = false;
    BoxAnnouncer* announcer_ = nullptr;
};

}  // namespace quernel
