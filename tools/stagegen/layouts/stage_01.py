"""Bamboo Shrine: a shrine court in a bamboo grove. Launches from the shrine's stone
flags; the tuck-heavy levels come down on a springboard that throws the ninja on."""
from stage_scene import FAR, PLAIN, board_level, final_chain, level
import level_props as P

FINAL = "six"
ADD_COLOR = "#fff4e8"
# What the scenery keeps clear: the jump lane from the camera's side to past the rings.
PLAY_AREA = {"x": [-7, 1.6], "y": [0.02, 5], "z": [-1.5, 8.5]}

def levels():
    return [
        level(0),                                   # crash any way
        level(1),                                   # wait 1 s before the first tuck, land
        level(2, (1.0, (1.4, 2.4, 3.4))),           # inner ring
        board_level(3, 5.0, 2.6),                   # four tucks, land
        board_level(4, 5.0, 3.0),                   # three flips
        level(5),                                   # land without tucking
    ]


def simple_levels():
    """The simple set: the same levels with wider rings and a guide to them."""
    return [
        level(0, (1.0, (1.4, 2.6, 3.8)), parent="Simple"),
        level(1, (1.0, (1.4, 2.6, 3.8)), parent="Simple"),
        level(2, (1.0, (1.6, 2.6, 3.8)), parent="Simple"),
        board_level(3, 5.0, 2.8, (1.6, 2.6, 3.8), parent="Simple"),
        board_level(4, 5.0, 3.2, (1.6, 2.6, 3.8), parent="Simple"),
        level(5, (1.0, (1.4, 2.6, 3.8)), parent="Simple"),
    ]


def simple_scenery():
    """Normal set: nothing extra. Simple set: guide lights on the floor to the rings."""
    return {}, {"children": P.guide(1.0)}
