/*
 * Turns a failed run into a hint in plain words that quotes what was typed and says what to
 * change. FailureHint diagnoses the failure again through DiagnoseFailure and hands it to
 * PlainTextHint or TarrowHint, which choose a sentence by the field at fault and by the shape of
 * the lines around it. Small helpers count hexadecimal digits, trim blanks and tabs and quote text
 * through QuoteField. FailureMessage stacks the failure's own message, any hint and
 * FailureKindsHelp, separated by LF.
 */
#include "engine/diagnosis/failure_hint.h"

#include <cstddef>

#include "engine/diagnosis/failure_diagnosis.h"
#include "engine/diagnosis/plain_words.h"
#include "engine/rules/char_slicing.h"
#include "engine/rules/quoted_field.h"
#include "engine/rules/repeater_fields.h"

namespace quernel {
namespace {

// The length limit handed to QuoteField for every quote in a hint.
constexpr std::size_t kLongestQuote = 40;
// Tabs count as blanks when trimming here, while StrayCharacterHint trims spaces only so that it
// can report a tab.
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kCodeExample = "such as 50000302 0001";

std::string Quote(std::string_view text) {
    return QuoteField(text, kLongestQuote);
}

std::string Line(const ListLine& line) {
    return "line " + std::to_string(line.number);
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Counts digits from from up to the first other character; 0 when from is at or past the end.
// Example: "5000 0302" from 0 gives 4.
std::size_t CountHexDigits(std::string_view text, std::size_t from) {
    std::size_t at = from;
    while (at < text.size() && IsHexDigit(text[at])) {
        ++at;
    }
    return at - from;
}

std::string_view TrimEnd(std::string_view text) {
    const std::size_t last = text.find_last_not_of(kBlanks);
    // Text of blanks only trims to an empty view.
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string_view TrimStart(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

bool IsBlank(std::string_view text) {
    return TrimStart(text).empty();
}

// A code as lists write it: eight digits, one blank, a value of digits, nothing after.
bool LooksLikeCode(std::string_view text) {
    // Example: "50000302 0001" has 13 characters, 8 digits, a blank at index 8 and 4 digits
    // filling the rest, so it passes; a value of any length of at least one digit passes too.
    text = TrimEnd(text);
    return text.size() > 9 && CountHexDigits(text, 0) == 8 && text[8] == ' ' &&
           CountHexDigits(text, 9) == text.size() - 9;
}

// Letters that people type for the digits that they look like.
bool LooksLikeDigit(char c) {
    return c == 'O' || c == 'o' || c == 'I' || c == 'l';
}

// Words rather than digits: a heading or a name. A-F alone could be digits, and a letter that
// looks like a digit is a typing slip, so it takes one character that is none of these.
bool HoldsWords(std::string_view text) {
    // Example: "5 Codes" holds words, since C, d and e are hex digits and o looks like one, but s
    // is neither.
    for (const char c : text) {
        if (!IsHexDigit(c) && !LooksLikeDigit(c) && c != ' ' && c != '\t') {
            return true;
        }
    }
    return false;
}

// What to type instead of a character that is no hexadecimal digit.
std::string InsteadOf(char c) {
    switch (c) {
        case 'O':
        case 'o':
            return "write the digit 0, not the letter " + std::string(1, c);
        case 'I':
        case 'l':
            return "write the digit 1, not the letter " + std::string(1, c);
        case '\t':
            return "use one blank, not a tab";
        default:
            return "codes hold only the digits 0-9 and the letters A-F";
    }
}

// The first character of a field that is neither a digit nor a blank, named with the line.
std::string StrayCharacterHint(std::string_view field, const ListLine& line) {
    // Blanks around the digits are read; a tab is not.
    const std::size_t first = field.find_first_not_of(' ');
    // A field of spaces only gives no hint.
    if (first == std::string_view::npos) {
        return {};
    }
    // Only spaces are trimmed, so a tab inside or at either end is reported as the stray
    // character.
    const std::string_view trimmed = field.substr(first, field.find_last_not_of(' ') + 1 - first);
    // The first character that is no hex digit is reported, an inner blank too: "12 34" reports
    // the blank.
    for (std::size_t at = 0; at < trimmed.size(); ++at) {
        if (!IsHexDigit(trimmed[at])) {
            const std::string_view stray = trimmed.substr(at, CharLengthAt(trimmed, at));
            return "Line " + std::to_string(line.number) + " holds " + Quote(stray) + " in " +
                   Quote(line.text) +
                   " where a hexadecimal digit belongs: " + InsteadOf(trimmed[at]) + ".";
        }
    }
    // Every character is a digit, so the callers fall back to checking the line's shape.
    return {};
}

// What follows a value's digits, when something other than blanks does.
std::string_view TextBehindValue(std::string_view value_field) {
    const std::string_view value = TrimStart(value_field);
    const std::size_t digits = CountHexDigits(value, 0);
    // A field that does not start with a digit gives nothing here and is left to
    // StrayCharacterHint. Example: " 0001 ; x" gives "; x".
    if (digits == 0) {
        return {};
    }
    return TrimEnd(TrimStart(value.substr(digits)));
}

std::string_view ValueDigits(std::string_view value_field) {
    const std::string_view value = TrimStart(value_field);
    return value.substr(0, CountHexDigits(value, 0));
}

std::string LastCodeHint(const FailureDiagnosis& diagnosis) {
    std::string hint = "The repeater code on " + Line(diagnosis.code) +
                       " is the list's last code: add the code it repeats after it.";
    // A target line that exists but is empty is the line after the list's final line break.
    if (diagnosis.target.number != 0 && diagnosis.target.text.empty()) {
        hint += " (Line " + std::to_string(diagnosis.target.number) +
                " is only the empty line after the list's final line break.)";
    }
    return hint;
}

std::string RepeaterLineHint(const FailureDiagnosis& diagnosis) {
    const ListLine& code = diagnosis.code;
    // A heading or name that happens to begin with 5 is read as a repeater code, so a leading
    // character is suggested.
    if (HoldsWords(code.text)) {
        return "Line " + std::to_string(code.number) + ", " + Quote(code.text) +
               ", begins with 5 and so is read as a repeater code: put another character in "
               "front of a heading that begins with 5, such as " +
               Quote("- " + std::string(code.text)) + ".";
    }
    std::string hint = StrayCharacterHint(diagnosis.field_text, code);
    // With no stray character and a usual shape, the hint stays empty.
    if (hint.empty() && !LooksLikeCode(code.text)) {
        hint = "The repeater code on " + Line(code) + ", " + Quote(code.text) +
               ", is not written as 8 digits, a blank and 4 digits, " + std::string(kCodeExample) +
               ": its count stands at characters 4-6, its address step at 7-8 and its value at "
               "10-13.";
    }
    return hint;
}

std::string AddressGrowthHint(const FailureDiagnosis& diagnosis) {
    const std::string_view target = diagnosis.target.text;
    const std::string_view address = TrimEnd(TrimStart(MidChars(target, 3, 7)));
    // More than six typed digits means the address is too long as written; otherwise it was the
    // expansion that stepped it past FFFFFF.
    if (CountHexDigits(address, 0) > 6) {
        return "The address of the code on " + Line(diagnosis.target) + ", " + Quote(target) +
               ", has more than six digits after its type digits " + Quote(LeftChars(target, 2)) +
               ": a Plain Text code is 2 type digits, 6 address digits, a blank and its value.";
    }
    const std::string_view repeater = CutRepeaterText(diagnosis.code.text);
    return "The repeater code on " + Line(diagnosis.code) + " steps the address of " +
           Quote(target) + " past FFFFFF, the largest of its six digits (the type digits " +
           Quote(LeftChars(target, 2)) + " are never carried into): lower its count " +
           Quote(LeftChars(repeater, 3)) + " or its address step " +
           Quote(MidChars(repeater, 4, 2)) + ".";
}

// Checks from the broadest cause down: blank line, words instead of a code, text after the value,
// a stray character, then the shape of the code.
std::string TargetLineHint(const FailureDiagnosis& diagnosis) {
    const ListLine& target = diagnosis.target;
    if (IsBlank(target.text)) {
        if (diagnosis.target_is_last) {
            return LastCodeHint(diagnosis);
        }
        return "An empty line stands between the repeater code on " + Line(diagnosis.code) +
               " and the code it repeats: delete " + Line(target) +
               ", since a repeater code repeats the line right after it.";
    }
    // Example: "Infinite health" holds words and starts with no hex digit, so it reads as a line
    // that is no code.
    if (HoldsWords(target.text) && CountHexDigits(target.text, 0) < 8) {
        return "The line after the repeater code on " + Line(diagnosis.code) + " is " +
               Quote(target.text) +
               ", not a code: a repeater code repeats the line right after it, so put the code it "
               "repeats there.";
    }
    if (diagnosis.field == FaultyField::Value) {
        const std::string_view behind = TextBehindValue(diagnosis.field_text);
        if (!behind.empty()) {
            // The cut field may end inside the comment; quote the rest of the line.
            const std::size_t from = static_cast<std::size_t>(behind.data() - target.text.data());
            return "The code on " + Line(target) + ", " + Quote(target.text) + ", has " +
                   Quote(TrimEnd(target.text.substr(from))) +
                   " after its value: a code ends with its value, so delete that or put it on a "
                   "line of its own.";
        }
    }
    std::string hint = StrayCharacterHint(diagnosis.field_text, target);
    if (hint.empty() && !LooksLikeCode(target.text)) {
        hint = "The code on " + Line(target) + ", " + Quote(target.text) +
               ", is not written as 8 digits, a blank and 4 digits, " + std::string(kCodeExample) +
               ".";
    }
    return hint;
}

std::string PlainTextHint(const FailureDiagnosis& diagnosis) {
    switch (diagnosis.field) {
        case FaultyField::TargetMissing:
            return LastCodeHint(diagnosis);
        case FaultyField::ValueStep:
        case FaultyField::Count:
        case FaultyField::AddressStep:
            return RepeaterLineHint(diagnosis);
        case FaultyField::Value:
        case FaultyField::Address:
            return TargetLineHint(diagnosis);
        case FaultyField::AddressGrowth:
            return AddressGrowthHint(diagnosis);
        // None, SecondBar and Output have no Plain Text hint.
        default:
            return {};
    }
}

// Where the second code of an entry's codes begins (1-based), or 0 when there is none.
std::size_t SecondCodeStart(std::string_view codes) {
    // Example: "50000302 0001    12345678 0001" passes the checks, its first non-blank from index
    // 13 is at index 17, and 18 is returned.
    if (codes.size() < 14 || CountHexDigits(codes, 0) != 8 || codes[8] != ' ' ||
        CountHexDigits(codes, 9) < 4) {
        return 0;
    }
    const std::size_t second = codes.find_first_not_of(kBlanks, 13);
    // A non-blank at index 13 means the repeater code's value runs on with no blank, so no second
    // code is found.
    return second == std::string_view::npos || second == 13 ? 0 : second + 1;
}

std::string TarrowHint(const FailureDiagnosis& diagnosis) {
    const ListLine& entry = diagnosis.code;
    const std::string entry_line = "The entry on " + Line(entry);
    if (diagnosis.field == FaultyField::SecondBar) {
        const std::string_view codes = TrimEnd(diagnosis.field_text);
        if (codes.empty()) {
            return entry_line + ", " + Quote(entry.text) +
                   ", holds no codes: write its repeater code and the code it repeats after the "
                   "bar, and end them with \"|\".";
        }
        return entry_line + " has no second bar: put \"|\" after its codes, " + Quote(codes) + ".";
    }
    const std::string_view codes = diagnosis.codes;
    if (IsBlank(codes)) {
        return entry_line +
               " holds no codes between its bars: write its repeater code and, from "
               "the 18th character on, the code it repeats.";
    }
    // An entry holding a single usual code is a line of a converted list.
    if (LooksLikeCode(codes) && SecondCodeStart(codes) == 0) {
        return entry_line + " holds one code, " + Quote(TrimEnd(codes)) +
               ": an entry holds a repeater code and the code it repeats (an entry of one code "
               "is a line of a converted list and cannot be converted again).";
    }
    const std::size_t second = SecondCodeStart(codes);
    // Example: three blanks put the target code at character 17, and DescribeBlanks gets the three
    // blanks cut from index 13.
    if (second != 0 && second != 18) {
        return "In the entry on " + Line(entry) + " the target code " +
               Quote(TrimEnd(codes.substr(second - 1))) + " starts at character " +
               std::to_string(second) +
               " of the codes, not 18: put exactly four blanks between the repeater code's value " +
               Quote(codes.substr(9, 4)) + " and the target code, not " +
               DescribeBlanks(codes.substr(13, second - 14)) + ".";
    }
    if (diagnosis.field == FaultyField::Value) {
        const std::string_view behind = TextBehindValue(diagnosis.field_text);
        // Trailing text in the shape of a code is a third code; any other trailing text is treated
        // as something placed before the second bar.
        if (LooksLikeCode(behind)) {
            return entry_line + " holds a further code, " + Quote(behind) +
                   ", after its target code: an entry holds two codes only, so put it in an entry "
                   "of its own.";
        }
        if (!behind.empty()) {
            return entry_line + " has " + Quote(behind) + " after its target code's value " +
                   Quote(ValueDigits(diagnosis.field_text)) +
                   ": the value must be the last thing before the second bar, so move it behind "
                   "that bar.";
        }
    }
    // With no field at fault there is nothing to quote.
    if (diagnosis.field == FaultyField::None) {
        return {};
    }
    return StrayCharacterHint(diagnosis.field_text, entry);
}

}  // namespace

std::string FailureHint(UnpatchMode mode, std::string_view text, const UnpatchFailure& failure) {
    const FailureDiagnosis diagnosis = DiagnoseFailure(mode, text, failure);
    // The output bound's own message already says what to do.
    if (diagnosis.code.number == 0 || diagnosis.field == FaultyField::Output) {
        return {};
    }
    return mode == UnpatchMode::PlainText ? PlainTextHint(diagnosis) : TarrowHint(diagnosis);
}

std::string_view FailureKindsHelp() {
    return "Press F1 for what each kind of failure means and how to mend the list.";
}

// The hint goes between the failure's own message and the help line, only when there is one.
std::string FailureMessage(UnpatchMode mode, std::string_view text, const UnpatchFailure& failure) {
    std::string message = failure.what();
    const std::string hint = FailureHint(mode, text, failure);
    if (!hint.empty()) {
        message += '\n';
        message += hint;
    }
    message += '\n';
    message += FailureKindsHelp();
    return message;
}

}  // namespace quernel
