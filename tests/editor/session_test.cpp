// The rules of an editing session, without a window: which edit draws new noise and which
// keeps it, what becomes a step, how typing merges, what undo brings back, and when the document
// counts as changed from the preset it came from.

#include "editor/session.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "editor/document_operations.h"

namespace tessarine {
namespace {

using Change = Session::Change;

void Brighten(Document& d) {
    StepColorGroup(d, ColorGroup::Brick, kColorGroupStep);
}

void Nothing(Document&) {}

// A started session and a copy of its seed source, which knows the seeds it will draw next.
class SessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        session_.Start();
        next_ = seeds_;
    }

    // Started and shown, as the window is after its first tick.
    void MakeReady() { session_.SetReady(); }

    int Steps() { return session_.History().Stack().count(); }
    uint64_t Seed() const { return session_.Doc().Seed; }

    RandomSource seeds_;
    Session session_{seeds_};
    RandomSource next_;           // draws what seeds_ draws next
    char typed_ = 0, other_ = 0;  // two sources of typing
};

TEST(SessionStart, StartsFromTheDefaultsWithTheSourcesFirstSeedAndNoStep) {
    RandomSource seeds;
    Session session(seeds);
    EXPECT_EQ(session.Doc(), StartupDocument()) << "before start: the colours stay 0";
    EXPECT_FALSE(session.Ready());
    RandomSource next = seeds;
    session.Start();
    Document expected = DefaultDocument();
    expected.Seed = next.NextSeed();
    EXPECT_EQ(session.Doc(), expected);
    EXPECT_EQ(session.History().Stack().count(), 0);
    EXPECT_FALSE(session.Ready());
    EXPECT_FALSE(session.PresetChanged());
    EXPECT_TRUE(session.PresetName().isEmpty());
}

// What each kind of edit does to the seed and to the history, before and after the session is
// ready, with the keep-noise switch off and on.
TEST_F(SessionTest, AnEditDrawsNewNoiseOnlyOnceReadyAndUnlessKept) {
    struct Case {
        const char* name;
        bool ready, keep;
        Session::Operation operation;
        Change change;
        bool shown;         // what Perform returns
        int steps;          // steps recorded
        bool new_seed;      // the seed is the source's next one
        bool same_content;  // the document's content is what it was
    };
    const Case cases[] = {
        {"an edit before ready keeps the first seed", false, false, Brighten, Change::Press, true,
         1, false, false},
        {"an edit draws a new seed", true, false, Brighten, Change::Press, true, 1, true, false},
        {"an edit with noise kept keeps it", true, true, Brighten, Change::Press, true, 1, false,
         false},
        {"a mouse edit that changes nothing is nothing at all", true, false, Nothing, Change::Pick,
         false, 0, false, true},
        // A press that changes nothing is rendered all the same, as every rendering with
        // new noise, and is no step.
        {"a press that changes nothing renders new noise without a step", true, false, Nothing,
         Change::Press, true, 0, true, true},
        {"a press that changes nothing with noise kept is shown as it was", true, true, Nothing,
         Change::Press, true, 0, false, true},
        {"a press before ready is shown as it was", false, false, Nothing, Change::Press, true, 0,
         false, true},
        {"a seed set by the operation is a step", true, true, [](Document& d) { SetSeed(d, 77); },
         Change::Seed, true, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RandomSource seeds;
        Session session(seeds);
        session.Start();
        if (c.ready) session.SetReady();
        session.SetKeepNoise(c.keep);
        RandomSource next = seeds;
        const Document before = session.Doc();
        EXPECT_EQ(session.Perform("Edit", c.operation, c.change), c.shown);
        EXPECT_EQ(session.History().Stack().count(), c.steps);
        if (c.new_seed) {
            EXPECT_EQ(session.Doc().Seed, next.NextSeed());
        } else if (c.change != Change::Seed) {
            EXPECT_EQ(session.Doc().Seed, before.Seed);
        } else {
            EXPECT_EQ(session.Doc().Seed, 77u);
        }
        EXPECT_EQ(SameContent(session.Doc(), before), c.same_content);
    }
}

// What each kind of change does, once ready with the keep-noise switch off: whether it is
// shown when it changed nothing, and whether its seed is drawn anew, kept, or the operation's.
TEST(SessionChange, EachKindOfChangeSaysWhetherItIsShownAndWhetherItDrawsNoise) {
    enum class SeedAfter { Drawn, Kept, Set };
    const Session::Operation set_seed = [](Document& d) { SetSeed(d, 77); };
    const Session::Operation vary = [](Document& d) { SetVariation(d, kVariation.Range.Max); };
    struct Case {
        const char* name;
        Change change;
        Session::Operation operation;
        bool shown;
        SeedAfter seed;
        int steps;
    };
    const Case cases[] = {
        {"a press is shown with new noise", Change::Press, Brighten, true, SeedAfter::Drawn, 1},
        {"a press of nothing is shown with new noise", Change::Press, Nothing, true,
         SeedAfter::Drawn, 0},
        {"a press draws over a seed its operation set", Change::Press, set_seed, true,
         SeedAfter::Drawn, 0},
        {"a pick is shown with new noise", Change::Pick, Brighten, true, SeedAfter::Drawn, 1},
        {"a pick of the state there is is not shown", Change::Pick, Nothing, false, SeedAfter::Kept,
         0},
        {"a pick that sets only the seed is not shown", Change::Pick, set_seed, false,
         SeedAfter::Kept, 0},
        {"a change beside the tiles keeps their noise", Change::BesideTheTiles, vary, true,
         SeedAfter::Kept, 1},
        {"a change beside the tiles of nothing is not shown", Change::BesideTheTiles, Nothing,
         false, SeedAfter::Kept, 0},
        {"a seed is taken as set, a step of its own", Change::Seed, set_seed, true, SeedAfter::Set,
         1},
        {"a seed left as it was is shown as it was", Change::Seed, Nothing, true, SeedAfter::Kept,
         0},
        {"another look keeps the map's noise", Change::Look, Brighten, true, SeedAfter::Kept, 1},
        {"the look there is is shown as it was", Change::Look, Nothing, true, SeedAfter::Kept, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RandomSource seeds;
        Session session(seeds);
        session.Start();
        session.SetReady();
        RandomSource next = seeds;
        const uint64_t before = session.Doc().Seed;
        EXPECT_EQ(session.Perform("Edit", c.operation, c.change), c.shown);
        EXPECT_EQ(session.History().Stack().count(), c.steps);
        switch (c.seed) {
            case SeedAfter::Drawn:
                EXPECT_EQ(session.Doc().Seed, next.NextSeed());
                break;
            case SeedAfter::Kept:
                EXPECT_EQ(session.Doc().Seed, before);
                break;
            case SeedAfter::Set:
                EXPECT_EQ(session.Doc().Seed, 77u);
                break;
        }
    }
}

TEST_F(SessionTest, ASeedSetByTheOperationIsTakenAsItIsAndASeedAloneIsAStepOfItsOwn) {
    MakeReady();
    session_.Perform(
        "Noise seed", [](Document& d) { SetSeed(d, 12345); }, Change::Seed);
    EXPECT_EQ(Seed(), 12345u);
    EXPECT_EQ(Steps(), 1);
    // The same seed again changes nothing: no step.
    session_.Perform(
        "Noise seed", [](Document& d) { SetSeed(d, 12345); }, Change::Seed);
    EXPECT_EQ(Steps(), 1);
}

// A seed chosen by hand stays: it turns the keep-noise switch on, so the next edit is
// rendered with it; before ready (the command line) it is the seed all the same.
TEST_F(SessionTest, AChosenSeedTurnsKeepNoiseOnAndTheNextEditKeepsIt) {
    for (const bool ready : {true, false}) {
        SCOPED_TRACE(ready);
        RandomSource seeds;
        Session session(seeds);
        session.Start();
        if (ready) session.SetReady();
        ASSERT_FALSE(session.KeepNoise());
        EXPECT_TRUE(session.ChooseSeed(777));
        EXPECT_EQ(session.Doc().Seed, 777u);
        EXPECT_TRUE(session.KeepNoise());
        EXPECT_EQ(session.History().Stack().undoText(), "Noise seed");
        session.Perform("Color", Brighten);
        EXPECT_EQ(session.Doc().Seed, 777u) << "the edit after it keeps the chosen seed";
        session.Undo();
        session.Undo();
        EXPECT_NE(session.Doc().Seed, 777u) << "undo brings the earlier seed back";
    }
}

TEST_F(SessionTest, NewNoiseIsAStepEvenWithNoiseKeptAndNothingBeforeReady) {
    const uint64_t first = Seed();
    EXPECT_TRUE(session_.NewNoise());
    EXPECT_EQ(Seed(), first) << "before ready the seed stays";
    EXPECT_EQ(Steps(), 0);

    MakeReady();
    session_.SetKeepNoise(true);
    EXPECT_TRUE(session_.NewNoise());
    const uint64_t second = next_.NextSeed();
    EXPECT_EQ(Seed(), second);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(session_.History().Stack().undoText(), "New noise");
    session_.Undo();
    EXPECT_EQ(Seed(), first);
    session_.Redo();
    EXPECT_EQ(Seed(), second);
}

TEST_F(SessionTest, UndoAndRedoBringBackTheDocumentWithTheSeedItWasShownWith) {
    MakeReady();
    const Document start = session_.Doc();
    session_.Perform("Brighten", Brighten);
    const Document brightened = session_.Doc();
    session_.Perform("Mortar", [](Document& d) { SetMortarSize(d, 2); });
    const Document mortar = session_.Doc();
    ASSERT_NE(brightened.Seed, start.Seed);
    ASSERT_NE(mortar.Seed, brightened.Seed);

    session_.Undo();
    EXPECT_EQ(session_.Doc(), brightened);
    session_.Undo();
    EXPECT_EQ(session_.Doc(), start);
    session_.Undo();  // nothing left to undo
    EXPECT_EQ(session_.Doc(), start);
    session_.Redo();
    session_.Redo();
    EXPECT_EQ(session_.Doc(), mortar);
    // Undo draws no noise: the source has drawn only the two edits' seeds.
    next_.NextSeed();
    next_.NextSeed();
    EXPECT_EQ(seeds_.NextSeed(), next_.NextSeed());
}

TEST_F(SessionTest, TypingFromOneSourceMergesIntoOneStepUntilTheRunEnds) {
    MakeReady();
    const Document start = session_.Doc();
    auto type = [this](int32_t value, const void* source) {
        session_.Perform(
            "Brick color",
            [value](Document& d) { SetChannel(d, ColorGroup::Brick, Channel::Red, value); },
            Change::Press, source);
    };
    type(1, &typed_);
    type(12, &typed_);
    type(123, &typed_);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(GetRed(session_.Doc().Tile.Params.BrickColor), 123);

    // Another source, an edit without one and EndRun each start a step of their own.
    type(50, &other_);
    EXPECT_EQ(Steps(), 2);
    type(60, &typed_);
    EXPECT_EQ(Steps(), 3);
    session_.EndRun();
    type(70, &typed_);
    EXPECT_EQ(Steps(), 4);
    session_.Perform("Brighten", Brighten);
    type(80, &typed_);
    EXPECT_EQ(Steps(), 6);

    for (int i = 0; i < 6; ++i)
        session_.Undo();
    EXPECT_EQ(session_.Doc(), start);
}

TEST_F(SessionTest, AnOperationThatThrowsLeavesTheDocumentTheHistoryAndTheSeeds) {
    MakeReady();
    const Document before = session_.Doc();
    EXPECT_THROW(session_.Perform("Broken",
                                  [](Document& d) {
                                      Brighten(d);
                                      throw std::runtime_error("refused");
                                  }),
                 std::runtime_error);
    EXPECT_EQ(session_.Doc(), before);
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(seeds_.NextSeed(), next_.NextSeed()) << "no seed was drawn";
}

TEST_F(SessionTest, TheChangedMarkFollowsEditsUndoLoadAndSave) {
    MakeReady();
    Document castle = session_.Doc();
    SetGroupColor(castle, ColorGroup::Brick, MakeColor(120, 70, 30));
    Document dungeon = session_.Doc();
    SetGroupColor(dungeon, ColorGroup::Mortar, MakeColor(1, 2, 3));

    EXPECT_TRUE(session_.LoadPreset("Castle wall", castle).isEmpty());
    EXPECT_EQ(session_.PresetName(), "Castle wall");
    EXPECT_FALSE(session_.PresetChanged());
    EXPECT_EQ(session_.History().Stack().undoText(), "Load preset");
    EXPECT_PRED2(SameContent, session_.Doc(), castle);

    session_.Perform("Brighten", Brighten);
    EXPECT_TRUE(session_.PresetChanged());
    session_.Undo();
    EXPECT_FALSE(session_.PresetChanged()) << "undone back to the loaded state";
    session_.Redo();
    EXPECT_TRUE(session_.PresetChanged());
    // New noise alone is no change of the preset's.
    session_.Undo();
    session_.NewNoise();
    EXPECT_FALSE(session_.PresetChanged());
    session_.Redo();  // nothing to redo after a new step
    session_.Perform("Brighten", Brighten);

    // Another preset over unsaved changes names the one left; undo brings the changes back.
    EXPECT_EQ(session_.LoadPreset("Dungeon", dungeon), "Castle wall");
    EXPECT_EQ(session_.PresetName(), "Dungeon");
    EXPECT_FALSE(session_.PresetChanged());
    EXPECT_TRUE(session_.LoadPreset("Dungeon", dungeon).isEmpty()) << "unchanged: none left";
    session_.Undo();
    Document brightened = castle;
    Brighten(brightened);
    EXPECT_EQ(session_.Doc().Tile.Params.BrickColor, brightened.Tile.Params.BrickColor);
    EXPECT_TRUE(session_.PresetChanged()) << "the Dungeon's own document is not this";

    // Saved, the document is that preset's as it is now.
    session_.TrackPreset("Keep");
    EXPECT_EQ(session_.PresetName(), "Keep");
    EXPECT_FALSE(session_.PresetChanged());
}

TEST_F(SessionTest, ARenameOrDeleteOfItsPresetFileIsFollowedAndOthersAreNot) {
    session_.TrackPreset("Castle wall");
    session_.PresetRenamed("Dungeon", "Crypt");
    EXPECT_EQ(session_.PresetName(), "Castle wall");
    session_.PresetRenamed("Castle wall", "Keep");
    EXPECT_EQ(session_.PresetName(), "Keep");
    session_.Perform("Brighten", Brighten);
    EXPECT_TRUE(session_.PresetChanged()) << "a renamed preset keeps its document";

    session_.PresetDeleted("Castle wall");
    EXPECT_EQ(session_.PresetName(), "Keep");
    session_.PresetDeleted("Keep");
    EXPECT_TRUE(session_.PresetName().isEmpty());
    EXPECT_FALSE(session_.PresetChanged()) << "no preset, nothing to differ from";
}

TEST_F(SessionTest, AResumedDocumentIsNoStepAndKeepsItsPresetsMark) {
    Document resumed = DefaultDocument();
    SetGroupColor(resumed, ColorGroup::Seam, MakeColor(9, 8, 7));
    resumed.Seed = 4242;

    session_.Resume(resumed, "Castle wall", false);
    EXPECT_EQ(session_.Doc(), resumed);
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(session_.PresetName(), "Castle wall");
    EXPECT_FALSE(session_.PresetChanged());
    MakeReady();
    session_.Perform("Brighten", Brighten);
    EXPECT_TRUE(session_.PresetChanged());
    session_.Undo();
    EXPECT_FALSE(session_.PresetChanged());
    EXPECT_EQ(session_.Doc(), resumed);

    // Changed when the last run ended: the preset's own document is not known, so no edit
    // can take the document back to it.
    session_.Resume(resumed, "Castle wall", true);
    EXPECT_TRUE(session_.PresetChanged());
    session_.Perform("Brighten", Brighten);
    session_.Undo();
    EXPECT_TRUE(session_.PresetChanged());

    session_.Resume(resumed, QString(), false);
    EXPECT_TRUE(session_.PresetName().isEmpty());
    EXPECT_FALSE(session_.PresetChanged());
}

}  // namespace
}  // namespace tessarine
