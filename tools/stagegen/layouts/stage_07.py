"""Sun Castle: a castle bailey in full sun, a gatehouse roof to land on; the final
is the six-jump run."""
from stage_scene import FAR, PLAIN, board_level, final_chain, level
import level_props as P

FINAL = "six"
ADD_COLOR = "#fff6e0"
# What the scenery keeps clear: the jump lane from the camera's side to past the rings.
PLAY_AREA = {"x": [-7, 1.6], "y": [0.02, 5], "z": [-1.5, 8.5]}

def levels():
    return [
        board_level(0, 5.0, 2.8),                   # wait 2 s before the first tuck
        level(1),                                   # middle ring without a flip
        level(2, FAR),                              # short of the rings, outside them
        level(3),                                   # middle ring without tucking
        level(4),                                   # land wearing a weapon
        level(5, (2.3, (1.2, 2.2, 3.4)), props=[P.roof([0, 0, 2.3], 2.6, 2.6, 0.8)]),  # land on the roof
    ]
