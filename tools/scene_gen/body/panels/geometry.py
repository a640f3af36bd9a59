"""Sizes that more than one panel depends on (canvas units)."""

PARENT_W, PARENT_H = 340, 66     # the parent-name panel, top left
HOME_SIZE = 56                   # the home button, top right
