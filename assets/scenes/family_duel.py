"""The controller-family duel, ControllerDuel: level 20's arena (build_duel.py) with the sprite ball, the
sprite boss, the captive in its cage, shots and stones of the controller family and the count-in that
freezes the world, run every physics step by the Level20 script. Written by build_family.py."""
import copy

import build_duel as duel
from levelkit import *  # noqa: F401,F403

L20 = duel.L20
FLOOR, WALL, LEDGE_TOP = duel.FLOOR, duel.WALL, duel.LEDGE_TOP
GRAVITY = -15  # as level 16: the sprite ball's air boost comes every physics step


def body(kind, *shapes, tag=None, **extra):
    c = {"type": "PhysicsBodyComponent", "Type": kind}
    c.update(extra)
    return [c, *shapes]


def sprite_ball(name, prefix, death_clip, radius, density, fences=None, captive=False):
    """A boss-like sprite ball: the boss (BossController) or the captive (a PlayerController the pad does
    not steer)."""
    pictures = copy.deepcopy(duel.ball_picture(prefix, death_clip))
    dead = pictures[1]
    dead["components"] = [c for c in dead["components"] if c["type"] != "AnimatorObserver"]
    ctrl = {"type": "PlayerController" if captive else "BossController", "refBody": "./Body", "refDead": "./Dead"}
    if fences:
        ctrl["refFences"] = fences
    if captive:
        ctrl["control"] = False
    return {"name": name,
            "components": [{"type": "PhysicsBodyComponent", "Type": "dynamic", "isBullet": True},
                           {"type": "CircleShapeComponent", "radius": radius, "density": density, "friction": 0.9,
                            "restitution": 0.05},
                           ctrl],
            "children": pictures}


def stopper(name, pos, size, tag):
    """A static body that stops projectiles by its tag: "Respawn" stops shots and stones, "Finish" shots."""
    return {"name": name, "tag": tag, "position": pos,
            "components": body("static", {"type": "BoxShapeComponent", "size": size})}


def fence(name, x):
    f = {"name": name, "tag": "Finish", "position": [x, FLOOR],
         "components": body("static", {"type": "BoxShapeComponent", "size": [0.3, 9], "center": [0, 4.5]}),
         "children": [{"name": f"Post{i}", "position": [0, i * 2.45],
                       "components": [sprite(L20, "fence", "Object", 4)]} for i in range(4)]}
    return f


def bar(name, anchor, offset, icon, fill):
    b = copy.deepcopy(duel.bar(name, anchor, offset, icon, fill))
    b["components"][0] = {"type": "UIProgressBar", "clippedSpriteBar": "./Fill", "value": 1}
    return b


def count_in():
    c = copy.deepcopy(duel.count_in)
    c["components"] = [x for x in c["components"] if x["type"] != "TimerCountController"]
    c["components"].append({"type": "FightCountController", "Fight": "CountIn/Go"})
    return c


def lift(name, x, lo, hi):
    return [{"name": f"{name}Low", "position": [x, lo]}, {"name": f"{name}High", "position": [x, hi]},
            {"name": name, "tag": "Respawn", "position": [x, lo],
             "components": [*body("kinematic", {"type": "BoxShapeComponent", "size": [2.0, 0.45], "friction": 0.9}),
                            {"type": "PlatformController", "fsBody": ".", "moveType": "STATE", "direction": "VERTICAL",
                             "state": False, "way": 1, "InputSpeed": 1.6, "InputSpeed2": 1.6,
                             "objectLimits": [f"{name}Low", f"{name}High"]},
                            sprite(L20, "platform_a", "Platform", 1, [1.0, 0.9])]}]


def ghost_ledge(name, x, y):
    # A ledge of mist: the ball passes through it, and it fades while the ball is inside.
    return {"name": name, "position": [x, y],
            "components": [*body("static", {"type": "BoxShapeComponent", "size": [2.4, 0.45]}),
                           sprite("CommonCollection", "hide_land", "Platform", 2, [1.2, 1.4]),
                           {"type": "HideLandController", "fsBody": "."}]}


def killer(name, x):
    return {"name": name, "position": [x, LEDGE_TOP],
            "components": [*body("static", {"type": "BoxShapeComponent", "size": [0.5, 0.42], "center": [0, 0.21],
                                            "friction": 0.2}),
                           {"type": "BoxCollider2D", "offset": [0, 0.25], "size": [0.5, 0.5]},
                           {"type": "KillerController"},
                           sprite("CommonCollection", "spikes", "Object", 4, [0.27, 1])]}


def scene():
    core_ = copy.deepcopy(core)
    next(c for c in core_["components"] if c["type"] == "PhysicsWorld")["gravity"] = [0, GRAVITY]
    cam = duel.duel_camera()
    cam["components"] = [c for c in cam["components"] if c["type"] != "CameraShake"]
    cam["components"].append({"type": "CameraController", "background": "Main Camera/Sky"})
    hud = {"name": "DuelHud", "layer": UI_LAYER,
           "children": [bar("PlayerHealth", [0, 1], [5.65, -0.75], "hud_ball", "health_fill"),
                        bar("BossHealth", [1, 1], [-3.0, -0.75], "hud_boss", "health_fill_boss")]}
    cage = copy.deepcopy(duel.cage)
    cage["components"] = [c for c in cage["components"] if c["type"] != "BaseObject"]
    picture = cage["children"][0]
    picture["components"] = [c for c in picture["components"] if c["type"] != "AnimatorObserver"]
    shot = {"name": "DuelShot", "active": False,
            "components": [*body("dynamic", {"type": "CircleShapeComponent", "radius": 0.18}, isBullet=True),
                           {"type": "BulletController"},
                           sprite(L20, "duel_shot", "Object", 6)]}
    # The stone's body is on a child, so its explosion (a sibling) still shows once the body has gone; the
    # end of the explosion takes the whole group.
    stone = {"name": "DuelStone", "active": False,
             "components": [{"type": "Bullet2Controller", "fsBody": "./Rock", "deathAnimator": "./Explosion"}],
             "children": [
                 {"name": "Rock", "components": [
                     *body("dynamic", {"type": "CircleShapeComponent", "radius": 0.27, "density": 2}),
                     sprite(L20, "duel_stone", "Object", 6)]},
                 # No picture until it plays.
                 {"name": "Explosion", "components": [
                     {"type": "Sprite", "sortingLayerName": "Effect",
                      "sortingOrder": 7},
                     {"type": "AnimatedSprite", "library": "CommonAnimation", "defaultClip": "Explosion Animation"}]}]}
    anchor = {"name": "Anchor", "position": [0, duel.ANCHOR_START],
              "components": body("kinematic", {"type": "BoxShapeComponent", "size": [0.5, 0.5], "isSensor": True}),
              "children": copy.deepcopy(next(o for o in duel.level20["objects"] if o.get("name") == "Anchor")["children"])}
    land = {"name": "Land", "position": [0, LEDGE_TOP - 0.25],
            "components": [*body("static", {"type": "BoxShapeComponent", "size": [5.4, 0.5], "friction": 0.9}),
                           sprite(L20, "platform_stone", "Platform", 2, [2.7, 0.7])]}
    cover_pts = [[-1.0, 0], [-0.25, 0.8], [0.25, 0.8], [1.0, 0]]
    cover = {"name": "Cover", "tag": "Respawn", "position": [6.3, FLOOR],
             "components": [*body("static", {"type": "PolygonShapeComponent", "points": cover_pts, "friction": 0.9}),
                            {"type": "PolygonFill", "points": cover_pts, "fillSprite": f"{L20}/ground_fill",
                             "fillTileSize": 2.0, "edgeSprite": f"{L20}/ground_edge", "edgeWidth": 0.3,
                             "sortingLayerName": "Platform", "sortingOrder": 1}]}
    lift_low, lift_high = FLOOR - 0.225, LEDGE_TOP - 0.225
    decor_ = [o for o in duel.level20["objects"] if o.get("name", "").startswith(("Torch", "Crystal", "Rock1", "Tree", "Sign"))]
    objs = [
        core_, sound_pool, {"prefab": "LevelHud"}, hud, count_in(), cam,
        ground("Arena", duel.arena, L20),
        stopper("FloorCatcher", [0, FLOOR - 0.3], [2 * WALL, 0.3], "Respawn"),
        stopper("FarLeft", [-20, 0], [0.5, 30], "Finish"), stopper("FarRight", [20, 0], [0.5, 30], "Finish"),
        {"name": "Fences", "active": False, "children": [fence("Left", -(WALL - 0.15)), fence("Right", WALL - 0.15)]},
        land, killer("Killer1", -2.45), killer("Killer2", 2.45),
        *lift("Lift1", -4.3, lift_low, lift_high), *lift("Lift2", 4.3, lift_low, lift_high),
        cover,
        ghost_ledge("HideLand1", -6.4, -0.45), ghost_ledge("HideLand2", 6.4, -0.45),
        anchor,
        {**cage, "name": "Cage", "position": [0, duel.CAGE_START]},
        {**sprite_ball("Pink", "captive", "Captive Death Animation", 0.45, 0.6, captive=True),
         "position": [0, duel.CAGE_START + 0.14 + 0.46]},
        {"name": "Spot1", "position": [-6.8, FLOOR]}, {"name": "Spot2", "position": [6.8, FLOOR]},
        shot, stone, *copy.deepcopy(decor_),
        {"prefab": "CtrlStar", "name": "Star1", "position": [-6.4, 0.55]},
        {"prefab": "CtrlStar", "name": "Star2", "position": [6.4, 0.55]},
        {"prefab": "CtrlStar", "name": "Star3", "position": [0, -2.2]},
        {**sprite_ball("Boss", "boss", "Glomper Death Animation", 0.48, 1.0, fences="Fences"),
         "position": [4.5, FLOOR + 0.48]},
        {"prefab": "CtrlBall", "position": [-4.5, FLOOR + 0.48]},
        {"name": "Level", "components": [
            {"type": "Level20", "playerController": "Ball", "bossBall": "Boss", "pink": "Pink",
             "playerHealth": "DuelHud/PlayerHealth", "bossHealth": "DuelHud/BossHealth", "healthDisplay": "DuelHud",
             "camera": "Main Camera", "trickPosition1": "Spot1", "trickPosition2": "Spot2",
             "bulletTemplate": "DuelShot", "stoneTemplate": "DuelStone",
             "killer1": "Killer1", "killer2": "Killer2", "hideLand1": "HideLand1", "hideLand2": "HideLand2",
             "platform1": "Lift1", "platform2": "Lift2", "anchor": "Anchor", "cage": "Cage", "land": "Land",
             "revoluteJoint": "Cage", "timerCountController": "CountIn", "animator": "Cage/Picture"},
            {"type": "LevelScriptController"}]},
    ]
    return {"objects": objs}
