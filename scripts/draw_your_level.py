#!/usr/bin/python3
# Draws docs/your_level.png from the real programs: a level painted by Tiled itself with the
# exported Paint.tsx (a start-up script paints the rows below and saves castle.tmx), drawn by
# tmxrasterizer, beside the same level as Tessarine places it in its tiles: castle.png,
# written by tessarine-render --painting castle.tmx, the picture the map window shows.
# Usage: draw_your_level.py TESSARINE_RENDER
# Needs Debian's python3-pil, tiled and tmxrasterizer.
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw

render = sys.argv[1]
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
target = os.path.join(root, "docs", "your_level.png")
preset = os.path.join(root, "data", "presets", "dungeon.txt")
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
rows = [
    "##############################",
    "#.......######################",
    "#.......#######.........######",
    "#..##...#######.........######",
    "#..##...........##...##.######",
    "#.......#######.........######",
    "#.......#######.........######",
    "####.##########.........######",
    "####.############.###########.",
    "####.############.#####.......",
    "#.........#######.#####.......",
    "#.........#######.......##....",
    "#...#.#...#############.......",
    "#.........#############.......",
    "#.............................",
    "#.........####################",
    "##############################",
]
assert len({len(row) for row in rows}) == 1

with tempfile.TemporaryDirectory() as work:
    out = os.path.join(work, "set")
    subprocess.run([render, "--preset", preset, "--seed", "12", "--format", "png", "--tileset",
                    "--variants", "4", "--automap-rules", "--out", out], check=True)
    level = os.path.join(out, "castle.tmx")
    extension = os.path.join(work, "home", ".config", "tiled", "extensions", "paint")
    os.makedirs(extension)
    with open(os.path.join(extension, "main.js"), "w") as f:
        f.write("""const rows = %s;
Promise.resolve().then(() => {
    const paint = tiled.open(%r);
    const tiles = {};
    for (let id = 0; id < paint.tileCount; ++id) tiles[paint.tile(id).type] = paint.tile(id);
    const map = new TileMap();
    map.setSize(rows[0].length, rows.length);
    map.setTileSize(paint.tileWidth, paint.tileHeight);
    map.addTileset(paint);
    const layer = new TileLayer("Painted");
    map.addLayer(layer);
    const edit = layer.edit();
    for (let y = 0; y < rows.length; ++y)
        for (let x = 0; x < rows[y].length; ++x)
            edit.setTile(x, y, tiles[rows[y][x] === "#" ? "paint-wall" : "paint-floor"]);
    edit.apply();
    tiled.mapFormat("tmx").write(map, %r);
    tiled.trigger("Quit");
});
""" % (rows, os.path.join(out, "Paint.tsx"), level))
    subprocess.run(["timeout", "120", "tiled", "--new-instance"], check=True,
                   env=dict(env, HOME=os.path.join(work, "home")),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    painted_png = os.path.join(work, "painted.png")
    subprocess.run(["tmxrasterizer", level, painted_png], check=True, env=env)
    placed = os.path.join(work, "placed")
    subprocess.run([render, "--preset", preset, "--seed", "12", "--format", "png", "--tileset",
                    "--variants", "4", "--painting", level, "--dungeon-image", "--out", placed],
                   check=True)
    images = [Image.open(painted_png).convert("RGB"),
              Image.open(os.path.join(placed, "castle.png")).convert("RGB")]

gap, label, arrow = 24, 26, 56
width, height = images[0].size
assert images[1].size == images[0].size
picture = Image.new("RGB", (2 * width + arrow + 2 * gap, height + label + 2 * gap), "white")
draw = ImageDraw.Draw(picture)
titles = ("castle.tmx painted in Tiled with Paint.tsx",
          "The same level in Tessarine's tiles (three-quarter look)")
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
