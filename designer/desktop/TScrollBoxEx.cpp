/*
 * Places a painted content widget in the scroll area and keeps it at least the viewport's size and
 * large enough for every visible child. Each scroll-bar change passes through OnHScroll or
 * OnVScroll, and that handler may move the bar. The content's children report moves, resizes and
 * visibility through this object's event filter. The wheel scrolls or yields whole zoom notches,
 * and remainders carry over between events.
 */
#include "designer/desktop/TScrollBoxEx.h"

#include <QChildEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace veltora {

namespace {

// The scrolled content: the work area's background, then its owner's painting.
class TScrollContent : public QWidget {
public:
    explicit TScrollContent(TScrollBoxEx *box) : QWidget(box), FBox(box) {
        setObjectName(QStringLiteral("ScrollContent"));
    }

protected:
    void paintEvent(QPaintEvent *event) override {
        QPainter painter(this);
        // The dark fill comes first so OnPaint draws over it; only the exposed rectangle is
        // filled.
        painter.fillRect(event->rect(), palette().color(QPalette::Dark));
        if (FBox->OnPaint) FBox->OnPaint(painter);
    }

private:
    TScrollBoxEx *FBox;
};

}  // namespace

TScrollBoxEx::TScrollBoxEx(QWidget *parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("ScrollBox1"));
    setFrameShape(QFrame::NoFrame);
    // Not resizable, so the content keeps the size UpdateContentSize gives it rather than being
    // fitted to the viewport.
    setWidgetResizable(false);
    auto *content = new TScrollContent(this);
    // Watching the content lets children added later be watched too.
    content->installEventFilter(this);
    setWidget(content);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { Scrolled(Qt::Horizontal, value); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) { Scrolled(Qt::Vertical, value); });
}

void TScrollBoxEx::Scrolled(Qt::Orientation orientation, int value) {
    // setValue below emits valueChanged again; FReporting stops that second call from reaching the
    // handler.
    if (FReporting) return;
    QScrollBar *bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    const auto &handler = orientation == Qt::Horizontal ? OnHScroll : OnVScroll;
    int position = value;
    if (handler) handler(ScrollPosition, position);
    // Example: a handler changes 530 to 500, and the bar is set to 500 without calling the handler
    // again.
    if (position != value) {
        FReporting = true;
        bar->setValue(position);
        FReporting = false;
    }
    widget()->update();
}

void TScrollBoxEx::ReportScroll(int code) {
    // Local copies: any change the handlers make to these positions is not applied to the bars.
    int h = horizontalScrollBar()->value();
    int v = verticalScrollBar()->value();
    if (OnHScroll) OnHScroll(code, h);
    if (OnVScroll) OnVScroll(code, v);
}

void TScrollBoxEx::UpdateContentSize() {
    // Starting from the viewport's size keeps the content from being smaller than the visible
    // area. QRect::right and bottom are inclusive, hence the +1.
    QSize size = viewport()->size();
    for (QObject *child : widget()->children())
        if (auto *w = qobject_cast<QWidget *>(child); w && !w->isHidden())
            size = size.expandedTo(QSize(w->geometry().right() + 1, w->geometry().bottom() + 1));
    widget()->resize(size);
}

void TScrollBoxEx::resizeEvent(QResizeEvent *event) {
    QScrollArea::resizeEvent(event);
    UpdateContentSize();
    // After a resize both handlers hear the current positions.
    ReportScroll(ScrollPosition);
}

bool TScrollBoxEx::eventFilter(QObject *watched, QEvent *event) {
    if (watched == widget()) {
        // Children of the content are filtered from the moment they are added, so their events
        // reach the branch below.
        if (event->type() == QEvent::ChildAdded)
            static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
    } else if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show ||
               event->type() == QEvent::Hide) {
        UpdateContentSize();
    }
    // Passed on so QScrollArea's own handling of its widget's events still runs.
    return QScrollArea::eventFilter(watched, event);
}

void TScrollBoxEx::wheelEvent(QWheelEvent *event) {
    constexpr int Notch = 120;  // eighths of a degree
    const QPoint angle = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        // The vertical turn counts, or the horizontal one when there is none. Example: two turns
        // of 60 make one notch. −130 gives −1 notch and leaves −10, since division truncates
        // toward zero.
        FZoomTurn += angle.y() != 0 ? angle.y() : angle.x();
        const int notches = FZoomTurn / Notch;
        FZoomTurn -= notches * Notch;
        if (notches != 0 && OnZoomWheel)
            OnZoomWheel(notches, event->position().toPoint());
        event->accept();
        return;
    }
    QPointF delta = event->pixelDelta();
    if (delta.isNull())
        delta = QPointF(angle) / Notch * QApplication::wheelScrollLines() * verticalScrollBar()->singleStep();
    if (event->modifiers() & Qt::ShiftModifier)
        delta = QPointF(delta.y() != 0 ? delta.y() : delta.x(), 0);
    FScrollRest += delta;
    // Truncation toward zero scrolls whole pixels and keeps the fraction: 2.7 scrolls 2 and keeps
    // 0.7.
    const QPoint whole(int(std::trunc(FScrollRest.x())), int(std::trunc(FScrollRest.y())));
    FScrollRest -= whole;
    // A positive delta (turned away from the user) lowers the value, scrolling up or left.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - whole.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() - whole.y());
    event->accept();
}

}  // namespace veltora
