#!/usr/bin/env python3
"""Writes the scene Level14 (desert mesas: a spring, a moving platform over a spike pit, a swinging axe).

    python3 assets/scenes/build_late_levels.py <repo root>

After a change that moves anything, re-record the solutions in assets/replays (drop the "hash" line and run
glomper --headless --replay IN --record assets/replays/NAME.replay)."""
from levelkit import *  # noqa: F401,F403  (ROOT, write, sprite, core, camera, bounds, ground, ...)


def prefab(kind, name, pos, *components, rotation=None):
    o = {"prefab": kind, "name": name, "position": pos}
    if components:
        o["components"] = list(components)
    if rotation is not None:
        o["rotation"] = rotation
    return o


def marker(name, pos):
    return {"name": name, "position": pos}


def moving_platform(name, a, b, speed, coll, direction="HORIZONTAL", width=3.0):
    """An engine-driven platform shuttling between the markers <name>A and <name>B."""
    return [marker(f"{name}A", a), marker(f"{name}B", b),
            prefab("MechPlatform", name, a,
                   {"type": "Platform", "moveType": "ENGINE", "direction": direction,
                    "objectLimits": [f"{name}A", f"{name}B"], "InputSpeed": speed},
                   {"type": "BoxShapeComponent", "size": [width, 0.5]},
                   sprite(coll, "platform_a", "Platform", 1, [width / 2.0, 1.0]))]


# Level 14: a spring up onto the first mesa, a platform ferrying the ball over a spike pit, a slide down,
# and an axe swinging across the last stretch before the flag.
L14 = "Level14Collection"
l14_a = [[-14, -7], [-14, 12], [-12.2, 12], [-12.2, 0], [10.3, 0], [10.3, -1.7], [11.5, -1.7], [11.5, 4.5], [21.5, 4.5], [21.5, -1.5],
         [22, -1.5], [22, -7]]
l14_b = [[30.5, -7], [30.5, -1.5], [31, -1.5], [31, 4.5], [42, 4.5], [47, 0], [70.2, 0], [70.2, 12], [72, 12],
         [72, -7]]
level14 = {"objects": [
    core, sound_pool, {"prefab": "LevelHud"},
    camera(-3.2, 2, -3),
    *backdrop(-4.1, 62.1),
    bounds(-13, 71, -3.0, 14, [(-14, -2.7, 0.35), (7, -2.7, 0.4), (11.5, 1.2, 0.4), (21.5, 1.2, 0.4),
                               (31, 1.2, 0.4), (42, 1.2, 0.4), (47, -2.7, 0.4), (72, -2.7, 0.4)]),
    ground("GroundA", l14_a, L14),
    ground("GroundB", l14_b, L14),
    ground("PitFloor", [[21.5, -7], [21.5, -1.5], [31, -1.5], [31, -7]], L14),
    pit_wall("PitShade", [[21.4, -1.6], [21.4, 4.4], [31.1, 4.4], [31.1, -1.6]], L14, DESERT_ROCK),
    prefab("Spikes", "Spikes1", [3.5, 0]),
    prefab("Spikes", "PitSpikes1", [23.2, -1.5]), prefab("Spikes", "PitSpikes2", [25.1, -1.5]),
    prefab("Spikes", "PitSpikes3", [27.0, -1.5]), prefab("Spikes", "PitSpikes4", [28.9, -1.5]),
    prefab("MechLinearSpring", "Spring", [10.9, -0.13]),
    *moving_platform("Ferry", [23.1, 4.2], [29.4, 4.2], 2.6, L14),
    # a blunt mallet: it knocks the ball about (the object keeps its old name, which the solution's hash holds)
    prefab("HazardHammer", "Axe", [57, 4.3]),
    # the gallows the mallet hangs from: two posts and a beam, drawn behind the ball
    {"name": "AxePostL", "position": [53.2, 2.4], "components": [sprite(L14, "block", "Middleground", -2, [0.35, 4.8])]},
    {"name": "AxePostR", "position": [60.8, 2.4], "components": [sprite(L14, "block", "Middleground", -2, [0.35, 4.8])]},
    {"name": "AxeBeam", "position": [57, 4.55], "components": [sprite(L14, "platform_a", "Object", 4, [4.1, 1.0])]},
    decor("Sign", L14, "sign_level", [-9.5, 0], 1.0),
    hint("HintSpring", [-3.5, 3.6], "Land on the spring!"),
    hint("HintFerry", [17, 7.8], "Ride the platform"),
    hint("HintAxe", [52.5, 3.6], "Mind the hammer"),
    decor("Cactus1", L14, "decor_cactus", [-5.5, 0], 1.0, 0),
    decor("Rock1", L14, "decor_rock", [0.5, 0], 1.0, 1),
    decor("Bones1", L14, "decor_bones", [14.5, 4.5], 1.0, 2),
    decor("Bush1", L14, "decor_bush", [19.5, 4.5], 1.0, 2),
    decor("Cactus2", L14, "decor_cactus", [36, 4.5], 1.1, 0),
    decor("Rock2", L14, "decor_rock", [49.5, 0], 1.0, 1),
    decor("Cactus3", L14, "decor_cactus", [63.5, 0], 0.9, 0),
    decor("Bones2", L14, "decor_bones", [67.5, 0], 1.0, 2),
    {"prefab": "Star", "name": "Star1", "position": [11.0, 3.7]},
    {"prefab": "Star", "name": "Star2", "position": [26.3, 6.4]},
    {"prefab": "Star", "name": "Star3", "position": [57, 0.75]},
    {"prefab": "CheckPoint", "name": "CheckPoint1", "position": [50.5, 0]},
    {"prefab": "Goal", "name": "Goal", "position": [65, 1.4],
     "components": [{"type": "WinPoint", "startPosition": [65.46, 1.025, 0]}]},
    {"prefab": "Ball", "position": [-8, 0.5]},
    {"name": "Level", "components": [{"type": "LevelBase", "player": "Ball", "stars": ["Star1", "Star2", "Star3"],
                                      "checkinAds": ["CheckPoint1"],
                                      "bodyNeedRestart": ["Ball", "Goal", "Spring", "Ferry", "Axe"],
                                      "jointNeedRestart": ["Spring", "Axe"]}]},
]}
if __name__ == "__main__":
    write("assets/scenes/Level14.json", level14)
    print("ok")
