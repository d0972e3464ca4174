#!/usr/bin/env python3
"""Writes the characters, their display models and their materials from the ragdoll
(ragdoll.py) and the figures' looks (looks.json):

  python3 tools/ninjagen/ninjagen.py [CONTENT]        (CONTENT: the content/ folder)

- Game/Character/Ninja_01.json: the ragdoll with the looks' parts on its bones.
- Game/Character/Ninja_NN.json (02-17): Ninja_01 with NN's own materials, and the parts
  NN removes, changes and adds.
- Game/Display/Ninja_NN.json (01-16): character NN for the character screen: every node
  on the display layer (10), no physics, standing in the display pose, with an Animator
  holding its idle loop and its "DoPlay" flourish (display_anim.py).
- materials/Character/Ninja_NN/<Name>.json: the materials NN's entry in looks.json names.

looks.json holds, per bone (by name), the parts drawn on it in the bone's frame; per
ninja its materials ("#rrggbb" is the figures' toon-shaded Standard material of that
colour), the parts it removes, changes or adds; and the display pose (node transforms by
bone name, or bone name/part name for a part the pose moves). These files are the
source: the generated ones are never edited by hand (scripts/regen-content --check).
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "layouts"))
import display_anim  # noqa: E402
import ragdoll  # noqa: E402
from format import file_text, write_files  # noqa: E402
from templates import resolve, walk  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
NINJA_LAYER, DISPLAY_LAYER = 8, 10
CHARACTERS, DISPLAYS = range(1, 18), range(1, 17)   # ninja 17 (the trainee) has no display model
TOON = {"shader": "Standard", "_Toon": 0.7}
# Folders the generator writes whole; anything else in them is stale.
OWNED = ["Game/Character", "materials/Character"]


def character(i):
    return "Game/Character/Ninja_%02d" % i


def material_path(i, name):
    return "materials/Character/Ninja_%02d/%s" % (i, name)


def material_doc(look):
    if isinstance(look, str):
        return {"shader": TOON["shader"], "_Color": look, "_Toon": TOON["_Toon"]}
    return look


def bone_paths(doc):
    """Bone name -> path below the root, for every bone of the ragdoll."""
    return {n["name"]: p for p, n, _ in walk(doc) if p and n["name"].startswith("Bip001")}


def full_path(bones, short):
    """"Bip001 Head/Mask" -> "Bip001/.../Bip001 Head/Mask"."""
    bone, _, rest = short.partition("/")
    return bones[bone] + ("/" + rest if rest else "")


def part_node(part, ninja):
    n = {"name": part["name"]}
    for k in ("position", "rotation", "scale"):
        if k in part:
            n[k] = part[k]
    n["layer"] = NINJA_LAYER
    renderer = {"type": "MeshRenderer", "mesh": part["mesh"], "material": material_path(ninja, part["material"])}
    for k, v in part.items():
        if k not in ("name", "material", "mesh", "position", "rotation", "scale"):
            renderer[k] = v
    n["components"] = [renderer]
    return n


def first_ninja(looks):
    doc = ragdoll.build("Ninja_01")
    bones = bone_paths(doc)
    nodes = {p: n for p, n, _ in walk(doc)}
    for bone, parts in looks["parts"].items():
        node = nodes[bones[bone]]
        node.setdefault("children", []).extend(part_node(p, 1) for p in parts)
    return doc


def variant(looks, entry, base):
    """Ninja `entry["id"]` as overrides of Ninja_01."""
    i = entry["id"]
    bones = bone_paths(base)
    removed = {full_path(bones, p) for p in entry.get("remove", [])}
    changes = {full_path(bones, p): c for p, c in entry.get("change", {}).items()}
    overrides = []
    for bone, parts in looks["parts"].items():
        for part in parts:
            path = bones[bone] + "/" + part["name"]
            if path in removed:
                overrides.append({"path": path, "remove": True})
                continue
            o, renderer = {"path": path}, {}
            change = dict(changes.pop(path, {}))
            if "mesh" in change:
                renderer["mesh"] = change.pop("mesh")
            if change:
                o["node"] = change
            if part["material"] in entry["materials"]:
                renderer["material"] = material_path(i, part["material"])
            if renderer:
                o["components"] = {"MeshRenderer": renderer}
            if len(o) > 1:
                overrides.append(o)
    if changes:
        raise ValueError("Ninja_%02d changes parts the figure does not have: %s" % (i, sorted(changes)))
    for bone, parts in entry.get("add", {}).items():
        overrides.append({"path": full_path(bones, bone), "addChildren": [part_node(p, i) for p in parts]})
    return {"name": "Ninja_%02d" % i, "base": character(1), "overrides": overrides}


def display(looks, i, resolved, posed):
    """The character screen's model of ninja i, from its resolved character; adds the
    pose entries it uses to `posed`."""
    bones = bone_paths(resolved)
    pose = {full_path(bones, k): (k, v) for k, v in looks["displayPose"].items()}
    overrides = [{"path": ".", "removeComponents": [c["type"] for c in resolved.get("components", [])]}]
    for path, n, _ in walk(resolved):
        if not path:
            continue
        o = {"path": path, "node": {"layer": DISPLAY_LAYER}}
        if path in pose:
            key, transform = pose[path]
            o["node"].update(transform)
            posed.add(key)
        physics = [c["type"] for c in n.get("components", []) if c["type"] != "MeshRenderer"]
        if physics:
            o["removeComponents"] = physics
        overrides.append(o)
    return {"name": "Ninja_%02d" % i, "base": character(i), "layer": DISPLAY_LAYER, "overrides": overrides}


def generate(looks):
    """Resource path -> document, every file this generator writes."""
    out = {}
    base = first_ninja(looks)
    out[character(1)] = base
    entries = {e["id"]: e for e in looks["ninjas"]}
    for i in CHARACTERS:
        for name, look in entries[i]["materials"].items():
            out[material_path(i, name)] = material_doc(look)
        if i > 1:
            out[character(i)] = variant(looks, entries[i], base)

    def load(rel):
        return out[rel]

    posed = set()
    for i in DISPLAYS:
        doc = display(looks, i, resolve(out[character(i)], load), posed)
        # The animations turn the bones from their display pose.
        doc["overrides"][0]["addComponents"] = [display_anim.animator(resolve(doc, load))]
        out["Game/Display/Ninja_%02d" % i] = doc
    unused = sorted(set(looks["displayPose"]) - posed)
    if unused:
        raise ValueError("the display pose moves nodes no display model has: %s" % unused)
    return out


def files():
    """Path under the content folder -> text, every file this generator writes."""
    with open(os.path.join(HERE, "looks.json")) as f:
        looks = json.load(f)
    return {rel + ".json": file_text(rel, doc) for rel, doc in sorted(generate(looks).items())}


def main(argv):
    write_files(files(), argv[1] if len(argv) > 1 else os.path.join(HERE, "..", "..", "content"), OWNED)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
