#pragma once

// The data folder's "Colors.txt" over one run: read once at start-up, written back when the
// program closes. A file that was there but could not be read is never written over, since
// this run's list would lose the colours it holds.

#include <QString>
#include <QStringList>
#include <optional>

#include "io/atomic_write.h"
#include "settings/custom_colors.h"
#include "settings/data_folder.h"

namespace tessarine {

class ColorsFile {
  public:
    explicit ColorsFile(const DataFolder& folder) : path_(folder.ColorsFile()), folder_(folder) {}

    // Reads the file when there is one. Throws what CustomColors::Load throws for a file that
    // is there but cannot be read; the colours are then empty, and Save refuses to write.
    void Read();
    CustomColors& Colors() { return colors_; }
    // What is wrong with the lines read (CustomColors::Problems).
    QStringList Problems() const { return colors_.Problems(path_); }

    // Writes the colours into the file, the data folder made first when missing, and returns
    // the link replaced, if any. Nothing is written for an empty list. Throws FileError("The
    // custom colours were not saved: <path> could not be read at start-up and is left as it
    // was") when Read failed, and what CustomColors::Save throws.
    std::optional<ReplacedLink> Save() const;

  private:
    QString path_;
    DataFolder folder_;
    CustomColors colors_;
    bool unread_ = false;  // the file was there at start-up but could not be read
};

}  // namespace tessarine
