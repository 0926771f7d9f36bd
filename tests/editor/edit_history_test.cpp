// Undo and redo: every kind of step comes back byte for byte, runs of typing are one step,
// and the history keeps its last hundred steps.

#include "editor/edit_history.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "editor/document_operations.h"
#include "presets/preset_loader.h"
#include "presets/preset_writer.h"
#include "render/render_tiles.h"

namespace tessarine {
namespace {

// A history wired to a document the way the window wires it: the history writes the document.
class EditHistoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        document_ = DefaultDocument();
        document_.Seed = 1000;
    }

    // One step of `name`: the operation on a copy, recorded as the window records it.
    void Step(const std::function<void(Document&)>& operation, int run = 0) {
        Document after = document_;
        operation(after);
        // Runs are told apart by where their steps come from: one address per run number.
        const void* source = run == 0 ? nullptr : &sources_.at(static_cast<size_t>(run));
        if (history_.Record(QStringLiteral("step"), document_, after, source)) ++shown_;
    }

    Document document_;
    int shown_ = 0;
    std::array<char, 10> sources_{};
    EditHistory history_{document_};
};

// The tiles of a document with its seed, and with both noise chances 0.
struct Rendered {
    TileImages noisy, quiet;
};
Rendered Render(const Document& d) {
    Rendered r;
    RandomSource noise(d.Seed);
    RenderTiles(d.Tile, r.noisy, noise);
    TileState quiet = d.Tile;
    quiet.Params.NoiseChance = quiet.Params.FloorNoiseChance = 0;
    RandomSource unused(0);
    RenderTiles(quiet, r.quiet, unused);
    return r;
}

void ExpectSameTiles(const Document& actual, const Document& expected) {
    const Rendered a = Render(actual);
    const Rendered e = Render(expected);
    EXPECT_EQ(a.quiet.Wall, e.quiet.Wall);
    EXPECT_EQ(a.quiet.WallTop, e.quiet.WallTop);
    EXPECT_EQ(a.quiet.Floor, e.quiet.Floor);
    EXPECT_EQ(a.noisy.Wall, e.noisy.Wall);
    EXPECT_EQ(a.noisy.Floor, e.noisy.Floor);
}

TEST_F(EditHistoryTest, EveryKindOfStepIsUndoneAndRedoneExactly) {
    const std::string preset48 = [] {
        Document d = DefaultDocument();
        SelectTileSizeItem(d, 1);
        SetChannel(d, ColorGroup::Brick, Channel::Red, 7);
        EditBrickLayout(d, LayoutEdit::AddJoint, 20, 4);
        return BuildPresetText(d);
    }();
    struct Case {
        const char* name;
        std::function<void(Document&)> operation;
    };
    const Case cases[] = {
        {"channel", [](Document& d) { SetChannel(d, ColorGroup::Plate, Channel::Blue, 200); }},
        {"brighten", [](Document& d) { StepColorGroup(d, ColorGroup::Seam, 5); }},
        {"copy", [](Document& d) { CopyColorGroup(d, ColorGroup::Brick, ColorGroup::Mortar); }},
        {"colour dialog", [](Document& d) { SetGroupColor(d, ColorGroup::Brick, 0x123456); }},
        {"tile size", [](Document& d) { SelectTileSizeItem(d, 2); }},
        {"mortar size", [](Document& d) { SetMortarSize(d, 0); }},
        {"seam size", [](Document& d) { SetSeamSize(d, 2); }},
        {"plates", [](Document& d) { SelectPlatesItem(d, 2); }},
        {"factor", [](Document& d) { SetFactor(d, kFactors[3], 10); }},
        {"mouse edit", [](Document& d) { EditBrickLayout(d, LayoutEdit::NarrowBrick, 16, 1); }},
        {"default brick layout", [](Document& d) { ResetBrickLayout(d); }},
        {"reset to defaults", [](Document& d) { ResetToDefaults(d); }},
        {"load", [&preset48](Document& d) { d = LoadPresetText(preset48, d); }},
        {"new noise", [](Document& d) { SetSeed(d, 77); }},
        {"a tile size from the menu", [](Document& d) { SelectTileSize(d, 16); }},
        {"an item's tile size from the menu", [](Document& d) { SelectTileSize(d, 32); }},
    };
    // Each step starts from an edited document, so that a reset or a load has work to do.
    Step([](Document& d) {
        SetChannel(d, ColorGroup::Mortar, Channel::Red, 1);
        EditBrickLayout(d, LayoutEdit::WidenBrick, 16, 9);
        SetFactor(d, kFactors[0], 90);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Document before = document_;
        const std::string text_before = BuildPresetText(before);
        Step(c.operation);
        const Document after = document_;
        ASSERT_NE(after, before) << "the case changes nothing";

        history_.Undo();
        EXPECT_EQ(BuildPresetText(document_), text_before);
        EXPECT_EQ(document_, before);
        ExpectSameTiles(document_, before);

        history_.Redo();
        EXPECT_EQ(BuildPresetText(document_), BuildPresetText(after));
        EXPECT_EQ(document_, after);
        ExpectSameTiles(document_, after);
    }
}

TEST_F(EditHistoryTest, ARunOfTypingIsOneStepAndOtherRunsAreNot) {
    const Document start = document_;
    // Typing "128" into the brick's green: 1, 12, 128.
    for (int value : {1, 12, 128})
        Step([value](Document& d) { SetChannel(d, ColorGroup::Brick, Channel::Green, value); }, 7);
    EXPECT_EQ(history_.Stack().count(), 1);
    // A run into another edit, then an arrow click: two steps more.
    Step([](Document& d) { SetFactor(d, kFactors[1], 3); }, 8);
    Step([](Document& d) { SetFactor(d, kFactors[1], 4); });
    EXPECT_EQ(history_.Stack().count(), 3);

    history_.Undo();
    history_.Undo();
    EXPECT_EQ(GetGreen(document_.Tile.Params.BrickColor), 128);
    history_.Undo();
    EXPECT_EQ(document_, start);
    EXPECT_FALSE(history_.Stack().canUndo());
}

TEST_F(EditHistoryTest, ARunThatEndsWhereItBeganLeavesNoStep) {
    const Document start = document_;
    Step([](Document& d) { SetFactor(d, kFactors[0], 4); }, 3);
    Step([](Document& d) { SetFactor(d, kFactors[0], 40); }, 3);
    EXPECT_EQ(history_.Stack().count(), 0);
    EXPECT_FALSE(history_.Stack().canUndo());
    EXPECT_EQ(document_, start);
}

// A run is over once something else happened: the next step from the same source is a step
// of its own, never merged into an older one.
TEST_F(EditHistoryTest, ARunEndsAtEndRunUndoRedoAndAStepFromElsewhere) {
    auto green = [](int value) {
        return [value](Document& d) { SetChannel(d, ColorGroup::Brick, Channel::Green, value); };
    };
    struct Case {
        const char* name;
        std::function<void()> between;
        int steps;  // after typing 1 into edit 1, `between`, then 2 into edit 1
    };
    const Case cases[] = {
        {"nothing", [] {}, 1},
        {"end of editing", [this] { history_.EndRun(); }, 2},
        {"undo and redo",
         [this] {
             history_.Undo();
             history_.Redo();
         },
         2},
        {"an arrow click", [this] { Step([](Document& d) { SetSeed(d, 9); }); }, 3},
        // Typed into edit 2 and back to where it began: that run leaves no step, and edit 1's
        // run below must not take up typing again.
        {"a run elsewhere that leaves no step",
         [this, &green] {
             Step(green(50), 2);
             Step(green(1), 2);
         },
         2},
    };
    const int startGreen = GetGreen(document_.Tile.Params.BrickColor);
    ASSERT_NE(startGreen, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (history_.Stack().canUndo())
            history_.Undo();
        history_.Stack().clear();
        Step(green(1), 1);
        c.between();
        Step(green(2), 1);
        EXPECT_EQ(history_.Stack().count(), c.steps);
        // One undo takes back the typing of "2" alone where the run was split, and the whole
        // run where it was not.
        history_.Undo();
        EXPECT_EQ(GetGreen(document_.Tile.Params.BrickColor), c.steps == 1 ? startGreen : 1);
    }
}

TEST_F(EditHistoryTest, AStepThatChangesNothingIsNotRecorded) {
    Step([](Document&) {});
    Step([](Document& d) { SetChannel(d, ColorGroup::Brick, Channel::Red, 112); });
    EXPECT_EQ(history_.Stack().count(), 0);
    EXPECT_EQ(shown_, 0);
}

TEST_F(EditHistoryTest, TheLastHundredStepsCanBeUndone) {
    std::vector<Document> states{document_};
    for (int i = 1; i <= EditHistory::kLimit + 20; ++i) {
        Step([i](Document& d) { SetSeed(d, static_cast<uint64_t>(i)); });
        states.push_back(document_);
    }
    int undone = 0;
    while (history_.Stack().canUndo()) {
        history_.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(document_, states[20]);
    history_.Redo();
    EXPECT_EQ(document_, states[21]);
}

TEST_F(EditHistoryTest, AStepAfterAnUndoDropsWhatCouldBeRedone) {
    Step([](Document& d) { SetSeed(d, 1); });
    Step([](Document& d) { SetSeed(d, 2); });
    history_.Undo();
    Step([](Document& d) { SetSeed(d, 3); });
    EXPECT_FALSE(history_.Stack().canRedo());
    history_.Undo();
    EXPECT_EQ(document_.Seed, 1u);
}

}  // namespace
}  // namespace tessarine
