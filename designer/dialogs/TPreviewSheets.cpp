/*
 * Draws print pages into images at the preview's scale and paints one page, or two side by side,
 * with gaps and shadows. The page's pixel size comes from the engine's device size divided by its
 * pixels per millimetre, times FPixelsPerMm. Relayout fixes the widget to that size. Drawn pages
 * are cached by page number in FImages. The cache is emptied when the scale or the outlines
 * change, and whenever it already holds KeptPages images.
 */
#include "designer/dialogs/TPreviewSheets.h"

#include "designer/printing/TPrintEngine.h"
#include "platform/Rounding.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {
// Pages kept drawn: the ones shown and a few the user may come back to.
constexpr int KeptPages = 8;
}  // namespace

TPreviewSheets::TPreviewSheets(TPrintEngine &Engine, QWidget *Parent) : QWidget(Parent), FEngine(Engine) {
    setObjectName(QStringLiteral("PreviewSheets"));
    setAccessibleName(QStringLiteral("Folhas"));
    Relayout();
}

QSizeF TPreviewSheets::PageMm() const {
    const QSize device = FEngine.PageSizePixels();
    // A 210 x 297 mm page stands in when the engine reports no resolution, so the sizes below
    // never divide by zero.
    if (FEngine.PxPerMmX() <= 0 || FEngine.PxPerMmY() <= 0) return {210, 297};
    return {device.width() / FEngine.PxPerMmX(), device.height() / FEngine.PxPerMmY()};
}

QSize TPreviewSheets::PagePixels() const {
    const QSizeF mm = PageMm();
    // For example, 210 mm at 2 px/mm gives 420 pixels. The floor of 1 keeps the image valid at
    // tiny scales.
    return {std::max(1, plat::roundInt(mm.width() * FPixelsPerMm)), std::max(1, plat::roundInt(mm.height() * FPixelsPerMm))};
}

void TPreviewSheets::Relayout() {
    const QSize page = PagePixels();
    const int pages = FTwoPages ? 2 : 1;
    // For example, two 420 x 594 pages with Gap 16 give 2*420 + 3*16 = 888 by 594 + 32 = 626.
    setFixedSize(pages * page.width() + (pages + 1) * Gap, page.height() + 2 * Gap);
    update();
}

void TPreviewSheets::SetFirstPage(int Page) {
    // With 5 pages, a request for page 7 becomes 4 and -1 becomes 0. With no pages, it becomes 0.
    FFirstPage = std::clamp(Page, 0, std::max(0, FEngine.PageCount() - 1));
    update();
}

void TPreviewSheets::SetTwoPages(bool On) {
    FTwoPages = On;
    Relayout();
}

void TPreviewSheets::SetOutlines(bool On) {
    FOutlines = On;
    FImages.clear();
    update();
}

void TPreviewSheets::SetPixelsPerMm(double Value) {
    // An unchanged scale keeps the cached images, which would otherwise all be redrawn.
    if (Value <= 0 || qFuzzyCompare(Value, FPixelsPerMm)) return;
    FPixelsPerMm = Value;
    FImages.clear();
    Relayout();
}

const QImage &TPreviewSheets::PageImage(int Page) {
    if (const auto found = FImages.constFind(Page); found != FImages.constEnd()) return *found;
    // When full, the whole cache is dropped rather than only the oldest page.
    if (FImages.size() >= KeptPages) FImages.clear();
    QImage image(PagePixels(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize device = FEngine.PageSizePixels();
    // This maps the engine's device pixels onto the image, so DrawPage works in its own
    // coordinates. The max guards against a zero device size.
    painter.scale(double(image.width()) / std::max(1, device.width()), double(image.height()) / std::max(1, device.height()));
    // Outlines go down first, so the page's own drawing lies over them. Pen width 0 stays one
    // pixel wide at any scale.
    if (FOutlines) {
        painter.save();
        painter.setPen(QPen(QColor(120, 150, 200), 0, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        for (const QRect &r : FEngine.LabelRects()) painter.drawRect(r);
        painter.restore();
    }
    FEngine.DrawPage(Page, painter);
    painter.end();
    ++FPagesDrawn;
    // The returned reference points into the hash. paintEvent draws it at once, before the next
    // call can clear the hash.
    return *FImages.insert(Page, image);
}

void TPreviewSheets::paintEvent(QPaintEvent *Event) {
    QPainter painter(this);
    painter.fillRect(Event->rect(), palette().dark());
    const QSize page = PagePixels();
    const int shown = FTwoPages ? 2 : 1;
    for (int i = 0; i < shown; ++i) {
        const int number = FFirstPage + i;
        // In two-page mode the last page of an odd count shows alone.
        if (number >= FEngine.PageCount()) break;
        const QRect where(Gap + i * (page.width() + Gap), Gap, page.width(), page.height());
        // Pages outside the repainted area are neither drawn nor put into the cache.
        if (!where.intersects(Event->rect())) continue;
        painter.fillRect(where.translated(3, 3), QColor(0, 0, 0, 90));
        painter.drawImage(where.topLeft(), PageImage(number));
        painter.setPen(Qt::black);
        painter.drawRect(where.adjusted(0, 0, -1, -1));
    }
}
