"""The animation view's panel: walk, run, turn the camera by itself, and back to the 3D model.

The view is entered by a control whose event also shows this panel and hides the 3D model
(`ENTER`), and left by the panel's back button or the back key (`return3d`), which shows the
model again and glides the camera to the pose of "G_isolet".
"""

from .. import animation_model, camera, paths, style
from ..blocks import button, image, obj, rect_transform, stretch, text

PANEL = "Canvas/animation_Panel"


def show(target, on=True):
    return {"target": target, "kind": "SetActive", "method": "activate" if on else "deactivate"}


# What a control that opens the animation view does besides the view menu's own call.
ENTER_EXTRA = [show(PANEL), show("SKELETON", False), show("Organ", False)]
# The whole entry, for a control of its own: the animated model in, the selection controller out.
ENTER = [show(animation_model.ROOT), show("Game", False)] + ENTER_EXTRA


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
                 image(style.BUTTON, body.sprites.rounded(bw, bh, 10)), action]
        if not method:
            # Its own background is the icon that lights up while the camera turns by itself.
            comps.append({"kind": "animationsnd3dobj", "playicon": PANEL + "/Turn", "c": style.BUTTON})
        buttons.append(obj(label, comps, [
            obj(label + " label", [stretch(), text(label, 17, style.TEXT, style.FONT, "middle_center")])]))
    panel = obj("animation_Panel", [
        rect_transform(bc, bc, [0, m + 40], [w, bh + 20]),
        image(style.PANEL, body.sprites.rounded(w, bh + 20, 12)),
        {"kind": "animationpanel", "anim": animation_model.ROOT, "skeleton": "Game", "Sceletonmain": "SKELETON",
         "ligament": "Organ", "animationGameobject": animation_model.ROOT,
         "t": PANEL + "/Run/Run label", "t1": PANEL + "/Walk/Walk label"},
        {"kind": "SetActive"},
    ], buttons, active=False)
    entry = obj("AnimationButton", [
        rect_transform(style.BOTTOM_LEFT, style.BOTTOM_LEFT, [m, m + 2 * (46 + 10)], [124, 46]),
        image(style.PANEL, body.sprites.rounded(124, 46, 12)),
        {"kind": "Button", "on_click": ENTER},
    ], [obj("AnimationButton label", [stretch((12, 0, 8, 0)), text("Walking", 15, style.TEXT, style.FONT, "middle_left")])])
    return [panel, entry]


def add_switches(objects, body):
    """Gives the objects that the entry shows or hides the component its event calls, and makes
    the systems other than the skeleton come and go with the organs, which the return from the
    animation view shows again."""
    from .. import model
    names = {b["target"] for b in ENTER if "/" not in b["target"]}
    others = [model.root_of(s) for s in body.systems if model.root_of(s) not in ("SKELETON", "Organ")]
    for o in objects:
        if o["name"] in names and not any(c["kind"] == "SetActive" for c in o["components"]):
            o["components"].append({"kind": "SetActive"})
        if o["name"] == "Organ" and others:
            o["components"].append({"kind": "LinkedActivation", "objects": others})


def scene_objects(body):
    """Objects outside the interface: the return pose, at the body's centre, where it takes the
    orbit's pivot back to."""
    return [
        obj("G_isolet", [{"kind": "SmoothOrbitViewchanger12", "CamRotation": [0, 0, 0],
                          "CamDistance": camera.START_SIZE, "CamPanValues": [0, 0],
                          "tempTarget": camera.PIVOT}], position=camera.BODY_CENTRE),
    ]
