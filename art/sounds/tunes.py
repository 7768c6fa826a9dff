"""The scores of the three looping tunes and of the jingle for an opening row. notation.py explains the text."""
import functools

from . import files
from .arranging import Part, Section, Tune, write_loop, write_once
from .instruments import (bass, brush, bubble, electric_piano, glass, harp, kalimba, kick, marimba, music_box, ocarina,
                          pad, shaker, vibraphone, woodblock)


def bass_line(line):
    return Part(bass, line, level=-3, room=0.03)


def title():
    """A music-box waltz in F for the lamp-lit laboratory. Most visits are short, so the theme comes at once."""
    band = [
        bass_line("root:5 - | root:4 fifth:2"),
        Part(harp, "-:2 chord:2 chord:2", -7, -0.35),
        Part(brush, "-:2 !x:2 x:2", -23, 0.3),
    ]
    flowing = [
        bass_line("root:6"),
        Part(harp, "!1 2 3 5 4 2", -5, -0.35),
        Part(pad, "chord:6", -11, 0.1, room=0.6),
        Part(shaker, "!x:2 x x x:2", -25, 0.4),
    ]
    theme = "C5 F5 A5:3 G5 | E5:2 C6:4 | D6 C6 A5:3 F5 | G5:4 -:2 |"
    theme_harmony = "Fadd9 | Am7 | Bbmaj7 | C6 |"
    return Tune(tempo=104, bar_length=6, swing=0, room_seconds=2.2, sections=[
        Section(theme_harmony + "Dm7 | Am7 | Gm7 | C7", band + [
            Part(music_box, theme + "D5 F5 A5:3 C6 | G5:2 E5:4 | F5 G5 Bb5:2 D5:2 | E5:4 -:2", pan=0.15)]),
        Section(theme_harmony + "Dm7 | Bbm6 | C7sus | F6", band + [
            Part(music_box, theme + "A5 C6 D6:3 A5 | Db6:2 Bb5:2 F5:2 | G5:3 Bb5 G5:2 | F5:6", pan=0.15),
            Part(ocarina, "A4:6 | G4:6 | F4:4 D4:2 | E4:6 | F4:6 | G4:6 | Bb4:6 | A4:4 -:2", -8, -0.1)]),
        Section("Bbmaj7 | C7 | Am7 | Dm7 | Gm7 | A7 | Dm7 G7 | C7sus", flowing + [
            Part(ocarina, "D5:4 F5:2 | E5:3 D5 C5:2 | E5:4 G5:2 | F5:3 E5 D5:2 |"
                          "Bb4:2 D5:2 G5:2 | E5:3 C#5 A4:2 | F5:3 D5:2 B4 | C5:4 -:2", -1, room=0.45)]),
        Section(theme_harmony + "Gm7 | Bbm6 | Fadd9 | C7sus", band + [
            Part(music_box, theme + "Bb5 A5 G5:3 D5 | Db5:2 F5:2 G5:2 | F5:6 | -:6", pan=0.15),
            Part(pad, "chord:6", -12, room=0.6),
            Part(bubble, "-:6 | -:4 C5 G5 | -:6 | -:3 G4 C5 E5", -18, 0.5, room=0.6)]),
    ])


def board():
    """An easy, swung stroll in C. It is heard for hours, so it is long, changes hands often and stops to breathe."""
    beat = [
        Part(kick, "!x:3 x:5 | !x:4 x:4", -13, room=0),
        Part(brush, "-:2 x:4 x:2", -20, -0.2),
        Part(shaker, "x x !x x x x !x x", -24, 0.45),
    ]
    stroll = beat + [
        bass_line("!root:3 root fifth:2 -:2 | !root:3 - root:2 fifth:2"),
        Part(electric_piano, "chord:3 chord - chord:2 - | - chord:2 - chord:3 -", -5, -0.3),
    ]
    glide = beat + [
        bass_line("!root:3 fifth root:3 fifth"),
        Part(harp, "!1 3 4 5 - 4 3 2", -7, 0.35),
        Part(pad, "chord:8", -10, -0.2, room=0.6),
    ]
    rest = [
        Part(bass, "root:7 -", -5, room=0.03),
        Part(electric_piano, "chord:8", -5, -0.3, room=0.5),
        Part(woodblock, "-:6 x:2 | -:3 x:3 x:2", -24, 0.4, room=0.6),
    ]
    bubbles = Part(bubble, "-:8 | -:6 G4 D5 | -:8 | -:5 C5 G4 E5", -18, -0.55, room=0.6)

    opening = "- E5 !G5 D5:2 E5 B4:2 | C5:3 A4 E5:2 -:2 | - F5 !A5 E5:2 F5 C5:2 | D5:4 B4:2 -:2 |"
    question = opening + "- G5 !B5 G5:2 E5 D5:2 | C#5:2 E5 G5:3 E5:2 | F5:2 E5 D5:2 A4 C5:2 | D5:5 -:3"
    answer = opening + "G5 B5 A5 G5 E5:2 C#5:2 | D5 F5 !A5:2 G5:2 B4:2 | C5:6 -:2 | -:8"
    turn = "Cmaj7 | Am7 | Dm7 | G7sus G7 |"
    cadence = turn + "Em7 A7 | Dm7 G7 | C6 |"
    bridge = "Fmaj7 | Fm6 | Em7 | Am7 | Dm7 | Em7 | Fmaj7 | G7sus G7"
    return Tune(tempo=86, bar_length=8, swing=0.22, room_seconds=1.7, sections=[
        Section(turn + "Em7 | A7 | Dm7 | G7sus G7", stroll + [Part(vibraphone, question, pan=0.2)]),
        Section(cadence + "Gm7 C7", stroll + [bubbles, Part(marimba, answer, -1, 0.2)]),
        Section(bridge, glide + [
            Part(ocarina, "A5:5 G5 E5:2 | D5:3 F5 Ab5:3 - | G5:5 E5 D5:2 | C5:3 B4 C5:2 E5 - |"
                          "F5:3 E5 D5:2 A4:2 | B4:3 D5 G5:3 - | A5:2 G5 E5:3 C5:2 | D5:6 -:2", -1, room=0.45)]),
        Section("Am7 | Fmaj7 | Cadd9 | G6 | Am7 | D7 | Fmaj7 | Gm7 C7", rest + [
            bubbles,
            Part(kalimba, "-:2 E5 A4 B4 C5:3 | -:5 A4 G4:2 | -:2 D5 G4 A4 E5:3 | -:8 |"
                          "-:2 E5 A4 B4 C5:3 | -:3 F#5:2 E5 D5:2 | E5:3 C5 A4:4 | -:4 G4 Bb4 C5 E5", -3, 0.25, 0.55)]),
        Section(bridge, glide + [
            Part(electric_piano, "- A4 C5 E5 !G5:2 E5 C5 | D5:3 C5 Ab4:2 -:2 |"
                                 "- G4 B4 D5 !E5:2 D5 B4 | C5:3 A4 E4:2 -:2 |"
                                 "F4 A4 C5 E5:2 D5:3 | G4 B4 D5 G5:2 E5:3 |"
                                 "!A5:2 E5 C5:2 A4 G4 A4 | C5:4 B4:2 -:2", -1, -0.1)]),
        Section(cadence + "G7sus", stroll + [
            Part(vibraphone, answer, pan=0.2),
            Part(ocarina, "G4:8 | A4:4 G4:3 - | A4:8 | G4:4 F4:3 - | G4:8 | F4:8 | E4:6 -:2 | -:8", -9, -0.15)]),
    ])


def coin_sky():
    """Slow clouds in G with a raised fourth: a harp in threes and twos, and coins that glint far off."""
    clouds = [
        Part(bass, "root:6 fifth:2 | root:8", -4, room=0.05),
        Part(harp, "!1 3 5 !2 4 6 !5 3", -4, -0.3, room=0.5),
        Part(pad, "chord:8", -8, 0.2, room=0.7),
        Part(shaker, "!x:3 x:3 x:2", -27, 0.4, room=0.6),
    ]
    pulse = Part(kick, "!x:3 x:5", -16, room=0.1)
    glints = Part(glass, "-:8 | -:5 B6 A6 E6 | -:8 | -:5 E6 A6 B6", -15, 0.55, room=0.9)
    rising = "B5:3 F#5:3 G5 A5 | C#6:3 A5:3 E5:2 | F#5:3 A5:3 D6:2 | B5:6 -:2 |"
    drift = "Gmaj7 | A6 | Bm7 | Em7 |"
    return Tune(tempo=84, bar_length=8, swing=0, room_seconds=3.2, sections=[
        Section(drift + "Cmaj7 | Bm7 | Am7 | D7sus", clouds + [
            glints,
            Part(music_box, rising + "G5:3 E5:3 G5 B5 | A5:3 F#5:3 D5:2 | E5:3 G5:3 C6:2 | A5:6 -:2", room=0.6)]),
        Section("Em7 | Cmaj7 | Gadd9 | D6 | Em7 | A7 | Cmaj7 | D7sus D7", clouds + [
            pulse,
            Part(ocarina, "B4:3 E5:3 F#5:2 | G5:6 E5 - | D5:3 B4:3 D5:2 | A4:6 -:2 |"
                          "B4:3 E5:3 G5:2 | A5:3 G5:3 C#5:2 | E5:6 G5:2 | D5:6 -:2", -1, room=0.6)]),
        Section(drift + "Cmaj7 | Cm6 | Gadd9 | D7sus", clouds + [
            pulse, glints,
            Part(vibraphone, rising + "G5:3 B5:3 G5 E5 | Eb5:3 G5:3 A5:2 | G5:8 | -:8", room=0.6)]),
    ])


def row_opening():
    """Something brews, a step higher in each bar. The row's opening may cut it short, so it is all short notes."""
    return Tune(tempo=132, bar_length=8, swing=0.1, room_seconds=1.2, sections=[
        Section("C6 | Dm7 | Em7 | Fmaj7 G7", [
            Part(marimba, "!C5 G4 C5 E5 - D5 C5:2 | !D5 A4 D5 F5 - E5 D5:2 | !E5 B4 E5 G5 - A5 G5:2 |"
                          "!A5 F5 A5 C6 !B5 G5 B5 D6", pan=0.15),
            Part(electric_piano, "- chord:0.5 -:0.5 - chord:0.5 -:0.5 -:2 chord -", -8, -0.3),
            Part(bass, "root - fifth - root - fifth -", -5, room=0.03),
            Part(woodblock, "!x:2 x:2 !x:2 x:2", -19, 0.4),
            Part(bubble, "-:4 G4 -:2 C5 | -:4 A4 -:2 D5", -13, -0.5)]),
        Section("Cadd9", [
            Part(music_box, "C6:8", -3, 0.15),
            Part(harp, "chord:8", -7, -0.3),
            Part(bass, "root:3 -:5", -5, room=0.03)]),
    ])


def sounds():
    for name, write, tune in [
        ("Cast_of_Pods", write_loop, title),
        ("Weekend_in_Tattoine", write_loop, board),
        ("The_Shade", write_loop, coin_sky),
        ("Beach_Disco", write_once, row_opening),
    ]:
        yield f"{files.FOLDER}/{name}.mp3", functools.partial(write, tune())
