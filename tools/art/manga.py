#!/usr/bin/env python3
"""Writes the SVG sources of the story comic and of the screens around it: the six opening and
two ending pages, the page buttons, the pre-video screen's balloon and caption, the game-over
continue button and the clear screen's backdrop.

Each page is drawn once, without words, from the panel table below; the balloons are lettered
from TEXTS, so every page exists in Japanese, English and Chinese from one drawing:

    python3 tools/art/manga.py              # write everything
    python3 tools/art/manga.py Opening      # only files whose path contains "Opening"

It reuses the palette, outlines, text fitting and the white cat of tools/art/sprites.py.
"""
import math
import pathlib
import random
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import sprites  # noqa: E402
from sprites import P, SW, SW_DETAIL, circle, esc, path, rect  # noqa: E402

ASSETS = sprites.ASSETS
HEADER = "<!-- Written by tools/art/manga.py: edit the tables there and run it again. -->"
LANGS = ("ja", "en", "zh")

MANGA1 = {"ja": "Images/Manga1_Texture", "en": "Images/Overseas/Manga1_Texture_OverSeas",
          "zh": "Images/Chinese/Manga1_Texture_OverSeas"}
MANGA2 = {"ja": "Images/Manga2_Texture", "en": "Images/Overseas/Manga2_Texture_OverSeas",
          "zh": "Images/Chinese/Manga2_Texture_OverSeas"}

PAGE_W, PAGE_H = 640, 1136
# The page buttons sit in the band below the panels.
PANEL_TOP, PANEL_BOTTOM, MARGIN, GUTTER = 18, 972, 16, 14

# ---------------------------------------------------------------------------------------------
# The words, one entry per balloon or caption: Japanese, English, Chinese. "\n" breaks a line.

TEXTS = {
    # Opening, page 1: a lost white cat in the street at night.
    "o1_night": ("ある夜のこと…", "One night...", "某天夜里…"),
    "o1_meow_off": ("ニャー…", "Mew...", "喵…"),
    "o1_hm": ("ん？", "Hm?", "嗯？"),
    "o1_cat": ("にゃ〜ん", "Meow~", "喵～"),
    "o1_cute": ("迷子かな？\nかわいいね", "Are you lost,\nlittle one?", "迷路了吗？\n好可爱呀"),
    # Page 2: the boss cat.
    "o2_rumble": ("ゴゴゴ…", "RUMBLE...", "轰隆隆…"),
    "o2_boss": ("そのネコは\nオレ様の\nものだニャ！", "That cat\nbelongs to\nME, nya!",
                "那只猫\n是本大爷的\n喵！"),
    "o2_shock": ("で、でかい！？", "Wh-what a\nhuge cat!?", "好、好大！？"),
    "o2_wham": ("ドーン！", "WHAM!", "砰！"),
    # Page 3: locked in the cell.
    "o3_later": ("しばらくして…", "Some time later...", "过了一会儿…"),
    "o3_where": ("ここは…\nどこ？", "Where...\nam I?", "这里…\n是哪里？"),
    "o3_locked": ("牢屋！？\n閉じ込められた！", "A cell!?\nI'm locked in!", "牢房！？\n我被关起来了！"),
    "o3_laugh": ("ニャハハ！\n一生そこに\nいるがいいニャ！", "Nyahaha!\nStay in there\nforever, nya!",
                 "喵哈哈！\n你就一辈子\n待在里面吧喵！"),
    # Page 4: the white cat's voice through the wall.
    "o4_help": ("たすけてにゃ〜", "Help me,\nmeow~!", "救救我喵～"),
    "o4_wall": ("あの子の声だ！\n壁の向こうに\nいる！", "That's the cat!\nIt's behind\nthe wall!",
                "是那只小猫！\n它在墙的\n另一边！"),
    "o4_scared": ("こわいにゃ…", "I'm scared,\nmeow...", "好害怕喵…"),
    "o4_promise": ("待ってて！\n必ず助けるから！", "Hang on!\nI'll get you out!", "等着我！\n我一定会救你！"),
    # Page 5: looking for a way out.
    "o5_search": ("脱出の手がかりを探そう", "Look for a way out", "寻找逃脱的线索吧"),
    "o5_smell": ("いいにおい…\nでも今はガマン！", "Smells good...\nbut not now!", "好香啊…\n现在先忍住！"),
    "o5_pipe": ("このパイプ\n使えそうだ", "This pipe\nlooks useful", "这根管子\n好像用得上"),
    "o5_river": ("この牢屋の地下には\n川が流れているらしい…", "They say a river\nruns under\nthis prison...",
                 "听说这座监狱的地下\n流淌着一条河…"),
    # Page 6: the escape begins.
    "o6_together": ("一緒にここを\n出よう！", "Let's get\nout of here\ntogether!", "我们一起\n逃出去吧！"),
    "o6_yes": ("うんにゃ！", "Meow!", "嗯喵！"),
    "o6_nap": ("見張りなんて\nいらないニャ〜\nひと眠りするニャ", "No need to\nguard them...\nNap time, nya~",
               "才不用看守喵～\n去睡一觉喵"),
    "o6_zzz": ("ぐー…", "Zzz...", "呼…"),
    "o6_begin": ("九つの部屋からの脱出がはじまる！", "The escape from\nnine rooms begins!",
                 "九个房间的大逃脱开始了！"),
    # Ending, page 1: away on the river in a barrel.
    "e1_hold": ("しっかり\nつかまって！", "Hold on\ntight!", "抓紧了！"),
    "e1_wait": ("待て\nニャー！！", "Get back\nhere, nyaaa!", "站住\n喵——！！"),
    "e1_splash": ("ザバーン！", "SPLASH!", "哗啦！"),
    "e1_slip": ("ニャッ！？", "Nya!?", "喵！？"),
    "e1_bye": ("さようなら〜！", "Bye-bye~!", "再见啦～！"),
    # Ending, page 2: free at dawn.
    "e2_dawn": ("夜明け…", "At dawn...", "黎明…"),
    "e2_thanks": ("ありがとうにゃ！", "Thank you,\nmeow!", "谢谢你喵！"),
    "e2_together": ("これからは\nずっと一緒だよ", "We'll always\nbe together now", "以后我们\n一直在一起吧"),
    "e2_achoo": ("ハックション！", "ACHOO!", "阿嚏！"),
    "e2_end": ("おしまい", "THE END", "完"),
}
LANG_INDEX = {"ja": 0, "en": 1, "zh": 2}


def words(key, lang):
    return TEXTS[key][LANG_INDEX[lang]]


# ---------------------------------------------------------------------------------------------
# Placement helpers

def place(body, x, y, s=1.0, flip=False):
    """BODY drawn with its origin at (x, y), scaled by s, mirrored when flip."""
    sx = -s if flip else s
    return f'<g transform="translate({x:.1f},{y:.1f}) scale({sx:.3f},{s:.3f})">{body}</g>'


def ellipse(cx, cy, rx, ry, fill, stroke=P["ink"], sw=SW, extra=""):
    line = f' stroke="{stroke}" stroke-width="{sw}"' if sw else ""
    return (f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{fill}"'
            f'{line}{extra}/>')


def shadow(cx, cy, rx):
    return ellipse(cx, cy, rx, rx * 0.12, P["ink"], sw=0, extra=' opacity="0.22"')


# ---------------------------------------------------------------------------------------------
# Characters. Each is drawn with its origin between its feet, facing the viewer or to the right.

def white_cat(mood="happy"):
    """The white cat sitting, about 240 wide and 270 tall: the boot screen's cat."""
    _, _, body = sprites.sitting_cat()
    extra = ""
    if mood == "cry":
        extra = "".join(path(f"M{x},{118} q-6,16 0,24 q6,-8 0,-24 Z", P["sky"], sw=2)
                        for x in (78, 162))
    if mood == "closed":
        body = body.replace('rx="14.6" ry="18.9"', 'rx="14.6" ry="3"')
    return place(body + extra, -120, -262)


def cat_face(mood="happy", s=1.0):
    """The cat's head alone, centred on the origin (peeking out of the barrel)."""
    return sprites.cat_head(0, 0, s, mood=mood)


def boss_cat(mood="grin"):
    """The boss cat: large, grey-striped, a scar over one eye, comically menacing. About 330 wide
    and 400 tall."""
    fur, fur_lo, belly = P["iron"], P["iron-lo"], P["stone-hi"]
    parts = []
    parts.append(path("M120,-60 C220,-70 210,-190 160,-210", "none", sw=36))
    parts.append(path("M120,-60 C220,-70 210,-190 160,-210", "none", stroke=fur, sw=26))
    for t in (0.3, 0.55, 0.8):
        x = 120 + (160 - 120) * t + 60 * math.sin(t * math.pi)
        y = -60 + (-210 + 60) * t
        parts.append(path(f"M{x - 12:.0f},{y:.0f} l22,-4", "none", stroke=fur_lo, sw=8))
    parts.append(path("M-130,0 C-160,-120 -110,-230 0,-230 C110,-230 160,-120 130,0 Z", fur))
    parts.append(path("M-70,-4 C-80,-90 80,-90 70,-4 Z", belly, sw=0))
    for x in (-118, -96):
        parts.append(path(f"M{x},{-150} q22,6 36,-2", "none", stroke=fur_lo, sw=10))
        parts.append(path(f"M{-x},{-150} q-22,6 -36,-2", "none", stroke=fur_lo, sw=10))
    for sx in (-1, 1):
        parts.append(ellipse(sx * 62, -8, 42, 20, fur, sw=SW_DETAIL + 1))
        parts.append(path(f"M{sx * 62 - 12},-18 v12 M{sx * 62 + 12},-18 v12", "none", sw=3))
    # Head.
    hy = -270
    for sx in (-1, 1):
        parts.append(path(f"M{sx * 60},{hy - 80} L{sx * 112},{hy - 150} L{sx * 132},{hy - 50} Z",
                          fur))
        parts.append(path(f"M{sx * 78},{hy - 84} L{sx * 108},{hy - 126} L{sx * 118},{hy - 66} Z",
                          P["pink"], sw=0))
    parts.append(ellipse(0, hy, 150, 118, fur))
    parts.append(path(f"M-128,{hy + 40} Q0,{hy + 150} 128,{hy + 40} Q90,{hy + 108} 0,{hy + 114} "
                      f"Q-90,{hy + 108} -128,{hy + 40} Z", fur_lo, sw=0, extra=' opacity="0.5"'))
    for dx, ln in ((-34, 46), (0, 58), (34, 46)):
        parts.append(path(f"M{dx - 10},{hy - 116} L{dx},{hy - 116 + ln} L{dx + 10},{hy - 116} Z",
                          fur_lo, sw=0))
    for sx in (-1, 1):
        parts.append(path(f"M{sx * 150},{hy - 10} l{-sx * 30},6 M{sx * 148},{hy + 20} l{-sx * 28},2",
                          "none", stroke=fur_lo, sw=9))
    # Muzzle.
    parts.append(ellipse(0, hy + 48, 70, 44, belly, sw=0))
    # Eyes and brows by mood.
    for sx in (-1, 1):
        ex, ey = sx * 56, hy - 14
        if mood == "laugh":
            parts.append(path(f"M{ex - 24},{ey + 4} Q{ex},{ey - 20} {ex + 24},{ey + 4}", "none",
                              sw=7))
        elif mood == "wet":
            parts.append(ellipse(ex, ey + 4, 20, 20, P["gold"], sw=SW_DETAIL + 1))
            parts.append(ellipse(ex, ey + 6, 6, 12, P["ink"], sw=0))
            parts.append(path(f"M{ex - 26},{ey - 26} L{ex + 22},{ey - 36}" if sx < 0 else
                              f"M{ex + 26},{ey - 26} L{ex - 22},{ey - 36}", "none", sw=8))
        else:
            parts.append(path(f"M{ex - 26},{ey - 6} Q{ex},{ey - 14} {ex + 26},{ey - 6} "
                              f"Q{ex + 20},{ey + 22} {ex},{ey + 22} Q{ex - 20},{ey + 22} "
                              f"{ex - 26},{ey - 6} Z", P["gold"], sw=SW_DETAIL + 1))
            parts.append(ellipse(ex, ey + 6, 5, 14, P["ink"], sw=0))
            parts.append(circle(ex + 6, ey + 2, 3, P["white"], sw=0))
            # Heavy angry brows slanting to the nose.
            parts.append(path(f"M{sx * 92},{ey - 34} L{sx * 28},{ey - 14}", "none", sw=12))
    # The scar across the left eye, with stitches.
    parts.append(path(f"M-88,{hy - 62} L-30,{hy + 26}", "none", stroke=P["red-lo"], sw=7))
    for t in (0.25, 0.5, 0.75):
        x, y = -88 + 58 * t, hy - 62 + 88 * t
        parts.append(path(f"M{x - 9:.0f},{y + 6:.0f} l18,-10", "none", stroke=P["red-lo"], sw=4))
    parts.append(path(f"M-12,{hy + 30} L12,{hy + 30} L0,{hy + 42} Z", P["pink"], sw=3))
    # Mouth.
    if mood in ("shout", "laugh", "wet"):
        parts.append(path(f"M-44,{hy + 56} Q0,{hy + 128} 44,{hy + 56} Q0,{hy + 70} -44,{hy + 56} Z",
                          P["red-lo"], sw=SW_DETAIL + 1))
        parts.append(path(f"M-30,{hy + 60} l8,16 l8,-14 M30,{hy + 60} l-8,16 l-8,-14", P["white"],
                          sw=2))
    else:
        parts.append(path(f"M-48,{hy + 52} Q-24,{hy + 74} 0,{hy + 50} Q24,{hy + 74} 48,{hy + 52}",
                          "none", sw=SW_DETAIL + 1))
        parts.append(path(f"M-26,{hy + 60} l6,16 l7,-13 Z M26,{hy + 60} l-6,16 l-7,-13 Z",
                          P["white"], sw=2))
    for sx in (-1, 1):
        for dy, dd in ((36, -10), (54, 6)):
            parts.append(path(f"M{sx * 70},{hy + dy} L{sx * 150},{hy + dy + dd}", "none", sw=3))
    if mood == "wet":
        for x, y in ((-140, -330), (150, -300), (-60, -400), (110, -420), (0, -120)):
            parts.append(path(f"M{x},{y} q-10,18 0,26 q10,-8 0,-26 Z", P["sky"], sw=2))
    return "".join(parts)


def hero(mood="smile", pose="stand"):
    """The comic's hero: a young person in a sky-blue shirt, about 150 wide and 330 tall."""
    skin, hair, shirt, trousers = P["cream"], P["wood-lo"], P["sky"], P["night"]
    parts = []
    if pose == "crouch":
        parts.append(path("M-40,0 L-46,-70 L10,-80 L30,0 Z", trousers, sw=SW))
        parts.append(rect(-46, -8, 44, 14, 7, P["ink"], sw=0))
        parts.append(rect(14, -8, 44, 14, 7, P["ink"], sw=0))
        body_top, body_bottom = -190, -70
    else:
        parts.append(rect(-38, -110, 34, 106, 14, trousers))
        parts.append(rect(4, -110, 34, 106, 14, trousers))
        parts.append(rect(-44, -12, 44, 16, 8, P["ink"], sw=0))
        parts.append(rect(2, -12, 44, 16, 8, P["ink"], sw=0))
        body_top, body_bottom = -230, -96
    parts.append(rect(-52, body_top, 104, body_bottom - body_top, 30, shirt))
    parts.append(rect(-40, body_top + 8, 80, 22, 11, P["white"], sw=0, extra=' opacity="0.3"'))
    # Arms.
    arm = {"stand": ("M-50,{t} q-30,50 -20,96", "M50,{t} q30,50 20,96"),
           "fist": ("M-50,{t} q-30,50 -20,96", "M50,{t} q50,0 64,-56"),
           "grab": ("M-50,{t} q-40,-30 -40,-86", "M50,{t} q40,-30 40,-86"),
           "point": ("M-50,{t} q-30,50 -20,96", "M50,{t} q60,-10 92,-34"),
           "crouch": ("M-50,{t} q-20,60 10,90", "M50,{t} q50,30 80,60"),
           "wave": ("M-50,{t} q-30,50 -20,96", "M50,{t} q40,-30 44,-96"),
           "hug": ("M-50,{t} q10,60 60,70", "M50,{t} q-10,60 -60,70")}[pose]
    t = body_top + 30
    ends = []
    for d in arm:
        d = d.format(t=t)
        parts.append(path(d, "none", sw=30))
        parts.append(path(d, "none", stroke=shirt, sw=20))
        nums = [float(v) for v in d.replace("M", "").replace("q", " ").replace(",", " ").split()]
        ends.append((nums[0] + nums[4], nums[1] + nums[5]))
    for ex, ey in ends:
        parts.append(circle(ex, ey, 15, skin, sw=SW_DETAIL + 1))
    # Head.
    hy = body_top - 64
    parts.append(circle(0, hy, 70, skin))
    parts.append(path(f"M-72,{hy + 4} C-80,{hy - 80} 80,{hy - 96} 74,{hy + 2} "
                      f"C60,{hy - 30} 40,{hy - 44} 22,{hy - 36} L12,{hy - 16} L0,{hy - 40} "
                      f"L-18,{hy - 14} L-30,{hy - 40} C-50,{hy - 30} -64,{hy - 16} -72,{hy + 4} Z",
                      hair))
    parts.append(path(f"M-40,{hy - 62} q30,-14 60,-6", "none", stroke=P["wood-hi"], sw=6,
                      extra=' opacity="0.8"'))
    for sx in (-1, 1):
        ex, ey = sx * 26, hy + 8
        if mood == "sleep":
            parts.append(path(f"M{ex - 12},{ey} q12,8 24,0", "none", sw=5))
        elif mood == "surprise":
            parts.append(ellipse(ex, ey, 11, 14, P["white"], sw=3))
            parts.append(circle(ex, ey + 2, 5, P["ink"], sw=0))
        else:
            parts.append(ellipse(ex, ey, 7, 10, P["ink"], sw=0))
            parts.append(circle(ex + 2, ey - 4, 2.5, P["white"], sw=0))
        if mood == "determined":
            parts.append(path(f"M{sx * 44},{hy - 16} L{sx * 12},{hy - 6}", "none", sw=7))
        if mood == "worried":
            parts.append(path(f"M{sx * 40},{hy - 8} L{sx * 12},{hy - 18}", "none", sw=5))
    parts.append(ellipse(-44, hy + 28, 11, 7, P["pink"], sw=0, extra=' opacity="0.8"'))
    parts.append(ellipse(44, hy + 28, 11, 7, P["pink"], sw=0, extra=' opacity="0.8"'))
    mouths = {"smile": f"M-16,{hy + 36} Q0,{hy + 52} 16,{hy + 36}",
              "surprise": None, "worried": f"M-14,{hy + 46} Q0,{hy + 36} 14,{hy + 46}",
              "determined": f"M-16,{hy + 42} L16,{hy + 42}", "sleep": f"M-8,{hy + 42} L8,{hy + 42}",
              "shout": None}
    if mouths.get(mood):
        parts.append(path(mouths[mood], "none", sw=4))
    else:
        parts.append(ellipse(0, hy + 44, 12, 15, P["red-lo"], sw=4))
    if mood in ("worried", "surprise"):
        parts.append(path(f"M82,{hy - 40} q-14,24 0,32 q14,-8 0,-32 Z", P["sky"], sw=3))
    return "".join(parts)


def barrel(open_top=True):
    """The wooden barrel that carries them down the river, about 200 wide and 170 tall."""
    body = path("M-100,-160 Q-120,-80 -100,0 L100,0 Q120,-80 100,-160 Z", P["wood"])
    staves = "".join(path(f"M{x},-158 Q{x * 1.12:.0f},-80 {x},-2", "none", stroke=P["wood-lo"],
                          sw=SW_DETAIL) for x in (-50, 0, 50))
    hoops = "".join(path(f"M-{104 + d},{y} Q0,{y + 12} {104 + d},{y}", "none", stroke=P["iron"],
                         sw=10) for y, d in ((-130, 6), (-34, 6)))
    rim = ellipse(0, -160, 100, 18, P["wood-lo"] if open_top else P["wood"], sw=SW_DETAIL + 1)
    return body + staves + hoops + rim


_clip_ids = iter(range(1, 10**6))


def riding_barrel(riders):
    """The barrel with RIDERS (drawn with the barrel's origin) showing above its rim only."""
    cid = f"rim{next(_clip_ids)}"
    clip = (f'<clipPath id="{cid}"><rect x="-400" y="-800" width="800" height="640"/></clipPath>')
    front_rim = path("M-100,-160 Q0,-126 100,-160", "none", sw=SW_DETAIL + 1)
    return (f"<defs>{clip}</defs>" + barrel() + f'<g clip-path="url(#{cid})">{riders}</g>'
            + path("M-100,-160 Q0,-130 100,-160 L100,-150 Q0,-118 -100,-150 Z", P["wood-lo"], sw=0)
            + front_rim)


def bowl():
    """The red bowl of cutlet rice from the cell, steaming."""
    food = (path("M-52,-40 Q0,-76 52,-40 Z", P["gold"], sw=SW_DETAIL)
            + path("M-34,-48 l20,-10 l20,8 l20,-6", "none", stroke=P["gold-lo"], sw=4))
    cup = path("M-62,-40 Q-56,0 0,0 Q56,0 62,-40 Z", P["red"])
    steam = "".join(path(f"M{x},-84 q-12,-16 0,-30 q12,-14 0,-30", "none", stroke=P["white"], sw=6,
                         extra=' opacity="0.8"') for x in (-24, 6, 34))
    return shadow(0, 2, 70) + food + cup + steam


def key_item(turn=-20, s=0.8):
    return sprites.key(0, 0, s, turn)


# ---------------------------------------------------------------------------------------------
# Backgrounds, drawn over a panel of size w x h at the origin.

def bg_fill(w, h, colour):
    return rect(0, 0, w, h, 0, colour, sw=0)


def bg_stones(w, h, seed, base=None, floor_y=None):
    """A prison wall of stone blocks, with a floor below floor_y."""
    rnd = random.Random(seed)
    base = base or P["stone"]
    parts = [bg_fill(w, h, P["stone-lo"])]
    row_h = 56
    for row, y in enumerate(range(-10, int(h), row_h)):
        x = -rnd.randint(0, 50) - (40 if row % 2 else 0)
        while x < w:
            bw = rnd.choice((96, 108, 120))
            fill = rnd.choices((base, P["stone-hi"], P["stone-lo"]), (7, 2, 1))[0]
            parts.append(rect(x + 3, y + 3, bw - 6, row_h - 6, 9, fill, sw=0))
            x += bw
    if floor_y is not None:
        parts.append(rect(0, floor_y, w, h - floor_y, 0, P["floor"], sw=0))
        parts.append(rect(0, floor_y - 4, w, 10, 0, P["shadow"], sw=0, extra=' opacity="0.8"'))
    return "".join(parts)


def bars(w, h, x0, x1, step=56, top=0):
    out = ""
    for x in range(int(x0), int(x1) + 1, step):
        out += rect(x - 8, top - 10, 16, h - top + 20, 8, P["iron"], sw=SW_DETAIL)
        out += rect(x + 1, top, 4, h - top, 2, P["iron-lo"], sw=0)
    out += rect(x0 - 20, top + 20, x1 - x0 + 40, 16, 6, P["iron"], sw=SW_DETAIL)
    return out


def bg_night_street(w, h, seed=3):
    rnd = random.Random(seed)
    parts = [bg_fill(w, h, P["night"])]
    for _ in range(int(w * h / 9000)):
        parts.append(sprites.sparkle(rnd.uniform(10, w - 10), rnd.uniform(10, h * 0.55),
                                     rnd.uniform(3, 7), P["cream"], sw=0))
    parts.append(circle(w - 80, 70, 36, P["cream"], sw=SW_DETAIL))
    parts.append(circle(w - 92, 60, 8, P["cream-lo"], sw=0))
    x = -20
    while x < w:
        bw = rnd.randint(90, 150)
        bh = rnd.randint(int(h * 0.25), int(h * 0.5))
        parts.append(rect(x, h * 0.78 - bh, bw, bh + 20, 6, P["shadow"], sw=SW_DETAIL))
        for wy in range(int(h * 0.78 - bh + 24), int(h * 0.74), 46):
            if rnd.random() < 0.5:
                parts.append(rect(x + bw / 2 - 14, wy, 28, 24, 4, P["gold"], sw=2,
                                  extra=' opacity="0.85"'))
        x += bw + rnd.randint(4, 20)
    parts.append(rect(0, h * 0.78, w, h * 0.22, 0, P["stone-lo"], sw=0))
    parts.append(rect(0, h * 0.78, w, 8, 0, P["shadow"], sw=0))
    return "".join(parts)


def bg_river(w, h, seed=5, dark=True):
    """The river cellar: a stone tunnel with dark water."""
    parts = [bg_stones(w, h, seed, base=P["stone-lo"])]
    parts.append(rect(0, 0, w, h, 0, P["ink"], sw=0, extra=' opacity="0.35"' if dark else ' opacity="0"'))
    water_y = h * 0.62
    parts.append(rect(0, water_y, w, h - water_y, 0, P["night"], sw=0))
    for i, y in enumerate(range(int(water_y + 16), int(h), 26)):
        off = (i % 2) * 40
        parts.append(path(" ".join(f"M{x + off},{y} q15,-8 30,0" for x in range(-40, int(w), 90)),
                          "none", stroke=P["sky"], sw=4, extra=' opacity="0.7"'))
    return "".join(parts)


def bg_dawn(w, h, seed=7, sun=True):
    parts = [bg_fill(w, h, P["cream"])]
    parts.append(rect(0, h * 0.35, w, h * 0.3, 0, P["gold"], sw=0, extra=' opacity="0.35"'))
    if sun:
        parts.append(circle(w * 0.72, h * 0.5, min(w, h) * 0.16, P["gold"], sw=SW_DETAIL))
    parts.append(path(f"M0,{h * 0.58} Q{w * 0.3},{h * 0.46} {w * 0.6},{h * 0.58} "
                      f"T{w},{h * 0.56} V{h} H0 Z", P["green"], sw=SW_DETAIL))
    parts.append(path(f"M0,{h * 0.7} Q{w * 0.4},{h * 0.64} {w},{h * 0.74} V{h} H0 Z",
                      P["green-lo"], sw=0, extra=' opacity="0.6"'))
    parts.append(path(f"M{w * 0.2},{h} Q{w * 0.45},{h * 0.78} {w},{h * 0.8} V{h} Z", P["sky"],
                      sw=SW_DETAIL))
    return "".join(parts)


def speed_lines(w, h, cx, cy, colour=P["ink"], n=40, seed=11, inner=0.35):
    rnd = random.Random(seed)
    reach = math.hypot(w, h)
    out = ""
    for i in range(n):
        a = 2 * math.pi * i / n + rnd.uniform(-0.05, 0.05)
        r0 = reach * rnd.uniform(inner, inner + 0.12)
        spread = 0.018
        pts = [(cx + reach * math.cos(a - spread), cy + reach * math.sin(a - spread)),
               (cx + r0 * math.cos(a), cy + r0 * math.sin(a)),
               (cx + reach * math.cos(a + spread), cy + reach * math.sin(a + spread))]
        out += path("M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts) + " Z", colour, sw=0,
                    extra=' opacity="0.8"')
    return out


def burst(cx, cy, r, fill=P["gold"], points=12, seed=2):
    rnd = random.Random(seed)
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * rnd.uniform(0.55, 0.7)
        a = math.pi * i / points
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return path("M" + " L".join(pts) + " Z", fill, sw=SW)


# ---------------------------------------------------------------------------------------------
# Lettering

def lines_of(key, lang):
    return words(key, lang).split("\n")


def lettering_size(key, lang, max_w, max_h, size_cap=38, sw=0):
    """The size at which the entry KEY in LANG fits max_w x max_h, at most size_cap."""
    lines = lines_of(key, lang)
    top, bottom = sprites.reference_box(lang, 200)
    line_h = (bottom - top) / 200
    by_height = max_h / (line_h * (1 + LINE_GAP * (len(lines) - 1)))
    return min(size_cap, math.floor(by_height), *(sprites.fit_size(t, lang, max_w, 200, sw) for t in lines))


LINE_GAP = 1.3
# The panel being drawn (width, height): balloons grown for their words stay inside it.
_panel = {"size": (PAGE_W, PAGE_H)}


def lettering(key, lang, cx, cy, max_w, max_h, size_cap=38, fill=P["ink"], stroke=None, sw=0):
    """The entry KEY in LANG, centred on (cx, cy), at most max_w x max_h and size_cap."""
    lines = lines_of(key, lang)
    top, bottom = sprites.reference_box(lang, 200)
    line_h = (bottom - top) / 200
    gap = LINE_GAP
    size = lettering_size(key, lang, max_w, max_h, size_cap, sw)
    step = size * line_h * gap
    first = cy - step * (len(lines) - 1) / 2
    return "".join(sprites.text(t, lang, cx, first + i * step, size, fill=fill, stroke=stroke or
                                P["ink"], sw=sw) for i, t in enumerate(lines))


def balloon(key, lang, cx, cy, w, h, tail=None, kind="speech", size_cap=36):
    """A speech balloon of w x h centred on (cx, cy) with its tail pointing at TAIL; kinds:
    speech (round), shout (spiky), thought (a cloud with bubbles), whisper (dashed). A balloon
    whose words would come out smaller than the smallest size grows until they do not, and moves
    to stay inside its panel."""
    inner = {"shout": (0.72, 0.62), "thought": (0.8, 0.7)}.get(kind, (0.74, 0.66))
    size = lettering_size(key, lang, w * inner[0], h * inner[1], size_cap)
    if size < sprites.MIN_TEXT_SIZE:
        pw, ph = _panel["size"]
        grow = min(sprites.MIN_TEXT_SIZE / size * 1.04, (pw - 12) / w, (ph - 12) / h)
        w, h = w * grow, h * grow
        cx = min(max(cx, w / 2 + 6), pw - w / 2 - 6)
        cy = min(max(cy, h / 2 + 6), ph - h / 2 - 6)
    out = ""
    fill = P["white"]
    if tail and kind in ("speech", "whisper"):
        tx, ty = tail
        ang = math.atan2(ty - cy, tx - cx)
        bx, by = cx + math.cos(ang) * w * 0.3, cy + math.sin(ang) * h * 0.3
        nx, ny = -math.sin(ang) * 16, math.cos(ang) * 16
        out += path(f"M{bx + nx:.1f},{by + ny:.1f} L{tx:.1f},{ty:.1f} L{bx - nx:.1f},{by - ny:.1f} Z",
                    fill, sw=SW_DETAIL + 1)
    if kind == "shout":
        pts = []
        n = 22
        for i in range(n * 2):
            a = math.pi * i / n
            k = 1.0 if i % 2 == 0 else 0.84
            pts.append(f"{cx + w / 2 * k * math.cos(a):.1f},{cy + h / 2 * k * math.sin(a):.1f}")
        if tail:
            tx, ty = tail
            ang = math.atan2(ty - cy, tx - cx)
            out += path(f"M{cx + math.cos(ang - 0.2) * w * 0.4:.1f},"
                        f"{cy + math.sin(ang - 0.2) * h * 0.4:.1f} L{tx:.1f},{ty:.1f} "
                        f"L{cx + math.cos(ang + 0.2) * w * 0.4:.1f},"
                        f"{cy + math.sin(ang + 0.2) * h * 0.4:.1f} Z", fill, sw=SW_DETAIL + 1)
        out += path("M" + " L".join(pts) + " Z", fill, sw=SW_DETAIL + 1)
        inner_w, inner_h = w * inner[0], h * inner[1]
    elif kind == "thought":
        if tail:
            tx, ty = tail
            for i, r in enumerate((14, 10, 7)):
                f = 0.55 + i * 0.17
                out += circle(cx + (tx - cx) * f, cy + (ty - cy) * f, r, fill, sw=SW_DETAIL)
        for i in range(12):
            a = 2 * math.pi * i / 12
            out += circle(cx + w * 0.42 * math.cos(a), cy + h * 0.38 * math.sin(a),
                          min(w, h) * 0.2, fill, sw=SW_DETAIL)
        out += ellipse(cx, cy, w * 0.45, h * 0.42, fill, sw=0)
        inner_w, inner_h = w * inner[0], h * inner[1]
    else:
        dash = ' stroke-dasharray="10 7"' if kind == "whisper" else ""
        out += ellipse(cx, cy, w / 2, h / 2, fill, sw=SW_DETAIL + 1, extra=dash)
        if tail:  # hide the tail's root under the balloon's face
            out += ellipse(cx, cy, w / 2 - 3, h / 2 - 3, fill, sw=0)
        inner_w, inner_h = w * inner[0], h * inner[1]
    return out + lettering(key, lang, cx, cy, inner_w, inner_h, size_cap)


def caption(key, lang, x, y, w, h, size_cap=32):
    """A narration box: cream paper with a thin outline."""
    return (rect(x, y, w, h, 8, P["cream-lo"], sw=SW_DETAIL)
            + lettering(key, lang, x + w / 2, y + h / 2, w - 28, h - 16, size_cap))


def sfx(key, lang, cx, cy, max_w, max_h, fill=P["gold"], turn=-8, size_cap=90):
    """A sound effect in big outlined letters."""
    body = lettering(key, lang, 0, 0, max_w, max_h, size_cap, fill=fill, stroke=P["ink"], sw=12)
    return f'<g transform="translate({cx:.1f},{cy:.1f}) rotate({turn})">{body}</g>'


# ---------------------------------------------------------------------------------------------
# Panels. A page is a list of (x, y, w, h, drawing), drawing(w, h, lang) -> SVG in panel units.

def grid(rows):
    """Panel rectangles from rows of relative widths: [(height share, [width shares])]."""
    total_h = PANEL_BOTTOM - PANEL_TOP - GUTTER * (len(rows) - 1)
    total_share = sum(r[0] for r in rows)
    out, y = [], PANEL_TOP
    for share, cols in rows:
        h = total_h * share / total_share
        total_w = PAGE_W - 2 * MARGIN - GUTTER * (len(cols) - 1)
        x = MARGIN
        for c in cols:
            w = total_w * c / sum(cols)
            out.append((x, y, w, h))
            x += w + GUTTER
        y += h + GUTTER
    return out


def page(rects, drawings, lang, number, total, ending=False):
    assert len(rects) == len(drawings)
    body = [rect(0, 0, PAGE_W, PAGE_H, 0, P["cream"], sw=0)]
    defs = []
    for i, ((x, y, w, h), draw) in enumerate(zip(rects, drawings)):
        cid = f"p{i}"
        _panel["size"] = (w, h)
        defs.append(f'<clipPath id="{cid}"><rect width="{w:.1f}" height="{h:.1f}"/></clipPath>')
        body.append(f'<g transform="translate({x:.1f},{y:.1f})"><g clip-path="url(#{cid})">'
                    f'{draw(w, h, lang)}</g>'
                    f'{rect(0, 0, w, h, 4, "none", sw=SW)}</g>')
    # The band below the panels: page dots between the page buttons.
    dots = ""
    for i in range(total):
        cx = PAGE_W / 2 + (i - (total - 1) / 2) * 20
        on = i == number - 1
        dots += circle(cx, 1060, 8 if on else 5, P["gold"] if on else P["cream-lo"], sw=SW_DETAIL)
    body.append(dots)
    return "<defs>" + "".join(defs) + "</defs>" + "".join(body)


def fit_char(body, w, h, x, y, s):
    """A character placed at panel fractions (x, y) (its feet), scaled relative to panel height."""
    return place(body, w * x, h * y, s * h / 400)


# --- Opening, page 1 -----------------------------------------------------------------------

def o1a(w, h, lang):
    return (bg_night_street(w, h)
            + caption("o1_night", lang, 16, 16, min(300, w * 0.6), 58))


def o1b(w, h, lang):
    return (bg_night_street(w, h, seed=8)
            + fit_char(hero("surprise"), w, h, 0.35, 1.05, 0.95)
            + balloon("o1_hm", lang, w * 0.72, h * 0.26, 150, 96, tail=(w * 0.45, h * 0.42))
            + balloon("o1_meow_off", lang, w * 0.74, h * 0.74, 140, 84, tail=(w + 20, h * 0.8),
                      kind="whisper"))


def o1c(w, h, lang):
    return (bg_stones(w, h, 21, floor_y=h * 0.78)
            + rect(0, 0, w, h, 0, P["night"], sw=0, extra=' opacity="0.45"')
            + shadow(w * 0.5, h * 0.9, 90)
            + fit_char(white_cat(), w, h, 0.5, 0.9, 0.95)
            + balloon("o1_cat", lang, w * 0.5, h * 0.16, 200, 80, tail=(w * 0.5, h * 0.34)))


def o1d(w, h, lang):
    hearts = "".join(path(f"M{x},{y} c-10,-14 -30,-2 -16,14 l16,14 l16,-14 c14,-16 -6,-28 -16,-14 Z",
                          P["pink"], sw=SW_DETAIL) for x, y in ((w * 0.5, h * 0.5), (w * 0.58, h * 0.4)))
    return (bg_night_street(w, h, seed=12)
            + fit_char(hero("smile", "crouch"), w, h, 0.26, 1.0, 1.0)
            + fit_char(white_cat("closed"), w, h, 0.68, 0.98, 0.7)
            + hearts
            + balloon("o1_cute", lang, w * 0.62, h * 0.2, 250, 124, tail=(w * 0.38, h * 0.36)))


# --- Opening, page 2 -----------------------------------------------------------------------

def o2a(w, h, lang):
    looming = place(boss_cat(), w * 0.5, h * 1.5, 1.2)
    return (bg_night_street(w, h, seed=12)
            + f'<g opacity="0.85" filter="none">{looming.replace(P["iron"], P["ink"]).replace(P["iron-lo"], P["ink"])}</g>'
            + fit_char(hero("surprise", "crouch"), w, h, 0.25, 1.02, 0.8)
            + fit_char(white_cat("cry"), w, h, 0.75, 1.0, 0.55)
            # The rumble in the sky left of the looming head, clear of its scar and eyes.
            + sfx("o2_rumble", lang, w * 0.17, h * 0.14, w * 0.28, 56, fill=P["cream"], size_cap=48))


def o2b(w, h, lang):
    return (bg_fill(w, h, P["red"])
            + speed_lines(w, h, w * 0.35, h * 0.55, P["red-lo"])
            + fit_char(boss_cat(), w, h, 0.33, 1.04, 0.9)
            + balloon("o2_boss", lang, w * 0.64, h * 0.3, w * 0.7, h * 0.44, tail=(w * 0.4, h * 0.3),
                      kind="shout", size_cap=40))


def o2c(w, h, lang):
    return (bg_fill(w, h, P["sky-lo"])
            + speed_lines(w, h, w * 0.5, h * 0.5, P["sky"], n=30)
            + fit_char(hero("surprise", "grab"), w, h, 0.5, 1.25, 1.1)
            + balloon("o2_shock", lang, w * 0.5, h * 0.16, w * 0.86, h * 0.26,
                      tail=(w * 0.5, h * 0.36), size_cap=34))


def o2d(w, h, lang):
    return (bg_fill(w, h, P["gold"])
            + speed_lines(w, h, w * 0.5, h * 0.5, P["white"], n=46, inner=0.15)
            + burst(w * 0.5, h * 0.5, min(w, h) * 0.42, P["white"])
            + sfx("o2_wham", lang, w * 0.5, h * 0.5, w * 0.7, h * 0.4, fill=P["red"], size_cap=96)
            + "".join(sprites.star(w * x, h * y, 22) for x, y in ((0.16, 0.2), (0.84, 0.26), (0.8, 0.82))))


# --- Opening, page 3 -----------------------------------------------------------------------

def o3a(w, h, lang):
    return (bg_fill(w, h, P["ink"])
            + caption("o3_later", lang, w * 0.1, h * 0.36, w * 0.8, h * 0.28))


def o3b(w, h, lang):
    straw = (rect(-20, h * 0.76, w * 0.9, h * 0.16, 12, P["cream-lo"], sw=SW_DETAIL)
             + path(f"M20,{h * 0.86} l18,-6 M70,{h * 0.88} l22,-8 M130,{h * 0.86} l20,-6",
                    "none", stroke=P["wood-hi"], sw=SW_DETAIL))
    return (bg_stones(w, h, 31, floor_y=h * 0.8)
            + straw
            + f'<g transform="translate({w * 0.72:.1f},{h * 0.86:.1f}) rotate(-84) '
              f'scale({h / 560:.3f})">{hero("worried")}</g>'
            + balloon("o3_where", lang, w * 0.56, h * 0.26, 200, 130, tail=(w * 0.3, h * 0.6),
                      kind="thought"))


def o3c(w, h, lang):
    return (bg_stones(w, h, 32, base=P["stone-lo"])
            + rect(0, 0, w, h, 0, P["night"], sw=0, extra=' opacity="0.3"')
            + fit_char(hero("surprise", "grab"), w, h, 0.5, 1.32, 1.05)
            + bars(w, h, 40, w - 30, step=70)
            + balloon("o3_locked", lang, w * 0.5, h * 0.2, w * 0.96, h * 0.36,
                      tail=(w * 0.5, h * 0.42), kind="shout", size_cap=32))


def o3d(w, h, lang):
    return (bg_stones(w, h, 33, floor_y=h * 0.84)
            + fit_char(boss_cat("laugh"), w, h, 0.3, 0.98, 0.62)
            + place(key_item(-40, 0.8), w * 0.62, h * 0.7)
            + bars(w, h, 30, w - 20, step=80)
            + balloon("o3_laugh", lang, w * 0.7, h * 0.27, w * 0.56, h * 0.44,
                      tail=(w * 0.42, h * 0.3), kind="shout", size_cap=30))


# --- Opening, page 4 -----------------------------------------------------------------------

def o4a(w, h, lang):
    cracks = path(f"M{w * 0.6},0 l-20,{h * 0.2} l30,{h * 0.14} l-24,{h * 0.2} l16,{h * 0.3}", "none",
                  stroke=P["shadow"], sw=6)
    return (bg_stones(w, h, 41)
            + cracks
            + balloon("o4_help", lang, w * 0.42, h * 0.45, w * 0.66, h * 0.42,
                      tail=(w * 0.62, h * 0.2), kind="whisper", size_cap=38))


def o4b(w, h, lang):
    return (bg_stones(w, h, 42)
            + rect(w * 0.8, 0, w * 0.2, h, 0, P["stone-lo"], sw=SW_DETAIL)
            + fit_char(hero("surprise", "point"), w, h, 0.36, 1.2, 1.0)
            + balloon("o4_wall", lang, w * 0.46, h * 0.18, w * 0.9, h * 0.34,
                      tail=(w * 0.36, h * 0.34), size_cap=30))


def o4c(w, h, lang):
    return (bg_stones(w, h, 43, base=P["stone-lo"], floor_y=h * 0.84)
            + rect(0, 0, w, h, 0, P["night"], sw=0, extra=' opacity="0.35"')
            + shadow(w * 0.5, h * 0.92, 90)
            + fit_char(white_cat("cry"), w, h, 0.5, 0.92, 0.95)
            + bars(w, h, 30, w - 20, step=64)
            + balloon("o4_scared", lang, w * 0.5, h * 0.15, w * 0.7, h * 0.24,
                      tail=(w * 0.5, h * 0.34), kind="whisper", size_cap=32))


def o4d(w, h, lang):
    return (bg_fill(w, h, P["gold"])
            + speed_lines(w, h, w * 0.5, h * 0.6, P["gold-lo"], n=34)
            + fit_char(hero("determined", "fist"), w, h, 0.42, 1.15, 0.95)
            + balloon("o4_promise", lang, w * 0.5, h * 0.2, w * 0.8, h * 0.38,
                      tail=(w * 0.44, h * 0.42), kind="shout", size_cap=34))


# --- Opening, page 5 -----------------------------------------------------------------------

def o5a(w, h, lang):
    bed = (rect(w * 0.04, h * 0.66, w * 0.3, h * 0.16, 14, P["wood-lo"])
           + rect(w * 0.04, h * 0.6, w * 0.3, h * 0.1, 18, P["cream-lo"]))
    pipe = (rect(w * 0.55, 0, 26, h * 0.8, 10, P["teal"], sw=SW)
            + rect(w * 0.55 - 10, h * 0.3, 46, 22, 8, P["teal-lo"], sw=SW_DETAIL))
    return (bg_stones(w, h, 51, floor_y=h * 0.8)
            + bed + pipe
            + place(bowl(), w * 0.84, h * 0.92, h / 420)
            + fit_char(hero("smile", "point"), w, h, 0.36, 1.1, 0.85)
            + caption("o5_search", lang, 14, 14, w * 0.62, 54))


def o5b(w, h, lang):
    return (bg_fill(w, h, P["floor"])
            + place(bowl(), w * 0.5, h * 0.86, h / 170)
            + balloon("o5_smell", lang, w * 0.5, h * 0.2, w * 0.9, h * 0.34,
                      tail=(w * 0.9, h * 0.02), kind="thought", size_cap=28))


def o5c(w, h, lang):
    pipes = (rect(-10, h * 0.32, w + 20, 34, 14, P["teal"])
             + rect(-10, h * 0.32 + 20, w + 20, 10, 5, P["teal-lo"], sw=0)
             + rect(w * 0.68, h * 0.32, 34, h * 0.7, 14, P["teal"])
             + circle(w * 0.68 + 17, h * 0.32 + 17, 28, P["teal-hi"], sw=SW)
             + circle(w * 0.68 + 17, h * 0.32 + 17, 8, P["ink"], sw=0))
    return (bg_stones(w, h, 52, base=P["stone-lo"])
            + pipes
            + balloon("o5_pipe", lang, w * 0.36, h * 0.7, w * 0.62, h * 0.36,
                      tail=(w * 0.7, h * 1.02), size_cap=28))


def o5d(w, h, lang):
    """A map of the way out that the hero imagines: cell, corridor, pipes, prison, manhole and
    the river under everything."""
    paper = rect(10, 10, w - 20, h - 20, 14, P["cream"], sw=SW_DETAIL)
    rooms = []
    cells = [(0.12, 0.2, P["stone"]), (0.32, 0.2, P["stone"]), (0.52, 0.2, P["teal-hi"]),
             (0.72, 0.2, P["iron"]), (0.72, 0.48, P["stone-lo"])]
    for i, (x, y, c) in enumerate(cells):
        rooms.append(rect(w * x - 6, h * y, w * 0.16, h * 0.2, 8, c, sw=SW_DETAIL))
        if i < 3:
            rooms.append(path(f"M{w * (x + 0.16) - 6},{h * (y + 0.1)} h{w * 0.04}", "none",
                              stroke=P["red"], sw=6, extra=' stroke-dasharray="8 6"'))
    rooms.append(path(f"M{w * 0.8 - 6},{h * 0.4} v{h * 0.08}", "none", stroke=P["red"], sw=6,
                      extra=' stroke-dasharray="8 6"'))
    rooms.append(place(bars(80, 70, 8, 70, step=20), w * 0.12 - 6 + 8, h * 0.2 + 6, 0.9))
    rooms.append(ellipse(w * 0.8 - 6 + w * 0.08, h * 0.6, 24, 10, P["ink"], sw=SW_DETAIL))
    river = (path(f"M20,{h * 0.82} Q{w * 0.3},{h * 0.74} {w * 0.5},{h * 0.82} T{w - 20},{h * 0.8}",
                  "none", stroke=P["sky"], sw=30)
             + path(f"M20,{h * 0.82} Q{w * 0.3},{h * 0.74} {w * 0.5},{h * 0.82} T{w - 20},{h * 0.8}",
                    "none", stroke=P["sky-lo"], sw=4))
    cross = path(f"M{w * 0.2 - 14},{h * 0.3 - 14} l28,28 M{w * 0.2 + 14},{h * 0.3 - 14} l-28,28",
                 "none", stroke=P["red"], sw=7)
    return (bg_fill(w, h, P["wood"]) + paper + "".join(rooms) + river + cross
            + place(barrel(), w * 0.86, h * 0.84, 0.2)
            + caption("o5_river", lang, w * 0.06, h * 0.44, w * 0.6, h * 0.26, size_cap=26))


# --- Opening, page 6 -----------------------------------------------------------------------

def o6a(w, h, lang):
    return (bg_stones(w, h, 61, floor_y=h * 0.86)
            + fit_char(hero("smile", "point"), w, h, 0.32, 1.08, 0.9)
            + rect(w * 0.7, 0, w * 0.3, h, 0, P["stone-lo"], sw=SW_DETAIL)
            + balloon("o6_together", lang, w * 0.6, h * 0.2, w * 0.78, h * 0.38,
                      tail=(w * 0.34, h * 0.38), size_cap=30))


def o6b(w, h, lang):
    return (bg_stones(w, h, 62, base=P["stone-lo"], floor_y=h * 0.86)
            + shadow(w * 0.5, h * 0.92, 80)
            + fit_char(white_cat(), w, h, 0.5, 0.92, 0.85)
            + bars(w, h, 24, w - 14, step=60)
            + balloon("o6_yes", lang, w * 0.5, h * 0.15, w * 0.7, h * 0.22,
                      tail=(w * 0.5, h * 0.36), size_cap=34))


def o6n(w, h, lang):
    """Meanwhile the boss cat goes off for a nap, the key ring on its tail."""
    lamp = (circle(w * 0.1, h * 0.2, 22, P["gold"], sw=SW_DETAIL)
            + circle(w * 0.1, h * 0.2, 60, P["gold"], sw=0, extra=' opacity="0.25"'))
    return (bg_stones(w, h, 64, base=P["stone-lo"], floor_y=h * 0.82)
            + rect(0, 0, w, h, 0, P["night"], sw=0, extra=' opacity="0.3"')
            + lamp
            + fit_char(boss_cat("laugh"), w, h, 0.76, 1.0, 0.82)
            + place(key_item(30, 0.6), w * 0.93, h * 0.62)
            + balloon("o6_nap", lang, w * 0.38, h * 0.5, w * 0.5, h * 0.8,
                      tail=(w * 0.62, h * 0.46), size_cap=28)
            + sfx("o6_zzz", lang, w * 0.92, h * 0.16, w * 0.16, h * 0.22, fill=P["cream"], turn=-12,
                  size_cap=40))


def o6c(w, h, lang):
    """The hero at the bars, the way out ahead; the boss cat far off down the corridor."""
    corridor = (path(f"M0,{h * 0.82} L{w * 0.36},{h * 0.52} L{w * 0.64},{h * 0.52} L{w},{h * 0.82} "
                     f"V{h} H0 Z", P["floor"], sw=SW_DETAIL)
                + rect(w * 0.36, h * 0.2, w * 0.28, h * 0.32, 6, P["ink"], sw=SW_DETAIL)
                + rect(w * 0.4, h * 0.26, w * 0.2, h * 0.26, 60, P["gold"], sw=0, extra=' opacity="0.5"'))
    boss_far = (place(boss_cat("laugh"), w * 0.62, h * 0.52, 0.3)
                + sfx("o6_zzz", lang, w * 0.74, h * 0.24, w * 0.14, h * 0.1, fill=P["cream"], turn=-12,
                      size_cap=30))
    return (bg_stones(w, h, 63, base=P["stone"])
            + corridor
            + f'<g opacity="0.9">{boss_far}</g>'
            + place(hero("determined", "grab"), w * 0.3, h * 1.36, h / 420)
            + bars(w, h, 46, w - 30, step=90)
            + caption("o6_begin", lang, w * 0.08, h * 0.04, w * 0.84, h * 0.16, size_cap=36))


# --- Ending, page 1 --------------------------------------------------------------------------

def e1a(w, h, lang):
    riders = (place(hero("smile", "hug"), -34, -40, 0.5)
              + place(cat_face("happy", 0.42), 52, -190))
    return (bg_river(w, h)
            + place(riding_barrel(riders), w * 0.6, h * 1.04, h / 250)
            + balloon("e1_hold", lang, w * 0.24, h * 0.2, w * 0.4, h * 0.3,
                      tail=(w * 0.4, h * 0.4), size_cap=30))


def e1b(w, h, lang):
    return (bg_river(w, h, seed=9)
            + rect(0, h * 0.6, w, h * 0.4, 0, P["stone-lo"], sw=SW_DETAIL)
            + fit_char(boss_cat("shout"), w, h, 0.36, 0.98, 0.8)
            + balloon("e1_wait", lang, w * 0.62, h * 0.24, w * 0.8, h * 0.46,
                      tail=(w * 0.46, h * 0.3), kind="shout", size_cap=30))


def e1c(w, h, lang):
    arch = (rect(0, 0, w, h, 0, P["ink"], sw=0)
            + ellipse(w * 0.5, h * 0.62, w * 0.4, h * 0.5, P["gold"], sw=SW)
            + ellipse(w * 0.5, h * 0.62, w * 0.3, h * 0.4, P["cream"], sw=0))
    water = path(f"M0,{h * 0.7} Q{w * 0.5},{h * 0.62} {w},{h * 0.7} V{h} H0 Z", P["night"],
                 sw=SW_DETAIL)
    splashes = "".join(path(f"M{x},{h * 0.76} q-10,-30 -26,-36 M{x + 10},{h * 0.74} q4,-34 20,-44",
                            "none", stroke=P["sky"], sw=8) for x in (w * 0.3, w * 0.6))
    return (arch + water + place(barrel(), w * 0.46, h * 0.8, h / 500) + splashes
            + sfx("e1_splash", lang, w * 0.5, h * 0.2, w * 0.8, h * 0.22, fill=P["sky"], size_cap=60))


def e1d(w, h, lang):
    water = rect(0, h * 0.55, w, h * 0.45, 0, P["night"], sw=SW_DETAIL)
    waves = "".join(path(f"M{x},{h * 0.6} q20,-14 40,0", "none", stroke=P["sky"], sw=6)
                    for x in range(10, int(w), 70))
    boss = place(boss_cat("wet"), w * 0.5, h * 1.15, h / 520)
    return (bg_river(w, h, seed=13) + water + boss + waves
            + balloon("e1_slip", lang, w * 0.74, h * 0.2, w * 0.44, h * 0.28,
                      tail=(w * 0.6, h * 0.34), kind="shout", size_cap=34))


def e1e(w, h, lang):
    riders = (place(hero("smile", "wave"), -34, -40, 0.5)
              + place(cat_face("happy", 0.42), 52, -190))
    return (bg_dawn(w, h, sun=False)
            + rect(0, 0, w, h, 0, P["night"], sw=0, extra=' opacity="0.35"')
            + place(riding_barrel(riders), w * 0.34, h * 1.04, h / 300)
            + balloon("e1_bye", lang, w * 0.52, h * 0.15, w * 0.9, h * 0.26,
                      tail=(w * 0.3, h * 0.36), size_cap=30))


# --- Ending, page 2 --------------------------------------------------------------------------

def e2a(w, h, lang):
    return (bg_dawn(w, h)
            + place(barrel(), w * 0.2, h * 0.86, h / 700)
            + caption("e2_dawn", lang, 14, 14, min(280, w * 0.5), 56))


def e2b(w, h, lang):
    sparkles = "".join(sprites.sparkle(w * x, h * y, 14, P["gold"]) for x, y in ((0.2, 0.3), (0.8, 0.4)))
    return (bg_dawn(w, h, seed=8, sun=False)
            + shadow(w * 0.5, h * 0.94, 90)
            + fit_char(white_cat(), w, h, 0.5, 0.94, 0.85)
            + sparkles
            + balloon("e2_thanks", lang, w * 0.5, h * 0.16, w * 0.8, h * 0.24,
                      tail=(w * 0.5, h * 0.36), size_cap=32))


def e2c(w, h, lang):
    hearts = "".join(path(f"M{x},{y} c-10,-14 -30,-2 -16,14 l16,14 l16,-14 c14,-16 -6,-28 -16,-14 Z",
                          P["pink"], sw=SW_DETAIL) for x, y in ((w * 0.16, h * 0.42), (w * 0.84, h * 0.36)))
    return (bg_dawn(w, h, seed=9, sun=False)
            + fit_char(hero("smile", "hug"), w, h, 0.5, 1.12, 0.95)
            + place(cat_face("closed", 0.5), w * 0.5, h * 0.78)
            + hearts
            + balloon("e2_together", lang, w * 0.5, h * 0.16, w * 0.84, h * 0.26,
                      tail=(w * 0.46, h * 0.34), size_cap=30))


def e2d(w, h, lang):
    walkers = (place(hero("smile", "wave"), w * 0.34, h * 0.86, h / 900)
               + place(white_cat(), w * 0.46, h * 0.86, h / 1400))
    boss = place(boss_cat("wet"), w * 0.84, h * 0.98, h / 1500)
    end_mark = (rect(w * 0.5 - 140, h * 0.06, 280, 86, 20, P["red"], sw=SW)
                + lettering("e2_end", lang, w * 0.5, h * 0.06 + 43, 240, 64, 52, fill=P["white"],
                            stroke=P["ink"], sw=8))
    return (bg_dawn(w, h, seed=10)
            + walkers + boss
            + balloon("e2_achoo", lang, w * 0.78, h * 0.56, 190, 80, tail=(w * 0.84, h * 0.72),
                      kind="shout", size_cap=26)
            + end_mark)


OPENING = [
    (grid([(1, [1]), (1.25, [1, 1]), (1.35, [1])]), [o1a, o1b, o1c, o1d]),
    (grid([(1.1, [1]), (1.5, [3, 2]), (1, [1])]), [o2a, o2b, o2c, o2d]),
    (grid([(0.6, [1]), (1.3, [1, 1]), (1.5, [1])]), [o3a, o3b, o3c, o3d]),
    (grid([(1, [1]), (1.3, [1, 1]), (1.2, [1])]), [o4a, o4b, o4c, o4d]),
    (grid([(1.2, [1]), (1, [1, 1]), (1.3, [1])]), [o5a, o5b, o5c, o5d]),
    (grid([(1, [1, 1]), (0.75, [1]), (1.6, [1])]), [o6a, o6b, o6n, o6c]),
]
ENDING = [
    (grid([(1.1, [1]), (1.1, [1, 1]), (1, [1, 1])]), [e1a, e1b, e1c, e1d, e1e]),
    (grid([(0.9, [1]), (1.2, [1, 1]), (1.5, [1])]), [e2a, e2b, e2c, e2d]),
]

# ---------------------------------------------------------------------------------------------
# The screens' sprites

BUTTON_TEXT = {
    "ButtonNext": {"ja": "つぎへ", "en": "NEXT", "zh": "下一页"},
    "ButtonReturn": {"ja": "もどる", "en": "BACK", "zh": "上一页"},
    "ButtonContinue": {"ja": "つづける", "en": "CONTINUE", "zh": "继续游戏"},
}
MOVIE_TEXT = {
    "fukidashi": {"ja": "あきらめるのは\nまだ早いにゃ！", "en": "Don't give up\nyet, meow!",
                  "zh": "现在放弃\n还太早了喵！"},
    "text": {"ja": "動画を見ると\nここから続けられます", "en": "Watch a short video\nto carry on from here",
             "zh": "观看一段视频\n就能从这里继续"},
}


def page_button(label, lang, forward):
    """The page-turning buttons: a gold arrow button, the arrow on the side it turns to."""
    w, h = 250, 100
    body = sprites.button_shape(w, h, "gold")
    fh = h - SW - sprites.DEPTH
    cy = SW / 2 + fh / 2
    ax = w - 48 if forward else 48
    d = 18
    tri = (f"M{ax - d * 0.7:.1f},{cy - d:.1f} L{ax + d * 0.8:.1f},{cy:.1f} L{ax - d * 0.7:.1f},"
           f"{cy + d:.1f} Z" if forward else
           f"M{ax + d * 0.7:.1f},{cy - d:.1f} L{ax - d * 0.8:.1f},{cy:.1f} L{ax + d * 0.7:.1f},"
           f"{cy + d:.1f} Z")
    body += path(tri, P["white"], sw=SW_DETAIL + 1)
    tx = w / 2 - 18 if forward else w / 2 + 18
    body += sprites.fitted_text(label, lang, tx, cy, w - 110, 40)
    return w, h, body


def continue_button(lang):
    return sprites.button(420, 124, "green", BUTTON_TEXT["ButtonContinue"][lang], lang, "play")


def movie_fukidashi(lang):
    """The cat's balloon on the pre-video screen."""
    w, h = 520, 250
    tail = path("M150,196 L110,246 L214,206 Z", P["white"], sw=SW)
    face = ellipse(w / 2, 112, w / 2 - 6, 104, P["white"], sw=SW)
    cover = ellipse(w / 2, 112, w / 2 - 9, 101, P["white"], sw=0)
    lines = MOVIE_TEXT["fukidashi"][lang].split("\n")
    body = tail + face + cover + sprites.stacked_text(lines, lang, w / 2, 112, w - 130, 140,
                                                      fill=P["ink"], sw=0)
    return w, h, body


def movie_text(lang):
    """The caption above the OK button: what the video gives."""
    w, h = 560, 150
    plate = rect(SW / 2, SW / 2, w - SW, h - SW, 26, P["cream"], sw=SW)
    lines = MOVIE_TEXT["text"][lang].split("\n")
    icon = (rect(30, 44, 76, 58, 10, P["red"], sw=SW_DETAIL + 1)
            + path("M58,58 L84,73 L58,88 Z", P["white"], sw=2))
    return w, h, plate + icon + sprites.stacked_text(lines, lang, w / 2 + 44, h / 2, w - 170, 96,
                                                     fill=P["ink"], sw=0)


def ok_button():
    """The pre-video screen's OK: green, a play-video mark and "OK", the same in every language."""
    w, h = 420, 124
    body = sprites.button_shape(w, h, "green")
    fh = h - SW - sprites.DEPTH
    cy = SW / 2 + fh / 2
    body += rect(120, cy - 28, 76, 56, 10, P["white"], sw=SW_DETAIL + 1)
    body += path(f"M148,{cy - 14} L172,{cy} L148,{cy + 14} Z", P["green-lo"], sw=0)
    body += sprites.text("OK", "en", 270, cy, 64)
    return w, h, body


def share_button():
    """A round sky button with the share mark: three linked dots."""
    d = 100
    face, edge = P["sky"], P["sky-lo"]
    r = (d - SW) / 2
    c = d / 2
    body = (circle(c, c + sprites.DEPTH, r, edge) + circle(c, c, r, face)
            + ellipse(c, c - r * 0.5, r * 0.62, r * 0.3, P["white"], sw=0, extra=' opacity="0.3"'))
    pts = [(c - 18, c), (c + 16, c - 18), (c + 16, c + 18)]
    body += path(f"M{pts[1][0]},{pts[1][1]} L{pts[0][0]},{pts[0][1]} L{pts[2][0]},{pts[2][1]}",
                 "none", sw=12) + path(f"M{pts[1][0]},{pts[1][1]} L{pts[0][0]},{pts[0][1]} "
                                       f"L{pts[2][0]},{pts[2][1]}", "none", stroke=P["white"], sw=5)
    body += "".join(circle(x, y, 10, P["white"], sw=SW_DETAIL) for x, y in pts)
    return d, d + sprites.DEPTH, body


def thinking_cat():
    """The white cat thinking it over, for the pre-video screen: a question mark and sweat."""
    w, h = 300, 320
    cat = place(white_cat(), 150, 300)
    marks = (sprites.text("?", "en", 250, 70, 80, fill=P["gold"], sw=10)
             + path("M54,92 q-14,24 0,32 q14,-8 0,-32 Z", P["sky"], sw=3))
    return w, h, shadow(150, 302, 110) + cat + marks


def clear_background():
    """The clear screen's backdrop: the river bank at dawn, the barrel washed up, a calm field
    for the buttons."""
    w, h = 640, 1136
    land = 900
    body = bg_dawn(w, land) + rect(0, land - 2, w, h - land + 2, 0, P["green-lo"], sw=0)
    body += place(barrel(), 548, 560, 0.42)
    body += shadow(250, 524, 60) + place(hero("smile", "wave"), 250, 522, 0.5)
    body += shadow(372, 524, 50) + place(white_cat(), 372, 522, 0.5)
    return w, h, body


def game_over_background():
    """The game-over screen's own picture: caught again. The hero grips the bars of the cell, the
    boss cat laughs outside with the key; a plain floor below holds the buttons, a dark wall above
    the "game over" plate."""
    w, h = 640, 1136
    floor_y = 830
    body = bg_stones(w, h, 41, floor_y=floor_y)
    body += rect(0, 0, w, h, 0, P["ink"], sw=0, extra=' opacity="0.5"')
    # The cell's back wall lit by the corridor torch: a soft warm pool behind the characters.
    body += ellipse(320, 600, 300, 250, P["gold"], sw=0, extra=' opacity="0.12"')
    body += ellipse(320, 610, 200, 170, P["gold"], sw=0, extra=' opacity="0.1"')
    body += shadow(230, floor_y - 4, 80) + place(hero("worried", "grab"), 230, floor_y - 6, 0.84)
    body += bars(w, floor_y + 6, 50, 650, step=120, top=330)
    body += rect(0, floor_y - 6, w, 18, 0, P["iron-lo"], sw=SW_DETAIL)
    body += shadow(474, floor_y, 100) + place(boss_cat("laugh"), 474, floor_y - 2, 0.56)
    # The key hangs on a nail high on the wall, out of the hero's reach.
    body += circle(586, 262, 6, P["iron"], sw=SW_DETAIL) + place(key_item(-95, 0.7), 590, 318)
    # Laughter marks beside the boss, and the hero's sigh.
    for x, y, a in ((590, 560, 20), (600, 610, 35)):
        body += path(f"M{x},{y} l22,-{a // 3}", "none", stroke=P["cream"], sw=6)
    body += path("M118,520 q-18,-20 -6,-40 q10,16 24,6", "none", stroke=P["cream"], sw=5,
                 extra=' opacity="0.8"')
    return w, h, body


def svg(w, h, body, title):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{HEADER}\n<title>{esc(title)}</title>\n{body}\n</svg>\n')


def table():
    entries = {}
    for lang in LANGS:
        for i, (rects, drawings) in enumerate(OPENING, 1):
            entries[f"{MANGA1[lang]}/OpeningManga_{i}"] = (
                lambda r=rects, d=drawings, n=i, lg=lang: (PAGE_W, PAGE_H, page(r, d, lg, n, 6)))
        for i, (rects, drawings) in enumerate(ENDING, 1):
            entries[f"{MANGA2[lang]}/EndingManga_{i}"] = (
                lambda r=rects, d=drawings, n=i, lg=lang: (PAGE_W, PAGE_H, page(r, d, lg, n, 2)))
        entries[f"{MANGA1[lang]}/ButtonNext"] = (
            lambda lg=lang: page_button(BUTTON_TEXT["ButtonNext"][lg], lg, True))
        entries[f"{MANGA2[lang]}/ButtonReturn"] = (
            lambda lg=lang: page_button(BUTTON_TEXT["ButtonReturn"][lg], lg, False))
        entries[f"{MANGA2[lang]}/ButtonContinue"] = lambda lg=lang: continue_button(lg)
        entries[f"{MANGA2[lang]}/MovieAdBeforeFukidashi"] = lambda lg=lang: movie_fukidashi(lg)
        entries[f"{MANGA2[lang]}/MovieAdBeforeText"] = lambda lg=lang: movie_text(lg)
    entries["Images/MovieAdBefore/Cat"] = thinking_cat
    entries["Images/MovieAdBefore/ButtonOk"] = ok_button
    entries["Images/GameOver/ButtonTwitter"] = share_button
    entries["Images/GameOver/Background"] = game_over_background
    entries["Images/Clear/Background"] = clear_background
    return entries


def main(argv):
    sprites.write_sprites(table(), argv[1:], HEADER)


if __name__ == "__main__":
    main(sys.argv)
