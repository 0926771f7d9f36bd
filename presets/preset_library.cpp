#include "presets/preset_library.h"

#include <cerrno>

#include "editor/typed_text.h"
#include "io/file_operations.h"
#include "io/folders.h"
#include "io/path_bytes.h"
#include "io/path_status.h"
#include "io/read_capped.h"
#include "io/text_file.h"

namespace tessarine {
namespace {

// The name goes into a path unchanged, so anything that would make it name another folder,
// or no file at all, has to be caught here.
void CheckPresetName(const QString& name) {
    if (name.contains(QLatin1Char('/'))) {
        throw PresetNameError(
            QStringLiteral("The preset name \"%1\" contains \"/\", which a file name cannot hold")
                .arg(name));
    }
    if (name.contains(QChar(u'\0'))) {
        throw PresetNameError(QStringLiteral(
            "The preset name contains a NUL character, which a file name cannot hold"));
    }
}

// "." and ".." are the names of folders, not of presets, so no preset is saved under them.
// Only new names are held to this: a file "..txt" that is already there lies inside the
// preset folder like any other and is listed, loaded and deleted as ".".
void CheckNewPresetName(const QString& name) {
    CheckPresetName(name);
    if (name == QLatin1String(".") || name == QLatin1String("..")) {
        throw PresetNameError(
            QStringLiteral("The preset name \"%1\" is reserved for folders").arg(name));
    }
}

}  // namespace

QString PresetPath(const DataFolder& folders, const QString& name) {
    CheckPresetName(name);
    return folders.Presets + name + kPresetExtension;
}

bool PresetFileExists(const DataFolder& folders, const QString& name) {
    QString path;
    try {
        path = PresetPath(folders, name);
    } catch (const PresetNameError&) {
        return false;
    }
    // A folder on the way that may not be searched hides whether the file is there; the read,
    // write or delete that follows says so with the system's reason.
    const PathStatus status = StatusOfPath(path);
    if (status.Kind == PathKind::Unknown) return status.Error == EACCES;
    return status.Kind == PathKind::File;
}

std::string ReadPreset(const DataFolder& folders, const QString& name) {
    return ReadTextFile(PresetPath(folders, name));
}

QString SavePreset(const DataFolder& folders, const QString& entered_name, const std::string& text,
                   std::optional<ReplacedLink>* replaced_link) {
    const QString name = TrimBlanks(entered_name);
    if (name.isEmpty()) return {};
    CheckNewPresetName(name);
    const QString path = PresetPath(folders, name);
    MakeFolders(folders.Presets);
    const std::optional<ReplacedLink> link = WriteTextFile(path, text);
    if (replaced_link) *replaced_link = link;
    return name;
}

bool SamePresetFile(const DataFolder& folders, const QString& a, const QString& b) {
    if (!PresetFileExists(folders, a) || !PresetFileExists(folders, b)) return false;
    if (a == b) return true;
    // The entries themselves, not what a link points to: a link is a preset of its own. One
    // entry found under both names has a single link to it; a hard link makes two.
    return SameSingleEntry(PresetPath(folders, a), PresetPath(folders, b));
}

PresetCopy DuplicatePreset(const DataFolder& folders, const QString& name,
                           const QString& entered_name) {
    const QString new_name = TrimBlanks(entered_name);
    if (new_name.isEmpty()) return {};
    CheckNewPresetName(new_name);
    if (SamePresetFile(folders, name, new_name)) return {new_name, std::nullopt};
    // The bytes as they are, not the text re-ended line by line: a copy that differs from
    // its preset would lose what the text rules drop.
    const std::optional<QByteArray> bytes = ReadSmallFile(PresetPath(folders, name));
    if (!bytes) {
        throw FileError(QStringLiteral("The preset \"%1\" is no longer in %2")
                            .arg(name, ShownPath(folders.Presets)));
    }
    MakeFolders(folders.Presets);
    return {new_name, WriteFileAtomically(PresetPath(folders, new_name), *bytes)};
}

PresetCopy RenamePreset(const DataFolder& folders, const QString& name,
                        const QString& entered_name) {
    const QString new_name = TrimBlanks(entered_name);
    if (new_name == name) {
        // Checked as any rename is, so that a name that vanished is reported all the same.
        return DuplicatePreset(folders, name, entered_name);
    }
    if (!new_name.isEmpty() && SamePresetFile(folders, name, new_name)) {
        // Only the case changes, on a file system that does not tell it apart: the file is
        // renamed in place, as writing a copy and deleting the old name would delete both.
        CheckNewPresetName(new_name);
        RenameFile(PresetPath(folders, name), PresetPath(folders, new_name));
        return {new_name, std::nullopt};
    }
    PresetCopy copy = DuplicatePreset(folders, name, entered_name);
    if (copy.Name.isEmpty()) return copy;
    try {
        DeletePreset(folders, name);
    } catch (const FileError& error) {
        throw PresetKeptError(
            QStringLiteral("The preset was written as \"%1\", and \"%2\" is kept as well: %3")
                .arg(copy.Name, name, QString::fromUtf8(error.what())),
            copy.Name);
    }
    return copy;
}

void DeletePreset(const DataFolder& folders, const QString& name) {
    // A link to a preset is a preset: the link goes and its target stays.
    DeleteFileIfThere(PresetPath(folders, name));
}

}  // namespace tessarine
