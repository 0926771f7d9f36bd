/*
 * Reads and writes the preferences as plain text. ReadSettings starts from the defaults and sets a
 * field for each line whose name it knows, so a missing line keeps its default and the later of
 * two equal names wins. WriteSettings builds the whole text from the struct alone, so lines it
 * does not know are not carried over. StoreSettings makes the data folder first and then writes
 * into it.
 */
#include "settings/settings_file.h"

#include <QDir>
#include <cerrno>
#include <string>
#include <vector>

#include "io/file_error.h"
#include "io/path_status.h"
#include "io/read_capped.h"
#include "io/text_file.h"
#include "model/number_text.h"

namespace tessarine {

namespace {

const std::string kKeepNoise = "KeepNoise";
const std::string kMapWindow = "MapWindow";
const std::string kOpenFolderAfterExport = "OpenFolderAfterExport";
const std::string kTilesetExport = "TilesetExport";
const std::string kTilesetFolder = "TilesetFolder";

// A switch's "0" or "1"; for anything else FileError naming the file, the line `line` (its text
// `text`) and what stays.
bool ParseSwitch(std::string_view value, const QString& path, size_t line, std::string_view text,
                 const char* stays) {
    // Compared as text after trimming, so "01", "true" and an empty value are refused as well.
    if (value != "0" && value != "1") {
        throw FileError(QStringLiteral("%1, line %2: \"%3\" is not 0 or 1; %4")
                            .arg(QDir::toNativeSeparators(path))
                            .arg(line)
                            .arg(QString::fromStdString(std::string(text)), QLatin1String(stays)));
    }
    return value == "1";
}

// "<width>x<height>", each side in range; nothing for anything else.
std::optional<QSize> ParseMapWindow(std::string_view value) {
    // Split at the first "x": "640x480" gives 640 and 480, while "640x480x2" leaves "480x2" for
    // the height, which is no number. A capital "X" is not found.
    const size_t x = value.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const std::optional<int32_t> width = ParseDecimal32(value.substr(0, x));
    const std::optional<int32_t> height = ParseDecimal32(value.substr(x + 1));
    // Both ends belong to the range: 200 and 16384 fit, 199 and 16385 do not. The test of side
    // itself comes first, so a number that did not parse is never dereferenced.
    const auto fits = [](const std::optional<int32_t>& side) {
        return side && *side >= kMinMapWindowSide && *side <= kMaxMapWindowSide;
    };
    if (!fits(width) || !fits(height)) return std::nullopt;
    return QSize(*width, *height);
}

}  // namespace

Settings ReadSettings(const QString& path) {
    Settings settings;
    const std::optional<QByteArray> bytes = ReadSmallFile(path);
    // No bytes can mean a missing file, which gives the defaults, or something there that is no
    // plain file, which is an error.
    if (!bytes) {
        if (!PathExists(path)) return settings;
        if (IsFolder(path)) throw FileError::CannotOpenFile(path, EISDIR);
        throw FileError::CannotOpenFile(path, QStringLiteral("not a plain file"));
    }
    const std::vector<std::string> lines = SplitLines(bytes->toStdString());
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = TrimBlanks(lines[i]);
        // Only the first "=" separates, so a value may hold others: "TilesetExport=a=b" gives
        // "a=b".
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view name = TrimBlanks(line.substr(0, eq));
        const std::string_view value = TrimBlanks(line.substr(eq + 1));
        // A window size is only a convenience: one that cannot be read is forgotten, not
        // reported, and costs the user nothing but the window's default size.
        if (name == kMapWindow) settings.MapWindow = ParseMapWindow(value);
        if (name == kTilesetExport) settings.TilesetExport = std::string(value);
        if (name == kTilesetFolder) settings.TilesetFolder = QString::fromUtf8(value);
        if (name == kKeepNoise) {
            settings.KeepNoise =
                ParseSwitch(value, path, i + 1, line, "keeping noise while editing stays off");
        }
        if (name == kOpenFolderAfterExport) {
            settings.OpenFolderAfterExport = ParseSwitch(
                value, path, i + 1, line, "the folder is opened after an export, as by default");
        }
    }
    return settings;
}

std::optional<ReplacedLink> WriteSettings(const QString& path, const Settings& settings) {
    std::string text = kKeepNoise + "=" + (settings.KeepNoise ? "1" : "0") + "\r\n";
    if (settings.MapWindow) {
        text += kMapWindow + "=" + std::to_string(settings.MapWindow->width()) + "x" +
                std::to_string(settings.MapWindow->height()) + "\r\n";
    }
    if (!settings.OpenFolderAfterExport) text += kOpenFolderAfterExport + "=0\r\n";
    // A line break within a value would end its line early, and the rest could be read back as
    // another setting. Such a value is left out, as is an empty one, and reads back as empty.
    const auto one_line = [](const std::string& value) {
        return !value.empty() && value.find_first_of("\r\n") == std::string::npos;
    };
    if (one_line(settings.TilesetExport))
        text += kTilesetExport + "=" + settings.TilesetExport + "\r\n";
    if (one_line(settings.TilesetFolder.toStdString()))
        text += kTilesetFolder + "=" + settings.TilesetFolder.toStdString() + "\r\n";
    return WriteTextFile(path, text);
}

std::optional<ReplacedLink> StoreSettings(const DataFolder& folder, const Settings& settings) {
    MakeDataFolder(folder);
    return WriteSettings(folder.SettingsFile(), settings);
}

}  // namespace tessarine
