#pragma once

// The window's preferences between runs, in "Settings.txt" beside "Colors.txt": one
// "Name=value" line each, so a user can read and fix the file by hand. Qt's shared settings
// are never used; they would leave the data folder.

#include <QString>
#include <optional>

#include "io/atomic_write.h"

namespace tessarine {

struct Settings {
    bool KeepNoise = false;  // "KeepNoise=1" or "KeepNoise=0"

    friend bool operator==(const Settings&, const Settings&) = default;
};

// The settings in the file; defaults for a missing file and for names it does not know.
// Throws FileError naming the file and the line for a value it cannot read, and
// "Cannot open file <path>: <reason>" for a file that is there but cannot be read.
Settings ReadSettings(const QString& path);

// Replaces the file as WriteFileAtomically does, and returns the link it replaced, if any.
// Throws FileError "Cannot create file <path>: <reason>".
std::optional<ReplacedLink> WriteSettings(const QString& path, const Settings& settings);

}  // namespace tessarine
