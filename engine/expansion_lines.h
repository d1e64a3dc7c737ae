#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/output_text.h"

namespace quernel {

// The line writer of both formats: appends the lines of one expansion after another to the
// output. A line is a head (a Plain Text type prefix, a Tarrow entry's name), for a numbered line
// a blank, the index and a bar, then the address, a blank, the value, a tail (a Tarrow entry's
// tail) and CR LF.
//
// The lines of one expansion differ only in their index, address and value, and those keep their
// widths for many lines at a time. So the line is put together once, as a template, and each
// line is the template copied whole with its address and value written over it. The index steps
// within the template, a decimal digit at a time; the template is made anew when a width changes.
class ExpansionLines {
public:
    explicit ExpansionLines(OutputText& output) : output_(output) {}

    // Starts the lines of an expansion. head and tail stay in place until it ends.
    void Start(std::string_view head, bool numbered, std::string_view tail) {
        head_ = head;
        numbered_ = numbered;
        tail_ = tail;
        template_index_ = 0;
    }

    // Writes line index of the expansion. From the second line on, the address and the value
    // are written back from numbers: four to eight digits each.
    void Write(int index, std::string_view address, std::string_view value) {
        if (index == 1) {
            // Many expansions are one line long, and their first line shows the value as typed.
            WriteFirst(address, value);
            return;
        }
        if (index != template_index_ || address.size() != address_size_ ||
            value.size() != value_size_) {
            MakeTemplate(index, address.size(), value.size());
        }
        char* const out = output_.Extend(line_.size());
        CopyBytes(out, line_.data(), line_.size());
        PutDigits(out + address_at_, address);
        PutDigits(out + value_at_, value);
        ++template_index_;
        if (numbered_) {
            // The last digit goes up, unless it is a 9.
            char& last_digit = line_[index_at_ + index_size_ - 1];
            if (last_digit != '9') {
                ++last_digit;
            } else {
                CarryIndex();
            }
        }
    }

private:
    void WriteFirst(std::string_view address, std::string_view value) {
        if (numbered_) {
            output_.AppendLine(head_, ' ', '1', '|', address, ' ', value, tail_);
        } else {
            output_.AppendLine(head_, address, ' ', value, tail_);
        }
    }
    // Four to eight digits, as two copies of four that overlap in the middle.
    static void PutDigits(char* out, std::string_view digits) {
        std::memcpy(out, digits.data(), 4);
        std::memcpy(out + digits.size() - 4, digits.data() + digits.size() - 4, 4);
    }
    void MakeTemplate(int index, std::size_t address_size, std::size_t value_size);
    // Steps the template's index past a last digit of 9, or drops the template when the index
    // needs another digit.
    void CarryIndex();

    OutputText& output_;
    std::string_view head_;
    bool numbered_ = false;
    std::string_view tail_;

    std::string line_;        // the template, CR LF included
    int template_index_ = 0;  // the index the template is for; 0 for none
    std::size_t index_at_ = 0;
    std::size_t index_size_ = 0;
    std::size_t address_at_ = 0;
    std::size_t address_size_ = 0;
    std::size_t value_at_ = 0;
    std::size_t value_size_ = 0;
};

}  // namespace quernel
