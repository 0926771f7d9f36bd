extends SceneTree

# Run by godot_kit_test.sh in a project holding a kit export: reads cases.txt, whose first line
# is "VARIANTS WIDTH HEIGHT" (the tileset image's size in pixels) and each further line
# "NAME PAINTING SHAPES [TILES]": rows of '#' wall and '.' floor, rows of each cell's shape
# index as we place it (0..46, 47 a floor) and, for a name ending in ".tscn" (an exported scene
# in the project's folder), the kit tile ids the scene must hold; rows are separated by '/', numbers by ','. Every other case is
# painted with Tileset.tres and placed by the autotile. Prints one line per fault and quits
# with the number of faults (0: every cell as our placement).

const WALLS = 0
const FLOOR = 1
const LAYOUT = 7
const SHAPES = 47
const FLOOR_INDEX = 47

var faults = 0
var variants_seen = {}

func fault(message):
	print("FAIL: ", message)
	faults += 1

# The shape index a placed cell shows by its tile and subtile (the subtile is the cell of
# Tileset.png: one 7 x 7 block per variant), or -1 for what no kit cell is.
func shape_of(map, x, y):
	var id = map.get_cell(x, y)
	var at = map.get_cell_autotile_coord(x, y)
	var index = int(at.y) * LAYOUT + int(at.x) % LAYOUT
	if at.y < 0 or at.y >= LAYOUT or at.x < 0:
		return -1
	if id == WALLS and index < SHAPES:
		variants_seen["walls " + str(int(at.x) / LAYOUT)] = true
		return index
	if id == FLOOR and index == FLOOR_INDEX:
		variants_seen["floor " + str(int(at.x) / LAYOUT)] = true
		return index
	return -1

func numbers(text):
	var rows = []
	for row in text.split("/"):
		var cells = []
		for n in row.split(","):
			cells.append(int(n))
		rows.append(cells)
	return rows

func painted(tileset, rows):
	var map = TileMap.new()
	map.tile_set = tileset
	for y in range(rows.size()):
		for x in range(rows[y].length()):
			map.set_cell(x, y, WALLS if rows[y][x] == "#" else FLOOR)
	map.update_bitmask_region()
	return map

# Every cell's shape against ours; returns the number of cells compared.
func compare_shapes(name, map, expected):
	var wrong = 0
	for y in range(expected.size()):
		for x in range(expected[y].size()):
			var shape = shape_of(map, x, y)
			if shape != expected[y][x]:
				wrong += 1
				if wrong <= 10:
					fault("%s: cell %d,%d shows shape %d, our placement is %d" % [name, x, y, shape, expected[y][x]])
	if wrong > 10:
		fault("%s: %d more cells differ" % [name, wrong - 10])
	return expected.size() * expected[0].size()

func check_tileset(tileset, variants, width, height):
	var texture = tileset.tile_get_texture(WALLS)
	if texture == null or texture.get_size() != Vector2(width, height):
		fault("Tileset.png is not imported at its size: " + str(texture.get_size() if texture else null))
	# Tileset.png.import keeps the pixels sharp: no filtering on the first import.
	if texture != null and (texture.flags & Texture.FLAG_FILTER) != 0:
		fault("Tileset.png is imported filtered: flags " + str(texture.flags))
	for id in [WALLS, FLOOR]:
		if tileset.tile_get_tile_mode(id) != TileSet.AUTO_TILE:
			fault("tile %d is not an autotile" % id)
		if tileset.autotile_get_bitmask_mode(id) != TileSet.BITMASK_3X3_MINIMAL:
			fault("tile %d's bitmask mode is not 3x3 minimal" % id)
	# A collision square on every shape of every variant, none on the floors.
	var shaped = {}
	for shape in tileset.tile_get_shapes(WALLS):
		if shape["shape"] is ConvexPolygonShape2D and shape["shape"].points.size() == 4:
			shaped[shape["autotile_coord"]] = true
	for v in range(variants):
		for index in range(SHAPES):
			var at = Vector2(v * LAYOUT + index % LAYOUT, index / LAYOUT)
			if not shaped.has(at):
				fault("walls subtile %s has no square collision shape" % str(at))
	if shaped.size() != variants * SHAPES:
		fault("%d walls subtiles have shapes, not %d" % [shaped.size(), variants * SHAPES])
	if tileset.tile_get_shapes(FLOOR).size() != 0:
		fault("the floor tiles have collision shapes")

func _init():
	var file = File.new()
	if file.open("res://cases.txt", File.READ) != OK:
		fault("cannot read cases.txt")
		quit(faults)
		return
	var head = file.get_line().split(" ")
	var variants = int(head[0])
	var tileset = load("res://Tileset.tres")
	if tileset == null:
		fault("cannot load Tileset.tres")
		quit(faults)
		return
	check_tileset(tileset, variants, int(head[1]), int(head[2]))

	var compared = 0
	while not file.eof_reached():
		var line = file.get_line().strip_edges()
		if line == "":
			continue
		var parts = line.split(" ")
		var name = parts[0]
		var rows = parts[1].split("/")
		var expected = numbers(parts[2])
		var map
		if name.ends_with(".tscn"):
			var packed = load("res://" + name)
			if packed == null:
				fault("cannot load " + name)
				continue
			map = packed.instance().get_node("Tiles")
			if map.tile_set != tileset:
				fault(name + " does not use Tileset.tres")
			var used = map.get_used_rect()
			if used != Rect2(0, 0, rows[0].length(), rows.size()):
				fault(name + ": the map covers " + str(used))
			# The exact tile of every cell: its cell in the image is its kit tile id.
			var ids = numbers(parts[3])
			var columns = variants * LAYOUT
			var wrong = 0
			for y in range(ids.size()):
				for x in range(ids[y].size()):
					var at = map.get_cell_autotile_coord(x, y)
					if int(at.y) * columns + int(at.x) != ids[y][x]:
						wrong += 1
						if wrong <= 10:
							fault("%s: cell %d,%d holds subtile %s, the map tile %d" % [name, x, y, str(at), ids[y][x]])
			if wrong > 10:
				fault("%s: %d more cells hold other tiles" % [name, wrong - 10])
		else:
			map = painted(tileset, rows)
		compared += compare_shapes(name, map, expected)
	file.close()
	# Godot picks among a shape's variants at random: over thousands of cells each turns up.
	for kind in ["walls ", "floor "]:
		for v in range(variants):
			if not variants_seen.has(kind + str(v)):
				fault(kind + "variant " + str(v + 1) + " never placed")
	print("compared %d cells" % compared)
	quit(faults)
