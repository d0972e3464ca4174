"""Twilight Vessel: the deck of an old wooden sailing ship at dusk: tarred planks, a
carved rail, three masts with furled and set sails, rigging, barrels and a lantern-lit
stern castle, an orange and violet sky over a rose sea with dark islands; more
lanterns, gulls and spray on capable devices."""
from scenery.kit import (additive, near_side, sea_around, blended, box, cone, cylinder, group, node, particles, prop, railing, ridge, sea,
                         sea_look, sky, sky_looks, sphere, striped_floor, sun_light, template, toon, unlit)

NAME = "Twilight Vessel"
SEA = True

PALETTE = dict(sky_looks(["#ffb060", "#ff9a5c", "#f0805e", "#d46a6a", "#b05a78", "#884e82", "#62447e", "#423a70"]), **{
    "Plank": toon("#6e4a30"), "PlankDark": toon("#5a3c26"), "Tar": toon("#24180f"),
    "Hull": toon("#4a2e1c"), "Carve": toon("#c89a3a", 0.5), "Mast": toon("#7a5436"), "Sail": toon("#f0dcc0", 0.6),
    "SailRed": toon("#b8402e", 0.6), "Rope": toon("#2c2018", 0.5), "Barrel": toon("#8a5a34"), "Hoop": toon("#3a3a40"),
    "Lantern": unlit("#ffc060"), "Window": unlit("#ffb050"), "Island": unlit("#3a2a4a"), "IslandFar": unlit("#5a3a5a"),
    "Sun": unlit("#ffe0a0"), "Glow": additive(), "Gull": blended("#ffffff"),
    "Sea": sea_look("#b0607a", "#3a2450", height=0.16),
})


def mast(name, position, height, sails):
    kids = [prop("Pole", [0, height / 2, 0], cylinder(0.2, height, 10), "Mast"),
            prop("Top", [0, height + 0.3, 0], cone(0.25, 0.6, 8), "Carve")]
    for k, (y, w, h, look) in enumerate(sails):
        kids += [prop("Yard%d" % k, [0, y + h / 2, 0], cylinder(0.08, w + 1, 8, axis=2), "Mast"),
                 prop("Sail%d" % k, [0.15, y, 0], box([0.06, h, w]), look)]
    return group(name, kids, position)


def barrel(name, position):
    return group(name, [prop("Body", [0, 0.45, 0], cylinder(0.35, 0.9, 12), "Barrel"),
                        prop("HoopA", [0, 0.2, 0], cylinder(0.36, 0.05, 12), "Hoop"),
                        prop("HoopB", [0, 0.7, 0], cylinder(0.36, 0.05, 12), "Hoop")], position)


def stern_castle():
    kids = [prop("Body", [0, 1.6, 0], box([16, 3.2, 8]), "Hull"),
            prop("Deck", [0, 3.25, 0], box([16.2, 0.1, 8.2]), "Plank"),
            prop("Rail", [0, 3.6, 4.0], box([16, 0.6, 0.15]), "Carve")]
    for k in range(5):
        kids.append(prop("Window%d" % k, [-6 + k * 3, 1.8, 4.02], box([1.2, 1.0, 0.02]), "Window"))
    kids.append(prop("Lamp", [0, 4.5, 3.5], sphere(0.3, 10, 6), "Lantern"))
    return group("SternCastle", kids, [0, 0, -20])


def dressing():
    # The deck runs on to the end of the final's lane (its ground ends at z 30).
    floor = striped_floor(["Plank", "PlankDark"], width=0.45, seam="Tar", z=(-12, 30.3))
    hull = node("Hull", children=[
        prop("Side", [9, -4, 8], box([2, 8.2, 76]), "Hull"),
        prop("Wale", [9.4, -0.8, 8], box([1.3, 0.3, 76]), "Carve"),
        prop("Bulwark", [8.3, 0.5, 9], box([0.3, 1.0, 58]), "Hull"),
        prop("Bow", [2, -2, 44], cone(8.5, 14, 4), "Hull", rotation=[90, 45, 0], scale=[1, 1, 0.5]),
        prop("Bowsprit", [2, 2.5, 52], cylinder(0.15, 12, 8, axis=2), "Mast", rotation=[-20, 0, 0]),
        prop("ForeDeck", [0, 0.01, 35.15], box([16, 0.02, 9.7]), "Plank")])
    static = [
        floor, hull, railing("Carve", "Carve", x=8.2, z=(-15, 33), step=1.5, height=1.2),
        mast("MastMain", [6.5, 0, -7], 16, [(7, 6, 3, "Sail"), (11, 5, 2.6, "Sail"), (14, 4, 1.8, "SailRed")]),
        mast("MastFore", [6.5, 0, 16], 13, [(6.5, 5, 2.6, "Sail"), (10, 4, 2.2, "SailRed")]),
        mast("MastMizzen", [5.5, 3.3, -18], 10, [(3.5, 5, 2.6, "SailRed")]),
        stern_castle(),
        barrel("BarrelA", [5.2, 0, -8.5]), barrel("BarrelB", [5.9, 0, -7.8]), barrel("BarrelC", [5.0, 0, 12.5]),
        ridge("Islands", [(120, -3, -70, 30, 14), (150, -3, 40, 40, 20), (130, -3, 110, 25, 10)], "Island"),
        ridge("IslandsFar", [(220, -3, -40, 50, 18), (240, -3, 90, 60, 24)], "IslandFar"),
        sky(disc=([292, 8, -20], 18, "Sun"), glow=("#ffc08090", 64)),
        sea_around("Sea", near_x=10, hole=((-7, 10), (-12, 30))), near_side("Hull", z=(-12, 30.3)),
    ]
    extras = [
        node("Lanterns", children=[prop("Lantern%d" % i, [8.2, 1.6, -13 + i * 5], sphere(0.16, 8, 5), "Lantern")
                                   for i in range(7)]),
        node("Ropes", children=[prop("Shroud%d" % i, [7, 6, -2 + i * 2.5], cylinder(0.02, 13, 4), "Rope",
                                     rotation=[0, 0, 12]) for i in range(4)]),
        barrel("BarrelD", [4.8, 0, 13.4]),
        particles("Gulls", [40, 18, 0], [30, 6, 80], "Gull", 1, (14, 20), [0.6, 1.0], "#ffffffc0", speed=[1.5, 2.5]),
        particles("Spray", [10.5, -2.6, 3], [1, 0.3, 50], "Gull", 10, (0.8, 1.4), [0.2, 0.5], "#ffe8f080",
                  speed=[0.6, 1.2], gravity=0.4),
    ]
    light = sun_light([15, 80, 0], "#ffc89a", 0.8, "#6a4a6e")
    return template(12, PALETTE, light, static, extras, sea("Sea", near_x=10))
