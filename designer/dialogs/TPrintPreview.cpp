/*
 * Wraps TPreviewSheets in a scroll area, with a bar of navigation buttons, a page box, a zoom
 * choice and two check boxes. Navigation goes through ShowPage, which moves the sheets and then
 * calls UpdateControls to match the buttons and the page box to the sheets' first page. ApplyZoom
 * turns the zoom choice into pixels per millimetre, and it runs again whenever the viewport is
 * resized. Page keys and Ctrl+wheel reach the dialog through keyPressEvent and through an event
 * filter on the scroll area and its viewport.
 */
#include "designer/dialogs/TPrintPreview.h"

#include "designer/dialogs/TPreviewSheets.h"
#include "designer/printing/TPrintEngine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QKeyEvent>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {
// Turns dots per inch into pixels per millimetre.
constexpr double MmPerInch = 25.4;
// These follow the two fit entries at combo indexes 0 and 1, so index 2 is always the first
// percentage, which StepZoom relies on.
const QList<int> kPercents{50, 75, 100, 150, 200, 400};
// Negative item data marks the fitted sizes and sets them apart from the percentages.
constexpr int FitPage = -1;
constexpr int FitWidth = -2;

// Icon-only buttons carry their text as tooltip and accessible name. autoDefault is off so that
// Enter never presses them, which leaves "Fechar" as the default button.
QPushButton *navigation(QWidget *parent, const char *name, const QString &text, QStyle::StandardPixmap icon) {
    auto *b = new QPushButton(parent->style()->standardIcon(icon), QString(), parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(text);
    b->setAccessibleName(text);
    b->setAutoDefault(false);
    return b;
}
}  // namespace

TPrintPreview::TPrintPreview(TPrintEngine &Engine, QWidget *Parent) : QDialog(Parent), FEngine(Engine) {
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(QStringLiteral("Visualizar Impressão"));

    FFirst = navigation(this, "PreviewFirst", QStringLiteral("Primeira página"), QStyle::SP_MediaSkipBackward);
    FPrior = navigation(this, "PreviewPrior", QStringLiteral("Página anterior"), QStyle::SP_MediaSeekBackward);
    FNext = navigation(this, "PreviewNext", QStringLiteral("Próxima página"), QStyle::SP_MediaSeekForward);
    FLast = navigation(this, "PreviewLast", QStringLiteral("Última página"), QStyle::SP_MediaSkipForward);
    auto *pageLabel = new QLabel(QStringLiteral("&Página"), this);
    FPage = new QSpinBox(this);
    FPage->setObjectName(QStringLiteral("PreviewPage"));
    // A range of at least 1 keeps the box usable when the run has no pages.
    FPage->setRange(1, std::max(1, FEngine.PageCount()));
    // valueChanged fires only on Enter or when focus leaves, so typing "12" does not first jump to
    // page 1.
    FPage->setKeyboardTracking(false);
    pageLabel->setBuddy(FPage);
    FPage->setAccessibleName(QStringLiteral("Página"));
    FPageCount = new QLabel(QStringLiteral("de %1").arg(FEngine.PageCount()), this);
    FPageCount->setObjectName(QStringLiteral("PreviewPageCount"));

    auto *zoomLabel = new QLabel(QStringLiteral("&Zoom"), this);
    FZoom = new QComboBox(this);
    FZoom->setObjectName(QStringLiteral("PreviewZoom"));
    FZoom->addItem(QStringLiteral("Página inteira"), FitPage);
    FZoom->addItem(QStringLiteral("Largura da página"), FitWidth);
    // For example, index 2 is "50%" with data 50.
    for (const int percent : kPercents) FZoom->addItem(QStringLiteral("%1%").arg(percent), percent);
    zoomLabel->setBuddy(FZoom);
    FTwoPages = new QCheckBox(QStringLiteral("&Duas páginas"), this);
    FTwoPages->setObjectName(QStringLiteral("PreviewTwoPages"));
    FOutlines = new QCheckBox(QStringLiteral("C&ontornos das etiquetas"), this);
    FOutlines->setObjectName(QStringLiteral("PreviewOutlines"));
    // Checked matches the sheets' own default, so no toggle is needed at start.
    FOutlines->setChecked(true);

    auto *print = new QPushButton(QStringLiteral("&Imprimir"), this);
    print->setObjectName(QStringLiteral("PreviewPrint"));
    auto *close = new QPushButton(QStringLiteral("&Fechar"), this);
    close->setObjectName(QStringLiteral("PreviewClose"));
    close->setDefault(true);

    auto *bar = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{FFirst, FPrior, pageLabel, FPage, FPageCount, FNext, FLast})
        bar->addWidget(w);
    bar->addSpacing(12);
    bar->addWidget(zoomLabel);
    bar->addWidget(FZoom);
    bar->addWidget(FTwoPages);
    bar->addWidget(FOutlines);
    bar->addStretch();
    bar->addWidget(print);
    bar->addWidget(close);

    // It has no parent here; setWidget hands it to the scroll area.
    FSheets = new TPreviewSheets(FEngine);
    FScroll = new QScrollArea(this);
    FScroll->setObjectName(QStringLiteral("PreviewScroll"));
    FScroll->setAlignment(Qt::AlignCenter);
    FScroll->setBackgroundRole(QPalette::Dark);
    FScroll->setWidget(FSheets);
    // The viewport receives resize and wheel events, and the scroll area itself receives the key
    // presses.
    FScroll->viewport()->installEventFilter(this);
    FScroll->installEventFilter(this);
    // The keys of the pages reach the sheets; in the page box, Home and End edit the number.
    FScroll->setFocusPolicy(Qt::StrongFocus);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(FScroll, 1);

    connect(FFirst, &QPushButton::clicked, this, [this] { ShowPage(0); });
    connect(FPrior, &QPushButton::clicked, this, [this] { ShowPage(CurrentPage() - 1); });
    connect(FNext, &QPushButton::clicked, this, [this] { ShowPage(CurrentPage() + 1); });
    connect(FLast, &QPushButton::clicked, this, [this] { ShowPage(FEngine.PageCount() - 1); });
    connect(FPage, &QSpinBox::valueChanged, this, [this](int value) { ShowPage(value - 1); });
    // This also fires when StepZoom changes the index, so the wheel zoom goes through ApplyZoom as
    // well.
    connect(FZoom, &QComboBox::currentIndexChanged, this, [this] { ApplyZoom(); });
    // Two pages need more width, so the fitted sizes are computed again. The button states are
    // refreshed too.
    connect(FTwoPages, &QCheckBox::toggled, this, [this](bool on) {
        FSheets->SetTwoPages(on);
        ApplyZoom();
        UpdateControls();
    });
    connect(FOutlines, &QCheckBox::toggled, FSheets, &TPreviewSheets::SetOutlines);
    connect(print, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 700);
    // No zoom is set here; the viewport's Resize events reach ApplyZoom through the event filter.
    UpdateControls();
    FScroll->setFocus();
}

int TPrintPreview::CurrentPage() const { return FSheets->FirstPage(); }

void TPrintPreview::ShowPage(int Page) {
    FSheets->SetFirstPage(Page);
    UpdateControls();
}

void TPrintPreview::UpdateControls() {
    const int page = CurrentPage();
    const int last = FEngine.PageCount() - 1;
    // Without the blocker, setValue would emit valueChanged and call ShowPage again from inside
    // UpdateControls.
    const QSignalBlocker block(FPage);
    FPage->setValue(page + 1);
    FFirst->setEnabled(page > 0);
    FPrior->setEnabled(page > 0);
    // With no pages, last is -1, so all four buttons are disabled.
    FNext->setEnabled(page < last);
    FLast->setEnabled(page < last);
}

void TPrintPreview::ApplyZoom() {
    const int choice = FZoom->currentData().toInt();
    const QSizeF mm = FSheets->PageMm();
    const int pages = FSheets->TwoPages() ? 2 : 1;
    // For example, a 900 x 700 viewport with one page leaves 868 x 668 once the gaps are taken
    // off.
    const QSize room = FScroll->viewport()->size() - QSize((pages + 1) * TPreviewSheets::Gap, 2 * TPreviewSheets::Gap);
    // A 210 mm wide page in 868 pixels gives about 4.13 px/mm.
    const double widthFit = std::max(1, room.width()) / (pages * mm.width());
    double pxPerMm = 0;
    if (choice == FitPage)
        pxPerMm = std::min(widthFit, std::max(1, room.height()) / mm.height());
    else if (choice == FitWidth)
        pxPerMm = widthFit;
    else
        pxPerMm = choice / 100.0 * logicalDpiX() / MmPerInch;
    // The floor of 0.05 keeps the scale positive when the room is tiny or negative.
    FSheets->SetPixelsPerMm(std::max(0.05, pxPerMm));
}

void TPrintPreview::StepZoom(int Direction) {
    // From a fitted size, the step goes to the nearest percentage in that direction.
    int index = FZoom->currentIndex();
    // Indexes 0 and 1 are the fit entries.
    if (index < 2) {
        // For example, 2.25 px/mm at 96 dpi is about 59.5%.
        const double percent = 100.0 * FSheets->PixelsPerMm() / (logicalDpiX() / MmPerInch);
        index = 2;
        while (index < FZoom->count() - 1 && FZoom->itemData(index).toInt() < percent) ++index;
        // For 59.5% the loop stops at 75 (index 3). Zooming in keeps 75, and zooming out steps
        // back to 50.
        if (Direction < 0 && index > 2) --index;
    } else {
        // The clamp keeps stepping within the percentages and never lands on a fit entry.
        index = std::clamp(index + Direction, 2, FZoom->count() - 1);
    }
    FZoom->setCurrentIndex(index);
}

// Page Up and Page Down step through the pages (two at a time beside each other), Home and End go
// to the first and the last; wherever the focus is, except in the page box, which edits its number.
bool TPrintPreview::PageKey(int Key) {
    // Two pages are shown at once, so paging moves by two.
    const int step = FSheets->TwoPages() ? 2 : 1;
    switch (Key) {
    case Qt::Key_PageUp:
        ShowPage(CurrentPage() - step);
        return true;
    case Qt::Key_PageDown:
        ShowPage(CurrentPage() + step);
        return true;
    case Qt::Key_Home:
        ShowPage(0);
        return true;
    case Qt::Key_End:
        ShowPage(FEngine.PageCount() - 1);
        return true;
    default:
        return false;
    }
}

void TPrintPreview::keyPressEvent(QKeyEvent *Event) {
    // Modified keys such as Ctrl+Home are left to the dialog's default handling.
    if (Event->modifiers() == Qt::NoModifier && PageKey(Event->key())) return;
    // Enter in the page box has taken the typed page already; it must not press "Fechar".
    const bool enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    if (enter && focusWidget() == FPage) return;
    QDialog::keyPressEvent(Event);
}

bool TPrintPreview::eventFilter(QObject *Watched, QEvent *Event) {
    // Page keys are taken here, so the scroll area never scrolls with them.
    if (Watched == FScroll && Event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(Event);
        if (key->modifiers() == Qt::NoModifier && PageKey(key->key())) return true;
    }
    // The fitted sizes follow the room the sheets have.
    if (Watched == FScroll->viewport() && Event->type() == QEvent::Resize) ApplyZoom();
    if (Watched == FScroll->viewport() && Event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(Event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // Wheel up zooms in. The event is consumed even with no vertical delta, so Ctrl+wheel
            // never scrolls.
            if (wheel->angleDelta().y() != 0) StepZoom(wheel->angleDelta().y() > 0 ? 1 : -1);
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}
