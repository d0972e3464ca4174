"""Shared builders for the stages' scenery templates (Game/Scene/Stage_NN_Dressing).

A stage module names its looks by bare material names (its PALETTE keys); `template`
puts the stage's material folder in front of every one and checks that each name the
scenery uses has a look and each look is used.

Every template has the same frame, so that the level's layout fits any of them:
- the play floor: the ninja stands and lands at y = 0 on x -7..8, z -12..18 (the
  level's Ground collider), the camera stands at x = -7.5 and looks along +x, and the
  jumps go along +z near x = 0. Scenery stays out of that lane: above the floor only at
  x >= 3.5, or beyond z -10..17;
- the sky: bands on a wall 300 m out (drawn first, behind everything) and on the
  walls of a box round the whole stage, a ground or a sea beneath all of it, so that
  the camera's whole view is covered (it clears depth only) however far a final's
  flight turns it down the lane;
- the blob shadow: only the floor's strip along the jumps (RECEIVE_X) receives it, as
  the projector draws every receiving surface again;
- "Static" (StaticGO: one mesh per look when the level starts), "Extras" (GoodPhone:
  what only capable devices show: particles and the many small props), and, where the
  stage has one, "Sea" (the level controller turns it).
"""
import math

# The play floor and the lane kept clear of scenery.
FLOOR_X, FLOOR_Z = (-7, 8), (-12, 18)
LANE_X_MAX = 3.5
LANE_Z = (-10, 17)

# The floor's strip that shows the ninja's blob shadow (5 m across, under a ninja who
# never leaves x -0.5..0.5 by much).
RECEIVE_X = (-3.0, 3.5)

# The box the sky's walls make round the stage: the wall ahead at SKY_X, the side walls
# at z = -SKY_SIDE and SKY_SIDE, the wall behind at x = -SKY_SIDE. The side and back
# walls stand half as far again as the one ahead, so their bands are half as high again.
SKY_SIDE = 450
# How high the walls' topmost band reaches: over the box's corners too a camera that
# looks up at a high flight sees sky.
SKY_TOP = 700

# The sky wall's bands from the horizon up, each (centre height, height), overlapping by
# half a metre so that no seam shows; the same on every stage.
SKY_BANDS = [(0, 12.5), (11.0, 10.5), (23.0, 14.5), (39.0, 18.5), (60.0, 24.5), (88.0, 32.5), (127.0, 46.5),
             (205.0, 110.5)]
SKY_X = 300


def r(x):
    """A computed length as it is written: 4 decimals, whole numbers as integers."""
    x = round(x, 4)
    return int(x) if x == int(x) else x


def rv(v):
    return [r(c) for c in v]


# ---- looks -----------------------------------------------------------------------------------


def toon(colour, toon=0.6):
    return {"shader": "Standard", "_Color": colour, "_Toon": toon}


def unlit(colour):
    return {"shader": "Unlit/Color", "_Color": colour}


def backdrop(colour):
    return {"shader": "Unlit/Background", "_Color": colour}


def additive(tint="#ffffff"):
    return {"shader": "Particles/Additive", "_TintColor": tint}


def blended(tint="#ffffff"):
    return {"shader": "Particles/Alpha Blended", "_TintColor": tint}


def sea_look(colour, deep, height=0.12, scale=300, speeds=(0.05, 0.12, 0.2)):
    return {"shader": "Custom/Sea", "_Color": colour, "_DeepColor": deep, "_WaveSpeed1": speeds[0],
            "_WaveSpeed2": speeds[1], "_WaveSpeed3": speeds[2], "_WaveHeight": height, "_WaveScale": scale}


def sky_looks(colours):
    """The eight sky bands' looks, "Sky0" at the horizon to "Sky7" overhead."""
    assert len(colours) == len(SKY_BANDS)
    return {"Sky%d" % i: backdrop(c) for i, c in enumerate(colours)}


# ---- nodes and shapes --------------------------------------------------------------------------


def node(name, position=None, scale=None, rotation=None, children=None, components=None, active=None):
    n = {"name": name}
    if active is not None:
        n["active"] = active
    if position is not None:
        n["position"] = rv(position)
    if rotation is not None:
        n["rotation"] = rv(rotation)
    if scale is not None:
        n["scale"] = rv(scale)
    n["layer"] = 0
    if components is not None:
        n["components"] = components
    if children is not None:
        n["children"] = children
    return n


def group(name, children, position=None, scale=None, rotation=None):
    if isinstance(scale, (int, float)):
        scale = [scale] * 3
    return node(name, position, scale, rotation, children=children)


def prop(name, position, mesh, material, scale=None, rotation=None, receive=False):
    """A drawn part casting no shadow; `receive`: it shows the ninja's blob shadow."""
    renderer = {"type": "MeshRenderer"}
    if not receive:
        renderer["receiveShadows"] = False
    renderer.update({"mesh": mesh, "material": material, "castShadows": False})
    return node(name, position, scale, rotation, components=[renderer])


def box(size):
    return {"shape": "box", "size": rv(size)}


def sphere(radius, segments=12, rings=8):
    return {"shape": "sphere", "radius": r(radius), "segments": segments, "rings": rings}


def cylinder(radius, height, segments=10, axis=None):
    m = {"shape": "cylinder", "radius": r(radius), "height": r(height)}
    if axis is not None:
        m["axis"] = axis
    m["segments"] = segments
    return m


def cone(radius, height, segments=12):
    return {"shape": "cone", "radius": r(radius), "height": r(height), "segments": segments}


def torus(radius, tube, segments=24, rings=8):
    return {"shape": "torus", "radius": r(radius), "tube": r(tube), "segments": segments, "rings": rings}


def plane(width, depth, subdivisions=None):
    m = {"shape": "plane", "size": rv([width, depth])}
    if subdivisions:
        m["subdivisions"] = subdivisions
    return m


def quad(width, height):
    return {"shape": "quad", "size": rv([width, height])}


def hip_roof(name, position, scale, material):
    """A four-sided roof: a square pyramid turned to face the axes, scaled to size."""
    shape = prop("Shape", None, cone(0.7071, 1, 4), material, rotation=[0, 45, 0])
    return node(name, position, scale, children=[shape])


# ---- the frame ----------------------------------------------------------------------------------


# (name, centre x, centre z, width, turn, height scale) of each of the sky box's walls,
# facing inward: the wall ahead, then the side and back walls.
SKY_WALLS = [("", SKY_X, 0, 2 * SKY_SIDE, 90, 1.0),
             ("Left", (SKY_X - SKY_SIDE) / 2, SKY_SIDE, SKY_X + SKY_SIDE, 0, 1.5),
             ("Right", (SKY_X - SKY_SIDE) / 2, -SKY_SIDE, SKY_X + SKY_SIDE, 180, 1.5),
             ("Back", -SKY_SIDE, 0, 2 * SKY_SIDE, 270, 1.5)]


def wall_bands(f, down_to=None):
    """One sky wall's bands, (name, centre height, height, look) from the horizon up:
    SKY_BANDS at `f` times their height, a top band up to SKY_TOP, and with `down_to`
    a low band from the lowest one down to that height."""
    bands = [(y * f, h * f) for y, h in SKY_BANDS]
    top = bands[-1][0] + bands[-1][1] / 2
    bands.append((r((top - 0.5 + SKY_TOP) / 2), r(SKY_TOP - top + 0.5)))
    if down_to is not None:
        low = bands[0][0] - bands[0][1] / 2
        bands.append(((down_to + low + 0.5) / 2, low + 0.5 - down_to))
    looks = ["Sky%d" % i for i in range(len(SKY_BANDS))] + ["Sky%d" % (len(SKY_BANDS) - 1), "Sky0"]
    names = ["Band%d" % i for i in range(len(SKY_BANDS))] + ["BandTop", "BandLow"]
    return [(name, y, h, look) for name, (y, h), look in zip(names, bands, looks)]


def sky(disc=None, glow=None, extra=(), down_to=None):
    """The sky's walls; `disc`: (position, radius, look) of a sun or moon facing the
    camera on the wall ahead; `glow`: (colour, size) of the soft halo round it;
    `down_to`: how far below the horizon the lowest band reaches, for a ground lower
    than the floor (the view over the edge meets the walls below the horizon)."""
    kids = []
    for wall, x, z, width, turn, f in SKY_WALLS:
        for name, y, h, look in wall_bands(f, down_to):
            kids.append(prop(wall + name, [x, y, z], quad(width, h), look, rotation=[0, turn, 0]))
    if disc:
        pos, radius, look = disc
        kids.append(prop("Disc", pos, cylinder(radius, 0.5, 28, axis=0), look))
        if glow:
            colour, size = glow
            kids.append(node("Glow", [pos[0] - 5, pos[1], pos[2]], components=[{
                "type": "ParticleSystem", "loop": True, "duration": 30, "playOnAwake": True, "rateOverTime": 0,
                "bursts": [{"time": 0, "count": 1}], "startLifetime": 30, "startSpeed": 0, "startSize": size,
                "startColor": colour, "shape": {"type": "point"}, "simulationSpace": "local", "maxParticles": 2,
                "material": "Glow"}]))
    return node("Sky", children=kids + list(extra))


def _around(x, z, hole):
    """The box x by z less the rectangle `hole` ((x0, x1), (z0, z1)) inside it: up to
    four rectangles ((x0, x1), (z0, z1))."""
    (hx0, hx1), (hz0, hz1) = hole
    hx0, hx1 = max(hx0, x[0]), min(hx1, x[1])
    hz0, hz1 = max(hz0, z[0]), min(hz1, z[1])
    if hx0 >= hx1 or hz0 >= hz1:
        return [(x, z)]
    parts = [((x[0], hx0), z), ((hx1, x[1]), z), ((hx0, hx1), (z[0], hz0)), ((hx0, hx1), (hz1, z[1]))]
    return [(a, b) for a, b in parts if a[1] > a[0] and b[1] > b[0]]


def land(look, y=-0.02, hole=(FLOOR_X, FLOOR_Z)):
    """Ground out to the sky's walls all round, beneath everything; none under `hole`
    ((x0, x1), (z0, z1): the floor, which covers it), so that no pixel is drawn there
    twice."""
    area = ((-SKY_SIDE, SKY_X + 6), (-SKY_SIDE, SKY_SIDE))
    if hole:  # half a metre inside the floor's edges: no crack where the two meet
        (hx0, hx1), (hz0, hz1) = hole
        hole = ((hx0 + 0.5, hx1 - 0.5), (hz0 + 0.5, hz1 - 0.5))
    parts = _around(*area, hole) if hole else [area]
    kids = [prop("Land%d" % i, [(a[0] + a[1]) / 2, y, (b[0] + b[1]) / 2], plane(a[1] - a[0], b[1] - b[0]), look)
            for i, (a, b) in enumerate(parts)]
    return node("Land", children=kids)


def sea(look, y=-3.0, near_x=8.0):
    """The sea from `near_x` out past the sky wall's foot, as wide as the sky's box; the
    level controller turns it half round about its own centre, so it is one rectangle
    round that centre."""
    width = SKY_X - near_x - 5.8
    return node("Sea", [r(near_x + width / 2), y, 0], components=[{
        "type": "MeshRenderer", "receiveShadows": False,
        "mesh": {"shape": "plane", "size": [r(width), 2 * SKY_SIDE], "subdivisions": 8}, "material": look}])


def sea_around(look, y=-3.0, near_x=8.0, hole=((-7, 8), (-12, 18))):
    """The rest of the sea out to the sky's walls, nearer than `near_x` and behind the
    camera, less `hole` ((x0, x1), (z0, z1): where the stage stands over it, drawn
    first it would only be covered again); a static part of the same look."""
    (hx0, _), hz = hole
    parts = _around((-SKY_SIDE, near_x), (-SKY_SIDE, SKY_SIDE), ((hx0, near_x), hz))
    return node("SeaAround", children=[
        prop("Sea%d" % i, [(a[0] + a[1]) / 2, y, (b[0] + b[1]) / 2], plane(a[1] - a[0], b[1] - b[0]), look)
        for i, (a, b) in enumerate(parts)])


def box_around(name, position, size, look, hole=(FLOOR_X, FLOOR_Z)):
    """A box (a ground, a slab, a plinth) less its part under the floor `hole`
    ((x0, x1), (z0, z1)): the floor covers that part from above, so drawn it would
    only be covered again. Up to four boxes of the same height; the hole stops half a
    metre inside the floor's edges, so that no crack shows where the two meet."""
    (hx0, hx1), (hz0, hz1) = hole
    x, y, z = position
    sx, sy, sz = size
    parts = _around((x - sx / 2, x + sx / 2), (z - sz / 2, z + sz / 2),
                    ((hx0 + 0.5, hx1 - 0.5), (hz0 + 0.5, hz1 - 0.5)))
    return node(name, children=[prop("%s%d" % (name, i), [(a[0] + a[1]) / 2, y, (b[0] + b[1]) / 2],
                                     box([a[1] - a[0], sy, b[1] - b[0]]), look) for i, (a, b) in enumerate(parts)])


def near_side(look, z=FLOOR_Z, depth=3.4, x=FLOOR_X[0]):
    """The floor's side nearest the camera, from the floor down past a sea below it:
    the camera stands just off that edge, and what it sees past the edge it meets
    here, not the sea's hole under the floor."""
    return prop("NearSide", [x - 0.1, -depth / 2, (z[0] + z[1]) / 2], box([0.2, depth, z[1] - z[0]]), look)


def _strip(name, x, z_centre, depth, look, mesh_height=None):
    """A floor band across x, cut where the shadow strip begins and ends, the strip's
    part receiving the shadow."""
    cuts = sorted({x[0], x[1]} | {c for c in RECEIVE_X if x[0] < c < x[1]})
    kids = []
    for k, (a, b) in enumerate(zip(cuts, cuts[1:])):
        receives = a >= RECEIVE_X[0] and b <= RECEIVE_X[1]
        kids.append(prop("%s_%d" % (name, k), [(a + b) / 2, 0, z_centre], plane(b - a, depth), look, receive=receives))
    return kids


def striped_floor(looks, width=0.75, seam=None, x=FLOOR_X, z=FLOOR_Z):
    """The play floor in bands across the jump lane (along z), the looks in turn, with
    an optional thin seam look between the bands."""
    kids = []
    w = x[1] - x[0]
    n = int(round((z[1] - z[0]) / width))
    for i in range(n):
        zc = z[0] + (i + 0.5) * width
        kids += _strip("Band%d" % i, x, zc, width, looks[i % len(looks)])
        if seam:
            kids.append(prop("Seam%d" % i, [(x[0] + x[1]) / 2, 0.002, z[0] + i * width], plane(w, 0.03), seam))
    return node("Floor", children=kids)


def tiled_floor(looks, tile=1.5, grout=None, x=FLOOR_X, z=FLOOR_Z, pattern=None):
    """The play floor in square tiles; `pattern(i, j)` picks the look's index (a
    checker by default); `grout` shows as lines between them: strips under the gaps
    only, not a sheet under the whole floor that every tile would cover again."""
    kids = []
    nx, nz = int(round((x[1] - x[0]) / tile)), int(round((z[1] - z[0]) / tile))
    gap = 0.04 if grout else 0
    if grout:
        w, d = x[1] - x[0], z[1] - z[0]
        kids += [prop("GroutX%d" % i, [x[0] + i * tile, -0.002, (z[0] + z[1]) / 2], plane(gap * 2, d), grout)
                 for i in range(nx + 1)]
        kids += [prop("GroutZ%d" % j, [(x[0] + x[1]) / 2, -0.002, z[0] + j * tile], plane(w, gap * 2), grout)
                 for j in range(nz + 1)]
    for i in range(nx):
        x0 = x[0] + i * tile
        receives = x0 + tile > RECEIVE_X[0] and x0 < RECEIVE_X[1]
        for j in range(nz):
            k = pattern(i, j) if pattern else (i + j) % len(looks)
            kids.append(prop("Tile%d_%d" % (i, j), [x0 + tile / 2, 0, z[0] + (j + 0.5) * tile],
                             plane(tile - gap, tile - gap), looks[k], receive=receives))
    return node("Floor", children=kids)


def plain_floor(look, x=FLOOR_X, z=FLOOR_Z):
    return node("Floor", children=_strip("Floor", x, (z[0] + z[1]) / 2, z[1] - z[0], look))


def floor_edge(look, trim=None, depth=0.5, x=8.0):
    """The floor's far edge: a long beam under its lip, with a trim on top."""
    kids = [prop("Edge", [x, -depth / 2, 3], box([0.4, depth, 30]), look)]
    if trim:
        kids.append(prop("EdgeTrim", [x, 0.02, 3], box([0.46, 0.05, 30.1]), trim))
    return node("FloorEdge", children=kids)


def railing(post, rail, x=7.9, z=(-9, 15), step=2.0, height=0.9, cap=None):
    kids = []
    n = int(round((z[1] - z[0]) / step)) + 1
    for i in range(n):
        zz = z[0] + step * i
        kids.append(prop("Post%d" % i, [x, height / 2, zz], box([0.1, height, 0.1]), post))
        if cap:
            kids.append(prop("Cap%d" % i, [x, height + 0.04, zz], sphere(0.07, 8, 5), cap))
    length = z[1] - z[0] + 0.2
    kids.append(prop("RailTop", [x, height - 0.04, (z[0] + z[1]) / 2], box([0.08, 0.08, length]), rail))
    kids.append(prop("RailMid", [x, height / 2, (z[0] + z[1]) / 2], box([0.05, 0.05, length]), rail))
    return node("Railing", children=kids)


def ridge(name, peaks, material, segments=10):
    """A range of far mountains: each peak (x, y, z, radius, height)."""
    return node(name, children=[prop("Peak%d" % i, [x, y, z], cone(rad, h, segments), material)
                                for i, (x, y, z, rad, h) in enumerate(peaks)])


def hills(name, mounds, material, segments=14):
    """Rounded hills: each (x, y, z, radius, flattening)."""
    return node(name, children=[prop("Hill%d" % i, [x, y, z], sphere(rad, segments, 7), material, scale=[1, f, 1])
                                for i, (x, y, z, rad, f) in enumerate(mounds)])


def clouds(name, puffs, material):
    """Flat clouds, each (x, y, z, size): three squashed balls side by side."""
    kids = []
    for i, (x, y, z, s) in enumerate(puffs):
        for k, (dz, dy, f) in enumerate(((0, 0, 1.0), (-0.9, -0.25, 0.7), (0.85, -0.2, 0.75))):
            kids.append(prop("Puff%d_%d" % (i, k), [x, y + dy * s, z + dz * s], sphere(s * f, 10, 5), material,
                             scale=[0.5, 0.45, 1]))
    return node(name, children=kids)


def stars(name, count, material, seed=7, y=(40, 250), z=(-300, 300), x=SKY_X - 8):
    """Small bright squares on the night sky; placed by a fixed sequence, so the
    template is the same on every run."""
    kids = []
    a = seed
    for i in range(count):
        a = (a * 1103515245 + 12345) % 2147483648
        fy = (a >> 8) % 10000 / 10000.0
        a = (a * 1103515245 + 12345) % 2147483648
        fz = (a >> 8) % 10000 / 10000.0
        s = 0.6 + (i % 3) * 0.35
        kids.append(prop("Star%d" % i, [x, y[0] + (y[1] - y[0]) * fy * fy, z[0] + (z[1] - z[0]) * fz],
                         quad(s, s), material, rotation=[0, 90, 45]))
    return node(name, children=kids)


def scatter(count, seed, x, z):
    """`count` fixed pseudo-random (x, z) points in the box x, z, away from the lane."""
    pts = []
    a = seed
    while len(pts) < count:
        a = (a * 1103515245 + 12345) % 2147483648
        fx = (a >> 8) % 10000 / 10000.0
        a = (a * 1103515245 + 12345) % 2147483648
        fz = (a >> 8) % 10000 / 10000.0
        px, pz = x[0] + (x[1] - x[0]) * fx, z[0] + (z[1] - z[0]) * fz
        if in_lane(px, 0, pz, 0):
            continue
        pts.append((r(px), r(pz)))
    return pts


def in_lane(x, y_top, z, radius):
    """True when something at (x, z) reaching `radius` sideways stands in the play lane
    (above the floor, inside the floor's area, nearer than LANE_X_MAX to the jumps)."""
    if x - radius > FLOOR_X[1] + 0.5 or x + radius < FLOOR_X[0] - 0.5:
        return False
    if z + radius < LANE_Z[0] or z - radius > LANE_Z[1]:
        return False
    return x - radius < LANE_X_MAX


# ---- living extras (GoodPhone) ----------------------------------------------------------------


def particles(name, position, size, look, rate, lifetime, start_size, colour, speed=0.0, gravity=0.0,
              shape="box", fade=True, max_particles=None, seed=1):
    """A looping particle field filling a box (or a sphere of radius size[0]) for the
    level's whole length, prewarmed by starting a little at once."""
    shape_desc = {"type": "box", "size": rv(size)} if shape == "box" else {"type": shape, "radius": r(size[0])}
    sys_ = {"type": "ParticleSystem", "loop": True, "playOnAwake": True, "duration": 5, "rateOverTime": rate,
            "bursts": [{"time": 0, "count": int(rate * lifetime[0] * 0.6)}], "simulationSpace": "world",
            "maxParticles": max_particles or int(rate * lifetime[1] * 1.3) + 4, "shape": shape_desc,
            "startSpeed": speed, "startLifetime": list(lifetime), "startSize": start_size, "startRotation": [0, 360],
            "startColor": colour, "gravityModifier": gravity, "randomSeed": seed, "material": look}
    if fade:
        sys_["colorOverLifetime"] = ["#ffffff00", "#ffffff", "#ffffff", "#ffffff00"]
    return node(name, position, components=[sys_])


# ---- the document ----------------------------------------------------------------------------


def sun_light(rotation, colour, intensity, ambient):
    return node("SunLight", rotation=rotation, components=[{"type": "Light", "color": colour, "intensity": intensity,
                                                           "ambient": ambient}])


def _looks_used(n, out):
    for c in n.get("components", []):
        if "material" in c:
            out.append((n["name"], c))
    for k in n.get("children", []):
        _looks_used(k, out)


def _extras_inactive(kids):
    for k in kids:
        k["active"] = False
        # "active" is written first, as in the scenes written by hand
        order = ["name", "active"] + [key for key in k if key not in ("name", "active")]
        items = {key: k[key] for key in order}
        k.clear()
        k.update(items)
    return kids


def template(stage, palette, light, static, extras, sea_node=None):
    """The scenery template of `stage` and its looks: (document, {resource path: look}).
    `extras` start switched off; GoodPhone switches them on on a capable device."""
    folder = "materials/Stage_%02d/" % stage
    kids = [light, node("Static", components=[{"type": "StaticGO"}], children=static),
            node("Extras", components=[{"type": "GoodPhone"}], children=_extras_inactive(extras))]
    if sea_node is not None:
        kids.append(sea_node)
    doc = {"name": "Stage_%02d_Dressing" % stage, "layer": 0, "children": kids}
    used = []
    for k in kids:
        _looks_used(k, used)
    names = set()
    for owner, comp in used:
        look = comp["material"]
        if look not in palette:
            raise ValueError("stage %d: %s uses the look %r, which the palette lacks" % (stage, owner, look))
        names.add(look)
        comp["material"] = folder + look
    unused = sorted(set(palette) - names)
    if unused:
        raise ValueError("stage %d: looks no part uses: %s" % (stage, ", ".join(unused)))
    return doc, {folder + name: look for name, look in palette.items()}


def polar(cx, cz, radius, angle_deg):
    a = math.radians(angle_deg)
    return cx + radius * math.cos(a), cz + radius * math.sin(a)
