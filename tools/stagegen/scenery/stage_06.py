"""Misty Valley: a grassy cliff-top meadow with a wooden platform at the valley's rim:
pines and boulders, a waterfall down the far cliff into a lake, and ridge after ridge
fading into white mist under a pale grey-blue sky; drifting mist banks and wild
flowers on capable devices."""
from scenery.kit import (box_around, blended, box, cone, cylinder, group, hills, land, node, particles, prop, ridge, scatter, sea,
                         sea_look, sky, sky_looks, sphere, striped_floor, sun_light, template, toon, unlit)

NAME = "Misty Valley"
SEA = True

PALETTE = dict(sky_looks(["#f2f4f2", "#e6ecee", "#d9e3ea", "#cbdae6", "#bcd0e0", "#aec6da", "#a0bcd4", "#93b2cd"]), **{
    "Board": toon("#8d7a62"), "BoardLight": toon("#9d8a70"), "Gap": toon("#5a4c3c"),
    "Grass": toon("#6f9a5a", 0.7), "GrassDark": toon("#5d8a4c", 0.7), "Cliff": toon("#7c8078", 0.7),
    "Bark": toon("#5a4636", 0.7), "Pine": toon("#3f6a4c", 0.7), "PineLight": toon("#50805a", 0.7),
    "Boulder": toon("#8e9088", 0.7), "Rope": toon("#c9b48a", 0.6),
    "Ridge1": unlit("#8aa596"), "Ridge2": unlit("#a6bcb2"), "Ridge3": unlit("#c2d2cc"), "Ridge4": unlit("#dbe5e2"),
    "Falls": unlit("#f4fbff"), "Foam": unlit("#ffffff"), "Mist": blended("#ffffff"),
    "Flower0": toon("#f4e26a", 0.6), "Flower1": toon("#f2f2ff", 0.6), "Flower2": toon("#c48ae8", 0.6),
    "Sun": unlit("#ffffff"), "Glow": blended(),
    "Lake": sea_look("#9cc4c8", "#4c7a86", height=0.06, speeds=(0.02, 0.05, 0.08)),
})


def pine(name, position, scale):
    return group(name, [prop("Trunk", [0, 1.2, 0], cylinder(0.14, 2.4, 8), "Bark"),
                        prop("Low", [0, 1.9, 0], cone(1.3, 2.2, 9), "Pine"),
                        prop("Mid", [0, 3.0, 0], cone(1.0, 1.9, 9), "PineLight"),
                        prop("Top", [0, 4.0, 0], cone(0.65, 1.6, 9), "Pine")], position, scale)


def dressing():
    floor = striped_floor(["Board", "BoardLight"], width=1.0, seam="Gap")
    meadow = node("Meadow", children=[
        box_around("Top", [0, -0.08, 3], [22, 0.1, 80], "Grass"),
        prop("Left", [0, -0.04, -26], box([22, 0.1, 24]), "GrassDark"),
        prop("Cliff", [11, -20, 3], box([0.5, 40, 80]), "Cliff"),
        prop("Beam", [8.05, -0.2, 3], box([0.3, 0.4, 30]), "Gap"),
        prop("RopeA", [8.2, 0.8, 3], cylinder(0.03, 30, 6, axis=2), "Rope")] + [
        prop("Post%d" % i, [8.2, 0.45, -12 + i * 3], cylinder(0.07, 0.9, 6), "Board") for i in range(11)])
    trees = scatter(9, 17, (3.8, 10.5), (-24, 30))
    static = [
        floor, meadow,
        node("Pines", children=[pine("Pine%d" % i, [x, 0, z], 0.8 + (i % 3) * 0.2) for i, (x, z) in enumerate(trees)]),
        prop("BoulderA", [5.0, 0.3, -4.5], sphere(0.8, 10, 6), "Boulder", scale=[1.2, 0.7, 1]),
        prop("BoulderB", [4.6, 0.2, 11.2], sphere(0.6, 10, 6), "Boulder", scale=[1.1, 0.6, 1.3]),
        group("FarCliff", [prop("Face", [0, -10, 0], box([10, 60, 70]), "Cliff"),
                           prop("Cap", [0, 20.2, 0], box([10.2, 0.4, 70.2]), "Grass"),
                           prop("Falls", [-5.05, 0, 6], box([0.1, 40, 3.5]), "Falls"),
                           prop("Foam", [-6, -19.5, 6], sphere(3, 12, 6), "Foam", scale=[1, 0.3, 1.4])],
              [75, 0, 10]),
        node("FarPines", children=[pine("FarPine%d" % i, [72 + i % 2 * 3, 20, -18 + i * 7], 2.2) for i in range(7)]),
        ridge("Ridges1", [(110, -30, -60, 50, 60), (120, -30, 50, 60, 70)], "Ridge1"),
        ridge("Ridges2", [(160, -30, -110, 70, 75), (170, -30, 0, 60, 80), (165, -30, 120, 70, 72)], "Ridge2"),
        ridge("Ridges3", [(220, -30, -60, 90, 90), (230, -30, 80, 90, 95)], "Ridge3"),
        hills("Ridges4", [(270, -40, 0, 120, 0.6)], "Ridge4"),
        sky(disc=([292, 95, -40], 8, "Sun"), glow=("#ffffff80", 64), down_to=-65),
    ]
    flowers = scatter(30, 29, (3.8, 10.5), (-24, 30))
    extras = [
        node("Flowers", children=[prop("Flower%d" % i, [x, 0.08, z], sphere(0.08, 6, 4), "Flower%d" % (i % 3))
                                  for i, (x, z) in enumerate(flowers)]),
        particles("Mist", [110, -6, 0], [40, 6, 160], "Mist", 1.5, (8, 12), [14, 24], "#ffffff50", speed=[0.2, 0.5]),
    ]
    light = sun_light([45, 30, 0], "#f4f6ff", 0.7, "#8a97a0")
    return template(6, PALETTE, light, static, extras, sea("Lake", y=-40, near_x=200))
