/*
 * Turns export options into a list of files with their contents, then writes that list into a
 * folder as one set. PlanExport settles which formats are wanted, checks the options and plans the
 * maps, renders the tile images, then lets each file's content function read the results.
 * ExportSources is the shared state: PlanMaps, RenderImages and PlanExport fill it in that order,
 * and from MakeFiles on it is read as const. Large files stay functions that hold on to it until
 * WriteExport runs them. Checks come before rendering, so bad options are refused quickly.
 */
#include "export/export_plan.h"

#include <QSet>
#include <algorithm>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <utility>

#include "export/dungeon_files.h"
#include "export/export_files.h"
#include "export/export_sources.h"
#include "export/image_bounds.h"
#include "io/file_error.h"
#include "io/folders.h"
#include "io/path_bytes.h"
#include "map/dungeon.h"
#include "map/kit_map.h"
#include "map/placement.h"
#include "map/room_map.h"
#include "map/variant_set.h"
#include "render/palette_mapping.h"
#include "render/parallel_work.h"
#include "render/room_preview.h"

namespace tessarine {

namespace {

// Also words pixel sizes of images and cell counts of levels, hence the 64-bit sides.
std::string RoomText(int64_t columns, int64_t rows) {
    return std::to_string(columns) + " x " + std::to_string(rows);
}

// A painted level counts as a dungeon whatever the dungeon size says, so later code can test this
// one answer for both. PlanExport asks this before the options are checked, and
// CheckTilesetOptions looks at both sides itself.
bool HasDungeon(const ExportOptions& o) {
    return o.Tileset && (o.Tileset->DungeonColumns > 0 || o.Tileset->Level);
}

// Tells whether the options ask for the format directly; formats that come along with another are
// added by WantedFormats. Without tileset options, switches and dungeon sizes count as not asked
// for.
bool Asked(const ExportFormatInfo& format, const ExportOptions& o) {
    switch (format.Asked) {
        case AskedBy::TilesOption:
            return o.Tiles;
        case AskedBy::PreviewOption:
            return o.Preview;
        case AskedBy::Switch:
            return o.Tileset && o.Tileset->Formats.Has(format.Format);
        case AskedBy::DungeonSize:
            return HasDungeon(o);
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when AskedBy gains an enumerator that is not handled here.
    return false;
}

// The formats asked for with the ones they bring. A format brings only formats before it, so
// one pass from the last takes chains along: the dungeon brings the rules, which bring
// Tileset.tsx.
FormatSet WantedFormats(const ExportOptions& o) {
    FormatSet wanted;
    const std::span<const ExportFormatInfo> formats = ExportFormats();
    for (auto format = formats.rbegin(); format != formats.rend(); ++format) {
        // A format brought by a later record is already in the set when its turn comes, so what it
        // brings is added too, even if its own switch is off. TableProblem keeps the table in the
        // order this relies on.
        if (wanted.Has(format->Format) || Asked(*format, o)) {
            wanted.Set(format->Format);
            wanted |= format->Brings;
        }
    }
    return wanted;
}

// A format content with either map needs the room only when there is no dungeon; with one, the
// room is not made on its account.
bool NeedsRoom(const ExportFormatInfo& format, bool has_dungeon) {
    return format.Map == MapNeed::Room || (format.Map == MapNeed::DungeonOrRoom && !has_dungeon);
}

// The room of the map files: the preview's room unless a size is given.
RoomMap RoomFor(const TilesetOptions& options, int32_t tile_size, uint64_t seed) {
    // CheckTilesetOptions lets 0 x 0 through because it does not know the tile size, so the
    // preview room's side is checked here. PlanMaps calls this only when a wanted format needs the
    // room, so large tiles can still be exported without room maps.
    if (options.RoomColumns == 0 && options.RoomRows == 0) {
        const int32_t side = PreviewRoomSide(tile_size);
        if (side < kMinRoomSide) {
            throw ExportOptionsError("At " + std::to_string(tile_size) +
                                     " px the preview's room is " + RoomText(side, side) +
                                     " tiles, too small for walls: choose a room of at least " +
                                     RoomText(kMinRoomSide, kMinRoomSide) + " tiles");
        }
        return PreviewRoom(tile_size, options.Variants);
    }
    return ScatteredRoom(options.RoomColumns, options.RoomRows, options.Variants, seed);
}

// The dungeon image's size is known before anything is rendered: a picture no reader opens
// is refused then, not after minutes of encoding.
void CheckDungeonImageSize(const TilesetOptions& options, int32_t tile_size) {
    // A level's own grid gives the size, as the dungeon size in the options is ignored beside a
    // level.
    const int32_t columns = options.Level ? options.Level->Grid.Columns : options.DungeonColumns;
    const int32_t rows = options.Level ? options.Level->Grid.Rows : options.DungeonRows;
    // Widened before multiplying, so that the product is not computed in 32 bits. A dungeon of 256
    // x 256 tiles at 64 px gives 16384 x 16384 pixels.
    const int64_t width = int64_t{columns} * tile_size;
    const int64_t height = int64_t{rows} * tile_size;
    const std::string problem = ImageBoundProblem(width, height);
    if (problem.empty()) return;
    throw ExportOptionsError(std::string(InfoOf(ExportFormat::DungeonImage).Name) + " of a " +
                             RoomText(columns, rows) + " tile " +
                             (options.Level ? "level" : "dungeon") + " at " +
                             std::to_string(tile_size) + " px would be " + RoomText(width, height) +
                             " pixels, " + problem + ": choose a smaller dungeon or smaller tiles");
}

// Tileset.png (and Tileset_n.png, in its layout) likewise.
void CheckTilesetImageSize(const TilesetGeometry& geometry) {
    const int64_t width = int64_t{geometry.ImageColumns()} * geometry.Pitch();
    const int64_t height = int64_t{geometry.ImageRows()} * geometry.Pitch();
    const std::string problem = ImageBoundProblem(width, height);
    if (problem.empty()) return;
    throw ExportOptionsError(
        "Tileset.png of " + std::to_string(geometry.Columns) + " variant" +
        (geometry.Columns == 1 ? "" : "s") + " of " + std::to_string(geometry.TileSize) +
        " px tiles in the " + LookName(geometry.TileLook) + " look" +
        (geometry.Extrude > 0 ? " extruded by " + std::to_string(geometry.Extrude) + " px" : "") +
        " would be " + RoomText(width, height) + " pixels, " + problem +
        ": choose fewer variants or smaller tiles");
}

// The files that hold the dungeon ("Dungeon.tmx", "Map_godot4.tscn") are named after a painted
// level instead: "castle.tmx", "castle_godot4.tscn".
QString FileNameIn(const ExportOptions& options, const FormatFile& file) {
    // The name the file has without a level; the cases below replace part or all of it.
    const QString name = ExportFileName(file.Kind, options.Format);
    if (!options.Tileset || !options.Tileset->Level) return name;
    const QString level = QString::fromStdString(options.Tileset->Level->Name);
    const QString stem = QLatin1String(file.Stem);
    // Keeps what follows the stem: "Dungeon.tmx" loses its first 7 characters, and level "castle"
    // gives "castle" + ".tmx". This relies on ExportFileName starting the name with the record's
    // stem.
    if (stem == QLatin1String("Dungeon")) return level + name.mid(stem.size());
    if (file.Kind == ExportFileKind::Godot4Map) return level + QStringLiteral("_godot4.tscn");
    return name;
}

// A level named as one of the export's own files would have one file written over another.
void CheckNamesDiffer(const std::vector<std::pair<QString, const FormatFile*>>& files) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            // Case is ignored because common file systems treat "room.tmx" and "Room.tmx" as one
            // file: a level called "room" is refused when Room.tmx is in the same export.
            if (files[i].first.compare(files[j].first, Qt::CaseInsensitive) != 0) continue;
            throw ExportOptionsError("The level's name gives " + files[i].first.toStdString() +
                                     ", a file the export writes already: save the painting "
                                     "under another name");
        }
    }
}

// A level's name as the files' identifiers take it: letters, digits and '_', not starting with
// a digit (LDtk's rule, which Godot's node names also meet).
std::string LevelIdentifier(const std::string& name) {
    // Works byte by byte, so a letter outside ASCII becomes one '_' for each of its UTF-8 bytes.
    // "2nd floor" becomes "2nd_floor", then "_2nd_floor" because of the leading digit; an empty
    // name becomes "_". The file names keep the level's name as it is.
    std::string identifier;
    for (const char c : name) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        identifier += plain ? c : '_';
    }
    if (identifier.empty() || (identifier[0] >= '0' && identifier[0] <= '9'))
        identifier.insert(0, "_");
    return identifier;
}

}  // namespace

// Needs no document, so a dialog or command line can call it before there is anything to export.
// What depends on the tile size is checked in PlanMaps and RoomFor instead. The first problem
// found is the one reported.
void CheckTilesetOptions(const TilesetOptions& options) {
    if (options.Variants < 1 || options.Variants > kMaxVariants) {
        throw ExportOptionsError("The number of variants must be from 1 to " +
                                 std::to_string(kMaxVariants) + ", not " +
                                 std::to_string(options.Variants));
    }
    if (options.Extrude < 0 || options.Extrude > kMaxExtrude) {
        throw ExportOptionsError("The extrusion must be from 0 to " + std::to_string(kMaxExtrude) +
                                 " pixels, not " + std::to_string(options.Extrude));
    }
    if (options.Level) {
        const PaintedGrid& grid = options.Level->Grid;
        // The sides are tested before the cell count, so the product is taken of positive numbers
        // within range. The grid must hold exactly Columns x Rows cells.
        if (grid.Columns < 1 || grid.Rows < 1 || grid.Columns > kMaxPaintingSide ||
            grid.Rows > kMaxPaintingSide ||
            grid.Cells.size() != static_cast<std::size_t>(grid.Columns) * grid.Rows) {
            throw ExportOptionsError("The level " + options.Level->Name + " of " +
                                     RoomText(grid.Columns, grid.Rows) +
                                     " cells cannot be exported: each side must be from 1 to " +
                                     std::to_string(kMaxPaintingSide));
        }
    } else if (options.DungeonColumns != 0 || options.DungeonRows != 0) {
        // One side other than zero is enough to get here, so a half-given size such as 0 x 40 is
        // judged as a size and not taken for "no dungeon".
        const std::string problem = DungeonSizeProblem(options.DungeonColumns, options.DungeonRows);
        if (!problem.empty()) throw ExportOptionsError(problem);
    } else {
        // With neither a level nor a size there is no dungeon, so a switch whose files can hold
        // nothing else is refused. Formats that accept the room instead pass.
        for (const ExportFormatInfo& format : ExportFormats()) {
            if (format.Asked == AskedBy::Switch && format.Map == MapNeed::Dungeon &&
                options.Formats.Has(format.Format)) {
                // The dungeon record must have a flag, since null cannot be appended to the
                // message. RecordProblem accepts a null flag only for the tiles option and for
                // formats on by default.
                throw ExportOptionsError(std::string(format.Name) +
                                         " needs a dungeon: give the dungeon's size with " +
                                         InfoOf(ExportFormat::Dungeon).Flag + " COLSxROWS");
            }
        }
    }
    // Only 0 x 0 stands for the preview's room. A single zero, such as 0 x 10, goes on to the
    // range check and is refused as too small.
    if (options.RoomColumns == 0 && options.RoomRows == 0) return;
    const auto side_fits = [](int32_t side) {
        return side >= kMinRoomSide && side <= kMaxRoomSide;
    };
    if (!side_fits(options.RoomColumns) || !side_fits(options.RoomRows)) {
        // One side below the minimum decides the wording even if the other is above the maximum: 2
        // x 300 is "too small for walls".
        const bool too_small =
            options.RoomColumns < kMinRoomSide || options.RoomRows < kMinRoomSide;
        throw ExportOptionsError("A room of " + RoomText(options.RoomColumns, options.RoomRows) +
                                 " tiles is too " + (too_small ? "small for walls" : "large") +
                                 ": each side must be from " + std::to_string(kMinRoomSide) +
                                 " to " + std::to_string(kMaxRoomSide) + " tiles");
    }
}

namespace {

// The files the wanted formats write, in the table's order, and what they need made.
struct WantedFiles {
    // Each name is paired with a pointer into the table of records, which MakeFiles follows to the
    // content function.
    std::vector<std::pair<QString, const FormatFile*>> Files;
    bool NeedsRoom = false;
    bool AllVariants = false;
    bool NeedsPreview = false;
};

// The needs are the union over the wanted formats: one format that needs the room, the preview or
// the further variants is enough to have it made for the whole export.
WantedFiles FilesOf(const FormatSet& wanted, const ExportOptions& options, bool has_dungeon) {
    WantedFiles files;
    for (const ExportFormatInfo& format : ExportFormats()) {
        if (!wanted.Has(format.Format)) continue;
        files.NeedsRoom = files.NeedsRoom || NeedsRoom(format, has_dungeon);
        files.AllVariants = files.AllVariants || format.AllVariants;
        files.NeedsPreview = files.NeedsPreview || format.NeedsPreview;
        for (const FormatFile& file : format.Files) {
            // Drops just this file; the format's other files are still written.
            if (file.OnlyWithDungeon && !has_dungeon) continue;
            files.Files.emplace_back(FileNameIn(options, file), &file);
        }
    }
    return files;
}

// The tileset's geometry and the maps of its room and dungeon, after the options' checks.
void PlanMaps(const Document& document, uint64_t seed, const TilesetOptions& tileset,
              const FormatSet& wanted, bool needs_room, ExportSources& sources) {
    const int32_t tile_size = document.Tile.Params.TileSize;
    // Comes first because the geometry, the room and the dungeon below are built from these
    // numbers without further range checks.
    CheckTilesetOptions(tileset);
    if (sources.HasDungeon && wanted.Has(ExportFormat::DungeonImage))
        CheckDungeonImageSize(tileset, tile_size);
    // A look chosen in the options wins over the document's. The normal map flag set here is what
    // RenderImages later goes by.
    sources.Geometry = {tile_size, tileset.Variants, tileset.Extrude,
                        tileset.TileLook.value_or(document.Kit.WallLook),
                        wanted.Has(ExportFormat::NormalMap)};
    if (wanted.Has(ExportFormat::TilesetImage)) CheckTilesetImageSize(sources.Geometry);
    const bool kit = sources.Geometry.IsKit();
    if (needs_room) {
        // In a kit look this room serves for its size and for RoomFor's check; its tiles are
        // replaced below by ones chosen from the painting.
        sources.Room = RoomFor(tileset, tile_size, seed);
        sources.RoomPainting = PaintedRoom(sources.Room.Columns, sources.Room.Rows);
        if (kit) {
            const bool preview_room = tileset.RoomColumns == 0 && tileset.RoomRows == 0;
            // The preview's room takes no seed and a room of a given size does, which matches the
            // choice RoomFor makes between PreviewRoom and ScatteredRoom.
            sources.Room = preview_room
                               ? UnscatteredKitTiles(sources.RoomPainting, tileset.Variants)
                               : KitTiles(sources.RoomPainting, tileset.Variants, seed);
        }
    }
    // The level is tested first, so it takes the place of the sample dungeon even when a dungeon
    // size is given as well.
    if (tileset.Level) {
        sources.Dungeon = tileset.Level->Grid;
        sources.DungeonName = LevelIdentifier(tileset.Level->Name);
    } else if (sources.HasDungeon) {
        sources.Dungeon = SampleDungeon(tileset.DungeonColumns, tileset.DungeonRows, seed,
                                        sources.Geometry.TileLook);
    }
    // True for a level too, so a painted grid and a sample dungeon get their tiles in the same
    // way.
    if (sources.HasDungeon) {
        sources.DungeonTiles = kit ? KitTiles(sources.Dungeon, tileset.Variants, seed)
                                   : DungeonTiles(sources.Dungeon, tileset.Variants, seed);
    }
}

// Variants 1..variants of what the files show, from one set (map/variant_set.h): in a kit
// look the images of every variant are the kit's, and of the classic tiles only variant 1 is
// written (the loose tiles, the preview).
void RenderImages(const Document& document, uint64_t seed, int32_t variants,
                  const WorkOptions& work, ExportSources& sources) {
    VariantSet set;
    set.SetWork(work);
    set.Use(document, seed);
    const bool kit_look = sources.Geometry.IsKit();
    // Classic tiles are asked for in either look, since PlanExport composes the preview from the
    // first of them.
    set.Tiles(kit_look ? 1 : variants);
    if (kit_look) set.Kits(sources.Geometry.TileLook, variants);
    // Normals are made for the same look and the same number of variants as the tileset's images,
    // so each image has its normals.
    if (sources.Geometry.NormalMap) {
        if (kit_look) {
            set.KitNormals(sources.Geometry.TileLook, variants);
        } else {
            set.TileNormals(variants);
        }
    }
    RenderedVariants rendered = set.Take();
    sources.Variants = std::move(rendered.Tiles);
    sources.KitVariants = std::move(rendered.Kits);
    sources.Normals = std::move(rendered.TileNormals);
    sources.KitNormals = std::move(rendered.KitNormals);
}

// The files of the list, in its order: the content of each made in memory, a piece of its
// own for the threads, except the files written by a function when the set is written.
std::vector<ExportFile> MakeFiles(const WantedFiles& wanted_files,
                                  const std::shared_ptr<const ExportSources>& shared_sources,
                                  const ExportRun& run) {
    const ExportSources& sources = *shared_sources;
    const std::vector<std::pair<QString, const FormatFile*>>& wanted = wanted_files.Files;
    // One slot for each file, sized before the threads start: each thread writes just its own
    // slot, so this needs no lock and the order does not depend on which file is done first.
    std::vector<QByteArray> contents(wanted.size());
    std::mutex progress_lock;
    int32_t done = 0;
    const auto total = static_cast<int32_t>(wanted.size());
    ParallelFor(total, run.Work.Jobs, [&](int32_t i) {
        const auto& [name, file] = wanted[static_cast<std::size_t>(i)];
        // TableProblem guarantees that a record has either Write or Bytes, so Bytes can be called
        // below. Files skipped here are not counted yet: with 1 of 12 written by a function,
        // progress ends at 11 of 12 and WriteExport reports the last.
        if (file->Write) return;
        run.Work.ThrowIfStopped();
        QByteArray bytes = file->Bytes(sources);
        RefuseEmptyFile(name, bytes);
        contents[static_cast<std::size_t>(i)] = std::move(bytes);
        if (run.Progress) {
            // Held over both the count and the call, so the numbers reach the callback in rising
            // order and one call at a time.
            const std::lock_guard lock(progress_lock);
            run.Progress(++done, total);
        }
    });
    std::vector<ExportFile> files;
    files.reserve(wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const auto& [name, file] = wanted[i];
        if (file->Write) {
            const auto write = file->Write;
            const QString file_name = name;  // a structured binding cannot be captured
            // Holds a share of the sources, because this runs after PlanExport has returned. The
            // function pointer and the name are copied for the same reason.
            files.push_back({name, {}, [shared_sources, write, file_name](ByteSink& out) {
                                 write(*shared_sources, out);
                                 // The size is known only once the content is written, so the
                                 // check for an empty file follows the write here, while files
                                 // made in memory are checked before they join the list.
                                 if (out.Size() == 0) RefuseEmptyFile(file_name, {});
                             }});
            continue;
        }
        files.push_back({name, std::move(contents[i]), {}});
    }
    return files;
}

}  // namespace

std::vector<ExportFile> PlanExport(const Document& document, uint64_t seed,
                                   const ExportOptions& options, const ExportRun& run) {
    // The names are settled and compared before any map is made, so a clash between them is
    // reported ahead of an option out of range.
    const FormatSet wanted = WantedFormats(options);
    // Shared with the files written by a function, which read it when the set is written.
    const auto shared_sources = std::make_shared<ExportSources>();
    ExportSources& sources = *shared_sources;
    sources.TileFormat = options.Format;
    sources.Palette = document.Palette;
    sources.HasDungeon = HasDungeon(options);
    const WantedFiles files = FilesOf(wanted, options, sources.HasDungeon);
    CheckNamesDiffer(files.Files);
    if (options.Tileset)
        PlanMaps(document, seed, *options.Tileset, wanted, files.NeedsRoom, sources);
    // Comes after PlanMaps, so a bad tileset option is reported first, and before RenderImages, so
    // nothing is rendered for an empty export. An example is tiles and preview both off with no
    // tileset.
    if (files.Files.empty())
        throw ExportOptionsError("Nothing to export: choose at least one file");

    // Only the tileset image and the dungeon's picture need more than variant 1; the maps and
    // the description are made from the geometry alone.
    RenderImages(document, seed, files.AllVariants ? options.Tileset->Variants : 1, run.Work,
                 sources);
    if (files.NeedsPreview) {
        sources.Preview.SetSize(kPreviewSize, kPreviewSize);
        ComposePreview(document.Tile.Params.TileSize, sources.Variants[0], sources.Preview,
                       PaletteBackground(document.Palette));
    }
    // Must be set before MakeFiles, which passes the sources on as const. A function called later
    // by WriteExport finds the run's options here.
    sources.Work = run.Work;
    return MakeFiles(files, shared_sources, run);
}

// Content written by a function is made anew at each call and not kept, so a caller that needs it
// twice should hold on to the result.
QByteArray ContentOf(const ExportFile& file) {
    return file.Write ? ContentBytes(file.Write) : file.Bytes;
}

bool IsExportFileName(const QString& name) {
    // Built once, on the first call; C++ makes other threads wait until it is ready. Both image
    // formats are listed because the tile images' names change with the format, and a name that
    // comes up twice is kept once.
    static const QSet<QString> names = [] {
        QSet<QString> all;
        for (int kind = 0; kind < kExportFileKindCount; ++kind) {
            for (const ImageFormat format : {ImageFormat::Bmp, ImageFormat::Png})
                all.insert(ExportFileName(static_cast<ExportFileKind>(kind), format));
        }
        return all;
    }();
    return names.contains(name);
}

std::vector<ReplacedLink> WriteExport(const QString& folder, const std::vector<ExportFile>& files,
                                      const std::function<void()>& before_commit,
                                      std::chrono::milliseconds lock_wait,
                                      const ExportWriteHooks& hooks, const ExportRun& run) {
    const QString absolute = AbsolutePath(folder);
    // Remembers which folders were created here, so that a failure removes those and leaves
    // folders that were there before.
    const QStringList made = MakeFolders(absolute);
    const auto total = static_cast<int32_t>(files.size());
    // Starts from the files PlanExport already made and counted: with 11 of 12 in memory, the
    // first one written by a function reports 12 of 12.
    auto done = static_cast<int32_t>(
        std::count_if(files.begin(), files.end(), [](const ExportFile& f) { return !f.Write; }));
    std::vector<FileContent> contents;
    contents.reserve(files.size());
    for (const ExportFile& file : files) {
        ContentWriter write = file.Write;
        if (write && (run.Progress || run.Work.Stop)) {
            // Asks about the stop before the content is made and counts the file only after it
            // succeeded. The references to run and done hold because the writers are used within
            // this call; the inner function is a copy, so the caller's list stays unchanged.
            write = [&run, &done, total, inner = file.Write](ByteSink& out) {
                run.Work.ThrowIfStopped();
                inner(out);
                if (run.Progress) run.Progress(++done, total);
            };
        }
        contents.push_back({file.Name, file.Bytes, std::move(write)});
    }
    const auto commit = [&run, &before_commit] {
        // The last look at the stop before files are replaced. It comes before the caller's
        // function, so that one does not run for an export already stopped.
        run.Work.ThrowIfStopped();
        if (before_commit) before_commit();
    };
    SetWriteControl control;
    control.Notice = hooks.Notice;
    // The run's stop ends the wait for the lock as the caller's own question does.
    control.Cancelled = [&run, &hooks] {
        return (run.Work.Stop && run.Work.Stop->load()) || (hooks.Cancelled && hooks.Cancelled());
    };
    control.OurName = [](const QByteArray& name) { return IsExportFileName(DecodePath(name)); };
    try {
        return WriteSetIntoFolder(absolute, contents, commit, lock_wait, control);
    } catch (...) {
        // A failed export leaves no trace: the folders it made, still empty, go again.
        RemoveEmptyFolders(made);
        // Rethrows the same exception, so callers can still tell a stop from a file error by its
        // type.
        throw;
    }
}

}  // namespace tessarine
