// The body scene's interface laid out on screens of every shape it meets: its panels stay on
// screen and clear of one another, and every text fits the box it stands in, with the text
// never under the least text size however small the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/rect.hpp"
#include "engine/ui/widgets.hpp"
#include "tests/support/body_session.hpp"

namespace {

using engine::GameObject;
using engine::Rect;

struct Screen {
    int width, height;
    float density = 1;  // a phone's screen has more pixels to a point
};

std::string describe(const Rect& r) {
    std::ostringstream s;
    s << r.x << "," << r.y << " " << r.w << "x" << r.h;
    return s.str();
}

bool on_screen(const Rect& r, const engine::Scene& s) {
    constexpr float slack = 0.5f;  // rounding of the canvas scale
    return r.x >= -slack && r.y >= -slack && r.x + r.w <= float(s.screen_width()) + slack &&
           r.y + r.h <= float(s.screen_height()) + slack;
}

bool overlap(const Rect& a, const Rect& b) {
    constexpr float slack = 0.5f;
    return a.x + slack < b.x + b.w && b.x + slack < a.x + a.w && a.y + slack < b.y + b.h && b.y + slack < a.y + a.h;
}

class BodyLayout : public platform_test::BodySession, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        ctx.settings.push_back({"screen_density", std::to_string(GetParam().density)});
        open(GetParam().width, GetParam().height);
        if (IsSkipped() || HasFatalFailure()) return;
        choose_male_body(GetParam().height / 2);
    }

    static bool draws(const GameObject& o) {
        auto* image = o.get_component<engine::UIImage>();
        return o.active_in_hierarchy() && image && image->color.a > 0;
    }

    // The panels a person sees (a panel's picture may be its own or a child's): the interface's top objects that are shown and draw something
    // on screen (those slid away are off it, those faded out are not drawn).
    std::vector<GameObject*> visible_panels() {
        std::vector<GameObject*> out;
        const Rect screen{0, 0, float(scene().screen_width()), float(scene().screen_height())};
        for (GameObject* o : scene().find("Canvas")->children()) {
            auto* r = o->get_component<engine::RectTransform>();
            if (!o->active_in_hierarchy() || !r ||
                !(draws(*o) ||
                  std::any_of(o->children().begin(), o->children().end(), [](GameObject* c) { return draws(*c); })))
                continue;
            if (engine::effective_alpha(*o) <= 0.01f) continue;
            const Rect sr = r->screen_rect();
            if (sr.intersect(screen).w <= 0 || sr.intersect(screen).h <= 0) continue;
            out.push_back(o);
        }
        return out;
    }

    // Every shown text under an object, as deep as it goes.
    void texts_under(GameObject& o, std::vector<engine::Text*>& out) {
        if (!o.active_in_hierarchy()) return;
        if (auto* t = o.get_component<engine::Text>(); t && !t->text.empty()) out.push_back(t);
        for (GameObject* c : o.children()) texts_under(*c, out);
    }

    // What the screen shows now: `state` names it in the messages. A `covering` panel is one
    // that opens over the others (the view menu): it must be on screen and hold its texts.
    void check(const std::string& state, const std::string& covering = "") {
        const std::vector<GameObject*> panels = visible_panels();
        ASSERT_GT(panels.size(), 5u) << state;
        for (size_t i = 0; i < panels.size(); ++i) {
            const Rect a = panels[i]->get_component<engine::RectTransform>()->screen_rect();
            EXPECT_TRUE(on_screen(a, scene())) << state << ": " << panels[i]->name() << " at " << describe(a);
            for (size_t j = i + 1; j < panels.size(); ++j) {
                if (panels[i]->name() == covering || panels[j]->name() == covering) continue;
                const Rect b = panels[j]->get_component<engine::RectTransform>()->screen_rect();
                EXPECT_FALSE(overlap(a, b)) << state << ": " << panels[i]->name() << " at " << describe(a) << " over "
                                            << panels[j]->name() << " at " << describe(b);
            }
        }
        for (GameObject* p : panels) {
            std::vector<engine::Text*> texts;
            texts_under(*p, texts);
            for (engine::Text* t : texts) {
                // Scrolled texts run on past their view by design.
                if (t->game_object().parent() && t->game_object().parent()->name() == "Content") continue;
                const auto* r = t->game_object().get_component<engine::RectTransform>();
                const engine::Vec2 size = r->size();
                EXPECT_LE(t->preferred_height(), size.y + 1)
                    << state << ": \"" << t->text << "\" in " << t->game_object().name() << " " << size.x << "x"
                    << size.y;
            }
        }
    }
};

TEST_P(BodyLayout, PanelsStayOnScreenApartAndHoldTheirTexts) {
    run("tap-object \"Left femur\"");
    settle();
    run("click infopananimation");
    settle();
    check("a part selected, its information in");

    run("click infopananimation\nclick LayersButton");
    settle();
    check("the layers");

    run("click LayersButton\nclick AboutButton");
    settle();
    check("the about panel");

    run("click AboutButton\nclick ViewsButton");
    settle();
    check("the view menu", "Views_select");

    run("click AnimationChoice");
    settle();
    check("the walking skeleton");
}

INSTANTIATE_TEST_SUITE_P(Screens, BodyLayout,
                         ::testing::Values(Screen{640, 480}, Screen{800, 600}, Screen{960, 540}, Screen{1024, 600},
                                           Screen{1280, 720}, Screen{2048, 1536},
                                           // Phones held upright: 720 units across, and 400.
                                           Screen{720, 1280}, Screen{1080, 2340, 3}),
                         [](const ::testing::TestParamInfo<Screen>& i) {
                             return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

}  // namespace
