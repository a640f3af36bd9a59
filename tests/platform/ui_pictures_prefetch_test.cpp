// Interface pictures read ahead on threads of their own: the pictures, their order and their
// faults are what reading them one by one would give. And pictures let go of once uploaded,
// read again when needed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "platform/gl/ui_draw_list.hpp"
#include "platform/io/png_io.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

engine::Image plain(int w, int h, uint8_t shade) {
    engine::Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * size_t(h) * 4, shade);
    return img;
}

class PicturePrefetch : public ::testing::Test {
protected:
    platform_test::ScratchFolder dir;
    engine::Context ctx;
    platform::FontLibrary fonts;
    std::vector<std::string> warnings;

    void SetUp() override {
        std::filesystem::create_directories(dir / "ui");
        ctx.content_roots.push_back(dir.path());
        std::string error;
        ASSERT_TRUE(platform::write_png(plain(3, 2, 40), dir / "ui/a.png", &error)) << error;
        ASSERT_TRUE(platform::write_png(plain(5, 4, 200), dir / "ui/b.png", &error)) << error;
        platform_test::write_file(dir / "ui/broken.png", "not a picture");
        engine::log::set_sink([this](engine::log::Level level, const std::string& line) {
            if (level == engine::log::Level::warning) warnings.push_back(line);
        });
    }
    void TearDown() override {
        engine::log::set_sink(
            [](engine::log::Level, const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    }
};

}  // namespace

TEST_F(PicturePrefetch, PicturesReadAheadAreTheFilesInTheOrderAskedForWithTheSameFaults) {
    platform::UiAssets assets(&ctx, fonts);
    assets.prefetch({"ui/b", "ui/missing", "ui/broken", "ui/a", "ui/b", ""});
    // Asked for in another order than read: the textures follow the asking, as without reading ahead.
    const auto* a = assets.sprite("ui/a");
    const auto* b = assets.sprite("ui/b");
    ASSERT_TRUE(a && b);
    EXPECT_LT(a->texture, b->texture);
    EXPECT_EQ(a->width, 3);
    EXPECT_EQ(b->height, 4);
    EXPECT_EQ(a->image.rgba, plain(3, 2, 40).rgba);
    EXPECT_EQ(b->image.rgba, plain(5, 4, 200).rgba);

    EXPECT_FALSE(assets.sprite("ui/missing"));
    EXPECT_FALSE(assets.sprite("ui/broken"));
    EXPECT_FALSE(assets.sprite("ui/broken"));  // reported once
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("'ui/missing': not in the content folders"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("'ui/broken'"), std::string::npos) << warnings[1];

    // Read without reading ahead, the same faults say the same.
    platform::UiAssets direct(&ctx, fonts);
    EXPECT_FALSE(direct.sprite("ui/broken"));
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[2], warnings[1]);
}

TEST_F(PicturePrefetch, WhatTheFrameDidNotAskForIsLetGoAndReadAfreshLater) {
    platform::UiAssets assets(&ctx, fonts);
    assets.prefetch({"ui/a", "ui/b"});
    ASSERT_TRUE(assets.sprite("ui/a"));
    assets.drop_prefetched();
    std::string error;
    ASSERT_TRUE(platform::write_png(plain(7, 7, 9), dir / "ui/b.png", &error)) << error;
    const auto* b = assets.sprite("ui/b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->width, 7) << "the picture read ahead was let go of";
    // Reading ahead what is already here reads nothing again.
    assets.prefetch({"ui/a", "ui/b"});
    EXPECT_EQ(assets.sprite("ui/b"), b);
    // Going while still reading ahead is fine.
    platform::UiAssets leaving(&ctx, fonts);
    leaving.prefetch({"ui/a", "ui/b", "ui/broken"});
}

TEST_F(PicturePrefetch, APictureLetGoOfOnceOnATextureIsReadAgainWhenNeeded) {
    platform::UiAssets assets(&ctx, fonts);
    const auto* a = assets.sprite("ui/a");
    ASSERT_TRUE(a);
    assets.release_image("ui/a");
    EXPECT_TRUE(a->image.rgba.empty());
    EXPECT_EQ(a->width, 3) << "the sprite keeps its size";
    const engine::Image* again = assets.image("ui/a");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->rgba, plain(3, 2, 40).rgba);

    // A picture made at run time has no file to come back from: it keeps its image.
    auto made = std::make_shared<engine::Image>(plain(2, 2, 77));
    const auto* shown = assets.picture(made);
    ASSERT_TRUE(shown);
    const std::string made_name = [&] {
        for (const auto& [name, s] : assets.sprites())
            if (&s == shown) return name;
        return std::string();
    }();
    assets.release_image(made_name);
    EXPECT_EQ(shown->image.rgba, made->rgba);

    // A file changed into another size since would not fit where the first went: refused.
    std::string error;
    assets.release_image("ui/a");
    ASSERT_TRUE(platform::write_png(plain(6, 6, 1), dir / "ui/a.png", &error)) << error;
    EXPECT_FALSE(assets.image("ui/a"));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'ui/a'"), std::string::npos) << warnings[0];
    EXPECT_FALSE(assets.image("ui/unknown"));
}
