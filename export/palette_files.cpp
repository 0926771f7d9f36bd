/*
 * Reads palettes from GIMP, JASC, hex and PNG content and writes the three text formats back.
 * Loading runs from ReadPaletteFile, which refuses what is not a readable file, to ParsePalette,
 * which picks one parser by the content's first bytes and falls back on the extension. The parsers
 * gather their colours in a ColorList, which keeps the limits on their number, and report trouble
 * through Fail or FailAt, which throw. Saving goes from WritePaletteFile through
 * PaletteFormatToWrite and PaletteFileBytes to one atomic write. The table of formats drives the
 * extension lookup, the file dialog filters and the error that lists writable extensions.
 */
#include "export/palette_files.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QtGlobal>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "io/file_error.h"
#include "io/path_bytes.h"
#include "io/path_status.h"
#include "io/read_capped.h"
#include "io/standard_streams.h"
#include "model/number_text.h"

namespace tessarine {

namespace {

// Table order is the order users see in the filters and in the error of PaletteFormatToWrite.
// Extensions must be lower case with their dot, since FormatOfExtension compares them with a
// lowered suffix. At least one entry must stay writable, or PaletteFormatToWrite would take the
// last item of an empty list.
constexpr PaletteFormatInfo kPaletteFormats[] = {
    {PaletteFormat::Gpl, ".gpl", "GIMP palette", true},
    {PaletteFormat::Hex, ".hex", "Hex palette", true},
    {PaletteFormat::Pal, ".pal", "JASC palette", true},
    {PaletteFormat::Png, ".png", "PNG image", false},
};

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::string_view kGplHeader = "GIMP Palette";
constexpr std::string_view kPalHeader = "JASC-PAL";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Palette images are small strips; an image that decodes to more than this is refused
// before its pixels are allocated.
constexpr int kMaxImageMegabytes = 64;

// Never returns, which lets callers use a value straight after a failed check and lets
// ParsePalette's switch do without breaks. Path and reason go in through one arg() call, so a "%2"
// inside a file name stays as written.
[[noreturn]] void Fail(const QString& path, const QString& reason) {
    throw PaletteFileError(
        QStringLiteral("Cannot load palette %1: %2").arg(ShownPath(path), reason).toStdString());
}

// Takes a line number counted from 1, so callers pass their index plus one.
[[noreturn]] void FailAt(const QString& path, std::size_t line, const QString& reason) {
    Fail(path, QStringLiteral("line %1: %2").arg(line).arg(reason));
}

// A line as the message quotes it: printable ASCII, the rest as "?", long lines cut.
QString Quoted(std::string_view line) {
    constexpr std::size_t kShown = 40;
    QString shown;
    for (std::size_t i = 0; i < line.size() && i < kShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        shown += (c >= 0x20 && c < 0x7F) ? QChar(static_cast<char16_t>(c)) : QChar(u'?');
    }
    if (line.size() > kShown) shown += QStringLiteral("...");
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// Line feeds are absent because Lines has already split on them. A carriage return that is not
// part of a line end counts as a word's character, so such a line fails to parse. Unlike
// std::isspace, this ignores the locale and accepts negative char values.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// The lines of a text without their line ends (LF or CR LF), a UTF-8 byte order mark dropped.
std::vector<std::string_view> Lines(std::string_view text) {
    if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // When no line feed is left, `end` is npos and substr takes all the rest, so a last line
        // without a line end is kept.
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The next whitespace-separated word of `s`, taken off it.
std::string_view NextWord(std::string_view& s) {
    s = Trimmed(s);
    std::size_t end = 0;
    while (end < s.size() && !IsSpace(s[end]))
        ++end;
    const std::string_view word = s.substr(0, end);
    s.remove_prefix(end);
    return word;
}

// A channel written in decimal, 0..255.
std::optional<int> Channel(std::string_view word) {
    // Three digits at most keep the value below 1000, so it cannot overflow. Signs are refused,
    // leading zeros are not: "007" gives 7, while "256" passes the loop and fails the range check.
    if (word.empty() || word.size() > 3) return std::nullopt;
    int value = 0;
    for (const char c : word) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > 255) return std::nullopt;
    return value;
}

// "R G B" at the start of `s`; what follows is the caller's (a name, or an alpha value).
std::optional<TColor> DecimalColor(std::string_view& s) {
    // Each call takes its word off `s`, so the three must stay separate statements in this order;
    // as arguments of one call their order would be unspecified. "255 0 17 Rose" leaves " Rose" in
    // `s`. On failure `s` has been shortened too, so callers quote the original line.
    const std::optional<int> r = Channel(NextWord(s));
    const std::optional<int> g = Channel(NextWord(s));
    const std::optional<int> b = Channel(NextWord(s));
    if (!r || !g || !b) return std::nullopt;
    return MakeColor(*r, *g, *b);
}

const QString kDecimalReason = QStringLiteral(
    "%1 is not a colour: three numbers from 0 to 255 "
    "(red, green, blue) are expected");

// Collects a parser's colours in file order, repeats included, and enforces the bounds: Add
// refuses one too many, Done refuses none at all.
class ColorList {
  public:
    explicit ColorList(const QString& path) : path_(path) {}

    void Add(TColor color, std::size_t line) {
        if (colors_.size() == static_cast<std::size_t>(kMaxPaletteColors)) {
            FailAt(path_, line,
                   QStringLiteral("more than %1 colours; a palette holds at most %1")
                       .arg(kMaxPaletteColors));
        }
        colors_.push_back(color);
    }

    // Moves the colours out, so it is the last call on a list.
    PaletteColors Done() {
        if (colors_.empty()) Fail(path_, QStringLiteral("the file holds no colour"));
        return std::move(colors_);
    }

  private:
    // A reference, not a copy: the path must outlive the list, as the parsers' own parameter does.
    const QString& path_;
    PaletteColors colors_;
};

PaletteColors ParseGpl(const QString& path, const std::vector<std::string_view>& lines) {
    ColorList colors(path);
    // Starts at the second line, as ParsePalette has already matched the header on the first.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = Trimmed(lines[i]);
        if (line.empty() || line.starts_with('#') || line.starts_with("Name:") ||
            line.starts_with("Columns:")) {
            continue;
        }
        // What DecimalColor leaves in `line` is the colour's name, which is dropped unchecked.
        const std::optional<TColor> color = DecimalColor(line);
        if (!color) FailAt(path, i + 1, kDecimalReason.arg(Quoted(lines[i])));
        colors.Add(*color, i + 1);
    }
    return colors.Done();
}

PaletteColors ParsePal(const QString& path, const std::vector<std::string_view>& lines) {
    if (lines.size() < 2 || Trimmed(lines[1]) != "0100") {
        FailAt(path, 2, QStringLiteral("a JASC palette's version \"0100\" is expected"));
    }
    // A missing third line becomes an empty view, which the checks below refuse like a blank one.
    std::string_view count_line = lines.size() > 2 ? Trimmed(lines[2]) : std::string_view();
    int count = 0;
    // The length limit keeps `count` from overflowing. For "16" it goes 1, then 16; after a
    // character that is no digit, count_ok stays false and `count` stops changing.
    bool count_ok = !count_line.empty() && count_line.size() <= 3;
    for (const char c : count_line) {
        count_ok = count_ok && c >= '0' && c <= '9';
        if (count_ok) count = count * 10 + (c - '0');
    }
    if (!count_ok || count < 1 || count > kMaxPaletteColors) {
        FailAt(path, 3,
               QStringLiteral("%1 is not a number of colours from 1 to %2")
                   .arg(Quoted(count_line))
                   .arg(kMaxPaletteColors));
    }
    ColorList colors(path);
    int read = 0;
    for (std::size_t i = 3; i < lines.size(); ++i) {
        std::string_view line = Trimmed(lines[i]);
        if (line.empty()) continue;
        // Tested before the line is parsed, so a surplus line is reported as surplus even if it is
        // no colour. Blank lines were skipped above and don't count.
        if (read == count) {
            FailAt(path, i + 1,
                   QStringLiteral("more colours than the %1 that line 3 announces").arg(count));
        }
        const std::optional<TColor> color = DecimalColor(line);
        // Some programs add an alpha value; it is read past, as a palette colour is opaque.
        std::string_view alpha = line;
        const std::string_view fourth = NextWord(alpha);
        // After the three channels, "255 0 0" and "255 0 0 128" pass; "255 0 0 300", "255 0 0 red"
        // and "255 0 0 128 7" are refused.
        if (!color || (!fourth.empty() && !Channel(fourth)) || !Trimmed(alpha).empty()) {
            FailAt(path, i + 1, kDecimalReason.arg(Quoted(lines[i])));
        }
        colors.Add(*color, i + 1);
        ++read;
    }
    // With this check, exactly `count` colours were read. As `count` lies between 1 and
    // kMaxPaletteColors, neither of ColorList's own limits is met here.
    if (read < count) {
        Fail(path, QStringLiteral("the file ends after %1 of the %2 colours that line 3 announces")
                       .arg(read)
                       .arg(count));
    }
    return colors.Done();
}

PaletteColors ParseHex(const QString& path, const std::vector<std::string_view>& lines) {
    ColorList colors(path);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = Trimmed(lines[i]);
        if (line.empty()) continue;
        // Here "#" belongs to the colour and does not open a comment as in a GIMP palette:
        // "#ff0000" and "ff0000" are the same.
        if (line.starts_with('#')) line.remove_prefix(1);
        const std::optional<TColor> color = ParseRgbHex(line);
        if (!color) {
            FailAt(path, i + 1,
                   QStringLiteral("%1 is not a colour in RRGGBB hex").arg(Quoted(lines[i])));
        }
        colors.Add(*color, i + 1);
    }
    return colors.Done();
}

// While alive, the warnings Qt's image readers print (libpng's own among them, and the
// allocation limit's) are kept out of standard error: the one line that says why a palette
// cannot be used is ours, and a warning about a file that loads is no news to the user.
// Qt's PNG reader leaves libpng's errors to libpng, which prints them on standard error
// itself ("libpng error: Read Error" for a file cut short), so standard error is pointed at
// nothing meanwhile.
class QuietImageReading {
  public:
    QuietImageReading() : previous_(qInstallMessageHandler(Handle)) {
        // If another guard is already active, the handler replaced is Handle itself. Storing that
        // would make Handle call itself without end, so the outer guard's saved handler is kept.
        if (previous_ != Handle) previous() = previous_;
    }
    ~QuietImageReading() { qInstallMessageHandler(previous_); }
    QuietImageReading(const QuietImageReading&) = delete;
    QuietImageReading& operator=(const QuietImageReading&) = delete;

  private:
    // Static because Qt calls the handler as a plain function with no object; all guards share
    // this one value.
    static QtMessageHandler& previous() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    // Drops messages of the one image category and passes others on to the handler that was there
    // before. Fatal messages pass whatever their category.
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type != QtFatalMsg && context.category != nullptr &&
            std::string_view(context.category) == "qt.gui.imageio") {
            return;
        }
        if (previous()) previous()(type, context, text);
    }

    QtMessageHandler previous_;
    const QuietStandardError quiet_;
};

PaletteColors ParsePng(const QString& path, const QByteArray& bytes) {
    // Declared first so that it outlives the reader and also covers the paths that throw.
    const QuietImageReading quiet;
    // QBuffer wants a pointer to a non-const array and keeps it, so this copy must outlive the
    // buffer. QByteArray shares its data, so the bytes are not duplicated.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAllocationLimit(kMaxImageMegabytes);
    // The size is in the header: an image too large is refused for that, before a pixel is
    // decoded.
    const QSize size = reader.size();
    // At 4 bytes a pixel this is 16777216 pixels: 4096 x 4096 just passes, 4097 x 4096 does not.
    // The product is taken in 64 bits because two int sides can overflow int. A header without a
    // valid size is left for read() to report.
    constexpr qint64 kMaxPixels = qint64{kMaxImageMegabytes} * 1024 * 1024 / 4;
    if (size.isValid() && qint64{size.width()} * size.height() > kMaxPixels) {
        Fail(path, QStringLiteral("the image is %1 x %2 pixels, more than a palette image may be "
                                  "(%3 pixels)")
                       .arg(size.width())
                       .arg(size.height())
                       .arg(kMaxPixels));
    }
    QImage image;
    if (!reader.read(&image)) {
        Fail(path,
             QStringLiteral("not a PNG image that can be read (%1)").arg(reader.errorString()));
    }
    // Gives every row the QRgb layout the cast below relies on, whatever the PNG's own pixel
    // format. Alpha is not premultiplied, so a half-transparent pixel keeps its full colour.
    image = image.convertToFormat(QImage::Format_ARGB32);
    ColorList colors(path);
    std::unordered_set<TColor> seen;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Only fully transparent pixels are skipped. Other alpha values are ignored, so pixels
            // that differ in alpha alone count as one colour.
            if (qAlpha(row[x]) == 0) continue;
            const TColor color = MakeColor(qRed(row[x]), qGreen(row[x]), qBlue(row[x]));
            // Keeps first appearances only: red, blue, red gives red, blue.
            if (!seen.insert(color).second) continue;
            // Stops at the first colour too many instead of scanning the rest of the image. It
            // also comes before ColorList's own limit, so the line number 0 passed to Add never
            // reaches a message.
            if (seen.size() > static_cast<std::size_t>(kMaxPaletteColors)) {
                Fail(path, QStringLiteral("the image holds more than %1 colours; a palette holds "
                                          "at most %1")
                               .arg(kMaxPaletteColors));
            }
            colors.Add(color, 0);
        }
    }
    return colors.Done();
}

std::optional<PaletteFormat> FormatOfExtension(const QString& path) {
    // Uses what follows the last dot: "sky.v2.GPL" gives ".gpl". A name without an extension gives
    // ".", which matches no entry.
    const QString suffix = QLatin1Char('.') + QFileInfo(path).suffix().toLower();
    for (const PaletteFormatInfo& info : kPaletteFormats) {
        if (suffix == QLatin1String(info.Extension)) return info.Format;
    }
    return std::nullopt;
}

QString Hex(TColor color) {
    return QString::fromStdString(RgbHex(color));
}

}  // namespace

std::span<const PaletteFormatInfo> PaletteFormats() {
    return kPaletteFormats;
}

PaletteColors ParsePalette(const QString& path, const QByteArray& bytes) {
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // Tested on the raw bytes, before anything is split into lines.
    if (text.starts_with(kPngSignature)) return ParsePng(path, bytes);
    const std::vector<std::string_view> lines = Lines(text);
    const std::string_view first = lines.empty() ? std::string_view() : Trimmed(lines[0]);
    if (first == kGplHeader) return ParseGpl(path, lines);
    if (first == kPalHeader) return ParsePal(path, lines);
    // An unknown or missing extension counts as hex, so "colours.txt" holding "ff0000" loads. The
    // other cases are reached only when the extension promises a format whose opening was not
    // found, and they end in a throw.
    switch (FormatOfExtension(path).value_or(PaletteFormat::Hex)) {
        case PaletteFormat::Gpl:
            FailAt(path, 1, QStringLiteral("a GIMP palette starts with \"GIMP Palette\""));
        case PaletteFormat::Pal:
            FailAt(path, 1, QStringLiteral("a JASC palette starts with \"JASC-PAL\""));
        case PaletteFormat::Png:
            Fail(path, QStringLiteral("not a PNG image"));
        case PaletteFormat::Hex:
            break;
    }
    return ParseHex(path, lines);
}

std::optional<ReplacedLink> WritePaletteFile(const QString& path, const PaletteColors& colors) {
    const PaletteFormat format = PaletteFormatToWrite(path);
    // completeBaseName drops only the last extension: "sky.v2.gpl" is named "sky.v2".
    return WriteFileAtomically(
        path, PaletteFileBytes(format, colors, QFileInfo(path).completeBaseName()));
}

PaletteColors ReadPaletteFile(const QString& path) {
    // As a preset: a folder, a FIFO or a device is named as what it is, never as missing.
    const PathStatus status = StatusOfPath(path);
    if (status.Kind == PathKind::Missing) Fail(path, QStringLiteral("no such file"));
    if (status.Kind == PathKind::NotAFile) Fail(path, QStringLiteral("not a file"));
    // A failed look at the path is a system error rather than a bad palette, hence the other
    // exception type.
    if (status.Kind == PathKind::Unknown) throw FileError::CannotOpenFile(path, status.Error);
    const std::optional<QByteArray> bytes = ReadSmallFile(path);
    // Given to a FIFO since it was looked at.
    if (!bytes) Fail(path, QStringLiteral("not a file"));
    return ParsePalette(path, *bytes);
}

PaletteFormat PaletteFormatToWrite(const QString& path) {
    const std::optional<PaletteFormat> format = FormatOfExtension(path);
    QStringList extensions;
    for (const PaletteFormatInfo& info : kPaletteFormats) {
        // Skipped before the comparison, so ".png" is recognised yet still ends in the error
        // below. When the loop runs out, `extensions` holds every writable one, giving ".gpl, .hex
        // or .pal".
        if (!info.Writable) continue;
        if (format && info.Format == *format) return *format;
        extensions << QLatin1String(info.Extension);
    }
    const QString last = extensions.takeLast();
    throw PaletteFileError(
        QStringLiteral("Cannot write palette %1: a palette file ends in %2 or %3")
            .arg(ShownPath(path), extensions.join(QStringLiteral(", ")), last)
            .toStdString());
}

QByteArray PaletteFileBytes(PaletteFormat format, const PaletteColors& colors,
                            const QString& name) {
    QString text;
    switch (format) {
        case PaletteFormat::Gpl:
            // simplified() turns line breaks in the name into spaces. Without it, the rest of a
            // name could land on a line of its own, which ParseGpl would read as a colour.
            text = QStringLiteral("GIMP Palette\nName: %1\nColumns: 8\n#\n").arg(name.simplified());
            for (const TColor color : colors) {
                // Channels are padded to three places, so 255, 0, 17 becomes "255   0  17";
                // NextWord skips the padding on reading.
                text += QStringLiteral("%1 %2 %3\t%4\n")
                            .arg(GetRed(color), 3)
                            .arg(GetGreen(color), 3)
                            .arg(GetBlue(color), 3)
                            .arg(Hex(color));
            }
            break;
        case PaletteFormat::Hex:
            for (const TColor color : colors)
                text += Hex(color) + QLatin1Char('\n');
            break;
        case PaletteFormat::Pal:
            // The third line must equal the number of colour lines that follow, as ParsePal
            // refuses a file with more or fewer.
            text = QStringLiteral("JASC-PAL\r\n0100\r\n%1\r\n").arg(colors.size());
            for (const TColor color : colors) {
                text += QStringLiteral("%1 %2 %3\r\n")
                            .arg(GetRed(color))
                            .arg(GetGreen(color))
                            .arg(GetBlue(color));
            }
            break;
        // PaletteFormatToWrite never returns this format; a direct call with it gets empty bytes.
        case PaletteFormat::Png:
            break;  // read only
    }
    return text.toUtf8();
}

QString PaletteFileFilter(bool writable) {
    QStringList filters;
    QStringList all;
    for (const PaletteFormatInfo& info : kPaletteFormats) {
        if (writable && !info.Writable) continue;
        const QString pattern = QLatin1Char('*') + QLatin1String(info.Extension);
        filters << QStringLiteral("%1 (%2)").arg(QLatin1String(info.Description), pattern);
        all << pattern;
    }
    // For reading, a filter that joins the patterns comes first: "Palettes (*.gpl *.hex *.pal
    // *.png)". Qt's file dialogs split filters at ";;".
    if (!writable) filters.prepend(QStringLiteral("Palettes (%1)").arg(all.join(QLatin1Char(' '))));
    return filters.join(QStringLiteral(";;"));
}

// Only a missing extension is filled in: "sky" becomes "sky.gpl", while "sky.txt" stays and is
// refused later by PaletteFormatToWrite.
QString PaletteFileToWrite(const QString& chosen) {
    return QFileInfo(chosen).suffix().isEmpty() ? chosen + QStringLiteral(".gpl") : chosen;
}

// Only joins the names; the disk is not looked at, so the file may already exist.
QString DefaultPaletteFile(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("Palette.gpl"));
}

}  // namespace tessarine
