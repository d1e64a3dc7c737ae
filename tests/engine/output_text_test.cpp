// The output's copies of a fixed size write kShortLinesCopy bytes whatever the size they add, so
// they may only run where that much room lies ahead; past the room lie the string's terminator and
// memory the output does not own, where a stray byte changes no output a test could compare.
#include "engine/rules/output_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quernel {
namespace {

struct ShortCopyCase {
    std::size_t room_left;
    bool appends;
};

class ShortLinesCopyTest : public ::testing::TestWithParam<ShortCopyCase> {};

TEST_P(ShortLinesCopyTest, RunsOnlyWithTheWholeCopyInTheRoom) {
    const ShortCopyCase row = GetParam();
    OutputText output(0);
    const std::size_t room = output.RoomFor(4 * OutputText::kShortLinesCopy).size();
    ASSERT_GE(room, row.room_left);
    const std::size_t before = room - row.room_left;
    output.Advance(before);

    const std::string source = "52 line\r\n" + std::string(OutputText::kShortLinesCopy, '#');
    constexpr std::size_t kAdded = 9;
    EXPECT_EQ(output.AppendShortLines(source.data(), kAdded), row.appends)
        << "room left " << row.room_left;

    const std::string text = std::move(output).Take();
    if (row.appends) {
        EXPECT_EQ(std::string_view(text).substr(before), "52 line\r\n");
    } else {
        EXPECT_EQ(text.size(), before) << "room left " << row.room_left;
    }
}

INSTANTIATE_TEST_SUITE_P(AroundTheCopySize, ShortLinesCopyTest,
                         ::testing::Values(ShortCopyCase{0, false}, ShortCopyCase{9, false},
                                           ShortCopyCase{OutputText::kShortLinesCopy - 1, false},
                                           ShortCopyCase{OutputText::kShortLinesCopy, true},
                                           ShortCopyCase{OutputText::kShortLinesCopy + 1, true}));

}  // namespace
}  // namespace quernel
