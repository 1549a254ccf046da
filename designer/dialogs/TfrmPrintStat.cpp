/*
 * Builds and drives the non-modal progress window of a print run. The constructor lays out a
 * title, a status line, three caption/value rows that start hidden, and a "Cancelar" button. Show
 * disables the designer window and brings this one up. ShowItem fills the rows, reveals them on
 * its first call, and lets pending events run. Close hides the window and enables the designer
 * again, so a run calls Show first and Close when it ends. "Cancelar", the close box and reject()
 * only set FCancelRequested, which the run reads through CancelRequested.
 */
#include "designer/dialogs/TfrmPrintStat.h"
#include "designer/dialogs/TCommandGuard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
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
    // Each row's caption and value start hidden and both go into FItemCaptions, so ShowItem can
    // reveal them together. The value label is returned so the caller can keep it.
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

    auto *cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("btnCancelar"));
    // The button only raises the flag; the run stops only when it next polls CancelRequested.
    veltora::TCommandGuard::Connect(cancel, &QPushButton::clicked, this, [this] { FCancelRequested = true; });
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(lblStatus);
    layout->addLayout(grid);
    layout->addLayout(buttonRow);
    // Room for the item rows, so the window does not grow when they appear.
    for (QLabel *l : FItemCaptions) l->show();
    // At least 302 pixels wide, and as tall as the layout with the rows shown. The rows are then
    // hidden again until the first ShowItem.
    resize(std::max(302, sizeHint().width()), sizeHint().height());
    for (QLabel *l : FItemCaptions) l->hide();
}

void TfrmPrintStat::Show() {
    // This runs on every call, even when the window is already visible; only Close enables the
    // designer again.
    if (FDesigner) FDesigner->setEnabled(false);
    if (!isVisible()) {
        // Centred only when first shown, so a later Show does not move a window the user has
        // dragged.
        if (const QScreen *screen = QApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        show();
    }
    raise();
    activateWindow();
    // Lets the window paint before the run takes the main thread again.
    QApplication::processEvents();
}

void TfrmPrintStat::SetStatus(const QString &Text) {
    // repaint() paints at once, because the run does not return to the event loop between
    // statuses.
    if (lblStatus->text() == Text) return;
    lblStatus->setText(Text);
    lblStatus->repaint();
}

void TfrmPrintStat::SetIfChanged(QLabel *Label, const QString &Text) {
    if (Label->text() != Text) Label->setText(Text);
}

void TfrmPrintStat::ShowItem(const QString &Document, int ItemIndex, int PageIndex, int Total) {
    // The rows are still hidden only before the first item, so that item always updates them.
    const bool first = lblItem->isHidden();
    // The document is compared upper-cased because that is how it is shown. With FItemInterval 100
    // and items every 10 ms on one page, about one item in ten updates the labels; a new page or
    // document updates them at once.
    const bool moved = lblPagina->text() != QString::number(PageIndex) || lblDocumento->text() != Document.toUpper();
    if (first || moved || FSinceItem.elapsed() >= FItemInterval) {
        FSinceItem.start();
        SetIfChanged(lblDocumento, Document.toUpper());
        // With a total of 20 item 7 reads "7 de 20"; with a total of 0 or less it reads just "7".
        SetIfChanged(lblItem, Total > 0 ? QStringLiteral("%1 de %2").arg(ItemIndex).arg(Total) : QString::number(ItemIndex));
        SetIfChanged(lblPagina, QString::number(PageIndex));
        if (first)
            for (QLabel *l : FItemCaptions) l->show();
        // Once items are shown, the status line is emptied.
        SetIfChanged(lblStatus, QString());
    }
    // The run holds the main thread: this is where "Cancelar" and the repaints get through.
    QApplication::processEvents();
}

void TfrmPrintStat::Close() {
    // hide() rather than close(), since close() goes through closeEvent, which refuses.
    hide();
    if (FDesigner) FDesigner->setEnabled(true);
}

void TfrmPrintStat::closeEvent(QCloseEvent *Event) {
    // Closing the window while a run lasts asks the run to stop, like "Cancelar".
    FCancelRequested = true;
    // Ignoring the event keeps the window up; only Close hides it.
    Event->ignore();
}

// Escape and other rejects do not close the dialog; like "Cancelar", they only ask the run to
// stop.
void TfrmPrintStat::reject() { FCancelRequested = true; }
