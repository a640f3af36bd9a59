#!/usr/bin/env python3
"""Makes the help pages' pictures (content/help/page_NN_dark.png and _light.png) from the
program's own screenshots: each page's scene is played by a short script on the body scene,
once as it is (the dark background) and once with a light background.

    python3 tools/scene_gen/make_help_pictures.py [--binary build/release/fabrica]
        [--scene content/scenes/male.json] [--out content/help]

Run it after the body scene or its panels change, and commit the pictures it writes.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

W, H = 576, 324
LIGHT = [0.90, 0.92, 0.94, 1]

# What each page shows, as runner commands. Every page starts from a fresh scene with the male
# body chosen in the view menu, except those that start with START: they show the scene as it
# opens.
START = "start"
FEMUR, HEART, LIVER, RIB = '"Left femur"', "Heart", "Liver", '"Left fifth rib"'
# The muscles cover most bones and organs: pages that select a part hide them first, through
# their layer button, as a person would.
NO_MUSCLES = ["click LayersButton", "frames 30", 'click "Layer All muscles"', "frames 2", "click LayersButton",
              "frames 30"]
PAGES = [
    [START, "frames 20"],                                                       # welcome: the view menu
    ["drag 230 160 340 160 0.3", "frames 3"],                                   # turning
    ["pinch 288 170 40 150 0.4", "frames 30"],                                  # zooming
    ["pan 288 160 360 190 0.4", "frames 30"],                                   # moving
    [*NO_MUSCLES, "tap-object " + FEMUR, "frames 20"],                          # selecting
    [*NO_MUSCLES, "tap-object " + HEART, "tap-object " + HEART, "frames 90"],   # zooming to a part
    [*NO_MUSCLES, "tap-object " + LIVER, "frames 40", "tap-object " + LIVER, "frames 10"],  # deselecting
    [*NO_MUSCLES, "tap-object " + LIVER, "frames 20", "click infopananimation", "frames 30"],  # the description
    [*NO_MUSCLES, "tap-object " + RIB, "frames 40", "click Hide", "frames 10"],
    [*NO_MUSCLES, "tap-object " + HEART, "frames 40", 'click "Hide others"', "frames 10"],
    [*NO_MUSCLES, "tap-object " + RIB, "frames 40", "click X-ray", "frames 10"],
    [*NO_MUSCLES, "tap-object " + HEART, "frames 40", 'click "X-ray others"', "frames 10"],
    [*NO_MUSCLES, "tap-object " + HEART, "frames 40", "click Isolate", "frames 90"],
    [*NO_MUSCLES, "tap-object " + FEMUR, "frames 40", "click ParentButton", "frames 20"],  # the group
    ["click LayersButton", "frames 30"],
    [*NO_MUSCLES, "tap-object " + LIVER, "frames 40", "click Hide", "frames 10"],  # home: before it is pressed
    ["click SearchButton", "frames 30"],
    ["click language_BG", "frames 30"],
    [*NO_MUSCLES, "tap-object " + HEART, "frames 20"],                          # speaking names
    [*NO_MUSCLES, "tap-object " + LIVER, "frames 20", "click infopananimation", "frames 30"],  # reading aloud
    ["click DrawToggle", "click DrawButton", "frames 2", "drag 200 120 380 140 0.3", "frames 5"],  # drawing
    ["click DrawToggle", "frames 20"],                                          # sharing
    ["click ViewsButton", "frames 30"],                                         # views
    ["click FemaleButton", "wait 1.5"],                                        # male and female
    ["click ViewsButton", "frames 30", "click AnimationChoice", "wait 0.6"],    # the walking skeleton
    ["key down Escape", "key up Escape", "frames 5"],                           # leaving
]


# Steps after a page's picture, before the next page starts over: drawing mode puts the home
# button away until it is left.
AFTER = {"click DrawButton": ["click DoneButton", "frames 2"]}


def script(out_dir, version):
    lines = []
    for n, steps in enumerate(PAGES):
        if n:
            for step in PAGES[n - 1]:
                lines += AFTER.get(step, [])
            lines += ["click HomeButton", "frames 3"]
        if steps[:1] == [START]:
            steps = steps[1:]
        else:
            # The first touch ends the introduction (the left edge holds nothing to select), and
            # the male body is chosen, its glide played out.
            lines += ["tap 3 200", "frames 2", "click MaleChoice", "wait 1.5"]
        lines += steps
        lines.append("screenshot %s" % os.path.join(out_dir, "page_%02d_%s.png" % (n + 1, version)))
    return "\n".join(lines) + "\n"


def light_scene(scene_path, folder):
    with open(scene_path, encoding="utf-8") as f:
        scene = json.load(f)

    def walk(objects):
        for o in objects:
            for c in o.get("components", []):
                if c.get("kind") == "Camera":
                    c["background"] = LIGHT
            walk(o.get("children", []))
    walk(scene["objects"])
    path = os.path.join(folder, os.path.basename(scene_path))
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f)
    return path


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=os.path.join(root, "build/release/fabrica"))
    ap.add_argument("--scene", default=os.path.join(root, "content/scenes/male.json"))
    ap.add_argument("--out", default=os.path.join(root, "content/help"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="fabrica-help-") as tmp:
        for version, scene in (("dark", args.scene), ("light", light_scene(args.scene, tmp))):
            run = subprocess.run([args.binary, "--headless", "--size", "%dx%d" % (W, H), "--scene", scene, "--script", "-"],
                                 input=script(args.out, version), text=True, capture_output=True)
            errors = [l for l in run.stdout.splitlines() if l.startswith("error")]
            for line in errors:
                print(version + ": " + line, file=sys.stderr)
            if run.returncode != 0:
                raise SystemExit("%s failed: %s" % (args.binary, run.stderr.strip()))
    print("%s: %d pictures" % (args.out, 2 * len(PAGES)))


if __name__ == "__main__":
    main()
