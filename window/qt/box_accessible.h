#pragma once

#include <QAccessibleWidget>
#include <QPointer>
#include <QString>

namespace quernel {

class BoxAnnouncer;
class TextBox;

// What a screen reader reads of a text box: its text, caret and selection through the Text and
// EditableText interfaces, in the UTF-16 offsets that Qt's accessibility layer speaks. Offsets and
// byte positions are turned into each other through the editor's index of the UTF-16 offset at
// which each line starts, so no answer counts the characters of the text before it: the character
// count, the line at the caret and a typed key cost the same in a result of millions of lines as
// in one of ten. The index and the box's change notices exist from the moment an assistive
// technology first asks for the box; Qt keeps this object until the box goes.
class BoxAccessible : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface {
public:
    explicit BoxAccessible(TextBox* box);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    // Text
    void selection(int selection_index, int* start_offset, int* end_offset) const override;
    int selectionCount() const override;
    void addSelection(int start_offset, int end_offset) override;
    void removeSelection(int selection_index) override;
    void setSelection(int selection_index, int start_offset, int end_offset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int start_offset, int end_offset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start_offset,
                             int* end_offset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start_offset,
                            int* end_offset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start_offset,
                         int* end_offset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int start_index, int end_index) override;
    QString attributes(int offset, int* start_offset, int* end_offset) const override;

    // EditableText
    void deleteText(int start_offset, int end_offset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int start_offset, int end_offset, const QString& text) override;

private:
    TextBox* Box() const;
    BoxAnnouncer& Announcer() const;
};

}  // namespace quernel
