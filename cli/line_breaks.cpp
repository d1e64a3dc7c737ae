#include "cli/line_breaks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace quernel::cli {
namespace {

// Whether any of the word's eight bytes is byte.
bool HasByte(std::uint64_t word, char byte) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    // A byte of x is zero where the word holds byte. Subtracting one from every byte sets the
    // high bit of each zero byte, and "& ~x" drops the bytes whose high bit was set already;
    // a borrow only runs on from a zero byte, so the result is nonzero exactly when one is.
    const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(byte));
    return ((x - kOnes) & ~x & kHighBits) != 0;
}

}  // namespace

LineBreak FirstLineBreak(std::string_view file_text) {
    const std::size_t lf = file_text.find('\n');
    if (lf != std::string_view::npos && lf > 0 && file_text[lf - 1] == '\r') {
        return LineBreak::CrLf;
    }
    return LineBreak::Lf;
}

std::string JoinLinesWithCrLf(std::string_view file_text) {
    std::string joined;
    // Each LF becomes at most a CR LF.
    joined.reserve(file_text.size() + std::count(file_text.begin(), file_text.end(), '\n'));
    std::size_t line_start = 0;
    while (line_start < file_text.size()) {
        const std::size_t lf = file_text.find('\n', line_start);
        std::size_t line_end = lf == std::string_view::npos ? file_text.size() : lf;
        if (lf != std::string_view::npos && line_end > line_start &&
            file_text[line_end - 1] == '\r') {
            --line_end;
        }
        if (line_start > 0) {
            joined.append("\r\n");
        }
        joined.append(file_text.substr(line_start, line_end - line_start));
        if (lf == std::string_view::npos) {
            break;
        }
        line_start = lf + 1;
    }
    return joined;
}

void EndLinesWith(std::string& converted_text, LineBreak line_break) {
    if (line_break == LineBreak::CrLf) {
        return;
    }
    // Dropping the CR of every CR LF only shrinks the text, so it is done in place: whole words
    // of eight bytes while they hold no CR, a byte at a time through a word that holds one. A
    // result of millions of lines has a CR every twenty-odd bytes.
    char* const text = converted_text.data();
    const std::size_t size = converted_text.size();
    std::size_t kept = 0;
    std::size_t read = 0;
    while (read < size) {
        if (size - read >= sizeof(std::uint64_t)) {
            std::uint64_t word;
            std::memcpy(&word, text + read, sizeof word);
            if (!HasByte(word, '\r')) {
                // Writing behind the reading never reaches a byte still to be read.
                std::memcpy(text + kept, &word, sizeof word);
                kept += sizeof word;
                read += sizeof word;
                continue;
            }
        }
        const std::size_t word_end = std::min(size, read + sizeof(std::uint64_t));
        for (; read < word_end; ++read) {
            if (text[read] != '\r' || read + 1 == size || text[read + 1] != '\n') {
                text[kept++] = text[read];
            }
        }
    }
    converted_text.resize(kept);
}

}  // namespace quernel::cli
