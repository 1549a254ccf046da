#pragma once
#include "designer/model/TObjectManager.h"
#include "designer/printing/TFieldResolver.h"
#include "designer/printing/TPrintCounters.h"
#include "designer/printing/TPrintEngine.h"
#include "host/records/CsvDataConnection.h"

#include <QString>

// A document merged with the records of a CSV file and the engine that prints it, wired as the
// designer wires them; a document without a data source of its own takes the file's.
struct MergedRun {
    MergedRun(const QString &documentFile, const QString &csvFile) : data(CsvDataConnection::open(csvFile)) {
        document.LoadFromFile(documentFile, false, false, false);
        if (document.DataSourceKind() == 255) document.SetDataSource(data->sourceName(), 0);
        resolver.SetCounters(&counters);
        resolver.SetDataConnection(data.get());
        document.OnData = [this](veltora::TObjectManager &, const QString &source, const QString &field, uint8_t action,
                                 QString &value, bool &found) {
            resolver.ResolveField(source, field, DataActions(action), value, found);
        };
        engine.SetDataConnection(data.get());
        engine.SetCounters(&counters);
        engine.SetResolver(&resolver);
    }

    veltora::TObjectManager document;
    plat::ComPtr<CsvDataConnection> data;
    TPrintCounters counters;
    TFieldResolver resolver;
    TPrintEngine engine{document};
};
