#include "platform/DecimalText.h"

#include <QLocale>
#include <cmath>

namespace plat {

QString formatDecimal(double value) {
    // Fifteen significant digits drop the noise of binary fractions (0.1 + 0.2 shows as 0,3).
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString formatFixed(double value, int decimals) {
    return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<double> parseDecimal(const QString &text) {
    QString plain = text.trimmed();
    // Only the comma separates decimals: "1.5" is refused rather than read as fifteen.
    if (plain.contains(QLatin1Char('.'))) return std::nullopt;
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> parseInteger(const QString &text) {
    bool ok = false;
    const int value = QLocale::c().toInt(text.trimmed(), &ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace plat
