#pragma once

#include <cstddef>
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
        CopyBytes(out + address_at_, address.data(), address.size());
        CopyBytes(out + value_at_, value.data(), value.size());
        if (numbered_) {
            StepIndex();
        } else {
            ++template_index_;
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
    void MakeTemplate(int index, std::size_t address_size, std::size_t value_size);
    // The template's index plus one, or no template when that needs another digit.
    void StepIndex();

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
