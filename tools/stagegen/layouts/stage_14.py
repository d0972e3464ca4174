"""Magma Temple: a temple terrace over a lava field with boulders; the final is the
six-jump run."""
from stage_scene import FAR, PLAIN, board_level, final_chain, level
import level_props as P

FINAL = "six"
ADD_COLOR = "#fff0e0"
# What the scenery keeps clear: the jump lane from the camera's side to past the rings.
PLAY_AREA = {"x": [-7, 1.6], "y": [0.02, 5], "z": [-1.5, 8.5]}

def levels():
    return [
        level(0, (1.0, (1.4, 2.4, 3.4))),           # inner ring in gainer mode
        level(1, FAR, props=[P.rock([0, 0, 1.3], 1.3)]),  # hit the rock
        board_level(2, 5.0, 3.0),                   # five tucks inside the rings
        level(3),                                   # land without tucking
        board_level(4, 5.0, 3.2),                   # four flips
        board_level(5, 5.0, 3.0),                   # two flips a second apart
    ]
