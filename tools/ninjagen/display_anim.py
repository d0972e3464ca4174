"""The display models' animations: an idle loop (breathing, a slight sway) and the
"DoPlay" flourish (a spin of the weapon arm, a hop with the arms out, a bow), as an
Animator on the display model's root.

Every turn is authored about an axis of the model (x its right, y up, z its front, as
the character screen shows it) through the bone's pivot, with the bone's parent at
rest, and written as the bone's local rotation: local' = (P^-1 R P) L, where P is the
parent's rest rotation in the model and L the bone's rest local rotation. The rest
pose is the display pose, so both clips start and end on it.
"""
import math

from templates import walk

IDLE_LENGTH = 4.0


# ---- quaternions as (w, x, y, z), the engine's conventions --------------------------------

def qmul(a, b):
    aw, ax, ay, az = a
    bw, bx, by, bz = b
    return (aw * bw - ax * bx - ay * by - az * bz,
            aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw)


def qconj(q):
    return (q[0], -q[1], -q[2], -q[3])


def axis_angle(axis, degrees):
    h = math.radians(degrees) / 2
    n = math.sqrt(sum(c * c for c in axis))
    s = math.sin(h) / n
    return (math.cos(h), axis[0] * s, axis[1] * s, axis[2] * s)


def euler(e):
    """Euler degrees as the engine reads them: z first, then x, then y."""
    return qmul(qmul(axis_angle((0, 1, 0), e[1]), axis_angle((1, 0, 0), e[0])), axis_angle((0, 0, 1), e[2]))


X, Y, Z = (1, 0, 0), (0, 1, 0), (0, 0, 1)


def turns(*pairs):
    """(axis, degrees), ... applied in order (the first innermost), as one rotation."""
    q = (1, 0, 0, 0)
    for axis, degrees in pairs:
        q = qmul(axis_angle(axis, degrees), q)
    return q


class Rig:
    """Rest rotations of a resolved display model's bones."""

    def __init__(self, doc):
        self.path, self.local, self.world = {}, {}, {}
        world = {"": (1, 0, 0, 0)}
        for path, node, parent in walk(doc):
            if not path:
                continue
            r = node.get("rotation", [0, 0, 0])
            local = euler(r) if len(r) == 3 else (r[3], r[0], r[1], r[2])
            world[path] = qmul(world[parent], local)
            if node["name"].startswith("Bip001"):
                self.path[node["name"]] = path
                self.local[node["name"]] = local
                self.world[node["name"]] = world[parent]   # the parent's rest rotation

    def rotation_key(self, bone, model_turn):
        p = self.world[bone]
        q = qmul(qmul(qmul(qconj(p), model_turn), p), self.local[bone])
        if q[0] < 0:
            q = tuple(-c for c in q)
        return [round(q[1], 5), round(q[2], 5), round(q[3], 5), round(q[0], 5)]


def rotation_curve(rig, bone, keys, interpolation):
    """keys: (time, [(axis, degrees), ...]) in the model's axes."""
    return {"path": rig.path[bone], "property": "rotation", "interpolation": interpolation,
            "keys": [[t, rig.rotation_key(bone, turns(*pairs))] for t, pairs in keys]}


def idle(rig):
    """Two breaths (the chest lifts and opens, the arms ease out) over one sway."""
    def spine(breath, sway):
        return [(X, -2.5 * breath), (Z, 2.5 * sway)]
    times = [(0, 0, 0), (1, 1, 1), (2, 0, 0), (3, 1, -1), (4, 0, 0)]
    curves = [
        rotation_curve(rig, "Bip001 Spine1", [(t, spine(b, s)) for t, b, s in times], "smooth"),
        rotation_curve(rig, "Bip001 Head", [(t, [(X, 2 * b), (Z, -1.5 * s)]) for t, b, s in times], "smooth"),
        rotation_curve(rig, "Bip001 L UpperArm", [(t, [(Z, -3 * b)]) for t, b, _ in times], "smooth"),
        rotation_curve(rig, "Bip001 R UpperArm", [(t, [(Z, 3 * b)]) for t, b, _ in times], "smooth"),
    ]
    return {"name": "Idle", "loop": True, "length": IDLE_LENGTH, "curves": curves}


def flourish(rig, rest_position):
    """The weapon arm swings one full circle forward, the ninja hops with both arms out
    and lands, then bows and straightens up: 2.4 s."""
    spin = [(0, 0), (0.2, -90), (0.4, -180), (0.6, -270), (0.8, -360)]
    hop = [(0.8, 0), (1.05, 70), (1.3, 0)]
    r_arm = [(t, [(X, a)]) for t, a in spin] + [(t, [(Z, a)]) for t, a in hop[1:]] + [(2.4, [])]
    l_arm = [(0, []), (0.8, [])] + [(t, [(Z, -a)]) for t, a in hop[1:]] + [(2.4, [])]
    bow = [(0, 0), (1.4, 0), (1.75, 35), (2.0, 35), (2.4, 0)]
    x, y, z = rest_position
    curves = [
        rotation_curve(rig, "Bip001 R UpperArm", r_arm, "linear"),
        rotation_curve(rig, "Bip001 L UpperArm", l_arm, "linear"),
        {"path": rig.path["Bip001"], "property": "position", "interpolation": "smooth",
         "keys": [[t, [x, round(y + h, 4), z]] for t, h in [(0, 0), (0.8, 0), (1.05, 0.22), (1.3, 0), (2.4, 0)]]},
        rotation_curve(rig, "Bip001 Spine1", [(t, [(X, a)]) for t, a in bow], "smooth"),
        rotation_curve(rig, "Bip001 Head", [(t, [(X, a * 0.4)]) for t, a in bow], "smooth"),
    ]
    return {"name": "DoPlay", "length": 2.4, "curves": curves}


def animator(resolved):
    """The Animator of a resolved display model."""
    rig = Rig(resolved)
    root = next(n for p, n, _ in walk(resolved) if p == rig.path["Bip001"])
    return {"type": "Animator", "defaultState": "Idle", "states": [
        {"name": "Idle", "clip": idle(rig)},
        {"name": "DoPlay", "trigger": "DoPlay", "clip": flourish(rig, root.get("position", [0, 0, 0]))}]}
