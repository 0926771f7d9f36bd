#pragma once

// The preset files of a data folder together with the session whose document they load and
// save: each operation touches the file and then tells the session, so the window and the
// command line keep the same bookkeeping (the preset the document came from, its changed
// mark, the "Load preset" step) whichever of them runs it.

#include <QString>
#include <QStringList>
#include <optional>

#include "editor/session.h"
#include "io/atomic_write.h"
#include "presets/preset_library.h"
#include "settings/data_folder.h"

namespace tessarine {

// A preset file read from anywhere and loaded into a session.
struct LoadedPresetFile {
    QString Name;  // the file's name without its extension, which the document now comes from
    QString LeftUnsaved;   // the preset whose changes the load left unsaved, or empty
    bool KnownKey = true;  // false: the text holds no preset key and loaded as no change
};

// What to do with a file that holds no preset key (a UTF-16 file, another program's file):
// refuse it with FileError, or load it, which changes nothing.
enum class UnknownPresetText { Refuse, Load };

// Reads the preset file at `path` whole, applies it to the session's document (all or nothing,
// as Session::LoadPreset), and makes it the preset the document comes from. Throws what
// ReadTextFile and LoadPresetText throw, before the document changes, and FileError("<path>
// holds no preset key") for such a file when `unknown` refuses it.
LoadedPresetFile LoadPresetFile(Session& session, const QString& path,
                                UnknownPresetText unknown = UnknownPresetText::Refuse);

// A preset saved: the name it was saved under (empty when nothing was written) and the link
// replaced there, if any.
struct SavedPreset {
    QString Name;
    std::optional<ReplacedLink> Link;
};

class PresetSession {
  public:
    PresetSession(Session& session, const DataFolder& folder)
        : session_(session), folder_(folder) {}

    // The presets in the folder, by name, as the list shows them.
    QStringList Names() const;
    // Of the data folder and the preset folder, those that exist: where a new or removed
    // preset shows.
    QStringList FoldersToWatch() const;
    bool Exists(const QString& name) const { return PresetFileExists(folder_, name); }
    // Whether something that is no preset file is in the way of the preset's name.
    bool TakenByNoPreset(const QString& name) const;
    bool SameFile(const QString& a, const QString& b) const {
        return SamePresetFile(folder_, a, b);
    }
    QString PathOf(const QString& name) const { return PresetPath(folder_, name); }

    // The preset `name` becomes the document in one step "Load preset". Returns the preset
    // whose changes the load left unsaved, or empty. Throws before the document changes.
    QString Load(const QString& name);
    // The document under `entered` (trimmed, as SavePreset does), which it now comes from.
    SavedPreset Save(const QString& entered);
    // Renames or duplicates the preset's file; a renamed preset the document came from is
    // followed. Throws what RenamePreset and DuplicatePreset throw.
    PresetCopy Rename(const QString& name, const QString& entered);
    PresetCopy Duplicate(const QString& name, const QString& entered);
    // Deletes the preset's file; once it is gone the document comes from no preset.
    void Delete(const QString& name);

  private:
    Session& session_;
    const DataFolder& folder_;
};

}  // namespace tessarine
