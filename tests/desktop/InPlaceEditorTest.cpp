#include "designer/desktop/TInPlaceEditor.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QWidget>
#include <gtest/gtest.h>

using veltora::TInPlaceEditor;

// The editor shows the stored rich text at the zoom and gives it back at 100 %, styles and
// field placeholders intact.
TEST(InPlaceEditor, RichTextComesBackUnscaledWithStylesAndPlaceholders) {
    QWidget surface;
    TInPlaceEditor editor(&surface);
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"
                           "\\pard\\f0\\fs20 Nome: {\\b \\'abNOME\\'bb} S\\'e3o\\par}";
    editor.Open(QRect(0, 0, 200, 80), rtf, 2.0);

    EXPECT_EQ(editor.PlainText(), QStringLiteral("Nome: «NOME» São"));
    const QTextBlock block = editor.document()->firstBlock();
    EXPECT_DOUBLE_EQ(block.begin().fragment().charFormat().fontPointSize(), 20.0);  // 10 pt at 200 %

    const QByteArray back = editor.Content();
    EXPECT_TRUE(back.startsWith("{\\rtf1"));
    EXPECT_TRUE(back.contains("\\'abNOME\\'bb"));
    EXPECT_TRUE(back.contains("\\b"));
    EXPECT_TRUE(back.contains("\\fs20"));
    EXPECT_TRUE(back.contains("S\\'e3o"));
}

TEST(InPlaceEditor, PlainContentIsAccepted) {
    QWidget surface;
    TInPlaceEditor editor(&surface);
    editor.Open(QRect(0, 0, 200, 80), "linha 1\r\nlinha 2", 1.0);
    EXPECT_EQ(editor.PlainText(), QStringLiteral("linha 1\nlinha 2"));
}
