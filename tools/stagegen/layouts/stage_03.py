"""Camp Cactus: a desert camp with cactus barriers, a cabin and springboards; the
final bounces the ninja over the dunes for five gainer flips."""
from stage_scene import FAR, PLAIN, board_level, final_chain, level
import level_props as P

ADD_COLOR = "#fff0dc"
# What the scenery keeps clear: the jump lane from the camera's side to past the rings.
PLAY_AREA = {"x": [-7, 1.6], "y": [0.02, 8], "z": [-1.5, 24.5]}
FINAL = "single"

GROUND = [("Ground", [0.5, -0.5, 11], [16, 1, 38])]
FINAL_PROPS = final_chain([[0, 1.2], [0, 7.2], [0, 13.2]], [3.0, 3.0, 3.0], [0, 18.2])


def levels():
    return [
        level(0, FAR, props=[P.solid("Cactus", [0, 0.9, 1.6], [0.5, 1.8, 0.5], "Grass")]),  # crash short of the rings
        level(1),                                   # no flip in gainer mode
        board_level(2, 5.0, 3.0),                   # three flips
        level(3, FAR),                              # land outside the rings
        level(4),                                   # inside the rings without tucking
        level(5, (2.3, (1.2, 2.2, 3.4)), props=[P.roof([0, 0, 2.3], 2.6, 2.6, 0.9)]),  # land on the roof
        FINAL_PROPS[0],
    ]


def bounce():
    return FINAL_PROPS[1]
