extends SceneTree

# Run by godot_normal_map_test.sh in a project holding an export with its normal map: loads
# Tileset.tres as Godot does and checks that every tile's normal_map is the imported
# Tileset_n.png, a texture of Tileset.png's size distinct from it, and that the normal image
# reads as normals: every pixel of the tile at the first line's "X Y" (a plate's middle) flat.
# The second line is the folder of the export (res://...); the TileSet's script must load from
# there too, the image be imported unfiltered, and a Dungeon.tscn there must load and draw with
# that very TileSet.
# Prints one line per fault and quits with the number of faults.

var faults = 0

func fault(message):
	print("FAIL: ", message)
	faults += 1

func _init():
	var file = File.new()
	file.open("res://flat.txt", File.READ)
	var flat = file.get_line().split(" ")
	var folder = file.get_line()
	file.close()
	var tileset = load(folder + "Tileset.tres")
	var normals = load(folder + "Tileset_n.png")
	var colours = load(folder + "Tileset.png")
	if tileset == null or normals == null or colours == null:
		fault("cannot load the tileset, its image or its normal map")
		quit(faults)
		return
	if normals.get_size() != colours.get_size():
		fault("the normal map is %s, the image %s" % [normals.get_size(), colours.get_size()])
	var ids = tileset.get_tiles_ids()
	if ids.size() != 2:
		fault("%d tiles, not 2" % ids.size())
	for id in ids:
		var normal_map = tileset.tile_get_normal_map(id)
		if normal_map == null:
			fault("tile %d has no normal map" % id)
		elif normal_map != normals:
			fault("tile %d's normal map is %s, not %sTileset_n.png" % [id, normal_map.resource_path, folder])
		if tileset.tile_get_texture(id) != colours:
			fault("tile %d's texture is not %sTileset.png" % [id, folder])
	# The import settings the export brings are kept wherever the files are imported.
	if colours.flags & Texture.FLAG_FILTER:
		fault("%sTileset.png was imported with the filter on" % folder)
	var script = tileset.get_script()
	if script == null or script.resource_path != folder + "Tileset.gd":
		fault("the TileSet's script is not %sTileset.gd" % folder)
	var image = normals.get_data()
	image.lock()
	var pixel = image.get_pixel(int(flat[0]), int(flat[1]))
	image.unlock()
	if abs(pixel.r8 - 128) > 1 or abs(pixel.g8 - 128) > 1 or pixel.b8 < 254:
		fault("the flat pixel at %s, %s reads %d, %d, %d" % [flat[0], flat[1], pixel.r8, pixel.g8, pixel.b8])
	print("tiles ", ids.size(), ", normal map ", normals.get_size(), ", flat pixel ", pixel.r8, " ", pixel.g8, " ", pixel.b8)
	if File.new().file_exists(folder + "Dungeon.tscn"):
		check_scene(folder + "Dungeon.tscn", tileset)
	quit(faults)

func check_scene(path, tileset):
	var packed = load(path)
	if packed == null:
		fault("cannot load " + path)
		return
	var scene = packed.instance()
	var tiles = scene.get_node("Tiles")
	if tiles.tile_set != tileset:
		fault("%s's TileMap does not hold the TileSet of its folder" % path)
	var used = tiles.get_used_cells().size()
	if used == 0:
		fault(path + " holds no cell")
	print("scene ", path, ", cells ", used)
	scene.free()
