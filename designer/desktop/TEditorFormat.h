#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class QTextEdit;

namespace veltora {

// The font toolbar's view of the in-place editor: what its selection looks like, and the
// changes the toolbar makes to it. Sizes are points at 100 %; the editor shows them at its zoom.
class TEditorFormat {
public:
    // Style bits: bold, italic, underline, strike-out.
    enum : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    static constexpr std::array<int, 4> StyleBits = {fsBold, fsItalic, fsUnderline, fsStrikeOut};
    // Paragraph alignment codes: left 0, right 1, centre 2.
    enum : int { taLeft = 0, taRight = 1, taCenter = 2 };

    struct State {
        QString Family;  // empty when the selection mixes fonts
        int Size = 0;    // 0 when it mixes sizes
        QColor Color;
        // A style counts only when the whole selection has it.
        int Styles = 0;
        int Alignment = taLeft;
        bool Bullets = false;
    };

    // The sizes the size list offers.
    static QStringList SizeItems();
    // A size the user typed: whole points from 1 to 1638, none otherwise.
    static std::optional<int> ParseSize(const QString &text);

    static State Read(const QTextEdit &editor, double zoom);
    static void SetFamily(QTextEdit &editor, const QString &family);
    static void SetSize(QTextEdit &editor, int points, double zoom);
    static void SetColor(QTextEdit &editor, const QColor &color);
    static void SetStyle(QTextEdit &editor, int bit, bool on);
    static void SetAlignment(QTextEdit &editor, int code);
    static void SetBullets(QTextEdit &editor, bool on);
};

}  // namespace veltora
