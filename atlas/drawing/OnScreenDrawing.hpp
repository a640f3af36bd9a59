// Drawing mode on the scene's camera: while it is on, every press of the primary pointer starts
// a stroke and every movement extends it; the strokes are drawn in screen pixels over the
// picture after the camera has rendered. Entering hides the main interface, shows the drawing
// panel and the watermark and stops the orbit camera; leaving discards the strokes. Strokes
// are never stored.
#pragma once

#include <vector>

#include "atlas/drawing/Line.hpp"
#include "engine/component.hpp"

namespace atlas {

class OnScreenDrawing : public engine::Component {
public:
    engine::Color lineColor = engine::Color::black();
    int lineSize = 5;
    engine::MaterialPtr lineMaterial;
    std::vector<Line> lines;
    engine::Vec2 prevPos;
    engine::Vec2 currPos;
    bool canwrite = false;
    engine::Ref<engine::GameObject> drowpanel;
    engine::Ref<engine::GameObject> drowdownpanel;
    engine::Ref<engine::GameObject> mainpanel;
    engine::Ref<engine::GameObject> watermark;

    // The stroke being drawn: the last one of `lines`, or none.
    Line* currLine() { return lines.empty() ? nullptr : &lines.back(); }

    void start() override;
    void update() override;
    void after_render() override;

    void hidek();
    void ExitDroing();
    void clarescren();
    void colororange();
    void colorogreen();
    void colorpink();
    void shareon();
    void shareoff();

private:
    void read_keys();
};

// The colour a colour button or key gives: (r, g, b, 1) divided by 255, alpha included.
engine::Color stroke_colour(float r, float g, float b);

// The drawing-tools toggle: shows and hides the tools panel and tints its button.
class drawbtn : public engine::Component {
public:
    bool clicked = true;
    engine::Ref<engine::GameObject> writeG;
    engine::Ref<engine::GameObject> ii;
    engine::Color c{0, 150, 255, 255};

    void start() override;
    void click();
};

}  // namespace atlas
