"""Graffiti Skatepark: a concrete plaza with painted lines, quarter pipes, a funbox and
a grind rail behind it, a long wall sprayed in bright tags, a chain fence, street lamps
and tower blocks under a clear blue sky with clouds; more tags, cones and drifting
dust on capable devices."""
from scenery.kit import (blended, box, clouds, cylinder, group, land, node, particles, plane, prop, quad, r, scatter,
                         sky, sky_looks, sphere, sun_light, template, tiled_floor, toon, unlit)

NAME = "Graffiti Skatepark"
SEA = False

TAGS = ["#ff3d7f", "#ffd23a", "#29c7e8", "#7cf03a", "#a65cff", "#ff7a1f"]

PALETTE = dict(sky_looks(["#d8f0ff", "#bfe6ff", "#a3d9ff", "#86caff", "#6cb9fa", "#56a6f0", "#4592e0", "#377fcc"]), **{
    "Concrete": toon("#7f8186", 0.5), "ConcreteDark": toon("#6c6e73", 0.5), "Joint": toon("#4c4e53", 0.5),
    "Paint": toon("#f4f4ee", 0.5), "Ramp": toon("#8c9098", 0.5), "Coping": toon("#5d6470", 0.4),
    "Rail": toon("#d8dde4", 0.3), "Wall": toon("#8a8278", 0.5), "Brick": toon("#a05a46", 0.6),
    "Fence": toon("#6d7682", 0.4), "Asphalt": unlit("#5f636b"),
    "Lamp": toon("#3a3f48", 0.4), "LampGlow": unlit("#fff6d2"), "Cone": toon("#ff7a1f", 0.5),
    "TowerA": unlit("#d7b8a0"), "TowerB": unlit("#b8c4d6"), "TowerC": unlit("#c9a7b8"), "Window": unlit("#6a88a8"),
    "Cloud": unlit("#ffffff"), "Sun": unlit("#fffdf0"), "Glow": blended(), "Dust": blended("#d8d0c0"),
}, **{"Tag%d" % i: toon(c, 0.4) for i, c in enumerate(TAGS)})


def quarter_pipe(name, position, length, rotation=0):
    """A ramp rising away from the plaza: a tilted slab on a block, with a coping bar."""
    return group(name, [
        prop("Block", [1.3, 0.7, 0], box([1.2, 1.4, length]), "Ramp"),
        prop("Slope", [0.15, 0.62, 0], box([2.1, 0.12, length]), "Ramp", rotation=[0, 0, 35]),
        prop("Deck", [1.9, 1.42, 0], box([1.2, 0.06, length]), "ConcreteDark"),
        prop("Coping", [0.72, 1.44, 0], cylinder(0.05, length, 8, axis=2), "Coping")], position, rotation=[0, rotation, 0])


def funbox(position):
    return group("Funbox", [
        prop("Top", [0, 0.35, 0], box([2.0, 0.7, 3.0]), "Ramp"),
        prop("BankA", [0, 0.3, -2.1], box([2.0, 0.1, 1.5]), "Ramp", rotation=[-25, 0, 0]),
        prop("BankB", [0, 0.3, 2.1], box([2.0, 0.1, 1.5]), "Ramp", rotation=[25, 0, 0]),
        prop("Ledge", [-1.0, 0.72, 0], box([0.08, 0.06, 3.0]), "Coping"),
        prop("Tag", [-1.01, 0.35, 0.2], quad(1.6, 0.5), "Tag1", rotation=[0, 90, 0])], position)


def grind_rail(position, length):
    return group("GrindRail", [
        prop("Bar", [0, 0.45, 0], cylinder(0.04, length, 8, axis=2), "Rail"),
        prop("LegA", [0, 0.22, -length / 2 + 0.3], box([0.06, 0.45, 0.06]), "Rail"),
        prop("LegB", [0, 0.22, length / 2 - 0.3], box([0.06, 0.45, 0.06]), "Rail")], position)


def graffiti_wall(x, z0, z1, seed):
    """A long wall facing the camera, sprayed with overlapping panels and stripes."""
    length = z1 - z0
    kids = [prop("Wall", [0, 1.6, 0], box([0.4, 3.2, length]), "Wall"),
            prop("Cap", [0, 3.25, 0], box([0.5, 0.1, length + 0.1]), "Brick")]
    a = seed
    for i in range(int(length / 1.6)):
        a = (a * 69069 + 1) % 4294967296
        w, h = 1.2 + (a >> 8) % 10 / 6.0, 0.8 + (a >> 12) % 10 / 7.0
        y = 0.6 + h / 2 + (a >> 16) % 4 * 0.2
        kids.append(prop("Tag%d" % i, [-0.21, r(min(y, 3.1 - h / 2)), -length / 2 + 0.8 + i * 1.6],
                         quad(r(w), r(h)), "Tag%d" % ((a >> 20) % len(TAGS)), rotation=[0, 90, (a >> 4) % 30 - 15]))
    return group("GraffitiWall", kids, [x, 0, (z0 + z1) / 2])


def fence(x, z0, z1):
    kids = []
    n = int((z1 - z0) / 2.5)
    for i in range(n + 1):
        kids.append(prop("Post%d" % i, [0, 1.1, z0 + i * 2.5 - (z0 + z1) / 2], cylinder(0.04, 2.2, 6), "Fence"))
    for k, y in enumerate((0.1, 1.1, 2.15)):
        kids.append(prop("Rail%d" % k, [0, y, 0], cylinder(0.025, z1 - z0, 6, axis=2), "Fence"))
    for k in range(int((z1 - z0) / 0.5)):
        kids.append(prop("Wire%d" % k, [0, 1.1, z0 + k * 0.5 + 0.25 - (z0 + z1) / 2], box([0.01, 2.1, 0.01]), "Fence",
                         rotation=[(-30, 30)[k % 2], 0, 0]))
    return group("Fence", kids, [x, 0, (z0 + z1) / 2])


def lamp(name, position):
    return group(name, [prop("Pole", [0, 2.5, 0], cylinder(0.07, 5, 8), "Lamp"),
                        prop("Arm", [-0.45, 4.95, 0], box([0.9, 0.08, 0.1]), "Lamp"),
                        prop("Head", [-0.85, 4.85, 0], box([0.4, 0.12, 0.25]), "Lamp"),
                        prop("Bulb", [-0.85, 4.78, 0], box([0.32, 0.04, 0.18]), "LampGlow")], position)


def tower(name, x, z, w, h, look):
    kids = [prop("Block", [0, h / 2, 0], box([w, h, w]), look)]
    rows, cols = int(h / 3.2), max(1, int(w / 2.6))
    for i in range(rows):
        kids.append(prop("Row%d" % i, [-w / 2 - 0.05, 2 + i * 3.2, 0], quad(w * 0.85, 1.2), "Window",
                         rotation=[0, 90, 0]))
    del cols
    return group(name, kids, [x, -0.1, z])


def dressing():
    floor = tiled_floor(["Concrete", "ConcreteDark"], tile=3.0, grout="Joint", pattern=lambda i, j: (i * 2 + j) % 3 // 2)
    lines = node("Lines", children=[
        prop("LineA", [-3.5, 0.004, 3], plane(0.12, 30), "Paint"),
        prop("LineB", [3.0, 0.004, 3], plane(0.12, 30), "Paint", receive=True),
        prop("Circle0", [-5, 0.004, -9], plane(2.0, 0.12), "Tag2"),
        prop("Circle1", [-5, 0.004, 15.5], plane(2.0, 0.12), "Tag0")])
    static = [
        land("Asphalt"), floor, lines,
        quarter_pipe("PipeBack", [8.2, 0, 3], 14), quarter_pipe("PipeLeft", [-1, 0, -13.5], 9, rotation=90),
        quarter_pipe("PipeRight", [-1, 0, 19.5], 9, rotation=-90),
        funbox([5.2, 0, -5.5]), grind_rail([5.0, 0, 9.5], 5),
        graffiti_wall(19, -22, 28, 5),
        fence(24, -40, 46),
        lamp("LampA", [11.5, 0, -12]), lamp("LampB", [11.5, 0, 4]), lamp("LampC", [11.5, 0, 19]),
        node("Towers", children=[tower("Tower%d" % i, x, z, w, h, look) for i, (x, z, w, h, look) in enumerate((
            (80, -70, 16, 30, "TowerA"), (90, -30, 14, 22, "TowerB"), (100, 10, 18, 40, "TowerC"), (85, 45, 15, 26, "TowerA"),
            (95, 80, 20, 34, "TowerB"), (140, -110, 24, 60, "TowerC"), (150, 110, 26, 50, "TowerA"),
            (170, -20, 22, 70, "TowerB")))]),
        clouds("Clouds", [(280, 70, -120, 18), (280, 95, 10, 24), (280, 60, 130, 16), (280, 120, -40, 14)], "Cloud"),
        sky(disc=([292, 110, -90], 9, "Sun"), glow=("#ffffff60", 50)),
    ]
    bits = scatter(14, 71, (9, 17), (-14, 20))
    extras = [node("Cones", children=[
        group("Cone%d" % i, [prop("Base", [0, 0.02, 0], box([0.36, 0.04, 0.36]), "Cone"),
                             prop("Body", [0, 0.27, 0], cylinder(0.12, 0.5, 8), "Cone", scale=[1, 1, 1]),
                             prop("Band", [0, 0.3, 0], cylinder(0.125, 0.08, 8), "Paint")], [x, 0, z])
        for i, (x, z) in enumerate(bits[:6])]),
        node("Stickers", children=[prop("Sticker%d" % i, [18.78, 0.4 + (i % 3) * 0.35, z], quad(0.35, 0.25),
                                        "Tag%d" % (i % len(TAGS)), rotation=[0, 90, 0])
                                   for i, (_, z) in enumerate(bits)]),
        node("Balls", children=[prop("Ball%d" % i, [10 + i % 2, 0.15, -8 + i * 5], sphere(0.15, 8, 6), "Tag%d" % i)
                                for i in range(3)]),
        particles("Dust", [6, 0.8, 3], [12, 1.2, 30], "Dust", 5, (3, 5), [0.2, 0.5], "#e8e0d080", speed=[0.1, 0.3],
                  gravity=-0.01),
    ]
    light = sun_light([55, 30, 0], "#fffaf0", 0.9, "#7d8aa0")
    return template(2, PALETTE, light, static, extras)
