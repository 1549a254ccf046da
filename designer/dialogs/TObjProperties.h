#pragma once
#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class TBorderFillPage;
class TFontPage;
class TObjectPage;
class TObjPageImage;

namespace veltora {
class TObjectManager;
}

// "Objeto": border and fill, font and the object's own properties of the single selected object.
class TObjProperties : public QDialog {
    Q_OBJECT
public:
    // Pages a caller asks for.
    enum Page { BorderPage = 0, FillPage = 1, FontPage = 2, ObjectPage = 3 };
    // Tabs, in order.
    enum Tab { BorderFillTab = 0, FontTab = 1, ObjectTab = 2 };

    explicit TObjProperties(QWidget *parent = nullptr);

    // Shows the dialog on the page modally; false, showing nothing, when the selection has no such
    // page. The caller reads result() afterwards.
    bool Execute(veltora::TObjectManager &manager, int page);
    // "Propriedades": the object page, or the border page for an object without one; false when
    // neither applies.
    bool ExecuteProperties(veltora::TObjectManager &manager);
    // Reads the selection into the dialog, on the page, without showing it.
    void Prepare(veltora::TObjectManager &manager, int page);
    // "Aplicar": false, with nothing stored, when what was entered cannot be stored.
    bool ApplyClick();

    // "Incuir Campo" and "Incluir Contador" ask these for a placeholder «NAME» (empty when the
    // user cancels); the designer sets them to its field and counter dialogs.
    std::function<QString(veltora::TObjectManager &)> ChooseField;
    std::function<QString(const QStringList &counterNames)> ChooseCounter;

    QTabWidget *Tabs() const { return FTabs; }
    QStackedWidget *Notebook() const { return FNotebook; }
    QPushButton *FieldButton() const { return FFieldButton; }

private:
    void UpdateFieldButton();
    void IncludeField();
    void IncludeCounter();
    void InsertPlaceholder(const QString &placeholder);
    TObjectPage *CurrentObjectPage() const;

    veltora::TObjectManager *FManager = nullptr;
    int FPage = 0;
    QTabWidget *FTabs;
    TBorderFillPage *FBorderFill;
    TFontPage *FFont;
    QStackedWidget *FNotebook;
    TObjPageImage *FImage;
    QPushButton *FFieldButton;
};
