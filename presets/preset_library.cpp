#include "presets/preset_library.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <cerrno>

#include "presets/number_text.h"
#include "presets/path_bytes.h"
#include "presets/text_file.h"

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

QStringList ListFileNames(const QString& folder, const QString& extension) {
    if (folder.isEmpty()) return {};
    // Read as bytes: QDir would hand back a name that is not UTF-8 with U+FFFD in it, a name
    // that reaches no file.
    DIR* dir = ::opendir(EncodePath(folder).constData());
    if (dir == nullptr) return {};
    QStringList names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView bytes(entry->d_name);
        if (bytes == "." || bytes == "..") continue;
        const QString name = DecodePath(bytes);
        if (name.endsWith(extension, Qt::CaseInsensitive)) {
            names.append(name.left(name.size() - extension.size()));
        }
    }
    ::closedir(dir);
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names equal but for case ("a" and "A" can both exist here) get a fixed order, so that
    // the list does not shuffle between refreshes.
    std::sort(names.begin(), names.end(), [&collator](const QString& a, const QString& b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

QStringList ListPresetNames(const ProgramFolders& folders) {
    return ListFileNames(folders.Presets, kPresetExtension);
}

QString PresetPath(const ProgramFolders& folders, const QString& name) {
    CheckPresetName(name);
    return folders.Presets + name + kPresetExtension;
}

bool PresetFileExists(const ProgramFolders& folders, const QString& name) {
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

std::string ReadPreset(const ProgramFolders& folders, const QString& name) {
    return ReadTextFile(PresetPath(folders, name));
}

QString SavePreset(const ProgramFolders& folders, const QString& entered_name,
                   const std::string& text, std::optional<ReplacedLink>* replaced_link) {
    const QString name = TrimBlanks(entered_name);
    if (name.isEmpty()) return {};
    CheckNewPresetName(name);
    const QString path = PresetPath(folders, name);
    MakeFolders(folders.Presets);
    const std::optional<ReplacedLink> link = WriteTextFile(path, text);
    if (replaced_link) *replaced_link = link;
    return name;
}

void DeletePreset(const ProgramFolders& folders, const QString& name) {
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
