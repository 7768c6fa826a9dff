"""The currencies, the interface icons and the bottom bar's tab icons, each drawn on the 96-unit grid."""
from .kit_paint import (GRID, INK, blurred, box, clipped, disc, face, flat, line, on_grid, oval, placed, polar, shine,
                        solid, sparkle, star, tube, turned)

DOME = "M9 66C9 36 25 16 48 16S87 36 87 66C87 80 70 83 48 83S9 80 9 66z"
DROP = "M48 8C56 26 76 40 76 60A28 28 0 0 1 20 60C20 40 40 26 48 8z"
BOLT = "M55 18L29 53H45L40 78L67 41H51z"
PAGE_LINE = "#8f84c9"


def gold():
    emblem = star(48, 49, 20, 10)
    return (solid("amber", disc(48, 48, 40)) + flat("#f0a01c", disc(48, 48, 30))
            + line("#c9740c", "M22 63A30 30 0 0 1 69 27", 3) + line("#ffec9a", "M74 33A30 30 0 0 1 27 69", 2.5)
            + placed(1.5, 2.5, 1, line("#b8650a", emblem, 4)) + line("#fff0ad", emblem, 4) + flat("#ffe680", emblem)
            + shine("M16 35A35 35 0 0 1 33 17", 3.5))


def gem():
    facets = (("#c9f8ff", "M27 15L8 39H31z"), ("#8ff0ff", "M27 15L31 39L48 15z"), ("#e6fdff", "M48 15L31 39H65z"),
              ("#63e6ff", "M48 15L65 39L69 15z"), ("#2fc0ee", "M69 15L65 39H88z"), ("#45e3ff", "M8 39L48 86L31 39z"),
              ("#2cc4f2", "M31 39L48 86L65 39z"), ("#1487cc", "M65 39L48 86L88 39z"))
    return (solid("cyan", "M27 15H69L88 39L48 86L8 39z", soften=2) + "".join(flat(*facet) for facet in facets)
            + flat("#fff", sparkle(29, 35, 13)))


def force():
    return (solid("magenta", disc(48, 48, 40)) + blurred(5, flat("#fff", disc(48, 48, 20), .4))
            + line("#99169f", BOLT, 9) + line("#fff", BOLT, 3) + flat("#fff", BOLT) + shine("M17 38A33 33 0 0 1 33 18"))


def level_fill():
    """Shown a quarter turn anticlockwise, so that as a bar it fills upwards; drawn a quarter turn the other way."""
    bubbles = disc(66, 66, 5) + disc(32, 72, 3.5) + disc(74, 46, 3)
    return turned(90, flat("url(#mint)", disc(48, 48, 46)), flat("#067a78", disc(48, 48, 46), .3),
                  line("#b4ffe9", disc(48, 48, 44), 3), flat("#fff", bubbles, .45), shine("M15 38A35 35 0 0 1 35 16"))


def close():
    return tube("white", 15, "M25 25L71 71M71 25L25 71")


def check():
    return tube("mint", 16, "M18 51L39 72L78 26")


def box_off():
    return solid("violet", box(11, 11, 74, 74, 20)) + flat("#16132f", box(18, 18, 60, 60, 14))


def box_on():
    return box_off() + tube("mint", 13, "M28 48L44 65L80 20")


def lock():
    return (tube("steel", 9, "M31 46V31A17 17 0 0 1 65 31V46") + solid("amber", box(17, 42, 62, 46, 12))
            + flat(INK, disc(48, 60, 7)) + line(INK, "M48 62V75", 6))


def alarm():
    return (solid("white", disc(48, 48, 42)) + flat("url(#red)", disc(48, 48, 37)) + line("#fff", "M48 27V50", 13)
            + flat("#fff", disc(48, 69, 7.5)))


def plus():
    return tube("white", 17, "M48 19V77M19 48H77")


def arrow(bearing):
    """The corners are turned, not the picture, so that every arrow is lit from the same side."""
    corners = ((34, 0), (33, 92), (11, 96), (34, 161), (34, 199), (11, 264), (33, 268))
    return solid("white", "M" + "L".join(polar(48, 48, far, bearing + turn) for far, turn in corners) + "z", soften=9)


def gear():
    teeth = (polar(48, 48, radius, 45 * tooth + turn)
             for tooth in range(8) for radius, turn in ((29, -14), (38, -8), (38, 8), (29, 14)))
    return solid("steel", "M" + "L".join(teeth) + "z" + disc(48, 48, 15), soften=5)


def gift():
    bow = ("M48 29C38 4 16 8 22 22C25 29 38 29 48 29z", "M48 29C58 4 80 8 74 22C71 29 58 29 48 29z")
    return (solid("amber", *bow) + solid("pink", box(17, 46, 62, 42, 8)) + solid("pink", box(10, 31, 76, 19, 6))
            + flat("url(#amber)", box(40, 31, 16, 19) + box(40, 53.6, 16, 34.4)))


def chat():
    return (solid("white", box(8, 14, 80, 56, 22), "M26 62L22 86L50 66z")
            + flat("#7654e8", "".join(disc(x, 42, 6) for x in (29, 48, 67))))


def ranking():
    return (tube("amber", 5, "M26 21H11C10 40 18 48 32 50M70 21H85C86 40 78 48 64 50")
            + solid("amber", "M24 11H72V34C72 50 63 57 54 60V76H42V60C33 57 24 50 24 34z", soften=2)
            + solid("violet", box(27, 75, 42, 13, 5)) + flat("#fff8d6", star(48, 33, 14, 6.5)))


def share():
    return (tube("white", 6, "M71 22L24 48L71 74") + solid("mint", disc(24, 48, 15)) + solid("pink", disc(71, 22, 14))
            + solid("cyan", disc(71, 74, 14)))


def help_mark():
    return (solid("violet", disc(48, 48, 40)) + line("#fff", "M35 37C35 20 62 20 62 37C62 47 48 46 48 56", 10)
            + flat("#fff", disc(48, 72, 6)))


def info():
    return (solid("cyan", disc(48, 48, 40)) + line("#123f7c", "M41 45H49V69M39 70H59", 9)
            + flat("#123f7c", disc(48, 27, 6.5)))


def video():
    clapper = box(11, 21, 74, 15, 4)
    stripes = "".join(f"M{x} 21h11l-7 15h-11z" for x in (24, 46, 68))
    return (turned(-10, solid("white", clapper), flat(INK, stripes)) + solid("pink", box(11, 41, 74, 45, 9))
            + flat("#fff", "M40 52V75L61 63.5z") + line("#fff", "M40 52V75L61 63.5z"))


def clock():
    ticks = "".join(disc(x, y, 2.2) for x, y in ((48, 24), (72, 48), (48, 72), (24, 48)))
    return (solid("cyan", disc(48, 48, 40)) + solid("white", disc(48, 48, 29)) + flat(PAGE_LINE, ticks)
            + line(INK, "M48 31V49L61 57", 6))


def gold_star():
    return solid("amber", star(48, 51, 38, 19), soften=8) + shine("M41 33L47 20", 3.5)


def merge():
    return (placed(-9, 17, .76, solid("mint", DROP)) + placed(32, 17, .76, solid("pink", DROP))
            + solid("white", sparkle(48, 60, 19), soften=2) + flat("#ffe680", sparkle(48, 20, 13))
            + shine("M15 60q0-8 5-13", 3.5))


def auto():
    return (tube("mint", 11, "M17 42A32 32 0 0 1 68 24") + tube("cyan", 11, "M79 54A32 32 0 0 1 28 72")
            + solid("mint", "M81 14L84 39L59 36z", soften=5) + solid("cyan", "M15 82L12 57L37 60z", soften=5))


def moon():
    return (solid("amber", "M42 11A38 38 0 1 0 85 58A31 31 0 0 1 42 11z", soften=2)
            + solid("white", sparkle(71, 27, 13), soften=1) + flat("#e08a12", disc(27, 58, 5) + disc(44, 73, 3.5), .6))


def notice():
    return (tube("violet", 10, "M27 58L33 79") + solid("white", "M24 37C42 35 52 28 62 18V76C52 66 42 59 24 57z")
            + solid("pink", box(8, 35, 20, 24, 8)) + solid("pink", box(58, 14, 11, 66, 5.5))
            + tube("amber", 4, "M80 47H88M79 31L86 25M79 63L86 69"))


def music():
    return solid("pink", "M33 20L82 9V64H74V29L41 37V74H33z", oval(26, 74, 15, 12), oval(67, 65, 15, 12), soften=2)


def sound():
    return (solid("white", "M11 37H26L46 19V77L26 59H11z", soften=6)
            + tube("cyan", 6, "M61 36Q70 48 61 60", "M73 22Q95 48 73 74"))


def mail():
    return (solid("white", box(8, 20, 80, 58, 10)) + line(PAGE_LINE, "M14 72L37 48M82 72L59 48", 3)
            + line(INK, "M11 24L48 55L85 24", 3.6) + solid("pink", disc(48, 53, 7)))


def heart():
    return (solid("pink", "M48 85C20 66 8 52 8 35C8 11 39 7 48 29C57 7 88 11 88 35C88 52 76 66 48 85z")
            + shine("M18 35Q18 24 28 23"))


def pencil():
    return turned(45, solid("pink", box(36, 0, 24, 22, 8)), solid("cork", "M36 72H60L48 96z"),
                  flat(INK, "M42 86H54L48 97z"), solid("amber", box(36, 20, 24, 52)),
                  line("#c9740c", "M44 26V68M52 26V68", 2, .6), solid("steel", box(35, 16, 26, 7, 2)))


def block():
    return solid("red", disc(48, 48, 40)) + flat("#fff", box(21, 40, 54, 16, 6))


def leave():
    return (solid("violet", box(12, 10, 48, 76, 9)) + flat("#16132f", box(20, 18, 32, 61, 4))
            + solid("mint", "M37 42H65V29L87 48L65 67V54H37z", soften=4))


def sort():
    return (solid("mint", "M28 13L46 38H34V81H22V38H10z", soften=4)
            + solid("pink", "M68 83L86 58H74V15H62V58H50z", soften=4))


def rebirth():
    return (tube("magenta", 10, "M81 54A34 34 0 1 1 67 20") + solid("magenta", "M79 10L85 36L58 32z", soften=4)
            + solid("white", sparkle(46, 50, 19), soften=2))


def sale():
    tag = "M12 12H48L86 50L50 86L12 48z" + disc(26, 26, 9)
    return (solid("red", tag, soften=7) + line("#fff", "M52 35L48 67", 4.5)
            + line("#fff", disc(38, 50, 5) + disc(62, 52, 5), 4))


def zorby(name="mint"):
    return solid(name, DOME) + shine("M22 42Q27 28 39 24", 5) + face(48, 54)


def exp():
    return (solid("mint", star(48, 48, 38, 33, points=3), soften=6) + line("#08655e", "M32 46L48 31L64 46", 9)
            + line("#08655e", "M32 65L48 50L64 65", 9))


def coupon():
    ticket = "M13 26H83V39A9 9 0 0 0 83 57V70H13V57A9 9 0 0 0 13 39z"
    return turned(-14, solid("amber", ticket, soften=3), line("#a8540e", "M64 30v4m0 7v4m0 7v4m0 7v4", 3),
                  flat("#e83a88", star(41, 49, 16, 7.5)))


def link():
    return turned(-45, tube("cyan", 7, box(4, 34, 38, 28, 14)), tube("cyan", 7, box(54, 34, 38, 28, 14)),
                  tube("white", 8, "M32 48H64"))


def name_tag():
    return (solid("white", box(8, 23, 80, 58, 10)) + solid("violet", box(38, 13, 20, 16, 5))
            + placed(13, 34, .42, zorby()) + line(PAGE_LINE, "M60 47H78M60 61H72", 6))


def flame():
    outer = "M46 7C66 18 64 34 66 40C70 38 73 33 73 29C92 56 80 89 48 89C16 89 6 58 26 34C27 40 30 44 33 45"
    inner = "M48 46C56 56 65 62 63 72C61 87 35 87 33 72C32 62 44 58 48 46z"
    return solid("orange", outer + "C32 30 48 24 46 7z") + flat("#ffe680", inner) + flat("#fff", oval(48, 74, 7, 8), .8)


def album():
    return (solid("white", box(17, 60, 63, 28, 8)) + line(PAGE_LINE, "M27 82H76", 2)
            + solid("pink", "M54 74H67V91L60.5 86L54 91z") + solid("violet", box(14, 8, 68, 66, 9))
            + line("#4930a6", "M26 10V72", 3, .7) + placed(29, 16, .52, zorby()))


def research():
    glass = "M38 16V38L15 75Q9 88 24 88H72Q87 88 81 75L58 38V16z"
    return (solid("white", glass) + clipped("glass", glass, solid("mint", "M0 58Q26 48 48 57T96 54V96H0z"))
            + solid("cyan", box(32, 9, 32, 10, 5)) + flat("#fff", disc(38, 74, 5) + disc(58, 68, 3.5), .85)
            + flat("#12b592", disc(50, 42, 4) + disc(45, 30, 2.6)) + flat("#b4ffe9", sparkle(79, 30, 11)))


def wand():
    return (tube("violet", 10, "M15 82L52 44") + line("#fff", "M15 82L21 76", 10)
            + turned(14, solid("amber", star(57, 35, 26, 13), soften=6))
            + flat("#45e3ff", sparkle(19, 27, 12)) + flat("#ff8fc0", sparkle(76, 77, 12)))


def urn():
    body = "M37 18C40 32 20 34 20 53C20 68 32 74 39 78L33 88H63L57 78C64 74 76 68 76 53C76 34 56 32 59 18z"
    return (tube("amber", 5, "M34 27C8 14 4 44 22 52M62 27C88 14 92 44 74 52") + solid("amber", body)
            + clipped("urn", body, line("#7654e8", "M16 50Q48 60 80 50", 13)) + solid("amber", box(29, 9, 38, 10, 5))
            + solid("magenta", "M48 43L58 55L48 67L38 55z"))


def stall():
    stripes = (solid(name, f"M{16 + 16 * i} 13h16L{28 + 20 * i} 38a10 10 0 0 1-20 0z")
               for i, name in enumerate(("pink", "white", "pink", "white")))
    return (solid("violet", box(15, 40, 66, 47, 6)) + flat("#1d1842", box(22, 44, 52, 34, 5))
            + placed(30, 46, .38, gem()) + "".join(stripes))


def checklist():
    rows = "".join(line("#0fae8c", f"M27 {y}l5 5l9-11", 5) + line(PAGE_LINE, f"M50 {y}H68", 5) for y in (38, 54, 70))
    return (solid("cork", box(14, 14, 68, 75, 10)) + flat("#fbf8ff", box(21, 22, 54, 59, 5)) + rows
            + solid("cyan", box(33, 8, 30, 14, 6)))


ICONS = {
    "close": close, "check": check, "box_off": box_off, "box_on": box_on, "lock": lock, "plus": plus, "gear": gear,
    "gift": gift, "chat": chat, "ranking": ranking, "share": share, "help": help_mark, "info": info, "video": video,
    "clock": clock, "star": gold_star, "merge": merge, "auto": auto, "moon": moon, "notice": notice, "music": music,
    "sound": sound, "mail": mail, "heart": heart, "pencil": pencil, "block": block, "exit": leave, "sort": sort,
    "rebirth": rebirth, "sale": sale, "zorby": zorby, "exp": exp, "coupon": coupon, "link": link, "id": name_tag,
    "flame": flame,
}
ARROWS = {"up": 0, "right": 90, "down": 180, "left": 270}
TABS = (album, research, wand, urn, stall, checklist)


def pictures():
    for currency in (gold, gem, force):
        yield f"4.UI/{currency.__name__}.png", on_grid(GRID, currency())
    yield "4.UI/Top/level_fill.png", on_grid(104, level_fill())
    yield "4.UI/Icon/alarm.png", on_grid(48, alarm())
    for name, draw in ICONS.items():
        yield f"4.UI/Icon/{name}.png", on_grid(GRID, draw())
    for name, bearing in ARROWS.items():
        yield f"4.UI/Icon/arrow_{name}.png", on_grid(GRID, arrow(bearing))
    for index, draw in enumerate(TABS):
        yield f"4.UI/Bottom/tab_{index}.png", on_grid(120, draw())
