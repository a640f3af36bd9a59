// Leaks of system libraries that the platform tests cannot free, kept out of the sanitizer's
// report. libdbus loses a buffer when SDL asks it for a session bus that is not there, which is
// what happens under xvfb-run (DISPLAY set, no desktop session).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
