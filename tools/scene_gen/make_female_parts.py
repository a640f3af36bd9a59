#!/usr/bin/env python3
"""Writes the female body's parts file (content/parts/female.json) from the male one.

    python3 tools/scene_gen/make_female_parts.py [--male content/parts/male.json]
        [--out content/parts/female.json]

The female body has the same bones and organs as the male body, moved into its own proportions
by the mesh generator (anatomy_gen --body female), so its part list is the male file's own parts
and those of the files it includes (muscles, vessels, nerves; not the male reproductive
organs), with their meshes in meshes/female/ and their names marked "(female)": both bodies
stand in the one body scene, whose selection finds a part by its name. Each included male file
gives a female one beside it ("male_muscles.json" gives "female_muscles.json").
Descriptions are the male ones except where the sexes differ, which are written here. The
female reproductive organs, breasts and urethra are in female_reproductive.json, included from
the file written. Rerun after changing the male files and commit what it writes.
"""

import argparse
import json
import os
import re

SUFFIX = " (female)"

# Where the female part differs from the male one.
DESCRIPTIONS = {
    "hip_bone": "The hip bone is the large, irregular bone that forms each side of the pelvis. It grows from "
                "three bones, the ilium, ischium and pubis, which fuse in the teenage years at the acetabulum, "
                "the socket of the hip joint. In women the two hip bones stand wider apart and the pelvis is "
                "shallower than in men, its inlet is round rather than heart-shaped, and the arch below the "
                "pubic bones is wide, at about ninety degrees or more: a roomy birth canal for a baby's head.",
    "sacrum": "The sacrum is a large, triangular bone formed from five vertebrae that fuse together in early "
              "adulthood. Wedged between the two hip bones, it passes the weight of the upper body to the "
              "pelvis through the sacroiliac joints. In women it is shorter and wider than in men and less "
              "curved, which leaves more room in the pelvis.",
    "coccyx": "The coccyx, or tailbone, is the small triangular bone at the very bottom of the spine, made of "
              "three to five tiny fused vertebrae. Muscles and ligaments of the pelvic floor are attached to it. "
              "In women it is more mobile than in men and can bend backwards a little during childbirth.",
    "rib_4": "The fourth rib is a true rib curving around the upper chest, with its cartilage joined to the side "
             "of the breastbone. The breast lies over the ribs at about this level.",
    "larynx": "The larynx, or voice box, sits at the top of the windpipe in the front of the neck, built from "
              "cartilages such as the shield-like thyroid cartilage and the ring-shaped cricoid cartilage. In "
              "women it is smaller than in men, with shorter vocal folds and so a higher voice, and the thyroid "
              "cartilage hardly shows at the front of the neck. When we swallow it rises and the epiglottis folds "
              "down so that food does not enter the airway.",
}


def description_of(p):
    key = re.sub(r"_(left|right)$", "", p["id"])
    return DESCRIPTIONS.get(key, p["description"])


def female_part(p):
    return dict(p, name=p["name"] + SUFFIX, mesh="meshes/female/" + os.path.basename(p["mesh"]),
                description=description_of(p))


# Included male files that have no female counterpart.
MALE_ONLY = {"male_reproductive.json"}


def write_parts(path, parts, include=(), comment=None):
    """One part a line, as the hand-written parts files are laid out."""
    lines = ["{"] + (['  "comment": ' + json.dumps(comment, ensure_ascii=False) + ","] if comment else []) + ['  "parts": [']
    lines += ["    " + json.dumps(p, ensure_ascii=False) + ("," if i + 1 < len(parts) else "") for i, p in enumerate(parts)]
    lines.append("  ]" + ("," if include else ""))
    if include:
        lines.append('  "include": ' + json.dumps(list(include)))
    lines.append("}")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--male", default=os.path.join(root, "content/parts/male.json"))
    ap.add_argument("--out", default=os.path.join(root, "content/parts/female.json"))
    args = ap.parse_args()
    with open(args.male, encoding="utf-8") as f:
        male = json.load(f)
    here = os.path.dirname(os.path.abspath(args.male))
    out_dir = os.path.dirname(os.path.abspath(args.out))
    include = []
    for name in male.get("include", []):
        if name in MALE_ONLY:
            continue
        with open(os.path.join(here, name), encoding="utf-8") as f:
            tissue = json.load(f)
        female_name = re.sub(r"^male_", "female_", name)
        if female_name == name:
            female_name = "female_" + name
        parts = [female_part(p) for p in tissue["parts"]]
        write_parts(os.path.join(out_dir, female_name), parts,
                    comment="Written by tools/scene_gen/make_female_parts.py from %s; rerun it, do not edit." % name)
        include.append(female_name)
        print("%s: %d parts" % (os.path.join(out_dir, female_name), len(parts)))
    parts = [female_part(p) for p in male["parts"]]
    write_parts(args.out, parts, include + ["female_reproductive.json"])
    print("%s: %d parts" % (args.out, len(parts)))


if __name__ == "__main__":
    main()
