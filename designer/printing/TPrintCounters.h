#pragma once
#include "designer/printing/TPrintCounter.h"
#include "platform/IniFile.h"

#include <memory>
#include <vector>

// The print counters defined in "counters.ini" of the settings folder, in the file's order.
// A value advances only through Take, and every advance is written to the file at once, so a
// run that stops halfway never hands out a number twice.
class TPrintCounters {
public:
    TPrintCounters();  // reads "counters.ini"; a missing file means no counters

    int Count() const { return int(FItems.size()); }
    TPrintCounter &Items(int index) { return *FItems.at(size_t(index)); }

    bool Exists(const QString &Name) const;
    TPrintCounter &Find(const QString &Name);  // raises "Contador NAME não encontrado"
    void ResetTaken();
    int Take(const QString &Name);
    QString TakeFormatted(const QString &Name);
    // What Take would answer after Takes more takes, formatted, without taking or writing; the
    // furthest value shown is remembered for TakeShown.
    QString FormattedAfter(const QString &Name, int Takes);
    // Pages drawn ahead of a run and printed used the values they showed: those values, and
    // every value before them, are taken, so the next take answers the one after the furthest
    // shown. Values of pages left out are skipped, a gap as a cancelled run leaves.
    void TakeShown();
    void ForgetShown();

    // The value's digits placed into the zeros of the mask, from the right.
    static QString FormatWithMask(int value, const QString &mask);

private:
    TPrintCounter *lookup(const QString &Name) const;

    plat::IniFile FFile;
    std::vector<std::unique_ptr<TPrintCounter>> FItems;
};
