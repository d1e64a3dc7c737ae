// Converts the list that a fuzz input describes with the engine and with the reference
// conversion, in both formats: the outputs must be the same bytes, or the failures the same kind
// at the same line with the same message.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/diagnosis/unusual_lines.h"
#include "fuzz/differential_list.h"
#include "tests/support/reference_conversion.h"

namespace {

void Report(quernel::UnpatchMode mode, const std::string& list, std::string_view what,
            const quernel::reference::Outcome& engine,
            const quernel::reference::Outcome& expected) {
    using quernel::reference::Describe;
    std::fprintf(stderr, "the engine and the reference differ in %s%s on a list of %zu bytes: %s\n",
                 mode == quernel::UnpatchMode::PlainText ? "Plain Text" : "Tarrow Format",
                 std::string(what).c_str(), list.size(),
                 Describe({false, list.substr(0, 300)}).c_str());
    std::fprintf(stderr, "engine:    %s\nreference: %s\n", Describe(engine).c_str(),
                 Describe(expected).c_str());
    std::abort();
}

// The plain conversion and the one with wrapped values, each against the reference; and the
// warnings name a growing value exactly where wrapping changes the output.
void ExpectSameOutcome(quernel::UnpatchMode mode, const std::string& list) {
    using namespace quernel::reference;
    // The engine reads the list from memory of the list's own size, so that AddressSanitizer
    // notices a read past its end, which a string's spare capacity would hide.
    const std::unique_ptr<char[]> exact(new char[list.size()]);
    std::copy(list.begin(), list.end(), exact.get());
    const std::string_view exact_list(exact.get(), list.size());
    const Outcome engine = EngineOutcome(mode, exact_list);
    const Outcome expected = ReferenceOutcome(mode, list);
    if (!(engine == expected)) {
        Report(mode, list, "", engine, expected);
    }
    const Outcome wrapped = EngineWrappedOutcome(mode, exact_list);
    const Outcome wrapped_expected = ReferenceWrappedOutcome(mode, list);
    if (!(wrapped == wrapped_expected)) {
        Report(mode, list, " with wrapped values", wrapped, wrapped_expected);
    }
    if (engine.failed) {
        return;
    }
    const quernel::UnusualLines unusual = quernel::FindUnusualLines(mode, exact_list);
    const bool grows = std::any_of(unusual.warnings.begin(), unusual.warnings.end(),
                                   [](const quernel::Warning& warning) {
                                       return warning.kind == quernel::WarningKind::ValuePastWidth;
                                   });
    if (unusual.more == 0 && grows == (wrapped.text == engine.text)) {
        std::fprintf(stderr, "a warning of a growing value %s where wrapping %s the output\n",
                     grows ? "stands" : "is missing", grows ? "keeps" : "changes");
        Report(mode, list, " with wrapped values", wrapped, engine);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string list = quernel::fuzz::MakeDifferentialList(data, size);
    ExpectSameOutcome(quernel::UnpatchMode::PlainText, list);
    ExpectSameOutcome(quernel::UnpatchMode::TarrowFormat, list);
    return 0;
}
