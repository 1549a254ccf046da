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
    const veltora::TObjFont &Font() const { return m_font; }
    QCheckBox *Shadow() const { return m_shadow; }

private:
    void UpdatePreview();

    veltora::TObjFont m_font;
    QListWidget *m_names;
    QComboBox *m_size;
    TColorCombo *m_color;
    QToolButton *m_styles[4];
    QCheckBox *m_shadow;
    QLabel *m_preview;
};
