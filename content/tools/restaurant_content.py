#!/usr/bin/env python3
"""The restaurants of the level scenes: per stage the seats (a table with two
chairs each, shown once bought, and the world sign that sells it), the paths
clients walk in on, the cook's place and the RestarauntData; per level the
restaurant list; in the main scene the automation buy button.

make_levels.py takes dining() into every stage prefab in place of its plain
tables, restaurant_list() into every level scene, and make_main.py takes
hud_nodes() under the UI canvas. Prices, levels and seat prices come from
content/tables/restaurants.json; the reasoning is in content/tables/README.md.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board_layout as board  # noqa: E402
import client_content  # noqa: E402
import content_paths  # noqa: E402
import crate_content  # noqa: E402
import make_dishes  # noqa: E402

node = make_dishes.node
rect, stretch, image, text = crate_content.rect, crate_content.stretch, crate_content.image, crate_content.text
rounded, mesh = crate_content.rounded, crate_content.mesh

INTERACTABLE_LAYER = crate_content.INTERACTABLE_LAYER
TABLE = content_paths.table("restaurants.json")
RESTAURANTS = sorted(TABLE["restaurants"], key=lambda r: r["restaurant"])

# Seats in the dining room (stage-local x, z): the back row first, so the
# seats still for sale are the front ones, whose spots and signs no bought
# table or seated client stands in front of. The view shows z within about
# +-5 units at the dining room's depth. The rows, the counter and the cook
# stand close to the board: farther back, the cook and the order bubbles of
# the back row would sit under the coin counter and the XP bar. The two
# columns keep in from the sides, so the clients on the outer chairs, their
# order bubbles and the seat signs stay clear of the stage-switch arrows.
SEATS = [(-4.0, -2.3), (-4.0, 2.3), (-1.9, -2.3), (-1.9, 2.3)]
CHAIR_OFFSET_Z = 1.2
COUNTER_X = -7.2        # the kitchen counter, along the back wall
COOK_X = -6.1           # the cook's home: in front of the counter, between the back tables
SERVE_X = -5.8          # where the cook stands to hand a seat its dish
# The sign stands on the empty seat's spot; its collider covers the spot and
# the card's lower half, larger than a finger at 1080 px wide, and stays low
# so that a front sign never takes the touch meant for the sign behind it.
SIGN_SIZE = (2.0, 0.9)
SIGN_COLLIDER = [1.8, 1.0, 2.2]
PATH_Z = 8.6            # clients come in along the side walls, off the board

DARK = crate_content.DARK
WHITE = crate_content.WHITE
GOLD = crate_content.GOLD
GREEN = [0.36, 0.76, 0.4, 1]
MARK = [0.93, 0.78, 0.42, 1]  # the empty spot's floor mark: warm, unlike any table top


def key_of(restaurant):
    return crate_content.RESTAURANTS[restaurant][1]


def restaurant_id(restaurant):
    return f"{key_of(restaurant)}Restaurant"


def seat_look(oid, palette):
    """A table with a chair on each side, as it stands once bought."""
    parts = [
        node(f"{oid}Top", "TableTop", [rounded([1.6, 0.14, 1.6], palette["table"], radius=0.06)],
             position=(0, 1.0, 0)),
        node(f"{oid}Leg", "TableLeg", [mesh("cylinder", [0.22, 1.0, 0.22], palette["metal"], segments=10)],
             position=(0, 0.5, 0)),
        node(f"{oid}Foot", "TableFoot", [mesh("cylinder", [0.9, 0.08, 0.9], palette["metal"], segments=16)],
             position=(0, 0.04, 0)),
    ]
    for side, dz, yaw in (("L", -CHAIR_OFFSET_Z, 0), ("R", CHAIR_OFFSET_Z, 180)):
        parts.append(node(f"{oid}Chair{side}", f"Chair{side}", [], [
            node(f"{oid}Chair{side}Seat", "ChairSeat", [rounded([0.8, 0.14, 0.8], palette["chair"], radius=0.05)],
                 position=(0, 0.62, 0)),
            node(f"{oid}Chair{side}Back", "ChairBack", [rounded([0.8, 0.9, 0.12], palette["chair"], radius=0.05)],
                 position=(0, 1.1, -0.36)),
            node(f"{oid}Chair{side}Leg", "ChairLeg", [mesh("cylinder", [0.14, 0.6, 0.14], palette["metal"],
                                                           segments=8)], position=(0, 0.3, 0)),
        ], position=(0, 0, dz), euler=[0, yaw, 0]))
    return node(oid, "Look", [], parts)


def seat_sign(oid, price):
    """The sign on an empty seat's spot: a mark on the floor and a card with
    SEAT and the price."""
    card = crate_content.world_labels(f"{oid}Labels", SIGN_SIZE, [
        node(f"{oid}Back", "Back", [stretch(), image(DARK, "ui:rounded", type="sliced")]),
        node(f"{oid}Title", "Title", [rect((190, 38), (0, 21)), text("+ SEAT", 34, GOLD)]),
        node(f"{oid}Coin", "Coin", [rect((42, 42), (-44, -20)), image(WHITE, "ui:coin")]),
        node(f"{oid}Price", "Price", [rect((110, 42), (28, -20)), text(str(price), 38, alignment="middleLeft")]),
    ], position=(0, 0.55, 0))
    mark = node(f"{oid}Mark", "Mark", [rounded([1.8, 0.06, 2.6], MARK, radius=0.2, shadows=False)],
                position=(0, 0.04, 0))
    return node(oid, "Sign", [
        {"type": "SlotBuying", "values": {"textPrice": f"#{oid}Price"}},
        {"type": "BoxCollider", "values": {"size": SIGN_COLLIDER, "center": [0, SIGN_COLLIDER[1] / 2, 0]}},
    ], [mark, card], layer=INTERACTABLE_LAYER)


def seat(restaurant, index, palette):
    key = key_of(restaurant)
    x, z = SEATS[index]
    price = RESTAURANTS[restaurant]["seatPrices"][index]
    oid = f"{key}Seat{index + 1}"
    children = [
        seat_look(f"{oid}Look", palette),
        # Named by seat: the name is what a seat purchase reports to analytics.
        # The client takes the chair nearer the room's middle, so its order
        # bubble floats clear of the stage-switch arrows at the screen's sides.
        node(f"{oid}Point", f"NpcPoint{index + 1}", [], position=(0, 0, CHAIR_OFFSET_Z if z < 0 else -CHAIR_OFFSET_Z)),
        node(f"{oid}Cook", "CookPosition", [], position=(round(SERVE_X - x, 3), 0, 0)),
        seat_sign(f"{oid}Sign", price),
    ]
    record = {"NpcPoint": f"#{oid}Point", "CookPosition": f"#{oid}Cook", "slotButton": f"#{oid}Sign",
              "states": {"isBuy": index < RESTAURANTS[restaurant]["designerSeats"], "isOpenPos": True},
              "isOpenToNPC": False, "priceToBuyPos": price, "seatLook": f"#{oid}Look"}
    return node(oid, f"Seat{index + 1}", [], children, position=(x, 0, z)), record


def client_path(restaurant, side):
    """From the road, along a side wall, to the dining room."""
    key = key_of(restaurant)
    oid = f"{key}Path{side}"
    z = -PATH_Z if side == "Left" else PATH_Z
    sx = board.STREET_SHIFT_X
    points = [(13 + sx, z), (9 + sx, z), (-1.0, z), (-3.8, z * 0.45)]
    children = [node(f"{oid}Point{i + 1}", f"Point{i + 1}", [], position=(px, 0, pz))
                for i, (px, pz) in enumerate(points)]
    return node(oid, f"ClientPath{side}", [{"type": "WaypointSystem", "values": {
        "pointList": [f"#{oid}Point{i + 1}" for i in range(len(points))],
        "restarauntData": f"#{restaurant_id(restaurant)}"}}], children)


def dining(restaurant, palette):
    """The dining room of a stage: its seats, client paths, cook and restaurant."""
    r = RESTAURANTS[restaurant]
    key = key_of(restaurant)
    built = [seat(restaurant, i, palette) for i in range(len(SEATS))]
    paths = [client_path(restaurant, side) for side in ("Left", "Right")]
    restaurant_node = node(restaurant_id(restaurant), "Restaurant", [{"type": "RestarauntData", "values": {
        "price": r["price"], "levelNeedForOpen": r["levelNeedForOpen"], "restarauntSprite": r["picture"],
        "nameRestaraunt": r["name"], "positionsForNPCs": [record for _, record in built],
        "waypointSystems": [f"#{p['id']}" for p in paths], "cook": f"#{key}Cook",
        "tierRestaraunt": restaurant, "clientNpcAIs": client_content.client_refs(restaurant), "timeToWaitSpawn": r["timeToWaitSpawn"],
        "restarauntPlatform": crate_content.platform_ref(restaurant), "autoPrice": r["autoPrice"],
        "lvlToAutoOpen": r["lvlToAutoOpen"]}}],
        client_content.cook_nodes(key, f"#{restaurant_id(restaurant)}", COOK_X))
    return [s for s, _ in built] + paths + [restaurant_node]


def restaurant_list(stage_ref, stages):
    """The level's restaurant list, in world order; `stage_ref` reaches into a
    stage instance."""
    refs = [stage_ref(s, restaurant_id(i)) for i, s in enumerate(stages)]
    return {"id": "restaurants", "name": "Restaurants", "position": [0, 0, 0],
            "components": [{"type": "PlayerRestarauntData", "values": {"restarauntDatas": refs}}]}


# ---------------------------------------------------------------- the automation button (main scene)

def automation_button():
    """Top left, beside the coin counter and above the XP bar, clear of the
    side arrows: AUTO COOK, the price and the level still needed. Shown only
    while it can be bought."""
    body = node("autoButton", "Button", [
        rect((236, 160), (133, -100), anchor=(0, 1)), image(GREEN, "ui:rounded", raycast=True, type="sliced"),
        {"type": "Button", "values": {"interactable": True}},
    ], [
        node("autoTitle", "Title", [rect((220, 44), (0, 52)), text("AUTO COOK", 34)]),
        node("autoCoin", "Coin", [rect((48, 48), (-62, 2)), image(WHITE, "ui:coin")]),
        node("autoPrice", "Price", [rect((130, 52), (28, 2)), text("0", 42, alignment="middleLeft")]),
        node("autoLevel", "Level", [rect((216, 40), (0, -52))], [
            node("autoLevelBack", "Back", [stretch(), image(DARK, "ui:rounded", type="sliced")]),
            node("autoLevelText", "Text", [stretch(), text("NEED LVL 3", 28, crate_content.RED)])]),
    ], active=False)
    return node("automation", "Automation", [stretch(), {"type": "AutomatizationBuy", "values": {
        "buttonRef": "#autoButton", "textCost": "#autoPrice", "textForLevel": "#autoLevelText",
        "lvlContainer": "#autoLevel", "background": "#autoButton", "active": "ui:rounded",
        "nonActive": "ui:rounded", "button": "#autoButton"}}], [body])


def hud_nodes():
    return [automation_button()]


def main():
    for r in RESTAURANTS:
        print(f"  {r['name']:10} price {r['price']:>6} level {r['levelNeedForOpen']:>2} seats {r['seatPrices']}")


if __name__ == "__main__":
    main()
