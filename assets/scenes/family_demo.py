"""ControllerDemo, the workshop: a short controller-family level built from the pieces no other scene uses.
A paddle on the ground that flicks the ball up (AngularSpringController), a plank bridge over a pit that swings on its pivot and levels itself again (SwingController with an angle
joint), a kerb whose collision box sits off its origin (OffsetFixtureController), a wooden mallet swung by
the controller axe (AxeController, Hammer), a hanging lever that lifts a gate and turns a cog through a gear
joint (LeverController, GearJointComponent), a magnet crane that powers up, works and lets go on a
cycle (MagnetAnimHandler) and presses its power switch meanwhile (a plain Button), which holds up the
shutter under it, a pulley lift that carries the ball down a shaft to the flag (PulleyController) and a
fire on a shelf of the cellar (FireBallController with a killer).
Written by build_family.py."""
import copy

import family_duel
import family_heli
from levelkit import *  # noqa: F401,F403

L16 = "Level16Collection"


def marker(name, pos):
    return {"name": name, "position": pos}


def swing_bridge(name, x0, x1):
    """A plank across the pit on a pivot at its middle: it tips under the ball and an angle joint with the
    ground pulls it level again."""
    w = x1 - x0
    cx = (x0 + x1) / 2
    return [
        {"name": name, "position": [cx, -0.15],
         "components": [{"type": "PhysicsBodyComponent", "Type": "dynamic"},
                        {"type": "BoxShapeComponent", "size": [w - 0.1, 0.3], "density": 1.0, "friction": 0.9},
                        {"type": "RevoluteJointComponent", "ComponentB": ".", "EnableLimit": True,
                         "LowerLimit": -12, "UpperLimit": 12},
                        {"type": "AngleJointComponent", "ComponentA": "GroundA", "ComponentB": ".",
                         "maxTorque": 40, "correctionFactor": 0.3},
                        {"type": "SwingController"},
                        sprite("CommonCollection", "platform_metal_2", "Platform", 2, [w / 2.0, 0.6])]},
        {"name": f"{name}Pivot", "position": [cx, -0.15],
         "components": [sprite("AnchorCollection", "anchor_pin", "Object", 3, [0.7, 0.7])]},
        {"name": f"{name}Post", "position": [cx, -2.2],
         "components": [sprite(L16, "block", "Middleground", -1, [0.35, 4.0])]},
    ]


def kerb(name, x):
    """A low kerb: its object stands on the ground and its box is moved onto the marker beside it."""
    return [
        {"name": name, "position": [x, 0],
         "components": [{"type": "PhysicsBodyComponent", "Type": "static"},
                        {"type": "BoxShapeComponent", "size": [2.4, 0.36], "friction": 0.9},
                        {"type": "OffsetFixtureController", "localCenter": f"{name}/Centre"}],
         "children": [marker("Centre", [1.2, 0.18]),
                      {"name": "Art", "position": [1.2, 0.18],
                       "components": [sprite(L16, "platform_stone", "Platform", 2, [1.2, 0.48])]}]},
    ]


def mallet(name, pivot, speed):
    h = copy.deepcopy(family_heli.heli_prefab("HazardHammer"))
    comps = [c for c in h["components"] if c["type"] not in ("Axe",)]
    joint = next(c for c in comps if c["type"] == "RevoluteJointComponent")
    joint["MotorSpeed"] = 70
    out = {"name": name, "position": pivot,
           "components": [{"type": "PhysicsBodyComponent", "Type": "dynamic"}, *comps,
                          {"type": "AxeController", "speedMotor": speed}]}
    return [
        out,
        {"name": f"{name}Mount", "position": pivot,
         "components": [sprite("AnchorCollection", "anchor_bolt", "Object", 5)]},
        {"name": f"{name}PostL", "position": [pivot[0] - 3.6, pivot[1] / 2],
         "components": [sprite(L16, "block", "Middleground", -2, [0.35, pivot[1]])]},
        {"name": f"{name}PostR", "position": [pivot[0] + 3.6, pivot[1] / 2],
         "components": [sprite(L16, "block", "Middleground", -2, [0.35, pivot[1]])]},
        {"name": f"{name}Beam", "position": [pivot[0], pivot[1] + 0.25],
         "components": [sprite(L16, "platform_a", "Object", 4, [3.9, 1.0])]},
    ]


def geared_gate(pivot, gate_x):
    """The hanging lever (as level 18's), a cog beside its beam geared to it, and the gate it lifts."""
    src = {"name": "Lever", "prefab": "MechLever", "position": list(pivot), "rotation": 180,
           "components": [{"type": "RevoluteJointComponent", "EnableLimit": True, "LowerLimit": -40,
                           "UpperLimit": 40, "EnableMotor": False, "ComponentB": "."}]}
    lever = family_heli.lever(src, 2)
    cog_at = [pivot[0] + 1.3, pivot[1] + 0.1]
    return [
        {"name": "LeverBeam", "position": [pivot[0] + 0.3, pivot[1]],
         "components": [sprite(L16, "platform_stone", "Platform", 3, [1.3, 0.5])]},
        {"name": "LeverPost", "position": [pivot[0] + 1.0, (pivot[1] + 0.15) / 2],
         "components": [sprite(L16, "block", "Middleground", 2, [0.35, pivot[1] + 0.15])]},
        lever,
        {"name": "Cog", "position": cog_at,
         "components": [{"type": "PhysicsBodyComponent", "Type": "dynamic"},
                        {"type": "CircleShapeComponent", "radius": 0.45, "density": 0.2, "isSensor": True},
                        {"type": "RevoluteJointComponent", "ComponentB": "."},
                        sprite("AnchorCollection", "pulley_wheel", "Object", 4, [0.9, 0.9])]},
        {"name": "CogGear", "components": [
            {"type": "GearJointComponent", "ComponentA": "Lever", "ComponentB": "Cog", "jointA": "Lever",
             "jointB": "Cog", "ratio": -0.5}]},
        marker("GateDown", [gate_x, 1.5]), marker("GateUp", [gate_x, 5.0]),
        {"name": "Gate", "position": [gate_x, 1.5],
         "components": [{"type": "PhysicsBodyComponent", "Type": "kinematic"},
                        {"type": "BoxShapeComponent", "size": [0.5, 3.0], "friction": 0.0},
                        {"type": "PlatformController", "fsBody": ".", "moveType": "STATE", "direction": "VERTICAL",
                         "button": "Lever", "way": 1, "objectLimits": ["GateDown", "GateUp"], "InputSpeed": 3},
                        sprite(L16, "platform_stone", "Platform", 1, [0.5, 4.0])]},
    ]


def crane_magnet(pos):
    """A magnet on a crane hook that powers up, works and lets go, over and over."""
    def state(name, clip, active):
        return {"name": name, "active": active,
                "components": [sprite("CommonCollection", "magnet_idle", "Object", 4),
                               {"type": "AnimatedSprite", "library": "CommonAnimation", "defaultClip": clip,
                                "playAutomatically": name == "Work"}]}
    return {"name": "Magnet", "position": pos,
            "components": [{"type": "MagnetAnimHandler", "on": "./On", "work": "./Work", "off": "./Off"},
                           # The crane's duty cycle: the magnet powers up, works a while and lets go.
                           {"type": "Animator",
                            "states": [{"name": "Cycle", "length": 8.0, "loop": True,
                                        "events": [{"time": 1.5, "method": "OnAnimation"},
                                                   {"time": 1.5, "method": "Press"},
                                                   {"time": 6.0, "method": "OffAnimation"},
                                                   {"time": 6.0, "method": "Release"}]}],
                            "defaultState": "Cycle"},
                           # The crane's power switch, pressed and released by the cycle: the shutter under
                           # the magnet rises while it is on. It has no body of its own.
                           {"type": "Button", "existedBody": False}],
            "children": [state("On", "Magnet On Animation", False), state("Work", "Magnet Work Animation", False),
                         state("Off", "Magnet Off Animation", False),
                         {"name": "Idle", "components": [sprite("CommonCollection", "magnet_idle", "Object", 3)]},
                         {"name": "Chain", "position": [0, 2.2],
                          "components": [sprite("RopeCollection", "chain_link", "Object", 2, [1.0, 6.0])]}]}


def shutter(x):
    """A steel shutter under the crane's magnet: the magnet lifts it while it is on and drops it when it lets
    go, so the ball passes in the magnet's working time."""
    return [
        marker("ShutterDown", [x, 1.5]), marker("ShutterUp", [x, 4.2]),
        {"name": "Shutter", "position": [x, 1.5],
         "components": [{"type": "PhysicsBodyComponent", "Type": "kinematic"},
                        {"type": "BoxShapeComponent", "size": [0.5, 3.0], "friction": 0.0},
                        {"type": "PlatformController", "fsBody": ".", "moveType": "STATE", "direction": "VERTICAL",
                         "button": "Magnet", "way": 1, "objectLimits": ["ShutterDown", "ShutterUp"],
                         "InputSpeed": 3},
                        sprite("CommonCollection", "platform_metal_2", "Platform", 1, [0.5, 6.0])]},
    ]


def paddle(name, pos):
    """A paddle lying on the ground, hinged at its left end: a ball rolling onto it flicks it up and is
    thrown towards the bridge."""
    proto = family_heli.heli_prefab("MechAngularSpring")
    comps = {c["type"]: c for c in proto["components"]}
    joint = {**comps["RevoluteJointComponent"], "LowerLimit": -3}
    return {"name": name, "position": pos,
            "components": [{"type": "PhysicsBodyComponent", "Type": "dynamic"}, comps["BoxShapeComponent"], joint,
                           {"type": "AngularSpringController", "invert": comps["AngularSpring"]["invert"]}],
            "children": copy.deepcopy(proto["children"])}


def brazier(pos):
    """A fire on a shelf over the cellar's floor: a ball that jumps into it burns; one rolling on passes."""
    return {"name": "Brazier", "position": pos,
            "children": [
                {"name": "Shelf", "position": [0, -0.45],
                 "components": [{"type": "PhysicsBodyComponent", "Type": "static"},
                                {"type": "BoxShapeComponent", "size": [1.2, 0.2], "friction": 0.9},
                                sprite(L16, "platform_stone", "Platform", 2, [0.6, 0.3])]},
                {"name": "Fire", "components": [
                    {"type": "PhysicsBodyComponent", "Type": "kinematic", "isSensor": True},
                    {"type": "CircleShapeComponent", "radius": 0.34, "isSensor": True},
                    {"type": "CircleCollider2D", "radius": 0.34},
                    {"type": "KillerController"},
                    {"type": "FireBallController", "fsBody": ".", "collider": ".", "fireOutAnimator": "../FireOut"},
                    {"type": "Sprite", "sortingLayerName": "Object",
                     "sortingOrder": 5},
                    {"type": "AnimatedSprite", "library": "CommonAnimation", "defaultClip": "Fire Ball Animation",
                     "playAutomatically": True}]},
                # Pictures come from the clips' frames (nothing shows before the fire goes out).
                {"name": "FireOut", "components": [
                    {"type": "Sprite", "sortingLayerName": "Object",
                     "sortingOrder": 5},
                    {"type": "AnimatedSprite", "library": "CommonAnimation", "defaultClip": "Fire Out Animation"}]}]}


def pulley_lift(x_load, x_weight, top, bottom, wheel_y):
    """The ball's weight takes the load down the shaft; the counterweight, heavier than the empty load,
    brings it back up."""
    def load(name, x, y, size, density, wheel, travel):
        # On a vertical track between its two ends (travel below and above where it starts).
        return {"name": name, "position": [x, y],
                "components": [{"type": "PhysicsBodyComponent", "Type": "dynamic", "fixedRotation": True},
                               {"type": "BoxShapeComponent", "size": size, "density": density, "friction": 0.9},
                               {"type": "PrismaticJointComponent", "ComponentB": ".", "axis": [0, 1],
                                "EnableLimit": True, "LowerLimit": travel[0], "UpperLimit": travel[1]},
                               {"type": "PulleyController", "fsBody": ".", "wheels": [wheel]},
                               sprite("CommonCollection", "platform_metal_2", "Platform", 2,
                                      [size[0] / 2.0, size[1] / 0.5])],
                "children": [{"name": "Rope", "position": [0, (wheel_y - y) / 2],
                              "components": [sprite("RopeCollection", "chain_link", "Object", 1,
                                                    [0.6, (wheel_y - y) / 0.5])]}]}

    def wheel(name, x):
        return {"name": name, "position": [x, wheel_y],
                "components": [sprite("AnchorCollection", "pulley_wheel", "Object", 1, [1.2, 1.2]),
                               {"type": "Animator", "parameters": [{"name": "Stop", "value": True}]}]}
    return [
        wheel("LoadWheel", x_load), wheel("WeightWheel", x_weight),
        load("Load", x_load, top - 0.2, [1.8, 0.4], 0.9, "LoadWheel", [bottom - top, 0]),
        # Through a ratio of 3 the weight rises a third of the load's way down, and pulls with a third of
        # its weight: more than the empty load, less than the load with the ball on it.
        load("Weight", x_weight, wheel_y - 3.0, [0.9, 0.9], 4.4, "WeightWheel", [0, (top - bottom) / 3]),
        {"name": "Pulley", "components": [
            {"type": "PulleyJointComponent", "ComponentA": "Load", "ComponentB": "Weight",
             "groundAnchorA": [x_load, wheel_y], "groundAnchorB": [x_weight, wheel_y], "ratio": 3}]},
    ]


def scene():
    core_ = copy.deepcopy(core)
    next(c for c in core_["components"] if c["type"] == "PhysicsWorld")["gravity"] = [0, family_duel.GRAVITY]
    # Ground: the start (a wall on the left), the pit under the bridge (x -4..0), the workshop floor up to
    # the shaft (x 26..28) that drops to the flag's cellar, and the cellar itself.
    ground_a = [[-14, -7], [-14, 10], [-12.2, 10], [-12.2, 0], [-4, 0], [-4, -7]]
    ground_b = [[0, -9], [0, 0], [26, 0], [26, -9]]
    # The cellar's roof with a stop at the shaft (the ball drops onto the lift there) and its far wall.
    cellar_roof = [[28, -0.5], [28, 3], [28.5, 3], [28.5, 0], [44, 0], [44, 10], [46, 10], [46, -6.5],
                   [44, -6.5], [44, -0.5]]
    cellar = [[26, -9], [26, -6.5], [46, -6.5], [46, -9]]
    camera_ = copy.deepcopy(camera(-3.2, 2, -3))
    camera_["components"] = [c for c in camera_["components"] if c["type"] != "CameraScrolling"]
    camera_["components"].append({"type": "CameraController", "cameraAheadFactor": 2.5, "cameraSlowFactor": 0.35})
    objs = [
        core_, sound_pool, {"prefab": "LevelHud"}, camera_,
        *backdrop(-4.1, 40.0),
        bounds(-13, 45, -7.5, 11, [(-14, -2.7, 0.35), (26, -2.7, 0.4), (30, -7.5, 0.45), (46, -7.5, 0.4)]),
        ground("GroundA", ground_a, L16), ground("GroundB", ground_b, L16),
        ground("CellarRoof", cellar_roof, L16), ground("Cellar", cellar, L16),
        ground("PitFloor", [[-5, -9], [-5, -6.5], [1, -6.5], [1, -9]], L16),
        {"name": "PitShade", "components": [
            {"type": "PolygonFill", "points": [[-4.1, -7], [-4.1, -0.1], [0.1, -0.1], [0.1, -7]],
             "fillSprite": f"{L16}/ground_fill", "fillTileSize": 2.0, "fillColor": [0.36, 0.26, 0.17, 1],
             "sortingLayerName": "Middleground", "sortingOrder": -1}]},
        # The cellar and the shaft down to it are dug out of the ground: their back walls are earth.
        {"name": "CellarShade", "components": [
            {"type": "PolygonFill", "points": [[25.9, -6.6], [25.9, -0.1], [28.1, -0.1], [28.1, -0.4],
                                                [44.1, -0.4], [44.1, -6.6]],
             "fillSprite": f"{L16}/ground_fill", "fillTileSize": 2.0, "fillColor": [0.36, 0.26, 0.17, 1],
             "sortingLayerName": "Middleground", "sortingOrder": -1}]},
        paddle("Paddle", [-7.2, 0.14]),
        *swing_bridge("Bridge", -4, 0),
        {"prefab": "CtrlFall", "name": "PitFall", "position": [-2, -4.5],
         "components": [{"type": "BoxCollider", "size": [4, 3, 1]}]},
        *kerb("Kerb", 4.0),
        # Its head clears a rolling ball by a hair: a ball that jumps under it is knocked back.
        *mallet("Mallet", [11.0, 4.55], 1.2),
        *geared_gate((17.5, 1.95), 21.5),
        crane_magnet([24.0, 5.4]),
        *shutter(24.0),
        *pulley_lift(27.0, 23.0, 0.0, -6.5, 6.5),
        hint("HintPaddle", [-8.4, 2.2], "The paddle flicks you up"),
        hint("HintBridge", [-5.5, 3.6], "The bridge tips: keep rolling"),
        hint("HintMallet", [5.5, 5.6], "Keep low under the mallet"),
        hint("HintLever", [15.5, 4.2], "Roll under the lever"),
        hint("HintLift", [29.0, 4.2], "Ride the lift down"),
        decor("Cactus1", L16, "decor_cactus", [-10.6, 0], 1.0, 0),
        decor("Rock1", L16, "decor_rock", [14.3, 0], 0.9, 1),
        decor("Bones1", L16, "decor_bones", [36.5, -6.5], 1.0, 2),
        brazier([33.0, -4.45]),
        {"prefab": "CtrlStar", "name": "Star1", "position": [-2, 2.4]},
        {"prefab": "CtrlStar", "name": "Star2", "position": [5.2, 2.6]},
        {"prefab": "CtrlStar", "name": "Star3", "position": [27, -3.2]},
        {"prefab": "CtrlGoal", "name": "Goal", "position": [38.5, -5.1]},
        {"prefab": "CtrlBall", "position": [-8.5, 0.5]},
        {"name": "Level", "components": [
            {"type": "LevelBase", "playerController": "Ball"},
            {"type": "LevelScriptController", "bodyNeedReset": ["Paddle", "Bridge", "Lever", "Load", "Weight"]}]},
    ]
    return {"objects": objs}
