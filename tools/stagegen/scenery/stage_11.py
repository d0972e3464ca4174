"""Blizzard Village: a snow-swept square of packed snow in a mountain village: timber
houses with thick snow on their roofs and warm lit windows, snow-laden pines, a frozen
pond, a well and snow drifts under a grey-blue storm sky with white peaks; a driving
snowfall and snowmen on capable devices."""
from scenery.kit import (box_around, blended, box, cone, cylinder, group, hills, hip_roof, land, node, particles, prop, quad, ridge,
                         scatter, sky, sky_looks, sphere, sun_light, template, tiled_floor, toon, unlit)

NAME = "Blizzard Village"
SEA = False

PALETTE = dict(sky_looks(["#dfe6ee", "#d2dbe6", "#c4d0de", "#b6c4d6", "#a8b8cc", "#9aacc2", "#8ca0b8", "#7e94ae"]), **{
    "Snow": toon("#dce6f0", 0.5), "SnowShade": toon("#c4d2e2", 0.5), "Packed": toon("#b0c0d2", 0.5),
    "Timber": toon("#6a4a36"), "TimberDark": toon("#4a3326"), "Roof": toon("#eef4fa", 0.5), "Window": unlit("#ffc86a"),
    "Pine": toon("#2f5448", 0.7), "Ice": toon("#9ac4dc", 0.3), "Stone": toon("#7a7c84", 0.6),
    "Carrot": toon("#ff8a2a", 0.5), "Coal": toon("#22242a", 0.5),
    "Peak": unlit("#c8d2de"), "PeakFar": unlit("#dde4ec"), "Hill": unlit("#e6ecf2"),
    "Sun": unlit("#f4f6fa"), "Glow": blended(), "Flake": blended("#ffffff"),
})


def house(name, position, w, d, h, turn=0):
    kids = [prop("Walls", [0, h / 2, 0], box([w, h, d]), "Timber"),
            prop("Sill", [0, 0.3, 0], box([w + 0.1, 0.6, d + 0.1]), "Stone"),
            hip_roof("Roof", [0, h + 0.9, 0], [w * 1.5, 1.8, d * 1.35], "Roof"),
            prop("Chimney", [w * 0.25, h + 1.6, d * 0.25], box([0.6, 1.6, 0.6]), "Stone")]
    for k in range(max(1, int(d / 2.5))):
        kids.append(prop("Window%d" % k, [-w / 2 - 0.03, h * 0.55, -d / 2 + 1.25 + k * 2.5], quad(0.9, 0.9), "Window",
                         rotation=[0, 90, 0]))
        kids.append(prop("Frame%d" % k, [-w / 2 - 0.02, h * 0.55, -d / 2 + 1.25 + k * 2.5], box([0.02, 1.1, 1.1]),
                         "TimberDark"))
    return group(name, kids, position, rotation=[0, turn, 0])


def snowy_pine(name, position, scale):
    return group(name, [prop("Trunk", [0, 0.6, 0], cylinder(0.15, 1.2, 8), "TimberDark"),
                        prop("Low", [0, 1.6, 0], cone(1.4, 2.0, 9), "Pine"),
                        prop("LowSnow", [0, 2.0, 0], cone(1.0, 1.2, 9), "Snow"),
                        prop("Mid", [0, 2.7, 0], cone(1.05, 1.8, 9), "Pine"),
                        prop("Top", [0, 3.6, 0], cone(0.6, 1.4, 9), "Snow")], position, scale)


def dressing():
    floor = tiled_floor(["Snow", "SnowShade"], tile=1.5, grout="Packed", pattern=lambda i, j: (i * 7 + j * 3) % 5 // 4)
    square = node("Square", children=[
        box_around("Around", [20, -0.04, 3], [70, 0.02, 100], "Snow"),
        prop("DriftFar", [8.8, 0, 3], sphere(1, 12, 5), "SnowShade", scale=[1.0, 0.35, 15])])
    pines = scatter(14, 41, (22, 45), (-40, 46))
    static = [
        land("Hill", y=-0.06), floor, square,
        house("HouseA", [14, 0, -10], 5, 6, 3.2, 10), house("HouseB", [16, 0, 4], 6, 7, 3.6, -5),
        house("HouseC", [13, 0, 16], 5, 5, 3.0, 15), house("HouseD", [4, 0, -20], 6, 6, 3.4, -90),
        house("HouseE", [4, 0, 26], 6, 6, 3.4, 90),
        group("Pond", [prop("Ice", [0, 0.01, 0], cylinder(3, 0.02, 18), "Ice", scale=[1, 1, 1.5]),
                       prop("Rim", [0, 0, 0], cylinder(3.2, 0.06, 18), "Stone", scale=[1, 1, 1.5])], [24, 0, -22]),
        group("Well", [prop("Ring", [0, 0.4, 0], cylinder(0.6, 0.8, 12), "Stone"),
                       prop("PostA", [0, 1.2, -0.55], box([0.1, 1.6, 0.1]), "TimberDark"),
                       prop("PostB", [0, 1.2, 0.55], box([0.1, 1.6, 0.1]), "TimberDark"),
                       hip_roof("Roof", [0, 2.2, 0], [1.4, 0.6, 1.6], "Roof")], [5.2, 0, -6.5]),
        snowy_pine("PineA", [5.0, 0, 12.5], 0.9), snowy_pine("PineB", [9.5, 0, -3], 0.8),
        node("Pines", children=[snowy_pine("Pine%d" % i, [x, 0, z], 1.2 + i % 3 * 0.3) for i, (x, z) in enumerate(pines)]),
        ridge("Peaks", [(170, -10, -110, 70, 90), (180, -10, 0, 80, 110), (170, -10, 110, 70, 85)], "Peak"),
        ridge("PeaksFar", [(250, -10, -60, 80, 100), (255, -10, 70, 90, 120)], "PeakFar"),
        hills("Slopes", [(90, -20, -40, 50, 0.5), (95, -20, 50, 55, 0.5)], "Hill"),
        sky(disc=([292, 85, 20], 10, "Sun"), glow=("#ffffff40", 60)),
    ]
    extras = [
        node("Snowmen", children=[group("Snowman%d" % i, [prop("Base", [0, 0.45, 0], sphere(0.5, 10, 6), "Snow"),
                                                          prop("Body", [0, 1.1, 0], sphere(0.35, 10, 6), "Snow"),
                                                          prop("Head", [0, 1.6, 0], sphere(0.24, 10, 6), "Snow"),
                                                          prop("Nose", [-0.28, 1.6, 0], cone(0.05, 0.25, 6), "Carrot",
                                                               rotation=[0, 0, 90]),
                                                          prop("EyeA", [-0.22, 1.7, -0.08], sphere(0.03, 4, 3), "Coal"),
                                                          prop("EyeB", [-0.22, 1.7, 0.08], sphere(0.03, 4, 3), "Coal")],
                                        [x, 0, z]) for i, (x, z) in enumerate(((9.5, 9), (20, -16)))]),
        particles("Blizzard", [10, 6, 3], [30, 4, 50], "Flake", 60, (3, 4), [0.05, 0.12], "#ffffffd0",
                  speed=[0.2, 0.6], gravity=0.25, max_particles=260),
    ]
    light = sun_light([50, 40, 0], "#e8eef8", 0.7, "#8a96aa")
    return template(11, PALETTE, light, static, extras)
