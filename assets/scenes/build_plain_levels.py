#!/usr/bin/env python3
"""Writes the plain level scenes (no level script, the level object is a LevelBase): Level3 (moving
platforms, a lift and a pulley), Level4 (springs, a push button and a lever), Level9 (pressers, cracking and
vanishing ground) and Level11 (swinging axes, a crane magnet, a lake to swim through).

    python3 assets/scenes/build_plain_levels.py <repo root>

After a change that moves anything, re-record the solutions in assets/replays (their final-state hashes
change): drop the "hash" line and run  glomper --headless --replay IN --record assets/replays/NAME.replay."""
from levelkit import *  # noqa: F401,F403  (ROOT, write, sprite, ground, ...)


# ---------------------------------------------------------------- prefabs
# A linear spring with a plate wide enough to land on after a jump.
wide_spring = {
    "name": "WideSpring",
    "components": [
        {"type": "BoxShapeComponent", "size": [1.7, 0.25], "friction": 0.9, "density": 1},
        {"type": "LinearSpring", "spring": "./Coil"},
        {"type": "PrismaticJointComponent", "ComponentB": ".", "axis": [0, 1], "EnableLimit": True,
         "LowerLimit": -0.8, "UpperLimit": 0, "EnableMotor": True, "MotorSpeed": 12, "maxMotorForce": 0},
        sprite("CommonCollection", "button_up", "Object", 3, [1.8, 1])],
    "children": [{"name": "Coil", "position": [0, -1.1],
                  "components": [sprite("CommonCollection", "spring_0", "Object", 2, [1.5, 0.75])]}],
}


# ---------------------------------------------------------------- shared pieces
def marker(name, pos, rotation=None):
    o = {"name": name, "position": pos}
    if rotation is not None:
        o["rotation"] = rotation
    return o


def mover(name, pos, limits, speed, direction="HORIZONTAL", move="ENGINE", button=None, extra=None,
          width=3.0, spr=("CommonCollection", "platform_3"), layer="Platform"):
    """A moving platform between two marker objects named <name>Limit0/1 (limits are their positions)."""
    comp = {"type": "Platform", "moveType": move, "direction": direction, "InputSpeed": speed,
            "objectLimits": [f"{name}Limit0", f"{name}Limit1"]}
    if button:
        comp["button"] = button
    if extra:
        comp.update(extra)
    plat = {"prefab": "MechPlatform", "name": name, "position": pos,
            "components": [comp, {"type": "BoxShapeComponent", "size": [width, 0.5]},
                           {"type": "Sprite", "collection": spr[0], "sprite": spr[1], "sortingLayerName": layer,
                            "scale": [width / 3.0, 1, 1]}]}
    return [marker(f"{name}Limit0", limits[0]), marker(f"{name}Limit1", limits[1]), plat]


def rope_up(length, x=0.0, coll="RopeCollection", spr="rope_segment", layer="Middleground", order=3, width=1.0):
    """A rope picture hanging from a load up to `length` above it (its top runs behind the ceiling)."""
    return {"name": "Rope", "position": [x, length / 2],
            "components": [sprite(coll, spr, layer, order, [width, length / 0.5])]}


def shade(name, pts, coll, rim=True):
    return pit_wall(name, pts, coll, rim=rim)


def ceiling(name, pts, coll):
    """Ground that only shows (no collider): a rock overhang the pulley hangs from."""
    return {"name": name, "components": [
        {"type": "PolygonFill", "points": pts, "fillSprite": f"{coll}/ground_fill", "fillTileSize": 2.0,
         "edgeSprite": f"{coll}/ground_edge_under", "edgeWidth": 0.5, "sortingLayerName": "Platform",
         "sortingOrder": 0}]}


def goal(x, ground_y):
    return {"prefab": "Goal", "name": "Goal", "position": [x, ground_y + 1.4],
            "components": [{"type": "WinPoint", "startPosition": [x + 0.46, ground_y + 1.025, 0]}]}


def star(n, pos):
    return {"prefab": "Star", "name": f"Star{n}", "position": pos}


def hole(name, pos, width):
    return {"prefab": "Hole", "name": name, "position": pos,
            "components": [{"type": "BoxShapeComponent", "size": [width, 0.6]}]}


def level_scene(objects, stars, checkins, bodies, joints):
    lvl = level_object(stars, checkins, bodies)
    lvl["components"][0]["jointNeedRestart"] = joints
    return {"objects": [core, sound_pool, {"prefab": "LevelHud"}, *objects, lvl]}


# ---------------------------------------------------------------- Level 3
# A ferry over a pit, a lift up a cliff, then a pulley: the ball's weight takes the light load down a shaft
# lined with spikes while the counterweight rises off the plateau; a hop off the load and on to the flag.
L3 = "Level03Collection"
l3_a = [[-14, -7], [-14, 9], [-12.2, 9], [-12.2, 0], [6, 0], [6, -7]]
# Lift shaft at 28..31 (floor -1.7), plateau 31..39 at 5, the pulley shaft 39..41.7 (floor -2), then low
# ground at -1.2 rising to the flag's ledge.
l3_b = [[18, -7], [18, 0], [28, 0], [28, -1.7], [31, -1.7], [31, 5], [39, 5], [39, -2], [41.7, -2],
        [41.7, -1.2], [50, -1.2], [54, 1.5], [64.2, 1.5], [64.2, 11], [66, 11], [66, -7]]
L3_WHEEL_Y = 10.5
L3_A_X, L3_B_X = 40.3, 37.2


def pulley_load(name, x, y, density, rope_len, rim=False):
    kids = [rope_up(rope_len)]
    if rim:
        # A post on the far end keeps the rider on board; at the bottom the ball hops over it.
        kids.append({"name": "Rim", "position": [0.68, 0.5],
                     "components": [{"type": "BoxShapeComponent", "size": [0.24, 0.6], "density": density,
                                     "friction": 0.9},
                                    sprite("CommonCollection", "presser_shaft", "Platform", 3, [0.5, 0.32])]})
    return {"prefab": "MechPulley", "name": name, "position": [x, y],
            "components": [{"type": "Pulley", "wheels": [f"{name}Wheel"]},
                           {"type": "BoxShapeComponent", "density": density},
                           # Held upright on a vertical track, so the rider is never tipped off.
                           {"type": "PrismaticJointComponent", "ComponentB": ".", "axis": [0, 1]}],
            "children": kids}


def pulley_wheel(name, x, y):
    return {"name": name, "position": [x, y],
            "components": [sprite("AnchorCollection", "pulley_wheel", "Object", 1, [1.2, 1.2]),
                           {"type": "Animator", "parameters": [{"name": "Stop", "value": True}]}],
            "children": [{"name": "Mount", "position": [0, 0.75],
                          "components": [sprite("AnchorCollection", "anchor_mount", "Object", 0, [1.3, 1.3])]},
                         {"name": "Pin", "components": [sprite("AnchorCollection", "anchor_pin", "Object", 2,
                                                               [0.7, 0.7])]}]}


level3 = level_scene([
    camera(-3.2, 2, -3),
    *backdrop(-4.1, 57.1),
    bounds(-13, 65, -5.0, 12, [(-14, -2.7, 0.35), (20, -2.7, 0.4), (27.5, -2.7, 0.4), (31, 1.2, 0.45),
                               (38, 1.8, 0.45), (40.8, -3.2, 0.45), (44, -3.7, 0.4), (50, -3.7, 0.4),
                               (54, -1.2, 0.4), (66, -1.2, 0.4)]),
    ground("GroundA", l3_a, L3),
    ground("GroundB", l3_b, L3),
    ground("PitFloor", [[5, -9], [5, -6.5], [19, -6.5], [19, -9]], L3),
    shade("PitShade", [[5.9, -7], [5.9, -0.1], [18.1, -0.1], [18.1, -7]], L3),
    ceiling("Overhang", [[35.2, 10.9], [35.6, 12.6], [42.4, 12.6], [42.8, 10.9], [41.5, 10.6], [36.5, 10.6]], L3),
    # The ferry and the lift.
    *mover("Ferry", [11.0, -0.25], [[7.7, -0.25], [16.3, -0.25]], 2.5, extra={"way": -1}),
    *mover("Lift", [29.5, -0.25], [[29.5, -0.25], [29.5, 4.75]], 1.8, "VERTICAL"),
    # The pulley: the rider's load is lighter than the counterweight resting on the plateau, so it waits at
    # the top; with the ball on board it is the heavier side and goes down.
    pulley_wheel("LoadAWheel", L3_A_X, L3_WHEEL_Y),
    pulley_wheel("LoadBWheel", L3_B_X, L3_WHEEL_Y),
    pulley_load("LoadA", L3_A_X, 4.8, 1.0, 14.0, rim=True),
    pulley_load("LoadB", L3_B_X, 5.2, 3.5, 9.0),
    {"name": "Pulley", "components": [
        {"type": "PulleyJointComponent", "ComponentA": "LoadA", "ComponentB": "LoadB",
         "groundAnchorA": [L3_A_X, L3_WHEEL_Y], "groundAnchorB": [L3_B_X, L3_WHEEL_Y], "ratio": 2}]},
    {"prefab": "Spikes", "name": "ShaftSpikes", "position": [40.35, -2]},
    hole("Hole", [12, -3.5], 12),
    decor("Sign", L3, "sign_level", [-9.5, 0], 1.0),
    hint("HintFerry", [-4.0, 3.4], "Wait for the ferry"),
    hint("HintLift", [23.0, 3.6], "Ride the lift up"),
    hint("HintPulley", [33.0, 8.4], "Your weight takes\nthe pulley down"),
    decor("Tree1", L3, "decor_tree", [-5.5, 0], 1.0, 0),
    decor("Bush1", L3, "decor_bush", [3.0, 0], 1.0, 2),
    decor("Rock1", L3, "decor_rock", [20.5, 0], 1.0, 1),
    decor("Flower1", L3, "decor_flower", [25.5, 0], 1.0, 2),
    decor("Tree2", L3, "decor_tree", [32.2, 5], 1.0, 0),
    decor("Rock2", L3, "decor_rock", [45.5, -1.2], 0.9, 1),
    decor("Tree3", L3, "decor_tree", [57.5, 1.5], 1.0, 0),
    decor("Flower2", L3, "decor_flower", [62.3, 1.5], 1.0, 2),
    decor("Bush2", L3, "decor_bush", [55.2, 1.5], 0.9, 2),
    decor("Arrow", "CommonCollection", "sign_arrow", [43.5, -1.2], 0.9, 1),
    star(1, [12, 3.9]),
    star(2, [29.5, 8.8]),
    star(3, [48.5, 3.0]),
    {"prefab": "CheckPoint", "name": "CheckPoint1", "position": [33.8, 5]},
    goal(60, 1.5),
    {"prefab": "Ball", "position": [-8, 0.5]},
], ["Star1", "Star2", "Star3"], ["CheckPoint1"],
    ["Ball", "Goal", "Ferry", "Lift", "LoadA", "LoadB"], ["LoadA", "LoadB", "Pulley"])

# ---------------------------------------------------------------- Level 4
# A spring in the ground throws the ball up to a ledge; a push button there opens a gate that closes again
# slowly once the ball is off it; a hanging lever sets a ferry going over spikes; a paddle spring at the
# end throws the ball high for the last star.
L4 = "Level04Collection"
l4_a = [[-14, -7], [-14, 9], [-12.2, 9], [-12.2, 0], [7.0, 0], [7.0, -1.3], [8.9, -1.3], [8.9, 0], [9, 0],
        [9, 5], [13.05, 5], [13.05, 4.3], [14.95, 4.3], [14.95, 5], [27, 5], [28.5, 4.6], [33, 0.4], [34, 0], [38.5, 0], [38.5, -7]]
l4_b = [[48.5, -7], [48.5, 0], [66.7, 0], [66.7, 11], [68.5, 11],
        [68.5, -7]]
# Rock above the gate: the gate slides up into it, and the ball cannot hop over.
l4_roof = [[19.2, 14], [19.2, 8.7], [19.8, 8.3], [22.2, 8.3], [22.8, 8.7], [22.8, 14]]


def gate(name, x, floor_y, button, open_speed, close_speed, height=3.2):
    closed = [x, floor_y + height / 2]
    opened = [x, floor_y + height / 2 + height + 0.4]
    boxes = [{"name": f"Block{i}", "position": [0, -height / 2 + 0.4 + i * 0.8],
              "components": [sprite("CommonCollection", "box_metal", "Middleground", 5, [0.62, 0.8])]}
             for i in range(int(round(height / 0.8)))]
    return [marker(f"{name}Limit0", closed), marker(f"{name}Limit1", opened),
            {"prefab": "MechPlatform", "name": name, "position": closed,
             "components": [{"type": "Platform", "moveType": "STATE", "direction": "VERTICAL", "button": button,
                             "handleState": True, "InputSpeed": open_speed, "InputSpeed2": close_speed,
                             "objectLimits": [f"{name}Limit0", f"{name}Limit1"]},
                            {"type": "BoxShapeComponent", "size": [0.6, height]},
                            {"type": "Sprite", "color": [1, 1, 1, 0]}],
             "children": boxes}]


level4 = level_scene([
    camera(-3.2, 2, -3),
    *backdrop(-4.1, 59.6),
    bounds(-13, 67.5, -3.0, 14, [(-14, -2.7, 0.35), (4, -2.7, 0.4), (8.6, -1.0, 0.4), (10.5, 2.3, 0.4), (26, 2.3, 0.4), (33, -2.7, 0.4),
                               (51.5, -2.7, 0.4), (53.5, -1.7, 0.4), (57.5, -1.7, 0.4), (60, -2.7, 0.4),
                               (69, -2.7, 0.4)]),
    ground("GroundA", l4_a, L4),
    ground("GroundB", l4_b, L4),
    ground("Roof", l4_roof, L4),
    ground("PitFloor", [[37.5, -9], [37.5, -1.5], [49.5, -1.5], [49.5, -9]], L4),
    shade("PitShade", [[38.4, -7], [38.4, -0.1], [48.6, -0.1], [48.6, -7]], L4),
    # The spring sits in a slot with its plate level with the ground.
    {"prefab": "PlainWideSpring", "name": "Spring", "position": [7.95, -0.13]},
    {"prefab": "MechPresser", "name": "Button", "position": [14.0, 4.85]},
    *gate("Gate", 21.0, 5.0, "Button", 4.0, 4.0),
    # The lever hangs from a beam; rolling under it swings it up and sets the ferry going.
    platform("Beam", [36.5, 2.4], L4, "platform_b"),
    {"name": "LeverMount", "position": [36.5, 2.1],
     "components": [sprite("AnchorCollection", "anchor_plate", "Object", 2, [0.6, 0.6])]},
    {"prefab": "MechLever", "name": "Lever", "position": [36.5, 1.9], "rotation": 180,
     "components": [{"type": "RevoluteJointComponent", "EnableMotor": False, "LowerLimit": -15,
                     "UpperLimit": 100}]},
    *mover("Ferry", [40.0, -0.25], [[40.0, -0.25], [47.0, -0.25]], 2.2, button="Lever"),
    *[{"prefab": "Spikes", "name": f"PitSpikes{i}", "position": [39.5 + 1.8 * i, -1.5]} for i in range(5)],
    # The paddle lies on the ground; rolling onto it flicks it up.
    {"prefab": "MechAngularSpring", "name": "Paddle", "position": [54.6, 0.14],
     "components": [{"type": "RevoluteJointComponent", "LowerLimit": -3}]},
    decor("Sign", L4, "sign_level", [-9.5, 0], 1.0),
    hint("HintSpring", [-4.4, 3.2], "Jump as the spring throws you"),
    hint("HintButton", [14.5, 8.6], "Stand on the button"),
    hint("HintLever", [34.0, 4.2], "Push the lever"),
    hint("HintPaddle", [50.0, 4.4], "Jump as the paddle flicks you"),
    decor("Tree1", L4, "decor_tree", [-5.5, 0], 1.0, 0),
    decor("Bush1", L4, "decor_bush", [2.5, 0], 1.0, 2),
    decor("Flower1", L4, "decor_flower", [11.2, 5], 1.0, 2),
    decor("Rock1", L4, "decor_rock", [25.0, 5], 0.9, 1),
    decor("Bush2", L4, "decor_bush", [34.6, 0], 1.0, 2),
    decor("Tree2", L4, "decor_tree", [51.5, 0], 1.0, 0),
    decor("Flower2", L4, "decor_flower", [59.0, 0], 1.0, 2),
    decor("Tree3", L4, "decor_tree", [64.5, 0], 0.9, 0),
    star(1, [9.4, 7.9]),
    star(2, [43.5, 3.6]),
    star(3, [55.0, 7.0]),
    {"prefab": "CheckPoint", "name": "CheckPoint1", "position": [50.5, 0]},
    goal(61.5, 0),
    {"prefab": "Ball", "position": [-8, 0.5]},
], ["Star1", "Star2", "Star3"], ["CheckPoint1"],
    ["Ball", "Goal", "Spring", "Button", "Gate", "Lever", "Ferry", "Paddle"],
    ["Spring", "Button", "Lever", "Paddle"])

# ---------------------------------------------------------------- Level 9
# Cracking slabs over spikes (keep rolling), a presser that calls a lift down (step off it onto the lift and
# it rises), a crate to push onto a second presser so a bridge slides out of the rock, then stepping stones
# that vanish under the ball above a bottomless pit.
L9 = "Level09Collection"
l9_a = [[-14, -7], [-14, 9], [-12.2, 9], [-12.2, 0], [8, 0], [8, -7]]
l9_b = [[20, -7], [20, 0], [24.55, 0], [24.55, -0.7], [26.45, -0.7], [26.45, 0], [26.7, 0], [26.7, -1.7],
        [30.0, -1.7], [30.0, 5.5], [33.05, 5.5], [33.05, 4.8], [34.95, 4.8], [34.95, 5.5], [37, 5.5], [37, -7]]
l9_c = [[43.5, -7], [43.5, 4.75], [50, 4.75], [50, -7]]
l9_d = [[62, -7], [62, 1], [71.2, 1], [71.2, 12], [73, 12], [73, -7]]


def crate(name, pos):
    return {"name": name, "position": pos,
            "components": [{"type": "BoxShapeComponent", "size": [0.9, 0.9], "density": 2, "friction": 0.3},
                           {"type": "BaseObject"},
                           sprite("CommonCollection", "box_wood", "Object", 4, [0.9 * 64 / 64, 0.9])]}


level9 = level_scene([
    camera(-3.2, 2, -3),
    *backdrop(-4.1, 63.1),
    bounds(-13, 72, -3.0, 14, [(-14, -2.7, 0.35), (22, -2.7, 0.4), (26.5, -2.7, 0.4), (29.9, -1.2, 0.4),
                               (31.5, 2.6, 0.4),
                               (50, 2.3, 0.4), (61, -1.6, 0.4), (73, -1.6, 0.4)]),
    ground("GroundA", l9_a, L9),
    ground("GroundB", l9_b, L9),
    ground("GroundC", l9_c, L9),
    ground("GroundD", l9_d, L9),
    ground("CrackPitFloor", [[7, -9], [7, -2], [21, -2], [21, -9]], L9),
    shade("CrackPitShade", [[7.9, -7], [7.9, -0.1], [20.1, -0.1], [20.1, -7]], L9),
    ground("GapFloor", [[36, -7], [36, 1.5], [44.5, 1.5], [44.5, -7]], L9),
    shade("GapShade", [[36.9, 1.4], [36.9, 4.6], [43.6, 4.6], [43.6, 1.4]], L9),
    *[{"prefab": "Spikes", "name": f"CrackSpikes{i}", "position": [9.0 + 2.0 * i, -2]} for i in range(6)],
    *[{"prefab": "HazardCrack", "name": f"Crack{i}", "position": [9.2 + 2.4 * i, -0.25]} for i in range(5)],
    # Standing on the first presser calls the lift down; stepping off it onto the lift sends it up.
    {"prefab": "MechPresser", "name": "LiftButton", "position": [25.5, -0.15]},
    *mover("Lift", [28.2, 5.25], [[28.2, -0.25], [28.2, 5.25]], 3.0, "VERTICAL", "STATE", "LiftButton",
           {"way": -1, "handleState": True, "InputSpeed2": 2.0}),
    # A crate on the second presser holds the bridge out over the spikes.
    crate("Crate", [31.6, 5.95]),
    {"prefab": "MechPresser", "name": "BridgeButton", "position": [34.0, 5.35]},
    *mover("Bridge", [33.75, 4.5], [[33.75, 4.5], [40.25, 4.5]], 3.0, "HORIZONTAL", "STATE", "BridgeButton",
           {"way": 1}, width=6.5, spr=(L9, "platform_b"), layer="Middleground"),
    *[{"prefab": "Spikes", "name": f"GapSpikes{i}", "position": [38.4 + 1.85 * i, 1.5]} for i in range(3)],
    # Stepping stones down to the flag; a high one on the way holds the last star.
    *[{"prefab": "HazardDisappear", "name": f"Stone{i}", "position": p}
      for i, p in enumerate([[52.0, 4.4], [55.0, 3.4], [58.0, 2.4], [60.8, 1.6], [54.2, 6.9]])],
    hole("Hole", [56, -3.5], 12),
    decor("Sign", L9, "sign_level", [-9.5, 0], 1.0),
    hint("HintCrack", [-4.9, 3.4], "Cracked slabs break: keep rolling"),
    hint("HintLift", [22.0, 3.6], "The button calls the lift"),
    hint("HintCrate", [32.5, 9.2], "Push the crate onto the button"),
    hint("HintStones", [49.0, 8.6], "Stones vanish: hop quickly"),
    decor("Pine1", L9, "decor_pine", [-5.5, 0], 1.0, 0),
    decor("Snowman", L9, "decor_snowman", [3.5, 0], 1.0, 2),
    decor("Rock1", L9, "decor_rock", [22.5, 0], 0.9, 1),
    decor("Crystal1", L9, "decor_crystal", [36.2, 5.5], 1.0, 2),
    decor("Pine2", L9, "decor_pine", [48.8, 4.75], 0.9, 0),
    decor("Crystal2", L9, "decor_crystal", [64.0, 1], 1.0, 2),
    decor("Pine3", L9, "decor_pine", [69.3, 1], 1.0, 0),
    star(1, [14.0, 3.6]),
    star(2, [40.25, 9.0]),
    star(3, [54.2, 8.3]),
    {"prefab": "CheckPoint", "name": "CheckPoint1", "position": [47.0, 4.75]},
    goal(67.5, 1),
    {"prefab": "Ball", "position": [-8, 0.5]},
], ["Star1", "Star2", "Star3"], ["CheckPoint1"],
    ["Ball", "Goal", "Lift", "LiftButton", "Crate", "BridgeButton", "Bridge"]
    + [f"Crack{i}" for i in range(5)] + [f"Stone{i}" for i in range(5)],
    ["LiftButton", "BridgeButton"])

# ---------------------------------------------------------------- Level 11
# Two axes swing over a bridge (their blades kill), a frozen lake with an ice wall to dive under, then a
# crane magnet holding a steel plate over spikes: a wobbly stepping stone to the far bank and the flag.
L11 = "Level11Collection"
l11_a = [[-14, -7], [-14, 9], [-12.2, 9], [-12.2, 0], [10, 0], [10, -7]]
# The lake: banks at 30 and 46, floor at -5.5, surface at -0.5.
l11_b = [[27, -9], [27, 0], [30, 0], [31, -5.5], [41, -5.5], [46, 0], [50, 0], [50, -9]]
l11_c = [[56, -9], [56, 0], [64.2, 0], [64.2, 11], [66, 11], [66, -9]]
l11_wall = [[35.2, 14], [35.2, -2.6], [35.7, -3.1], [37.3, -3.1], [37.8, -2.6], [37.8, 14]]


def killer_axe(name, pivot, first_way, speed=1.5):
    """An axe whose blade is its own body, welded to the handle, that kills the ball it touches. It hangs
    straight down at the start and first swings towards +x (first_way 1) or -x (-1)."""
    blade_at = [pivot[0], pivot[1] - 3.0]
    return [
        {"prefab": "HazardAxe", "name": name, "position": pivot,
         "components": [{"type": "BoxShapeComponent", "size": [0.3, 0.3], "center": [0, -2.7], "density": 3},
                        {"type": "Axe", "speedMotor": speed},
                        {"type": "RevoluteJointComponent", "MotorSpeed": 86 * first_way}]},
        {"name": f"{name}Blade", "position": blade_at, "rotation": 0,
         "components": [{"type": "BoxShapeComponent", "size": [1.2, 0.8], "density": 3, "friction": 0.2},
                        {"type": "Spike", "initBodyType": "dynamic"},
                        {"type": "WeldJointComponent", "ComponentA": name, "ComponentB": "."}]},
        {"name": f"{name}Mount", "position": pivot,
         "components": [sprite("AnchorCollection", "anchor_bolt", "Object", 5, [1.0, 1.0])]},
    ]


def water_lake(name, x0, y0, x1, y1):
    tiles = int(round((x1 - x0) / 2.0))
    return [
        {"name": f"{name}Splash", "active": False,
         "components": [sprite("CommonCollection", "splash_0", "Effect", 3),
                        {"type": "AnimatedSprite", "library": "CommonAnimation", "defaultClip": "Splash Animation",
                         "playAutomatically": False}]},
        {"name": name, "position": [x0, y0],
         "components": [{"type": "WaterComponent", "StartPoint": [0, 0], "EndPoint": [x1 - x0, y1 - y0],
                         "Density": 2.0, "splashTemplate": f"{name}Splash"},
                        {"type": "PolygonFill", "points": [[0, 0], [0, y1 - y0], [x1 - x0, y1 - y0], [x1 - x0, 0]],
                         "fillSprite": "CommonCollection/water_body", "fillTileSize": 2.0,
                         "fillColor": [1, 1, 1, 0.72], "sortingLayerName": "Foreground", "sortingOrder": 0}],
         "children": [{"name": f"Surface{i}", "position": [1.0 + 2.0 * i, y1 - y0 + 0.08],
                       "components": [{"type": "AnimatorObserver", "collectionName": "CommonCollection",
                                       "animationLib": "CommonAnimation", "animationName": "Water Surface Animation",
                                       "isPlay": True, "sortingName": "Foreground", "sortingOrder": 1}]}
                      for i in range(tiles)]},
    ]


def crane(name, post_x, arm_y, arm_x0, hang_y):
    arm_len = post_x - arm_x0
    return {"name": name, "components": [{"type": "PhysicsBodyComponent", "Type": "static"}],
            "children": [
                {"name": "Post", "position": [post_x, arm_y / 2],
                 # The post stands behind the path: only the arm is solid.
                 "components": [sprite("CommonCollection", "presser_shaft", "Middleground", 2, [1.0, arm_y / 2.0])]},
                {"name": "Arm", "position": [(post_x + arm_x0) / 2, arm_y],
                 "components": [{"type": "BoxShapeComponent", "size": [arm_len + 0.5, 0.5]},
                                sprite("CommonCollection", "platform_metal_3", "Platform", 3,
                                       [(arm_len + 0.5) / 3.0, 1.0])]},
                {"name": "Hook", "position": [arm_x0, arm_y - 0.1],
                 "components": [sprite("AnchorCollection", "anchor_hook", "Object", 2, [0.9, 0.9])]},
                {"name": "Cable", "position": [arm_x0, (arm_y - 0.7 + hang_y) / 2],
                 "components": [sprite("CommonCollection", "presser_shaft", "Object", 1,
                                       [0.4, (arm_y - 0.7 - hang_y) / 2.0])]}]}


level11 = level_scene([
    camera(-3.2, 2, -3),
    *backdrop(-4.1, 56.1),
    bounds(-13, 65, -7.0, 13, [(-14, -2.7, 0.35), (29.5, -2.7, 0.4), (32, -6.2, 0.45), (40, -6.2, 0.45),
                               (46, -2.7, 0.4), (49.5, -2.7, 0.4),
                               (52, -2.0, 0.4), (57, -2.0, 0.4), (59.5, -2.7, 0.4), (66, -2.7, 0.4)]),
    ground("GroundA", l11_a, L11),
    ground("Bridge", [[10, 0], [27, 0], [27, -0.7], [10, -0.7]], L11),
    ground("GroundB", l11_b, L11),
    ground("GroundC", l11_c, L11),
    ground("IceWall", l11_wall, L11),
    ground("SpikePitFloor", [[49, -9], [49, -1.5], [57, -1.5], [57, -9]], L11),
    shade("SpikePitShade", [[49.9, -7], [49.9, -0.1], [56.1, -0.1], [56.1, -7]], L11),
    *killer_axe("Axe1", [14.5, 4.38], 1, 1.2),
    *killer_axe("Axe2", [22.0, 4.38], -1, 1.2),
    {"name": "AxeBeam", "position": [18.25, 4.75],
     "components": [{"type": "PhysicsBodyComponent", "Type": "static"},
                    {"type": "BoxShapeComponent", "size": [10.0, 0.7], "friction": 0.9}],
     "children": [{"name": f"Stone{i}", "position": [-4.0 + 2.0 * i, 0],
                   "components": [sprite(L11, "platform_stone", "Platform", 1, [1.03, 1.0])]} for i in range(5)]},
    hole("Hole", [18.5, -4.0], 17),
    *water_lake("Lake", 30.2, -5.5, 45.5, -0.5),
    crane("Crane", 57.2, 7.2, 53.0, 4.5),
    {"prefab": "HazardMagnet", "name": "Magnet", "position": [53.0, 4.1],
     "children": [{"name": "Work", "active": True}]},
    # The steel plate the magnet holds, on two short ropes: it tips a little under the ball.
    {"name": "Plate", "position": [53.0, 1.95],
     "components": [{"type": "BoxShapeComponent", "size": [3.2, 0.3], "density": 0.6, "friction": 0.9},
                    {"type": "BaseObject"},
                    sprite("CommonCollection", "platform_metal_3", "Platform", 2, [3.2 / 3.0, 1.0])],
     "children": [{"name": f"Rod{i}", "position": [x, 0.85],
                   "components": [sprite("CommonCollection", "presser_shaft", "Object", 1, [0.35, 0.8])]}
                  for i, x in enumerate([-0.8, 0.8])]},
    {"name": "PlateRopes", "components": [
        {"type": "RopeComponent", "ComponentA": "Magnet", "ComponentB": "Plate",
         "localVectorAInWorld": [52.2, 3.65, 0], "localVectorBInWorld": [52.2, 2.1, 0]},
        {"type": "RopeComponent", "ComponentA": "Magnet", "ComponentB": "Plate",
         "localVectorAInWorld": [53.8, 3.65, 0], "localVectorBInWorld": [53.8, 2.1, 0]}]},
    *[{"prefab": "Spikes", "name": f"PitSpikes{i}", "position": [51.1 + 1.9 * i, -1.5]} for i in range(3)],
    decor("Sign", L11, "sign_level", [-9.5, 0], 1.0),
    hint("HintAxe", [-4.5, 3.4], "Axe blades kill: time your run"),
    hint("HintWater", [33.0, 3.2], "In water, A pushes you down"),
    hint("HintMagnet", [47.0, 4.4], "Hop onto\nthe magnet's plate"),
    decor("Pine1", L11, "decor_pine", [-5.5, 0], 1.0, 0),
    decor("Crystal1", L11, "decor_crystal", [2.0, 0], 1.0, 2),
    decor("Snowman", L11, "decor_snowman", [28.5, 0], 0.9, 2),
    decor("Rock1", L11, "decor_rock", [48.0, 0], 0.9, 1),
    decor("Pine2", L11, "decor_pine", [59.5, 0], 1.0, 0),
    decor("Crystal2", L11, "decor_crystal", [63.0, 0], 1.0, 2),
    star(1, [18.25, 1.3]),
    star(2, [32.4, -4.7]),
    star(3, [55.3, 5.6]),
    {"prefab": "CheckPoint", "name": "CheckPoint1", "position": [28.6, 0]},
    goal(61.0, 0),
    {"prefab": "Ball", "position": [-8, 0.5]},
], ["Star1", "Star2", "Star3"], ["CheckPoint1"],
    ["Ball", "Goal", "Axe1", "Axe1Blade", "Axe2", "Axe2Blade", "Magnet", "Plate"],
    ["Axe1", "Axe1Blade", "Axe2", "Axe2Blade", "PlateRopes"])

if __name__ == "__main__":
    write("assets/prefabs/PlainWideSpring.json", wide_spring)
    # Level 3 has no axe for its "speedAxe"; the slot waits on the level object.
    remote_tuning(level3, "Level", {"type": "ConfigLevel3"})
    remote_tuning(level4, "Ferry", {"type": "ConfigLevel4", "platform": "Ferry"})
    write("assets/scenes/Level3.json", level3)
    write("assets/scenes/Level4.json", level4)
    write("assets/scenes/Level9.json", level9)
    write("assets/scenes/Level11.json", level11)
    print("ok")
