#!/usr/bin/env python3
"""Writes the one-shot effect prefabs (content/prefabs/effects/*.json).

Every effect removes itself when done: particle effects by their stop action,
sprite effects (emoji, coins) through AutoDestroy after they have floated up
and faded, the XP orb through XpOrb at the end of its flight. Lifetimes are short (0.5–1.5 s) so effects never pile up during a
merge streak.
Run it after changing an effect: python3 content/tools/make_effects.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_paths  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = content_paths.out("prefabs", "effects")


def fade(*colors):
    """Colour over lifetime: evenly spaced keys."""
    n = len(colors)
    return {"keys": [{"time": i / (n - 1), "color": list(c)} for i, c in enumerate(colors)]}


def shrink(end=0.0):
    return {"keys": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 0},
                     {"time": 1, "value": end, "inTangent": 0, "outTangent": 0}]}


def burst(count, life, speed, size, color, end_color, gravity=0.0, shape="sphere", radius=0.3, cone=25,
          texture="", blend="alpha", drag=0.0, rotation_speed=(0, 0), extra_bursts=()):
    bursts = [{"time": 0, "count": count}] + [{"time": t, "count": c} for t, c in extra_bursts]
    return {"type": "ParticleSystem", "values": {
        "duration": max(life[1], 0.2), "looping": False, "playOnAwake": True, "startLifetime": list(life),
        "startSpeed": list(speed), "startSize": list(size), "startColor": list(color),
        "colorOverLifetime": fade(color, end_color), "sizeOverLifetime": shrink(),
        "rotationSpeed": list(rotation_speed), "gravity": gravity, "drag": drag, "emissionRate": 0,
        "bursts": bursts, "shape": shape, "shapeRadius": radius, "coneAngle": cone,
        "simulationSpace": "world", "texture": texture, "blend": blend, "stopAction": "destroy"}}


def sprite_pop(sprite, size, rise=1.2, time=1.0, color=(1, 1, 1, 1)):
    """A billboard that floats up and fades, then removes itself."""
    return [
        {"type": "SpriteRenderer", "values": {"sprite": sprite, "color": list(color), "billboard": True,
                                               "pixelsPerUnit": 128 / size, "sortingOrder": 10}},
        {"type": "FloatAndFade", "values": {"rise": rise, "time": time, "popScale": 1.3}},
        {"type": "AutoDestroy", "values": {"delayInSeconds": time + 0.05}},
    ]


def sprite(name, size, color, order, additive=False):
    """A camera-facing picture `size` world units across."""
    pixels = 64 if name == "ui:soft-dot" else 128
    return {"type": "SpriteRenderer", "values": {"sprite": name, "color": list(color), "billboard": True,
                                                 "pixelsPerUnit": pixels / size, "sortingOrder": order,
                                                 "additive": additive}}


def xp_orb():
    """The XP orb: a glowing violet ball trailing sparkles, with an "N xp" sign
    over it. XpOrb hops it beside where it appeared, then shrinks it into the XP
    bar and removes it (about 2 s). The sign is a world-space canvas turned to
    the camera; at 0.01 world units per canvas unit its 64-unit text is about
    as tall as a dish is wide at the camera's distance."""
    sparkles = burst(0, (0.35, 0.6), (0.2, 0.6), (0.12, 0.25), (0.75, 0.65, 1, 1), (0.55, 0.4, 1, 0),
                     blend="additive", radius=0.2, texture="ui:star", rotation_speed=(-180, 180))
    sparkles["values"].update({"looping": True, "emissionRate": 18, "duration": 1, "stopAction": "none",
                               "bursts": []})
    sign = {"id": "sign", "name": "XpSign", "position": [0, 1.1, 0], "scale": [0.01, 0.01, 0.01], "components": [
        {"type": "RectTransform", "values": {"sizeDelta": [240, 90]}},
        {"type": "Canvas", "values": {"renderMode": "worldSpace", "sortingOrder": 5}},
        {"type": "LookAtCAmera"},
    ], "children": [
        {"id": "signBack", "name": "Back", "components": [
            {"type": "RectTransform", "values": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"type": "Image", "values": {"sprite": "ui:rounded", "type": "sliced", "color": [0.22, 0.12, 0.42, 0.8],
                                         "raycastTarget": False}}]},
        {"id": "xpLabel", "name": "XpText", "components": [
            {"type": "RectTransform", "values": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"type": "Text", "values": {"text": "0 xp", "fontSize": 64, "fontStyle": "bold",
                                        "alignment": "middleCenter", "wrap": False, "color": [1, 1, 1, 1]}}]},
    ]}
    return {"id": "root", "name": "xp_orb", "components": [
        {"type": "XpOrb", "values": {"xpText": "#xpLabel"}},
        sprite("ui:soft-dot", 1.6, (0.55, 0.4, 1, 0.9), 10, additive=True),
    ], "children": [
        {"id": "core", "name": "Core", "components": [sprite("ui:round", 0.65, (0.5, 0.32, 0.95, 1), 11)]},
        {"id": "shine", "name": "Shine", "components": [sprite("ui:soft-dot", 0.45, (1, 1, 1, 0.9), 12)]},
        {"id": "sparkles", "name": "Sparkles", "components": [sparkles]},
        sign,
    ]}


WHITE = (1, 1, 1, 1)
CLEAR = (1, 1, 1, 0)
GOLD = (1, 0.82, 0.25, 1)
GOLD_CLEAR = (1, 0.7, 0.1, 0)

EFFECTS = {
    "merge_puff": [burst(14, (0.35, 0.6), (1.5, 3.0), (0.35, 0.6), WHITE, CLEAR, drag=2.5)],
    "hand_over": [burst(10, (0.3, 0.5), (2, 3.5), (0.2, 0.35), (0.6, 0.9, 1, 1), (0.6, 0.9, 1, 0), shape="cone")],
    "spawn_crate": [burst(18, (0.4, 0.7), (2, 4), (0.3, 0.5), (0.95, 0.85, 0.7, 1), (0.95, 0.85, 0.7, 0),
                          gravity=0.6, shape="cone", cone=40, drag=1.5)],
    "building_process": [burst(24, (0.6, 1.0), (2, 4), (0.3, 0.6), (0.85, 0.8, 0.75, 1), (0.85, 0.8, 0.75, 0),
                               gravity=0.3, shape="box", drag=1.0)],
    "resource_spawn": [burst(12, (0.3, 0.5), (1.5, 3), (0.15, 0.3), (1, 1, 0.7, 1), (1, 0.9, 0.4, 0),
                             blend="additive", texture="ui:star", rotation_speed=(-180, 180))],
    "garden_growth": [burst(16, (0.6, 1.0), (1, 2), (0.2, 0.35), (0.5, 0.9, 0.4, 1), (0.5, 0.9, 0.4, 0),
                            shape="cone", cone=15)],
    "gold_coins": [burst(12, (0.6, 0.9), (3, 5), (0.35, 0.45), WHITE, CLEAR, gravity=1.2, shape="cone", cone=35,
                         texture="ui:coin", rotation_speed=(-360, 360))],
    "level_up": [burst(40, (0.8, 1.3), (3, 6), (0.25, 0.45), GOLD, GOLD_CLEAR, gravity=0.4, shape="cone", cone=30,
                       texture="ui:star", blend="additive", rotation_speed=(-180, 180), extra_bursts=((0.25, 20),))],
    "stage_unlocked": [burst(60, (1.0, 1.6), (4, 8), (0.3, 0.6), (1, 0.6, 0.9, 1), (0.6, 0.8, 1, 0), gravity=0.5,
                             shape="cone", cone=45, texture="ui:star", rotation_speed=(-180, 180))],
    # The world coin of a paid order: it hops, then flies to the counter and pays (Coin).
    "coin": [{"type": "SpriteRenderer", "values": {"sprite": "ui:coin", "billboard": True, "pixelsPerUnit": 160,
                                                    "sortingOrder": 10}},
             {"type": "Coin"},
             # A coin nobody makes hop still goes; a hopping one is long gone by then.
             {"type": "AutoDestroy", "values": {"delayInSeconds": 4}}],
    "base_build": [burst(30, (0.6, 1.0), (2, 5), (0.4, 0.7), (0.8, 0.75, 0.7, 1), (0.8, 0.75, 0.7, 0), gravity=0.4,
                         shape="box", drag=1.2)],
    "sparks": [burst(16, (0.2, 0.4), (3, 6), (0.08, 0.15), (1, 0.85, 0.4, 1), (1, 0.4, 0.1, 0), gravity=1.0,
                     shape="cone", cone=50, blend="additive")],
    "coin_glow": [burst(1, (0.6, 0.6), (0, 0), (1.6, 1.6), (1, 0.9, 0.4, 0.8), (1, 0.8, 0.2, 0), blend="additive")],
    "stars_explosion": [burst(20, (0.5, 0.9), (3, 5), (0.25, 0.4), (1, 0.95, 0.5, 1), (1, 0.8, 0.3, 0), gravity=0.5,
                              texture="ui:star", rotation_speed=(-270, 270))],
    "emoji_yum": sprite_pop("emoji:😋", 1.2),
    "emoji_love": sprite_pop("emoji:😍", 1.2),
    "emoji_happy": sprite_pop("emoji:😄", 1.2),
    "emoji_angry": sprite_pop("emoji:😠", 1.3, rise=1.0, time=1.3),
}

# The emoji the game bakes at start-up (dishes are baked with the dish catalogue).
EMOJI = ["😋", "😍", "😄", "😠"]


def main():
    os.makedirs(OUT, exist_ok=True)
    objects = {name: {"id": "root", "name": name, "components": components} for name, components in EFFECTS.items()}
    objects["xp_orb"] = xp_orb()
    for name, root in objects.items():
        scene = {"name": name, "objects": [root]}
        with open(os.path.join(OUT, f"{name}.json"), "w", encoding="utf-8") as f:
            json.dump(scene, f, indent=1, ensure_ascii=False)
            f.write("\n")
    print(f"wrote {len(objects)} effects to", os.path.relpath(OUT))


if __name__ == "__main__":
    main()
