// The engine's diagnostic log. Never shown to the user; the runner can echo it with --log.
#pragma once

#include <functional>
#include <string>

namespace engine::log {

enum class Level { debug, info, warning, error };

void write(Level level, const std::string& line);
inline void debug(const std::string& line) { write(Level::debug, line); }
inline void info(const std::string& line) { write(Level::info, line); }
inline void warning(const std::string& line) { write(Level::warning, line); }
inline void error(const std::string& line) { write(Level::error, line); }

// Where lines go; by default nowhere below warning, and warnings and errors to stderr.
using Sink = std::function<void(Level, const std::string&)>;
void set_sink(Sink sink);
void set_min_level(Level level);

}  // namespace engine::log
