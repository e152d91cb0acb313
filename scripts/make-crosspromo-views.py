#!/usr/bin/env python3
"""Writes the seven cross-promotion view templates in both orientations.

Each template is one canvas whose root carries its view behaviour and, for the
three video views, the video player showing on the view's picture. The
layouts share their parts here so that both orientations stay alike; run
`python3 scripts/make-crosspromo-views.py` after changing them and commit the
files under assets/Resources/Tamberworks/AdRelay/TamberAds/Prefabs/.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "assets", "Resources", "Tamberworks", "AdRelay",
                    "TamberAds", "Prefabs")

WHITE = [1, 1, 1, 1]
INK = [0.1, 0.1, 0.12, 1]
PANEL = [0.12, 0.13, 0.16, 0.96]
CARD = [0.96, 0.95, 0.92, 1]
GREEN = [0.16, 0.62, 0.32, 1]
GOLD = [1.0, 0.78, 0.2, 1]
TRACK = [0.35, 0.35, 0.38, 1]


def rect(low, high, offset, size, pivot=(0.5, 0.5)):
    return {"type": "UiRect", "fields": {"AnchorLow": list(low), "AnchorHigh": list(high), "Pivot": list(pivot),
                                         "PivotOffset": list(offset), "SizeOverAnchors": list(size)}}


def centred(offset, size):
    return rect((0.5, 0.5), (0.5, 0.5), offset, size)


def fill_parent():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def label(name, text, offset, size, font, color=WHITE, align="Center"):
    return {"name": name, "components": [centred(offset, size), {"type": "TextLabel", "fields": {
        "Text": text, "FontSize": font, "Color": color, "Align": align, "CatchesTaps": False}}]}


def texture_image(name, layout, color=WHITE, catches=False):
    return {"name": name, "components": [layout, {"type": "TextureImage", "fields": {"Color": color,
                                                                                  "CatchesTaps": catches}}]}


def button(name, layout, color, text, font, on_click=None):
    fields = {"OnClick": on_click} if on_click else {}
    return {"name": name, "components": [layout, {"type": "Image", "fields": {"Color": color}},
                                         {"type": "Button", "fields": fields}],
            "children": [{"name": "Label", "components": [fill_parent(), {"type": "TextLabel", "fields": {
                "Text": text, "FontSize": font, "Color": WHITE, "CatchesTaps": False}}]}]}


def stars(offset, width):
    """The rating: a grey track, the gold fill (RateStarsFill) and the count (RateStarsValue)."""
    height = 18
    return [
        {"name": "StarsTrack", "components": [centred(offset, (width, height)),
                                              {"type": "Image", "fields": {"Color": TRACK, "CatchesTaps": False}}]},
        {"name": "Stars", "components": [centred(offset, (width, height)),
                                         {"type": "Image", "fields": {"Color": GOLD, "CatchesTaps": False}}]},
        label("StarsValue", "", (offset[0] + width / 2 + 60, offset[1]), (110, 28), 20, align="Left"),
    ]


def ref(path, component):
    return {"object": path, "component": component}


def tamber_ad_data(root, parts):
    """The binding record: each element by its path below the root."""
    kinds = {"Name": "TextLabel", "PromoText": "TextLabel", "Icon": "TextureImage", "AdBG": "TextureImage",
             "AdImage": "TextureImage", "RateStarsFill": "Image", "RateStarsValue": "TextLabel", "CloseBtn": "Button",
             "CloseFill": "Image", "DownloadBtn": "Button"}
    return {field: ref(root + "/" + path, kinds[field]) for field, path in parts.items()}


def canvas(landscape, order):
    size = [1280, 720] if landscape else [720, 1280]
    return {"type": "Canvas", "fields": {"DesignSize": size, "WidthHeightBlend": 0.5, "SortOrder": order}}


def write(orientation, name, root):
    folder = os.path.join(ROOT, orientation)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".json"), "w") as out:
        json.dump({"objects": [root]}, out, indent=2)
        out.write("\n")


def icon_ad(landscape):
    tile = (200, 260)
    # Top left, clear of the menu's buttons in either orientation.
    layout = rect((0, 1), (0, 1), (24, -24), tile, pivot=(0, 1))
    parts = [texture_image("Icon", centred((0, 30), (150, 150)))] + [
        label("Name", "", (0, -66), (190, 32), 22, INK)] + stars((-30, -100), 110)
    for part in parts:
        if part["name"] == "StarsValue":
            part["components"][0] = centred((62, -100), (70, 28))
            part["components"][1]["fields"]["Color"] = INK
    root = "IconAd"
    return {"name": root, "components": [
        canvas(landscape, 700),
        {"type": "TamberAdsIcon", "fields": {"Components": {
            "Name": ref(root + "/Tile/Name", "TextLabel"), "Icon": ref(root + "/Tile/Icon", "TextureImage"),
            "RateStarsFill": ref(root + "/Tile/Stars", "Image"),
            "RateStarsValue": ref(root + "/Tile/StarsValue", "TextLabel"),
            "DownloadBtn": ref(root + "/Tile", "Button")}}}],
        "children": [{"name": "Tile", "components": [layout, {"type": "Image", "fields": {"Color": CARD}},
                                                     {"type": "Button"}], "children": parts}]}


def banner_ad(landscape):
    root = "BannerAd"
    height = 120
    width = 1280 if landscape else 720
    left = -width / 2
    parts = [
        texture_image("Icon", centred((left + 70, 0), (96, 96))),
        label("Name", "", (left + 330, 28), (340, 36), 26, align="Left"),
        label("PromoText", "", (left + 330 if landscape else left + 300, -6), (360 if landscape else 300, 30), 18,
              align="Left"),
    ] + stars((left + 200, -38), 110) + [
        button("Install", centred((width / 2 - 170, 0), (180, 70)), GREEN, "Install", 26),
        button("Close", centred((width / 2 - 36, 30), (44, 44)), TRACK, "X", 22,
               [{"target": root, "component": "TamberAdsBanner", "method": "CloseInterstitial"}]),
    ]
    return {"name": root, "components": [
        canvas(landscape, 700),
        {"type": "TamberAdsBanner", "fields": {"Components": tamber_ad_data(root, {
            "Name": "Strip/Name", "PromoText": "Strip/PromoText", "Icon": "Strip/Icon",
            "RateStarsFill": "Strip/Stars", "RateStarsValue": "Strip/StarsValue",
            "DownloadBtn": "Strip/Install"})}}],
        "children": [{"name": "Strip", "components": [
            rect((0, 0), (1, 0), (0, 0), (0, height), pivot=(0.5, 0)),
            {"type": "Image", "fields": {"Color": PANEL}}], "children": parts}]}


def full_screen_parts(landscape, video):
    """Backdrop, picture, the info bar and the close button of both interstitials."""
    picture = (960, 540) if landscape else (680, 383)
    picture_y = 60 if landscape else 200
    bar_y = -300 if landscape else -240
    parts = [
        # Covers the screen and catches every tap, so the game behind cannot be reached.
        texture_image("Backdrop", fill_parent(), [0.3, 0.3, 0.32, 1], catches=True),
        texture_image("Picture", centred((0, picture_y), picture)),
    ]
    if video:
        parts += [
            {"name": "Loader", "components": [centred((0, picture_y), picture),
                                              {"type": "Image", "fields": {"Color": [0, 0, 0, 0.75],
                                                                           "CatchesTaps": False}}],
             "children": [label("Label", "Loading video...", (0, 0), (400, 50), 30)]},
            {"name": "Progress", "components": [centred((0, picture_y - picture[1] / 2 - 8), (picture[0], 10)),
                                                {"type": "Image", "fields": {"Color": GOLD, "CatchesTaps": False}}]},
            label("SecondsLeft", "", (-picture[0] / 2 + 40, picture_y + picture[1] / 2 - 30), (70, 44), 28),
            button("Replay", centred((0, picture_y), (220, 80)), GREEN, "Replay", 30,
                   [{"target": "InterstitialVideoAd", "component": "TamberAdsInterstitialVideo",
                     "method": "ReplayVideo"}]),
        ]
    info_width = picture[0]
    left = -info_width / 2
    info = [texture_image("Icon", centred((left + 60, 0), (110, 110))),
            label("Name", "", (left + 320, 30), (380, 40), 30, align="Left"),
            label("PromoText", "", (left + 320, -10), (380, 30), 20, align="Left")] + stars(
        (left + 180, -44), 110) + [button("Download", centred((info_width / 2 - 120, 0), (200, 80)), GREEN,
                                          "Download", 28)]
    parts.append({"name": "Info", "components": [centred((0, bar_y), (info_width, 130)),
                                                 {"type": "Image", "fields": {"Color": PANEL}}],
                  "children": info})
    close = button("Close", rect((1, 1), (1, 1), (-50, -50), (64, 64)), [0, 0, 0, 0.7], "X", 30)
    if not video:
        # The countdown fills under the close button.
        close["children"].append({"name": "Fill", "components": [
            rect((0, 0), (1, 0), (0, -8), (0, 8), pivot=(0.5, 1)),
            {"type": "Image", "fields": {"Color": GOLD, "CatchesTaps": False, "FillAmount": 0}}]})
    parts.append(close)
    return parts


def interstitial_ad(landscape):
    root = "InterstitialAd"
    return {"name": root, "components": [
        canvas(landscape, 900),
        {"type": "TamberAdsInterstitial", "fields": {"Components": tamber_ad_data(root, {
            "Name": "Info/Name", "PromoText": "Info/PromoText", "Icon": "Info/Icon", "AdBG": "Backdrop",
            "AdImage": "Picture", "RateStarsFill": "Info/Stars", "RateStarsValue": "Info/StarsValue",
            "CloseBtn": "Close", "CloseFill": "Close/Fill", "DownloadBtn": "Info/Download"})}}],
        "children": full_screen_parts(landscape, video=False)}


def interstitial_video_ad(landscape):
    root = "InterstitialVideoAd"
    return {"name": root, "components": [
        canvas(landscape, 900),
        {"type": "TamberAdsInterstitialVideo", "fields": {
            "Components": tamber_ad_data(root, {
                "Name": "Info/Name", "PromoText": "Info/PromoText", "Icon": "Info/Icon", "AdBG": "Backdrop",
                "AdImage": "Picture", "RateStarsFill": "Info/Stars", "RateStarsValue": "Info/StarsValue",
                "CloseBtn": "Close", "CloseFill": "Progress", "DownloadBtn": "Info/Download"}),
            "LoaderPanel": {"object": root + "/Loader"},
            "ReplayButton": {"object": root + "/Replay"},
            "VideoTimer": ref(root + "/SecondsLeft", "TextLabel")}},
        {"type": "VideoPlayer", "fields": {"Target": ref(root + "/Picture", "TextureImage")}}],
        "children": full_screen_parts(landscape, video=True)}


def card_parts(video, picture):
    width = picture[0] + 40
    # The promo line runs under the icon row across the card: beside the icon
    # it had the room of a short phrase only, and the promoted games' lines
    # are longer than that.
    promo_line = 34
    top = (picture[1] + 170 + promo_line) / 2 - 35
    parts = [texture_image("Picture", centred((0, top - 20 - picture[1] / 2), picture))]
    if video:
        parts.append({"name": "Loader", "components": [
            centred((0, top - 20 - picture[1] / 2), picture),
            {"type": "Image", "fields": {"Color": [0, 0, 0, 0.75], "CatchesTaps": False}}],
            "children": [label("Label", "Loading video...", (0, 0), (300, 40), 24)]})
    row = top - 40 - picture[1] - 50
    parts += [texture_image("Icon", centred((-width / 2 + 60, row), (80, 80))),
              label("Name", "", (-width / 2 + 250, row + 10), (260, 34), 24, INK, "Left"),
              label("PromoText", "", (0, row - 58), (width - 40, 28), 18, INK, "Left")]
    parts += stars((-width / 2 + 170, row - 34), 90)
    parts[-1]["components"][1]["fields"]["Color"] = INK
    parts.append(button("Install", centred((width / 2 - 90, row), (150, 64)), GREEN, "Install", 24))
    return parts, (width, picture[1] + 170 + promo_line)


def native_ad(landscape, video):
    root = "NativeVideoAd" if video else "NativeAd"
    picture = (480, 270) if landscape else (560, 315)
    parts, size = card_parts(video, picture)
    # Lower middle in landscape, below the middle in portrait: the loading screen's free area.
    offset = (0, -150) if landscape else (0, -260)
    binding = tamber_ad_data(root, {
        "Name": "Card/Name", "PromoText": "Card/PromoText", "Icon": "Card/Icon", "AdImage": "Card/Picture",
        "RateStarsFill": "Card/Stars", "RateStarsValue": "Card/StarsValue", "DownloadBtn": "Card/Install"})
    fields = {"Components": binding, "NativeObject": ref(root + "/Card", "UiRect")}
    components = [canvas(landscape, 700)]
    if video:
        fields["LoaderPanel"] = {"object": root + "/Card/Loader"}
        components.append({"type": "TamberAdsNativeVideo", "fields": fields})
        components.append({"type": "VideoPlayer", "fields": {"Target": ref(root + "/Card/Picture", "TextureImage")}})
    else:
        components.append({"type": "TamberAdsNative", "fields": fields})
    return {"name": root, "components": components, "children": [
        {"name": "Card", "components": [centred(offset, size), {"type": "Image", "fields": {"Color": CARD}}],
         "children": parts}]}


def video_ad(landscape):
    root = "VideoAd"
    surface = (384, 216) if landscape else (320, 180)
    size = (surface[0] + 16, surface[1] + 56)
    # Bottom right of the main menu.
    layout = rect((1, 0), (1, 0), (-24, 24), size, pivot=(1, 0))
    return {"name": root, "components": [
        canvas(landscape, 700),
        {"type": "TamberAdsVideo", "fields": {"AppName": ref(root + "/Frame/AppName", "TextLabel"),
                                              "VideoObject": ref(root + "/Frame", "UiRect")}},
        {"type": "VideoPlayer", "fields": {"Target": ref(root + "/Frame/Surface", "TextureImage")}}],
        "children": [{"name": "Frame", "components": [layout, {"type": "Image", "fields": {"Color": PANEL}},
                                                      {"type": "Button"}],
                      "children": [texture_image("Surface", centred((0, 20), surface)),
                                   label("AppName", "", (0, -size[1] / 2 + 20), (size[0] - 16, 30), 22)]}]}


def main():
    for orientation, landscape in (("Landscape", True), ("Portrait", False)):
        write(orientation, "IconAd", icon_ad(landscape))
        write(orientation, "BannerAd", banner_ad(landscape))
        write(orientation, "InterstitialAd", interstitial_ad(landscape))
        write(orientation, "InterstitialVideoAd", interstitial_video_ad(landscape))
        write(orientation, "NativeAd", native_ad(landscape, video=False))
        write(orientation, "NativeVideoAd", native_ad(landscape, video=True))
        write(orientation, "VideoAd", video_ad(landscape))


if __name__ == "__main__":
    main()
