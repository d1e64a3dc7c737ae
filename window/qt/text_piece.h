#pragma once

#include <QAccessible>
#include <QString>
#include <utility>

namespace quernel {

// A piece of a box's text as a plain string, for the searches of words, sentences and lines that
// Qt's text interface already knows how to make in one: given the lines around an offset instead
// of the whole text, they cost the same wherever the offset lies.
class TextPiece : public QAccessibleTextInterface {
public:
    explicit TextPiece(QString text) : text_(std::move(text)) {}

    void selection(int, int* start_offset, int* end_offset) const override {
        *start_offset = *end_offset = -1;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start_offset, int end_offset) const override {
        return text_.mid(start_offset, end_offset - start_offset);
    }
    int characterCount() const override { return static_cast<int>(text_.size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int*, int*) const override { return {}; }

private:
    QString text_;
};

}  // namespace quernel
