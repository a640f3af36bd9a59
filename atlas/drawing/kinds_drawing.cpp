/*
 * Registers the drawing mode, its tools button and the capture and sharing components with the
 * engine registry under string names. Nearly all entries bind a member directly; the stroke list
 * is the exception and goes through a pair of accessors.
 */
#include "atlas/drawing/OnScreenDrawing.hpp"
#include "atlas/drawing/sharing.hpp"
#include "atlas/kinds.hpp"

namespace atlas {

void register_drawing_kinds(engine::Registry& r) {
    // The strokes appear only as a number, so three strokes read as 3. The setter ignores what it
    // is given; clarescren is the registered way to empty the list.
    r.kind<OnScreenDrawing>("OnScreenDrawing")
        .field("lineColor", &OnScreenDrawing::lineColor)
        .field("lineSize", &OnScreenDrawing::lineSize)
        .field("lineMaterial", &OnScreenDrawing::lineMaterial)
        .field("prevPos", &OnScreenDrawing::prevPos)
        .field("currPos", &OnScreenDrawing::currPos)
        .field("canwrite", &OnScreenDrawing::canwrite)
        .field("drowpanel", &OnScreenDrawing::drowpanel)
        .field("drowdownpanel", &OnScreenDrawing::drowdownpanel)
        .field("mainpanel", &OnScreenDrawing::mainpanel)
        .field("watermark", &OnScreenDrawing::watermark)
        .property<int>(
            "lines", [](const OnScreenDrawing& d) { return int(d.lines.size()); }, [](OnScreenDrawing&, int) {})
        .method("hidek", &OnScreenDrawing::hidek)
        .method("ExitDroing", &OnScreenDrawing::ExitDroing)
        .method("clarescren", &OnScreenDrawing::clarescren)
        .method("colororange", &OnScreenDrawing::colororange)
        .method("colorogreen", &OnScreenDrawing::colorogreen)
        .method("colorpink", &OnScreenDrawing::colorpink)
        .method("shareon", &OnScreenDrawing::shareon)
        .method("shareoff", &OnScreenDrawing::shareoff);
    // Values given to clicked and c before start do not last, since start sets both; an opening
    // click sets c again.
    r.kind<drawbtn>("drawbtn")
        .field("clicked", &drawbtn::clicked)
        .field("writeG", &drawbtn::writeG)
        .field("ii", &drawbtn::ii)
        .field("c", &drawbtn::c)
        .method("click", &drawbtn::click);

    r.kind<screenshot>("screenshot")
        .field("mainpanel", &screenshot::mainpanel)
        .field("droingpanel", &screenshot::droingpanel)
        .method("shairescren", &screenshot::shairescren);
    // The later capture steps are left unbound because TakeScreenshot leads to them. Share sends
    // the file from the data folder, so a capture must have been written first.
    r.kind<TestScript>("TestScript")
        .field("pictureHolder", &TestScript::pictureHolder)
        .method("TakeScreenshot", &TestScript::TakeScreenshot)
        .method("Share", &TestScript::Share)
        .method("Cancel", &TestScript::Cancel);
    // The constructor fills both texts, and shareText reads them when called, so a value set here
    // replaces the built-in one.
    r.kind<ShareAppText>("ShareAppText")
        .field("subject", &ShareAppText::subject)
        .field("body", &ShareAppText::body)
        .method("shareText", &ShareAppText::shareText);
    // clickshare goes through engine::need for all three objects, so each reference has to be set.
    r.kind<shareiosclick>("shareiosclick")
        .field("g1", &shareiosclick::g1)
        .field("g2", &shareiosclick::g2)
        .field("g3", &shareiosclick::g3)
        .method("clickshare", &shareiosclick::clickshare);
}

}  // namespace atlas
