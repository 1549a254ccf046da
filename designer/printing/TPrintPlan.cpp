#include "designer/printing/TPrintPlan.h"

#include <algorithm>

TPrintPlan::TPrintPlan(int FirstPageCount, int PageCount, bool SelectionFirstOnly, int PrinterCopies)
    : FFirst(std::max(0, FirstPageCount)), FPage(std::max(1, PageCount)), FFirstOnly(SelectionFirstOnly),
      FPrinterCopies(std::max(1, PrinterCopies)) {
    // A selection kept for every sheet makes every sheet hold the first sheet's count.
    if (!FFirstOnly) FPage = std::max(1, FFirst);
}

void TPrintPlan::SetItems(int Items) {
    FItems = std::max(0, Items);
    FRecordStarts.clear();
}

void TPrintPlan::SetRecordCopies(const std::vector<int> &Copies) {
    FRecordStarts.clear();
    FRecordStarts.reserve(Copies.size());
    FItems = 0;
    for (const int copies : Copies) {
        FRecordStarts.push_back(FItems);
        // The count is compared after the label is printed: 0 copies still print one.
        FItems += std::max(1, copies);
    }
}

int TPrintPlan::PagesOfOneCopy() const {
    if (FItems == 0) return 0;
    if (!FFirstOnly) return int((FItems + FPage - 1) / FPage);
    if (FItems <= FFirst) return 1;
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
    return pages == 0 ? 0 : StartOf(Page % pages);
}

int TPrintPlan::ItemsOn(int Page) const {
    if (Page < 0 || Page >= Pages()) return 0;
    const int inCopy = Page % PagesOfOneCopy();
    const int64_t start = StartOf(inCopy);
    const int64_t capacity = inCopy == 0 && FFirstOnly ? FFirst : FPage;
    return int(std::min<int64_t>(capacity, FItems - start));
}

TPrintPlan::TItem TPrintPlan::Item(int64_t Index) const {
    TItem item;
    if (FRecordStarts.empty()) {
        item.Step = int(Index);
        return item;
    }
    const auto next = std::upper_bound(FRecordStarts.begin(), FRecordStarts.end(), Index);
    item.Record = int(next - FRecordStarts.begin()) - 1;
    item.Step = item.Record;
    return item;
}
