#pragma once
#include <QByteArrayView>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <vector>

namespace plat {

// Character attributes of a run of rich text as the text states them. An empty family or a
// non-positive size means the reader's default; an invalid colour means the automatic colour.
struct RtfCharFormat {
    QString family;
    double pointSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor color;

    bool operator==(const RtfCharFormat &) const = default;
};

struct RtfRun {
    QString text;  // may hold '\t' and QChar::LineSeparator
    RtfCharFormat format;
};

// Indents in twips as the text states them: the first line's relative to the others', the left
// and right ones from the frame's edges.
struct RtfIndents {
    int firstLine = 0;
    int left = 0;
    int right = 0;

    bool operator==(const RtfIndents &) const = default;
};

struct RtfParagraph {
    Qt::Alignment alignment = Qt::AlignLeft;
    RtfIndents indents;
    bool bullet = false;
    QList<RtfRun> runs;
    RtfCharFormat markFormat;  // the attributes at its paragraph mark (for empty paragraphs)
};

// A rich text reader, one per text: one pass over the bytes, no recursion, groups nested deeper than a fixed
// limit share their parent's state. Unknown control words are ignored, so any input gives
// some content and never fails.
class RtfReader {
public:
    static constexpr int MaxDepth = 256;

    explicit RtfReader(double defaultPointSize);
    QList<RtfParagraph> read(QByteArrayView rtf);

private:
    enum class Destination { Text, FontTable, ColorTable, Numbering, Skip };
    struct State {
        int font = -1;
        int halfPoints = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        int color = 0;
        Qt::Alignment alignment = Qt::AlignLeft;
        RtfIndents indents;
        bool bullet = false;
        int unicodeSkip = 1;
        Destination destination = Destination::Text;
        bool optional = false;  // after \*, until the destination's word: skipped unless known
    };

    void controlWord(const QByteArray &word, bool hasParam, int param);
    void controlSymbol(char symbol);
    void character(QChar ch);
    void textCharacter(QChar ch);
    void beginGroup();
    void endGroup();
    void endParagraph();
    void resetCharacterState();
    void closeParagraph(RtfParagraph &p) const;
    RtfCharFormat currentFormat() const;
    RtfParagraph &paragraph();
    void commitFont();
    bool consumeUnicodeFallback();

    double FDefaultPointSize;
    State FState;
    std::vector<State> FStack;
    int FOverflowDepth = 0;
    bool FDone = false;
    int FDefaultFont = 0;
    int FSkipCount = 0;  // fallback characters still to skip after \uN

    // font table: number -> name; colour table
    QHash<int, QString> FFonts;
    int FFontNumber = -1;
    QString FFontName;
    QList<QColor> FColors;
    int FRed = -1, FGreen = -1, FBlue = -1;

    QList<RtfParagraph> FParagraphs;
    bool FParagraphPending = false;
};

}  // namespace plat
