#!/usr/bin/env python3
"""Writes the scripted level scenes Level7 (a door to ram open, a pool a lever fills), Level8 (stepping stones
that rise once all three stars are taken) and Level10 (a stone giant's beard that bends under the ball and
sends a ferry over the chasm), and their prefab ScriptAWater.

    python3 assets/scenes/build_scripted_a.py <repo root>

After a change that moves anything, re-record the solutions in assets/replays (their final-state hashes
change): drop the "hash" line and run  glomper --headless --replay IN --record assets/replays/NAME.replay."""
from levelkit import *  # noqa: F401,F403  (ROOT, write, sprite, ground, ...)


# ---------------------------------------------------------------- shared pieces
def marker(name, pos, rotation=None):
    o = {"name": name, "position": pos}
    if rotation is not None:
        o["rotation"] = rotation
    return o


def star(n, pos):
    return {"prefab": "Star", "name": f"Star{n}", "position": pos}


def goal(x, ground_y):
    return {"prefab": "Goal", "name": "Goal", "position": [x, ground_y + 1.4],
            "components": [{"type": "WinPoint", "startPosition": [x + 0.46, ground_y + 1.025, 0]}]}


def hole(name, pos, width):
    return {"prefab": "Hole", "name": name, "position": pos,
            "components": [{"type": "BoxShapeComponent", "size": [width, 0.6]}]}


def shade(name, pts, coll, color=PIT_ROCK, rim=True):
    return pit_wall(name, pts, coll, color, rim)


def mover(name, pos, limits, speed, direction, width=3.0, spr=("CommonCollection", "platform_3")):
    """A platform that rests at its lower limit until the level script sets its state (by state, way 1)."""
    comp = {"type": "Platform", "moveType": "STATE", "direction": direction, "InputSpeed": speed,
            "InputSpeed2": speed, "state": False, "way": 1, "objectLimits": [f"{name}Limit0", f"{name}Limit1"]}
    plat = {"prefab": "MechPlatform", "name": name, "position": pos,
            "components": [comp, {"type": "BoxShapeComponent", "size": [width, 0.5]},
                           {"type": "Sprite", "collection": spr[0], "sprite": spr[1],
                            "scale": [width / 3.0 if spr[1] == "platform_3" else 1, 1, 1]}]}
    return [marker(f"{name}Limit0", limits[0]), marker(f"{name}Limit1", limits[1]), plat]


def scripted_level(cls, fields, stars, checkins, bodies, joints):
    comp = {"type": cls, "player": "Ball", "stars": stars, "checkinAds": checkins, "bodyNeedRestart": bodies,
            "jointNeedRestart": joints}
    comp.update(fields)
    return {"name": "Level", "components": [comp]}


# ---------------------------------------------------------------- prefabs
# A pool of water: StartPoint/EndPoint span its rectangle, EndPoint.y is the surface at the object's origin.
# Its picture is drawn from the same rectangle behind the ground, so water sunk into the floor stays hidden.
def water_prefab(half_width, depth):
    pts = [[-half_width, -depth], [-half_width, 0], [half_width, 0], [half_width, -depth]]
    return {"name": "Water",
            "components": [
                {"type": "WaterComponent", "StartPoint": [-half_width, -depth], "EndPoint": [half_width, 0],
                 "Density": 2.0, "LinearDragCoef": 0.987, "RotationalDragCoef": 0.987, "splashTemplate": "./Splash"},
                {"type": "PolygonFill", "points": pts, "usePhysicsShape": False,
                 "fillSprite": "CommonCollection/water_body", "fillTileSize": 2.0,
                 "edgeSprite": "CommonCollection/water_surface_0", "edgeWidth": 0.375,
                 "sortingLayerName": "Middleground", "sortingOrder": 2}],
            "children": [
                {"name": "Splash", "active": False,
                 "components": [sprite("CommonCollection", "splash_0", "Effect", 2),
                                {"type": "AnimatedSprite", "library": "CommonAnimation",
                                 "defaultClip": "Splash Animation", "playAutomatically": False}]}]}


water = water_prefab(7.0, 4.0)
write("assets/prefabs/ScriptAWater.json", water)


# ---------------------------------------------------------------- Level 7
# A plateau and a slope to build up speed, a door hanging on a weld in a wall (ram it), a lever, then a pool
# too wide to jump with spikes at its floor: the lever fills it, and the ball swims across.
L7 = "Level07Collection"
POOL_X0, POOL_X1, POOL_FLOOR = 21.0, 35.0, -3.0
# The pool's far side is a steep bank, so a swimmer can climb out; its foot is too far for a jump to reach.
BANK_X = POOL_X1 - 2.0
l7_ground = [[-14, -7], [-14, 11], [-12.2, 11], [-12.2, 3], [0, 3], [6, 0], [POOL_X0, 0], [POOL_X0, POOL_FLOOR],
             [BANK_X, POOL_FLOOR], [POOL_X1 + 0.5, 0], [54.2, 0], [54.2, 11], [56, 11], [56, -7]]
DOOR_X = 12.0
door_wall = [[DOOR_X - 0.45, 3.3], [DOOR_X - 0.45, 12.5], [DOOR_X + 0.45, 12.5], [DOOR_X + 0.45, 3.3]]
POOL_MID = (POOL_X0 + POOL_X1) / 2
WATER_LOW, WATER_HIGH = POOL_FLOOR - 0.4, -0.1
LEVER_X = 17.8
spikes7 = [{"prefab": "Spikes", "name": f"PoolSpikes{i}", "position": [POOL_X0 + 0.9 + i * (BANK_X - POOL_X0 - 1.8) / 6,
                                                                     POOL_FLOOR]}
           for i in range(7)]
level7 = {"objects": [
    core, sound_pool, {"prefab": "LevelHud"},
    camera(-3.2, 3, -3),
    *backdrop(-4.1, 44.1),
    bounds(-13, 55, -3.5, 11, [(-14, 0.3, 0.35), (0, 0.3, 0.4), (6, -2.7, 0.4), (POOL_X0, -2.7, 0.4),
                               (POOL_MID, -3.4, 0.4), (POOL_X1, -2.7, 0.4), (56, -2.7, 0.4)]),
    ground("Ground", l7_ground, L7),
    ground("DoorWall", door_wall, L7),
    # Behind the pool's water, which is drawn in the middle ground.
    pit_wall("PoolShade", [[POOL_X0 - 0.2, POOL_FLOOR - 0.3], [POOL_X0 - 0.2, -0.1], [POOL_X1 + 0.2, -0.1],
                           [POOL_X1 + 0.2, POOL_FLOOR - 0.3]], L7, layer="Middleground", order=-1),
    decor("Sign", L7, "sign_level", [-9.5, 3], 1.0),
    hint("HintRam", [-2.7, 6.6], "Ram the door open!"),
    hint("HintLever", [LEVER_X + 1.5, 3.4], "Push the lever to fill the pool"),
    decor("Tree1", L7, "decor_tree", [-5.5, 3], 1.0, 0),
    decor("Mushroom1", L7, "decor_mushroom", [-2.2, 3], 1.0, 2),
    decor("Stump1", L7, "decor_stump", [8.6, 0], 1.0, 1),
    decor("Bush1", L7, "decor_bush", [14.6, 0], 1.0, 2),
    decor("Tree2", L7, "decor_tree", [39, 0], 1.1, 0),
    decor("Mushroom2", L7, "decor_mushroom", [43.5, 0], 1.0, 2),
    decor("Bush2", L7, "decor_bush", [50.5, 0], 1.0, 2),
    # The door: a dynamic plank a hand above the floor, welded to the underside of its wall.
    {"name": "Door", "position": [DOOR_X, 1.72],
     "components": [{"type": "BoxShapeComponent", "size": [0.5, 3.16], "density": 0.4, "friction": 0.6},
                    {"type": "BaseObject"},
                    sprite(L7, "door", "Object", 2, [0.8, 1.03])]},
    {"name": "DoorJoint", "children": [
        {"name": "Weld", "components": [{"type": "WeldJointComponent", "ComponentA": "DoorWall",
                                         "ComponentB": "Door", "LocalAnchorB": [0, 1.58]}]}]},
    # The lever turns the pool's tap: its joint runs from the handle to the base, so a push from the
    # left (clockwise) turns it on.
    {"name": "LeverBase", "position": [LEVER_X, 0],
     "components": [{"type": "PhysicsBodyComponent", "Type": "static"},
                    sprite("CommonCollection", "lever_base", "Object", 4)]},
    {"prefab": "MechLever", "name": "Lever", "position": [LEVER_X, 0.22],
     "components": [{"type": "RevoluteJointComponent", "ComponentA": ".", "ComponentB": "LeverBase",
                     "anchor": [0, 0.22], "LowerLimit": -72, "UpperLimit": 72, "MaxMotorTorque": 1.2}]},
    # The tap pours in while the pool fills; a whirl shows at the drain while it empties.
    {"name": "Pipe", "position": [POOL_X0 - 1.1, -0.55], "components": [sprite(L7, "pipe", "Object", 2)]},
    {"name": "FlowOut", "active": False, "position": [POOL_X0 + 0.35, -0.55],
     "components": [sprite(L7, "water_pour", "Effect", 1, [1.0, 0.85])]},
    {"name": "FlowIn", "active": False, "position": [POOL_MID, POOL_FLOOR + 0.45],
     "components": [sprite(L7, "drain_swirl", "Effect", 1)]},
    marker("WaterTop", [POOL_MID, WATER_HIGH]),
    marker("WaterBottom", [POOL_MID, WATER_LOW]),
    {"prefab": "ScriptAWater", "name": "Water", "position": [POOL_MID, WATER_LOW]},
    *spikes7,
    star(1, [-6, 5.4]),
    star(2, [15.0, 1.0]),
    star(3, [POOL_MID + 2.0, 0.45]),
    {"prefab": "CheckPoint", "name": "CheckPoint1", "position": [38, 0]},
    goal(48, 0),
    {"prefab": "Ball", "position": [-8, 3.5]},
    scripted_level("Level7", {"doorJoint": "DoorJoint", "water": "Water", "lever": "Lever",
                              "topPositionWater": "WaterTop", "bottomPositionWater": "WaterBottom",
                              "flowIn": "FlowIn", "flowOut": "FlowOut"},
                   ["Star1", "Star2", "Star3"], ["CheckPoint1"], ["Ball", "Goal", "Door", "Lever"],
                   ["DoorJoint/Weld", "Lever"]),
]}


# ---------------------------------------------------------------- Level 8
# Three stars on the near side: one on the way, one over a hill, one over a high ledge. The chasm beyond
# is too wide to jump; its two stepping stones rise out of the depth once the third star is taken.
L8 = "Level08Collection"
l8_a = [[-14, -7], [-14, 11], [-12.2, 11], [-12.2, 0], [4, 0], [6, 1.2], [9, 1.2], [11, 0], [22, 0], [22, -7]]
l8_b = [[34, -7], [34, 0], [56.2, 0], [56.2, 11], [58, 11], [58, -7]]
level8 = {"objects": [
    core, sound_pool, {"prefab": "LevelHud"},
    camera(-3.2, 2, -3),
    *backdrop(-4.1, 46.1),
    bounds(-13, 57, -3.5, 11, [(-14, -2.7, 0.35), (22, -2.7, 0.4), (28, -3.4, 0.4), (34, -2.7, 0.4),
                               (58, -2.7, 0.4)]),
    ground("GroundA", l8_a, L8),
    ground("GroundB", l8_b, L8),
    ground("PitFloor", [[21, -10], [21, -7.5], [35, -7.5], [35, -10]], L8),
    shade("PitShade", [[21.8, -8], [21.8, -0.1], [34.2, -0.1], [34.2, -8]], L8),
    platform("Ledge", [16.0, 3.6], L8),
    decor("Sign", L8, "sign_level", [-9.5, 0], 1.0),
    hint("HintStars", [28.0, 3.4], "Take all 3 stars: the stones rise"),
    decor("Tree1", L8, "decor_tree", [-5.5, 0], 1.0, 0),
    decor("Mushroom1", L8, "decor_mushroom", [3.0, 0], 1.0, 2),
    decor("Stump1", L8, "decor_stump", [12.5, 0], 1.0, 1),
    decor("Bush1", L8, "decor_bush", [20.0, 0], 1.0, 2),
    decor("Tree2", L8, "decor_tree", [41, 0], 1.0, 0),
    decor("Mushroom2", L8, "decor_mushroom", [45.5, 0], 1.0, 2),
    decor("Bush2", L8, "decor_bush", [53, 0], 1.0, 2),
    *mover("Platform1", [25.5, -4.0], [[25.5, -4.0], [25.5, -0.25]], 2.5, "VERTICAL",
           spr=(L8, "platform_b")),
    *mover("Platform2", [30.5, -5.0], [[30.5, -5.0], [30.5, -0.25]], 2.0, "VERTICAL",
           spr=(L8, "platform_b")),
    hole("Hole", [28, -6.2], 12),
    star(1, [1.5, 1.0]),
    star(2, [7.5, 5.4]),
    star(3, [16.0, 5.1]),
    {"prefab": "CheckPoint", "name": "CheckPoint1", "position": [19.5, 0]},
    goal(47, 0),
    {"prefab": "Ball", "position": [-8, 0.5]},
    scripted_level("Level8", {"platform1": "Platform1", "platform2": "Platform2"},
                   ["Star1", "Star2", "Star3"], ["CheckPoint1"], ["Ball", "Goal", "Platform1", "Platform2"], []),
]}


# ---------------------------------------------------------------- Level 10
# Up a ramp onto a cliff where a stone giant's beard juts out over a chasm. The ball's touch bends the beard
# down into a slide and starts the ferry below it, which carries the ball over the chasm (a star above
# its path wants a jump).
L10 = "Level10Collection"
l10_a = [[-14, -7], [-14, 11], [-12.2, 11], [-12.2, 0], [9, 0], [13, 2.2], [18.6, 2.2], [18.6, -7]]
l10_b = [[40.5, -7], [40.5, 0], [60.2, 0], [60.2, 11], [62, 11], [62, -7]]
BEARD_PIVOT = [18.4, 1.97]
level10 = {"objects": [
    core, sound_pool, {"prefab": "LevelHud"},
    camera(-3.2, 2, -3),
    *backdrop(-4.1, 50.1),
    bounds(-13, 61, -3.5, 11, [(-14, -2.7, 0.35), (9, -2.7, 0.4), (13, -0.5, 0.4), (18.6, -0.5, 0.4),
                               (22, -3.4, 0.4), (40.5, -3.4, 0.4), (44, -2.7, 0.4), (62, -2.7, 0.4)]),
    ground("GroundA", l10_a, L10),
    ground("GroundB", l10_b, L10),
    ground("ChasmFloor", [[18, -10], [18, -7.5], [41, -7.5], [41, -10]], L10),
    shade("ChasmShade", [[18.4, -8], [18.4, -0.3], [40.7, -0.3], [40.7, -8]], L10, (0.3, 0.34, 0.45, 1)),
    decor("Sign", L10, "sign_level", [-9.5, 0], 1.0),
    hint("HintBeard", [13.1, 4.6], "Roll onto the beard!"),
    decor("Pine1", L10, "decor_pine", [-5.5, 0], 1.0, 0),
    decor("Snowman", L10, "decor_snowman", [2.5, 0], 1.0, 2),
    decor("Crystal1", L10, "decor_crystal", [7.5, 0], 1.0, 2),
    {"name": "Face", "position": [17.5, 2.2], "components": [sprite(L10, "stone_face", "Middleground", 3)]},
    decor("Rock1", L10, "decor_rock", [46, 0], 1.0, 1),
    decor("Pine2", L10, "decor_pine", [52.5, 0], 1.1, 0),
    decor("Crystal2", L10, "decor_crystal", [57.5, 0], 1.0, 2),
    # The beard: a kinematic bar turned about its root by the level script.
    {"name": "Beard", "position": BEARD_PIVOT,
     "components": [{"type": "BoxShapeComponent", "size": [4.6, 0.5], "center": [2.3, 0], "friction": 0.9},
                    {"type": "BaseObject", "initBodyType": "kinematic"}],
     "children": [{"name": "Picture", "position": [-0.3, 0],
                   "components": [sprite(L10, "beard", "Object", 2, [1.0, 0.75])]}]},
    *mover("BeardPlatform", [23.0, -0.1], [[23.0, -0.1], [39.0, -0.1]], 2.5, "HORIZONTAL",
           spr=(L10, "platform_b")),
    hole("Hole", [29.5, -6.0], 22),
    star(1, [4.5, 1.0]),
    star(2, [15.4, 6.0]),
    star(3, [31.0, 2.6]),
    {"prefab": "CheckPoint", "name": "CheckPoint1", "position": [6, 0]},
    goal(52, 0),
    {"prefab": "Ball", "position": [-8, 0.5]},
    scripted_level("Level10", {"refBeard": "Beard", "refPlatformBeard": "BeardPlatform"},
                   ["Star1", "Star2", "Star3"], ["CheckPoint1"], ["Ball", "Goal", "Beard", "BeardPlatform"], []),
]}

# Level 7 has no moving platforms for "speedPlat" and "speedPlat_rock"; the slots wait on the level object.
remote_tuning(level7, "Level", {"type": "ConfigLevel7"})
write("assets/scenes/Level7.json", level7)
write("assets/scenes/Level8.json", level8)
write("assets/scenes/Level10.json", level10)
print("ok")
