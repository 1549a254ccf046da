#pragma once
#include <QByteArray>
#include <QColor>
#include <QList>

class QTextBlock;
class QTextCharFormat;
class QTextDocument;

namespace plat {

// Writes a document as rich text the way the rich-edit control does: a font and a colour table,
// then the paragraphs with only the attribute changes between runs.
class RtfWriter {
public:
    explicit RtfWriter(const QTextDocument &doc);
    QByteArray write();

private:
    struct Attributes {
        int font = -1;
        int halfPoints = -1;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        int color = 0;
    };

    // What \pard resets: alignment, indents in twips, the bullet.
    struct Paragraph {
        Qt::Alignment alignment = Qt::AlignLeft;
        int firstLine = 0;
        int left = 0;
        int right = 0;
        bool bullet = false;

        bool operator==(const Paragraph &) const = default;
    };

    Paragraph paragraphOf(const QTextBlock &block) const;
    void startParagraph(const Paragraph &next);
    void group(const char *raw);
    Attributes attributesOf(const QTextCharFormat &format);
    int fontIndex(const QString &family);
    int colorIndex(const QTextCharFormat &format);
    void changeTo(const Attributes &next);
    void word(const char *controlWord, int param);
    void word(const char *controlWord);
    void text(const QString &text);
    void literal(char c);
    QByteArray fontTable() const;
    QByteArray colorTable() const;

    const QTextDocument &FDoc;
    QList<QByteArray> FFonts;  // names as the font table holds them
    QList<QColor> FColors;
    Attributes FCurrent;
    QByteArray FBody;
    bool FNeedDelimiter = false;
};

}  // namespace plat
