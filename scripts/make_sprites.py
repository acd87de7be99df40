#!/usr/bin/env python3
"""Writes the game's pictures, one SVG per sprite name, into assets/sprites/.

The pictures are ours: flat, rounded shapes with a soft brown outline, drawn
from a few parts (figures, faces, houses, furniture, icons). Each SVG is plain
text a person can edit afterwards; run this again only to redraw them all.
Only what the desktop's SVG reader draws is used: rect, circle, ellipse,
path and polygon with flat fills and strokes (no text, no gradients).

The names come from the scene builders (written out below) and from the
content files in assets/data (furniture, walls, roofs, members, enemies,
chapters, missions), so a new catalogue entry gets a picture of its kind.

usage: scripts/make_sprites.py [OUTPUT_FOLDER]
"""
import json
import math
import os
import sys

INK = "#4a3a30"
SKIN = "#f6d2b0"
CHEEK = "#f2a48f"
WHITE = "#fffaf0"
GOLD = "#f4c542"
SKY = "#9fd0ee"
GRASS = "#74b054"
WOOD = "#b07a45"
WOOD_DARK = "#7d5330"
STONE = "#a9a39b"
STONE_DARK = "#7f786f"
RED = "#e0604f"
GREEN = "#5fae5a"
BLUE = "#5b8fd6"


def shade(hexc, f):
    """A colour lighter (f > 1) or darker (f < 1)."""
    r, g, b = (int(hexc[i:i + 2], 16) for i in (1, 3, 5))
    if f >= 1:
        r, g, b = (int(c + (255 - c) * (f - 1)) for c in (r, g, b))
    else:
        r, g, b = (int(c * f) for c in (r, g, b))
    return "#%02x%02x%02x" % tuple(max(0, min(255, c)) for c in (r, g, b))


class Pic:
    """An SVG picture of w x h units (100 units = one world unit of the sprite)."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.parts = []
        self.sw = max(2.0, min(w, h) * 0.03)

    def add(self, s):
        self.parts.append(s)

    def _style(self, fill, stroke, sw, opacity):
        st = 'fill="%s"' % fill
        if stroke:
            st += ' stroke="%s" stroke-width="%.1f" stroke-linejoin="round" stroke-linecap="round"' % (
                stroke, self.sw if sw is None else sw)
        if opacity is not None:
            st += ' opacity="%.2f"' % opacity
        return st

    def rect(self, x, y, w, h, fill, r=0, stroke=INK, sw=None, opacity=None):
        self.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" %s/>' %
                 (x, y, w, h, r, self._style(fill, stroke, sw, opacity)))

    def circle(self, cx, cy, r, fill, stroke=INK, sw=None, opacity=None):
        self.add('<circle cx="%.1f" cy="%.1f" r="%.1f" %s/>' % (cx, cy, r, self._style(fill, stroke, sw, opacity)))

    def ellipse(self, cx, cy, rx, ry, fill, stroke=INK, sw=None, opacity=None):
        self.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" %s/>' %
                 (cx, cy, rx, ry, self._style(fill, stroke, sw, opacity)))

    def poly(self, pts, fill, stroke=INK, sw=None, opacity=None):
        self.add('<polygon points="%s" %s/>' % (" ".join("%.1f,%.1f" % p for p in pts),
                                                 self._style(fill, stroke, sw, opacity)))

    def path(self, d, fill="none", stroke=INK, sw=None, opacity=None):
        self.add('<path d="%s" %s/>' % (d, self._style(fill, stroke, sw, opacity)))

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n  %s\n</svg>\n'
                % (self.w, self.h, self.w, self.h, "\n  ".join(self.parts)))


# ------------------------------------------------------------------ people

# Each member's own look: tunic colour, hair colour and hair style.
MEMBERS = {
    "Zoda": ("#e8913a", "#8a4b22", "spiky"),
    "Diduzod": ("#4f8fcf", "#3b3140", "hat"),
    "Duviz": ("#9b6fcf", "#e0b44c", "tail"),
    "Zeroze": ("#4fb08a", "#d9d2c9", "round"),
}
ENEMIES = {"Boar": "#9a6b4b", "Crow": "#4a4f63", "Golem": "#9aa0a6", "Sprout": "#7cc45a"}


def hair(p, cx, cy, r, colour, style, back=False):
    """Hair around a head of radius r centred at (cx, cy)."""
    if style == "spiky":
        pts = []
        for i in range(9):
            a = math.pi + i * math.pi / 8
            rr = r * (1.28 if i % 2 else 1.02)
            pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr * 0.95))
        pts.append((cx + r, cy - r * 0.05))
        pts.append((cx - r, cy - r * 0.05))
        p.poly(pts, colour)
    elif style == "hat":
        p.ellipse(cx, cy - r * 0.55, r * 1.35, r * 0.28, shade(colour, 1.3))
        p.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (cx - r * 0.85, cy - r * 0.55, cx, cy - r * 2.0,
                                                         cx + r * 0.85, cy - r * 0.55), fill=colour)
        p.circle(cx + r * 0.1, cy - r * 1.5, r * 0.16, GOLD)
    elif style == "tail":
        if back:
            p.ellipse(cx + r * 1.05, cy + r * 0.1, r * 0.35, r * 0.7, colour)
        p.path("M %.1f %.1f A %.1f %.1f 0 0 1 %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (
            cx - r, cy, r, r, cx + r, cy, cx, cy - r * 0.55, cx - r, cy), fill=colour)
    else:  # round
        p.path("M %.1f %.1f A %.1f %.1f 0 0 1 %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (
            cx - r * 1.05, cy + r * 0.15, r * 1.05, r * 1.05, cx + r * 1.05, cy + r * 0.15,
            cx + r * 0.5, cy - r * 0.5, cx, cy - r * 0.35, cx - r * 0.5, cy - r * 0.5, cx - r * 1.05, cy + r * 0.15),
            fill=colour)


def eyes(p, cx, cy, r, mood="calm", look=0.0):
    """Eyes and mouth on a head of radius r; look shifts the gaze (-1 left, 1 right)."""
    ex, ey, er = r * 0.38, cy + r * 0.05, r * 0.12
    dx = look * r * 0.18
    sw = max(1.5, r * 0.09)
    for side in (-1, 1):
        x = cx + side * ex + dx
        if mood == "happy":
            p.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f" % (x - er * 1.2, ey + er * 0.3, x, ey - er * 1.6,
                                                          x + er * 1.2, ey + er * 0.3), sw=sw)
        elif mood == "hurt":
            p.path("M %.1f %.1f L %.1f %.1f M %.1f %.1f L %.1f %.1f" % (x - er, ey - er, x + er, ey + er,
                                                                        x - er, ey + er, x + er, ey - er), sw=sw)
        elif mood == "shut":
            p.path("M %.1f %.1f L %.1f %.1f" % (x - er * 1.2, ey, x + er * 1.2, ey), sw=sw)
        else:
            p.ellipse(x, ey, er * (1.25 if mood == "surprised" else 1), er * (1.6 if mood == "surprised" else 1.3),
                      INK, stroke=None)
            p.circle(x - er * 0.35, ey - er * 0.5, er * 0.4, WHITE, stroke=None)
        if mood == "worried":
            p.path("M %.1f %.1f L %.1f %.1f" % (x - er * 1.4, ey - er * 2.4 + side * er * 0.6,
                                                x + er * 1.4, ey - er * 2.4 - side * er * 0.6), sw=sw * 0.8)
    for side in (-1, 1):
        p.ellipse(cx + side * r * 0.6 + dx, cy + r * 0.38, r * 0.14, r * 0.09, CHEEK, stroke=None, opacity=0.8)
    mx, my = cx + dx, cy + r * 0.45
    if mood in ("happy", "calm", "shut"):
        p.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f" % (mx - r * 0.2, my, mx, my + r * (0.25 if mood == "happy" else 0.15),
                                                      mx + r * 0.2, my), sw=sw)
    elif mood == "surprised":
        p.ellipse(mx, my + r * 0.05, r * 0.1, r * 0.14, INK, stroke=None)
    elif mood == "worried":
        p.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f" % (mx - r * 0.18, my + r * 0.1, mx, my - r * 0.05,
                                                      mx + r * 0.18, my + r * 0.1), sw=sw)
    else:  # hurt, fierce
        p.path("M %.1f %.1f L %.1f %.1f" % (mx - r * 0.18, my + r * 0.05, mx + r * 0.18, my + r * 0.05), sw=sw)


def head(p, name, cx, cy, r, mood="calm", look=0.0):
    tunic, hc, style = MEMBERS[name]
    hair(p, cx, cy, r, hc, style, back=True)
    p.circle(cx, cy, r, SKIN)
    hair(p, cx, cy, r, hc, style)
    if name == "Zeroze":  # round glasses
        for side in (-1, 1):
            p.circle(cx + side * r * 0.38 + look * r * 0.18, cy + r * 0.05, r * 0.24, "none", sw=max(1.5, r * 0.06))
    eyes(p, cx, cy, r, mood, look)


def figure(p, name, pose="idle", look=0.0):
    """A standing member filling the picture, feet on its bottom edge."""
    w, h = p.w, p.h
    tunic, hc, style = MEMBERS[name]
    cx = w / 2
    if pose == "run":
        cx = w * 0.45
    r = min(w * 0.3, h * 0.2)
    foot = h * 0.97
    body_top = h * 0.44
    lean = {"run": w * 0.08, "attack": w * 0.05, "hit": -w * 0.08}.get(pose, 0)
    # legs
    spread = w * (0.16 if pose == "run" else 0.09)
    for side in (-1, 1):
        p.rect(cx + side * spread - w * 0.06, h * 0.78, w * 0.12, foot - h * 0.78, shade(tunic, 0.55), r=w * 0.04)
        p.ellipse(cx + side * spread + w * 0.02, foot - h * 0.015, w * 0.09, h * 0.025, WOOD_DARK)
    # arms
    arm = shade(tunic, 0.85)
    if pose == "attack":
        p.path("M %.1f %.1f L %.1f %.1f" % (cx + w * 0.1, h * 0.52, w * 0.92, h * 0.42), stroke=arm, sw=w * 0.09)
        p.path("M %.1f %.1f L %.1f %.1f" % (w * 0.85, h * 0.5, w * 0.98, h * 0.12), stroke=STONE_DARK, sw=w * 0.05)
    elif pose == "skill":
        for side in (-1, 1):
            p.path("M %.1f %.1f L %.1f %.1f" % (cx + side * w * 0.12, h * 0.52, cx + side * w * 0.34, h * 0.3),
                   stroke=arm, sw=w * 0.09)
    else:
        for side in (-1, 1):
            p.path("M %.1f %.1f L %.1f %.1f" % (cx + side * w * 0.14 + lean, h * 0.5, cx + side * w * 0.22, h * 0.7),
                   stroke=arm, sw=w * 0.09)
    # body
    p.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f L %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (
        cx - w * 0.2, h * 0.8, cx - w * 0.2 + lean, body_top, cx + lean, body_top,
        cx + w * 0.2, h * 0.8, cx + w * 0.2 + lean, body_top, cx + lean, body_top), fill=tunic)
    p.rect(cx - w * 0.21, h * 0.66, w * 0.42, h * 0.04, shade(tunic, 0.6), r=2, stroke=None)
    mood = {"attack": "fierce", "skill": "happy", "hit": "hurt", "run": "calm"}.get(pose, "calm")
    head(p, name, cx + lean, h * 0.28, r, mood, look)
    if pose == "run":
        for i in range(3):
            y = h * (0.45 + i * 0.12)
            p.path("M %.1f %.1f L %.1f %.1f" % (w * 0.02, y, w * 0.18, y), stroke=WHITE, sw=w * 0.03)


def figure_down(p, name):
    """A member lying on the ground, eyes shut."""
    w, h = p.w, p.h
    tunic, hc, style = MEMBERS[name]
    p.ellipse(w * 0.5, h * 0.86, w * 0.45, h * 0.1, "#000000", stroke=None, opacity=0.15)
    p.rect(w * 0.3, h * 0.45, w * 0.5, h * 0.38, tunic, r=h * 0.18)
    p.rect(w * 0.75, h * 0.52, w * 0.2, h * 0.22, shade(tunic, 0.55), r=h * 0.1)
    r = h * 0.3
    head(p, name, w * 0.2, h * 0.58, r, "shut")
    for i in range(3):
        p.circle(w * (0.22 + i * 0.1), h * 0.14, h * 0.06, GOLD, sw=1.5)


def portrait(p, name, mood, frame=None, glow=False):
    w, h = p.w, p.h
    tunic, hc, style = MEMBERS[name]
    if frame:
        p.rect(w * 0.04, h * 0.04, w * 0.92, h * 0.92, frame, r=w * 0.16)
    if glow:
        star(p, w / 2, h / 2, w * 0.48, w * 0.3, 12, GOLD, opacity=0.9)
    # shoulders
    p.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (w * 0.18, h * 0.96, w * 0.5, h * 0.5, w * 0.82, h * 0.96),
           fill=tunic)
    head(p, name, w / 2, h * 0.46, w * 0.26, mood)


def star(p, cx, cy, ro, ri, n, fill, stroke=INK, opacity=None):
    pts = []
    for i in range(n * 2):
        a = -math.pi / 2 + i * math.pi / n
        rr = ro if i % 2 == 0 else ri
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    p.poly(pts, fill, stroke=stroke, opacity=opacity)


def badge(p, fill):
    p.circle(p.w / 2, p.h / 2, min(p.w, p.h) * 0.46, fill)


# ------------------------------------------------------------------ enemies

def enemy(p, name, pose="idle", look=-1.0):
    w, h = p.w, p.h
    c = ENEMIES[name]
    dx = -w * 0.08 if pose == "attack" else 0
    if name == "Boar":
        p.ellipse(w * 0.55 + dx, h * 0.6, w * 0.4, h * 0.28, c)
        for x in (0.3, 0.45, 0.65, 0.8):
            p.rect(w * x + dx - w * 0.04, h * 0.75, w * 0.08, h * 0.22, shade(c, 0.6), r=w * 0.03)
        p.circle(w * 0.25 + dx, h * 0.52, h * 0.2, shade(c, 1.1))
        p.ellipse(w * 0.13 + dx, h * 0.6, h * 0.09, h * 0.07, "#e9a58f")
        p.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f" % (w * 0.2 + dx, h * 0.68, w * 0.1 + dx, h * 0.7, w * 0.08 + dx, h * 0.58),
               stroke=WHITE, sw=w * 0.03)
        p.poly([(w * 0.3 + dx, h * 0.36), (w * 0.36 + dx, h * 0.22), (w * 0.42 + dx, h * 0.38)], shade(c, 0.8))
        ex, ey, er = w * 0.22 + dx, h * 0.46, h * 0.045
    elif name == "Crow":
        p.ellipse(w * 0.55 + dx, h * 0.55, w * 0.32, h * 0.3, c)
        p.poly([(w * 0.55, h * 0.45), (w * 0.98, h * 0.3), (w * 0.8, h * 0.62)], shade(c, 0.75))
        p.circle(w * 0.32 + dx, h * 0.36, h * 0.17, shade(c, 1.1))
        p.poly([(w * 0.18 + dx, h * 0.33), (w * 0.02 + dx, h * 0.4), (w * 0.18 + dx, h * 0.44)], GOLD)
        for x in (0.48, 0.6):
            p.path("M %.1f %.1f L %.1f %.1f" % (w * x, h * 0.82, w * x, h * 0.97), stroke="#e8a33a", sw=w * 0.03)
        ex, ey, er = w * 0.28 + dx, h * 0.33, h * 0.045
    elif name == "Golem":
        p.rect(w * 0.2 + dx, h * 0.35, w * 0.6, h * 0.45, c, r=w * 0.08)
        p.rect(w * 0.05 + dx, h * 0.4, w * 0.16, h * 0.35, shade(c, 0.85), r=w * 0.05)
        p.rect(w * 0.79 + dx, h * 0.4, w * 0.16, h * 0.35, shade(c, 0.85), r=w * 0.05)
        p.rect(w * 0.28 + dx, h * 0.78, w * 0.16, h * 0.19, shade(c, 0.7), r=w * 0.04)
        p.rect(w * 0.56 + dx, h * 0.78, w * 0.16, h * 0.19, shade(c, 0.7), r=w * 0.04)
        p.rect(w * 0.3 + dx, h * 0.08, w * 0.4, h * 0.3, shade(c, 1.1), r=w * 0.07)
        p.path("M %.1f %.1f L %.1f %.1f L %.1f %.1f" % (w * 0.35, h * 0.5, w * 0.45, h * 0.6, w * 0.42, h * 0.7),
               sw=1.5)
        p.circle(w * 0.52 + dx, h * 0.58, w * 0.05, "#7fd6e6", stroke=None)
        ex, ey, er = w * 0.5 + dx, h * 0.2, h * 0.04
    else:  # Sprout
        p.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f" % (w * 0.5, h * 0.35, w * 0.5, h * 0.2, w * 0.5, h * 0.12),
               stroke=GREEN, sw=w * 0.04)
        p.ellipse(w * 0.36, h * 0.12, w * 0.15, h * 0.07, shade(c, 1.15))
        p.ellipse(w * 0.64, h * 0.1, w * 0.15, h * 0.07, shade(c, 1.15))
        p.ellipse(w * 0.5 + dx, h * 0.62, w * 0.33, h * 0.3, c)
        p.ellipse(w * 0.38 + dx, h * 0.94, w * 0.1, h * 0.04, shade(c, 0.6))
        p.ellipse(w * 0.62 + dx, h * 0.94, w * 0.1, h * 0.04, shade(c, 0.6))
        ex, ey, er = w * 0.5 + dx, h * 0.58, h * 0.05
    sw = max(1.5, er * 0.6)
    for side in (-1, 1):
        x = ex + side * er * 2.4 + look * er * 0.6
        if pose == "hit":
            p.path("M %.1f %.1f L %.1f %.1f M %.1f %.1f L %.1f %.1f" % (x - er, ey - er, x + er, ey + er,
                                                                        x - er, ey + er, x + er, ey - er), sw=sw)
        else:
            p.circle(x, ey, er, INK, stroke=None)
            p.circle(x - er * 0.3, ey - er * 0.35, er * 0.35, WHITE, stroke=None)
        if pose == "attack":
            p.path("M %.1f %.1f L %.1f %.1f" % (x - er * 1.4, ey - er * 2 - side * er * 0.8,
                                                x + er * 1.4, ey - er * 2 + side * er * 0.8), sw=sw)
    if pose == "attack":
        for i in range(3):
            y = h * (0.4 + i * 0.15)
            p.path("M %.1f %.1f L %.1f %.1f" % (w * 0.9, y, w * 0.99, y), stroke=WHITE, sw=w * 0.025)
    if pose == "hit":
        star(p, w * 0.8, h * 0.2, w * 0.13, w * 0.06, 5, GOLD)


def enemy_face(p, name):
    w, h = p.w, p.h
    badge(p, shade(ENEMIES[name], 1.5))
    inner = Pic(w * 0.8, h * 0.8)
    enemy(inner, name)
    p.add('<g transform="translate(%.1f %.1f)">%s</g>' % (w * 0.1, h * 0.1, "".join(inner.parts)))


# ------------------------------------------------------------------ village

def house(p, wall, roof, door=WOOD_DARK, ruined=False, sign=None):
    w, h = p.w, p.h
    base = h * 0.98
    top = h * 0.42
    p.rect(w * 0.1, top, w * 0.8, base - top, wall, r=w * 0.02)
    if ruined:
        p.poly([(w * 0.05, top + h * 0.02), (w * 0.35, h * 0.12), (w * 0.5, h * 0.28), (w * 0.6, h * 0.2),
                (w * 0.95, top + h * 0.02)], roof)
        p.path("M %.1f %.1f L %.1f %.1f L %.1f %.1f" % (w * 0.55, top, w * 0.6, top + h * 0.15, w * 0.52, top + h * 0.3),
               sw=p.sw * 0.8)
        p.rect(w * 0.62, h * 0.58, w * 0.18, h * 0.14, shade(wall, 0.5), r=2)
        for x in (0.64, 0.72):
            p.path("M %.1f %.1f L %.1f %.1f" % (w * x, h * 0.58, w * (x + 0.06), h * 0.72), sw=p.sw * 0.7)
        p.ellipse(w * 0.18, base - h * 0.03, w * 0.12, h * 0.05, GREEN)
        p.ellipse(w * 0.85, base - h * 0.02, w * 0.1, h * 0.04, GREEN)
    else:
        p.poly([(w * 0.02, top + h * 0.03), (w * 0.5, h * 0.06), (w * 0.98, top + h * 0.03)], roof)
        p.rect(w * 0.62, h * 0.58, w * 0.18, h * 0.14, SKY, r=2)
        p.path("M %.1f %.1f L %.1f %.1f M %.1f %.1f L %.1f %.1f" % (w * 0.71, h * 0.58, w * 0.71, h * 0.72,
                                                                    w * 0.62, h * 0.65, w * 0.8, h * 0.65), sw=p.sw * 0.7)
    p.path("M %.1f %.1f L %.1f %.1f A %.1f %.1f 0 0 1 %.1f %.1f L %.1f %.1f Z" % (
        w * 0.22, base, w * 0.22, h * 0.68, w * 0.1, w * 0.1, w * 0.42, h * 0.68, w * 0.42, base), fill=door)
    p.circle(w * 0.38, h * 0.84, w * 0.015, GOLD, stroke=None)
    if sign:
        sign(p)


def tree(p):
    w, h = p.w, p.h
    p.rect(w * 0.42, h * 0.55, w * 0.16, h * 0.43, WOOD, r=w * 0.05)
    for cx, cy, r in ((0.5, 0.3, 0.36), (0.3, 0.45, 0.26), (0.7, 0.45, 0.26)):
        p.ellipse(w * cx, h * cy, w * r, h * r * w / h * 1.1 if h > w else h * r, GREEN)
    p.circle(w * 0.35, h * 0.25, w * 0.06, shade(GREEN, 1.3), stroke=None)
    p.circle(w * 0.62, h * 0.38, w * 0.05, RED, stroke=None)


def gate(p):
    w, h = p.w, p.h
    for x in (0.08, 0.78):
        p.rect(w * x, h * 0.25, w * 0.14, h * 0.73, WOOD, r=w * 0.03)
    p.rect(w * 0.02, h * 0.12, w * 0.96, h * 0.16, WOOD_DARK, r=w * 0.04)
    p.rect(w * 0.2, h * 0.32, w * 0.6, h * 0.05, WOOD, r=2)
    p.poly([(w * 0.02, h * 0.12), (w * 0.5, h * 0.01), (w * 0.98, h * 0.12)], RED)
    for x in (0.3, 0.5, 0.7):
        p.circle(w * x, h * 0.2, w * 0.03, GOLD, stroke=None)


def well(p):
    w, h = p.w, p.h
    p.rect(w * 0.12, h * 0.55, w * 0.76, h * 0.42, STONE, r=w * 0.06)
    for y in (0.68, 0.82):
        p.path("M %.1f %.1f L %.1f %.1f" % (w * 0.12, h * y, w * 0.88, h * y), sw=p.sw * 0.6)
    p.ellipse(w * 0.5, h * 0.55, w * 0.38, h * 0.06, "#3d6f9e")
    for x in (0.16, 0.78):
        p.rect(w * x, h * 0.15, w * 0.06, h * 0.42, WOOD_DARK)
    p.poly([(w * 0.05, h * 0.2), (w * 0.5, h * 0.02), (w * 0.95, h * 0.2)], RED)
    p.path("M %.1f %.1f L %.1f %.1f" % (w * 0.5, h * 0.2, w * 0.5, h * 0.4), sw=p.sw * 0.6)
    p.rect(w * 0.44, h * 0.38, w * 0.12, h * 0.1, WOOD, r=2)


def wood_storage(p, built=True):
    w, h = p.w, p.h
    if built:
        p.rect(w * 0.08, h * 0.4, w * 0.84, h * 0.58, shade(WOOD, 1.2), r=w * 0.02)
        p.poly([(w * 0.02, h * 0.42), (w * 0.5, h * 0.08), (w * 0.98, h * 0.42)], GREEN)
    for row in range(3):
        for col in range(4 - (row % 2)):
            cx = w * (0.25 + col * 0.17 + (row % 2) * 0.085)
            cy = h * (0.9 - row * 0.12)
            p.circle(cx, cy, min(w, h) * 0.07, WOOD)
            p.circle(cx, cy, min(w, h) * 0.03, shade(WOOD, 1.4), stroke=None)


def site(p, scaffold=False):
    w, h = p.w, p.h
    p.rect(w * 0.05, h * 0.85, w * 0.9, h * 0.13, "#c9a66b", r=w * 0.03)
    for i, x in enumerate((0.15, 0.4, 0.65)):
        p.rect(w * x, h * 0.82 - i % 2 * h * 0.04, w * 0.2, h * 0.06, WOOD, r=2)
    if scaffold:
        for x in (0.12, 0.5, 0.86):
            p.rect(w * x - w * 0.025, h * 0.1, w * 0.05, h * 0.78, WOOD)
        for y in (0.25, 0.5, 0.72):
            p.rect(w * 0.08, h * y, w * 0.84, h * 0.04, shade(WOOD, 1.2))
        p.path("M %.1f %.1f L %.1f %.1f M %.1f %.1f L %.1f %.1f" % (w * 0.12, h * 0.72, w * 0.5, h * 0.25,
                                                                    w * 0.5, h * 0.72, w * 0.86, h * 0.25), sw=p.sw)
    else:
        p.poly([(w * 0.5, h * 0.35), (w * 0.68, h * 0.78), (w * 0.32, h * 0.78)], "#f29b38")
        p.rect(w * 0.4, h * 0.55, w * 0.2, h * 0.06, WHITE, stroke=None)


def ruin(p):
    w, h = p.w, p.h
    p.poly([(w * 0.08, h * 0.98), (w * 0.08, h * 0.45), (w * 0.22, h * 0.35), (w * 0.3, h * 0.5), (w * 0.45, h * 0.3),
            (w * 0.6, h * 0.55), (w * 0.75, h * 0.4), (w * 0.92, h * 0.6), (w * 0.92, h * 0.98)], STONE)
    for x, y in ((0.2, 0.7), (0.5, 0.8), (0.7, 0.65)):
        p.rect(w * x, h * y, w * 0.14, h * 0.08, STONE_DARK, r=2)
    p.ellipse(w * 0.2, h * 0.95, w * 0.16, h * 0.06, GREEN)
    p.ellipse(w * 0.78, h * 0.96, w * 0.14, h * 0.05, GREEN)


def overgrown(p):
    w, h = p.w, p.h
    for i in range(7):
        x = w * (0.08 + i * 0.14)
        p.ellipse(x, h * (0.7 + (i % 2) * 0.08), w * 0.12, h * 0.3, shade(GREEN, 0.8 + (i % 3) * 0.12))
    for i in range(5):
        p.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f" % (w * (0.1 + i * 0.2), h * 0.98, w * (0.05 + i * 0.2), h * 0.5,
                                                      w * (0.15 + i * 0.2), h * 0.3), stroke=shade(GREEN, 0.6),
               sw=p.sw)
    p.circle(w * 0.3, h * 0.55, min(w, h) * 0.04, "#f7a1c4", stroke=None)
    p.circle(w * 0.72, h * 0.5, min(w, h) * 0.04, GOLD, stroke=None)


def shop(p, awning, goods):
    w, h = p.w, p.h
    p.rect(w * 0.08, h * 0.35, w * 0.84, h * 0.63, "#f3e2c4", r=w * 0.02)
    p.rect(w * 0.04, h * 0.2, w * 0.92, h * 0.16, shade(WOOD, 0.9), r=w * 0.03)
    n = 6
    for i in range(n):
        p.path("M %.1f %.1f L %.1f %.1f A %.1f %.1f 0 0 1 %.1f %.1f Z" % (
            w * (0.04 + i * 0.92 / n), h * 0.36, w * (0.04 + (i + 1) * 0.92 / n), h * 0.36, w * 0.46 / n, h * 0.06,
            w * (0.04 + i * 0.92 / n), h * 0.36), fill=awning if i % 2 == 0 else WHITE)
    p.rect(w * 0.15, h * 0.5, w * 0.35, h * 0.3, SKY, r=3)
    goods(p, w * 0.325, h * 0.65, min(w, h) * 0.1)
    p.rect(w * 0.58, h * 0.55, w * 0.24, h * 0.43, WOOD_DARK, r=w * 0.03)
    p.circle(w * 0.78, h * 0.78, w * 0.015, GOLD, stroke=None)


def goods_chair(p, cx, cy, r):
    p.rect(cx - r, cy - r * 1.2, r * 1.2, r * 1.4, RED, r=r * 0.2)
    p.rect(cx - r * 1.2, cy, r * 2, r * 0.5, shade(RED, 1.2), r=r * 0.2)


def goods_hammer(p, cx, cy, r):
    p.path("M %.1f %.1f L %.1f %.1f" % (cx - r, cy + r, cx + r * 0.5, cy - r * 0.5), stroke=WOOD, sw=r * 0.4)
    p.rect(cx, cy - r * 1.3, r * 1.2, r * 0.7, STONE_DARK, r=r * 0.1)


# ------------------------------------------------------------------ signs and marks

def mark_check(p, cx, cy, r, colour=GREEN):
    p.path("M %.1f %.1f L %.1f %.1f L %.1f %.1f" % (cx - r, cy, cx - r * 0.3, cy + r * 0.7, cx + r, cy - r * 0.7),
           stroke=colour, sw=r * 0.4)


def mark_hammer(p, cx, cy, r):
    p.path("M %.1f %.1f L %.1f %.1f" % (cx - r * 0.8, cy + r * 0.8, cx + r * 0.3, cy - r * 0.3), stroke=WOOD,
           sw=r * 0.35)
    p.poly([(cx - r * 0.1, cy - r * 0.9), (cx + r * 0.6, cy - r * 0.2), (cx + r * 0.95, cy - r * 0.55),
            (cx + r * 0.25, cy - r * 1.25)], STONE_DARK, sw=r * 0.12)


def mark_hand(p, cx, cy, r):
    """A tapping finger."""
    p.rect(cx - r * 0.18, cy - r, r * 0.36, r * 1.2, SKIN, r=r * 0.18, sw=r * 0.1)
    p.rect(cx - r * 0.5, cy - r * 0.1, r * 1.0, r * 0.9, SKIN, r=r * 0.3, sw=r * 0.1)
    for a in (-0.6, 0, 0.6):
        p.path("M %.1f %.1f L %.1f %.1f" % (cx + math.sin(a) * r * 1.2, cy - r * 1.1 - math.cos(a) * r * 0.2,
                                            cx + math.sin(a) * r * 1.5, cy - r * 1.1 - math.cos(a) * r * 0.5),
               stroke=GOLD, sw=r * 0.12)


def mark_clock(p, cx, cy, r):
    p.circle(cx, cy, r, WHITE, sw=r * 0.15)
    p.path("M %.1f %.1f L %.1f %.1f L %.1f %.1f" % (cx, cy - r * 0.65, cx, cy, cx + r * 0.45, cy + r * 0.2),
           sw=r * 0.15)


def mark_coin(p, cx, cy, r):
    p.circle(cx, cy, r, GOLD, sw=r * 0.12)
    p.circle(cx, cy, r * 0.65, shade(GOLD, 1.25), stroke=shade(GOLD, 0.7), sw=r * 0.08)
    p.rect(cx - r * 0.12, cy - r * 0.4, r * 0.24, r * 0.8, shade(GOLD, 0.75), r=r * 0.1, stroke=None)


def mark_jewel(p, cx, cy, r):
    p.poly([(cx - r, cy - r * 0.3), (cx - r * 0.5, cy - r * 0.85), (cx + r * 0.5, cy - r * 0.85), (cx + r, cy - r * 0.3),
            (cx, cy + r)], "#e8508f", sw=r * 0.12)
    p.poly([(cx - r * 0.5, cy - r * 0.3), (cx, cy - r * 0.85), (cx + r * 0.5, cy - r * 0.3), (cx, cy + r * 0.9)],
           "#f58ab5", stroke=None)
    p.path("M %.1f %.1f L %.1f %.1f" % (cx - r, cy - r * 0.3, cx + r, cy - r * 0.3), stroke="#b8326a", sw=r * 0.08)


def mark_house(p, cx, cy, r, colour=RED):
    p.rect(cx - r * 0.7, cy - r * 0.1, r * 1.4, r * 1.0, "#f3e2c4", sw=r * 0.1)
    p.poly([(cx - r, cy), (cx, cy - r * 0.9), (cx + r, cy)], colour, sw=r * 0.1)
    p.rect(cx - r * 0.2, cy + r * 0.35, r * 0.4, r * 0.55, WOOD_DARK, stroke=None)


def mark_lock(p, cx, cy, r):
    p.path("M %.1f %.1f L %.1f %.1f A %.1f %.1f 0 0 1 %.1f %.1f L %.1f %.1f" % (
        cx - r * 0.45, cy, cx - r * 0.45, cy - r * 0.35, r * 0.45, r * 0.45, cx + r * 0.45, cy - r * 0.35,
        cx + r * 0.45, cy), sw=r * 0.2)
    p.rect(cx - r * 0.7, cy - r * 0.05, r * 1.4, r * 1.0, GOLD, r=r * 0.2, sw=r * 0.12)
    p.circle(cx, cy + r * 0.4, r * 0.13, INK, stroke=None)


def mark_plus(p, cx, cy, r, colour=WHITE):
    p.path("M %.1f %.1f L %.1f %.1f M %.1f %.1f L %.1f %.1f" % (cx - r, cy, cx + r, cy, cx, cy - r, cx, cy + r),
           stroke=colour, sw=r * 0.4)


def mark_arrows(p, cx, cy, r, n):
    for i in range(n):
        x = cx + (i - (n - 1) / 2) * r * 0.9
        p.poly([(x - r * 0.45, cy - r * 0.7), (x + r * 0.45, cy), (x - r * 0.45, cy + r * 0.7)], WHITE, sw=r * 0.12)


def mark_note(p, cx, cy, r, colour=WHITE):
    p.ellipse(cx - r * 0.45, cy + r * 0.55, r * 0.32, r * 0.25, colour, sw=r * 0.1)
    p.ellipse(cx + r * 0.55, cy + r * 0.4, r * 0.32, r * 0.25, colour, sw=r * 0.1)
    p.poly([(cx - r * 0.2, cy + r * 0.55), (cx - r * 0.2, cy - r * 0.7), (cx + r * 0.8, cy - r * 0.9),
            (cx + r * 0.8, cy + r * 0.4), (cx + r * 0.68, cy + r * 0.4), (cx + r * 0.68, cy - r * 0.5),
            (cx - r * 0.08, cy - r * 0.35), (cx - r * 0.08, cy + r * 0.55)], colour, sw=r * 0.1)


def mark_speaker(p, cx, cy, r, colour=WHITE):
    p.poly([(cx - r * 0.9, cy - r * 0.3), (cx - r * 0.45, cy - r * 0.3), (cx + r * 0.1, cy - r * 0.8),
            (cx + r * 0.1, cy + r * 0.8), (cx - r * 0.45, cy + r * 0.3), (cx - r * 0.9, cy + r * 0.3)], colour,
           sw=r * 0.1)
    for k in (0.45, 0.8):
        p.path("M %.1f %.1f A %.1f %.1f 0 0 1 %.1f %.1f" % (cx + r * 0.3, cy - r * k, r * k, r * k, cx + r * 0.3,
                                                            cy + r * k), stroke=colour, sw=r * 0.14)


def slash(p, cx, cy, r):
    p.path("M %.1f %.1f L %.1f %.1f" % (cx - r, cy - r, cx + r, cy + r), stroke=INK, sw=r * 0.32)
    p.path("M %.1f %.1f L %.1f %.1f" % (cx - r, cy - r, cx + r, cy + r), stroke=RED, sw=r * 0.18)


def button(p, fill, draw=None):
    w, h = p.w, p.h
    p.rect(w * 0.03, h * 0.1, w * 0.94, h * 0.86, shade(fill, 0.7), r=min(w, h) * 0.3)
    p.rect(w * 0.03, h * 0.04, w * 0.94, h * 0.8, fill, r=min(w, h) * 0.3)
    p.rect(w * 0.1, h * 0.12, w * 0.8, h * 0.14, shade(fill, 1.35), r=min(w, h) * 0.07, stroke=None, opacity=0.7)
    if draw:
        draw(p)


def burst(p, fill, points=10):
    w, h = p.w, p.h
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        k = 0.48 if i % 2 == 0 else 0.28
        pts.append((w / 2 + math.cos(a) * w * k, h / 2 + math.sin(a) * h * k))
    p.poly(pts, fill)
    p.circle(w / 2, h / 2, min(w, h) * 0.16, WHITE, stroke=None, opacity=0.8)


# ------------------------------------------------------------------ furniture

def furniture(p, kind, c):
    w, h = p.w, p.h
    sw = p.sw
    if kind == "Sofa":
        p.rect(w * 0.1, h * 0.15, w * 0.8, h * 0.5, shade(c, 0.9), r=h * 0.15)
        p.rect(w * 0.02, h * 0.4, w * 0.18, h * 0.45, c, r=h * 0.1)
        p.rect(w * 0.8, h * 0.4, w * 0.18, h * 0.45, c, r=h * 0.1)
        p.rect(w * 0.17, h * 0.5, w * 0.66, h * 0.3, shade(c, 1.2), r=h * 0.08)
        p.path("M %.1f %.1f L %.1f %.1f" % (w * 0.5, h * 0.5, w * 0.5, h * 0.8), sw=sw * 0.7)
        for x in (0.1, 0.85):
            p.rect(w * x, h * 0.85, w * 0.05, h * 0.12, WOOD_DARK, stroke=None)
    elif kind == "Tea Table":
        p.ellipse(w * 0.5, h * 0.4, w * 0.46, h * 0.12, shade(c, 1.2))
        p.rect(w * 0.44, h * 0.45, w * 0.12, h * 0.38, c)
        p.ellipse(w * 0.5, h * 0.88, w * 0.3, h * 0.07, c)
        p.ellipse(w * 0.68, h * 0.28, w * 0.08, h * 0.05, WHITE)
        p.rect(w * 0.62, h * 0.18, w * 0.12, h * 0.1, WHITE, r=3)
    elif kind == "Bed":
        p.rect(w * 0.04, h * 0.15, w * 0.14, h * 0.82, WOOD, r=w * 0.03)
        p.rect(w * 0.12, h * 0.45, w * 0.84, h * 0.35, WHITE, r=h * 0.1)
        p.rect(w * 0.4, h * 0.38, w * 0.56, h * 0.42, c, r=h * 0.12)
        p.ellipse(w * 0.26, h * 0.45, w * 0.1, h * 0.1, WHITE)
        p.rect(w * 0.1, h * 0.78, w * 0.86, h * 0.12, WOOD, r=3)
    elif kind == "Wardrobe":
        p.rect(w * 0.06, h * 0.04, w * 0.88, h * 0.9, c, r=w * 0.06)
        p.path("M %.1f %.1f L %.1f %.1f" % (w * 0.5, h * 0.08, w * 0.5, h * 0.9), sw=sw)
        for x in (0.4, 0.6):
            p.circle(w * x, h * 0.5, w * 0.04, GOLD, sw=sw * 0.5)
        p.rect(w * 0.12, h * 0.1, w * 0.3, h * 0.08, shade(c, 1.3), stroke=None, opacity=0.6)
    elif kind == "Lamp":
        p.poly([(w * 0.25, h * 0.05), (w * 0.75, h * 0.05), (w * 0.9, h * 0.45), (w * 0.1, h * 0.45)], c)
        p.rect(w * 0.45, h * 0.45, w * 0.1, h * 0.4, WOOD_DARK)
        p.ellipse(w * 0.5, h * 0.9, w * 0.28, h * 0.07, WOOD_DARK)
        p.ellipse(w * 0.5, h * 0.5, w * 0.35, h * 0.06, shade(c, 1.4), stroke=None, opacity=0.6)
    elif kind == "Rug":
        p.ellipse(w * 0.5, h * 0.6, w * 0.47, h * 0.35, c)
        p.ellipse(w * 0.5, h * 0.6, w * 0.33, h * 0.22, shade(c, 1.3))
        p.ellipse(w * 0.5, h * 0.6, w * 0.15, h * 0.1, GOLD, stroke=None)
    elif kind == "Potted Plant":
        for dx, dy in ((-0.2, 0.3), (0.2, 0.3), (0, 0.18)):
            p.ellipse(w * (0.5 + dx), h * dy, w * 0.18, h * 0.16, c)
        p.poly([(w * 0.25, h * 0.5), (w * 0.75, h * 0.5), (w * 0.66, h * 0.95), (w * 0.34, h * 0.95)], "#d9774b")
    elif kind == "Bookshelf":
        p.rect(w * 0.06, h * 0.04, w * 0.88, h * 0.92, c, r=w * 0.04)
        colours = (RED, BLUE, GOLD, GREEN, "#c77dcf")
        for row in range(3):
            y = h * (0.1 + row * 0.29)
            p.rect(w * 0.14, y, w * 0.72, h * 0.24, shade(c, 0.7), stroke=None)
            for i in range(4):
                p.rect(w * (0.17 + i * 0.17), y + h * 0.04, w * 0.13, h * 0.2, colours[(row + i) % 5], r=2, sw=sw * 0.5)
    elif kind == "Armchair":
        p.rect(w * 0.15, h * 0.08, w * 0.7, h * 0.6, shade(c, 0.9), r=w * 0.2)
        p.rect(w * 0.04, h * 0.4, w * 0.2, h * 0.45, c, r=w * 0.08)
        p.rect(w * 0.76, h * 0.4, w * 0.2, h * 0.45, c, r=w * 0.08)
        p.rect(w * 0.2, h * 0.52, w * 0.6, h * 0.3, shade(c, 1.25), r=w * 0.08)
        for x in (0.12, 0.8):
            p.rect(w * x, h * 0.85, w * 0.08, h * 0.12, WOOD_DARK, stroke=None)
    elif kind == "Chest":
        p.rect(w * 0.08, h * 0.35, w * 0.84, h * 0.6, c, r=w * 0.05)
        p.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (w * 0.08, h * 0.4, w * 0.5, h * 0.0, w * 0.92, h * 0.4),
               fill=shade(c, 1.15))
        p.rect(w * 0.42, h * 0.35, w * 0.16, h * 0.2, GOLD, r=3)
        for x in (0.22, 0.78):
            p.rect(w * x - w * 0.03, h * 0.2, w * 0.06, h * 0.75, shade(c, 0.7), stroke=None)
    elif kind == "Curtain":
        p.rect(w * 0.02, h * 0.03, w * 0.96, h * 0.07, WOOD_DARK, r=3)
        p.rect(w * 0.25, h * 0.1, w * 0.5, h * 0.8, SKY, sw=sw * 0.6)
        for x0, x1 in ((0.05, 0.4), (0.6, 0.95)):
            p.path("M %.1f %.1f L %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (
                w * x0, h * 0.1, w * x1, h * 0.1, w * (x0 + x1) / 2, h * 0.55, w * (x1 if x0 < 0.5 else x0), h * 0.95,
                w * (x0 if x0 < 0.5 else x1), h * 0.7, w * x0, h * 0.1), fill=c)
    elif kind == "Painting":
        p.rect(w * 0.06, h * 0.06, w * 0.88, h * 0.88, shade(c, 0.8), r=w * 0.04)
        p.rect(w * 0.16, h * 0.16, w * 0.68, h * 0.68, SKY, sw=sw * 0.6)
        p.poly([(w * 0.16, h * 0.84), (w * 0.4, h * 0.45), (w * 0.58, h * 0.7), (w * 0.7, h * 0.55), (w * 0.84, h * 0.84)],
               GREEN, sw=sw * 0.6)
        p.circle(w * 0.68, h * 0.32, w * 0.08, GOLD, stroke=None)
    elif kind == "Shelf":
        p.rect(w * 0.04, h * 0.6, w * 0.92, h * 0.12, c, r=3)
        for x in (0.15, 0.8):
            p.poly([(w * x, h * 0.72), (w * (x + 0.06), h * 0.72), (w * x, h * 0.92)], shade(c, 0.7))
        p.rect(w * 0.15, h * 0.3, w * 0.15, h * 0.3, BLUE, r=3)
        p.circle(w * 0.5, h * 0.48, h * 0.12, RED)
        p.rect(w * 0.65, h * 0.38, w * 0.2, h * 0.22, GOLD, r=3)
    elif kind == "Stool":
        p.ellipse(w * 0.5, h * 0.3, w * 0.4, h * 0.12, c)
        for x0, x1 in ((0.22, 0.12), (0.5, 0.5), (0.78, 0.88)):
            p.path("M %.1f %.1f L %.1f %.1f" % (w * x0, h * 0.38, w * x1, h * 0.95), stroke=shade(c, 0.7), sw=w * 0.07)
    elif kind == "Vase":
        p.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (
            w * 0.4, h * 0.3, w * 0.1, h * 0.6, w * 0.3, h * 0.95, w * 0.5, h * 0.97, w * 0.7, h * 0.95,
            w * 0.9, h * 0.6, w * 0.6, h * 0.3, w * 0.5, h * 0.28, w * 0.4, h * 0.3), fill=c)
        for x, col in ((0.4, RED), (0.5, GOLD), (0.6, "#f7a1c4")):
            p.path("M %.1f %.1f L %.1f %.1f" % (w * 0.5, h * 0.3, w * x, h * 0.12), stroke=GREEN, sw=sw * 0.7)
            p.circle(w * x, h * 0.1, h * 0.07, col, sw=sw * 0.6)
    elif kind == "Wall Clock":
        p.circle(w * 0.5, h * 0.5, min(w, h) * 0.44, c)
        mark_clock(p, w * 0.5, h * 0.5, min(w, h) * 0.34)
    elif kind == "Zoda's Banner":
        p.rect(w * 0.05, h * 0.04, w * 0.9, h * 0.06, WOOD_DARK, r=2)
        p.poly([(w * 0.15, h * 0.1), (w * 0.85, h * 0.1), (w * 0.85, h * 0.95), (w * 0.5, h * 0.78), (w * 0.15, h * 0.95)], c)
        star(p, w * 0.5, h * 0.42, min(w, h) * 0.22, min(w, h) * 0.1, 5, GOLD)
    else:
        p.rect(w * 0.1, h * 0.1, w * 0.8, h * 0.8, c, r=w * 0.1)


def thumbnail(p, draw):
    """A catalogue thumbnail: a rounded card with the item centred on it."""
    p.rect(p.w * 0.04, p.h * 0.04, p.w * 0.92, p.h * 0.92, "#fbf1de", r=p.w * 0.16)
    draw()


def inset(p, x, y, w, h, draw):
    """Draws a picture of w x h units at (x, y) inside p."""
    inner = Pic(w, h)
    inner.sw = p.sw
    draw(inner)
    p.add('<g transform="translate(%.1f %.1f)">%s</g>' % (x, y, "".join(inner.parts)))


def fit_inset(p, aspect, draw, margin=0.16):
    """An inner picture of the given width/height ratio, centred and as large as fits."""
    room = 1 - 2 * margin
    w = p.w * room
    h = w / aspect
    if h > p.h * room:
        h = p.h * room
        w = h * aspect
    inset(p, (p.w - w) / 2, (p.h - h) / 2, w, h, draw)


# ------------------------------------------------------------------ walls and roofs

def wall(p, style, c):
    w, h = p.w, p.h
    p.rect(0, 0, w, h, c, stroke=None)
    sw = max(1.5, min(w, h) * 0.012)
    if style == "Pine Boards":
        for i in range(1, 10):
            p.path("M %.1f 0 L %.1f %.1f" % (w * i / 10, w * i / 10, h), stroke=shade(c, 0.75), sw=sw)
    elif style == "Rose Paper":
        for i in range(6):
            for j in range(6):
                p.circle(w * (i + 0.5 + (j % 2) * 0.5) / 6, h * (j + 0.5) / 6, min(w, h) * 0.025, shade(c, 0.8),
                         stroke=None)
    elif style == "Mint Wash":
        for j in range(1, 6):
            p.path("M 0 %.1f Q %.1f %.1f %.1f %.1f T %.1f %.1f" % (h * j / 6, w * 0.25, h * j / 6 - h * 0.03, w * 0.5,
                                                                  h * j / 6, w, h * j / 6), stroke=shade(c, 1.15), sw=sw * 2)
    elif style == "Blue Stripes":
        for i in range(0, 10, 2):
            p.rect(w * i / 10, 0, w / 10, h, shade(c, 0.85), stroke=None)
    elif style == "Field Stone":
        for j in range(5):
            for i in range(5):
                x = w * (i + (j % 2) * 0.5 - 0.25) / 5
                p.rect(x + 2, h * j / 5 + 2, w / 5 - 4, h / 5 - 4, shade(c, 0.9 + ((i + j) % 3) * 0.06), r=min(w, h) * 0.03,
                       stroke=shade(c, 0.65), sw=sw)
    else:  # Plain Plaster
        for x, y in ((0.2, 0.3), (0.7, 0.6), (0.4, 0.8)):
            p.ellipse(w * x, h * y, w * 0.08, h * 0.03, shade(c, 0.92), stroke=None)
    p.rect(0, h * 0.93, w, h * 0.07, WOOD, stroke=None)
    p.rect(0, 0, w, h, "none", sw=sw * 2)


def roof(p, style, c):
    w, h = p.w, p.h
    p.poly([(w * 0.01, h * 0.98), (w * 0.5, h * 0.03), (w * 0.99, h * 0.98)], c)
    sw = p.sw * 0.7
    if style == "Thatch":
        for i in range(1, 8):
            x = w * i / 8
            p.path("M %.1f %.1f L %.1f %.1f" % (w * 0.5, h * 0.06, x, h * 0.97), stroke=shade(c, 0.75), sw=sw)
    elif style == "Red Tiles" or style == "Slate":
        for j in range(1, 5):
            y = h * (0.03 + 0.95 * j / 5)
            half = w * 0.49 * j / 5
            p.path("M %.1f %.1f L %.1f %.1f" % (w * 0.5 - half, y, w * 0.5 + half, y), stroke=shade(c, 0.7), sw=sw)
            for k in range(-j + 1, j):
                x = w * 0.5 + k * half / max(1, j)
                p.path("M %.1f %.1f L %.1f %.1f" % (x, y, x, y - h * 0.95 / 5 * 0.6), stroke=shade(c, 0.7), sw=sw * 0.6)
    else:  # Moss Green
        for x, y, r in ((0.35, 0.7, 0.06), (0.6, 0.5, 0.05), (0.7, 0.8, 0.07), (0.45, 0.4, 0.04)):
            p.ellipse(w * x, h * y, w * r, h * r * 1.5, shade(c, 1.25), stroke=None)
    p.rect(w * 0.44, h * 0.45, w * 0.12, h * 0.2, SKY, r=w * 0.02, sw=sw)


# ------------------------------------------------------------------ backgrounds

def loading_notice(p, accent):
    """The loading screen's card: a friendly scene of a little house under a hill."""
    w, h = p.w, p.h
    # No bar-like tab or row of dots: the progress is the text under the card.
    p.rect(w * 0.02, h * 0.04, w * 0.96, h * 0.92, "#fbf1de", r=h * 0.15)
    p.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (w * 0.2, h * 0.85, w * 0.45, h * 0.25, w * 0.7, h * 0.85),
           fill=GRASS)
    inset(p, w * 0.52, h * 0.3, w * 0.2, h * 0.55, lambda q: house(q, "#f3e2c4", accent))


# ------------------------------------------------------------------ the rest of the village and the screens

def cloud(p):
    w, h = p.w, p.h
    for cx, cy, rx, ry in ((0.3, 0.62, 0.24, 0.32), (0.52, 0.45, 0.26, 0.4), (0.72, 0.6, 0.22, 0.3)):
        p.ellipse(w * cx, h * cy, w * rx, h * ry, WHITE, stroke="#d6e6f2", sw=p.sw * 0.6)
    p.rect(w * 0.1, h * 0.6, w * 0.8, h * 0.3, WHITE, r=h * 0.15, stroke=None)


def meadow(p, colour=GRASS):
    """A wide stretch of grass: flat, so it survives any stretch."""
    w, h = p.w, p.h
    p.rect(0, 0, w, h, colour, stroke=None)
    p.rect(0, 0, w, h * 0.012, shade(colour, 1.15), stroke=None)


def hills(p, colour="#8cc07a"):
    w, h = p.w, p.h
    d = "M 0 %.1f" % h
    n = 24
    for i in range(n):
        x0, x1 = w * i / n, w * (i + 1) / n
        top = h * (0.15 + 0.25 * ((i * 7) % 3) / 2)
        d += " Q %.1f %.1f %.1f %.1f" % ((x0 + x1) / 2, top - h * 0.2, x1, h * 0.55)
    d += " L %.1f %.1f Z" % (w, h)
    p.path(d, fill=colour, stroke=None)


def road(p):
    w, h = p.w, p.h
    p.rect(0, h * 0.1, w, h * 0.8, "#d9c59a", stroke=None)
    p.rect(0, h * 0.1, w, h * 0.08, "#c2ab7c", stroke=None)
    for i in range(60):
        x = w * ((i * 29) % 100) / 100
        p.ellipse(x, h * (0.35 + ((i * 17) % 40) / 100), w * 0.002, h * 0.05, "#b89c6a", stroke=None)


def dust(p):
    w, h = p.w, p.h
    for i, (cx, cy, r) in enumerate(((0.2, 0.7, 0.16), (0.4, 0.55, 0.22), (0.62, 0.6, 0.2), (0.8, 0.72, 0.15),
                                     (0.5, 0.8, 0.18))):
        p.ellipse(w * cx, h * cy, w * r, h * r * 1.6, "#e6d9bf", stroke="#cbb894", sw=p.sw * 0.5, opacity=0.85)


def sign(p, draw, board="#f6e7c8"):
    """A wooden sign on a post with a picture on its board."""
    w, h = p.w, p.h
    p.rect(w * 0.46, h * 0.55, w * 0.08, h * 0.43, WOOD_DARK, r=2)
    p.rect(w * 0.04, h * 0.04, w * 0.92, h * 0.62, WOOD, r=min(w, h) * 0.12)
    p.rect(w * 0.09, h * 0.1, w * 0.82, h * 0.5, board, r=min(w, h) * 0.09, sw=p.sw * 0.6)
    draw(p, w / 2, h * 0.35, min(w * 0.3, h * 0.22))


def tap_bubble(p, draw, fill=GOLD):
    """A bright call-out that asks for a tap: a rounded bubble with a picture and a tapping hand."""
    w, h = p.w, p.h
    p.rect(w * 0.04, h * 0.06, w * 0.92, h * 0.82, fill, r=h * 0.38)
    p.rect(w * 0.1, h * 0.14, w * 0.8, h * 0.2, shade(fill, 1.35), r=h * 0.1, stroke=None, opacity=0.7)
    r = h * 0.3
    draw(p, w * 0.35, h * 0.47, r)
    mark_hand(p, w * 0.68, h * 0.55, r * 0.9)


def panel(p, fill, rim=None, r=None):
    w, h = p.w, p.h
    rr = min(w, h) * 0.12 if r is None else r
    p.rect(w * 0.02, h * 0.04, w * 0.96, h * 0.94, shade(fill, 0.8) if rim is None else rim, r=rr)
    p.rect(w * 0.02, h * 0.02, w * 0.96, h * 0.9, fill, r=rr, stroke=None)


def ring(p, colour, opacity=0.85, dashed=False):
    w, h = p.w, p.h
    p.ellipse(w / 2, h * 0.82, w * 0.44, h * 0.12, colour, stroke=None, opacity=0.35)
    extra = ' stroke-dasharray="%.1f %.1f"' % (w * 0.08, w * 0.05) if dashed else ""
    p.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="none" stroke="%s" stroke-width="%.1f" '
          'opacity="%.2f"%s/>' % (w / 2, h * 0.82, w * 0.44, h * 0.12, colour, w * 0.04, opacity, extra))


def arrow_down(p, colour=GOLD):
    w, h = p.w, p.h
    p.poly([(w * 0.08, h * 0.08), (w * 0.92, h * 0.08), (w * 0.5, h * 0.92)], colour)


def pointer(p):
    """The guide's pointer: a round hand pointing down at what to tap, with a soft glow."""
    w, h = p.w, p.h
    p.circle(w * 0.5, h * 0.42, w * 0.44, GOLD, stroke=None, opacity=0.35)
    cx = w * 0.5
    # finger pointing down, its tip at the bottom edge
    p.rect(cx - w * 0.1, h * 0.48, w * 0.2, h * 0.5, SKIN, r=w * 0.1, sw=w * 0.035)
    p.rect(cx - w * 0.3, h * 0.12, w * 0.6, h * 0.46, SKIN, r=w * 0.2, sw=w * 0.035)
    for i in range(3):
        x = cx - w * 0.2 + i * w * 0.13
        p.path("M %.1f %.1f L %.1f %.1f" % (x, h * 0.14, x, h * 0.3), sw=w * 0.025)
    p.rect(cx - w * 0.34, h * 0.02, w * 0.68, h * 0.14, BLUE, r=w * 0.05, sw=w * 0.035)


def member_slot(p):
    w, h = p.w, p.h
    p.ellipse(w / 2, h * 0.9, w * 0.42, h * 0.07, "#000000", stroke=None, opacity=0.15)
    p.circle(w / 2, h * 0.3, w * 0.24, "#d9d2c4", stroke="#b3a994", sw=p.sw)
    p.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (w * 0.14, h * 0.88, w * 0.5, h * 0.3, w * 0.86, h * 0.88),
           fill="#d9d2c4", stroke="#b3a994", sw=p.sw)


def empty_slot(p, fill="#efe6d3"):
    w, h = p.w, p.h
    p.circle(w / 2, h / 2, min(w, h) * 0.44, fill, stroke="#b3a994", sw=p.sw * 1.5)
    mark_plus(p, w / 2, h / 2, min(w, h) * 0.2, colour="#b3a994")


def stage_token(p, state):
    w, h = p.w, p.h
    fill = {"locked": "#a8a29a", "open": "#fbf1de", "selected": GOLD, "boss": "#6e4a58"}[state]
    p.circle(w / 2, h * 0.54, w * 0.42, shade(fill, 0.75))
    p.circle(w / 2, h * 0.48, w * 0.42, fill)
    p.circle(w / 2, h * 0.4, w * 0.26, shade(fill, 1.2), stroke=None, opacity=0.6)
    # the stage's number is written in the middle: marks keep to the rim
    if state == "boss":
        p.poly([(w * 0.3, h * 0.14), (w * 0.37, h * 0.02), (w * 0.44, h * 0.11), (w * 0.5, h * 0.0),
                (w * 0.56, h * 0.11), (w * 0.63, h * 0.02), (w * 0.7, h * 0.14)], GOLD, sw=p.sw * 0.7)
    if state in ("locked", "boss"):
        mark_lock(p, w * 0.8, h * 0.74, w * 0.13)
    elif state == "selected":
        star(p, w * 0.8, h * 0.2, w * 0.14, w * 0.06, 5, WHITE)


def map_view(p, colour):
    w, h = p.w, p.h
    p.rect(0, 0, w, h, shade(colour, 1.6), stroke=None)
    for i in range(26):
        x, y = w * ((i * 37 + 11) % 100) / 100, h * ((i * 61 + 7) % 100) / 100
        r = h * (0.035 + (i % 3) * 0.01)
        p.ellipse(x, y, r, r * 1.1, shade(colour, 1.0 + (i % 3) * 0.15), stroke=shade(colour, 0.7), sw=p.sw * 0.6)
    p.path("M %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f S %.1f %.1f %.1f %.1f" % (
        w * 0.5, h, w * 0.1, h * 0.8, w * 0.9, h * 0.6, w * 0.5, h * 0.45, w * 0.2, h * 0.15, w * 0.55, 0),
        stroke="#f1dfb4", sw=h * 0.035)
    p.ellipse(w * 0.75, h * 0.82, w * 0.08, h * 0.05, "#7fc0e6", sw=p.sw * 0.6)


def battlefield(p, colour):
    """A landscape field: sky, a line of trees, the ground the two sides stand on."""
    w, h = p.w, p.h
    for i in range(6):
        p.rect(0, h * 0.07 * i, w, h * 0.07 + 1, shade("#a9d8f0", 1 + 0.05 * i), stroke=None)
    p.circle(w * 0.86, h * 0.1, h * 0.06, "#fff3b0", stroke=None)
    for x, y in ((0.12, 0.1), (0.4, 0.06), (0.62, 0.13)):
        p.ellipse(w * x, h * y, h * 0.12, h * 0.035, WHITE, stroke=None)
    p.rect(0, h * 0.36, w, h * 0.1, shade(colour, 0.75), stroke=None)
    n = 22
    for i in range(n):
        x = w * (i + 0.5) / n
        y = h * (0.33 + 0.03 * ((i * 5) % 3))
        p.ellipse(x, y, w * 0.032, h * 0.1, shade(colour, 0.8 + 0.08 * ((i * 3) % 3)), stroke=None)
        p.rect(x - h * 0.01, y + h * 0.06, h * 0.02, h * 0.06, WOOD_DARK, stroke=None)
    p.rect(0, h * 0.44, w, h * 0.56, shade(colour, 1.35), stroke=None)
    p.rect(0, h * 0.44, w, h * 0.02, shade(colour, 1.15), stroke=None)
    # the two sides' ground, worn by feet, and a path between them
    p.ellipse(w * 0.27, h * 0.66, w * 0.2, h * 0.14, shade(colour, 1.55), stroke=None)
    p.ellipse(w * 0.73, h * 0.66, w * 0.2, h * 0.14, shade(colour, 1.55), stroke=None)
    p.path("M 0 %.1f Q %.1f %.1f %.1f %.1f" % (h * 0.9, w * 0.5, h * 0.78, w, h * 0.92), stroke="#d9c28f", sw=h * 0.05)
    for i in range(40):
        x, y = w * ((i * 37) % 100) / 100, h * (0.5 + ((i * 53) % 48) / 100)
        p.path("M %.1f %.1f l %.1f %.1f l %.1f %.1f" % (x, y, h * 0.012, -h * 0.012, h * 0.012, h * 0.012),
               stroke=shade(colour, 0.9), sw=max(2, h * 0.005))
    for i in range(14):
        x, y = w * ((i * 29 + 7) % 100) / 100, h * (0.55 + ((i * 41) % 40) / 100)
        p.circle(x, y, h * 0.008, (GOLD, WHITE, RED)[i % 3], stroke=None)


def house_sky(p):
    """The house's sky, lighter towards the horizon in bands."""
    w, h = p.w, p.h
    n = 10
    for i in range(n):
        p.rect(0, h * i / n, w, h / n + 1, shade("#8cc4ea", 1 + 0.04 * i), stroke=None)
    for x, y, r in ((0.1, 0.2, 0.05), (0.3, 0.35, 0.04), (0.55, 0.15, 0.06), (0.8, 0.3, 0.05), (0.92, 0.12, 0.03)):
        p.ellipse(w * x, h * y, w * r, h * r * 0.8, WHITE, stroke=None, opacity=0.8)
        p.ellipse(w * (x + r * 0.6), h * (y + r * 0.3), w * r * 0.7, h * r * 0.6, WHITE, stroke=None, opacity=0.8)


def editor_backdrop(p):
    """Behind the house editor's walls: the house's timber frame, upright planks that any stretch keeps."""
    w, h = p.w, p.h
    n = 48
    for i in range(n):
        p.rect(w * i / n, 0, w / n + 1, h, shade("#4a3a2e", 0.9 + 0.1 * ((i * 7) % 3)), stroke=None)
        p.rect(w * i / n, 0, max(2, w * 0.002), h, "#2e241c", stroke=None)
    p.rect(0, 0, w, h * 0.03, "#6b4c33", stroke=None)
    p.rect(0, h * 0.97, w, h * 0.03, "#6b4c33", stroke=None)


def house_yard(p):
    """The ground in front of the house: grass in stripes, a fence, a path to the door, flowers."""
    w, h = p.w, p.h
    for i in range(8):
        p.rect(0, h * i / 8, w, h / 8 + 1, shade(GRASS, 1.05 - 0.03 * i + 0.04 * (i % 2)), stroke=None)
    for i in range(int(w / (h * 0.06))):
        x = i * h * 0.06
        if abs(x - w / 2) < h * 0.1:
            continue
        p.rect(x, h * 0.005, h * 0.012, h * 0.06, WOOD, stroke=None)
    p.rect(0, h * 0.02, w * 0.5 - h * 0.1, h * 0.01, WOOD_DARK, stroke=None)
    p.rect(w * 0.5 + h * 0.1, h * 0.02, w * 0.5 - h * 0.1, h * 0.01, WOOD_DARK, stroke=None)
    p.poly([(w * 0.5 - h * 0.05, 0), (w * 0.5 + h * 0.05, 0), (w * 0.5 + h * 0.2, h), (w * 0.5 - h * 0.2, h)],
           "#d9c28f", stroke=None)
    for i in range(12):
        y = h * (0.08 + i * 0.08)
        p.ellipse(w * 0.5 + (h * 0.02 if i % 2 else -h * 0.02), y, h * (0.04 + i * 0.01), h * 0.02, STONE,
                  stroke=None)
    for i in range(60):
        x, y = w * ((i * 37 + 3) % 100) / 100, h * (0.1 + ((i * 53) % 85) / 100)
        if abs(x - w / 2) < h * 0.25:
            continue
        p.circle(x, y, h * 0.012, (GOLD, WHITE, RED, "#f29ac1")[i % 4], stroke=None)


def effect(p, kind):
    w, h = p.w, p.h
    if kind == "fire":
        p.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (
            w * 0.5, h * 0.95, w * 0.08, h * 0.8, w * 0.3, h * 0.35, w * 0.38, h * 0.55, w * 0.5, h * 0.05,
            w * 0.62, h * 0.55, w * 0.7, h * 0.35, w * 0.92, h * 0.8, w * 0.5, h * 0.95), fill="#f5803e")
        p.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (
            w * 0.5, h * 0.9, w * 0.25, h * 0.75, w * 0.5, h * 0.4, w * 0.75, h * 0.75, w * 0.5, h * 0.9),
            fill=GOLD, stroke=None)
    else:  # a storm: a cloud with lightning
        p.ellipse(w * 0.5, h * 0.3, w * 0.4, h * 0.2, "#8f9bb3")
        p.ellipse(w * 0.35, h * 0.32, w * 0.2, h * 0.14, "#a6b1c6", stroke=None)
        p.poly([(w * 0.52, h * 0.42), (w * 0.36, h * 0.7), (w * 0.5, h * 0.7), (w * 0.4, h * 0.97),
                (w * 0.68, h * 0.6), (w * 0.54, h * 0.6), (w * 0.64, h * 0.42)], GOLD)
        for x in (0.2, 0.8):
            p.path("M %.1f %.1f L %.1f %.1f" % (w * x, h * 0.55, w * (x - 0.06), h * 0.75), stroke=BLUE, sw=w * 0.03)


def mission_thumb(p, kind, colour):
    w, h = p.w, p.h
    p.rect(w * 0.04, h * 0.04, w * 0.92, h * 0.92, shade(colour, 1.5), r=w * 0.18)
    cx, cy, r = w / 2, h * 0.52, w * 0.3
    if kind == 0:    # a basket of wood
        p.rect(cx - r, cy, r * 2, r * 0.9, WOOD, r=r * 0.2)
        for i in range(3):
            p.circle(cx - r * 0.6 + i * r * 0.6, cy - r * 0.1, r * 0.28, shade(WOOD, 1.2))
    elif kind == 1:  # herbs
        for a in (-0.5, 0, 0.5):
            p.ellipse(cx + math.sin(a) * r * 0.7, cy - r * 0.4, r * 0.25, r * 0.55, GREEN)
        p.path("M %.1f %.1f L %.1f %.1f" % (cx, cy + r, cx, cy - r * 0.2), stroke=shade(GREEN, 0.6), sw=r * 0.12)
    elif kind == 2:  # logs
        for i in range(2):
            p.rect(cx - r, cy - r * 0.5 + i * r * 0.6, r * 2, r * 0.5, WOOD, r=r * 0.25)
            p.circle(cx + r * 0.85, cy - r * 0.25 + i * r * 0.6, r * 0.22, shade(WOOD, 1.4))
    elif kind == 3:  # a market bag with a coin
        p.rect(cx - r * 0.8, cy - r * 0.4, r * 1.6, r * 1.3, "#e8c28f", r=r * 0.3)
        p.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f" % (cx - r * 0.4, cy - r * 0.4, cx, cy - r * 1.2, cx + r * 0.4,
                                                      cy - r * 0.4), sw=r * 0.12)
        mark_coin(p, cx, cy + r * 0.25, r * 0.4)
    elif kind == 4:  # a paw print
        p.ellipse(cx, cy + r * 0.3, r * 0.5, r * 0.4, shade(colour, 0.6))
        for dx, dy in ((-0.55, -0.3), (-0.2, -0.65), (0.2, -0.65), (0.55, -0.3)):
            p.circle(cx + dx * r, cy + dy * r, r * 0.18, shade(colour, 0.6))
    else:            # a cave mouth
        p.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (cx - r * 1.1, cy + r, cx, cy - r * 1.6, cx + r * 1.1, cy + r),
               fill=STONE)
        p.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (cx - r * 0.5, cy + r, cx, cy - r * 0.5, cx + r * 0.5, cy + r),
               fill="#2e2a33")


def icon_tile(p, draw, fill="#fbf1de"):
    w, h = p.w, p.h
    p.rect(w * 0.05, h * 0.05, w * 0.9, h * 0.9, fill, r=w * 0.2)
    draw(p, w / 2, h / 2, w * 0.32)


def mark_stone(p, cx, cy, r, colour="#8e63d6"):
    p.poly([(cx, cy - r), (cx + r * 0.75, cy - r * 0.2), (cx + r * 0.45, cy + r * 0.85), (cx - r * 0.45, cy + r * 0.85),
            (cx - r * 0.75, cy - r * 0.2)], colour, sw=r * 0.12)
    p.poly([(cx, cy - r * 0.7), (cx + r * 0.35, cy - r * 0.1), (cx, cy + r * 0.6), (cx - r * 0.35, cy - r * 0.1)],
           shade(colour, 1.4), stroke=None)


def mark_log(p, cx, cy, r):
    p.rect(cx - r, cy - r * 0.45, r * 1.8, r * 0.9, WOOD, r=r * 0.4, sw=r * 0.12)
    p.ellipse(cx + r * 0.8, cy, r * 0.35, r * 0.45, shade(WOOD, 1.4), sw=r * 0.1)
    p.ellipse(cx + r * 0.8, cy, r * 0.12, r * 0.16, WOOD, stroke=None)


def switch_button(p, icon, on):
    """A sound switch: bright with its icon when on, grey with the icon struck out when off."""
    w, h = p.w, p.h
    fill = GREEN if on else "#9a948c"
    p.rect(w * 0.02, h * 0.1, w * 0.96, h * 0.86, shade(fill, 0.7), r=h * 0.4)
    p.rect(w * 0.02, h * 0.04, w * 0.96, h * 0.8, fill, r=h * 0.4)
    r = h * 0.3
    icon(p, h * 0.45, h * 0.44, r, WHITE if on else "#e4dfd8")
    if not on:
        slash(p, h * 0.45, h * 0.44, r * 0.95)


# ------------------------------------------------------------------ the interface kit

# Width-to-height shapes the kit's panels and buttons are drawn in; a box
# wears the nearest (the scenes pick it by the same list).
KIT_PANEL_ASPECTS = (0.25, 0.35, 0.5, 0.7, 1, 1.4, 2, 2.8, 4, 5.6, 8, 11, 16)
KIT_BUTTON_ASPECTS = (1, 1.4, 2, 2.8, 4, 5.6, 8)


def kit_panel(p):
    """A panel of the kit: a light rounded board on a darker bevel, drawn in greys so its colour comes from
    the tint."""
    w, h = p.w, p.h
    r = min(w, h) * 0.07
    e = min(w, h) * 0.025
    p.rect(e * 0.5, e * 1.4, w - e, h - e * 1.9, "#a9a9a9", r=r, sw=e * 0.6)
    p.rect(e * 0.5, e * 0.5, w - e, h - e * 2.2, "#f4f4f4", r=r, stroke=None)
    p.rect(e * 1.6, e * 1.5, w - e * 3.2, h - e * 4.4, "#ffffff", r=r * 0.8, stroke="#d8d8d8", sw=e * 0.35)


def kit_button(p):
    """A button of the kit: a rounded pill on a darker bevel with a light streak along its top."""
    w, h = p.w, p.h
    r = h * 0.32
    e = h * 0.05
    p.rect(e * 0.6, e * 1.6, w - e * 1.2, h - e * 2.2, "#8a8a8a", r=r, sw=e * 0.7)
    p.rect(e * 0.6, e * 0.6, w - e * 1.2, h - e * 3.0, "#e6e6e6", r=r, stroke=None)
    p.rect(e * 2.4, e * 1.6, w - e * 4.8, h * 0.22, "#ffffff", r=h * 0.11, stroke=None, opacity=0.9)


def kit_badge(p, fill, draw):
    w, h = p.w, p.h
    p.circle(w / 2, h * 0.53, w * 0.44, shade(fill, 0.7), sw=w * 0.04)
    p.circle(w / 2, h * 0.48, w * 0.44, fill, stroke=None)
    draw(p, w / 2, h * 0.5, w * 0.3)


def menu_members(p, cx, cy, r):
    for dx, c in ((-0.45, "#9b6fcf"), (0.45, "#4f8fcf"), (0, "#e8913a")):
        x = cx + r * dx
        p.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (x - r * 0.5, cy + r, x, cy - r * 0.1, x + r * 0.5, cy + r),
               fill=c, sw=r * 0.08)
        p.circle(x, cy - r * 0.3, r * 0.3, SKIN, sw=r * 0.08)


def menu_items(p, cx, cy, r):
    p.rect(cx - r, cy - r * 0.3, r * 2, r * 1.2, WOOD, r=r * 0.15, sw=r * 0.1)
    p.rect(cx - r * 1.05, cy - r * 0.7, r * 2.1, r * 0.5, shade(WOOD, 1.3), r=r * 0.15, sw=r * 0.1)
    p.rect(cx - r * 0.18, cy - r * 0.45, r * 0.36, r * 0.5, GOLD, r=r * 0.08, sw=r * 0.08)


def menu_battle(p, cx, cy, r):
    for s in (-1, 1):
        p.path("M %.1f %.1f L %.1f %.1f" % (cx - s * r * 0.8, cy + r * 0.8, cx + s * r * 0.7, cy - r * 0.7),
               stroke="#c9cdd2", sw=r * 0.28)
        p.path("M %.1f %.1f L %.1f %.1f" % (cx - s * r * 0.8, cy + r * 0.8, cx + s * r * 0.7, cy - r * 0.7),
               stroke="#eef1f4", sw=r * 0.12)
        p.path("M %.1f %.1f L %.1f %.1f" % (cx - s * r * 0.85, cy + r * 0.35, cx - s * r * 0.35, cy + r * 0.85),
               stroke=WOOD_DARK, sw=r * 0.2)


def menu_dispatch(p, cx, cy, r):
    p.poly([(cx - r * 0.9, cy - r * 0.7), (cx - r * 0.3, cy - r * 0.9), (cx + r * 0.3, cy - r * 0.7),
            (cx + r * 0.9, cy - r * 0.9), (cx + r * 0.9, cy + r * 0.7), (cx + r * 0.3, cy + r * 0.9),
            (cx - r * 0.3, cy + r * 0.7), (cx - r * 0.9, cy + r * 0.9)], "#f6e7c8", sw=r * 0.1)
    p.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f" % (cx - r * 0.6, cy + r * 0.4, cx, cy - r * 0.6, cx + r * 0.5,
                                                 cy - r * 0.2), stroke=RED, sw=r * 0.12)
    p.circle(cx + r * 0.5, cy - r * 0.2, r * 0.18, RED, sw=r * 0.06)


# ------------------------------------------------------------------ the list of pictures

UNIT = 100  # SVG units per world unit


def hexcol(c, default="#c8a070"):
    return c if isinstance(c, str) and c.startswith("#") and len(c) == 7 else default


def content(folder, name):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def kind_of(name):
    """The furniture drawing for a catalogue name (its words), or the plain one."""
    known = ("Sofa", "Tea Table", "Bed", "Wardrobe", "Lamp", "Rug", "Potted Plant", "Bookshelf", "Armchair",
             "Chest", "Curtain", "Painting", "Shelf", "Stool", "Vase", "Wall Clock", "Zoda's Banner")
    for k in known:
        if k in name:
            return k
    return name


def pictures(data):
    """{name: (width, height in world units, draw(p))} for every picture of the game."""
    out = {}

    def add(name, w, h, draw):
        out[name] = (w, h, draw)

    # people: the roster's faces, thumbnails and tags, village figures, battle figures
    roster = data["roster"].get("members", [])
    for m in roster:
        n = m["name"][0]
        if n not in MEMBERS:
            MEMBERS[n] = (hexcol(m.get("color")), "#5a4030", "round")
        tunic = MEMBERS[n][0]
        for f, mood in enumerate(("calm", "happy", "surprised", "worried", "shut", "fierce")[:max(1, m.get("faces", 4))]):
            add("%s_face%d" % (n, f), 2.56, 2.56, lambda p, n=n, mood=mood: portrait(p, n, mood))
        add(n + "_thumb", 1.28, 1.28, lambda p, n=n, t=tunic: portrait(p, n, "calm", frame=shade(t, 1.6)))
        add(n + "_tag", 0.64, 0.64, lambda p, n=n, t=tunic: portrait(p, n, "happy", frame=shade(t, 1.6)))
        add(n + " left", 1.5, 2.3, lambda p, n=n: figure(p, n, look=-1))
        add(n + " right", 1.5, 2.3, lambda p, n=n: figure(p, n, look=1))
    fighters = data["combatants"].get("members", [])
    for m in fighters:
        n = m["name"][0]
        if n not in MEMBERS:
            MEMBERS[n] = (hexcol(m.get("color")), "#5a4030", "round")
        tunic = MEMBERS[n][0]
        add(n, 1.2, 1.7, lambda p, n=n: figure(p, n, look=1))
        add(n + " attacks!", 1.4, 1.7, lambda p, n=n: figure(p, n, "attack", look=1))
        add(n + " SKILL!", 1.6, 1.8, lambda p, n=n: figure(p, n, "skill", look=1))
        add(n + " hit", 1.2, 1.7, lambda p, n=n: figure(p, n, "hit", look=1))
        add(n + " down", 1.7, 0.8, lambda p, n=n: figure_down(p, n))
        add(n + " runs", 1.2, 1.7, lambda p, n=n: figure(p, n, "run", look=1))
        add(n + "_turn", 0.8, 0.8, lambda p, n=n, t=tunic: portrait(p, n, "fierce", frame=shade(t, 1.5)))
        add(n + "_panel", 1.5, 1.5, lambda p, n=n, t=tunic: portrait(p, n, "calm", frame=shade(t, 1.6)))
        add(n + "_panel SKILL", 1.5, 1.5, lambda p, n=n, t=tunic: portrait(p, n, "happy", frame="#fff0a8", glow=True))
    for e in data["combatants"].get("enemies", []):
        n = e["name"][0]
        if n not in ENEMIES:
            ENEMIES[n] = hexcol(e.get("color"))
        add(n, 1.3, 1.5, lambda p, n=n: enemy(p, n))
        add(n + " attacks!", 1.5, 1.5, lambda p, n=n: enemy(p, n, "attack"))
        add(n + " hit", 1.3, 1.5, lambda p, n=n: enemy(p, n, "hit"))
        add(n + "_turn", 0.8, 0.8, lambda p, n=n: enemy_face(p, n))
        add(n + "_thumb", 1.2, 1.2, lambda p, n=n: enemy_face(p, n))

    # the catalogue: furniture with thumbnails, walls and roofs with theirs
    cat = data["catalogue"]
    for it in cat.get("DecoItems", []):
        img, th = it["Image"], it["Thumb"]
        c = hexcol(img.get("color"))
        k = kind_of(img["name"])
        add(img["name"], img["size"][0], img["size"][1], lambda p, k=k, c=c: furniture(p, k, c))
        aspect = img["size"][0] / img["size"][1]
        add(th["name"], th["size"][0], th["size"][1],
            lambda p, k=k, c=c, a=aspect: thumbnail(p, lambda: fit_inset(p, a, lambda q: furniture(q, k, c))))
    for it in cat.get("WallItems", []):
        img, th = it["Image"], it["Thumb"]
        c, style = hexcol(img.get("color")), it["Name"][0]
        add(img["name"], img["size"][0], img["size"][1], lambda p, s=style, c=c: wall(p, s, c))
        add(th["name"], th["size"][0], th["size"][1],
            lambda p, s=style, c=c: thumbnail(p, lambda: fit_inset(p, 1.3, lambda q: wall(q, s, c))))
    for it in cat.get("RoofItems", []):
        style = it["Name"][0]
        c = hexcol(it["Image1"].get("color"))
        for key in ("Image1", "Image2"):
            img = it[key]
            add(img["name"], img["size"][0], img["size"][1], lambda p, s=style, c=c: roof(p, s, c))
        th = it["Thumb"]
        add(th["name"], th["size"][0], th["size"][1],
            lambda p, s=style, c=c: thumbnail(p, lambda: fit_inset(p, 2.4, lambda q: roof(q, s, c))))

    # chapters, their map and battlefield
    add("Battlefield", 25.2, 10.8, lambda p: battlefield(p, "#4d7352"))
    for ch in data["chapters"].get("chapters", []):
        c = hexcol(ch.get("background"), "#3F6B45")
        add("Map " + ch["name"], 21.0, 10.8, lambda p, c=c: map_view(p, c))
        add("Battlefield " + ch["name"], 25.2, 10.8, lambda p, c=c: battlefield(p, c))

    # missions' thumbnails, by their place in the list
    for i, m in enumerate(data["dispatch"].get("missions", [])):
        add("DispatchThumb%d" % i, 0.9, 0.9, lambda p, i=i, c=hexcol(m.get("color")): mission_thumb(p, i % 6, c))
    add("DispatchSlotEmpty", 1.1, 1.1, lambda p: empty_slot(p))
    add("DispatchStateAway", 2.0, 0.8, lambda p: button(p, "#9a948c", lambda q: mark_clock(q, q.w * 0.5, q.h * 0.42,
                                                                                           q.h * 0.26)))

    # the village
    add("Ground", 180, 60, lambda p: meadow(p))
    # the village's landscape, in tiles a screen wide so they stay crisp
    add("Sky", 24, 16, sky)
    add("Far hills", 24, 3, far_hills)
    add("Meadow", 24, 4.5, meadow_rows)
    add("Street", 24, 2.6, street)
    add("Front grass", 24, 5, front_grass)
    add("Big tree", 2.8, 4.4, tree)
    add("Pine", 1.8, 4.0, pine)
    add("Bush", 1.6, 0.9, bush)
    add("Fence", 3.0, 1.0, fence)
    add("Flower bed", 1.8, 0.6, flower_bed)
    add("Lamp post", 0.5, 2.6, lamp_post)
    add("Barrels", 1.2, 1.0, barrels)
    add("Crates", 1.2, 1.0, crates)
    add("Bench", 1.6, 0.8, bench)
    add("Cart", 2.2, 1.4, cart)
    add("Signpost", 1.2, 2.0, signpost)
    add("Lodging front", 5.8, 2.6, lambda p: lodging_front(p, 1))
    add("Lodging front (2F)", 5.8, 2.6, lambda p: lodging_front(p, 2))
    add("Yard", 13.0, 4.4, yard)
    add("Label plate", 3.0, 0.8, label_plate)
    add("Lawn", 40, 12, lambda p: meadow(p))
    add("House sky", 64, 24, house_sky)
    add("House yard", 64, 8, house_yard)
    add("Editor backdrop", 19.2, 10.8, editor_backdrop)
    add("Hills", 180, 3.5, lambda p: hills(p))
    add("Cloud", 3.0, 1.0, cloud)
    add("Road", 52, 0.9, road)
    add("Tree", 1.6, 3.0, tree)
    add("Village Gate", 4.0, 5.2, gate)
    add("Old ruin", 3.4, 2.0, ruin)
    add("Well", 2.4, 2.1, well)
    add("Dust", 5.0, 1.6, dust)
    add("Building site", 4.4, 0.5, lambda p: p.rect(p.w * 0.02, p.h * 0.1, p.w * 0.96, p.h * 0.8, "#c9a66b",
                                                     r=p.h * 0.4))
    add("Wood Storage site", 1.8, 1.3, lambda p: sign(p, lambda q, x, y, r: mark_log(q, x, y, r)))
    add("Wood Storage", 4.4, 3.4, lambda p: wood_storage(p))
    add("Scaffold", 4.4, 3.2, lambda p: site(p, scaffold=True))
    add("Ruined lodging", 4.2, 2.8, lambda p: house(p, "#d8c8a8", "#9a6b4b", ruined=True))
    add("Needs repair", 1.9, 0.7, lambda p: sign(p, mark_hammer))
    add("Move in here", 1.9, 0.8, lambda p: sign(p, lambda q, x, y, r: mark_house(q, x, y, r)))
    add("Hurry", 1.6, 0.6, lambda p: button(p, BLUE, lambda q: mark_clock(q, q.w * 0.5, q.h * 0.42, q.h * 0.28)))
    add("Done! Tap", 2.6, 1.0, lambda p: tap_bubble(p, lambda q, x, y, r: mark_check(q, x, y, r, WHITE)))
    add("Repaired! Tap", 2.6, 0.9, lambda p: tap_bubble(p, lambda q, x, y, r: mark_house(q, x, y, r)))
    add("Decorate", 1.5, 0.7, lambda p: button(p, "#8fc6f0", lambda q: furniture_icon(q)))
    add("Flower boxes", 4.2, 0.35, flower_boxes)
    add("Furniture slot", 0.5, 0.5, lambda p: empty_slot(p, "#fffaf0"))
    add("East road: overgrown", 3.6, 1.6, overgrown)
    add("Ruined furniture shop", 5.5, 1.4, ruin)
    add("Furniture shop: rebuild", 2.2, 1.4, lambda p: sign(p, mark_hammer))
    add("Zeroze's furniture shop", 5.5, 4.4, lambda p: shop(p, "#4fb08a", goods_chair))

    # the house scene
    add("House body", 4.8, 3.2, lambda p: house_body(p))
    add("House body (2F)", 4.8, 6.4, lambda p: house_body(p))
    add("Floor slab", 4.8, 0.6, lambda p: p.rect(0, 0, p.w, p.h, "#7a5638", r=p.h * 0.2, stroke=INK))
    add("Side wall", 0.3, 2.6, lambda p: p.rect(0, 0, p.w, p.h, "#a08066", stroke=INK))
    add("Painted side wall", 0.3, 2.6, lambda p: p.rect(0, 0, p.w, p.h, "#d2a276", stroke=INK))

    # the loading screen's cards
    for i, code in enumerate(("en", "es", "jp", "kr", "th", "vi", "zh-Hant")):
        accent = (RED, GOLD, BLUE, GREEN, "#c77dcf", "#4fb08a", "#e8913a")[i]
        add("LoadingNotice_" + code, 5.6, 2.0, lambda p, a=accent: loading_notice(p, a))

    # the hub's buttons and the shop
    add("Move in button", 2.2, 0.8, lambda p: button(p, GREEN))
    add("Moved in button", 2.2, 0.8, lambda p: button(p, "#9a948c", lambda q: mark_check(q, q.w * 0.85, q.h * 0.42,
                                                                                         q.h * 0.2, WHITE)))
    add("Carpenter", 1.5, 1.9, lambda p: keeper(p, "#c0703a", goods_chair))
    add("Builder", 1.5, 1.9, lambda p: keeper(p, "#5b7fa6", goods_hammer))
    add("Furniture shop backdrop", 15.0, 9.0, lambda p: backdrop(p, "#d9a86a", planks=True))
    add("Architecture shop backdrop", 15.0, 9.0, lambda p: backdrop(p, "#9fb8d0", planks=False))
    add("Furniture icon", 1, 1, lambda p: icon_tile(p, lambda q, x, y, r: goods_chair(q, x + r * 0.2, y, r * 0.8),
                                                    "#f3c79a"))
    add("Architecture icon", 1, 1, lambda p: icon_tile(p, lambda q, x, y, r: goods_hammer(q, x, y, r * 0.8), "#b9cde3"))
    add("Tab", 3.0, 0.8, lambda p: button(p, "#a89a8a"))
    add("Tab selected", 3.0, 0.8, lambda p: button(p, GREEN))
    add("For sale", 2.0, 2.5, lambda p: panel(p, "#fffaf0"))
    add("Sold", 2.0, 2.5, lambda p: panel(p, "#d6d2cc"))
    add("Shelf", 1.7, 1.5, lambda p: panel(p, "#efdcb6", r=p.w * 0.1))
    add("Shelf (sold)", 1.7, 1.5, lambda p: panel(p, "#a9a5a0", r=p.w * 0.1))
    add("Coin", 1, 1, lambda p: mark_coin(p, p.w / 2, p.h / 2, p.w * 0.44))
    add("Jewel", 1, 1, lambda p: mark_jewel(p, p.w / 2, p.h / 2, p.w * 0.44))
    add("Magic stone", 1, 1, lambda p: mark_stone(p, p.w / 2, p.h / 2, p.w * 0.44))
    add("Wood", 1, 1, lambda p: mark_log(p, p.w / 2, p.h / 2, p.w * 0.42))
    add("Power stone", 1, 1, lambda p: mark_stone(p, p.w / 2, p.h / 2, p.w * 0.44, "#e8673a"))
    add("Reputation", 1, 1, lambda p: star(p, p.w / 2, p.h * 0.52, p.w * 0.46, p.w * 0.22, 5, GOLD))
    add("Music on", 2.2, 0.96, lambda p: switch_button(p, mark_note, True))
    add("Music off", 2.2, 0.96, lambda p: switch_button(p, mark_note, False))
    add("FX on", 2.2, 0.96, lambda p: switch_button(p, mark_speaker, True))
    add("FX off", 2.2, 0.96, lambda p: switch_button(p, mark_speaker, False))
    add("Guide pointer", 1.0, 1.2, pointer)

    # the interface kit: every panel, popup and button of every scene wears
    # one of these, tinted with its colour; one drawing per shape (width to
    # height) so the rounded corners stay round whatever the size
    for a in KIT_PANEL_ASPECTS:
        add("Kit panel %g" % a, 2.0 * a, 2.0, kit_panel)
    for a in KIT_BUTTON_ASPECTS:
        add("Kit button %g" % a, 0.8 * a, 0.8, kit_button)
    add("Kit lock", 0.6, 0.6, lambda p: kit_badge(p, "#6f6a64", mark_lock))
    add("Menu Mall", 1, 1, lambda p: icon_tile(p, lambda q, x, y, r: goods_chair(q, x + r * 0.2, y, r * 0.8),
                                               "#f3c79a"))
    add("Menu Shop", 1, 1, lambda p: icon_tile(p, lambda q, x, y, r: mark_coin(q, x, y, r), "#fbe7a6"))
    add("Menu Interior", 1, 1, lambda p: icon_tile(p, lambda q, x, y, r: mark_house(q, x, y, r), "#cfe6c2"))
    add("Menu Members", 1, 1, lambda p: icon_tile(p, menu_members, "#f6d6c8"))
    add("Menu Items", 1, 1, lambda p: icon_tile(p, menu_items, "#e6dcf4"))
    add("Menu Battle", 1, 1, lambda p: icon_tile(p, menu_battle, "#f4c9c2"))
    add("Menu Dispatch", 1, 1, lambda p: icon_tile(p, menu_dispatch, "#c9def4"))

    # the chapter map and the party picker
    add("Stage locked", 0.9, 0.9, lambda p: stage_token(p, "locked"))
    add("Stage open", 0.9, 0.9, lambda p: stage_token(p, "open"))
    add("Stage selected", 0.9, 0.9, lambda p: stage_token(p, "selected"))
    add("Stage 10 locked (boss)", 0.9, 0.9, lambda p: stage_token(p, "boss"))
    add("Stage 15 locked (boss)", 0.9, 0.9, lambda p: stage_token(p, "boss"))
    add("Empty slot", 1.1, 1.1, lambda p: empty_slot(p))
    add("free", 2.0, 0.7, lambda p: button(p, GREEN))
    # The tick at the right end, clear of the "Selected" written across the middle.
    add("chosen", 2.0, 0.7, lambda p: button(p, "#9a948c", lambda q: mark_check(q, q.w * 0.895, q.h * 0.42, q.h * 0.16,
                                                                               WHITE)))

    # the battle
    add("member", 1.2, 1.7, member_slot)
    add("target", 1.9, 2.1, lambda p: ring(p, RED))
    add("under attack", 1.9, 2.1, lambda p: ring(p, "#f08a30", dashed=True))
    add("Turn mark", 0.7, 0.45, lambda p: arrow_down(p))
    add("Speed x1", 1.1, 0.64, lambda p: button(p, "#a89a8a", lambda q: mark_arrows(q, q.w / 2, q.h * 0.42, q.h * 0.26,
                                                                                   1)))
    add("Speed x2", 1.1, 0.64, lambda p: button(p, "#f0992f", lambda q: mark_arrows(q, q.w / 2, q.h * 0.42, q.h * 0.26,
                                                                                   2)))
    add("hit!", 0.9, 0.9, lambda p: burst(p, GOLD))
    add("Blaze!", 1.8, 1.8, lambda p: effect(p, "fire"))
    add("Storm!", 1.8, 1.8, lambda p: effect(p, "storm"))
    return out



# ------------------------------------------------------------------ the village's landscape

SKY_BANDS = ("#cfe8f7", "#c3e2f5", "#b6dbf3", "#a9d3f0", "#9ccbec", "#90c3e8", "#84bbe4", "#79b2df")


def sky(p):
    """Bands from the pale horizon (bottom) to a deeper blue, two world units each."""
    w, h = p.w, p.h
    n = len(SKY_BANDS)
    for i, c in enumerate(SKY_BANDS):
        p.rect(0, h - h * (i + 1) / n - 1, w, h / n + 2, c, stroke=None)


def far_hills(p):
    w, h = p.w, p.h
    for colour, base, amp, n, phase in (("#a9cbb0", 0.25, 0.2, 5, 0.0), ("#8fbf8c", 0.5, 0.18, 7, 0.5)):
        d = "M 0 %.1f" % h
        y0 = h * (base + amp * math.sin(phase * math.pi))
        d += " L 0 %.1f" % y0
        for i in range(n):
            x1 = w * (i + 1) / n
            xm = w * (i + 0.5) / n
            d += " Q %.1f %.1f %.1f %.1f" % (xm, h * (base - amp), x1, y0)
        d += " L %.1f %.1f Z" % (w, h)
        p.path(d, fill=colour, stroke=None)


def tuft(p, x, y, s, colour):
    p.path("M %.1f %.1f L %.1f %.1f L %.1f %.1f L %.1f %.1f L %.1f %.1f" % (
        x - s, y, x - s * 0.5, y - s * 1.4, x, y - s * 0.3, x + s * 0.5, y - s * 1.5, x + s, y), fill=colour,
        stroke=None)


def meadow_rows(p):
    """The meadow behind the street: mown rows of two greens, tufts and little flowers."""
    w, h = p.w, p.h
    rows = 6
    for j in range(rows):
        c = ("#86c060", "#7ab556")[j % 2]
        p.rect(0, h * j / rows - 1, w, h / rows + 2, c, stroke=None)
    p.rect(0, 0, w, h * 0.03, "#9ccd72", stroke=None)
    for i in range(90):
        x = w * ((i * 37) % 97 + 1.5) / 100
        y = h * (0.12 + ((i * 53) % 83) / 100)
        tuft(p, x, y, h * 0.02, "#5f9a45")
        if i % 3 == 0:
            p.circle(x + h * 0.03, y - h * 0.02, h * 0.012, ("#ffffff", "#f6d04d", "#f28bb0")[i % 9 // 3],
                     stroke=None)


def street(p):
    """The sandy street the buildings stand on, with its kerb stones."""
    w, h = p.w, p.h
    p.rect(0, 0, w, h, "#dcc79a", stroke=None)
    p.rect(0, 0, w, h * 0.1, "#c7ae7e", stroke=None)
    p.rect(0, h * 0.88, w, h * 0.12, "#b89c6a", stroke=None)
    for i in range(96):
        x = w * ((i * 53) % 96 + 0.5) / 96
        p.ellipse(x, h * (0.2 + 0.6 * ((i * 7) % 9) / 8), w * 0.006, h * 0.035, "#c9b185", stroke=None)
    p.rect(0, h * 0.45, w, h * 0.1, "#d3bd8e", stroke=None)
    for i in range(24):
        x = w * (i + 0.25) / 24
        p.rect(x, h * 0.86, w / 24 * 0.8, h * 0.14, "#a89a88", r=h * 0.04, stroke=None)


def front_grass(p):
    w, h = p.w, p.h
    p.rect(0, 0, w, h, "#6aa84c", stroke=None)
    p.rect(0, h * 0.3, w, h * 0.7, "#639f47", stroke=None)
    for i in range(70):
        x = w * ((i * 41) % 99 + 0.5) / 100
        y = h * (0.1 + ((i * 29) % 85) / 100)
        tuft(p, x, y, h * 0.02, "#4f8a3a")
        if i % 4 == 0:
            p.circle(x, y - h * 0.03, h * 0.012, ("#ffffff", "#f6d04d", "#e06a8a")[i % 12 // 4], stroke=None)


def pine(p):
    w, h = p.w, p.h
    p.rect(w * 0.43, h * 0.8, w * 0.14, h * 0.18, WOOD_DARK, r=2)
    for k, (top, base, half) in enumerate(((0.02, 0.4, 0.3), (0.2, 0.62, 0.4), (0.4, 0.84, 0.48))):
        p.poly([(w * 0.5, h * top), (w * (0.5 + half), h * base), (w * (0.5 - half), h * base)],
               shade("#3f8a4a", 1 + 0.1 * k))


def bush(p):
    w, h = p.w, p.h
    for cx, cy, rx in ((0.3, 0.6, 0.28), (0.7, 0.6, 0.28), (0.5, 0.45, 0.32)):
        p.ellipse(w * cx, h * cy, w * rx, h * 0.4, "#5fa54e")
    for cx, cy in ((0.35, 0.4), (0.62, 0.55), (0.48, 0.7)):
        p.circle(w * cx, h * cy, h * 0.07, "#f28bb0", stroke=None)


def fence(p):
    w, h = p.w, p.h
    for y in (0.35, 0.65):
        p.rect(0, h * y, w, h * 0.1, "#e9d6b0", r=2)
    for i in range(6):
        x = w * (0.04 + i * 0.18)
        p.poly([(x, h * 0.98), (x, h * 0.15), (x + w * 0.05, h * 0.02), (x + w * 0.1, h * 0.15), (x + w * 0.1, h * 0.98)],
               "#f5e8cc")


def flower_bed(p):
    w, h = p.w, p.h
    p.ellipse(w * 0.5, h * 0.75, w * 0.48, h * 0.24, "#8a5a36")
    for i in range(9):
        x = w * (0.1 + i * 0.1)
        p.path("M %.1f %.1f L %.1f %.1f" % (x, h * 0.7, x, h * 0.35), stroke="#4f8a3a", sw=p.sw * 0.6)
        p.circle(x, h * 0.3, h * 0.13, (RED, GOLD, "#f7a1c4", WHITE, "#9b6fcf")[i % 5], sw=p.sw * 0.5)


def lamp_post(p):
    w, h = p.w, p.h
    p.rect(w * 0.4, h * 0.18, w * 0.2, h * 0.8, "#4a4f63", r=2)
    p.rect(w * 0.25, h * 0.94, w * 0.5, h * 0.05, "#4a4f63", r=2)
    p.rect(w * 0.12, h * 0.04, w * 0.76, h * 0.16, "#ffe9a0", r=w * 0.1)
    p.poly([(w * 0.05, h * 0.06), (w * 0.5, 0), (w * 0.95, h * 0.06)], "#4a4f63")


def barrels(p):
    w, h = p.w, p.h
    for cx in (0.28, 0.72):
        p.rect(w * (cx - 0.22), h * 0.2, w * 0.44, h * 0.78, WOOD, r=w * 0.12)
        for y in (0.35, 0.8):
            p.rect(w * (cx - 0.22), h * y, w * 0.44, h * 0.06, STONE_DARK, stroke=None)


def crates(p):
    w, h = p.w, p.h
    for x, y, s in ((0.02, 0.4, 0.56), (0.5, 0.5, 0.46), (0.2, 0.02, 0.4)):
        p.rect(w * x, h * y, w * s, h * s * w / h * 0.95 if h * s * w / h < h else h * s, shade(WOOD, 1.15), r=2)
        p.path("M %.1f %.1f L %.1f %.1f" % (w * x, h * y, w * (x + s), h * (y + s * 0.9)), sw=p.sw * 0.6)


def bench(p):
    w, h = p.w, p.h
    p.rect(w * 0.05, h * 0.1, w * 0.9, h * 0.2, WOOD, r=3)
    p.rect(w * 0.02, h * 0.45, w * 0.96, h * 0.18, WOOD, r=3)
    for x in (0.1, 0.84):
        p.rect(w * x, h * 0.6, w * 0.06, h * 0.38, WOOD_DARK)


def cart(p):
    w, h = p.w, p.h
    p.rect(w * 0.05, h * 0.3, w * 0.75, h * 0.35, WOOD, r=4)
    p.path("M %.1f %.1f L %.1f %.1f" % (w * 0.8, h * 0.5, w * 0.98, h * 0.7), stroke=WOOD_DARK, sw=p.sw * 1.5)
    for cx in (0.22, 0.62):
        p.circle(w * cx, h * 0.72, h * 0.24, "#8a5a36")
        p.circle(w * cx, h * 0.72, h * 0.07, GOLD)
    for i, c in enumerate((GOLD, RED, GREEN)):
        p.circle(w * (0.2 + i * 0.2), h * 0.25, h * 0.12, c)


def signpost(p):
    w, h = p.w, p.h
    p.rect(w * 0.44, h * 0.1, w * 0.12, h * 0.88, WOOD_DARK, r=2)
    p.poly([(w * 0.05, h * 0.15), (w * 0.8, h * 0.15), (w * 0.95, h * 0.25), (w * 0.8, h * 0.35), (w * 0.05, h * 0.35)],
           WOOD)
    p.poly([(w * 0.95, h * 0.42), (w * 0.2, h * 0.42), (w * 0.05, h * 0.52), (w * 0.2, h * 0.62), (w * 0.95, h * 0.62)],
           shade(WOOD, 1.2))


def lodging_front(p, floor):
    """The lodging's front around its open room: a door on the ground floor, windows beside."""
    w, h = p.w, p.h
    side = w * 0.8 / 5.8
    for x in (0, w - side):
        p.rect(x, 0, side, h, "#e6cfa6", r=2)
        for j in range(1, 6):
            p.path("M %.1f %.1f L %.1f %.1f" % (x, h * j / 6, x + side, h * j / 6), stroke="#cdb386", sw=p.sw * 0.5)
    def window(x):
        p.rect(x + side * 0.15, h * 0.22, side * 0.7, h * 0.34, SKY, r=4)
        p.path("M %.1f %.1f L %.1f %.1f M %.1f %.1f L %.1f %.1f" % (
            x + side * 0.5, h * 0.22, x + side * 0.5, h * 0.56, x + side * 0.15, h * 0.39, x + side * 0.85, h * 0.39),
            sw=p.sw * 0.6)
        p.rect(x + side * 0.08, h * 0.56, side * 0.84, h * 0.05, WOOD, r=2)
    if floor == 1:
        p.path("M %.1f %.1f L %.1f %.1f A %.1f %.1f 0 0 1 %.1f %.1f L %.1f %.1f Z" % (
            side * 0.12, h, side * 0.12, h * 0.4, side * 0.38, side * 0.38, side * 0.88, h * 0.4, side * 0.88, h),
            fill=WOOD_DARK)
        p.circle(side * 0.74, h * 0.72, side * 0.05, GOLD, stroke=None)
        p.rect(side * 0.02, h * 0.94, side * 0.96, h * 0.06, STONE, r=2)
    else:
        window(0)
    window(w - side)
    p.rect(0, h * 0.96, w, h * 0.04, WOOD_DARK, stroke=None)


def yard(p):
    """House 0's garden deck, where its furniture stands in the village: planks of two woods, a low rail."""
    w, h = p.w, p.h
    rows = 8
    for j in range(rows):
        y = h * (0.1 + 0.88 * j / rows)
        p.rect(w * 0.01, y, w * 0.98, h * 0.88 / rows, ("#e7d3a6", "#dcc393")[j % 2], r=4, stroke="#c4a874",
               sw=p.sw * 0.5)
    for i in range(27):
        x = w * (0.01 + i * 0.0369)
        p.rect(x, 0, w * 0.012, h * 0.12, "#b07a45", r=2, sw=p.sw * 0.5)
    p.rect(w * 0.01, h * 0.02, w * 0.98, h * 0.035, "#c98f55", r=2, sw=p.sw * 0.5)


def label_plate(p):
    """The plate a world label stands on: cream board, brown rim."""
    w, h = p.w, p.h
    p.rect(w * 0.01, h * 0.04, w * 0.98, h * 0.92, "#fff5dc", r=h * 0.35, stroke=WOOD_DARK, sw=max(2.0, h * 0.06))

def furniture_icon(p):
    r = p.h * 0.28
    goods_chair(p, p.w / 2 + r * 0.2, p.h * 0.42, r)


def flower_boxes(p):
    w, h = p.w, p.h
    for i in range(3):
        x0 = w * (0.06 + i * 0.32)
        p.rect(x0, h * 0.45, w * 0.24, h * 0.5, WOOD, r=h * 0.1)
        for j in range(5):
            p.circle(x0 + w * 0.024 + j * w * 0.048, h * 0.35, h * 0.16, (RED, GOLD, "#f7a1c4", WHITE, RED)[j],
                     sw=p.sw * 0.5)


def house_body(p):
    w, h = p.w, p.h
    p.rect(0, 0, w, h, "#ead7b7", r=w * 0.02)
    p.rect(w * 0.04, h * 0.03, w * 0.92, h * 0.94, "#f3e2c4", r=w * 0.02, stroke=None)


def backdrop(p, fill, planks):
    """A shop's panel: warm planks for the furniture shop, a blueprint grid for the builder."""
    w, h = p.w, p.h
    p.rect(0, 0, w, h, shade(fill, 0.7), r=w * 0.05)
    p.rect(w * 0.015, h * 0.01, w * 0.97, h * 0.98, fill, r=w * 0.045, stroke=None)
    sw = max(2, w * 0.004)
    if planks:
        for i in range(1, 14):
            y = h * i / 14
            p.path("M %.1f %.1f L %.1f %.1f" % (w * 0.015, y, w * 0.985, y), stroke=shade(fill, 0.85), sw=sw)
            x = w * (0.2 + 0.37 * (i % 3))
            p.path("M %.1f %.1f L %.1f %.1f" % (x, y - h / 14, x, y), stroke=shade(fill, 0.85), sw=sw)
    else:
        for i in range(1, 12):
            x = w * i / 12
            p.path("M %.1f %.1f L %.1f %.1f" % (x, h * 0.01, x, h * 0.99), stroke=shade(fill, 1.15), sw=sw)
        for i in range(1, 18):
            y = h * i / 18
            p.path("M %.1f %.1f L %.1f %.1f" % (w * 0.015, y, w * 0.985, y), stroke=shade(fill, 1.15), sw=sw)


def keeper(p, fill, goods):
    """A shop's keeper behind the counter, the shop's goods beside."""
    w, h = p.w, p.h
    p.rect(w * 0.03, h * 0.03, w * 0.94, h * 0.94, shade(fill, 1.5), r=w * 0.12)
    p.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (w * 0.2, h * 0.8, w * 0.5, h * 0.3, w * 0.8, h * 0.8), fill=fill)
    p.circle(w * 0.5, h * 0.36, w * 0.2, SKIN)
    p.path("M %.1f %.1f A %.1f %.1f 0 0 1 %.1f %.1f Z" % (w * 0.3, h * 0.32, w * 0.2, w * 0.2, w * 0.7, h * 0.32),
           fill="#6a4a35")
    eyes(p, w * 0.5, h * 0.36, w * 0.2, "happy")
    p.rect(w * 0.03, h * 0.72, w * 0.94, h * 0.25, WOOD, r=w * 0.05)
    goods(p, w * 0.78, h * 0.62, w * 0.1)


def file_name(name):
    """The file a sprite's picture has: awkward characters as %XX, as the game looks for it."""
    out = ""
    for ch in name:
        if ord(ch) < 0x20 or ord(ch) == 0x7F or ch in '/\\:<>"|?*%':
            out += "%%%02X" % ord(ch)
        else:
            out += ch
    return out


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "sprites")
    data_dir = os.path.join(root, "assets", "data")
    data = {k: content(data_dir, k + ".json") for k in ("roster", "combatants", "catalogue", "chapters", "dispatch")}
    os.makedirs(folder, exist_ok=True)
    pics = pictures(data)
    for name, (w, h, draw) in sorted(pics.items()):
        p = Pic(round(w * UNIT), round(h * UNIT))
        draw(p)
        with open(os.path.join(folder, file_name(name) + ".svg"), "w", encoding="utf-8") as f:
            f.write(p.svg())
    print("wrote %d pictures into %s" % (len(pics), folder))


if __name__ == "__main__":
    main()
