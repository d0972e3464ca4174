"""Windmill Resort: a seaside resort with windmills, a gate, a net and a hoop; the
final is a run of trampolines, two flips between bounces."""
from stage_scene import FAR, PLAIN, board_level, final_chain, level
import level_props as P

ADD_COLOR = "#ffffff"
# What the scenery keeps clear: the jump lane from the camera's side to past the rings.
PLAY_AREA = {"x": [-7, 1.6], "y": [0.02, 8], "z": [-1.5, 22.5]}
FINAL = "single"

GROUND = [("Ground", [0.5, -0.5, 11], [16, 1, 38])]
FINAL_PROPS = final_chain([[0, 1.2], [0, 7.2], [0, 13.2]], [3.6, 3.6, 3.0], [0, 18.2],
                    extra=[P.windmill([3.2, 3.5, 9.0])])


def levels():
    return [
        board_level(0, 5.0, 2.6),                   # three tucks
        level(1),                                   # inside the rings in gainer mode
        level(2, (1.2, (1.2, 2.2, 3.4)), props=[P.gate([0, 0, 1.2], 3.2, 1.1)]),  # land on the gate
        level(3, FAR),                              # short of the rings, outside them
        level(4, props=[P.hole([0, 2.4, 0.7], 1.0)]),  # pass through the hoop
        level(5, FAR, props=[P.net([0, 0, 1.7]), P.swinging_beam([2.6, 1.2, 3.2])]),  # hit the net
        FINAL_PROPS[0],
    ]


def bounce():
    return FINAL_PROPS[1]
