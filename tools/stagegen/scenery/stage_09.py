"""ZEN GARDEN: a temple veranda of dark boards over a garden of raked white gravel with
rock islands in moss, red maples, a clay wall with a tiled coping, a stone basin and a
small tea house, under a calm pale sky; falling maple leaves and more raked rings on
capable devices."""
from scenery.kit import (blended, box, cylinder, group, hills, hip_roof, land, node, particles, prop, sky, sky_looks,
                         sphere, striped_floor, sun_light, template, toon, torus, unlit)

NAME = "ZEN GARDEN"
SEA = False

PALETTE = dict(sky_looks(["#f6efe2", "#efe8dc", "#e4e2da", "#d6dbd8", "#c6d2d4", "#b6c8d0", "#a6becc", "#96b4c8"]), **{
    "Board": toon("#5a4032"), "BoardLight": toon("#664a3a"), "Gap": toon("#2e221c"),
    "Gravel": toon("#bdb7aa", 0.5), "Rake": toon("#a49e92", 0.5), "Moss": toon("#587a3c", 0.7),
    "Rock": toon("#5e5c5a", 0.7), "RockLight": toon("#7a7672", 0.7), "Maple": toon("#c83a2a", 0.7),
    "MapleLight": toon("#e0603a", 0.7), "Bark": toon("#4a3428", 0.7), "Clay": toon("#b89070", 0.6),
    "Tile": toon("#3c3e44", 0.5), "Plaster": toon("#d8ccb4", 0.6), "Basin": toon("#6a6a66", 0.6),
    "Water": unlit("#7aa0a8"), "Bamboo": toon("#8a9a4a", 0.7),
    "Hill": unlit("#9fb0a6"), "HillFar": unlit("#bcc8c0"), "Sun": unlit("#fffaf0"), "Glow": blended(),
    "Leaf": blended("#e04a2a"),
})


def rock_island(name, position, size):
    return group(name, [prop("Moss", [0, 0.02, 0], cylinder(size * 1.4, 0.06, 14), "Moss"),
                        prop("Rock", [0, size * 0.35, 0], sphere(size * 0.7, 10, 6), "Rock", scale=[1.2, 0.9, 0.8]),
                        prop("Small", [size * 0.8, size * 0.15, size * 0.5], sphere(size * 0.35, 8, 5), "RockLight",
                             scale=[1, 0.7, 1])] +
                 [prop("Ring%d" % k, [0, 0.01, 0], torus(size * (1.7 + k * 0.45), 0.05, 28, 3), "Rake",
                       scale=[1, 0.2, 1]) for k in range(3)], position)


def maple(name, position, scale):
    return group(name, [prop("Trunk", [0, 1.2, 0], cylinder(0.15, 2.4, 8), "Bark", rotation=[0, 0, 8]),
                        prop("Crown0", [0.2, 2.8, 0], sphere(1.3, 12, 7), "Maple", scale=[1.2, 0.6, 1.1]),
                        prop("Crown1", [-0.6, 2.5, 0.6], sphere(0.9, 10, 6), "MapleLight", scale=[1.2, 0.6, 1.1]),
                        prop("Crown2", [0.6, 3.3, -0.4], sphere(0.8, 10, 6), "MapleLight", scale=[1.2, 0.6, 1.1])],
                 position, scale)


def dressing():
    floor = striped_floor(["Board", "BoardLight"], width=0.6, seam="Gap")
    garden = node("Garden", children=[
        prop("Gravel", [40, -0.04, 3], box([64, 0.02, 120]), "Gravel"),
        prop("Sill", [8.1, -0.2, 3], box([0.3, 0.4, 30]), "Gap")] +
        [prop("Line%d" % i, [9.0 + i * 0.6, -0.025, 3], box([0.06, 0.01, 60]), "Rake") for i in range(14)])
    static = [
        land("Gravel", y=-0.06), floor, garden,
        rock_island("IslandA", [15, 0, -6], 1.4), rock_island("IslandB", [19, 0, 9], 1.8),
        rock_island("IslandC", [13, 0, 14], 1.0),
        maple("MapleA", [4.8, 0, -8.0], 1.0), maple("MapleB", [24, 0, -14], 1.5), maple("MapleC", [26, 0, 20], 1.3),
        group("Wall", [prop("Body", [0, 1.3, 0], box([0.8, 2.6, 90]), "Clay"),
                       hip_roof("Coping", [0, 2.9, 0], [1.6, 0.6, 90.4], "Tile")], [32, 0, 3]),
        group("TeaHouse", [prop("Floor", [0, 0.4, 0], box([5, 0.8, 5]), "Board"),
                           prop("Walls", [0, 1.8, 0], box([4, 2, 4]), "Plaster"),
                           hip_roof("Roof", [0, 3.4, 0], [6.5, 1.6, 6.5], "Tile")], [10, 0, -17]),
        group("Basin", [prop("Stone", [0, 0.3, 0], cylinder(0.5, 0.6, 12), "Basin"),
                        prop("Water", [0, 0.61, 0], cylinder(0.38, 0.02, 12), "Water"),
                        prop("Spout", [0, 0.85, 0.6], cylinder(0.05, 1.4, 6, axis=2), "Bamboo", rotation=[20, 0, 0])],
              [5.2, 0, 12.8]),
        hills("Hills", [(120, -10, -60, 50, 0.5), (130, -12, 50, 60, 0.45)], "Hill"),
        hills("HillsFar", [(220, -30, -120, 90, 0.5), (230, -30, 80, 100, 0.45)], "HillFar"),
        sky(disc=([292, 70, 30], 8, "Sun"), glow=("#fffaf060", 50)),
    ]
    extras = [
        node("MoreRings", children=[prop("Ring%d" % k, [24, 0.01, -2], torus(1.5 + k * 0.5, 0.05, 28, 3), "Rake",
                                         scale=[1, 0.2, 1]) for k in range(4)] +
             [prop("Stone", [24, 0.3, -2], sphere(0.6, 10, 6), "RockLight", scale=[1.3, 0.8, 1])]),
        particles("Leaves", [8, 3, 3], [12, 2, 30], "Leaf", 3, (5, 8), [0.08, 0.14], ["#e04a2a", "#f08040"],
                  speed=[0.05, 0.2], gravity=0.02),
    ]
    light = sun_light([45, 35, 0], "#fff8ee", 0.75, "#8c8c8c")
    return template(9, PALETTE, light, static, extras)
