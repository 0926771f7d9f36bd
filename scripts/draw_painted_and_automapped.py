#!/usr/bin/python3
# Draws docs/painted_and_automapped.png from the real program's files and the real Tiled: the
# sample dungeon's painting (Dungeon.tmx without its placed layer) as tmxrasterizer draws it,
# beside the same map after Tiled's own Map > AutoMap with the exported rules.txt, drawn the
# same way. Seed 4 at 32 x 22 shows corridors one and two cells wide and a pillar.
# Usage: draw_painted_and_automapped.py TESSARINE_RENDER
# Needs Debian's python3-pil, tiled and tmxrasterizer.
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

from PIL import Image, ImageDraw

render = sys.argv[1]
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
target = os.path.join(root, "docs", "painted_and_automapped.png")
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")

with tempfile.TemporaryDirectory() as work:
    out = os.path.join(work, "set")
    preset = os.path.join(work, "size.txt")
    with open(preset, "w") as f:
        f.write("<size>24</size>\r\n")
    subprocess.run([render, "--preset", preset, "--seed", "4", "--format", "png", "--tileset",
                    "--variants", "4", "--dungeon", "32x22", "--out", out], check=True)

    # The painting alone: the exported map without its layer "Tiles".
    tree = ET.parse(os.path.join(out, "Dungeon.tmx"))
    for layer in [l for l in tree.getroot().iter("layer") if l.get("name") == "Tiles"]:
        tree.getroot().remove(layer)
    painted = os.path.join(out, "painted_only.tmx")
    tree.write(painted, encoding="UTF-8", xml_declaration=True)

    # Tiled runs AutoMap on it from a script extension in a private HOME.
    automapped = os.path.join(out, "automapped.tmx")
    extension = os.path.join(work, "home", ".config", "tiled", "extensions", "draw")
    os.makedirs(extension)
    with open(os.path.join(extension, "main.js"), "w") as f:
        f.write("""Promise.resolve().then(() => {
    const map = tiled.open(%r);
    map.autoMap(%r);
    tiled.mapFormat("tmx").write(map, %r);
    tiled.close(map);
    tiled.trigger("Quit");
});
""" % (painted, os.path.join(out, "rules.txt"), automapped))
    subprocess.run(["timeout", "120", "tiled", "--new-instance"], check=True,
                   env=dict(env, HOME=os.path.join(work, "home")),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    images = []
    for name in (painted, automapped):
        png = name + ".png"
        subprocess.run(["tmxrasterizer", name, png], check=True, env=env)
        images.append(Image.open(png).convert("RGB"))

gap, label, arrow = 24, 26, 56
width, height = images[0].size
picture = Image.new("RGB", (2 * width + arrow + 2 * gap, height + label + 2 * gap), "white")
draw = ImageDraw.Draw(picture)
titles = ("The layer Painted: walls and floors", "After Map > AutoMap: the layer Tiles")
for i, (image, title) in enumerate(zip(images, titles)):
    x = gap + i * (width + arrow)
    draw.text((x, gap), title, fill="black")
    picture.paste(image, (x, gap + label))
middle = gap + label + height // 2
left, right = gap + width + 10, gap + width + arrow - 10
draw.line((left, middle, right, middle), fill="black", width=3)
draw.line((right - 9, middle - 7, right, middle), fill="black", width=3)
draw.line((right - 9, middle + 7, right, middle), fill="black", width=3)
picture.save(target, optimize=True)
print("wrote", target)
