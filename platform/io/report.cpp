/*
 * Prints a message behind a fixed prefix and flushes at once.
 */
#include "platform/io/report.hpp"

#include <iostream>

namespace platform {

void report_to_stderr(const std::string& message) { std::cerr << "fabrica: " << message << std::endl; }

}  // namespace platform
