#!/usr/bin/env python3
"""The Tiled converter: each map in assets/tiled that mirrors a generated scene converts back to that scene's
content; geometry, prefabs, types and properties turn into the scene keys a designer expects; faulty maps
fail with a line naming the file, the object and the property.

    python3 tests/scripts/tiled_check.py REPO_ROOT SCRATCH_DIR"""
import glob
import json
import os
import subprocess
import sys

root, scratch = sys.argv[1], sys.argv[2]
os.makedirs(scratch, exist_ok=True)
converter = os.path.join(root, "tools", "tiled", "tmj2scene.py")
failures = []


def run(map_doc, name="case"):
    src = os.path.join(scratch, name + ".tmj")
    dst = os.path.join(scratch, name + ".json")
    with open(src, "w") as f:
        json.dump(map_doc, f)
    if os.path.exists(dst):
        os.remove(dst)
    p = subprocess.run([sys.executable, converter, src, dst], capture_output=True, text=True)
    scene = json.load(open(dst)) if p.returncode == 0 else None
    return p.returncode, p.stderr, scene


def tmj(*objects, layers=None, props=None):
    return {"type": "map", "orientation": "orthogonal", "infinite": False, "width": 10, "height": 10,
            "tilewidth": 64, "tileheight": 64, "properties": props or [],
            "layers": layers if layers is not None else [{"type": "objectgroup", "name": "Pieces", "objects": list(objects)}]}


def obj(oid, name, x=0, y=0, **extra):
    o = {"id": oid, "name": name, "x": x, "y": y, "width": 0, "height": 0, "rotation": 0, "point": True}
    o.update(extra)
    return o


def p(name, value, kind="string"):
    return {"name": name, "type": kind, "value": value}


def check(cond, what):
    if not cond:
        failures.append(what)


# Keys at their defaults may be left out either way.
def norm(o):
    if isinstance(o, dict):
        d = {k: norm(v) for k, v in o.items()}
        if d.get("position") in ([0, 0], [0, 0, 0]):
            d.pop("position")
        if d.get("rotation") == 0:
            d.pop("rotation")
        return d
    if isinstance(o, list):
        return [norm(v) for v in o]
    if isinstance(o, float):
        return round(o, 5)
    return o


def first_difference(a, b, path=""):
    if type(a) != type(b) and not (isinstance(a, (int, float)) and isinstance(b, (int, float))):
        return "%s: %r against %r" % (path or "/", a, b)
    if isinstance(a, dict):
        for k in list(a) + [k for k in b if k not in a]:
            if k not in a or k not in b:
                return "%s/%s: only in %s" % (path, k, "the map" if k not in a else "the scene")
            d = first_difference(a[k], b[k], "%s/%s" % (path, k))
            if d:
                return d
    elif isinstance(a, list):
        if len(a) != len(b):
            return "%s: %d entries against %d" % (path, len(a), len(b))
        for i, (x, y) in enumerate(zip(a, b)):
            d = first_difference(x, y, "%s[%d]" % (path, i))
            if d:
                return d
    elif a != b:
        return "%s: %r against %r" % (path, a, b)
    return None


# 1. Maps of existing levels give those levels back.
mirrored = 0
for map_path in sorted(glob.glob(os.path.join(root, "assets", "tiled", "*.tmj"))):
    name = os.path.splitext(os.path.basename(map_path))[0]
    scene_path = os.path.join(root, "assets", "scenes", name + ".json")
    if not os.path.exists(scene_path):
        continue
    mirrored += 1
    out = os.path.join(scratch, name + ".from-tiled.json")
    r = subprocess.run([sys.executable, converter, map_path, out], capture_output=True, text=True)
    check(r.returncode == 0, "%s does not convert: %s" % (map_path, r.stderr))
    if r.returncode == 0:
        d = first_difference(norm(json.load(open(scene_path))), norm(json.load(open(out))))
        check(d is None, "%s no longer gives %s (%s); after changing the level, run "
                         "python3 tools/tiled/scene2tmj.py assets/scenes/%s.json assets/tiled/%s.tmj"
              % (map_path, scene_path, d, name, name))
check(mirrored >= 1, "no Tiled map mirrors a level")

# 2. What the pieces of a map become.
rc, err, scene = run(tmj(
    obj(1, "Star1", 128, 320, properties=[p("prefab", "Star"), p("Star.power", 2, "int")]),
    obj(2, "Plank", 64, 128, point=False, width=128, height=32, rotation=90,
        properties=[p("type", "Platform"), p("speed", 1.5, "float"), p("target", 1, "object"),
                    p("Sprite.color", "#80ff0000", "color"), p("PhysicsBodyComponent.Type", "kinematic")]),
    obj(3, "Rail", 0, 640, polyline=[{"x": 0, "y": 0}, {"x": 128, "y": -64}],
        properties=[p("type", "Marker"), p("points", "[[1, 2], [3, 4]]"), p("label", '"[not a list]"')]),
    obj(4, "Knob", 32, 0, properties=[p("parent", "Plank"), p("tag", "Handle"), p("active", False, "bool"),
                                        p("scale", "[2, 2]"), p("z", -1, "float")]),
    obj(5, "Hill", 0, 640, polygon=[{"x": 0, "y": 0}, {"x": 64, "y": -64}, {"x": 128, "y": 0}])))
check(rc == 0, "the sample map does not convert: " + err)
if scene:
    star, plank, rail, hill = scene["objects"]
    check(star == {"prefab": "Star", "name": "Star1", "position": [2, 5],
                   "components": [{"type": "Star", "power": 2}]}, "prefab point: %r" % star)
    # Turned 90 degrees clockwise about its top-left corner (1, 8): the centre moves to (0.75, 7).
    check(plank["position"] == [0.75, 7] and plank["rotation"] == -90, "turned rectangle: %r" % plank)
    comps = {c["type"]: c for c in plank["components"]}
    check([c["type"] for c in plank["components"]] == ["BoxShapeComponent", "Platform", "Sprite", "PhysicsBodyComponent"],
          "component order: %r" % plank["components"])
    check(comps["BoxShapeComponent"]["size"] == [2, 0.5], "box size: %r" % comps["BoxShapeComponent"])
    check(comps["Platform"] == {"type": "Platform", "speed": 1.5, "target": "Star1"}, "fields: %r" % comps["Platform"])
    check(comps["Sprite"]["color"] == [1, 0, 0, 0.501961], "colour: %r" % comps["Sprite"])
    check(rail["components"][0] == {"type": "ChainShapeComponent", "points": [[0, 0], [2, 1]], "loop": False},
          "polyline: %r" % rail["components"])
    check(rail["components"][1] == {"type": "Marker", "points": [[1, 2], [3, 4]], "label": "[not a list]"},
          "JSON strings: %r" % rail["components"][1])
    knob = plank.get("children", [{}])[0]
    check(knob == {"name": "Knob", "tag": "Handle", "active": False, "position": [0.5, 10, -1], "scale": [2, 2]},
          "child: %r" % knob)
    check(hill["components"] == [{"type": "PolygonShapeComponent", "points": [[0, 0], [1, 1], [2, 0]]}],
          "polygon: %r" % hill["components"])

# 3. Faults name the file, the object and the property.
faults = [
    ({"type": "tileset"}, "not a Tiled map"),
    (tmj(layers=[{"type": "tilelayer", "name": "Tiles", "data": []}]), "layer 'Tiles': tilelayer layers are not converted"),
    (tmj(props=[p("pixelsPerUnit", "big")]), "map property 'pixelsPerUnit': must be a number"),
    (tmj(obj(1, "")), "object 1 '': needs a name"),
    (tmj(obj(3, "Crate", properties=[p("power", 2, "int")])), "object 3 'Crate': property 'power': belongs to no component"),
    (tmj(obj(3, "Crate", properties=[p("type", "Box"), p("points", "[1, 2")])), "property 'points': starts like JSON but is not"),
    (tmj(obj(3, "Crate", properties=[p("parent", "Nope")])), "property 'parent': no earlier object has the path 'Nope'"),
    (tmj(obj(1, "Twin"), obj(2, "Twin")), "object 2 'Twin': another object already has the path 'Twin'"),
    (tmj(obj(4, "Shard", polygon=[{"x": 0, "y": 0}, {"x": 1, "y": 1}])), "object 4 'Shard': a polygon needs at least 3 points"),
    (tmj(obj(5, "Ring", point=False, ellipse=True, width=10, height=10)), "ellipse objects are not converted"),
    (tmj(obj(6, "Slab", point=False, width=64, height=64, properties=[p("shape", "polygon")])), "property 'shape': 'polygon' needs a polygon"),
    (tmj(obj(7, "Lever", properties=[p("type", "Lever"), p("target", 99, "object")])), "property 'target': points at object 99"),
    (tmj(obj(8, "Gate", properties=[p("type", "Gate"), p("Sprite.color", "red", "color")])), "property 'Sprite.color': colour 'red'"),
    (tmj(obj(9, "Door", properties=[p("type", "Door"), p("Sprite.flipX", True, "bool"), p("order", "Door")])), "property 'order': leaves out Sprite"),
]
for i, (doc, fragment) in enumerate(faults):
    rc, err, _ = run(doc, "fault%d" % i)
    check(rc == 1 and "fault%d.tmj" % i in err and fragment in err,
          "fault %d: wanted status 1 and '%s', got %d: %s" % (i, fragment, rc, err.strip()))

if failures:
    print("\n".join("tiled check: " + f for f in failures))
    sys.exit(1)
print("tiled check: ok")
