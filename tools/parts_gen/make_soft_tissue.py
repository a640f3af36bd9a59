#!/usr/bin/env python3
"""Writes the muscles, vessels and nerves of the male body as parts files with their shapes as
data (content/parts/male_muscles.json, male_vessels.json, male_nerves.json), from the tables
beside this script. The content tool meshes them; the body scene generator lists them.

    python3 tools/parts_gen/make_soft_tissue.py [--out content/parts]
"""

import argparse
import json
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import muscles  # noqa: E402
import vessels_nerves  # noqa: E402
from soft_tissue import tube, vessel  # noqa: E402

MUSCLE_COLOUR = [0.70, 0.27, 0.25]
ARTERY_COLOUR = [0.80, 0.12, 0.14]
VEIN_COLOUR = [0.24, 0.34, 0.72]
NERVE_COLOUR = [0.93, 0.82, 0.40]


def shape(tubes, cell, triangles, blend=0.004):
    return {"tubes": tubes, "blend": blend, "cell": cell, "triangles": triangles}


def side_pair(key, name, parent, system, colour, folder, tubes, description, cell, triangles):
    left, right = key + "_left", key + "_right"
    return [
        {"id": left, "name": "Left " + name, "parent": parent, "system": system, "colour": colour,
         "mesh": "meshes/%s/%s.glb" % (folder, left), "description": description,
         "shape": shape(tubes, cell, triangles)},
        {"id": right, "name": "Right " + name, "parent": parent, "system": system, "colour": colour,
         "mesh": "meshes/%s/%s.glb" % (folder, right), "description": description,
         "shape": {"mirror": left}},
    ]


def muscle_parts():
    parts = []
    for key, name, parent, tubes, description in muscles.MUSCLES:
        parts += side_pair(key, name, parent, "muscles", MUSCLE_COLOUR, "male", tubes, description, 0.0014, 900)
    key, name, parent, description = muscles.DIAPHRAGM
    tubes = []
    for top in muscles.DIAPHRAGM_TOP:
        for rim in muscles.DIAPHRAGM_RIM:
            if (top[0] >= 0) == (rim[0] >= 0) or abs(rim[0]) < 0.01 or abs(top[0]) < 0.01:
                mid = [(a + b) / 2 for a, b in zip(top, rim)]
                mid[1] += 0.025
                tubes.append(tube([top, mid, rim], 0.006, None, 0.8))
    parts.append({"id": key, "name": name, "parent": parent, "system": "muscles", "colour": MUSCLE_COLOUR,
                  "mesh": "meshes/male/%s.glb" % key, "description": description,
                  "shape": shape(tubes, 0.0016, 2400, 0.012)})
    return parts


def tube_triangles(points):
    """A budget that grows with the course's length: a long vessel left at a few hundred
    triangles shows its facets along the outline close up."""
    length_mm = 1000 * sum(math.dist(a, b) for a, b in zip(points, points[1:]))
    return int(min(3000, 500 + 4 * length_mm) // 100 * 100)


def tube_parts(table, system, colours):
    parts = []
    for key, name, parent, side, points, radius, description in table:
        colour = colours[parent]
        tubes = [vessel(points, radius)]
        triangles = tube_triangles(points)
        if side:
            parts += side_pair(key, name, parent, system, colour, "male", tubes, description, 0.0008, triangles)
        else:
            parts.append({"id": key, "name": name, "parent": parent, "system": system, "colour": colour,
                          "mesh": "meshes/male/%s.glb" % key, "description": description,
                          "shape": shape(tubes, 0.0008, triangles)})
    return parts


def write(path, parts, comment):
    with open(path, "w", encoding="utf-8") as f:
        f.write('{\n "comment": %s,\n "parts": [\n' % json.dumps(comment))
        f.write(",\n".join("  " + json.dumps(p, ensure_ascii=False) for p in parts))
        f.write("\n ]\n}\n")
    print("%s: %d parts" % (path, len(parts)))


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(root, "content/parts"))
    args = ap.parse_args()
    note = "Written by tools/parts_gen/make_soft_tissue.py; edit its tables, not this file."
    write(os.path.join(args.out, "male_muscles.json"), muscle_parts(), note)
    write(os.path.join(args.out, "male_vessels.json"),
          tube_parts(vessels_nerves.VESSELS, "vessels", {vessels_nerves.ARTERIES: ARTERY_COLOUR, vessels_nerves.VEINS: VEIN_COLOUR}), note)
    write(os.path.join(args.out, "male_nerves.json"),
          tube_parts(vessels_nerves.NERVE_LIST, "nerves", {vessels_nerves.NERVES: NERVE_COLOUR}), note)


if __name__ == "__main__":
    main()
