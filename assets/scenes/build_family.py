#!/usr/bin/env python3
"""Writes the swinging mallet prefab (HazardHammer) and the controller-family scenes beside the model-family
levels.

    python3 assets/scenes/build_family.py <repo root>

After a change that moves anything in a scene, re-record its solution in assets/replays (drop its "hash" line
and run glomper --headless --replay IN --record OUT)."""
import copy
import json
import os

from levelkit import *  # noqa: F401,F403  (ROOT, write, sprite, ground, ...)


def prefab_file(name):
    with open(os.path.join(ROOT, "assets", "prefabs", f"{name}.json")) as f:
        return json.load(f)


# ---------------------------------------------------------------- the mallet
# The axe's swing body and hinge with a blunt wooden head: it knocks the ball away and never kills. A steel
# axe always carries a killer on its blade (level 11), so a player tells the two apart at a glance.
hammer = copy.deepcopy(prefab_file("HazardAxe"))
hammer["name"] = "Hammer"
for c in hammer["components"]:
    if c["type"] == "Sprite":
        c["sprite"] = "hammer"
hammer["components"].append({"type": "Hammer"})

if __name__ == "__main__":
    import family_demo
    import family_duel
    import family_heli

    write("assets/prefabs/HazardHammer.json", hammer)
    write("assets/scenes/ControllerDuel.json", family_duel.scene())
    write("assets/scenes/ControllerHelicopter.json", family_heli.scene())
    write("assets/scenes/ControllerDemo.json", family_demo.scene())
    print("ok")
