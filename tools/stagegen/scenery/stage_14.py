"""Magma Temple: a black basalt terrace with glowing cracks at the edge of a lava lake:
a ruined temple of dark pillars with fire bowls, a smoking volcano and jagged black
rocks under a red-brown sky; rising embers, ash and more fire bowls on capable
devices."""
from scenery.kit import (additive, near_side, sea_around, blended, box, cone, cylinder, group, hip_roof, node, particles, prop, ridge, sea,
                         sea_look, sky, sky_looks, sphere, sun_light, template, tiled_floor, toon, unlit)

NAME = "Magma Temple"
SEA = True

PALETTE = dict(sky_looks(["#ff8a3a", "#e86a34", "#c45030", "#9c3c2c", "#782e28", "#582424", "#3e1c20", "#2a161a"]), **{
    "Basalt": toon("#3a3236", 0.6), "BasaltLight": toon("#4a4044", 0.6), "Crack": unlit("#ff6a1a"),
    "Pillar": toon("#2e282c", 0.6), "Gold": toon("#d89a3a", 0.4), "Bowl": toon("#5a4a40", 0.5), "Flame": unlit("#ffb030"),
    "Roof": toon("#4a2a26", 0.6), "Rock": toon("#241e22", 0.7), "Volcano": unlit("#2e2226"),
    "VolcanoFar": unlit("#4a2e2c"), "Crater": unlit("#ff7a2a"), "Sun": unlit("#ffc080"), "Glow": additive(),
    "Ember": additive("#ffa040"), "Ash": blended("#4a4044"),
    "Lava": sea_look("#ff6a10", "#8a1a08", height=0.1, speeds=(0.02, 0.05, 0.08)),
})


def fire_bowl(name, position):
    return group(name, [prop("Stand", [0, 0.5, 0], cylinder(0.12, 1.0, 8), "Bowl"),
                        prop("Bowl", [0, 1.05, 0], cylinder(0.45, 0.25, 12), "Bowl"),
                        prop("Flame", [0, 1.45, 0], cone(0.35, 0.7, 8), "Flame")], position)


def temple():
    kids = [prop("Plinth", [0, 0.4, 0], box([10, 0.8, 18]), "Basalt"),
            prop("Roof", [0, 7.2, 0], box([10.5, 0.6, 18.5]), "Pillar"),
            hip_roof("Cap", [0, 8.6, 0], [11, 2.2, 19], "Roof"),
            prop("Frieze", [-5.3, 6.6, 0], box([0.1, 0.4, 18]), "Gold")]
    for i in range(6):
        for side in (-4, 4):
            broken = (i, side) in ((1, 4), (4, -4))
            h = 3.5 if broken else 6
            kids.append(prop("Pillar%d_%d" % (i, side), [side, 0.8 + h / 2, -7.5 + i * 3], cylinder(0.5, h, 10),
                             "Pillar"))
    return group("Temple", kids)


def dressing():
    floor = tiled_floor(["Basalt", "BasaltLight"], tile=1.5, grout="Crack", pattern=lambda i, j: (i * 5 + j * 3) % 4 // 3)
    edge = node("Edge", children=[prop("Lip", [8, -0.6, 3], box([0.6, 1.2, 30]), "Rock"),
                                  prop("CrackA", [8.25, -0.3, 3], box([0.02, 0.06, 30]), "Crack")])
    rocks = [(10, -14, 2), (12, 16, 2.5), (30, -22, 4), (34, 26, 5), (16, -4, 1.2)]
    static = [
        floor, edge,
        group("TempleIsle", [prop("Isle", [0, -2.5, 0], cylinder(9, 2.4, 10), "Rock", scale=[1, 1, 1.5]), temple()],
              [22, 0, 3]),
        node("Rocks", children=[prop("Rock%d" % i, [x, -1.5, z], cone(s, s * 2.2, 6), "Rock")
                                for i, (x, z, s) in enumerate(rocks)]),
        fire_bowl("BowlA", [5.2, 0, -7.5]), fire_bowl("BowlB", [5.2, 0, 13.5]),
        group("Volcano", [prop("Cone", [0, 0, 0], cone(70, 60, 14), "Volcano"),
                          prop("Crater", [0, 58.5, 0], cylinder(9, 1, 14), "Crater")], [170, -3, -30]),
        ridge("Range", [(230, -3, 60, 60, 50), (240, -3, 140, 50, 40), (230, -3, -140, 60, 45)], "VolcanoFar"),
        sky(disc=([292, 30, 70], 9, "Sun"), glow=("#ff804070", 64)),
        sea_around("Lava", y=-2.2, near_x=8.2), near_side("Rock", depth=2.6),
    ]
    extras = [
        fire_bowl("BowlC", [16, 0.8, -6]), fire_bowl("BowlD", [16, 0.8, 12]),
        particles("Embers", [12, 0, 3], [20, 1, 40], "Ember", 20, (2, 4), [0.04, 0.1], ["#ffc060", "#ff5a10"],
                  speed=[0.4, 0.9], gravity=-0.1),
        particles("Ash", [8, 6, 3], [20, 6, 40], "Ash", 8, (5, 8), [0.05, 0.1], "#5a5054a0", speed=[0.05, 0.2],
                  gravity=0.02),
        particles("Plume", [170, 58, -30], [6, 1, 6], "Ash", 2, (10, 14), [15, 25], "#3a3034a0", speed=[1.5, 2.5],
                  gravity=-0.02),
    ]
    light = sun_light([35, 60, 0], "#ffb080", 0.8, "#6a3a34")
    return template(14, PALETTE, light, static, extras, sea("Lava", y=-2.2, near_x=8.2))
