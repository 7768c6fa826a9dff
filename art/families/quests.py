"""The pictures of the daily quests and the missions: each shows what its quest counts."""
from . import parts, skills
from .pen import (BLUE, CYAN, GOLD, INK, LIME, MAGENTA, MINT, NIGHT, ORANGE, PAPER, PINK, RED, STEEL, VIOLET, WHITE,
                  WOOD, at, both_sides, box, disc, flat, gleam, glow, line, mirrored, numbered, path, radial, scatter,
                  shaded, solid, tube)


def daily_merges():
    flash = solid(radial(8, (50, 27)), GOLD) + flat(radial(8, (26, 14)), WHITE)
    return glow(GOLD, 76) + at(flash, 0, -22, .94) + at(parts.merging_pair(), 0, 28, 1.02)


def bell_taps():
    ringing = both_sides(line("M48 -38Q58 -26 59 -10M60 -50Q70 -38 72 -24", GOLD.light, 5))
    return glow(GOLD, 76) + ringing + at(parts.bell(), 0, 0, 1.1, 12) + at(parts.coin(), 49, 50, .42)


def shares():
    links = tube("M46 -44L-30 0L46 44", PAPER, 9)
    friends = at(parts.zorby(PINK), 43, -43, .54) + at(parts.zorby(VIOLET), 43, 45, .54)
    return glow(BLUE, 76) + links + friends + at(parts.zorby(joyful=True), -32, 0, .78)


def daily_videos():
    return glow(VIOLET, 76) + at(parts.television(), 0, 1, 1.14)


def daily_play_time():
    bell = at(solid(path("M-22 -50A22 20 0 0 1 22 -50Z"), GOLD), turn=36)
    leg = tube("M28 38L39 54", STEEL, 8)
    return glow(PINK, 76) + at(both_sides(bell + leg) + parts.clock(RED), 0, 5, 1.06)


def all_dailies():
    entry = at(parts.tick(), -23, 0, .24) + line("M0 1H28", VIOLET.base, 7)
    board = (solid(box(0, 4, 104, 128, 14), WOOD) + solid(box(0, 5, 80, 100, 5), PAPER)
             + solid(box(0, -56, 46, 20, 8), STEEL) + scatter(entry, (0, -22), (0, 6), (0, 34)))
    return glow(LIME, 76) + at(board, -4, 0, 1, -6) + at(parts.star(), 48, 46, .5, 12)


def days_played():
    days = "".join(box(x, y, 20, 17, 5) for x in (-32, -2, 28) for y in (4, 32))
    header = solid(path("M-58 -20V-36Q-58 -52 -42 -52H42Q58 -52 58 -36V-20Z"), RED)
    return (glow(PINK, 76) + solid(box(0, 4, 116, 112, 16), PAPER) + header + flat(days, VIOLET.light)
            + both_sides(tube("M28 -63V-42", STEEL, 10)) + at(parts.tick(), 30, 30, .66))


def renames():
    card = (solid(box(0, 0, 126, 86, 14), PAPER) + shaded(box(-31, -2, 46, 56, 9), BLUE)
            + at(parts.zorby(), -31, 2, .36) + line("M4 -20H44M4 -2H28", VIOLET.base, 7))
    pencil = (solid(box(0, -46, 22, 22, 7), PINK) + solid(path("M-11 26H11L0 50Z"), WOOD)
              + flat(path("M-5 39H5L0 50Z"), INK) + solid(box(0, -6, 22, 64, 1), GOLD))
    return glow(BLUE, 76) + at(card, -4, 12, 1, -8) + at(pencil, 38, -4, 1, 28)


def chat_days():
    bubble = path("M-22 -34H22A28 28 0 0 1 50 -6V0A28 28 0 0 1 22 28H-10L-36 46L-32 26A28 28 0 0 1 -50 0V-6"
                  "A28 28 0 0 1 -22 -34Z")
    dots = flat("".join(disc(x, -3, 7) for x in (-23, 0, 23)), VIOLET.shade)
    reply = solid(mirrored(bubble), MINT) + at(parts.heart(), 0, -2, .42)
    return glow(VIOLET, 76) + at(solid(bubble, PAPER) + dots, -19, -28) + at(reply, 26, 29, .9)


def other_game():
    pad = path("M-34 -30H34C58 -30 66 10 66 24C66 44 44 44 34 30L26 20H-26L-34 30C-44 44 -66 44 -66 24"
               "C-66 10 -58 -30 -34 -30Z")
    keys = line("M-46 -3H-22M-34 -15V9", INK, 9) + solid(disc(26, 3, 6), MINT) + solid(disc(43, -9, 6), PINK)
    return glow(BLUE, 76) + at(solid(pad, VIOLET) + keys, 0, 29) + at(parts.arrow(), 0, -36, .68, 180)


def videos_watched():
    stripes = flat(path("".join(f"M{x} -9h16l-9 18h-16z" for x in (-42, -7, 28))), VIOLET.shade)
    bar = solid(box(0, 0, 116, 19, 4), PAPER) + stripes
    slate = solid(box(0, 28, 116, 72, 10), BLUE) + solid(path("M-13 13L21 33L-13 53Z"), PAPER)
    return glow(BLUE, 76) + at(slate + at(bar, 0, -9) + at(bar, -3, -43, 1, -15), 1, 3)


def releases():
    drops = flat(disc(20, -50, 5) + disc(4, -58, 3.5) + disc(62, -8, 4), MINT.light)
    leaping = at(parts.zorby(joyful=True), 45, -42, .48, 22) + at(parts.zorby(), 43, 46, .56)
    return glow(MINT, 76) + at(parts.flask(corked=False), -20, 2, .94, 36) + drops + leaping


def merges():
    result = at(parts.zorby(PINK, joyful=True), 0, -17, .9) + at(parts.crown(), 0, -56, .42)
    pair = scatter(parts.zorby(), (-46, 47, .52), (46, 47, .52))
    return parts.rays(PINK, 78) + result + pair + at(parts.plus(), 0, 47, .3)


def grade_levels():
    arrows = scatter(parts.arrow(), (45, -32, .6), (-50, -44, .36))
    return glow(LIME, 76) + arrows + at(parts.zorby(), -8, 7, .92) + at(parts.shelf(), 0, 48)


def collection_entries():
    cover = solid(box(0, 8, 142, 102, 10), PINK)
    page = solid(path("M0 -38Q28 -58 62 -46V42Q28 32 0 50Z"), PAPER)
    found = at(parts.zorby(), -32, -10, .44) + at(parts.zorby(VIOLET), 31, -10, .44)
    captions = both_sides(line("M16 24Q32 18 48 20", VIOLET.base, 5))
    return glow(PINK, 76) + at(cover + both_sides(page) + found + captions, 0, 6) + at(parts.star(), 51, -50, .42, 14)


def board_capacity():
    lower = "".join(at(parts.zorby(tone), x, 24, .42) for x, tone in zip((-45, 0, 45), parts.BOTTLE_TONES))
    upper = at(parts.zorby(GOLD), -45, -44, .42) + at(parts.zorby(CYAN), 0, -44, .42) + at(parts.plus(), 46, -52, .4)
    return glow(VIOLET, 76) + scatter(parts.shelf(), (0, -21), (0, 47)) + lower + upper


def speed_ups():
    return (glow(ORANGE, 76) + at(parts.speed_lines(GOLD), -54, -4) + at(parts.stopwatch(ORANGE), 10, -1, .96, 10)
            + at(parts.open_padlock(), 36, 45, .54))


def bottle_capacity(bottle):
    """Bottle 1, 2 or 3, told apart by its colour and by how many Zorbies it holds."""
    tone = parts.BOTTLE_TONES[bottle - 1]
    return glow(tone, 76) + at(parts.occupied_flask(tone, bottle), -14, 1, 1.04) + at(parts.arrow(), 47, 38, .58)


def automatic_bottles():
    return glow(ORANGE, 78) + at(parts.gear(ORANGE), 0, 0, 1.42, 22.5) + at(parts.flask(), 0, -8, .8)


def automatic_merging():
    return glow(ORANGE, 76) + at(parts.gear(ORANGE), 0, -22, .96) + at(parts.merging_pair(), 0, 34, 1)


def skill_levels(skill):
    return at(skill(), -6, -6, .92) + at(parts.arrow(), 49, 45, .54)


def gold_plus_levels():
    return (glow(GOLD, 76) + at(parts.coin(), 18, -20, .96) + at(parts.zorby(joyful=True), -26, 36, .86)
            + at(parts.plus(), 48, 44, .48))


def rebirths():
    return glow(MAGENTA, 78) + at(parts.cycle(VIOLET), 0, 0, 1.06, -10) + at(parts.orb(), 0, 0, .68)


def artifact_slots():
    slot = solid(box(0, 0, 124, 124, 24), VIOLET) + solid(box(0, 0, 92, 92, 12), NIGHT) + glow(GOLD, 48)
    handles = both_sides(tube("M12 -26C42 -34 42 -4 24 4", GOLD, 5))
    urn = solid(path("M-18 -36H18L11 -22C38 -8 30 20 10 28L17 38H-17L-10 28C-30 20 -38 -8 -11 -22Z"), GOLD)
    relic = handles + urn + line("M-20 4L-10 -4L0 4L10 -4L20 4", RED.shade, 5)
    return at(slot + at(relic, scale=.94), -5, -5) + at(parts.plus(), 49, 49, .48)


def gold_earned():
    stacks = (at(parts.coin_stack(6), 2, 30, .68) + at(parts.coin_stack(3), -42, 44, .64)
              + at(parts.coin_stack(4), 42, 44, .62))
    return glow(GOLD, 78) + stacks + at(parts.coin(), 0, 42, .6) + parts.sparkles((-50, -38, 12), (54, -46, 9))


def play_time():
    return glow(CYAN, 76) + at(parts.hourglass(WOOD, CYAN), -14, -2, 1.12, -6) + at(parts.zorby(), 41, 45, .6)


def all_missions():
    handles = both_sides(tube("M36 -46H58C62 -16 46 -4 26 0", GOLD, 9))
    cup = solid(path("M-42 -60H42C44 -14 28 6 9 12V30L24 42H-24L-9 30V12C-28 6 -44 -14 -42 -60Z"), GOLD)
    return (parts.rays(GOLD, 78) + handles + cup + solid(box(0, 55, 76, 24, 7), VIOLET)
            + at(parts.star(PINK), 0, -27, .42) + gleam("M-32 -48Q-32 -28 -25 -16"))


def pictures():
    dailies = (daily_merges(), bell_taps(), shares(), daily_videos(), daily_play_time(), all_dailies())
    missions = (days_played(), renames(), chat_days(), other_game(), videos_watched(), releases(), merges(),
                grade_levels(), collection_entries(), board_capacity(), speed_ups(),
                *map(bottle_capacity, (1, 2, 3)), automatic_bottles(), automatic_merging(),
                *map(skill_levels, skills.SKILLS), gold_plus_levels(), rebirths(), artifact_slots(), gold_earned(),
                play_time(), all_missions())
    yield from numbered("5.Code/Quest/d_{}.png", dailies)
    yield from numbered("5.Code/Quest/m_{}.png", missions)
