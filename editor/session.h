#pragma once

// One editing session of a document: the document, its undo history, the noise of every
// rendering, and the preset it came from. Every change of the document enters here, so the
// window and the command line follow the same rules, and the rules can be tried without a
// window:
//
// - An edit runs on a copy and becomes one step when it changed anything; steps typed into one
//   control make a run that undoes at once (EditHistory).
// - Every rendering brings new noise: an edit draws a new seed unless the keep-noise switch is
//   on, and the step keeps the seed it was rendered with, so undo and redo show exactly what
//   was on screen. Until the session is ready (the document has been shown once) nothing draws
//   a seed.
// - The document came from a preset, or from none, and is changed when it no longer is what
//   that preset left; undoing back to it makes it unchanged again.
//
// Where the session is kept between runs is the business of presets/resume_file.h, which
// reads and writes what Resume takes and PresetName and PresetChanged say.

#include <QString>
#include <functional>
#include <optional>

#include "editor/document.h"
#include "editor/edit_history.h"
#include "render/random_source.h"

namespace tessarine {

class Session {
  public:
    // What kind of change an edit is. The caller says what happened; the session alone derives
    // from it whether the edit draws new noise and whether it is shown when it changed nothing
    // (RulesOf), so the window and the command line follow one rule.
    enum class Change {
        // A press: a button, a key, a typed character, a command, a dialog's answer, a change
        // made in the map window. The user expects to see it take effect: shown anew even when
        // it changed nothing, with new noise unless the switch keeps it.
        Press,
        // A pick of a state: a selector's item, a dither mode, the palette removed, a brick
        // toggled by the mouse, a number limited as its edit is left. Nothing is shown when the
        // state was so already; otherwise new noise unless kept.
        Pick,
        // A change of what the document's own tiles are not drawn from (the variation of the
        // other variants, the normal maps' steepness): the tiles keep their noise, and nothing
        // is shown when it changed nothing.
        BesideTheTiles,
        // The seed itself, as the operation sets it (new noise, a seed chosen by hand): a step
        // even when nothing else changed, and always shown.
        Seed,
        // Another way of drawing the same map (the map window's look): always shown, and the
        // noise kept, so the looks can be compared on one dungeon; new noise is F5's.
        Look,
    };
    using Operation = std::function<void(Document&)>;

    // The document as the window creates it (StartupDocument). `seeds` gives the seed of every
    // new noise; it is seeded from the clock here, so every run has noise of its own.
    explicit Session(RandomSource& seeds);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const Document& Doc() const { return doc_; }
    // The steps, for the menus that follow what can be undone.
    EditHistory& History() { return history_; }
    const EditHistory& History() const { return history_; }

    // -- Start-up --
    // The document once the program has started: the default colours and the first seed.
    // Neither is an edit: the history begins after them.
    void Start();
    // The document has been shown: from now on an edit draws new noise, and the session is
    // worth resuming.
    void SetReady() { ready_ = true; }
    bool Ready() const { return ready_; }

    // Whether an edit keeps the noise (the seed) or draws a new one. A setting of the user's,
    // not part of the tiles: undo and redo leave it as it is.
    bool KeepNoise() const { return keepNoise_; }
    void SetKeepNoise(bool on) { keepNoise_ = on; }

    // -- Edits --
    // The one way the document changes: `operation` on a copy, recorded as one step when it
    // changed anything, with new noise as the kind of `change` says. Steps from one `source`
    // (the edit being typed into, a button held down) merge into one, as EditHistory::Record
    // says; a step without a source ends the run. Returns whether the document is to be shown
    // and rendered anew: false only for an edit that changed nothing and is no press or seed,
    // which leaves the document as it was. An operation that throws leaves the document as it
    // was too.
    bool Perform(const QString& name, const Operation& operation, Change change = Change::Press,
                 const void* source = nullptr);
    // New noise, a step of its own whether or not the switch keeps it while editing: undo
    // brings the last noise back. Before the session is ready the seed stays.
    bool NewNoise();
    // A seed chosen by hand (the window's Noise seed, the command line's --seed) becomes the
    // document's in a step "Noise seed", and is meant to stay: the keep-noise switch goes on.
    // Returns whether the document is to be shown anew, as Perform does.
    bool ChooseSeed(uint64_t seed);
    // The next step starts a step of its own, whatever its source.
    void EndRun() { history_.EndRun(); }
    // Each puts back the document the step leads back or forward to, seed and all, and ends the
    // run. Nothing happens when there is no step to take.
    void Undo() { history_.Undo(); }
    void Redo() { history_.Redo(); }

    // -- The preset the document came from --
    // Empty for none.
    const QString& PresetName() const { return presetName_; }
    // Whether the document differs from the preset it came from; false without one.
    bool PresetChanged() const;
    // The document now comes from (or was saved as) this preset, as it is now; empty for none.
    void TrackPreset(const QString& name);
    // The preset `name`, read as `loaded`, becomes the document as one step "Load preset",
    // and the document comes from it. Returns the preset whose changes the load left unsaved
    // (undo brings them back), or empty.
    QString LoadPreset(const QString& name, const Document& loaded);
    // The preset's file was renamed or deleted; the document comes from the renamed one, or
    // from none once its preset is gone. Other presets leave the document's as it is.
    void PresetRenamed(const QString& from, const QString& to);
    void PresetDeleted(const QString& name);

    // -- The level the map shows --
    // The file of a level painted elsewhere (export/painting_files.h) that the map window
    // shows and the exports write in place of the sample dungeon; empty for the sample
    // dungeon. Not part of the document: no step, and undo leaves it.
    const QString& Painting() const { return painting_; }
    void SetPainting(const QString& path) { painting_ = path; }

    // -- Resuming the last run --
    // The document, preset and changed mark the last run left. Not an edit: no step, and no
    // noise drawn. With `changed` the document counts as changed from its preset for good,
    // since the preset's own document is not known.
    void Resume(const Document& document, const QString& preset_name, bool changed);

  private:
    // Whether an edit renders anew: always, or only when it changed the document.
    enum class Rendering { Always, WhenChanged };
    // What a step does to the noise: an edit draws new noise unless the switch keeps it, and a
    // change of the seed alone is no step; or the operation sets the seed itself, and a new
    // seed is a step.
    enum class Noise { NewUnlessKept, SetByOperation };
    struct Rules {
        Rendering rendering;
        Noise noise;
    };
    // The one place a kind of change becomes its rendering and noise.
    static Rules RulesOf(Change change);

    RandomSource& seeds_;
    Document doc_;
    EditHistory history_{doc_};
    bool keepNoise_ = false;
    // False until the document has been shown once: until then an edit draws no new noise.
    bool ready_ = false;
    // The preset the document came from or was last saved as (empty: none), and the document
    // as that preset left it; without it (a resumed run whose preset's document is not known)
    // the document counts as changed.
    QString presetName_;
    std::optional<Document> presetDoc_;
    QString painting_;
};

}  // namespace tessarine
