"""The stages' scenery templates (Game/Scene/Stage_NN_Dressing): stage 0's is written
here; stages 1 to 16 each have a module of their own in scenery/ (stage_NN.py, built
with scenery/kit.py). `has_dressing(stage)` and `dressing(stage)` serve them all.

The first stage's scenery (Game/Scene/Stage_00_Dressing): its sun light, a static
part (the terrace the ninja jumps on, lanterns, trees, the hall and the gate behind it,
and far off the pagoda island, a torii, a town, mountains and the sky bands) and the sea.

Everything is drawn only (no colliders: the level's Ground collider is the deck's top).
The static part is merged into one mesh per material when the level starts (StaticGO),
so each look is one shared material (PALETTE), written to materials/Stage_00/.
Near props neither cast nor receive the blob shadow; only the deck receives it.
"""

MATERIALS = "materials/Stage_00/"


def toon(colour, toon=0.6):
    return {"shader": "Standard", "_Color": colour, "_Toon": toon}


def unlit(colour, shader="Unlit/Color"):
    return {"shader": shader, "_Color": colour}


PALETTE = {
    # the terrace
    "Deck": toon("#8a6238"), "Plank": toon("#9a7042"), "Seam": toon("#5e3b26"), "DarkWood": toon("#6b4127"),
    "Lacquer": toon("#c8372d"), "DarkLacquer": toon("#8e2722"), "Gold": toon("#e0b245", 0.5),
    # lanterns, stone and iron
    "Iron": toon("#24212a"), "LanternAmber": unlit("#ffb347"), "LanternRed": unlit("#ff6a3d"),
    "Stone": toon("#7d776d"), "PaleStone": toon("#a19a8e"),
    # trees
    "Bark": toon("#5a3a28", 0.7), "Pine": toon("#2f5a3a", 0.7), "PineLight": toon("#3f7047", 0.7),
    "Blossom": toon("#f6b3c8", 0.7), "BlossomPale": toon("#fbd0de", 0.7),
    # buildings
    "Plaster": toon("#efe3cc"), "Roof": toon("#3b3f58"), "RoofTrim": toon("#2a2c3e"),
    "HouseWall": toon("#d9c6b0"), "HouseRoof": toon("#4a4460"),
    # far off: unlit, so the evening light does not flatten them
    "MountainRose": unlit("#c07a8e"), "MountainPlum": unlit("#a56a8c"), "MountainPink": unlit("#b87690"),
    "MountainDusk": unlit("#8f5f86"), "Snow": unlit("#efc9d6"), "Sun": unlit("#fff1c4"),
    # the sky's bands from the horizon up, drawn behind everything
    "Sky0": unlit("#ffc97a", "Unlit/Background"), "Sky1": unlit("#ffae6e", "Unlit/Background"),
    "Sky2": unlit("#f98f72", "Unlit/Background"), "Sky3": unlit("#e07482", "Unlit/Background"),
    "Sky4": unlit("#b7678f", "Unlit/Background"), "Sky5": unlit("#86609a", "Unlit/Background"),
    "Sky6": unlit("#5b5690", "Unlit/Background"), "Sky7": unlit("#3e4378", "Unlit/Background"),
    "Glow": {"shader": "Particles/Additive", "_TintColor": "#ffffff"},
    "Sea": {"shader": "Custom/Sea", "_Color": "#7a5c9c", "_DeepColor": "#1d2660", "_WaveSpeed1": 0.05,
            "_WaveSpeed2": 0.12, "_WaveSpeed3": 0.2, "_WaveHeight": 0.12, "_WaveScale": 116.88},
}


def r(x):
    """A computed length as it is written: 4 decimals, whole numbers as integers."""
    x = round(x, 4)
    return int(x) if x == int(x) else x


def node(name, position=None, scale=None, rotation=None, children=None, components=None):
    n = {"name": name}
    if position is not None:
        n["position"] = position
    if rotation is not None:
        n["rotation"] = rotation
    if scale is not None:
        n["scale"] = scale
    n["layer"] = 0
    if components is not None:
        n["components"] = components
    if children is not None:
        n["children"] = children
    return n


def prop(name, position, mesh, material, scale=None, rotation=None, receive=False):
    """A drawn part casting no shadow; `receive`: it shows the ninja's blob shadow."""
    renderer = {"type": "MeshRenderer"}
    if not receive:
        renderer["receiveShadows"] = False
    renderer.update({"mesh": mesh, "material": MATERIALS + material, "castShadows": False})
    return node(name, position, scale, rotation, components=[renderer])


def box(size):
    return {"shape": "box", "size": size}


def sphere(radius, segments, rings):
    return {"shape": "sphere", "radius": radius, "segments": segments, "rings": rings}


def cylinder(radius, height, segments, axis=None):
    m = {"shape": "cylinder", "radius": radius, "height": height}
    if axis is not None:
        m["axis"] = axis
    m["segments"] = segments
    return m


def plane(width, depth):
    return {"shape": "plane", "size": [width, depth]}


def hip_roof(name, position, scale, material):
    """A four-sided roof: a square pyramid turned to face the axes, scaled to size."""
    shape = prop("Shape", None, {"shape": "cone", "radius": 0.7071, "height": 1, "segments": 4}, material,
                 rotation=[0, 45, 0])
    return node(name, position, scale, children=[shape])


# ---- the terrace ------------------------------------------------------------------------

# The deck runs along z from -12 to 18 between x = -7 and 8: boards 0.75 m wide, every
# other one a raised plank of a lighter wood with a dark seam on each side; the deck's
# far end is one wide board.
DECK_X, DECK_WIDTH, BOARD = 0.5, 15, 0.75
BOARDS = 34   # boards 0 to 33 from z = -7.5


def terrace():
    kids = [prop("FloorEnd", [DECK_X, 0, -9.75], plane(DECK_WIDTH, 4.5), "Deck", receive=True)]
    for i in range(0, BOARDS, 2):
        kids.append(prop("Floor%d" % i, [DECK_X, 0, -7.125 + i * BOARD], plane(DECK_WIDTH, BOARD), "Deck", receive=True))
    for i in range(BOARDS):
        kids.append(prop("Seam%d" % i, [DECK_X, 0.002, r(-7.5 + i * BOARD)], plane(DECK_WIDTH, 0.025), "Seam",
                         receive=True))
        if i % 2:
            kids.append(prop("Plank%d" % i, [DECK_X, 0.001, -7.125 + i * BOARD], plane(DECK_WIDTH, 0.73), "Plank",
                             receive=True))
    # The launch spot: a dark square with lacquered edges and a gold ring.
    kids.append(prop("LaunchPad", [0, 0.004, 0], box([1.3, 0.008, 1.3]), "DarkWood", receive=True))
    for side, pos, size in (("N", [0, 0.006, 0.64], [1.36, 0.012, 0.06]), ("S", [0, 0.006, -0.64], [1.36, 0.012, 0.06]),
                            ("E", [0.64, 0.006, 0], [0.06, 0.012, 1.3]), ("W", [-0.64, 0.006, 0], [0.06, 0.012, 1.3])):
        kids.append(prop("PadEdge" + side, pos, box(size), "Lacquer", receive=True))
    kids.append(prop("PadMark", [0, 0.009, 0], {"shape": "torus", "radius": 0.42, "tube": 0.02, "segments": 28, "rings": 4},
                     "Gold", scale=[1, 0.15, 1], receive=True))
    # The sea side (+x): the deck's edge and a railing of posts every 2 m.
    kids.append(prop("Edge", [8.0, -0.25, 3], box([0.4, 0.5, 30]), "DarkLacquer"))
    kids.append(prop("EdgeTrim", [8.0, 0.02, 3], box([0.46, 0.05, 30.1]), "DarkWood"))
    for i in range(13):
        z = -9.0 + 2 * i
        kids.append(prop("Post%d" % i, [7.9, 0.45, z], box([0.12, 0.9, 0.12]), "Lacquer"))
        kids.append(prop("PostCap%d" % i, [7.9, 0.93, z], sphere(0.08, 8, 5), "Gold"))
    kids.append(prop("RailTop", [7.9, 0.86, 3], box([0.1, 0.08, 30]), "Lacquer"))
    kids.append(prop("RailMid", [7.9, 0.45, 3], box([0.06, 0.05, 30]), "DarkLacquer"))
    return node("Terrace", children=kids)


# ---- lanterns ------------------------------------------------------------------------------


def stone_lantern(name, position):
    return node(name, position, children=[
        prop("Base", [0, 0.12, 0], box([0.6, 0.24, 0.6]), "Stone"),
        prop("Post", [0, 0.59, 0], cylinder(0.12, 0.7, 10), "PaleStone"),
        prop("Seat", [0, 0.98, 0], box([0.55, 0.1, 0.55]), "Stone"),
        prop("Light", [0, 1.2, 0], box([0.36, 0.34, 0.36]), "LanternAmber"),
        hip_roof("Roof", [0, 1.5, 0], [0.95, 0.3, 0.95], "Stone"),
        prop("Knob", [0, 1.7, 0], sphere(0.08, 8, 6), "PaleStone")])


def lanterns():
    # Paper lanterns on a cord over the railing, every 3.5 m, amber and red in turn,
    # every other one hanging a little lower.
    kids = [prop("Cord", [7.85, 2.35, 3], box([0.02, 0.02, 26]), "Iron")]
    for i in range(7):
        y, z = (2.0, 1.88)[i % 2], r(-8 + 3.5 * i)
        kids.append(prop("Lantern%d" % i, [7.85, y, z], sphere(0.22, 12, 8), ("LanternAmber", "LanternRed")[i % 2],
                         scale=[1, 1.3, 1]))
        kids.append(prop("LanternTop%d" % i, [7.85, r(y + 0.3), z], cylinder(0.13, 0.06, 10), "Iron"))
        kids.append(prop("LanternBottom%d" % i, [7.85, r(y - 0.29), z], cylinder(0.13, 0.05, 10), "Iron"))
    kids.append(stone_lantern("StoneLantern0", [4.2, 0, -4.2]))
    kids.append(stone_lantern("StoneLantern1", [4.2, 0, 10.5]))
    return node("Lanterns", children=kids)


# ---- trees -----------------------------------------------------------------------------------


def pine(name, position, scale, lean):
    needles = [1.3, 0.45, 1.1]
    return node(name, position, [scale] * 3, children=[
        prop("Trunk", [0, 0.9, 0], cylinder(0.12, 1.8, 8), "Bark", rotation=[0, 0, lean]),
        prop("Branch", [-0.35, 1.7, 0.1], cylinder(0.07, 1.2, 6), "Bark", rotation=[0, 0, 55]),
        prop("Needles0", [-0.2, 1.9, 0], sphere(0.75, 12, 6), "Pine", scale=needles),
        prop("Needles1", [-0.85, 2.0, 0.2], sphere(0.55, 12, 6), "PineLight", scale=needles),
        prop("Needles2", [0.25, 2.45, -0.1], sphere(0.55, 12, 6), "PineLight", scale=needles),
        prop("Planter", [0, 0.22, 0], box([0.8, 0.44, 0.8]), "DarkWood")])


def cherry(name, position, scale):
    bloom = [1, 0.8, 1]
    return node(name, position, [scale] * 3, children=[
        prop("Trunk", [0, 1.0, 0], cylinder(0.13, 2.0, 8), "Bark", rotation=[4, 0, -6]),
        prop("Bloom0", [0, 2.5, 0], sphere(0.9, 12, 8), "Blossom", scale=bloom),
        prop("Bloom1", [-0.7, 2.2, 0.4], sphere(0.6, 12, 8), "BlossomPale", scale=bloom),
        prop("Bloom2", [0.6, 2.3, -0.5], sphere(0.65, 12, 8), "BlossomPale", scale=bloom),
        prop("Bloom3", [0.2, 2.9, 0.5], sphere(0.55, 12, 8), "Blossom", scale=bloom)])


# ---- buildings --------------------------------------------------------------------------------


def hall(name, position, width, depth, height):
    """A plastered hall on a stone plinth: lacquered corner and middle pillars, a beam,
    eaves and a hip roof with its ridge."""
    wall_y = r(0.3 + height / 2)
    beam_y = r(0.3 + height - 0.1)
    roof_y = r(beam_y + 0.65)
    pillars = []
    for i, (x, z) in enumerate(((-width / 2, -depth / 2), (width / 2, -depth / 2), (-width / 2, depth / 2),
                                (width / 2, depth / 2), (0, -depth / 2), (0, depth / 2))):
        pillars.append(prop("Pillar%d" % i, [r(x), wall_y, r(z)], box([0.22, height, 0.22]), "Lacquer"))
    return node(name, position, children=[
        prop("Plinth", [0, 0.15, 0], box([r(width + 0.4), 0.3, r(depth + 0.4)]), "Stone"),
        prop("Walls", [0, wall_y, 0], box([width, height, depth]), "Plaster"),
        prop("Beam", [0, beam_y, 0], box([r(width + 0.1), 0.2, r(depth + 0.1)]), "Lacquer")] + pillars + [
        hip_roof("Roof", [0, roof_y, 0], [r(width * 1.55), 1.3, r(depth * 1.55)], "Roof"),
        prop("Eaves", [0, r(beam_y + 0.12), 0], box([r(width * 1.35), 0.12, r(depth * 1.35)]), "RoofTrim"),
        prop("Ridge", [0, r(roof_y + 0.5), 0], box([r(width * 0.4), 0.12, 0.14]), "RoofTrim")])


def pagoda():
    """Four red tiers, each 15% narrower than the one below, on a green island."""
    kids = [prop("Island", [0, -1.2, 0], sphere(6, 16, 8), "Pine", scale=[1.4, 0.35, 1.2]),
            prop("IslandRock", [2, -1.4, -3], sphere(4, 12, 6), "Stone", scale=[1.2, 0.4, 1.1])]
    for i in range(4):
        f = 1 - 0.15 * i
        y = 1.3 + 1.55 * i
        kids.append(prop("Tier%d" % i, [0, r(y), 0], box([r(1.86 * f), 1.4, r(1.86 * f)]), "Lacquer"))
        kids.append(hip_roof("Roof%d" % i, [0, r(y + 0.95), 0], [r(4.05 * f), 0.7, r(4.05 * f)], "Roof"))
    kids.append(prop("Spire", [0, 8.0, 0], cylinder(0.08, 2.0, 6), "Gold"))
    return node("Pagoda", [70, -3, 38], [2.2, 2.2, 2.2], children=kids)


def torii():
    return node("Torii", [34, -3.2, -14], [1.2, 1.2, 1.2], children=[
        prop("PostL", [0, 3, -2.2], cylinder(0.25, 6, 10), "Lacquer"),
        prop("PostR", [0, 3, 2.2], cylinder(0.25, 6, 10), "Lacquer"),
        prop("Tie", [0, 4.9, 0], box([0.3, 0.3, 5.6]), "Lacquer"),
        prop("Lintel", [0, 6.1, 0], box([0.45, 0.4, 6.8]), "Lacquer"),
        prop("Cap", [0, 6.4, 0], box([0.55, 0.22, 7.4]), "Iron")])


# The town across the water: (x, y, z, width, height) of each house; a house is 0.8 times
# as deep as it is wide, its roof overhangs.
HOUSES = [(120, -1.5, -55, 8, 3), (127, -1.0, -42, 6, 4), (134, -1.5, -30, 9, 3), (120, -0.5, -16, 6, 5),
          (127, -1.0, 36, 7, 4), (134, -1.5, 48, 9, 3), (120, -0.5, 60, 6, 5), (127, -1.5, 72, 8, 3)]


def town():
    kids = []
    for i, (x, y, z, w, h) in enumerate(HOUSES):
        d = r(w * 0.8)
        kids.append(prop("House%d" % i, [x, y, z], box([w, h, d]), "HouseWall"))
        kids.append(hip_roof("HouseRoof%d" % i, [x, r(y + h / 2 + 1.0), z], [r(w * 1.4), 2.0, r(d * 1.5)], "HouseRoof"))
    return node("Town", children=kids)


# ---- the far distance --------------------------------------------------------------------------

# (x, y, z, radius, height, material)
MOUNTAINS = [(250, 12.0, -110, 70, 30, "MountainRose"), (240, 17.0, -20, 75, 40, "MountainPlum"),
             (245, 9.0, 80, 60, 24, "MountainPink"), (230, 14.0, 160, 80, 34, "MountainPlum"),
             (200, 4.0, 40, 45, 14, "MountainDusk")]


def mountains():
    kids = [prop("Mountain%d" % i, [x, y, z], {"shape": "cone", "radius": rad, "height": h, "segments": 12}, m)
            for i, (x, y, z, rad, h, m) in enumerate(MOUNTAINS)]
    kids.append(prop("SnowCap", [239.5, 33.0, -20], {"shape": "cone", "radius": 15.0, "height": 8.0, "segments": 12},
                     "Snow"))
    return node("Mountains", children=kids)


# The sky: the later stages' box of walls (scenery/kit.py). The wall ahead keeps the
# first stage's own bands; the walls round the other three sides, which a camera turned
# down the lane after a landing looks at, reach down to SKY_LOW, under the far edge of
# the sea.
SKY_LOW = -30


def sky():
    kit = _kit()
    kids = [prop("Band%d" % i, [kit.SKY_X, y, 0], {"shape": "quad", "size": [2 * kit.SKY_SIDE, h]}, "Sky%d" % i,
                 rotation=[0, 90, 0]) for i, (y, h) in enumerate(kit.SKY_BANDS)]
    for wall, x, z, width, turn, f in kit.SKY_WALLS[1:]:
        for name, y, h, look in kit.wall_bands(f, SKY_LOW):
            kids.append(prop(wall + name, [x, y, z], {"shape": "quad", "size": [width, h]}, look, rotation=[0, turn, 0]))
    kids.append(prop("Sun", [290, 26, -30], cylinder(11, 0.5, 28, axis=0), "Sun"))
    # A soft glow round the sun: one large additive particle that lives as long as the level.
    kids.append(node("SunGlow", [285, 26, -30], components=[{
        "type": "ParticleSystem", "loop": True, "duration": 30, "playOnAwake": True, "rateOverTime": 0,
        "bursts": [{"time": 0, "count": 1}], "startLifetime": 30, "startSpeed": 0, "startSize": 64,
        "startColor": "#ffd89a80", "shape": {"type": "point"}, "simulationSpace": "local", "maxParticles": 2,
        "material": MATERIALS + "Glow"}]))
    return node("Sky", children=kids)


def has_dressing(stage):
    """True when the stage has a scenery template."""
    return stage == 0 or _module(stage) is not None


def has_sea(stage):
    """True when the stage's template has a node "Sea" for the level controller to turn."""
    if stage == 0:
        return True
    module = _module(stage)
    return module is not None and getattr(module, "SEA", False)


def _import(name):
    """A module of the scenery package beside this file, or None when it does not exist."""
    import importlib
    import os
    import sys
    here = os.path.dirname(os.path.abspath(__file__))
    if here not in sys.path:
        sys.path.insert(0, here)
    try:
        return importlib.import_module(name)
    except ModuleNotFoundError as e:
        if e.name != name:
            raise
        return None


def _module(stage):
    return _import("scenery.stage_%02d" % stage)


def _kit():
    return _import("scenery.kit")


def dressing(stage=0):
    """The stage's template document, and the materials it names (resource path ->
    description)."""
    if stage != 0:
        module = _module(stage)
        if module is None:
            raise ValueError("stage %d has no scenery" % stage)
        return module.dressing()
    static = node("Static", components=[{"type": "StaticGO"}], children=[
        terrace(), lanterns(),
        pine("PineA", [5.6, 0, -2.2], 1.0, 8), pine("PineB", [5.4, 0, 13.2], 1.1, -6),
        cherry("CherryA", [5.8, 0, 7.2], 0.95), cherry("CherryB", [3.0, 0, -9.5], 1.15),
        hall("Hall", [1.5, 0, -15.5], 8, 5, 3.2), hall("Gate", [2.5, 0, 20.5], 5, 3, 2.6),
        pagoda(), torii(), town(), mountains(), sky()])
    sun = node("SunLight", rotation=[33, 46, 0],
               components=[{"type": "Light", "color": "#ffe2c2", "intensity": 0.85, "ambient": "#6f6784"}])
    # The sea starts at the deck's edge and reaches past the mountains; its waves are
    # scaled to the surface so they keep their size in metres.
    sea = node("Sea", [153.9, -3, 0], components=[{
        "type": "MeshRenderer", "receiveShadows": False, "mesh": {"shape": "plane", "size": [292.2, 400], "subdivisions": 8},
        "material": MATERIALS + "Sea"}])
    # The rest of the water out to the sky's walls: beside and behind the terrace, where a
    # camera turned down the lane looks. None under the terrace, which covers it. The
    # pieces lie a little lower than the sea and reach 2 m in under its near edge: a view
    # that passes just short of that edge goes on down beneath the sea, and meets them
    # there within a metre; they overlap each other by half a metre, so that no crack
    # opens where the waves lift an edge.
    side = _kit().SKY_SIDE
    around = [((-side, -6.5), (-side, side)), ((-7, 10), (-side, -11.5)), ((-7, 10), (17.5, side)),
              ((9.5, 300), (-side, -199.5)), ((9.5, 300), (199.5, side))]
    static["children"].append(node("SeaAround", children=[
        prop("Sea%d" % i, [r((a[0] + a[1]) / 2), -3.3, r((b[0] + b[1]) / 2)], plane(r(a[1] - a[0]), r(b[1] - b[0])),
             "Sea") for i, (a, b) in enumerate(around)]))
    doc = {"name": "Stage_00_Dressing", "layer": 0, "children": [sun, static, sea]}
    return doc, {MATERIALS + name: m for name, m in PALETTE.items()}
