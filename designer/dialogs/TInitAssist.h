#pragma once
#include <QDialog>
#include <QPixmap>

class QLabel;
class QListWidget;

namespace veltora {

// The new-document wizard: a blank page, a stock family or a template to start from.
class TInitAssist : public QDialog {
    Q_OBJECT
public:
    explicit TInitAssist(QWidget *parent = nullptr);
    ~TInitAssist() override;

    void SetLogo(const QPixmap &logo);  // a null pixmap hides the logo strip
    bool Run(int flags);                // bits 1 templates, 4 blank page, 8 stock families

    int FChoice = 0;        // 1 a blank page or a stock family, 2 a template
    int FFamilyCode = -1;   // for choice 1: the family's code, -1 the blank page
    QString FChosenFile;    // for choice 2: the template's full path

private:
    void OkClick();

    QLabel *Image1;
    QListWidget *ListView1;
};

}  // namespace veltora
