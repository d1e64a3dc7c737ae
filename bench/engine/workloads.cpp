/*
 * Builds the inputs for the engine benchmarks in memory. Each maker returns a Workload holding its
 * name, its format and a code list built by appending fixed lines or Hex-formatted lines, each
 * ending in CR LF. Some makers produce the same lines in two orders, interleaved or grouped, so
 * the pairs of timings differ only in order. Nothing is read from disk, and each call builds the
 * whole text anew.
 */
#include "bench/engine/workloads.h"

#include <cstdio>

namespace quernel::bench {
namespace {

// Entries in each bulk list. BulkTarrow and BulkPlainText both use it, so their outputs stay
// comparable.
constexpr int kBulkEntries = 500;

// Formats number as uppercase hex, zero-padded to digits: Hex(0x4000, 6) gives "004000". A wider
// number keeps all its digits rather than being cut, and the 16-byte buffer fits any 32-bit value.
std::string Hex(unsigned number, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, number);
    return text;
}

}  // namespace

Workload BulkTarrow() {
    Workload workload{"bulk_tarrow", UnpatchMode::TarrowFormat, {}};
    for (int entry = 0; entry < kBulkEntries; ++entry) {
        // Entry 1 gives address 0x20100000 + 0x10000 = "20110000". The last entry, 499, gives
        // "22030000", which still fits in 8 digits.
        workload.input +=
            "Item|500FFF04 0001    " + Hex(0x20100000u + entry * 0x10000u, 8) + " 0010|\r\n";
    }
    return workload;
}

Workload BulkPlainText() {
    Workload workload{"bulk_plain_text", UnpatchMode::PlainText, {}};
    for (int entry = 0; entry < kBulkEntries; ++entry) {
        // The last entry gives 0x100000 + 499 × 0x4000 = 0x8CC000, still six digits after the
        // "80".
        workload.input += "500FFF04 0001\r\n80" + Hex(0x100000u + entry * 0x4000u, 6) + " 0010\r\n";
    }
    return workload;
}

Workload CopyHeavyPlainText() {
    constexpr int kLines = 3'000'000;
    Workload workload{"copy_heavy_plain_text", UnpatchMode::PlainText, {}};
    // Each line is "D0" + 6 digits + blank + 4 digits + CR LF = 15 bytes, so this reserves the
    // exact final size of 45,000,000 bytes and the appends never reallocate.
    workload.input.reserve(kLines * 15);
    for (int line = 0; line < kLines; ++line) {
        workload.input += "D0" + Hex(static_cast<unsigned>(line) & 0xFFFFFF, 6) + " " +
                          Hex(static_cast<unsigned>(line) & 0xFFFF, 4) + "\r\n";
    }
    return workload;
}

namespace {

constexpr int kMixedPairs = 1'000'000;
constexpr char kRepeaterAndTarget[] = "50000000 0000\r\n80010000 0005\r\n";
constexpr char kCopiedLine[] = "10010000 0005\r\n";

}  // namespace

Workload AlternatingPlainText() {
    Workload workload{"alternating_plain_text", UnpatchMode::PlainText, {}};
    for (int pair = 0; pair < kMixedPairs; ++pair) {
        workload.input += kRepeaterAndTarget;
        workload.input += kCopiedLine;
    }
    return workload;
}

Workload GroupedPlainText() {
    Workload workload{"grouped_plain_text", UnpatchMode::PlainText, {}};
    // Same lines and counts as AlternatingPlainText, only reordered. Any difference in time
    // between the two comes from the order alone.
    for (int pair = 0; pair < kMixedPairs; ++pair) {
        workload.input += kRepeaterAndTarget;
    }
    for (int pair = 0; pair < kMixedPairs; ++pair) {
        workload.input += kCopiedLine;
    }
    return workload;
}

namespace {

constexpr int kCodePairs = 600'000;
// A repeater code whose target code is copied after its expansion, as a code and a heading are.
constexpr char kRepeaterAndCopiedTarget[] = "50000000 0000\r\n10010000 0005\r\n";

}  // namespace

Workload CopiedTargetsPlainText() {
    Workload workload{"copied_targets_plain_text", UnpatchMode::PlainText, {}};
    for (int pair = 0; pair < kCodePairs; ++pair) {
        workload.input += kRepeaterAndCopiedTarget;
    }
    return workload;
}

Workload CopiedTargetsGroupedPlainText() {
    Workload workload{"copied_targets_grouped_plain_text", UnpatchMode::PlainText, {}};
    for (int pair = 0; pair < kCodePairs; ++pair) {
        workload.input += kRepeaterAndTarget;
    }
    for (int pair = 0; pair < kCodePairs; ++pair) {
        workload.input += kCopiedLine;
    }
    return workload;
}

Workload TypicalPlainText() {
    Workload workload{"typical_plain_text", UnpatchMode::PlainText, {}};
    for (int block = 0; block < 30; ++block) {
        workload.input += "Level " + std::to_string(block) + " codes\r\n\r\n";
        for (int code = 0; code < 5; ++code) {
            // Addresses step by 2 within a block and by 0x100 between blocks. Block 2, code 3
            // gives 0x1F0000 + 0x200 + 6 = "D01F0206".
            workload.input += "D0" + Hex(0x1F0000u + block * 0x100u + code * 2u, 6) + " 0001\r\n";
        }
        workload.input += "50000802 0001\r\n30" + Hex(0x0A0000u + block * 0x40u, 6) + " 0063\r\n";
        workload.input += "Max money\r\n";
    }
    return workload;
}

}  // namespace quernel::bench
