#pragma once

// Every question the window puts to the user goes through UserDialogs, so the window can be
// driven by a test that answers in place of a person. QtUserDialogs asks for real.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "export/export_plan.h"
#include "model/color.h"
#include "ui/export_choices.h"

class QMessageBox;
class QWidget;

namespace tessarine {

class UserDialogs {
  public:
    virtual ~UserDialogs() = default;

    // The colour dialog with its custom-colour part open, any colour allowed, `initial`
    // selected. `custom` are the dialog's 16 custom slots (0x00BBGGRR, -1 for none): they are
    // shown when it opens and, only when the user confirms, read back. The chosen colour, or
    // nothing when the user cancels.
    virtual std::optional<TColor> ChooseColor(QWidget* parent, TColor initial,
                                              std::array<int32_t, 16>& custom) = 0;

    // One line of at most `maxLength` characters holding `initial`, all of it selected, under
    // `prompt`; OK (the default) and Cancel. The text as entered on OK, nothing otherwise.
    virtual std::optional<QString> InputBox(QWidget* parent, const QString& title,
                                            const QString& prompt, const QString& initial,
                                            int maxLength) = 0;

    // An information box with Yes and No; true only for Yes. Closing the box counts as No.
    // `preselected` is the button Return presses: No for a question whose Yes loses a file.
    enum class Answer { Yes, No };
    virtual bool AskYesNo(QWidget* parent, const QString& text, Answer preselected) = 0;

    // An error box titled with the program's name (ui/program_name.h), with an OK button,
    // showing WithFullStop(message).
    virtual void ShowError(QWidget* parent, const QString& message) = 0;

    // An information box with an OK button: help and the About box.
    virtual void ShowInformation(QWidget* parent, const QString& title, const QString& text) = 0;

    // Hands a file or folder to the desktop, which opens it (a folder in the file manager).
    // False when the desktop had nothing to open it with.
    virtual bool OpenInShell(const QString& path) = 0;

    // The export dialogs, showing `initial`: the choice on OK, nothing on Cancel. The folder
    // comes back as entered; ranges are the caller's to check, so a wrong value gets the
    // export's own message. Dialogs that offer no exports (a benchmark's) answer Cancel.
    virtual std::optional<TilesExportChoice> ChooseTilesExport(QWidget* parent,
                                                               const TilesExportChoice& initial);
    // `previewRoom` is the side, in tiles, of the room the preview shows: what a room of
    // 0 x 0 stands for; `documentLook` the document's look, offered when `initial` holds none;
    // `level` the painted level the map window shows ("castle.tmx, 24 x 16 cells"), which the
    // dungeon's files then hold, or empty for the sample dungeon.
    virtual std::optional<TilesetExportChoice> ChooseTilesetExport(
        QWidget* parent, const TilesetExportChoice& initial, int32_t previewRoom, Look documentLook,
        const QString& level = {});
    // The file dialogs of the palette commands, starting in `folder`; `filter` as
    // QFileDialog takes it. The path chosen, or nothing on Cancel. Saving asks before it
    // replaces a file. Dialogs that offer no files (a benchmark's) answer Cancel.
    virtual std::optional<QString> ChooseFileToOpen(QWidget* parent, const QString& title,
                                                    const QString& folder, const QString& filter);
    virtual std::optional<QString> ChooseFileToSave(QWidget* parent, const QString& title,
                                                    const QString& suggested,
                                                    const QString& filter);
};

class QtUserDialogs : public UserDialogs {
  public:
    // A slot of -1 shows as white. When the user confirms, a slot whose colour is still the one
    // it was shown with keeps its value exactly (-1 stays -1, a value with bits above the
    // channels keeps them); a slot the user changed takes the new colour. Storing white into an
    // empty slot therefore leaves it empty, which shows the same.
    std::optional<TColor> ChooseColor(QWidget* parent, TColor initial,
                                      std::array<int32_t, 16>& custom) override;
    std::optional<QString> InputBox(QWidget* parent, const QString& title, const QString& prompt,
                                    const QString& initial, int maxLength) override;
    bool AskYesNo(QWidget* parent, const QString& text, Answer preselected) override;
    void ShowError(QWidget* parent, const QString& message) override;
    void ShowInformation(QWidget* parent, const QString& title, const QString& text) override;
    bool OpenInShell(const QString& path) override;
    std::optional<TilesExportChoice> ChooseTilesExport(QWidget* parent,
                                                       const TilesExportChoice& initial) override;
    std::optional<TilesetExportChoice> ChooseTilesetExport(QWidget* parent,
                                                           const TilesetExportChoice& initial,
                                                           int32_t previewRoom, Look documentLook,
                                                           const QString& level = {}) override;
    std::optional<QString> ChooseFileToOpen(QWidget* parent, const QString& title,
                                            const QString& folder, const QString& filter) override;
    std::optional<QString> ChooseFileToSave(QWidget* parent, const QString& title,
                                            const QString& suggested,
                                            const QString& filter) override;
};

// The error box ShowError shows, not yet shown: plain text with its full stop, and break
// opportunities in runs too long for one line (a path of hundreds of characters), so the
// whole message is seen.
std::unique_ptr<QMessageBox> CreateErrorBox(QWidget* parent, const QString& message);

// Runs one user action. An error it raises ends the action where it happened and is shown with
// ShowError; the window goes on. True when the action ran to its end.
bool RunReportingErrors(UserDialogs& dialogs, QWidget* parent, const std::function<void()>& action);

}  // namespace tessarine
