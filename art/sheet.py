#!/usr/bin/python3
"""Draws docs/zorbies.png: the 28 Zorbies as the game shows them, in grade order with their English names.

    art/sheet.py

make.py calls this whenever it remakes a Zorby, so the sheet always shows the pictures in res/.
Needs the Debian packages librsvg2-bin and fonts-nanum.
"""
import base64
import json
import subprocess
from pathlib import Path
from xml.sax.saxutils import escape

ART = Path(__file__).resolve().parent
ROOT = ART.parent
ZORBIES = 28
COLUMNS = 7
TILE = (206, 190)
GAP = 16
# The border of each row of tiles climbs from mint through cyan and violet to pink, as the grades grow stranger.
ROW_EDGES = ("#3df5c1", "#45c8ff", "#9b7bff", "#ff5fa2")


def names():
    table = json.loads((ROOT / "res" / "Text" / "en.json").read_text(encoding="utf-8"))
    return [table[f"COLLECTION_OBJECT_{grade}"] for grade in range(ZORBIES)]


def tile(grade, name):
    column, row = grade % COLUMNS, grade // COLUMNS
    x, y = GAP + column * (TILE[0] + GAP), GAP + row * (TILE[1] + GAP)
    picture = base64.b64encode((ROOT / "res" / "5.Code" / "Object" / f"{grade}.png").read_bytes()).decode()
    return (f'<rect x="{x}" y="{y}" width="{TILE[0]}" height="{TILE[1]}" rx="18" fill="#221d4a" '
            f'stroke="{ROW_EDGES[row]}" stroke-opacity=".7" stroke-width="2"/>'
            f'<ellipse cx="{x + TILE[0] / 2}" cy="{y + 138}" rx="58" ry="7" fill="#14122b" opacity=".8"/>'
            f'<image x="{x + 13}" y="{y + 24}" width="180" height="118" href="data:image/png;base64,{picture}"/>'
            f'<text x="{x + TILE[0] / 2}" y="{y + 172}" font-family="NanumSquare" font-weight="bold" font-size="24" '
            f'fill="#ffffff" text-anchor="middle">{escape(name)}</text>')


def main():
    rows = (ZORBIES + COLUMNS - 1) // COLUMNS
    width, height = GAP + COLUMNS * (TILE[0] + GAP), GAP + rows * (TILE[1] + GAP)
    tiles = "".join(tile(grade, name) for grade, name in enumerate(names()))
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">'
           f'<rect width="{width}" height="{height}" fill="#14122b"/>{tiles}</svg>')
    png = subprocess.run(["rsvg-convert"], input=svg.encode(), stdout=subprocess.PIPE, check=True).stdout
    (ROOT / "docs" / "zorbies.png").write_bytes(png)


if __name__ == "__main__":
    main()
