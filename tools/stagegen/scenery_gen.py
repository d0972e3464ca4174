#!/usr/bin/env python3
"""Writes the scenery templates of the stages whose level scene stagegen.py does not
write yet, with their materials: Game/Scene/Stage_NN_Dressing.json and
materials/Stage_NN/*.json (dressing.py, scenery/stage_NN.py). Once stagegen.py writes
a stage (its STAGES), that stage's scenery is written there and no longer here.

  python3 tools/stagegen/scenery_gen.py [CONTENT]
  python3 tools/stagegen/scenery_gen.py --preview STAGE OUT.json
      a level scene to look at a stage's scenery before its own scene exists: the first
      stage's levels in that stage's scenery (scripts/stage-shots, the render bench)

The generated files are never edited by hand (scripts/regen-content --check).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "layouts"))
import dressing  # noqa: E402
import stagegen  # noqa: E402
import stage_scene  # noqa: E402
from format import file_text, text, write_files  # noqa: E402

STAGES = [s for s in range(1, 17) if s not in stagegen.STAGES and dressing.has_dressing(s)]
# Folders the generator writes whole; anything else in them is stale.
OWNED = ["materials/Stage_%02d" % s for s in STAGES]


def generate():
    out = {}
    for stage in STAGES:
        doc, looks = dressing.dressing(stage)
        out.update(looks)
        out["Game/Scene/" + doc["name"]] = doc
    return out


def files():
    """Path under the content folder -> text, every file this generator writes."""
    return {rel + ".json": file_text(rel, doc) for rel, doc in sorted(generate().items())}


def preview(stage):
    """The first stage's level scene with `stage`'s scenery in place of its own."""
    if not dressing.has_dressing(stage):
        raise SystemExit("stage %d has no scenery yet" % stage)
    doc = stage_scene.scene(0)
    doc["name"] = "Stage_%02d" % stage
    for n in doc["nodes"]:
        if n["name"] == "Dressing":
            n["template"] = "Game/Scene/Stage_%02d_Dressing" % stage
        for c in n.get("components", []):
            if c["type"] == "GameManager" and not dressing.has_sea(stage):
                del c["sea"]
    return doc


def main(argv):
    if len(argv) == 4 and argv[1] == "--preview":
        with open(argv[3], "w") as f:
            f.write(text(preview(int(argv[2]))))
        return 0
    write_files(files(), argv[1] if len(argv) > 1 else os.path.join(HERE, "..", "..", "content"), OWNED)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
