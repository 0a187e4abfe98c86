#!/usr/bin/env python3
"""Writes content/scenes/showcase.json: every sprite of content/sprites.json on a sheet of
labelled cards, and a strip of live demos under it (the joystick walk, a looping animator
state, a tween, a shake, a burst of coins with a sound on a button), with a banner of rich
text on top.

Run it from anywhere after adding or renaming a sprite: `python3 scripts/make-showcase-scene.py`.
A sprite that no card lists stops the script with its name; add it to a card below. Edits made
by hand to the scene are lost on the next run.

The layout is worked out in logical pixels of the 720 x 1280 portrait screen (y down) and
written in world units of the showcase camera (orthographic size 10: 64 pixels a unit).
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SPRITES = {k: v for k, v in json.loads((ROOT / "content/sprites.json").read_text()).items() if not k.startswith("_")}

SCREEN_W, SCREEN_H = 720, 1280
CAMERA_SIZE = 10
PPU = SCREEN_H / (2 * CAMERA_SIZE)  # screen pixels per world unit
SPRITE_PPU = 128                    # the catalog's pixels per unit (sprites.json default)

# Cards of the sheet: key -> (title, sprite names). Sprites whose names share the card's
# `strip` prefix are labelled without it; the title says what was left off.
CARDS = {
    "fruit": ("Fruit", ["apple", "orange", "kiwifruit", "grapes", "strawberry", "banana", "watermelon", "peach",
                        "cherries", "pineapple", "mango", "lemon", "pear", "coconut", "blueberries"]),
    "cans": ("Cans · can_…", [f"can_{f}" for f in [
        "apple", "orange", "kiwifruit", "grapes", "strawberry", "banana", "watermelon", "peach", "cherries",
        "pineapple", "mango", "lemon", "pear", "coconut", "blueberries"]]),
    "buildings": ("Buildings", ["kitchen", "stand", "desk"]),
    "props": ("Props", ["blender", "cash_machine", "sign_apple", "crate_apple", "sign_orange", "crate_orange",
                        "sign_kiwifruit", "crate_kiwifruit", "sign_blank", "basket"]),
    "people": ("People", ["hero", "delivery_man", "cashier", "cook", "hat_hard"]),
    "pads": ("Pads and lots", ["pad", "pad_trade", "pad_npc", "pad_payment", "pad_money", "pad_locked",
                               "pad_unlock", "lot", "pad_upgrade"]),
    "monsters": ("Monsters · monster_…", ["monster_alien", "monster_ghost", "monster_octopus", "monster_ogre",
                                         "monster_dino", "monster_bug"]),
    "ground": ("Ground and fences", ["grass", "grass_patch", "meadow_apple", "meadow_orange", "meadow_kiwifruit",
                                     "path", "plaza", "water", "shadow", "hedge", "fence", "fence_rail",
                                     "fence_post", "barrier", "sand_patch"]),
    "money": ("Money", ["coin", "gold", "money_pile", "money_bag", "banknote", "diamond", "red_gem", "app_icon",
                        "reward_gold", "reward_diamond", "reward_red_gem"]),
    "nature": ("Nature", ["tree", "pine", "palm", "bush", "rock", "mushroom", "flower_tulip", "flower_sunflower",
                          "flower_blossom", "flower_hibiscus", "clover", "tuft", "shell", "beach_umbrella"]),
    "interface": ("Interface", ["panel", "button", "button_blue", "button_orange", "bar_fill", "joystick_base",
                                "joystick_knob", "dot", "card_gold", "card_diamond", "card_red_gem"]),
    "icons": ("Icons", ["star", "sparkle", "heart", "check", "lock", "arrow", "hand", "pointer", "gear", "music_note",
                        "speaker", "clapper", "weapon_blade", "hand_left", "hand_right", "quest_scroll", "staff",
                        "storage_box", "stopwatch"]),
    "outfits": ("NPC outfits", [f"head_{i}" for i in range(1, 5)] +
                ["hair_long", "hair_short", "hair_bun", "hair_bob"] +
                [f"guest_body_{i}" for i in range(1, 5)] + ["delivery_body_1", "delivery_body_2"] +
                ["leg_jeans", "leg_khaki", "leg_grey", "leg_navy", "scarf_red", "scarf_blue", "scarf_green",
                 "hat_cap", "hat_straw", "hat_top", "hat_bow", "bag_hand", "bag_back", "bag_purse", "bag_shopping",
                 "bag_box"]),
}
STRIP = {"cans": "can_", "monsters": "monster_"}
BIG = {"kitchen", "stand", "desk"}  # two columns and two rows each

# Rows of the sheet, top to bottom: (card, columns) side by side.
ROWS = [
    [("fruit", 5), ("cans", 5), ("people", 2)],
    [("buildings", 6), ("props", 5)],
    [("pads", 5), ("monsters", 4), ("money", 6)],
    [("ground", 8), ("nature", 7)],
    [("interface", 6), ("icons", 10)],
    [("outfits", 15)],
]

# Looks per card: the card's sprite and tint, the label colour. Pads and lots lie on the lawn
# in the game, and the interface pieces are pale: each is shown on what it is drawn over.
CREAM = ("panel", None, "#6B4E35")
THEMES = {"pads": ("meadow_apple", None, "#2F5A22"), "interface": ("panel", "#4A4262", "#F4ECDD")}

MARGIN = 10          # screen edge to the outermost cards
GAP = 8              # between cards in a row
PAD = 6              # card edge to its cells, left and right
PAD_TOP = 16         # card top to its first cell (the title tab sits on the edge)
PAD_BOTTOM = 4
ROW_GAP = 16         # between rows of cards (room for the next title tab)
CELL_H = 60          # one cell: the sprite box and one or two label lines
LABEL_H = 22         # the strip of label lines under the sprite box
LINE_GAP = 0.5       # between the two lines of a long name
LABEL_PX = 10.5      # label font, in screen pixels
MIN_ONE_LINE_PX = 9  # a long name shrinks to this before it takes two lines
TAB_H, TAB_PX = 24, 13
BANNER = (10, 8, 700, 92)  # x, y, w, h
SHEET_TOP = 114
DEMO_H = 160
HERO_SCALE = 1.2
HERO_W, HERO_H = (n * PPU / SPRITE_PPU * HERO_SCALE for n in (150, 170))  # the hero sprite, on screen
GOLD = "#FFD65A"

# DejaVu Sans Bold advance widths in ems, for fitting labels; `measure` below is only an
# estimate, the showcase test measures the real text.
_EM = {**{c: .70 for c in "abdghnopqu0123456789"}, "c": .59, "e": .68, "f": .44, "i": .34, "j": .34, "k": .67,
       "l": .34, "m": 1.04, "r": .49, "s": .6, "t": .48, "v": .65, "w": .93, "x": .66, "y": .65, "z": .57, "_": .5,
       " ": .35, "…": 1.0, "+": .84}


def measure(text, px):
    return sum(_EM.get(c, .75) for c in text) * px


def world(x, y):
    return [round((x - SCREEN_W / 2) / PPU, 4), round((SCREEN_H / 2 - y) / PPU, 4)]


def units(px):
    return round(px / PPU, 4)


def natural_px(name):
    """The sprite's size on screen at scale 1."""
    d = SPRITES[name]
    w, h = d.get("size", [136, 128]) if "emoji" not in d else [136, 128]
    k = PPU / d.get("pixelsPerUnit", SPRITE_PPU)
    return w * k, h * k


def obj(name, pos=None, components=None, children=None, scale=None):
    o = {"name": name}
    if pos is not None:
        o["position"] = pos
    if scale is not None:
        o["scale"] = scale
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def renderer(sprite, layer, order=0, size=None, color=None):
    c = {"type": "SpriteRenderer", "sprite": sprite, "sortingLayer": layer}
    if order:
        c["sortingOrder"] = order
    if size:
        c["size"] = [units(size[0]), units(size[1])]
    if color:
        c["color"] = color
    return c


def world_text(text, px, color, outline=None, order=0):
    c = {"type": "WorldText", "text": text, "fontSize": units(px), "color": color}
    if outline is None:
        c["outlineWidth"] = 0
    else:
        c["outlineWidth"], c["outlineColor"] = outline
    if order:
        c["sortingOrder"] = order
    return c


def panel(name, x, y, w, h, theme, order=1):
    """A card: the rounded panel drawn live at its size, so its corners keep their width."""
    sprite, tint, _ = theme
    return obj(name, world(x + w / 2, y + h / 2), [renderer(sprite, "Ground", order, (w, h), tint)])


def tab(title, cx, y):
    """The card's title on an orange tab that sits on the card's top edge."""
    w = measure(title, TAB_PX) + 32
    return obj("Title", world(cx, y), [renderer("button_orange", "Ground", 3, (w, TAB_H))],
               [obj("Text", [0, 0], [world_text(title, TAB_PX, "#FFFFFF", [2.5, "#8A4A08"], order=1)])])


def fit_label(text, width):
    """One line when it fits (a little smaller type is fine), else two lines split after the
    last underscore; smaller type only when a line still runs over."""
    lines = [text]
    if measure(text, MIN_ONE_LINE_PX) > width and "_" in text[:-1]:
        cut = text.rindex("_", 0, len(text) - 1) + 1
        lines = [text[:cut], text[cut:]]
    # Two lines share the label strip: each gets half of it.
    cap = LABEL_PX if len(lines) == 1 else (LABEL_H - 2 - LINE_GAP) / 2
    px = min(cap, min(width / max(measure(line, 1), 1e-6) for line in lines))
    return lines, round(px, 2)


def cell(name, label, x, y, w, h, color):
    """A sprite fitted into the box above its label and centred there (pivot included)."""
    box_w, box_h = w - 6, h - LABEL_H - 2
    nw, nh = natural_px(name)
    scale = min(box_w / nw, box_h / nh, 2.0)
    pivot = SPRITES[name].get("pivot", [0.5, 0.5])
    sw, sh = nw * scale, nh * scale
    cx, cy = x + w / 2, y + 2 + box_h / 2
    # The sprite's pivot lands on its object's position; offset it so the picture is centred.
    sprite_at = [units(sw * (pivot[0] - 0.5)), units(-sh * (0.5 - pivot[1]))]
    lines, px = fit_label(label, w - 4)
    children = [obj("Sprite", sprite_at, [renderer(name, "Decor")], scale=round(scale, 4))]
    top = y + h - LABEL_H + 1  # the strip under the sprite box, lines from its top
    for i, line in enumerate(lines):
        line_y = top + px / 2 + i * (px + LINE_GAP)
        children.append(obj("Label" if i == 0 else "Label2", [0, units(cy - line_y)],
                            [world_text(line, px, color)]))
    return obj(name, world(cx, cy), children=children)


def place(names, cols):
    """Grid slots (column, row, span) in reading order; big sprites take two by two."""
    taken, slots = set(), []
    for n in names:
        span = 2 if n in BIG else 1
        i = 0
        while True:
            c, r = i % cols, i // cols
            need = {(c + dx, r + dy) for dx in range(span) for dy in range(span)}
            if c + span <= cols and not need & taken:
                taken |= need
                slots.append((n, c, r, span))
                break
            i += 1
    rows = max(r + s for _, _, r, s in slots)
    return slots, rows


def sheet():
    objects, y = [], SHEET_TOP
    for row in ROWS:
        total_cols = sum(c for _, c in row)
        cell_w = (SCREEN_W - 2 * MARGIN - GAP * (len(row) - 1) - 2 * PAD * len(row)) / total_cols
        placed = [(key, cols) + place(CARDS[key][1], cols) for key, cols in row]
        height = PAD_TOP + max(rows for *_, rows in placed) * CELL_H + PAD_BOTTOM
        x = MARGIN
        for key, cols, slots, _ in placed:
            title, _ = CARDS[key]
            theme = THEMES.get(key, CREAM)
            w = cols * cell_w + 2 * PAD
            children = [panel("Card", x, y, w, height, theme), tab(title, x + w / 2, y)]
            for name, c, r, span in slots:
                label = name[len(STRIP[key]):] if key in STRIP and name.startswith(STRIP[key]) else name
                cx, cy = x + PAD + c * cell_w, y + PAD_TOP + r * CELL_H
                children.append(cell(name, label, cx, cy, span * cell_w, span * CELL_H, theme[2]))
            objects.append(obj(key, children=children))
            x += w + GAP
        y += height + ROW_GAP
    return obj("Sheet", children=objects), y - ROW_GAP


def demos(top):
    """Five cards in a row: what moves, each with a title and a line of how."""
    names = [("Joystick", "drag, WASD or a pad"), ("Animator", "monster run loop"), ("Tween", "out-back scale"),
             ("Shake", "looping shake"), ("Burst", "tap: coins + sound")]
    w = (SCREEN_W - 2 * MARGIN - GAP * (len(names) - 1)) / len(names)
    h = DEMO_H
    cards, centres = [], []
    for i, (title, how) in enumerate(names):
        x = MARGIN + i * (w + GAP)
        centres.append(x + w / 2)
        cards.append(obj(title, children=[
            panel("Card", x, top, w, h, CREAM), tab(title, x + w / 2, top),
            obj("How", world(x + w / 2, top + h - 15), [world_text(how, 11, CREAM[2])])]))
    foot = top + 112  # where standing sprites put their feet

    walker = obj("Hero", world(centres[0], foot), [
        {"type": "ShowcaseWalker", "speed": 3.5, "body": "Hero/Body", "animator": "Hero/Body",
         # The whole page is the hero's to walk (the area holds its feet): on screen at the
         # sides and the foot, under the banner at the top.
         "areaMin": world(HERO_W / 2 + 4, SCREEN_H - 10),
         "areaMax": world(SCREEN_W - HERO_W / 2 - 4, BANNER[1] + BANNER[3] + HERO_H)}],
        scale=HERO_SCALE, children=[
            obj("Shadow", [0, 0.02], [renderer("shadow", "Overlay", 9, (46, 17))]),
            obj("Body", [0, 0], [renderer("hero", "Overlay", 10), {"type": "Animator", "controller": "player"}])])

    ax = centres[1]
    animated = obj("Monster", world(ax, foot), scale=1.1, children=[
        obj("Body", [0, 0], [renderer("monster_octopus", "Characters"), {"type": "Animator", "controller": "monster"},
                             {"type": "ShowcaseAnimatorBool", "parameter": "Run", "value": True}])])
    shadow_a = obj("Monster shadow", world(ax, foot), [renderer("shadow", "Decor", 0, (50, 18))])

    tween = obj("Star", world(centres[2], top + 72), [renderer("star", "Characters"),
                                              {"type": "ShowcaseTweenLoop", "scaleTo": 1.3, "duration": 0.6}])
    shake = obj("MoneyBag", world(centres[3], top + 72), [
        renderer("money_bag", "Characters"),
        {"type": "ShowcaseShake", "duration": 1, "strength": 0.09, "vibrato": 14, "rotationStrength": 10}])

    button = (centres[4], top + 80, 96, 52)  # centre x, centre y, w, h
    burst_at = world(centres[4], button[1] - button[3] / 2 - 4)  # coins fly up from its top edge
    return [obj("Demos", children=cards), walker, shadow_a, animated, tween, shake], button, burst_at


def canvas(button, burst_at):
    bx, by, bw, bh = button
    x, y, w, h = BANNER
    title = f"<color={GOLD}>Cannery Village</color>  sprites and demos"
    rich = ("<sprite=158> 250   <sprite=6> 3   <sprite=109> 2   <sprite=98> 5   <sprite=104> 1   "
            "<color=#7CE35A>+30</color>  <color=#FF7A6B>MAX</color>")

    def rect(cx, cy, rw, rh):
        # Anchored to the top left corner; the layout's y runs down, the canvas' up.
        return {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0.5, 0.5],
                "anchoredPosition": [round(cx, 2), round(-cy, 2)], "sizeDelta": [round(rw, 2), round(rh, 2)]}

    def fill(rw, rh):
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [rw, rh]}

    return obj("Canvas", components=[{"type": "Canvas", "sortOrder": 10}], children=[
        obj("Banner", components=[
            rect(x + w / 2, y + h / 2, w, h),
            {"type": "Image", "color": "#2E2A3BE6", "cornerRadius": 24, "outlineColor": "#FFD54A",
             "outlineThickness": 4, "raycastTarget": False}], children=[
            obj("Title", components=[
                {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 1], "sizeDelta": [-24, 0],
                 "anchoredPosition": [0, -2]},
                {"type": "Text", "text": title, "fontSize": 30, "outlineThickness": 2}]),
            obj("RichText", components=[
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [-24, 0],
                 "anchoredPosition": [0, 4]},
                {"type": "Text", "text": rich, "fontSize": 24}])]),
        obj("BurstButton", components=[
            rect(bx, by, bw, bh),
            {"type": "Image", "sprite": "button_orange"},
            {"type": "Button", "targetGraphic": "Canvas/BurstButton"},
            {"type": "ShowcaseBurstButton", "effect": "coin_burst", "worldPoint": burst_at, "soundIndex": 17}],
            children=[obj("Label", components=[
                fill(0, 0), {"type": "Text", "text": "Tap!", "fontSize": 26, "outlineThickness": 2,
                             "outlineColor": "#8A4A08"}])]),
    ])


def check_cards():
    listed = [n for _, names in CARDS.values() for n in names]
    twice = sorted({n for n in listed if listed.count(n) > 1})
    unknown = sorted(set(listed) - set(SPRITES))
    missing = [n for n in SPRITES if n not in listed]
    problems = []
    if missing:
        problems.append("sprites on no card (add them to CARDS): " + ", ".join(missing))
    if twice:
        problems.append("sprites on two cards: " + ", ".join(twice))
    if unknown:
        problems.append("cards name sprites that sprites.json lacks: " + ", ".join(unknown))
    if problems:
        sys.exit("make-showcase-scene: " + "; ".join(problems))


def main():
    check_cards()
    sheet_root, bottom = sheet()
    demo_top = bottom + ROW_GAP
    if demo_top + DEMO_H > SCREEN_H - 6:
        sys.exit(f"make-showcase-scene: the sheet ends at y {bottom:.0f} px; the demos no longer fit under it")
    demo_objects, button, burst_at = demos(demo_top)
    scene = {"name": "showcase", "buildIndex": 100, "objects": [
        obj("Main Camera", [0, 0], [{"type": "Camera", "orthographicSize": CAMERA_SIZE,
                                     "backgroundColor": "#7DC25F"}]),
        obj("Lawn", [0, 0], [renderer("grass", "Ground", 0, (SCREEN_W + 8, SCREEN_H + 8))]),
        obj("Joystick", components=[{"type": "Joystick"}]),
        sheet_root,
    ] + demo_objects + [canvas(button, burst_at)]}
    out = ROOT / "content/scenes/showcase.json"
    out.write_text(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")
    print(f"wrote {out.relative_to(ROOT)}: {len(SPRITES)} sprites; the sheet ends at y {bottom:.0f} px, "
          f"the demos at {demo_top + DEMO_H:.0f} of {SCREEN_H}")


if __name__ == "__main__":
    main()
