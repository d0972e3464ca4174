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


def label(name, pos, text="", size=36, colour="#ffffff", pivot="Center", depth=5):
    # The text lines up on the side it is pinned by; an outline keeps it readable on the scene.
    align = {"Left": "Left", "Right": "Right"}.get(pivot, "Center")
    return {"name": name, "position": pos, "layer": UI_LAYER,
            "components": [{"type": "Label", "text": text, "fontSize": size, "color": colour,
                            "width": 400, "height": size + 8, "pivot": pivot, "alignment": align, "depth": depth,
                            "effect": "Outline", "effectColor": "#00000099", "effectDistance": [2, 2]}]}


def screen(name, type_="UIPlaceholder", children=()):
    return {"name": name, "active": False, "layer": UI_LAYER, "components": [{"type": type_}],
            "children": list(children)}


def sprite(name, pos, sprite_name, size, depth=2, hit=False, extra=(), children=(), sliced=False):
    comp = {"type": "Sprite", "spriteName": sprite_name, "width": size[0], "height": size[1], "depth": depth}
    if hit: comp["hitBox"] = True
    if sliced: comp["spriteType"] = "Sliced"
    return {"name": name, "position": pos, "layer": UI_LAYER, "components": [comp] + list(extra),
            "children": list(children)}


def button(name, pos, icon, back, method, size=110):
    return sprite(name, pos, back, (size, size), depth=10, hit=True,
                  extra=[{"type": "ClickMessage", "target": "UI/UIGame", "method": method}],
                  children=[sprite("Icon", [0, 0, 0], icon, (size * 0.55, size * 0.55), depth=11)])


# A HUD group slides in to local 0 when the level starts, so it sits under an anchor
# that holds its place on the screen.
def group(name, pos, children):
    return {"name": name + "Anchor", "position": pos, "layer": UI_LAYER,
            "children": [{"name": name, "layer": UI_LAYER, "children": list(children)}]}


def ui():
    g = "UI/UIGame/"
    hud = {"name": "UIGame", "layer": UI_LAYER,
           "components": [{"type": "UIGame", "goldNum": g + "TopRightAnchor/TopRight/GoldNum",
                           "gold": g + "TopRightAnchor/TopRight/Gold", "goldTab": g + "TopRightAnchor/TopRight",
                           "score": g + "TopAnchor/Top/Score", "flip": g + "TopAnchor/Top/Flip",
                           "land": g + "TopAnchor/Top/Land", "levelDsp": g + "TopLeftAnchor/TopLeft/Level",
                           "score1": g + "TopLeftAnchor/TopLeft/Score1", "score2": g + "TopLeftAnchor/TopLeft/Score2",
                           "btnSkip": g + "BottomRightAnchor/BottomRight/Skip",
                           "btnRetry": g + "BottomLeftAnchor/BottomLeft/Retry",
                           "btnSwitch": g + "BottomLeftAnchor/BottomLeft/Switch",
                           "topLeft": g + "TopLeftAnchor/TopLeft", "topRight": g + "TopRightAnchor/TopRight",
                           "bottomLeft": g + "BottomLeftAnchor/BottomLeft",
                           "bottomRight": g + "BottomRightAnchor/BottomRight", "top": g + "TopAnchor/Top"}],
           "children": [
               group("TopLeft", [-600, 320, 0], [
                   sprite("Plate", [110, -40, 0], "panel_dark", (250, 130), depth=1, sliced=True),
                   label("Level", [10, 0, 0], "1-1", 40, pivot="Left"),
                   sprite("Star2", [28, -44, 0], "star", (30, 30)),
                   label("Score1", [50, -44, 0], "", 28, "#c8e6ff", "Left"),
                   sprite("Star3", [28, -78, 0], "star", (30, 30)),
                   label("Score2", [50, -78, 0], "", 28, "#ffe27a", "Left")]),
               group("TopRight", [600, 320, 0], [
                   sprite("Plate", [-90, 0, 0], "panel_dark", (200, 60), depth=1, sliced=True),
                   sprite("Gold", [-160, 0, 0], "icon_coin", (46, 46)),
                   label("GoldNum", [-20, 0, 0], "0", 36, "#ffd319", "Right")]),
               group("Top", [0, 300, 0], [
                   label("Score", [0, 0, 0], "0", 64),
                   label("Flip", [0, -70, 0], "", 44, "#ffffff"),
                   {"name": "Land", "active": False, "position": [0, -130, 0], "layer": UI_LAYER,
                    "components": [{"type": "Label", "text": "", "fontSize": 52, "width": 400, "height": 60, "depth": 5,
                                    "effect": "Outline", "effectColor": "#00000099", "effectDistance": [2, 2]},
                                   {"type": "TweenScale", "from": [0.5, 0.5, 0.5], "to": [1, 1, 1],
                                    "duration": 0.4, "ease": "OutBack"}]}]),
               group("BottomLeft", [-560, -290, 0], [
                   button("Retry", [0, 0, 0], "icon_retry", "btn_round_orange", "Retry"),
                   button("Switch", [130, 0, 0], "icon_ninja", "BT_fan", "Switch", 96),
                   button("Home", [0, 130, 0], "icon_home", "btn_round_grey", "GoToMainMenu", 84)]),
               group("BottomRight", [560, -290, 0], [
                   button("Skip", [0, 0, 0], "icon_skip", "btn_round_green", "Skip")])]}
    press = {"name": "PressArea", "tag": "PressArea", "layer": UI_LAYER,
             "components": [{"type": "Widget", "width": 1280, "height": 720, "depth": 0, "hitBox": True},
                            {"type": "UISinglePress"}, {"type": "Ctrl"}]}
    names = ["UIFinal", "UIExit", "UIStore", "UISkip", "UIBack", "UIVideo", "UIRate", "UIHint", "UIAnim", "UILoading",
             "UISpin", "UIUnlockProgress", "UINewDec", "UIFreeNinja", "UIDarts", "UIChest"]
    real = {"UIFinal", "UIAnim", "UILoading"}
    screens = [screen(n, n if n in real else "UIPlaceholder") for n in names]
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
        box("Trampoline", [0, 0.12, 2.4], [1.6, 0.24, 1.6], "#ff8a3d", layer=SOLID_LAYER,
            extra=[{"type": "Trampoline", "target": "Final/Bounce/Target", "time": 2.0}]),
        {"name": "Target", "position": [0, 0, 6.5]}]}
    return levels, bounce, "Game/Scene/Stage_00_Dressing"


def scene(stage, six_jump_final=False):
    levels, bounce, dressing = {0: stage0}[stage]()
    if six_jump_final:  # the six spawns make the final; no single-jump props
        levels, bounce = levels[:6], None
    spawns = [f"Level/Spawn_{i}" for i in range(6)]
    gm = {"type": "GameManager", "spawns": spawns + (["Level/Spawn_6"] if bounce else []), "cam": "Main Camera",
          "shadow": "Shadow", "addColor": "#ffffff", "ninja": 1, "sea": "Dressing/Sea"}
    nodes = [
        {"name": "PhysicsSettings",
         "components": [{"type": "PhysicsSettings", "gravity": [0, -3.5, 0], "solverIterations": 100}]},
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
    # stage_scene.py STAGE OUT.json [--six-jump-final]
    json.dump(scene(int(sys.argv[1]), "--six-jump-final" in sys.argv), open(sys.argv[2], "w"), indent=1)
