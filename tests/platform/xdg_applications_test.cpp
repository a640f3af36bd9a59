// The desktop's installed applications, read from the XDG application entries, and the exit
// panel's social link, which opens in the social app only when the desktop has it.
#include "platform/desktop/xdg_applications.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <filesystem>

#include "atlas/app/Exitscript.hpp"
#include "atlas/app/links.hpp"
#include "platform/desktop/desktop_services.hpp"
#include "tests/support/scratch_folder.hpp"
#include "tests/support/selection_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using Ids = std::vector<std::string>;

// `extra` lands after the Exec line, still inside the [Desktop Entry] group, so each key passed in
// it brings its own newline, as in "Hidden=true\n".
std::string entry(const std::string& extra = {}, const std::string& type = "Application") {
    return "[Desktop Entry]\nName=Some app\nType=" + type + "\nExec=some-app %u\n" + extra;
}

void put(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    platform_test::write_file(path, text);
}

// Folder order is precedence: the user's folder is passed before the system one, and the first
// entry found for an id decides for it, even when what it decides is to hide the application.
TEST(XdgApplications, EntriesCountAsADesktopsMenusCountThem) {
    platform_test::ScratchFolder scratch;
    const std::string home = scratch / "home/applications", system = scratch / "system/applications";
    put(scratch / "bin/present-tool", "#!/bin/sh\n");
    // The execute bit is what separates the two programs: the entry that tries this one is listed,
    // the one that tries "not-executable" is left out.
    chmod((scratch / "bin/present-tool").c_str(), 0755);
    put(scratch / "bin/not-executable", "");

    put(system + "/org.example.Plain.desktop", entry());
    put(system + "/vendor/viewer.desktop", entry());        // id "vendor-viewer"
    put(system + "/org.example.Removed.desktop", entry());  // hidden by the user's entry
    // A hidden entry still claims its id. If it were merely skipped, the system's entry of the
    // same name would bring the application back.
    put(home + "/org.example.Removed.desktop", entry("Hidden=true\n"));
    put(home + "/org.example.Twice.desktop", entry());  // listed once
    put(system + "/org.example.Twice.desktop", entry());
    put(system + "/org.example.Link.desktop", entry("URL=https://example.org\n", "Link"));
    put(system + "/org.example.Gone.desktop", entry("TryExec=/no/such/program\n"));
    put(system + "/org.example.Tool.desktop", entry("TryExec=" + (scratch / "bin/present-tool") + "\n"));
    put(system + "/org.example.Stale.desktop", entry("TryExec=" + (scratch / "bin/not-executable") + "\n"));
    // A TryExec without a slash is looked up on PATH, unlike the full paths above, so this case
    // relies on `sh` being found there.
    put(system + "/org.example.OnPath.desktop", entry("TryExec=sh\n"));
    // Comments and blank lines may come before the group, and spaces around keys and values are
    // dropped. The entry has no Name or Exec and is listed all the same.
    put(system + "/org.example.Spaced.desktop", "# comment\n\n[Desktop Entry]\nType = Application\n Hidden=false \n");
    // Keys of a later group belong to that group: the Hidden and Type given here for the action
    // must not overwrite those of the application.
    put(system + "/org.example.Action.desktop", entry() + "\n[Desktop Action new]\nHidden=true\nType=Link\n");
    put(system + "/org.example.NoGroup.desktop", "Type=Application\n");
    // The entry group itself is complete here, but another group comes before it, and that is
    // enough to leave the file out.
    put(system + "/org.example.OtherFirst.desktop", "[Something]\nA=b\n" + entry());
    put(system + "/readme.txt", entry());

    // The comparison includes the order: the user's folder first, then the system's, each sorted
    // by id. The missing folder adds nothing and is no error.
    EXPECT_EQ(platform::installed_applications({home, system, scratch / "missing/applications"}),
              (Ids{"org.example.Twice", "org.example.Action", "org.example.OnPath", "org.example.Plain",
                   "org.example.Spaced", "org.example.Tool", "vendor-viewer"}));
}

TEST(XdgApplications, TheFoldersComeFromTheBaseDirectoryVariables) {
    struct Case {
        const char* data_home;
        const char* data_dirs;
        Ids expected;
    };
    // A trailing slash is not doubled: "/b/" gives "/b/applications". An unset XDG_DATA_DIRS and
    // an empty one both fall back to the two standard folders.
    const Case cases[] = {
        {"/h", "/a:/b/", {"/h/applications", "/a/applications", "/b/applications"}},
        {"/h", "relative:/a::", {"/h/applications", "/a/applications"}},  // relative and empty ones are ignored
        {"/h", nullptr, {"/h/applications", "/usr/local/share/applications", "/usr/share/applications"}},
        {"/h", "", {"/h/applications", "/usr/local/share/applications", "/usr/share/applications"}},
    };
    platform_test::ScopedEnv home_env("HOME", "/home/ann");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data_dirs ? c.data_dirs : "(unset)");
        platform_test::ScopedEnv home("XDG_DATA_HOME", c.data_home);
        platform_test::ScopedEnv dirs("XDG_DATA_DIRS", c.data_dirs);
        EXPECT_EQ(platform::application_folders(), c.expected);
    }
    // Without XDG_DATA_HOME the user's folder is built from HOME, and it still comes ahead of the
    // system's folders.
    platform_test::ScopedEnv no_home("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(platform::application_folders().front(), "/home/ann/.local/share/applications");
}

// The exit panel's "Community" link on the desktop's own services, with its opener recorded.
struct SocialLink : ::testing::Test {
    // Members are initialised in the order they are declared, so the folder has to stay above the
    // two variables that take their paths from it.
    platform_test::ScratchFolder scratch;
    platform_test::ScopedEnv home{"XDG_DATA_HOME", (scratch / "home").c_str()};
    platform_test::ScopedEnv dirs{"XDG_DATA_DIRS", (scratch / "share").c_str()};
    std::vector<std::vector<std::string>> launched;
    // The opener stores the command line and reports success, so no browser or app starts. It
    // writes to `launched` through `this`, which is why that list is declared first.
    platform::DesktopSystemServices desktop{{}, [this](const std::vector<std::string>& argv) {
                                                launched.push_back(argv);
                                                return true;
                                            }};
    seltest::Fixture f{FABRICA_SOURCE_DIR "/content/scenes/fixtures/app-flow.json"};

    void SetUp() override {
        f.world.context.system = &desktop;
        // The id is the entry's file name without ".desktop"; the test below writes its entry
        // under exactly this name.
        f.world.context.settings.push_back({atlas::links::social_app_id, "org.example.FabricaSocial"});
        f.world.context.settings.push_back({atlas::links::social_app_link, "fabrica-social://page/fabrica?a=1&b=2"});
        f.world.context.settings.push_back({atlas::links::social_page, "https://example.org/fabrica/social"});
    }
    // Returns the command line only if the press launched exactly one. None, or two and more, give
    // an empty list, which fails the caller's comparison.
    std::vector<std::string> press() {
        launched.clear();
        EXPECT_TRUE(f.run([&] { f.comp<atlas::Exitscript>("Canvas").Facebook(); }));
        return launched.size() == 1 ? launched[0] : std::vector<std::string>{};
    }
};

// All three presses go through the same services object while entries are written in between, so a
// list of applications remembered from the first press would fail the second.
TEST_F(SocialLink, OpensInTheSocialAppOnlyWhileTheDesktopHasIt) {
    using Argv = std::vector<std::string>;
    EXPECT_EQ(press(), (Argv{"xdg-open", "https://example.org/fabrica/social"}));

    put(scratch / "share/applications/org.example.FabricaSocial.desktop",
        entry("MimeType=x-scheme-handler/fabrica-social;\n"));
    EXPECT_EQ(desktop.installed_packages(), (Ids{"org.example.FabricaSocial"}));
    // The "&" arrives unescaped and the link stays one argument, as the command is a list of
    // arguments and not a shell line.
    EXPECT_EQ(press(), (Argv{"xdg-open", "fabrica-social://page/fabrica?a=1&b=2"}));

    // The user removed it from their menus: the web page again.
    put(scratch / "home/applications/org.example.FabricaSocial.desktop", entry("Hidden=true\n"));
    EXPECT_EQ(press(), (Argv{"xdg-open", "https://example.org/fabrica/social"}));
}

}  // namespace
