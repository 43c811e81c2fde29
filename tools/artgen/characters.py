"""The three balls: Glomper (teal, the player), the boss (black) and the captive (pink).

Each has a composed picture, the parts a skeletal rig animates (body, gloss, eyes,
pupils, lids, mouths) and a squash-and-fade death run. Glomper's own marks: a teal
body, a two-leaf tuft on top, freckles and a grin with two front teeth.
"""

from svg import (OUTLINE, Svg, circle, darker, ellipse, f, group, lighter, line, path, poly, rect,
                 shaded_circle)

CHARACTERS = {
    "ball": {"fill": "#17b1a4", "eye": "#ffffff", "pupil": "#1d2a3a", "cheek": "#ff9b6a"},
    "boss": {"fill": "#35303f", "eye": "#fff4d6", "pupil": "#d62828", "cheek": None},
    "captive": {"fill": "#f47fb3", "eye": "#ffffff", "pupil": "#2a2136", "cheek": "#ffc2dc"},
}

TUFT_ROOM = 12  # px above a 64 px ball for Glomper's tuft


def room(who, size=64):
    """Extra height above the ball that its picture needs (Glomper's tuft)."""
    return round(TUFT_ROOM * size / 64) if who == "ball" else 0


def tuft(cx, top, k, fill):
    """Two leaves sprouting from the top of the ball; drawn before the body, which hides their base."""
    col = darker(fill, 0.18)
    return (path(f"M{f(cx - 6 * k)},{f(top + 5 * k)} Q{f(cx - 9 * k)},{f(top - 6 * k)} {f(cx)},{f(top - 11 * k)} "
                 f"Q{f(cx - 2 * k)},{f(top - 3 * k)} {f(cx + 3 * k)},{f(top + 5 * k)} Z", col, OUTLINE, 2.6 * k) +
            path(f"M{f(cx)},{f(top + 5 * k)} Q{f(cx + 3 * k)},{f(top - 5 * k)} {f(cx + 11 * k)},{f(top - 6 * k)} "
                 f"Q{f(cx + 6 * k)},{f(top - 1 * k)} {f(cx + 7 * k)},{f(top + 5 * k)} Z", lighter(col, 0.12), OUTLINE,
                 2.6 * k))


def freckles(cx, cy, k, col):
    return "".join(circle(cx + dx * k, cy + dy * k, 1.3 * k, col, None)
                   for dx, dy in ((-2.6, 0.6), (0, -0.9), (2.6, 0.6)))


# --- face pieces, drawn around a centre with a scale where 1.0 fits a 64 px ball -------------

def eye(cx, cy, k, who, look=(1.0, 0.6), state="open"):
    c = CHARACTERS[who]
    rx, ry = 6.2 * k, 8.2 * k
    sw = 2.6 * k
    if state == "closed":
        return path(f"M{f(cx - rx)},{f(cy + 1 * k)} Q{f(cx)},{f(cy + 6 * k)} {f(cx + rx)},{f(cy + 1 * k)}",
                    "none", OUTLINE, sw * 1.1)
    if state == "dead":
        d = 4.8 * k
        return (line(cx - d, cy - d, cx + d, cy + d, OUTLINE, sw * 1.2) +
                line(cx - d, cy + d, cx + d, cy - d, OUTLINE, sw * 1.2))
    out = [ellipse(cx, cy, rx, ry, c["eye"], OUTLINE, sw)]
    px, py = cx + look[0] * 2.2 * k, cy + look[1] * 2.6 * k
    out.append(circle(px, py, 3.4 * k, c["pupil"], None))
    out.append(circle(px - 1.1 * k, py - 1.3 * k, 1.1 * k, "#ffffff", None))
    if state == "half":
        # Upper lid drawn in the body colour down to the middle of the eye.
        out.append(path(f"M{f(cx - rx - 0.5)},{f(cy)} A{f(rx + 0.5)},{f(ry + 0.5)} 0 0 1 {f(cx + rx + 0.5)},{f(cy)} Z",
                        c["fill"], OUTLINE, sw))
    if who == "boss":
        # A slanted lid gives the boss his scowl even with the eyes open.
        out.append(poly([(cx - rx - 1, cy - ry - 1), (cx + rx + 1, cy - ry - 1), (cx + rx + 1, cy - 3 * k),
                         (cx - rx - 1, cy - ry * 0.55)], c["fill"], None))
    if who == "captive":
        out.append(path(f"M{f(cx + rx * 0.5)},{f(cy - ry * 0.8)} l{f(2.5 * k)},{f(-3 * k)}", "none", OUTLINE, sw * 0.8))
        out.append(path(f"M{f(cx + rx * 0.9)},{f(cy - ry * 0.4)} l{f(3 * k)},{f(-2 * k)}", "none", OUTLINE, sw * 0.8))
    return "".join(out)


def brow(cx, cy, k, side):
    # Boss brows slope down towards the nose.
    dx = 7 * k
    outer = (cx + (-dx if side < 0 else dx), cy - 3 * k)
    if side < 0:
        a, b = outer, (cx + dx * 0.9, cy + 4 * k)
    else:
        a, b = (cx - dx * 0.9, cy + 4 * k), outer
    return line(a[0], a[1], b[0], b[1], OUTLINE, 3.4 * k)


def mouth(cx, cy, k, who, kind):
    sw = 2.6 * k
    if kind == "smile" and who == "ball":
        # Glomper's grin: wide, with two front teeth under the top lip.
        teeth = "".join(rect(cx + x0 * k, cy - 2 * k, 2.9 * k, 3.4 * k, "#ffffff", OUTLINE, 1.2 * k, rx=0.8 * k)
                        for x0 in (-3.0, 0.1))
        return path(f"M{f(cx - 9 * k)},{f(cy - 2 * k)} Q{f(cx)},{f(cy + 9 * k)} {f(cx + 9 * k)},{f(cy - 2 * k)} Z",
                    "#6b1d2c", OUTLINE, sw) + \
            path(f"M{f(cx - 3.8 * k)},{f(cy + 3.4 * k)} Q{f(cx)},{f(cy + 1.4 * k)} {f(cx + 3.8 * k)},{f(cy + 3.4 * k)} "
                 f"Q{f(cx)},{f(cy + 5.6 * k)} {f(cx - 3.8 * k)},{f(cy + 3.4 * k)} Z", "#ff7b8a", None) + teeth
    if kind == "smile":
        return path(f"M{f(cx - 8 * k)},{f(cy - 2 * k)} Q{f(cx)},{f(cy + 8 * k)} {f(cx + 8 * k)},{f(cy - 2 * k)} Z",
                    "#7a1f2b", OUTLINE, sw) + \
            path(f"M{f(cx - 3.5 * k)},{f(cy + 2.6 * k)} Q{f(cx)},{f(cy + 0.6 * k)} {f(cx + 3.5 * k)},{f(cy + 2.6 * k)} "
                 f"Q{f(cx)},{f(cy + 4.8 * k)} {f(cx - 3.5 * k)},{f(cy + 2.6 * k)} Z", "#ff7b8a", None)
    if kind == "open":
        return ellipse(cx, cy + 1 * k, 5 * k, 6 * k, "#7a1f2b", OUTLINE, sw) + \
            ellipse(cx, cy + 4 * k, 3 * k, 2 * k, "#ff7b8a", None)
    if kind == "o":
        return ellipse(cx, cy + 1 * k, 3.2 * k, 3.8 * k, "#7a1f2b", OUTLINE, sw)
    if kind == "sad":
        return path(f"M{f(cx - 7 * k)},{f(cy + 4 * k)} Q{f(cx)},{f(cy - 4 * k)} {f(cx + 7 * k)},{f(cy + 4 * k)}",
                    "none", OUTLINE, sw * 1.1)
    if kind == "wavy":
        return path(f"M{f(cx - 8 * k)},{f(cy + 1 * k)} q{f(2 * k)},{f(-3 * k)} {f(4 * k)},0 t{f(4 * k)},0 t{f(4 * k)},0 t{f(4 * k)},0",
                    "none", OUTLINE, sw)
    if kind == "grin":  # the boss: a toothy grimace
        return path(f"M{f(cx - 9 * k)},{f(cy - 1 * k)} L{f(cx + 9 * k)},{f(cy - 3 * k)} Q{f(cx + 6 * k)},{f(cy + 6 * k)} "
                    f"{f(cx - 2 * k)},{f(cy + 5 * k)} Q{f(cx - 8 * k)},{f(cy + 4 * k)} {f(cx - 9 * k)},{f(cy - 1 * k)} Z",
                    "#5a1018", OUTLINE, sw) + \
            poly([(cx - 6 * k, cy - 0.8 * k), (cx - 4 * k, cy + 2.5 * k), (cx - 2 * k, cy - 1.3 * k)], "#ffffff", None) + \
            poly([(cx + 2 * k, cy - 1.8 * k), (cx + 4 * k, cy + 1.6 * k), (cx + 6 * k, cy - 2.4 * k)], "#ffffff", None)
    raise ValueError(kind)


def bow(cx, cy, k):
    c = "#ff4f9a"
    return (path(f"M{f(cx)},{f(cy)} L{f(cx - 11 * k)},{f(cy - 7 * k)} L{f(cx - 11 * k)},{f(cy + 6 * k)} Z", c, OUTLINE, 2.4 * k) +
            path(f"M{f(cx)},{f(cy)} L{f(cx + 11 * k)},{f(cy - 7 * k)} L{f(cx + 11 * k)},{f(cy + 6 * k)} Z", c, OUTLINE, 2.4 * k) +
            circle(cx, cy, 3.4 * k, lighter(c, 0.2), OUTLINE, 2.4 * k))


def face(cx, cy, k, who, eyes="open", mood=None, look=(1.0, 0.6)):
    out = []
    ex, ey = 7.6 * k, -4.5 * k
    for side in (-1, 1):
        out.append(eye(cx + side * ex, cy + ey, k, who, look, eyes))
    if who == "boss" and eyes not in ("dead",):
        out.append(brow(cx - ex, cy + ey - 9 * k, k, -1))
        out.append(brow(cx + ex, cy + ey - 9 * k, k, 1))
    c = CHARACTERS[who]
    if c["cheek"] and eyes != "dead":
        for side in (-1, 1):
            if who == "ball":
                out.append(freckles(cx + side * 13.5 * k, cy + 4.5 * k, k, c["cheek"]))
            else:
                out.append(ellipse(cx + side * 13.5 * k, cy + 4.5 * k, 3.6 * k, 2.2 * k, c["cheek"], None, opacity=0.8))
    if mood is None:
        mood = {"ball": "smile", "boss": "grin", "captive": "smile"}[who]
    out.append(mouth(cx, cy + 8 * k, k, who, mood))
    return "".join(out)


def ball_picture(who, size=64, eyes="open", mood=None, look=(1.0, 0.6), extra=""):
    """The composed ball. Glomper's picture is taller by room() for the tuft; its anchor stays on the
    ball's centre."""
    top = room(who, size)
    s = Svg(size, size + top, anchor=(0.5, (size / 2) / (size + top)) if top else None)
    k = size / 64
    r = size / 2 - 3 * k
    cy = size / 2 + top
    if who == "ball":
        s.add(tuft(size / 2, cy - r, k, CHARACTERS[who]["fill"]))
    s.add(shaded_circle(s, size / 2, cy, r, CHARACTERS[who]["fill"], sw=3.5 * k))
    if who == "boss":
        # A faint violet rim keeps the black ball readable on dark backgrounds.
        s.add(circle(size / 2, cy, r - 2.2 * k, "none", "#8d7bb0", 1.6 * k, opacity=0.55))
    s.add(face(size / 2, cy + 1 * k, k, who, eyes, mood, look))
    if who == "captive":
        s.add(bow(size / 2 + 12 * k, cy - r + 4 * k, k))
    s.add(extra)
    return s


def death_frames(who, count=6, size=64):
    """Squash flat with crossed eyes, then fade: the ball is out."""
    frames = []
    k = size / 64
    for i in range(count):
        t = i / (count - 1)
        sy = 1 - 0.62 * t
        sx = 1 + 0.45 * t
        op = 1 if t < 0.6 else 1 - (t - 0.6) / 0.4 * 0.85
        top = 16 * k  # head room for the circling stars
        s = Svg(int(size * 1.5), int(size + top), anchor=(0.5, 0.0))
        w = size * 1.5
        r = size / 2 - 3 * k
        inner_body = shaded_circle(s, size / 2, size / 2, r, CHARACTERS[who]["fill"], sw=3.5 * k, gloss=t < 0.5)
        if who == "ball":
            inner_body = tuft(size / 2, size / 2 - r, k, CHARACTERS[who]["fill"]) + inner_body
        inner_face = face(size / 2, size / 2 + 1 * k, k, who, "dead", "wavy" if i > 0 else "o")
        tx = (w - size * sx) / 2
        ty = top + size - size * sy
        body = group(inner_body + inner_face, transform=f"translate({f(tx)} {f(ty)}) scale({f(sx)} {f(sy)})",
                     opacity=op)
        if 0 < i < count - 1:
            # Little stars circling the flattened ball.
            for j in range(3):
                import math
                a = math.radians(i * 50 + j * 120)
                cx = w / 2 + math.cos(a) * size * 0.42
                cy = ty - 4 * k + math.sin(a) * 4 * k
                s.add(poly(_star(cx, cy, 5 * k, 2.2 * k), "#ffd23f", OUTLINE, 1.5 * k))
        s.parts.insert(0, body)
        frames.append(s)
    return frames


def _star(cx, cy, ro, ri):
    from svg import star_points
    return star_points(cx, cy, ro, ri)


def parts(who, prefix, scale=1):
    """Separate pieces for the skeletal rig. Anchors sit where a bone would hold them. `scale` draws them
    larger for rigs shown big (the menu), which draw them back at 1 / scale."""
    c = CHARACTERS[who]
    out = {}
    k = scale

    def sheet(w, h, anchor=None):
        return Svg(round(w * k), round(h * k), anchor=anchor)

    top = room(who)
    body = sheet(64, 64 + top, anchor=(0.5, 32 / (64 + top)) if top else None)
    if who == "ball":
        body.add(tuft(32 * k, (top + 3) * k, k, c["fill"]))
    body.add(shaded_circle(body, 32 * k, (32 + top) * k, 29 * k, c["fill"], sw=3.5 * k, gloss=False))
    if who == "boss":
        body.add(circle(32 * k, 32 * k, 26.8 * k, "none", "#8d7bb0", 1.6 * k, opacity=0.55))
    out[f"{prefix}_body"] = body
    gloss = sheet(32, 24)
    gloss.add(ellipse(16 * k, 12 * k, 10 * k, 6 * k, "#ffffff", None, opacity=0.45, rot=-35))
    out[f"{prefix}_gloss"] = gloss
    for state in ("open", "half", "closed", "dead"):
        e = sheet(20, 22)
        e.add(eye(10 * k, 11 * k, k, who, (0, 0), state) if state != "open" else
              ellipse(10 * k, 11 * k, 6.2 * k, 8.2 * k, c["eye"], OUTLINE, 2.6 * k))
        out[f"{prefix}_eye_{state}"] = e
    pupil = sheet(10, 10)
    pupil.add(circle(5 * k, 5 * k, 3.4 * k, c["pupil"], None), circle(3.9 * k, 3.7 * k, 1.1 * k, "#ffffff", None))
    out[f"{prefix}_pupil"] = pupil
    kinds = ["smile", "open", "o", "sad", "wavy"] if who != "boss" else ["grin", "open", "o", "wavy"]
    for kind in kinds:
        m = sheet(24, 18)
        m.add(mouth(12 * k, 7 * k, k, who, kind))
        out[f"{prefix}_mouth_{kind}"] = m
    if c["cheek"]:
        ch = sheet(10, 6)
        if who == "ball":
            ch.add(freckles(5 * k, 3 * k, k, c["cheek"]))
        else:
            ch.add(ellipse(5 * k, 3 * k, 3.6 * k, 2.2 * k, c["cheek"], None, opacity=0.8))
        out[f"{prefix}_cheek"] = ch
    if who == "boss":
        b = sheet(20, 12)
        b.add(line(3 * k, 3 * k, 17 * k, 9 * k, OUTLINE, 3.4 * k))
        out[f"{prefix}_brow"] = b
    if who == "captive":
        b = sheet(28, 20)
        b.add(bow(14 * k, 10 * k, k))
        out[f"{prefix}_bow"] = b
    return out


def character_set(who, prefix, menu_size=None, density=1):
    """Composed pictures plus parts and death frames for one character. `density` > 1 draws them that many
    times larger for high-DPI screens; whatever shows them (a sprite's scale, a rig's slot scale) draws
    them back at 1 / density."""
    size = 64 * density
    out = dict(parts(who, prefix, density))
    out[f"{prefix}_full"] = ball_picture(who, size)
    out[f"{prefix}_blink"] = ball_picture(who, size, eyes="closed")
    out[f"{prefix}_glance"] = ball_picture(who, size, look=(-1.0, -0.2))
    out[f"{prefix}_scared"] = ball_picture(who, size, mood="o", look=(0, -0.8))
    out[f"{prefix}_dead"] = ball_picture(who, size, eyes="dead", mood="wavy")
    for i, fr in enumerate(death_frames(who, size=size)):
        out[f"{prefix}_death_{i}"] = fr
    if menu_size:
        out[f"{prefix}_big"] = ball_picture(who, size=menu_size)
        # The menu's rig shows the ball about 2.6 units across: its parts are drawn at MENU_PART_SCALE,
        # sharp up to a 1080-pixel-high screen.
        out.update(parts(who, f"{prefix}_hd", MENU_PART_SCALE))
    return out


MENU_PART_SCALE = 5
