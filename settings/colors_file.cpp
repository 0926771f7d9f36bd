/*
 * Loads and saves the colour list, a flag left by Read deciding whether Save may write.
 */
#include "settings/colors_file.h"

#include <QDir>

#include "io/file_error.h"
#include "io/path_status.h"

namespace tessarine {

void ColorsFile::Read() {
    if (!IsPlainFile(path_)) return;
    // Set first, so it stays true when Load throws.
    unread_ = true;
    colors_ = CustomColors::Load(path_);
    unread_ = false;
}

std::optional<ReplacedLink> ColorsFile::Save() const {
    // Tested before the flag: an empty list raises no error even after a failed read.
    if (colors_.Empty()) return std::nullopt;
    if (unread_) {
        throw FileError(QStringLiteral("The custom colours were not saved: %1 could not be "
                                       "read at start-up and is left as it was")
                            .arg(QDir::toNativeSeparators(path_)));
    }
    MakeDataFolder(folder_);
    return colors_.Save(path_);
}

}  // namespace tessarine
