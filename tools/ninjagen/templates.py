"""Helpers for the figure tools: the engine's rotations, rigid maps, template documents
resolved as the engine resolves them (base + overrides), world frames, and the compact
JSON layout of the look files."""
import copy
import json
import math

IDENTITY = (1.0, 0.0, 0.0, 0.0)

# ---- quaternions (w, x, y, z) and vectors -------------------------------------------------------


def qmul(a, b):
    aw, ax, ay, az = a
    bw, bx, by, bz = b
    return (aw * bw - ax * bx - ay * by - az * bz, aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx, aw * bz + ax * by - ay * bx + az * bw)


def conj(q):
    return (q[0], -q[1], -q[2], -q[3])


def angle_axis(deg, axis):
    h = math.radians(deg) / 2
    n = math.sqrt(sum(c * c for c in axis))
    return (math.cos(h),) + tuple(c / n * math.sin(h) for c in axis)


def euler(e):
    """The engine's Euler angles in degrees: q = qy * qx * qz."""
    return qmul(qmul(angle_axis(e[1], (0, 1, 0)), angle_axis(e[0], (1, 0, 0))), angle_axis(e[2], (0, 0, 1)))


def matrix(q):
    w, x, y, z = q
    return [[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
            [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
            [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]]


def to_euler(q):
    """Angles in (-180, 180] that `euler` turns back into q (x within [-90, 90])."""
    m = matrix(q)
    sx = max(-1.0, min(1.0, -m[1][2]))
    x = math.degrees(math.asin(sx))
    if abs(sx) < 0.999999:
        y = math.degrees(math.atan2(m[0][2], m[2][2]))
        z = math.degrees(math.atan2(m[1][0], m[1][1]))
    else:
        y = math.degrees(math.atan2(-m[2][0], m[0][0]))
        z = 0.0
    return [x, y, z]


def rot(q, v):
    return qmul(qmul(q, (0.0,) + tuple(v)), conj(q))[1:]


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def mul(a, s):
    return tuple(x * s for x in a)


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def norm(a):
    return math.sqrt(dot(a, a))


def same_rot(a, b, tol=1e-7):
    return abs(abs(dot(a, b)) - 1) < tol


def between(u, v):
    """The smallest turn taking direction u onto direction v."""
    u, v = mul(u, 1 / norm(u)), mul(v, 1 / norm(v))
    c = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    q = (1 + dot(u, v),) + c
    n = math.sqrt(dot(q, q))
    return tuple(x / n for x in q) if n > 1e-9 else IDENTITY


class Rigid:
    """x -> s * q(x) + t."""

    def __init__(self, q=IDENTITY, t=(0.0, 0.0, 0.0), s=1.0):
        self.q, self.t, self.s = q, tuple(t), s

    def __call__(self, x):
        return add(mul(rot(self.q, x), self.s), self.t)

    def then(self, inner):
        """This map after `inner`."""
        return Rigid(qmul(self.q, inner.q), self(inner.t), self.s * inner.s)

    def inverse(self):
        qi = conj(self.q)
        return Rigid(qi, mul(rot(qi, self.t), -1 / self.s), 1 / self.s)


# ---- nodes and documents ---------------------------------------------------------------------------


def node_rot(n):
    r = n.get("rotation")
    if r is None:
        return IDENTITY
    return euler(r) if len(r) == 3 else (r[3], r[0], r[1], r[2])


def node_scale(n):
    s = n.get("scale", 1)
    return [s] * 3 if isinstance(s, (int, float)) else list(s)


def node_rigid(n):
    """A node's local transform; its scale must be uniform."""
    s = node_scale(n)
    if max(s) - min(s) > 1e-9:
        raise ValueError("%s has a non-uniform scale" % n.get("name"))
    return Rigid(node_rot(n), n.get("position", (0, 0, 0)), s[0])


def find_child(n, name):
    for c in n.get("children", []):
        if c.get("name") == name:
            return c
    return None


def find(root, path):
    n = root
    for part in [p for p in path.split("/") if p and p != "."]:
        n = find_child(n, part)
        if n is None:
            return None
    return n


def walk(n, path="", parent=None):
    """(path below the root, node, parent's path) of every node, parents first."""
    yield path, n, parent
    for c in n.get("children", []):
        yield from walk(c, (path + "/" if path else "") + c["name"], path)


def apply_override(root, o):
    """One template override, as the engine applies it."""
    parts = [p for p in o.get("path", ".").split("/") if p and p != "."]
    node, parent = root, None
    for p in parts:
        child = find_child(node, p)
        if child is None:
            raise ValueError("override path not found: " + o.get("path", ""))
        parent, node = node, child
    if o.get("remove") and parent is not None:
        parent["children"] = [c for c in parent["children"] if c is not node]
        return
    node.update(copy.deepcopy(o.get("node", {})))
    for t in o.get("removeComponents", []):
        comps = node.get("components", [])
        for i, c in enumerate(comps):
            if c.get("type") == t:
                del comps[i]
                break
    for t, fields in o.get("components", {}).items():
        for c in node.setdefault("components", []):
            if c.get("type") == t:
                c.update(copy.deepcopy(fields))
                break
        else:
            node["components"].append(dict(copy.deepcopy(fields), type=t))
    for c in o.get("addComponents", []):
        node.setdefault("components", []).append(copy.deepcopy(c))
    for c in o.get("addChildren", []):
        node.setdefault("children", []).append(copy.deepcopy(c))


NODE_KEYS = {"name", "active", "layer", "tag", "position", "rotation", "scale"}


def resolve(doc, load):
    """The template with its bases and overrides applied; `load(path)` gives a document."""
    if "base" in doc:
        out = resolve(load(doc["base"]), load)
        for k, v in doc.items():
            if k in NODE_KEYS:
                out[k] = copy.deepcopy(v)
        out.setdefault("children", []).extend(copy.deepcopy(doc.get("children", [])))
    else:
        out = copy.deepcopy(doc)
        out.pop("overrides", None)
    for o in doc.get("overrides", []):
        apply_override(out, o)
    out.pop("base", None)
    return out


# ---- world placement of renderers ------------------------------------------------------------------


def affine(n):
    """A node's local matrix (3 x 4), scale included."""
    m = matrix(node_rot(n))
    s = node_scale(n)
    t = n.get("position", (0, 0, 0))
    return [[m[i][j] * s[j] for j in range(3)] + [t[i]] for i in range(3)]


def compose(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) + (a[i][3] if j == 3 else 0) for j in range(4)] for i in range(3)]


def renderer_frames(doc):
    """Path -> world matrix of every node with a MeshRenderer."""
    out, frames = {}, {"": affine(doc)}
    for path, n, parent in walk(doc):
        if path:
            frames[path] = compose(frames[parent], affine(n))
        if any(c.get("type") == "MeshRenderer" for c in n.get("components", [])):
            out[path] = frames[path]
    return out


def probes(m):
    """A frame's origin and points 0.1 along its axes both ways: a primitive that looks
    the same half turned only swaps them."""
    pts = [(0, 0, 0)] + [tuple(s * (i == k) for k in range(3)) for i in range(3) for s in (0.1, -0.1)]
    return [tuple(sum(m[i][k] * p[k] for k in range(3)) + m[i][3] for i in range(3)) for p in pts]


def frame_distance(a, b):
    pa, pb = probes(a), probes(b)
    return max(min(norm(sub(x, y)) for y in pb) for x in pa)


# ---- the look files' layout -------------------------------------------------------------------------


def dumps(o, indent=0, step=1):
    """Compact JSON: small arrays and leaf objects on one line."""
    def leafy(x):
        if isinstance(x, list):
            return all(not isinstance(e, (dict, list)) for e in x)
        if isinstance(x, dict):
            return all(not isinstance(e, (dict, list)) or (isinstance(e, list) and leafy(e))
                       for e in x.values()) and len(json.dumps(x)) < 110
        return True
    pad = " " * (indent + step)
    if isinstance(o, dict):
        if not o:
            return "{}"
        if leafy(o):
            return json.dumps(o)
        body = ",\n".join(pad + json.dumps(k) + ": " + dumps(v, indent + step, step) for k, v in o.items())
        return "{\n" + body + "\n" + " " * indent + "}"
    if isinstance(o, list):
        if not o:
            return "[]"
        if leafy(o):
            return json.dumps(o)
        return "[\n" + ",\n".join(pad + dumps(v, indent + step, step) for v in o) + "\n" + " " * indent + "]"
    return json.dumps(o)


def r4(x):
    """A length as the look files write it: 4 decimals, whole numbers as integers."""
    x = round(x, 4)
    return 0 if x == 0 else (int(x) if x == int(x) else x)


def r3(x):
    """An angle in degrees: 3 decimals in (-180, 180]."""
    x = round(x, 3)
    if x <= -180:
        x += 360
    return 0 if x == 0 else (int(x) if x == int(x) else x)
