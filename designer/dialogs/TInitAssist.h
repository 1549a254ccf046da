#pragma once
#include <QDialog>
#include <QPixmap>
#include <memory>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;

namespace veltora {

class TDocPreview;
class TPreviewFrame;

// The new-document wizard: a blank page, a stock family of the catalogue or a template of the
// "modelos" folder, with a preview of the template chosen.
class TInitAssist : public QDialog {
    Q_OBJECT
public:
    // What Run offers.
    enum Flags { kTemplates = 1, kBlankPage = 4, kStockFamilies = 8 };
    // The item's kind, kept in its data: its icon index in the lists.
    enum ItemKind { kTemplateItem = 0, kDocumentItem = 2 };

    explicit TInitAssist(QWidget *parent = nullptr);
    ~TInitAssist() override;

    void SetLogo(const QPixmap &logo);       // borrowed from the host; a null pixmap hides the logo strip
    bool Run(int flags);                     // bits 1 templates, 4 blank page, 8 stock families
    int FChoice = 0;                         // 1 blank page or stock family, 2 template
    int FFamilyCode = -1;
    QString FChosenFile;

    // Fills the lists as the flags say and picks the starting tab and item (Run without showing).
    void Fill(int flags);

private:
    QString TemplateFolder() const;
    QListWidget *ActiveList() const;
    void SelectionChanged(QListWidget *list);
    void TabChanged();
    void Preview(const QString &fileName);
    void HidePreview();
    void OkClick();

    int FFlags = 0;
    QListWidgetItem *FPreviewItem = nullptr;
    bool FFilling = false;
    std::unique_ptr<TDocPreview> FPreview;  // made on the first preview

    QLabel *Image1;
    QTabWidget *PageControl1;
    QListWidget *ListView1;  // "Documentos"
    QListWidget *ListView2;  // "Modelos"
    TPreviewFrame *PreviewFrame;
    QPushButton *btnOk;
    QPushButton *btnCancelar;
};

}  // namespace veltora
