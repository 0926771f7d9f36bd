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
    // Steps of one run (any number but 0, see RunOf) merge into one; a run whose steps end
    // where it began leaves no step at all.
    bool Record(const QString& name, const Document& before, const Document& after, int run = 0);

    // The run for a step that comes from `source` (such as the edit being typed into): the
    // open run when the last run came from the same source, else a new one.
    int RunOf(const void* source);
    // The next step starts a run of its own, whatever its source.
    void EndRun();

    // Each writes the document the step leads back or forward to, and ends the open run.
    // Nothing happens when there is no step to take.
    void Undo();
    void Redo();

    bool CanUndo() const { return stack_.canUndo(); }
    bool CanRedo() const { return stack_.canRedo(); }
    int Count() const { return stack_.count(); }
    QString UndoName() const { return stack_.undoText(); }
    QString RedoName() const { return stack_.redoText(); }

    // For menus that follow what can be undone.
    QUndoStack& Stack() { return stack_; }

  private:
    class Step;

    Document& document_;
    QUndoStack stack_;
    const void* runSource_ = nullptr;
    int run_ = 0;  // the open run, 0 for none
    int lastRun_ = 0;
};

}  // namespace tessarine
