// Converts the list that a fuzz input describes with the engine and with the reference
// conversion, in both formats: the outputs must be the same bytes, or the failures the same kind
// at the same line with the same message.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/differential_list.h"
#include "tests/support/reference_conversion.h"

namespace {

void ExpectSameOutcome(quernel::UnpatchMode mode, const std::string& list) {
    using quernel::reference::Describe;
    // The engine reads the list from memory of the list's own size, so that AddressSanitizer
    // notices a read past its end, which a string's spare capacity would hide.
    const std::unique_ptr<char[]> exact(new char[list.size()]);
    std::copy(list.begin(), list.end(), exact.get());
    const quernel::reference::Outcome engine =
        quernel::reference::EngineOutcome(mode, std::string_view(exact.get(), list.size()));
    const quernel::reference::Outcome expected = quernel::reference::ReferenceOutcome(mode, list);
    if (engine == expected) {
        return;
    }
    std::fprintf(stderr, "the engine and the reference differ in %s on a list of %zu bytes: %s\n",
                 mode == quernel::UnpatchMode::PlainText ? "Plain Text" : "Tarrow Format",
                 list.size(), Describe({false, list.substr(0, 300)}).c_str());
    std::fprintf(stderr, "engine:    %s\nreference: %s\n", Describe(engine).c_str(),
                 Describe(expected).c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string list = quernel::fuzz::MakeDifferentialList(data, size);
    ExpectSameOutcome(quernel::UnpatchMode::PlainText, list);
    ExpectSameOutcome(quernel::UnpatchMode::TarrowFormat, list);
    return 0;
}
