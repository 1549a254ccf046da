/*
 * Shows a document read-only. The constructor ties a new object manager to a disabled surface, and
 * Load fills that manager from a file read with a size limit. PlaceCentred sizes the surface to
 * the label at the current zoom and centres it.
 */
#include "designer/dialogs/TDocPreview.h"

#include "designer/desktop/TDesignSurface.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TScreenMetrics.h"
#include "designer/printing/TLayoutManager.h"
#include "platform/Rounding.h"

#include <QFile>
#include <QFileInfo>
#include <exception>

namespace veltora {

TDocPreview::TDocPreview(QWidget *panelParent)
    : FPanel(new TDesignSurface(panelParent)), FManager(std::make_unique<TObjectManager>(FPanel)) {
    FPanel->SetManager(FManager.get());
    // A preview is looked at, never edited.
    FPanel->setEnabled(false);
}

// The surface belongs to its parent widget and may outlive this object, so it lets go of the
// manager before the unique pointer destroys it.
TDocPreview::~TDocPreview() { FPanel->SetManager(nullptr); }

bool TDocPreview::Load(const QString &fileName) {
    const QFileInfo info(fileName);
    QFile file(fileName);
    if (!info.isFile() || info.size() > MaxFileSize || !file.open(QIODevice::ReadOnly)) {
        Clear();
        return false;
    }
    // One byte more than the limit is asked for, so a file that grew after the size check is still
    // refused.
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (bytes.size() > MaxFileSize || file.error() != QFileDevice::NoError) {
        Clear();
        return false;
    }
    try {
        FManager->LoadFromBytes(bytes, false, false, false);
        return true;
    } catch (const std::exception &) {
        // The reader leaves no half-read document behind.
        Clear();
        return false;
    }
}

void TDocPreview::Clear() { FManager->Clear(); }

QRect TDocPreview::PlaceCentred(const QRect &frame) {
    const TLayoutManager &layout = FManager->Layout();
    const double zoom = FManager->Zoom();
    // Label millimetres times pixels per millimetre times zoom, rounded separately for each axis.
    const QSize size(plat::roundInt(layout.LabelWidth * TScreenMetrics::PixelsPerMmX() * zoom),
                     plat::roundInt(layout.LabelHeight * TScreenMetrics::PixelsPerMmY() * zoom));
    // Half of the free space on each side, the odd pixel dropped.
    const QRect place(frame.left() + (frame.width() - size.width()) / 2,
                      frame.top() + (frame.height() - size.height()) / 2, size.width(), size.height());
    // For example, a frame 300 wide at left 10 with a panel 101 wide gives a left edge of 10 +
    // 199/2 = 109.
    FPanel->setGeometry(place);
    FPanel->show();
    return place;
}

}  // namespace veltora
