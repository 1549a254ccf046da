#pragma once
#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObj_Barcode.h"
#include "designer/model/TObjectManager.h"

#include <QRect>
#include <iterator>

// A page of `count` objects of ten kinds (shapes, texts of three kinds, two barcodes, risk maps,
// filing labels) in a grid of 25 columns, overlapping a little.
inline void PopulateMixedPage(veltora::TObjectManager &manager, int count) {
    using namespace veltora;
    const uint8_t kinds[] = {okRectangle, okEllipse,  okLine,    okRoundRect, okSimpleText,
                             okArtText,   okTextBox,  okBarcode, okRiskMap,   okFileMan};
    for (int i = 0; i < count; ++i) {
        const uint8_t kind = kinds[i % std::size(kinds)];
        const QRect rect(10 + (i % 25) * 38, 10 + (i / 25) * 34, 60, 30);
        const bool text = kind == okSimpleText || kind == okArtText || kind == okTextBox;
        TDragObj *object = manager.CreateObject(kind, rect, text ? QStringLiteral("Texto %1").arg(i) : QString(), false);
        if (kind == okBarcode)
            static_cast<TObj_Barcode *>(object->Data())->SetCode(i % 2 ? 7 : 1, QStringLiteral("7891234567895"));
    }
}
