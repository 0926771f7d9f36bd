#include "editor/edit_history.h"

#include <QUndoCommand>

namespace tessarine {

class EditHistory::Step : public QUndoCommand {
  public:
    Step(Document& document, const QString& name, const Document& before, const Document& after,
         const void* source)
        : QUndoCommand(name),
          document_(document),
          before_(before),
          after_(after),
          source_(source) {}

    void undo() override { document_ = before_; }
    void redo() override { document_ = after_; }

    // QUndoStack offers a merge only to the step on top with the same id; every step with a
    // source shares one, and mergeWith tells the sources apart.
    int id() const override { return source_ ? 1 : -1; }

    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const Step*>(other);
        if (source_ == nullptr || next->source_ != source_) return false;
        after_ = next->after_;
        setObsolete(SameContent(before_, after_));
        return true;
    }

    const void* Source() const { return source_; }
    // No later step merges into this one.
    void Close() { source_ = nullptr; }

  private:
    Document& document_;
    Document before_;
    Document after_;
    const void* source_;  // null once the run is over
};

EditHistory::EditHistory(Document& document) : document_(document) {
    stack_.setUndoLimit(kLimit);
}

EditHistory::Step* EditHistory::Top() {
    if (stack_.index() == 0) return nullptr;
    // Every command on the stack is a Step; the stack only hands them out as const.
    return static_cast<Step*>(const_cast<QUndoCommand*>(stack_.command(stack_.index() - 1)));
}

bool EditHistory::Record(const QString& name, const Document& before, const Document& after,
                         const void* source) {
    if (after == before) return false;
    // A step from elsewhere ends the run on top for good: should this step later be merged
    // away, the run below must not take up typing again.
    if (Step* top = Top(); top && top->Source() != source) top->Close();
    stack_.push(new Step(document_, name, before, after, source));
    return true;
}

void EditHistory::EndRun() {
    if (Step* top = Top()) top->Close();
}

void EditHistory::Undo() {
    // The step it leads to was closed when a later step was recorded on top of it.
    EndRun();
    stack_.undo();
}

void EditHistory::Redo() {
    // The step it leads to was closed when a later step was recorded on top of it.
    EndRun();
    stack_.redo();
}

}  // namespace tessarine
