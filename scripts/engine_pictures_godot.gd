extends SceneTree

# Run by draw_engine_pictures.sh in a project holding a Godot export: paints painting.txt
# (rows of '#' wall and '.' floor, one row a line) on a new TileMap with the exported
# Tileset.tres, lets the autotiles place the tiles and prints one line per cell:
# "CELL X Y TILE_ID AUTOTILE_X AUTOTILE_Y SOURCE_X SOURCE_Y SIZE_X SIZE_Y", the last four the
# rectangle of the texture a TileMap draws there. Quits with 1 when it cannot run.

const WALLS = 0
const FLOOR = 1

func _init():
	var file = File.new()
	if file.open("res://painting.txt", File.READ) != OK:
		print("ERROR: cannot read painting.txt")
		quit(1)
		return
	var tileset = load("res://Tileset.tres")
	if tileset == null:
		print("ERROR: cannot load Tileset.tres")
		quit(1)
		return
	var map = TileMap.new()
	map.tile_set = tileset
	var rows = []
	while not file.eof_reached():
		var line = file.get_line().strip_edges()
		if line != "":
			rows.append(line)
	file.close()
	for y in range(rows.size()):
		for x in range(rows[y].length()):
			map.set_cell(x, y, WALLS if rows[y][x] == "#" else FLOOR)
	# Godot picks among a subtile's variants at random: a fixed seed draws the same picture
	# every time.
	seed(5)
	map.update_bitmask_region()
	for y in range(rows.size()):
		for x in range(rows[y].length()):
			var id = map.get_cell(x, y)
			var at = map.get_cell_autotile_coord(x, y)
			var size = tileset.autotile_get_size(id)
			var source = tileset.tile_get_region(id).position
			source += at * (size + Vector2.ONE * tileset.autotile_get_spacing(id))
			print("CELL %d %d %d %d %d %d %d %d %d" % [x, y, id, at.x, at.y,
					source.x, source.y, size.x, size.y])
	map.free()
	quit(0)
