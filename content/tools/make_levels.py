#!/usr/bin/env python3
"""Writes the world prefabs (content/prefabs/stages/: one per restaurant stage
and the street) and the level scenes (content/scenes/level1..3.json) that
instance them.

The three restaurants stand in a row along world z, one stage every STAGE_GAP
units: fast food at z = 0, Asian at z = 30, Italian at z = 60. The camera looks
down the -x axis, so z runs left to right on screen and the street (high x)
is nearest to the player. Each stage has a floor, back and side walls, a
kitchen counter, tables with chairs, plants, a crate platform area (front
left), a merge grid area (front centre) with the sell box beside it.

The three level scenes share this world, as prefab instances, and differ in
their look only (time of day, light, sky and fog), so the repeating level list
does not feel the same. A chair is moved by editing its stage prefab; every
level follows. Objects of the scene reach into a stage by path
("#FastFoodStage/MergeGrid"), as a prefab's own ids stay inside it.
Run content/tools/build_content.py after changing the layout.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board_layout as board  # noqa: E402
import camera_rig  # noqa: E402
import content_paths  # noqa: E402
import crate_content  # noqa: E402
import nav_content  # noqa: E402
import quest_content  # noqa: E402
import restaurant_content  # noqa: E402

STAGE_GAP = 30.0
STAGE_NAMES = ("FastFoodStage", "AsianStage", "ItalianStage")
# Physics layers: dishes, crates and buttons the finger can act on; the floors.
INTERACTABLE_LAYER = 8
GROUND_LAYER = 9
# A stage takes crate dishes while it holds at most this many, so one more may
# come: its room is one dish per grid cell.
MAX_DISHES_PER_STAGE = board.GRID_CELLS_X * board.GRID_CELLS_Z - 1
HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = content_paths.OUT
STAGE_PREFABS = {"FastFoodStage": "prefabs/stages/fast_food.json", "AsianStage": "prefabs/stages/asian.json",
                 "ItalianStage": "prefabs/stages/italian.json"}
STREET_PREFAB = "prefabs/stages/street.json"

_ids = {}


def uid(prefix):
    _ids[prefix] = _ids.get(prefix, 0) + 1
    return f"{prefix}{_ids[prefix]}"


def rgb(hex_text, a=1.0):
    h = hex_text.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255.0, 3) for i in (0, 2, 4)] + [a]


def mesh(kind, size, color, radius=None, segments=None, shadows=True, emission=None, shader=None):
    m = {"kind": kind, "size": size}
    if radius is not None:
        m["radius"] = radius
    if segments is not None:
        m["segments"] = segments
    material = {"color": color}
    if shader:
        material["shader"] = shader
    if emission:
        material["colors"] = {"_EmissionColor": emission}
    return {"type": "MeshRenderer", "values": {"mesh": m, "material": material, "castShadows": shadows}}


def obj(name, position, components=(), children=(), euler=None, scale=None, oid=None, tag=None):
    o = {"id": oid or uid(name.lower()), "name": name, "position": [round(v, 3) for v in position]}
    if euler:
        o["euler"] = euler
    if scale:
        o["scale"] = scale
    if tag:
        o["tag"] = tag
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def box(name, pos, size, color, radius=None, shadows=True, **kw):
    kind = "roundedBox" if radius else "box"
    return obj(name, pos, [mesh(kind, size, color, radius=radius, segments=3 if radius else None, shadows=shadows)],
               **kw)


# ---------------------------------------------------------------- furniture

def table_with_chairs(pos, palette, seats=2):
    x, z = pos
    parts = [
        box("TableTop", (0, 1.0, 0), [1.6, 0.14, 1.6], palette["table"], radius=0.06),
        obj("TableLeg", (0, 0.5, 0), [mesh("cylinder", [0.22, 1.0, 0.22], palette["metal"], segments=10)]),
        obj("TableFoot", (0, 0.04, 0), [mesh("cylinder", [0.9, 0.08, 0.9], palette["metal"], segments=16)]),
    ]
    offsets = [(0, -1.25), (0, 1.25), (-1.25, 0), (1.25, 0)][:seats]
    chairs = []
    for i, (dx, dz) in enumerate(offsets):
        yaw = math.degrees(math.atan2(-dx, -dz))
        chairs.append(obj(f"Seat{i + 1}", (x + dx, 0, z + dz), euler=[0, yaw, 0], children=[
            box("ChairSeat", (0, 0.62, 0), [0.8, 0.14, 0.8], palette["chair"], radius=0.05),
            box("ChairBack", (0, 1.1, -0.36), [0.8, 0.9, 0.12], palette["chair"], radius=0.05),
            obj("ChairLeg", (0, 0.3, 0), [mesh("cylinder", [0.14, 0.6, 0.14], palette["metal"], segments=8)]),
        ]))
    return [obj("Table", (x, 0, z), children=parts)] + chairs


def plant(pos, palette, tall=False):
    x, z = pos
    leaves = [obj("Leaves", (0, 1.25 if tall else 0.9, 0),
                  [mesh("sphere", [1.1, 1.3 if tall else 0.9, 1.1], palette["leaf"], segments=10)])]
    if tall:
        leaves.append(obj("Leaves", (0.15, 2.0, 0.1), [mesh("sphere", [0.8, 0.8, 0.8], palette["leaf2"], segments=10)]))
    return obj("Plant", (x, 0, z), children=[
        obj("Pot", (0, 0.3, 0), [mesh("cylinder", [0.7, 0.6, 0.7], palette["pot"], segments=12)]),
    ] + leaves)


def tree(pos, palette):
    x, z = pos
    return obj("Tree", (x, 0, z), children=[
        obj("Trunk", (0, 1.0, 0), [mesh("cylinder", [0.35, 2.0, 0.35], rgb("#8d5b3a"), segments=8)]),
        obj("Crown", (0, 2.7, 0), [mesh("sphere", [2.2, 2.0, 2.2], palette["leaf"], segments=12)]),
        obj("Crown", (0.4, 3.5, 0.2), [mesh("sphere", [1.3, 1.2, 1.3], palette["leaf2"], segments=10)]),
    ])


def lamp(pos):
    x, z = pos
    return obj("StreetLamp", (x, 0, z), children=[
        obj("Pole", (0, 1.8, 0), [mesh("cylinder", [0.16, 3.6, 0.16], rgb("#3d4654"), segments=8)]),
        obj("Light", (0, 3.7, 0), [mesh("sphere", [0.5, 0.5, 0.5], rgb("#fff3c4"), emission=rgb("#ffe9a0"))]),
    ])


# ---------------------------------------------------------------- the board

def merge_grid(name, palette):
    """The grid's base with its cells, the kerbs round it and the StageGrid
    that hands out the cells."""
    cell, nx, nz = board.CELL, board.GRID_CELLS_X, board.GRID_CELLS_Z
    hx, hz = board.GRID_HALF_X, board.GRID_HALF_Z
    grid = [box("GridBase", (0, 0.05, 0), [2 * hx + 0.3, 0.1, 2 * hz + 0.3], palette["gridBase"], radius=0.1,
                shadows=False)]
    for i in range(nx):
        for j in range(nz):
            grid.append(box("GridCell", ((i - (nx - 1) / 2) * cell, 0.12, (j - (nz - 1) / 2) * cell),
                            [cell - 0.1, 0.04, cell - 0.1],
                            palette["grid"] if (i + j) % 2 == 0 else palette["grid2"], shadows=False))
    # Invisible kerbs round the grid: a dish landing on a crowded cell is
    # pushed aside, never off the grid. Held dishes ride over them.
    for kx, kz, sx, sz in ((hx + 0.25, 0, 0.2, 2 * hz + 0.7), (-hx - 0.25, 0, 0.2, 2 * hz + 0.7),
                           (0, hz + 0.25, 2 * hx + 0.7, 0.2), (0, -hz - 0.25, 2 * hx + 0.7, 0.2)):
        grid.append(obj("GridKerb", (kx, 0.6, kz), [
            {"type": "BoxCollider", "values": {"size": [sx, 1.2, sz], "friction": 0.1}}]))
    return [obj("MergeGridArea", (board.GRID_CENTRE_X, 0, 0), children=grid),
            obj("MergeGrid", (board.GRID_CENTRE_X, 0.15, -hz), oid=f"{name}Grid", components=[
                {"type": "StageGrid", "values": {"width": nx, "length": nz, "sizeOfACell": cell}}])]


def sell_box(name):
    """The sell counter in front of the grid: a green box with a big coin and
    SELL on its sign. The finger's target is kept on the grid, so the trigger
    reaches back over the grid's front edge along its whole width: a held dish
    pulled to the front edge is over the box, a dish lying in the front row
    is not."""
    back = board.SELL_X - (board.GRID_CENTRE_X + board.GRID_HALF_X - 0.15)  # just past a front-row dish
    front = board.SELL_DEPTH / 2 + 0.3
    width = 2 * board.GRID_HALF_Z + 0.6
    return obj("SellBox", (board.SELL_X, 0, 0), oid=f"{name}SellBox", components=[
        {"type": "BoxCollider", "values": {"isTrigger": True, "center": [round((front - back) / 2, 3), 1.0, 0],
                                           "size": [round(back + front, 3), 2.0, round(width, 3)]}},
        {"type": "BoxDrop", "values": {"boxMesh": f"#{name}SellBoxMesh"}},
    ], children=[
        # Pivot at the bottom, so the pulse and the hop stand on the floor.
        obj("BoxMesh", (0, 0, 0), oid=f"{name}SellBoxMesh", children=crate_content.sell_box_look(name)),
    ])


# ---------------------------------------------------------------- a stage

def stage(name, z0, palette):
    children = []
    # Floor with a checker of tiles (low-poly, two tones).
    floor = box("Floor", (0, -0.1, 0), [20, 0.2, 20], palette["floor"], shadows=False)
    floor["layer"] = GROUND_LAYER  # what the finger's pointer target lands on
    floor["components"].append({"type": "BoxCollider", "values": {"size": [20, 0.2, 20]}})
    children.append(floor)
    for i in range(-4, 5):
        for j in range(-4, 5):
            if (i + j) % 2 == 0:
                # One cell: a flat tile looks the same with any number of them.
                children.append(obj("Tile", (i * 2.2, 0.005, j * 2.2),
                                    [mesh("plane", [2.2, 1, 2.2], palette["tile"], segments=1, shadows=False)]))
    # Walls: back wall with a band, two short side walls.
    children.append(box("BackWall", (-10, 3, 0), [0.6, 6, 20], palette["wall"]))
    children.append(box("WallBand", (-9.65, 2.2, 0), [0.1, 0.6, 20], palette["accent"]))
    children.append(box("SideWall", (-5, 2, -10), [10, 4, 0.5], palette["wall"]))
    children.append(box("SideWall", (-5, 2, 10), [10, 4, 0.5], palette["wall"]))
    # Sign above the kitchen and an awning.
    children.append(box("Sign", (-9.5, 6.6, 0), [0.4, 1.6, 9], palette["accent"], radius=0.2))
    children.append(box("SignPanel", (-9.25, 6.6, 0), [0.1, 1.1, 7.6], palette["sign"], radius=0.1))
    for k in range(-4, 5):
        color = palette["accent"] if k % 2 == 0 else rgb("#ffffff")
        children.append(box("Awning", (-8.6, 5.6, k * 2.0), [1.8, 0.16, 2.0], color, euler=[0, 0, -18]))
    # Kitchen: counter along the back wall; the cook works in front of it, as
    # behind it the coin counter and the XP bar would hide the cook.
    kx = restaurant_content.COUNTER_X
    children.append(box("Counter", (kx, 0.65, 0), [1.2, 1.3, 12], palette["counter"], radius=0.12))
    children.append(box("CounterTop", (kx, 1.36, 0), [1.4, 0.12, 12.2], palette["counterTop"], radius=0.05))
    children.append(box("Stove", (-9.0, 0.7, -3), [1.2, 1.4, 2.2], rgb("#c7ccd6"), radius=0.1))
    children.append(box("Fridge", (-9.0, 1.3, 4), [1.2, 2.6, 1.8], rgb("#eef2f7"), radius=0.15))
    children.append(obj("CookPoint", (restaurant_content.COOK_X, 0, 0)))
    # Dining area: the restaurant's seats, its client paths and its cook.
    children += restaurant_content.dining(STAGE_NAMES.index(name), palette)
    # Plants in the corners and along the walls.
    for p in ((-9, -9), (-9, 9), (1.5, -9.2), (1.5, 9.2)):
        children.append(plant(p, palette, tall=p[0] < 0))
    # Play areas at the front: crate platform (left), merge grid (centre), sell box.
    children.append(crate_content.crate_platform(STAGE_NAMES.index(name)))
    children += merge_grid(name, palette) + [sell_box(name)]
    # The building the main quest line raises, on the pavement beside the sell box.
    children += quest_content.site(STAGE_NAMES.index(name), palette)
    # The street in front, beyond the board: the same for every stage, so one
    # prefab; the trees take the stage's palette and stay here.
    sx = board.STREET_SHIFT_X
    children.append({"id": "street", "name": "Street", "prefab": STREET_PREFAB, "position": [0, 0, 0]})
    children += [tree((9.2 + sx, -9.3), palette), tree((9.2 + sx, 9.3), palette), tree((17 + sx, -4), palette),
                 tree((17 + sx, 6), palette)]
    return nav_content.mark(obj(name, (0, 0, z0), children=children, oid=name))


def street():
    """Pavement, kerb, road with its lines and the two lamps in front of a stage."""
    sx = board.STREET_SHIFT_X
    children = [box("Sidewalk", (8.5 + sx, 0.05, 0), [3.0, 0.3, 20], rgb("#d9d4c7"), shadows=False),
                box("Kerb", (10.05 + sx, 0.1, 0), [0.2, 0.4, 20], rgb("#b9b4a8"), shadows=False),
                box("Road", (13 + sx, -0.02, 0), [6, 0.1, 20], rgb("#5b6270"), shadows=False)]
    for k in range(-4, 5):
        children.append(box("RoadLine", (13 + sx, 0.04, k * 2.4), [0.18, 0.02, 1.2], rgb("#f3efe2"), shadows=False))
    children += [lamp((9.3 + sx, -7)), lamp((9.3 + sx, 7))]
    return nav_content.mark(obj("Street", (0, 0, 0), children=children, oid="street"))


def path_to(root, oid, path=""):
    """The path of child names from `root` to the object with id `oid`,
    checked to name one object only."""
    for child in root.get("children", []):
        here = f"{path}/{child['name']}" if path else child["name"]
        if child.get("id") == oid:
            twins = [c for c in root["children"] if c["name"] == child["name"]]
            assert len(twins) == 1, f"two objects named {here} in {root['name']}"
            return here
        found = path_to(child, oid, here)
        if found:
            return found
    return None


def stage_ref(stage_obj, oid):
    """A scene reference to the object `oid` inside the stage's instance."""
    return f"#{stage_obj['name']}/{path_to(stage_obj, oid)}"


def stage_objects():
    _ids.clear()
    return [stage(name, 0.0, PALETTES[name]) for name in STAGE_NAMES]


PALETTES = {
    "FastFoodStage": dict(floor=rgb("#f6efe3"), tile=rgb("#e6554f"), wall=rgb("#fff7ea"), accent=rgb("#e6554f"),
                          sign=rgb("#ffd34d"), counter=rgb("#e6554f"), counterTop=rgb("#f4f4f4"),
                          table=rgb("#ffffff"), chair=rgb("#ffb347"), metal=rgb("#8a93a3"), leaf=rgb("#5cbf60"),
                          leaf2=rgb("#79d37a"), pot=rgb("#c76b4a"), pad=rgb("#8fb3ff"), padMark=rgb("#ffffff"),
                          gridBase=rgb("#6f8fdc"), grid=rgb("#a9c4ff"), grid2=rgb("#c7d8ff")),
    "AsianStage": dict(floor=rgb("#e8d5b5"), tile=rgb("#cfae7e"), wall=rgb("#fbf3e4"), accent=rgb("#c0392b"),
                       sign=rgb("#2d2d2d"), counter=rgb("#8b5a3c"), counterTop=rgb("#3a3a3a"),
                       table=rgb("#6d4c35"), chair=rgb("#c0392b"), metal=rgb("#3a3a3a"), leaf=rgb("#f2a7c3"),
                       leaf2=rgb("#f7c6d9"), pot=rgb("#2e4a62"), pad=rgb("#7fd1c4"), padMark=rgb("#ffffff"),
                       gridBase=rgb("#4aa89a"), grid=rgb("#8fe0d3"), grid2=rgb("#b5eee5")),
    "ItalianStage": dict(floor=rgb("#f2e2cf"), tile=rgb("#c96f4a"), wall=rgb("#fff8ef"), accent=rgb("#2e8b57"),
                         sign=rgb("#ffffff"), counter=rgb("#2e8b57"), counterTop=rgb("#f1e7d8"),
                         table=rgb("#ffffff"), chair=rgb("#b5563a"), metal=rgb("#6b5a4e"), leaf=rgb("#4f9d4a"),
                         leaf2=rgb("#6cbf62"), pot=rgb("#d98b5f"), pad=rgb("#ffcf70"), padMark=rgb("#ffffff"),
                         gridBase=rgb("#e0a43c"), grid=rgb("#ffe0a0"), grid2=rgb("#fff0c8")),
}

LOOKS = [
    # Level 1: bright noon.
    dict(light=rgb("#fff4e0"), intensity=1.15, euler=[50, -60, 0], skyTop=rgb("#5aa9ff"), skyHorizon=rgb("#cfe8ff"),
         skyBottom=rgb("#f5f0e6"), fog=rgb("#dfeeff"), fogStart=45, fogEnd=120, ambient=rgb("#8ea3c4")),
    # Level 2: golden afternoon.
    dict(light=rgb("#ffd9a8"), intensity=1.1, euler=[35, -40, 0], skyTop=rgb("#6c8fe0"), skyHorizon=rgb("#ffd7b0"),
         skyBottom=rgb("#f7e6d2"), fog=rgb("#ffe2c4"), fogStart=40, fogEnd=110, ambient=rgb("#a08a9c")),
    # Level 3: soft evening.
    dict(light=rgb("#d6dcff"), intensity=0.95, euler=[55, -120, 0], skyTop=rgb("#3b4b8f"), skyHorizon=rgb("#c39bd3"),
         skyBottom=rgb("#e8d8f0"), fog=rgb("#cdbfe6"), fogStart=35, fogEnd=100, ambient=rgb("#7b7fb0")),
]


def stage_instance(i, name):
    return {"id": name, "name": name, "prefab": STAGE_PREFABS[name], "position": [0, 0, round(i * STAGE_GAP, 3)]}


def level(index, look):
    _ids.clear()
    built = stage_objects()
    grids = [stage_ref(s, f"{s['name']}Grid") for s in built]
    platforms = [stage_ref(s, crate_content.platform_id(i)) for i, s in enumerate(built)]
    stages = [stage_instance(i, name) for i, name in enumerate(STAGE_NAMES)]
    objects = [
        # The screen's camera and the player's view it follows (see camera_rig).
        *camera_rig.rig(look, grids, [i * STAGE_GAP for i in range(len(built))], "#controls"),
        obj("Sun", (0, 20, 0), euler=look["euler"], oid="sun",
            components=[{"type": "Light", "values": {"color": look["light"], "intensity": look["intensity"],
                                                       "shadows": "soft", "shadowStrength": 0.55}}]),
        obj("RenderSettings", (0, 0, 0), oid="render",
            components=[{"type": "RenderSettings", "values": {
                "sky": "gradient", "skyTop": look["skyTop"], "skyHorizon": look["skyHorizon"],
                "skyBottom": look["skyBottom"], "fog": True, "fogMode": "linear", "fogStart": look["fogStart"],
                "fogEnd": look["fogEnd"], "fogColor": look["fog"], "ambientColor": look["ambient"]}}]),
        obj("Ground", (0, -0.3, 30), oid="ground",
            components=[mesh("box", [80, 0.4, 130], rgb("#9bd17a"), shadows=False)]),
        obj("World", (0, 0, 0), oid="world", children=stages),
        # The point a held dish follows: kept under the finger on the merge grid in view.
        obj("Target", (board.GRID_CENTRE_X, 0.5, 0), oid="target", components=[{"type": "TargetSctipt", "values": {}}]),
        # The registry of the dishes lying on the grids, saved once a second.
        obj("ResourceController", (0, 0, 0), oid="resources", components=[{"type": "ResourceController", "values": {
            "maxResourcesOnScene": MAX_DISHES_PER_STAGE,
            "resourcesWorldUiObl": "prefab:prefabs/ui/resource_label.json"}}]),
        # Brings the saved dishes back once the level has settled.
        obj("PlayerPropertiesSetupper", (0, 0, 0), oid="setupper", components=[
            {"type": "PlayerPropertiesSetupper", "values": {
                "cratePlatform": platforms,
                "resourcesLoadOffset": 0.2}}]),
        # The three restaurants in world order.
        restaurant_content.restaurant_list(stage_ref, built),
        # The main character and the quest line that raises each stage's building.
        *quest_content.level_objects(stage_ref, built),
        # What each restaurant's crates hold and what its clients order.
        crate_content.crates_template_holder(),
        # Developer tools only (--dev): key D drops a random dish of the stage in view onto its grid.
        obj("DishDropper", (0, 0, 0), oid="dishDropper", components=[{"type": "DishDropper", "values": {}}]),
        nav_content.dev_view(obj),
        obj("PlayerControls", (0, 0, 0), oid="controls", components=[{"type": "PlayerControls", "values": {
            "InteractableObjectslayer": 1 << INTERACTABLE_LAYER, "groundLayer": 1 << GROUND_LAYER,
            "target": "#target", "cursorOffset": 0, "playerPosition": "#playerPosition",
            # The view looks down -x, so an offset along z would push the target sideways.
            "fingerOffset": 0}}]),
    ]
    return {"name": f"Level{index}", "objects": objects}


write_json = content_paths.write_json


def main(out_root=CONTENT):
    write_json(STREET_PREFAB, {"name": "Street", "objects": [street()]}, out_root)
    for s in stage_objects():
        write_json(STAGE_PREFABS[s["name"]], {"name": s["name"], "objects": [s]}, out_root)
    for i, look in enumerate(LOOKS, start=1):
        write_json(f"scenes/level{i}.json", level(i, look), out_root)


if __name__ == "__main__":
    main()
