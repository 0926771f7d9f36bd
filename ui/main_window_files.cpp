// The window's files: presets, custom settings, exports and the data folder. Every file is
// written through presets/ and export/; the window only asks the user and reports.

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

#include "export/export_plan.h"
#include "export/room_map.h"
#include "io/atomic_write.h"
#include "io/file_error.h"
#include "io/folders.h"
#include "io/number_text.h"
#include "presets/preset_library.h"
#include "presets/preset_loader.h"
#include "presets/preset_writer.h"
#include "settings/settings_file.h"
#include "ui/main_window.h"

namespace tessarine {

namespace {

constexpr int kPresetNameLength = 255;

}  // namespace

// ---------------------------------------------------------------------------------------
// Presets

void MainWindow::RefreshPresetList() {
    presetList_->SetItems(ListFileNames(folder_.Presets, QStringLiteral(".txt")));
}

void MainWindow::LoadPreset() {
    RunAction([this] {
        const std::optional<QString> selected = SelectedPreset();
        if (!selected) return;
        const QString name = *selected;
        // All or nothing: a preset the program cannot apply throws before the document
        // changes, and the window stays as it was.
        const std::string text = ReadPreset(folder_, name);
        const Document loaded = LoadPresetText(text, doc_);
        Perform(QStringLiteral("Load preset"), [&loaded](Document& d) { d = loaded; });
        Say(QStringLiteral("Loaded preset \"%1\"").arg(name));
    });
}

void MainWindow::SavePreset() {
    RunAction([this] {
        const QString initial =
            presetList_->ItemIndex() >= 0 ? presetList_->SelectedText() : QString();
        const std::optional<QString> entered = dialogs_.InputBox(
            this, QStringLiteral("Save as preset"), QStringLiteral("Enter a name for the preset"),
            initial, kPresetNameLength);
        if (!entered) return;
        const QString name = TrimBlanks(*entered);
        if (!name.isEmpty() && PresetFileExists(folder_, name) &&
            !dialogs_.AskYesNo(this,
                               QStringLiteral("A preset named \"%1\" exists already.\n\n"
                                              "Replace it?")
                                   .arg(name),
                               UserDialogs::Answer::No)) {
            return;
        }
        const std::string text = BuildPresetText(doc_);
        std::optional<ReplacedLink> link;
        const QString saved = tessarine::SavePreset(folder_, *entered, text, &link);
        if (saved.isEmpty()) return;
        QString said = QStringLiteral("Saved preset \"%1\" as %2")
                           .arg(saved, QDir::toNativeSeparators(PresetPath(folder_, saved)));
        if (link) said += QStringLiteral("; ") + LinkNotice(*link);
        Say(said);
        RefreshPresetList();
        // Names that differ only in case are two presets on this file system: select the one
        // just written, so that Load and Delete act on it and not on its namesake.
        int row = presetList_->IndexOf(saved, Qt::CaseSensitive);
        if (row < 0) row = presetList_->IndexOf(saved, Qt::CaseInsensitive);
        presetList_->SetItemIndex(row);
    });
}

void MainWindow::DeletePreset() {
    RunAction([this] {
        const std::optional<QString> selected = SelectedPreset();
        if (!selected) return;
        const QString name = *selected;
        if (!dialogs_.AskYesNo(this,
                               QStringLiteral("Really delete this preset?\n\n\"%1\"").arg(name),
                               UserDialogs::Answer::No)) {
            return;
        }
        try {
            tessarine::DeletePreset(folder_, name);
        } catch (...) {
            RefreshPresetList();  // the file stays, and so does its name in the list
            throw;
        }
        RefreshPresetList();
        Say(QStringLiteral("Deleted preset \"%1\"").arg(name));
    });
}

std::optional<QString> MainWindow::SelectedPreset() {
    if (presetList_->Count() == 0 || presetList_->ItemIndex() < 0) return std::nullopt;
    const QString name = presetList_->SelectedText();
    if (!PresetFileExists(folder_, name)) {
        PresetVanished(name);
        return std::nullopt;
    }
    return name;
}

void MainWindow::PresetVanished(const QString& name) {
    const QString path = QDir::toNativeSeparators(folder_.Presets + name + ".txt");
    if (QFileInfo::exists(folder_.Presets + name + ".txt")) {
        Say(QStringLiteral("%1 is no preset file").arg(path));
        return;
    }
    // The list was read when it was last refreshed; another program may have removed or
    // renamed the file since. Reading the list again shows what is there now.
    RefreshPresetList();
    Say(QStringLiteral("The preset \"%1\" is no longer in %2; the list is read again")
            .arg(name, QDir::toNativeSeparators(folder_.Presets)));
}

// ---------------------------------------------------------------------------------------
// Settings and the data folder

void MainWindow::SaveSettings() {
    RunAction([this] {
        MakeFolders(folder_.Root);  // a data folder is created on first need
        if (const auto link =
                WriteSettings(folder_.SettingsFile(), Settings{keepNoise_, mapWindowSize_})) {
            Say(LinkNotice(*link));
        }
    });
}

void MainWindow::OpenDataFolder() {
    RunAction([this] {
        // The user's data folder may not exist yet; there would be nothing to open.
        MakeFolders(folder_.Root);
        if (!dialogs_.OpenInShell(folder_.Root)) {
            Say(QStringLiteral("No file manager could be opened for %1")
                    .arg(QDir::toNativeSeparators(folder_.Root)));
        }
    });
}

// ---------------------------------------------------------------------------------------
// Export

void MainWindow::ExportTiles() {
    RunAction([this] { ExportInto(folder_.Tiles, ExportOptions{}); });
}

void MainWindow::ExportTilesAs() {
    RunAction([this] {
        const std::optional<TilesExportChoice> chosen =
            dialogs_.ChooseTilesExport(this, tilesExport_);
        if (!chosen) return;
        tilesExport_ = *chosen;
        ExportOptions options;
        options.Format = chosen->Format;
        ExportInto(ExportFolder(chosen->Folder), options);
    });
}

void MainWindow::ExportTileset() {
    RunAction([this] {
        const std::optional<TilesetExportChoice> chosen = dialogs_.ChooseTilesetExport(
            this, tilesetExport_, PreviewRoomSide(doc_.Tile.Params.TileSize));
        if (!chosen) return;
        tilesetExport_ = *chosen;
        ExportOptions options;
        options.Tiles = false;
        options.Tileset = chosen->Options;
        ExportInto(ExportFolder(chosen->Folder), options);
    });
}

QString MainWindow::ExportFolder(const QString& entered) const {
    if (entered.trimmed().isEmpty()) {
        throw std::invalid_argument("No export folder: enter a folder or choose one with Browse");
    }
    QString path = QDir::fromNativeSeparators(entered);
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/"))) {
        path = QDir::homePath() + path.mid(1);
    }
    path = QDir(folder_.Root).absoluteFilePath(path);
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path;
}

void MainWindow::ExportInto(const QString& folder, const ExportOptions& options) {
    // Rendered again from the document and its seed, which gives exactly the pixels on
    // screen; nothing is written unless every file of the set could be made.
    const std::vector<ExportFile> files = PlanExport(doc_, doc_.Seed, options);
    const std::vector<ReplacedLink> links = WriteExport(folder, files);
    QString names;
    for (size_t i = 0; i < files.size(); ++i) {
        if (i > 0) names += i + 1 == files.size() ? QStringLiteral(" and ") : QStringLiteral(", ");
        names += files[i].Name;
    }
    QString said = QStringLiteral("Exported %1 to %2").arg(names, QDir::toNativeSeparators(folder));
    for (const ReplacedLink& link : links)
        said += QStringLiteral("; ") + LinkNotice(link);
    if (!dialogs_.OpenInShell(folder)) {
        said += QStringLiteral("; no file manager could be opened");
    }
    Say(said);
}

}  // namespace tessarine
