"""The title's laboratory, whose doctor and Zorbies are the game's own pictures placed in the scene."""
import base64
import re
from pathlib import Path

SCENE = Path(__file__).with_suffix(".svg")
# The painted scene takes a palette only at a lower quality than the other pictures, yet shows no banding at it, and
# reads several times quicker so: the title is the first thing the game draws.
QUALITY = "80-100"


def embedded(link):
    """The linked picture as a data address, since the renderer follows no links from its standard input."""
    picture = (SCENE.parent / link[1]).read_bytes()
    return f'href="data:image/svg+xml;base64,{base64.b64encode(picture).decode()}"'


def pictures():
    yield "2.Scene/Menu/title_bg.png", re.sub(r'href="([^"]+\.svg)"', embedded, SCENE.read_text()), QUALITY
