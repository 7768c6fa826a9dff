"""The laboratory behind the board, and the night sky behind the coin collection.

Scattered things are placed by seeded random numbers, so every remake gives the same picture.
"""
import random

from .kit_paint import INK, blurred, box, clipped, disc, flat, line, oval, placed, sparkle, svg, vertical

WIDTH = 1080
SCREEN_HEIGHT = 2240
LAB_HEIGHT = 700
ROW_HEIGHT = 240
BOTTLE_XS = (270, 540, 810)
BELL_X = 984
BENCH_Y = 536
BRICK_WIDTH, BRICK_HEIGHT = 180, 80
MINT, PINK, VIOLET, AMBER, CYAN = "#3df5c1", "#ff5fa2", "#9b7bff", "#ffc233", "#45e3ff"


def inked(colour, path, width=5):
    return flat(colour, path) + line(INK, path, width)


def halo(colour, path, opacity):
    return blurred(26, flat(colour, path, opacity))


def bricks(height, strength):
    chance = random.Random(height)
    return "".join(flat(VIOLET, box(x + 4, y + 4, BRICK_WIDTH - 8, BRICK_HEIGHT - 8, 12),
                        round(strength * chance.uniform(.4, 1), 3))
                   for course, y in enumerate(range(0, height, BRICK_HEIGHT))
                   for x in range(-(course % 2) * BRICK_WIDTH // 2, WIDTH, BRICK_WIDTH))


def stars(count, left, top, width, height):
    chance = random.Random(count)

    def one(index):
        x, y = left + chance.randrange(width), top + chance.randrange(height)
        shape = sparkle(x, y, chance.randint(8, 15)) if index % 7 == 0 else disc(x, y, chance.choice((1.5, 2, 3)))
        return flat(chance.choice(("#fff", "#c2f7ff", "#ffd0f0")), shape, round(chance.uniform(.65, 1), 2))
    return "".join(map(one, range(count)))


def crescent(x, y, scale):
    return placed(x, y, scale, halo("#b7a2ff", disc(-8, 8, 52), .45),
                  flat("#fff0b8", "M-4-44A44 44 0 1 0 43 10A35 35 0 0 1-4-44z"))


def wall():
    return svg(WIDTH, SCREEN_HEIGHT, flat("#181534", box(0, 0, WIDTH, SCREEN_HEIGHT)), bricks(SCREEN_HEIGHT, .06))


def window():
    opening = "M330 440V260A210 210 0 0 1 750 260V440z"
    view = (flat("url(#dusk)", opening) + stars(46, 330, 50, 420, 290) + crescent(640, 176, .95)
            + flat("#42349a", "M320 380Q400 320 480 372T640 356T770 350V450H320z")
            + flat("#2b2373", "M320 410Q420 376 520 408T770 392V450H320z"))
    bars = "M540 52V440M332 260H748"
    return (vertical("dusk", (0, "#141552"), (.55, "#39349f"), (1, "#b25fc4")) + halo(VIOLET, opening, .4)
            + clipped("opening", opening, view) + line(INK, bars, 16) + line("#554aa6", bars, 8)
            + line(INK, opening, 32) + line("#5f53b5", opening, 22)
            + line("#9488e6", "M325 300V260A215 215 0 0 1 560 46", 4) + inked("#6c60c4", box(300, 432, 480, 24, 10)))


def pipe(path, joints):
    """A pipe along `path`, with a collar in each (x, y, width, height) of `joints`."""
    return (line(INK, path, 36) + line("#463c92", path, 26) + placed(-4, -4, 1, line("#7468c9", path, 7))
            + "".join(inked("#b9794f", box(*joint, 6)) for joint in joints))


def dial(x, y):
    return placed(x, y, 1, inked("#b9794f", disc(0, 0, 36)), inked("#d9d2f7", disc(0, 0, 25), 4),
                  line("#12b592", "M-16 4A17 17 0 0 1 0-17", 4), line(PINK, "M9-14A17 17 0 0 1 16 4", 4),
                  line(INK, "M0 3L9-10", 4), flat(INK, disc(0, 3, 4.5)))


def lamp(x, drop, colour):
    return placed(x, drop, 1, line(INK, f"M0 {-drop}V0", 6), halo(colour, disc(0, 48, 48), .55),
                  inked(colour, disc(0, 36, 17), 4), flat("#fff", disc(-3, 40, 8), .85),
                  inked("#5f53b5", "M-40 32Q-36-4 0-4T40 32z"), line("#a79cf0", "M-27 20Q-22 7-8 5", 4))


def vial(x, floor, width, height, colour):
    glass = box(x, floor - height, width, height, 11)
    return (halo(colour, glass, .3) + flat("#6f68b0", glass, .6)
            + flat(colour, box(x + 3, floor - height * .62, width - 6, height * .62 - 2, 7), .85) + line(INK, glass, 4)
            + line("#fff", f"M{x + 9} {floor - height + 14}v{height // 3}", 3, .55)
            + inked("#b9794f", box(x + 5, floor - height - 9, width - 10, 11, 3), 4))


def wall_shelf():
    return (vial(92, 300, 40, 56, PINK) + vial(142, 300, 26, 80, CYAN) + vial(178, 300, 44, 46, AMBER)
            + inked("#3b3280", "M100 314v30l26-30zM214 314v30l-26-30z", 4) + inked("#6c60c4", box(78, 300, 158, 15, 6)))


def bench_clutter():
    books = "".join(inked(colour, box(x, y, width, 24, 6), 4) + flat("#d9d2f7", box(x + 16, y + 7, width - 22, 10, 3))
                    for colour, x, y, width in (("#b83686", 22, 514, 108), ("#1799a6", 32, 490, 90)))
    tubes = "".join(vial(956 + 33 * i, 532, 24, 72, colour) for i, colour in enumerate((MINT, PINK, AMBER)))
    return books + tubes + inked("#6c60c4", box(946, 494, 110, 12, 5) + box(946, 528, 110, 12, 5), 4)


def burner(x):
    """The lit plate that a bottle stands on."""
    return placed(x, BENCH_Y, 1, halo(MINT, oval(0, -10, 100, 34), .3),
                  inked("#2a2360", "M-92-2v12a92 17 0 0 0 184 0v-12z"), inked("#8478d6", oval(0, -2, 92, 17)),
                  line(MINT, oval(0, -2, 74, 11), 4))


def bench():
    doors = "".join(flat("#211b4e", box(x - 126, 598, 252, 88, 16)) + line("#3f3588", box(x - 126, 598, 252, 88, 16), 3)
                    for x in range(0, WIDTH + 1, 270))
    return (vertical("worktop", (0, "#473c96"), (1, "#7164cc")) + flat("#2c2564", box(0, 560, WIDTH, 140)) + doors
            + flat(INK, box(0, 584, WIDTH, 10), .45) + inked("url(#worktop)", box(-9, 506, WIDTH + 18, 58))
            + inked("#4d41a3", box(-9, 564, WIDTH + 18, 20)) + line("#b0a5f5", "M0 568H1080", 3))


def lab():
    bell_hook = line(INK, f"M{BELL_X} 200V262", 12) + line("#b9794f", f"M{BELL_X} 200V262", 5)
    return svg(WIDTH, LAB_HEIGHT, flat("#221d4a", box(0, 0, WIDTH, LAB_HEIGHT)), bricks(LAB_HEIGHT, .11), window(),
               pipe("M40 520V130Q40 84 86 84H130Q176 84 176 38V-20", ((18, 400, 44, 20), (98, 62, 20, 44))),
               dial(44, 196), bell_hook,
               pipe("M1100 200H950Q904 200 904 154V-20", ((BELL_X - 11, 178, 22, 44), (882, 70, 44, 20))),
               lamp(262, 104, PINK), lamp(818, 104, CYAN), wall_shelf(), bench(), bench_clutter(),
               *map(burner, BOTTLE_XS))


def shelf():
    """One row, like a cabinet's compartment: the beam along its top is the front of the shelf above it."""
    boards = "".join(f"M{x} 16V196" for x in range(135, WIDTH, 135))
    seams = "".join(f"M{x} 196L{x + (x - WIDTH / 2) * .085:.0f} 236" for x in range(135, WIDTH, 135))
    side = flat("#191540", "M0 0H42V196L0 238z") + line(INK, "M42 0V196L0 238", 3, .7)
    bolts = "".join(disc(x, 6, 3) for x in (20, 360, 720, 1060))
    return svg(WIDTH, ROW_HEIGHT, vertical("back", (0, "#14122b"), (.28, "#201b49"), (1, "#2b245f")),
               vertical("floor", (0, "#372e7a"), (1, "#6357bd")), flat("url(#back)", box(0, 0, WIDTH, 196)),
               line("#14122b", boards, 3, .3), flat("url(#floor)", box(0, 196, WIDTH, 44)), line(INK, seams, 2, .2),
               line(INK, "M0 196H1080", 3, .7), side, f'<g transform="matrix(-1 0 0 1 {WIDTH} 0)">{side}</g>',
               flat("#a498f0", box(0, 236, WIDTH, 4)), flat("#453a96", box(0, 0, WIDTH, 14)), flat("#8478d6", bolts),
               flat(INK, box(0, 13, WIDTH, 4)))


def sky():
    aurora = (line(MINT, "M-80 760C240 420 560 820 1160 380", 130, .13)
              + line(PINK, "M-80 1420C360 1640 700 1100 1160 1280", 170, .12))
    hills = (flat("#42308f", "M0 2110Q170 2000 380 2090T760 2070T1080 2040V2240H0z")
             + flat("#281f66", "M0 2170Q260 2100 520 2170T1080 2140V2240H0z"))
    return svg(WIDTH, SCREEN_HEIGHT, vertical("air", (0, "#100f33"), (.45, "#252272"), (.8, "#4d379f"), (1, "#a052b5")),
               flat("url(#air)", box(0, 0, WIDTH, SCREEN_HEIGHT)), blurred(60, aurora),
               stars(230, 10, 10, WIDTH - 20, 1980), crescent(190, 300, 2), hills)


def cloud(width, height, puffs):
    """A flat-bottomed cloud of (x, y, radius) puffs, each lit along its top."""
    floor = height - 10
    shapes = [disc(*puff) for puff in puffs] + [box(10, floor - 56, width - 20, 56, 28)]
    rim = "".join(flat("#e6deff", shape) for shape in shapes)
    body = "".join(flat("url(#vapour)", shape) for shape in shapes)
    vapour = (f'<linearGradient id="vapour" gradientUnits="userSpaceOnUse" x2="0" y2="{height}">'
              '<stop stop-color="#c5b8fa"/><stop offset="1" stop-color="#7a66d6"/></linearGradient>')
    return svg(width, height, vapour, '<g opacity=".8">', placed(-2, -5, 1, rim), body, "</g>")


def slot():
    """The place of a coin not yet collected: a pale lit hollow, light enough that the coin's dark silhouette on it
    shows its shape, with a rim."""
    return svg(150, 150, blurred(5, flat("#e6deff", disc(75, 75, 66), .3)),
               flat("url(#hollow)", disc(75, 75, 62)), line("#f3eeff", disc(75, 75, 62), 4, .7),
               '<radialGradient id="hollow" cx=".42" cy=".38" r=".7"><stop stop-color="#efeaff" stop-opacity=".72"/>'
               '<stop offset="1" stop-color="#a898f5" stop-opacity=".55"/></radialGradient>')


def pictures():
    yield "2.Scene/Game/board_bg.png", wall()
    yield "2.Scene/Game/lab.png", lab()
    yield "2.Scene/Game/shelf.png", shelf()
    yield "1.Layer/Gold/sky.png", sky()
    yield "1.Layer/Gold/slot.png", slot()
    yield "1.Layer/Gold/cloud_0.png", cloud(460, 190, ((104, 120, 52), (206, 94, 80), (308, 112, 60), (376, 134, 40)))
    yield "1.Layer/Gold/cloud_1.png", cloud(380, 160, ((76, 104, 38), (146, 90, 52), (246, 80, 66), (314, 110, 34)))
    yield "1.Layer/Gold/cloud_2.png", cloud(260, 124, ((100, 62, 48), (168, 72, 36)))
