#!/usr/bin/env python3
"""The main quest line of the level scenes: per stage the building site that
rises quest by quest (a row of looks, from a bare plot to a finished
restaurant front), the fog over a locked stage, the camera that looks over a
stage when it opens and the spot the main character stands on; per level the
main character with its quest label and the MainQuestLine with the designer
quest lists of content/tables/quests.json.

The site stands on the pavement in front of each restaurant, left of the sell
counter, and the character stands right of it: both read at the bottom of the
screen without covering the buy pads, the grid or the sell counter (the
board's touch targets), and clients walk in along the side walls, clear of
them. make_levels.py takes site() into every stage prefab and level_objects()
into every level scene. The reasoning behind the quest sizes is in
content/tables/README.md.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board_layout as board  # noqa: E402
import content_paths  # noqa: E402
import crate_content  # noqa: E402
import make_dishes  # noqa: E402

node = make_dishes.node
rect, stretch, image, text = crate_content.rect, crate_content.stretch, crate_content.image, crate_content.text
rounded, mesh, group = crate_content.rounded, crate_content.mesh, crate_content.group

TABLE = content_paths.table("quests.json")
STAGES = sorted(TABLE["stages"], key=lambda s: s["restaurant"])
STAGE_KEYS = ("FastFood", "Asian", "Italian")
RESTAURANT_EMOJI = ("🍔", "🍜", "🍕")

# Stage-local places (x toward the street, z left to right on screen).
SITE = (board.SELL_X + 1.5, -2.6)       # the building, left of the sell counter
SITE_SCALE = 0.62                        # a small house: it stands nearest the camera
CHARACTER = (board.SELL_X + 2.0, 2.6)    # the main character, right of it
CHARACTER_FACING = [0, 90, 0]            # looks at the street, toward the player
LABEL_HEIGHT = 2.75                      # the quest label, above the head and a little toward the screen centre
OVERLOOK = dict(position=(26.0, 30.0, 0.0), euler=[50, -90, 0], fov=44)
OVERLOOK_PRIORITY = 20                   # above the player's view (10)
# The looks a stage's building goes through: one before the first quest and
# one after each, so the last quest shows the finished front.
MARKS = 9

WOOD = [0.72, 0.52, 0.33, 1]
DIRT = [0.62, 0.47, 0.34, 1]
CONCRETE = [0.74, 0.74, 0.76, 1]
STEEL = [0.95, 0.66, 0.18, 1]
BARRIER = [1.0, 0.45, 0.12, 1]
WHITE = [1, 1, 1, 1]
GLASS = [0.55, 0.78, 0.95, 1]
DARK = crate_content.DARK
# Walls that stand out from each stage's floor.
BRICK = ([0.86, 0.56, 0.36, 1], [0.62, 0.45, 0.36, 1], [0.93, 0.78, 0.55, 1])


def quest_lists():
    """The designer lists, in the records the quest line reads."""
    lists = []
    for stage in STAGES:
        quests = []
        for i, q in enumerate(stage["quests"]):
            assert q["count"] > 0, f"quests.json: quest {i} of restaurant {stage['restaurant']} asks for nothing"
            quests.append({"goal": {"tier": q["tier"], "type": q["type"], "quantityOfResourcesNeded": q["count"],
                                    "currentQuantityOfResources": 0},
                           "id": stage["restaurant"] * 100 + i + 1, "isCompleted": False})
        assert len(quests) == MARKS - 1, "one building look per quest, plus the bare plot"
        lists.append(quests)
    return lists


# ---------------------------------------------------------------- the building's looks

def part(oid, name, size, color, position, radius=0.04, euler=None):
    return node(oid, name, [rounded(size, color, radius=radius)], position=position, euler=euler)


def plot_parts(oid):
    """The staked plot with a building-site sign and a pile of bricks."""
    parts = [part(f"{oid}Dirt", "Dirt", [2.7, 0.04, 2.8], DIRT, (0, 0.02, 0), radius=0.02)]
    for i, (x, z) in enumerate(((-1.2, -1.25), (-1.2, 1.25), (1.2, -1.25), (1.2, 1.25))):
        parts.append(part(f"{oid}Stake{i}", "Stake", [0.1, 0.9, 0.1], WOOD, (x, 0.45, z), radius=0.01))
    parts.append(part(f"{oid}SignPost", "SignPost", [0.1, 1.4, 0.1], WOOD, (0.3, 0.7, 0), radius=0.01))
    parts.append(node(f"{oid}SignIcon", "SignIcon", [crate_content.sprite("emoji:🚧", 1.0, order=2)],
                      position=(0.3, 1.6, 0)))
    parts.append(part(f"{oid}Bricks", "Bricks", [0.6, 0.45, 0.7], [0.8, 0.4, 0.3, 1], (-0.5, 0.25, 0.6)))
    return parts


def fence_parts(oid):
    """Striped barriers on the three sides away from the player."""
    parts = []
    for i, (x, z, sx, sz) in enumerate(((-1.35, 0, 0.08, 2.9), (0, -1.4, 2.8, 0.08), (0, 1.4, 2.8, 0.08))):
        parts.append(part(f"{oid}Rail{i}", "Barrier", [sx, 0.16, sz], BARRIER, (x, 0.55, z), radius=0.02))
        parts.append(part(f"{oid}RailW{i}", "Barrier", [sx, 0.1, sz], WHITE, (x, 0.35, z), radius=0.02))
    return parts


def scaffold_parts(oid, height):
    parts = []
    for i, (x, z) in enumerate(((-1.25, -1.3), (-1.25, 1.3), (1.25, -1.3), (1.25, 1.3))):
        parts.append(node(f"{oid}Pole{i}", "Pole", [mesh("cylinder", [0.07, height, 0.07], STEEL, segments=6)],
                          position=(x, height / 2, z)))
    parts.append(part(f"{oid}Plank", "Plank", [0.35, 0.06, 2.7], WOOD, (1.3, height * 0.55, 0), radius=0.01))
    return parts


def walls_parts(oid, height, palette):
    return [
        part(f"{oid}Slab", "Foundation", [2.3, 0.2, 2.4], CONCRETE, (0, 0.1, 0)),
        part(f"{oid}Back", "Wall", [0.16, height, 2.2], palette["wall"], (-1.0, 0.2 + height / 2, 0)),
        part(f"{oid}Left", "Wall", [2.1, height, 0.16], palette["wall"], (0, 0.2 + height / 2, -1.05)),
        part(f"{oid}Right", "Wall", [2.1, height, 0.16], palette["wall"], (0, 0.2 + height / 2, 1.05)),
        part(f"{oid}Front", "Wall", [0.16, height, 2.2], palette["wall"], (1.0, 0.2 + height / 2, 0)),
    ]


def front_parts(oid, palette, finished):
    """The street side of the finished house: door, window, awning, sign."""
    parts = [
        part(f"{oid}Door", "Door", [0.06, 1.1, 0.6], palette["accent"], (1.1, 0.75, 0.55), radius=0.02),
        part(f"{oid}Window", "Window", [0.06, 0.7, 0.8], GLASS, (1.1, 1.15, -0.45), radius=0.02),
        part(f"{oid}Awning", "Awning", [0.6, 0.1, 2.3], palette["accent"], (1.3, 2.0, 0), euler=[0, 0, -18]),
        part(f"{oid}Sign", "Sign", [0.12, 0.5, 1.8], palette["sign"], (0.6, 2.75, 0), radius=0.08),
    ]
    if finished:
        parts.append(node(f"{oid}Icon", "Icon", [crate_content.sprite(f"emoji:{palette['emoji']}", 0.9, order=2)],
                          position=(0.7, 3.35, 0)))
        for i, z in enumerate((-0.9, 0.9)):
            parts.append(node(f"{oid}Lamp{i}", "Lamp", [mesh("sphere", [0.22, 0.22, 0.22], [1, 0.95, 0.7, 1])],
                              position=(1.2, 1.75, z)))
        parts.append(part(f"{oid}Step", "Step", [0.5, 0.1, 0.9], CONCRETE, (1.4, 0.05, 0.55)))
    return parts


def roof_parts(oid, palette):
    return [part(f"{oid}Roof", "Roof", [2.5, 0.22, 2.6], palette["accent"], (0, 2.5, 0), radius=0.08),
            part(f"{oid}RoofTop", "RoofTop", [1.6, 0.25, 2.0], palette["accent"], (-0.15, 2.72, 0), radius=0.08)]


def look(stage_key, k, palette):
    """Look k of the building: 0 a staked plot, then fence, foundation,
    walls rising in scaffolding, a roof, and the finished front."""
    oid = f"{stage_key}Mark{k}"
    parts = plot_parts(oid) if k < 2 else []
    if 1 <= k <= 6:
        parts += fence_parts(oid)
    if k == 2:
        parts.append(part(f"{oid}Slab", "Foundation", [2.3, 0.2, 2.4], CONCRETE, (0, 0.1, 0)))
        parts.append(part(f"{oid}Bricks", "Bricks", [0.5, 0.4, 0.6], palette["wall"], (0.6, 0.4, 0.7)))
    wall_heights = {3: 0.7, 4: 1.4, 5: 2.1, 6: 2.1, 7: 2.1, 8: 2.1}
    if k in wall_heights:
        parts += walls_parts(oid, wall_heights[k], palette)
    if 3 <= k <= 6:
        parts += scaffold_parts(oid, wall_heights[k] + 0.6)
    if k >= 6:
        parts += roof_parts(oid, palette)
    if k >= 7:
        parts += front_parts(oid, palette, finished=k == MARKS - 1)
    return node(oid, f"Look{k}", [{"type": "StageProgressMark", "values": {}}], parts, active=k == 0)


# ---------------------------------------------------------------- a stage's site

def fog(stage_key, locked):
    """Slow white clouds over the whole stage while it is locked."""
    return node(f"{stage_key}Fog", "Fog", [{"type": "ParticleSystem", "values": {
        "duration": 6, "looping": True, "playOnAwake": True, "startLifetime": [7, 9], "startSpeed": [0.1, 0.4],
        "startSize": [7, 10], "startColor": [1, 1, 1, 0.55], "rotationSpeed": [-6, 6], "emissionRate": 5,
        "bursts": [{"time": 0, "count": 30}], "maxParticles": 80, "shape": "box", "boxSize": [20, 3, 22],
        "simulationSpace": "world", "texture": "ui:soft-dot", "blend": "alpha"}}],
        position=(-1.0, 2.5, 0), euler=[-90, 0, 0], active=locked)


def overlook(stage_key):
    return node(f"{stage_key}Overlook", "OverlookCamera", [{"type": "VirtualCamera", "values": {
        "priority": OVERLOOK_PRIORITY, "lens": {"fieldOfView": OVERLOOK["fov"], "nearClip": 0.5, "farClip": 250}}}],
        position=OVERLOOK["position"], euler=OVERLOOK["euler"], active=False)


def building_vfx(stage_key):
    """Dust and wood chips round the site while the character builds."""
    return node(f"{stage_key}BuildingVfx", "BuildingVfx", [{"type": "ParticleSystem", "values": {
        "duration": 3, "looping": False, "playOnAwake": False, "startLifetime": [0.6, 1.1],
        "startSpeed": [1.5, 3.0], "startSize": [0.25, 0.5], "startColor": [0.86, 0.76, 0.6, 1],
        "gravity": 0.6, "emissionRate": 14, "maxParticles": 60, "shape": "cone", "shapeRadius": 1.0,
        "coneAngle": 35, "simulationSpace": "world", "texture": "ui:soft-dot"}}],
        position=(0, 0.3, 0), euler=[-90, 0, 0])


def site(restaurant, palette):
    """The stage's building with its looks, fog, overlook camera and the
    spot where the main character stands on this stage."""
    key = STAGE_KEYS[restaurant]
    style = dict(palette, emoji=RESTAURANT_EMOJI[restaurant], wall=BRICK[restaurant])
    looks = [look(key, k, style) for k in range(MARKS)]
    children = looks + [building_vfx(key)]
    sx, sz = SITE
    cx, cz = CHARACTER
    stage = node(f"{key}QuestSite", "QuestSite", [{"type": "Stage", "values": {
        "visuals": [f"#{key}Mark{k}" for k in range(MARKS)], "fog": f"#{key}Fog",
        "overlookCam": f"#{key}Overlook"}}], children, position=(sx, 0, sz), scale=[SITE_SCALE] * 3)
    spot = node(f"{key}CharacterSpot", "CharacterSpot", [], position=(cx, 0, cz), euler=CHARACTER_FACING)
    return [stage, spot, fog(key, locked=restaurant > 0), overlook(key)]


# ---------------------------------------------------------------- the level's objects

def quest_label():
    """The quest label over the character: the asked dish and the count."""
    w, h = 1.7, 0.75
    content = node("questLabelContent", "Content", [rect((w * 100, h * 100))], [
        node("questLabelBack", "Back", [stretch(), image(DARK, "ui:rounded", type="sliced")]),
        node("questLabelPicture", "Picture", [rect((62, 62), (-42, 0)), image(WHITE, "emoji:🍔")]),
        node("questLabelCount", "Count", [rect((100, 56), (32, 0)), text("0/3", 40)]),
    ], scale=[0.01] * 3)
    return node("questLabel", "QuestLabel", [
        rect((w, h)), {"type": "Canvas", "values": {"renderMode": "worldSpace", "sortingOrder": 5}},
        group(1), {"type": "QuestWorldUi", "values": {
            "text": "#questLabelCount", "thisUi": "#questLabel", "questImage": "#questLabelPicture"}}],
        [content], position=(0, LABEL_HEIGHT, -0.3), euler=board.CAMERA_EULER)


def level_objects(stage_ref, built):
    """The main character and the quest line, reaching into the stages."""
    sites = [stage_ref(s, f"{STAGE_KEYS[i]}QuestSite") for i, s in enumerate(built)]
    spots = [stage_ref(s, f"{STAGE_KEYS[i]}CharacterSpot") for i, s in enumerate(built)]
    lists = quest_lists()
    cx, cz = CHARACTER
    character = node("mainChar", "MainChar", [{"type": "MainCharMovement", "values": {
        "firstStagePos": spots[0], "secondStagePos": spots[1], "thirdStagePos": spots[2],
        "mainCharAnimator": "#mainCharModel", "mainCharModelTransform": "#mainCharModel",
        "mainQuestLine": "#mainQuestLine"}}], [
        {"id": "mainCharModel", "name": "Model", "prefab": "prefabs/characters/main_character.json",
         "position": [0, 0, 0], "euler": CHARACTER_FACING},
        quest_label(),
    ], position=(cx, 0, cz))
    line = node("mainQuestLine", "MainQuestLine", [{"type": "MainQuestLine", "values": {
        "firstStageQuests": lists[0], "secondStageQuests": lists[1], "thirdStageQuests": lists[2],
        "firstStage": sites[0], "secondStage": sites[1], "thirdStage": sites[2],
        "animator": "#mainCharModel", "buildingVfx": f"{sites[0]}/BuildingVfx",
        "mainCharWorldUi": "#questLabel", "craftPos": sites[0], "mainCharMovement": "#mainChar"}}])
    return [character, line]
