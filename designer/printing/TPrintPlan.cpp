/*
 * Plans a print run's labels by arithmetic alone. The constructor fixes the sheet capacities,
 * SetItems or SetRecordCopies start the plan, and the Add methods append further documents as
 * parts. Each part holds its first label number, its record starts and its first counter step.
 * Page queries divide label numbers by the capacities, and Item finds a label's part and record by
 * binary search, so any page is placed without walking the earlier ones.
 */
#include "designer/printing/TPrintPlan.h"

#include <algorithm>

// Example: FirstPageCount 3 and PageCount 10 kept for all sheets give FPage 3. With
// SelectionFirstOnly, the first sheet holds 3 labels and each later sheet 10.
TPrintPlan::TPrintPlan(int FirstPageCount, int PageCount, bool SelectionFirstOnly, int PrinterCopies)
    : FFirst(std::max(0, FirstPageCount)), FPage(std::max(1, PageCount)), FFirstOnly(SelectionFirstOnly),
      FPrinterCopies(std::max(1, PrinterCopies)) {
    // A selection kept for every sheet makes every sheet hold the first sheet's count.
    if (!FFirstOnly) FPage = std::max(1, FFirst);
}

TPrintPlan::TPart &TPrintPlan::Append(int64_t Count) {
    TPart part;
    part.First = FItems;
    part.Count = Count;
    if (!FParts.empty()) {
        // Changing documents takes no counter value: a document without records shows its last
        // label's value again, and so does one that stopped on its last record. One with records
        // moved past its last record, which lets the counters advance.
        const TPart &previous = FParts.back();
        // Example: a previous part of 5 labels without records gives 4 steps. One of 3 records
        // gives 3 steps, or 2 when it stops on its last record.
        const int64_t steps = previous.RecordStarts.empty() ? previous.Count - 1
                                                             : int64_t(previous.RecordStarts.size()) - (previous.StopsOnLast ? 1 : 0);
        part.FirstStep = previous.FirstStep + int(std::max<int64_t>(0, steps));
    }
    FItems += Count;
    FParts.push_back(std::move(part));
    return FParts.back();
}

void TPrintPlan::SetItems(int Items) {
    FItems = 0;
    FParts.clear();
    AddItems(Items);
}

void TPrintPlan::SetRecordCopies(const std::vector<int> &Copies, int FirstRecord, bool StopsOnLast) {
    FItems = 0;
    FParts.clear();
    AddRecordCopies(Copies, FirstRecord);
    // FParts.back() exists here because AddRecordCopies appends a part even when Copies is empty.
    FParts.back().StopsOnLast = StopsOnLast;
}

void TPrintPlan::AddItems(int Items) { Append(std::max(0, Items)); }

void TPrintPlan::AddRecordCopies(const std::vector<int> &Copies, int FirstRecord) {
    std::vector<int64_t> starts;
    starts.reserve(Copies.size());
    int64_t count = 0;
    for (const int copies : Copies) {
        // Example: copies {2, 0, 3} give starts {0, 2, 3} and a count of 6.
        starts.push_back(count);
        // The count is compared after the label is printed: 0 copies still print one.
        count += std::max(1, copies);
    }
    TPart &part = Append(count);
    part.RecordStarts = std::move(starts);
    part.FirstRecord = FirstRecord;
}

int TPrintPlan::PagesOfOneCopy() const {
    if (FItems == 0) return 0;
    if (!FFirstOnly) return int((FItems + FPage - 1) / FPage);
    if (FItems <= FFirst) return 1;
    // Example: FFirst 3, FPage 10 and 25 items give 1 + ceil(22 / 10) = 4 pages.
    return 1 + int((FItems - FFirst + FPage - 1) / FPage);
}

int TPrintPlan::Pages() const { return PagesOfOneCopy() * FPrinterCopies; }

int64_t TPrintPlan::StartOf(int Page) const {
    if (Page <= 0) return 0;
    if (!FFirstOnly) return int64_t(Page) * FPage;
    return FFirst + int64_t(Page - 1) * FPage;
}

int64_t TPrintPlan::FirstItemOf(int Page) const {
    const int pages = PagesOfOneCopy();
    // Pages of later printer copies fold onto the first copy: with 4 pages a copy, page 5 starts
    // at StartOf(1), which is label 3.
    return pages == 0 ? 0 : StartOf(Page % pages);
}

int TPrintPlan::ItemsOn(int Page) const {
    if (Page < 0 || Page >= Pages()) return 0;
    const int inCopy = Page % PagesOfOneCopy();
    const int64_t start = StartOf(inCopy);
    const int64_t capacity = inCopy == 0 && FFirstOnly ? FFirst : FPage;
    // The last page holds only the remainder: page 3 of the example above starts at 23, so it
    // holds min(10, 2) = 2 labels.
    return int(std::min<int64_t>(capacity, FItems - start));
}

TPrintPlan::TItem TPrintPlan::Item(int64_t Index) const {
    TItem item;
    if (FParts.empty()) return item;
    // upper_bound gives the first part starting after Index, and the part before it owns the
    // label. Among parts of no labels that share a First, this lands on the last of them.
    const auto after = std::upper_bound(FParts.begin(), FParts.end(), Index,
                                        [](int64_t index, const TPart &part) { return index < part.First; });
    const auto part = after == FParts.begin() ? after : after - 1;
    item.Document = int(part - FParts.begin());
    const int64_t local = Index - part->First;
    if (part->RecordStarts.empty()) {
        item.Step = part->FirstStep + int(local);
        return item;
    }
    const auto next = std::upper_bound(part->RecordStarts.begin(), part->RecordStarts.end(), local);
    // Example: starts {0, 2, 3} and local 2 give next at 3, so record 1. The step follows the
    // record, not the label.
    const int record = int(next - part->RecordStarts.begin()) - 1;
    item.Record = part->FirstRecord + record;
    item.Step = part->FirstStep + record;
    return item;
}
