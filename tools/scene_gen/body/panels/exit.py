"""The exit panel: the back key (Escape) opens it; it quits, cancels or opens the maker's pages.
The component that handles the back key sits on "Canvas"."""

from .. import style
from ..blocks import button, image, obj, rect_transform, stretch, text

PANEL = "Canvas/ExitPanel"
W, H = 520, 300


def objects(body):
    c = (0.5, 0.5)

    def act(name, label, method, x, y, w=150, primary=False):
        return obj(name, [
            rect_transform(c, c, [x, y], [w, 46]),
            image(style.ACCENT if primary else style.BUTTON, body.sprites.rounded(w, 46, 10)),
            button("Canvas", "Exitscript", method),
        ], [obj(name + " label", [stretch(), text(label, 17, style.LAYER_TEXT if primary else style.TEXT,
                                                  style.FONT_BOLD if primary else style.FONT, "middle_center")])])

    panel = obj("ExitPanel", [
        stretch(),
        image([0, 0, 0, 0.55]),  # dims the picture and catches every touch while it is up
    ], [
        obj("ExitBox", [rect_transform(c, c, [0, 0], [W, H]), image(style.PANEL, body.sprites.rounded(W, H, 16))], [
            obj("ExitTitle", [rect_transform(c, c, [0, 98], [W - 40, 40]),
                              text("Leave Fabrica?", 26, style.TEXT, style.FONT_BOLD, "middle_center")]),
            obj("ExitText", [rect_transform(c, c, [0, 56], [W - 40, 30]),
                             text("Your view is not kept when the atlas closes.", 15, style.TEXT_DIM, style.FONT,
                                  "middle_center")]),
            act("Quit", "Quit", "exit", -85, -2, primary=True),
            act("Cancel", "Cancel", "cancle", 85, -2),
            act("More apps", "More apps", "moreapp", -160, -90),
            act("Community", "Community", "Facebook", 0, -90),
            act("Web site", "Web site", "visitus", 160, -90),
        ]),
    ], active=False)
    return [panel]


def canvas_components(body):
    return [{"kind": "Exitscript", "g": PANEL, "animation_Panel_exit": "Canvas/animation_Panel", "audio1": "Canvas"}]
