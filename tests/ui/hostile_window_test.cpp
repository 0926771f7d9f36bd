// Files users share and edit by hand, names they type, and folders in odd states, all through
// the window's own buttons. Whatever they hold, the window shows a clear message or gives the
// defined result, keeps its state and every file on disk as they were when it refuses, and goes
// on working.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStatusBar>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "editor/document.h"
#include "io/folder_lock.h"
#include "io/path_bytes.h"
#include "io/read_capped.h"
#include "io/temporary_file.h"
#include "io/text_file.h"
#include "model/range_error.h"
#include "presets/preset_loader.h"
#include "presets/preset_text.h"
#include "presets/preset_writer.h"
#include "settings/file_messages.h"
#include "support/file_test_helpers.h"
#include "support/render_count.h"
#include "support/scripted_dialogs.h"
#include "support/window_probe.h"
#include "ui/main_window.h"

namespace tessarine {
namespace {

using filetest::ReadBytes;
using filetest::RunningAsRoot;
using filetest::Snapshot;
using filetest::Tree;
using filetest::WriteBytes;
using testing::ScriptedDialogs;
using namespace std::string_literals;

// Random bytes without "<", so that no tag can be in them.
std::string BinaryGarbage(size_t size) {
    // The seed is fixed and the standard defines this generator's sequence, so a failing run can
    // be repeated with the same bytes.
    std::mt19937 generator(20200411);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(generator() % 256);
        // NUL bytes stay possible. A caller whose format cannot carry them has to replace them
        // itself, as the "Colors.txt" test does.
        if (c == '<') c = '>';
    }
    return bytes;
}

// A whole preset of a state that differs from the defaults nearly everywhere, so that a change
// of any value shows.
std::string BasePreset() {
    // The tags are laid over the defaults and the result is written out again, so the text is what
    // the window itself would save for this state. Tests therefore compare files with it byte for
    // byte.
    const Document state = LoadPresetText(
        "<size>48</size><mortar>2</mortar><plates>4</plates><seam>2</seam><brick_r>150</brick_r>"
        "<mortar_g>7</mortar_g><plate_b>99</plate_b><seam_r>1</seam_r><wall_light>150</wall_light>"
        "<floor_corner>3</floor_corner><count_2>3</count_2><grid_21>13</grid_21>"
        "<grid_22>27</grid_22><grid_23>44</grid_23><grid_41>-3</grid_41>",
        DefaultDocument());
    return BuildPresetText(state);
}

// Runs a real window on a temporary data folder with scripted dialogs. A test queues the answers
// it expects to be asked for, runs a command, then looks at the recorded messages, the document,
// the render count and the files.
class HostileWindow : public ::testing::Test {
  protected:
    // Tests that must prepare a file before the window starts override this with an empty body and
    // call it later through their own Start().
    void SetUp() override {
        form_ = std::make_unique<MainWindow>(dialogs_, folders_, random_);
        // Attached before startup finishes, so tests compare the count before and after an action
        // instead of relying on its absolute value.
        renders_ = std::make_unique<RenderCount>(*form_);
        form_->FinishStartup();
        ASSERT_TRUE(Ui(*form_).Ready());
    }

    MainWindow& Form() { return *form_; }

    // The name is appended directly, so the folder path has to end in a slash.
    QString PresetFile(const QString& name) const { return folders_.Presets + name + ".txt"; }

    // Overwrites an existing preset of that name. The window's list does not know of a new file
    // until RefreshPresetList() runs.
    void WritePreset(const QString& name, const std::string& bytes) {
        // True for a folder that already exists, so the helper can be called repeatedly. A failed
        // ASSERT in a helper leaves the helper, not the test that called it.
        ASSERT_TRUE(QDir().mkpath(folders_.Presets));
        WriteBytes(PresetFile(name), bytes);
    }

    // Changes the selection but loads nothing. A name that is not listed fails the test and leaves
    // the selection where it was.
    void Select(const QString& name) {
        const int index = Ui(Form()).PresetList()->IndexOf(name, Qt::CaseSensitive);
        ASSERT_GE(index, 0) << name.toStdString() << " is not listed";
        Ui(Form()).PresetList()->SetItemIndex(index);
    }

    // Selects and loads a preset that must load without a message.
    void LoadCleanly(const QString& name) {
        // Messages add up over a whole test, so the check is that none was added, not that the
        // list is empty.
        const size_t errors = dialogs_.errors.size();
        Select(name);
        Ui(Form()).LoadSelectedPreset();
        // The streamed text is evaluated on failure alone, so back() is not called on an empty
        // list when the preset loads well.
        ASSERT_EQ(dialogs_.errors.size(), errors)
            << "loading " << name.toStdString() << ": " << dialogs_.errors.back().toStdString();
    }

    // Empty when no message was shown, so it can be streamed into any failure text.
    QString LastError() const {
        return dialogs_.errors.empty() ? QString() : dialogs_.errors.back();
    }

    // Members are destroyed in reverse order, so the folder declared first is removed last, after
    // the window is gone.
    QTemporaryDir dir_;
    // Initialised from dir_, so it has to stay below it.
    DataFolder folders_ = DataFolder::At(dir_.path());
    // Declared before the window that uses it, so it is still there while the window is destroyed.
    ScriptedDialogs dialogs_;
    RandomSource random_{1};
    std::unique_ptr<MainWindow> form_;
    std::unique_ptr<RenderCount> renders_;
};

// -- Load -------------------------------------------------------------------------------------

struct LoadCase {
    // Used in failure messages; the file itself is named by the case's index.
    const char* name;
    // A std::string and not a char pointer, because some cases contain NUL bytes.
    std::string bytes;
    // The message the window shows, "%1" for the preset's path; none when the preset loads.
    const char* error;
    // For a preset that loads: what it leaves, compared with the state before it.
    std::function<void(const Document& before, const Document& after)> check;
};

// A case either has an error text and no check, or no error and a check. The test calls the check
// of every case that loads, and calling an empty std::function would throw.
std::vector<LoadCase> HostilePresets() {
    const std::string kRange = "Range check error";
    return {
        {"huge numbers",
         "<brick_r>99999999999</brick_r><grid_11>2147483647</grid_11>"
         "<plates>2147483647</plates><wall_noise>4294967296</wall_noise>",
         nullptr,
         [](const Document& before, const Document& after) {
             // Beyond 32 bits is no number: the value stays.
             EXPECT_EQ(after.Tile.Params.BrickColor, before.Tile.Params.BrickColor);
             // 4294967296 is 2 to the power of 32, one more than the largest unsigned 32-bit
             // number.
             EXPECT_EQ(after.Tile.Params.NoiseChance, before.Tile.Params.NoiseChance);
             // 2147483647 is the largest signed 32-bit number and is taken as it stands.
             EXPECT_EQ(after.Tile.Bricks.Grid(1, 1), INT32_MAX);
             EXPECT_EQ(after.Tile.Params.Plates, INT32_MAX);
             // The stored plate count takes the huge number, while the item chosen in the list
             // stays as it was.
             EXPECT_EQ(after.PlatesItem, before.PlatesItem);
         }},
        {"a control value beyond what an up-down holds", "<brick_g>2147483647</brick_g>",
         "Range check error", nullptr},
        {"negative numbers",
         "<brick_r>-5</brick_r><wall_light>-100</wall_light><grid_21>-2147483648</grid_21>"
         "<plates>-1</plates><seam>-7</seam>",
         nullptr,
         [](const Document&, const Document& after) {
             // The colour channel stops at 0 instead of wrapping round to a high value.
             EXPECT_EQ(GetRed(after.Tile.Params.BrickColor), 0);
             // The base preset sets wall_light to 150, so 100 is not merely the old value left
             // standing.
             EXPECT_EQ(after.Tile.Params.LightEdgeFactor, 100);
             // Grid positions and the plate count keep their sign and size, unlike the channel
             // above and the seam below, which ends at 0 for -7.
             EXPECT_EQ(after.Tile.Bricks.Grid(2, 1), INT32_MIN);
             EXPECT_EQ(after.Tile.Params.Plates, -1);
             EXPECT_EQ(after.Tile.Params.SeamSize, 0);
         }},
        {"layers 5", "<layers>5</layers>", "Range check error", nullptr},
        {"layers 0", "<layers>0</layers>", nullptr,
         [](const Document& before, const Document& after) {
             EXPECT_EQ(after.Tile.Params.Layers, 0);
             // The base preset moved several grid lines and set a count, so bricks computed anew
             // or reset would show up here.
             EXPECT_EQ(after.Tile.Bricks, before.Tile.Bricks) << "no course is computed";
         }},
        {"layers -1", "<layers>-1</layers><count_1>9</count_1>", nullptr,
         [](const Document& before, const Document& after) {
             EXPECT_EQ(after.Tile.Params.Layers, -1);
             // With fewer than one layer the count is not applied, and 9 brings no range error
             // either, although the next case has 6 refused.
             EXPECT_EQ(after.Tile.Bricks.BrickCount(1), before.Tile.Bricks.BrickCount(1));
         }},
        {"count 6", "<count_3>6</count_3>", "Range check error", nullptr},
        {"count 0", "<count_2>0</count_2>", nullptr,
         [](const Document&, const Document& after) {
             // The course is one brick from edge to edge.
             EXPECT_EQ(after.Tile.Bricks.BrickCount(2), 0);
             // A course has one rectangle more than its count, so a count of 0 still gives one.
             EXPECT_EQ(after.Tile.Bricks.RectCount(2), 1);
             EXPECT_EQ(after.Tile.Bricks.BrickRect(2, 1).Left, 0);
             // Right is the last column inside the brick: with the base preset's size of 48 it is
             // 47.
             EXPECT_EQ(after.Tile.Bricks.BrickRect(2, 1).Right, after.Tile.Params.TileSize - 1);
         }},
        {"size 0", "<size>0</size>", "Tile size 0 is not supported (1 to 1024)", nullptr},
        {"size -32", "<size>-32</size>", "Tile size -32 is not supported (1 to 1024)", nullptr},
        {"size 100000", "<size>100000</size>", "Tile size 100000 is not supported (1 to 1024)",
         nullptr},
        {"variation 5 with a size", "<size>64</size><variation>5</variation>",
         "Variation 5 is not supported (key variation, 0 to 4)", nullptr},
        {"variation -1", "<variation>-1</variation>",
         "Variation -1 is not supported (key variation, 0 to 4)", nullptr},
        {"variation 4", "<variation>4</variation>", nullptr,
         [](const Document& before, const Document& after) {
             // 4 is the highest variation accepted; 5 and -1 are refused above. The tile itself
             // does not depend on it here.
             EXPECT_EQ(after.Variation, 4);
             EXPECT_TRUE(after.Tile == before.Tile);
         }},
        {"binary garbage", BinaryGarbage(64 * 1024), nullptr,
         [](const Document& before, const Document& after) {
             // On failure EXPECT_PRED2 prints both documents, not just that they differ.
             EXPECT_PRED2(SameContent, after, before);
         }},
        {"a 10 MB file", std::string(10 * 1024 * 1024, '<') + "<brick_r>200</brick_r>",
         "File %1 is too large: 10485782 bytes, at most 1048576 bytes are read", nullptr},
        {"1 MiB of tags that never close, then one that does",
         [] {
             // This tag is 22 bytes long. The two size cases next to this one count on that:
             // 10485760 + 22 gives 10485782, and 22 + 1048576 - 21 gives 1048577.
             const std::string last = "<brick_r>200</brick_r>";
             std::string bytes;
             // The repeated piece is 14 bytes, the number in the condition. With a limit of
             // 1048576 it fits 74896 times, 1048544 bytes, and leaves room for the last tag; the
             // two have to be changed together.
             while (bytes.size() + 14 + last.size() <= kMaxTextFileSize)
                 bytes += "<size><brick_r";
             // Padded with 10 blanks to exactly the limit, so the file is still read. A search
             // that ran to the end of the text for each open tag would become very slow here.
             return bytes + last + std::string(kMaxTextFileSize - bytes.size() - last.size(), ' ');
         }(),
         nullptr,
         [](const Document& before, const Document& after) {
             // The value at the very end is found, although tens of thousands of brick_r openings
             // without a ">" come before it.
             EXPECT_EQ(GetRed(after.Tile.Params.BrickColor), 200);
             EXPECT_EQ(after.Tile.Params.TileSize, before.Tile.Params.TileSize);
         }},
        {"1 MiB and one byte", "<brick_r>200</brick_r>" + std::string(kMaxTextFileSize - 21, ' '),
         "File %1 is too large: 1048577 bytes, at most 1048576 bytes are read", nullptr},
        {"tags without ends", "<size>64\r\n<brick_r>10</brick_r>\r\n<layers>3", nullptr,
         [](const Document& before, const Document& after) {
             // A tag that is not closed keeps its old value and does not swallow the closed
             // brick_r that follows it.
             EXPECT_EQ(after.Tile.Params.TileSize, before.Tile.Params.TileSize);
             EXPECT_EQ(after.Tile.Params.Layers, before.Tile.Params.Layers);
             EXPECT_EQ(GetRed(after.Tile.Params.BrickColor), 10);
         }},
        {"nested tags", "<brick_r><brick_g>7</brick_g></brick_r><size><size>64</size></size>",
         nullptr,
         [](const Document& before, const Document& after) {
             // The value of brick_r is the text "<brick_g>7</brick_g>", which is no number, so red
             // stays, while the inner tag is found by its own name and sets green to 7.
             EXPECT_EQ(GetRed(after.Tile.Params.BrickColor), GetRed(before.Tile.Params.BrickColor));
             EXPECT_EQ(GetGreen(after.Tile.Params.BrickColor), 7);
             // The value runs from the first opening tag to the first closing one, here
             // "<size>64", which is no number.
             EXPECT_EQ(after.Tile.Params.TileSize, before.Tile.Params.TileSize);
         }},
        {"repeated tags",
         "</size><brick_r>10</brick_r><brick_r>20</brick_r><size>64</size><size>32</size>", nullptr,
         [](const Document&, const Document& after) {
             // The first of several equal tags counts, and the stray closing tag in front of them
             // does no harm.
             EXPECT_EQ(GetRed(after.Tile.Params.BrickColor), 10);
             EXPECT_EQ(after.Tile.Params.TileSize, 64);
             // The size choice follows the loaded number: 64 is the third item, counted from 0.
             EXPECT_EQ(after.TileSizeItem, 2);
         }},
        {"NUL bytes", "<brick_b>9</brick_b>\0<brick_r>10</brick_r>"s, nullptr,
         [](const Document& before, const Document& after) {
             // The text ends at the first NUL.
             EXPECT_EQ(GetBlue(after.Tile.Params.BrickColor), 9);
             // The s suffix on the literal keeps what follows the NUL. As a plain C string the
             // text would be cut by the test itself, and this check would prove nothing.
             EXPECT_EQ(GetRed(after.Tile.Params.BrickColor), GetRed(before.Tile.Params.BrickColor));
         }},
        {"a NUL inside a value", "<seam_g>1\0002</seam_g>"s, nullptr,
         [](const Document& before, const Document& after) {
             // An octal escape takes at most three digits, so the value is "1", a NUL and "2". The
             // text ends at the NUL, the tag is left without its end, and the old value stays.
             EXPECT_PRED2(SameContent, after, before);
         }},
        {"an empty file", "", nullptr,
         [](const Document& before, const Document& after) {
             // Nothing changes, yet the load counts as a success, and the test below expects it to
             // draw once.
             EXPECT_PRED2(SameContent, after, before);
         }},
        {"a look of no kit", "<look>isometric</look><brick_r>1</brick_r>",
         "Look \"isometric\" is not one of classic, three-quarter and top-down", nullptr},
        {"a rim too wide", "<brick_r>1</brick_r><kit_rim>9</kit_rim>",
         "Kit value 9 is not supported (key kit_rim, 0 to 8)", nullptr},
        {"a lip too tall", "<kit_lip>-1</kit_lip>",
         "Kit value -1 is not supported (key kit_lip, 0 to 16)", nullptr},
        {"the kit at the ends of its ranges",
         "<look>classic</look><kit_rim>0</kit_rim><kit_lip>16</kit_lip>", nullptr,
         [](const Document&, const Document& after) {
             EXPECT_EQ(after.Kit.WallLook, Look::Classic);
             // 0 and 16 are the ends of the two ranges and belong to them; 9 for the rim and -1
             // for the lip are refused above.
             EXPECT_EQ(after.Kit.RimWidth, 0);
             EXPECT_EQ(after.Kit.LipHeight, 16);
         }},
    };
}

TEST_F(HostileWindow, HostilePresetFilesLoadAsDefinedOrAreRefusedWithNothingChanged) {
    const std::vector<LoadCase> cases = HostilePresets();
    // Files are written before the single refresh, so each is listed and one snapshot can serve
    // the whole loop.
    WritePreset("base", BasePreset());
    for (size_t i = 0; i < cases.size(); ++i)
        WritePreset(QString("hostile %1").arg(i), cases[i].bytes);
    Form().RefreshPresetList();
    // Holds the contents of the data folder, so a file that is added, removed or rewritten by a
    // load shows up.
    const Tree files = Snapshot(folders_.Root);

    for (size_t i = 0; i < cases.size(); ++i) {
        const LoadCase& c = cases[i];
        SCOPED_TRACE(c.name);
        // Every case starts from the same edited state, and loading it shows the window still
        // works after the case before.
        LoadCleanly("base");
        const Document before = Ui(Form()).Doc();
        // Counted after the base preset was loaded, because that load draws too.
        const int regenerations = renders_->Count();
        const size_t errors = dialogs_.errors.size();

        Select(QString("hostile %1").arg(i));
        Ui(Form()).LoadSelectedPreset();
        const Document after = Ui(Form()).Doc();

        if (c.error) {
            // Exactly one message for each refusal, so a second one that follows from the first
            // would fail as well.
            ASSERT_EQ(dialogs_.errors.size(), errors + 1) << "no message";
            // A text without "%1" passes through replace() unchanged.
            EXPECT_EQ(LastError(),
                      QString(c.error).replace("%1", PresetFile(QString("hostile %1").arg(i))));
            // Some refused files have a valid value in front of the bad one, such as the brick_r
            // before kit_rim, so this also shows that nothing is applied halfway.
            EXPECT_EQ(after, before) << "a refused preset changed the window";
            EXPECT_EQ(renders_->Count(), regenerations);
        } else {
            ASSERT_EQ(dialogs_.errors.size(), errors) << LastError().toStdString();
            // The controls show exactly what the loader made of the file, and it was drawn.
            EXPECT_PRED2(
                SameContent, after,
                LoadPresetText(ReadTextFile(PresetFile(QString("hostile %1").arg(i))), before));
            c.check(before, after);
            // One drawing for a whole file, however many values it sets, and one even when it sets
            // none.
            EXPECT_EQ(renders_->Count(), regenerations + 1);
            EXPECT_EQ(Ui(Form()).Tiles().Wall.Width(), after.Tile.Params.TileSize);
            EXPECT_EQ(Ui(Form()).Tiles().Floor.Height(), after.Tile.Params.TileSize);
        }
        // The selection stays on the preset that was tried, whether it loaded or not.
        EXPECT_EQ(Ui(Form()).PresetList()->SelectedText(), QString("hostile %1").arg(i));
        EXPECT_TRUE(Snapshot(folders_.Root) == files) << "loading changed a file";
    }
    // A question for which no answer was queued would be recorded here.
    EXPECT_TRUE(dialogs_.unanswered.empty());
}

TEST_F(HostileWindow, LoadOfAListedNameWithNoPlainFileBehindItDoesNothing) {
    WritePreset("base", BasePreset());
    WritePreset("gone", BasePreset());
    // A folder whose name ends like a preset's, so that it can be selected in the list like one.
    ASSERT_TRUE(QDir().mkpath(folders_.Presets + "folder.txt"));
    Form().RefreshPresetList();
    // Removed after the refresh, so the list still shows a name whose file is gone.
    ASSERT_TRUE(QFile::remove(PresetFile("gone")));
    const Document before = Ui(Form()).Doc();
    const int regenerations = renders_->Count();
    const Tree files = Snapshot(folders_.Root);

    for (const char* name : {"gone", "folder"}) {
        SCOPED_TRACE(name);
        Select(name);
        Ui(Form()).LoadSelectedPreset();
        // Delete has no answer queued: it has to stop before it asks for confirmation.
        Ui(Form()).DeleteSelectedPreset();
        EXPECT_EQ(Ui(Form()).Doc(), before);
        EXPECT_EQ(renders_->Count(), regenerations);
    }
    // Covers questions as well as error messages.
    EXPECT_TRUE(dialogs_.calls.empty()) << "nothing is asked or reported";
    EXPECT_TRUE(Snapshot(folders_.Root) == files);

    LoadCleanly("base");
    // Loading a real preset afterwards changes the document, so the equal documents above were not
    // due to a window that had stopped working.
    EXPECT_NE(Ui(Form()).Doc(), before);
}

TEST_F(HostileWindow, SizesOnlyAPresetCanSetStillTakeMouseEditsAndExport) {
    // The two ends of the size range, as the messages "1 to 1024" above give it.
    for (int size : {1, 1024}) {
        SCOPED_TRACE(size);
        WritePreset("size", FormatTag("size", 0, size));
        // The same name is rewritten in the second round, and the load reads the new bytes from
        // disk.
        Form().RefreshPresetList();
        LoadCleanly("size");
        ASSERT_EQ(Ui(Form()).Tiles().Wall.Width(), size);

        // A click on the wall view edits the brick under it, if any, and draws again. A tile of
        // one pixel has courses of no rows, so nothing can be hit there.
        int edits = 0;
        for (const QPoint at : {QPoint(0, 0), QPoint(95, 40), QPoint(191, 191)}) {
            const int regenerations = renders_->Count();
            // Taken anew for each click, because an earlier click may already have changed the
            // layout.
            const TileState before = Ui(Form()).Doc().Tile;
            Form().EditWallLayout(Qt::RightButton, false, at);
            const bool edited = !(Ui(Form()).Doc().Tile == before);
            edits += edited ? 1 : 0;
            // A click that hits nothing must not draw, and one that edits draws exactly once.
            EXPECT_EQ(renders_->Count(), regenerations + (edited ? 1 : 0));
        }
        // At 1024 at least one of the three points has to hit a brick, at size 1 none of them may.
        EXPECT_EQ(edits > 0, size == 1024);
        Ui(Form()).Run(CommandId::ExportTiles);
        for (const char* name : {"Wall.bmp", "Wall_top.bmp", "Floor.bmp"}) {
            // Read back from disk, so the second round also shows that the tiles of the first were
            // replaced.
            EXPECT_EQ(QImage(folders_.Tiles + name).size(), QSize(size, size)) << name;
        }
    }
    EXPECT_TRUE(dialogs_.errors.empty()) << LastError().toStdString();
    // One opened folder for each of the two exports.
    EXPECT_EQ(dialogs_.shellPaths.size(), 2u);
}

// -- Save -------------------------------------------------------------------------------------

TEST_F(HostileWindow, HostilePresetNamesAreSavedUnchangedOrRefusedWithNothingWritten) {
    WritePreset("keep", BasePreset());
    Form().RefreshPresetList();
    const QString longest = QString(251, 'a');  // with ".txt", the 255 bytes a name may have
    // With ".txt" this is 259 bytes, four more than a file name may have.
    const QString tooLongName = QString(255, 'b');
    const QString nonAscii = QString::fromUtf8("Kachel äöü ß — 煉瓦 🧱");
    const QString wideTooLong = QString(128, QChar(u'ä'));  // 128 characters, 256 bytes

    // Three outcomes are possible: saved has a name; error has a text; or both are empty, which
    // stands for a name that is ignored without a message.
    struct Case {
        const char* what;
        QString entered;
        QString saved;  // the name it is saved and listed under; empty when refused
        QString error;
    };
    const QString slash = QStringLiteral(
        "The preset name \"%1\" contains \"/\", which a file "
        "name cannot hold");
    // The case " .. " expects ".." in this message, so the name is trimmed before it is checked.
    const QString reserved = QStringLiteral("The preset name \"%1\" is reserved for folders");
    // The system's own wording, as the name passes the window's checks and fails when the file is
    // created.
    const QString tooLong = QStringLiteral("Cannot create file %1: File name too long");
    const Case cases[] = {
        {"a parent folder", "../x", {}, slash.arg("../x")},
        {"a sub-folder", "a/b", {}, slash.arg("a/b")},
        {"an absolute path", "/tmp/x", {}, slash.arg("/tmp/x")},
        {"this folder", ".", {}, reserved.arg(".")},
        {"the parent folder", " .. ", {}, reserved.arg("..")},
        {"255 characters", tooLongName, {}, tooLong.arg(PresetFile(tooLongName))},
        {"256 characters, of which the box takes 255",
         tooLongName + "c",
         {},
         tooLong.arg(PresetFile(tooLongName))},
        {"non-ASCII beyond 255 bytes", wideTooLong, {}, tooLong.arg(PresetFile(wideTooLong))},
        {"the longest name that fits", longest, longest, {}},
        {"non-ASCII", nonAscii, nonAscii, {}},
        {"only blanks", " \t ", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A successful save selects the new preset, so "keep" has to be selected again for the
        // check on refused names at the end of the loop.
        Ui(Form()).PresetList()->SetItemIndex(
            Ui(Form()).PresetList()->IndexOf("keep", Qt::CaseSensitive));
        const Document state = Ui(Form()).Doc();
        const QStringList listed = Ui(Form()).PresetList()->Items();
        const Tree files = Snapshot(folders_.Root);
        const size_t errors = dialogs_.errors.size();

        dialogs_.inputAnswers.push_back(c.entered);
        Ui(Form()).Run(CommandId::SavePreset);

        EXPECT_EQ(Ui(Form()).Doc(), state);
        if (!c.saved.isEmpty()) {
            ASSERT_EQ(dialogs_.errors.size(), errors) << LastError().toStdString();
            // The file holds the current document, not the preset that happens to be selected.
            EXPECT_EQ(ReadBytes(PresetFile(c.saved)), BuildPresetText(state));
            EXPECT_EQ(Ui(Form()).PresetList()->SelectedText(), c.saved);
            // The tree from before plus the one new file. A temporary file left behind would make
            // the comparison fail.
            Tree expected = files;
            expected[PresetFile(c.saved)] = BuildPresetText(state);
            EXPECT_TRUE(Snapshot(folders_.Root) == expected) << "more than one file written";
        } else {
            if (c.error.isEmpty()) {
                // A name of blanks alone is treated like no name: nothing is saved and nothing is
                // reported.
                EXPECT_EQ(dialogs_.errors.size(), errors);
            } else {
                ASSERT_EQ(dialogs_.errors.size(), errors + 1);
                EXPECT_EQ(LastError(), c.error);
            }
            EXPECT_TRUE(Snapshot(folders_.Root) == files) << "a refused name wrote something";
            // Looks outside the preset folder, where a name like "../x" could lead.
            EXPECT_FALSE(QFileInfo::exists(dir_.filePath("x.txt")));
            // Saving a name that was accepted adds it to the list; a refusal has to leave even the
            // list alone.
            EXPECT_EQ(Ui(Form()).PresetList()->Items(), listed) << "the list was refreshed";
            EXPECT_EQ(Ui(Form()).PresetList()->SelectedText(), "keep");
        }
    }

    // The window goes on: the non-ASCII preset loads back, and the next save works.
    Select(nonAscii);
    Ui(Form()).LoadSelectedPreset();
    dialogs_.inputAnswers.push_back("after");
    Ui(Form()).Run(CommandId::SavePreset);
    EXPECT_TRUE(QFileInfo(PresetFile("after")).isFile());
    // Saving under other names must not have touched the preset that was there first.
    EXPECT_EQ(ReadBytes(PresetFile("keep")), BasePreset());
    EXPECT_TRUE(dialogs_.unanswered.empty());
}

TEST_F(HostileWindow, ReadOnlyPresetFolderRefusesSaveAndDeleteAndKeepsEveryPreset) {
    if (RunningAsRoot()) GTEST_SKIP() << "permission bits do not stop root";
    WritePreset("keep", BasePreset());
    Form().RefreshPresetList();
    // Creating and deleting a file needs write permission on its folder, not on the file, so 0555
    // stops both while the list can still be read.
    ASSERT_EQ(::chmod(QFile::encodeName(folders_.Presets).constData(), 0555), 0);
    const Tree files = Snapshot(folders_.Root);
    const Document state = Ui(Form()).Doc();

    dialogs_.inputAnswers.push_back("new");
    Ui(Form()).Run(CommandId::SavePreset);
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(LastError(), "Cannot create file " + PresetFile("new") + ": Permission denied");

    Select("keep");
    // The answer is yes, so the file survives because the system refuses, not because the user
    // did.
    dialogs_.yesNoAnswers.push_back(true);
    Ui(Form()).DeleteSelectedPreset();
    ASSERT_EQ(dialogs_.errors.size(), 2u);
    EXPECT_EQ(LastError(), "Cannot delete file " + PresetFile("keep") + ": Permission denied");
    // The name stays in the list because the file is still there.
    EXPECT_EQ(Ui(Form()).PresetList()->Items(), QStringList{"keep"});

    EXPECT_EQ(Ui(Form()).Doc(), state);
    EXPECT_TRUE(Snapshot(folders_.Root) == files);

    // Writable again, the same actions work.
    ASSERT_EQ(::chmod(QFile::encodeName(folders_.Presets).constData(), 0755), 0);
    // The write permission restored above also lets the temporary folder be removed after the
    // test.
    dialogs_.inputAnswers.push_back("new");
    Ui(Form()).Run(CommandId::SavePreset);
    EXPECT_TRUE(QFileInfo(PresetFile("new")).isFile());
    EXPECT_EQ(dialogs_.errors.size(), 2u);
}

TEST_F(HostileWindow, FileWherePresetFolderShouldBeStopsSaveWithNothingWritten) {
    // Written without the trailing slash, since a file is to take the name the folder needs.
    WriteBytes(folders_.Root + "Presets", "not a folder");
    const Tree files = Snapshot(folders_.Root);

    dialogs_.inputAnswers.push_back("stone");
    Ui(Form()).Run(CommandId::SavePreset);
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    // "File exists" is what the system answers when a folder is to be made where a file is.
    EXPECT_EQ(LastError(), "Cannot create folder " + folders_.Presets + ": File exists");
    EXPECT_TRUE(Snapshot(folders_.Root) == files);

    ASSERT_TRUE(QFile::remove(folders_.Root + "Presets"));
    // The same save again, now creating the folder on its way.
    dialogs_.inputAnswers.push_back("stone");
    Ui(Form()).Run(CommandId::SavePreset);
    EXPECT_TRUE(QFileInfo(PresetFile("stone")).isFile());
    EXPECT_EQ(Ui(Form()).PresetList()->SelectedText(), "stone");
}

// -- Export -----------------------------------------------------------------------------------

TEST_F(HostileWindow, FileWhereTilesFolderShouldBeStopsExportBeforeAnythingIsWritten) {
    WriteBytes(folders_.Root + "Tiles", "my notes, not a folder");
    const Tree files = Snapshot(folders_.Root);
    const Document state = Ui(Form()).Doc();

    Ui(Form()).Run(CommandId::ExportTiles);
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(LastError(), "Cannot create folder " + folders_.Tiles + ": File exists");
    EXPECT_TRUE(dialogs_.shellPaths.empty()) << "the folder is not opened";
    // The notes in the file are part of this snapshot, so they have to survive unchanged.
    EXPECT_TRUE(Snapshot(folders_.Root) == files);
    EXPECT_EQ(Ui(Form()).Doc(), state);

    ASSERT_TRUE(QFile::remove(folders_.Root + "Tiles"));
    Ui(Form()).Run(CommandId::ExportTiles);
    EXPECT_EQ(dialogs_.errors.size(), 1u);
    // Exactly the three tiles: no temporary file, lock file or journal may stay in the folder.
    EXPECT_EQ(filetest::Entries(folders_.Tiles),
              (QStringList{"Floor.bmp", "Wall.bmp", "Wall_top.bmp"}));
    EXPECT_EQ(dialogs_.shellPaths, std::vector<QString>{folders_.Tiles});
}

TEST_F(HostileWindow, ReadOnlyTilesFolderStopsExportAndKeepsTheOldTiles) {
    if (RunningAsRoot()) GTEST_SKIP() << "permission bits do not stop root";
    // A first export while the folder can be written, so there are old tiles to keep.
    Ui(Form()).Run(CommandId::ExportTiles);
    ASSERT_TRUE(dialogs_.errors.empty());
    ASSERT_EQ(::chmod(QFile::encodeName(folders_.Tiles).constData(), 0555), 0);
    const Tree files = Snapshot(folders_.Root);

    Ui(Form()).Run(CommandId::ExportTiles);
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    // The export stops at the first file it cannot create, and the message names it.
    EXPECT_EQ(LastError(), "Cannot create file " + folders_.Tiles + "Wall.bmp: Permission denied");
    EXPECT_EQ(dialogs_.shellPaths.size(), 1u) << "only the export that worked opened the folder";
    EXPECT_TRUE(Snapshot(folders_.Root) == files);
    // Restored so that the temporary folder can be removed.
    ASSERT_EQ(::chmod(QFile::encodeName(folders_.Tiles).constData(), 0755), 0);
}

TEST_F(HostileWindow, ExportIntoAFolderAnotherExportWritesIntoWaitsThenSaysSo) {
    // Makes the folder, which has to exist before it can be locked.
    Ui(Form()).Run(CommandId::ExportTiles);
    ASSERT_TRUE(dialogs_.errors.empty());
    const Tree files = Snapshot(folders_.Root);
    {
        // tessarine-render, or a second window, writing into the same folder meanwhile.
        const FolderLock other(folders_.Tiles, std::chrono::milliseconds(0));
        // Taken without waiting, as nothing else holds the folder yet. The lock is let go at the
        // end of this block, and the export after it needs that.
        ASSERT_TRUE(other.Held());
        Ui(Form()).Run(CommandId::ExportTiles);
    }
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(LastError(), "Another export is writing into " + folders_.Tiles);
    // Compared after the lock is released, so a mark the lock might have left in the folder would
    // show too.
    EXPECT_TRUE(Snapshot(folders_.Root) == files) << "nothing replaced, nothing left behind";
    Ui(Form()).Run(CommandId::ExportTiles);
    EXPECT_EQ(dialogs_.errors.size(), 1u) << "the next export works";
}

TEST_F(HostileWindow, ExportIntoAFolderAnotherProgramHoldsSaysWhoHoldsIt) {
    Ui(Form()).Run(CommandId::ExportTiles);
    ASSERT_TRUE(dialogs_.errors.empty());
    const Tree files = Snapshot(folders_.Root);
    {
        // flock(1), a backup tool: a lock with none of our marks.
        const int other =
            ::open(QFile::encodeName(folders_.Tiles).constData(), O_RDONLY | O_DIRECTORY);
        // flock locks belong to the opened descriptor, so this one also blocks the window, which
        // opens the folder anew in the same process. LOCK_NB makes the test fail instead of hang
        // if the lock is taken.
        ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
        Ui(Form()).Run(CommandId::ExportTiles);
        ::close(other);
    }
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    // The wording differs from the test before, because this lock does not carry what FolderLock
    // leaves for others to recognise.
    EXPECT_EQ(LastError(), folders_.Tiles +
                               " is held by another program, not an export of ours, which did "
                               "not let go within 10 s");
    EXPECT_TRUE(Snapshot(folders_.Root) == files) << "nothing replaced, nothing left behind";
}

TEST_F(HostileWindow, AnExportThatSetsABadJournalAsideSaysSoWithItsResult) {
    Ui(Form()).Run(CommandId::ExportTiles);
    ASSERT_TRUE(dialogs_.errors.empty());
    // A folder where the journal goes: no journal of ours, which must not block the folder.
    ASSERT_TRUE(QDir().mkpath(folders_.Tiles + ".tessarine-journal"));
    Ui(Form()).Run(CommandId::ExportTiles);
    EXPECT_TRUE(dialogs_.errors.empty());
    const QString journal = folders_.Tiles + ".tessarine-journal";
    // The end of the text is compared, since the result of the export itself stands in front of
    // this notice.
    EXPECT_TRUE(Form().statusBar()->currentMessage().endsWith(
        "; The journal " + journal + " was a folder: set aside as " + journal +
        ".set-aside, nothing it lists was renamed"))
        << Form().statusBar()->currentMessage().toStdString();
    // It was renamed and not deleted, so whatever a user kept in it would still be there.
    EXPECT_TRUE(QFileInfo(journal + ".set-aside").isDir());
}

TEST_F(HostileWindow, PalettePathsThatAreNoPlainFileSaySoAndChangeNothing) {
    const QString folder = folders_.Root + "palette.gpl";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fifo = folders_.Root + "fifo.hex";
    // Opening a FIFO for reading waits for a writer, and there is none here. Code that opened the
    // path before asking what it is would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const Document before = Ui(Form()).Doc();
    // /dev/zero can be opened but has no end, so reading it whole would not finish.
    const QString cases[] = {folder, fifo, "/dev/zero"};
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        // Cleared so that one message can be expected for each path.
        dialogs_.errors.clear();
        dialogs_.openFileAnswers.push_back(path);
        Ui(Form()).Run(CommandId::LoadPalette);
        ASSERT_EQ(dialogs_.errors.size(), 1u);
        EXPECT_EQ(LastError(), "Cannot load palette " + path + ": not a file");
        EXPECT_EQ(Ui(Form()).Doc(), before);
    }
}

// -- Links and names the window did not make -------------------------------------------------

TEST_F(HostileWindow, LinksWhereTheWindowWritesAreReplacedAndTheUserIsTold) {
    // A second folder outside the data folder, so a write that followed a link would land where
    // the checks below look.
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath("victim");
    WriteBytes(victim, "theirs");
    const QString folder = elsewhere.filePath("folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(folders_.Presets));
    ASSERT_TRUE(QDir().mkpath(folders_.Tiles));

    struct Case {
        const char* what;
        QString link;
        QString target;
        std::function<void()> act;
    };
    // A link to an existing file makes the window ask before it replaces the preset, so a yes is
    // queued. For a link to nothing no question is expected, and none may be left unanswered at
    // the end.
    const auto saveAs = [this](const QString& name, bool replace) {
        dialogs_.inputAnswers.push_back(name);
        if (replace) dialogs_.yesNoAnswers.push_back(true);
        Ui(Form()).Run(CommandId::SavePreset);
    };
    const Case cases[] = {
        {"Save onto a linked preset", PresetFile("stone"), victim, [&] { saveAs("stone", true); }},
        {"Save onto a link to nothing", PresetFile("dangling"), elsewhere.filePath("none"),
         [&] { saveAs("dangling", false); }},
        {"Export onto a linked tile file", folders_.Tiles + "Floor.bmp", victim,
         [&] { Ui(Form()).Run(CommandId::ExportTiles); }},
        {"Export onto a link to a folder", folders_.Tiles + "Wall.bmp", folder,
         [&] { Ui(Form()).Run(CommandId::ExportTiles); }},
        {"the keep-noise switch onto a linked Settings.txt", folders_.SettingsFile(), victim,
         [&] { Ui(Form()).SetKeepNoise(!Ui(Form()).KeepNoise()); }},
        {"the map window's size onto a linked Settings.txt", folders_.SettingsFile(), victim,
         [&] {
             // The size is written when the map window closes, so it has to be opened, resized and
             // closed for the file to be touched.
             Ui(Form()).Run(CommandId::Map);
             Ui(Form()).Map()->resize(640, 400);
             Ui(Form()).Map()->close();
             EXPECT_TRUE(ReadBytes(folders_.SettingsFile()).find("MapWindow=640x400") !=
                         std::string::npos);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing a link removes the link itself, not the file it points to.
        QFile::remove(c.link);  // a file an earlier case wrote
        ASSERT_EQ(::symlink(EncodePath(c.target).constData(), EncodePath(c.link).constData()), 0);
        // Two cases replace the same link: the notice must be this case's own.
        Form().statusBar()->clearMessage();

        c.act();

        EXPECT_TRUE(dialogs_.errors.empty()) << LastError().toStdString();
        EXPECT_FALSE(QFileInfo(c.link).isSymLink());
        EXPECT_TRUE(QFileInfo(c.link).isFile());
        // The notice is searched for within the text, because the result of the action may stand
        // beside it.
        EXPECT_TRUE(Form().statusBar()->currentMessage().contains(LinkNotice({c.link, c.target})))
            << Form().statusBar()->currentMessage().toStdString();
        // Writing through the link would have changed this file.
        EXPECT_EQ(ReadBytes(victim), "theirs");
        // "none" is not in the list, so saving onto the dangling link did not create its target.
        EXPECT_EQ(filetest::Entries(elsewhere.path()), (QStringList{"folder", "victim"}));
        EXPECT_TRUE(filetest::Entries(folder).isEmpty());
    }
    // No case changes the document, so the preset from the first case still matches it.
    EXPECT_EQ(ReadBytes(PresetFile("stone")), BuildPresetText(Ui(Form()).Doc()));
    EXPECT_TRUE(dialogs_.unanswered.empty());
}

TEST_F(HostileWindow, PresetsWhoseNamesAreNoUtf8AreListedLoadedAndDeleted) {
    WritePreset("base", BasePreset());
    // The byte E9 followed by a dot is no valid UTF-8, so an ordinary conversion to QString and
    // back would not give the same name.
    const QByteArray file = EncodePath(folders_.Presets) + "pre\xe9.txt";
    // Opened by its raw bytes, without passing the name through a QString.
    FILE* made = std::fopen(file.constData(), "wb");
    ASSERT_NE(made, nullptr);
    std::fputs("<size>64</size>\r\n<brick_r>7</brick_r>\r\n", made);
    std::fclose(made);
    // The form in which the list shows the name. Loading and deleting work only if it is turned
    // back into exactly the same bytes.
    const QString name = DecodePath("pre\xe9");
    Form().RefreshPresetList();
    LoadCleanly("base");

    LoadCleanly(name);
    EXPECT_EQ(Ui(Form()).Doc().Tile.Params.TileSize, 64);
    EXPECT_EQ(GetRed(Ui(Form()).Doc().Tile.Params.BrickColor), 7);

    Select(name);
    dialogs_.yesNoAnswers.push_back(true);
    Ui(Form()).DeleteSelectedPreset();
    EXPECT_TRUE(dialogs_.errors.empty()) << LastError().toStdString();
    struct stat gone {};
    // Asks the system by the raw name, independent of the path functions under test.
    EXPECT_NE(::stat(file.constData(), &gone), 0) << "the file is still there";
    EXPECT_EQ(Ui(Form()).PresetList()->Items(), QStringList{"base"});
}

TEST_F(HostileWindow, PresetInAFolderThatCannotBeSearchedIsReportedAsSuch) {
    if (RunningAsRoot()) GTEST_SKIP() << "permission bits do not stop root";
    WritePreset("stone", BasePreset());
    Form().RefreshPresetList();
    const Document state = Ui(Form()).Doc();
    // Readable, so the list shows the name, but not searchable, so the file is out of reach.
    ASSERT_EQ(::chmod(QFile::encodeName(folders_.Presets).constData(), 0600), 0);
    Select("stone");
    Ui(Form()).LoadSelectedPreset();
    // Restored before the first ASSERT, since a failing one leaves the test and the folder could
    // then not be cleaned up.
    ASSERT_EQ(::chmod(QFile::encodeName(folders_.Presets).constData(), 0755), 0);
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    // Out of reach is not the same as gone: a file that was deleted is passed over in silence, as
    // an earlier test shows, but this one has to be reported.
    EXPECT_EQ(LastError(), "Cannot open file " + PresetFile("stone") + ": Permission denied");
    EXPECT_EQ(Ui(Form()).Doc(), state);
}

// -- Colors.txt -------------------------------------------------------------------------------

class HostileColorsFile : public HostileWindow {
  protected:
    // The window is started by each test, once "Colors.txt" is in place.
    void SetUp() override {}
    // The call names the base class, because a plain SetUp() would reach the empty override above.
    void Start() { HostileWindow::SetUp(); }
    QString ColorsFile() const { return folders_.ColorsFile(); }
    void ConfirmColorDialog() {
        // The colour is for the bricks; the pair puts 0x123456 into custom slot 0, which is
        // written as "ColorA=123456". Tests use this so that there is something to save at close.
        dialogs_.colorAnswers.push_back({MakeColor(1, 2, 3), {{0, 0x123456}}});
        emit Ui(Form()).BrickPanel()->Clicked();
    }
};

TEST_F(HostileColorsFile, SlotThatIsNoNumberIsReportedOnceAndEveryLineIsWrittenBackAsItWas) {
    // No NUL and every line ended in CR LF: written back, the file is byte for byte the same.
    std::string garbage = BinaryGarbage(300);
    // A file with NUL bytes would not come back unchanged, so they become blanks before the text
    // is built.
    std::replace(garbage.begin(), garbage.end(), '\0', ' ');
    // The garbage may contain single CR or LF bytes. Splitting and joining once brings them to the
    // form that is written, so the comparison at the end is fair.
    const std::string original =
        JoinLines(SplitLines("ColorA=zz\r\n" + garbage + "\r\ncolorb=00FF00\r\n"));
    WriteBytes(ColorsFile(), original);
    Start();
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    // The value is read as hexadecimal, which is why the message quotes it with a "$" in front.
    EXPECT_TRUE(LastError().startsWith(ColorsFile() + ", line 1: \"ColorA=zz\": '$zz' is not a "
                                                      "valid integer value"))
        << LastError().toStdString();
    const Document state = Ui(Form()).Doc();

    emit Ui(Form()).BrickPanel()->Clicked();  // cancelled
    ASSERT_EQ(dialogs_.colorCalls.size(), 1u) << "the dialog opens";
    // -1 stands for an empty slot: the bad line does not give slot 0 a colour.
    EXPECT_EQ(dialogs_.colorCalls[0].custom[0], -1);
    // The key "colorb" is accepted in lower case, and the bad lines before it do not stop the
    // reading.
    EXPECT_EQ(dialogs_.colorCalls[0].custom[1], 0x00FF00);
    EXPECT_EQ(Ui(Form()).Doc(), state);

    // Every other action still works.
    dialogs_.inputAnswers.push_back("after");
    Ui(Form()).Run(CommandId::SavePreset);
    EXPECT_TRUE(QFileInfo(PresetFile("after")).isFile());

    Form().close();
    EXPECT_EQ(dialogs_.errors.size(), 1u);
    // Still spelled "colorb", and with the bad line in place.
    EXPECT_EQ(ReadBytes(ColorsFile()), original);
}

TEST_F(HostileColorsFile, ALineOfAMillionCharactersAndAThousandBadLinesMakeAMessageThatFits) {
    // Together with the thousand lines below this makes 1011900 bytes, still under the limit of
    // 1048576, so the file is read and not refused for its size.
    std::string original = "ColorA=" + std::string(1000000, '7') + "x\r\n";
    for (int i = 0; i < 1000; ++i)
        original += "ColorQ=" + std::to_string(i) + "\r\n";
    WriteBytes(ColorsFile(), original);
    Start();
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    const QString message = LastError();
    const QStringList lines = message.split('\n');
    // 1001 lines are bad: ten are shown and the last line counts the other 991.
    ASSERT_EQ(lines.size(), 11) << "ten problems and the count of the rest";
    // Both quotes are cut after 60 characters: "ColorA=" takes 7, which leaves 53 sevens of the
    // line, while the value shows 60.
    EXPECT_EQ(lines[0], ColorsFile() + ", line 1: \"ColorA=" + QString(53, '7') + QChar(0x2026) +
                            "\": '$" + QString(60, '7') + QChar(0x2026) +
                            "' is not a valid integer value; ColorA starts empty and the line is "
                            "kept");
    EXPECT_TRUE(lines[1].startsWith(ColorsFile() + ", line 2: \"ColorQ=0\" names no slot"));
    EXPECT_EQ(lines[10], ColorsFile() + ": 991 more such lines, each kept as it is");
    // The bound is relative to the path, whose length depends on the temporary folder.
    for (const QString& line : lines)
        EXPECT_LT(line.size(), ColorsFile().size() + 240) << line.toStdString();
    Form().close();
    EXPECT_EQ(ReadBytes(ColorsFile()), original) << "every line is kept";
}

TEST_F(HostileColorsFile, FolderWhereColorsFileShouldBeIsReportedAtCloseAndStays) {
    // The folder has something in it, so it cannot be taken for an empty one and removed.
    ASSERT_TRUE(QDir().mkpath(ColorsFile() + "/inside"));
    Start();
    ASSERT_TRUE(dialogs_.errors.empty()) << "no file: no custom colours";
    ConfirmColorDialog();
    ASSERT_TRUE(dialogs_.errors.empty());
    // The dialog's colours are in memory and every slot has its line, although there was no file
    // to read.
    EXPECT_EQ(Ui(Form()).CustomColorList().Lines().size(), 16u);

    Form().close();
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(LastError(), "Cannot create file " + ColorsFile() + ": Is a directory");
    EXPECT_TRUE(QFileInfo(ColorsFile() + "/inside").isDir());
}

TEST_F(HostileColorsFile, ReadOnlyColorsFileIsReportedAtCloseAndKeepsItsBytes) {
    if (RunningAsRoot()) GTEST_SKIP() << "permission bits do not stop root";
    const std::string original = "ColorA=FFFFFF\r\nnote=kept\r\n";
    WriteBytes(ColorsFile(), original);
    // The folder can still be written, so swapping in a new file by a rename would succeed. The
    // test expects the file's own permission to be respected.
    ASSERT_EQ(::chmod(QFile::encodeName(ColorsFile()).constData(), 0444), 0);
    Start();
    ASSERT_TRUE(dialogs_.errors.empty()) << "read-only is still readable";
    // Changes a custom colour, so that closing has something to write.
    ConfirmColorDialog();

    Form().close();
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(LastError(), "Cannot create file " + ColorsFile() + ": Permission denied");
    EXPECT_EQ(ReadBytes(ColorsFile()), original);
}

TEST_F(HostileColorsFile, UnreadableColorsFileIsReportedAtStartAndNeverOverwritten) {
    if (RunningAsRoot()) GTEST_SKIP() << "permission bits do not stop root";
    const std::string original = "ColorA=FFFFFF\r\n";
    WriteBytes(ColorsFile(), original);
    ASSERT_EQ(::chmod(QFile::encodeName(ColorsFile()).constData(), 0), 0);
    Start();
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(LastError(), "Cannot open file " + ColorsFile() + ": Permission denied");

    WritePreset("stone", BasePreset());
    Form().RefreshPresetList();
    LoadCleanly("stone");
    Form().close();
    // No custom colour was changed here, so closing adds no second message.
    EXPECT_EQ(dialogs_.errors.size(), 1u);
    // The test needs read permission itself before it can compare the bytes.
    ASSERT_EQ(::chmod(QFile::encodeName(ColorsFile()).constData(), 0644), 0);
    EXPECT_EQ(ReadBytes(ColorsFile()), original);
}

TEST_F(HostileColorsFile, ColorsFileAboveTheSizeLimitIsRefusedAtStartAndKeptAtClose) {
    // The first line has 15 bytes, so the file comes to 1048591, the number in the message.
    const std::string original = "ColorA=0000FF\r\n" + std::string(kMaxTextFileSize, 'x');
    WriteBytes(ColorsFile(), original);
    Start();
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(LastError(), "File " + ColorsFile() + " is too large: 1048591 bytes, at most " +
                               "1048576 bytes are read");
    ConfirmColorDialog();
    // The valid first line is not used either: the file is refused as a whole.
    EXPECT_EQ(dialogs_.colorCalls[0].custom[0], -1) << "nothing of the file was taken";

    Form().close();
    // Unlike in the test before, a colour was confirmed, so closing tries to save and has to say
    // that it cannot.
    EXPECT_EQ(dialogs_.errors.size(), 2u) << "the colours cannot be saved over it";
    EXPECT_EQ(ReadBytes(ColorsFile()), original);
}

TEST_F(HostileColorsFile, LinkedColorsFileIsReplacedAtCloseAndItsTargetKept) {
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("shared-colors.txt");
    WriteBytes(target, "ColorB=00FF00\r\n");
    ASSERT_EQ(::symlink(EncodePath(target).constData(), EncodePath(ColorsFile()).constData()), 0);
    Start();
    ASSERT_TRUE(dialogs_.errors.empty()) << LastError().toStdString();
    ConfirmColorDialog();
    // Reading follows the link, while saving replaces it.
    EXPECT_EQ(dialogs_.colorCalls[0].custom[1], 0x00FF00) << "read through the link";

    Form().close();
    EXPECT_TRUE(dialogs_.errors.empty()) << LastError().toStdString();
    ASSERT_EQ(dialogs_.information.size(), 1u);
    // At close the notice comes in an information box, not in the status bar as for presets and
    // tiles.
    EXPECT_EQ(dialogs_.information[0], "Custom colours\n" + LinkNotice({ColorsFile(), target}));
    EXPECT_FALSE(QFileInfo(ColorsFile()).isSymLink());
    // The new file in the data folder has the colour just confirmed, and the target below does
    // not.
    EXPECT_TRUE(ReadBytes(ColorsFile()).find("ColorA=123456\r\n") != std::string::npos);
    EXPECT_EQ(ReadBytes(target), "ColorB=00FF00\r\n");
}

}  // namespace
}  // namespace tessarine

// -- Resume.txt -------------------------------------------------------------------------------

namespace tessarine {
namespace {

class HostileResumeFile : public HostileWindow {
  protected:
    void SetUp() override {}
    // Called once for each case, and each call builds a new window on the same data folder.
    void Start() { HostileWindow::SetUp(); }
    QString ResumeFile() const { return folders_.ResumeFile(); }
};

// Whatever is where the last session's file should be, the window reports it once, starts
// from the defaults, touches no other file, and replaces it with this run's document at close.
TEST_F(HostileResumeFile, AnUnusableFileIsReportedOnceAndTheDefaultsAreUsed) {
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath("victim.txt");
    struct Case {
        const char* what;
        // Puts the unusable thing in place. It runs after the old file was removed and before the
        // window starts.
        std::function<void()> make;
        bool root_reads = true;  // false: permission bits, which do not stop root; the file
                                 // may not be written either, and is kept
    };
    const Case cases[] = {
        {"binary garbage", [&] { WriteBytes(ResumeFile(), BinaryGarbage(5000)); }},
        {"2 GB, sparse",
         [&] {
             QFile file(ResumeFile());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             // 2 << 30 does not fit an int, hence the qint64. The size is set without writing
             // data, so a reader that took in the whole file would need 2147483648 bytes of
             // memory.
             ASSERT_TRUE(file.resize(qint64{2} << 30));
         }},
        {"a link to a device that never ends",
         [&] { ASSERT_EQ(::symlink("/dev/zero", EncodePath(ResumeFile()).constData()), 0); }},
        {"a link to another program's file",
         [&] {
             WriteBytes(victim, "theirs");
             ASSERT_EQ(
                 ::symlink(EncodePath(victim).constData(), EncodePath(ResumeFile()).constData()),
                 0);
         }},
        {"a preset without a seed", [&] { WriteBytes(ResumeFile(), BasePreset()); }},
        {"a value out of range",
         [&] { WriteBytes(ResumeFile(), "<layers>9</layers><seed>1</seed>"); }},
        {"unreadable",
         [&] {
             // Complete with a seed, so the permission is the one thing that keeps it from being
             // restored.
             WriteBytes(ResumeFile(), BasePreset() + "<seed>5</seed>");
             ASSERT_EQ(::chmod(QFile::encodeName(ResumeFile()).constData(), 0), 0);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.root_reads && RunningAsRoot()) continue;
        // The window of the case before has to be gone before its files are replaced.
        form_.reset();
        dialogs_.errors.clear();
        // For the link cases this removes the link, not the device or file behind it.
        QFile::remove(ResumeFile());
        ASSERT_TRUE(QDir().mkpath(folders_.Root));
        // A preset and a colours file stand beside it, so there is something that could wrongly be
        // touched.
        WritePreset("stone", BasePreset());
        WriteBytes(folders_.ColorsFile(), "ColorA=123456\r\n");
        c.make();
        // Every other file; the one in question may be endless or 2 GB, and is not read here.
        const auto others_now = [&] {
            Tree tree = Snapshot(folders_.Presets);
            tree[folders_.ColorsFile()] = ReadBytes(folders_.ColorsFile());
            return tree;
        };
        const Tree others = others_now();

        Start();
        ASSERT_EQ(dialogs_.errors.size(), 1u);
        EXPECT_TRUE(LastError().startsWith("The last session could not be restored from " +
                                           ResumeFile() + ": "))
            << LastError().toStdString();
        Document expected = DefaultDocument();
        // The seed is the window's own choice when none is restored, so it is copied and the rest
        // is compared with the defaults.
        expected.Seed = Ui(Form()).Doc().Seed;
        EXPECT_EQ(Ui(Form()).Doc(), expected);
        EXPECT_TRUE(others_now() == others) << "no other file touched";

        Form().close();
        // Closing must not add a message of its own.
        EXPECT_EQ(dialogs_.errors.size(), 1u) << LastError().toStdString();
        ::chmod(QFile::encodeName(ResumeFile()).constData(), 0644);
        // The two link cases end with a plain file, so the session was not written through the
        // link.
        EXPECT_FALSE(QFileInfo(ResumeFile()).isSymLink());
        if (c.root_reads) {
            // The file has to begin with the document's text; what may follow, such as the seed,
            // is not compared.
            EXPECT_EQ(ReadBytes(ResumeFile()).find(BuildPresetText(expected)), 0u);
        } else {
            // A file that may not be written is left as it was, and not reported again.
            EXPECT_EQ(ReadBytes(ResumeFile()), BasePreset() + "<seed>5</seed>");
        }
        // The file exists from the case that creates it on, so the later cases check it again.
        if (QFileInfo::exists(victim)) {
            EXPECT_EQ(ReadBytes(victim), "theirs");
        }
    }
}

}  // namespace
}  // namespace tessarine
