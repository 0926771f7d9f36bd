#include "settings/settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <string>
#include <vector>

#include "io/file_error.h"
#include "io/number_text.h"
#include "io/read_capped.h"
#include "io/text_file.h"

namespace tessarine {

namespace {

const std::string kKeepNoise = "KeepNoise";

}  // namespace

Settings ReadSettings(const QString& path) {
    Settings settings;
    const std::optional<QByteArray> bytes = ReadSmallFile(path);
    if (!bytes) {
        if (!QFileInfo::exists(path)) return settings;
        if (QFileInfo(path).isDir()) throw FileError::CannotOpenFile(path, EISDIR);
        throw FileError::CannotOpenFile(path, QStringLiteral("not a plain file"));
    }
    const std::vector<std::string> lines = SplitLines(bytes->toStdString());
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = TrimBlanks(lines[i]);
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos || TrimBlanks(line.substr(0, eq)) != kKeepNoise) continue;
        const std::string_view value = TrimBlanks(line.substr(eq + 1));
        if (value != "0" && value != "1") {
            throw FileError(QStringLiteral("%1, line %2: \"%3\" is not 0 or 1; keeping noise "
                                           "while editing stays off")
                                .arg(QDir::toNativeSeparators(path))
                                .arg(i + 1)
                                .arg(QString::fromStdString(std::string(line))));
        }
        settings.KeepNoise = value == "1";
    }
    return settings;
}

std::optional<ReplacedLink> WriteSettings(const QString& path, const Settings& settings) {
    return WriteTextFile(path, kKeepNoise + "=" + (settings.KeepNoise ? "1" : "0") + "\r\n");
}

}  // namespace tessarine
