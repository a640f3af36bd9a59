/*
 * Checks a preference store kept in a JSON file, using real files in a scratch folder. The file is
 * read when an instance is constructed, so most tests write through one instance and read back
 * through a second: the first would answer from memory even if nothing had reached the disk.
 * Problems are handed to a callback that collects them in `reports`, which lets the tests check
 * how many there were and what they say. A test that loads several files clears that list before
 * each construction, so its counts stay per file.
 */
#include "platform/desktop/xdg_preferences.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "tests/support/scratch_folder.hpp"

namespace {

using platform::XdgPreferences;
using platform_test::ScratchFolder;

// `folder` comes first because `file` is built from it. The folders in that path do not exist yet:
// the store makes them on its first write, and a test that places a file there itself creates them
// beforehand.
class XdgPreferencesTest : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::vector<std::string> reports;
    platform::ReportFn record = [this](const std::string& m) { reports.push_back(m); };
    std::string file = folder / "config/fabrica/preferences.json";
};

// A file that does not exist yet is a normal first start: it gives no values and no report. Of the
// two writes to "lang", 3 and then 4, the later one is what the file keeps.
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

// Passing no path makes the store use its default one, so the variable has to be set before the
// instance is made, or the test would write into the user's real settings.
TEST_F(XdgPreferencesTest, DefaultPathFollowsXdgConfigHome) {
    platform_test::ScopedEnv env("XDG_CONFIG_HOME", folder.path().c_str());
    EXPECT_EQ(XdgPreferences::default_path(), folder / "fabrica/preferences.json");
    XdgPreferences prefs(std::nullopt, record);
    prefs.set_int("k", 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "fabrica/preferences.json"));
}

TEST_F(XdgPreferencesTest, AnUnreadableFileIsReportedOnceTreatedAsEmptyAndReplacedByTheNextWrite) {
    // In turn: JSON cut short, valid JSON that is not an object, a value of the wrong type, a
    // number too large for an int, and an empty file.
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
        // The one report comes from loading. The two writes after it succeed and add none.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(file), std::string::npos) << reports[0];

        // A second instance that loads without a report shows that the broken text was replaced by
        // valid JSON.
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
    // Loading must not alter the real file either, so its bytes are compared before the next write
    // is made.
    EXPECT_EQ(platform_test::read_file(file), before);
    after_crash.set_int("lang", 6);
    XdgPreferences next(file, record);
    EXPECT_EQ(next.get_int("lang"), 6);
    EXPECT_TRUE(reports.empty());
}

TEST_F(XdgPreferencesTest, AFailingWriteIsReportedOnceAndKeepsTheValueInMemory) {
    // A path below a plain file fails even for root, who writes into read-only folders.
    platform_test::write_file(folder / "not-a-folder", "x");
    // The parent of this path is a plain file, so the folder for the preferences can never be
    // created and each write fails.
    XdgPreferences prefs(folder / "not-a-folder/preferences.json", record);
    reports.clear();  // reading it failed too, which is reported on its own
    prefs.set_int("lang", 2);
    prefs.set_int("lang", 3);
    EXPECT_EQ(prefs.get_int("lang"), 3);
    // Two writes failed, yet only the first is reported, so a program that saves often does not
    // repeat the same message.
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(XdgPreferencesTest, ValuesOutsideTheIntRangeAreRefusedNotWrapped) {
    // The first number is the largest unsigned 64-bit value, which would become -1 if cut down to
    // an int; the second is one more and fits no 64-bit type. The next two lie just outside the
    // int range at either end, and the last is not whole.
    const char* texts[] = {"{\"lang\": 18446744073709551615}", "{\"lang\": 18446744073709551616}",
                           "{\"lang\": 2147483648}", "{\"lang\": -2147483649}", "{\"lang\": 1.5}"};
    std::filesystem::create_directories(folder / "config/fabrica");
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        reports.clear();
        platform_test::write_file(file, text);
        XdgPreferences prefs(file, record);
        EXPECT_FALSE(prefs.get_int("lang").has_value());
        ASSERT_EQ(reports.size(), 1u);
        // A report stays on one line, whatever the parser's own message looks like.
        EXPECT_EQ(reports[0].find('\n'), std::string::npos);
    }
    // The largest and the smallest int are still accepted, so the check must not be off by one at
    // either end.
    platform_test::write_file(file, "{\"lang\": 2147483647, \"low\": -2147483648}");
    XdgPreferences edge(file, record);
    EXPECT_EQ(edge.get_int("lang"), 2147483647);
    EXPECT_EQ(edge.get_int("low"), -2147483648);
}

TEST_F(XdgPreferencesTest, OneBadEntryIsLeftOutAndTheOthersAreKeptThroughTheNextWrite) {
    std::filesystem::create_directories(folder / "config/fabrica");
    // Two of the seven entries are usable, "lang" and "labels". The other five are a fraction, a
    // string, an array, a number out of range and a null.
    platform_test::write_file(file, R"({"lang": 3, "volume": 1.5, "name": "x", "bg": [1], "labels": 1,
                                        "far": 18446744073709551615, "grid": null})");
    {
        XdgPreferences prefs(file, record);
        EXPECT_EQ(prefs.get_int("lang"), 3);
        EXPECT_EQ(prefs.get_int("labels"), 1);
        for (const char* bad : {"volume", "name", "bg", "far", "grid"})
            EXPECT_FALSE(prefs.get_int(bad).has_value()) << bad;
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(file), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find("'bg'"), std::string::npos) << reports[0];
        // The report names three of the five bad entries and counts the remaining two, which keeps
        // it short however many there are.
        EXPECT_NE(reports[0].find("and 2 more"), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find("the 2 others kept"), std::string::npos) << reports[0];
        // This write saves the whole set again, so "lang" and "labels" reach the new file only if
        // loading kept them.
        prefs.set_int("view", 2);
    }
    reports.clear();
    XdgPreferences next(file, record);
    EXPECT_EQ(next.get_int("lang"), 3) << "an entry kept at start survives the next write";
    EXPECT_EQ(next.get_int("labels"), 1);
    EXPECT_EQ(next.get_int("view"), 2);
    EXPECT_TRUE(reports.empty());
}

TEST_F(XdgPreferencesTest, SomethingOtherThanAFileInItsPlaceIsReportedAndNeverBlocks) {
    std::filesystem::create_directories(folder / "config/fabrica");
    auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        reports.clear();
        XdgPreferences prefs(file, record);  // would block on a FIFO, or read /dev/zero forever
        EXPECT_FALSE(prefs.get_int("lang").has_value());
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("not a regular file"), std::string::npos) << reports[0];
        // Clears the place for the next kind of thing. For the link this removes the link itself,
        // not the device it points to.
        std::filesystem::remove_all(file);
    };
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    check("a FIFO");
    std::filesystem::create_symlink("/dev/zero", file);
    check("a link to /dev/zero");
    std::filesystem::create_directories(file);
    check("a folder");

    reports.clear();
    // A regular file can be too much as well: this number has 2,097,152 digits, and the file is
    // refused for its size.
    platform_test::write_file(file, "{\"lang\": " + std::string(2 << 20, '1') + "}");
    XdgPreferences big(file, record);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("larger than"), std::string::npos) << reports[0];
}

TEST_F(XdgPreferencesTest, TemporaryFilesLeftByKilledWritesAreRemovedAtTheNextStart) {
    {
        XdgPreferences prefs(file, record);
        prefs.set_int("lang", 5);
    }
    // A leftover is recognised by its suffix, a dot and six letters or digits. The two files below
    // have four and eight characters after the dot and must be kept.
    for (const char* left : {".a1B2c3", ".zzzzzz", ".000000"}) platform_test::write_file(file + left, "{\"lang");
    platform_test::write_file(file + ".keep", "not ours");
    platform_test::write_file(file + ".toolong1", "not ours either");

    XdgPreferences next(file, record);
    EXPECT_EQ(next.get_int("lang"), 5);
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(folder / "config/fabrica")) names.push_back(e.path().filename());
    // A folder is listed in no particular order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"preferences.json", "preferences.json.keep", "preferences.json.toolong1"}));
    EXPECT_TRUE(reports.empty());
}

}  // namespace
