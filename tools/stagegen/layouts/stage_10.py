"""Parkour Academy: a training yard of springboards, a lawn and marked distances;
the final's trampolines give the air for ten tucks."""
from stage_scene import FAR, PLAIN, board_level, final_chain, level
import level_props as P

ADD_COLOR = "#ffffff"
# What the scenery keeps clear: the jump lane from the camera's side to past the rings.
PLAY_AREA = {"x": [-7, 1.6], "y": [0.02, 8], "z": [-1.5, 16.5]}
FINAL = "single"

FINAL_PROPS = final_chain([[0, 1.2], [0, 6.2]], [3.0, 3.0], [0, 11.2])


def levels():
    return [
        level(0),                                   # inner ring without a flip
        level(1),                                   # an odd score
        level(2),                                   # two flips inside the rings
        board_level(3, 5.25, 2.4, (0.8, 1.6, 2.4), rings_z=9.0),  # 4.9 to 5.6 m away, off the rings
        level(4, (1.4, (1.2, 2.2, 3.4)), props=[P.grass([0, 0, 2.0], [3.0, 2.8])]),  # land on the grass
        level(5),                                   # one flip inside the rings
        FINAL_PROPS[0],
    ]


def bounce():
    return FINAL_PROPS[1]
