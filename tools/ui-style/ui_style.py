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
