#!/usr/bin/env python3
"""Converts a Tiled map (.tmj, JSON) into a Glomper scene file. No Tiled is needed to run it.

    python3 tools/tiled/tmj2scene.py MAP.tmj OUT.json           convert once
    python3 tools/tiled/tmj2scene.py --watch MAP.tmj OUT.json   convert again on every save (Ctrl+C ends)

Every object of every object layer becomes one scene object, in the order of the objects' ids (the order
Tiled created them in). What an object is comes from its properties (docs/tiled.md has the full list):

  prefab             an instance of assets/prefabs/<prefab>.json
  type               a component type (Tiled's own "Class"/"Type" field works too); plain properties
                     are that component's fields
  Comp.field         a field of another component Comp on the same object
  order              component types in the order the object carries them ("A,B,C")
  parent             the path of the object this one sits under ("Main Camera")
  tag, layer, active, z, scale   the scene object's own keys
  shape              what the geometry builds: "box", "polygon", "chain", "none"

The geometry sets the position and, unless shape is "none", a shape component: a rectangle a
BoxShapeComponent (its centre is the position), a polygon a PolygonShapeComponent (up to 8 points) or a
closed ChainShapeComponent, a polyline an open ChainShapeComponent, a point nothing. String values that
start with "[", "{" or a double quote, and "null", are JSON; object properties name the path of the object
they point at. A child's position (see parent) is local to its parent, as in scene files.

Any fault exits with status 1 and a line naming the file, the object and the property."""
import json
import math
import os
import sys
import time
from collections import OrderedDict

SHAPES = ("box", "polygon", "chain", "none")
OWN_KEYS = ("prefab", "type", "order", "parent", "tag", "layer", "active", "z", "scale", "shape")


class MapError(Exception):
    pass


def fail(where, message):
    raise MapError(where + ": " + message)


def number(v):
    """Whole numbers as ints, so scene files keep their plain look; others rounded off Tiled's float noise."""
    r = round(float(v), 6)
    return int(r) if r == int(r) and abs(r) < 1e9 else r


def color_value(where, text):
    s = text.lstrip("#")
    if len(s) not in (6, 8):
        fail(where, "colour '%s' is not #RRGGBB or #AARRGGBB" % text)
    try:
        parts = [int(s[i:i + 2], 16) for i in range(0, len(s), 2)]
    except ValueError:
        fail(where, "colour '%s' is not hexadecimal" % text)
    a = parts.pop(0) if len(parts) == 4 else 255
    return [number(c / 255.0) for c in parts] + [number(a / 255.0)]


class Converter:
    def __init__(self, path):
        self.path = path
        with open(path, encoding="utf-8") as f:
            try:
                self.map = json.load(f, object_pairs_hook=OrderedDict)
            except json.JSONDecodeError as e:
                fail(path, "not JSON: %s" % e)
        m = self.map
        if not isinstance(m, dict) or m.get("type") != "map":
            fail(path, "not a Tiled map (no \"type\": \"map\")")
        if m.get("orientation", "orthogonal") != "orthogonal":
            fail(path, "only orthogonal maps are supported")
        if m.get("infinite"):
            fail(path, "infinite maps are not supported (Map > Map Properties > Infinite)")
        props = OrderedDict((n, p.get("value")) for n, p in self.props(m, path).items())
        for key in ("pixelsPerUnit", "originX", "originY"):
            if key in props and (not isinstance(props[key], (int, float)) or isinstance(props[key], bool)):
                fail(path + ": map property '%s'" % key, "must be a number")
        self.ppu = float(props.get("pixelsPerUnit", m.get("tilewidth", 64)))
        if self.ppu <= 0:
            fail(path + ": map property 'pixelsPerUnit'", "must be above 0")
        height_units = m.get("height", 0) * m.get("tileheight", 64) / self.ppu
        self.origin = (float(props.get("originX", 0)), float(props.get("originY", height_units)))

    def props(self, thing, where):
        out = OrderedDict()
        for p in thing.get("properties", []) or []:
            name = p.get("name")
            if not isinstance(name, str) or not name:
                fail(where, "a property without a name")
            if name in out:
                fail(where + ": property '%s'" % name, "given twice")
            out[name] = p
        return out

    def world(self, x, y):
        return [number(x / self.ppu + self.origin[0]), number(self.origin[1] - y / self.ppu)]

    def objects(self):
        found = []
        def walk(layers, where):
            for layer in layers:
                lw = "%s: layer '%s'" % (where, layer.get("name", "?"))
                kind = layer.get("type")
                if kind == "group":
                    walk(layer.get("layers", []), where)
                elif kind == "objectgroup":
                    for o in layer.get("objects", []):
                        found.append((o, lw))
                elif kind in ("tilelayer", "imagelayer"):
                    fail(lw, "%s layers are not converted; draw ground as polygons in an object layer" % kind)
        walk(self.map.get("layers", []), self.path)
        ids = [o.get("id") for o, _ in found]
        if any(not isinstance(i, int) for i in ids) or len(set(ids)) != len(ids):
            fail(self.path, "every object needs its own numeric id")
        found.sort(key=lambda t: t[0]["id"])
        return found

    def convert(self):
        found = self.objects()
        by_id = {o["id"]: o for o, _ in found}
        # Object properties point by id; the scene names the target's path.
        paths = {}
        def path_of(o, seen=()):
            if o["id"] in paths:
                return paths[o["id"]]
            parent = self.raw_prop(o, "parent")
            name = o.get("name") or self.raw_prop(o, "prefab") or ""
            paths[o["id"]] = (parent + "/" if parent else "") + name
            return paths[o["id"]]
        for o, _ in found:
            path_of(o)

        roots, index = [], {}
        for o, lw in found:
            where = "%s: object %d '%s'" % (lw, o["id"], o.get("name", ""))
            entry = self.object(o, where, by_id, paths)
            parent = self.raw_prop(o, "parent")
            key = paths[o["id"]]
            if key in index:
                fail(where, "another object already has the path '%s'; names must differ" % key)
            if parent:
                if parent not in index:
                    fail(where + ": property 'parent'", "no earlier object has the path '%s'" % parent)
                index[parent].setdefault("children", []).append(entry)
            else:
                roots.append(entry)
            index[key] = entry
        return {"objects": roots}

    @staticmethod
    def raw_prop(o, name):
        for p in o.get("properties", []) or []:
            if p.get("name") == name:
                return p.get("value")
        return None

    def value(self, p, where, by_id, paths):
        kind, v = p.get("type", "string"), p.get("value")
        if kind in ("int", "float"):
            if not isinstance(v, (int, float)) or isinstance(v, bool):
                fail(where, "not a number")
            return number(v)
        if kind == "bool":
            if not isinstance(v, bool):
                fail(where, "not true or false")
            return v
        if kind == "color":
            return color_value(where, str(v))
        if kind == "object":
            if v in (0, None):
                return None
            if v not in by_id:
                fail(where, "points at object %s, which is not in the map" % v)
            return paths[v]
        if kind in ("string", "file"):
            if not isinstance(v, str):
                fail(where, "not text")
            t = v.strip()
            if t[:1] in ("[", "{", '"') or t == "null":
                try:
                    return json.loads(t, object_pairs_hook=OrderedDict)
                except json.JSONDecodeError as e:
                    fail(where, "starts like JSON but is not: %s" % e)
            return v
        fail(where, "property type '%s' is not supported" % kind)

    def points(self, o, where):
        pts = o.get("polygon") if "polygon" in o else o.get("polyline")
        if not isinstance(pts, list) or len(pts) < 2:
            fail(where, "a polygon or polyline needs points")
        out = []
        for q in pts:
            try:
                out.append([number(q["x"] / self.ppu), number(-q["y"] / self.ppu)])
            except (KeyError, TypeError):
                fail(where, "a point without x and y")
        return out

    def object(self, o, where, by_id, paths):
        props = self.props(o, where)
        for banned in ("ellipse", "text", "gid"):
            if banned in o and o[banned]:
                fail(where, "%s objects are not converted; use a rectangle, polygon, polyline or point" % banned)
        values = OrderedDict()
        for name, p in props.items():
            values[name] = self.value(p, where + ": property '%s'" % name, by_id, paths)

        entry = OrderedDict()
        prefab = values.get("prefab")
        if prefab is not None:
            if not isinstance(prefab, str) or not prefab:
                fail(where + ": property 'prefab'", "must name a prefab")
            entry["prefab"] = prefab
        if o.get("name"):
            entry["name"] = o["name"]
        elif prefab is None:
            fail(where, "needs a name (or a prefab)")
        for key in ("tag", "layer", "active"):
            if key in values:
                entry[key] = values[key]

        main = values.get("type") or o.get("type") or o.get("class") or None
        shape = values.get("shape")
        if shape is not None and shape not in SHAPES:
            fail(where + ": property 'shape'", "'%s' is not one of %s" % (shape, ", ".join(SHAPES)))

        x, y = float(o.get("x", 0)), float(o.get("y", 0))
        w, h = float(o.get("width", 0)), float(o.get("height", 0))
        rot = float(o.get("rotation", 0))
        geometry = None
        if "polygon" in o or "polyline" in o:
            pts = self.points(o, where)
            closed = "polygon" in o
            if closed and len(pts) < 3:
                fail(where, "a polygon needs at least 3 points")
            kind = shape or ("polygon" if closed and len(pts) <= 8 else "chain")
            if kind == "polygon":
                if not closed or len(pts) > 8:
                    fail(where + ": property 'shape'", "'polygon' needs a closed polygon of 3 to 8 points")
                geometry = {"type": "PolygonShapeComponent", "points": pts}
            elif kind == "chain":
                geometry = {"type": "ChainShapeComponent", "points": pts, "loop": closed}
            elif kind == "box":
                fail(where + ": property 'shape'", "'box' needs a rectangle")
            pos = self.world(x, y)
        elif o.get("point"):
            if shape not in (None, "none"):
                fail(where + ": property 'shape'", "a point has no shape")
            pos = self.world(x, y)
        else:
            if w <= 0 or h <= 0:
                fail(where, "a rectangle needs a width and height above 0 (or make it a point)")
            # Tiled turns a rectangle about its top-left corner, clockwise.
            a = math.radians(rot)
            cx, cy = w / 2, h / 2
            pos = self.world(x + cx * math.cos(a) - cy * math.sin(a), y + cx * math.sin(a) + cy * math.cos(a))
            kind = shape or "box"
            if kind == "box":
                geometry = {"type": "BoxShapeComponent", "size": [number(w / self.ppu), number(h / self.ppu)]}
            elif kind != "none":
                fail(where + ": property 'shape'", "'%s' needs a polygon or polyline" % kind)
        if "z" in values:
            pos.append(values["z"])
        if any(v != 0 for v in pos):
            entry["position"] = pos
        if rot:
            entry["rotation"] = number(-rot)
        if "scale" in values:
            entry["scale"] = values["scale"]

        comps = OrderedDict()
        def comp(t):
            if t not in comps:
                comps[t] = OrderedDict([("type", t)])
            return comps[t]
        if geometry:
            c = comp(geometry["type"])
            c.update((k, v) for k, v in geometry.items() if k != "type")
        if main:
            comp(main)
        for name, v in values.items():
            if name in OWN_KEYS:
                continue
            if "." in name:
                t, field = name.split(".", 1)
                if not t or not field:
                    fail(where + ": property '%s'" % name, "write it Component.field")
            elif main:
                t, field = main, name
            else:
                fail(where + ": property '%s'" % name,
                     "belongs to no component: give the object a type, or write it Component.field")
            if field == "type":
                fail(where + ": property '%s'" % name, "'type' is not a field")
            comp(t)[field] = v
        order = values.get("order")
        if order is not None:
            wanted = [t.strip() for t in str(order).split(",") if t.strip()]
            missing = [t for t in comps if t not in wanted]
            if missing:
                fail(where + ": property 'order'", "leaves out %s" % ", ".join(missing))
            comps = OrderedDict((t, comps.get(t) or OrderedDict([("type", t)])) for t in wanted)
        if comps:
            entry["components"] = list(comps.values())
        return entry


def convert(src, dst):
    scene = Converter(src).convert()
    text = json.dumps(scene, indent=1) + "\n"
    tmp = dst + ".tmp"
    os.makedirs(os.path.dirname(os.path.abspath(dst)), exist_ok=True)
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, dst)  # the game's watcher never sees half a file


def main(argv):
    watch = "--watch" in argv
    args = [a for a in argv if a != "--watch"]
    if len(args) != 2:
        sys.stderr.write(__doc__.split("\n\n")[1] + "\n")
        return 2
    src, dst = args
    last = None
    while True:
        try:
            stamp = os.stat(src).st_mtime_ns
        except OSError as e:
            sys.stderr.write("tmj2scene: %s: %s\n" % (src, e.strerror))
            if not watch:
                return 1
            stamp = None
        if stamp is not None and stamp != last:
            last = stamp
            try:
                convert(src, dst)
                if watch:
                    print("tmj2scene: wrote %s" % dst, flush=True)
            except MapError as e:
                sys.stderr.write("tmj2scene: error: %s\n" % e)
                if not watch:
                    return 1
            except OSError as e:
                sys.stderr.write("tmj2scene: error: %s: %s\n" % (e.filename, e.strerror))
                if not watch:
                    return 1
        if not watch:
            return 0
        time.sleep(0.5)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
