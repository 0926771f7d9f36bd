/*
 * Two independent passes over message text: one walks back from the end to decide on a full stop,
 * the other walks forward run by run and inserts invisible break points.
 */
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
        // A letter above U+FFFF takes two UTF-16 units; judged by its low half alone it would
        // count as a surrogate, not a letter.
        if (QChar::isLowSurrogate(c) && end >= 2 && message[end - 2].isHighSurrogate()) {
            c = QChar::surrogateToUcs4(message[end - 2], message[end - 1]);
            length = 2;
        }
        // A mark decides nothing, so the walk goes on to its base. An empty message, or one of
        // marks alone, leaves the loop unchanged.
        if (IsMark(c)) {
            end -= length;
            continue;
        }
        if (QChar::isLetter(c) || QChar::isDigit(c)) return message + u'.';
        return message;
    }
    return message;
}

namespace {

constexpr char16_t kZeroWidthSpace = u'\u200B';
constexpr qsizetype kLongestUnbrokenRun = 32;

}  // namespace

QString WithBreakOpportunities(const QString& message) {
    QString result;
    result.reserve(message.size() + message.size() / kLongestUnbrokenRun);
    qsizetype start = 0;
    while (start < message.size()) {
        qsizetype end = start;
        while (end < message.size() && !message[end].isSpace())
            ++end;
        const QString run = message.mid(start, end - start);
        if (run.size() <= kLongestUnbrokenRun) {
            result += run;
        } else {
            qsizetype since_break = 0;
            for (QChar c : run) {
                result += c;
                ++since_break;
                // A slash restarts the count: a 40-character run whose only slash is the 10th
                // character breaks there, and the 30 left need no other break.
                if (c == u'/' || since_break == kLongestUnbrokenRun) {
                    result += kZeroWidthSpace;
                    since_break = 0;
                }
            }
        }
        // Blanks are copied as they are. Each pass takes at least one character, so the loop ends.
        while (end < message.size() && message[end].isSpace())
            result += message[end++];
        start = end;
    }
    return result;
}

}  // namespace tessarine
