// What the font toolbar reads from and does to the in-place editor's selection.
#include "designer/desktop/TEditorFormat.h"

#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <gtest/gtest.h>

using namespace veltora;

namespace {

// The anchor goes to from and the cursor end to to; equal values leave a bare caret with no
// selection.
void select(QTextEdit &editor, int from, int to) {
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

// ParseSize trims spaces and accepts whole numbers from 1 to 1638. It returns nullopt for empty
// text, letters, zero, negatives, larger values and "1,5".
TEST(EditorFormatTest, SizesOutsideOneTo1638AreRefused) {
    const std::pair<const char *, std::optional<int>> cases[] = {
        {"9", 9}, {" 12 ", 12}, {"1", 1}, {"1638", 1638}, {"abc", std::nullopt}, {"", std::nullopt},
        {"0", std::nullopt}, {"-4", std::nullopt}, {"1639", std::nullopt}, {"70000", std::nullopt},
        {"1,5", std::nullopt},
    };
    for (const auto &[text, size] : cases)
        EXPECT_EQ(TEditorFormat::ParseSize(QString::fromLatin1(text)), size) << text;
    // The size list has 23 entries, the fifth of which is "9".
    EXPECT_EQ(TEditorFormat::SizeItems().value(4), QStringLiteral("9"));
    EXPECT_EQ(TEditorFormat::SizeItems().size(), 23);
}

// Bold and underline cover only "negrito" (0–7), while italic covers all 14 characters. Read
// reports a style only when the whole selection carries it, and a bare caret at 3 reports the
// formatting at the caret.
TEST(EditorFormatTest, AStyleCountsOnlyWhenTheWholeSelectionHasIt) {
    QTextEdit editor;
    editor.setPlainText(QStringLiteral("negrito normal"));
    select(editor, 0, 7);
    TEditorFormat::SetStyle(editor, TEditorFormat::fsBold, true);
    TEditorFormat::SetStyle(editor, TEditorFormat::fsUnderline, true);
    select(editor, 0, 14);
    TEditorFormat::SetStyle(editor, TEditorFormat::fsItalic, true);

    const std::tuple<int, int, int> cases[] = {
        {0, 7, TEditorFormat::fsBold | TEditorFormat::fsUnderline | TEditorFormat::fsItalic},
        {0, 14, TEditorFormat::fsItalic},  // bold and underline only on part of it
        {8, 14, TEditorFormat::fsItalic},
        {3, 3, TEditorFormat::fsBold | TEditorFormat::fsUnderline | TEditorFormat::fsItalic},  // the caret's
    };
    for (const auto &[from, to, styles] : cases) {
        select(editor, from, to);
        EXPECT_EQ(TEditorFormat::Read(editor, 1.0).Styles, styles) << from << ".." << to;
    }
    // Removing bold over the whole text leaves underline and italic on the first word.
    select(editor, 0, 14);
    TEditorFormat::SetStyle(editor, TEditorFormat::fsBold, false);
    select(editor, 0, 7);
    EXPECT_EQ(TEditorFormat::Read(editor, 1.0).Styles, TEditorFormat::fsUnderline | TEditorFormat::fsItalic);
}

// The editor shows sizes at the document's zoom; the toolbar speaks points at 100 %.
TEST(EditorFormatTest, FontSizeAndColourGoToTheSelectionAtTheZoom) {
    QTextEdit editor;
    editor.setPlainText(QStringLiteral("abc def"));
    select(editor, 0, 3);
    // Size 12 is given at zoom 2.0, and Read at the same zoom returns 12.
    TEditorFormat::SetSize(editor, 12, 2.0);
    TEditorFormat::SetFamily(editor, QStringLiteral("Liberation Serif"));
    TEditorFormat::SetColor(editor, Qt::red);
    const TEditorFormat::State state = TEditorFormat::Read(editor, 2.0);
    EXPECT_EQ(state.Size, 12);
    EXPECT_EQ(state.Family, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(state.Color, QColor(Qt::red));
    select(editor, 4, 7);
    // The unselected word kept its own size.
    EXPECT_NE(TEditorFormat::Read(editor, 2.0).Size, 12);
    select(editor, 0, 7);
    // A mixed selection reads as size 0 and an empty family.
    EXPECT_EQ(TEditorFormat::Read(editor, 2.0).Size, 0);  // mixed
    EXPECT_EQ(TEditorFormat::Read(editor, 2.0).Family, QString());
}

// The selection 0–5 spans "um" and part of "dois", so paragraphs 0 and 1 are affected. Alignment
// follows each code, ending on left. Bullets reach only those two paragraphs; removing them clears
// every list and leaves the plain text unchanged.
TEST(EditorFormatTest, AlignmentAndBulletsActOnTheParagraphs) {
    QTextEdit editor;
    editor.setPlainText(QStringLiteral("um\ndois\ntrês"));
    select(editor, 0, 5);
    for (int code : {TEditorFormat::taCenter, TEditorFormat::taRight, TEditorFormat::taLeft}) {
        TEditorFormat::SetAlignment(editor, code);
        EXPECT_EQ(TEditorFormat::Read(editor, 1.0).Alignment, code);
    }
    TEditorFormat::SetBullets(editor, true);
    EXPECT_TRUE(TEditorFormat::Read(editor, 1.0).Bullets);
    EXPECT_TRUE(editor.document()->findBlockByNumber(1).textList());
    EXPECT_FALSE(editor.document()->findBlockByNumber(2).textList());
    TEditorFormat::SetBullets(editor, false);
    EXPECT_FALSE(TEditorFormat::Read(editor, 1.0).Bullets);
    for (int block = 0; block < 3; ++block)
        EXPECT_FALSE(editor.document()->findBlockByNumber(block).textList()) << block;
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("um\ndois\ntrês"));
}

}  // namespace
