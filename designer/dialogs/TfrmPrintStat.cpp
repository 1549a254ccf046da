#include "designer/dialogs/TfrmPrintStat.h"
#include "designer/dialogs/TCommandGuard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TfrmPrintStat::TfrmPrintStat(QWidget *Designer) : QDialog(nullptr), FDesigner(Designer) {
    // A window of its own, so it stays usable while the designer is disabled.
    setObjectName(QStringLiteral("frmPrintStat"));
    setWindowTitle(QStringLiteral("Impressão"));
    setModal(false);
    auto *title = new QLabel(QStringLiteral("Impressão em progresso:"), this);
    title->setObjectName(QStringLiteral("lblTitulo"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    lblStatus = new QLabel(QStringLiteral("Iniciando Impressão..."), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));

    auto *grid = new QGridLayout;
    auto addRow = [&](int row, const QString &caption, const QString &objectName) {
        auto *name = new QLabel(caption, this);
        auto *value = new QLabel(this);
        value->setObjectName(objectName);
        name->setBuddy(value);
        name->hide();
        value->hide();
        grid->addWidget(name, row, 0);
        grid->addWidget(value, row, 1);
        FItemCaptions << name << value;
        return value;
    };
    lblDocumento = addRow(0, QStringLiteral("Documento:"), QStringLiteral("lblDocumento"));
    lblItem = addRow(1, QStringLiteral("Gerando Item:"), QStringLiteral("lblItem"));
    lblPagina = addRow(2, QStringLiteral("Página:"), QStringLiteral("lblPagina"));
    grid->setColumnStretch(1, 1);
    auto *left = new QLabel(QStringLiteral("Tempo restante:"), this);
    lblRestante = new QLabel(this);
    lblRestante->setObjectName(QStringLiteral("lblRestante"));
    left->setBuddy(lblRestante);
    grid->addWidget(left, 3, 0);
    grid->addWidget(lblRestante, 3, 1);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setAccessibleName(QStringLiteral("Progresso"));
    FTimeCaptions << left << lblRestante << ProgressBar;
    for (QWidget *w : FTimeCaptions) w->hide();

    auto *cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("btnCancelar"));
    veltora::TCommandGuard::Connect(cancel, &QPushButton::clicked, this, [this] { FCancelRequested = true; });
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(lblStatus);
    layout->addLayout(grid);
    layout->addWidget(ProgressBar);
    layout->addLayout(buttonRow);
    // Room for the item rows, so the window does not grow when they appear.
    for (QLabel *l : FItemCaptions) l->show();
    resize(std::max(302, sizeHint().width()), sizeHint().height());
    for (QLabel *l : FItemCaptions) l->hide();
}

void TfrmPrintStat::Show() {
    if (FDesigner) FDesigner->setEnabled(false);
    if (!isVisible()) {
        if (const QScreen *screen = QApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        show();
    }
    raise();
    activateWindow();
    QApplication::processEvents();
}

void TfrmPrintStat::SetStatus(const QString &Text) {
    if (lblStatus->text() == Text) return;
    lblStatus->setText(Text);
    lblStatus->repaint();
}

void TfrmPrintStat::SetIfChanged(QLabel *Label, const QString &Text) {
    if (Label->text() != Text) Label->setText(Text);
}

void TfrmPrintStat::SetPlannedTotals(int Items, int Pages) {
    FPlannedItems = Items;
    FPlannedPages = Pages;
    FRunClock.start();
    ProgressBar->setRange(0, Items);
    ProgressBar->setValue(0);
    for (QWidget *w : FTimeCaptions) w->show();
    adjustSize();
}

// Once a second of the run has passed, the rest at the pace so far.
QString TfrmPrintStat::TimeLeft(int Done, int Total) const {
    const qint64 elapsed = FRunClock.isValid() ? FRunClock.elapsed() : 0;
    if (Done <= 0 || elapsed < 1000) return QStringLiteral("calculando...");
    const qint64 seconds = (elapsed * (Total - Done) / Done + 999) / 1000;
    if (seconds < 60) return QStringLiteral("%1 s").arg(seconds);
    return QStringLiteral("%1 min %2 s").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void TfrmPrintStat::ShowItem(const QString &Document, int ItemIndex, int PageIndex, int Total) {
    const bool first = lblItem->isHidden();
    const QString page = FPlannedPages > 0 ? QStringLiteral("%1 de %2").arg(PageIndex).arg(FPlannedPages)
                                           : QString::number(PageIndex);
    const bool moved = lblPagina->text() != page || lblDocumento->text() != Document.toUpper();
    if (first || moved || FSinceItem.elapsed() >= FItemInterval) {
        FSinceItem.start();
        // The run's own total when it gives one; else the one counted before the run.
        const int total = Total > 0 ? Total : FPlannedItems;
        SetIfChanged(lblDocumento, Document.toUpper());
        SetIfChanged(lblItem, total > 0 ? QStringLiteral("%1 de %2").arg(ItemIndex).arg(total) : QString::number(ItemIndex));
        SetIfChanged(lblPagina, page);
        if (FPlannedItems > 0) {
            ProgressBar->setValue(std::min(ItemIndex, FPlannedItems));
            SetIfChanged(lblRestante, TimeLeft(ItemIndex, FPlannedItems));
        }
        if (first)
            for (QLabel *l : FItemCaptions) l->show();
        SetIfChanged(lblStatus, QString());
    }
    // The run holds the main thread: this is where "Cancelar" and the repaints get through.
    QApplication::processEvents();
}

void TfrmPrintStat::Close() {
    hide();
    if (FDesigner) FDesigner->setEnabled(true);
}

void TfrmPrintStat::closeEvent(QCloseEvent *Event) {
    // Closing the window while a run lasts asks the run to stop, like "Cancelar".
    FCancelRequested = true;
    Event->ignore();
}

void TfrmPrintStat::reject() { FCancelRequested = true; }
