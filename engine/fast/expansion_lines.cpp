#include "engine/fast/expansion_lines.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <span>

#include "engine/fast/decimal_digits.h"
#include "engine/fast/wide_bytes.h"

namespace quernel {
namespace {

// The first index that has one digit more than index.
int NextDigitIndex(int index) {
    int next = 10;
    while (next <= index) {
        next *= 10;
    }
    return next;
}

// Writes the line that the numbers and the index make from the template line of size bytes.
template <bool kNumbered>
inline void WriteLine(char* out, const char* line, std::size_t size, const LineFields& fields,
                      const RepetitionSteps& numbers, const DecimalDigits& index) {
    CopyBytes(out, line, size);
    wide::StoreLastLanes(out + fields.address_at, numbers.AddressText(), fields.address_size);
    wide::StoreLastLanes(out + fields.value_at, numbers.ValueText(), fields.value_size);
    if constexpr (kNumbered) {
        wide::StoreLastLanes(out + fields.index_at, index.Text(), fields.index_size);
    }
}

// Steps the numbers and the index count times, each time writing the line they make, and
// returns where the lines end: no step may change a width.
template <bool kNumbered>
char* WriteLinesInShape(char* out, int count, const char* line, std::size_t size,
                        const LineFields& fields, RepetitionSteps& numbers, DecimalDigits& index) {
    for (int written = 0; written < count; ++written) {
        numbers.StepInShape();
        if constexpr (kNumbered) {
            index.Increment();
        }
        WriteLine<kNumbered>(out, line, size, fields, numbers, index);
        out += size;
    }
    return out;
}

}  // namespace

void ExpansionLines::WriteRepetitions(RepetitionSteps steps, int last) {
    int index = 2;
    steps.Step();
    while (index <= last) {
        MakeTemplate(index, steps.AddressSize(), steps.ValueSize());
        index =
            numbered_ ? WriteRun<true>(steps, index, last) : WriteRun<false>(steps, index, last);
    }
}

template <bool kNumbered>
int ExpansionLines::WriteRun(RepetitionSteps& steps, int index, int last) {
    // Everything the loops read is a local: the output is written through a char pointer, which
    // could otherwise be the members' own bytes, to be read again after every store.
    RepetitionSteps numbers = steps;
    const int run_last = kNumbered ? std::min(last, NextDigitIndex(index) - 1) : last;
    DecimalDigits index_digits(index, fields_.index_size);
    const char* const line = line_.data();
    const std::size_t size = line_.size();
    const LineFields fields = fields_;

    char* out = output_.RoomFor(size).data();
    WriteLine<kNumbered>(out, line, size, fields, numbers, index_digits);
    output_.Advance(size);
    while (index < last) {
        // Checked steps, until the widths change or a run of lines in the same shape follows.
        numbers.Step();
        ++index;
        if (index > run_last || numbers.ValueSize() != fields.value_size) {
            steps = numbers;
            return index;
        }
        if constexpr (kNumbered) {
            index_digits.Increment();
        }
        out = output_.RoomFor(size).data();
        WriteLine<kNumbered>(out, line, size, fields, numbers, index_digits);
        output_.Advance(size);
        // The lines in shape go in as many at a time as the room ahead of the output holds.
        for (int in_shape = numbers.StepsInShape(run_last - index); in_shape > 0;) {
            const std::span<char> room = output_.RoomFor(size);
            const int count =
                static_cast<int>(std::min(room.size() / size, static_cast<std::size_t>(in_shape)));
            out = WriteLinesInShape<kNumbered>(room.data(), count, line, size, fields, numbers,
                                               index_digits);
            output_.Advance(static_cast<std::size_t>(out - room.data()));
            index += count;
            in_shape -= count;
        }
    }
    return index + 1;
}

void ExpansionLines::MakeTemplate(int index, std::size_t address_size, std::size_t value_size) {
    char digits[8];
    const std::size_t index_size =
        numbered_ ? static_cast<std::size_t>(
                        std::to_chars(digits, digits + sizeof digits, index).ptr - digits)
                  : 0;
    // head, " " index "|" when numbered, address, " ", value, tail, CR LF
    const std::size_t numbering = numbered_ ? index_size + 2 : 0;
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
    fields_.index_at = head_.size() + 1;
    fields_.index_size = index_size;
    fields_.address_at = static_cast<std::size_t>(out - line_.data());
    fields_.address_size = address_size;
    out += address_size;
    *out++ = ' ';
    fields_.value_at = static_cast<std::size_t>(out - line_.data());
    fields_.value_size = value_size;
    out += value_size;
    CopyBytes(out, tail_.data(), tail_.size());
    out += tail_.size();
    out[0] = '\r';
    out[1] = '\n';
}

}  // namespace quernel
