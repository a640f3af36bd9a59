"""Bounds of the generated meshes and the camera pose prepared for each part."""

import json
import struct

from . import camera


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


def centre(lo, hi):
    return [round((a + b) / 2, 5) for a, b in zip(lo, hi)]


def mesh_entry(file, origin):
    """A mesh asset moved so that `origin` (in the mesh's metres) becomes its own origin: the
    part's object then stands there, and the camera's glide to the part pivots about it."""
    return {"file": file, "origin": origin}


def view_pose(part_id, lo, hi):
    """The prepared camera pose of a part: rotation, orthographic size and pan offset.

    `lo` and `hi` are the part's bounds in scene units. The glide brings the orbit's pivot to
    the part's object, which stands at the part's centre, so the pose needs no pan: the camera
    frames its view in the area the panels leave free, and the size makes the part fill most of
    that area. Small parts are framed at the camera's zoom-in limit, never closer, so that a
    pinch after the glide starts from the pose instead of jumping to the limit.
    """
    half = [(b - a) / 2 for a, b in zip(lo, hi)]
    back = part_id.startswith(camera.BACK_VIEW_PREFIXES)
    size = max(half[1] / 0.72, half[0] / (0.72 * camera.FRAME_ASPECT), camera.ZOOM_IN_LIMIT)
    return [0, 180 if back else 0, 0], round(size, 3), [0, 0]
