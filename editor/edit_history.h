#pragma once

// The undo history of a document: every step stores the whole document before and after it,
// so nothing can be forgotten, and undo and redo put back exactly what was there.
//
// The history only writes the document it keeps; showing and rendering the result is the
// caller's business, after Record, Undo or Redo has returned. A screen redrawn from inside
// the undo stack would run in the middle of its bookkeeping.

#include <QString>
#include <QUndoStack>

#include "editor/document.h"

namespace tessarine {

class EditHistory {
  public:
    // How many steps can be undone; older steps are forgotten.
    static constexpr int kLimit = 100;

    // Every step recorded, undone or redone is written into `document`.
    explicit EditHistory(Document& document);

    // Records the step from `before` to `after` and makes `after` the document. A step that
    // changes nothing is no step: nothing is recorded or written, and false is returned.
    //
    // Steps with a `source` (such as the edit being typed into) make a run: a step from the
    // same source as the last step merges into it, until EndRun, an undo or a redo, or a step
    // from elsewhere. A run whose steps end where it began leaves no step at all.
    bool Record(const QString& name, const Document& before, const Document& after,
                const void* source = nullptr);

    // The next step starts a step of its own, whatever its source.
    void EndRun();

    // Each writes the document the step leads back or forward to, and ends the run.
    // Nothing happens when there is no step to take.
    void Undo();
    void Redo();

    // The steps themselves, for menus that follow what can be undone and for whoever asks how
    // many steps there are and what they are called.
    QUndoStack& Stack() { return stack_; }
    const QUndoStack& Stack() const { return stack_; }

  private:
    class Step;
    Step* Top();

    Document& document_;
    QUndoStack stack_;
};

}  // namespace tessarine
