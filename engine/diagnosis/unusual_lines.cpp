/*
 * Reads a converted list again through ForEachExpansion and warns about expansion sites that
 * convert but look unusual. Each site goes to CheckPlainText or CheckTarrow by mode; their checks
 * place the bytes at fault as offsets into text, which works because the site's views point into
 * that same text, and hand WarningList a function that words the warning. WarningList keeps
 * warnings up to the cap in arrival order, builds sentences only for kept ones, and counts every
 * line that draws one. An UnpatchFailure ends the walk, and what was gathered before it is still
 * returned.
 */
#include "engine/diagnosis/unusual_lines.h"

#include <utility>

#include "engine/diagnosis/code_shape.h"
#include "engine/diagnosis/expansion_growth.h"
#include "engine/diagnosis/list_expansions.h"
#include "engine/diagnosis/plain_words.h"
#include "engine/rules/char_slicing.h"
#include "engine/rules/hex_text.h"
#include "engine/rules/quoted_field.h"

namespace quernel {
namespace {

// Eight hex digits, one blank and four hex digits.
constexpr std::size_t kRepeaterCodeSize = 13;
// The 13 bytes of the repeater code followed by four blanks.
constexpr std::size_t kTargetStart = 17;  // byte offset of character 18 in usual codes
constexpr std::size_t kLongestQuote = 40;

// Fixed width, zero-padded on the left; digits beyond the width are dropped, so Hex(0x12345, 4) is
// "2345" and Hex(0x1A, 4) is "001A".
std::string Hex(std::uint64_t number, int digits) {
    std::string text(static_cast<std::size_t>(digits), '0');
    for (auto at = text.size(); at > 0; --at, number >>= 4) {
        text[at - 1] = "0123456789ABCDEF"[number & 0xF];
    }
    return text;
}

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    // A non-empty result is part of the argument itself, so OffsetIn can still place it in the
    // text.
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// Gathers the warnings in the order of their lines, up to the cap, and counts the rest.
class WarningList {
public:
    WarningList(std::string_view text, std::size_t most) : text_(text), most_(most) {}

    // Warns about the bytes [begin, end) of the text, on the line that starts at line.start.
    // words() makes the sentence, only for warnings that are kept.
    template <typename Words>
    void Add(WarningKind kind, const PlacedLine& line, std::size_t begin, std::size_t end,
             Words&& words) {
        // A line is counted when its number differs from the last one seen, so all warnings for a
        // line must arrive together; numbers start at 1, so the first always counts, and lines
        // past the cap count as well.
        if (line.number != last_line_) {
            ++result_.lines;
            last_line_ = line.number;
        }
        // Past the cap only the count grows and words is never called, so a dropped warning builds
        // no sentence.
        if (result_.warnings.size() >= most_) {
            ++result_.more;
            return;
        }
        Warning warning;
        warning.kind = kind;
        warning.line = line.number;
        warning.first_byte = begin;
        warning.end_byte = end;
        warning.first_column = ColumnOf(line.start, begin);
        // ColumnOf(end) is the column just past the range, so minus one is its last character; an
        // empty range keeps last_column at first_column. Bytes [12, 15) of an ASCII line starting
        // at 10 give columns 3 to 5.
        warning.last_column = std::max(warning.first_column, ColumnOf(line.start, end) - 1);
        warning.message = words(warning);
        result_.warnings.push_back(std::move(warning));
    }

    UnusualLines Take() { return std::move(result_); }

private:
    // The 1-based character column of the byte at in the line that starts at line_start.
    std::int64_t ColumnOf(std::size_t line_start, std::size_t at) const {
        std::int64_t column = 1;
        // Steps a whole character at a time, so a character of several bytes takes one column;
        // each call walks the line from its start.
        for (std::size_t byte = line_start; byte < at; byte += CharLengthAt(text_, byte)) {
            ++column;
        }
        return column;
    }

    std::string_view text_;
    std::size_t most_;
    UnusualLines result_;
    LineNumber last_line_ = 0;
};

std::size_t OffsetIn(std::string_view whole, std::string_view part) {
    // part must be a view into whole; the offset is the difference of their pointers.
    return static_cast<std::size_t>(part.data() - whole.data());
}

void AddShapeFault(WarningList& list, std::string_view text, const PlacedLine& line,
                   std::string_view code, std::string_view owner, CodeShapeRules rules) {
    if (std::optional<ShapeFault> fault = FindShapeFault(code, rules)) {
        // FindShapeFault's range counts from the code's start, so it is shifted by where the code
        // stands in the text.
        const std::size_t code_start = OffsetIn(text, code);
        list.Add(
            WarningKind::CodeShape, line, code_start + fault->begin, code_start + fault->end,
            [&](const Warning&) { return "The " + std::string(owner) + " " + fault->what + "."; });
    }
}

// A code written by an expansion, for a sentence: as it stands when it is printable ASCII, quoted
// with its control characters escaped otherwise (a Plain Text target's type characters are
// written as typed, whatever they are), so that the sentence stays on one line.
std::string ShownCode(const std::string& code) {
    for (const char c : code) {
        // A byte at or above 0x80 fails one of the two range tests whether char is signed or not,
        // as DEL does, so such codes are quoted.
        if (c < ' ' || c > '~' || c == '"' || c == '\\') {
            return QuoteField(code, kLongestQuote);
        }
    }
    return code;
}

// The address text of an expansion's line (counted from 1), as the line writes it.
std::string AddressOfLine(UnpatchMode mode, const ExpansionSite& site, std::int64_t line) {
    const std::uint64_t address = static_cast<std::uint32_t>(site.fields.Address) +
                                  static_cast<std::uint64_t>(line - 1) *
                                      static_cast<std::uint64_t>(site.repeater.AddressStep);
    // Plain Text writes the type prefix and then the low 24 bits as six digits; Tarrow Format
    // writes all 32 bits, "00001004" in the example.
    if (mode == UnpatchMode::PlainText) {
        return std::string(site.type_prefix) + Hex(address, 6);
    }
    return Hex(static_cast<std::uint32_t>(address), 8);
}

void AddValueGrowth(WarningList& list, UnpatchMode mode, std::string_view text,
                    const ExpansionSite& site) {
    std::optional<ValueGrowth> growth = FindValueGrowth(site.repeater, site.fields);
    if (!growth) {
        return;
    }
    const std::string_view value = TrimBlanks(site.fields.ValueText);
    const std::size_t begin = OffsetIn(text, value);
    list.Add(WarningKind::ValuePastWidth, site.target, begin, begin + value.size(),
             [&](Warning& warning) {
                 const int width = TypedValueWidth(site.fields.ValueText);
                 warning.written_value = growth->written;
                 warning.wrapped_value = growth->wrapped;
                 const std::string how =
                     growth->below_zero
                         ? "steps below 0"
                         : "grows past " + std::string(static_cast<std::size_t>(width), 'F');
                 return "The value " + how + " on line " + GroupedNumber(growth->line) +
                        " of this expansion, written " +
                        ShownCode(AddressOfLine(mode, site, growth->line) + " " + growth->written) +
                        ": a device that writes " + CountWord(width) + " digits takes " +
                        growth->wrapped + ".";
             });
}

void AddAddressCarry(WarningList& list, std::string_view text, const ExpansionSite& site) {
    std::optional<AddressCarry> carry = FindAddressCarry(site.repeater, site.fields);
    if (!carry) {
        return;
    }
    // The type digits are the first two characters of the target code, at character 18 of the
    // entry's codes.
    const std::size_t begin = OffsetIn(text, site.codes) + kTargetStart;
    list.Add(WarningKind::AddressIntoType, site.target, begin, begin + 2, [&](const Warning&) {
        // The top byte of the typed target address.
        const auto type = static_cast<std::uint32_t>(site.fields.Address) >> 24;
        return "The address carries into the type digits " + Hex(type, 2) + " on line " +
               GroupedNumber(carry->line) + " of this expansion, written " +
               Hex(carry->address, 8) + ": from there on its codes are of another type.";
    });
}

void CheckPlainText(WarningList& list, std::string_view text, const ExpansionSite& site) {
    // Shape is checked only for sites not marked usual.
    if (!site.usual) {
        AddShapeFault(list, text, site.code, site.code.text, "repeater code", {});
    }
    const std::string_view target = site.target.text;
    // A target beginning with 5 gets this warning in place of a shape check; the range ends before
    // its trailing blanks.
    if (!target.empty() && target.front() == '5') {
        const std::size_t begin = site.target.start;
        list.Add(WarningKind::TargetIsRepeater, site.target, begin,
                 begin + TrimBlanks(target).size(), [&](const Warning&) {
                     return "This code, which the repeater code on line " +
                            GroupedNumber(site.code.number) +
                            " repeats, begins with 5: it is written as a code and then expanded "
                            "as a repeater code of its own.";
                 });
    } else if (!site.usual) {
        AddShapeFault(list, text, site.target, target, "target code", {.free_type = true});
    }
    // Value growth is checked for every site, whatever was found before.
    AddValueGrowth(list, UnpatchMode::PlainText, text, site);
}

// The entry's codes as usual: a repeater code, four blanks, the target code from character 18.
void CheckEntryLayout(WarningList& list, std::string_view text, const ExpansionSite& site) {
    const std::string_view codes = site.codes;
    const std::size_t codes_start = OffsetIn(text, codes);
    std::optional<ShapeFault> fault;
    // A shape fault in the codes is the only warning the entry gets; the layout checks below are
    // skipped.
    if (!site.usual && (fault = FindShapeFault(codes, {.blanks_after = false}))) {
        list.Add(WarningKind::CodeShape, site.code, codes_start + fault->begin,
                 codes_start + fault->end,
                 [&](const Warning&) { return "The repeater code " + fault->what + "."; });
        return;
    }
    if (codes.front() != '5') {
        list.Add(WarningKind::EntryLayout, site.code, codes_start, codes_start + kRepeaterCodeSize,
                 [&](const Warning&) {
                     return "The entry's first code, " +
                            QuoteField(codes.substr(0, kRepeaterCodeSize), kLongestQuote) +
                            ", does not begin with 5, yet it is read as a repeater code.";
                 });
    }
    // The first non-blank after the repeater code's 13 bytes; 17 is the usual place, and npos,
    // only blanks after it, draws no layout warning.
    const std::size_t target = codes.find_first_not_of(' ', kRepeaterCodeSize);
    if (target == kTargetStart) {
        const std::string_view target_code = codes.substr(kTargetStart);
        if (target_code.front() == '5') {
            list.Add(WarningKind::TargetIsRepeater, site.code, codes_start + kTargetStart,
                     codes_start + kTargetStart + TrimBlanks(target_code).size(),
                     [&](const Warning&) {
                         return std::string(
                             "The target code begins with 5, as a repeater code does: its lines "
                             "are written as codes and not expanded.");
                     });
        }
        if (!site.usual) {
            AddShapeFault(list, text, site.code, target_code, "target code", {});
        }
        return;
    }
    if (target == std::string_view::npos) {
        return;
    }
    // With no blank between the codes the range would be empty, so it takes the target's first
    // byte instead.
    const std::size_t blanks_end = target == kRepeaterCodeSize ? target + 1 : target;
    list.Add(
        WarningKind::EntryLayout, site.code, codes_start + kRepeaterCodeSize,
        codes_start + blanks_end, [&](const Warning&) {
            // The bytes between are all blanks by how target was found, so DescribeBlanks words
            // them as a count: a target at byte 15 reads "character 16" and "two blanks".
            const std::string between =
                target == kRepeaterCodeSize
                    ? std::string("nothing")
                    : DescribeBlanks(codes.substr(kRepeaterCodeSize, target - kRepeaterCodeSize));
            return "The target code starts at character " + std::to_string(target + 1) +
                   " of the codes, not 18: " + between + " between the two codes, not four blanks.";
        });
}

void CheckTarrow(WarningList& list, std::string_view text, const ExpansionSite& site) {
    // All three checks look at the same site; layout goes first, so its warnings come before the
    // value and address ones.
    CheckEntryLayout(list, text, site);
    AddValueGrowth(list, UnpatchMode::TarrowFormat, text, site);
    AddAddressCarry(list, text, site);
}

}  // namespace

UnusualLines FindUnusualLines(UnpatchMode mode, std::string_view text, std::size_t most) {
    WarningList list(text, most);
    try {
        ForEachExpansion(mode, text, [&](const ExpansionSite& site) {
            if (mode == UnpatchMode::PlainText) {
                CheckPlainText(list, text, site);
            } else {
                CheckTarrow(list, text, site);
            }
        });
    } catch (const UnpatchFailure&) {
        // Only a list whose run fails has an expansion that cannot be read; its failure says more.
    }
    return list.Take();
}

std::string UnusualLinesSummary(const UnusualLines& unusual) {
    // Counts lines, not warnings, including lines past the cap.
    if (unusual.lines == 0) {
        return {};
    }
    return GroupedNumber(unusual.lines) +
           (unusual.lines == 1 ? " line looks unusual" : " lines look unusual");
}

}  // namespace quernel
