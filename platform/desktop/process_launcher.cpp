/*
 * Starts programs from an argument list with fork and execvp, in two ways. spawn_detached forks
 * twice and learns through a pipe whether the exec worked, then returns while the program runs on.
 * run_and_read forks once, collects the child's standard output until it ends and then judges the
 * exit status. Both refuse an empty list or an empty program name before anything is forked.
 */
#include "platform/desktop/process_launcher.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

bool spawn_detached(const std::vector<std::string>& argv, std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    if (argv.empty() || argv[0].empty()) return fail("no program to start");

    // Everything the child needs is prepared before fork: after it, only async-signal-safe calls.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return fail(std::string("pipe: ") + std::strerror(errno));

    pid_t child = ::fork();
    if (child < 0) {
        int e = errno;
        ::close(report[0]);
        ::close(report[1]);
        return fail(std::string("fork: ") + std::strerror(e));
    }
    if (child == 0) {
        // The intermediate child exits at once, so the program is adopted by init and reaped there.
        ::close(report[0]);
        ::setsid();
        pid_t grandchild = ::fork();
        if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
        int devnull = ::open("/dev/null", O_RDONLY);
        if (devnull >= 0) {
            ::dup2(devnull, STDIN_FILENO);
            ::close(devnull);
        }
        ::execvp(args[0], args.data());
        int e = errno;
        ssize_t ignored = ::write(report[1], &e, sizeof e);
        (void)ignored;
        ::_exit(127);
    }
    ::close(report[1]);
    // The parent's own write end has to be closed by now, or the read below would never see the
    // end of the pipe.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    int exec_errno = 0;
    ssize_t n;
    while ((n = ::read(report[0], &exec_errno, sizeof exec_errno)) < 0 && errno == EINTR) {}
    ::close(report[0]);
    // A full int means the exec failed, for example with ENOENT for an unknown program. End of
    // file with nothing read means that the exec closed the pipe or that the second fork failed,
    // and the exit status tells these two apart.
    if (n == static_cast<ssize_t>(sizeof exec_errno))
        return fail("cannot start " + argv[0] + ": " + std::strerror(exec_errno));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return fail("cannot start " + argv[0] + ": fork failed");
    return true;
}

bool run_and_read(const std::vector<std::string>& argv, std::string* out, std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    if (argv.empty() || argv[0].empty()) return fail("no program to start");
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return fail(std::string("pipe: ") + std::strerror(errno));
    pid_t child = ::fork();
    if (child < 0) {
        int e = errno;
        ::close(pipe_fds[0]);
        ::close(pipe_fds[1]);
        return fail(std::string("fork: ") + std::strerror(e));
    }
    if (child == 0) {
        // Copies made by dup2 lack the close-on-exec flag, so the program keeps them as its
        // standard streams while the pipe's original ends vanish at the exec.
        int devnull = ::open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            ::dup2(devnull, STDIN_FILENO);
            ::dup2(devnull, STDERR_FILENO);
            ::close(devnull);
        }
        ::dup2(pipe_fds[1], STDOUT_FILENO);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipe_fds[1]);
    std::string text;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(pipe_fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // Past the limit the output is still read but dropped, so a talkative child does not block
        // on a full pipe and can finish.
        if (text.size() < 65536) text.append(buffer, static_cast<size_t>(n));
    }
    ::close(pipe_fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    // An exec that failed ends here too, as status 127; `out` is left untouched on failure.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return fail(argv[0] + " did not succeed");
    if (out) *out = std::move(text);
    return true;
}

}  // namespace platform
