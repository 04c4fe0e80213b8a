#!/usr/bin/python3
"""Draws the editor's four images and writes them, with the Windows resource script.

Outputs (in the resources folder, by default the repository's resources/):
  background.png  500 x 134, 8-bit RGB: the panel with its sockets, scales and labels
  knob.png        44 x 4532, 8-bit RGBA: 103 frames of the gain knob, -135 to +135 degrees
  selector.png    56 x 280, 8-bit RGBA: 5 frames of the mode selector, ST L R M S
  button.png      40 x 50, 8-bit RGBA: the push button, off above, on below
  grumbox.rc      the resource script: type "PNG", identifiers 128 to 131

With --preview DIR it also writes enlarged copies and a composite of the whole editor.

Needs Debian's python3-cairo and fonts-dejavu-core; run it with /usr/bin/python3.
Everything is deterministic: the only noise comes from a fixed seed.
"""

import argparse
import math
import os
import random
import sys

import cairo

# ---------------------------------------------------------------------------
# Layout of the editor (frame coordinates: left, top, right, bottom; right and
# bottom exclusive).

WIDTH, HEIGHT = 500, 134

KNOB_SIZE = 44
KNOB_FRAMES = 103
KNOB_START, KNOB_SWEEP = -135.0, 270.0  # degrees from straight up, clockwise positive

SELECTOR_SIZE = 56
# the input modes in the order of InputMode in dsp/ParameterTable.h
SELECTOR_MARKS = ("ST", "L", "R", "M", "S")
SELECTOR_ANGLES = (-90.0, -45.0, 0.0, 45.0, 90.0)

BUTTON_WIDTH, BUTTON_HALF, BUTTON_SHOWN = 40, 25, 21

# The eight controls in parameter order. Index, name, default and kind mirror
# the parameter table of the C++ sources, dsp/ParameterTable.h, by hand: change
# both together. The index is also the editor's control tag; the kind picks the
# control (gain: knob strip, mode: selector strip, switch: on/off button). The
# label is what the panel prints at the control, the rectangle where the
# editor places it.
GAIN, MODE, SWITCH = "gain", "mode", "switch"
CONTROLS = (
    # index, parameter name, default, kind, label, rectangle
    (0, "Input Gain", 0.5, GAIN, "IN", (64, 34, 108, 78)),
    (1, "Input Mode", 0.0, MODE, "MODE", (222, 28, 278, 84)),
    (2, "Drive", 0.0, SWITCH, "DRIVE", (154, 94, 194, 115)),
    (3, "Overdrive", 0.0, SWITCH, "ODRIVE", (197, 94, 237, 115)),
    (4, "Low Boost", 0.0, SWITCH, "LOW", (263, 94, 303, 115)),
    (5, "High Boost", 0.0, SWITCH, "HIGH", (306, 94, 346, 115)),
    (6, "Bypass", 0.0, SWITCH, "BYPASS", (394, 94, 434, 115)),
    (7, "Output Gain", 0.5, GAIN, "OUT", (392, 34, 436, 78)),
)


def controls_of(kind):
    """(label, rectangle) of each control of a kind, in parameter order."""
    return [(label, rect) for _, _, _, k, label, rect in CONTROLS if k == kind]


IMAGES = (
    (128, "background.png"),
    (129, "knob.png"),
    (130, "selector.png"),
    (131, "button.png"),
)

# ---------------------------------------------------------------------------
# Palette. One light source, above and to the left, for everything.

LIGHT = (-0.6, -0.8)  # direction towards the light, in screen coordinates


def hexrgb(code, alpha=None):
    code = code.lstrip("#")
    rgb = tuple(int(code[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
    return rgb if alpha is None else rgb + (alpha,)


PAINT_TOP = hexrgb("#7b2b2a")     # oxblood enamel, lit edge
PAINT_BOTTOM = hexrgb("#561a1c")  # oxblood enamel, far edge
CHASSIS = hexrgb("#1b1212")       # the folded edge around the panel
INK = hexrgb("#f2e6c9")           # cream silkscreen
INK_DIM = hexrgb("#d9c9a6")
WELL = hexrgb("#1a0f0f")          # recesses under the controls
BLACK_LIT = hexrgb("#3b3937")     # bakelite where the light falls
BLACK_MID = hexrgb("#1c1b1a")
BLACK_FAR = hexrgb("#0a0a0a")
POINTER = hexrgb("#f6eedb")       # knob indicator, the brightest thing on a knob
LED_OFF = hexrgb("#4b1512")
LED_ON = hexrgb("#ff3b24")
LED_HOT = hexrgb("#fff1c2")

LABEL_FONT = "DejaVu Sans"   # fonts-dejavu-core: DejaVuSans-Bold.ttf
NAME_FONT = "DejaVu Serif"   # fonts-dejavu-core: DejaVuSerif-Bold.ttf


# ---------------------------------------------------------------------------
# Helpers


def polar(cx, cy, radius, degrees):
    """Point at the given angle from straight up, clockwise positive."""
    a = math.radians(degrees)
    return cx + radius * math.sin(a), cy - radius * math.cos(a)


def stroke_line(ctx, start, end, offset=(0.0, 0.0)):
    """Strokes the straight line from start to end, both moved by offset."""
    ctx.move_to(start[0] + offset[0], start[1] + offset[1])
    ctx.line_to(end[0] + offset[0], end[1] + offset[1])
    ctx.stroke()


def stroke_radius(ctx, cx, cy, inner, outer, degrees, offset=(0.0, 0.0)):
    """Strokes the ray from (cx, cy) at the angle between the two radii."""
    stroke_line(ctx, polar(cx, cy, inner, degrees), polar(cx, cy, outer, degrees), offset)


def centre(rect):
    left, top, right, bottom = rect
    return (left + right) / 2.0, (top + bottom) / 2.0


def rounded_rect(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def lit_gradient(x0, y0, x1, y1, stops):
    """A linear gradient running from the lit corner (x0, y0) to the far one."""
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for offset, colour in stops:
        g.add_color_stop_rgba(offset, *(colour + (1.0,) if len(colour) == 3 else colour))
    return g


def font_options():
    options = cairo.FontOptions()
    options.set_antialias(cairo.ANTIALIAS_GRAY)
    options.set_hint_style(cairo.HINT_STYLE_SLIGHT)
    options.set_hint_metrics(cairo.HINT_METRICS_ON)
    return options


def text(ctx, s, cx, baseline, size, family=LABEL_FONT, tracking=0.0,
         slant=cairo.FONT_SLANT_NORMAL, colour=INK):
    """Draws s centred on cx with its baseline on a whole pixel row."""
    ctx.save()
    ctx.select_font_face(family, slant, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    ctx.set_font_options(font_options())
    advances = [ctx.text_extents(ch).x_advance for ch in s]
    width = sum(advances) + tracking * (len(s) - 1)
    x = round(cx - width / 2.0)
    ctx.set_source_rgb(*colour)
    for ch, advance in zip(s, advances):
        ctx.move_to(x, round(baseline))
        ctx.show_text(ch)
        x += advance + tracking
    ctx.restore()


def soft_disc_shadow(ctx, cx, cy, radius, spread, alpha):
    """A blurred round shadow cast away from the light."""
    dx, dy = -LIGHT[0] * 1.6, -LIGHT[1] * 1.6
    g = cairo.RadialGradient(cx + dx, cy + dy, max(radius - spread, 0.0),
                             cx + dx, cy + dy, radius + spread)
    g.add_color_stop_rgba(0.0, 0, 0, 0, alpha)
    g.add_color_stop_rgba(1.0, 0, 0, 0, 0.0)
    ctx.set_source(g)
    ctx.arc(cx + dx, cy + dy, radius + spread, 0, 2 * math.pi)
    ctx.fill()


def grain(width, height, seed, amount):
    """Fine speckle for the enamel: an A8 mask of deterministic noise."""
    rng = random.Random(seed)
    stride = cairo.ImageSurface.format_stride_for_width(cairo.FORMAT_A8, width)
    data = bytearray(stride * height)
    for y in range(height):
        row = y * stride
        for x in range(width):
            data[row + x] = int(rng.random() ** 3 * amount)
    return cairo.ImageSurface.create_for_data(data, cairo.FORMAT_A8, width, height, stride)


# ---------------------------------------------------------------------------
# Background


def draw_screw(ctx, cx, cy, slot_degrees):
    soft_disc_shadow(ctx, cx, cy, 4.6, 1.4, 0.55)
    # countersink
    ctx.arc(cx, cy, 5.0, 0, 2 * math.pi)
    ctx.set_source(lit_gradient(cx - 4, cy - 4, cx + 4, cy + 4,
                                ((0.0, hexrgb("#2a1111")), (1.0, hexrgb("#8a4643")))))
    ctx.fill()
    # head
    ctx.arc(cx, cy, 4.0, 0, 2 * math.pi)
    g = cairo.RadialGradient(cx - 1.6, cy - 1.8, 0.3, cx, cy, 4.2)
    g.add_color_stop_rgb(0.0, *hexrgb("#f4f2ee"))
    g.add_color_stop_rgb(0.55, *hexrgb("#a9a6a0"))
    g.add_color_stop_rgb(1.0, *hexrgb("#5b5853"))
    ctx.set_source(g)
    ctx.fill()
    # cross-free single slot, drawn as a groove with a lit lower lip
    start = polar(cx, cy, 3.2, slot_degrees)
    end = polar(cx, cy, 3.2, slot_degrees + 180)
    ctx.set_line_cap(cairo.LINE_CAP_BUTT)
    ctx.set_line_width(1.3)
    ctx.set_source_rgba(0.1, 0.09, 0.08, 0.95)
    stroke_line(ctx, start, end)
    ctx.set_line_width(0.5)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    stroke_line(ctx, start, end, (0.45, 0.7))


def draw_round_well(ctx, cx, cy, radius):
    """A shallow round recess: dark inside, its far rim catching the light."""
    ctx.arc(cx, cy, radius + 1.0, 0, 2 * math.pi)
    ctx.set_source(lit_gradient(cx - radius, cy - radius, cx + radius, cy + radius,
                                ((0.0, hexrgb("#2d0e0f")), (1.0, hexrgb("#a0504b")))))
    ctx.fill()
    ctx.arc(cx, cy, radius, 0, 2 * math.pi)
    g = cairo.RadialGradient(cx + 1.0, cy + 1.4, radius * 0.2, cx, cy, radius)
    g.add_color_stop_rgb(0.0, *hexrgb("#241314"))
    g.add_color_stop_rgb(0.8, *WELL)
    g.add_color_stop_rgb(1.0, hexrgb("#0c0707")[0], hexrgb("#0c0707")[1], hexrgb("#0c0707")[2])
    ctx.set_source(g)
    ctx.fill()


def draw_gain_scale(ctx, rect, label):
    cx, cy = centre(rect)
    # the socket: a dark washer the knob sits on
    draw_round_well(ctx, cx, cy, 21.0)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    steps = 10
    for i in range(steps + 1):
        degrees = KNOB_START + KNOB_SWEEP * i / steps
        major = i in (0, steps // 2, steps)
        inner, outer = (24.4, 28.6) if major else (24.4, 26.8)
        ctx.set_line_width(1.5 if major else 1.1)
        ctx.set_source_rgb(*(INK if major else INK_DIM))
        stroke_radius(ctx, cx, cy, inner, outer, degrees)
    # the ends of the scale: 0 at the left, 2 at the right, unity on top
    x, y = polar(cx, cy, 32.5, KNOB_START)
    text(ctx, "0", x - 1.5, y + 4.5, 7.0, colour=INK_DIM)
    x, y = polar(cx, cy, 32.5, KNOB_START + KNOB_SWEEP)
    text(ctx, "2", x + 1.5, y + 4.5, 7.0, colour=INK_DIM)
    text(ctx, label, cx, cy + 32, 10.0, tracking=1.0)


def draw_selector_scale(ctx, rect, label):
    cx, cy = centre(rect)
    draw_round_well(ctx, cx, cy, 18.0)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for mark, degrees in zip(SELECTOR_MARKS, SELECTOR_ANGLES):
        ctx.set_line_width(1.5)
        ctx.set_source_rgb(*INK)
        stroke_radius(ctx, cx, cy, 26.2, 29.2, degrees)
        x, y = polar(cx, cy, 36.5, degrees)
        text(ctx, mark, x, y + 3.5, 9.0)
    text(ctx, label, cx, cy - 44, 7.0, tracking=1.2, colour=INK_DIM)


def draw_button_tray(ctx, left, top, right, bottom):
    """A recess a little larger than the caps it holds; its lower right lip is lit."""
    w, h = right - left, bottom - top
    rounded_rect(ctx, left - 2.5, top - 2.5, w + 5, h + 5, 4.5)
    ctx.set_source(lit_gradient(left, top - 2, left + 4, bottom + 3,
                                ((0.0, hexrgb("#2a0d0e")), (1.0, hexrgb("#a4524d")))))
    ctx.fill()
    rounded_rect(ctx, left - 1.5, top - 1.5, w + 3, h + 3, 3.5)
    ctx.set_source_rgb(*WELL)
    ctx.fill()


def draw_buttons_panel(ctx, buttons):
    # buttons closer together than a finger share one tray
    trays = []
    for _, (left, top, right, bottom) in buttons:
        if trays and left - trays[-1][2] < 8:
            trays[-1][2] = right
        else:
            trays.append([left, top, right, bottom])
    for tray in trays:
        draw_button_tray(ctx, *tray)
    for label, (left, top, right, bottom) in buttons:
        text(ctx, label, (left + right) / 2.0, bottom + 11, 8.0, tracking=0.8)


def draw_name(ctx):
    # the product name, bottom left, with a short rule and what the box does
    text(ctx, "Grumbox", 70, 116, 21.0, family=NAME_FONT, tracking=0.3)
    ctx.set_source_rgb(*INK_DIM)
    ctx.rectangle(24, 120, 92, 1)
    ctx.fill()
    text(ctx, "STEREO DRIVE + BOOST", 70, 128, 6.0, tracking=0.9, colour=INK_DIM)


def draw_background():
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, WIDTH, HEIGHT)
    ctx = cairo.Context(surface)

    # chassis edge, then the enamelled panel inset into it
    ctx.set_source_rgb(*CHASSIS)
    ctx.paint()
    rounded_rect(ctx, 2, 2, WIDTH - 4, HEIGHT - 4, 7)
    ctx.set_source(lit_gradient(0, 0, 0, HEIGHT,
                                ((0.0, PAINT_TOP), (1.0, PAINT_BOTTOM))))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    # a broad sheen from the upper left
    sheen = cairo.RadialGradient(120, -60, 10, 120, -60, 330)
    sheen.add_color_stop_rgba(0.0, 1, 0.85, 0.8, 0.16)
    sheen.add_color_stop_rgba(1.0, 1, 0.85, 0.8, 0.0)
    ctx.set_source(sheen)
    ctx.paint()
    # enamel grain, light and dark, from fixed seeds
    ctx.set_source_rgba(1, 0.9, 0.85, 1)
    ctx.mask_surface(grain(WIDTH, HEIGHT, 1, 30), 0, 0)
    ctx.set_source_rgba(0, 0, 0, 1)
    ctx.mask_surface(grain(WIDTH, HEIGHT, 2, 40), 0, 0)
    ctx.restore()
    # bevel of the panel: lit top and left, shaded bottom and right
    ctx.set_line_width(1.0)
    rounded_rect(ctx, 2.5, 2.5, WIDTH - 5, HEIGHT - 5, 6.5)
    edge = cairo.LinearGradient(0, 0, WIDTH * 0.25, HEIGHT * 1.6)
    edge.add_color_stop_rgba(0.0, 1, 0.86, 0.8, 0.55)
    edge.add_color_stop_rgba(0.5, 1, 0.86, 0.8, 0.08)
    edge.add_color_stop_rgba(0.51, 0, 0, 0, 0.25)
    edge.add_color_stop_rgba(1.0, 0, 0, 0, 0.6)
    ctx.set_source(edge)
    ctx.stroke()

    for x, y, slot in ((11, 11, 30), (WIDTH - 11, 11, 115), (11, HEIGHT - 11, 70),
                       (WIDTH - 11, HEIGHT - 11, 160)):
        draw_screw(ctx, x, y, slot)

    for label, rect in controls_of(GAIN):
        draw_gain_scale(ctx, rect, label)
    for label, rect in controls_of(MODE):
        draw_selector_scale(ctx, rect, label)
    draw_buttons_panel(ctx, controls_of(SWITCH))
    draw_name(ctx)

    surface.flush()
    return surface


# ---------------------------------------------------------------------------
# Gain knob: black bakelite with a knurled skirt and a cream indicator line.
# The shading stays put; only the knurls and the indicator turn.


def draw_knob_frame(ctx, ox, oy, degrees):
    cx, cy = ox + KNOB_SIZE / 2.0, oy + KNOB_SIZE / 2.0
    skirt, cap = 19.0, 14.0
    soft_disc_shadow(ctx, cx, cy, skirt, 2.2, 0.7)

    # skirt with knurls
    ctx.arc(cx, cy, skirt, 0, 2 * math.pi)
    ctx.set_source(lit_gradient(cx - skirt, cy - skirt, cx + skirt, cy + skirt,
                                ((0.0, BLACK_LIT), (0.5, BLACK_MID), (1.0, BLACK_FAR))))
    ctx.fill()
    ctx.save()
    ctx.arc(cx, cy, skirt - 0.4, 0, 2 * math.pi)
    ctx.clip()
    ctx.set_line_width(1.0)
    ridges = 30
    for i in range(ridges):
        a = degrees + 360.0 * (i + 0.5) / ridges
        # a ridge facing the light is brighter than one facing away
        nx, ny = math.sin(math.radians(a)), -math.cos(math.radians(a))
        facing = max(0.0, nx * LIGHT[0] + ny * LIGHT[1])
        ctx.set_source_rgba(1, 1, 1, 0.05 + 0.22 * facing)
        stroke_radius(ctx, cx, cy, cap + 1.2, skirt + 1, a)
        ctx.set_source_rgba(0, 0, 0, 0.45)
        stroke_radius(ctx, cx, cy, cap + 1.2, skirt + 1, a + 180.0 / ridges)
    ctx.restore()
    # rim light on the skirt edge
    ctx.set_line_width(1.0)
    ctx.arc(cx, cy, skirt - 0.5, 0, 2 * math.pi)
    rim = lit_gradient(cx - skirt, cy - skirt, cx + skirt * 0.6, cy + skirt * 0.6,
                       ((0.0, (1, 1, 1, 0.35)), (0.6, (1, 1, 1, 0.0))))
    ctx.set_source(rim)
    ctx.stroke()

    # the cap: a low dome, its own small shadow on the skirt first
    ctx.arc(cx + 0.6, cy + 0.9, cap + 0.6, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.55)
    ctx.fill()
    ctx.arc(cx, cy, cap, 0, 2 * math.pi)
    g = cairo.RadialGradient(cx - 4.5, cy - 5.5, 0.5, cx, cy, cap + 2)
    g.add_color_stop_rgb(0.0, *hexrgb("#5a5754"))
    g.add_color_stop_rgb(0.45, *hexrgb("#262524"))
    g.add_color_stop_rgb(1.0, *hexrgb("#0d0d0d"))
    ctx.set_source(g)
    ctx.fill()
    ctx.set_line_width(0.8)
    ctx.arc(cx, cy, cap - 0.4, math.radians(160), math.radians(290))
    ctx.set_source_rgba(1, 1, 1, 0.22)
    ctx.stroke()

    # indicator: a cream line across skirt and cap
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(2.6)
    ctx.set_source_rgba(0, 0, 0, 0.5)
    stroke_radius(ctx, cx, cy, 5.0, skirt - 1.6, degrees, (0.5, 0.7))
    ctx.set_line_width(2.2)
    ctx.set_source_rgb(*POINTER)
    stroke_radius(ctx, cx, cy, 5.0, skirt - 1.6, degrees)


def draw_frame_strip(size, angles, draw_frame):
    """A vertical strip of square frames, one per pointer angle, each clipped to its square."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size * len(angles))
    ctx = cairo.Context(surface)
    for i, degrees in enumerate(angles):
        ctx.save()
        ctx.rectangle(0, i * size, size, size)
        ctx.clip()
        draw_frame(ctx, 0, i * size, degrees)
        ctx.restore()
    surface.flush()
    return surface


def draw_knob_strip():
    angles = [KNOB_START + KNOB_SWEEP * i / (KNOB_FRAMES - 1) for i in range(KNOB_FRAMES)]
    return draw_frame_strip(KNOB_SIZE, angles, draw_knob_frame)


# ---------------------------------------------------------------------------
# Mode selector: a pointer knob of the same bakelite, turned to one of five marks.


def selector_path(ctx, cx, cy, degrees):
    """The pointer bar: a long tapering nose and a short rounded heel."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.radians(degrees))
    nose, heel = -25.0, 17.0
    ctx.move_to(-2.6, nose + 1.8)
    ctx.curve_to(-2.6, nose - 0.8, 2.6, nose - 0.8, 2.6, nose + 1.8)
    ctx.curve_to(5.0, -8.0, 8.5, 2.0, 8.5, 8.0)
    ctx.curve_to(8.5, heel + 0.5, -8.5, heel + 0.5, -8.5, 8.0)
    ctx.curve_to(-8.5, 2.0, -5.0, -8.0, -2.6, nose + 1.8)
    ctx.close_path()
    ctx.restore()


def draw_selector_frame(ctx, ox, oy, degrees):
    cx, cy = ox + SELECTOR_SIZE / 2.0, oy + SELECTOR_SIZE / 2.0
    base = 14.5
    soft_disc_shadow(ctx, cx, cy, base, 2.0, 0.6)
    # round base
    ctx.arc(cx, cy, base, 0, 2 * math.pi)
    ctx.set_source(lit_gradient(cx - base, cy - base, cx + base, cy + base,
                                ((0.0, BLACK_LIT), (0.55, BLACK_MID), (1.0, BLACK_FAR))))
    ctx.fill()
    ctx.set_line_width(1.0)
    ctx.arc(cx, cy, base - 0.5, 0, 2 * math.pi)
    ctx.set_source(lit_gradient(cx - base, cy - base, cx + base * 0.6, cy + base * 0.6,
                                ((0.0, (1, 1, 1, 0.3)), (0.6, (1, 1, 1, 0.0)))))
    ctx.stroke()

    # shadow of the bar on the base and the panel
    for step, alpha in ((2.4, 0.18), (1.6, 0.25), (0.9, 0.35)):
        ctx.save()
        ctx.translate(-LIGHT[0] * step, -LIGHT[1] * step)
        selector_path(ctx, cx, cy, degrees)
        ctx.restore()
        ctx.set_source_rgba(0, 0, 0, alpha)
        ctx.fill()
    # the bar, lit in screen space so the light does not turn with it
    selector_path(ctx, cx, cy, degrees)
    g = cairo.RadialGradient(cx - 6, cy - 8, 1.0, cx, cy, 26)
    g.add_color_stop_rgb(0.0, *hexrgb("#67635f"))
    g.add_color_stop_rgb(0.4, *hexrgb("#2e2d2b"))
    g.add_color_stop_rgb(1.0, *hexrgb("#0e0e0e"))
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_line_width(1.0)
    ctx.set_source(lit_gradient(cx - 20, cy - 20, cx + 14, cy + 14,
                                ((0.0, (1, 1, 1, 0.5)), (0.55, (1, 1, 1, 0.08)),
                                 (1.0, (0, 0, 0, 0.5)))))
    ctx.stroke()

    # cream inlay along the bar
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(2.0)
    ctx.set_source_rgb(*POINTER)
    stroke_radius(ctx, cx, cy, 3.0, 21.0, degrees)


def draw_selector_strip():
    return draw_frame_strip(SELECTOR_SIZE, SELECTOR_ANGLES, draw_selector_frame)


# ---------------------------------------------------------------------------
# Push button: a black key with a red LED; pressed and lit when on.


def draw_button_state(ctx, oy, on):
    w, h = BUTTON_WIDTH, BUTTON_SHOWN
    press = 1.0 if on else 0.0
    # body of the key
    rounded_rect(ctx, 0, oy, w, h, 3.5)
    ctx.set_source(lit_gradient(0, oy, 0, oy + h,
                                ((0.0, hexrgb("#262524")), (1.0, hexrgb("#080808")))))
    ctx.fill()
    # face, sunk by a pixel when pressed
    fx, fy, fw, fh = 1.5, oy + 1.5 + press, w - 3.0, h - 3.5 - press
    rounded_rect(ctx, fx, fy, fw, fh, 2.5)
    face_top = hexrgb("#3a3836") if not on else hexrgb("#2e2c2a")
    face_bottom = hexrgb("#1b1a19") if not on else hexrgb("#171615")
    ctx.set_source(lit_gradient(0, fy, 0, fy + fh, ((0.0, face_top), (1.0, face_bottom))))
    ctx.fill()
    # edge light: top and left bright, bottom and right dark
    ctx.set_line_width(1.0)
    rounded_rect(ctx, fx + 0.5, fy + 0.5, fw - 1, fh - 1, 2.0)
    ctx.set_source(lit_gradient(fx, fy, fx + fw * 0.2, fy + fh * 1.2,
                                ((0.0, (1, 1, 1, 0.30 - 0.12 * press)), (0.5, (1, 1, 1, 0.04)),
                                 (0.52, (0, 0, 0, 0.15)), (1.0, (0, 0, 0, 0.5)))))
    ctx.stroke()

    # grip: three grooves on the right of the face
    for x in (24.5, 28.5, 32.5):
        ctx.set_source_rgba(0, 0, 0, 0.55)
        ctx.rectangle(x - 0.5, fy + 4, 1, fh - 8)
        ctx.fill()
        ctx.set_source_rgba(1, 1, 1, 0.13)
        ctx.rectangle(x + 0.5, fy + 4, 1, fh - 8)
        ctx.fill()

    # LED in a small chrome bezel on the left
    lx, ly = 11.0, fy + fh / 2.0
    ctx.arc(lx, ly, 4.6, 0, 2 * math.pi)
    ctx.set_source(lit_gradient(lx - 4, ly - 4, lx + 4, ly + 4,
                                ((0.0, hexrgb("#d8d6d2")), (1.0, hexrgb("#4a4845")))))
    ctx.fill()
    ctx.arc(lx, ly, 3.6, 0, 2 * math.pi)
    if on:
        g = cairo.RadialGradient(lx - 0.6, ly - 0.8, 0.2, lx, ly, 3.8)
        g.add_color_stop_rgb(0.0, *LED_HOT)
        g.add_color_stop_rgb(0.35, *hexrgb("#ff8a4a"))
        g.add_color_stop_rgb(0.75, *LED_ON)
        g.add_color_stop_rgb(1.0, *hexrgb("#b3160c"))
    else:
        g = cairo.RadialGradient(lx - 1.0, ly - 1.2, 0.2, lx, ly, 3.8)
        g.add_color_stop_rgb(0.0, *hexrgb("#8a3a33"))
        g.add_color_stop_rgb(0.5, *LED_OFF)
        g.add_color_stop_rgb(1.0, *hexrgb("#220807"))
    ctx.set_source(g)
    ctx.fill()
    if on:
        # the glow spills over the bezel onto the face
        ctx.save()
        rounded_rect(ctx, fx, fy, fw, fh, 2.5)
        ctx.clip()
        glow = cairo.RadialGradient(lx, ly, 3.0, lx, ly, 11.0)
        glow.add_color_stop_rgba(0.0, 1.0, 0.3, 0.15, 0.45)
        glow.add_color_stop_rgba(1.0, 1.0, 0.3, 0.15, 0.0)
        ctx.set_source(glow)
        ctx.set_operator(cairo.OPERATOR_ADD)
        ctx.arc(lx, ly, 11.0, 0, 2 * math.pi)
        ctx.fill()
        ctx.restore()
    # specular dot on the lens, where the light comes from
    ctx.arc(lx - 1.3, ly - 1.4, 0.9, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.85 if on else 0.5)
    ctx.fill()


def draw_button():
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, BUTTON_WIDTH, 2 * BUTTON_HALF)
    ctx = cairo.Context(surface)
    for half, on in ((0, False), (1, True)):
        ctx.save()
        ctx.rectangle(0, half * BUTTON_HALF, BUTTON_WIDTH, BUTTON_SHOWN)
        ctx.clip()
        draw_button_state(ctx, half * BUTTON_HALF, on)
        ctx.restore()
    surface.flush()
    return surface


# ---------------------------------------------------------------------------
# Output


def write_resource_script(path):
    lines = ["// Images of the editor, embedded as resources of type PNG.",
             "// Written by tools/artwork/make_artwork.py; regenerate instead of editing.", ""]
    for ident, name in IMAGES:
        lines.append('%d PNG "%s"' % (ident, name))
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def write_ids_header(path):
    lines = [
        "// Identifiers of the editor's embedded images (resource type \"PNG\").",
        "// Written by tools/artwork/make_artwork.py; regenerate instead of editing.",
        "//",
        "// Threads: constants, usable from any thread.",
        "#pragma once",
        "",
        "namespace grumbox {",
        "",
    ]
    names = ("kBackgroundImage", "kKnobImage", "kSelectorImage", "kButtonImage")
    for name, (ident, _) in zip(names, IMAGES):
        lines.append("constexpr int %s = %d;" % (name, ident))
    lines += ["", "}  // namespace grumbox"]
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def check_png(path, width, height, colour_type):
    """cairo picks the colour type from the pixels (an opaque ARGB32 image is written as
    RGB), so the header is checked after writing: 8-bit, the expected type and size."""
    with open(path, "rb") as f:
        header = f.read(26)
    got = (int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big"),
           header[24], header[25])
    if got != (width, height, 8, colour_type):
        raise SystemExit("%s: wrote %r, expected %r" % (path, got, (width, height, 8, colour_type)))


def scaled(surface, factor):
    w, h = surface.get_width() * factor, surface.get_height() * factor
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(out)
    ctx.scale(factor, factor)
    pattern = cairo.SurfacePattern(surface)
    pattern.set_filter(cairo.FILTER_NEAREST)
    ctx.set_source(pattern)
    ctx.paint()
    return out


def checkerboard(surface, cell=6):
    """Puts an RGBA image on a grey checkerboard so its transparency shows."""
    w, h = surface.get_width(), surface.get_height()
    out = cairo.ImageSurface(cairo.FORMAT_RGB24, w, h)
    ctx = cairo.Context(out)
    for y in range(0, h, cell):
        for x in range(0, w, cell):
            v = 0.55 if ((x // cell) + (y // cell)) % 2 else 0.75
            ctx.set_source_rgb(v, v, v)
            ctx.rectangle(x, y, cell, cell)
            ctx.fill()
    ctx.set_source_surface(surface, 0, 0)
    ctx.paint()
    return out


def composite(background, knob, selector, button, values):
    """The editor as the toolkit draws it: background, then each control's frame.
    values: the eight normalised parameter values, in parameter order."""
    out = cairo.ImageSurface(cairo.FORMAT_RGB24, WIDTH, HEIGHT)
    ctx = cairo.Context(out)
    ctx.set_source_surface(background, 0, 0)
    ctx.paint()

    def place(strip, rect, frame, frame_height):
        left, top, right, bottom = rect
        ctx.save()
        ctx.rectangle(left, top, right - left, bottom - top)
        ctx.clip()
        ctx.set_source_surface(strip, left, top - frame * frame_height)
        ctx.paint()
        ctx.restore()

    # a strip shows the frame nearest to the value; a button is on unless its value is 0
    for (_, _, _, kind, _, rect), value in zip(CONTROLS, values):
        if kind == GAIN:
            place(knob, rect, int((KNOB_FRAMES - 1) * value + 0.5), KNOB_SIZE)
        elif kind == MODE:
            place(selector, rect, int((len(SELECTOR_MARKS) - 1) * value + 0.5), SELECTOR_SIZE)
        else:
            place(button, rect, 1 if value != 0 else 0, BUTTON_HALF)
    return out


def frame_sheet(strip, size, frames):
    """The chosen square frames of a vertical strip, side by side."""
    sheet = cairo.ImageSurface(cairo.FORMAT_ARGB32, size * len(frames), size)
    ctx = cairo.Context(sheet)
    for n, frame in enumerate(frames):
        ctx.set_source_surface(strip, n * size, -frame * size)
        ctx.rectangle(n * size, 0, size, size)
        ctx.fill()
    return sheet


def write_previews(folder, background, knob, selector, button):
    os.makedirs(folder, exist_ok=True)
    editors = {
        "editor-defaults": tuple(default for _, _, default, _, _, _ in CONTROLS),
        "editor-driven": (0.8, 0.75, 1.0, 1.0, 0.0, 1.0, 0.0, 0.3),
        "editor-extremes": (0.0, 1.0, 0.0, 0.0, 1.0, 0.0, 1.0, 1.0),
    }
    for name, values in editors.items():
        image = composite(background, knob, selector, button, values)
        image.write_to_png(os.path.join(folder, name + ".png"))
        scaled(image, 3).write_to_png(os.path.join(folder, name + "-3x.png"))
    scaled(background, 3).write_to_png(os.path.join(folder, "background-3x.png"))
    # knob frames side by side: first, a few in between, last
    knob_sheet = frame_sheet(knob, KNOB_SIZE, (0, 10, 25, 51, 77, 92, 102))
    scaled(checkerboard(knob_sheet), 3).write_to_png(os.path.join(folder, "knob-frames-3x.png"))
    selector_sheet = frame_sheet(selector, SELECTOR_SIZE, range(len(SELECTOR_ANGLES)))
    scaled(checkerboard(selector_sheet), 3).write_to_png(
        os.path.join(folder, "selector-frames-3x.png"))
    scaled(checkerboard(button), 4).write_to_png(os.path.join(folder, "button-4x.png"))


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "resources"),
                        help="folder for the images and the resource script")
    parser.add_argument("--preview", metavar="DIR",
                        help="also write enlarged previews and editor composites here")
    args = parser.parse_args(argv)

    background = draw_background()
    knob = draw_knob_strip()
    selector = draw_selector_strip()
    button = draw_button()

    out = os.path.normpath(args.out)
    os.makedirs(out, exist_ok=True)
    for surface, (_, name) in zip((background, knob, selector, button), IMAGES):
        path = os.path.join(out, name)
        surface.write_to_png(path)
        rgb = surface.get_format() == cairo.FORMAT_RGB24
        check_png(path, surface.get_width(), surface.get_height(), 2 if rgb else 6)
    write_resource_script(os.path.join(out, "grumbox.rc"))
    write_ids_header(os.path.join(out, "ResourceIds.h"))
    if args.preview:
        write_previews(args.preview, background, knob, selector, button)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
