"""Reads the house style (tools/ui-style/style.json) for the screen generators,
so a colour or size is changed in one place and every screen follows."""
import json
import os

_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "style.json")

with open(_PATH, encoding="utf-8") as _f:
    STYLE = json.load(_f)


def colour(name):
    """A named colour as a fresh RGBA list (callers may change their copy)."""
    return list(STYLE["colours"][name])


def font(name):
    """A named text size ("title", "button", "body", ...)."""
    return STYLE["text"][name]


def shape(name):
    """A shaded shape's description: its sprite, pixel size, corner radius and outline."""
    return dict(STYLE["shapes"][name])


def sprite(shape_name):
    """The resource path of a shape's sprite."""
    return STYLE["shapes"][shape_name]["sprite"]


def part(name):
    """One element kind's style ("panel", "button", "slider", "toggle", "bar", "touch", "crosshair")."""
    return dict(STYLE[name])


def role(name):
    """A button's colour by what it does: "main", "go", "side", "back" or "danger"."""
    return colour(STYLE["button"]["roles"][name])
