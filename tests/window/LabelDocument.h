#pragma once
#include "designer/model/TObjectManager.h"
#include "designer/printing/TLayoutManager.h"

#include <QString>
#include <functional>

namespace testing_support {

// Saves a document of one label of the given size (millimetres) on a page of its own, with what
// fill puts on it.
inline void saveLabelDocument(const QString &fileName, double widthMm, double heightMm,
                              const std::function<void(veltora::TObjectManager &)> &fill = {}) {
    veltora::TObjectManager manager;
    TLayoutManager &layout = manager.Layout();
    layout.PageKind = 2;
    layout.PageWidth = layout.LabelWidth = widthMm;
    layout.PageHeight = layout.LabelHeight = heightMm;
    layout.Columns = layout.Rows = 1;
    if (fill)
        fill(manager);
    manager.SaveToFile(fileName, false);
}

}  // namespace testing_support
