// "Colors.txt" is read at start-up from whatever the user left beside the program, and every
// line of it, known or not, is written back at close. Whatever bytes it holds:
// - the lines are cut as every text file is: no line holds CR, LF or NUL, and the file ends at
//   its first NUL;
// - reading the slots never fails: a slot's text that is no colour leaves the slot empty and
//   is reported by Problems, naming a line of the file;
// - storing any sixteen slot values puts each into its own line, in place or appended, leaves
//   every other line as it was (and a line that is no colour where its slot stays empty), and
//   reads back as exactly those values;
// - writing the lines out and reading them in again gives the same lines and slots.
//
// The file is the input up to its first NUL, which is where the reader stops anyway; the bytes
// after that NUL are the slot values to store, four bytes each.

#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "io/text_file.h"
#include "settings/custom_colors.h"

namespace {

using namespace tessarine;
using Lines = std::vector<std::string>;
using Slots = CustomColors::SlotArray;

constexpr int kSlots = CustomColors::kSlotCount;

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The slot a line is named after (its text before the first "=", any case), or -1.
int SlotOfLine(const std::string& line) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return -1;
    const std::string name = Lower(std::string_view(line).substr(0, eq));
    if (name.size() != 6 || !name.starts_with("color")) return -1;
    const char letter = name[5];
    return letter >= 'a' && letter <= 'p' ? letter - 'a' : -1;
}

// Hexadecimal digits of either case, at least one, at most 32 significant bits.
bool IsHexColor(std::string_view text) {
    if (text.empty()) return false;
    const size_t first = std::min(text.find_first_not_of('0'), text.size());
    const std::string_view significant = text.substr(first);
    return significant.size() <= 8 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

bool IsStoredLine(const std::string& line, int slot) {
    const std::string head = std::string("Color") + static_cast<char>('A' + slot) + "=";
    if (!line.starts_with(head)) return false;
    const std::string_view digits = std::string_view(line).substr(head.size());
    if (digits.size() < 6 || digits.size() > 8) return false;
    return std::all_of(digits.begin(), digits.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

Slots ValuesToStore(std::string_view tail, const CustomColors& colors) {
    Slots values;
    values.fill(CustomColors::kNoColor);
    if (tail.empty()) {
        // No values given: store what the file holds, shifted by one slot, so that lines move.
        const Slots read = colors.Slots();
        for (int i = 0; i < kSlots; ++i)
            values[i] = read[(i + 1) % kSlots];
        return values;
    }
    for (int i = 0; i < kSlots && !tail.empty(); ++i) {
        uint32_t bits = 0;
        const size_t n = std::min<size_t>(4, tail.size());
        std::memcpy(&bits, tail.data(), n);
        tail.remove_prefix(n);
        values[i] = static_cast<int32_t>(bits);
    }
    return values;
}

void CheckLines(const std::string& input, const Lines& lines) {
    for (const std::string& line : lines) {
        FUZZ_CHECK(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    }
    // The first NUL ends the file.
    FUZZ_CHECK(SplitLines(input.substr(0, input.find('\0'))) == lines);
    // Written out and read in again, as Save and Load do.
    FUZZ_CHECK(SplitLines(JoinLines(lines)) == lines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const Lines lines = SplitLines(input);
    CheckLines(input, lines);

    CustomColors colors(lines);
    const Slots read = colors.Slots();
    const QStringList problems = colors.Problems(QStringLiteral("Colors.txt"));
    // A slot line whose text is neither empty nor a colour: its slot is empty, and it is
    // reported with its line number.
    std::vector<bool> bad(lines.size(), false);
    std::vector<bool> seen(kSlots, false);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int slot = SlotOfLine(lines[i]);
        if (slot < 0 || seen[slot]) continue;
        seen[slot] = true;
        const std::string text = lines[i].substr(lines[i].find('=') + 1);
        if (text.empty() || IsHexColor(text)) continue;
        bad[i] = true;
        FUZZ_CHECK(read[slot] == CustomColors::kNoColor);
        // Listed with its line number, or, past the first problems, counted in the last line.
        const QString where = QStringLiteral("Colors.txt, line %1: ").arg(i + 1);
        const bool listed = std::any_of(problems.begin(), problems.end(),
                                        [&where](const QString& p) { return p.startsWith(where); });
        FUZZ_CHECK(listed || (!problems.isEmpty() && problems.back().contains(" more such lines")));
    }

    const size_t nul = input.find('\0');
    const std::string_view tail =
        nul == std::string::npos ? std::string_view() : std::string_view(input).substr(nul + 1);
    const Slots values = ValuesToStore(tail, colors);
    colors.StoreSlots(values);

    // Every slot has its line now: the first line named after it, rewritten in place, or one
    // appended in slot order. No other line moved or changed.
    const Lines& stored = colors.Lines();
    std::vector<bool> named(kSlots, false);
    size_t appended = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int slot = SlotOfLine(lines[i]);
        if (slot >= 0 && !named[slot]) {
            named[slot] = true;
            if (bad[i] && values[slot] == CustomColors::kNoColor) {
                FUZZ_CHECK(stored[i] == lines[i]);
            } else {
                FUZZ_CHECK(IsStoredLine(stored[i], slot));
            }
        } else {
            FUZZ_CHECK(stored[i] == lines[i]);
        }
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        if (named[slot]) continue;
        FUZZ_CHECK(lines.size() + appended < stored.size());
        FUZZ_CHECK(IsStoredLine(stored[lines.size() + appended], slot));
        ++appended;
    }
    FUZZ_CHECK(stored.size() == lines.size() + appended);
    FUZZ_CHECK(colors.Slots() == values);

    // The file written at close and read at the next start gives the same list.
    const CustomColors reread(SplitLines(JoinLines(stored)));
    FUZZ_CHECK(reread.Lines() == stored);
    FUZZ_CHECK(reread.Slots() == values);
    return 0;
}
