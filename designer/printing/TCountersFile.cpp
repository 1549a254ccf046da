/*
 * Wraps counters.ini, where each counter is a key in four sections (values, increments,
 * repetitions, masks); the counter names come from the keys of the "contadores" section when the
 * file is opened and are kept in FNames. Add validates, appends the name to FNames and then
 * writes, so Exists sees a new counter without rereading the file. Change writes an existing
 * counter's texts after the same numeric check.
 */
#include "designer/printing/TCountersFile.h"

#include "platform/Error.h"
#include "platform/Folders.h"

namespace {
const QString kValues = QStringLiteral("Contadores");
const QString kIncrements = QStringLiteral("Incrementos");
const QString kRepetitions = QStringLiteral("Repeticoes");
const QString kMasks = QStringLiteral("Mascaras");

bool isInteger(const QString &text) {
    bool ok = false;
    text.trimmed().toInt(&ok);  // fails beyond 32 bits instead of wrapping
    return ok;
}
}  // namespace

TCountersFile::TCountersFile() : TCountersFile(plat::settingsFile(QStringLiteral("counters.ini"))) {}

TCountersFile::TCountersFile(const QString &path) : FFile(path) {
    FNames = FFile.sectionKeys(QStringLiteral("contadores"));
}

// Case is ignored, so "Lote" and "LOTE" count as one counter.
bool TCountersFile::Exists(const QString &Name) const { return FNames.contains(Name, Qt::CaseInsensitive); }

TCountersFile::TFields TCountersFile::Read(const QString &Name) const {
    TFields f;
    f.Name = Name;
    // A key missing from a section reads as value 0 and increment 1, the same defaults as TFields.
    f.Value = FFile.readString(kValues, Name, QStringLiteral("0"));
    f.Increment = FFile.readString(kIncrements, Name, QStringLiteral("1"));
    f.Repetitions = FFile.readString(kRepetitions, Name);
    f.Mask = FFile.readString(kMasks, Name);
    return f;
}

bool TCountersFile::ValidName(const QString &Name) {
    // A blank at either end is lost when the file is read back; "=" and brackets break the
    // line or the section; « and » end the placeholder early.
    if (Name.isEmpty() || Name != Name.trimmed()) return false;
    for (const QChar c : Name)
        if (c == u'=' || c == u'[' || c == u']' || c == QChar(0xAB) || c == QChar(0xBB) || c == u'\r' || c == u'\n')
            return false;
    return true;
}

// Only the increment and value are checked; repetitions and mask are free text.
void TCountersFile::CheckNumbers(const TFields &Fields) {
    if (!isInteger(Fields.Increment) || !isInteger(Fields.Value))
        throw plat::Error(QStringLiteral("O valor do contador e incremento devem ser númericos"));
}

void TCountersFile::Add(const TFields &Fields) {
    if (!ValidName(Fields.Name))
        throw plat::Error(QStringLiteral("O nome do contador não pode ser vazio, começar ou terminar com espaço, "
                                         "nem conter =, [, ], « ou »"));
    if (Exists(Fields.Name)) throw plat::Error(QStringLiteral("Este contador já existe"));
    CheckNumbers(Fields);
    bool ok = false;
    // Repetitions that are not an integer, empty text included, are stored as 1 by Add.
    const int repetitions = Fields.Repetitions.trimmed().toInt(&ok);
    FNames.append(Fields.Name);
    FFile.writeString(kValues, Fields.Name, Fields.Value);
    FFile.writeString(kIncrements, Fields.Name, Fields.Increment);
    FFile.writeInteger(kRepetitions, Fields.Name, ok ? repetitions : 1);
    FFile.writeString(kMasks, Fields.Name, Fields.Mask);
}

// Change checks neither the name nor that the counter exists, and writes the repetitions text as
// typed rather than as an integer.
void TCountersFile::Change(const TFields &Fields) {
    CheckNumbers(Fields);
    FFile.writeString(kValues, Fields.Name, Fields.Value);
    FFile.writeString(kIncrements, Fields.Name, Fields.Increment);
    FFile.writeString(kRepetitions, Fields.Name, Fields.Repetitions);
    FFile.writeString(kMasks, Fields.Name, Fields.Mask);
}
