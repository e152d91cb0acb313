#!/usr/bin/env python3
"""Writes the settings panel (PFK_GameSettings), a kept panel in a landscape
and a portrait resource: the music and effects sliders, the graphics
drop-down, the look sensitivity slider and invert drop-down, and Save,
Discard and Close.

Landscape is a window in the middle of the screen, each control with its
caption to the left. Portrait is a full-height sheet: the safe area less a
margin, each caption above its control, and the three buttons stacked at the
bottom, so nothing is wider than the 657 reference units a 20:9 phone shows
across (the canvas's reference units are 1280 x 720 blended 0.5, as in
make_menu_scenes.py) and no two buttons touch.
Its look is the house style (tools/ui-style/style.json): the rounded panel,
buttons tinted by what they do, rounded slider tracks with a round handle.
Run: python3 tools/menu-scenes/make_settings_panel.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "ui-style"))
from ui_style import colour, font, part, role, sprite  # noqa: E402

ASSETS = os.path.join(HERE, "..", "..", "assets")
ROOT = "PFK_GameSettings"
PANEL = ROOT + "/Settings Panel"
SLIDER = part("slider")
TEXT = colour(part("panel")["text_colour"])


def look(tint, shape, taps=None):
    fields = {"Color": tint, "Sprite": {"resource": sprite(shape)}}
    if taps is not None:
        fields["CatchesTaps"] = taps
    return {"type": "Image", "fields": fields}


def rect(pos, size, low=None, high=None, pivot=None):
    fields = {"PivotOffset": list(pos), "SizeOverAnchors": list(size)}
    if low is not None:
        fields["AnchorLow"] = list(low)
        fields["AnchorHigh"] = list(high if high is not None else low)
    if pivot is not None:
        fields["Pivot"] = list(pivot)
    return {"type": "UiRect", "fields": fields}


def text(value, size, align=None):
    fields = {"Text": value, "FontSize": size, "Color": TEXT}
    if align:
        fields["Align"] = align
    fields["CatchesTaps"] = False
    return {"type": "TextLabel", "fields": fields}


def call(method):
    return [{"target": ROOT, "method": method}]


def slider(name, caption, method, place, caption_place, caption_align, low=-39, high=1):
    path = PANEL + "/" + name
    fields = {"Low": low, "High": high, "Value": 1, "Handle": {"object": path + "/Handle"},
              "Fill": {"object": path + "/Fill"}}
    if method:
        fields["OnChanged"] = call(method)
    return {"name": name, "components": [
        place, look(colour(SLIDER["track"]), SLIDER["track_shape"]),
        {"type": "Slider", "fields": fields}],
        "children": [
            # The fill inset within the track; the round handle stands over the track's height.
            {"name": "Fill", "components": [rect((0, 0), (0, -2 * SLIDER["inset"]), (0, 0), (0, 1)),
                                            look(colour(SLIDER["fill"]), SLIDER["track_shape"], taps=False)]},
            {"name": "Handle", "components": [rect((0, 0), (SLIDER["handle_size"], SLIDER["handle_size"] - 36),
                                                   (0, 0), (0, 1)),
                                              look(colour(SLIDER["handle"]), SLIDER["handle_shape"])]},
            {"name": "Caption", "components": [caption_place, text(caption, font("body"), caption_align)]}]}


def drop_down(place, width, label_place, label_align, name="Quality", label="Graphics",
              options=("Low", "Medium", "High"), selected=2, method="SetGraphicsQuality"):
    fields = {"Options": list(options), "Selected": selected, "FontSize": font("body"),
              "ListColor": colour("panel"), "RowColor": colour("track"),
              "SelectedRowColor": role("side"), "TextColor": TEXT,
              "Caption": {"object": PANEL + "/" + name + "/Caption"}}
    if method:
        fields["OnChanged"] = call(method)
    return {"name": name, "components": [
        place, look(colour(SLIDER["track"]), SLIDER["track_shape"]),
        {"type": "DropDown", "fields": fields}],
        "children": [
            {"name": "Caption", "components": [rect((0, 0), (width - 20, 44)), text(options[selected], font("body"))]},
            {"name": "Label", "components": [label_place, text(label, font("body"), label_align)]}]}


# The look: how fast a drag turns the view (times the character's own rate)
# and whether dragging up looks down. Stored on save, like the rest.
def look_rows(slider_place, invert_place, width, caption, align):
    return [slider("Look", "Look speed", None, slider_place, caption(36), align, low=0.25, high=3),
            drop_down(invert_place, width, caption(44), align, name="InvertLook", label="Invert look",
                      options=("Off", "On"), selected=0, method=None)]


def button(name, caption, method, colour, place):
    return {"name": name, "components": [
        place, look(colour, part("button")["shape"]), {"type": "Button", "fields": {"OnClick": call(method)}}],
        "children": [{"name": "Label", "components": [
            rect((0, 0), place["fields"]["SizeOverAnchors"]), text(caption, font("button"), "Center")]}]}


BUTTONS = [("Save", "Save", "SaveSettings", role("go")),
           ("Discard", "Discard", "DiscardSettings", role("danger")),
           ("Close", "Close", "CloseSettings", role("side"))]


def controls(portrait):
    if portrait:
        # Captions above their controls; the buttons stacked up from the bottom.
        width = 520
        window = rect((0, 0), (-24, -24), (0, 0), (1, 1))
        title = rect((0, -40), (560, 60), (0.5, 1), pivot=(0.5, 1))
        caption = lambda h: rect((0, 48), (width, h))
        rows = [slider("Music", "Music", "SetMusicVolume", rect((0, 250), (width, 36)), caption(36), "Left"),
                slider("Effects", "Effects", "SetSFXVolume", rect((0, 120), (width, 36)), caption(36),
                       "Left"),
                drop_down(rect((0, -20), (width, 44)), width, caption(44), "Left")] + look_rows(
                    rect((0, -150), (width, 36)), rect((0, -270), (width, 44)), width, caption, "Left")
        buttons = [button(name, label, method, colour,
                          rect((0, 40 + 84 * (2 - i)), (400, 68), (0.5, 0), pivot=(0.5, 0)))
                   for i, (name, label, method, colour) in enumerate(BUTTONS)]
    else:
        width = 420
        window = rect((0, 0), (900, 600))
        title = rect((0, 240), (600, 60))
        caption = lambda h: rect((-330, 0), (200, h))
        # No drop-down in the middle of the screen: the tap on the pause
        # screen's Settings button that opens the panel would open it too.
        rows = [slider("Music", "Music", "SetMusicVolume", rect((60, 180), (width, 36)), caption(36), "Right"),
                slider("Effects", "Effects", "SetSFXVolume", rect((60, 110), (width, 36)), caption(36), "Right"),
                drop_down(rect((60, -40), (width, 44)), width, caption(44), "Right")] + look_rows(
                    rect((60, 40), (width, 36)), rect((60, -120), (width, 44)), width, caption, "Right")
        buttons = [button(name, label, method, colour, rect((-230 + 230 * i, -230), (200, 64)))
                   for i, (name, label, method, colour) in enumerate(BUTTONS)]
    return window, title, rows, buttons


def resource(portrait):
    window, title, rows, buttons = controls(portrait)
    design = [720, 1280] if portrait else [1280, 720]
    return {"objects": [{
        "name": ROOT,
        "components": [
            # Above the cross-promotion ads' canvases (700): the open panel covers them as it covers the menu.
            {"type": "Canvas", "fields": {"DesignSize": design, "WidthHeightBlend": 0.5, "SortOrder": 800}},
            {"type": "PFK_GameSettings", "fields": {
                "SettingsPanel": {"object": PANEL},
                "MusicSlider": {"object": PANEL + "/Music", "component": "Slider"},
                "SFXSlider": {"object": PANEL + "/Effects", "component": "Slider"},
                "GraphicsDropdown": {"object": PANEL + "/Quality", "component": "DropDown"},
                "LookSlider": {"object": PANEL + "/Look", "component": "Slider"},
                "InvertLookDropdown": {"object": PANEL + "/InvertLook", "component": "DropDown"}}}],
        "children": [{"name": "Settings Panel", "components": [
            rect((0, 0), (0, 0), (0, 0), (1, 1)), {"type": "Image", "fields": {"Color": colour(part("panel")["scrim"])}}],
            "children": [{"name": "Window", "components": [
                window, look(colour(part("panel")["colour"]), part("panel")["shape"])]},
                {"name": "Title", "components": [title, text("Settings", font("title"), "Center")]}] + rows + buttons}]}]}


def main():
    for portrait, suffix in ((False, "Landscape"), (True, "Portrait")):
        path = os.path.join(ASSETS, "Resources/Tamberworks/Playframe/GameSettings (%s).json" % suffix)
        with open(path, "w") as out:
            json.dump(resource(portrait), out, indent=2)
            out.write("\n")


if __name__ == "__main__":
    main()
