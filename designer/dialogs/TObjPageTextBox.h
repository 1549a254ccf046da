#pragma once
#include "designer/dialogs/TObjectPage.h"

class QScrollArea;
class QTextEdit;
class TRichTextBar;

// Page "Text": a text box's rich text in an editor of the box's size, with its formatting bar.
class TObjPageTextBox : public TObjectPage {
    Q_OBJECT
public:
    explicit TObjPageTextBox(QWidget *parent = nullptr);

    void Read(veltora::TDragObj &object) override;
    void Apply(veltora::TDragObj &object) override;
    bool TakesField() const override { return true; }
    void InsertField(const QString &placeholder) override;
    QTextEdit *Editor() const { return m_editor; }

private:
    void KeepCaretInView();

    TRichTextBar *m_bar;
    QScrollArea *m_box;
    QWidget *m_frame;
    QTextEdit *m_editor;
};
