/*
 * Appends the rows that the conversion tables check to the file named in QUERNEL_EXPORT_CASES, one
 * JSON object per line. Each exported kind of row starts from RowStart, which writes the mode, the
 * name as a JSON string and the input in base64. It then adds its own fields and passes the still
 * open object to AppendRow, which closes it with "}" and a line break. Line numbers are written as
 * bare JSON numbers.
 */
#include "tests/engine/case_export.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace quernel::testing {
namespace {

std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    std::size_t at = 0;
    // Each full group of three bytes becomes 24 bits, read from the top as four 6-bit digits:
    // "Man" gives 0x4D616E, which splits into 19, 22, 5 and 46, which is "TWFu".
    for (; at + 3 <= bytes.size(); at += 3) {
        const unsigned group = static_cast<unsigned char>(bytes[at]) << 16 |
                               static_cast<unsigned char>(bytes[at + 1]) << 8 |
                               static_cast<unsigned char>(bytes[at + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) {
            text += kDigits[(group >> shift) & 63];
        }
    }
    // At most two bytes are left over; they are padded with zero bits and the text with '=' to
    // four characters, so "M" gives 0x4D0000, digits 19 and 16, and "TQ==".
    const std::size_t rest = bytes.size() - at;
    if (rest > 0) {
        unsigned group = static_cast<unsigned char>(bytes[at]) << 16;
        if (rest == 2) {
            group |= static_cast<unsigned char>(bytes[at + 1]) << 8;
        }
        text += kDigits[(group >> 18) & 63];
        text += kDigits[(group >> 12) & 63];
        text += rest == 2 ? kDigits[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

// A JSON string; the names of rows are plain text, so escaping quotes, backslashes and control
// characters is enough.
std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            json += escape;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

// Leaves the object open for the caller's fields. Any mode other than TarrowFormat is written as
// PlainText.
std::string RowStart(UnpatchMode mode, std::string_view name, std::string_view input) {
    return std::string("{\"mode\":\"") +
           (mode == UnpatchMode::TarrowFormat ? "TarrowFormat" : "PlainText") +
           "\",\"name\":" + JsonString(name) + ",\"input\":\"" + Base64(input) + "\"";
}

// Opening the file in append mode for each row lets the rows of every test build up in one file. A
// failed write ends the process with status 2, so the tests do not go on after a row is lost.
void AppendRow(const std::string& row) {
    const char* path = std::getenv("QUERNEL_EXPORT_CASES");
    if (path == nullptr || *path == '\0') {
        return;
    }
    std::ofstream file(path, std::ios::binary | std::ios::app);
    file << row << "}\n";
    if (!file) {
        std::fprintf(stderr, "cannot append to %s\n", path);
        std::exit(2);
    }
}

}  // namespace

void ExportConversion(UnpatchMode mode, std::string_view name, std::string_view input,
                      std::string_view output) {
    AppendRow(RowStart(mode, name, input) + ",\"output\":\"" + Base64(output) + "\"");
}

void ExportFailure(UnpatchMode mode, std::string_view name, std::string_view input,
                   FailureKind kind, int line, std::string_view message) {
    AppendRow(RowStart(mode, name, input) + ",\"kind\":\"" + std::string(FailureKindName(kind)) +
              "\",\"line\":" + std::to_string(line) + ",\"message\":\"" + Base64(message) + "\"");
}

void ExportFailingList(UnpatchMode mode, std::string_view name, std::string_view input,
                       const UnpatchFailure& failure, std::string_view hint,
                       LineNumber selected_first, LineNumber selected_last, LineNumber centred) {
    AppendRow(RowStart(mode, name, input) + ",\"kind\":\"" +
              std::string(FailureKindName(failure.kind())) +
              "\",\"line\":" + std::to_string(failure.line()) + ",\"message\":\"" +
              Base64(failure.what()) + "\",\"hint\":\"" + Base64(hint) +
              "\",\"selected_first_line\":" + std::to_string(selected_first) +
              ",\"selected_last_line\":" + std::to_string(selected_last) +
              ",\"centred_line\":" + std::to_string(centred));
}

}  // namespace quernel::testing
