/*
 * Keeps the window's state between runs as a preset text with extra tags for seed, preset name,
 * changed mark and painting. ResumeFile::Restore parses the file completely before it touches the
 * session, and remembers a failure so that Save can respect it later. StartFresh has an effect
 * only when called before Restore.
 */
#include "presets/resume_file.h"

#include <QByteArray>

#include "io/folders.h"
#include "io/path_bytes.h"
#include "io/path_status.h"
#include "io/text_file.h"
#include "model/number_text.h"
#include "presets/preset_loader.h"
#include "presets/preset_text.h"
#include "presets/preset_writer.h"

namespace tessarine {

namespace {

constexpr const char* kSeedKey = "seed";
constexpr const char* kPresetKey = "preset";
constexpr const char* kChangedKey = "changed";
constexpr const char* kPaintingKey = "painting";

}  // namespace

std::string ResumeText(const ResumeState& state) {
    std::string text = BuildPresetText(state.Doc);
    text += TagLine(kSeedKey, std::to_string(state.Doc.Seed));
    if (!state.PresetName.isEmpty()) {
        // Encoding turns "<" into "%3C", so a name such as "A</preset>" cannot close its own tag
        // early.
        text += TagLine(kPresetKey, state.PresetName.toUtf8().toPercentEncoding().toStdString());
        text += TagLine(kChangedKey, state.Changed ? "1" : "0");
    }
    if (!state.Painting.isEmpty())
        text += TagLine(kPaintingKey, EncodePath(state.Painting).toPercentEncoding().toStdString());
    return text;
}

ResumeState ParseResume(const std::string& text, const Document& defaults) {
    if (!HoldsPresetKey(text)) throw PresetError("It holds no setting of the tiles");
    const std::string seed_text = ExtractTag(kSeedKey, 0, text);
    const std::optional<uint64_t> seed = ParseSeed(std::string_view(seed_text));
    if (!seed) throw PresetError("It holds no noise seed");
    ResumeState state;
    state.Doc = LoadPresetText(text, defaults);
    // Set after the load, because assigning Doc replaces the whole document, its seed included.
    state.Doc.Seed = *seed;
    const std::string name = ExtractTag(kPresetKey, 0, text);
    state.PresetName =
        QString::fromUtf8(QByteArray::fromPercentEncoding(QByteArray::fromStdString(name)));
    // A name that holds a line end or a folder cannot be a preset's.
    if (state.PresetName.contains(QLatin1Char('/')) ||
        state.PresetName.contains(QLatin1Char('\n')) ||
        state.PresetName.contains(QLatin1Char('\r'))) {
        // Only the name is dropped: the document is still restored, and Changed below becomes
        // false along with it.
        state.PresetName.clear();
    }
    // A missing or unreadable mark reads as 1, so the document counts as changed rather than as
    // equal to its preset.
    state.Changed = !state.PresetName.isEmpty() && ReadTagInt(kChangedKey, 0, text, 1) != 0;
    state.Painting = DecodePath(
        QByteArray::fromPercentEncoding(QByteArray::fromStdString(ExtractTag(kPaintingKey, 0, text))));
    return state;
}

std::optional<ResumeState> ReadResumeFile(const QString& path, const Document& defaults) {
    if (!EntryExists(path)) return std::nullopt;
    return ParseResume(ReadTextFile(path), defaults);
}

std::optional<ReplacedLink> WriteResumeFile(const QString& path, const ResumeState& state) {
    return WriteTextFile(path, ResumeText(state));
}

bool ResumeFile::Restore(Session& session) {
    if (!resume_) return false;
    std::optional<ResumeState> state;
    try {
        // The session's current document supplies the defaults for whatever the text leaves out.
        state = ReadResumeFile(Path(), session.Doc());
    } catch (...) {
        // Set for a file that fails to parse as well as for one that cannot be read, then the
        // error goes on to the caller.
        unread_ = true;
        throw;
    }
    if (!state) return false;
    session.Resume(state->Doc, state->PresetName, state->Changed);
    session.SetPainting(state->Painting);
    return true;
}

std::optional<ReplacedLink> ResumeFile::Save(const Session& session) const {
    if (!session.Ready()) return std::nullopt;
    // Both conditions are needed: a file that failed to load but is writable is replaced, and a
    // read-only one that loaded well goes on to the write below.
    if (unread_ && IsReadOnlyFile(Path())) return std::nullopt;
    // Comes after both early returns, so a run that saves nothing creates no folder either.
    MakeFolders(folder_.Root);
    return WriteResumeFile(Path(), {session.Doc(), session.PresetName(), session.PresetChanged(),
                                    session.Painting()});
}

}  // namespace tessarine
