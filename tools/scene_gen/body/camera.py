"""The camera rig: the orbit camera, the touch focus and the orthographic main camera.

The scene is in decimetres: the two system roots scale their parts by UNITS_PER_METRE, and
every length written here (camera, target, poses) is in scene units. The orbit camera keeps its
own pinch limits (orthographic size 0.7 to 18); at one unit per metre the whole body would fit
a size of about 1, leaving almost no room to zoom in.
"""

from . import paths
from .blocks import obj
from .panels import drawing

UNITS_PER_METRE = 10.0           # scale of the system roots over the meshes' metres
BODY_HEIGHT = 1.75 * UNITS_PER_METRE
BODY_CENTRE = (0.0, BODY_HEIGHT / 2, 0.0)  # the orbit target
START_SIZE = 9.6                 # orthographic half height at start: the whole body with a margin
ZOOM_IN_LIMIT = 0.7              # the least orthographic size the orbit camera's pinch allows
RIG_DISTANCE = 50.0              # in orthographic view only clipping and the pan gain depend on it:
                                 # pan = accumulator x distance / 10, with a finger gain the touch
                                 # focus picks from the orthographic size (0.1 at the start size);
                                 # at this distance a pan follows the finger about as at start
DISTANCE_MIN = 30.0              # kept when an obstacle pulls the rig in (obstacle test is off)
# Clip planes: the body lies within one height of the target however it is turned.
NEAR_CLIP, FAR_CLIP = RIG_DISTANCE - BODY_HEIGHT, RIG_DISTANCE + BODY_HEIGHT
BACKGROUND = [0.07, 0.085, 0.11, 1]

# The free area between the operation column on the left and the information panel on the
# right (canvas units at the reference size); the main camera frames its view in it, so the body
# at the start and every part after its glide stand where no panel covers them. The orthographic
# size is the half height of a box FRAME_ASPECT times as wide, fitted into the free area
# whatever its shape on screen.
FREE_LEFT, FREE_RIGHT = 264, 864
FREE_BOTTOM, FREE_TOP = 124, 704  # above the toolbar along the bottom
FRAME_ASPECT = (FREE_RIGHT - FREE_LEFT) / (FREE_TOP - FREE_BOTTOM)
FRAME = "Canvas/FreeArea"

# The orbit's pivot. Every view change glides it to its own object (a part's object stands at
# the part's centre, a view anchor at its model's), so turning after a glide turns about what
# it showed; the view change back from the walking skeleton finds it by this name.
PIVOT = "transform_skeletontarget"

# Parts best seen from behind: the back of the column, the shoulder blades, the kidneys.
BACK_VIEW_PREFIXES = ("vertebra_", "sacrum", "coccyx", "scapula_", "kidney_", "ureter_", "spinal_cord")


def objects():
    """The orbit's pivot and the camera rig."""
    rig = obj("CameraSystem", [
        {"kind": "SmoothOrbitCam", "target": PIVOT, "pancamera": paths.CAMERA,
         "INFOHI": paths.OPS, "home": paths.HOME, "parent": paths.PARENT,
         "xSpeed": 2.5, "ySpeed": 2, "distance": RIG_DISTANCE, "distanceMin": DISTANCE_MIN,
         "yMinLimit": -40, "yMaxLimit": 70, "xMinLimit": 0, "xMaxLimit": 0,
         "smoothTime": 4, "enablePanning": True, "EnableGroundHovering": False,
         "NoObjectsBetween": False, "UiBlocksInteraction": True,
         # The pinch limits the camera sets for itself when it starts, written out for the reader.
         "zoomOutMin": ZOOM_IN_LIMIT, "zoomOutMax": 18,
         # Turning by itself until the first touch ends the introduction.
         "enableAutomaticOrbiting": True, "orbitingSpeed": 1.5},
        {"kind": "touchman", "Gameo": "Game", "slidemenu": paths.SIDE, "layermenu": paths.LAYERS,
         "infoh": paths.INFO_TOGGLE},
    ], [obj("Main Camera", [{"kind": "Camera", "orthographic": True, "orthographic_size": START_SIZE,
                             "near_clip": NEAR_CLIP, "far_clip": FAR_CLIP, "background": BACKGROUND,
                             "frame": FRAME, "frame_aspect": round(FRAME_ASPECT, 4)},
                            *drawing.camera_components()])],
        position=(BODY_CENTRE[0], BODY_CENTRE[1], BODY_CENTRE[2] - RIG_DISTANCE))
    return [obj(PIVOT, position=BODY_CENTRE), rig]
