#pragma once
#include <QWidget>

class QAbstractButton;
class QComboBox;
class QTextEdit;
class QToolButton;
class TColorCombo;

// The small formatting bar of a rich-text editor: font, size, the four styles, paragraph
// alignment, bullets and text colour. It acts on the editor's selection and follows its caret.
class TRichTextBar : public QWidget {
    Q_OBJECT
public:
    TRichTextBar(QTextEdit *editor, QWidget *parent = nullptr);

    // Shows the attributes of the editor's selection.
    void Refresh();

private:
    // A toggle showing the command picture of that stem, named by hint for tips and screen readers.
    QToolButton *AddToggle(const QString &icon, const QString &hint, const QString &name);
    void ApplyFontName();
    void ApplySize();
    void ApplyStyle(int index, bool on);
    void ApplyAlignment(int index);
    void ApplyBullets(bool on);

    QTextEdit *FEditor;
    QComboBox *FFont;
    QComboBox *FSize;
    QToolButton *FStyles[4];
    QToolButton *FAlign[3];
    QToolButton *FBullets;
    TColorCombo *FColor;
};
