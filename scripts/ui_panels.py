#!/usr/bin/env python3
"""Writes the settings panel and the rewarded-video stand-in (content/templates/UI_Settings.json
and UI_AdVideo.json). The heads-up display places both; their buttons on the main panel live in
UI_HUD.json. Sizes are in layout units of the 720 x 1280 portrait screen.

Run from anywhere: python3 scripts/ui_panels.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The heads-up display's colours: dark glass cards with bright outlines, warm cream panels.
INK = "#3B2A14"
CARD = "#FFF9EE"
CARD_EDGE = "#8A6B4A"
DIM = "#14101CB8"
GREEN, GREEN_EDGE = "#5CC94A", "#2E7D22"
RED, RED_EDGE = "#E8574A", "#8E1B1B"
ORANGE, ORANGE_EDGE = "#FFB23E", "#B8620A"
TRACK = "#E6D6BA"
BROWN = "#5A3A12"


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max if anchor_max is not None else anchor_min), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill_parent(inset=0):
    return rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-2 * inset, -2 * inset))


def image(color, radius=0, outline=None, thickness=0, raycast=False, sprite=None, **extra):
    c = {"type": "Image", "color": color, "cornerRadius": radius, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
        c["preserveAspect"] = True
    if outline:
        c["outlineColor"] = outline
        c["outlineThickness"] = thickness
    c.update(extra)
    return c


def text(value, size, color=INK, align="MiddleCenter", outline=None, thickness=0, wrap=False):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "wrap": wrap, "color": color}
    if outline:
        c["outlineColor"] = outline
        c["outlineThickness"] = thickness
    return c


def node(name, components, children=None, active=None):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if active is not None:
        n["active"] = active
    return n


def label(name, value, size, r, color=INK, align="MiddleCenter", outline=None, thickness=0, wrap=False):
    return node(name, [r, text(value, size, color, align, outline, thickness, wrap)])


def button(name, r, caption, color, edge, caption_size=34, radius=30, children=None):
    kids = [label("Label", caption, caption_size, fill_parent(), "#FFFFFF", outline=edge, thickness=3)]
    return node(name, [r, image(color, radius, edge, 4, raycast=True), {"type": "Button"}], kids + (children or []))


def slider(name, y, path):
    """A volume row's slider: a track, its fill and a round handle, 0 to 1."""
    return node(name, [rect((0, 1), (1, 1), (0.5, 1), (0, y), (-96, 44)),
                       image(TRACK, 22, CARD_EDGE, 3, raycast=True),
                       {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5,
                        "fillRect": f"{path}/{name}/Fill", "handleRect": f"{path}/{name}/Handle"}], [
        node("Fill", [rect((0, 0), (0.5, 1), (0, 0.5), (0, 0), (0, 0)), image(GREEN, 22, GREEN_EDGE, 3)]),
        node("Handle", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (60, 60)),
                        image("#FFFFFF", 30, CARD_EDGE, 4)]),
    ])


def volume_row(name, icon, caption, y, card):
    """Icon, caption and percentage on one line, the slider under it."""
    return [
        node(f"{name}Icon", [rect((0, 1), None, (0, 1), (44, y), (56, 56)), image("#FFFFFF", sprite=icon)]),
        label(f"{name}Label", caption, 34, rect((0, 1), None, (0, 1), (112, y), (300, 56)), align="MiddleLeft"),
        label(f"{name}Value", "60%", 32, rect((1, 1), None, (1, 1), (-48, y), (160, 56)), BROWN, "MiddleRight"),
        slider(f"{name}Slider", y - 72, card),
    ]


def settings_panel():
    card = "Panel/Card"
    confirm = "Panel/Confirm"
    card_children = [
        node("Title", [rect((0, 1), (1, 1), (0.5, 1), (0, -28), (-160, 72)), text("Settings", 50, INK)]),
        button("Close", rect((1, 1), None, (1, 1), (-24, -24), (72, 72)), "\u00d7", RED, RED_EDGE, 48, 36),
        node("Rule", [rect((0, 1), (1, 1), (0.5, 1), (0, -120), (-80, 4)), image(TRACK, 2)]),
        *volume_row("Music", "music_note", "Music", -148, card),
        *volume_row("Sound", "speaker", "Sound effects", -316, card),
        node("Mute", [rect((0, 1), (1, 1), (0.5, 1), (0, -484), (-96, 76)),
                      image("#F5E6CC", 24, CARD_EDGE, 3, raycast=True),
                      {"type": "Toggle", "graphic": f"{card}/Mute/Box/Check"}], [
            node("Box", [rect((0, 0.5), None, (0, 0.5), (16, 0), (52, 52)), image("#FFFFFF", 12, CARD_EDGE, 3)], [
                node("Check", [fill_parent(4), image("#FFFFFF", sprite="check")]),
            ]),
            label("Label", "Mute all sound", 32, rect((0, 0), (1, 1), (0, 0.5), (84, 0), (-100, 0)),
                  align="MiddleLeft"),
        ]),
        node("Rule2", [rect((0, 1), (1, 1), (0.5, 1), (0, -588), (-80, 4)), image(TRACK, 2)]),
        button("Reset", rect((0.5, 1), None, (0.5, 1), (0, -616), (360, 80)), "Reset progress", RED, RED_EDGE, 32),
        label("Notice", "", 24, rect((0, 1), (1, 1), (0.5, 1), (0, -706), (-80, 60)), RED_EDGE, wrap=True),
        button("Done", rect((0.5, 0), None, (0.5, 0), (0, 32), (300, 88)), "Done", GREEN, GREEN_EDGE, 38),
    ]
    confirm_children = [
        node("Card", [rect((0.5, 0.5), None, (0.5, 0.5), (0, 0), (560, 420)), image(CARD, 36, RED_EDGE, 6, True)], [
            label("Title", "Start over?", 50, rect((0, 1), (1, 1), (0.5, 1), (0, -40), (-60, 72))),
            label("Body", "Gold, buildings, workers and quests start from the beginning. "
                          "Your current save is kept as a backup.",
                  28, rect((0, 1), (1, 1), (0.5, 1), (0, -136), (-80, 140)), BROWN, wrap=True),
            button("Cancel", rect((0, 0), None, (0, 0), (32, 32), (236, 84)), "Keep playing", GREEN, GREEN_EDGE, 28),
            button("Confirm", rect((1, 0), None, (1, 0), (-32, 32), (236, 84)), "Start over", RED, RED_EDGE, 28),
        ]),
    ]
    panel = node("Panel", [fill_parent(), image(DIM, 0, raycast=True)], [
        node("Card", [rect((0.5, 0.5), None, (0.5, 0.5), (0, 20), (600, 900 - 16)),
                      image(CARD, 40, CARD_EDGE, 6, raycast=True)], card_children),
        node("Confirm", [fill_parent(), image("#14101C80", 0, raycast=True)], confirm_children, active=False),
    ], active=False)
    return {
        "name": "UI_Settings",
        "components": [
            fill_parent(),
            {"type": "Canvas", "sortOrder": 40},
            {"type": "UI_Panel_Settings", "panel": "Panel",
             "musicSlider": f"{card}/MusicSlider", "soundSlider": f"{card}/SoundSlider",
             "musicValueText": f"{card}/MusicValue", "soundValueText": f"{card}/SoundValue",
             "muteToggle": f"{card}/Mute", "closeButton": f"{card}/Close", "doneButton": f"{card}/Done",
             "resetButton": f"{card}/Reset",
             "confirmPanel": confirm, "confirmResetButton": f"{confirm}/Card/Confirm",
             "cancelResetButton": f"{confirm}/Card/Cancel", "noticeText": f"{card}/Notice"},
        ],
        "children": [panel],
    }


def ad_video():
    card = "Panel/Card"
    card_children = [
        node("Ribbon", [rect((0.5, 1), None, (0.5, 0.5), (0, 0), (380, 56)), image(ORANGE, 28, ORANGE_EDGE, 4)], [
            label("Label", "DESKTOP STAND-IN", 26, fill_parent(), "#FFFFFF", outline=ORANGE_EDGE, thickness=3),
        ]),
        label("Title", "Rewarded video", 46, rect((0, 1), (1, 1), (0.5, 1), (0, -48), (-60, 64))),
        node("Screen", [rect((0.5, 1), None, (0.5, 1), (0, -124), (460, 260)), image("#2E2A3B", 24, "#14101C", 4)], [
            node("Clapper", [rect((0.5, 0.5), None, (0.5, 0.5), (0, 22), (150, 140)),
                             image("#FFFFFF", sprite="clapper")]),
            label("Caption", "A phone would play a video ad here.", 24, rect((0, 0), (1, 0), (0.5, 0), (0, 16), (-30, 48)),
                  "#FFFFFF", wrap=True),
        ]),
        label("Countdown", "Reward in 3 s", 34, rect((0, 1), (1, 1), (0.5, 1), (0, -402), (-60, 52)), BROWN),
        node("Bar", [rect((0.5, 1), None, (0.5, 1), (0, -466), (440, 28)), image(TRACK, 14, CARD_EDGE, 3)], [
            node("Fill", [fill_parent(4), image(GREEN, 10, imageType="Filled", fillMethod="Horizontal",
                                                 fillAmount=0)]),
        ]),
        label("Hint", "Your 200 gold comes when the video ends.", 24, rect((0, 1), (1, 1), (0.5, 1), (0, -508), (-60, 36)),
              CARD_EDGE),
        button("Close", rect((0.5, 0), None, (0.5, 0), (0, 32), (360, 88)), "Collect 200 <sprite=158>", GREEN,
               GREEN_EDGE, 34),
    ]
    panel = node("Panel", [fill_parent(), image(DIM, 0, raycast=True)], [
        node("Card", [rect((0.5, 0.5), None, (0.5, 0.5), (0, 0), (560, 680)), image(CARD, 40, ORANGE_EDGE, 6, True)],
             card_children),
    ], active=False)
    return {
        "name": "UI_AdVideo",
        "components": [
            fill_parent(),
            {"type": "Canvas", "sortOrder": 50},
            {"type": "AdVideoStandIn", "panel": "Panel", "countdownText": f"{card}/Countdown",
             "progress": f"{card}/Bar/Fill", "closeButton": f"{card}/Close",
             "waitingText": "Reward in {0} s", "readyText": "Thanks for watching!",
             "hintText": f"{card}/Hint", "waitingHint": "Your 200 gold comes when the video ends.",
             "readyHint": "Tap the button to collect your 200 gold."},
        ],
        "children": [panel],
    }


def write(rel, data):
    path = os.path.join(ROOT, "content", rel)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":  # other panel scripts borrow the pieces above
    write("templates/UI_Settings.json", settings_panel())
    write("templates/UI_AdVideo.json", ad_video())
    print("written")
