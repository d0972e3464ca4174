"""KOI SQUARE: a town square round a koi pond with a carp streamer; the final's
trampolines give the air for four flips into the inner ring."""
from stage_scene import FAR, PLAIN, board_level, final_chain, level
import level_props as P

ADD_COLOR = "#ffffff"
# What the scenery keeps clear: the jump lane from the camera's side to past the rings.
PLAY_AREA = {"x": [-7, 1.6], "y": [0.02, 8], "z": [-1.5, 16.5]}
FINAL = "single"

FINAL_PROPS = final_chain([[0, 1.2], [0, 6.2]], [2.6, 2.6], [0, 11.2], (1.6, 2.6, 3.6))


def levels():
    return [
        level(0, FAR),                              # short of the rings, outside them
        level(1),                                   # inner ring without a flip
        board_level(2, 5.0, 3.0),                   # five tucks
        level(3, props=[P.carp([0, 0, 1.8], 1.6)]),  # hit the carp
        level(4),                                   # inside the rings without tucking
        level(5, (2.2, (0.8, 1.6, 3.4))),           # outer ring only
        FINAL_PROPS[0],
    ]


def bounce():
    return FINAL_PROPS[1]
