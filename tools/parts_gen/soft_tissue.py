"""Shared helpers of the soft-tissue tables: tubes through control points, left and right."""


def tube(points, radius, up=None, ends=0.35, flat=None):
    """A muscle or vessel through `points` (metres, left side): the radius swells from
    `ends` x radius at the attachments to the full radius in the middle. `flat` (0..1) squashes
    the section across `up` to that share of its width, for sheet-like muscles."""
    n = len(points)
    pts = []
    for i, p in enumerate(points):
        t = i / (n - 1)
        swell = ends + (1 - ends) * (1 - (2 * t - 1) ** 2) ** 0.5 if n > 2 else ends + (1 - ends) * 0.8
        r = round(radius * swell, 4)
        if flat is not None:
            pts.append([round(c, 4) for c in p] + [r, round(max(r * flat, 0.0015), 4)])
        else:
            pts.append([round(c, 4) for c in p] + [max(r, 0.0012)])
    t = {"points": pts}
    if up is not None:
        t["up"] = list(up)
    return t


def vessel(points, radius):
    """A tube of even width, as vessels and nerves are."""
    return {"points": [[round(c, 4) for c in p] + [radius] for p in points]}


def mirror(p):
    return [-p[0], p[1], p[2]]
