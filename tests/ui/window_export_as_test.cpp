// "Export tiles as..." and "Export tileset...": what the dialogs choose is what lands in the
// folder, pixel for pixel what the views show, and a choice that cannot be exported is shown
// with nothing written.

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonObject>
#include <QScopeGuard>
#include <QStatusBar>
#include <functional>
#include <map>
#include <string>

#include "editor/document_operations.h"
#include "export/export_plan.h"
#include "render/room_preview.h"
#include "support/file_test_helpers.h"
#include "support/tiled_reading.h"
#include "support/to_qimage.h"
#include "ui/controls/look.h"
#include "ui/map_window.h"
#include "window_fixture.h"

namespace tessarine::testing {
namespace {

using filetest::Entries;
using filetest::ReadBytes;
using filetest::Snapshot;
using filetest::Tree;

// pixelColor converts from whatever format the decoder chose, so a PNG and a BMP of the same tile
// give equal bitmaps even if QImage stores them differently.
Bitmap ToBitmap(const QImage& image) {
    Bitmap bitmap(image.width(), image.height());
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y)
            bitmap.SetPixel(x, y, FromQColor(image.pixelColor(x, y)));
    }
    return bitmap;
}

// The pixels of `part` within `image`, its top-left corner at `at`.
bool Holds(const QImage& image, QPoint at, const Bitmap& part) {
    // Only the area under `part` is read, so an extruded border around a tile does not count. The
    // caller checks the image's size first, which keeps at + x and at + y inside it.
    for (int x = 0; x < part.Width(); ++x) {
        for (int y = 0; y < part.Height(); ++y) {
            if (FromQColor(image.pixelColor(at.x() + x, at.y() + y)) != part.Pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// A zoom view shows each tile pixel as a block of 192 / size view pixels of its colour.
bool ShowsEnlarged(const QImage& view, const Bitmap& tile) {
    // Integer division: a 48 px tile in a 192 px view has blocks of 4, so view pixel 13 must show
    // tile pixel 3. The view's width has to be a multiple of the tile's, or x / block would run
    // past the tile's last pixel.
    const int block = view.width() / tile.Width();
    for (int x = 0; x < view.width(); ++x) {
        for (int y = 0; y < view.height(); ++y) {
            if (FromQColor(view.pixelColor(x, y)) != tile.Pixel(x / block, y / block)) {
                return false;
            }
        }
    }
    return true;
}

// The width and height a Tiled map file gives its map.
QSize TmxMapSize(const QString& path) {
    const exporttest::ReadMap map = exporttest::ReadTmx(QByteArray::fromStdString(ReadBytes(path)));
    return {map.Width, map.Height};
}

// The JSON counterpart of TmxMapSize. A missing or non-numeric member reads as 0, a side that no
// case expects, so a damaged map fails the comparison.
QSize TmjMapSize(const QString& path) {
    const QJsonObject map = exporttest::ReadJson(QByteArray::fromStdString(ReadBytes(path)));
    return {map.value("width").toInt(), map.value("height").toInt()};
}

// The side of the room the preview shows: as many tiles as fit in 384 - 64 pixels.
int PreviewSide(int size) {
    // The division rounds down to whole tiles: 320 / 32 = 10, 320 / 48 = 6 and 320 / 64 = 5.
    return (kPreviewSize - 64) / size;
}

class ExportAsTest : public WindowTest {
  protected:
    // Form() is asked at each call, so the message comes from the window of the current round and
    // not from one started earlier.
    QString Message() { return Form().statusBar()->currentMessage(); }
};

// Each case is exported through the shortcut and checked twice: the bytes against a plan made here
// with the same options, then the decoded image and maps against the tiles on screen and the
// expected room. The second check does not lean on the planner, so a mistake in the plan itself
// shows up too.
TEST_F(ExportAsTest, TilesetDialogChoicesAreWhatTheFolderGets) {
    struct Case {
        const char* what;
        int size;
        TilesetOptions options;
        // In the order of the plan, because the list is compared in sequence and also joined into
        // the expected status message.
        QStringList written;
        QSize room;
    };
    // The options start with variants, extrusion, room columns and room rows. An empty list keeps
    // the defaults, which here mean four files and the preview's room, 6 x 6 at 48 px. The last
    // case sits on the accepted limits; one step further (17 variants, 5 px, sides of 2 or 257) is
    // refused in ChoicesThatCannotBeExportedAreShownAndWriteNothing.
    const Case cases[] = {
        {"3 variants, 2 px, a 20 x 12 room, the image and the Tiled map",
         32,
         {3, 2, 20, 12, {ExportFormat::TilesetImage, ExportFormat::TiledRoom}},
         {"Tileset.png", "Room.tmx"},
         {20, 12}},
        {"the preview's room and every file",
         48,
         {},
         {"Tileset.png", "Tileset.tsx", "Room.tmx", "Room.tmj"},
         {PreviewSide(48), PreviewSide(48)}},
        {"16 variants, 4 px, the largest and smallest sides, the JSON map alone",
         64,
         {16, 4, 3, 256, {ExportFormat::TiledRoomJson}},
         {"Room.tmj"},
         {3, 256}},
    };
    // Numbers the folders, so files written by one case cannot turn up in the listing of the next.
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindow& form = Start();
        ChooseTileSize(c.size);
        // The classic look, whose layout the checks below read.
        Ui(form).Perform("Look", [](Document& d) { SetLook(d, Look::Classic); });
        // A folder with an older set and a file of the user's own: only the files of this set
        // are replaced.
        const QString folder = dir_.filePath(QString("game/tiles %1").arg(++round));
        WriteFile(folder + "/notes.txt", "mine");
        // The first two cases export a Room.tmx and must replace this text; the third writes
        // Room.tmj alone and must leave it as it is.
        WriteFile(folder + "/Room.tmx", "an older map");
        // A copy, not a reference: it is compared with the document after the export and is also
        // what the expected plan is made from.
        const Document before = Ui(form).Doc();
        const int regenerations = Regenerations();

        // The answer has to be queued before the key is pressed, because the dialog asks for it
        // while keyClick is still running. A dialog that finds no answer counts as cancelled.
        dialogs_.tilesetExportAnswers.push_back(TilesetExportChoice{folder, c.options});
        // The key goes to a text field and not to the window, so the shortcut also has to work
        // from inside an edit.
        QTest::keyClick(Ui(form).BrickRed().edit, Qt::Key_E,
                        Qt::ControlModifier | Qt::ShiftModifier);

        ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors[0].toStdString();
        // An answer left in the queue means that no dialog came to take it, and the file checks
        // below would then only report confusing follow-up failures.
        ASSERT_TRUE(dialogs_.tilesetExportAnswers.empty()) << "Ctrl+Shift+E opens the dialog";
        EXPECT_EQ(Ui(form).Doc(), before);
        EXPECT_EQ(Regenerations(), regenerations) << "exporting changes nothing on screen";

        ExportOptions options;
        // Leaves the separate tile files out, so the plan holds nothing but the tileset's own
        // files.
        options.Tiles = false;
        options.Tileset = c.options;
        const std::vector<ExportFile> expected = PlanExport(before, before.Seed, options);
        QStringList names;
        // Compares whole files byte for byte and collects the names in plan order for the check
        // against c.written.
        for (const ExportFile& file : expected) {
            names.append(file.Name);
            EXPECT_EQ(ReadFile(folder + "/" + file.Name), ContentOf(file).toStdString())
                << file.Name.toStdString();
        }
        EXPECT_EQ(names, c.written);
        // What the folder held before plus what was written. In the first case Room.tmx is in both
        // lists, so it is reduced to one before sorting; the result is Room.tmx, Tileset.png,
        // notes.txt, as capitals sort before small letters.
        QStringList entries = c.written + QStringList{"notes.txt", "Room.tmx"};
        entries.removeDuplicates();
        entries.sort();
        EXPECT_EQ(Entries(folder), entries);
        EXPECT_EQ(ReadFile(folder + "/notes.txt"), "mine");
        if (!c.written.contains("Room.tmx")) {
            EXPECT_EQ(ReadFile(folder + "/Room.tmx"), "an older map");
        }

        // The distance from one tile to the next: the tile with its extruded border on both sides.
        // In the first case that is 32 + 2 * 2 = 36.
        const int pitch = c.size + 2 * c.options.Extrude;
        if (c.written.contains("Tileset.png")) {
            const QImage image(folder + "/Tileset.png", "PNG");
            // One column for each variant and three rows, so 3 variants at a pitch of 36 give 108
            // x 108. It is an ASSERT because Holds reads pixels at fixed places and needs them to
            // exist.
            ASSERT_EQ(image.size(), QSize(c.options.Variants * pitch, 3 * pitch));
            // Variant 1 is the tiles on screen: wall, wall-top and floor down the first column.
            const int p = c.options.Extrude;
            // The offset p skips the border at the left and top of a cell. With a pitch of 36 and
            // 2 px of extrusion the wall starts at (2, 2), the wall-top at (2, 38) and the floor
            // at (2, 74).
            EXPECT_TRUE(Holds(image, {p, p}, Ui(form).Tiles().Wall));
            EXPECT_TRUE(Holds(image, {p, p + pitch}, Ui(form).Tiles().WallTop));
            EXPECT_TRUE(Holds(image, {p, p + 2 * pitch}, Ui(form).Tiles().Floor));
        }
        if (c.written.contains("Room.tmx")) {
            EXPECT_EQ(TmxMapSize(folder + "/Room.tmx"), c.room);
        }
        if (c.written.contains("Room.tmj")) {
            EXPECT_EQ(TmjMapSize(folder + "/Room.tmj"), c.room);
        }

        QString said = "Exported " + c.written.join(", ") + " to " + folder + "/";
        // The last name is joined with "and": "Tileset.png and Room.tmx", or "Tileset.png,
        // Tileset.tsx, Room.tmx and Room.tmj". A single file keeps the plain form above, since it
        // has no names to put before the "and".
        if (c.written.size() > 1) {
            said = "Exported " + c.written.mid(0, c.written.size() - 1).join(", ") + " and " +
                   c.written.last() + " to " + folder + "/";
        }
        // A set of more than four files is counted, so the folder still shows.
        if (c.written.size() > 4) {
            said = QString("Exported %1 files to %2/").arg(c.written.size()).arg(folder);
        }
        EXPECT_EQ(Message(), said);
        // back() on an empty vector is undefined, so the test has to stop here if no folder was
        // passed to the shell.
        ASSERT_FALSE(dialogs_.shellPaths.empty());
        // The path ends in a slash although the choice was entered without one.
        EXPECT_EQ(dialogs_.shellPaths.back(), folder + "/");
    }
    EXPECT_FALSE(QFileInfo::exists(folders_.Tiles)) << "only the chosen folders are written";
}

// The files are decoded from disk and compared with what the window draws, so the format, the
// folder rules and the pixels are checked in one pass. The cases enter a folder as an absolute
// path with and without a closing slash, as a relative one that lands under folders_.Root, and as
// one under the home folder.
TEST_F(ExportAsTest, TilesAsWritesThePixelsOfTheViewsInTheChosenFormat) {
    struct Case {
        ImageFormat format;
        int size;
        QString entered;  // as typed into the dialog
        QString folder;   // where the files go
        const char* extension;
        const char* decoder;
        // The extension alone would not show that the chosen format was really used.
        std::string magic;  // the first bytes of such a file
    };
    const Case cases[] = {
        {ImageFormat::Png, 32, dir_.filePath("out/png"), dir_.filePath("out/png/"), ".png", "PNG",
         "\x89PNG"},
        {ImageFormat::Png, 64, "mine", folders_.Root + "mine/", ".png", "PNG", "\x89PNG"},
        {ImageFormat::Bmp, 48, dir_.filePath("out/bmp/"), dir_.filePath("out/bmp/"), ".bmp", "BMP",
         "BM"},
        {ImageFormat::Bmp, 32, "~/from home", dir_.filePath("home/from home/"), ".bmp", "BMP",
         "BM"},
    };
    // The home folder of this test, for a folder entered as "~/...".
    const QByteArray home = qgetenv("HOME");
    // Set before the first case, as a folder starting with "~/" is resolved against HOME during
    // the export.
    qputenv("HOME", QFile::encodeName(dir_.filePath("home")));
    // Puts HOME back also when an ASSERT leaves the test early. The guard refers to `home`, which
    // is declared before it and therefore outlives it.
    const auto restore = qScopeGuard([&home] { qputenv("HOME", home); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        MainWindow& form = Start();
        ChooseTileSize(c.size);
        dialogs_.tilesExportAnswers.push_back(TilesExportChoice{c.entered, c.format});
        Ui(form).Action(CommandId::ExportTilesAs)->trigger();
        ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors[0].toStdString();

        const QString ext = c.extension;
        // The listing must match exactly, so a stray fourth file fails too. Each case has a folder
        // of its own, which keeps the PNG files of one out of the listing of another.
        EXPECT_EQ(Entries(c.folder), (QStringList{"Floor" + ext, "Wall" + ext, "Wall_top" + ext}));
        TileImages written;
        // std::pair deduces const char* for the names, so the three pairs share one type although
        // the literals differ in length. `tile` points into `written`, which the loop fills for
        // the comparisons below.
        for (auto [name, tile] :
             {std::pair{"Wall", &written.Wall}, std::pair{"Wall_top", &written.WallTop},
              std::pair{"Floor", &written.Floor}}) {
            const QString path = c.folder + name + ext;
            EXPECT_EQ(ReadFile(path).substr(0, c.magic.size()), c.magic) << name;
            // The decoder is named, so Qt does not have to guess it. A file that cannot be decoded
            // gives a null image of size 0 x 0, which the size check catches.
            const QImage image(path, c.decoder);
            ASSERT_EQ(image.size(), QSize(c.size, c.size)) << name;
            *tile = ToBitmap(image);
        }
        // The zoom views show the wall and the floor; the wall-top is seen in the room preview,
        // which the written tiles compose to exactly.
        EXPECT_TRUE(ShowsEnlarged(Ui(form).WallView()->grab().toImage(), written.Wall));
        EXPECT_TRUE(ShowsEnlarged(Ui(form).FloorView()->grab().toImage(), written.Floor));
        // The room is composed again from the decoded files, so a wrong wall-top, which neither
        // zoom view shows, would make the pictures differ.
        Bitmap preview(kPreviewSize, kPreviewSize);
        ComposePreview(c.size, written, preview);
        // QImage's comparison also needs equal formats, and the format of a grabbed pixmap depends
        // on the platform, so it is converted first.
        EXPECT_EQ(Ui(form).RoomView()->grab().toImage().convertToFormat(QImage::Format_RGB32),
                  ToQImage(preview));

        // %1 stands three times and is replaced each time, which gives "Wall.bmp, Wall_top.bmp and
        // Floor.bmp".
        EXPECT_EQ(Message(),
                  QString("Exported Wall%1, Wall_top%1 and Floor%1 to %2").arg(ext, c.folder));
        EXPECT_EQ(dialogs_.shellPaths.back(), c.folder);
    }
    EXPECT_FALSE(QFileInfo::exists(folders_.Tiles));
}

TEST_F(ExportAsTest, DialogsOfferTheTilesFolderFirstThenTheLastChoiceAndCancelWritesNothing) {
    MainWindow& form = Start();
    // Taken once the window is up, so files that starting it may create are not blamed on the
    // dialogs.
    const Tree files = Snapshot(dir_.path());
    Ui(form).Action(CommandId::ExportTilesAs)->trigger();
    Ui(form).Action(CommandId::ExportTileset)->trigger();
    // No answers are queued, so both dialogs are cancelled and the fixture notes them here in the
    // order they came.
    EXPECT_EQ(dialogs_.unanswered,
              (std::vector<std::string>{"ChooseTilesExport", "ChooseTilesetExport"}));
    ASSERT_EQ(dialogs_.tilesExportCalls.size(), 1u);
    EXPECT_EQ(dialogs_.tilesExportCalls[0], (TilesExportChoice{folders_.Tiles, ImageFormat::Png}));
    ASSERT_EQ(dialogs_.tilesetExportCalls.size(), 1u);
    EXPECT_EQ(dialogs_.tilesetExportCalls[0].initial,
              (TilesetExportChoice{folders_.Tiles, MapWindow::ShownTilesetOptions()}));
    EXPECT_EQ(dialogs_.tilesetExportCalls[0].previewRoom, PreviewSide(32));
    EXPECT_TRUE(Snapshot(dir_.path()) == files) << "a cancelled dialog wrote something";
    EXPECT_EQ(dialogs_.calls,
              (std::vector<std::string>{"ChooseTilesExport", "ChooseTilesetExport"}));
    EXPECT_TRUE(Message().isEmpty());

    // A choice is offered again next time, also one the export refused.
    ChooseTileSize(64);
    const TilesExportChoice bmp{dir_.filePath("bmp"), ImageFormat::Bmp};
    // 17 variants are one more than an export takes, so this choice is refused after the dialog
    // has returned it.
    const TilesetExportChoice tooMany{
        dir_.filePath("set"),
        {17,
         1,
         20,
         12,
         {ExportFormat::TilesetImage, ExportFormat::TiledTileset, ExportFormat::TiledRoomJson}}};
    // The first round takes the two choices, the second cancels. The calls of the second round
    // therefore show what was remembered from the first.
    dialogs_.tilesExportAnswers = {bmp, std::nullopt};
    dialogs_.tilesetExportAnswers = {tooMany, std::nullopt};
    for (int i = 0; i < 2; ++i) {
        Ui(form).Action(CommandId::ExportTilesAs)->trigger();
        Ui(form).Action(CommandId::ExportTileset)->trigger();
    }
    EXPECT_EQ(dialogs_.tilesExportCalls.back(), bmp);
    EXPECT_EQ(dialogs_.tilesetExportCalls.back().initial, tooMany);
    EXPECT_EQ(dialogs_.tilesetExportCalls.back().previewRoom, PreviewSide(64));
    // The one error comes from the 17 variants in the first round; the BMP export and the two
    // cancelled dialogs add none.
    EXPECT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("set")));
}

// Until a tileset is exported, the dialog offers what the map window shows: its variants, its
// dungeon and the document's look, also after a look chosen in the dialog; an exported choice
// is offered again in the next run, from Settings.txt, and a line there that cannot be read
// falls back to the map window's without a word.
TEST_F(ExportAsTest, TheTilesetDialogStartsFromTheMapWindowAndRemembersTheLastExport) {
    MainWindow& form = Start();
    Ui(form).Perform("Look", [](Document& d) { SetLook(d, Look::TopDown); });
    Ui(form).Action(CommandId::ExportTileset)->trigger();
    ASSERT_EQ(dialogs_.tilesetExportCalls.size(), 1u);
    // This refers into the list of recorded calls, which may move its elements when the next
    // dialog is added, so it is read only before the second trigger.
    const TilesetOptions& first = dialogs_.tilesetExportCalls[0].initial.Options;
    EXPECT_EQ(first.Variants, MapWindow::kVariants);
    EXPECT_EQ(first.DungeonColumns, MapWindow::kColumns);
    EXPECT_EQ(first.DungeonRows, MapWindow::kRows);
    // No look of its own means the document's look, which the dialog is given separately as
    // documentLook.
    EXPECT_EQ(first.TileLook, std::nullopt);
    EXPECT_EQ(dialogs_.tilesetExportCalls[0].documentLook, Look::TopDown);

    TilesetOptions chosen{6, 2, 10, 8, {ExportFormat::TilesetImage, ExportFormat::Godot4}, 32, 20};
    // Differs from the document's TopDown, so a look carried over from the export could not be
    // mistaken for the document's.
    chosen.TileLook = Look::Classic;
    const QString folder = dir_.filePath("game/tiles");
    dialogs_.tilesetExportAnswers = {TilesetExportChoice{folder, chosen}};
    Ui(form).Action(CommandId::ExportTileset)->trigger();
    ASSERT_EQ(dialogs_.errors, std::vector<QString>{});
    EXPECT_TRUE(QFileInfo::exists(folder + "/Map_godot4.tscn"));
    // Changed after the export, so the next dialog must follow the document here while it keeps
    // the other options of the last export.
    Ui(form).Perform("Look", [](Document& d) { SetLook(d, Look::ThreeQuarter); });
    Ui(form).Action(CommandId::ExportTileset)->trigger();
    TilesetOptions offered = chosen;
    offered.TileLook.reset();  // the map window's look, not the one exported last
    EXPECT_EQ(dialogs_.tilesetExportCalls.back().initial, (TilesetExportChoice{folder, offered}));
    EXPECT_EQ(dialogs_.tilesetExportCalls.back().documentLook, Look::ThreeQuarter);

    // The old window has to be gone before the next run starts. `form` refers to it and must not
    // be used from here on, which is why the lines below go through Form().
    form_.reset();
    Start();
    Ui(Form()).Action(CommandId::ExportTileset)->trigger();
    EXPECT_EQ(dialogs_.tilesetExportCalls.back().initial, (TilesetExportChoice{folder, offered}));

    // The undamaged text. Each round edits a fresh copy, so a single line is wrong at a time.
    const std::string settings = ReadFile(ProgramPath("Settings.txt"));
    for (const char* damage : {"variants=99", "files=Tileset.png,Nothing.txt", "dungeon=8x8"}) {
        SCOPED_TRACE(damage);
        std::string text = settings;
        const std::string key = std::string(damage).substr(0, std::string(damage).find('='));
        const size_t at = text.find(key + "=");
        ASSERT_NE(at, std::string::npos) << settings;
        // Replaces the key and its value up to the next space or carriage return, so "variants=6"
        // becomes "variants=99" and the rest of the line stays.
        text.replace(at, text.find_first_of(" \r", at) - at, damage);
        WriteFile(ProgramPath("Settings.txt"), text);
        form_.reset();
        Start();
        Ui(Form()).Action(CommandId::ExportTileset)->trigger();
        // One unreadable line drops the saved options as a whole: the dialog shows the map
        // window's set and not a mix of saved and default values.
        EXPECT_EQ(dialogs_.tilesetExportCalls.back().initial.Options,
                  MapWindow::ShownTilesetOptions());
        EXPECT_EQ(dialogs_.errors, std::vector<QString>{});
    }
}

TEST_F(ExportAsTest, ChoicesThatCannotBeExportedAreShownAndWriteNothing) {
    const QString blocked = dir_.filePath("blocked");
    // Gives a braced list its type, so a case can name just the leading options: {2, 5} is 2
    // variants with 5 px of extrusion and defaults for the rest.
    auto tileset = [](TilesetOptions o) { return o; };
    // The pipeline's own words for options it refuses.
    auto refusal = [this](const TilesetOptions& o) {
        ExportOptions options;
        options.Tiles = false;
        options.Tileset = o;
        try {
            PlanExport(Ui(Form()).Doc(), Ui(Form()).Doc().Seed, options);
        } catch (const ExportOptionsError& error) {
            return QString::fromUtf8(error.what());
        }
        // Reached only when the planner accepts the options. ADD_FAILURE does not end the
        // function, so an empty text is returned, which the isEmpty check in the loop rejects as
        // well.
        ADD_FAILURE() << "the export took these options";
        return QString();
    };
    // A case fills either `tiles` or `set`. Without a `message` the expected text comes from
    // refusal(), which reads set->Options, so such a case must have a `set`.
    struct Case {
        const char* what;
        std::optional<TilesExportChoice> tiles;
        std::optional<TilesetExportChoice> set;
        std::function<QString()> message;
    };
    // The empty FormatSet has to be written out, since leaving it away would keep the default
    // files.
    const TilesetOptions noFile{1, 0, 0, 0, FormatSet{}};
    // Godot 4's files into a folder where one of their names is taken by a folder.
    const QString engine = dir_.filePath("engine");
    // If this folder were missing, the export below would have nothing to stop it. The other names
    // of the set are free in `engine`, so the snapshot also shows that none of them is left behind
    // when one cannot be created.
    ASSERT_TRUE(QDir().mkpath(engine + "/Map_godot4.tscn"));
    TilesetOptions godot4;
    godot4.Formats.Set(ExportFormat::Godot4);
    // The refused numbers lie just outside the limits: 0 and 17 variants, -1 and 5 px, sides of 2
    // and 257. "File exists" and "Is a directory" are the system's own error texts. A folder of
    // one space counts as no folder.
    const Case cases[] = {
        {"no variant", {}, TilesetExportChoice{dir_.filePath("a"), tileset({0})}, nullptr},
        {"17 variants", {}, TilesetExportChoice{dir_.filePath("a"), tileset({17})}, nullptr},
        {"extrusion of 5 px",
         {},
         TilesetExportChoice{dir_.filePath("a"), tileset({2, 5})},
         nullptr},
        {"negative extrusion",
         {},
         TilesetExportChoice{dir_.filePath("a"), tileset({2, -1})},
         nullptr},
        {"a room too narrow for walls",
         {},
         TilesetExportChoice{dir_.filePath("a"), tileset({1, 0, 2, 12})},
         nullptr},
        {"a room too high",
         {},
         TilesetExportChoice{dir_.filePath("a"), tileset({1, 0, 20, 257})},
         nullptr},
        {"a room of no rows",
         {},
         TilesetExportChoice{dir_.filePath("a"), tileset({1, 0, 12, 0})},
         nullptr},
        {"no file", {}, TilesetExportChoice{dir_.filePath("a"), noFile}, nullptr},
        {"a tileset where a file is",
         {},
         TilesetExportChoice{blocked, TilesetOptions{}},
         [&] { return "Cannot create folder " + blocked + "/: File exists"; }},
        {"Godot 4's map where a folder is",
         {},
         TilesetExportChoice{engine, godot4},
         [&] { return "Cannot create file " + engine + "/Map_godot4.tscn: Is a directory"; }},
        {"tiles where a file is",
         TilesExportChoice{blocked, ImageFormat::Png},
         {},
         [&] { return "Cannot create folder " + blocked + "/: File exists"; }},
        {"tiles into no folder",
         TilesExportChoice{" ", ImageFormat::Bmp},
         {},
         [] { return QString("No export folder: enter a folder or choose one with Browse"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindow& form = Start();
        // Written before the snapshot, so the blocking file belongs to the state that must stay
        // unchanged.
        WriteFile(blocked, "not a folder");
        const Tree files = Snapshot(dir_.path());
        const QString said = Message();
        // The lists belong to the fixture and live through the whole loop; without clearing them,
        // the count of one error would fail from the second case on.
        dialogs_.errors.clear();
        dialogs_.shellPaths.clear();

        if (c.tiles) {
            dialogs_.tilesExportAnswers.push_back(c.tiles);
            Ui(form).Action(CommandId::ExportTilesAs)->trigger();
        } else {
            dialogs_.tilesetExportAnswers.push_back(c.set);
            Ui(form).Action(CommandId::ExportTileset)->trigger();
        }

        const QString expected = c.message ? c.message() : refusal(c.set->Options);
        ASSERT_EQ(dialogs_.errors.size(), 1u);
        EXPECT_EQ(dialogs_.errors[0], expected);
        // Two empty texts would pass the comparison above, so an error without words is ruled out
        // here.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_TRUE(Snapshot(dir_.path()) == files) << "something was written";
        EXPECT_TRUE(dialogs_.shellPaths.empty());
        // A failed export leaves the status bar as it was and does not announce files that do not
        // exist.
        EXPECT_EQ(Message(), said);
    }
}

}  // namespace
}  // namespace tessarine::testing
