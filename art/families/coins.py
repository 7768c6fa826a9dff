"""The 150 coins, one for each player level.

They come in fifteen series of ten. A series fixes the metals and the ornaments, and each is richer than the last;
the outline, rim, field and emblem turn at different rates, so a coin shares none of them with its neighbours.
A coin is drawn around the origin with a radius of 64, then scaled to leave room for its ornaments.
"""
import math
from typing import NamedTuple

SIZE = 160
RADIUS = 64
FACE = 0.73
COINS_PER_SERIES = 10
INK = "#1a1238"
OUTLINED = f'stroke="{INK}" stroke-width="4.5"'


class Finish(NamedTuple):
    """The colours of a metal, an enamel or a stone, from its lit side to its deepest groove."""
    light: str
    body: str
    shade: str
    groove: str


COPPER = Finish("#ffd0a0", "#f0924a", "#c45f24", "#7c3414")
BRASS = Finish("#fff0b8", "#f0c060", "#c08a30", "#6e4414")
SILVER = Finish("#ffffff", "#d3dcf0", "#93a0c6", "#505a88")
GOLD = Finish("#fff4b0", "#ffc233", "#e08a12", "#94500a")
ROSE_GOLD = Finish("#ffe9dc", "#ffab94", "#e06f6c", "#933a4a")
WHITE_GOLD = Finish("#ffffff", "#fff1c4", "#e6bd6a", "#96682a")
EMERALD = Finish("#9dffcf", "#1fc783", "#0a7f5c", "#06483c")
RUBY = Finish("#ff9fa8", "#ee3158", "#a5123f", "#5e0a2c")
SAPPHIRE = Finish("#9fd0ff", "#3577f0", "#2140ad", "#141f66")
AMETHYST = Finish("#dcc2ff", "#9559f5", "#5c2bb8", "#331670")
OBSIDIAN = Finish("#77709e", "#38315e", "#1f1940", "#0e0a24")
FIRE = Finish("#ffd76a", "#ff7326", "#d42f22", "#78141c")
LAGOON = Finish("#b0fff4", "#1cc4cf", "#0f76a3", "#0a4066")
NEBULA = Finish("#ff7ad0", "#6a34cf", "#1f1a70", "#120c40")
AURORA = Finish("#3df5c1", "#2a4fc4", "#35127a", "#120c40")
PEARL = Finish("#ffffff", "#f4efff", "#b9a8ee", "#6f5cb0")


# Geometry

def polar(radius, degrees):
    """The point at an angle measured clockwise from straight up."""
    return radius * math.sin(math.radians(degrees)), -radius * math.cos(math.radians(degrees))


def pair(point):
    return f"{point[0]:.1f} {point[1]:.1f}"


def polygon(radii, repeats, rounding=0.0, turn=0.0):
    """A path through corners that take `radii` in turn; `rounding` is the share of a side given to each corner."""
    count = len(radii) * repeats
    corners = [polar(radii[i % len(radii)], turn + 360 * i / count) for i in range(count)]

    def towards(corner, other):
        return pair([a + (b - a) * rounding for a, b in zip(corner, other)])

    bends = [f"{towards(corner, corners[i - 1])}Q{pair(corner)} {towards(corner, corners[(i + 1) % count])}"
             for i, corner in enumerate(corners)]
    return "M" + "L".join(bends) + "Z"


def scallops(radius, count, lobe):
    arcs = "".join(f"A{lobe} {lobe} 0 0 1 {pair(polar(radius, 360 * (i + 1.5) / count))}" for i in range(count))
    return f"M{pair(polar(radius, 180 / count))}{arcs}Z"


def disc(radius, x=0.0, y=0.0):
    half = f"a{radius} {radius} 0 1 0"
    return f"M{x - radius:.1f} {y:.1f}{half} {2 * radius} 0{half} {-2 * radius} 0Z"


def around(count, shape, turn=0.0):
    return "".join(f'<g transform="rotate({turn + 360 * i / count:.1f})">{shape}</g>' for i in range(count))


def mirrored(shape):
    return f'{shape}<g transform="scale(-1 1)">{shape}</g>'


def sparkle(x, y, radius):
    return f'<path transform="translate({x:.1f} {y:.1f})" d="{polygon([radius, radius / 4], 4, 0.1)}" fill="#fff"/>'


# Outlines: the coin's edge, and the edge of its sunken face before that is scaled down.

ROUND = disc(RADIUS)
OCTAGON = polygon([68], 8, 0.16, 22.5)
HEXAGON = polygon([70], 6, 0.2)
HEPTAGON = polygon([68], 7, 0.3)
CUSHION = polygon([84], 4, 0.36, 45)
OUTLINES = [
    (ROUND, ROUND),
    (OCTAGON, OCTAGON),
    (scallops(60, 12, 22), ROUND),
    (HEXAGON, HEXAGON),
    (polygon([68, 59], 16, 0.25), ROUND),
    (CUSHION, CUSHION),
    (scallops(58, 8, 30), ROUND),
    (HEPTAGON, HEPTAGON),
    (polygon([66, 66, 58, 58], 10, 0.2, -4.5), ROUND),
    (polygon([66], 12, 0.08), ROUND),
    (polygon([69, 57], 8, 0.2), OCTAGON),
]

# Emblems: one even-odd path each, within 33 units of the centre.

EMBLEMS = {
    "star": polygon([37, 18], 5, 0.15),
    "droplet": "M0-32C8-18 21-6 21 9A21 21 0 0 1-21 9C-21-6-8-18 0-32ZM-14 8Q-14 21-2 24Q-9 17-9 8Z",
    "heart": "M0 28C-40 2-31-24-14-24Q-4-24 0-14Q4-24 14-24C31-24 40 2 0 28Z",
    "moon": "M6-29A29 29 0 1 0 28 10A23 23 0 0 1 6-29ZM19-20l3 7 7 3-7 3-3 7-3-7-7-3 7-3Z",
    "zorby": "M-29 14C-29-36 29-36 29 14Q29 23 18 23H-18Q-29 23-29 14ZM-6 8Q0 18 6 8Z" + disc(4.5, -12, 0)
             + disc(4.5, 12, 0),
    "leaf": "M24-25C29 8 12 28-14 21L-21 29-26 24-19 16C-29-10-6-26 24-25ZM-13 14Q3 5 13-14Q-3-2-13 14Z",
    "key": "M-5-2A16 16 0 1 1 5-2V10H17V17H5V22H15V30H-5Z" + disc(6.5, 0, -17),
    "bell": "M-5-25Q0-35 5-25C23-20 14 4 26 14V18H-26V14C-14 4-23-20-5-25ZM-8 22H8A8 8 0 0 1-8 22Z",
    "fish": "M-32 0Q-8-34 16-5L30-16Q25 0 30 16L16 5Q-8 34-32 0Z" + disc(3.5, -17, -3),
    "crown": "M-23 12-30-17-13-5 0-28 13-5 30-17 23 12ZM-23 16H23V24H-23Z" + disc(4, 0, 1),
    "flask": "M-11-30H11V-24H8V-10L24 17Q27 26 17 26H-17Q-27 26-24 17L-8-10V-24H-11Z" + disc(4.5, -6, 15)
             + disc(3, 5, 5),
    "flower": scallops(17, 5, 12).replace(" 0 0 1 ", " 0 1 1 ") + disc(7),
    "anchor": "M-4-15A9 9 0 1 1 4-15V-12H14V-5H4V21Q15 19 19 11L14 9 28 1Q28 26 0 32Q-28 26-28 1L-14 9-19 11"
              "Q-15 19-4 21V-5H-14V-12H-4Z" + disc(3.5, 0, -23),
    "mushroom": "M-30 4C-30-38 30-38 30 4ZM-9 8H9L12 24Q0 32-12 24Z" + disc(5, -13, -8) + disc(4, 3, -17)
                + disc(4, 16, -5),
    "flame": "M-2-33C18-20 8-10 14-5L20-13C32 14 16 30 0 30C-22 30-30 8-16-12L-11-3Q0-16-2-33Z"
             "M0 4C-14 18-7 24 0 24S14 18 0 4Z",
    "paw": "M0-1C10-1 13 8 19 14C25 28 8 26 0 23C-8 26-25 28-19 14C-13 8-10-1 0-1Z" + disc(7, -23, -4)
           + disc(8, -10, -19) + disc(8, 10, -19) + disc(7, 23, -4),
    "note": "M-13-22 21-29V14A10 9 0 1 1 14 5V-14L-6-10V19A10 9 0 1 1-13 10Z",
    "cog": polygon([31, 31, 22, 22], 8, 0.1, -5.6) + disc(10),
    "cat": "M-25-27-9-16H9L25-27 27 0C31 34-31 34-27 0ZM-5 10H5L0 16Z" + disc(4.5, -12, 1) + disc(4.5, 12, 1),
    "tree": "M0-33 16-13H9L23 4H14L27 20H5V30H-5V20H-27L-14 4H-23L-9-13H-16Z",
    "sun": polygon([35, 21], 10, 0.1) + disc(16) + disc(12),
    "boat": "M-29 13H29Q24 27 14 27H-14Q-24 27-29 13ZM2-32Q24-14 24 8H2ZM-3-22V8H-23Z",
    "butterfly": "M0-7C12-36 42-26 20 2C36 22 10 36 0 12C-10 36-36 22-20 2C-42-26-12-36 0-7Z" + disc(4.5, -17, -12)
                 + disc(4.5, 17, -12),
    "tower": "M-21-26H-11V-19H-5V-26H5V-19H11V-26H21V-11L15-6 19 27H7V14A7 7 0 0 0-7 14V27H-19L-15-6-21-11Z"
             + disc(4, 0, -6),
    "apple": "M0-12C34-28 34 32 6 28Q0 25-6 28C-34 32-34-28 0-12ZM0-17Q1-32 16-31Q14-18 0-17Z",
    "rocket": "M0-34Q18-18 13 6L23 16V25L10 18H-10L-23 25V16L-13 6Q-18-18 0-34ZM-6 22H6L0 34Z" + disc(6, 0, -8),
    "shell": "M-9 17-30-2Q-30-15-20-16L-6 10-16-20Q0-34 16-20L6 10 20-16Q30-15 30-2L9 17 15 27H-15Z",
    "owl": "M-22-28-9-21H9L22-28V6C22 38-22 38-22 6ZM-4 3H4L0 12Z" + disc(8, -10, -7) + disc(8, 10, -7)
           + disc(3.5, -9, -7) + disc(3.5, 9, -7),
    "clover": "M0-2C-30-18-8-42 0-25C8-42 30-18 0-2ZM2 0C18-30 42-8 25 0C42 8 18 30 2 0Z"
              "M0 2C30 18 8 42 0 25C-8 42-30 18 0 2ZM-2 0C-18 30-42 8-25 0C-42-8-18-30-2 0Z",
    "shield": "M0-29Q12-21 25-21C27 8 17 23 0 32C-17 23-27 8-25-21Q-12-21 0-29ZM0-15 11 0 0 17-11 0Z",
    "bird": "M-32-10-23-14C-18-30 2-26 1-8Q14-2 30-13C32 14 14 25-2 24S-26 10-23-5ZM-6 4Q6 22 18 4Q6 11-6 4Z"
            + disc(3, -13, -14),
    "cup": "M-17-26H17V-21H30Q30 2 13 4L4 11V19L15 22V28H-15V22L-4 19V11L-13 4Q-30 2-30-21H-17Z"
           "M17-15V-4Q23-7 24-15ZM-17-15V-4Q-23-7-24-15Z",
    "cloud": "M-19 10A12 12 0 0 1-18-14A17 17 0 0 1 14-15A13 13 0 1 1 19 10Z" + disc(4, -14, 20) + disc(4, 0, 25)
             + disc(4, 14, 20),
    "rabbit": "M-13-3C-30-38 0-42-3-6H3C0-42 30-38 13-3C36 16 14 30 0 30S-36 16-13-3ZM-4 18H4L0 23Z"
              + disc(3.5, -9, 11) + disc(3.5, 9, 11),
    "eye": "M-34 0Q0-40 34 0Q0 40-34 0Z" + disc(14) + disc(8),
    "lotus": "M0-29Q20-4 0 20Q-20-4 0-29ZM5 21Q17 6 14-9L28-16Q34 16 5 21ZM-5 21Q-17 6-14-9L-28-16Q-34 16-5 21Z",
    "whale": "M-31 4C-31-20 2-18 10 0Q19 4 19-6L11-16 22-13 31-18 27-5C27 30-31 34-31 4Z"
             "M-12-17-21-28-12-25-3-28Z" + disc(3, -18, 4),
}


# Rims: the pattern struck between the edge and the face.

def beaded(metal):
    return around(20, f'<circle cy="-53" r="2.7" fill="{metal.light}" stroke="{metal.groove}" stroke-width="1"/>')


def milled(metal):
    return around(36, f'<path d="M0-51V-56" stroke="{metal.groove}" stroke-width="2" opacity=".55"/>')


def roped(metal):
    return around(24, f'<path d="M-4-51Q1-52 3-56" fill="none" stroke="{metal.groove}" stroke-width="2" opacity=".6"/>')


def riveted(metal):
    return around(8, f'<path d="M0-58 5-54 0-50-5-54Z" fill="{metal.light}" stroke="{metal.groove}"/>')


RIMS = [milled, beaded, roped, riveted]

# Fields: the faint engraving behind the emblem.

FIELDS = [
    "",
    around(12, '<path d="M0 0-7-56H7Z" fill="#fff" opacity=".2"/>'),
    f'<path d="{disc(39)}{disc(30)}" fill="none" stroke="#fff" stroke-width="3" opacity=".22"/>',
    around(8, '<path d="M0 0Q22-20 0-56H16Q30-16 0 0Z" fill="#fff" opacity=".18"/>'),
    around(16, '<circle cy="-39" r="2" fill="#fff" opacity=".45"/>'),
]


# Ornaments: each is drawn either behind the coin or over it.

def stone(x, y, radius):
    return (f'<g transform="translate({x:.1f} {y:.1f})"><path d="{polygon([radius], 6)}" fill="url(#stone)" '
            f'stroke="{INK}" stroke-width="2"/><circle cx="-2" cy="-2" r="{radius / 3.5:.1f}" fill="#fff"/></g>')


def stones(count):
    return "".join(stone(*polar(55, 360 * i / count), 8.5) for i in range(count))


def starfield():
    golden_angle = 137.5
    return "".join(sparkle(*polar(30 + i * 5 % 13, i * golden_angle), 2.5 + i % 3) for i in range(14))


def laurel():
    leaf = f'<path d="M0-58Q-18-70-10-85Q10-80 8-60Z" fill="url(#rim)" stroke="{INK}" stroke-width="3.5"/>'
    return mirrored("".join(f'<g transform="rotate({angle})">{leaf}</g>' for angle in range(50, 180, 15)))


def feathers(fill, tips):
    """A pair of wings with one feather for each (angle, length), fanning out from behind the coin's lower sides."""
    def feather(angle, length):
        return (f'<path transform="translate(44 34) rotate({angle})" fill="url(#{fill})" {OUTLINED} '
                f'd="M0 0C-22-{length * .5:.0f}-14-{length * .8:.0f} 0-{length}C20-{length * .8:.0f} 18-20 0 0Z"/>')

    return mirrored("".join(feather(*tip) for tip in tips))


SMALL_WINGS = feathers("rim", [(80, 42), (52, 60), (29, 92)])
GREAT_WINGS = feathers("pearl", [(100, 44), (68, 54), (43, 76), (27, 108)])
RIBBONS = mirrored(f'<path d="M10 50 36 86 45 68 66 70 42 34Z" fill="{RUBY.body}" {OUTLINED}/>'
                   '<path d="M28 44 44 66" stroke="#ffe27a" stroke-width="5"/>')
CROWN = (f'<path d="M-26-54-35-82-15-72 0-90 15-72 35-82 26-54Q0-61-26-54Z" fill="url(#gold)" {OUTLINED}/>'
         + stone(0, -70, 7))
FLAMES = around(12, f'<path d="M-19-52Q-22-78 5-90Q4-76 19-52Z" fill="url(#gold)" {OUTLINED}/>')
RAYS = (around(8, f'<path d="M-18-54 0-90 18-54Z" fill="url(#pearl)" {OUTLINED}/>', 22.5)
        + around(8, f'<path d="M-21-52 0-95 21-52Z" fill="url(#gold)" {OUTLINED}/>'))
HALO = '<circle r="96" fill="url(#halo)"/>'
GLINTS = sparkle(-62, -66, 13) + sparkle(66, 66, 10)


def orbit(sweep):
    """Half of a planet's ring: the far half for a sweep of 1, the near half for 0."""
    arc = f'<path transform="rotate(-20)" d="M-92 8A92 40 0 0 {sweep} 92 8" fill="none"'
    return f'{arc} stroke="{INK}" stroke-width="14"/>{arc} stroke="#ffe27a" stroke-width="6.5"/>'


class Series(NamedTuple):
    """What ten coins in a row have in common."""
    rim: Finish
    face: Finish
    emblem: Finish
    stone: Finish = RUBY
    scale: float = 1.02
    behind: str = ""
    over: str = ""


SERIES = [
    Series(COPPER, COPPER, COPPER),
    Series(COPPER, BRASS, BRASS),
    Series(SILVER, SILVER, SILVER),
    Series(GOLD, SILVER, GOLD),
    Series(GOLD, GOLD, GOLD, over=sparkle(-40, -42, 15)),
    Series(GOLD, ROSE_GOLD, WHITE_GOLD, RUBY, over=stones(4)),
    Series(GOLD, EMERALD, GOLD, EMERALD, over=stones(6)),
    Series(GOLD, RUBY, GOLD, PEARL, 0.88, RIBBONS, stones(8)),
    Series(GOLD, SAPPHIRE, GOLD, SAPPHIRE, 0.88, laurel(), stones(6)),
    Series(GOLD, AMETHYST, GOLD, AMETHYST, 0.83, laurel(), stones(8) + CROWN),
    Series(GOLD, OBSIDIAN, GOLD, RUBY, 0.82, SMALL_WINGS + RIBBONS, stones(8) + GLINTS),
    Series(GOLD, FIRE, WHITE_GOLD, RUBY, 0.82, HALO + FLAMES, stones(10) + GLINTS),
    Series(WHITE_GOLD, LAGOON, GOLD, SAPPHIRE, 0.78, HALO + GREAT_WINGS, stones(8) + CROWN),
    Series(GOLD, NEBULA, WHITE_GOLD, AMETHYST, 0.78, HALO + RAYS + orbit(1),
           starfield() + stones(8) + orbit(0) + GLINTS),
    Series(GOLD, AURORA, GOLD, NEBULA, 0.78, HALO + RAYS + GREAT_WINGS, starfield() + stones(12) + CROWN + GLINTS),
]


# Striking a coin

def gradient(name, first, middle, last):
    return (f'<linearGradient id="{name}" x1=".15" y1="0" x2=".85" y2="1"><stop stop-color="{first}"/>'
            f'<stop offset=".45" stop-color="{middle}"/><stop offset="1" stop-color="{last}"/></linearGradient>')


def paints(series):
    finishes = {"rim": series.rim, "face": series.face, "stone": series.stone, "gold": GOLD, "pearl": PEARL}
    return ("".join(gradient(name, *finish[:3]) for name, finish in finishes.items())
            + gradient("emblem", "#fff", series.emblem.light, series.emblem.body)
            + '<radialGradient id="halo"><stop offset=".6" stop-color="#ffd76a" stop-opacity=".8"/>'
            '<stop offset="1" stop-color="#ffd76a" stop-opacity="0"/></radialGradient>')


def blank(edge, metal):
    """The bare disc, with its thickness showing below and a bright bevel along the lit side."""
    return (f'<g stroke="{INK}" stroke-width="9"><path d="{edge}" transform="translate(0 4)"/>'
            f'<path d="{edge}" transform="translate(0 -2)"/></g>'
            f'<path d="{edge}" transform="translate(0 4)" fill="{metal.groove}"/>'
            f'<path d="{edge}" transform="translate(0 -2)" fill="url(#rim)"/>'
            f'<path d="{edge}" transform="translate(0 -2) scale(.975)" fill="none" stroke="{metal.light}" '
            'stroke-width="2" opacity=".7"/>')


def sunken_face(edge, field, series):
    outline = f'd="{edge}" transform="scale({FACE})"'
    return (f'<clipPath id="well"><path {outline}/></clipPath><path {outline} fill="url(#face)"/>'
            f'<g clip-path="url(#well)"><path {outline} fill="{series.face.shade}" opacity=".4"/>{field}'
            f'<path d="{edge}" transform="translate(3 4) scale({FACE + .06})" fill="none" '
            f'stroke="{series.face.groove}" stroke-width="11" opacity=".35"/></g>'
            f'<path {outline} fill="none" stroke="{series.rim.groove}" stroke-width="4"/>')


def embossed(emblem, series):
    groove = series.face.groove
    return (f'<g fill-rule="evenodd" stroke="{groove}" stroke-width="4">'
            f'<path d="{emblem}" transform="translate(1.5 2.5)" fill="{groove}" opacity=".6"/><path d="{emblem}"/>'
            f'<path d="{emblem}" fill="url(#emblem)" stroke="none"/></g>')


def coin(index):
    series = SERIES[index // COINS_PER_SERIES]

    def pick(parts):
        return parts[index % len(parts)]

    edge, face_edge = pick(OUTLINES)
    gleam = '<path d="M-49-24A55 55 0 0 1-22-50" fill="none" stroke="#fff" stroke-width="5" opacity=".7"/>'
    struck = (pick(RIMS)(series.rim) + sunken_face(face_edge, pick(FIELDS), series) + gleam
              + embossed(pick(list(EMBLEMS.values())), series) + series.over)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}"><defs>{paints(series)}</defs>'
            f'<g transform="translate({SIZE / 2} {SIZE / 2}) scale({series.scale})" stroke-linejoin="round" '
            f'stroke-linecap="round">{series.behind}{blank(edge, series.rim)}'
            f'<g transform="translate(0 -2)">{struck}</g></g></svg>')


def pictures():
    for index in range(len(SERIES) * COINS_PER_SERIES):
        yield f"5.Code/Gold/{index}.png", coin(index)
