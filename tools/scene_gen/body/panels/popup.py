"""The pop-up menu's controller: panels close it ("back" false) before they open; nothing in
the body scene opens it, so it holds no slide."""

from ..blocks import obj


def objects(body):
    return [obj("popup menu", [{"kind": "Animator", "parameters": {"back": False}}])]
