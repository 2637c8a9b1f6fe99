#!/usr/bin/env python3
"""Writes the client characters of the restaurants and their order bubble
(content/prefabs/clients/), and the cook that restaurant_content.py places
behind each counter.

The bubble floats over a client's head and faces the camera: a white disc
with the ordered dish on it, the patience ring round it (green while there is
time, red when it runs out), and below it the order button, which grows in
when a matching dish lies on the stage. A tap on the button sends the dish to
the cook. In a restaurant with automation the button shows the cook's sign
instead and takes no taps.

Run content/tools/build_content.py after changing anything here.
"""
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
    # Shrunk until the client sits; it grows in then.
    return {"id": "bubble", "name": "OrderBubble", "position": [0, 0, 0], "scale": [0, 0, 0], "components": [],
            "children": [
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


# ---------------------------------------------------------------- clients

# Six looks (the rigs of make_characters.py), the same in every restaurant.
LOOKS = 6
RESTAURANT_KEYS = ("fast_food", "asian", "italian")
# XP for a served order: the later restaurants' dishes are dearer and their
# levels further apart, so their orders count for more.
XP_FROM_ORDER = (1, 3, 8)
# Patience: time for a new player to find the asked dish and merge it from
# the crates' first-tier dishes (two merges and a tap), with room to spare.
PATIENCE = 40
# Clients stroll; the cook hurries a little.
CLIENT_AGENT = {"speed": 2.4, "angularSpeed": 540, "acceleration": 10, "stoppingDistance": 0.1, "radius": 0.25,
                "height": 1.8}
COOK_AGENT = {"speed": 3.0, "angularSpeed": 720, "acceleration": 12, "stoppingDistance": 0.05, "radius": 0.35,
              "height": 1.8}
# Arrival on the way in: near enough to a path point to head for the next.
POINT_DISTANCE = 0.9
COOK_DISTANCE = 0.5
# The bubble floats above the head (the rigs' LabelPoint is at 2.15).
BUBBLE_HEIGHT = 2.9
LINEAR = {"keys": [{"time": 0, "value": 0, "inTangent": 1, "outTangent": 1},
                   {"time": 1, "value": 1, "inTangent": 1, "outTangent": 1}]}


def client_prefab_path(restaurant, look):
    return f"prefabs/clients/{RESTAURANT_KEYS[restaurant]}_client_{look}.json"


def client_refs(restaurant):
    """The restaurant's client templates, as the RestarauntData lists them."""
    return [f"prefab:{client_prefab_path(restaurant, n)}" for n in range(1, LOOKS + 1)]


def client(restaurant, look):
    """A client: the agent that walks it, its behaviour, its rig and its bubble."""
    return {"id": "client", "name": "Client", "position": [0, 0, 0], "components": [
        {"type": "NavMeshAgent", "values": dict(CLIENT_AGENT)},
        {"type": "AnimationController", "values": {"playerAnimator": "#rig"}},
        {"type": "ClientNpcAI", "values": {
            "agent": "#client", "distanceMin": POINT_DISTANCE, "objectOrder": bubble_parts(),
            "animController": "#client", "timeToGoBack": PATIENCE, "xpFromOrder": XP_FROM_ORDER[restaurant]}},
    ], "children": [
        {"id": "rig", "name": "Rig", "prefab": f"prefabs/characters/client_{look}.json", "position": [0, 0, 0]},
        {"id": "bubble", "name": "OrderBubble", "prefab": BUBBLE_PREFAB, "position": [0, BUBBLE_HEIGHT, 0]},
    ]}


# ---------------------------------------------------------------- the cook

def cook_nodes(key, restaurant_ref, x):
    """The cook and its home behind the counter, facing the dining room; the
    dish it carries sits at its rig's "Carry" point."""
    cook_id, rig_id, home_id = f"{key}Cook", f"{key}CookRig", f"{key}CookHome"
    home = {"id": home_id, "name": "CookHome", "position": [x, 0, 0], "euler": [0, 90, 0]}
    cook = {"id": cook_id, "name": "Cook", "position": [x, 0, 0], "euler": [0, 90, 0], "components": [
        {"type": "NavMeshAgent", "values": dict(COOK_AGENT)},
        {"type": "AnimationController", "values": {"playerAnimator": f"#{rig_id}"}},
        {"type": "CookNpcAI", "values": {
            "agent": f"#{cook_id}", "restarauntMain": restaurant_ref, "startPos": {"CookPosition": f"#{home_id}"},
            "distanceMin": COOK_DISTANCE, "posForItem": f"#{rig_id}/Carry", "curveForItem": LINEAR,
            "animController": f"#{cook_id}"}},
    ], "children": [{"id": rig_id, "name": "Rig", "prefab": "prefabs/characters/cook.json", "position": [0, 0, 0]}]}
    return [home, cook]


write_json = content_paths.write_json


def main():
    write_json(BUBBLE_PREFAB, {"name": "OrderBubble", "objects": [bubble()]})
    for restaurant in range(len(RESTAURANT_KEYS)):
        for look in range(1, LOOKS + 1):
            write_json(client_prefab_path(restaurant, look), {"name": "Client", "objects": [client(restaurant, look)]})


if __name__ == "__main__":
    main()
