"""Blizzard Village: a snowed-in fishing village with mooring piles and stone steps;
the final bounces on a trampoline, feet first, to the far rings."""
from stage_scene import FAR, PLAIN, board_level, final_chain, level
import level_props as P

ADD_COLOR = "#eef6ff"
# What the scenery keeps clear: the jump lane from the camera's side to past the rings.
PLAY_AREA = {"x": [-7, 1.6], "y": [0.02, 6], "z": [-1.5, 12.5]}
FINAL = "single"

FINAL_PROPS = final_chain([[0, 2.2]], [2.6], [0, 7.6])


def levels():
    return [
        level(0, (1.0, (1.2, 2.2, 3.4)), props=[P.pile([0, 0, 1.0], 0.6, 0.6)]),  # land on the pile
        board_level(1, 5.0, 2.8),                   # wait 2 s before the first tuck
        level(2, (1.0, (1.4, 2.4, 3.4))),           # inner ring in gainer mode
        level(3, (1.0, (1.4, 2.4, 3.4))),           # inner ring without tucking
        level(4, FAR, props=[P.step_wall([0, 0, 1.9])]),  # crash into the steps
        level(5, (1.2, (1.2, 2.2, 3.4)), props=[P.pile([0, 0, 1.2], 0.5, 0.6)]),  # land on the pile
        FINAL_PROPS[0],
    ]


def bounce():
    return FINAL_PROPS[1]
