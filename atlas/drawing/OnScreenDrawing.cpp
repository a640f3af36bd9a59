/*
 * Runs a drawing mode that hangs on canwrite: hidek switches it on, ExitDroing off, and without it
 * update and after_render return at once. update turns the pointer into Line objects, extending
 * the last one in lines, and after_render sends the whole list to the scene's batch again each
 * frame. A stroke copies colour and size when it begins, so buttons and keys change later strokes
 * only. drawbtn works apart from this and toggles the tools panel.
 */
#include "atlas/drawing/OnScreenDrawing.hpp"

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/scene/names.hpp"
#include "atlas/selection/kmain.hpp"
#include "atlas/views/layers.hpp"
#include "atlas/views/side_menus.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

// Orange, (255, 130, 0), becomes about (1, 0.51, 0) with an alpha near 0.004. The default line
// material is opaque; with an alpha-blended one the strokes would be almost invisible.
engine::Color stroke_colour(float r, float g, float b) { return {r / 255, g / 255, b / 255, 1.0f / 255}; }

void OnScreenDrawing::start() {
    lines.clear();
    canwrite = false;
    engine::need(drowpanel).set_active(false);
}

void OnScreenDrawing::hidek() {
    // Checked before anything changes, so a refused call leaves the interface and the camera as
    // they were.
    if (present(names::whiteLabel) || need<kmain>(names::Game).panel_on_screen || present(names::animation_Panel))
        return;
    engine::need(watermark).set_active(true);
    engine::need(mainpanel).set_active(false);
    engine::need(drowpanel).set_active(true);
    canwrite = true;
    need<SmoothOrbitCam>(names::CameraSystem).set_enabled(false);
    // Paired with panel_on_screenout in ExitDroing, just as the orbit camera stopped above is
    // started again there.
    need<kmain>(names::Game).panel_on_screenin();
}

void OnScreenDrawing::ExitDroing() {
    need<SmoothOrbitCam>(names::CameraSystem).set_enabled(true);
    canwrite = false;
    clarescren();
    engine::need(mainpanel).set_active(true);
    engine::need(watermark).set_active(false);
    engine::need(drowpanel).set_active(false);
    clarescren();
    need<kmain>(names::Game).panel_on_screenout();
    // Only the side menu's open flag is written; its hidek is not called, so no closing step runs.
    need<viewpanhide>(names::SideMenuInOut).conviewd = false;
}

void OnScreenDrawing::clarescren() {
    for (Line& l : lines) l.ClearPoints();
    lines.clear();
}

void OnScreenDrawing::colororange() { lineColor = stroke_colour(255, 130, 0); }
void OnScreenDrawing::colorogreen() { lineColor = stroke_colour(200, 255, 0); }
void OnScreenDrawing::colorpink() { lineColor = stroke_colour(255, 0, 250); }
void OnScreenDrawing::shareon() { engine::need(drowdownpanel).set_active(false); }
void OnScreenDrawing::shareoff() { engine::need(drowdownpanel).set_active(true); }

void OnScreenDrawing::update() {
    if (!canwrite) return;
    const engine::Input& in = input();
    if (in.mouse_pressed(0)) {
        prevPos = in.mouse_position();
        lines.emplace_back(lineColor, lineSize, prevPos);
    } else if (in.mouse_held(0)) {
        currPos = in.mouse_position();
        const engine::Vec2 d = currPos - prevPos;
        // The squared distance is compared, which puts the limit near 0.00001 pixel: a pointer
        // held still adds no points.
        if (engine::Vec2::dot(d, d) < 9.9999994e-11f) return;
        // The list can be emptied while the pointer is down; movement is then dropped until the
        // next press starts a stroke.
        if (Line* l = currLine()) l->AddPoint(currPos);
        prevPos = currPos;
    } else if (in.mouse_released(0)) {
        return;
    } else {
        // Keys count only in frames in which the pointer is neither pressed, held nor released.
        read_keys();
    }
}

void OnScreenDrawing::read_keys() {
    const engine::Input& in = input();
    struct Size {
        const char* key;
        int size;
    };
    struct Colour {
        const char* key;
        float r, g, b;
    };
    static constexpr Size sizes[] = {{"1", 1}, {"2", 5}, {"3", 15}};
    static constexpr Colour colours[] = {
        {"Q", 9, 112, 84}, {"E", 101, 153, 255}, {"A", 255, 153, 0}, {"S", 255, 0, 250}, {"D", 0, 0, 0}};
    // One key takes effect per frame: Space comes before the sizes and these before the colours,
    // in table order.
    if (in.key_pressed("Space")) {
        clarescren();
        return;
    }
    for (const Size& s : sizes)
        if (in.key_pressed(s.key)) {
            lineSize = s.size;
            return;
        }
    for (const Colour& c : colours)
        if (in.key_pressed(c.key)) {
            lineColor = stroke_colour(c.r, c.g, c.b);
            return;
        }
}

void OnScreenDrawing::after_render() {
    if (!canwrite) return;
    Line::AssignLineMaterial(lineMaterial);
    engine::BatchRecorder& batch = scene().batch();
    // The batch is in screen pixels already: the material is all there is to make current.
    batch.set_material(lineMaterial);
    // Oldest first, so later strokes are recorded over earlier ones.
    for (const Line& l : lines) l.Draw(batch);
    batch.set_material(nullptr);
}

void drawbtn::start() {
    clicked = true;
    c = kHighlight;
}

void drawbtn::click() {
    // clicked is true while the panel counts as closed: after start the first click shows writeG
    // and clears the flag, the second hides it again. start itself leaves writeG as the scene has
    // it.
    if (!clicked) {
        engine::need(writeG).set_active(false);
        engine::need_component<engine::UIImage>(ii).color = engine::Color::white();
        clicked = true;
        return;
    }
    auto& layers = need<layermenu_script>(names::layerSideMenuInOut);
    // The layer menu is closed before the tools panel opens, and only if it is open.
    if (layers.conviewd) layers.hidek();
    c = kHighlight;
    engine::need_component<engine::UIImage>(ii).color = c;
    engine::need(writeG).set_active(true);
    clicked = false;
}

}  // namespace atlas
