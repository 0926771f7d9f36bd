#include "ui/error_text.h"

#include <QChar>

namespace tessarine {
namespace {

bool IsMark(char32_t c) {
    switch (QChar::category(c)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            return true;
        default:
            return false;
    }
}

}  // namespace

QString WithFullStop(const QString& message) {
    qsizetype end = message.size();
    while (end > 0) {
        // The code point that ends at `end`, joined from a surrogate pair where there is one.
        char32_t c = message[end - 1].unicode();
        qsizetype length = 1;
        if (QChar::isLowSurrogate(c) && end >= 2 && message[end - 2].isHighSurrogate()) {
            c = QChar::surrogateToUcs4(message[end - 2], message[end - 1]);
            length = 2;
        }
        if (IsMark(c)) {
            end -= length;
            continue;
        }
        if (QChar::isLetter(c) || QChar::isDigit(c)) return message + u'.';
        return message;
    }
    return message;
}

}  // namespace tessarine
