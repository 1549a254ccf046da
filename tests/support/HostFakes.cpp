/*
 * Test doubles for the host's event sink and data connection. RecordingEvents turns each event
 * into a "Name(arguments)" string appended to calls; it answers BeforeNewFile with newFileSource
 * and runs onClosed once Closed is logged, and callsNamed and lastCaption read that log back.
 * FakeDataConnection serves in-memory sources, each with a record pointer (current) that the
 * navigation actions move and daFetch reads. Each of its entry points first goes through record,
 * which logs the call and then runs onCall, so a test hook sees the call already logged. Sources
 * are found by their display text, and names are reported as that text in lower case.
 */
#include "tests/support/HostFakes.h"

namespace testing_support {

using plat::fromBstr;

// Matches only calls that start with the name and an opening parenthesis, so "Print" does not pick
// up "PrintingItem(...)". Results keep the order in which the calls came.
QStringList RecordingEvents::callsNamed(const QString &name) const {
    QStringList found;
    for (const QString &call : calls)
        if (call.startsWith(name + QLatin1Char('('))) found << call;
    return found;
}

// Strips "CaptionChanged(" (15 characters) and the closing parenthesis from the latest caption
// call. "CaptionChanged(Doc)" has 19 characters, so mid(15, 3) gives "Doc". With no caption call,
// the answer is an empty string.
QString RecordingEvents::lastCaption() const {
    const QStringList captions = callsNamed(QStringLiteral("CaptionChanged"));
    if (captions.isEmpty()) return {};
    const QString call = captions.last();
    return call.mid(int(qstrlen("CaptionChanged(")), call.size() - int(qstrlen("CaptionChanged(")) - 1);
}

void RecordingEvents::CaptionChanged(plat::BSTR NewCaption) {
    calls << QStringLiteral("CaptionChanged(%1)").arg(fromBstr(NewCaption));
}

int32_t RecordingEvents::BeforeSaveFile(plat::BSTR *) {
    calls << QStringLiteral("BeforeSaveFile()");
    return 0;
}

int32_t RecordingEvents::BeforeOpenFile(plat::BSTR *) {
    calls << QStringLiteral("BeforeOpenFile()");
    return 0;
}

// Of the three Before* handlers, only this one writes an answer, and only when the caller passed
// somewhere to put it. All three return 0.
int32_t RecordingEvents::BeforeNewFile(plat::BSTR *DataSource) {
    calls << QStringLiteral("BeforeNewFile()");
    if (DataSource) *DataSource = plat::toBstr(newFileSource);
    return 0;
}

void RecordingEvents::Closed() {
    calls << QStringLiteral("Closed()");
    // The call is logged first, so a hook that inspects calls already sees Closed().
    if (onClosed) onClosed();
}

void RecordingEvents::PrintingItem(plat::BSTR Document, int32_t ItemIndex, int32_t PageIndex, int32_t Total,
                                   plat::BSTR Destiny) {
    calls << QStringLiteral("PrintingItem(%1,%2,%3,%4,%5)")
                 .arg(fromBstr(Document))
                 .arg(ItemIndex)
                 .arg(PageIndex)
                 .arg(Total)
                 .arg(fromBstr(Destiny));
}

void RecordingEvents::BeforePrint() { calls << QStringLiteral("BeforePrint()"); }

void RecordingEvents::AfterPrint(plat::VARIANT_BOOL Succeed) {
    calls << QStringLiteral("AfterPrint(%1)").arg(Succeed ? QStringLiteral("true") : QStringLiteral("false"));
}

plat::HRESULT RecordingEvents::AfterExport(plat::VARIANT_BOOL Succeed, int32_t OpType, plat::BSTR OpData) {
    calls << QStringLiteral("AfterExport(%1,%2,%3)")
                 .arg(Succeed ? QStringLiteral("true") : QStringLiteral("false"))
                 .arg(OpType)
                 .arg(fromBstr(OpData));
    return plat::S_OK;
}

QList<FakeDataConnection::Source> FakeDataConnection::peopleAndProducts() {
    return {{QStringLiteral("Pessoas"), {QStringLiteral("Nome"), QStringLiteral("Cidade")},
             {{QStringLiteral("Ana"), QStringLiteral("Recife")}, {QStringLiteral("Bruno"), QStringLiteral("Natal")}}},
            {QStringLiteral("Produtos"), {QStringLiteral("Descricao")}, {{QStringLiteral("Parafuso")}}}};
}

// Logs before running the hook, so the call stays in calls even when the hook makes the host fail.
void FakeDataConnection::record(const QString &call) {
    calls << call;
    if (onCall) onCall(call);
}

FakeDataConnection::Source *FakeDataConnection::find(const QString &display) {
    for (Source &s : sources)
        if (s.display == display) return &s;
    return nullptr;
}

int32_t FakeDataConnection::DataFetch(plat::BSTR DataSource, plat::BSTR FieldName, DataActions Action, plat::BSTR *Value) {
    const QString field = fromBstr(FieldName);
    record(QStringLiteral("DataFetch(%1,%2,%3)").arg(fromBstr(DataSource), field).arg(int(Action)));
    Source *source = find(fromBstr(DataSource));
    // An unknown source, or one with no records, answers 0 for every action, daFetch included, and
    // leaves Value untouched.
    if (!source || source->records.isEmpty()) return 0;
    const int last = int(source->records.size()) - 1;
    const int before = source->current;
    // Navigation answers 1 only when the pointer moved, or for daFirst. With two records and
    // current at 1, daNext gives qMin(1, 2) = 1, which is unchanged, so it answers 0 and marks the
    // end.
    switch (Action) {
    case daFetch: {
        const int column = int(source->fields.indexOf(field));
        // An unknown field leaves Value as it was but still answers 1. A record shorter than the
        // field list gives an empty string through value().
        if (Value && column >= 0) *Value = plat::toBstr(source->records[source->current].value(column));
        return 1;
    }
    case daFirst: source->current = 0; break;
    case daNext: source->current = qMin(last, source->current + 1); break;
    case daPrevious: source->current = qMax(0, source->current - 1); break;
    case daLast: source->current = last; break;
    case daCount:
        if (Value) *Value = plat::toBstr(QStringLiteral("1"));
        return 1;
    default: return 0;
    }
    return source->current != before || Action == daFirst ? 1 : 0;
}

int32_t FakeDataConnection::GetDataSource(int32_t Index, plat::BSTR *Display, plat::BSTR *Name) {
    record(QStringLiteral("GetDataSource(%1)").arg(Index));
    // An index past either end answers 0 and leaves Display and Name untouched.
    if (Index < 0 || Index >= sources.size()) return 0;
    if (Display) *Display = plat::toBstr(sources[Index].display);
    // Name is the display text in lower case; for example, "Pessoas" gives "pessoas".
    if (Name) *Name = plat::toBstr(sources[Index].display.toLower());
    return 1;
}

int32_t FakeDataConnection::GetDataField(plat::BSTR DataSource, int32_t Index, plat::BSTR *Display, plat::BSTR *Name) {
    record(QStringLiteral("GetDataField(%1,%2)").arg(fromBstr(DataSource)).arg(Index));
    Source *source = find(fromBstr(DataSource));
    if (!source || Index < 0 || Index >= source->fields.size()) return 0;
    if (Display) *Display = plat::toBstr(source->fields[Index]);
    if (Name) *Name = plat::toBstr(source->fields[Index].toLower());
    return 1;
}

int32_t FakeDataConnection::Manage(plat::BSTR dbName) {
    record(QStringLiteral("Manage(%1)").arg(fromBstr(dbName)));
    // Manage only logs the call and returns manageAnswer, which is 0 unless the test set it.
    return manageAnswer;
}

}  // namespace testing_support
