#!/usr/bin/env python3
"""Writes the scripted levels 13 (the flag rides a swing), 15 (a lever lets a truck go with its platform
and spring) and 19 (a race with a fire ball to the flag, after a count-in), and their ScriptB* prefabs.

    python3 assets/scenes/build_scripted_b.py <repo root>

After a change that moves anything, re-record the solutions in assets/replays (their final-state hashes
change): drop the "hash" line and run  glomper --headless --replay IN --record assets/replays/NAME.replay."""
from levelkit import *  # noqa: F401,F403  (ROOT, write, sprite, ground, ...)

# Collision categories: the truck and its rails meet only each other, so the ball falls through them.
RAIL = 2


def marker(name, pos, rotation=None):
    o = {"name": name, "position": pos}
    if rotation is not None:
        o["rotation"] = rotation
    return o


def spikes_row(prefix, x0, x1, y):
    """Spikes side by side from x0 to x1 (each 1.8 wide)."""
    out, x, i = [], x0 + 0.9, 1
    while x <= x1 - 0.9 + 1e-6:
        out.append({"prefab": "Spikes", "name": f"{prefix}{i}", "position": [round(x, 2), y]})
        x += 1.8
        i += 1
    return out


def star(name, pos):
    return {"prefab": "Star", "name": name, "position": pos}


def goal(name, x, ground_y, extra=None, scale=1.0):
    """The goal with its pole standing at x on ground_y."""
    x0 = x - 0.27 * scale
    g = {"prefab": "Goal", "name": name, "position": [x0, ground_y + 1.4 * scale],
         "components": [{"type": "WinPoint",
                         "startPosition": [x0 + 0.46 * scale, ground_y + (1.4 - 0.375) * scale, 0]}]}
    if scale != 1.0:
        g["scale"] = [scale, scale]
    for c in extra or []:
        # One entry per component type: a second entry of a type would add a second component.
        same = [e for e in g["components"] if e["type"] == c["type"]]
        if same:
            same[0].update(c)
        else:
            g["components"].append(c)
    return g


# ---------------------------------------------------------------- prefabs
# A swing hanging from a trolley that shuttles along a rail; the goal stands on the seat, pinned at the
# foot of its pole, and the level keeps it upright with the seat.
ROPE = 4.0
swing_ride = {
    "name": "ScriptBSwingRide",
    "children": [
        {"name": "Rail", "position": [0, 0.15],
         "components": [sprite("CommonCollection", "platform_metal_3", "Platform", 0, [4.2, 0.7])]},
        {"name": "Limit0", "position": [-4.75, 0]},
        {"name": "Limit1", "position": [4.75, 0]},
        {"name": "Trolley", "position": [-4.75, 0],
         "components": [
             {"type": "BoxShapeComponent", "size": [1.0, 0.4], "isSensor": True},
             {"type": "Platform", "initBodyType": "kinematic", "isSensor": True, "moveType": "ENGINE",
              "direction": "HORIZONTAL", "objectLimits": ["../Limit0", "../Limit1"], "InputSpeed": 2.2, "way": 1},
             sprite("AnchorCollection", "anchor_mount", "Object", 2)],
         "children": [
             {"name": "WheelL", "position": [-0.35, 0.25], "components": [sprite("AnchorCollection", "pulley_wheel", "Object", 3, [0.45, 0.45])]},
             {"name": "WheelR", "position": [0.35, 0.25], "components": [sprite("AnchorCollection", "pulley_wheel", "Object", 3, [0.45, 0.45])]}]},
        {"name": "Swing", "position": [-4.75, 0],
         "components": [
             {"type": "BoxShapeComponent", "size": [2.2, 0.3], "center": [0, -ROPE], "friction": 0.95, "density": 1},
             {"type": "Swing"},
             {"type": "RevoluteJointComponent", "ComponentA": "../Trolley", "ComponentB": "."}],
         "children": [
             {"name": "Rope", "position": [0, -ROPE / 2],
              "components": [sprite("RopeCollection", "rope_line", "Object", 1, [ROPE, 1])],
              "rotation": 90},
             {"name": "Seat", "position": [0, -ROPE],
              "components": [sprite("CommonCollection", "platform_metal_2", "Platform", 2, [1.1, 0.6])]},
             {"name": "Pin", "position": [0, 0], "components": [sprite("AnchorCollection", "anchor_pin", "Object", 4)]}]},
    ],
}

# Count-in: 3, 2, 1 in the middle of the view, then a red "GO!" that fades out. The end of the count
# hands control to the ball; "stop" holds it until a restart plays it again.
count_in = {
    "name": "ScriptBCountIn",
    "components": [
        {"type": "Animator",
         "parameters": [{"name": "stop"}],
         "states": [
             {"name": "Count", "endEvent": "AnimationFinished", "tracks": [
                 # "active" keys are stepped: a value between keys would switch half-way.
                 {"target": "./Three", "property": "active", "keys": [0, 1, 0.79, 1, 0.8, 0]},
                 {"target": "./Two", "property": "active", "keys": [0, 0, 0.79, 0, 0.8, 1, 1.59, 1, 1.6, 0]},
                 {"target": "./One", "property": "active", "keys": [0, 0, 1.59, 0, 1.6, 1, 2.39, 1, 2.4, 0]},
                 {"target": "./Three", "property": "scale", "keys": [0, 1.3, 1.3, 0.8, 0.9, 0.9]},
                 {"target": "./Two", "property": "scale", "keys": [0.8, 1.3, 1.3, 1.6, 0.9, 0.9]},
                 {"target": "./One", "property": "scale", "keys": [1.6, 1.3, 1.3, 2.4, 0.9, 0.9]},
                 {"target": "./Go", "property": "active", "keys": [0, 0, 2.39, 0, 2.4, 1]}]},
             {"name": "Held", "tracks": [{"target": "./Go", "property": "active", "keys": [0, 0]}]}],
         "transitions": [{"from": "Count", "to": "Held", "conditions": [{"parameter": "stop", "value": True}]},
                         {"from": "Held", "to": "Count", "conditions": [{"parameter": "stop", "value": False}]}],
         "defaultState": "Count"},
        {"type": "TimerCountController", "Go": "./Go"},
    ],
    "children": [
        {"name": "Three", "components": [sprite("FontCollection", "digit_3", "Effect", 20)]},
        {"name": "Two", "active": False, "components": [sprite("FontCollection", "digit_2", "Effect", 20)]},
        {"name": "One", "active": False, "components": [sprite("FontCollection", "digit_1", "Effect", 20)]},
        {"name": "Go", "active": False,
         "components": [{"type": "TextMeshObserver", "collectionName": "FontCollection", "fontName": "TitleFont",
                         "text": "GO!", "sortingName": "Effect", "sortingOrder": 21, "color": [1, 0, 0, 1],
                         "spriteScaleRatio": [1.2, 1.2, 1], "anchor": "MiddleCenter"}]},
    ],
}

write("assets/prefabs/ScriptBSwingRide.json", swing_ride)
write("assets/prefabs/ScriptBCountIn.json", count_in)


# ---------------------------------------------------------------- Level 13: the flag on the swing
L13 = "Level13Collection"
PIT13 = (22, 36)
l13_a = [[-14, -7], [-14, 9], [-12.2, 9], [-12.2, 0], [13, 0], [14, 0.5], [16, 0.5], [17, 0],
         [PIT13[0], 0], [PIT13[0], -7]]
l13_b = [[PIT13[1], -7], [PIT13[1], 0], [44, 0], [44, 9], [46, 9], [46, -7]]
RAIL13 = [29, 7.1]          # centre of the rail; the trolley shuttles 4.75 either side
SEAT_TOP = RAIL13[1] - ROPE + 0.15
level13 = {"objects": [
    core, sound_pool, {"prefab": "LevelHud"},
    camera(-3.2, 2, -3),
    *backdrop(-4.1, 36),
    bounds(-13, 45, -2.6, 11, [(-14, -2.6, 0.35), (14, -2.6, 0.4), (19, -1.4, 0.45), (33, -1.4, 0.45),
                               (46, -1.4, 0.45)]),
    ground("Ground", l13_a, L13),
    ground("FarSide", l13_b, L13),
    ground("PitFloor", [[PIT13[0] - 1, -7], [PIT13[0] - 1, -1.3], [PIT13[1] + 1, -1.3], [PIT13[1] + 1, -7]], L13),
    pit_wall("PitShade", [[PIT13[0] - 0.1, -1.4], [PIT13[0] - 0.1, -0.1], [PIT13[1] + 0.1, -0.1], [PIT13[1] + 0.1, -1.4]],
             L13, DESERT_ROCK),
    *spikes_row("PitSpikes", PIT13[0], PIT13[1], -1.3),
    platform("Ledge", [10, 2.6], L13, "platform_b"),
    {"prefab": "Spikes", "name": "Spikes1", "position": [4.3, 0]},
    decor("Sign", L13, "sign_level", [-9.5, 0], 1.0),
    hint("HintSwing", [17.5, 6.6], "Jump on the swing!"),
    decor("Cactus1", L13, "decor_cactus", [-5, 0], 1.0, 1),
    decor("Rock1", L13, "decor_rock", [1, 0], 1.0, 1),
    decor("Bush1", L13, "decor_bush", [12.5, 0], 1.0, 2),
    decor("Bones1", L13, "decor_bones", [5.6, 0], 1.0, 2),
    decor("Cactus2", L13, "decor_cactus", [40.5, 0], 1.1, 1),
    star("Star1", [4.3, 2.5]),
    star("Star2", [10.4, 3.8]),
    star("Star3", [PIT13[0] + 0.6, 3.0]),
    {"prefab": "CheckPoint", "name": "CheckPoint1", "position": [19.3, 0]},
    {"prefab": "ScriptBSwingRide", "name": "SwingRide", "position": RAIL13},
    goal("Goal", RAIL13[0] - 4.75 + 0.62, SEAT_TOP,
         [{"type": "WinPoint", "initBodyType": "dynamic"},
          {"type": "BoxShapeComponent", "density": 0.02},
          {"type": "RevoluteJointComponent", "ComponentA": "SwingRide/Swing", "ComponentB": ".", "anchor": [0.27, -1.4]}],
         0.7),
    {"prefab": "Ball", "position": [-8, 0.5]},
    dict(level_object(["Star1", "Star2", "Star3"], ["CheckPoint1"],
                      ["Ball", "SwingRide/Trolley", "SwingRide/Swing", "Goal"]),
         components=[{"type": "Level13", "player": "Ball", "stars": ["Star1", "Star2", "Star3"], "checkinAds": ["CheckPoint1"],
                      "bodyNeedRestart": ["Ball", "SwingRide/Trolley", "SwingRide/Swing", "Goal"],
                      "jointNeedRestart": ["SwingRide/Swing", "Goal"],
                      "swing": "SwingRide/Swing", "winPoint": "Goal"}]),
]}
# Level 13 has no killer platforms for "speedPlat_killer"; the slots wait on the level object.
remote_tuning(level13, "Level", {"type": "ConfigLevel13"})
write("assets/scenes/Level13.json", level13)


# ---------------------------------------------------------------- Level 15: lever, truck, platform, spring
L15 = "Level15Collection"
EDGE15, FAR15 = 6, 32.5       # the start ledge ends, the far ledge begins
RAIL_TOP = 0.0
TRUCK_X, TRUCK_Y = 9, RAIL_TOP + 1.05   # the truck's origin is the middle of its bed
LIFT = (2.3, 4.4)                        # the platform's lower and upper limit (world y)
WHEEL_R = 0.42


def rail_shape(size, center=(0, 0)):
    return {"type": "BoxShapeComponent", "size": size, "center": list(center), "friction": 1.0,
            "filterMode": "own", "belongsTo": RAIL, "collidesWith": RAIL}


def truck_wheel(name, dx):
    return {"name": name, "position": [TRUCK_X + dx, TRUCK_Y - 0.62],
            "components": [
                {"type": "CircleShapeComponent", "radius": WHEEL_R, "friction": 1.0, "density": 1.0,
                 "filterMode": "own", "belongsTo": RAIL, "collidesWith": RAIL},
                {"type": "BaseObject"},
                {"type": "RevoluteJointComponent", "ComponentA": "Truck", "ComponentB": ".",
                 "EnableMotor": True, "MotorSpeed": -160, "MaxMotorTorque": 40},
                sprite(L15, "truck_wheel", "Object", 6, [0.9, 0.9])]}


l15_ground = [[-14, -7], [-14, 12], [-12.2, 12], [-12.2, 3], [EDGE15, 3], [EDGE15, -1.2], [FAR15, -1.2],
              [FAR15, 4], [58, 4], [58, 12], [60, 12], [60, -7]]
rail_len = FAR15 - EDGE15
level15 = {"objects": [
    core, sound_pool, {"prefab": "LevelHud"},
    camera(-3.2, 2, -3),
    *backdrop(-4.1, 50),
    # The opening view sits low and holds the ball left of centre, so the lever, the ball and the waiting
    # truck all show clear of the on-screen buttons.
    bounds(-13, 59, -2.0, 12, [(-14, -2.0, 0.3), (2, -2.0, 0.3), (9, -1.9, 0.45), (30, -1.9, 0.45),
                               (34, 0.8, 0.4), (60, 0.8, 0.4)]),
    ground("Ground", l15_ground, L15),
    *spikes_row("ValleySpikes", EDGE15, FAR15, -1.2),
    {"name": "Rail", "position": [(EDGE15 + FAR15) / 2, RAIL_TOP - 0.1],
     "components": [{"type": "PhysicsBodyComponent", "Type": "static"}, rail_shape([rail_len, 0.2])],
     "children": [{"name": f"Beam{i}", "position": [-rail_len / 2 + 1.5 + 3 * i, 0],
                   "components": [sprite("CommonCollection", "platform_metal_3", "Platform", 1, [1.0, 0.45])]}
                  for i in range(int(rail_len // 3))] +
                 [{"name": "BeamEnd", "position": [rail_len / 2 - 1.5, 0],
                   "components": [sprite("CommonCollection", "platform_metal_3", "Platform", 1, [1.0, 0.45])]}]},
    {"name": "Bumper", "position": [FAR15 - 0.2, RAIL_TOP + 1.2],
     "components": [{"type": "PhysicsBodyComponent", "Type": "static"}, rail_shape([0.4, 2.4])]},
    decor("Sign", L15, "sign_level", [-11.5, 3], 1.0),
    hint("HintLever", [0.1, 5.0], "Push the lever..."),
    hint("HintTruck", [7.6, 5.0], "...and catch the truck!"),
    decor("Cactus1", L15, "decor_cactus", [-7, 3], 1.0, 1),
    decor("Rock1", L15, "decor_rock", [3, 3], 1.0, 1),
    decor("Bush1", L15, "decor_bush", [36.5, 4], 1.0, 2),
    decor("Cactus2", L15, "decor_cactus", [51, 4], 1.1, 1),
    decor("Bones1", L15, "decor_bones", [56, 4], 1.0, 2),
    {"name": "LeverBase", "position": [-2.5, 3],
     "components": [sprite("CommonCollection", "lever_base", "Object", 4)]},
    {"prefab": "MechLever", "name": "Lever", "position": [-2.5, 3.35], "rotation": -5,
     "components": [{"type": "RevoluteJointComponent", "EnableMotor": False}]},
    {"name": "Truck", "position": [TRUCK_X, TRUCK_Y],
     "components": [
         rail_shape([3.0, 0.55], (0.4, -0.3)),
         {"type": "BaseObject"},
         # Above the spikes and stars (orders 3 and 4 of the shared atlas), so the level's own atlas
         # draws in one run.
         sprite(L15, "truck", "Object", 5)]},
    truck_wheel("WheelBack", -0.6),
    truck_wheel("WheelFront", 1.45),
    {"name": "TruckHold",
     "components": [{"type": "RevoluteJointComponent", "ComponentB": "Truck", "anchor": [0, -0.62]}]},
    {"name": "Spring", "position": [TRUCK_X, TRUCK_Y],
     "children": [{"name": "Coil", "components": [
         sprite("CommonCollection", "spring_0", "Object", 2, [1.1, (LIFT[1] - TRUCK_Y) / 1.5])]}]},
    marker("LiftLow", [TRUCK_X, LIFT[0]]),
    marker("LiftHigh", [TRUCK_X, LIFT[1]]),
    {"prefab": "MechPlatform", "name": "Lift", "position": [TRUCK_X, LIFT[0] + 0.6],
     "components": [{"type": "Platform", "moveType": "ENGINE", "direction": "VERTICAL",
                     "objectLimits": ["LiftLow", "LiftHigh"], "InputSpeed": 1.6, "way": 1},
                    {"type": "Sprite", "collection": L15, "sprite": "platform_b"}]},
    star("Star1", [6.0, 6.2]),
    star("Star2", [19.5, 6.3]),
    star("Star3", [44, 6.3]),
    {"prefab": "Spikes", "name": "Spikes1", "position": [44, 4]},
    {"prefab": "CheckPoint", "name": "CheckPoint1", "position": [38, 4]},
    goal("Goal", 52.27, 4),
    {"prefab": "Ball", "position": [1.5, 3.5]},
]}
restart15 = ["Ball", "Lever", "Truck", "WheelBack", "WheelFront", "Lift", "Goal"]
# The level object comes last, so its update runs after the lift's: the lift sets its own (vertical)
# velocity first and the level then gives it the truck's sideways speed.
level15["objects"].append(
    {"name": "Level",
     "components": [{"type": "Level15New", "player": "Ball", "stars": ["Star1", "Star2", "Star3"], "checkinAds": ["CheckPoint1"],
                     "bodyNeedRestart": restart15,
                     "jointNeedRestart": ["Lever", "WheelBack", "WheelFront", "TruckHold"],
                     "lever": "Lever", "revoluteJoint": "TruckHold", "truck": "Truck", "spring": "Spring",
                     "platform": "Lift"}]})
# "speedPlat_fly" tunes two platforms together; level 15 has one flying lift, so it waits for the second.
remote_tuning(level15, "Lift", {"type": "ConfigLevel15", "platform1": "Lift"})
write("assets/scenes/Level15.json", level15)


# ---------------------------------------------------------------- Level 19: race the fire ball
L19 = "Level19Collection"
FIRE_Y = 3.9
GOAL19 = 55
FIRE_SPEED = 5.6


def fire_ride(name, x0, x1, y, speed):
    """A fire ball welded to an unseen carrier that travels from x0 to x1 at height y and stops there."""
    return {"name": name, "position": [x0, y],
            "children": [
                marker("Start", [0, 0]),
                marker("End", [x1 - x0, 0]),
                {"name": "Carrier",
                 "components": [
                     {"type": "CircleShapeComponent", "radius": 0.1, "isSensor": True},
                     {"type": "Platform", "initBodyType": "kinematic", "isSensor": True, "moveType": "STATE",
                      "direction": "HORIZONTAL", "objectLimits": ["../Start", "../End"], "InputSpeed": speed,
                      "way": 1}]},
                {"name": "Fire",
                 "components": [
                     {"type": "CircleShapeComponent", "radius": 0.34, "isSensor": True, "density": 0.5},
                     {"type": "FireBall", "initBodyType": "dynamic", "isSensor": True, "deathAnimator": "../FireOut"},
                     {"type": "WeldJointComponent", "ComponentA": "../Carrier", "ComponentB": "."},
                     {"type": "AnimatorObserver", "collectionName": "CommonCollection",
                      "animationLib": "CommonAnimation", "animationName": "Fire Ball Animation", "isPlay": True,
                      "sortingName": "Object", "sortingOrder": 5, "spriteScaleRatio": [1.4, 1.4, 1]}]},
                {"name": "FireOut",
                 "components": [{"type": "AnimatorObserver", "collectionName": "CommonCollection",
                                 "animationLib": "CommonAnimation", "animationName": "Fire Out Animation",
                                 "isPlay": False, "sortingName": "Object", "sortingOrder": 5,
                                 "spriteScaleRatio": [1.4, 1.4, 1]}]},
            ]}


FIRE_START = -11
l19_a = [[-14, -7], [-14, 12], [-12.2, 12], [-12.2, 0], [10, 0], [10, -7]]
l19_b = [[14, -7], [14, 0], [26, 0], [26, 1.6], [32, 1.6], [32, -7]]
l19_c = [[35.5, -7], [35.5, 0], [60.2, 0], [60.2, 12], [62, 12], [62, -7]]
cam19 = camera(-3.2, 2, -3)
cam19["children"].append({"prefab": "ScriptBCountIn", "name": "CountIn", "position": [0, 1.2, 5]})
level19 = {"objects": [
    core, sound_pool, {"prefab": "LevelHud"},
    cam19,
    *backdrop(-4.1, 52),
    bounds(-13, 61, -3.0, 11, [(-14, -2.7, 0.45), (62, -2.7, 0.45)]),
    ground("GroundA", l19_a, L19),
    ground("GroundB", l19_b, L19),
    ground("GroundC", l19_c, L19),
    ground("PitFloor1", [[9, -9], [9, -6.5], [15, -6.5], [15, -9]], L19),
    ground("PitFloor2", [[31, -9], [31, -6.5], [36.5, -6.5], [36.5, -9]], L19),
    pit_wall("PitShade1", [[9.9, -6.6], [9.9, -0.1], [14.1, -0.1], [14.1, -6.6]], L19, DARK_ROCK),
    pit_wall("PitShade2", [[31.9, -6.6], [31.9, -0.1], [35.6, -0.1], [35.6, -6.6]], L19, DARK_ROCK),
    {"prefab": "Hole", "name": "Hole1", "position": [12, -3.2], "components": [{"type": "BoxShapeComponent", "size": [4, 0.6]}]},
    {"prefab": "Hole", "name": "Hole2", "position": [33.75, -3.2], "components": [{"type": "BoxShapeComponent", "size": [3.5, 0.6]}]},
    {"prefab": "Spikes", "name": "Spikes1", "position": [20, 0]},
    {"prefab": "Spikes", "name": "Spikes2", "position": [45.5, 0]},
    decor("Sign", L19, "sign_level", [-9.5, 0], 1.0),
    hint("HintRace", [-6.3, 5.4], "Beat the fire ball to the flag!"),
    decor("Torch1", L19, "decor_torch", [-6, 0], 1.0, 1),
    decor("Tree1", L19, "decor_dead_tree", [5, 0], 1.0, 0),
    decor("Crystal1", L19, "decor_crystal", [23.5, 0], 1.0, 2),
    decor("Rock1", L19, "decor_rock", [29, 1.6], 1.0, 1),
    decor("Torch2", L19, "decor_torch", [40, 0], 1.0, 1),
    decor("Tree2", L19, "decor_dead_tree", [58, 0], 1.0, 0),
    star("Star1", [12, 2.9]),
    star("Star2", [29, 4.6]),
    star("Star3", [45.5, 2.6]),
    {"prefab": "CheckPoint", "name": "CheckPoint1", "position": [38.5, 0]},
    goal("Goal", GOAL19 + 0.27, 0),
    # The fire's track ends on the flag (the middle of the goal's box); it leaves embers along the way.
    fire_ride("FireRide", FIRE_START, GOAL19 + 0.25, FIRE_Y, FIRE_SPEED),
    {"prefab": "Ball", "position": [-8, 0.5]},
]}
level19["objects"].append(
    {"name": "Level",
     "components": [{"type": "Level19", "player": "Ball", "stars": ["Star1", "Star2", "Star3"], "checkinAds": ["CheckPoint1"],
                     "bodyNeedRestart": ["Ball", "Goal", "FireRide/Carrier", "FireRide/Fire"],
                     "jointNeedRestart": ["FireRide/Fire"],
                     "fireBall": "FireRide/Fire", "winPoint": "Goal",
                     "timerCountController": "Main Camera/CountIn"}]})
write("assets/scenes/Level19.json", level19)
print("ok")
