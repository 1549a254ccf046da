#pragma once
#include <QString>
#include <optional>

namespace plat {

// Numbers as the user sees and types them: the Brazilian comma whatever the locale says.
// The shortest form that reads back as the same number ("0,5", "215,9", "12").
QString formatDecimal(double value);
// A fixed number of decimals ("210,00").
QString formatFixed(double value, int decimals);
// Leading and trailing blanks are ignored; a point, a group separator or anything else that is
// not a plain decimal number with an optional comma gives none.
std::optional<double> parseDecimal(const QString &text);
std::optional<int> parseInteger(const QString &text);

}  // namespace plat
