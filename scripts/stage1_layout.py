#!/usr/bin/env python3
"""Writes the first stage's layout: both stage scenes and the building and hunting-zone
templates. The layout lives here, so moving a building or a path is one edit; the sprites
it names are in content/sprites.json.

Usage: scripts/stage1_layout.py <repository root>
"""
import json, os, sys, random

ROOT = None  # the repository root, from the command line (the second stage's script borrows the pieces)

MATERIAL = {"A": "apple", "B": "orange", "C": "kiwifruit"}  # sprite names
MATERIAL_MAPPING = [("A", "Apple"), ("B", "Orange"), ("C", "Kiwifruit")]
CAMERA_SIZE = 9.0
# How the camera frames the player (CameraFraming): the heads-up display's band at the top
# (HUD_BAND of scripts/ui_panels.py), the tutorial's speech bubble at the foot (and the upgrade
# panel's card, while it is up: scripts/ui_stage_panels.py) stay clear of
# what the player works with: the player a little below the middle, the building they stand at
# (a kitchen with its roof panel, the desk) and the pad on offer once the gold covers it.
CAMERA_FRAMING = {"topInset": 264, "bottomInset": 220, "upgradePanelInset": 630, "sideInset": 12,
                  "playerScreenY": 0.56, "playerSide": 1.0,
                  "playerBelow": 0.8, "playerAbove": 2.4, "workReach": 1.6, "pointMargin": 1.1, "maxZoomOut": 1.45}
GRASS = [0.55, 0.80, 0.42, 1]  # the lawn is the camera's clear colour: no full-screen fill to draw  # half the visible height in world units: a portrait screen shows ~9.5 x 17


def r2(v):
    return [round(v[0], 3), round(v[1], 3)]


def sprite(name, layer="Default", order=0, tint=None, size=None):
    c = {"type": "SpriteRenderer", "sprite": name, "sortingLayer": layer, "sortingOrder": order}
    if tint:
        c["color"] = tint
    if size:
        c["size"] = r2(size)
    return [c]


def obj(name, pos=None, children=None, components=None, layer=None, active=None, scale=None):
    o = {"name": name}
    if layer:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = r2(pos)
    if scale is not None:
        o["scale"] = scale
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def box(size, trigger=False, offset=None):
    c = {"type": "BoxCollider2D", "size": r2(size)}
    if trigger:
        c["isTrigger"] = True
    if offset:
        c["offset"] = r2(offset)
    return c


def visual(name, sprite_name, pos=(0, 0), layer="Default", order=0, scale=None, active=None, size=None, tint=None):
    return obj(name, pos, components=sprite(sprite_name, layer, order, tint, size), scale=scale, active=active)


# A building and everything on it sorts against walkers as one piece.
GROUP = [{"type": "SortingGroup"}]
# Tall things fade while they stand in front of the player (see OcclusionFader in the scene).
OCCLUDER = [{"type": "Occluder"}]


def standing(name, foot, sprite_name, height, order=0, size=None, scale=None, children=None):
    """An upright piece that sorts by its foot: the object stands where the piece meets the
    ground and its sprite (pivot in the middle) sits half its height above."""
    return obj(name, foot, components=GROUP, children=[
        obj("Sprite", (0, height / 2), components=sprite(sprite_name, "Default", order, size=size), scale=scale)
    ] + (children or []))


def lengthwise(name, top, sprite_name, size, order=0):
    """A low piece running up the screen (a fence rail, a hedge): whoever walks beside it is in
    front of it, so it sorts by its far (top) end and the sprite hangs below that point."""
    return obj(name, top, components=GROUP, children=[
        obj("Sprite", (0, -size[1] / 2), components=sprite(sprite_name, "Default", order, size=size))])


# ---- pads -------------------------------------------------------------------------------
PAD = (1.6, 1.6)  # trade pads: a bit wider than the player (0.8) so a step onto it counts


def trade_pad(name, pos, sprite_name="pad_trade", size=PAD, children=None, zone=None):
    return obj(name, pos, layer="TradeZone",
               components=[box(size, trigger=True)] + ([zone] if zone else []) +
               sprite(sprite_name, "Ground", 15, size=size),
               children=children)


def unlock_pad(pos, active=None):
    # The pad the player pays into; hidden once its owner is active. The price still to pay
    # stands beside the coin and the bar under it fills with what is paid.
    return obj("UnlockZone_Player", pos, layer="TradeZone", active=active,
               components=[box((1.8, 1.8), trigger=True), player_zone(give=True)] +
               sprite("pad_unlock", "Ground", 15, size=(1.8, 1.8)),
               children=[
                   # Printed on the pad, over the shadows on it and under whoever stands there:
                   # the player paying is drawn over the price, and the bar below the feet
                   # still shows the payment going in.
                   visual("CoinIcon", "coin", (-0.5, -0.05), "Ground", 41, scale=0.42),
                   obj("UnlockZoneView", (0, 0), components=[
                       {"type": "UnlockZoneView", "MaxGoldText": "UnlockZone_Player/UnlockZoneView/MaxGoldText",
                        "GoldSlider": "UnlockZone_Player/UnlockZoneView/GoldSlider"}], children=[
                       obj("GoldSlider", (0, -0.52), components=[bar((1.3, 0.22), "Ground", 42)]),
                       obj("MaxGoldText", (0.15, -0.05), components=[text(0.5, "Ground", 43, width=1.3)]),
                   ]),
               ])


UPGRADE_PAD = (1.2, 1.2)


def upgrade_pad(pos, title, icon, owner=""):
    """The pad that opens a building's upgrade panel (layer UpgradeZone); its badge shows while an
    upgrade is in reach. `owner` is the path from the template root to the pad's parent."""
    path = f"{owner}/UpgradeZone_Player" if owner else "UpgradeZone_Player"
    return obj("UpgradeZone_Player", pos, layer="UpgradeZone",
               components=[box(UPGRADE_PAD, trigger=True),
                           {"type": "UpgradeZone", "title": title, "icon": icon, "readyMark": f"{path}/ReadyMark",
                            "effectPoint": owner or "."}] +
               sprite("pad_upgrade", "Ground", 15, size=UPGRADE_PAD),
               children=[visual("ReadyMark", "arrow", (0, 0.95), "Overlay", 20, scale=0.5, active=False)])


def player_zone(give=False, take=False):
    """Where the player may give (materials, products, gold) or take (products, coins)."""
    return {"type": "PlayerTradeZone", "_inputAccessPlayer": give, "_outputAccessPlayer": take}


def npc_zone(give=(), take=()):
    """The kinds of NPC that may give or take at a zone."""
    return {"type": "NPCTradeZone", "_inputAccessNPCTypes": list(give), "_outAccessNPCTypes": list(take)}


def text(size, layer="Overlay", order=0, color="#FFFFFF", outline="#4A2E12", width=0):
    """A world label; `width` is what it may take across (the pad or panel it sits on), beyond
    which its text is drawn smaller."""
    return {"type": "WorldText", "text": "", "fontSize": size, "maxWidth": width, "color": color, "outlineWidth": 3,
            "outlineColor": outline, "sortingLayer": layer, "sortingOrder": order}


def bar(size, layer="Overlay", order=0, fill="#FFC43D"):
    return {"type": "WorldBar", "size": r2(size), "fill": 0, "fillColor": fill, "sortingLayer": layer,
            "sortingOrder": order}


def animator(controller):
    return {"type": "Animator", "controller": controller}


PAD_STAND = 0.5  # seconds a player stands still on an unlock pad before it takes gold


def unlock_module():
    """The pad's module on a building's root: the pad, its display, the body and the lot."""
    return {"type": "BuildingUnlockZoneModule", "_unlockZoneView": "UnlockZone_Player/UnlockZoneView",
            "_playerCollision": "UnlockZone_Player", "TargetObject": "Building", "LockObject": "LockObject",
            "lockedMark": "LockObject/Locked", "standBeforePaying": PAD_STAND}


def lot(pos, size):
    """The empty plot of a building not yet bought; a grey padlock on it while it is not on offer
    (its pad, with the price, shows once it is)."""
    return obj("LockObject", pos, components=sprite("lot", "Ground", 12, size=size), children=[
        visual("Locked", "lock", (0, 0), "Ground", 13, scale=0.45, tint="#73695E8C")])


def places(**spots):
    """The named spots of a building or zone (see ZonePlaces): empty objects under "Places",
    at the same points as the pads they name, so a walk to one ends on its pad."""
    return obj("Places", children=[obj(name, pos) for name, pos in spots.items()])


def stock_grid(prefix, origin, cols, rows, dx, dy, sprite_name, order_base=30, scale=0.5):
    # Goods in stock stand in rows from the front; each later row sits higher and behind, so a
    # full shelf reads as a stack.
    items = []
    for i in range(cols * rows):
        c, r = i % cols, i // cols
        items.append(visual(f"{prefix}_{i}", sprite_name,
                            (origin[0] + c * dx, origin[1] + r * dy), "Default", order_base + cols * rows - i,
                            active=False, scale=scale))
    return items


# ---- kitchens ---------------------------------------------------------------------------
KITCHEN_BODY = (2.6, 1.6)
KITCHEN_PADS = {"unlock": (0, -0.3), "playerTrade": (-0.5, -1.5), "npcTrade": (0.9, -1.45), "centre": (0, 0.3),
                "upgrade": (-2.2, -0.4)}
FRUIT_NAME = {"apple": "Apple", "orange": "Orange", "kiwifruit": "Kiwifruit"}  # the panel's titles


PRODUCT = {"A": "ProductA", "B": "ProductB", "C": "ProductC"}  # what each kitchen cooks its fruit into


def kitchen(letter):
    fruit = MATERIAL[letter]
    stock = stock_grid("Can", (-0.35, 0.0), 3, 2, 0.35, 0.3, f"can_{fruit}")
    # Fruit waiting to be cooked lies in a heap beside the cook, one for each unit in store.
    fruit_heap = [visual(f"Fruit_{i}", fruit, p, "Default", 40 + i, scale=0.42, active=False)
                  for i, p in enumerate([(-0.2, 0), (0.2, 0), (0, 0.16), (-0.4, 0.14), (0.4, 0.14), (0.0, 0.32)])]
    building = obj("Building", (0, 0), components=GROUP + OCCLUDER + sprite("kitchen", "Default", 0), children=[
        obj("Body", (0, 0.3), layer="Collision", components=[box(KITCHEN_BODY)]),
        visual("Cook", "cook", (-0.35, -0.75), "Default", 2, scale=0.95),
        # The sign pops when the kitchen opens (the building animator's Birth).
        obj("Sign", (0.75, 1.15), components=sprite(f"sign_{fruit}", "Default", 3) + [animator("building")]),
        # The machine shakes and steams while a can is cooking.
        obj("KitchenFactory", (0.5, -0.45), children=[
            obj("Blender", (0, 0), scale=0.75, components=sprite("blender", "Default", 4) + [
                animator("machine"),
                {"type": "Blender", "workViusual": "Building/KitchenFactory/Blender/Steam",
                 "animator": "Building/KitchenFactory/Blender"}], children=[
                visual("Steam", "sparkle", (0.15, 0.75), "Default", 5, scale=0.6, active=False)]),
        ]),
        obj("MaterialStock", (-1.05, -0.55), children=fruit_heap),
        # Shown while cooking: the fruit still waiting and how far the current can has come.
        obj("KitchenView", (0, 1.9), active=False, components=[
            {"type": "KitchenView", "remainedMaterialCountText": "Building/KitchenView/remainedMaterialCountText",
             "elapsedTimeSlider": "Building/KitchenView/elapsedTimeSlider"}], children=[
            visual("Panel", "panel", (0, 0), "Overlay", 0, size=(1.5, 0.8)),
            visual("MaterialIcon", fruit, (-0.38, 0.12), "Overlay", 1, scale=0.45),
            obj("remainedMaterialCountText", (0.22, 0.12), components=[text(0.42, "Overlay", 3, width=0.8)]),
            obj("elapsedTimeSlider", (0, -0.2), components=[bar((1.2, 0.2), "Overlay", 2, "#7BD35A")]),
        ]),
        # Cans wait on the front counter, above the two pads.
        obj("KitchenInventory", (0.6, -0.3), children=stock),
        # The player brings fruit and takes cans here; delivery men only take cans.
        trade_pad("TradeZone_Player", KITCHEN_PADS["playerTrade"], "pad_trade",
                  zone=player_zone(give=True, take=True)),
        trade_pad("TradeZone_NPC", KITCHEN_PADS["npcTrade"], "pad_npc", (1.1, 1.1),
                  zone=npc_zone(take=["DeliveryMan"])),
        # Beside the kitchen, shown with it once it is open.
        upgrade_pad(KITCHEN_PADS["upgrade"], f"{FRUIT_NAME[fruit]} kitchen", f"sign_{fruit}", "Building"),
    ])
    settings = {
        "type": "Kitchen",
        "_kitchenDefaultSetting": {
            "KitchenView": "Building/KitchenView", "Animator": "Building/Sign",
            "KitchenFactory": "Building/KitchenFactory", "KitchenInventory": "Building/KitchenInventory",
            "FactoryAnimator": "Building/KitchenFactory/Blender", "TradeZone_Player": "Building/TradeZone_Player",
            "TradeZone_NPC": "Building/TradeZone_NPC", "UnlockZone_Player": "UnlockZone_Player",
            "blender": "Building/KitchenFactory/Blender"},
        "_kitchenCustomSetting": {
            "MaterialType": letter, "InputItemType": "Material", "OutputItemType": PRODUCT[letter],
            "SpawnedItem": [f"Building/KitchenInventory/Can_{i}" for i in range(len(stock))],
            "MaterialStock": [f"Building/MaterialStock/Fruit_{i}" for i in range(len(fruit_heap))]},
    }
    return obj(f"Kitchen_{letter}", components=[settings, unlock_module()], children=[
        visual("Shadow", "shadow", (0, -0.5), "Ground", 20, size=(3.0, 1.0)),
        building,
        # The empty lot shows until the kitchen is bought; it is never shown again after.
        lot((0, 0.2), (2.9, 2.4)),
        unlock_pad(KITCHEN_PADS["unlock"], active=False),
        places(**KITCHEN_PADS),
    ])


# ---- stands -----------------------------------------------------------------------------
STAND_BODY = (2.2, 1.2)
# The unlock pad sits in the middle of the lot, clear of the avenue in front and of the walk
# behind, so walking past a stand never touches it.
STAND_PADS = {"unlock": (0, 0.25), "playerTrade": (0, 1.65), "npcTrade": (0, -1.4), "centre": (0, 0.15)}


def stand(letter):
    fruit = MATERIAL[letter]
    stock = stock_grid("Can", (-0.6, 0.2), 4, 2, 0.4, 0.28, f"can_{fruit}")
    building = obj("Building", (0, 0), components=GROUP + OCCLUDER + sprite("stand", "Default", 0), children=[
        obj("Body", (0, 0.15), layer="Collision", components=[box(STAND_BODY)]),
        # The fruit crate pops when the stand opens (the building animator's Birth).
        obj("Fruit", (-0.5, -0.45), scale=0.8, components=sprite(f"crate_{fruit}", "Default", 2) +
            [animator("building")]),
        obj("standInventory", (0, 0), children=stock),
        obj("standView", (0, 0.95), components=[
            {"type": "StandView", "remainedProductCountText": "Building/standView/remainedProductCountText"}],
            children=[
            visual("Panel", "panel", (0, 0), "Overlay", 0, size=(1.3, 0.6)),
            visual("ProductIcon", f"can_{fruit}", (-0.3, 0), "Overlay", 1, scale=0.45),
            obj("remainedProductCountText", (0.22, 0), components=[text(0.42, "Overlay", 3, width=0.7)]),
        ]),
        # The player fills the shelf from behind; guests take from the front, where delivery
        # men also bring cans.
        trade_pad("TradeZone_Player", STAND_PADS["playerTrade"], "pad_trade", zone=player_zone(give=True)),
        trade_pad("TradeZone_NPC", STAND_PADS["npcTrade"], "pad_npc", (1.2, 1.2),
                  zone=npc_zone(give=["DeliveryMan"], take=["Guest"])),
    ])
    settings = {
        "type": "Stand",
        "_standDefaultSetting": {
            "standView": "Building/standView", "Animator": "Building/Fruit", "standInventory": "Building/standInventory",
            "TradeZone_Player": "Building/TradeZone_Player", "TradeZone_NPC": "Building/TradeZone_NPC",
            "UnlockZone_Player": "UnlockZone_Player"},
        "_standCustomSetting": {
            "MaterialType": letter, "InputItemType": PRODUCT[letter], "OutputItemType": PRODUCT[letter],
            "SpawnedItem": [f"Building/standInventory/Can_{i}" for i in range(len(stock))]},
    }
    return obj(f"Stand_{letter}", components=[settings, unlock_module()], children=[
        visual("Shadow", "shadow", (0, -0.55), "Ground", 20, size=(2.6, 0.9)),
        building,
        lot((0, 0.1), (2.5, 2.0)),
        unlock_pad(STAND_PADS["unlock"], active=False),
        places(**STAND_PADS),
    ])


# ---- management desk ----------------------------------------------------------------------
DESK_BODY = (3.0, 1.1)
# The money pad, the guests' payment spot, the player's serving spot behind the desk.
DESK_PADS = {"playerTrade": (-2.35, 0.1), "npcTrade": (0, -1.1), "payment": (0, 1.35), "centre": (0, 0.1),
             "upgrade": (2.3, 0.1)}


def desk():
    # Coin piles stand on the desk top in two rows, the back row higher and behind.
    piles = [visual(f"Coins_{i}", "money_pile", (-0.45 + (i % 4) * 0.3, 0.0 + (i // 4) * 0.2), "Default", 28 - i,
                    active=False, scale=0.55) for i in range(8)]
    queue = [obj(f"QueuePoint_{i}", (0, -1.45 - 0.9 * i)) for i in range(4)]
    settings = {
        "type": "ManagementDesk",
        "_managementDeskDefaultSetting": {
            "managementDeskInventory": "managementDeskInventory", "TradeZone_Player": "TradeZone_Player",
            "PaymentZone_Player": "PaymentZone_Player", "PaymentZone_NPC": "PaymentZone_NPC"},
        "_managementDeskCustomSetting": {
            "CurrencyType": "Money", "Cashier": ["Cashier"], "CashierMachine": "CashierMachine",
            "SpawnedItem": [f"managementDeskInventory/Coins_{i}" for i in range(len(piles))]},
    }
    return obj("ManagementDesk", components=GROUP + OCCLUDER + [settings], children=[
        visual("Shadow", "shadow", (0, -0.45), "Ground", 20, size=(3.2, 1.0)),
        visual("Desk", "desk", (0, 0), "Default", 0),
        obj("Body", (0, 0.1), layer="Collision", components=[box(DESK_BODY)]),
        # One pile of coins for every ten on the desk.
        obj("managementDeskInventory", (-0.65, 0.2), children=piles),
        # Cashier spot behind the desk: the player serves from here, the cashier stands here.
        # Its pad lights up while the player stands on it.
        obj("PaymentZone_Player", DESK_PADS["payment"], layer="PaymentZone",
            components=[box((1.6, 1.2), trigger=True), {"type": "PlayerPaymentZone",
                                                          "animator": "PaymentZone_Player/Pad"}],
            children=[obj("Pad", (0, 0), components=sprite("pad_payment", "Ground", 15, size=(1.6, 1.2)) +
                          [animator("pad")])]),
        obj("Cashier", (0.3, 0.95), active=False, components=[{"type": "Cashier", "animator": "Cashier/Sprite"}],
            children=[obj("Sprite", (0, 0.2), components=sprite("cashier", "Characters", 0) + [animator("player")])]),
        obj("CashierMachine", (0.85, 0.45), active=False,
            components=sprite("cash_machine", "Default", 4) + [animator("machine")]),
        # Guests line up in front of the desk.
        obj("PaymentZone_NPC", DESK_PADS["npcTrade"], layer="PaymentZone",
            components=[box((1.2, 1.0), trigger=True), {"type": "NPCPaymentZone"}] +
            sprite("pad_npc", "Ground", 15, size=(1.2, 1.0))),
        obj("Queue", (0, 0), children=queue),
        # The player collects the coins here; nobody gives anything.
        trade_pad("TradeZone_Player", DESK_PADS["playerTrade"], "pad_money", zone=player_zone(take=True)),
        upgrade_pad(DESK_PADS["upgrade"], "Counter", "cash_machine"),
        places(**DESK_PADS),
    ])


# ---- hunting zones --------------------------------------------------------------------------
POST = 0.2  # fence thickness
LOCK_HEIGHT = 0.6  # the padlock emoji (one unit tall) at 0.6
# Half the gate's width: the opening between the rails' ends is 2.6, the player's body (0.7)
# with a good stride to spare on either side.
GATE_HALF = 1.35
# The fruit sign lies in the opening, this far inside the gate: walking at it walks through
# (a sign beside the opening sent players into the posts), and the barrier's bar never covers it.
SIGN_INSIDE = 0.8


def fence_segments(hx, hy, gap_side, gap_center, gap_half):
    """Solid fence runs around a rect of half extents hx, hy, leaving a gap on one side."""
    segs = []  # (name, center, size)
    sides = {
        "south": ((0, -hy), True), "north": ((0, hy), True),
        "west": ((-hx, 0), False), "east": ((hx, 0), False),
    }
    for side, (c, horizontal) in sides.items():
        length = 2 * hx if horizontal else 2 * hy
        if side != gap_side:
            size = (length + POST, POST) if horizontal else (POST, length + POST)
            segs.append((f"Fence_{side}", c, size))
            continue
        lo, hi = -length / 2, length / 2
        a_len = (gap_center - gap_half) - lo
        b_len = hi - (gap_center + gap_half)
        for tag, start, ln in (("0", lo, a_len), ("1", gap_center + gap_half, b_len)):
            mid = start + ln / 2
            if horizontal:
                segs.append((f"Fence_{side}_{tag}", (mid, c[1]), (ln + POST / 2, POST)))
            else:
                segs.append((f"Fence_{side}_{tag}", (c[0], mid), (POST, ln + POST / 2)))
    return segs


POST_SIZE = (0.22, 0.42)


def fence_objects(segs):
    out = []
    for name, c, size in segs:
        horizontal = size[0] > size[1]
        comps = [box(size)]
        kids = []
        if horizontal:
            # A rail across the screen is as deep as it is thick: it sorts by its own line.
            comps += sprite("fence_rail", "Default", 0, size=size)
        elif size[1] > 2 * size[0]:
            kids.append(lengthwise("Rail", (0, size[1] / 2), "fence_rail", size))
        else:
            # A stub hardly longer than it is thick (beside a gate near a corner) stands like a post.
            kids.append(standing("Rail", (0, -size[1] / 2), "fence_rail", size[1], size=size))
        # Posts along the run so the fence reads as wooden pickets; each stands on its foot,
        # so a walker is behind the posts behind it and in front of the ones in front.
        length = size[0] if horizontal else size[1]
        n = max(1, int(round(length / 0.6)))
        for i in range(n + 1):
            t = -length / 2 + i * (length / n)
            foot = (t, 0.1 - POST_SIZE[1] / 2) if horizontal else (0, t - POST_SIZE[1] / 2)
            kids.append(standing(f"Post_{i}", foot, "fence_post", POST_SIZE[1], size=POST_SIZE))
        out.append(obj(name, c, layer="Collision", components=comps, children=kids))
    return out


def hunting_zone(letter, hx, hy, gap_side, gap_center):
    fruit = MATERIAL[letter]
    gap_half = GATE_HALF
    segs = fence_segments(hx, hy, gap_side, gap_center, gap_half)
    out = {"south": (0, -1), "north": (0, 1), "west": (-1, 0), "east": (1, 0)}[gap_side]
    if out[0] == 0:
        gap_pos = (gap_center, out[1] * hy)
    else:
        gap_pos = (out[0] * hx, gap_center)
    pad_pos = (gap_pos[0] + out[0] * 1.4, gap_pos[1] + out[1] * 1.4)
    barrier_size = (2 * gap_half, 0.35) if out[0] == 0 else (0.35, 2 * gap_half)
    # Ground patches, so each zone reads as a different meadow.
    tufts = []
    rnd = random.Random(ord(letter))
    for i in range(10):
        tufts.append(visual(f"Tuft_{i}", "tuft",
                            (rnd.uniform(-hx + 0.8, hx - 0.8), rnd.uniform(-hy + 0.8, hy - 0.8)), "Ground", 5))
    zone = {"type": "HuntingZone",
            "HuntingZoneDefaultSetting": {"monsterSpawnPoint": "monsterSpawnPoint",
                                          "UnlockZone_Player": "UnlockZone_Player"},
            "huntingZoneCustomSetting": {"_materialType": letter, "_monsterSpawnCount": MONSTERS[letter]}}
    unlock = {"type": "HuntingZoneUnlockZoneModule", "_unlockZoneView": "UnlockZone_Player/UnlockZoneView",
              "_playerCollision": "UnlockZone_Player", "lockObject": "lockObject", "padLeavesAfter": 0.8,
              "standBeforePaying": PAD_STAND}
    return obj(f"HuntingZone_{letter}", components=[zone, unlock], children=[
        visual("Ground", f"meadow_{fruit}", (0, 0), "Ground", 4, size=(2 * hx, 2 * hy)),
        obj("Area", (0, 0), layer="HuntingZone", components=[box((2 * hx - 0.4, 2 * hy - 0.4), trigger=True)],
            children=tufts),
        obj("monsterSpawnPoint", (0, 0), layer="SpawnZone",
            components=[box((2 * hx - 2.4, 2 * hy - 2.4), trigger=True)]),
        obj("Fence", (0, 0), children=fence_objects(segs)),
        # An open gate still stops monsters (and nobody else): the MonsterFence layer.
        obj("MonsterGate", gap_pos, layer="MonsterFence",
            components=[box((2 * gap_half, POST) if out[0] == 0 else (POST, 2 * gap_half))]),
        # The gate's bar sorts like the rails beside it (by its line across the screen, or by
        # its far end when it runs up the screen); its padlock stands on its own foot.
        # Bought, the barrier plays its removal (animations/barrier.json: the padlock shakes
        # loose, the bar shrinks away), whose last event takes the pad away.
        obj("lockObject", gap_pos, layer="Collision",
            components=[box(barrier_size), {"type": "Animator", "controller": "barrier"},
                        {"type": "HuntingAreaObstacleAnimator", "_animator": "lockObject"}],
            children=[visual("Bar", "barrier", (0, 0), "Default", 0, size=barrier_size) if out[0] == 0 else
                      lengthwise("Bar", (0, barrier_size[1] / 2), "barrier", barrier_size)] + [
                standing("Lock", (0, 0.25 - LOCK_HEIGHT / 2), "lock", LOCK_HEIGHT, scale=0.6)]),
        visual("Sign", f"sign_{fruit}", (gap_pos[0] - out[0] * SIGN_INSIDE, gap_pos[1] - out[1] * SIGN_INSIDE),
               "Ground", 12, scale=0.75),
        unlock_pad(pad_pos),
        places(unlock=pad_pos, centre=(0, 0)),
    ])


# ---- stage layout ------------------------------------------------------------------------------
KITCHENS = [(-5.0, 6.0), (0.0, 6.0), (5.0, 6.0)]
STANDS = [(-5.5, -1.5), (-2.0, -1.5), (1.5, -1.5)]
DESK = (4.5, -5.5)
HUNTING = [(-13.0, 5.5), (2.5, 15.0), (13.0, 5.5)]
MONSTERS = {"A": 5, "B": 6, "C": 6}  # monsters each ground keeps
HZ_SHAPE = {"A": (4.0, 4.5, "east", -3.0), "B": (5.0, 3.5, "south", 0.0), "C": (4.0, 4.5, "west", -3.0)}
GUEST_SPAWNS = [(-8.0, -10.3), (4.5, -10.6), (11.0, -10.3)]
PLAYER_START = (4.0, 0.0)
DELIVERY_POINT = (5.0, 0.0)
# What differs from stage to stage on the stage root and the game root (the second stage's
# script sets its own).
STAGE_LEVEL = 1
STAGE_DATA = {"levelTemplateSo": "LevelTemplate", "MonsterDataSO": "MonsterData"}
WALL = {"minX": -18.0, "maxX": 18.0, "minY": -11.5, "maxY": 19.0, "thick": 1.0}
STREET_Y = 2.5


def walls():
    w = WALL
    t = w["thick"]
    cx, cy = (w["minX"] + w["maxX"]) / 2, (w["minY"] + w["maxY"]) / 2
    wx, wy = w["maxX"] - w["minX"] + 2 * t, w["maxY"] - w["minY"] + 2 * t
    segs = [("Wall_South", (cx, w["minY"] - t / 2), (wx, t)), ("Wall_North", (cx, w["maxY"] + t / 2), (wx, t)),
            ("Wall_West", (w["minX"] - t / 2, cy), (t, wy)), ("Wall_East", (w["maxX"] + t / 2, cy), (t, wy))]
    walls = []
    for n, c, size in segs:
        if size[0] > size[1]:
            walls.append(obj(n, c, layer="Collision", components=[box(size)] + sprite("hedge", "Default", 0, size=size)))
        else:  # the side hedges run up the screen: a walker beside one is in front of it
            walls.append(obj(n, c, layer="Collision", components=[box(size)],
                             children=[lengthwise("Hedge", (0, size[1] / 2), "hedge", size)]))
    return obj("Walls", children=walls)


PATHS = [
    # name, centre, size
    ("Street", (0.0, STREET_Y), (18.4, 1.6)),
    ("NorthLane", (2.5, 7.0), (1.6, 7.4)),
    ("MidLane", (4.5, -0.2), (1.4, 4.0)),
    ("SouthLane", (4.5, -7.0), (1.6, 7.6)),
    ("Avenue", (1.5, -2.9), (21.0, 1.4)),
    ("WestLane", (-8.0, -6.5), (1.4, 8.6)),
    ("EastLane", (11.0, -6.3), (1.4, 8.2)),
]


def paths():
    return obj("Paths", children=[obj(n, c, components=sprite("path", "Ground", 10, size=s))
                                  for n, c, s in PATHS])


def village_ground():
    """Where guests and delivery men walk: the lawn inside the walls. The village zone takes
    the stage's solid colliders (buildings, fences, trees) out of it at start."""
    w = WALL
    return {"type": "NavMeshSurface", "buildOnAwake": False,
            "ground": [{"center": [(w["minX"] + w["maxX"]) / 2, (w["minY"] + w["maxY"]) / 2],
                        "size": [w["maxX"] - w["minX"], w["maxY"] - w["minY"]]}],
            "settings": {"agentRadius": 0.4, "cellSize": 0.1, "minRegionArea": 0.4}}


def spawner(name, pos, live):
    return obj(name, pos, components=[{"type": "ObjectTrackingTargetModule"}] if live else None)


# The stage's unlock list, in unlock order: (spawn point path, initial status, price). The
# first three (apple kitchen, apple ground, apple stand) cost 170 together, so the starting 200
# gold opens the whole apple trade with a little to spare; each later fruit costs about three
# times the one before, as its cans sell for three to four times as much (see content/README.md).
UNLOCKS = [
    ("Stage/BuildingController/KitchenSpawner_0", "Standby", 60),
    ("Stage/HuntingZoneController/HuntingZoneSpawner_0", "Lock", 50),
    ("Stage/BuildingController/StandSpawner_0", "Lock", 60),
    ("Stage/HuntingZoneController/HuntingZoneSpawner_1", "Lock", 150),
    ("Stage/BuildingController/KitchenSpawner_1", "Lock", 200),
    ("Stage/BuildingController/StandSpawner_1", "Lock", 200),
    ("Stage/HuntingZoneController/HuntingZoneSpawner_2", "Lock", 500),
    ("Stage/BuildingController/KitchenSpawner_2", "Lock", 700),
    ("Stage/BuildingController/StandSpawner_2", "Lock", 700),
]


# How many pads of the list are on offer at once: one, so every coin goes where the list means
# it to and the first gold can never buy the wrong building (content/README.md).
ON_OFFER = 1


def stage_root(live):
    kitchens = [spawner(f"KitchenSpawner_{i}", p, live) for i, p in enumerate(KITCHENS)]
    stands = [spawner(f"StandSpawner_{i}", p, live) for i, p in enumerate(STANDS)]
    bc_comps = hz_comps = vz_comps = cc_comps = root_comps = None
    if live:
        bc_comps = [{"type": "BuildingController", "buildingSpawnData": {
            "KitchenSpawner": [f"Stage/BuildingController/KitchenSpawner_{i}" for i in range(3)],
            "StandSpawner": [f"Stage/BuildingController/StandSpawner_{i}" for i in range(3)],
            "ManagementDeskSpawner": "Stage/BuildingController/ManagementDeskSpawner",
            "DeliveryLodgingSpawner": None, "WareHouseSpawner": None}}]
        hz_comps = [{"type": "HuntingZoneController", "_huntingZoneSpawnData": {
            "HuntingZoneSpawners": [f"Stage/HuntingZoneController/HuntingZoneSpawner_{i}" for i in range(3)]}}]
        vz_comps = [{"type": "VillageZoneController", "_villageSpawnData": {
                         "VillageSpawner": None, "PlayerSpawner": "Stage/VillageZone/PlayerSpawner",
                         "GuestSpawner": [f"Stage/VillageZone/GuestSpawner_{i}" for i in range(len(GUEST_SPAWNS))]},
                     "defaultDeliveryTransfrom": "Stage/VillageZone/DefaultDeliveryPoint"},
                    village_ground()]
        cc_comps = [{"type": "CreatureController"}]
        root_comps = [{"type": "StageController",
                       "_stageDefaultSettings": {"stageReferences": {
                           "CreatureController": "Stage/CreatureController",
                           "BuildingController": "Stage/BuildingController",
                           "HuntingZoneController": "Stage/HuntingZoneController",
                           "VillageZoneController": "Stage/VillageZone"}},
                       "_stageCustomSettings": {"StageLevel": STAGE_LEVEL, "MaxGuestCount": 10, "materialMappings": [
                           {"MaterialType": m, "StageMaterialType": st} for m, st in MATERIAL_MAPPING],
                           "activeStatusSettings": [
                           {"ZoneObject": z, "InitialActiveStatus": st, "RequiredGoldCountForUnlock": g}
                           for z, st, g in UNLOCKS], "OnOfferAtOnce": ON_OFFER}}]
    return obj("Stage", components=root_comps, children=[
        obj("CreatureController", components=cc_comps),
        obj("BuildingController", components=bc_comps,
            children=kitchens + stands + [spawner("ManagementDeskSpawner", DESK, live)]),
        obj("HuntingZoneController", components=hz_comps,
            children=[spawner(f"HuntingZoneSpawner_{i}", p, live) for i, p in enumerate(HUNTING)]),
        obj("VillageZone", components=vz_comps,
            children=[obj("PlayerSpawner", PLAYER_START), obj("DefaultDeliveryPoint", DELIVERY_POINT)] +
            [obj(f"GuestSpawner_{i}", p) for i, p in enumerate(GUEST_SPAWNS)]),
    ])


def stage_objects(preview):
    objs = []
    objs.append(lawn())
    objs.append(paths())
    objs.append(walls())
    objs.append(decor())
    objs.append(border())
    objs.append(stage_root(not preview))
    if not preview:
        # The game root starts the stage; the joystick comes with the heads-up display.
        assets = {"ManagementDeskDataSo": "ManagementDeskDataSo", "levelTemplateSo": "LevelTemplate",
                  "KitchenADataSo": "KitchenAData", "KitchenBDataSo": "KitchenBData", "KitchenCDataSo": "KitchenCData",
                  "StandADataSo": "StandAData", "StandBDataSo": "StandBData", "StandCDataSo": "StandCData",
                  "GuestSpawnZoneDataSo": "GuestSpawnZoneData", "HuntingZoneDataSo": "HuntingZoneData",
                  "HuntingZoneDataSO": "HuntingZoneData", "PlayerDataSo": "PlayerData", "MonsterDataSO": "MonsterData",
                  "GuestDataSo": "GuestData", "ItemDataSO": "ItemData", "DeliveryManDataSo": "DeliveryManData"}
        tables = ["KitchenData", "KitchenOption1ValueData", "KitchenOption2ValueData", "KitchenOption1CostData",
                  "KitchenOption2CostData", "ManagementDeskData", "ManagementDeskOption1ValueData",
                  "ManagementDeskOption2ValueData", "ManagementDeskOption1CostData", "ManagementDeskOption2CostData",
                  "QuestData"]
        assets.update({t: t for t in tables})
        assets.update(STAGE_DATA)
        # The data holder first: a stage scene loaded after another hands its data over as it
        # wakes, before the game root starts the stage on it.
        objs.insert(0, obj("GameRoot", components=[
            dict({"type": "DataManager"}, **assets),
            {"type": "GameManager", "stageController": "Stage", "joystick": "Joystick"}]))
        start = (PLAYER_START[0], PLAYER_START[1])
        objs.append(obj("Main Camera", start, components=[
            {"type": "Camera", "orthographicSize": CAMERA_SIZE, "backgroundColor": GRASS},
            {"type": "CameraController", "framing": True, "frame": CAMERA_FRAMING}]))
        objs.append(obj("Joystick", components=[{"type": "Joystick"}]))
        objs.append(obj("SeeThrough", components=[{"type": "OcclusionFader", "revealTag": "Player"}]))
        objs.append({"template": "UI_HUD", "name": "UI_HUD"})
        objs.append({"template": "UI_Effects", "name": "UI_Effects"})
        # The first stage's tutorial; its hand, bubble and panels are on the heads-up display.
        objs.append({"template": "Tutorial_Stage1", "name": "Tutorial"})
        # The timed advertisement; its object outlives the scene (one timer for the whole run).
        objs.append(obj("AD30S", components=[{"type": "AD30S", "timerMax": 30}]))
    if preview:
        # The buildings the controllers would place, at the same points.
        letters = "ABC"
        for i, p in enumerate(KITCHENS):
            objs.append({"template": f"Kitchen_{letters[i]}", "name": f"Kitchen_{letters[i]}", "position": r2(p)})
        for i, p in enumerate(STANDS):
            objs.append({"template": f"Stand_{letters[i]}", "name": f"Stand_{letters[i]}", "position": r2(p)})
        objs.append({"template": "ManagementDesk", "name": "ManagementDesk", "position": r2(DESK)})
        for i, p in enumerate(HUNTING):
            objs.append({"template": f"HuntingZone_{letters[i]}", "name": f"HuntingZone_{letters[i]}",
                         "position": r2(p)})
    return objs


# Decorations: hand-placed clusters, checked by the layout test against paths, pads and doors; a
# tall one stands where its crown is never drawn over a pad.
TREES = [(-16.5, -10), (-14.5, -9.6), (-16.6, -6.8), (-12.2, -10.2), (-10.3, -8.6), (-15.0, -3.8),
         (-12.0, -4.6), (-16.8, 11.5), (-14.0, 12.8), (-11.0, 11.2), (-16.5, 17.5), (-12.5, 17.8), (-8.5, 17.2),
         (-6.5, 13.5), (-8.0, 10.0), (9.5, 12.0), (10.5, 17.6), (13.2, 12.6), (16.5, 11.8), (16.6, 17.5),
         (13.0, 17.2), (16.7, -2.5), (16.6, -6.2), (13.7, -10.2), (8.5, -10.4), (7.3, -8.5), (-3.2, -10.3),
         (-0.5, -9.4), (-5.5, -10.4), (-3.5, 9.0), (-7.5, 8.4), (7.5, 8.6), (8.0, -0.8)]
BUSHES = [(-8.6, 0.2), (-6.8, 9.6), (7.0, 10.3), (7.6, 0.2), (-2.5, -8.0), (2.2, -9.2), (7.9, -4.4),
          (-6.8, -4.6), (14.0, -4.5), (-13.0, -7.0), (0.6, 9.8)]
FLOWERS = [(-3.0, 4.0), (-7.2, 4.1), (-2.4, 8.0), (7.0, 4.1), (-1.0, -4.2), (-4.2, -4.4), (0.8, -4.6),
           (7.9, -6.6), (6.9, -1.2), (-9.6, -4.4), (12.5, -2.5), (15.5, -1.6), (-11.5, -1.5), (-6.0, -7.5),
           (0.8, -7.0), (4.6, 9.4), (-1.8, 9.4), (8.0, 7.0), (-8.0, 7.2)]
ROCKS = [(-10.0, -6.0), (12.5, -7.5), (-4.5, -8.8), (6.2, 9.0), (9.4, -9.6), (-15.5, -1.5)]


def decor():
    # Tall things stand on their foot: the object sits where the trunk meets the ground, the
    # sprite's pivot is at its bottom, so y-sorting puts whoever walks behind a tree behind it.
    kids = []
    rnd = random.Random(7)
    for i, p in enumerate(TREES):
        size = round(rnd.uniform(1.6, 2.1), 2)
        kids.append(obj(f"Tree_{i}", p, layer="Collision", components=[box((0.6, 0.4), offset=(0, 0.1))] + OCCLUDER, children=[
            visual("Shadow", "shadow", (0, 0.05), "Ground", 20, size=(1.3 * size / 1.8, 0.45)),
            visual("Sprite", "tree" if i % 3 else "pine", (0, 0), "Default", 0, scale=size)]))
    for i, p in enumerate(BUSHES):
        kids.append(visual(f"Bush_{i}", "bush", p, "Default", 0, scale=1.1))
    flowers = ["flower_tulip", "flower_sunflower", "flower_blossom", "flower_hibiscus"]
    for i, p in enumerate(FLOWERS):
        kids.append(visual(f"Flowers_{i}", flowers[i % len(flowers)], p, "Decor", 1, scale=0.55))
    for i, p in enumerate(ROCKS):
        kids.append(visual(f"Rock_{i}", "rock", p, "Default", 0, scale=0.8))
    return obj("Decorations", children=kids)


# Beyond the walls: what the camera shows when the player walks along them. The camera follows
# the player's feet anywhere inside the walls and sees CAMERA_SIZE units up and down and
# CAMERA_SIZE * 9 / 16 to each side (the layout is always portrait 720 x 1280), so the border
# reaches that far past the walls and a margin more.
BORDER_MARGIN = 1.5


def border_extent():
    half_w, half_h = CAMERA_SIZE * 720 / 1280, CAMERA_SIZE
    w = WALL
    return (w["minX"] - half_w - BORDER_MARGIN, w["minY"] - half_h - BORDER_MARGIN,
            w["maxX"] + half_w + BORDER_MARGIN, w["maxY"] + half_h + BORDER_MARGIN)


FOREST_FLOOR = [0.72, 0.86, 0.70, 1]  # the lawn's sprite, darker under the trees


def border():
    x0, y0, x1, y1 = border_extent()
    w = WALL
    t = w["thick"]
    rnd = random.Random(23)
    kids = []

    def ground(name, lo, hi, sprite_name="grass", order=0, tint=None):
        c = ((lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2)
        kids.append(visual(name, sprite_name, c, "Ground", order, size=(hi[0] - lo[0], hi[1] - lo[1]), tint=tint))

    # Woods on three sides, a lake with a sandy shore in the south.
    inner_x0, inner_x1 = w["minX"] - t, w["maxX"] + t
    # The woods overlap where they meet, so no seam shows between them.
    ground("WestWoods", (x0, y0), (inner_x0 + 0.2, y1), tint=FOREST_FLOOR)
    ground("EastWoods", (inner_x1 - 0.2, y0), (x1, y1), tint=FOREST_FLOOR)
    ground("NorthWoods", (x0, w["maxY"] + t - 0.2), (x1, y1), tint=FOREST_FLOOR)
    ground("SouthMeadow", (inner_x0, y0), (inner_x1, w["minY"] - t + 0.2), tint=[0.9, 0.97, 0.86, 1])
    lake_c, lake_size = (0.0, (w["minY"] - t + y0) / 2 - 0.5), (24.0, 5.6)
    ground("Shore", (lake_c[0] - lake_size[0] / 2 - 0.6, lake_c[1] - lake_size[1] / 2 - 0.6),
           (lake_c[0] + lake_size[0] / 2 + 0.6, lake_c[1] + lake_size[1] / 2 + 0.6), "path", 1)
    ground("Lake", (lake_c[0] - lake_size[0] / 2, lake_c[1] - lake_size[1] / 2),
           (lake_c[0] + lake_size[0] / 2, lake_c[1] + lake_size[1] / 2), "water", 2)

    def scatter(prefix, lo, hi, step, keep_out=None, kinds=("tree", "pine"), scale=(2.0, 2.6)):
        """Trees on a jittered grid over a rect, none inside `keep_out`."""
        n = 0
        y = lo[1] + step[1] / 2
        row = 0
        while y < hi[1]:
            x = lo[0] + step[0] / 2 + (step[0] / 2 if row % 2 else 0)
            while x < hi[0]:
                p = (x + rnd.uniform(-0.35, 0.35) * step[0], y + rnd.uniform(-0.3, 0.3) * step[1])
                if not keep_out or not (keep_out[0] <= p[0] <= keep_out[2] and keep_out[1] <= p[1] <= keep_out[3]):
                    kind = kinds[rnd.randrange(len(kinds))]
                    kids.append(visual(f"{prefix}_{n}", kind, p, "Default", 0, scale=round(rnd.uniform(*scale), 2)))
                    n += 1
                x += step[0]
            y += step[1]
            row += 1

    # Trees start a little away from the hedges so no crown reaches over into the village.
    scatter("WestTree", (x0, y0), (inner_x0 - 0.9, y1), (2.6, 2.0), scale=(2.2, 2.8))
    scatter("EastTree", (inner_x1 + 0.9, y0), (x1, y1), (2.6, 2.0), scale=(2.2, 2.8))
    scatter("NorthTree", (inner_x0, w["maxY"] + t + 0.4), (inner_x1, y1), (2.6, 2.0), scale=(2.2, 2.8))
    # South: trees round the lake, rocks and reeds on its shore, bushes along the hedge.
    lake_lo = (lake_c[0] - lake_size[0] / 2 - 1.2, lake_c[1] - lake_size[1] / 2 - 1.6)
    lake_hi = (lake_c[0] + lake_size[0] / 2 + 1.2, lake_c[1] + lake_size[1] / 2 + 0.8)
    scatter("SouthTree", (inner_x0, y0), (inner_x1, w["minY"] - t - 2.2), (2.4, 1.8),
            keep_out=(lake_lo[0], lake_lo[1], lake_hi[0], lake_hi[1]))
    for i in range(16):
        x = -17.0 + i * 2.25 + rnd.uniform(-0.4, 0.4)
        kids.append(visual(f"HedgeBush_{i}", "bush", (x, w["minY"] - t - 0.55), "Default", 0,
                           scale=round(rnd.uniform(0.9, 1.2), 2)))
    for i in range(10):
        side = -1 if i % 2 else 1
        x = lake_c[0] + side * rnd.uniform(2, lake_size[0] / 2 - 1)
        y = lake_c[1] + side * (lake_size[1] / 2 + 0.15)
        kids.append(visual(f"ShoreRock_{i}", "rock", (x, y), "Default", 0, scale=round(rnd.uniform(0.6, 1.0), 2)))
    for i in range(14):
        x = lake_c[0] + rnd.uniform(-lake_size[0] / 2 + 1, lake_size[0] / 2 - 1)
        y = lake_c[1] + rnd.choice([-1, 1]) * (lake_size[1] / 2 - 0.2)
        kids.append(visual(f"Reeds_{i}", rnd.choice(["tuft", "clover"]), (x, y), "Decor", 1, scale=0.6))
    for i in range(12):
        x, y = rnd.uniform(inner_x0, inner_x1), rnd.uniform(w["minY"] - t - 1.6, w["minY"] - t - 1.0)
        kids.append(visual(f"MeadowFlower_{i}", ["flower_tulip", "flower_sunflower", "flower_blossom"][i % 3], (x, y),
                           "Decor", 1, scale=0.55))
    for i in range(18):  # rocks and mushrooms under the trees
        side = i % 3
        if side == 0:
            p = (rnd.uniform(x0 + 0.5, inner_x0 - 1.0), rnd.uniform(y0 + 1, y1 - 1))
        elif side == 1:
            p = (rnd.uniform(inner_x1 + 1.0, x1 - 0.5), rnd.uniform(y0 + 1, y1 - 1))
        else:
            p = (rnd.uniform(inner_x0, inner_x1), rnd.uniform(w["maxY"] + t + 0.8, y1 - 0.5))
        kids.append(visual(f"WoodsRock_{i}", "rock" if i % 2 else "mushroom", p, "Default", 0, scale=0.7))
    return obj("Border", children=kids)


def lawn():
    # Ground marks only: lighter patches and sprouts that break up the grass; nothing stands.
    rnd = random.Random(11)
    kids = []
    for i in range(26):
        x, y = rnd.uniform(-17, 17), rnd.uniform(-11, 18.5)
        kids.append(visual(f"Patch_{i}", "grass_patch", (x, y), "Ground", 1,
                           size=(rnd.uniform(2.0, 3.6), rnd.uniform(1.2, 2.0))))
    for i in range(40):
        x, y = rnd.uniform(-17.5, 17.5), rnd.uniform(-11, 18.5)
        kids.append(visual(f"Sprout_{i}", "tuft", (x, y), "Ground", 2, scale=0.35))
    return obj("Lawn", children=kids)


def write(rel, data):
    path = os.path.join(ROOT, "content", rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    ROOT = sys.argv[1]
    for L in "ABC":
        write(f"templates/Kitchen_{L}.json", kitchen(L))
        write(f"templates/Stand_{L}.json", stand(L))
        hx, hy, side, gc = HZ_SHAPE[L]
        write(f"templates/HuntingZone_{L}.json", hunting_zone(L, hx, hy, side, gc))
    write("templates/ManagementDesk.json", desk())
    write("scenes/stage1.json", {"name": "stage1", "buildIndex": 1, "objects": stage_objects(False)})
    write("scenes/stage1_preview.json", {"name": "stage1_preview", "buildIndex": 90, "objects": stage_objects(True)})
    print("written")
