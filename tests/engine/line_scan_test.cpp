#include "engine/fast/line_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace quernel {
namespace {

std::size_t LineBreakOneByOne(std::string_view text, std::size_t from) {
    const std::size_t at = text.find("\r\n", from);
    return at == std::string_view::npos ? text.size() : at;
}

std::size_t RunEndOneByOne(std::string_view text, std::size_t from, std::size_t limit) {
    for (std::size_t at = from; at < limit && at + 2 < text.size(); ++at) {
        if (text.substr(at, 2) == "\r\n" &&
            std::string_view("583").find(text[at + 2]) != std::string_view::npos) {
            return at;
        }
    }
    return limit;
}

// Every short sequence of the bytes that matter, and of one that does not, placed at every offset
// of a longer text: the scans read sixteen bytes at a time, so each byte falls on every lane and
// across the end of a block.
std::vector<std::string> PatternsAtEveryOffset() {
    const std::string_view bytes = "\r\n583x";
    std::vector<std::string> texts;
    constexpr std::size_t kLongest = 4;
    std::vector<std::size_t> digits;
    for (std::size_t length = 1; length <= kLongest; ++length) {
        digits.assign(length, 0);
        while (true) {
            std::string pattern;
            for (const std::size_t digit : digits) {
                pattern += bytes[digit];
            }
            for (std::size_t offset = 0; offset <= 18; ++offset) {
                // Texts that end right after the pattern, and texts that go on.
                texts.push_back(std::string(offset, 'x') + pattern);
                texts.push_back(std::string(offset, 'x') + pattern + std::string(20, 'x'));
            }
            std::size_t at = 0;
            while (at < length && digits[at] == bytes.size() - 1) {
                digits[at++] = 0;
            }
            if (at == length) {
                break;
            }
            ++digits[at];
        }
    }
    return texts;
}

// The scans read many bytes at a time, but never past the text they are given: each text is
// followed by bytes that would change the answer of a scan that read them.
TEST(LineScan, FindsWhatAByteByByteSearchFinds) {
    for (const std::string& pattern_text : PatternsAtEveryOffset()) {
        for (const std::string_view beyond : {"5", "\n5", "\r\n5"}) {
            const std::string backing = pattern_text + std::string(beyond);
            const std::string_view text = std::string_view(backing).substr(0, pattern_text.size());
            for (std::size_t from = 0; from <= text.size(); ++from) {
                const auto row = [&] {
                    return ::testing::PrintToString(pattern_text) + " then " +
                           ::testing::PrintToString(std::string(beyond)) + " from " +
                           std::to_string(from);
                };
                ASSERT_EQ(FindLineBreak(text, from), LineBreakOneByOne(text, from)) << row();
                ASSERT_EQ(FindCopiedRunEnd(text, from, text.size()),
                          RunEndOneByOne(text, from, text.size()))
                    << row();
                ASSERT_EQ(FindShortCopiedRunEnd(text, from, text.size()),
                          RunEndOneByOne(text, from, text.size()))
                    << row();
                for (const std::size_t limit :
                     {std::min(text.size(), from + 9), std::min(text.size(), from + 17)}) {
                    ASSERT_EQ(FindCopiedRunEnd(text, from, limit),
                              RunEndOneByOne(text, from, limit))
                        << row() << " limit " << limit;
                    ASSERT_EQ(FindShortCopiedRunEnd(text, from, limit),
                              RunEndOneByOne(text, from, limit))
                        << row() << " limit " << limit;
                }
            }
        }
    }
}

// Long runs are passed over sixty-four bytes at a time: a run's end, or something close to one, at
// every offset of a text longer than two such strides, looked for from every offset before it and
// up to limits on either side of a stride.
TEST(LineScan, FindsRunEndsAcrossTheWideStride) {
    for (const std::string_view pattern :
         {"\r\n5", "\r\n8", "\r\n3", "\r\nx", "\n5", "\r5", "\r\r\n3", "\r\n\r\n5"}) {
        for (std::size_t offset = 0; offset + pattern.size() <= 140; ++offset) {
            std::string text(140, 'x');
            text.replace(offset, pattern.size(), pattern);
            for (std::size_t from = 0; from <= offset + 1; ++from) {
                for (const std::size_t limit :
                     {text.size(), from + 63, from + 64, from + 65, from + 66, from + 130}) {
                    const std::size_t bounded = std::min(limit, text.size());
                    ASSERT_EQ(FindCopiedRunEnd(text, from, bounded),
                              RunEndOneByOne(text, from, bounded))
                        << ::testing::PrintToString(std::string(pattern)) << " at " << offset
                        << " from " << from << " limit " << bounded;
                }
            }
        }
    }
}

TEST(LineScan, CountsLinesUpToEachOffset) {
    const std::string text = "a\r\n\r\nbc\rd\ne\r\r\n\n5\r\n";
    std::vector<LineNumber> expected;
    LineNumber line = 1;
    for (std::size_t offset = 0; offset <= text.size(); ++offset) {
        // A line break counts once its LF lies before the offset.
        if (offset >= 2 && text.substr(offset - 2, 2) == "\r\n") {
            ++line;
        }
        expected.push_back(line);
    }
    // Asked at every offset, and at every third one, as a conversion asks.
    for (const std::size_t stride : {std::size_t{1}, std::size_t{3}}) {
        LineCounter counter(text);
        for (std::size_t offset = 0; offset <= text.size(); offset += stride) {
            EXPECT_EQ(counter.LineAt(offset), expected[offset])
                << "offset " << offset << ", every " << stride;
        }
    }
}

}  // namespace
}  // namespace quernel
