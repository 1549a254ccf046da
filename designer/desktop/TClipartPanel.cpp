/*
 * Shows the clipart folders in a combo box and the chosen folder's pictures as a hand-drawn
 * horizontal strip of thumbnail cells in a scroll area. The folder list is read on first show.
 * Choosing a folder lists its files, clears the thumbnail cache and resizes the strip. Each paint
 * loads thumbnails only for the visible cells plus a margin, drops files that gave no picture, and
 * draws the rest. Mouse moves name the picture under the pointer, and a left-button drag sends it
 * as a TClipartDrag.
 */
#include "designer/desktop/TClipartPanel.h"

#include "designer/desktop/ClipartFiles.h"
#include "designer/desktop/TClipartDrag.h"
#include "designer/dialogs/TCommandGuard.h"
#include "platform/Folders.h"

#include <QApplication>
#include <QBitmap>
#include <QComboBox>
#include <QCursor>
#include <QDrag>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace veltora {

namespace {

// Each cell is StripHeight wide, and the thumbnail leaves 2 pixels on each side for its bevel.
constexpr int Side = TClipartPanel::StripHeight - 4;
// Thumbnails are also kept for this many cells on each side of the view, for smooth scrolling.
constexpr int Lookahead = 5;

}  // namespace

TClipartPanel::TClipartPanel(QWidget *parent, const QString &dataDir)
    : QWidget(parent), FDataDir(dataDir.isEmpty() ? plat::programDir() : dataDir) {
    setObjectName(QStringLiteral("Panel1"));
    // Drags run through FExecDrag, so the blocking exec can be replaced.
    FExecDrag = [](QDrag *drag) { drag->exec(Qt::CopyAction); };

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    auto *left = new QVBoxLayout;
    FFolders = new QComboBox;
    FFolders->setObjectName(QStringLiteral("ComboBox2"));
    FFolders->addItem(QStringLiteral("(Default)"));
    FFolders->setAccessibleName(QStringLiteral("Pastas de cliparts"));
    FName = new QLabel;
    FName->setObjectName(QStringLiteral("Label1"));
    FName->setAlignment(Qt::AlignCenter);
    left->addWidget(FFolders);
    left->addWidget(FName);
    auto *leftPart = new QWidget;
    leftPart->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    leftPart->setFixedWidth(125);
    row->addWidget(leftPart);

    FStrip = new QWidget;
    FStrip->setObjectName(QStringLiteral("PaintBox3"));
    FStrip->setAccessibleName(QStringLiteral("Cliparts"));
    FStrip->setMouseTracking(true);
    FStrip->installEventFilter(this);
    // The strip has no width until a folder is chosen.
    FStrip->setFixedSize(0, StripHeight);
    FScroller = new QScrollArea;
    FScroller->setObjectName(QStringLiteral("TBXPageScroller1"));
    FScroller->setWidget(FStrip);
    FScroller->setFrameShape(QFrame::NoFrame);
    FScroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The scroll area is tall enough for the strip plus the horizontal scroll bar.
    FScroller->setFixedHeight(StripHeight + FScroller->horizontalScrollBar()->sizeHint().height());
    // Cells that scroll into view need their thumbnails, and only the paint loads them.
    connect(FScroller->horizontalScrollBar(), &QScrollBar::valueChanged, FStrip, qOverload<>(&QWidget::update));
    row->addWidget(FScroller, 1);

    FTipTimer.setInterval(1000);
    connect(&FTipTimer, &QTimer::timeout, this, &TClipartPanel::TipTimerTimer);
    TCommandGuard::Connect(FFolders, &QComboBox::activated, this, [this](int index) { ComboBox2Click(index); });
}

void TClipartPanel::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The folders are listed once, on the first show.
    if (!FFoldersLoaded)
        ShowClipartPanel();
}

void TClipartPanel::ShowClipartPanel() {
    if (!FFoldersLoaded) {
        // Clearing also drops the "(Default)" item added in the constructor.
        FFolders->clear();
        FFolders->addItems(clipart::Folders(FDataDir));
        FFoldersLoaded = true;
    }
    // With no folders the index is -1, and the empty text makes Files return nothing.
    FFolders->setCurrentIndex(FFolders->count() > 0 ? 0 : -1);
    ChooseFolder(FFolders->currentText());
}

void TClipartPanel::ComboBox2Click(int index) { ChooseFolder(FFolders->itemText(index)); }

void TClipartPanel::ChooseFolder(const QString &folder) {
    // The wait cursor covers only the listing of the folder; thumbnails are made later, during
    // paint.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FClipFiles = clipart::Files(FDataDir, folder);
    FThumbs.Clear();
    FScroller->horizontalScrollBar()->setValue(0);
    ResizeStrip();
    QApplication::restoreOverrideCursor();
    FStrip->update();
}

void TClipartPanel::ResizeStrip() {
    // Each file gets one square cell, so 10 files make the strip 10 * StripHeight wide.
    FStrip->setFixedSize(FClipFiles.size() * StripHeight, StripHeight);
    // The strip is drawn by hand: a screen reader gets the names of its pictures from here.
    QStringList names;
    for (const QString &file : FClipFiles)
        names.append(QFileInfo(file).completeBaseName());
    FStrip->setAccessibleDescription(names.join(QStringLiteral(", ")));
}

void TClipartPanel::RefreshThumbs() {
    const int offset = FScroller->horizontalScrollBar()->value();
    // With offset 0 and a viewport three cells wide, the range is -5 to 8; Refresh gets the range
    // as computed, including values below zero.
    const int first = offset / StripHeight - Lookahead;
    const int last = (offset + FScroller->viewport()->width()) / StripHeight + Lookahead;
    FThumbs.Refresh(FClipFiles, first, last, Side);
    const qsizetype before = FClipFiles.size();
    // Files whose thumbnail came back null are dropped; files with no thumb entry yet stay in the
    // list.
    FClipFiles.removeIf([this](const QString &path) {
        const TClipartThumbs::Thumb *thumb = FThumbs.Find(path);
        return thumb && thumb->Bitmap.isNull();
    });
    if (FClipFiles.size() != before) {
        // Resizing inside a paint is not allowed: the strip shrinks right after.
        QMetaObject::invokeMethod(this, [this] { ResizeStrip(); }, Qt::QueuedConnection);
    }
}

void TClipartPanel::PaintBox3Paint() {
    RefreshThumbs();
    QPainter painter(FStrip);
    const QPalette &palette = FStrip->palette();
    int x = 0;
    for (const QString &path : FClipFiles) {
        // A cell without a thumbnail stays blank but keeps its width, so positions still match
        // EntryAt.
        if (const TClipartThumbs::Thumb *thumb = FThumbs.Find(path)) {
            painter.drawImage(x + 2, 2, thumb->Bitmap);
            // Dark top and left edges with light bottom and right edges give each thumbnail a
            // sunken bevel.
            painter.setPen(palette.dark().color());
            painter.drawLine(x + 1, 1, x + Side + 2, 1);
            painter.drawLine(x + 1, 1, x + 1, Side + 2);
            painter.setPen(palette.light().color());
            painter.drawLine(x + Side + 2, 1, x + Side + 2, Side + 2);
            painter.drawLine(x + 1, Side + 2, x + Side + 2, Side + 2);
        }
        x += StripHeight;
    }
    // The strip beyond the last cell is filled with the window colour.
    painter.fillRect(QRect(x, 0, FStrip->width() - x, StripHeight), palette.window());
}

int TClipartPanel::EntryAt(QPoint pos) const {
    // Integer division rounds toward zero, so without this check x = -10 would hit cell 0.
    if (pos.x() < 0)
        return -1;
    const int index = pos.x() / StripHeight;
    return index < FClipFiles.size() ? index : -1;
}

void TClipartPanel::PaintBox3MouseMove(QPoint pos) {
    const int index = EntryAt(pos);
    if (index < 0) {
        FName->clear();
        return;
    }
    // The file name without its folder and its extension.
    FName->setText(QFileInfo(FClipFiles[index]).completeBaseName());
    // Restarting the timer on each move lets TipTimerTimer clear the name once the pointer has
    // left the strip.
    FTipTimer.start();
}

void TClipartPanel::TipTimerTimer() {
    // While the pointer is still over the strip, the name stays and the timer keeps running.
    if (FStrip->rect().contains(FStrip->mapFromGlobal(QCursor::pos())))
        return;
    FName->clear();
    FTipTimer.stop();
}

void TClipartPanel::PaintBox3StartDrag(QPoint pos) {
    const int index = EntryAt(pos);
    // Only a file with a loaded, non-null thumbnail can be dragged.
    const TClipartThumbs::Thumb *thumb = index < 0 ? nullptr : FThumbs.Find(FClipFiles[index]);
    if (!thumb || thumb->Bitmap.isNull())
        return;
    // The picture object takes the thumbnail's size.
    const TClipartDrag clip{FClipFiles[index], thumb->Bitmap.width(), thumb->Bitmap.height()};
    auto *drag = new QDrag(FStrip);
    drag->setMimeData(clip.ToMimeData().release());
    // The thumbnail's background (its top-left colour) lets the page show through.
    QPixmap image = QPixmap::fromImage(thumb->Bitmap);
    image.setMask(QBitmap::fromImage(thumb->Bitmap.createMaskFromColor(thumb->Bitmap.pixel(0, 0))));
    drag->setPixmap(image);
    // The pointer holds the picture by its centre.
    drag->setHotSpot(QPoint(image.width() / 2, image.height() / 2));
    FExecDrag(drag);
}

bool TClipartPanel::eventFilter(QObject *watched, QEvent *event) {
    if (watched != FStrip)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    // The strip is painted only here; returning true stops the default paint from running.
    case QEvent::Paint:
        PaintBox3Paint();
        return true;
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Every press records its position, but only a left press can start a drag.
        FPressed = mouse->button() == Qt::LeftButton;
        FPressPos = mouse->position().toPoint();
        break;
    }
    case QEvent::MouseButtonRelease:
        FPressed = false;
        break;
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        PaintBox3MouseMove(mouse->position().toPoint());
        if (FPressed && (mouse->buttons() & Qt::LeftButton) &&
            (mouse->position().toPoint() - FPressPos).manhattanLength() >= QApplication::startDragDistance()) {
            FPressed = false;
            PaintBox3StartDrag(FPressPos);
        }
        break;
    }
    case QEvent::Leave:
        FName->clear();
        FTipTimer.stop();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace veltora
