#!/usr/bin/env python3
"""A level scene: the physics settings, the level controller with its spawns, rings
and props, the cameras and the level's UI layout (tools/stagegen/stagegen.py writes
the shipped ones).

Each stage's layout is a table below: per level the spawn position, the rings'
distance and sizes, and the props the level's mission needs.
"""
import json, sys

UI_LAYER, NINJA_LAYER, SOLID_LAYER = 5, 8, 12

# The level props' looks, the same on every stage (materials/Level/).
LEVEL_MATERIALS = {
    "RingInner": {"shader": "Custom/Ring", "_Color": "#ffd319"},
    "RingMiddle": {"shader": "Custom/Ring", "_Color": "#ff5f4a"},
    "RingOuter": {"shader": "Custom/Ring", "_Color": "#46b8f2"},
    "Trampoline": {"shader": "Standard", "_Color": "#ff8a3d", "_Toon": 0.5},
}


def materials():
    return {"materials/Level/" + name: m for name, m in LEVEL_MATERIALS.items()}


def ring(name, diameter, z, y=0.006):
    return {"name": name, "position": [0, y, z],
            "components": [{"type": "LandRange", "diameter": diameter},
                           {"type": "MeshRenderer", "mesh": {"shape": "plane", "size": [1, 1]},
                            "material": "materials/Level/Ring" + name}]}


def box(name, pos, size, material, tag=None, layer=0, rotation=None, extra=None):
    n = {"name": name, "position": pos, "layer": layer,
         "components": [{"type": "BoxCollider", "size": size},
                        {"type": "MeshRenderer", "mesh": {"shape": "box", "size": size},
                         "material": "materials/Level/" + material}]}
    if tag: n["tag"] = tag
    if rotation: n["rotation"] = rotation
    if extra: n["components"] += extra
    return n


def spawn(i, pos, rings_z, sizes=(1.0, 2.0, 3.2), props=()):
    path = f"Level/Spawn_{i}"
    return {"name": f"Spawn_{i}", "active": False, "position": pos,
            "components": [{"type": "Spawn", "followPoint": f"{path}/FollowPoint", "pointer": f"{path}/Pointer",
                            "playerFollow": "PlayerFollow",
                            "ranges": [f"{path}/Inner", f"{path}/Middle", f"{path}/Outer"]}],
            "children": [{"name": "FollowPoint", "position": [-7.5, 2.6, rings_z * 0.5]},
                         {"name": "Pointer", "position": [0, 1.6, rings_z]},
                         ring("Inner", sizes[0], rings_z, 0.012), ring("Middle", sizes[1], rings_z, 0.009),
                         ring("Outer", sizes[2], rings_z, 0.006)] + list(props)}


# The level's UI (the HUD, the results, the dialogs, the curtain) is one layout
# shared by every stage; the scene adds the camera that draws it.
def ui():
    return [{"name": "UICamera", "position": [0, 0, -10], "layer": UI_LAYER,
             "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 360, "depth": 1,
                             "cullingMask": [UI_LAYER], "clearFlags": "depth", "nearClipPlane": 0.1,
                             "farClipPlane": 100},
                            {"type": "UICamera"}]},
            {"name": "UI", "template": "layouts/LevelUI"}]


# Per stage: levels 0-5 and the single-jump final (spawn 6) when the stage has one.
# Every level starts from the launch spot of the stage's scenery (only the current
# level's spawn is active), and the scenery keeps the jump lane (+z) clear.
LAUNCH = [0, 0, 0]


def stage0():
    levels = []
    # level 0: land with one flip (the plain jump) in the rings
    levels.append(spawn(0, LAUNCH, 0.9))
    # level 1: land outside the rings (they lie beyond a plain jump)
    levels.append(spawn(1, LAUNCH, 3.4, (0.8, 1.6, 2.4)))
    # level 2: one tuck, one flip
    levels.append(spawn(2, LAUNCH, 0.7))
    # level 3: land short of the target, outside the rings
    levels.append(spawn(3, LAUNCH, 4.4, (0.8, 1.6, 2.4)))
    # level 4: two flips
    levels.append(spawn(4, LAUNCH, 0.8))
    # level 5: hold the squat until falling over
    levels.append(spawn(5, LAUNCH, 1.0))
    # final: bounce off the trampoline with the feet, then land in the rings
    levels.append(spawn(6, LAUNCH, 6.5, (1.2, 2.4, 3.6)))
    bounce = {"name": "Bounce", "active": False, "position": LAUNCH, "children": [
        box("Trampoline", [0, 0.12, 2.4], [1.6, 0.24, 1.6], "Trampoline", layer=SOLID_LAYER,
            extra=[{"type": "Trampoline", "target": "Final/Bounce/Target", "time": 2.0}]),
        {"name": "Target", "position": [0, 0, 6.5]}]}
    return levels, bounce, "Game/Scene/Stage_00_Dressing"


def dressing(stage):
    """The stage's scenery template and its materials: resource path -> document."""
    import dressing as stage0_dressing
    doc, mats = {0: stage0_dressing.dressing}[stage]()
    return dict(mats, **{"Game/Scene/" + doc["name"]: doc})


def scene(stage, six_jump_final=False):
    levels, bounce, dressing = {0: stage0}[stage]()
    if six_jump_final:  # the six spawns make the final; no single-jump props
        levels, bounce = levels[:6], None
    spawns = [f"Level/Spawn_{i}" for i in range(6)]
    gm = {"type": "GameManager", "spawns": spawns + (["Level/Spawn_6"] if bounce else []), "cam": "Main Camera",
          "shadow": "Shadow", "addColor": "#ffffff", "ninja": 1, "sea": "Dressing/Sea"}
    nodes = [
        {"name": "PhysicsSettings",
         "components": [{"type": "PhysicsSettings", "gravity": [0, -3.5, 0], "solverIterations": 50}]},
        # The scenery (its own sun light, the deck, the sea, the backdrop), drawn only.
        {"name": "Dressing", "template": dressing},
        # The backdrop stands 300 m out and fills the view behind the deck and the sea,
        # so the camera reaches past it and clears only depth: every stage's dressing
        # must fill the view the same way (StageCoverageTest renders play to check).
        {"name": "Main Camera", "position": [-7.5, 2.6, 1],
         "components": [{"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.1, "farClipPlane": 1000,
                         "clearFlags": "depth", "backgroundColor": "#3b2a55", "depth": 0,
                         "cullingMask": [0, 8, 12]},
                        {"type": "CameraFollow"}, {"type": "FOVAdjustor"}]},
        {"name": "PlayerFollow", "components": [{"type": "PlayerFollow"}]},
        # The shadow is a soft blob 5 m across: 256 texels draw it as well as 512 do,
        # for a quarter of the pixels to clear and fill each frame.
        {"name": "Shadow", "components": [{"type": "Shadow", "shadowCasterLayer": [NINJA_LAYER],
                                           "shadowReceiverLayer": [0, SOLID_LAYER], "textureSize": 256}]},
        # What the ninja stands and lands on: the deck's top, as a collider only.
        {"name": "Ground", "tag": "LandObj", "position": [0.5, -0.5, 5],
         "components": [{"type": "BoxCollider", "size": [16, 1, 26]}]},
        {"name": "Level", "children": levels},
    ]
    if bounce:
        nodes.append({"name": "Final", "components": [{"type": "ForBTest", "bounce": "Final/Bounce"}],
                      "children": [bounce]})
        gm["bTest"] = "Final"
    nodes.append({"name": "GameManager", "components": [gm]})
    nodes += ui()
    return {"name": f"Stage_{stage:02d}", "nodes": nodes}


if __name__ == "__main__":
    # stage_scene.py STAGE OUT.json [--six-jump-final]: the scene alone, for experiments;
    # stagegen.py writes the shipped stages with their scenery and materials.
    json.dump(scene(int(sys.argv[1]), "--six-jump-final" in sys.argv), open(sys.argv[2], "w"), indent=1)
