"""Template documents resolved as the engine resolves them (base + overrides), for the
generators and the regen check."""
import copy


def find_child(n, name):
    for c in n.get("children", []):
        if c.get("name") == name:
            return c
    return None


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
