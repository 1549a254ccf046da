/*
 * Test doubles for the designer's events and data callbacks, built on ComObject so they are
 * reference counted like host objects. Tests set the public fields beforehand and read the calls
 * lists afterwards.
 */
#pragma once
// Host callback objects for tests: they record what the designer asked of them.
#include "designer/automation/IDataConnection.h"
#include "designer/automation/IEventsConnection.h"
#include "platform/com/ComObject.h"

#include <QMap>
#include <QStringList>
#include <functional>

class RecordingEvents : public plat::ComObject<IEventsConnection> {
public:
    // Notifications in the order they arrived; CaptionChanged carries its text and AfterPrint its
    // result.
    QStringList calls;
    void CaptionChanged(plat::BSTR c) override { calls << QStringLiteral("CaptionChanged ") + plat::fromBstr(c); }
    // The Before hooks return 0 and record nothing.
    int32_t BeforeSaveFile(plat::BSTR *) override { return 0; }
    int32_t BeforeOpenFile(plat::BSTR *) override { return 0; }
    int32_t BeforeNewFile(plat::BSTR *) override { return 0; }
    void Closed() override { calls << QStringLiteral("Closed"); }
    void PrintingItem(plat::BSTR, int32_t, int32_t, int32_t, plat::BSTR) override { calls << QStringLiteral("PrintingItem"); }
    void BeforePrint() override { calls << QStringLiteral("BeforePrint"); }
    void AfterPrint(plat::VARIANT_BOOL s) override {
        calls << (s ? QStringLiteral("AfterPrint true") : QStringLiteral("AfterPrint false"));
    }
    plat::HRESULT AfterExport(plat::VARIANT_BOOL, int32_t, plat::BSTR) override { return plat::S_OK; }
};

class FakeDataConnection : public plat::ComObject<IDataConnection> {
public:
    QMap<QString, QString> fields;  // field name -> value
    int32_t moveResult = 1;
    QStringList calls;               // "source|field|action"
    QStringList fieldNames;          // for GetDataField: "Display|Name"
    bool *destroyed = nullptr;

    int32_t DataFetch(plat::BSTR source, plat::BSTR field, DataActions action, plat::BSTR *value) override {
        const QString name = plat::fromBstr(field);
        // Every call is logged as "source|field|action" before anything else.
        calls << plat::fromBstr(source) + u'|' + name + u'|' + QString::number(action);
        // Any action other than a fetch returns moveResult, so each test decides whether a move
        // succeeds.
        if (action != daFetch) return moveResult;
        // An unknown field returns 0 and leaves *value as it was.
        if (!fields.contains(name)) return 0;
        *value = plat::toBstr(fields.value(name));
        return 1;
    }
    int32_t GetDataSource(int32_t, plat::BSTR *, plat::BSTR *) override { return 0; }
    int32_t GetDataField(plat::BSTR, int32_t index, plat::BSTR *display, plat::BSTR *name) override {
        // Out-of-range indexes return 0 without touching the outputs.
        if (index < 0 || index >= fieldNames.size()) return 0;
        // A name without '|' yields an empty second part, because QStringList::value returns an
        // empty string past the end.
        const QStringList parts = fieldNames[index].split(u'|');
        *display = plat::toBstr(parts.value(0));
        *name = plat::toBstr(parts.value(1));
        return 1;
    }
    int32_t Manage(plat::BSTR) override { return 0; }

protected:
    // The destructor is protected, so the object ends only through its reference count. When set,
    // destroyed reports that it ended.
    ~FakeDataConnection() override {
        if (destroyed) *destroyed = true;
    }
};
