#include "designer/desktop/TInPlaceEditor.h"

#include "designer/desktop/TEditorFormat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QWidget>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using veltora::TEditorFormat;
using veltora::TInPlaceEditor;

namespace {

// What a paragraph and its runs look like in the editor, in units at 100 %.
std::string describe(const TInPlaceEditor &editor, double zoom) {
    std::string out;
    const auto units = [&](double value) { return std::to_string(std::lround(value / zoom * 100)); };
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat f = block.blockFormat();
        out += "[align " + std::to_string(int(f.alignment() & Qt::AlignHorizontal_Mask)) + " first " +
               units(f.textIndent()) + " left " +
               units(f.leftMargin() + (block.textList() ? editor.document()->indentWidth() : 0)) + " right " +
               units(f.rightMargin()) + (block.textList() ? " bullet" : "") + ']';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat c = it.fragment().charFormat();
            const QFont font = c.font().resolve(editor.document()->defaultFont());
            out += " {" + it.fragment().text().toStdString() + ' ' + font.family().toStdString() + ' ' +
                   units(font.pointSizeF()) + (font.bold() ? " b" : "") + (font.italic() ? " i" : "") +
                   (font.underline() ? " u" : "") + (font.strikeOut() ? " s" : "") + ' ' +
                   c.foreground().color().name().toStdString() + '}';
        }
    }
    return out;
}

// The paragraph indents as the ruler's markers set them, in the editor's pixels.
void setIndents(TInPlaceEditor &editor, double first, double left, double right) {
    QTextBlockFormat format;
    format.setLeftMargin(left);
    format.setTextIndent(first - left);
    format.setRightMargin(right);
    editor.textCursor().mergeBlockFormat(format);
}

}  // namespace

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

// Every attribute the editor and its ruler set survives ending the edit and opening it again at
// another zoom.
TEST(InPlaceEditor, EveryAttributeComesBackAfterEditing) {
    const std::pair<const char *, std::function<void(TInPlaceEditor &)>> cases[] = {
        {"bold", [](TInPlaceEditor &e) { TEditorFormat::SetStyle(e, TEditorFormat::fsBold, true); }},
        {"italic", [](TInPlaceEditor &e) { TEditorFormat::SetStyle(e, TEditorFormat::fsItalic, true); }},
        {"underline", [](TInPlaceEditor &e) { TEditorFormat::SetStyle(e, TEditorFormat::fsUnderline, true); }},
        {"strike-out", [](TInPlaceEditor &e) { TEditorFormat::SetStyle(e, TEditorFormat::fsStrikeOut, true); }},
        {"family", [](TInPlaceEditor &e) { TEditorFormat::SetFamily(e, QStringLiteral("Courier New")); }},
        {"size", [](TInPlaceEditor &e) { TEditorFormat::SetSize(e, 17, 2.0); }},
        {"colour", [](TInPlaceEditor &e) { TEditorFormat::SetColor(e, QColor(0, 128, 255)); }},
        {"centre", [](TInPlaceEditor &e) { TEditorFormat::SetAlignment(e, TEditorFormat::taCenter); }},
        {"right", [](TInPlaceEditor &e) { TEditorFormat::SetAlignment(e, TEditorFormat::taRight); }},
        {"bullets", [](TInPlaceEditor &e) { TEditorFormat::SetBullets(e, true); }},
        {"indents", [](TInPlaceEditor &e) { setIndents(e, 40, 80, 24); }},
        {"hanging indent", [](TInPlaceEditor &e) { setIndents(e, 0, 48, 0); }},
        {"bullets indented",
         [](TInPlaceEditor &e) {
             TEditorFormat::SetBullets(e, true);
             setIndents(e, 100, 120, 0);
         }},
    };
    for (const auto &[name, apply] : cases) {
        QWidget surface;
        TInPlaceEditor editor(&surface);
        editor.Open(QRect(0, 0, 400, 200),
                    "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard\\fs20 um\\par dois\\par tr\\'eas\\par}", 2.0);
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(1);
        cursor.setPosition(6, QTextCursor::KeepAnchor);  // "m" to "do": two paragraphs, not the third
        editor.setTextCursor(cursor);
        apply(editor);
        const std::string edited = describe(editor, 2.0);

        const QByteArray stored = editor.Content();
        TInPlaceEditor again(&surface);
        again.Open(QRect(0, 0, 400, 200), stored, 1.5);
        EXPECT_EQ(describe(again, 1.5), edited) << name << '\n' << stored.constData();
        // Opening the same editor again finds the same, whatever it showed before.
        editor.Open(QRect(0, 0, 400, 200), stored, 2.0);
        EXPECT_EQ(describe(editor, 2.0), edited) << name;
    }
}

// An empty box turned into a list and left is stored as an empty list item: copying an empty
// document that is a list for the stored form once crashed the designer.
TEST(InPlaceEditor, AnEmptyListIsStoredAsAnEmptyListItem) {
    QWidget surface;
    TInPlaceEditor editor(&surface);
    editor.Open(QRect(0, 0, 200, 80), QByteArray(), 2.0);
    editor.textCursor().createList(QTextListFormat::ListDisc);
    ASSERT_TRUE(editor.document()->isEmpty());

    TInPlaceEditor reopened(&surface);
    reopened.Open(QRect(0, 0, 200, 80), editor.Content(), 1.0);
    EXPECT_TRUE(reopened.document()->isEmpty());
    EXPECT_NE(reopened.document()->begin().textList(), nullptr);
}
