#!/usr/bin/env python3
"""Turns a Glomper scene file into a Tiled map (.tmj) that tmj2scene.py turns back into the same scene:
the way to move an existing level into Tiled.

    python3 tools/tiled/scene2tmj.py SCENE.json OUT.tmj

Objects with a box, polygon or chain shape become rectangles, polygons and polylines; the others points.
Prefab instances go to the layer "Pieces", shaped objects to "Ground", the rest to "Scene". The first
component that is not the shape is the object's type (its fields plain properties); every other component
field is a "Component.field" property, and "order" keeps the components in their order."""
import json
import math
import sys
from collections import OrderedDict

PPU = 64
SHAPE_TYPES = ("BoxShapeComponent", "PolygonShapeComponent", "ChainShapeComponent")
OWN_KEYS = ("prefab", "type", "order", "parent", "tag", "layer", "active", "z", "scale", "shape")


class SceneError(Exception):
    pass


def prop(name, value, where):
    if isinstance(value, bool):
        return OrderedDict([("name", name), ("type", "bool"), ("value", value)])
    if isinstance(value, int):
        return OrderedDict([("name", name), ("type", "int"), ("value", value)])
    if isinstance(value, float):
        return OrderedDict([("name", name), ("type", "float"), ("value", value)])
    if isinstance(value, str):
        t = value.strip()
        # Text that would read as JSON is written as a JSON string.
        if t[:1] in ("[", "{", '"') or t == "null":
            value = json.dumps(value)
        return OrderedDict([("name", name), ("type", "string"), ("value", value)])
    if value is None or isinstance(value, (list, dict)):
        return OrderedDict([("name", name), ("type", "string"), ("value", json.dumps(value, separators=(", ", ": ")))])
    raise SceneError("%s: property '%s' has a value of type %s" % (where, name, type(value).__name__))


class Writer:
    def __init__(self, scene, label):
        self.scene, self.label = scene, label
        self.objects = []  # (layer, object)
        self.next_id = 1
        xs, ys = [0.0], [0.0]
        def bounds(objs, base=(0.0, 0.0)):
            for o in objs:
                p = o.get("position", [0, 0])
                xs.append(base[0] + p[0])
                ys.append(base[1] + p[1])
                bounds(o.get("children", []), (base[0] + p[0], base[1] + p[1]))
        bounds(scene.get("objects", []))
        self.origin = (math.floor(min(xs)) - 4, math.ceil(max(ys)) + 4)
        self.size = (int(math.ceil(max(xs) - self.origin[0])) + 4, int(math.ceil(self.origin[1] - min(ys))) + 4)

    def px(self, x, y):
        return round((x - self.origin[0]) * PPU, 6), round((self.origin[1] - y) * PPU, 6)

    def convert(self):
        for o in self.scene.get("objects", []):
            self.object(o, None)
        layers = OrderedDict((n, []) for n in ("Scene", "Ground", "Pieces"))
        for layer, obj in self.objects:
            layers[layer].append(obj)
        out_layers = []
        for i, (name, objs) in enumerate(layers.items()):
            out_layers.append(OrderedDict([("draworder", "index"), ("id", i + 1), ("name", name), ("objects", objs),
                                           ("opacity", 1), ("type", "objectgroup"), ("visible", True), ("x", 0), ("y", 0)]))
        return OrderedDict([
            ("compressionlevel", -1), ("height", self.size[1]), ("infinite", False), ("layers", out_layers),
            ("nextlayerid", len(out_layers) + 1), ("nextobjectid", self.next_id), ("orientation", "orthogonal"),
            ("properties", [prop("originX", self.origin[0], self.label), prop("originY", self.origin[1], self.label),
                            prop("pixelsPerUnit", PPU, self.label)]),
            ("renderorder", "right-down"), ("tiledversion", "1.8.2"), ("tileheight", PPU), ("tilesets", []),
            ("tilewidth", PPU), ("type", "map"), ("version", "1.8"), ("width", self.size[0])])

    def object(self, o, parent):
        name = o.get("name") or o.get("prefab")
        if not name:
            raise SceneError("%s: an object without a name or prefab under '%s'" % (self.label, parent or "the root"))
        path = (parent + "/" if parent else "") + name
        where = "%s: object '%s'" % (self.label, path)
        for key in o:
            if key not in ("name", "prefab", "tag", "layer", "active", "position", "rotation", "scale",
                           "components", "children"):
                raise SceneError("%s: key '%s' has no Tiled form" % (where, key))
        pos = list(o.get("position", [0, 0]))
        # A child's position stays local to its parent (the scene's own rule).
        x, y = self.px(pos[0], pos[1])
        obj = OrderedDict([("id", self.next_id), ("name", o.get("name", "")), ("type", "")])
        self.next_id += 1
        props = []
        if "prefab" in o:
            props.append(prop("prefab", o["prefab"], where))
        for key in ("tag", "layer", "active"):
            if key in o:
                props.append(prop(key, o[key], where))
        if len(pos) > 2:
            props.append(prop("z", pos[2], where))
        if "scale" in o:
            props.append(prop("scale", o["scale"], where))
        if parent:
            props.append(prop("parent", parent, where))

        comps = o.get("components", [])
        types = [c.get("type") for c in comps]
        if len(set(types)) != len(types):
            raise SceneError("%s: two components of one type; a Tiled object carries one of each" % where)
        shape = comps[0] if comps and comps[0].get("type") in SHAPE_TYPES else None
        skip = set()
        rot = float(o.get("rotation", 0))
        w = h = 0.0
        layer = "Pieces" if "prefab" in o else "Scene"
        if shape and shape["type"] == "BoxShapeComponent" and shape.get("center", [0, 0]) == [0, 0] \
                and not shape.get("angle", 0):
            size = shape.get("size", [1, 1])
            w, h = size[0] * PPU, size[1] * PPU
            a = math.radians(-rot)
            x -= w / 2 * math.cos(a) - h / 2 * math.sin(a)
            y -= w / 2 * math.sin(a) + h / 2 * math.cos(a)
            obj["width"], obj["height"] = round(w, 6), round(h, 6)
            skip = {"size", "center", "angle"}
            layer = "Ground"
        elif shape and shape["type"] in ("PolygonShapeComponent", "ChainShapeComponent"):
            pts = [OrderedDict([("x", round(p[0] * PPU, 6)), ("y", round(-p[1] * PPU, 6))]) for p in shape.get("points", [])]
            closed = shape["type"] == "PolygonShapeComponent" or shape.get("loop", False)
            obj["polygon" if closed else "polyline"] = pts
            if shape["type"] == "ChainShapeComponent" and closed and len(pts) <= 8:
                props.append(prop("shape", "chain", where))
            if shape["type"] == "PolygonShapeComponent" and len(pts) > 8:
                raise SceneError("%s: a polygon of more than 8 points" % where)
            skip = {"points", "loop"}
            layer = "Ground"
        else:
            shape = None
            obj["point"] = True
        if shape is None and comps and comps[0].get("type") in SHAPE_TYPES:
            props.append(prop("shape", "none", where))
        obj["x"], obj["y"] = round(x, 6), round(y, 6)
        obj["width"], obj["height"] = obj.get("width", 0), obj.get("height", 0)
        obj["rotation"] = -rot if rot else 0
        obj["visible"] = True

        # A box with a moved centre or an angle stays a plain component (shape "none").
        rest = [c for c in comps if c is not shape]
        main = rest[0]["type"] if rest else None
        if main:
            obj["type"] = main
        for c in comps:
            for field, v in c.items():
                if field == "type" or (c is shape and field in skip):
                    continue
                # Fields named like the object's own keys ("scale", "tag", ...) always carry their component.
                plain = c.get("type") == main and field not in OWN_KEYS and "." not in field
                name_ = field if plain else "%s.%s" % (c["type"], field)
                props.append(prop(name_, v, where))
        default_order = ([shape["type"]] if shape else []) + ([main] if main else [])
        if types != default_order:
            props.append(prop("order", ",".join(types), where))
        if props:
            obj["properties"] = sorted(props, key=lambda p: p["name"])  # as Tiled saves them
        self.objects.append((layer, obj))
        for child in o.get("children", []):
            self.object(child, path)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: scene2tmj.py SCENE.json OUT.tmj\n")
        return 2
    src, dst = argv
    try:
        with open(src, encoding="utf-8") as f:
            scene = json.load(f, object_pairs_hook=OrderedDict)
        doc = Writer(scene, src).convert()
    except (OSError, json.JSONDecodeError, SceneError) as e:
        sys.stderr.write("scene2tmj: error: %s\n" % e)
        return 1
    with open(dst, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
