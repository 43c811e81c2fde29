#!/usr/bin/env python3
"""Writes the duel prefabs (BossBall, BossCaptive, DuelCage, DuelShot, DuelStone, DuelFences, DuelHud,
DuelCountIn) and the scene Level20: a fenced arena under a fixed, shaking camera, the boss, the captive in
its cage hanging from an anchor above a spiked ledge, two lifts and two fading ledges.

    python3 assets/scenes/build_duel.py <repo root>

After a change that moves anything, make the solution again with tools/duelbot (usage at the top of its
main.cpp) or re-record it by hand, and check it with  glomper --headless --replay assets/replays/NAME.replay."""
from levelkit import *  # noqa: F401,F403  (ROOT, write, sprite, ground, ...)

L20 = "Level20Collection"
FLOOR = -3.2          # top of the arena floor
WALL = 8.3            # inner faces of the side walls
LEDGE_TOP = 0.6       # the land the cage is lowered onto
ANCHOR_START = 8.15   # the anchor sits off screen; the level lowers it to 7 and lets the cage go
CAGE_START = 1.9      # bottom of the hanging cage: 6.25 below the anchor, so it is let go 0.15 above the ledge
ROPE = ANCHOR_START - CAGE_START


def ball_picture(prefix, death_clip):
    """The living and the dead picture of a boss-like ball (under the player's ball, whose atlas differs, so
    the arena's balls draw in one run of each atlas)."""
    return [
        {"name": "Body", "components": [sprite(L20, f"{prefix}_full", "Player", 0)]},
        {"name": "Dead", "active": False, "position": [0, -0.5],
         "components": [sprite(L20, f"{prefix}_death_0", "Player", 1),
                        {"type": "AnimatedSprite", "library": "Level20Animation", "defaultClip": death_clip},
                        {"type": "AnimatorObserver", "collectionName": L20, "animationLib": "Level20Animation",
                         "animationName": death_clip, "isPlay": False, "sortingName": "Player", "sortingOrder": 3}]},
    ]


boss = {
    "name": "BossBall",
    "components": [
        {"type": "CircleShapeComponent", "radius": 0.48, "density": 1.0, "friction": 0.9, "restitution": 0.05},
        {"type": "Boss", "initBodyType": "dynamic", "isBullet": True,
         "refBody": "./Body", "refDead": "./Dead"},
    ],
    "children": ball_picture("boss", "Glomper Death Animation"),
}

captive = {
    "name": "Pink",
    "components": [
        {"type": "CircleShapeComponent", "radius": 0.45, "density": 0.6, "friction": 0.9, "restitution": 0.0},
        {"type": "Boss", "initBodyType": "dynamic", "refBody": "./Body", "refDead": "./Dead",
         "deathClip": "Captive Death Animation"},
    ],
    "children": ball_picture("captive", "Captive Death Animation"),
}

# The cage: a floor, two bars and a roof around the captive; its picture opens once it stands on the land.
cage = {
    "name": "Cage",
    "components": [
        {"type": "BoxShapeComponent", "size": [1.9, 0.14], "center": [0, 0.07], "density": 0.5, "friction": 0.9},
        {"type": "BoxShapeComponent", "size": [0.14, 2.25], "center": [-0.88, 1.19], "density": 0.5},
        {"type": "BoxShapeComponent", "size": [0.14, 2.25], "center": [0.88, 1.19], "density": 0.5},
        {"type": "BoxShapeComponent", "size": [1.9, 0.14], "center": [0, 2.3], "density": 0.5},
        # It hangs straight: a swinging cage could come down on a spike instead of the land.
        {"type": "PhysicsBodyComponent", "Type": "dynamic", "fixedRotation": True},
        {"type": "BaseObject", "initBodyType": "dynamic"},
        {"type": "RevoluteJointComponent", "ComponentA": "Anchor", "ComponentB": "Cage", "anchor": [0, ROPE]},
    ],
    "children": [
        {"name": "Picture",
         "components": [sprite("CommonCollection", "cage_open_0", "Object", 5),
                        {"type": "AnimatedSprite", "library": "Level20Animation", "defaultClip": "Cage Animation"},
                        {"type": "AnimatorObserver", "collectionName": "CommonCollection",
                         "animationLib": "Level20Animation", "animationName": "Cage Animation", "isPlay": False,
                         "sortingName": "Object", "sortingOrder": 5}]},
    ],
}

shot = {
    "name": "DuelShot", "active": False,
    "components": [
        {"type": "CircleShapeComponent", "radius": 0.18},
        {"type": "Bullet", "typeBullet": 0, "isBullet": True},
        {"type": "SpriteObserver", "collectionName": L20, "spriteName": "duel_shot", "sortingName": "Object",
         "sortingOrder": 6},
    ],
}

stone = {
    "name": "DuelStone", "active": False,
    "children": [
        {"name": "Rock", "components": [
            {"type": "CircleShapeComponent", "radius": 0.27, "density": 2},
            {"type": "Bullet", "typeBullet": 1, "explosionAnimator": "../Explosion"},
            {"type": "SpriteObserver", "collectionName": L20, "spriteName": "duel_stone", "sortingName": "Object",
             "sortingOrder": 6}]},
        {"name": "Explosion", "components": [
            {"type": "AnimatorObserver", "collectionName": "CommonCollection", "animationLib": "CommonAnimation",
             "animationName": "Explosion Animation", "isPlay": False, "sortingName": "Effect", "sortingOrder": 7}]},
    ],
}


def fence(name, x):
    # Fence posts on the side walls; they also catch the shots that miss. With the shots and stones (order 6),
    # which share their atlas, and above the common atlas's spikes, hook, chain and cage, which never reach
    # the walls: one batch for the arena's own pieces instead of two around them.
    return {"name": name, "position": [x, FLOOR],
            "components": [{"type": "BoxShapeComponent", "size": [0.3, 9], "center": [0, 4.5]},
                           {"type": "BulletRemover", "initBodyType": "static"}],
            "children": [{"name": f"Post{i}", "position": [0, i * 2.45],
                          "components": [sprite(L20, "fence", "Object", 6)]} for i in range(4)]}


fences = {"name": "Fences", "active": False,
          "children": [fence("Left", -(WALL - 0.15)), fence("Right", WALL - 0.15)]}


def bar(name, anchor, offset, icon, fill):
    # Drawn under the panels' dim (order 0), as the rest of the picture behind a panel is.
    return {"name": name, "layer": UI_LAYER,
            "components": [{"type": "UIProgressBarNew", "clippedSpriteBar": "./Fill"},
                           {"type": "HudAnchor", "hudCamera": "HUD/HudCamera", "anchor": anchor, "offset": offset}],
            "children": [
                {"name": "Icon", "layer": UI_LAYER, "position": [-1.55, 0],
                 "components": [sprite("UICollection", icon, "UI", -1, [0.6, 0.6])]},
                {"name": "Back", "layer": UI_LAYER, "components": [sprite("UICollection", "health_bg", "UI", -3, [0.55, 0.55])]},
                {"name": "Fill", "layer": UI_LAYER,
                 "components": [sprite("UICollection", fill, "UI", -2, [0.55, 0.55], kind="ClippedSprite")]}]}


# The ball's bar starts right of the star score, the boss's ends left of the pause button: at 4:3 both
# fit beside them, on wider screens they stay clear of the cage in the middle.
duel_hud = {
    "name": "DuelHud", "layer": UI_LAYER,
    "children": [bar("PlayerHealth", [0, 1], [5.65, -0.75], "hud_ball", "health_fill"),
                 bar("BossHealth", [1, 1], [-3.0, -0.75], "hud_boss", "health_fill_boss")],
}

# 3, 2, 1 over three seconds while nothing moves; then the word fades and the duel is on.
count_in = {
    "name": "CountIn", "layer": UI_LAYER,
    "components": [
        {"type": "HudAnchor", "hudCamera": "HUD/HudCamera", "anchor": [0.5, 0.5], "offset": [0, 0.6]},
        # Under the panels' dim (order 0) with the health bars: a pause during the count shows its panel
        # over the digit. Below the bars, so the atlas of digits does not split the HUD's batch in two.
        sprite("FontCollection", "digit_3", "UI", -5, [1.6, 1.6]),
        {"type": "AnimatedSprite", "library": "Level20Animation", "defaultClip": "Count Animation"},
        {"type": "Animator",
         "parameters": [{"name": "stop"}],
         "states": [
             {"name": "Count", "spriteClip": "Count Animation", "length": 3.0, "endEvent": "AnimationFinished",
              "tracks": [{"target": ".", "property": "alpha", "keys": [0, 1, 2.95, 1, 3.0, 0]}]},
             {"name": "Stopped", "tracks": [{"target": ".", "property": "alpha", "keys": [0, 0]}]}],
         "transitions": [{"from": "Count", "to": "Stopped", "conditions": [{"parameter": "stop", "value": True}]},
                         {"from": "Stopped", "to": "Count", "conditions": [{"parameter": "stop", "value": False}]}],
         "defaultState": "Count"},
        {"type": "TimerCountController", "Go": "CountIn/Go"},
    ],
    "children": [
        # Below the digits (gone by the time the word shows) and the health bars (which it never meets), so
        # those, on one atlas, draw in one batch; under a panel's dim (0) with them.
        {"name": "Go", "layer": UI_LAYER,
         "components": [{"type": "TextMesh"},
                        {"type": "TextMeshObserver", "collectionName": "FontCollection", "fontName": "TitleFont",
                         "text": "FIGHT!", "sortingName": "UI", "sortingOrder": -6, "color": [1, 0, 0, 0],
                         "spriteScaleRatio": [1.4, 1.4, 1]}]}],
}

PREFABS = [("BossBall", boss), ("BossCaptive", captive), ("DuelCage", cage), ("DuelShot", shot),
           ("DuelStone", stone), ("DuelFences", fences), ("DuelHud", duel_hud), ("DuelCountIn", count_in)]


# ---------------------------------------------------------------- the arena
def duel_camera():
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, -0.31, -10],
            "components": [{"type": "Camera", "depth": 0, "cullingMask": 0xFFFF & ~(1 << UI_LAYER),
                            "backgroundColor": [0.16, 0.12, 0.24, 1]},
                           # The arena is framed for the native 16:9 picture: a narrower screen sees it
                           # whole, with more sky and ground, rather than losing its sides.
                           {"type": "SpriteCamera", "keepWidthAspect": 1136 / 640},
                           {"type": "CameraShake", "shakeAmount": 0.12, "decreaseFactor": 1,
                            "background": "Main Camera/Sky"}],
            "children": [
                {"name": "Sky", "position": [0, 0, 20],
                 "components": [sprite("Background01Collection", "bg_sky", "Background", 0, [6.5, 1.1],
                                       [0.55, 0.42, 0.7, 1])]},
                {"name": "Mountains", "position": [0, -1.6, 19],
                 "components": [sprite("Background01Collection", "bg_mountains", "Background", 1, [1.0, 1.0],
                                       [0.45, 0.38, 0.55, 1])]},
                {"name": "Hills", "position": [0, -2.6, 18],
                 "components": [sprite("Background01Collection", "bg_hills_far", "Background", 2, [1.0, 1.0],
                                       [0.35, 0.3, 0.42, 1])]}]}


def lift(name, x, lo, hi):
    return [{"name": f"{name}Low", "position": [x, lo]}, {"name": f"{name}High", "position": [x, hi]},
            {"name": name, "position": [x, lo],
             "components": [{"type": "BoxShapeComponent", "size": [2.0, 0.45], "friction": 0.9},
                            {"type": "Platform", "initBodyType": "kinematic", "moveType": "STATE",
                             "direction": "VERTICAL", "state": False, "InputSpeed": 1.6, "InputSpeed2": 1.6,
                             "objectLimits": [f"{name}Low", f"{name}High"]},
                            sprite(L20, "platform_a", "Platform", 1, [1.0, 0.9])]}]


def hide_land(name, x, y):
    return {"name": name, "position": [x, y],
            "components": [{"type": "BoxShapeComponent", "size": [2.4, 0.45], "friction": 0.9},
                           {"type": "HideLand", "initBodyType": "static"},
                           {"type": "SpriteObserver", "collectionName": "CommonCollection", "spriteName": "hide_land",
                            "sortingName": "Platform", "sortingOrder": 2, "spriteScaleRatio": [1.2, 1.4, 1]}]}


def remover(name, pos, size):
    return {"name": name, "position": pos,
            "components": [{"type": "BoxShapeComponent", "size": size},
                           {"type": "BulletRemover", "initBodyType": "static"}]}


arena = [[-13, -8], [-13, 7], [-WALL, 7], [-WALL, FLOOR], [WALL, FLOOR], [WALL, 7], [13, 7], [13, -8]]
lift_low, lift_high = FLOOR - 0.225, LEDGE_TOP - 0.225
level20 = {"objects": [
    core, sound_pool, {"prefab": "LevelHud"}, {"prefab": "DuelHud"}, {"prefab": "DuelCountIn"},
    duel_camera(),
    ground("Arena", arena, L20),
    remover("FloorCatcher", [0, FLOOR - 0.3], [2 * WALL, 0.3]),
    remover("FarLeft", [-20, 0], [0.5, 30]), remover("FarRight", [20, 0], [0.5, 30]),
    {"prefab": "DuelFences", "name": "Fences"},
    # The land in the middle, spiked at both ends: the captive must be reached before it rolls off.
    {"name": "Land", "position": [0, LEDGE_TOP - 0.25],
     "components": [{"type": "BoxShapeComponent", "size": [5.4, 0.5], "friction": 0.9},
                    {"type": "BaseObject", "initBodyType": "static"},
                    sprite(L20, "platform_stone", "Platform", 1, [2.7, 0.7])]},  # with the lifts: one batch
    {"prefab": "Spikes", "name": "Killer1", "position": [-2.45, LEDGE_TOP],
     "components": [{"type": "BoxShapeComponent", "size": [0.5, 0.42], "center": [0, 0.21]},
                    {"type": "Sprite", "scale": [0.27, 1, 1]}]},
    {"prefab": "Spikes", "name": "Killer2", "position": [2.45, LEDGE_TOP],
     "components": [{"type": "BoxShapeComponent", "size": [0.5, 0.42], "center": [0, 0.21]},
                    {"type": "Sprite", "scale": [0.27, 1, 1]}]},
    *lift("Lift1", -4.3, lift_low, lift_high),
    *lift("Lift2", 4.3, lift_low, lift_high),
    # Cover from the shooting spot: a low mound that stops shots along the floor (the boss rolls over it).
    {"name": "Cover", "position": [6.3, FLOOR],
     "components": [{"type": "PolygonShapeComponent", "points": [[-1.0, 0], [-0.25, 0.8], [0.25, 0.8], [1.0, 0]],
                     "friction": 0.9},
                    {"type": "BulletRemover", "initBodyType": "static"},
                    {"type": "PolygonFill", "points": [[-1.0, 0], [-0.25, 0.8], [0.25, 0.8], [1.0, 0]],
                     "fillSprite": f"{L20}/ground_fill", "fillTileSize": 2.0, "edgeSprite": f"{L20}/ground_edge",
                     "edgeWidth": 0.3, "sortingLayerName": "Platform", "sortingOrder": 0}]},
    hide_land("HideLand1", -6.4, -0.45),
    hide_land("HideLand2", 6.4, -0.45),
    {"name": "Anchor", "position": [0, ANCHOR_START],
     "components": [{"type": "BoxShapeComponent", "size": [0.5, 0.5], "isSensor": True},
                    {"type": "BaseObject", "initBodyType": "kinematic", "isSensor": True}],
     "children": [{"name": "Hook", "components": [sprite("AnchorCollection", "anchor_hook", "Object", 4)]},
                  {"name": "Rope", "position": [0, -(ROPE - 2.3) / 2 - 0.3],
                  # Above the cage's ring (order 5), which shares its atlas: at one order the two would draw in
                  # the scene's order instead. Still first at 6, so the common atlas's run goes on through it.
                   "components": [sprite("RopeCollection", "chain_link", "Object", 6, [1.0, (ROPE - 2.3) / 0.5])]}]},
    {"prefab": "DuelCage", "name": "Cage", "position": [0, CAGE_START]},
    {"prefab": "BossCaptive", "name": "Pink", "position": [0, CAGE_START + 0.14 + 0.46]},
    {"name": "Spot1", "position": [-6.8, FLOOR]}, {"name": "Spot2", "position": [6.8, FLOOR]},
    shot, stone,
    decor("Torch1", L20, "decor_torch", [-7.6, FLOOR], 0.9, 1),
    decor("Torch2", L20, "decor_torch", [7.6, FLOOR], 0.9, 1),
    decor("Crystal1", L20, "decor_crystal", [-5.2, FLOOR], 0.8, 2),
    decor("Rock1", L20, "decor_rock", [-3.0, FLOOR], 0.7, 2),
    decor("Tree1", L20, "decor_dead_tree", [-1.4, FLOOR], 0.9, 0),
    decor("Crystal2", L20, "decor_crystal", [1.9, FLOOR], 0.6, 2),
    decor("Sign", L20, "sign_level", [-7.0, -0.225], 0.6, 3),
    {"prefab": "Star", "name": "Star1", "position": [-6.4, 0.55]},
    {"prefab": "Star", "name": "Star2", "position": [6.4, 0.55]},
    {"prefab": "Star", "name": "Star3", "position": [0, -2.2]},
    {"prefab": "BossBall", "name": "Boss", "position": [4.5, FLOOR + 0.48]},
    {"prefab": "Ball", "position": [-4.5, FLOOR + 0.48]},
    {"name": "Level",
     "components": [{"type": "Level20New", "player": "Ball",
                     "stars": ["Star1", "Star2", "Star3"], "checkinAds": [],
                     "bodyNeedRestart": ["Ball", "Boss", "Pink", "Cage", "Anchor", "Lift1", "Lift2",
                                         "HideLand1", "HideLand2"],
                     "jointNeedRestart": ["Cage"],
                     "bossBall": "Boss", "pink": "Pink",
                     "playerHealth": "DuelHud/PlayerHealth", "bossHealth": "DuelHud/BossHealth",
                     "healthDisplay": "DuelHud", "camera": "Main Camera",
                     "trickPosition1": "Spot1", "trickPosition2": "Spot2",
                     "bulletTemplate": "DuelShot", "stoneTemplate": "DuelStone",
                     "killer1": "Killer1", "killer2": "Killer2", "hideLand1": "HideLand1", "hideLand2": "HideLand2",
                     "platform1": "Lift1", "platform2": "Lift2",
                     "anchor": "Anchor", "cage": "Cage", "land": "Land", "revoluteJoint": "Cage",
                     "timerCountController": "CountIn"}]},
]}
# The boss carries the fences of this arena.
level20["objects"][-3]["components"] = [{"type": "Boss", "refFences": "Fences"}]

if __name__ == "__main__":  # build_family.py borrows the arena
    for name, obj in PREFABS:
        write(f"assets/prefabs/{name}.json", obj)
    write("assets/scenes/Level20.json", level20)
    print("ok")
