#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/fast/wide_bytes.h"
#include "engine/rules/expand_repeater.h"
#include "engine/rules/output_text.h"

namespace quernel {

// Where the index, address and value of an expansion's line stand, and how many digits each
// shows.
struct LineFields {
    std::size_t index_at = 0;
    std::size_t index_size = 0;
    std::size_t address_at = 0;
    std::size_t address_size = 0;
    std::size_t value_at = 0;
    std::size_t value_size = 0;
};

// The line writer of both formats: appends the lines of one expansion after another to the
// output. A line is a head (a Plain Text type prefix, a Tarrow entry's name), for a numbered line
// a blank, the index and a bar, then the address, a blank, the value, a tail (a Tarrow entry's
// tail) and CR LF.
//
// The lines of one expansion differ only in their index, address and value, and those keep their
// widths for many lines at a time. So the line is put together once, as a template, and each
// line is the template copied whole with its index, address and value written over it; the
// template is made anew when a width changes. An expansion's lines go into the room ahead of the
// output many at a time, and the numbers of a line are stepped from the line before as digits.
class ExpansionLines {
public:
    explicit ExpansionLines(OutputText& output) : output_(output) {}

    // Starts the lines of an expansion. head and tail stay in place until it ends.
    void Start(std::string_view head, bool numbered, std::string_view tail) {
        head_ = head;
        numbered_ = numbered;
        tail_ = tail;
    }

    // Writes the first line, which shows the last address_size of the eight address digits and
    // the value as typed. Many expansions are this one line, so it is written in place, with no
    // call.
    void WriteFirst(std::uint64_t address_digits, std::size_t address_size,
                    std::string_view value) {
        const std::size_t numbering = numbered_ ? 3 : 0;  // " 1|"
        char* out = output_.Extend(head_.size() + numbering + address_size + 1 + value.size() +
                                   tail_.size() + 2);
        CopyBytes(out, head_.data(), head_.size());
        out += head_.size();
        if (numbered_) {
            std::memcpy(out, " 1|", 3);
            out += 3;
        }
        wide::StoreLastLanes(out, address_digits, address_size);
        out += address_size;
        *out++ = ' ';
        CopyBytes(out, value.data(), value.size());
        out += value.size();
        CopyBytes(out, tail_.data(), tail_.size());
        out += tail_.size();
        out[0] = '\r';
        out[1] = '\n';
    }

    // Writes lines 2 to last, each with the numbers steps is stepped to before it.
    void WriteRepetitions(RepetitionSteps steps, int last);

private:
    void MakeTemplate(int index, std::size_t address_size, std::size_t value_size);
    // Writes lines from index on while their index and value keep the template's widths, up to
    // last; steps holds the numbers of line index. Returns the index of the first line not
    // written, to whose numbers steps is stepped when it is at most last.
    template <bool kNumbered>
    int WriteRun(RepetitionSteps& steps, int index, int last);

    OutputText& output_;
    std::string_view head_;
    bool numbered_ = false;
    std::string_view tail_;

    std::string line_;  // the template, CR LF included
    LineFields fields_;
};

}  // namespace quernel
