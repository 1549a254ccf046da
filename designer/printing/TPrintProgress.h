#pragma once
#include <QString>

// What a print run shows while it lasts and how the user asks it to stop: the designer's
// progress window, or a line on a terminal. The engine looks at CancelRequested after every item.
class TPrintProgress {
public:
    virtual ~TPrintProgress() = default;

    // The run began (the designer disables its window here) and, later, came back in front of a
    // message box that was closed.
    virtual void Show() = 0;
    virtual void SetStatus(const QString &Text) = 0;
    virtual void ShowItem(const QString &Document, int ItemIndex, int PageIndex, int Total) = 0;
    // Whether it shows the labels and sheets the run will print: counting a source's records
    // costs the run a pass over them, made only for a progress that shows the totals.
    virtual bool ShowsTotals() const { return false; }
    // The totals, when they are known before the run prints (every record counted, copies
    // included); never called when they are not.
    virtual void SetPlannedTotals(int /*Items*/, int /*Pages*/) {}
    virtual bool CancelRequested() const = 0;
    virtual void SetCancelRequested(bool Value) = 0;
    // The run ended, whichever way.
    virtual void Close() = 0;
};
