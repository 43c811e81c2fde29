"""The controller-family helicopter level, ControllerHelicopter: level 18's canyon (build_helicopter.py) with
the sprite ball, the controller helicopter, lever controllers that lift the hangar roof and the hut's gate,
three spike strips that wear the helicopter down through its hit points (the Level18 script), and a lake of
plain buoyancy that floats a helicopter dipped into it. Written by build_family.py."""
import copy

import build_helicopter as heli
import family_duel
from levelkit import *  # noqa: F401,F403

L18 = heli.L18
S = heli.S


def animated(clip, order, scale, layer="Object"):
    # No collection or sprite of its own: the clip's frames bring theirs, and nothing shows until it plays.
    return [{"type": "Sprite", "sortingLayerName": layer, "sortingOrder": order,
             "scale": [scale, scale, 1]},
            {"type": "AnimatedSprite", "library": "CommonAnimation", "defaultClip": clip}]


def helicopter():
    """The model helicopter's hull and door with the controller's pieces: hit points along the skid and the
    hull, rotors and explosion on the toolkit's animated sprites, the toolkit's health bar."""
    h = copy.deepcopy(heli.heli)
    hull, door, explosion = h["children"]
    hull["components"] = [
        {"type": "PhysicsBodyComponent", "Type": "dynamic", "linearDamping": 0.6},
        {"type": "HelicopterController", "fsBody": ".", "sensor": "./Cabin", "foot": "./Foot",
         "airStops": ["HeliPad1", "HeliPad2"], "fsDoor": "../Door", "upScrewAnimator": "./Rotor",
         "backScrewAnimator": "./Tail", "deathAnimator": "../Explosion", "healthProgress": "./Health",
         "hitPoints": [f"./Hit{i}" for i in range(6)]}]
    for kid in hull["children"]:
        if kid["name"] == "Rotor":
            kid["components"] = animated("Up Screw Loop Animation", 6, S)
        elif kid["name"] == "Tail":
            kid["components"] = animated("Back Screw Right Loop Animation", 7, S)
        elif kid["name"] == "Health":
            kid["components"] = [{"type": "UIProgressBar", "clippedSpriteBar": "./Fill", "value": 1}]
    # Under the skid, at the nose, the tail and the roof: where spikes can reach the helicopter.
    for i, at in enumerate([[-1.5, -1.3], [-0.2, -1.3], [1.1, -1.3], [-1.9, 0.1], [2.6, 0.4], [-0.5, 1.05]]):
        hull["children"].append({"name": f"Hit{i}", "position": at})
    door["components"] = [c for c in door["components"] if c["type"] != "BaseObject"]
    art = door["children"][0]
    art["components"] = [c for c in art["components"] if c["type"] not in ("Animator", "AnimatedSprite")]
    explosion["components"] = animated("Explosion Animation", 8, 2.2, "Effect")
    explosion["components"][0].pop("sprite", None)
    return h


def killer(obj):
    """A spike strip of the model level as a controller killer: its 2D box kills the ball's rim and wears
    the helicopter's hit points."""
    k = copy.deepcopy(obj)
    box = next(c for c in k["components"] if c["type"] == "BoxShapeComponent")
    k["components"] = [{"type": "PhysicsBodyComponent", "Type": "static"}, box,
                       {"type": "BoxCollider2D", "offset": [0, 0.21], "size": [box["size"][0], 0.42]},
                       {"type": "KillerController"}]
    return k


def lever(obj, damping):
    lv = copy.deepcopy(obj)
    lv.pop("prefab")
    proto = heli_prefab("MechLever")
    comps = {c["type"]: c for c in proto["components"]}
    joint = next(c for c in lv["components"] if c["type"] == "RevoluteJointComponent")
    full_joint = dict(comps["RevoluteJointComponent"])
    full_joint.update(joint)
    lv["components"] = [{"type": "PhysicsBodyComponent", "Type": "dynamic", "angularDamping": damping},
                        comps["BoxShapeComponent"], full_joint, {"type": "LeverController"},
                        {**comps["Sprite"], "sortingOrder": 5}]
    return lv


def heli_prefab(name):
    import json, os
    with open(os.path.join(ROOT, "assets", "prefabs", f"{name}.json")) as f:
        return json.load(f)


def platform(obj):
    p = copy.deepcopy(obj)
    p.pop("prefab")
    box = next(c for c in p["components"] if c["type"] == "BoxShapeComponent")
    plat = next(c for c in p["components"] if c["type"] == "Platform")
    art = next(c for c in p["components"] if c["type"] == "Sprite")
    ctrl = {k: v for k, v in plat.items() if k not in ("type", "initBodyType")}
    ctrl.update({"type": "PlatformController", "fsBody": ".", "way": 1})
    p["components"] = [{"type": "PhysicsBodyComponent", "Type": "kinematic"}, {**box, "friction": 0.9}, ctrl,
                       {**art, "sortingLayerName": "Platform", "sortingOrder": 1}]
    return p


def lake(obj):
    """Level 18's lake as plain buoyancy: it floats what falls in and leaves the ball's state alone."""
    w = copy.deepcopy(obj)
    water = next(c for c in w["components"] if c["type"] == "WaterComponent")
    fill = next(c for c in w["components"] if c["type"] == "PolygonFill")
    w["components"] = [{"type": "BuoyancyAreaComponent", "StartPoint": water["StartPoint"], "EndPoint": water["EndPoint"],
                        "Density": 2.0, "LinearDragCoef": 2.0, "RotationalDragCoef": 2.0}, fill]
    w["children"] = []
    return w


KILLERS = ("FloorSpikes1", "FloorSpikes2", "CeilingSpikes")


def scene():
    core_ = copy.deepcopy(core)
    next(c for c in core_["components"] if c["type"] == "PhysicsWorld")["gravity"] = [0, family_duel.GRAVITY]
    objs = []
    for o in heli.level18["objects"]:
        name, kind = o.get("name"), o.get("prefab")
        if o is core:
            objs.append(core_)
        elif name == "Main Camera":
            cam = copy.deepcopy(o)
            cam["components"] = [c for c in cam["components"] if c["type"] != "CameraScrolling"]
            cam["components"].append({"type": "CameraController", "cameraAheadFactor": 2.5, "cameraSlowFactor": 0.35})
            objs.append(cam)
        elif name in KILLERS:
            objs.append(killer(o))
        elif name in ("Pillar1Spikes", "Pillar2Spikes", "StalactiteSpikes"):
            continue  # three strips are what the level script watches; the rocks stay bare
        elif name == "Lake":
            objs.append(lake(o))
        elif kind == "MechLever":
            objs.append(lever(o, 2))
        elif kind == "MechPlatform":
            objs.append(platform(o))
        elif kind == "Star":
            # The star under the ceiling's spikes sits a little lower, clear of them for a ball in the cabin.
            objs.append({**o, "prefab": "CtrlStar", **({"position": [66, 2.5]} if name == "Star3" else {})})
        elif kind == "CheckPoint":
            objs.append({**o, "prefab": "CtrlCheckPoint"})
        elif kind == "Goal":
            g = {k: v for k, v in o.items() if k != "components"}
            g["prefab"] = "CtrlGoal"
            objs.append(g)
        elif kind == "Ball":
            objs.append({**o, "prefab": "CtrlBall"})
        elif kind == "HeliCopter":
            h = helicopter()
            h.update({"name": o["name"], "position": o["position"]})
            objs.append(h)
        elif name == "Level":
            objs.append({"name": "Level", "components": [
                {"type": "Level18", "playerController": "Ball", "helicopter": "Heli/Body",
                 "killer1": KILLERS[0], "killer2": KILLERS[1], "killer3": KILLERS[2],
                 "lever1": "Lever1", "lever2": "Lever2"},
                {"type": "LevelScriptController", "bodyNeedReset": ["Lever1", "Lever2"]}]})
        else:
            objs.append(copy.deepcopy(o))
    return {"objects": objs}
