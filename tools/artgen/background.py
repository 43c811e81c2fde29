"""Scenery: sky, hills, clouds, trees. Used by the parallax layers of Background01Collection and
by the menu backdrops."""

import math

from svg import (OUTLINE, Svg, circle, darker, f, group, lighter, mix, path, rect)


def wave_points(w, h, base, amps, seed, step=32, tile=True):
    """Heights along x: a sum of sines whose periods divide w, so the strip tiles."""
    pts = []
    n = max(2, round(w / step))
    for i in range(n + 1):
        x = w * i / n
        y = base
        for j, a in enumerate(amps):
            periods = j + 1 + (seed % 3) if tile else j + 1.3
            y -= a * math.sin(2 * math.pi * periods * x / w + seed * 1.7 + j * 2.1)
        pts.append((x, y))
    return pts


def wave_y(x, w, base, amps, seed, tile=True):
    """Height of the wave_points curve at x, so things can stand on a hill."""
    y = base
    for j, a in enumerate(amps):
        periods = j + 1 + (seed % 3) if tile else j + 1.3
        y -= a * math.sin(2 * math.pi * periods * x / w + seed * 1.7 + j * 2.1)
    return y


def smooth_path(pts):
    """Catmull-Rom through the points as cubic Beziers (open path starting with M)."""
    d = [f"M{f(pts[0][0])},{f(pts[0][1])}"]
    for i in range(len(pts) - 1):
        p0 = pts[i - 1] if i > 0 else pts[i]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[i + 2] if i + 2 < len(pts) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append(f"C{f(c1[0])},{f(c1[1])} {f(c2[0])},{f(c2[1])} {f(p2[0])},{f(p2[1])}")
    return " ".join(d)


def hills(w, h, base, amps, seed, fill, outline=OUTLINE, sw=4, detail=None, tile=True):
    pts = wave_points(w, h, base, amps, seed, tile=tile)
    top = smooth_path(pts)
    body = path(top + f" L{w},{h} L0,{h} Z", fill, None)
    parts = [body]
    if detail:
        parts.append(detail(pts))
    parts.append(path(top, "none", outline, sw))
    return "".join(parts)


def blob(circles, fill, sw=4, outline=OUTLINE, shade=True):
    """Union of circles with one shared outline: outlines first, fills over them."""
    out = [circle(x, y, r + sw / 2, outline, None) for x, y, r in circles]
    out += [circle(x, y, r - sw / 2, fill, None) for x, y, r in circles]
    if shade:
        out += [circle(x + r * 0.18, y + r * 0.22, r * 0.55, darker(fill, 0.1), None, opacity=0.5)
                for x, y, r in circles if r > 10]
        out += [circle(x - r * 0.3, y - r * 0.35, r * 0.3, lighter(fill, 0.4), None, opacity=0.5)
                for x, y, r in circles if r > 10]
    return "".join(out)


def cloud(cx, cy, k, sw=4):
    c = [(cx - 34 * k, cy + 6 * k, 20 * k), (cx - 10 * k, cy - 8 * k, 26 * k), (cx + 18 * k, cy - 2 * k, 22 * k),
         (cx + 40 * k, cy + 8 * k, 16 * k), (cx + 4 * k, cy + 10 * k, 20 * k)]
    return blob(c, "#ffffff", sw, outline=mix(OUTLINE, "#9fc9ef", 0.45), shade=False) + \
        "".join(circle(x + r * 0.15, y + r * 0.35, r * 0.55, "#dcebfa", None, opacity=0.7) for x, y, r in c[1:3])


def tree(x, ground, k, canopy="#4caf50", trunk="#8a5a35", sw=4, pine=False, snow=False):
    out = [rect(x - 6 * k, ground - 46 * k, 12 * k, 48 * k, trunk, OUTLINE, sw, rx=3 * k)]
    if pine:
        for i, (wd, y) in enumerate([(44, -40), (36, -64), (26, -86)]):
            pts = f"M{f(x - wd * k)},{f(ground + y * k)} L{f(x)},{f(ground + (y - 40) * k)} L{f(x + wd * k)},{f(ground + y * k)} Z"
            out.append(path(pts, canopy, OUTLINE, sw))
            if snow:
                out.append(path(f"M{f(x - wd * 0.45 * k)},{f(ground + (y - 22) * k)} L{f(x)},{f(ground + (y - 40) * k)} "
                                f"L{f(x + wd * 0.45 * k)},{f(ground + (y - 22) * k)} Q{f(x)},{f(ground + (y - 16) * k)} "
                                f"{f(x - wd * 0.45 * k)},{f(ground + (y - 22) * k)} Z", "#f4fbff", None))
        return "".join(out)
    out.append(blob([(x - 20 * k, ground - 58 * k, 20 * k), (x + 18 * k, ground - 60 * k, 22 * k),
                     (x, ground - 80 * k, 26 * k), (x, ground - 52 * k, 18 * k)], canopy, sw))
    return "".join(out)


def sky(w, h, top, bottom, sun=True):
    s = Svg(w, h)
    g = s.linear([(0, top), (1, bottom)])
    s.add(rect(0, 0, w, h, g, None))
    if sun:
        s.add(circle(w * 0.78, h * 0.2, 70, "#fff6c2", None, opacity=0.35))
        s.add(circle(w * 0.78, h * 0.2, 48, "#ffe27a", mix(OUTLINE, "#ffb347", 0.5), 4))
        s.add(circle(w * 0.78 - 14, h * 0.2 - 14, 14, "#fff6c2", None, opacity=0.8))
    return s


def background01():
    out = {}
    # The sky is a plain gradient so it can be stretched to any width; the sun is its own sprite.
    out["bg_sky"] = sky(256, 640, "#5fb7f5", "#cdeefd", sun=False)
    sun = Svg(160, 160)
    sun.add(circle(80, 80, 76, "#fff6c2", None, opacity=0.35))
    sun.add(circle(80, 80, 52, "#ffe27a", mix(OUTLINE, "#ffb347", 0.5), 4))
    sun.add(circle(64, 64, 15, "#fff6c2", None, opacity=0.8))
    out["bg_sun"] = sun
    far = Svg(1600, 288, anchor=(0.5, 0))
    far.add(hills(1600, 288, 120, [26, 18, 10], 3, "#a6d9a0", mix(OUTLINE, "#a6d9a0", 0.55), 4))
    out["bg_hills_far"] = far

    def near_detail(pts):
        bits = []
        for i, (x, y) in enumerate(pts[1:-1:3]):
            bits.append(circle(x + 8, y + 40 + (i % 3) * 18, 5, "#5aa94f", None, opacity=0.6))
        return "".join(bits)
    near = Svg(1800, 224, anchor=(0.5, 0))
    near.add(hills(1800, 224, 90, [22, 14, 8], 7, "#76c067", OUTLINE, 4, near_detail))
    out["bg_hills_near"] = near
    # The colour of the near hills' body, stretched under them in the levels.
    fill = Svg(16, 16)
    fill.add(rect(0, 0, 16, 16, "#76c067", None))
    out["bg_hills_fill"] = fill

    clouds = Svg(1400, 200, anchor=(0.5, 0.5))
    for i, (x, y, k) in enumerate([(120, 110, 1.0), (420, 70, 0.8), (700, 120, 1.2), (1000, 80, 0.9), (1280, 115, 1.05)]):
        clouds.add(cloud(x, y, k, 3.5))
    out["bg_clouds"] = clouds
    for i, k in enumerate([1.0, 0.8, 1.3]):
        c = Svg(int(160 * k) + 8, int(96 * k) + 8)
        c.add(cloud(c.w / 2, c.h / 2 + 4 * k, k, 3.5))
        out[f"bg_cloud_{i + 1}"] = c

    trees = Svg(1600, 208, anchor=(0.5, 0))
    line = hills(1600, 208, 150, [10, 6], 11, "#4f9e48", OUTLINE, 4)
    t = []
    for i in range(14):
        x = 60 + i * 112 + (i * 37 % 40)
        k = 0.8 + (i * 53 % 7) / 20
        t.append(tree(x, 168, k, canopy=["#3f9a45", "#4caf50", "#59b85a"][i % 3], pine=(i % 4 == 1)))
    trees.add("".join(t) + line)
    out["bg_trees"] = trees

    mount = Svg(1600, 320, anchor=(0.5, 0))
    # Same height at both ends so the strip tiles; only the ridge is outlined.
    peaks = [(0, 250), (90, 150), (230, 60), (380, 170), (520, 90), (700, 190), (860, 40), (1010, 160), (1160, 80),
             (1320, 180), (1460, 100), (1600, 250)]
    ridge = "M" + " L".join(f"{x},{y}" for x, y in peaks)
    mount.add(path(ridge + " L1600,320 L0,320 Z", "#8fb6d8", None))
    for x, y in peaks[2:-1:2]:
        mount.add(path(f"M{x - 34},{y + 40} L{x},{y} L{x + 34},{y + 40} L{x + 14},{y + 32} L{x},{y + 44} L{x - 14},{y + 32} Z",
                       "#f2f8ff", None))
    mount.add(path(ridge, "none", mix(OUTLINE, "#8fb6d8", 0.5), 4))
    out["bg_mountains"] = mount
    return out


def scenery(w, h, palette, seed=1, with_trees=True, with_sun=True):
    """A whole backdrop (menus): sky, clouds, mountains, hills, trees and a grass front."""
    s = Svg(w, h)
    g = s.linear([(0, palette["sky_top"]), (1, palette["sky_bottom"])])
    s.add(rect(0, 0, w, h, g, None))
    if with_sun:
        s.add(circle(w * 0.82, h * 0.2, 80, "#fff6c2", None, opacity=0.35),
              circle(w * 0.82, h * 0.2, 54, "#ffe27a", mix(OUTLINE, "#ffb347", 0.5), 4))
    for x, y, k in [(180, 110, 1.0), (520, 70, 0.75), (900, 130, 1.1), (1150, 60, 0.7)]:
        s.add(cloud(x * w / 1280, y * h / 640, k, 3.5))
    s.add(group(hills(w, h, h * 0.55, [30, 18, 9], seed, palette["far"], mix(OUTLINE, palette["far"], 0.55), 4, tile=False)))
    s.add(group(hills(w, h, h * 0.7, [24, 14, 8], seed + 4, palette["mid"], OUTLINE, 4, tile=False)))
    if with_trees:
        for i in range(9):
            x = 70 + i * w / 9 + (i * 41 % 50)
            ground = wave_y(x, w, h * 0.7, [24, 14, 8], seed + 4, tile=False) + 10 + (i % 3) * 6
            s.add(tree(x, ground, 0.9 + (i % 2) * 0.2, canopy=palette["tree"]))
    s.add(hills(w, h, h * 0.86, [10, 6], seed + 9, palette["near"], OUTLINE, 4, tile=False))
    # Bushes along the front hill give the foreground some depth.
    for i in range(5):
        x = 90 + i * w / 5 + (i * 67 % 90)
        y = wave_y(x, w, h * 0.86, [10, 6], seed + 9, tile=False) + 8
        k = 0.8 + (i % 3) * 0.15
        s.add(blob([(x - 22 * k, y - 10 * k, 16 * k), (x, y - 20 * k, 20 * k), (x + 22 * k, y - 10 * k, 15 * k)],
                   darker(palette["tree"], 0.0) if i % 2 else lighter(palette["tree"], 0.12), 4))
    return s
