"""Shared builders for the stages' scenery templates (Game/Scene/Stage_NN_Dressing).

A stage module names its looks by bare material names (its PALETTE keys); `template`
puts the stage's material folder in front of every one and checks that each name the
scenery uses has a look and each look is used.

Every template has the same frame, so that the level's layout fits any of them:
- the play floor: the ninja stands and lands at y = 0 on x -7..8, z -12..18 (the
  level's Ground collider), the camera stands at x = -7.5 and looks along +x, and the
  jumps go along +z near x = 0. Scenery stays out of that lane: above the floor only at
  x >= 3.5, or beyond z -10..17;
- the sky: bands on a wall 300 m out (drawn first, behind everything), a ground or a
  sea from the floor's far edge out to the wall, so that the camera's whole view is
  covered (it clears depth only);
- "Static" (StaticGO: one mesh per look when the level starts), "Extras" (GoodPhone:
  what only capable devices show: particles and the many small props), and, where the
  stage has one, "Sea" (the level controller turns it).
"""
import math

# The play floor and the lane kept clear of scenery.
FLOOR_X, FLOOR_Z = (-7, 8), (-12, 18)
LANE_X_MAX = 3.5
LANE_Z = (-10, 17)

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


def sea_look(colour, deep, height=0.12, scale=116.88, speeds=(0.05, 0.12, 0.2)):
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


def sky(disc=None, glow=None, extra=(), down_to=None):
    """The sky wall; `disc`: (position, radius, look) of a sun or moon facing the
    camera; `glow`: (colour, size) of the soft halo round it; `down_to`: how far below
    the horizon the lowest band reaches, for a ground lower than the floor (the view
    over the edge meets the wall below the horizon)."""
    kids = [prop("Band%d" % i, [SKY_X, y, 0], quad(900, h), "Sky%d" % i, rotation=[0, 90, 0])
            for i, (y, h) in enumerate(SKY_BANDS)]
    if down_to is not None:
        kids.append(prop("BandLow", [SKY_X, (down_to - 6) / 2, 0], quad(900, -down_to - 6 + 0.5), "Sky0",
                         rotation=[0, 90, 0]))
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


def land(look, y=-0.02):
    """Ground from behind the camera out to the sky wall, beneath everything."""
    return prop("Land", [146, y, 0], plane(320, 900), look, receive=False)


def sea(look, y=-3.0, near_x=8.0):
    """The sea from `near_x` out past the sky wall's foot; its waves are scaled to the
    surface so that they keep their size in metres."""
    width = SKY_X - near_x - 5.8
    return node("Sea", [r(near_x + width / 2), y, 0], components=[{
        "type": "MeshRenderer", "receiveShadows": False,
        "mesh": {"shape": "plane", "size": [r(width), 400], "subdivisions": 8}, "material": look}])


def striped_floor(looks, width=0.75, seam=None, x=FLOOR_X, z=FLOOR_Z):
    """The play floor in bands across the jump lane (along z), the looks in turn, with
    an optional thin seam look between the bands."""
    kids = []
    cx, w = (x[0] + x[1]) / 2, x[1] - x[0]
    n = int(round((z[1] - z[0]) / width))
    for i in range(n):
        zc = z[0] + (i + 0.5) * width
        kids.append(prop("Band%d" % i, [cx, 0, zc], plane(w, width), looks[i % len(looks)], receive=True))
        if seam:
            kids.append(prop("Seam%d" % i, [cx, 0.002, z[0] + i * width], plane(w, 0.03), seam, receive=True))
    return node("Floor", children=kids)


def tiled_floor(looks, tile=1.5, grout=None, x=FLOOR_X, z=FLOOR_Z, pattern=None):
    """The play floor in square tiles; `pattern(i, j)` picks the look's index (a
    checker by default); `grout` under the tiles shows as lines between them."""
    kids = []
    nx, nz = int(round((x[1] - x[0]) / tile)), int(round((z[1] - z[0]) / tile))
    gap = 0.04 if grout else 0
    if grout:
        kids.append(prop("Grout", [(x[0] + x[1]) / 2, -0.002, (z[0] + z[1]) / 2], plane(x[1] - x[0], z[1] - z[0]),
                         grout, receive=True))
    for i in range(nx):
        for j in range(nz):
            k = pattern(i, j) if pattern else (i + j) % len(looks)
            kids.append(prop("Tile%d_%d" % (i, j), [x[0] + (i + 0.5) * tile, 0, z[0] + (j + 0.5) * tile],
                             plane(tile - gap, tile - gap), looks[k], receive=True))
    return node("Floor", children=kids)


def plain_floor(look, x=FLOOR_X, z=FLOOR_Z):
    return prop("Floor", [(x[0] + x[1]) / 2, 0, (z[0] + z[1]) / 2], plane(x[1] - x[0], z[1] - z[0]), look, receive=True)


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
