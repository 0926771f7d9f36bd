// The presets group: the list, Save, Load (button and double click) and Delete.

#include <gtest/gtest.h>

#include <QStatusBar>
#include <string>

#include "presets/preset_text.h"
#include "presets/preset_writer.h"
#include "window_fixture.h"

namespace tessarine::testing {
namespace {

// Drives the preset list and its Save, Load and Delete buttons through a real window, with
// scripted answers standing in for the user's dialogs. A test usually puts preset files in the
// data folder, starts the window, queues the answers, clicks, and then compares the files, the
// list, the controls and the document. Files must be in place before Start, because the list is
// filled there, and answers must be queued before the click that opens the dialog. The number of
// regenerations is the shared measure of whether an action rendered. Tests that loop over cases
// clear the preset folder or reset the dialog record, so that one round does not leak into the
// next.
class PresetsTest : public WindowTest {
  protected:
    // Queues the name first, since Save asks for it during the click. If the name is already
    // listed, a yes/no answer has to be queued before this call as well.
    void SavePresetAs(const QString& name) {
        dialogs_.inputAnswers.push_back(name);
        Click(Ui(Form()).SaveButton());
    }

    // Names directly inside the program folder, hidden ones included and in a fixed order, so two
    // snapshots can be compared as lists. It does not descend: a new Presets folder shows up, a
    // new file inside an existing one does not.
    QStringList ProgramFolderEntries() const {
        return QDir(folders_.Root)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Changes every parameter and the layout away from its default, through the widgets.
    void ChangeEverything(int size) {
        MainWindow& form = Form();
        ChooseTileSize(size);
        ChoosePlates(2);
        TypeOver(Ui(form).MortarSize().edit, "2");
        TypeOver(Ui(form).SeamSize().edit, "0");
        NumericControl* channels[] = {
            &Ui(form).BrickRed(),  &Ui(form).BrickGreen(),  &Ui(form).BrickBlue(),
            &Ui(form).MortarRed(), &Ui(form).MortarGreen(), &Ui(form).MortarBlue(),
            &Ui(form).PlateRed(),  &Ui(form).PlateGreen(),  &Ui(form).PlateBlue(),
            &Ui(form).SeamRed(),   &Ui(form).SeamGreen(),   &Ui(form).SeamBlue(),
        };
        // Twelve consecutive values, 201 to 212 in the order of the array: brick 201 to 203,
        // mortar 204 to 206, plates 207 to 209, seam 210 to 212. No two channels share a value, so
        // a preset that swapped two of them would not compare equal.
        int value = 201;
        for (NumericControl* channel : channels)
            TypeOver(*channel, value++);
        // Stepping down when the default is above the minimum, and up otherwise, keeps the value
        // in range, so it is not clamped back to the default. The light edge factor goes from 115
        // to 114 this way.
        for (const FactorInfo& factor : kFactors) {
            // One step inside the range from the default, downwards where there is room.
            const int changed =
                factor.Default() > factor.Range.Min ? factor.Default() - 1 : factor.Default() + 1;
            TypeOver(Ui(form).Factor(factor.Field), changed);
        }
        // The layout last: every size change above throws it away. Course 1 gets a third
        // joint and then a moved one, course 2 four joints, course 4 a moved first joint.
        const int cell = 192 / size;
        // Maps a tile pixel to the middle of its square in the 192 pixel wide view. At size 32 a
        // square is 6 wide, so tile pixel (2, 1) is clicked at (15, 9); at size 64 it is 3 wide
        // and the click lands at (7, 4).
        auto at = [cell](int x, int y) { return QPoint(x * cell + cell / 2, y * cell + cell / 2); };
        // The 2 is the mortar size typed above, so the two must change together. Rows 1, course +
        // 1 and 3 * course + 1 then fall inside courses 1, 2 and 4.
        const int32_t course =
            Ui(form).Doc().Tile.Bricks.CourseHeight + 2;  // course height plus mortar
        ClickView(at(2, 1), Qt::RightButton, Qt::ControlModifier);
        ClickView(at(2, 1), Qt::LeftButton);
        ClickView(at(2, 1), Qt::LeftButton);
        ClickView(at(2, course + 1), Qt::RightButton, Qt::ControlModifier);
        ClickView(at(2, course + 1), Qt::RightButton, Qt::ControlModifier);
        ClickView(at(2, 3 * course + 1), Qt::RightButton);
        // Shows that the clicks really added joints; otherwise a default layout would be saved and
        // the round trip would prove little. A failed ASSERT leaves just this helper, and the
        // calling test goes on.
        ASSERT_EQ(Ui(form).Doc().Tile.Bricks.BrickCount(1), 3);
        ASSERT_EQ(Ui(form).Doc().Tile.Bricks.BrickCount(2), 4);
    }
};

TEST_F(PresetsTest, ListIsFilledAtStartSortedWithoutRegardToCase) {
    // Mixed case in names and in the extension: notes.TXT is listed, other.dat is not. A plain
    // character sort would put Presets before b.
    for (const char* file : {"b.txt", "A.txt", "c.txt", "notes.TXT", "other.dat", "Presets.txt"})
        WriteFile(folders_.Presets + file, "<size>32</size>\r\n");
    // A folder with the preset extension is listed too. mkdir makes one level only, so it relies
    // on the writes above having created the preset folder.
    ASSERT_TRUE(QDir(folders_.Presets).mkdir("old.txt"));
    MainWindow& form = Start();
    EXPECT_EQ(Ui(form).PresetList()->Items(),
              (QStringList{"A", "b", "c", "notes", "old", "Presets"}));
    EXPECT_EQ(Ui(form).PresetList()->ItemIndex(), -1);
}

TEST_F(PresetsTest, NoPresetFolderGivesAnEmptyListAndTheFirstSaveCreatesIt) {
    MainWindow& form = Start();
    EXPECT_EQ(Ui(form).PresetList()->Count(), 0);
    ASSERT_FALSE(QFileInfo::exists(folders_.Presets));
    // The blanks around the name are trimmed, so the file and the list entry are both plain
    // "stone".
    SavePresetAs("  stone  ");
    ASSERT_EQ(dialogs_.inputCalls.size(), 1u);
    // Read before the next Save: recording another dialog can move the stored calls and invalidate
    // this reference, which is why the later check uses back().
    const ScriptedDialogs::InputCall& call = dialogs_.inputCalls[0];
    EXPECT_EQ(call.title, "Save as preset");
    EXPECT_EQ(call.prompt, "Enter a name for the preset");
    EXPECT_EQ(call.initial, "");
    EXPECT_EQ(call.maxLength, 255);

    EXPECT_EQ(ReadFile(PresetFile("stone")), BuildPresetText(Ui(form).Doc()));
    // The 17 characters are the 15 of the size element plus carriage return and line feed, so this
    // also pins the line ending and that size comes first.
    EXPECT_EQ(ReadFile(PresetFile("stone")).substr(0, 17), "<size>32</size>\r\n");
    EXPECT_EQ(Ui(form).PresetList()->Items(), QStringList{"stone"});
    EXPECT_EQ(Ui(form).PresetList()->SelectedText(), "stone");
    EXPECT_TRUE(dialogs_.errors.empty());

    // The selected name is offered the next time.
    dialogs_.inputAnswers.push_back(std::nullopt);
    Click(Ui(form).SaveButton());
    EXPECT_EQ(dialogs_.inputCalls.back().initial, "stone");
}

TEST_F(PresetsTest, CancelOrABlankNameSavesNothing) {
    MainWindow& form = Start();
    dialogs_.inputAnswers.push_back(std::nullopt);
    Click(Ui(form).SaveButton());
    SavePresetAs(" \t ");
    SavePresetAs("");
    // One dialog for each of the three attempts: a blank name ends the save quietly and does not
    // ask again.
    EXPECT_EQ(dialogs_.inputCalls.size(), 3u);
    EXPECT_TRUE(dialogs_.errors.empty());
    EXPECT_FALSE(QFileInfo::exists(folders_.Presets));
    EXPECT_EQ(Ui(form).PresetList()->Count(), 0);
    // The single regeneration is the one made at start.
    EXPECT_EQ(Regenerations(), 1);
}

TEST_F(PresetsTest, SavingUnderAListedNameAsksFirstAndOnlyYesReplacesIt) {
    WriteFile(PresetFile("wall"), "old");
    WriteFile(PresetFile("floor"), "old");
    MainWindow& form = Start();
    ClickPreset("wall");
    // Moves the document away from its defaults, so the later file comparison shows that the
    // current state was written.
    TypeOver(Ui(form).BrickRed().edit, "7");
    dialogs_.yesNoAnswers.push_back(false);
    // The name is trimmed before it is looked up, so " wall " meets the existing "wall" and brings
    // up the question.
    SavePresetAs(" wall ");
    ASSERT_EQ(dialogs_.questions.size(), 1u);
    EXPECT_EQ(dialogs_.questions[0], "A preset named \"wall\" exists already.\n\nReplace it?");
    EXPECT_EQ(dialogs_.preselectedAnswers[0], UserDialogs::Answer::No);
    EXPECT_EQ(ReadFile(PresetFile("wall")), "old");

    dialogs_.yesNoAnswers.push_back(true);
    SavePresetAs("wall");
    EXPECT_EQ(dialogs_.questions.size(), 2u);
    EXPECT_EQ(ReadFile(PresetFile("wall")), BuildPresetText(Ui(form).Doc()));
    EXPECT_EQ(form.statusBar()->currentMessage(), "Saved preset \"wall\" as " + PresetFile("wall"));
    EXPECT_EQ(ReadFile(PresetFile("floor")), "old");
    // Replacing keeps one entry for the name; no second "wall" appears.
    EXPECT_EQ(Ui(form).PresetList()->Items(), (QStringList{"floor", "wall"}));
    EXPECT_EQ(Ui(form).PresetList()->SelectedText(), "wall");
}

TEST_F(PresetsTest, SaveSelectsThePresetItWrote) {
    // Names that differ only in case are two presets here; the one just saved is selected,
    // so that Load and Delete act on it.
    struct Case {
        const char* existing;
        const char* saved;
    };
    // Both orders of upper and lower case are tried, so a lookup that takes the first match
    // without regard to case fails in at least one. The cases need a file system that keeps such
    // names apart.
    const Case cases[] = {{"B", "b"}, {"b", "B"}, {"Stone", "STONE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // The existing preset survives each round, and would otherwise be the listed namesake, or
        // the very target, of the next save.
        QDir(folders_.Presets).removeRecursively();
        WriteFile(PresetFile(c.existing), "<brick_r>1</brick_r>\r\n");
        MainWindow& form = Start();
        // No yes/no answer is queued, so the save has to go through without the replace question.
        SavePresetAs(c.saved);
        EXPECT_EQ(Ui(form).PresetList()->SelectedText(), c.saved);

        // And Delete, answered Yes, removes the saved one, not its namesake.
        dialogs_.yesNoAnswers.push_back(true);
        Click(Ui(form).DeleteButton());
        EXPECT_TRUE(QFileInfo(PresetFile(c.existing)).isFile());
        EXPECT_FALSE(QFileInfo(PresetFile(c.saved)).exists());
    }
}

TEST_F(PresetsTest, NameThatIsNoPlainFileNameIsRefusedAndNothingIsWritten) {
    const char* names[] = {"a/b", "../outside", "..", ".", "/abs"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Start does not clear the record, and the check below expects exactly one error per name.
        dialogs_ = ScriptedDialogs{};
        MainWindow& form = Start();
        // Taken after Start, so that anything the start itself creates is not blamed on the save.
        const QStringList before = ProgramFolderEntries();
        SavePresetAs(name);
        ASSERT_EQ(dialogs_.errors.size(), 1u);
        EXPECT_TRUE(dialogs_.errors[0].contains(QString(name).trimmed()));
        EXPECT_TRUE(ShownErrors()[0].endsWith('.'));
        EXPECT_EQ(ProgramFolderEntries(), before);
        // "../outside" taken from the preset folder would end up here, one level higher.
        EXPECT_FALSE(QFileInfo::exists(folders_.Root + "outside.txt"));
        EXPECT_EQ(Ui(form).PresetList()->Count(), 0);
    }
}

TEST_F(PresetsTest, PresetFolderBlockedByAFileIsReported) {
    // A plain file takes the folder's name, so the folder cannot be made when the save needs it.
    WriteFile(ProgramPath("Presets"), "a file");
    MainWindow& form = Start();
    SavePresetAs("stone");
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0], "Cannot create folder " + folders_.Presets + ": File exists");
    EXPECT_EQ(ReadFile(ProgramPath("Presets")), "a file");
    EXPECT_EQ(Ui(form).PresetList()->Count(), 0);
}

TEST_F(PresetsTest, PresetFileThatCannotBeCreatedIsReportedAndTheListStays) {
    // A folder sits where the file for "old" would go, so opening it for writing fails with the
    // system's own message.
    ASSERT_TRUE(QDir().mkpath(folders_.Presets + "old.txt"));
    WriteFile(PresetFile("keep"), "<brick_r>1</brick_r>\r\n");
    MainWindow& form = Start();
    ClickPreset("keep");
    // No yes/no answer is queued: although "old" is listed, the save reaches the write without a
    // Yes.
    SavePresetAs("old");
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0], "Cannot create file " + PresetFile("old") + ": Is a directory");
    EXPECT_EQ(ShownErrors()[0], "Cannot create file " + PresetFile("old") + ": Is a directory.");
    EXPECT_TRUE(QFileInfo(PresetFile("old")).isDir());
    EXPECT_EQ(ReadFile(PresetFile("keep")), "<brick_r>1</brick_r>\r\n");
    EXPECT_EQ(Ui(form).PresetList()->Items(), (QStringList{"keep", "old"}));
    // A failed save must not move the selection to the name it tried to write.
    EXPECT_EQ(Ui(form).PresetList()->SelectedText(), "keep");
}

TEST_F(PresetsTest, LoadRestoresEveryParameterAndTheWholeLayout) {
    struct Case {
        int size;
        bool doubleClick;
    };
    // Size 32 is also the size after Reset, so there the layout has to come back without any size
    // change; 48 and 64 change the size as well.
    const Case cases[] = {{32, false}, {32, true}, {48, false}, {48, true}, {64, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size << (c.doubleClick ? " double click" : ""));
        // Without this, "every" would be listed from the round before, and saving would wait for a
        // Yes that is not queued.
        QDir(folders_.Presets).removeRecursively();
        MainWindow& form = Start();
        ChangeEverything(c.size);
        // A copy, because Reset below changes the document that the window holds.
        const Document saved = Ui(form).Doc();
        SavePresetAs("every");
        Click(Ui(form).ResetButton());
        ASSERT_EQ(Ui(form).Doc().Tile.Params.TileSize, 32);

        const int before = Regenerations();
        if (c.doubleClick) {
            // Item views receive mouse events on their viewport. Row 0 is "every", the only preset
            // in the folder.
            QTest::mouseDClick(Ui(form).PresetList()->viewport(), Qt::LeftButton, {}, PresetRow(0));
        } else {
            ClickPreset("every");
            Click(Ui(form).LoadButton());
        }
        // A load sets many controls but renders once, not once for each value.
        EXPECT_EQ(Regenerations(), before + 1);
        ExpectSameState(Ui(form).Doc(), saved);
        EXPECT_EQ(Ui(form).PresetList()->SelectedText(), "every");
        // The controls show what was loaded.
        EXPECT_EQ(Ui(form).TileSizeChoice()->ItemIndex(), saved.TileSizeItem);
        EXPECT_EQ(Ui(form).PlatesList()->Text(), "4");
        EXPECT_EQ(Ui(form).MortarSize().edit->Text(), "2");
        EXPECT_EQ(Ui(form).SeamSize().edit->Text(), "0");
        EXPECT_EQ(ChannelTexts(Ui(form).SeamRed(), Ui(form).SeamGreen(), Ui(form).SeamBlue()),
                  "210 211 212");
        EXPECT_EQ(Ui(form).SeamPanel()->Color(), MakeColor(210, 211, 212));
        EXPECT_EQ(Ui(form).Factor(&TileParameters::LightEdgeFactor).edit->Text(), "114");
        EXPECT_EQ(Ui(form).Tiles().Wall.Width(), c.size);
        EXPECT_TRUE(dialogs_.errors.empty());
    }
}

TEST_F(PresetsTest, PresetOfAnotherSizeMovesTheSelectorAndKeepsItsOwnLayout) {
    // The joints differ from course to course, two to four of them, so mixed up courses or a
    // layout reset by the size change would show.
    WriteFile(PresetFile("big"),
              "<size>48</size>\r\n<layers>4</layers>\r\n"
              "<count_1>3</count_1>\r\n<grid_11>12</grid_11>\r\n<grid_12>24</grid_12>\r\n"
              "<grid_13>36</grid_13>\r\n"
              "<count_2>2</count_2>\r\n<grid_21>20</grid_21>\r\n<grid_22>40</grid_22>\r\n"
              "<count_3>4</count_3>\r\n<grid_31>8</grid_31>\r\n<grid_32>18</grid_32>\r\n"
              "<grid_33>28</grid_33>\r\n<grid_34>38</grid_34>\r\n"
              "<count_4>2</count_4>\r\n<grid_41>5</grid_41>\r\n<grid_42>30</grid_42>\r\n");
    MainWindow& form = Start();
    ClickPreset("big");
    Click(Ui(form).LoadButton());
    EXPECT_EQ(Ui(form).Doc().Tile.Params.TileSize, 48);
    EXPECT_EQ(Ui(form).TileSizeChoice()->ItemIndex(), 1);
    EXPECT_EQ(Joints(Ui(form).Doc().Tile.Bricks, 1), "12 24 36");
    EXPECT_EQ(Joints(Ui(form).Doc().Tile.Bricks, 2), "20 40");
    EXPECT_EQ(Joints(Ui(form).Doc().Tile.Bricks, 3), "8 18 28 38");
    EXPECT_EQ(Joints(Ui(form).Doc().Tile.Bricks, 4), "5 30");
    // The first joint of course 4 is at 5 and the mortar stays at 1, so its second brick starts at
    // 5 + 1 = 6.
    EXPECT_EQ(Ui(form).Doc().Tile.Bricks.BrickRect(4, 2).Left, 6);             // rectangles rebuilt
    EXPECT_EQ(Ui(form).Doc().Tile.Params.BrickColor, MakeColor(112, 96, 80));  // missing keys stay
    // One regeneration at start and one for the load; moving the size selector adds none.
    EXPECT_EQ(Regenerations(), 2);
}

TEST_F(PresetsTest, PresetValuesReachTheControlsAsTheUsersWouldAndTheRestStays) {
    struct Case {
        const char* text;
        int size;
        // Position in the size selector: 0 is 32, 1 is 48 and 2 is 64.
        int sizeItem;
        const char* mortar;   // the edit
        const char* brick;    // the channel edits
        const char* light;    // the wall's light edge factor edit
        const char* course1;  // joints
    };
    const Case cases[] = {
        // A size change resets the edited layout; no layout keys replace it.
        {"<size>64</size>", 64, 2, "1", "112 96 80", "115", "14 46"},
        {"<mortar>2</mortar>", 32, 0, "2", "112 96 80", "115", "7 23"},
        // Values beyond a control's range end at its nearest end.
        {"<brick_r>300</brick_r><wall_light>50</wall_light>", 32, 0, "1", "255 96 80", "100",
         "7 22"},
        {"<mortar>5</mortar><brick_b>-3</brick_b>", 32, 0, "2", "112 96 0", "115", "7 23"},
        // A size no item shows is taken with its default layout; the selector stays where
        // it was.
        {"<size>40</size>", 40, 0, "1", "112 96 80", "115", "7 23"},
        // Not a number: the value stays.
        {"<size>4 8</size><brick_g>x</brick_g>", 32, 0, "1", "112 96 80", "115", "7 22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QDir(folders_.Presets).removeRecursively();
        WriteFile(PresetFile("p"), c.text);
        MainWindow& form = Start();
        // This click moves the second joint of course 1 from 23 to 22. At size 32, "7 22"
        // therefore means that the edited layout survived the load, and "7 23" that a size or
        // mortar change reset it.
        ClickView({100, 10});
        ClickPreset("p");
        Click(Ui(form).LoadButton());
        EXPECT_TRUE(dialogs_.errors.empty());
        EXPECT_EQ(Ui(form).Doc().Tile.Params.TileSize, c.size);
        EXPECT_EQ(Ui(form).Tiles().Wall.Width(), c.size);
        EXPECT_EQ(Ui(form).TileSizeChoice()->ItemIndex(), c.sizeItem);
        EXPECT_EQ(Ui(form).MortarSize().edit->Text(), c.mortar);
        // Edit and document are checked against the same text: a mortar of 5 must be 2 in both,
        // not clamped in the edit alone.
        EXPECT_EQ(Ui(form).Doc().Tile.Params.MortarSize, QString(c.mortar).toInt());
        EXPECT_EQ(ChannelTexts(Ui(form).BrickRed(), Ui(form).BrickGreen(), Ui(form).BrickBlue()),
                  c.brick);
        EXPECT_EQ(Ui(form).Factor(&TileParameters::LightEdgeFactor).edit->Text(), c.light);
        EXPECT_EQ(Joints(Ui(form).Doc().Tile.Bricks, 1), c.course1);
        // No case names the seam colour, so it must keep its default.
        EXPECT_EQ(Ui(form).Doc().Tile.Params.SeamColor, MakeColor(42, 36, 30));
    }
}

TEST_F(PresetsTest, PresetThatCannotBeAppliedChangesNothing) {
    struct Case {
        const char* text;
        // The shown form adds a full stop, except where the message already ends in a closing
        // bracket, as in "(1 to 1024)".
        const char* message;
        const char* shown;  // as the error box shows it
    };
    // Out of range does not always mean clamped: a brick_r of 300 loads as 255, while 40000 stops
    // the load. Several cases put valid keys before the bad one to show that nothing is applied
    // halfway.
    const Case cases[] = {
        // The size and mortar before the failing key are not applied either.
        {"<size>48</size><mortar>2</mortar><brick_r>40000</brick_r>", "Range check error",
         "Range check error."},
        {"<brick_g>7</brick_g><wall_noise>-40000</wall_noise>", "Range check error",
         "Range check error."},
        {"<mortar>0</mortar><layers>5</layers>", "Range check error", "Range check error."},
        {"<count_2>6</count_2>", "Range check error", "Range check error."},
        {"<size>2000</size><brick_r>1</brick_r>", "Tile size 2000 is not supported (1 to 1024)",
         "Tile size 2000 is not supported (1 to 1024)"},
        {"<brick_g>7</brick_g><wall_material>glass</wall_material>",
         "Key wall_material: \"glass\" is not one of brick, stone, rock or timber",
         "Key wall_material: \"glass\" is not one of brick, stone, rock or timber."},
        {"<wall_material>rock</wall_material><stone_chip>7</stone_chip>",
         "Key stone_chip: 7 is out of range (0 to 6)",
         "Key stone_chip: 7 is out of range (0 to 6)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QDir(folders_.Presets).removeRecursively();
        WriteFile(PresetFile("bad"), c.text);
        dialogs_ = ScriptedDialogs{};
        MainWindow& form = Start();
        ClickView({100, 10});
        // Taken after the click, so that the moved joint belongs to the state that must survive.
        const Document before = Ui(form).Doc();
        // Also read after the click, since a click on the view renders once itself.
        const int regenerations = Regenerations();

        ClickPreset("bad");
        Click(Ui(form).LoadButton());
        ASSERT_EQ(dialogs_.errors.size(), 1u);
        EXPECT_EQ(dialogs_.errors[0], c.message);
        EXPECT_EQ(ShownErrors()[0], c.shown);
        ExpectSameState(Ui(form).Doc(), before);
        EXPECT_EQ(Ui(form).TileSizeChoice()->ItemIndex(), 0);
        EXPECT_EQ(Ui(form).MortarSize().edit->Text(), "1");
        EXPECT_EQ(Regenerations(), regenerations);

        // Nothing is left held: the next actions render.
        Click(Ui(form).CreateTilesButton());
        EXPECT_EQ(Regenerations(), regenerations + 1);
        ClickView({100, 10});
        EXPECT_EQ(Regenerations(), regenerations + 2);
    }
}

TEST_F(PresetsTest, DeleteAsksAndOnlyYesDeletes) {
    WriteFile(PresetFile("keep"), "<brick_r>1</brick_r>\r\n");
    WriteFile(PresetFile("gone"), "<brick_r>2</brick_r>\r\n");
    MainWindow& form = Start();

    Click(Ui(form).DeleteButton());  // nothing selected
    EXPECT_TRUE(dialogs_.questions.empty());

    ClickPreset("gone");
    // Queued answers are used up one at a time; this No serves the next Delete, and the one after
    // it finds none.
    dialogs_.yesNoAnswers.push_back(false);
    Click(Ui(form).DeleteButton());
    ASSERT_EQ(dialogs_.questions.size(), 1u);
    EXPECT_EQ(dialogs_.questions[0], "Really delete this preset?\n\n\"gone\"");
    EXPECT_EQ(dialogs_.preselectedAnswers[0], UserDialogs::Answer::No);
    EXPECT_TRUE(QFileInfo(PresetFile("gone")).isFile());
    EXPECT_EQ(Ui(form).PresetList()->Items(), (QStringList{"gone", "keep"}));

    Click(Ui(form).DeleteButton());  // closed without an answer
    EXPECT_TRUE(QFileInfo(PresetFile("gone")).isFile());

    dialogs_.yesNoAnswers.push_back(true);
    Click(Ui(form).DeleteButton());
    EXPECT_FALSE(QFileInfo::exists(PresetFile("gone")));
    EXPECT_TRUE(QFileInfo(PresetFile("keep")).isFile());
    EXPECT_EQ(Ui(form).PresetList()->Items(), QStringList{"keep"});
    // No neighbour is selected after a delete, so another click on Delete cannot reach "keep".
    EXPECT_EQ(Ui(form).PresetList()->ItemIndex(), -1);
    EXPECT_EQ(form.statusBar()->currentMessage(), "Deleted preset \"gone\"");
    // Deleting a preset file leaves the document alone, so nothing is rendered after the start.
    EXPECT_EQ(Regenerations(), 1);
}

TEST_F(PresetsTest, FolderListedAsAPresetIsNeitherLoadedNorDeleted) {
    ASSERT_TRUE(QDir().mkpath(folders_.Presets + "old.txt"));
    MainWindow& form = Start();
    ASSERT_EQ(Ui(form).PresetList()->Items(), QStringList{"old"});
    // An edited layout makes an accidental load or reset visible in the comparison below.
    ClickView({100, 10});
    const Document before = Ui(form).Doc();
    const int regenerations = Regenerations();
    ClickPreset("old");
    Click(Ui(form).LoadButton());
    // The double click is a separate route to loading and has to refuse a folder as the button
    // does.
    QTest::mouseDClick(Ui(form).PresetList()->viewport(), Qt::LeftButton, {}, PresetRow(0));
    Click(Ui(form).DeleteButton());
    // Not even the delete question appears; the refusal is told in the status bar.
    EXPECT_TRUE(dialogs_.calls.empty());
    EXPECT_EQ(Regenerations(), regenerations);
    ExpectSameState(Ui(form).Doc(), before);
    EXPECT_TRUE(QFileInfo(folders_.Presets + "old.txt").isDir());
    EXPECT_EQ(Ui(form).PresetList()->SelectedText(), "old");
    EXPECT_EQ(form.statusBar()->currentMessage(), folders_.Presets + "old.txt is no preset file");
}

// Changes nothing, and says so instead of doing nothing: the list is read again.
TEST_F(PresetsTest, PresetRemovedSinceTheListWasFilledIsReportedAndTheListReadAgain) {
    for (bool load : {true, false}) {
        SCOPED_TRACE(load ? "Load" : "Delete");
        // Size 64 differs from the 32 expected below, so a load from remembered content would be
        // noticed.
        WriteFile(PresetFile("vanished"), "<size>64</size>\r\n");
        WriteFile(PresetFile("stays"), "<size>48</size>\r\n");
        MainWindow& form = Start();
        // Removed after Start, so the list still shows a name whose file is gone.
        ASSERT_TRUE(QFile::remove(PresetFile("vanished")));
        ClickPreset("vanished");
        Click(load ? Ui(form).LoadButton() : Ui(form).DeleteButton());
        // The missing file is noticed before Delete would ask, and it is not treated as an error
        // that needs a box.
        EXPECT_TRUE(dialogs_.calls.empty());
        EXPECT_EQ(Ui(form).Doc().Tile.Params.TileSize, 32);
        EXPECT_EQ(Ui(form).PresetList()->Items(), QStringList{"stays"});
        EXPECT_EQ(form.statusBar()->currentMessage(), "The preset \"vanished\" is no longer in " +
                                                          folders_.Presets +
                                                          "; the list is read again");
    }
}

}  // namespace
}  // namespace tessarine::testing
