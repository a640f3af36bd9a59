"""Speech of part names (components on "Canvas")."""


def objects(body):
    return []


def canvas_components(body):
    return [{"kind": "TTSDemoSceneManager", "c": [1, 1, 1, 1]}]
