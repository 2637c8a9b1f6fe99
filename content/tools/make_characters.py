#!/usr/bin/env python3
"""Writes the character rigs (content/prefabs/characters/) and their clips and
state machines (content/animations/).

Every rig has the same proportions and part names, so one clip moves any of
them: a root at the feet facing +z (the root carries the Animator), legs
LegL/LegR hinged at the hips, Body at the hips with the torso, the Apron, the
arms ArmL/ArmR hinged at the shoulders and the Head hinged at the neck (Hair
and Hat on it). Limbs are pivots with their meshes hung below them, so a clip
turns an arm about its shoulder. Left is -x, as the engine's right is +x.
"Carry" (in front of the chest, where the hands hold a dish) and "LabelPoint"
(above the head) are plain children of the root and never animated, so what
hangs on them does not bob.

Sizes: hips at 0.7, top of the head at 1.82, a hat to about 1.95: a big-headed,
friendly figure a little taller than a table (1.0) and a dish cell (1.4).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_paths  # noqa: E402

CONTENT = content_paths.OUT
HIP = 0.7          # height of the hips (Body's pivot) standing
SHOULDER = 0.55    # above the hips
NECK = 0.62        # above the hips
ARM_X = 0.33
LEG_X = 0.13
SIT_HIP = 0.72     # on a chair seat (its top is at 0.69)

SKIN = {"light": "#f6d3b3", "tan": "#e0ac7e", "brown": "#a8734f", "dark": "#6e4a33"}
EYE = "#2b2330"
CHEEK = "#f29a9a"


def rgb(hex_text, a=1.0):
    h = hex_text.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255.0, 3) for i in (0, 2, 4)] + [a]


def mesh(kind, size, color, radius=None, segments=None):
    m = {"kind": kind, "size": [round(v, 3) for v in size]}
    if radius is not None:
        m["radius"] = radius
    if segments is not None:
        m["segments"] = segments
    return {"type": "MeshRenderer", "values": {"mesh": m, "material": {"color": rgb(color)}}}


class Ids:
    """Ids unique within one prefab file."""

    def __init__(self):
        self.used = {}

    def __call__(self, name):
        self.used[name] = self.used.get(name, 0) + 1
        n = self.used[name]
        return name[0].lower() + name[1:] + ("" if n == 1 else str(n))


def part(ids, name, position, components=(), children=(), euler=None):
    o = {"id": ids(name), "name": name, "position": [round(v, 3) for v in position]}
    if euler:
        o["euler"] = euler
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def shape(ids, name, position, kind, size, color, euler=None, segments=None, radius=None):
    return part(ids, name, position, [mesh(kind, size, color, radius=radius, segments=segments)], euler=euler)


# ---------------------------------------------------------------- the figure

def leg(ids, name, x, look):
    return part(ids, name, (x, HIP, 0), children=[
        shape(ids, "Thigh", (0, -0.3, 0), "capsule", (0.21, 0.62, 0.21), look["pants"], segments=10),
        shape(ids, "Shoe", (0, -0.64, 0.05), "roundedBox", (0.22, 0.12, 0.32), look["shoes"], radius=0.05,
              segments=2),
    ])


def arm(ids, name, x, look):
    return part(ids, name, (x, SHOULDER, 0), children=[
        shape(ids, "Sleeve", (0, -0.2, 0), "capsule", (0.17, 0.46, 0.17), look["shirt"], segments=10),
        shape(ids, "Hand", (0, -0.46, 0), "sphere", (0.15, 0.15, 0.15), SKIN[look["skin"]], segments=10),
    ])


def apron(ids, look):
    """A cook's apron with a bib, or (with "toolApron") a builder's short tool apron with pockets."""
    if not look.get("apron"):
        return []
    color, pocket = look["apron"], look.get("pocket", look["apron"])
    if look.get("toolApron"):
        pieces = [shape(ids, "Skirt", (0, 0, 0), "roundedBox", (0.46, 0.26, 0.05), color, radius=0.02, segments=1)]
        for side in (-1, 1):
            pieces.append(shape(ids, "Pocket", (side * 0.11, -0.02, 0.03), "roundedBox", (0.16, 0.14, 0.03), pocket,
                                radius=0.01, segments=1))
        pieces.append(shape(ids, "Hammer", (0.2, -0.1, 0.05), "roundedBox", (0.05, 0.2, 0.05), "#8a8f99",
                            radius=0.01, segments=1))
        return [part(ids, "Apron", (0, 0.02, 0.2), children=pieces)]
    return [part(ids, "Apron", (0, 0.12, 0.205), children=[
        shape(ids, "Skirt", (0, 0, 0), "roundedBox", (0.44, 0.42, 0.05), color, radius=0.02, segments=1),
        shape(ids, "Bib", (0, 0.3, -0.005), "roundedBox", (0.3, 0.22, 0.05), color, radius=0.02, segments=1),
        shape(ids, "Pocket", (0, -0.04, 0.03), "roundedBox", (0.2, 0.1, 0.02), pocket, radius=0.01, segments=1),
    ])]


def hair(ids, look):
    color = look["hair"]
    style = look.get("hairStyle", "short")
    if style == "none":
        return []
    pieces = [shape(ids, "HairCap", (0, 0.33, -0.035), "sphere", (0.55, 0.4, 0.55), color, segments=14)]
    if style == "long":
        pieces.append(shape(ids, "HairBack", (0, 0.12, -0.17), "roundedBox", (0.5, 0.42, 0.18), color, radius=0.08,
                            segments=2))
    elif style == "bun":
        pieces.append(shape(ids, "Bun", (0, 0.56, -0.14), "sphere", (0.22, 0.22, 0.22), color, segments=10))
    elif style == "pigtails":
        for side in (-1, 1):
            pieces.append(shape(ids, "Pigtail", (side * 0.29, 0.22, -0.06), "sphere", (0.16, 0.22, 0.16), color,
                                segments=10))
    return [part(ids, "Hair", (0, 0, 0), children=pieces)]


def hat(ids, look):
    kind = look.get("hat", "none")
    c = look.get("hatColor", "#ffffff")
    if kind == "none":
        return []
    if kind == "hardhat":
        pieces = [shape(ids, "Dome", (0, 0.02, 0), "sphere", (0.56, 0.34, 0.56), c, segments=14),
                  shape(ids, "Brim", (0, -0.06, 0.04), "cylinder", (0.66, 0.04, 0.68), c, segments=16),
                  shape(ids, "Ridge", (0, 0.1, 0), "roundedBox", (0.08, 0.12, 0.5), look.get("hatTrim", c),
                        radius=0.03, segments=1)]
    elif kind == "toque":
        pieces = [shape(ids, "Band", (0, 0.02, 0), "cylinder", (0.5, 0.14, 0.5), c, segments=16),
                  shape(ids, "Tube", (0, 0.16, 0), "cylinder", (0.46, 0.26, 0.46), c, segments=16),
                  shape(ids, "Puff", (0, 0.34, 0), "sphere", (0.6, 0.3, 0.6), c, segments=14)]
    elif kind == "cap":
        pieces = [shape(ids, "Dome", (0, 0.02, 0), "sphere", (0.54, 0.3, 0.54), c, segments=14),
                  shape(ids, "Visor", (0, -0.04, 0.28), "roundedBox", (0.4, 0.03, 0.24), look.get("hatTrim", c),
                        radius=0.01, segments=1)]
    elif kind == "beanie":
        pieces = [shape(ids, "Dome", (0, 0.02, 0), "sphere", (0.56, 0.36, 0.56), c, segments=14),
                  shape(ids, "Cuff", (0, -0.07, 0), "cylinder", (0.57, 0.08, 0.57), look.get("hatTrim", c),
                        segments=16),
                  shape(ids, "Pompom", (0, 0.2, 0), "sphere", (0.14, 0.14, 0.14), look.get("hatTrim", c),
                        segments=8)]
    elif kind == "bow":
        trim = look.get("hatTrim", c)
        pieces = [shape(ids, "LoopL", (-0.08, 0.02, 0), "sphere", (0.14, 0.1, 0.06), c, segments=8),
                  shape(ids, "LoopR", (0.08, 0.02, 0), "sphere", (0.14, 0.1, 0.06), c, segments=8),
                  shape(ids, "Knot", (0, 0.02, 0.01), "sphere", (0.06, 0.06, 0.06), trim, segments=8)]
        return [part(ids, "Hat", (0.17, 0.5, 0.05), children=pieces, euler=[0, 0, -25])]
    elif kind == "tophat":
        pieces = [shape(ids, "Brim", (0, -0.02, 0), "cylinder", (0.56, 0.03, 0.56), c, segments=16),
                  shape(ids, "Crown", (0, 0.14, 0), "cylinder", (0.36, 0.3, 0.36), c, segments=16),
                  shape(ids, "Ribbon", (0, 0.03, 0), "cylinder", (0.37, 0.06, 0.37), look.get("hatTrim", c),
                        segments=16)]
    else:
        raise SystemExit(f"make_characters: unknown hat '{kind}'")
    return [part(ids, "Hat", (0, 0.48, 0), children=pieces)]


def head(ids, look):
    skin = SKIN[look["skin"]]
    face = [shape(ids, "Face", (0, 0.25, 0), "sphere", (0.52, 0.5, 0.5), skin, segments=16)]
    for side, name in ((-1, "EyeL"), (1, "EyeR")):
        face.append(shape(ids, name, (side * 0.1, 0.28, 0.235), "sphere", (0.07, 0.09, 0.04), EYE, segments=8))
        face.append(shape(ids, "Cheek", (side * 0.16, 0.19, 0.215), "sphere", (0.09, 0.05, 0.03), CHEEK,
                          segments=8))
    face.append(shape(ids, "Mouth", (0, 0.15, 0.243), "sphere", (0.09, 0.035, 0.03), "#9c3b3b", segments=8))
    face.append(shape(ids, "Nose", (0, 0.22, 0.25), "sphere", (0.06, 0.05, 0.05), skin, segments=8))
    return part(ids, "Head", (0, NECK, 0), children=face + hair(ids, look) + hat(ids, look))


def body(ids, look):
    torso = [shape(ids, "Torso", (0, 0.3, 0), "capsule", (0.56, 0.7, 0.42), look["shirt"], segments=14),
             shape(ids, "Belt", (0, 0.04, 0), "cylinder", (0.5, 0.1, 0.38), look["pants"], segments=14),
             shape(ids, "Neck", (0, 0.6, 0), "cylinder", (0.16, 0.08, 0.16), SKIN[look["skin"]], segments=8)]
    if look.get("scarf"):
        torso.append(shape(ids, "Scarf", (0, 0.58, 0.02), "torus", (0.36, 0.36, 0.36), look["scarf"], radius=0.05,
                           segments=14))
    return part(ids, "Body", (0, HIP, 0), children=torso + apron(ids, look) + [
        arm(ids, "ArmL", -ARM_X, look), arm(ids, "ArmR", ARM_X, look), head(ids, look)])


def rig(name, look, controller):
    ids = Ids()
    root = part(ids, name, (0, 0, 0), components=[
        {"type": "Animator", "values": {"controller": controller}}], children=[
        leg(ids, "LegL", -LEG_X, look), leg(ids, "LegR", LEG_X, look), body(ids, look),
        part(ids, "Carry", (0, 1.05, 0.42)),
        part(ids, "LabelPoint", (0, 2.15, 0)),
    ])
    return {"name": name, "objects": [root]}


MAIN_LOOK = {"skin": "light", "shirt": "#f08a3c", "pants": "#3d5a8a", "shoes": "#5a3b2a", "hair": "#6b4226",
             "apron": "#c98d52", "pocket": "#9a6535", "toolApron": True, "hat": "hardhat", "hatColor": "#ffd23f",
             "hatTrim": "#f2b705"}
COOK_LOOK = {"skin": "tan", "shirt": "#f7f7f2", "pants": "#2f3440", "shoes": "#222222", "hair": "#2d2118",
             "apron": "#2f4a7a", "pocket": "#233a60", "hat": "toque", "hatColor": "#ffffff", "scarf": "#e0463c"}
CLIENT_LOOKS = [
    {"skin": "light", "shirt": "#5cb85c", "pants": "#34495e", "shoes": "#3b2f2f", "hair": "#d9a441",
     "hairStyle": "short", "hat": "cap", "hatColor": "#e74c3c", "hatTrim": "#c0392b"},
    {"skin": "brown", "shirt": "#9b59b6", "pants": "#2c3e50", "shoes": "#222222", "hair": "#1f1410",
     "hairStyle": "bun", "hat": "bow", "hatColor": "#ff6fa5", "hatTrim": "#ff3d7f"},
    {"skin": "tan", "shirt": "#3498db", "pants": "#6d4c41", "shoes": "#4e342e", "hair": "#4a2c17",
     "hairStyle": "short", "hat": "beanie", "hatColor": "#f1c40f", "hatTrim": "#ffffff"},
    {"skin": "light", "shirt": "#ff8fab", "pants": "#5d6d7e", "shoes": "#7b3f61", "hair": "#c0392b",
     "hairStyle": "pigtails"},
    {"skin": "dark", "shirt": "#f39c12", "pants": "#1e3a5f", "shoes": "#111111", "hair": "#111111",
     "hairStyle": "short", "hat": "tophat", "hatColor": "#2c2c34", "hatTrim": "#e74c3c"},
    {"skin": "light", "shirt": "#1abc9c", "pants": "#7f8c8d", "shoes": "#34495e", "hair": "#e8d5a9",
     "hairStyle": "long", "scarf": "#f5b7b1"},
]


# ---------------------------------------------------------------- clips

def keys(points, loop):
    """Keyframes through (time, value) points with smooth (Catmull-Rom) tangents;
    a looping curve's ends share one tangent so the seam does not show."""
    out = []
    n = len(points)
    for i, (t, v) in enumerate(points):
        if 0 < i < n - 1:
            (t0, v0), (t1, v1) = points[i - 1], points[i + 1]
            slope = (v1 - v0) / (t1 - t0)
        elif loop and n > 2:
            (ta, va), (tb, vb) = points[1], points[n - 2]
            slope = (va - vb) / ((ta - points[0][0]) + (points[-1][0] - tb))
        else:
            slope = 0.0
        out.append({"time": round(t, 4), "value": round(v, 4), "inTangent": round(slope, 4),
                    "outTangent": round(slope, 4)})
    return out


# Where each part hangs below the root.
PART_PATHS = {"Body": "Body", "Head": "Body/Head", "ArmL": "Body/ArmL", "ArmR": "Body/ArmR", "LegL": "LegL",
              "LegR": "LegR"}


def clip(name, length, curves, loop=True, events=()):
    return {"name": name, "length": length,
            "curves": [{"path": PART_PATHS[p], "property": prop, "keys": keys(pts, loop)} for p, prop, pts in curves],
            "events": [{"time": t, "name": e} for t, e in events]}


def cycle(length, values):
    """Evenly spaced points over one pass, back to the first value at the end."""
    step = length / len(values)
    return [(i * step, v) for i, v in enumerate(values)] + [(length, values[0])]


def held(length, value):
    return [(0, value), (length, value)]


def walk_legs(length, swing):
    return [("LegL", "euler.x", cycle(length, [swing, -swing])),
            ("LegR", "euler.x", cycle(length, [-swing, swing]))]


def bob(length, height, hip=HIP):
    return ("Body", "position.y", cycle(length, [hip, hip + height, hip, hip + height]))


def stand_idle():
    n = 2.0
    return clip("idle", n, [("Body", "position.y", cycle(n, [HIP, HIP + 0.015])),
                            ("Body", "scale.y", cycle(n, [1.0, 1.015])),
                            ("Head", "euler.x", cycle(n, [0, -3])),
                            ("ArmL", "euler.z", cycle(n, [-4, -7])), ("ArmR", "euler.z", cycle(n, [4, 7]))])


def walk():
    n = 0.7
    return clip("walk", n, walk_legs(n, 28) + [
        ("ArmL", "euler.x", cycle(n, [-25, 25])), ("ArmR", "euler.x", cycle(n, [25, -25])),
        bob(n, 0.04), ("Body", "euler.y", cycle(n, [-4, 4])), ("Head", "euler.y", cycle(n, [4, -4]))],
        events=[(0.0, "footstep"), (0.35, "footstep")])


def grab():
    n = 0.9
    reach = [(0, 0), (0.3, -85), (0.5, -85), (0.9, 0)]
    return clip("grab", n, [("ArmL", "euler.x", reach), ("ArmR", "euler.x", reach),
                            ("ArmL", "euler.z", [(0, 0), (0.3, 12), (0.9, 0)]),
                            ("ArmR", "euler.z", [(0, 0), (0.3, -12), (0.9, 0)]),
                            ("Body", "euler.x", [(0, 0), (0.3, 14), (0.6, 6), (0.9, 0)])],
                loop=False, events=[(0.4, "grab")])


def build():
    n = 0.6
    hammer = [(0, -150), (0.3, -70), (0.36, -55), (0.44, -70), (0.6, -150)]
    return clip("build", n, [("ArmR", "euler.x", hammer), ("ArmL", "euler.x", held(n, -50)),
                             ("ArmL", "euler.z", held(n, 15)),
                             ("Body", "euler.x", [(0, 3), (0.36, 9), (0.6, 3)]),
                             ("Head", "euler.x", held(n, 10)),
                             ("Body", "position.y", [(0, HIP), (0.36, HIP - 0.02), (0.6, HIP)])],
                events=[(0.36, "hit")])


def cheer():
    n = 1.2
    up = [(0, -4), (0.2, -155), (0.45, -140), (0.7, -160), (1.0, -150), (1.2, -4)]
    return clip("cheer", n, [("ArmL", "euler.z", up), ("ArmR", "euler.z", [(t, -v) for t, v in up]),
                             ("Body", "position.y", [(0, HIP), (0.25, HIP + 0.2), (0.45, HIP), (0.7, HIP + 0.2),
                                                     (0.9, HIP), (1.2, HIP)]),
                             ("LegL", "euler.x", [(0, 0), (0.25, -15), (0.45, 0), (0.7, -15), (0.9, 0), (1.2, 0)]),
                             ("LegR", "euler.x", [(0, 0), (0.25, -15), (0.45, 0), (0.7, -15), (0.9, 0), (1.2, 0)])],
                loop=False, events=[(0.25, "jump"), (0.7, "jump")])


def sitting(name, length, extra):
    return clip(name, length, [("LegL", "euler.x", held(length, -85)), ("LegR", "euler.x", held(length, -85)),
                               ("Body", "position.y", cycle(length, [SIT_HIP, SIT_HIP + 0.012]))] + extra)


def sit_idle():
    n = 2.4
    return sitting("idle", n, [("ArmL", "euler.x", held(n, -40)), ("ArmR", "euler.x", held(n, -40)),
                               ("Head", "euler.y", cycle(n, [-8, 8])), ("Head", "euler.x", cycle(n, [0, -4]))])


def sit_wave():
    n = 1.2
    return sitting("haveOrder", n, [("ArmR", "euler.z", cycle(n, [140, 165, 140, 165])),
                                    ("ArmL", "euler.x", held(n, -40)),
                                    ("Head", "euler.z", cycle(n, [-6, 6]))])


def happy_jump():
    n = 0.8
    up = cycle(n, [-150, -165])
    return clip("happy", n, [("ArmL", "euler.z", up), ("ArmR", "euler.z", [(t, -v) for t, v in up]),
                             ("Body", "position.y", [(0, HIP), (0.25, HIP + 0.25), (0.5, HIP), (0.8, HIP)]),
                             ("LegL", "euler.x", [(0, 0), (0.25, -20), (0.5, 0), (0.8, 0)]),
                             ("LegR", "euler.x", [(0, 0), (0.25, -20), (0.5, 0), (0.8, 0)])],
                events=[(0.25, "jump")])


def carry_walk():
    n = 0.7
    return clip("haveOrder", n, walk_legs(n, 22) + [
        ("ArmL", "euler.x", held(n, -75)), ("ArmR", "euler.x", held(n, -75)),
        ("ArmL", "euler.z", held(n, 10)), ("ArmR", "euler.z", held(n, -10)), bob(n, 0.025)],
        events=[(0.0, "footstep"), (0.35, "footstep")])


CLIPS = {"idle_stand": stand_idle, "walk": walk, "grab": grab, "build": build, "cheer": cheer,
         "idle_sit": sit_idle, "wave_sit": sit_wave, "happy": happy_jump, "carry_walk": carry_walk}


def clip_path(name):
    return f"animations/clips/{name}.json"


# ---------------------------------------------------------------- state machines

def state(name, clip_name, loop=True):
    return {"name": name, "clip": clip_path(clip_name), "loop": loop}


def when(*pairs):
    return [{"parameter": p, "mode": m} for p, m in pairs]


def main_character_machine():
    b, w = "isBuilding", "isWalking"
    t = [
        {"from": "idle", "to": "walk", "blend": 0.15, "conditions": when((w, "true"))},
        {"from": "idle", "to": "build", "blend": 0.2, "conditions": when((b, "true"), (w, "false"))},
        {"from": "walk", "to": "idle", "blend": 0.15, "conditions": when((w, "false"), (b, "false"))},
        {"from": "walk", "to": "build", "blend": 0.2, "conditions": when((w, "false"), (b, "true"))},
        {"from": "build", "to": "walk", "blend": 0.15, "conditions": when((w, "true"))},
        {"from": "build", "to": "idle", "blend": 0.2, "conditions": when((b, "false"))},
        {"from": "any", "to": "grab", "blend": 0.1, "conditions": when(("isGrabbin", "trigger"))},
        {"from": "grab", "to": "idle", "blend": 0.2, "exitTime": 1},
        {"from": "any", "to": "cheer", "blend": 0.15, "conditions": when(("cheer", "trigger"))},
        {"from": "cheer", "to": "idle", "blend": 0.25, "exitTime": 1},
    ]
    return {"parameters": [{"name": b, "type": "bool"}, {"name": w, "type": "bool"},
                           {"name": "isGrabbin", "type": "trigger"}, {"name": "cheer", "type": "trigger"}],
            "defaultState": "idle",
            "states": [state("idle", "idle_stand"), state("walk", "walk"), state("grab", "grab", loop=False),
                       state("build", "build"), state("cheer", "cheer", loop=False)],
            "transitions": t}


# The four bools of the clients and the cook, strongest first: the state shown
# is the strongest one set, so two set at once never flicker between states.
NPC_ORDER = ["Happy", "HaveOrder", "Walk", "Idle"]
NPC_STATES = {"Happy": "happy", "HaveOrder": "haveOrder", "Walk": "walk", "Idle": "idle"}


def npc_machine(clips):
    transitions = []
    for i, p in enumerate(NPC_ORDER):
        conditions = when((p, "true"), *[(q, "false") for q in NPC_ORDER[:i]])
        transitions.append({"from": "any", "to": NPC_STATES[p], "blend": 0.2, "conditions": conditions})
    return {"parameters": [{"name": p, "type": "bool", "bool": p == "Idle"} for p in NPC_ORDER],
            "defaultState": "idle",
            "states": [state(NPC_STATES[p], clips[p]) for p in NPC_ORDER],
            "transitions": transitions}


MACHINES = {
    "animations/main_character.json": main_character_machine(),
    "animations/client.json": npc_machine({"Happy": "happy", "HaveOrder": "wave_sit", "Walk": "walk",
                                           "Idle": "idle_sit"}),
    "animations/cook.json": npc_machine({"Happy": "happy", "HaveOrder": "carry_walk", "Walk": "walk",
                                         "Idle": "idle_stand"}),
}


def rigs():
    yield "prefabs/characters/main_character.json", rig("MainCharacter", MAIN_LOOK, "animations/main_character.json")
    yield "prefabs/characters/cook.json", rig("Cook", COOK_LOOK, "animations/cook.json")
    for i, look in enumerate(CLIENT_LOOKS, start=1):
        yield f"prefabs/characters/client_{i}.json", rig(f"Client{i}", look, "animations/client.json")


write_json = content_paths.write_json


def main(out_root=CONTENT):
    for name, make in CLIPS.items():
        write_json(clip_path(name), make(), out_root)
    for path, machine in MACHINES.items():
        write_json(path, machine, out_root)
    for path, document in rigs():
        write_json(path, document, out_root)


if __name__ == "__main__":
    main()
