#pragma once

// File names on this system are byte strings. Most are UTF-8, but nothing makes them so, and a
// name that is not must still reach the very file it names. QFile::encodeName and decodeName
// turn such bytes into U+FFFD for good, so every path the file layer hands to the system, and
// every name it reads from a folder or a command line, crosses between QString and bytes here.
//
// Each byte of a sequence that is not valid UTF-8 becomes one of the lone surrogates
// U+DC80..U+DCFF, which valid UTF-8 never yields, and turns back into that byte on the way out:
// EncodePath(DecodePath(b)) == b for any bytes b, and a valid UTF-8 name decodes exactly as Qt
// decodes it. Such a path must not go through Qt's own file classes, which would encode it
// with U+FFFD again.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace tessarine {

QString DecodePath(QByteArrayView bytes);

QByteArray EncodePath(const QString& path);

// The path as a message shows it: each byte that is no UTF-8 and each control character as
// "\xNN" (lowercase hexadecimal), so that a message names the file readably and on one line.
QString ShownPath(const QString& path);

// The path with the current folder in front when it is relative, the current folder read as
// bytes; the path unchanged when the current folder cannot be read.
QString AbsolutePath(const QString& path);

}  // namespace tessarine
