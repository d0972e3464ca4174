"""Sun Castle: the sand-raked courtyard of a white castle in full sun: a keep of five
white tiers with gold-trimmed roofs on its sloping stone base, battlement walls with
turrets, golden banners and sun discs, and a great sun low in a gold and azure sky;
light motes and rows of banners on capable devices."""
from scenery.kit import (box_around, additive, box, cone, cylinder, group, hills, hip_roof, land, node, particles, prop, r, sky,
                         sky_looks, sphere, sun_light, template, tiled_floor, toon, unlit)

NAME = "Sun Castle"
SEA = False

PALETTE = dict(sky_looks(["#fff2b0", "#ffe08a", "#ffd070", "#f9c870", "#b8d6e8", "#8cc2e8", "#6aaee4", "#4c98dc"]), **{
    "Sand": toon("#c4ad7c", 0.6), "SandLight": toon("#d0ba8a", 0.6), "Grit": toon("#9c8a62", 0.6),
    "Wall": toon("#e4ded0", 0.5), "Base": toon("#b3a48c", 0.6), "Roof": toon("#3e4a5c", 0.5), "Gold": toon("#f2c23a", 0.4),
    "Banner": toon("#ffcc33", 0.5), "BannerRed": toon("#e0402a", 0.5),
    "Pole": toon("#6a4a30"), "Pine": toon("#4a7a4a", 0.7), "Hill": unlit("#c9c27a"), "HillFar": unlit("#d8d6a0"),
    "Sun": unlit("#fffbe0"), "Glow": additive(), "Mote": additive("#fff0a0"),
})


def keep():
    """Five white tiers, each narrower than the one below, with gold-edged roofs."""
    kids = [prop("Base", [0, 4, 0], cylinder(14, 8, 4), "Base", rotation=[0, 45, 0], scale=[1, 1, 0.8])]
    y = 8
    for i in range(5):
        w, h = 14 - i * 2.4, 4.2 - i * 0.4
        kids.append(prop("Tier%d" % i, [0, r(y + h / 2), 0], box([w, h, w * 0.8]), "Wall"))
        kids.append(hip_roof("Roof%d" % i, [0, r(y + h + 0.6), 0], [w * 1.35, 1.5, w * 1.1], "Roof"))
        kids.append(prop("Trim%d" % i, [0, r(y + h + 0.05), 0], box([w * 1.2, 0.18, w * 0.98]), "Gold"))
        y += h + 0.9
    kids.append(prop("Crest", [0, r(y + 0.4), 0], sphere(0.8, 10, 6), "Gold", scale=[1, 1.4, 1]))
    return group("Keep", kids, [70, 0, 4], scale=1.5)


def wall(name, x, z0, z1, height=4):
    length = z1 - z0
    kids = [prop("Wall", [0, height / 2, 0], box([1.6, height, length]), "Wall"),
            prop("Footing", [0, 0.6, 0], box([2.2, 1.2, length]), "Base"),
            hip_roof("Roof", [0, height + 0.35, 0], [2.4, 0.8, length + 0.6], "Roof")]
    return group(name, kids, [x, 0, (z0 + z1) / 2])


def turret(name, position):
    return group(name, [prop("Body", [0, 3.5, 0], box([3.5, 7, 3.5]), "Wall"),
                        prop("Band", [0, 7.05, 0], box([3.9, 0.2, 3.9]), "Gold"),
                        hip_roof("Roof", [0, 8.0, 0], [5, 1.8, 5], "Roof"),
                        prop("Fin", [0, 9.2, 0], cone(0.25, 0.9, 6), "Gold")], position)


def banner(name, position, look):
    return group(name, [prop("Pole", [0, 2.5, 0], cylinder(0.06, 5, 8), "Pole"),
                        prop("Cloth", [0, 3.2, 0.45], box([0.04, 2.6, 0.8]), look),
                        prop("Disc", [-0.04, 3.8, 0.45], cylinder(0.26, 0.02, 14, axis=0), "BannerRed"),
                        prop("Tip", [0, 5.1, 0], sphere(0.1, 8, 5), "Gold")], position)


def dressing():
    floor = tiled_floor(["Sand", "SandLight"], tile=1.0, grout="Grit", pattern=lambda i, j: i % 2)
    court = node("Court", children=[box_around("Yard", [30, -0.04, 3], [60, 0.02, 100], "Sand"),
                                    prop("Kerb", [8.2, 0.08, 3], box([0.4, 0.16, 30]), "Base")])
    static = [
        land("HillFar", y=-0.05), floor, court, keep(),
        wall("WallBack", 30, -40, 46), wall("WallLeft", 14, -40, -24), wall("WallRight", 14, 28, 46),
        turret("TurretA", [30, 0, -40]), turret("TurretB", [30, 0, 46]), turret("TurretC", [14, 0, -24]),
        turret("TurretD", [14, 0, 28]),
        banner("BannerA", [6, 0, -8.5], "Banner"), banner("BannerB", [6, 0, 14.5], "Banner"),
        banner("BannerC", [10, 0, -7], "BannerRed"), banner("BannerD", [10, 0, 13], "BannerRed"),
        node("Pines", children=[prop("Pine%d" % i, [20, 2.5, z], cone(1.6, 5, 9), "Pine") for i, z in
                                enumerate((-18, -8, 14, 22))]),
        hills("Hills", [(150, -20, -120, 80, 0.45), (170, -25, 100, 90, 0.4)], "Hill"),
        sky(disc=([292, 40, 30], 26, "Sun"), glow=("#fff4b090", 64)),
    ]
    extras = [
        node("Banners", children=[banner("Row%d" % i, [28.6, 4.6, -30 + i * 8], ("Banner", "BannerRed")[i % 2])
                                  for i in range(10)]),
        particles("Motes", [6, 2.5, 3], [10, 4, 30], "Mote", 8, (3, 5), [0.04, 0.1], "#fff4c0", speed=[0.05, 0.15],
                  gravity=-0.003),
    ]
    light = sun_light([40, 80, 0], "#fff2d0", 1.0, "#9c9a88")
    return template(7, PALETTE, light, static, extras)
