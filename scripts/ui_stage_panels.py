#!/usr/bin/env python3
"""Writes the building-upgrade panel, the next-stage question and the stage banner
(content/templates/UI_Upgrade.json, UI_StageTravel.json and UI_StageBanner.json). The heads-up
display places all three. Sizes are in layout units of the
720 x 1280 portrait screen; the pieces and colours are the settings panel's (ui_panels.py).

Run from anywhere: python3 scripts/ui_stage_panels.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_panels import (BROWN, CARD, CARD_EDGE, DIM, GREEN, GREEN_EDGE, INK, ORANGE, ORANGE_EDGE, RED, RED_EDGE,
                       TRACK, button, fill_parent, image, label, node, rect, text, write)

GEM, GEM_EDGE = "#F06292", "#A0244E"  # red-gem buttons
ROW = "#F5E6CC"


def option_row(name, y, path, gem):
    """One upgrade option: its icon; its title with its level beside it and the value now and
    next under them; the buying button with its cost on the right."""
    color, edge = (GEM, GEM_EDGE) if gem else (GREEN, GREEN_EDGE)
    return node(name, [rect((0, 1), (1, 1), (0.5, 1), (0, y), (-48, 140)), image(ROW, 28, CARD_EDGE, 3)], [
        node("Icon", [rect((0, 0.5), None, (0, 0.5), (18, 0), (88, 88)), image("#FFFFFF", sprite="star")]),
        label("Title", "", 32, rect((0, 1), None, (0, 1), (122, -14), (190, 48)), align="MiddleLeft"),
        label("Level", "", 22, rect((0, 1), None, (0, 1), (312, -16), (96, 44)), BROWN, "MiddleRight"),
        label("Value", "", 32, rect((0, 0), None, (0, 0), (122, 14), (286, 52)), "#2E7D22", "MiddleLeft"),
        button("Button", rect((1, 0.5), None, (1, 0.5), (-18, 0), (200, 92)), "", color, edge, 34, 30),
    ])


def slot(base):
    return {"icon": f"{base}/Icon", "titleText": f"{base}/Title", "levelText": f"{base}/Level",
            "valueText": f"{base}/Value", "upgradeButton": f"{base}/Button",
            "upgradeButtonText": f"{base}/Button/Label"}


def upgrade_panel():
    card = "Panel/Card"
    pill = lambda name, x: node(name, [rect((0, 1), None, (0, 1), (x, -142), (280, 50)),
                                       image("#FFFFFF", 26, CARD_EDGE, 3)], [
        label("Label", "", 26, fill_parent(), BROWN),
    ])
    card_children = [
        node("Icon", [rect((0, 1), None, (0, 1), (28, -20), (104, 104)), image("#FFFFFF", sprite="cook")]),
        # The building's level on a badge over the foot of its picture.
        node("Level", [rect((0, 1), None, (0.5, 1), (80, -96), (100, 44)), image(ORANGE, 22, ORANGE_EDGE, 4)], [
            label("Label", "Lv 1", 28, fill_parent(), "#FFFFFF", outline=ORANGE_EDGE, thickness=3),
        ]),
        label("Title", "Kitchen", 36, rect((0, 1), None, (0, 1), (148, -26), (392, 56)), align="MiddleLeft"),
        label("Next", "", 24, rect((0, 1), None, (0, 1), (148, -84), (430, 40)), BROWN, "MiddleLeft"),
        button("Close", rect((1, 1), None, (1, 1), (-20, -24), (72, 72)), "\u00d7", RED, RED_EDGE, 48, 36),
        pill("Category1", 44),
        pill("Category2", 356),
        option_row("Option1", -216, card, gem=False),
        option_row("Option2", -370, card, gem=True),
        label("Balance", "", 30, rect((0, 0), (1, 0), (0.5, 0), (0, 18), (-60, 48)), INK),
    ]
    # A card at the foot of the screen, so the building stays in sight; no backdrop, so the
    # player can still walk off the pad above it.
    panel = node("Panel", [fill_parent()], [
        node("Card", [rect((0.5, 0), None, (0.5, 0), (0, 28), (680, 590)), image(CARD, 40, CARD_EDGE, 6, True)],
             card_children),
    ], active=False)
    return {
        "name": "UI_Upgrade",
        "components": [
            fill_parent(),
            {"type": "Canvas", "sortOrder": 30},
            {"type": "UI_Panel_BuildingEnhancement", "panel": "Panel",
             "titleIcon": f"{card}/Icon", "titleText": f"{card}/Title", "levelText": f"{card}/Level/Label",
             "nextLevelText": f"{card}/Next", "category1Text": f"{card}/Category1/Label",
             "category2Text": f"{card}/Category2/Label", "option1": slot(f"{card}/Option1"),
             "option2": slot(f"{card}/Option2"), "balanceText": f"{card}/Balance", "closeButton": f"{card}/Close"},
        ],
        "children": [panel],
    }


def stage_travel():
    card = "Panel/Card"
    card_children = [
        node("Picture", [rect((0.5, 1), None, (0.5, 0.5), (0, 0), (150, 150)), image("#FFFFFF", sprite="palm")]),
        label("Title", "On to the bay!", 46, rect((0, 1), (1, 1), (0.5, 1), (0, -88), (-60, 64))),
        label("Body", "Every quest of the village is done. Sail on to the bay: bananas, mangoes and "
                      "pineapples, and new buildings to open.",
              25, rect((0, 1), (1, 1), (0.5, 1), (0, -160), (-80, 100)), BROWN, wrap=True),
        # What stays and what comes along: StageTravel fills both boxes as the question opens.
        node("Left", [rect((0, 1), (1, 1), (0.5, 1), (0, -274), (-64, 168)), image(ROW, 24, CARD_EDGE, 3)], [
            label("Title", "Left behind", 26, rect((0, 1), (1, 1), (0.5, 1), (0, -10), (-32, 34)), RED_EDGE),
            label("Lines", "", 24, rect((0, 0), (1, 1), (0.5, 0), (0, 10), (-32, -52)), BROWN, wrap=True),
        ]),
        node("Arrive", [rect((0, 1), (1, 1), (0.5, 1), (0, -458), (-64, 128)), image(ROW, 24, CARD_EDGE, 3)], [
            label("Title", "You arrive with", 26, rect((0, 1), (1, 1), (0.5, 1), (0, -10), (-32, 34)), GREEN_EDGE),
            label("Lines", "", 24, rect((0, 0), (1, 1), (0.5, 0), (0, 10), (-32, -52)), BROWN, wrap=True),
        ]),
        button("Stay", rect((0, 0), None, (0, 0), (32, 32), (236, 88)), "Not yet", GREEN, GREEN_EDGE, 30),
        button("Go", rect((1, 0), None, (1, 0), (-32, 32), (236, 88)), "Let's go!", ORANGE, ORANGE_EDGE, 30),
    ]
    panel = node("Panel", [fill_parent(), image(DIM, 0, raycast=True)], [
        node("Card", [rect((0.5, 0.5), None, (0.5, 0.5), (0, -20), (600, 720)), image(CARD, 40, ORANGE_EDGE, 6, True)],
             card_children),
    ], active=False)
    return {
        "name": "UI_StageTravel",
        "components": [
            fill_parent(),
            {"type": "Canvas", "sortOrder": 45},
            {"type": "StageTravel", "panel": "Panel", "confirmButton": f"{card}/Go",
             "cancelButton": f"{card}/Stay",
             "leftBehindText": f"{card}/Left/Lines", "arrivalText": f"{card}/Arrive/Lines",
             "goldLeftFormat": "<sprite=0> {0} gold above the {1} you start with",
             "coinsLeftFormat": "<sprite=158> {0} coins on the desk",
             "goodsLeftFormat": "{0} fruit and cans",
             "buildingsLeftText": "The village's buildings and upgrades",
             "arrivalFormat": "<sprite=0> {0}   <sprite=4> {1}   <sprite=2> {2}",
             "bothWorkersText": "Your cashier and delivery man come along",
             "cashierText": "Your cashier comes along",
             "deliveryManText": "Your delivery man comes along"},
        ],
        "children": [panel],
    }


# What the stage banner says on each stage; {0} is the stage's name. The arrival's camera starts
# at cameraFrom from the player (the bay's: over the pier, where the desk stands).
STAGE_MOMENTS = [
    {"stageLevel": 1, "name": "Cannery Village", "arrivalText": "Open the apple kitchen to start your cannery!",
     "clearedTitle": "Village complete!", "clearedText": "Every quest is done. Tap the quest card to sail on!",
     "cameraFrom": [0, 6]},
    {"stageLevel": 2, "name": "The Bay", "arrivalText": "Bananas, mangoes and pineapples. Open the banana grove first!",
     "clearedTitle": "The bay is yours!", "clearedText": "Every quest of the bay is done. Well played!",
     "cameraFrom": [8.5, -1]},
]


def stage_banner():
    """The banner of a stage's big moments across the top of the screen; it takes no taps."""
    banner = node("Banner", [rect((0.5, 1), None, (0.5, 1), (0, -392), (640, 176)), image(ORANGE, 36, ORANGE_EDGE, 6)], [
        node("Shine", [rect((0, 1), (1, 1), (0.5, 1), (0, -8), (-24, 60)), image("#FFFFFF40", 28)]),
        label("Title", "", 54, rect((0, 1), (1, 1), (0.5, 1), (0, -14), (-40, 76)), "#FFFFFF", outline=ORANGE_EDGE,
              thickness=4),
        label("Subtitle", "", 24, rect((0, 0), (1, 0), (0.5, 0), (0, 16), (-48, 72)), BROWN, wrap=True),
    ], active=False)
    return {
        "name": "UI_StageBanner",
        "components": [
            fill_parent(),
            {"type": "Canvas", "sortOrder": 35},
            {"type": "StageBanner", "banner": "Banner", "titleText": "Banner/Title", "subtitleText": "Banner/Subtitle",
             "showSeconds": 3.5, "effect": "confetti", "soundIndex": 17, "arrivalZoomOut": 3,
             "arrivalZoomSeconds": 2.5, "stages": STAGE_MOMENTS},
        ],
        "children": [banner],
    }


write("templates/UI_Upgrade.json", upgrade_panel())
write("templates/UI_StageBanner.json", stage_banner())
write("templates/UI_StageTravel.json", stage_travel())
print("written")
