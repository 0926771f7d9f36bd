#include "presets/preset_library.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

#include "presets/number_text.h"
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
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) return {};
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    QStringList names;
    for (const QString& entry : entries) {
        if (entry.endsWith(extension, Qt::CaseInsensitive)) {
            names.append(entry.left(entry.size() - extension.size()));
        }
    }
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
    try {
        return QFileInfo(PresetPath(folders, name)).isFile();
    } catch (const PresetNameError&) {
        return false;
    }
}

std::string ReadPreset(const ProgramFolders& folders, const QString& name) {
    return ReadTextFile(PresetPath(folders, name));
}

QString SavePreset(const ProgramFolders& folders, const QString& entered_name,
                   const std::string& text) {
    const QString name = TrimBlanks(entered_name);
    if (name.isEmpty()) return {};
    CheckNewPresetName(name);
    const QString path = PresetPath(folders, name);
    CreateFolder(folders.Presets);
    WriteTextFile(path, text);
    return name;
}

void DeletePreset(const ProgramFolders& folders, const QString& name) {
    const QString path = PresetPath(folders, name);
    if (!QFileInfo(path).isFile()) return;
    if (!QFile::remove(path)) throw FileError::CannotDeleteFile(path);
}

}  // namespace tessarine
