#!/usr/bin/env python3
"""Writes the heads-up display (content/templates/UI_HUD.json), the settings panel, the
rewarded-video stand-in and the gem exchange (UI_Settings.json, UI_AdVideo.json,
UI_GemExchange.json), which the heads-up display places. Sizes are in layout units of the
720 x 1280 portrait screen.

The heads-up display keeps to a band at the top of the screen (HUD_BAND high), so the world
below it stays in view: the camera frames the player and the pad on offer under it (the stage
scenes' CameraController.topInset is this band).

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


# --- The heads-up display ------------------------------------------------------------------

PILL = "#2E2A3BE6"
MAIN = "BranchCanvasGame/UI_Panel_Main"
MARGIN = 16          # from the screen's edges
ROW1, ROW1_H = 20, 64  # the balances' row, from the top
ROW2 = ROW1 + ROW1_H + 12  # the quest card's and the buttons' row
CHIP, CHIP_STEP = (84, 40), 90
CHIPS_Y = ROW2 + 116
HUD_BAND = CHIPS_Y + CHIP[1] + 8  # everything the display keeps on screen lies above this line


def top_left(x, y, size):
    return rect((0, 1), None, (0, 1), (x, -y), size)


def top_right(x, y, size):
    return rect((1, 1), None, (1, 1), (-x, -y), size)


def pill_label(name, value, size, color):
    return label(name, value, size, fill_parent(), color, outline="#3B2A14", thickness=3)


def balance_pill(name, x, width, line, text_name, value, color, extra=(), children=()):
    return node(name, [top_left(x, ROW1, (width, ROW1_H)), image(PILL, ROW1_H // 2, line, 4, raycast=bool(extra)),
                       *extra], [pill_label(text_name, value, 32, color), *children])


GOODS = [("TomatoText", 6), ("CucumberText", 109), ("BeanText", 98), ("TomatoCanText", 104),
         ("CucumberCanText", 31), ("BeanCanText", 75)]


def chip(i, name, icon):
    return node(name, [rect((0, 0.5), None, (0, 0.5), (i * CHIP_STEP, 0), CHIP),
                       image("#FFF6E0EE", CHIP[1] // 2, "#C98A2B", 2),
                       text(f"<sprite={icon}> 0", 26, BROWN, outline="#3B2A14", thickness=0)], active=False)


def hud():
    gold_x = MARGIN + 116 + 10
    main_children = [
        balance_pill("GoldPill", gold_x, 196, "#FFD54A", "GoldText", "<sprite=158> 0", "#FFE58A",
                     extra=[{"type": "CurrencyView", "GoldText": f"{MAIN}/GoldPill/GoldText",
                             "RedGemText": f"{MAIN}/RedGemPill/RedGemText",
                             "DiamondText": f"{MAIN}/DiamondPill/DiamondText"}]),
        balance_pill("RedGemPill", gold_x + 206, 122, "#FF8A8A", "RedGemText", "<sprite=4> 0", "#FFD1D1"),
        # The diamonds open the gem exchange; the badge says they can be tapped.
        balance_pill("DiamondPill", gold_x + 338, 122, "#7FD3FF", "DiamondText", "<sprite=2> 0", "#D6F1FF",
                     extra=[{"type": "Button"}, {"type": "GemExchangeButton"}],
                     children=[node("Badge", [rect((1, 1), None, (0.5, 0.5), (-6, -2), (28, 28)),
                                              image(GREEN, 14, "#FFFFFF", 3)],
                                    [label("Mark", "+", 24, fill_parent(), "#FFFFFF")])]),
        node("LevelBadge", [top_left(MARGIN, ROW1, (116, ROW1_H)), image(PILL, 20, "#7FD3FF", 3),
                            {"type": "LevelView", "CurrentLevelText": f"{MAIN}/LevelBadge/Level",
                             "CurrentExpText": f"{MAIN}/LevelBadge/Exp",
                             "CurrentExpSlider": f"{MAIN}/LevelBadge/ExpBar"}], [
            label("Level", "1", 34, rect((0, 0), (0, 1), (0, 0.5), (6, 4), (40, 0)), "#7FD3FF", outline="#3B2A14",
                  thickness=3),
            label("Exp", "0 / 20", 20, rect((0, 1), (1, 1), (0, 1), (48, -6), (-54, 26)), "#FFFFFF",
                  outline="#3B2A14", thickness=3),
            node("ExpBar", [rect((0, 0), (1, 0), (0, 0), (48, 10), (-58, 14)), image("#00000080", 7),
                            {"type": "Slider", "interactable": False, "value": 0,
                             "fillRect": f"{MAIN}/LevelBadge/ExpBar/Fill"}], [
                node("Fill", [rect((0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0)), image("#7FD3FF", 7)]),
            ]),
        ]),
        # The goods carried, under the quest card: the shown ones fill the slots from the left.
        node("InventoryRow", [top_left(MARGIN, CHIPS_Y, (CHIP_STEP * len(GOODS), CHIP[1])),
                              {"type": "InventoryView", "packShownLabels": True,
                               **{name: f"{MAIN}/InventoryRow/{name}" for name, _ in GOODS}}],
             [chip(i, name, icon) for i, (name, icon) in enumerate(GOODS)]),
        # Nothing binds this one in play (the count over the player's head is the bag's view); it
        # stays for panels that show the bag.
        node("CapacityBar", [top_left(MARGIN, HUD_BAND, (200, 36))], [
            node("CurrentInventoryCount", [fill_parent(), image(PILL, 18, "#FFFFFF", 2),
                                           {"type": "CurrentInventoryCountView",
                                            "_text": f"{MAIN}/CapacityBar/CurrentInventoryCount/Label",
                                            "fill": f"{MAIN}/CapacityBar/CurrentInventoryCount/Fill"}], [
                node("Fill", [fill_parent(4), image("#6CD86A", 14, imageType="Filled", fillMethod="Horizontal",
                                                    fillAmount=0)]),
                label("Label", "0/0", 24, fill_parent(), "#FFFFFF", outline="#3B2A14", thickness=3),
            ], active=False),
        ]),
        node("SettingsButton", [top_right(MARGIN, ROW1, (ROW1_H, ROW1_H)), image(PILL, ROW1_H // 2, "#FFFFFF", 3,
                                                                               raycast=True),
                                {"type": "Button"}, {"type": "SettingsButton"}], [
            node("Icon", [rect(size=(44, 44)), image("#FFFFFF", sprite="gear")]),
        ]),
        # The rewarded video, at the head of the buttons' column; Staff (UI_Workers) is under it.
        node("AdButton", [top_right(MARGIN, ROW2, (136, 60)), image(PILL, 24, "#FFB23E", 4, raycast=True),
                          {"type": "Button"},
                          # After a paid video the button rests, counting down (content: 3 minutes).
                          {"type": "AD2AddCoin", "cooldownSeconds": 180,
                           "label": "BranchCanvasGame/UI_Panel_Main/AdButton/Label", "readyText": "+200",
                           "waitingText": "{0}"}], [
            node("Icon", [rect((0, 0.5), None, (0, 0.5), (8, 2), (46, 46)), image("#FFFFFF", sprite="clapper")]),
            label("Label", "+200", 28, rect((0, 0), (1, 1), (0, 0.5), (56, 0), (-60, 0)), "#FFE58A",
                  outline="#3B2A14", thickness=3),
        ]),
        {"template": "UI_Quest", "name": "Quest"},
        {"template": "UI_QuestPopUps", "name": "QuestPopUps"},
        {"template": "UI_QuestReward", "name": "QuestReward"},
        {"template": "UI_Workers", "name": "Workers"},
    ]
    main = node("UI_Panel_Main", [fill_parent(), {
        "type": "UI_Panel_Main", "LevelView": f"{MAIN}/LevelBadge", "CurrencyView": f"{MAIN}/GoldPill",
        "InventoryView": f"{MAIN}/InventoryRow", "UI_Panel_Quest": f"{MAIN}/Quest",
        "UI_Panel_QuestClear": f"{MAIN}/QuestReward", "UI_Panel_QuestClearThumbnail_PopUp": f"{MAIN}/QuestPopUps"}],
        main_children)
    # Shown while saves fail, at the foot of the buttons' column.
    save_notice = node("SaveNotice", [top_right(MARGIN, ROW2 + 136, (200, 40)),
                                      {"type": "SaveNotice", "Notice": "BranchCanvasGame/SaveNotice/Notice"}], [
        node("Notice", [fill_parent(), image("#8E1B1BE6", 20, "#FFD1C7", 3)], [
            label("Label", "Not saved, retrying", 22, fill_parent(), "#FFFFFF", outline="#4A0E0E", thickness=2),
        ], active=False),
    ])
    return {
        "name": "UI_HUD",
        "components": [
            {"type": "Canvas", "sortOrder": 0},
            {"type": "UIManager", "_rootCanvas": ".", "_branchCanvasJoystick": "BranchCanvasJoystick",
             "_branchCanvasGame": "BranchCanvasGame", "_branchCanvasTutorial": "BranchCanvasTutorial",
             "_branchCanvasGuide": "BranchCanvasGuide", "_joystick": "", "_ui_Panel_Main": MAIN},
        ],
        "children": [
            node("BranchCanvasJoystick", [{"type": "Canvas", "sortOrder": 0}]),
            node("BranchCanvasGame", [{"type": "Canvas", "sortOrder": 10}], [main, save_notice]),
            node("BranchCanvasTutorial", [{"type": "Canvas", "sortOrder": 20}],
                 [{"template": "UI_Tutorial", "name": "UI_Tutorial"}]),
            node("BranchCanvasGuide", [{"type": "Canvas", "sortOrder": 30}]),
            {"template": "UI_Settings", "name": "UI_Settings"},
            {"template": "UI_AdVideo", "name": "UI_AdVideo"},
            {"template": "UI_GemExchange", "name": "UI_GemExchange"},
            {"template": "UI_Upgrade", "name": "UI_Upgrade"},
            {"template": "UI_StageTravel", "name": "UI_StageTravel"},
            {"template": "UI_StageBanner", "name": "UI_StageBanner"},
        ],
    }


def gem_exchange():
    card = "Panel/Card"
    card_children = [
        node("Ribbon", [rect((0.5, 1), None, (0.5, 0.5), (0, 0), (380, 64)), image("#7FD3FF", 30, "#2F7FB0", 4)], [
            label("Label", "Gem exchange", 34, fill_parent(), "#FFFFFF", outline="#2F7FB0", thickness=3),
        ]),
        button("Close", rect((1, 1), None, (1, 1), (-20, -20), (64, 64)), "\u00d7", RED, RED_EDGE, 44, 32),
        node("Diamond", [rect((0.5, 1), None, (0.5, 1), (-110, -76), (110, 110)), image("#FFFFFF", sprite="diamond")]),
        label("Arrow", "\u2192", 56, rect((0.5, 1), None, (0.5, 1), (0, -104), (80, 56)), CARD_EDGE),
        node("RedGem", [rect((0.5, 1), None, (0.5, 1), (110, -76), (110, 110)), image("#FFFFFF", sprite="red_gem")]),
        label("Rate", "", 40, rect((0, 1), (1, 1), (0.5, 1), (0, -200), (-60, 56)), INK),
        label("Body", "Quest lists pay diamonds. Trade them for red gems, which make kitchens cook and the desk "
                      "serve faster.", 26, rect((0, 1), (1, 1), (0.5, 1), (0, -264), (-70, 100)), BROWN, wrap=True),
        label("Balance", "", 28, rect((0, 1), (1, 1), (0.5, 1), (0, -374), (-60, 44)), CARD_EDGE),
        button("Trade", rect((0.5, 0), None, (0.5, 0), (0, 32), (320, 88)), "Trade a diamond", GREEN, GREEN_EDGE,
               32),
    ]
    panel = node("Panel", [fill_parent(), image(DIM, 0, raycast=True)], [
        node("Card", [rect((0.5, 0.5), None, (0.5, 0.5), (0, 0), (560, 560)), image(CARD, 40, "#2F7FB0", 6, True)],
             card_children),
    ], active=False)
    return {
        "name": "UI_GemExchange",
        "components": [
            fill_parent(),
            {"type": "Canvas", "sortOrder": 40},
            {"type": "UI_Panel_GemExchange", "panel": "Panel", "tradeButton": f"{card}/Trade",
             "closeButton": f"{card}/Close", "rateText": f"{card}/Rate", "balanceText": f"{card}/Balance",
             "redGemsPerDiamond": 3, "rateFormat": "1 <sprite=2>  =  {0} <sprite=4>",
             "balanceFormat": "You have {0} <sprite=2> and {1} <sprite=4>"},
        ],
        "children": [panel],
    }


def write(rel, data):
    path = os.path.join(ROOT, "content", rel)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":  # other panel scripts borrow the pieces above
    write("templates/UI_HUD.json", hud())
    write("templates/UI_Settings.json", settings_panel())
    write("templates/UI_AdVideo.json", ad_video())
    write("templates/UI_GemExchange.json", gem_exchange())
    print("written")
