#!/usr/bin/env python3
"""Writes the front end's scene files (SplashScreen, LoadingScreen, MainMenu,
LevelSelection, PlayerSelection) and the store panel (in a landscape and a
portrait resource) from one description, so every screen shares its look and
every button is wired the same way (the dialogues: make_dialogs.py).
Layouts are in the canvas's reference units (1280 x 720, blended 0.5): a
landscape phone shows about 1410 x 650 of them, a portrait one 650 x 1410,
so landscape layouts keep within 325 units of the middle vertically and
portrait ones within 320 horizontally. Elements that move between the
orientations carry an OrientationLayout with their portrait placement.
Run: python3 tools/menu-scenes/make_menu_scenes.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "ui-style"))
from ui_style import colour, sprite  # noqa: E402

ASSETS = os.path.join(HERE, "..", "..", "assets")

WHITE = colour("white")
CREAM = colour("cream")
DIM_TEXT = colour("dim_text")
EMBER = colour("ember")        # the main action
MOSS = colour("moss")          # go on
SLATE = colour("slate")        # side actions
BARK = colour("bark")          # back
DISABLED = colour("disabled")
PANEL = colour("panel")
DANGER = colour("danger")      # cannot be undone
SCRIM = colour("scrim")        # behind a modal window
# The style's shaded shapes, tinted by each element's colour.
WIDE = sprite("button")
SQUARE = sprite("button_square")
PANEL_SHAPE = sprite("panel")


def place(low=(0.5, 0.5), high=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    high = low if high is None else high
    return {"AnchorLow": list(low), "AnchorHigh": list(high), "Pivot": list(pivot), "PivotOffset": list(pos),
            "SizeOverAnchors": list(size)}


FULL = place((0, 0), (1, 1), size=(0, 0))


def element(name, rect, components=(), children=(), portrait=None, active=True):
    comps = [{"type": "UiRect", "fields": rect}] + list(components)
    if portrait is not None:
        comps.append({"type": "OrientationLayout", "fields": {"Portrait": portrait}})
    obj = {"name": name}
    if not active:
        obj["active"] = False
    obj["components"] = comps
    if children:
        obj["children"] = list(children)
    return obj


def image(colour=WHITE, sprite=None, taps=False, fill=None):
    fields = {"Color": colour, "CatchesTaps": taps}
    if sprite:
        fields["Sprite"] = {"resource": sprite}
    if fill is not None:
        fields["FillAmount"] = fill
    return {"type": "Image", "fields": fields}


def text(value, size, colour=WHITE, align="Center"):
    return {"type": "TextLabel", "fields": {"Text": value, "FontSize": size, "Color": colour, "Align": align,
                                            "CatchesTaps": False}}


def label(name, value, size, rect=FULL, colour=WHITE, align="Center", portrait=None, active=True):
    return element(name, rect, [text(value, size, colour, align)], portrait=portrait, active=active)


def call(target, component, method, argument=None):
    c = {"target": target, "component": component, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def button(name, caption, calls, rect, colour=EMBER, portrait=None, font=34, sprite=WIDE,
           extra=(), look=False, mark=None, active=True, path=None):
    """A button: a shaded shape tinted by its colour, its caption in a "Label"
    child (the first child, which level selection numbers). With look, it
    greys out while it cannot be pressed (and shows mark, a child's name)."""
    comps = [image(colour, sprite, taps=True), {"type": "Button", "fields": {"OnClick": list(calls)}}]
    if look:
        fields = {"Enabled": colour, "Disabled": DISABLED}
        if mark:
            fields["DisabledMark"] = {"object": path + "/" + mark}
        comps.append({"type": "ButtonStateLook", "fields": fields})
    children = [label("Label", caption, font, colour=CREAM)] + list(extra)
    return element(name, rect, comps, children, portrait=portrait, active=active)


def canvas(name, children, sort=0):
    return {"name": name,
            "components": [{"type": "Canvas", "fields": {"DesignSize": [1280, 720], "WidthHeightBlend": 0.5,
                                                          "SortOrder": sort}}],
            "children": list(children)}


def backdrop():
    """The dusk sky over the whole screen and the forest's edge along the bottom."""
    return [element("Sky", FULL, [image(WHITE, "Menus/Sky")]),
            element("Forest", place((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 300)), [image(WHITE, "Menus/Forest")])]


def title(value, subtitle=None, size=84):
    items = [element("Title", place((0.5, 1), pivot=(0.5, 1), pos=(0, -36), size=(1100, 110)),
                     [text(value, size, CREAM)],
                     portrait=place((0.5, 1), pivot=(0.5, 1), pos=(0, -90), size=(620, 100)))]
    if subtitle:
        items.append(element("Subtitle", place((0.5, 1), pivot=(0.5, 1), pos=(0, -140), size=(1100, 44)),
                             [text(subtitle, 28, DIM_TEXT)],
                             portrait=place((0.5, 1), pivot=(0.5, 1), pos=(0, -190), size=(620, 80))))
    return items


def write(relative, data):
    path = os.path.join(ASSETS, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- services


def audio_controller():
    """The kept audio controller, as the kit's fixture wires it."""
    return {
        "name": "SFXController",
        "components": [{
            "type": "PFK_SFXController",
            "fields": {
                "SoundFadeDuration": 0.5, "MenusMusicVolume": 0.8, "GamePlayVolume": 0.7,
                "SplashScreen": {"resource": "Audio/SplashSting"},
                "MenusMusic": {"resource": "Audio/MenuLoop"},
                "GamePlayMusic": {"resource": "Audio/GameplayLoop"},
                "LevelComplete": {"resource": "Audio/LevelComplete"},
                "LevelFailed": {"resource": "Audio/LevelFailed"},
                "CountDown": {"resource": "Audio/CountdownTick"},
                "ButtonPress": {"resource": "Audio/ButtonPress"},
                "VirtualItemPurchase": {"resource": "Audio/Purchase"},
                "BGAudioSource": {"object": "SFXController/Music", "component": "AudioSource"},
                "SFXAudioSource": {"object": "SFXController/Effects", "component": "AudioSource"},
                "SoundMixer": {"resource": "Audio/MainMixer"}}}],
        "children": [
            {"name": "Music", "components": [{"type": "AudioSource", "fields": {
                "Loop": True, "PlayOnCreate": False, "Mixer": {"resource": "Audio/MainMixer"}, "Group": "Music"}}]},
            {"name": "Effects", "components": [{"type": "AudioSource", "fields": {
                "PlayOnCreate": False, "Mixer": {"resource": "Audio/MainMixer"}, "Group": "SFX"}}]}]}


def oriented(name, resource):
    return {"name": name, "components": [{"type": "OrientedTemplate", "fields": {
        "Landscape": {"resource": resource + " (Landscape)"}, "Portrait": {"resource": resource + " (Portrait)"}}}]}


REMINDERS = [
    "Your fire is burning low. Come back and keep it going!",
    "The forest is quiet tonight. A good time to gather wood.",
    "Fish are biting at the lake. Your survivor is hungry!",
    "A storm is coming. Is your camp ready?",
]


def splash_scene():
    screen = canvas("Splash", [
        element("Background", FULL, [image([0.06, 0.07, 0.12, 1])]),
        element("Logo", place(pos=(0, 50), size=(300, 300)),
                [{"type": "TextureImage", "fields": {"Color": WHITE, "CatchesTaps": False}}],
                portrait=place(pos=(0, 120), size=(360, 360))),
        label("Brand", "Emberpeak Games", 44, place(pos=(0, -150), size=(900, 60)), CREAM,
              portrait=place(pos=(0, -120), size=(620, 60))),
        label("Presents", "presents  SURVIVAL", 26, place(pos=(0, -205), size=(900, 40)), DIM_TEXT,
              portrait=place(pos=(0, -180), size=(620, 40))),
    ])
    return {"name": "SplashScreen", "objects": [
        screen,
        {"name": "SplashScreen", "components": [{"type": "PFK_SplashScreen", "fields": {
            "NextScene": "MainMenu", "WaitTime": 3,
            "BrandLogo": {"object": "Splash/Logo", "component": "TextureImage"}}}]},
        audio_controller(),
        # The kept panels, each in the project's orientation: settings, store, alerts.
        oriented("SettingsPanel", "Tamberworks/Playframe/GameSettings"),
        oriented("GameStore", "Tamberworks/Playframe/GameStore"),
        oriented("Alerts", "Tamberworks/Playframe/AlertDialog"),
        {"name": "Initializer", "components": [{"type": "PFK_Initializer"}]},
        {"name": "Reminders", "components": [{"type": "PFK_NotificationManager", "fields": {
            "TimeValue": 24, "Messages": REMINDERS, "AskInScene": "MainMenu"}}]},
    ]}


# ---------------------------------------------------------------- loading


def loading_scene():
    bar = "Loading/Bar"
    screen = canvas("Loading", backdrop() + title("Loading") + [
        # Landscape keeps the lower half free for the native ad's slot, portrait the part below the tip.
        element("Bar", place(pos=(0, 120), size=(760, 44)), [image([0.05, 0.06, 0.09, 0.9], WIDE)],
                [element("Fill", place((0, 0), (1, 1), size=(-12, -12)),
                         [image(EMBER, WIDE, fill=0)])],
                portrait=place(pos=(0, -40), size=(560, 44))),
        element("Icon", place(pos=(0, 120), size=(96, 96)), [image(WHITE, "Menus/Star")], active=False,
                portrait=place(pos=(0, -40), size=(96, 96))),
        element("NativeAdSlot", place((0.5, 0), (0.5, 0.5), pos=(0, 20), size=(560, 0)),
                portrait=place((0.5, 0), (0.5, 0.5), pos=(0, -85), size=(640, -210))),
        label("Tip", "Tip: stand by a fire to warm up, and cook your fish before you eat it.", 26,
              place(pos=(0, 60), size=(1100, 40)), DIM_TEXT,
              portrait=place(pos=(0, -130), size=(620, 80))),
    ])
    # The tip has no line breaks in landscape; portrait needs two lines.
    screen["children"][-1]["components"][1]["fields"]["Text"] = \
        "Tip: stand by a fire to warm up,\nand cook your fish before you eat it."
    return {"name": "LoadingScreen", "objects": [
        screen,
        {"name": "LoadingScreen", "components": [{"type": "PFK_LoadingScreen", "fields": {
            "DelayTime": 1, "LoadingType": "Bar",
            "LoadingBar": {"object": bar},
            "LoadingBarFill": {"object": bar + "/Fill", "component": "Image"},
            "LoadingIcon": {"object": "Loading/Icon"}}}]},
    ]}


# ---------------------------------------------------------------- main menu


def main_menu_scene():
    menu = lambda method: call("MainMenu", "PFK_MainMenu", method)
    # Two columns of two in both orientations, 330 units wide together, so the
    # cross-promotion ads get their own slots beside them (landscape) or
    # below them (portrait) on every phone and tablet shape.
    wide = (300, 88)
    tall = (300, 88)
    buttons = [
        button("Play", "Play", [menu("PlayLevelsMode")], place(pos=(-160, 30), size=wide), EMBER,
               place(pos=(-160, 150), size=tall), font=40),
        button("Survival", "Survival mode", [menu("PlaySurvivalMode")], place(pos=(160, 30), size=wide), MOSS,
               place(pos=(160, 150), size=tall), font=34),
        button("Store", "Store", [menu("OpenGameStore")], place(pos=(-160, -85), size=wide), SLATE,
               place(pos=(-160, 40), size=tall)),
        button("Settings", "Settings", [menu("OpenSettingsScreen")], place(pos=(160, -85), size=wide), SLATE,
               place(pos=(160, 40), size=tall)),
    ]
    # The ads' slots: in landscape the columns from the buttons to the screen's
    # sides, between the top corners' buttons and the bottom row; in portrait
    # the band between the buttons and the bottom rows, the icon left of the
    # video. Bare rectangles: the ad views find them by name and fit into them.
    slots = [
        element("IconAdSlot", place((0, 0), (0.5, 1), pos=(-155, 0), size=(-350, -220)),
                portrait=place((0.5, 0), (0.5, 0.5), pos=(-210, 138), size=(200, -324))),
        element("VideoAdSlot", place((0.5, 0), (1, 1), pos=(155, 0), size=(-350, -220)),
                portrait=place((0.5, 0), (0.5, 0.5), pos=(110, 138), size=(400, -324))),
    ]
    small = (196, 62)
    row = lambda x: place((0.5, 0), pos=(x, 64), size=small)
    prow = lambda x, y: place((0.5, 0), pos=(x, y), size=(190, 68))
    side = [
        button("RateUs", "Rate us", [menu("RateGame")], row(-432), BARK, prow(-205, 250), font=26),
        button("MoreGames", "More games", [menu("OpenMoreGames")], row(-216), BARK, prow(0, 250), font=26),
        button("Share", "Share", [menu("ShareGame")], row(0), BARK, prow(205, 250), font=26),
        button("Privacy", "Privacy", [menu("PrivacyDialogue")], row(216), BARK, prow(-105, 160), font=26),
        button("Reset", "Reset progress", [menu("ResetGame")], row(432), DANGER,
               prow(105, 160), font=24),
        button("Quit", "Quit", [menu("OpenExitScreen")],
               place((1, 1), pivot=(1, 1), pos=(-28, -28), size=(140, 60)), [0.45, 0.2, 0.2, 1],
               place((1, 1), pivot=(1, 1), pos=(-20, -20), size=(120, 60)), font=26),
    ]
    social = []
    for i, (name, caption, colour) in enumerate([("Facebook", "f", [0.23, 0.35, 0.6, 1]),
                                                 ("Youtube", "YT", [0.75, 0.15, 0.15, 1]),
                                                 ("Instagram", "IG", [0.65, 0.3, 0.55, 1])]):
        social.append(button(name, caption, [menu(name)],
                             place((0, 1), pivot=(0, 1), pos=(28 + i * 76, -28), size=(64, 64)), colour,
                             place((0, 1), pivot=(0, 1), pos=(20 + i * 76, -20), size=(64, 64)), font=26,
                             sprite=SQUARE))
    exit_screen = element("ExitScreen", FULL, [image(SCRIM, taps=True)], [
        element("Window", place(size=(640, 300)), [image(PANEL, PANEL_SHAPE)], [
            label("Question", "Leave the camp?", 44, place(pos=(0, 80), size=(600, 60)), CREAM),
            label("Detail", "Your progress is saved.", 28, place(pos=(0, 20), size=(600, 40)), DIM_TEXT),
            button("Leave", "Quit", [menu("ExitGame")], place(pos=(-140, -85), size=(240, 76)),
                   DANGER),
            button("Stay", "Stay", [menu("CloseExitScreen")], place(pos=(140, -85), size=(240, 76)), MOSS),
        ], portrait=place(size=(600, 300)))])
    screen = canvas("Menu", backdrop() + title("SURVIVAL", "Keep warm. Stay fed. Find the way home.", 110)
                    + slots + social + buttons + side + [exit_screen])
    ui = lambda n: {"object": "Menu/" + n}
    return {"name": "MainMenu", "objects": [
        screen,
        {"name": "MainMenu", "components": [{"type": "PFK_MainMenu", "fields": {
            "NextScene": "LevelSelection", "EnableLoadingScreen": False, "EnableSurvivalMode": True,
            "SurvivalModeScene": "GamePlay", "CurrentScene": "MainMenu",
            "MainMenuUI": {"SurvivalButton": ui("Survival"), "ExitScreen": ui("ExitScreen"),
                           "RateUs": ui("RateUs"), "MoreGames": ui("MoreGames"), "Reset": ui("Reset"),
                           "GameStore": ui("Store"), "Facebook": ui("Facebook"), "Youtube": ui("Youtube"),
                           "Instagram": ui("Instagram")}}}]},
    ]}


# ---------------------------------------------------------------- level selection

LEVELS = [
    ("The shore", "Level 1: The shore\nFind your way off the beach and reach the camp."),
    ("The camp", "Level 2: The camp\nGather wood and stone, build a fire and cook a fish."),
    ("The storm", "Level 3: The storm\nThe weather turns. Keep warm until it passes."),
    ("The clearing", "Level 4: The clearing\nThe sky clears: collect what the storm scattered."),
    ("The summit", "Level 5: The summit\nClimb to the old watchtower and light the signal fire."),
]


def level_selection_scene():
    levels = []
    land = [(-400, 70), (-200, 70), (0, 70), (200, 70), (400, 70)]
    # Portrait rows stay below the subtitle (which ends about 370 units above the middle).
    port = [(-200, 220), (0, 220), (200, 220), (-100, 30), (100, 30)]
    for i, (name, _) in enumerate(LEVELS):
        path = "Levels/Panel/" + str(i + 1)
        levels.append(button(str(i + 1), str(i + 1), [], place(pos=land[i], size=(170, 170)), EMBER,
                             place(pos=port[i], size=(170, 170)), font=72, sprite=SQUARE,
                             look=True, mark="Lock", path=path, extra=[
                                 element("Lock", place(pos=(0, 8), size=(84, 84)),
                                         [image(WHITE, "Menus/Padlock")], active=False),
                                 label("Name", name, 22, place((0.5, 0), pivot=(0.5, 0), pos=(0, 10),
                                                               size=(166, 30)), CREAM)]))
    # Level selection renames the buttons by position, so the scene names them so already.
    highlight = element("Highlight", place((0, 0), (1, 1), size=(0, 0)), [image(WHITE, "Menus/Frame")])
    panel = element("Panel", FULL, [], levels)
    info = element("Info", place(pos=(0, -120), size=(980, 120)), [image([0.05, 0.06, 0.09, 0.75], PANEL_SHAPE)],
                   # 24: the longest line (54 characters, no wrapping) fits the 600 units a portrait phone
                   # leaves it.
                   [label("Text", LEVELS[0][1], 24, place((0, 0), (1, 1), size=(-40, 0)), CREAM)],
                   portrait=place(pos=(0, -160), size=(640, 170)))
    sel = lambda method: call("LevelSelection", "PFK_LevelSelection", method)
    nav = [
        button("Back", "Back", [sel("BackButton")], place((0, 0), pivot=(0, 0), pos=(40, 40), size=(240, 80)),
               BARK, place((0, 0), pivot=(0, 0), pos=(24, 110), size=(260, 88))),
        button("Next", "Choose survivor", [sel("NextButton")],
               place((1, 0), pivot=(1, 0), pos=(-40, 40), size=(360, 80)), MOSS,
               place((1, 0), pivot=(1, 0), pos=(-24, 110), size=(320, 88)), font=30),
    ]
    screen = canvas("Levels", backdrop() + title("Choose a level", "Quick finishes earn more coins.", 72)
                    + [panel, highlight, info] + nav)
    return {"name": "LevelSelection", "objects": [
        screen,
        {"name": "LevelSelection", "components": [{"type": "PFK_LevelSelection", "fields": {
            "PreviousScene": "MainMenu", "NextScene": "PlayerSelection", "EnableLoadingScreen": False,
            "HighlightOffset": 10, "EnableDynamicLabels": True, "EnableLevelInfo": True,
            "LevelInfo": [text for _, text in LEVELS],
            "LevelsPanel": {"object": "Levels/Panel"}, "HighlightState": {"object": "Levels/Highlight"},
            "InfoPanel": {"object": "Levels/Info"},
            "InfoText": {"object": "Levels/Info/Text", "component": "TextLabel"}}}]},
    ]}


# ---------------------------------------------------------------- player selection

CHARACTERS = [
    {"PlayerName": "Ranger", "Picture": "Ranger", "Attributes": [60, 55, 50], "PurchaseType": "None",
     "PlayerInfo": ""},
    {"PlayerName": "Scout", "Picture": "Scout", "Attributes": [85, 40, 60], "PurchaseType": "LevelBased",
     "LevelRequired": 3, "PlayerInfo": "Reach level 3 to unlock the Scout."},
    # Priced within reach of levels 1 to 4 won in good time and one survival
    # round (30 + 35 + 40 + 80 + 75 = 260 coins); slower wins take another round.
    {"PlayerName": "Trapper", "Picture": "Trapper", "Attributes": [45, 85, 80], "PurchaseType": "VirtualItem",
     "VirtualItemPrice": 250, "PlayerInfo": "The Trapper joins you for 250 coins."},
]
ATTRIBUTES = ["Speed", "Strength", "Endurance"]


def coins_badge(name, rect, portrait, text_path=None):
    return element(name, rect, [image([0.05, 0.06, 0.09, 0.8], WIDE)], [
        element("Icon", place((0, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(44, 44)), [image(WHITE, "Menus/Coin")]),
        label("Amount", "0", 32, place((0, 0), (1, 1), pos=(26, 0), size=(-70, 0)), CREAM, "Right"),
    ], portrait=portrait)


def player_selection_scene():
    root = "Players"
    pictures = [element(c["Picture"], FULL, [image(WHITE, "Menus/Characters/" + c["Picture"])],
                        active=(i == 0)) for i, c in enumerate(CHARACTERS)]
    card = element("Card", place(pos=(-300, 0), size=(270, 360)), [image([0.95, 0.85, 0.6, 1], PANEL_SHAPE)],
                   [element("Pictures", place((0, 0), (1, 1), size=(-16, -16)), [], pictures)],
                   portrait=place(pos=(0, 300), size=(270, 360)))
    sel = lambda method: call("PlayerSelection", "PFK_PlayerSelection", method)
    browse = [
        button("Previous", "<", [sel("SelectPrevious")], place(pos=(-500, 0), size=(90, 130)), SLATE,
               place(pos=(-240, 300), size=(84, 130)), font=56, sprite=SQUARE, look=True),
        button("Next", ">", [sel("SelectNext")], place(pos=(-100, 0), size=(90, 130)), SLATE,
               place(pos=(240, 300), size=(84, 130)), font=56, sprite=SQUARE, look=True),
    ]
    name = label("Name", CHARACTERS[0]["PlayerName"], 56, place(pos=(270, 165), size=(520, 70)), CREAM,
                 portrait=place(pos=(0, 70), size=(600, 70)))
    bars = []
    for i, attribute in enumerate(ATTRIBUTES):
        bars.append(element(attribute, place(pos=(270, 85 - 60 * i), size=(520, 40)), [], [
            label("Caption", attribute, 26, place((0, 0), (0, 1), pivot=(0, 0.5), size=(160, 0)), DIM_TEXT, "Left"),
            element("Track", place((0, 0), (1, 1), pivot=(1, 0.5), pos=(0, 0), size=(-170, -10)),
                    [image([0.05, 0.06, 0.09, 0.85], WIDE)], [
                        element("Fill", place((0, 0), (1, 1), size=(-6, -6)),
                                [image([0.98, 0.72, 0.28, 1], WIDE, fill=0.5)])]),
        ], portrait=place(pos=(0, -10 - 60 * i), size=(560, 40))))
    info = element("Info", place(pos=(270, -110), size=(520, 70)), [image([0.05, 0.06, 0.09, 0.75], PANEL_SHAPE)],
                   [label("Text", "", 24, place((0, 0), (1, 1), size=(-24, 0)), CREAM)], active=False,
                   portrait=place(pos=(0, -210), size=(600, 70)))
    purchase_path = root + "/Purchase"
    purchase = button("Purchase", "Buy", [], place(pos=(270, -185), size=(320, 66)), EMBER,
                      place(pos=(0, -300), size=(340, 74)), font=30, active=False, extra=[
                          element("Coin", place((1, 0.5), pivot=(1, 0.5), pos=(-120, 0), size=(40, 40)),
                                  [image(WHITE, "Menus/Coin")]),
                          label("Price", "0", 30, place((1, 0), (1, 1), pivot=(1, 0.5), pos=(-20, 0), size=(96, 0)),
                                CREAM, "Right")])
    # "Buy" sits left of the coin and price.
    purchase["children"][0]["components"][0]["fields"] = place((0, 0), (1, 1), pos=(-70, 0), size=(-140, 0))
    nav = [
        button("Back", "Back", [sel("BackButton")], place((0, 0), pivot=(0, 0), pos=(40, 40), size=(240, 80)),
               BARK, place((0, 0), pivot=(0, 0), pos=(24, 110), size=(260, 88))),
        button("Play", "Play", [sel("NextButton")], place((1, 0), pivot=(1, 0), pos=(-40, 40), size=(300, 80)),
               MOSS, place((1, 0), pivot=(1, 0), pos=(-24, 110), size=(300, 88)), font=40, look=True),
    ]
    # In portrait the card fills the middle of the top half: the badge goes above the title.
    coins = coins_badge("Coins", place((1, 1), pivot=(1, 1), pos=(-28, -36), size=(220, 64)),
                        place((1, 1), pivot=(1, 1), pos=(-20, -16), size=(220, 64)))
    screen = canvas(root, backdrop() + title("Choose your survivor", None, 54)
                    + [coins, card] + browse + [name] + bars + [info, purchase] + nav)
    players = []
    for i, c in enumerate(CHARACTERS):
        record = {k: v for k, v in c.items() if k != "Picture"}
        record["PlayerObject"] = {"object": root + "/Card/Pictures/" + c["Picture"]}
        players.append(record)
    return {"name": "PlayerSelection", "objects": [
        screen,
        {"name": "PlayerSelection", "components": [{"type": "PFK_PlayerSelection", "fields": {
            "PreviousScene": "LevelSelection", "NextScene": "GamePlay", "EnableLoadingScreen": True,
            "SelectionUI": {
                "PlayerName": {"object": root + "/Name", "component": "TextLabel"},
                "PlayerInfoText": {"object": root + "/Info/Text", "component": "TextLabel"},
                "PlayerInfoObject": {"object": root + "/Info"},
                "CoinsAmount": {"object": root + "/Coins/Amount", "component": "TextLabel"},
                "PurchaseButton_Virtual": {"object": purchase_path, "component": "Button"},
                "PurchaseAmount_Virtual": {"object": purchase_path + "/Price", "component": "TextLabel"},
                "AtrributeFillBars": [{"object": root + "/" + a + "/Track/Fill", "component": "Image"}
                                      for a in ATTRIBUTES],
                "PlayLevel": {"object": root + "/Play", "component": "Button"},
                "NextPlayer": {"object": root + "/Next", "component": "Button"},
                "PreviousPlayer": {"object": root + "/Previous", "component": "Button"}},
            "Players": players}}]},
    ]}


# ---------------------------------------------------------------- store

ITEMS = [
    ("Flint and steel", "Lights a fire on the first strike.", "flint_and_steel", 150, "Flint"),
    ("Warm cloak", "Keeps the cold out for longer.", "warm_cloak", 250, "Cloak"),
    ("Ammo pouch", "One hundred rounds for the hunt.", "onehundred_bullets", 300, "Ammo"),
    ("Fishing kit", "Catch fish twice as fast.", "fishing_kit", 400, "FishingKit"),
]


def store_resource(portrait):
    root = "PFK_StoreManager"
    panel = root + "/Store Panel"
    window = panel + "/Window"
    store = lambda method: call(root, "PFK_StoreManager", method)
    # Landscape: four cards in a row, 1060 units across, inside the 1108 a 4:3
    # tablet shows. Portrait: a list of four rows, 1040 units high, inside the
    # 1108 a portrait tablet shows and the 657 across a 20:9 phone does.
    if portrait:
        window_size, spots, card = (620, 1040), [(0, 230), (0, 70), (0, -90), (0, -250)], (580, 150)
        title_y, coins_place, close_y = 460, None, -430
    else:
        window_size, spots, card = (1060, 600), [(-390, -10), (-130, -10), (130, -10), (390, -10)], (240, 330)
        title_y, coins_place, close_y = 240, place((1, 1), pivot=(1, 1), pos=(-30, -30), size=(220, 60)), -240
    ink = [0.15, 0.12, 0.1, 1]
    cards = []
    for i, (name, _, _, _, _) in enumerate(ITEMS):
        if portrait:
            # A row: the icon, the name beside it and the price tag at the right.
            parts = [
                element("Icon", place((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(110, 110)), [image(WHITE)]),
                label("Name", name, 26, place((0, 0.5), pivot=(0, 0.5), pos=(145, 0), size=(220, 40)), ink,
                      "Left"),
                element("Tag", place((1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(180, 56)),
                        [image(EMBER, WIDE)], [
                            element("Coin", place((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(38, 38)),
                                    [image(WHITE, "Menus/Coin")])]),
                label("Price", "0", 30, place((1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(130, 56)), CREAM),
            ]
        else:
            parts = [
                element("Icon", place(pos=(0, 50), size=(128, 128)), [image(WHITE)]),
                label("Name", name, 28, place(pos=(0, -45), size=(card[0] - 16, 40)), ink),
                element("Tag", place((0.5, 0), pivot=(0.5, 0), pos=(0, 16), size=(card[0] - 40, 56)),
                        [image(EMBER, WIDE)], [
                            element("Coin", place((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(38, 38)),
                                    [image(WHITE, "Menus/Coin")])]),
                label("Price", "0", 30, place((0.5, 0), pivot=(0.5, 0), pos=(18, 16), size=(card[0] - 80, 56)),
                      CREAM),
            ]
        cards.append(element("Item" + str(i + 1), place(pos=spots[i], size=card),
                             [image([0.95, 0.88, 0.7, 1], PANEL_SHAPE, taps=True),
                              {"type": "Button", "fields": {"OnClick": []}}], parts))
    coins = coins_badge("Coins", coins_place or place(pos=(0, title_y - 120), size=(220, 60)), None)
    contents = [
        label("Title", "Store", 56, place(pos=(0, title_y), size=(600, 70)), CREAM),
        label("Hint", "Spend the coins you earn in the wild.", 26,
              place(pos=(0, title_y - 60), size=(window_size[0] - 40, 36)), DIM_TEXT),
        coins,
    ] + cards + [button("Close", "Close", [store("CloseStore")], place(pos=(0, close_y), size=(280, 76)), BARK)]
    root_obj = {
        "name": root,
        "components": [
            # Above the cross-promotion ads' canvases (700): an open store covers them as it covers the menu.
            {"type": "Canvas", "fields": {"DesignSize": [1280, 720], "WidthHeightBlend": 0.5, "SortOrder": 800}},
            {"type": "PFK_StoreManager", "fields": {
                "StorePanel": {"object": panel},
                "Coins": {"object": window + "/Coins/Amount", "component": "TextLabel"},
                "VirtualItems": [{"Name": n, "Description": d, "Identifier": ident, "Currency": "Coins",
                                  "Price": price, "Icon": {"resource": "Menus/Items/" + icon},
                                  "ItemButton": {"object": window + "/Item" + str(i + 1), "component": "Button"}}
                                 for i, (n, d, ident, price, icon) in enumerate(ITEMS)]}}],
        "children": [{"name": "Store Panel", "active": False, "components": [
            {"type": "UiRect", "fields": FULL}, image(SCRIM, taps=True)],
            "children": [element("Window", place(size=window_size), [image(PANEL, PANEL_SHAPE, taps=True)],
                                 contents)]}]}
    return {"objects": [root_obj]}


def main():
    write("scenes/SplashScreen.json", splash_scene())
    write("scenes/LoadingScreen.json", loading_scene())
    write("scenes/MainMenu.json", main_menu_scene())
    write("scenes/LevelSelection.json", level_selection_scene())
    write("scenes/PlayerSelection.json", player_selection_scene())
    for portrait, suffix in ((False, "Landscape"), (True, "Portrait")):
        write("Resources/Tamberworks/Playframe/GameStore (%s).json" % suffix, store_resource(portrait))


if __name__ == "__main__":
    main()
