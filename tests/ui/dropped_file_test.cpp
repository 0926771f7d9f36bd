// Which file dropped on the window is a palette and which a preset, by its extension alone.

#include "ui/dropped_file.h"

#include <gtest/gtest.h>

#include "io/file_error.h"

namespace tessarine {
namespace {

TEST(DroppedFile, PalettesAndPresetsAreToldByTheirExtensionInAnyCase) {
    // No file exists at these paths, so the name has to be enough. In "castle.v2.txt" the part
    // after the last dot decides, and ".v2" does not matter.
    const struct {
        const char* path;
        DroppedFileKind kind;
    } cases[] = {
        {"/a/pico.gpl", DroppedFileKind::Palette},
        {"/a/greens.hex", DroppedFileKind::Palette},
        {"/a/GAME.PAL", DroppedFileKind::Palette},
        {"/a/sheet.Png", DroppedFileKind::Palette},
        {"/a/Brown wall.txt", DroppedFileKind::Preset},
        {"/a/OLD.TXT", DroppedFileKind::Preset},
        {"/a/castle.v2.txt", DroppedFileKind::Preset},
        {"/a/level.tmx", DroppedFileKind::Painting},
        {"/a/Level.TMJ", DroppedFileKind::Painting},
        {"/a/world.ldtk", DroppedFileKind::Painting},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DroppedFileKindOf(QString::fromUtf8(c.path)), c.kind);
    }
}

TEST(DroppedFile, AnythingElseIsRefusedNamingTheFileAndWhatWouldDo) {
    // "palette.gpl.bak" and ".txt.zip" hold an accepted extension that is not the last one, and
    // "notes" has none.
    for (const char* path : {"/a/picture.jpg", "/a/notes", "/a/palette.gpl.bak", "/a/.txt.zip"}) {
        SCOPED_TRACE(path);
        try {
            DroppedFileKindOf(QString::fromUtf8(path));
            // Reached when nothing was thrown; without it a path that is accepted would pass the
            // test silently.
            ADD_FAILURE() << "taken";
        } catch (const FileError& e) {
            // The message is compared whole, starting with the full path, so accepting a further
            // extension means changing this text too.
            EXPECT_EQ(std::string(e.what()),
                      std::string(path) +
                          " is not a preset (.txt), a palette (.gpl, .hex, .pal "
                          "or .png) or a painting (.tmx, .tmj or .ldtk)");
        }
    }
}

}  // namespace
}  // namespace tessarine
