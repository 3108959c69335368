#!/usr/bin/env python3
"""Writes the shipped game's authored data under data/: the scene "Main",
the ten levels (templates/levels/), the vehicle, enemy, weapon, prop, pickup,
bullet and effect templates, the catalogue "Items Database", materials,
synthesised sounds and the item icons (small PNGs drawn here).

Run from the repository root: tools/make-content.py [--out DIR]
(DIR defaults to data/; the tests write a copy elsewhere and compare).
The UI canvas (templates/UICanvas.json and templates/ui/) is authored by hand
and only referenced here. docs/levels.md explains the level table."""

import argparse
import json
import math
import os
import random
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")


# ---------------------------------------------------------------------------
# Output: readable, diffable JSON. Vectors and other lists of plain values
# stay on one line, small objects too; numbers are rounded to 3 decimals.

def number(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, int):
        return str(v)
    r = round(v, 3)
    if r == int(r):
        return str(int(r))
    return repr(r)


def plain(v):
    return not isinstance(v, (dict, list))


def flat(v):
    return plain(v) or (isinstance(v, list) and all(plain(x) for x in v))


def dumps(v, depth=0):
    if isinstance(v, (bool, int, float)):
        return number(v)
    if v is None or isinstance(v, str):
        return json.dumps(v)
    pad, inner = "  " * depth, "  " * (depth + 1)
    if isinstance(v, dict):
        if not v:
            return "{}"
        line = "{" + ", ".join(json.dumps(k) + ": " + dumps(x) for k, x in v.items()) + "}"
        if all(flat(x) for x in v.values()) and len(line) + len(inner) <= 120:
            return line
        return "{\n" + ",\n".join(inner + json.dumps(k) + ": " + dumps(x, depth + 1) for k, x in v.items()) + "\n" + pad + "}"
    if not v:
        return "[]"
    line = "[" + ", ".join(dumps(x) for x in v) + "]"
    if all(plain(x) for x in v) or (all(flat(x) or (isinstance(x, dict) and all(flat(y) for y in x.values())) for x in v)
                                    and len(line) + len(inner) <= 120):
        return line
    return "[\n" + ",\n".join(inner + dumps(x, depth + 1) for x in v) + "\n" + pad + "]"


def write(rel, obj):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps(obj))
        f.write("\n")


def r2(v):
    return round(v, 2)


# ---------------------------------------------------------------------------
# Building blocks

def node(name, children=None, components=None, pos=None, rot=None, scale=None, **extra):
    e = {"name": name}
    e.update(extra)
    if pos is not None:
        e["position"] = pos
    if rot is not None:
        e["rotation"] = rot
    if scale is not None:
        e["scale"] = scale
    if components:
        e["components"] = components
    if children:
        e["children"] = children
    return e


def shape(name, mesh, material, pos=None, rot=None, scale=None, children=None, extra=None, **kw):
    comps = [{"type": "MeshFilter", "mesh": mesh}, {"type": "MeshRenderer", "materials": [material]}]
    if extra:
        comps += extra
    return node(name, children, comps, pos, rot, scale, **kw)


def timed(seconds, shrink=True):
    return {"type": "TimedObjectDestroy", "timeout": seconds, "animateScale": shrink}


# ---------------------------------------------------------------------------
# Materials: bright, flat, low-poly colours

MATERIALS = {
    "body": "#F2A03D", "bodyDark": "#C2572B", "cabin": "#4FC3F7", "tyre": "#2E2E38",
    "slot": "#FFFFFF", "indicator": "#FFE45C", "metal": "#8FA3B8", "metalDark": "#4A5868",
    "gunRed": "#E8483B", "gunBlue": "#3D7FF2", "gunGreen": "#46C46B", "gunPurple": "#9C5CE8",
    "gold": "#FFC928", "energy": "#38E8FF", "crate": "#B97A45", "boost": "#FF5CA8",
    "zombie": "#7CC45A", "zombieShirt": "#5B6EC9", "shooter": "#D9584A", "shooterDark": "#8A2E2E",
    "dead": "#3B3B3B", "skin": "#F0C8A0",
    "grass": "#7CC75E", "grassDark": "#5FAE4C", "sand": "#E6BF74", "snow": "#CFE0EC", "dirt": "#C99A66",
    "road": "#6D6A75", "roadLine": "#F5F5F5", "trunk": "#8A5A34", "leaves": "#3FAE55",
    "leavesLight": "#74D35C", "rock": "#A7A9B5", "water": "#4DB6F0", "pine": "#2F8F5B",
    "finish": "#FFFFFF", "finishDark": "#222222", "checkpoint": "#38E8FF", "spawnArea": "#FF5C5C",
    "person1": "#FF7A59", "person2": "#59A5FF", "person3": "#FFD459", "cactus": "#4CAF50",
    "swamp": "#6E8B4E", "canyon": "#C8643C", "autumnGround": "#B59A52", "autumnLeaves": "#E8853B",
    "nightGround": "#2F4A3A", "ash": "#4A4448", "barrel": "#D9412B", "bomb": "#2A2A30", "wreck": "#6B4A2E",
    "runnerSkin": "#A8D65A", "runnerShirt": "#E8C33B", "giantShirt": "#5A3A8A", "gunnerShirt": "#3B8A8A",
}
UNLIT = {"flash": "#FFF6B0", "spark": "#FFB238", "smoke": "#EEEEEE", "bulletGlow": "#FFF27A",
         "enemyBullet": "#FF3B3B", "upgradeGlow": "#5CFFB2", "arrow": "#38E8FF"}


TRANSPARENT = {"rangeArea": "#FF5C5C38", "pillarGlow": "#5CFFB290", "hintPanel": "#1B2340C0", "scorch": "#1E1A18D0"}


def materials():
    for name, color in TRANSPARENT.items():
        write(f"resources/materials/{name}.json", {"shader": "Transparent", "color": color})
    for name, color in MATERIALS.items():
        write(f"resources/materials/{name}.json", {"shader": "Lit", "color": color})
    for name, color in UNLIT.items():
        write(f"resources/materials/{name}.json", {"shader": "Unlit", "color": color})


# ---------------------------------------------------------------------------
# Sounds, synthesised from parameters

SOUNDS = {
    "shot_gun": dict(waveform="square", startFrequency=900, endFrequency=220, duration=0.08, attack=0.002, decay=0.07, volume=0.25),
    "shot_cannon": dict(waveform="noise", startFrequency=200, endFrequency=60, duration=0.35, attack=0.005, decay=0.3, volume=0.45, seed=7),
    "shot_minigun": dict(waveform="saw", startFrequency=1300, endFrequency=500, duration=0.05, attack=0.001, decay=0.045, volume=0.18),
    "shot_laser": dict(waveform="sine", startFrequency=1800, endFrequency=300, duration=0.22, attack=0.005, decay=0.2, volume=0.3, vibratoDepth=0.2, vibratoRate=30),
    "shot_enemy": dict(waveform="triangle", startFrequency=500, endFrequency=160, duration=0.15, attack=0.005, decay=0.13, volume=0.25),
    "hit": dict(waveform="noise", startFrequency=800, endFrequency=300, duration=0.08, attack=0.001, decay=0.07, volume=0.3, seed=3),
    "death_enemy": dict(waveform="saw", startFrequency=420, endFrequency=60, duration=0.4, attack=0.005, decay=0.38, volume=0.3, vibratoDepth=0.15, vibratoRate=18),
    "explosion": dict(waveform="noise", startFrequency=300, endFrequency=40, duration=0.8, attack=0.005, decay=0.75, volume=0.5, seed=11),
    "coin": dict(waveform="square", startFrequency=988, endFrequency=1319, duration=0.12, attack=0.002, decay=0.11, volume=0.2),
    "install": dict(waveform="triangle", startFrequency=300, endFrequency=900, duration=0.18, attack=0.005, decay=0.16, volume=0.35),
    "remove": dict(waveform="triangle", startFrequency=900, endFrequency=250, duration=0.18, attack=0.005, decay=0.16, volume=0.3),
    "upgrade": dict(waveform="sine", startFrequency=520, endFrequency=1560, duration=0.35, attack=0.01, decay=0.3, volume=0.35, vibratoDepth=0.12, vibratoRate=12),
    "downgrade": dict(waveform="sine", startFrequency=900, endFrequency=300, duration=0.3, attack=0.01, decay=0.28, volume=0.3),
    "error": dict(waveform="square", startFrequency=160, endFrequency=150, duration=0.25, attack=0.005, decay=0.2, volume=0.3, vibratoDepth=0.1, vibratoRate=25),
    "slot": dict(waveform="sine", startFrequency=660, endFrequency=700, duration=0.06, attack=0.002, decay=0.05, volume=0.2),
    "levelComplete": dict(waveform="square", startFrequency=523, endFrequency=1047, duration=0.9, attack=0.01, decay=0.6, volume=0.35, vibratoDepth=0.07, vibratoRate=8),
    "gameOver": dict(waveform="saw", startFrequency=392, endFrequency=98, duration=1.2, attack=0.01, decay=1.0, volume=0.35, vibratoDepth=0.05, vibratoRate=5),
}


def sounds():
    for name, params in SOUNDS.items():
        write(f"resources/sounds/{name}.sound.json", params)


# ---------------------------------------------------------------------------
# Icons: 64x64 PNGs drawn from a few primitives

def png(path, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def hexrgb(c):
    return [int(c[i:i + 2], 16) for i in (1, 3, 5)]


def icon(name, background, shapes):
    """shapes: (kind, colour, params) in icon units 0..1; kinds: rect, circle.
    Without a background the tile is transparent around the shapes."""
    n = 64
    px = [0] * (n * n * 4)
    bg = hexrgb(background) if background else None
    for y in range(n):
        for x in range(n):
            u, v = (x + 0.5) / n, (y + 0.5) / n
            # rounded tile
            r = 0.18
            cx, cy = min(max(u, r), 1 - r), min(max(v, r), 1 - r)
            if (u - cx) ** 2 + (v - cy) ** 2 > r * r:
                continue
            col, shade = bg, 1.0 - 0.25 * v
            if bg is None:
                col = None
            for kind, c, p in shapes:
                if kind == "rect" and p[0] <= u <= p[2] and p[1] <= v <= p[3]:
                    col, shade = hexrgb(c), 1.0
                elif kind == "circle" and (u - p[0]) ** 2 + (v - p[1]) ** 2 <= p[2] ** 2:
                    col, shade = hexrgb(c), 1.0
            if col is None:
                continue
            i = (y * n + x) * 4
            px[i:i + 4] = [int(col[0] * shade), int(col[1] * shade), int(col[2] * shade), 255]
    png(os.path.join(ROOT, "resources", "sprites", name + ".png"), n, n, px)


# ---------------------------------------------------------------------------
# Weapons: one template per weapon, a model per level

WEAPONS = [
    # name, colour, targetType, damage, range, rotateSpeed, bulletSpeed, levels [(fireRate, amount, spread)], barrels, sound, cost, energy, info
    dict(name="Blaster", mat="gunRed", target="closest", damage=10, range=9, turn=540, speed=28,
         levels=[(0.45, 1, 0.01), (0.35, 1, 0.01), (0.25, 2, 0.03)], barrels=1, sound="shot_gun",
         cost=20, energy=20, info="Fires at the closest enemy.\nSteady and cheap."),
    dict(name="Minigun", mat="gunBlue", target="latest", damage=4, range=8, turn=720, speed=32,
         levels=[(0.12, 1, 0.08), (0.09, 1, 0.07), (0.07, 2, 0.06)], barrels=2, sound="shot_minigun",
         cost=70, energy=30, info="Locks on one enemy\nand sprays it with bullets."),
    dict(name="Cannon", mat="gunGreen", target="strongest", damage=40, range=11, turn=240, speed=22,
         levels=[(1.4, 1, 0.0), (1.1, 1, 0.0), (0.9, 2, 0.04)], barrels=1, sound="shot_cannon",
         cost=90, energy=35, info="Hits the toughest enemy\nwith heavy shells."),
    dict(name="Sniper", mat="gunPurple", target="farthest", damage=25, range=16, turn=360, speed=45,
         levels=[(1.0, 1, 0.0), (0.8, 1, 0.0), (0.6, 1, 0.0)], barrels=1, sound="shot_laser",
         cost=110, energy=25, info="Picks off the farthest\nenemy in a long range."),
]


def weapon_level_model(w, lv):
    size = 0.55 + 0.1 * lv
    barrels = []
    count = w["barrels"] + (1 if lv == 2 else 0)
    for b in range(count):
        x = (b - (count - 1) / 2) * 0.22
        length = 0.7 + 0.15 * lv + (0.4 if w["name"] == "Sniper" else 0)
        thick = 0.28 if w["name"] == "Cannon" else 0.14
        barrels.append(shape("barrel", "Cylinder", "metalDark", pos=[x, 0, 0.2], rot=[90, 0, 0], scale=[thick, length / 2, thick],
                             children=[node("shootPoint", pos=[0, 1.05, 0])]))
    gimbal = node("gimbal", pos=[0, 0.35, 0], children=[
        shape("turret", "Box", w["mat"], scale=[size, size * 0.6, size]),
        shape("cap", "Sphere", "metal", pos=[0, size * 0.3, 0], scale=[size * 0.6, size * 0.4, size * 0.6]),
    ] + barrels)
    return node(f"level {lv}", active=(lv == 0), children=[
        shape("base", "Cylinder", "metal", pos=[0, 0.1, 0], scale=[0.7, 0.1, 0.7]),
        gimbal,
        *[shape(f"star {s}", "Sphere", "gold", pos=[-0.25 + s * 0.25, 0.12, -0.38], scale=[0.12, 0.12, 0.12]) for s in range(lv + 1)],
    ])


def weapon_template(w):
    levels = [{"fireRate": f, "bulletAmount": a, "bulletSpread": s} for f, a, s in w["levels"]]
    f0, a0, s0 = w["levels"][0]
    return node(w["name"], components=[
        {"type": "Weapon", "damage": w["damage"], "targetType": w["target"], "rotateSpeed": w["turn"],
         "shootDistance": w["range"], "shootFX": "FX/Flash", "upgradeFX": "FX/Upgrade", "downgradeFX": "FX/Downgrade",
         "shootSound": w["sound"], "upgradeSound": "upgrade", "downgradeSound": "downgrade",
         "bulletTemplate": "Bullet", "bulletAmount": a0, "bulletSpeed": w["speed"], "bulletSpread": s0,
         "bulletTTL": w["range"] / w["speed"] + 0.3, "fireRate": f0, "levels": levels},
        {"type": "AudioSource", "volume": 0.6},
        {"type": "SphereCollider", "isTrigger": True, "radius": w["range"]},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
    ], children=[
        shape("dir indicator", "Cone", "indicator", pos=[0, 0.9, 0], rot=[180, 0, 0], scale=[0.3, 0.3, 0.3]),
        node("model", children=[weapon_level_model(w, lv) for lv in range(3)]),
    ])


BOOSTERS = [
    dict(name="Upgrade Booster", mat="boost", cost=60, energy=15, arrows=True,
         info="Raises the weapons\nnext to it by one level."),
    dict(name="Power Booster", mat="gold", cost=100, energy=25, arrows=False,
         info="A wide field that raises\nevery weapon it touches."),
]


def booster_template(b):
    radius = 1.1 if b["arrows"] else 1.6
    children = [
        node("model", scale=[1, 1, 1], children=[
            shape("base", "Cylinder", "metal", pos=[0, 0.1, 0], scale=[0.8, 0.1, 0.8]),
            shape("core", "Sphere", b["mat"], pos=[0, 0.5, 0], scale=[0.55, 0.55, 0.55]),
            shape("ring", "Cylinder", "upgradeGlow", pos=[0, 0.5, 0], scale=[0.8, 0.03, 0.8]),
        ]),
        shape("dir", "Cone", "indicator", pos=[0, 1.1, 0], rot=[180, 0, 0], scale=[0.3, 0.3, 0.3]),
    ]
    if b["arrows"]:
        # Each arrow looks one unit down its own -up for a neighbouring slot,
        # so the arrows lie flat at slot height and point sideways.
        arrows = [node(f"arrow {i}", rot=[90, yaw, 0], children=[
            shape("tip", "Cone", "arrow", pos=[0, -0.55, 0], rot=[180, 0, 0], scale=[0.25, 0.25, 0.25])])
            for i, yaw in enumerate([0, 90, 180, 270])]
        children.append(node("fx", children=arrows))
    return node(b["name"], components=[
        {"type": "Booster", "boostFX": "FX/Upgrade", "slotColor": "#FFFFFF"},
        {"type": "SphereCollider", "isTrigger": True, "radius": radius},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "AudioSource"},
    ], children=children)


TOOL = dict(name="Armor Plate", cost=30, energy=10, info="Heavy plating.\nFills a slot, sells back any time.")


def tool_template():
    return node(TOOL["name"], components=[{"type": "Tool"}], children=[
        node("model", children=[
            shape("plate", "Box", "metal", pos=[0, 0.25, 0], scale=[0.85, 0.3, 0.85]),
            shape("rivet", "Sphere", "metalDark", pos=[0, 0.42, 0], scale=[0.2, 0.1, 0.2])]),
    ])


def catalogue():
    items = []
    for w in WEAPONS:
        items.append({"itemName": w["name"], "itemType": "Weapon", "cost": w["cost"], "energy": w["energy"],
                      "template": w["name"], "icon": "icon_" + w["name"], "equipSound": "install", "info": w["info"]})
    for b in BOOSTERS:
        key = b["name"].replace(" ", "_")
        items.append({"itemName": b["name"], "itemType": "Booster", "cost": b["cost"], "energy": b["energy"],
                      "template": b["name"], "icon": "icon_" + key, "equipSound": "install", "info": b["info"]})
    items.append({"itemName": TOOL["name"], "itemType": "Tool", "cost": TOOL["cost"], "energy": TOOL["energy"],
                  "template": TOOL["name"], "icon": "icon_Armor_Plate", "equipSound": "install", "info": TOOL["info"]})
    upgrades = [
        {"upgradeName": "Health", "info": "One more heart", "cost": 60, "icon": "icon_Health"},
        {"upgradeName": "Energy", "info": "+25 energy capacity", "cost": 50, "icon": "icon_Energy"},
        {"upgradeName": "Slot", "info": "Opens one more slot", "cost": 80, "icon": "icon_Slot"},
    ]
    write("resources/Items Database.json", {"items": items, "upgrades": upgrades})


def icons():
    for w in WEAPONS:
        col = MATERIALS[w["mat"]]
        barrels = w["barrels"]
        shapes = [("rect", "#4A5868", (0.2, 0.62, 0.8, 0.8)), ("rect", col, (0.28, 0.36, 0.72, 0.66))]
        for b in range(barrels):
            x = 0.5 + (b - (barrels - 1) / 2) * 0.16
            wide = 0.09 if w["name"] == "Cannon" else 0.05
            top = 0.08 if w["name"] == "Sniper" else 0.16
            shapes.append(("rect", "#2E2E38", (x - wide, top, x + wide, 0.42)))
        shapes.append(("circle", "#8FA3B8", (0.5, 0.5, 0.09)))
        icon("icon_" + w["name"], "#FFF3D6", shapes)
    icon("icon_Upgrade_Booster", "#FFE0F0", [("circle", "#FF5CA8", (0.5, 0.5, 0.26)),
                                              ("rect", "#38E8FF", (0.44, 0.08, 0.56, 0.3)), ("rect", "#38E8FF", (0.44, 0.7, 0.56, 0.92)),
                                              ("rect", "#38E8FF", (0.08, 0.44, 0.3, 0.56)), ("rect", "#38E8FF", (0.7, 0.44, 0.92, 0.56))])
    icon("icon_Power_Booster", "#FFF6D0", [("circle", "#FFC928", (0.5, 0.5, 0.34)), ("circle", "#FFF6B0", (0.5, 0.5, 0.16))])
    icon("icon_Armor_Plate", "#E4ECF4", [("rect", "#8FA3B8", (0.18, 0.3, 0.82, 0.7)), ("circle", "#4A5868", (0.3, 0.4, 0.05)),
                                         ("circle", "#4A5868", (0.7, 0.4, 0.05)), ("circle", "#4A5868", (0.3, 0.6, 0.05)), ("circle", "#4A5868", (0.7, 0.6, 0.05))])
    icon("icon_Health", "#FFE2E2", [("circle", "#E8483B", (0.36, 0.4, 0.16)), ("circle", "#E8483B", (0.64, 0.4, 0.16)),
                                    ("rect", "#E8483B", (0.3, 0.45, 0.7, 0.62)), ("rect", "#E8483B", (0.4, 0.62, 0.6, 0.78))])
    icon("icon_Energy", "#DDF9FF", [("rect", "#1AA6C9", (0.5, 0.12, 0.66, 0.5)), ("rect", "#1AA6C9", (0.34, 0.46, 0.66, 0.56)),
                                    ("rect", "#1AA6C9", (0.34, 0.5, 0.5, 0.88))])
    # The inline sprites of the popup texts ("+10<sprite name=coin>").
    icon("coin", None, [("circle", "#C98A10", (0.5, 0.5, 0.42)), ("circle", "#FFC928", (0.5, 0.5, 0.34)),
                        ("rect", "#FFE98A", (0.44, 0.3, 0.56, 0.7))])
    icon("energy", None, [("rect", "#38E8FF", (0.5, 0.08, 0.7, 0.52)), ("rect", "#38E8FF", (0.3, 0.44, 0.7, 0.56)),
                          ("rect", "#38E8FF", (0.3, 0.48, 0.5, 0.92))])
    write("resources/spritesets/hud.json", {"sprites": ["coin", "energy"]})
    icon("icon_Slot", "#E8FFE4", [("rect", "#46C46B", (0.2, 0.2, 0.8, 0.8)), ("rect", "#FFFFFF", (0.44, 0.3, 0.56, 0.7)),
                                  ("rect", "#FFFFFF", (0.3, 0.44, 0.7, 0.56))])


# ---------------------------------------------------------------------------
# Bullets and effects

def bullets_and_effects():
    write("templates/Bullet.json", node("Bullet", layer="Bullet", scale=[0.22, 0.22, 0.22], components=[
        {"type": "MeshFilter", "mesh": "Sphere"}, {"type": "MeshRenderer", "materials": ["bulletGlow"]},
        {"type": "Rigidbody", "useGravity": False, "mass": 0.05},
        {"type": "SphereCollider", "radius": 0.5}]))
    write("templates/EnemyBullet.json", node("EnemyBullet", layer="EnemyBullet", scale=[0.35, 0.35, 0.35], components=[
        {"type": "MeshFilter", "mesh": "Sphere"}, {"type": "MeshRenderer", "materials": ["enemyBullet"]},
        {"type": "Rigidbody", "useGravity": False, "mass": 0.05},
        {"type": "SphereCollider", "radius": 0.5}, timed(2.0, False)]))

    def burst(name, material, size, seconds, pieces=0, colour2=None, sound=None):
        children = []
        rnd = random.Random(name)
        for i in range(pieces):
            a = 2 * math.pi * i / pieces
            children.append(shape(f"piece {i}", "Box", colour2 or material,
                                  pos=[math.cos(a) * size * 0.6, 0.2 + rnd.random() * size * 0.5, math.sin(a) * size * 0.6],
                                  rot=[rnd.random() * 90, rnd.random() * 90, 0], scale=[size * 0.25] * 3))
        components = [timed(seconds)]
        if sound:
            # A small rise that plays the effect's sound as it starts.
            components += [{"type": "AudioSource", "volume": 0.7},
                           {"type": "AnimatePosition", "targetPos": [0, 0.4, 0], "duration": seconds, "loops": 1,
                            "soundOnStart": sound}]
        return node(name, children=[shape("ball", "Sphere", material, scale=[size] * 3)] + children,
                    components=components)

    write("templates/FX/Flash.json", burst("Flash", "flash", 0.35, 0.06))
    write("templates/FX/Hit.json", burst("Hit", "spark", 0.5, 0.12, 4, sound="hit"))
    # The puff of a death, and a shell that flies apart triangle by triangle.
    death = burst("EnemyDeath", "smoke", 1.4, 0.35, 6, "spark")
    death["children"].append(shape("shell", "Box", "smoke", pos=[0, 1, 0], scale=[0.9, 1.4, 0.6], extra=[
        {"type": "TriangleExplosion"}, {"type": "MessageOnStart", "message": "SplitMesh"}]))
    write("templates/FX/EnemyDeath.json", death)
    write("templates/FX/Explosion.json", burst("Explosion", "spark", 3.0, 0.5, 8, "smoke", sound="explosion"))
    write("templates/FX/Install.json", burst("Install", "upgradeGlow", 1.0, 0.2, 4, "flash"))
    write("templates/FX/Remove.json", burst("Remove", "smoke", 1.0, 0.2, 4, sound="remove"))
    write("templates/FX/Upgrade.json", burst("Upgrade", "upgradeGlow", 0.9, 0.3, 5, "gold"))
    write("templates/FX/Downgrade.json", burst("Downgrade", "smoke", 0.7, 0.25))
    write("templates/FX/EnemyFlash.json", burst("EnemyFlash", "enemyBullet", 0.4, 0.08, sound="shot_enemy"))
    write("templates/FX/Pickup.json", burst("Pickup", "flash", 0.6, 0.15, sound="coin"))
    # An explosion: hurts and pushes what stands in its radius, shakes the
    # camera and lays a scorch mark on the ground below.
    blast = burst("Blast", "spark", 2.6, 0.5, 8, "smoke", sound="explosion")
    blast["components"][0] = timed(2.5, False)
    blast["components"] += [
        {"type": "SphereCollider", "isTrigger": True, "radius": 5},
        {"type": "Explosion", "damage": 30, "radius": 5, "power": 6, "damageLayers": ["Enemy", "Prop", "Particle"],
         "groundLayers": ["Ground"], "decal": "Blast/scorch"}]
    blast["children"].append(shape("scorch", "Cylinder", "scorch", active=False, scale=[3.2, 0.01, 3.2]))
    write("templates/FX/Blast.json", blast)
    splash = node("Splash", components=[timed(0.6)], children=[
        shape(f"drop {i}", "Sphere", "water", pos=[r2(math.cos(i * 1.26) * 0.3), 0.1, r2(math.sin(i * 1.26) * 0.3)],
              scale=[0.3, 0.3, 0.3], extra=[{"type": "AnimatePosition", "targetPos": [r2(math.cos(i * 1.26) * 0.9), 1.2, r2(math.sin(i * 1.26) * 0.9)],
                                             "duration": 0.3, "loops": 2, "ease": "OutQuad"}]) for i in range(5)] + [
        shape("ring", "Cylinder", "water", scale=[1.6, 0.02, 1.6], extra=[
            {"type": "AnimateScale", "targetScale": [2.2, 2.2, 1], "duration": 0.6, "loops": 1, "onStart": True}])])
    write("templates/FX/Splash.json", splash)

    # Shatter effects: a copy of the prop's mesh cuts itself into pieces as it starts.
    def shatter(name, mesh, material, scale, cascades, force):
        return node(name, scale=scale, components=[
            {"type": "MeshFilter", "mesh": mesh}, {"type": "MeshRenderer", "materials": [material]},
            {"type": "MeshDestroy", "CutCascades": cascades, "ExplodeForce": force},
            {"type": "MessageOnStart", "message": "DestroyMesh"}])
    write("templates/FX/Crate Shatter.json", shatter("Crate Shatter", "Box", "crate", [1.1, 1.1, 1.1], 2, 60))
    write("templates/FX/Rock Shatter.json", shatter("Rock Shatter", "Sphere", "rock", [1.6, 1.2, 1.4], 2, 80))
    write("templates/FX/Reward.json", node("Reward", components=[timed(0.4)], children=[
        shape("coin", "Cylinder", "gold", pos=[0, 1, 0], rot=[90, 0, 0], scale=[0.8, 0.08, 0.8])]))
    # A flat disc whose face looks down the root's forward axis: the coin-fly
    # animation turns that axis to the camera.
    write("templates/Coin.json", node("Coin", children=[
        shape("disc", "Cylinder", "gold", rot=[90, 0, 0], scale=[0.45, 0.04, 0.45])]))


# ---------------------------------------------------------------------------
# Enemies

def enemy_animator(name, walk, attack):
    def clip(n, length, loop, tracks):
        return {"name": n, "length": length, "loop": loop, "tracks": tracks}

    def track(nodepath, prop, keys):
        return {"node": nodepath, "property": prop, "keys": [{"time": t, "value": v} for t, v in keys]}
    states = [
        clip("idle", 1.2, True, [track("torso", "position", [(0, [0, 0.9, 0]), (0.6, [0, 0.95, 0]), (1.2, [0, 0.9, 0])])]),
        clip(walk, 0.6, True, [
            track("leg L", "rotation", [(0, [30, 0, 0]), (0.3, [-30, 0, 0]), (0.6, [30, 0, 0])]),
            track("leg R", "rotation", [(0, [-30, 0, 0]), (0.3, [30, 0, 0]), (0.6, [-30, 0, 0])]),
            track("torso", "rotation", [(0, [8, -6, 0]), (0.3, [8, 6, 0]), (0.6, [8, -6, 0])])]),
        clip(attack, 0.7, False, [
            track("torso/arm L", "rotation", [(0, [-90, 0, 0]), (0.3, [-150, 0, 0]), (0.5, [-40, 0, 0]), (0.7, [-90, 0, 0])]),
            track("torso/arm R", "rotation", [(0, [-90, 0, 0]), (0.3, [-150, 0, 0]), (0.5, [-40, 0, 0]), (0.7, [-90, 0, 0])]),
            track("torso", "rotation", [(0, [0, 0, 0]), (0.3, [-15, 0, 0]), (0.5, [25, 0, 0]), (0.7, [0, 0, 0])])]),
        clip("death1", 0.6, False, [track("", "rotation", [(0, [0, 0, 0]), (0.6, [-90, 0, 0])])]),
        clip("death2", 0.6, False, [track("", "rotation", [(0, [0, 0, 0]), (0.6, [90, 0, 0])])]),
        clip("death3", 0.7, False, [track("", "rotation", [(0, [0, 0, 0]), (0.7, [0, 0, 90])]),
                                     track("", "scale", [(0, [1, 1, 1]), (0.7, [1, 0.6, 1])])]),
    ]
    write(f"resources/animators/{name}.json", {"defaultState": "idle", "states": states})


def humanoid(skin, shirt, arms_forward):
    arm_rot = [-90, 0, 0] if arms_forward else [0, 0, 0]
    return [
        shape("leg L", "Box", "tyre", pos=[-0.18, 0.45, 0], children=[], scale=[0.25, 0.9, 0.25]),
        shape("leg R", "Box", "tyre", pos=[0.18, 0.45, 0], scale=[0.25, 0.9, 0.25]),
        node("torso", pos=[0, 0.9, 0], children=[
            shape("chest", "Box", shirt, pos=[0, 0.4, 0], scale=[0.7, 0.75, 0.4]),
            shape("head", "Box", skin, pos=[0, 1.0, 0], scale=[0.45, 0.45, 0.45]),
            node("arm L", pos=[-0.45, 0.7, 0], rot=arm_rot, children=[
                shape("sleeve", "Box", skin, pos=[0, -0.35, 0], scale=[0.2, 0.7, 0.2])]),
            node("arm R", pos=[0.45, 0.7, 0], rot=arm_rot, children=[
                shape("sleeve", "Box", skin, pos=[0, -0.35, 0], scale=[0.2, 0.7, 0.2])]),
        ]),
    ]


def pieces(mat):
    # Chunks hidden inside the chest; at death each gets a body and is thrown out.
    return node("pieces", pos=[0, 1.3, 0], children=[
        shape(f"chunk {i}", "Box", mat, layer="Particle", pos=[(i % 3 - 1) * 0.1, (i // 3 - 0.5) * 0.2, 0],
              scale=[0.25, 0.25, 0.25], extra=[{"type": "BoxCollider", "size": [1, 1, 1]}])
        for i in range(6)])


def humanoid_shooter(skin, shirt):
    """A humanoid whose right arm holds a gun with its muzzle at the end."""
    parts = humanoid(skin, shirt, False)
    arm = parts[2]["children"][3]
    arm["rotation"] = [-90, 0, 0]
    arm["children"].append(shape("gun", "Box", "metalDark", pos=[0, -0.75, 0], scale=[0.18, 0.4, 0.18],
                                 children=[node("muzzle", pos=[0, -0.6, 0])]))
    return parts


# Walkers: name, skin and shirt materials, scale, Enemy fields.
WALKERS = [
    dict(name="Zombie", skin="zombie", shirt="zombieShirt", scale=None,
         enemy=dict(health=20, moveSpeed=1.6, attackDistance=2.0, damage=1, coins=6)),
    dict(name="Brute", skin="zombie", shirt="shooterDark", scale=[1.5, 1.5, 1.5],
         enemy=dict(health=70, moveSpeed=1.1, attackDistance=2.6, damage=1, coins=20)),
    # Fast and frail: it reaches the vehicle before slow weapons turn.
    dict(name="Runner", skin="runnerSkin", shirt="runnerShirt", scale=[0.85, 0.85, 0.85],
         enemy=dict(health=12, moveSpeed=3.0, attackDistance=1.9, damage=1, coins=4)),
    # Slow and huge: it soaks up a whole volley.
    dict(name="Giant", skin="zombie", shirt="giantShirt", scale=[2.2, 2.2, 2.2],
         enemy=dict(health=160, moveSpeed=0.8, attackDistance=3.4, damage=1, coins=50)),
]
# Shooters stand and fire: name, shirt, Enemy health and coins, shooter fields.
SHOOTERS = [
    dict(name="Shooter", shirt="shooter", health=30, coins=10, range=13, speed=8, rate=3.0),
    # Shoots harder and faster from further away.
    dict(name="Gunner", shirt="gunnerShirt", health=50, coins=16, range=14, speed=10, rate=2.8),
]


def enemies():
    enemy_animator("walker", "walk", "attack")
    common = {"damagedByLayers": ["Bullet"], "deathMaterial": "dead", "hitFX": "FX/Hit", "deathFX": "FX/EnemyDeath",
              "deathSound": "death_enemy", "moveAnim": "walk", "attackAnim": "attack"}
    body = {"type": "BoxCollider", "size": [0.9, 2.1, 0.9], "center": [0, 1.05, 0]}
    for w in WALKERS:
        n = w["name"]
        write(f"templates/{n}.json", node(n, layer="Enemy", scale=w["scale"], components=[
            body, dict(type="Enemy", **w["enemy"], col=n, anim=f"{n}/model", piecesOnDeath=f"{n}/model/pieces", **common),
        ], children=[node("model", components=[{"type": "Animator", "controller": "walker"}],
                          children=humanoid(w["skin"], w["shirt"], True) + [pieces(w["skin"])])]))
    for sh in SHOOTERS:
        n = sh["name"]
        write(f"templates/{n}.json", node(n, layer="Enemy", components=[
            body,
            dict(type="Enemy", health=sh["health"], moveSpeed=0.0, attackDistance=1.5, damage=1, coins=sh["coins"],
                 col=n, anim=f"{n}/body/model", piecesOnDeath=f"{n}/body/model/pieces", **common),
            {"type": "EnemyShooter", "shootDistance": sh["range"], "shootPoint": f"{n}/body/model/torso/arm R/gun/muzzle",
             "shootFX": "FX/EnemyFlash", "bulletTemplate": "EnemyBullet", "bulletSpeed": sh["speed"], "fireRate": sh["rate"],
             "lookAtPlayer": True, "rotateSpeed": 4},
            {"type": "SphereCollider", "isTrigger": True, "radius": sh["range"]},
        ], children=[node("body", children=[
            # The range marker: EnemyShooter scales "area" to the shooting range.
            node("area", pos=[0, 0.03, 0], children=[shape("disc", "Cylinder", "rangeArea", scale=[1, 0.002, 1])]),
            node("model", components=[{"type": "Animator", "controller": "walker"}],
                 children=humanoid_shooter("skin", sh["shirt"]) + [pieces("shooter")]),
        ])]))


# ---------------------------------------------------------------------------
# The vehicle

SLOT_SPACING = 1.4
# Slot i sits at SLOTS[i] in the local frame of "slots" (and of "weapons");
# the first four are the ones level 1 opens.
SLOTS = [(-0.7, 0.7), (0.7, 0.7), (-0.7, -0.7), (0.7, -0.7), (-0.7, 2.1), (0.7, 2.1)]


def vehicle():
    slot_nodes = [shape("slot", "Box", "slot", layer="Items", pos=[x, 0, z], scale=[0.9, 0.2, 0.9],
                        extra=[{"type": "BoxCollider", "isTrigger": True, "size": [1, 1, 1]}]) for x, z in SLOTS]
    wheels = [shape(f"wheel {i}", "Cylinder", "tyre", pos=[x, 0.45, z], rot=[0, 0, 90], scale=[0.9, 0.2, 0.9])
              for i, (x, z) in enumerate([(-1.15, 1.9), (1.15, 1.9), (-1.15, -1.3), (1.15, -1.3)])]
    body = node("body", children=[
        shape("chassis", "Box", "body", pos=[0, 0.75, 0.5], scale=[2.2, 0.6, 4.6]),
        shape("bumper", "Box", "bodyDark", pos=[0, 0.55, 2.85], scale=[2.3, 0.35, 0.3]),
        shape("rear", "Box", "bodyDark", pos=[0, 0.55, -1.85], scale=[2.3, 0.35, 0.3]),
        shape("cabin", "Box", "cabin", pos=[0, 1.45, 3.3], scale=[1.9, 0.9, 0.9]),
        shape("light L", "Sphere", "flash", pos=[-0.75, 0.75, 2.95], scale=[0.3, 0.3, 0.1]),
        shape("light R", "Sphere", "flash", pos=[0.75, 0.75, 2.95], scale=[0.3, 0.3, 0.1]),
    ] + wheels)
    player = node("Player", tag="Player", layer="Vehicle", components=[
        {"type": "Player", "moveSpeed": 2.5, "health": 6, "invincibilityDuration": 3, "energy": 100,
         "slotLayers": ["Items"], "pickupLayers": ["Pickup"], "damagedByLayers": ["EnemyBullet", "Prop"],
         "activeSlotIndicator": "Slot Indicator", "activeSlotSound": "slot", "errorSound": "error",
         "installFX": "FX/Install", "removeFX": "FX/Remove", "hitFX": "ui/HitFX", "deathFX": "FX/Explosion"},
        {"type": "CapsuleCollider", "radius": 1.1, "height": 4.6, "center": [0, 1, 0.5], "direction": 2},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "SplineFollower", "followSpeed": 0, "orient": True, "endBehaviour": "Stop"},
        {"type": "AudioSource", "volume": 0.8},
    ], children=[
        body,
        node("slots", pos=[0, 1.15, 0], children=slot_nodes),
        node("weapons", pos=[0, 1.15, 0]),
        node("effects", children=[
            shape("exhaust", "Cylinder", "metalDark", pos=[0.75, 0.7, -2.05], rot=[90, 0, 0], scale=[0.22, 0.15, 0.22]),
            shape("beacon", "Sphere", "gunRed", pos=[0, 2.0, 3.3], scale=[0.3, 0.3, 0.3],
                  extra=[{"type": "RotateAround", "rotateAxis": [0, 1, 0], "rotateDuration": 0.6, "rotateDegrees": 360, "loops": -1}])]),
    ])
    indicator = node("Slot Indicator", active=False, children=[
        shape("ring", "Cylinder", "indicator", scale=[1.2, 0.02, 1.2]),
        # The vehicle tweens the pillar's own scale (from 3 down to 0): the beam is its child.
        node("pillar", children=[shape("beam", "Cylinder", "pillarGlow", pos=[0, 1, 0], scale=[0.25, 1, 0.25])]),
    ])
    return player, indicator


def camera_rig():
    rig = node("Camera Rig", components=[
        {"type": "CameraController", "followTarget": "Player", "lookTarget": "Player",
         "followOffset": [0, 11, -9], "followSpeed": 4, "lookOffset": [0, 0, 5], "lookSpeed": 5,
         "freeLookAxis": [3, 2, 0], "raycastLayers": ["Ground"],
         "presets": [
             {"name": "Intro", "followOffset": [9, 5, 10], "followSpeed": 2, "lookOffset": [0, 1, 0], "enabled": True},
             {"name": "Close", "followOffset": [0, 9, -4], "followSpeed": 6, "lookOffset": [0, 0, 1.5], "enabled": True},
             {"name": "Death", "followOffset": [0, 16, -12], "followSpeed": 1.5, "lookOffset": [0, 0, 0], "enabled": True},
             {"name": "Wide", "followOffset": [0, 15, -11], "followSpeed": -1, "lookOffset": [0, 0, 8], "enabled": True},
         ]},
    ], pos=[0, 11, -9], children=[
        node("Main Camera", tag="MainCamera", components=[
            {"type": "Camera", "fieldOfView": 60, "backgroundColor": "#9ED8FF", "nearClipPlane": 0.3, "farClipPlane": 200},
            {"type": "AudioListener"}]),
    ])
    return rig


# ---------------------------------------------------------------------------
# Levels
#
# A level is a track (a spline of points 10 units apart that wiggles
# sideways), the ground and road under it, decorations, and what the
# level table below places along it by track distance z: enemy waves
# (spawners), standing enemies, props, pickups, water, camera volumes,
# checkpoints and the finish line. Repeated pieces are instances of the
# templates under props/, pickups/ and deco/. Each level is written to
# templates/levels/Level N.json and instanced under "Stage/Levels" in Main.

def track_points(length, wiggle, seed):
    rnd = random.Random(seed)
    pts, z = [], 0.0
    phase = rnd.random() * math.pi
    while z <= length:
        x = math.sin(z / 22.0 + phase) * wiggle if 0 < z < length else (0 if z == 0 else math.sin(z / 22.0 + phase) * wiggle)
        pts.append([r2(x), 0, r2(z)])
        z += 10
    if pts[-1][2] < length:
        pts.append([r2(math.sin(length / 22.0 + phase) * wiggle), 0, length])
    return pts


def on_track(pts, z):
    for a, b in zip(pts, pts[1:]):
        if a[2] <= z <= b[2]:
            t = (z - a[2]) / (b[2] - a[2])
            x = a[0] + (b[0] - a[0]) * t
            heading = math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))
            return x, heading
    return pts[-1][0], 0


# Per theme: ground and road edge materials, sky colour, the decorations
# scattered beside the track.
THEMES = {
    "meadow": dict(ground="grass", sky="#9ED8FF", deco=["Tree", "Tree", "Bush", "Rock"], birds=True),
    "desert": dict(ground="sand", sky="#FFD9A0", deco=["Cactus", "Cactus", "Rock"]),
    "forest": dict(ground="grassDark", sky="#B8E6C9", deco=["Pine", "Pine", "Tree", "Rock"]),
    "snow": dict(ground="snow", sky="#D6E8FF", deco=["Snow Pine", "Snow Pine", "Rock"]),
    "swamp": dict(ground="swamp", sky="#A9BFA0", deco=["Dead Tree", "Reeds", "Reeds", "Bush"]),
    "canyon": dict(ground="canyon", sky="#FFC3A0", deco=["Rock", "Mesa", "Cactus"]),
    "autumn": dict(ground="autumnGround", sky="#FFE3B8", deco=["Autumn Tree", "Autumn Tree", "Bush", "Rock"], birds=True),
    "night": dict(ground="nightGround", sky="#1B2340", deco=["Pine", "Pine", "Rock"]),
    "beach": dict(ground="sand", sky="#8FE3FF", deco=["Palm", "Palm", "Rock"], birds=True),
    "ash": dict(ground="ash", sky="#6B4B4B", deco=["Dead Tree", "Rock", "Mesa"]),
}

ITEMS_FIRST = ["Blaster", "Minigun", "Upgrade Booster", "Armor Plate"]
ITEMS_CANNON = ["Blaster", "Minigun", "Cannon", "Upgrade Booster", "Armor Plate"]
ITEMS_SNIPER = ["Blaster", "Minigun", "Cannon", "Sniper", "Upgrade Booster", "Armor Plate"]
ITEMS_ALL = ["Blaster", "Minigun", "Cannon", "Sniper", "Upgrade Booster", "Power Booster", "Armor Plate"]

# The level table. z is the distance along the track.
#   waves      (z, enemy, amount[, "start"]): a spawner; "start" releases at
#              load (standing groups), otherwise when the vehicle drives in
#   placed     (z, sideways offset, enemy): one enemy standing there
#   crates     z: a crate on the road (the vehicle breaks it: a coin)
#   barrels    (z, offset): red barrels that blow up what stands near them
#   bombs      (z, offset): bombs on the road; a touch costs a heart
#   boulders   (z, offset): rocks that shatter when driven into
#   water      (z, depth): a ford across the road that splashes
#   speed      z: a speed pad
#   cameras    (from z, to z, preset): a camera volume
#   tutorial   z of markers "1".."4" (level 1 only)
LEVELS = [
    # 1 Meadow: the tutorial, zombies, crates.
    dict(theme="meadow", length=95, wiggle=3, checkpoints=[64], slots=4, items=ITEMS_FIRST,
         tutorial=[5, 12, 30, 46],
         waves=[(34, "Zombie", 2), (54, "Zombie", 3), (78, "Zombie", 3)], placed=[(20, 3, "Zombie")],
         crates=[17, 38, 58, 86], energy=[42], supplies=[26, 70]),
    # 2 Desert: shooters stand back and fire; red barrels; speed pads.
    dict(theme="desert", length=135, wiggle=6, checkpoints=[88], slots=5, items=ITEMS_CANNON,
         waves=[(20, "Zombie", 3), (36, "Shooter", 1, "start"), (54, "Zombie", 4), (76, "Zombie", 4),
                (102, "Shooter", 2, "start"), (120, "Zombie", 5)],
         placed=[(44, 5, "Zombie"), (84, -5, "Zombie")], barrels=[(56, 1), (121, -1)], crates=[28, 66, 112],
         speed=[62, 108], energy=[40, 96], supplies=[24, 70, 114]),
    # 3 Forest: brutes; a ford; bombs on the road.
    dict(theme="forest", length=170, wiggle=8, checkpoints=[72, 132], slots=5, items=ITEMS_CANNON,
         waves=[(20, "Zombie", 4), (40, "Shooter", 2, "start"), (60, "Brute", 1), (86, "Zombie", 5),
                (106, "Shooter", 2, "start"), (120, "Brute", 2), (152, "Zombie", 6)],
         placed=[(32, -5, "Zombie"), (96, 5, "Zombie")], barrels=[(87, 1), (153, -1)], bombs=[(47, 0.5), (142, -0.5)],
         water=[(78, 7)], crates=[28, 112, 162], speed=[100], energy=[38, 118], supplies=[18, 66, 126]),
    # 4 Snow: the sniper and the power booster; a wide camera over the valley ambush.
    dict(theme="snow", length=205, wiggle=9, checkpoints=[80, 150], slots=-1, items=ITEMS_ALL,
         waves=[(22, "Zombie", 5), (44, "Shooter", 2, "start"), (66, "Brute", 2), (98, "Zombie", 7),
                (118, "Shooter", 3, "start"), (140, "Brute", 2), (176, "Zombie", 7), (192, "Shooter", 2, "start")],
         placed=[(34, 5, "Zombie"), (110, -5, "Shooter"), (162, 5, "Brute")], cameras=[(88, 130, "Wide")],
         bombs=[(58, 0), (170, 0.5)], barrels=[(99, 1), (177, -1)], crates=[30, 74, 128, 186], speed=[50, 145],
         energy=[40, 122], supplies=[18, 90, 158]),
    # 5 Swamp: runners sprint in; two fords; a half-sunk wreck.
    dict(theme="swamp", length=240, wiggle=7, checkpoints=[90, 172], slots=-1, items=ITEMS_SNIPER,
         waves=[(22, "Zombie", 4), (42, "Runner", 3), (64, "Shooter", 2, "start"), (84, "Runner", 4),
                (110, "Brute", 2), (132, "Zombie", 5), (156, "Runner", 5), (186, "Shooter", 3, "start"),
                (204, "Brute", 2), (222, "Runner", 5)],
         placed=[(52, 5, "Zombie"), (120, -5, "Shooter"), (196, 5, "Zombie")], water=[(60, 9), (150, 11)], wreck=150,
         bombs=[(100, 0), (214, -0.5)], barrels=[(85, 1), (157, -1), (223, 1)], crates=[30, 76, 140, 196], speed=[70, 180],
         energy=[40, 128, 200], supplies=[18, 96, 168]),
    # 6 Canyon: gunners; boulders that shatter.
    dict(theme="canyon", length=280, wiggle=10, checkpoints=[70, 130, 190, 240], slots=-1, items=ITEMS_ALL,
         waves=[(22, "Zombie", 5), (44, "Gunner", 1, "start"), (64, "Runner", 4), (90, "Brute", 2),
                (112, "Gunner", 2, "start"), (134, "Zombie", 6), (164, "Runner", 4), (186, "Gunner", 1, "start"),
                (206, "Brute", 2), (240, "Runner", 4), (262, "Gunner", 2, "start")],
         placed=[(56, -5, "Shooter"), (124, 5, "Zombie"), (196, -5, "Shooter"), (250, 5, "Brute")],
         boulders=[(34, 0.8), (100, -0.8), (176, 0.8), (232, -0.8)], bombs=[(82, 0)],
         barrels=[(65, 1), (135, -1), (241, 1)], crates=[28, 120, 200, 270], speed=[60, 160, 236],
         cameras=[(126, 146, "Wide")], energy=[40, 130, 210], supplies=[18, 86, 158, 230]),
    # 7 Autumn: the giant.
    dict(theme="autumn", length=315, wiggle=9, checkpoints=[80, 150, 215, 270], slots=-1, items=ITEMS_ALL,
         waves=[(22, "Zombie", 5), (46, "Shooter", 2, "start"), (66, "Runner", 5), (96, "Giant", 1),
                (122, "Gunner", 2, "start"), (142, "Zombie", 7), (176, "Brute", 2), (200, "Runner", 6),
                (222, "Giant", 1), (258, "Gunner", 2, "start"), (280, "Zombie", 7), (298, "Brute", 2)],
         placed=[(56, 5, "Zombie"), (132, -5, "Shooter"), (210, 5, "Brute"), (270, -5, "Shooter")],
         boulders=[(38, -0.8), (188, 0.8)], bombs=[(104, 0), (232, -0.5), (290, 0.5)],
         barrels=[(97, 1), (143, -1), (223, 1), (281, -1)], crates=[30, 112, 190, 250, 306], speed=[74, 172, 262],
         cameras=[(90, 110, "Wide"), (216, 236, "Wide")], water=[(160, 8)], energy=[40, 140, 230], supplies=[18, 90, 170, 252]),
    # 8 Night: lamps flicker along the road; everything at once in the dark.
    dict(theme="night", length=350, wiggle=8, checkpoints=[90, 175, 240, 300], slots=-1, items=ITEMS_ALL, lamps=True,
         waves=[(22, "Zombie", 5), (46, "Runner", 3), (68, "Gunner", 2, "start"), (96, "Brute", 2),
                (120, "Zombie", 6), (146, "Giant", 1), (166, "Shooter", 2, "start"), (196, "Runner", 5),
                (222, "Zombie", 4), (254, "Shooter", 2, "start"), (286, "Zombie", 6), (316, "Giant", 1),
                (334, "Runner", 5)],
         placed=[(58, -5, "Shooter"), (132, 5, "Zombie"), (234, -5, "Zombie"), (298, 5, "Shooter")],
         boulders=[(40, 0.8), (206, -0.8)], bombs=[(80, 0), (176, 0.5)],
         barrels=[(97, 1), (121, -1), (197, 1), (287, -1), (335, 1)], crates=[30, 110, 160, 230, 310, 342],
         speed=[64, 188, 276], cameras=[(140, 160, "Wide"), (302, 322, "Wide")], energy=[40, 140, 230, 318],
         supplies=[18, 100, 190, 280]),
    # 9 Beach: surf fords all along; long.
    dict(theme="beach", length=395, wiggle=10, checkpoints=[82, 166, 250, 310, 360], slots=-1, items=ITEMS_ALL,
         waves=[(22, "Zombie", 5), (44, "Shooter", 2, "start"), (66, "Runner", 5), (96, "Brute", 2),
                (120, "Gunner", 2, "start"), (142, "Zombie", 6), (176, "Giant", 2), (200, "Runner", 5),
                (226, "Gunner", 2, "start"), (262, "Brute", 2), (286, "Zombie", 7), (312, "Giant", 1),
                (344, "Runner", 6), (370, "Shooter", 2, "start")],
         placed=[(56, 5, "Zombie"), (132, -5, "Shooter"), (214, 5, "Brute"), (300, -5, "Shooter"), (356, 5, "Brute")],
         water=[(58, 8), (188, 10), (322, 9)], bombs=[(104, 0), (236, 0.5)],
         barrels=[(97, 1), (143, -1), (201, 1), (287, -1), (345, 1)], boulders=[(36, 0.8), (270, -0.8)],
         crates=[30, 112, 160, 246, 296, 376], speed=[72, 180, 258, 340], cameras=[(170, 190, "Wide"), (306, 326, "Wide")],
         energy=[40, 150, 240, 330], supplies=[18, 90, 172, 256, 338]),
    # 10 Ash: the finale, every enemy, every prop.
    dict(theme="ash", length=430, wiggle=11, checkpoints=[76, 150, 214, 264, 310, 360], slots=-1, items=ITEMS_ALL, lamps=True,
         waves=[(22, "Zombie", 3), (44, "Gunner", 2, "start"), (66, "Runner", 3), (98, "Brute", 2),
                (122, "Shooter", 2, "start"), (144, "Giant", 1), (168, "Zombie", 6), (196, "Runner", 3),
                (220, "Shooter", 2, "start"), (246, "Giant", 1), (274, "Brute", 2), (298, "Zombie", 6),
                (324, "Runner", 5), (360, "Shooter", 2, "start"), (384, "Giant", 1), (408, "Runner", 5)],
         placed=[(56, 5, "Shooter"), (134, -5, "Brute"), (208, 5, "Zombie"), (290, -5, "Brute"), (372, 5, "Brute")],
         water=[(110, 8), (312, 9)], wreck=312, bombs=[(80, 0)],
         barrels=[(99, 1), (145, -1), (197, 1), (247, -1), (325, 1), (385, -1)],
         boulders=[(36, 0.8), (160, -0.8), (290, 0.8), (416, -0.8)], crates=[30, 128, 232, 304, 370, 420],
         speed=[60, 190, 280, 366], cameras=[(138, 158, "Wide"), (378, 398, "Wide")], energy=[40, 150, 240, 330, 400],
         supplies=[18, 100, 190, 270, 356]),
]


def at(pts, z, dx=0.0):
    x, heading = on_track(pts, z)
    return [r2(x + dx), 0, r2(z)], [0, r2(heading), 0]


def instance(tmpl, name, pos, rot=None, scale=None, **extra):
    e = {"name": name, "template": tmpl, "position": pos}
    if rot is not None and rot != [0, 0, 0]:
        e["rotation"] = rot
    if scale is not None:
        e["scale"] = scale
    e.update(extra)
    return e


def trigger_box(size, center=None):
    c = {"type": "BoxCollider", "isTrigger": True, "size": size}
    if center:
        c["center"] = center
    return c


def kinematic():
    return {"type": "Rigidbody", "isKinematic": True, "useGravity": False}


def pulse(size=1.15, seconds=0.6):
    return {"type": "AnimateScale", "targetScale": [size, size, 1], "duration": seconds, "loops": -1, "onStart": True,
            "ease": "InOutSine"}


def spin(seconds=1.5, axis=None):
    return {"type": "RotateAround", "rotateAxis": axis or [0, 1, 0], "rotateDuration": seconds, "rotateDegrees": 360, "loops": -1}


def ground_level(theme, length, pts, rnd):
    world = [shape("ground", "Box", theme["ground"], layer="Ground", pos=[0, -0.5, length / 2], scale=[60, 1, length + 60],
                   extra=[{"type": "BoxCollider", "size": [1, 1, 1]}])]
    road = []
    for i, (a, b) in enumerate(zip(pts, pts[1:])):
        dx, dz = b[0] - a[0], b[2] - a[2]
        road.append(shape(f"road {i}", "Box", "road", pos=[r2((a[0] + b[0]) / 2), 0.01, r2((a[2] + b[2]) / 2)],
                          rot=[0, r2(math.degrees(math.atan2(dx, dz))), 0], scale=[4.2, 0.02, r2(math.hypot(dx, dz) + 0.6)]))
    world.append(node("road", children=road))
    decos = []
    for i in range(int(length / 5)):
        z = rnd.uniform(-10, length + 15)
        tx, _ = on_track(pts, min(max(z, 0), length))
        side = -1 if i % 2 else 1
        kind = theme["deco"][i % len(theme["deco"])]
        s = r2(0.8 + rnd.random() * 0.6)
        decos.append(instance("deco/" + kind, f"{kind} {i}", [r2(tx + side * rnd.uniform(6, 22)), 0, r2(z)], scale=[s, s, s]))
    world.append(node("decorations", children=decos))
    world.append(instance("deco/Horizon", "horizon", [0, 8, length + 70]))
    if theme.get("birds"):
        world.append(node("birds", children=[
            instance("deco/Bird", f"bird {i}", [r2(rnd.uniform(-8, 8)), r2(rnd.uniform(5, 8)), r2(z)])
            for i, z in enumerate(range(30, length - 10, 45))]))
    return world


def tutorial(pts, markers):
    """Markers "1".."4" across the road stop the ride; each hint floats
    ahead of where the vehicle comes to rest."""
    hints = [("drag", "Drag a weapon from\nthe bar onto a slot"),
             ("arrow", "Put a booster next to\na weapon: it levels up"),
             ("remove", "Hold an item: UPGRADE\nit, or SELL one now"),
             ("cam", "Drag the ground to\nlook around")]
    marker_nodes, hint_nodes = [], []
    for i, (z, (name, text)) in enumerate(zip(markers, hints)):
        pos, rot = at(pts, z)
        marker_nodes.append(node(str(i + 1), layer="Trigger", pos=pos, rot=rot,
                                 components=[{"type": "BoxCollider", "size": [6, 3, 0.4], "center": [0, 1.5, 0]}]))
        # Close ahead of where the vehicle rolls to a stop and low over the road,
        # so the camera shows it mid-screen, clear of the HUD's header.
        hpos, _ = at(pts, z + 4)
        hint_nodes.append(node(name, active=False, pos=[hpos[0], 2.2, hpos[2]], components=[{"type": "CameraFacingBillboard"}],
                               children=[
                                   shape("panel", "Box", "hintPanel", pos=[0, 0, 0.06], scale=[6.4, 1.8, 0.05]),
                                   node("text", components=[{"type": "WorldLabel", "text": text, "fontSize": 5, "bold": True,
                                                             "outline": {"width": 0.6, "color": "#0B121AE0"}}])]))
    return node("tutorial", components=[
        {"type": "Tutorial", "dragInfo": "Level 1/tutorial/hints/drag", "arrowInfo": "Level 1/tutorial/hints/arrow",
         "removeInfo": "Level 1/tutorial/hints/remove", "camInfo": "Level 1/tutorial/hints/cam"},
        kinematic()], children=[node("markers", children=marker_nodes), node("hints", children=hint_nodes)])


def wave(i, pts, z, tmpl, amount, on_start):
    pos, rot = at(pts, z)
    radius = r2(2.5 + amount * 0.5)
    depth = 20
    return node(f"spawner {i}", pos=pos, rot=rot, layer="Trigger", components=[
        trigger_box([16, 4, depth], [0, 2, -depth / 2 + 1.5]),
        {"type": "EnemySpawner", "enemyTemplate": tmpl, "spawnAmount": amount, "spawnRadius": radius,
         "spawnOnStart": on_start, "spawnOnCleared": ["FX/Reward"]}], children=[
        shape("area", "Cylinder", "spawnArea", pos=[0, 0.05, 0], scale=[radius * 2, 0.01, radius * 2]),
        node("text", pos=[0, 3, 0], components=[{"type": "WorldLabel", "text": f"{tmpl} x{amount}", "fontSize": 32}])])


def level(n):
    cfg = LEVELS[n - 1]
    theme = THEMES[cfg["theme"]]
    rnd = random.Random(n)
    length = cfg["length"]
    pts = track_points(length, cfg["wiggle"], n)
    root = f"Level {n}"
    children = [node("track", components=[{"type": "Spline", "points": pts}]),
                node("world", children=ground_level(theme, length, pts, rnd))]

    children.append(node("checkpoints", children=[
        instance("props/Checkpoint", f"checkpoint {i}", *at(pts, z)) for i, z in enumerate(cfg["checkpoints"])]))
    children.append(instance("props/Finish", "finish", *at(pts, length - 2)))
    children.append(node("spawners", children=[
        wave(i, pts, w[0], w[1], w[2], len(w) > 3) for i, w in enumerate(cfg["waves"])]))
    children.append(node("enemies", children=[
        instance(tmpl, f"{tmpl} {i}", at(pts, z, dx)[0], [0, 180, 0]) for i, (z, dx, tmpl) in enumerate(cfg.get("placed", []))]))

    pk = []
    # A row of coins right at the start pays for the first items, then one every 9 units.
    coin_z = list(range(3, 13, 2)) + list(range(30, length - 10, 9))
    for i, z in enumerate(coin_z):
        pk.append(instance("pickups/Coin", f"pickup-coin {i}", at(pts, z, 0 if z < 14 else rnd.choice([-1, 0, 1]))[0]))
    for i, z in enumerate(cfg.get("energy", [])):
        pk.append(instance("pickups/Energy", f"pickup-energy {i}", at(pts, z)[0]))
    for i, z in enumerate(cfg.get("supplies", [])):
        pk.append(instance("pickups/Supplies", f"pickup-supplies {i}", at(pts, z, 1.2 if i % 2 else -1.2)[0]))
    for i, z in enumerate(cfg.get("speed", [])):
        pk.append(instance("pickups/Speed", f"pickup-speed {i}", *at(pts, z)))
    children.append(node("pickups", children=pk))

    props = []
    for i, z in enumerate(cfg.get("crates", [])):
        props.append(instance("props/Crate", f"crate {i}", *at(pts, z, 0.9 if i % 2 else -0.9)))
    for i, (z, dx) in enumerate(cfg.get("barrels", [])):
        props.append(instance("props/Barrel", f"barrel {i}", *at(pts, z, dx)))
    for i, (z, dx) in enumerate(cfg.get("bombs", [])):
        props.append(instance("props/Bomb", f"bomb {i}", *at(pts, z, dx)))
    for i, (z, dx) in enumerate(cfg.get("boulders", [])):
        props.append(instance("props/Boulder", f"boulder {i}", *at(pts, z, dx)))
    for i, (z, depth) in enumerate(cfg.get("water", [])):
        pos, rot = at(pts, z)
        props.append(instance("props/Water", f"water {i}", [pos[0], 0.03, pos[2]], rot, [9, 1, depth]))
    if "wreck" in cfg:
        pos, rot = at(pts, cfg["wreck"], 5.5)
        props.append(instance("props/Wreck", "wreck", [pos[0], 0.03, pos[2]], [0, r2(rot[1] + 35), 0]))
    if cfg.get("lamps"):
        for i, z in enumerate(range(12, length - 4, 24)):
            props.append(instance("props/Lamp", f"lamp {i}", *at(pts, z, 3.2 if i % 2 else -3.2)))
    children.append(node("props", children=props))

    vols = []
    for i, (z0, z1, preset) in enumerate(cfg.get("cameras", [])):
        pos, rot = at(pts, (z0 + z1) / 2)
        vols.append(node(f"camera {i}", layer="Trigger", pos=pos, rot=rot, components=[
            trigger_box([10, 4, z1 - z0], [0, 2, 0]), {"type": "CameraTrigger", "cameraPreset": preset}]))
    children.append(node("camera volumes", children=vols))
    if "tutorial" in cfg:
        children.append(tutorial(pts, cfg["tutorial"]))

    lm = {"type": "LevelManager", "skyColor": theme["sky"], "playerSlots": cfg["slots"], "availableItems": cfg["items"]}
    return node(root, components=[lm], children=children)


def placeholder_level():
    return node("Level 0", active=False, components=[{"type": "LevelManager"}], children=[
        node("track", components=[{"type": "Spline", "points": [[0, 0, 0], [0, 0, 20]]}]),
        node("pickups"), node("enemies")])


# ---------------------------------------------------------------------------
# Props, pickups and decorations the levels place

def pickup_template(kind, vis):
    return node(f"pickup-{kind}", layer="Pickup", components=[
        trigger_box([1.4, 2, 1.4], [0, 1, 0]),
        {"type": "Pickup", "pickupType": kind, "pickupFX": "FX/Pickup", "pickupByLayers": ["Vehicle"]}], children=[vis])


def pickups():
    write("templates/pickups/Coin.json", pickup_template("coin", shape(
        "model", "Cylinder", "gold", pos=[0, 1, 0], rot=[90, 0, 0], scale=[0.8, 0.08, 0.8], extra=[spin()])))
    write("templates/pickups/Energy.json", pickup_template("energy", shape(
        "model", "Box", "energy", pos=[0, 1, 0], rot=[0, 45, 0], scale=[0.6, 0.9, 0.6], extra=[pulse(1.25, 0.5)])))
    write("templates/pickups/Supplies.json", pickup_template("supplies", shape(
        "model", "Box", "crate", pos=[0, 0.5, 0], scale=[0.9, 0.9, 0.9])))
    # A pad on the road that glows as it pulses; collected, it stays.
    write("templates/pickups/Speed.json", pickup_template("speed", node("model", children=[
        shape("pad", "Box", "boost", pos=[0, 0.03, 0], scale=[2.6, 0.04, 1.6], extra=[pulse(1.08, 0.4)]),
        *[shape(f"chevron {i}", "Cone", "arrow", pos=[0, 0.08, -0.4 + i * 0.6], rot=[90, 0, 0], scale=[0.9, 0.3, 0.1])
          for i in range(2)]])))


def sign(sprite, height):
    """A sprite that always faces the camera and pulses its colour."""
    return node("sign", pos=[0, height, 0], scale=[1.6, 1.6, 1.6], components=[
        {"type": "SpriteRenderer", "sprite": sprite},
        {"type": "CameraFacingBillboard"},
        {"type": "AnimateColor", "targetColor": "#FFFFFF80", "duration": 0.7, "loops": -1}])


def reward_burst():
    """A ring of coins that spins and pulses on the screen as the line is
    crossed: a canvas of its own over the game, laid out on an arc between
    the result panel and the energy bar, so it frames neither's text."""
    coins = [node(f"coin {i}", components=[
        {"type": "RectTransform", "sizeDelta": [84, 84]},
        {"type": "Image", "sprite": "coin", "raycastTarget": False}, pulse(1.25, 0.35 + 0.05 * (i % 3))]) for i in range(8)]
    return node("reward burst", components=[{"type": "Canvas"}], children=[
        node("ring", components=[
            {"type": "RectTransform", "anchorMin": [0.5, 0.245], "anchorMax": [0.5, 0.245], "sizeDelta": [0, 0]},
            {"type": "RadialLayout", "fDistance": 105, "MinAngle": 0, "MaxAngle": 315, "StartAngle": 90},
            spin(2.5, [0, 0, 1])], children=coins)])


def props():
    write("templates/props/Checkpoint.json", node("checkpoint", layer="Trigger", components=[
        trigger_box([6, 4, 1], [0, 2, 0]), {"type": "Checkpoint"}], children=[
        shape("post L", "Cylinder", "checkpoint", pos=[-2.6, 1.5, 0], scale=[0.25, 1.5, 0.25]),
        shape("post R", "Cylinder", "checkpoint", pos=[2.6, 1.5, 0], scale=[0.25, 1.5, 0.25]),
        shape("banner", "Box", "checkpoint", pos=[0, 3.1, 0], scale=[5.6, 0.5, 0.1]),
        sign("icon_Slot", 4.4)]))

    people = [shape(f"person {i}", "Capsule", f"person{i % 3 + 1}", pos=[(-1) ** i * (3.2 + i // 2 * 1.1), 0.8, 1 + (i % 3) * 0.6],
                    scale=[0.6, 0.8, 0.6], extra=[{"type": "LookAtTarget", "lookAxis": [1, 0, 1], "lookSpeed": 3}])
              for i in range(6)]
    tiles = [shape(f"tile {i}", "Box", "finish" if i % 2 == 0 else "finishDark", pos=[r2(-2.1 + i * 0.6), 0.03, 0],
                   scale=[0.6, 0.04, 1.2]) for i in range(8)]
    write("templates/props/Finish.json", node("finish", layer="Trigger", components=[
        trigger_box([6, 4, 1], [0, 2, 0]), {"type": "LevelEnd"}], children=[
        node("line", children=tiles),
        shape("arch L", "Cylinder", "finish", pos=[-2.8, 2, 0], scale=[0.3, 2, 0.3]),
        shape("arch R", "Cylinder", "finish", pos=[2.8, 2, 0], scale=[0.3, 2, 0.3]),
        shape("arch top", "Box", "gunRed", pos=[0, 4.1, 0], scale=[6, 0.7, 0.3]),
        node("People", children=people),
        node("FX", active=False, children=[
            shape(f"confetti {i}", "Box", ["gold", "boost", "energy", "gunGreen"][i % 4],
                  pos=[r2(-2.5 + i * 0.7), r2(3 + (i % 3) * 0.8), 0.5], rot=[i * 30, i * 50, 0], scale=[0.25, 0.25, 0.05],
                  extra=[spin(0.8, [1, 1, 0])]) for i in range(8)] + [reward_burst()]),
        # The vehicle comes to rest 2 units past the line; the rig keeps its
        # offset above and behind this anchor and looks 5 ahead of it, so
        # the anchor stands behind the vehicle to frame it mid-screen.
        node("camera anchor", pos=[0, 0, -5]),
    ]))

    # The renderer on a prop's own entity gives the break effects their place.
    write("templates/props/Crate.json", node("crate", layer="Prop", pos=[0, 0.55, 0], scale=[1.1, 1.1, 1.1], components=[
        {"type": "MeshFilter", "mesh": "Box"}, {"type": "MeshRenderer", "materials": ["crate"]},
        {"type": "BoxCollider", "isTrigger": True, "size": [1.1, 1.1, 1.1]}, kinematic(),
        {"type": "Breakable", "health": 1, "damageByLayers": ["Vehicle", "Bullet"], "hitFX": "FX/Hit",
         "breakFX": "FX/Crate Shatter", "spawnOnBreak": "pickups/Coin"}], children=[
        shape("band", "Box", "trunk", scale=[1.04, 0.16, 1.04])]))
    write("templates/props/Barrel.json", node("barrel", layer="Prop", components=[
        {"type": "MeshFilter", "mesh": "Cylinder"}, {"type": "MeshRenderer", "materials": ["barrel"]},
        {"type": "BoxCollider", "isTrigger": True, "size": [1, 2, 1]}, kinematic(),
        {"type": "Breakable", "health": 2, "damageByLayers": ["Vehicle", "Bullet"], "hitFX": "FX/Hit",
         "breakFX": "FX/Blast", "collapseOnBreak": True}],
        pos=[0, 0.7, 0], scale=[0.8, 0.7, 0.8], children=[
        shape("hoop", "Cylinder", "metalDark", pos=[0, 0.5, 0], scale=[1.04, 0.08, 1.04]),
        node("parts", active=False, children=[
            shape(f"stave {i}", "Box", "barrel", layer="Particle", pos=[r2(math.cos(i * 2.1) * 0.4), 0, r2(math.sin(i * 2.1) * 0.4)],
                  scale=[0.3, 1.6, 0.12], extra=[{"type": "BoxCollider", "size": [1, 1, 1]}]) for i in range(3)])]))
    # A blinking fuse warns of it; the vehicle's touch costs a heart.
    write("templates/props/Bomb.json", node("bomb", layer="Prop", components=[
        {"type": "SphereCollider", "radius": 0.55, "center": [0, 0.55, 0]},
        {"type": "Bomb", "damagedByLayers": ["Vehicle", "Bullet"], "explodeFX": "FX/Blast"}], children=[
        shape("shell", "Sphere", "bomb", pos=[0, 0.55, 0], scale=[1.1, 1.1, 1.1]),
        shape("fuse", "Cylinder", "metalDark", pos=[0, 1.2, 0], scale=[0.12, 0.15, 0.12]),
        node("spark", pos=[0, 1.4, 0], components=[
            {"type": "MeshFilter", "mesh": "Sphere"}, {"type": "MeshRenderer", "materials": ["enemyBullet"]},
            {"type": "Light", "lightType": "Point", "color": "#FF4A2E", "intensity": 0, "range": 4},
            {"type": "AnimateLight", "intesity": 3, "interval": 0.8, "duration": 0.2, "loops": 2, "ease": "OutQuad"}],
             scale=[0.25, 0.25, 0.25])]))
    write("templates/props/Boulder.json", node("boulder", layer="Prop", components=[
        {"type": "MeshFilter", "mesh": "Sphere"}, {"type": "MeshRenderer", "materials": ["rock"]},
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.5}, kinematic(),
        {"type": "Breakable", "health": 3, "damageByLayers": ["Vehicle", "Bullet"], "hitFX": "FX/Hit",
         "breakFX": "FX/Rock Shatter"}], pos=[0, 0.6, 0], rot=[20, 30, 0], scale=[1.6, 1.2, 1.4]))
    # A ford: splashes where the vehicle drives in and out.
    write("templates/props/Water.json", node("water", layer="Water", components=[
        trigger_box([1, 1, 1], [0, 0.5, 0]),
        {"type": "Water", "affectedBy": ["Vehicle"], "splatFX": "FX/Splash"}], children=[
        shape("surface", "Box", "water", pos=[0, 0.01, 0], scale=[1, 0.02, 1],
              extra=[{"type": "AnimateTexture", "offsetSpeed": [0.05, 0.12], "tiling": [3, 3]}])]))
    # A half-sunk boat: the hull below the water's plane is clipped away.
    write("templates/props/Wreck.json", node("wreck", children=[
        node("waterline", components=[{"type": "ClippingPlane", "mat": "wreck"}]),
        shape("hull", "Capsule", "wreck", pos=[0, 0.1, 0], rot=[80, 0, 0], scale=[1.8, 2.6, 1.2]),
        shape("mast", "Cylinder", "wreck", pos=[0, 1.6, 0.6], rot=[12, 0, 0], scale=[0.15, 1.6, 0.15])]))
    write("templates/props/Lamp.json", node("lamp", children=[
        shape("pole", "Cylinder", "metalDark", pos=[0, 1.6, 0], scale=[0.15, 1.6, 0.15]),
        shape("head", "Sphere", "flash", pos=[0, 3.3, 0], scale=[0.5, 0.5, 0.5]),
        node("light", pos=[0, 3.2, 0], components=[
            {"type": "Light", "lightType": "Point", "color": "#FFE9A8", "intensity": 1.2, "range": 9},
            {"type": "AnimateLight", "intesity": 0.2, "interval": 3.1, "duration": 0.08, "loops": 4, "ease": "InOutBounce"}])]))


def backdrop():
    """A pale band of haze on the horizon, drawn here: 64 x 64, white fading up."""
    n = 64
    px = []
    for y in range(n):
        a = int(255 * (y / (n - 1)) ** 1.5)
        px += [255, 255, 255, a] * n
    png(os.path.join(ROOT, "resources", "sprites", "horizon.png"), n, n, px)
    # Sized from the camera's view (SpriteFill), far beyond the finish line.
    write("templates/deco/Horizon.json", node("Horizon", components=[
        {"type": "SpriteRenderer", "sprite": "horizon", "color": "#FFFFFFB0"},
        {"type": "SpriteFill", "fillX": True, "fillY": True, "scaleMulti": 9}]))
    # A bird circling off once it comes into view, gone when out of it.
    write("templates/deco/Bird.json", node("Bird", components=[
        {"type": "MeshFilter", "mesh": "Cone"}, {"type": "MeshRenderer", "materials": ["finishDark"]},
        {"type": "AnimatePosition", "targetPos": [24, 10, 30], "randomDir": True, "duration": 7, "durationRandom": 3,
         "loops": 1, "ease": "InSine", "onVisible": True},
        {"type": "DestroyOffScreen"}], rot=[90, 0, 0], scale=[0.5, 0.2, 0.5]))


def decorations():
    def deco(name, parts):
        write(f"templates/deco/{name}.json", node(name, components=[
            {"type": "RandomRotation", "rotateAxis": [0, 1, 0], "minAngle": [1, 30, 1]}], children=parts))
    deco("Tree", [shape("trunk", "Cylinder", "trunk", pos=[0, 0.8, 0], scale=[0.35, 0.8, 0.35]),
                  shape("crown", "Sphere", "leaves", pos=[0, 2.2, 0], scale=[1.8, 1.8, 1.8])])
    deco("Autumn Tree", [shape("trunk", "Cylinder", "trunk", pos=[0, 0.8, 0], scale=[0.35, 0.8, 0.35]),
                         shape("crown", "Sphere", "autumnLeaves", pos=[0, 2.2, 0], scale=[1.9, 1.7, 1.9])])
    deco("Bush", [shape("bush", "Sphere", "leavesLight", pos=[0, 0.4, 0], scale=[1.3, 0.9, 1.1])])
    deco("Cactus", [shape("stem", "Capsule", "cactus", pos=[0, 1.2, 0], scale=[0.6, 1.2, 0.6]),
                    shape("arm", "Capsule", "cactus", pos=[0.5, 1.4, 0], rot=[0, 0, 60], scale=[0.35, 0.5, 0.35])])
    deco("Pine", [shape("trunk", "Cylinder", "trunk", pos=[0, 0.5, 0], scale=[0.3, 0.5, 0.3]),
                  shape("cone", "Cone", "pine", pos=[0, 2.0, 0], scale=[1.6, 2.2, 1.6])])
    deco("Snow Pine", [shape("trunk", "Cylinder", "trunk", pos=[0, 0.5, 0], scale=[0.3, 0.5, 0.3]),
                       shape("cone", "Cone", "pine", pos=[0, 2.0, 0], scale=[1.6, 2.2, 1.6]),
                       shape("cap", "Cone", "snow", pos=[0, 2.9, 0], scale=[0.8, 0.8, 0.8])])
    deco("Rock", [shape("stone", "Sphere", "rock", pos=[0, 0.3, 0], rot=[20, 0, 0], scale=[1.4, 0.8, 1.1])])
    deco("Mesa", [shape("rock", "Box", "canyon", pos=[0, 1.5, 0], rot=[0, 0, 4], scale=[3, 3, 2.4]),
                  shape("cap", "Box", "rock", pos=[0, 3.1, 0], scale=[3.2, 0.3, 2.6])])
    deco("Dead Tree", [shape("trunk", "Cylinder", "trunk", pos=[0, 1.2, 0], rot=[0, 0, 6], scale=[0.3, 1.2, 0.3]),
                       shape("branch", "Cylinder", "trunk", pos=[0.4, 2.0, 0], rot=[0, 0, -50], scale=[0.15, 0.6, 0.15])])
    deco("Reeds", [shape(f"reed {i}", "Cylinder", "cactus", pos=[r2(-0.3 + i * 0.3), 0.6, r2((i % 2) * 0.2)],
                         rot=[0, 0, (i - 1) * 8], scale=[0.08, 0.6, 0.08]) for i in range(3)])
    deco("Palm", [shape("trunk", "Cylinder", "trunk", pos=[0, 1.6, 0], rot=[0, 0, 8], scale=[0.3, 1.6, 0.3]),
                  *[shape(f"leaf {i}", "Box", "leaves", pos=[r2(math.cos(i * 1.57) * 0.8), 3.1, r2(math.sin(i * 1.57) * 0.8)],
                          rot=[0, -i * 90, 20], scale=[1.6, 0.08, 0.5]) for i in range(4)]])


# ---------------------------------------------------------------------------
# The scene

def scene():
    player, indicator = vehicle()
    entities = [
        node("GameManager", components=[
            {"type": "AudioSource"},
            {"type": "GameManager", "level": 0, "coinTemplate": "Coin", "levelCompleteSound": "levelComplete", "gameOverSound": "gameOver"},
            # The level timer of the HUD: no code path starts it.
            {"type": "MessageOnStart", "message": "StartTimer"}]),
        node("Analytics", components=[{"type": "AnalyticsManager"}]),
        node("EventSystem", components=[{"type": "EventSystem"}]),
        # The canvas, with the resolution scaler and its (hidden) overlay text.
        {"name": "Canvas", "template": "UICanvas", "children": [node("Resolution", active=True, components=[
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [400, 60]},
            {"type": "Text", "fontSize": 18, "color": "#FFFFFF"},
            {"type": "DynamicResolution", "EnableText": False, "log": True, "OnlyOnSceneChange": True}])]},
        node("Enemies", components=[{"type": "EnemyManager"}]),
        node("Sun", rot=[50, -30, 0], components=[{"type": "Light", "intensity": 0.6}, {"type": "RenderEnvironment", "ambientSky": "#97A9BC", "ambientGround": "#5E5444", "shadows": True, "shadowDistance": 60}]),
        camera_rig(),
        indicator,
        player,
        # A dust cloud that trails the vehicle, and its headlight (seen on the dark levels).
        node("Dust", components=[{"type": "FollowTransform", "target": "Player", "moveAxis": [1, 0, 1], "moveSpeed": 6,
                                  "moveDistance": 2.6}], children=[
            shape(f"puff {i}", "Sphere", "smoke", pos=[r2((i - 1) * 0.7), 0.3, r2(-(i % 2) * 0.5)], scale=[0.7, 0.4, 0.7],
                  extra=[pulse(1.3, 0.3 + i * 0.1)]) for i in range(3)]),
        node("Headlight", components=[
            {"type": "MatchTransform", "target": "Player", "offset": [0, 1.6, 5]},
            {"type": "Light", "lightType": "Point", "color": "#FFF3C4", "intensity": 1.4, "range": 10}]),
        node("Stage", children=[node("LevelInstance"), node("Levels", children=[placeholder_level()] + [
            {"name": f"Level {n}", "template": f"levels/Level {n}", "active": False} for n in range(1, len(LEVELS) + 1)])]),
    ]
    return {"entities": entities}


def main():
    global ROOT
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=ROOT, help="data folder to write (default: data/)")
    ROOT = parser.parse_args().out
    materials()
    sounds()
    icons()
    catalogue()
    bullets_and_effects()
    enemies()
    for w in WEAPONS:
        write(f"templates/{w['name']}.json", weapon_template(w))
    for b in BOOSTERS:
        write(f"templates/{b['name']}.json", booster_template(b))
    write(f"templates/{TOOL['name']}.json", tool_template())
    pickups()
    props()
    decorations()
    backdrop()
    for n in range(1, len(LEVELS) + 1):
        write(f"templates/levels/Level {n}.json", level(n))
    write("scenes/Main.json", scene())


if __name__ == "__main__":
    main()
