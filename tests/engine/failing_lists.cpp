/*
 * Builds the table of lists that must fail, each with the exact failure message, the hint shown
 * under it and three line numbers for the input box. Rows are made once on first use and handed
 * out as a span over a static vector. The Plain Text rows cover comments after values, empty or
 * heading lines where a target code belongs, a repeater code as the last code, look-alike
 * characters, and addresses past six digits. The Tarrow Format rows cover wrong spacing between an
 * entry's codes, missing or empty bars, extra codes, and the output bound.
 */
#include "tests/engine/failing_lists.h"

#include <vector>

#include "tests/engine/code_text.h"

namespace quernel::testing {
namespace {

// Short names keep each row's mode readable within the row.
constexpr auto kPlain = UnpatchMode::PlainText;
constexpr auto kTarrow = UnpatchMode::TarrowFormat;

std::string ManyCopiedLines(int count) {
    std::string text;
    for (int line = 0; line < count; ++line) {
        text += "D0100000 0001\r\n";
    }
    return text;
}

// 721 entries of 4095 lines each pass the output bound at the last entry.
std::string EntriesPastOutputBound() {
    // Every entry carries the count digits FFF, so each one expands to 4095 lines. This makes the
    // OutOfRange failure land on the last entry's line, 721, in all three line numbers of that
    // row.
    std::string text;
    for (int entry = 0; entry < 721; ++entry) {
        text += "E|500FFF04 0001    20100000 0010|\r\n";
    }
    return text;
}

// Each row gives a name, a mode, the input, the message as "line N: Kind: text", the hint, and
// three line numbers. In every row the first of these equals the N of the message. The second is N
// or N + 1, and the third lies between the first two. For the two rows whose hint is empty, the
// message alone is expected.
std::vector<FailingList> MakeRows() {
    return {
        {"CommentBehindTargetValue", kPlain,
         InputText(
             {"Max Money", "D0100000 0001", "50000302 0001", "1FFF0000 0001 ; health", "Done"}),
         "line 3: NotANumber: the value field \"0001 ; health\" of the target code on line 4 is "
         "not a hexadecimal number",
         "The code on line 4, \"1FFF0000 0001 ; health\", has \"; health\" after its value: a "
         "code ends with its value, so delete that or put it on a line of its own.",
         3, 4, 4},
        {"EmptyLineBetweenRepeaterAndTarget", kPlain,
         InputText({"50000302 0001", "", "80010000 0005"}),
         "line 1: NotANumber: the value field \"\" of the target code on line 2 is empty",
         "An empty line stands between the repeater code on line 1 and the code it repeats: "
         "delete line 2, since a repeater code repeats the line right after it.",
         1, 2, 2},
        {"LastCodeBeforeFinalLineBreak", kPlain,
         InputText(
             {"Max Money", "80010000 0005", "D0000000 0001", "10000000 0001", "50000302 0001", ""}),
         "line 5: NotANumber: the value field \"\" of the target code on line 6 is empty",
         "The repeater code on line 5 is the list's last code: add the code it repeats after it. "
         "(Line 6 is only the empty line after the list's final line break.)",
         5, 6, 6},
        {"LastCodeWithoutFinalLineBreak", kPlain,
         InputText(
             {"Max Money", "80010000 0005", "D0000000 0001", "10000000 0001", "50000302 0001"}),
         "line 5: NoNextLine: the repeater code stands on the last line; its target code must "
         "follow on the next line",
         "The repeater code on line 5 is the list's last code: add the code it repeats after it.",
         5, 5, 5},
        {"LastCodeBeforeLineOfBlanks", kPlain, InputText({"50000302 0001", "   "}),
         "line 1: NotANumber: the value field \"\" of the target code on line 2 is empty",
         "The repeater code on line 1 is the list's last code: add the code it repeats after it.",
         1, 2, 2},
        {"LastCodeLateInMegabyteList", kPlain, ManyCopiedLines(100'000) + "50000302 0001\r\n",
         "line 100001: NotANumber: the value field \"\" of the target code on line 100002 is "
         "empty",
         "The repeater code on line 100001 is the list's last code: add the code it repeats after "
         "it. (Line 100002 is only the empty line after the list's final line break.)",
         100'001, 100'002, 100'002},
        {"HeadingBeginsWith5", kPlain, InputText({"Codes", "5 Star Items", "80010000 0005"}),
         "line 2: NotANumber: the value step field \"ems\" of the repeater code is not a "
         "hexadecimal number",
         "Line 2, \"5 Star Items\", begins with 5 and so is read as a repeater code: put "
         "another character in front of a heading that begins with 5, such as \"- 5 Star "
         "Items\".",
         2, 3, 2},
        {"HeadingAsTargetCode", kPlain, InputText({"50000302 0001", "Max Money", "80010000 0005"}),
         "line 1: NotANumber: the value field \"\" of the target code on line 2 is empty",
         "The line after the repeater code on line 1 is \"Max Money\", not a code: a repeater "
         "code repeats the line right after it, so put the code it repeats there.",
         1, 2, 2},
        {"RepeaterCodeWithoutValue", kPlain, InputText({"50000302", "80010000 0005"}),
         "line 1: NotANumber: the value step field \"\" of the repeater code is empty",
         "The repeater code on line 1, \"50000302\", is not written as 8 digits, a blank and 4 "
         "digits, such as 50000302 0001: its count stands at characters 4-6, its address step "
         "at 7-8 and its value at 10-13.",
         1, 2, 1},
        {"LetterOForZero", kPlain, InputText({"50000302 0001", "8001OOOO 0005"}),
         "line 1: NotANumber: the address field \"01OOOO \" of the target code on line 2 is not "
         "a hexadecimal number",
         "Line 2 holds \"O\" in \"8001OOOO 0005\" where a hexadecimal digit belongs: write the "
         "digit 0, not the letter O.",
         1, 2, 2},
        {"TabInTargetCode", kPlain, InputText({"50000302 0001", "80010000\t0005"}),
         "line 1: NotANumber: the address field \"010000\\t\" of the target code on line 2 is "
         "not a hexadecimal number",
         "Line 2 holds \"\\t\" in \"80010000\\t0005\" where a hexadecimal digit belongs: use one "
         "blank, not a tab.",
         1, 2, 2},
        {"AddressGrowsPastSixDigits", kPlain, InputText({"50000310 0001", "80FFFFF0 0001"}),
         "line 1: BadPosition: the address 1000000 is longer than 6 digits",
         "The repeater code on line 1 steps the address of \"80FFFFF0 0001\" past FFFFFF, the "
         "largest of its six digits (the type digits \"80\" are never carried into): lower its "
         "count \"003\" or its address step \"10\".",
         1, 2, 2},
        {"AddressTypedWithSevenDigits", kPlain, InputText({"50000310 0001", "8F1000000 0001"}),
         "line 1: BadPosition: the address 1000000 is longer than 6 digits",
         "The address of the code on line 2, \"8F1000000 0001\", has more than six digits after "
         "its type digits \"8F\": a Plain Text code is 2 type digits, 6 address digits, a blank "
         "and its value.",
         1, 2, 2},
        {"OneBlankBetweenEntryCodes", kTarrow,
         InputText({"Main codes", "Infinite Lives|50000304 0001 20100000 0010|"}),
         "line 2: NotANumber: the address field \"00000 00\" of the target code is not a "
         "hexadecimal number",
         "In the entry on line 2 the target code \"20100000 0010\" starts at character 15 of the "
         "codes, not 18: put exactly four blanks between the repeater code's value \"0001\" and "
         "the target code, not one blank.",
         2, 2, 2},
        {"TabBetweenEntryCodes", kTarrow, InputText({"Lives|50000304 0001\t20100000 0010|"}),
         "line 1: NotANumber: the address field \"00000 00\" of the target code is not a "
         "hexadecimal number",
         "In the entry on line 1 the target code \"20100000 0010\" starts at character 15 of the "
         "codes, not 18: put exactly four blanks between the repeater code's value \"0001\" and "
         "the target code, not \"\\t\".",
         1, 1, 1},
        {"EntryOfOneCode", kTarrow, InputText({"Heading", "Alpha|20100000 0010|"}),
         "line 2: NotANumber: the value field \"\" of the target code is empty",
         "The entry on line 2 holds one code, \"20100000 0010\": an entry holds a repeater code "
         "and the code it repeats (an entry of one code is a line of a converted list and "
         "cannot be converted again).",
         2, 2, 2},
        {"EntryWithoutSecondBar", kTarrow, InputText({"Alpha|50000304 0001    20100000 0010"}),
         "line 1: BadPosition: the entry has no second bar \"|\" to end its codes",
         "The entry on line 1 has no second bar: put \"|\" after its codes, \"50000304 0001    "
         "20100000 0010\".",
         1, 1, 1},
        {"EntryOfNameAndBar", kTarrow,
         InputText({"Alpha|50000304 0001    20100000 0010|", "Alpha|"}),
         "line 2: BadPosition: the entry has no second bar \"|\" to end its codes",
         "The entry on line 2, \"Alpha|\", holds no codes: write its repeater code and the code "
         "it repeats after the bar, and end them with \"|\".",
         2, 2, 2},
        {"EntryWithNothingBetweenBars", kTarrow, InputText({"Alpha||"}),
         "line 1: NotANumber: the value step field \"\" of the repeater code is empty",
         "The entry on line 1 holds no codes between its bars: write its repeater code and, from "
         "the 18th character on, the code it repeats.",
         1, 1, 1},
        {"CommentBehindEntryValue", kTarrow,
         InputText({"Alpha|50000304 0001    20100000 0010 ; x|"}),
         "line 1: NotANumber: the value field \"0010 ; x\" of the target code is not a "
         "hexadecimal number",
         "The entry on line 1 has \"; x\" after its target code's value \"0010\": the value must "
         "be the last thing before the second bar, so move it behind that bar.",
         1, 1, 1},
        {"FurtherCodeInEntry", kTarrow,
         InputText({"Alpha|50000304 0001    20100000 0010 20100010 0020|"}),
         "line 1: NotANumber: the value field \"0010 20100010 0020\" of the target code is not a "
         "hexadecimal number",
         "The entry on line 1 holds a further code, \"20100010 0020\", after its target code: an "
         "entry holds two codes only, so put it in an entry of its own.",
         1, 1, 1},
        {"LetterInEntryCount", kTarrow, InputText({"Alpha|500G0304 0001    20100000 0010|"}),
         "line 1: NotANumber: the count field \"G03\" of the repeater code is not a hexadecimal "
         "number",
         "Line 1 holds \"G\" in \"Alpha|500G0304 0001    20100000 0010|\" where a hexadecimal "
         "digit belongs: codes hold only the digits 0-9 and the letters A-F.",
         1, 1, 1},
        {"EntryValuePast32BitsHasNoHint", kTarrow,
         InputText({"Alpha|50000304 0001    20100000 100000000|"}),
         "line 1: OutOfRange: the value field \"100000000\" of the target code is larger than "
         "FFFFFFFF",
         "", 1, 1, 1},
        {"OutputPastBound", kTarrow, EntriesPastOutputBound(),
         "line 721: OutOfRange: the output would grow past 64 MiB; convert the list in smaller "
         "parts",
         "", 721, 721, 721},
    };
}

}  // namespace

std::span<const FailingList> FailingLists() {
    // The static local builds the rows on the first call only. Later calls return a span over the
    // same vector, which lives until the program ends.
    static const std::vector<FailingList> rows = MakeRows();
    return rows;
}

}  // namespace quernel::testing
