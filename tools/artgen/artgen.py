#!/usr/bin/env python3
"""Writes the game's SVG sprites (assets/art/<Collection>/<sprite>.svg), the animation
sources (assets/animations/*.txt) and the sprite catalogue (docs/art_catalogue.md).

Run by hand when the art changes; the build only needs the SVGs it leaves behind
(the baker turns them into atlases). Output is deterministic: running it twice
changes nothing.

    python3 tools/artgen/artgen.py [--only CollectionName ...]
"""

import argparse
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import background  # noqa: E402
import characters  # noqa: E402
import common  # noqa: E402
import levels  # noqa: E402
import ui  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def collections():
    out = {}
    out["MainCollection"] = ui.main_collection()
    out["UICollection"] = ui.ui_collection()
    out["FontCollection"] = ui.font_collection()
    out["CommonCollection"] = common.common_collection()
    out["KillerCollection"] = common.killer_collection()
    out["RopeCollection"] = common.rope_collection()
    out["AnchorCollection"] = common.anchor_collection()
    out["Background01Collection"] = background.background01()
    for n in range(1, 21):
        out[f"Level{n:02d}Collection"] = levels.level_collection(n)
    return out


def animations():
    """Animation libraries: name -> (default collection, [(clip, fps, wrap, frames)])."""
    return {
        "CommonAnimation": common.animations(),
        "UIAnimation": ui.ui_animations(),
        "MainAnimation": ui.main_animations(),
        "Level20Animation": levels.level20_animations(),
    }


def write_animation(path, default_collection, clips):
    lines = ["# Written by tools/artgen/artgen.py; edit there and rerun.",
             f"collection = {default_collection}", ""]
    for name, fps, wrap, frames in clips:
        lines.append(f"[{name}]")
        lines.append(f"fps = {fps}")
        lines.append(f"wrap = {wrap}")
        lines.append("frames = " + " ".join(frames))
        lines.append("")
    with open(path, "w") as fh:
        fh.write("\n".join(lines))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", nargs="*", help="regenerate only these collections")
    args = ap.parse_args()
    art_root = os.path.join(ROOT, "assets", "art")
    colls = collections()
    for name, sprites in sorted(colls.items()):
        if args.only and name not in args.only:
            continue
        d = os.path.join(art_root, name)
        if os.path.isdir(d):
            shutil.rmtree(d)
        os.makedirs(d)
        for sprite, svg in sorted(sprites.items()):
            with open(os.path.join(d, sprite + ".svg"), "w") as fh:
                fh.write(svg.render())
    anim_root = os.path.join(ROOT, "assets", "animations")
    os.makedirs(anim_root, exist_ok=True)
    for lib, (coll, clips) in sorted(animations().items()):
        write_animation(os.path.join(anim_root, lib + ".txt"), coll, clips)

    # The catalogue lets scene authors find sprite names without opening the atlases.
    doc = ["# Sprite catalogue", "",
           "Written by `tools/artgen/artgen.py`. Sprites are `assets/art/<Collection>/<sprite>.svg`;",
           "sizes are pixels at 64 px per world unit; the anchor is given only when not centred.", ""]
    for name, sprites in sorted(colls.items()):
        doc.append(f"## {name}")
        doc.append("")
        doc.append("| Sprite | Size (px) | Anchor |")
        doc.append("|---|---|---|")
        for sprite, svg in sorted(sprites.items()):
            anchor = "" if svg.anchor is None else f"{svg.anchor[0]:g}, {svg.anchor[1]:g}"
            doc.append(f"| {sprite} | {svg.w}×{svg.h} | {anchor} |")
        doc.append("")
    doc.append("# Animation libraries")
    doc.append("")
    for lib, (coll, clips) in sorted(animations().items()):
        doc.append(f"## {lib} (frames from {coll} unless named)")
        doc.append("")
        doc.append("| Clip | fps | wrap | frames |")
        doc.append("|---|---|---|---|")
        for cname, fps, wrap, frames in clips:
            doc.append(f"| {cname} | {fps} | {wrap} | {' '.join(frames)} |")
        doc.append("")
    with open(os.path.join(ROOT, "docs", "art_catalogue.md"), "w") as fh:
        fh.write("\n".join(doc))
    total = sum(len(v) for v in colls.values())
    print(f"artgen: {len(colls)} collections, {total} sprites, {len(animations())} animation libraries")


if __name__ == "__main__":
    main()
