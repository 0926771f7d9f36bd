#include "editor/edit_history.h"

#include <QUndoCommand>

namespace tessarine {

class EditHistory::Step : public QUndoCommand {
  public:
    Step(EditHistory& history, const QString& name, const Document& before, const Document& after,
         int run)
        : QUndoCommand(name), history_(history), before_(before), after_(after), run_(run) {}

    void undo() override { history_.Show(before_); }
    void redo() override { history_.Show(after_); }

    // QUndoStack offers a merge only to the step on top with the same id.
    int id() const override { return run_ == 0 ? -1 : run_; }

    bool mergeWith(const QUndoCommand* other) override {
        after_ = static_cast<const Step*>(other)->after_;
        setObsolete(SameContent(before_, after_));
        return true;
    }

  private:
    EditHistory& history_;
    Document before_;
    Document after_;
    int run_;
};

EditHistory::EditHistory(std::function<void(const Document&)> show) : show_(std::move(show)) {
    stack_.setUndoLimit(kLimit);
}

void EditHistory::Show(const Document& document) {
    Document shown = document;
    shown.KeepNoise = keepNoise_;
    show_(shown);
}

void EditHistory::Record(const QString& name, const Document& before, const Document& after,
                         int run) {
    if (after == before) return;
    keepNoise_ = after.KeepNoise;
    stack_.push(new Step(*this, name, before, after, run));
}

void EditHistory::Undo(bool keep_noise) {
    keepNoise_ = keep_noise;
    stack_.undo();
}

void EditHistory::Redo(bool keep_noise) {
    keepNoise_ = keep_noise;
    stack_.redo();
}

}  // namespace tessarine
