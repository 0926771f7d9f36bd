/*
 * Runs RunRenderCommand in-process on argument lists and checks the exit status, the text sent to
 * the two streams and the files left in a temporary folder. Expected results come largely from the
 * editor and export code itself: a test builds a Document with calls such as LoadPresetText or
 * SetTileSize, then compares the printed preset with BuildPresetText and the folder with what
 * PlanExport returns. A change in how options reach that pipeline therefore shows up as a
 * difference in text or bytes. Refusal tests check the status, the message and that no files
 * appear. The closing test starts the built executable, to cover its exit code and real output
 * streams as well.
 */
#include "cli/render_command.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <set>
#include <sstream>

#include "editor/document.h"
#include "editor/document_operations.h"
#include "export/export_plan.h"
#include "presets/preset_loader.h"
#include "presets/preset_text.h"
#include "presets/preset_writer.h"
#include "render/render_tiles.h"

namespace tessarine {
namespace {

// What one run left behind. The tests expect status 0 for success, 2 for a command line that is
// wrong in itself, such as a bad number or a missing value, and 1 for trouble with a file, a
// folder or a preset's content.
struct Outcome {
    int status;
    std::string out, err;
};

// Googletest builds a new fixture for each test, so each has a temporary folder of its own and
// file names such as "out" or "p.txt" can be reused between tests. Within one test the folder is
// shared by all its runs.
class RenderCommand : public ::testing::Test {
  protected:
    // The streams are local, so a second call in the same test sees only its own output. No
    // ProgressDisplay is passed here; the progress test calls RunRenderCommand directly to supply
    // one.
    Outcome Command(QStringList args) {
        std::ostringstream out, err;
        const int status = RunRenderCommand(args, out, err);
        return {status, out.str(), err.str()};
    }

    // Only joins the name to the temporary folder; nothing is created, so the result can also
    // serve as a path that must not exist.
    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Serves for palettes and plain blocking files too, not just presets. Without the Text flag
    // the bytes go to disk unchanged, so "\r\n" in a test stays exactly that. The file is flushed
    // and closed when f goes out of scope, before the caller can pass the returned path to a
    // command.
    QString WritePreset(const QString& name, const QByteArray& text) {
        QFile f(Path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    }

    // A file that cannot be opened reads as empty, the same as an empty file. Two missing files
    // would thus compare equal, so callers need a second check, such as the list of names or a
    // comparison that must differ.
    QByteArray Bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Hidden files are listed so that a leftover with a leading dot is noticed. Subfolders are
    // left out, and a folder that does not exist gives an empty list.
    QStringList FilesIn(const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // The folder holds exactly the files the pipeline plans, byte for byte; their names, sorted.
    QStringList ExpectThePlannedFiles(const QString& folder,
                                      const std::vector<ExportFile>& planned) {
        QStringList names;
        for (const ExportFile& file : planned) {
            names << file.Name;
            EXPECT_EQ(Bytes(folder + "/" + file.Name), ContentOf(file)) << file.Name.toStdString();
        }
        // The plan has an order of its own, while FilesIn returns names sorted; without sorting,
        // two equal sets could compare unequal. This comparison also catches a missing file whose
        // planned content is empty, which the byte check would let through.
        names.sort();
        EXPECT_EQ(FilesIn(folder), names);
        return names;
    }

    // Deletes the folder and its content when the fixture is destroyed, so files written by a test
    // do not outlive it.
    QTemporaryDir dir_;
};

TEST_F(RenderCommand, WritesTheThreeTilesAndOptionallyTheRoom) {
    const QString out = Path("tiles/nested");  // created with its parents
    Outcome r = Command({"--out", out, "--seed", "7"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(FilesIn(out), (QStringList{"Floor.bmp", "Wall.bmp", "Wall_top.bmp"}));
    // 32 px is the default tile size, as neither a preset nor --size is given. An image that fails
    // to load has size 0 x 0 and so fails here too.
    for (const QString& name : FilesIn(out)) {
        const QImage image(out + "/" + name);
        EXPECT_EQ(image.size(), QSize(32, 32)) << name.toStdString();
    }

    // Runs into the same folder on purpose: the PNG files have other names than the BMP files of
    // the first run, so both sets lie side by side for the comparison below. The seed must be the
    // same in both runs, or the noise would differ.
    r = Command({"--out", out, "--preview", "--format", "png", "--seed", "7"});
    ASSERT_EQ(r.status, 0) << r.err;
    // 384 px is twelve tiles of 32 px on each side.
    EXPECT_EQ(QImage(out + "/Preview.png").size(), QSize(384, 384));
    // Same pixels whatever the format.
    EXPECT_EQ(QImage(out + "/Wall.png").convertToFormat(QImage::Format_RGB32),
              QImage(out + "/Wall.bmp").convertToFormat(QImage::Format_RGB32));
}

// The command gets no seed, while the expected tiles are drawn with a source seeded 1. They can
// agree on each pixel only if the random source has no influence once both noise chances are 0.
TEST_F(RenderCommand, NoNoiseGivesExactlyTheNoiselessTiles) {
    ASSERT_EQ(Command({"--out", Path("a"), "--no-noise"}).status, 0);
    TileState quiet = DefaultDocument().Tile;
    // Wall and floor noise have separate chances, and --no-noise has to clear both; leaving one
    // set here would bring noise back into the expected tiles.
    quiet.Params.NoiseChance = 0;
    quiet.Params.FloorNoiseChance = 0;
    TileImages expected;
    RandomSource unused(1);
    RenderTiles(quiet, expected, unused);
    const QImage wall(Path("a/Wall.bmp"));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The colour is taken apart and rebuilt channel by channel, because TColor and QRgb
            // need not store red, green and blue in the same order. The ASSERT stops at the first
            // wrong pixel instead of reporting up to 1024 of them.
            const TColor c = expected.Wall.Pixel(x, y);
            ASSERT_EQ(wall.pixel(x, y), qRgb(GetRed(c), GetGreen(c), GetBlue(c))) << x << "," << y;
        }
}

// Folders a and b share seed 42 and must match byte for byte; c uses 43 and must differ in each of
// the three tiles. The second check keeps the first honest: it fails if the seed is ignored, and
// also if the files are missing, since Bytes would then return empty for both.
TEST_F(RenderCommand, SameSeedSameFilesOtherSeedOtherNoise) {
    ASSERT_EQ(Command({"--out", Path("a"), "--seed", "42"}).status, 0);
    ASSERT_EQ(Command({"--out", Path("b"), "--seed", "42"}).status, 0);
    ASSERT_EQ(Command({"--out", Path("c"), "--seed", "43"}).status, 0);
    for (const char* name : {"Wall.bmp", "Wall_top.bmp", "Floor.bmp"}) {
        EXPECT_EQ(Bytes(Path("a/") + name), Bytes(Path("b/") + name)) << name;
        EXPECT_NE(Bytes(Path("a/") + name), Bytes(Path("c/") + name)) << name;
    }
}

TEST_F(RenderCommand, AppliesThePresetAsLoadDoesAndPrintsItBack) {
    // The file separates its keys with line breaks, the text loaded below for comparison does not;
    // both must give the same state. The red value 300 is above what a colour channel holds and is
    // brought down to 255, whereas the 40000 used in the failure test is refused.
    const QString preset =
        WritePreset("p.txt", "<size>48</size>\r\n<count_2>3</count_2>\r\n<brick_r>300</brick_r>");
    const Outcome r = Command({"--preset", preset, "--out", Path("o"), "--print-preset"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(QImage(Path("o/Floor.bmp")).size(), QSize(48, 48));
    // The printed text is what Save writes for the loaded state.
    const Document loaded = LoadPresetText(
        "<size>48</size><count_2>3</count_2><brick_r>300</brick_r>", DefaultDocument());
    // Exact equality also shows that nothing else reaches standard output, although this run
    // writes image files as well.
    EXPECT_EQ(r.out, BuildPresetText(loaded));
    EXPECT_NE(r.out.find("<brick_r>255</brick_r>\r\n"), std::string::npos);
    // A count raised without joint keys keeps the joints the 48 px layout had.
    EXPECT_NE(r.out.find("<count_2>3</count_2>\r\n<grid_21>23</grid_21>\r\n<grid_22>47</grid_22>"),
              std::string::npos);

    // Without a preset and without --out: only the default text, 1087 bytes.
    const Outcome plain = Command({"--print-preset"});
    ASSERT_EQ(plain.status, 0);
    // Guards the length of the default text as a plain number, since a comparison with
    // BuildPresetText would follow any change made there. The test of the real program relies on
    // the same 1087.
    EXPECT_EQ(plain.out.size(), 1087u);
}

// --size N after the preset, as Edit > "Tile size" after a Load: a new size with its default
// layout, the size in use keeping the preset's own; sizes beyond the menu's as a preset may
// hold them.
TEST_F(RenderCommand, TheSizeOptionTakesItsDefaultLayoutAfterThePreset) {
    // Holds a size, a colour and a brick count so that the three can be told apart later: the
    // colour must survive any --size, the count only --size 48.
    const QByteArray at48 = "<size>48</size><brick_r>200</brick_r><count_1>3</count_1>";
    const QString preset = WritePreset("at48.txt", at48);
    struct Case {
        int size;
        bool with_preset;
    };
    const Case cases[] = {{16, false}, {24, false}, {32, false},   {48, false}, {64, false},
                          {7, false},  {40, false}, {1024, false}, {16, true},  {24, true},
                          {32, true},  {48, true},  {64, true},    {40, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + (c.with_preset ? " after the preset" : ""));
        // The order matters further down: args.at(4) is the output folder, after "--size", its
        // number, "--print-preset" and "--out". Each case gets its own folder, with a "p" added
        // for the preset, so 48 alone and 48 after the preset do not mix.
        QStringList args = {"--size", QString::number(c.size), "--print-preset", "--out",
                            Path("o" + QString::number(c.size) + (c.with_preset ? "p" : ""))};
        // Appended last, so index 4 still names the folder. It also puts --preset behind --size on
        // the command line, which shows that the size is applied after the preset whatever the
        // order of the arguments.
        if (c.with_preset) args << "--preset" << preset;
        const Outcome r = Command(args);
        ASSERT_EQ(r.status, 0) << r.err;
        Document expected = c.with_preset ? LoadPresetText(at48.toStdString(), DefaultDocument())
                                          : DefaultDocument();
        // Applied to the document after loading, as the command must do. For 48 after the preset
        // the size is already in use, so the three bricks of the first course stay; for 16 they
        // give way to the default layout.
        SetTileSize(expected, c.size);
        EXPECT_EQ(r.out, BuildPresetText(expected));
        EXPECT_EQ(QImage(args.at(4) + "/Wall.bmp").size(), QSize(c.size, c.size));
        // The preset's colour always stays; its layout only at its own size.
        if (c.with_preset) {
            EXPECT_NE(r.out.find("<brick_r>200</brick_r>"), std::string::npos);
            // One comparison covers both directions: the preset's count must be present at 48 and
            // absent at the other sizes.
            EXPECT_EQ(r.out.find("<count_1>3</count_1>") != std::string::npos, c.size == 48);
        }
        // Every joint inside the tile, at the sizes a brick layout is made for.
        if (c.size < 16) continue;
        // Reads the joints back from the printed text instead of from the expected document, so
        // the output is also shown to load again. A joint may lie at the tile size itself, but not
        // beyond it.
        const Document printed = LoadPresetText(r.out, DefaultDocument());
        for (int course = 1; course <= printed.Tile.Params.Layers; ++course) {
            for (int k = 1; k <= printed.Tile.Bricks.BrickCount(course); ++k)
                EXPECT_LE(printed.Tile.Bricks.Grid(course, k), c.size);
        }
    }
}

// A preset holding only its size once kept the 32 px joints (23 and 31 past the edge of a
// 16 px tile); it gets the layout --size and the window's menu give that size.
TEST_F(RenderCommand, APresetOfOnlyItsSizeGetsThatSizesDefaultLayout) {
    // 32 is left out because it is the default size, where a preset naming only its size would
    // change nothing. For each size, three routes must give the same text: a preset, the --size
    // option and SelectTileSize.
    for (const int size : {16, 24, 48}) {
        SCOPED_TRACE(size);
        const QString preset =
            WritePreset(QString("only%1.txt").arg(size),
                        QByteArray("<size>") + QByteArray::number(size) + "</size>\r\n");
        const Outcome loaded = Command({"--preset", preset, "--print-preset"});
        const Outcome sized = Command({"--size", QString::number(size), "--print-preset"});
        ASSERT_EQ(loaded.status, 0) << loaded.err;
        ASSERT_EQ(sized.status, 0) << sized.err;
        EXPECT_EQ(loaded.out, sized.out);
        Document menu = DefaultDocument();
        SelectTileSize(menu, size);
        EXPECT_EQ(loaded.out, BuildPresetText(menu));
    }
}

// Each case fails for one reason only, with the other arguments valid, so the message can be
// matched to its cause. All cases share one output folder; a file written by one of them would
// also fail those after it.
TEST_F(RenderCommand, FailuresSayWhyOnOneLineAndWriteNothing) {
    const QString out = Path("out");
    const QString blocker = WritePreset("a-file", "not a folder");
    struct Case {
        const char* what;
        QStringList args;
        int status;
        const char* says;
    };
    // The WritePreset calls run while this array is being built, before the first command. Their
    // files land beside the output folder, not in it, and so do not disturb the check that it is
    // empty. Limits are tried just past the edge where that is possible: size 1025, 257 colours,
    // or a palette one byte over 1024 * 1024.
    const Case cases[] = {
        {"unknown option", {"--out", out, "--bogus"}, 2, "unknown option '--bogus'"},
        {"missing value", {"--out"}, 2, "--out needs a value"},
        {"no output", {"--no-noise"}, 2, "--out DIR is required"},
        {"bad format", {"--out", out, "--format", "gif"}, 2, "--format takes bmp or png"},
        {"bad seed", {"--out", out, "--seed", "-1"}, 2, "--seed takes a whole number"},
        {"size 0",
         {"--out", out, "--size", "0"},
         2,
         "--size takes a tile size from 1 to 1024 pixels, not '0'"},
        {"size too large",
         {"--out", out, "--size", "1025"},
         2,
         "from 1 to 1024 pixels, not '1025'"},
        {"size no number", {"--out", out, "--size", "32px"}, 2, "--size takes a tile size"},
        {"size negative", {"--out", out, "--size", "-16"}, 2, "not '-16'"},
        {"size without value", {"--out", out, "--size"}, 2, "--size needs a value"},
        {"missing preset",
         {"--out", out, "--preset", Path("nope.txt")},
         1,
         "preset file not found"},
        {"preset is a folder", {"--out", out, "--preset", dir_.path()}, 1, "is not a file"},
        {"range error",
         {"--out", out, "--preset", WritePreset("r.txt", "<brick_r>40000</brick_r>")},
         1,
         "Range check error"},
        {"too many layers",
         {"--out", out, "--preset", WritePreset("l.txt", "<layers>5</layers>")},
         1,
         "Range check error"},
        {"unsupported size",
         {"--out", out, "--preset", WritePreset("s.txt", "<size>100000</size>")},
         1,
         "Tile size 100000 is not supported"},
        {"bad dither",
         {"--out", out, "--dither", "floyd"},
         2,
         "--dither takes one of none, bayer4, bayer8, not 'floyd'"},
        {"palette without a file", {"--out", out, "--palette"}, 2, "--palette needs a value"},
        {"missing palette",
         {"--out", out, "--palette", Path("none.gpl")},
         1,
         "none.gpl: no such file"},
        {"palette with a bad line",
         {"--out", out, "--palette", WritePreset("p.hex", "ff0000\nred\n")},
         1,
         "p.hex: line 2: \"red\" is not a colour in RRGGBB hex"},
        {"palette of too many colours",
         {"--out", out, "--palette", WritePreset("m.pal", "JASC-PAL\n0100\n257\n")},
         1,
         "m.pal: line 3: \"257\" is not a number of colours from 1 to 256"},
        {"palette too large",
         {"--out", out, "--palette", WritePreset("big.gpl", QByteArray(1024 * 1024 + 1, ' '))},
         1,
         "is too large"},
        {"unknown wall material",
         {"--out", out, "--wall-material", "marble"},
         2,
         "--wall-material takes brick, stone, rock or timber, not 'marble'"},
        {"unknown floor material",
         {"--out", out, "--floor-material", "lava"},
         2,
         "--floor-material takes plates, cobble, planks or dirt, not 'lava'"},
        {"material number out of range",
         {"--out", out, "--stone-chip", "7"},
         2,
         "--stone-chip takes a number from 0 to 6, not '7'"},
        {"material number no number",
         {"--out", out, "--rock-size", "big"},
         2,
         "--rock-size takes a number from 4 to 16, not 'big'"},
        {"material number without value",
         {"--out", out, "--dirt-tufts"},
         2,
         "--dirt-tufts needs a value"},
        {"material number out of range in a preset",
         {"--out", out, "--preset", WritePreset("c.txt", "<rock_crack>5</rock_crack>")},
         1,
         "Key rock_crack: 5 is out of range (1 to 4)"},
        {"unknown material in a preset",
         {"--out", out, "--preset", WritePreset("w.txt", "<wall_material>glass</wall_material>")},
         1,
         "Key wall_material: \"glass\" is not one of brick, stone, rock or timber"},
        {"a file where the folder should be", {"--out", blocker}, 1, "Cannot create folder"},
        {"a folder under a file", {"--out", blocker + "/sub"}, 1, "Cannot create folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome r = Command(c.args);
        EXPECT_EQ(r.status, c.status);
        // Only a part of the message is compared, so wording around it can change. This check must
        // stay with the next one: for an empty text, find returns npos and size() - 1 wraps to the
        // same value, so the line count alone would pass.
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        EXPECT_TRUE(r.out.empty());
        EXPECT_TRUE(FilesIn(out).isEmpty());
    }
    // The two cases that use this file as a folder must leave its content as it was.
    EXPECT_EQ(Bytes(blocker), "not a folder");
}

// The preset asks for rock, rock size 6 and beam 9; the options ask for timber, beam 0 and planks.
// The result must be timber with beam 0, while rock size 6 stays although the wall is no longer
// rock. The beam of 0 also shows that a given zero counts as a value and not as an option left
// out.
TEST_F(RenderCommand, TheMaterialOptionsApplyAfterThePresetAndTravelInIt) {
    const QString preset = WritePreset("cave.txt",
                                       "<wall_material>rock</wall_material>\r\n"
                                       "<rock_size>6</rock_size>\r\n"
                                       "<timber_beam>9</timber_beam>\r\n");
    const QString out = Path("out");
    const Outcome r =
        Command({"--preset", preset, "--wall-material", "timber", "--timber-beam", "0",
                 "--floor-material", "planks", "--seed", "3", "--print-preset", "--out", out});
    ASSERT_EQ(r.status, 0) << r.err;
    Document expected = DefaultDocument();
    SetWallMaterial(expected, WallMaterial::Timber);
    SetFloorMaterial(expected, FloorMaterial::Planks);
    // Values are picked by their preset key, so the test does not depend on their order in the
    // table.
    for (const MaterialValueInfo& value : kMaterialValues) {
        if (std::string(value.PresetKey) == "rock_size") SetMaterialValue(expected, value, 6);
        if (std::string(value.PresetKey) == "timber_beam") SetMaterialValue(expected, value, 0);
    }
    // The seed goes into the document as well as into PlanExport, so the printed text and the
    // files are both compared for seed 3.
    SetSeed(expected, 3);
    // The preset's rock size stays, its beam is the option's, its wall the option's.
    EXPECT_EQ(r.out, BuildPresetText(expected));
    EXPECT_NE(r.out.find("<wall_material>timber</wall_material>"), std::string::npos);
    EXPECT_NE(r.out.find("<timber_beam>0</timber_beam>"), std::string::npos);
    ExpectThePlannedFiles(out, PlanExport(expected, 3, ExportOptions{}));
}

// A set of files must be replaced as a whole or not at all. The first run leaves a complete set,
// then one target is made impossible to write, and the second run must leave the other two as they
// were.
TEST_F(RenderCommand, OneFileThatCannotBeWrittenLeavesTheOldSetWhole) {
    const QString out = Path("out");
    ASSERT_EQ(Command({"--out", out, "--seed", "1"}).status, 0);
    const QByteArray old_wall = Bytes(out + "/Wall.bmp");
    // A folder named like the third file makes that one fail after the first two were ready.
    ASSERT_TRUE(QFile::remove(out + "/Floor.bmp"));
    // The file has to be removed first, as a folder cannot be created under a name already taken.
    ASSERT_TRUE(QDir(out).mkdir("Floor.bmp"));
    // Another seed is needed here: with seed 1 again, a replaced Wall.bmp would have the same
    // bytes as the old one and the comparison would prove nothing.
    const Outcome r = Command({"--out", out, "--seed", "2"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Cannot create file"), std::string::npos) << r.err;
    EXPECT_EQ(Bytes(out + "/Wall.bmp"), old_wall);
    // The folder Floor.bmp is not listed because FilesIn returns files only. Hidden files are, so
    // a temporary file left by the failed run would show up here.
    EXPECT_EQ(FilesIn(out), (QStringList{"Wall.bmp", "Wall_top.bmp"}));  // no leftovers
}

// Combines the options in one run to show that none cancels another. The expected side sets the
// noise chances and the TilesetOptions by hand, so a value lost between the command line and the
// export changes the bytes.
TEST_F(RenderCommand, TilesetWithEveryOtherOptionIsOneSetFromThePipeline) {
    const QString preset = WritePreset("p.txt", "<size>48</size>");
    const QString out = Path("set");
    const Outcome r =
        Command({"--preset", preset, "--seed", "9", "--no-noise", "--preview", "--format", "png",
                 "--tileset", "--variants", "3", "--extrude", "1", "--room", "5x4", "--out", out});
    ASSERT_EQ(r.status, 0) << r.err;

    Document state = LoadPresetText("<size>48</size>", DefaultDocument());
    state.Tile.Params.NoiseChance = 0;
    state.Tile.Params.FloorNoiseChance = 0;
    TilesetOptions tileset;
    tileset.Variants = 3;
    tileset.Extrude = 1;
    tileset.RoomColumns = 5;
    tileset.RoomRows = 4;
    const std::vector<ExportFile> expected =
        PlanExport(state, 9, {true, ImageFormat::Png, true, tileset});
    // The fixed count backs up the comparison with the plan. If PlanExport itself dropped a file,
    // the folder and the plan would still agree, but not with 8.
    EXPECT_EQ(ExpectThePlannedFiles(out, expected).size(), 8);
}

// The room is 9 x 6, so columns and rows differ and swapping them would change the result. The
// same holds for the other tests that give a room or a dungeon size.
TEST_F(RenderCommand, AutomapRulesComeWithTheTilesetFromThePipeline) {
    const QString out = Path("rules");
    const Outcome r = Command({"--seed", "4", "--tileset", "--variants", "2", "--room", "9x6",
                               "--automap-rules", "--out", out});
    ASSERT_EQ(r.status, 0) << r.err;
    TilesetOptions tileset;
    tileset.Variants = 2;
    tileset.RoomColumns = 9;
    tileset.RoomRows = 6;
    tileset.Formats.Set(ExportFormat::AutomapRules);
    const QStringList names = ExpectThePlannedFiles(
        out, PlanExport(DefaultDocument(), 4, {true, ImageFormat::Bmp, false, tileset}));
    // Named one by one because the comparison above only shows that the command and the plan
    // agree; both could lack the rule files and still match.
    for (const char* name : {"rules.txt", "Placement_rules.tmx", "Paint.tsx", "Paint.png",
                             "Painted.tmx", "Tileset.tsx"})
        EXPECT_TRUE(names.contains(name)) << name;
}

TEST_F(RenderCommand, GodotFilesComeWithTheirImageFromThePipeline) {
    const QString out = Path("godot");
    const Outcome r = Command({"--seed", "8", "--tileset", "--variants", "3", "--godot",
                               "--dungeon", "20x16", "--out", out});
    ASSERT_EQ(r.status, 0) << r.err;
    TilesetOptions tileset;
    tileset.Variants = 3;
    tileset.Formats.Set(ExportFormat::Godot3);
    tileset.DungeonColumns = 20;
    tileset.DungeonRows = 16;
    const QStringList names = ExpectThePlannedFiles(
        out, PlanExport(DefaultDocument(), 8, {true, ImageFormat::Bmp, false, tileset}));
    // The tileset image is a PNG although the chosen format is Bmp, and its .import file has to
    // come with it.
    for (const char* name :
         {"Tileset.tres", "Tileset.gd", "Dungeon.tscn", "Tileset.png", "Tileset.png.import"})
        EXPECT_TRUE(names.contains(name)) << name;
}

// Also carries --look top-down through to TileLook. No room or dungeon is asked for, yet a scene,
// Map_godot4.tscn, is part of the set.
TEST_F(RenderCommand, Godot4FilesComeWithTheirImageFromThePipeline) {
    const QString out = Path("godot4");
    const Outcome r = Command({"--seed", "8", "--tileset", "--variants", "2", "--look", "top-down",
                               "--godot4", "--out", out});
    ASSERT_EQ(r.status, 0) << r.err;
    TilesetOptions tileset;
    tileset.Variants = 2;
    tileset.TileLook = Look::TopDown;
    tileset.Formats.Set(ExportFormat::Godot4);
    const QStringList names = ExpectThePlannedFiles(
        out, PlanExport(DefaultDocument(), 8, {true, ImageFormat::Bmp, false, tileset}));
    for (const char* name : {"Tileset_godot4.tres", "Map_godot4.tscn", "Tileset.png"})
        EXPECT_TRUE(names.contains(name)) << name;
}

// Extrusion and a dungeon are given together with the project, so the planned bytes cover their
// effect on it; the dungeon still brings its own Dungeon.tmx.
TEST_F(RenderCommand, TheLdtkProjectComesWithItsImageFromThePipeline) {
    const QString out = Path("ldtk");
    const Outcome r = Command({"--seed", "9", "--tileset", "--variants", "2", "--extrude", "1",
                               "--ldtk", "--dungeon", "24x18", "--out", out});
    ASSERT_EQ(r.status, 0) << r.err;
    TilesetOptions tileset;
    tileset.Variants = 2;
    tileset.Extrude = 1;
    tileset.Formats.Set(ExportFormat::Ldtk);
    tileset.DungeonColumns = 24;
    tileset.DungeonRows = 18;
    const QStringList names = ExpectThePlannedFiles(
        out, PlanExport(DefaultDocument(), 9, {true, ImageFormat::Bmp, false, tileset}));
    for (const char* name : {"Tileset.ldtk", "Tileset.png", "Dungeon.tmx"})
        EXPECT_TRUE(names.contains(name)) << name;
}

// The rule files are expected without --automap-rules: asking for a dungeon is enough to bring
// them. The expected options accordingly set only DungeonImage.
TEST_F(RenderCommand, TheDungeonComesWithTheAutomappingFilesFromThePipeline) {
    const QString out = Path("dungeon");
    const Outcome r = Command({"--seed", "6", "--format", "png", "--tileset", "--variants", "2",
                               "--dungeon", "30x20", "--dungeon-image", "--out", out});
    ASSERT_EQ(r.status, 0) << r.err;
    TilesetOptions tileset;
    tileset.Variants = 2;
    tileset.DungeonColumns = 30;
    tileset.DungeonRows = 20;
    tileset.Formats.Set(ExportFormat::DungeonImage);
    const QStringList names = ExpectThePlannedFiles(
        out, PlanExport(DefaultDocument(), 6, {true, ImageFormat::Png, false, tileset}));
    for (const char* name : {"Dungeon.tmx", "Dungeon.tmj", "Dungeon.png", "rules.txt",
                             "Placement_rules.tmx", "Paint.tsx", "Paint.png", "Tileset.tsx"})
        EXPECT_TRUE(names.contains(name)) << name;
    // At the default tile size, 30 x 20 tiles make an image of 960 x 640 px.
    EXPECT_EQ(QImage(out + "/Dungeon.png").size(), QSize(30 * 32, 20 * 32));
}

TEST_F(RenderCommand, TilesetOptionsOutOfRangeAreRefusedAndWriteNothing) {
    const QString out = Path("out");
    const QString big = WritePreset("big.txt", "<size>200</size>");
    // Numbers too large are refused with two different messages. A dungeon of 9999x20 is read and
    // then refused as "A dungeon of 9999 x 20 tiles", while 99999x2 is refused under the option's
    // own name; 17 and 99999 variants differ in the same way. The cases with the 200 px preset
    // expect status 1 instead of 2, because the room that is too small follows from the preset's
    // tile size and not from a wrong option.
    const struct {
        QStringList args;
        int status;
        const char* says;
    } cases[] = {
        {{"--tileset", "--variants", "17"},
         2,
         "The number of variants must be from 1 to 16, not 17"},
        {{"--tileset", "--variants", "0"}, 2, "The number of variants must be from 1 to 16, not 0"},
        {{"--tileset", "--variants", "two"}, 2, "--variants takes a number of variants, not 'two'"},
        {{"--tileset", "--variants", "99999"}, 2, "--variants 99999 is too large: at most 16"},
        {{"--tileset", "--dungeon", "99999x2"},
         2,
         "--dungeon 99999x2 is too large: each side must be from 16 to 256 tiles"},
        {{"--tileset", "--dungeon", "9999x20"},
         2,
         "A dungeon of 9999 x 20 tiles is too large: each side must be from 16 to 256 tiles"},
        {{"--tileset", "--room", "3x123456"},
         2,
         "--room 3x123456 is too large: each side must be from 3 to 256 tiles"},
        {{"--tileset", "--extrude", "123456"}, 2, "--extrude 123456 is too large: at most 4"},
        {{"--tileset", "--extrude", "5"}, 2, "The extrusion must be from 0 to 4 pixels, not 5"},
        {{"--tileset", "--extrude", "-1"}, 2, "--extrude takes a number of pixels, not '-1'"},
        {{"--tileset", "--room", "2x5"}, 2, "A room of 2 x 5 tiles is too small for walls"},
        {{"--tileset", "--room", "300x5"}, 2, "A room of 300 x 5 tiles is too large"},
        {{"--tileset", "--room", "20"}, 2, "--room takes a size in tiles such as 20x12, not '20'"},
        {{"--variants", "4"}, 2, "--variants needs --tileset"},
        {{"--automap-rules"}, 2, "--automap-rules needs --tileset"},
        {{"--godot"}, 2, "--godot needs --tileset"},
        {{"--godot4"}, 2, "--godot4 needs --tileset"},
        {{"--tileset", "--godot4", "--preset", big},
         1,
         "At 200 px the preview's room is 1 x 1 tiles"},
        {{"--ldtk"}, 2, "--ldtk needs --tileset"},
        {{"--tileset", "--ldtk", "--preset", big},
         1,
         "At 200 px the preview's room is 1 x 1 tiles"},
        {{"--tileset", "--room"}, 2, "--room needs a value"},
        {{"--tileset", "--preset", big}, 1, "At 200 px the preview's room is 1 x 1 tiles"},
        {{"--tileset", "--dungeon", "15x20"},
         2,
         "A dungeon of 15 x 20 tiles is too small: each side must be from 16 to 256 tiles"},
        {{"--tileset", "--dungeon", "20x257"},
         2,
         "A dungeon of 20 x 257 tiles is too large: each side must be from 16 to 256 tiles"},
        {{"--tileset", "--dungeon", "0x0"}, 2, "A dungeon of 0 x 0 tiles is too small"},
        {{"--tileset", "--dungeon", "24x"},
         2,
         "--dungeon takes a size in tiles such as 20x12, not '24x'"},
        {{"--tileset", "--dungeon"}, 2, "--dungeon needs a value"},
        {{"--dungeon", "24x16"}, 2, "--dungeon needs --tileset"},
        {{"--dungeon-image"}, 2, "--dungeon-image needs --tileset"},
        {{"--tileset", "--dungeon-image"},
         2,
         "The dungeon image needs a dungeon: give the dungeon's size with --dungeon "
         "COLSxROWS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // The valid --out goes in front of each case, so that a case cannot fail merely because
        // the output folder was not named.
        const Outcome r = Command(QStringList{"--out", out} + c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        // Stricter than an empty list of files: the folder itself must not have been created, so
        // the refusal has to come before any work on disk.
        EXPECT_FALSE(QFileInfo::exists(out));
    }
    // The same large tiles in a room of their own size are fine.
    EXPECT_EQ(Command({"--out", out, "--preset", big, "--tileset", "--room", "3x3"}).status, 0);
}

// Shown in two parts: first the exported images may hold only the palette's four colours, with
// dithering and preview switched on, then the palette and dither must appear in the printed
// preset.
TEST_F(RenderCommand, APaletteMapsEveryFileAndTravelsInThePreset) {
    const QString palette =
        WritePreset("greens.gpl", "GIMP Palette\n15 56 15\n48 98 48\n139 172 15\n155 188 15\n");
    const std::set<QRgb> allowed = {qRgb(15, 56, 15), qRgb(48, 98, 48), qRgb(139, 172, 15),
                                    qRgb(155, 188, 15)};
    for (const char* format : {"bmp", "png"}) {
        SCOPED_TRACE(format);
        const QString out = Path(QStringLiteral("mapped-") + format);
        const Outcome r =
            Command({"--out", out, "--seed", "7", "--preview", "--tileset", "--variants", "3",
                     "--format", format, "--palette", palette, "--dither", "bayer4"});
        ASSERT_EQ(r.status, 0) << r.err;
        for (const QString& name : FilesIn(out)) {
            // Text files have no pixels and are skipped. Tileset.png is named on its own because
            // it is a PNG in the bmp run too, where the ending alone would leave it out.
            if (!name.endsWith(format) && name != "Tileset.png") continue;
            SCOPED_TRACE(name.toStdString());
            // Every pixel shown: the kit tileset's empty cells are transparent, no colour.
            const QImage image = QImage(out + "/" + name).convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(image.isNull());
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    // The exception holds for Tileset.png alone; a fully transparent pixel in
                    // another image is still checked by its colour.
                    if (qAlpha(pixel) == 0 && name == "Tileset.png") continue;
                    ASSERT_TRUE(allowed.count(qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel))))
                        << x << "," << y;
                }
            }
        }
    }
    // The palette is printed as hex in the order of the file: 15 56 15 becomes 0f380f and 155 188
    // 15 becomes 9bbc0f. No --out is given, so this run only prints.
    const Outcome printed = Command({"--print-preset", "--palette", palette, "--dither", "bayer8"});
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_NE(printed.out.find("<palette>0f380f 306230 8bac0f 9bbc0f</palette>\r\n"
                               "<dither>bayer8</dither>\r\n"),
              std::string::npos);
}

// Only on a terminal, only once the export has run for a while, and ended by a line break;
// a failure's message then starts a line of its own.
TEST_F(RenderCommand, ALongExportShowsItsProgressOnATerminalAlone) {
    // A dungeon of 16x16 is the smallest accepted, which keeps the export short enough to end well
    // within the 60 second wait of the second case.
    const QStringList args = {"--seed",          "3",     "--tileset", "--dungeon", "16x16",
                              "--dungeon-image", "--out", Path("out")};
    const struct {
        const char* what;
        ProgressDisplay display;
        bool shown;
    } cases[] = {
        {"not a terminal", {false, std::chrono::milliseconds(0)}, false},
        {"a terminal, a short export", {true, std::chrono::milliseconds(60000)}, false},
        {"a terminal, a long export", {true, std::chrono::milliseconds(0)}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream out, err;
        ASSERT_EQ(RunRenderCommand(args, out, err, c.display), 0) << err.str();
        if (!c.shown) {
            EXPECT_EQ(err.str(), "");
            continue;
        }
        // The cases export into the same folder with the same arguments, so later runs replace the
        // same names and the count stays that of one run.
        const std::string total = std::to_string(FilesIn(Path("out")).size());
        const std::string last = "\rtessarine-render: " + total + " of " + total + " files\n";
        // Must come before the substr below: the sizes are unsigned, so a shorter text would make
        // the subtraction wrap and substr throw instead of giving a readable failure.
        ASSERT_GE(err.str().size(), last.size());
        EXPECT_EQ(err.str().substr(err.str().size() - last.size()), last) << err.str();
        // The carriage return at the start of each update lets it overwrite the one before it on
        // the terminal; only the last ends with a line feed.
        EXPECT_EQ(err.str().front(), '\r');
    }
}

// Help goes to standard output with status 0 and does not require --out. The list is kept by hand,
// so a new option is covered only once it is added here.
TEST_F(RenderCommand, HelpExplainsEveryOption) {
    const Outcome r = Command({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* option :
         {"--preset",  "--size",    "--palette",       "--dither",       "--no-noise",
          "--seed",    "--preview", "--format",        "--tileset",      "--variants",
          "--extrude", "--room",    "--automap-rules", "--godot",        "--godot4",
          "--ldtk",    "--dungeon", "--dungeon-image", "--print-preset", "--out"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

// Covers what the in-process tests cannot: the arguments, exit code and output streams of a
// separate process. TESSARINE_RENDER_PATH has to be defined by the build as the path of the
// executable.
TEST_F(RenderCommand, TheRealProgramWritesFilesAndReportsErrors) {
    QProcess program;
    program.start(TESSARINE_RENDER_PATH, {"--out", Path("real"), "--seed", "3", "--print-preset"});
    // Returns false if the program could not be started or runs longer than 30 seconds. The exit
    // code and output are read only afterwards, when they are complete.
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0);
    // The same length as in the in-process test: seed 3 does not change it, and the line breaks
    // must pass through the real standard output without being translated.
    EXPECT_EQ(program.readAllStandardOutput().size(), 1087);
    EXPECT_EQ(FilesIn(Path("real")).size(), 3);

    // The same QProcess can be started again because the first run has finished. The error text is
    // compared as a whole, including the program's name in front.
    program.start(TESSARINE_RENDER_PATH, {"--format"});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_EQ(program.readAllStandardError(), "tessarine-render: --format needs a value\n");
}

}  // namespace
}  // namespace tessarine
