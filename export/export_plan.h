#pragma once

// The one export pipeline: a document and its seed, plus what to export, become a list of
// files; the list is then written as one set, all or nothing. The window's "Export tiles",
// "Export tiles as..." and "Export tileset..." and tessarine-render all go through here, so
// the same document, seed and options give the same bytes wherever they are exported from.

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "editor/document.h"
#include "export/export_formats.h"
#include "export/painting_files.h"
#include "io/atomic_write.h"
#include "map/variants.h"
#include "render/parallel_work.h"
#include "render/tile_images.h"

namespace tessarine {

enum class ImageFormat { Bmp, Png };

// A tileset for map editors and game engines: the tile image of every variant, and the
// files of the formats chosen (export/export_formats.h).
struct TilesetOptions {
    int32_t Variants = 1;  // 1..16; variant 1 is the tiles of the document's seed
    int32_t Extrude = 0;   // 0..4 pixels copied from each tile's own edge around it
    // Room size in tiles, each 3..256; 0 x 0 is the room the preview shows.
    int32_t RoomColumns = 0;
    int32_t RoomRows = 0;
    // The formats asked for by their switch (AskedBy::Switch); others here are ignored. A
    // format comes with the ones it brings whatever their switch says. By default the four
    // files of a tileset for Tiled: Tileset.png, Tileset.tsx, Room.tmx, Room.tmj.
    FormatSet Formats = DefaultTilesetFormats();
    // A sample dungeon of this size in tiles (map/dungeon.h), each side 16..256; 0 x 0 is
    // none. Its maps bring the Automapping files; the formats that need a dungeon (the
    // dungeon image) are refused without one.
    int32_t DungeonColumns = 0;
    int32_t DungeonRows = 0;
    // How the walls are drawn (model/kit_parameters.h): the classic three tiles, or the kit's
    // 47 shapes in three-quarter or top-down view, which every file of the set then holds.
    // None: the document's look (Document::Kit), three-quarter unless its preset says.
    std::optional<Look> TileLook{};
    // A level painted elsewhere (export/painting_files.h), exported in place of the sample
    // dungeon: the dungeon's files hold it under the level's own name, whatever the dungeon's
    // size says. The caller's, kept alive until PlanExport returns; none by default.
    const PaintedLevel* Level = nullptr;

    friend bool operator==(const TilesetOptions&, const TilesetOptions&) = default;
};

inline constexpr int32_t kMaxVariants = 16;
inline constexpr int32_t kMaxExtrude = 4;
inline constexpr int32_t kMinRoomSide = 3;
inline constexpr int32_t kMaxRoomSide = 256;

struct ExportOptions {
    bool Tiles = true;  // Wall, Wall_top and Floor in Format
    ImageFormat Format = ImageFormat::Bmp;
    bool Preview = false;  // the 384 x 384 room as "Preview" in Format
    std::optional<TilesetOptions> Tileset;
};

// One file of an export: its name inside the export folder and its whole content, or, for a
// file too large to hold in memory (Dungeon.png), the function that writes its content into
// the file when the set is written.
struct ExportFile {
    QString Name;
    QByteArray Bytes;
    ContentWriter Write = {};  // when set, Bytes is empty
};

// How an export runs: on how many threads (Work.Jobs, 0: one per core the process may run
// on; the files are the same for any number), whether it is asked to stop (Work.Stop: the
// export then throws WorkStopped and replaces nothing), and whom it tells of its progress.
struct ExportRun {
    WorkOptions Work;
    // Called once each file is made, with the number of files made and of files in the set;
    // from any of the export's threads, one call at a time.
    std::function<void(int32_t done, int32_t total)> Progress;
};

// The file's whole content, made in memory when it is written by a function.
QByteArray ContentOf(const ExportFile& file);

// How long an export waits for another one writing into the same folder before it gives up.
inline constexpr std::chrono::milliseconds kExportLockWait{10000};

// Options out of range or a room too small for walls; the message is one sentence for the
// user, naming the value and its range.
class ExportOptionsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Throws ExportOptionsError for a variant count, an extrusion, a room size or a dungeon size
// out of range, or a format that needs a dungeon (the dungeon image) without one: the checks
// PlanExport makes before it renders, for callers that ask for options first.
void CheckTilesetOptions(const TilesetOptions& options);

// Renders and encodes every file the options ask for, in ExportFileKind's order: Wall, Wall_top,
// Floor, Preview, Tileset.png, Tileset_n.png, Tileset.tsx, Room.tmx, Room.tmj, then the Automapping
// files Paint.png, Paint.tsx, Painted.tmx, rules.txt, Placement_rules.tmx, then the dungeon's
// Dungeon.tmx, Dungeon.tmj, Dungeon.png, then Godot 3's Tileset.png.import, Tileset.tres,
// Tileset.gd, Dungeon.tscn, Godot 4's Tileset_godot4.tres, Map_godot4.tscn, then LDtk's
// Tileset.ldtk. Throws ExportOptionsError before rendering anything when an option is out of
// range, when the room the preview shows is too small for walls (a tile size above 106 px) and
// a map of the room (Room.tmx, Room.tmj, the painted room, an LDtk level or a Godot 4 map
// without a dungeon) is asked for, when the dungeon image would have more than
// kMaxDungeonImagePixels pixels (export/dungeon_files.h), or when the options ask for no file
// at all. Dungeon.png is written by its function (ExportFile::Write), the rest are made here.
// The files written by a function are made when WriteExport writes them, and counted in its
// progress.
std::vector<ExportFile> PlanExport(const Document& document, uint64_t seed,
                                   const ExportOptions& options, const ExportRun& run = {});

// What an export is told and asked while it writes its set (io/atomic_write.h: SetWriteControl);
// both may be empty. The window's worker and the command line pass their own.
struct ExportWriteHooks {
    // One line each, at once: the folder held by another program and waited for, a journal
    // set aside, what a journal named that is none of ours.
    std::function<void(const QString&)> Notice;
    // Asked while the folder's lock is waited for: true ends the wait, and WriteExport throws
    // WriteCancelledError with nothing replaced.
    std::function<bool()> Cancelled;
};

// Whether `name` is one an export of ours writes (any format, either image format): the only
// names a journal left in an export folder may rename to.
bool IsExportFileName(const QString& name);

// Creates `folder` with its parents when missing and puts every file of the list in place as
// one set (io/atomic_write.h: WriteSetIntoFolder): either all of them replace their old files
// or, when any fails, none does and nothing else in the folder changes; a kill at any moment
// leaves the old set or, once the next export into the folder has run, the new one. One
// export at a time writes into a folder: another one writing there is waited for up to
// lock_wait, then FileError("Another export is writing into <folder>", or, when the holder is
// another program, "<folder> is held by another program...") is thrown and nothing is
// replaced. Folders it made are removed again when the export fails. Throws FileError with the
// system's reason. Returns the symbolic links that were replaced rather than followed.
// before_commit, when given, runs once every file is ready under its temporary name; if it throws,
// nothing is replaced. `run` is the plan's: its progress goes on counting from the files the
// plan made as each file written by a function is made; a stop asked for before the files are
// put in place throws WorkStopped (WriteCancelledError while the lock is waited for), replaces
// nothing and leaves no temporary file.
std::vector<ReplacedLink> WriteExport(const QString& folder, const std::vector<ExportFile>& files,
                                      const std::function<void()>& before_commit = {},
                                      std::chrono::milliseconds lock_wait = kExportLockWait,
                                      const ExportWriteHooks& hooks = {},
                                      const ExportRun& run = {});

}  // namespace tessarine
