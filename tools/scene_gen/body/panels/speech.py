"""Speech: the speech component on "Canvas", and the read-aloud and speak-names buttons that the
information panel carries at its top right."""

from .. import paths, style
from ..blocks import button, image, obj, rect_transform

SIZE = 36


def objects(body):
    return []


def canvas_components(body):
    return [{"kind": "TTSDemoSceneManager", "c": [1, 1, 1, 1]}]


def info_buttons(body, panel_width):
    """The two buttons, placed in the information panel's top right corner."""
    tr = style.TOP_RIGHT
    out = []
    for i, (name, icon_name, icon, method) in enumerate([
            ("ReadAloudButton", "Audioicon", "icon_read_aloud", "play"),
            ("SpeakNamesButton", "audio_obj", "icon_speak_names", "play_objectname")]):
        x = -14 - (1 - i) * (SIZE + 8)
        out.append(obj(name, [
            rect_transform(tr, tr, [x, -14], [SIZE, SIZE]),
            image(style.BUTTON, body.sprites.rounded(SIZE, SIZE, 9)),
            button("Canvas", "TTSDemoSceneManager", method),
        ], [obj(icon_name, [rect_transform((0.5, 0.5), (0.5, 0.5), [0, 0], [24, 24]),
                            image([1, 1, 1, 1], body.sprites.icon(icon), raycast=False)])]))
    return out


def title_room():
    """The width the buttons take from the title line."""
    return 2 * (SIZE + 8) + 6
