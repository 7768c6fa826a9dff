"""The pen that the icons are drawn with: bare shapes, the paint that makes them solid, and their placement.

Every function returns SVG text. The origin is the middle of the picture and y runs down.
"""
import math
from typing import NamedTuple

INK = "#1a1238"
WHITE = "#ffffff"
OUTLINE = 4.5
ICON_SIZE = 160


class Tone(NamedTuple):
    """A material's colour in the light, plain and in the shade."""
    light: str
    base: str
    shade: str

    @property
    def key(self):
        return self.base.lstrip("#")


MINT = Tone("#b4ffe6", "#3df5c1", "#14b394")
PINK = Tone("#ffb0d2", "#ff5fa2", "#d12f7c")
VIOLET = Tone("#cdbcff", "#9b7bff", "#6847d9")
GOLD = Tone("#ffec9e", "#ffc233", "#e08a12")
CYAN = Tone("#c4f8ff", "#45e3ff", "#1799d6")
MAGENTA = Tone("#ffb3f3", "#ff4fe0", "#b01fb8")
LIME = Tone("#dcff9c", "#8bec4a", "#3fae35")
RED = Tone("#ff9b94", "#ff4d5e", "#c42348")
ORANGE = Tone("#ffc787", "#ff8c3a", "#d9561c")
BLUE = Tone("#8fbcff", "#4f86ff", "#3353cf")
WOOD = Tone("#e8ab6e", "#c47a42", "#8c4a2c")
STEEL = Tone("#f1f3ff", "#b9c1e8", "#7c82bd")
PAPER = Tone("#ffffff", "#f6f1ff", "#c5b8ec")
GLASS = Tone("#cfe2ff", "#89a3dc", "#5b66b3")
NIGHT = Tone("#4a3d9e", "#33297a", "#251d5c")
TONES = (MINT, PINK, VIOLET, GOLD, CYAN, MAGENTA, LIME, RED, ORANGE, BLUE, WOOD, STEEL, PAPER, GLASS, NIGHT)


def path(outline):
    return f'<path d="{outline}"/>'


def oval(x, y, half_width, half_height):
    return f'<ellipse cx="{x:g}" cy="{y:g}" rx="{half_width:g}" ry="{half_height:g}"/>'


def disc(x, y, radius):
    return oval(x, y, radius, radius)


def box(x, y, width, height, corner):
    """A rounded rectangle centred on (x, y)."""
    return f'<rect x="{x - width / 2:g}" y="{y - height / 2:g}" width="{width:g}" height="{height:g}" rx="{corner:g}"/>'


def polar(radius, degrees):
    """The point at that distance from the origin, clockwise from straight up."""
    angle = math.radians(degrees)
    return round(radius * math.sin(angle), 2), round(-radius * math.cos(angle), 2)


def polygon(points):
    return path("M" + " ".join(f"{x:g} {y:g}" for x, y in points) + "Z")


def radial(count, radii):
    """A polygon that runs `count` times through `radii` on its way round: stars, cogs and rosettes."""
    corners = radii * count
    return polygon(polar(radius, 360 * index / len(corners)) for index, radius in enumerate(corners))


def flat(shape, colour, opacity=1):
    return f'<g fill="{colour}" opacity="{opacity:g}">{shape}</g>'


def inked(shape):
    """The dark silhouette, one outline wider than the shape, that goes under its paint."""
    return f'<g fill="{INK}" stroke="{INK}">{shape}</g>'


def shaded(shape, tone):
    """The shape lit from the top left, without an outline."""
    return f'<g fill="url(#fill-{tone.key})" filter="url(#bevel-{tone.key})">{shape}</g>'


def solid(shape, tone):
    return inked(shape) + shaded(shape, tone)


def line(outline, colour, width, opacity=1):
    return f'<path d="{outline}" fill="none" stroke="{colour}" stroke-width="{width:g}" opacity="{opacity:g}"/>'


def tube(outline, tone, width):
    """A thick outlined line."""
    lit_side = f'<g transform="translate(-.8 -1)">{line(outline, tone.base, width * .7)}</g>'
    return line(outline, INK, width + 2 * OUTLINE) + line(outline, tone.shade, width) + lit_side


def gleam(outline, width=5):
    return line(outline, WHITE, width, .8)


def glow(tone, radius, x=0, y=0):
    return flat(disc(x, y, radius), f"url(#glow-{tone.key})")


def at(drawing, x=0, y=0, scale=1, turn=0):
    """Places a drawing. Its outline shrinks less than it does, so that small parts stay as bold as large ones."""
    return (f'<g transform="translate({x:g} {y:g}) rotate({turn:g}) scale({scale:g})" '
            f'stroke-width="{2 * OUTLINE / scale ** .6:.2f}">{drawing}</g>')


def scatter(drawing, *places):
    """The drawing at each (x, y, scale[, turn]), the first at the back."""
    return "".join(at(drawing, *place) for place in places)


def mirrored(drawing):
    return f'<g transform="scale(-1 1)">{drawing}</g>'


def both_sides(drawing):
    return drawing + mirrored(drawing)


def unlit(drawing):
    """The drawing in dull indigo, dark enough to carry white text."""
    return f'<g filter="url(#unlit)">{drawing}</g>'


UNLIT_FILTER = """<filter id="unlit" color-interpolation-filters="sRGB">
<feColorMatrix values=".42 .1 -.14 0 .12  .4 .1 -.14 0 .1  .44 .12 -.12 0 .26  0 0 0 1 0"/></filter>"""


def _paints(tone):
    """The gradient, the glow and the bevel (a lit rim at the top left, a shaded one opposite) of a tone."""
    return f"""
<linearGradient id="fill-{tone.key}" x2=".6" y2="1"><stop stop-color="{tone.light}"/>
<stop offset=".5" stop-color="{tone.base}"/></linearGradient>
<radialGradient id="glow-{tone.key}"><stop offset=".3" stop-color="{tone.base}" stop-opacity=".6"/>
<stop offset="1" stop-color="{tone.base}" stop-opacity="0"/></radialGradient>
<filter id="bevel-{tone.key}" color-interpolation-filters="sRGB">
<feOffset in="SourceAlpha" dx="-3.5" dy="-5" result="raised"/><feFlood flood-color="{tone.shade}"/>
<feComposite in2="raised" operator="out"/><feComposite in2="SourceGraphic" operator="atop" result="body"/>
<feOffset in="SourceAlpha" dx="1.5" dy="2.5" result="sunk"/><feFlood flood-color="{WHITE}" flood-opacity=".45"/>
<feComposite in2="sunk" operator="out"/><feComposite in2="body" operator="atop"/></filter>"""


def picture(drawing, size=ICON_SIZE):
    """A square SVG document with the drawing's origin in its middle."""
    paints = "".join(_paints(tone) for tone in TONES if f"-{tone.key})" in drawing)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" stroke-linejoin="round" '
            f'stroke-linecap="round"><defs>{UNLIT_FILTER}{paints}</defs>{at(drawing, size / 2, size / 2)}</svg>')


def numbered(pattern, drawings, size=ICON_SIZE, first=0):
    """Yields (path, SVG text) for each drawing, with its number in place of the pattern's {}."""
    for number, drawing in enumerate(drawings, first):
        yield pattern.format(number), picture(drawing, size)
