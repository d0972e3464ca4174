"""Rooftop Onsen: a hot spring on a city rooftop at dusk: slate tiles, a steaming pool
ringed with rocks behind a bamboo fence, a wooden bath house with a noren curtain and
paper lanterns, the lit towers of the city below under a violet sky; rising steam and
more lit windows on capable devices."""
from scenery.kit import (box_around, additive, blended, box, cylinder, group, hip_roof, land, node, particles, prop, quad, r,
                         sky, sky_looks, sphere, sun_light, template, tiled_floor, toon, unlit)

NAME = "Rooftop Onsen"
SEA = False

PALETTE = dict(sky_looks(["#ffb38a", "#f7998a", "#e4828f", "#c96f96", "#a8619a", "#86569a", "#654c92", "#474184"]), **{
    "Slate": toon("#5e5a66", 0.5), "SlateLight": toon("#6e6a78", 0.5), "Grout": toon("#3e3b45", 0.5),
    "Cedar": toon("#8a5a3a"), "CedarDark": toon("#5e3b26"), "Bamboo": toon("#a8a060", 0.7),
    "Water": toon("#7ad0d8", 0.3), "Rock": toon("#6f6b68", 0.7), "RockLight": toon("#8d8883", 0.7),
    "Noren": toon("#2f4a8a", 0.5), "Roof": toon("#35323e"), "Paper": unlit("#ffd9a0"), "Parapet": toon("#8c8794", 0.5),
    "Street": unlit("#2e2a3c"), "TowerA": unlit("#4a3f66"), "TowerB": unlit("#3c3658"), "TowerC": unlit("#584a70"),
    "Lit": unlit("#ffd48a"), "LitCool": unlit("#a8d8ff"), "Beacon": unlit("#ff4a5a"),
    "Sun": unlit("#ffe0b0"), "Glow": additive(), "Steam": blended("#ffffff"),
})

# The city below: (x, z, width, height, look) of each tower; their roofs stand below the
# rooftop's floor, except the far ones.
TOWERS = [(20, -30, 10, -4, "TowerA"), (22, -8, 9, -6, "TowerB"), (24, 14, 11, -3, "TowerC"), (21, 36, 9, -5, "TowerA"),
          (38, -50, 14, 6, "TowerB"), (40, -20, 12, -2, "TowerC"), (44, 8, 16, 10, "TowerA"), (40, 40, 12, 2, "TowerB"),
          (70, -70, 18, 30, "TowerC"), (75, -30, 16, 18, "TowerA"), (80, 10, 20, 36, "TowerB"), (72, 55, 18, 24, "TowerC"),
          (120, -100, 26, 50, "TowerA"), (130, 60, 26, 60, "TowerB"), (140, -10, 30, 44, "TowerC")]
GROUND_Y = -40


def tower(name, x, z, w, top, look, lit_rows, block=True):
    """A tower and the rows `lit_rows` of its lit windows; without `block`, the windows
    alone, for more of them on capable devices over the tower already standing."""
    h = top - GROUND_Y
    kids = [prop("Block", [0, h / 2, 0], box([w, h, w]), look)] if block else []
    for i in lit_rows:
        y = h - 2.5 - i * 3.5
        if y < 2:
            continue
        kids.append(prop("Windows%d" % i, [-w / 2 - 0.05, r(y), 0], quad(w * 0.8, 1.1), ("Lit", "LitCool")[i % 2],
                         rotation=[0, 90, 0]))
    if block:
        kids.append(prop("Beacon", [0, h + 0.3, 0], sphere(0.4, 8, 5), "Beacon"))
    return group(name, kids, [x, GROUND_Y, z])


def onsen():
    kids = [prop("Water", [0, 0.04, 0], cylinder(2.6, 0.08, 18), "Water", scale=[1, 1, 1.6])]
    for i in range(14):
        import math
        a = math.radians(i * 360 / 14)
        kids.append(prop("Rock%d" % i, [r(2.7 * math.cos(a)), 0.2, r(4.3 * math.sin(a))], sphere(0.45, 8, 5),
                         ("Rock", "RockLight")[i % 2], scale=[1.2, 0.6, 1]))
    return group("Onsen", kids, [11.5, 0, 2])


def bath_house():
    kids = [prop("Walls", [0, 1.5, 0], box([4, 3, 7]), "Cedar"),
            prop("Beam", [0, 3.05, 0], box([4.4, 0.2, 7.4]), "CedarDark"),
            hip_roof("Roof", [0, 3.8, 0], [6, 1.3, 9.5], "Roof"),
            prop("Noren", [-2.03, 2.1, 0], quad(2.0, 1.0), "Noren", rotation=[0, 90, 0])]
    for i, z in enumerate((-2.6, 2.6)):
        kids.append(prop("Lantern%d" % i, [-2.4, 2.5, z], cylinder(0.22, 0.55, 10), "Paper"))
    return group("BathHouse", kids, [13, 0, -14], rotation=[0, -20, 0])


def bamboo_fence(x, z0, z1, height=2.2):
    kids = [prop("Pole%d" % i, [0, height / 2, z0 + i * 0.16 - (z0 + z1) / 2], cylinder(0.075, height, 6), "Bamboo")
            for i in range(int((z1 - z0) / 0.16))]
    kids += [prop("Tie%d" % k, [-0.09, y, 0], box([0.04, 0.06, z1 - z0]), "CedarDark") for k, y in enumerate((0.5, 1.7))]
    return group("Fence", kids, [x, 0, (z0 + z1) / 2])


def dressing():
    floor = tiled_floor(["Slate", "SlateLight"], tile=1.0, grout="Grout")
    roof = node("Roof", children=[
        # Its top stays under the tiles (and their grout) so the two never fight for depth.
        box_around("Slab", [3, -0.52, 3], [28, 1, 44], "Parapet"),
        prop("ParapetFar", [16.8, 0.4, 3], box([0.4, 0.8, 44]), "Parapet"),
        prop("ParapetLeft", [3, 0.4, -18.8], box([28, 0.8, 0.4]), "Parapet"),
        prop("ParapetRight", [3, 0.4, 24.8], box([28, 0.8, 0.4]), "Parapet"),
        prop("Decking", [12.2, 0.01, 3], box([8.4, 0.02, 30]), "Cedar"),
        prop("Step", [8.2, 0.06, 3], box([0.4, 0.12, 30]), "CedarDark")])
    static = [
        land("Street", y=GROUND_Y), floor, roof, onsen(), bath_house(),
        bamboo_fence(15.6, -10, 16),
        node("Lanterns", children=[prop("Lantern%d" % i, [5.5, 0.35, z], cylinder(0.2, 0.7, 10), "Paper")
                                   for i, z in enumerate((-8, -2, 8, 14))]),
        node("City", children=[tower("Tower%d" % i, x, z, w, top, look, (0, 2, 3))
                               for i, (x, z, w, top, look) in enumerate(TOWERS)]),
        sky(disc=([292, 18, 60], 14, "Sun"), glow=("#ffc09070", 64), down_to=GROUND_Y - 5),
    ]
    extras = [
        node("MoreWindows", children=[tower("Lit%d" % i, x, z, w + 0.02, top, look, (1, 4, 5), block=False)
                                      for i, (x, z, w, top, look) in enumerate(TOWERS) if top > 0]),
        node("Buckets", children=[prop("Bucket%d" % i, [9.0, 0.15, z], cylinder(0.18, 0.3, 10), "Cedar")
                                  for i, z in enumerate((-5.5, -5.0, 10.5))]),
        particles("Steam", [11.5, 0.4, 2], [4, 0.2, 7], "Steam", 8, (3, 5), [0.8, 1.6], "#ffffff50",
                  speed=[0.1, 0.3], gravity=-0.06),
    ]
    light = sun_light([20, 60, 0], "#ffd2b8", 0.75, "#6c5a84")
    return template(5, PALETTE, light, static, extras)
