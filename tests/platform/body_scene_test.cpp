// End-to-end checks on the male body scene that opens by default: the real scene file with the
// generated meshes, driven by the scripted runner and drawn by the headless host, so what is
// checked is what a person would see and touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/camera/SmoothOrbitViewchanger.hpp"
#include "atlas/kinds.hpp"
#include "atlas/selection/childActive.hpp"
#include "atlas/selection/kmain.hpp"
#include "atlas/selection/knowobjects.hpp"
#include "engine/camera.hpp"
#include "engine/collider.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/runner/script_runner.hpp"
#include "engine/scene_manager.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/widgets.hpp"
#include "platform/desktop/app_host.hpp"
#include "tests/support/body_session.hpp"
#include "tests/support/parts_file.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kMillimetre = 0.01f;  // the scene is in decimetres
const std::string kPartsFile = FABRICA_SOURCE_DIR "/content/parts/male.json";

struct PartEntry {
    std::string name, description;
    engine::Color colour;
};

// The parts file by id, so the checks name parts the way the content does.
std::map<std::string, PartEntry> read_parts() {
    std::map<std::string, PartEntry> out;
    for (const auto& p : test_support::read_parts_file(kPartsFile)) {
        const auto& c = p["colour"];
        out[p["id"].get<std::string>()] = {p["name"], p["description"],
                                           engine::Color(c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), 1)};
    }
    return out;
}

struct Rgb {
    float r, g, b;
};

class BodyScene : public platform_test::BodySession {
protected:
    int width = kWidth, height = kHeight;  // of the screen

    void SetUp() override {
        parts = read_parts();
        ASSERT_FALSE(parts.empty()) << "cannot read " << kPartsFile;
        // The pictures are compared by colour where bone lies over organs, and bone and lung
        // differ little: multisampling keeps each pixel's colour to what covers it, where the
        // smoothing pass would also blend across the low-contrast edges a little.
        ctx.settings.push_back({"render_antialiasing", "msaa"});
        open(width, height);
        if (IsSkipped() || HasFatalFailure()) return;
        choose_male_body(360);
    }

    // The muscles cover most bones: hidden through their layer button, as a person would.
    void hide_muscles() {
        run("click LayersButton\nframes 30\nclick \"Layer All muscles\"\nframes 2\nclick LayersButton\nframes 30");
    }

    engine::Camera& camera() { return *scene().main_camera(); }
    const std::string& name_of(const std::string& id) { return parts.at(id).name; }

    GameObject& part(const std::string& id) {
        for (auto& r : controller().Brain)
            if (r->name() == name_of(id)) return *r.get();
        ADD_FAILURE() << "no part " << id;
        return *controller().Brain.front().get();
    }

    Vec2 screen_of(Vec3 world) {
        Vec3 s = camera().world_to_screen_point(world);
        return {s.x, s.y};
    }

    // The part's bounds on screen, in pixels (origin lower left).
    engine::Rect screen_bounds(GameObject& o) {
        Vec3 lo, hi;
        o.get_component<engine::Renderer>()->world_bounds(lo, hi);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (int i = 0; i < 8; ++i) {
            Vec2 p = screen_of({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    engine::Image picture() { return ctx.capture->capture(); }

    static Rgb pixel(const engine::Image& im, int x, int y) {
        const uint8_t* p = &im.rgba[(size_t(im.height - 1 - y) * size_t(im.width) + size_t(x)) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }

    // The first part a ray through a screen point meets, or null.
    GameObject* part_at(Vec2 p) {
        engine::SceneHit hit = scene().raycast(camera().screen_point_to_ray(p));
        return hit.object;
    }

    std::string ui_text(const std::string& name) { return scene().find(name)->get_component<engine::Text>()->text; }

    std::map<std::string, PartEntry> parts;
};

TEST_F(BodyScene, EveryPartIsSelectableWithItsOwnNameMaterialsDescriptionAndParent) {
    atlas::kmain& k = controller();
    ASSERT_GE(k.Brain.size(), 60u);
    size_t shown = 0;
    for (auto& r : k.Brain) shown += r->active_in_hierarchy();
    EXPECT_EQ(shown, parts.size()) << "every part of the parts file is in the part list, shown";
    EXPECT_GT(k.Brain.size(), shown) << "the female model's parts are listed too, away";
    ASSERT_TRUE(scene().find("SKELETON") && scene().find("Organ") && scene().find("Myapp"));

    std::set<std::string> names;
    for (auto& r : k.Brain) {
        GameObject& p = *r.get();
        SCOPED_TRACE(p.name());
        EXPECT_TRUE(names.insert(p.name()).second) << "names are unique";
        if (!p.active_in_hierarchy()) continue;  // the other model
        auto* know = p.get_component<atlas::knowobjects>();
        ASSERT_NE(know, nullptr);
        ASSERT_EQ(know->materials.size(), 2u);
        const engine::Material &normal = *know->materials[0], &xray = *know->materials[1];
        EXPECT_FALSE(normal.transparent());
        EXPECT_TRUE(xray.transparent());
        EXPECT_LT(xray.color.a, 0.5f);
        // Pale, cool glass: bluer than the part and never darker, so it shows on a dark background.
        EXPECT_GE(xray.color.b, normal.color.b) << "the X-ray material is cool";
        EXPECT_GT(xray.color.r + xray.color.g + xray.color.b, 1.8f) << "the X-ray material is bright";
        ASSERT_FALSE(know->objectinfo.empty());
        EXPECT_GT(know->objectinfo[0].size(), 40u);
        GameObject* parent = know->parentobject.get();
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(scene().find(parent->name()), parent) << "the parent is found by the name its button shows";
        auto* group = parent->get_component<atlas::childActive>();
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(std::any_of(group->Childgameobject.begin(), group->Childgameobject.end(),
                                [&](auto& c) { return c.get() == &p; }));
        ASSERT_NE(p.get_component<engine::Renderer>(), nullptr);
        EXPECT_NE(p.get_component<engine::Renderer>()->mesh, nullptr);
        EXPECT_NE(p.get_component<engine::MeshCollider>(), nullptr);
        EXPECT_NE(p.get_component<atlas::SmoothOrbitViewchanger>(), nullptr);
    }
    for (int g = 1; g <= 4; ++g) {
        EXPECT_FALSE(k.group(g)->empty()) << "group " << g;
        for (auto& m : *k.group(g))
            EXPECT_TRUE(names.count(m->name())) << m->name() << " of group " << g << " is a part of the list";
    }
}

TEST_F(BodyScene, TheWholeBodyFacesTheCameraAtStartBesideThePanels) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& r : controller().Brain) {
        engine::Rect b = screen_bounds(*r.get());
        x0 = std::min(x0, b.x), y0 = std::min(y0, b.y), x1 = std::max(x1, b.x + b.w), y1 = std::max(y1, b.y + b.h);
    }
    // In the middle of the area the panels leave free, clear of the columns on either side and
    // of the toolbar along the bottom, and filling its height.
    engine::Rect free = scene().find("FreeArea")->get_component<engine::RectTransform>()->screen_rect();
    EXPECT_GE(y0, free.y);
    EXPECT_LE(y1, free.y + free.h);
    EXPECT_GT(y1 - y0, 0.8f * free.h) << "the body fills the height of the free area";
    EXPECT_NEAR((x0 + x1) / 2, free.center().x, 20);
    engine::Rect info = scene().find("Info")->get_component<engine::RectTransform>()->screen_rect();
    EXPECT_LT(x1, info.x) << "the information panel does not cover the body";
    // Facing the camera: the heart (on the body's left) shows on the right of the picture.
    EXPECT_GT(screen_of(part("heart").get_component<engine::Renderer>()->world_center()).x, (x0 + x1) / 2);
    // The first touch that ended the introduction left its invitation in the information panel.
    EXPECT_EQ(ui_text("Objectname"), "Select An Object");
    EXPECT_EQ(ui_text("Content"), "Select An Object for More information");
}

TEST_F(BodyScene, TappingTheFemurShowsItsTitleAndDescriptionInTheSelectionMaterial) {
    hide_muscles();
    GameObject& femur = part("femur_left");
    engine::Rect b = screen_bounds(femur);
    auto cyan_pixels = [&] {
        engine::Image im = picture();
        int n = 0;
        for (int y = int(b.y); y < int(b.y + b.h); ++y)
            for (int x = int(b.x); x < int(b.x + b.w); ++x) {
                Rgb c = pixel(im, x, y);
                n += c.g > c.r + 0.3f && c.b > c.r + 0.3f;
            }
        return n;
    };
    EXPECT_EQ(cyan_pixels(), 0);

    run("tap-object \"" + femur.name() + "\"\nframes 30");
    EXPECT_EQ(controller().objectname, femur.name());
    EXPECT_EQ(ui_text("Objectname"), femur.name());
    EXPECT_EQ(ui_text("Content"), parts.at("femur_left").description);
    EXPECT_EQ(femur.get_component<engine::Renderer>()->shared_material, controller().Select_material);
    EXPECT_GT(cyan_pixels(), 500) << "the selected femur shows in the highlight";
    EXPECT_EQ(ui_text("ParentName"), femur.get_component<atlas::knowobjects>()->parentobject->name());
}

TEST_F(BodyScene, XRayOnTheRibCageShowsTheHeartAndLungsThroughIt) {
    std::set<GameObject*> cage;
    for (auto& m : controller().Group1) cage.insert(m.get());

    // Points where a ray meets the rib cage first and the organ right behind it.
    auto points_behind_the_cage = [&](const std::string& organ_id) {
        GameObject* organ = &part(organ_id);
        engine::Rect b = screen_bounds(*organ);
        std::vector<Vec2> found;
        for (float y = b.y; y < b.y + b.h; y += 3)
            for (float x = b.x; x < b.x + b.w; x += 3) {
                engine::Ray ray = camera().screen_point_to_ray({x, y});
                engine::SceneHit hit = scene().raycast(ray);
                if (!cage.count(hit.object)) continue;
                while (cage.count(hit.object))
                    hit = scene().raycast({hit.point + ray.direction * kMillimetre, ray.direction});
                if (hit.object == organ) found.push_back({x, y});
            }
        return found;
    };
    std::map<std::string, std::vector<Vec2>> behind;
    for (const char* organ : {"heart", "lung_left", "lung_right"}) {
        behind[organ] = points_behind_the_cage(organ);
        ASSERT_GE(behind[organ].size(), 20u) << organ << " lies behind the rib cage";
    }

    // What those points show with the cage in front, and with the cage taken away.
    engine::Image with_cage = picture();
    for (GameObject* c : cage) c->set_active(false);
    run("frames 1");
    engine::Image organs_bare = picture();
    for (GameObject* c : cage) c->set_active(true);

    run("tap-object \"" + name_of("rib_5_left") + "\"\nframes 30\nclick X-ray\nframes 10");
    ASSERT_EQ(controller().SelectedGroupobj, 1) << "a part of the rib cage is selected";
    for (GameObject* c : cage)
        EXPECT_EQ(c->get_component<engine::Renderer>()->shared_material,
                  c->get_component<atlas::knowobjects>()->materials[1])
            << c->name();
    engine::Image xray = picture();

    auto distance = [](Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
    for (auto& [organ, points] : behind) {
        int hidden = 0, seen_through = 0, cage_shows = 0;
        // The tapped rib shows the selection's colour, not the X-ray.
        const GameObject* selected = &part("rib_5_left");
        points.erase(std::remove_if(points.begin(), points.end(), [&](Vec2 p) { return part_at(p) == selected; }),
                     points.end());
        for (Vec2 p : points) {
            Rgb before = pixel(with_cage, int(p.x), int(p.y)), bare = pixel(organs_bare, int(p.x), int(p.y)),
                after = pixel(xray, int(p.x), int(p.y));
            hidden += distance(before, bare) > 0.3f;
            seen_through += distance(after, bare) < distance(after, before);
            cage_shows += distance(after, bare) > 0.04f;
        }
        // See-through, not gone: the glass of the ribs still shows over what lies inside.
        EXPECT_GT(cage_shows, int(points.size()) * 6 / 10) << organ << ": the X-rayed cage is still seen";
        EXPECT_GT(hidden, int(points.size()) * 8 / 10) << organ << " is hidden by the cage before the X-ray";
        EXPECT_GT(seen_through, int(points.size()) * 8 / 10) << organ << " shows through the X-rayed cage";
    }
}

struct IsolateCase {
    const char* tapped;
    int group;         // the group the selected part belongs to, 0 for none
    bool from_behind;  // turn the body round first
};

class BodySceneIsolate : public BodyScene, public ::testing::WithParamInterface<IsolateCase> {};

TEST_P(BodySceneIsolate, LeavesOnlyThePartAndItsGroup) {
    if (GetParam().from_behind) run("drag 300 300 800 300 0.5\nframes 60");
    run("tap-object \"" + name_of(GetParam().tapped) + "\"\nframes 30\nclick Isolate\nframes 80");
    atlas::kmain& k = controller();
    ASSERT_EQ(k.SelectedGroupobj, GetParam().group);
    std::set<std::string> expected{k.Brain[size_t(k.Objid)]->name()};
    if (GetParam().group)
        for (auto& m : *k.group(GetParam().group)) expected.insert(m->name());
    for (auto& r : k.Brain) EXPECT_EQ(r->active_self(), expected.count(r->name()) == 1) << r->name();
    // The camera has glided to the part: it sits in the free area, large.
    engine::Rect b = screen_bounds(*k.Brain[size_t(k.Objid)].get());
    Vec2 c = b.center();
    EXPECT_GT(c.x, 264);
    EXPECT_LT(c.x, 864);
    EXPECT_GT(std::max(b.w / 600, b.h / kHeight), 0.5f) << "the part fills much of the view";

    // Home reloads the scene: every part is back and nothing is selected.
    run("click HomeButton\nframes 2");
    for (auto& r : controller().Brain) EXPECT_TRUE(r->active_self()) << r->name();
    EXPECT_FALSE(controller().selectedobj);
    EXPECT_FLOAT_EQ(camera().orthographic_size, 9.6f);
}

INSTANTIATE_TEST_SUITE_P(Parts, BodySceneIsolate,
                         ::testing::Values(IsolateCase{"femur_left", 0, false}, IsolateCase{"rib_5_left", 1, false},
                                           IsolateCase{"vertebra_l3", 2, true}),
                         [](const auto& info) { return std::string(info.param.tapped); });

class BodySceneGlide : public BodyScene, public ::testing::WithParamInterface<const char*> {};

// A double tap glides to a part far from the body's centre; turning then turns about that part,
// which stays in the free area whichever way the finger goes.
TEST_P(BodySceneGlide, TurningAfterTheGlideKeepsThePartInTheFreeArea) {
    hide_muscles();
    GameObject& p = part(GetParam());
    const std::string tap = "tap-object \"" + p.name() + "\"\n";
    run(tap + "frames 5\n" + tap);
    settle();
    ASSERT_EQ(controller().objectname, p.name());
    auto& orbit = *scene().find("CameraSystem")->get_component<atlas::SmoothOrbitCam>();
    const Vec3 centre = p.get_component<engine::Renderer>()->world_center();
    EXPECT_LT((p.transform().position() - centre).length(), kMillimetre) << "the part stands at its centre";
    // The glide's last frames, long here, leave the pivot a few millimetres short of the part.
    EXPECT_LT((orbit.target->transform().position() - centre).length(), 10 * kMillimetre) << "the orbit pivots on it";

    engine::Rect free = scene().find("FreeArea")->get_component<engine::RectTransform>()->screen_rect();
    engine::Rect info = scene().find("Info")->get_component<engine::RectTransform>()->screen_rect();
    auto check = [&](const std::string& what) {
        Vec2 c = screen_of(centre);
        EXPECT_TRUE(free.contains(c)) << what << ": the part at " << c.x << ", " << c.y;
        EXPECT_FALSE(info.contains(c)) << what;
        EXPECT_GT(screen_bounds(p).h, 0.2f * free.h) << what << ": still large";
    };
    check("after the glide");
    for (const char* drag : {"drag 500 300 640 300 0.3", "drag 500 300 500 440 0.3", "drag 700 300 300 250 0.4"}) {
        run(drag);
        settle();
        check(drag);
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, BodySceneGlide, ::testing::Values("carpals_left", "metatarsals_right", "cranium"));

// A phone held upright, 720 units across, and a dense one (1080 x 2340 pixels, three to a
// point), whose canvas is 400 units across: the information panel is a sheet along the bottom
// and the operations a row along the top; the camera frames the model between them, and a glide
// its part.
struct Phone {
    int width, height;
    float density;
};

class BodyScenePortrait : public BodyScene, public ::testing::WithParamInterface<Phone> {
protected:
    BodyScenePortrait() {
        width = GetParam().width, height = GetParam().height;
        ctx.settings.push_back({"screen_density", std::to_string(GetParam().density)});
    }
    engine::Rect rect(const std::string& name) {
        return obj(name).get_component<engine::RectTransform>()->screen_rect();
    }
    // Drawn: active, not faded out, and on the screen.
    bool on_screen(const std::string& name) {
        GameObject& o = obj(name);
        const engine::Rect r = rect(name).intersect({0, 0, float(width), float(height)});
        return o.active_in_hierarchy() && engine::effective_alpha(o) > 0.01f && r.w > 1 && r.h > 1;
    }
    // Lets the panels' slides (0.35 seconds at most) finish.
    void slide() {
        runner->frame_time = 0.3f;
        run("frames 2");
        runner->frame_time = 1.0f / 60.0f;
    }
    bool inside_screen(const engine::Rect& r) {
        return r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= width + 0.5f && r.y + r.h <= height + 0.5f;
    }
    static bool overlap(const engine::Rect& a, const engine::Rect& b) {
        const engine::Rect i = a.intersect(b);
        return i.w > 0.5f && i.h > 0.5f;
    }
    std::string at(float fx, float fy) {
        return std::to_string(int(fx * width)) + " " + std::to_string(int(fy * height));
    }
    // Selects the part by a double tap, which glides to it, and opens the sheet.
    void choose(GameObject& p) {
        const std::string tap = "tap-object \"" + p.name() + "\"\n";
        run(tap + "frames 5\n" + tap);
        settle();
        run("click infopananimation");
        settle();
        ASSERT_EQ(controller().objectname, p.name());
    }
};

TEST_P(BodyScenePortrait, TheSheetAndTheRowLeaveTheModelItsAreaAndAGlideFramesThePartInIt) {
    hide_muscles();
    GameObject& p = part("carpals_left");
    choose(p);
    const engine::Rect free = rect("FreeArea"), info = rect("Info"), ops = rect("INFOHI"), hint = rect("Hint");
    EXPECT_GE(info.y, 0) << "the sheet is in";
    EXPECT_GT(info.w, 0.9f * width) << "a sheet across the screen";
    EXPECT_LE(info.y + info.h, free.y) << "below the model's area";
    EXPECT_GE(ops.y, free.y + free.h) << "the operations' row above it";
    EXPECT_GT(ops.w, 0.9f * width);
    EXPECT_GE(hint.y, 0);
    EXPECT_LE(hint.y + hint.h, info.y) << "the hint clear of the sheet";
    EXPECT_GT(free.h, 0.25f * height);

    const Vec3 centre = p.get_component<engine::Renderer>()->world_center();
    const std::string turns[] = {"frames 1", "drag " + at(0.5f, 0.62f) + " " + at(0.7f, 0.62f) + " 0.3",
                                 "drag " + at(0.5f, 0.62f) + " " + at(0.5f, 0.7f) + " 0.3"};
    for (const std::string& drag : turns) {
        run(drag);
        settle();
        const Vec2 c = screen_of(centre);
        EXPECT_TRUE(free.contains(c)) << drag << ": the part at " << c.x << ", " << c.y;
        EXPECT_FALSE(info.contains(c) || ops.contains(c)) << drag;
    }
}

// Each panel opened in turn over a chosen part with its sheet in: it lies on the screen, clear of
// the panels that stay up with it, and a panel that is no dialog leaves the part in sight.
struct PanelCase {
    const char* panel;
    const char* open;
    const char* close;
    bool picker;  // opens over the tools along the bottom, the model choice among them
    bool dialog;  // covers the model while it is up
    bool modal;   // dims and covers everything else too
};

const PanelCase kPanels[] = {
    {"layerSideMenuInOut", "click LayersButton", "click LayersButton", false, false, false},
    {"LanguagePanel", "click language_BG", "click language_BG", true, false, false},
    {"DrawTools", "click DrawToggle", "click DrawToggle", true, false, false},
    {"Search", "click SearchButton", "click SearchButton", false, true, false},
    {"SideMenuInOut", "click AboutButton", "click AboutButton", false, true, false},
    {"HelpBox", "click HelpButton", "click HelpClose", false, true, true},
    {"DrawBar", "click DrawToggle\nclick DrawButton", "click DoneButton\nclick DrawToggle", false, false, false},
    {"PictureHolder", "click DrawToggle\nclick CaptureButton", "click PreviewCancel\nclick DrawToggle", false, true,
     true},
    {"Views_select", "click ViewsButton", "", false, true, true},
    {"Views_select2", "click ButtonOP", "", false, true, true},  // from the view menu
};

TEST_P(BodyScenePortrait, EveryPanelFitsTheScreenClearOfTheOthersAndOfThePart) {
    hide_muscles();
    GameObject& p = part("femur_left");
    choose(p);
    const Vec3 centre = p.get_component<engine::Renderer>()->world_center();
    const char* always[] = {"Info", "INFOHI", "parent", "home", "Hint", "MF"};
    for (const PanelCase& c : kPanels) {
        SCOPED_TRACE(c.panel);
        // The layers put the sheet and the operation row away: both back in before each panel.
        if (!on_screen("Info")) {
            run("click infopananimation");
            slide();
        }
        EXPECT_TRUE(on_screen("Info") && on_screen("INFOHI"));
        run(c.open);
        slide();
        ASSERT_TRUE(on_screen(c.panel));
        const engine::Rect r = rect(c.panel);
        EXPECT_TRUE(inside_screen(r)) << r.x << ", " << r.y << ", " << r.w << " x " << r.h;
        for (const char* other : always) {
            if (!on_screen(other)) continue;
            EXPECT_TRUE(inside_screen(rect(other))) << other;
            if (!c.modal && !(c.picker && std::string(other) == "MF")) {
                EXPECT_FALSE(overlap(r, rect(other))) << "over " << other;
            }
        }
        if (!c.dialog) {
            EXPECT_FALSE(r.contains(screen_of(centre))) << "over the part";
        }
        if (*c.close) {
            run(c.close);
            slide();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, BodyScenePortrait, ::testing::Values(Phone{720, 1280, 1}, Phone{1080, 2340, 3}),
                         [](const ::testing::TestParamInfo<Phone>& i) {
                             return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

TEST_F(BodyScene, APinchMakesTheBodyLarger) {
    float before = camera().orthographic_size;
    float femur_before = screen_bounds(part("femur_left")).h;
    run("pinch 640 360 100 300 0.5\nframes 20");
    EXPECT_LT(camera().orthographic_size, before);
    EXPECT_GT(screen_bounds(part("femur_left")).h, femur_before * 1.3f);
}

TEST_F(BodyScene, APressOnAButtonOverAPartPressesTheButtonOnly) {
    hide_muscles();
    GameObject& femur = part("femur_left");
    // Select the femur, then drag the body with two fingers until it lies under the operation
    // buttons on the left.
    run("tap-object \"" + femur.name() + "\"\nframes 30\npan 800 300 300 300 0.5\nframes 30");
    GameObject* button = nullptr;
    GameObject* under = nullptr;
    Vec2 c;
    for (const char* name : {"Hide", "Hide others", "X-ray", "X-ray others", "Isolate"}) {
        GameObject* b = scene().find(name);
        engine::Rect r = b->get_component<engine::RectTransform>()->screen_rect();
        for (float y = r.y + 4; y < r.y + r.h - 4 && !button; y += 4)
            for (float x = r.x + 4; x < r.x + r.w - 4 && !button; x += 4) {
                GameObject* p = part_at({x, y});
                if (p && p != &femur) button = b, under = p, c = {x, y};
            }
        if (button) break;
    }
    ASSERT_NE(button, nullptr) << "some part lies under an operation button";
    int presses = 0;
    button->get_component<engine::Button>()->on_click.add_listener([&] { ++presses; });
    run("tap " + std::to_string(int(c.x)) + " " + std::to_string(int(c.y)) + "\nframes 10");
    EXPECT_EQ(presses, 1) << button->name();
    EXPECT_NE(controller().objectname, under->name()) << under->name() << " under the button is not selected";
    EXPECT_EQ(ui_text("Objectname"), femur.name());
    EXPECT_NE(under->get_component<engine::Renderer>()->shared_material, controller().Select_material);
}

}  // namespace

namespace {

TEST_F(BodyScene, TheFemaleBodyShowsItsOwnPelvisAndItsLayerGroups) {
    run("click ViewsButton");
    settle();
    run("click FemaleChoice");
    settle();
    ASSERT_NE(scene().find("FeMale"), nullptr);
    EXPECT_EQ(scene().find("Male"), nullptr);
    if (ctx.preferences) {
        EXPECT_EQ(ctx.preferences->get_int("MF"), 2);
    }
    auto width = [&](const std::string& name) {
        for (auto& r : controller().Brain)
            if (r->name() == name) {
                Vec3 lo, hi;
                r->get_component<engine::Renderer>()->world_bounds(lo, hi);
                return hi.x - lo.x;
            }
        ADD_FAILURE() << "no part " << name;
        return 0.0f;
    };
    EXPECT_GT(width(name_of("hip_bone_left") + " (female)"), width(name_of("hip_bone_left")) * 1.07f);
    // The reproductive-system layer button acts on the female groups, the breasts included.
    ASSERT_NE(scene().find("Uterus"), nullptr);
    run("click LayersButton");
    settle();
    run("click \"Layer Reproductive system\"\nframes 2");
    EXPECT_EQ(scene().find("Uterus"), nullptr);
    EXPECT_EQ(scene().find("Left breast"), nullptr);
    EXPECT_NE(scene().find("Left hip bone (female)"), nullptr);
}

}  // namespace
