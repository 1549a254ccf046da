/*
 * Edits a text box's rich text in an editor sized like the box at 100 % zoom. The editor sits
 * inside a grey one-pixel frame within a scroll area and has a formatting bar bound to it. Read
 * loads the stored content and sizes the editor and frame, Apply stores the document back, and the
 * scroll area follows the caret as it moves.
 */
#include "designer/dialogs/TObjPageTextBox.h"

#include "designer/desktop/TextBoxContent.h"
#include "designer/dialogs/TRichTextBar.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObj_Text.h"

#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace veltora;

TObjPageTextBox::TObjPageTextBox(QWidget *parent) : TObjectPage(parent) {
    setObjectName(QStringLiteral("Text"));
    auto *layout = new QVBoxLayout(this);
    FBox = new QScrollArea(this);
    FBox->setObjectName(QStringLiteral("TextScrollBox"));
    FBox->setBackgroundRole(QPalette::Dark);
    // The grey frame around the editor, one pixel wider on every side.
    FFrame = new QWidget;
    FFrame->setAutoFillBackground(true);
    QPalette grey = FFrame->palette();
    grey.setColor(QPalette::Window, Qt::gray);
    FFrame->setPalette(grey);
    FEditor = new QTextEdit(FFrame);
    FEditor->setObjectName(QStringLiteral("TextEditor"));
    FEditor->setAccessibleName(QStringLiteral("Texto"));
    FEditor->setFrameShape(QFrame::NoFrame);
    FEditor->setAcceptRichText(true);
    FEditor->setTabChangesFocus(false);
    // With no scroll bars of its own, the editor keeps the box's size and the outer scroll area
    // does the scrolling.
    FEditor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FEditor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FEditor->move(1, 1);
    FBox->setWidget(FFrame);
    FBar = new TRichTextBar(FEditor, this);
    layout->addWidget(FBar);
    layout->addWidget(FBox, 1);
    connect(FEditor, &QTextEdit::cursorPositionChanged, this, &TObjPageTextBox::KeepCaretInView);
}

void TObjPageTextBox::Read(TDragObj &object) {
    auto &text = static_cast<TObj_Text &>(*object.Data());
    loadTextBoxContent(text.EditorRtf(), *FEditor->document());
    // The box's unrotated content at 100 %.
    const QSize content = object.ContentRect().size() / std::max(object.Zoom(), 0.01);
    // The editor is at least 20 × 20, so even a tiny box leaves room to type.
    FEditor->resize(content.expandedTo(QSize(20, 20)));
    FFrame->resize(FEditor->size() + QSize(2, 2));
    // An empty document gets Arial 8 pt black as the format for what is typed first.
    if (FEditor->document()->isEmpty()) {
        QTextCharFormat format;
        format.setFontFamilies({QStringLiteral("Arial")});
        format.setFontPointSize(8);
        format.setForeground(Qt::black);
        FEditor->setCurrentCharFormat(format);
    }
    FBar->Refresh();
    FEditor->setFocus();
}

void TObjPageTextBox::Apply(TDragObj &object) {
    static_cast<TObj_Text &>(*object.Data()).StoreEditorRtf(textBoxContent(*FEditor->document()));
}

void TObjPageTextBox::InsertField(const QString &placeholder) { FEditor->insertPlainText(placeholder); }

void TObjPageTextBox::KeepCaretInView() {
    const QRect caret = FEditor->cursorRect();
    const QPoint inFrame = FEditor->mapTo(FFrame, caret.center());
    // The caret's centre is mapped into the frame, which is the scroll area's widget, and kept
    // visible with a 10-pixel horizontal margin and a caret's height vertically.
    FBox->ensureVisible(inFrame.x(), inFrame.y(), 10, caret.height());
}
