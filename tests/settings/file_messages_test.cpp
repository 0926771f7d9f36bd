// The words the window's messages use about files.

#include "settings/file_messages.h"

#include <gtest/gtest.h>

#include "io/path_bytes.h"

namespace tessarine {
namespace {

TEST(LinkNotice, NamesTheLinkAndItsTargetAndSaysWhatHappened) {
    // The pair is the link first, then its target; the target appears twice in the sentence.
    EXPECT_EQ(LinkNotice({"/srv/Presets/stone.txt", "/etc/passwd"}),
              "/srv/Presets/stone.txt was a symbolic link to /etc/passwd; the link itself was "
              "replaced by the new file, and /etc/passwd was left as it was");
    // A byte that is not valid UTF-8 and a control character both come out as \x and two hex
    // digits, so the newline in "a\nb" gives \x0a followed by the name's own b, and the notice
    // stays on one line.
    EXPECT_EQ(LinkNotice({DecodePath("/srv/lat1\xe9.txt"), DecodePath("../a\nb")}),
              "/srv/lat1\\xe9.txt was a symbolic link to ../a\\x0ab; the link itself was "
              "replaced by the new file, and ../a\\x0ab was left as it was");
}

}  // namespace
}  // namespace tessarine
