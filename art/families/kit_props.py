"""The bottle, the bell, the pointing hand, the doctor's stand-in, and the plain lights and specks that effects are
made of."""
from pathlib import Path

from .kit_icons import DOME, gold
from .kit_paint import (INK, blurred, box, clipped, disc, face, flat, line, on_grid, oval, placed, polar, radial, shine,
                        solid, sparkle, star, svg, tube, vertical)

BOTTLE_SIZE = (220, 260)
FLASK = "M82 42V66C40 78 11 114 11 160C11 202 36 236 70 250H150C184 236 209 202 209 160C209 114 180 78 138 66V42z"
BREW = "M0 122Q55 104 110 118T220 114V260H0z"
PARTICLE_SIZE = 64


def flask(contents, glass, cork, collar, glint):
    """The glass and its stopper around `contents`. The glass lets through whatever stands behind it."""
    return (placed(62, 0, 1, solid(cork, "M24 9H72L67 40H29z", soften=6)) + flat(glass, FLASK, .2)
            + clipped("flask", FLASK, contents, blurred(5, line(glass, FLASK, 20, .5)), line(glass, FLASK, 13, .85))
            + line(INK, FLASK, 6) + placed(62, 0, 1, solid(collar, box(9, 34, 78, 17, 8.5)))
            + line("#fff", "M31 146Q36 108 70 90", 9, glint) + flat("#fff", disc(31, 166, 4.5), glint)
            + line("#fff", "M189 176Q183 208 160 226", 5, glint / 2))


def hatchling(x, y, scale, colour):
    return placed(x, y, scale, line(INK, DOME, 9, .7), flat(colour, DOME), face(48, 52, 1.2))


def bottle():
    """The hatchlings keep to the surface, since the bottle's own Zorby is shown in the belly."""
    bubbles = "".join(disc(*spot) for spot in ((46, 196, 7), (66, 222, 4), (176, 156, 6), (160, 208, 8), (150, 140, 4),
                                               (112, 84, 5), (102, 66, 3)))
    contents = (hatchling(72, 88, .34, "#ff8fc0") + hatchling(126, 96, .38, "#ffe680") + flat("url(#brew)", BREW)
                + line("#d6fff3", BREW, 5) + blurred(16, flat("#d6fff3", oval(110, 186, 56, 38), .4))
                + flat("#fff", bubbles, .25) + line("#fff", bubbles, 2, .6))
    return svg(*BOTTLE_SIZE, vertical("brew", (0, "#3df5c1", .72), (.5, "#14b5ad", .66), (1, "#1670b8", .8)),
               flask(contents, "#c9f4ff", "cork", "white", glint=.85))


def bottle_off():
    dregs = flat("#14122b", FLASK, .55) + flat("#463c8c", "M0 224Q60 214 110 222T220 220V260H0z", .7)
    cobweb = line("#8f88bd", "M200 130L138 70M200 130L150 128M176 86L160 112M150 82Q166 104 156 128"
                             "M170 100Q180 116 176 129", 2, .45)
    return svg(*BOTTLE_SIZE, flask(dregs + cobweb, "#6f68a0", "night", "night", glint=.22))


def bottle_bright():
    """Light to add over a bottle, kept small enough for the 200-unit tile of a research row."""
    glints = sparkle(52, 92, 17) + sparkle(170, 112, 13) + sparkle(156, 192, 10)
    return svg(*BOTTLE_SIZE, blurred(12, placed(36, 34, .67, flat("#3df5c1", FLASK, .5))), flat("#fff", glints))


def bell():
    """The waist is left plain for the coin of the player's level."""
    body = "M48 18C29 18 24 33 23 47C22 60 17 65 12 71H84C79 65 74 60 73 47C72 33 67 18 48 18z"
    return on_grid(180, tube("amber", 4, disc(48, 14, 7)), solid("orange", disc(48, 81, 9)), solid("amber", body),
                   solid("amber", box(9, 68, 78, 10, 5)), shine("M30 44Q31 30 39 25", 3.5), shine("M16 72H32", 2),
                   flat("#fff", sparkle(81, 28, 8)))


def hand():
    """A glove pointing straight up."""
    glove = (box(27, 7, 17, 60, 8.5), box(42, 35, 14, 30, 7), box(54, 38, 14, 30, 7), box(65, 43, 13, 28, 6.5),
             "M27 54H78V66Q78 82 66 88H38Q30 84 24 76L10 58C5 49 16 43 22 51L27 57z")
    creases = (line("#8f84c9", "M43 42V54M55 44V55M66 48V57M28 56V64", 2.2)
               + line("#c9c0f0", "M46 69v9M55 69v9M64 69v8", 2))
    return svg(140, 160, placed(5, 0, 1.5, solid("white", *glove), creases, solid("pink", box(32, 86, 40, 14, 6))))


def glow(size):
    falloff = ((step / 10, "#fff", round((1 - (step / 10) ** 2) ** 3, 3)) for step in range(11))
    return svg(size, size, radial("light", *falloff), flat("url(#light)", disc(size / 2, size / 2, size / 2)))


def rays():
    beams = "".join(f"M256 256L{polar(256, 256, 256, turn - 7.5)}L{polar(256, 256, 256, turn + 7.5)}z"
                    for turn in range(0, 360, 30))
    return svg(512, 512, radial("light", (0, "#fff"), (.4, "#fff", .6), (.98, "#fff", 0)),
               blurred(2, flat("url(#light)", beams)), flat("url(#light)", disc(256, 256, 110)))


def particles():
    rounded_star = star(32, 34, 26, 12.5)
    specks = {
        "spark": blurred(5, flat("#fff", disc(32, 32, 12), .6)) + flat("#fff", sparkle(32, 32, 30)),
        "star": flat("#fff", rounded_star) + line("#fff", rounded_star, 6),
        "bubble": (flat("#fff", disc(32, 32, 27), .18) + line("#fff", disc(32, 32, 27), 3.5)
                   + line("#fff", "M15 28Q17 18 27 15", 4.5)),
        "confetti": flat("#fff", "M14 14Q30 18 42 8Q44 32 52 48Q38 58 22 55Q14 36 14 14z"),
    }
    for name, shape in specks.items():
        yield name, svg(PARTICLE_SIZE, PARTICLE_SIZE, shape)
    yield "dot", glow(PARTICLE_SIZE)
    yield "coin", on_grid(PARTICLE_SIZE, gold())


DOCTOR = Path(__file__).resolve().parent.parent / "pictures/4.UI/dr.svg"


def dr_black():
    """Beside a bottle that releases only when tapped: the doctor's own outline, filled flat in the lab's violet and
    lit along its edge, so that it reads as his place waiting for him rather than as a stain."""
    source = DOCTOR.read_text()
    start = source.index(">", source.index("<svg")) + 1
    shadow = ('<filter id="waiting" x="-5%" y="-5%" width="110%" height="110%">'
              '<feFlood flood-color="#31297a"/><feComposite in2="SourceAlpha" operator="in" result="body"/>'
              '<feMorphology in="SourceAlpha" operator="erode" radius="9" result="inner"/>'
              '<feComposite in="SourceAlpha" in2="inner" operator="out" result="edge"/>'
              '<feFlood flood-color="#b9abff"/><feComposite in2="edge" operator="in" result="rim"/>'
              '<feMerge><feMergeNode in="body"/><feMergeNode in="rim"/></feMerge></filter>')
    return (source[:start] + shadow + '<g filter="url(#waiting)">' + source[start:source.rindex("</svg>")]
            + "</g></svg>")


def pictures():
    yield "4.UI/dr_black.png", dr_black()
    for draw in (bottle, bottle_off, bottle_bright):
        yield f"0.Node/Bottle/{draw.__name__}.png", draw()
    for draw in (bell, hand, rays):
        yield f"4.UI/{draw.__name__}.png", draw()
    yield "4.UI/glow.png", glow(256)
    for name, picture in particles():
        yield f"7.Particle/{name}.png", picture
