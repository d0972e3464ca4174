#!/usr/bin/env python3
"""A level scene: the physics settings, the level controller with its spawns, rings
and props, the cameras and the level's UI layout (tools/stagegen/stagegen.py writes
the shipped ones).

Each stage's layout is a module of its own, layouts/stage_NN.py: per level the spawn
position, the rings' distance and sizes, and the props the level's mission needs;
the final's form; the ground; the play volume the scenery keeps clear.
"""
import glob, importlib.util, json, os, sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import level_props  # noqa: E402
UI_LAYER, NINJA_LAYER, SOLID_LAYER = 5, 8, 12

# The level props' looks, the same on every stage (materials/Level/).
LEVEL_MATERIALS = {
    "RingInner": {"shader": "Custom/Ring", "_Color": "#ffd319"},
    "RingMiddle": {"shader": "Custom/Ring", "_Color": "#ff5f4a"},
    "RingOuter": {"shader": "Custom/Ring", "_Color": "#46b8f2"},
    "Trampoline": {"shader": "Standard", "_Color": "#ff8a3d", "_Toon": 0.5},
}


def materials():
    looks = dict(LEVEL_MATERIALS, **level_props.PROP_MATERIALS)
    return {"materials/Level/" + name: m for name, m in looks.items()}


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


def spawn(i, pos, rings_z, sizes=(1.0, 2.0, 3.2), props=(), floor=0, rings_x=0, parent="Level"):
    """Spawn i of the level set under `parent`: the launch spot at `pos`, the rings
    `rings_z` ahead along the jump. `floor`: how far the ground lies below a raised
    launch spot (a tower is put under it); the rings and the camera's marks follow."""
    path = f"{parent}/Spawn_{i}"
    if floor:
        follow = [-7.5, level_props.r(2.6 - floor * 0.4), level_props.r(rings_z * 0.5)]
        pointer = [rings_x, level_props.r(1.6 - floor * 0.6), rings_z]
        rings = [ring("Inner", sizes[0], rings_z, level_props.r(0.012 - floor)),
                 ring("Middle", sizes[1], rings_z, level_props.r(0.009 - floor)),
                 ring("Outer", sizes[2], rings_z, level_props.r(0.006 - floor))]
        props = [level_props.platform(floor)] + list(props)
    else:
        follow, pointer = [-7.5, 2.6, rings_z * 0.5], [rings_x, 1.6, rings_z] if rings_x else [0, 1.6, rings_z]
        rings = [ring("Inner", sizes[0], rings_z, 0.012), ring("Middle", sizes[1], rings_z, 0.009),
                 ring("Outer", sizes[2], rings_z, 0.006)]
    if rings_x:
        for rg in rings:
            rg["position"][0] = rings_x
    return {"name": f"Spawn_{i}", "active": False, "position": pos,
            "components": [{"type": "Spawn", "followPoint": f"{path}/FollowPoint", "pointer": f"{path}/Pointer",
                            "playerFollow": "PlayerFollow",
                            "ranges": [f"{path}/Inner", f"{path}/Middle", f"{path}/Outer"]}],
            "children": [{"name": "FollowPoint", "position": follow},
                         {"name": "Pointer", "position": pointer}] + rings + list(props)}


# Ring sets: where a plain jump lands (0.8 m after a short squat, 1.5 m after a 0.6 s
# one), and beyond any plain jump's reach.
PLAIN = (1.0, (1.2, 2.2, 3.4))
FAR = (6.4, (0.8, 1.6, 2.4))


def level(i, rings=PLAIN, props=(), parent="Level", **kw):
    z, sizes = rings
    return spawn(i, [0, 0, 0], z, sizes, props, parent=parent, **kw)


def board_level(i, to_z, time, sizes=(1.2, 2.2, 3.4), props=(), parent="Level", board_z=1.2, rings_z=None):
    """A level whose jump comes down on a springboard that throws the ninja on to the
    rings at `to_z`: the air time the level's mission needs."""
    owner = f"{parent}/Spawn_{i}"
    kids = level_props.springboard(owner, board_z, to_z, time) + list(props)
    return spawn(i, [0, 0, 0], to_z if rings_z is None else rings_z, sizes, kids, parent=parent)


def final_chain(stops, times, land, sizes=(1.2, 2.4, 3.6), extra=()):
    """The single-jump final's spawn and bounce props: a chain of trampolines from the
    launch spot to rings at `land`."""
    bounce = {"name": "Bounce", "active": False, "position": [0, 0, 0],
              "children": level_props.chain("Final/Bounce", stops, times, land) + list(extra)}
    return spawn(6, [0, 0, 0], land[1], sizes, rings_x=land[0]), bounce


# The level's UI (the HUD, the results, the dialogs, the curtain) is one layout
# shared by every stage; the scene adds the camera that draws it.
def ui():
    return [{"name": "UICamera", "position": [0, 0, -10], "layer": UI_LAYER,
             "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 360, "depth": 1,
                             "cullingMask": [UI_LAYER], "clearFlags": "depth", "nearClipPlane": 0.1,
                             "farClipPlane": 100},
                            {"type": "UICamera"}]},
            {"name": "UI", "template": "layouts/LevelUI"}]


def layout_paths():
    """The stages that have a layout, by number: the layout modules found on disk."""
    found = {}
    for path in glob.glob(os.path.join(HERE, "layouts", "stage_[0-9][0-9].py")):
        found[int(os.path.basename(path)[6:8])] = path
    return dict(sorted(found.items()))


def layout(stage):
    path = layout_paths()[stage]
    found = importlib.util.spec_from_file_location("stage_%02d" % stage, path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def dressing(stage):
    """The stage's scenery template and its materials: resource path -> document."""
    import dressing as stage_dressing
    if not stage_dressing.has_dressing(stage):
        return {}
    doc, mats = stage_dressing.dressing(stage)
    return dict(mats, **{"Game/Scene/" + doc["name"]: doc})


def dressing_has_sea(stage):
    doc = next((d for k, d in dressing(stage).items() if k.startswith("Game/Scene/")), None)
    return bool(doc) and any(c.get("name") == "Sea" for c in doc.get("children", []))


# Stage 0's deck: what the ninja stands and lands on, as a collider only.
DEFAULT_GROUND = [("Ground", [0.5, -0.5, 5], [16, 1, 26])]


def scene(stage, six_jump_final=False):
    lay = layout(stage)
    levels = lay.levels()
    bounce = lay.bounce() if lay.FINAL == "single" else None
    if six_jump_final:  # the six spawns make the final; no single-jump props
        levels, bounce = levels[:6], None
    levels = levels[:6] + (levels[6:7] if bounce else [])
    spawns = [f"Level/Spawn_{i}" for i in range(6)]
    gm = {"type": "GameManager", "spawns": spawns + (["Level/Spawn_6"] if bounce else []), "cam": "Main Camera",
          "shadow": "Shadow", "addColor": getattr(lay, "ADD_COLOR", "#ffffff"), "ninja": 1}
    if stage == 0 or dressing_has_sea(stage):
        gm["sea"] = "Dressing/Sea"
    simple = lay.simple_levels() if hasattr(lay, "simple_levels") else None
    if simple:
        gm["spawns2"] = [f"Simple/Spawn_{i}" for i in range(6)]
        gm["normalScenery"], gm["simpleScenery"] = "Scenery/Normal", "Scenery/Simple"
    nodes = [
        {"name": "PhysicsSettings",
         "components": [{"type": "PhysicsSettings", "gravity": [0, -3.5, 0], "solverIterations": 50}]},
    ]
    if not dressing(stage):
        raise ValueError("stage %d has a layout but no scenery (tools/stagegen/scenery/)" % stage)
    # The scenery (its own sun light, the deck, the sea, the backdrop), drawn only.
    nodes.append({"name": "Dressing", "template": "Game/Scene/Stage_%02d_Dressing" % stage})
    camera = {"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.1, "farClipPlane": 1000,
              "clearFlags": "depth", "backgroundColor": "#3b2a55", "depth": 0, "cullingMask": [0, 8, 12]}
    nodes += [
        # The backdrop stands 300 m out and fills the view behind the deck and the sea,
        # so the camera reaches past it and clears only depth: every stage's dressing
        # must fill the view the same way (StageCoverageTest renders play to check).
        {"name": "Main Camera", "position": [-7.5, 2.6, 1],
         "components": [camera, {"type": "CameraFollow"}, {"type": "FOVAdjustor"}]},
        {"name": "PlayerFollow", "components": [{"type": "PlayerFollow"}]},
        # The shadow is a soft blob 5 m across: 256 texels draw it as well as 512 do,
        # for a quarter of the pixels to clear and fill each frame.
        {"name": "Shadow", "components": [{"type": "Shadow", "shadowCasterLayer": [NINJA_LAYER],
                                           "shadowReceiverLayer": [0, SOLID_LAYER], "textureSize": 256}]},
    ]
    for name, pos, size in getattr(lay, "GROUND", DEFAULT_GROUND):
        nodes.append({"name": name, "tag": "LandObj", "position": pos,
                      "components": [{"type": "BoxCollider", "size": size}]})
    nodes.append({"name": "Level", "children": levels})
    if simple:
        nodes.append({"name": "Simple", "children": simple})
        normal, simple_look = lay.simple_scenery()
        nodes.append({"name": "Scenery", "children": [dict({"name": "Normal"}, **normal),
                                                      dict({"name": "Simple", "active": False}, **simple_look)]})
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
