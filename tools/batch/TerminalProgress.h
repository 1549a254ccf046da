#pragma once
#include "designer/printing/TPrintProgress.h"

#include <QElapsedTimer>

// A print run's progress as one line on the terminal, redrawn a few times a second; silent when
// standard error is not a terminal.
class TerminalProgress : public TPrintProgress {
public:
    TerminalProgress();

    void Show() override {}
    void SetStatus(const QString &) override {}
    void ShowItem(const QString &Document, int ItemIndex, int PageIndex, int Total) override;
    bool ShowsTotals() const override { return FTerminal; }
    void SetPlannedTotals(int Items, int Pages) override;
    bool CancelRequested() const override { return false; }
    void SetCancelRequested(bool) override {}
    void Close() override;

private:
    bool FTerminal;
    bool FWritten = false;
    int FItems = 0;
    int FPlannedItems = 0;
    int FPlannedPages = 0;
    QElapsedTimer FSinceLine;
};
