#!/usr/bin/env python3
"""Writes the SVG sources of the templated sprites: buttons, logos, marks and every picture that
carries text in Japanese, English or Chinese.

The SVG files it writes are ordinary sources (the build rasterises them like hand-drawn ones), but
each starts with a comment naming this tool: change the table or the template here and run

    python3 tools/art/sprites.py            # write every sprite of the table
    python3 tools/art/sprites.py Logo       # only entries whose path contains "Logo"

Text is fitted to its box by measuring it once with rsvg-convert and ImageMagick, so the fonts
named in FONTS must be installed (fonts-noto-cjk, fonts-comfortaa).
"""
import functools
import hashlib
import math
import pathlib
import random
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
HEADER = "<!-- Written by tools/art/sprites.py: edit the table there and run it again. -->"

SW = 5          # outline of big shapes
SW_DETAIL = 3   # outline of details
DEPTH = 10      # a button's darker bottom edge; pressing moves the face down by this much

FONTS = {
    "ja": ("Noto Sans CJK JP", "ja"),
    "zh": ("Noto Sans CJK SC", "zh-CN"),
    "en": ("Comfortaa", "en"),
}


def load_palette():
    colours = {}
    for line in (ASSETS / "palette.txt").read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.startswith("#"):
            name, hexcode = line.split()[:2]
            colours[name] = hexcode
    return colours


P = load_palette()


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


# ---------------------------------------------------------------------------------------------
# Text measurement and placement

@functools.cache
def ink_box(text, lang, size=200):
    """Ink extent of `text` at `size`: (width, top, bottom), top and bottom relative to the
    baseline (top negative)."""
    family, xml_lang = FONTS[lang]
    base_x, base_y = 40, 400
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{len(text) * size * 2 + 100}" '
           f'height="600"><text x="{base_x}" y="{base_y}" font-family="{family}" '
           f'font-weight="bold" font-size="{size}" xml:lang="{xml_lang}">{esc(text)}</text></svg>')
    with tempfile.TemporaryDirectory() as tmp:
        src, png = pathlib.Path(tmp, "m.svg"), pathlib.Path(tmp, "m.png")
        src.write_text(svg, encoding="utf-8")
        subprocess.run(["rsvg-convert", str(src), "-o", str(png)], check=True)
        box = subprocess.run(["convert", str(png), "-format", "%@", "info:"],
                             check=True, capture_output=True, text=True).stdout
    dims, x, y = box.split("+")
    w, h = (int(v) for v in dims.split("x"))
    top = int(y) - base_y
    return w, top, top + h


def reference_box(lang, size):
    """Vertical extent used to centre a line: capitals for Latin text, a full square for CJK."""
    _, top, bottom = ink_box("HE" if lang == "en" else "口田", lang, size)
    return top, bottom


def fit_size(text, lang, max_w, max_size, stroke=0):
    w, _, _ = ink_box(text, lang)
    size = 200 * (max_w - stroke) / w
    return min(max_size, math.floor(size))


# Comfortaa Bold's stems are about 3 % of the size thinner than Noto Sans CJK Bold's: English
# lettering is widened by that much (a stroke in its own fill colour) so the three languages
# carry one weight.
EMBOLDEN = {"en": 0.03}

# No lettering a player reads is smaller than this on screen, in design px.
MIN_TEXT_SIZE = 24
# Sprites the screens draw smaller than their own size (design px per sprite px); every other
# sprite is drawn at its own size.
DISPLAY_SCALE = {"Images/Title/Banner": 460 / 600}
# The sprite being written and the lettering in it that would be too small.
_writing = {"path": None, "scale": 1.0, "small": []}


def text(label, lang, cx, cy, size, fill=P["white"], stroke=P["ink"], sw=8, extra=""):
    """One line of bold text centred on (cx, cy) by its reference box; the outline is drawn under
    the fill so letters keep their full weight."""
    family, xml_lang = FONTS[lang]
    top, bottom = reference_box(lang, 200)
    baseline = cy - (top + bottom) / 2 * size / 200
    if size * _writing["scale"] < MIN_TEXT_SIZE - 0.01:
        _writing["small"].append(f'{_writing["path"]}: "{label}" at {size * _writing["scale"]:.1f} px')
    glyphs = (f'<text x="{cx:.1f}" y="{baseline:.1f}" font-family="{family}" font-weight="bold" '
              f'font-size="{size}" text-anchor="middle" xml:lang="{xml_lang}"')
    bold = round(size * EMBOLDEN.get(lang, 0), 1)
    if not bold or fill == "none":
        sw = sw + bold if fill == "none" else sw
        outline = (f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" '
                   f'paint-order="stroke"') if sw else ""
        return f'{glyphs} fill="{fill}"{outline}{extra}>{esc(label)}</text>'
    # The letters once in <defs>, then drawn as the outline grown by the extra weight and as the
    # fill with a stroke of its own colour.
    ident = "t" + hashlib.sha1(f"{glyphs}{extra}{fill}{stroke}{sw}{label}".encode()).hexdigest()[:10]
    layers = f'<defs>{glyphs} id="{ident}"{extra}>{esc(label)}</text></defs>'
    if sw:
        layers += (f'<use href="#{ident}" fill="{stroke}" stroke="{stroke}" stroke-width="{sw + bold}" '
                   f'stroke-linejoin="round"/>')
    layers += f'<use href="#{ident}" fill="{fill}" stroke="{fill}" stroke-width="{bold}" stroke-linejoin="round"/>'
    return layers


def fitted_text(label, lang, cx, cy, max_w, max_size, **kw):
    sw = kw.get("sw", 8)
    return text(label, lang, cx, cy, fit_size(label, lang, max_w, max_size, sw), **kw)


def stacked_text(lines, lang, cx, cy, max_w, max_h, line_gap=1.12, **kw):
    """Several centred lines sharing one size, fitted to max_w by the widest and to max_h."""
    sw = kw.get("sw", 8)
    top, bottom = reference_box(lang, 200)
    line_h = (bottom - top) / 200
    by_height = max_h / (line_h * (1 + line_gap * (len(lines) - 1)))
    size = min(math.floor(by_height), *(fit_size(t, lang, max_w, 200, sw) for t in lines))
    step = size * line_h * line_gap
    first = cy - step * (len(lines) - 1) / 2
    return "".join(text(t, lang, cx, first + i * step, size, **kw) for i, t in enumerate(lines))


# ---------------------------------------------------------------------------------------------
# Shapes

def svg(w, h, body, title, header=HEADER):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{header}\n<title>{esc(title)}</title>\n{body}\n</svg>\n')


def rect(x, y, w, h, r, fill, stroke=P["ink"], sw=SW, extra=""):
    line = f' stroke="{stroke}" stroke-width="{sw}"' if sw else ""
    return (f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{r:.1f}" '
            f'fill="{fill}"{line}{extra}/>')


def circle(cx, cy, r, fill, stroke=P["ink"], sw=SW, extra=""):
    line = f' stroke="{stroke}" stroke-width="{sw}"' if sw else ""
    return f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{fill}"{line}{extra}/>'


def path(d, fill, stroke=P["ink"], sw=SW, extra=""):
    line = (f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" '
            f'stroke-linecap="round"') if sw else ""
    return f'<path d="{d}" fill="{fill}"{line}{extra}/>'


def star_path(cx, cy, r_out, r_in, points=5, turn=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / points)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def star(cx, cy, r, fill=P["gold"], sw=SW_DETAIL):
    return path(star_path(cx, cy, r, r * 0.5), fill, sw=sw)


def sparkle(cx, cy, r, fill=P["white"], sw=SW_DETAIL):
    return path(star_path(cx, cy, r, r * 0.32, points=4), fill, sw=sw)


# ---------------------------------------------------------------------------------------------
# Shared drawings

def cat_head(cx, cy, s=1.0, mood="happy", sw=SW):
    """The white cat's round head, about 200 * s wide, centred on (cx, cy)."""
    def pt(x, y):
        return f"{cx + x * s:.1f},{cy + y * s:.1f}"
    ears = "".join(
        path(f"M{pt(sx * 40, -70)} L{pt(sx * 78, -118)} L{pt(sx * 92, -40)} Z", P["white"], sw=sw)
        + path(f"M{pt(sx * 55, -68)} L{pt(sx * 76, -98)} L{pt(sx * 82, -55)} Z", P["pink"], sw=0)
        for sx in (-1, 1))
    head = (f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{100 * s:.1f}" ry="{84 * s:.1f}" '
            f'fill="{P["white"]}" stroke="{P["ink"]}" stroke-width="{sw}"/>')
    shade = (f'<path d="M{pt(-92, 20)} Q{pt(0, 110)} {pt(92, 20)} Q{pt(70, 70)} {pt(0, 80)} '
             f'Q{pt(-70, 70)} {pt(-92, 20)} Z" fill="{P["stone-hi"]}" opacity="0.7"/>')
    eyes = ""
    for sx in (-1, 1):
        ex, ey = cx + sx * 40 * s, cy - 6 * s
        if mood == "closed":
            eyes += path(f"M{ex - 18 * s:.1f},{ey:.1f} Q{ex:.1f},{ey - 16 * s:.1f} "
                         f"{ex + 18 * s:.1f},{ey:.1f}", "none", sw=SW_DETAIL + 1)
        else:
            eyes += (f'<ellipse cx="{ex:.1f}" cy="{ey:.1f}" rx="{17 * s:.1f}" ry="{22 * s:.1f}" '
                     f'fill="{P["ink"]}"/>'
                     + circle(ex + 6 * s, ey - 9 * s, 7 * s, P["white"], sw=0)
                     + circle(ex - 6 * s, ey + 8 * s, 3.5 * s, P["white"], sw=0))
    cheeks = "".join(f'<ellipse cx="{cx + sx * 66 * s:.1f}" cy="{cy + 24 * s:.1f}" '
                     f'rx="{13 * s:.1f}" ry="{8 * s:.1f}" fill="{P["pink"]}" opacity="0.8"/>'
                     for sx in (-1, 1))
    nose = path(f"M{pt(-8, 16)} L{pt(8, 16)} L{pt(0, 25)} Z", P["pink"], sw=2)
    mouth = path(f"M{pt(-16, 30)} Q{pt(-8, 40)} {pt(0, 29)} Q{pt(8, 40)} {pt(16, 30)}", "none",
                 sw=SW_DETAIL)
    whiskers = "".join(path(f"M{pt(sx * 72, dy)} L{pt(sx * 118, dy + dd)}", "none", sw=SW_DETAIL)
                       for sx in (-1, 1) for dy, dd in ((14, -8), (28, 6)))
    return ears + head + shade + eyes + cheeks + nose + mouth + whiskers


def padlock(cx, cy, s=1.0, open_=True):
    """A gold padlock, about 90 * s wide; open when the cat is free."""
    shackle_x = cx + (18 * s if open_ else 0)
    lift = 26 * s if open_ else 0
    shackle = path(f"M{shackle_x - 28 * s:.1f},{cy - 10 * s - lift:.1f} "
                   f"V{cy - 40 * s - lift:.1f} A{28 * s:.1f},{28 * s:.1f} 0 0 1 "
                   f"{shackle_x + 28 * s:.1f},{cy - 40 * s - lift:.1f} V{cy - 10 * s:.1f}",
                   "none", stroke=P["ink"], sw=20 * s)
    shackle += path(f"M{shackle_x - 28 * s:.1f},{cy - 10 * s - lift:.1f} "
                    f"V{cy - 40 * s - lift:.1f} A{28 * s:.1f},{28 * s:.1f} 0 0 1 "
                    f"{shackle_x + 28 * s:.1f},{cy - 40 * s - lift:.1f} V{cy - 10 * s:.1f}",
                    "none", stroke=P["iron"], sw=10 * s)
    body = rect(cx - 45 * s, cy - 18 * s, 90 * s, 72 * s, 14 * s, P["gold"])
    body += rect(cx - 42.5 * s, cy + 26 * s, 85 * s, 25 * s, 10 * s, P["gold-lo"], sw=0)
    body += rect(cx - 45 * s, cy - 18 * s, 90 * s, 72 * s, 14 * s, "none")
    hole = (circle(cx, cy + 10 * s, 9 * s, P["ink"], sw=0)
            + rect(cx - 4 * s, cy + 12 * s, 8 * s, 22 * s, 3 * s, P["ink"], sw=0))
    return shackle + body + hole


# ---------------------------------------------------------------------------------------------
# Templates; each returns (width, height, body)

BUTTON_COLOURS = {
    "gold": ("gold", "gold-lo"), "green": ("green", "green-lo"), "red": ("red", "red-lo"),
    "sky": ("sky", "sky-lo"), "cream": ("cream", "cream-lo"), "teal": ("teal", "teal-lo"),
    "iron": ("iron", "iron-lo"),
}


def button_shape(w, h, colour, r=None):
    face, edge = (P[c] for c in BUTTON_COLOURS[colour])
    fh = h - SW - DEPTH
    r = min(fh / 2, 30) if r is None else r
    gloss_h = fh * 0.36
    return (rect(SW / 2, SW / 2 + DEPTH, w - SW, fh, r, edge)
            + rect(SW / 2, SW / 2, w - SW, fh, r, face)
            + rect(SW + 7, SW + 5, w - 2 * SW - 14, gloss_h, min(r - 6, gloss_h / 2), P["white"],
                   sw=0, extra=' opacity="0.3"'))


def icon(kind, cx, cy, s):
    """A white icon, about 2 * s across, centred on (cx, cy)."""
    white, sw = P["white"], SW_DETAIL + 1
    if kind == "play":
        return path(f"M{cx - s * 0.6:.1f},{cy - s * 0.8:.1f} L{cx + s * 0.85:.1f},{cy:.1f} "
                    f"L{cx - s * 0.6:.1f},{cy + s * 0.8:.1f} Z", white, sw=sw)
    if kind == "check":
        d = (f"M{cx - s * 0.75:.1f},{cy + s * 0.02:.1f} L{cx - s * 0.22:.1f},{cy + s * 0.6:.1f} "
             f"L{cx + s * 0.8:.1f},{cy - s * 0.6:.1f}")
        return path(d, "none", sw=s * 0.42 + 8) + path(d, "none", stroke=white, sw=s * 0.42)
    if kind == "cross":
        d = (f"M{cx - s * 0.6:.1f},{cy - s * 0.6:.1f} L{cx + s * 0.6:.1f},{cy + s * 0.6:.1f} "
             f"M{cx + s * 0.6:.1f},{cy - s * 0.6:.1f} L{cx - s * 0.6:.1f},{cy + s * 0.6:.1f}")
        return path(d, "none", sw=s * 0.4 + 8) + path(d, "none", stroke=white, sw=s * 0.4)
    if kind in ("sound-on", "sound-off"):
        x0 = cx - s * 0.55
        body = path(f"M{x0 - s * 0.35:.1f},{cy - s * 0.28:.1f} H{x0:.1f} "
                    f"L{x0 + s * 0.42:.1f},{cy - s * 0.65:.1f} V{cy + s * 0.65:.1f} "
                    f"L{x0:.1f},{cy + s * 0.28:.1f} H{x0 - s * 0.35:.1f} Z", white, sw=sw)
        if kind == "sound-on":
            waves = "".join(
                path(f"M{cx + s * k:.1f},{cy - s * k * 0.9:.1f} "
                     f"A{s * k * 1.2:.1f},{s * k * 1.2:.1f} 0 0 1 "
                     f"{cx + s * k:.1f},{cy + s * k * 0.9:.1f}", "none", sw=s * 0.16 + 7)
                + path(f"M{cx + s * k:.1f},{cy - s * k * 0.9:.1f} "
                       f"A{s * k * 1.2:.1f},{s * k * 1.2:.1f} 0 0 1 "
                       f"{cx + s * k:.1f},{cy + s * k * 0.9:.1f}", "none", stroke=white,
                       sw=s * 0.16)
                for k in (0.22, 0.55))
            return body + waves
        return body + icon("cross", cx + s * 0.42, cy, s * 0.42)
    raise ValueError(kind)


def button(w, h, colour, label=None, lang=None, icon_kind=None, max_size=None):
    body = button_shape(w, h, colour)
    fh = h - SW - DEPTH
    cy = SW / 2 + fh / 2
    text_fill, text_stroke, tsw = ((P["ink"], None, 0) if colour == "cream"
                                   else (P["white"], P["ink"], 8))
    pad = SW + 22
    s = fh * 0.3
    if icon_kind and not label:
        return w, h, body + icon(icon_kind, w / 2, cy, s * 1.15)
    icon_w = 2 * s + 16 if icon_kind else 0
    if "\n" in label:
        return w, h, body + stacked_text(label.split("\n"), lang, w / 2, cy, w - 2 * pad,
                                         fh * 0.78, fill=text_fill, stroke=text_stroke, sw=tsw)
    size = fit_size(label, lang, w - 2 * pad - icon_w, max_size or round(fh * 0.5), tsw)
    label_w = ink_box(label, lang)[0] * size / 200 + tsw
    left = (w - icon_w - label_w) / 2
    if icon_kind:
        body += icon(icon_kind, left + s, cy, s)
    body += text(label, lang, left + icon_w + label_w / 2, cy, size, fill=text_fill,
                 stroke=text_stroke, sw=tsw)
    return w, h, body


def round_button(kind, colour, d=100):
    face, edge = (P[c] for c in BUTTON_COLOURS[colour])
    r = (d - SW) / 2
    c = d / 2
    body = (circle(c, c + DEPTH, r, edge) + circle(c, c, r, face)
            + f'<ellipse cx="{c:.1f}" cy="{c - r * 0.5:.1f}" rx="{r * 0.62:.1f}" '
              f'ry="{r * 0.3:.1f}" fill="{P["white"]}" opacity="0.3"/>'
            + icon(kind, c, c, r * 0.62))
    return d, d + DEPTH, body


def text_link(label, lang, w=320, h=80):
    """A quiet pill-shaped link (privacy policy): small on screen, full 80 px hit height."""
    ph = 54
    y = (h - ph) / 2
    body = (rect(SW_DETAIL / 2 + 2, y, w - SW_DETAIL - 4, ph, ph / 2, P["cream"], sw=SW_DETAIL,
                 extra=' opacity="0.92"')
            + fitted_text(label, lang, w / 2, h / 2, w - 48, 26, fill=P["ink"], sw=0))
    return w, h, body


def ribbon(cx, cy, w, h, colour, lo, label, lang, max_size, fold=26):
    """A banner ribbon with folded ends, label centred."""
    x0, x1, y0, y1 = cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2
    ends = "".join(
        path(f"M{x:.1f},{y0 + 14:.1f} H{x + sx * fold * 1.6:.1f} "
             f"L{x + sx * fold * 0.9:.1f},{(y0 + y1) / 2 + 7:.1f} L{x + sx * fold * 1.6:.1f},"
             f"{y1 + 14:.1f} H{x:.1f} Z", lo)
        for x, sx in ((x0 + fold * 0.6, -1), (x1 - fold * 0.6, 1)))
    band = rect(x0, y0, w, h, 8, colour)
    band += rect(x0 + SW, y1 - h * 0.3, w - 2 * SW, h * 0.3 - SW / 2, 4, lo, sw=0,
                 extra=' opacity="0.55"')
    band += rect(x0, y0, w, h, 8, "none")
    return ends + band + fitted_text(label, lang, cx, cy - 2, w - 40, max_size)


LOGO_TEXT = {
    "ja": ("脱出ゲーム", "九つの部屋"),
    "en": ("ESCAPE GAME", "Nine Rooms"),
    "zh": ("逃脱游戏", "九个房间"),
}


def logo(lang):
    """The title logo: a riveted iron plate with the game's name, a gold ribbon above it and the
    barred cell window in its corner. The peeking cat, the key and sparkles are separate
    sprites so the logo animation can move them."""
    w, h = 600, 330
    ribbon_text, title = LOGO_TEXT[lang]
    px, py, pw, ph = 24, 92, 552, 206
    plate = (rect(px, py + 12, pw, ph, 36, P["teal-lo"])
             + rect(px, py, pw, ph, 36, P["teal"])
             + rect(px + 14, py + 12, pw - 28, ph * 0.34, 24, P["teal-hi"], sw=0,
                    extra=' opacity="0.45"')
             + rect(px + 16, py + 16, pw - 32, ph - 32, 24, "none", stroke=P["teal-lo"],
                    sw=SW_DETAIL))
    rivets = "".join(circle(x, y, 8, P["iron"], sw=SW_DETAIL)
                     + circle(x - 2, y - 2, 2.5, P["white"], sw=0, extra=' opacity="0.6"')
                     for x in (px + 34, px + pw - 34) for y in (py + 34, py + ph - 34))
    # Faint cell bars behind the name: the prison theme read at a glance.
    bars = "".join(rect(x, py + 18, 12, ph - 36, 6, P["teal-lo"], sw=0, extra=' opacity="0.45"')
                   for x in range(px + 64, px + pw - 60, 44))
    if lang == "en":
        main = fitted_text(title, lang, w / 2, py + ph / 2 + 2, pw - 96, 104, fill=P["cream"],
                           sw=14)
    else:
        main = fitted_text(title, lang, w / 2, py + ph / 2 + 2, pw - 110, 118, fill=P["cream"],
                           sw=14)
    rib = ribbon(w / 2, 58, 280, 68, P["gold"], P["gold-lo"],
                 ribbon_text, lang, 40)
    shadow = rect(px + 8, py + 22, pw, ph, 36, P["ink"], sw=0, extra=' opacity="0.25"')
    return w, h, shadow + plate + bars + rivets + main + rib


# The publisher's games advertised on banners: the title banner (the scene's own picture, shown
# with the Chinese texts) and the clear screen's banner (the "banner" sprite of each language
# sheet). Each store package is the build setting its banner links to ("titleBannerPackageName",
# "clearBannerPackageName"); tests/art checks that they agree.
BANNER_GAMES = {
    "title": {
        "package": "com.vettle.catcafe",
        "ja": ("猫カフェからの脱出", "新作脱出ゲーム！", "無料"),
        "en": ("Cat Café Escape", "New escape game!", "FREE"),
        "zh": ("逃离猫咪咖啡馆", "全新逃脱游戏！", "免费"),
    },
    "clear": {
        "package": "com.vettle.lostkey",
        "ja": ("なくした鍵の謎", "新作脱出ゲーム！", "無料"),
        "en": ("The Lost Key", "New escape game!", "FREE"),
        "zh": ("寻找遗失的钥匙", "全新逃脱游戏！", "免费"),
    },
}


def coffee_cat(cx, base_y, s=1.0):
    """The partner game's emblem: the white cat peeking out of a coffee cup on a saucer, with
    steam curling up; about 130 * s wide and 130 * s tall above BASE_Y."""
    def pt(x, y):
        return f"{cx + x * s:.1f},{base_y + y * s:.1f}"
    steam = "".join(
        path(f"M{pt(dx, -78)} q{-8 * s:.1f},{-12 * s:.1f} 0,{-24 * s:.1f} "
             f"t0,{-24 * s:.1f}", "none", stroke=P["white"], sw=5 * s,
             extra=' opacity="0.6"')
        for dx in (-58, 58))
    saucer = (f'<ellipse cx="{cx:.1f}" cy="{base_y - 8 * s:.1f}" rx="{66 * s:.1f}" '
              f'ry="{11 * s:.1f}" fill="{P["cream-lo"]}" stroke="{P["ink"]}" '
              f'stroke-width="{SW_DETAIL}"/>')
    handle = (f'<ellipse cx="{cx + 52 * s:.1f}" cy="{base_y - 44 * s:.1f}" rx="{16 * s:.1f}" '
              f'ry="{14 * s:.1f}" fill="none" stroke="{P["ink"]}" stroke-width="{11 * s:.1f}"/>'
              f'<ellipse cx="{cx + 52 * s:.1f}" cy="{base_y - 44 * s:.1f}" rx="{16 * s:.1f}" '
              f'ry="{14 * s:.1f}" fill="none" stroke="{P["red"]}" stroke-width="{5 * s:.1f}"/>')
    coffee = (f'<ellipse cx="{cx:.1f}" cy="{base_y - 66 * s:.1f}" rx="{48 * s:.1f}" '
              f'ry="{9 * s:.1f}" fill="{P["wood-lo"]}" stroke="{P["ink"]}" '
              f'stroke-width="{SW_DETAIL}"/>')
    cat = cat_head(cx, base_y - 76 * s, 0.42 * s, sw=SW_DETAIL)
    cup = path(f"M{pt(-48, -66)} Q{pt(0, -56)} {pt(48, -66)} Q{pt(46, -16)} {pt(18, -14)} "
               f"L{pt(-18, -14)} Q{pt(-46, -16)} {pt(-48, -66)} Z", P["red"], sw=SW_DETAIL)
    band = path(f"M{pt(-46, -44)} Q{pt(0, -36)} {pt(46, -44)} L{pt(44, -34)} "
                f"Q{pt(0, -26)} {pt(-44, -34)} Z", P["cream"], sw=0)
    paw = (circle(cx, base_y - 30 * s, 6 * s, P["red-lo"], sw=0)
           + "".join(circle(cx + dx * s, base_y - 40 * s, 2.6 * s, P["red-lo"], sw=0)
                     for dx in (-7, 0, 7)))
    return steam + saucer + handle + coffee + cat + cup + band + paw


def banner_card(game, lang, colour, shade, art):
    """A game banner: a rounded card with the game's emblem on the left, its name, a tagline and
    a red "free" tag; its description names the game's store package."""
    w, h = 600, 150
    title, sub, badge = BANNER_GAMES[game][lang]
    card = (rect(SW / 2, SW / 2 + 6, w - SW, h - SW - 6, 24, P[shade])
            + rect(SW / 2, SW / 2, w - SW, h - SW - 6, 24, P[colour]))
    sparkles = sparkle(w - 18, 20, 9, P["cream"], sw=2) + sparkle(172, 132, 7, P["cream"], sw=2)
    # Big enough to read on the title, where the card is drawn at 460 px: the tag sits over the
    # emblem's corner so the words have the card's width.
    titles = (fitted_text(title, lang, 388, 52, 380, 50, fill=P["cream"], sw=8)
              + fitted_text(sub, lang, 388, 106, 380, 36, fill=P["gold"], sw=6))
    tag = (rect(14, 12, 104, 48, 24, P["red"], sw=SW_DETAIL)
           + fitted_text(badge, lang, 66, 36, 84, 34, fill=P["white"], sw=0))
    frame = rect(SW / 2, SW / 2, w - SW, h - SW - 6, 24, "none")
    desc = f"<desc>store package: {BANNER_GAMES[game]['package']}</desc>"
    return w, h, desc + card + art + sparkles + titles + tag + frame


def title_banner(lang):
    """The title's partner banner: a cat café card with the cat in a coffee cup."""
    w, h = 600, 150
    planks = "".join(path(f"M{x},{SW + 2} V{h - SW - 10}", "none", stroke=P["wood-lo"], sw=3,
                          extra=' opacity="0.35"')
                     for x in range(172, w - 20, 56))
    shelf = rect(SW + 2, h - 40, w - 2 * SW - 4, 26, 10, P["wood-hi"], sw=SW_DETAIL)
    return banner_card("title", lang, "wood", "wood-lo", planks + shelf + coffee_cat(100, h - 22, 0.9))


def clear_banner(lang):
    """The clear screen's banner: a night card with a gold key glinting in a spotlight."""
    w, h = 600, 150
    light = (f'<ellipse cx="100" cy="{h - 34}" rx="78" ry="18" fill="{P["cream"]}" '
             f'opacity="0.25"/>'
             + path(f"M64,{SW + 2} L136,{SW + 2} L176,{h - 34} L24,{h - 34} Z", P["cream"], sw=0,
                    extra=' opacity="0.12"'))
    art = light + key(104, h - 62, 1.0, -24) + sparkle(150, 44, 10, P["white"], sw=2)
    return banner_card("clear", lang, "night", "sky-lo", art)


def clear_mark(lang):
    """The clear screen's mark: an open gold padlock in a burst of light, stars, a red ribbon."""
    w, h = 560, 320
    label = {"ja": "脱出成功！", "en": "ESCAPED!", "zh": "逃脱成功！"}[lang]
    cx, cy, reach = w / 2, 150, 150

    def ray(a):
        x1, y1 = cx + reach * math.cos(math.radians(a - 7)), cy + reach * math.sin(math.radians(a - 7))
        x2, y2 = cx + reach * math.cos(math.radians(a + 7)), cy + reach * math.sin(math.radians(a + 7))
        return path(f"M{cx:.1f},{cy:.1f} L{x1:.1f},{y1:.1f} L{x2:.1f},{y2:.1f} Z", P["gold"], sw=0,
                    extra=' opacity="0.4"')
    rays = "".join(ray(a) for a in range(-165, 0, 25))
    stars = (star(112, 128, 30) + star(448, 128, 30) + star(182, 56, 15) + star(378, 56, 15))
    lock = padlock(cx, cy, 1.15, open_=True)
    rib = ribbon(cx, 252, 470, 100, P["red"], P["red-lo"], label, lang, 70, fold=34)
    return w, h, rays + stars + lock + rib


def game_over(lang):
    w, h = 560, 200
    label = {"ja": "ゲームオーバー", "en": "GAME OVER", "zh": "游戏结束"}[lang]
    plate = (rect(SW / 2 + 10, 40, w - SW - 20, 124, 30, P["ink"], sw=0, extra=' opacity="0.75"'))
    size = fit_size(label, lang, w - 80, 96 if lang == "en" else 80, 12)
    drop = text(label, lang, w / 2 + 4, h / 2 + 7, size, fill=P["ink"], stroke=P["ink"], sw=14)
    main = text(label, lang, w / 2, h / 2, size, fill=P["red"], stroke=P["cream"], sw=12)
    edge = text(label, lang, w / 2, h / 2, size, fill="none", stroke=P["ink"], sw=3)
    return w, h, plate + drop + main + edge


def bowl_text(lang):
    """The line that fades in while the player eats the bowl of cutlet rice."""
    w, h = 520, 170
    label = {"ja": "カツ丼うまい…！", "en": "So... tasty...!", "zh": "猪排饭真香…！"}[lang]
    size = fit_size(label, lang, w - 130, 76, 14)
    shadow = text(label, lang, w / 2 + 4, h / 2 + 12, size, fill=P["wood-lo"], stroke=P["wood-lo"],
                  sw=14)
    main = text(label, lang, w / 2, h / 2 + 6, size, fill=P["white"], stroke=P["ink"], sw=14)
    sparkles = sparkle(96, 30, 16, P["gold"]) + sparkle(430, 36, 12, P["gold"])
    return w, h, shadow + main + sparkles


def review_image(lang):
    """The review popup's picture: the white cat peeking over a ledge under five stars."""
    w, h = 380, 250
    caption = {"ja": "遊んでくれてありがとう！", "en": "Thanks for playing!",
               "zh": "感谢你的游玩！"}[lang]
    card = rect(SW_DETAIL / 2, SW_DETAIL / 2, w - SW_DETAIL, h - SW_DETAIL, 28, P["cream-lo"],
                sw=SW_DETAIL)
    window = rect(18, 16, w - 36, 170, 20, P["cream"], sw=SW_DETAIL)
    stars = "".join(star(w / 2 + (i - 2) * 64, 48 + abs(i - 2) * 12, 24) for i in range(5))
    cat = peeking_cat(w / 2, 176, 0.56)
    text_line = fitted_text(caption, lang, w / 2, 216, w - 48, 30, fill=P["ink"], sw=0)
    return w, h, card + window + stars + cat + text_line


def peeking_cat(cx, ledge_y, s):
    """The cat's head and paws over a wooden ledge whose top is at ledge_y; about 240 * s wide."""
    head = cat_head(cx, ledge_y - 60 * s, s, sw=max(3, 5 * s))
    ledge = (rect(cx - 130 * s, ledge_y, 260 * s, 26 * s, 8 * s, P["wood"], sw=SW_DETAIL)
             + rect(cx - 128 * s, ledge_y + 14 * s, 256 * s, 10 * s, 4 * s, P["wood-lo"], sw=0))
    paws = "".join(
        f'<ellipse cx="{cx + sx * 52 * s:.1f}" cy="{ledge_y + 2:.1f}" rx="{24 * s:.1f}" '
        f'ry="{15 * s:.1f}" fill="{P["white"]}" stroke="{P["ink"]}" stroke-width="{SW_DETAIL}"/>'
        + path(f"M{cx + sx * 52 * s - 6 * s:.1f},{ledge_y + 2 - 2 * s:.1f} v{10 * s:.1f} "
               f"M{cx + sx * 52 * s + 6 * s:.1f},{ledge_y + 2 - 2 * s:.1f} v{10 * s:.1f}",
               "none", sw=2)
        for sx in (-1, 1))
    return head + ledge + paws


def logo_cat():
    """The cat that pops up over the logo plate during the logo animation: head and paws only,
    cut off level with the paws so that it seems to peek from behind the plate's top edge."""
    w, h, s = 200, 160, 0.72
    cx, edge = w / 2, h - 12
    head = cat_head(cx, edge - 60 * s, s, sw=4)
    paws = "".join(
        f'<ellipse cx="{cx + sx * 52 * s:.1f}" cy="{edge:.1f}" rx="{24 * s:.1f}" '
        f'ry="{15 * s:.1f}" fill="{P["white"]}" stroke="{P["ink"]}" stroke-width="{SW_DETAIL}"/>'
        + path(f"M{cx + sx * 52 * s - 6 * s:.1f},{edge - 2 * s:.1f} v{10 * s:.1f} "
               f"M{cx + sx * 52 * s + 6 * s:.1f},{edge - 2 * s:.1f} v{10 * s:.1f}", "none", sw=2)
        for sx in (-1, 1))
    clip = (f'<defs><clipPath id="above-edge"><rect width="{w}" height="{edge:.1f}"/></clipPath>'
            f'</defs><g clip-path="url(#above-edge)">{head}</g>')
    return w, h, clip + paws


def key(cx, cy, s=1.0, turn=-30):
    bow = (circle(-38, 0, 26, P["gold"]) + circle(-38, 0, 10, P["gold-lo"], sw=SW_DETAIL))
    shaft = rect(-14, -9, 76, 18, 6, P["gold"])
    bits = path("M40,7 v16 h10 v-16 M56,7 v22 h10 v-22", P["gold"], sw=SW_DETAIL)
    shine = rect(-8, -5, 60, 5, 2.5, P["white"], sw=0, extra=' opacity="0.5"')
    return (f'<g transform="translate({cx:.1f},{cy:.1f}) rotate({turn}) scale({s})">'
            f'{bits}{shaft}{bow}{shine}</g>')


def logo_key():
    """The gold key that swings below the logo."""
    return 170, 120, key(90, 56, 1.1)


def logo_sparkle():
    return 64, 64, sparkle(32, 32, 28, P["white"]) + sparkle(32, 32, 10, P["gold"], sw=0)


def sitting_cat():
    """The white cat sitting, full body, with its red collar and bell: the boot screen's sprite
    and the model for the cat everywhere else."""
    w, h = 240, 270
    cx = w / 2
    tail = path(f"M{cx + 52},{h - 30} C{cx + 120},{h - 40} {cx + 116},{h - 120} "
                f"{cx + 86},{h - 132}", "none", sw=26)
    tail += path(f"M{cx + 52},{h - 30} C{cx + 120},{h - 40} {cx + 116},{h - 120} "
                 f"{cx + 86},{h - 132}", "none", stroke=P["white"], sw=16)
    body = path(f"M{cx - 62},{h - 12} C{cx - 78},{h - 90} {cx - 50},{h - 140} {cx},{h - 140} "
                f"C{cx + 50},{h - 140} {cx + 78},{h - 90} {cx + 62},{h - 12} Z", P["white"])
    belly = path(f"M{cx - 30},{h - 14} C{cx - 36},{h - 70} {cx + 36},{h - 70} {cx + 30},{h - 14} Z",
                 P["stone-hi"], sw=0, extra=' opacity="0.6"')
    paws = "".join(f'<ellipse cx="{cx + sx * 24}" cy="{h - 16}" rx="22" ry="13" '
                   f'fill="{P["white"]}" stroke="{P["ink"]}" stroke-width="{SW_DETAIL}"/>'
                   for sx in (-1, 1))
    ground = f'<ellipse cx="{cx}" cy="{h - 8}" rx="92" ry="9" fill="{P["ink"]}" opacity="0.2"/>'
    head = cat_head(cx, 110, 0.86)
    collar = (path(f"M{cx - 48},{168} Q{cx},{188} {cx + 48},{168}", "none", sw=16)
              + path(f"M{cx - 48},{168} Q{cx},{188} {cx + 48},{168}", "none", stroke=P["red"],
                     sw=9))
    bell = circle(cx, 186, 11, P["gold"], sw=SW_DETAIL) + path(f"M{cx - 6},{188} H{cx + 6}",
                                                                "none", sw=2)
    return w, h, ground + tail + body + belly + paws + head + collar + bell


def title_background():
    """The title's backdrop: the back wall of a cell at night, a barred window with the moon, a
    moonbeam on the floor, a wall chain and the prisoner's tally marks. Calm, so that the logo
    and the buttons in front of it read first."""
    rnd = random.Random(9)  # fixed seed: the same wall on every run
    w, h, floor_y = 640, 1136, 900
    parts = [rect(0, 0, w, floor_y, 0, P["stone-lo"], sw=0)]
    row_h, gap = 74, 6
    for row, y in enumerate(range(-20, floor_y, row_h)):
        x = -rnd.randint(10, 60) - (60 if row % 2 else 0)
        while x < w:
            bw = rnd.choice((116, 128, 140, 152))
            fill = rnd.choices((P["stone"], P["stone-hi"], P["stone-lo"]), (7, 2, 1))[0]
            parts.append(rect(x + gap / 2, y + gap / 2, bw - gap, row_h - gap, 10, fill, sw=0))
            parts.append(rect(x + gap / 2, y + row_h - gap / 2 - 14, bw - gap, 12, 6,
                              P["stone-lo"], sw=0, extra=' opacity="0.45"'))
            x += bw
    cracks = [path(d, "none", stroke=P["shadow"], sw=SW_DETAIL, extra=' opacity="0.7"')
              for d in ("M96,640 l18,22 l-10,18 l16,20", "M540,760 l-14,16 l8,14",
                        "M250,140 l12,14 l-6,12")]
    parts += cracks

    # The window, high on the back wall.
    wx, wy, ww, wh = 400, 64, 180, 170
    beam = path(f"M{wx + 10},{wy + wh} L{wx + ww - 10},{wy + wh} L{330},{h - 40} L{40},{h - 40} Z",
                P["cream"], sw=0, extra=' opacity="0.13"')
    window = (rect(wx - 16, wy - 16, ww + 32, wh + 32, 22, P["stone-hi"])
              + rect(wx, wy, ww, wh, 14, P["night"], sw=SW_DETAIL)
              + circle(wx + 120, wy + 58, 30, P["cream"], sw=SW_DETAIL)
              + circle(wx + 110, wy + 50, 7, P["cream-lo"], sw=0)
              + circle(wx + 130, wy + 70, 5, P["cream-lo"], sw=0)
              + sparkle(wx + 40, wy + 40, 9, P["cream"], sw=0)
              + sparkle(wx + 66, wy + 120, 6, P["cream"], sw=0)
              + sparkle(wx + 150, wy + 138, 7, P["cream"], sw=0))
    for i in range(4):
        bx = wx + 22 + i * 44
        window += (rect(bx, wy - 6, 14, wh + 12, 7, P["iron"], sw=SW_DETAIL)
                   + rect(bx + 8, wy - 2, 4, wh + 4, 2, P["iron-lo"], sw=0))
    window += rect(wx - 26, wy + wh + 10, ww + 52, 22, 8, P["stone-hi"])
    window += rect(wx - 24, wy + wh + 22, ww + 48, 8, 4, P["stone-lo"], sw=0)

    # A chain with an open shackle on the left wall.
    chain = circle(78, 300, 16, P["iron"], sw=SW_DETAIL) + circle(78, 300, 6, P["ink"], sw=0)
    for i in range(6):
        cy = 330 + i * 30
        chain += (f'<ellipse cx="78" cy="{cy}" rx="{9 if i % 2 else 5}" ry="17" '
                  f'fill="none" stroke="{P["ink"]}" stroke-width="11"/>'
                  f'<ellipse cx="78" cy="{cy}" rx="{9 if i % 2 else 5}" ry="17" '
                  f'fill="none" stroke="{P["iron"]}" stroke-width="5"/>')
    chain += (path("M56,522 A24,24 0 1 1 100,522", "none", sw=16)
              + path("M56,522 A24,24 0 1 1 100,522", "none", stroke=P["iron"], sw=8))

    # Tally marks of the days spent in the cell.
    tally = ""
    for group in range(2):
        gx = 470 + group * 70
        for i in range(4):
            tally += path(f"M{gx + i * 12},{436} l{2},{56}", "none", stroke=P["shadow"], sw=5)
        tally += path(f"M{gx - 8},{480} l{54},{-34}", "none", stroke=P["shadow"], sw=5)

    floor = (rect(0, floor_y, w, h - floor_y, 0, P["floor"], sw=0)
             + rect(0, floor_y - 6, w, 16, 0, P["shadow"], sw=0, extra=' opacity="0.8"'))
    vx, vy = 320, 520
    for x in range(-400, 1100, 150):
        floor += path(f"M{vx + (x - vx) * (floor_y + 10 - vy) / (h - vy):.1f},{floor_y + 10} "
                      f"L{x},{h}", "none", stroke=P["shadow"], sw=SW_DETAIL,
                      extra=' opacity="0.55"')
    for y in (950, 1020, 1110):
        floor += path(f"M0,{y} H{w}", "none", stroke=P["shadow"], sw=SW_DETAIL,
                      extra=' opacity="0.55"')

    # The straw bed on the left, the empty bowl on the right.
    bed = (rect(-20, 838, 260, 70, 14, P["wood-lo"])
           + rect(-20, 812, 250, 48, 20, P["cream-lo"])
           + path("M20,826 l18,-6 M70,830 l22,-8 M130,824 l20,-6 M180,830 l18,-6", "none",
                  stroke=P["wood-hi"], sw=SW_DETAIL)
           + rect(20, 900, 22, 56, 6, P["wood-lo"]) + rect(196, 900, 22, 56, 6, P["wood-lo"]))
    bowl = (f'<ellipse cx="520" cy="1000" rx="62" ry="12" fill="{P["ink"]}" opacity="0.25"/>'
            + path("M466,962 Q470,1000 520,1000 Q570,1000 574,962 Z", P["red"])
            + path("M470,978 Q520,992 570,978", "none", stroke=P["red-lo"], sw=SW_DETAIL)
            + f'<ellipse cx="520" cy="962" rx="56" ry="12" fill="{P["red-lo"]}" '
              f'stroke="{P["ink"]}" stroke-width="{SW}"/>')

    shade = ('<defs><radialGradient id="vignette" cx="50%" cy="42%" r="75%">'
             f'<stop offset="0.55" stop-color="{P["ink"]}" stop-opacity="0"/>'
             f'<stop offset="1" stop-color="{P["ink"]}" stop-opacity="0.45"/>'
             '</radialGradient></defs>'
             f'<rect width="{w}" height="{h}" fill="url(#vignette)"/>')
    return (w, h, "".join(parts) + window + chain + tally + floor + beam + bed + bowl
            + shade)


def popup_frame(h=600):
    """The panel every popup is drawn on: cream paper in a wooden frame, nailed at the corners.
    Message text and buttons are placed over it by the popup."""
    w = 580
    frame = (rect(SW / 2, SW / 2 + DEPTH, w - SW, h - SW - DEPTH, 40, P["wood-lo"])
             + rect(SW / 2, SW / 2, w - SW, h - SW - DEPTH, 40, P["wood"])
             + rect(SW + 10, SW + 6, w - 2 * SW - 20, 14, 7, P["wood-hi"], sw=0,
                    extra=' opacity="0.8"'))
    paper = (rect(28, 30, w - 56, h - 66 - DEPTH, 24, P["cream"], sw=SW_DETAIL)
             + rect(30, h - 70 - DEPTH, w - 60, 32, 16, P["cream-lo"], sw=0))
    paper += rect(28, 30, w - 56, h - 66 - DEPTH, 24, "none", sw=SW_DETAIL)
    nails = "".join(circle(x, y, 7, P["iron"], sw=SW_DETAIL)
                    for x in (16, w - 16) for y in (17, h - 27 - DEPTH + 10))
    return w, h, frame + paper + nails


def palette_card():
    """A swatch card of assets/palette.txt, for looking up a colour by eye."""
    names = list(P)
    cols, cell_w, cell_h = 3, 220, 64
    rows = math.ceil(len(names) / cols)
    w, h = cols * cell_w + 20, rows * cell_h + 20
    body = rect(0, 0, w, h, 0, P["cream"], sw=0)
    for i, name in enumerate(names):
        x, y = 10 + (i % cols) * cell_w, 10 + (i // cols) * cell_h
        body += rect(x + 4, y + 6, 52, 52, 12, P[name], sw=SW_DETAIL)
        body += (f'<text x="{x + 68}" y="{y + 28}" font-family="Comfortaa" font-weight="bold" '
                 f'font-size="18" fill="{P["ink"]}">{name}</text>'
                 f'<text x="{x + 68}" y="{y + 50}" font-family="Comfortaa" font-size="15" '
                 f'fill="{P["shadow"]}">{P[name]}</text>')
    return w, h, body


# ---------------------------------------------------------------------------------------------
# The table: resource path (under assets/, without ".svg") -> template call

LANG_SHEETS = {
    "ja": "Images/Title_Texture",
    "en": "Images/Overseas/Title_Texture_OverSeas",
    "zh": "Images/Chinese/Title_Texture_Overseas",
}
REVIEW_SHEETS = {
    "ja": "Images/GameUI_Texture",
    "en": "Images/Overseas/Manga2_Texture_OverSeas",
    "zh": "Images/Chinese/Manga2_Texture_OverSeas",
}
LABELS = {
    "ButtonStart": {"ja": "はじめから", "en": "START", "zh": "开始游戏"},
    "ButtonContinue": {"ja": "つづきから", "en": "CONTINUE", "zh": "继续游戏"},
    "OtherApp": {"ja": "ほかのゲーム", "en": "MORE GAMES", "zh": "更多游戏"},
    "PrivacyPolicy": {"ja": "プライバシーポリシー", "en": "Privacy Policy", "zh": "隐私政策"},
    "ClearButtonTop": {"ja": "タイトルへ", "en": "TITLE", "zh": "返回标题"},
    "ClearButtonReview": {"ja": "レビューを書く", "en": "REVIEW", "zh": "评价游戏"},
    "ButtonEvaluation": {"ja": "評価する", "en": "RATE IT", "zh": "去评价"},
    "ButtonLater": {"ja": "あとで", "en": "LATER", "zh": "以后再说"},
    "ButtonNotShow": {"ja": "今後は\n表示しない", "en": "NO THANKS", "zh": "不再显示"},
}


def title_set(lang):
    """The sprites the title and clear screens and the rooms take from a language sheet."""
    L = {k: v[lang] for k, v in LABELS.items()}
    return {
        "Logo": lambda: logo(lang),
        "ButtonStart": lambda: button(420, 124, "gold", L["ButtonStart"], lang, "play"),
        "ButtonContinue": lambda: button(420, 124, "green", L["ButtonContinue"], lang),
        "ClearButtonOtherApp": lambda: button(300, 100, "sky", L["OtherApp"], lang),
        "PrivacyPolicy_en": lambda: text_link(L["PrivacyPolicy"], lang),
        "ClearFinishMark": lambda: clear_mark(lang),
        "ClearButtonTop": lambda: button(420, 124, "gold", L["ClearButtonTop"], lang),
        "ClearButtonReview": lambda: button(300, 100, "green", L["ClearButtonReview"], lang),
        "banner": lambda: clear_banner(lang),
        "GameOverImage": lambda: game_over(lang),
        "BowlAnimText": lambda: bowl_text(lang),
    }


def review_set(lang):
    L = {k: v[lang] for k, v in LABELS.items()}
    return {
        "ReviewImage": lambda: review_image(lang),
        "ButtonEvaluation": lambda: button(380, 104, "gold", L["ButtonEvaluation"], lang),
        "ButtonLater": lambda: button(224, 96, "sky", L["ButtonLater"], lang),
        "ButtonNotShow": lambda: button(224, 96, "cream", L["ButtonNotShow"], lang),
    }


HINT_LABELS = {
    "HintButtonList": {"ja": "一覧へ", "en": "LIST", "zh": "返回列表"},
    "HintButtonBack": {"ja": "ヒント1へ", "en": "HINT 1", "zh": "提示1"},
    "HintButtonMore": {"ja": "ヒント2を見る", "en": "HINT 2", "zh": "查看提示2"},
}


def hint_buttons(lang):
    """The hint screen's three labelled buttons; the Japanese ones sit in the GameUI sheet."""
    L = {k: v[lang] for k, v in HINT_LABELS.items()}
    # The three labels side by side share one size: the longest sets it.
    size = min(fit_size(label, lang, 260 - 2 * (SW + 22), 42, 8) for label in L.values())
    return {
        "HintButtonList": lambda: button(260, 100, "sky", L["HintButtonList"], lang, max_size=size),
        "HintButtonBack": lambda: button(260, 100, "cream", L["HintButtonBack"], lang, max_size=size),
        "HintButtonMore": lambda: button(260, 100, "gold", L["HintButtonMore"], lang, max_size=size),
    }


def hint_row(unlocked):
    """A hint list row: a paper strip; a locked row ends in a video mark, an open one in a tick."""
    w, h = 500, 90
    face = P["cream"] if unlocked else P["cream-lo"]
    body = rect(SW / 2, SW / 2, w - SW, h - SW, 22, face)
    body += rect(SW + 4, SW + 4, 14, h - 2 * SW - 8, 7, P["green"] if unlocked else P["iron"], sw=0)
    cx, cy, r = w - 52, h / 2, 30
    if unlocked:
        body += circle(cx, cy, r, P["green"], sw=SW_DETAIL) + icon("check", cx, cy, r * 0.62)
    else:
        body += circle(cx, cy, r, P["sky"], sw=SW_DETAIL) + icon("play", cx + 3, cy, r * 0.62)
    return w, h, body


def hint_arrow(direction):
    """A round page arrow (sky), pointing left or right."""
    d = 100
    face, edge = P["sky"], P["sky-lo"]
    r = (d - SW) / 2
    c = d / 2
    k = -1 if direction == "left" else 1
    tip = (f"M{c - k * 16:.1f},{c - 24:.1f} L{c + k * 20:.1f},{c:.1f} L{c - k * 16:.1f},{c + 24:.1f} Z")
    body = (circle(c, c + DEPTH, r, edge) + circle(c, c, r, face)
            + f'<ellipse cx="{c:.1f}" cy="{c - r * 0.5:.1f}" rx="{r * 0.62:.1f}" '
              f'ry="{r * 0.3:.1f}" fill="{P["white"]}" opacity="0.3"/>'
            + path(tip, P["white"], sw=SW_DETAIL + 1))
    return d, d + DEPTH, body


def back_arrow_button():
    """Back to the game: a round gold button with a white return arrow (a hook turning back to
    the left), unlike the sky page arrows' plain triangles."""
    d = 100
    face, edge = P["gold"], P["gold-lo"]
    r = (d - SW) / 2
    c = d / 2
    hook = f"M{c + 18:.1f},{c + 22:.1f} V{c - 2:.1f} a16,16 0 0 0 -16,-16 H{c - 10:.1f}"
    head = (f"M{c - 30:.1f},{c - 18:.1f} L{c - 8:.1f},{c - 36:.1f} L{c - 8:.1f},{c:.1f} Z")
    body = (circle(c, c + DEPTH, r, edge) + circle(c, c, r, face)
            + f'<ellipse cx="{c:.1f}" cy="{c - r * 0.5:.1f}" rx="{r * 0.62:.1f}" '
              f'ry="{r * 0.3:.1f}" fill="{P["white"]}" opacity="0.3"/>'
            + path(hook, "none", sw=22) + path(hook, "none", stroke=P["white"], sw=13)
            + path(head, P["white"], sw=SW_DETAIL + 1))
    return d, d + DEPTH, body


def hint_header():
    """The hint screen's title plate: riveted teal iron like the title's logo plate; the screen
    letters its page name over it in white."""
    w, h = 380, 100
    px, py, pw, ph = SW / 2, SW / 2, w - SW, h - SW - 8
    plate = (rect(px, py + 8, pw, ph, 26, P["teal-lo"])
             + rect(px, py, pw, ph, 26, P["teal"])
             + rect(px + 12, py + 8, pw - 24, ph * 0.32, 16, P["teal-hi"], sw=0,
                    extra=' opacity="0.45"')
             + rect(px + 10, py + 10, pw - 20, ph - 20, 18, "none", stroke=P["teal-lo"],
                    sw=SW_DETAIL))
    rivets = "".join(circle(x, py + ph / 2, 7, P["iron"], sw=SW_DETAIL)
                     + circle(x - 2, py + ph / 2 - 2, 2.2, P["white"], sw=0, extra=' opacity="0.6"')
                     for x in (px + 26, px + pw - 26))
    return w, h, plate + rivets


def hint_entries():
    entries = {}
    for lang, sheet in REVIEW_SHEETS.items():
        for name, make in hint_buttons(lang).items():
            entries[f"{sheet}/{name}"] = make
    entries.update({
        "Images/GameUI_Texture/HintListBaseAfter": lambda: hint_row(True),
        "Images/Hint/HintListBase": lambda: hint_row(False),
        "Images/Hint/ButtonLeft": lambda: hint_arrow("left"),
        "Images/Hint/ButtonRight": lambda: hint_arrow("right"),
        "Images/Hint/ButtonBackGame": back_arrow_button,
        "Images/Hint/Header": hint_header,
        "Images/Hint/ListFrame": lambda: popup_frame(860),
        "Images/Popup/ButtonShowMovie": lambda: button(220, 104, "green", icon_kind="play"),
    })
    return entries


def table():
    entries = {}
    for lang, sheet in LANG_SHEETS.items():
        for name, make in title_set(lang).items():
            entries[f"{sheet}/{name}"] = make
    for lang, sheet in REVIEW_SHEETS.items():
        for name, make in review_set(lang).items():
            entries[f"{sheet}/{name}"] = make
    # The title scene's own pictures are the Chinese ones; other languages swap them from a sheet.
    zh = {k: v["zh"] for k, v in LABELS.items()}
    entries.update({
        "Images/Title/Logo": lambda: logo("zh"),
        "Images/Title/ButtonStart": lambda: button(420, 124, "gold", zh["ButtonStart"], "zh",
                                                   "play"),
        "Images/Title/ButtonContinue": lambda: button(420, 124, "green", zh["ButtonContinue"],
                                                      "zh"),
        "Images/Title/ButtonOtherApp": lambda: button(300, 100, "sky", zh["OtherApp"], "zh"),
        "Images/Title/PrivacyPolicy": lambda: text_link(zh["PrivacyPolicy"], "zh"),
        "Images/Title/Banner": lambda: title_banner("zh"),
        "Images/Title/Background": title_background,
        "palette": palette_card,
        "Images/Popup/PopupFrame": popup_frame,
        "Images/Popup/PopupFrameTall": lambda: popup_frame(820),
        "Images/Title/SoundON": lambda: round_button("sound-on", "sky"),
        "Images/Title/SoundOFF": lambda: round_button("sound-off", "iron"),
        # Language-free popup buttons: a tick and a cross differ by shape as well as colour.
        "Images/Popup/ButtonYes": lambda: button(220, 104, "green", icon_kind="check"),
        "Images/Popup/ButtonNo": lambda: button(220, 104, "red", icon_kind="cross"),
        "Images/Popup/ButtonClose": lambda: round_button("cross", "red", 88),
        "Images/Boot/Button": lambda: button(300, 110, "gold", icon_kind="play"),
        "Images/Boot/Cat": sitting_cat,
        "Images/Title/LogoCat": logo_cat,
        "Images/Title/LogoKey": logo_key,
        "Images/Title/LogoSparkle": logo_sparkle,
    })
    entries.update(hint_entries())
    return entries


def write_sprites(entries, filters, header=HEADER, report=True):
    """Writes the SVG of every entry {resource path: () -> (w, h, body)} whose path contains one of
    FILTERS (all when there are none), under the tool's HEADER, and returns (with REPORT, also
    says) how many it wrote."""
    written = 0
    for rel, make in entries.items():
        if filters and not any(f.lower() in rel.lower() for f in filters):
            continue
        _writing.update(path=rel, scale=DISPLAY_SCALE.get(rel, 1.0))
        w, h, body = make()
        out = ASSETS / f"{rel}.svg"
        content = svg(w, h, body, rel.rsplit("/", 1)[-1], header)
        # Unchanged files keep their time stamp, so the build does not rasterise them again.
        if out.exists() and out.read_text(encoding="utf-8") == content:
            continue
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text(content, encoding="utf-8")
        written += 1
    if report:
        print(f"wrote {written} sprites")
    if _writing["small"]:
        raise SystemExit(f"lettering below {MIN_TEXT_SIZE} px on screen:\n  " + "\n  ".join(_writing["small"]))
    return written


def main(argv):
    write_sprites(table(), argv[1:])


if __name__ == "__main__":
    main(sys.argv)
