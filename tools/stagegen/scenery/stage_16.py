"""Windmill Resort: a seaside resort of whitewashed terraces: a deck of pale boards, rows
of tulips in red, yellow and pink, white windmills with sails on the green hills above
a sandy beach, beach huts and parasols by a bright blue sea; more tulips, sailing boats
and gulls on capable devices."""
from scenery.kit import (additive, near_side, sea_around, blended, box, cone, cylinder, group, hills, land, node, particles, prop, railing, sea,
                         sea_look, sky, sky_looks, sphere, striped_floor, sun_light, template, toon, unlit, clouds)

NAME = "Windmill Resort"
SEA = True

TULIPS = ["#e8303a", "#ffd030", "#ff70a8", "#ff8a2a"]

PALETTE = dict(sky_looks(["#e8f8ff", "#d4f0ff", "#bce6ff", "#a4daff", "#8ccdfc", "#74bff8", "#5eb0f2", "#4aa0ea"]), **{
    "Board": toon("#b8a080", 0.5), "BoardLight": toon("#c8b090", 0.5), "Gap": toon("#7a6a54", 0.5),
    "Field": toon("#5a9a3a", 0.7), "Stem": toon("#3a7a2a", 0.7), "Sand": toon("#e8d4a0", 0.6),
    "Whitewash": toon("#f0f0ec", 0.5), "Blue": toon("#2a70c0", 0.5), "Sail": toon("#f4ece0", 0.6),
    "Frame": toon("#6a4a30"), "Rail": toon("#f4f4f4", 0.4), "Hut": toon("#ff8a6a", 0.5), "HutB": toon("#6ac0e0", 0.5),
    "Hill": unlit("#7ab45a"), "HillFar": unlit("#a4cc8a"), "Cloud": unlit("#ffffff"),
    "Sun": unlit("#fffbe8"), "Glow": additive(), "Gull": blended("#ffffff"),
    "Sea": sea_look("#3aa8d8", "#0a4a8a", height=0.12),
}, **{"Tulip%d" % i: toon(c, 0.5) for i, c in enumerate(TULIPS)})


def windmill(name, position, scale, turn):
    kids = [prop("Tower", [0, 4, 0], cone(2.2, 9, 10), "Whitewash"),
            prop("Cap", [0, 8.2, 0], sphere(1.2, 10, 6), "Blue", scale=[1, 0.8, 1]),
            prop("Hub", [-1.2, 7.8, 0], cylinder(0.25, 0.6, 8, axis=0), "Frame")]
    for k in range(4):
        kids.append(prop("Sail%d" % k, [-1.5, 7.8, 0], box([0.08, 7.5, 0.9]), "Sail", rotation=[k * 90 + turn, 0, 0],
                         scale=[1, 1, 1]))
    return group(name, kids, position, scale)


def tulip_rows(name, x0, z0, rows, count, gap, seed):
    kids = []
    for i in range(rows):
        kids.append(prop("Bed%d" % i, [x0 + i * 1.0, 0.05, z0 + count * gap / 2], box([0.5, 0.1, count * gap]), "Stem"))
        for k in range(count):
            kids.append(prop("Tulip%d_%d" % (i, k), [x0 + i * 1.0, 0.3, z0 + k * gap], sphere(0.13, 5, 3),
                             "Tulip%d" % ((i + seed) % len(TULIPS)), scale=[1, 1.3, 1]))
    return node(name, children=kids)


def dressing():
    # The boardwalk runs on to the end of the final's lane (its ground ends at z 30).
    floor = striped_floor(["Board", "BoardLight"], width=0.6, seam="Gap", z=(-12, 30.6))
    shore = node("Shore", children=[
        prop("Field", [0, -0.04, -26], box([30, 0.02, 24]), "Field"),
        prop("FieldRight", [0, -0.04, 29], box([30, 0.02, 22]), "Field"),
        prop("Terrace", [8.5, -0.8, 3], box([1.2, 1.6, 64]), "Whitewash"),
        prop("Beach", [16, -2.4, 3], box([14, 0.6, 120]), "Sand")])
    static = [
        floor, shore, hills("HillsFar", [(200, -30, -140, 80, 0.5), (210, -30, 120, 90, 0.45)], "HillFar"), railing("Rail", "Rail", x=8.0, z=(-12, 30), step=2.0, height=0.9),
        tulip_rows("TulipsLeft", 4.0, -23, 4, 16, 0.5, 0), tulip_rows("TulipsRight", 4.0, 20, 4, 16, 0.5, 2),
        windmill("MillA", [2, 0, -20], 1.0, 15), windmill("MillB", [6, 0, 26], 1.1, 40),
        hills("Hills", [(60, -18, -70, 40, 0.6), (70, -20, 60, 50, 0.55)], "Hill"),
        hills("Headlands", [(42, -14, 40, 22, 0.75), (46, -14, -36, 24, 0.7)], "Field"),
        windmill("MillC", [42, 2, 36], 1.3, 0), windmill("MillD", [46, 2.5, -32], 1.4, 30),
        group("Huts", [group("Hut%d" % i, [prop("Body", [0, 1, 0], box([2, 2, 2]), ("Hut", "HutB")[i % 2]),
                                           prop("Roof", [0, 2.5, 0], cone(1.8, 1, 4), "Whitewash", rotation=[0, 45, 0])],
                             [0, 0, -16 + i * 6]) for i in range(6)], [20, -2.1, 3]),
        clouds("Clouds", [(280, 70, -100, 18), (280, 95, 30, 24), (280, 60, 140, 16)], "Cloud"),
        sky(disc=([292, 90, -30], 10, "Sun"), glow=("#fffbe060", 60)),
        sea_around("Sea", near_x=23, hole=((-7, 23), (-14, 30))), near_side("Whitewash", z=(-14, 30.6)),
    ]
    boats = [group("Boat%d" % i, [prop("Hull", [0, 0, 0], box([1.2, 0.5, 3]), "Whitewash"),
                                  prop("Mast", [0, 1.8, 0], cylinder(0.05, 3.5, 6), "Frame"),
                                  prop("Sail", [0, 2, 0.6], box([0.04, 2.6, 1.4]), "Sail")], [x, -2.8, z])
             for i, (x, z) in enumerate(((60, -20), (90, 25), (120, -50)))]
    extras = [
        tulip_rows("TulipsMore", 12, -14, 3, 20, 0.6, 1),
        node("Boats", children=boats),
        group("Parasols", [group("Parasol%d" % i, [prop("Pole", [0, 1, 0], cylinder(0.04, 2, 6), "Frame"),
                                                   prop("Shade", [0, 2, 0], cone(1.2, 0.5, 8), "Tulip%d" % (i % 4))],
                                 [0, 0, -12 + i * 7]) for i in range(4)], [17, -2.1, 3]),
        particles("Gulls", [40, 14, 0], [30, 6, 80], "Gull", 1, (14, 20), [0.5, 0.9], "#ffffffc0", speed=[1.5, 2.5]),
    ]
    light = sun_light([50, 40, 0], "#fffaf0", 0.9, "#8a98a8")
    return template(16, PALETTE, light, static, extras, sea("Sea", near_x=23))
