"""Small SVG building helpers shared by the art scripts.

Everything is plain string assembly so the output is byte-for-byte deterministic.
Style rules for the whole game: flat fills, one dark outline colour, a soft
highlight top-left and a darker shade bottom-right.
"""

import math

OUTLINE = "#2a2136"
STROKE = 4  # outline width at the 64 px per unit scale


def f(v):
    """Format a number compactly and deterministically."""
    if isinstance(v, int):
        return str(v)
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def hex_to_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb_to_hex(r, g, b):
    clamp = lambda v: max(0, min(255, int(round(v))))
    return f"#{clamp(r):02x}{clamp(g):02x}{clamp(b):02x}"


def mix(a, b, t):
    ra, ga, ba = hex_to_rgb(a)
    rb, gb, bb = hex_to_rgb(b)
    return rgb_to_hex(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


def darker(c, t=0.25):
    return mix(c, "#000000", t)


def lighter(c, t=0.35):
    return mix(c, "#ffffff", t)


def hue_shift(c, deg):
    import colorsys
    r, g, b = (v / 255 for v in hex_to_rgb(c))
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    h = (h + deg / 360.0) % 1.0
    r, g, b = colorsys.hls_to_rgb(h, l, s)
    return rgb_to_hex(r * 255, g * 255, b * 255)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{f(v) if isinstance(v, (int, float)) else v}"')
    return " ".join(out)


def style(fill, stroke, sw, opacity=None, join="round"):
    return attrs(fill=fill, stroke=stroke if stroke else None,
                 stroke_width=sw if stroke else None,
                 stroke_linejoin=join if stroke else None,
                 stroke_linecap="round" if stroke else None,
                 opacity=opacity)


def circle(cx, cy, r, fill, stroke=OUTLINE, sw=STROKE, opacity=None):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {style(fill, stroke, sw, opacity)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=OUTLINE, sw=STROKE, opacity=None, rot=0):
    tr = f' transform="rotate({f(rot)} {f(cx)} {f(cy)})"' if rot else ""
    return (f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" '
            f'{style(fill, stroke, sw, opacity)}{tr}/>')


def rect(x, y, w, h, fill, stroke=OUTLINE, sw=STROKE, rx=0, opacity=None):
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}" '
            f'{style(fill, stroke, sw, opacity)}/>')


def path(d, fill, stroke=OUTLINE, sw=STROKE, opacity=None, extra=""):
    return f'<path d="{d}" {style(fill, stroke, sw, opacity)}{(" " + extra) if extra else ""}/>'


def poly(points, fill, stroke=OUTLINE, sw=STROKE, opacity=None):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    return f'<polygon points="{pts}" {style(fill, stroke, sw, opacity)}/>'


def line(x1, y1, x2, y2, stroke=OUTLINE, sw=STROKE, opacity=None):
    return (f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" '
            f'{style("none", stroke, sw, opacity)}/>')


def polyline(points, stroke=OUTLINE, sw=STROKE, opacity=None, fill="none"):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    return f'<polyline points="{pts}" {style(fill, stroke, sw, opacity)}/>'


def text(x, y, s, size, fill="#ffffff", stroke=OUTLINE, sw=6, anchor="middle", weight="bold",
         family="DejaVu Sans", spacing=0):
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    st = (f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" paint-order="stroke"'
          if stroke else "")
    ls = f' letter-spacing="{f(spacing)}"' if spacing else ""
    return (f'<text x="{f(x)}" y="{f(y)}" font-family="{family}" font-weight="{weight}" '
            f'font-size="{f(size)}" text-anchor="{anchor}" fill="{fill}"{st}{ls}>{s}</text>')


def group(body, transform=None, opacity=None, clip=None):
    a = attrs(transform=transform, opacity=opacity, clip_path=f"url(#{clip})" if clip else None)
    return f"<g {a}>{body}</g>" if a else f"<g>{body}</g>"


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_poly_path(points, radius):
    """Closed path through points with rounded corners (quadratic joins)."""
    n = len(points)
    d = []
    for i in range(n):
        p0 = points[i - 1]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        def towards(a, b, dist):
            dx, dy = b[0] - a[0], b[1] - a[1]
            ln = math.hypot(dx, dy) or 1
            t = min(dist, ln / 2) / ln
            return (a[0] + dx * t, a[1] + dy * t)
        a = towards(p1, p0, radius)
        b = towards(p1, p2, radius)
        d.append(("M" if i == 0 else "L") + f"{f(a[0])},{f(a[1])}")
        d.append(f"Q{f(p1[0])},{f(p1[1])} {f(b[0])},{f(b[1])}")
    return " ".join(d) + " Z"


class Svg:
    """One sprite: size in px, optional anchor (fractions from the bottom-left), defs and body."""

    def __init__(self, w, h, anchor=None):
        self.w, self.h = w, h
        self.anchor = anchor
        self.defs = []
        self.parts = []
        self._ids = 0

    def uid(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"

    def add(self, *parts):
        self.parts.extend(parts)
        return self

    @staticmethod
    def _stops(stops):
        out = []
        for st in stops:
            o, c = st[0], st[1]
            a = st[2] if len(st) > 2 else None
            op = "" if a is None else f' stop-opacity="{f(a)}"'
            out.append(f'<stop offset="{f(o)}" stop-color="{c}"{op}/>')
        return "".join(out)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("g")
        self.defs.append(f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}">'
                         f'{self._stops(stops)}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self.uid("r")
        self.defs.append(f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}">'
                         f'{self._stops(stops)}</radialGradient>')
        return f"url(#{gid})"

    def clip(self, shape):
        cid = self.uid("c")
        self.defs.append(f'<clipPath id="{cid}">{shape}</clipPath>')
        return cid

    def embed(self, child, transform=None, opacity=None, clip=None):
        """Draws another sprite inside this one; its gradient and clip ids are renamed so they
        cannot collide with ours."""
        import re
        self._ids += 1
        prefix = f"e{self._ids}_"
        fix = lambda t: re.sub(r'(id="|url\(#)', lambda m: m.group(1) + prefix, t)
        self.defs.extend(fix(d) for d in child.defs)
        self.add(group(fix("".join(child.parts)), transform=transform, opacity=opacity, clip=clip))
        return self

    def render(self):
        anchor = ""
        if self.anchor is not None:
            anchor = f' data-anchor="{f(self.anchor[0])} {f(self.anchor[1])}"'
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}"{anchor}>{defs}{"".join(self.parts)}</svg>\n')


def shaded_circle(s, cx, cy, r, fill, sw=STROKE, gloss=True):
    """A cartoon ball: flat base, darker crescent bottom-right, soft highlight top-left, outline."""
    cid = s.clip(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"/>')
    out = [circle(cx, cy, r, darker(fill, 0.22), None)]
    out.append(group(circle(cx - r * 0.12, cy - r * 0.14, r * 0.95, fill, None), clip=cid))
    if gloss:
        out.append(ellipse(cx - r * 0.38, cy - r * 0.42, r * 0.32, r * 0.2, "#ffffff", None,
                           opacity=0.45, rot=-35))
        out.append(circle(cx - r * 0.62, cy - r * 0.1, r * 0.07, "#ffffff", None, opacity=0.4))
    out.append(circle(cx, cy, r, "none", OUTLINE, sw))
    return "".join(out)


def shaded_rect(s, x, y, w, h, fill, rx=6, sw=STROKE, bevel=True):
    """A block: base fill, a lighter top band and darker bottom band, outline."""
    cid = s.clip(f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}"/>')
    out = [rect(x, y, w, h, fill, None, rx=rx)]
    if bevel:
        band = max(3, min(h, w) * 0.18)
        out.append(group(rect(x, y + h - band, w, band, darker(fill, 0.2), None) +
                         rect(x, y, w, band * 0.8, lighter(fill, 0.25), None), clip=cid))
    out.append(rect(x, y, w, h, "none", OUTLINE, sw, rx=rx))
    return "".join(out)
