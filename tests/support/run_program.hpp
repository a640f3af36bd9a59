// Runs a shell command for a test and gives its exit status. In the sanitizer build the leak
// checker stops every thread at exit through a tracer of its own; on a busy machine that tracer
// now and then crashes ("Tracer caught signal 11") while the program itself ended well. Such a
// run says nothing about the program, so it is run once more; any other failure counts at once.
#pragma once

#include <cstdlib>
#include <string>

#include "tests/support/scratch_folder.hpp"

namespace platform_test {

inline bool leak_checker_broke(const std::string& err) {
    return err.find("Tracer caught signal") != std::string::npos &&
           err.find("LeakSanitizer has encountered a fatal error") != std::string::npos;
}

// `err_file` is where the command sends its standard error.
inline int run_program(const std::string& command, const std::string& err_file) {
    int status = std::system(command.c_str());
    if (status != 0 && leak_checker_broke(read_file(err_file))) status = std::system(command.c_str());
    return status;
}

}  // namespace platform_test
