"""The organ views' models: the brain, heart and eye, the ten cross-sections and the vertebra
model, with the view anchors and camera targets that the organ view switcher glides to.

The models come from content/parts/organ_views.json, one parent per view model, with meshes in
meshes/organ_views/. They stand at the body's centre, the orbit camera's target, enlarged by
the system roots' scale, and start hidden: the organ view switcher shows one at a time. Each
model stands at the centre of its parts and each part at its own centre (the mesh's origin moved
there), and each anchor at the centre of what it shows, so that the glide to it brings the
orbit's pivot there.

Whole organs (brain, heart, eye) are ordinary selectable parts with a colour material each;
their anchors hand their part lists to the selection controller. The cross-sections are
selected by their own components and share one base material per section, whose texture is a
palette with a swatch for every part (the content tool gives each mesh its swatch).
"""

import json
import os

from . import camera, paths
from .blocks import obj
from .meshes import centre, glb_bounds, mesh_entry, view_pose

PARTS_FILE = "content/parts/organ_views.json"
PALETTE = "textures/organ_views_palette.png"
SWATCH = 4  # pixels per swatch

# The view models in the order of the switcher's list (its `vid`), with their kind.
VIEW_ORDER = ["Colon", "Liver Cut", "Pencrease", "Stomach cut", "Villi", "Breast", "kidnycross", "Ear Anatomy",
              "TEETH_CUT", "Heart", "Alveoli", "Brain", "Eye"]
WHOLE = {"Brain", "Heart", "Eye"}

# Each cross-section's base material: the special-material rules of the sections key on it.
BASE_MATERIAL = {"kidnycross": "Kidney Cross", "Breast": "BREAST_TEXTURE", "Ear Anatomy": "EAR_TEXTURE",
                 "Colon": "COLON_TEXTURE", "Liver Cut": "LIVER_TEXTURE", "Pencrease": "PANCREAS_TEXTURE",
                 "Stomach cut": "STOMACH_TEXTURE", "Villi": "VILLI_TEXTURE", "Alveoli": "ALVEOLI_TEXTURE",
                 "TEETH_CUT": "TEETH_TEXTURE"}
# The special materials that the rules hand out: plain colours.
SPECIAL = {"AdrenalGland": [1.0, 0.62, 0.18, 1], "stone": [0.62, 0.56, 0.30, 1],
           "AdrenalMUSCLE": [0.78, 0.22, 0.24, 1], "EA": [0.95, 0.72, 0.62, 1]}

# Camera targets of the cross-sections and anchors of the whole organs, by view.
TARGET = {"Stomach cut": "G_isos(3)", "Colon": "G_isopcol", "Pencrease": "G_isosebp(3)", "Liver Cut": "G_iso",
          "Breast": "G_isoseb(3)", "Ear Anatomy": "G_isose(3)", "Alveoli": "G_isoa(3)", "kidnycross": "G_isosebpk(3)",
          "Heart": "G_isopcolbh", "Eye": "G_ise"}
# The angle each view is first seen from: a little from the side and above, so that the cut
# faces show their depth.
VIEW_ANGLE = {"Heart": [6, -18, 0], "Eye": [14, -32, 0], "Brain": [10, -35, 0], "Breast": [4, -12, 0],
              "Villi": [16, -18, 0]}
DEFAULT_ANGLE = [10, -16, 0]

# The two brain models: which parts each shows, the hemispheres of the multi-colour model being
# holders of its lobes.
BRAIN_SINGLE = ["Leftbrain", "Rightbrain", "Left cerebellum", "Right cerebellum", "Brainstem", "Corpus callosum"]
BRAIN_MULTI_HOLDERS = {"Leftbrain": ["Left frontal lobe", "Left parietal lobe", "Left temporal lobe", "Left occipital lobe"],
                       "Rightbrain": ["Right frontal lobe", "Right parietal lobe", "Right temporal lobe",
                                      "Right occipital lobe"]}
BRAIN_MULTI_OTHERS = ["Left cerebellum", "Right cerebellum", "Brainstem", "Corpus callosum"]

ROOT = "Organ views"
SINGLE_ANCHOR, MULTI_ANCHOR = "Single-colour brain anchor", "Multi-colour brain anchor"
ANCHORS = "Organ view anchors"
VERTEBRA = "Vertebra"


def load(root_dir):
    with open(os.path.join(root_dir, PARTS_FILE), encoding="utf-8") as f:
        doc = json.load(f)
    return doc["parts"]


class Views:
    def __init__(self, parts, mesh_dir, materials):
        self.parts = parts
        self.by_name = {p["name"]: p for p in parts}
        self.mesh_dir = mesh_dir
        self.materials = materials
        self.bounds, self.metres = {}, {}
        for p in parts:
            lo, hi = glb_bounds(os.path.join(mesh_dir, os.path.basename(p["mesh"])))
            self.metres[p["name"]] = (lo, hi)
            self.bounds[p["name"]] = (self.world(lo), self.world(hi))

    @staticmethod
    def world(point):
        """A point of the models' metres in the scene: the root stands at the body's centre."""
        return [c * camera.UNITS_PER_METRE + o for c, o in zip(point, camera.BODY_CENTRE)]

    def centre(self, names):
        """The centre of the parts' meshes together, in the models' metres."""
        los, his = zip(*[self.metres[n] for n in names])
        return centre([min(v) for v in zip(*los)], [max(v) for v in zip(*his)])

    def anchor_position(self, names):
        return self.world(self.centre(names))

    def of_view(self, view):
        return [p for p in self.parts if p["parent"] == view]

    def box(self, names):
        los, his = zip(*[self.bounds[n] for n in names])
        return [min(v) for v in zip(*los)], [max(v) for v in zip(*his)]

    def pose(self, names, angle):
        lo, hi = self.box(names)
        _, size, pan = view_pose("", lo, hi)
        return {"CamRotation": angle, "CamDistance": round(size * 1.08, 3), "CamPanValues": pan}

    def changer(self, names, angle=(0, 0, 0)):
        return dict({"kind": "SmoothOrbitViewchanger", "tempTarget": camera.PIVOT}, **self.pose(names, list(angle)))


def path(*names):
    return "/".join((ROOT,) + names)


# ---- Whole organs: selectable parts of the selection controller.

def placed(v, name, origin):
    """Where a part stands in a model standing at `origin` (both in the models' metres)."""
    return [round(a - b, 5) for a, b in zip(v.centre([name]), origin)]


def whole_part(v, p, holder_path, origin):
    normal, xray = v.materials.of(p)
    return obj(p["name"], [
        {"kind": "Renderer", "mesh": p["id"], "material": normal},
        {"kind": "MeshCollider"},
        {"kind": "knowobjects", "parentobject": holder_path, "objectinfo": [p["description"]],
         "materials": [normal, xray], "parntname": paths.PARENT_NAME, "dr_game": "Game",
         "dr_CameraSystem": "CameraSystem", "dr_Content": paths.CONTENT},
        v.changer([p["name"]]),
    ], position=placed(v, p["name"], origin))


def holder(name, member_paths, children, active=True):
    return obj(name, [{"kind": "childActive", "Childgameobject": member_paths}], children, active=active)


def brain_centre(v):
    return v.centre(BRAIN_SINGLE)


def brain_models(v):
    origin = brain_centre(v)
    single_path = path("Brain", "Brain single colour")
    single = holder("Brain single colour", [single_path + "/" + n for n in BRAIN_SINGLE],
                    [whole_part(v, v.by_name[n], single_path, origin) for n in BRAIN_SINGLE])
    multi_path = path("Brain", "Brain multi colour")
    children, members = [], []
    for hemi, lobes in BRAIN_MULTI_HOLDERS.items():
        hp = multi_path + "/" + hemi
        children.append(holder(hemi, [hp + "/" + n for n in lobes],
                               [whole_part(v, v.by_name[n], hp, origin) for n in lobes]))
        members += [hp + "/" + n for n in lobes]
    children += [whole_part(v, v.by_name[n], multi_path, origin) for n in BRAIN_MULTI_OTHERS]
    members += [multi_path + "/" + n for n in BRAIN_MULTI_OTHERS]
    multi = holder("Brain multi colour", members, children, active=False)
    return [single, multi], members


def whole_model(v, view):
    if view == "Brain":
        models, _ = brain_models(v)
        return obj("Brain", [], models, active=False, position=brain_centre(v))
    parts = v.of_view(view)
    vp = path(view)
    origin = v.centre([p["name"] for p in parts])
    return obj(view, [{"kind": "childActive", "Childgameobject": [vp + "/" + p["name"] for p in parts]}],
               [whole_part(v, p, vp, origin) for p in parts], active=False, position=origin)


def anchor(v, name, part_paths, names, angle, active=True):
    return obj(name, [{"kind": "kmain", "Brain": part_paths, "Group1": [], "Group2": []}, v.changer(names, angle)],
               active=active, position=v.anchor_position(names))


def shared_names(v, view):
    """What a view's camera target frames. "G_isoa(3)" serves the alveoli and the teeth, so it
    frames both, and the teeth cut's own glide at its first showing goes to the same pose."""
    if view in ("Alveoli", "TEETH_CUT"):
        return [p["name"] for p in v.of_view("Alveoli") + v.of_view("TEETH_CUT")]
    return [p["name"] for p in v.of_view(view)]


def shared_pose(v, view):
    angle = DEFAULT_ANGLE if view in ("Alveoli", "TEETH_CUT") else VIEW_ANGLE.get(view, DEFAULT_ANGLE)
    return v.changer(shared_names(v, view), angle)


def anchors(v):
    out = []
    single = [path("Brain", "Brain single colour", n) for n in BRAIN_SINGLE]
    _, multi = brain_models(v)
    brain_names = BRAIN_SINGLE
    # One anchor of the same name per brain model, each in a holder of its own, so that the
    # brain choices can switch them with the models.
    out.append(obj(SINGLE_ANCHOR, [], [anchor(v, "G_isopcolb", single, brain_names, VIEW_ANGLE["Brain"])]))
    out.append(obj(MULTI_ANCHOR, [], [anchor(v, "G_isopcolb", multi, brain_names, VIEW_ANGLE["Brain"])], active=False))
    for view in ("Heart", "Eye"):
        names = [p["name"] for p in v.of_view(view)]
        out.append(anchor(v, TARGET[view], [path(view, n) for n in names], names, VIEW_ANGLE.get(view, DEFAULT_ANGLE)))
    for view, target in TARGET.items():
        if view in WHOLE:
            continue
        out.append(obj(target, [shared_pose(v, view)], position=v.anchor_position(shared_names(v, view))))
    return obj(ANCHORS, [], out)


# ---- Cross-sections: their own selection components and one palette material each.

def section_part(v, p, view, base, origin):
    kinds = [{"kind": "Renderer", "mesh": p["id"], "material": base}, {"kind": "MeshCollider"}]
    if view == "TEETH_CUT":
        if not p["id"].startswith("ov_tooth_"):
            return obj(p["name"], kinds[:1], position=placed(v, p["name"], origin))  # gum and jaw: not selectable
        kinds.append({"kind": "teethclick", "Info": p["description"], "select_m": "selected"})
    else:
        kinds.append({"kind": "cavityclick", "Info": p["description"], "canvasG": "Canvas", "Vertibrak": path(view),
                      "dr_CameraSystem": "CameraSystem", "select_m": "selected"})
    kinds.append(v.changer([p["name"]], [0, 0, 0]))
    return obj(p["name"], kinds, position=placed(v, p["name"], origin))


def section_model(v, view):
    base = BASE_MATERIAL[view]
    parts = v.of_view(view)
    all_paths = [path(view, p["name"]) for p in parts]
    components = []
    if view == "TEETH_CUT":
        teeth = [path(view, p["name"]) for p in parts if p["id"].startswith("ov_tooth_")]
        # The view changer comes first: the teeth cut glides to it when it first starts.
        components.append(shared_pose(v, view))
        components.append({"kind": "script_teeth_cutmain", "teathcut": base, "mainvarti": teeth})
    else:
        components.append(v.changer([p["name"] for p in parts], VIEW_ANGLE.get(view, DEFAULT_ANGLE)))
    components.append({"kind": "cavitiman", "sobj": base, "canvasG": "Canvas", "slidemenu": paths.SIDE,
                       "myScrollRect": paths.SCROLL, "mainvarti": all_paths, **{k: k for k in SPECIAL}})
    # The model stands where its own glide ends: at the centre of what that glide frames.
    origin = v.centre(shared_names(v, view) if view == "TEETH_CUT" else [p["name"] for p in parts])
    return obj(view, components, [section_part(v, p, view, base, origin) for p in parts], active=False,
               position=origin)


def vertebra_model(v):
    parts = v.of_view(VERTEBRA)
    vp = path(VERTEBRA)
    origin = v.centre([p["name"] for p in parts])
    children = [obj(p["name"], [
        {"kind": "Renderer", "mesh": p["id"], "material": "VERTEBRA_TEXTURE"}, {"kind": "MeshCollider"},
        {"kind": "Script_qVertibraiclick", "Info": p["description"], "Vertibrak": vp, "dr_CameraSystem": "CameraSystem",
         "select_m": "selected"},
        v.changer([p["name"]], [0, 0, 0])], position=placed(v, p["name"], origin)) for p in parts]
    return obj(VERTEBRA, [v.changer([p["name"] for p in parts], [28, -30, 0]),
                          {"kind": "scriptVertibraMain", "sobj": "VERTEBRA_TEXTURE", "mainvarti": [vp + "/" + p["name"] for p in parts]}],
               children, active=False, position=origin)


def view_model_paths():
    return [path(view) for view in VIEW_ORDER]


def objects(v):
    models = [whole_model(v, view) if view in WHOLE else section_model(v, view) for view in VIEW_ORDER]
    models.append(vertebra_model(v))
    root = obj(ROOT, [], models, position=camera.BODY_CENTRE, scale=camera.UNITS_PER_METRE)
    return [root, anchors(v)]


def assets(v):
    """Meshes, the palette texture and the sections' materials."""
    meshes = {p["id"]: mesh_entry(p["mesh"], v.centre([p["name"]])) for p in v.parts}
    materials = {name: {"color": [1, 1, 1, 1], "texture": "organ_views_palette"}
                 for name in list(BASE_MATERIAL.values()) + ["VERTEBRA_TEXTURE"]}
    materials.update({name: {"color": c} for name, c in SPECIAL.items()})
    return meshes, {"organ_views_palette": PALETTE}, materials


def write_palette(v, content_dir):
    """One row of swatches, a part each, in the order of the parts file."""
    import struct
    import zlib
    w, h = SWATCH * len(v.parts), SWATCH
    row = bytearray([0])
    for p in v.parts:
        rgb = bytes(int(round(c * 255)) for c in p["colour"]) + b"\xff"
        row += rgb * SWATCH
    raw = bytes(row) * h

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    out = os.path.join(content_dir, PALETTE)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "wb") as f:
        f.write(png)
