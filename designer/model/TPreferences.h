#pragma once
#include <QString>
#include <cstdint>
#include <optional>

namespace veltora {

// The designer's user preferences, section "Preferences" of "zozedure.ini". The values are kept
// as the user typed them (decimals with a comma); the designer reads what it needs from them.
class TPreferences {
public:
    // The stored texts; a missing key gives its default.
    QString SaltoH = QStringLiteral("0,5");
    QString SaltoV = QStringLiteral("0,5");
    QString FatorEscala = QStringLiteral("0,5");
    QString NomeEscala = QStringLiteral("Metro");
    QString PontosDaLinha = QStringLiteral("9");
    bool OtimizaCopias = false;
    bool BaixaResRTF = false;

    static TPreferences Read();
    // Throws plat::Error when the settings file cannot be written.
    void Write() const;

    // What the designer uses: arrow-key steps in hundredths of a millimetre (both 50 when either
    // is no number), the measurement scale and its unit, the pen width of new lines.
    int32_t NudgeX() const;
    int32_t NudgeY() const;
    float ScaleFactor() const;
    const QString &ScaleUnit() const { return NomeEscala; }
    int DefaultLinePoints() const;
    bool OptimizeCopies() const { return OtimizaCopias; }

    // A decimal number as users type it here, "1,25"; no thousands separators.
    static std::optional<double> ParseNumber(const QString &text);
    // A whole number, "9"; "1,5" is none.
    static std::optional<int> ParseInteger(const QString &text);

private:
    std::optional<std::pair<int32_t, int32_t>> Nudges() const;
};

}  // namespace veltora
