"""Moonlight Cruiser: the pool deck of a white liner at night: teak deck, white railings
with deck lights, the superstructure with lit portholes and two red funnels, lifeboats
in their davits, a dark sea under a full moon and stars; funnel smoke, strings of
party lights and more stars on capable devices."""
from scenery.kit import (additive, near_side, sea_around, blended, box, cylinder, group, node, particles, prop, quad, railing, ridge, sea,
                         sea_look, sky, sky_looks, sphere, stars, striped_floor, sun_light, template, toon, unlit)

NAME = "Moonlight Cruiser"
SEA = True

BULBS = ["#ffd36a", "#ff6a8a", "#6ad8ff", "#b4ff6a"]

PALETTE = dict(sky_looks(["#3a4a7a", "#2f3f6e", "#263562", "#1f2c56", "#19244b", "#141d40", "#101735", "#0b112a"]), **{
    "Teak": toon("#8a6444"), "TeakLight": toon("#9c7550"), "Caulk": toon("#3a2b22"),
    "Hull": toon("#e9edf2", 0.5), "HullDark": toon("#1d2a44", 0.5), "Stripe": toon("#c23a3a", 0.5),
    "Cabin": toon("#dfe5ee", 0.5), "Porthole": unlit("#ffd98a"), "Funnel": toon("#c8343a", 0.5),
    "FunnelTop": toon("#1a1a22", 0.5), "Rail": toon("#f4f6fa", 0.4), "Lifeboat": toon("#ff8a2a", 0.5),
    "Davit": toon("#9aa3b0", 0.4), "Pool": toon("#3bb3d8", 0.3), "PoolRim": toon("#cfd6de", 0.4),
    "DeckLight": unlit("#fff0c0"), "Moon": unlit("#f4f1dc"), "Star": unlit("#f2f4ff"),
    "Island": unlit("#1b2240"), "Glow": additive(), "Smoke": blended("#5a6078"),
    "Sea": sea_look("#24355e", "#070c22", height=0.14),
}, **{"Bulb%d" % i: unlit(c) for i, c in enumerate(BULBS)})


def superstructure():
    """The decks rising at the stern (to the right): three white tiers whose faces
    toward the pool carry rows of lit portholes, two red funnels and a mast on top."""
    kids = []
    for i, (x, w, length, h) in enumerate(((3, 18, 30, 3), (4, 14, 26, 2.8), (5, 10, 22, 2.6))):
        y, zc = i * 3.0, -31 - i * 2
        kids.append(prop("Tier%d" % i, [x, y + h / 2, zc], box([w, h, length]), "Cabin"))
        kids.append(prop("Sill%d" % i, [x, y + h + 0.05, zc + length / 2 + 0.05], box([w, 0.1, 0.3]), "HullDark"))
        for k in range(int(w / 1.6)):
            kids.append(prop("Port%d_%d" % (i, k), [x - w / 2 + 0.8 + k * 1.6, y + h * 0.55, zc + length / 2 + 0.02],
                             quad(0.7, 0.6), "Porthole", rotation=[0, 180, 0]))
    for i, x in enumerate((2, 8)):
        kids += [prop("Funnel%d" % i, [x, 11.5, -36], cylinder(1.5, 5, 14), "Funnel", scale=[1, 1, 1.3]),
                 prop("FunnelTop%d" % i, [x, 14.1, -36], cylinder(1.52, 0.6, 14), "FunnelTop", scale=[1, 1, 1.3])]
    kids.append(prop("Mast", [5, 13, -28], cylinder(0.12, 10, 8), "Rail"))
    kids.append(prop("MastLight", [5, 18.1, -28], sphere(0.2, 8, 5), "DeckLight"))
    return node("Superstructure", children=kids)


def lifeboat(name, position):
    return group(name, [prop("Boat", [0, 0, 0], sphere(1, 12, 6), "Lifeboat", scale=[0.8, 0.6, 2.4]),
                        prop("Cover", [0, 0.35, 0], box([1.3, 0.2, 3.6]), "Hull"),
                        prop("DavitA", [0.3, 1.1, -1.7], box([0.12, 2.2, 0.12]), "Davit"),
                        prop("DavitB", [0.3, 1.1, 1.7], box([0.12, 2.2, 0.12]), "Davit")], position)


def hull():
    """The liner's side and its ends: the deck stands on the white hull, the bow to the
    right and the stern to the left, both far enough out of the view's middle."""
    return node("Hull", children=[
        prop("Side", [9, -4, 3], box([2.5, 8, 70]), "Hull"),
        prop("Waterline", [9, -7.6, 3], box([2.6, 1.0, 70.1]), "HullDark"),
        prop("Band", [9, -1.2, 3], box([2.6, 0.35, 70.1]), "Stripe"),
        prop("Bow", [4, -4, 40], box([12, 8, 6]), "Hull", rotation=[0, 35, 0]),
        prop("Stern", [4, -4, -33], box([12, 8, 2]), "Hull"),
        prop("Bulwark", [8.2, 0.3, 3], box([0.3, 0.6, 60]), "Hull"),
        prop("BowDeck", [0, 0.01, 26], box([16, 0.02, 16]), "Teak"),
        prop("SternDeck", [0, 0.01, -22], box([16, 0.02, 20]), "Teak")])


def dressing():
    floor = striped_floor(["Teak", "TeakLight"], width=0.5, seam="Caulk")
    pool = group("Pool", [prop("Rim", [0, 0.05, 0], box([3.6, 0.1, 8.4]), "PoolRim"),
                          prop("Water", [0, 0.11, 0], box([3.0, 0.02, 7.8]), "Pool")], [5.8, 0, 3])
    lamps = node("DeckLights", children=[prop("Lamp%d" % i, [7.85, 1.05, -9 + i * 4], sphere(0.09, 8, 5), "DeckLight")
                                         for i in range(7)])
    static = [
        floor, hull(), pool, railing("Rail", "Rail", x=8.1, z=(-12, 18), step=1.5, height=1.0), lamps,
        superstructure(),
        lifeboat("LifeboatA", [6, 2.6, 21]), lifeboat("LifeboatB", [6, 2.6, 25.5]),
        ridge("Islands", [(180, -3, -80, 40, 12), (200, -3, 60, 55, 16), (230, -3, 140, 40, 10)], "Island"),
        stars("Stars", 70, "Star", seed=4),
        sky(disc=([292, 75, -50], 12, "Moon"), glow=("#c8d8ff50", 64)),
        sea_around("Sea", near_x=10.3, hole=((-7, 10.3), (-30, 34))), near_side("Hull", z=(-30, 34)),
    ]
    string_lights = []
    for k, (x0, z0) in enumerate(((8.1, -12), (8.1, 6))):
        for i in range(14):
            string_lights.append(prop("Bulb%d_%d" % (k, i), [x0 + i * 0.75, 1.4 + i * 0.55 - (i * i) * 0.012, z0 + i * 0.4],
                                      sphere(0.07, 6, 4), "Bulb%d" % (i % len(BULBS))))
    extras = [
        node("PartyLights", children=string_lights),
        stars("MoreStars", 60, "Star", seed=19),
        node("Chairs", children=[group("Chair%d" % i, [prop("Seat", [0, 0.25, 0], box([0.6, 0.08, 1.4]), "Hull"),
                                                       prop("Back", [0.3, 0.45, -0.55], box([0.05, 0.5, 0.5]), "Hull",
                                                            rotation=[-30, 0, 0])], [5.2, 0, z])
                                 for i, z in enumerate((-9, -7, 13, 15))]),
        particles("SmokeA", [2, 15.5, -36], [1.2, 0.5, 1.2], "Smoke", 3, (4, 6), [1.5, 3], "#6a7088a0",
                  speed=[0.3, 0.6], gravity=-0.05),
        particles("SmokeB", [8, 15.5, -36], [1.2, 0.5, 1.2], "Smoke", 3, (4, 6), [1.5, 3], "#6a7088a0",
                  speed=[0.3, 0.6], gravity=-0.05, seed=2),
    ]
    light = sun_light([50, -40, 0], "#c8d4ff", 0.55, "#4a5478")
    return template(4, PALETTE, light, static, extras, sea("Sea", near_x=10.3))
