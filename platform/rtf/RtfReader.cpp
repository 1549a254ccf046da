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

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

RtfReader::RtfReader(double defaultPointSize) : m_defaultPointSize(defaultPointSize) {}

QList<RtfParagraph> RtfReader::read(QByteArrayView rtf) {
    m_paragraphs = {RtfParagraph{}};
    const qsizetype n = rtf.size();
    qsizetype i = 0;
    while (i < n && !m_done) {
        const char c = rtf[i++];
        if (c == '{') {
            m_skipCount = 0;
            beginGroup();
        } else if (c == '}') {
            m_skipCount = 0;
            endGroup();
        } else if (c == '\\') {
            if (i >= n) break;
            const char next = rtf[i];
            if (isLetter(next)) {
                const qsizetype start = i;
                while (i < n && isLetter(rtf[i])) ++i;
                const QByteArray word = rtf.sliced(start, i - start).toByteArray();
                bool hasParam = false;
                bool negative = false;
                long long value = 0;
                if (i < n && rtf[i] == '-' && i + 1 < n && isDigit(rtf[i + 1])) {
                    negative = true;
                    ++i;
                }
                while (i < n && isDigit(rtf[i])) {
                    hasParam = true;
                    value = std::min<long long>(value * 10 + (rtf[i] - '0'), 1LL << 31);
                    ++i;
                }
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
    if (!m_done && !m_paragraphPending) closeParagraph(m_paragraphs.last());
    m_paragraphPending = false;
    return m_paragraphs;
}

bool RtfReader::consumeUnicodeFallback() {
    if (m_skipCount <= 0) return false;
    --m_skipCount;
    return true;
}

void RtfReader::beginGroup() {
    if (m_stack.size() >= MaxDepth) {
        ++m_overflowDepth;
        return;
    }
    m_stack.push_back(m_state);
}

void RtfReader::endGroup() {
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return;
    }
    if (m_stack.empty()) {
        m_done = true;  // a closing brace without its opening one
        return;
    }
    if (m_state.destination == Destination::FontTable) commitFont();
    if (m_stack.size() == 1 && !m_paragraphPending) closeParagraph(m_paragraphs.last());  // the text ends
    // Paragraph numbering is a destination of its own whose result belongs to the paragraph.
    const bool numbering = m_state.destination == Destination::Numbering;
    const bool bullet = m_state.bullet;
    m_state = m_stack.back();
    m_stack.pop_back();
    if (numbering && m_state.destination != Destination::Numbering) m_state.bullet = bullet;
    if (m_stack.empty()) m_done = true;  // the closing brace of the whole text
}

void RtfReader::commitFont() {
    const QString name = m_fontName.trimmed();
    if (m_fontNumber >= 0 && !name.isEmpty() && !m_fonts.contains(m_fontNumber)) m_fonts.insert(m_fontNumber, name);
    m_fontNumber = -1;
    m_fontName.clear();
}

void RtfReader::controlWord(const QByteArray &word, bool hasParam, int param) {
    const Destination dest = m_state.destination;
    if (dest == Destination::Skip) {
        if (m_state.optional && word == "pn") m_state.destination = Destination::Numbering;
        m_state.optional = false;
        return;
    }
    if (dest == Destination::Numbering) {
        if (word == "pnlvlblt") m_state.bullet = true;
        return;
    }
    if (isSkippedDestination(word)) {
        m_state.destination = Destination::Skip;
        return;
    }
    if (dest == Destination::FontTable) {
        if (word == "f") {
            commitFont();
            m_fontNumber = param;
        }
        return;
    }
    if (dest == Destination::ColorTable) {
        const int component = std::clamp(param, 0, 255);
        if (word == "red") m_red = component;
        else if (word == "green") m_green = component;
        else if (word == "blue") m_blue = component;
        return;
    }

    const bool on = !hasParam || param != 0;
    if (word == "fonttbl") {
        m_state.destination = Destination::FontTable;
    } else if (word == "colortbl") {
        m_state.destination = Destination::ColorTable;
        m_colors.clear();
        m_red = m_green = m_blue = -1;
    } else if (word == "deff") {
        m_defaultFont = param;
        if (m_state.font < 0) m_state.font = param;
    } else if (word == "par" || word == "row" || word == "page" || word == "sect") {
        endParagraph();
    } else if (word == "line") {
        character(QChar::LineSeparator);
    } else if (word == "tab" || word == "cell") {
        character(QLatin1Char('\t'));
    } else if (word == "u") {
        if (param >= -32768 && param <= 65535 && param != 0) character(QChar(char16_t(param < 0 ? param + 65536 : param)));
        m_skipCount = m_state.unicodeSkip;
    } else if (word == "uc") {
        m_state.unicodeSkip = std::clamp(param, 0, 16);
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
        m_state.alignment = Qt::AlignLeft;
        m_state.indents = {};
        m_state.bullet = false;
    } else if (word == "fi") {
        m_state.indents.firstLine = std::clamp(param, -MaxIndentTwips, MaxIndentTwips);
    } else if (word == "li") {
        m_state.indents.left = std::clamp(param, -MaxIndentTwips, MaxIndentTwips);
    } else if (word == "ri") {
        m_state.indents.right = std::clamp(param, -MaxIndentTwips, MaxIndentTwips);
    } else if (word == "pn") {
        m_state.destination = Destination::Numbering;
    } else if (word == "ql") {
        m_state.alignment = Qt::AlignLeft;
    } else if (word == "qc") {
        m_state.alignment = Qt::AlignHCenter;
    } else if (word == "qr") {
        m_state.alignment = Qt::AlignRight;
    } else if (word == "qj") {
        m_state.alignment = Qt::AlignJustify;
    } else if (word == "f") {
        m_state.font = param;
    } else if (word == "fs") {
        m_state.halfPoints = hasParam && param > 0 ? std::min(param, 3276) : 0;
    } else if (word == "b") {
        m_state.bold = on;
    } else if (word == "i") {
        m_state.italic = on;
    } else if (isUnderline(word)) {
        m_state.underline = on;
    } else if (word == "ulnone") {
        m_state.underline = false;
    } else if (word == "strike" || word == "striked") {
        m_state.strikeOut = on;
    } else if (word == "cf") {
        m_state.color = param;
    }
}

void RtfReader::controlSymbol(char symbol) {
    switch (symbol) {
    case '*':
        if (m_state.destination == Destination::Text) m_state.optional = true;
        m_state.destination = Destination::Skip;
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
        if (m_state.destination == Destination::Text) endParagraph();
        break;
    default:
        break;  // optional hyphens, formula and index marks have no text
    }
}

void RtfReader::character(QChar ch) {
    switch (m_state.destination) {
    case Destination::Skip:
    case Destination::Numbering:
        m_state.optional = false;
        break;
    case Destination::FontTable:
        if (ch == QLatin1Char(';'))
            commitFont();
        else
            m_fontName += ch;
        break;
    case Destination::ColorTable:
        if (ch == QLatin1Char(';')) {
            const bool automatic = m_red < 0 && m_green < 0 && m_blue < 0;
            m_colors.append(automatic ? QColor() : QColor(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0)));
            m_red = m_green = m_blue = -1;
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
    if (p.runs.isEmpty() || !(p.runs.last().format == format)) p.runs.append({QString(), format});
    p.runs.last().text += ch;
}

RtfParagraph &RtfReader::paragraph() {
    if (m_paragraphPending) {
        m_paragraphs.append(RtfParagraph{});
        m_paragraphPending = false;
    }
    return m_paragraphs.last();
}

void RtfReader::endParagraph() {
    if (m_state.destination != Destination::Text) return;
    closeParagraph(paragraph());
    m_paragraphPending = true;
}

void RtfReader::closeParagraph(RtfParagraph &p) const {
    p.alignment = m_state.alignment;
    p.indents = m_state.indents;
    p.bullet = m_state.bullet;
    p.markFormat = currentFormat();
}

void RtfReader::resetCharacterState() {
    m_state.font = m_defaultFont;
    m_state.halfPoints = 0;
    m_state.bold = m_state.italic = m_state.underline = m_state.strikeOut = false;
    m_state.color = 0;
}

RtfCharFormat RtfReader::currentFormat() const {
    RtfCharFormat f;
    const int font = m_state.font >= 0 ? m_state.font : m_defaultFont;
    f.family = m_fonts.value(font);
    f.pointSize = m_state.halfPoints > 0 ? m_state.halfPoints / 2.0 : m_defaultPointSize;
    f.bold = m_state.bold;
    f.italic = m_state.italic;
    f.underline = m_state.underline;
    f.strikeOut = m_state.strikeOut;
    if (m_state.color > 0 && m_state.color < m_colors.size()) f.color = m_colors.at(m_state.color);
    return f;
}

}  // namespace plat
