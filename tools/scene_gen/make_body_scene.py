#!/usr/bin/env python3
"""Writes the male body scene (content/scenes/male.json) and its interface pictures (content/ui/).

    python3 tools/scene_gen/make_body_scene.py [--parts content/parts/male.json]
        [--meshes build/release/content/meshes/male] [--out content/scenes/male.json]
        [--ui content/ui]

Run it by hand after the parts file or the meshes change (build the meshes first), and commit
the scene it writes. Everything that must agree across the scene is derived here from one
place: the part list, the groups, the parent holders, the layer buttons, the camera pose of
each part (framed from the bounds of its mesh) and the panel layout. The build never runs it.

Frame of the meshes: metres, y up with the soles at y = 0, the body facing -z towards a
camera that looks along +z; every mesh sits in place, so parts keep identity transforms.
The scene itself is in decimetres: the two system roots scale their parts by UNITS_PER_METRE,
and every length written here (camera, target, poses) is in scene units. The orbit camera
keeps its own pinch limits (orthographic size 0.7 to 18); at one unit per metre the whole
body would fit a size of about 1, leaving almost no room to zoom in.
"""

import argparse
import json
import os
import re
import struct
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pictures  # noqa: E402

# --- Screen and camera -----------------------------------------------------------------------

CANVAS_W, CANVAS_H = 1280, 720
UNITS_PER_METRE = 10.0           # scale of the system roots over the meshes' metres
BODY_HEIGHT = 1.75 * UNITS_PER_METRE
BODY_CENTRE = (0.0, BODY_HEIGHT / 2, 0.0)  # the orbit target
START_SIZE = 10.5                # orthographic half height at start: the whole body with a margin
ZOOM_IN_LIMIT = 0.7              # the least orthographic size the orbit camera's pinch allows
RIG_DISTANCE = 50.0              # in orthographic view only clipping and the pan gain depend on it:
                                 # pan = accumulator x distance / 10, with a finger gain the touch
                                 # focus picks from the orthographic size (0.1 at the start size);
                                 # at this distance a pan follows the finger about as at start
DISTANCE_MIN = 30.0              # kept when an obstacle pulls the rig in (obstacle test is off)
# Clip planes: the body lies within one height of the target however it is turned.
NEAR_CLIP, FAR_CLIP = RIG_DISTANCE - BODY_HEIGHT, RIG_DISTANCE + BODY_HEIGHT
BACKGROUND = [0.07, 0.085, 0.11, 1]

# The free area between the operation column on the left and the information panel on the
# right, where a part framed by its prepared view should sit (canvas pixels).
FREE_LEFT, FREE_RIGHT = 264, 864

# Parts best seen from behind: the back of the column, the shoulder blades, the kidneys.
BACK_VIEW_PREFIXES = ("vertebra_", "sacrum", "coccyx", "scapula_", "kidney_", "ureter_", "spinal_cord")

# --- Colours of the interface -----------------------------------------------------------------

PANEL = [0.13, 0.16, 0.21, 0.90]
BUTTON = [0.21, 0.26, 0.33, 1]
TEXT = [0.93, 0.95, 0.97, 1]
TEXT_DIM = [0.62, 0.69, 0.75, 1]
ACCENT = [0.0, 0.85, 1.0, 1]
LAYER_OFF = [0.40, 0.45, 0.50, 1]  # a layer button with some part hidden; on is the code's cyan
LAYER_TEXT = [0.04, 0.07, 0.10, 1]
FONT = "DejaVu Sans"
FONT_BOLD = "DejaVu Sans Bold"

# The description shown before anything is selected: the same words the parts show after a
# deselection, with the default addresses of the descriptions' source and licence, which are
# read from the selectable part's code so the two never drift apart.
def placeholder_text(root):
    path = os.path.join(root, "atlas/selection/knowobjects.cpp")
    with open(path, encoding="utf-8") as f:
        code = f.read()
    found = {}
    for key in ("kSource", "kLicence"):
        m = re.search(r'\b%s\s*=\s*"([^"]*)"' % key, code)
        if not m:
            raise SystemExit("%s: cannot find the default %s" % (path, key))
        found[key] = m.group(1)
    return ("Select an object for more information" + " " * 46 + "\n\n\n"
            "The information of this application were obtained from " + found["kSource"] + "licence: " + found["kLicence"])

ABOUT_TEXT = ("Fabrica is an atlas of the human body. The shapes and the descriptions were made for "
              "this project.\n\n"
              "Drag to turn the body. Pinch or scroll to zoom, drag with two fingers or the right "
              "mouse button to pan.\n\n"
              "Tap a part to select it; tap it again at once to zoom to it. Tap the background to "
              "deselect. Hide, X-ray and Isolate act on the selected part and its group; the "
              "group name at the top left shows only that group.")

HINT_TEXT = "Drag to turn  \u00b7  pinch or scroll to zoom  \u00b7  tap a part to select it, tap twice to zoom to it"


# --- Meshes -----------------------------------------------------------------------------------

def glb_bounds(path):
    """(min, max) of the POSITION data of every primitive in a glTF binary."""
    with open(path, "rb") as f:
        data = f.read()
    magic, _version, _length = struct.unpack_from("<III", data, 0)
    if magic != 0x46546C67:
        raise ValueError(path + ": not a glTF binary")
    offset, doc, binary = 12, None, b""
    while offset < len(data):
        size, kind = struct.unpack_from("<II", data, offset)
        body = data[offset + 8: offset + 8 + size]
        if kind == 0x4E4F534A:
            doc = json.loads(body.decode("utf-8"))
        elif kind == 0x004E4942:
            binary = body
        offset += 8 + size
    lo, hi = [float("inf")] * 3, [float("-inf")] * 3
    for mesh in doc["meshes"]:
        for prim in mesh["primitives"]:
            acc = doc["accessors"][prim["attributes"]["POSITION"]]
            if "min" in acc and "max" in acc:
                amin, amax = acc["min"], acc["max"]
            else:
                view = doc["bufferViews"][acc["bufferView"]]
                start = view.get("byteOffset", 0) + acc.get("byteOffset", 0)
                stride = view.get("byteStride", 12)
                amin, amax = [float("inf")] * 3, [float("-inf")] * 3
                for i in range(acc["count"]):
                    p = struct.unpack_from("<fff", binary, start + i * stride)
                    amin = [min(a, b) for a, b in zip(amin, p)]
                    amax = [max(a, b) for a, b in zip(amax, p)]
            lo = [min(a, b) for a, b in zip(lo, amin)]
            hi = [max(a, b) for a, b in zip(hi, amax)]
    return lo, hi


def view_pose(part_id, lo, hi):
    """The prepared camera pose of a part: rotation, orthographic size and pan offset.

    `lo` and `hi` are the part's bounds in scene units. The pan offset is in the rig's frame
    about the orbit target; it puts the part in the middle of the free area between the panels,
    large enough to fill most of it. Small parts are framed at the camera's zoom-in limit, never
    closer, so that a pinch after the glide starts from the pose instead of jumping to the limit.
    """
    centre = [(a + b) / 2 for a, b in zip(lo, hi)]
    half = [(b - a) / 2 for a, b in zip(lo, hi)]
    back = part_id.startswith(BACK_VIEW_PREFIXES)
    free_half_px = (FREE_RIGHT - FREE_LEFT) / 2
    size = max(half[1] / 0.72, half[0] * (CANVAS_H / 2) / (0.72 * free_half_px), ZOOM_IN_LIMIT)
    size = round(size, 3)
    # Seen from behind (yaw 180) the rig's x axis is the world's -x.
    local_x = (centre[0] - BODY_CENTRE[0]) * (-1 if back else 1)
    local_y = centre[1] - BODY_CENTRE[1]
    # Moving the camera right moves the picture left: shift the part from the screen's middle
    # to the middle of the free area.
    shift_px = CANVAS_W / 2 - (FREE_LEFT + FREE_RIGHT) / 2
    pan_x = local_x + shift_px / (CANVAS_H / 2) * size
    return [0, 180 if back else 0, 0], size, [round(pan_x, 4), round(local_y, 4)]


# --- Scene building blocks --------------------------------------------------------------------

def obj(name, components=(), children=(), active=True, position=None, scale=None):
    o = {"name": name}
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = [round(v, 4) for v in position]
    if scale is not None:
        o["scale"] = [scale] * 3
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def rect_transform(anchor, pivot, pos, size, anchor_max=None):
    return {"kind": "RectTransform", "anchor_min": list(anchor), "anchor_max": list(anchor_max or anchor),
            "pivot": list(pivot), "anchored_position": list(pos), "size_delta": list(size)}


def stretch(inset=(0, 0, 0, 0)):
    """Fills the parent, less (left, bottom, right, top) canvas units."""
    l, b, r, t = inset
    return {"kind": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "pivot": [0.5, 0.5],
            "anchored_position": [(l - r) / 2, (b - t) / 2], "size_delta": [-(l + r), -(b + t)]}


def text(value, size, colour=TEXT, font=FONT, align="upper_left", spacing=1.0):
    t = {"kind": "Text", "text": value, "font": font, "font_size": size, "color": colour, "alignment": align}
    if spacing != 1.0:
        t["line_spacing"] = spacing
    return t


def image(colour, sprite=None, raycast=True):
    i = {"kind": "Image", "color": colour}
    if sprite:
        i["sprite"] = sprite
    if not raycast:
        i["raycast_target"] = False
    return i


def button(target, kind, method):
    return {"kind": "Button", "on_click": [{"target": target, "kind": kind, "method": method}]}


def slide(parameter, shown, hidden, start, seconds=0.3):
    return {"kind": "Animator", "parameters": {parameter: start},
            "slides": [{"parameter": parameter, "when_true": shown, "when_false": hidden, "seconds": seconds}]}


class Sprites:
    """Rounded panels at the exact sizes they are drawn, so corners are never stretched."""

    def __init__(self, folder):
        self.folder = folder
        self.wanted = {}

    def rounded(self, w, h, r):
        name = "ui/round_%dx%d_r%d" % (w, h, r)
        self.wanted[name] = ("rounded", w, h, r)
        return name

    def icon(self, name, size=56):
        path = "ui/" + name
        self.wanted[path] = ("icon", name, size)
        return path

    def write(self):
        os.makedirs(self.folder, exist_ok=True)
        keep = set()
        for name, shape in sorted(self.wanted.items()):
            file = os.path.join(self.folder, os.path.basename(name) + ".png")
            keep.add(os.path.basename(file))
            if shape[0] == "rounded":
                _, w, h, r = shape
                pictures.write_png(file, w, h, pictures.rounded_rect(w, h, r))
            else:
                _, icon, size = shape
                pictures.write_png(file, size, size, pictures.supersampled(size, pictures.ICONS[icon]))
        for f in os.listdir(self.folder):
            if f.endswith(".png") and f not in keep:
                os.remove(os.path.join(self.folder, f))


# --- The scene --------------------------------------------------------------------------------

def load_parts(path):
    with open(path, encoding="utf-8") as f:
        parts = json.load(f)["parts"]
    names, ids = set(), set()
    for p in parts:
        for key in ("id", "name", "parent", "system", "colour", "mesh", "description"):
            if key not in p:
                raise SystemExit("%s: part %r has no %r" % (path, p.get("id"), key))
        if p["name"] in names or p["id"] in ids:
            raise SystemExit("%s: %r is listed twice" % (path, p["name"]))
        names.add(p["name"])
        ids.add(p["id"])
    return parts


class Paths:
    INFO = "Canvas/Info"
    TITLE = "Canvas/Info/Objectname"
    SCROLL = "Canvas/Info/Scroll"
    CONTENT = "Canvas/Info/Scroll/Content"
    OPS = "Canvas/INFOHI"
    PARENT = "Canvas/parent"
    PARENT_NAME = "Canvas/parent/ParentButton/ParentName"
    HOME = "Canvas/home"
    LAYERS = "Canvas/layerSideMenuInOut"
    LAYER_MENU = "Canvas/layerSideMenuInOut/Layer menu"
    SIDE = "Canvas/SideMenuInOut"
    INFO_TOGGLE = "Canvas/infopananimation"
    CAMERA = "CameraSystem/Main Camera"


OPERATIONS = [("Hide", "hide"), ("Hide others", "hideother"), ("X-ray", "fadeobj"),
              ("X-ray others", "fadeeother"), ("Isolate", "kisole")]

# Which operations are grouped: members follow the selected part through Hide, X-ray and
# Isolate. Each group is picked from the parts by id.
GROUPS = {
    "Group1": lambda i: i.startswith("rib_") or i in ("sternum", "costal_cartilages"),       # thoracic cage
    "Group2": lambda i: i.startswith("vertebra_") or i in ("sacrum", "coccyx"),              # vertebral column
    "Group12": lambda i: i.startswith(("carpals_", "metacarpals_", "phalanges_hand_")),      # hands
    "Group22": lambda i: i.startswith(("tarsals_", "metatarsals_", "phalanges_foot_")),      # feet
}

SYSTEM_ROOTS = {"skeleton": "SKELETON", "organs": "Organ"}
WHOLE_BODY = "Male body"


def build(parts, mesh_dir, sprites, placeholder):
    reserved = {"Game", "CameraSystem", "Main Camera", "Canvas", "Myapp", "SKELETON", "Organ", WHOLE_BODY,
                "BodyCentre", "ViewPivot"}
    parents = []  # (system, parent name) in first-seen order
    for p in parts:
        if (p["system"], p["parent"]) not in parents:
            parents.append((p["system"], p["parent"]))
    part_names = {p["name"] for p in parts}
    for _, name in parents:
        if name in part_names or name in reserved:
            raise SystemExit("parent name %r is also the name of another object" % name)
    for p in parts:
        if p["name"] in reserved:
            raise SystemExit("part name %r is reserved for a scene object" % p["name"])

    def part_path(p):
        return "%s/%s/%s" % (SYSTEM_ROOTS[p["system"]], p["parent"], p["name"])

    def holder_path(system, parent):
        return "%s/%s" % (SYSTEM_ROOTS[system], parent)

    # Materials: one normal and one see-through material per colour.
    materials = {
        "selected": {"color": [0.30, 0.93, 1.0, 1]},
        "hidden": {"color": [0, 0, 0, 0], "render_mode": "transparent"},
    }
    colour_names = {}

    def materials_of(p):
        key = tuple(round(c, 3) for c in p["colour"])
        if key not in colour_names:
            name = "%s_%02x%02x%02x" % (p["system"], *[int(round(c * 255)) for c in key])
            colour_names[key] = name
            materials[name] = {"color": list(key) + [1]}
            materials[name + "_xray"] = {"color": list(key) + [0.25], "render_mode": "transparent"}
        n = colour_names[key]
        return n, n + "_xray"

    meshes = {}
    part_objects = {}
    for p in parts:
        meshes[p["id"]] = p["mesh"]
        lo, hi = glb_bounds(os.path.join(mesh_dir, os.path.basename(p["mesh"])))
        lo, hi = [v * UNITS_PER_METRE for v in lo], [v * UNITS_PER_METRE for v in hi]
        rotation, size, pan = view_pose(p["id"], lo, hi)
        normal, xray = materials_of(p)
        part_objects[p["name"]] = obj(p["name"], [
            {"kind": "Renderer", "mesh": p["id"], "material": normal},
            {"kind": "MeshCollider"},
            {"kind": "knowobjects", "parentobject": holder_path(p["system"], p["parent"]),
             "objectinfo": [p["description"]], "materials": [normal, xray], "parntname": Paths.PARENT_NAME,
             "dr_game": "Game", "dr_CameraSystem": "CameraSystem", "dr_Content": Paths.CONTENT},
            {"kind": "SmoothOrbitViewchanger", "CamRotation": rotation, "CamDistance": size,
             "CamPanValues": pan, "tempTarget": "ViewPivot"},
        ])

    roots = []
    for system, root_name in SYSTEM_ROOTS.items():
        holders = []
        for sys_, parent in parents:
            if sys_ != system:
                continue
            members = [p for p in parts if p["system"] == system and p["parent"] == parent]
            holders.append(obj(parent, [{"kind": "childActive", "Childgameobject": [part_path(m) for m in members]}],
                               [part_objects[m["name"]] for m in members]))
        roots.append(obj(root_name, [], holders, scale=UNITS_PER_METRE))
    # The parent-name button names the whole body until a part is selected; its group is
    # every part.
    body = obj(WHOLE_BODY, [{"kind": "childActive", "Childgameobject": [part_path(p) for p in parts]}])

    brain = [part_path(p) for p in parts]
    groups = {g: [part_path(p) for p in parts if pick(p["id"])] for g, pick in GROUPS.items()}

    game = obj("Game", [dict({
        "kind": "kmain",
        "parntname": Paths.PARENT_NAME,
        "dr_Content": Paths.CONTENT,
        "Select_material": "selected",
        "hide_material": "hidden",
        "camera": Paths.CAMERA,
        "Brain": brain,
        "imfotextpanel": Paths.CONTENT,
        "Objtital": Paths.TITLE,
        "fadeimg": Paths.OPS + "/X-ray",
        "canvasG": "Canvas",
        "hideimg": Paths.OPS + "/Hide",
        "fadeotheropimg": Paths.OPS + "/X-ray others",
        "hideotheropimg": Paths.OPS + "/Hide others",
        "isotext": Paths.OPS + "/Isolate",
        "Lay": Paths.LAYER_MENU,
        "colordesele": TEXT,
        "fontsele": FONT_BOLD,
        "fontdesele": FONT,
        "myScrollRect": Paths.SCROLL,
    }, **groups)])

    camera = obj("CameraSystem", [
        {"kind": "SmoothOrbitCam", "target": "BodyCentre", "pancamera": Paths.CAMERA,
         "INFOHI": Paths.OPS, "home": Paths.HOME, "parent": Paths.PARENT,
         "xSpeed": 2.5, "ySpeed": 2, "distance": RIG_DISTANCE, "distanceMin": DISTANCE_MIN,
         "yMinLimit": -40, "yMaxLimit": 70, "xMinLimit": 0, "xMaxLimit": 0,
         "smoothTime": 4, "enablePanning": True, "EnableGroundHovering": False,
         "NoObjectsBetween": False, "UiBlocksInteraction": True,
         # The pinch limits the camera sets for itself when it starts, written out for the reader.
         "zoomOutMin": ZOOM_IN_LIMIT, "zoomOutMax": 18},
        {"kind": "touchman", "Gameo": "Game", "slidemenu": Paths.SIDE, "layermenu": Paths.LAYERS,
         "infoh": Paths.INFO_TOGGLE},
    ], [obj("Main Camera", [{"kind": "Camera", "orthographic": True, "orthographic_size": START_SIZE,
                             "near_clip": NEAR_CLIP, "far_clip": FAR_CLIP, "background": BACKGROUND}])],
        position=(BODY_CENTRE[0], BODY_CENTRE[1], BODY_CENTRE[2] - RIG_DISTANCE))

    objects = [
        game,
        obj("BodyCentre", position=BODY_CENTRE),
        obj("ViewPivot", position=BODY_CENTRE),
        camera,
        obj("Myapp"),
        *roots,
        body,
        build_canvas(parts, parents, sprites, placeholder),
    ]
    return {
        "comment": "Generated by tools/scene_gen/make_body_scene.py from content/parts/male.json; "
                   "edit the generator, not this file.",
        "assets": {"meshes": meshes, "materials": materials},
        "objects": objects,
    }


def build_canvas(parts, parents, sprites, placeholder):
    top_left, top_right = (0, 1), (1, 1)
    bottom_left, bottom_centre = (0, 0), (0.5, 0)
    margin = 16

    # Parent-name panel, top left: tapping it shows only the selected part's group.
    pw, ph = 340, 66
    parent = obj("parent", [
        rect_transform(top_left, top_left, [margin, -margin], [pw, ph]),
        slide("back", [margin, -margin], [-pw - 40, -margin], False),
    ], [
        obj("ParentButton", [stretch(), image(PANEL, sprites.rounded(pw, ph, 12)),
                             button("Game", "kmain", "isparectselectfun")], [
            obj("ParentAccent", [rect_transform(top_left, top_left, [0, -12], [4, ph - 24]),
                                 image(ACCENT, raycast=False)]),
            obj("ParentCaption", [rect_transform(top_left, top_left, [18, -9], [pw - 30, 18]),
                                  text("PART OF   \u00b7   tap to show only this group", 11, TEXT_DIM)]),
            obj("ParentName", [rect_transform(top_left, top_left, [18, -28], [pw - 30, 30]),
                               text(WHOLE_BODY, 20, TEXT, FONT_BOLD, "middle_left")]),
        ]),
    ])

    # Operation buttons (the information button panel), under the parent panel.
    bw, bh, gap, pad = 216, 44, 8, 8
    ow, oh = bw + 2 * pad, 5 * bh + 4 * gap + 2 * pad
    ops_top = -margin - ph - 12
    buttons = []
    for i, (label, method) in enumerate(OPERATIONS):
        buttons.append(obj(label, [
            rect_transform(top_left, top_left, [pad, -pad - i * (bh + gap)], [bw, bh]),
            image(BUTTON, sprites.rounded(bw, bh, 9)),
            button("Game", "kmain", method),
        ], [obj(label + " label", [stretch(), text(label, 17, TEXT, FONT, "middle_center")])]))
    ops = obj("INFOHI", [
        rect_transform(top_left, top_left, [margin, ops_top], [ow, oh]),
        image(PANEL, sprites.rounded(ow, oh, 12)),
        slide("back", [margin, ops_top], [-ow - 40, ops_top], False),
    ], buttons)

    # Home panel, top right: reloads the scene.
    hs = 56
    home = obj("home", [
        rect_transform(top_right, top_right, [-margin, -margin], [hs, hs]),
        slide("back", [-margin, -margin], [hs + 40, -margin], True),
    ], [
        obj("HomeButton", [stretch(), image(PANEL, sprites.rounded(hs, hs, 14)), button("Game", "kmain", "home")], [
            obj("HomeIcon", [stretch((14, 14, 14, 14)), image(TEXT, sprites.icon("icon_home"), raycast=False)]),
        ]),
    ])

    # Information panel, right: title and description.
    iw, ih = 400, 400
    # The text box is as tall as the viewport, or as the longest description needs (a generous
    # estimate of its wrapped lines), so that long texts scroll and short ones do not.
    body_px = 16
    chars_per_line = (iw - 40) / (0.6 * body_px)
    lines = max(sum(len(par) // chars_per_line + 1 for par in t.split("\n"))
                for t in [placeholder] + [p["description"] for p in parts])
    content_h = max(ih - 112, int(lines * body_px * 1.15 * 1.25) + 8)
    info = obj("Info", [
        rect_transform(top_right, top_right, [-margin, -margin - hs - 12], [iw, ih]),
        image(PANEL, sprites.rounded(iw, ih, 14)),
        {"kind": "CanvasGroup", "alpha": 1},
    ], [
        obj("InfoAccent", [rect_transform(top_left, top_left, [0, -18], [4, 30]), image(ACCENT, raycast=False)]),
        obj("Objectname", [rect_transform(top_left, top_left, [20, -14], [iw - 40, 64]),
                           text(WHOLE_BODY, 23, TEXT, FONT_BOLD, "upper_left")]),
        obj("InfoRule", [rect_transform(top_left, top_left, [20, -84], [iw - 40, 1]),
                         image([1, 1, 1, 0.14], raycast=False)]),
        obj("Scroll", [rect_transform(top_left, top_left, [20, -96], [iw - 40, ih - 112]),
                       {"kind": "ScrollRect", "content": Paths.CONTENT, "vertical": True, "horizontal": False}], [
            obj("Content", [rect_transform(top_left, top_left, [0, 0], [iw - 40, content_h]),
                            text(placeholder, body_px, [0.86, 0.89, 0.92, 1], FONT, "upper_left", 1.15)]),
        ]),
    ])

    # Layer menu: slides in on the left when its button is pressed (the operation and parent
    # panels leave while it is open).
    layer_buttons = [("All bones", [n for s, n in parents if s == "skeleton"]),
                     ("All organs", [n for s, n in parents if s == "organs"])]
    layer_buttons += [(n, [n]) for _, n in parents]
    lw, lbh, lgap, lpad, cap = 232, 34, 6, 8, 30
    lh = cap + len(layer_buttons) * (lbh + lgap) - lgap + 2 * lpad
    layer_objects = []
    for i, (label, groups) in enumerate(layer_buttons):
        fields = {"kind": "layer_show_hide", "objname1": groups[0], "status": True}
        for k, g in enumerate(groups[1:18], start=2):
            fields["onjname_%d_" % k] = True
            fields["objname%d" % k] = g
        layer_objects.append(obj("Layer " + label, [
            rect_transform(top_left, top_left, [lpad, -lpad - cap - i * (lbh + lgap)], [lw - 2 * lpad, lbh]),
            image(ACCENT, sprites.rounded(lw - 2 * lpad, lbh, 8)),
            button(Paths.LAYER_MENU + "/Layer " + label, "layer_show_hide", "onclick"),
            fields,
        ], [obj("Layer " + label + " label", [stretch((12, 0, 8, 0)),
                                              text(label, 15, LAYER_TEXT, FONT_BOLD if i < 2 else FONT, "middle_left")])]))
    layer_paths = [Paths.LAYER_MENU + "/Layer " + label for label, _ in layer_buttons]
    layers = obj("layerSideMenuInOut", [
        rect_transform(top_left, top_left, [margin, -margin], [lw, lh]),
        image(PANEL, sprites.rounded(lw, lh, 12)),
        slide("back", [margin, -margin], [-lw - 40, -margin], False),
        {"kind": "layermenu_script", "Canvasob": "Canvas"},
    ], [
        obj("LayersCaption", [rect_transform(top_left, top_left, [lpad + 4, -lpad - 2], [lw - 2 * lpad, 24]),
                              text("LAYERS  \u00b7  tap to show or hide", 12, TEXT_DIM, FONT, "middle_left")]),
        obj("Layer menu", [stretch(), {"kind": "layer_manage", "Gstatus": layer_paths,
                                       "Gstatus_sta": [True] * len(layer_paths), "myColor": LAYER_OFF}],
            layer_objects),
    ])

    # About panel (the side menu): how to use the atlas and where its content comes from.
    aw, ah = 300, 330
    side = obj("SideMenuInOut", [
        rect_transform(top_left, top_left, [margin, -margin - ph - 12], [aw, ah]),
        image(PANEL, sprites.rounded(aw, ah, 12)),
        slide("back", [margin, -margin - ph - 12], [-aw - 40, -margin - ph - 12], False),
        {"kind": "viewpanhide", "Canvasob": "Canvas", "infoslid": Paths.INFO_TOGGLE, "go": "Game"},
    ], [
        obj("AboutTitle", [rect_transform(top_left, top_left, [18, -14], [aw - 36, 28]),
                           text("About Fabrica", 19, TEXT, FONT_BOLD)]),
        obj("AboutText", [rect_transform(top_left, top_left, [18, -50], [aw - 36, ah - 64]),
                          text(ABOUT_TEXT, 14, [0.84, 0.88, 0.91, 1], FONT, "upper_left", 1.1)]),
    ])

    # Bottom-left toolbar: the layer and about toggles.
    tw, th = 124, 46

    def tool(name, label, icon, x, target, kind):
        return obj(name, [
            rect_transform(bottom_left, bottom_left, [x, margin], [tw, th]),
            image(PANEL, sprites.rounded(tw, th, 12)),
            button(target, kind, "hidek"),
        ], [
            obj(name + " icon", [rect_transform((0, 0.5), (0, 0.5), [12, 0], [24, 24]),
                                 image(TEXT, sprites.icon(icon), raycast=False)]),
            obj(name + " label", [stretch((44, 0, 8, 0)), text(label, 15, TEXT, FONT, "middle_left")]),
        ])

    hint = obj("Hint", [rect_transform(bottom_centre, bottom_centre, [0, 14], [720, 22]),
                        text(HINT_TEXT, 12, TEXT_DIM, FONT, "middle_center")])

    return obj("Canvas", [
        {"kind": "Canvas", "reference_resolution": [CANVAS_W, CANVAS_H], "match": 0.5},
        {"kind": "Animator", "parameters": {"back": False, "seetstop": False}},
        {"kind": "Animation_scr", "infopan": Paths.INFO},
        {"kind": "TTSDemoSceneManager", "c": [1, 1, 1, 1]},
    ], [
        hint,
        info,
        parent,
        ops,
        home,
        side,
        layers,
        tool("LayersButton", "Layers", "icon_layers", margin, Paths.LAYERS, "layermenu_script"),
        tool("AboutButton", "About", "icon_about", margin + tw + 10, Paths.SIDE, "viewpanhide"),
        # Needed by the panel components: the information toggle (its open state is read on a
        # background tap) and the view-menu button (its flag gates the side menu).
        obj("infopananimation", [{"kind": "conhide"}]),
        obj("ButtonOP", [{"kind": "viewoptionsel"}]),
    ])


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--parts", default=os.path.join(root, "content/parts/male.json"))
    ap.add_argument("--meshes", default=os.path.join(root, "build/release/content/meshes/male"))
    ap.add_argument("--out", default=os.path.join(root, "content/scenes/male.json"))
    ap.add_argument("--ui", default=os.path.join(root, "content/ui"))
    args = ap.parse_args()

    parts = load_parts(args.parts)
    sprites = Sprites(args.ui)
    scene = build(parts, args.meshes, sprites, placeholder_text(root))
    sprites.write()
    with open(args.out, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("%s: %d parts, %d pictures in %s" % (args.out, len(parts), len(sprites.wanted), args.ui))


if __name__ == "__main__":
    main()
