#!/usr/bin/env python3
"""Writes the game's two kinds of dialogue, each in a landscape and a portrait
resource: the alert panel that draws the platform's alerts
(Resources/Tamberworks/Playframe/AlertDialog (...).json) and the consent
dialogue (Resources/Tamberworks/AdRelay/Privacy/Prefabs/Consent-Dialogue
(...).json). Both take the house style (tools/ui-style/style.json, its
"colours" and "dialogues"): an opaque window, so nothing behind it can be
read, over a dark veil that takes every tap behind it.
Sizes are canvas reference units (1280 x 720, blended 0.5): a 20:9 portrait
phone shows about 657 units across, so portrait windows keep to 560 and never
become an edge-to-edge band; landscape ones keep within 650 units down.
Run: python3 tools/menu-scenes/make_dialogs.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "ui-style"))
from make_menu_scenes import (BARK, CREAM, DIM_TEXT, EMBER, FULL, MOSS, SLATE, button, element,  # noqa: E402
                              image, label, place, write)
from ui_style import STYLE  # noqa: E402

LOOK = STYLE["dialogues"]
WINDOW = list(LOOK["window"])
VEIL = list(LOOK["veil"])
MARGIN = LOOK["margin"]


def canvas_fields(sort):
    return {"type": "Canvas", "fields": {"DesignSize": [1280, 720], "WidthHeightBlend": 0.5, "SortOrder": sort}}


def veil(name, children=(), active=True):
    """The whole screen darkened; it catches the taps meant for what lies behind."""
    obj = element(name, FULL, [image(VEIL, taps=True)], children)
    if not active:
        obj["active"] = False
    return obj


def window(name, size, children):
    return element(name, place(size=size), [image(WINDOW, "Menus/Panel", taps=True)], children)


def heading(value, width):
    return label("Title", value, LOOK["title_font"],
                 place((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(width - 2 * MARGIN, 56)), CREAM)


# ---------------------------------------------------------------- alerts


def alert_resource(portrait):
    root = "AlertPanel"
    size = LOOK["alert_portrait"] if portrait else LOOK["alert_landscape"]
    bw, bh = LOOK["button"]
    slot_y = -size[1] / 2 + MARGIN + bh / 2
    slots = [button(str(i), "Ok", [], place(pos=(0, slot_y), size=(bw, bh)), [EMBER, SLATE, BARK][i],
                    font=LOOK["button_font"], active=False) for i in range(3)]
    # Portrait windows are narrow: at most two buttons side by side fit, and
    # the panel's alerts have two (the store's confirmation, the reminders' question).
    message_height = size[1] - 56 - 24 - bh - 3 * MARGIN
    contents = [
        heading("", size[0]),
        label("Message", "", LOOK["message_font"],
              place(pos=(0, (bh + MARGIN - 56 - 24) / 2 + 4), size=(size[0] - 2 * MARGIN, message_height)), DIM_TEXT),
        element("Buttons", FULL, [], slots),
    ]
    path = root + "/Panel/Window"
    return {"objects": [{
        "name": root,
        "components": [
            canvas_fields(1000),
            {"type": "AlertPanel", "fields": {
                "Panel": {"object": root + "/Panel"},
                "Title": {"object": path + "/Title", "component": "TextLabel"},
                "Message": {"object": path + "/Message", "component": "TextLabel"},
                "Buttons": [{"object": path + "/Buttons/" + str(i), "component": "Button"} for i in range(3)],
                "ButtonGap": 24 if not portrait else 20, "LineLength": 30 if portrait else 44}}],
        "children": [veil("Panel", [window("Window", size, contents)], active=False)]}]}


# ---------------------------------------------------------------- consent

CONSENT_TITLE = "Your privacy"
# Broken by hand to the width of each window: the label draws lines as given.
CONSENT_TEXT = {
    False: "We and our ad partners would like to show you ads that suit you.\n"
           "They use data about how you play.\n"
           "You can change your mind later in the menu.",
    True: "We and our ad partners would like\n"
          "to show you ads that suit you.\n"
          "They use data about how you play.\n"
          "You can change your mind later\n"
          "in the menu.",
}


def consent_button(name, caption, method, rect, colour, font):
    call = {"target": "ConsentDialogue", "component": "ConsentDialogue", "method": method}
    return button(name, caption, [call], rect, colour, font=font)


def consent_resource(portrait):
    size = LOOK["consent_portrait"] if portrait else LOOK["consent_landscape"]
    w, h = size
    font = LOOK["button_font"]
    link_font = LOOK["link_font"]
    if portrait:
        # One column: the answer first, the two links last.
        sw, sh = LOOK["stacked_button"]
        step = sh + 18
        bottom = -h / 2 + MARGIN + sh / 2
        rows = {"TermsOfService": bottom, "PrivacyPolicy": bottom + step, "Close": bottom + 2 * step + 12,
                "Accept": bottom + 3 * step + 12}
        rect = {n: place(pos=(0, y), size=(sw, sh)) for n, y in rows.items()}
        message_top = h / 2 - 24 - 56 - 16
        message_bottom = rows["Accept"] + sh / 2 + 20
    else:
        bw, bh = LOOK["button"]
        lw, lh = LOOK["link"]
        gap = 40
        links_y = -h / 2 + MARGIN + lh / 2
        answers_y = links_y + lh / 2 + 24 + bh / 2
        x = (bw + gap) / 2
        rect = {"Close": place(pos=(-x, answers_y), size=(bw, bh)),
                "Accept": place(pos=(x, answers_y), size=(bw, bh)),
                "PrivacyPolicy": place(pos=(-x, links_y), size=(lw, lh)),
                "TermsOfService": place(pos=(x, links_y), size=(lw, lh))}
        message_top = h / 2 - 24 - 56 - 16
        message_bottom = answers_y + bh / 2 + 20
    message_rect = place(pos=(0, (message_top + message_bottom) / 2),
                         size=(w - 2 * MARGIN, message_top - message_bottom))
    contents = [
        heading(CONSENT_TITLE, w),
        label("Message", CONSENT_TEXT[portrait], LOOK["message_font"] - (4 if portrait else 2), message_rect,
              DIM_TEXT),
        consent_button("Accept", "Accept", "AcceptConsentStatus", rect["Accept"], MOSS, font),
        consent_button("Close", "Not now", "CloseConsentDialogue", rect["Close"], SLATE, font),
        consent_button("PrivacyPolicy", "Privacy policy", "OpenPrivacyURL", rect["PrivacyPolicy"], BARK,
                       link_font),
        consent_button("TermsOfService", "Terms of service", "OpenTermsofServiceURL", rect["TermsOfService"],
                       BARK, link_font),
    ]
    return {"objects": [{
        "name": "ConsentDialogue",
        "components": [canvas_fields(900), {"type": "ConsentDialogue"}],
        "children": [veil("Dim"), window("Panel", size, contents)]}]}


def main():
    for portrait, suffix in ((False, "Landscape"), (True, "Portrait")):
        write("Resources/Tamberworks/Playframe/AlertDialog (%s).json" % suffix, alert_resource(portrait))
        write("Resources/Tamberworks/AdRelay/Privacy/Prefabs/Consent-Dialogue (%s).json" % suffix,
              consent_resource(portrait))


if __name__ == "__main__":
    main()
