/*
 * Turns the window's argument list into a WindowOptions, and builds the text that describes those
 * arguments. The parser walks the list once from left to right, filling a local struct that it
 * returns only if every argument was understood. The first bad argument ends the walk with a
 * WindowUsageError, so a caller gets no half-filled options. An option given twice keeps its last
 * value.
 */
#include "ui/window_options.h"

#include <string>

namespace tessarine {

WindowOptions ParseWindowOptions(const QStringList& args) {
    WindowOptions options;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            // Only recorded: parsing goes on, so a wrong argument after --help still throws.
            options.Help = true;
        } else if (arg == QLatin1String("--version")) {
            options.Version = true;
        } else if (arg == QLatin1String("--fresh")) {
            options.Fresh = true;
        } else if (arg == QLatin1String("--jobs")) {
            bool ok = false;
            // With no next argument, ok stays false and the check below rejects it. Text such as
            // "4x", or a number too big for an int, also leaves ok false.
            const int jobs = i + 1 < args.size() ? args[i + 1].toInt(&ok) : 0;
            // An explicit 0 is refused, although 0 is the field's default and means one thread per
            // core.
            if (!ok || jobs < 1 || jobs > kMaxWindowJobs) {
                throw WindowUsageError(
                    "--jobs takes a number of threads from 1 to " + std::to_string(kMaxWindowJobs) +
                    ", not '" + (i + 1 < args.size() ? args[i + 1].toStdString() : "") + "'");
            }
            options.Jobs = jobs;
            // Steps over the number; without this, the 8 of "--jobs 8" would be read next as an
            // unknown option.
            ++i;
        } else if (arg == QLatin1String("--data-dir")) {
            if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
                throw WindowUsageError("--data-dir needs a folder name");
            }
            // The value is taken as it stands, even if it begins with dashes.
            options.DataFolder = args[++i];
        } else if (arg == QLatin1String("--painting")) {
            if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
                throw WindowUsageError("--painting needs a file name");
            }
            options.Painting = args[++i];
        } else {
            throw WindowUsageError("unknown option '" + arg.toStdString() + "' (see --help)");
        }
    }
    return options;
}

QString WindowUsage(const QString& data_folder) {
    // The 256 in this text is typed by hand and must follow kMaxWindowJobs.
    return QStringLiteral(
               "Usage: tessarine [--data-dir DIR] [--fresh] [--painting FILE] [--jobs N]\n"
               "                 [--version] [--help]\n"
               "\n"
               "Makes square texture tiles for the map of a top-down 2D game.\n"
               "\n"
               "  --data-dir DIR  keep presets, exported tiles, Colors.txt and Settings.txt in\n"
               "                  DIR (created when first needed)\n"
               "  --fresh         start from the default tiles, not from where the last\n"
               "                  session left off (Resume.txt in the data folder)\n"
               "  --painting FILE show this level in the map window, in the tiles, and export it\n"
               "                  in place of the sample dungeon: a Tiled map (.tmx, .tmj)\n"
               "                  painted with Paint.tsx or an LDtk project (.ldtk)\n"
               "  --jobs N        export on N threads, 1 to 256 (default: one per core this\n"
               "                  process may run on); the files are the same for any N\n"
               "  --version       show the version\n"
               "  --help          show this text\n"
               "\n"
               "Without --data-dir the files live beside the program when that folder may be\n"
               "written and already holds Presets/, Tiles/ or Colors.txt (a portable copy),\n"
               "else in the user's data folder.\n"
               "\n"
               "Data folder: %1\n")
        .arg(data_folder);
}

}  // namespace tessarine
