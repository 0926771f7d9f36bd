#pragma once

// The undo history of a document: every step stores the whole document before and after it,
// so nothing can be forgotten, and undo and redo put back exactly what was there.
//
// The keep-noise switch is a preference, not part of a step: undo and redo leave it as it is.

#include <QString>
#include <QUndoStack>
#include <functional>

#include "editor/document.h"

namespace tessarine {

class EditHistory {
  public:
    // How many steps can be undone; older steps are forgotten.
    static constexpr int kLimit = 100;

    // `show` makes a document the current one: it is called with the document after every
    // step recorded, undone or redone.
    explicit EditHistory(std::function<void(const Document&)> show);

    // Records the step from `before` to `after` and shows `after`. A step that changes nothing
    // is no step: nothing is recorded or shown. Steps of one run (any number but 0, such as a
    // run of typing into one edit) merge into one; a run whose steps end where it began leaves
    // no step at all.
    void Record(const QString& name, const Document& before, const Document& after, int run = 0);

    // Each shows the document the step leads back or forward to, with `keep_noise` as the
    // switch. Nothing happens when there is no step to take.
    void Undo(bool keep_noise);
    void Redo(bool keep_noise);

    // The steps themselves, for menus that follow what can be undone and for whoever asks how
    // many steps there are and what they are called.
    QUndoStack& Stack() { return stack_; }

  private:
    class Step;
    void Show(const Document& document);

    std::function<void(const Document&)> show_;
    QUndoStack stack_;
    bool keepNoise_ = false;  // the switch as it is while a step is undone or redone
};

}  // namespace tessarine
