#include "editor/edit_history.h"

#include <QUndoCommand>

namespace tessarine {

class EditHistory::Step : public QUndoCommand {
  public:
    Step(Document& document, const QString& name, const Document& before, const Document& after,
         int run)
        : QUndoCommand(name), document_(document), before_(before), after_(after), run_(run) {}

    void undo() override { document_ = before_; }
    void redo() override { document_ = after_; }

    // QUndoStack offers a merge only to the step on top with the same id.
    int id() const override { return run_ == 0 ? -1 : run_; }

    bool mergeWith(const QUndoCommand* other) override {
        after_ = static_cast<const Step*>(other)->after_;
        setObsolete(SameContent(before_, after_));
        return true;
    }

  private:
    Document& document_;
    Document before_;
    Document after_;
    int run_;
};

EditHistory::EditHistory(Document& document) : document_(document) {
    stack_.setUndoLimit(kLimit);
}

bool EditHistory::Record(const QString& name, const Document& before, const Document& after,
                         int run) {
    if (after == before) return false;
    stack_.push(new Step(document_, name, before, after, run));
    return true;
}

int EditHistory::RunOf(const void* source) {
    if (run_ == 0 || runSource_ != source) {
        run_ = ++lastRun_;
        runSource_ = source;
    }
    return run_;
}

void EditHistory::EndRun() {
    run_ = 0;
    runSource_ = nullptr;
}

void EditHistory::Undo() {
    EndRun();
    stack_.undo();
}

void EditHistory::Redo() {
    EndRun();
    stack_.redo();
}

}  // namespace tessarine
