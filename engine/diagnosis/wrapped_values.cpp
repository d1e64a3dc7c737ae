// The output with the values of growing expansions wrapped to their typed width.

#include <cstdint>
#include <vector>

#include "engine/diagnosis/expansion_growth.h"
#include "engine/diagnosis/list_expansions.h"
#include "engine/diagnosis/unusual_lines.h"

namespace quernel {
namespace {

// The output lines of one expansion whose values leave the typed width.
struct WrappedRun {
    std::int64_t first_line = 0;  // 0-based output line of its second line
    std::int64_t end_line = 0;    // just past its last line
    int width = 4;
    std::size_t prefix_size = 0;  // Plain Text: bytes of the type digits
};

// The value's bytes within an output line written after an expansion's first line: after the
// address in Plain Text; in Tarrow Format after the address that follows the first bar, up to
// the tail's bar.
std::string_view ValueOf(UnpatchMode mode, std::string_view line, std::size_t prefix_size) {
    constexpr std::size_t kPlainTextAddress = 6 + 1;
    constexpr std::size_t kTarrowAddress = 8 + 1;
    if (mode == UnpatchMode::PlainText) {
        return line.substr(prefix_size + kPlainTextAddress);
    }
    const std::string_view after = line.substr(line.find('|') + 1 + kTarrowAddress);
    return after.substr(0, after.find('|'));
}

}  // namespace

std::string UnpatchWrappingValues(UnpatchMode mode, std::string_view text) {
    std::string output = Unpatch(mode, text);
    std::vector<WrappedRun> runs;
    ForEachExpansion(mode, text, [&](const ExpansionSite& site) {
        if (FindValueGrowth(site.repeater, site.fields)) {
            runs.push_back({site.first_output_line + 1,
                            site.first_output_line + expansions::LinesWritten(site.repeater),
                            TypedValueWidth(site.fields.ValueText), site.type_prefix.size()});
        }
    });
    if (runs.empty()) {
        return output;
    }
    std::string wrapped;
    wrapped.reserve(output.size());
    std::int64_t line = 0;
    auto run = runs.begin();
    for (std::size_t start = 0; start < output.size(); ++line) {
        const std::size_t end = output.find("\r\n", start);
        const std::string_view text_line(output.data() + start, end - start);
        while (run != runs.end() && line >= run->end_line) {
            ++run;
        }
        if (run != runs.end() && line >= run->first_line) {
            const std::string_view value = ValueOf(mode, text_line, run->prefix_size);
            const auto value_at = static_cast<std::size_t>(value.data() - text_line.data());
            wrapped.append(text_line.substr(0, value_at));
            wrapped.append(WrapToWidth(value, run->width));
            wrapped.append(text_line.substr(value_at + value.size()));
        } else {
            wrapped.append(text_line);
        }
        wrapped.append("\r\n");
        start = end + 2;
    }
    return wrapped;
}

}  // namespace quernel
