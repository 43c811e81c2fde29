"""Shared pieces for the level scene generators: the scene's core object, camera, bounds, ground outlines,
platforms, decoration and the parallax backdrop. Ground outlines feed both the chain collider and the drawn
fill, so art and physics agree.

A generator imports this module, builds its scenes as plain dicts and writes them with write()."""
import json, os, sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
UI_LAYER = 5


def write(path, obj):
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


def platform(name, pos, coll, spr="platform_b", width=3.0):
    return {"name": name, "position": pos,
            "components": [
                {"type": "PhysicsBodyComponent", "Type": "static"},
                {"type": "BoxShapeComponent", "size": [width, 0.45], "friction": 0.9},
                sprite(coll, spr, "Platform", 1)]}


def decor(name, coll, spr, pos, scale=1.0, order=0, layer="Middleground"):
    return {"name": name, "position": pos, "components": [sprite(coll, spr, layer, order, [scale, scale])]}


HILLS_FILL_DEPTH = 40.0  # units of hill colour under a layer's bottom edge


def parallax(name, spr, x, y, speed, order, scale=1.0, copies=1, width=25.0, fill=None):
    """A row of `copies` backdrop sprites moving with a share `speed` of the camera. With `fill`, each copy
    stands on a block of that sprite (a 16 px square) reaching far down, so no view shows under it."""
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
            "components": [{"type": "ParallaxLayer", "speedX": speed, "speedY": 0.0}], "children": kids}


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
                {"name": "Sun", "position": [5.5, 3.2, 20],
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
    return [
        parallax("Clouds", "bg_clouds", at(0.92), 5.2, 0.92, 1, 1.0, 2, 1400 / 64),
        parallax("Mountains", "bg_mountains", at(0.85), -0.8, 0.85, 2, 1.0, 2),
        parallax("HillsFar", "bg_hills_far", at(0.7), -1.0, 0.7, 3, 1.0, 2),
        parallax("HillsNear", "bg_hills_near", at(0.5), -1.3, 0.5, 4, 1.0, 2, 1800 / 64, fill="bg_hills_fill"),
    ]


def hint(name, pos, txt):
    return {"name": name, "position": pos,
            "components": [{"type": "TextMesh", "font": "HudFont", "text": txt, "sortingLayerName": "Middleground",
                            "sortingOrder": 5, "scale": [0.75, 0.75, 1], "color": [1, 1, 1, 0.95]}]}


def remote_tuning(scene, holder, comp):
    """Adds a remote tuning component (ConfigLevelN) to the scene's top-level object named `holder`: the
    object it tunes, or the level object when the scene has nothing of the kind the key tunes."""
    for o in scene["objects"]:
        if o.get("name") == holder:
            o.setdefault("components", []).append(comp)
            return
    raise KeyError(holder)
