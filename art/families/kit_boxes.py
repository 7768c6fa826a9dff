"""The nine-slice boxes, buttons, tabs and bars.

The engine cuts each in thirds and stretches the middle, so no corner is larger than a third of its picture.
"""
from .kit_paint import INK, PAINTS, blurred, box, clipped, flat, line, svg, vertical

# name: (top, bottom, lip); deeper than the accents, so that white text reads on them
BUTTONS = {
    "mint": ("#35e6b4", "#0fae8c", "#087266"),
    "pink": ("#ff74b0", "#e83a88", "#9c1c60"),
    "violet": ("#a78aff", "#7654e8", "#4930a6"),
    "amber": ("#ffc533", "#f08f14", "#a8540e"),
    "cyan": ("#3fd6fa", "#1795dc", "#0f5ca0"),
    "dark": ("#4b4196", "#352c74", "#221b52"),
    "off": ("#716e88", "#5a5772", "#3d3a54"),
}


def inset_box(size, margin, radius):
    """The picture's rounded square, `margin` in from its edge and concentric with a corner of `radius`."""
    return box(margin, margin, size - 2 * margin, size - 2 * margin, radius - margin)


def ground(top, bottom):
    return vertical("ground", (0, top), (1, bottom))


def button(top, bottom, lip):
    cap = box(4, 4, 88, 79, 24)
    return svg(96, 96, ground(top, bottom), vertical("gloss", (0, "#fff", .34), (1, "#fff", 0)),
               vertical("rim", (0, "#fff", .6), (.4, "#fff", .08), (1, "#fff", .16)),
               flat(INK, inset_box(96, 0, 28)), flat(lip, inset_box(96, 4, 28)), flat("url(#ground)", cap),
               flat("url(#gloss)", box(9, 8, 78, 30, 15)), line("url(#rim)", box(5, 5, 86, 77, 23), 2),
               line("#fff", "M13 24q2-9 11-11", 4, .7))


def neon(top, bottom, edge, glow=0, size=96, radius=26):
    """A dark-outlined box with a thin lit edge, whose light spills inwards by `glow`."""
    inside = inset_box(size, 3, radius)
    return svg(size, size, ground(top, bottom), flat(INK, inset_box(size, 0, radius)), flat("url(#ground)", inside),
               clipped("inside", inside, blurred(5, line(edge, inside, 14, glow))),
               line(edge, inset_box(size, 4.5, radius), 3))


def panel():
    inside = inset_box(144, 5, 44)
    return svg(144, 144, vertical("ground", (0, "#2c2560"), (.33, "#221d4a"), (.67, "#221d4a"), (1, "#1d1842")),
               vertical("edge", (0, "#c5b2ff"), (.33, "#9b7bff"), (1, "#7654e8")),
               flat(INK, inset_box(144, 0, 44)), flat("url(#ground)", inside),
               clipped("inside", inside, blurred(6, line("#9b7bff", inside, 14, .4))),
               line("url(#edge)", inset_box(144, 6, 44), 4), line("#fff", "M8 38Q11 12 38 7", 2.5, .75))


def well(size, radius, colour, shadow, edge):
    """A sunken box: shadowed under its top edge, lit along its bottom one."""
    inside = inset_box(size, 1, radius)
    return svg(size, size, vertical("ground", (0, shadow), (.2, colour), (1, colour)),
               vertical("edge", (0, edge, .55), (1, edge)), flat("url(#ground)", inside),
               line("url(#edge)", inset_box(size, 1.5, radius), 3))


def capsule(size, name, outline):
    lit, body, shaded = PAINTS[name]
    radius = size / 3
    return svg(size, size, vertical("ground", (0, lit), (.3, body), (.67, body), (1, shaded)),
               flat(INK, inset_box(size, 0, radius)), flat("url(#ground)", inset_box(size, outline, radius)),
               line("#fff", f"M{radius - 3} {outline + 5}H{size - radius + 3}", 3, .55))


def header():
    """A ribbon whose folded, notched ends lie inside the outer thirds."""
    tail = "M40 26H5l14 34L5 94h49V76z"
    end = line(INK, tail, 8) + flat("#5236b8", tail) + flat("#2c1c72", "M30 80h24v14z")
    band = box(30, 5, 132, 76, 14)
    return svg(192, 99, ground("#a487ff", "#6d4be0"), end, f'<g transform="matrix(-1 0 0 1 192 0)">{end}</g>',
               line(INK, band, 8), flat("url(#ground)", band), line("#fff", "M42 12H150", 4, .45),
               line("#4930a6", "M42 76H150", 4, .6))


def tab():
    shape = "M2 96V28A26 26 0 0 1 28 2H68A26 26 0 0 1 94 28V96"
    return svg(96, 96, ground("#9576ff", "#5c3fcc"), flat("url(#ground)", shape), line(INK, shape, 4),
               line("#fff", "M8 28A20 20 0 0 1 28 8H68A20 20 0 0 1 88 28", 3, .4))


def screen_bar(edge_y, top, bottom):
    """The ground of a bar across the screen, with a lit line on the side that faces the board."""
    edge = f"M0 {edge_y}H96"
    return svg(96, 96, ground(top, bottom), flat("url(#ground)", box(0, 0, 96, 96)),
               line("#9b7bff", edge, 18, .12), line(INK, edge, 10), line("#8468f0", edge, 4))


def pictures():
    tab_closed = neon("#332b70", "#1d1842", "#4f4499")
    tab_open = neon("#3b3391", "#17707e", "#3df5c1", glow=.6)
    boxes = {
        "panel": panel(),
        "card": neon("#372f78", "#2c2562", "#52479f"),
        "develop_open": neon("#1b6377", "#1b4060", "#3df5c1", glow=.45),
        "neon_quest": neon("#28509e", "#233378", "#45e3ff", glow=.4),
        "pink": neon("#b83686", "#7d266f", "#ff8fc0", glow=.45),
        "neon_black": tab_closed,
        "neon_blackT": tab_open,
        "tab_bottom": tab_closed,
        "tab_bottom_on": tab_open,
        "toast": neon("#1c173f", "#14122b", "#3df5c1", glow=.25, radius=32),
        "bubble": neon("#312968", "#262055", "#e6deff", glow=.2, size=144, radius=48),
        "inset": well(96, 24, "#16132f", "#0b091c", "#3a3278"),
        "pill": well(90, 30, "#120f29", "#090717", "#52479f"),
        "field": well(96, 22, "#f6f3ff", "#cfc7ee", "#9b7bff"),
        "bar_track": well(48, 16, "#120f29", "#090717", "#463c8c"),
        "white": svg(96, 96, flat("#fff", inset_box(96, 0, 26))),
        "badge": capsule(60, "red", outline=3),
        "header": header(),
        "tab": tab(),
        "top_bar": screen_bar(92, "#1b173d", "#2b245e"),
        "bottom_bar": screen_bar(4, "#1d1842", "#14122b"),
        **{f"bar_{name}": capsule(48, name, outline=2) for name in ("mint", "pink", "amber")},
        **{f"button_{name}": button(*colours) for name, colours in BUTTONS.items()},
    }
    for name, picture in boxes.items():
        yield f"3.Box/{name}.png", picture
