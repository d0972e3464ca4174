#!/usr/bin/env python3
"""Moves the ninja figures' looks onto a regenerated ragdoll.

  python3 tools/ninjagen/port_visuals.py OLD_CONTENT SKELETON.json OUT_CONTENT

OLD_CONTENT is a content folder as it was before the ragdoll changed (for instance
`git archive <commit> content | tar -x -C /tmp/old`, then /tmp/old/content): its
Game/Character/Ninja_01.json has the visuals on the bones they were made for.
SKELETON.json is the new ragdoll (the output of ninja_template.py). The script writes
Game/Character/Ninja_NN.json and Game/Display/Ninja_NN.json under OUT_CONTENT:

- Ninja_01 is SKELETON.json verbatim (bones, colliders, joints, masses, Player) with the
  generator's plain meshes taken off and the old visuals grafted back after each bone's
  children.
- A bone whose frame only turned or moved (its colliders and joints the same in the
  model) keeps every visual exactly where it was in the model.
- A bone whose shape changed (a joint or collider moved inside it: the legs) keeps its
  visuals fitted to the segment from its parent joint to its child joint: points along
  the segment scale with its length, the rest turns with it, and a limb tube that spans
  the segment grows or shrinks by the change in length. A bone without a child joint (the
  foot) keeps its visuals where they were relative to its parent joint.
- The variants' and display models' overrides are re-expressed in the new frames. Posed
  bones of a display model keep their old world directions (a reshaped leg points where it
  pointed, the foot keeps its old world orientation); the figure is then moved up or down
  so its soles rest where they did.
- A display model's upper spine keeps its old world frame: the character screen hangs a
  weapon there at a fixed local placement.

It then reports the largest move of any visual outside the reshaped bones between the old
and the new files (after undoing a display model's move), which should be 0.

Positions are written to 4 decimals, angles to 3. A visual whose primitive looks the same
half turned about one of its axes may get the plainer of the equivalent rotations.
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from templates import (IDENTITY, Rigid, add, between, conj, dot, dumps, euler, find, frame_distance,  # noqa: E402
                       mul, node_rigid, node_rot, norm, qmul, r3, r4, renderer_frames, resolve, rot, same_rot,
                       sub, to_euler, walk)

BONE_PREFIX = "Bip001"
# Display bones whose world frame must not change (fixed mounts in the game code).
DISPLAY_FIXED_FRAMES = {"Bip001/Bip001 Pelvis/Bip001 Spine1"}
EPS = 1e-4
# Half turns about a primitive's own axes.
HALF_TURNS = [IDENTITY, (0.0, 1.0, 0.0, 0.0), (0.0, 0.0, 1.0, 0.0), (0.0, 0.0, 0.0, 1.0)]


def is_bone(n):
    return n.get("name", "").startswith(BONE_PREFIX)


# ---- how each bone changed ----------------------------------------------------------------------


class BoneChange:
    """`rigid` maps a point in the old bone frame to the new one. A reshaped bone also has
    its parent joint and, with a child joint, its segment (parent joint to child joint, in
    the new frame's directions) old and new."""

    def __init__(self):
        self.rigid = Rigid()
        self.reshaped = False
        self.joint_old = self.joint_new = (0.0, 0.0, 0.0)
        self.seg_old = self.seg_new = None


def bone_frames(doc):
    out = {"": Rigid()}
    for path, n, parent in walk(doc):
        if path and is_bone(n):
            out[path] = out[parent].then(node_rigid(n))
    return out


def features(n):
    """Collider centres, joint anchors and axes: what pins a bone's shape."""
    out = {}
    for i, c in enumerate(n.get("components", [])):
        if c.get("type", "").endswith("Collider"):
            out[(i, "center")] = ("p", tuple(c.get("center", (0, 0, 0))))
        if c.get("type") == "HingeJoint":
            out[(i, "anchor")] = ("p", tuple(c.get("anchor", (0, 0, 0))))
            out[(i, "axis")] = ("d", tuple(c.get("axis", (1, 0, 0))))
    return out


def child_hinge(n, child_path):
    """The anchor of the node's hinge to the bone at child_path, if any."""
    for c in n.get("components", []):
        if c.get("type") == "HingeJoint" and c.get("connectedBody") == child_path:
            return tuple(c.get("anchor", (0, 0, 0)))
    return None


def analyse(old_doc, new_doc):
    fo, fn = bone_frames(old_doc), bone_frames(new_doc)
    if set(fo) != set(fn):
        raise ValueError("the skeletons differ in bones: %s" % sorted(set(fo) ^ set(fn)))
    old_nodes = {p: n for p, n, _ in walk(old_doc)}
    new_nodes = {p: n for p, n, _ in walk(new_doc)}
    changes = {"": BoneChange()}
    for path in fo:
        if not path:
            continue
        ch = BoneChange()
        d = fn[path].inverse().then(fo[path])
        a, b = features(old_nodes[path]), features(new_nodes[path])
        if norm(d.t) < EPS and a.keys() == b.keys() and all(
                norm(sub(rot(d.q, v) if kind == "d" else d(v), b[k][1])) < EPS for k, (kind, v) in a.items()):
            ch.rigid = d
            changes[path] = ch
            continue
        ch.reshaped = True
        parent = path.rsplit("/", 1)[0] if "/" in path else ""
        for nodes, attr in ((old_nodes, "joint_old"), (new_nodes, "joint_new")):
            anchor = child_hinge(nodes[parent], path) if parent else None
            setattr(ch, attr, node_rigid(nodes[path]).inverse()(anchor) if anchor is not None else (0.0, 0.0, 0.0))
        turn = d.q
        for kid in fo:
            if kid.startswith(path + "/") and "/" not in kid[len(path) + 1:]:
                a_old, a_new = child_hinge(old_nodes[path], kid), child_hinge(new_nodes[path], kid)
                if a_old is not None and a_new is not None:
                    ch.seg_old = rot(d.q, sub(a_old, ch.joint_old))
                    ch.seg_new = sub(a_new, ch.joint_new)
                    turn = qmul(between(ch.seg_old, ch.seg_new), d.q)
        ch.rigid = Rigid(turn, sub(ch.joint_new, rot(turn, ch.joint_old)))
        changes[path] = ch
    return changes


# ---- re-expressing nodes -------------------------------------------------------------------------


def symmetries(n):
    if n.get("children"):
        return HALF_TURNS[:1]
    meshes = [c.get("mesh") for c in n.get("components", []) if c.get("type") == "MeshRenderer"]
    if len(meshes) != 1 or not isinstance(meshes[0], dict):
        return HALF_TURNS[:1]
    shape = meshes[0].get("shape")
    if shape in ("sphere", "box", "cube", "capsule", "cylinder", "torus"):
        return HALF_TURNS
    if shape == "cone":   # only about its own axis
        return [IDENTITY, HALF_TURNS[1 + meshes[0].get("axis", 1)]]
    return HALF_TURNS[:1]


def rot_json(q, candidates=HALF_TURNS[:1], prefer=None):
    """Euler angles for q or an equivalent turn: `prefer` if it is one, else the plainest."""
    best = None
    for k in candidates:
        e = [r3(a) for a in to_euler(qmul(q, k))]
        if prefer is not None and all(abs(a - b) < 1e-3 or abs(abs(a - b) - 360) < 1e-3 for a, b in zip(e, prefer)):
            return e
        score = (sum(1 for a in e if a != 0), sum(abs(a) for a in e))
        if best is None or score < best[0]:
            best = (score, e)
    return best[1]


def visual_local(ch, n):
    """New local position, rotation and (if it changes) mesh of a visual of a bone."""
    p, q = tuple(n.get("position", (0, 0, 0))), node_rot(n)
    if not (ch.reshaped and ch.seg_old is not None):
        return ch.rigid(p), qmul(ch.rigid.q, q), None
    align = between(ch.seg_old, ch.seg_new)
    local = rot(conj(align), rot(ch.rigid.q, sub(p, ch.joint_old)))   # from the joint, new axes
    l_old, l_new = norm(ch.seg_old), norm(ch.seg_new)
    u_old, u_new = mul(ch.seg_old, 1 / l_old), mul(ch.seg_new, 1 / l_new)
    along = dot(local, u_old)
    across = sub(local, mul(u_old, along))
    p_new = add(ch.joint_new, add(mul(u_new, along * l_new / l_old), rot(align, across)))
    q_new = qmul(ch.rigid.q, q)
    mesh = None
    for c in n.get("components", []):
        m = c.get("mesh") if c.get("type") == "MeshRenderer" else None
        if isinstance(m, dict) and m.get("shape") in ("capsule", "cylinder") and "height" in m:
            axis = [(1, 0, 0), (0, 1, 0), (0, 0, 1)][m.get("axis", 1)]
            if abs(dot(rot(q_new, axis), u_new)) > 0.99 and m["height"] >= 0.9 * l_old:
                mesh = dict(m, height=r4(m["height"] + l_new - l_old))
    return p_new, q_new, mesh


def posed_bone_local(changes, parent, path, n, old_skeleton, new_skeleton, fixed=()):
    """New local transform of a posed bone, so that its visuals keep their old world
    placement (for a reshaped bone: its direction; below one: hung at its joint)."""
    cp = changes[parent] if parent not in fixed else BoneChange()
    cb = changes[path] if path not in fixed else BoneChange()
    old = node_rigid(n)
    q_new = qmul(qmul(cp.rigid.q, old.q), conj(cb.rigid.q))
    if not cp.reshaped:
        return sub(cp.rigid(old.t), mul(rot(q_new, cb.rigid.t), old.s)), q_new
    a_old = child_hinge(find(old_skeleton, parent), path)
    a_new = child_hinge(find(new_skeleton, parent), path)
    if a_old is None or a_new is None:
        a_old, a_new = old.t, cp.rigid(old.t)
    extra = sub(old.t, sub(a_old, mul(rot(old.q, cb.joint_old), old.s)))   # what the pose moved
    return add(sub(a_new, mul(rot(q_new, cb.joint_new), old.s)), rot(cp.rigid.q, extra)), q_new


def set_transform(v, p, q, old, symmetric=True):
    """Writes position and rotation into v right after its name."""
    rot_e = rot_json(q, symmetries(old) if symmetric else HALF_TURNS[:1], old.get("rotation"))
    pos = [r4(x) for x in p]
    fields = {}
    if "position" in old or any(pos):
        fields["position"] = pos
    if "rotation" in old or any(rot_e):
        fields["rotation"] = rot_e
    items = [(k, x) for k, x in v.items() if k not in ("position", "rotation")]
    at = 1 if items and items[0][0] == "name" else 0
    v.clear()
    v.update(items[:at])
    v.update(fields)
    v.update(items[at:])


def port_visual(ch, n, keep=False):
    v = copy.deepcopy(n)
    if keep:
        return v
    p, q, mesh = visual_local(ch, n)
    set_transform(v, p, q, n)
    if mesh:
        for c in v["components"]:
            if c.get("type") == "MeshRenderer":
                c["mesh"] = mesh
    return v


# ---- documents ----------------------------------------------------------------------------------


def graft(old_art, skeleton, changes):
    """Ninja_01: the new skeleton with the old visuals re-expressed."""
    out = copy.deepcopy(skeleton)
    bones = {p: n for p, n, _ in walk(out)}
    for n in bones.values():
        if "children" in n:
            n["children"] = [c for c in n["children"] if is_bone(c)]
    for path, n, parent in walk(old_art):
        if path and not is_bone(n) and (parent == "" or is_bone(find(old_art, parent))):
            bones[parent].setdefault("children", []).append(port_visual(changes[parent], n))
    return out


def wanted_locals(doc, old_resolved, changes, skeletons, fixed, pose):
    """Path -> node with the new local transform, for the bones' visuals and (posing)
    the bones of a resolved old document."""
    nodes = {p: (n, parent) for p, n, parent in walk(old_resolved)}
    want = {}
    for path, (n, parent) in nodes.items():
        if not path:
            continue
        if is_bone(n):
            if not pose:
                if any(k in o.get("node", {}) for o in doc.get("overrides", []) if o.get("path") == path
                       for k in ("position", "rotation", "scale")):
                    raise ValueError("%s moves the bone %s; only display models pose bones" % (doc.get("name"), path))
                continue
            p, q = posed_bone_local(changes, parent, path, n, *skeletons, fixed)
            w = copy.deepcopy(n)
            set_transform(w, p, q, n, symmetric=False)
            want[path] = w
        elif parent == "" or is_bone(nodes[parent][0]):
            want[path] = port_visual(changes[parent], n, keep=parent in fixed)
    return want


def port_overrides(doc, old_resolved, new_base, changes, skeletons, fixed=(), pose=False):
    """A variant's or display model's document with its overrides re-expressed."""
    out = copy.deepcopy(doc)
    want = wanted_locals(doc, old_resolved, changes, skeletons, fixed, pose)
    added = set()
    for o in out.get("overrides", []):
        for c in o.get("addChildren", []):
            path = "/".join(x for x in [o.get("path", ".").strip("./"), c["name"]] if x)
            added.add(path)
            if path in want:
                w = want[path]
                set_transform(c, w.get("position", (0, 0, 0)), node_rot(w), {k: w[k] for k in ("position", "rotation") if k in w},
                              symmetric=False)
                for comp, wc in zip(c.get("components", []), w.get("components", [])):
                    if comp.get("type") == "MeshRenderer" and "mesh" in wc:
                        comp["mesh"] = wc["mesh"]
    by_path = {}
    for o in out.get("overrides", []):
        if not o.get("remove"):
            by_path.setdefault(o.get("path", "."), o)
    base_nodes = {p: n for p, n, _ in walk(new_base)}
    for path, w in want.items():
        if path in added or path not in base_nodes:
            continue
        b, o = base_nodes[path], by_path.get(path)
        node = o.get("node", {}) if o else {}
        pos, angles = w.get("position", [0, 0, 0]), w.get("rotation", [0, 0, 0])
        need_pos = "position" in node or norm(sub(tuple(pos), tuple(b.get("position", (0, 0, 0))))) > 2e-4
        need_rot = "rotation" in node or not same_rot(euler(angles), node_rot(b))
        if not (need_pos or need_rot):
            continue
        if o is None:
            o = by_path[path] = {"path": path}
            out.setdefault("overrides", []).append(o)
        fields = dict(o.get("node", {}))
        if need_pos:
            fields["position"] = pos
        if need_rot:
            fields["rotation"] = angles
        o["node"] = fields
    return out


def posed_frames(doc):
    out = {"": Rigid()}
    for path, n, parent in walk(doc):
        if path and parent in out and is_bone(n):
            out[path] = out[parent].then(node_rigid(n))
    return out


def rest_on_soles(doc, old_resolved, skeletons, load_new):
    """Moves a display model's Bip001 up or down so the feet's soles sit where they did."""
    old_skeleton, new_skeleton = skeletons
    wo, wn = posed_frames(old_resolved), posed_frames(resolve(doc, load_new))

    def sole(skeleton, path):
        box = next(c for c in find(skeleton, path)["components"] if c.get("type") == "BoxCollider")
        return tuple(box.get("center", (0, 0, 0)))

    feet = [p for p, n, _ in walk(new_skeleton) if any(c.get("type") == "Foot" for c in n.get("components", []))]
    if not feet:
        return doc
    shift = sum(wo[p](sole(old_skeleton, p))[1] - wn[p](sole(new_skeleton, p))[1] for p in feet) / len(feet)
    for o in doc["overrides"]:
        if o.get("path") == BONE_PREFIX:
            node = o.setdefault("node", {})
            p = list(node.get("position", find(new_skeleton, BONE_PREFIX).get("position", [0, 0, 0])))
            p[1] = r4(p[1] + shift)
            node["position"] = p
            return doc
    raise ValueError("the display model has no Bip001 override to move")


def largest_move(old_doc, new_doc, reshaped, lift):
    """How far any renderer outside the reshaped bones moved (after undoing `lift`)."""
    a, b = renderer_frames(old_doc), renderer_frames(new_doc)
    if set(a) != set(b):
        raise ValueError("the renderers differ: %s" % sorted(set(a) ^ set(b)))
    worst = 0.0
    for path in a:
        if not any(path.startswith(r + "/") for r in reshaped):
            moved = [row[:3] + [row[3] - lift[i]] for i, row in enumerate(b[path])]
            worst = max(worst, frame_distance(a[path], moved))
    return worst


def main(argv):
    if len(argv) != 4:
        print(__doc__)
        return 2
    old_root, skeleton_path, out_root = argv[1:]
    old_docs, new_docs = {}, {}

    def load_old(rel):
        if rel not in old_docs:
            with open(os.path.join(old_root, rel + ".json")) as f:
                old_docs[rel] = json.load(f)
        return old_docs[rel]

    def load_new(rel):
        return new_docs[rel] if rel in new_docs else load_old(rel)

    with open(skeleton_path) as f:
        skeleton = json.load(f)
    art = load_old("Game/Character/Ninja_01")
    skeletons = (art, skeleton)
    changes = analyse(art, skeleton)
    reshaped = sorted(p for p, ch in changes.items() if ch.reshaped)
    for path in reshaped:
        print("reshaped: %s" % path)
    new_docs["Game/Character/Ninja_01"] = graft(art, skeleton, changes)

    def port(rel, display):
        doc = load_old(rel)
        old_resolved = resolve(doc, load_old)
        base = resolve(load_new(doc["base"]), load_new)
        fixed = DISPLAY_FIXED_FRAMES if display else ()
        new = port_overrides(doc, old_resolved, base, changes, skeletons, fixed, pose=display)
        new_docs[rel] = rest_on_soles(new, old_resolved, skeletons, load_new) if display else new

    for folder, first, display in (("Character", 2, False), ("Display", 1, True)):
        for i in range(first, 100):
            rel = "Game/%s/Ninja_%02d" % (folder, i)
            if os.path.exists(os.path.join(old_root, rel + ".json")):
                port(rel, display)

    worst = 0.0
    for rel in sorted(new_docs):
        old_doc, new_doc = resolve(load_old(rel), load_old), resolve(new_docs[rel], load_new)
        lift = sub(tuple(find(new_doc, BONE_PREFIX).get("position", (0, 0, 0))),
                   tuple(find(old_doc, BONE_PREFIX).get("position", (0, 0, 0))))
        if norm(lift) > EPS:
            print("%s: the figure moved by %s so its soles rest where they did" % (rel, [r4(x) for x in lift]))
        worst = max(worst, largest_move(old_doc, new_doc, reshaped, lift))
    print("largest move of a visual outside the reshaped bones: %.5f" % worst)

    for rel, doc in sorted(new_docs.items()):
        path = os.path.join(out_root, rel + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            # Ninja_01 in the generator's layout, so that its bones diff cleanly against it
            f.write(json.dumps(doc, indent=1) if rel == "Game/Character/Ninja_01" else dumps(doc) + "\n")
        print("wrote %s" % path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
