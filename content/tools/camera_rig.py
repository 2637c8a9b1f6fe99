"""The level's camera rig.

The screen's camera ("Main Camera", tagged MainCamera) carries the engine
Camera and a CameraBrain; it follows the live virtual camera of the highest
priority. The player's view is a separate object with the VirtualCamera
(priority 10), the CameraConstantWidth that drives its lens and the
PlayerPosition that moves it from stage to stage. A stage's overlook camera
is another virtual camera of a higher priority: activating it blends the
screen there, deactivating it blends back.

Both start where the board's camera point of the first stage is, so the
picture is the one the board layout was measured for.
"""

import board_layout as board

VIEW_PRIORITY = 10
BLEND_TIME = 1.0       # seconds the screen takes to move to a newly live view
NEAR_CLIP = 0.5
FAR_CLIP = 250
# The view may sit a little before the first stage; once the last world is
# open it may reach just past the last stage's camera point.
BOTTOM_BORDER = -2.0
TOP_BORDER = 13.0      # the first world only: the next stage stays out of reach
LAST_STAGE_MARGIN = 1.0


def _node(oid, name, position, components, euler=None, tag=None):
    o = {"id": oid, "name": name, "position": [round(v, 3) for v in position]}
    if euler:
        o["euler"] = euler
    if tag:
        o["tag"] = tag
    o["components"] = components
    return o


def rig(look, grids, stage_z, controls_ref):
    """The screen camera, the player's view and the point a drag of the view chases."""
    first, second, third = (board.CAMERA_POSITION[2] + z for z in stage_z)
    screen = _node("mainCamera", "Main Camera", board.CAMERA_POSITION, [
        {"type": "Camera", "values": {"fieldOfView": board.CAMERA_FOV, "nearClip": NEAR_CLIP, "farClip": FAR_CLIP,
                                      "backgroundColor": look["skyHorizon"]}},
        {"type": "CameraBrain", "values": {"blendTime": BLEND_TIME}},
    ], euler=board.CAMERA_EULER, tag="MainCamera")
    view = _node("playerPosition", "PlayerView", board.CAMERA_POSITION, [
        {"type": "VirtualCamera", "values": {"priority": VIEW_PRIORITY, "lens": {
            "fieldOfView": board.CAMERA_FOV, "nearClip": NEAR_CLIP, "farClip": FAR_CLIP}}},
        # Keeps the board's width on every screen shape.
        {"type": "CameraConstantWidth", "values": {"defaultResolution": [1080, 1920], "widthOrHeight": 0}},
        # The merge grids of the three stages, in local-tier order.
        {"type": "PlayerPosition", "values": {
            "playerControls": controls_ref,
            "woodMergeGrid": grids[0], "foodMergeGrid": grids[1], "metalMergeGrid": grids[2],
            "firstStageZPos": first, "thirdStageZPos": third, "secondStageZPos": second,
            "botomBorder": BOTTOM_BORDER, "topBorder": TOP_BORDER, "targetToFolow": "#viewTarget",
            "maxZPosition": third + LAST_STAGE_MARGIN}},
    ], euler=board.CAMERA_EULER)
    target = _node("viewTarget", "ViewTarget", board.CAMERA_POSITION, [])
    return [screen, view, target]
