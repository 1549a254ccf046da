#pragma once
#include "designer/dialogs/TObjectPage.h"
#include "designer/model/TObj_Image.h"

#include <QByteArray>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

// Page "Image": a picture's file or data field, how it fits its frame, its shadow and cut.
class TObjPageImage : public TObjectPage {
    Q_OBJECT
public:
    explicit TObjPageImage(QWidget *parent = nullptr);
    ~TObjPageImage() override;

    void Read(veltora::TDragObj &object) override;
    void Apply(veltora::TDragObj &object) override;
    // A field chosen for the page binds the picture to it.
    bool TakesField() const override { return true; }
    void InsertField(const QString &placeholder) override;
    QCheckBox *Shadow() const { return FShadow; }

    // "Procurar...": the picture kind by the file's extension; an unknown kind or a file that does
    // not load shows "Imagem não suportada" and changes nothing.
    void Browse();
    void PasteFromClipboard();
    // "Salvar...": the picture as drawn, saved as a bitmap; a failure is reported.
    void Save();

private:
    // Takes a picture of the kind, shown at its own size; false when the bytes do not load.
    bool TakePicture(uint8_t kind, const QByteArray &bytes);
    void ShowPicture();
    QImage Rendered() const;

    // The picture being edited, kept apart from the object until "Aplicar".
    veltora::TObj_Image FPicture{nullptr};
    bool FChanged = false;
    QLineEdit *FFieldName;
    QScrollArea *FBox;
    QLabel *FPreview;
    QPushButton *FSave;
    QCheckBox *FKeepAspect;
    QCheckBox *FShadow;
    QRadioButton *FCutNone;
    QRadioButton *FCutEllipse;
};
