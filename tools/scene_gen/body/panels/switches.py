"""Objects the panel components need that draw nothing: the information toggle (its open state
is read on a background tap) and the view-menu button (its flag gates the side menu)."""

from ..blocks import obj


def objects(body):
    return [obj("infopananimation", [{"kind": "conhide"}]),
            obj("ButtonOP", [{"kind": "viewoptionsel"}])]
