"""Bounds of the generated meshes and the camera pose prepared for each part."""

import json
import struct

from . import camera, style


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
    W, H = style.CANVAS_W, style.CANVAS_H
    centre = [(a + b) / 2 for a, b in zip(lo, hi)]
    half = [(b - a) / 2 for a, b in zip(lo, hi)]
    back = part_id.startswith(camera.BACK_VIEW_PREFIXES)
    free_half_px = (camera.FREE_RIGHT - camera.FREE_LEFT) / 2
    size = max(half[1] / 0.72, half[0] * (H / 2) / (0.72 * free_half_px), camera.ZOOM_IN_LIMIT)
    size = round(size, 3)
    # Seen from behind (yaw 180) the rig's x axis is the world's -x.
    local_x = (centre[0] - camera.BODY_CENTRE[0]) * (-1 if back else 1)
    local_y = centre[1] - camera.BODY_CENTRE[1]
    # Moving the camera right moves the picture left: shift the part from the screen's middle
    # to the middle of the free area.
    shift_px = W / 2 - (camera.FREE_LEFT + camera.FREE_RIGHT) / 2
    pan_x = local_x + shift_px / (H / 2) * size
    return [0, 180 if back else 0, 0], size, [round(pan_x, 4), round(local_y, 4)]
