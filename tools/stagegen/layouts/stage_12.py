"""Twilight Vessel: a sailing ship's deck at dusk, rigging nets and a hoop; the
final's trampolines give the air for nine flips."""
from stage_scene import FAR, PLAIN, board_level, final_chain, level
import level_props as P

ADD_COLOR = "#ffe6dc"
# What the scenery keeps clear: the jump lane from the camera's side to past the rings.
PLAY_AREA = {"x": [-7, 1.6], "y": [0.02, 10], "z": [-1.5, 24.5]}
FINAL = "single"

GROUND = [("Ground", [0.5, -0.5, 11], [16, 1, 38])]
FINAL_PROPS = final_chain([[0, 1.2], [0, 7.2], [0, 13.2]], [3.4, 3.4, 3.0], [0, 18.2])


def levels():
    return [
        level(0, FAR),                              # short of the rings, outside them
        board_level(1, 5.0, 3.0),                   # three flips
        level(2),                                   # one flip
        level(3),                                   # inside the rings without tucking
        level(4, FAR, props=[P.net([0, 0, 1.7])]),  # hit the net
        level(5, FAR, props=[P.hole([0, 2.6, 0.8], 1.0)]),  # through the hoop, short of the rings
        FINAL_PROPS[0],
    ]


def bounce():
    return FINAL_PROPS[1]
