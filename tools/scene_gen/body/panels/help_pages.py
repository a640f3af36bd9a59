"""The help pages: a title and a description per page, and the picture shown above them
(content/help/page_NN_dark.png and _light.png, made from the program's own screenshots by
tools/scene_gen/make_help_pictures.py)."""

PAGES = [
    ("Welcome to Fabrica",
     "Fabrica is an atlas of the human body. Choose what to explore in the menu at the start, then turn the "
     "body, tap a part to learn its name and what it does, and use the buttons to hide, see through or single "
     "out parts. Swipe these pages, or use the arrows, to learn each gesture and button."),
    ("Turning the body",
     "Drag with one finger, or with the left mouse button, to turn the body around its middle. Let go while "
     "moving and it keeps turning for a moment, slowing down by itself."),
    ("Zooming",
     "Pinch two fingers apart to come closer and together to step back. With a mouse, turn the wheel. The "
     "camera stops before it gets too close or too far."),
    ("Moving the picture",
     "Drag with two fingers together, or with the right or middle mouse button, to move the body across the "
     "screen without turning it."),
    ("Selecting a part",
     "Tap a bone or an organ to select it. It lights up, its name appears at the top of the information "
     "panel and its description below. Dragging never selects."),
    ("Zooming to a part",
     "Tap the selected part again at once, a double tap, and the camera glides to a view prepared for that "
     "part, framed beside the panels."),
    ("Deselecting",
     "Tap the selected part again after a moment, or double-tap the empty background, to deselect it. The "
     "information panel then shows its general text again."),
    ("Reading the description",
     "Long descriptions scroll: drag the text in the information panel up and down. The panel can be slid "
     "away and back with its button to see more of the body."),
    ("Hide",
     "Hide takes the selected part, with the group it belongs to, out of the picture so that you can see "
     "what lies behind it. Press it again to bring it back."),
    ("Hide others",
     "Hide others hides everything except the selected part and its group. Press it again and every part "
     "comes back."),
    ("X-ray",
     "X-ray makes the selected part see-through, so that the parts inside or behind it show while you keep "
     "its outline. Press it again to make it solid."),
    ("X-ray others",
     "X-ray others makes every other part see-through and keeps the selected part solid: a quick way to see "
     "where a part sits in the body."),
    ("Isolate",
     "Isolate shows the selected part alone and glides the camera to it. Press Isolate again and the rest of "
     "the body returns."),
    ("The part's group",
     "The panel at the top left names the group the selected part belongs to, such as Skull or Right arm. "
     "Tap it to show only that group; tap it again to show everything."),
    ("Layers",
     "The Layers button opens a list of whole groups and systems. Tap a layer to hide or show all its parts "
     "at once; a lit button means the layer is shown."),
    ("Home",
     "The house button at the top right starts the body again as it was when it opened: every part shown, "
     "nothing selected, the camera back in front."),
    ("Search",
     "Type the beginning of a part's name in the search panel. Tap one of the suggestions to select that "
     "part; the camera glides to it."),
    ("Languages",
     "The language panel switches the labels of the buttons between English, Hindi, German, Chinese, "
     "Spanish and French."),
    ("Speaking names",
     "Turn on spoken names and every part you select says its name aloud. Turn it off with the same button."),
    ("Reading aloud",
     "The speaker button beside a description reads it aloud. Press it again, or select another part, to "
     "stop the reading."),
    ("Drawing",
     "Drawing mode holds the camera still and lets you draw over the picture with a finger or the mouse, in "
     "the colour and size you choose. Clear the strokes or leave the mode when you are done."),
    ("Sharing a picture",
     "Share saves the picture with your strokes as a PNG file in the app's folder and hands it to another "
     "program. You can also share a short text that recommends the atlas."),
    ("Views",
     "The Views button opens the menu that greets you at the start: the male or the female body, the walking "
     "skeleton, and the organ views with the brain, heart and eye and cross-sections of organs."),
    ("Male and female",
     "Choose the male or the female body in the views menu, or switch at any time with the Male and Female "
     "buttons at the bottom right. The layer buttons then name the groups of that body."),
    ("The walking skeleton",
     "Animation in the views menu shows the skeleton walking or running on the spot. Walk and Run switch "
     "between the two, Turn lets the camera circle it, and Back returns to the body."),
    ("Leaving",
     "The back key, or Escape on a keyboard, leaves the animation view and opens the exit panel. Choose "
     "Quit to close the atlas or Cancel to stay."),
]

assert len(PAGES) == 26
