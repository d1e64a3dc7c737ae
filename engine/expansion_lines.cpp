/*
 * Builds the template line that Write copies for each repetition, notes where its index, address
 * and value sit, and steps the template's decimal index through a carry.
 */
#include "engine/expansion_lines.h"

#include <charconv>
#include <cstring>

namespace quernel {

void ExpansionLines::MakeTemplate(int index, std::size_t address_size, std::size_t value_size) {
    char digits[8];
    const std::size_t index_size =
        numbered_ ? static_cast<std::size_t>(
                        std::to_chars(digits, digits + sizeof digits, index).ptr - digits)
                  : 0;
    // head, " " index "|" when numbered, address, " ", value, tail, CR LF
    const std::size_t numbering = numbered_ ? index_size + 2 : 0;
    // For example, head "X", numbered index 12, four-digit address and value, no tail: 1 + 4 + 4 +
    // 1 + 4 + 0 + 2 = 16 bytes.
    line_.resize(head_.size() + numbering + address_size + 1 + value_size + tail_.size() + 2);
    char* out = line_.data();
    CopyBytes(out, head_.data(), head_.size());
    out += head_.size();
    if (numbered_) {
        *out++ = ' ';
        std::memcpy(out, digits, index_size);
        out += index_size;
        *out++ = '|';
    }
    index_at_ = head_.size() + 1;
    index_size_ = index_size;
    address_at_ = static_cast<std::size_t>(out - line_.data());
    address_size_ = address_size;
    out += address_size;
    *out++ = ' ';
    value_at_ = static_cast<std::size_t>(out - line_.data());
    value_size_ = value_size;
    out += value_size;
    CopyBytes(out, tail_.data(), tail_.size());
    out += tail_.size();
    out[0] = '\r';
    out[1] = '\n';
    // Write reuses the template only while its next index matches this.
    template_index_ = index;
}

void ExpansionLines::CarryIndex() {
    char* const first = line_.data() + index_at_;
    // Nines become zeros from the last digit up until a digit below 9 takes the carry, as 19
    // becomes 20.
    for (char* digit = first + index_size_ - 1; digit >= first; --digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    // All digits were nines, as 99 becomes 00, so the next Write remakes the template one digit
    // wider.
    template_index_ = 0;
}

}  // namespace quernel
