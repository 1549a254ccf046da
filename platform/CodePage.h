#pragma once
#include <QByteArray>
#include <QString>

namespace plat {

// Windows code page 1252, lossless for all 256 bytes: the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 code points of the same value.
QString fromCp1252(QByteArrayView bytes);
QChar fromCp1252(char byte);

// Characters outside the code page become '?', as the ANSI conversion does.
QByteArray toCp1252(QStringView text);
char toCp1252(QChar ch);

}  // namespace plat
