#pragma once

// "Resume.txt" in the data folder: the window's document as it was when the window last
// closed, so the next start goes on where the user left off. It is a preset text (every
// parameter, the layout and the palette, byte for byte as Save writes them) followed by what a
// preset leaves out:
//
//   <seed>5693375753435328451</seed>    the noise seed, 0 .. 2^64 - 1
//   <preset>Castle%20wall</preset>      the preset the document came from, percent-encoded
//                                       UTF-8 so any name survives the tag syntax; absent for
//                                       none
//   <changed>1</changed>                whether the document differed from that preset
//   <painting>%2Fhome%2Fme%2Fcastle.tmx</painting>
//                                       the level the map window showed, its path's bytes
//                                       percent-encoded; absent for none
//
// The undo history is not kept: a new run starts a new history.

#include <QString>
#include <optional>
#include <string>

#include "editor/document.h"
#include "editor/session.h"
#include "io/atomic_write.h"
#include "settings/data_folder.h"

namespace tessarine {

struct ResumeState {
    Document Doc;
    QString PresetName;  // empty: no preset
    bool Changed = false;
    QString Painting{};  // empty: the sample dungeon

    friend bool operator==(const ResumeState&, const ResumeState&) = default;
};

std::string ResumeText(const ResumeState& state);

// The state a resume text holds, its parameters applied over `defaults` as Load applies a
// preset. Throws PresetError for a text that holds no preset key or no seed (another
// program's file, garbage) or a seed that is no number, and what LoadPresetText throws for
// values it cannot apply.
ResumeState ParseResume(const std::string& text, const Document& defaults);

// The file's state, or nothing when there is no file. Throws FileError when it cannot be
// read or is over 1 MiB, and as ParseResume.
std::optional<ResumeState> ReadResumeFile(const QString& path, const Document& defaults);

// Replaces the file atomically (a link in its place is replaced, not followed).
std::optional<ReplacedLink> WriteResumeFile(const QString& path, const ResumeState& state);

// The resume file of one data folder over one run: read into the session at start-up, and
// written from it when the run ends.
class ResumeFile {
  public:
    explicit ResumeFile(const DataFolder& folder) : folder_(folder) {}

    QString Path() const { return folder_.ResumeFile(); }

    // The run starts from the defaults instead of the last run's document ("--fresh"); what
    // it leaves is written all the same.
    void StartFresh() { resume_ = false; }

    // The last run's document, preset, changed mark and painting go into `session`
    // (Session::Resume, Session::SetPainting),
    // its document applied over the session's as ReadResumeFile says. False, with the session
    // as it was, without a file or after StartFresh. Throws as ReadResumeFile, the session as
    // it was; the file is then not written over where it may not be (Save).
    bool Restore(Session& session);

    // Writes the session for the next run, creating the data folder on first need. Nothing is
    // written for a session that was never ready (the half-made start-up document), nor over a
    // file that could not be read and may not be written, which the user was told when it was
    // read. Throws FileError as WriteResumeFile.
    std::optional<ReplacedLink> Save(const Session& session) const;

  private:
    DataFolder folder_;
    bool resume_ = true;
    // The file was there at start-up but could not be read.
    bool unread_ = false;
};

}  // namespace tessarine
