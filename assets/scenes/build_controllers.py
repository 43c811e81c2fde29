#!/usr/bin/env python3
"""Writes the controller-family prefabs (Ctrl*.json: the sprite ball, star, check-in point, goal, killer,
fall zone, cracking and vanishing ground, platform, linear spring, presser) and the scene Level16, a desert
level built from them.

    python3 assets/scenes/build_controllers.py <repo root>

After a change that moves anything, re-record assets/replays/Level16.replay (drop its "hash" line and run
glomper --headless --replay IN --record assets/replays/Level16.replay)."""
import copy
import json
import os

from levelkit import *  # noqa: F401,F403  (ROOT, write, sprite, ground, ...)


def prefab(name):
    with open(os.path.join(ROOT, "assets", "prefabs", f"{name}.json")) as f:
        return json.load(f)


def child(obj, name):
    return next(c for c in obj.get("children", []) if c["name"] == name)


def component(obj, kind):
    return next(c for c in obj["components"] if c["type"] == kind)


# ---------------------------------------------------------------- prefabs
# The sprite ball: a living picture that blinks and an animated dead picture, both on children (the ball
# hides and shows them). The controller family finds the ball by hit tests on its 16 rim points.
ctrl_ball = {
    "name": "Ball", "tag": "Player",
    "components": [
        {"type": "PhysicsBodyComponent", "Type": "dynamic", "isBullet": True},
        {"type": "CircleShapeComponent", "radius": 0.48, "density": 1.0, "friction": 0.9, "restitution": 0.05},
        {"type": "PlayerController", "refBody": "./Body", "refDead": "./Dead"},
    ],
    "children": [
        {"name": "Body", "components": [
            sprite("CommonCollection", "ball_full", "Player", 2, [0.5, 0.5]),  # drawn at 2x for high DPI
            {"type": "AnimatedSprite", "library": "CommonAnimation", "defaultClip": "Glomper Blink Animation",
             "playAutomatically": True}]},
        {"name": "Dead", "active": False, "position": [0, -0.48], "components": [
            sprite("CommonCollection", "ball_death_0", "Player", 2, [0.5, 0.5]),
            {"type": "AnimatedSprite", "library": "CommonAnimation", "defaultClip": "Glomper Death Animation"}]},
    ],
}

# The model star's look and animation; the ball is found by the stand's box instead of a sensor body.
ctrl_star = prefab("Star")
ctrl_star["components"] = [c for c in ctrl_star["components"] if c["type"] == "Animator"]
ctrl_star["components"].insert(0, {"type": "StarController", "stand": "./Stand"})
child(ctrl_star, "Stand")["components"].append({"type": "BoxCollider", "size": [0.8, 0.8, 1]})

# The check-in point: the model's lamp post, which lights when the ball touches the (unseen) flag; the ball
# comes back at the flag. The flag still climbs, so the animation's end comes when it always did.
ctrl_checkpoint = {
    "name": "CheckPoint",
    "components": [
        {"type": "CheckPointController", "flag": "./Flag", "endPosition": "./FlagTop"},
        {"type": "Animator",
         "parameters": [{"name": "Move"}],
         "states": [
             {"name": "Rest", "tracks": [{"target": "./Lit", "property": "active", "keys": [0, 0]}]},
             {"name": "Raise", "endEvent": "EndAnimation", "tracks": [
                 {"target": "./Flag", "property": "position", "keys": [0, 0.06, 1.0, 0.8, 0.06, 2.45]},
                 {"target": "./Lit", "property": "active", "keys": [0, 1]}]}],
         "transitions": [{"from": "Rest", "to": "Raise", "conditions": [{"parameter": "Move", "value": True}]},
                         {"from": "Raise", "to": "Rest", "conditions": [{"parameter": "Move", "value": False}]}],
         "defaultState": "Rest"},
    ],
    "children": [
        {"name": "Post", "components": [sprite("CommonCollection", "checkpoint_unchecked", "Object", 1)]},
        {"name": "Lit", "active": False, "components": [sprite("CommonCollection", "checkpoint_checked", "Object", 2)]},
        {"name": "Flag", "position": [0.06, 1.0], "components": [
            {"type": "BoxCollider", "center": [0.3, -0.45], "size": [1.5, 1.7, 1]}]},
        {"name": "FlagTop", "position": [0.06, 2.45]},
    ],
}

# The model goal's pole, flag and raising animation; the ball is found by a box around the lowered flag.
ctrl_goal = prefab("Goal")
ctrl_goal["components"] = [c for c in ctrl_goal["components"] if c["type"] == "Animator"]
ctrl_goal["components"].insert(0, {"type": "WinPointController", "flag": "./Flag", "endPosition": "./FlagTop"})
child(ctrl_goal, "Flag")["components"].append({"type": "BoxCollider", "center": [-0.2, -0.6], "size": [1.3, 1.9, 1]})
ctrl_goal["children"].append({"name": "FlagTop", "position": [0.46, 2.95]})

# Spikes: solid to stand on, with a 2D box a little taller than the body that kills on overlap.
ctrl_killer = {
    "name": "Killer",
    "components": [
        {"type": "PhysicsBodyComponent", "Type": "static"},
        {"type": "BoxShapeComponent", "size": [1.7, 0.3], "center": [0, 0.15], "friction": 0.2},
        {"type": "BoxCollider2D", "offset": [0, 0.22], "size": [1.7, 0.44]},
        {"type": "KillerController"},
        sprite("KillerCollection", "spikes_up", "Object", 4, [1.0, 1.0]),
    ],
}

# A saw half buried in the ground: its body is a sensor; a rim point inside its circle kills.
ctrl_saw = {
    "name": "Saw",
    "components": [
        {"type": "PhysicsBodyComponent", "Type": "static"},
        {"type": "CircleShapeComponent", "radius": 0.5},
        {"type": "KillerBodyController"},
        sprite("KillerCollection", "saw_small", "Object", 3),
    ],
}

# A fall zone: a rim point inside its box makes the ball fall out of the level.
ctrl_fall = {"name": "FallZone", "components": [{"type": "BoxCollider", "size": [4, 3, 1]}, {"type": "FallController"}]}

# Cracking ground: cracks (picture only) when the ball's rim enters its box; it still holds.
ctrl_crack = {
    "name": "Crack",
    "components": [
        {"type": "PhysicsBodyComponent", "Type": "static"},
        {"type": "BoxShapeComponent", "size": [2.4, 0.5], "friction": 0.9},
        {"type": "BoxCollider", "center": [0, 0.3], "size": [2.4, 0.7, 1]},
        sprite("CommonCollection", "crack_0", "Platform", 2),
        {"type": "AnimatedSprite", "library": "CommonAnimation", "defaultClip": "Crack Animation"},
        {"type": "CrackController"},
    ],
}

# Vanishing ground: gone at the ball's first touch.
ctrl_disappear = {
    "name": "Disappear",
    "components": [
        {"type": "PhysicsBodyComponent", "Type": "static"},
        {"type": "BoxShapeComponent", "size": [2.0, 0.5], "friction": 0.9},
        sprite("CommonCollection", "disappear_0", "Platform", 2),
        {"type": "AnimatedSprite", "library": "CommonAnimation", "defaultClip": "Disappear Animation"},
        {"type": "DisappearController"},
    ],
}

ctrl_platform = {
    "name": "Platform",
    "components": [
        {"type": "PhysicsBodyComponent", "Type": "kinematic"},
        {"type": "BoxShapeComponent", "size": [3, 0.5], "friction": 0.9},
        {"type": "PlatformController", "fsBody": ".", "InputSpeed": 2, "InputSpeed2": 1, "way": 1},
        sprite("CommonCollection", "platform_3", "Platform", 1),
    ],
}

# The spring rides a prismatic joint on the world; its coil picture hangs below and shrinks as it compresses.
mech_spring = prefab("MechLinearSpring")
ctrl_spring = {
    "name": "LinearSpring",
    "components": [
        {"type": "PhysicsBodyComponent", "Type": "dynamic"},
        component(mech_spring, "BoxShapeComponent"),
        {"type": "LinearSpringController", "spring": "./Coil"},
        component(mech_spring, "PrismaticJointComponent"),
        component(mech_spring, "Sprite"),
    ],
    "children": mech_spring["children"],
}

mech_presser = prefab("MechPresser")
ctrl_presser = {
    "name": "Presser",
    "components": [
        {"type": "PhysicsBodyComponent", "Type": "dynamic", "fixedRotation": True},
        component(mech_presser, "BoxShapeComponent"),
        {"type": "PresserController"},
        component(mech_presser, "PrismaticJointComponent"),
        component(mech_presser, "Sprite"),
    ],
}

PREFABS = {"CtrlBall": ctrl_ball, "CtrlStar": ctrl_star, "CtrlCheckPoint": ctrl_checkpoint, "CtrlGoal": ctrl_goal,
           "CtrlKiller": ctrl_killer, "CtrlSaw": ctrl_saw, "CtrlFall": ctrl_fall, "CtrlCrack": ctrl_crack,
           "CtrlDisappear": ctrl_disappear, "CtrlPlatform": ctrl_platform, "CtrlLinearSpring": ctrl_spring,
           "CtrlPresser": ctrl_presser}


# ---------------------------------------------------------------- Level 16
L16 = "Level16Collection"
GRAVITY = -15  # the sprite ball's air boost comes every physics step: a firmer pull keeps jumps in scale


def ctrl_camera(x, y):
    cam = camera(x, y, 0)
    cam["components"] = [c for c in cam["components"] if c["type"] != "CameraScrolling"]
    cam["components"].append({"type": "CameraController", "cameraAheadFactor": 2.5, "cameraSlowFactor": 0.35})
    return cam


def marker(name, pos):
    return {"name": name, "position": pos}


def pit_shade(name, x0, x1, top=-0.1):
    return pit_wall(name, [[x0, -7], [x0, top], [x1, top], [x1, -7]], L16, DESERT_ROCK)


def level16():
    scene_core = copy.deepcopy(core)
    component(scene_core, "PhysicsWorld")["gravity"] = [0, GRAVITY]
    # Ground pieces, left to right. Pit 1 (x 7..12) has a vanishing slab as a trap; a notch holds the
    # presser; the gate's slot (x 19..21); the basin with the spring (x 27..30) below the high ledge;
    # pit 2 (x 44..54) crossed on the shuttle.
    ground_a = [[-14, -7], [-14, 10], [-12.2, 10], [-12.2, 0], [7, 0], [7, -7]]
    ground_b = [[12, -7], [12, 0], [14.05, 0], [14.05, -0.6], [15.95, -0.6], [15.95, 0], [19, 0], [19, -7]]
    gate_floor = [[19, -7], [19, -3.3], [21, -3.3], [21, -7]]
    ground_c = [[21, -7], [21, 0], [27, 0], [27, -2.5], [28, -2.5], [28, -3.8], [29, -3.8], [29, -2.5],
                [30, -2.5], [30, -7]]
    ground_d = [[30, -7], [30, 1.6], [36, 1.6], [36.6, 0], [44, 0], [44, -7]]
    ground_f = [[54, -7], [54, 0], [64.2, 0], [64.2, 10], [66, 10], [66, -7]]
    pit_floor = [[6, -9], [6, -6.5], [13, -6.5], [13, -9]]
    pit2_floor = [[43, -9], [43, -6.5], [55, -6.5], [55, -9]]
    objs = [
        scene_core, sound_pool, {"prefab": "LevelHud"},
        ctrl_camera(-3.2, 2),
        *backdrop(-4.1, 56.1),
        bounds(-13, 65, -3.0, 11, [(-14, -2.7, 0.35), (65, -2.7, 0.4)]),
        ground("GroundA", ground_a, L16),
        ground("GroundB", ground_b, L16),
        ground("GateFloor", gate_floor, L16),
        ground("GroundC", ground_c, L16),
        ground("GroundD", ground_d, L16),
        ground("GroundF", ground_f, L16),
        ground("PitFloor", pit_floor, L16),
        ground("Pit2Floor", pit2_floor, L16),
        pit_shade("PitShade1", 6.9, 12.1),
        pit_shade("PitShade2", 43.9, 54.1),
        pit_shade("BasinShade", 26.9, 30.1, -2.6),
        decor("Sign", L16, "sign_level", [-9.8, 0], 1.0),
        hint("HintSpikes", [-3.5, 3.4], "Jump the spikes!"),
        hint("HintSlab", [8.5, 3.8], "That slab\nwon't hold"),
        hint("HintPresser", [15, 4.4], "Wait on the presser"),
        hint("HintSpring", [27.5, 4.6], "Bounce up from the spring"),
        decor("Cactus1", L16, "decor_cactus", [-5.5, 0], 1.0, 0),
        decor("Rock1", L16, "decor_rock", [4.5, 0], 1.0, 1),
        decor("Bush1", L16, "decor_bush", [17.2, 0], 1.0, 2),
        decor("Bones1", L16, "decor_bones", [25.3, 0], 1.0, 2),
        decor("Cactus2", L16, "decor_cactus", [34.8, 1.6], 0.9, 0),
        decor("Rock2", L16, "decor_rock", [37.6, 0], 0.8, 1),
        decor("Bones2", L16, "decor_bones", [56.2, 0], 1.0, 2),
        decor("Cactus3", L16, "decor_cactus", [62.6, 0], 1.1, 0),
        decor("Bush2", L16, "decor_bush", [57.6, 0], 1.0, 2),
        {"prefab": "CtrlKiller", "name": "Spikes1", "position": [1, 0]},
        {"prefab": "CtrlDisappear", "name": "Slab", "position": [9.5, -0.25]},
        {"prefab": "CtrlFall", "name": "FallZone1", "position": [9.5, -3.0],
         "components": [{"type": "BoxCollider", "size": [5, 3, 1]}]},
        {"prefab": "CtrlPresser", "name": "Presser", "position": [15, -0.15]},
        {"prefab": "CtrlPlatform", "name": "Gate", "position": [20, 1.5],
         "components": [
             {"type": "BoxShapeComponent", "size": [1.96, 3]},
             {"type": "PlatformController", "moveType": "STATE", "direction": "VERTICAL", "button": "Presser",
              "way": -1, "objectLimits": ["GateDown", "GateUp"], "InputSpeed": 2.5},
             {"type": "Sprite", "sprite": "platform_stone", "collection": L16, "scale": [1.0, 3.2, 1]}]},
        marker("GateDown", [20, -1.5]),
        marker("GateUp", [20, 1.5]),
        {"prefab": "CtrlCheckPoint", "name": "CheckPoint1", "position": [23.5, 0]},
        {"prefab": "CtrlLinearSpring", "name": "Spring", "position": [28.5, -2.625]},
        {"prefab": "CtrlCrack", "name": "Crack", "position": [42.6, 0.25]},
        {"prefab": "CtrlSaw", "name": "Saw", "position": [39.2, 0.05]},
        {"prefab": "CtrlPlatform", "name": "Shuttle", "position": [46.3, -0.25],
         "components": [{"type": "BoxShapeComponent", "size": [4.5, 0.5]},
                        {"type": "PlatformController", "objectLimits": ["ShuttleLeft", "ShuttleRight"],
                         "InputSpeed": 3.5},
                        {"type": "Sprite", "sprite": "platform_3", "collection": "CommonCollection",
                         "scale": [1.5, 1, 1]}]},
        marker("ShuttleLeft", [46.3, -0.25]),
        marker("ShuttleRight", [51.2, -0.25]),
        {"prefab": "CtrlFall", "name": "FallZone2", "position": [49, -3.0],
         "components": [{"type": "BoxCollider", "size": [10, 3, 1]}]},
        {"prefab": "CtrlStar", "name": "Star1", "position": [1, 2.5]},
        {"prefab": "CtrlStar", "name": "Star2", "position": [33.5, 2.7]},
        {"prefab": "CtrlStar", "name": "Star3", "position": [48.8, 2.3]},
        {"prefab": "CtrlGoal", "name": "Goal", "position": [59.5, 1.4]},
        {"prefab": "CtrlBall", "position": [-8.5, 0.5]},
        {"name": "Level", "components": [
            {"type": "LevelBase", "playerController": "Ball"},
            {"type": "LevelScriptController", "bodyNeedReset": ["Spring", "Presser"]}]},
    ]
    return {"objects": objs}


for name, obj in PREFABS.items():
    write(f"assets/prefabs/{name}.json", obj)
write("assets/scenes/Level16.json", level16())
print("ok")
