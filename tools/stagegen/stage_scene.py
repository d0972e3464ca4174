#!/usr/bin/env python3
"""Writes a level scene: the physics settings, the level controller with its
spawns, rings and props, the cameras, the light, the play area and the HUD.

  python3 tools/stagegen/stage_scene.py 0 content/scenes/Stage_00.json

Each stage's layout is a table below: per level the spawn position, the rings'
distance and sizes, and the props the level's mission needs.
"""
import json, sys

UI_LAYER, NINJA_LAYER, SOLID_LAYER = 5, 8, 12


def ring(name, diameter, z, y=0.006):
    return {"name": name, "position": [0, y, z],
            "components": [{"type": "LandRange", "diameter": diameter},
                           {"type": "MeshRenderer", "mesh": {"shape": "plane", "size": [1, 1]},
                            "material": {"shader": "Custom/Ring", "_Color": ring_colour(name)}}]}


def ring_colour(name):
    return {"Inner": "#ffd319", "Middle": "#ff5f4a", "Outer": "#46b8f2"}[name]


def box(name, pos, size, colour, tag=None, layer=0, rotation=None, extra=None):
    n = {"name": name, "position": pos, "layer": layer,
         "components": [{"type": "BoxCollider", "size": size},
                        {"type": "MeshRenderer", "mesh": {"shape": "box", "size": size},
                         "material": {"shader": "Standard", "_Color": colour, "_Toon": 0.5}}]}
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


def label(name, pos, text="", size=36, colour="#ffffff", pivot="Center"):
    return {"name": name, "position": pos, "layer": UI_LAYER,
            "components": [{"type": "Label", "text": text, "fontSize": size, "color": colour,
                            "width": 400, "height": size + 8, "pivot": pivot}]}


def screen(name, type_="UIPlainScreen", children=()):
    return {"name": name, "active": False, "layer": UI_LAYER, "components": [{"type": type_}],
            "children": list(children)}


def ui():
    hud = {"name": "UIGame", "layer": UI_LAYER,
           "components": [{"type": "UIGame", "goldNum": "UI/UIGame/TopRight/GoldNum", "goldTab": "UI/UIGame/TopRight",
                           "score": "UI/UIGame/Top/Score", "flip": "UI/UIGame/Top/Flip", "land": "UI/UIGame/Top/Land",
                           "levelDsp": "UI/UIGame/TopLeft/Level", "score1": "UI/UIGame/TopLeft/Score1",
                           "score2": "UI/UIGame/TopLeft/Score2", "btnSkip": "UI/UIGame/BottomRight/Skip",
                           "btnRetry": "UI/UIGame/BottomLeft/Retry",
                           "topLeft": "UI/UIGame/TopLeft", "topRight": "UI/UIGame/TopRight",
                           "bottomLeft": "UI/UIGame/BottomLeft", "bottomRight": "UI/UIGame/BottomRight",
                           "top": "UI/UIGame/Top"}],
           "children": [
               {"name": "TopLeft", "position": [-560, 320, 0], "layer": UI_LAYER,
                "children": [label("Level", [0, 0, 0], "1-1", 40, pivot="Left"),
                             label("Score1", [0, -44, 0], "", 28, "#c8e6ff", "Left"),
                             label("Score2", [0, -76, 0], "", 28, "#ffe27a", "Left")]},
               {"name": "TopRight", "position": [520, 320, 0], "layer": UI_LAYER,
                "children": [label("GoldNum", [0, 0, 0], "0", 36, "#ffd319", "Right")]},
               {"name": "Top", "position": [0, 280, 0], "layer": UI_LAYER,
                "children": [label("Score", [0, 0, 0], "0", 64),
                             label("Flip", [0, -70, 0], "", 44, "#ffffff"),
                             {"name": "Land", "active": False, "position": [0, -130, 0], "layer": UI_LAYER,
                              "components": [{"type": "Label", "text": "", "fontSize": 52, "width": 400, "height": 60},
                                             {"type": "TweenScale", "from": [0.5, 0.5, 0.5], "to": [1, 1, 1],
                                              "duration": 0.4, "ease": "OutBack"}]}]},
               {"name": "BottomLeft", "position": [-560, -300, 0], "layer": UI_LAYER,
                "children": [{"name": "Retry", "layer": UI_LAYER,
                              "components": [{"type": "Widget", "width": 110, "height": 110, "depth": 10, "hitBox": True},
                                             {"type": "ClickMessage", "target": "UI/UIGame", "method": "Retry"}]}]},
               {"name": "BottomRight", "position": [560, -300, 0], "layer": UI_LAYER,
                "children": [{"name": "Skip", "layer": UI_LAYER,
                              "components": [{"type": "Widget", "width": 110, "height": 110, "depth": 10, "hitBox": True},
                                             {"type": "ClickMessage", "target": "UI/UIGame", "method": "Skip"}]}]}]}
    press = {"name": "PressArea", "tag": "PressArea", "layer": UI_LAYER,
             "components": [{"type": "Widget", "width": 1280, "height": 720, "depth": 0, "hitBox": True},
                            {"type": "UISinglePress"}, {"type": "Ctrl"}]}
    names = ["UIFinal", "UIExit", "UIStore", "UISkip", "UIBack", "UIVideo", "UIRate", "UIHint", "UIAnim", "UILoading",
             "UISpin", "UIUnlockProgress", "UINewDec", "UIFreeNinja", "UIDarts", "UIChest"]
    screens = [screen(n, "UIFinal" if n == "UIFinal" else "UIPlainScreen") for n in names]
    manager = {"type": "UIManager", "uiGame": "UI/UIGame"}
    for n in names:
        manager["ui" + n[2:]] = f"UI/{n}"
    return [{"name": "UICamera", "position": [0, 0, -10], "layer": UI_LAYER,
             "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 360, "depth": 1,
                             "cullingMask": [UI_LAYER], "clearFlags": "depth", "nearClipPlane": 0.1,
                             "farClipPlane": 100},
                            {"type": "UICamera"}]},
            {"name": "UI", "layer": UI_LAYER, "components": [{"type": "UIRoot"}, manager],
             "children": [press, hud] + screens}]


# Per stage: levels 0-5 and the single-jump final (spawn 6) when the stage has one.
def stage0():
    levels = []
    # level 0: land with one flip (the plain jump) in the rings
    levels.append(spawn(0, [0, 0, 0], 0.9))
    # level 1: land outside the rings (they lie beyond a plain jump)
    levels.append(spawn(1, [14, 0, 0], 3.4, (0.8, 1.6, 2.4)))
    # level 2: one tuck, one flip
    levels.append(spawn(2, [28, 0, 0], 0.7))
    # level 3: land short of the target, outside the rings
    levels.append(spawn(3, [42, 0, 0], 4.4, (0.8, 1.6, 2.4)))
    # level 4: two flips
    levels.append(spawn(4, [56, 0, 0], 0.8))
    # level 5: hold the squat until falling over
    levels.append(spawn(5, [70, 0, 0], 1.0))
    # final: bounce off the trampoline with the feet, then land in the rings
    levels.append(spawn(6, [84, 0, 0], 6.5, (1.2, 2.4, 3.6)))
    bounce = {"name": "Bounce", "active": False, "position": [84, 0, 0], "children": [
        box("Trampoline", [0, 0.12, 2.4], [1.6, 0.24, 1.6], "#ff8a3d", layer=SOLID_LAYER,
            extra=[{"type": "Trampoline", "target": "Final/Bounce/Target", "time": 2.0}]),
        {"name": "Target", "position": [0, 0, 6.5]}]}
    return levels, bounce


def scene(stage, six_jump_final=False):
    levels, bounce = {0: stage0}[stage]()
    if six_jump_final:  # the six spawns make the final; no single-jump props
        levels, bounce = levels[:6], None
    spawns = [f"Level/Spawn_{i}" for i in range(6)]
    gm = {"type": "GameManager", "spawns": spawns + (["Level/Spawn_6"] if bounce else []), "cam": "Main Camera",
          "shadow": "Shadow", "addColor": "#ffffff", "ninja": 1}
    nodes = [
        {"name": "PhysicsSettings",
         "components": [{"type": "PhysicsSettings", "gravity": [0, -3.5, 0], "solverIterations": 100}]},
        {"name": "Light", "rotation": [50, -30, 0], "components": [{"type": "Light", "intensity": 1.0}]},
        {"name": "Main Camera", "position": [-7.5, 2.6, 1],
         "components": [{"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.1, "farClipPlane": 300,
                         "clearFlags": "color", "backgroundColor": "#8fd3ff", "depth": 0,
                         "cullingMask": [0, 8, 12]},
                        {"type": "CameraFollow"}, {"type": "FOVAdjustor"}]},
        {"name": "PlayerFollow", "components": [{"type": "PlayerFollow"}]},
        {"name": "Shadow", "components": [{"type": "Shadow", "shadowCasterLayer": [NINJA_LAYER],
                                           "shadowReceiverLayer": [0, SOLID_LAYER]}]},
        box("Ground", [42, -0.5, 10], [140, 1, 60], "#c9a36b", tag="LandObj"),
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
    # stage_scene.py STAGE OUT.json [--six-jump-final]
    json.dump(scene(int(sys.argv[1]), "--six-jump-final" in sys.argv), open(sys.argv[2], "w"), indent=1)
