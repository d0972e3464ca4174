"""Celeste Cathedral: a marble nave floor of white and blue squares high above the
clouds: white columns with gilded capitals, a great rose window, twin spired towers and
flying buttresses, floating cloud banks and a sea of cloud below a deep violet and
starlit sky; sparkles and more stars on capable devices."""
from scenery.kit import (box_around, additive, box, clouds, cone, cylinder, group, land, node, particles, prop, sky, sky_looks,
                         sphere, stars, sun_light, template, tiled_floor, toon, torus, unlit)

NAME = "Celeste Cathedral"
SEA = False

PALETTE = dict(sky_looks(["#f6e8ff", "#e0d4fa", "#c4bcf2", "#a6a4e8", "#8a8cdc", "#7074cc", "#585cb8", "#4246a0"]), **{
    "Marble": toon("#b4b8cc", 0.4), "MarbleBlue": toon("#6a7ac8", 0.4), "Grout": toon("#b8a060", 0.4),
    "Column": toon("#eceef6", 0.4), "Gilt": toon("#e8c050", 0.4), "Stone": toon("#c8c8dc", 0.5),
    "Spire": toon("#a8acc8", 0.5), "Rose": unlit("#ff7ab0"), "RoseBlue": unlit("#6ab0ff"), "RoseGold": unlit("#ffd86a"),
    "CloudSea": unlit("#f4eefc"), "Cloud": unlit("#ffffff"), "CloudShade": unlit("#e0d8f4"), "Star": unlit("#ffffff"),
    "Moon": unlit("#fff8e8"), "Glow": additive(), "Sparkle": additive("#fff0c0"),
})


def column(name, position, height):
    return group(name, [prop("Base", [0, 0.2, 0], box([1.1, 0.4, 1.1]), "Stone"),
                        prop("Shaft", [0, height / 2, 0], cylinder(0.35, height, 12), "Column"),
                        prop("Capital", [0, height + 0.2, 0], box([1.0, 0.4, 1.0]), "Gilt")], position)


def tower(name, position):
    return group(name, [prop("Body", [0, 9, 0], box([6, 18, 6]), "Stone"),
                        prop("Belfry", [0, 20, 0], box([4.5, 4, 4.5]), "Column"),
                        prop("Spire", [0, 28, 0], cone(3.2, 12, 8), "Spire"),
                        prop("Finial", [0, 34.5, 0], sphere(0.5, 8, 5), "Gilt")], position)


def facade():
    kids = [prop("Wall", [0, 10, 0], box([2, 20, 22]), "Stone"),
            prop("Gable", [0, 20, 0], cone(11, 8, 4), "Spire", rotation=[0, 45, 0], scale=[0.15, 1, 1.4]),
            prop("RoseRing", [-1.05, 12, 0], torus(3.6, 0.4, 28, 6), "Gilt", rotation=[0, 0, 90]),
            prop("RoseOuter", [-1.02, 12, 0], cylinder(3.4, 0.04, 24, axis=0), "RoseBlue"),
            prop("RoseInner", [-1.06, 12, 0], cylinder(2.0, 0.04, 16, axis=0), "Rose"),
            prop("RoseHeart", [-1.1, 12, 0], cylinder(0.8, 0.04, 12, axis=0), "RoseGold"),
            prop("Door", [-1.05, 3.5, 0], box([0.1, 7, 4]), "Gilt")]
    for k in range(8):
        kids.append(prop("Petal%d" % k, [-1.08, 12, 0], box([0.04, 6.4, 0.18]), "Gilt", rotation=[k * 22.5, 0, 0]))
    return group("Facade", kids + [tower("TowerL", [0, 0, 14]), tower("TowerR", [0, 0, -14])], [40, 0, 3])


def dressing():
    # The nave floor runs on to the end of the final's lane (its ground ends at z 30).
    floor = tiled_floor(["Marble", "MarbleBlue"], tile=1.5, grout="Grout", z=(-12, 31.5))
    nave = node("Nave", children=[prop("Aisle", [24, -0.04, 3], box([34, 0.02, 24]), "Marble"),
                                  box_around("Plinth", [12, -1.54, 9.5], [46, 3, 47], "Stone", hole=((-7, 8), (-12, 31.5)))])
    cols = [column("Column%d_%d" % (i, k), [10 + i * 6, 0, z], 9) for i in range(4) for k, z in enumerate((-11, 17))]
    cols += [column("Near%d" % k, [5.0, 0, z], 6) for k, z in enumerate((-9, 15))]
    buttresses = [prop("Buttress%d" % i, [14 + i * 7, 5, z], box([1, 10, 0.8]), "Stone", rotation=[r_, 0, 0])
                  for i in range(3) for z, r_ in ((-13.5, -25), (19.5, 25))]
    static = [
        land("CloudSea", y=-30), floor, nave, node("Columns", children=cols + buttresses), facade(),
        clouds("CloudBanks", [(60, -12, -60, 16), (80, -16, 50, 22), (130, -20, -20, 30), (180, -24, 90, 34),
                              (200, -22, -120, 30)], "Cloud"),
        clouds("CloudShade", [(110, -26, 30, 40), (160, -28, -80, 40)], "CloudShade"),
        stars("Stars", 60, "Star", seed=11, y=(90, 250)),
        sky(disc=([292, 100, -80], 9, "Moon"), glow=("#fff0ff60", 60), down_to=-36),
    ]
    extras = [
        stars("MoreStars", 60, "Star", seed=29, y=(70, 250)),
        particles("Sparkles", [10, 3, 3], [16, 5, 34], "Sparkle", 10, (2, 3.5), [0.05, 0.12], ["#fff0c0", "#d0e0ff"],
                  speed=[0.02, 0.1], gravity=-0.002),
    ]
    light = sun_light([55, 60, 0], "#f0eeff", 0.8, "#8a88b4")
    return template(15, PALETTE, light, static, extras)
