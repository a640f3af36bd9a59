#include "platform/desktop/xdg_preferences.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

#include "tests/support/scratch_folder.hpp"

namespace {

using platform::XdgPreferences;
using platform_test::ScratchFolder;

class XdgPreferencesTest : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::vector<std::string> reports;
    platform::ReportFn record = [this](const std::string& m) { reports.push_back(m); };
    std::string file = folder / "config/fabrica/preferences.json";
};

TEST_F(XdgPreferencesTest, ValuesSurviveIntoANewInstanceAndMissingFoldersAreCreated) {
    {
        XdgPreferences prefs(file, record);
        EXPECT_FALSE(prefs.get_int("lang").has_value());
        prefs.set_int("lang", 3);
        prefs.set_int("volume", -7);
        prefs.set_int("lang", 4);
    }
    XdgPreferences again(file, record);
    EXPECT_EQ(again.get_int("lang"), 4);
    EXPECT_EQ(again.get_int("volume"), -7);
    EXPECT_EQ(again.get_int_or("missing", 11), 11);
    EXPECT_TRUE(reports.empty());
}

TEST_F(XdgPreferencesTest, DefaultPathFollowsXdgConfigHome) {
    platform_test::ScopedEnv env("XDG_CONFIG_HOME", folder.path().c_str());
    EXPECT_EQ(XdgPreferences::default_path(), folder / "fabrica/preferences.json");
    XdgPreferences prefs(std::nullopt, record);
    prefs.set_int("k", 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "fabrica/preferences.json"));
}

TEST_F(XdgPreferencesTest, AnUnreadableFileIsReportedOnceTreatedAsEmptyAndReplacedByTheNextWrite) {
    const char* broken[] = {"{\"lang\": 3", "[1, 2]", "{\"lang\": \"three\"}", "{\"lang\": 99999999999}", ""};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        reports.clear();
        std::filesystem::create_directories(folder / "config/fabrica");
        platform_test::write_file(file, text);

        XdgPreferences prefs(file, record);
        EXPECT_FALSE(prefs.get_int("lang").has_value());
        prefs.set_int("other", 1);
        prefs.set_int("other", 2);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(file), std::string::npos) << reports[0];

        reports.clear();
        XdgPreferences next(file, record);
        EXPECT_EQ(next.get_int("other"), 2);
        EXPECT_TRUE(reports.empty());
    }
}

TEST_F(XdgPreferencesTest, ATempFileLeftByACrashedWriteLeavesTheOldFileIntact) {
    {
        XdgPreferences prefs(file, record);
        prefs.set_int("lang", 5);
    }
    const std::string before = platform_test::read_file(file);
    // What a write interrupted before its rename leaves behind: a half-written sibling.
    platform_test::write_file(file + ".a1B2c3", "{\"lang\": 6, \"vol");

    XdgPreferences after_crash(file, record);
    EXPECT_EQ(after_crash.get_int("lang"), 5);
    EXPECT_EQ(platform_test::read_file(file), before);
    after_crash.set_int("lang", 6);
    XdgPreferences next(file, record);
    EXPECT_EQ(next.get_int("lang"), 6);
    EXPECT_TRUE(reports.empty());
}

TEST_F(XdgPreferencesTest, AFailingWriteIsReportedOnceAndKeepsTheValueInMemory) {
    // A path below a plain file fails even for root, who writes into read-only folders.
    platform_test::write_file(folder / "not-a-folder", "x");
    XdgPreferences prefs(folder / "not-a-folder/preferences.json", record);
    reports.clear();  // reading it failed too, which is reported on its own
    prefs.set_int("lang", 2);
    prefs.set_int("lang", 3);
    EXPECT_EQ(prefs.get_int("lang"), 3);
    EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
