#pragma once

// The inverse of WithBreakOpportunities (ui/error_text.h), for tests that compare what an error
// box shows with the message that went in.

#include <QString>

namespace tessarine {

inline QString WithoutBreakOpportunities(const QString& message) {
    QString result = message;
    result.remove(QChar(0x200B));  // the zero-width space the box's text carries
    return result;
}

}  // namespace tessarine
