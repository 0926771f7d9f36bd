/*
 * Runs preset operations on files and keeps the session's record of the current preset in step.
 * Loading builds a complete document from the text before the session sees it; saving, renaming
 * and deleting change the file first, so a file operation that throws leaves the session's record
 * as it was.
 */
#include "presets/preset_session.h"

#include <QFileInfo>
#include <string>

#include "io/file_error.h"
#include "io/folders.h"
#include "io/path_bytes.h"
#include "io/path_status.h"
#include "io/text_file.h"
#include "presets/preset_loader.h"
#include "presets/preset_writer.h"

namespace tessarine {

LoadedPresetFile LoadPresetFile(Session& session, const QString& path, UnknownPresetText unknown) {
    const std::string text = ReadTextFile(path);
    const bool known = HoldsPresetKey(text);
    if (!known && unknown == UnknownPresetText::Refuse) {
        throw FileError(QStringLiteral("%1 holds no preset key").arg(ShownPath(path)));
    }
    // The session's document serves as the base for the text, and the result is a separate copy
    // until LoadPreset takes it.
    const Document loaded = LoadPresetText(text, session.Doc());
    const QString name = QFileInfo(path).completeBaseName();
    return {name, session.LoadPreset(name, loaded), known};
}

QStringList PresetSession::Names() const {
    return ListFileNames(folder_.Presets, kPresetExtension);
}

QStringList PresetSession::FoldersToWatch() const {
    QStringList folders;
    for (const QString& folder : {folder_.Root, folder_.Presets}) {
        if (IsFolder(folder)) folders.append(folder);
    }
    return folders;
}

// True only when something stands at the preset's path although Exists finds no preset file there;
// a free name gives false.
bool PresetSession::TakenByNoPreset(const QString& name) const {
    return !Exists(name) && PathExists(PathOf(name));
}

QString PresetSession::Load(const QString& name) {
    // All or nothing: a preset the program cannot apply throws before the document changes.
    const Document loaded = LoadPresetText(ReadPreset(folder_, name), session_.Doc());
    return session_.LoadPreset(name, loaded);
}

SavedPreset PresetSession::Save(const QString& entered) {
    SavedPreset saved;
    saved.Name = SavePreset(folder_, entered, BuildPresetText(session_.Doc()), &saved.Link);
    // An empty name means nothing was written, so the session goes on tracking the preset it had.
    if (!saved.Name.isEmpty()) session_.TrackPreset(saved.Name);
    return saved;
}

PresetCopy PresetSession::Rename(const QString& name, const QString& entered) {
    PresetCopy copy = RenamePreset(folder_, name, entered);
    // The document came from the file that now has the new name.
    session_.PresetRenamed(name, copy.Name);
    return copy;
}

// The session is not told: the document still comes from the preset it came from before, not from
// the copy.
PresetCopy PresetSession::Duplicate(const QString& name, const QString& entered) {
    return DuplicatePreset(folder_, name, entered);
}

void PresetSession::Delete(const QString& name) {
    DeletePreset(folder_, name);
    session_.PresetDeleted(name);
}

}  // namespace tessarine
