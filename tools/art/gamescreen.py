#!/usr/bin/env python3
"""Writes the SVG sources of the game screen's pictures with text: the two tutorial pages (how to
tap, walk and go back; how to select, use and combine items) and the boss cat's speech balloon of
room 8, each in Japanese, English and Chinese.

    python3 tools/art/gamescreen.py            # write everything
    python3 tools/art/gamescreen.py Tutorial   # only sprites whose path contains "Tutorial"

The shapes and text helpers come from sprites.py, so every tool draws in one hand.
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import sprites as S  # noqa: E402
from sprites import P, esc, rect, circle, path  # noqa: E402

ASSETS = S.ASSETS
HEADER = "<!-- Written by tools/art/gamescreen.py: edit the drawing there and run it again. -->"

# The Japanese pictures are the views' own; English and Chinese come from the language sheets.
TUTORIAL_SHEETS = {
    "ja": "Images/GameUI_Texture",
    "en": "Images/Overseas/Manga2_Texture_OverSeas",
    "zh": "Images/Chinese/Manga2_Texture_OverSeas",
}
BALLOON = {
    "ja": "Images/Room8/Fukidashi",
    "en": "Images/Overseas/Manga2_Texture_OverSeas/Room8_Fukidashi",
    "zh": "Images/Chinese/Manga2_Texture_OverSeas/Room8_Fukidashi",
}

TEXT = {
    "title1": {"ja": "あそびかた 1/2", "en": "How to play 1/2", "zh": "玩法说明 1/2"},
    "title2": {"ja": "あそびかた 2/2", "en": "How to play 2/2", "zh": "玩法说明 2/2"},
    # Body text is set at one size per script and broken by hand so every line fits the page.
    "tap": {"ja": ["気になる所をタップしよう！", "調べたり、アイテムを拾えるよ"],
            "en": ["Tap whatever catches", "your eye to look closer", "or pick things up!"],
            "zh": ["点击在意的地方！", "可以调查，也能捡到道具"]},
    "walk": {"ja": ["左右の矢印で隣の部屋へ", "アップは下の矢印で戻る"],
             "en": ["Side arrows lead to", "the next room; the down", "arrow leaves a close-up."],
             "zh": ["左右箭头去隔壁房间", "下方箭头从特写返回"]},
    "select": {"ja": ["拾ったアイテムは下の棚に入る", "タップで選んで、", "使いたい所をタップ"],
               "en": ["Items you find go in", "the bar below. Tap one,", "then tap where it goes."],
               "zh": ["捡到的道具放在下方的架子上", "点击选中，", "再点击要使用的地方"]},
    "combine": {"ja": ["選んだアイテムを再タップで拡大", "別のアイテムを選んで", "絵をタップで合体"],
                "en": ["Tap it again to zoom in.", "Pick another item and tap", "the picture to combine."],
                "zh": ["再次点击选中的道具查看大图", "选中另一个道具", "再点大图就能合成"]},
    "next": {"ja": "タップで次へ", "en": "Tap to continue", "zh": "点击继续"},
    "start": {"ja": "タップではじめる", "en": "Tap to start", "zh": "点击开始"},
    "balloon": {"ja": ["マンホールの下が", "出口だにゃ！"], "en": ["The exit is down", "the manhole, nya!"],
                "zh": ["出口就在", "井盖下面喵！"]},
}

W, H = 600, 940
# Body text: font size per script (capitals of Latin text and CJK squares about 28 px high) and
# the distance from one baseline to the next.
BODY_SIZE = {"ja": 33, "en": 36, "zh": 33}
BODY_LEADING = 1.35
CAPTION_W = 500


def svg(w, h, body, title):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{HEADER}\n<title>{esc(title)}</title>\n{body}\n</svg>\n')


def g(body, tx=0, ty=0, sc=1):
    return f'<g transform="translate({tx:.1f},{ty:.1f}) scale({sc})">{body}</g>'


def page_frame():
    """A cream page in a wooden frame, like the popups."""
    return (rect(S.SW / 2, S.SW / 2 + S.DEPTH, W - S.SW, H - S.SW - S.DEPTH, 40, P["wood-lo"])
            + rect(S.SW / 2, S.SW / 2, W - S.SW, H - S.SW - S.DEPTH, 40, P["wood"])
            + rect(30, 30, W - 60, H - 70 - S.DEPTH, 24, P["cream"], sw=S.SW_DETAIL)
            + "".join(circle(x, y, 7, P["iron"], sw=S.SW_DETAIL) for x in (16, W - 16) for y in (17, H - 27)))


def title(label, lang):
    plate = rect(110, 44, W - 220, 70, 35, P["teal"]) + rect(120, 50, W - 240, 18, 9, P["white"], sw=0,
                                                          extra=' opacity="0.3"')
    return plate + S.fitted_text(label, lang, W / 2, 79, W - 260, 40, fill=P["white"], stroke=P["ink"], sw=8)


def lines_at_body_size(lines, lang, cx, cy, max_w):
    """Lines of body text centred on (cx, cy), at the script's one size."""
    size = BODY_SIZE[lang]
    for line in lines:
        width = S.ink_box(line, lang, 200)[0] * size / 200
        if width > max_w:
            raise SystemExit(f"line too wide at {size} px ({width:.0f} > {max_w}): {line}")
    step = size * BODY_LEADING
    first = cy - step * (len(lines) - 1) / 2
    return "".join(S.text(t, lang, cx, first + i * step, size, fill=P["ink"], sw=0) for i, t in enumerate(lines))


def caption(lines, lang, cy):
    """Up to three lines of body text on the tutorial page."""
    return lines_at_body_size(lines, lang, W / 2, cy, CAPTION_W)


def footer(label, lang):
    arrow = path(f"M{W / 2 - 10},{H - 70} L{W / 2 + 10},{H - 60} L{W / 2 - 10},{H - 50} Z", P["gold"], sw=S.SW_DETAIL)
    return S.fitted_text(label, lang, W / 2, H - 100, 400, 36, fill=P["wood-lo"], sw=0) + arrow


def finger(x, y, s=1.0):
    """A pointing hand whose fingertip is at (x, y)."""
    body = (rect(-13, 0, 26, 70, 13, P["white"])
            + rect(-30, 44, 68, 62, 22, P["white"])
            + path("M-30,60 h68 M-8,52 v-6 M12,54 v-8", "none", sw=S.SW_DETAIL))
    return f'<g transform="translate({x:.1f},{y:.1f}) rotate(-18) scale({s})">{body}</g>'


def ripple(x, y):
    return "".join(circle(x, y, r, "none", stroke=P["gold"], sw=5, extra=f' opacity="{o}"')
                   for r, o in ((22, 1), (38, 0.6)))


def arrow_plate(x, y, direction, s=1.0):
    """A small copy of the game screen's arrow buttons."""
    if direction == "down":
        plate = rect(-40, -22, 80, 44, 16, P["sky"]) + path("M-16,-8 L0,8 L16,-8", "none", stroke=P["white"], sw=8)
    else:
        d = "M8,-20 L-8,0 L8,20" if direction == "left" else "M-8,-20 L8,0 L-8,20"
        plate = rect(-22, -36, 44, 72, 14, P["gold"]) + path(d, "none", stroke=P["white"], sw=8)
    return f'<g transform="translate({x:.1f},{y:.1f}) scale({s})">{plate}</g>'


def mini_room(x, y, w, h):
    wall = rect(x, y, w, h, 18, P["stone"], sw=S.SW_DETAIL)
    floor = rect(x + 2, y + h * 0.7, w - 4, h * 0.3 - 2, 14, P["floor"], sw=0)
    return wall + floor


def crate(x, y, s=1.0):
    body = (rect(-45, -35, 90, 70, 8, P["wood"]) + path("M-45,-35 L45,35 M45,-35 L-45,35", "none", stroke=P["wood-lo"], sw=5)
            + rect(-45, -35, 90, 70, 8, "none"))
    return f'<g transform="translate({x:.1f},{y:.1f}) scale({s})">{body}</g>'


def shelf(x, y, slots, selected=None):
    """A short item bar: wood with cream slots; SLOTS holds drawings (or None)."""
    n = len(slots)
    body = rect(x, y, n * 92 + 16, 108, 14, P["wood"])
    for i, item in enumerate(slots):
        sx = x + 12 + i * 92
        body += rect(sx, y + 12, 84, 84, 14, P["cream"], sw=S.SW_DETAIL)
        if item:
            body += item(sx + 42, y + 54)
        if i == selected:
            body += rect(sx - 2, y + 10, 88, 88, 16, "none", stroke=P["ink"], sw=10)
            body += rect(sx - 2, y + 10, 88, 88, 16, "none", stroke=P["gold"], sw=5)
    return body


def icon_key(cx, cy):
    return S.key(cx + 8, cy + 4, 0.55)


def icon_hook(cx, cy):
    d = f"M{cx + 8},{cy - 26} V{cy + 8} A14,14 0 0 1 {cx - 20},{cy + 8} V{cy - 2}"
    return path(d, "none", stroke=P["ink"], sw=14) + path(d, "none", stroke=P["iron"], sw=7) \
        + circle(cx + 8, cy - 28, 8, P["iron"], sw=S.SW_DETAIL)


def icon_pipe(cx, cy):
    return f'<g transform="rotate(-35 {cx} {cy})">' + rect(cx - 32, cy - 9, 64, 18, 8, P["teal"]) \
        + rect(cx - 36, cy - 12, 12, 24, 4, P["teal-lo"], sw=S.SW_DETAIL) + "</g>"


def tutorial1(lang):
    T = {k: v[lang] for k, v in TEXT.items()}
    room = mini_room(70, 132, 460, 170) + crate(240, 250) + ripple(240, 242) + finger(250, 240, 0.55)
    room += rect(300, 142, 220, 64, 14, P["cream"], sw=S.SW_DETAIL) + path("M340,206 l-10,18 l26,-18 Z", P["cream"], sw=S.SW_DETAIL)
    room += S.fitted_text({"ja": "なんだろう？", "en": "What's this?", "zh": "这是什么？"}[lang], lang, 410, 174, 196, 33,
                          fill=P["ink"], sw=0)
    walk = (mini_room(70, 400, 460, 170) + arrow_plate(110, 475, "left") + arrow_plate(490, 475, "right")
            + arrow_plate(300, 537, "down") + finger(500, 489, 0.7) + ripple(490, 475))
    walk += rect(200, 416, 200, 96, 12, P["cream-lo"], sw=S.SW_DETAIL) + crate(300, 464, 0.6)
    body = (page_frame() + title(T["title1"], lang) + room + caption(T["tap"], lang, 381)
            + g(walk, ty=62) + caption(T["walk"], lang, 711) + footer(T["next"], lang))
    return W, H, body


def tutorial2(lang):
    T = {k: v[lang] for k, v in TEXT.items()}
    bar = shelf(120, 130, [icon_key, icon_hook, icon_pipe, None], selected=0) + finger(175, 188, 0.6)
    use = mini_room(120, 256, 200, 92) + rect(240, 264, 60, 76, 8, P["iron"]) + circle(270, 302, 8, P["ink"], sw=0)
    use += icon_key(210, 307) + ripple(270, 302)
    use += path("M340,302 h56", "none", stroke=P["wood-lo"], sw=6) + path("M394,292 l14,10 l-14,10 Z", P["wood-lo"], sw=0)
    use += rect(420, 266, 72, 72, 14, P["green"]) + S.icon("check", 456, 302, 24)
    combine = (rect(70, 442, 460, 126, 24, P["cream-lo"], sw=S.SW_DETAIL)
               + rect(95, 455, 120, 100, 16, P["cream"], sw=S.SW_DETAIL) + icon_hook(155, 505)
               + S.text("+", "en", 248, 505, 56, fill=P["white"], stroke=P["ink"], sw=8)
               + rect(280, 455, 100, 100, 16, P["cream"], sw=S.SW_DETAIL) + icon_pipe(330, 505)
               + rect(278, 453, 104, 104, 18, "none", stroke=P["gold"], sw=6)
               + S.text("=", "en", 412, 505, 56, fill=P["white"], stroke=P["ink"], sw=8)
               + rect(440, 460, 80, 90, 14, P["cream"], sw=S.SW_DETAIL)
               + icon_pipe(480, 512) + icon_hook(468, 488) + S.sparkle(508, 468, 12, P["gold"])
               + finger(160, 518, 0.5))
    body = (page_frame() + title(T["title2"], lang) + bar + use + caption(T["select"], lang, 427)
            + g(combine, ty=64) + caption(T["combine"], lang, 711) + footer(T["start"], lang))
    return W, H, body


def balloon(lang):
    w, h = 440, 230
    body = (path(f"M40,20 H{w - 40} Q{w - 10},20 {w - 10},50 V{h - 70} Q{w - 10},{h - 40} {w - 40},{h - 40} "
                 f"H120 L70,{h - 8} L84,{h - 40} H40 Q10,{h - 40} 10,{h - 70} V50 Q10,20 40,20 Z", P["white"]))
    body += lines_at_body_size(TEXT["balloon"][lang], lang, w / 2, (h - 40) / 2 + 10, w - 70)
    return w, h, body


def table():
    entries = {}
    for lang, sheet in TUTORIAL_SHEETS.items():
        entries[f"{sheet}/Tutorial1"] = lambda lang=lang: tutorial1(lang)
        entries[f"{sheet}/Tutorial2"] = lambda lang=lang: tutorial2(lang)
    for lang, where in BALLOON.items():
        entries[where] = lambda lang=lang: balloon(lang)
    return entries


def main(argv):
    S.write_sprites(table(), argv[1:], HEADER)


if __name__ == "__main__":
    main(sys.argv)
