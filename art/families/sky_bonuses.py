"""The three things that drift through the sky, each carrying its reward."""
from . import parts
from .pen import (CYAN, GLASS, GOLD, MAGENTA, ORANGE, PAPER, PINK, STEEL, at, both_sides, disc, flat, gleam, glow,
                  line, numbered, oval, path, scatter, shaded, solid)


def jewel_balloon():
    envelope = path("M-16 8C-30 -4 -48 -14 -48 -36C-48 -84 48 -84 48 -36C48 -14 30 -4 16 8Z")
    stripe = path("M-7 8C-30 -30 -24 -72 0 -72S30 -30 7 8Z")
    ropes = both_sides(line("M12 -2L20 30", PAPER.base, 3.5))
    balloon = (solid(envelope, PINK) + shaded(stripe, PAPER) + solid(oval(0, 8, 19, 4), GOLD)
               + gleam("M-38 -38Q-37 -53 -26 -60"))
    return (glow(CYAN, 44, 0, 35) + ropes + at(balloon, 0, -8, .9) + at(parts.gem(), 0, 46, .62)
            + parts.sparkles((-48, 28, 10), (48, 48, 8)))


def winged_gold():
    coins = scatter(parts.coin(), (-19, -42, .36, -15), (19, -43, .36, 15), (0, -52, .38))
    bag = parts.sack(ORANGE, coins) + at(parts.coin(), 0, 22, .48)
    return (glow(GOLD, 76) + both_sides(at(parts.wing(), 30, 4, .8, -18)) + at(bag, 0, 8, .84)
            + parts.sparkles((-56, 48, 9), (58, 44, 7)))


def force_saucer():
    beam = flat(path("M-22 -4H22L48 66Q0 84 -48 66Z"), MAGENTA.base, .38)
    cockpit = solid(path("M-34 -28C-36 -82 36 -82 34 -28Z"), GLASS) + at(parts.zorby(), 0, -43, .44)
    lamps = flat(disc(-44, -19, 4.5) + disc(-16, -13, 5) + disc(16, -13, 5) + disc(44, -19, 4.5), MAGENTA.base)
    hull = solid(oval(0, -6, 26, 9), MAGENTA)
    hull += solid(path("M-68 -20Q-40 -34 0 -28Q40 -34 68 -20C50 4 -50 4 -68 -20Z"), STEEL)
    return (beam + cockpit + hull + lamps + at(parts.orb(), 0, 42, .58)
            + parts.sparkles((-54, 28, 8), (55, 20, 7), colour=MAGENTA.light))


def pictures():
    yield from numbered("5.Code/Bonus/bonus_{}.png", (jewel_balloon(), winged_gold(), force_saucer()), first=1)
