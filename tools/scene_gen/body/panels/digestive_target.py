"""The digestive cross-section target, bottom right: a picture button that swaps the body for
the stomach cut and back. Its picture shows the state it offers; its caption is "Cross Section
Text"."""

from .. import narrow, organ_views, section_pictures, style
from ..blocks import image, obj, rect_transform, stretch, text

W, H, PIC = 124, 46, 34
OFFERED = 3  # the stomach cut


def present(body):
    """Whether the scene has the target: it needs the organ views and the digestive holder."""
    return bool(getattr(body, "views", None)) and hasattr(body, "digestive_holder")


def objects(body):
    views = getattr(body, "views", None)
    if not present(body):
        return []
    pictures = section_pictures.write(views, body.content_dir)
    br = (1, 0)
    return [obj("DigestiveTarget", [
        rect_transform(br, br, [-style.MARGIN, 190], [W, H]),  # above the model choice
        image(style.PANEL, body.sprites.rounded(W, H, 12)),
        narrow.cell(3, 0, **narrow.rounded(body, 12)),
        {"kind": "SCRIPTQUID",
         "CUTS_GAMAMEOBJECT": [organ_views.path(n) for n in section_pictures.SECTIONS] + [body.digestive_holder],
         "materials_FOR_SCENCE": pictures, "material_nom": OFFERED, "showvertibra": True,
         "parant": body.whole_model_path, "infopan": "Canvas/infopananimation",
         "img": "Canvas/DigestiveTarget/Buttonvertibra"},
    ], [
        obj("Buttonvertibra", [rect_transform((0, 0.5), (0, 0.5), [8, 0], [PIC, PIC]),
                               image([1, 1, 1, 1], pictures[OFFERED], raycast=False),
                               narrow.box(*narrow.centred(18), *narrow.from_top(-3, 18))]),
        # Two lines under the picture where the cell is narrow.
        obj("Cross Section Text", [stretch((48, 0, 6, 0)), text("Cross Section", 13, style.TEXT, style.FONT, "middle_left"),
                                   narrow.box((0, 2), (1, -2), (0, 1), (0, 29), font_size=11,
                                              alignment="middle_center")]),
    ])]
