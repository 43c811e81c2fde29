#!/usr/bin/env python3
"""Writes the game's SVG sprites (assets/art/<Collection>/<sprite>.svg), the animation
sources (assets/animations/*.txt) and the sprite catalogue (docs/art_catalogue.md).

Run by hand when the art changes; the build only needs the SVGs it leaves behind
(the baker turns them into atlases). Output is deterministic: running it twice
changes nothing. SVGs drawn by hand may sit beside the generated ones: a rerun
only replaces or deletes files it generated itself (tools/artgen/generated.txt)
and lists every SVG in the catalogue.

    python3 tools/artgen/artgen.py [--only CollectionName ...]
"""

import argparse
import os
import re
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
    write_text(path, "\n".join(lines))


def write_text(path, text):
    """Writes a file unless it already holds exactly this text."""
    if os.path.exists(path):
        with open(path, encoding="utf-8") as fh:
            if fh.read() == text:
                return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(text)


MANIFEST = "generated.txt"  # beside this script: every SVG the last run wrote, relative to assets/art


def read_manifest(path):
    if not os.path.exists(path):
        return set()
    with open(path) as fh:
        return {line.strip() for line in fh if line.strip() and not line.startswith("#")}


def write_manifest(path, names):
    with open(path, "w") as fh:
        fh.write("# Written by tools/artgen/artgen.py: the SVGs it generated. Any other SVG under\n"
                 "# assets/art is drawn by hand; reruns keep it and list it in the catalogue.\n")
        for name in sorted(names):
            fh.write(name + "\n")


_ROOT_TAG = re.compile(r"<svg\b[^>]*>", re.S)


def _attr(tag, name):
    m = re.search(r'\s' + re.escape(name) + r'\s*=\s*("([^"]*)"|\'([^\']*)\')', tag)
    if not m:
        return None
    return m.group(2) if m.group(2) is not None else m.group(3)


def read_svg_header(path):
    """Size and anchor of an SVG found on disk, read from its root element as the baker does:
    width and height (or the viewBox when they are missing), anchor from data-anchor."""
    with open(path, encoding="utf-8") as fh:
        m = _ROOT_TAG.search(fh.read())
    if not m:
        raise SystemExit(f"artgen: {path}: no <svg> element")
    tag = m.group(0)
    w, h = _attr(tag, "width"), _attr(tag, "height")
    if w is None or h is None:
        box = (_attr(tag, "viewBox") or "").replace(",", " ").split()
        if len(box) != 4:
            raise SystemExit(f"artgen: {path}: no width/height or viewBox")
        w, h = w or box[2], h or box[3]
    try:
        size = tuple(float(v.strip().removesuffix("px")) for v in (w, h))
    except ValueError:
        raise SystemExit(f"artgen: {path}: unreadable size {w!r} x {h!r}")
    anchor = _attr(tag, "data-anchor")
    if anchor is not None:
        try:
            anchor = tuple(float(v) for v in anchor.replace(",", " ").split())
        except ValueError:
            anchor = ()
        if len(anchor) != 2:
            raise SystemExit(f"artgen: {path}: bad data-anchor")
    return size, anchor


def size_text(w, h):
    return f"{w:g}×{h:g}"


def anchor_text(anchor):
    return "" if anchor is None else f"{anchor[0]:g}, {anchor[1]:g}"


def write_art(root, colls, only=None, log=print):
    """Writes the generated SVGs. Only files an earlier run generated are ever deleted (when the
    generator no longer makes them); hand-drawn SVGs beside them are left alone, and one that
    carries a generated sprite's name wins over the generator."""
    art_root = os.path.join(root, "assets", "art")
    manifest_path = os.path.join(root, "tools", "artgen", MANIFEST)
    before = read_manifest(manifest_path)
    wanted = {}
    for name, sprites in colls.items():
        if only and name not in only:
            continue
        for sprite, svg in sprites.items():
            wanted[f"{name}/{sprite}.svg"] = svg
    # Without --only every collection is redone; with it only the named ones.
    redone = lambda rel: not only or rel.split("/", 1)[0] in only
    generated = {rel for rel in before if not redone(rel)}
    for rel in sorted(before - set(wanted)):
        if not redone(rel):
            continue
        path = os.path.join(art_root, rel)
        if os.path.exists(path):
            os.remove(path)
            log(f"artgen: removed {rel} (no longer generated)")
        d = os.path.dirname(path)
        if os.path.isdir(d) and not os.listdir(d):
            os.rmdir(d)
    for rel, svg in sorted(wanted.items()):
        path = os.path.join(art_root, rel)
        text = svg.render()
        if os.path.exists(path):
            with open(path, encoding="utf-8") as fh:
                same = fh.read() == text
            if not same and rel not in before:
                log(f"artgen: kept hand-drawn {rel} instead of the generated sprite of that name")
                continue
        else:
            same = False
        # Unchanged files keep their time stamps, so the build does not rebake them.
        if not same:
            write_text(path, text)
        generated.add(rel)
    write_manifest(manifest_path, generated)
    return generated


def catalogue_entries(root, colls):
    """Every SVG under assets/art, per collection: generated sprites from the generator, every
    other file from its own header."""
    art_root = os.path.join(root, "assets", "art")
    generated = read_manifest(os.path.join(root, "tools", "artgen", MANIFEST))
    entries = {}
    for name, sprites in colls.items():
        entries[name] = {sprite: (f"{svg.w}×{svg.h}", anchor_text(svg.anchor))
                         for sprite, svg in sprites.items()}
    if os.path.isdir(art_root):
        for name in sorted(os.listdir(art_root)):
            d = os.path.join(art_root, name)
            if not os.path.isdir(d):
                continue
            for fname in sorted(os.listdir(d)):
                sprite, ext = os.path.splitext(fname)
                if ext != ".svg" or f"{name}/{fname}" in generated:
                    continue
                size, anchor = read_svg_header(os.path.join(d, fname))
                entries.setdefault(name, {})[sprite] = (size_text(*size), anchor_text(anchor))
    return entries


def write_catalogue(root, colls, libs):
    # The catalogue lets scene authors find sprite names without opening the atlases.
    doc = ["# Sprite catalogue", "",
           "Written by `tools/artgen/artgen.py`. Sprites are `assets/art/<Collection>/<sprite>.svg`;",
           "sizes are pixels at 64 px per world unit; the anchor is given only when not centred.",
           "Hand-drawn SVGs in those folders are listed too (`tools/artgen/generated.txt` names the",
           "generated ones).", ""]
    for name, sprites in sorted(catalogue_entries(root, colls).items()):
        doc.append(f"## {name}")
        doc.append("")
        doc.append("| Sprite | Size (px) | Anchor |")
        doc.append("|---|---|---|")
        for sprite, (size, anchor) in sorted(sprites.items()):
            doc.append(f"| {sprite} | {size} | {anchor} |")
        doc.append("")
    doc.append("# Animation libraries")
    doc.append("")
    for lib, (coll, clips) in sorted(libs.items()):
        doc.append(f"## {lib} (frames from {coll} unless named)")
        doc.append("")
        doc.append("| Clip | fps | wrap | frames |")
        doc.append("|---|---|---|---|")
        for cname, fps, wrap, frames in clips:
            doc.append(f"| {cname} | {fps} | {wrap} | {' '.join(frames)} |")
        doc.append("")
    os.makedirs(os.path.join(root, "docs"), exist_ok=True)
    with open(os.path.join(root, "docs", "art_catalogue.md"), "w") as fh:
        fh.write("\n".join(doc))


def run(root, only=None, log=print):
    colls = collections()
    write_art(root, colls, only, log)
    anim_root = os.path.join(root, "assets", "animations")
    os.makedirs(anim_root, exist_ok=True)
    libs = animations()
    for lib, (coll, clips) in sorted(libs.items()):
        write_animation(os.path.join(anim_root, lib + ".txt"), coll, clips)
    write_catalogue(root, colls, libs)
    total = sum(len(v) for v in colls.values())
    log(f"artgen: {len(colls)} collections, {total} sprites, {len(libs)} animation libraries")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", nargs="*", help="regenerate only these collections")
    args = ap.parse_args()
    run(ROOT, args.only)


if __name__ == "__main__":
    main()
