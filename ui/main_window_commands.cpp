// The window's menus and keys, built from the command table (ui/commands.h), and the commands
// that act on the document as a whole: undo, redo, resets and the noise.

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <stdexcept>

#include "editor/typed_text.h"
#include "tessarine_version.h"
#include "ui/field_help.h"
#include "ui/main_window.h"
#include "ui/map_window.h"
#include "ui/program_name.h"

namespace tessarine {

namespace {

constexpr int kSeedLength = 20;  // digits of the largest seed

const QString kSeedPrompt =
    QStringLiteral("Enter the noise seed, a whole number from 0 to 18446744073709551615");

const QString kBevelSteepnessPrompt =
    QStringLiteral(
        "How steeply the bevels of bricks, plates and rims slope in the normal maps, in "
        "percent: 0 (flat) to %1 (nearly upright); 100 is 45 degrees")
        .arg(kBevelSteepness.Range.Max);

const QString kVariationPrompt =
    QStringLiteral(
        "How much the variants of a tileset differ beyond their noise: 0 (only "
        "their noise) to %1 (joints moved by up to %1 pixels, corners chipped, "
        "bricks and plates toned)")
        .arg(kVariation.Range.Max);

}  // namespace

// ---------------------------------------------------------------------------------------
// Menus and keys

bool MainWindow::PreviewedKey::Matches(int key, Qt::KeyboardModifiers modifiers) const {
    if (combination.key() != key) return false;
    const Qt::KeyboardModifiers wanted = combination.keyboardModifiers();
    if (wanted.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::ControlModifier))
        return false;
    return handling != KeyHandling::Exact ||
           wanted.testFlag(Qt::ShiftModifier) == modifiers.testFlag(Qt::ShiftModifier);
}

void MainWindow::CreateMenus() {
    // The shortcuts are shown in the menus but handled by the key preview (PreviewKey), which
    // sees every key whichever control has the focus; as window shortcuts they would also
    // fire a second time, or lose Ctrl+Z to a focused edit's own undo.
    QMenu* menu = nullptr;
    QString title;
    for (const Command& command : kCommands) {
        if (command.Place != CommandPlace::MenuBar) continue;
        if (!menu || title != QLatin1String(command.Menu)) {
            title = QString::fromUtf8(command.Menu);
            menu = menuBar()->addMenu(title);
        } else if (command.SeparatorBefore) {
            menu->addSeparator();
        }
        const auto id = static_cast<size_t>(command.Id);
        if (!command.Choices.empty()) {
            AddChoices(menu, command);
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(command.Text));
        const QList<QKeySequence> shortcuts = Shortcuts(command);
        action->setShortcuts(shortcuts);
        if (command.Handling != KeyHandling::MenuOnly) {
            for (const QKeySequence& shortcut : shortcuts)
                previewedKeys_.push_back({shortcut[0], command.Id, command.Handling});
        }
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setCheckable(command.Checkable);
        connect(action, &QAction::triggered, this, [this, &command] { RunCommand(command); });
        actions_[id] = action;
    }

    QAction* undo = actions_[static_cast<size_t>(CommandId::Undo)];
    QAction* redo = actions_[static_cast<size_t>(CommandId::Redo)];
    QUndoStack& stack = session_.History().Stack();
    connect(&stack, &QUndoStack::canUndoChanged, this, &MainWindow::RefreshCommands);
    connect(&stack, &QUndoStack::canRedoChanged, this, &MainWindow::RefreshCommands);
    connect(&stack, &QUndoStack::undoTextChanged, this, [undo](const QString& name) {
        undo->setText(name.isEmpty() ? QStringLiteral("Undo") : QStringLiteral("Undo ") + name);
    });
    connect(&stack, &QUndoStack::redoTextChanged, this, [redo](const QString& name) {
        redo->setText(name.isEmpty() ? QStringLiteral("Redo") : QStringLiteral("Redo ") + name);
    });
}

void MainWindow::AddChoices(QMenu* menu, const Command& command) {
    // As with radio items, at most one is checked, and choosing the checked one keeps it
    // checked; which one follows the document (ShowChoice), not the clicks.
    const auto id = static_cast<size_t>(command.Id);
    QMenu* submenu = menu->addMenu(QString::fromUtf8(command.Text));
    auto* group = new QActionGroup(submenu);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const int32_t value : command.Choices) {
        QAction* choice = submenu->addAction(QString::fromUtf8(command.ChoiceText).arg(value));
        choice->setCheckable(true);
        choice->setData(value);
        group->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, choose = command.Choose, value] {
            choose(*this, value);
            RefreshCommands();
        });
    }
    choices_[id] = group;
    actions_[id] = submenu->menuAction();
}

void MainWindow::ShowChoice(CommandId command, int32_t value) {
    for (QAction* choice : choices_[static_cast<size_t>(command)]->actions())
        choice->setChecked(choice->data().toInt() == value);
}

void MainWindow::RunCommand(const Command& command) {
    command.Run(*this);
    // A command that changed nothing else leaves its item as its state says: a click on a
    // checked choice unchecks it, and this checks it again.
    RefreshCommands();
}

void MainWindow::RefreshCommands() {
    for (const Command& command : kCommands) {
        QAction* action = actions_[static_cast<size_t>(command.Id)];
        if (action == nullptr || command.Place == CommandPlace::MapToolbar) continue;
        if (command.Enabled) action->setEnabled(command.Enabled(*this));
        if (command.Checked) action->setChecked(command.Checked(*this));
    }
}

bool MainWindow::CanUndo() const {
    return session_.History().Stack().canUndo();
}

bool MainWindow::CanRedo() const {
    return session_.History().Stack().canRedo();
}

bool MainWindow::PreviewKey(int key, Qt::KeyboardModifiers modifiers) {
    for (const PreviewedKey& previewed : previewedKeys_) {
        if (!previewed.Matches(key, modifiers)) continue;
        actions_[static_cast<size_t>(previewed.command)]->trigger();
        return previewed.handling == KeyHandling::Exact;
    }
    return false;
}

bool MainWindow::TakeDragOverControl(QObject* watched, QEvent* event) {
    // A file dragged over a control is the window's: an edit would take its path as text.
    const QEvent::Type type = event->type();
    if ((type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) ||
        watched == this || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != this) {
        return false;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    if (!drop->mimeData() || !drop->mimeData()->hasUrls()) return false;
    if (type == QEvent::Drop) {
        dropEvent(drop);
    } else if (type == QEvent::DragEnter) {
        dragEnterEvent(static_cast<QDragEnterEvent*>(event));
    } else {
        drop->setAccepted(true);
    }
    return true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (TakeDragOverControl(watched, event)) return true;
    // Key preview: the window sees every key pressed in it before the focused control does,
    // and passes it on. A key the focused control ignores travels up through its parents and
    // passes here again; only its first stop counts.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // The map window shows the document too: undo, new noise and the rest work there as well.
    const QWidget* window = widget->window();
    if (window != this && (mapWindow_ == nullptr || window != mapWindow_)) return false;
    if (event == previewedKey_ && previewedAt_ && widget == previewedAt_->parent()) {
        previewedAt_ = widget;
        return false;
    }
    previewedKey_ = event;
    previewedAt_ = widget;
    const auto* key = static_cast<QKeyEvent*>(event);
    bool swallow = false;
    RunAction([&] { swallow = PreviewKey(key->key(), key->modifiers()); });
    return swallow;
}

QString MainWindow::KeyboardHelpText() {
    QString keys;
    for (const Command& command : kCommands) {
        const QList<QKeySequence> shortcuts = Shortcuts(command);
        if (command.Place != CommandPlace::MenuBar || shortcuts.isEmpty()) continue;
        QStringList names;
        for (const QKeySequence& shortcut : shortcuts)
            names.append(shortcut.toString());
        QString help = command.Help ? QString::fromUtf8(command.Help)
                                    : QString::fromUtf8(command.Text).remove(QChar(0x2026));
        keys += QStringLiteral("  %1  %2\n").arg(names.join(QStringLiteral(" or ")), help);
    }
    QString clicks;
    for (const WallViewClick& click : kWallViewClicks)
        clicks += QStringLiteral("  %1\n").arg(QString::fromLatin1(click.Help));
    const QString rename = Shortcuts(CommandOf(CommandId::RenamePreset)).value(0).toString();
    return QStringLiteral("On the enlarged wall tile:\n") + clicks + QStringLiteral("\nKeys:\n") +
           keys +
           QStringLiteral(
               "  Alt + an underlined letter presses its button\n"
               "  In the preset list: Return loads, Delete deletes, %1 renames; its context "
               "menu also duplicates\n"
               "\n"
               "Holding an arrow or a + or - button repeats it; the whole hold is one undo "
               "step.\n"
               "\n"
               "Typing into an edit uses each valid number at once; leaving the edit or Return "
               "limits a number to the range of the edit and puts back the value in use for "
               "anything else.")
               .arg(rename);
}

void MainWindow::ShowKeyboardHelp() {
    dialogs_.ShowInformation(this, QStringLiteral("Keyboard and mouse"), KeyboardHelpText());
}

void MainWindow::ShowFieldHelp() {
    dialogs_.ShowInformation(this, QStringLiteral("Fields"), FieldHelpText());
}

void MainWindow::ShowAbout() {
    dialogs_.ShowInformation(
        this, QString::fromLatin1(kAboutTitle.data()),
        QStringLiteral("%1 %2\n\nSquare texture tiles for the map of a top-down 2D game: "
                       "a brick wall, a wall top and a floor.\n\nData folder: %3")
            .arg(ProgramName(), QStringLiteral(TESSARINE_VERSION),
                 dataFolderNote_.isEmpty() ? QDir::toNativeSeparators(folder_.Root)
                                           : dataFolderNote_));
}

void MainWindow::Quit() {
    close();
}

// ---------------------------------------------------------------------------------------
// The document as a whole

void MainWindow::Undo() {
    RunAction([this] {
        session_.Undo();
        ShowAndRender();
    });
}

void MainWindow::Redo() {
    RunAction([this] {
        session_.Redo();
        ShowAndRender();
    });
}

void MainWindow::DefaultBrickLayout() {
    Perform(QStringLiteral("Default brick layout"), [](Document& d) { ResetBrickLayout(d); });
}

void MainWindow::ResetDocument() {
    presetList_->SetItemIndex(-1);
    Perform(QStringLiteral("Reset to defaults"), [](Document& d) { ResetToDefaults(d); });
}

void MainWindow::ChooseTileSize(int32_t size) {
    // One step, as a click on a tile-size item is; the size in use is none.
    Perform(
        QStringLiteral("Tile size"), [size](Document& d) { SelectTileSize(d, size); },
        Change::Pick);
}

// ---------------------------------------------------------------------------------------
// Noise

void MainWindow::NewNoise() {
    RunAction([this] {
        if (session_.NewNoise()) ShowAndRender();
    });
}

void MainWindow::SetKeepNoise(bool on) {
    if (session_.KeepNoise() == on) return;
    session_.SetKeepNoise(on);
    KeepNoiseChanged();
}

void MainWindow::KeepNoiseChanged() {
    ShowStatus();
    SaveSettings();
}

void MainWindow::AskNoiseSeed() {
    RunAction([this] {
        const std::optional<QString> entered =
            dialogs_.InputBox(this, QStringLiteral("Noise seed"), kSeedPrompt,
                              QString::number(session_.Doc().Seed), kSeedLength);
        if (!entered) return;
        const QString text = TrimBlanks(*entered);
        const std::optional<uint64_t> seed = ParseSeed(text);
        if (!seed) {
            throw std::invalid_argument(
                QStringLiteral("\"%1\" is not a noise seed: enter a whole number from 0 to "
                               "18446744073709551615")
                    .arg(text)
                    .toStdString());
        }
        const bool kept = session_.KeepNoise();
        const bool shown = session_.ChooseSeed(*seed);
        if (session_.KeepNoise() != kept) KeepNoiseChanged();
        if (shown) ShowAndRender();
    });
}

std::optional<int32_t> MainWindow::AskWholeNumber(const QString& title, const QString& prompt,
                                                  const QString& what, int32_t current,
                                                  IntRange range) {
    // Room for the largest number and a sign, so that a negative one is seen and refused.
    const std::optional<QString> entered =
        dialogs_.InputBox(this, title, prompt, QString::number(current),
                          static_cast<int>(QString::number(range.Max).size()) + 1);
    if (!entered) return std::nullopt;
    const QString text = TrimBlanks(*entered);
    const std::optional<int32_t> value = ParseDecimal32(text);
    if (!value || *value != range.Clamp(*value)) {
        throw std::invalid_argument(
            QStringLiteral("\"%1\" is not %2: enter a whole number from %3 to %4")
                .arg(text, what)
                .arg(range.Min)
                .arg(range.Max)
                .toStdString());
    }
    return value;
}

void MainWindow::AskVariation() {
    RunAction([this] {
        const std::optional<int32_t> chosen = AskWholeNumber(
            QStringLiteral("Variation"), kVariationPrompt, QStringLiteral("a variation"),
            session_.Doc().Variation, kVariation.Range);
        if (!chosen) return;
        const int32_t value = *chosen;
        // The document's own tiles do not change with it, so it keeps their noise.
        Perform(
            QStringLiteral("Variation"), [value](Document& d) { SetVariation(d, value); },
            Change::BesideTheTiles);
    });
}

void MainWindow::AskBevelSteepness() {
    RunAction([this] {
        const std::optional<int32_t> chosen = AskWholeNumber(
            QStringLiteral("Bevel steepness"), kBevelSteepnessPrompt, QStringLiteral("a steepness"),
            session_.Doc().BevelSteepness, kBevelSteepness.Range);
        if (!chosen) return;
        const int32_t value = *chosen;
        // Only the normal maps change: the tiles on screen keep their noise.
        Perform(
            QStringLiteral("Bevel steepness"),
            [value](Document& d) { SetBevelSteepness(d, value); }, Change::BesideTheTiles);
    });
}

}  // namespace tessarine
