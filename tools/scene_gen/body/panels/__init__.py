"""One module per panel or menu of the body scene's interface.

Each module has `objects(body)`, the Canvas children it adds, and may have
`canvas_components(body)`, components it puts on "Canvas" itself. `canvas.py` lists the modules
in drawing order (later ones draw on top).
"""
