// Looking files up through folder listings finds what the context's own lookup finds, for every
// kind of name a scene may give.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/context.hpp"
#include "engine/io/content_lookup.hpp"
#include "engine/io/late_files.hpp"
#include "tests/support/scratch_folder.hpp"

using namespace engine;
namespace fs = std::filesystem;

TEST(ContentLookup, FindsWhatTheContextFinds) {
    platform_test::ScratchFolder scratch;
    const std::string a = scratch / "a", b = scratch / "b";
    for (const char* folder : {"a/m/sub", "a/m/a_folder.glb", "b/m", "b/other"})
        fs::create_directories(scratch / folder);
    for (const char* file : {"a/m/both.glb", "b/m/both.glb", "b/m/only_b.glb", "a/m/sub/deep.glb", "b/other/x.glb",
                             "a/top.glb", "b/m/a_folder.glb"})
        platform_test::write_file(scratch / file, "x");
    fs::create_symlink(scratch / "b/m/only_b.glb", scratch / "a/m/link.glb");
    fs::create_symlink(scratch / "a/m/gone.glb", scratch / "a/m/broken.glb");
    fs::create_symlink(scratch / "b/other", scratch / "a/linked_folder");

    LateFiles late;
    late.expect(b + "/m/coming.glb");
    Context ctx;
    ctx.content_roots = {a, b, scratch / "missing_root"};
    ctx.late_files = &late;

    const std::string names[] = {
        "m/both.glb",        "m/only_b.glb",   "m/sub/deep.glb",
        "m/a_folder.glb",  // a folder in the first root, a file in the second
        "m/link.glb",        "m/broken.glb",   "m/none.glb",     "m/coming.glb", "top.glb", "linked_folder/x.glb",
        "m//both.glb",       "m/./both.glb",   "m/../top.glb",   "m/",           "",        "missing_folder/both.glb",
        b + "/m/only_b.glb", b + "/m/none.glb"};
    ContentLookup lookup(ctx);
    for (int pass = 0; pass < 2; ++pass)  // the second pass answers from the listings
        for (const std::string& name : names) EXPECT_EQ(lookup.resolve(name), ctx.resolve(name)) << name;
    EXPECT_EQ(lookup.resolve("m/both.glb"), a + "/m/both.glb");
    EXPECT_EQ(lookup.resolve("m/a_folder.glb"), b + "/m/a_folder.glb");
}
