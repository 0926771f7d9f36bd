#include "ui/main_window.h"
#include "ui/material_dialog.h"

namespace tessarine {

void MainWindow::ShowMaterialDialog() {
    if (materialDialog_ == nullptr) {
        materialDialog_ = new MaterialDialog(this);
        // Each change is a step of the session, as the form's are.
        connect(materialDialog_, &MaterialDialog::Edited, this,
                [this](const QString& name, const Operation& operation, const void* source) {
                    Perform(name, operation, Change::Press, source);
                });
    }
    materialDialog_->Show(session_.Doc());
    materialDialog_->show();
    materialDialog_->raise();
    materialDialog_->activateWindow();
}

}  // namespace tessarine
