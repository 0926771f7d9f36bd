#include "presets/custom_colors.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <optional>

#include "presets/file_error.h"
#include "presets/number_text.h"
#include "presets/text_file.h"

namespace tessarine {
namespace {

std::string SlotName(int slot) {
    return "Color" + std::string(1, static_cast<char>('A' + slot));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Index of the first line named name, the name being the text before the line's first "=".
// A line without "=" has no name.
std::optional<std::size_t> FindLine(const std::vector<std::string>& lines, std::string_view name) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t eq = lines[i].find('=');
        if (eq != std::string::npos &&
            EqualsIgnoringCase(std::string_view(lines[i]).substr(0, eq), name)) {
            return i;
        }
    }
    return std::nullopt;
}

// Leading zeros are allowed; the value must fit 32 bits and wraps into int32_t, so
// "FFFFFFFF" is -1, no colour.
int32_t ParseHex(const std::string& text) {
    const std::optional<int32_t> value = ParseHex32(text);
    if (!value) throw FileError::NotAValidInteger(text);
    return *value;
}

std::string FormatSlot(int slot, int32_t value) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(static_cast<uint32_t>(value)));
    return SlotName(slot) + "=" + hex;
}

}  // namespace

CustomColors CustomColors::Load(const QString& path) {
    if (!QFileInfo(path).isFile()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw FileError::CannotOpenFile(path);
    const QByteArray bytes = file.readAll();
    // Carrying on with a partial list would let the next save drop the lines not read.
    if (file.error() != QFileDevice::NoError) throw FileError::CannotOpenFile(path);
    return CustomColors(SplitLines(bytes.toStdString()));
}

CustomColors::SlotArray CustomColors::Slots() const {
    SlotArray values;
    values.fill(kNoColor);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const auto line = FindLine(lines_, SlotName(slot));
        if (!line) continue;
        const std::string value = lines_[*line].substr(lines_[*line].find('=') + 1);
        if (!value.empty()) values[slot] = ParseHex(value);
    }
    return values;
}

void CustomColors::StoreSlots(const SlotArray& values) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        std::string line = FormatSlot(slot, values[slot]);
        if (const auto at = FindLine(lines_, SlotName(slot))) {
            lines_[*at] = std::move(line);
        } else {
            lines_.push_back(std::move(line));
        }
    }
}

void CustomColors::Save(const QString& path) const {
    if (lines_.empty()) return;
    WriteTextFile(path, JoinLines(lines_));
}

}  // namespace tessarine
