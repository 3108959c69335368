#!/usr/bin/env python3
"""Writes the shipped game's authored data under data/: the scene "Main",
the vehicle, enemy, weapon, bullet and effect templates, the catalogue
"Items Database", materials, synthesised sounds and the item icons (small
PNGs drawn here). Levels are laid out from a few numbers per level so that
each one grows longer and harder than the last.

Run from the repository root: tools/make-content.py
The UI canvas (templates/UICanvas.json and templates/ui/) is authored by hand
and only referenced here."""

import json
import math
import os
import random
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")


def write(rel, obj):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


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
}
UNLIT = {"flash": "#FFF6B0", "spark": "#FFB238", "smoke": "#EEEEEE", "bulletGlow": "#FFF27A",
         "enemyBullet": "#FF3B3B", "upgradeGlow": "#5CFFB2", "arrow": "#38E8FF"}


TRANSPARENT = {"rangeArea": "#FF5C5C38", "pillarGlow": "#5CFFB290"}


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
    write("templates/FX/EnemyDeath.json", burst("EnemyDeath", "smoke", 1.4, 0.35, 6, "spark"))
    write("templates/FX/Explosion.json", burst("Explosion", "spark", 3.0, 0.5, 8, "smoke", sound="explosion"))
    write("templates/FX/Install.json", burst("Install", "upgradeGlow", 1.0, 0.2, 4, "flash"))
    write("templates/FX/Remove.json", burst("Remove", "smoke", 1.0, 0.2, 4, sound="remove"))
    write("templates/FX/Upgrade.json", burst("Upgrade", "upgradeGlow", 0.9, 0.3, 5, "gold"))
    write("templates/FX/Downgrade.json", burst("Downgrade", "smoke", 0.7, 0.25))
    write("templates/FX/EnemyFlash.json", burst("EnemyFlash", "enemyBullet", 0.4, 0.08, sound="shot_enemy"))
    write("templates/FX/Pickup.json", burst("Pickup", "flash", 0.6, 0.15, sound="coin"))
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


def enemies():
    enemy_animator("walker", "walk", "attack")
    common = {"damagedByLayers": ["Bullet"], "deathMaterial": "dead", "hitFX": "FX/Hit", "deathFX": "FX/EnemyDeath",
              "deathSound": "death_enemy", "moveAnim": "walk", "attackAnim": "attack"}
    write("templates/Zombie.json", node("Zombie", layer="Enemy", components=[
        {"type": "BoxCollider", "size": [0.9, 2.1, 0.9], "center": [0, 1.05, 0]},
        dict(type="Enemy", health=20, moveSpeed=1.6, attackDistance=2.0, damage=1, coins=6,
             col="Zombie", anim="Zombie/model", piecesOnDeath="Zombie/model/pieces", **common),
    ], children=[node("model", components=[{"type": "Animator", "controller": "walker"}],
                      children=humanoid("zombie", "zombieShirt", True) + [pieces("zombie")])]))
    write("templates/Brute.json", node("Brute", layer="Enemy", scale=[1.5, 1.5, 1.5], components=[
        {"type": "BoxCollider", "size": [0.9, 2.1, 0.9], "center": [0, 1.05, 0]},
        dict(type="Enemy", health=70, moveSpeed=1.1, attackDistance=2.6, damage=1, coins=20,
             col="Brute", anim="Brute/model", piecesOnDeath="Brute/model/pieces", **common),
    ], children=[node("model", components=[{"type": "Animator", "controller": "walker"}],
                      children=humanoid("zombie", "shooterDark", True) + [pieces("zombie")])]))
    write("templates/Shooter.json", node("Shooter", layer="Enemy", components=[
        {"type": "BoxCollider", "size": [0.9, 2.1, 0.9], "center": [0, 1.05, 0]},
        dict(type="Enemy", health=30, moveSpeed=0.0, attackDistance=1.5, damage=1, coins=10,
             col="Shooter", anim="Shooter/body/model", piecesOnDeath="Shooter/body/model/pieces", **common),
        {"type": "EnemyShooter", "shootDistance": 13, "shootPoint": "Shooter/body/model/torso/arm R/gun/muzzle",
         "shootFX": "FX/EnemyFlash", "bulletTemplate": "EnemyBullet", "bulletSpeed": 8, "fireRate": 3.0,
         "lookAtPlayer": True, "rotateSpeed": 4},
        {"type": "SphereCollider", "isTrigger": True, "radius": 13},
    ], children=[node("body", children=[
        # The range marker: EnemyShooter scales "area" to the shooting range.
        node("area", pos=[0, 0.03, 0], children=[shape("disc", "Cylinder", "rangeArea", scale=[1, 0.002, 1])]),
        node("model", components=[{"type": "Animator", "controller": "walker"}],
             children=humanoid("skin", "shooter", False) + [pieces("shooter")]),
    ])]))
    # The shooter's muzzle sits at the end of its right arm.
    sh = json.load(open(os.path.join(ROOT, "templates/Shooter.json")))
    arm = sh["children"][0]["children"][1]["children"][2]["children"][3]
    arm["rotation"] = [-90, 0, 0]
    arm["children"].append(shape("gun", "Box", "metalDark", pos=[0, -0.75, 0], scale=[0.18, 0.4, 0.18],
                                 children=[node("muzzle", pos=[0, -0.6, 0])]))
    write("templates/Shooter.json", sh)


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
        {"type": "Player", "moveSpeed": 2.5, "health": 5, "invincibilityDuration": 2.5, "energy": 100,
         "slotLayers": ["Items"], "pickupLayers": ["Pickup"], "damagedByLayers": ["EnemyBullet"],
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

def track_points(length, wiggle, seed):
    rnd = random.Random(seed)
    pts, z = [], 0.0
    phase = rnd.random() * math.pi
    while z <= length:
        x = math.sin(z / 22.0 + phase) * wiggle if 0 < z < length else (0 if z == 0 else math.sin(z / 22.0 + phase) * wiggle)
        pts.append([round(x, 2), 0, round(z, 2)])
        z += 10
    if pts[-1][2] < length:
        pts.append([round(math.sin(length / 22.0 + phase) * wiggle, 2), 0, length])
    return pts


def on_track(pts, z):
    for a, b in zip(pts, pts[1:]):
        if a[2] <= z <= b[2]:
            t = (z - a[2]) / (b[2] - a[2])
            x = a[0] + (b[0] - a[0]) * t
            heading = math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))
            return x, heading
    return pts[-1][0], 0


THEMES = {
    1: dict(ground="grass", alt="grassDark", deco="tree", sky="#9ED8FF"),
    2: dict(ground="sand", alt="dirt", deco="cactus", sky="#FFD9A0"),
    3: dict(ground="grassDark", alt="grass", deco="pine", sky="#B8E6C9"),
    4: dict(ground="snow", alt="rock", deco="pine", sky="#D6E8FF"),
}


def decoration(kind, i, x, z, rnd):
    s = 0.8 + rnd.random() * 0.6
    if kind == "tree":
        parts = [shape("trunk", "Cylinder", "trunk", pos=[0, 0.8, 0], scale=[0.35, 0.8, 0.35]),
                 shape("crown", "Sphere", "leaves" if i % 2 else "leavesLight", pos=[0, 2.2, 0], scale=[1.8, 1.8, 1.8])]
    elif kind == "cactus":
        parts = [shape("stem", "Capsule", "cactus", pos=[0, 1.2, 0], scale=[0.6, 1.2, 0.6]),
                 shape("arm", "Capsule", "cactus", pos=[0.5, 1.4, 0], rot=[0, 0, 60], scale=[0.35, 0.5, 0.35])]
    else:
        parts = [shape("trunk", "Cylinder", "trunk", pos=[0, 0.5, 0], scale=[0.3, 0.5, 0.3]),
                 shape("cone", "Cone", "pine", pos=[0, 2.0, 0], scale=[1.6, 2.2, 1.6])]
    if i % 4 == 3:
        parts = [shape("stone", "Sphere", "rock", pos=[0, 0.3, 0], rot=[rnd.random() * 40, rnd.random() * 90, 0], scale=[1.4, 0.8, 1.1])]
    return node(f"{kind} {i}", pos=[round(x, 2), 0, round(z, 2)], rot=[0, round(rnd.random() * 360), 0], scale=[s, s, s], children=parts)


def trigger_box(size, center=None):
    c = {"type": "BoxCollider", "isTrigger": True, "size": size}
    if center:
        c["center"] = center
    return c


def pickup(kind, i, x, z):
    if kind == "coin":
        vis = shape("model", "Cylinder", "gold", pos=[0, 1, 0], rot=[90, 0, 0], scale=[0.8, 0.08, 0.8],
                    extra=[{"type": "RotateAround", "rotateAxis": [0, 1, 0], "rotateDuration": 1.5, "rotateDegrees": 360, "loops": -1}])
        name = f"pickup-coin {i}"
    elif kind == "energy":
        vis = shape("model", "Box", "energy", pos=[0, 1, 0], rot=[0, 45, 0], scale=[0.6, 0.9, 0.6])
        name = f"pickup-energy {i}"
    else:
        vis = shape("model", "Box", "crate", pos=[0, 0.5, 0], scale=[0.9, 0.9, 0.9])
        name = f"pickup-supplies {i}"
    return node(name, layer="Pickup", pos=[round(x, 2), 0, round(z, 2)], components=[
        trigger_box([1.4, 2, 1.4], [0, 1, 0]),
        {"type": "Pickup", "pickupType": "supplies" if kind == "supply" else kind, "pickupFX": "FX/Pickup",
         "pickupByLayers": ["Vehicle"]}], children=[vis])


# Per level: length, track wiggle, checkpoints (track z), spawners
# (z, template, amount, radius, spawnOnStart), placed enemies (z, x offset, template),
# playerSlots, availableItems.
LEVELS = {
    1: dict(length=100, wiggle=4, checkpoints=[70],
            spawners=[(24, "Zombie", 3, 3, False), (44, "Zombie", 4, 3, False), (60, "Shooter", 2, 4, True), (86, "Zombie", 5, 4, False)],
            placed=[(34, 4, "Zombie"), (52, -4, "Zombie")],
            slots=4, items=["Blaster", "Minigun", "Upgrade Booster", "Armor Plate"]),
    2: dict(length=130, wiggle=6, checkpoints=[55, 100],
            spawners=[(22, "Zombie", 4, 3, False), (40, "Shooter", 1, 5, True), (70, "Zombie", 5, 4, False),
                      (88, "Brute", 1, 1, False), (118, "Zombie", 5, 4, False)],
            placed=[(32, 5, "Zombie"), (62, -6, "Shooter"), (80, 4, "Zombie")],
            slots=5, items=["Blaster", "Minigun", "Cannon", "Upgrade Booster", "Armor Plate"]),
    3: dict(length=160, wiggle=8, checkpoints=[60, 120],
            spawners=[(22, "Zombie", 5, 3, False), (45, "Shooter", 3, 6, True), (78, "Brute", 2, 3, False),
                      (100, "Zombie", 7, 5, False), (140, "Shooter", 2, 6, True), (150, "Zombie", 5, 4, False)],
            placed=[(35, -5, "Zombie"), (70, 5, "Shooter"), (92, -4, "Zombie"), (130, 5, "Brute")],
            slots=-1, items=["Blaster", "Minigun", "Cannon", "Sniper", "Upgrade Booster", "Armor Plate"]),
    4: dict(length=190, wiggle=9, checkpoints=[70, 140],
            spawners=[(22, "Zombie", 5, 4, False), (48, "Shooter", 2, 6, True), (80, "Brute", 2, 3, False),
                      (110, "Zombie", 7, 5, False), (150, "Shooter", 2, 7, True), (176, "Brute", 2, 4, False)],
            placed=[(36, 5, "Zombie"), (64, -5, "Shooter"), (96, 5, "Brute"), (126, -5, "Zombie"), (164, 5, "Shooter")],
            slots=-1, items=["Blaster", "Minigun", "Cannon", "Sniper", "Upgrade Booster", "Power Booster", "Armor Plate"]),
}


def level(n):
    cfg, theme = LEVELS[n], THEMES[n]
    rnd = random.Random(n)
    pts = track_points(cfg["length"], cfg["wiggle"], n)
    length = cfg["length"]
    mid = length / 2
    world = [
        shape("ground", "Box", theme["ground"], layer="Ground", pos=[0, -0.5, mid], scale=[60, 1, length + 60],
              extra=[{"type": "BoxCollider", "size": [1, 1, 1]}]),
    ]
    # The road: one flat strip per track segment.
    road = []
    for i, (a, b) in enumerate(zip(pts, pts[1:])):
        dx, dz = b[0] - a[0], b[2] - a[2]
        seg = math.hypot(dx, dz)
        road.append(shape(f"road {i}", "Box", "road", pos=[round((a[0] + b[0]) / 2, 2), 0.01, round((a[2] + b[2]) / 2, 2)],
                          rot=[0, round(math.degrees(math.atan2(dx, dz)), 2), 0], scale=[4.2, 0.02, round(seg + 0.6, 2)]))
    world.append(node("road", children=road))
    decos = []
    for i in range(int(length / 5)):
        z = rnd.uniform(-10, length + 15)
        tx, _ = on_track(pts, min(max(z, 0), length))
        side = -1 if i % 2 else 1
        x = tx + side * rnd.uniform(6, 22)
        decos.append(decoration(theme["deco"], i, x, z, rnd))
    world.append(node("decorations", children=decos))

    children = [node("track", components=[{"type": "Spline", "points": pts}]), node("world", children=world)]

    cps = []
    for i, z in enumerate(cfg["checkpoints"]):
        x, h = on_track(pts, z)
        cps.append(node(f"checkpoint {i}", layer="Trigger", pos=[x, 0, z], rot=[0, h, 0], components=[
            trigger_box([6, 4, 1], [0, 2, 0]), {"type": "Checkpoint"}], children=[
            shape("post L", "Cylinder", "checkpoint", pos=[-2.6, 1.5, 0], scale=[0.25, 1.5, 0.25]),
            shape("post R", "Cylinder", "checkpoint", pos=[2.6, 1.5, 0], scale=[0.25, 1.5, 0.25]),
            shape("banner", "Box", "checkpoint", pos=[0, 3.1, 0], scale=[5.6, 0.5, 0.1])]))
    children.append(node("checkpoints", children=cps))

    fx, fh = on_track(pts, length - 2)
    people = [shape(f"person {i}", "Capsule", f"person{i % 3 + 1}", pos=[(-1) ** i * (3.2 + i // 2 * 1.1), 0.8, 1 + (i % 3) * 0.6],
                    scale=[0.6, 0.8, 0.6]) for i in range(6)]
    finish_tiles = [shape(f"tile {i}", "Box", "finish" if i % 2 == 0 else "finishDark", pos=[-2.1 + i * 0.6, 0.03, 0],
                          scale=[0.6, 0.04, 1.2]) for i in range(8)]
    children.append(node("finish", layer="Trigger", pos=[fx, 0, length - 2], rot=[0, fh, 0], components=[
        trigger_box([6, 4, 1], [0, 2, 0]), {"type": "LevelEnd"}], children=[
        node("line", children=finish_tiles),
        shape("arch L", "Cylinder", "finish", pos=[-2.8, 2, 0], scale=[0.3, 2, 0.3]),
        shape("arch R", "Cylinder", "finish", pos=[2.8, 2, 0], scale=[0.3, 2, 0.3]),
        shape("arch top", "Box", "gunRed", pos=[0, 4.1, 0], scale=[6, 0.7, 0.3]),
        node("People", children=people),
        node("FX", active=False, children=[
            shape(f"confetti {i}", "Box", ["gold", "boost", "energy", "gunGreen"][i % 4],
                  pos=[-2.5 + i * 0.7, 3 + (i % 3) * 0.8, 0.5], rot=[i * 30, i * 50, 0], scale=[0.25, 0.25, 0.05],
                  extra=[{"type": "RotateAround", "rotateAxis": [1, 1, 0], "rotateDuration": 0.8, "rotateDegrees": 360, "loops": -1}])
            for i in range(8)]),
        node("camera anchor", pos=[6, 5, 9]),
    ]))

    spawners = []
    for i, (z, tmpl, amount, radius, on_start) in enumerate(cfg["spawners"]):
        x, h = on_track(pts, z)
        depth = 20
        spawners.append(node(f"spawner {i}", pos=[x, 0, z], rot=[0, h, 0], layer="Trigger", components=[
            trigger_box([16, 4, depth], [0, 2, -depth / 2 + 1.5]),
            {"type": "EnemySpawner", "enemyTemplate": tmpl, "spawnAmount": amount, "spawnRadius": radius,
             "spawnOnStart": on_start, "spawnOnCleared": ["FX/Reward"]}], children=[
            shape("area", "Cylinder", "spawnArea", pos=[0, 0.05, 0], scale=[radius * 2, 0.01, radius * 2]),
            node("text", pos=[0, 3, 0], components=[{"type": "WorldLabel", "text": f"{tmpl} x{amount}", "fontSize": 32}])]))
    children.append(node("spawners", children=spawners))

    placed = []
    for i, (z, dx, tmpl) in enumerate(cfg["placed"]):
        x, _ = on_track(pts, z)
        placed.append({"name": f"{tmpl} {i}", "template": tmpl, "position": [round(x + dx, 2), 0, z], "rotation": [0, 180, 0]})
    children.append(node("enemies", children=placed))

    pk = []
    count = 0
    for z in range(4, 16, 2):  # a row of coins right at the start pays for the first items
        x, _ = on_track(pts, z)
        pk.append(pickup("coin", count, x, z))
        count += 1
    for z in range(30, length - 10, 9):
        x, _ = on_track(pts, z)
        pk.append(pickup("coin", count, x + rnd.choice([-1, 0, 1]), z))
        count += 1
    for i, z in enumerate(range(38, length - 10, 40)):
        x, _ = on_track(pts, z)
        pk.append(pickup("energy", i, x, z))
    for i, z in enumerate(range(18, length - 5, 30)):
        x, _ = on_track(pts, z)
        pk.append(pickup("supply", i, x + (1.2 if i % 2 else -1.2), z))
    children.append(node("pickups", children=pk))

    vols = []
    for i, (z, preset) in enumerate([(cfg["spawners"][1][0] - 6, "Wide"), (cfg["spawners"][1][0] + 12, "Default")]):
        x, h = on_track(pts, z)
        vols.append(node(f"camera {i}", layer="Trigger", pos=[x, 0, z], rot=[0, h, 0], components=[
            trigger_box([8, 4, 1], [0, 2, 0]), {"type": "CameraTrigger", "cameraPreset": preset}]))
    children.append(node("camera volumes", children=vols))

    lm = {"type": "LevelManager", "skyColor": theme["sky"], "playerSlots": cfg["slots"], "availableItems": cfg["items"]}
    return node(f"Level {n}", active=False, components=[lm], children=children)


def placeholder_level():
    return node("Level 0", active=False, components=[{"type": "LevelManager"}], children=[
        node("track", components=[{"type": "Spline", "points": [[0, 0, 0], [0, 0, 20]]}]),
        node("pickups"), node("enemies")])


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
        {"name": "Canvas", "template": "UICanvas"},
        node("Enemies", components=[{"type": "EnemyManager"}]),
        node("Sun", rot=[50, -30, 0], components=[{"type": "Light", "intensity": 0.6}, {"type": "RenderEnvironment", "ambientSky": "#97A9BC", "ambientGround": "#5E5444", "shadows": True, "shadowDistance": 60}]),
        camera_rig(),
        indicator,
        player,
        node("Stage", children=[node("LevelInstance"),
                                node("Levels", children=[placeholder_level()] + [level(n) for n in range(1, 5)])]),
    ]
    return {"entities": entities}


def main():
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
    write("scenes/Main.json", scene())


if __name__ == "__main__":
    main()
