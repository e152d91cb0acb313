#!/usr/bin/env python3
"""Writes the gameplay scene (assets/scenes/GamePlay.json) and the templates
it uses. The scene is data; this script keeps its many repeated parts (HUD
panels, buttons, level objects) consistent. Run it after changing it:

    python3 tools/gameplay-scene/make_gameplay_scene.py

The world itself (terrain, trees, rocks, grass, textures) is made by code at
load time from the seeds written here (survival/world)."""

import json
import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools/ui-style"))
from ui_style import colour, font as text_size, part, role, sprite  # noqa: E402
SCENE = ROOT / "assets/scenes/GamePlay.json"
ICON_TEMPLATE = ROOT / "assets/Resources/Gameplay/InventoryIcon.json"
# What the level scripts spawn at free spawn points (level 4, survival).
COLLECTABLE_TEMPLATES = {"Wood": lambda: wood("Wood", (0, 0, 0)), "Stone": lambda: stone("Stone", (0, 0, 0))}
COLLECTABLES_FOLDER = ROOT / "assets/Resources/Gameplay/Collectables"
# What the survival level's supply caches add: food eaten where it lies.
CONSUMABLE_TEMPLATES = {"Berries": lambda: berries("Berries", (0, 0, 0))}
CONSUMABLES_FOLDER = ROOT / "assets/Resources/Gameplay/Consumables"
# The burning fire a fire place becomes; its warmth volume is tagged "Fire".
FIRE_TEMPLATE = ROOT / "assets/Resources/Gameplay/Fire.json"

# The skies the level scripts switch between: the storm's in level 3, the day's
# (also the scene's own) when level 4 opens under a rainy sky.
DAY_SKY = {"Sky": "Gradient", "SkyTopColor": [0.22, 0.45, 0.82, 1], "SkyHorizonColor": [0.75, 0.84, 0.92, 1]}
RAINY_SKY = {"Sky": "Gradient", "SkyTopColor": [0.3, 0.33, 0.38, 1], "SkyHorizonColor": [0.5, 0.53, 0.56, 1]}

# How each level looks (LevelLook on the level's object): a start, and for
# the levels whose story turns (dusk into night, rain clearing, the light
# going) an end reached after the level's clock. Keys not given keep the
# noon meadow's values (NOON).
NOON = {"SkyTopColor": DAY_SKY["SkyTopColor"], "SkyHorizonColor": DAY_SKY["SkyHorizonColor"],
        "GroundColor": [0.36, 0.34, 0.3, 1], "AmbientColor": [0.42, 0.44, 0.48, 1], "FogColor": [0.72, 0.8, 0.88, 1],
        "FogStart": 60, "FogEnd": 170, "SunColor": [1, 0.96, 0.88, 1], "SunIntensity": 1.0, "SunPitch": 48,
        "SunYaw": -35, "Grade": [1, 1, 1, 1], "TerrainColor": [1, 1, 1, 1]}
DUSK = {"SkyTopColor": [0.22, 0.24, 0.48, 1], "SkyHorizonColor": [0.98, 0.58, 0.32, 1],
        "GroundColor": [0.3, 0.24, 0.22, 1], "AmbientColor": [0.4, 0.34, 0.36, 1], "FogColor": [0.78, 0.55, 0.42, 1],
        "FogStart": 40, "FogEnd": 150, "SunColor": [1, 0.62, 0.35, 1], "SunIntensity": 0.85, "SunPitch": 9,
        "SunYaw": 150, "Grade": [1.06, 0.9, 0.82, 1]}
NIGHT = {"SkyTopColor": [0.02, 0.03, 0.09, 1], "SkyHorizonColor": [0.09, 0.11, 0.2, 1],
         "GroundColor": [0.04, 0.04, 0.06, 1], "AmbientColor": [0.13, 0.15, 0.24, 1], "FogColor": [0.07, 0.09, 0.15, 1],
         "FogStart": 18, "FogEnd": 85, "SunColor": [0.55, 0.65, 0.9, 1], "SunIntensity": 0.28, "SunPitch": 40,
         "SunYaw": 160, "Grade": [0.72, 0.8, 1.0, 1]}
STORM = {"SkyTopColor": RAINY_SKY["SkyTopColor"], "SkyHorizonColor": RAINY_SKY["SkyHorizonColor"],
         "GroundColor": [0.25, 0.26, 0.27, 1], "AmbientColor": [0.4, 0.42, 0.46, 1], "FogColor": [0.44, 0.47, 0.5, 1],
         "FogStart": 10, "FogEnd": 70, "SunColor": [0.75, 0.8, 0.88, 1], "SunIntensity": 0.35, "SunPitch": 60,
         "SunYaw": -35, "Grade": [0.8, 0.86, 0.9, 1], "TerrainColor": [0.62, 0.68, 0.66, 1]}
AFTER_RAIN = {"SkyTopColor": [0.42, 0.5, 0.62, 1], "SkyHorizonColor": [0.7, 0.74, 0.76, 1],
              "AmbientColor": [0.42, 0.44, 0.48, 1], "FogColor": [0.62, 0.67, 0.72, 1], "FogStart": 25, "FogEnd": 120,
              "SunColor": [0.95, 0.95, 0.9, 1], "SunIntensity": 0.6, "SunPitch": 40, "Grade": [0.9, 0.95, 0.97, 1],
              "TerrainColor": [0.75, 0.8, 0.76, 1]}
CLEARED = {"SkyTopColor": [0.16, 0.42, 0.86, 1], "SkyHorizonColor": [0.78, 0.88, 0.96, 1],
           "FogColor": [0.75, 0.84, 0.92, 1], "FogStart": 70, "FogEnd": 180, "SunColor": [1, 0.97, 0.9, 1],
           "SunIntensity": 1.05, "SunPitch": 44, "Grade": [1, 1.02, 1.02, 1]}
GOLDEN = {"SkyTopColor": [0.28, 0.42, 0.72, 1], "SkyHorizonColor": [1.0, 0.8, 0.52, 1],
          "AmbientColor": [0.44, 0.4, 0.38, 1], "FogColor": [0.9, 0.75, 0.58, 1], "FogStart": 50, "FogEnd": 160,
          "SunColor": [1, 0.82, 0.58, 1], "SunIntensity": 0.95, "SunPitch": 20, "SunYaw": 30,
          "Grade": [1.06, 0.98, 0.88, 1]}
SUNSET = {"SkyTopColor": [0.2, 0.22, 0.48, 1], "SkyHorizonColor": [0.96, 0.46, 0.28, 1],
          "AmbientColor": [0.36, 0.3, 0.32, 1], "FogColor": [0.7, 0.45, 0.36, 1], "FogStart": 40, "FogEnd": 140,
          "SunColor": [1, 0.55, 0.3, 1], "SunIntensity": 0.7, "SunPitch": 6, "SunYaw": 30,
          "Grade": [1.05, 0.88, 0.8, 1]}
COLD_MORNING = {"SkyTopColor": [0.6, 0.56, 0.66, 1], "SkyHorizonColor": [0.93, 0.86, 0.82, 1],
                "AmbientColor": [0.44, 0.45, 0.52, 1], "FogColor": [0.86, 0.84, 0.86, 1], "FogStart": 12,
                "FogEnd": 95, "SunColor": [1, 0.86, 0.78, 1], "SunIntensity": 0.5, "SunPitch": 12, "SunYaw": -70,
                "Grade": [0.9, 0.88, 0.98, 1]}


def look(start, end=None, turn=0, rain=False):
    fields = {"Start": NOON | start, "End": NOON | (end or start), "TurnSeconds": turn, "Rain": rain,
              "Terrain": {"object": "World/Terrain", "component": "MeshDrawer"}}
    return {"type": "LevelLook", "fields": fields}

# The survival round's objective line; the controller adds the time left.
SURVIVAL_OBJECTIVE = "Survive 5:00 \u2014 keep the fire fed"

# Level 2's first objective; its line counts the wood and stones gathered.
LEVEL2_FIRE = "Build a fire at the fire place"

CTRL = {"target": "GameController", "component": "PFK_GameController"}


def ui(name, anchor=(0.5, 0.5), pivot=(0.5, 0.5), offset=(0, 0), size=(100, 40), extra=(), children=(),
       active=True, anchor_high=None):
    obj = {"name": name,
           "components": [{"type": "UiRect", "fields": {
               "AnchorLow": list(anchor), "AnchorHigh": list(anchor_high or anchor), "Pivot": list(pivot),
               "PivotOffset": list(offset), "SizeOverAnchors": list(size)}}] + list(extra)}
    if not active:
        obj["active"] = False
    if children:
        obj["children"] = list(children)
    return obj


def fill(name="Fill"):
    return {"name": name, "components": [{"type": "UiRect", "fields": {
        "AnchorLow": [0, 0], "AnchorHigh": [1, 1], "SizeOverAnchors": [0, 0]}}]}


def label(name, text, font=26, color=(1, 1, 1, 1), align="Center", rich=False, **kw):
    kind = "RichTextLabel" if rich else "TextLabel"
    return ui(name, extra=[{"type": kind, "fields": {"Text": text, "FontSize": font, "Color": list(color),
                                                    "Align": align, "CatchesTaps": False}}], **kw)


def full_label(name, text, size=26, color=(1, 1, 1, 1)):
    obj = fill(name)
    obj["components"].append({"type": "TextLabel", "fields": {"Text": text, "FontSize": size, "Color": list(color),
                                                               "Align": "Center", "CatchesTaps": False}})
    return obj


def image(color, shape=None, taps=None):
    fields = {"Color": list(color)}
    if shape:
        fields["Sprite"] = {"resource": sprite(shape)}
    if taps is not None:
        fields["CatchesTaps"] = taps
    return {"type": "Image", "fields": fields}


def button(name, text, calls, offset=(0, 0), size=(240, 64), color=None, anchor=(0.5, 0.5),
           pivot=(0.5, 0.5), font=None):
    """A button in the house style: the shaded rounded shape tinted by what
    it does (the style's button roles), its caption in cream."""
    look = part("button")
    return ui(name, anchor=anchor, pivot=pivot, offset=offset, size=size,
              extra=[image(color or role("go"), look["shape"]), {"type": "Button", "fields": {"OnClick": calls}}],
              children=[full_label("Label", text, font or text_size("button"), colour(look["text_colour"]))])


def call(method, **target):
    entry = dict(CTRL)
    entry.update(target)
    entry["method"] = method
    return entry


def panel(name, title, size, children, color=None, offset=(0, 0), title_color=None):
    """A modal panel in the house style: the rounded panel shape, its title
    at the top; won and lost panels only change the tint."""
    look = part("panel")
    title_color = title_color or colour(look["title_colour"])
    kids = [label("Title", title, text_size("heading"), title_color, offset=(0, size[1] / 2 - 44),
                  size=(size[0] - 2 * look["margin"], 52))]
    return ui(name, offset=offset, size=size, extra=[image(color or colour(look["colour"]), look["shape"])],
              children=kids + list(children), active=False)


def vitals_bar(name, text, icon, vital, y, color, fill_amount=1.0):
    """A vital's bar in the house style: a rounded track, the fill in the
    vital's colour, its mark and name at the left and its number at the
    right (kept up to date by VitalReadout)."""
    # 200 wide: the timer's left edge is 253 units from the left on a 20:9 portrait phone.
    look = part("bar")
    height, mark = look["height"], look["icon_size"]
    white = colour(look["text_colour"])
    path = f"HUD/{name}"
    return ui(name, anchor=(0, 1), pivot=(0, 1), offset=(24, y), size=(200, height),
              extra=[image(colour(look["track"]), look["shape"]),
                     {"type": "VitalReadout", "fields": {"Vital": vital,
                                                         "Number": {"object": path + "/Value", "component": "TextLabel"}}}],
              children=[
                  {"name": "Fill", "components": [
                      {"type": "UiRect", "fields": {"AnchorLow": [0, 0], "AnchorHigh": [1, 1], "SizeOverAnchors": [0, 0]}},
                      {"type": "Image", "fields": {"Color": list(color), "Sprite": {"resource": sprite(look["shape"])},
                                                   "FillAmount": fill_amount, "CatchesTaps": False}}]},
                  ui("Icon", anchor=(0, 0.5), pivot=(0, 0.5), offset=(6, 0), size=(mark, mark),
                     extra=[icon_image(icon, white)]),
                  label("Label", text, text_size(look["font"]), white, "Left", offset=(mark + 12, 0), size=(110, height),
                        anchor=(0, 0.5), pivot=(0, 0.5)),
                  label("Value", "100", text_size(look["font"]), white, "Right", offset=(-10, 0), size=(48, height),
                        anchor=(1, 0.5), pivot=(1, 0.5))])


def touch_controls():
    """The touch stick and the Use button: round controls in the house style,
    the Use button marked with its icon. Hidden (Alpha 0) until the level
    controller shows them on a touch screen."""
    look = part("touch")
    stick, knob, use, mark = look["stick"], look["knob_size"], look["use"], look["use_icon"]
    return ui("Controls", anchor=(0, 0), anchor_high=(1, 1), size=(0, 0),
              extra=[{"type": "ControlGroup", "fields": {"Alpha": 0}}], children=[
        ui("Stick", anchor=(0, 0), pivot=(0.5, 0.5), offset=(160, 160), size=(stick, stick),
           extra=[image(colour(look["ring"]), look["shape"]),
                  {"type": "TouchStick", "fields": {"Knob": {"object": "HUD/Controls/Stick/Knob"}}}],
           children=[ui("Knob", size=(knob, knob), extra=[image(colour(look["knob"]), look["shape"])])]),
        ui("Interact", anchor=(1, 0), pivot=(0.5, 0.5), offset=(-130, 150), size=(use, use),
           extra=[image(colour(look["knob"]), look["shape"]),
                  {"type": "TouchButton", "enabled": False, "fields": {"ControlName": "Interact"}}],
           children=[ui("Icon", offset=(0, 12), size=(mark, mark),
                        extra=[icon_image("Use", colour(look["icon"]))]),
                     label("Label", "Use", text_size("small"), colour(look["icon"]), offset=(0, -38), size=(100, 26))]),
    ])


def icon_image(name, color):
    return {"type": "Image", "fields": {"Sprite": {"resource": f"Gameplay/Icons/{name}"}, "Color": list(color),
                                        "CatchesTaps": False}}


def pause_button():
    # The round control's shape in the panels' near-opaque tint, so it reads against any sky.
    look = part("touch")
    obj = ui("PauseButton", anchor=(1, 1), pivot=(1, 1), offset=(-24, -20), size=(80, 80),
             extra=[image(colour("panel"), look["shape"]), {"type": "Button", "fields": {"OnClick": [call("PauseGame")]}}],
             children=[ui("Icon", size=(44, 44), extra=[icon_image("Pause", colour("white"))])])
    return obj


def crosshair():
    # White, turned red by the player while the aim rests on something usable.
    look = part("crosshair")
    return ui("Crosshair", size=(look["size"], look["size"]), extra=[{"type": "Image", "fields": {
        "Sprite": {"resource": look["sprite"]}, "Color": colour("crosshair"), "CatchesTaps": False}}])


def result_panels():
    """The pause, briefing and end-of-level panels and the coins and reason
    strips under them, in the house style: the panel shape, buttons tinted by
    what they do, won panels green and lost ones red."""
    small = text_size("button_small")
    pause_screen = panel("PauseScreen", "Paused", (520, 460), [
        button("Resume", "Resume", [call("ResumeGame")], (0, 90), (320, 64), role("go")),
        button("Settings", "Settings", [call("OpenSettings")], (0, 10), (320, 64), role("side")),
        button("Restart", "Restart", [call("LoadCurrentLevel")], (0, -70), (320, 64), role("main")),
        button("Menu", "Main menu", [call("LoadPreviousLevel")], (0, -150), (320, 64), role("back")),
    ])
    briefing = panel("LevelBrief", "Briefing", (600, 420), [
        label("Text", "", text_size("body"), colour("cream"), offset=(0, 20), size=(560, 220)),
        button("Start", "Start", [call("HideLevelBrief")], (0, -150), (280, 64), role("go")),
    ])
    complete = panel("LevelComplete", "Level complete!", (560, 330), [
        button("Next", "Next level", [call("LoadNextLevel")], (0, 40), (320, 64), role("go")),
        button("Restart", "Play again", [call("LoadCurrentLevel")], (-140, -60), (250, 60), role("main"), font=small),
        button("Menu", "Main menu", [call("LoadPreviousLevel")], (140, -60), (250, 60), role("back"), font=small),
    ], color=colour("panel_won"), offset=(0, 60), title_color=colour("gold"))
    failed = panel("LevelFailed", "Level failed", (560, 300), [
        button("Restart", "Try again", [call("LoadCurrentLevel")], (0, 20), (320, 64), role("main")),
        button("Menu", "Main menu", [call("LoadPreviousLevel")], (0, -70), (320, 64), role("back")),
    ], color=colour("panel_lost"), offset=(0, 60))
    game_complete = panel("GameComplete", "You made it out!", (560, 300), [
        label("Text", "Every level is done.\nThe rescue plane is waiting.", text_size("body"), colour("cream"),
              offset=(0, 10), size=(520, 90)),
        button("Menu", "Main menu", [call("LoadPreviousLevel")], (0, -90), (320, 64), role("back")),
    ], offset=(0, 60), title_color=colour("gold"))
    strip = part("panel")["shape"]
    rewards = rewards_panel()
    # Under the loss panel: the reason's icon at the left, its two lines beside it.
    reason = ui("ReasonPanel", offset=(0, -190), size=(560, 96), extra=[image(colour("panel"), strip)], active=False,
                children=[ui("Icon", anchor=(0, 0.5), pivot=(0, 0.5), offset=(16, 0), size=(64, 64),
                             extra=[{"type": "Image", "fields": {"CatchesTaps": False}}]),
                          label("Text", "", text_size("caption"), colour("cream"), offset=(44, 0), size=(440, 84))])
    return pause_screen, briefing, complete, failed, game_complete, rewards, reason


def hud():
    """The gameplay screen. One layout for both orientations: everything is
    anchored to a corner or the centre, and nothing is wider than the 720
    reference units a portrait phone shows."""
    pause_screen, briefing, complete, failed, game_complete, rewards, reason = result_panels()
    reward_video = ui("RewardVideoPanel", offset=(0, -40), size=(460, 150),
                      extra=[image(colour("panel_won"), part("panel")["shape"])],
                      active=False, children=[
                          label("Text", "Hunger restored!", 30, colour("cream"), offset=(0, 30), size=(420, 50)),
                          button("Close", "Ok", [{"target": "HUD/RewardVideoPanel", "method": "SetSwitchedOn", "argument": False}],
                                 (0, -40), (160, 54))])
    boost = button("HungerBoost", "Watch: +Hunger", [call("WatchRewardedVideo")], (-24, 60), (230, 70),
                   role("main"), anchor=(1, 0.5), pivot=(1, 0.5), font=text_size("caption"))
    boost["active"] = False
    timer = ui("Timer", anchor=(0.5, 1), pivot=(0.5, 1), offset=(0, -20), size=(150, 52),
               extra=[image((0, 0, 0, 0.45)), {"type": "TextLabel", "fields": {"Text": "00:00", "FontSize": 36,
                                                                               "Align": "Center", "CatchesTaps": False}}])
    # Out of sight under the briefing, the pause screen and the result panels
    # (and any alert), where it would run into their titles; below the
    # inventory strip, since in portrait the line spans the screen's width.
    covering = ["HUD/" + n for n in ("LevelBrief", "PauseScreen", "LevelComplete", "LevelFailed", "GameComplete")]
    objective = ui("Objective", anchor=(0.5, 1), pivot=(0.5, 1), offset=(0, -190), size=(640, 44),
                   extra=[image((0, 0, 0, 0.45)),
                          {"type": "ControlGroup", "fields": {"Alpha": 1, "Interactable": False, "BlocksInput": False}},
                          {"type": "HideUnderModals", "fields": {"Modals": [{"object": m} for m in covering]}}],
                   children=[label("Text", "", 24, rich=False, offset=(0, 0), size=(620, 44))])
    hint = ui("Hint", offset=(775, -150), size=(200, 96), extra=[image((0, 0, 0, 0.6))], children=[
        label("Title", "", 26, rich=True, offset=(0, 20), size=(190, 40)),
        label("Description", "", 20, rich=True, offset=(0, -22), size=(190, 40))])
    inventory = inventory_strip()
    # On a backdrop, as the timer is: pale text alone cannot be read against the sky.
    fps = ui("FrameRate", anchor=(1, 1), pivot=(1, 1), offset=(-24, -112), size=(130, 30),
             extra=[image((0, 0, 0, 0.45)), {"type": "TextLabel", "fields": {"Text": "", "FontSize": 20, "Color": [1, 1, 0.6, 1],
                                                     "Align": "Right", "CatchesTaps": False}},
                    {"type": "FrameRateCounter"}])
    controls = touch_controls()
    # The level scripts' cut-scene fade: black, see-through until they fade it in.
    fade = ui("Fade", anchor=(0, 0), anchor_high=(1, 1), size=(0, 0),
              extra=[{"type": "Image", "fields": {"Color": [0, 0, 0, 1], "CatchesTaps": False}},
                     {"type": "ControlGroup", "fields": {"Alpha": 0, "Interactable": False, "BlocksInput": False}}])
    return {"name": "HUD", "components": [{"type": "Canvas", "fields": {"DesignSize": [1280, 720], "WidthHeightBlend": 0.5}}],
            "children": [vitals_bar("HungerBar", "Hunger", "Hunger", "Hunger", -20, colour("hunger")),
                         vitals_bar("TempBar", "Warmth", "Warmth", "Warmth", -56, colour("warmth")),
                         fade, inventory, timer, objective, compass(), fps, crosshair(), hint, toast(), controls,
                         pause_button(), boost,
                         rewards, reason, reward_video, briefing, pause_screen, complete, failed, game_complete]}


# Icons of the inventory strip, side by side from the left: at 720 px of
# screen height a reference unit is about a pixel, so the 72-unit pictures
# stay above 48 px on every phone shape, and the count sits on its own
# backdrop in a size a thumb's distance away can read. The strip holds the
# three kinds of item, so it ends before the objective line begins.
ICON_SIZE = 84
ICON_PICTURE = 72


def inventory_strip():
    return ui("Inventory", anchor=(0, 1), pivot=(0, 1), offset=(24, -96), size=(3 * ICON_SIZE, ICON_SIZE),
              children=[fill("Scroll")])


def toast():
    """A short line below the crosshair, clear of the objective line and the
    compass, naming what was just picked up, used or cooked; ActionToast
    shows it for two seconds of game time."""
    return ui("Toast", offset=(0, -110), size=(380, 56), children=[
        ui("Panel", size=(380, 56), extra=[image((0, 0, 0, 0.6))], active=False,
           children=[label("Text", "", 30, (1, 0.95, 0.75, 1), size=(360, 50))])],
        extra=[{"type": "ActionToast", "fields": {"Panel": {"object": "HUD/Toast/Panel"},
                                                  "Text": {"object": "HUD/Toast/Panel/Text", "component": "TextLabel"},
                                                  "ShowSeconds": 2.0}}])


def compass():
    """A heading strip under the objective line: its needle slides toward the
    side the current objective's marker lies on (middle: straight ahead), and
    the distance shows at its right end."""
    half = 160
    return ui("Compass", anchor=(0.5, 1), pivot=(0.5, 1), offset=(0, -240), size=(2 * half + 100, 40),
              extra=[{"type": "ObjectiveCompass", "fields": {
                  "Strip": {"object": "HUD/Compass/Strip"}, "HalfWidth": half,
                  "Needle": {"object": "HUD/Compass/Strip/Needle", "component": "UiRect"},
                  "Distance": {"object": "HUD/Compass/Strip/Distance", "component": "TextLabel"}}}],
              # On a backdrop, as the objective line is: the needle and the
              # distance must read against the sky and the grass alike.
              children=[ui("Strip", anchor=(0, 0), anchor_high=(1, 1), size=(0, 0), active=False,
                           extra=[image((0, 0, 0, 0.45))], children=[
                  ui("Track", offset=(-50, 0), size=(2 * half + 20, 8), extra=[image((1, 1, 1, 0.35))]),
                  ui("Ahead", offset=(-50, 0), size=(4, 24), extra=[image((1, 1, 1, 0.6))]),
                  ui("Needle", offset=(-50, 0), size=(22, 34), extra=[image((1, 0.85, 0.2, 1))]),
                  label("Distance", "", 24, anchor=(1, 0.5), pivot=(1, 0.5), offset=(0, 0), size=(90, 36),
                        align="Right")])])


def rewards_panel():
    """The coins a win paid, the stars its time bracket is worth and how the
    amount came about (RewardStarsView reads what the controller paid)."""
    stars = [ui(f"Star{i + 1}", offset=(-70 + 70 * i, 48), size=(52, 52),
                extra=[{"type": "Image", "fields": {"Sprite": {"resource": "Gameplay/Icons/Star"},
                                                    "Color": [0.3, 0.3, 0.32, 0.8], "CatchesTaps": False}}])
             for i in range(3)]
    return ui("RewardsPanel", offset=(0, -215), size=(540, 170), extra=[
        image(colour("panel"), part("panel")["shape"]),
        {"type": "RewardStarsView", "fields": {
            "Stars": [{"object": f"HUD/RewardsPanel/Star{i + 1}", "component": "Image"} for i in range(3)],
            "Breakdown": {"object": "HUD/RewardsPanel/Breakdown", "component": "TextLabel"}}}],
        active=False, children=stars + [
            label("Caption", "Coins earned", text_size("body"), colour("gold"), "Left", offset=(-80, -8), size=(300, 44)),
            label("Amount", "0", 34, colour("gold"), "Right", offset=(160, -8), size=(140, 44)),
            label("Breakdown", "", 22, (1, 0.95, 0.8, 1), offset=(0, -56), size=(520, 36))])


def character(name, spawn, walk, hunger, temperature):
    return {
        "name": name, "tag": "Player", "layer": "Player", "position": list(spawn),
        "components": [
            {"type": "Collider", "fields": {"Shape": "Capsule", "Radius": 0.3, "Height": 1.8, "Offset": [0, 0.9, 0]}},
            {"type": "FirstPersonBody", "fields": {"WalkSpeed": walk, "Head": {"object": f"Players/{name}/Head"}}},
            {"type": "FirstPersonInput"},
            {"type": "SavedLookSettings"},
            {"type": "ThePlayer", "fields": {
                "Crosshair": {"object": "HUD/Crosshair", "component": "Image"},
                "PickupPosition": {"object": f"Players/{name}/Hold"},
                "InteractButton": {"object": "HUD/Controls/Interact"},
                "Hunger": hunger, "Temperature": temperature,
                "PlayerInventory": {"object": f"Players/{name}", "component": "Inventory"},
                "RecipeBook": {"object": f"Players/{name}", "component": "CraftBook"},
                "RaycastLength": 3,
                "PFK_Controller": {"object": "GameController", "component": "PFK_GameController"},
                "HintBG": {"object": "HUD/Hint", "component": "UiRect"},
                "HinText": {"object": "HUD/Hint/Title", "component": "RichTextLabel"},
                "DescriptionText": {"object": "HUD/Hint/Description", "component": "RichTextLabel"},
                "HintX": 250,
                "HungerFill": {"object": "HUD/HungerBar/Fill", "component": "Image"},
                "TempFill": {"object": "HUD/TempBar/Fill", "component": "Image"}}},
            {"type": "Footsteps", "fields": {"Source": {"object": f"Players/{name}/Steps", "component": "AudioSource"},
                                             "Step": {"resource": "Audio/Footstep"}, "Stride": 1.6, "Volume": 0.55}},
            {"type": "Inventory", "fields": {"InventoryScroll": {"object": "HUD/Inventory/Scroll"},
                                             "Icon": {"resource": "Gameplay/InventoryIcon"}}},
            {"type": "CraftBook", "fields": {"RecipeBook": [
                {"CraftName": "Fire", "ItemsNeeded": [{"ItemName": "Wood", "ItemCount": 3}, {"ItemName": "Stone", "ItemCount": 2}]},
                {"CraftName": "Fish", "ItemsNeeded": [{"ItemName": "Fish", "ItemCount": 1}]}]}}],
        "children": [
            {"name": "Head", "position": [0, 1.6, 0],
             "components": [{"type": "Camera", "fields": {"FieldOfView": 65, "Near": 0.1, "Far": 220}}]},
            {"name": "Hold", "position": [0.3, 1.2, 0.8]},
            effects_source("Steps")]}


def drawer(shape, color, scale=(1, 1, 1), name="Look", position=(0, 0, 0), shadows=True):
    return {"name": name, "position": list(position), "scale": list(scale),
            "components": [{"type": "MeshDrawer", "fields": {"Shape": shape, "Color": list(color), "CastShadows": shadows}}]}


def collectable(name, kind, position, description, look):
    return {"name": name, "position": list(position), "layer": "Interactable",
            "components": [
                # A volume: the look finds it, the player walks over it.
                {"type": "Collider", "fields": {"Size": [0.6, 0.5, 0.6], "Offset": [0, 0.25, 0], "IsVolume": True}},
                {"type": "CollectableObject", "fields": {"Type": "Collectable", "Name": kind, "Description": description,
                                                          "Value": 1, "CollectableName": kind,
                                                          "ItemImage": {"resource": f"Gameplay/Icons/{kind}"}}}],
            "children": look}


def wood(name, position):
    return collectable(name, "Wood", position, "<b>Dry</b> branches",
                       [drawer("Cylinder", (0.5, 0.32, 0.16, 1), (0.14, 0.9, 0.14), position=(0, 0.12, 0)) | {"rotation": [0, 0, 90]}])


def stone(name, position):
    return collectable(name, "Stone", position, "A flat <b>stone</b>",
                       [drawer("Sphere", (0.55, 0.55, 0.52, 1), (0.45, 0.3, 0.4), position=(0, 0.15, 0))])


def fish(name, position):
    return collectable(name, "Fish", position, "A fresh <b>trout</b>",
                       [drawer("Sphere", (0.55, 0.62, 0.7, 1), (0.2, 0.15, 0.6), position=(0, 0.15, 0))])


def berries(name, position):
    return {"name": name, "position": list(position), "layer": "Interactable",
            "components": [
                # A volume: the look finds it, the player walks over it.
                {"type": "Collider", "fields": {"Size": [0.6, 0.5, 0.6], "Offset": [0, 0.25, 0], "IsVolume": True}},
                {"type": "ConsumableObject", "fields": {"Type": "Consumable", "Name": "Berries",
                                                         "Description": "Eat: <b>+40</b> hunger", "Value": 40}}],
            "children": [drawer("Sphere", (0.25, 0.45, 0.2, 1), (0.6, 0.35, 0.6), "Bush", (0, 0.17, 0)),
                         drawer("Sphere", (0.7, 0.1, 0.25, 1), (0.16, 0.16, 0.16), "Berry", (0.1, 0.35, 0.05))]}


def fire():
    """What a fire place becomes: logs and flames to cook at, and around them
    a warming volume (tagged "Fire") that looks and taps pass through."""
    flames = flame_look()
    return {"name": "Fire", "layer": "Interactable", "components": [
        {"type": "Collider", "fields": {"Size": [1.2, 0.8, 1.2], "Offset": [0, 0.4, 0]}},
        {"type": "Fire", "fields": {"Type": "Interaction", "Name": "Fire", "Description": "Cook a <b>fish</b> here"}}],
        "children": fire_place_look() + flames + [
            {"name": "Warmth", "tag": "Fire", "layer": "RaysPassThrough", "components": [
                {"type": "Collider", "fields": {"Size": [7, 3, 7], "Offset": [0, 1.5, 0], "IsVolume": True}}]}]}


def motion(**fields):
    return {"type": "IdleMotion", "fields": fields}


def moving(obj, **fields):
    obj["components"].append(motion(**fields))
    return obj


def flame_look(size=1.0):
    """Flames that flicker and the glow around them (seen far off at night)."""
    flames = [moving(drawer("Cone", c, tuple(size * v for v in sc), f"Flame{i}", tuple(size * v for v in p), False),
                     Flicker=0.12, FlickerSpeed=9 + 4 * i, Phase=i * 1.7)
              for i, (c, sc, p) in enumerate([((1, 0.45, 0.1, 1), (0.6, 0.9, 0.6), (0, 0.45, 0)),
                                              ((1, 0.8, 0.2, 1), (0.35, 0.6, 0.35), (0.1, 0.35, 0.05))])]
    glow = moving(drawer("Sphere", (1, 0.55, 0.2, 0.16), (2.4 * size, 1.8 * size, 2.4 * size), "Glow",
                         (0, 0.5 * size, 0), False), Flicker=0.06, FlickerSpeed=7)
    return flames + [glow]


def smoke(name, position, puffs=7, height=14, colour=(0.55, 0.55, 0.57, 0.32)):
    """A column of smoke: puffs rising, swelling and coming back in at the foot."""
    return {"name": name, "position": list(position), "children": [
        moving(drawer("Sphere", colour, (0.9, 0.7, 0.9), f"Puff{i}", (0.15 * (i % 3 - 1), 0.8, 0), False),
               Rise=1.1, LoopHeight=height, Grow=0.22, Phase=i * height / 1.1 / puffs)
        for i in range(puffs)]}


def fire_place(position):
    return {"name": "FirePlace", "position": list(position), "layer": "Interactable", "components": [
        {"type": "Collider", "fields": {"Size": [1.6, 0.5, 1.6], "Offset": [0, 0.25, 0]}},
        {"type": "FirePlace", "fields": {"Type": "Interaction", "Name": "Fire place",
                                         "Description": "Needs <b>3 wood</b> and <b>2 stones</b>",
                                         "FireTemplate": {"resource": "Gameplay/Fire"}}}],
        "children": fire_place_look()}


def detector(name, position, size, calls, tag="Player", delay=False):
    """A one-shot volume: the first entry of an object tagged `tag` raises `calls`."""
    return {"name": name, "position": list(position), "layer": "Volume", "components": [
        {"type": "Collider", "fields": {"Size": list(size), "Offset": [0, size[1] / 2, 0], "IsVolume": True}},
        {"type": "TriggerDetector", "fields": {"TagToDetect": tag, "DelayCallBack": delay,
                                               "OnDetectionEvent": calls}}]}


def scripts_call(method):
    return {"target": "LevelScripts", "component": "TheGameManager", "method": method}


def marker(name, position, color=(1, 0.85, 0.2, 0.8)):
    """A tall glowing pole that points the way to an objective."""
    return {"name": name, "position": list(position), "children": [
        drawer("Cylinder", color, (0.15, 6, 0.15), "Pole", (0, 3, 0), False),
        drawer("Sphere", color, (0.7, 0.7, 0.7), "Light", (0, 6.3, 0), False)]}


def vitals(hunger=-1, warmth=-1):
    """A level's own starting vitals for whichever character plays it."""
    return {"type": "LevelVitals", "fields": {"StartHunger": hunger, "StartWarmth": warmth}}


def goal(name, position, size=(4, 3, 4)):
    return {"name": name, "tag": "Level1Trigger", "position": list(position), "layer": "Volume",
            "components": [{"type": "Collider", "fields": {"Size": list(size), "Offset": [0, size[1] / 2, 0], "IsVolume": True}}],
            "children": [drawer("Cylinder", (0.95, 0.8, 0.25, 0.25), (size[0], 0.08, size[2]), "Ring", (0, 0.04, 0), False)]}


def fire_place_look():
    stones = [drawer("Sphere", (0.45, 0.44, 0.42, 1), (0.35, 0.22, 0.3), f"Stone{i}",
                     (0.75 * __import__("math").cos(i * 0.785), 0.08, 0.75 * __import__("math").sin(i * 0.785)))
              for i in range(8)]
    logs = [drawer("Cylinder", (0.35, 0.22, 0.12, 1), (0.12, 0.9, 0.12), f"Log{i}", (0, 0.2, 0)) | {"rotation": [70, i * 120, 0]}
            for i in range(3)]
    return stones + logs


def rain():
    return {"name": "Rain", "components": [
        {"type": "InstancedMeshDrawer", "fields": {"Shape": "Box", "Color": [0.78, 0.82, 0.9, 0.4], "CastShadows": False}},
        {"type": "RainFall", "fields": {"Count": 450, "Radius": 14, "Height": 12, "Speed": 13, "Seed": 3}}]}


def cloud_bank(name, position, puffs, width, colour, seed=1):
    """A bank of cloud: overlapping flattened puffs, darker and lower ones
    at the front, drifting slowly."""
    kids = []
    for i in range(puffs):
        a = (i * 2.399 + seed) % 6.283
        r = width * 0.4 * ((i * 0.618 + seed * 0.3) % 1.0)
        size = width * (0.22 + 0.12 * ((i * 0.37) % 1.0))
        kids.append(drawer("Sphere", colour, (size, size * 0.38, size * 0.7), f"Puff{i}",
                           (r * math.cos(a), (i % 4) * 1.6, r * math.sin(a) * 0.5), False))
    return moving({"name": name, "position": list(position), "components": [], "children": kids},
                  Velocity=[0.6, 0, -0.4], LoopLength=30)


def storm_front():
    """The storm on the horizon: a dark cloud bank with a curtain of rain
    below it, drifting towards the valley."""
    curtain = [drawer("Box", (0.32, 0.35, 0.4, 0.28), (3.5, 18, 0.4), f"Rain{i}", (-14 + i * 3.2, -9, (i % 3) * 1.5), False)
               for i in range(10)]
    bank = cloud_bank("Clouds", (0, 0, 0), 14, 36, (0.24, 0.26, 0.3, 0.92), seed=3)
    bank["components"] = []  # the front drifts as one
    return moving({"name": "StormFront", "position": [-40, 18, 50], "components": [],
                   "children": [bank] + curtain}, Velocity=[0.5, 0, -0.5], LoopLength=25)


def shelter_look():
    """A lean-to of planks: posts at the corners, a back and a side wall of
    boards with gaps between them, and a roof of boards sloping to the front."""
    wood_dark, wood = (0.36, 0.24, 0.14, 1), (0.52, 0.37, 0.22, 1)
    parts = [drawer("Box", wood_dark, (0.22, h, 0.22), f"Post{i}", (x, h / 2, z))
             for i, (x, z, h) in enumerate([(-2.6, 2.4, 3.5), (2.6, 2.4, 3.5), (-2.6, -2.0, 2.6), (2.6, -2.0, 2.6)])]
    parts += [drawer("Box", wood if i % 2 else wood_dark, (5.6, 0.3, 0.08), f"BackBoard{i}", (0, 0.2 + i * 0.36, 2.4))
              for i in range(9)]
    parts += [drawer("Box", wood if i % 2 else wood_dark, (0.08, 0.3, 4.2), f"SideBoard{i}", (-2.6, 0.2 + i * 0.34, 0.2))
              for i in range(8)]
    parts += [drawer("Box", wood if i % 2 else wood_dark, (6.2, 0.07, 0.5), f"RoofBoard{i}",
                     (0, 3.5 - i * 0.105, 2.5 - i * 0.52)) | {"rotation": [11.5, 0, 0]} for i in range(10)]
    return parts


def levels():
    brief = {
        1: "Your plane came down in the valley.\nFollow the yellow light to the old pine\nwhere the trail begins.",
        2: "Night is coming. Gather 3 wood and 2 stones,\nbuild a fire at the fire place,\nthen catch a fish in the trap and cook it.",
        3: "A storm rolls over the hills.\nGet to the rock shelter before it breaks.\nStay warm: the cold bites in the rain.",
        4: "The sky is clearing. Supplies lie everywhere.\nTake what you need and climb\nto the lookout on the ridge.",
        5: "Smoke on the far ridge: other survivors.\nLearn to read your bars, then reach\nthe signal fire before the light goes.",
    }
    instructions = {
        1: [("Reach the light by the old pine", "Levels/Level1/GoalMarker")],
        2: [(LEVEL2_FIRE, "Levels/Level2/FirePlaceMarker"),
            ("Take a fish from the trap and cook it", "Levels/Level2/TrapMarker")],
        3: [("Reach the rock shelter before the storm", "Levels/Level3/ShelterMarker")],
        4: [("Gather supplies, then climb to the lookout", "Levels/Level4/LookoutMarker")],
        5: [("Learn your bars", None), ("Reach the signal fire on the ridge", "Levels/Level5/SignalMarker")],
    }
    timers = {1: (2, 0), 2: (3, 0), 3: (1, 30), 4: (4, 0), 5: (3, 0)}

    def rewards(best, good, low, top, middle=50):
        return [{"RewardType": "Coins", "RewardConditions": [
            {"MinMaxTime": [0, middle - 1], "RewardAmount": low},
            {"MinMaxTime": [middle, top - 1], "RewardAmount": good},
            {"MinMaxTime": [top, 100], "RewardAmount": best}]}]

    # Brackets are shares of the clock left at the win. Each level's best
    # route, played by script (tests/scenarios/gameplay), leaves:
    #   1: 113 of 120 s (94 %): straight to the goal at walking pace.
    #   2: 168 of 180 s (93 %): the trail, the fire, one fish, cook it.
    #   3:  78 of  90 s (86 %): straight to the shelter, then the storm's 5 s.
    #   4: 231 of 240 s (96 %): the supplies on the way, up to the lookout.
    #   5: 170 of 180 s (94 %): the tutorial, then the signal fire.
    # The top bracket starts below each, leaving a player some turns and
    # stops (level 3's below the storm's fixed wait).
    coin = {1: (30, 20, 10, 85), 2: (50, 35, 20, 85), 3: (60, 40, 25, 78, 45), 4: (80, 55, 30, 85),
            5: (120, 80, 40, 85)}
    # A level may name a character the player has, never one still for sale:
    # survival from the menu plays the last reached level's character.
    primary = {1: 0, 2: 0, 3: 0, 4: 1, 5: 1}
    data = []
    for n in range(1, 6):
        minutes, seconds = timers[n]
        data.append({
            "LevelName": f"Level {n}",
            "LevelObject": {"object": f"Levels/Level{n}"},
            "LevelBrief": brief[n],
            "PrimaryPlayer": {"PlayerIndex": primary[n], "SpawnPoint": {"object": f"Spawns/Level{n}/Point"}},
            "Objectives": [{"Instruction": text, "ObjectiveMarker": {"object": m} if m else None}
                           for text, m in instructions[n]],
            "EnableTimer": minutes * 60 + seconds > 0, "Minutes": minutes, "Seconds": seconds,
            "EnableRewards": True, "LevelRewards": rewards(*coin[n])})
    survival = {
        "LevelName": "Survival",
        "LevelObject": {"object": "Levels/Survival"},
        "LevelBrief": "Survive until the rescue plane comes.\nKeep fed, keep warm.",
        "PrimaryPlayer": {"PlayerIndex": 0, "SpawnPoint": {"object": "Spawns/Survival/Point"}},
        "Objectives": [{"Instruction": SURVIVAL_OBJECTIVE}],
        "EnableTimer": True, "Minutes": 5, "Seconds": 0,
        "EnableRewards": True,
        "LevelRewards": [{"RewardType": "Coins", "RewardConditions": [{"MinMaxTime": [0, 100], "RewardAmount": 75}]}]}
    return data, survival


# Free spawn points of the level scripts, shared by level 4 (a collectable on
# each but the last) and the survival level's supply caches (one at random).
# They sit outside the levels' own objects, which the controller removes for
# every level but the one played. The first two lie on level 4's way ahead.
SPAWN_SPOTS = [[-6, 10], [-6, 14], [8, 9], [12, -8], [-15, 2], [3, -14], [16, 4], [-3, 18], [10, 18], [-18, -12]]


def trap(name, position, countdown_path):
    """A fish trap by the water: used, it hands over its catch (the hidden
    Catch, a fish) and counts 20 seconds down on its label until it refills."""
    return {"name": name, "position": list(position), "layer": "Interactable", "components": [
        {"type": "Collider", "fields": {"Size": [1.2, 0.6, 0.8], "Offset": [0, 0.3, 0]}},
        {"type": "Trap", "fields": {"Type": "Interaction", "Name": "Fish trap", "Description": "Take the <b>fish</b>",
                                    "timerText": {"object": countdown_path, "component": "TextLabel"},
                                    "Meat": {"object": f"{countdown_path.rsplit('/', 2)[0]}/Catch",
                                             "component": "CollectableObject"}}}],
        "children": [drawer("Box", (0.4, 0.3, 0.18, 1), (1.2, 0.5, 0.8), "Cage", (0, 0.25, 0)),
                     label_world("Countdown", (0, 1.2, 0)),
                     dict(fish("Catch", (0, 0, 0)), active=False)]}


def trail(start_z, gap=3.5):
    """What a fire takes, 3 wood and 2 stones, one after another on a path
    (far enough apart that the look ray sees one at a time)."""
    kinds = [wood, stone, wood, stone, wood]
    counts = {wood: 0, stone: 0}
    items = []
    for i, make in enumerate(kinds):
        counts[make] += 1
        items.append(make(f"{'Wood' if make is wood else 'Stone'}{counts[make]}",
                          (0.15 if i % 2 == 0 else -0.15, 0, start_z + i * gap)))
    return items


def level_objects():
    """Each level's own content and story objects."""
    # Level 1: berries on the way to the goal. Hunger runs out after 100 s,
    # the clock after 120 s: a player who strolls and eats on the way lasts
    # until the clock.
    # A clear morning.
    level1 = {"name": "Level1", "components": [look({"Grade": [1.06, 1.0, 0.9, 1], "SunColor": [1, 0.93, 0.8, 1], "SunPitch": 40})], "children": [goal("Goal", (5, 0, 16)), marker("GoalMarker", (5, 0, 16)),
                                             berries("Berries", (2.5, 0, 2))]}
    # Level 2: a trail of driftwood and stones from the landing spot to the
    # fire place, and a fish trap by the lake whose fish shows when the
    # player comes near.
    # The fire's objective counts what has been gathered for it.
    progress = {"type": "ObjectiveProgress", "fields": {
        "ObjectiveText": {"object": "HUD/Objective/Text", "component": "TextLabel"}, "Instruction": LEVEL2_FIRE,
        "Needed": [{"ItemName": "Wood", "ItemCount": 3}, {"ItemName": "Stone", "ItemCount": 2}]}}
    # Dusk when the level opens, night by the end of its three minutes.
    level2 = {"name": "Level2", "components": [progress, look(DUSK, NIGHT, 180)], "children": [
        *trail(-4.5),
        fire_place((0, 0, 13)),
        marker("FirePlaceMarker", (0, 0, 13), (1, 0.5, 0.15, 0.8)),
        trap("Trap", (14, 0, 12), "Levels/Level2/Trap/Countdown/Text"),
        detector("TrapDetector", (14, 0, 12), (6, 3, 6), [scripts_call("PlaceFish")], delay=True),
        dict(drawer("Sphere", (0.55, 0.62, 0.7, 1), (0.2, 0.15, 0.6), "Level2Fish", (14, 0.55, 12)), active=False),
        marker("TrapMarker", (14, 0, 12), (0.4, 0.8, 1, 0.8))]}
    # Level 3: the storm breaks when the player reaches the shelter: the
    # storm front on the horizon goes in a fade to black, the storm scene
    # starts and moves the story on five seconds later.
    shelter_walls = [("Back", (6, 3.2, 1), (0, 1.6, 2)), ("Side", (1, 3.2, 4), (-2.5, 1.6, 0))]
    # Under grey skies in the rain: darker fog, wet ground, streaks falling
    # round the player (the look's Rain flag says so to the sounds).
    # The rain has chilled the player (warmth 12 of 100 at the start, about
    # 60-84 s of cold left at a point per 5-7 s, against the 90 s clock): a
    # player who neither warms up at the camp fire beside the landing spot
    # nor reaches the shelter dies of cold before the clock runs out.
    camp_fire = dict(fire(), name="CampFire", position=[10, 0, -5])
    level3 = {"name": "Level3", "components": [vitals(warmth=12), look(STORM, rain=True)], "children": [
        camp_fire,
        rain(),
        {"name": "Shelter", "position": [-14, 0, 14], "children": [
            {"name": n, "position": list(p), "components": [{"type": "Collider", "fields": {"Size": list(size)}}]}
            for n, size, p in shelter_walls] + shelter_look()},
        detector("ShelterDetector", (-14, 0, 14), (4, 3, 3),
                 [scripts_call("TurnOnCinematic"), {"target": "Levels/Level3/Storm", "method": "SetSwitchedOn",
                                                    "argument": True}]),
        storm_front(),
        {"name": "Storm", "active": False, "components": [{"type": "StormScene"}], "children": [
            cloud_bank("Overcast", (-14, 22, 14), 16, 60, (0.2, 0.22, 0.26, 0.85))]},
        marker("ShelterMarker", (-14, 0, 14), (0.6, 0.8, 1, 0.8))]}
    # After the rain: a washed, grey-blue sky that clears to a bright day in
    # the first two and a half minutes, the ground drying with it.
    level4 = {"name": "Level4", "components": [look(AFTER_RAIN, CLEARED, 150)], "children": [
        goal("Lookout", (18, 0, -18)), marker("LookoutMarker", (18, 0, -18), (0.5, 1, 0.5, 0.8))]}
    # Late afternoon, golden, turning to sunset by the clock's end; the
    # signal fire burns on the ridge with its smoke seen from the start, and
    # flares up when the game is complete.
    level5 = {"name": "Level5", "components": [look(GOLDEN, SUNSET, 180)], "children": [
        goal("SignalFire", (-18, 0, -18)), marker("SignalMarker", (-18, 0, -18), (1, 0.4, 0.2, 0.8)),
        # Just beyond the goal from the way up, solid so no one walks into it.
        {"name": "Beacon", "position": [-20.5, 0, -20.5],
         "components": [{"type": "Collider", "fields": {"Size": [1.8, 1.2, 1.8], "Offset": [0, 0.6, 0]}}],
         "children": fire_place_look() + flame_look(1.6) + [smoke("Smoke", (0, 1, 0), 9, 18)]},
        {"name": "Flare", "position": [-20.5, 0, -20.5], "active": False, "children": flame_look(2.8) + [
            smoke("Smoke", (0, 3, 0), 9, 24, (0.35, 0.35, 0.37, 0.4))]},
        {"name": "Tutorial", "components": [{"type": "GameTutorial", "fields": {
            "InstructionDelay": 1, "TimeScale": 1,
            "TutorialPanel": {"object": "HUD/TutorialPanel"},
            "Instructions": [
                {"QueueID": 1, "Instruction": {"object": "HUD/TutorialPanel/Hunger"}, "TargetObject": {"object": "HUD/HungerBar"}},
                {"QueueID": 2, "Instruction": {"object": "HUD/TutorialPanel/Warmth"}, "TargetObject": {"object": "HUD/TempBar"}}]}}]}]}
    # Survival: the same trail to a fire place, a trap beside it that feeds
    # the player every 20 seconds, and supply caches that put a collectable
    # and berries on random free spawn points when the player first walks in.
    caches = [detector(f"Cache{i}", p, (4, 3, 4), [scripts_call("RandomCollectablesSpawning"),
                                                    scripts_call("RandomConsumablesSpawning")], delay=True)
              for i, p in enumerate([(0, 0, 0), (12, 0, 2), (-12, 0, 8)])]
    # Survival: warmth 18 at the start lasts 90-126 s of the 300 s round:
    # the fire must be built (the trail takes some 30 s) and kept near. At 40
    # a player who kept away from it starved first (hunger lasts 100 s, and
    # the caches' berries add 120 s at most), so the cold never mattered.
    # A cold, misty morning.
    survival = {"name": "Survival", "components": [vitals(warmth=18), look(COLD_MORNING)], "children": [
        *trail(-2.5),
        fire_place((0, 0, 15.5)),
        trap("Trap", (2.4, 0, 12.6), "Levels/Survival/Trap/Countdown/Text"),
        {"name": "Caches", "children": caches}]}
    return {"name": "Levels", "children": [level1, level2, level3, level4, level5, survival]}


def spawn_points():
    return {"name": "SpawnPoints", "children": [{"name": f"Point{i}", "position": [x, 0, z]}
                                                for i, (x, z) in enumerate(SPAWN_SPOTS)]}


def label_world(name, position):
    return {"name": name, "position": list(position), "scale": [0.01, 0.01, 0.01],
            "components": [{"type": "Canvas", "fields": {"DesignSize": [160, 60], "InWorld": True}},
                           {"type": "Billboard", "fields": {"cam": {"object": "Players/Ranger/Head"}}}],
            "children": [{"name": "Text", "components": [
                {"type": "UiRect", "fields": {"AnchorLow": [0, 0], "AnchorHigh": [1, 1], "SizeOverAnchors": [0, 0]}},
                {"type": "TextLabel", "fields": {"Text": "00:20", "FontSize": 40, "CatchesTaps": False}}]}]}


def tutorial_panel():
    def step(name, text):
        return ui(name, offset=(0, 0), size=(520, 150), extra=[image((0.05, 0.1, 0.2, 0.95))], active=False, children=[
            label("Text", text, 24, offset=(0, 25), size=(500, 80)),
            button("Ok", "Got it", [], (0, -45), (180, 50), font=24)])
    return ui("TutorialPanel", offset=(0, 140), size=(540, 170), active=False, children=[
        step("Hunger", "Hunger falls every second.\nEat fish or berries to refill it."),
        step("Warmth", "Warmth falls in the cold.\nStand by a fire to warm up.")])


def world():
    terrain = {"Seed": 7, "Size": 180, "Resolution": 110, "ClearingRadius": 26, "RampWidth": 24, "HillHeight": 16,
               "LakeX": LAKE[0], "LakeZ": LAKE[1], "LakeRadius": 8, "LakeDepth": 2.5, "Tiles": 30}
    clear = [{"X": 0, "Z": -12, "Radius": 4}, {"X": 5, "Z": 16, "Radius": 4}, {"X": 0, "Z": 3, "Radius": 3},
             {"X": 14, "Z": 12, "Radius": 3}, {"X": -14, "Z": 14, "Radius": 5}, {"X": 18, "Z": -18, "Radius": 4},
             {"X": -18, "Z": -18, "Radius": 6}, {"X": LAKE[0], "Z": LAKE[1], "Radius": 13}]
    tree_rule = {"Seed": 11, "Count": 170, "InnerRadius": 12, "OuterRadius": 80, "MinScale": 0.7, "MaxScale": 1.4,
                 "MinSpacing": 3.2, "ClearSpots": clear}
    terrain_ref = {"object": "World/Terrain", "component": "ProceduralTerrain"}

    def scatter(name, shape, mesh, rule, color, sway="None", shadows=True, surface=None, solid=None, thinned=False):
        placing = {"Rule": rule, "Terrain": terrain_ref, "Mesh": mesh}
        if solid:
            # Colliders only where the walls let the player go (the play area's corners).
            placing.update({"SolidRadius": solid[0], "SolidHeight": solid[1], "SolidWithin": REACH})
        drawer = {"Shape": shape, "Color": list(color), "CastShadows": shadows, "Sway": sway}
        if thinned:
            # Detail: lower graphics levels draw only a share of it (docs/graphics-levels.md).
            drawer["ThinnedByQuality"] = True
        comps = [{"type": "InstancedMeshDrawer", "fields": drawer},
                 {"type": "ProceduralScatter", "fields": placing}]
        if surface:
            comps.append({"type": "ProceduralSurface", "fields": {"Surface": surface, "Seed": rule["Seed"]}})
        return {"name": name, "components": comps}

    walls = [{"name": f"Wall{i}", "position": p, "components": [{"type": "Collider", "fields": {"Size": s}}]}
             for i, (p, s) in enumerate([([0, 2, 25], [52, 4, 1]), ([0, 2, -25], [52, 4, 1]),
                                         ([25, 2, 0], [1, 4, 52]), ([-25, 2, 0], [1, 4, 52])])]
    return {"name": "World", "children": [
        {"name": "Terrain", "components": [
            {"type": "MeshDrawer", "fields": {"Shape": "Plane", "Color": [1, 1, 1, 1], "CastShadows": False}},
            {"type": "ProceduralTerrain", "fields": {"Shape": terrain, "Surface": "Grass", "TextureSize": 128}}]},
        {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
         "components": [{"type": "Collider", "fields": {"Size": [50, 1, 50]}}]},
        {"name": "Bounds", "children": walls},
        lake_shore(terrain),
        # The water moves: two layers of the same ripples turning slowly the
        # opposite ways, so their pattern shifts all the time.
        {"name": "Lake", "position": [LAKE[0], -0.35, LAKE[1]], "scale": [2.6, 1, 2.6], "components": [
            {"type": "MeshDrawer", "fields": {"Shape": "Plane", "Color": [0.55, 0.75, 0.9, 0.78], "CastShadows": False, "Tiling": [4, 4]}},
            {"type": "ProceduralSurface", "fields": {"Surface": "Water", "Seed": 5}}, motion(Spin=1.5)]},
        {"name": "LakeRipples", "position": [LAKE[0], -0.3, LAKE[1]], "scale": [2.6, 1, 2.6], "components": [
            {"type": "MeshDrawer", "fields": {"Shape": "Plane", "Color": [0.8, 0.9, 1, 0.3], "CastShadows": False, "Tiling": [7, 7]}},
            {"type": "ProceduralSurface", "fields": {"Surface": "Water", "Seed": 9}}, motion(Spin=-2.5)]},
        scatter("TreeTrunks", "Cylinder", "Trunk", tree_rule, (0.8, 0.7, 0.6, 1), surface="Bark", solid=(0.4, 3)),
        scatter("TreeCrowns", "Cone", "Crown", tree_rule, (0.75, 0.95, 0.75, 1), "Foliage", surface="Foliage"),
        scatter("Rocks", "Sphere", "Rock", {"Seed": 23, "Count": 70, "InnerRadius": 6, "OuterRadius": 70,
                                            "MinScale": 0.5, "MaxScale": 2.2, "MinSpacing": 2, "ClearSpots": clear},
                (0.9, 0.9, 0.88, 1), surface="Rock", solid=(0.45, 0)),
        scatter("Grass", "Tuft", "Shape", {"Seed": 31, "Count": 2600, "InnerRadius": 0, "OuterRadius": 30,
                                           "MinScale": 0.3, "MaxScale": 0.65, "MinSpacing": 0, "ClearSpots": clear[:7]},
                (0.45, 0.7, 0.3, 1), "Grass", False, thinned=True),
        {"name": "Clouds", "position": [0, 70, 0], "scale": [40, 1, 40], "components": [
            {"type": "CloudsVolume", "fields": {"volumeSamples": 16, "volumeSize": 60,
                                                "cloudsMaterial": {"Shader": "LayeredClouds", "Color": [1, 1, 1, 1], "Values": [
                                                    {"Name": "_cloudsScale", "Value": 0.02},
                                                    {"Name": "_cloudsCoverage", "Value": 0.5},
                                                    {"Name": "_cloudsOpacity", "Value": 0.8}]}}}]},
        {"name": "Wind", "components": [{"type": "EnvironmentManager", "fields": {"baseWindPower": 2, "renderDistance": 34}}]},
        {"name": "DesktopShortcuts", "components": [{"type": "BuildManager"}]}]}


# The lake lies in the play area's far corner, where the clearing meets the
# hills: its water is seen from the fish traps and from level 2's way and
# level 5's start; the shore's walls keep the player out of it.
LAKE = (27, 25)

# The walls keep the player within 25 m of the centre on both axes.
HALF_PLAY = 25
REACH = HALF_PLAY * math.sqrt(2) + 1


def lake_shore(terrain, margin=3.5, step_degrees=10):
    """Where the lake's basin reaches into the play area, a ring of short
    walls on its shore keeps the player out of the water."""
    cx, cz, radius = terrain["LakeX"], terrain["LakeZ"], terrain["LakeRadius"] + margin
    walls = []
    for i in range(0, 360, step_degrees):
        a0, a1 = math.radians(i), math.radians(i + step_degrees)
        x0, z0 = cx + radius * math.cos(a0), cz + radius * math.sin(a0)
        x1, z1 = cx + radius * math.cos(a1), cz + radius * math.sin(a1)
        if min(abs(x0), abs(x1)) > HALF_PLAY or min(abs(z0), abs(z1)) > HALF_PLAY:
            continue  # beyond the walls: no one gets there
        length = math.hypot(x1 - x0, z1 - z0) + 0.2
        walls.append({"name": f"Shore{len(walls)}", "position": [(x0 + x1) / 2, 1, (z0 + z1) / 2],
                      "rotation": [0, -math.degrees(math.atan2(z1 - z0, x1 - x0)), 0],
                      "components": [{"type": "Collider", "fields": {"Size": [length, 2, 0.4]}}]})
    return {"name": "LakeShore", "children": walls}


def sfx():
    return {"name": "SFXController", "components": [
        {"type": "PFK_SFXController", "fields": {
            "SplashScreen": {"resource": "Audio/SplashSting"}, "MenusMusic": {"resource": "Audio/MenuLoop"},
            "GamePlayMusic": {"resource": "Audio/GameplayLoop"}, "LevelComplete": {"resource": "Audio/LevelComplete"},
            "LevelFailed": {"resource": "Audio/LevelFailed"}, "CountDown": {"resource": "Audio/CountdownTick"},
            "ButtonPress": {"resource": "Audio/ButtonPress"}, "VirtualItemPurchase": {"resource": "Audio/Purchase"},
            "BGAudioSource": {"object": "SFXController/Music", "component": "AudioSource"},
            "SFXAudioSource": {"object": "SFXController/Effects", "component": "AudioSource"},
            "SoundMixer": {"resource": "Audio/MainMixer"}}},
        {"type": "StartCalls", "fields": {"Calls": [
            {"target": "PFK_GameSettings", "component": "PFK_GameSettings", "method": "LoadStoredValues"}]}}],
        "children": [
            {"name": "Music", "components": [{"type": "AudioSource", "fields": {
                "Loop": True, "PlayOnCreate": False, "Mixer": {"resource": "Audio/MainMixer"}, "Group": "Music"}}]},
            {"name": "Effects", "components": [{"type": "AudioSource", "fields": {
                "PlayOnCreate": False, "Mixer": {"resource": "Audio/MainMixer"}, "Group": "SFX"}}]}]}


# Why a level was lost, by the index gameplay reports it with: hunger
# running out, the cold, the level's clock. One list serves every level.
LOSS_REASONS = [
    {"Icon": {"resource": "Gameplay/Icons/ReasonHunger"}, "Reason": "You starved.\nEat before your hunger runs out."},
    {"Icon": {"resource": "Gameplay/Icons/ReasonCold"}, "Reason": "You froze.\nWarm up by a fire in time."},
    {"Icon": {"resource": "Gameplay/Icons/ReasonTime"}, "Reason": "Time ran out.\nFinish before the clock does."},
]


def effects_source(name, loop=False, volume=1.0):
    """A silent source on the effects group, for a behaviour to play."""
    return {"name": name, "components": [{"type": "AudioSource", "fields": {
        "Volume": volume, "Loop": loop, "PlayOnCreate": False, "Mixer": {"resource": "Audio/MainMixer"},
        "Group": "SFX"}}]}


def ambience():
    """Wind, rain in the rainy sky, and the crackle of the nearest fire. Set
    against the gameplay loop: the wind stays under the music, the rain and a
    fire close by come up to it."""
    loops = {"Wind": "Audio/WindLoop", "Rain": "Audio/RainLoop", "Crackle": "Audio/FireLoop"}
    children = []
    for name, clip in loops.items():
        source = effects_source(name, loop=True)
        source["components"][0]["fields"]["Clip"] = {"resource": clip}
        children.append(source)
    return {"name": "Ambience", "components": [{"type": "Ambience", "fields": {
        **{name: {"object": f"Ambience/{name}", "component": "AudioSource"} for name in loops},
        "WindVolume": 0.3, "RainVolume": 0.45, "CrackleVolume": 0.7, "CrackleNear": 2, "CrackleFar": 16}}],
        "children": children}


def action_sounds():
    return {"name": "ActionSounds", "components": [{"type": "ActionSounds", "fields": {
        "Source": {"object": "ActionSounds/Voices", "component": "AudioSource"},
        "Pickup": {"resource": "Audio/Pickup"}, "Craft": {"resource": "Audio/Craft"}}}],
        # Under the jingles: these come often, and over the music.
        "children": [effects_source("Voices", volume=0.6)]}


def controller(level_data, survival):
    return {"name": "GameController", "tag": "GameController", "components": [{"type": "PFK_GameController", "fields": {
        "PreviousScene": "MainMenu", "NextScene": "GamePlay", "EnableLoadingScreen": True, "ModeType": "LevelMode",
        "StartLevel": 1,
        "Interface": {
            "PauseScreen": {"object": "HUD/PauseScreen"}, "LevelBrief": {"object": "HUD/LevelBrief"},
            "LevelComplete": {"object": "HUD/LevelComplete"}, "LevelFailed": {"object": "HUD/LevelFailed"},
            "GameComplete": {"object": "HUD/GameComplete"}, "RewardsPanel": {"object": "HUD/RewardsPanel"},
            "RewardsText": [{"object": "HUD/RewardsPanel/Amount", "component": "TextLabel"}],
            "ReasonPanel": {"object": "HUD/ReasonPanel"},
            "ReasonIcon": {"object": "HUD/ReasonPanel/Icon", "component": "Image"},
            "ReasonText": {"object": "HUD/ReasonPanel/Text", "component": "TextLabel"},
            "RewardVideoPanel": {"object": "HUD/RewardVideoPanel"},
            "GameTimer": {"object": "HUD/Timer"}, "TimerText": {"object": "HUD/Timer", "component": "TextLabel"},
            "BriefingText": {"object": "HUD/LevelBrief/Text", "component": "TextLabel"},
            "ObjectiveText": {"object": "HUD/Objective/Text", "component": "TextLabel"},
            "HungerBoostButton": {"object": "HUD/HungerBoost"}},
        "DeactivateOnStart": True,
        "Players": [{"PlayerObject": {"object": f"Players/{n}"},
                     "PlayerControls": {"object": "HUD/Controls", "component": "ControlGroup"}}
                    for n in ("Ranger", "Scout", "Trapper")],
        "EnableBriefing": True, "Levels": level_data, "EnableSurvivalBriefing": True, "SurvivalLevel": survival,
        "EnableReason": True,
        "Reasons": LOSS_REASONS,
        "GameWinDelay": 1.5, "GameLooseDelay": 1.5}}]}


def celebration():
    """The end of the game: laid out facing +z from the player, who looks up
    at it. The rescue plane crosses the sky and comes round again; confetti
    falls in front of the panel. Real time: the panel slows the game down."""
    white, red = (0.92, 0.92, 0.9, 1), (0.8, 0.2, 0.15, 1)
    plane = {"name": "Plane", "position": [-60, 24, 45], "rotation": [0, 90, 0], "children": [
        drawer("Cylinder", white, (1.2, 4.5, 1.2), "Body", (0, 0, 0), False) | {"rotation": [90, 0, 0]},
        drawer("Box", white, (11, 0.25, 1.8), "Wings", (0, 0.2, 0.4), False),
        drawer("Box", red, (3.6, 0.2, 1.0), "Tail", (0, 0.4, -4), False),
        drawer("Box", red, (0.2, 1.6, 1.0), "Fin", (0, 1.1, -4), False),
        drawer("Cone", (0.3, 0.3, 0.35, 1), (1.1, 1.0, 1.1), "Nose", (0, 0, 4.8), False) | {"rotation": [90, 0, 0]}]}
    plane["components"] = [motion(Velocity=[14, 0, 0], LoopLength=120, RealTime=True)]
    colours = [(1, 0.3, 0.3, 1), (1, 0.85, 0.2, 1), (0.3, 0.8, 1, 1), (0.5, 1, 0.4, 1), (1, 0.5, 0.9, 1)]
    confetti = [moving(drawer("Box", colours[i % 5], (0.09, 0.01, 0.06), f"Bit{i}",
                              (-2.6 + (i * 0.47) % 5.2, 6.5, 3.0 + (i * 0.61) % 2.5), False),
                       Rise=-1.4, LoopHeight=5.5, Phase=-(i * 0.37) % 3.9, Spin=200 + 15 * (i % 7), RealTime=True)
                for i in range(48)]
    return {"name": "Celebration", "active": False, "children": [plane, {"name": "Confetti", "children": confetti}]}


def framing():
    return {"name": "ResultFraming", "components": [{"type": "ResultFraming", "fields": {
        "ResultPanels": [{"object": "HUD/LevelComplete"}, {"object": "HUD/LevelFailed"}],
        "Controls": {"object": "HUD/Controls"}, "GameCompletePanel": {"object": "HUD/GameComplete"},
        "Celebration": {"object": "Celebration"}, "Flare": {"object": "Levels/Level5/Flare"},
        "MenuButton": {"object": "HUD/GameComplete/Menu"}, "CelebrateSeconds": 3}}]}


def spawns():
    points = {"Level1": (0, 0, -12), "Level2": (0, 0, -8), "Level3": (6, 0, -10), "Level4": (-6, 0, 6),
              "Level5": (8, 0, 8), "Survival": (0, 0, -6)}
    return {"name": "Spawns", "children": [{"name": n, "children": [{"name": "Point", "position": list(p)}]}
                                           for n, p in points.items()]}


def scene():
    level_data, survival = levels()
    hud_root = hud()
    hud_root["children"].insert(-5, tutorial_panel())
    return {"name": "GamePlay", "objects": [
        controller(level_data, survival),
        {"name": "LevelScripts", "components": [{"type": "TheGameManager", "fields": {
            "Positions": [{"object": f"SpawnPoints/Point{i}"} for i in range(len(SPAWN_SPOTS))],
            "Collectables": [{"resource": f"Gameplay/Collectables/{kind}"} for kind in COLLECTABLE_TEMPLATES],
            "Consumables": [{"resource": f"Gameplay/Consumables/{kind}"} for kind in CONSUMABLE_TEMPLATES],
            "Level2Fish": {"object": "Levels/Level2/Level2Fish"},
            "Cinematic": {"object": "Levels/Level3/StormFront"},
            "FadePanel": {"object": "HUD/Fade", "component": "ControlGroup"},
            "MainCam": {"object": "Players/Ranger/Head"},
            "MyPlayer": {"object": "Players/Ranger", "component": "ThePlayer"},
            "RainySkybox": RAINY_SKY, "ClearSkybox": DAY_SKY}}]},
        sfx(), ambience(), action_sounds(),
        {"template": "Tamberworks/Playframe/GameSettings (Landscape)"},
        {"name": "Environment", "components": [{"type": "Environment", "fields": {
            "AmbientColor": [0.42, 0.44, 0.48, 1], "Sky": "Gradient", "SkyTopColor": DAY_SKY["SkyTopColor"],
            "SkyHorizonColor": DAY_SKY["SkyHorizonColor"], "FogColor": [0.72, 0.8, 0.88, 1], "FogStart": 60, "FogEnd": 170}}]},
        {"name": "Sun", "rotation": [48, -35, 0], "components": [{"type": "Light", "fields": {"Color": [1, 0.96, 0.88, 1], "Intensity": 1.0}}]},
        world(), levels_root_marker(), spawn_points(), spawns(), celebration(), framing(),
        {"name": "Players", "children": [character("Ranger", (0, 0, -12), 4.0, 100, 100),
                                         character("Scout", (0, 0, -12), 4.6, 100, 85),
                                         character("Trapper", (0, 0, -12), 3.8, 100, 100)]},
        hud_root]}


def levels_root_marker():
    return level_objects()


def icon_template():
    return {"objects": [{"name": "Icon", "components": [
        {"type": "UiRect", "fields": {"SizeOverAnchors": [ICON_SIZE, ICON_SIZE]}},
        {"type": "InventoryIcon", "fields": {"ItemSprite": {"object": "Icon/Picture", "component": "Image"},
                                             "Count": {"object": "Icon/Count", "component": "TextLabel"}}}],
        "children": [
            {"name": "Picture", "components": [{"type": "UiRect", "fields": {"SizeOverAnchors": [ICON_PICTURE, ICON_PICTURE]}},
                                               {"type": "Image"}]},
            {"name": "CountBack", "components": [
                {"type": "UiRect", "fields": {"AnchorLow": [1, 0], "AnchorHigh": [1, 0], "PivotOffset": [-18, 16], "SizeOverAnchors": [40, 32]}},
                {"type": "Image", "fields": {"Color": [0, 0, 0, 0.65], "CatchesTaps": False}}]},
            {"name": "Count", "components": [
                {"type": "UiRect", "fields": {"AnchorLow": [1, 0], "AnchorHigh": [1, 0], "PivotOffset": [-18, 16], "SizeOverAnchors": [40, 32]}},
                {"type": "TextLabel", "fields": {"Text": "1", "Color": [1, 1, 1, 1], "FontSize": 28}}]}]}]}


if __name__ == "__main__":
    SCENE.write_text(json.dumps(scene(), indent=1) + "\n")
    ICON_TEMPLATE.parent.mkdir(parents=True, exist_ok=True)
    ICON_TEMPLATE.write_text(json.dumps(icon_template(), indent=1) + "\n")
    COLLECTABLES_FOLDER.mkdir(parents=True, exist_ok=True)
    for folder, templates in ((COLLECTABLES_FOLDER, COLLECTABLE_TEMPLATES), (CONSUMABLES_FOLDER, CONSUMABLE_TEMPLATES)):
        folder.mkdir(parents=True, exist_ok=True)
        for kind, make in templates.items():
            (folder / f"{kind}.json").write_text(json.dumps({"objects": [make()]}, indent=1) + "\n")
    FIRE_TEMPLATE.write_text(json.dumps({"objects": [fire()]}, indent=1) + "\n")
