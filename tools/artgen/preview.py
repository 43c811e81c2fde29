#!/usr/bin/env python3
"""Authoring aid: lays chosen sprites out on a contact sheet, scaled up, as one SVG.

    python3 tools/artgen/preview.py OUT.svg SCALE Collection/sprite [Collection/sprite_prefix* ...]

Bake the sheet with `glomper_bake collection` (the sheet's folder is the collection) to look at it.
"""
import glob
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def main():
    out, scale, names = sys.argv[1], float(sys.argv[2]), sys.argv[3:]
    files = []
    for n in names:
        files += sorted(glob.glob(os.path.join(ROOT, "assets", "art", n + ("" if n.endswith("*") else "") + ".svg")))
    x = y = 8
    row_h = 0
    width = 1900
    parts = []
    for i, fn in enumerate(files):
        t = open(fn).read()
        w = float(re.search(r'width="([0-9.]+)"', t).group(1)) * scale
        h = float(re.search(r'height="([0-9.]+)"', t).group(1)) * scale
        if x + w > width:
            x, y, row_h = 8, y + row_h + 12, 0
        t = re.sub(r'(id="|url\(#)', lambda m, i=i: m.group(1) + f"p{i}_", t)
        t = t.replace("<svg ", f'<svg x="{x}" y="{y}" ', 1)
        t = re.sub(r'width="([0-9.]+)" height="([0-9.]+)"', f'width="{w}" height="{h}"', t, count=1)
        parts.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#cfd8e3"/>' + t)
        x += w + 12
        row_h = max(row_h, h)
    H = int(y + row_h + 8)
    with open(out, "w") as fh:
        fh.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{H}" viewBox="0 0 {width} {H}">'
                 f'<rect width="{width}" height="{H}" fill="#eef2f7"/>{"".join(parts)}</svg>')


if __name__ == "__main__":
    main()
