#pragma once

// The two export dialogs QtUserDialogs shows: "Export tiles as..." (a folder and an image
// format) and "Export tileset..." (a folder, variants, extrusion, room size, which formats, one
// check box per format record, a sample dungeon, and the look of the walls). Their controls are
// public so tests can set them as a person would and read the choice back.

#include <QDialog>
#include <array>
#include <vector>

#include "export/export_formats.h"
#include "ui/export_choices.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tessarine {

// The folder line of both dialogs: the path as text, and a button that picks a folder.
class FolderRow : public QWidget {
    Q_OBJECT

  public:
    explicit FolderRow(const QString& folder, QWidget* parent = nullptr);

    QLineEdit* Folder_Edit;
    QPushButton* Browse_Button;

  private:
    void Browse();
};

class TilesExportDialog : public QDialog {
    Q_OBJECT

  public:
    explicit TilesExportDialog(const TilesExportChoice& initial, QWidget* parent = nullptr);

    // What the controls hold now.
    TilesExportChoice Choice() const;

    FolderRow* Folder;
    QRadioButton* Bmp_Radio;
    QRadioButton* Png_Radio;
    QDialogButtonBox* Buttons;
};

class TilesetExportDialog : public QDialog {
    Q_OBJECT

  public:
    // `previewRoom`: the side, in tiles, of the room the preview shows. The look starts at
    // the initial choice's, or at `documentLook` (the document's) when it holds none.
    // `level`, when not empty, is the painted level the dungeon's files hold: the dungeon's
    // check box then stands for it and has no size.
    TilesetExportDialog(const TilesetExportChoice& initial, int32_t previewRoom,
                        QWidget* parent = nullptr, Look documentLook = Look::Classic,
                        const QString& level = {});

    // What the controls hold now; the room is 0 x 0 while "as the preview" is chosen. A
    // choice that held no look keeps none while the classic look, which none stands for, is
    // chosen.
    TilesetExportChoice Choice() const;

    FolderRow* Folder;
    QSpinBox* Variants_SpinBox;
    QSpinBox* Extrude_SpinBox;
    // The look of the walls: one item per look of kLooks, in its order.
    QComboBox* Look_ComboBox;
    // How Tileset.png lays out the tiles in the look chosen.
    QLabel* Layout_Label;
    QRadioButton* PreviewRoom_Radio;
    QRadioButton* RoomSize_Radio;
    QSpinBox* RoomColumns_SpinBox;
    QSpinBox* RoomRows_SpinBox;
    // The sample dungeon: its size; the formats that need it have their check boxes below it.
    QCheckBox* Dungeon_CheckBox;
    QSpinBox* DungeonColumns_SpinBox;
    QSpinBox* DungeonRows_SpinBox;
    QDialogButtonBox* Buttons;

    // The check box of a format asked for by a switch (AskedBy::Switch), labelled as its
    // record says; null for the others.
    QCheckBox* CheckBoxOf(ExportFormat format) const;

  private:
    // The form's sections, each made from the initial options.
    QWidget* CreateRoom(const TilesetOptions& o, int32_t previewRoom);
    // The formats' check boxes: under "Files:", or under the dungeon's size for those that need
    // the dungeon.
    void CreateFormatBoxes(const TilesetOptions& o);
    // `level`, when not empty, stands in the dungeon's place (the constructor's).
    void CreateDungeonSize(const TilesetOptions& o, const QString& level);

    QWidget* files_ = nullptr;
    QWidget* dungeon_ = nullptr;
    std::vector<QCheckBox*> fileBoxes_;
    std::vector<QCheckBox*> dungeonBoxes_;
    std::array<QCheckBox*, kExportFormatCount> formatBoxes_{};
    std::optional<Look> initialLook_;
    Look documentLook_;
};

}  // namespace tessarine
