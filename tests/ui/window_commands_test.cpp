// The menu items show the state of what their commands act on: whichever way the state
// changed (a command, a key, an edit, undo, a dialog), every item is enabled and checked as
// the document, the history and the switches now are.

#include <gtest/gtest.h>

#include <QAction>
#include <functional>
#include <string>

#include "editor/document_operations.h"
#include "window_fixture.h"

namespace tessarine::testing {
namespace {

using CommandsTest = WindowTest;

TEST_F(CommandsTest, EveryItemFollowsTheStateWhateverChangedIt) {
    MainWindow& form = Start();
    const PaletteColors palette = {MakeColor(0, 0, 0), MakeColor(200, 180, 160)};
    struct Step {
        const char* name;
        std::function<void()> act;
        bool palette, undo, redo, keep, open;
        DitherMode dither;
    };
    const Step steps[] = {
        {"start", [] {}, false, false, false, false, true, DitherMode::None},
        {"a palette loaded",
         [&] { Ui(form).Perform("Load palette", [&](Document& d) { SetPalette(d, palette); }); },
         true, true, false, false, true, DitherMode::None},
        {"Bayer 4x4 chosen", [&] { Ui(form).Action(CommandId::DitherBayer4)->trigger(); }, true,
         true, false, false, true, DitherMode::Bayer4},
        // Qt unchecks a checked item when it is clicked; the document still holds its mode.
        {"Bayer 4x4 chosen again", [&] { Ui(form).Action(CommandId::DitherBayer4)->trigger(); },
         true, true, false, false, true, DitherMode::Bayer4},
        {"undone",
         [&] { QTest::keyClick(Ui(form).BrickRed().edit, Qt::Key_Z, Qt::ControlModifier); }, true,
         true, true, false, true, DitherMode::None},
        {"a seed typed",
         [&] {
             dialogs_.inputAnswers.push_back(QStringLiteral("99"));
             Ui(form).Action(CommandId::NoiseSeed)->trigger();
         },
         true, true, false, true, true, DitherMode::None},
        {"the folder switch clicked",
         [&] { Ui(form).Action(CommandId::OpenFolderAfterExport)->trigger(); }, true, true, false,
         true, false, DitherMode::None},
        {"the palette removed", [&] { Ui(form).Action(CommandId::NoPalette)->trigger(); }, false,
         true, false, true, false, DitherMode::None},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(Ui(form).Action(CommandId::NoPalette)->isEnabled(), step.palette);
        EXPECT_EQ(Ui(form).Action(CommandId::ExportPalette)->isEnabled(), step.palette);
        EXPECT_EQ(Ui(form).Action(CommandId::Undo)->isEnabled(), step.undo);
        EXPECT_EQ(Ui(form).Action(CommandId::Redo)->isEnabled(), step.redo);
        EXPECT_EQ(Ui(form).Action(CommandId::KeepNoise)->isChecked(), step.keep);
        EXPECT_EQ(Ui(form).Action(CommandId::OpenFolderAfterExport)->isChecked(), step.open);
        for (const DitherInfo& dither : DitherModes()) {
            EXPECT_EQ(Ui(form).Action(DitherCommand(dither.Mode))->isChecked(),
                      dither.Mode == step.dither)
                << dither.Name;
        }
        EXPECT_EQ(Ui(form).Doc().Dither, step.dither);
        EXPECT_EQ(Ui(form).KeepNoise(), step.keep);
    }
    EXPECT_EQ(dialogs_.errors, std::vector<QString>{});
}

}  // namespace
}  // namespace tessarine::testing
