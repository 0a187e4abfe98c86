#!/usr/bin/env python3
"""Writes the second stage, the bay: its scene and preview, its building, hunting-zone and
monster templates, and its level template and monster data. The pieces are the first stage's
(scripts/stage1_layout.py); what is the bay's own is here: bananas, mangoes and pineapples, a
sandy village whose kitchens stand by their groves and whose stands and desk crowd the pier,
its unlock list and prices, and its look (sand, boardwalks, palms, the sea to the south and
east).

Usage: scripts/stage2_layout.py <repository root>
"""
import copy
import json
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import stage1_layout as s1  # noqa: E402

FRUIT = {"A": "banana", "B": "mango", "C": "pineapple"}
MATERIAL_MAPPING = [("A", "Banana"), ("B", "Mango"), ("C", "Pineapple")]
SAND = [0.96, 0.88, 0.67, 1]  # the camera's clear colour: the beach

# ---- the bay's look: the first stage's sprites, re-dressed ---------------------------------
# Sprite -> (sprite, tint) as the bay draws it.
SKIN = {
    "kitchen": ("kitchen", "#CFEFFF"),
    "stand": ("stand", "#D9F5E4"),
    "desk": ("desk", "#FFE4CC"),
    "hedge": ("hedge", "#E3EBA0"),            # dune grass
    "fence_rail": ("fence_rail", "#F2E3A6"),  # bamboo
    "fence_post": ("fence_post", "#E8D68E"),
    "meadow_banana": ("meadow_apple", "#FFF4B8"),
    "meadow_mango": ("meadow_orange", "#FFE2B0"),
    "meadow_pineapple": ("meadow_kiwifruit", "#E4FFC0"),
    "lot": ("lot", "#FFF0D8"),
}
_first_sprite = s1.sprite


def bay_sprite(name, layer="Default", order=0, tint=None, size=None):
    name, skin_tint = SKIN.get(name, (name, None))
    return _first_sprite(name, layer, order, tint or skin_tint, size)


s1.sprite = bay_sprite


def renderers(o):
    return [c for c in o.get("components", []) if c.get("type") == "SpriteRenderer"]


def dress(o):
    """Signs and crates of the bay's fruit: the blank sign or the basket, the fruit on it."""
    for r in renderers(o):
        name = r["sprite"]
        if name.startswith("sign_") and name[5:] in FRUIT.values():
            r["sprite"] = "sign_blank"
            o.setdefault("children", []).append(s1.obj("Fruit", (0, 0), scale=0.55, components=[
                {"type": "SpriteRenderer", "sprite": name[5:], "sortingLayer": r["sortingLayer"],
                 "sortingOrder": r["sortingOrder"] + 1}]))
        elif name.startswith("crate_") and name[6:] in FRUIT.values():
            r["sprite"] = "basket"
            o.setdefault("children", []).extend(
                s1.obj(f"Fruit_{i}", p, scale=0.45, components=[
                    {"type": "SpriteRenderer", "sprite": name[6:], "sortingLayer": r["sortingLayer"],
                     "sortingOrder": r["sortingOrder"] + 1}])
                for i, p in enumerate([(-0.17, 0.2), (0.16, 0.23)]))
    for child in o.get("children", []):
        dress(child)
    return o


def renamed(o, name):
    o = copy.deepcopy(o)
    o["name"] = name
    return o


# ---- the bay's layout ----------------------------------------------------------------------
s1.MATERIAL = dict(FRUIT)
s1.MATERIAL_MAPPING = MATERIAL_MAPPING
s1.FRUIT_NAME.update({"banana": "Banana", "mango": "Mango", "pineapple": "Pineapple"})
s1.GRASS = SAND
s1.STAGE_LEVEL = 2
s1.STAGE_DATA = {"levelTemplateSo": "LevelTemplate2", "MonsterDataSO": "MonsterData2"}

# Each kitchen stands by the gate of its grove; the stands and the desk crowd the pier in the
# south-east, where the guests come ashore. Errands are longer than in the first village: a
# can walks from its kitchen to the pier, so the delivery man earns his keep. The banana trade
# is in sight from where the player arrives: the grove's pad up the walk, its kitchen beside
# it, the first stand on the pier below.
s1.KITCHENS = [(1.5, 8.2), (-2.0, -2.5), (-2.5, 12.0)]
s1.STANDS = [(2.5, -6.0), (6.5, -6.0), (10.5, -6.0)]
s1.DESK = (12.5, -1.0)
s1.HUNTING = [(10.0, 9.3), (-10.0, -6.0), (-10.0, 10.0)]
s1.MONSTERS = {"A": 6, "B": 6, "C": 5}
s1.HZ_SHAPE = {"A": (4.0, 4.0, "west", -2.5), "B": (4.5, 4.0, "north", 2.0), "C": (4.0, 3.5, "east", -1.5)}
s1.GUEST_SPAWNS = [(4.0, -11.3), (8.0, -11.5), (12.0, -11.3)]
s1.PLAYER_START = (4.0, 0.0)  # where the player factory puts the player on every stage
s1.DELIVERY_POINT = (5.0, 0.0)
s1.WALL = {"minX": -16.0, "maxX": 16.0, "minY": -12.0, "maxY": 17.0, "thick": 1.0}
# The walk behind the pier's stands runs close to them: their unlock pads sit lower on the lot
# than the village's, clear of it and of the pier in front.
s1.STAND_PADS = dict(s1.STAND_PADS, unlock=(0, 0.0))

# The bay's unlock list: the banana grove first (the bananas are the fruit to learn the bay
# by), then its kitchen and stand; 300 gold at arrival opens the banana trade with 60 to spare.
# Mangoes cost about three times as much, pineapples three times that again, as in the first
# village but higher: the bay's grounds are harder (mango monsters take 190 damage, pineapple
# ones 280), and the upgrades bought here make the difference.
s1.UNLOCKS = [
    ("Stage/HuntingZoneController/HuntingZoneSpawner_0", "Standby", 60),
    ("Stage/BuildingController/KitchenSpawner_0", "Lock", 80),
    ("Stage/BuildingController/StandSpawner_0", "Lock", 100),
    ("Stage/HuntingZoneController/HuntingZoneSpawner_1", "Lock", 250),
    ("Stage/BuildingController/KitchenSpawner_1", "Lock", 300),
    ("Stage/BuildingController/StandSpawner_1", "Lock", 300),
    ("Stage/HuntingZoneController/HuntingZoneSpawner_2", "Lock", 700),
    ("Stage/BuildingController/KitchenSpawner_2", "Lock", 900),
    ("Stage/BuildingController/StandSpawner_2", "Lock", 900),
]

BOARDWALK = "#E2B98A"
s1.PATHS = [
    # name, centre, size
    ("Promenade", (0.5, 0.3), (19.0, 1.4)),         # across the middle, through the start
    ("BananaWalk", (4.0, 3.6), (1.4, 6.6)),         # up from the start to the banana gate
    ("PineappleWalk", (-3.0, 5.2), (1.4, 9.8)),     # up to the pineapple gate and kitchen
    ("MangoWalk", (-8.0, -0.2), (1.4, 2.4)),        # down to the mango gate
    ("PierWalk", (7.0, -4.3), (13.0, 1.4)),         # behind the stands, where they are stocked
    ("Pier", (8.0, -9.6), (12.0, 1.6)),             # in front of the stands, where guests land
    ("DeskWalk", (12.5, -6.0), (1.4, 8.0)),         # the desk's queue
]


def bay_paths():
    return s1.obj("Paths", children=[s1.obj(n, c, components=s1.sprite("path", "Ground", 10, tint=BOARDWALK, size=sz))
                                     for n, c, sz in s1.PATHS])


PALMS = [(-15.0, 3.5), (-13.2, 2.2), (-14.8, -0.6), (-6.8, 15.8), (-3.6, 16.0), (-0.2, 16.2), (5.6, 16.2),
         (15.0, 5.5), (13.2, 4.8), (15.2, 2.2), (-15.2, -11.0), (-12.6, -11.2), (-4.8, -11.0), (-1.2, -11.2),
         (0.4, -7.6), (15.2, -10.8), (-6.8, 4.4), (7.8, 4.0), (-0.8, 4.6), (-8.8, 2.4)]
UMBRELLAS = [(-0.6, -5.6), (14.8, -4.4), (0.6, -10.8), (15.0, 0.4)]
SHELLS = [(-4.6, 4.6), (6.2, 1.6), (9.8, 2.4), (-10.5, 1.2), (2.0, 1.9), (-1.0, 5.6), (12.0, 4.2), (7.4, -1.0),
          (-6.8, -10.8), (5.4, -11.2), (11.0, 3.6), (-12.6, 5.6)]
ROCKS = [(-13.5, 0.6), (14.6, 4.6), (9.5, 3.9), (-4.4, -8.6), (-0.8, -8.8)]
FLOWERS = [(-0.4, 1.8), (8.6, 4.2), (-7.0, 3.2), (5.8, -1.8), (0.4, -1.9), (13.8, 3.4)]


def bay_decor():
    kids = []
    rnd = random.Random(17)
    for i, p in enumerate(PALMS):
        size = round(rnd.uniform(1.7, 2.2), 2)
        kids.append(s1.obj(f"Palm_{i}", p, layer="Collision", components=[s1.box((0.5, 0.4), offset=(0, 0.1))] +
                           s1.OCCLUDER, children=[
            s1.visual("Shadow", "shadow", (0, 0.05), "Ground", 20, size=(1.2 * size / 1.8, 0.42)),
            s1.visual("Sprite", "palm", (0, 0.85 * size / 1.8), "Default", 0, scale=size)]))
    for i, p in enumerate(UMBRELLAS):
        kids.append(s1.visual(f"Umbrella_{i}", "beach_umbrella", p, "Default", 0, scale=1.2))
    for i, p in enumerate(SHELLS):
        kids.append(s1.visual(f"Shell_{i}", "shell", p, "Decor", 1, scale=0.45))
    for i, p in enumerate(ROCKS):
        kids.append(s1.visual(f"Rock_{i}", "rock", p, "Default", 0, scale=0.8))
    for i, p in enumerate(FLOWERS):
        kids.append(s1.visual(f"Flowers_{i}", "flower_hibiscus", p, "Decor", 1, scale=0.55))
    return s1.obj("Decorations", children=kids)


def bay_lawn():
    # Ground marks only: damp patches of sand and beach grass; nothing stands.
    rnd = random.Random(29)
    kids = []
    for i in range(22):
        x, y = rnd.uniform(-15.5, 15.5), rnd.uniform(-11.5, 16.5)
        kids.append(s1.visual(f"Patch_{i}", "sand_patch", (x, y), "Ground", 1,
                              size=(rnd.uniform(2.0, 3.6), rnd.uniform(1.2, 2.0))))
    for i in range(30):
        x, y = rnd.uniform(-15.5, 15.5), rnd.uniform(-11.5, 16.5)
        kids.append(s1.visual(f"Sprout_{i}", "tuft", (x, y), "Ground", 2, scale=0.35))
    return s1.obj("Lawn", children=kids)


def bay_border():
    x0, y0, x1, y1 = s1.border_extent()
    w = s1.WALL
    t = w["thick"]
    rnd = random.Random(31)
    kids = []

    def ground(name, lo, hi, sprite_name="grass", order=0, tint=None):
        c = ((lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2)
        kids.append(s1.visual(name, sprite_name, c, "Ground", order, size=(hi[0] - lo[0], hi[1] - lo[1]), tint=tint))

    inner_x0, inner_x1 = w["minX"] - t, w["maxX"] + t
    # Palm woods to the west and north, the sea to the south and east with a beach before it.
    ground("WestWoods", (x0, y0), (inner_x0 + 0.2, y1), tint=[0.80, 0.90, 0.62, 1])
    ground("NorthWoods", (x0, w["maxY"] + t - 0.2), (x1, y1), tint=[0.80, 0.90, 0.62, 1])
    ground("EastBeach", (inner_x1 - 0.2, y0), (inner_x1 + 2.2, w["maxY"] + t), "plaza", 1, tint="#FFF0C8")
    ground("SouthBeach", (inner_x0, w["minY"] - t - 2.2), (inner_x1 + 2.2, w["minY"] - t + 0.2), "plaza", 1,
           tint="#FFF0C8")
    # Sand under the sea too, so no bare ground shows at its rounded edges.
    ground("Seabed", (inner_x0, y0), (x1, w["maxY"] + t), "plaza", 0, tint="#FFF0C8")
    ground("EastSea", (inner_x1 + 2.0, y0), (x1, w["maxY"] + t), "water", 2)
    ground("SouthSea", (inner_x0, y0), (inner_x1 + 2.2, w["minY"] - t - 2.0), "water", 2)

    def scatter(prefix, lo, hi, step, kinds=("palm", "tree"), scale=(2.0, 2.6)):
        n = 0
        y = lo[1] + step[1] / 2
        row = 0
        while y < hi[1]:
            x = lo[0] + step[0] / 2 + (step[0] / 2 if row % 2 else 0)
            while x < hi[0]:
                p = (x + rnd.uniform(-0.35, 0.35) * step[0], y + rnd.uniform(-0.3, 0.3) * step[1])
                kind = kinds[rnd.randrange(len(kinds))]
                kids.append(s1.visual(f"{prefix}_{n}", kind, p, "Default", 0, scale=round(rnd.uniform(*scale), 2)))
                n += 1
                x += step[0]
            y += step[1]
            row += 1

    scatter("WestPalm", (x0, y0), (inner_x0 - 0.9, y1), (2.6, 2.0), scale=(2.2, 2.8))
    scatter("NorthPalm", (inner_x0, w["maxY"] + t + 0.4), (inner_x1 + 2.0, y1), (2.6, 2.0), scale=(2.2, 2.8))
    # On the beaches: rocks, shells and an umbrella or two; boats out on the water.
    for i in range(12):
        x = rnd.uniform(inner_x0 + 1, inner_x1)
        kids.append(s1.visual(f"BeachRock_{i}", "rock" if i % 3 else "beach_umbrella",
                              (x, w["minY"] - t - 1.1), "Default", 0, scale=round(rnd.uniform(0.7, 1.0), 2)))
    for i in range(10):
        y = rnd.uniform(w["minY"], w["maxY"])
        kids.append(s1.visual(f"BeachShell_{i}", "shell", (inner_x1 + 1.1, y), "Decor", 1, scale=0.5))
    for i in range(8):
        p = (rnd.uniform(inner_x1 + 3.0, x1 - 1.0), rnd.uniform(y0 + 1.0, w["maxY"]))
        kids.append(s1.visual(f"Reef_{i}", "rock", p, "Default", 0, scale=round(rnd.uniform(0.8, 1.2), 2)))
    for i in range(8):
        p = (rnd.uniform(inner_x0 + 1.0, inner_x1), rnd.uniform(y0 + 1.0, w["minY"] - t - 3.0))
        kids.append(s1.visual(f"Islet_{i}", "rock" if i % 2 else "palm", p, "Default", 0,
                              scale=round(rnd.uniform(0.9, 1.6), 2)))
    return s1.obj("Border", children=kids)


s1.paths = bay_paths
s1.decor = bay_decor
s1.lawn = bay_lawn
s1.border = bay_border

TEMPLATE_NAMES = {f"{kind}_{L}": f"{kind}2_{L}" for kind in ("Kitchen", "Stand", "HuntingZone") for L in "ABC"}
TEMPLATE_NAMES["ManagementDesk"] = "ManagementDesk2"
MONSTER_LOOK = {"A": "monster_bug", "B": "monster_ogre", "C": "monster_dino"}


def monster(letter, root):
    """The first stage's monster of this letter with the bay's body and fruit."""
    with open(os.path.join(root, "content", "templates", f"Monster_{letter}.json")) as f:
        m = json.load(f)
    m["name"] = f"Monster2_{letter}"

    def walk(o):
        for r in renderers(o):
            if r["sprite"].startswith("monster_"):
                r["sprite"] = MONSTER_LOOK[letter]
            elif r["sprite"] in s1.FRUIT_NAME:
                r["sprite"] = FRUIT[letter]
        for c in o.get("children", []):
            walk(c)

    walk(m)
    return m


def data_assets(root):
    with open(os.path.join(root, "content", "data", "LevelTemplate.json")) as f:
        level = json.load(f)
    level["name"] = "LevelTemplate2"
    fields = level["fields"]
    fields["Kitchen"] = [f"Kitchen2_{L}" for L in "ABC"]
    fields["Stand"] = [f"Stand2_{L}" for L in "ABC"]
    fields["ManagementDesk"] = "ManagementDesk2"
    fields["Levels"][0]["HuntingZones"] = [f"HuntingZone2_{L}" for L in "ABC"]
    fields["levelId"], fields["levelName"], fields["difficultyLevel"] = "stage_2", "The Bay", 2
    with open(os.path.join(root, "content", "data", "MonsterData.json")) as f:
        monsters = json.load(f)
    monsters["name"] = "MonsterData2"
    monsters["fields"]["template"] = "Monster2_A"
    for entry in monsters["fields"]["monsters"]:
        entry["gameTemplates"] = f"Monster2_{entry['eMaterialType']}"
    return level, monsters


def scene_objects(preview):
    objs = s1.stage_objects(preview)
    if preview:
        for o in objs:
            if o.get("template") in TEMPLATE_NAMES:
                o["template"] = TEMPLATE_NAMES[o["template"]]
        # The whole bay in one look (cannery --scene stage2_preview --screenshot ...).
        w = s1.WALL
        centre = ((w["minX"] + w["maxX"]) / 2, (w["minY"] + w["maxY"]) / 2)
        objs.append(s1.obj("Preview Camera", centre, components=[
            {"type": "Camera", "orthographicSize": (w["maxY"] - w["minY"]) / 2 + 3, "backgroundColor": SAND}]))
    return objs


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    s1.ROOT = sys.argv[1]
    for L in "ABC":
        s1.write(f"templates/Kitchen2_{L}.json", dress(renamed(s1.kitchen(L), f"Kitchen2_{L}")))
        s1.write(f"templates/Stand2_{L}.json", dress(renamed(s1.stand(L), f"Stand2_{L}")))
        hx, hy, side, gc = s1.HZ_SHAPE[L]
        s1.write(f"templates/HuntingZone2_{L}.json",
                 dress(renamed(s1.hunting_zone(L, hx, hy, side, gc), f"HuntingZone2_{L}")))
        s1.write(f"templates/Monster2_{L}.json", monster(L, s1.ROOT))
    s1.write("templates/ManagementDesk2.json", dress(renamed(s1.desk(), "ManagementDesk2")))
    level, monsters = data_assets(s1.ROOT)
    s1.write("data/LevelTemplate2.json", level)
    s1.write("data/MonsterData2.json", monsters)
    s1.write("scenes/stage2.json", {"name": "stage2", "buildIndex": 2, "objects": scene_objects(False)})
    s1.write("scenes/stage2_preview.json", {"name": "stage2_preview", "buildIndex": 91, "objects": scene_objects(True)})
    print("written")
