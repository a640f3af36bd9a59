/*
 * Passes lines at or above a minimum level to one replaceable sink, both held in function-local
 * statics so that they exist by first use.
 */
#include "engine/log.hpp"

#include <cstdio>

namespace engine::log {
namespace {
Sink& sink() {
    static Sink s = [](Level level, const std::string& line) {
        static const char* names[] = {"debug", "info", "warning", "error"};
        std::fprintf(stderr, "[%s] %s\n", names[static_cast<int>(level)], line.c_str());
    };
    return s;
}
Level& min_level() {
    static Level l = Level::warning;
    return l;
}
}  // namespace

void write(Level level, const std::string& line) {
    // An empty sink drops every line, whatever its level.
    if (level < min_level() || !sink()) return;
    sink()(level, line);
}
void set_sink(Sink s) { sink() = std::move(s); }
void set_min_level(Level level) { min_level() = level; }

}  // namespace engine::log
