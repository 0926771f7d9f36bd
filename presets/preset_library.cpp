#include "presets/preset_library.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "io/folders.h"
#include "io/number_text.h"
#include "io/path_bytes.h"
#include "io/text_file.h"

namespace tessarine {
namespace {

const QString kPresetExtension = QStringLiteral(".txt");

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
    struct stat info {};
    // A folder on the way that may not be searched hides whether the file is there; the read,
    // write or delete that follows says so with the system's reason.
    if (::stat(EncodePath(path).constData(), &info) != 0) return errno == EACCES;
    return S_ISREG(info.st_mode);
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

void DeletePreset(const DataFolder& folders, const QString& name) {
    const QString path = PresetPath(folders, name);
    const QByteArray bytes = EncodePath(path);
    struct stat info {};
    if (::stat(bytes.constData(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return;
        throw FileError::CannotDeleteFile(path, errno);
    }
    if (!S_ISREG(info.st_mode)) return;
    // A link to a preset is a preset; unlink() removes the link and leaves its target.
    if (::unlink(bytes.constData()) != 0) throw FileError::CannotDeleteFile(path, errno);
}

}  // namespace tessarine
