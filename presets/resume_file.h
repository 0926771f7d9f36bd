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
//
// The undo history is not kept: a new run starts a new history.

#include <QString>
#include <optional>
#include <string>

#include "editor/document.h"
#include "io/atomic_write.h"

namespace tessarine {

struct ResumeState {
    Document Doc;
    QString PresetName;  // empty: no preset
    bool Changed = false;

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

}  // namespace tessarine
