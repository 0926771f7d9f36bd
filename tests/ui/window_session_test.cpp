// The window remembers: the document goes on at the next start where the last run left it, the
// status bar names the preset it came from and marks a change, and a preset or palette file
// dropped on the window loads as Load does.

#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>

#include "export/palette_files.h"
#include "presets/preset_writer.h"
#include "window_fixture.h"

namespace tessarine::testing {
namespace {

class SessionTest : public WindowTest {
  protected:
    // Closed as the user closes it, then a new window over the same data folder.
    MainWindow& Restart(bool fresh = false) {
        Form().close();
        form_.reset();
        Create();
        if (fresh) Form().StartFresh();
        Form().FinishStartup();
        Show();
        return Form();
    }
    QString PresetText() { return Ui(Form()).PresetLabel()->text(); }
    QImage Grab(QWidget* widget) { return widget->grab().toImage(); }

    void WritePreset(const QString& name, const Document& document) {
        WriteFile(PresetFile(name), BuildPresetText(document));
    }
    void LoadFromList(const QString& name) {
        Form().RefreshPresetList();
        ClickPreset(name);
        Click(Ui(Form()).LoadButton());
    }

    // One file dragged from a file manager and dropped on `target`.
    static bool Drop(QWidget* target, const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }
};

Document Brown() {
    Document d = DefaultDocument();
    d.Tile.Params.BrickColor = MakeColor(120, 70, 30);
    return d;
}

TEST_F(SessionTest, TheNextStartGoesOnWithTheDocumentTheSeedAndThePreset) {
    WritePreset("Castle wall", Brown());
    MainWindow& form = Start();
    LoadFromList("Castle wall");
    TypeOver(Ui(form).BrickGreen(), 99);
    dialogs_.openFileAnswers.push_back(ProgramPath("greens.hex"));
    WriteFile(ProgramPath("greens.hex"), "0f380f\n306230\n8bac0f\n9bbc0f\n");
    Ui(form).Action(CommandId::LoadPalette)->trigger();
    const Document before = Ui(form).Doc();
    const QImage wall = Grab(Ui(form).WallView());
    const QImage room = Grab(Ui(form).RoomView());
    const QString seed = Ui(form).SeedLabel()->text();
    const QString preset = PresetText();
    EXPECT_EQ(preset, "Preset \"Castle wall\" (changed)");

    MainWindow& again = Restart();
    EXPECT_TRUE(dialogs_.errors.empty());
    EXPECT_EQ(Ui(again).Doc(), before);
    EXPECT_EQ(Grab(Ui(again).WallView()), wall);
    EXPECT_EQ(Grab(Ui(again).RoomView()), room);
    EXPECT_EQ(Ui(again).SeedLabel()->text(), seed);
    EXPECT_EQ(PresetText(), preset);
    EXPECT_EQ(Ui(again).PresetList()->SelectedText(), "Castle wall");
    EXPECT_EQ(Ui(again).BrickGreen().edit->Text(), "99");
    // A new run starts a new history.
    EXPECT_FALSE(Ui(again).Action(CommandId::Undo)->isEnabled());
    // Save offers the preset's name first.
    dialogs_.inputAnswers.push_back(std::nullopt);
    Ui(again).Run(CommandId::SavePreset);
    ASSERT_EQ(dialogs_.inputCalls.size(), 1u);
    EXPECT_EQ(dialogs_.inputCalls[0].initial, "Castle wall");
}

TEST_F(SessionTest, FreshStartsFromTheDefaultsAndIsResumedItself) {
    MainWindow& form = Start();
    TypeOver(Ui(form).BrickRed(), 7);
    const Document defaults = Ui(form).Doc();
    MainWindow& fresh = Restart(/*fresh=*/true);
    Document shown = Ui(fresh).Doc();
    EXPECT_EQ(shown.Tile.Params.BrickColor, DefaultDocument().Tile.Params.BrickColor);
    EXPECT_EQ(PresetText(), "No preset");
    // The fresh run's own document is what the next run resumes.
    MainWindow& next = Restart();
    EXPECT_EQ(Ui(next).Doc(), shown);
    EXPECT_NE(Ui(next).Doc().Tile.Params.BrickColor, defaults.Tile.Params.BrickColor);
}

TEST_F(SessionTest, TheChangedMarkFollowsEditsUndoSaveAndLoad) {
    WritePreset("Castle wall", Brown());
    Document other = DefaultDocument();
    other.Tile.Params.MortarColor = MakeColor(1, 2, 3);
    WritePreset("Dungeon", other);
    MainWindow& form = Start();
    EXPECT_EQ(PresetText(), "No preset");
    LoadFromList("Castle wall");
    EXPECT_EQ(PresetText(), "Preset \"Castle wall\"");
    Click(Ui(form).BrightenBrick());
    EXPECT_EQ(PresetText(), "Preset \"Castle wall\" (changed)");
    Ui(form).Action(CommandId::Undo)->trigger();
    EXPECT_EQ(PresetText(), "Preset \"Castle wall\"") << "undone back to the saved state";
    Ui(form).Action(CommandId::Redo)->trigger();
    EXPECT_EQ(PresetText(), "Preset \"Castle wall\" (changed)");

    // Another preset over unsaved changes: said, and undo brings them back.
    LoadFromList("Dungeon");
    EXPECT_EQ(PresetText(), "Preset \"Dungeon\"");
    EXPECT_TRUE(form.statusBar()->currentMessage().contains(
        "the changes to \"Castle wall\" were not saved"))
        << form.statusBar()->currentMessage().toStdString();
    Ui(form).Action(CommandId::Undo)->trigger();
    Document brightened = Brown();
    StepColorGroup(brightened, ColorGroup::Brick, 5);
    EXPECT_EQ(Ui(form).Doc().Tile.Params.BrickColor, brightened.Tile.Params.BrickColor);

    // Saved under a new name, the document is that preset's, unchanged.
    dialogs_.inputAnswers.push_back("Keep");
    Ui(form).Run(CommandId::SavePreset);
    EXPECT_EQ(dialogs_.inputCalls.back().initial, "Dungeon");
    EXPECT_EQ(PresetText(), "Preset \"Keep\"");

    // Renamed in the list, it is still the preset the document came from.
    dialogs_.inputAnswers.push_back("Kept");
    Ui(form).PresetList()->setFocus();
    QTest::keyClick(Ui(form).PresetList(), Qt::Key_F2);
    EXPECT_EQ(PresetText(), "Preset \"Kept\"");
}

TEST_F(SessionTest, ADroppedPresetOrPaletteLoadsAsLoadDoes) {
    MainWindow& form = Start();
    const QString preset = ProgramPath("elsewhere/Brown wall.txt");
    WriteFile(preset, BuildPresetText(Brown()));
    const int steps = Ui(form).History().Stack().count();
    // Onto an edit: the window takes it, and the edit's text stays a number.
    ASSERT_TRUE(Drop(Ui(form).BrickRed().edit, {QUrl::fromLocalFile(preset)}));
    EXPECT_EQ(Ui(form).Doc().Tile.Params.BrickColor, Brown().Tile.Params.BrickColor);
    EXPECT_EQ(Ui(form).BrickRed().edit->Text(), "120");
    EXPECT_EQ(Ui(form).History().Stack().count(), steps + 1);
    EXPECT_EQ(PresetText(), "Preset \"Brown wall\"");

    const QString palette = ProgramPath("pico.gpl");
    WriteFile(palette, "GIMP Palette\n0 0 0\n255 255 255\n");
    ASSERT_TRUE(Drop(&form, {QUrl::fromLocalFile(palette)}));
    EXPECT_EQ(Ui(form).Doc().Palette, (PaletteColors{0, 0x00FFFFFF}));

    // What cannot be loaded is reported and changes nothing.
    const Document before = Ui(form).Doc();
    WriteFile(ProgramPath("bad.txt"), "no preset here");
    WriteFile(ProgramPath("bad.hex"), "zz\n");
    WriteFile(ProgramPath("picture.jpg"), "x");
    WriteFile(ProgramPath("range.txt"), "<layers>9</layers>");
    const struct {
        const char* file;
        const char* error;
    } cases[] = {{"bad.txt", "holds no preset key"},
                 {"bad.hex", "line 1: \"zz\" is not a colour"},
                 {"picture.jpg", "is not a preset (.txt), a palette"},
                 {"range.txt", "Range check error"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        dialogs_.errors.clear();
        EXPECT_TRUE(Drop(&form, {QUrl::fromLocalFile(ProgramPath(c.file))}));
        ASSERT_EQ(dialogs_.errors.size(), 1u);
        EXPECT_TRUE(dialogs_.errors[0].contains(c.error)) << dialogs_.errors[0].toStdString();
        EXPECT_EQ(Ui(form).Doc(), before);
    }
    // Two files at once, or something that is no local file, is not taken.
    EXPECT_FALSE(Drop(&form, {QUrl::fromLocalFile(preset), QUrl::fromLocalFile(palette)}));
    EXPECT_FALSE(Drop(&form, {QUrl(QStringLiteral("https://example.org/a.txt"))}));
    EXPECT_EQ(Ui(form).Doc(), before);
}

}  // namespace
}  // namespace tessarine::testing
