// A headless run (a script, the monkey) starts no desktop program: the links it follows and the
// shares it sends are logged, one line each, and the caller goes on as if they had opened.
#include "platform/desktop/headless_launcher.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/context.hpp"
#include "platform/desktop/app_host.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

using platform_test::ScopedEnv;
using platform_test::ScratchFolder;

TEST(HeadlessLauncher, SaysWhatItWouldStartOnOneLineAndSucceeds) {
    struct Case {
        std::vector<std::string> argv;
        std::string line;
    };
    const Case cases[] = {
        {{"xdg-open", "https://example.org/a?b=c"}, "headless run: not starting xdg-open https://example.org/a?b=c"},
        {{"xdg-email", "--subject", "Two words", "--body", "line one\nline two"},
         "headless run: not starting xdg-email --subject \"Two words\" --body \"line one\\x0aline two\""},
        {{"xdg-open", "say \"hi\""}, "headless run: not starting xdg-open \"say \\\"hi\\\"\""},
        {{"xdg-open", ""}, "headless run: not starting xdg-open \"\""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        platform::Launcher launch = platform::headless_launcher([&](const std::string& m) { lines.push_back(m); });
        EXPECT_TRUE(launch(c.argv));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], c.line);
    }
}

TEST(HeadlessLauncher, ShortensALongLineWithoutSplittingALetter) {
    std::vector<std::string> lines;
    platform::Launcher launch = platform::headless_launcher([&](const std::string& m) { lines.push_back(m); });
    std::string body;
    for (int i = 0; i < 300; ++i) body += "\xc3\xa9";  // é, two bytes each
    EXPECT_TRUE(launch({"xdg-email", "--body", body}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LE(lines[0].size(), 400u);
    ASSERT_GE(lines[0].size(), 4u);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 3), "...");
    EXPECT_NE(static_cast<unsigned char>(lines[0][lines[0].size() - 4]), 0xc3u) << "a letter was cut in two";
}

// The program's own wiring: the headless host's link opener and share sheet log instead of
// starting xdg-open or xdg-email. PATH names an empty folder, so that were the real launcher
// wired in, nothing would open here either and the line looked for would not be written.
TEST(HeadlessLauncher, TheHeadlessHostLogsLinksAndSharesInsteadOfOpeningThem) {
    ScratchFolder dir;
    std::filesystem::create_directories(dir / "empty");
    ScopedEnv path{"PATH", (dir / "empty").c_str()};
    ScopedEnv config{"XDG_CONFIG_HOME", (dir / "config").c_str()};
    ScopedEnv data{"XDG_DATA_HOME", (dir / "data").c_str()};
    engine::Context ctx;
    ctx.settings.push_back({"store_url_pattern", "https://store.example/app?id={id}"});
    platform::AppHost host(ctx, true, 64, 48);
    ASSERT_NE(ctx.system, nullptr);
    ASSERT_NE(ctx.share, nullptr);

    testing::internal::CaptureStderr();
    ctx.system->open_url("https://example.org/outside link");
    ctx.system->show_store_page("com.maker.atlas");
    ctx.share->share_text("A note", "Subject");
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_NE(err.find("headless run: not starting xdg-open \"https://example.org/outside link\"\n"), std::string::npos)
        << err;
    EXPECT_NE(err.find("headless run: not starting xdg-open https://store.example/app?id=com.maker.atlas\n"),
              std::string::npos)
        << err;
    // Without a mail program the share opens the folder that holds the note.
    EXPECT_NE(err.find("headless run: not starting xdg-open " + (dir / "data/fabrica")), std::string::npos) << err;
    EXPECT_EQ(err.find("could not"), std::string::npos) << err;
}

}  // namespace
