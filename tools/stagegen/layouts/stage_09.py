"""ZEN GARDEN: raked gravel, stones and a tea bench; the final is the six-jump run."""
from stage_scene import FAR, PLAIN, board_level, final_chain, level
import level_props as P

FINAL = "six"
ADD_COLOR = "#f6f4ec"
# What the scenery keeps clear: the jump lane from the camera's side to past the rings.
PLAY_AREA = {"x": [-7, 1.6], "y": [0.02, 5], "z": [-1.5, 8.5]}

def levels():
    return [
        level(0),                                   # land in gainer mode
        level(1, FAR),                              # short of the rings, outside them
        board_level(2, 5.0, 3.0),                   # three flips
        level(3, (1.2, (1.2, 2.2, 3.4)), props=[P.chair([0, 0, 1.2])]),  # land on the bench
        board_level(4, 5.0, 2.8),                   # wait 2 s before the first tuck
        # Beyond the rings, outside them (a long squat); the run's last jump, in gainer
        # mode, comes down inside the middle ring from a short squat.
        level(5, (1.3, (0.8, 1.6, 2.4))),
    ]
