#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quernel {

// A text held as one UTF-8 string with an index of where each line starts. Lines break where a
// text box breaks them: at CR LF, and at a lone CR or LF. A text that ends with a line break has
// an empty last line, and an empty text has one empty line.
class TextLines {
public:
    TextLines() : starts_{0} {}
    explicit TextLines(std::string text);

    const std::string& Text() const { return text_; }
    std::string Take();

    int Count() const { return static_cast<int>(starts_.size()); }
    std::size_t Start(int line) const { return starts_[static_cast<std::size_t>(line)]; }
    // Where the line's characters end, before its line break.
    std::size_t End(int line) const;
    std::string_view Line(int line) const;
    // The line that holds a byte offset; an offset inside a line break belongs to its line.
    int LineOf(std::size_t offset) const;
    // The line with the most bytes; its width bounds the others' closely enough to start with.
    int LongestLine() const { return longest_; }
    bool IsAscii() const { return ascii_; }

    // Offsets counted in UTF-16 units (a QString's positions over the whole text, line breaks as
    // they are stored), and back; the index they need is made on first use.
    std::size_t Utf16Offset(std::size_t offset) const;
    std::size_t ByteOffset(std::size_t utf16_offset) const;

    // A character's neighbours: the offset of the next or previous character, stepping over a
    // whole UTF-8 sequence, and over a line break as one step.
    std::size_t NextCharacter(std::size_t offset) const;
    std::size_t PreviousCharacter(std::size_t offset) const;

private:
    void IndexUtf16() const;

    std::string text_;
    // 32 bits are enough: a text past 4 GiB is refused.
    std::vector<std::uint32_t> starts_;
    mutable std::vector<std::uint32_t> utf16_starts_;  // only for a text that is not ASCII
    int longest_ = 0;
    bool ascii_ = true;
};

// UTF-16 units of the first `bytes` bytes of a UTF-8 line, and back. A byte that starts no valid
// sequence (the engine's rule: overlong forms, surrogates and code points past U+10FFFF start
// none) counts as one unit, as its replacement character does.
int Utf16Column(std::string_view line, std::size_t bytes);
std::size_t ByteColumn(std::string_view line, int utf16_column);

// UTF-8 to UTF-16 for a system that draws and copies UTF-16 text: appends the UTF-16 of `text`,
// one unit per unit that Utf16Column counts; a byte that starts no valid sequence becomes U+FFFD.
void AppendUtf16(std::string_view text, std::u16string& out);
std::u16string Utf16Of(std::string_view text);
// And back: a surrogate without its pair becomes U+FFFD.
std::string Utf8Of(std::u16string_view text);

// UTF-16 text as a box holds it: UTF-8, with each CR LF, lone CR and lone LF a CR LF, as pasted
// line breaks are; a surrogate without its pair becomes U+FFFD.
std::string BoxTextOf(std::u16string_view text);

// The bytes UTF-16 text takes in a box, as BoxTextOf makes it, or a few more: each CR and each LF
// counts two, so a CR LF counts four, and a surrogate pair counts six; which does for a check of
// the memory an edit needs.
std::size_t BoxBytesOf(std::u16string_view text);

}  // namespace quernel
