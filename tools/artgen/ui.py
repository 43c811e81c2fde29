"""Menus and HUD: MainCollection (menu and selection screens), UICollection (buttons, panels,
stars, controls, loading panel, bars) and FontCollection (big display digits and words)."""

import math

import background
import characters
from svg import (OUTLINE, Svg, circle, darker, ellipse, f, group, lighter, line, mix, path, poly, rect,
                 rounded_poly_path, shaded_circle, star_points, text)

WHITE = "#ffffff"
STICKER = 'paint-order="stroke"'


def sticker(d, sw=4, fill=WHITE):
    """White icon with a dark rim, the look of every button glyph."""
    return path(d, fill, OUTLINE, sw, extra=STICKER)


def thick(d, w=7, fill=WHITE, sw=4):
    """A stroked icon line with an outline: dark wide stroke under a white narrower one. Several
    strokes in one call share the outline, so crossings stay clean."""
    ds = d if isinstance(d, (list, tuple)) else [d]
    return "".join(path(x, "none", OUTLINE, w + 2 * sw) for x in ds) + "".join(path(x, "none", fill, w) for x in ds)


# --- icons in a 48 x 48 box ----------------------------------------------------------------

def icon(name):
    if name in ("play", "resume"):
        return sticker(rounded_poly_path([(16, 9), (39, 24), (16, 39)], 4))
    if name == "pause":
        return rect(12, 10, 9, 28, WHITE, OUTLINE, 4, rx=2.5) + rect(27, 10, 9, 28, WHITE, OUTLINE, 4, rx=2.5)
    if name == "restart":
        # Clockwise arc from the upper right round to the upper left, arrowhead at its end.
        cx, cy, r = 24, 26, 13
        a0, a1 = math.radians(-60), math.radians(200)
        p0 = (cx + r * math.cos(a0), cy + r * math.sin(a0))
        p1 = (cx + r * math.cos(a1), cy + r * math.sin(a1))
        arc = f"M{f(p0[0])},{f(p0[1])} A{r},{r} 0 1 1 {f(p1[0])},{f(p1[1])}"
        t = (-math.sin(a1), math.cos(a1))
        n = (math.cos(a1), math.sin(a1))
        tip = (p1[0] + t[0] * 12, p1[1] + t[1] * 12)
        b1 = (p1[0] + n[0] * 8, p1[1] + n[1] * 8)
        b2 = (p1[0] - n[0] * 8, p1[1] - n[1] * 8)
        return thick(arc, 5.5, sw=3.5) + sticker(rounded_poly_path([tip, b1, b2], 1.5), 3.5)
    if name == "menu":  # home
        return sticker(rounded_poly_path([(24, 8), (41, 23), (36, 23), (36, 39), (28, 39), (28, 30), (20, 30),
                                          (20, 39), (12, 39), (12, 23), (7, 23)], 2.5))
    if name == "next":
        return sticker(rounded_poly_path([(9, 19), (25, 19), (25, 10), (40, 24), (25, 38), (25, 29), (9, 29)], 2.5))
    if name == "back":
        return sticker(rounded_poly_path([(39, 19), (23, 19), (23, 10), (8, 24), (23, 38), (23, 29), (39, 29)], 2.5))
    if name == "skip":
        return (sticker(rounded_poly_path([(8, 11), (24, 24), (8, 37)], 3)) +
                sticker(rounded_poly_path([(22, 11), (38, 24), (22, 37)], 3)) + rect(37, 11, 5, 26, WHITE, OUTLINE, 3.5, rx=1.5))
    if name in ("sound_on", "sound_off"):
        out = sticker(rounded_poly_path([(7, 18), (15, 18), (25, 9), (25, 39), (15, 30), (7, 30)], 2.5))
        if name == "sound_on":
            out += thick(["M30,18 Q34,24 30,30", "M35,13 Q42,24 35,35"], 3.5, sw=3)
        else:
            out += thick(["M30,18 L41,30", "M41,18 L30,30"], 4, sw=3)
        return out
    if name == "rate":
        return sticker(rounded_poly_path(star_points(24, 25, 18, 8), 2), fill="#fff3b0")
    if name == "more":
        return "".join(circle(x, 24, 5, WHITE, OUTLINE, 3.5) for x in (11, 24, 37))
    if name == "settings":
        pts = []
        for i in range(32):
            r = 19 if (i // 2) % 2 == 0 else 14
            a = math.radians(i * 11.25 + 5.6)
            pts.append((24 + r * math.cos(a), 24 + r * math.sin(a)))
        return sticker(rounded_poly_path(pts, 1.5), 3.5) + circle(24, 24, 6, "#6c7a96", OUTLINE, 3)
    if name in ("close", "cancel"):
        return thick(["M14,14 L34,34", "M34,14 L14,34"], 7, sw=3.5)
    if name == "ok":
        return thick("M12,25 L21,34 L37,14", 7, sw=3.5)
    if name == "privacy":
        return sticker("M24,7 L39,13 Q39,32 24,41 Q9,32 9,13 Z", 3.5) + thick("M17,24 L22,29 L31,18", 3.5, fill="#2bb3a3", sw=0)
    if name == "reset":
        return (sticker(rounded_poly_path([(13, 16), (35, 16), (32, 40), (16, 40)], 2.5), 3.5) +
                rect(10, 10, 28, 6, WHITE, OUTLINE, 3.5, rx=2) + rect(20, 6, 8, 5, WHITE, OUTLINE, 3, rx=1.5) +
                line(20, 21, 21, 35, "#c0392b", 2.5) + line(28, 21, 27, 35, "#c0392b", 2.5))
    if name == "video":
        return (rect(6, 14, 26, 20, WHITE, OUTLINE, 3.5, rx=4) +
                sticker(rounded_poly_path([(32, 21), (42, 15), (42, 33), (32, 27)], 2), 3.5) +
                poly([(15, 19), (23, 24), (15, 29)], "#9b5de5", None))
    if name == "lock":
        return (path("M15,22 L15,16 Q15,7 24,7 Q33,7 33,16 L33,22", "none", OUTLINE, 10) +
                path("M15,22 L15,16 Q15,7 24,7 Q33,7 33,16 L33,22", "none", "#d7dbe4", 4) +
                rect(10, 21, 28, 21, "#ffd23f", OUTLINE, 3.5, rx=4) + circle(24, 30, 3, OUTLINE, None) +
                rect(22.5, 30, 3, 7, OUTLINE, None, rx=1))
    if name == "invite":  # two friends and a plus
        return (circle(17, 15, 7, WHITE, OUTLINE, 3.5) + sticker("M5,38 Q5,24 17,24 Q29,24 29,38 Z", 3.5) +
                circle(31, 17, 6, WHITE, OUTLINE, 3.5) + thick(["M38,28 L38,40", "M32,34 L44,34"], 3.5, sw=3))
    if name == "share":
        return (thick(["M14,24 L33,13", "M14,24 L33,35"], 3.5, sw=3) + circle(14, 24, 6.5, WHITE, OUTLINE, 3.5) +
                circle(34, 12, 6.5, WHITE, OUTLINE, 3.5) + circle(34, 36, 6.5, WHITE, OUTLINE, 3.5))
    if name == "info":
        return circle(24, 12, 4.5, WHITE, OUTLINE, 3.5) + rect(19.5, 19, 9, 21, WHITE, OUTLINE, 3.5, rx=2.5)
    raise ValueError(name)


BUTTON_COLOURS = {
    "play": "#5cc83b", "pause": "#3aa0e8", "resume": "#5cc83b", "restart": "#ff9f1c", "menu": "#3aa0e8",
    "next": "#5cc83b", "skip": "#9b5de5", "sound_on": "#3aa0e8", "sound_off": "#8a93a6", "rate": "#ffb703",
    "more": "#f15bb5", "back": "#ff7043", "settings": "#6c7a96", "close": "#ef4545", "privacy": "#2bb3a3",
    "reset": "#ef4545", "ok": "#5cc83b", "cancel": "#ef4545", "video": "#9b5de5", "info": "#3aa0e8",
    "invite": "#3aa0e8", "share": "#2bb3a3",
}


def round_button(name, size=96, pressed=False):
    s = Svg(size, size)
    k = size / 96
    col = BUTTON_COLOURS[name]
    if pressed:
        col = darker(col, 0.15)
    depth = 2 * k if pressed else 6 * k
    cx, r = size / 2, size / 2 - 4 * k
    top = r - depth / 2
    # Rim below, face on top: a button that looks pressable.
    s.add(circle(cx, cx + depth / 2, top, darker(col, 0.35), OUTLINE, 4 * k))
    s.add(shaded_circle(s, cx, cx - depth / 2 + (2 * k if pressed else 0), top, col, 4 * k, gloss=False))
    s.add(ellipse(cx - top * 0.3, cx - top * 0.5, top * 0.42, top * 0.2, WHITE, None, opacity=0.35, rot=-20))
    scale = size / 96 * 1.3
    off = cx - 24 * scale
    s.add(group(icon(name), transform=f"translate({f(off)} {f(off - depth / 2 + (2 * k if pressed else 0))}) scale({f(scale)})"))
    return s


def wide_button(col, w=256, h=88, pressed=False):
    """A pill for buttons that carry a text label (OK, CANCEL, CONFIRM, SKIP LEVEL)."""
    s = Svg(w, h)
    if pressed:
        col = darker(col, 0.15)
    depth = 3 if pressed else 8
    r = (h - 8 - depth) / 2
    s.add(rect(4, 4 + depth, w - 8, h - 8 - depth, darker(col, 0.35), OUTLINE, 4, rx=r))
    s.add(rect(4, 4 + (depth - 3 if pressed else 0), w - 8, h - 8 - depth, col, OUTLINE, 4, rx=r))
    s.add(rect(r * 0.8, 12, w - r * 1.6, (h - 8 - depth) * 0.22, WHITE, None, rx=6, opacity=0.35))
    return s


def spinner(i, size=64):
    s = Svg(size, size)
    c = size / 2
    for j in range(8):
        a = math.radians(j * 45 - 90)
        fade = ((j - i) % 8) / 7
        s.add(circle(c + 22 * math.cos(a), c + 22 * math.sin(a), 6.5 - fade * 2.5, mix("#ffd23f", "#8a93a6", fade),
                     OUTLINE, 2.5))
    return s


def panel(w, h, header, title_h=72):
    s = Svg(w, h)
    body = "#fff3d6"
    s.add(rect(6, 14, w - 12, h - 20, darker(body, 0.3), OUTLINE, 5, rx=26))
    s.add(rect(6, 6, w - 12, h - 22, body, OUTLINE, 5, rx=26))
    s.add(rect(20, title_h + 8, w - 40, h - title_h - 44, lighter(body, 0.5), mix(OUTLINE, body, 0.6), 3, rx=16))
    # Header band across the top with its own rounded cap.
    cid = s.clip(f'<rect x="6" y="6" width="{w - 12}" height="{h - 22}" rx="26"/>')
    s.add(group(rect(0, 0, w, title_h, header, None) + rect(0, title_h - 10, w, 10, darker(header, 0.2), None) +
                rect(0, 0, w, 14, lighter(header, 0.3), None), clip=cid))
    s.add(line(6, title_h, w - 6, title_h, OUTLINE, 4))
    s.add(rect(6, 6, w - 12, h - 22, "none", OUTLINE, 5, rx=26))
    for x in (28, w - 28):
        s.add(circle(x, title_h / 2 + 4, 6, lighter(header, 0.4), OUTLINE, 3))
    return s


def title(label, size=56, fill="#ffffff", stroke=OUTLINE):
    w = int(len(label) * size * 0.74 + size * 0.6)
    h = int(size * 1.45)
    s = Svg(w, h)
    s.add(text(w / 2, h * 0.74 + 4, label, size, darker(stroke, 0), None, 0))
    s.add(text(w / 2, h * 0.74, label, size, fill, stroke, size * 0.16))
    return s


def star_icon(size, filled, sw=None):
    s = Svg(size, size)
    k = size / 80
    sw = sw or 4.5 * k
    pts = star_points(size / 2, size / 2 + 3 * k, size * 0.46, size * 0.22)
    d = rounded_poly_path(pts, 4 * k)
    if filled:
        s.add(path(d, "#ffc93c", OUTLINE, sw))
        cid = s.clip(f'<path d="{d}"/>')
        s.add(group(rect(0, size * 0.55, size, size, "#f4a41c", None) +
                    path(rounded_poly_path(star_points(size / 2, size / 2 + 3 * k, size * 0.3, size * 0.14), 3 * k),
                         "#ffe27a", None, opacity=0.6), clip=cid))
        s.add(path(d, "none", OUTLINE, sw))
        s.add(ellipse(size * 0.4, size * 0.36, size * 0.08, size * 0.05, WHITE, None, opacity=0.8, rot=-30))
    else:
        s.add(path(d, "#5d6680", OUTLINE, sw))
        s.add(path(rounded_poly_path(star_points(size / 2, size / 2 + 4.5 * k, size * 0.33, size * 0.15), 3 * k),
                   "#454c63", None))
    return s


def level_button(kind, size=112):
    s = Svg(size, size)
    col = {"unlocked": "#3aa0e8", "current": "#ffb703", "locked": "#8a93a6"}[kind]
    if kind == "current":
        s.add(rect(1, 1, size - 2, size - 2, "#fff3b0", None, rx=28, opacity=0.6))
    s.add(rect(6, 12, size - 12, size - 16, darker(col, 0.35), OUTLINE, 4, rx=22))
    s.add(rect(6, 6, size - 12, size - 18, col, OUTLINE, 4, rx=22))
    s.add(rect(16, 12, size - 32, 14, WHITE, None, rx=7, opacity=0.3))
    if kind == "locked":
        s.add(group(icon("lock"), transform=f"translate({f(size / 2 - 31)} {f(size / 2 - 36)}) scale(1.3)"))
    return s


def arrow_button(direction, size=96, pressed=False):
    """Translucent-friendly control: light face, dark rim, dark arrow; tint with alpha freely."""
    s = Svg(size, size)
    face = "#f2f4f8" if not pressed else "#c9d0dc"
    s.add(rect(4, 4, size - 8, size - 8, face, OUTLINE, 4, rx=22))
    s.add(rect(12, 10, size - 24, 12, WHITE, None, rx=6, opacity=0.6))
    rot = {"right": 0, "down": 90, "left": 180, "up": 270}[direction]
    tri = rounded_poly_path([(36, 26), (64, 48), (36, 70)], 5)
    s.add(group(path(tri, "#4a5568", OUTLINE, 3), transform=f"rotate({rot} 48 48) translate({f((size - 96) / 2)} 0)"))
    return s


def action_button(letter, size=128, pressed=False):
    s = Svg(size, size)
    col = {"A": "#ef4545", "B": "#3aa0e8"}[letter]
    if pressed:
        col = darker(col, 0.2)
    r = size / 2 - 5
    s.add(circle(size / 2, size / 2, r, mix(col, WHITE, 0.15), OUTLINE, 4))
    s.add(circle(size / 2, size / 2, r - 9, col, mix(OUTLINE, col, 0.4), 3))
    s.add(ellipse(size / 2 - r * 0.25, size / 2 - r * 0.45, r * 0.42, r * 0.18, WHITE, None, opacity=0.4, rot=-15))
    s.add(text(size / 2, size / 2 + size * 0.17, letter, size * 0.46, WHITE, OUTLINE, 6))
    return s


def dpad_base(size=224):
    s = Svg(size, size)
    c = size / 2
    s.add(circle(c, c, c - 4, "#e9edf3", OUTLINE, 4, opacity=None))
    arm = size * 0.15
    # Arm ends stay inside the round pad: their corners sit on a circle 10 px inside its rim.
    e = c - math.sqrt((c - 14) ** 2 - arm ** 2)
    cross = f"M{f(c - arm)},{f(e)} H{f(c + arm)} V{f(c - arm)} H{f(size - e)} V{f(c + arm)} H{f(c + arm)} V{f(size - e)} " \
            f"H{f(c - arm)} V{f(c + arm)} H{f(e)} V{f(c - arm)} H{f(c - arm)} Z"
    s.add(path(cross, "#cfd6e1", OUTLINE, 4))
    s.add(circle(c, c, arm * 0.6, "#b9c2d0", mix(OUTLINE, "#b9c2d0", 0.5), 3))
    for rot in (0, 90, 180, 270):
        s.add(group(poly([(size - e - 30, c - 14), (size - e - 12, c), (size - e - 30, c + 14)], "#4a5568", OUTLINE, 3),
                    transform=f"rotate({rot} {f(c)} {f(c)})"))
    return s


def progress(w, h, kind):
    s = Svg(w, h)
    r = h / 2
    if kind == "bg":
        s.add(rect(2, 2, w - 4, h - 4, "#3a3450", OUTLINE, 4, rx=r - 2))
        s.add(rect(8, h / 2, w - 16, h / 2 - 6, "#2c2740", None, rx=(h / 2 - 6) / 2))
    else:
        col = {"fill": "#7ed957", "health": "#ef4545", "boss": "#8e5cd9", "heli": "#ffb703"}[kind]
        g = s.linear([(0, lighter(col, 0.35)), (0.5, col), (1, darker(col, 0.2))])
        s.add(rect(1, 1, w - 2, h - 2, g, mix(OUTLINE, col, 0.35), 2, rx=r - 1))
        s.add(rect(r * 0.7, 4, w - r * 1.4, h * 0.22, WHITE, None, rx=h * 0.11, opacity=0.45))
    return s


def ui_collection():
    out = {}
    for name in BUTTON_COLOURS:
        out[f"btn_{name}"] = round_button(name)
    out["btn_play_big"] = round_button("play", 160)
    for name in ("ok", "cancel", "video"):
        out[f"btn_{name}_pressed"] = round_button(name, pressed=True)
    for name, col in [("green", "#5cc83b"), ("red", "#ef4545"), ("blue", "#3aa0e8"), ("orange", "#ff9f1c"),
                      ("purple", "#9b5de5")]:
        out[f"btn_wide_{name}"] = wide_button(col)
        out[f"btn_wide_{name}_pressed"] = wide_button(col, pressed=True)
    for i in range(8):
        out[f"spinner_{i}"] = spinner(i)
    vid = Svg(56, 48)
    vid.embed(Svg(48, 48).add(icon("video")), transform="translate(4 0)")
    out["icon_video"] = vid
    chk = Svg(48, 48)
    chk.add(thick("M10,25 L20,35 L38,13", 7, fill="#5cc83b", sw=3.5))
    out["icon_check"] = chk
    lock = Svg(48, 48)
    lock.add(icon("lock"))
    out["icon_lock"] = lock
    out["panel_pause"] = panel(480, 400, "#3aa0e8")
    out["panel_gameover"] = panel(576, 448, "#ef4545")
    out["panel_complete"] = panel(576, 448, "#5cc83b")
    out["panel_dialog"] = panel(640, 352, "#9b5de5", 64)
    out["panel_settings"] = panel(512, 416, "#6c7a96")
    for key, label in [("paused", "PAUSED"), ("game_over", "GAME OVER"), ("level_complete", "LEVEL COMPLETE"),
                       ("settings", "SETTINGS"), ("select_level", "SELECT LEVEL"), ("check_in", "CHECK IN"),
                       ("loading", "LOADING...")]:
        out[f"title_{key}"] = title(label, 48)
    out["star_full"] = star_icon(80, True)
    out["star_empty"] = star_icon(80, False)
    out["star_small_full"] = star_icon(32, True, 2.5)
    out["star_small_empty"] = star_icon(32, False, 2.5)
    for i in range(4):  # the complete panel's stars pop in
        k = [0.4, 1.25, 0.9, 1.0][i]
        st = Svg(104, 104)
        st.embed(star_icon(80, True), transform=f"translate({f(52 - 40 * k)} {f(52 - 40 * k)}) scale({f(k)})")
        if i == 1:
            for a in range(0, 360, 45):
                x, y = 52 + 46 * math.cos(math.radians(a)), 52 + 46 * math.sin(math.radians(a))
                st.add(circle(x, y, 3.5, "#fff3b0", OUTLINE, 1.5))
        out[f"star_pop_{i}"] = st
    for kind in ("unlocked", "current", "locked"):
        out[f"level_button_{kind}"] = level_button(kind)
    out["dpad_base"] = dpad_base()
    for d in ("left", "right", "up", "down"):
        out[f"dpad_{d}"] = arrow_button(d)
        out[f"dpad_{d}_pressed"] = arrow_button(d, pressed=True)
    out["btn_a"] = action_button("A")
    out["btn_b"] = action_button("B")
    out["btn_a_pressed"] = action_button("A", pressed=True)
    out["btn_b_pressed"] = action_button("B", pressed=True)

    out["loading_panel"] = loading_panel(640, 300)
    for i in range(8):  # the ball rolls while loading (its tuft needs room on every side as it turns)
        pic = characters.ball_picture("ball", 96)
        wrapped = Svg(128, 128)
        wrapped.embed(pic, transform=f"rotate({i * 45} 64 64) translate(16 {f(16 - characters.room('ball', 96))})")
        out[f"loading_ball_{i}"] = wrapped
    out["turn_device"] = turn_device_card()
    out["loading_rider"] = characters.ball_picture("ball", 96)  # shown at half size: sharp on high DPI
    out["progress_bg"] = progress(512, 40, "bg")
    out["progress_fill"] = progress(504, 32, "fill")
    out["health_bg"] = progress(264, 32, "bg")
    out["health_fill"] = progress(256, 24, "health")
    out["health_fill_boss"] = progress(256, 24, "boss")
    out["health_fill_heli"] = progress(256, 24, "heli")

    hud = Svg(224, 72)
    hud.add(rect(3, 3, 218, 66, "#1f1a33", OUTLINE, 4, rx=30, opacity=0.75))
    # A light inner rim keeps the pill readable on dark levels and backdrops.
    hud.add(rect(7, 7, 210, 58, "none", "#fff3d6", 2.5, rx=26, opacity=0.55))
    out["hud_plate"] = hud
    out["hud_star"] = star_icon(48, True, 3)
    skull = Svg(48, 48)
    skull.add(path("M24,5 Q42,5 42,22 Q42,30 36,33 L36,41 L12,41 L12,33 Q6,30 6,22 Q6,5 24,5 Z", "#f2f4f8", OUTLINE, 3.5),
              circle(17, 22, 5, OUTLINE, None), circle(31, 22, 5, OUTLINE, None),
              poly([(24, 27), (21, 33), (27, 33)], OUTLINE, None),
              line(20, 36, 20, 41, OUTLINE, 2.5), line(28, 36, 28, 41, OUTLINE, 2.5))
    out["hud_skull"] = skull
    heart = Svg(48, 44)
    heart.add(path("M24,40 C8,28 3,20 6,12 C9,4 20,4 24,12 C28,4 39,4 42,12 C45,20 40,28 24,40 Z", "#ef4545", OUTLINE, 3.5),
              ellipse(15, 14, 5, 3, WHITE, None, opacity=0.6, rot=-30))
    out["hud_heart"] = heart
    out["hud_ball"] = characters.ball_picture("ball", 48)
    out["hud_boss"] = characters.ball_picture("boss", 48)
    toggle_on = Svg(128, 64)
    toggle_on.add(rect(4, 6, 120, 52, "#5cc83b", OUTLINE, 4, rx=26), circle(92, 32, 22, WHITE, OUTLINE, 4))
    toggle_off = Svg(128, 64)
    toggle_off.add(rect(4, 6, 120, 52, "#8a93a6", OUTLINE, 4, rx=26), circle(36, 32, 22, WHITE, OUTLINE, 4))
    out["toggle_on"] = toggle_on
    out["toggle_off"] = toggle_off
    white = Svg(8, 8)
    white.add(rect(0, 0, 8, 8, WHITE, None))
    out["white"] = white
    glow = Svg(128, 128)
    glow.add(circle(64, 64, 64, glow.radial([(0, WHITE, 0.9), (0.5, WHITE, 0.35), (1, WHITE, 0)]), None))
    out["glow"] = glow
    return out


def loading_panel(w, h):
    """A framed card: a dark violet face with a soft glow, a gold rim and a lighter inner bevel."""
    s = Svg(w, h)
    s.add(rect(6, 12, w - 12, h - 16, "#120e22", None, rx=30, opacity=0.6))  # drop shadow
    g = s.linear([(0, "#43357a"), (1, "#231c3d")])
    s.add(rect(6, 6, w - 12, h - 18, g, OUTLINE, 6, rx=30))
    vg = s.radial([(0, "#7a66c2", 0.5), (1, "#231c3d", 0)], 0.5, 0.4, 0.6)
    s.add(rect(10, 10, w - 20, h - 26, vg, None, rx=26))
    s.add(rect(18, 18, w - 36, h - 42, "none", "#ffd23f", 4, rx=20, opacity=0.85))
    s.add(rect(24, 24, w - 48, h - 54, "none", lighter("#43357a", 0.25), 2, rx=16, opacity=0.7))
    for x in (42, w - 42):
        s.add(circle(x, 42, 6, "#ffd23f", OUTLINE, 3))
    return s


def turn_device_card():
    """Shown under the picture when a phone is held upright: a phone turning to landscape and a line of
    text. Opaque (the window copies it into its black bar)."""
    w, h = 720, 240
    s = Svg(w, h)
    s.add(rect(0, 0, w, h, "#000000", None))
    # An upright phone (faded), a turning arrow and the same phone on its side showing the game.
    s.add(rect(30, 56, 64, 116, "#2a2440", "#8a93a6", 5, rx=10, opacity=0.7))
    s.add(path("M86,50 Q140,12 184,70", "none", "#ffd23f", 8))
    s.add(poly([(194, 84), (168, 66), (196, 56)], "#ffd23f", None))
    s.add(rect(150, 96, 140, 78, "#3b2f63", "#ffffff", 6, rx=12))
    s.add(rect(164, 108, 112, 54, "#4fb0f2", None, rx=5))
    s.add(rect(164, 148, 112, 14, "#5cc83b", None))
    s.add(circle(212, 138, 10, characters.CHARACTERS["ball"]["fill"], OUTLINE, 3))
    s.add(text(505, 118, "Turn your device", 38, "#ffffff", None, 0))
    s.add(text(505, 164, "for the whole view", 28, "#c9c3e6", None, 0))
    return s


def ui_animations():
    return ("UICollection", [
        ("Loading Animation", 12, "loop", ["loading_ball_{0..7}"]),
        ("Star Pop Animation", 16, "once", ["star_pop_{0..3}"]),
        ("Spinner Animation", 12, "loop", ["spinner_{0..7}"]),
    ])


# --- Main menu and level selection --------------------------------------------------------------

MENU_PALETTE = {"sky_top": "#4fb0f2", "sky_bottom": "#cdeefd", "far": "#a6d9a0", "mid": "#76c067",
                "near": "#5aa94f", "tree": "#3f9a45"}
SELECT_PALETTE = {"sky_top": "#7b6ee0", "sky_bottom": "#ffc4a8", "far": "#b9a6e0", "mid": "#8d7bd0",
                  "near": "#6a5bb8", "tree": "#5b4aa3"}


def logo():
    w, h = 880, 240
    s = Svg(w, h)
    letters = "GL MPER"
    size = 150
    x0 = 36
    adv = [112, 96, 128, 136, 112, 104, 112]
    x = x0
    for i, ch in enumerate(letters):
        if ch == " ":
            s.embed(characters.ball_picture("ball", 132), transform=f"translate({f(x - 6)} {f(62 - characters.room('ball', 132))})")
        else:
            rot = [-6, 4, 0, -3, 5, -4, 3][i]
            col = ["#ffd23f", "#ff9f1c", "", "#5cc83b", "#3aa0e8", "#9b5de5", "#f15bb5"][i]
            s.add(group(text(adv[i] / 2, 0, ch, size, "#2a2136", None, 0) , transform=f"translate({f(x)} {f(196 + 6)}) rotate({rot})"))
            s.add(group(text(adv[i] / 2, 0, ch, size, col, OUTLINE, 14), transform=f"translate({f(x)} 196) rotate({rot})"))
        x += adv[i]
    return s


def story_panel(i):
    """Three comic panels: friends at play, the boss snatches the captive, Glomper sets off."""
    w, h = 512, 320
    s = Svg(w, h)
    pal = [MENU_PALETTE, {"sky_top": "#3b2f63", "sky_bottom": "#8d5c8f", "far": "#5b4a7a", "mid": "#45385f",
                          "near": "#372c4d", "tree": "#2e2542"}, SELECT_PALETTE][i]
    bg = background.scenery(w, h, pal, seed=3 + i, with_trees=(i != 1), with_sun=(i != 1))
    cid = s.clip(f'<rect x="8" y="8" width="{w - 16}" height="{h - 16}" rx="18"/>')
    s.embed(bg, clip=cid)

    def put(who, x, y, size, **kw):
        top = characters.room(who, size)
        s.embed(characters.ball_picture(who, size, **kw), transform=f"translate({f(x - size / 2)} {f(y - size / 2 - top)})")

    if i == 0:
        put("ball", 190, 220, 120)
        put("captive", 330, 226, 108, look=(-1, 0))
        s.add(path("M256,120 C238,100 222,118 256,140 C290,118 274,100 256,120 Z", "#ef4545", OUTLINE, 4))
    elif i == 1:
        put("boss", 300, 190, 150)
        put("captive", 420, 120, 84, mood="o", look=(-1, -1))
        put("ball", 110, 236, 96, mood="o")
        for j in range(5):
            s.add(line(380 + j * 12, 80, 380 + j * 12, 160, OUTLINE, 4))
        s.add(rect(372, 74, 64, 10, "#8a93a6", OUTLINE, 3, rx=3))
    else:
        put("ball", 256, 210, 150, look=(1, 0))
        for j, y in enumerate((150, 190, 230)):
            s.add(line(60 + j * 10, y, 150 + j * 10, y, WHITE, 6, opacity=0.8))
    s.add(rect(8, 8, w - 16, h - 16, "none", OUTLINE, 8, rx=18))
    return s


def main_collection():
    out = {}
    # The screens' suns are their own sprite, kept at a corner of the view whatever its shape.
    out["menu_bg"] = background.scenery(1280, 640, MENU_PALETTE, seed=1, with_sun=False)
    out["select_bg"] = background.scenery(1280, 640, SELECT_PALETTE, seed=5, with_sun=False)
    sun = Svg(164, 164)
    sun.add(circle(82, 82, 80, "#fff6c2", None, opacity=0.35),
            circle(82, 82, 54, "#ffe27a", mix(OUTLINE, "#ffb347", 0.5), 4),
            circle(66, 66, 15, "#fff6c2", None, opacity=0.8))
    out["menu_sun"] = sun
    out["logo"] = logo()
    out.update(characters.character_set("ball", "ball", menu_size=192))
    out.update(characters.character_set("captive", "captive", menu_size=176))
    out["boss_big"] = characters.ball_picture("boss", 224)
    for i in range(3):  # drawn at twice the size they were designed at, shown at half: sharp on high DPI
        big = Svg(1024, 640)
        big.embed(story_panel(i), transform="scale(2)")
        out[f"story_{i}"] = big
    rib = Svg(640, 112)
    d = "M40,20 H600 L580,56 L600,92 H40 L60,56 Z"
    rib.add(path("M8,36 H80 V104 H8 L28,70 Z", darker("#ef4545", 0.3), OUTLINE, 4),
            path("M632,36 H560 V104 H632 L612,70 Z", darker("#ef4545", 0.3), OUTLINE, 4),
            path(d, "#ef4545", OUTLINE, 5), path("M60,28 H580", "none", lighter("#ef4545", 0.4), 5))
    out["ribbon"] = rib
    page_dot_on = Svg(24, 24)
    page_dot_on.add(circle(12, 12, 9, "#ffd23f", OUTLINE, 3))
    page_dot_off = Svg(24, 24)
    page_dot_off.add(circle(12, 12, 9, "#8a93a6", OUTLINE, 3))
    out["page_dot_on"] = page_dot_on
    out["page_dot_off"] = page_dot_off
    return out


def main_animations():
    return ("MainCollection", [
        ("Story Animation", 0.5, "once", ["story_{0..2}"]),
        ("Glomper Blink Animation", 8, "loop", ["ball_full"] * 20 + ["ball_blink", "ball_full"] * 1 + ["ball_glance"] * 6),
        ("Captive Blink Animation", 8, "loop", ["captive_full"] * 24 + ["captive_blink"]),
    ])


# --- FontCollection: big display pieces that read like type --------------------------------------

def font_collection():
    out = {}
    for d in range(10):
        s = Svg(72, 96)
        s.add(text(36, 80, str(d), 88, "#2a2136", None, 0))
        s.add(text(36, 76, str(d), 88, "#ffd23f", OUTLINE, 12))
        out[f"digit_{d}"] = s
    for key, label, col in [("go", "GO!", "#5cc83b"), ("fight", "FIGHT!", "#ef4545"), ("x", "×", "#ffffff")]:
        w = int(len(label) * 66 + 40)
        s = Svg(w, 110)
        s.add(text(w / 2, 90, label, 88, "#2a2136", None, 0))
        s.add(text(w / 2, 86, label, 88, col, OUTLINE, 12))
        out[f"word_{key}"] = s
    return out
