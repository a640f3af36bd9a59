// How the platform layer tells of trouble it can recover from (a corrupt preferences file, a
// link that could not be opened). The app can route these into its own log.
#pragma once

#include <functional>
#include <string>

namespace platform {

using ReportFn = std::function<void(const std::string&)>;
// Writes the message as one line on stderr.
void report_to_stderr(const std::string& message);

}  // namespace platform
