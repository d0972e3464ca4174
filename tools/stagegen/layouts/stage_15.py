"""Celeste Cathedral: a cathedral roof under the stars with low arches and fallen
stones; the final's trampolines give the air for nine flips into the inner ring."""
from stage_scene import FAR, PLAIN, board_level, final_chain, level
import level_props as P

ADD_COLOR = "#eae8ff"
# What the scenery keeps clear: the jump lane from the camera's side to past the rings.
PLAY_AREA = {"x": [-7, 1.6], "y": [0.02, 10], "z": [-1.5, 24.5]}
FINAL = "single"

GROUND = [("Ground", [0.5, -0.5, 11], [16, 1, 38])]
FINAL_PROPS = final_chain([[0, 1.2], [0, 7.2], [0, 13.2]], [3.4, 3.4, 3.0], [0, 18.2], (1.6, 2.6, 3.6))


def levels():
    return [
        level(0, props=[P.head_bar([0, 0, 0.6], height=2.3)]),  # crash with a head shot
        level(1),                                   # inside the rings without a flip
        board_level(2, 5.0, 2.8),                   # wait 2 s before the first tuck
        level(3, FAR),                              # off the rings, near or far
        level(4, FAR, props=[P.rock([0, 0, 1.3], 1.3)]),  # hit the rock
        level(5),                                   # inside the rings with fewer than two flips
        FINAL_PROPS[0],
    ]


def bounce():
    return FINAL_PROPS[1]
