// Starting a desktop helper program (xdg-open) without a shell, so that a URL or a path is
// always one argument and never parsed as shell syntax.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// argv[0] is looked up on PATH. True when the program started; the caller does not wait for it.
using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

// fork + execvp; the program runs detached (it is never left as a zombie) with stdin on
// /dev/null. False with the reason in `error` when it could not be started.
bool spawn_detached(const std::vector<std::string>& argv, std::string* error = nullptr);

// Runs a short query program and waits for it: true when it ran and exited with status 0, with
// what it wrote to standard output (at most 64 KiB) in `out`.
bool run_and_read(const std::vector<std::string>& argv, std::string* out, std::string* error = nullptr);

}  // namespace platform
