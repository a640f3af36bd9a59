// Background scene loading: progress from the work done, a failed load, and loads that race
// a reload or a newer load.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/scene_manager.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

using platform_test::ScratchFolder;
using platform_test::write_file;

struct Loading : ::testing::Test {
    ScratchFolder dir;
    fakes::World world;
    std::unique_ptr<engine::SceneManager> scenes;

    void SetUp() override {
        std::filesystem::create_directories(dir / "scenes");
        write_file(dir / "scenes/start.json", R"({"objects": [{"name": "Start"}]})");
        // Enough meshes that reading takes several reports.
        std::string meshes, objects;
        for (int i = 0; i < 12; ++i) {
            meshes += std::string(i ? ", " : "") + "\"m" + std::to_string(i) + "\": \"builtin:cube\"";
            objects += std::string(i ? ", " : "") + "{\"name\": \"Box" + std::to_string(i) +
                       "\", \"components\": [{\"kind\": \"Renderer\", \"mesh\": \"m" + std::to_string(i) +
                       "\"}, {\"kind\": \"MeshCollider\"}]}";
        }
        write_file(dir / "scenes/body.json",
                   "{\"assets\": {\"meshes\": {" + meshes + "}}, \"objects\": [" + objects + "]}");
        write_file(dir / "scenes/broken.json",
                   R"({"objects": [{"name": "A", "components": [{"kind": "NoSuchKind"}]}]})");
        world.context.content_roots = {dir.path()};
        scenes = std::make_unique<engine::SceneManager>(world.context);
        std::string err;
        ASSERT_TRUE(scenes->load_now(dir / "scenes/start.json", &err)) << err;
    }

    // Polls as the frame loop does until the operation is done; the progress seen at each poll.
    std::vector<float> run(const std::shared_ptr<engine::LoadOperation>& op, std::string* error = nullptr) {
        std::vector<float> seen;
        for (int i = 0; i < 2000 && !op->done(); ++i) {
            seen.push_back(op->progress());
            std::string err;
            scenes->poll(&err);
            if (!err.empty() && error) *error = err;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        seen.push_back(op->progress());
        return seen;
    }
    bool on_screen(const char* name) { return scenes->current()->find(name) != nullptr; }
};

TEST_F(Loading, ProgressRisesThroughReadingBuildingAndCollidersToTheSwap) {
    auto op = scenes->load_async("body");
    auto seen = run(op);
    ASSERT_TRUE(op->done());
    EXPECT_FALSE(op->failed()) << op->error();
    EXPECT_TRUE(on_screen("Box0"));
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]) << "at poll " << i;
    // Each main-thread stage is seen for at least one poll before the swap.
    EXPECT_NE(std::find(seen.begin(), seen.end(), 0.85f), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), 0.9f), seen.end());
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(scenes->pending(), nullptr);
}

TEST_F(Loading, AFailedLoadReportsOneMessageAndKeepsTheSceneOnScreen) {
    for (const char* name : {"broken", "missing"}) {
        auto op = scenes->load_async(name);
        std::string error;
        run(op, &error);
        ASSERT_TRUE(op->failed()) << name;
        EXPECT_EQ(op->error().find('\n'), std::string::npos);
        EXPECT_TRUE(on_screen("Start")) << name;
    }
    auto op = scenes->load_async("broken");
    run(op);
    EXPECT_NE(op->error().find("broken.json"), std::string::npos) << op->error();
    EXPECT_NE(op->error().find("NoSuchKind"), std::string::npos) << op->error();
    // The scene on screen still runs and can load again.
    scenes->current()->step(1.0f / 60);
    auto again = scenes->load_async("body");
    run(again);
    EXPECT_TRUE(on_screen("Box0"));
}

TEST_F(Loading, AReloadCancelsALoadThatTheReloadedSceneHadStarted) {
    auto op = scenes->load_async("body");
    scenes->reload();
    EXPECT_TRUE(scenes->poll(nullptr));  // the reload happens at once
    EXPECT_TRUE(on_screen("Start"));
    EXPECT_TRUE(op->failed());
    // Whenever its reading ends, the cancelled load never takes the screen.
    for (int i = 0; i < 50; ++i) {
        scenes->poll(nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(on_screen("Start"));
    EXPECT_FALSE(on_screen("Box0"));
}

TEST_F(Loading, ANewerLoadWinsOverAnOlderOne) {
    auto first = scenes->load_async("body");
    auto second = scenes->load_async("start");
    run(second);
    EXPECT_TRUE(first->failed());
    EXPECT_FALSE(second->failed());
    for (int i = 0; i < 20; ++i) scenes->poll(nullptr);
    EXPECT_TRUE(on_screen("Start"));
}

}  // namespace
