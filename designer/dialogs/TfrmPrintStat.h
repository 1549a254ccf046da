#pragma once
#include "designer/printing/TPrintProgress.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

// "Impressão": the small non-modal window a print run shows while it prints. While it is shown
// the designer is disabled; after every item it lets the events through, so "Cancelar" (or
// closing the window) reaches the run. The item number is shown a few times a second at most:
// a run of many labels spends its time printing, not repainting.
class TfrmPrintStat : public QDialog, public TPrintProgress {
    Q_OBJECT
public:
    // Designer: the window disabled while the run lasts; may be null.
    explicit TfrmPrintStat(QWidget *Designer = nullptr);

    void Show() override;
    void SetStatus(const QString &Text) override;
    void ShowItem(const QString &Document, int ItemIndex, int PageIndex, int Total) override;
    bool ShowsTotals() const override { return true; }
    void SetPlannedTotals(int Items, int Pages) override;
    bool CancelRequested() const override { return FCancelRequested; }
    void SetCancelRequested(bool Value) override { FCancelRequested = Value; }
    void Close() override;

    // How long the item number may lag behind (milliseconds); 0 shows every item.
    void SetItemInterval(int Milliseconds) { FItemInterval = Milliseconds; }

protected:
    void closeEvent(QCloseEvent *Event) override;
    void reject() override;

private:
    static void SetIfChanged(QLabel *Label, const QString &Text);
    QString TimeLeft(int Done, int Total) const;

    QPointer<QWidget> FDesigner;
    bool FCancelRequested = false;
    int FItemInterval = 100;
    QElapsedTimer FSinceItem;
    QLabel *lblStatus;
    QList<QLabel *> FItemCaptions;
    QLabel *lblDocumento;
    QLabel *lblItem;
    QLabel *lblPagina;
    // With the totals known: a bar and the time left.
    int FPlannedItems = 0;
    int FPlannedPages = 0;
    QElapsedTimer FRunClock;
    QProgressBar *ProgressBar;
    QList<QWidget *> FTimeCaptions;
    QLabel *lblRestante;
};
