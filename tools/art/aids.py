#!/usr/bin/env python3
"""Writes the player aids' pictures (assets/Images/Aids/*.svg): the round camera, album and
settings buttons, the album's previous / next / delete buttons, the settings panel, its switches,
chips, minus / plus and reset button, and the soft ring of the hold-to-reveal hotspots.

Same look as the rest of the interface (assets/ART.md): palette colours only, ink outlines, a
darker bottom edge under each button and a white gloss at 30 %. Run it after changing a drawing:
    python3 tools/art/aids.py
"""
import os

INK, CREAM, CREAM_LO, WHITE = "#4a3b38", "#f7eed9", "#e6d5b3", "#ffffff"
COLOURS = {
    "sky": ("#5aa7e6", "#3978b8"),
    "gold": ("#f7b733", "#d98b1c"),
    "teal": ("#55918b", "#386763"),
    "red": ("#e25a45", "#b53d2d"),
    "green": ("#72c152", "#4e9736"),
    "iron": ("#7c868c", "#566067"),
}
WOOD, WOOD_LO, WOOD_HI = "#a06c42", "#754b2e", "#c98f5c"
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Images", "Aids")
HEADER = "<!-- Written by tools/art/aids.py: edit the drawing there and run it again. -->"


def svg(name, w, h, body):
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"{HEADER}\n<title>{name}</title>\n{body}\n</svg>\n")
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


def outlined(path, width=4.7, **extra):
    """A white icon stroke over a wider ink stroke, as the sound switch draws its waves."""
    attrs = " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in extra.items())
    return (f'<path d="{path}" fill="none" stroke="{INK}" stroke-width="{width + 7}" stroke-linejoin="round" stroke-linecap="round" {attrs}/>'
            f'<path d="{path}" fill="none" stroke="{WHITE}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round" {attrs}/>')


def round_button(name, colour, icon, size=100):
    base, lo = COLOURS[colour]
    r, c = size / 2 - 2.5, size / 2
    body = (f'<circle cx="{c}" cy="{c + 10}" r="{r}" fill="{lo}" stroke="{INK}" stroke-width="5"/>'
            f'<circle cx="{c}" cy="{c}" r="{r}" fill="{base}" stroke="{INK}" stroke-width="5"/>'
            f'<ellipse cx="{c}" cy="{c * 0.52}" rx="{r * 0.62}" ry="{r * 0.3}" fill="{WHITE}" opacity="0.3"/>' + icon)
    svg(name, size, size + 10, body)


def wide_button(name, colour, w, h):
    base, lo = COLOURS[colour]
    body = (f'<rect x="2.5" y="12.5" width="{w - 5}" height="{h - 15}" rx="{(h - 15) / 2}" fill="{lo}" stroke="{INK}" stroke-width="5"/>'
            f'<rect x="2.5" y="2.5" width="{w - 5}" height="{h - 15}" rx="{(h - 15) / 2}" fill="{base}" stroke="{INK}" stroke-width="5"/>'
            f'<rect x="{h * 0.35}" y="9" width="{w - h * 0.7}" height="{(h - 15) * 0.32}" rx="{(h - 15) * 0.16}" fill="{WHITE}" opacity="0.3"/>')
    svg(name, w, h, body)


CAMERA = (f'<rect x="22" y="36" width="56" height="38" rx="8" fill="{WHITE}" stroke="{INK}" stroke-width="4"/>'
          f'<path d="M38 36 L42 28 H58 L62 36 Z" fill="{WHITE}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
          f'<circle cx="50" cy="55" r="12" fill="#3c4a6b" stroke="{INK}" stroke-width="4"/>'
          f'<circle cx="46" cy="51" r="3.5" fill="{WHITE}" opacity="0.8"/>'
          f'<circle cx="69" cy="43" r="3" fill="{COLOURS["gold"][0]}" stroke="{INK}" stroke-width="2"/>')
ALBUM = (f'<rect x="30" y="24" width="44" height="50" rx="5" fill="{CREAM_LO}" stroke="{INK}" stroke-width="4" transform="rotate(10 52 49)"/>'
         f'<rect x="24" y="26" width="44" height="50" rx="5" fill="{WHITE}" stroke="{INK}" stroke-width="4"/>'
         f'<rect x="30" y="32" width="32" height="28" rx="3" fill="#86bdb5" stroke="{INK}" stroke-width="3"/>'
         f'<path d="M31 58 L41 46 L48 53 L53 48 L61 58 Z" fill="#55918b" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>'
         f'<circle cx="54" cy="39" r="3.5" fill="{COLOURS["gold"][0]}"/>')


def gear():
    import math
    cx, cy, r_out, r_in, teeth = 50, 50, 29, 21, 8
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4) - math.pi / 2
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return (f'<polygon points="{" ".join(pts)}" fill="{WHITE}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<circle cx="{cx}" cy="{cy}" r="9" fill="{COLOURS["teal"][0]}" stroke="{INK}" stroke-width="4"/>')


TRASH = (f'<path d="M33 38 H67 L63 76 H37 Z" fill="{WHITE}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
         f'<rect x="27" y="30" width="46" height="9" rx="4" fill="{WHITE}" stroke="{INK}" stroke-width="4"/>'
         f'<path d="M43 30 V25 H57 V30" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
         f'<path d="M44 46 V68 M56 46 V68" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>')


def arrow(direction):
    d = "M58 30 L38 50 L58 70" if direction == "left" else "M42 30 L62 50 L42 70"
    return outlined(d, width=9)


def main():
    os.makedirs(OUT, exist_ok=True)
    round_button("ButtonCamera", "sky", CAMERA)
    round_button("ButtonAlbum", "gold", ALBUM)
    round_button("ButtonSettings", "teal", gear())
    round_button("ButtonPrevious", "sky", arrow("left"))
    round_button("ButtonNext", "sky", arrow("right"))
    round_button("ButtonDelete", "red", TRASH)
    round_button("ButtonMinus", "sky", outlined("M34 50 H66", width=9), size=80)
    round_button("ButtonPlus", "sky", outlined("M34 50 H66 M50 34 V66", width=9), size=80)
    # The album button's count: a small red badge.
    svg("Badge", 44, 44, f'<circle cx="22" cy="22" r="19.5" fill="{COLOURS["red"][0]}" stroke="{INK}" stroke-width="4"/>')
    # Switches: a pill with its knob right (on, green) or left (off, iron).
    for name, colour, knob in (("SwitchOn", "green", 108), ("SwitchOff", "iron", 42)):
        base, lo = COLOURS[colour]
        svg(name, 150, 80,
            f'<rect x="2.5" y="10.5" width="145" height="66" rx="33" fill="{lo}" stroke="{INK}" stroke-width="5"/>'
            f'<rect x="2.5" y="2.5" width="145" height="66" rx="33" fill="{base}" stroke="{INK}" stroke-width="5"/>'
            f'<circle cx="{knob}" cy="35.5" r="24" fill="{WHITE}" stroke="{INK}" stroke-width="4"/>')
    # Language chips: the chosen one gold, the others cream.
    for name, fill, lo in (("ChipOn", COLOURS["gold"][0], COLOURS["gold"][1]), ("ChipOff", CREAM, CREAM_LO)):
        svg(name, 128, 80,
            f'<rect x="2.5" y="10.5" width="123" height="67" rx="20" fill="{lo}" stroke="{INK}" stroke-width="5"/>'
            f'<rect x="2.5" y="2.5" width="123" height="67" rx="20" fill="{fill}" stroke="{INK}" stroke-width="5"/>')
    wide_button("ButtonReset", "red", 440, 100)
    # The settings panel: the popups' wooden frame around cream paper, taller.
    w, h = 600, 930
    svg("SettingsFrame", w, h,
        f'<rect x="2.5" y="12.5" width="{w - 5}" height="{h - 15}" rx="40" fill="{WOOD_LO}" stroke="{INK}" stroke-width="5"/>'
        f'<rect x="2.5" y="2.5" width="{w - 5}" height="{h - 15}" rx="40" fill="{WOOD}" stroke="{INK}" stroke-width="5"/>'
        f'<rect x="15" y="11" width="{w - 30}" height="14" rx="7" fill="{WOOD_HI}" opacity="0.8"/>'
        f'<rect x="28" y="30" width="{w - 56}" height="{h - 76}" rx="24" fill="{CREAM}" stroke="{INK}" stroke-width="3"/>'
        + "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="#7c868c" stroke="{INK}" stroke-width="3"/>'
                  for x in (16, w - 16) for y in (17, h - 27)))
    # The album's frame around a picture: dark, so any room picture stands out from it.
    svg("AlbumFrame", 450, 776,
        f'<rect x="2.5" y="12.5" width="445" height="761" rx="24" fill="{WOOD_LO}" stroke="{INK}" stroke-width="5"/>'
        f'<rect x="2.5" y="2.5" width="445" height="761" rx="24" fill="{WOOD}" stroke="{INK}" stroke-width="5"/>'
        f'<rect x="13" y="13" width="424" height="740" rx="10" fill="#3c4a6b" stroke="{INK}" stroke-width="3"/>')
    # The hotspot ring: soft white with a faint ink edge, readable on light walls and dark water.
    svg("HotspotRing", 120, 120,
        f'<circle cx="60" cy="60" r="48" fill="{WHITE}" opacity="0.12"/>'
        f'<circle cx="60" cy="60" r="48" fill="none" stroke="{INK}" stroke-width="12" opacity="0.25"/>'
        f'<circle cx="60" cy="60" r="48" fill="none" stroke="{WHITE}" stroke-width="7" opacity="0.9"/>'
        f'<circle cx="60" cy="60" r="36" fill="none" stroke="{COLOURS["gold"][0]}" stroke-width="3" opacity="0.7"/>')


if __name__ == "__main__":
    main()
