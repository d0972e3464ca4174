"""Moonlight Cruiser: the after-deck of a liner at night, deck chairs, a cargo hatch
and springboards; the final's trampolines give the air for twelve tucks."""
from stage_scene import FAR, PLAIN, board_level, final_chain, level
import level_props as P

ADD_COLOR = "#dfe6ff"
# What the scenery keeps clear: the jump lane from the camera's side to past the rings.
PLAY_AREA = {"x": [-7, 1.6], "y": [0.02, 8], "z": [-1.5, 16.5]}
FINAL = "single"

FINAL_PROPS = final_chain([[0, 1.2], [0, 6.2]], [3.2, 3.2], [0, 11.2])


def levels():
    return [
        level(0),                                   # two flips
        level(1, (1.2, (1.2, 2.2, 3.4)), props=[P.chair([0, 0, 1.2])]),  # land on the chair
        board_level(2, 5.0, 3.0),                   # six tucks, inside the rings
        level(3),                                   # two flips in gainer mode
        board_level(4, 5.0, 3.0),                   # two flips a second apart
        level(5, (1.6, (1.2, 2.2, 3.4)), props=[     # land anywhere but on the deck
            P.deck([0, 0, -1.2], [4.0, 2.6]), P.surface("Hatch", [0, 0.05, 1.6], [3.0, 0.1, 3.0], "Metal")]),
        FINAL_PROPS[0],
    ]


def bounce():
    return FINAL_PROPS[1]
