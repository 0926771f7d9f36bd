// The window's files: presets, custom settings, exports and the data folder. Every file is
// written through presets/ and export/; the window only asks the user and reports.

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <algorithm>

#include "editor/typed_text.h"
#include "export/export_plan.h"
#include "export/tileset_options_text.h"
#include "map/room_map.h"
#include "presets/starter_presets.h"
#include "render/parallel_work.h"
#include "settings/export_folder.h"
#include "settings/file_messages.h"
#include "settings/settings_file.h"
#include "ui/dropped_file.h"
#include "ui/main_window.h"

namespace tessarine {

namespace {

constexpr int kPresetNameLength = 255;

// Up to this many files an export's message names them all; a larger set is counted.
constexpr size_t kNamedExportFiles = 4;

}  // namespace

// ---------------------------------------------------------------------------------------
// Presets

void MainWindow::RefreshPresetList() {
    presetList_->SetItems(presets_.Names());
    WatchPresetFolder();
}

void MainWindow::WatchPresetFolder() {
    if (presetWatcher_ == nullptr) {
        presetWatcher_ = new QFileSystemWatcher(this);
        // A change of the data folder may be the preset folder made or removed.
        const auto changed = [this] { FollowPresetFolder(); };
        connect(presetWatcher_, &QFileSystemWatcher::directoryChanged, this, changed);
    }
    const QStringList watched = presetWatcher_->directories();
    for (const QString& folder : presets_.FoldersToWatch()) {
        if (!watched.contains(folder)) presetWatcher_->addPath(folder);
    }
}

void MainWindow::FollowPresetFolder() {
    const QStringList names = presets_.Names();
    WatchPresetFolder();
    if (names == presetList_->Items()) return;
    const bool selected = presetList_->ItemIndex() >= 0;
    const QString name = selected ? presetList_->SelectedText() : QString();
    presetList_->SetItems(names);
    if (selected && names.contains(name)) SelectPreset(name);
}

void MainWindow::OfferStarterPresets(const QString& starter_folder) {
    RunAction([this, &starter_folder] {
        const QStringList copied = CopyStarterPresets(starter_folder, folder_);
        if (copied.isEmpty()) return;
        RefreshPresetList();
        ShowInStatusBar(QStringLiteral("Added %1 starter presets to %2")
                            .arg(copied.size())
                            .arg(QDir::toNativeSeparators(folder_.Presets)));
    });
}

void MainWindow::LoadSelectedPreset() {
    RunAction([this] {
        const std::optional<QString> selected = SelectedPreset();
        if (!selected) return;
        const QString name = *selected;
        // A preset the program cannot apply throws before the document changes, and the
        // window stays as it was.
        const QString left = presets_.Load(name);
        ShowAndRender();
        QString said = QStringLiteral("Loaded preset \"%1\"").arg(name);
        if (!left.isEmpty()) {
            said += QStringLiteral(
                        "; the changes to \"%1\" were not saved (Undo brings them "
                        "back)")
                        .arg(left);
        }
        ShowInStatusBar(said);
    });
}

void MainWindow::SaveDocumentAsPreset() {
    RunAction([this] {
        // The preset the document came from first, then the one selected in the list.
        const QString initial = !session_.PresetName().isEmpty() ? session_.PresetName()
                                : presetList_->ItemIndex() >= 0  ? presetList_->SelectedText()
                                                                 : QString();
        const std::optional<QString> entered = dialogs_.InputBox(
            this, QStringLiteral("Save as preset"), QStringLiteral("Enter a name for the preset"),
            initial, kPresetNameLength);
        if (!entered) return;
        const QString name = TrimBlanks(*entered);
        if (!name.isEmpty() && presets_.Exists(name) &&
            !dialogs_.AskYesNo(this,
                               QStringLiteral("A preset named \"%1\" exists already.\n\n"
                                              "Replace it?")
                                   .arg(name),
                               UserDialogs::Answer::No)) {
            return;
        }
        const SavedPreset saved = presets_.Save(*entered);
        if (saved.Name.isEmpty()) return;
        ShowStatus();
        QString said = QStringLiteral("Saved preset \"%1\" as %2")
                           .arg(saved.Name, QDir::toNativeSeparators(presets_.PathOf(saved.Name)));
        if (saved.Link) said += QStringLiteral("; ") + LinkNotice(*saved.Link);
        ShowInStatusBar(said);
        RefreshPresetList();
        SelectPreset(saved.Name);
    });
}

void MainWindow::SelectPreset(const QString& name) {
    // Names that differ only in case are two presets on this file system: select the one
    // just written, so that Load and Delete act on it and not on its namesake.
    int row = presetList_->IndexOf(name, Qt::CaseSensitive);
    if (row < 0) row = presetList_->IndexOf(name, Qt::CaseInsensitive);
    presetList_->SetItemIndex(row);
}

void MainWindow::RenameSelectedPreset() {
    CopyPreset(true);
}

void MainWindow::DuplicateSelectedPreset() {
    CopyPreset(false);
}

std::optional<QString> MainWindow::AskPresetCopyName(const QString& name, bool rename) {
    const QString verb = rename ? QStringLiteral("Rename") : QStringLiteral("Duplicate");
    const std::optional<QString> entered =
        dialogs_.InputBox(this, QStringLiteral("%1 preset").arg(verb),
                          QStringLiteral("Enter a new name for the preset \"%1\"").arg(name), name,
                          kPresetNameLength);
    if (!entered) return std::nullopt;
    const QString new_name = TrimBlanks(*entered);
    if (new_name.isEmpty()) return std::nullopt;
    // The same name, or one the file system takes for it: nothing to copy onto itself,
    // and a rename only changes the case, with no preset to replace.
    if (presets_.SameFile(name, new_name)) {
        if (!rename || new_name == name) {
            ShowInStatusBar((rename ? QStringLiteral("The preset is already named \"%1\"")
                                    : QStringLiteral("A copy of \"%1\" needs another name"))
                                .arg(name));
            return std::nullopt;
        }
    } else if (presets_.Exists(new_name) &&
               !dialogs_.AskYesNo(this,
                                  QStringLiteral("A preset named \"%1\" exists already.\n\n"
                                                 "Replace it?")
                                      .arg(new_name),
                                  UserDialogs::Answer::No)) {
        return std::nullopt;
    }
    return entered;
}

void MainWindow::CopyPreset(bool rename) {
    RunAction([this, rename] {
        const std::optional<QString> selected = SelectedPreset();
        if (!selected) return;
        const QString name = *selected;
        const std::optional<QString> entered = AskPresetCopyName(name, rename);
        if (!entered) return;
        PresetCopy copy;
        try {
            copy = rename ? presets_.Rename(name, *entered) : presets_.Duplicate(name, *entered);
        } catch (const PresetKeptError& error) {
            // The new file is there and the old one stayed: the list shows both.
            RefreshPresetList();
            SelectPreset(error.NewName());
            throw;
        } catch (...) {
            RefreshPresetList();
            SelectPreset(name);
            throw;
        }
        QString said = rename ? QStringLiteral("Renamed preset \"%1\" to \"%2\"")
                              : QStringLiteral("Duplicated preset \"%1\" as \"%2\"");
        said = said.arg(name, copy.Name);
        if (copy.Link) said += QStringLiteral("; ") + LinkNotice(*copy.Link);
        // The document may have come from the file that now has the new name.
        if (rename) ShowStatus();
        ShowInStatusBar(said);
        RefreshPresetList();
        SelectPreset(copy.Name);
    });
}

void MainWindow::DeleteSelectedPreset() {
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
            presets_.Delete(name);
        } catch (...) {
            RefreshPresetList();  // the file stays, and so does its name in the list
            throw;
        }
        RefreshPresetList();
        ShowStatus();
        ShowInStatusBar(QStringLiteral("Deleted preset \"%1\"").arg(name));
    });
}

void MainWindow::OpenDroppedFile(const QString& path) {
    const DroppedFileKind kind = DroppedFileKindOf(path);
    if (kind == DroppedFileKind::Palette) {
        LoadPaletteFile(path);
        return;
    }
    if (kind == DroppedFileKind::Painting) {
        OpenPaintingFile(path);
        return;
    }
    // The same checks as Load: read whole, applied all or nothing, one step.
    const QString name = LoadPresetFile(session_, path).Name;
    ShowAndRender();
    presetList_->SetItemIndex(presetList_->IndexOf(name, Qt::CaseSensitive));
    ShowInStatusBar(QStringLiteral("Loaded preset \"%1\" from %2").arg(name, ShownFileName(path)));
}

std::optional<QString> MainWindow::SelectedPreset() {
    if (presetList_->Count() == 0 || presetList_->ItemIndex() < 0) return std::nullopt;
    const QString name = presetList_->SelectedText();
    if (!presets_.Exists(name)) {
        PresetVanished(name);
        return std::nullopt;
    }
    return name;
}

void MainWindow::PresetVanished(const QString& name) {
    const QString path = QDir::toNativeSeparators(presets_.PathOf(name));
    if (presets_.TakenByNoPreset(name)) {
        ShowInStatusBar(QStringLiteral("%1 is no preset file").arg(path));
        return;
    }
    // The list was read when it was last refreshed; another program may have removed or
    // renamed the file since. Reading the list again shows what is there now.
    RefreshPresetList();
    ShowInStatusBar(QStringLiteral("The preset \"%1\" is no longer in %2; the list is read again")
                        .arg(name, QDir::toNativeSeparators(folder_.Presets)));
}

// ---------------------------------------------------------------------------------------
// Settings and the data folder

void MainWindow::SaveSettings() {
    RunAction([this] {
        // A data folder is created on first need.
        if (const auto link = StoreSettings(
                folder_, Settings{session_.KeepNoise(), mapWindowSize_, openFolderAfterExport_,
                                  tilesetRemembered_ ? TilesetOptionsText(tilesetExport_.Options)
                                                     : std::string(),
                                  tilesetRemembered_ ? tilesetExport_.Folder : QString()})) {
            ShowInStatusBar(LinkNotice(*link));
        }
    });
}

void MainWindow::OpenDataFolder() {
    RunAction([this] {
        // The user's data folder may not exist yet; there would be nothing to open.
        MakeDataFolder(folder_);
        if (!dialogs_.OpenInShell(folder_.Root)) {
            ShowInStatusBar(QStringLiteral("No file manager could be opened for %1")
                                .arg(QDir::toNativeSeparators(folder_.Root)));
        }
    });
}

void MainWindow::SetOpenFolderAfterExport(bool on) {
    if (openFolderAfterExport_ == on) return;
    openFolderAfterExport_ = on;
    RefreshCommands();
    SaveSettings();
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
        ExportInto(ExportFolder(folder_, chosen->Folder), options);
    });
}

void MainWindow::ExportTileset() {
    RunAction([this] {
        // The dialog starts at the look the map window shows, whatever was chosen last.
        TilesetExportChoice initial = tilesetExport_;
        initial.Options.TileLook.reset();
        const QString level = painting_ ? QStringLiteral("%1, %2 x %3 cells")
                                              .arg(QFileInfo(session_.Painting()).fileName())
                                              .arg(painting_->Grid.Columns)
                                              .arg(painting_->Grid.Rows)
                                        : QString();
        const std::optional<TilesetExportChoice> chosen = dialogs_.ChooseTilesetExport(
            this, initial, PreviewRoomSide(session_.Doc().Tile.Params.TileSize),
            session_.Doc().Kit.WallLook, level);
        if (!chosen) return;
        // Offered again in this run even when the export refuses it; kept for the next run
        // once it was exported.
        const bool changed =
            !tilesetRemembered_ || chosen->Folder != tilesetExport_.Folder ||
            TilesetOptionsText(chosen->Options) != TilesetOptionsText(tilesetExport_.Options);
        tilesetExport_ = *chosen;
        ExportOptions options;
        options.Tiles = false;
        options.Tileset = chosen->Options;
        ExportInto(ExportFolder(folder_, chosen->Folder), options);
        tilesetRemembered_ = true;
        if (changed) SaveSettings();
    });
}

namespace {

// The level's own map would be written over the painting it came from, and with it whatever
// else the designer keeps in that file: refused before anything is written. `painting` is the
// painting's absolute path, or empty.
void RefuseWritingOverPainting(const QString& folder, const QString& painting,
                               const std::vector<ExportFile>& files) {
    if (painting.isEmpty()) return;
    for (const ExportFile& file : files) {
        if (QFileInfo(QDir(folder).filePath(file.Name)).absoluteFilePath() == painting) {
            throw FileError(QStringLiteral("The export would write %1 over the painting it is "
                                           "made from: export into another folder")
                                .arg(ShownFileName(painting)));
        }
    }
}

}  // namespace

void MainWindow::ExportInto(const QString& folder, const ExportOptions& asked) {
    // The painting the map shows takes the sample dungeon's place.
    ExportOptions options = asked;
    if (options.Tileset && painting_ && options.Tileset->DungeonColumns > 0)
        options.Tileset->Level = &*painting_;
    if (backgroundExport_->Running()) {
        ShowInStatusBar(
            QStringLiteral("An export is running: wait for its end, or cancel it (Esc)"));
        return;
    }
    if (options.Tileset && options.Tileset->DungeonColumns > 0 &&
        options.Tileset->Formats.Has(ExportFormat::DungeonImage)) {
        // Checked here, so that a refusal is shown as at once as any other.
        CheckTilesetOptions(*options.Tileset);
        StartBackgroundExport(folder, options);
        return;
    }
    // Rendered again from the document and its seed, which gives exactly the pixels on
    // screen; nothing is written unless every file of the set could be made.
    ExportRun run;
    run.Work.Jobs = exportJobs_;
    const std::vector<ExportFile> files =
        PlanExport(session_.Doc(), session_.Doc().Seed, options, run);
    RefuseWritingOverPainting(folder, session_.Painting(), files);
    // What the export mended of an earlier one, or waited for, is told with its result.
    QStringList notices;
    ExportWriteHooks hooks;
    hooks.Notice = [&notices](const QString& notice) { notices << notice; };
    const std::vector<ReplacedLink> links =
        WriteExport(folder, files, {}, kExportLockWait, hooks, run);
    QStringList names;
    for (const ExportFile& file : files)
        names.append(file.Name);
    ReportExport(folder, names, links, notices);
}

void MainWindow::StartBackgroundExport(const QString& folder, const ExportOptions& options) {
    backgroundExport_->Progressed = [this](int32_t done, int32_t total) {
        exportProgress_->setMaximum(total);
        exportProgress_->setValue(done);
    };
    backgroundExport_->Finished = [this, folder](const ExportOutcome& outcome) {
        EndBackgroundExport(folder, outcome);
    };
    // The document as it is now: edits made while the export runs are not in its files. One
    // core is left to the window unless the user chose the number of threads, so that typing
    // in the form keeps its pace.
    const int32_t jobs = exportJobs_ > 0 ? exportJobs_ : std::max(1, AvailableCores() - 1);
    backgroundExport_->Start(
        session_.Doc(), session_.Doc().Seed, options, folder, jobs,
        [folder, painting = session_.Painting()](const std::vector<ExportFile>& files) {
            RefuseWritingOverPainting(folder, painting, files);
        });
    exportProgress_->setRange(0, 0);  // busy until the first file is counted
    statusBar()->insertPermanentWidget(0, exportProgress_);
    statusBar()->insertPermanentWidget(1, cancelExport_);
    exportProgress_->show();
    cancelExport_->show();
    cancelExportKey_->setEnabled(true);
    ShowInStatusBar(QStringLiteral("Exporting to %1…").arg(QDir::toNativeSeparators(folder)));
}

void MainWindow::EndBackgroundExport(const QString& folder, const ExportOutcome& outcome) {
    statusBar()->removeWidget(exportProgress_);
    statusBar()->removeWidget(cancelExport_);
    cancelExportKey_->setEnabled(false);
    if (outcome.Cancelled) {
        ShowInStatusBar(QStringLiteral("Export cancelled: %1 keeps its files")
                            .arg(QDir::toNativeSeparators(folder)));
    } else if (!outcome.Error.isEmpty()) {
        ShowInStatusBar(QString());
        dialogs_.ShowError(this, outcome.Error);
    } else {
        ReportExport(folder, outcome.Names, outcome.Links, outcome.Notices);
    }
}

void MainWindow::ReportExport(const QString& folder, const QStringList& names_written,
                              const std::vector<ReplacedLink>& links, const QStringList& notices) {
    // A whole tileset's names would crowd out where they went.
    QString names = QStringLiteral("%1 files").arg(names_written.size());
    if (static_cast<size_t>(names_written.size()) <= kNamedExportFiles) {
        names.clear();
        for (qsizetype i = 0; i < names_written.size(); ++i) {
            if (i > 0) {
                names +=
                    i + 1 == names_written.size() ? QStringLiteral(" and ") : QStringLiteral(", ");
            }
            names += names_written[i];
        }
    }
    QString said = QStringLiteral("Exported %1 to %2").arg(names, QDir::toNativeSeparators(folder));
    for (const ReplacedLink& link : links)
        said += QStringLiteral("; ") + LinkNotice(link);
    for (const QString& notice : notices)
        said += QStringLiteral("; ") + notice;
    if (openFolderAfterExport_ && !dialogs_.OpenInShell(folder)) {
        said += QStringLiteral("; no file manager could be opened");
    }
    ShowInStatusBar(said);
}

}  // namespace tessarine
