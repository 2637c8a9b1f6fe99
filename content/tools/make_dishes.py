#!/usr/bin/env python3
"""Writes the dish templates (content/prefabs/dishes/<type>_<tier>.json) and the
status label that floats over a lying dish (content/prefabs/ui/resource_label.json).

Prices and merge thresholds come from content/tables/dishes.json; the
reasoning behind them, and the checks, are in content/tables/README.md.

Look of a dish
--------------
A plate whose colour tells the tier (white, green, blue, purple, gold) with
the dish's emoji standing on it as a billboard, clearly bigger for higher
tiers, a dark badge with the tier's number at the emoji's lower right (read
without colour, at 1x), and one gold star per tier lying on the rim. The plate is the renderer the merge
flash lights ("_EmissionColor") and the object the cook is handed, so the
emoji and stars are its children. The feedback players punch an inner
"Model" object, so they never fight the hold scaling of "Visuals" or the
landing scaling of the root.

Run content/tools/build_content.py after changing a dish.
make_main.py calls catalogue_component() and pool_entries(); the resource
controller's label template is LABEL_REF.
"""
import json
import math
import os

import board_layout as board
import content_paths

HERE = os.path.dirname(os.path.abspath(__file__))
DISH_DIR = content_paths.out("prefabs", "dishes")
LABEL_PATH = content_paths.out("prefabs", "ui", "resource_label.json")
LABEL_REF = "prefab:prefabs/ui/resource_label.json"

# The physics layer the finger's sphere cast looks for (make_levels.py).
INTERACTABLE_LAYER = 8
# The game camera (board_layout.py) sees the merge grid from about 45 degrees
# above the floor, which foreshortens heights.
VIEW_ELEVATION = round(board.view_elevation(board.GRID_CENTRE_X), 1)

FAST_FOOD, ASIAN, ITALIAN = 0, 1, 2

# The look of each dish: its root name and the emoji it shows. The emoji must be
# among those the game bakes at start-up (BakeGamePictures). What a dish is
# worth and when it merges is tuning: content/tables/dishes.json.
DISH_LOOKS = {
    "burger": ("Burger", "🍔"), "french_fries": ("FrenchFries", "🍟"), "cola": ("Cola", "🥤"),
    "sushi_rolls": ("SushiRolls", "🍣"), "noodles": ("Noodles", "🍜"), "ramen": ("Ramen", "🍲"),
    "pizza": ("Pizza", "🍕"), "pasta": ("Pasta", "🍝"), "tiramisu": ("Tiramisu", "🍰"),
}
DISH_TABLE = content_paths.table("dishes.json")
THRESHOLDS = DISH_TABLE["thresholds"]
TIERS = len(THRESHOLDS)
TOP_TIER = TIERS - 1
# (ResourceType value, file stem, root name, restaurant, prices by tier, emoji), in table order.
DISHES = [(d["type"], d["dish"], DISH_LOOKS[d["dish"]][0], d["restaurant"], d["prices"], DISH_LOOKS[d["dish"]][1])
          for d in DISH_TABLE["dishes"]]
# The sell box's divisor is the game's (SellBox): a dish sells for round(price / 2.25).
SALE_DIVISOR = 2.25

# The concrete dish class of a template: one family per restaurant (the
# family names follow the stage grids of make_levels.py: wood is fast food,
# food is Asian, metal is Italian), one class per tier.
FAMILY = {FAST_FOOD: "WoodTier", ASIAN: "FoodTier", ITALIAN: "MetalTier"}

TIER_COLORS = [
    [0.96, 0.96, 0.94, 1],  # white
    [0.42, 0.84, 0.45, 1],  # green
    [0.36, 0.6, 1.0, 1],    # blue
    [0.72, 0.45, 0.96, 1],  # purple
    [1.0, 0.8, 0.22, 1],    # gold
]
STAR_COLOR = [1.0, 0.84, 0.2, 1]
# Dishes that can be out of their pool beyond those lying on a full grid: the
# ones jumping out of a crate before they land and count, the one just made by
# a merge while its parts fly in, one flying to the cook.
POOL_IN_FLIGHT = 5


# ---------------------------------------------------------------- economy

def price(prices, tier):
    return prices[tier]


def threshold(tier):
    return THRESHOLDS[tier]


def sale_value(prices, tier, units=1):
    return 0 if tier == 0 else int(math.floor(price(prices, tier) * units / SALE_DIVISOR + 0.5))


# ---------------------------------------------------------------- scene text helpers

def node(oid, name, components=(), children=(), position=None, euler=None, scale=None, layer=None, active=True):
    """One object of a scene file (shared by the content scripts)."""
    o = {"id": oid, "name": name}
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = [round(v, 4) for v in position]
    if euler is not None:
        o["euler"] = euler
    if scale is not None:
        o["scale"] = scale
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def mesh(kind, size, color, radius=None, segments=24, emission=False, shadows=True):
    m = {"kind": kind, "size": [round(v, 4) for v in size], "segments": segments}
    if radius is not None:
        m["radius"] = round(radius, 4)
    material = {"shader": "lit", "color": color}
    if emission:
        # The merge flash writes this; black at rest.
        material["colors"] = {"_EmissionColor": [0, 0, 0, 1]}
    return {"type": "MeshRenderer", "values": {"mesh": m, "material": material, "castShadows": shadows,
                                               "receiveShadows": True}}


def sprite(name, size, color=(1, 1, 1, 1), billboard=True, order=0):
    # Sprites are about 128 pixels high (emoji and the built-in pictures).
    return {"type": "SpriteRenderer", "values": {"sprite": name, "color": list(color), "billboard": billboard,
                                                 "pixelsPerUnit": round(128 / size, 3), "sortingOrder": order}}


def gradient(*colors):
    n = len(colors)
    return {"keys": [{"time": i / (n - 1), "color": list(c)} for i, c in enumerate(colors)]}


def faded(color, alpha):
    return color[:3] + [alpha]


def sparkle(count, color, size, speed, texture, blend):
    """A burst a feedback player starts; it waits for that (no play on awake)."""
    return {"type": "ParticleSystem", "values": {
        "duration": 0.5, "looping": False, "playOnAwake": False, "startLifetime": [0.3, 0.5],
        "startSpeed": list(speed), "startSize": list(size), "startColor": color,
        "colorOverLifetime": gradient(color, faded(color, 0)),
        "sizeOverLifetime": {"keys": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 0},
                                      {"time": 1, "value": 0.2, "inTangent": 0, "outTangent": 0}]},
        "rotationSpeed": [-180, 180], "gravity": 0.2, "drag": 2.0, "emissionRate": 0,
        "bursts": [{"time": 0, "count": count}], "shape": "sphere", "shapeRadius": 0.3,
        "simulationSpace": "world", "texture": texture, "blend": blend, "stopAction": "none"}}


def feedback(oid, name, punch, duration, position, particles=None):
    components = [{"type": "FeedbackPlayer", "values": {
        "target": "#model", "punchScale": [punch] * 3, "duration": duration, "vibrato": 6,
        "playParticles": particles is not None}}]
    if particles is not None:
        components.append(particles)
    return node(oid, name, components, position=position)


# ---------------------------------------------------------------- a dish

def dish_radius(tier):
    """Collider radius: grows a little with the tier, always inside a cell."""
    return round(0.5 + 0.0375 * tier, 4)


def emoji_size(tier):
    """The picture grows clearly with the tier, from 0.7 to 1.1 units."""
    return round(0.7 + 0.1 * tier, 3)


# The tier badge: a dark disc with the tier's number, drawn by the game into a
# picture whose disc sits in its lower right corner (BakeTierBadges), so the
# billboard centred on the dish's picture always shows the badge at that
# picture's lower right, whichever way the plate has turned. The disc is
# BADGE_DISC of the picture's width.
BADGE_DISC = 0.36
BADGE_SIZE = 0.44  # world units across the disc


def badge(tier):
    size = round(BADGE_SIZE / BADGE_DISC, 3)
    return node("tierBadge", "TierBadge", [sprite(f"game:tier{tier + 1}", size, order=3)],
                position=(0.02, food_centre_y(tier) - PLATE_Y, 0))


PLATE_HEIGHT = 0.08
PLATE_Y = 0.2  # the plate's centre above the dish's origin (which rests on the floor)


def plate(tier, emoji):
    r = dish_radius(tier)
    diameter = 2 * r * 0.95
    color = TIER_COLORS[tier]
    top = PLATE_HEIGHT / 2
    size = emoji_size(tier)
    children = [
        node("rim", "Rim", [mesh("torus", [diameter, 0.04, diameter], color, radius=0.03, segments=24,
                                 shadows=False)], position=(0, top, 0)),
        node("food", "Food", [sprite(f"emoji:{emoji}", size, order=1)], position=(0, food_centre_y(tier) - PLATE_Y, 0)),
        badge(tier),
    ]
    # One star per tier, lying on the rim and spaced evenly, so a turned plate looks the same.
    pips = tier + 1
    ring = diameter / 2 * 0.78
    for i in range(pips):
        a = 2 * math.pi * i / pips
        children.append(node(f"star{i + 1}", f"Star{i + 1}", [sprite("ui:star", 0.2, STAR_COLOR, billboard=False)],
                             position=(ring * math.cos(a), top + 0.004, ring * math.sin(a)), euler=[90, 0, 0]))
    return node("plate", "Plate", [mesh("cylinder", [diameter, PLATE_HEIGHT, diameter], color, emission=True)],
                children, position=(0, PLATE_Y, 0))


def food_centre_y(tier):
    return PLATE_Y + PLATE_HEIGHT / 2 + emoji_size(tier) * 0.46


def label_offset_y(tier):
    """Where the label floats: high enough that, seen from the game camera,
    the bottom of its bar clears the top of the emoji. The label adds 0.5 itself."""
    screen_gap = emoji_size(tier) / 2 + LABEL_BELOW_CENTRE + 0.05
    return round(food_centre_y(tier) + screen_gap / math.cos(math.radians(VIEW_ELEVATION)) - 0.5, 3)


def dish(type_value, name, restaurant, base, emoji, tier):
    r = dish_radius(tier)
    color = TIER_COLORS[tier]
    resource = {"type": f"{FAMILY[restaurant]}{tier + 1}", "values": {
        "scaleFeedback": "#scaleFeedback",
        "spawnFeedback": "#spawnFeedback",
        "mergeToThisFeadback": "#mergeToThisFeadback",
        "offsetForUI": [0, label_offset_y(tier), 0],
        "price": price(base, tier),
        "trail": "#trail",
        "tier": tier,
        "type": type_value,
        "tierRestaraunt": restaurant,
        "resourceRigidbody": "#root",
        "visuals": "#visuals",
        "resourceRenderer": "#plate",
        "spriteForUi": f"emoji:{emoji}",
        "speed": 10,
        "resourcesNededToFullMerge": threshold(tier),
    }}
    body = {"type": "Rigidbody", "values": {
        "mass": 1, "drag": 1.5, "angularDrag": 4, "useGravity": True, "isKinematic": False,
        # Upright always: it may only turn about the vertical.
        "freezeRotationX": True, "freezeRotationY": False, "freezeRotationZ": True}}
    collider = {"type": "SphereCollider", "values": {
        "radius": r, "center": [0, r, 0], "friction": 0.8, "bounciness": 0, "rollingFriction": 0.1}}
    trail = {"type": "TrailRenderer", "values": {
        "time": 0.3, "startWidth": round(0.45 + 0.05 * tier, 3), "endWidth": 0,
        "colorGradient": gradient(faded(color, 0.75), faded(color, 0)), "minVertexDistance": 0.08,
        "emitting": True, "texture": "", "blend": "alpha"}}
    children = [
        node("visuals", "Visuals", [], [node("model", "Model", [], [plate(tier, emoji)])]),
        node("trail", "ResourceTrail", [trail], position=(0, PLATE_Y + 0.2, 0)),
        feedback("spawnFeedback", "SpawnFeedback", 0.35, 0.35, (0, 0.5, 0),
                 sparkle(10, STAR_COLOR, (0.15, 0.28), (1.5, 3.0), "ui:star", "additive")),
        feedback("scaleFeedback", "ScaleFeedback", 0.2, 0.3, (0, 0.5, 0)),
        feedback("mergeToThisFeadback", "MergeToThisFeadback", 0.18, 0.2, (0, 0.5, 0),
                 sparkle(6, faded(color, 1), (0.12, 0.22), (1.0, 2.0), "ui:soft-dot", "additive")),
    ]
    root = node("root", f"{name}{tier + 1}", [resource, body, collider], children, layer=INTERACTABLE_LAYER)
    return {"name": f"{name}{tier + 1}", "objects": [root]}


def dish_file(stem, tier):
    return f"{stem}_{tier + 1}.json"


def dish_ref(stem, tier):
    return f"prefab:prefabs/dishes/{dish_file(stem, tier)}"


# ---------------------------------------------------------------- the status label

def rect(size, position=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "values": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                "pivot": list(pivot), "sizeDelta": list(size),
                                                "anchoredPosition": list(position)}}


def image(color, sprite_name="", **kw):
    values = {"sprite": sprite_name, "color": color, "raycastTarget": False}
    values.update(kw)
    return {"type": "Image", "values": values}


LABEL_UNITS = 100  # canvas units per world unit inside the label
LABEL_SIZE = (1.3, 0.6)  # world units: one merge cell wide
# Canvas units: the count pill above, the bar just below it.
COUNT_SIZE, COUNT_Y = (80, 34), 13
BAR_SIZE, BAR_Y = (110, 16), -14
LABEL_BELOW_CENTRE = (BAR_SIZE[1] / 2 - BAR_Y) / LABEL_UNITS  # world units from the centre to the bar's bottom


def label():
    """The root is one world unit per canvas unit, because the label scales
    itself to 1 and 1.5; the content sits in a child scaled to 1/100 so text
    sizes are whole numbers. The label turns its forward axis to the camera,
    which shows a canvas from behind, so the content is turned round."""
    w, h = LABEL_SIZE[0] * LABEL_UNITS, LABEL_SIZE[1] * LABEL_UNITS
    dark = [0.12, 0.1, 0.16, 0.82]
    hidden = {"type": "CanvasGroup", "values": {"alpha": 0, "blocksRaycasts": False}}
    detailed = node("detailedInfo", "DetailedInfo", [rect(COUNT_SIZE, (0, COUNT_Y)), hidden], [
        node("countBack", "CountBack", [rect(COUNT_SIZE), image(dark, "ui:rounded", type="sliced")]),
        node("count", "Count", [rect(COUNT_SIZE), {"type": "Text", "values": {
            "text": "1/3", "fontSize": 28, "fontStyle": "bold", "color": [1, 1, 1, 1],
            "alignment": "middleCenter", "wrap": False, "raycastTarget": False}}]),
    ])
    fill = (BAR_SIZE[0] - 8, BAR_SIZE[1] - 7)
    bar = node("bar", "Bar", [rect(BAR_SIZE, (0, BAR_Y)), dict(hidden)], [
        node("barBack", "BarBack", [rect(BAR_SIZE), image(dark, "ui:rounded", type="sliced")]),
        node("barFill", "BarFill", [rect(fill), image([0.45, 0.92, 0.4, 1], type="filled", fillMethod="horizontal",
                                                      fillOrigin=0, fillAmount=0)]),
    ])
    content = node("content", "Content", [rect((w, h))], [detailed, bar], euler=[0, 180, 0],
                   scale=[1 / LABEL_UNITS] * 3)
    root = node("root", "ResourceLabel", [
        rect(LABEL_SIZE),
        {"type": "Canvas", "values": {"renderMode": "worldSpace", "sortingOrder": 5}},
        {"type": "ResourcesWorldUi", "values": {"barImage": "#barFill", "detailedInfo": "#detailedInfo",
                                                "bar": "#bar", "text": "#count"}},
    ], [content])
    return {"name": "resource_label", "objects": [root]}


# ---------------------------------------------------------------- what make_main.py uses

def catalogue_component():
    """The dish catalogue: every template, type then tier."""
    resources = [dish_ref(stem, tier) for _, stem, _, _, _, _ in DISHES for tier in range(TIERS)]
    return {"type": "ResourceTemplatesHolderController", "values": {"resources": resources}}


def pool_entries(grid_dishes):
    """Pool entries for the PoolGenerator. A full grid may hold `grid_dishes`
    dishes of one kind (crates of every tier but the top, merges of any), so
    every pool holds that many plus those on their way, and never runs out in
    play."""
    count = grid_dishes + POOL_IN_FLIGHT
    return [{"name": f"dish_{stem}_{tier + 1}", "template": dish_ref(stem, tier), "count": count}
            for _, stem, _, _, _, _ in DISHES for tier in range(TIERS)]


def emoji_list():
    """The dish emoji the game must bake."""
    return [e for *_, e in DISHES]


# ---------------------------------------------------------------- writing

def write(path, scene):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    os.makedirs(DISH_DIR, exist_ok=True)
    os.makedirs(os.path.dirname(LABEL_PATH), exist_ok=True)
    written = set()
    for type_value, stem, name, restaurant, base, emoji in DISHES:
        for tier in range(TIERS):
            write(os.path.join(DISH_DIR, dish_file(stem, tier)), dish(type_value, name, restaurant, base, emoji, tier))
            written.add(dish_file(stem, tier))
    # A renamed dish must not leave its old template behind.
    for old in sorted(set(os.listdir(DISH_DIR)) - written):
        if old.endswith(".json"):
            os.remove(os.path.join(DISH_DIR, old))
            print("removed", old)
    write(LABEL_PATH, label())
    print(f"wrote {len(written)} dishes to", os.path.relpath(DISH_DIR), "and", os.path.relpath(LABEL_PATH))
    for _, stem, _, _, base, _ in DISHES:
        print(f"  {stem:13}", " ".join(f"{price(base, t):>5}" for t in range(TIERS)),
              "| sells", " ".join(f"{sale_value(base, t):>4}" for t in range(TIERS)))


if __name__ == "__main__":
    main()
