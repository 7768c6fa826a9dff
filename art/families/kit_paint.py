"""The paints, outlines and shading that the interface pictures share.

Small objects are drawn on a grid of 96 units and scaled to their size, so that one outline and one light fit them all.
"""
import math
import re

INK = "#1a1238"
GRID = 96
OUTLINE = 3.6

# name: (lit, body, shaded)
PAINTS = {
    "mint": ("#b4ffe9", "#3df5c1", "#12b592"),
    "pink": ("#ffb1d2", "#ff5fa2", "#d12f7c"),
    "violet": ("#d0c0ff", "#9b7bff", "#6647d6"),
    "amber": ("#ffec9a", "#ffc233", "#e08a12"),
    "cyan": ("#c2f7ff", "#45e3ff", "#1799d6"),
    "magenta": ("#ffa9f1", "#ff4fe0", "#b01fb8"),
    "red": ("#ff9c96", "#ff4560", "#c81e4a"),
    "orange": ("#ffc46b", "#ff8a2e", "#ec4a32"),
    "white": ("#ffffff", "#f6f3ff", "#c9c0f0"),
    "steel": ("#e9e6ff", "#b3addb", "#7b73b0"),
    "cork": ("#f5cf9a", "#d99a5b", "#a3623a"),
    "night": ("#4d4396", "#352c74", "#241d54"),
}

BEVEL = f"""<filter id="bevel" filterUnits="userSpaceOnUse" x="-20" y="-20" width="140" height="160"
 color-interpolation-filters="sRGB">
<feOffset in="SourceAlpha" dx="-2" dy="-3.5"/><feGaussianBlur stdDeviation=".6" result="raised"/>
<feFlood flood-color="#3a1670" flood-opacity=".26"/><feComposite in2="raised" operator="out" result="shade"/>
<feOffset in="SourceAlpha" dx="1.4" dy="2.4"/><feGaussianBlur stdDeviation=".6" result="lowered"/>
<feFlood flood-color="#fff" flood-opacity=".55"/><feComposite in2="lowered" operator="out" result="light"/>
<feMerge><feMergeNode in="shade"/><feMergeNode in="light"/></feMerge>
<feComposite in2="SourceGraphic" operator="atop"/></filter>"""


def stops(colours):
    """Gradient stops from (offset, colour) or (offset, colour, opacity) entries."""
    return "".join(f'<stop offset="{offset}" stop-color="{colour}" stop-opacity="{rest[0] if rest else 1}"/>'
                   for offset, colour, *rest in colours)


def vertical(name, *colours):
    return f'<linearGradient id="{name}" x2="0" y2="1">{stops(colours)}</linearGradient>'


def radial(name, *colours):
    return f'<radialGradient id="{name}">{stops(colours)}</radialGradient>'


def paint(name):
    """A paint's gradient across the grid, lit from the top left."""
    colours = stops(zip((0, .42, 1), PAINTS[name]))
    return (f'<linearGradient id="{name}" gradientUnits="userSpaceOnUse" x1="26" y1="2" x2="66" y2="96">'
            f'{colours}</linearGradient>')


def svg(width, height, *parts):
    """A whole picture, with the definitions of the paints and blurs that its parts name."""
    body = "\n".join(parts)
    paints = "".join(paint(name) for name in PAINTS if f"url(#{name})" in body)
    blurs = "".join(f'<filter id="blur{radius}" filterUnits="userSpaceOnUse" x="-200" y="-200" width="{width + 400}" '
                    f'height="{height + 400}"><feGaussianBlur stdDeviation="{radius}"/></filter>'
                    for radius in sorted(set(re.findall(r"#blur(\d+)", body))))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" stroke-linejoin="round" '
            f'stroke-linecap="round" fill-rule="evenodd"><defs>{paints}{blurs}{BEVEL}</defs>\n{body}</svg>')


def on_grid(size, *parts):
    """A square picture of parts drawn on the grid."""
    return svg(size, size, placed(0, 0, size / GRID, *parts))


def placed(x, y, scale, *parts):
    return f'<g transform="translate({x} {y}) scale({scale})">{"".join(parts)}</g>'


def turned(degrees, *parts):
    """Parts turned clockwise about the grid's centre."""
    return f'<g transform="rotate({degrees} 48 48)">{"".join(parts)}</g>'


def blurred(radius, *parts):
    return f'<g filter="url(#blur{radius})">{"".join(parts)}</g>'


def clipped(name, path, *parts):
    return f'<clipPath id="{name}"><path d="{path}"/></clipPath><g clip-path="url(#{name})">{"".join(parts)}</g>'


def oval(x, y, rx, ry):
    return f"M{x - rx} {y}a{rx} {ry} 0 1 1 {2 * rx} 0a{rx} {ry} 0 1 1 {-2 * rx} 0z"


def disc(x, y, radius):
    return oval(x, y, radius, radius)


def box(x, y, width, height, radius=0):
    arc = f"a{radius} {radius} 0 0 1"
    across, down = width - 2 * radius, height - 2 * radius
    return (f"M{x + radius} {y}h{across}{arc} {radius} {radius}v{down}{arc} {-radius} {radius}"
            f"h{-across}{arc} {-radius} {-radius}v{-down}{arc} {radius} {-radius}z")


def polar(x, y, radius, degrees):
    """The point at a bearing (clockwise from straight up) from (x, y), as path text."""
    angle = math.radians(degrees)
    return f"{x + radius * math.sin(angle):.2f} {y - radius * math.cos(angle):.2f}"


def star(x, y, outer, inner, points=5):
    corners = (polar(x, y, inner if i % 2 else outer, i * 180 / points) for i in range(2 * points))
    return "M" + "L".join(corners) + "z"


def sparkle(x, y, radius):
    """A four-pointed glint with hollow sides."""
    tips = [polar(x, y, radius, 90 * i) for i in range(5)]
    return f"M{tips[0]}" + "".join(f"Q{polar(x, y, radius * .18, 90 * i + 45)} {tips[i + 1]}" for i in range(4)) + "z"


def flat(colour, path, opacity=1):
    return f'<path d="{path}" fill="{colour}" opacity="{opacity}"/>'


def line(colour, path, width=4, opacity=1):
    return f'<path d="{path}" fill="none" stroke="{colour}" stroke-width="{width}" opacity="{opacity}"/>'


def shine(path, width=4):
    return line("#fff", path, width, .8)


def outlined(name, paths, width, filled):
    def layer(colour, stroke):
        shapes = "".join(f'<path d="{path}"/>' for path in paths)
        return f'<g fill="{colour if filled else "none"}" stroke="{colour}" stroke-width="{stroke}">{shapes}</g>'
    return layer(INK, width + 2 * OUTLINE) + f'<g filter="url(#bevel)">{layer(f"url(#{name})", width)}</g>'


def solid(name, *paths, soften=0):
    """The paths as one outlined, shaded body in the named paint; `soften` swells it and rounds its corners."""
    return outlined(name, paths, soften, filled=True)


def tube(name, width, *paths):
    """The paths as one outlined, shaded stroke in the named paint."""
    return outlined(name, paths, width, filled=False)


def face(x, y, scale=1):
    """A Zorby's two shiny eyes and small smile."""
    eyes = (flat(INK, oval(side, 0, 5, 6.5)) + flat("#fff", disc(side - 1.5, -2.4, 2.1)) for side in (-13, 13))
    cheeks = (flat("#ff5fa2", oval(side, 9, 4.5, 2.8), .55) for side in (-22, 22))
    return placed(x, y, scale, *eyes, *cheeks, line(INK, "M-5 8q5 6 10 0", 3))
