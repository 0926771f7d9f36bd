/*
 * Runs each question or message as a modal dialog and returns the outcome as a plain value, so
 * callers handle no widgets. An empty optional means the user cancelled, which callers must keep
 * apart from an accepted empty text. The UserDialogs versions of the choosing methods answer as if
 * cancelled, and the QtUserDialogs ones override them with real dialogs. RunReportingErrors joins
 * the two sides: it runs an action and passes a standard exception's text to ShowError.
 */
#include "ui/user_dialogs.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "ui/controls/look.h"
#include "ui/error_text.h"
#include "ui/export_dialogs.h"
#include "ui/program_name.h"

namespace tessarine {

// The custom slots go in and come out through the same array, where -1 marks an empty slot. They
// are written back only after the user accepts; cancelling leaves the caller's array as it was,
// whatever was changed in the dialog.
std::optional<TColor> QtUserDialogs::ChooseColor(QWidget* parent, TColor initial,
                                                 std::array<int32_t, 16>& custom) {
    // Qt keeps one set of custom colours for the whole process (and stores it in its own
    // settings); ours replaces it every time, so the dialog shows exactly our slots.
    const int slotCount =
        std::min<int>(QColorDialog::customCount(), static_cast<int>(custom.size()));
    std::array<QRgb, 16> shown{};
    for (int i = 0; i < slotCount; ++i) {
        // An empty slot is shown white. The colour as shown is remembered, to tell afterwards
        // which slots the user changed.
        shown[i] =
            custom[i] == -1 ? qRgb(255, 255, 255) : ToQColor(static_cast<TColor>(custom[i])).rgb();
        QColorDialog::setCustomColor(i, QColor::fromRgb(shown[i]));
    }

    QColorDialog dialog(ToQColor(initial), parent);
    // The platform's own dialog may not show the custom slots at all.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setOption(QColorDialog::ShowAlphaChannel, false);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;

    for (int i = 0; i < slotCount; ++i) {
        const QRgb now = QColorDialog::customColor(i).rgb();
        // Copying only changed slots keeps an empty one empty: a slot of -1 is shown as white,
        // comes back as the same white and stays -1 instead of becoming a stored white.
        if (now != shown[i]) custom[i] = static_cast<int32_t>(FromQColor(QColor::fromRgb(now)));
    }
    return FromQColor(dialog.selectedColor());
}

// Returns the text as typed, which may be empty; only cancelling gives no value.
std::optional<QString> QtUserDialogs::InputBox(QWidget* parent, const QString& title,
                                               const QString& prompt, const QString& initial,
                                               int maxLength) {
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    // Wide enough for its title in a title bar and for a long name in the edit.
    dialog.setMinimumWidth(std::max(400, dialog.fontMetrics().horizontalAdvance(title) + 200));
    auto* label = new QLabel(prompt, &dialog);
    label->setTextFormat(Qt::PlainText);
    auto* edit = new QLineEdit(&dialog);
    // Zero or less leaves the edit's own default limit. The limit also cuts the initial text: with
    // 5, "Untitled" starts as "Untit".
    if (maxLength > 0) edit->setMaxLength(maxLength);
    edit->setText(initial);
    // Selected after the text is set, since setting it clears the selection; the first key typed
    // then replaces the suggestion.
    edit->selectAll();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    label->setBuddy(edit);
    edit->setFocus();
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return edit->text();
}

// True only for a click on Yes or its key. The preselected answer decides what Enter does, not
// what dismissing the box means.
bool QtUserDialogs::AskYesNo(QWidget* parent, const QString& text, Answer preselected) {
    QMessageBox box(QMessageBox::Information, ProgramName(), WithBreakOpportunities(text),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(preselected == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    // Escape and the title bar's close button count as No even when Yes is preselected.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// The box is returned without being shown, and the caller owns it. It is also a Qt child of
// `parent`, so it must be destroyed before `parent` is, or both would delete it.
std::unique_ptr<QMessageBox> CreateErrorBox(QWidget* parent, const QString& message) {
    // Plain text: a message quotes paths and names the user chose, which must show as typed.
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, ProgramName(),
                                             WithBreakOpportunities(WithFullStop(message)),
                                             QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    return box;
}

// The temporary owner lives until the end of the statement, so the box exists for as long as exec
// runs.
void QtUserDialogs::ShowError(QWidget* parent, const QString& message) {
    CreateErrorBox(parent, message)->exec();
}

void QtUserDialogs::ShowInformation(QWidget* parent, const QString& title, const QString& text) {
    // A message box grows with its text and never scrolls: a text longer than a small screen
    // is tall (Help > "Fields") shows in a scrolling field instead.
    constexpr int kMostLinesInABox = 40;
    // Line breaks are counted, not lines: 39 breaks, or 40 lines, still fit the box, while 40
    // breaks go to the scrolling field. Lines that wrap for their length count once.
    if (text.count(QLatin1Char('\n')) < kMostLinesInABox) {
        QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto* view = new QPlainTextEdit(text, &dialog);
    view->setReadOnly(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(view);
    layout->addWidget(buttons);
    // About 80 characters by 36 lines, within the screen.
    const QFontMetrics metrics(view->font());
    QSize size(metrics.averageCharWidth() * 80, metrics.lineSpacing() * 36);
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    dialog.resize(size);
    dialog.exec();
}

// The path is turned into a file URL rather than parsed as one, so characters such as # or % stay
// part of the name. The result tells whether the system took the request, not whether the opened
// program succeeded.
bool QtUserDialogs::OpenInShell(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// The default for an implementation that offers no such dialog: the caller sees a cancelled choice
// and needs no separate case for it. The three methods below do the same.
std::optional<TilesExportChoice> UserDialogs::ChooseTilesExport(
    QWidget* /*parent*/, const TilesExportChoice& /*initial*/) {
    return std::nullopt;
}

std::optional<TilesetExportChoice> UserDialogs::ChooseTilesetExport(
    QWidget* /*parent*/, const TilesetExportChoice& /*initial*/, int32_t /*previewRoom*/,
    Look /*documentLook*/, const QString& /*level*/) {
    return std::nullopt;
}

std::optional<QString> UserDialogs::ChooseFileToOpen(QWidget* /*parent*/, const QString& /*title*/,
                                                     const QString& /*folder*/,
                                                     const QString& /*filter*/) {
    return std::nullopt;
}

std::optional<QString> UserDialogs::ChooseFileToSave(QWidget* /*parent*/, const QString& /*title*/,
                                                     const QString& /*suggested*/,
                                                     const QString& /*filter*/) {
    return std::nullopt;
}

// Qt reports cancelling as an empty path, which becomes no value here, so a returned path is never
// empty.
std::optional<QString> QtUserDialogs::ChooseFileToOpen(QWidget* parent, const QString& title,
                                                       const QString& folder,
                                                       const QString& filter) {
    const QString path = QFileDialog::getOpenFileName(parent, title, folder, filter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

// `suggested` sets both the starting folder and the proposed name. The file need not exist, and
// Qt's dialog itself asks before an existing one is chosen.
std::optional<QString> QtUserDialogs::ChooseFileToSave(QWidget* parent, const QString& title,
                                                       const QString& suggested,
                                                       const QString& filter) {
    const QString path = QFileDialog::getSaveFileName(parent, title, suggested, filter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<TilesExportChoice> QtUserDialogs::ChooseTilesExport(
    QWidget* parent, const TilesExportChoice& initial) {
    TilesExportDialog dialog(initial, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The choice is read after the dialog has closed but while the object still lives in this
    // scope.
    return dialog.Choice();
}

std::optional<TilesetExportChoice> QtUserDialogs::ChooseTilesetExport(
    QWidget* parent, const TilesetExportChoice& initial, int32_t previewRoom, Look documentLook,
    const QString& level) {
    // The dialog takes its parent third, between the preview room and the look, unlike this
    // method's own order.
    TilesetExportDialog dialog(initial, previewRoom, parent, documentLook, level);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Choice();
}

// Returns false once the error has been shown, so the caller can stop without reporting it again.
// What the action did before throwing is not undone, and an exception not derived from
// std::exception passes through to the caller.
bool RunReportingErrors(UserDialogs& dialogs, QWidget* parent,
                        const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        dialogs.ShowError(parent, QString::fromUtf8(error.what()));
        return false;
    }
}

}  // namespace tessarine
