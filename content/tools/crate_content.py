#!/usr/bin/env python3
"""Crates, crate platforms and the buying interface: the crate templates
(content/prefabs/crates/<dish>_crate_<tier>.json), one crate platform per
restaurant, the crate and order catalogue, and the screen pieces of buying.

make_levels.py takes crate_platform() (in place of its plain
CratePlatformArea) and crates_template_holder() for every level scene, and
platform_ref() for the level preparation's platform list; make_main.py takes
hud_nodes() under the UI canvas and menu_ui_values() into MenuUI.
Run content/tools/build_content.py to write them.

Crate prices, fills, level-up counts and order steps come from
content/tables/crates.json; the reasoning behind them, and the checks, are in
content/tables/README.md.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board_layout as board  # noqa: E402
import content_paths  # noqa: E402
import make_dishes  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CRATE_DIR = content_paths.out("prefabs", "crates")

INTERACTABLE_LAYER = 8
# The level camera's placement per stage and the platform's place inside its
# stage (board_layout.py).
CAMERA_POSITION = board.CAMERA_POSITION
CAMERA_EULER = board.CAMERA_EULER
PLATFORM_POSITION = board.PLATFORM_POSITION
SLOT_Z = board.SLOT_Z

# Prices, fills, level-up counts and orders are tuning: content/tables/crates.json.
CRATE_TABLE = content_paths.table("crates.json")
_PRICES = {r["restaurant"]: r for r in CRATE_TABLE["restaurants"]}
# (StageTier value, id key, name, crate prices by tier, stage name in make_levels.py).
RESTAURANTS = [
    (0, "fastFood", _PRICES[0]["name"], _PRICES[0]["prices"], "FastFoodStage"),
    (1, "asian", _PRICES[1]["name"], _PRICES[1]["prices"], "AsianStage"),
    (2, "italian", _PRICES[2]["name"], _PRICES[2]["prices"], "ItalianStage"),
]
CRATE_TIERS = 4  # crate buttons stop at the fourth tier
CRATE_COUNTS = [(c["min"], c["max"]) for c in CRATE_TABLE["counts"]]
COUNT_TO_LEVEL = CRATE_TABLE["countToLevel"]
ORDER_PERCENTS = CRATE_TABLE["orderPercents"]  # steps of tiers Second to Fifth
PERCENT_MINUS = CRATE_TABLE["percentMinus"]
COOLDOWN = 0.15

WOOD = [0.79, 0.54, 0.29, 1]
WOOD_DARK = [0.6, 0.38, 0.18, 1]
DARK = [0.13, 0.11, 0.16, 0.85]
WHITE = [1, 1, 1, 1]
GOLD = [1.0, 0.84, 0.2, 1]
ORANGE = [0.98, 0.62, 0.25, 1]
RED = [0.9, 0.3, 0.28, 1]
CREAM = [1.0, 0.95, 0.86, 1]
UNAFFORDABLE = [1.0, 0.36, 0.32, 1]  # red that still reads on the dark price card


# ---------------------------------------------------------------- the dishes behind the crates

def dishes_of(restaurant):
    """(ResourceType value, file stem, name, base price, emoji) of a restaurant's dishes."""
    return [(t, stem, name, base, emoji) for t, stem, name, r, base, emoji in make_dishes.DISHES if r == restaurant]


def crate_price(prices, tier):
    return prices[tier]


# ---------------------------------------------------------------- scene text helpers

node = make_dishes.node


def mesh(kind, size, color, radius=None, segments=None, shadows=True):
    m = {"kind": kind, "size": [round(v, 4) for v in size]}
    if radius is not None:
        m["radius"] = radius
    if segments is not None:
        m["segments"] = segments
    return {"type": "MeshRenderer", "values": {"mesh": m, "material": {"color": color}, "castShadows": shadows}}


def rounded(size, color, radius=0.08, shadows=True):
    return mesh("roundedBox", size, color, radius=radius, segments=3, shadows=shadows)


def sprite(name, size, color=(1, 1, 1, 1), billboard=True, order=0):
    return {"type": "SpriteRenderer", "values": {"sprite": name, "color": list(color), "billboard": billboard,
                                                 "pixelsPerUnit": round(128 / size, 3), "sortingOrder": order}}


def rect(size=(0, 0), position=(0, 0), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "values": {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
                                                "pivot": list(pivot), "sizeDelta": list(size),
                                                "anchoredPosition": list(position)}}


def stretch(inset=0):
    return rect((-2 * inset, -2 * inset), anchor=(0, 0), anchor_max=(1, 1))


def image(color, sprite_name="", raycast=False, **kw):
    values = {"sprite": sprite_name, "color": list(color), "raycastTarget": raycast}
    values.update(kw)
    return {"type": "Image", "values": values}


def text(t, size, color=WHITE, alignment="middleCenter", bold=True):
    return {"type": "Text", "values": {"text": t, "fontSize": size, "color": list(color), "alignment": alignment,
                                       "fontStyle": "bold" if bold else "normal", "wrap": False,
                                       "raycastTarget": False}}


def group(alpha, blocks=False):
    return {"type": "CanvasGroup", "values": {"alpha": alpha, "blocksRaycasts": blocks}}


def burst(count, color, size, speed, texture="ui:star", gravity=0.3, awake=False, stop="none"):
    fade = {"keys": [{"time": 0, "color": list(color)}, {"time": 1, "color": list(color[:3]) + [0]}]}
    return {"type": "ParticleSystem", "values": {
        "duration": 0.5, "looping": False, "playOnAwake": awake, "startLifetime": [0.3, 0.55],
        "startSpeed": list(speed), "startSize": list(size), "startColor": list(color), "colorOverLifetime": fade,
        "sizeOverLifetime": {"keys": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 0},
                                      {"time": 1, "value": 0.2, "inTangent": 0, "outTangent": 0}]},
        "rotationSpeed": [-180, 180], "gravity": gravity, "drag": 2.0, "emissionRate": 0,
        "bursts": [{"time": 0, "count": count}], "shape": "sphere", "shapeRadius": 0.3,
        "simulationSpace": "world", "texture": texture, "blend": "additive", "stopAction": stop}}


def feedback(oid, name, target, punch, duration, particles=None, position=(0, 0.5, 0)):
    components = [{"type": "FeedbackPlayer", "values": {
        "target": target, "punchScale": [punch] * 3, "duration": duration, "vibrato": 6,
        "playParticles": particles is not None}}]
    if particles is not None:
        components.append(particles)
    return node(oid, name, components, position=position)


def world_labels(oid, size, children, position):
    """A world-space canvas laid like the camera, so it reads flat on screen.
    Its root is in world units; its content in a child at 100 canvas units a unit."""
    w, h = size
    content = node(f"{oid}Content", "Content", [rect((w * 100, h * 100))], children, scale=[0.01] * 3)
    return node(oid, "Labels", [rect(size), {"type": "Canvas", "values": {"renderMode": "worldSpace",
                                                                         "sortingOrder": 4}}],
                [content], position=position, euler=CAMERA_EULER)


# ---------------------------------------------------------------- crate templates

def crate_file(stem, tier):
    return f"{stem}_crate_{tier + 1}.json"


def crate_ref(stem, tier):
    return f"prefab:prefabs/crates/{crate_file(stem, tier)}"


def crate(type_value, stem, name, emoji, tier):
    """A wooden crate with a band in the tier's colour, the dish's emoji above
    it and one star per tier. The feedback players punch the inner Model."""
    low, high = CRATE_COUNTS[tier]
    band = make_dishes.TIER_COLORS[tier]
    model = node("model", "Model", [], [
        node("body", "Body", [rounded([0.95, 0.7, 0.95], WOOD)], position=(0, 0.37, 0)),
        node("band", "Band", [rounded([1.0, 0.16, 1.0], band, radius=0.05)], position=(0, 0.5, 0)),
        node("lid", "Lid", [rounded([1.0, 0.08, 1.0], WOOD_DARK, radius=0.04)], position=(0, 0.74, 0)),
        node("icon", "Icon", [sprite(f"emoji:{emoji}", 0.62, order=2)], position=(0, 1.15, 0)),
    ] + [node(f"star{i + 1}", f"Star{i + 1}", [sprite("ui:star", 0.2, GOLD, order=3)],
              position=(0, 1.55, (i - tier / 2) * 0.22)) for i in range(tier + 1)])
    root = node("root", f"{name}Crate{tier + 1}", [
        {"type": "Crate", "values": {
            "timeBetweeninteractions": COOLDOWN, "minAmountOfRecources": low, "maxAmountOfRecources": high,
            "scaleFeadback": "#pushFeedback", "spawnFeedback": "#spawnFeedback", "type": type_value, "tier": tier}},
        {"type": "BoxCollider", "values": {"size": [1.0, 0.8, 1.0], "center": [0, 0.4, 0]}},
    ], [
        model,
        feedback("pushFeedback", "PushFeecback", "#model", 0.12, COOLDOWN),
        feedback("spawnFeedback", "SpawnFeedback", "#model", 0.3, 0.35,
                 burst(14, [1.0, 0.9, 0.6, 1], (0.15, 0.3), (1.5, 3.0))),
    ], layer=INTERACTABLE_LAYER)
    return {"name": f"{name}Crate{tier + 1}", "objects": [root]}


def crate_prefabs():
    """File name → scene text of every crate template."""
    out = {}
    for r, *_ in RESTAURANTS:
        for type_value, stem, name, _, emoji in dishes_of(r):
            for tier in range(CRATE_TIERS):
                out[crate_file(stem, tier)] = crate(type_value, stem, name, emoji, tier)
    return out


# ---------------------------------------------------------------- the crate and order catalogue

def level_stages(factor):
    """A button's price and level-up count per tier."""
    return [{"TierRes": t, "CountToLevel": COUNT_TO_LEVEL[t], "Price": crate_price(factor, t)}
            for t in range(CRATE_TIERS)]


def food(type_value, stem):
    steps = [{"ResourceBase": make_dishes.dish_ref(stem, tier), "Percent": ORDER_PERCENTS[tier - 1]}
             for tier in range(1, make_dishes.TIERS)]
    return {"TypeResource": type_value, "percentMinus": PERCENT_MINUS, "ResourceFoodStep": steps,
            "FoodCrates": [crate_ref(stem, tier) for tier in range(CRATE_TIERS)]}


def crates_template_holder():
    """The scene object of the catalogue; one per level scene (its percentages
    start again from these values with every scene load)."""
    restaurants = [{"Name": rname, "TierRestaraunt": r,
                    "FoodList": [food(t, stem) for t, stem, *_ in dishes_of(r)]}
                   for r, _, rname, _, _ in RESTAURANTS]
    return node("cratesTemplateHolder", "CratesTemplateHolder",
                [{"type": "CratesTemplateHolder", "values": {"restaraunt": restaurants}}])


# ---------------------------------------------------------------- a crate platform

def platform_id(restaurant):
    return f"{RESTAURANTS[restaurant][1]}CratePlatform"


def platform_ref(restaurant):
    """The platform component, for the level preparation's platform list."""
    return f"#{platform_id(restaurant)}"


def crate_button(key, index, type_value, name, emoji, factor, z):
    """A buy button beside its slot's crate: a raised pad the finger presses
    with the dish it sells, and a card above it with the tier, the price and
    the progress, each line at least 30 px high on a 1080 px wide screen.
    The collider reaches up over the card, so pressing the card buys too."""
    oid = f"{key}Button{index}"
    labels = world_labels(f"{oid}Labels", (1.3, 1.1), [
        node(f"{oid}LabelBack", "Back", [stretch(), image(DARK, "ui:rounded", type="sliced")]),
        node(f"{oid}Lvl", "Lvl", [rect((120, 34), (0, 34)), text("Lvl 1", 30, GOLD)]),
        node(f"{oid}Coin", "Coin", [rect((38, 38), (-34, 0)), image(WHITE, "ui:coin")]),
        node(f"{oid}Price", "Price", [rect((80, 40), (26, 0)), text(str(crate_price(factor, 0)), 38,
                                                                    alignment="middleLeft")]),
        node(f"{oid}Count", "Count", [rect((120, 32), (0, -34)), text(f"0/{COUNT_TO_LEVEL[0]} ", 30)]),
    ], position=(-0.15, 1.35, -0.05))
    container = node(f"{oid}Container", "Container", [], [
        node(f"{oid}Base", "Base", [rounded([1.2, 0.2, 1.1], WOOD_DARK, radius=0.06)], position=(0, 0.1, 0)),
        node(f"{oid}Top", "Top", [rounded([1.05, 0.16, 0.95], ORANGE, radius=0.06)], position=(0, 0.26, 0)),
    ])
    icon = node(f"{oid}Icon", "Icon", [sprite(f"emoji:{emoji}", 0.5, order=2)], position=(0.25, 0.55, 0))
    vfx = node(f"{oid}Vfx", "PushVfx", [burst(8, GOLD, (0.1, 0.2), (1.5, 2.5), texture="ui:coin")],
               position=(0, 0.5, 0))
    push = feedback(f"{oid}Push", "PushFeedback", f"#{oid}Icon", 0.25, 0.2)
    return node(oid, f"{name}Button", [
        {"type": "CrateButton", "values": {
            "pushVFX": f"#{oid}Vfx", "price": f"#{oid}Price", "lvl": f"#{oid}Lvl", "count": f"#{oid}Count",
            "buttonContainer": f"#{oid}Container", "sizeToClick": [0.8, 0.8, 0.8],
            # A price the coins do not cover turns red until they do.
            "affordableColor": WHITE, "unaffordableColor": UNAFFORDABLE}},
        {"type": "BoxCollider", "values": {"size": [1.25, 2.0, 1.2], "center": [-0.05, 1.0, 0]}},
        {"type": "ButtonPush", "values": {"animation": f"#{oid}Push", "crateButton": f"#{oid}"}},
    ], [container, icon, labels, vfx, push], position=(0, 0, z + board.PAD_OFFSET_Z), layer=INTERACTABLE_LAYER)


def crate_platform(restaurant):
    """The CratePlatformArea of a stage (stage-local placement, as in
    make_levels.py): pad, three slots each with its buy button, and the point
    the view goes to."""
    r, key, _, factor, _ = RESTAURANTS[restaurant]
    pid = platform_id(restaurant)
    width = SLOT_Z[-1] - SLOT_Z[0] + 2.4
    children = [node(f"{key}PlatformPad", "PlatformPad", [rounded([1.6, 0.16, width], [0.56, 0.7, 1.0, 1],
                                                                  shadows=False)], position=(0, 0.08, 0))]
    slots = []
    for s, z in enumerate(SLOT_Z):
        cz = z + board.CRATE_OFFSET_Z
        children.append(node(f"{key}SlotMark{s + 1}", "SlotMark", [mesh("box", [1.2, 0.04, 1.1], WHITE, shadows=False)],
                             position=(0, 0.18, cz)))
        children.append(node(f"{key}Slot{s + 1}", f"Slot{s + 1}", [{"type": "CratePlatformSlot"}], position=(0, 0.2, cz)))
        slots.append(f"#{key}Slot{s + 1}")
    buttons = []
    for i, (type_value, stem, name, _, emoji) in enumerate(dishes_of(r)):
        children.append(crate_button(key, i + 1, type_value, name, emoji, factor, SLOT_Z[i]))
        buttons.append({"Types": {"TierRes": 0, "TypeRes": type_value, "CountBuy": 0},
                        "CountToUpLevel": level_stages(factor), "Button": f"#{key}Button{i + 1}"})
    camera = [round(c - p, 4) for c, p in zip(CAMERA_POSITION, PLATFORM_POSITION)]
    children.append(node(f"{key}CameraPoint", "CameraPoint", [], position=camera, euler=CAMERA_EULER))
    return node(pid, "CratePlatformArea", [{"type": "CratePlatform", "values": {
        "tierThis": r, "slots": slots, "buttons": buttons, "cameraTransform": f"#{key}CameraPoint"}}],
        children, position=PLATFORM_POSITION)


def sell_box_look(key):
    """What the sell counter shows (make_levels.py puts it under the box's
    hopping mesh): a green box and, over it, a sign with a coin and SELL,
    so it reads as the place that pays."""
    green, rim = [0.23, 0.61, 0.35, 1], [0.16, 0.45, 0.26, 1]
    sign = world_labels(f"{key}SellSign", (2.4, 0.8), [
        node(f"{key}SellSignBack", "Back", [stretch(), image(DARK, "ui:rounded", type="sliced")]),
        node(f"{key}SellSignCoin", "Coin", [rect((64, 64), (-70, 0)), image(WHITE, "ui:coin")]),
        node(f"{key}SellSignText", "Text", [rect((140, 64), (30, 0)), text("SELL", 54, GOLD)]),
    ], position=(0.45, 0.8, 0))
    return [
        node(f"{key}SellCrate", "Crate", [rounded([board.SELL_DEPTH, 0.7, board.SELL_WIDTH], green, radius=0.12)],
             position=(0, 0.35, 0)),
        node(f"{key}SellRim", "Rim", [rounded([board.SELL_DEPTH + 0.1, 0.12, board.SELL_WIDTH + 0.1], rim,
                                              radius=0.05)], position=(0, 0.72, 0)),
        sign,
    ]


# ---------------------------------------------------------------- the screen pieces (main scene)

# Messages stand above the board, between the switch buttons: an opaque dark
# pill with a rim in the message's colour and white text, which reads over
# the sky, the dining room or the board alike.
MESSAGE_SIZE = (600, 112)
MESSAGE_Y = 420
MESSAGE_BACK = [0.11, 0.09, 0.14, 1]


def message(oid, label, color):
    """A fading pill with one line; takes no touches."""
    return node(oid, label, [
        rect(MESSAGE_SIZE, (0, MESSAGE_Y)), group(0),
        {"type": "OutOfSpaceUI", "values": {"outOfSpaceui": f"#{oid}"}},
    ], [
        node(f"{oid}Rim", "Rim", [stretch(), image(color, "ui:rounded", type="sliced")]),
        node(f"{oid}Back", "Back", [stretch(8), image(MESSAGE_BACK, "ui:rounded", type="sliced")]),
        node(f"{oid}Text", "Text", [stretch(16), text(label, 48)]),
    ])


def buy_panel():
    """The offer of a closed restaurant at the bottom of the screen: picture,
    name, the buy button with the price, and the level still needed."""
    body = node("buyPanelBody", "Body", [rect((880, 420), (0, 300), anchor=(0.5, 0)), group(0, blocks=True)], [
        node("buyPanelBack", "Back", [stretch(), image(CREAM, "ui:rounded", raycast=True, type="sliced")]),
        node("buyPanelPicture", "Picture", [rect((220, 220), (-290, 40)), image(WHITE, preserveAspect=True)]),
        node("buyPanelName", "Name", [rect((560, 80), (120, 130)), text("Restaurant", 56, DARK)]),
        node("buyPanelButton", "BuyButton", [
            rect((420, 130), (120, 10)), image([0.36, 0.76, 0.4, 1], "ui:rounded", raycast=True, type="sliced"),
            {"type": "Button", "values": {"interactable": True}},
        ], [
            node("buyPanelCoin", "Coin", [rect((80, 80), (-120, 0)), image(WHITE, "ui:coin")]),
            node("buyPanelPrice", "Price", [rect((260, 90), (40, 0)), text("0", 60)]),
        ]),
        node("buyPanelLevel", "Level", [rect((560, 70), (120, -125))], [
            node("buyPanelLevelText", "Text", [stretch(), text("NEED LEVEL 2", 44, RED)]),
        ], active=False),
    ], active=False)
    return node("buyPanel", "BuyPanel", [stretch(), {"type": "BuyPanelUI", "values": {
        "outOfSpaceui": "#buyPanelBody", "buttonBuy": "#buyPanelButton", "textForCoin": "#buyPanelPrice",
        "panelTransform": "#buyPanelBody", "spriteForRes": "#buyPanelPicture",
        "activeButton": "ui:rounded", "dontActive": "ui:rounded", "coinImage": "#buyPanelCoin",
        "activeCoin": "ui:coin", "dontActiveCoin": "ui:round", "nameRestaraunt": "#buyPanelName",
        "lvlContainer": "#buyPanelLevel", "textLvl": "#buyPanelLevelText"}}], [body])


# The switch buttons stand above the board (over the dining room), so they
# never cover a slot, a buy pad or a grid cell on any screen shape. They hug
# the screen's edges, a fingertip wide and a little more, so the outer seats'
# order bubbles and signs keep clear of them.
SWITCH_Y = 470
SWITCH_SIZE = 128
SWITCH_INSET = 68  # the button's centre from the screen's edge


def switch_button(oid, name, anchor_x, x, arrow):
    return node(oid, name, [
        rect((SWITCH_SIZE, SWITCH_SIZE), (x, SWITCH_Y), anchor=(anchor_x, 0.5)), image(ORANGE, "ui:round", raycast=True),
        {"type": "Button", "values": {"interactable": True}},
    ], [node(f"{oid}Arrow", "Arrow", [stretch(), text(arrow, 64)])])


def switch_buttons():
    """Previous / next restaurant at the screen's sides; the coin badge on the
    right one pulses while a closed restaurant further on can be bought."""
    right = switch_button("switchRight", "Right", 1, -SWITCH_INSET, "\u25b6")
    right["children"].append(node("switchMoneyBadge", "MoneyBadge", [
        rect((56, 56), (34, 44)), image(WHITE, "ui:coin")], scale=[0, 0, 0]))
    return node("switchButtons", "SwitchButtons", [stretch(), {"type": "ButtonsSwitchUI", "values": {
        "buttonLeft": "#switchLeft", "buttonRight": "#switchRight", "haveMoneyImage": "#switchMoneyBadge",
        "timeToBack": 0.2, "TimeToScale": 0.6, "toScale": [0.75, 0.75, 0.75]}}],
        [switch_button("switchLeft", "Left", 0, SWITCH_INSET, "\u25c0"), right])


def hud_nodes():
    """The buying pieces for the main scene's UI canvas, in drawing order."""
    return [switch_buttons(), buy_panel(), message("outOfSpaceMessage", "No free space!", ORANGE),
            message("noMoneyMessage", "Not enough coins!", RED)]


def menu_ui_values():
    """The MenuUI fields that point at hud_nodes()."""
    return {"outOfSpaceUI": "#outOfSpaceMessage", "noMoneyText": "#noMoneyMessage", "panelForBuy": "#buyPanel",
            "switchUIButtons": "#switchButtons"}


# ---------------------------------------------------------------- writing

def write(path, scene):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    os.makedirs(CRATE_DIR, exist_ok=True)
    prefabs = crate_prefabs()
    for file_name, scene in prefabs.items():
        write(os.path.join(CRATE_DIR, file_name), scene)
    for old in sorted(set(os.listdir(CRATE_DIR)) - set(prefabs)):
        if old.endswith(".json"):
            os.remove(os.path.join(CRATE_DIR, old))
            print("removed", old)
    print(f"wrote {len(prefabs)} crates to", os.path.relpath(CRATE_DIR))
    for r, _, rname, factor, _ in RESTAURANTS:
        print(f"  {rname:10} prices", " ".join(f"{crate_price(factor, t):>5}" for t in range(CRATE_TIERS)))


if __name__ == "__main__":
    main()
