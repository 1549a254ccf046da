/*
 * Loads and saves the designer's preferences as texts in the "Preferences" section of an ini file
 * in the settings folder, and turns those texts into the numbers the designer uses. Read starts
 * from a default-constructed object, so any key the file lacks keeps its member default. Parsing
 * uses a Brazilian Portuguese locale that refuses group separators, so the comma is the decimal
 * mark. Each numeric accessor falls back to the default text's value when the stored text does not
 * parse.
 */
#include "designer/model/TPreferences.h"

#include "platform/Folders.h"
#include "platform/IniFile.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace veltora {

namespace {

const QString Section = QStringLiteral("Preferences");

// Each call builds a new IniFile over the same settings file, so Read and Write do not share one.
plat::IniFile settings() { return plat::IniFile(plat::settingsFile(QStringLiteral("zozedure.ini"))); }

QLocale userLocale() {
    // This locale makes the comma the decimal mark, so "1,25" parses as 1.25.
    QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    // With this option, "1.000" fails instead of reading as 1000.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    return locale;
}

// A step in hundredths of a millimetre: the whole part of millimetres x 100. The tiny allowance
// keeps "0,29" at 29 although 0.29 x 100 falls just short of it in binary.
std::optional<int32_t> hundredths(const QString &millimetres) {
    const std::optional<double> value = TPreferences::ParseNumber(millimetres);
    if (!value)
        return std::nullopt;
    // trunc cuts toward zero, and the allowance takes the value's sign, so "1,257" gives 125 and
    // "-0,29" gives -29.
    const double scaled = std::trunc(*value * 100 + (*value < 0 ? -1e-9 : 1e-9));
    // Values outside the int32 range give no step rather than an out-of-range cast; for example,
    // "30000000" scales to 3e9.
    if (std::abs(scaled) > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(scaled);
}

}  // namespace

TPreferences TPreferences::Read() {
    const plat::IniFile file = settings();
    TPreferences p;
    p.SaltoH = file.readString(Section, QStringLiteral("SaltoH"), p.SaltoH);
    p.SaltoV = file.readString(Section, QStringLiteral("SaltoV"), p.SaltoV);
    p.FatorEscala = file.readString(Section, QStringLiteral("FatorEscala"), p.FatorEscala);
    p.NomeEscala = file.readString(Section, QStringLiteral("NomeEscala"), p.NomeEscala);
    p.PontosDaLinha = file.readString(Section, QStringLiteral("PontosDaLinha"), p.PontosDaLinha);
    p.OtimizaCopias = file.readBool(Section, QStringLiteral("OtimizaCopias"), p.OtimizaCopias);
    p.BaixaResRTF = file.readBool(Section, QStringLiteral("BaixaResRTF"), p.BaixaResRTF);
    return p;
}

void TPreferences::Write() const {
    // The flags are stored as "1" and "0".
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    settings().writeStrings(Section, {{QStringLiteral("SaltoH"), SaltoH},
                                      {QStringLiteral("SaltoV"), SaltoV},
                                      {QStringLiteral("FatorEscala"), FatorEscala},
                                      {QStringLiteral("NomeEscala"), NomeEscala},
                                      {QStringLiteral("PontosDaLinha"), PontosDaLinha},
                                      {QStringLiteral("OtimizaCopias"), flag(OtimizaCopias)},
                                      {QStringLiteral("BaixaResRTF"), flag(BaixaResRTF)}});
}

// Both texts must parse. If either fails, NudgeX and NudgeY both fall back to 50 together.
std::optional<std::pair<int32_t, int32_t>> TPreferences::Nudges() const {
    const std::optional<int32_t> x = hundredths(SaltoH);
    const std::optional<int32_t> y = hundredths(SaltoV);
    if (!x || !y)
        return std::nullopt;
    return std::pair(*x, *y);
}

// 50 hundredths is the 0.5 mm of the default "0,5".
int32_t TPreferences::NudgeX() const { return Nudges() ? Nudges()->first : 50; }
int32_t TPreferences::NudgeY() const { return Nudges() ? Nudges()->second : 50; }

float TPreferences::ScaleFactor() const {
    const std::optional<double> factor = ParseNumber(FatorEscala);
    // The default "0,5" parses, so this dereference gets 0.5.
    const double fallback = *ParseNumber(TPreferences().FatorEscala);
    // Values beyond float range would become infinite when narrowed, so they also take the
    // default.
    if (!factor || std::abs(*factor) > std::numeric_limits<float>::max())
        return static_cast<float>(fallback);
    return static_cast<float>(*factor);
}

int TPreferences::DefaultLinePoints() const {
    // "1,5", an empty text or any non-integer gives the default 9.
    return ParseInteger(PontosDaLinha).value_or(*ParseInteger(TPreferences().PontosDaLinha));
}

std::optional<double> TPreferences::ParseNumber(const QString &text) {
    bool ok = false;
    // Surrounding spaces are ignored. An empty text leaves ok false.
    const double value = userLocale().toDouble(text.trimmed(), &ok);
    // Infinite or NaN results count as no number.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> TPreferences::ParseInteger(const QString &text) {
    bool ok = false;
    const int value = userLocale().toInt(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

}  // namespace veltora
