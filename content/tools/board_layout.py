"""Where the pieces of a stage's board stand and where the camera sees them
from; shared by make_levels.py, crate_content.py and make_dishes.py.

Stage-local units; the camera looks down -x, so x runs from the top of the
screen (the restaurant) to the bottom (the street) and z from left to right.
The board is read top to bottom as the play flows: buy pads and the crates
they fill, the merge grid, and the sell counter nearest the thumb.

The view is framed for 1080 x 1920 and keeps its width on other shapes
(CameraConstantWidth), so a taller phone sees more restaurant above and more
street below, and a 3:4 tablet sees less of both: the board stays between
about 35 % and 85 % of the 9:16 screen's height and 4-96 % of its width,
which survives the 3:4 shape's shorter view. At 1080 px wide a grid cell is
about 160 px and a first-tier dish about 120 px across; a crate, a buy pad
and the sell counter are larger.
"""
import math

# The view: 42 degrees down, 26 degrees of vertical field of view at 9:16.
CAMERA_EULER = [42, -90, 0]
CAMERA_FOV = 26
CAMERA_POSITION = (28.38, 23.75, 0)  # stage-local, the same for every stage

# Crate platform: one row of three slots behind the grid; in each slot the
# buy pad stands on the left and the crate it fills on the right.
PLATFORM_POSITION = (1.0, 0, 0)
SLOT_Z = (-2.35, 0.0, 2.35)
PAD_OFFSET_Z = -0.6   # from the slot's centre
CRATE_OFFSET_Z = 0.55

# Merge grid: 4 cells deep (x) by 5 across (z) of CELL units: 20 cells, one
# per dish the stage has room for.
CELL = 1.4
GRID_CELLS_X = 4
GRID_CELLS_Z = 5
GRID_CENTRE_X = 4.8
GRID_HALF_X = CELL * GRID_CELLS_X / 2
GRID_HALF_Z = CELL * GRID_CELLS_Z / 2

# Sell counter in front of the grid, across its whole width.
SELL_X = GRID_CENTRE_X + GRID_HALF_X + 1.0
SELL_DEPTH = 1.3
SELL_WIDTH = 3.4

# The street begins past the board.
STREET_SHIFT_X = 3.0


def view_elevation(x):
    """Degrees above the floor at which the camera sees floor point x."""
    return math.degrees(math.atan2(CAMERA_POSITION[1], CAMERA_POSITION[0] - x))
