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

// folders.Presets + name + ".txt". Throws PresetNameError for a name that holds "/" or a NUL
// character.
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

// Deletes the preset's file. Nothing happens when there is no plain file of that name.
// Throws FileError("Cannot delete file <path>: <reason>") when the file stays.
void DeletePreset(const DataFolder& folders, const QString& name);

}  // namespace tessarine
