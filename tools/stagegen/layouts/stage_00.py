"""Ninja Courtyard: the dojo's terrace by the sea. Every level starts from the launch
spot of the terrace; the final throws the ninja off a trampoline to far rings."""
from stage_scene import SOLID_LAYER, box, spawn

FINAL = "single"
ADD_COLOR = "#ffffff"
# What the scenery keeps clear: the jump lane from the camera's side to past the rings.
PLAY_AREA = {"x": [-7, 1.6], "y": [0.02, 4], "z": [-1.5, 8.5]}
LAUNCH = [0, 0, 0]


def levels():
    return [
        # level 0: land with one flip (the plain jump) in the rings
        spawn(0, LAUNCH, 0.9),
        # level 1: land outside the rings (they lie beyond a plain jump)
        spawn(1, LAUNCH, 3.4, (0.8, 1.6, 2.4)),
        # level 2: one tuck, one flip
        spawn(2, LAUNCH, 0.7),
        # level 3: land short of the target, outside the rings
        spawn(3, LAUNCH, 4.4, (0.8, 1.6, 2.4)),
        # level 4: two flips
        spawn(4, LAUNCH, 0.8),
        # level 5: hold the squat until falling over
        spawn(5, LAUNCH, 1.0),
        # final: bounce off the trampoline with the feet, then land in the rings
        spawn(6, LAUNCH, 6.5, (1.2, 2.4, 3.6)),
    ]


def bounce():
    return {"name": "Bounce", "active": False, "position": LAUNCH, "children": [
        box("Trampoline", [0, 0.12, 2.4], [1.6, 0.24, 1.6], "Trampoline", layer=SOLID_LAYER,
            extra=[{"type": "Trampoline", "target": "Final/Bounce/Target", "time": 2.0}]),
        {"name": "Target", "position": [0, 0, 6.5]}]}
