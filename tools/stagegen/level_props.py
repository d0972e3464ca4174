"""The level props every stage builds its levels from: landing surfaces the missions
name, barriers, trampolines, the parasol, holes, the windmill and the swinging beam.

Collision rules the props follow (the ninja is on layer 8):
- a surface the ninja may land on carries the tag "LandObj" and stays on layer 0, so
  any other body part that touches it crashes, as on the ground;
- a barrier the missions count (its name holds "Step", "Carp", "Net" or "Rock") is a
  solid on layer 0: touching it crashes and raises its mark;
- bounce props (trampolines, the parasol) and the hole's frame are on layer 12, the
  layer of solids that do not crash the ninja; the hole's trigger is on layer 12 too,
  because a layer-0 trigger crashes whoever enters it.
Visual parts are children without colliders: the collider is the node's own shape.
"""

SOLID_LAYER = 12
M = "materials/Level/"

# The props' looks, the same on every stage (materials/Level/).
PROP_MATERIALS = {
    "TrampolineMat": {"shader": "Standard", "_Color": "#24242c", "_Toon": 0.4},
    "TrampolineFrame": {"shader": "Standard", "_Color": "#2f8fe0", "_Toon": 0.5},
    "TrampolinePad": {"shader": "Standard", "_Color": "#ffd23f", "_Toon": 0.5},
    "Metal": {"shader": "Standard", "_Color": "#9aa3ad", "_Toon": 0.5},
    "PurpleFloor": {"shader": "Standard", "_Color": "#8e44d6", "_Toon": 0.5},
    "RoofTile": {"shader": "Standard", "_Color": "#b5452f", "_Toon": 0.6},
    "Wall": {"shader": "Standard", "_Color": "#e9dcc2", "_Toon": 0.6},
    "Wood": {"shader": "Standard", "_Color": "#9a6a3c", "_Toon": 0.6},
    "DeckWood": {"shader": "Standard", "_Color": "#c08a52", "_Toon": 0.6},
    "StepStone": {"shader": "Standard", "_Color": "#b9b2a4", "_Toon": 0.6},
    "Canvas": {"shader": "Standard", "_Color": "#ff5d73", "_Toon": 0.5},
    "CanvasStripe": {"shader": "Standard", "_Color": "#fff4e0", "_Toon": 0.5},
    "GateRed": {"shader": "Standard", "_Color": "#d8342a", "_Toon": 0.5},
    "GateBlack": {"shader": "Standard", "_Color": "#2a2426", "_Toon": 0.5},
    "Koi": {"shader": "Standard", "_Color": "#ff7b2e", "_Toon": 0.4},
    "KoiWhite": {"shader": "Standard", "_Color": "#fff6ec", "_Toon": 0.4},
    "Grass": {"shader": "Standard", "_Color": "#5fbf4a", "_Toon": 0.7},
    "Rope": {"shader": "Standard", "_Color": "#e7d9b0", "_Toon": 0.6},
    "Rock": {"shader": "Standard", "_Color": "#6f6a66", "_Toon": 0.7},
    "HoleRing": {"shader": "Standard", "_Color": "#ff9f1c", "_Toon": 0.4},
    "Blade": {"shader": "Standard", "_Color": "#f4efe6", "_Toon": 0.5},
    "Guide": {"shader": "Unlit/Color", "_Color": "#fff1a8"},
}


def r(x):
    """A computed length as it is written: 4 decimals, whole numbers as integers."""
    x = round(x, 4)
    return int(x) if x == int(x) else x


def v(p):
    return [r(c) for c in p]


def renderer(mesh, material):
    return {"type": "MeshRenderer", "mesh": mesh, "material": M + material}


def look(name, pos, mesh, material, rotation=None, scale=None):
    """A drawn part without a collider."""
    n = {"name": name, "position": v(pos)}
    if rotation:
        n["rotation"] = rotation
    if scale:
        n["scale"] = scale
    n["components"] = [renderer(mesh, material)]
    return n


def box_mesh(size):
    return {"shape": "box", "size": v(size)}


def cyl_mesh(radius, height, segments=20, axis=None):
    m = {"shape": "cylinder", "radius": r(radius), "height": r(height), "segments": segments}
    if axis is not None:
        m["axis"] = axis
    return m


def solid(name, pos, size, material, tag=None, layer=0, rotation=None, children=None, extra=None):
    """A box the ninja meets: its collider and its look."""
    n = {"name": name, "position": v(pos), "layer": layer}
    if tag:
        n["tag"] = tag
    if rotation:
        n["rotation"] = rotation
    n["components"] = [{"type": "BoxCollider", "size": v(size)}, renderer(box_mesh(size), material)] + list(extra or [])
    if children:
        n["children"] = children
    return n


def surface(name, pos, size, material):
    """A box whose top the ninja may land on; its name marks the landing."""
    return solid(name, pos, size, material, tag="LandObj")


# ---- launch platform -------------------------------------------------------------------

def platform(height, size=1.6):
    """The raised launch spot of a spawn standing `height` above the ground: a tower
    whose top the ninja stands on (named "Platform": falling back on it marks nothing).
    Placed under the spawn, in its local frame."""
    return solid("Platform", [0, -height / 2, 0], [size, height, size], "StepStone", tag="LandObj",
                 children=[look("Top", [0, height / 2 + 0.005, 0], box_mesh([size + 0.08, 0.01, size + 0.08]),
                                "DeckWood")])


# ---- bounce props ----------------------------------------------------------------------

def trampoline(name, pos, target_path, time, radius=0.9):
    """A round trampoline: a thin pad on layer 12 that throws the ninja to `target_path`
    in `time` seconds; drawn as a dark mat in a blue frame on four legs."""
    height = 0.3
    kids = [look("Mat", [0, 0.02, 0], cyl_mesh(radius * 0.86, 0.04, 24), "TrampolineMat"),
            look("Frame", [0, 0.02, 0], {"shape": "torus", "radius": r(radius * 0.93), "tube": 0.07, "segments": 24,
                                         "rings": 6}, "TrampolineFrame"),
            look("Spot", [0, 0.045, 0], cyl_mesh(radius * 0.25, 0.01, 16), "TrampolinePad")]
    for i, (dx, dz) in enumerate(((1, 1), (1, -1), (-1, 1), (-1, -1))):
        d = radius * 0.62
        kids.append(look("Leg%d" % i, [dx * d, -height / 2, dz * d], cyl_mesh(0.05, height, 8), "Metal"))
    return {"name": name, "position": v(pos), "layer": SOLID_LAYER,
            "components": [{"type": "BoxCollider", "size": v([radius * 1.8, 0.08, radius * 1.8])},
                           {"type": "Trampoline", "target": target_path, "time": time}],
            "children": kids}


def target(name, pos):
    return {"name": name, "position": v(pos)}


def parasol(pos, radius=1.1, height=1.4):
    """A beach parasol ("Roof_64"): a body part that brushes its canopy bounces off
    without crashing. The canopy is the collider; the pole is drawn only."""
    return {"name": "Roof_64", "position": v([pos[0], pos[1] + height, pos[2]]), "layer": SOLID_LAYER,
            "components": [{"type": "BoxCollider", "size": v([radius * 1.5, 0.12, radius * 1.5])}],
            "children": [look("Canopy", [0, 0, 0], {"shape": "cone", "radius": r(radius), "height": 0.45,
                                                    "segments": 12}, "Canvas"),
                         look("Band", [0, -0.02, 0], cyl_mesh(radius * 0.98, 0.05, 12), "CanvasStripe"),
                         look("Pole", [0, -height / 2, 0], cyl_mesh(0.035, height, 8), "Metal")]}


# ---- named landing surfaces ------------------------------------------------------------

def roof(pos, width=2.4, depth=2.4, height=1.2):
    """A low hut whose flat roof ("Roof") the ninja may land on."""
    return {"name": "Hut", "position": v(pos), "children": [
        solid("Walls", [0, height / 2 - 0.1, 0], [width - 0.3, height - 0.2, depth - 0.3], "Wall"),
        surface("Roof", [0, height - 0.1, 0], [width, 0.2, depth], "RoofTile")]}


def chair(pos):
    """A chair: the seat ("Chair") is the landing surface, the back a plain solid."""
    return {"name": "ChairProp", "position": v(pos), "children": [
        surface("Chair", [0, 0.45, 0], [0.9, 0.1, 0.9], "Wood"),
        solid("ChairBack", [0, 0.95, 0.42], [0.9, 0.9, 0.08], "Wood"),
        look("LegFL", [0.38, 0.2, -0.38], box_mesh([0.08, 0.4, 0.08]), "Wood"),
        look("LegFR", [-0.38, 0.2, -0.38], box_mesh([0.08, 0.4, 0.08]), "Wood"),
        look("LegBL", [0.38, 0.2, 0.38], box_mesh([0.08, 0.4, 0.08]), "Wood"),
        look("LegBR", [-0.38, 0.2, 0.38], box_mesh([0.08, 0.4, 0.08]), "Wood")]}


def steps(pos, count=3, rise=0.25, run=0.6, width=2.4, name="Step"):
    """A flight of steps rising along +z, each tread a "Step" surface."""
    kids = []
    for i in range(count):
        h = rise * (i + 1)
        kids.append(surface("%s%d" % (name, i), [0, h / 2, run * i], [width, h, run], "StepStone"))
    return {"name": "Steps", "position": v(pos), "children": kids}


def step_wall(pos, height=1.6, width=3.0):
    """A tall stone step ("StepWall") across the lane: a barrier, not a landing."""
    return solid("StepWall", [pos[0], pos[1] + height / 2, pos[2]], [width, height, 0.6], "StepStone")


def deck(pos, size):
    return surface("Deck", [pos[0], pos[1] - 0.06, pos[2]], [size[0], 0.12, size[1]], "DeckWood")


def purple_floor(pos, size):
    return surface("PurpleFloor", [pos[0], pos[1] + 0.03, pos[2]], [size[0], 0.06, size[1]], "PurpleFloor")


def grass(pos, size):
    return surface("Grass", [pos[0], pos[1] + 0.04, pos[2]], [size[0], 0.08, size[1]], "Grass")


def pile(pos, height=0.8, radius=0.45):
    """A mooring pile: a post whose top ("Pile") the ninja may land on."""
    return {"name": "Pile", "position": v([pos[0], pos[1] + height / 2, pos[2]]), "tag": "LandObj", "layer": 0,
            "components": [{"type": "BoxCollider", "size": v([radius * 1.8, height, radius * 1.8])},
                           renderer(cyl_mesh(radius, height, 16), "Wood")]}


def gate(pos, width=3.0, height=1.6):
    """A shrine gate: its top beam ("Gate") is a landing surface, the posts barriers."""
    return {"name": "GateProp", "position": v(pos), "children": [
        surface("Gate", [0, height + 0.1, 0], [width + 0.6, 0.2, 0.7], "GateBlack"),
        solid("GateTie", [0, height - 0.35, 0], [width, 0.14, 0.2], "GateRed"),
        solid("PostL", [width / 2 - 0.2, height / 2, 0], [0.22, height, 0.22], "GateRed"),
        solid("PostR", [-width / 2 + 0.2, height / 2, 0], [0.22, height, 0.22], "GateRed")]}


# ---- barriers --------------------------------------------------------------------------

def carp(pos, height=1.3):
    """A giant koi streamer on a pole ("Carp"): touching it crashes."""
    return {"name": "CarpProp", "position": v(pos), "children": [
        solid("Carp", [0, height, 0], [0.6, 0.6, 1.6], "Koi",
              children=[look("Belly", [0, -0.12, 0], box_mesh([0.62, 0.2, 1.2]), "KoiWhite"),
                        look("Tail", [0, 0, -0.95], {"shape": "cone", "radius": 0.35, "height": 0.4, "segments": 4},
                             "Koi", rotation=[-90, 0, 0])]),
        look("Pole", [0, height / 2 - 0.15, 0.9], cyl_mesh(0.04, height + 0.3, 8), "Metal")]}


def net(pos, width=3.0, height=2.2):
    """A rope net hung across the lane ("Net"): hitting it crashes."""
    kids = [look("PostL", [width / 2, height / 2, 0], cyl_mesh(0.06, height, 8), "Metal"),
            look("PostR", [-width / 2, height / 2, 0], cyl_mesh(0.06, height, 8), "Metal")]
    for i in range(5):
        kids.append(look("Cord%d" % i, [0, 0.5 + i * (height - 0.6) / 4, 0], box_mesh([width, 0.03, 0.03]), "Rope"))
    for i in range(7):
        kids.append(look("Drop%d" % i, [-width / 2 + (i + 0.5) * width / 7, height / 2 + 0.2, 0],
                         box_mesh([0.03, height - 0.6, 0.03]), "Rope"))
    return {"name": "NetProp", "position": v(pos), "children": [
        {"name": "Net", "position": [0, r(height / 2 + 0.2), 0], "layer": 0,
         "components": [{"type": "BoxCollider", "size": v([width, height - 0.4, 0.08])}]}] + kids}


def rock(pos, size=1.2):
    """A boulder ("Rock"): hitting it crashes."""
    return {"name": "Rock", "position": v([pos[0], pos[1] + size * 0.45, pos[2]]), "layer": 0,
            "components": [{"type": "BoxCollider", "size": v([size, size * 0.9, size])},
                           renderer({"shape": "sphere", "radius": r(size * 0.58), "segments": 9, "rings": 6}, "Rock")]}


def head_bar(pos, height=2.4, width=3.0):
    """A low beam across the lane at head height: a plain barrier to hit."""
    return solid("Beam", [pos[0], pos[1] + height, pos[2]], [width, 0.2, 0.2], "Wood")


# ---- hole, windmill, swinging beam -----------------------------------------------------

def hole(pos, radius=0.9):
    """A hoop standing across the lane: its trigger counts a pass through it."""
    return {"name": "HoleProp", "position": v(pos), "children": [
        {"name": "Hole", "layer": SOLID_LAYER,
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": v([radius * 1.3, radius * 1.3, 0.3])},
                        {"type": "Hole"}]},
        look("Hoop", [0, 0, 0], {"shape": "torus", "radius": r(radius), "tube": 0.06, "segments": 24, "rings": 6},
             "HoleRing", rotation=[90, 0, 0]),
        look("Stand", [0, -(pos[1] - radius) / 2 - radius, 0], cyl_mesh(0.05, max(pos[1] - radius, 0.05), 8), "Metal")]}


def windmill(pos, length=3.2):
    """A windmill's sails turning slowly about the x axis beside the lane: a heavy body
    without gravity, held in place and upright (position and y, z turns frozen), on
    layer 12 (the sails push the ninja, they do not crash it)."""
    sails = [{"name": "Sail%d" % i, "rotation": [r(i * 90), 0, 0],
              "components": [{"type": "BoxCollider", "center": [0, r(length / 2), 0], "size": v([0.1, length, 0.5])}],
              "children": [look("Cloth", [0, r(length / 2), 0], box_mesh([0.08, length, 0.5]), "Blade")]}
             for i in range(4)]
    return {"name": "Windmill", "position": v(pos), "layer": SOLID_LAYER,
            "components": [{"type": "Rigidbody", "mass": 500, "useGravity": False, "constraints": 110},
                           {"type": "Windmill"}],
            "children": sails + [look("Hub", [0, 0, 0], cyl_mesh(0.25, 0.3, 12, 0), "Wood")]}


def swinging_beam(pos, length=2.6, period=4, angle=60):
    """A beam turning to and fro about the vertical (Rotater) at the lane's edge."""
    return {"name": "Rotater", "position": v(pos), "layer": SOLID_LAYER,
            "components": [{"type": "Rotater", "period": period, "angle": angle}],
            "children": [solid("Arm", [0, 0, r(length / 2)], [0.25, 0.25, length], "Wood", layer=SOLID_LAYER),
                         look("Pivot", [0, -0.6, 0], cyl_mesh(0.08, 1.2, 8), "Metal")]}


def guide(z_to, count=6):
    """The simple set's guide: small lights on the floor from the launch spot to the
    target, drawn only."""
    return [look("Guide%d" % i, [0, 0.004, r(0.6 + i * (z_to - 0.6) / max(count - 1, 1))], cyl_mesh(0.07, 0.008, 10),
                 "Guide") for i in range(count)]


# ---- bounce chains ---------------------------------------------------------------------

PAD_HEIGHT = 0.3


def springboard(owner, z, to_z, time, x=0, radius=0.9):
    """A trampoline `z` ahead of a launch spot that throws the ninja on to `to_z` (on
    the ground) in `time` seconds: its pad and its target, as children of `owner`
    (the node path of the spawn or bounce node they go under)."""
    return [trampoline("Trampoline", [x, PAD_HEIGHT, z], owner + "/BoardTarget", time, radius),
            target("BoardTarget", [x, 0, to_z])]


def chain(owner, stops, times, land, radius=0.9, later_radius=1.25):
    """Trampolines at `stops` ([x, z] each), each throwing the ninja on to the next in
    its time, the last one to `land` ([x, z] on the ground). A bounce moves the ninja
    by the same step wherever it meets the pad, so the pads after the first are wider
    than the first: they catch a first contact anywhere on it."""
    kids = []
    for i, ((x, z), t) in enumerate(zip(stops, times)):
        nxt = stops[i + 1] if i + 1 < len(stops) else None
        kids.append(trampoline("Trampoline%d" % i, [x, PAD_HEIGHT, z], "%s/Target%d" % (owner, i), t,
                               radius if i == 0 else later_radius))
        kids.append(target("Target%d" % i, [nxt[0], PAD_HEIGHT, nxt[1]] if nxt else [land[0], 0, land[1]]))
    return kids
