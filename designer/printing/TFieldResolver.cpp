/*
 * Routes each data request first to the print counters, when any are defined, and otherwise to the
 * host's data connection, passing strings as BSTRs and turning the host's error info into
 * exceptions. A counter fetch while printing takes the counter's next formatted value; outside
 * printing it answers the «cnt:NAME» placeholder text, so the design view shows the counter's
 * name.
 */
#include "designer/printing/TFieldResolver.h"

#include "designer/automation/IDataConnection.h"
#include "designer/printing/TPrintCounters.h"
#include "platform/com/ErrorInfo.h"
#include "platform/printer/Printer.h"

// The default probe asks the platform printer on every call, so it reflects whether a job is open
// at the moment of the request.
TFieldResolver::TFieldResolver() : FIsPrinting([] { return plat::printer().printing(); }) {}

void TFieldResolver::ResolveField(const QString &DataSource, const QString &FieldName, DataActions Action,
                                  QString &Value, bool &Found) {
    if (FCounters && FCounters->Count() > 0) {
        switch (Action) {
        case daFirst:
        case daNext:
        case daPrevious:
        case daLast:
            // Every record move lets the counters advance again; the move itself is the host's.
            if (FIsPrinting()) FCounters->ResetTaken();
            break;
        case daFetch:
            if (FCounters->Exists(FieldName)) {
                Value = FIsPrinting() ? FCounters->TakeFormatted(FieldName)
                                      : QStringLiteral("«cnt:") + FieldName + QStringLiteral("»");
                return;
            }
            break;
        default:
            break;
        }
    }
    // Record moves reach the host here too after the counter reset, since the switch only breaks
    // for them.
    if (!FDataConnection || !IsBareSourceName(DataSource)) return;
    plat::Bstr source(DataSource), field(FieldName), answer;
    // Clearing first means throwErrorInfo reports only an error set by this call.
    plat::clearErrorInfo();
    const int32_t result = FDataConnection->DataFetch(source.get(), field.get(), Action, answer.out());
    plat::throwErrorInfo();
    Found = (result & 0xFF) != 0;  // only the low byte counts
    Value = answer.toString();
}

bool TFieldResolver::IsBareSourceName(const QString &DataSource) {
    // "orders" passes; ".", "..", "a/b", "C:x" and names holding control characters do not.
    if (DataSource == QStringLiteral(".") || DataSource == QStringLiteral("..")) return false;
    for (const QChar c : DataSource)
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control) return false;
    return true;
}

void TFieldResolver::ListDataField(const QString &DataSource, int Index, QString &Detail, QString &FieldName) {
    if (!FDataConnection || !IsBareSourceName(DataSource)) return;
    plat::Bstr source(DataSource), display, name;
    plat::clearErrorInfo();
    FDataConnection->GetDataField(source.get(), Index, display.out(), name.out());
    plat::throwErrorInfo();
    FieldName = display.toString();
    Detail = name.toString();
}
