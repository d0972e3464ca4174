"""Parkour Academy: a training yard of blue mats on a rubber track: vaulting boxes,
stacked blocks, a scaffold of bars, a climbing wall with coloured holds and the
academy's brick hall with its clock, under a bright sky; more holds, cones and flags
on capable devices."""
from scenery.kit import (box_around, additive, box, clouds, cylinder, group, hills, land, node, particles, prop, quad, r, scatter,
                         sky, sky_looks, sphere, sun_light, template, tiled_floor, toon, unlit)

NAME = "Parkour Academy"
SEA = False

HOLDS = ["#ff4a4a", "#ffd23a", "#3ac8ff", "#6ae05a", "#c86aff"]

PALETTE = dict(sky_looks(["#e8f6ff", "#d2eeff", "#bce4ff", "#a4d8ff", "#8ccaff", "#74bbfa", "#5eabf2", "#4c9ae6"]), **{
    "Mat": toon("#2f6ac0", 0.5), "MatLight": toon("#3a7ad0", 0.5), "Seam": toon("#1e3a6a", 0.5),
    "Track": toon("#b0463a", 0.6), "Line": toon("#e8e8e8", 0.5), "Grass": unlit("#5e9a4a"),
    "Box": toon("#c8a070", 0.6), "BoxTop": toon("#8a3a30", 0.6), "Block": toon("#9a9ca4", 0.5),
    "Bar": toon("#c8ccd4", 0.3), "Panel": toon("#5a5f6a", 0.5), "Brick": toon("#a04e3a", 0.6),
    "Trim": toon("#e8e0d0", 0.5), "Glass": unlit("#8ab8d8"), "Clock": unlit("#fff8e8"), "Hand": toon("#222222", 0.5),
    "Tree": toon("#4a8a40", 0.7), "Trunk": toon("#5a4030", 0.7), "Hill": unlit("#86b47a"),
    "Cloud": unlit("#ffffff"), "Sun": unlit("#fffdf0"), "Glow": additive(), "Chalk": additive("#ffffff"),
}, **{"Hold%d" % i: toon(c, 0.5) for i, c in enumerate(HOLDS)})


def vault_box(name, position, tiers, turn=0):
    kids = [prop("Tier%d" % i, [0, 0.2 + i * 0.4, 0], box([1.2 - i * 0.05, 0.38, 1.8 - i * 0.05]), "Box")
            for i in range(tiers)]
    kids.append(prop("Top", [0, tiers * 0.4 + 0.05, 0], box([1.1, 0.1, 1.7]), "BoxTop"))
    return group(name, kids, position, rotation=[0, turn, 0])


def scaffold(position):
    kids = []
    for i in range(4):
        for j in range(3):
            kids.append(prop("Post%d_%d" % (i, j), [i * 2.0, 2.0, j * 2.5], cylinder(0.06, 4, 8), "Bar"))
    for k, y in enumerate((1.2, 2.6, 4.0)):
        for j in range(3):
            kids.append(prop("RailX%d_%d" % (k, j), [3, y, j * 2.5], cylinder(0.05, 6, 8, axis=0), "Bar"))
        for i in range(0, 4, 3):
            kids.append(prop("RailZ%d_%d" % (k, i), [i * 2.0, y, 2.5], cylinder(0.05, 5, 8, axis=2), "Bar"))
    return group("Scaffold", kids, position)


def climbing_wall(position, holds):
    kids = [prop("Wall", [0, 3, 0], box([0.3, 6, 8]), "Panel")]
    a = 3
    for i in range(holds):
        a = (a * 1103515245 + 12345) % 2147483648
        y, z = 0.5 + (a >> 8) % 100 / 100.0 * 5.2, -3.6 + (a >> 16) % 100 / 100.0 * 7.2
        kids.append(prop("Hold%d" % i, [-0.18, r(y), r(z)], sphere(0.1 + i % 3 * 0.03, 6, 4), "Hold%d" % (i % len(HOLDS)),
                         scale=[0.6, 1, 1]))
    return group("ClimbingWall", kids, position)


def hall():
    kids = [prop("Body", [0, 5, 0], box([10, 10, 40]), "Brick"),
            prop("Cornice", [-0.1, 10.1, 0], box([10.4, 0.4, 40.4]), "Trim"),
            prop("Tower", [0, 12, 0], box([5, 4, 5]), "Brick"),
            prop("TowerCap", [0, 14.2, 0], box([5.4, 0.4, 5.4]), "Trim"),
            prop("Clock", [-2.55, 12, 0], cylinder(1.4, 0.1, 20, axis=0), "Clock"),
            prop("HandH", [-2.65, 12.4, 0], box([0.05, 0.9, 0.12]), "Hand"),
            prop("HandM", [-2.65, 12, -0.5], box([0.05, 0.12, 1.1]), "Hand")]
    for row, y in enumerate((2.5, 6.5)):
        for k in range(8):
            kids.append(prop("Window%d_%d" % (row, k), [-5.03, y, -17.5 + k * 5], quad(2.4, 2.2), "Glass",
                             rotation=[0, 90, 0]))
    return group("Hall", kids, [42, 0, 3])


def dressing():
    floor = tiled_floor(["Mat", "MatLight"], tile=2.0, grout="Seam", pattern=lambda i, j: (i + j) % 2)
    track = node("Track", children=[
        box_around("Lanes", [20, -0.04, 3], [36, 0.02, 90], "Track")] +
        [prop("Lane%d" % i, [10 + i * 1.2, -0.025, 3], box([0.06, 0.01, 90]), "Line") for i in range(6)])
    trees = [(30, z) for z in (-40, -30, 36, 46)] + [(60, z) for z in (-45, -30, 40, 55)]
    static = [
        land("Grass", y=-0.06), floor, track,
        vault_box("VaultA", [5.4, 0, -7], 3), vault_box("VaultB", [5.6, 0, 13.5], 4, 20),
        group("Blocks", [prop("Block0", [0, 0.5, 0], box([2, 1, 2]), "Block"),
                         prop("Block1", [0.6, 1.5, 0.3], box([1.5, 1, 1.5]), "Block"),
                         prop("Block2", [0, 0.4, 2.2], box([1.4, 0.8, 1.4]), "Block")], [12, 0, -4]),
        scaffold([15, 0, 4]), climbing_wall([24, 0, -12], 40),
        hall(),
        node("Trees", children=[group("Tree%d" % i, [prop("Trunk", [0, 1.5, 0], cylinder(0.25, 3, 8), "Trunk"),
                                                     prop("Crown", [0, 4, 0], sphere(2.2, 12, 7), "Tree")], [x, 0, z])
                                for i, (x, z) in enumerate(trees)]),
        hills("Hills", [(160, -20, -100, 80, 0.4), (170, -20, 100, 80, 0.35)], "Hill"),
        clouds("Clouds", [(280, 80, -100, 20), (280, 110, 40, 26), (280, 70, 150, 18)], "Cloud"),
        sky(disc=([292, 120, 80], 9, "Sun"), glow=("#ffffff60", 50)),
    ]
    cones = scatter(8, 13, (9, 20), (-12, 18))
    extras = [
        climbing_wall([24, 0, 18], 40),
        node("Cones", children=[prop("Cone%d" % i, [x, 0.2, z], cylinder(0.14, 0.4, 8), "Hold%d" % (i % 2))
                                for i, (x, z) in enumerate(cones)]),
        node("Flags", children=[group("Flag%d" % i, [prop("Pole", [0, 2, 0], cylinder(0.04, 4, 6), "Bar"),
                                                     prop("Cloth", [0, 3.5, 0.4], box([0.03, 0.7, 0.8]),
                                                          "Hold%d" % (i % len(HOLDS)))], [36, 0, -16 + i * 8])
                                for i in range(5)]),
        particles("Chalk", [5.5, 1.5, 13.5], [2, 1, 2], "Chalk", 3, (2, 3), [0.1, 0.2], "#ffffff60", speed=[0.05, 0.1]),
    ]
    light = sun_light([50, 20, 0], "#fffaf0", 0.85, "#8494a8")
    return template(10, PALETTE, light, static, extras)
