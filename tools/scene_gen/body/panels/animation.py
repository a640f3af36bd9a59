"""The animation view's panel: walk, run, turn the camera by itself, and back to the 3D model.

The view is entered by the view menu's animation choice, whose event also shows this panel
(`ENTER_EXTRA`), and left by the panel's back button or the back key (`return3d`), which shows the
model again and glides the camera to the pose of "G_isolet".
"""

from .. import animation_model, camera, model, narrow, paths, style
from ..blocks import button, image, obj, rect_transform, stack, stretch, text
from . import digestive_target

PANEL = "Canvas/animation_Panel"


def show(target, on=True):
    return {"target": target, "kind": "SetActive", "method": "activate" if on else "deactivate"}


# What the view menu's animation choice does besides its own call, which puts the selection
# controller's object and the still model under it away: the panel comes in. The back button
# shows the body view and its model again, with the sex that was chosen.
ENTER_EXTRA = [show(PANEL)]


def objects(body):
    bc, m = style.BOTTOM_CENTRE, style.MARGIN
    bw, bh, gap = 150, 46, 10
    names = [("Walk", "walk"), ("Run", "run"), ("Turn", None), ("Back", "return3d")]
    w = len(names) * bw + (len(names) - 1) * gap + 20
    buttons = []
    for i, (label, method) in enumerate(names):
        x = -w / 2 + 10 + i * (bw + gap)
        if method:
            action = button(PANEL, "animationpanel", method)
        else:
            action = button(PANEL + "/Turn", "animationsnd3dobj", "click")
        comps = [rect_transform((0.5, 0), (0, 0), [x, 10], [bw, bh]),
                 image(style.BUTTON, body.sprites.rounded(bw, bh, 10)), action,
                 narrow.box(*narrow.columns(i, 1, len(names), 10, gap), *narrow.from_bottom(10, bh),
                            **narrow.rounded(body, 10))]
        if not method:
            # Its own background is the icon that lights up while the camera turns by itself.
            comps.append({"kind": "animationsnd3dobj", "playicon": PANEL + "/Turn", "c": style.BUTTON})
        buttons.append(obj(label, comps, [
            obj(label + " label", [stretch(), text(label, 17, style.TEXT, style.FONT, "middle_center")])]))
    panel = obj("animation_Panel", [
        rect_transform(bc, bc, [0, m + 2 * (46 + 10)], [w, bh + 20]),  # above the display tools
        image(style.PANEL, body.sprites.rounded(w, bh + 20, 12)),
        # On a narrow screen: across it, above the hint, where the sheet (away in this view) stands.
        narrow.box(*narrow.full(), *narrow.from_bottom(narrow.SHEET_Y, bh + 20), **narrow.rounded(body, 12)),
        {"kind": "animationpanel", "anim": animation_model.ROOT, "skeleton": "Game", "Sceletonmain": model.VIEW,
         "ligament": model.MODELS, "animationGameobject": animation_model.ROOT,
         "t": PANEL + "/Run/Run label", "t1": PANEL + "/Walk/Walk label"},
        {"kind": "SetActive"},
    ], buttons, active=False)
    return [panel]


def canvas_components(body):
    # Where the canvas is too narrow for it to stand between the Help button and the model
    # choice, it rises clear of them and of whatever else below it it meets.
    below = ["Canvas/Hint", "Canvas/ViewsButton", "Canvas/infopananimation", "Canvas/DisplayTools", "Canvas/HelpButton",
             "Canvas/MF"] + (["Canvas/DigestiveTarget"] if digestive_target.present(body) else [])
    return [stack("up", below + [PANEL], spacing=10, hold=False, clear=True)]


def scene_objects(body):
    """Objects outside the interface: the return pose, at the body's centre, where it takes the
    orbit's pivot back to."""
    return [
        obj("G_isolet", [{"kind": "SmoothOrbitViewchanger12", "CamRotation": [0, 0, 0],
                          "CamDistance": camera.START_SIZE, "CamPanValues": [0, 0],
                          "tempTarget": camera.PIVOT}], position=camera.BODY_CENTRE),
    ]
