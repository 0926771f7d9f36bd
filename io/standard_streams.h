#pragma once

namespace tessarine {

// A pipeline may start a program with standard input, output or error closed. The first file
// it opens would then get that descriptor, and text meant for standard output would land in
// the file. Each closed one of the three is given /dev/null, open for reading only: writes to
// it fail, and are reported.
void HoldStandardDescriptors();

// While alive, standard error points at nothing: for a library that prints its own errors
// there (libpng, under Qt's PNG reader) where the caller reports them in its own words. Meant
// for a short call on one thread; what other threads print meanwhile is lost.
class QuietStandardError {
  public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int saved_ = -1;
};

}  // namespace tessarine
