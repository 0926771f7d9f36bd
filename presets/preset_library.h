#pragma once

// Named presets: one text file per preset, "<name>.txt" in the preset folder.
//
// A preset name is the file's base name, unchanged, its bytes as io/path_bytes.h keeps
// them: a file whose name is not UTF-8 is listed, loaded and deleted like any other. A name
// that would reach outside the preset folder or is no plain file name is refused with
// PresetNameError before anything is touched; a name that the file system itself refuses (too
// long, say) fails when the file is written, with "Cannot create file <path>: <reason>".

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "io/atomic_write.h"
#include "io/file_error.h"
#include "settings/data_folder.h"

namespace tessarine {

class PresetNameError : public FileError {
  public:
    using FileError::FileError;
};

// The extension of every preset file, which its name leaves out.
inline const QString kPresetExtension = QStringLiteral(".txt");

// folders.Presets + name + kPresetExtension. Throws PresetNameError for a name that holds "/" or a
// NUL character.
QString PresetPath(const DataFolder& folders, const QString& name);

// Whether there may be a preset file of that name: false when there is none (nothing of that
// name, something that is no plain file such as a folder, a name the system refuses) and for
// a refused name. When a folder on the way may not be searched, the system cannot tell: true,
// so that reading, writing or deleting it reports "Permission denied".
bool PresetFileExists(const DataFolder& folders, const QString& name);

// The preset's text by the rules of ReadTextFile: "" when there is no plain file of that name.
// Throws FileError for a file that cannot be read or is larger than kMaxTextFileSize; nothing
// of it is read then.
std::string ReadPreset(const DataFolder& folders, const QString& name);

// Saves text under entered_name without the characters of code 0..32 at either end, creating
// the preset folder and its parents when missing, and replacing a preset of that name.
// Returns the name saved under; an empty QString, with nothing written, when the trimmed
// name is empty. Throws PresetNameError (also for "." and ".."), FileError("Cannot create folder
// <path>: <reason>") or FileError("Cannot create file <path>: <reason>"); nothing is written
// then. A symbolic link of that name is replaced, not followed, and put in *replaced_link.
QString SavePreset(const DataFolder& folders, const QString& entered_name, const std::string& text,
                   std::optional<ReplacedLink>* replaced_link = nullptr);

// Whether two preset names name one and the same file: equal names, or names that differ only
// in what the file system does not tell apart (case, on a case-insensitive one). Two names of
// one file joined by a hard link are two presets. False when either file is missing.
bool SamePresetFile(const DataFolder& folders, const QString& a, const QString& b);

// A preset copied under a new name: the name it got (empty when the trimmed name was empty and
// nothing was done) and the symbolic link replaced at the new name, if any.
struct PresetCopy {
    QString Name;
    std::optional<ReplacedLink> Link;
};

// Thrown by RenamePreset when the preset was written under its new name but the old file could
// not be removed: both are kept, and the message says so with the system's reason.
class PresetKeptError : public FileError {
  public:
    PresetKeptError(const QString& message, const QString& new_name)
        : FileError(message), newName_(new_name) {}
    const QString& NewName() const { return newName_; }

  private:
    QString newName_;
};

// Writes preset `name`'s file, byte for byte, under entered_name trimmed and checked as
// SavePreset does, replacing a preset of that name (a link there is replaced, not followed).
// Nothing is written when the trimmed name is empty or names the same file as `name`; the
// name is returned then as it is. Throws FileError("The preset ... is no longer in ...") when
// `name` has no plain file, and what reading it (ReadPreset) and writing (SavePreset) throw.
PresetCopy DuplicatePreset(const DataFolder& folders, const QString& name,
                           const QString& entered_name);

// DuplicatePreset, then the old file is deleted, so nothing is lost should either fail. A new
// name that names the same file (a change of case the file system does not tell apart) only
// renames it. Throws PresetKeptError when the old file stays.
PresetCopy RenamePreset(const DataFolder& folders, const QString& name,
                        const QString& entered_name);

// Deletes the preset's file. Nothing happens when there is no plain file of that name.
// Throws FileError("Cannot delete file <path>: <reason>") when the file stays.
void DeletePreset(const DataFolder& folders, const QString& name);

}  // namespace tessarine
