// The Palette menu: a game's palette loaded from a file maps what every view shows, each
// palette command is one undoable step, a file that is no palette changes nothing, and the
// palette is written out again in the format its name asks for.

#include <gtest/gtest.h>

#include <QMenuBar>
#include <QStatusBar>
#include <set>

#include "export/palette_files.h"
#include "window_fixture.h"

namespace tessarine::testing {
namespace {

// Drives the palette commands through their actions and checks the result in the document, the
// undo history, the colour strip and the pixels the widgets draw. A test writes a palette file and
// queues its path in dialogs_ before it triggers a command, because the command takes its answer
// from there while it runs. These sixteen colours are the common reference: HexFile turns them
// into a file, and the loaded document and strip must give them back in the same order. The strip
// is also tested alone, without a window.
const PaletteColors kPico = {
    MakeColor(0x00, 0x00, 0x00), MakeColor(0x1d, 0x2b, 0x53), MakeColor(0x7e, 0x25, 0x53),
    MakeColor(0x00, 0x87, 0x51), MakeColor(0xab, 0x52, 0x36), MakeColor(0x5f, 0x57, 0x4f),
    MakeColor(0xc2, 0xc3, 0xc7), MakeColor(0xff, 0xf1, 0xe8), MakeColor(0xff, 0x00, 0x4d),
    MakeColor(0xff, 0xa3, 0x00), MakeColor(0xff, 0xec, 0x27), MakeColor(0x00, 0xe4, 0x36),
    MakeColor(0x29, 0xad, 0xff), MakeColor(0x83, 0x76, 0x9c), MakeColor(0xff, 0x77, 0xa8),
    MakeColor(0xff, 0xcc, 0xaa)};

class PaletteMenuTest : public WindowTest {
  protected:
    // The palette file, written into the test's folder, and chosen in the open dialog.
    QString ChoosePaletteFile(const QString& name, const std::string& bytes) {
        const QString path = ProgramPath(name);
        WriteFile(path, bytes);
        // This only queues the path, and nothing is loaded until LoadPalette is triggered. Answers
        // are used in the order they were queued, so each path needs its own trigger.
        dialogs_.openFileAnswers.push_back(path);
        return path;
    }
    // A disabled QAction ignores trigger(), so the commands that need a palette have an effect
    // only after one is loaded.
    void Trigger(CommandId id) { Ui(Form()).Action(id)->trigger(); }
    // Tests compare this with a count taken earlier, so steps already in the history do not
    // matter.
    int Steps() { return Ui(Form()).History().Stack().count(); }

    // The colours a widget shows on screen.
    static std::set<TColor> ShownColors(QWidget* widget) {
        // RGB32 gives pixels one known layout whatever format the grab has, and leaves
        // transparency out of the comparison.
        const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        std::set<TColor> colors;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // The channels are taken apart and packed again, so the set holds TColor values
                // whatever byte order QRgb uses.
                colors.insert(MakeColor(qRed(p), qGreen(p), qBlue(p)));
            }
        }
        return colors;
    }
    static bool AllIn(const std::set<TColor>& colors, const PaletteColors& palette) {
        // std::includes needs both ranges sorted the same way. The palette is in its own order, so
        // it is copied into a set first.
        const std::set<TColor> allowed(palette.begin(), palette.end());
        return std::includes(allowed.begin(), allowed.end(), colors.begin(), colors.end());
    }
};

// The bytes come from the program's own writer, so loading them also tests that writer and reader
// agree. The last argument is the palette's name, left empty here.
std::string HexFile(const PaletteColors& colors) {
    return PaletteFileBytes(PaletteFormat::Hex, colors, {}).toStdString();
}

TEST_F(PaletteMenuTest, ALoadedPaletteMapsEveryViewAndIsOneUndoableStep) {
    MainWindow& form = Start();
    EXPECT_FALSE(Ui(form).Action(CommandId::NoPalette)->isEnabled());
    EXPECT_FALSE(Ui(form).Action(CommandId::ExportPalette)->isEnabled());
    // The room must show some other colour before loading, or the same check after loading would
    // prove nothing.
    EXPECT_FALSE(AllIn(ShownColors(Ui(form).RoomView()), kPico));
    const QString path = ChoosePaletteFile("pico.hex", HexFile(kPico));
    const int steps = Steps();
    Trigger(CommandId::LoadPalette);
    ASSERT_EQ(dialogs_.errors, std::vector<QString>{});
    EXPECT_EQ(dialogs_.fileCalls.back().start, folders_.Root);
    EXPECT_EQ(Ui(form).Doc().Palette, kPico);
    EXPECT_EQ(Steps(), steps + 1);
    // What is shown is what an export writes: the views, the room and its background.
    for (QWidget* view :
         {static_cast<QWidget*>(Ui(form).WallView()), static_cast<QWidget*>(Ui(form).FloorView()),
          static_cast<QWidget*>(Ui(form).RoomView())}) {
        // A single pixel blended from two neighbouring entries would fail this, so the views may
        // not smooth what they scale.
        EXPECT_TRUE(AllIn(ShownColors(view), kPico));
    }
    EXPECT_EQ(Ui(form).PaletteSwatches()->Colors(), kPico);
    EXPECT_EQ(Ui(form).PaletteSwatches()->IndexAt(0, 0), 0);
    // Sixteen colours share one row, with index 0 at its left end and 15 at its right end.
    EXPECT_EQ(Ui(form).PaletteSwatches()->IndexAt(PaletteStrip::kWidth - 1, 0), 15);
    // In view in the status bar, every colour on at least one pixel of its own.
    PaletteStrip* strip = Ui(form).PaletteSwatches();
    EXPECT_TRUE(strip->isVisible());
    // A widget can count as visible and still lie outside the window's edge, so its rectangle is
    // mapped into the window and compared as well.
    EXPECT_TRUE(QRect(QPoint(0, 0), form.size())
                    .contains(QRect(strip->mapTo(&form, QPoint(0, 0)), strip->size())));
    const QImage shown = strip->grab().toImage();
    for (int x = 0; x < PaletteStrip::kWidth; ++x) {
        // The row is full with sixteen colours, so the -1 that IndexAt gives past a shorter last
        // row does not reach this cast.
        const TColor c = kPico[static_cast<size_t>(strip->IndexAt(x, 0))];
        // The mask removes the alpha byte. The colour ff, a3, 00 is expected as 0xFFA300, with red
        // in the high byte.
        ASSERT_EQ(shown.pixel(x, 0) & 0xFFFFFFu,
                  static_cast<QRgb>(GetRed(c) << 16 | GetGreen(c) << 8 | GetBlue(c)));
    }
    EXPECT_TRUE(form.statusBar()->currentMessage().contains("16 colours"));
    EXPECT_TRUE(Ui(form).Action(CommandId::NoPalette)->isEnabled());

    Ui(form).Action(CommandId::Undo)->trigger();
    EXPECT_TRUE(Ui(form).Doc().Palette.empty());
    EXPECT_TRUE(Ui(form).PaletteSwatches()->Colors().empty());
    EXPECT_FALSE(AllIn(ShownColors(Ui(form).RoomView()), kPico));
    Ui(form).Action(CommandId::Redo)->trigger();
    EXPECT_EQ(Ui(form).Doc().Palette, kPico);

    Trigger(CommandId::NoPalette);
    EXPECT_TRUE(Ui(form).Doc().Palette.empty());
    Ui(form).Action(CommandId::Undo)->trigger();
    EXPECT_EQ(Ui(form).Doc().Palette, kPico);
}

TEST(PaletteStripTest, EveryColourOfAnySizeOfPaletteHasAPixel) {
    PaletteStrip strip;
    // The sizes run from a single colour to 256, the most a palette may hold.
    for (const int count : {1, 2, 3, 16, 100, 128, 129, 255, 256}) {
        SCOPED_TRACE(count);
        PaletteColors colors;
        for (int i = 0; i < count; ++i)
            colors.push_back(static_cast<TColor>(i));
        strip.Show(colors, DitherMode::None);
        std::set<int> seen;
        for (int y = 0; y < PaletteStrip::kHeight; ++y) {
            for (int x = 0; x < PaletteStrip::kWidth; ++x)
                seen.insert(strip.IndexAt(x, y));
        }
        seen.erase(-1);  // the end of a shorter last row
        EXPECT_EQ(static_cast<int>(seen.size()), count);
        // With -1 removed, as many different indexes as colours and a largest one of count - 1
        // leave no gap. For 129 colours these are 0 to 128.
        EXPECT_EQ(*seen.rbegin(), count - 1);
    }
}

TEST_F(PaletteMenuTest, DitheringIsAChoiceOfThreeThatUndoFollows) {
    MainWindow& form = Start();
    ChoosePaletteFile("pico.hex", HexFile(kPico));
    Trigger(CommandId::LoadPalette);
    const Bitmap plain = Ui(form).Tiles().Floor;
    // One mark for each item, in menu order, shows which is checked and that the other two are
    // not: "--x" is Bayer8 alone.
    auto checked = [&] {
        std::string marks;
        for (CommandId id :
             {CommandId::DitherNone, CommandId::DitherBayer4, CommandId::DitherBayer8})
            marks += Ui(form).Action(id)->isChecked() ? "x" : "-";
        return marks;
    };
    EXPECT_EQ(checked(), "x--");
    Trigger(CommandId::DitherBayer8);
    EXPECT_EQ(checked(), "--x");
    EXPECT_EQ(Ui(form).Doc().Dither, DitherMode::Bayer8);
    EXPECT_FALSE(Ui(form).Tiles().Floor == plain);
    // The checked item clicked again stays checked and is no step.
    const int steps = Steps();
    Trigger(CommandId::DitherBayer8);
    EXPECT_EQ(checked(), "--x");
    EXPECT_EQ(Steps(), steps);
    Trigger(CommandId::DitherBayer4);
    EXPECT_EQ(checked(), "-x-");
    // The repeated click left no step, so the first undo goes from Bayer4 to Bayer8 and the second
    // to no dithering.
    Ui(form).Action(CommandId::Undo)->trigger();
    EXPECT_EQ(checked(), "--x");
    Ui(form).Action(CommandId::Undo)->trigger();
    EXPECT_EQ(checked(), "x--");
}

TEST_F(PaletteMenuTest, AFileThatIsNoPaletteIsReportedAndChangesNothing) {
    std::string many;
    for (int i = 0; i < 300; ++i)
        many += QStringLiteral("%1\n").arg(i, 6, 16, QLatin1Char('0')).toStdString();
    // The PNG case gives its length of 10 because its bytes include a zero, where a plain C string
    // would end.
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"bad.hex", "ff0000\nzz\n", "line 2: \"zz\" is not a colour in RRGGBB hex"},
        {"many.hex", many, "line 257: more than 256 colours; a palette holds at most 256"},
        {"broken.gpl", "GIMP Palette\n1 2 x3\n",
         "line 2: \"1 2 x3\" is not a colour: three numbers from 0 to 255 (red, green, "
         "blue) are expected"},
        {"empty.pal", "", "line 1: a JASC palette starts with \"JASC-PAL\""},
        {"garbage.png", std::string("\x89PNG\r\n\x1a\n\x00\x01", 10),
         "not a PNG image that can be read"},
    };
    MainWindow& form = Start();
    // A palette is loaded first, so a failed load has something to lose: it must keep these
    // colours and not fall back to none.
    ChoosePaletteFile("pico.hex", HexFile(kPico));
    Trigger(CommandId::LoadPalette);
    const Document before = Ui(form).Doc();
    const int steps = Steps();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs_.errors.clear();
        const QString path = ChoosePaletteFile(c.name, c.bytes);
        Trigger(CommandId::LoadPalette);
        ASSERT_EQ(dialogs_.errors.size(), 1);
        EXPECT_TRUE(dialogs_.errors[0].startsWith("Cannot load palette " + path + ": " + c.reason))
            << dialogs_.errors[0].toStdString();
        EXPECT_EQ(Ui(form).Doc(), before);
        EXPECT_EQ(Steps(), steps);
        EXPECT_EQ(Ui(form).PaletteSwatches()->Colors(), kPico);
    }
    // A file too large to be a palette, and one that is not there.
    dialogs_.errors.clear();
    // That is 1048576 + 7 bytes of line ends, and the message is about the size and not about a
    // line.
    ChoosePaletteFile("huge.hex", std::string(1024 * 1024 + 7, '\n'));
    dialogs_.openFileAnswers.push_back(ProgramPath("missing.gpl"));
    // The two triggers take the two queued paths in order, so the first error is about huge.hex
    // and the second about missing.gpl.
    Trigger(CommandId::LoadPalette);
    Trigger(CommandId::LoadPalette);
    ASSERT_EQ(dialogs_.errors.size(), 2);
    EXPECT_TRUE(dialogs_.errors[0].contains("is too large")) << dialogs_.errors[0].toStdString();
    EXPECT_TRUE(dialogs_.errors[1].endsWith("missing.gpl: no such file"));
    EXPECT_EQ(Ui(form).Doc(), before);
}

TEST_F(PaletteMenuTest, ExportWritesTheFormatTheNameAsksFor) {
    Start();
    ChoosePaletteFile("in.gpl", PaletteFileBytes(PaletteFormat::Gpl, kPico, "In").toStdString());
    Trigger(CommandId::LoadPalette);
    // The ending chooses the format whatever its case and is kept as typed, while a name with no
    // ending gets .gpl.
    const struct {
        const char* chosen;
        const char* written;
        PaletteFormat format;
    } cases[] = {{"out.hex", "out.hex", PaletteFormat::Hex},
                 {"out.PAL", "out.PAL", PaletteFormat::Pal},
                 {"game", "game.gpl", PaletteFormat::Gpl}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        dialogs_.saveFileAnswers.push_back(ProgramPath(c.chosen));
        Trigger(CommandId::ExportPalette);
        const QString written = ProgramPath(c.written);
        // The expected bytes carry the file's base name as the palette's name, so game.gpl is
        // written with the name "game".
        EXPECT_EQ(
            ReadFile(written),
            PaletteFileBytes(c.format, kPico, QFileInfo(written).completeBaseName()).toStdString());
        EXPECT_EQ(ReadPaletteFile(written), kPico);
    }
    EXPECT_TRUE(dialogs_.errors.empty());
    // A foreign ending is refused, not extended to notes.txt.gpl, and no file is left behind.
    dialogs_.saveFileAnswers.push_back(ProgramPath("notes.txt"));
    Trigger(CommandId::ExportPalette);
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_TRUE(dialogs_.errors[0].endsWith("a palette file ends in .gpl, .hex or .pal"));
    EXPECT_FALSE(QFileInfo::exists(ProgramPath("notes.txt")));
}

}  // namespace
}  // namespace tessarine::testing
