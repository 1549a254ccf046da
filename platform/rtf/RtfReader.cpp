#include "platform/rtf/RtfReader.h"

#include "platform/CodePage.h"
#include "platform/rtf/Rtf.h"

#include <QByteArray>
#include <algorithm>
#include <climits>

namespace plat {
namespace {

// Destinations whose content is not text of the document.
const char *const kSkippedDestinations[] = {
    "annotation", "atnid", "author", "bkmkend", "bkmkstart", "buptim", "colorschememapping", "comment",
    "creatim", "datastore", "doccomm", "falt", "filetbl", "fldinst", "footer", "footerf", "footerl",
    "footerr", "footnote", "generator", "header", "headerf", "headerl", "headerr", "info", "keywords",
    "latentstyles", "listoverridetable", "listtable", "nonshppict", "object", "operator", "panose",
    "pict", "pntext", "printim", "private", "revtbl", "revtim", "rsidtbl", "stylesheet", "subject",
    "tc", "themedata", "title", "txe", "xe", "xmlnstbl"};

// Exact, case-sensitive match against the list.
bool isSkippedDestination(const QByteArray &word) {
    return std::any_of(std::begin(kSkippedDestinations), std::end(kSkippedDestinations),
                       [&](const char *d) { return word == d; });
}

bool isUnderline(const QByteArray &word) {
    static const char *const words[] = {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave",
                                        "ulldash", "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd",
                                        "ulthldash", "ululdbwave", "ulw", "ulwave"};
    return std::any_of(std::begin(words), std::end(words), [&](const char *w) { return word == w; });
}

// Returns -1 for anything that is not a hex digit, which ends an \' escape.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

RtfReader::RtfReader(double defaultPointSize) : FDefaultPointSize(defaultPointSize) {}

QList<RtfParagraph> RtfReader::read(QByteArrayView rtf) {
    // Starts with one empty paragraph, so text before any \par has somewhere to go.
    FParagraphs = {RtfParagraph{}};
    const qsizetype n = rtf.size();
    qsizetype i = 0;
    while (i < n && !FDone) {
        const char c = rtf[i++];
        if (c == '{') {
            FSkipCount = 0;
            beginGroup();
        } else if (c == '}') {
            FSkipCount = 0;
            endGroup();
        } else if (c == '\\') {
            // A backslash as the last byte is dropped.
            if (i >= n) break;
            const char next = rtf[i];
            if (isLetter(next)) {
                const qsizetype start = i;
                while (i < n && isLetter(rtf[i])) ++i;
                const QByteArray word = rtf.sliced(start, i - start).toByteArray();
                bool hasParam = false;
                bool negative = false;
                long long value = 0;
                // A '-' counts as a sign only when a digit follows, so "\li-" has no parameter.
                if (i < n && rtf[i] == '-' && i + 1 < n && isDigit(rtf[i + 1])) {
                    negative = true;
                    ++i;
                }
                while (i < n && isDigit(rtf[i])) {
                    hasParam = true;
                    // Capping at 2^31 keeps an overlong run of digits from overflowing. The value
                    // is then clamped to int, so "\fs99999999999" gives INT_MAX and a parameter of
                    // -2147483648 stays INT_MIN.
                    value = std::min<long long>(value * 10 + (rtf[i] - '0'), 1LL << 31);
                    ++i;
                }
                // A single space after a control word is its delimiter, not text.
                if (i < n && rtf[i] == ' ') ++i;
                const long long signedValue = negative ? -value : value;
                const int param = int(std::clamp<long long>(signedValue, INT_MIN, INT_MAX));
                if (word == "bin") {
                    // Binary data: skip it whole, never beyond the end.
                    i += std::min<qsizetype>(std::max(param, 0), n - i);
                } else if (!consumeUnicodeFallback()) {
                    controlWord(word, hasParam, param);
                }
            } else if (next == '\'') {
                ++i;
                // Up to two hex digits; an escape cut short or without digits gives no character.
                int byte = 0;
                int digits = 0;
                // "\'e9" gives byte 0xE9, decoded through code page 1252. "\'4" followed by a
                // non-hex character or the end gives no character.
                while (digits < 2 && i < n && hexValue(rtf[i]) >= 0) {
                    byte = byte * 16 + hexValue(rtf[i++]);
                    ++digits;
                }
                if (digits == 2 && !consumeUnicodeFallback()) character(fromCp1252(char(byte)));
            } else {
                ++i;
                if (!consumeUnicodeFallback()) controlSymbol(next);
            }
        } else if (c == '\r' || c == '\n' || c == '\0') {
            continue;
        } else if (!consumeUnicodeFallback()) {
            character(fromCp1252(c));
        }
    }
    // A last paragraph without its mark takes the properties in force where the text ends; the
    // mark of a last paragraph opens no new one.
    if (!FDone && !FParagraphPending) closeParagraph(FParagraphs.last());
    // A pending paragraph is never appended, so a trailing \par adds no empty paragraph.
    FParagraphPending = false;
    return FParagraphs;
}

bool RtfReader::consumeUnicodeFallback() {
    if (FSkipCount <= 0) return false;
    --FSkipCount;
    return true;
}

// Beyond MaxDepth the group keeps its outer state. Counting the deep groups lets their closing
// braces pop nothing.
void RtfReader::beginGroup() {
    if (FStack.size() >= MaxDepth) {
        ++FOverflowDepth;
        return;
    }
    FStack.push_back(FState);
}

void RtfReader::endGroup() {
    if (FOverflowDepth > 0) {
        --FOverflowDepth;
        return;
    }
    if (FStack.empty()) {
        FDone = true;  // a closing brace without its opening one
        return;
    }
    // A font entry whose name has no terminating ';' is committed when its group closes.
    if (FState.destination == Destination::FontTable) commitFont();
    // When the outermost group closes, the last paragraph takes the state inside it, before that
    // state is popped.
    if (FStack.size() == 1 && !FParagraphPending) closeParagraph(FParagraphs.last());  // the text ends
    // Paragraph numbering is a destination of its own whose result belongs to the paragraph.
    const bool numbering = FState.destination == Destination::Numbering;
    const bool bullet = FState.bullet;
    FState = FStack.back();
    FStack.pop_back();
    // Popping restores every property of the numbering group except the bullet flag, which is
    // carried into the enclosing paragraph state.
    if (numbering && FState.destination != Destination::Numbering) FState.bullet = bullet;
    if (FStack.empty()) FDone = true;  // the closing brace of the whole text
}

// The first definition of a font number wins. Entries without a number or with a blank name are
// dropped.
void RtfReader::commitFont() {
    const QString name = FFontName.trimmed();
    if (FFontNumber >= 0 && !name.isEmpty() && !FFonts.contains(FFontNumber)) FFonts.insert(FFontNumber, name);
    FFontNumber = -1;
    FFontName.clear();
}

void RtfReader::controlWord(const QByteArray &word, bool hasParam, int param) {
    const Destination dest = FState.destination;
    if (dest == Destination::Skip) {
        // Only the first word after \* is checked: \*\pn in text becomes numbering, and anything
        // else stays skipped.
        if (FState.optional && word == "pn") FState.destination = Destination::Numbering;
        FState.optional = false;
        return;
    }
    if (dest == Destination::Numbering) {
        // Only \pnlvlblt matters in numbering; it marks the paragraph as bulleted.
        if (word == "pnlvlblt") FState.bullet = true;
        return;
    }
    if (isSkippedDestination(word)) {
        FState.destination = Destination::Skip;
        return;
    }
    // Each \f commits the previous entry before starting the next one, and the name is gathered by
    // character().
    if (dest == Destination::FontTable) {
        if (word == "f") {
            commitFont();
            FFontNumber = param;
        }
        return;
    }
    if (dest == Destination::ColorTable) {
        const int component = std::clamp(param, 0, 255);
        if (word == "red") FRed = component;
        else if (word == "green") FGreen = component;
        else if (word == "blue") FBlue = component;
        return;
    }

    // "\b" and "\b1" turn a property on, and "\b0" turns it off.
    const bool on = !hasParam || param != 0;
    if (word == "fonttbl") {
        FState.destination = Destination::FontTable;
    } else if (word == "colortbl") {
        FState.destination = Destination::ColorTable;
        FColors.clear();
        FRed = FGreen = FBlue = -1;
    } else if (word == "deff") {
        // The default font is used when no \f has been given and again after \plain.
        FDefaultFont = param;
        if (FState.font < 0) FState.font = param;
    } else if (word == "par" || word == "row" || word == "page" || word == "sect") {
        endParagraph();
    } else if (word == "line") {
        character(QChar::LineSeparator);
    } else if (word == "tab" || word == "cell") {
        character(QLatin1Char('\t'));
    } else if (word == "u") {
        // Negative values wrap into 16 bits: -4064 gives 61472. A zero or out-of-range value
        // inserts nothing, but the fallback count is still set.
        if (param >= -32768 && param <= 65535 && param != 0) character(QChar(char16_t(param < 0 ? param + 65536 : param)));
        FSkipCount = FState.unicodeSkip;
    } else if (word == "uc") {
        FState.unicodeSkip = std::clamp(param, 0, 16);
    } else if (word == "emdash") {
        character(QChar(0x2014));
    } else if (word == "endash") {
        character(QChar(0x2013));
    } else if (word == "bullet") {
        character(QChar(0x2022));
    } else if (word == "lquote") {
        character(QChar(0x2018));
    } else if (word == "rquote") {
        character(QChar(0x2019));
    } else if (word == "ldblquote") {
        character(QChar(0x201C));
    } else if (word == "rdblquote") {
        character(QChar(0x201D));
    } else if (word == "plain") {
        resetCharacterState();
    } else if (word == "pard") {
        // Resets only paragraph properties; character formatting stays as it was.
        FState.alignment = Qt::AlignLeft;
        FState.indents = {};
        FState.bullet = false;
    } else if (word == "fi") {
        FState.indents.firstLine = std::clamp(param, -MaxIndentTwips, MaxIndentTwips);
    } else if (word == "li") {
        FState.indents.left = std::clamp(param, -MaxIndentTwips, MaxIndentTwips);
    } else if (word == "ri") {
        FState.indents.right = std::clamp(param, -MaxIndentTwips, MaxIndentTwips);
    } else if (word == "pn") {
        FState.destination = Destination::Numbering;
    } else if (word == "ql") {
        FState.alignment = Qt::AlignLeft;
    } else if (word == "qc") {
        FState.alignment = Qt::AlignHCenter;
    } else if (word == "qr") {
        FState.alignment = Qt::AlignRight;
    } else if (word == "qj") {
        FState.alignment = Qt::AlignJustify;
    } else if (word == "f") {
        FState.font = param;
    } else if (word == "fs") {
        // Half points: \fs24 is 12 points. A zero or missing value means the default size, and the
        // cap of 3276 half points is 1638 points.
        FState.halfPoints = hasParam && param > 0 ? std::min(param, 3276) : 0;
    } else if (word == "b") {
        FState.bold = on;
    } else if (word == "i") {
        FState.italic = on;
    } else if (isUnderline(word)) {
        FState.underline = on;
    } else if (word == "ulnone") {
        FState.underline = false;
    } else if (word == "strike" || word == "striked") {
        FState.strikeOut = on;
    } else if (word == "cf") {
        // Colour index 0 means automatic: currentFormat only uses indexes above 0.
        FState.color = param;
    }
}

void RtfReader::controlSymbol(char symbol) {
    switch (symbol) {
    case '*':
        // optional is set only in text, so a \* inside a skipped or table destination cannot turn
        // a later \pn into numbering.
        if (FState.destination == Destination::Text) FState.optional = true;
        FState.destination = Destination::Skip;
        break;
    case '\\':
    case '{':
    case '}':
        character(QLatin1Char(symbol));
        break;
    case '~':
        character(QChar(0x00A0));
        break;
    case '_':
        character(QChar(0x2011));
        break;
    case '\r':
    case '\n':
        // A backslash followed by a raw line end is a paragraph mark.
        if (FState.destination == Destination::Text) endParagraph();
        break;
    default:
        break;  // optional hyphens, formula and index marks have no text
    }
}

void RtfReader::character(QChar ch) {
    switch (FState.destination) {
    case Destination::Skip:
    case Destination::Numbering:
        // Text in a skipped or numbering group clears optional, so a \pn that comes after text is
        // not taken as numbering.
        FState.optional = false;
        break;
    case Destination::FontTable:
        if (ch == QLatin1Char(';'))
            commitFont();
        else
            FFontName += ch;
        break;
    case Destination::ColorTable:
        if (ch == QLatin1Char(';')) {
            // An entry that gives no component is automatic (an invalid QColor), and missing
            // components count as 0: "\red255;" gives (255, 0, 0).
            const bool automatic = FRed < 0 && FGreen < 0 && FBlue < 0;
            FColors.append(automatic ? QColor() : QColor(std::max(FRed, 0), std::max(FGreen, 0), std::max(FBlue, 0)));
            FRed = FGreen = FBlue = -1;
        }
        break;
    case Destination::Text:
        textCharacter(ch);
        break;
    }
}

void RtfReader::textCharacter(QChar ch) {
    // Only characters a text box can hold: control characters and embedded-object marks are
    // dropped, a paragraph separator inside a paragraph is a line break.
    if (ch == QChar::ParagraphSeparator) ch = QChar::LineSeparator;
    if ((ch.unicode() < 0x20 && ch != QLatin1Char('\t')) || ch == QChar::ObjectReplacementCharacter) return;
    RtfParagraph &p = paragraph();
    const RtfCharFormat format = currentFormat();
    // Consecutive characters with an equal format extend the last run instead of starting a new
    // one.
    if (p.runs.isEmpty() || !(p.runs.last().format == format)) p.runs.append({QString(), format});
    p.runs.last().text += ch;
}

// Opens a pending paragraph only when something is written to it, so a mark at the end creates no
// empty paragraph.
RtfParagraph &RtfReader::paragraph() {
    if (FParagraphPending) {
        FParagraphs.append(RtfParagraph{});
        FParagraphPending = false;
    }
    return FParagraphs.last();
}

// Marks inside non-text destinations, such as a table or a skipped group, are ignored.
void RtfReader::endParagraph() {
    if (FState.destination != Destination::Text) return;
    closeParagraph(paragraph());
    FParagraphPending = true;
}

// A paragraph's properties are those in force at its mark, wherever in the paragraph they were
// set. markFormat is the character format at the mark.
void RtfReader::closeParagraph(RtfParagraph &p) const {
    p.alignment = FState.alignment;
    p.indents = FState.indents;
    p.bullet = FState.bullet;
    p.markFormat = currentFormat();
}

// The colour goes back to 0, which is automatic.
void RtfReader::resetCharacterState() {
    FState.font = FDefaultFont;
    FState.halfPoints = 0;
    FState.bold = FState.italic = FState.underline = FState.strikeOut = false;
    FState.color = 0;
}

RtfCharFormat RtfReader::currentFormat() const {
    RtfCharFormat f;
    const int font = FState.font >= 0 ? FState.font : FDefaultFont;
    // A font number missing from the table gives an empty family, which readRtf replaces with the
    // document's default family.
    f.family = FFonts.value(font);
    f.pointSize = FState.halfPoints > 0 ? FState.halfPoints / 2.0 : FDefaultPointSize;
    f.bold = FState.bold;
    f.italic = FState.italic;
    f.underline = FState.underline;
    f.strikeOut = FState.strikeOut;
    // A colour index outside the table leaves the colour unset.
    if (FState.color > 0 && FState.color < FColors.size()) f.color = FColors.at(FState.color);
    return f;
}

}  // namespace plat
