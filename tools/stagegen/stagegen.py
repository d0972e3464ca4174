#!/usr/bin/env python3
"""Writes the generated stages: each one's level scene (stage_scene.py with the
stage's layout, layouts/stage_NN.py), its scenery template with the scenery's
materials (dressing.py, for the stages it has scenery for) and the level props'
materials (level_props.py).

  python3 tools/stagegen/stagegen.py [CONTENT]        (CONTENT: the content/ folder)

- scenes/Stage_NN.json, Game/Scene/Stage_NN_Dressing.json
- materials/Stage_NN/*.json (the scenery's looks), materials/Level/*.json (rings, props)

The generated files are never edited by hand (scripts/regen-content --check).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "layouts"))
import dressing  # noqa: E402
import stage_scene  # noqa: E402
from format import file_text, write_files  # noqa: E402

STAGES = list(stage_scene.layout_paths())
# Folders the generator writes whole; anything else in them is stale.
OWNED = ["materials/Stage_%02d" % s for s in STAGES if dressing.has_dressing(s)] + ["materials/Level"]


def generate():
    """Resource path -> document, every file this generator writes."""
    out = dict(stage_scene.materials())
    for stage in STAGES:
        out["scenes/Stage_%02d" % stage] = stage_scene.scene(stage)
        out.update(stage_scene.dressing(stage))
    return out


def files():
    """Path under the content folder -> text, every file this generator writes."""
    return {rel + ".json": file_text(rel, doc) for rel, doc in sorted(generate().items())}


def main(argv):
    write_files(files(), argv[1] if len(argv) > 1 else os.path.join(HERE, "..", "..", "content"), OWNED)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
