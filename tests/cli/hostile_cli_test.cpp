// tessarine-render in a pipeline is handed whatever file a job names. Whatever the preset
// holds and whatever the paths point at, it either renders what the window's Load would make
// of the preset or says why not on one line, leaves the output folder as it was when it
// refuses, and the next run works.

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "cli/render_command.h"
#include "cli/render_options.h"
#include "editor/document.h"
#include "export/png_encoder.h"
#include "io/folder_lock.h"
#include "io/path_bytes.h"
#include "io/text_file.h"
#include "presets/preset_loader.h"
#include "presets/preset_text.h"
#include "presets/preset_writer.h"
#include "settings/file_messages.h"
#include "support/file_test_helpers.h"

namespace tessarine {
namespace {

using filetest::ReadBytes;
using filetest::RunningAsRoot;
using filetest::WriteBytes;
using namespace std::string_literals;

// What one run gave: the exit status (0 for success, 1 for a refusal or failure, 2 for wrong
// usage, 128 + the signal's number when stopped by one) and the text of both streams.
struct Outcome {
    int status;
    std::string out, err;
};

using Tree = std::map<QString, std::string>;

// Runs the render command and compares folders as maps from path to bytes. A test gets a temporary
// folder of its own, and out_ is only a name in it until something creates it. A test about old
// tiles therefore calls OldTiles first, while one that leaves it out can check that a refused run
// made no output folder.
class HostileRender : public ::testing::Test {
  protected:
    // Runs the command within the test's process. Text that a library writes straight to the
    // process's standard error does not reach these streams, so tests that care about it start the
    // real program with QProcess.
    Outcome Run(const QStringList& args) {
        std::ostringstream out, err;
        const int status = RunRenderCommand(args, out, err);
        return {status, out.str(), err.str()};
    }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    QString Preset(const QString& name, const std::string& bytes) {
        WriteBytes(Path(name), bytes);
        return Path(name);
    }

    // Hidden entries are listed too, so a temporary file left behind makes two trees differ.
    // Subfolders are not entered, but their own paths do count.
    Tree Files(const QString& folder) {
        Tree tree;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            const QString path = it.next();
            tree[path] = ReadBytes(path);
        }
        return tree;
    }

    // Tiles from an earlier run, which a refused run must leave as they are.
    Tree OldTiles() {
        // Seed 1 here and another seed, such as 2 or 9, in a later run mean that a file replaced
        // by mistake shows in its bytes.
        const Outcome first = Run({"--out", out_, "--seed", "1", "--preview"});
        // EXPECT, because ASSERT returns without a value and does not compile in a function that
        // returns a Tree.
        EXPECT_EQ(first.status, 0) << first.err;
        return Files(out_);
    }

    QTemporaryDir dir_;
    // Must stay below dir_: members are initialised in the order they are declared, and Path()
    // reads dir_.
    const QString out_ = Path("tiles");
};

std::string BinaryGarbage(size_t size) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 generator(11042020);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(generator() % 256);
    return bytes;
}

// Sends one preset after another at the same folder of tiles. A refused one must exit with 1,
// print no preset and leave the tiles alone; an accepted one must print the text Save would write
// and give tiles of the size Load finds. The old tree is read again for each case, since an
// accepted preset changes the tiles that the next case starts from.
TEST_F(HostileRender, HostilePresetsRenderAsTheWindowWouldOrAreRefusedOnOneLine) {
    struct Case {
        const char* what;
        std::string bytes;
        bool refused;
        // Standard error after the program's name, "%1" for the preset; empty for nothing.
        std::string says;
    };
    std::string huge;
    // The piece is 14 characters long, so the loop ends at 10485762 bytes, just past 10 MiB. The
    // well-formed tags added next bring the file to 10485799, the size the message must name.
    while (huge.size() < 10 * 1024 * 1024)
        huge += "<size><brick_r";
    huge += "<brick_r>200</brick_r><size>64</size>";
    const std::string tag = "<size>48</size>\r\n";
    // The tag takes 17 bytes and 1048559 blanks fill the rest, 1048576 bytes in all: the largest
    // file that is read. The case after it adds one blank and is refused.
    const std::string atLimit = tag + std::string(1024 * 1024 - tag.size(), ' ');
    const std::string noTag = "no known tag in %1; the default tiles were rendered";
    // The accepted cases say as much as the refused ones. A lone "<layers>5</layers>" is refused,
    // so the repeated tags pass only because the second <layers> is not used, and the NUL case
    // only because the tag behind the NUL is not.
    const Case cases[] = {
        {"huge numbers",
         "<brick_r>99999999999</brick_r><grid_11>2147483647</grid_11><plates>2147483647</plates>",
         false, ""},
        {"a control value beyond an up-down", "<wall_dark>-2147483648</wall_dark>", true,
         "Range check error in %1 (key wall_dark, value -2147483648)"},
        {"negative numbers", "<grid_21>-2147483648</grid_21><plates>-4</plates><seam>-1</seam>",
         false, ""},
        {"layers 5", "<layers>5</layers>", true, "Range check error in %1 (key layers, value 5)"},
        {"layers 0", "<layers>0</layers>", false, ""},
        {"layers -1", "<layers>-1</layers>", false, ""},
        {"count 6", "<count_4>6</count_4>", true, "Range check error in %1 (key count_4, value 6)"},
        {"count -1", "<layers>2</layers><count_2>-1</count_2>", true,
         "Range check error in %1 (key count_2, value -1)"},
        {"count 5 with room for a sixth brick",
         "<count_1>5</count_1><grid_11>3</grid_11><grid_12>6</grid_12><grid_13>9</grid_13>"
         "<grid_14>12</grid_14><grid_15>15</grid_15>",
         true, "Range check error in %1 (key count_1, value 5)"},
        {"count 0", "<count_1>0</count_1>", false, ""},
        {"size 0", "<size>0</size>", true, "Tile size 0 is not supported (1 to 1024)"},
        {"size -32", "<size>-32</size>", true, "Tile size -32 is not supported (1 to 1024)"},
        {"size 100000", "<size>100000</size>", true,
         "Tile size 100000 is not supported (1 to 1024)"},
        {"the largest size", "<size>1024</size>", false, ""},
        {"variation 5", "<size>48</size><variation>5</variation>", true,
         "Variation 5 is not supported (key variation, 0 to 4)"},
        {"variation 2147483647", "<variation>2147483647</variation>", true,
         "Variation 2147483647 is not supported (key variation, 0 to 4)"},
        {"variation 3", "<variation>3</variation>", false, ""},
        {"binary garbage", BinaryGarbage(64 * 1024), false, noTag},
        {"UTF-16",
         "\xFF\xFE<\0s\0i\0z\0e\0>\0"
         "4\0"
         "8\0<\0/\0s\0i\0z\0e\0>\0"s,
         false, noTag},
        {"tags in capitals", "<SIZE>48</SIZE>", false, noTag},
        {"an empty file", "", false, noTag},
        {"a 10 MB file", huge, true,
         "File %1 is too large: " + std::to_string(huge.size()) +
             " bytes, at most 1048576 bytes are read"},
        {"exactly 1 MiB", atLimit, false, ""},
        {"1 MiB and one byte", atLimit + " ", true,
         "File %1 is too large: 1048577 bytes, at most 1048576 bytes are read"},
        {"tags without ends", "<size>64\n<brick_r>10</brick_r>\n<layers>3", false, ""},
        {"nested tags", "<size><size>64</size></size><brick_g><brick_g>1</brick_g>", false, ""},
        {"repeated tags", "<size>48</size><size>64</size><layers>2</layers><layers>5</layers>",
         false, ""},
        {"NUL bytes", "<size>48</size>\0<layers>5</layers>"s, false, ""},
        {"a look of no kit", "<size>48</size><look>isometric</look>", true,
         "Look \"isometric\" is not one of classic, three-quarter and top-down"},
        {"a rim too wide", "<kit_rim>9</kit_rim>", true,
         "Kit value 9 is not supported (key kit_rim, 0 to 8)"},
        {"a lip too tall", "<kit_lip>17</kit_lip><size>48</size>", true,
         "Kit value 17 is not supported (key kit_lip, 0 to 16)"},
        // A key of ours alone is a known tag, as the seed's keys are.
        {"the steepness alone", "<bevel_steepness>0</bevel_steepness>", false, ""},
        {"the variation alone", "<variation>2</variation>", false, ""},
        {"a kit channel alone", "<kit_top_r>7</kit_top_r>", false, ""},
        {"a steepness that is no number", "<bevel_steepness>steep</bevel_steepness>", true,
         "Bevel steepness \"steep\" is not supported (key bevel_steepness, a whole number "
         "from 0 to 400)"},
        {"the kit at the ends of its ranges",
         "<look>top-down</look><kit_rim>8</kit_rim><kit_lip>0</kit_lip><kit_top_b>255</kit_top_b>",
         false, ""},
        {"a wall of no material", "<size>48</size><wall_material>marble</wall_material>", true,
         "Key wall_material: \"marble\" is not one of brick, stone, rock or timber"},
        {"a material's number out of range",
         "<wall_material>rock</wall_material><rock_crack>5</rock_crack>", true,
         "Key rock_crack: 5 is out of range (1 to 4)"},
        {"a material's number that is no number", "<dirt_tufts>many</dirt_tufts>", true,
         "Key dirt_tufts: \"many\" is not a number (0 to 100)"},
        {"the materials at the ends of their ranges",
         "<wall_material>timber</wall_material><floor_material>dirt</floor_material>"
         "<timber_beam>0</timber_beam><timber_plank>16</timber_plank><dirt_pebbles>100</"
         "dirt_pebbles>",
         false, ""},
    };
    // Gives the first case tiles to lose, and makes the Preview.bmp that old.at() looks up below.
    // The runs in the loop do not ask for a preview, so that file must keep its bytes from here
    // on.
    OldTiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Tree old = Files(out_);
        const QString preset = Preset("preset.txt", c.bytes);
        const Outcome r = Run({"--preset", preset, "--out", out_, "--seed", "2", "--print-preset"});
        const std::string says =
            c.says.empty()
                ? ""
                : "tessarine-render: " +
                      QString::fromStdString(c.says).replace("%1", preset).toStdString() + "\n";
        EXPECT_EQ(r.err, says);
        if (c.refused) {
            EXPECT_EQ(r.status, 1);
            EXPECT_TRUE(r.out.empty());
            EXPECT_TRUE(Files(out_) == old) << "a refused preset touched the old tiles";
        } else {
            ASSERT_EQ(r.status, 0) << r.err;
            // The preset as the window's Load takes it, printed as Save would write it.
            const Document loaded = LoadPresetText(ReadTextFile(preset), DefaultDocument());
            EXPECT_EQ(r.out, BuildPresetText(loaded));
            // Taken from the loaded document, so a preset that names no size is checked against
            // the default one.
            const int32_t size = loaded.Tile.Params.TileSize;
            for (const char* name : {"Wall.bmp", "Wall_top.bmp", "Floor.bmp"}) {
                const QImage image(out_ + "/" + name);
                EXPECT_EQ(image.width(), size) << name;
                EXPECT_EQ(image.height(), size) << name;
            }
            EXPECT_EQ(ReadBytes(out_ + "/Preview.bmp"), old.at(out_ + "/Preview.bmp"))
                << "only what was asked for is written";
        }
        EXPECT_EQ(ReadBytes(preset), c.bytes) << "the preset itself is never written";
    }
}

// Opening a pipe to read normally waits for a writer, and /dev/zero has no end, so a command that
// simply opened and read its preset would hang here instead of failing.
TEST_F(HostileRender, PresetPathsThatAreNoPlainFileAreRefusedWithoutWaitingOnThem) {
    const QString fifo = Path("fifo.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString dangling = Path("dangling.txt");
    ASSERT_TRUE(QFile::link(Path("nowhere.txt"), dangling));
    // The link's target is its own path, so following it ends in the system's "too many levels"
    // error. That differs from the dangling link, which counts as a file not found.
    const QString loop = Path("loop.txt");
    ASSERT_TRUE(QFile::link(loop, loop));
    ASSERT_TRUE(QDir().mkpath(Path("folder.txt")));

    struct Case {
        const char* what;
        QString path;
        std::string error;
    };
    const auto shown = [](const QString& path) {
        return QDir::toNativeSeparators(path).toStdString();
    };
    const Case cases[] = {
        {"a named pipe that nobody writes to", fifo, "preset is not a file: " + shown(fifo)},
        {"a device that never ends", "/dev/zero", "preset is not a file: /dev/zero"},
        {"a folder", Path("folder.txt"), "preset is not a file: " + shown(Path("folder.txt"))},
        {"a link to nothing", dangling, "preset file not found: " + shown(dangling)},
        {"a link to itself", loop,
         "Cannot open file " + shown(loop) + ": Too many levels of symbolic links"},
    };
    const Tree old = OldTiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome r = Run({"--preset", c.path, "--out", out_});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "tessarine-render: " + c.error + "\n");
        EXPECT_TRUE(Files(out_) == old);
    }
    // The next run works.
    EXPECT_EQ(Run({"--preset", Preset("good.txt", "<size>48</size>"), "--out", out_}).status, 0);
    // 48 is the size in the good preset, so the width shows that this preset was read and that new
    // tiles were written.
    EXPECT_EQ(QImage(out_ + "/Wall.bmp").width(), 48);
}

// The same kinds of path given as a palette. The message has another form here: the path comes
// first and the reason after it, in the same words for a pipe, a device and a folder.
TEST_F(HostileRender, PalettePathsThatAreNoPlainFileSaySoAsPresetsDo) {
    const QString fifo = Path("fifo.hex");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    ASSERT_TRUE(QDir().mkpath(Path("folder.gpl")));
    const struct {
        const char* what;
        QString path;
        const char* reason;
    } cases[] = {
        {"a named pipe that nobody writes to", fifo, "not a file"},
        {"a device that never ends", "/dev/zero", "not a file"},
        {"a folder", Path("folder.gpl"), "not a file"},
        {"nothing of that name", Path("none.gpl"), "no such file"},
    };
    const Tree old = OldTiles();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome r = Run({"--palette", c.path, "--out", out_});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "tessarine-render: Cannot load palette " + c.path.toStdString() + ": " +
                             c.reason + "\n");
        EXPECT_TRUE(Files(out_) == old);
    }
}

TEST_F(HostileRender, AFileThatFailsWhileItIsReadSaysItCannotBeRead) {
    // Every read of this process's memory at address 0 fails, even for root.
    {
        // The probe tries the read on this machine first and skips the test where it does not fail
        // as needed. Its own block closes the file before the command opens it.
        QFile probe("/proc/self/mem");
        if (!probe.open(QIODevice::ReadOnly)) GTEST_SKIP() << "cannot open /proc/self/mem";
        probe.readAll();
        if (probe.error() == QFileDevice::NoError) GTEST_SKIP() << "/proc/self/mem reads";
    }
    const Tree old = OldTiles();
    // Both options must give the very same message, which names the file and not the option it
    // came from.
    for (const char* option : {"--preset", "--palette"}) {
        SCOPED_TRACE(option);
        const Outcome r = Run({option, "/proc/self/mem", "--out", out_});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "tessarine-render: Cannot read file /proc/self/mem: Input/output error\n");
        EXPECT_TRUE(Files(out_) == old);
    }
}

// The real program is started because libpng writes to the process's own standard error, which the
// string streams in Run would not catch. The broken image must load in silence, and each of the
// other two must give exactly one line.
TEST_F(HostileRender, ThePngReadersWarningsAboutAPaletteStayOutOfStandardError) {
    // A palette image with a broken text chunk, which loads, and one that decodes to more
    // than a palette may (4100 x 4100 pixels), which libpng and Qt both comment on.
    const auto filled = [](int32_t side, TColor colour) {
        Bitmap image(side, side);
        image.Fill(colour);
        return EncodePng(image);
    };
    QByteArray broken = filled(2, MakeColor(9, 8, 7));
    // A whole chunk of 27 bytes: the length 15, the type tEXt, 15 bytes of data ("Comment", a NUL,
    // "broken", a NUL) and four zero bytes in the place of the CRC. The last of them is the
    // literal's own closing NUL, and the size is given because the text holds NULs.
    const QByteArray text("\0\0\0\x0ftEXtComment\0broken\0\0\0\0", 27);
    // The signature takes 8 bytes and IHDR 25 (length 4, type 4, data 13, CRC 4), which makes 33.
    // At another offset the new chunk could split an existing one.
    broken.insert(33, text);  // after the signature and IHDR; the CRC is wrong
    WriteBytes(Path("broken.png"), broken.toStdString());
    // 4100 x 4100 is 16810000 pixels, a little above the 16777216 (4096 x 4096) that a palette
    // image may have.
    WriteBytes(Path("huge.png"), filled(4100, MakeColor(1, 2, 3)).toStdString());
    // Cut short in its image data: libpng says so itself, on standard error.
    WriteBytes(Path("truncated.png"), filled(64, MakeColor(4, 5, 6)).left(60).toStdString());
    const struct {
        const char* name;
        int status;
        std::string err;
    } cases[] = {
        {"broken.png", 0, ""},
        // Refused for its size, read from its header before a pixel is decoded.
        {"huge.png", 1,
         "tessarine-render: Cannot load palette " + Path("huge.png").toStdString() +
             ": the image is 4100 x 4100 pixels, more than a palette image may be (16777216 "
             "pixels)\n"},
        {"truncated.png", 1,
         "tessarine-render: Cannot load palette " + Path("truncated.png").toStdString() +
             ": not a PNG image that can be read (Unable to read image data)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess program;
        program.start(TESSARINE_RENDER_PATH, {"--palette", Path(c.name), "--out", out_});
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitCode(), c.status);
        EXPECT_EQ(program.readAllStandardError().toStdString(), c.err);
    }
}

TEST_F(HostileRender, AFolderAnotherExportWritesIntoIsWaitedForThenRefused) {
    const Tree old = OldTiles();
    // Taken after OldTiles, whose own run needs the folder free, and kept to the end of the test,
    // so the run below meets the lock for as long as it waits.
    const FolderLock other(out_, std::chrono::milliseconds(0));
    ASSERT_TRUE(other.Held());
    const Outcome r = Run({"--out", out_, "--seed", "2", "--preview"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "tessarine-render: Another export is writing into " + out_.toStdString() + "\n");
    EXPECT_TRUE(Files(out_) == old) << "the other export's set is left whole";
}

// Here flock(1) holds the folder, and the command must tell it from an export of its own. It
// prints a notice at once and then waits up to --wait seconds: a hold of 2 s ends within the 20 s
// allowed, while one of 30 s outlasts the 1 s allowed and the run fails.
TEST_F(HostileRender, AFolderAnotherProgramHoldsIsSaidAtOnceAndWaitedForAsLongAsAsked) {
    const QString flock = QStandardPaths::findExecutable("flock");
    if (flock.isEmpty()) GTEST_SKIP() << "flock(1) is not installed";
    OldTiles();
    const std::string held = "tessarine-render: " + out_.toStdString() +
                             " is held by another program, not an export of ours: waiting up to ";
    const struct {
        const char* what;
        int holds;  // seconds the other program holds the folder
        QString wait;
        int status;
        std::string last_line;  // after the notice
    } cases[] = {
        {"it lets go within the wait", 2, "20", 0, ""},
        {"it holds on past the wait", 30, "1", 1,
         "tessarine-render: " + out_.toStdString() +
             " is held by another program, not an export of ours, which did not let go "
             "within 1 s\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Tree before = Files(out_);
        QProcess holder;
        holder.start(flock, {out_, "sleep", QString::number(c.holds)});
        ASSERT_TRUE(holder.waitForStarted());
        // The holder has the lock once a try of our own fails.
        for (int i = 0; i < 200 && FolderLock(out_, std::chrono::milliseconds(0)).Held(); ++i)
            QThread::msleep(10);
        QProcess render;
        // The seed is the number of seconds held. The run that succeeds thus uses seed 2 over
        // tiles made with seed 1, and its writing shows in the bytes.
        render.start(TESSARINE_RENDER_PATH,
                     {"--out", out_, "--seed", QString::number(c.holds), "--wait", c.wait});
        // Said while the holder still holds the folder, not once the wait is over.
        render.setReadChannel(QProcess::StandardError);
        // Each wait is half a second shorter than the hold, 1500 ms for the hold of 2 s. A notice
        // held back until the folder is free comes too late, the loop ends without a line, and the
        // next check fails.
        while (!render.canReadLine() && render.waitForReadyRead(c.holds * 1000 - 500)) {
        }
        ASSERT_TRUE(render.canReadLine());
        EXPECT_EQ(holder.state(), QProcess::Running);
        const std::string notice = render.readLine().toStdString();
        EXPECT_EQ(notice, held + c.wait.toStdString() + " s for it to let go\n");
        ASSERT_TRUE(render.waitForFinished(60000));
        EXPECT_EQ(render.exitCode(), c.status);
        EXPECT_EQ(render.readAllStandardError().toStdString(), c.last_line);
        // Ends flock but not the sleep it started, which has inherited the lock. The 30 s case
        // therefore has to stay the last one that needs the folder free.
        holder.kill();
        holder.waitForFinished();
        // Compares two truth values: the folder must be unchanged exactly when the run failed, and
        // must have changed when it succeeded.
        EXPECT_EQ(Files(out_) == before, c.status != 0) << "written once the folder was free";
    }
    EXPECT_EQ(Run({"--out", out_, "--wait", "soon"}).err,
              "tessarine-render: --wait takes a number of seconds from 0 to 86400, not 'soon'\n");
}

TEST_F(HostileRender, ADungeonPictureNoReaderOpensIsRefusedBeforeAnythingIsRendered) {
    const QString preset = Preset("large.txt", "<size>1024</size>");
    QElapsedTimer clock;
    clock.start();
    const Outcome r = Run({"--preset", preset, "--tileset", "--room", "3x3", "--dungeon", "64x64",
                           "--dungeon-image", "--out", out_});
    // 64 tiles of 1024 px make a side of 65536, known from the options and the preset before a
    // tile is drawn. The time limit checks that the refusal comes that early, and the missing
    // output folder that nothing was prepared for it.
    EXPECT_LT(clock.elapsed(), 2000) << "nothing was rendered";
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "tessarine-render: The dungeon image of a 64 x 64 tile dungeon at 1024 px would be "
              "65536 x 65536 pixels, more than the 268435456 (16384 x 16384) an image reader "
              "opens: choose a smaller dungeon or smaller tiles\n");
    EXPECT_FALSE(QFileInfo::exists(out_));
}

// OldTiles is not called here, so out_ does not exist. That it is still missing afterwards shows
// that a preset which cannot be read stops the run without leaving an output folder.
TEST_F(HostileRender, UnreadablePresetIsReportedAndNothingIsWritten) {
    if (RunningAsRoot()) GTEST_SKIP() << "permission bits do not stop root";
    const QString preset = Preset("locked.txt", "<size>48</size>");
    ASSERT_EQ(::chmod(QFile::encodeName(preset).constData(), 0), 0);
    const Outcome r = Run({"--preset", preset, "--out", out_});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tessarine-render: Cannot open file " + preset.toStdString() +
                         ": Permission denied\n");
    EXPECT_FALSE(QFileInfo::exists(out_));
}

TEST_F(HostileRender, PresetInAFolderThatCannotBeSearchedIsNoMissingFile) {
    if (RunningAsRoot()) GTEST_SKIP() << "permission bits do not stop root";
    ASSERT_TRUE(QDir().mkpath(Path("closed")));
    const QString preset = Preset("closed/p.txt", "<size>48</size>");
    // 0600 leaves out the search permission, so a path through the folder cannot even be asked
    // whether its file exists. The answer must then be "Permission denied" and not "not found".
    ASSERT_EQ(::chmod(QFile::encodeName(Path("closed")).constData(), 0600), 0);
    const Outcome r = Run({"--preset", preset, "--out", out_});
    // Put back before the checks, so that the temporary folder can be removed even when one of
    // them fails.
    ASSERT_EQ(::chmod(QFile::encodeName(Path("closed")).constData(), 0700), 0);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tessarine-render: Cannot open file " + preset.toStdString() +
                         ": Permission denied\n");
    EXPECT_FALSE(QFileInfo::exists(out_));
}

TEST_F(HostileRender, WhatStandsWhereTheOutputFolderShouldBeIsNamedAndLeftAsItIs) {
    const QString file = Path("blocker");
    WriteBytes(file, "a file, not a folder");
    const QString dangling = Path("dangling");
    ASSERT_TRUE(QFile::link(Path("nowhere"), dangling));
    const QString loop = Path("loop");
    ASSERT_TRUE(QFile::link(loop, loop));
    const QString fifo = Path("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    // A plain file, at the path or on the way to it, is reported in the system's own words. For
    // the links and the FIFO the system would only say "File exists", so a reason that tells what
    // is there is expected instead.
    const struct {
        const char* what;
        QString out;
        std::string reason;
    } cases[] = {
        {"a file", file, "File exists"},
        {"a link to nothing", dangling, "a symbolic link to nothing (a dangling link)"},
        {"a link to itself", loop, "a symbolic link in a loop of links"},
        {"a FIFO", fifo, "a FIFO of that name is in the way"},
        {"a file on the way", file + "/inner", "Not a directory"},
    };
    const Tree before = Files(dir_.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome r = Run({"--out", c.out});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "tessarine-render: Cannot create folder " + c.out.toStdString() + ": " +
                             c.reason + "\n");
    }
    EXPECT_TRUE(Files(dir_.path()) == before);
    EXPECT_EQ(Run({"--out", Path("beside")}).status, 0) << "the next run works";
}

TEST_F(HostileRender, AFailedExportIntoNewNestedFoldersRemovesTheFoldersItMade) {
    ASSERT_TRUE(QDir().mkpath(Path("a")));
    WriteBytes(Path("a/kept.txt"), "there before");
    // Declared outside the block so that the result outlives the size limit, which is meant to
    // hold for this one run and not for the checks after it.
    Outcome r;
    {
        // The files cannot be written (as on a full disk) once the folders are made.
        const filetest::FileSizeLimit limit(64);
        r = Run({"--out", Path("a/b/c"), "--seed", "1"});
    }
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
    EXPECT_FALSE(QFileInfo::exists(Path("a/b"))) << "the folders it made are gone";
    EXPECT_EQ(filetest::Entries(Path("a")), QStringList{"kept.txt"})
        << "the folder that stood stays";
}

// A format's files that cannot all be put in place: refused on one line, the folder as it was.
TEST_F(HostileRender, AnEngineExportWithAFileThatCannotBeWrittenWritesNothing) {
    // A folder stands where one file of the export must go, while its other files could be
    // written. A run that put its files in place one at a time and stopped at the blocked one
    // would leave a mixture, which the comparison of the trees would show.
    const struct {
        QStringList args;
        const char* blocked;  // a folder in the way of this file
    } cases[] = {
        {{"--tileset", "--godot4", "--look", "three-quarter"}, "Tileset_godot4.tres"},
        {{"--tileset", "--godot4", "--dungeon", "16x16"}, "Map_godot4.tscn"},
        {{"--tileset", "--godot"}, "Tileset.png.import"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blocked);
        const Tree old = OldTiles();
        const QString blocked = out_ + "/" + c.blocked;
        ASSERT_TRUE(QDir().mkpath(blocked));
        const Outcome r = Run(c.args + QStringList{"--out", out_, "--seed", "9"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "tessarine-render: Cannot create file " + blocked.toStdString() +
                             ": Is a directory\n");
        Tree now = Files(out_);
        // The blocking folder was made after the old tree was read, so it is taken out before the
        // two are compared. The count of 1 also shows that the run left it standing.
        EXPECT_EQ(now.erase(blocked), 1u);
        EXPECT_TRUE(now == old) << "a file written or changed";
        ASSERT_TRUE(QDir(blocked).removeRecursively());
    }
}

TEST_F(HostileRender, AnOutputFolderThatCannotBeReadIsNamedAsAFolder) {
    if (RunningAsRoot()) GTEST_SKIP() << "permission bits do not stop root";
    const Tree old = OldTiles();
    // Entries may be made and removed, but the folder cannot be opened for its lock.
    ASSERT_EQ(::chmod(QFile::encodeName(out_).constData(), 0300), 0);
    const Outcome r = Run({"--out", out_, "--seed", "2", "--preview"});
    // Put back before the checks, because Files() has to list the folder, which 0300 forbids.
    ASSERT_EQ(::chmod(QFile::encodeName(out_).constData(), 0755), 0);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tessarine-render: Cannot open folder " + out_.toStdString() +
                         ": Permission denied\n");
    EXPECT_TRUE(Files(out_) == old);
}

TEST_F(HostileRender, ReadOnlyOutputFolderKeepsItsTiles) {
    if (RunningAsRoot()) GTEST_SKIP() << "permission bits do not stop root";
    const Tree old = OldTiles();
    // 0555 still lets the folder be opened and listed but takes no new entries. The run therefore
    // gets past the point where the test above fails and is stopped at its first file, Wall.bmp.
    ASSERT_EQ(::chmod(QFile::encodeName(out_).constData(), 0555), 0);
    const Outcome readOnly = Run({"--out", out_, "--seed", "9"});
    EXPECT_EQ(readOnly.status, 1);
    EXPECT_EQ(readOnly.err, "tessarine-render: Cannot create file " + out_.toStdString() +
                                "/Wall.bmp: Permission denied\n");
    EXPECT_TRUE(Files(out_) == old);
    // The comparison above needs only reading. The write permission is put back at the end so that
    // the temporary folder can be emptied.
    ASSERT_EQ(::chmod(QFile::encodeName(out_).constData(), 0755), 0);
}

// Wrong usage exits with 2, so a script can tell it from a refused preset or a failed write, which
// exit with 1. No output folder may appear, since the arguments are judged before anything is
// made.
TEST_F(HostileRender, TypedValuesOutsideWhatAnOptionTakesAreUsageErrors) {
    // 18446744073709551616 is 2 to the power of 64, one more than an unsigned 64-bit number can
    // hold. The leading blank, the hexadecimal prefix and the capitals of "BMP" show that values
    // are taken strictly.
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"--out", out_, "--seed", "18446744073709551616"}, "--seed takes a whole number"},
        {{"--out", out_, "--seed", " 5"}, "--seed takes a whole number"},
        {{"--out", out_, "--seed", "0x10"}, "--seed takes a whole number"},
        {{"--out", out_, "--format", "BMP"}, "--format takes bmp or png"},
        {{"--out", out_, "--preset", ""}, "--preset needs a file name"},
        {{"--out", ""}, "--out needs a folder name"},
        {{"--out", out_, QString::fromUtf8("--vorschau-ä")}, "unknown option"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome r = Run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(QFileInfo::exists(out_));
    }
}

TEST_F(HostileRender, LinksAmongTheOutputFilesAreReplacedAndWhatTheyPointToIsKept) {
    OldTiles();
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath("victim");
    WriteBytes(victim, "theirs");
    const QString folder = elsewhere.filePath("folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    // In the order the files are written.
    const std::pair<QString, QString> links[] = {
        {out_ + "/Wall.bmp", elsewhere.filePath("nothing")},
        {out_ + "/Floor.bmp", victim},
        {out_ + "/Preview.bmp", folder},
    };
    // Collects the notices in the order of writing, which is the order they must be printed in.
    // Wall_top.bmp stays a plain file and so must bring no notice.
    std::string told;
    for (const auto& [link, target] : links) {
        // symlink() fails when the name is taken, so the tile from the earlier run has to go
        // first.
        ASSERT_TRUE(QFile::remove(link));
        ASSERT_EQ(::symlink(EncodePath(target).constData(), EncodePath(link).constData()), 0);
        told += "tessarine-render: " + LinkNotice({link, target}).toStdString() + "\n";
    }

    const Outcome r = Run({"--out", out_, "--seed", "3", "--preview"});

    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, told);
    // The same seed in a folder without links gives the bytes that the replaced files must have.
    ASSERT_EQ(Run({"--out", Path("plain"), "--seed", "3", "--preview"}).status, 0);
    for (const char* name : {"Wall.bmp", "Wall_top.bmp", "Floor.bmp", "Preview.bmp"}) {
        EXPECT_FALSE(QFileInfo(out_ + "/" + name).isSymLink()) << name;
        EXPECT_EQ(ReadBytes(out_ + "/" + name), ReadBytes(Path("plain/") + name)) << name;
    }
    EXPECT_EQ(ReadBytes(victim), "theirs");
    // "nothing" is missing from this list: writing through the dangling link would have created
    // it.
    EXPECT_EQ(filetest::Entries(elsewhere.path()), (QStringList{"folder", "victim"}));
    EXPECT_TRUE(filetest::Entries(folder).isEmpty());
}

// Standard output on a full disk: every write fails as write(2) does there.
class FullDisk : public std::streambuf {
  protected:
    // Reached when the stream writes a single character, as no buffer was set. errno is set at the
    // failure itself because the expected message ends in the text for ENOSPC.
    int_type overflow(int_type) override {
        errno = ENOSPC;
        return traits_type::eof();
    }
    // Reporting 0 characters written puts the stream into a failed state, as the end-of-file value
    // above does, so the failure is seen whichever way the text is sent.
    std::streamsize xsputn(const char*, std::streamsize) override {
        errno = ENOSPC;
        return 0;
    }
};

TEST_F(HostileRender, FailedWriteToStandardOutputIsReportedAndReplacesNoFile) {
    const Tree old = OldTiles();
    // The second case asks for tiles as well. The printed preset is the caller's record of them,
    // so when it cannot be delivered the old tiles must stay.
    const QStringList cases[] = {
        {"--print-preset"},
        {"--print-preset", "--out", out_, "--seed", "5", "--preview"},
        {"--help"},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        FullDisk full;
        std::ostream out(&full);
        std::ostringstream err;
        EXPECT_EQ(RunRenderCommand(args, out, err), 1);
        EXPECT_EQ(err.str(),
                  "tessarine-render: cannot write to standard output: No space left on device\n");
        EXPECT_TRUE(Files(out_) == old) << "new tiles although their preset was lost";
    }
}

// The raw bytes of a file named by bytes, which QFile cannot name.
std::string ReadRaw(const QByteArray& path) {
    FILE* file = std::fopen(path.constData(), "rb");
    // This text is no image, so a tile that was not written shows up as a width of 0 where 48 is
    // expected.
    if (file == nullptr) return "<missing>";
    std::string bytes;
    char buffer[4096];
    while (const size_t got = std::fread(buffer, 1, sizeof buffer, file))
        bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

void WriteRaw(const QByteArray& path, const std::string& bytes) {
    FILE* file = std::fopen(path.constData(), "wb");
    // ASSERT leaves only this function: the calling test is marked as failed but goes on.
    ASSERT_NE(file, nullptr) << path.toStdString();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// The names in a folder, as bytes, sorted: QDir leaves out the names that are no UTF-8.
std::vector<QByteArray> RawEntries(const QByteArray& folder) {
    std::vector<QByteArray> names;
    if (DIR* dir = ::opendir(folder.constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
    }
    // readdir gives the names in no fixed order, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

// The tiles in a folder named by bytes, removed with it: QTemporaryDir cannot name them.
void RemoveRawFolder(const QByteArray& folder) {
    for (const char* name : {"Wall.bmp", "Wall_top.bmp", "Floor.bmp"})
        ::unlink((folder + "/" + name).constData());
    // rmdir removes only an empty folder, so a file besides the three tiles, such as a temporary
    // one left behind, fails the test here.
    EXPECT_EQ(::rmdir(folder.constData()), 0) << "left in the folder: " << folder.toStdString();
}

TEST_F(HostileRender, PathsThatAreNoUtf8NameTheFilesTheirBytesName) {
    const QByteArray base = EncodePath(dir_.path());
    // In UTF-8 the byte E9 starts a sequence of three bytes, and "." cannot continue it, so this
    // name is not valid UTF-8.
    const QByteArray preset = base + "/pre\xe9.txt";
    // The literal is split because "d" is a hexadecimal digit: in "\xe9dir" it would be read as
    // part of the escape.
    const QByteArray out = base +
                           "/lat1\xe9"
                           "dir";
    WriteRaw(preset, "<size>48</size>");

    const char* argv[] = {
        "tessarine-render", "--preset", preset.constData(), "--out", out.constData(),
        "--seed",           "1"};
    const QStringList args = ArgumentsFromArgv(7, argv);
    const RenderOptions options = ParseRenderOptions(args);
    // The bytes must survive the way through QString and back. A replacement character in their
    // place would name another file.
    EXPECT_EQ(EncodePath(options.PresetFile), preset);
    EXPECT_EQ(EncodePath(options.OutFolder), out);

    const Outcome r = Run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(ReadRaw(out + "/Wall.bmp"))).width(), 48);
    // Exactly these two names may be there. A folder made under a converted name would appear as
    // another entry even if the tiles themselves were right.
    EXPECT_EQ(RawEntries(base), (std::vector<QByteArray>{"lat1\xe9"
                                                         "dir",
                                                         "pre\xe9.txt"}))
        << "a folder under another name";

    const QByteArray missing = base + "/nope\xe9.txt";
    const char* missingArgv[] = {"tessarine-render", "--preset", missing.constData(), "--out",
                                 out.constData()};
    const Outcome notFound = Run(ArgumentsFromArgv(5, missingArgv));
    EXPECT_EQ(notFound.status, 1);
    // The byte is shown as the four characters \xe9, which keeps the message valid text whatever
    // the name holds.
    EXPECT_EQ(notFound.err, "tessarine-render: preset file not found: " +
                                dir_.path().toStdString() + "/nope\\xe9.txt\n");

    RemoveRawFolder(out);
    EXPECT_EQ(::unlink(preset.constData()), 0);
}

// -- The real program, as a pipeline runs it --------------------------------------------------

// For QProcess::setChildProcessModifier: runs in the child between fork and exec.
void DefaultTerminationSignals() {
    // Ignored signals and the signal mask pass through fork and exec, so a test runner started
    // with SIGHUP ignored, as nohup does, would hand that on and the signal sent later would have
    // no effect. Only calls allowed between fork and exec are made here.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &standard, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

TEST_F(HostileRender, TheRealProgramReportsEveryWriteToStandardOutputThatFails) {
    const Tree old = OldTiles();
    struct Case {
        const char* what;
        std::function<void(QProcess&)> setUp;
        std::string reason;
    };
    // Three ways for a write to fail, each with its own system error: /dev/full answers with a
    // full disk, a closed descriptor is a bad one, and a pipe without a reader is broken. The
    // reason must reach the message unchanged.
    const Case cases[] = {
        {"a full disk", [](QProcess& p) { p.setStandardOutputFile("/dev/full"); },
         "No space left on device"},
        {"a closed standard output",
         [](QProcess& p) { p.setChildProcessModifier([] { ::close(STDOUT_FILENO); }); },
         "Bad file descriptor"},
        {"a reader that went away",
         [](QProcess& p) {
             // The reading end is closed before the program starts, so its first write already
             // finds no reader. After dup2 the spare writing end is closed too, which leaves
             // standard output as the only one.
             p.setChildProcessModifier([] {
                 int ends[2];
                 if (::pipe(ends) != 0) return;
                 ::close(ends[0]);
                 ::dup2(ends[1], STDOUT_FILENO);
                 ::close(ends[1]);
             });
         },
         "Broken pipe"},
    };
    const QStringList commands[] = {
        {"--print-preset"},
        {"--print-preset", "--out", out_, "--seed", "4", "--preview"},
        {"--help"},
    };
    for (const Case& c : cases) {
        for (const QStringList& args : commands) {
            SCOPED_TRACE(std::string(c.what) + ": " + args.join(' ').toStdString());
            QProcess program;
            c.setUp(program);
            program.start(TESSARINE_RENDER_PATH, args);
            ASSERT_TRUE(program.waitForFinished(60000));
            // A write to a pipe without a reader also raises SIGPIPE, which ends a process by
            // default. That would show here as a crash and not as status 1 with a message.
            EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(program.exitCode(), 1);
            EXPECT_EQ(program.readAllStandardError().toStdString(),
                      "tessarine-render: cannot write to standard output: " + c.reason + "\n");
            EXPECT_TRUE(Files(out_) == old);
        }
    }

    // With nothing to print, a closed standard output is no failure, and the files written
    // are exactly those of a run that had one.
    QProcess quiet;
    // A newly opened file gets the lowest free descriptor, so with standard output closed a tile
    // could be given number 1, and stray output would land in it. The comparison with the plain
    // run below would show such bytes.
    quiet.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
    quiet.start(TESSARINE_RENDER_PATH, {"--out", out_, "--seed", "4"});
    ASSERT_TRUE(quiet.waitForFinished(60000));
    EXPECT_EQ(quiet.exitCode(), 0) << quiet.readAllStandardError().toStdString();
    ASSERT_EQ(Run({"--out", Path("plain"), "--seed", "4"}).status, 0);
    for (const char* name : {"Wall.bmp", "Wall_top.bmp", "Floor.bmp"}) {
        EXPECT_EQ(ReadBytes(out_ + "/" + name), ReadBytes(Path("plain/") + name)) << name;
    }
}

TEST_F(HostileRender, TheRealProgramTakesPathsByteForByte) {
    const QByteArray base = EncodePath(dir_.path());
    WriteRaw(base + "/pre\xe9.txt", "<size>48</size>");
    // The shell makes the bytes: QProcess would pass its arguments as UTF-8.
    const auto shell = [&](const QString& script) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Sets the locale so that the result does not depend on the one of the machine.
        environment.insert("LC_ALL", "C.UTF-8");
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(dir_.path());
        // The word after the script becomes $0 and the next one $1, so the program's path reaches
        // the script as "$1" and needs no quoting of its own.
        program.start("/bin/sh", {"-c", script, "sh", TESSARINE_RENDER_PATH});
        EXPECT_TRUE(program.waitForFinished(60000));
        return Outcome{program.exitCode(), program.readAllStandardOutput().toStdString(),
                       program.readAllStandardError().toStdString()};
    };

    // The octal 351 is the byte E9. With exec the program takes the shell's place, so the exit
    // status read here is its own.
    const Outcome made = shell(
        "exec \"$1\" --preset \"$(printf 'pre\\351.txt')\" --out \"$(printf 'lat1\\351dir')\" "
        "--seed 1");
    ASSERT_EQ(made.status, 0) << made.err;
    const QByteArray out = base +
                           "/lat1\xe9"
                           "dir";
    EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(ReadRaw(out + "/Wall.bmp"))).width(), 48);
    EXPECT_EQ(RawEntries(base), (std::vector<QByteArray>{"lat1\xe9"
                                                         "dir",
                                                         "pre\xe9.txt"}))
        << "a folder under another name";

    const Outcome missing = shell("exec \"$1\" --print-preset --preset \"$(printf 'no\\351')\"");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "tessarine-render: preset file not found: no\\xe9\n");

    RemoveRawFolder(out);
    EXPECT_EQ(::unlink((base + "/pre\xe9.txt").constData()), 0);
}

// A job runner stops a render at any moment. Whenever the signal lands, the folder holds
// either the set from before or the whole new set, and no temporary file.
TEST_F(HostileRender, TerminationSignalsAtAnyMomentLeaveAWholeSetAndNoTemporaryFile) {
    // Large tiles: the run spends a good part of its time writing files.
    const QString preset = Preset("large.txt", "<size>1024</size>");
    const auto runTo = [&](const QString& folder, const char* seed) {
        QProcess program;
        program.start(TESSARINE_RENDER_PATH,
                      {"--preset", preset, "--out", folder, "--seed", seed, "--preview"});
        EXPECT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    };
    // Keyed by the file name alone, so that sets from different folders can be compared. An empty
    // set is an error here, since two empty ones would compare as equal.
    const auto named = [](const Tree& files, const QString& folder) {
        Tree byName;
        for (const auto& [path, bytes] : files)
            byName[QFileInfo(path).fileName()] = bytes;
        EXPECT_FALSE(byName.empty()) << folder.toStdString();
        return byName;
    };
    // The complete set for seed 2, made without disturbance. Besides the old set it is the only
    // result that an interrupted run may leave.
    runTo(Path("new"), "2");
    const Tree fresh = named(Files(Path("new")), Path("new"));
    QElapsedTimer clock;
    clock.start();
    runTo(out_, "1");
    // How long one run takes here, to spread the signals over all of it.
    const qint64 runMs = std::max<qint64>(clock.elapsed(), 1);
    const Tree old = named(Files(out_), out_);

    // The seed is fixed, but the delays also depend on the measured time, so they differ from one
    // machine to another.
    std::mt19937 random(14);
    int handled = 0;
    for (int run = 0; run < 50; ++run) {
        // Takes the signals in turn: over 50 runs SIGTERM and SIGINT come 17 times each and SIGHUP
        // 16 times.
        const int signal = std::array{SIGTERM, SIGINT, SIGHUP}[run % 3];
        SCOPED_TRACE("run " + std::to_string(run) + ", signal " + std::to_string(signal));
        // Puts the old set back, since a run that got to its end has left the new one.
        for (const auto& [name, bytes] : old)
            WriteBytes(out_ + "/" + name, bytes);

        QProcess program;
        program.setChildProcessModifier(DefaultTerminationSignals);
        program.start(TESSARINE_RENDER_PATH,
                      {"--preset", preset, "--out", out_, "--seed", "2", "--preview"});
        ASSERT_TRUE(program.waitForStarted(60000));
        // In microseconds, runMs * 1200 is 1.2 times the measured run: for a run of 500 ms the
        // delay lies between 0 and 600 ms. The signals so cover the whole run and a little beyond
        // its end.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % (runMs * 1200)));
        ::kill(static_cast<pid_t>(program.processId()), signal);
        ASSERT_TRUE(program.waitForFinished(60000));

        // A signal the program handles still ends in a normal exit, with 128 + its number (143 for
        // SIGTERM). Status 0 means that the run was complete before the signal could stop it.
        if (program.exitStatus() == QProcess::NormalExit) {
            const int status = program.exitCode();
            EXPECT_TRUE(status == 0 || status == 128 + signal) << status;
            if (status == 128 + signal) ++handled;
        }
        // Otherwise the signal came before main() could take it, when nothing was written yet.
        const QStringList entries = filetest::Entries(out_);
        EXPECT_TRUE(entries.filter(".tessarine-").isEmpty()) << entries.join(' ').toStdString();
        const Tree now = named(Files(out_), out_);
        EXPECT_TRUE(now == old || now == fresh) << "a mixed or broken set";
    }
    // Had no signal been handled, the checks above would have seen only complete runs and runs
    // that never began.
    EXPECT_GT(handled, 0) << "no signal reached the program while it ran";
}

TEST_F(HostileRender, ASignalDuringTheRenamesFinishesTheSetAndSaysSo) {
    const QString strace = QStandardPaths::findExecutable("strace");
    if (strace.isEmpty()) GTEST_SKIP() << "strace is not installed (scripts/install-deps.sh)";
    const auto named = [](const Tree& files) {
        Tree byName;
        for (const auto& [path, bytes] : files)
            byName[QFileInfo(path).fileName()] = bytes;
        return byName;
    };
    ASSERT_EQ(Run({"--out", Path("new"), "--seed", "2", "--preview"}).status, 0);
    const Tree fresh = named(Files(Path("new")));
    const struct {
        int signal;
        const char* name;
    } cases[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts afresh, because the case before left the new set here and the comparison at the
        // end would then prove nothing.
        QDir(out_).removeRecursively();
        ASSERT_EQ(Run({"--out", out_, "--seed", "1", "--preview"}).status, 0);
        // The third rename (the second file's) held for a second: the signal lands there.
        QProcess program;
        // The leak check cannot work under ptrace (the sanitizer build).
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (env.contains("ASAN_OPTIONS"))
            env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
        program.setProcessEnvironment(env);
        program.setChildProcessModifier(DefaultTerminationSignals);
        // delay_exit counts microseconds, so 1000000 is one second, and when=3 picks the third
        // rename alone. Sending the trace to /dev/null keeps it out of the standard error that is
        // compared below.
        program.start(strace, {"-o", "/dev/null", "-e", "trace=rename", "-e",
                               "inject=rename:delay_exit=1000000:when=3", TESSARINE_RENDER_PATH,
                               "--out", out_, "--seed", "2", "--preview"});
        ASSERT_TRUE(program.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        // The journal appears once the files are about to be put in place. Rendering comes before
        // that, so up to 20 s are allowed for it.
        while (!filetest::Entries(out_).contains(".tessarine-journal") && waited.elapsed() < 20000)
            QThread::msleep(5);
        ASSERT_TRUE(filetest::Entries(out_).contains(".tessarine-journal")) << "never renamed";
        // Long enough after the journal for the third rename to have begun, and well within the
        // second for which it is held.
        QThread::msleep(300);
        // The program itself, not strace, which passes the signal on.
        const QString children =
            ReadBytes(QString("/proc/%1/task/%1/children").arg(program.processId())).c_str();
        // The file lists the children's numbers with blanks between them, and the first is taken.
        // With no child the value is 0, which the next check stops: kill() with 0 would signal the
        // test's own process group.
        const pid_t render = children.split(' ', Qt::SkipEmptyParts).value(0).toInt();
        ASSERT_GT(render, 0);
        ASSERT_EQ(::kill(render, c.signal), 0);
        ASSERT_TRUE(program.waitForFinished(60000));
        // The status is still that of the signal (143, 130 or 129) although the set is complete,
        // so the caller learns that the run was asked to stop.
        EXPECT_EQ(program.exitCode(), 128 + c.signal);
        EXPECT_EQ(program.readAllStandardError().toStdString(),
                  "tessarine-render: stopped by " + std::string(c.name) +
                      " once the files being put in place were all in place\n");
        EXPECT_TRUE(named(Files(out_)) == fresh) << "the new set, whole";
    }
}

}  // namespace
}  // namespace tessarine
