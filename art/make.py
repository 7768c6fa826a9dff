#!/usr/bin/python3
"""Remakes the pictures and sounds in res/ from their sources in art/.

    art/make.py [PATTERN]

PATTERN is a regular expression that narrows the work to the files of res/ whose path it matches.
Needs the Debian packages librsvg2-bin, pngquant, lame, python3-numpy and python3-scipy.

  pictures/   one SVG per picture, at the picture's own path; one unit is one design unit
  families/   modules whose pictures() yields (path, SVG text) or (path, SVG text, palette quality), for pictures
              made from shared parts
  sounds/     modules whose sounds() yields (path, a function that writes that file)

Remaking a Zorby also redraws their contact sheet, docs/zorbies.png (sheet.py).
"""
import functools
import importlib
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import sheet

ART = Path(__file__).resolve().parent
RES = ART.parent / "res"
ZORBIES = "5.Code/Object/"


# The least pngquant may keep of a picture's colours for it to take a palette.
PALETTE_QUALITY = "92-100"


def render(svg, target, quality=PALETTE_QUALITY):
    png = subprocess.run(["rsvg-convert"], input=svg.encode(), stdout=subprocess.PIPE, check=True).stdout
    # A palette makes most pictures a third of the size and quicker to read; those it would band keep their full
    # colour.
    small = subprocess.run(["pngquant", f"--quality={quality}", "--strip", "-"], input=png, stdout=subprocess.PIPE)
    target.write_bytes(small.stdout if small.returncode == 0 else png)


def yielded(folder, function):
    for source in sorted((ART / folder).glob("*.py")):
        module = importlib.import_module(f"{folder}.{source.stem}")
        yield from getattr(module, function, list)()


def jobs():
    for source in sorted((ART / "pictures").rglob("*.svg")):
        path = source.relative_to(ART / "pictures").with_suffix(".png")
        yield str(path), functools.partial(render, source.read_text())
    for path, svg, *quality in yielded("families", "pictures"):
        yield path, functools.partial(render, svg, **({"quality": quality[0]} if quality else {}))
    yield from yielded("sounds", "sounds")


def make(job):
    path, write = job
    target = RES / path
    target.parent.mkdir(parents=True, exist_ok=True)
    write(target)


def main():
    pattern = sys.argv[1] if len(sys.argv) > 1 else ""
    chosen = [job for job in jobs() if re.search(pattern, job[0])]
    with ThreadPoolExecutor() as pool:
        list(pool.map(make, chosen))
    if any(path.startswith(ZORBIES) for path, _ in chosen):
        sheet.main()
    print(f"made {len(chosen)} files")


if __name__ == "__main__":
    main()
