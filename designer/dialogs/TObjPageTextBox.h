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
    QTextEdit *Editor() const { return FEditor; }

private:
    void KeepCaretInView();

    TRichTextBar *FBar;
    QScrollArea *FBox;
    QWidget *FFrame;
    QTextEdit *FEditor;
};
