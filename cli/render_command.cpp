#include "cli/render_command.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "cli/progress_line.h"
#include "cli/render_options.h"
#include "editor/document_operations.h"
#include "editor/session.h"
#include "export/export_plan.h"
#include "export/painting_files.h"
#include "export/palette_files.h"
#include "io/file_error.h"
#include "io/path_bytes.h"
#include "io/path_status.h"
#include "presets/preset_loader.h"
#include "presets/preset_session.h"
#include "presets/preset_text.h"
#include "presets/preset_writer.h"
#include "render/random_source.h"
#include "settings/file_messages.h"
#include "tessarine_version.h"

namespace tessarine {

namespace {

// A failure the command reports on its one line of standard error.
class CommandError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string Shown(const QString& path) {
    return ShownPath(path).toStdString();
}

// A full disk, a closed pipe or a closed standard output must not pass as success, so the write
// is checked after the flush that ends it.
void WriteOut(std::ostream& out, std::string_view text) {
    errno = 0;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
        const int error = errno;
        std::string message = "cannot write to standard output";
        if (error != 0) message += std::string(": ") + std::strerror(error);
        throw CommandError(message);
    }
}

// The preset file the window's Load would apply, loaded into the session, or the reason it
// cannot be read. Where a value is out of range the message says which file and which key,
// since a pipeline names many files. Returns whether the file holds a preset key.
bool LoadPreset(Session& session, const QString& path) {
    // The window lists only files that exist; here a missing or unreadable file is a mistake
    // on the command line and must not pass as an empty preset.
    const PathStatus status = StatusOfPath(path);
    switch (status.Kind) {
        case PathKind::File:
            break;
        case PathKind::Missing:
            throw CommandError("preset file not found: " + Shown(path));
        case PathKind::NotAFile:
            throw CommandError("preset is not a file: " + Shown(path));
        case PathKind::Unknown:
            throw FileError::CannotOpenFile(path, status.Error);
    }
    try {
        return LoadPresetFile(session, path, UnknownPresetText::Load).KnownKey;
    } catch (const PresetRangeError& e) {
        std::string message = std::string(e.what()) + " in " + Shown(path);
        if (!e.Key().empty()) {
            message += " (key " + e.Key() + ", value " + std::to_string(e.Value()) + ")";
        }
        throw CommandError(message);
    }
}

// The state to render, seed and all, and the warnings a run that works still gives. It goes
// through a session as the window's edits do, one that is never shown: its first seed stays
// unless --seed replaces it, fresh noise every run as the window draws it.
Document LoadedState(const RenderOptions& options, std::vector<std::string>& warnings) {
    RandomSource seeds;
    Session session(seeds);
    session.Start();
    if (!options.PresetFile.isEmpty()) {
        // A UTF-16 file, another program's file or tags in capitals load as no change: the
        // run works, but hardly as meant.
        if (!LoadPreset(session, options.PresetFile)) {
            warnings.push_back("no known tag in " + Shown(options.PresetFile) +
                               (options.OutFolder.isEmpty() ? "; the default preset was printed"
                                                            : "; the default tiles were rendered"));
        }
    }
    if (options.TileSize) {
        const int32_t size = *options.TileSize;
        session.Perform(QStringLiteral("Tile size"), [size](Document& d) { SetTileSize(d, size); });
    }
    if (!options.PaletteFile.isEmpty()) {
        const PaletteColors colors = ReadPaletteFile(options.PaletteFile);
        session.Perform(QStringLiteral("Load palette"),
                        [&colors](Document& d) { SetPalette(d, colors); });
    }
    if (options.Dither) {
        const DitherMode mode = *options.Dither;
        session.Perform(QStringLiteral("Dithering"), [mode](Document& d) { SetDither(d, mode); });
    }
    if (options.Wall) {
        const WallMaterial wall = *options.Wall;
        session.Perform(QStringLiteral("Wall material"),
                        [wall](Document& d) { SetWallMaterial(d, wall); });
    }
    if (options.Floor) {
        const FloorMaterial floor = *options.Floor;
        session.Perform(QStringLiteral("Floor material"),
                        [floor](Document& d) { SetFloorMaterial(d, floor); });
    }
    for (const auto& [value, number] : options.MaterialValues) {
        session.Perform(
            QString::fromLatin1(value->Label),
            [value = value, number = number](Document& d) { SetMaterialValue(d, *value, number); });
    }
    if (options.NoNoise) session.Perform(QStringLiteral("No noise"), RemoveNoise);
    if (options.Seed) session.ChooseSeed(*options.Seed);
    return session.Doc();
}

// `level`: the painting read, or null.
ExportOptions ExportOptionsOf(const RenderOptions& options, const PaintedLevel* level) {
    ExportOptions to_export;
    to_export.Format = options.Format;
    to_export.Preview = options.Preview;
    to_export.Tileset = options.Tileset;
    if (to_export.Tileset) to_export.Tileset->Level = level;
    return to_export;
}

}  // namespace

int RunRenderCommand(const QStringList& args, std::ostream& out, std::ostream& err,
                     const ProgressDisplay& progress) {
    RenderOptions options;
    try {
        options = ParseRenderOptions(args);
    } catch (const UsageError& e) {
        err << "tessarine-render: " << e.what() << "\n";
        return 2;
    }
    if (options.Version || options.Help) {
        try {
            WriteOut(out,
                     options.Version ? "tessarine-render " TESSARINE_VERSION "\n" : kRenderUsage);
        } catch (const CommandError& e) {
            err << "tessarine-render: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    try {
        std::vector<std::string> warnings;
        const Document state = LoadedState(options, warnings);
        // Built before anything is written: a state the preset format cannot hold fails here.
        const std::string preset = options.PrintPreset ? BuildPresetText(state) : std::string();
        std::vector<ReplacedLink> links;
        if (!options.OutFolder.isEmpty()) {
            ProgressLine line(err, progress);
            ExportRun run;
            run.Work.Jobs = options.Jobs;
            run.Progress = [&line](int32_t done, int32_t total) { line.Update(done, total); };
            std::optional<PaintedLevel> level;
            if (!options.PaintingFile.isEmpty()) level = ReadPainting(options.PaintingFile);
            const std::vector<ExportFile> files = PlanExport(
                state, state.Seed, ExportOptionsOf(options, level ? &*level : nullptr), run);
            // The preset goes out while the new files wait under their temporary names, so
            // that a failed write leaves the old files as they were.
            ExportWriteHooks hooks;
            // Said at once: a wait for another program, a journal set aside.
            hooks.Notice = [&err](const QString& notice) {
                err << "tessarine-render: " << notice.toStdString() << std::endl;
            };
            links = WriteExport(
                options.OutFolder, files, [&out, &preset] { WriteOut(out, preset); },
                options.LockWait, hooks, run);
            line.Finish();
        } else {
            WriteOut(out, preset);
        }
        for (const ReplacedLink& link : links)
            warnings.push_back(LinkNotice(link).toStdString());
        for (const std::string& warning : warnings)
            err << "tessarine-render: " << warning << "\n";
        return 0;
    } catch (const std::bad_alloc&) {
        err << "tessarine-render: out of memory\n";
    } catch (const std::exception& e) {
        err << "tessarine-render: " << e.what() << "\n";
    }
    return 1;
}

}  // namespace tessarine
