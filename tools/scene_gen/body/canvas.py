""""Canvas", the root of the interface, assembled from the panel modules."""

from . import style
from .blocks import obj
from .panels import (about, animation, digestive_target, display_tools, drawing, exit, free_area, help, hint, intro, home, info,
                     label_pictures, language, layers, model_choice, operations, organ_views_panel, parent_panel, popup,
                     search, share, speech, toolbar, views_menu)

# Drawing order: later panels draw over earlier ones. Canvas components come in the same order.
PANELS = [free_area, label_pictures, hint, info, parent_panel, operations, home, about, layers, toolbar, display_tools, model_choice,
          speech, search, language, views_menu, drawing, share, digestive_target, organ_views_panel, popup, intro,
          animation, help, exit]


def build(body):
    components = [
        {"kind": "Canvas", "reference_resolution": [style.CANVAS_W, style.CANVAS_H], **style.CANVAS_SCALER},
        {"kind": "Animator", "parameters": {"back": False, "seetstop": False}},
    ]
    children = []
    for panel in PANELS:
        if hasattr(panel, "canvas_components"):
            components += panel.canvas_components(body)
        children += panel.objects(body)
    # The search, language and speech toggles close the pop-up menu by name; a stand-in keeps
    # them working in a scene whose panels have no such menu.
    if not any(c["name"] == "popup menu" for c in children):
        children.append(obj("popup menu", [{"kind": "Animator", "parameters": {"back": False}}]))
    return obj("Canvas", components, children)


def overlays(body):
    """Interface roots of their own, drawn over "Canvas": those of the panels that have one."""
    roots = []
    for panel in PANELS:
        if hasattr(panel, "roots"):
            roots += panel.roots(body)
    return roots
