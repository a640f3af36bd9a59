// What a headless run does where a desktop program (a browser for a link, the mail program for
// a share) would be started: it says what it would have started, on one line, and starts
// nothing. A scripted or random run must never open tabs or windows on the desktop it runs on.
#pragma once

#include "platform/desktop/process_launcher.hpp"
#include "platform/io/report.hpp"

namespace platform {

// A launcher that reports "headless run: not starting PROGRAM ARGUMENT..." and succeeds, so
// that callers go on as if the program had started. Arguments are quoted when they hold spaces;
// control characters are escaped and a long line is shortened.
Launcher headless_launcher(ReportFn report = report_to_stderr);

}  // namespace platform
