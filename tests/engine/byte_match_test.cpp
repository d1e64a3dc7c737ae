// The byte matching is built twice, with the compiler's vector type and with the portable words
// (QUERNEL_PORTABLE_BYTE_MATCH): both must find exactly the bytes that a plain loop finds,
// among neighbours that differ from the byte sought by one bit or sit at the ends of the range.
#include "engine/fast/byte_match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>

namespace quernel {
namespace {

// Bytes around sought: the byte itself, its neighbours by one bit and by one, and the ends.
std::string Neighbours(char sought) {
    const int byte = static_cast<unsigned char>(sought);
    std::string neighbours;
    for (const int value : {byte, byte ^ 1, byte ^ 0x80, byte + 1, byte - 1, 0, 0x7F, 0x80, 0xFF}) {
        neighbours += static_cast<char>(value & 0xFF);
    }
    return neighbours;
}

std::string RandomText(std::mt19937& random, const std::string& alphabet, std::size_t size) {
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text(size, '\0');
    for (char& c : text) {
        c = alphabet[pick(random)];
    }
    return text;
}

TEST(ByteMatch, WordMarksEveryLaneThatHoldsTheByteAndNoOther) {
    std::mt19937 random(8);
    for (int sought = 0; sought < 256; ++sought) {
        const char byte = static_cast<char>(sought);
        const std::string alphabet = Neighbours(byte);
        for (int trial = 0; trial < 200; ++trial) {
            const std::string lanes = RandomText(random, alphabet, 8);
            std::uint64_t expected = 0;
            for (std::size_t lane = 0; lane < 8; ++lane) {
                expected |= lanes[lane] == byte ? std::uint64_t{0x80} << (8 * lane) : 0;
            }
            ASSERT_EQ(bytes::LanesEqual(wide::LoadWord(lanes.data()), byte), expected)
                << "byte " << sought << " in " << ::testing::PrintToString(lanes);
        }
    }
}

TEST(ByteMatch, BlockFindsTheFirstLaneThatHoldsTheByte) {
    std::mt19937 random(16);
    for (const char byte : {'\r', '\n', '|', '\0', '\x80', '\xFF'}) {
        const std::string alphabet = Neighbours(byte) + std::string(8, 'x');
        for (int trial = 0; trial < 2000; ++trial) {
            const std::string text = RandomText(random, alphabet, bytes::kBlockSize);
            const std::size_t expected = std::min(text.find(byte), bytes::kBlockSize);
            ASSERT_EQ(
                bytes::FirstMarkedLane(bytes::LanesEqual(bytes::LoadBlock(text.data()), byte)),
                expected)
                << ::testing::PrintToString(text);
        }
    }
}

// The lanes of a block's count hold up to 255 before they are added up: texts of the byte alone
// up to that many blocks, one block more and far more, and texts that end at every offset.
TEST(ByteMatch, CountsEveryByteAtAndPastTheLanesBound) {
    constexpr std::size_t kLanesBound = 255 * bytes::kBlockSize;
    for (const std::size_t size : {kLanesBound - 1, kLanesBound, kLanesBound + 1,
                                   kLanesBound + bytes::kBlockSize, std::size_t{3} << 20}) {
        const std::string text(size, '\n');
        EXPECT_EQ(bytes::CountBytes(text.data(), text.size(), '\n'), size) << size;
    }
    std::mt19937 random(32);
    const std::string alphabet = Neighbours('\n');
    for (std::size_t size = 0; size < 300; ++size) {
        const std::string text = RandomText(random, alphabet, size);
        ASSERT_EQ(bytes::CountBytes(text.data(), text.size(), '\n'),
                  static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')))
            << ::testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace quernel
