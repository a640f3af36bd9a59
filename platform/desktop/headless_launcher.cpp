/*
 * Builds a launcher that starts nothing: it joins the argument list into one line of text, hands
 * that to the report function and returns true. The returned lambda owns its copy of the report
 * function.
 */
#include "platform/desktop/headless_launcher.hpp"

#include <cstdio>

namespace platform {

namespace {

constexpr size_t kLongestLine = 400;

void append_argument(std::string& line, const std::string& arg) {
    const bool quote = arg.empty() || arg.find_first_of(" \t\"") != std::string::npos;
    if (quote) line += '"';
    // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for control characters; a newline
    // comes out as \x0a.
    for (unsigned char c : arg) {
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            line += escaped;
        } else if (c == '"' && quote) {
            line += "\\\"";
        } else {
            line += char(c);
        }
    }
    if (quote) line += '"';
}

}  // namespace

Launcher headless_launcher(ReportFn report) {
    return [report = std::move(report)](const std::vector<std::string>& argv) {
        std::string line = "headless run: not starting";
        for (const std::string& arg : argv) {
            line += ' ';
            append_argument(line, arg);
        }
        if (line.size() > kLongestLine) {
            // Leaves three bytes for the dots, so the result stays within 400 bytes.
            size_t cut = kLongestLine - 3;
            while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xc0) == 0x80)
                --cut;  // not inside a UTF-8 letter
            line = line.substr(0, cut) + "...";
        }
        if (report) report(line);
        return true;
    };
}

}  // namespace platform
