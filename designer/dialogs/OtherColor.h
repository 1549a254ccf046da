#pragma once
#include "controls/TColorPalette.h"
#include "platform/UserInteraction.h"

// A picker's "Outra": the colour dialog opens on the picker's colour, and the picker takes the
// colour chosen (nothing changes when the dialog is cancelled).
template <typename Picker>
void connectOtherColor(Picker *picker) {
    QObject::connect(picker, &Picker::Change, picker, [picker](int32_t color, const QString &name) {
        if (name != TColorPalette::Name(TColorPalette::OtherIndex))
            return;
        QColor chosen;
        if (plat::ui().chooseColor(TColorPalette::FromColorRef(color), chosen))
            picker->SetSelColor(TColorPalette::ToColorRef(chosen));
        else
            picker->SetSelColor(color);
    });
}
