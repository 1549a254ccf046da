#pragma once
#include "designer/model/TObjFont.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QToolButton;
class TColorCombo;

// The "Fonte" tab: font name, size, colour and style, the shadow, and a preview showing the font
// name in the chosen font.
class TFontPage : public QWidget {
    Q_OBJECT
public:
    explicit TFontPage(QWidget *parent = nullptr);

    void Read(const veltora::TObjFont &font);
    // The preview's font, which "Aplicar" gives the object.
    const veltora::TObjFont &Font() const { return FFont; }
    QCheckBox *Shadow() const { return FShadow; }

private:
    void UpdatePreview();

    veltora::TObjFont FFont;
    QListWidget *FNames;
    QComboBox *FSize;
    TColorCombo *FColor;
    QToolButton *FStyles[4];
    QCheckBox *FShadow;
    QLabel *FPreview;
};
