"""The medallions of the three skills, and the four gold-plus steps, lit and unlit."""
from . import parts
from .pen import (BLUE, CYAN, GOLD, INK, MINT, ORANGE, PINK, VIOLET, WHITE, at, box, disc, flat, numbered,
                  scatter, solid, unlit)


def medallion(rim, ground, emblem):
    return (solid(disc(0, 0, 72), rim) + flat(disc(0, 0, 63), INK) + flat(disc(0, 0, 60), ground.shade)
            + parts.rays(rim, 62) + emblem)


def bottle_rush():
    emblem = (at(parts.speed_lines(CYAN), -40, -8, .7) + at(parts.flask(), 0, -4, .8, 16)
              + at(parts.bolt(), 33, 16, .66, 8))
    return medallion(CYAN, BLUE, emblem)


def gold_rush():
    coins = scatter(parts.coin(), (-34, 32, .38, -15), (35, 30, .38, 15), (0, 42, .44))
    return medallion(GOLD, ORANGE, at(parts.bell(), 0, -12, .78, -12) + coins + parts.sparkles((41, -26, 10)))


def lucky_merge():
    emblem = at(parts.merging_pair(), 0, 22, .84) + at(parts.heart(), 0, -28, .52)
    return medallion(PINK, VIOLET, emblem + parts.sparkles((-40, -22, 9), (40, -22, 9)))


SKILLS = (bottle_rush, gold_rush, lucky_merge)
STEP_TONES = (MINT, CYAN, VIOLET, PINK)


def step_plate(tone, gold):
    """A tile with its gold above and a pale band below, on which the step's black caption reads."""
    return solid(box(0, 0, 144, 144, 28), tone) + flat(box(-1, 43, 126, 42, 18), WHITE, .6) + at(gold, 0, -22)


def growing_gold():
    coin = parts.coin()
    one = at(coin, -14, 0, .64) + at(parts.arrow(), 34, 8, .46)
    three = scatter(coin, (-32, 9, .5, -15), (32, 9, .5, 15), (0, -3, .64))
    stacks = (at(parts.coin_stack(2), -36, 20, .5) + at(parts.coin_stack(3), 36, 20, .5)
              + at(parts.coin_stack(5), 0, 23, .52))
    crowned = (scatter(parts.coin_stack(3), (-39, 22, .45), (39, 22, .45)) + at(coin, 0, 11, .54)
               + at(parts.crown(), 0, -21, .46))
    return one, three, stacks, crowned


def pictures():
    yield from numbered("5.Code/Skill/S_skill_{}.png", (draw() for draw in SKILLS))
    yield from numbered("5.Code/Skill/boost_{}.png", map(step_plate, STEP_TONES, growing_gold()))
    yield from numbered("5.Code/Skill/boost_off_{}.png", (unlit(step_plate(BLUE, gold)) for gold in growing_gold()))
