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

ROOT = pathlib.Path(__file__).resolve().parents[2]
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


def image(color):
    return {"type": "Image", "fields": {"Color": list(color)}}


def button(name, text, calls, offset=(0, 0), size=(240, 64), color=(0.2, 0.45, 0.3, 1), anchor=(0.5, 0.5),
           pivot=(0.5, 0.5), font=28):
    return ui(name, anchor=anchor, pivot=pivot, offset=offset, size=size,
              extra=[image(color), {"type": "Button", "fields": {"OnClick": calls}}],
              children=[full_label("Label", text, font)])


def call(method, **target):
    entry = dict(CTRL)
    entry.update(target)
    entry["method"] = method
    return entry


def panel(name, title, size, children, color=(0.08, 0.1, 0.12, 0.94), offset=(0, 0), title_color=(1, 1, 1, 1)):
    kids = [label("Title", title, 40, title_color, offset=(0, size[1] / 2 - 44), size=(size[0] - 40, 52))]
    return ui(name, offset=offset, size=size, extra=[image(color)], children=kids + list(children), active=False)


def bar(name, text, y, color, fill_amount=1.0):
    # 200 wide: the timer's left edge is 253 units from the left on a 20:9 portrait phone.
    return ui(name, anchor=(0, 1), pivot=(0, 1), offset=(24, y), size=(200, 28),
              extra=[image((0.05, 0.05, 0.06, 0.7))],
              children=[
                  {"name": "Fill", "components": [
                      {"type": "UiRect", "fields": {"AnchorLow": [0, 0], "AnchorHigh": [1, 1], "SizeOverAnchors": [0, 0]}},
                      {"type": "Image", "fields": {"Color": list(color), "FillAmount": fill_amount, "CatchesTaps": False}}]},
                  label("Label", text, 20, (1, 1, 1, 1), "Left", offset=(10, 0), size=(180, 28),
                        anchor=(0, 0.5), pivot=(0, 0.5))])


def hud():
    """The gameplay screen. One layout for both orientations: everything is
    anchored to a corner or the centre, and nothing is wider than the 720
    reference units a portrait phone shows."""
    pause_screen = panel("PauseScreen", "Paused", (520, 460), [
        button("Resume", "Resume", [call("ResumeGame")], (0, 90), (320, 64)),
        button("Settings", "Settings", [call("OpenSettings")], (0, 10), (320, 64), (0.25, 0.3, 0.5, 1)),
        button("Restart", "Restart", [call("LoadCurrentLevel")], (0, -70), (320, 64), (0.5, 0.4, 0.2, 1)),
        button("Menu", "Main menu", [call("LoadPreviousLevel")], (0, -150), (320, 64), (0.55, 0.25, 0.2, 1)),
    ])
    briefing = panel("LevelBrief", "Briefing", (600, 420), [
        label("Text", "", 26, offset=(0, 20), size=(560, 220)),
        button("Start", "Start", [call("HideLevelBrief")], (0, -150), (280, 64)),
    ])
    complete = panel("LevelComplete", "Level complete!", (560, 330), [
        button("Next", "Next level", [call("LoadNextLevel")], (0, 40), (320, 64)),
        button("Restart", "Play again", [call("LoadCurrentLevel")], (-140, -60), (250, 60), (0.5, 0.4, 0.2, 1), font=26),
        button("Menu", "Main menu", [call("LoadPreviousLevel")], (140, -60), (250, 60), (0.55, 0.25, 0.2, 1), font=26),
    ], color=(0.08, 0.2, 0.1, 0.94), offset=(0, 60), title_color=(1, 0.9, 0.4, 1))
    failed = panel("LevelFailed", "Level failed", (560, 300), [
        button("Restart", "Try again", [call("LoadCurrentLevel")], (0, 20), (320, 64), (0.5, 0.4, 0.2, 1)),
        button("Menu", "Main menu", [call("LoadPreviousLevel")], (0, -70), (320, 64), (0.55, 0.25, 0.2, 1)),
    ], color=(0.25, 0.06, 0.05, 0.94), offset=(0, 60))
    game_complete = panel("GameComplete", "You made it out!", (560, 300), [
        label("Text", "Every level is done.\nThe rescue plane is waiting.", 26, offset=(0, 10), size=(520, 90)),
        button("Menu", "Main menu", [call("LoadPreviousLevel")], (0, -90), (320, 64), (0.55, 0.25, 0.2, 1)),
    ], color=(0.1, 0.15, 0.25, 0.94), offset=(0, 60), title_color=(1, 0.9, 0.4, 1))
    rewards = rewards_panel()
    reason = ui("ReasonPanel", offset=(0, -190), size=(520, 90), extra=[image((0, 0, 0, 0.75))], active=False,
                children=[ui("Icon", anchor=(0, 0.5), pivot=(0, 0.5), offset=(14, 0), size=(64, 64),
                             extra=[{"type": "Image", "fields": {"CatchesTaps": False}}]),
                          label("Text", "", 24, offset=(40, 0), size=(420, 80))])
    reward_video = ui("RewardVideoPanel", offset=(0, -40), size=(460, 150), extra=[image((0.1, 0.2, 0.1, 0.94))],
                      active=False, children=[
                          label("Text", "Hunger restored!", 30, offset=(0, 30), size=(420, 50)),
                          button("Close", "Ok", [{"target": "HUD/RewardVideoPanel", "method": "SetSwitchedOn", "argument": False}],
                                 (0, -40), (160, 54))])
    boost = button("HungerBoost", "Watch: +Hunger", [call("WatchRewardedVideo")], (-24, 60), (230, 70),
                   (0.7, 0.45, 0.1, 1), anchor=(1, 0.5), pivot=(1, 0.5), font=24)
    boost["active"] = False
    timer = ui("Timer", anchor=(0.5, 1), pivot=(0.5, 1), offset=(0, -20), size=(150, 52),
               extra=[image((0, 0, 0, 0.45)), {"type": "TextLabel", "fields": {"Text": "00:00", "FontSize": 36,
                                                                               "Align": "Center", "CatchesTaps": False}}])
    # Below the inventory strip: in portrait the line spans the screen's width.
    objective = ui("Objective", anchor=(0.5, 1), pivot=(0.5, 1), offset=(0, -190), size=(640, 44),
                   extra=[image((0, 0, 0, 0.45))],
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
    controls = ui("Controls", anchor=(0, 0), anchor_high=(1, 1), size=(0, 0),
                  extra=[{"type": "ControlGroup", "fields": {"Alpha": 0}}], children=[
        ui("Stick", anchor=(0, 0), pivot=(0.5, 0.5), offset=(160, 160), size=(230, 230),
           extra=[image((1, 1, 1, 0.22)), {"type": "TouchStick", "fields": {"Knob": {"object": "HUD/Controls/Stick/Knob"}}}],
           children=[ui("Knob", size=(96, 96), extra=[image((1, 1, 1, 0.5))])]),
        ui("Interact", anchor=(1, 0), pivot=(0.5, 0.5), offset=(-130, 150), size=(150, 150),
           extra=[image((1, 1, 1, 0.4)), {"type": "TouchButton", "enabled": False, "fields": {"ControlName": "Interact"}}],
           children=[full_label("Label", "Use", 30, (0, 0, 0, 1))]),
    ])
    pause_button = button("PauseButton", "II", [call("PauseGame")], (-24, -20), (80, 80), (0.1, 0.1, 0.12, 0.8),
                          anchor=(1, 1), pivot=(1, 1), font=34)
    # The level scripts' cut-scene fade: black, see-through until they fade it in.
    fade = ui("Fade", anchor=(0, 0), anchor_high=(1, 1), size=(0, 0),
              extra=[{"type": "Image", "fields": {"Color": [0, 0, 0, 1], "CatchesTaps": False}},
                     {"type": "ControlGroup", "fields": {"Alpha": 0, "Interactable": False, "BlocksInput": False}}])
    crosshair = ui("Crosshair", size=(10, 10), extra=[{"type": "Image", "fields": {"CatchesTaps": False}}])
    return {"name": "HUD", "components": [{"type": "Canvas", "fields": {"DesignSize": [1280, 720], "WidthHeightBlend": 0.5}}],
            "children": [bar("HungerBar", "Hunger", -20, (0.92, 0.6, 0.16, 1)),
                         bar("TempBar", "Warmth", -56, (0.85, 0.22, 0.2, 1)),
                         fade, inventory, timer, objective, compass(), fps, crosshair, hint, toast(), controls,
                         pause_button, boost, rewards, reason, reward_video, briefing, pause_screen, complete, failed,
                         game_complete]}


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
        image((0.1, 0.08, 0.02, 0.92)),
        {"type": "RewardStarsView", "fields": {
            "Stars": [{"object": f"HUD/RewardsPanel/Star{i + 1}", "component": "Image"} for i in range(3)],
            "Breakdown": {"object": "HUD/RewardsPanel/Breakdown", "component": "TextLabel"}}}],
        active=False, children=stars + [
            label("Caption", "Coins earned", 26, (1, 0.85, 0.3, 1), "Left", offset=(-80, -8), size=(300, 44)),
            label("Amount", "0", 34, (1, 0.85, 0.3, 1), "Right", offset=(160, -8), size=(140, 44)),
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
            {"type": "Inventory", "fields": {"InventoryScroll": {"object": "HUD/Inventory/Scroll"},
                                             "Icon": {"resource": "Gameplay/InventoryIcon"}}},
            {"type": "CraftBook", "fields": {"RecipeBook": [
                {"CraftName": "Fire", "ItemsNeeded": [{"ItemName": "Wood", "ItemCount": 3}, {"ItemName": "Stone", "ItemCount": 2}]},
                {"CraftName": "Fish", "ItemsNeeded": [{"ItemName": "Fish", "ItemCount": 1}]}]}}],
        "children": [
            {"name": "Head", "position": [0, 1.6, 0],
             "components": [{"type": "Camera", "fields": {"FieldOfView": 65, "Near": 0.1, "Far": 220}}]},
            {"name": "Hold", "position": [0.3, 1.2, 0.8]}]}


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
    flames = [drawer("Cone", c, s, f"Flame{i}", p, False) for i, (c, s, p) in enumerate([
        ((1, 0.45, 0.1, 1), (0.6, 0.9, 0.6), (0, 0.45, 0)), ((1, 0.8, 0.2, 1), (0.35, 0.6, 0.35), (0.1, 0.35, 0.05))])]
    return {"name": "Fire", "layer": "Interactable", "components": [
        {"type": "Collider", "fields": {"Size": [1.2, 0.8, 1.2], "Offset": [0, 0.4, 0]}},
        {"type": "Fire", "fields": {"Type": "Interaction", "Name": "Fire", "Description": "Cook a <b>fish</b> here"}}],
        "children": fire_place_look() + flames + [
            {"name": "Warmth", "tag": "Fire", "layer": "RaysPassThrough", "components": [
                {"type": "Collider", "fields": {"Size": [7, 3, 7], "Offset": [0, 1.5, 0], "IsVolume": True}}]}]}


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
    level1 = {"name": "Level1", "children": [goal("Goal", (5, 0, 16)), marker("GoalMarker", (5, 0, 16)),
                                             berries("Berries", (2.5, 0, 2))]}
    # Level 2: a trail of driftwood and stones from the landing spot to the
    # fire place, and a fish trap by the lake whose fish shows when the
    # player comes near.
    # The fire's objective counts what has been gathered for it.
    progress = {"type": "ObjectiveProgress", "fields": {
        "ObjectiveText": {"object": "HUD/Objective/Text", "component": "TextLabel"}, "Instruction": LEVEL2_FIRE,
        "Needed": [{"ItemName": "Wood", "ItemCount": 3}, {"ItemName": "Stone", "ItemCount": 2}]}}
    level2 = {"name": "Level2", "components": [progress], "children": [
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
    # The rain has chilled the player (warmth 12 of 100 at the start, about
    # 60-84 s of cold left at a point per 5-7 s, against the 90 s clock): a
    # player who neither warms up at the camp fire beside the landing spot
    # nor reaches the shelter dies of cold before the clock runs out.
    camp_fire = dict(fire(), name="CampFire", position=[10, 0, -5])
    level3 = {"name": "Level3", "components": [vitals(warmth=12)], "children": [
        camp_fire,
        {"name": "Shelter", "position": [-14, 0, 14], "children": [
            {"name": n, "position": list(p), "components": [{"type": "Collider", "fields": {"Size": list(size)}}],
             "children": [drawer("Box", (0.42, 0.4, 0.38, 1), size, "Look")]} for n, size, p in shelter_walls] + [
            drawer("Box", (0.4, 0.38, 0.35, 1), (6.4, 0.5, 4.4), "Roof", (0, 3.3, 0))]},
        detector("ShelterDetector", (-14, 0, 14), (4, 3, 3),
                 [scripts_call("TurnOnCinematic"), {"target": "Levels/Level3/Storm", "method": "SetSwitchedOn",
                                                    "argument": True}]),
        {"name": "StormFront", "position": [-40, 18, 50], "children": [
            drawer("Sphere", (0.25, 0.27, 0.3, 0.9), (30, 8, 10), "Cloud", (0, 0, 0), False)]},
        {"name": "Storm", "active": False, "components": [{"type": "StormScene"}], "children": [
            drawer("Box", (0.2, 0.22, 0.26, 0.85), (60, 2, 60), "Overcast", (-14, 24, 14), False)]},
        marker("ShelterMarker", (-14, 0, 14), (0.6, 0.8, 1, 0.8))]}
    level4 = {"name": "Level4", "children": [
        goal("Lookout", (18, 0, -18)), marker("LookoutMarker", (18, 0, -18), (0.5, 1, 0.5, 0.8))]}
    level5 = {"name": "Level5", "children": [
        goal("SignalFire", (-18, 0, -18)), marker("SignalMarker", (-18, 0, -18), (1, 0.4, 0.2, 0.8)),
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
    # Survival: warmth 40 at the start lasts 200-280 s of the 300 s round:
    # the fire must be built and kept near.
    survival = {"name": "Survival", "components": [vitals(warmth=40)], "children": [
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
               "LakeX": 36, "LakeZ": 30, "LakeRadius": 12, "LakeDepth": 2.5, "Tiles": 30}
    clear = [{"X": 0, "Z": -12, "Radius": 4}, {"X": 5, "Z": 16, "Radius": 4}, {"X": 0, "Z": 3, "Radius": 3},
             {"X": 14, "Z": 12, "Radius": 3}, {"X": -14, "Z": 14, "Radius": 5}, {"X": 18, "Z": -18, "Radius": 4},
             {"X": -18, "Z": -18, "Radius": 4}, {"X": 36, "Z": 30, "Radius": 13}]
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
        {"name": "Lake", "position": [36, -0.35, 30], "scale": [2.6, 1, 2.6], "components": [
            {"type": "MeshDrawer", "fields": {"Shape": "Plane", "Color": [0.55, 0.75, 0.9, 0.78], "CastShadows": False, "Tiling": [4, 4]}},
            {"type": "ProceduralSurface", "fields": {"Surface": "Water", "Seed": 5}}]},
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


# The walls keep the player within 25 m of the centre on both axes.
HALF_PLAY = 25
REACH = HALF_PLAY * math.sqrt(2) + 1


def lake_shore(terrain, margin=2.0, step_degrees=10):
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
        "Reasons": [{"Icon": {"resource": "Gameplay/Icons/Reason"}, "Reason": "Hunger, cold or time ran out."}],
        "GameWinDelay": 1.5, "GameLooseDelay": 1.5}}]}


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
        sfx(),
        {"template": "Tamberworks/Playframe/GameSettings (Landscape)"},
        {"name": "Environment", "components": [{"type": "Environment", "fields": {
            "AmbientColor": [0.42, 0.44, 0.48, 1], "Sky": "Gradient", "SkyTopColor": DAY_SKY["SkyTopColor"],
            "SkyHorizonColor": DAY_SKY["SkyHorizonColor"], "FogColor": [0.72, 0.8, 0.88, 1], "FogStart": 60, "FogEnd": 170}}]},
        {"name": "Sun", "rotation": [48, -35, 0], "components": [{"type": "Light", "fields": {"Color": [1, 0.96, 0.88, 1], "Intensity": 1.0}}]},
        world(), levels_root_marker(), spawn_points(), spawns(),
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
