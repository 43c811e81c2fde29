#!/usr/bin/env python3
"""Writes the armature data of the ball faces (format: docs/skeleton.md).

    python3 assets/skeleton/faces.py      # rewrites Glomper/Glomper_Data.json and Menu/Menu_Data.json

The rig follows the face layout of the character art (tools/artgen/characters.py): a 64 px ball, eyes
7.6 px either side of the middle and 4.5 px above the face centre, pupils looking right and down, cheeks
and a mouth below. Positions here are art pixels with y up from the ball's centre; each data set divides
them by its texelsPerUnit.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))

EYES = ["open", "half", "closed", "dead"]
MOUTHS = {"ball": ["smile", "open", "o", "sad", "wavy"], "captive": ["smile", "open", "o", "sad", "wavy"]}
OPEN, HALF, CLOSED, DEAD = range(4)
SMILE, MOUTH_OPEN, MOUTH_O, SAD, WAVY = range(5)


def r(v):
    return round(v, 4)


class Rig:
    def __init__(self, name, texels_per_unit):
        self.name = name
        self.k = 1.0 / texels_per_unit
        self.bones, self.slots, self.animations = [], [], []

    def bone(self, name, parent=None, x=0.0, y=0.0, **extra):
        b = {"name": name}
        if parent:
            b["parent"] = parent
        if x or y:
            b["x"], b["y"] = r(x * self.k), r(y * self.k)
        b.update(extra)
        self.bones.append(b)

    def slot(self, name, bone, images, x=0.0, y=0.0, **extra):
        s = {"name": name, "bone": bone, "images": images}
        if x or y:
            s["x"], s["y"] = r(x * self.k), r(y * self.k)
        s.update(extra)
        self.slots.append(s)

    def move(self, keys):
        """Translate keys in art pixels: [(time, x, y, curve?), ...]."""
        out = []
        for key in keys:
            k = {"time": r(key[0]), "value": [r(key[1] * self.k), r(key[2] * self.k)]}
            if len(key) > 3:
                k["curve"] = key[3]
            out.append(k)
        return out

    def to_json(self):
        return {"name": self.name, "bones": self.bones, "slots": self.slots, "animations": self.animations}


def keys(pairs, curve=None):
    out = []
    for p in pairs:
        k = {"time": r(p[0]), "value": p[1]}
        c = p[2] if len(p) > 2 else curve
        if c:
            k["curve"] = c
        out.append(k)
    return out


def blink_keys(starts):
    """Eye and pupil image keys for blinks starting at the given times (eyes open before and after)."""
    eye = [(0, OPEN)]
    pupil = [(0, 0)]
    for t in starts:
        eye += [(t, HALF), (t + 0.05, CLOSED), (t + 0.13, HALF), (t + 0.18, OPEN)]
        pupil += [(t, -1), (t + 0.18, 0)]
    return keys(eye), keys(pupil)


# The menu's parts are drawn this many times larger (MENU_PART_SCALE in tools/artgen/characters.py) and
# shown back at 1 / MENU_HD through the slot scale, so the big menu ball stays sharp.
MENU_HD = 5


# The level ball's parts are drawn at twice their size (BALL_DENSITY in tools/artgen/common.py).
LEVEL_HD = 2


def face_rig(name, collection, who, texels_per_unit, menu=False, density=1):
    """`density`: how many times larger than the 64 px ball the parts are drawn; slots show them back at
    1 / density, so the rig keeps its size."""
    p = f"{collection}/{who}_hd_" if menu else f"{collection}/{who}_"
    rig = Rig(name, texels_per_unit)
    if density != 1:
        plain = rig.slot

        def dense_slot(*args, **extra):
            plain(*args, scale=[r(1 / density), r(1 / density)], **extra)
        rig.slot = dense_slot
    rig.bone("root")
    rig.bone("body", "root")
    rig.bone("face", "body", 0, -1)
    rig.bone("eyeL", "face", -7.6, 4.5)
    rig.bone("eyeR", "face", 7.6, 4.5)
    rig.bone("pupilL", "eyeL", 2.2, -1.56)
    rig.bone("pupilR", "eyeR", 2.2, -1.56)
    rig.bone("mouth", "face", 0, -10)

    rig.slot("body", "body", [p + "body"])
    rig.slot("gloss", "body", [p + "gloss"], -11.02, 12.18)
    if who != "boss":
        rig.slot("cheekL", "face", [p + "cheek"], -13.5, -4.5)
        rig.slot("cheekR", "face", [p + "cheek"], 13.5, -4.5)
    for side in "LR":
        rig.slot("eye" + side, "eye" + side, [p + "eye_" + e for e in EYES])
    for side in "LR":
        rig.slot("pupil" + side, "pupil" + side, [p + "pupil"])
    rig.slot("mouth", "mouth", [p + "mouth_" + m for m in MOUTHS[who]])
    if who == "captive":
        rig.slot("bow", "body", [p + "bow"], 12, 22)

    cheeks = ["cheekL", "cheekR"] if who != "boss" else []

    def blink(anim, starts, duration):
        eye, pupil = blink_keys(starts)
        anim = {"name": anim, "duration": duration, "slots": {}}
        for side in "LR":
            anim["slots"]["eye" + side] = {"image": eye}
            anim["slots"]["pupil" + side] = {"image": pupil}
        return anim

    # Blink: the eyes rest open, then close and open once near the end.
    rig.animations.append(blink("ChopMat", [1.1], 1.5))
    # Second blink: two quick blinks.
    rig.animations.append(blink("ChopMat2-test", [0.9, 1.25], 1.8))

    # Glance: the pupils (and a little of the face) look left, hold, and come back.
    look = rig.move([(0, 0, 0, "easeInOut"), (0.35, -4.2, 0.6), (1.2, -4.2, 0.6, "easeInOut"), (1.55, 0, 0)])
    lean = rig.move([(0, 0, 0, "easeInOut"), (0.35, -1, 0), (1.2, -1, 0, "easeInOut"), (1.55, 0, 0)])
    rig.animations.append({"name": "LiecMat", "duration": 2.0, "bones": {
        "pupilL": {"translate": look}, "pupilR": {"translate": look}, "face": {"translate": lean}}})

    # Freeze (falling): wide eyes with small pupils looking up, a round mouth; held at the end.
    freeze = {"name": "Freeze", "duration": 0.25, "bones": {}, "slots": {}}
    for side in "LR":
        freeze["bones"]["eye" + side] = {"scale": keys([(0, [1, 1], "easeOut"), (0.2, [1.15, 1.2])])}
        freeze["bones"]["pupil" + side] = {
            "translate": rig.move([(0, 0, 0, "easeOut"), (0.2, -2.2, 3.0)]),
            "scale": keys([(0, [1, 1]), (0.2, [0.8, 0.8])])}
        freeze["slots"]["eye" + side] = {"image": keys([(0, OPEN)])}
        freeze["slots"]["pupil" + side] = {"image": keys([(0, 0)])}
    freeze["bones"]["mouth"] = {"scale": keys([(0, [1, 1], "easeOut"), (0.2, [1.1, 1.25])])}
    freeze["slots"]["mouth"] = {"image": keys([(0, MOUTH_O)])}
    for c in cheeks:
        freeze["slots"][c] = {"color": keys([(0, [1, 1, 1, 1]), (0.15, [1, 1, 1, 0])])}
    rig.animations.append(freeze)

    # Death: crossed eyes, a wobbly mouth, a squash and a shake of the head; held at the end.
    death = {"name": "Chet-baylen", "duration": 0.8, "bones": {
        "body": {"scale": keys([(0, [1, 1], "easeOut"), (0.12, [1.15, 0.85], "easeInOut"),
                                (0.3, [0.95, 1.05], "easeInOut"), (0.45, [1, 1])])},
        "face": {"rotate": keys([(0, 0, "easeInOut"), (0.3, -8, "easeInOut"), (0.6, 6, "easeInOut"), (0.8, 0)])},
    }, "slots": {"mouth": {"image": keys([(0, WAVY)])}}}
    for side in "LR":
        death["slots"]["eye" + side] = {"image": keys([(0, DEAD)])}
        death["slots"]["pupil" + side] = {"image": keys([(0, -1)])}
    for c in cheeks:
        death["slots"][c] = {"color": keys([(0, [1, 1, 1, 0])])}
    rig.animations.append(death)

    if menu:
        # Idle for the menu: a slow bob with a blink and a glance, looping.
        eye, pupil = blink_keys([1.4])
        look = rig.move([(0, 0, 0), (2.4, 0, 0, "easeInOut"), (2.7, -4.2, 0.6), (3.4, -4.2, 0.6, "easeInOut"),
                         (3.7, 0, 0)])
        idle = {"name": "Idle", "duration": 4.0, "bones": {
            "body": {"translate": rig.move([(0, 0, 0, "easeInOut"), (1, 0, 3, "easeInOut"), (2, 0, 0, "easeInOut"),
                                            (3, 0, 3, "easeInOut"), (4, 0, 0)])},
            "pupilL": {"translate": look}, "pupilR": {"translate": look}},
            "slots": {"eyeL": {"image": eye}, "eyeR": {"image": eye},
                      "pupilL": {"image": pupil}, "pupilR": {"image": pupil}}}
        rig.animations.append(idle)
    return rig


def boss_menu_rig(texels_per_unit):
    # The menu's boss is one picture (his face parts live with the duel level's art); he breathes and sways.
    rig = Rig("MenuBoss", texels_per_unit)
    rig.bone("root")
    rig.bone("body", "root")
    # Drawn a little larger than the menu ball at the same registration scale (224 px art).
    rig.slot("body", "body", ["MainCollection/boss_big"], scale=[0.34, 0.34])
    rig.animations.append({"name": "Idle", "duration": 3.0, "bones": {"body": {
        "scale": keys([(0, [1, 1], "easeInOut"), (0.75, [1.04, 0.96], "easeInOut"), (1.5, [1, 1], "easeInOut"),
                       (2.25, [1.04, 0.96], "easeInOut"), (3.0, [1, 1])]),
        "rotate": keys([(0, 0, "easeInOut"), (0.75, -3, "easeInOut"), (2.25, 3, "easeInOut"), (3.0, 0)]),
    }}})
    return rig


def write(path, data):
    full = os.path.join(HERE, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    # The level ball: registered at scale 1/32 with two atlas pixels per data unit, so its 64 px body is
    # one world unit across, like every other 64 px sprite.
    write("Glomper/Glomper_Data.json", {"format": 1, "name": "Glomper", "texelsPerUnit": 2, "armatures": [
        face_rig("Glomper", "CommonCollection", "ball", 2, density=LEVEL_HD).to_json()]})
    # The menu characters use the menu's own atlas.
    write("Menu/Menu_Data.json", {"format": 1, "name": "Menu", "texelsPerUnit": 2, "armatures": [
        face_rig("MenuGlomper", "MainCollection", "ball", 2, menu=True, density=MENU_HD).to_json(),
        face_rig("MenuCaptive", "MainCollection", "captive", 2, menu=True, density=MENU_HD).to_json(),
        boss_menu_rig(2).to_json()]})


if __name__ == "__main__":
    main()
