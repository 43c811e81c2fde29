#!/usr/bin/env python3
"""Writes the level prefabs (Ball, Star, Goal, CheckPoint, Spikes, Hole, LevelHud) and the scenes Level1 and
Level2. Ground outlines feed both the chain collider and the drawn fill, so art and physics agree.

    python3 assets/scenes/build_early_levels.py <repo root>

After a change that moves anything, re-record the solutions in assets/replays (their final-state hashes
change): drop the "hash" line and run  glomper --headless --replay IN --record assets/replays/NAME.replay."""
from levelkit import *  # noqa: F401,F403  (ROOT, write, sprite, ground, ...)

# ---------------------------------------------------------------- prefabs
ball = {
    "name": "Ball", "tag": "Player",
    "components": [
        {"type": "CircleShapeComponent", "radius": 0.48, "density": 1.0, "friction": 0.9, "restitution": 0.05},
        {"type": "Player", "initBodyType": "dynamic", "isBullet": True},
    ],
}

star = {
    "name": "Star",
    "components": [
        {"type": "CircleShapeComponent", "radius": 0.42, "isSensor": True},
        {"type": "Star", "initBodyType": "static", "isSensor": True, "stand": "./Stand", "move": "./Move"},
        {"type": "Animator",
         "parameters": [{"name": "Take"}],
         "states": [
             {"name": "Idle", "loop": True, "tracks": [
                 {"target": "./Stand", "property": "position", "keys": [0, 0, 0, 0.8, 0, 0.12, 1.6, 0, 0]}]},
             {"name": "Take", "tracks": [
                 {"target": "./Move", "property": "active", "keys": [0, 1, 0.45, 0]},
                 {"target": "./Move", "property": "scale", "keys": [0, 0.6, 0.6, 0.45, 1.4, 1.4]},
                 {"target": "./Move", "property": "position", "keys": [0, 0, 0, 0.45, 0, 0.9]},
                 {"target": "./Move", "property": "alpha", "keys": [0, 1, 0.45, 0]}]}],
         "transitions": [{"from": "Any", "to": "Take", "conditions": [{"parameter": "Take", "value": True}]},
                         {"from": "Take", "to": "Idle", "conditions": [{"parameter": "Take", "value": False}]}],
         "defaultState": "Idle"},
    ],
    "children": [
        {"name": "Stand", "components": [sprite("CommonCollection", "star", "Object", 3)]},
        {"name": "Move", "active": False, "components": [sprite("CommonCollection", "star_take_0", "Effect", 1)]},
    ],
}

# The goal: origin 1.4 above the ground; the flag rests low on the pole and climbs it when reached.
goal = {
    "name": "Goal",
    "components": [
        {"type": "BoxShapeComponent", "size": [1.0, 4.2], "center": [0.25, 0.7], "isSensor": True},
        {"type": "WinPoint", "initBodyType": "static", "isSensor": True, "flag": "./Flag"},
        {"type": "Animator",
         "parameters": [{"name": "Move"}],
         "states": [
             {"name": "Rest"},
             {"name": "Raise", "endEvent": "EndAnimation", "tracks": [
                 {"target": "./Flag", "property": "position", "keys": [0, 0.46, -0.375, 1.1, 0.46, 2.95]}]}],
         "transitions": [{"from": "Rest", "to": "Raise", "conditions": [{"parameter": "Move", "value": True}]},
                         {"from": "Raise", "to": "Rest", "conditions": [{"parameter": "Move", "value": False}]}],
         "defaultState": "Rest"},
    ],
    "children": [
        {"name": "Pole", "position": [0.27, -1.4],
         "components": [sprite("CommonCollection", "goal_pole", "Object", 1)]},
        {"name": "Base", "position": [0.27, -1.4],
         "components": [sprite("CommonCollection", "goal_base", "Object", 2)]},
        {"name": "Flag", "position": [0.46, -0.375],
         "components": [
             sprite("CommonCollection", "flag_0", "Object", 3),
             {"type": "AnimatedSprite", "library": "CommonAnimation", "defaultClip": "Flag Animation",
              "playAutomatically": True}]},
    ],
}

checkpoint = {
    "name": "CheckPoint",
    "components": [
        {"type": "BoxShapeComponent", "size": [0.45, 2.5], "center": [0, 1.25], "isSensor": True},
        {"type": "CheckPointAds", "initBodyType": "static", "isSensor": True, "checkObj": "./Checked"},
    ],
    "children": [
        {"name": "Post", "components": [sprite("CommonCollection", "checkpoint_unchecked", "Object", 1)]},
        {"name": "Checked", "active": False,
         "components": [sprite("CommonCollection", "checkpoint_checked", "Object", 2)]},
    ],
}

spikes = {
    "name": "Spikes",
    "components": [
        {"type": "BoxShapeComponent", "size": [1.8, 0.42], "center": [0, 0.21], "friction": 0.2},
        {"type": "Spike", "initBodyType": "static"},
        sprite("CommonCollection", "spikes", "Object", 4),
    ],
}

hole = {
    "name": "Hole",
    "components": [
        {"type": "BoxShapeComponent", "size": [3, 0.6], "isSensor": True},
        {"type": "Hole", "initBodyType": "static", "isSensor": True},
    ],
}


def button(name, spr, pos, click_type, extra=None, scale=0.85, size=None):
    comps = [sprite("UICollection", spr, "UI", 5, [scale, scale]),
             {"type": "UIItem", "sendMessageTarget": ".", "SendMessageOnClickMethodName": "Click"}]
    if size:
        comps[1]["size"] = size
    c = {"type": click_type}
    if extra:
        c.update(extra)
    comps.append(c)
    return {"name": name, "layer": UI_LAYER, "position": pos, "components": comps}


def star_slot(name, pos, full, empty, scale):
    return {"name": name, "layer": UI_LAYER, "position": pos,
            "components": [{"type": "StarScoreHandler", "star": "./On", "noStar": "./Off"}],
            "children": [
                {"name": "On", "layer": UI_LAYER, "active": False,
                 "components": [sprite("UICollection", full, "UI", 7, [scale, scale])]},
                {"name": "Off", "layer": UI_LAYER, "components": [sprite("UICollection", empty, "UI", 6, [scale, scale])]}]}


def text(name, pos, txt, font="HudFont", scale=0.02, color=None, order=8):
    c = {"type": "TextMesh", "font": font, "text": txt, "sortingLayerName": "UI", "sortingOrder": order,
         "scale": [scale, scale, 1]}
    if color:
        c["color"] = color
    return {"name": name, "layer": UI_LAYER, "position": pos, "components": [c]}


def observed_text(name, pos, font, scale, color, anchor, wrap=0, max_chars=64, order=8):
    """A label whose text a component sets at run time, bound to its font once FontCollection is loaded."""
    c = {"type": "TextMeshObserver", "collectionName": "FontCollection", "fontName": font, "text": "",
         "sortingName": "UI", "sortingOrder": order, "color": color, "spriteScaleRatio": [scale, scale, 1],
         "anchor": anchor, "maxChars": max_chars}
    if wrap:
        c["wordWrapLength"] = wrap
    return {"name": name, "layer": UI_LAYER, "position": pos, "components": [c]}


def dimmer():
    # From the always-loaded UI atlas, wide enough for any landscape view.
    return {"name": "Dim", "layer": UI_LAYER,
            "components": [sprite("UICollection", "white", "UI", 0, [400, 200], [0, 0, 0, 0.55])]}


def panel(name, art, title, children, title_y=2.68):
    kids = [dimmer(),
            {"name": "Panel", "layer": UI_LAYER, "components": [sprite("UICollection", art, "UI", 2, [0.95, 0.95])]}]
    if title:
        # Centred in the panel's header strip, clear of its lower edge.
        kids.append({"name": "Title", "layer": UI_LAYER, "position": [0, title_y],
                     "components": [sprite("UICollection", title, "UI", 4, [0.8, 0.8])]})
    return {"name": name, "layer": UI_LAYER, "active": False,
            "components": [{"type": "HudAnchor", "hudCamera": "HUD/HudCamera", "anchor": [0.5, 0.5]}],
            "children": kids + children}


hud = {
    "name": "HUD", "layer": UI_LAYER,
    "children": [
        {"name": "HudCamera", "layer": UI_LAYER, "position": [0, 0, -10],
         "components": [{"type": "Camera", "depth": 1, "clearFlags": "Depth", "cullingMask": 1 << UI_LAYER},
                        {"type": "SpriteCamera"}]},
        {"name": "Score", "layer": UI_LAYER,
         "components": [{"type": "HudAnchor", "hudCamera": "HUD/HudCamera", "anchor": [0, 1], "offset": [2.0, -0.75]}],
         "children": [
             {"name": "Plate", "layer": UI_LAYER, "components": [sprite("UICollection", "hud_plate", "UI", 3, [0.9, 0.9])]},
             star_slot("Star1", [-0.9, 0], "star_full", "star_empty", 0.5),
             star_slot("Star2", [0, 0], "star_full", "star_empty", 0.5),
             star_slot("Star3", [0.9, 0], "star_full", "star_empty", 0.5)]},
        dict(button("PauseButton", "btn_pause", [0, 0], "PauseGameClick", scale=0.8, size=[1.6, 1.6]),
             components=button("PauseButton", "btn_pause", [0, 0], "PauseGameClick", scale=0.8, size=[1.6, 1.6])["components"] +
             [{"type": "HudAnchor", "hudCamera": "HUD/HudCamera", "anchor": [1, 1], "offset": [-0.9, -0.85]}]),
        {"name": "Controls", "layer": UI_LAYER,
         "components": [{"type": "TouchControls", "left": "HUD/Dpad/Left", "right": "HUD/Dpad/Right",
                         "buttonA": "HUD/Buttons/A", "buttonB": "HUD/Buttons/B",
                         "dpad": "HUD/Dpad", "buttons": "HUD/Buttons"}]},
        {"name": "Dpad", "layer": UI_LAYER,
         "components": [{"type": "HudAnchor", "hudCamera": "HUD/HudCamera", "anchor": [0, 0], "offset": [2.3, 1.75]}],
         "children": [
             {"name": "Base", "layer": UI_LAYER, "components": [sprite("UICollection", "dpad_base", "UI", 1, [0.95, 0.95])]},
             {"name": "Left", "layer": UI_LAYER, "position": [-0.95, 0],
              "components": [sprite("UICollection", "dpad_left", "UI", 2, [0.9, 0.9]),
                             {"type": "UIItem", "size": [2.0, 3.2], "offset": [-0.3, 0]}]},
             {"name": "Right", "layer": UI_LAYER, "position": [0.95, 0],
              "components": [sprite("UICollection", "dpad_right", "UI", 2, [0.9, 0.9]),
                             {"type": "UIItem", "size": [2.0, 3.2], "offset": [0.3, 0]}]}]},
        {"name": "Buttons", "layer": UI_LAYER,
         "components": [{"type": "HudAnchor", "hudCamera": "HUD/HudCamera", "anchor": [1, 0], "offset": [-1.9, 1.6]}],
         "children": [
             {"name": "A", "layer": UI_LAYER, "position": [0.55, 0.45],
              "components": [sprite("UICollection", "btn_a", "UI", 2, [0.85, 0.85]),
                             {"type": "UIItem", "size": [2.0, 2.2]}]},
             {"name": "B", "layer": UI_LAYER, "position": [-1.3, -0.45],
              "components": [sprite("UICollection", "btn_b", "UI", 2, [0.75, 0.75]),
                             # narrower than its picture's neighbourhood so it never shares a point with "A"
                             {"type": "UIItem", "size": [1.6, 2.0]}]}]},
        panel("PausePanel", "panel_pause", None, [
            # The caption is the panel's title, in its header strip.
            text("Caption", [0, 2.36], "Paused  01/20", "TitleFont", 0.52, [1, 1, 1, 1]),
            button("Menu", "btn_menu", [-1.8, -0.3], "MenuGameClick", scale=0.75),
            button("Resume", "btn_resume", [0, -0.3], "ResumeGameClick", scale=1.0),
            button("Restart", "btn_restart", [1.8, -0.3], "RestartGameClick", {"restartStar": True}, 0.75)]),
        panel("OverPanel", "panel_gameover", "title_game_over", [
            text("Hint", [0, 0.85], "Try again!", "TitleFont", 0.7, [0.9, 0.22, 0.2, 1]),
            button("Menu", "btn_menu", [-2.0, -0.8], "MenuGameClick", scale=0.75),
            button("Restart", "btn_restart", [0, -0.8], "RestartGameClick", {"restartStar": False}, 1.0),
            {"name": "Skip", "layer": UI_LAYER, "position": [2.0, -0.8],
             "components": [sprite("UICollection", "btn_skip", "UI", 5, [0.75, 0.75]),
                            {"type": "UIItem", "sendMessageTarget": "HUD/OverPanel",
                             "SendMessageOnClickMethodName": "btnClick"}],
             "children": [{"name": "Video", "layer": UI_LAYER, "position": [0.45, 0.45],
                           "components": [sprite("UICollection", "icon_video", "UI", 6, [0.6, 0.6])]},
                          # One line across the panel under the row of buttons (a child of the button,
                          # so it goes with it on the last level).
                          {"name": "Offer", "layer": UI_LAYER, "position": [-2.0, -1.25],
                           "components": [{"type": "TextMeshObserver", "collectionName": "FontCollection",
                                           "fontName": "TextFont", "text": "", "sortingName": "UI",
                                           "sortingOrder": 7, "color": [0.45, 0.3, 0.2, 1],
                                           "spriteScaleRatio": [0.7, 0.7, 1], "anchor": "MiddleCenter",
                                           "maxChars": 64}]}]}]),
        panel("CompletePanel", "panel_complete", "title_level_complete", [
            star_slot("Star1", [-1.45, 0.55], "star_full", "star_empty", 1.0),
            star_slot("Star2", [0, 0.8], "star_full", "star_empty", 1.15),
            star_slot("Star3", [1.45, 0.55], "star_full", "star_empty", 1.0),
            button("Menu", "btn_menu", [-1.8, -1.35], "MenuGameClick", scale=0.75),
            button("Restart", "btn_restart", [0, -1.35], "RestartGameClick", {"restartStar": True}, 0.75),
            button("Next", "btn_next", [1.8, -1.35], "NextGameClick", scale=0.95)]),
        panel("CheckInPanel", "panel_dialog", "title_check_in", [
            # The dialog's own texts: the question and the video's status line, set by its AdsClick.
            observed_text("Question", [0, 0.62], "TextFont", 1.1, [0.35, 0.25, 0.2, 1], "MiddleCenter", 0, 48),
            observed_text("Status", [0, -0.12], "TextFont", 0.62, [0.45, 0.3, 0.2, 1], "MiddleCenter", 0, 48),
            {"name": "Yes", "layer": UI_LAYER, "position": [1.3, -1.0],
             "components": [sprite("UICollection", "btn_ok", "UI", 5, [0.85, 0.85]),
                            {"type": "UIItem", "sendMessageTarget": "HUD/CheckInPanel",
                             "SendMessageOnClickMethodName": "btnYesOnClick"}],
             "children": [{"name": "Video", "layer": UI_LAYER, "position": [0.45, 0.45],
                           "components": [sprite("UICollection", "icon_video", "UI", 6, [0.6, 0.6])]}]},
            {"name": "No", "layer": UI_LAYER, "position": [-1.3, -1.0],
             "components": [sprite("UICollection", "btn_cancel", "UI", 5, [0.85, 0.85]),
                            {"type": "UIItem", "sendMessageTarget": "HUD/CheckInPanel",
                             "SendMessageOnClickMethodName": "btnNoOnClick"}]}], title_y=2.1),
        # A labelled pill under whichever panel shows it.
        {"name": "Walkthrough", "layer": UI_LAYER, "active": False,
         "components": [sprite("UICollection", "btn_wide_blue", "UI", 9, [0.62, 0.62]),
                        {"type": "UIItem", "sendMessageTarget": ".", "SendMessageOnClickMethodName": "Click"},
                        {"type": "WalkthroughGameClick"},
                        {"type": "HudAnchor", "hudCamera": "HUD/HudCamera", "anchor": [0.5, 0.5], "offset": [0, -4.15]}],
         "children": [dict(text("Label", [0, 0.04], "Walkthrough", "ButtonFont", 0.62, [1, 1, 1, 1], order=10),
                           components=[dict(text("Label", [0, 0], "Walkthrough", "ButtonFont", 0.62, [1, 1, 1, 1],
                                                 order=10)["components"][0], anchor="MiddleCenter")])]},
    ],
}
# Hints show as tips in the top row, between the star pill and the pause button (HintTip), on a plate like
# the pill's: its rounded ends (36 of 224 texels) keep their shape whatever the text's length.
hud["children"].insert(next(i for i, c in enumerate(hud["children"]) if c["name"] == "Buttons") + 1, {
    "name": "Tip", "layer": UI_LAYER,
    "components": [{"type": "HintTip", "hudCamera": "HUD/HudCamera", "plate": "HUD/Tip/Plate",
                    "label": "HUD/Tip/Label", "after": "HUD/Score", "before": "HUD/PauseButton"}],
    "children": [
        {"name": "Plate", "layer": UI_LAYER,
         "components": [dict(sprite("UICollection", "hud_plate", "UI", 3, kind="SlicedSprite"),
                             dimensions=[224, 72], borderLeft=0.16, borderRight=0.16, borderTop=0.45,
                             borderBottom=0.45)]},
        text("Label", [0, 0], "", "HudFont", 0.75, [1, 1, 1, 1])]})
panels = {c["name"]: c for c in hud["children"]}
panels["PausePanel"]["components"].append({"type": "PauseBackgroundHandler", "textMesh": "HUD/PausePanel/Caption"})
panels["OverPanel"]["components"].append({"type": "GameOverHolder", "btnSkipLevel": "HUD/OverPanel/Skip",
                                          "videoIcon": "HUD/OverPanel/Skip/Video",
                                          "txtSkipLevelAds": "HUD/OverPanel/Skip/Offer"})
panels["CheckInPanel"]["components"].append({"type": "AdsClick", "txt": "HUD/CheckInPanel/Status",
                                             "title": "HUD/CheckInPanel/Question",
                                             "videoIcon": "HUD/CheckInPanel/Yes/Video"})
for name, ok, cancel in [("PausePanel", "Resume", None), ("OverPanel", "Restart", None),
                         ("CompletePanel", "Next", "Restart"), ("CheckInPanel", "Yes", "No")]:
    sc = {"type": "PanelShortcut", "confirm": f"HUD/{name}/{ok}"}
    if cancel:
        sc["cancel"] = f"HUD/{name}/{cancel}"
    panels[name]["components"].append(sc)
# The last level shows no skip and no next button: the rest stay centred.
panels["OverPanel"]["components"].append(
    {"type": "ButtonRow", "buttons": ["HUD/OverPanel/Menu", "HUD/OverPanel/Restart", "HUD/OverPanel/Skip"],
     "spacing": 2.0})
panels["CompletePanel"]["components"].append(
    {"type": "ButtonRow", "buttons": ["HUD/CompletePanel/Menu", "HUD/CompletePanel/Restart", "HUD/CompletePanel/Next"],
     "spacing": 1.8})
panels["CompletePanel"]["components"].append(
    {"type": "CompleteBackgroundHandler",
     "stars": ["HUD/CompletePanel/Star1", "HUD/CompletePanel/Star2", "HUD/CompletePanel/Star3"]})

for name, obj in [("Ball", ball), ("Star", star), ("Goal", goal), ("CheckPoint", checkpoint), ("Spikes", spikes),
                  ("Hole", hole), ("LevelHud", hud)]:
    write(f"assets/prefabs/{name}.json", obj)


# Level 1: rolling, a bump, a pit to jump, a plateau with a high platform, the flag.
L1 = "Level01Collection"
l1_ground = [[-14, -7], [-14, 9], [-12.2, 9], [-12.2, 0], [4, 0], [5.5, 0.55], [8, 0.55], [9.5, 0], [14, 0],
             [14.25, -1.5], [16.75, -1.5], [17, 0], [26, 0], [29, 1.5], [37, 1.5], [39.5, 0], [60.2, 0],
             [60.2, 9], [62, 9], [62, -7]]
level1 = {"objects": [
    core, sound_pool, {"prefab": "LevelHud"},
    camera(-3.2, 2, -3),
    *backdrop(-4.1, 52.1),
    bounds(-13, 61, -3.0, 11, [(-14, -2.7, 0.35), (20, -2.7, 0.4), (26, -2.7, 0.4), (29, -1.5, 0.4),
                               (37, -1.5, 0.4), (39.5, -2.7, 0.4), (62, -2.7, 0.4)]),
    ground("Ground", l1_ground, L1),
    platform("HighPlatform", [34.8, 4.2], L1),
    decor("Sign", L1, "sign_level", [-9.5, 0], 1.0),
    hint("HintRoll", [-3.5, 3.2], "Roll with the pad"),
    hint("HintJump", [11.6, 3.6], "A jumps!"),
    hint("HintHigh", [24.5, 4.6], "Hold A to jump higher"),
    decor("Arrow", "CommonCollection", "sign_arrow", [43.2, 0], 0.9, 1),
    decor("Tree1", L1, "decor_tree", [-5.5, 0], 1.0, 0),
    decor("Bush1", L1, "decor_bush", [2.2, 0], 1.0, 2),
    decor("Flower1", L1, "decor_flower", [11.5, 0], 1.0, 2),
    decor("Rock1", L1, "decor_rock", [21, 0], 1.0, 1),
    decor("Tree2", L1, "decor_tree", [30.2, 1.5], 1.1, 0),
    decor("Bush2", L1, "decor_bush", [41, 0], 1.0, 2),
    decor("Tree3", L1, "decor_tree", [47, 0], 0.9, 0),
    decor("Flower2", L1, "decor_flower", [50.5, 0], 1.0, 2),
    {"prefab": "Star", "name": "Star1", "position": [6.8, 1.35]},
    {"prefab": "Star", "name": "Star2", "position": [15.5, 2.1]},
    {"prefab": "Star", "name": "Star3", "position": [33.1, 6.0]},
    {"prefab": "CheckPoint", "name": "CheckPoint1", "position": [46, 0]},
    {"prefab": "Goal", "name": "Goal", "position": [54, 1.4],
     "components": [{"type": "WinPoint", "startPosition": [54.46, 1.025, 0]}]},
    {"prefab": "Ball", "position": [-8, 0.5]},
    level_object(["Star1", "Star2", "Star3"], ["CheckPoint1"], ["Ball", "Goal"]),
]}

# Level 2: spikes on the flat, a hole with a deep drop, spikes guarding a ledge, the flag.
L2 = "Level02Collection"
l2_a = [[-14, -7], [-14, 9], [-12.2, 9], [-12.2, 0], [20, 0], [21.5, 1.2], [25, 1.2], [25, -7]]
l2_b = [[29, -7], [29, 1.2], [36, 1.2], [37.5, 2.6], [44, 2.6], [45.5, 0], [62.2, 0], [62.2, 9], [64, 9], [64, -7]]
level2 = {"objects": [
    core, sound_pool, {"prefab": "LevelHud"},
    camera(-3.2, 2, -3),
    *backdrop(-4.1, 54.1),
    bounds(-13, 63, -3.0, 11, [(-14, -2.7, 0.35), (19, -2.7, 0.4), (22, -1.9, 0.4), (36, -1.9, 0.4),
                               (38, -0.9, 0.4), (44, -0.9, 0.4), (46, -2.7, 0.4), (64, -2.7, 0.4)]),
    ground("GroundA", l2_a, L2),
    ground("GroundB", l2_b, L2),
    ground("PitFloor", [[23, -9], [23, -6.5], [31, -6.5], [31, -9]], L2),
    pit_wall("PitShade", [[24.9, -7], [24.9, 1.1], [29.1, 1.1], [29.1, -7]], L2),
    platform("Ledge", [40.5, 5.0], L2),
    decor("Sign", L2, "sign_level", [-9.5, 0], 1.0),
    hint("HintSpikes", [-3.5, 3.4], "Spikes hurt: jump them!"),
    hint("HintHole", [17.5, 4.2], "Don't fall in the hole"),
    decor("Tree1", L2, "decor_tree", [-4.5, 0], 1.0, 0),
    decor("Rock1", L2, "decor_rock", [3, 0], 1.0, 1),
    decor("Bush1", L2, "decor_bush", [16.5, 0], 1.0, 2),
    decor("Flower1", L2, "decor_flower", [31, 1.2], 1.0, 2),
    decor("Tree2", L2, "decor_tree", [49, 0], 1.0, 0),
    decor("Bush2", L2, "decor_bush", [56.5, 0], 1.0, 2),
    {"prefab": "Spikes", "name": "Spikes1", "position": [8, 0]},
    {"prefab": "Spikes", "name": "Spikes2", "position": [13.5, 0]},
    {"prefab": "Spikes", "name": "Spikes3", "position": [40.6, 2.6]},
    {"prefab": "Hole", "name": "Hole", "position": [27, -3.2], "components": [{"type": "BoxShapeComponent", "size": [4, 0.6]}]},
    {"prefab": "Star", "name": "Star1", "position": [8, 2.4]},
    {"prefab": "Star", "name": "Star2", "position": [27, 5.6]},
    {"prefab": "Star", "name": "Star3", "position": [40.5, 6.2]},
    {"prefab": "Goal", "name": "Goal", "position": [56, 1.4],
     "components": [{"type": "WinPoint", "startPosition": [56.46, 1.025, 0]}]},
    {"prefab": "Ball", "position": [-8, 0.5]},
    level_object(["Star1", "Star2", "Star3"], [], ["Ball", "Goal"]),
]}

write("assets/scenes/Level1.json", level1)
write("assets/scenes/Level2.json", level2)
print("ok")
