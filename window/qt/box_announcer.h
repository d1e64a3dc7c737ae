#pragma once

#include <QObject>
#include <QString>
#include <cstddef>

namespace quernel {

class TextBox;

// Tells assistive technologies what happens in a text box, and turns between the box's byte
// positions and the UTF-16 offsets they speak. It exists only while a screen reader has asked for
// the box: then the editor keeps an index of the UTF-16 offset of each line's start, which makes
// every conversion a lookup and a count within one line. Without one, the editor keeps no such
// index and a key costs what it always did.
class BoxAnnouncer : public QObject {
public:
    // Changes longer than this many UTF-16 units are announced by their beginning only: an event
    // travels as one message on the accessibility bus, and a result of millions of lines would
    // exceed what the bus takes in one. The whole text stays readable through the box itself.
    static constexpr int kAnnouncedUnits = 64 * 1024;

    explicit BoxAnnouncer(TextBox* box);
    ~BoxAnnouncer() override;

    // The UTF-16 offset of byte position `byte`, which must start a character.
    int OffsetOf(std::size_t byte) const;
    // The byte position of UTF-16 offset `offset`, clamped to the text; -1 stands for its end,
    // and an offset between the halves of a surrogate pair for the character they make.
    std::size_t ByteOf(int offset) const;
    int UnitCount() const;
    // The text of bytes [first, end) as UTF-16.
    QString TextOf(std::size_t first, std::size_t end) const;
    // The first kAnnouncedUnits of the text, or all of it.
    QString Beginning() const;

    // Announces that the whole text was replaced, `old_beginning` being what Beginning() gave
    // before: for a text set while the editor's change notices were held back.
    void AnnounceReplaced(const QString& old_beginning);

private:
    void Modified(int position, int modification, const char* text, int length);
    void UpdatedUi(int updated);
    void AnnouncePendingInsertion();
    void AnnounceCaret();
    QString Announced(std::size_t first, std::size_t end) const;

    TextBox* box_;
    // An insertion reported before it was made, announced once its text is in the box.
    bool insertion_pending_ = false;
    std::size_t insertion_byte_ = 0;
    std::size_t insertion_length_ = 0;
    int insertion_offset_ = 0;
    int caret_offset_ = -1;
    std::size_t selection_start_ = 0;
    std::size_t selection_end_ = 0;
};

}  // namespace quernel
