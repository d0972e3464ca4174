"""Misty Valley: a mountain terrace above the mist with a shrine gate to land on;
its final is the six-jump run."""
from stage_scene import FAR, PLAIN, board_level, final_chain, level
import level_props as P

FINAL = "six"
ADD_COLOR = "#eef2f4"
# What the scenery keeps clear: the jump lane from the camera's side to past the rings.
PLAY_AREA = {"x": [-7, 1.6], "y": [0.02, 5], "z": [-1.5, 8.5]}

def levels():
    return [
        level(0),                                   # inside the rings in gainer mode
        level(1),                                   # middle ring without a flip
        level(2, (1.0, (1.4, 2.4, 3.4))),           # inner ring, one flip
        board_level(3, 5.0, 3.2),                   # wait 3 s before the first tuck
        level(4, (1.2, (1.2, 2.2, 3.4)), props=[P.gate([0, 0, 1.2], 3.2, 1.1)]),  # land on the gate
        level(5, FAR),                              # short of the rings, outside them
    ]
