#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>

#include "export/tileset_options_text.h"
#include "presets/resume_file.h"
#include "render/screen_pixels.h"
#include "settings/file_messages.h"
#include "settings/settings_file.h"
#include "ui/map_window.h"
#include "ui/material_dialog.h"
#include "ui/program_name.h"

namespace tessarine {

MainWindow::MainWindow(UserDialogs& dialogs, const DataFolder& folder, RandomSource& seeds,
                       QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      folder_(folder),
      session_(seeds),
      resumeFile_(folder),
      paletteFolder_(folder.Root) {
    CreateForm();
    CreateMenus();
    CreateStatusBar();
    StartUp();
    setAcceptDrops(true);
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    // A running export stops, and its thread ends, while what it reports to still exists.
    delete backgroundExport_;
    backgroundExport_ = nullptr;
    qApp->removeEventFilter(this);
    // The controls are destroyed after this window's members; an edit losing its focus on the
    // way must not reach a handler any more.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

// ---------------------------------------------------------------------------------------
// Start-up, the first tick, close

void MainWindow::StartUp() {
    setWindowTitle(MainWindowTitle());

    // A "Colors.txt" that cannot be read must not keep the window from starting: the user
    // is told, and starts with no custom colours.
    RunAction([this] { colorsFile_.Read(); });
    // Lines that are no colour are reported once, here, and never keep the dialog from
    // opening: their slots start empty.
    if (const QStringList problems = colorsFile_.Problems(); !problems.isEmpty()) {
        dialogs_.ShowError(this, problems.join(QLatin1Char('\n')));
    }
    RunAction([this] { RefreshPresetList(); });

    tilesetExport_.Options = MapWindow::ShownTilesetOptions();
    RunAction([this] {
        const Settings settings = ReadSettings(folder_.SettingsFile());
        session_.SetKeepNoise(settings.KeepNoise);
        mapWindowSize_ = settings.MapWindow;
        openFolderAfterExport_ = settings.OpenFolderAfterExport;
        // A choice that cannot be read is forgotten: the dialog starts from the map window.
        if (const auto options = ParseTilesetOptionsText(settings.TilesetExport)) {
            tilesetExport_.Options = *options;
            tilesetExport_.Folder = settings.TilesetFolder;
            tilesetRemembered_ = true;
        }
    });
    RefreshCommands();
    ShowDocument();
    SetHints();
    tilesExport_.Folder = QDir::toNativeSeparators(folder_.Tiles);
    if (tilesetExport_.Folder.isEmpty())
        tilesetExport_.Folder = QDir::toNativeSeparators(folder_.Tiles);

    startTimer_.setSingleShot(true);
    startTimer_.setInterval(10);
    connect(&startTimer_, &QTimer::timeout, this, [this] { FinishStartup(); });
    startTimer_.start();
}

void MainWindow::FinishStartup() {
    startTimer_.stop();
    session_.Start();
    ResumeSession();
    RestorePainting();
    ShowDocument();
    session_.SetReady();
    Regenerate();
}

void MainWindow::changeEvent(QEvent* event) {
    // Back from another program, which may have changed the presets: a folder the system
    // cannot watch (a network share, say) is read again here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FollowPresetFolder();
    QMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closed with the program, the map window remembers its size as when closed alone.
    if (mapWindow_ != nullptr && mapWindow_->isVisible()) mapWindow_->close();
    SaveCustomColors();
    SaveSession();
    event->accept();
}

namespace {

// The one local file a drag carries, if that is what it carries.
std::optional<QString> DraggedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
    return urls.front().toLocalFile();
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (DraggedFile(event->mimeData())) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const std::optional<QString> path = DraggedFile(event->mimeData());
    if (!path) return;
    event->acceptProposedAction();
    RunAction([this, &path] { OpenDroppedFile(*path); });
}

void MainWindow::ResumeSession() {
    bool resumed = false;
    try {
        resumed = resumeFile_.Restore(session_);
    } catch (const std::exception& e) {
        // Once, here; the file is replaced by this run's document when the window closes,
        // unless it may not be written, which the user now knows.
        dialogs_.ShowError(
            this, QStringLiteral("The last session could not be restored from "
                                 "%1: %2. The tiles start from the defaults")
                      .arg(ShownFileName(resumeFile_.Path()), QString::fromUtf8(e.what())));
        return;
    }
    if (resumed && !session_.PresetName().isEmpty()) {
        presetList_->SetItemIndex(presetList_->IndexOf(session_.PresetName(), Qt::CaseSensitive));
    }
}

void MainWindow::SaveSession() {
    RunAction([this] {
        if (const auto link = resumeFile_.Save(session_)) {
            dialogs_.ShowInformation(this, QStringLiteral("Session"), LinkNotice(*link));
        }
    });
}

void MainWindow::SaveCustomColors() {
    // A file that cannot be written is reported, and the window closes all the same: keeping
    // it open would only fail the same way at every further attempt.
    RunAction([this] {
        // The window is going: the status bar would not be seen.
        if (const auto link = colorsFile_.Save()) {
            dialogs_.ShowInformation(this, QStringLiteral("Custom colours"), LinkNotice(*link));
        }
    });
}

// ---------------------------------------------------------------------------------------
// The flow of an edit: Perform, then ShowAndRender

void MainWindow::Perform(const QString& name, const Operation& operation, Change change,
                         const void* source) {
    RunAction([&] {
        if (session_.Perform(name, operation, change, source)) ShowAndRender();
    });
}

void MainWindow::ShowAndRender() {
    ShowDocument();
    Regenerate();
}

void MainWindow::ShowDocument() {
    const Document& doc = session_.Doc();
    const TileParameters& p = doc.Tile.Params;
    auto show = [this](NumericControl& control, int32_t value) {
        // The up-down follows the document; the edit being typed into keeps what the user
        // typed ("300" while the channel uses 30), every other edit shows the value in use.
        control.upDown->SetPosition(value);
        const QString shown = QString::number(value);
        if (control.edit != typedInto_ && control.edit->Text() != shown) {
            control.edit->SetText(shown);
        }
    };
    tileSizeChoice_->SetItemIndex(doc.TileSizeItem);
    ShowChoice(CommandId::TileSize, doc.Tile.Params.TileSize);
    if (doc.PlatesItem >= 0) platesList_->SetItemIndex(doc.PlatesItem);
    show(mortarSize_, doc.MortarPosition);
    show(seamSize_, doc.SeamPosition);
    for (ColorGroup group :
         {ColorGroup::Brick, ColorGroup::Mortar, ColorGroup::Plate, ColorGroup::Seam}) {
        const TColor color = GroupColor(p, group);
        ColorGroupControls& g = Group(group);
        g.panel->SetColor(color);
        show(g.channels[0], GetRed(color));
        show(g.channels[1], GetGreen(color));
        show(g.channels[2], GetBlue(color));
    }
    for (size_t i = 0; i < kFactors.size(); ++i)
        show(factors_[i], p.*kFactors[i].Field);
    if (materialDialog_ != nullptr) materialDialog_->Show(doc);
    ShowStatus();
}

void MainWindow::ShowStatus() {
    const Document& doc = session_.Doc();
    seedLabel_->setText(QStringLiteral("Noise seed %1 (%2)")
                            .arg(doc.Seed)
                            .arg(session_.KeepNoise() ? QStringLiteral("kept while editing")
                                                      : QStringLiteral("new at every change")));
    const int32_t size = doc.Tile.Params.TileSize;
    tileSizeLabel_->setText(QStringLiteral("Tile size %1 x %1").arg(size));
    paletteStrip_->Show(doc.Palette, doc.Dither);
    ShowPresetLabel();
    RefreshCommands();
}

void MainWindow::ShowPresetLabel() {
    const QString mark = session_.PresetChanged() ? QStringLiteral(" (changed)") : QString();
    const QString name = session_.PresetName().isEmpty()
                             ? QStringLiteral("No preset")
                             : QStringLiteral("Preset \"%1\"").arg(session_.PresetName());
    const int room =
        presetLabel_->contentsRect().width() - presetLabel_->fontMetrics().horizontalAdvance(mark);
    presetLabel_->setText(presetLabel_->fontMetrics().elidedText(name, Qt::ElideMiddle, room) +
                          mark);
    presetLabel_->setToolTip(session_.PresetName().isEmpty()
                                 ? QStringLiteral("The tiles come from no saved preset")
                                 : name + (mark.isEmpty() ? QStringLiteral(", as saved")
                                                          : QStringLiteral(", changed since it "
                                                                           "was loaded or saved")));
}

void MainWindow::Regenerate() {
    if (!session_.Ready()) return;
    const Document& doc = session_.Doc();
    // Variant 1 of the seed: the tiles every export writes for it.
    variants_.Use(doc, doc.Seed);
    const TileImages& tiles = variants_.Tiles(1)[0];
    wallView_->Show(tiles.Wall);
    floorView_->Show(tiles.Floor);
    roomView_->Show(doc.Tile.Params.TileSize, tiles, ScreenBackground(doc.Palette));
    // A hidden map shows nothing and costs nothing; it is given the document when opened.
    if (mapWindow_ != nullptr && mapWindow_->isVisible()) mapWindow_->ShowDocument(variants_);
    emit Rendered();
    // One painting pass for the three: Show marks each view, and the preview's immediate
    // repaint paints everything marked with it. Three repaints would each paint and flush.
    // The edit typed into has asked for a pass of its own and moves its cursor once this
    // returns; painted now, the views would be painted a second time in that pass. They join
    // it instead.
    if (typedInto_ == nullptr) roomView_->PaintNow();
}

// ---------------------------------------------------------------------------------------
// Edits that come from the views and the colour panels

void MainWindow::ChooseGroupColor(ColorGroup group) {
    RunAction([this, group] {
        // Slots that do not hold a number stop the dialog before it opens.
        std::array<int32_t, 16> custom = colorsFile_.Colors().Slots();
        const std::optional<TColor> chosen =
            dialogs_.ChooseColor(this, GroupColor(session_.Doc().Tile.Params, group), custom);
        if (!chosen) return;
        colorsFile_.Colors().StoreSlots(custom);
        const TColor color = *chosen;
        Perform(QStringLiteral("Color"),
                [group, color](Document& d) { SetGroupColor(d, group, color); });
    });
}

void MainWindow::EditWallLayout(Qt::MouseButton button, bool ctrl, QPoint position) {
    const int32_t size = session_.Doc().Tile.Params.TileSize;
    if (size <= 0) return;
    const std::optional<LayoutEdit> edit = WallViewEdit(button, ctrl);
    if (!edit) return;
    // The tile is stretched over the whole view, so a view pixel maps back by proportion;
    // for 16, 24, 32, 48 and 64 this is the same as dividing by the 12, 8, 6, 4 or 3 pixels
    // of a tile pixel, and no size can make it divide by zero.
    const int32_t tx = static_cast<int32_t>(int64_t{position.x()} * size / wallView_->width());
    const int32_t ty = static_cast<int32_t>(int64_t{position.y()} * size / wallView_->height());
    Perform(
        QStringLiteral("Brick layout"),
        [edit = *edit, tx, ty](Document& d) { EditBrickLayout(d, edit, tx, ty); }, Change::Pick);
}

void MainWindow::ShowInStatusBar(const QString& message) {
    statusBar()->showMessage(message);
}

bool MainWindow::RunAction(const std::function<void()>& action) {
    return RunReportingErrors(dialogs_, this, action);
}

}  // namespace tessarine
