#pragma once

// The colour dialog's custom colours, kept from run to run in "Colors.txt" beside the program.
//
// The file is a list of lines. Sixteen of them, "ColorA=" to "ColorP=", hold the dialog's
// values as uppercase hexadecimal colour values (0x00BBGGRR: "ColorA=0000FF" is red); every
// other line is kept as it is and written back unchanged.

#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tessarine {

class CustomColors {
  public:
    static constexpr int kSlotCount = 16;
    // A slot that holds no colour.
    static constexpr int32_t kNoColor = -1;
    using SlotArray = std::array<int32_t, kSlotCount>;

    CustomColors() = default;
    explicit CustomColors(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    // The lines of the file at path, or an empty list when there is no plain file there.
    // Throws FileError("Cannot open file <path>") when the file is there but cannot be read.
    static CustomColors Load(const QString& path);

    // Slot L (0 = "A") from the first line whose text before its first "=" is "Color" + L,
    // without regard to case: the text after that "=" read as hexadecimal (digits of either
    // case and nothing else, at most 32 bits). kNoColor when there is no such line or its
    // text is empty. Throws FileError("'$<text>' is not a valid integer value").
    SlotArray Slots() const;

    // Writes each slot, "A" to "P", into its line (found as by Slots), or appends the line
    // when there is none: "Color" + L + "=" + at least six uppercase hexadecimal digits.
    // kNoColor is written as "FFFFFFFF".
    void StoreSlots(const SlotArray& values);

    bool Empty() const { return lines_.empty(); }
    const std::vector<std::string>& Lines() const { return lines_; }

    // Writes the lines to path, atomically, replacing the file. An empty list writes nothing
    // and leaves any file there as it is. Throws FileError("Cannot create file <path>").
    void Save(const QString& path) const;

  private:
    std::vector<std::string> lines_;
};

}  // namespace tessarine
