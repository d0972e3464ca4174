"""Bamboo Shrine: a flagstone yard in a bamboo grove, a small shrine hall and its torii
to the left, moss and stone lanterns, green misty hills under a pale jade sky;
fireflies and a denser grove on capable devices."""
from scenery.kit import (additive, backdrop, box, cone, cylinder, group, hip_roof, hills, land, node, particles,
                         prop, r, ridge, scatter, sky, sky_looks, sphere, sun_light, template, tiled_floor, toon,
                         unlit)

NAME = "Bamboo Shrine"
SEA = False

PALETTE = dict(sky_looks(["#f4f1c8", "#e6efc0", "#cfe6b8", "#b4dbb2", "#98cdb0", "#7dbcaa", "#66a8a4", "#53939c"]), **{
    "Flag": toon("#9c9a8c"), "FlagDark": toon("#85847a"), "Moss": toon("#5f7f3c", 0.7), "MossDark": toon("#4b6a30", 0.7),
    "Bamboo": toon("#7fae4a", 0.7), "BambooDark": toon("#5e8f35", 0.7), "BambooNode": toon("#c9d67a", 0.7),
    "Leaves": toon("#4f8a3a", 0.7), "LeavesLight": toon("#6da449", 0.7),
    "Stone": toon("#8a877c"), "PaleStone": toon("#aaa697"),
    "Vermilion": toon("#d2452c"), "Roof": toon("#4a4a40"), "Wood": toon("#7a5436"), "Plaster": toon("#ece4cc"),
    "Rope": toon("#e8d59a"), "Paper": unlit("#fff4d6"), "LanternGlow": unlit("#ffd27a"),
    "HillNear": unlit("#7fa878"), "HillMid": unlit("#a0bf92"), "HillFar": unlit("#c3d6ad"),
    "Sun": unlit("#fffbe4"), "Glow": additive(), "Firefly": additive("#e9ff8a"),
    "GroundFar": unlit("#6f8f48"),
})


def bamboo(name, x, z, height, look="Bamboo", seed=0):
    kids = [prop("Stalk", [0, height / 2, 0], cylinder(0.09, height, 6), look)]
    for k in range(1, int(height / 2.2)):
        kids.append(prop("Node%d" % k, [0, k * 2.2, 0], cylinder(0.105, 0.06, 6), "BambooNode"))
    for k, (dx, dy, dz) in enumerate(((0.4, 0, 0.2), (-0.3, -0.9, -0.3))):
        kids.append(prop("Leaves%d" % k, [dx, height + dy - 0.2, dz], sphere(0.75, 6, 4),
                         ("Leaves", "LeavesLight")[(k + seed) % 2], scale=[1.2, 0.35, 0.9]))
    return group(name, kids, [x, 0, z], rotation=[(seed * 7) % 5 - 2, 0, (seed * 11) % 7 - 3])


def grove(name, points, seed):
    return node(name, children=[bamboo("Bamboo%d" % i, x, z, 5.5 + (i * 37 + seed) % 40 / 10.0,
                                       ("Bamboo", "BambooDark")[(i + seed) % 2], i + seed)
                                for i, (x, z) in enumerate(points)])


def stone_lantern(name, position):
    return group(name, [
        prop("Base", [0, 0.12, 0], box([0.6, 0.24, 0.6]), "Stone"),
        prop("Post", [0, 0.59, 0], cylinder(0.12, 0.7, 10), "PaleStone"),
        prop("Seat", [0, 0.98, 0], box([0.55, 0.1, 0.55]), "Stone"),
        prop("Light", [0, 1.2, 0], box([0.36, 0.34, 0.36]), "LanternGlow"),
        hip_roof("Roof", [0, 1.5, 0], [0.95, 0.3, 0.95], "Stone"),
        prop("Knob", [0, 1.7, 0], sphere(0.08, 8, 6), "PaleStone")], position)


def shrine():
    """A small hall on a raised floor with a sacred rope and paper streamers, steps up."""
    kids = [prop("Floor", [0, 0.5, 0], box([6, 1, 4.5]), "Wood"),
            prop("Walls", [0, 2.3, 0], box([5, 2.6, 3.6]), "Plaster"),
            prop("Doors", [-2.52, 2.1, 0], box([0.05, 2.0, 2.6]), "Wood"),
            prop("Beam", [0, 3.65, 0], box([5.4, 0.25, 4.0]), "Vermilion"),
            hip_roof("Roof", [0, 4.5, 0], [8.4, 1.6, 6.4], "Roof"),
            prop("Ridge", [0, 5.3, 0], box([0.2, 0.2, 3.0]), "Vermilion"),
            prop("Rope", [-2.7, 3.35, 0], cylinder(0.09, 3.4, 8, axis=2), "Rope")]
    for i, z in enumerate((-1.1, 0, 1.1)):
        kids.append(prop("Streamer%d" % i, [-2.75, 3.0, z], box([0.02, 0.5, 0.14]), "Paper"))
    for i in range(4):
        x, z = (-2.4, 2.4)[i % 2], (-1.7, 1.7)[i // 2]
        kids.append(prop("Pillar%d" % i, [x, 2.3, z], cylinder(0.16, 2.6, 10), "Vermilion"))
    for i in range(3):
        kids.append(prop("Step%d" % i, [-3.3 - i * 0.3, 0.85 - i * 0.3, 0], box([0.3, 0.3, 2.0]), "Stone"))
    return group("Shrine", kids, [16, 0, -8], rotation=[0, -15, 0])


def torii(name, position, scale):
    return group(name, [
        prop("PostL", [0, 3, -2.2], cylinder(0.25, 6, 10), "Vermilion"),
        prop("PostR", [0, 3, 2.2], cylinder(0.25, 6, 10), "Vermilion"),
        prop("Tie", [0, 4.9, 0], box([0.3, 0.3, 5.6]), "Vermilion"),
        prop("Lintel", [0, 6.1, 0], box([0.45, 0.4, 6.8]), "Vermilion"),
        prop("Cap", [0, 6.4, 0], box([0.55, 0.22, 7.4]), "Roof")], position, scale)


def dressing():
    def stones(i, j):
        return (i * 3 + j * 5 + i * j) % 2

    floor = tiled_floor(["Flag", "FlagDark"], tile=1.5, grout="Moss", pattern=stones)
    moss = node("MossBeds", children=[
        prop("BedFar", [14, -0.01, 3], box([12, 0.02, 60]), "Moss"),
        prop("BedLeft", [0, -0.01, -20], box([40, 0.02, 16]), "MossDark"),
        prop("BedRight", [0, -0.01, 25], box([40, 0.02, 14]), "MossDark"),
        prop("Kerb", [8.1, 0.06, 3], box([0.3, 0.16, 30]), "Stone")])
    back = [(x, z) for x, z in scatter(22, 11, (9.5, 34), (-28, 34)) if not (11 < x < 21 and -14 < z < -2)]
    left = scatter(6, 23, (-6, 8), (-26, -13))
    right = scatter(6, 37, (-6, 8), (19, 30))
    static = [
        land("GroundFar"), floor, moss,
        grove("GroveBack", back, 1), grove("GroveLeft", left, 2), grove("GroveRight", right, 3),
        stone_lantern("LanternA", [4.6, 0, -6.5]), stone_lantern("LanternB", [4.6, 0, 12.5]),
        prop("Rock0", [5.3, 0.2, 3.5], sphere(0.6, 10, 6), "Stone", scale=[1.3, 0.6, 1]),
        prop("Rock1", [6.0, 0.15, 5.2], sphere(0.4, 10, 6), "PaleStone", scale=[1.2, 0.6, 1]),
        shrine(), torii("Torii", [2, 0, 22], 0.9), torii("ToriiFar", [34, 0, -6], 1.3),
        hills("HillsNear", [(70, -8, -60, 40, 0.5), (80, -10, 20, 45, 0.45), (75, -8, 90, 38, 0.5)], "HillNear"),
        hills("HillsMid", [(140, -12, -90, 60, 0.5), (150, -14, 0, 70, 0.45), (140, -12, 110, 60, 0.5)], "HillMid"),
        ridge("Peaks", [(240, 0, -120, 70, 70), (250, 0, -10, 80, 90), (235, 0, 110, 70, 60)], "HillFar"),
        sky(disc=([292, 60, 40], 10, "Sun"), glow=("#fff6c080", 60)),
    ]
    extra_back = scatter(10, 51, (9.5, 24), (-20, 28))
    extras = [
        grove("GroveDense", extra_back, 4),
        particles("Fireflies", [4, 1.5, 3], [10, 2.5, 34], "Firefly", 6, (3, 5), [0.05, 0.11], ["#f4ff9a", "#c9ff6a"],
                  speed=[0.05, 0.2], gravity=-0.005),
    ]
    light = sun_light([40, 50, 0], "#fff3d6", 0.8, "#6f8a78")
    return template(1, PALETTE, light, static, extras)
