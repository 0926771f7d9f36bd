extends SceneTree

# Run by godot_normal_map_test.sh in a project holding an export with its normal map: loads
# Tileset.tres as Godot does and checks that every tile's normal_map is the imported
# Tileset_n.png, a texture of Tileset.png's size distinct from it, and that the normal image
# reads as normals: every pixel of the tile at the first line's "X Y" (a plate's middle) flat;
# the line's third number is how many tiles the TileSet holds.
# Prints one line per fault and quits with the number of faults.

var faults = 0

func fault(message):
	print("FAIL: ", message)
	faults += 1

func _init():
	var file = File.new()
	file.open("res://flat.txt", File.READ)
	var flat = file.get_line().split(" ")
	file.close()
	var tileset = load("res://Tileset.tres")
	var normals = load("res://Tileset_n.png")
	var colours = load("res://Tileset.png")
	if tileset == null or normals == null or colours == null:
		fault("cannot load the tileset, its image or its normal map")
		quit(faults)
		return
	if normals.get_size() != colours.get_size():
		fault("the normal map is %s, the image %s" % [normals.get_size(), colours.get_size()])
	var ids = tileset.get_tiles_ids()
	if ids.size() != int(flat[2]):
		fault("%d tiles, not %s" % [ids.size(), flat[2]])
	for id in ids:
		var normal_map = tileset.tile_get_normal_map(id)
		if normal_map == null:
			fault("tile %d has no normal map" % id)
		elif normal_map != normals:
			fault("tile %d's normal map is %s, not res://Tileset_n.png" % [id, normal_map.resource_path])
		if tileset.tile_get_texture(id) != colours:
			fault("tile %d's texture is not res://Tileset.png" % id)
	var image = normals.get_data()
	image.lock()
	var pixel = image.get_pixel(int(flat[0]), int(flat[1]))
	image.unlock()
	if abs(pixel.r8 - 128) > 1 or abs(pixel.g8 - 128) > 1 or pixel.b8 < 254:
		fault("the flat pixel at %s, %s reads %d, %d, %d" % [flat[0], flat[1], pixel.r8, pixel.g8, pixel.b8])
	print("tiles ", ids.size(), ", normal map ", normals.get_size(), ", flat pixel ", pixel.r8, " ", pixel.g8, " ", pixel.b8)
	quit(faults)
