// The resume file over one run: what a session reads from it at start-up and leaves in it at
// the end, and when it leaves nothing.

#include "presets/resume_file.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <string>

#include "editor/document_operations.h"
#include "presets/preset_loader.h"
#include "support/file_test_helpers.h"

namespace tessarine {
namespace {

using filetest::ImmutableFile;
using filetest::ReadBytes;
using filetest::WriteBytes;

class ResumeFileTest : public ::testing::Test {
  protected:
    // A session as the window has it after its first tick, with a preset and an edit.
    void Edit(Session& session, bool changed) {
        session.Start();
        session.SetReady();
        Document castle = session.Doc();
        SetGroupColor(castle, ColorGroup::Brick, MakeColor(120, 70, 30));
        session.LoadPreset("Castle wall", castle);
        if (changed) {
            session.Perform("Brighten", [](Document& d) {
                StepColorGroup(d, ColorGroup::Brick, kColorGroupStep);
            });
        }
    }

    QTemporaryDir dir_;
    // A data folder that is not there yet.
    DataFolder folder_ = DataFolder::At(dir_.path() + "/data");
    RandomSource seeds_;
};

TEST_F(ResumeFileTest, TheNextRunResumesTheDocumentThePresetAndItsMark) {
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed" : "as loaded");
        Session ending(seeds_);
        Edit(ending, changed);
        ASSERT_EQ(ending.PresetChanged(), changed);
        ASSERT_TRUE(ResumeFile(folder_).Save(ending) == std::nullopt);
        ASSERT_TRUE(QFileInfo(folder_.ResumeFile()).isFile()) << "the data folder is made";

        Session next(seeds_);
        next.Start();
        ResumeFile file(folder_);
        EXPECT_TRUE(file.Restore(next));
        EXPECT_EQ(next.Doc(), ending.Doc());
        EXPECT_EQ(next.PresetName(), "Castle wall");
        EXPECT_EQ(next.PresetChanged(), changed);
        EXPECT_EQ(next.History().Stack().count(), 0) << "a new run starts a new history";
    }
}

TEST_F(ResumeFileTest, NothingIsReadWithoutAFileOrAfterStartFreshAndNothingWrittenBeforeReady) {
    Session session(seeds_);
    session.Start();
    const Document started = session.Doc();
    EXPECT_FALSE(ResumeFile(folder_).Restore(session));
    EXPECT_EQ(session.Doc(), started);
    // Not ready: the half-made start-up document is not worth resuming.
    EXPECT_TRUE(ResumeFile(folder_).Save(session) == std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(folder_.Root));

    Session last(seeds_);
    Edit(last, true);
    ResumeFile(folder_).Save(last);
    ResumeFile fresh(folder_);
    fresh.StartFresh();
    EXPECT_FALSE(fresh.Restore(session));
    EXPECT_EQ(session.Doc(), started);
    // What a fresh run leaves is what the next one resumes.
    session.SetReady();
    fresh.Save(session);
    Session next(seeds_);
    next.Start();
    EXPECT_TRUE(ResumeFile(folder_).Restore(next));
    EXPECT_EQ(next.Doc(), started);
    EXPECT_TRUE(next.PresetName().isEmpty());
}

TEST_F(ResumeFileTest, AFileThatCannotBeReadLeavesTheSessionAndIsReplacedWhereItMayBe) {
    ASSERT_TRUE(QDir().mkpath(folder_.Root));
    WriteBytes(folder_.ResumeFile(), "not a session");
    Session session(seeds_);
    session.Start();
    const Document started = session.Doc();
    ResumeFile file(folder_);
    EXPECT_THROW(file.Restore(session), PresetError);
    EXPECT_EQ(session.Doc(), started);
    EXPECT_TRUE(session.PresetName().isEmpty());
    session.SetReady();
    file.Save(session);
    Session next(seeds_);
    next.Start();
    EXPECT_TRUE(ResumeFile(folder_).Restore(next));
    EXPECT_EQ(next.Doc(), started);
}

TEST_F(ResumeFileTest, AFileThatCouldNotBeReadAndMayNotBeWrittenIsLeftAsItIs) {
    ASSERT_TRUE(QDir().mkpath(folder_.Root));
    WriteBytes(folder_.ResumeFile(), "not a session");
    ImmutableFile immutable(folder_.ResumeFile());
    if (!immutable.Set()) GTEST_SKIP() << "no immutable files here";
    ASSERT_FALSE(QFileInfo(folder_.ResumeFile()).isWritable());
    Session session(seeds_);
    session.Start();
    ResumeFile file(folder_);
    EXPECT_THROW(file.Restore(session), PresetError);
    session.SetReady();
    // The user was told when it was read; a second message at close would say nothing new.
    EXPECT_NO_THROW(file.Save(session));
    EXPECT_EQ(ReadBytes(folder_.ResumeFile()), "not a session");
}

}  // namespace
}  // namespace tessarine
