/*
 * Turns the bytes of a Tiled map or an LDtk project into a PaintedLevel, or throws a PaintingError
 * that names the file. ReadPainting picks a format by extension and loads the bytes, and
 * PaintingFromBytes hands them to the reader of that format. The XML and JSON readers for Tiled
 * gather tilesets and layers into the same small structs, and PaintingOfTiled then picks the layer
 * and turns its tiles into cells. LDtk has a reader of its own, which shares only the JSON
 * parsing, the size check and the message helpers. Every refusal of a file's content goes through
 * Refuse, which never returns, so code after such a call can rely on the condition it tested.
 */
#include "export/painting_files.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <zlib.h>

#include "export/automap_files.h"
#include "export/ldtk_files.h"
#include "io/file_error.h"
#include "io/path_status.h"
#include "io/read_capped.h"

namespace tessarine {

namespace {

// Tiled keeps a tile's flips and rotation in the top bits of its global id.
constexpr uint32_t kGidFlags = 0xF0000000u;

// Names and numbers in a message come from the file, and so may Qt's words about its XML:
// kept to one line of a size a status bar and a box can show.
constexpr qsizetype kMaxShownFault = 300;

// Throws the one kind of error these readers report. Only the words of the fault are cleaned and
// cut; the path is put in front afterwards, in full and with the platform's separators.
// [[noreturn]] lets callers go on without an else, for example to dereference an optional they
// have just tested.
[[noreturn]] void Refuse(const QString& file, const std::string& what) {
    QString fault = QString::fromStdString(what);
    // A line break or tab quoted from the file becomes a space, so it cannot split the message.
    for (QChar& c : fault) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    // A fault of 450 characters becomes its first 300 and an ellipsis; one of exactly 300 stays
    // whole.
    if (fault.size() > kMaxShownFault) fault = fault.left(kMaxShownFault) + QStringLiteral("…");
    throw PaintingError(QDir::toNativeSeparators(file).toStdString() + ": " + fault.toStdString());
}

// Takes indices from 0 and shows them from 1: column 0, row 2 reads "column 1, row 3".
std::string Cell(int32_t column, int32_t row) {
    return "the cell at column " + std::to_string(column + 1) + ", row " + std::to_string(row + 1);
}

// Takes 64-bit sides because they come straight from the file. It must run before the sides are
// narrowed to int32_t for a PaintedGrid. A missing or unreadable width arrives as 0 and is refused
// here too.
void CheckSize(const QString& file, int64_t columns, int64_t rows) {
    if (columns < 1 || rows < 1 || columns > kMaxPaintingSide || rows > kMaxPaintingSide) {
        Refuse(file, "a map of " + std::to_string(columns) + " x " + std::to_string(rows) +
                         " cells; each side must be from 1 to " + std::to_string(kMaxPaintingSide));
    }
}

// -- Tiled -----------------------------------------------------------------------------------

struct TiledTileset {
    // The global id of this tileset's tile 0; a gid minus FirstGid is the tile's id within the
    // tileset.
    int64_t FirstGid = 0;
    // True when the source or the image has the file name of our paint tileset; only tiles of such
    // a tileset are accepted as paint.
    bool IsPaint = false;
    // For messages only: the source as written in the map, or the tileset's own name when it is
    // embedded.
    std::string Name;
};

// A tile layer as found in the file, not yet judged. A fault in its data is kept here rather than
// thrown, since a map may hold other layers in forms these readers don't take, and only the layer
// chosen later has to be readable.
struct TiledLayer {
    std::string Name;
    int64_t Columns = 0;
    int64_t Rows = 0;
    // Row by row from the top left, with the flip bits still set.
    std::vector<int64_t> Gids;
    bool Read = false;  // false: its data could not be read, Problem says why
    std::string Problem;
};

// Compares the file name alone, so "../art/" before the name makes no difference; the case of the
// letters does.
bool NamesPaintFile(const QString& source, const char* file) {
    return QFileInfo(source).fileName() == QLatin1String(file);
}

// The gids of Base64 data, 4 little-endian bytes each, or a problem.
std::vector<int64_t> GidsOfBase64(const QByteArray& text, const QString& compression, int64_t cells,
                                  std::string& problem) {
    // Whitespace around the text is trimmed first because decoding stops with an error at any
    // character that is not Base64.
    const auto decoded = QByteArray::fromBase64Encoding(
        text.trimmed(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        problem = "its layer data is no Base64";
        return {};
    }
    QByteArray bytes = *decoded;
    if (compression == QLatin1String("zlib")) {
        // Exactly the layer's cells, 4 bytes each, are expected; zlib says whether the data
        // holds them (Qt's own unpacking would say so on standard error as well).
        const int64_t expected = std::clamp<int64_t>(cells, 0, kMaxPaintingSide * kMaxPaintingSide);
        // The side lengths have not been through CheckSize yet, so the clamp above is what bounds
        // this buffer. A layer of 3 x 2 cells gets 24 bytes.
        QByteArray unpacked(static_cast<qsizetype>(expected * 4), '\0');
        // In and out: uncompress takes the room in the buffer here and leaves the number of bytes
        // it wrote. Data that unpacks to more than the room gives a status other than Z_OK.
        uLongf size = static_cast<uLongf>(unpacked.size());
        const int status = uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &size,
                                      reinterpret_cast<const Bytef*>(bytes.constData()),
                                      static_cast<uLong>(bytes.size()));
        if (status != Z_OK) {
            problem = "its zlib-compressed layer data cannot be unpacked";
            return {};
        }
        // Data shorter than expected is no error to zlib. Cutting the buffer to what was written
        // keeps its zero filling from passing as empty cells, and the count check in
        // PaintingOfTiled then refuses the layer.
        unpacked.resize(static_cast<qsizetype>(size));
        bytes = unpacked;
    } else if (!compression.isEmpty()) {
        problem = "its layer data is compressed with " + compression.toStdString() +
                  ", which Tessarine does not read: choose CSV or zlib as the tile layer "
                  "format in Tiled's map properties";
        return {};
    }
    std::vector<int64_t> gids;
    // A rest of one to three bytes is left out of the loop and reported after it: 10 bytes give
    // two gids and a problem.
    for (qsizetype at = 0; at + 3 < bytes.size(); at += 4) {
        uint32_t gid = 0;
        // From the highest byte down, so the bytes 02 00 00 80 give 0x80000002. The cast to
        // uint8_t keeps a byte above 0x7F from being sign-extended over the others.
        for (int k = 3; k >= 0; --k)
            gid = gid << 8 | static_cast<uint8_t>(bytes[at + k]);
        gids.push_back(gid);
    }
    if (bytes.size() % 4 != 0) problem = "its layer data is not a whole number of tiles";
    return gids;
}

// Reads comma-separated gids; line breaks between them vanish in the trimming. Any item that is no
// number, an empty one between two commas included, makes the whole layer unreadable.
std::vector<int64_t> GidsOfCsv(const QString& text, std::string& problem) {
    std::vector<int64_t> gids;
    for (const QString& item : text.split(QLatin1Char(','))) {
        const QString number = item.trimmed();
        // Splitting blank text still yields one empty item. Stopping here returns no gids and no
        // problem, so the layer is refused later for its cell count instead of for a strange tile.
        if (number.isEmpty() && gids.empty() && text.trimmed().isEmpty()) break;
        bool ok = false;
        const qulonglong gid = number.toULongLong(&ok);
        // A gid fills 32 bits including its flags, so larger numbers are no tile.
        if (!ok || gid > 0xFFFFFFFFull) {
            problem =
                "its layer data holds \"" + number.left(20).toStdString() + "\", which is no tile";
            return {};
        }
        gids.push_back(static_cast<int64_t>(gid));
    }
    return gids;
}

// The painting of the chosen layer, its tiles checked against the tilesets.
PaintedLevel PaintingOfTiled(const QString& file, std::vector<TiledTileset> tilesets,
                             const std::vector<TiledLayer>& layers) {
    if (layers.empty()) Refuse(file, "the map holds no tile layer to read the painting from");
    // The first layer with the painted name wins; without one, the first layer in file order is
    // taken.
    const auto painted =
        std::ranges::find(layers, std::string(kPaintedLayerName), &TiledLayer::Name);
    const TiledLayer& layer = painted != layers.end() ? *painted : layers.front();
    const std::string which = "the layer \"" + layer.Name + "\"";
    if (!layer.Read) Refuse(file, which + ": " + layer.Problem);
    // This comes before the product below and the casts to int32_t, both of which need sides
    // within the limit.
    CheckSize(file, layer.Columns, layer.Rows);
    if (static_cast<int64_t>(layer.Gids.size()) != layer.Columns * layer.Rows) {
        Refuse(file, which + " holds " + std::to_string(layer.Gids.size()) + " cells, not " +
                         std::to_string(layer.Columns) + " x " + std::to_string(layer.Rows));
    }
    // Ascending order is what the search for a tile's owner below relies on. The tilesets are
    // taken by value, so the caller's list keeps its order.
    std::ranges::sort(tilesets, {}, &TiledTileset::FirstGid);
    // Checked once for the whole map, so a map made with other tilesets gets a message listing
    // them rather than a complaint about its first cell. It also refuses a map whose layer is
    // entirely empty if the paint tileset is absent.
    if (std::ranges::none_of(tilesets, &TiledTileset::IsPaint)) {
        std::string names;
        for (const TiledTileset& tileset : tilesets)
            names += (names.empty() ? "" : ", ") + tileset.Name;
        Refuse(file,
               std::string("the map is not painted with ") + kPaintSource +
                   (names.empty() ? " (it has no tileset)" : " (its tilesets: " + names + ")"));
    }
    // Each turn of the loop adds exactly one cell or throws, and the count was checked above, so
    // the grid ends with Columns x Rows cells in row order.
    PaintedGrid grid{static_cast<int32_t>(layer.Columns), static_cast<int32_t>(layer.Rows), {}};
    for (std::size_t i = 0; i < layer.Gids.size(); ++i) {
        // Clears the four flag bits, so a flipped or rotated paint tile means the same as a plain
        // one: 0x80000002 becomes 2.
        const auto gid = static_cast<int64_t>(static_cast<uint32_t>(layer.Gids[i]) & ~kGidFlags);
        const auto column = static_cast<int32_t>(static_cast<int64_t>(i) % layer.Columns);
        const auto row = static_cast<int32_t>(static_cast<int64_t>(i) / layer.Columns);
        if (gid == 0) {
            grid.Cells.push_back(PaintedCell::Wall);  // unpainted: wall, as for AutoMap
            continue;
        }
        const TiledTileset* owner = nullptr;
        // The last tileset that starts at or below the gid owns it. With first gids 1 and 5, gid 6
        // belongs to the second and is its tile 1, while gid 4 belongs to the first.
        for (const TiledTileset& tileset : tilesets) {
            if (tileset.FirstGid <= gid) owner = &tileset;
        }
        if (owner == nullptr || !owner->IsPaint) {
            Refuse(file, Cell(column, row) + " of " + which + " holds a tile of " +
                             (owner == nullptr ? std::string("no tileset")
                                               : "the tileset " + owner->Name) +
                             ", not of " + kPaintSource);
        }
        // An id that stands for no kind is refused rather than taken as wall, so a painting is
        // never read with cells silently changed.
        const std::optional<PaintedCell> kind = PaintedCellOfTileId(gid - owner->FirstGid);
        if (!kind) {
            Refuse(file, Cell(column, row) + " of " + which + " holds tile " +
                             std::to_string(gid - owner->FirstGid) + " of " + kPaintSource +
                             ", which paints no kind this version of Tessarine knows");
        }
        grid.Cells.push_back(*kind);
    }
    // Only the last extension is dropped: "castle.v2.tmx" gives "castle.v2".
    return {QFileInfo(file).completeBaseName().toStdString(), grid};
}

// Walks the start tags in document order without tracking depth, so layers inside groups are found
// like those at the top. The map's own attributes are judged first; data faults are left in the
// layers for PaintingOfTiled.
PaintedLevel PaintingOfTmx(const QByteArray& bytes, const QString& file) {
    QXmlStreamReader xml(bytes);
    std::vector<TiledTileset> tilesets;
    std::vector<TiledLayer> layers;
    // The element that a following image or data tag belongs to, null if none. Both point into the
    // vectors above, where a push_back may move the elements, so each is set anew right after its
    // vector grows.
    TiledTileset* open_tileset = nullptr;
    TiledLayer* open_layer = nullptr;
    bool seen_map = false;
    // A parse error also ends this loop, which is why hasError is asked after it.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QStringView element = xml.name();
        const QXmlStreamAttributes a = xml.attributes();
        // The first start tag has to be the map element, and the branches below are reached only
        // once it has passed.
        if (!seen_map) {
            if (element != QLatin1String("map")) Refuse(file, "this is no Tiled map");
            seen_map = true;
            if (a.value(QLatin1String("orientation")) != QLatin1String("orthogonal"))
                Refuse(file, "the map is not orthogonal");
            if (a.value(QLatin1String("infinite")) == QLatin1String("1"))
                Refuse(file, "the map is infinite; give it a fixed size in Tiled's map properties");
        } else if (element == QLatin1String("tileset")) {
            const QString source = a.value(QLatin1String("source")).toString();
            tilesets.push_back(
                {a.value(QLatin1String("firstgid")).toLongLong(),
                 NamesPaintFile(source, kPaintSource),
                 (source.isEmpty() ? a.value(QLatin1String("name")).toString() : source)
                     .toStdString()});
            open_tileset = &tilesets.back();
            open_layer = nullptr;
        } else if (element == QLatin1String("image") && open_tileset != nullptr) {
            // An embedded tileset has no source and is recognised by its image. The check on
            // open_tileset keeps the picture of an image layer from counting.
            if (NamesPaintFile(a.value(QLatin1String("source")).toString(), kPaintImageSource))
                open_tileset->IsPaint = true;
        } else if (element == QLatin1String("layer")) {
            // Starts as unread with a problem set, so a layer without a data element is refused
            // with those words if it is chosen.
            layers.push_back({a.value(QLatin1String("name")).toString().toStdString(),
                              a.value(QLatin1String("width")).toLongLong(),
                              a.value(QLatin1String("height")).toLongLong(),
                              {},
                              false,
                              "it holds no data"});
            open_layer = &layers.back();
            open_tileset = nullptr;
        } else if (element == QLatin1String("data") && open_layer != nullptr) {
            const QString encoding = a.value(QLatin1String("encoding")).toString();
            const QString compression = a.value(QLatin1String("compression")).toString();
            // Moves the reader to the end of the data element. Child elements are allowed so that
            // tiles written as XML reach the message below instead of stopping the parse with an
            // error.
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            TiledLayer& layer = *open_layer;
            // Removes the initial "it holds no data"; from here an empty Problem means success.
            layer.Problem.clear();
            if (encoding == QLatin1String("csv")) {
                layer.Gids = GidsOfCsv(text, layer.Problem);
            } else if (encoding == QLatin1String("base64")) {
                layer.Gids = GidsOfBase64(text.toLatin1(), compression, layer.Columns * layer.Rows,
                                          layer.Problem);
            } else {
                layer.Problem =
                    "its layer data is written as XML tiles, which Tessarine does "
                    "not read: choose CSV as the tile layer format in Tiled's map "
                    "properties";
            }
            layer.Read = layer.Problem.empty();
            // Closes the layer, so only its first data element is read.
            open_layer = nullptr;
        } else if (element == QLatin1String("objectgroup") ||
                   element == QLatin1String("imagelayer")) {
            // The image inside an image layer, or anything in an object group, must not be
            // credited to the tileset or layer before it.
            open_layer = nullptr;
            open_tileset = nullptr;
        }
    }
    // Asked before seen_map, so a file broken ahead of its first tag is reported as malformed XML
    // and not as some other kind of document.
    if (xml.hasError()) {
        Refuse(file, "malformed XML at line " + std::to_string(xml.lineNumber()) + ": " +
                         xml.errorString().toStdString());
    }
    if (!seen_map) Refuse(file, "this is no Tiled map");
    return PaintingOfTiled(file, tilesets, layers);
}

// Appends tile layers depth first, so a group's layers stand where the group does. This is the
// order the XML reader gives, and the fallback to the first layer picks the same one in both
// formats.
void CollectJsonLayers(const QJsonArray& entries, std::vector<TiledLayer>& layers) {
    for (const QJsonValue& entry : entries) {
        const QJsonObject layer = entry.toObject();
        const QString type = layer.value(QLatin1String("type")).toString();
        if (type == QLatin1String("group")) {
            CollectJsonLayers(layer.value(QLatin1String("layers")).toArray(), layers);
            continue;
        }
        if (type != QLatin1String("tilelayer")) continue;
        TiledLayer read{layer.value(QLatin1String("name")).toString().toStdString(),
                        layer.value(QLatin1String("width")).toInteger(),
                        layer.value(QLatin1String("height")).toInteger(),
                        {},
                        false,
                        {}};
        const QJsonValue data = layer.value(QLatin1String("data"));
        if (data.isArray()) {
            for (const QJsonValue& gid : data.toArray()) {
                // Anything but a number becomes -1 and fails the test below.
                const double number = gid.toDouble(-1);
                // The range is tested before the cast, which is undefined for a double that
                // int64_t cannot hold. The last comparison refuses fractions: 2.5 casts to 2 and
                // differs.
                if (number < 0 || number > 4294967295.0 || number != static_cast<int64_t>(number)) {
                    read.Problem = "its layer data holds a value that is no tile";
                    break;
                }
                read.Gids.push_back(static_cast<int64_t>(number));
            }
        } else if (data.isString()) {
            // A string is taken as Base64 without a look at the layer's encoding, since CSV data
            // is an array in this format.
            read.Gids = GidsOfBase64(data.toString().toLatin1(),
                                     layer.value(QLatin1String("compression")).toString(),
                                     read.Columns * read.Rows, read.Problem);
        } else {
            // Reached when the map isn't marked infinite but its layer has no plain data; chunks
            // are how Tiled stores an infinite layer.
            read.Problem = layer.contains(QLatin1String("chunks"))
                               ? "the map is infinite; give it a fixed size in Tiled's map "
                                 "properties"
                               : "it holds no data";
        }
        read.Read = read.Problem.empty();
        layers.push_back(read);
    }
}

// Parses a file that must hold one JSON object; shared by the Tiled and LDtk readers, which then
// check that it is their kind of document.
QJsonObject JsonRoot(const QByteArray& bytes, const QString& file) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        Refuse(file, "malformed JSON at byte " + std::to_string(error.offset) + ": " +
                         error.errorString().toStdString());
    }
    if (!document.isObject()) Refuse(file, "malformed JSON: no object at the top");
    return document.object();
}

PaintedLevel PaintingOfTmj(const QByteArray& bytes, const QString& file) {
    const QJsonObject map = JsonRoot(bytes, file);
    // Also sorts out other JSON files, as the extension .json leads to this reader too.
    if (map.value(QLatin1String("type")).toString() != QLatin1String("map"))
        Refuse(file, "this is no Tiled map");
    if (map.value(QLatin1String("orientation")).toString() != QLatin1String("orthogonal"))
        Refuse(file, "the map is not orthogonal");
    if (map.value(QLatin1String("infinite")).toBool())
        Refuse(file, "the map is infinite; give it a fixed size in Tiled's map properties");
    std::vector<TiledTileset> tilesets;
    for (const QJsonValue& entry : map.value(QLatin1String("tilesets")).toArray()) {
        const QJsonObject tileset = entry.toObject();
        const QString source = tileset.value(QLatin1String("source")).toString();
        const QString image = tileset.value(QLatin1String("image")).toString();
        // External tilesets are known by their source and embedded ones by their image, so either
        // name is enough.
        tilesets.push_back(
            {tileset.value(QLatin1String("firstgid")).toInteger(),
             NamesPaintFile(source, kPaintSource) || NamesPaintFile(image, kPaintImageSource),
             (source.isEmpty() ? tileset.value(QLatin1String("name")).toString() : source)
                 .toStdString()});
    }
    std::vector<TiledLayer> layers;
    CollectJsonLayers(map.value(QLatin1String("layers")).toArray(), layers);
    return PaintingOfTiled(file, tilesets, layers);
}

// -- LDtk --------------------------------------------------------------------------------------

PaintedLevel PaintingOfLdtk(const QByteArray& bytes, const QString& file) {
    const QJsonObject project = JsonRoot(bytes, file);
    const QJsonArray levels = project.value(QLatin1String("levels")).toArray();
    // Both are required: jsonVersion tells an LDtk project from other JSON, and the first level is
    // the one read.
    if (!project.contains(QLatin1String("jsonVersion")) || levels.isEmpty())
        Refuse(file, "this is no LDtk project with a level");
    const QJsonObject level = levels.first().toObject();
    const QJsonValue instances = level.value(QLatin1String("layerInstances"));
    // With separate level files the project has null here instead of an array.
    if (!instances.isArray()) {
        Refuse(file,
               "the project keeps its levels in files of their own; turn off \"Save "
               "levels to separate files\" in LDtk's project settings");
    }
    QJsonObject layer;
    for (const QJsonValue& entry : instances.toArray()) {
        const QJsonObject candidate = entry.toObject();
        if (candidate.value(QLatin1String("__type")).toString() != QLatin1String("IntGrid"))
            continue;
        const bool painted = candidate.value(QLatin1String("__identifier")).toString() ==
                             QLatin1String(kPaintedLayerName);
        // Keeps the first IntGrid layer until one with the painted name replaces it. For
        // "Collision", "Painted", "Extra" it holds "Collision", then "Painted", and the break
        // leaves "Extra" unread.
        if (layer.isEmpty() || painted) layer = candidate;
        if (painted) break;
    }
    const std::string level_name =
        level.value(QLatin1String("identifier")).toString().toStdString();
    if (layer.isEmpty()) Refuse(file, "the level " + level_name + " holds no IntGrid layer");
    const std::string which = "the layer \"" +
                              layer.value(QLatin1String("__identifier")).toString().toStdString() +
                              "\" of the level " + level_name;
    const int64_t columns = layer.value(QLatin1String("__cWid")).toInteger();
    const int64_t rows = layer.value(QLatin1String("__cHei")).toInteger();
    // Must come before the product below and the division by columns in the loop, which needs at
    // least one column.
    CheckSize(file, columns, rows);
    // A missing list reads as an empty array, and the count check refuses it.
    const QJsonArray values = layer.value(QLatin1String("intGridCsv")).toArray();
    if (values.size() != columns * rows) {
        Refuse(file, which + " holds " + std::to_string(values.size()) + " cells, not " +
                         std::to_string(columns) + " x " + std::to_string(rows));
    }
    PaintedGrid grid{static_cast<int32_t>(columns), static_cast<int32_t>(rows), {}};
    for (qsizetype i = 0; i < values.size(); ++i) {
        // An entry that is no number becomes -1, so it is not mistaken for the 0 of an empty cell.
        const double value = values[i].toDouble(-1);
        // The values run row by row: in a level 5 cells wide, index 7 is column 2, row 1.
        const auto column = static_cast<int32_t>(i % columns);
        const auto row = static_cast<int32_t>(i / columns);
        if (value == 0) {
            grid.Cells.push_back(PaintedCell::Wall);  // unpainted: wall, as for the rules
            continue;
        }
        // A whole number of a size a value can have first: a cast of any other is undefined.
        const bool whole = std::abs(value) < 1e9 && value == std::floor(value);
        const std::optional<PaintedCell> kind =
            whole ? PaintedCellOfLdtkValue(static_cast<int64_t>(value)) : std::nullopt;
        // Fractions such as 1.5 and values without a kind end here alike; the message shows the
        // number as read.
        if (!kind) {
            Refuse(file, Cell(column, row) + " of " + which + " holds the value " +
                             QString::number(value).toStdString() +
                             ", which paints no kind this version of Tessarine knows");
        }
        grid.Cells.push_back(*kind);
    }
    return {QFileInfo(file).completeBaseName().toStdString(), grid};
}

}  // namespace

// Looks at the name only and ignores case, so "CASTLE.TMX" is a Tiled map. Whether the content
// fits is left to the reader chosen.
std::optional<PaintingFormat> PaintingFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("tmx")) return PaintingFormat::Tmx;
    if (suffix == QLatin1String("tmj") || suffix == QLatin1String("json"))
        return PaintingFormat::Tmj;
    if (suffix == QLatin1String("ldtk")) return PaintingFormat::Ldtk;
    return std::nullopt;
}

// Works without touching the disk: `file` serves the messages and the level's name only.
PaintedLevel PaintingFromBytes(const QByteArray& bytes, PaintingFormat format,
                               const QString& file) {
    switch (format) {
        case PaintingFormat::Tmx:
            return PaintingOfTmx(bytes, file);
        case PaintingFormat::Tmj:
            return PaintingOfTmj(bytes, file);
        case PaintingFormat::Ldtk:
            return PaintingOfLdtk(bytes, file);
    }
    // Reached only with a value outside the enum. As Refuse does not return, no return statement
    // is needed here.
    Refuse(file, "no such painting format");
}

// The extension is judged before anything is read, so a file of another kind is refused whatever
// its size and even if it doesn't exist.
PaintedLevel ReadPainting(const QString& path) {
    const std::optional<PaintingFormat> format = PaintingFormatOf(path);
    if (!format) {
        Refuse(path, "not a painting: open a Tiled map (.tmx, .tmj) or an LDtk project (.ldtk)");
    }
    std::optional<QByteArray> bytes;
    try {
        bytes = ReadFileCapped(path, kMaxPaintingFileSize);
    } catch (const FileError& error) {
        // Rethrown as PaintingError with its message unchanged, so a caller has one type to catch
        // for a file that cannot be read and for one that makes no sense.
        throw PaintingError(error.what());
    }
    // No bytes and no exception means there was no plain file to read; PathExists then tells a
    // missing path from something else, such as a folder.
    if (!bytes) {
        if (!PathExists(path)) Refuse(path, "no such file");
        Refuse(path, "not a plain file");
    }
    return PaintingFromBytes(*bytes, *format, path);
}

}  // namespace tessarine
