#!/usr/bin/env python3
"""Writes the scene Level17 (a lava cave: cracking and vanishing ledges over lava, a lift, spikes, fading
bridges over a lava lake, a ferry).

    python3 assets/scenes/build_cave_level.py <repo root>

After a change that moves anything, re-record the solutions in assets/replays (drop the "hash" line and run
glomper --headless --replay IN --record assets/replays/NAME.replay)."""
from levelkit import *  # noqa: F401,F403  (ROOT, write, sprite, core, camera, bounds, ground, ...)
from build_late_levels import prefab, moving_platform  # noqa: E402

L17 = "Level17Collection"
FLOOR = -7.0   # bottom of every ground mass and lava pool


def fill(name, pts, color, layer="Middleground", order=-1, edge=None, edge_width=0.5):
    c = {"type": "PolygonFill", "points": pts, "fillSprite": f"{L17}/ground_fill", "fillTileSize": 2.0,
         "fillColor": color, "sortingLayerName": layer, "sortingOrder": order}
    if edge:
        c.update({"edgeSprite": f"{L17}/{edge}", "edgeWidth": edge_width})
    return {"name": name, "components": [c]}


def lava(name, x0, x1, y):
    """A lava pool: the lava shader's fill from the cave floor up through its surface at `y` (the fill's local
    y = 0) and its heat glow above, drawn in front of the ball so a ball that drops in sinks out of sight, and
    a hole sensor just under the surface, so that ball is lost."""
    return [lava_pool(name, x0, x1, y, FLOOR),
            prefab("Hole", f"{name}Hole", [(x0 + x1) / 2, y - 0.6],
                   {"type": "BoxShapeComponent", "size": [x1 - x0, 0.6]})]


def crack(name, x, top):
    """A ledge that cracks after a second under the ball (the slab's top at `top`)."""
    return prefab("HazardCrack", name, [x, top - 0.25])


def vanish(name, x, top):
    """A block that is gone after half a second under the ball."""
    return prefab("HazardDisappear", name, [x, top - 0.25])


def bridge(name, x, top):
    """A bridge plank that fades while the ball is on it (it still carries the ball)."""
    return prefab("HazardHideLand", name, [x, top - 0.25])


def cave_camera(x, y):
    # The cave has no sky: a dark clear colour, with the rock wall and its fills drawn over it.
    return {"name": "Main Camera", "tag": "MainCamera", "position": [x, y, -10],
            "components": [{"type": "Camera", "depth": 0, "cullingMask": 0xFFFF & ~(1 << UI_LAYER),
                            "backgroundColor": [0.09, 0.06, 0.07, 1]},
                           {"type": "SpriteCamera"},
                           {"type": "CameraScrolling", "focusX": 0.4},
                           {"type": "ParallaxOption"}]}


# Level 17: a lava cave. Cracking and vanishing ledges over the first pool, a lift that crushes a ball caught
# under it up to a shelf with spikes, fading planks (one of them vanishes) over a lava lake, a drop, a ferry
# over the last pool, the flag.
X_MIN, X_MAX, Y_MIN, Y_MAX = -13.0, 85.0, -3.0, 14.0
ground_a = [[-14, FLOOR], [-14, 14], [-12.2, 14], [-12.2, 0], [3, 0], [3, FLOOR]]
# The lift rests in a shallow well, flush with the floor, so the ball rolls straight on.
ground_b = [[18, FLOOR], [18, 0], [22.3, 0], [23.4, -0.55], [26, -0.55], [26, 6], [34, 6], [34, FLOOR]]
ground_c = [[45, FLOOR], [45, 6], [50, 6], [53, 3], [56, 3], [56, FLOOR]]
ground_d = [[56, FLOOR], [56, 0], [58, 0], [58, FLOOR]]
ground_e = [[70, FLOOR], [70, 0], [84.2, 0], [84.2, 14], [86, 14], [86, FLOOR]]
# The cave roof, jagged like hanging rock, clear of every jump except over the first pool: there it comes down
# to a low tunnel, so no leap clears the ledges, with a chimney over the first gap where the first star hides
# (a jump from the end of the first ledge rises into it).
roof = [[-14, 16], [-14, 8.6], [-10, 7.0], [-7, 8.4], [-4, 7.2], [-1, 8.2], [1.2, 6.6], [2.6, 3.4], [5.5, 3.2],
        [7.5, 3.5], [8.5, 3.4], [8.6, 6.2], [10.8, 6.2], [13.6, 3.3], [16.4, 3.5], [18.2, 8.5],
        [19.5, 11.2], [22, 10.6], [26, 11.6], [30, 11.0], [34, 11.8], [38, 11.2],
        [42, 11.9], [46, 11.3], [50, 11.8], [53, 10.0], [56, 8.6], [59, 7.0], [62, 8.4], [65, 7.1], [68, 8.5],
        [71, 6.9], [74, 8.3], [77, 7.2], [80, 8.6], [83, 7.0], [86, 8.4], [86, 16]]
level17 = {"objects": [
    core, sound_pool, {"prefab": "LevelHud"},
    cave_camera(-3.2, 2),
    bounds(X_MIN, X_MAX, Y_MIN, Y_MAX,
           [(-14, -2.4, 0.35), (17, -2.4, 0.4), (21.5, -1.2, 0.4), (26, -1.2, 0.4), (28.5, 2.2, 0.4), (33, 1.8, 0.4),
            (46, 1.8, 0.4), (50, 1.4, 0.4), (53, -0.5, 0.4), (56, -2.4, 0.4), (86, -2.4, 0.4)]),
    # The rock wall behind everything, darker up high where the torchlight does not reach.
    fill("CaveWall", [[-14, FLOOR], [-14, 16], [86, 16], [86, FLOOR]], [0.26, 0.17, 0.16, 1], "Middleground", -3),
    fill("CaveWallHigh", [[-14, 9], [-14, 16], [86, 16], [86, 9]], [0.18, 0.12, 0.12, 0.6], "Middleground", -2),
    ground("GroundA", ground_a, L17),
    ground("GroundB", ground_b, L17),
    ground("GroundC", ground_c, L17),
    ground("GroundD", ground_d, L17),
    ground("GroundE", ground_e, L17),
    {"name": "Roof", "components": [
        {"type": "PhysicsBodyComponent", "Type": "static"},
        {"type": "ChainShapeComponent", "points": roof, "loop": True, "friction": 0.9},
        {"type": "PolygonFill", "points": roof, "fillSprite": f"{L17}/ground_fill", "fillTileSize": 2.0,
         "fillColor": [0.72, 0.62, 0.6, 1], "sortingLayerName": "Platform", "sortingOrder": 0}]},
    *lava("Lava1", 3, 18, -1.2),
    *lava("Lava2", 34, 45, 2.6),
    *lava("Lava3", 58, 70, -1.2),
    # The first pool: crack, vanish (raised, with the first star above it), crack.
    crack("Crack1", 6.2, 0.0),
    vanish("Vanish1", 10.4, 1.0),
    crack("Crack2", 14.6, 0.0),
    # The lift runs up the face of the shelf; the shelf carries two spike beds.
    *moving_platform("Lift", [24.4, -0.3], [24.4, 6.2], 2.4, L17, "VERTICAL"),
    prefab("Spikes", "Spikes1", [29.2, 6]),
    prefab("Spikes", "Spikes2", [31.4, 6]),
    # Fading planks over the lake; the middle one is a vanishing block.
    bridge("Bridge1", 35.6, 6.0),
    vanish("Vanish2", 38.6, 6.0),
    bridge("Bridge2", 41.6, 6.0),
    bridge("Bridge3", 43.9, 6.0),
    # The last pool: a ferry, then one cracking ledge before the far shore.
    *moving_platform("Ferry", [60.2, -0.25], [65.0, -0.25], 2.2, L17),
    crack("Crack3", 68.6, 0.0),
    decor("Sign", L17, "sign_level", [-9.5, 0], 1.0),
    hint("HintCrack", [-5.0, 4.0], "Ledges crack: keep moving!"),
    hint("HintLift", [21.0, 4.6], "Wait for the lift"),
    hint("HintBridge", [36.5, 10.9], "Planks fade... one falls!"),
    decor("Torch1", L17, "decor_torch", [-6, 0], 1.0, 0),
    decor("Crystal1", L17, "decor_crystal", [-2.2, 0], 1.0, 1),
    decor("Rock1", L17, "decor_rock", [0.8, 0], 0.9, 1),
    decor("Torch2", L17, "decor_torch", [19.0, 0], 1.0, 0),
    decor("Torch3", L17, "decor_torch", [27.2, 6], 1.0, 0),
    decor("Crystal2", L17, "decor_crystal", [33.0, 6], 0.9, 1),
    decor("DeadTree1", L17, "decor_dead_tree", [47.5, 6], 1.0, 0),
    decor("Rock2", L17, "decor_rock", [54.5, 3], 1.0, 1),
    decor("Torch4", L17, "decor_torch", [57.0, 0], 1.0, 0),
    decor("Torch6", L17, "decor_torch", [46.2, 6], 1.0, 0),
    decor("Crystal4", L17, "decor_crystal", [51.6, 4.4], 0.8, 1),
    decor("Rock3", L17, "decor_rock", [-11.2, 0], 0.8, 1),
    decor("Crystal5", L17, "decor_crystal", [19.8, 0], 0.8, 1),
    decor("Crystal3", L17, "decor_crystal", [72.0, 0], 1.1, 1),
    decor("DeadTree2", L17, "decor_dead_tree", [81.5, 0], 0.9, 0),
    decor("Torch5", L17, "decor_torch", [75.5, 0], 1.0, 0),
    {"prefab": "Star", "name": "Star1", "position": [10.2, 4.0]},
    {"prefab": "Star", "name": "Star2", "position": [30.3, 8.6]},
    {"prefab": "Star", "name": "Star3", "position": [38.6, 8.8]},
    {"prefab": "CheckPoint", "name": "CheckPoint1", "position": [49.0, 6]},
    {"prefab": "Goal", "name": "Goal", "position": [79, 1.4],
     "components": [{"type": "WinPoint", "startPosition": [79.46, 1.025, 0]}]},
    {"prefab": "Ball", "position": [-8, 0.5]},
    level_object(["Star1", "Star2", "Star3"], ["CheckPoint1"],
                 ["Ball", "Goal", "Crack1", "Vanish1", "Crack2", "Lift", "Vanish2", "Bridge1", "Bridge2",
                  "Bridge3", "Ferry", "Crack3"]),
]}

if __name__ == "__main__":
    write("assets/scenes/Level17.json", level17)
    print("ok")
