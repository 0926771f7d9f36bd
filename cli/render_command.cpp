#include "cli/render_command.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

#include "cli/render_options.h"
#include "editor/preset_loader.h"
#include "editor/preset_writer.h"
#include "presets/file_error.h"
#include "presets/preset_text.h"
#include "presets/program_folders.h"
#include "presets/text_file.h"
#include "presets/tile_files.h"
#include "render/render_tiles.h"
#include "render/room_preview.h"

namespace tessarine {

namespace {

using OutputFile = std::pair<QString, QByteArray>;

// A failure the command reports on its one line of standard error.
class CommandError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string Shown(const QString& path) {
    return QDir::toNativeSeparators(path).toStdString();
}

Document LoadedState(const RenderOptions& options) {
    Document state = DefaultDocument();
    if (!options.PresetFile.isEmpty()) {
        // The window lists only files that exist; here a missing or unreadable file is a
        // mistake on the command line and must not pass as an empty preset.
        const QFileInfo info(options.PresetFile);
        if (!info.exists())
            throw CommandError("preset file not found: " + Shown(options.PresetFile));
        if (!info.isFile())
            throw CommandError("preset is not a file: " + Shown(options.PresetFile));
        QFile probe(options.PresetFile);
        if (!probe.open(QIODevice::ReadOnly)) throw FileError::CannotOpenFile(options.PresetFile);
        probe.close();
        state = LoadPresetText(ReadTextFile(options.PresetFile), state);
    }
    if (options.NoNoise) {
        state.Tile.Params.NoiseChance = 0;
        state.Tile.Params.FloorNoiseChance = 0;
    }
    return state;
}

std::vector<OutputFile> EncodeAll(const Document& state, const RenderOptions& options,
                                  RandomSource& random) {
    TileImages tiles;
    RenderTiles(state.Tile, tiles, random);
    const QString folder = QDir(options.OutFolder).absolutePath() + '/';
    const QString extension = options.Format == ImageFormat::Png ? ".png" : ".bmp";
    std::vector<std::pair<QString, const Bitmap*>> images = {
        {"Wall", &tiles.Wall}, {"Wall_top", &tiles.WallTop}, {"Floor", &tiles.Floor}};
    Bitmap preview(kPreviewSize, kPreviewSize);
    if (options.Preview) {
        ComposePreview(state.Tile.Params.TileSize, tiles, preview);
        images.push_back({"Preview", &preview});
    }
    std::vector<OutputFile> files;
    for (const auto& [name, image] : images) {
        const QString path = folder + name + extension;
        QByteArray bytes = EncodeImage(*image, options.Format);
        if (bytes.isEmpty()) throw FileError::CannotCreateFile(path);
        files.push_back({path, std::move(bytes)});
    }
    return files;
}

// A pipeline never sees a mixed set of new and old tiles: either every file is replaced or
// none is.
void WriteAll(const std::vector<OutputFile>& files, const QString& out_folder) {
    CreateFolder(out_folder);
    WriteFilesAtomically(files);
}

}  // namespace

int RunRenderCommand(const QStringList& args, std::ostream& out, std::ostream& err) {
    RenderOptions options;
    try {
        options = ParseRenderOptions(args);
    } catch (const UsageError& e) {
        err << "tessarine-render: " << e.what() << "\n";
        return 2;
    }
    if (options.Help) {
        out << kRenderUsage;
        return 0;
    }
    try {
        const Document state = LoadedState(options);
        // Built before anything is written: a state the preset format cannot hold fails here.
        const std::string preset = options.PrintPreset ? BuildPresetText(state) : std::string();
        if (!options.OutFolder.isEmpty()) {
            RandomSource random;
            if (options.Seed) {
                random.Seed(*options.Seed);
            } else {
                random.SeedFromClock();
            }
            WriteAll(EncodeAll(state, options, random), options.OutFolder);
        }
        out.write(preset.data(), static_cast<std::streamsize>(preset.size()));
        out.flush();
        return 0;
    } catch (const std::bad_alloc&) {
        err << "tessarine-render: out of memory\n";
    } catch (const std::exception& e) {
        err << "tessarine-render: " << e.what() << "\n";
    }
    return 1;
}

}  // namespace tessarine
