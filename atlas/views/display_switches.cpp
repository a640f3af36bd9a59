#include "atlas/views/display_switches.hpp"

#include "atlas/scene/names.hpp"
#include "engine/animator.hpp"
#include "engine/camera.hpp"

namespace atlas {

namespace {

// A panel is shown while it is present and, when it slides, slid in. The search panel stays
// present while it is away (the view choices relabel it by name), so its presence alone
// would keep the labels switched as they are for good.
bool shown(const engine::Component& from, const char* panel) {
    engine::GameObject* o = from.find(panel);
    if (!o) return false;
    auto* slide = o->get_component<engine::Animator>();
    return !slide || !slide->parameters.count(flags::SlideOut) || slide->get_bool(flags::SlideOut);
}

}  // namespace

void background::start() {
    engine::need(Mainanimation_icon).set_active(false);
    engine::need(Main3d_icon).set_active(true);
    backchange = false;
}

void background::hidek() {
    auto& camera = need<engine::Camera>(names::MainCamera);
    if (!backchange) {
        camera.background = engine::Color::white();
        backchange = true;
        engine::need(Main3d_icon).set_active(false);
        engine::need(Mainanimation_icon).set_active(true);
    } else {
        engine::need(Main3d_icon).set_active(true);
        engine::need(Mainanimation_icon).set_active(false);
        camera.background = kDarkBackground;
        backchange = false;
    }
}

void Label_script::start() {
    conviewd = false;
    myColor = kHighlight;
}

void Label_script::hidek() {
    if (shown(*this, names::helppanel) || shown(*this, names::Search)) return;
    if (conviewd) {
        engine::need(iimg).color = engine::Color::white();
        conviewd = false;
    } else {
        myColor = kHighlight;
        engine::need(iimg).color = myColor;
        conviewd = true;
        engine::need(blackl).set_active(true);
    }
}

void Label_script::update() {
    if (conviewd) {
        bool white = engine::need_component<background>(BGcheak).backchange;
        engine::need(blackl).set_active(white);
        engine::need(Whitel).set_active(!white);
        engine::need(MainObjparent).set_active(false);
    } else {
        engine::need(MainObjparent).set_active(true);
        engine::need(blackl).set_active(false);
        engine::need(Whitel).set_active(false);
    }
}

}  // namespace atlas
