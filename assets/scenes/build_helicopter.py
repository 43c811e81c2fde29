#!/usr/bin/env python3
"""Writes the helicopter prefabs (HeliCopter, HeliPad) and the scene Level18: a hanging lever opens the
hangar, the ball rolls up a ramp into the helicopter, flies it through a canyon of spikes for two of the
stars, lands on the mesa and rolls back under a second lever, which lifts the gate of the hut with the flag.

    python3 assets/scenes/build_helicopter.py <repo root>

After a change that moves anything, re-record assets/replays/Level18*.replay (drop the "hash" line and run
glomper --headless --replay IN --record OUT)."""
from levelkit import *  # noqa: F401,F403  (ROOT, write, sprite, ground, ...)

L18 = "Level18Collection"
S = 1.5          # the helicopter's pictures are drawn at this scale
SKID = 1.25      # from the helicopter's origin down to the bottom of its skid
PAD_TOP = 0.18   # from a pad's origin up to its surface


def box(name, pos, size, sensor=False, density=3.0, friction=0.6):
    c = {"type": "BoxShapeComponent", "size": size, "density": density, "friction": friction}
    if sensor:
        c.update({"isSensor": True, "density": 0.0})
    return {"name": name, "position": pos, "components": [c]}


def observer(clip, order, scale, layer="Object", play=False):
    return {"type": "AnimatorObserver", "collectionName": "CommonCollection", "animationLib": "CommonAnimation",
            "animationName": clip, "isPlay": play, "sortingName": layer, "sortingOrder": order,
            "spriteScaleRatio": [scale, scale, 1]}


# ---------------------------------------------------------------- prefabs
# The cabin is open to the left, where the door is: the door is a body of its own, welded to the
# helicopter, a sensor while open. Local units; the skid's bottom is SKID below the origin.
heli = {
    "name": "Heli",
    "children": [
        {"name": "Body",
         "components": [
             {"type": "PhysicsBodyComponent", "Type": "dynamic", "linearDamping": 0.6},
             {"type": "Helicopter", "initBodyType": "dynamic", "sensor": "./Cabin", "foot": "./Foot",
              "airStops": ["HeliPad1", "HeliPad2"], "doorObj": "../Door", "upScrewAnimator": "./Rotor",
              "backScrewAnimator": "./Tail", "deathAnimator": "../Explosion", "doorAnimator": "../Door/Art",
              "healthProgress": "./Health"}],
         "children": [
             box("Floor", [-0.45, -0.8], [3.1, 0.2]),
             box("Roof", [-0.5, 1.0], [2.9, 0.2]),
             box("Back", [1.1, 0.1], [0.2, 1.9]),
             box("Boom", [1.65, 0.24], [1.9, 0.37]),
             box("Fin", [2.45, 0.5], [0.45, 0.7]),
             box("Foot", [-0.24, -1.075], [2.8, 0.35], friction=0.9),
             box("Cabin", [-0.55, 0.1], [2.5, 1.4], sensor=True),
             {"name": "Art", "components": [sprite("CommonCollection", "heli_body", "Object", 5, [S, S])]},
             {"name": "Rotor", "position": [-0.33, 1.45], "components": [observer("Up Screw Loop Animation", 6, S)]},
             {"name": "Tail", "position": [2.46, 0.52],
              "components": [observer("Back Screw Right Loop Animation", 7, S)]},
             {"name": "Health", "position": [-0.3, 2.0],
              "components": [{"type": "UIProgressBarNew", "clippedSpriteBar": "./Fill"}],
              "children": [
                  {"name": "Back", "components": [sprite("UICollection", "health_bg", "Effect", 2, [0.5, 0.5])]},
                  {"name": "Fill", "components": [sprite("UICollection", "health_fill_heli", "Effect", 3, [0.5, 0.5],
                                                         kind="ClippedSprite")]}]},
         ]},
        {"name": "Door", "position": [-2.0, 0.1],
         "components": [
             {"type": "PhysicsBodyComponent", "Type": "dynamic", "isSensor": True},
             {"type": "BoxShapeComponent", "size": [0.2, 1.6], "density": 0.5},
             {"type": "BaseObject", "initBodyType": "dynamic", "isSensor": True},
             {"type": "WeldJointComponent", "ComponentA": "../Body", "ComponentB": "."}],
         "children": [
             {"name": "Art", "position": [0.46, 0],
              "components": [
                  sprite("CommonCollection", "heli_door_3", "Effect", 1, [S, S]),
                  {"type": "AnimatedSprite", "library": "CommonAnimation", "defaultClip": "Open Door Animation"},
                  {"type": "Animator",
                   "states": [{"name": "Open Door Animation", "spriteClip": "Open Door Animation"},
                              {"name": "Close Door Animation", "spriteClip": "Close Door Animation"}],
                   "defaultState": "Open Door Animation"}]}]},
        # Shown only while the helicopter explodes.
        {"name": "Explosion", "active": False, "components": [observer("Explosion Animation", 8, 2.2, "Effect")]},
    ],
}

pad = {
    "name": "HeliPad",
    "components": [
        {"type": "PhysicsBodyComponent", "Type": "static"},
        {"type": "BoxShapeComponent", "size": [7.0, 2 * PAD_TOP], "friction": 0.9},
        sprite(L18, "helipad", "Platform", 2),
    ],
}



# ---------------------------------------------------------------- pieces of the level
def rock(name, pts, order=0):
    g = ground(name, pts, L18)
    g["components"][2]["sortingOrder"] = order
    return g


def spikes(name, x0, x1, y, down=False):
    """One spike body from x0 to x1 standing on y (hanging from y when down), drawn with long strips."""
    w = x1 - x0
    n = max(1, round(w / 4.0))
    kids = [{"name": f"Strip{i}", "position": [-w / 2 + (i + 0.5) * w / n, 0],
             "components": [sprite("CommonCollection", "spikes_long", "Object", 4, [w / n / 4.0, 1])]}
            for i in range(n)]
    return {"name": name, "position": [(x0 + x1) / 2, y], "rotation": 180 if down else 0,
            "components": [{"type": "BoxShapeComponent", "size": [w, 0.42], "center": [0, 0.21], "friction": 0.2},
                           {"type": "Spike", "initBodyType": "static"}],
            "children": kids}


def hanging_lever(name, pivot, beam_from, reverse=False):
    """A lever hanging from a beam. It turns on when swung counter-clockwise; with `reverse` the joint is
    measured the other way round, so a ball rolling left under it turns it on."""
    joint = {"type": "RevoluteJointComponent", "EnableLimit": True, "LowerLimit": -40, "UpperLimit": 40,
             "EnableMotor": False}
    if reverse:
        joint.update({"ComponentA": ".", "ComponentB": f"{name}Beam"})
        joint["anchor"] = [pivot[0] - (pivot[0] + beam_from) / 2, 0.0]
    else:
        joint["ComponentB"] = "."
    beam_x = (pivot[0] + beam_from) / 2
    beam_w = abs(pivot[0] - beam_from) + 0.8
    return [
        {"name": f"{name}Post", "position": [beam_from, (pivot[1] + 0.15) / 2],
         "components": [sprite(L18, "block", "Middleground", 2, [0.35, pivot[1] + 0.15])],
         "children": []},
        {"name": f"{name}Beam", "position": [beam_x, pivot[1]],
         "components": [{"type": "PhysicsBodyComponent", "Type": "static"},
                        {"type": "BoxShapeComponent", "size": [beam_w, 0.3], "isSensor": True},
                        sprite(L18, "platform_stone", "Platform", 3, [beam_w / 2.0, 0.5])]},
        {"prefab": "MechLever", "name": name, "position": list(pivot), "rotation": 180,
         # Damped from its first step on; the level damps the rebuilt body after a restart.
         "components": [{"type": "PhysicsBodyComponent", "Type": "dynamic", "angularDamping": 2}, joint,
                        {"type": "Sprite", "sortingOrder": 5}]},
    ]


def lake(name, x0, x1, y0, y1):
    """Water between x0 and x1 from y0 up to its surface y1: a helicopter that dips the ball in loses."""
    cx = (x0 + x1) / 2
    pts = [[x0 - cx, y0], [x0 - cx, y1], [x1 - cx, y1], [x1 - cx, y0]]
    return {"name": name, "position": [cx, 0],
            "components": [
                {"type": "WaterComponent", "StartPoint": [x0 - cx, y0], "EndPoint": [x1 - cx, y1], "Density": 2.0,
                 "LinearDragCoef": 0.987, "RotationalDragCoef": 0.987, "splashTemplate": "./Splash"},
                {"type": "PolygonFill", "points": pts, "usePhysicsShape": False,
                 "fillSprite": "CommonCollection/water_body", "fillTileSize": 2.0,
                 "edgeSprite": "CommonCollection/water_surface_0", "edgeWidth": 0.375,
                 "sortingLayerName": "Middleground", "sortingOrder": 2}],
            "children": [{"name": "Splash", "active": False, "components": [
                sprite("CommonCollection", "splash_0", "Effect", 2),
                {"type": "AnimatedSprite", "library": "CommonAnimation", "defaultClip": "Splash Animation",
                 "playAutomatically": False}]}]}


def star(name, pos):
    return {"prefab": "Star", "name": name, "position": pos}


# ---------------------------------------------------------------- Level 18
GROUND_START = [[-14, -8], [-14, 14], [-12.2, 14], [-12.2, 0], [3, 0], [4.5, 0.9], [7.5, 0.9], [9, 0],
                [31, 0], [31.4, -8]]
CANYON_FLOOR = [[30.8, -9], [30.8, -4.5], [78.2, -4.5], [78.2, -9]]
# The mesa with the hut: the hut's roof hangs from the canyon wall over the flag.
MESA = [[77.6, -9], [77.6, 5.3], [84.0, 5.3], [84.0, 4.5], [78.6, 4.5], [78.6, 1], [98, 1], [98, 14],
        [100, 14], [100, -9]]
CEILING = [[40, 4.2], [70, 4.2], [70, 14], [40, 14]]
PILLAR1 = [[41, -4.5], [41, -1.4], [43, -1.4], [43, -4.5]]
STALACTITE = [[49, 4.2], [49, 1.6], [51, 1.6], [51, 4.2]]
PILLAR2 = [[60, -4.5], [60, 0.3], [62, 0.3], [62, -4.5]]
RAMP = [[19.8, 0], [23.3, 0.86], [23.3, 0]]

PAD1 = (26.4, PAD_TOP)
PAD2 = (92.0, 1 + PAD_TOP)
HELI_AT = [25.5, PAD1[1] + PAD_TOP + SKID]

gate = {"prefab": "MechPlatform", "name": "Gate", "position": [84.3, 2.75],
        "components": [{"type": "BoxShapeComponent", "size": [0.5, 3.5]},
                       {"type": "Platform", "moveType": "STATE", "direction": "VERTICAL", "button": "Lever2",
                        "objectLimits": ["GateDown", "GateUp"], "InputSpeed": 3},
                       {"type": "Sprite", "collection": L18, "sprite": "block", "scale": [0.5, 3.5, 1]}]}
roof = {"prefab": "MechPlatform", "name": "HangarRoof", "position": [26.0, 3.9],
        "components": [{"type": "BoxShapeComponent", "size": [9.0, 0.5]},
                       {"type": "Platform", "moveType": "STATE", "direction": "VERTICAL", "button": "Lever1",
                        "objectLimits": ["RoofDown", "RoofUp"], "InputSpeed": 3},
                       {"type": "Sprite", "collection": L18, "sprite": "platform_stone", "scale": [9.0 / 2, 0.5 / 0.75, 1]}]}

GOAL_X, GOAL_SCALE = 80.5, 0.85
goal_y = 1 + 1.4 * GOAL_SCALE

level18 = {"objects": [
    core, sound_pool, {"prefab": "LevelHud"},
    camera(-3.2, 2, -3),
    *backdrop(-4.1, 86.0),
    bounds(-13, 99, -6.0, 13, [(-14, -2.7, 0.35), (18, -2.7, 0.4), (24, -2.2, 0.4), (30, -2.6, 0.45), (36, -5.4, 0.45),
                               (71, -5.4, 0.45), (76, -0.4, 0.4), (100, -0.4, 0.4)]),
    ground("GroundStart", GROUND_START, L18),
    ground("CanyonFloor", CANYON_FLOOR, L18),
    ground("Mesa", MESA, L18),
    rock("Ceiling", CEILING, 1),
    rock("Pillar1", PILLAR1, 1),
    rock("Stalactite", STALACTITE, 1),
    rock("Pillar2", PILLAR2, 1),
    ground("Ramp", RAMP, L18),
    # Lava under the spike beds: the spikes stand in it.
    lava_pool("Lava", 31, 62, -4.25, -7.0, "Platform", 2),
    spikes("FloorSpikes1", 31.4, 41, -4.5), spikes("FloorSpikes2", 43, 60, -4.5), lake("Lake", 62, 77.6, -4.5, -2.2),
    spikes("Pillar1Spikes", 41, 43, -1.4), spikes("Pillar2Spikes", 60, 62, 0.3),
    spikes("StalactiteSpikes", 49, 51, 1.6, down=True), spikes("CeilingSpikes", 63, 69.5, 4.2, down=True),
    # The start: a bump with a star, the lever under its gantry, the checkpoint, the hangar.
    *hanging_lever("Lever1", (12.0, 1.95), 10.9),
    {"name": "RoofDown", "position": [26.0, 3.9]}, {"name": "RoofUp", "position": [26.0, 11.0]},
    roof,
    {"name": "HangarWall", "position": [30.4, 1.825], "components": [
        {"type": "PhysicsBodyComponent", "Type": "static"},
        {"type": "BoxShapeComponent", "size": [0.6, 3.65]},
        sprite(L18, "block", "Platform", 1, [0.6, 3.65])]},
    {"prefab": "HeliPad", "name": "HeliPad1", "position": list(PAD1)},
    {"prefab": "HeliPad", "name": "HeliPad2", "position": list(PAD2)},
    decor("Sign", L18, "sign_level", [-9.5, 0], 1.0),
    decor("Sock1", L18, "windsock", [29.0, 0], 1.0, 2),
    decor("Sock2", L18, "windsock", [96.6, 1], 1.0, 2),
    decor("Torch1", L18, "decor_torch", [-5, 0], 1.0, 1),
    decor("Tree1", L18, "decor_dead_tree", [1, 0], 1.0, 0),
    decor("Rock1", L18, "decor_rock", [15.5, 0], 1.0, 1),
    decor("Crystal1", L18, "decor_crystal", [18.5, 0], 1.0, 2),
    decor("Torch2", L18, "decor_torch", [79.4, 1], 0.9, 1),
    decor("Crystal2", L18, "decor_crystal", [89.5, 1], 1.0, 2),
    decor("Tree2", L18, "decor_dead_tree", [95.5, 1], 0.9, 0),
    hint("HintLever", [13.1, 4.0], "Roll under the lever"),
    hint("HintBoard", [20.5, 5.2], "Roll into the helicopter"),
    hint("HintFly", [36.5, 2.8], "A: thrust   pad: steer"),
    hint("HintLand", [92, 6.8], "Land on the pad"),
    *hanging_lever("Lever2", (87.0, 2.95), 88.1, reverse=True),
    {"name": "GateDown", "position": [84.3, 2.75]}, {"name": "GateUp", "position": [84.3, 6.6]},
    gate,
    star("Star1", [6, 2.6]), star("Star2", [50, -2.0]), star("Star3", [66, 2.9]),
    {"prefab": "CheckPoint", "name": "CheckPoint1", "position": [16.5, 0]},
    {"prefab": "Goal", "name": "Goal", "position": [GOAL_X, goal_y], "scale": [GOAL_SCALE, GOAL_SCALE, 1],
     "components": [{"type": "WinPoint", "startPosition": [GOAL_X + 0.46 * GOAL_SCALE, goal_y - 0.375 * GOAL_SCALE, 0]}]},
    {"prefab": "Ball", "position": [-8, 0.5]},
    {"prefab": "HeliCopter", "name": "Heli", "position": HELI_AT},
    {"name": "Level",
     "components": [{"type": "Level18New", "player": "Ball", "doorHelicopterObj": "Heli/Door", "lever1": "Lever1", "lever2": "Lever2",
                     "stars": ["Star1", "Star2", "Star3"], "checkinAds": ["CheckPoint1"],
                     "bodyNeedRestart": ["Ball", "Heli/Body", "Heli/Door", "Lever1", "Lever2", "HangarRoof", "Gate",
                                         "Goal"],
                     "jointNeedRestart": ["Heli/Door", "Lever1", "Lever2"]}]},
]}

if __name__ == "__main__":  # build_family.py borrows the canyon
    write("assets/prefabs/HeliCopter.json", heli)
    write("assets/prefabs/HeliPad.json", pad)
    write("assets/scenes/Level18.json", level18)
    print("ok")
