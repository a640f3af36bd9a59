"""Screen size, colours and fonts of the body scene's interface."""

CANVAS_W, CANVAS_H = 1280, 720
# The interface scales by the screen's short side, so that a phone held upright gets the same
# sizes turned round (and the narrow layouts); a unit is never below 0.6 of a pixel (0.9 on a
# phone held upright, whose canvas is then 400 units wide or more), and no text is under 11
# pixels, all times the screen's density.
CANVAS_SCALER = {"scale_mode": "short_side", "min_scale": 0.6, "portrait_min_scale": 0.9, "min_text_pixels": 11}
MARGIN = 16

PANEL = [0.13, 0.16, 0.21, 0.90]
PANEL_SOLID = [0.13, 0.16, 0.21, 1.0]  # a panel that hides what it covers
BUTTON = [0.21, 0.26, 0.33, 1]
TEXT = [0.93, 0.95, 0.97, 1]
TEXT_DIM = [0.62, 0.69, 0.75, 1]
ACCENT = [0.0, 0.85, 1.0, 1]
LAYER_OFF = [0.40, 0.45, 0.50, 1]  # a layer button with some part hidden; on is the code's cyan
LAYER_TEXT = [0.04, 0.07, 0.10, 1]
FONT = "DejaVu Sans"
FONT_BOLD = "DejaVu Sans Bold"

TOP_LEFT, TOP_RIGHT = (0, 1), (1, 1)
BOTTOM_LEFT, BOTTOM_CENTRE = (0, 0), (0.5, 0)
