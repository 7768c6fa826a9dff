"""The shop's products: jewel packs that grow from a few gems to a hoard, the two one-time offers and the packages."""
from . import parts, skills
from .pen import (CYAN, GOLD, INK, MAGENTA, MINT, NIGHT, ORANGE, PINK, RED, STEEL, VIOLET, WOOD, at, both_sides, box,
                  disc, flat, gleam, glow, numbered, path, picture, scatter, solid, tube)

PACKAGE_SIZE = 280
GEM_TILTS = (-22, 14, -6, 26, -15, 7, 20)


def gem_heap(rows, scale):
    """Tumbled gems, `rows` giving how many lie in each from the top down; the lowest row is at the origin."""
    places = [((column - (count - 1) / 2) * 72 * scale, (row + 1 - len(rows)) * 54 * scale)
              for row, count in enumerate(rows) for column in range(count)]
    return scatter(parts.gem(), *((x, y, scale, GEM_TILTS[index % len(GEM_TILTS)])
                                  for index, (x, y) in enumerate(places)))


def chest(tone, contents):
    """An open chest 116 units wide; `contents` lies in it, on y = 0."""
    lid = solid(path("M-54 4L-60 -38Q-60 -58 -38 -58H38Q60 -58 60 -38L54 4Z"), tone)
    lining = solid(box(0, -20, 88, 50, 10), NIGHT)
    bands = both_sides(solid(box(42, 32, 13, 54, 3), GOLD)) + solid(box(0, 10, 120, 13, 5), GOLD)
    lock = solid(box(0, 22, 26, 30, 8), GOLD) + flat(disc(0, 19, 4.5) + box(0, 25, 4, 11, 2), INK)
    return lid + lining + contents + solid(box(0, 32, 112, 52, 9), tone) + bands + lock


def few_gems():
    gems = scatter(parts.gem(), (-36, 24, .48, -22), (37, 24, .48, 20), (0, 0, .76))
    return glow(CYAN, 66) + gems + parts.sparkles((38, -38, 11))


def bowl_of_gems():
    bowl = solid(box(0, 56, 50, 12, 5), STEEL) + solid(path("M-58 18H58C54 62 -54 62 -58 18Z"), STEEL)
    return (glow(CYAN, 72) + at(gem_heap((2, 3), .5), 0, 2) + bowl + solid(box(0, 20, 124, 10, 5), VIOLET)
            + parts.sparkles((-52, -42, 11), (52, -44, 8)))


def bag_of_gems():
    bag = parts.sack(VIOLET, at(gem_heap((3,), .44), 0, -48)) + at(parts.gem(), 0, 22, .42)
    spilt = scatter(parts.gem(), (-53, 54, .36, -20), (52, 54, .38, 18))
    return glow(CYAN, 76) + at(bag, 0, 5) + spilt + parts.sparkles((-58, -30, 10), (59, -22, 8))


def barrel_of_gems():
    staves = "".join(solid(path(f"M{-top} -8H{top}Q{top * 1.3:g} 28 {top} 66H{-top}Q{-top * 1.3:g} 28 {-top} -8Z"),
                           WOOD) for top in (44, 16))
    hoops = solid(box(0, -2, 102, 11, 5), STEEL) + solid(box(0, 50, 102, 10, 5), STEEL)
    spilt = scatter(parts.gem(), (-55, 34, .34, 10), (-52, 56, .38, -20), (55, 34, .34, -14), (52, 56, .38, 22))
    return (glow(CYAN, 78) + at(gem_heap((2, 3), .48), 0, -22) + staves + hoops + spilt
            + parts.sparkles((-56, -54, 12), (56, -56, 9)))


def chest_of_gems():
    spilt = scatter(parts.gem(), (-54, 57, .36, -18), (54, 57, .36, 18), (27, 62, .28, -8))
    return (parts.rays(CYAN, 78) + at(chest(PINK, at(gem_heap((2, 3), .48), 0, -8)), 0, -2, 1.06) + spilt
            + parts.sparkles((-34, -46, 12), (40, -34, 10)))


def hoard():
    return (glow(GOLD, 78) + parts.rays(GOLD, 79) + at(gem_heap((3, 4, 5, 6), .3), 0, 44)
            + at(parts.gem(), 0, -4, 1.02) + at(gem_heap((5,), .36), 0, 56) + at(parts.crown(), 0, -53, .52)
            + parts.sparkles((-58, -44, 13), (59, -46, 11), (22, -18, 12)))


def no_adverts():
    ban = tube("M0 -63A63 63 0 1 0 0 63A63 63 0 1 0 0 -63M-44 -44L44 44", RED, 13)
    return at(parts.television(), 0, -2, .84) + ban + gleam("M-60 -21A63 63 0 0 1 -53 -35", 4)


def gift_gem():
    loops = both_sides(solid(path("M0 -8C10 -40 42 -30 28 -8Z"), GOLD))
    lid = loops + solid(box(0, 0, 84, 20, 5), PINK) + solid(box(0, 0, 16, 20, 1), GOLD)
    carton = solid(box(0, 0, 92, 52, 8), PINK) + solid(box(0, 0, 18, 52, 1), GOLD)
    return (parts.rays(GOLD, 78) + at(parts.gem(), -10, 2, .9, -8) + at(carton, -6, 44) + at(lid, 42, -38, .72, 44)
            + parts.sparkles((-56, -52, 12), (60, 24, 9)))


def package(tone, prize, gems, orbs):
    """A package's prize in a blaze, with its jewels at the lower left and its force at the lower right."""
    glints = parts.sparkles((-108, -88, 15), (116, -58, 10), (78, -116, 8), (-74, -120, 7))
    return glow(tone, 128) + parts.rays(tone, 138, 16) + prize + gems + orbs + glints


def endless_skills():
    rush, gold, merge = (draw() for draw in skills.SKILLS)
    medallions = at(rush, -80, -2, .72, -10) + at(merge, 80, -2, .72, 10) + at(gold, 0, -74, .78)
    endless = tube("M0 0C22 -34 54 -22 54 0S22 34 0 0S-54 -22 -54 0S-22 34 0 0Z", MINT, 14)
    return package(MINT, medallions + at(endless, 0, 66, .88), at(parts.gem(), -92, 98, .66, -14),
                   at(parts.orb(), 92, 96, .6))


def third_bottle():
    bottle = at(parts.flask(VIOLET, at(parts.zorby(GOLD, joyful=True), 0, 24, .52)), 0, -10, 1.7)
    orbs = scatter(parts.orb(), (84, 62, .48), (56, 100, .5), (103, 99, .5))
    return package(VIOLET, bottle + at(parts.open_padlock(), 66, -50, .6, 14), at(gem_heap((1, 2), .58), -80, 98), orbs)


def endless_merging():
    works = scatter(parts.gear(), (-72, -52, .72, 10), (72, -52, .72, 30)) + at(parts.gear(ORANGE), 0, -60, 1.3)
    machine = works + at(parts.heart(), 0, -58, .62) + at(parts.merging_pair(), 0, 4, 1.36)
    orbs = scatter(parts.orb(), (72, 60, .4), (53, 85, .4), (91, 85, .4), (34, 112, .4), (72, 112, .4), (110, 112, .4))
    return package(MAGENTA, machine, at(gem_heap((1, 2, 3), .5), -68, 112), orbs)


def pictures():
    packs = (few_gems(), bowl_of_gems(), bag_of_gems(), barrel_of_gems(), chest_of_gems(), hoard())
    yield from numbered("5.Code/Shop/jewel_{}.png", packs)
    yield from numbered("5.Code/Shop/package_{}.png", (endless_skills(), third_bottle(), endless_merging()),
                        PACKAGE_SIZE)
    yield "5.Code/Shop/ad.png", picture(no_adverts())
    yield "5.Code/Shop/special_jewel.png", picture(gift_gem())
