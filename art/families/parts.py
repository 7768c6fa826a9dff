"""The things that several icons show. Each is centred on the origin and about 100 units across."""
from .pen import (CYAN, GLASS, GOLD, INK, LIME, MAGENTA, MINT, NIGHT, PAPER, PINK, RED, STEEL, VIOLET, WHITE, WOOD,
                  at, both_sides, box, disc, flat, gleam, inked, line, oval, path, polar, polygon, radial, scatter,
                  shaded, solid, tube)

BOTTLE_TONES = (MINT, PINK, VIOLET)
STAR = radial(5, (50, 26))


# Currencies

def coin():
    face = flat(disc(0, 0, 36), GOLD.shade) + flat(disc(1.5, 2, 33), "#f9ae24")
    emboss = at(flat(STAR, "#c4700c"), 2, 5, .54) + at(flat(STAR, GOLD.light), 0, 1, .54)
    return solid(disc(0, 0, 48), GOLD) + face + emboss + gleam("M-39 -15A42 42 0 0 1 -17 -38")


def coin_stack(count):
    """Coins lying on one another; the lowest is at the origin."""
    edge = solid(path("M-44 -8V8A44 18 0 0 0 44 8V-8Z"), GOLD)
    milling = line("M-28 9V17M-10 13V21M10 13V21M28 9V17", GOLD.shade, 4)
    face = flat(oval(0, -8, 44, 18), GOLD.light) + flat(oval(0, -8, 30, 10), GOLD.base)
    lying = inked(oval(0, -8, 44, 18)) + edge + milling + face
    return scatter(lying, *((3 * (level % 2), -23 * level) for level in range(count)))


def gem():
    facets = (("M-28 -38H0L-22 -10H-50Z", "#9df2ff"), ("M0 -38L22 -10H-22Z", "#e6fdff"),
              ("M0 -38H28L50 -10H22Z", "#5fe6ff"), ("M-50 -10H-22L0 46Z", "#2cc6f2"),
              ("M22 -10H50L0 46Z", CYAN.shade), ("M-28 -38L-22 -10H-50Z", CYAN.light),
              ("M28 -38L50 -10H22Z", "#27b7ea"))
    stone = path("M-28 -38H28L50 -10L0 46L-50 -10Z")
    return (inked(stone) + flat(stone, CYAN.base) + "".join(flat(path(facet), colour) for facet, colour in facets)
            + gleam("M-13 -1L-7 15", 4))


def orb():
    return (solid(disc(0, 0, 48), MAGENTA) + at(flat(BOLT, MAGENTA.shade), 3, 4, .7)
            + at(flat(BOLT, WHITE), 0, 0, .7) + gleam("M-37 -13A39 39 0 0 1 -17 -35", 6))


# Creatures and their home

def zorby(tone=MINT, joyful=False):
    """A Zorby standing on y = 36. A joyful one laughs with its eyes shut."""
    body = solid(path("M-50 16C-50 -18 -30 -40 0 -40S50 -18 50 16C50 33 32 36 0 36S-50 33 -50 16Z"), tone)
    cheeks = both_sides(flat(oval(32, 14, 7, 4.5), PINK.shade if tone == PINK else PINK.base, .6))
    if joyful:
        face = (both_sides(line("M11 2Q19 -10 27 2", INK, 6)) + flat(path("M-10 10H10C10 26 -10 26 -10 10Z"), INK)
                + flat(oval(0, 18.5, 5, 3), PINK.base))
    else:
        eye = flat(oval(0, 0, 8, 10.5), INK) + flat(disc(-2.5, -4, 3.4), WHITE)
        face = scatter(eye, (-19, 0), (19, 0)) + line("M-7 14Q0 21 7 14", INK, 4.5)
    return body + gleam("M-35 -12Q-29 -27 -14 -31", 6) + cheeks + face


def merging_pair():
    """Two laughing Zorbies that lean into each other."""
    return at(zorby(MINT, joyful=True), -32, 0, .72, 12) + at(zorby(MINT, joyful=True), 32, 0, .72, -12)


def flask(tone=MINT, contents=None, corked=True):
    """A bottle 130 units tall. `contents` floats in its belly, around (0, 20), in place of the bubbles."""
    glass = path("M-14 -48H14V-22A45 45 0 1 1 -14 -22Z")
    liquid = path("M-37 6Q-18 -4 0 5T37 6A39.5 39.5 0 1 1 -37 6Z")
    bubbles = flat(disc(13, 26, 7) + disc(-6, 40, 4.5) + disc(-7, 19, 3.5), WHITE, .7)
    bubbles += flat(disc(7, -10, 4.5) + disc(-1, -27, 3), tone.light)
    cork = solid(path("M-14 -66H14L11 -46H-11Z"), WOOD) if corked else ""
    return (cork + solid(glass, GLASS) + shaded(liquid, tone) + (bubbles if contents is None else contents)
            + solid(box(0, -45, 40, 10, 5), STEEL) + gleam("M-35 12A36 36 0 0 1 -17 -11"))


def occupied_flask(tone, count):
    """A bottle with one, two or three Zorbies waiting in it."""
    seats = {1: ((0, 22, .6),),
             2: ((12, 10, .44, 12), (-10, 34, .46, -6)),
             3: ((0, 5, .38), (-18, 33, .36, 10), (18, 33, .36, -10))}
    return flask(tone, scatter(zorby(tone), *seats[count]))


def shelf():
    return both_sides(solid(box(48, 12, 13, 20, 5), STEEL)) + solid(box(0, 0, 140, 15, 6), VIOLET)


def bell():
    body = path("M-46 30C-32 16 -36 -4 -31 -18C-24 -44 24 -44 31 -18C36 -4 32 16 46 30Z")
    return (solid(disc(0, -44, 9), GOLD) + solid(disc(0, 42, 12), WOOD) + solid(body, GOLD)
            + solid(box(0, 30, 100, 13, 6.5), GOLD) + gleam("M-24 2Q-24 -21 -11 -27")
            + at(flat(STAR, GOLD.shade), 2, -1, .28))


# Signs

BOLT = path("M14 -50L-30 8H-4L-14 50L30 -12H4Z")


def bolt(tone=GOLD):
    return solid(BOLT, tone)


def star(tone=GOLD):
    return solid(STAR, tone)


def heart():
    shape = path("M0 44C-70 0 -50 -44 -22 -42Q-7 -41 0 -26Q7 -41 22 -42C50 -44 70 0 0 44Z")
    return solid(shape, PINK) + gleam("M-36 -14Q-35 -29 -22 -30", 7)


def arrow(tone=LIME):
    """Points up."""
    return solid(path("M0 -50L44 0H20V46H-20V0H-44Z"), tone) + gleam("M-22 -11L-3 -33")


def plus():
    return solid(box(0, 0, 92, 34, 10) + box(0, 0, 34, 92, 10), LIME)


def tick():
    return solid(path("M-48 2L-28 -17L-12 1L30 -42L50 -22L-12 40Z"), LIME)


def cycle(tone):
    """Two arrows chasing each other round a circle of radius 54."""
    half = solid(path("M-60 -14A62 62 0 0 1 38 -49L47 -58L56 -14L14 -25L25 -36A44 44 0 0 0 -43 -10Z"), tone)
    return half + at(half, turn=180)


def sparkles(*places, colour=WHITE):
    """A four-pointed glint at each (x, y, radius)."""
    glint = flat(path("M0 -1Q.16 -.16 1 0Q.16 .16 0 1Q-.16 .16 -1 0Q-.16 -.16 0 -1Z"), colour)
    return scatter(glint, *places)


def rays(tone, radius, count=12):
    """Beams that fade away from the origin."""
    step = 360 / count
    beams = "".join("M0 0L{} {}L{} {}Z".format(*polar(radius, step * (index - .25)),
                                               *polar(radius, step * (index + .25))) for index in range(count))
    return flat(path(beams), f"url(#glow-{tone.key})")


def speed_lines(tone):
    """The wake of something that hurries to the right."""
    return line("M-8 -22H16M-18 0H10M-6 22H16", tone.base, 7)


# Instruments and props

def dial():
    """A clock's face, for whatever case it is set in."""
    hours = "".join(disc(*polar(29, 90 * quarter), 3) for quarter in range(4))
    return (flat(disc(0, 0, 39), INK) + shaded(disc(0, 0, 36), PAPER) + flat(hours, VIOLET.shade)
            + line("M0 -21V0L15 10", INK, 6.5) + flat(disc(0, 0, 5), RED.base))


def clock(tone):
    return solid(disc(0, 0, 50), tone) + dial()


def stopwatch(tone):
    button = solid(box(0, -54, 12, 14, 2), STEEL) + solid(box(0, -63, 28, 11, 5), tone)
    return button + at(solid(box(0, -55, 15, 14, 4), STEEL), turn=45) + clock(tone)


def hourglass(frame, sand):
    glass = path("M-30 -46H30C32 -16 8 -10 8 0S32 16 30 46H-30C-32 16 -8 10 -8 0S-32 -16 -30 -46Z")
    grains = path("M-22 -26H22Q16 -14 2.5 -6V20Q22 26 26 44H-26Q-22 26 -2.5 20V-6Q-16 -14 -22 -26Z")
    return (solid(glass, GLASS) + flat(grains, sand.base) + gleam("M-23 -36Q-22 -24 -15 -17", 4)
            + solid(box(0, -50, 80, 14, 7), frame) + solid(box(0, 50, 80, 14, 7), frame))


def gear(tone=STEEL):
    teeth = ((37, -16), (50, -10), (50, 10), (37, 16))
    cog = polygon(polar(radius, 45 * tooth + offset) for tooth in range(8) for radius, offset in teeth)
    return solid(cog, tone) + flat(disc(0, 0, 23), tone.shade) + flat(disc(0, 0, 15), INK)


def open_padlock():
    keyhole = flat(disc(0, 12, 8) + path("M-3 12H3L6 34H-6Z"), INK)
    return tube("M18 -8V-34A20 20 0 0 1 58 -34V-24", STEEL, 13) + solid(box(0, 18, 76, 60, 14), GOLD) + keyhole


def television():
    """A set showing a video's play sign."""
    aerial = tube("M-20 -54L0 -34L22 -56", STEEL, 5)
    feet = both_sides(solid(box(32, 50, 16, 14, 5), STEEL))
    screen = inked(box(0, 6, 82, 54, 10)) + shaded(box(0, 6, 86, 58, 11), NIGHT)
    return (aerial + feet + solid(box(0, 7, 112, 84, 18), VIOLET) + screen
            + solid(path("M-13 -13L21 6L-13 25Z"), MINT) + gleam("M-35 -4Q-35 -15 -24 -15", 4))


def wing():
    """A right wing with its root at the origin."""
    feathers = path("M0 8C0 -24 26 -34 58 -44C64 -28 56 -18 48 -14C54 -4 42 4 34 5C34 18 12 22 0 8Z")
    return solid(feathers, PAPER) + line("M48 -14L28 -10M34 5L18 3", PAPER.shade, 3.5)


def crown():
    tips = "".join(solid(disc(x, y, 7), GOLD) for x, y in ((-46, -22), (0, -36), (46, -22)))
    return solid(path("M-38 30L-46 -20L-20 2L0 -34L20 2L46 -20L38 30Z"), GOLD) + tips + flat(disc(0, 11, 8), RED.base)


def sack(tone, contents):
    """An open bag; `contents` stands in its mouth, around (0, -40)."""
    belly = path("M-26 -18C-66 14 -62 56 -26 56H26C62 56 66 14 26 -18Z")
    collar = path("M-26 -14L-42 -36Q-28 -40 -20 -32Q0 -40 20 -32Q28 -40 42 -36L26 -14Z")
    return (contents + solid(belly, tone) + solid(collar, tone) + solid(box(0, -14, 62, 9, 4.5), GOLD)
            + gleam("M-42 26Q-41 11 -31 1"))
