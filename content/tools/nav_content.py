"""Marks what the characters walk on and what they walk round, for the
navigation mesh each level scene builds when it loads (make_levels.py calls
these on the stage and street objects it has made).

The floor of a stage and the pavement of the street are ground; the kitchen
(counter, stove, fridge), the walls, the tables and their chairs, the plants,
the lamps and tree trunks, and the board the player plays on (crate platform, merge
grid, sell box) are in the way. A marked object's shape is its solid box
collider or its mesh's bounds, so the marks need no sizes of their own and
follow the furniture when it is moved. The pavement joins the floor at the
stage's front edge (a step of 0.2, which agents climb) and the road beyond
it, so clients walk in from the street along either side of the board.
"""

WALKABLE = ("Floor", "Sidewalk", "Road")
# Objects whose own shape is in the way; of a tree only the trunk, as its
# crown is over the heads.
SOLID = ("BackWall", "SideWall", "Counter", "CounterTop", "Stove", "Fridge", "Trunk")
# Objects whose children's shapes are in the way (they have none of their own).
GROUPS = ("Table", "Plant", "StreetLamp", "CratePlatformArea", "MergeGridArea", "SellBox")
# Seat1, Seat2, ...: a chair, or a seat's table and chairs with the sign that
# sells it; the whole spot is in the way whether the seat is bought or not.
SEAT_PREFIX = "Seat"


def source(area, children=False):
    values = {"area": area}
    if children:
        values["includeChildren"] = True
    return {"type": "NavMeshSource", "values": values}


def mark_for(o):
    name = o.get("name", "")
    if name in WALKABLE:
        return source("walkable")
    if name in SOLID:
        return source("obstacle")
    if name in GROUPS or (name.startswith(SEAT_PREFIX) and name[len(SEAT_PREFIX):].isdigit()):
        return source("obstacle", children=True)
    return None


def mark(o):
    """Adds the navigation marks to `o` and the objects below it; a marked
    group's children are not looked at again."""
    mark_here = mark_for(o)
    if mark_here:
        o.setdefault("components", []).append(mark_here)
        if mark_here["values"].get("includeChildren"):
            return o
    for child in o.get("children", []):
        mark(child)
    return o


def dev_view(obj):
    """The developer key (N, with --dev) that shows the mesh and the ways walked."""
    return obj("NavMeshView", (0, 0, 0), oid="navMeshView", components=[{"type": "NavMeshView", "values": {}}])
