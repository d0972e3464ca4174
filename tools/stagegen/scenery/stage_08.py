"""KOI SQUARE: a paved town square round a koi pond: red and white carp in clear
green water, an arched red bridge, willows, a stone fountain, two-storey shop houses
with striped awnings and hanging lanterns under a soft spring sky; more carp, lily pads
and a fountain's spray on capable devices."""
from scenery.kit import (box_around, additive, blended, box, cylinder, group, hills, hip_roof, land, node, particles, prop, quad, r, sea,
                         sea_look, sky, sky_looks, sphere, sun_light, template, tiled_floor, toon, torus, unlit)

NAME = "KOI SQUARE"
SEA = True

PALETTE = dict(sky_looks(["#fff0e0", "#fde2d6", "#f6d4d6", "#e6cbe0", "#cfc6e8", "#b5c2ec", "#9cbcee", "#86b4ee"]), **{
    "Paving": toon("#a8987f", 0.6), "PavingDark": toon("#8e7e68", 0.6), "Joint": toon("#8a7c6a", 0.6),
    "Kerb": toon("#9a9488", 0.6), "Lacquer": toon("#d8402e", 0.5), "Koi": toon("#ff7a2a", 0.4),
    "KoiWhite": toon("#fff4ec", 0.4), "Pad": toon("#4e9a4a", 0.6), "Willow": toon("#8ab85a", 0.7),
    "WillowDark": toon("#6e9c46", 0.7), "Bark": toon("#5a4232", 0.7), "Stone": toon("#a8a294", 0.6),
    "ShopA": toon("#f0e0c4", 0.6), "ShopB": toon("#e6cfb4", 0.6), "Timber": toon("#6a4630"), "Tile": toon("#4a5068"),
    "AwningA": toon("#e85a4a", 0.5), "AwningB": toon("#3aa0a8", 0.5), "Lantern": unlit("#ff6a4a"),
    "Window": unlit("#ffe6b0"), "Street": unlit("#a89a88"), "HillFar": unlit("#b9c6c8"),
    "Sun": unlit("#fffaf0"), "Glow": additive(), "Spray": blended("#e8f8ff"),
    "Pond": sea_look("#5fb0a0", "#1e5a60", height=0.03, scale=20, speeds=(0.02, 0.05, 0.08)),
})

POND_X, POND_Y = 13.5, -0.35


def bridge():
    """A red arched bridge over the pond, crossing from left to right."""
    kids = [prop("Arch", [0, -0.4, 0], torus(4.2, 0.35, 28, 6), "Lacquer", rotation=[90, 0, 0], scale=[1, 1, 0.45])]
    for side in (-1, 1):
        kids.append(prop("Rail%d" % side, [side * 0.9, 0.1, 0], torus(4.0, 0.06, 28, 4), "Lacquer",
                         rotation=[90, 0, 0], scale=[1, 1, 0.45]))
    return group("Bridge", kids, [POND_X, 0, 3], rotation=[0, 90, 0])


def koi(name, position, turn, white=False):
    return group(name, [prop("Body", [0, 0, 0], sphere(0.3, 8, 5), "KoiWhite" if white else "Koi", scale=[2.2, 0.5, 1]),
                        prop("Spot", [0.15, 0.1, 0], sphere(0.14, 6, 4), "Koi" if white else "KoiWhite",
                             scale=[1.5, 0.5, 1]),
                        prop("Tail", [-0.75, 0, 0], box([0.4, 0.05, 0.35]), "Koi", rotation=[0, 45, 0])],
                 position, rotation=[0, turn, 0])


def willow(name, position):
    kids = [prop("Trunk", [0, 1.5, 0], cylinder(0.22, 3, 8), "Bark", rotation=[0, 0, 6])]
    for k in range(6):
        dx, dz = ((1, 0), (0.5, 0.9), (-0.5, 0.9), (-1, 0), (-0.5, -0.9), (0.5, -0.9))[k]
        kids.append(prop("Drape%d" % k, [dx * 0.9, 2.4, dz * 0.9], cylinder(0.55, 2.8, 8),
                         ("Willow", "WillowDark")[k % 2], scale=[1, 1, 1]))
    kids.append(prop("Crown", [0, 3.9, 0], sphere(1.8, 12, 6), "Willow", scale=[1, 0.5, 1]))
    return group(name, kids, position)


def shop(name, position, width, look, awning, turn=0):
    kids = [prop("Walls", [0, 2.6, 0], box([4, 5.2, width]), look),
            prop("Frame", [-2.02, 2.6, 0], box([0.06, 5.2, 0.25]), "Timber"),
            prop("Floor", [-2.02, 2.7, 0], box([0.06, 0.2, width]), "Timber"),
            prop("Awning", [-2.6, 2.3, 0], box([1.3, 0.08, width * 0.9]), awning, rotation=[0, 0, -18]),
            prop("Window", [-2.03, 4.0, 0], quad(width * 0.6, 1.0), "Window", rotation=[0, 90, 0]),
            hip_roof("Roof", [0, 5.9, 0], [5.4, 1.4, width + 1.0], "Tile"),
            prop("Lantern", [-2.5, 3.3, width / 2 - 0.6], cylinder(0.18, 0.45, 8), "Lantern")]
    return group(name, kids, position, rotation=[0, turn, 0])


def dressing():
    def herring(i, j):
        return (i // 2 + j) % 2

    floor = tiled_floor(["Paving", "PavingDark"], tile=1.0, grout="Joint", pattern=herring)
    square = node("Square", children=[
        box_around("Around", [2, -0.04, 3], [40, 0.02, 80], "Paving"),
        prop("PondRimNear", [8.9, 0.1, 3], box([0.8, 0.5, 16.8]), "Kerb"),
        prop("PondRimFar", [18.1, 0.1, 3], box([0.8, 0.5, 16.8]), "Kerb"),
        prop("PondRimLeft", [13.5, 0.1, -5.4], box([10, 0.5, 0.8]), "Kerb"),
        prop("PondRimRight", [13.5, 0.1, 11.4], box([10, 0.5, 0.8]), "Kerb"),
        prop("PondBed", [13.5, -0.6, 3], box([8.4, 0.1, 16]), "Pad")])
    fish = [koi("Koi%d" % i, [POND_X + dx, POND_Y - 0.05, 3 + dz], turn, i % 3 == 1)
            for i, (dx, dz, turn) in enumerate(((-2, -4, 30), (1.5, -2, 160), (-1, 5, 250), (2.5, 6, 90)))]
    shops = [shop("Shop%d" % i, [24, 0, z], 7.5, ("ShopA", "ShopB")[i % 2], ("AwningA", "AwningB")[i % 2])
             for i, z in enumerate((-22, -14, -6, 2, 10, 18, 26))]
    shops += [shop("ShopL%d" % i, [x, 0, -20], 6, ("ShopB", "ShopA")[i % 2], "AwningB", -90) for i, x in
              enumerate((2, 9))]
    shops += [shop("ShopR%d" % i, [x, 0, 26], 6, ("ShopA", "ShopB")[i % 2], "AwningA", 90) for i, x in enumerate((2, 9))]
    static = [
        land("Street", y=-0.05), floor, square, bridge(), node("Carp", children=fish), node("Shops", children=shops),
        willow("WillowA", [6.0, 0, -8.5]), willow("WillowB", [6.2, 0, 15.0]), willow("WillowC", [20.5, 0, -9]),
        group("Fountain", [prop("Basin", [0, 0.3, 0], cylinder(1.2, 0.6, 14), "Stone"),
                           prop("Column", [0, 1.0, 0], cylinder(0.2, 1.2, 10), "Stone"),
                           prop("Bowl", [0, 1.6, 0], cylinder(0.6, 0.2, 12), "Stone")], [20.5, 0, 14]),
        hills("Hills", [(160, -30, -80, 90, 0.5), (170, -30, 90, 90, 0.45)], "HillFar"),
        sky(disc=([292, 80, -70], 9, "Sun"), glow=("#fff0e070", 60)),
    ]
    extras = [
        node("MoreCarp", children=[koi("Carp%d" % i, [POND_X + dx, POND_Y - 0.08, 3 + dz], turn, i % 2 == 0)
                                   for i, (dx, dz, turn) in enumerate(((0, -6, 200), (-2.8, 1, 320), (2.8, 2, 20)))]),
        node("LilyPads", children=[prop("Pad%d" % i, [POND_X + dx, POND_Y + 0.05, 3 + dz], cylinder(0.4, 0.02, 10), "Pad")
                                   for i, (dx, dz) in enumerate(((-3, -6), (3, -5.5), (-3.2, 7), (3.1, 6.5), (-1, 7.5)))]),
        particles("Spray", [20.5, 1.8, 14], [0.2, 0.1, 0.2], "Spray", 14, (0.8, 1.2), [0.05, 0.12], "#e8f8ffc0",
                  speed=[0.8, 1.2], gravity=0.35, shape="sphere"),
    ]
    light = sun_light([45, 40, 0], "#fff4ea", 0.85, "#9a94a8")
    pond = sea("Pond", y=POND_Y, near_x=0)
    pond["position"] = [POND_X, POND_Y, 3]
    pond["components"][0]["mesh"] = {"shape": "plane", "size": [r(8.4), 16], "subdivisions": 4}
    return template(8, PALETTE, light, static, extras, pond)
