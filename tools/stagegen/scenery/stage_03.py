"""Camp Cactus: a plank boardwalk on desert sand with saguaro cacti, a ring of tents
round a campfire, a wagon and a water tower, red mesas and dunes under a hot orange
sky; the fire's embers, tumbleweeds and small cacti on capable devices."""
from scenery.kit import (box_around, additive, box, cone, cylinder, group, hills, land, node, particles, prop, scatter, sky,
                         sky_looks, sphere, striped_floor, sun_light, template, toon, torus, unlit)

NAME = "Camp Cactus"
SEA = False

PALETTE = dict(sky_looks(["#ffe6a8", "#ffd28a", "#ffbf74", "#ffa862", "#f78f5a", "#e27658", "#c5605c", "#a04e62"]), **{
    "Plank": toon("#b88454"), "PlankLight": toon("#c99763"), "Seam": toon("#7b5434"),
    "Sand": toon("#e6b97a", 0.7), "SandFar": unlit("#e0ad70"), "Cactus": toon("#4f8a48", 0.7),
    "CactusDark": toon("#3c7039", 0.7), "Flower": toon("#ff5f8a", 0.6),
    "Canvas": toon("#efe1c0", 0.6), "CanvasRed": toon("#d2553f", 0.6), "Pole": toon("#6f4a2c"),
    "Log": toon("#5e3b24"), "Stone": toon("#8d7c6c"), "Fire": unlit("#ffb03a"), "FireCore": unlit("#fff0a0"),
    "Wheel": toon("#4b3424"), "Metal": toon("#7c8088", 0.4),
    "MesaNear": unlit("#c8684a"), "MesaFar": unlit("#d98a6a"), "MesaTop": unlit("#b25a42"), "Dune": unlit("#eab57c"),
    "Sun": unlit("#fff4c8"), "Glow": additive(), "Ember": additive("#ffb050"), "Weed": toon("#a38552", 0.7),
})


def saguaro(name, position, height, arms):
    kids = [prop("Trunk", [0, height / 2, 0], cylinder(0.28, height, 10), "Cactus"),
            prop("Top", [0, height, 0], sphere(0.28, 10, 5), "Cactus")]
    for k, (side, y, up) in enumerate(arms):
        kids += [prop("Arm%d" % k, [side * 0.55, y, 0], cylinder(0.18, 0.7, 8, axis=0), "CactusDark"),
                 prop("ArmUp%d" % k, [side * 0.85, y + up / 2, 0], cylinder(0.18, up, 8), "CactusDark"),
                 prop("ArmTop%d" % k, [side * 0.85, y + up, 0], sphere(0.18, 8, 4), "CactusDark")]
    kids.append(prop("Flower", [0.1, height + 0.25, 0], sphere(0.1, 8, 4), "Flower"))
    return group(name, kids, position)


def tent(name, position, look, turn=0):
    return group(name, [prop("Cloth", [0, 1.1, 0], cone(1.6, 2.2, 6), look),
                        prop("Door", [-1.0, 0.6, 0], box([0.05, 1.1, 0.7]), "Pole", rotation=[0, 0, -26]),
                        prop("Pole", [0, 2.35, 0], cylinder(0.04, 0.5, 6), "Pole")], position, rotation=[0, turn, 0])


def campfire(position):
    kids = [prop("Stone%d" % i, [0.75 * c, 0.1, 0.75 * s], sphere(0.18, 8, 5), "Stone", scale=[1, 0.7, 1])
            for i, (c, s) in enumerate(((1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (-0.7, -0.7), (0, -1),
                                        (0.7, -0.7)))]
    kids += [prop("LogA", [0, 0.12, 0], cylinder(0.08, 1.1, 8, axis=0), "Log", rotation=[0, 30, 0]),
             prop("LogB", [0, 0.12, 0], cylinder(0.08, 1.1, 8, axis=0), "Log", rotation=[0, -40, 0]),
             prop("Flame", [0, 0.45, 0], cone(0.35, 0.8, 7), "Fire"),
             prop("Core", [0, 0.35, 0], cone(0.18, 0.5, 6), "FireCore")]
    for i, (x, z) in enumerate(((1.8, 0), (0, 1.8), (0, -1.8))):
        kids.append(prop("Seat%d" % i, [x, 0.2, z], cylinder(0.22, 0.4, 8), "Log"))
    return group("Campfire", kids, position)


def wagon(position):
    return group("Wagon", [
        prop("Bed", [0, 0.9, 0], box([1.8, 0.5, 3.4]), "Plank"),
        prop("Cover", [0, 1.4, 0], cylinder(1.0, 3.0, 10, axis=2), "Canvas", scale=[0.9, 1, 1]),
        prop("WheelA", [-0.95, 0.55, -1.1], torus(0.5, 0.06, 14, 5), "Wheel", rotation=[0, 0, 90]),
        prop("WheelB", [-0.95, 0.55, 1.1], torus(0.5, 0.06, 14, 5), "Wheel", rotation=[0, 0, 90]),
        prop("WheelC", [0.95, 0.55, -1.1], torus(0.5, 0.06, 14, 5), "Wheel", rotation=[0, 0, 90]),
        prop("WheelD", [0.95, 0.55, 1.1], torus(0.5, 0.06, 14, 5), "Wheel", rotation=[0, 0, 90])],
        position, rotation=[0, 15, 0])


def water_tower(position):
    kids = [prop("Tank", [0, 5.2, 0], cylinder(1.4, 2.0, 14), "Plank"),
            prop("Lid", [0, 6.6, 0], cone(1.6, 0.8, 14), "Metal"),
            prop("BandA", [0, 4.6, 0], cylinder(1.43, 0.1, 14), "Metal"),
            prop("BandB", [0, 5.8, 0], cylinder(1.43, 0.1, 14), "Metal")]
    for i, (x, z) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        kids.append(prop("Leg%d" % i, [x, 2.1, z], box([0.16, 4.2, 0.16]), "Pole"))
    return group("WaterTower", kids, position)


def mesa(name, x, z, w, h, d):
    return group(name, [prop("Body", [0, h / 2, 0], cylinder(w, h, 9), "MesaNear", scale=[1, 1, d]),
                        prop("Cap", [0, h + 0.5, 0], cylinder(w * 0.96, 1, 9), "MesaTop", scale=[1, 1, d])], [x, -1, z])


def dressing():
    # The boardwalk runs on to the end of the final's lane (its ground ends at z 30).
    floor = striped_floor(["Plank", "PlankLight"], width=0.75, seam="Seam", z=(-12, 30.75))
    sand = node("Sand", children=[
        box_around("Near", [0, -0.04, 3], [60, 0.02, 90], "Sand", hole=((-7, 8), (-12, 30.75))),
        prop("Edge", [8.0, -0.15, 3], box([0.3, 0.3, 30]), "Seam")])
    cacti = scatter(12, 5, (10, 40), (-30, 36))
    static = [
        land("SandFar", y=-0.05), floor, sand,
        saguaro("CactusA", [5.2, 0, -7.5], 3.2, [(1, 1.5, 0.9), (-1, 2.1, 0.6)]),
        saguaro("CactusB", [5.6, 0, 14.0], 2.6, [(-1, 1.3, 0.8)]),
        node("Cacti", children=[saguaro("Cactus%d" % i, [x, 0, z], 2.4 + i % 4 * 0.6,
                                        [((1, -1)[i % 2], 1.2 + i % 3 * 0.3, 0.7)]) for i, (x, z) in enumerate(cacti)]),
        tent("TentA", [11, 0, -9], "Canvas", 20), tent("TentB", [13, 0, -3], "CanvasRed", -10),
        tent("TentC", [12, 0, 12], "Canvas", 40), campfire([11, 0, 4.5]), wagon([15, 0, 19]),
        water_tower([18, 0, -17]),
        node("Mesas", children=[mesa("Mesa%d" % i, *m) for i, m in enumerate((
            (120, -70, 30, 26, 0.6), (140, 10, 40, 34, 0.5), (130, 95, 28, 22, 0.7), (95, 40, 14, 14, 0.6)))]),
        hills("Dunes", [(60, -8, -40, 30, 0.3), (70, -9, 40, 36, 0.28), (200, -30, -150, 90, 0.45),
                        (210, -30, 150, 90, 0.4)], "Dune"),
        hills("FarMesas", [(250, -10, 0, 70, 0.5)], "MesaFar"),
        sky(disc=([292, 45, -60], 14, "Sun"), glow=("#fff0b070", 64)),
    ]
    small = scatter(16, 91, (9, 26), (-22, 28))
    extras = [
        node("SmallCacti", children=[group("Small%d" % i, [prop("Body", [0, 0.3, 0], sphere(0.28, 8, 6), "CactusDark",
                                                                scale=[1, 1.2, 1]),
                                                           prop("Bloom", [0, 0.62, 0], sphere(0.07, 6, 4), "Flower")],
                                           [x, 0, z]) for i, (x, z) in enumerate(small[:10])]),
        node("Tumbleweeds", children=[prop("Weed%d" % i, [x, 0.35, z], sphere(0.35, 8, 6), "Weed")
                                      for i, (x, z) in enumerate(small[10:])]),
        particles("Embers", [11, 0.8, 4.5], [0.6, 0.4, 0.6], "Ember", 10, (1.2, 2.2), [0.04, 0.09],
                  ["#ffd060", "#ff7020"], speed=[0.3, 0.8], gravity=-0.15),
    ]
    light = sun_light([35, 120, 0], "#ffe6c0", 0.95, "#9a7468")
    return template(3, PALETTE, light, static, extras)
