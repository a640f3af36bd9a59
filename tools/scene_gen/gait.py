"""Walk and run cycles of the animated skeleton, from joint-angle curves of human gait.

Each curve is given by a few (fraction of the cycle, degrees) points read off the textbook
shapes of normal walking and running (the left leg's cycle starts at its heel strike; the right
leg is half a cycle later) and is sampled by periodic Catmull-Rom interpolation, so that every
curve, and so every cycle, joins its end to its start without a jump.

Angles follow the engine's Euler convention on the bones' pivots, with the body facing -z:
+x bends a hip, a shoulder or an elbow forwards (flexion) and raises the toes (dorsiflexion);
a knee flexes with -x; the trunk leans forwards with -x. Pelvis and trunk turn about y.
"""

SAMPLES = 32  # keys per cycle

# (fraction, degrees) points per joint: walking.
WALK = {
    "seconds": 1.1,
    "hip": [(0.0, 28), (0.12, 24), (0.3, 8), (0.5, -11), (0.62, -2), (0.75, 22), (0.88, 32)],
    "knee": [(0.0, 4), (0.14, 17), (0.38, 4), (0.5, 8), (0.62, 38), (0.72, 60), (0.85, 30), (0.95, 6)],
    "ankle": [(0.0, 0), (0.07, -6), (0.3, 6), (0.45, 10), (0.6, -16), (0.7, -6), (0.8, 2), (0.92, 1)],
    "shoulder_swing": 14, "shoulder_rest": 2, "elbow": [(0.0, 22), (0.25, 14), (0.5, 28), (0.75, 36)],
    "pelvis_turn": 4, "pelvis_drop": 4, "trunk_turn": 3, "trunk_lean": 3, "head_lean": 2,
    "bounce": 0.010,  # metres, up and down twice a cycle
}

# Running: longer flight, deeper knee bend in swing, bent elbows and a forward lean.
RUN = {
    "seconds": 0.7,
    "hip": [(0.0, 38), (0.15, 22), (0.35, -8), (0.45, -12), (0.6, 12), (0.8, 52), (0.92, 45)],
    "knee": [(0.0, 18), (0.15, 40), (0.35, 20), (0.45, 30), (0.6, 95), (0.72, 115), (0.88, 55), (0.96, 25)],
    "ankle": [(0.0, 4), (0.15, 22), (0.35, -10), (0.45, -24), (0.6, -4), (0.8, 6), (0.92, 6)],
    "shoulder_swing": 34, "shoulder_rest": 6, "elbow": [(0.0, 88), (0.25, 72), (0.5, 95), (0.75, 104)],
    "pelvis_turn": 7, "pelvis_drop": 5, "trunk_turn": 6, "trunk_lean": 11, "head_lean": -6,
    "bounce": 0.030,
}


def periodic(points, t):
    """Catmull-Rom through the points, closed over the cycle [0, 1)."""
    pts = sorted(points)
    n = len(pts)
    t %= 1.0
    i = max(k for k in range(n) if pts[k][0] <= t) if t >= pts[0][0] else n - 1
    def at(k):
        f, v = pts[k % n]
        return f + (k // n) * 1.0, v  # unwrap across the cycle's end
    (t0, p0), (t1, p1), (t2, p2), (t3, p3) = at(i - 1 + n), at(i + n), at(i + 1 + n), at(i + 2 + n)
    tt = t + 1.0 if t < t1 - 1e-9 else t
    while tt < t1:
        tt += 1.0
    u = (tt - t1) / (t2 - t1)
    m1 = (p2 - p0) / (t2 - t0) * (t2 - t1)
    m2 = (p3 - p1) / (t3 - t1) * (t2 - t1)
    u2, u3 = u * u, u * u * u
    return (2 * u3 - 3 * u2 + 1) * p1 + (u3 - 2 * u2 + u) * m1 + (-2 * u3 + 3 * u2) * p2 + (u3 - u2) * m2


def cos2pi(t):
    import math
    return math.cos(2 * math.pi * t)


def sin2pi(t):
    import math
    return math.sin(2 * math.pi * t)


def cycle(c, pivots):
    """Tracks of one cycle: {pivot name: {"rotations": [...], "positions": [...]?}}.

    `pivots` maps each joint name to its pivot path and rest position (metres)."""
    keys = [k / SAMPLES for k in range(SAMPLES)]
    tracks = {}

    def track(joint, rot, pos=None):
        path, rest = pivots[joint]
        t = {"target": path, "rotations": [[round(a, 3) for a in rot(u)] for u in keys]}
        if pos:
            t["positions"] = [[round(a, 5) for a in pos(u, rest)] for u in keys]
        tracks[joint] = t

    for side, shift in (("L", 0.0), ("R", 0.5)):
        track("hip " + side, lambda u, s=shift: (periodic(c["hip"], u + s), 0, 0))
        track("knee " + side, lambda u, s=shift: (-periodic(c["knee"], u + s), 0, 0))
        track("ankle " + side, lambda u, s=shift: (periodic(c["ankle"], u + s), 0, 0))
        # The arm swings against the leg of its own side; the elbow bends most as the arm
        # swings forwards.
        sign = 1 if side == "L" else -1
        track("shoulder " + side, lambda u, s=shift, g=sign:
              (-c["shoulder_swing"] * cos2pi(u + s) + c["shoulder_rest"], 0, g * 3))
        track("elbow " + side, lambda u, s=shift: (periodic(c["elbow"], u + s + 0.5), 0, 0))
    # The pelvis turns forwards with the swinging leg and drops on the side of the swing; it is
    # lowest at each heel strike and highest at mid-stance.
    track("pelvis", lambda u: (0, c["pelvis_turn"] * cos2pi(u), c["pelvis_drop"] * sin2pi(2 * u) * 0.5),
          lambda u, rest: (rest[0], rest[1] - c["bounce"] * cos2pi(2 * u), rest[2]))
    track("trunk", lambda u: (-c["trunk_lean"], -(c["pelvis_turn"] + c["trunk_turn"]) * cos2pi(u), 0))
    track("neck", lambda u: (c["head_lean"], c["trunk_turn"] * cos2pi(u), 0))
    return list(tracks.values())


def clips(pivots):
    """The two clips of the animation controller: "change" true walks, false runs."""
    return [
        {"name": "walk", "parameter": "change", "when": True, "seconds": WALK["seconds"], "tracks": cycle(WALK, pivots)},
        {"name": "run", "parameter": "change", "when": False, "seconds": RUN["seconds"], "tracks": cycle(RUN, pivots)},
    ]
