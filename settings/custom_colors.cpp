#include "settings/custom_colors.h"

#include <QDir>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "io/file_error.h"
#include "io/read_capped.h"
#include "io/text_file.h"
#include "model/number_text.h"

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
// "FFFFFFFF" is -1, no colour. Nothing for an empty text (no colour either) and for text that
// is no such number.
std::optional<int32_t> SlotValue(const std::string& line) {
    const std::string text = line.substr(line.find('=') + 1);
    if (text.empty() || text.find('\0') != std::string::npos) return std::nullopt;
    return ParseHex32(text);
}

bool IsColorLine(const std::string& line) {
    const std::size_t eq = line.find('=');
    return eq != std::string::npos && line.find('\0') == std::string::npos &&
           !line.substr(eq + 1).empty() && ParseHex32(line.substr(eq + 1)).has_value();
}

std::string FormatSlot(int slot, int32_t value) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(static_cast<uint32_t>(value)));
    return SlotName(slot) + "=" + hex;
}

// What a message shows of a line: a hand-edited file may hold a line of a million characters,
// which would make the message box wider and taller than any screen.
constexpr qsizetype kShownCharacters = 60;
// Problems listed in full; the rest are counted. A file may hold a hundred thousand bad lines.
constexpr qsizetype kListedProblems = 10;

// The line as a message can show it: control bytes as "\xNN", the rest as UTF-8, cut with
// "…" after kShownCharacters.
QString Shown(const std::string& line) {
    std::string shown;
    for (unsigned char c : line) {
        if (c < 32 || c == 127) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        } else {
            shown += static_cast<char>(c);
        }
        if (shown.size() > 4 * kShownCharacters) break;  // enough for the characters shown
    }
    QString text = QString::fromUtf8(shown);
    if (text.size() <= kShownCharacters) return text;
    qsizetype cut = kShownCharacters;
    if (text[cut - 1].isHighSurrogate()) --cut;
    return text.left(cut) + QChar(0x2026);
}

// "ColorQ" or "Color7": one character after "Color", but no slot's letter.
bool LooksLikeASlot(std::string_view name) {
    if (name.size() != 6 || !EqualsIgnoringCase(name.substr(0, 5), "Color")) return false;
    const char letter = name[5];
    const bool slot = (letter >= 'A' && letter <= 'P') || (letter >= 'a' && letter <= 'p');
    const bool alnum = (letter >= '0' && letter <= '9') || (letter >= 'A' && letter <= 'Z') ||
                       (letter >= 'a' && letter <= 'z');
    return alnum && !slot;
}

}  // namespace

CustomColors CustomColors::Load(const QString& path) {
    // Carrying on with a partial list would let the next save drop the lines not read, so a
    // file that cannot be read whole throws.
    const std::optional<QByteArray> bytes = ReadSmallFile(path);
    if (!bytes) return {};
    return CustomColors(SplitAllLines(bytes->toStdString()));
}

CustomColors::SlotArray CustomColors::Slots() const {
    SlotArray values;
    values.fill(kNoColor);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (const auto line = FindLine(lines_, SlotName(slot))) {
            values[slot] = SlotValue(lines_[*line]).value_or(kNoColor);
        }
    }
    return values;
}

QStringList CustomColors::Problems(const QString& path) const {
    std::vector<std::pair<std::size_t, QString>> found;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const auto at = FindLine(lines_, SlotName(slot));
        if (!at) continue;
        const std::string& line = lines_[*at];
        const std::string text = line.substr(line.find('=') + 1);
        if (text.empty() || IsColorLine(line)) continue;
        const QString slot_name = QString::fromStdString(SlotName(slot));
        found.emplace_back(*at, line.find('\0') != std::string::npos
                                    ? QStringLiteral("\"%1\" holds a NUL byte; %2 starts empty "
                                                     "and the line is kept")
                                          .arg(Shown(line), slot_name)
                                    : QStringLiteral("\"%1\": '$%2' is not a valid integer "
                                                     "value; %3 starts empty and the line is kept")
                                          .arg(Shown(line), Shown(text), slot_name));
    }
    auto reported = [&found](std::size_t i) {
        return std::any_of(found.begin(), found.end(), [i](const auto& f) { return f.first == i; });
    };
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (reported(i)) continue;
        const std::string& line = lines_[i];
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos && LooksLikeASlot(std::string_view(line).substr(0, eq))) {
            found.emplace_back(i, QStringLiteral("\"%1\" names no slot (the slots are ColorA to "
                                                 "ColorP); the line is kept")
                                      .arg(Shown(line)));
        } else if (line.find('\0') != std::string::npos) {
            found.emplace_back(
                i, QStringLiteral("\"%1\" holds a NUL byte; the line is kept").arg(Shown(line)));
        }
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList problems;
    for (const auto& [line, what] : found) {
        if (problems.size() == kListedProblems) {
            problems.append(QStringLiteral("%1: %2 more such lines, each kept as it is")
                                .arg(QDir::toNativeSeparators(path))
                                .arg(found.size() - static_cast<std::size_t>(kListedProblems)));
            break;
        }
        problems.append(QStringLiteral("%1, line %2: %3")
                            .arg(QDir::toNativeSeparators(path))
                            .arg(line + 1)
                            .arg(what));
    }
    return problems;
}

void CustomColors::StoreSlots(const SlotArray& values) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        std::string line = FormatSlot(slot, values[slot]);
        if (const auto at = FindLine(lines_, SlotName(slot))) {
            // A hand-edited line that is no colour showed as an empty slot; left empty, the
            // slot keeps the line for the user to mend.
            const std::string& old = lines_[*at];
            const bool empty_text = old.substr(old.find('=') + 1).empty();
            if (values[slot] == kNoColor && !empty_text && !IsColorLine(old)) continue;
            lines_[*at] = std::move(line);
        } else {
            lines_.push_back(std::move(line));
        }
    }
}

std::optional<ReplacedLink> CustomColors::Save(const QString& path) const {
    if (lines_.empty()) return std::nullopt;
    // Not through WriteTextFile, whose line rules end a text at its first NUL: a line kept
    // for the user to mend must come back byte for byte.
    const std::string content = JoinLines(lines_);
    return WriteFileAtomically(
        path, QByteArrayView(content.data(), static_cast<qsizetype>(content.size())));
}

}  // namespace tessarine
