/*
 * Checks that a path survives the trip from the bytes of a file name to a QString and back, even
 * where the bytes are not valid UTF-8. DecodePath makes the string, EncodePath has to return the
 * same bytes, and ShownPath turns the string into text for messages. A table covers chosen kinds
 * of broken sequences and random bytes cover mixtures, while ordinary strings must encode just as
 * QFile::encodeName does.
 */
#include "io/path_bytes.h"

#include <unistd.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <random>
#include <string>

namespace tessarine {
namespace {

// Passes the length along, since the random strings can hold zero bytes, which would end a C
// string.
QByteArray Bytes(const std::string& bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The bytes each name in the table is made of come back unchanged, and a name that is valid
// UTF-8 is exactly the string Qt makes of it.
TEST(PathBytes, EveryByteStringComesBackAsItWas) {
    struct Case {
        const char* what;
        std::string bytes;
        bool utf8;
        const char* shown;  // as a message shows it
    };
    // C0 AF would be a slash (0x2F) to a lax decoder, ED A0 80 stands for U+D800 and F4 90 80 80
    // for U+110000. Literals are split where a following letter, such as the c of "chel", would be
    // read as one more hex digit.
    const Case cases[] = {
        {"ASCII", "/tmp/Presets/stone.txt", true, "/tmp/Presets/stone.txt"},
        {"UTF-8 of every length",
         "K\xC3\xA4"
         "chel \xE7\x85\x89 \xF0\x9F\xA7\xB1",
         true,
         "K\xC3\xA4"
         "chel \xE7\x85\x89 \xF0\x9F\xA7\xB1"},
        {"a Latin-1 byte",
         "lat1\xE9"
         "dir",
         false, "lat1\\xe9dir"},
        {"a lead byte cut short", "a\xE2\x82", false, "a\\xe2\\x82"},
        {"a lead byte before a valid sequence", "\xC3\xC3\xA4", false, "\\xc3\xC3\xA4"},
        {"an overlong slash",
         "a\xC0\xAF"
         "b",
         false, "a\\xc0\\xafb"},
        {"an encoded surrogate", "\xED\xA0\x80", false, "\\xed\\xa0\\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, "\\xf4\\x90\\x80\\x80"},
        {"bytes that are no lead byte", "\xFF\xFE\x80", false, "\\xff\\xfe\\x80"},
        {"a line end and a tab", "two\nlines\t", true, "two\\x0alines\\x09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString decoded = DecodePath(Bytes(c.bytes));
        EXPECT_EQ(EncodePath(decoded), Bytes(c.bytes));
        if (c.utf8) {
            EXPECT_EQ(decoded, QString::fromUtf8(c.bytes));
            EXPECT_EQ(EncodePath(decoded), QFile::encodeName(decoded));
        } else {
            // Shows that the row needs the escaping: Qt's own pair of functions loses these bytes.
            EXPECT_NE(QFile::encodeName(QFile::decodeName(Bytes(c.bytes))), Bytes(c.bytes))
                << "Qt alone would have kept it";
        }
        EXPECT_EQ(ShownPath(decoded), QString::fromUtf8(c.shown));
    }
}

TEST(PathBytes, RandomBytesComeBackAsTheyWere) {
    std::mt19937 generator(5);
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 23, so the empty path can come up too; the fixed seed repeats the
        // same rounds on each run.
        std::string bytes(generator() % 24, '\0');
        for (char& b : bytes) {
            // Mostly bytes of multi-byte sequences, where the decoding can go wrong.
            b = static_cast<char>(generator() % 4 == 0 ? generator() % 128
                                                       : 0x80 + generator() % 128);
        }
        ASSERT_EQ(EncodePath(DecodePath(Bytes(bytes))), Bytes(bytes)) << "round " << round;
    }
}

TEST(PathBytes, AStringWithoutEscapedBytesEncodesAsQtEncodesIt) {
    // Half a surrogate pair is not valid UTF-16, yet neither of these stands for an escaped byte,
    // so EncodePath must give what Qt gives for them.
    const QString lone_high = QString(QChar(0xD83D)) + "x";
    const QString lone_low = QString("x") + QChar(0xDC00);  // below the escaped range
    for (const QString& text : {QString("plain"),
                                QString::fromUtf8("\xC3\xBC"
                                                  "ber"),
                                lone_high, lone_low}) {
        EXPECT_EQ(EncodePath(text), QFile::encodeName(text));
    }
}

TEST(PathBytes, RelativePathsGetTheCurrentFolderInFront) {
    EXPECT_EQ(AbsolutePath("/abs/x"), "/abs/x");
    EXPECT_EQ(AbsolutePath("rel/x"), QDir::currentPath() + "/rel/x");
}

}  // namespace
}  // namespace tessarine
