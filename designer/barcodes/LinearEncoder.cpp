/*
 * Turns barcode data into a LinearSymbol, with bars and caption texts positioned in modules and
 * quiet zones included. The symbology table, indexed by library type, gives each type a name for
 * messages, a nominal module width and an encoder. Every encoder validates its data, throwing
 * plat::Error with a message. It then writes elements left to right with a ModuleWriter, which
 * starts after the left quiet zone and finishes by adding the right one. gs1CheckDigit serves the
 * EAN and UPC encoders here and BarcodeTypes.
 */
#include "designer/barcodes/LinearEncoder.h"
#include "platform/CodePage.h"
#include "platform/Error.h"
#include <array>
#include <cstring>
#include <vector>

namespace {

// Appends bars and spaces left to right, counting modules.
class ModuleWriter {
public:
    // FX starts at the left quiet zone, so every bar's left edge is measured from the symbol's own
    // left edge.
    ModuleWriter(LinearSymbol &symbol, int leftQuietZone) : FSymbol(symbol), FX(leftQuietZone) {}

    // Dark ('1') and light ('0') modules; neighbouring dark modules make one bar.
    void modules(const char *bits, bool guard = false)
    {
        for (const char *p = bits; *p; ++p) {
            if (*p == '1') {
                // A dark module touching the last bar widens it; for example, 0110 written from x
                // = 10 gives one bar at 11 of width 2. The widened bar keeps the guard flag it
                // started with.
                const bool extends = !FSymbol.bars.isEmpty() && FSymbol.bars.last().left + FSymbol.bars.last().width == FX;
                if (extends)
                    ++FSymbol.bars.last().width;
                else
                    FSymbol.bars.append({FX, 1, guard});
            }
            ++FX;
        }
    }
    // Element widths in modules ('1' to '4'), alternating bar and space, starting with a bar.
    void elements(const char *widths)
    {
        bool dark = true;
        for (const char *p = widths; *p; ++p, dark = !dark) {
            // Digits become widths; for example, 212222 is a 2-module bar, then spaces and bars of
            // 1, 2, 2, 2 and 2, for 11 modules in total.
            element(*p - '0', dark);
        }
    }
    void element(int width, bool dark)
    {
        // A light element only advances the position, and spaces are never stored.
        if (dark)
            FSymbol.bars.append({FX, width, false});
        FX += width;
    }
    int x() const { return FX; }
    // symbol.width therefore counts both quiet zones.
    void finish(int rightQuietZone) { FSymbol.width = FX + rightQuietZone; }

private:
    LinearSymbol &FSymbol;
    int FX;
};

[[noreturn]] void fail(const QString &message) { throw plat::Error(message); }

QString characterName(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    // Control bytes are named by number, so a tab gives "de código 9".
    if (byte < 32 || byte == 127)
        return QStringLiteral("de código %1").arg(byte);
    return QStringLiteral("\"%1\"").arg(plat::fromCp1252(c));
}

[[noreturn]] void failCharacter(const QString &name, char c)
{
    fail(QStringLiteral("O código de barras %1 não aceita o caractere %2").arg(name, characterName(c)));
}

void requireData(QByteArrayView data, const QString &name)
{
    // Empty data is refused here, because requireDigits on its own lets it through.
    if (data.isEmpty())
        fail(QStringLiteral("O código de barras %1 precisa de dados para codificar").arg(name));
}

void requireDigits(QByteArrayView data, const QString &name)
{
    for (const char c : data) {
        if (c < '0' || c > '9')
            fail(QStringLiteral("O código de barras %1 aceita somente dígitos").arg(name));
    }
}

// The digits of an EAN or UPC symbol with its check digit: the data without the check digit
// (which is computed) or with it (which must be right).
QByteArray withCheckDigit(QByteArrayView data, qsizetype length, const QString &name)
{
    requireDigits(data, name);
    // Data must have exactly length digits or one more. For example, EAN-8 data 1234567 gets check
    // digit 0: 7*3+6+5*3+4+3*3+2+1*3 = 60 and (10 - 0) % 10 = 0, giving 12345670.
    if (data.size() != length && data.size() != length + 1) {
        fail(QStringLiteral("O código de barras %1 precisa de %2 dígitos, ou %3 com o dígito verificador")
                 .arg(name).arg(length).arg(length + 1));
    }
    const char check = LinearEncoder::gs1CheckDigit(data.first(length));
    // A supplied check digit is compared with the computed one, so 12345671 fails with "o correto
    // é 0".
    if (data.size() == length + 1 && data.back() != check) {
        fail(QStringLiteral("Dígito verificador inválido no código de barras %1: o correto é %2")
                 .arg(name, QChar::fromLatin1(check)));
    }
    return data.first(length).toByteArray() + check;
}

// EAN and UPC symbol characters: set A (odd parity, "L"), set B (even parity, "G") and set C ("R").
constexpr std::array<const char *, 10> kSetA = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                                 "0110001", "0101111", "0111011", "0110111", "0001011"};
// Each entry is seven modules with '1' as dark, indexed by digit value.
constexpr std::array<const char *, 10> kSetB = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                                 "0111001", "0000101", "0010001", "0001001", "0010111"};
constexpr std::array<const char *, 10> kSetC = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                                 "1001110", "1010000", "1000100", "1001000", "1110100"};
// EAN-13: the sets of the left half, chosen by the leading digit.
constexpr std::array<const char *, 10> kEan13Sets = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                                     "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
// UPC-E with number system 0: the sets of the six digits, chosen by the check digit
// (number system 1 swaps A and B).
constexpr std::array<const char *, 10> kUpcESets = {"BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA",
                                                    "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB"};

// Every EAN and UPC digit is seven modules wide, and its caption spans exactly that.
constexpr int kEanDigitWidth = 7;
constexpr const char *kNormalGuard = "101";
constexpr const char *kCentreGuard = "01010";

void eanDigit(ModuleWriter &writer, char digit, char set, bool guard = false)
{
    const int d = digit - '0';
    // Any set letter other than A or B picks set C.
    const auto &table = set == 'A' ? kSetA : set == 'B' ? kSetB : kSetC;
    writer.modules(table[d], guard);
}

void caption(LinearSymbol &symbol, QChar digit, int left, int right)
{
    symbol.captions.append({QString(digit), left, right});
}

LinearSymbol encodeEan8(QByteArrayView data, const QString &name)
{
    // The layout is a 7-module quiet zone, guard, four set A digits, centre guard, four set C
    // digits, guard and quiet zone: 7+3+28+5+28+3+7 = 81 modules.
    const QByteArray digits = withCheckDigit(data, 7, name);
    LinearSymbol symbol;
    ModuleWriter writer(symbol, 7);
    writer.modules(kNormalGuard, true);
    for (int i = 0; i < 8; ++i) {
        // The centre guard is written before the fifth digit's caption, so that caption starts
        // after the guard.
        if (i == 4)
            writer.modules(kCentreGuard, true);
        caption(symbol, QChar::fromLatin1(digits[i]), writer.x(), writer.x() + kEanDigitWidth);
        eanDigit(writer, digits[i], i < 4 ? 'A' : 'C');
    }
    writer.modules(kNormalGuard, true);
    writer.finish(7);
    return symbol;
}

// EAN-13, and UPC-A as the EAN-13 symbol with a leading zero. UPC-A prints its first and last
// digits in the quiet zones, and their bars reach down as far as the guards.
LinearSymbol encodeEan13Layout(const QByteArray &digits13, bool upcA)
{
    LinearSymbol symbol;
    // EAN-13 uses 11 and 7 quiet modules and UPC-A uses 9 and 9; with the 95 modules of guards and
    // digits, both come to 113.
    const int quietLeft = upcA ? 9 : 11;
    const int quietRight = upcA ? 9 : 7;
    const int firstUnder = upcA ? 2 : 1;  // the digits before it are printed in the left quiet zone
    const int lastUnder = upcA ? 11 : 12;
    // The digit before firstUnder is printed in the left quiet zone: EAN-13's leading digit, or
    // UPC-A's first digit after the added zero.
    caption(symbol, QChar::fromLatin1(digits13[firstUnder - 1]), 0, quietLeft - 1);
    ModuleWriter writer(symbol, quietLeft);
    // The leading digit has no bars of its own; it only chooses the set pattern of the six left
    // digits, which is why the loop starts at 1.
    const char *sets = kEan13Sets[digits13[0] - '0'];
    writer.modules(kNormalGuard, true);
    for (int i = 1; i < 13; ++i) {
        if (i == 7)
            writer.modules(kCentreGuard, true);
        const bool under = i >= firstUnder && i <= lastUnder;
        if (under)
            caption(symbol, QChar::fromLatin1(digits13[i]), writer.x(), writer.x() + kEanDigitWidth);
        // Digits without a caption under them, which are UPC-A's first and last, get guard-height
        // bars.
        eanDigit(writer, digits13[i], i < 7 ? sets[i - 1] : 'C', !under);
    }
    writer.modules(kNormalGuard, true);
    if (upcA)
        caption(symbol, QChar::fromLatin1(digits13[12]), writer.x() + 1, writer.x() + quietRight);
    writer.finish(quietRight);
    return symbol;
}

LinearSymbol encodeEan13(QByteArrayView data, const QString &name)
{
    return encodeEan13Layout(withCheckDigit(data, 12, name), false);
}

LinearSymbol encodeUpcA(QByteArrayView data, const QString &name)
{
    // Prepending 0 gives the 13-digit form, and leading digit 0 selects set A for all six left
    // digits.
    return encodeEan13Layout('0' + withCheckDigit(data, 11, name), true);
}

// The UPC-A number that a zero-suppressed UPC-E number stands for (without check digit).
QByteArray expandUpcE(char numberSystem, QByteArrayView six)
{
    const QByteArray s = six.toByteArray();
    QByteArray body;
    // For example, 123450 expands to 12, 0, 0000, 345; 123453 to 123, 00000, 45; 123454 to 1234,
    // 00000, 5; and 123455 to 12345, 0000, 5. Putting the number system in front gives eleven
    // digits.
    switch (s[5]) {
    case '0': case '1': case '2': body = s.left(2) + s[5] + "0000" + s.mid(2, 3); break;
    case '3': body = s.left(3) + "00000" + s.mid(3, 2); break;
    case '4': body = s.left(4) + "00000" + s[4]; break;
    default: body = s.left(5) + "0000" + s[5]; break;
    }
    return numberSystem + body;
}

// UPC-E data: six digits (number system 0), seven (number system and six digits) or eight
// (with the check digit, which must be right).
LinearSymbol encodeUpcE(QByteArrayView data, const QString &name)
{
    requireDigits(data, name);
    if (data.size() < 6 || data.size() > 8)
        fail(QStringLiteral("O código de barras %1 precisa de 6, 7 ou 8 dígitos").arg(name));
    // Six digits imply number system 0. With seven or eight, the first digit is the number system
    // and the next six are the data.
    const char numberSystem = data.size() == 6 ? '0' : data[0];
    if (numberSystem != '0' && numberSystem != '1')
        fail(QStringLiteral("O código de barras %1 aceita somente os sistemas de numeração 0 e 1").arg(name));
    const QByteArrayView six = data.size() == 6 ? data : data.sliced(1, 6);
    QByteArray upcA = expandUpcE(numberSystem, six);
    // An eighth digit is the check digit, validated by withCheckDigit against the expanded UPC-A
    // number.
    if (data.size() == 8)
        upcA += data.back();
    upcA = withCheckDigit(upcA, 11, name);
    const char check = upcA.back();

    LinearSymbol symbol;
    ModuleWriter writer(symbol, 9);
    caption(symbol, QChar::fromLatin1(numberSystem), 0, 8);
    writer.modules(kNormalGuard, true);
    // The check digit has no bars: it is carried only by the set pattern of the six digits and
    // printed in the right quiet zone.
    const char *sets = kUpcESets[check - '0'];
    for (int i = 0; i < 6; ++i) {
        char set = sets[i];
        if (numberSystem == '1')
            set = set == 'A' ? 'B' : 'A';
        caption(symbol, QChar::fromLatin1(six[i]), writer.x(), writer.x() + kEanDigitWidth);
        eanDigit(writer, six[i], set);
    }
    // The UPC-E end guard is six modules, so the width is 9+3+42+6+7 = 67.
    writer.modules("010101", true);
    caption(symbol, QChar::fromLatin1(check), writer.x() + 1, writer.x() + 7);
    writer.finish(7);
    return symbol;
}

// Printable text of the data for the line under the bars.
QString captionText(QByteArrayView data)
{
    QString text = plat::fromCp1252(data);
    // Control characters are dropped, so a tab in Code 128 A data is encoded but not printed.
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return text;
}

void captionUnderBars(LinearSymbol &symbol, QByteArrayView data, int quietZone)
{
    // Reads symbol.width, so it must run after finish.
    symbol.captions.append({captionText(data), quietZone, symbol.width - quietZone});
}

// Narrow and wide elements: wide is three modules.
void narrowWide(ModuleWriter &writer, const char *pattern, bool startDark)
{
    bool dark = startDark;
    for (const char *p = pattern; *p; ++p, dark = !dark)
        writer.element(*p == 'w' ? 3 : 1, dark);
}

constexpr const char *kCode39Alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
constexpr std::array<const char *, 44> kCode39 = {
    "nnnwwnwnn", "wnnwnnnnw", "nnwwnnnnw", "wnwwnnnnn", "nnnwwnnnw", "wnnwwnnnn", "nnwwwnnnn", "nnnwnnwnw",
    "wnnwnnwnn", "nnwwnnwnn", "wnnnnwnnw", "nnwnnwnnw", "wnwnnwnnn", "nnnnwwnnw", "wnnnwwnnn", "nnwnwwnnn",
    "nnnnnwwnw", "wnnnnwwnn", "nnwnnwwnn", "nnnnwwwnn", "wnnnnnnww", "nnwnnnnww", "wnwnnnnwn", "nnnnwnnww",
    "wnnnwnnwn", "nnwnwnnwn", "nnnnnnwww", "wnnnnnwwn", "nnwnnnwwn", "nnnnwnwwn", "wwnnnnnnw", "nwwnnnnnw",
    "wwwnnnnnn", "nwnnwnnnw", "wwnnwnnnn", "nwwnwnnnn", "nwnnnnwnw", "wwnnnnwnn", "nwwnnnwnn", "nwnwnwnnn",
    "nwnwnnnwn", "nwnnnwnwn", "nnnwnwnwn", "nwnnwnwnn"};
constexpr int kCode39StartStop = 43;

LinearSymbol encodeCode39(QByteArrayView data, const QString &name)
{
    requireData(data, name);
    std::vector<int> values;
    for (const char c : data) {
        // A NUL is rejected before strchr, which would match it to the string's terminator. '*' is
        // refused as data because it is kept for start and stop.
        const char *found = c ? std::strchr(kCode39Alphabet, c) : nullptr;
        if (!found || *found == '*')
            failCharacter(name, c);
        // Position in the alphabet is the pattern index; for example, A gives 10.
        values.push_back(static_cast<int>(found - kCode39Alphabet));
    }
    LinearSymbol symbol;
    ModuleWriter writer(symbol, 10);
    narrowWide(writer, kCode39[kCode39StartStop], true);
    for (const int v : values) {
        // A one-module space separates consecutive characters, including the one after the start
        // character.
        writer.element(1, false);
        narrowWide(writer, kCode39[v], true);
    }
    writer.element(1, false);
    narrowWide(writer, kCode39[kCode39StartStop], true);
    writer.finish(10);
    captionUnderBars(symbol, data, 10);
    return symbol;
}

constexpr std::array<const char *, 10> kInterleaved = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                                       "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};

LinearSymbol encodeInterleaved2of5(QByteArrayView data, const QString &name)
{
    requireData(data, name);
    requireDigits(data, name);
    // Digits are encoded in pairs, the first as five bars and the second as the five spaces
    // between them, so the count must be even.
    if (data.size() % 2 != 0)
        fail(QStringLiteral("O código de barras %1 precisa de um número par de dígitos").arg(name));
    LinearSymbol symbol;
    ModuleWriter writer(symbol, 10);
    // The start is four narrow elements beginning with a bar; the stop is a wide bar, a narrow
    // space and a narrow bar.
    narrowWide(writer, "nnnn", true);
    for (qsizetype i = 0; i < data.size(); i += 2) {
        const char *bars = kInterleaved[data[i] - '0'];
        const char *spaces = kInterleaved[data[i + 1] - '0'];
        for (int k = 0; k < 5; ++k) {
            writer.element(bars[k] == 'w' ? 3 : 1, true);
            writer.element(spaces[k] == 'w' ? 3 : 1, false);
        }
    }
    narrowWide(writer, "wnn", true);
    writer.finish(10);
    captionUnderBars(symbol, data, 10);
    return symbol;
}

// Code 128 symbol characters 0 to 105 as element widths, and the stop character.
constexpr std::array<const char *, 106> kCode128 = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232"};
constexpr const char *kCode128Stop = "2331112";
constexpr int kCode128StartA = 103;

// One code set for the whole symbol, as the type asks: no shifts or changes of code set.
LinearSymbol encodeCode128(QByteArrayView data, const QString &name, int set)
{
    requireData(data, name);
    // The start value is 103 plus the set: 103 for A, 104 for B and 105 for C.
    std::vector<int> values{kCode128StartA + set};
    if (set == 2) {
        requireDigits(data, name);
        if (data.size() % 2 != 0)
            fail(QStringLiteral("O código de barras %1 precisa de um número par de dígitos").arg(name));
        // Set C packs two digits per value, so 1234 gives 12 and 34.
        for (qsizetype i = 0; i < data.size(); i += 2)
            values.push_back((data[i] - '0') * 10 + (data[i + 1] - '0'));
    } else {
        for (const char c : data) {
            const auto byte = static_cast<unsigned char>(c);
            // Set A maps bytes 0 to 31 to values 64 to 95 and bytes 32 to 95 to values 0 to 63, so
            // a tab (9) gives 73. Set B maps 32 to 127 to 0 to 95, so 'a' (97) gives 65. Bytes
            // from 128 up fail in both.
            if (set == 0 && byte < 96)
                values.push_back(byte < 32 ? byte + 64 : byte - 32);
            else if (set == 1 && byte >= 32 && byte < 128)
                values.push_back(byte - 32);
            else
                failCharacter(name, c);
        }
    }
    // The checksum is the start value plus each data value times its position, modulo 103. For
    // example, set B data AB gives 104 + 33*1 + 34*2 = 205, and 205 % 103 = 102.
    int sum = values[0];
    for (size_t i = 1; i < values.size(); ++i)
        sum += values[i] * static_cast<int>(i);
    values.push_back(sum % 103);

    LinearSymbol symbol;
    ModuleWriter writer(symbol, 10);
    for (const int v : values)
        writer.elements(kCode128[v]);
    // The stop pattern has seven elements; every other pattern has six.
    writer.elements(kCode128Stop);
    writer.finish(10);
    captionUnderBars(symbol, data, 10);
    return symbol;
}

struct Symbology {
    const char *name;  // UTF-8, for messages
    double moduleMm;
    LinearSymbol (*encode)(QByteArrayView data, const QString &name);
};

// Module widths at size step 2: EAN and UPC at their nominal 0.33 mm (magnification 100 %), the
// others at 0.254 mm (10 mil), which keeps long Code 128 and Code 39 symbols within a label.
constexpr double kRetailModuleMm = 0.33;
constexpr double kIndustrialModuleMm = 0.254;

// The index is the library type. Slot 6 is empty, so symbology() refuses type 6.
constexpr std::array<Symbology, 10> kSymbologies = {{
    {"EAN 8", kRetailModuleMm, encodeEan8},
    {"EAN 13", kRetailModuleMm, encodeEan13},
    {"UPC A", kRetailModuleMm, encodeUpcA},
    {"UPC E", kRetailModuleMm, encodeUpcE},
    {"Code 39", kIndustrialModuleMm, encodeCode39},
    {"Intercalado 2 em 5", kIndustrialModuleMm, encodeInterleaved2of5},
    {nullptr, 0.0, nullptr},
    {"Code 128 A", kIndustrialModuleMm, [](QByteArrayView d, const QString &n) { return encodeCode128(d, n, 0); }},
    {"Code 128 B", kIndustrialModuleMm, [](QByteArrayView d, const QString &n) { return encodeCode128(d, n, 1); }},
    {"Code 128 C", kIndustrialModuleMm, [](QByteArrayView d, const QString &n) { return encodeCode128(d, n, 2); }},
}};

const Symbology &symbology(int libraryType)
{
    // Refuses types out of range and the empty slot, before any table entry is used.
    if (libraryType < 0 || libraryType >= static_cast<int>(kSymbologies.size()) || !kSymbologies[libraryType].encode)
        fail(QStringLiteral("Tipo de código de barras desconhecido: %1").arg(libraryType));
    return kSymbologies[libraryType];
}

}  // namespace

LinearSymbol LinearEncoder::encode(int libraryType, QByteArrayView data)
{
    const Symbology &s = symbology(libraryType);
    // The display name is passed to the encoder only for its error messages.
    return s.encode(data, QString::fromUtf8(s.name));
}

double LinearEncoder::nominalModuleMm(int libraryType)
{
    return symbology(libraryType).moduleMm;
}

char LinearEncoder::gs1CheckDigit(QByteArrayView digits)
{
    int sum = 0;
    int weight = 3;
    // Weights alternate 3, 1 from the rightmost digit, and weight = 4 - weight swaps 3 and 1. No
    // digit check is done here; withCheckDigit and BarcodeTypes::Ean14CheckDigit check first.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += (digits[i] - '0') * weight;
        weight = 4 - weight;
    }
    // The inner % 10 turns a sum that is already a multiple of 10 into check digit 0 rather than
    // 10, so empty input gives '0'.
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}
