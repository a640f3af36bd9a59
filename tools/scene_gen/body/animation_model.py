"""The animated skeleton of the animation view: the body's own bones, each moved as a rigid
part by keyframed transforms of pivots at the joints, walking or running on the spot.

Every bone mesh has its origin at its centre in the body's frame, so a bone hangs below its
joint's pivot at its centre less the pivot's position: at rest the skeleton is exactly the body's skeleton.
"""

import os
import sys

from . import camera
from .blocks import obj

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import gait  # noqa: E402

ROOT = "Walking skeleton"
SKELETON_SYSTEM = "skeleton"

# Joint centres of the left side in metres (the right side mirrors x), from the bone shapes.
JOINTS = {
    "pelvis": (0.0, 0.93, 0.01),
    "trunk": (0.0, 1.02, 0.04),
    "neck": (0.0, 1.47, 0.03),
    "shoulder": (0.172, 1.410, 0.020),
    "elbow": (0.215, 1.100, 0.018),
    "wrist": (0.240, 0.862, 0.017),
    "hip": (0.088, 0.915, 0.002),
    "knee": (0.0895, 0.484, 0.006),
    "ankle": (0.098, 0.065, 0.004),
}

# The chain of pivots: name -> (parent, joint).
CHAIN = [
    ("pelvis", None, "pelvis"),
    ("trunk", "pelvis", "trunk"),
    ("neck", "trunk", "neck"),
    ("shoulder L", "trunk", "shoulder"), ("elbow L", "shoulder L", "elbow"), ("wrist L", "elbow L", "wrist"),
    ("shoulder R", "trunk", "shoulder"), ("elbow R", "shoulder R", "elbow"), ("wrist R", "elbow R", "wrist"),
    ("hip L", "pelvis", "hip"), ("knee L", "hip L", "knee"), ("ankle L", "knee L", "ankle"),
    ("hip R", "pelvis", "hip"), ("knee R", "hip R", "knee"), ("ankle R", "knee R", "ankle"),
]


def joint_at(name):
    base = name.split()[0]
    x, y, z = JOINTS[dict((n, j) for n, _, j in CHAIN)[name]]
    return (-x if name.endswith(" R") else x, y, z)


def pivot_of(part_id):
    """The pivot a bone moves with."""
    side = " L" if part_id.endswith("_left") else " R" if part_id.endswith("_right") else ""
    if part_id.startswith(("hip_bone", "sacrum", "coccyx")):
        return "pelvis"
    if part_id.startswith(("vertebra_c", "cranium", "mandible", "hyoid")):
        return "neck"
    if part_id.startswith("humerus"):
        return "shoulder" + side
    if part_id.startswith(("radius", "ulna")):
        return "elbow" + side
    if part_id.startswith(("carpals", "metacarpals", "phalanges_hand")):
        return "wrist" + side
    if part_id.startswith("femur"):
        return "hip" + side
    if part_id.startswith(("tibia", "fibula", "patella")):
        return "knee" + side
    if part_id.startswith(("tarsals", "metatarsals", "phalanges_foot")):
        return "ankle" + side
    return "trunk"  # the rest of the column, the ribs, the shoulder girdle


def objects(body, materials):
    bones = [p for p in body.parts if p["system"] == SKELETON_SYSTEM]
    children = {name: [] for name, _, _ in CHAIN}
    for p in bones:
        pivot = pivot_of(p["id"])
        jx, jy, jz = joint_at(pivot)
        normal, _ = materials.of(p)
        cx, cy, cz = body.centre(p)  # the mesh's origin
        children[pivot].append(obj(p["name"], [{"kind": "Renderer", "mesh": p["id"], "material": normal}],
                                   position=(cx - jx, cy - jy, cz - jz)))
    paths, built = {}, {}
    for name, parent, _ in CHAIN:
        paths[name] = name if parent is None else paths[parent] + "/" + name
    for name, parent, _ in reversed(CHAIN):
        here = joint_at(name)
        there = joint_at(parent) if parent else (0, 0, 0)
        kids = [built[n] for n, p, _ in CHAIN if p == name]
        built[name] = obj(name, [], children[name] + kids,
                          position=tuple(a - b for a, b in zip(here, there)))
    pivots = {name: (paths[name], tuple(a - b for a, b in zip(joint_at(name), joint_at(parent) if parent else (0, 0, 0))))
              for name, parent, _ in CHAIN}
    controller = {"kind": "Animator", "parameters": {"change": True}, "blend_seconds": 0.3,
                  "clips": gait.clips(pivots)}
    return [obj(ROOT, [controller], [built["pelvis"]], active=False, scale=camera.UNITS_PER_METRE)]
