#pragma once

// The colour dialog's custom colours, kept from run to run in "Colors.txt" in the
// data folder (settings/data_folder.h).
//
// The file is a list of lines. Sixteen of them, "ColorA=" to "ColorP=", hold the dialog's
// values as uppercase hexadecimal colour values (0x00BBGGRR: "ColorA=0000FF" is red); every
// other line is kept as it is and written back unchanged.
//
// A file edited by hand may hold a slot line that is no colour. Such a line must neither keep
// the dialog from opening nor be lost: its slot starts empty, Problems() says what is wrong
// with it, and it stays in the file until the user stores a colour in that slot.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "io/atomic_write.h"

namespace tessarine {

class CustomColors {
  public:
    static constexpr int kSlotCount = 16;
    // A slot that holds no colour.
    static constexpr int32_t kNoColor = -1;
    using SlotArray = std::array<int32_t, kSlotCount>;

    CustomColors() = default;
    explicit CustomColors(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    // The lines of the file at path, every byte kept (a NUL too, so a rewrite loses nothing),
    // or an empty list when there is no plain file there. Throws FileError("Cannot open file
    // <path>: <reason>") when the file is there but cannot be read, and FileError::TooLarge,
    // before reading, for a file above kMaxTextFileSize.
    static CustomColors Load(const QString& path);

    // Slot L (0 = "A") from the first line whose text before its first "=" is "Color" + L,
    // without regard to case: the text after that "=" read as hexadecimal (digits of either
    // case and nothing else, at most 32 bits). kNoColor when there is no such line, when its
    // text is empty, and when it is no colour (see Problems).
    SlotArray Slots() const;

    // What is wrong with the lines, one message each, naming the file `path` and the line:
    // a slot's text that is no hexadecimal colour, a line that holds a NUL byte, and a name
    // such as "ColorQ" that looks like a slot but is none. A line is quoted up to its 60th
    // character, then cut with "…"; after ten problems, one more message counts the rest.
    QStringList Problems(const QString& path) const;

    // Writes each slot, "A" to "P", into its line (found as by Slots), or appends the line
    // when there is none: "Color" + L + "=" + at least six uppercase hexadecimal digits.
    // kNoColor is written as "FFFFFFFF", except over a line that is no colour: that line is
    // kept until a colour is stored in its slot.
    void StoreSlots(const SlotArray& values);

    bool Empty() const { return lines_.empty(); }
    const std::vector<std::string>& Lines() const { return lines_; }

    // Writes the lines to path, each ended by CR LF, as WriteFileAtomically writes, replacing
    // the file, and returns the link it replaced, if any. An empty list writes nothing and
    // leaves any file there as it is. Throws FileError("Cannot create file <path>: <reason>").
    std::optional<ReplacedLink> Save(const QString& path) const;

  private:
    std::vector<std::string> lines_;
};

}  // namespace tessarine
