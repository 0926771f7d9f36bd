#pragma once

namespace tessarine {

// A pipeline may start a program with standard input, output or error closed. The first file
// it opens would then get that descriptor, and text meant for standard output would land in
// the file. Each closed one of the three is given /dev/null, open for reading only: writes to
// it fail, and are reported.
void HoldStandardDescriptors();

}  // namespace tessarine
