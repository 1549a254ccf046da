/*
 * Hands out the values of the counters listed in counters.ini. The file is reloaded before each
 * read, and each advance is written straight back. Take answers one value per counter for the
 * current item until ResetTaken clears the Taken flags. FormattedAfter previews later values and
 * records how far it looked; TakeShown then spends those values, or ForgetShown drops the record.
 */
#include "designer/printing/TPrintCounters.h"

#include "platform/Error.h"
#include "platform/Folders.h"

#include <algorithm>

namespace {
const QString kValues = QStringLiteral("Contadores");
const QString kIncrements = QStringLiteral("Incrementos");
const QString kRepetitions = QStringLiteral("Repeticoes");
const QString kMasks = QStringLiteral("Mascaras");
}  // namespace

TPrintCounters::TPrintCounters() : FFile(plat::settingsFile(QStringLiteral("counters.ini"))) {
    for (const QString &name : FFile.sectionKeys(QStringLiteral("contadores"))) {
        auto c = std::make_unique<TPrintCounter>();
        c->Name = name;
        c->Repetitions = FFile.readInteger(kRepetitions, name, 1);
        c->Mask = FFile.readString(kMasks, name);
        FItems.push_back(std::move(c));
    }
}

TPrintCounter *TPrintCounters::lookup(const QString &Name) const {
    for (const auto &c : FItems)
        if (c->Name.compare(Name, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

bool TPrintCounters::Exists(const QString &Name) const { return lookup(Name) != nullptr; }

TPrintCounter &TPrintCounters::Find(const QString &Name) {
    TPrintCounter *c = lookup(Name);
    if (!c) throw plat::Error(QStringLiteral("Contador ") + Name + QStringLiteral(" não encontrado"));
    return *c;
}

void TPrintCounters::ResetTaken() {
    for (const auto &c : FItems) c->Taken = false;
}

int TPrintCounters::Take(const QString &Name) {
    TPrintCounter &c = Find(Name);
    if (c.Taken) return c.Value;
    // The file is the authority: the counters manager or another run may have changed it.
    FFile.reload();
    c.Value = FFile.readInteger(kValues, c.Name, 0);
    // The taken value is the one read before the advance. With Repetitions 3, takes one and two
    // leave the file alone, and take three writes current plus increment and sets Uses back to 0.
    // A Repetitions of 1 or less advances on every take.
    if (++c.Uses >= c.Repetitions) {
        FFile.reload();
        const int current = FFile.readInteger(kValues, c.Name, 0);
        const int increment = FFile.readInteger(kIncrements, c.Name, 1);
        // Wraps like the 32-bit integer it is, without undefined overflow.
        FFile.writeInteger(kValues, c.Name, int(uint32_t(current) + uint32_t(increment)));
        c.Uses = 0;
    }
    c.Taken = true;
    return c.Value;
}

QString TPrintCounters::TakeFormatted(const QString &Name) {
    const int value = Take(Name);
    return FormatWithMask(value, Find(Name).Mask);
}

QString TPrintCounters::FormattedAfter(const QString &Name, int Takes) {
    TPrintCounter &c = Find(Name);
    FFile.reload();
    const int64_t current = FFile.readInteger(kValues, c.Name, 0);
    const int64_t increment = FFile.readInteger(kIncrements, c.Name, 1);
    // Each value serves Repetitions takes, counted from the uses already made of it.
    const int64_t advances = (int64_t(c.Uses) + Takes) / std::max(1, c.Repetitions);
    // Previewing Takes 0 still shows a value that one take will spend, hence the +1.
    c.ShownTakes = std::max(c.ShownTakes, Takes + 1);
    return FormatWithMask(int(uint32_t(current + advances * increment)), c.Mask);
}

void TPrintCounters::TakeShown() {
    for (const auto &c : FItems) {
        if (c->ShownTakes == 0) continue;
        FFile.reload();
        const int64_t current = FFile.readInteger(kValues, c->Name, 0);
        const int64_t increment = FFile.readInteger(kIncrements, c->Name, 1);
        const int64_t uses = int64_t(c->Uses) + c->ShownTakes;
        const int repetitions = std::max(1, c->Repetitions);
        // With Uses 1, ShownTakes 4 and Repetitions 3, uses is 5. The file advances one increment
        // and Uses becomes 2, just as five single takes would leave it.
        FFile.writeInteger(kValues, c->Name, int(uint32_t(current + uses / repetitions * increment)));
        c->Uses = int(uses % repetitions);
        c->Taken = false;
        c->ShownTakes = 0;
    }
}

void TPrintCounters::ForgetShown() {
    for (const auto &c : FItems) c->ShownTakes = 0;
}

QString TPrintCounters::FormatWithMask(int value, const QString &mask) {
    const QString digits = QString::number(value);
    if (mask.isEmpty()) return digits;
    QString out = mask;
    qsizetype next = digits.size() - 1;
    // The mask "A-0000" with 42 gives "A-0042". Digits beyond the mask's zeros are dropped, so
    // 12345 in "000" gives "345".
    for (qsizetype i = out.size() - 1; i >= 0 && next >= 0; --i)
        if (out[i] == u'0') out[i] = digits[next--];
    return out;
}
