// Every committed fuzz corpus, the cases once found among them, replayed through its target:
// a case that crashes or trips a sanitizer fails here without a fuzzer at hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/targets/targets.hpp"

namespace {

class FuzzCorpus : public ::testing::TestWithParam<const char*> {};

TEST_P(FuzzCorpus, EveryCaseRunsCleanly) {
    const std::string target = GetParam();
    fuzz::Target run = fuzz::find(target);
    ASSERT_TRUE(run);
    const std::filesystem::path folder = std::filesystem::path(FABRICA_SOURCE_DIR) / "fuzz/corpus" / target;
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << folder;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(run(bytes.data(), bytes.size()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::Values("scene_file", "glb", "png", "preferences", "script"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
