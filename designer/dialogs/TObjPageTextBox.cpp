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
    m_box = new QScrollArea(this);
    m_box->setObjectName(QStringLiteral("TextScrollBox"));
    m_box->setBackgroundRole(QPalette::Dark);
    // The grey frame around the editor, one pixel wider on every side.
    m_frame = new QWidget;
    m_frame->setAutoFillBackground(true);
    QPalette grey = m_frame->palette();
    grey.setColor(QPalette::Window, Qt::gray);
    m_frame->setPalette(grey);
    m_editor = new QTextEdit(m_frame);
    m_editor->setObjectName(QStringLiteral("TextEditor"));
    m_editor->setAccessibleName(QStringLiteral("Texto"));
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setAcceptRichText(true);
    m_editor->setTabChangesFocus(false);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->move(1, 1);
    m_box->setWidget(m_frame);
    m_bar = new TRichTextBar(m_editor, this);
    layout->addWidget(m_bar);
    layout->addWidget(m_box, 1);
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, &TObjPageTextBox::KeepCaretInView);
}

void TObjPageTextBox::Read(TDragObj &object) {
    auto &text = static_cast<TObj_Text &>(*object.Data());
    loadTextBoxContent(text.EditorRtf(), *m_editor->document());
    // The box's unrotated content at 100 %.
    const QSize content = object.ContentRect().size() / std::max(object.Zoom(), 0.01);
    m_editor->resize(content.expandedTo(QSize(20, 20)));
    m_frame->resize(m_editor->size() + QSize(2, 2));
    if (m_editor->document()->isEmpty()) {
        QTextCharFormat format;
        format.setFontFamilies({QStringLiteral("Arial")});
        format.setFontPointSize(8);
        format.setForeground(Qt::black);
        m_editor->setCurrentCharFormat(format);
    }
    m_bar->Refresh();
    m_editor->setFocus();
}

void TObjPageTextBox::Apply(TDragObj &object) {
    static_cast<TObj_Text &>(*object.Data()).StoreEditorRtf(textBoxContent(*m_editor->document()));
}

void TObjPageTextBox::InsertField(const QString &placeholder) { m_editor->insertPlainText(placeholder); }

void TObjPageTextBox::KeepCaretInView() {
    const QRect caret = m_editor->cursorRect();
    const QPoint inFrame = m_editor->mapTo(m_frame, caret.center());
    m_box->ensureVisible(inFrame.x(), inFrame.y(), 10, caret.height());
}
