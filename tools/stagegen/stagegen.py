#!/usr/bin/env python3
"""Writes the generated stages: each one's level scene (stage_scene.py), its scenery
template with the scenery's materials (dressing.py for stage 0) and the level props'
materials.

  python3 tools/stagegen/stagegen.py [CONTENT]        (CONTENT: the content/ folder)

- scenes/Stage_00.json, Game/Scene/Stage_00_Dressing.json
- materials/Stage_00/*.json (the scenery's looks), materials/Level/*.json (rings, trampoline)

The generated files are never edited by hand (scripts/regen-content --check).
"""
import json
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "layouts"))
import stage_scene  # noqa: E402
from format import text as house_style  # noqa: E402

STAGES = [0]
# Folders the generator writes whole; anything else in them is stale.
OWNED = ["materials/Stage_00", "materials/Level"]


def generate():
    """Resource path -> document, every file this generator writes."""
    out = dict(stage_scene.materials())
    for stage in STAGES:
        out["scenes/Stage_%02d" % stage] = stage_scene.scene(stage)
        out.update(stage_scene.dressing(stage))
    return out


def write(docs, root, owned=OWNED):
    for folder in owned:
        shutil.rmtree(os.path.join(root, folder), ignore_errors=True)
    for rel, doc in sorted(docs.items()):
        path = os.path.join(root, rel + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(json.dumps(doc) + "\n" if rel.startswith("materials/") else house_style(doc))


def main(argv):
    write(generate(), argv[1] if len(argv) > 1 else os.path.join(HERE, "..", "..", "content"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
