"""The labelled pictures of the body (content/labels/, drawn by make_label_pictures.py), for a
light and for a dark background, filling the screen behind the panels. The label switch shows
one of them, following the background, in place of the model."""

from ..blocks import image, obj, stretch


def objects(body):
    return [obj("Labels light", [stretch(), image([1, 1, 1, 1], "labels/body_light", raycast=False)], active=False),
            obj("Labels dark", [stretch(), image([1, 1, 1, 1], "labels/body_dark", raycast=False)], active=False)]
