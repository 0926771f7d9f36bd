#pragma once

// The window's command line: tessarine [--data-dir DIR] [--fresh] [--painting FILE]
// [--jobs N] [--version] [--help].

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace tessarine {

struct WindowOptions {
    std::optional<QString> DataFolder;  // --data-dir
    bool Fresh = false;                 // --fresh: the defaults, not the last session
    int32_t Jobs = 0;                   // --jobs: an export's threads; 0, one per core
    std::optional<QString> Painting;    // --painting: the level the map window shows
    bool Version = false;
    bool Help = false;
};

inline constexpr int32_t kMaxWindowJobs = 256;

// A command line the window cannot start with; the message says what is wrong.
class WindowUsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// `args` without the program name.
WindowOptions ParseWindowOptions(const QStringList& args);

// The --help text, naming the data folder the window would use.
QString WindowUsage(const QString& data_folder);

}  // namespace tessarine
