/*
 * Turns path bytes into a QString and back without loss. DecodePath asks ValidSequence about each
 * non-ASCII byte and maps one that begins no valid sequence to a lone low surrogate; EncodePath
 * recognises those units with IsEscapedByte and writes the byte back. ShownPath uses the same test
 * to print them, and AbsolutePath decodes the current folder the same way, so its result can also
 * go through EncodePath. Both directions depend on the one kEscapeBase.
 */
#include "io/path_bytes.h"

#include <unistd.h>

#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tessarine {
namespace {

// Added to a byte of 0x80..0xFF it gives the escape unit: 0xE9 becomes U+DCE9, and subtracting the
// base gives 0xE9 again.
constexpr char16_t kEscapeBase = 0xDC00;

bool IsEscapedByte(char16_t c) {
    return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF;
}

void AppendUtf8(QByteArray& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The length of the valid UTF-8 sequence at the start of `bytes` and its code point, or 0
// when it is none: overlong forms, surrogates and values above U+10FFFF are none.
int ValidSequence(const unsigned char* bytes, qsizetype left, char32_t& code) {
    const unsigned char lead = bytes[0];
    int length = 0;
    // The leads 0xC0 and 0xC1 could only begin overlong forms, so leaving them out here spares the
    // two-byte case a range check at the end.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // Tested before the continuation bytes are read, so a name cut off in mid-sequence is not read
    // past its end.
    if (left < length) return 0;
    for (int i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (bytes[i] & 0x3F);
    }
    // Accepting these would break the round trip: E0 80 AF would give 0x2F and be written back as
    // the single byte '/', and ED B2 80 would give U+DC80, the escape of the byte 0x80.
    if (length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) return 0;
    if (length == 4 && (code < 0x10000 || code > 0x10FFFF)) return 0;
    return length;
}

}  // namespace

QString DecodePath(QByteArrayView bytes) {
    QString path;
    path.reserve(bytes.size());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        if (data[i] < 0x80) {
            path += QChar(static_cast<char16_t>(data[i]));
            ++i;
            continue;
        }
        char32_t code = 0;
        const int length = ValidSequence(data + i, size - i, code);
        if (length == 0) {
            // Only the first byte is taken: the next one may begin a valid sequence.
            path += QChar(static_cast<char16_t>(kEscapeBase + data[i]));
            ++i;
            continue;
        }
        if (code < 0x10000) {
            path += QChar(static_cast<char16_t>(code));
        } else {
            path += QChar(QChar::highSurrogate(code));
            path += QChar(QChar::lowSurrogate(code));
        }
        i += length;
    }
    return path;
}

QByteArray EncodePath(const QString& path) {
    QByteArray bytes;
    bytes.reserve(path.size());
    const qsizetype size = path.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = path[i].unicode();
        // Pairs come before the escape test, because the low half of a real pair can lie in the
        // escape range: U+10080 is D800 DC80, and its second unit must not be written as the byte
        // 0x80.
        if (QChar::isHighSurrogate(c) && i + 1 < size && path[i + 1].isLowSurrogate()) {
            AppendUtf8(bytes, QChar::surrogateToUcs4(c, path[i + 1].unicode()));
            ++i;
        } else if (IsEscapedByte(c)) {
            bytes += static_cast<char>(c - kEscapeBase);
        } else if (QChar::isSurrogate(c)) {
            AppendUtf8(bytes, 0xFFFD);  // as Qt encodes it
        } else {
            AppendUtf8(bytes, c);
        }
    }
    return bytes;
}

QString ShownPath(const QString& path) {
    const QString native = QDir::toNativeSeparators(path);
    QString shown;
    shown.reserve(native.size());
    for (const QChar c : native) {
        const char16_t u = c.unicode();
        const bool control = u < 0x20 || u == 0x7F;
        if (control || IsEscapedByte(u)) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x",
                          static_cast<unsigned>(control ? u : u - kEscapeBase));
            shown += QLatin1String(escaped);
        } else {
            shown += c;
        }
    }
    return shown;
}

QString AbsolutePath(const QString& path) {
    if (path.startsWith(QLatin1Char('/'))) return path;
    // With a null buffer getcwd allocates the result itself, as long as needed, and it must be
    // released with free.
    const std::unique_ptr<char, decltype(&std::free)> current(::getcwd(nullptr, 0), &std::free);
    if (!current) return path;
    QString absolute = DecodePath(current.get());
    // The root folder already ends in a slash.
    if (!absolute.endsWith(QLatin1Char('/'))) absolute += QLatin1Char('/');
    return absolute + path;
}

}  // namespace tessarine
