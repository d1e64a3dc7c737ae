#include "text/line_feeds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quernel::text {
namespace {

std::size_t CountedOneByOne(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Texts of every length around the blocks of thirty-two bytes that the count works in, with a
// line feed at every place, next to CR and to bytes that differ from it by one bit, and texts
// that are nothing but line feeds, where a block's sum is at its largest.
TEST(LineFeeds, CountsEveryLineFeedOfEveryText) {
    const std::string fillings[] = {"x", "\r", "\x0B", "\x8A", "\n"};
    for (const std::string& filling : fillings) {
        for (std::size_t size = 0; size <= 100; ++size) {
            std::string text(size, filling[0]);
            ASSERT_EQ(CountLineFeeds(text), CountedOneByOne(text))
                << "size " << size << " of " << int{filling[0]};
            for (std::size_t at = 0; at < size; ++at) {
                std::string with_lf = text;
                with_lf[at] = '\n';
                ASSERT_EQ(CountLineFeeds(with_lf), CountedOneByOne(with_lf))
                    << "size " << size << ", LF at " << at;
            }
        }
    }
}

TEST(LineFeeds, CountsTheLinesOfAResultOfMillionsOfLines) {
    std::string text;
    for (int line = 0; line < 2'000'000; ++line) {
        text += line % 7 == 0 ? "Item 12|20100000 0010|\r\n" : "80010000 0005\n";
    }
    EXPECT_EQ(CountLineFeeds(text), 2'000'000u);
    EXPECT_EQ(CountLineFeeds(std::string_view(text).substr(1)), 2'000'000u);
}

}  // namespace
}  // namespace quernel::text
