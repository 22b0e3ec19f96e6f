#!/usr/bin/env python3
"""Draws the setup panel's bitmaps into this folder (the committed PNGs come from here).

Run by hand after a change: python3 extension/setup/skin/draw_bitmaps.py
Needs Debian's python3-pil and fonts-dejavu-core. The geometry follows skin.xml: the view
backgrounds put the function-button pads, memory pads and captions where its controls are.
"""

import os

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
FONTS = "/usr/share/fonts/truetype/dejavu/"

PANEL = (30, 33, 38)
PANEL_HI = (44, 48, 55)
RECESS = (21, 23, 27)
LINE = (62, 67, 76)
LABEL = (168, 178, 190)
LABEL_DIM = (112, 120, 131)
ACCENT = (74, 214, 110)
ACCENT2 = (60, 196, 160)
KEY = (52, 56, 63)
KEY_EDGE = (82, 88, 98)


def font(size, bold=True, condensed=False):
    name = "DejaVuSans" + ("Condensed" if condensed else "") + ("-Bold" if bold else "") + ".ttf"
    return ImageFont.truetype(FONTS + name, size)


def centred(d, box, text, f, fill):
    x0, y0, x1, y1 = box
    l, t, r, b = d.textbbox((0, 0), text, font=f)
    d.text((x0 + (x1 - x0 - (r - l)) / 2 - l, y0 + (y1 - y0 - (b - t)) / 2 - t), text, font=f,
           fill=fill)


def gradient(w, h, top, bottom):
    img = Image.new("RGBA", (w, h))
    d = ImageDraw.Draw(img)
    for y in range(h):
        k = y / max(1, h - 1)
        d.line([(0, y), (w, y)], fill=tuple(int(a + (b - a) * k) for a, b in zip(top, bottom)))
    # A faint horizontal grain, as on brushed metal.
    grain = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    g = ImageDraw.Draw(grain)
    for y in range(0, h, 3):
        g.line([(0, y), (w, y)], fill=(255, 255, 255, 7))
    img.alpha_composite(grain)
    return img


def screw(d, x, y):
    d.ellipse([x - 4, y - 4, x + 4, y + 4], fill=(70, 75, 84), outline=(18, 20, 23))
    d.line([(x - 3, y), (x + 3, y)], fill=(28, 30, 34), width=1)


def save(img, name):
    img.save(os.path.join(HERE, name))


def panel_back():
    img = gradient(600, 400, (40, 44, 50), (24, 26, 30))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, 599, 399], outline=(12, 13, 15))
    d.rectangle([1, 1, 598, 398], outline=(58, 62, 70))
    title = font(14)
    d.text((14, 7), "VOK6/VOK8", font=title, fill=ACCENT)
    d.text((24 + d.textlength("VOK6/VOK8", font=title), 9), "EXTENSION SETUP",
           font=font(12, condensed=True), fill=LABEL)
    centred(d, (480, 6, 586, 26), "VELMAR", font(12), LABEL_DIM)
    d.line([(11, 29), (588, 29)], fill=LINE)
    # The views' frame sits in a recess.
    d.rectangle([10, 31, 589, 391], outline=(12, 13, 15))
    for x, y in [(5, 5), (594, 5), (5, 394), (594, 394)]:
        screw(d, x, y)
    save(img, "vok_ex_back.png")


def view_back():
    img = gradient(578, 359, (33, 36, 42), (25, 27, 31))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, 577, 358], outline=(12, 13, 15))
    d.line([(0, 29), (577, 29)], fill=LINE)
    return img, d


def column_heads(d):
    f = font(9, condensed=True)
    for x0, x1, text in [(10, 63, "BUTTON"), (69, 284, "CATEGORY"), (289, 504, "ACTION"),
                         (509, 569, "NAME")]:
        centred(d, (x0, 40, x1, 56), text, f, LABEL_DIM)


def pads(d, y, labels, caption):
    f = font(11)
    d.text((12, y + 17), caption, font=font(10, condensed=True), fill=LABEL_DIM)
    for n, label in enumerate(labels):
        x = 140 + 51 * n
        d.rounded_rectangle([x + 4, y + 4, x + 40, y + 44], radius=4, fill=KEY, outline=KEY_EDGE)
        d.line([(x + 6, y + 6), (x + 38, y + 6)], fill=(96, 102, 112))
        centred(d, (x + 4, y + 4, x + 40, y + 44), label, f, LABEL)


def memory_part(d):
    pads(d, 273, ["M1", "M2", "M3", "M4", "M5", "M6"], "MEMORY")
    d.text((12, 330), "MEMORY NAME", font=font(10, condensed=True), fill=LABEL_DIM)
    d.rectangle([141, 324, 322, 348], outline=LINE)
    d.line([(10, 262), (567, 262)], fill=LINE)


def assign_back():
    img, d = view_back()
    column_heads(d)
    d.rounded_rectangle([6, 58, 573, 86], radius=3, outline=LINE)
    pads(d, 91, ["SF1", "SF2", "SF3", "SF4", "SF5", "SF6"], "FUNCTION BUTTONS")
    d.text((140, 146), "Choose a button to edit its command.", font=font(10, bold=False),
           fill=LABEL_DIM)
    memory_part(d)
    save(img, "vok_ex_back_assign.png")


def quick_back():
    img, d = view_back()
    column_heads(d)
    for n in range(6):
        y = 60 + 25 * n
        if n % 2 == 0:
            d.rectangle([6, y, 573, y + 23], fill=(38, 41, 48))
    d.rectangle([6, 58, 573, 211], outline=LINE)
    memory_part(d)
    save(img, "vok_ex_back_quick.png")


def option_back():
    img, d = view_back()
    d.text((20, 40), "DATA DIAL", font=font(10, condensed=True), fill=LABEL_DIM)
    d.rounded_rectangle([20, 54, 557, 88], radius=3, outline=LINE)
    d.text((30, 96), "In Jog Mode the wheel keeps turning after a fast spin unless this is on.",
           font=font(10, bold=False), fill=LABEL_DIM)
    save(img, "vok_ex_back_option.png")


def key(w, h, text, size, fill=KEY, ink=LABEL, radius=3):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, w - 1, h - 1], radius=radius, fill=fill, outline=KEY_EDGE)
    d.line([(2, 1), (w - 3, 1)], fill=(100, 106, 116))
    centred(d, (0, 0, w, h), text, font(size, condensed=True), ink)
    return img


def tab(text, name):
    img = Image.new("RGBA", (109, 23), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, 108, 30], radius=5, fill=KEY, outline=KEY_EDGE)
    d.line([(4, 1), (104, 1)], fill=(100, 106, 116))
    d.rectangle([8, 18, 100, 19], fill=(46, 110, 66))
    centred(d, (0, 0, 109, 18), text, font(10, condensed=True), LABEL)
    save(img, name)


def frame(colour, name):
    img = Image.new("RGBA", (45, 49), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, 44, 48], radius=6, outline=colour + (255,), width=3)
    d.rounded_rectangle([3, 3, 41, 45], radius=4, outline=colour + (90,), width=1)
    save(img, name)


def main():
    panel_back()
    assign_back()
    quick_back()
    option_back()
    tab("SF ASSIGN", "vok_ex_tab_sfassign.png")
    tab("QUICK", "vok_ex_tab_quick.png")
    tab("OPTION", "vok_ex_tab_option.png")
    save(key(46, 14, "LOAD", 9), "vok_ex_btn_load.png")
    save(key(46, 14, "SAVE", 9), "vok_ex_btn_save.png")
    frame(ACCENT, "vok_ex_frame_green1.png")
    frame(ACCENT2, "vok_ex_frame_green2.png")
    for n in range(1, 7):
        save(key(97, 14, "RESET MEMORY %d" % n, 9, fill=(70, 40, 40), ink=(236, 200, 200)),
             "vok_ex_btn_reset%d.png" % n)


if __name__ == "__main__":
    main()
