/*
 * Checks how the desktop layer opens addresses and store pages, shares pictures and text, finds
 * its folders, captures the screen and starts programs. The service and sharing tests hand in a
 * launcher that stores argument vectors and a sink that stores messages, so a launch is compared
 * argument by argument while nothing opens. Sharing also takes a fixed answer to whether mail is
 * set up, which decides between xdg-email and opening the folder with xdg-open. The remaining
 * tests use real processes, files and environment variables, kept inside scratch folders and
 * scoped overrides.
 */
#include "platform/desktop/desktop_services.hpp"

#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/desktop/desktop_capture.hpp"
#include "platform/desktop/process_launcher.hpp"
#include "platform/desktop/xdg_folders.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;
using Argv = std::vector<std::string>;

// Records what would have been started instead of starting it.
struct FakeLauncher {
    std::vector<Argv> calls;
    bool succeed = true;
    // The returned function captures this, so the launcher object has to stay in place and outlive
    // the service that holds the function.
    platform::Launcher fn() {
        return [this](const Argv& argv) {
            calls.push_back(argv);
            return succeed;
        };
    }
};

// Collects the messages a service reports. The tests compare how many arrived, not their wording,
// so messages can be reworded freely. As with the launcher, fn() points back at this object.
struct Reports {
    std::vector<std::string> lines;
    platform::ReportFn fn() {
        return [this](const std::string& m) { lines.push_back(m); };
    }
};

TEST(DesktopSystemServices, AddressesGoToXdgOpenAsOneArgumentAndNonAddressesAreRefused) {
    FakeLauncher launcher;
    Reports reports;
    platform::DesktopSystemServices services({}, launcher.fn(), reports.fn());
    // Spaces, quotes and the semicolon must arrive unchanged in a single argument; splitting or
    // escaping the address would change the recorded vector.
    services.open_url("https://example.org/a b?q='x';rm -rf ~");
    services.open_url("mailto:someone@example.org");
    // None of these three has a scheme: one looks like an option to xdg-open, one is a plain path
    // and one is empty. Each gives a report and no launch, hence three lines against two calls.
    services.open_url("--help");
    services.open_url("/etc/passwd");
    services.open_url("");
    EXPECT_EQ(launcher.calls, (std::vector<Argv>{{"xdg-open", "https://example.org/a b?q='x';rm -rf ~"},
                                                 {"xdg-open", "mailto:someone@example.org"}}));
    EXPECT_EQ(reports.lines.size(), 3u);
}

TEST(DesktopSystemServices, StorePagesFillThePatternAndNeedOne) {
    FakeLauncher launcher;
    Reports reports;
    platform::DesktopSystemServices with_store("https://store.example/app?id={id}", launcher.fn(), reports.fn());
    with_store.show_store_page("com.maker.atlas");
    // The id is percent-encoded before it replaces {id}: & becomes %26 and = becomes %3D, so it
    // stays one query value. The dots in the id above pass through as they are.
    with_store.show_store_page("a&b=c");
    EXPECT_EQ(launcher.calls, (std::vector<Argv>{{"xdg-open", "https://store.example/app?id=com.maker.atlas"},
                                                 {"xdg-open", "https://store.example/app?id=a%26b%3Dc"}}));

    // With an empty pattern there is no page to build. The launcher and reports are shared with
    // the first service, so the count staying at 2 shows no new launch, and the single report
    // comes from this call.
    platform::DesktopSystemServices without_store({}, launcher.fn(), reports.fn());
    without_store.show_store_page("com.maker.atlas");
    EXPECT_EQ(launcher.calls.size(), 2u);
    EXPECT_EQ(reports.lines.size(), 1u);
}

TEST(DesktopSystemServices, QuitOnlyRaisesTheFlag) {
    FakeLauncher launcher;
    platform::DesktopSystemServices services({}, launcher.fn());
    EXPECT_FALSE(services.quit_requested());
    services.quit();
    EXPECT_TRUE(services.quit_requested());
    EXPECT_TRUE(launcher.calls.empty());
}

// What the desktop answers when asked for a mail program.
platform::DesktopShareSheet::MailCheck mail(bool configured) {
    // The answer is captured by value because the returned function outlives this call's
    // parameter.
    return [configured] { return configured; };
}

TEST(DesktopShareSheet, APictureIsMailedWithItsSubjectAndTextEachOneArgument) {
    platform_test::ScratchFolder scratch;
    platform_test::write_file(scratch / "shot.png", "png bytes");
    FakeLauncher launcher;
    platform::DesktopShareSheet share(scratch.path(), launcher.fn(), {}, mail(true));
    // The second argument is the body text and the third the subject, although the subject comes
    // first on the xdg-email command line.
    share.share_image(scratch / "shot.png", "Fabrica https://x.example/?a=1&b='2'; rm -rf ~", "Get \"Fabrica\"");
    // The shared path is expected in canonical form, so the test resolves links too; otherwise a
    // temporary folder reached through a link would fail the comparison.
    const std::string kept = fs::canonical(scratch / "shot.png").string();
    EXPECT_EQ(launcher.calls,
              (std::vector<Argv>{{"xdg-email", "--subject", "Get \"Fabrica\"", "--body",
                                  "Fabrica https://x.example/?a=1&b='2'; rm -rf ~", "--attach", kept}}));
    EXPECT_EQ(share.last_shared_file(), kept);
}

TEST(DesktopShareSheet, APictureOutsideTheDataFolderIsCopiedThereAndItsFolderOpensWithoutAMailProgram) {
    platform_test::ScratchFolder scratch;
    const std::string data = scratch / "data";
    platform_test::write_file(scratch / "shot.png", "png bytes");
    FakeLauncher launcher;
    // The data folder does not exist yet. Sharing has to create it, or fs::canonical(data) below
    // would throw.
    platform::DesktopShareSheet share(data, launcher.fn(), {}, mail(false));

    share.share_image(scratch / "shot.png", "Look", "Fabrica");
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0], (Argv{"xdg-open", fs::canonical(data).string()}));
    const fs::path kept = share.last_shared_file();
    EXPECT_EQ(fs::canonical(kept.parent_path()), fs::canonical(data));
    EXPECT_EQ(platform_test::read_file(kept), "png bytes");

    // A second, different picture of the same name does not overwrite the first.
    platform_test::write_file(scratch / "shot.png", "other bytes");
    // The source path is the same but its bytes differ, so the copy needs a new name; the first
    // copy may still be in use by whatever it was shared with.
    share.share_image(scratch / "shot.png", "", "");
    ASSERT_EQ(launcher.calls.size(), 2u);
    EXPECT_NE(share.last_shared_file(), kept.string());
    EXPECT_EQ(platform_test::read_file(kept), "png bytes");
    EXPECT_EQ(platform_test::read_file(share.last_shared_file()), "other bytes");
}

TEST(DesktopShareSheet, AMailProgramThatCannotStartFallsBackToTheFolder) {
    platform_test::ScratchFolder scratch;
    platform_test::write_file(scratch / "shot.png", "png bytes");
    std::vector<Argv> calls;
    Reports reports;
    // A launcher of its own is needed here because the result depends on the program: xdg-email
    // fails while xdg-open succeeds. Two calls are then expected, the mail attempt first and the
    // folder second, with one report for the failure.
    platform::DesktopShareSheet share(
        scratch.path(),
        [&](const Argv& a) {
            calls.push_back(a);
            return a[0] != "xdg-email";
        },
        reports.fn(), mail(true));
    share.share_image(scratch / "shot.png", "", "");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], (Argv{"xdg-open", fs::canonical(scratch.path()).string()}));
    EXPECT_EQ(reports.lines.size(), 1u);
}

TEST(DesktopShareSheet, APictureAlreadyInTheDataFolderIsSharedWhereItIs) {
    platform_test::ScratchFolder scratch;
    FakeLauncher launcher;
    platform::DesktopShareSheet share(scratch.path(), launcher.fn(), {}, mail(true));
    platform_test::write_file(scratch / "shot.png", "png bytes");
    share.share_image(scratch / "shot.png", "", "");
    ASSERT_EQ(launcher.calls.size(), 1u);
    // An empty subject or text leaves out its option altogether instead of passing an empty
    // argument.
    EXPECT_EQ(launcher.calls[0], (Argv{"xdg-email", "--attach", fs::canonical(scratch / "shot.png").string()}));
    // One directory entry means no second copy was written beside the original.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 1);
}

TEST(DesktopShareSheet, AMissingPictureIsReportedAndNothingOpens) {
    platform_test::ScratchFolder scratch;
    FakeLauncher launcher;
    Reports reports;
    platform::DesktopShareSheet share(scratch.path(), launcher.fn(), reports.fn(), mail(true));
    share.share_image(scratch / "absent.png", "", "");
    EXPECT_TRUE(launcher.calls.empty());
    EXPECT_EQ(reports.lines.size(), 1u);
    // A failed share leaves the last shared path empty, so callers can't pick up a file that was
    // never there.
    EXPECT_EQ(share.last_shared_file(), "");
}

TEST(DesktopShareSheet, TextIsMailedAndKeptInANewFileWithItsSubjectFirst) {
    platform_test::ScratchFolder scratch;
    FakeLauncher launcher;
    platform::DesktopShareSheet share(scratch / "data", launcher.fn(), {}, mail(true));
    share.share_text("Get the atlas: https://example.org", "Fabrica");
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0],
              (Argv{"xdg-email", "--subject", "Fabrica", "--body", "Get the atlas: https://example.org"}));
    const std::string first = share.last_shared_file();
    // The kept file holds the subject, a blank line, the text and a final newline. Without a
    // subject, as in the second share below, it is just the text and the newline.
    EXPECT_EQ(platform_test::read_file(first), "Fabrica\n\nGet the atlas: https://example.org\n");

    // A new sheet on the same folder knows nothing of the first one's file, yet must still choose
    // a different name. The launcher is shared, so this launch is the second call.
    platform::DesktopShareSheet no_mail(scratch / "data", launcher.fn(), {}, mail(false));
    no_mail.share_text("Second", "");
    ASSERT_EQ(launcher.calls.size(), 2u);
    EXPECT_EQ(launcher.calls[1].at(0), "xdg-open");
    EXPECT_EQ(platform_test::read_file(no_mail.last_shared_file()), "Second\n");
    EXPECT_NE(no_mail.last_shared_file(), first);
}

TEST(DesktopShareSheet, TheMailProgramQueryRunsTheRealDesktopTools) {
    // Without a mailto: handler in an empty configuration the desktop names none.
    platform_test::ScratchFolder scratch;
    // The query's child processes inherit these variables. User and system folders all point into
    // the scratch folder, so a mail handler installed on the machine running the test can't be
    // found.
    platform_test::ScopedEnv config("XDG_CONFIG_HOME", (scratch / "config").c_str());
    platform_test::ScopedEnv data("XDG_DATA_HOME", (scratch / "data").c_str());
    platform_test::ScopedEnv dirs("XDG_DATA_DIRS", (scratch / "none").c_str());
    platform_test::ScopedEnv cdirs("XDG_CONFIG_DIRS", (scratch / "none").c_str());
    EXPECT_FALSE(platform::mail_client_configured());
    std::string out;
    // No shell is involved, so $HOME and the semicolon are printed literally; the newline is
    // echo's own.
    ASSERT_TRUE(platform::run_and_read({"echo", "one argument; $HOME"}, &out));
    EXPECT_EQ(out, "one argument; $HOME\n");
    // A program that runs but exits with a non-zero status counts as failure, just like one that
    // can't be started.
    EXPECT_FALSE(platform::run_and_read({"false"}, &out));
    EXPECT_FALSE(platform::run_and_read({"/no/such/program"}, &out));
}

TEST(XdgFolders, DataAndConfigFoldersFollowTheEnvironment) {
    platform_test::ScratchFolder scratch;
    struct Case {
        const char* data_home;
        const char* home;
        std::string expected;
    };
    // An absolute data home gets /fabrica appended; a null or relative one falls back to
    // .local/share under the home folder.
    const Case cases[] = {
        {"/srv/share", "/home/ann", "/srv/share/fabrica"},
        {nullptr, "/home/ann", "/home/ann/.local/share/fabrica"},
        {"relative/path", "/home/ann", "/home/ann/.local/share/fabrica"},  // relative values are ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Declared inside the loop so that one case's overrides end before the next begins.
        platform_test::ScopedEnv data("XDG_DATA_HOME", c.data_home);
        platform_test::ScopedEnv home("HOME", c.home);
        EXPECT_EQ(platform::data_folder_path(), c.expected);
    }
    platform_test::ScopedEnv config("XDG_CONFIG_HOME", "/etc/xdg-test");
    EXPECT_EQ(platform::config_folder(), "/etc/xdg-test/fabrica");
}

TEST(DesktopScreenCapture, TheDataFolderIsCreatedAndPicturesComeFromTheGrab) {
    platform_test::ScratchFolder scratch;
    platform_test::ScopedEnv data("XDG_DATA_HOME", (scratch / "share").c_str());
    platform::DesktopScreenCapture capture;
    // Until a grab function is set, a capture yields an empty image.
    EXPECT_TRUE(capture.capture().rgba.empty());
    EXPECT_EQ(capture.data_folder(), scratch / "share/fabrica");
    EXPECT_TRUE(fs::is_directory(scratch / "share/fabrica"));

    // One pixel, so the buffer holds exactly four bytes in RGBA order.
    capture.set_grab([] { return engine::Image{1, 1, {9, 8, 7, 255}}; });
    const engine::Image shot = capture.capture();
    std::string error;
    EXPECT_TRUE(capture.write_png(shot, capture.data_folder() + "/shot.png", &error)) << error;
    EXPECT_TRUE(fs::exists(scratch / "share/fabrica/shot.png"));
}

TEST(SpawnDetached, StartsARealProgramWithoutAShellAndReportsAMissingOne) {
    platform_test::ScratchFolder scratch;
    // A shell would expand, split and quote this name; exec keeps it as it is.
    const std::string marker = scratch / "it's $HOME; * `x`";
    std::string error;
    ASSERT_TRUE(platform::spawn_detached({"touch", marker}, &error)) << error;
    // The spawn does not wait for the program to finish, so the file may appear later. Polling
    // allows 1000 waits of 10 ms, about ten seconds, and stops as soon as it exists.
    for (int i = 0; i < 1000 && !fs::exists(marker); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(marker));
    // Had the name been split at its spaces, touch would have made several files instead of one.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 1);

    // A program that can't be found must be known by the time the call returns, with its name in
    // the error text.
    EXPECT_FALSE(platform::spawn_detached({"fabrica-no-such-program-123"}, &error));
    EXPECT_NE(error.find("fabrica-no-such-program-123"), std::string::npos) << error;
}

}  // namespace
