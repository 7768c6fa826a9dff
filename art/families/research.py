"""The pictures of the research screen's rows."""
from . import parts
from .pen import (BLUE, CYAN, GOLD, MINT, ORANGE, PAPER, PINK, RED, STEEL, VIOLET, at, both_sides, box, flat, glow,
                  numbered, path, solid)


def board_capacity():
    crowd = at(parts.zorby(VIOLET), -6, -19, .58) + at(parts.zorby(), -32, 17, .6) + at(parts.zorby(PINK), 32, 17, .6)
    return glow(MINT, 76) + crowd + at(parts.shelf(), 0, 47) + at(parts.plus(), 47, -46, .48)


def bottle_capacity():
    return glow(MINT, 76) + at(parts.occupied_flask(MINT, 3), -10, 1, 1.04) + at(parts.plus(), 46, -38, .52)


def bottle_cool_time():
    return glow(CYAN, 76) + at(parts.flask(), -20, -3, 1) + at(parts.stopwatch(BLUE), 36, 35, .68, 8)


def automatic_release():
    works = at(parts.gear(ORANGE), 35, -30, .72, 10) + at(parts.gear(), 52, 17, .4)
    return glow(ORANGE, 76) + works + at(parts.flask(), -20, 3, 1) + at(parts.zorby(joyful=True), 42, 52, .5)


def next_grade_chance():
    """Only a backdrop: the row stands the bottle's higher Zorby in front of its middle."""
    return (glow(GOLD, 70) + parts.rays(GOLD, 78) * 2 + at(parts.arrow(), 52, -45, .5)
            + at(parts.star(), -54, -50, .34, -15) + parts.sparkles((-10, -62, 10), (-66, -14, 7), (68, 4, 7)))


def hurried_hourglass():
    return glow(MINT, 76) + at(parts.speed_lines(MINT), -51, -2) + at(parts.hourglass(MINT, GOLD), 14, 0, 1.04, 16)


def winged_stopwatch():
    wings = both_sides(at(parts.wing(), 30, 2, .8, -16))
    return glow(BLUE, 76) + wings + at(parts.stopwatch(BLUE), 0, 16, .88) + parts.sparkles((-56, 46, 9), (58, 42, 7))


def clock_rocket():
    flame = solid(path("M-17 42Q-24 68 0 90Q24 68 17 42Z"), ORANGE)
    flame += flat(path("M-9 46Q-12 62 0 73Q12 62 9 46Z"), GOLD.light)
    fins = both_sides(solid(path("M24 4Q52 20 48 54L18 36Z"), RED))
    hull = solid(path("M0 -82C40 -52 38 6 22 40H-22C-38 6 -40 -52 0 -82Z"), PAPER)
    nose = solid(path("M0 -82Q18 -68 25 -48Q0 -56 -25 -48Q-18 -68 0 -82Z"), RED)
    rocket = flame + fins + solid(box(0, 43, 34, 10, 3), STEEL) + hull + nose + at(parts.clock(BLUE), 0, -12, .48, -45)
    return glow(ORANGE, 76) + at(rocket, 2, -2, 1, 45) + parts.sparkles((-48, -46, 11), (52, 48, 9))


def time_vortex():
    arm = path("M-8 -34C-4 -62 30 -76 54 -46C34 -56 22 -46 26 -22Z")
    whirl = "".join(at(solid(arm, (VIOLET, PINK)[index % 2]), turn=60 * index) for index in range(6))
    return glow(VIOLET, 78) + whirl + at(parts.clock(GOLD), 0, 0, .76) + at(parts.bolt(CYAN), 38, 34, .66, 10)


def second_bottle():
    return (parts.rays(PINK, 78) + at(parts.flask(PINK), 0, 0, 1.04) + at(parts.open_padlock(), 35, 43, .56, 6)
            + parts.sparkles((-52, -38, 12), (46, -44, 9)))


ROWS = (board_capacity, bottle_capacity, bottle_cool_time, automatic_release, next_grade_chance,
        hurried_hourglass, winged_stopwatch, clock_rocket, time_vortex, second_bottle)


def pictures():
    yield from numbered("5.Code/Develop/img_{}.png", (draw() for draw in ROWS))
