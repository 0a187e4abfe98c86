#!/usr/bin/env python3
"""Writes the interface templates of the quests, the tutorial and the worker panel. Layout
values live here, so moving a card or resizing a window is one edit; the heads-up display
(templates/UI_HUD.json) places these templates, and the sprites they name are in
content/sprites.json. Canvas units: 720 x 1280, y up, origin bottom-left.

Usage: scripts/ui_quest_panels.py <repository root>
"""
import json, os, sys

if len(sys.argv) != 2:
    sys.exit(__doc__)
ROOT = sys.argv[1]

# The heads-up display's own colours (see UI_HUD.json): dark pills with bright outlines over the
# world, cream cards with brown ink for windows.
PILL = "#2E2A3BE6"
GOLD_LINE = "#FFD54A"
CREAM = "#FFF9EE"
CREAM_DARK = "#F3E6CF"
INK = "#5A3E2B"
INK_SOFT = "#8A6B4A"
WHITE = "#FFFFFF"
OUTLINE = "#3B2A14"
GREEN = "#4DB53A"
GREEN_LINE = "#2E7D22"
GREY = "#B8AFA3"
ORANGE = "#FF9A1F"
DIM = "#1A1420B3"


def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    amax = amax or amin
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=0):
    return rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-2 * inset, -2 * inset))


def node(name, rect_c, *components, children=None, active=None):
    o = {"name": name, "components": [rect_c] + [c for c in components if c]}
    if active is not None:
        o["active"] = active
    if children:
        o["children"] = children
    return o


def image(color=WHITE, sprite=None, radius=None, outline=None, thickness=None, raycast=False, aspect=False):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if radius is not None:
        c["cornerRadius"] = radius
    if outline:
        c["outlineColor"] = outline
        c["outlineThickness"] = thickness or 3
    if aspect:
        c["preserveAspect"] = True
    return c


def text(value, size, color=WHITE, align="MiddleCenter", outline=OUTLINE, thickness=3, wrap=True):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "wrap": wrap, "color": color}
    if outline:
        c["outlineColor"] = outline
        c["outlineThickness"] = thickness
    return c


def label(name, rect_c, value, size, **kw):
    return node(name, rect_c, text(value, size, **kw))


def button(name, rect_c, caption, size=28, fill=GREEN, line=GREEN_LINE, interactable=True, radius=24, active=None,
           caption_color=WHITE, caption_outline=OUTLINE, children=None):
    b = {"type": "Button"}
    if not interactable:
        b["interactable"] = False
    kids = [label("Label", stretch(), caption, size, color=caption_color, outline=caption_outline)] + (children or [])
    return node(name, rect_c, image(fill, radius=radius, outline=line, thickness=4, raycast=True), b,
                children=kids, active=active)


def icon(name, rect_c, sprite, active=None):
    return node(name, rect_c, image(WHITE, sprite=sprite, aspect=True), active=active)


def write(rel, data):
    path = os.path.join(ROOT, "content", rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


# --- Quests ---------------------------------------------------------------------------------

THUMB_SIZE = (424, 108)
ROWS = 4  # rows in the main window: the longest list of the quest table


def thumbnail():
    """The quest card under the level badge: icon on the left, the goal and its progress."""
    w, h = THUMB_SIZE
    # Under the balances, inside the heads-up display's top band (see scripts/ui_panels.py).
    return node("Thumbnail", rect((0, 1), (0, 1), (0, 1), (16, -96), THUMB_SIZE),
                image(PILL, radius=24, outline=GOLD_LINE, thickness=3, raycast=True),
                {"type": "Button", "pressedScale": 0.97},
                {"type": "UI_QuestThumnail",
                 "currentTargetQuestImage_NotClear": "Thumbnail/IconFrame/NotClear",
                 "currentTargetQuestImage_Clear": "Thumbnail/IconFrame/Clear",
                 "currentTargetQuestImage": "Thumbnail/IconFrame/Icon",
                 "currentTargetQuestDescriptionText": "Thumbnail/Description",
                 "currentTargetQuestDescriptionProgressText": "Thumbnail/Progress",
                 "currentMainQuestClearText": "Thumbnail/ClearText",
                 "clearTextImage": "Thumbnail/IconFrame/Reward"},
                children=[
                    node("IconFrame", rect((0, 0.5), (0, 0.5), (0, 0.5), (14, 0), (88, 88)),
                         image("#FFF3D6", radius=44, outline=GOLD_LINE, thickness=3), children=[
                             icon("Icon", rect(size=(66, 66)), "can_apple"),
                             icon("Reward", rect(size=(62, 62)), "star", active=False),
                             icon("NotClear", rect((1, 0), (1, 0), (0.5, 0.5), (-6, 8), (38, 38)), "quest_scroll"),
                             icon("Clear", rect((1, 0), (1, 0), (0.5, 0.5), (-6, 8), (40, 40)), "check",
                                  active=False),
                         ]),
                    label("Tag", rect((0, 1), (1, 1), (0, 1), (116, -8), (-128, 26)), "QUEST", 18,
                          color=GOLD_LINE, align="MiddleLeft", thickness=2),
                    # Two lines above the progress, which has a row of its own.
                    label("Description", rect((0, 1), (1, 1), (0, 1), (116, -28), (-128, 50)), "", 23,
                          align="UpperLeft", thickness=2),
                    label("Progress", rect((1, 0), (1, 0), (1, 0), (-14, 4), (150, 24)), "( 0 / 1 )", 20,
                          color="#FFE58A", align="MiddleRight", thickness=2),
                    # Under the tag, where the description and the progress stood.
                    label("ClearText", rect((0, 0), (1, 1), (0, 0.5), (116, -15), (-128, -38)),
                          "Get your work reward!", 27, color="#B7F59A", align="MiddleLeft"),
                ])


def quest_row(i):
    p = f"MainWindow/Window/Rows/Row{i}/"
    h = 132
    return node(f"Row{i}", rect((0, 1), (1, 1), (0.5, 1), (0, -i * (h + 10)), (0, h)),
                image(WHITE, radius=22, outline="#E3CFAE", thickness=3),
                {"type": "UI_Panel_QuestInfoItem",
                 "_questIconBackgroundImage": p + "IconBackground", "_questIconImage": p + "IconBackground/Icon",
                 "_reward1IconImage": p + "Reward1Icon", "_reward2IconImage": p + "Reward2Icon",
                 "_questDescriptionText": p + "Description", "_reward1CountText": p + "Reward1Count",
                 "_reward2CountText": p + "Reward2Count", "_questProgressText": p + "Progress",
                 "_buttonClearActive": p + "Claim", "_buttonClearInactive": p + "Claimed",
                 "_buttonNotClear": p + "NotClear"},
                children=[
                    node("IconBackground", rect((0, 0.5), (0, 0.5), (0, 0.5), (14, 0), (96, 96)),
                         image(CREAM_DARK, radius=48), children=[icon("Icon", rect(size=(74, 74)), "can_apple")]),
                    label("Description", rect((0, 1), (1, 1), (0, 1), (124, -12), (-300, 60)), "", 25, color=INK,
                          align="UpperLeft", outline=None),
                    label("Progress", rect((0, 0), (0, 0), (0, 0), (124, 12), (140, 32)), "( 0 / 1 )", 22,
                          color=INK_SOFT, align="MiddleLeft", outline=None),
                    icon("Reward1Icon", rect((0, 0), (0, 0), (0, 0), (266, 10), (36, 36)), "gold"),
                    label("Reward1Count", rect((0, 0), (0, 0), (0, 0), (304, 10), (70, 36)), "x0", 24,
                          color=INK, align="MiddleLeft", outline=None),
                    icon("Reward2Icon", rect((0, 0), (0, 0), (0, 0), (370, 10), (36, 36)), "red_gem", active=False),
                    label("Reward2Count", rect((0, 0), (0, 0), (0, 0), (408, 10), (60, 36)), "x0", 24, color=INK,
                          align="MiddleLeft", outline=None),
                    button("Claim", rect((1, 0.5), (1, 0.5), (1, 0.5), (-14, 0), (132, 68)), "Claim", 28,
                           active=False),
                    button("Claimed", rect((1, 0.5), (1, 0.5), (1, 0.5), (-14, 0), (132, 68)), "Done", 26,
                           fill="#CFEFC4", line="#9CCB8E", interactable=False, caption_color=GREEN_LINE,
                           caption_outline=None, active=False),
                    button("NotClear", rect((1, 0.5), (1, 0.5), (1, 0.5), (-14, 0), (132, 68)), "In work", 24,
                           fill="#EEE6DA", line="#D6C8B4", interactable=False, caption_color=INK_SOFT,
                           caption_outline=None),
                ])


def main_window():
    """The main quest window over everything: the list's title, its progress, its rows and its
    reward. Its own canvas keeps it above the buttons of the heads-up display."""
    w = "MainWindow/Window/"
    return node("MainWindow", stretch(),
                {"type": "Canvas", "sortOrder": 40},
                {"type": "UI_QuestMain",
                 "StageIcon": w + "Header/Icon", "StageDescription": w + "Header/Title",
                 "ListQuestProgress": w + "Header/ListProgress",
                 "TMP_EntireStageQuestProgress": w + "Progress/Stage",
                 "TMP_MainQuestProgress": w + "Progress/Count", "Slider_MainQuestProgress": w + "Progress/Bar",
                 "Button_Reward": w + "Reward/Button", "Effect_Reward": w + "Reward/Sparkle",
                 "Image_RewardBackground": [w + "Reward/NotReady", w + "Reward/Ready"],
                 "Image_RewardImage": w + "Reward/Icon", "Text_RewardCountText": w + "Reward/Count",
                 "uiPanelQuestInfoItems": [w + f"Rows/Row{i}" for i in range(ROWS)],
                 "Button_Close": w + "Close"},
                active=False,
                children=[
                    node("Dim", stretch(), image(DIM, raycast=True)),
                    node("Window", rect(size=(650, 1000), pos=(0, -10)),
                         image(CREAM, radius=36, outline=INK_SOFT, thickness=6, raycast=True), children=[
                             node("Header", rect((0, 1), (1, 1), (0.5, 0.5), (0, -6), (-40, 104)),
                                  image(ORANGE, radius=30, outline="#C96A00", thickness=4), children=[
                                      node("IconFrame", rect((0, 0.5), (0, 0.5), (0, 0.5), (16, 0), (84, 84)),
                                           image(CREAM, radius=42)),
                                      icon("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (24, 0), (68, 68)), "can_apple"),
                                      # Clear of the list's progress on the right.
                                      label("Title", rect((0, 0), (1, 1), (0, 0.5), (114, 0), (-300, -10)), "", 34,
                                            align="MiddleLeft"),
                                      label("ListProgress", rect((1, 0.5), (1, 0.5), (1, 0.5), (-70, 0), (100, 50)),
                                            "(1/1)", 28),
                                  ]),
                             button("Close", rect((1, 1), (1, 1), (0.5, 0.5), (-18, -10), (72, 72)), "X", 34,
                                    fill="#FF6B5B", line="#B93A2C", radius=36),
                             node("Progress", rect((0, 1), (1, 1), (0.5, 1), (0, -92), (-60, 56)), children=[
                                 label("Caption", rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (190, 44)),
                                       "Quests done", 25, color=INK, align="MiddleLeft", outline=None),
                                 node("Bar", rect((0, 0.5), (1, 0.5), (0, 0.5), (196, 0), (-300, 30)),
                                      image("#E3D3BA", radius=15),
                                      {"type": "Slider", "interactable": False, "value": 0,
                                       "fillRect": w + "Progress/Bar/Fill"},
                                      children=[node("Fill", rect((0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0)),
                                                     image(WHITE, sprite="bar_fill"))]),
                                 label("Count", rect((1, 0.5), (1, 0.5), (1, 0.5), (0, 0), (96, 44)), "0/0", 28,
                                       color=INK, align="MiddleRight", outline=None),
                                 node("Stage", rect((1, 0.5), (1, 0.5), (1, 0.5), (0, 0), (96, 44)),
                                      text("", 20, color=INK_SOFT, outline=None), active=False),
                             ]),
                             node("Rows", rect((0, 1), (1, 1), (0.5, 1), (0, -166), (-44, ROWS * 142)),
                                  children=[quest_row(i) for i in range(ROWS)]),
                             node("Reward", rect((0, 0), (1, 0), (0.5, 0), (0, 26), (-44, 196)), children=[
                                 node("NotReady", stretch(), image("#EDE3D3", radius=26, outline="#D6C8B4",
                                                                   thickness=3)),
                                 node("Ready", stretch(), image("#FFF0B8", radius=26, outline=GOLD_LINE, thickness=5),
                                      active=False),
                                 icon("Sparkle", rect((0, 0.5), (0, 0.5), (0.5, 0.5), (66, 50), (56, 56)), "sparkle",
                                      active=False),
                                 label("Caption", rect((0, 1), (0, 1), (0, 1), (24, -14), (300, 36)), "List reward", 26,
                                       color=INK, align="MiddleLeft", outline=None),
                                 icon("Icon", rect((0, 0), (0, 0), (0, 0), (30, 24), (92, 92)), "gold"),
                                 label("Count", rect((0, 0), (0, 0), (0, 0), (132, 30), (150, 80)), "0", 44,
                                       color=INK, align="MiddleLeft", outline=None),
                                 button("Button", rect((1, 0.5), (1, 0.5), (1, 0.5), (-24, -6), (250, 96)),
                                        "Get reward", 32, interactable=False),
                             ]),
                         ]),
                ])


def quest_panel():
    return {"name": "UI_Quest",
            "components": [stretch(),
                           {"type": "UI_Panel_Quest", "_thumbnailQuest": "Thumbnail", "_mainQuest": "MainWindow"},
                           {"type": "QuestFlow"}],
            "children": [thumbnail(), main_window()]}


def reward_panel():
    """The reward panel: a card with the reward's icon and amount; a tap anywhere collects."""
    return {"name": "UI_QuestReward", "active": False,
            "components": [stretch(), {"type": "Canvas", "sortOrder": 45},
                           {"type": "UI_Panel_QuestClear",
                            "_colors": ["#7FD3FFAA", "#FF8A8AAA", "#FFD54AAA"],
                            "_backgroundSprites": ["card_diamond", "card_red_gem", "card_gold"],
                            "_iconSprites": ["reward_diamond", "reward_red_gem", "reward_gold"],
                            "_iconImage": "Card/Icon", "_iconBackgroundImage": "Card/Glow",
                            "_backgroundImage": "Card", "_rewardTypeText": "Card/Type",
                            "_rewardCountText": "Card/Count", "_button": "Tap"}],
            "children": [
                node("Tap", stretch(), image(DIM, raycast=True), {"type": "Button", "pressedScale": 1.0}),
                node("Card", rect(size=(520, 620)), image(WHITE, sprite="card_gold"), children=[
                    label("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -26), (0, 70)), "Reward!", 56),
                    node("Glow", rect(pos=(0, 40), size=(250, 250)), image("#FFD54AAA", radius=125)),
                    node("Icon", rect(pos=(0, 40), size=(80, 76)), image(WHITE, sprite="reward_gold")),
                    label("Type", rect((0, 0), (1, 0), (0.5, 0), (0, 150), (0, 40)), "Gold", 30),
                    label("Count", rect((0, 0), (1, 0), (0.5, 0), (0, 82), (0, 64)), "<sprite=0> 0", 50),
                    label("Hint", rect((0, 0), (1, 0), (0.5, 0), (0, 28), (0, 40)), "Tap to collect", 26,
                          color="#FFF6D0"),
                ]),
            ]}


def popup_item():
    """One "... is cleared!" pop-up; its animator plays quest_popup once."""
    return {"name": "UI_QuestPopUp",
            "components": [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (600, 84)),
                           {"type": "UI_Panel_QuestClearThumbnail_PopUp_Item", "targetQuestImage": "Icon",
                            "targetQuestDescription": "Text", "clearTextColor": "#FFE066"},
                           {"type": "Animator", "controller": "quest_popup"}],
            "children": [
                node("Back", stretch(), image("#2E2A3BF0", radius=42, outline="#B7F59A", thickness=4)),
                node("IconFrame", rect((0, 0.5), (0, 0.5), (0, 0.5), (12, 0), (64, 64)), image("#FFF3D6", radius=32)),
                icon("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (18, 0), (52, 52)), "check"),
                label("Text", rect((0, 0), (1, 1), (0, 0.5), (90, 0), (-106, -8)), "", 25, align="MiddleLeft",
                      thickness=2),
            ]}


def popup_spawner():
    return {"name": "UI_QuestPopUps",
            "components": [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -372), (600, 84)),
                           {"type": "UI_Panel_QuestClearThumbnail_PopUp", "item": "UI_QuestPopUp", "spacing": 96}]}


# --- Tutorial -------------------------------------------------------------------------------

INTRO_PAGES = [
    "Welcome to Cannery Village! The villagers are hungry, and you run their cannery.",
    "Hunt monsters for fruit, cook the fruit into cans in the kitchen, and sell the cans at your stand.",
    "Drag anywhere on the screen to walk. The hand shows you where to go first!",
]


# A pad the hand points at is in sight below the heads-up display's band (HUD_BAND of
# scripts/ui_panels.py, the camera framing's topInset) and above the speech bubble.
HAND_TOP_MARGIN = 264


def tutorial():
    """The tutorial's pieces on the tutorial canvas: the pointing hand, the speech bubble at the
    bottom, the introductory panel and the joystick hint. The stage's tutorial module finds them."""
    return {"name": "UI_Tutorial",
            "components": [stretch()],
            "children": [
                node("Hand", stretch(), {"type": "TutorialHand", "pointer": "Hand/Finger", "topMargin": HAND_TOP_MARGIN, "bottomMargin": 240}, active=False, children=[
                    node("Finger", rect((0, 0), (0, 0), (0.5, 0.5), (360, 640), (104, 104)),
                         image(WHITE, sprite="pointer", aspect=True)),
                ]),
                # Once the tutorial is done: the hand that shows the next goal (NextGoalPointer).
                node("Goal", stretch(), {"type": "NextGoalPointer", "hand": "Goal/Hand"}, children=[
                    node("Hand", stretch(), {"type": "TutorialHand", "pointer": "Goal/Hand/Finger", "topMargin": HAND_TOP_MARGIN,
                                             "bottomMargin": 240}, active=False, children=[
                        node("Finger", rect((0, 0), (0, 0), (0.5, 0.5), (360, 640), (96, 96)),
                             image(WHITE, sprite="pointer", aspect=True)),
                    ]),
                ]),
                node("JoystickHint", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 262), (300, 220)),
                     {"type": "UI_Panel_Tutorial_Joystick"}, active=False, children=[
                         node("Ring", rect(pos=(0, 30), size=(170, 170)), image(WHITE, sprite="joystick_base")),
                         node("Finger", rect(pos=(26, 4), size=(96, 96)), image(WHITE, sprite="hand", aspect=True),
                              {"type": "Animator", "controller": "tutorial_joystick"}),
                         label("Caption", rect((0, 0), (1, 0), (0.5, 0), (0, -6), (0, 40)), "Drag to walk", 30),
                     ]),
                node("Bubble", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 36), (672, 176)),
                     image(CREAM, radius=34, outline=INK_SOFT, thickness=5, raycast=True),
                     {"type": "UI_Tutorial", "tutorialGo": "Bubble", "talksTxt": "Bubble/Text"}, children=[
                         node("Next", stretch(), image("#00000000", raycast=True), {"type": "Button", "pressedScale": 1.0}),
                         node("AvatarFrame", rect((0, 0.5), (0, 0.5), (0, 0.5), (16, 6), (120, 120)),
                              image("#FFE3B0", radius=60, outline=GOLD_LINE, thickness=4)),
                         icon("Avatar", rect((0, 0.5), (0, 0.5), (0, 0.5), (24, 6), (104, 104)), "cook"),
                         label("Text", rect((0, 0), (1, 1), (0, 0.5), (152, 8), (-176, -40)), "", 27, color=INK,
                               align="MiddleLeft", outline=None),
                         label("Hint", rect((1, 0), (1, 0), (1, 0), (-22, 8), (200, 30)), "tap to continue", 20,
                               color=INK_SOFT, align="MiddleRight", outline=None),
                     ]),
                node("Intro", stretch(), {"type": "UI_Panel_Tutorial_Initial", "_scripts": INTRO_PAGES,
                                          "_text": "Intro/Card/Text", "_button": "Intro/Tap"}, active=False,
                     children=[
                         node("Tap", stretch(), image(DIM, raycast=True), {"type": "Button", "pressedScale": 1.0}),
                         node("Card", rect(size=(600, 560)), image(CREAM, radius=40, outline=INK_SOFT, thickness=6),
                              children=[
                                  node("Ribbon", rect((0, 1), (1, 1), (0.5, 0.5), (0, -10), (-60, 96)),
                                       image(ORANGE, radius=30, outline="#C96A00", thickness=4)),
                                  label("Title", rect((0, 1), (1, 1), (0.5, 0.5), (0, -10), (-80, 80)),
                                        "Cannery Village", 42),
                                  icon("Avatar", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -86), (150, 150)), "cook"),
                                  label("Text", rect((0, 0), (1, 1), (0.5, 0.5), (0, -40), (-80, -330)), "", 31,
                                        color=INK, outline=None),
                                  label("Hint", rect((0, 0), (1, 0), (0.5, 0), (0, 24), (0, 40)), "Tap to continue",
                                        24, color=INK_SOFT, outline=None),
                              ]),
                     ]),
            ]}



# --- Workers --------------------------------------------------------------------------------

def worker_card(name, x, sprite, title, blurb, key):
    p = f"Panel/Body/{name}/"
    return node(name, rect((0.5, 0), (0.5, 0), (0.5, 0), (x, 30), (300, 390)),
                image(WHITE, radius=26, outline="#E3CFAE", thickness=3), children=[
                    node("PortraitFrame", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -16), (132, 132)),
                         image(CREAM_DARK, radius=66)),
                    icon("Portrait", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -24), (116, 116)), sprite),
                    label("Name", rect((0, 1), (1, 1), (0.5, 1), (0, -156), (-20, 40)), title, 31, color=INK,
                          outline=None),
                    label("Blurb", rect((0, 1), (1, 1), (0.5, 1), (0, -198), (-36, 72)), blurb, 22,
                          color=INK_SOFT, outline=None),
                    button("Buy", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 18), (236, 84)), "", 30, children=[
                        icon("Coin", rect((0, 0.5), (0, 0.5), (0, 0.5), (40, 0), (52, 52)), "gold"),
                        node("Price", rect((0, 0), (1, 1), (0, 0.5), (100, 0), (-110, 0)),
                             dict(text("200", 36, align="MiddleLeft"), richText=False)),
                    ]),
                    node("Hired", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 18), (236, 84)),
                         image("#CFEFC4", radius=24, outline="#9CCB8E", thickness=4, raycast=True), active=False,
                         children=[icon("Check", rect((0, 0.5), (0, 0.5), (0, 0.5), (28, 0), (52, 52)), "check"),
                                   label("Label", rect((0, 0), (1, 1), (0, 0.5), (88, 0), (-96, 0)), "Hired", 34,
                                         color=GREEN_LINE, align="MiddleLeft", outline=None)]),
                ])


def workers():
    """The button on the main panel and the worker-unlock panel it opens, which slides up from
    below the screen over everything else."""
    return {"name": "UI_Workers",
            "components": [stretch()],
            "children": [
                # Under the +200 button, in the heads-up display's top band (scripts/ui_panels.py).
                node("Button", rect((1, 1), (1, 1), (1, 1), (-16, -164), (136, 60)),
                     image(PILL, radius=38, outline="#9CE36B", thickness=3, raycast=True),
                     {"type": "Button"}, {"type": "UI_AINpcPanelButton", "panel": "Panel", "badge": "Button/Badge"},
                     children=[
                         icon("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (8, 0), (46, 46)), "staff"),
                         label("Label", rect((0, 0), (1, 1), (0, 0.5), (58, 0), (-62, 0)), "Staff", 28,
                               align="MiddleLeft"),
                         node("Badge", rect((1, 1), (1, 1), (0.5, 0.5), (-6, -6), (30, 30)),
                              image("#FF5A4E", radius=15, outline=WHITE, thickness=3), active=False,
                              children=[label("Mark", stretch(), "!", 22, thickness=0, outline=None)]),
                     ]),
                node("Panel", stretch(), {"type": "Canvas", "sortOrder": 40},
                     {"type": "UI_AINpcPanel", "baseRectTransfrom": "Panel/Body", "closeButton": "Panel/Body/Close",
                      "unlockSaleGo": "Panel/Body/Cashier/Hired", "unlockSaleSpirceTxt": "Panel/Body/Cashier/Buy/Price",
                      "unlockSaleButton": "Panel/Body/Cashier/Buy",
                      "unlockDeliverGo": "Panel/Body/Delivery/Hired",
                      "unlockDeliverSpirceTxt": "Panel/Body/Delivery/Buy/Price",
                      "unlockDeliverButton": "Panel/Body/Delivery/Buy",
                      "offScreenPosition": [0, -620, 0]},
                     active=False, children=[
                         node("Dim", stretch(), image(DIM, raycast=True)),
                         node("Body", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 28), (680, 560)),
                              image(CREAM, radius=36, outline=INK_SOFT, thickness=6, raycast=True), children=[
                                  node("Ribbon", rect((0, 1), (1, 1), (0.5, 0.5), (0, -8), (-40, 96)),
                                       image(ORANGE, radius=30, outline="#C96A00", thickness=4), children=[
                                           label("Title", stretch(), "Hire workers", 38)]),
                                  button("Close", rect((1, 1), (1, 1), (0.5, 0.5), (-18, -8), (72, 72)), "X", 34,
                                         fill="#FF6B5B", line="#B93A2C", radius=36),
                                  worker_card("Cashier", -163, "cashier", "Cashier",
                                              "Serves the guests at the desk for you.", "sale"),
                                  worker_card("Delivery", 163, "delivery_man", "Delivery man",
                                              "Carries cans from the kitchens to the stands.", "deliver"),
                              ]),
                     ]),
            ]}


write("templates/UI_Quest.json", quest_panel())
write("templates/UI_QuestReward.json", reward_panel())
write("templates/UI_QuestPopUp.json", popup_item())
write("templates/UI_QuestPopUps.json", popup_spawner())
write("templates/UI_Tutorial.json", tutorial())
write("templates/UI_Workers.json", workers())
print("written")
