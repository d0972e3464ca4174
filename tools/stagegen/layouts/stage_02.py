"""Graffiti Skatepark: a concrete park of rails, hoops and a painted purple bowl
floor. The final is a run of two trampolines for five flips."""
from stage_scene import FAR, PLAIN, board_level, final_chain, level
import level_props as P

ADD_COLOR = "#ffffff"
# What the scenery keeps clear: the jump lane from the camera's side to past the rings.
PLAY_AREA = {"x": [-7, 1.6], "y": [0.02, 8], "z": [-1.5, 16.5]}
FINAL = "single"

FINAL_PROPS = final_chain([[0, 1.2], [0, 6.2]], [3.0, 3.0], [0, 11.2])


def levels():
    return [
        level(0, props=[P.head_bar([0, 0, 0.6], height=2.3)]),   # hit something with the head
        level(1),                                               # two flips
        level(2, FAR),                                          # one flip, short of the rings
        level(3, props=[P.hole([0, 2.2, 3.2])]),                # land without passing the hoop
        level(4),                                               # one flip in gainer mode
        level(5, props=[P.purple_floor([0, 0, 2.0], [3.0, 2.8])]),  # land on the purple floor
        FINAL_PROPS[0],
    ]


def bounce():
    return FINAL_PROPS[1]
