extends SceneTree

# Run by godot_tileset_test.sh in a project holding an export: reads cases.txt, whose first
# line is "VARIANTS WIDTH HEIGHT" (the tileset image's size in pixels) and each further line
# "NAME PAINTING KINDS" (rows of '#' wall and '.' floor, and of W wall, t wall-top, f floor,
# separated by '/'; the name "Dungeon.tscn" stands for the exported scene). Prints one line
# per fault and quits with the number of faults (0: all cells as our placement).

const WALLS = 0
const FLOOR = 1

var faults = 0
var seen = {}

func fault(message):
	print("FAIL: ", message)
	faults += 1

# What a cell holds, in the letters of KINDS; "?" for anything our tiles are not.
func kind_of(map, x, y, variants):
	var id = map.get_cell(x, y)
	var at = map.get_cell_autotile_coord(x, y)
	if at.x < 0 or at.x >= variants:
		return "?"
	seen[str(id) + "/" + str(at.y) + "/" + str(at.x)] = true
	if id == WALLS and at.y == 0:
		return "W"
	if id == WALLS and at.y == 1:
		return "t"
	if id == FLOOR and at.y == 0:
		return "f"
	return "?"

func kinds_of(map, columns, rows, variants):
	var lines = []
	for y in range(rows):
		var line = ""
		for x in range(columns):
			line += kind_of(map, x, y, variants)
		lines.append(line)
	return PoolStringArray(lines).join("/")

func painted(tileset, painting):
	var map = TileMap.new()
	map.tile_set = tileset
	var rows = painting.split("/")
	for y in range(rows.size()):
		for x in range(rows[y].length()):
			map.set_cell(x, y, WALLS if rows[y][x] == "#" else FLOOR)
	map.update_bitmask_region()
	return map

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
	var texture = tileset.tile_get_texture(WALLS)
	if texture == null or texture.get_size() != Vector2(int(head[1]), int(head[2])):
		fault("Tileset.png is not imported at its size: " + str(texture.get_size() if texture else null))
	# Tileset.png.import keeps the pixels sharp: no filtering on the first import.
	if texture != null and (texture.flags & Texture.FLAG_FILTER) != 0:
		fault("Tileset.png is imported filtered: flags " + str(texture.flags))
	for id in [WALLS, FLOOR]:
		if tileset.tile_get_tile_mode(id) != TileSet.AUTO_TILE:
			fault("tile %d is not an autotile" % id)
	if tileset.autotile_get_bitmask_mode(WALLS) != TileSet.BITMASK_3X3_MINIMAL:
		fault("the walls' bitmask mode is not 3x3 minimal")
	# A collision shape on every wall and wall-top subtile, none on the floors.
	var shaped = {}
	for shape in tileset.tile_get_shapes(WALLS):
		if shape["shape"] is Shape2D:
			shaped[shape["autotile_coord"]] = shape["shape"]
	for row in range(2):
		for column in range(variants):
			var shape = shaped.get(Vector2(column, row))
			if shape == null:
				fault("walls subtile %d,%d has no collision shape" % [column, row])
			elif not (shape is ConvexPolygonShape2D) or shape.points.size() != 4:
				fault("walls subtile %d,%d: the shape is not the tile's square" % [column, row])
	if tileset.tile_get_shapes(FLOOR).size() != 0:
		fault("the floor tiles have collision shapes")

	while not file.eof_reached():
		var line = file.get_line().strip_edges()
		if line == "":
			continue
		var parts = line.split(" ")
		var name = parts[0]
		var painting = parts[1]
		var expected = parts[2]
		var rows = painting.split("/")
		var map
		if name == "Dungeon.tscn":
			var packed = load("res://Dungeon.tscn")
			if packed == null:
				fault("cannot load Dungeon.tscn")
				continue
			var scene = packed.instance()
			map = scene.get_node("Tiles")
			if map.tile_set != tileset:
				fault("Dungeon.tscn does not use Tileset.tres")
			var used = map.get_used_rect()
			if used != Rect2(0, 0, rows[0].length(), rows.size()):
				fault("Dungeon.tscn: the map covers " + str(used))
		else:
			map = painted(tileset, painting)
		var placed = kinds_of(map, rows[0].length(), rows.size(), variants)
		if placed != expected:
			fault(name + ": Godot placed " + placed + ", our placement is " + expected)
	file.close()
	# Godot picks among the variants at random: over hundreds of cells each one turns up.
	for key in ["0/0/", "0/1/", "1/0/"]:
		for v in range(variants):
			if not seen.has(key + str(v)):
				fault("subtile " + key + str(v) + " never placed")
	quit(faults)
