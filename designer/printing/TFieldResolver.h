#pragma once
#include "designer/automation/Enumerations.h"

#include <QString>
#include <functional>
#include <optional>

class IDataConnection;
class TPrintCounters;

// Answers the object managers' data requests for the designer window: placeholders that name a
// print counter are answered here, everything else (and every record move) goes to the host's
// data connection. Either may be absent. Neither is owned.
class TFieldResolver {
public:
    TFieldResolver();

    void SetCounters(TPrintCounters *counters) { FCounters = counters; }
    void SetDataConnection(IDataConnection *connection) { FDataConnection = connection; }
    // Whether the printer is printing now; by default the platform printer's open job.
    void SetPrintingProbe(std::function<bool()> probe) { FIsPrinting = std::move(probe); }

    // While set, counters answer the value they will show after Step takes, and no take is made:
    // pages drawn ahead of a run show its values without moving the stored counters.
    void SetCounterStep(std::optional<int> Step) { FCounterStep = Step; }

    // The handler of the object manager's OnData: FieldName arrives upper-cased.
    void ResolveField(const QString &DataSource, const QString &FieldName, DataActions Action, QString &Value,
                      bool &Found);
    // The handler of the object manager's OnFieldInfo: Display becomes FieldName, Name Detail.
    void ListDataField(const QString &DataSource, int Index, QString &Detail, QString &FieldName);

    // Whether a data source name read from a document may be handed to the host: a name, not
    // a path, so a document cannot make the host open a file of its choosing.
    static bool IsBareSourceName(const QString &DataSource);

private:
    TPrintCounters *FCounters = nullptr;
    IDataConnection *FDataConnection = nullptr;
    std::function<bool()> FIsPrinting;
    std::optional<int> FCounterStep;
};
