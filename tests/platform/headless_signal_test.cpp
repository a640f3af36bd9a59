// A headless run ends on SIGTERM and SIGINT as any command-line program does: `timeout`, a
// CI job's cancel and Ctrl-C must stop a script or a monkey campaign.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

const char* const kProgram = FABRICA_BINARY_DIR "/fabrica";

// Starts the program headless on the small demo scene, its standard input on a pipe that stays
// open (so that a script waits for more); returns its pid, the write end of that pipe and the
// read end of its output.
pid_t start_run(std::vector<std::string> args, int* script_fd, int* output_fd) {
    args.insert(args.begin(),
                {kProgram, "--headless", "--scene", FABRICA_SOURCE_DIR "/content/scenes/selection-demo.json"});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        execv(kProgram, argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    *script_fd = in[1];
    *output_fd = out[0];
    return pid;
}

// Reads the run's output until `word` has come (true) or the output ends (false).
bool read_until(int fd, const std::string& word) {
    std::string seen;
    char buffer[256];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
        seen.append(buffer, size_t(n));
        if (seen.find(word) != std::string::npos) return true;
    }
    return false;
}

// The child's wait status, or -1 when it is still running after `seconds` (it is killed then).
int wait_for(pid_t pid, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

TEST(HeadlessSignals, TermAndIntEndAScriptAndAMonkeyRun) {
    if (!std::filesystem::exists(kProgram)) GTEST_SKIP() << "the program is not built";
    struct Run {
        int sig;
        std::vector<std::string> args;
    };
    const Run runs[] = {{SIGTERM, {"--script", "-"}},
                        {SIGINT, {"--script", "-"}},
                        {SIGTERM, {"--monkey", "100000000", "--seed", "1", "--frame-time", "0.1"}}};
    for (const Run& run : runs) {
        SCOPED_TRACE(std::string(strsignal(run.sig)) + " to " + run.args[0]);
        int script = -1, output = -1;
        pid_t pid = start_run(run.args, &script, &output);
        ASSERT_GT(pid, 0);
        // Once a script run answers its first line, the scene and SDL are up and it waits for
        // more; a monkey run says how many events it sends before the first.
        const char line[] = "echo ready\n";
        ASSERT_EQ(write(script, line, sizeof line - 1), ssize_t(sizeof line - 1));
        EXPECT_TRUE(read_until(output, run.args[0] == "--script" ? "ready\n" : "events\n"));
        const int sig = run.sig;
        kill(pid, sig);
        const int status = wait_for(pid, 120);
        close(script);
        close(output);
        ASSERT_NE(status, -1) << "the run went on after the signal";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "wait status " << status;
    }
}

}  // namespace
