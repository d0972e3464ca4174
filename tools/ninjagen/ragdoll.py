#!/usr/bin/env python3
"""The ninja's ragdoll: its bones, masses, colliders, hinge joints and springs. The
figure's looks go onto these bones in ninjagen.py.

The tuning values can be overridden by environment variables for experiments with
tools/jumplab (`KNEE_K=200 python3 tools/ninjagen/ninjagen.py /tmp/try` writes the
characters into a scratch folder to add as a resource root); the defaults are the
shipped tuning.
"""
import math, os

# scripts/regen-content sets this: the shipped tuning, whatever the environment holds.
SHIPPED = os.environ.get("NINJAGEN_SHIPPED") == "1"
def env(key, default):
    return default if SHIPPED else os.environ.get(key, default)

# The model faces the root's -z in normal mode (its back towards the jump) and +z
# once the flip direction turns Bip001 round.
# Model coordinates: x the model's right, y up, z the model's front. The model faces
# Bip001's -z, and Bip001 is turned (0, 0, -90): its local x points down, y along
# the root's +x and z along the root's +z, so the model faces the root's -z.
ORIENT = env("ORIENT", "B")
SX = -1 if ORIENT == "B" else 1   # B: the model faces Bip001's -z; A: its +z
def L(p):  # model point -> Bip001-local point
    X, Y, Z = p
    return [round(-Y, 4), round(SX * X, 4), round(SX * Z, 4)]

def sub(a, b): return [a[i] - b[i] for i in range(3)]
def mid(a, b): return [(a[i] + b[i]) / 2 for i in range(3)]
def r4(v): return [round(x, 4) for x in v]

AXIS = [0, 1 if ORIENT == "B" else -1, 0]   # the model's left, in the bone frames: positive angles swing limbs forward
LEAN = float(env("LEAN", "0"))      # legs angled back at rest, degrees
E = lambda k, d: float(env(k, d))
FOOT_D = E("FOOT_D", 0.2)       # foot node origin ahead of the ankle (towards the toes), metres
FOOT_LEN = E("FOOT_LEN", 0.24)   # foot length, metres
FOOT_K, KNEE_K, HIP_K, SPINE_K, ARM_K = E("FOOT_K", 15), E("KNEE_K", 150), E("HIP_K", 600), E("SPINE_K", 600), E("ARM_K", 30)
PELVIS_M, SPINE_M, THIGH_M, CALF_M, ARM_M = E("PELVIS_M", 4), E("SPINE_M", 4), E("THIGH_M", 0.6), E("CALF_M", 0.4), E("ARM_M", 0.3)
PELVIS_I = E("PELVIS_I", 1.0)
def lean_leg(p, hip):
    a = math.radians(LEAN)
    dy, dz = p[1] - hip[1], p[2] - hip[2]
    # rotate about the x axis through the hip: lower end goes back (-z)
    ny = dy * math.cos(a) + dz * math.sin(a)
    nz = -dy * math.sin(a) * -1 * -1 + dz * math.cos(a)
    nz = dz * math.cos(a) + dy * math.sin(a) * -1 * -1
    return (p[0], hip[1] + ny, hip[2] + (dz * math.cos(a) + dy * math.sin(a)))
P = {
  "pelvis": (0, 0.92, 0), "spine": (0, 1.02, 0), "head": (0, 1.56, 0.01),
  "hipL": (-0.09, 0.86, 0), "hipR": (0.09, 0.86, 0),
  "kneeL": (-0.09, 0.47, 0.02), "kneeR": (0.09, 0.47, 0.02),
  "ankleL": (-0.09, 0.09, 0), "ankleR": (0.09, 0.09, 0),
  "shL": (-0.21, 1.38, 0), "shR": (0.21, 1.38, 0),
  "elL": (-0.23, 1.13, 0), "elR": (0.23, 1.13, 0),
  "wrL": (-0.24, 0.89, 0), "wrR": (0.24, 0.89, 0),
}

for s_ in "LR":
    hip = P["hip" + s_]
    P["knee" + s_] = lean_leg(P["knee" + s_], hip)
    P["ankle" + s_] = lean_leg(P["ankle" + s_], hip)
    P["ankle" + s_] = (P["ankle" + s_][0], 0.09, P["ankle" + s_][2])

def capsule_between(a, b, radius, origin):
    """Capsule collider of a bone from a to b, in the frame of a node at `origin`."""
    length = math.dist(a, b) + 2 * radius
    c = sub(mid(a, b), origin)
    return {"type": "CapsuleCollider", "center": L_off(c), "radius": radius, "height": round(length, 4), "direction": 0}

def L_off(v):  # a model offset expressed in a bone frame (the bones share Bip001's axes)
    X, Y, Z = v
    return [round(-Y, 4), round(SX * X, 4), round(SX * Z, 4)]

def hinge(connected, anchor_root, holder_origin, spring, lo, hi, limits=True):
    h = {"type": "HingeJoint", "connectedBody": connected, "anchor": L_off(sub(anchor_root, holder_origin)),
         "axis": AXIS, "useSpring": True, "spring": {"spring": spring, "damper": 0, "targetPosition": 0},
         "useLimits": limits, "limits": {"min": lo, "max": hi}}
    return h

def pelvis_body():
    b = {"type": "Rigidbody", "mass": PELVIS_M}
    if PELVIS_I > 0:
        b["automaticInertiaTensor"] = False
        b["inertiaTensor"] = [PELVIS_I * 0.3, PELVIS_I, PELVIS_I * 0.3]
    return b

def build(name):
    """The ragdoll as a template document, every node on the ninja's layer (8)."""
    pel = "Bip001/Bip001 Pelvis"
    sp = pel + "/Bip001 Spine1"
    def leg(side):
        s = side[0]
        hip, knee, ankle = P["hip" + s], P["knee" + s], P["ankle" + s]
        foot_node = {
          "name": f"Bip001 {side} Foot", "position": L_off(sub((ankle[0], ankle[1], ankle[2] + FOOT_D), knee)),
          # the foot's own forward axis points along the toes
          "rotation": [180, 0, 0],
          "components": [
            {"type": "Rigidbody", "mass": 10, "angularDrag": 0.05},
            {"type": "BoxCollider", "center": [0.05, 0, (0.06 - FOOT_D - (FOOT_LEN - 0.24) / 2) * -SX], "size": [0.08, 0.1, FOOT_LEN]},
            {"type": "Foot"}]}
        calf_node = {
          "name": f"Bip001 {side} Calf", "position": L_off(sub(knee, hip)),
          "components": [
            {"type": "Rigidbody", "mass": CALF_M},
            capsule_between(knee, ankle, 0.05, knee),
            {"type": "CollisionCheck"},
            hinge(f"{pel}/Bip001 {side} Thigh/Bip001 {side} Calf/Bip001 {side} Foot", ankle, knee, FOOT_K, -60, 45)],
          "children": [foot_node]}
        thigh_node = {
          "name": f"Bip001 {side} Thigh", "position": L_off(sub(hip, P["pelvis"])),
          "components": [
            {"type": "Rigidbody", "mass": THIGH_M},
            capsule_between(hip, knee, 0.065, hip),
            {"type": "CollisionCheck"},
            hinge(f"{pel}/Bip001 {side} Thigh/Bip001 {side} Calf", knee, hip, KNEE_K, -150, 5)],
          "children": [calf_node]}
        return thigh_node
    def arm(side):
        s = side[0]
        sh, el, wr = P["sh" + s], P["el" + s], P["wr" + s]
        hand = {"name": f"Bip001 {side} Hand", "position": L_off(sub(wr, el)),
                "components": [{"type": "SphereCollider", "center": [0.05, 0, 0], "radius": 0.05},
                               {"type": "CollisionCheck"}]}
        fore = {"name": f"Bip001 {side} Forearm", "position": L_off(sub(el, sh)),
                "components": [capsule_between(el, wr, 0.04, el), {"type": "CollisionCheck"}],
                "children": [hand]}
        upper = {"name": f"Bip001 {side} UpperArm", "position": L_off(sub(sh, P["spine"])),
                 "components": [{"type": "Rigidbody", "mass": ARM_M}, capsule_between(sh, el, 0.045, sh),
                                {"type": "CollisionCheck"}],
                 "children": [fore]}
        return upper
    head = {"name": "Bip001 Head", "position": L_off(sub(P["head"], P["spine"])),
            "components": [{"type": "SphereCollider", "radius": 0.13}, {"type": "CollisionCheck"}]}
    spine = {"name": "Bip001 Spine1", "position": L_off(sub(P["spine"], P["pelvis"])),
             "components": [
               {"type": "Rigidbody", "mass": SPINE_M},
               {"type": "BoxCollider", "center": L_off((0, 0.2, 0)), "size": [0.42, 0.32, 0.2]},
               {"type": "CollisionCheck"},
               hinge(sp + "/Bip001 L UpperArm", P["shL"], P["spine"], ARM_K, -90, 180, limits=False),
               hinge(sp + "/Bip001 R UpperArm", P["shR"], P["spine"], ARM_K, -90, 180, limits=False)],
             "children": [head, arm("L"), arm("R")]}
    pelvis = {"name": "Bip001 Pelvis", "position": L(P["pelvis"]),
              "components": [
                pelvis_body(),
                {"type": "BoxCollider", "size": [0.18, 0.3, 0.18]},
                {"type": "CollisionCheck"},
                hinge(sp, P["spine"], P["pelvis"], SPINE_K, -70, 40),
                hinge(pel + "/Bip001 L Thigh", P["hipL"], P["pelvis"], HIP_K, -40, 135),
                hinge(pel + "/Bip001 R Thigh", P["hipR"], P["pelvis"], HIP_K, -40, 135)],
              "children": [spine, leg("L"), leg("R")]}
    doc = {
      "name": name, "layer": 8,
      "components": [{"type": "Player",
                      "head": sp + "/Bip001 Head", "spine1": sp, "pelvis_rb": pel,
                      "foot_l_rb": pel + "/Bip001 L Thigh/Bip001 L Calf/Bip001 L Foot",
                      "foot_r_rb": pel + "/Bip001 R Thigh/Bip001 R Calf/Bip001 R Foot",
                      "hj_calf_l": pel + "/Bip001 L Thigh", "hj_calf_r": pel + "/Bip001 R Thigh",
                      "hj_foot_l": pel + "/Bip001 L Thigh/Bip001 L Calf",
                      "hj_foot_r": pel + "/Bip001 R Thigh/Bip001 R Calf"}],
      "children": [{"name": "Bip001", "rotation": [0, 0, -90], "children": [pelvis]}]}
    set_layer(doc)
    return doc

def set_layer(n, layer=8):
    n["layer"] = layer
    for c in n.get("children", []): set_layer(c, layer)
