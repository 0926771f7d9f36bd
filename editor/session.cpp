/*
 * Carries edits through one path: RulesOf turns the kind of change into rules, Perform runs the
 * operation on a copy, and the history writes the result into doc_, which it holds by reference.
 * Start and Resume write doc_ directly, without a step. PresetChanged compares doc_ with a
 * snapshot on demand, so undo needs no preset bookkeeping.
 */
#include "editor/session.h"

#include <stdexcept>

#include "editor/document_operations.h"

namespace tessarine {

Session::Session(RandomSource& seeds) : seeds_(seeds), doc_(StartupDocument()) {
    seeds_.SeedFromClock();
}

void Session::Start() {
    ApplyDefaultColors(doc_.Tile.Params);
    doc_.Seed = seeds_.NextSeed();
}

Session::Rules Session::RulesOf(Change change) {
    switch (change) {
        case Change::Press:
            return {Rendering::Always, Noise::NewUnlessKept};
        case Change::Pick:
            return {Rendering::WhenChanged, Noise::NewUnlessKept};
        case Change::BesideTheTiles:
            return {Rendering::WhenChanged, Noise::SetByOperation};
        case Change::Seed:
        case Change::Look:
            return {Rendering::Always, Noise::SetByOperation};
    }
    throw std::invalid_argument("unknown kind of change");
}

bool Session::Perform(const QString& name, const Operation& operation, Change change,
                      const void* source) {
    const auto [rendering, noise] = RulesOf(change);
    // Comes before the operation, so an edit without a source ends the run even when it changes
    // nothing or throws.
    if (!source) history_.EndRun();
    Document after = doc_;
    operation(after);
    const bool changed = noise == Noise::SetByOperation ? after != doc_ : !SameContent(after, doc_);
    if (!changed && rendering == Rendering::WhenChanged) return false;
    // The step keeps the seed it is rendered with; an edit that changed nothing is rendered
    // anew all the same, with new noise but no step.
    if (noise == Noise::NewUnlessKept && ready_ && !keepNoise_) after.Seed = seeds_.NextSeed();
    // Pushing a step runs its redo, so doc_ is already written when Record returns true. Otherwise
    // the assignment carries the new noise: a press that changed nothing may turn seed 7 into 8
    // with no step added.
    if (!changed || !history_.Record(name, doc_, after, source)) doc_ = after;
    return true;
}

bool Session::NewNoise() {
    // Before the session is ready the same seed is set again: no step, yet Perform returns true.
    const uint64_t seed = ready_ ? seeds_.NextSeed() : doc_.Seed;
    return Perform(
        QStringLiteral("New noise"), [seed](Document& d) { SetSeed(d, seed); }, Change::Seed);
}

bool Session::ChooseSeed(uint64_t seed) {
    keepNoise_ = true;
    return Perform(
        QStringLiteral("Noise seed"), [seed](Document& d) { SetSeed(d, seed); }, Change::Seed);
}

bool Session::PresetChanged() const {
    return !presetName_.isEmpty() && (!presetDoc_ || !SameContent(*presetDoc_, doc_));
}

void Session::TrackPreset(const QString& name) {
    presetName_ = name;
    presetDoc_ = doc_;
}

QString Session::LoadPreset(const QString& name, const Document& loaded) {
    // Must be read first, since Perform and TrackPreset replace what PresetChanged compares.
    const QString left = PresetChanged() ? presetName_ : QString();
    Perform(QStringLiteral("Load preset"), [&loaded](Document& d) { d = loaded; });
    TrackPreset(name);
    return left;
}

void Session::PresetRenamed(const QString& from, const QString& to) {
    // The snapshot stays, so a changed document is still changed under the new name.
    if (from == presetName_) presetName_ = to;
}

void Session::PresetDeleted(const QString& name) {
    if (name == presetName_) TrackPreset(QString());
}

void Session::Resume(const Document& document, const QString& preset_name, bool changed) {
    doc_ = document;
    presetName_ = preset_name;
    // A name without a snapshot keeps PresetChanged true until TrackPreset takes a new one.
    presetDoc_.reset();
    if (!presetName_.isEmpty() && !changed) presetDoc_ = doc_;
}

}  // namespace tessarine
