"""The model: the part objects under their parent holders and system roots, and the selection
controller that works on them."""

import json
import os

from . import camera, paths, style
from .blocks import obj
from .meshes import centre, glb_bounds, mesh_entry, view_pose

# Which operations are grouped: members follow the selected part through Hide, X-ray and
# Isolate. Each group is picked from the parts by id.
GROUPS = {
    "Group1": lambda i: i.startswith("rib_") or i in ("sternum", "costal_cartilages"),       # thoracic cage
    "Group2": lambda i: i.startswith("vertebra_") or i in ("sacrum", "coccyx"),              # vertebral column
    "Group12": lambda i: i.startswith(("carpals_", "metacarpals_", "phalanges_hand_")),      # hands
    "Group22": lambda i: i.startswith(("tarsals_", "metatarsals_", "phalanges_foot_")),      # feet
}

# The root object of each system; a system without an entry here is rooted at its name in
# capitals ("muscles" under "MUSCLES").
SYSTEM_ROOTS = {"skeleton": "SKELETON", "organs": "Organ"}
# The label of the layer button that shows or hides a whole system.
SYSTEM_LAYER_LABELS = {"skeleton": "All bones", "organs": "All organs"}
WHOLE_BODY = "Male body"
FEMALE_BODY = "Female body"
BOTH_BODIES = "Whole body"  # the whole model's name where the scene holds both
# The two models stand under "Game" (so the animation view, which puts the selection
# controller's object away, takes the model with it), one shown at a time. "Body" is the
# body as a view (put away while the organ views are on screen); "Model" inside it is what the
# labelled pictures take the place of.
VIEW = "Game/Body"
MODELS = VIEW + "/Model"
MODEL_OF = {"male": "Male", "female": "FeMale"}
RESERVED = {"Game", "CameraSystem", "Main Camera", "Canvas", "Myapp", WHOLE_BODY, FEMALE_BODY, camera.PIVOT,
            "Body", "Model", "Male", "FeMale", "G_iseo", BOTH_BODIES}


def male_root(system):
    """A system root of the male model, the one on screen at start and after the animation view."""
    return "%s/%s/%s" % (MODELS, MODEL_OF["male"], root_of(system))


def root_of(system):
    return SYSTEM_ROOTS.get(system, system.upper())


def layer_label_of(system):
    return SYSTEM_LAYER_LABELS.get(system, "All " + system.replace("_", " "))


def read_parts(path, depth=0):
    """The parts of a file and of the files it includes, relative to it, in order."""
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    parts = [dict(p, _file=path) for p in doc["parts"]]
    if depth >= 8 and doc.get("include"):
        raise SystemExit("%s: \"include\" nests more than 8 files deep" % path)
    for name in doc.get("include", []):
        parts += read_parts(os.path.join(os.path.dirname(path), name), depth + 1)
    return parts


def load_parts(path):
    parts = read_parts(path)
    names, ids = set(), set()
    for p in parts:
        for key in ("id", "name", "parent", "system", "colour", "mesh", "description"):
            if key not in p:
                raise SystemExit("%s: part %r has no %r" % (p["_file"], p.get("id"), key))
        if p["name"] in names or p["id"] in ids:
            raise SystemExit("%s: %r is listed twice" % (p["_file"], p["name"]))
        names.add(p["name"])
        ids.add(p["id"])
    return parts


class Body:
    """The part data and what every panel derives from it."""

    def __init__(self, parts, mesh_dir, sprites, placeholder, model_name=WHOLE_BODY, sex="male"):
        self.parts = parts
        self.sex = sex
        self.root_path = MODELS + "/" + MODEL_OF[sex]  # where the model's system roots stand
        self.asset_prefix = "" if sex == "male" else sex + "_"  # mesh names, apart from the male ones
        self.female = None  # the female body beside this one, when the scene has both
        self.model_name = model_name  # the whole model, as the parent panel names it
        self.group_holder = None  # with both models: the object that holds this model's whole-body group
        self.parts_name = "content/parts/male.json"
        self.mesh_dir = mesh_dir
        self.sprites = sprites
        self.placeholder = placeholder
        self.parents = []  # (system, parent name) in first-seen order
        self.systems = []  # in first-seen order
        for p in parts:
            if (p["system"], p["parent"]) not in self.parents:
                self.parents.append((p["system"], p["parent"]))
            if p["system"] not in self.systems:
                self.systems.append(p["system"])
        part_names = {p["name"] for p in parts}
        reserved = RESERVED | {root_of(s) for s in self.systems} | {model_name}
        for _, name in self.parents:
            if name in part_names or name in reserved:
                raise SystemExit("parent name %r is also the name of another object" % name)
        for p in parts:
            if p["name"] in reserved:
                raise SystemExit("part name %r is reserved for a scene object" % p["name"])

    def bounds(self, p):
        """The part's mesh bounds, in the mesh's metres."""
        if not hasattr(self, "_bounds"):
            self._bounds = {}
        if p["id"] not in self._bounds:
            self._bounds[p["id"]] = glb_bounds(os.path.join(self.mesh_dir, os.path.basename(p["mesh"])))
        return self._bounds[p["id"]]

    def centre(self, p):
        """Where the part's object stands: the centre of its mesh, in the mesh's metres."""
        return centre(*self.bounds(p))

    def part_path(self, p):
        return "%s/%s/%s/%s" % (self.root_path, root_of(p["system"]), p["parent"], p["name"])

    def holder_path(self, system, parent):
        return "%s/%s/%s" % (self.root_path, root_of(system), parent)

    def mesh_of(self, p):
        return self.asset_prefix + p["id"]

    def bodies(self):
        """This body and the female one beside it, if any."""
        return [self] + ([self.female] if self.female else [])


# X-ray: a pale, cool glass tinted by the part's own colour, so that a see-through part stays
# visible on a dark or a white background and what is inside shows through it (the renderer
# strengthens it at grazing angles, where a real X-ray picture is densest).
XRAY_TINT = (0.56, 0.80, 1.0)
XRAY_ALPHA = 0.16


def xray_colour(rgb):
    return [round(0.3 * c + 0.7 * t, 3) for c, t in zip(rgb, XRAY_TINT)] + [XRAY_ALPHA]


class Materials:
    """One normal and one see-through material per colour, and the two shared ones."""

    def __init__(self):
        self.table = {
            "selected": {"color": [0.30, 0.93, 1.0, 1]},
            "hidden": {"color": [0, 0, 0, 0], "render_mode": "transparent"},
        }
        self.names = {}

    def of(self, p):
        key = tuple(round(c, 3) for c in p["colour"])
        if key not in self.names:
            name = "%s_%02x%02x%02x" % (p["system"], *[int(round(c * 255)) for c in key])
            self.names[key] = name
            self.table[name] = {"color": list(key) + [1]}
            self.table[name + "_xray"] = {"color": xray_colour(key), "render_mode": "transparent"}
        n = self.names[key]
        return n, n + "_xray"


def part_object(body, p, materials):
    lo, hi = body.bounds(p)
    lo, hi = [v * camera.UNITS_PER_METRE for v in lo], [v * camera.UNITS_PER_METRE for v in hi]
    rotation, size, pan = view_pose(p["id"], lo, hi)
    normal, xray = materials.of(p)
    return obj(p["name"], [
        {"kind": "Renderer", "mesh": body.mesh_of(p), "material": normal},
        {"kind": "MeshCollider"},
        {"kind": "knowobjects", "parentobject": body.holder_path(p["system"], p["parent"]),
         "objectinfo": [p["description"]], "materials": [normal, xray], "parntname": paths.PARENT_NAME,
         "dr_game": "Game", "dr_CameraSystem": "CameraSystem", "dr_Content": paths.CONTENT},
        {"kind": "SmoothOrbitViewchanger", "CamRotation": rotation, "CamDistance": size,
         "CamPanValues": pan, "tempTarget": camera.PIVOT},
    ], position=body.centre(p))


def system_roots(body, materials):
    """The system roots with their parent holders and parts."""
    part_objects = {p["name"]: part_object(body, p, materials) for p in body.parts}
    roots = []
    for system in body.systems:
        root_name = root_of(system)
        holders = []
        for sys_, parent in body.parents:
            if sys_ != system:
                continue
            members = [p for p in body.parts if p["system"] == system and p["parent"] == parent]
            holders.append(obj(parent, [{"kind": "childActive", "Childgameobject": [body.part_path(m) for m in members]}],
                               [part_objects[m["name"]] for m in members]))
        roots.append(obj(root_name, [], holders, scale=camera.UNITS_PER_METRE))
    return roots


def whole_body(body):
    """The parent-name button names the whole body until a part is selected; its group is every
    part of the model."""
    group = obj(body.model_name, [{"kind": "childActive", "Childgameobject": [body.part_path(p) for p in body.parts]}],
                active=body.sex == "male")
    if not body.group_holder:
        return group
    # With both models the group has one name, the one the parent panel shows, and is found by
    # it (only the model on screen has its group active); the holders tell the two apart.
    group.pop("active", None)
    return obj(body.group_holder, [], [group], active=body.sex == "male")


def models(body, materials):
    """"Body" under "Game": the male model and the female one (inactive at start; empty in a
    scene of one body)."""
    female = body.female
    return obj("Body", [], [obj("Model", [], [
        obj(MODEL_OF["male"], [], system_roots(body, materials)),
        obj(MODEL_OF["female"], [], system_roots(female, materials) if female else [], active=False),
    ])])


def all_parts(body):
    return [(b, p) for b in body.bodies() for p in b.parts]


def mesh_assets(body):
    """Every model's meshes, each with its origin at its centre, where its part stands."""
    return {b.mesh_of(p): mesh_entry(p["mesh"], b.centre(p)) for b, p in all_parts(body)}


def part_lists(body):
    """The part list and the four groups over every model of the scene: both models' parts
    are listed, so that a part of the model on screen is found by its name whichever is shown."""
    lists = {"Brain": [b.part_path(p) for b, p in all_parts(body)]}
    lists.update({g: [b.part_path(p) for b, p in all_parts(body) if pick(p["id"])] for g, pick in GROUPS.items()})
    return lists


def anchor(body):
    """The view anchor "G_iseo" of both body choices: their part lists and the start pose."""
    lists = part_lists(body)
    return obj("G_iseo", [
        {"kind": "kmain", "Brain": lists["Brain"], "Group1": lists["Group1"], "Group2": lists["Group2"]},
        {"kind": "SmoothOrbitViewchanger", "CamRotation": [0, 0, 0], "CamDistance": camera.START_SIZE,
         "CamPanValues": [0, 0], "tempTarget": camera.PIVOT},
    ], position=camera.BODY_CENTRE)


def game(body, materials):
    """"Game" with the selection controller over the whole part list, and the models."""
    return obj("Game", [dict({
        "kind": "kmain",
        "parntname": paths.PARENT_NAME,
        "dr_Content": paths.CONTENT,
        "Select_material": "selected",
        "hide_material": "hidden",
        "camera": paths.CAMERA,
        "imfotextpanel": paths.CONTENT,
        "Objtital": paths.TITLE,
        "fadeimg": paths.OPS + "/X-ray",
        "canvasG": "Canvas",
        "hideimg": paths.OPS + "/Hide",
        "fadeotheropimg": paths.OPS + "/X-ray others",
        "hideotheropimg": paths.OPS + "/Hide others",
        "isotext": paths.OPS + "/Isolate",
        "Lay": paths.LAYER_MENU,
        "colordesele": style.TEXT,
        "fontsele": style.FONT_BOLD,
        "fontdesele": style.FONT,
        "myScrollRect": paths.SCROLL,
    }, **part_lists(body))], [models(body, materials)])

