#pragma once

// The program's name as the user reads it, written here once: the windows' titles, the
// message boxes, the About box and its menu item, and the name the data folder is found by.

#include <QString>
#include <array>
#include <cstddef>

namespace tessarine {

inline constexpr char kProgramName[] = "Tessarine";

namespace program_name_detail {

// The two texts one after the other, as one text the command table can point at.
template <std::size_t N, std::size_t M>
constexpr std::array<char, N + M - 1> Joined(const char (&first)[N], const char (&second)[M]) {
    std::array<char, N + M - 1> joined{};
    for (std::size_t i = 0; i + 1 < N; ++i)
        joined[i] = first[i];
    for (std::size_t i = 0; i < M; ++i)
        joined[N - 1 + i] = second[i];
    return joined;
}

}  // namespace program_name_detail

// "About Tessarine": the Help menu's item and the title of the box it opens.
inline constexpr auto kAboutTitle = program_name_detail::Joined("About ", kProgramName);

inline QString ProgramName() {
    return QString::fromLatin1(kProgramName);
}

// The main window's title, as the first release wrote it.
inline QString MainWindowTitle() {
    return ProgramName() + QStringLiteral("- Release 1 (11-Apr-2020)");
}

inline QString MapWindowTitle() {
    return QStringLiteral("Map - ") + ProgramName();
}

}  // namespace tessarine
