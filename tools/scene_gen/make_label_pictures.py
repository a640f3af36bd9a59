#!/usr/bin/env python3
"""Renders the labelled pictures of the body (content/labels/body_light.png, body_dark.png).

    python3 tools/scene_gen/make_label_pictures.py [--fabrica build/release/fabrica]
        [--parts content/parts/male.json] [--meshes build/release/content/meshes/male]
        [--out content/labels]

The pictures are drawn by the atlas's own headless renderer: this script writes a small scene
of the male body as the body scene frames it at its start, with part names in two columns and
a leader line from each name to its part, once on a white background and once on the dark
blue one the background switch returns to, and takes a screenshot of each. The label switch
of the body scene shows them in place of the model. Rerun after the meshes or the camera's
start pose change, and commit the pictures.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from body import camera, model, style  # noqa: E402
from body.blocks import obj, rect_transform, text  # noqa: E402
from body.meshes import glb_bounds  # noqa: E402

W, H = style.CANVAS_W, style.CANVAS_H
# The parts named in the picture, by id, with the side of the picture their name goes to.
LABELLED = [("cranium", "left"), ("mandible", "right"), ("clavicle_right", "left"), ("sternum", "right"),
            ("humerus_right", "left"), ("lung_left", "right"), ("heart", "right"), ("liver", "left"),
            ("stomach", "right"), ("small_intestine", "left"), ("radius_left", "right"),
            ("hip_bone_right", "left"), ("sacrum", "right"), ("femur_right", "left"), ("patella_left", "right"),
            ("tibia_right", "left"), ("fibula_right", "left"), ("tarsals_right", "left")]
COLUMN = {"left": 330, "right": W - 330}  # where the leader lines end, in pixels
LINE_GAP = 24  # the least distance between two names in one column
BACKGROUNDS = {"light": [1, 1, 1, 1], "dark": [30 / 255, 50 / 255, 70 / 255, 1]}
INK = {"light": [0.10, 0.13, 0.18, 1], "dark": [0.92, 0.95, 0.97, 1]}


def screen_point(lo, hi):
    """The pixel (from the top left) over a part's middle at the start pose of the body scene."""
    k = (H / 2) / camera.START_SIZE
    cx = (lo[0] + hi[0]) / 2 * camera.UNITS_PER_METRE
    cy = (lo[1] + hi[1]) / 2 * camera.UNITS_PER_METRE
    return W / 2 + (cx - camera.BODY_CENTRE[0]) * k, H / 2 - (cy - camera.BODY_CENTRE[1]) * k


def spread(rows):
    """Moves the names of one column apart, top to bottom, keeping each near its part."""
    rows.sort(key=lambda r: r["y"])
    for i in range(1, len(rows)):
        rows[i]["label_y"] = max(rows[i]["y"], rows[i - 1]["label_y"] + LINE_GAP)
    return rows


def line(name, x0, y0, x1, y1, ink, thickness=1.6):
    """A straight leader as a thin rectangle (the interface draws axis-aligned rectangles)."""
    tl = style.TOP_LEFT
    if abs(y1 - y0) < 0.5:
        x, w = min(x0, x1), abs(x1 - x0)
        return [obj(name, [rect_transform(tl, tl, [x, -(y0 - thickness / 2)], [w, thickness]),
                           {"kind": "Image", "color": ink, "raycast_target": False}])]
    # Bent leaders: a short rise at the name's end, then the run to the part.
    return (line(name + " run", x0, y0, x1, y0, ink, thickness)
            + [obj(name + " rise", [rect_transform(tl, tl, [x1 - thickness / 2, -min(y0, y1)], [thickness, abs(y1 - y0)]),
                                    {"kind": "Image", "color": ink, "raycast_target": False}])])


def label_scene(parts, mesh_dir, shade):
    materials = model.Materials()
    by_id = {p["id"]: p for p in parts}
    renderers = []
    for p in parts:
        normal, _ = materials.of(p)
        renderers.append(obj(p["name"], [{"kind": "Renderer", "mesh": p["id"], "material": normal}]))
    body = obj("Body", [], renderers, scale=camera.UNITS_PER_METRE)
    rows = {"left": [], "right": []}
    for pid, side in LABELLED:
        p = by_id[pid]
        lo, hi = glb_bounds(os.path.join(mesh_dir, os.path.basename(p["mesh"])))
        x, y = screen_point(lo, hi)
        rows[side].append({"name": p["name"], "x": x, "y": y, "label_y": y})
    ink = INK[shade]
    tl = style.TOP_LEFT
    ui = []
    for side, column in rows.items():
        for i, r in enumerate(spread(column)):
            x_end = COLUMN[side]
            ui += line("Leader %s %d" % (side, i), x_end, r["label_y"], r["x"], r["y"], ink)
            ui.append(obj("Dot %s %d" % (side, i), [rect_transform(tl, tl, [r["x"] - 3, -(r["y"] - 3)], [6, 6]),
                                                     {"kind": "Image", "color": ink, "raycast_target": False}]))
            tw = 260
            tx = x_end - tw - 8 if side == "left" else x_end + 8
            ui.append(obj("Name %s %d" % (side, i), [rect_transform(tl, tl, [tx, -(r["label_y"] - 11)], [tw, 22]),
                                                      text(r["name"], 15, ink, style.FONT_BOLD,
                                                           "middle_right" if side == "left" else "middle_left")]))
    rig = obj("CameraSystem", [], [obj("Main Camera", [{
        "kind": "Camera", "orthographic": True, "orthographic_size": camera.START_SIZE,
        "near_clip": camera.NEAR_CLIP, "far_clip": camera.FAR_CLIP, "background": BACKGROUNDS[shade]}])],
        position=(camera.BODY_CENTRE[0], camera.BODY_CENTRE[1], camera.BODY_CENTRE[2] - camera.RIG_DISTANCE))
    return {
        "comment": "A picture scene of tools/scene_gen/make_label_pictures.py.",
        "assets": {"meshes": {p["id"]: p["mesh"] for p in parts}, "materials": materials.table},
        "objects": [body, rig, obj("Canvas", [{"kind": "Canvas", "reference_resolution": [W, H], "match": 0.5}], ui)],
    }


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--fabrica", default=os.path.join(root, "build/release/fabrica"))
    ap.add_argument("--parts", default=os.path.join(root, "content/parts/male.json"))
    ap.add_argument("--meshes", default=os.path.join(root, "build/release/content/meshes/male"))
    ap.add_argument("--out", default=os.path.join(root, "content/labels"))
    args = ap.parse_args()
    parts = [p for p in model.read_parts(args.parts) if p["system"] in ("skeleton", "organs")
             and p["parent"] not in ("Reproductive System", "Urinary System .")]
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for shade in BACKGROUNDS:
            scene = os.path.join(work, "labels_%s.json" % shade)
            with open(scene, "w", encoding="utf-8") as f:
                json.dump(label_scene(parts, args.meshes, shade), f)
            picture = os.path.join(os.path.abspath(args.out), "body_%s.png" % shade)
            script = "frames 3\nscreenshot %s\n" % picture
            env = dict(os.environ, FABRICA_CONTENT=os.path.dirname(os.path.dirname(os.path.abspath(args.meshes))))
            run = subprocess.run([args.fabrica, "--headless", "--scene", scene, "--size", "%dx%d" % (W, H), "--script", "-"],
                                 input=script, text=True, capture_output=True, env=env)
            if run.returncode != 0 or not os.path.exists(picture) or "error" in run.stdout.lower():
                raise SystemExit("%s: the renderer failed:\n%s%s" % (picture, run.stdout, run.stderr))
            print(picture)


if __name__ == "__main__":
    main()
