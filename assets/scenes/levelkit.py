"""Shared pieces for the level scene generators: the scene's core object, camera, bounds, ground outlines,
platforms, decoration and the parallax backdrop. Ground outlines feed both the chain collider and the drawn
fill, so art and physics agree.

A generator imports this module, builds its scenes as plain dicts and writes them with write()."""
import json, math, os, sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
UI_LAYER = 5


def write(path, obj):
    objects = obj.get("objects")
    if objects:
        # Pit walls go just before the first ground, so they are drawn first in the ground's own batch.
        walls = [o for o in objects if o.pop(PIT_WALL_MARK, False)]
        if walls:
            rest = [o for o in objects if not any(o is w for w in walls)]
            first = next((i for i, o in enumerate(rest) if is_ground(o)), len(rest))
            obj["objects"] = rest[:first] + walls + rest[first:]
    with open(os.path.join(ROOT, path), "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")

def sprite(coll, name, layer="Object", order=0, scale=None, color=None, kind="Sprite"):
    c = {"type": kind, "collection": coll, "sprite": name, "sortingLayerName": layer, "sortingOrder": order}
    if scale:
        c["scale"] = [scale[0], scale[1], 1]
    if color:
        c["color"] = color
    return c


core = {
    "name": "Game",
    "components": [
        {"type": "GameManager",
         "refAdsBackground": "HUD/CheckInPanel", "refPauseBackground": "HUD/PausePanel",
         "refCompleteBackground": "HUD/CompletePanel", "refOverBackground": "HUD/OverPanel",
         "refScoreText": "HUD/Score", "refPauseButton": "HUD/PauseButton",
         "refDpad": "HUD/Dpad", "refControlButton": "HUD/Buttons", "refWalkthrough": "HUD/Walkthrough",
         "stars": ["HUD/Score/Star1", "HUD/Score/Star2", "HUD/Score/Star3"]},
        {"type": "PhysicsWorld", "gravity": [0, -9.81]},
    ],
}
# The sound registry outlives the scene, so it sits on an object of its own.
sound_pool = {"name": "SoundPool", "components": [{"type": "SoundPool"}]}

def ground(name, pts, coll, friction=0.9):
    return {"name": name,
            "components": [
                {"type": "PhysicsBodyComponent", "Type": "static"},
                {"type": "ChainShapeComponent", "points": pts, "loop": True, "friction": friction},
                {"type": "PolygonFill", "points": pts, "fillSprite": f"{coll}/ground_fill", "fillTileSize": 2.0,
                 "edgeSprite": f"{coll}/ground_edge", "edgeWidth": 0.5, "sortingLayerName": "Platform",
                 "sortingOrder": 0}]}


PIT_ROCK = (0.32, 0.22, 0.16, 1)
DESERT_ROCK = (0.36, 0.26, 0.17, 1)
DARK_ROCK = (0.28, 0.25, 0.32, 1)


def pit_wall(name, pts, coll, color=PIT_ROCK, rim=True, layer="Platform", order=0):
    """The back wall of a pit, hole or cave, so no sky shows through it: rock that is fully dark three units
    down, shadowed inside the rock walls around it and, for an opening in the ground (`rim`), the lit far rim
    along its top edge, so it reads as a way down and never as a block. By default it takes the ground's
    sorting place and is written before the ground (see write()), so it is drawn first in the ground's own
    batch and costs no draw call."""
    fill = {"type": "PolygonFill", "points": pts, "fillSprite": f"{coll}/ground_fill", "fillTileSize": 2.0,
            "fillColor": list(color), "depthShade": 0.75, "depthShadeReach": 3.0, "innerShade": 0.55,
            "innerShadeWidth": 0.7, "sortingLayerName": layer, "sortingOrder": order}
    if rim:
        # The far rim catches the light: the rock's own colour, lighter.
        fill.update({"rimColor": [min(1.0, c * 2.4) for c in color[:3]] + [1.0], "rimWidth": 0.4})
    wall = {"name": name, "components": [fill]}
    if layer == "Platform" and order == 0:
        wall[PIT_WALL_MARK] = True
    return wall


PIT_WALL_MARK = "_pit_wall"  # scene generation only: write() moves these walls before the ground


def is_ground(o):
    return any(c.get("type") == "PolygonFill" and c.get("sortingLayerName") == "Platform" and
               c.get("sortingOrder", 0) == 0 for c in o.get("components", []))


LAVA_GLOW = 1.2  # units of heat glow drawn above a lava surface


def lava_pool(name, x0, x1, y, floor, layer="Foreground", order=0):
    """Lava from `floor` up to its surface at `y`, drawn by the lava shader (its local y = 0 is the surface)
    with its heat glow above; on the Foreground layer a ball that drops in sinks behind it."""
    pts = [[x0, floor - y], [x0, LAVA_GLOW], [x1, LAVA_GLOW], [x1, floor - y]]
    return {"name": name, "position": [0, y],
            "components": [{"type": "PolygonFill", "points": pts, "fillTileSize": 1.0,
                            "sortingLayerName": layer, "sortingOrder": order},
                           {"type": "LavaSurface", "glowHeight": LAVA_GLOW}]}


def platform(name, pos, coll, spr="platform_b", width=3.0):
    return {"name": name, "position": pos,
            "components": [
                {"type": "PhysicsBodyComponent", "Type": "static"},
                {"type": "BoxShapeComponent", "size": [width, 0.45], "friction": 0.9},
                sprite(coll, spr, "Platform", 1)]}


def decor(name, coll, spr, pos, scale=1.0, order=0, layer="Middleground"):
    return {"name": name, "position": pos, "components": [sprite(coll, spr, layer, order, [scale, scale])]}


HILLS_FILL_DEPTH = 40.0  # units of hill colour under a layer's bottom edge


def parallax(name, spr, x, y, speed, order, scale=1.0, copies=1, width=25.0, fill=None, speed_y=0.0):
    """A row of `copies` backdrop sprites moving with a share `speed` of the camera's sideways motion and
    `speed_y` of its vertical one. With `fill`, each copy stands on a block of that sprite (a 16 px square)
    reaching far down, so no view shows under it."""
    kids = [{"name": f"{name}{i}", "position": [(i - (copies - 1) / 2) * width * scale, 0],
             "components": [sprite("Background01Collection", spr, "Parallax", order, [scale, scale])]}
            for i in range(copies)]
    if fill:
        for k in kids:
            # A hair up into the hills so no seam shows; 16 px is a quarter unit at scale 1.
            k["children"] = [{"name": "Fill", "position": [0, -HILLS_FILL_DEPTH / 2 + 0.05],
                              "components": [sprite("Background01Collection", fill, "Parallax", order,
                                                    [width * 4.0 + 0.5, HILLS_FILL_DEPTH * 4.0])]}]
    return {"name": name, "position": [x, y],
            "components": [{"type": "ParallaxLayer", "speedX": speed, "speedY": speed_y}], "children": kids}


def camera(x, y, back_y):
    return {"name": "Main Camera", "tag": "MainCamera", "position": [x, y, -10],
            "components": [{"type": "Camera", "depth": 0, "cullingMask": 0xFFFF & ~(1 << UI_LAYER),
                            "backgroundColor": [0.55, 0.8, 0.95, 1]},
                           {"type": "SpriteCamera"},
                           {"type": "CameraScrolling", "focusX": 0.4},
                           {"type": "ParallaxOption"}],
            "children": [
                {"name": "Sky", "position": [0, 0, 20],
                 "components": [sprite("Background01Collection", "bg_sky", "Background", 0, [6.5, 1.1])]},
                {"name": "Sun", "position": [-5.0, 3.0, 20],
                 "components": [sprite("Background01Collection", "bg_sun", "Background", 1, [0.9, 0.9])]}]}


def bounds(xmin, xmax, ymin, ymax, views):
    return {"name": "LevelBounds", "tag": "LevelBounds", "position": [(xmin + xmax) / 2, (ymin + ymax) / 2],
            "components": [{"type": "LevelBounds", "boxSize": [xmax - xmin, ymax - ymin]}],
            "children": [{"name": f"View{i}", "position": [x - (xmin + xmax) / 2, y - (ymin + ymax) / 2, f]}
                         for i, (x, y, f) in enumerate(views)]}


def level_object(stars, checkins, restart):
    return {"name": "Level",
            "components": [{"type": "LevelBase", "player": "Ball", "stars": stars, "checkinAds": checkins,
                            "bodyNeedRestart": restart}]}


def backdrop(c0, c1):
    # A layer moving with a share s of the camera drifts (1 - s) of the camera's travel across the view:
    # start it so that it is centred on the view half-way through the level.
    def at(s):
        return c0 + (1 - s) * (c1 - c0) / 2

    # Enough copies of a layer `width` wide to cover the widest view (21:9, 24 units) at both ends.
    def copies(s, width):
        return max(2, math.ceil((24 + (1 - s) * abs(c1 - c0)) / width) + 1)
    # The clouds ride along with the camera's height, so a view high up still has them in its sky, not at
    # its feet; the far scenery rises a little with it and the near hills hardly at all.
    return [
        parallax("Clouds", "bg_clouds", at(0.92), 5.2, 0.92, 1, 1.0, copies(0.92, 1400 / 64), 1400 / 64,
                 speed_y=0.9),
        parallax("Mountains", "bg_mountains", at(0.85), -0.8, 0.85, 2, 1.0, copies(0.85, 25), speed_y=0.35),
        parallax("HillsFar", "bg_hills_far", at(0.7), -1.0, 0.7, 3, 1.0, copies(0.7, 25), speed_y=0.25),
        parallax("HillsNear", "bg_hills_near", at(0.5), -1.3, 0.5, 4, 1.0, copies(0.5, 1800 / 64), 1800 / 64,
                 fill="bg_hills_fill", speed_y=0.1),
    ]


def hint(name, pos, txt):
    """A hint: while `pos` is in view, the HUD shows `txt` as a tip in its top row (HintTip)."""
    return {"name": name, "position": pos, "components": [{"type": "LevelHint", "text": txt}]}


def remote_tuning(scene, holder, comp):
    """Adds a remote tuning component (ConfigLevelN) to the scene's top-level object named `holder`: the
    object it tunes, or the level object when the scene has nothing of the kind the key tunes."""
    for o in scene["objects"]:
        if o.get("name") == holder:
            o.setdefault("components", []).append(comp)
            return
    raise KeyError(holder)
