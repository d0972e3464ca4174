"""Urban Oasis: a garden terrace among glass towers: pale stone pavers, a turquoise
pool, palms in planters, lawn beds and loungers, the glass and steel skyline with lit
window bands all round under a warm afternoon sky; fountains' spray and more palms on
capable devices."""
from scenery.kit import (box_around, additive, blended, box, cylinder, group, land, node, particles, prop, quad, r, sea, sea_look,
                         sky, sky_looks, sphere, sun_light, template, tiled_floor, toon, unlit)

NAME = "Urban Oasis"
SEA = True

PALETTE = dict(sky_looks(["#fff0d0", "#ffe4c0", "#f8d8b8", "#d8d8c8", "#b4d4e0", "#92c6ea", "#74b6ee", "#5aa4ea"]), **{
    "Paver": toon("#9c9486", 0.5), "PaverDark": toon("#877f72", 0.5), "Joint": toon("#7e786e", 0.5),
    "Lawn": toon("#5a9a44", 0.7), "Planter": toon("#d8d2c8", 0.5), "Trunk": toon("#8a6a48", 0.7),
    "Frond": toon("#3a8a3a", 0.7), "FrondLight": toon("#5aa848", 0.7), "Lounger": toon("#f4f4f0", 0.5),
    "Parasol": toon("#ff7a5a", 0.5), "Steel": toon("#8a929c", 0.4), "Street": unlit("#6a6e78"),
    "GlassA": unlit("#6a9ac0"), "GlassB": unlit("#8ab4d4"), "GlassC": unlit("#5a84aa"), "Band": unlit("#d8ecf8"),
    "Sun": unlit("#fff8e0"), "Glow": additive(), "Spray": blended("#e8f8ff"),
    "Pool": sea_look("#3ac8d0", "#0a6a8a", height=0.03, scale=14, speeds=(0.03, 0.06, 0.1)),
})

TOWERS = [(30, -40, 14, 40, "GlassA"), (34, -12, 12, 26, "GlassB"), (40, 16, 16, 55, "GlassC"), (32, 44, 12, 34, "GlassA"),
          (60, -70, 20, 70, "GlassB"), (70, -25, 18, 48, "GlassC"), (72, 30, 22, 80, "GlassA"), (62, 75, 18, 60, "GlassB"),
          (110, -5, 26, 100, "GlassC"), (120, -90, 24, 70, "GlassA"), (120, 90, 24, 90, "GlassC"),
          # down the lane and behind the camera, seen from the final's long flight
          (34, 74, 14, 44, "GlassB"), (40, 104, 18, 66, "GlassC"), (-4, 110, 20, 58, "GlassA"),
          (-34, 70, 16, 50, "GlassC"), (-36, 34, 14, 36, "GlassB"), (-30, -6, 12, 30, "GlassA")]


def tower(name, x, z, w, h, look):
    kids = [prop("Glass", [0, h / 2, 0], box([w, h, w]), look),
            prop("Crown", [0, h + 0.6, 0], box([w * 0.8, 1.2, w * 0.8]), "Steel")]
    for i in range(int(h / 6)):
        kids.append(prop("Band%d" % i, [-w / 2 - 0.05, 3 + i * 6, 0], quad(w, 0.5), "Band", rotation=[0, 90, 0]))
    return group(name, kids, [x, -20, z])


def palm(name, position, height, lean):
    kids = [prop("Planter", [0, 0.35, 0], box([1.2, 0.7, 1.2]), "Planter"),
            prop("Trunk", [0, height / 2, 0], cylinder(0.14, height, 8), "Trunk", rotation=[0, 0, lean])]
    for k in range(6):
        kids.append(prop("Frond%d" % k, [0, height + 0.1, 0], box([2.6, 0.05, 0.5]), ("Frond", "FrondLight")[k % 2],
                         rotation=[0, k * 60, -20]))
    return group(name, kids, position)


def dressing():
    # The roof runs on to the end of the final's lane (its ground ends at z 76), where
    # the last bounce meets the billboard.
    floor = tiled_floor(["Paver", "PaverDark"], tile=1.2, grout="Joint", pattern=lambda i, j: (i // 2 + j // 2) % 2,
                        z=(-12, 78))
    terrace = node("Terrace", children=[
        box_around("Slab", [6, -0.54, 30], [30, 1.0, 104], "Planter", hole=((-7, 8), (-12, 78))),
        prop("Lawn", [16, 0.02, 3], box([10, 0.04, 40]), "Lawn"),
        prop("PoolRim", [12.5, 0.04, 3], box([4.4, 0.08, 18.4]), "Planter"),
        prop("Glass", [20.8, 0.6, 30], box([0.1, 1.2, 102]), "Band"),
        prop("Ledge", [20.8, 1.2, 30], box([0.2, 0.06, 102]), "Steel")])
    static = [
        land("Street", y=-20, hole=None), floor, terrace,
        palm("PalmA", [5.0, 0, -7.5], 4.5, 6), palm("PalmB", [5.2, 0, 13.5], 5.0, -8), palm("PalmC", [17, 0, -10], 5.5, 4),
        palm("PalmD", [17, 0, 16], 4.8, -5),
        node("Loungers", children=[group("Lounger%d" % i, [prop("Seat", [0, 0.3, 0], box([0.7, 0.1, 1.8]), "Lounger"),
                                                           prop("Back", [0, 0.55, -0.8], box([0.7, 0.5, 0.1]), "Lounger",
                                                                rotation=[-30, 0, 0])], [15.2, 0, z])
                                   for i, z in enumerate((-4, -1.5, 7, 9.5))]),
        group("Parasol", [prop("Pole", [0, 1.2, 0], cylinder(0.04, 2.4, 6), "Steel"),
                          prop("Shade", [0, 2.4, 0], cylinder(1.4, 0.3, 10), "Parasol", scale=[1, 1, 1])], [15.5, 0, 2.8]),
        node("Towers", children=[tower("Tower%d" % i, *t) for i, t in enumerate(TOWERS)]),
        sky(disc=([292, 50, 50], 11, "Sun"), glow=("#fff0c070", 64), down_to=-25),
    ]
    extras = [
        palm("PalmE", [19, 0, -2], 4.2, 7), palm("PalmF", [19, 0, 9], 4.6, -6),
        particles("Jets", [12.5, 0.2, 3], [3, 0.1, 16], "Spray", 16, (0.8, 1.2), [0.05, 0.1], "#e8f8ffc0",
                  speed=[1.0, 1.4], gravity=0.45),
    ]
    light = sun_light([40, 100, 0], "#fff0d8", 0.85, "#8a8e9a")
    pool = sea("Pool", y=0.1, near_x=0)
    pool["position"] = [12.5, 0.1, 3]
    pool["components"][0]["mesh"] = {"shape": "plane", "size": [4, 18], "subdivisions": 4}
    return template(13, PALETTE, light, static, extras, pool)
