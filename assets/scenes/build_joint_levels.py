#!/usr/bin/env python3
"""Writes the rope levels: Level5 (a rope bridge and steps hanging from a ceiling), Level6 (a pulley lift)
and Level12 (the crane), and the Joint* prefabs they use.

    python3 assets/scenes/build_joint_levels.py <repo root>

After a change that moves anything, re-record the solutions in assets/replays (their final-state hashes
change): drop the "hash" line and run  glomper --headless --replay IN --record assets/replays/NAME.replay."""
import math

from levelkit import *  # noqa: F401,F403  (ROOT, write, sprite, ground, ...)

SOLID = {"texture": "Line/Solid"}
DOTTED = {"texture": "Line/Dotted"}


def rope(a, b, anchor_a, anchor_b, slack=0.0):
    """A distance joint from object a (None: the world) to b, anchors in each object's local space. With
    slack the joint is a rope that may shorten freely; without, a rigid rod."""
    c = {"type": "DistanceJointComponent", "ComponentB": b, "anchorA": anchor_a, "anchorB": anchor_b}
    if a:
        c["ComponentA"] = a
    if slack:
        c["minLength"] = 0.01
        c["length"] = slack
        c["maxLength"] = slack
    return c


def body_box(name, pos, size, spr, coll, density=1.0, friction=0.9, layer="Platform", order=2, sx=1.0, sy=1.0,
             kind="dynamic", extra=None, rotation=None):
    # Moving parts are physics objects, so a restart rebuilds them in their first pose.
    owner = {"type": "PhysicsBodyComponent", "Type": kind} if kind == "static" else \
        {"type": "BaseObject", "initBodyType": kind}
    o = {"name": name, "position": pos,
         "components": [{"type": "BoxShapeComponent", "size": size, "density": density, "friction": friction},
                        owner,
                        sprite(coll, spr, layer, order, [sx, sy])] + (extra or [])}
    if rotation is not None:
        o["rotation"] = rotation
    return o


def anchor(name, pos, spr="anchor_mount", order=3):
    return {"name": name, "position": pos,
            "components": [{"type": "PhysicsBodyComponent", "Type": "static"},
                           sprite("AnchorCollection", spr, "Object", order)]}


def spike_row(prefix, x0, x1, y):
    """Spikes covering [x0, x1] at height y, 1.8 wide each."""
    n = max(1, int(round((x1 - x0) / 1.8)))
    step = (x1 - x0) / n
    return [{"prefab": "Spikes", "name": f"{prefix}{i}", "position": [round(x0 + step * (i + 0.5), 3), y]}
            for i in range(n)]


def shade(name, x0, x1, y0, y1, coll, color=PIT_ROCK, rim=True):
    return pit_wall(name, [[x0, y0], [x0, y1], [x1, y1], [x1, y0]], coll, color, rim)


def joint_level(kind, fields, stars, checkins, restart, joints):
    c = {"type": kind, "player": "Ball", "stars": stars, "checkinAds": checkins, "bodyNeedRestart": restart,
         "jointNeedRestart": joints, "lineMaterial": SOLID, "dotedLineMaterial": DOTTED}
    c.update(fields)
    return {"name": "Level", "components": [c]}


def goal(x, y):
    return {"prefab": "Goal", "name": "Goal", "position": [x, y + 1.4],
            "components": [{"type": "WinPoint", "startPosition": [x + 0.46, y + 1.025, 0]}]}


# ---------------------------------------------------------------- prefabs
# A spiked ball on a rope: kills the ball it touches.
spike_ball = {
    "name": "SpikeBall",
    "components": [
        {"type": "CircleShapeComponent", "radius": 0.62, "density": 3.0, "friction": 0.3},
        {"type": "Spike", "initBodyType": "dynamic"},
        sprite("KillerCollection", "spike_ball", "Object", 5, [0.9, 0.9]),
    ],
}

# The crane's magnet: hangs on its rope from the top edge (anchor 0.45 up), dynamic.
magnet = {
    "name": "Magnet",
    "components": [
        {"type": "BoxShapeComponent", "size": [1.6, 0.9], "density": 1.0, "friction": 0.9},
        {"type": "Magnet", "initBodyType": "dynamic", "on": "./On", "work": "./Work", "off": "./Off"},
    ],
    "children": [
        {"name": "On", "active": False, "components": [
            {"type": "AnimatorObserver", "collectionName": "CommonCollection", "animationLib": "CommonAnimation",
             "animationName": "Magnet On Animation", "isPlay": False, "sortingName": "Object", "sortingOrder": 4}]},
        {"name": "Work", "active": False, "components": [
            {"type": "AnimatorObserver", "collectionName": "CommonCollection", "animationLib": "CommonAnimation",
             "animationName": "Magnet Work Animation", "isPlay": True, "sortingName": "Object", "sortingOrder": 4}]},
        {"name": "Off", "active": False, "components": [
            {"type": "AnimatorObserver", "collectionName": "CommonCollection", "animationLib": "CommonAnimation",
             "animationName": "Magnet Off Animation", "isPlay": False, "sortingName": "Object", "sortingOrder": 4}]},
        {"name": "Idle", "components": [
            {"type": "SpriteObserver", "collectionName": "CommonCollection", "spriteName": "magnet_idle",
             "sortingName": "Object", "sortingOrder": 3}]},
    ],
}

# A lever that a ball rolling right turns on: the joint measures the base against the handle, so the
# handle tipping clockwise reads as a positive angle.
lever = {
    "name": "Lever",
    "components": [
        {"type": "BoxShapeComponent", "size": [0.3, 1.3], "center": [0, 0.65], "density": 0.5},
        {"type": "Lever"},
        {"type": "RevoluteJointComponent", "ComponentA": ".", "EnableLimit": True, "LowerLimit": -40,
         "UpperLimit": 40},
        sprite("CommonCollection", "lever_handle", "Object", 3, [1.2, 1.3]),
    ],
}

crate = {
    "name": "Box",
    "components": [
        {"type": "BoxShapeComponent", "size": [1.2, 1.2], "density": 1.5, "friction": 0.9},
        {"type": "BaseObject"},
        sprite("CommonCollection", "box_wood", "Object", 2, [1.2, 1.2]),
    ],
}

for name, obj in [("JointSpikeBall", spike_ball), ("JointMagnet", magnet), ("JointLever", lever),
                  ("JointCrate", crate)]:
    write(f"assets/prefabs/{name}.json", obj)


# ---------------------------------------------------------------- Level 5
# A sagging rope bridge over a spike pit, steps hanging from a cave ceiling over a spike field, a spiked
# ball swinging across the last stretch and a star on a hanging perch.
L5 = "Level05Collection"
l5_a = [[-14, -7], [-14, 9], [-12.2, 9], [-12.2, 0], [8, 0], [8, -7]]
l5_b = [[22, -7], [22, 0], [28, 0], [28, -7]]
l5_c = [[56, -7], [56, 1], [84.2, 1], [84.2, 9], [86, 9], [86, -7]]
l5_ceiling = [[26, 6.5], [26, 12], [58, 12], [58, 8.2], [50, 7.4], [40, 6.9], [32, 7.3]]

def ceiling_at(x):
    """Height of the cave ceiling's underside at x (its outline from x 26 to 58, left to right)."""
    under = [(26, 6.5), (32, 7.3), (40, 6.9), (50, 7.4), (58, 8.2)]
    for (x0, y0), (x1, y1) in zip(under, under[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    raise ValueError(x)


bridge = []
bridge_joints = []
PLANKS, PLANK_W, GAP = 6, 2.0, 14.0 / 6 - 2.0
link = 0.4
for i in range(PLANKS):
    x = 8 + (i + 0.5) * (PLANK_W + GAP)
    name = f"Plank{i + 1}"
    comps = []
    if i == 0:
        comps.append(rope("GroundA", ".", [8, -0.1], [-1.0, 0.05], link))
    else:
        comps.append(rope(f"Plank{i}", ".", [1.0, 0.05], [-1.0, 0.05], link))
    if i == PLANKS - 1:
        comps.append(rope("GroundB", ".", [22, -0.1], [1.0, 0.05], link))
    bridge.append(body_box(name, [round(x, 3), -0.35], [PLANK_W, 0.3], "platform_a", L5, density=0.8, sy=0.6,
                           extra=comps))
    bridge_joints.append(name)

steps = []
step_places = [(33, 2.0), (39, 3.0), (45, 3.6), (51, 2.6)]
for i, (x, y) in enumerate(step_places):
    name = f"Step{i + 1}"
    top = ceiling_at(x)
    steps.append(anchor(f"StepHook{i + 1}", [x, top - 0.15], "anchor_plate"))
    steps.append(body_box(name, [x, y], [3.0, 0.35], "platform_stone", L5, density=3.0, sx=1.5, sy=0.45, extra=[
        rope(f"StepHook{i + 1}", ".", [-1.1, 0], [-1.2, 0.1]),
        rope(f"StepHook{i + 1}", ".", [1.1, 0], [1.2, 0.1])]))

# The spiked ball swings from a hook over the last stretch; started 70 degrees out so it sweeps the path.
pivot = (66, 8.2)
swing_len = 6.2
ang = math.radians(70)
sb_pos = [round(pivot[0] - swing_len * math.sin(ang), 3), round(pivot[1] - swing_len * math.cos(ang), 3)]

level5_objects = [
    core, sound_pool, {"prefab": "LevelHud"},
    camera(-3.2, 2, -3),
    *backdrop(-4.1, 76),
    bounds(-13, 85, -4.2, 12, [(-14, -2.7, 0.35), (6, -4.0, 0.4), (24, -4.0, 0.4), (28, -2.6, 0.4),
                               (56, -2.6, 0.4), (59, -1.7, 0.4), (86, -1.7, 0.4)]),
    ground("GroundA", l5_a, L5),
    ground("GroundB", l5_b, L5),
    ground("GroundC", l5_c, L5),
    ground("PitFloor1", [[6, -9], [6, -3.6], [24, -3.6], [24, -9]], L5),
    ground("PitFloor2", [[26, -9], [26, -2.2], [58, -2.2], [58, -9]], L5),
    ground("Ceiling", l5_ceiling, L5),
    shade("PitShade", 7.9, 22.1, -3.7, -0.1, L5),
    shade("CaveShade", 27.9, 56.1, -2.3, 6.8, L5, (0.36, 0.26, 0.2, 1), rim=False),
    *spike_row("PitSpikes", 8.2, 21.8, -3.6),
    *spike_row("FieldSpikes", 28.2, 55.8, -2.2),
    {"name": "FallZone", "position": [40, -8],
     "components": [{"type": "BoxShapeComponent", "size": [70, 1], "isSensor": True},
                    {"type": "Hole", "initBodyType": "static", "isSensor": True}]},
    *bridge,
    *steps,
    anchor("SwingHook", list(pivot), "anchor_ring", 6),
    {"prefab": "JointSpikeBall", "name": "SpikeBall", "position": sb_pos,
     "components": [rope("SwingHook", ".", [0, 0], [0, 0])]},
    anchor("PerchHook", [61.5, 11.6], "anchor_plate"),
    body_box("Perch", [61.5, 5.2], [2.2, 0.35], "platform_a", L5, density=1.0, sx=1.1, sy=0.7, extra=[
        rope("PerchHook", ".", [-0.8, 0], [-0.8, 0.1]),
        rope("PerchHook", ".", [0.8, 0], [0.8, 0.1])]),
    decor("Sign", L5, "sign_level", [-9.5, 0], 1.0),
    hint("HintBridge", [-4.5, 3.4], "The bridge sags: keep rolling!"),
    hint("HintSteps", [24.5, 4.0], "Hop along the hanging steps"),
    hint("HintSwing", [57.5, 4.6], "Mind the swinging spikes"),
    decor("Tree1", L5, "decor_tree", [-5.5, 0], 1.0, 0),
    decor("Bush1", L5, "decor_bush", [3.0, 0], 1.0, 2),
    decor("Mushroom1", L5, "decor_mushroom", [24.5, 0], 1.0, 2),
    decor("Stump1", L5, "decor_stump", [-1.5, 0], 1.0, 1),
    decor("Tree2", L5, "decor_tree", [75.5, 1], 1.0, 0),
    decor("Bush2", L5, "decor_bush", [70.5, 1], 1.0, 2),
    decor("Mushroom2", L5, "decor_mushroom", [58.5, 1], 1.0, 2),
    {"prefab": "Star", "name": "Star1", "position": [15, 1.6]},
    {"prefab": "Star", "name": "Star2", "position": [45, 5.4]},
    {"prefab": "Star", "name": "Star3", "position": [61.5, 6.3]},
    {"prefab": "CheckPoint", "name": "CheckPoint1", "position": [26, 0]},
    goal(79, 1),
    {"prefab": "Ball", "position": [-8, 0.5]},
]
l5_restart = ["Ball", "Goal"]
l5_joint_objects = bridge_joints + [f"Step{i + 1}" for i in range(4)] + ["SpikeBall", "Perch"]
level5 = {"objects": level5_objects + [joint_level(
    "Level5", {"maxDistanceLine": 7 + 8 + 1 + 2 + 2}, ["Star1", "Star2", "Star3"], ["CheckPoint1"],
    l5_restart + l5_joint_objects, l5_joint_objects)]}
# Level 5 has no moving platforms for its "speedPlat"; the slots wait on the level object.
remote_tuning(level5, "Level", {"type": "ConfigLevel5"})
write("assets/scenes/Level5.json", level5)


# ---------------------------------------------------------------- Level 6
# A pulley lift: the lift waits at the foot of a cliff, held down by a crate; push the crate off and the
# counterweight carries ball and lift up. Then a shuttle across a spike pit and the flag.
L6 = "Level06Collection"
LIFT_X, WEIGHT_X, TOP = 13.0, 7.0, 7.0
l6_a = [[-14, -7], [-14, 14], [-12.2, 14], [-12.2, 0], [14.4, 0], [14.4, -2], [16.8, -2], [16.8, -7]]
l6_b = [[16.8, -7], [16.8, TOP], [26, TOP], [26, -7]]
l6_c = [[44, -7], [44, TOP], [70.2, TOP], [70.2, 16], [72, 16], [72, -7]]
lift_y, weight_rest = 0.2, 0.2
ga, gb = [LIFT_X, 11.5], [WEIGHT_X, 11.5]
# Lift top flush with the cliff when the counterweight rests on the ground.
lift_top_y = TOP - 0.2
weight_start_y = gb[1] - ((ga[1] - lift_top_y) + (gb[1] - weight_rest) - (ga[1] - lift_y))
# Lift and counterweight run in vertical guides, so they stay level whatever stands on them.
guide = {"type": "PrismaticJointComponent", "ComponentB": ".", "axis": [0, 1]}
level6_objects = [
    core, sound_pool, {"prefab": "LevelHud"},
    camera(-3.2, 2, -3),
    *backdrop(-4.1, 62),
    bounds(-13, 71, -3.0, 16, [(-14, -2.7, 0.35), (6, -2.2, 0.4), (12, -1.4, 0.4), (17, 2.0, 0.4), (24, 2.0, 0.4),
                               (27, 0.9, 0.4), (43, 0.9, 0.4), (46, 2.0, 0.4), (72, 2.0, 0.4)]),
    ground("GroundA", l6_a, L6),
    ground("Cliff", l6_b, L6),
    ground("GroundC", l6_c, L6),
    ground("PitFloor", [[24, -9], [24, 1.5], [46, 1.5], [46, -9]], L6),
    shade("CratePitShade", 14.3, 16.9, -2.1, -0.1, L6),
    shade("PitShade", 25.9, 44.1, 1.4, 6.9, L6, (0.46, 0.34, 0.26, 1)),
    *spike_row("PitSpikes", 26.2, 43.8, 1.5),
    *spike_row("Spikes", 2.2, 4.0, 0),
    anchor("WheelLift", ga, "pulley_wheel", 4),
    anchor("WheelWeight", gb, "pulley_wheel", 4),
    body_box("Beam", [(ga[0] + gb[0]) / 2, ga[1] + 0.55], [ga[0] - gb[0] + 1.5, 0.3], "platform_stone", L6,
             kind="static", sx=3.5, sy=0.5, order=3),
    {"name": "Lift", "position": [LIFT_X, lift_y], "components": [
        {"type": "BoxShapeComponent", "size": [2.4, 0.4], "density": 1.0, "friction": 0.9},
        {"type": "Pulley", "initBodyType": "dynamic", "wheels": ["WheelLift", "WheelWeight"]},
        guide, sprite(L6, "platform_b", "Platform", 2, [0.8, 0.8])]},
    {"name": "Counterweight", "position": [WEIGHT_X, round(weight_start_y, 4)], "components": [
        {"type": "BoxShapeComponent", "size": [1.6, 0.4], "density": 3.0, "friction": 0.9},
        {"type": "Pulley", "initBodyType": "dynamic", "wheels": ["WheelLift", "WheelWeight"]},
        guide, sprite(L6, "platform_stone", "Platform", 2, [0.8, 0.55])]},
    {"name": "PulleyRope", "components": [
        {"type": "PulleyJointComponent", "ComponentA": "Lift", "ComponentB": "Counterweight",
         "groundAnchorA": ga, "groundAnchorB": gb}]},
    {"prefab": "JointCrate", "name": "Crate", "position": [LIFT_X + 0.5, lift_y + 0.2 + 0.6],
     "components": [{"type": "BoxShapeComponent", "friction": 0.3}]},
    {"name": "ShuttleLimit0", "position": [28.5, TOP - 0.25]},
    {"name": "ShuttleLimit1", "position": [41.5, TOP - 0.25]},
    {"prefab": "MechPlatform", "name": "Shuttle", "position": [28.5, TOP - 0.25],
     "components": [{"type": "Platform", "moveType": "ENGINE", "objectLimits": ["ShuttleLimit0", "ShuttleLimit1"],
                     "InputSpeed": 2.5},
                    {"type": "Sprite", "collection": L6, "sprite": "platform_b"}]},
    decor("Sign", L6, "sign_level", [-9.5, 0], 1.0),
    hint("HintLift", [-5.6, 4.2], "Too heavy to lift? Push the crate off!"),
    hint("HintShuttle", [21.0, 10.5], "Ride across"),
    decor("Tree1", L6, "decor_tree", [-5.5, 0], 1.0, 0),
    decor("Stump1", L6, "decor_stump", [-1.0, 0], 1.0, 1),
    decor("Bush1", L6, "decor_bush", [20.5, TOP], 1.0, 2),
    decor("Mushroom1", L6, "decor_mushroom", [48.5, TOP], 1.0, 2),
    decor("Tree2", L6, "decor_tree", [52, TOP], 1.0, 0),
    decor("Bush2", L6, "decor_bush", [66, TOP], 1.0, 2),
    {"prefab": "Star", "name": "Star1", "position": [3.1, 3.0]},
    {"prefab": "Star", "name": "Star2", "position": [LIFT_X, 4.6]},
    {"prefab": "Star", "name": "Star3", "position": [35, 10.6]},
    {"prefab": "CheckPoint", "name": "CheckPoint1", "position": [47, TOP]},
    goal(61, TOP),
    {"prefab": "Ball", "position": [-8, 0.5]},
]
l6_moving = ["Lift", "Counterweight", "Crate", "Shuttle"]
level6 = {"objects": level6_objects + [joint_level(
    "Level6", {}, ["Star1", "Star2", "Star3"], ["CheckPoint1"], ["Ball", "Goal"] + l6_moving, ["PulleyRope", "Lift", "Counterweight"])]}
remote_tuning(level6, "Shuttle", {"type": "ConfigLevel6", "platform": "Shuttle"})
write("assets/scenes/Level6.json", level6)


# ---------------------------------------------------------------- Level 12
# The crane: a box blocks the tunnel under a rock. Throw the lever to switch the magnet on, hold the
# presser to let the magnet down the shaft onto the box, step off and the crane lifts it out of the way.
L12 = "Level12Collection"
ROCK_X0, ROCK_X1, TUNNEL_H, ROCK_TOP = 13.0, 25.0, 1.6, 8.0
SHAFT_X0, SHAFT_X1 = 16.5, 19.5
CRANE_X = (SHAFT_X0 + SHAFT_X1) / 2
HOOK_Y = ROCK_TOP + 1.7
BOX = 1.4
PRESS1_X, PRESS2_X = -4.0, 9.5


def recess(x, half=0.95, depth=0.8):
    """A pit in the ground that a presser sits in, its head flush with the ground."""
    return [[x - half, 0], [x - half, -depth], [x + half, -depth], [x + half, 0]]


l12_a = [[-14, -7], [-14, 14], [-12.2, 14], [-12.2, 0], *recess(PRESS1_X), *recess(PRESS2_X),
         [CRANE_X - 0.8, 0], [CRANE_X - 0.8, -0.4], [CRANE_X + 0.8, -0.4], [CRANE_X + 0.8, 0], [33, 0], [33, -7]]
l12_c = [[39, -7], [39, 0], [62.2, 0], [62.2, 14], [64, 14], [64, -7]]
rock_left = [[ROCK_X0, TUNNEL_H], [ROCK_X0, ROCK_TOP], [SHAFT_X0, ROCK_TOP], [SHAFT_X0, TUNNEL_H]]
rock_right = [[SHAFT_X1, TUNNEL_H], [SHAFT_X1, ROCK_TOP], [ROCK_X1, ROCK_TOP], [ROCK_X1, TUNNEL_H]]
# At rest the rope is 1.121 long (the length the crane winds back to), tied to the magnet's top edge.
magnet_y = HOOK_Y - 1.121 - 0.45
level12_objects = [
    core, sound_pool, {"prefab": "LevelHud"},
    camera(-3.2, 2, -3),
    *backdrop(-4.1, 54),
    bounds(-13, 63, -3.0, 14, [(-14, -2.7, 0.35), (8, -1.4, 0.4), (28, -1.4, 0.4), (32, -2.7, 0.4),
                               (64, -2.7, 0.4)]),
    ground("GroundA", l12_a, L12),
    ground("GroundC", l12_c, L12),
    ground("PitFloor", [[31, -9], [31, -6], [41, -6], [41, -9]], L12),
    shade("PitShade", 32.9, 39.1, -6.1, -0.1, L12, (0.3, 0.32, 0.4, 1)),
    shade("ShaftShade", SHAFT_X0 - 0.1, SHAFT_X1 + 0.1, TUNNEL_H - 0.1, ROCK_TOP - 0.1, L12, (0.3, 0.32, 0.4, 1)),
    shade("TunnelShade", ROCK_X0, ROCK_X1, 0, TUNNEL_H, L12, (0.3, 0.32, 0.4, 1), rim=False),
    shade("NotchShade", CRANE_X - 0.9, CRANE_X + 0.9, -0.5, 0.1, L12, (0.3, 0.32, 0.4, 1)),
    shade("Recess1Shade", PRESS1_X - 1.05, PRESS1_X + 1.05, -0.9, 0.1, L12, (0.3, 0.32, 0.4, 1)),
    shade("Recess2Shade", PRESS2_X - 1.05, PRESS2_X + 1.05, -0.9, 0.1, L12, (0.3, 0.32, 0.4, 1)),
    ground("RockLeft", rock_left, L12),
    ground("RockRight", rock_right, L12),
    {"prefab": "Hole", "name": "Hole", "position": [36, -3.2], "components": [{"type": "BoxShapeComponent", "size": [6, 0.6]}]},
    *spike_row("Spikes", -1.0, 0.8, 0),
    # The crane on the rock: cab, beam and the hook the magnet's rope hangs from.
    decor("CraneCab", L12, "crane_cab", [ROCK_X1 - 2.5, ROCK_TOP], 1.0, 2, "Object"),
    decor("CraneBeam", L12, "crane_beam", [CRANE_X + 2.0, HOOK_Y + 0.3], 1.0, 3, "Object"),
    {"name": "Hook", "position": [CRANE_X, HOOK_Y], "components": [
        {"type": "PhysicsBodyComponent", "Type": "static"}, sprite("CommonCollection", "wheel_small", "Object", 4, [0.5, 0.5])]},
    {"prefab": "JointMagnet", "name": "Magnet", "position": [CRANE_X, round(magnet_y, 4)],
     "components": [rope("Hook", ".", [0, 0], [0, 0.45])]},
    {"prefab": "JointCrate", "name": "Box", "position": [CRANE_X, -0.4 + BOX / 2],
     "components": [{"type": "BoxShapeComponent", "size": [BOX, BOX], "density": 1.5},
                    {"type": "BaseObject", "initBodyType": "dynamic"},
                    {"type": "Sprite", "sprite": "box_metal", "scale": [BOX * 64 / 64, BOX * 64 / 64, 1]}]},
    {"name": "LeverBase", "position": [4.5, 0.1], "components": [
        {"type": "PhysicsBodyComponent", "Type": "static"}, sprite("CommonCollection", "lever_base", "Object", 4)]},
    {"prefab": "JointLever", "name": "Lever", "position": [4.5, 0.1], "rotation": 0,
     "components": [{"type": "RevoluteJointComponent", "ComponentB": "LeverBase"}]},
    {"prefab": "MechPresser", "name": "Presser1", "position": [PRESS1_X, -0.15]},
    {"prefab": "MechPresser", "name": "Presser2", "position": [PRESS2_X, -0.15]},
    decor("Sign", L12, "sign_level", [-9.5, 0], 1.0),
    hint("HintLever", [-3.9, 3.8], "Throw the lever: magnet on"),
    hint("HintPresser", [7.55, 4.4], "Stand on the button\nto lower it"),
    decor("Pine1", L12, "decor_pine", [-6.0, 0], 1.0, 0),
    decor("Rock1", L12, "decor_rock", [-2.2, 0], 1.0, 1),
    decor("Crystal1", L12, "decor_crystal", [27.5, 0], 1.0, 2),
    decor("Pine2", L12, "decor_pine", [45, 0], 1.0, 0),
    decor("Snowman1", L12, "decor_snowman", [57.5, 0], 1.0, 1),
    {"prefab": "Star", "name": "Star1", "position": [-0.1, 2.6]},
    {"prefab": "Star", "name": "Star2", "position": [CRANE_X, 0.45]},
    {"prefab": "Star", "name": "Star3", "position": [36, 3.4]},
    {"prefab": "CheckPoint", "name": "CheckPoint1", "position": [42, 0]},
    goal(54, 0),
    {"prefab": "Ball", "position": [-8, 0.5]},
]
l12_moving = ["Magnet", "Box", "Lever", "Presser1", "Presser2"]
level12 = {"objects": level12_objects + [joint_level(
    "Level12", {"maxDistanceLine": 2, "leverController": "Lever", "presser1Controller": "Presser1",
                "presser2Controller": "Presser2", "magnetBody": "Magnet"},
    ["Star1", "Star2", "Star3"], ["CheckPoint1"], ["Ball", "Goal"] + l12_moving,
    ["Magnet", "Lever", "Presser1", "Presser2"])]}
write("assets/scenes/Level12.json", level12)

print("ok")
