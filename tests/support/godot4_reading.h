/*
 * Turns the bytes of an exported tile set or scene into plain structs that a test can query.
 * ParseResourceText splits the text into sections; ReadTileSet and ReadScene then walk them once
 * from top to bottom, looking ids up in maps that earlier sections filled, so a resource has to
 * stand above its first use. The small value readers return nullopt for text of another shape. The
 * callers then store a fallback such as -1, "?" or an empty list and carry on, so one pass can
 * collect several problems, and a field is best judged together with Problems.
 */
#pragma once

// A reader of Godot 4's text resources (format 3), written from Godot's class reference and
// its file format, apart from the export's writer: a TileSet (.tres) with its atlas sources,
// terrain sets, physics and custom data layers and every tile's data, and a scene (.tscn) with
// its TileMapLayer nodes and their cells decoded from tile_map_data. What breaks a rule Godot
// states (a key it does not know, a layer or terrain that does not exist, a value of the wrong
// type, load_steps that do not count the resources) is listed in Problems.

#include <QByteArray>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tessarine::godot4test {

// One [section] of a resource text: its tag, its attributes and its "key = value" lines.
struct Section {
    std::string Tag;
    // Values without their surrounding quotes: format=3 and format="3" both read as 3.
    std::map<std::string, std::string> Attributes;
    // A vector and not a map, because the order of the lines matters: ReadTileSet wants a tile
    // declared before its data and a terrain set's mode before its terrains. A key written twice
    // also stays visible this way.
    std::vector<std::pair<std::string, std::string>> Properties;
};

// Takes the carriage return off too. The parser splits at line feeds alone, so in a CR LF file
// each line still ends in one, and the test for a closing bracket or quote would miss.
inline std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The text between the quotes of a string value, or nullopt when it is none.
inline std::optional<std::string> StringValue(const std::string& value) {
    // The size test rejects a lone quote, which is its own front and back. A pair of quotes with
    // nothing between gives an empty string, not nullopt. What stands between the quotes is
    // returned as written, with escapes left in place.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
    return value.substr(1, value.size() - 2);
}

// Accepts a number only when it fills the whole text. "12" gives 12; for "12px" stoll stops after
// 2 of the 4 characters, so the result is nullopt, as it is for "1.5".
inline std::optional<int64_t> IntValue(const std::string& value) {
    if (value.empty()) return std::nullopt;
    std::size_t used = 0;
    try {
        const int64_t number = std::stoll(value, &used);
        if (used != value.size()) return std::nullopt;
        return number;
    } catch (...) {
        // stoll throws both for text without a number and for one outside the 64-bit range; either
        // way the value counts as no int.
        return std::nullopt;
    }
}

// Follows IntValue's rule that the whole text must be used up. A whole number such as "1" passes
// as well, which is why Numbers can read integer vectors and byte arrays through it.
inline std::optional<double> FloatValue(const std::string& value) {
    std::size_t used = 0;
    try {
        const double number = std::stod(value, &used);
        if (used != value.size()) return std::nullopt;
        return number;
    } catch (...) {
        return std::nullopt;
    }
}

// The comma-separated arguments of Type(...), or nullopt when the value is no such call.
inline std::optional<std::vector<std::string>> Arguments(const std::string& value,
                                                         const std::string& type) {
    // The prefix test comes first and fails on an empty value, so back() is not reached without a
    // last character.
    if (value.rfind(type + "(", 0) != 0 || value.back() != ')') return std::nullopt;
    // Cuts off the type, the opening and the closing bracket. For "Vector2i(32, 32)" the type has
    // 8 characters of 16, so 6 are taken from position 9: "32, 32".
    const std::string inside = value.substr(type.size() + 1, value.size() - type.size() - 2);
    std::vector<std::string> parts;
    // Empty brackets are a valid call with no arguments, as in an empty packed array. This differs
    // from nullopt, which means that the value is not this call at all.
    if (Trimmed(inside).empty()) return parts;
    std::stringstream in(inside);
    for (std::string part; std::getline(in, part, ',');)
        parts.push_back(Trimmed(part));
    return parts;
}

// Reads the arguments as numbers, all or nothing: one argument that is no number makes the whole
// result nullopt, so a caller does not get a shortened list. The count is left to the caller, as a
// Vector2i needs two and a packed array may hold more.
inline std::optional<std::vector<double>> Numbers(const std::string& value,
                                                  const std::string& type) {
    const auto parts = Arguments(value, type);
    if (!parts) return std::nullopt;
    std::vector<double> numbers;
    for (const std::string& part : *parts) {
        const auto number = FloatValue(part);
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

// The id a reference ExtResource("id") or SubResource("id") names.
inline std::optional<std::string> Reference(const std::string& value, const std::string& type) {
    // Exactly one argument, and it must be quoted: ExtResource("1") gives 1, ExtResource(1) gives
    // nullopt. Since the type is part of the match, a value cannot be both an ExtResource and a
    // SubResource reference.
    const auto parts = Arguments(value, type);
    if (!parts || parts->size() != 1) return std::nullopt;
    return StringValue(parts->front());
}

// An ext_resource's path as Godot loads it from the file at `own` (res://...): a path with a
// scheme as it stands; any other relative to the folder of `own`, "." and ".." taken away.
// Empty, with a problem, for a path Godot cannot resolve inside the project (an absolute
// file-system path, a ".." above res://).
inline std::string ResolvedPath(const std::string& own, const std::string& path,
                                std::vector<std::string>& problems) {
    if (path.find("://") != std::string::npos) return path;
    if (path.empty() || path.front() == '/') {
        problems.push_back("a path that is neither res:// nor relative: \"" + path + "\"");
        return {};
    }
    const std::string root = "res://";
    std::vector<std::string> parts;
    std::stringstream folders(own.substr(root.size(), own.rfind('/') + 1 - root.size()));
    for (std::string part; std::getline(folders, part, '/');) {
        if (!part.empty()) parts.push_back(part);
    }
    std::stringstream steps(path);
    for (std::string part; std::getline(steps, part, '/');) {
        if (part.empty() || part == ".") continue;
        if (part != "..") {
            parts.push_back(part);
            continue;
        }
        // With no folder left to drop, the path would leave the project. Checking here also keeps
        // pop_back off an empty vector.
        if (parts.empty()) {
            problems.push_back("a path above the project's folder: \"" + path + "\"");
            return {};
        }
        parts.pop_back();
    }
    std::string resolved = root;
    for (std::size_t i = 0; i < parts.size(); ++i)
        resolved += (i == 0 ? "" : "/") + parts[i];
    return resolved;
}

// Splits a resource text into its sections, line by line, so a property has to stand on one line
// with its whole value. A faulty line is reported and skipped and the reading goes on. Values stay
// raw text, because their type depends on the key, which only the callers know.
inline std::vector<Section> ParseResourceText(const QByteArray& bytes,
                                              std::vector<std::string>& problems) {
    std::vector<Section> sections;
    std::stringstream in(bytes.toStdString());
    for (std::string line; std::getline(in, line);) {
        line = Trimmed(line);
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[') {
            if (line.back() != ']') {
                problems.push_back("an unclosed section: " + line);
                // No section is opened here, so property lines that follow are added to the
                // section before, if there is one.
                continue;
            }
            Section section;
            const std::string inside = line.substr(1, line.size() - 2);
            std::size_t at = inside.find(' ');
            section.Tag = inside.substr(0, at);
            // Reads one attribute per round, with `at` just past the last one. In [gd_resource
            // type="TileSet" format=3] the tag ends at 11, the name starts at 12, the equals sign
            // is at 16 and the quoted value runs from 17 to 25, so the next round starts at 26. On
            // a malformed attribute the loop ends, but the section is kept with what was read so
            // far.
            while (at != std::string::npos && at < inside.size()) {
                const std::size_t start = inside.find_first_not_of(' ', at);
                if (start == std::string::npos) break;
                const std::size_t equals = inside.find('=', start);
                if (equals == std::string::npos) {
                    problems.push_back("an attribute without a value: " + line);
                    break;
                }
                std::size_t end = equals + 1;
                // A quoted value ends at its closing quote and not at a space, so a path or name
                // with spaces stays in one piece. The step past the quote keeps it inside the
                // value, where StringValue expects it.
                if (end < inside.size() && inside[end] == '"') {
                    end = inside.find('"', end + 1);
                    if (end == std::string::npos) {
                        problems.push_back("an unclosed string: " + line);
                        break;
                    }
                    ++end;
                } else {
                    end = inside.find(' ', end);
                    if (end == std::string::npos) end = inside.size();
                }
                std::string value = inside.substr(equals + 1, end - equals - 1);
                section.Attributes[inside.substr(start, equals - start)] =
                    StringValue(value).value_or(value);
                at = end;
            }
            sections.push_back(section);
            continue;
        }
        // Splits at the first " = " only, so a string value that contains the same three
        // characters stays whole. A property before the first section has no owner and is
        // reported.
        const std::size_t equals = line.find(" = ");
        if (equals == std::string::npos || sections.empty()) {
            problems.push_back("a line that is no property: " + line);
            continue;
        }
        sections.back().Properties.emplace_back(line.substr(0, equals), line.substr(equals + 3));
    }
    return sections;
}

// What one tile says about itself. The defaults hold for keys the tile leaves out: -1 for no
// terrain set or terrain, and a probability of 1. A terrain value that cannot be read also becomes
// -1, and then only Problems tells the two apart.
struct TileData {
    int64_t TerrainSet = -1;
    int64_t Terrain = -1;
    std::map<std::string, int64_t> PeeringBits;  // by Godot's name; -1 bits are not written
    double Probability = 1.0;
    std::map<int64_t, std::vector<double>> Polygons;  // physics layer 0's, by polygon index
    // Kept as text because the layer's type is not known yet: the atlas is read before the
    // [resource] section that declares the layers.
    std::map<int64_t, std::string> CustomData;        // the value's text, by layer index
};

struct AtlasSource {
    std::string TexturePath;  // the texture's ext_resource's path, resolved: res://...
    // A CanvasTexture's normal_texture, as its ext_resource names it; empty when the atlas's
    // texture is an image of its own (TexturePath is then the CanvasTexture's diffuse_texture).
    std::string NormalPath;
    // Each is an x, y pair, or empty when the key is not in the file; no default of Godot's is
    // filled in.
    std::vector<double> Margins, Separation, RegionSize;
    std::map<std::pair<int64_t, int64_t>, TileData> Tiles;  // by atlas coordinates
};

struct Terrain {
    std::string Name;
    std::vector<double> Color;
};

// Mode stays -1 until a readable mode line is found. ReadTileSet accepts peering bits only for
// mode 0, so a set without a mode fails that check for each bit a tile has.
struct TerrainSet {
    int64_t Mode = -1;
    std::map<int64_t, Terrain> Terrains;
};

struct CustomDataLayer {
    std::string Name;
    int64_t Type = -1;  // a Variant type: 2 int, 4 String
};

struct TileSet {
    std::vector<double> TileSize;
    std::map<int64_t, TerrainSet> TerrainSets;
    std::map<int64_t, CustomDataLayer> CustomDataLayers;
    // The collision_layer value by physics layer index. An entry here is also what makes a layer
    // exist for the check on tile polygons.
    std::map<int64_t, int64_t> PhysicsCollisionLayers;
    std::map<int64_t, AtlasSource> Sources;
    std::vector<std::string> Problems;
};

// The peering bits a square tile has in mode 0 ("match corners and sides"), with the offset of
// the neighbour cell each one faces.
struct PeeringDirection {
    const char* Name;
    // Y grows downwards, so the bottom side has a DeltaY of 1 and the top side -1.
    int DeltaX;
    int DeltaY;
};
inline constexpr PeeringDirection kSquarePeeringBits[] = {
    {"right_side", 1, 0},          {"bottom_right_corner", 1, 1}, {"bottom_side", 0, 1},
    {"bottom_left_corner", -1, 1}, {"left_side", -1, 0},          {"top_left_corner", -1, -1},
    {"top_side", 0, -1},           {"top_right_corner", 1, -1},
};

inline bool IsSquarePeeringBit(const std::string& name) {
    for (const PeeringDirection& bit : kSquarePeeringBits) {
        if (name == bit.Name) return true;
    }
    return false;
}

// "X:Y/0/rest" into its parts, or nullopt for a key of another shape.
struct TileKey {
    int64_t X, Y, Alternative;
    std::string Rest;  // empty for the tile's declaration
};
inline std::optional<TileKey> ParseTileKey(const std::string& key) {
    const std::size_t colon = key.find(':');
    const std::size_t slash = key.find('/');
    if (colon == std::string::npos || slash == std::string::npos || colon > slash)
        return std::nullopt;
    // npos when the key ends after the alternative, which is how a tile is declared. The lengths
    // below then run past the end and substr clamps them: "3:1/0" gives 3, 1, 0 and an empty Rest,
    // and "3:1/0/terrain" gives the same numbers with "terrain".
    const std::size_t second = key.find('/', slash + 1);
    const auto x = IntValue(key.substr(0, colon));
    const auto y = IntValue(key.substr(colon + 1, slash - colon - 1));
    const auto alternative = IntValue(key.substr(slash + 1, second - slash - 1));
    if (!x || !y || !alternative) return std::nullopt;
    return TileKey{*x, *y, *alternative,
                   second == std::string::npos ? std::string() : key.substr(second + 1)};
}

// The index N of "prefixN/rest", the rest in `rest`.
inline std::optional<int64_t> LayerIndex(const std::string& key, const std::string& prefix,
                                         std::string& rest) {
    // On another prefix `rest` keeps its old content, so it may be used only after a match.
    if (key.rfind(prefix, 0) != 0) return std::nullopt;
    const std::size_t slash = key.find('/', prefix.size());
    rest = slash == std::string::npos ? std::string() : key.substr(slash + 1);
    // Without a slash the length is huge and substr stops at the end of the key: "sources/0" gives
    // 0 with an empty rest. Calls can be chained on the rest: "terrain_set_0/terrain_1/name" gives
    // 0, then 1, then "name".
    return IntValue(key.substr(prefix.size(), slash - prefix.size()));
}

// Stores one property of a declared tile, `rest` being the key after "X:Y/0/". It checks only the
// shape of the key and value; whether the terrain, layer or set exists is checked at the end of
// ReadTileSet, once these are known.
inline void ReadTileProperty(TileData& tile, const std::string& rest, const std::string& value,
                             std::vector<std::string>& problems) {
    std::string layer_rest;
    if (rest == "terrain_set" || rest == "terrain") {
        const auto number = IntValue(value);
        if (!number) problems.push_back(rest + " is no int: " + value);
        (rest == "terrain" ? tile.Terrain : tile.TerrainSet) = number.value_or(-1);
    } else if (rest.rfind("terrains_peering_bit/", 0) == 0) {
        const std::string name = rest.substr(std::string("terrains_peering_bit/").size());
        const auto number = IntValue(value);
        if (!number) problems.push_back("a peering bit that is no int: " + value);
        // emplace keeps the first value when a bit comes twice, so the repeat is reported and
        // changes nothing.
        if (!tile.PeeringBits.emplace(name, number.value_or(-1)).second)
            problems.push_back("a peering bit written twice: " + name);
    } else if (rest == "probability") {
        const auto number = FloatValue(value);
        if (!number) problems.push_back("a probability that is no number: " + value);
        // The fallback of -1 is below any usable probability, so an unreadable value is also
        // reported by the final check for tiles that are never picked.
        tile.Probability = number.value_or(-1);
    } else if (const auto layer = LayerIndex(rest, "physics_layer_", layer_rest)) {
        std::string polygon_rest;
        // Takes the key apart in two steps: "physics_layer_0/polygon_0/points" leaves
        // "polygon_0/points" and then "points". The value is one flat list, x and y in turn, so
        // four corners make eight numbers.
        const auto polygon = LayerIndex(layer_rest, "polygon_", polygon_rest);
        const auto points = Numbers(value, "PackedVector2Array");
        if (*layer != 0 || !polygon || polygon_rest != "points" || !points)
            problems.push_back("a physics key this reader does not know: " + rest);
        else
            tile.Polygons[*polygon] = *points;
    } else if (rest.rfind("custom_data_", 0) == 0) {
        const auto layer = IntValue(rest.substr(std::string("custom_data_").size()));
        if (!layer) problems.push_back("a custom data key without a layer: " + rest);
        // A key without a readable index is filed under -1, apart from the layers numbered from 0.
        tile.CustomData[layer.value_or(-1)] = value;
    } else {
        problems.push_back("a tile key Godot's TileData has not: " + rest);
    }
}

// The TileSet as Godot loads it from `own`, the res:// path it was copied to, which its
// relative paths are resolved against.
inline TileSet ReadTileSet(const QByteArray& bytes,
                           const std::string& own = "res://Tileset_godot4.tres") {
    TileSet set;
    // Not const, because the header checks look attributes up with [], which adds an empty text
    // for a missing one. A missing type or format thus fails the comparison in the same way as a
    // wrong one.
    std::vector<Section> sections = ParseResourceText(bytes, set.Problems);
    if (sections.empty() || sections.front().Tag != "gd_resource" ||
        sections.front().Attributes["type"] != "TileSet" ||
        sections.front().Attributes["format"] != "3") {
        set.Problems.push_back("no [gd_resource type=\"TileSet\" format=3] at the start");
        return set;
    }
    // These three maps carry the state of the walk: ext_resources fill the first, CanvasTextures
    // look up there and fill the third, and atlases look up in both. A reference to a section
    // further down is not found and is reported.
    std::map<std::string, std::string> textures;  // ext_resource id -> path
    std::map<std::string, AtlasSource> atlases;   // sub_resource id -> atlas
    // sub_resource id -> a CanvasTexture's diffuse and normal textures' paths
    std::map<std::string, std::pair<std::string, std::string>> canvas_textures;
    int64_t resources = 0;
    for (const Section& section : sections) {
        if (section.Tag == "ext_resource") {
            // Counted before the checks, so a faulty entry still counts towards load_steps and
            // does not cause a second, misleading problem there.
            ++resources;
            const auto& a = section.Attributes;
            if (a.count("type") == 0 || a.count("path") == 0 || a.count("id") == 0) {
                set.Problems.push_back("an ext_resource without type, path or id");
                continue;
            }
            // Other types are counted but not recorded, so an atlas that refers to one is reported
            // as having no Texture2D.
            if (a.at("type") == "Texture2D")
                textures[a.at("id")] = ResolvedPath(own, a.at("path"), set.Problems);
        } else if (section.Tag == "sub_resource" && section.Attributes.count("type") != 0 &&
                   section.Attributes.at("type") == "CanvasTexture") {
            ++resources;
            std::pair<std::string, std::string> paths;
            for (const auto& [key, value] : section.Properties) {
                const auto id = Reference(value, "ExtResource");
                if (key != "diffuse_texture" && key != "normal_texture") {
                    set.Problems.push_back("a CanvasTexture key this reader does not know: " + key);
                } else if (!id || textures.count(*id) == 0) {
                    set.Problems.push_back("a CanvasTexture's " + key +
                                           " is no Texture2D: " + value);
                } else {
                    (key == "diffuse_texture" ? paths.first : paths.second) = textures.at(*id);
                }
            }
            if (paths.first.empty())
                set.Problems.push_back("a CanvasTexture without a diffuse_texture");
            canvas_textures[section.Attributes.at("id")] = paths;
        } else if (section.Tag == "sub_resource") {
            ++resources;
            if (section.Attributes.count("type") == 0 ||
                section.Attributes.at("type") != "TileSetAtlasSource") {
                set.Problems.push_back("a sub_resource that is no TileSetAtlasSource");
                continue;
            }
            AtlasSource atlas;
            for (const auto& [key, value] : section.Properties) {
                if (key == "texture") {
                    const auto id = Reference(value, "ExtResource");
                    const auto canvas = Reference(value, "SubResource");
                    // The two kinds of texture are told apart by the reference itself: a
                    // SubResource can only be a CanvasTexture read before, and an ExtResource is
                    // the image. NormalPath stays empty in the second case.
                    if (canvas && canvas_textures.count(*canvas) != 0) {
                        atlas.TexturePath = canvas_textures.at(*canvas).first;
                        atlas.NormalPath = canvas_textures.at(*canvas).second;
                    } else if (!id || textures.count(*id) == 0) {
                        set.Problems.push_back("the atlas's texture is no Texture2D: " + value);
                    } else {
                        atlas.TexturePath = textures.at(*id);
                    }
                } else if (key == "margins" || key == "separation" ||
                           key == "texture_region_size") {
                    // A list of the wrong length is reported but still stored, and an unreadable
                    // value becomes an empty list. Check Problems before taking elements by index.
                    const auto numbers = Numbers(value, "Vector2i");
                    if (!numbers || numbers->size() != 2)
                        set.Problems.push_back(key + " is no Vector2i: " + value);
                    (key == "margins"      ? atlas.Margins
                     : key == "separation" ? atlas.Separation
                                           : atlas.RegionSize) =
                        numbers.value_or(std::vector<double>{});
                } else if (const auto tile = ParseTileKey(key)) {
                    // The order of these tests matters: an alternative is turned away first, then
                    // an empty Rest declares the tile, and any other key needs that declaration.
                    // Without the count test, operator[] would quietly create the tile that the
                    // data belongs to.
                    if (tile->Alternative != 0) {
                        set.Problems.push_back("an alternative tile: " + key);
                    } else if (tile->Rest.empty()) {
                        if (!atlas.Tiles.emplace(std::pair{tile->X, tile->Y}, TileData{}).second)
                            set.Problems.push_back("a tile declared twice: " + key);
                    } else if (atlas.Tiles.count({tile->X, tile->Y}) == 0) {
                        set.Problems.push_back("data of a tile not declared before: " + key);
                    } else {
                        ReadTileProperty(atlas.Tiles[{tile->X, tile->Y}], tile->Rest, value,
                                         set.Problems);
                    }
                } else {
                    set.Problems.push_back("an atlas key Godot's atlas has not: " + key);
                }
            }
            atlases[section.Attributes.at("id")] = atlas;
        } else if (section.Tag == "resource") {
            for (const auto& [key, value] : section.Properties) {
                std::string rest;
                if (key == "tile_size") {
                    // A value that is no Vector2i leaves TileSize empty, without an entry in
                    // Problems.
                    set.TileSize = Numbers(value, "Vector2i").value_or(std::vector<double>{});
                } else if (const auto n = LayerIndex(key, "terrain_set_", rest)) {
                    std::string terrain_rest;
                    if (rest == "mode") {
                        set.TerrainSets[*n].Mode = IntValue(value).value_or(-1);
                    } else if (const auto t = LayerIndex(rest, "terrain_", terrain_rest)) {
                        // Has to run before the assignments below, whose operator[] creates the
                        // set. After that the set is found, so further terrains of the same set
                        // are not reported again.
                        if (set.TerrainSets.count(*n) == 0)
                            set.Problems.push_back("a terrain before its set's mode: " + key);
                        if (terrain_rest == "name")
                            set.TerrainSets[*n].Terrains[*t].Name =
                                StringValue(value).value_or("?");
                        else if (terrain_rest == "color")
                            set.TerrainSets[*n].Terrains[*t].Color =
                                Numbers(value, "Color").value_or(std::vector<double>{});
                        else
                            set.Problems.push_back("a terrain key Godot has not: " + key);
                    } else {
                        set.Problems.push_back("a terrain set key Godot has not: " + key);
                    }
                } else if (const auto n = LayerIndex(key, "custom_data_layer_", rest)) {
                    if (rest == "name")
                        set.CustomDataLayers[*n].Name = StringValue(value).value_or("?");
                    else if (rest == "type")
                        set.CustomDataLayers[*n].Type = IntValue(value).value_or(-1);
                    else
                        set.Problems.push_back("a custom data key Godot has not: " + key);
                } else if (const auto n = LayerIndex(key, "physics_layer_", rest)) {
                    if (rest == "collision_layer")
                        set.PhysicsCollisionLayers[*n] = IntValue(value).value_or(-1);
                    else
                        set.Problems.push_back("a physics layer key this reader skips: " + key);
                } else if (const auto n = LayerIndex(key, "sources/", rest)) {
                    // Copies the atlas into the set under its source index. The [resource] section
                    // therefore has to come after the atlases it names.
                    const auto id = Reference(value, "SubResource");
                    if (!id || atlases.count(*id) == 0)
                        set.Problems.push_back("a source that names no atlas: " + value);
                    else
                        set.Sources[*n] = atlases.at(*id);
                } else {
                    set.Problems.push_back("a TileSet key Godot's TileSet has not: " + key);
                }
            }
        } else if (section.Tag != "gd_resource") {
            set.Problems.push_back("a section a TileSet resource has not: " + section.Tag);
        }
    }
    // Godot counts the main resource too: one texture and one atlas make load_steps 3. A missing
    // attribute reads as 1, which is right only for a file with no other resources.
    if (IntValue(sections.front().Attributes["load_steps"]).value_or(1) != resources + 1)
        set.Problems.push_back("load_steps does not count the resources and the TileSet");

    // What Godot's TileData asks of each tile, as the class reference states it.
    for (const auto& [source, atlas] : set.Sources) {
        // These checks wait until all sections are read, since the terrain sets and layers are
        // declared after the tiles that use them.
        for (const auto& [at, tile] : atlas.Tiles) {
            const std::string where =
                std::to_string(at.first) + ":" + std::to_string(at.second) + ": ";
            const bool has_set = set.TerrainSets.count(tile.TerrainSet) != 0;
            if (tile.TerrainSet != -1 && !has_set)
                set.Problems.push_back(where + "a terrain set that does not exist");
            // A terrain needs a set, so a tile with a terrain but with terrain set -1 is reported
            // here too. Testing has_set first keeps at() from throwing on a set that is not there.
            if (tile.Terrain != -1 &&
                (!has_set || set.TerrainSets.at(tile.TerrainSet).Terrains.count(tile.Terrain) == 0))
                set.Problems.push_back(where + "a terrain that does not exist");
            for (const auto& [name, terrain] : tile.PeeringBits) {
                // Only one problem is reported per bit: first for a missing set, a mode other than
                // 0 or an unknown name, and only then for a terrain that the set does not have.
                if (!has_set || set.TerrainSets.at(tile.TerrainSet).Mode != 0 ||
                    !IsSquarePeeringBit(name))
                    set.Problems.push_back(where + "a peering bit the set's mode has not: " + name);
                else if (set.TerrainSets.at(tile.TerrainSet).Terrains.count(terrain) == 0)
                    set.Problems.push_back(where + "a peering bit of no terrain: " + name);
            }
            if (!tile.Polygons.empty() && set.PhysicsCollisionLayers.count(0) == 0)
                set.Problems.push_back(where + "a polygon on a physics layer that does not exist");
            for (const auto& [layer, value] : tile.CustomData) {
                if (set.CustomDataLayers.count(layer) == 0) {
                    set.Problems.push_back(where + "custom data of no layer");
                    continue;
                }
                const int64_t type = set.CustomDataLayers.at(layer).Type;
                // Only the two types named at CustomDataLayer are checked: 4 needs a quoted text
                // and 2 a whole number. A layer of another type accepts its values as they stand.
                if ((type == 4 && !StringValue(value)) || (type == 2 && !IntValue(value)))
                    set.Problems.push_back(where + "custom data not of its layer's type: " + value);
            }
            if (tile.Probability <= 0)
                set.Problems.push_back(where + "a tile the painter never picks");
        }
    }
    return set;
}

// The custom data of a tile in the layer named `name`, as Godot reads it: the layer type's
// default when the tile leaves it out.
inline std::string CustomDataOf(const TileSet& set, const TileData& tile, const std::string& name) {
    // The layer is found by name, as the test knows it, and its index then leads to the tile's
    // value. When two layers share a name, the lower index wins.
    for (const auto& [index, layer] : set.CustomDataLayers) {
        if (layer.Name != name) continue;
        const auto it = tile.CustomData.find(index);
        if (it != tile.CustomData.end())
            return layer.Type == 4 ? StringValue(it->second).value_or("?") : it->second;
        return layer.Type == 4 ? "" : "0";
    }
    // Returned as text instead of thrown, so a comparison in a test fails with the missing layer's
    // name in its message.
    return "<no layer " + name + ">";
}

// The index of the terrain named `name` in terrain set 0, or -2 when there is none.
inline int64_t TerrainNamed(const TileSet& set, const std::string& name) {
    // -2 and not -1, because -1 is what a tile without a terrain holds; a misspelt name must not
    // compare equal to that.
    if (set.TerrainSets.count(0) == 0) return -2;
    for (const auto& [index, terrain] : set.TerrainSets.at(0).Terrains) {
        if (terrain.Name == name) return index;
    }
    return -2;
}

struct Cell {
    // X and Y are the place on the map and may be negative; AtlasX and AtlasY are the key into the
    // Tiles of the source with index Source.
    int64_t X, Y, Source, AtlasX, AtlasY, Alternative;
};

struct TileMapLayer {
    std::string Name;
    std::string Parent;
    std::string TileSetPath;    // resolved: res://...
    int64_t TextureFilter = 0;  // CanvasItem's default: inherit
    // As decoded, not yet matched against a tile set. A test can do that with the TileSet read
    // from TileSetPath.
    std::vector<Cell> Cells;
};

struct Scene {
    std::string RootName;
    std::string RootType;
    // In the order of the nodes in the file.
    std::vector<TileMapLayer> Layers;
    std::vector<std::string> Problems;
};

// tile_map_data: a little-endian uint16 format (0), then 12 bytes per cell.
inline std::vector<Cell> DecodeTileMapData(const std::vector<double>& bytes,
                                           std::vector<std::string>& problems) {
    std::vector<Cell> cells;
    // Joins two bytes, low one first. The bytes 254 and 255 give 65534, or -2 when read as signed.
    // It does no range check, so the tests below must pass before an index is used.
    const auto at = [&](std::size_t i, bool is_signed) {
        const auto value =
            static_cast<uint16_t>(static_cast<int>(bytes[i]) | static_cast<int>(bytes[i + 1]) << 8);
        return is_signed ? int64_t{static_cast<int16_t>(value)} : int64_t{value};
    };
    // The values arrive as doubles from Numbers, so 1.5 or 300 is possible here; the casts in `at`
    // would silently turn such a value into something else.
    for (double byte : bytes) {
        if (byte < 0 || byte > 255 || byte != static_cast<int>(byte)) {
            problems.push_back("tile_map_data holds a value that is no byte");
            return cells;
        }
    }
    // The size test comes first, because size() - 2 would wrap around for a shorter list and at(0)
    // reads two bytes. Two bytes alone are a valid layer without cells; 26 bytes hold (26 - 2) /
    // 12 = 2 cells.
    if (bytes.size() < 2 || (bytes.size() - 2) % 12 != 0 || at(0, false) != 0) {
        problems.push_back("tile_map_data is not format 0 with 12 bytes a cell");
        return cells;
    }
    // Six 16-bit fields per cell, at offsets 0 to 10. Only the map coordinates are signed, since a
    // map may extend to the left of and above its origin.
    for (std::size_t i = 2; i < bytes.size(); i += 12) {
        cells.push_back({at(i, true), at(i + 2, true), at(i + 4, false), at(i + 6, false),
                         at(i + 8, false), at(i + 10, false)});
    }
    return cells;
}

// The scene as Godot loads it from `own`, as ReadTileSet.
inline Scene ReadScene(const QByteArray& bytes, const std::string& own = "res://Map_godot4.tscn") {
    Scene scene;
    std::vector<Section> sections = ParseResourceText(bytes, scene.Problems);
    if (sections.empty() || sections.front().Tag != "gd_scene" ||
        sections.front().Attributes["format"] != "3") {
        scene.Problems.push_back("no [gd_scene format=3] at the start");
        return scene;
    }
    std::map<std::string, std::string> tilesets;  // ext_resource id -> path
    int64_t resources = 0;
    for (const Section& section : sections) {
        const auto& a = section.Attributes;
        if (section.Tag == "ext_resource") {
            ++resources;
            // An entry of another type, or one without an id or path, is counted but not recorded,
            // so a tile_set that refers to it is reported below.
            if (a.count("type") && a.at("type") == "TileSet" && a.count("id") && a.count("path"))
                tilesets[a.at("id")] = ResolvedPath(own, a.at("path"), scene.Problems);
        } else if (section.Tag == "node") {
            // In a scene file the root is the node without a parent attribute. Only its name and
            // type are kept; its properties are not looked at.
            if (a.count("parent") == 0) {
                if (!scene.RootName.empty()) scene.Problems.push_back("a second root node");
                scene.RootName = a.count("name") ? a.at("name") : "";
                scene.RootType = a.count("type") ? a.at("type") : "";
                continue;
            }
            if (a.count("type") == 0 || a.at("type") != "TileMapLayer") {
                scene.Problems.push_back("a child node that is no TileMapLayer");
                continue;
            }
            // Starts with the values that hold when a property is left out: no tile set, filter 0
            // and no cells.
            TileMapLayer layer{a.count("name") ? a.at("name") : "", a.at("parent"), "", 0, {}};
            for (const auto& [key, value] : section.Properties) {
                if (key == "tile_set") {
                    const auto id = Reference(value, "ExtResource");
                    if (!id || tilesets.count(*id) == 0)
                        scene.Problems.push_back("tile_set names no TileSet: " + value);
                    else
                        layer.TileSetPath = tilesets.at(*id);
                } else if (key == "texture_filter") {
                    // -1 marks a value that is no int, as 0 would look like the inherited default.
                    layer.TextureFilter = IntValue(value).value_or(-1);
                } else if (key == "tile_map_data") {
                    const auto data = Numbers(value, "PackedByteArray");
                    if (!data)
                        scene.Problems.push_back("tile_map_data is no PackedByteArray");
                    else
                        layer.Cells = DecodeTileMapData(*data, scene.Problems);
                } else {
                    scene.Problems.push_back("a TileMapLayer key this reader does not know: " +
                                             key);
                }
            }
            scene.Layers.push_back(layer);
        }
    }
    // The same count as in ReadTileSet, with the scene as the extra one: a scene with one tile set
    // needs load_steps 2. Only ext_resources are counted here.
    if (IntValue(sections.front().Attributes["load_steps"]).value_or(1) != resources + 1)
        scene.Problems.push_back("load_steps does not count the resources and the scene");
    return scene;
}

}  // namespace tessarine::godot4test
