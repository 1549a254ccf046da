#pragma once
#include "controls/TColorPalette.h"

#include <QListWidget>

// List-box colour picker: the sixteen named colours and "Outra", each with its swatch.
class TColorList : public QListWidget {
    Q_OBJECT
public:
    explicit TColorList(QWidget *parent = nullptr);

    int32_t SelColor() const { return FSelection.Color; }
    void SetSelColor(int32_t color);
    bool IsCustom() const { return FSelection.Custom; }

    QSize sizeHint() const override { return QSize(135, 24); }

signals:
    // The user chose an item.
    void Change(int32_t color, const QString &name);

private:
    void Chosen(int row);

    TColorSelection FSelection;
    bool FAssigning = false;
};
