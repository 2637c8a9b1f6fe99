#!/usr/bin/env python3
"""Writes the client characters of the restaurants and their order bubble
(content/prefabs/clients/).

The bubble floats over a client's head and faces the camera: a white disc
with the ordered dish on it, the patience ring round it (green while there is
time, red when it runs out), and below it the order button, which grows in
when a matching dish lies on the stage. A tap on the button sends the dish to
the cook. In a restaurant with automation the button shows the cook's sign
instead and takes no taps.

Run content/tools/build_content.py after changing anything here.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_paths  # noqa: E402

BUBBLE_PREFAB = "prefabs/clients/order_bubble.json"
# Physics layer of what the finger can act on (the player controls cast on it).
INTERACTABLE_LAYER = 8
# The button's sprites: a pointing finger to tap; the cook's sign with automation.
NON_AUTO_SPRITE = "emoji:👆"
AUTO_SPRITE = "emoji:🤖"
# Ring colours over the client's patience: green, then yellow, then red.
RING_GRADIENT = {"keys": [{"time": 0, "color": [0.3, 0.85, 0.35, 1]},
                          {"time": 0.6, "color": [1.0, 0.8, 0.2, 1]},
                          {"time": 1, "color": [0.93, 0.25, 0.2, 1]}]}


def sprite(name, size, order, color=(1, 1, 1, 1), pixels=128, floats=None):
    """A camera-facing picture `size` world units across."""
    values = {"sprite": name, "color": list(color), "billboard": True, "pixelsPerUnit": pixels / size,
              "sortingOrder": order}
    if floats:
        values["material"] = {"shader": "sprite", "floats": floats}
    return {"type": "SpriteRenderer", "values": values}


def bubble():
    """The bubble: disc, dish, ring, order button and the tutorial's pointer spot."""
    return {"id": "bubble", "name": "OrderBubble", "position": [0, 0, 0], "components": [], "children": [
        {"id": "disc", "name": "Disc", "position": [0, 0, 0], "components": [sprite("ui:round", 1.0, 20)]},
        {"id": "ring", "name": "Ring", "position": [0, 0, 0], "components": [
            sprite("ui:ring", 1.2, 21, floats={"_Arc1": 0}),
            {"type": "RadialFilling", "values": {"background": "#ring", "colorBackgroundFill": RING_GRADIENT}}]},
        {"id": "dish", "name": "Dish", "position": [0, 0, 0], "components": [sprite("", 0.7, 22)]},
        {"id": "button", "name": "OrderButton", "layer": INTERACTABLE_LAYER, "position": [0, -0.85, 0],
         "scale": [0, 0, 0], "components": [
            sprite(NON_AUTO_SPRITE, 0.75, 23),
            # Generous for a finger: the button is small on a phone screen.
            {"type": "SphereCollider", "values": {"radius": 0.55, "isTrigger": True}},
            {"type": "ButtonOrder", "values": {}}]},
        {"id": "click", "name": "ClickObject", "position": [0, -0.85, 0], "active": False},
    ]}


def bubble_parts():
    """The client's designer record of its bubble, as references into the bubble instance."""
    return {"ObjectOrder": "#bubble", "Background": "#bubble/Ring", "SpriteOder": "#bubble/Dish",
            "ButtonOrder": "#bubble/OrderButton", "ClickObject": "#bubble/ClickObject", "Auto": AUTO_SPRITE,
            "NonAuto": NON_AUTO_SPRITE}


def write_json(relative, document):
    path = content_paths.out(relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(document, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", relative)


def main():
    write_json(BUBBLE_PREFAB, {"name": "OrderBubble", "objects": [bubble()]})


if __name__ == "__main__":
    main()
