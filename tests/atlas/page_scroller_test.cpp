// The help pages' scroller: fast swipes move one page, other drags end on the nearest page,
// the page marks follow, and the page-change objects hide at the ends.
#include <gtest/gtest.h>

#include <sstream>

#include "atlas/kinds.hpp"
#include "atlas/views/ScrollSnapRect.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/log.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

// A pager 400 units wide at the middle of a 1280 x 720 screen, one unit a pixel.
std::string pager_scene(int pages, int marks) {
    std::ostringstream s;
    s << R"({"objects": [{"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [)"
      << R"({"name": "audio121", "components": [{"kind": "RectTransform"}, {"kind": "Image"}]},)"
      << R"({"name": "Prev", "components": [{"kind": "RectTransform"}, {"kind": "Image"}, {"kind": "Button"}]},)"
      << R"({"name": "Next", "components": [{"kind": "RectTransform"}, {"kind": "Image"}, {"kind": "Button"}]},)"
      << R"({"name": "Title", "components": [{"kind": "RectTransform"}, {"kind": "Text"}]},)"
      << R"({"name": "Info", "components": [{"kind": "RectTransform", "size_delta": [400, 100]},)"
      << R"({"kind": "ScrollRect", "content": "Canvas/Info/Text"}], "children": [)"
      << R"({"name": "Text", "components": [{"kind": "RectTransform", "size_delta": [400, 100]}, {"kind": "Text"}]}]},)"
      << R"({"name": "Marks", "components": [{"kind": "RectTransform"}], "children": [)";
    for (int i = 0; i < marks; ++i)
        s << (i ? "," : "") << R"({"name": "Mark)" << i
          << R"(", "components": [{"kind": "RectTransform"}, {"kind": "Image"}]})";
    s << R"(]}, {"name": "Pager", "components": [{"kind": "RectTransform", "size_delta": [400.7, 300]}, {"kind": "Image"},)"
      << R"({"kind": "ScrollRect", "content": "Canvas/Pager/Pages", "horizontal": true, "vertical": false, "inertia": false},)"
      << R"({"kind": "ScrollSnapRect", "prevButton": "Canvas/Prev", "nextButton": "Canvas/Next",)"
      << R"("prevButtonTem": "Canvas/Prev", "nextButtonTem": "Canvas/Next", "unselectedPage": "off", "selectedPage": "on",)"
      << R"("pageSelectionIcons": "Canvas/Marks", "Audioicon": "Canvas/audio121", "audic": "Canvas/audio121",)"
      << R"("objname": "Canvas/Title", "infoname": "Canvas/Info/Text", "myScrollRect": "Canvas/Info", "oname": [)";
    for (int i = 0; i < pages; ++i) s << (i ? "," : "") << "\"Title " << i << "\"";
    s << R"(], "info": [)";
    for (int i = 0; i < pages; ++i) s << (i ? "," : "") << "\"Text " << i << "\"";
    s << R"(]}], "children": [{"name": "Pages", "components": [{"kind": "RectTransform"}], "children": [)";
    for (int i = 0; i < pages; ++i)
        s << (i ? "," : "") << R"({"name": "Page)" << i
          << R"(", "components": [{"kind": "RectTransform", "size_delta": [400, 300]}, {"kind": "Image"}]})";
    s << "]}]}]}]}";
    return s.str();
}

struct Pager : ::testing::Test {
    platform_test::ScratchFolder dir;
    fakes::World world;
    std::unique_ptr<engine::Scene> scene;
    atlas::ScrollSnapRect* pager = nullptr;
    std::vector<std::string> warnings;

    void make(int pages = 26, int marks = 26) {
        atlas::register_kinds(world.registry);
        engine::log::set_sink([this](engine::log::Level l, const std::string& line) {
            if (l == engine::log::Level::warning) warnings.push_back(line);
        });
        platform_test::write_file(dir / "pager.json", pager_scene(pages, marks));
        std::string err;
        scene = engine::load_scene_file(dir / "pager.json", world.context, &err);
        ASSERT_TRUE(scene) << err;
        scene->set_screen_size(1280, 720);
        scene->step(1.0f / 60);
        pager = scene->find("Pager")->get_component<atlas::ScrollSnapRect>();
    }
    void TearDown() override { engine::log::set_sink(nullptr); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) scene->step(1.0f / 60);
    }
    // A finger drag across the pager's middle by `dx` pixels over `frames_` frames, then settling.
    void drag(float dx, int steps) {
        engine::Vec2 from{640, 360};
        scene->input().touch_down(0, from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            scene->input().touch_move(0, from + engine::Vec2{dx * float(i) / float(steps), 0});
            frames(1);
        }
        scene->input().touch_up(0, from + engine::Vec2{dx, 0});
        frames(1);
        frames(120);
    }
    std::string mark(int i) {
        return scene->find("Mark" + std::to_string(i))->get_component<engine::UIImage>()->sprite;
    }
    bool shown(const char* name) { return scene->find(name) != nullptr; }
};

TEST_F(Pager, PagePositionsUseWholeUnits) {
    make(3, 3);
    ASSERT_EQ(pager->page_positions().size(), 3u);
    // W = 400 (400.7 truncated), total 1200: page i sits at i*400 - 600 + 200.
    EXPECT_EQ(pager->page_positions()[0], (engine::Vec2{400, 0}));
    EXPECT_EQ(pager->page_positions()[2], (engine::Vec2{-400, 0}));
    EXPECT_EQ(pager->fast_swipe_max(), 400);
    EXPECT_EQ(pager->content_position(), (engine::Vec2{400, 0}));
    EXPECT_EQ(scene->find("Title")->get_component<engine::Text>()->text, "Title 0");
}

TEST_F(Pager, AFastSwipeMovesExactlyOnePageAndASlowDragTheNearest) {
    make();
    struct Case {
        float dx;
        int steps;  // frames of 1/60 s
        int page;   // from page 0 unless said
    };
    // Fast (under 0.3 s), more than 100 and less than a page: one page, though under half a page.
    drag(-150, 6);
    EXPECT_EQ(pager->_currentPage, 1);
    EXPECT_EQ(pager->content_position(), pager->page_positions()[1]);  // snapped exactly
    EXPECT_EQ(scene->find("Title")->get_component<engine::Text>()->text, "Title 1");
    EXPECT_EQ(mark(1), "on");
    EXPECT_EQ(mark(0), "off");
    // Slow, under half a page: back to the nearest, page 1.
    drag(-150, 40);
    EXPECT_EQ(pager->_currentPage, 1);
    // Slow, past half a page: the next page.
    drag(-260, 40);
    EXPECT_EQ(pager->_currentPage, 2);
    // Fast but a whole page or more: the nearest page, here two pages on.
    drag(-820, 8);
    EXPECT_EQ(pager->_currentPage, 4);
    // A fast swipe the other way goes back one.
    drag(150, 6);
    EXPECT_EQ(pager->_currentPage, 3);
    EXPECT_EQ(mark(3), "on");
}

TEST_F(Pager, TheEndsClampAndPage25HidesTheNextPageObject) {
    make();
    drag(150, 6);  // before the first page
    EXPECT_EQ(pager->_currentPage, 0);
    EXPECT_FALSE(shown("Prev"));
    scene->dispatch("test", nullptr, [&] { pager->LerpToPage(24); });
    frames(90);
    EXPECT_TRUE(shown("Next"));
    EXPECT_TRUE(shown("Prev"));
    scene->find("Next")->get_component<engine::Button>()->click();
    frames(90);
    EXPECT_EQ(pager->_currentPage, 25);
    EXPECT_FALSE(shown("Next"));
    EXPECT_EQ(pager->content_position(), pager->page_positions()[25]);
}

TEST_F(Pager, AShorterPagerKeepsItsNextObjectOnItsLastPage) {
    make(5, 5);
    scene->dispatch("test", nullptr, [&] { pager->LerpToPage(9); });  // clamped to 4
    frames(90);
    EXPECT_EQ(pager->_currentPage, 4);
    EXPECT_TRUE(shown("Next"));
}

TEST_F(Pager, MismatchedPageMarksAreLeftOutWithAWarning) {
    make(5, 4);
    EXPECT_FALSE(pager->shows_page_selection());
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        "Different count of pages and selection icons - will not show page selection"),
              warnings.end());
    drag(-150, 6);
    EXPECT_EQ(pager->_currentPage, 1);  // paging still works
}

}  // namespace
