"""Rooftop Onsen: a bath house roof with steps, a parasol over the pool and a
lower roof; the final bounces on a trampoline to the far rings."""
from stage_scene import FAR, PLAIN, board_level, final_chain, level
import level_props as P

ADD_COLOR = "#fff2ea"
# What the scenery keeps clear: the jump lane from the camera's side to past the rings.
PLAY_AREA = {"x": [-7, 1.6], "y": [0.02, 6], "z": [-1.5, 12.5]}
FINAL = "single"

FINAL_PROPS = final_chain([[0, 2.2]], [2.4], [0, 7.2])


def levels():
    return [
        level(0, FAR),                                  # no flip, short of the rings
        level(1, (1.4, (1.2, 2.2, 3.4)), props=[P.steps([0, 0, 0.9])]),  # land on the steps
        board_level(2, 5.0, 2.6),                       # four tucks
        level(3, (1.6, (1.2, 2.2, 3.4)), props=[P.parasol([0.5, 0, 0.4], 0.9, 2.0)]),  # brush the parasol, land
        level(4),                                       # land without tucking
        level(5, (2.3, (1.2, 2.2, 3.4)), props=[P.roof([0, 0, 2.3], 2.6, 2.6, 0.7)]),  # land on the roof
        FINAL_PROPS[0],
    ]


def bounce():
    return FINAL_PROPS[1]
