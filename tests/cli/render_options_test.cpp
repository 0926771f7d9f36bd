#include "cli/render_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "export/export_formats.h"
#include "map/kit_shapes.h"

namespace tessarine {
namespace {

// The command line a format's record asks for it with: its flag after --tileset (and a
// dungeon for the formats that need one), or on its own for the preview and the dungeon.
QStringList AskingFor(const ExportFormatInfo& format) {
    QStringList args;
    if (format.Asked != AskedBy::PreviewOption) args << "--tileset";
    if (format.Flag) args << format.Flag;
    if (format.Asked == AskedBy::DungeonSize) args << "24x16";
    if (format.Asked == AskedBy::Switch && format.Map == MapNeed::Dungeon)
        args << "--dungeon"
             << "24x16";
    return args << "--out"
                << "tiles";
}

// Every format the command line can ask for is in the usage text, in the synopsis and with a
// line of help of its own, and its flag asks for exactly that format; a tileset format's flag
// without --tileset is refused by name.
TEST(RenderOptionsOfTheFormats, EveryFormatIsExplainedAndAskedForByItsFlag) {
    const std::string synopsis = kRenderUsage.substr(0, kRenderUsage.find("\n\n"));
    for (const ExportFormatInfo& format : ExportFormats()) {
        if (format.Asked == AskedBy::TilesOption) continue;  // always written
        SCOPED_TRACE(format.Name);
        if (format.Flag) {
            EXPECT_NE(synopsis.find(std::string("[") + format.Flag), std::string::npos);
            const std::string option = std::string("\n  ") + format.Flag +
                                       (format.Value ? std::string(" ") + format.Value : "");
            const std::size_t at = kRenderUsage.find(option + " ");
            ASSERT_NE(at, std::string::npos);
            // The first line of its help beside it.
            const std::string help = format.Help;
            const std::string first_line = help.substr(0, help.find('\n'));
            const std::size_t help_at = kRenderUsage.find_first_not_of(" \n", at + option.size());
            EXPECT_EQ(kRenderUsage.substr(help_at, first_line.size()), first_line);
        }

        RenderOptions options;
        try {
            options = ParseRenderOptions(AskingFor(format));
        } catch (const UsageError& e) {
            ADD_FAILURE() << AskingFor(format).join(' ').toStdString() << ": " << e.what();
            continue;
        }
        switch (format.Asked) {
            case AskedBy::TilesOption:
                break;
            case AskedBy::PreviewOption:
                EXPECT_TRUE(options.Preview);
                EXPECT_FALSE(options.Tileset);
                break;
            case AskedBy::Switch:
                ASSERT_TRUE(options.Tileset);
                EXPECT_EQ(options.Tileset->Formats,
                          FormatSet(DefaultTilesetFormats()).Set(format.Format));
                break;
            case AskedBy::DungeonSize:
                ASSERT_TRUE(options.Tileset);
                EXPECT_EQ(options.Tileset->DungeonColumns, 24);
                EXPECT_EQ(options.Tileset->DungeonRows, 16);
                EXPECT_EQ(options.Tileset->Formats, DefaultTilesetFormats());
                break;
        }
        if (format.Asked == AskedBy::Switch && format.Flag) {
            try {
                ParseRenderOptions({format.Flag, "--out", "tiles"});
                ADD_FAILURE() << format.Flag << " was taken without --tileset";
            } catch (const UsageError& e) {
                EXPECT_EQ(e.what(), std::string(format.Flag) + " needs --tileset");
            }
        }
    }
}

// --look chooses the tileset's look by its name, is explained in the usage text, and is a
// tileset option: without --tileset, or with a name it does not know, it is refused by name.
TEST(RenderOptionsOfTheLook, TakesTheThreeLooksByNameAndRefusesAnythingElse) {
    const struct {
        QStringList Args;
        std::optional<Look> Expected;  // none: refused with Error
        std::string Error;
    } cases[] = {
        {{"--tileset", "--look", "classic"}, Look::Classic, ""},
        {{"--tileset", "--look", "three-quarter"}, Look::ThreeQuarter, ""},
        {{"--look", "top-down", "--tileset"}, Look::TopDown, ""},
        {{"--tileset", "--look", "Top-Down"},
         std::nullopt,
         "--look takes classic, three-quarter or top-down, not 'Top-Down'"},
        {{"--tileset", "--look", ""},
         std::nullopt,
         "--look takes classic, three-quarter or top-down, not ''"},
        {{"--tileset", "--look"}, std::nullopt, "--look needs a value"},
        {{"--look", "three-quarter"}, std::nullopt, "--look needs --tileset"},
    };
    for (const auto& c : cases) {
        const QStringList args = QStringList{"--out", "tiles"} + c.Args;
        SCOPED_TRACE(args.join(' ').toStdString());
        try {
            const RenderOptions options = ParseRenderOptions(args);
            ASSERT_TRUE(c.Expected) << "taken";
            ASSERT_TRUE(options.Tileset);
            EXPECT_EQ(options.Tileset->TileLook, c.Expected);
        } catch (const UsageError& e) {
            EXPECT_FALSE(c.Expected) << e.what();
            EXPECT_EQ(e.what(), c.Error);
        }
    }
    // Without --look the tileset's look is left to the export.
    EXPECT_FALSE(ParseRenderOptions({"--tileset", "--out", "tiles"}).Tileset->TileLook);
    EXPECT_NE(kRenderUsage.find("[--look L]"), std::string::npos);
    EXPECT_NE(kRenderUsage.find("\n  --look L        classic, three-quarter or top-down"),
              std::string::npos);
}

// The usage text describes Tileset.png as each look lays it out: the kit's first row of
// masks is the shape table's, and the classic rows are named.
TEST(RenderUsage, DescribesTheLayoutOfEachLook) {
    std::string first_row = "the first row masks";
    for (int32_t index = 0; index < kKitLayoutColumns; ++index)
        first_row += " " + std::to_string(KitMaskAt(index));
    // The usage's lines are wrapped with an indent; read it as one line.
    std::string usage;
    for (std::size_t at = 0; at < kRenderUsage.size(); ++at) {
        if (kRenderUsage[at] != '\n') {
            usage += kRenderUsage[at];
            continue;
        }
        usage += ' ';
        at = kRenderUsage.find_first_not_of(' ', at + 1) - 1;
    }
    for (const std::string& phrase :
         {std::string("one 7 x 7 block per variant"), first_row, std::string("then the floor"),
          std::string("in the classic look one row per kind (wall, wall-top, floor), one column "
                      "per variant")}) {
        EXPECT_NE(usage.find(phrase), std::string::npos) << phrase;
    }
    EXPECT_EQ(usage.find("Tileset.png (one row per kind"), std::string::npos)
        << "the classic layout given as the only one";
}

}  // namespace
}  // namespace tessarine

namespace tessarine {
namespace {

TEST(RenderOptionsOfTheJobs, TakesOneTo256ThreadsAndRefusesAnythingElse) {
    const struct {
        QStringList Args;
        int32_t Expected;  // 0 with an error: refused
        std::string Error;
    } cases[] = {
        {{}, 0, ""},  // one per core
        {{"--jobs", "1"}, 1, ""},
        {{"--jobs", "256"}, 256, ""},
        {{"--jobs", "0"}, 0, "--jobs takes a number of threads from 1 to 256, not '0'"},
        {{"--jobs", "257"}, 0, "--jobs takes a number of threads from 1 to 256, not '257'"},
        {{"--jobs", "-2"}, 0, "--jobs takes a number of threads from 1 to 256, not '-2'"},
        {{"--jobs", "four"}, 0, "--jobs takes a number of threads from 1 to 256, not 'four'"},
        {{"--jobs"}, 0, "--jobs needs a value"},
    };
    for (const auto& c : cases) {
        const QStringList args = QStringList{"--out", "tiles"} + c.Args;
        SCOPED_TRACE(args.join(' ').toStdString());
        try {
            EXPECT_EQ(ParseRenderOptions(args).Jobs, c.Expected);
            EXPECT_TRUE(c.Error.empty()) << "taken";
        } catch (const UsageError& e) {
            EXPECT_EQ(e.what(), c.Error);
        }
    }
}

}  // namespace
}  // namespace tessarine
