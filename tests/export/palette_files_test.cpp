// Palette files as artists keep them: every format read with its comments, line ends and
// repeats; every refusal naming the file, the line and the reason; what we write read back.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <string>

#include "export/palette_files.h"
#include "io/file_error.h"
#include "support/file_test_helpers.h"

namespace tessarine {
namespace {

// kRed, kTeal and kInk in this order are also the distinct colours of StripPng, so text and image
// cases can share one expected list.
const TColor kRed = MakeColor(255, 0, 0);
const TColor kTeal = MakeColor(0, 128, 128);
const TColor kInk = MakeColor(16, 8, 32);

// Encodes in memory. The format has to be named because a buffer has no file extension to tell it
// from.
QByteArray PngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

// Colours in reading order, a transparent pixel skipped and a repeat counted once.
QByteArray StripPng() {
    // A format with an alpha channel is needed for the transparent pixel. Its 9, 9, 9 occurs
    // nowhere else in the image, so reading it by mistake would show as a fourth colour.
    QImage image(3, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgba(9, 9, 9, 0));
    image.setPixel(2, 0, qRgb(0, 128, 128));
    image.setPixel(0, 1, qRgb(255, 0, 0));
    image.setPixel(1, 1, qRgb(16, 8, 32));
    image.setPixel(2, 1, qRgb(0, 128, 128));
    return PngOf(image);
}

// Each pixel gets a colour of its own: red counts from 0 to 255 and green goes up when red wraps,
// so x = 255 is 255, 0, 7 and x = 256 is 0, 1, 7. The format has no alpha, so all of them are
// opaque.
QByteArray ManyColoursPng(int colours) {
    QImage image(colours, 1, QImage::Format_RGB32);
    for (int x = 0; x < colours; ++x)
        image.setPixel(x, 0, qRgb(x % 256, x / 256, 7));
    return PngOf(image);
}

std::string HexLines(int colours) {
    std::string text;
    for (int i = 0; i < colours; ++i) {
        char line[16];
        std::snprintf(line, sizeof line, "%06x\n", i);
        text += line;
    }
    return text;
}

TEST(ParsePalette, ReadsEveryFormatInTheFilesOrder) {
    const PaletteColors three = {kRed, kTeal, kInk};
    const struct {
        const char* what;
        const char* name;
        QByteArray bytes;
        // Left empty for the case of 256 colours, where the loop checks only how many were read.
        PaletteColors colors;
    } cases[] = {
        {"GIMP with name, columns, comments and colour names", "a.gpl",
         "GIMP Palette\nName: Test\nColumns: 4\n#\n255   0   0\tRed\n# a comment\n\n  0 128 "
         "128 Teal\n 16   8  32\n",
         three},
        {"GIMP with CR LF and a byte order mark", "b.gpl",
         "\xEF\xBB\xBFGIMP Palette\r\n255 0 0\r\n0 128 128\r\n16 8 32\r\n", three},
        {"hex, with and without #, blank lines, any case",
         "c.hex",
         "ff0000\n#008080\n\n10081F\n",
         {kRed, kTeal, MakeColor(0x10, 0x08, 0x1F)}},
        {"hex without a final line end", "d.hex", "ff0000", {kRed}},
        {"JASC", "e.pal", "JASC-PAL\r\n0100\r\n3\r\n255 0 0\r\n0 128 128\r\n16 8 32\r\n", three},
        {"JASC with alpha values",
         "f.pal",
         "JASC-PAL\n0100\n2\n255 0 0 255\n0 128 128 0\n",
         {kRed, kTeal}},
        {"repeats are kept in place", "g.hex", "ff0000\n008080\nff0000\n", {kRed, kTeal, kRed}},
        {"a GIMP palette saved as .txt is told by its first line",
         "h.txt",
         "GIMP Palette\n255 0 0\n",
         {kRed}},
        {"a PNG image: distinct opaque colours in reading order", "i.png", StripPng(), three},
        {"a PNG under another extension", "j.dat", StripPng(), three},
        {"256 colours, the most", "k.hex", QByteArray::fromStdString(HexLines(256)), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The name goes in beside the bytes because both can decide the format: the .txt and .dat
        // cases are recognised by their content although the extension names no palette format.
        const PaletteColors colors = ParsePalette(QString::fromLatin1(c.name), c.bytes);
        if (c.colors.empty()) {
            EXPECT_EQ(colors.size(), 256u);
        } else {
            EXPECT_EQ(colors, c.colors);
        }
    }
}

TEST(ParsePalette, RefusesWhatIsNoPaletteWithItsNameLineAndReason) {
    const struct {
        const char* name;
        // A byte array can hold a zero byte if its length is given, as binary.hex does with 5. Its
        // three bytes outside printable ASCII each appear as a question mark in the message.
        QByteArray bytes;
        const char* message;  // after "Cannot load palette <name>: "
    } cases[] = {
        {"empty.hex", "", "the file holds no colour"},
        {"blank.hex", "\n\n  \n", "the file holds no colour"},
        {"header.gpl", "GIMP Palette\n# nothing\n", "the file holds no colour"},
        {"bad.hex", "ff0000\nnot a colour\n",
         "line 2: \"not a colour\" is not a colour in RRGGBB hex"},
        {"short.hex", "fff\n", "line 1: \"fff\" is not a colour in RRGGBB hex"},
        {"binary.hex", QByteArray("\x01\xff\x00zz", 5),
         "line 1: \"??\?zz\" is not a colour in RRGGBB hex"},
        {"big.gpl", "GIMP Palette\n1 2 3\n256 0 0\n",
         "line 3: \"256 0 0\" is not a colour: three numbers from 0 to 255 (red, green, blue) "
         "are expected"},
        {"few.gpl", "GIMP Palette\n1 2\n",
         "line 2: \"1 2\" is not a colour: three numbers from 0 to 255 (red, green, blue) are "
         "expected"},
        {"noheader.gpl", "1 2 3\n", "line 1: a GIMP palette starts with \"GIMP Palette\""},
        {"noheader.pal", "1 2 3\n", "line 1: a JASC palette starts with \"JASC-PAL\""},
        {"version.pal", "JASC-PAL\n0200\n1\n1 2 3\n",
         "line 2: a JASC palette's version \"0100\" is expected"},
        {"count.pal", "JASC-PAL\n0100\n300\n",
         "line 3: \"300\" is not a number of colours from 1 "
         "to 256"},
        {"zero.pal", "JASC-PAL\n0100\n0\n",
         "line 3: \"0\" is not a number of colours from 1 to "
         "256"},
        {"fewer.pal", "JASC-PAL\n0100\n3\n1 2 3\n4 5 6\n",
         "the file ends after 2 of the 3 colours that line 3 announces"},
        {"more.pal", "JASC-PAL\n0100\n1\n1 2 3\n4 5 6\n",
         "line 5: more colours than the 1 that line 3 announces"},
        {"many.hex", QByteArray::fromStdString(HexLines(257)),
         "line 257: more than 256 colours; a palette holds at most 256"},
        {"many.png", ManyColoursPng(257),
         "the image holds more than 256 colours; a palette holds at most 256"},
        {"text.png", "hello\n", "not a PNG image"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Reaching the next statement means the bytes were accepted. An exception of another
            // type is not caught here and fails the test as well.
            ParsePalette(QString::fromLatin1(c.name), c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const PaletteFileError& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("Cannot load palette ") + c.name + ": " + c.message);
        }
    }
}

TEST(ParsePalette, RefusesABrokenOrOversizedPng) {
    // Half the file still begins with the PNG signature, so it is recognised as a PNG and fails in
    // decoding, unlike the plain text of text.png.
    QByteArray cut = StripPng();
    cut.truncate(cut.size() / 2);
    // A 60000 x 60000 image in a few hundred bytes.
    QByteArray huge = ManyColoursPng(2);
    // Width and height as PNG stores them, four bytes each with the highest first: 0xEA60 is 234 *
    // 256 + 96 = 60000.
    const char ihdr[] = {0, 0, '\xEA', '\x60', 0, 0, '\xEA', '\x60'};
    // The size starts at byte 16, after the 8 bytes of signature and the 4 each of the first
    // chunk's length and type. Replacing 8 bytes by 8 keeps everything behind them in place.
    huge.replace(16, 8, QByteArray(ihdr, 8));
    for (const QByteArray& bytes : {cut, huge}) {
        try {
            ParsePalette(QStringLiteral("x.png"), bytes);
            ADD_FAILURE() << "accepted";
        } catch (const PaletteFileError& e) {
            // Only the start is compared, as the two files may fail for different reasons.
            EXPECT_TRUE(std::string(e.what()).starts_with(
                "Cannot load palette x.png: not a PNG image that can be read"))
                << e.what();
        }
    }
}

TEST(ReadPaletteFile, RefusesAMissingFileAndOneOverTheSizeCap) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none.gpl"));
    EXPECT_THROW(ReadPaletteFile(missing), PaletteFileError);
    const QString big = dir.filePath(QStringLiteral("big.hex"));
    // One byte more than 1 MiB. The file is all line ends, so its size and not an overlong line is
    // what gets tested.
    filetest::WriteBytes(big, std::string(1024 * 1024 + 1, '\n'));
    EXPECT_THROW(ReadPaletteFile(big), FileError);
    const QString good = dir.filePath(QStringLiteral("good.hex"));
    filetest::WriteBytes(good, "ff0000\n");
    EXPECT_EQ(ReadPaletteFile(good), PaletteColors{kRed});
}

TEST(PaletteFileBytes, EveryWritableFormatReadsBackInOrder) {
    // Holds a repeat, to show that writing does not merge colours, and black and white as the two
    // ends of the range.
    const PaletteColors colors = {
        kInk, kRed, kTeal, kRed, MakeColor(0, 0, 0), MakeColor(255, 255, 255)};
    int writable = 0;
    for (const PaletteFormatInfo& info : PaletteFormats()) {
        // Formats that can only be read are passed over; the count checked after the loop keeps it
        // from passing with nothing tested.
        if (!info.Writable) continue;
        ++writable;
        SCOPED_TRACE(info.Extension);
        const QString name = QStringLiteral("Game") + QLatin1String(info.Extension);
        EXPECT_EQ(PaletteFormatToWrite(name), info.Format);
        // The extension has to be recognised in capitals too, as in GAME.GPL.
        EXPECT_EQ(PaletteFormatToWrite(name.toUpper()), info.Format);
        const QByteArray bytes = PaletteFileBytes(info.Format, colors, QStringLiteral("Game"));
        EXPECT_EQ(ParsePalette(name, bytes), colors);
    }
    EXPECT_EQ(writable, 3);
    // The reading-back above would not notice a change of layout that the parser also accepts, so
    // the exact text is fixed here.
    EXPECT_EQ(PaletteFileBytes(PaletteFormat::Hex, {kRed, kTeal}, {}), "ff0000\n008080\n");
    EXPECT_TRUE(PaletteFileBytes(PaletteFormat::Gpl, {kRed}, QStringLiteral("My game"))
                    .startsWith("GIMP Palette\nName: My game\n"));
    // A PNG can be read as a palette but not written as one, and .txt is recognised only by
    // content, which does not exist yet when a format is chosen for writing.
    for (const char* name : {"a.png", "a.txt", "a"}) {
        try {
            PaletteFormatToWrite(QString::fromLatin1(name));
            ADD_FAILURE() << name;
        } catch (const PaletteFileError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Cannot write palette ") + name +
                                                 ": a palette file ends in .gpl, .hex or .pal");
        }
    }
}

// The file as written: its extension's format named after the file, read back in order; a link
// in its place replaced, not followed; a name no format is written for leaves nothing behind.
TEST(WritePaletteFile, WritesTheExtensionsFormatAndReplacesALink) {
    QTemporaryDir dir;
    const PaletteColors colors = {kInk, kRed, kTeal, kRed};
    const QString gpl = dir.filePath(QStringLiteral("Dungeon.gpl"));
    // An empty result means nothing special happened; the call on the link below returns a value
    // because a link was replaced.
    EXPECT_FALSE(WritePaletteFile(gpl, colors).has_value());
    // The palette's name inside the file is the file name without folder and extension, here
    // "Dungeon".
    EXPECT_EQ(
        filetest::ReadBytes(gpl),
        PaletteFileBytes(PaletteFormat::Gpl, colors, QStringLiteral("Dungeon")).toStdString());
    EXPECT_EQ(ReadPaletteFile(gpl), colors);

    const QString target = dir.filePath(QStringLiteral("target.txt"));
    filetest::WriteBytes(target, "kept\n");
    const QString link = dir.filePath(QStringLiteral("Linked.hex"));
    // The first argument is the existing file and the second the link to create.
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_TRUE(WritePaletteFile(link, colors).has_value());
    // Looks at the path itself: had the write gone through the link, the link would still be there
    // and target.txt would hold the colours.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadPaletteFile(link), colors);
    EXPECT_EQ(filetest::ReadBytes(target), "kept\n");

    const QString txt = dir.filePath(QStringLiteral("Dungeon.txt"));
    // The refusal must come before the file is created, which the next check confirms.
    EXPECT_THROW(WritePaletteFile(txt, colors), PaletteFileError);
    EXPECT_FALSE(QFileInfo::exists(txt));
}

// A name without an extension is written as GIMP's palette; one with an extension is left as
// chosen, so the format it names is the one written (or refused).
TEST(PaletteFileToWrite, AddsTheGimpExtensionOnlyToANameWithoutOne) {
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"/p/Palette", "/p/Palette.gpl"},
        {"/p/Palette.hex", "/p/Palette.hex"},
        {"/p/Palette.GPL", "/p/Palette.GPL"},
        {"/p.d/Palette", "/p.d/Palette.gpl"},
        {"/p/Palette.unknown", "/p/Palette.unknown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaletteFileToWrite(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.written));
    EXPECT_EQ(DefaultPaletteFile(QStringLiteral("/p")), "/p/Palette.gpl");
}

}  // namespace
}  // namespace tessarine
