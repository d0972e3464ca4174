"""Urban Oasis: a rooftop garden among towers; the final bounces the ninja from
roof to roof into a billboard more than 56 m away."""
from stage_scene import FAR, PLAIN, board_level, final_chain, level
import level_props as P

ADD_COLOR = "#ffffff"
# What the scenery keeps clear: the jump lane from the camera's side to past the rings.
PLAY_AREA = {"x": [-7, 1.6], "y": [0.02, 12], "z": [-1.5, 72.5]}
FINAL = "single"

GROUND = [("Ground", [0.5, -0.5, 34], [16, 1, 84])]
WALL = P.solid("Billboard", [0, 5, 62], [8, 10, 0.6], "Wall")
FINAL_PROPS = final_chain([[0, 1.2], [0, 17.2], [0, 33.2], [0, 49.2]], [3.0, 3.0, 3.0, 3.0], [0, 70], extra=[WALL])


def levels():
    return [
        level(0),                                   # inside the rings without a flip
        board_level(1, 6.7, 2.4, (0.8, 1.6, 2.4), rings_z=3.0),  # beyond the rings, 5.6 to 7 m away
        board_level(2, 5.0, 3.0),                   # three flips
        level(3),                                   # no flip in gainer mode
        level(4),                                   # wait 1 s before the first tuck
        level(5),                                   # inside the rings with fewer than three flips
        FINAL_PROPS[0],
    ]


def bounce():
    return FINAL_PROPS[1]
