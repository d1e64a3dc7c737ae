#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quernel::fuzz {

// Makes a code list from a fuzz input read as a small program, so that the fast paths of the
// conversion meet their shapes on purpose: usual code pairs and entries, then changes that keep
// a code's length (k bytes replaced by k others), line breaks (CR, LF, CR LF) at any position,
// non-ASCII and invalid or overlong UTF-8, short and long lines, runs of copied lines longer than
// a block, and the whole list repeated up to megabytes.
std::string MakeDifferentialList(const std::uint8_t* data, std::size_t size);

}  // namespace quernel::fuzz
