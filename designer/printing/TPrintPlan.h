#pragma once
#include <QList>
#include <cstdint>
#include <vector>

// Where each label of a print run lands, worked out from the counts alone, so that any page can
// be drawn without drawing the pages before it. Labels are numbered from 0 in the order the run
// prints them; a label belongs to a document of the run (the first, or one queued after it), to
// a record (or to the one copy of a document without data) and to a counter step, the take of
// the print counters it shows.
class TPrintPlan {
public:
    struct TItem {
        int Document = 0;  // 0 the first document, then the queued ones in order
        int Record = -1;   // record index from the source's first record; -1 without records
        int Step = 0;      // takes of each counter before this label
    };

    // Positions on the first sheet and on each following one (the first sheet may offer fewer,
    // or every sheet when the choice is kept for all). PrinterCopies repeats the whole run, as
    // the printer does with its copy count.
    TPrintPlan(int FirstPageCount, int PageCount, bool SelectionFirstOnly, int PrinterCopies = 1);

    // Labels of a document without records, or of the current record: the counters step on
    // every label.
    void SetItems(int Items);
    // The records from FirstRecord on, each printed its copies times (at least once); the
    // counters step with the record. A run that stops on its last record (the end of a chosen
    // range) does not move past it, so the counters do not step after it.
    void SetRecordCopies(const std::vector<int> &Copies, int FirstRecord = 0, bool StopsOnLast = false);
    // A document queued after those already planned, on the same sheets: Items labels, or the
    // records from FirstRecord on with their copies. Its counters go on from the step the
    // previous document left.
    void AddItems(int Items);
    void AddRecordCopies(const std::vector<int> &Copies, int FirstRecord);

    int64_t Items() const { return FItems; }
    int Pages() const;  // over every printer copy
    // Whether page Page is the run's first sheet (again, in each printer copy).
    bool FirstSheet(int Page) const { return PagesOfOneCopy() > 0 && Page % PagesOfOneCopy() == 0; }
    // The labels of page Page (from 0): the first label's number and how many.
    int64_t FirstItemOf(int Page) const;
    int ItemsOn(int Page) const;
    TItem Item(int64_t Index) const;

private:
    // The labels of one document of the run.
    struct TPart {
        int64_t First = 0;                  // its first label's number in the run
        int64_t Count = 0;
        std::vector<int64_t> RecordStarts;  // first label of each record, from First; empty without records
        int FirstRecord = 0;
        int FirstStep = 0;
        bool StopsOnLast = false;  // its records end before the source's, and the run stays there
    };
    int PagesOfOneCopy() const;
    int64_t StartOf(int Page) const;  // within one copy
    TPart &Append(int64_t Count);

    int FFirst;
    int FPage;
    bool FFirstOnly;
    int FPrinterCopies;
    int64_t FItems = 0;
    std::vector<TPart> FParts;
};
