/*
 * Implements the designer automation interface by adding a text entry to calls for each method and
 * answering from a few scripted fields, so host tests can compare the exact order of calls. Each
 * override builds its entry and passes it to record, which also decides the return code: an entry
 * that starts with failingCall gets a failure with a message, and any other entry gets S_OK. Some
 * methods also keep arguments for later checks: BindTo keeps the window handle and the event sink,
 * put_Logo keeps the logo id, and CloseQuery runs onCloseQuery and reports closeAnswer.
 */
#pragma once
#include "designer/automation/IVeltoraApp.h"
#include "platform/com/ComObject.h"
#include "platform/com/ErrorInfo.h"

#include <QStringList>
#include <functional>

// A designer that records every call the host makes, in order, and answers as scripted.
class RecordingDesigner : public plat::ComObject<plat::EarlyBoundDispatch<IVeltoraApp>> {
public:
    QStringList calls;
    // The answer CloseQuery reports; true by default, so windows close unless a test says
    // otherwise.
    plat::VARIANT_BOOL closeAnswer = plat::VARIANT_TRUE;
    QString failingCall;  // this call answers E_FAIL with a message
    // Runs inside CloseQuery when set, letting a test call back into the host during its close
    // query.
    std::function<void()> onCloseQuery;
    // Stored as BindTo passed it; no reference is taken here.
    IEventsConnection *events = nullptr;
    // Ids the host passed in; tests resolve them through the handle table.
    int32_t windowHandle = 0;
    int32_t logo = 0;

    // The entry is appended before the failure check, so a failing call still shows in the log;
    // matching is by prefix, so failingCall "BindTo" matches "BindTo(events,nil,nil)".
    plat::HRESULT record(const QString &call) {
        calls << call;
        if (!failingCall.isEmpty() && call.startsWith(failingCall))
            return plat::failWith(QStringLiteral("falhou: ") + failingCall);
        return plat::S_OK;
    }
    // Any non-zero VARIANT_BOOL is spelled as true.
    static QString b(plat::VARIANT_BOOL v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

    plat::HRESULT BindTo(int32_t handle, IEventsConnection *e, IDataConnection *d, IFileSystemConnection *f) override {
        windowHandle = handle;
        events = e;
        // Only whether each connection is present is logged, as events, data, files or nil, so
        // entries never depend on pointer values.
        return record(QStringLiteral("BindTo(%1,%2,%3)").arg(e ? "events" : "nil", d ? "data" : "nil", f ? "files" : "nil"));
    }
    plat::HRESULT ResizeWorkSpace(int32_t l, int32_t t, int32_t w, int32_t h) override {
        return record(QStringLiteral("ResizeWorkSpace(%1,%2,%3,%4)").arg(l).arg(t).arg(w).arg(h));
    }
    plat::HRESULT CloseQuery(plat::VARIANT_BOOL *result) override {
        // The hook runs before the answer is written and the call is logged, so whatever it
        // triggers in the host happens in the middle of the query.
        if (onCloseQuery) onCloseQuery();
        *result = closeAnswer;
        return record(QStringLiteral("CloseQuery"));
    }
    plat::HRESULT Close(plat::VARIANT_BOOL *) override { return record(QStringLiteral("Close")); }
    // Every load reports success; the name is logged as text.
    plat::HRESULT Load(plat::BSTR name, plat::VARIANT_BOOL *result) override {
        *result = plat::VARIANT_TRUE;
        return record(QStringLiteral("Load(%1)").arg(plat::fromBstr(name)));
    }
    plat::HRESULT NewAssist(int32_t *result) override {
        *result = 1;
        return record(QStringLiteral("NewAssist"));
    }
    plat::HRESULT NewNamed(plat::BSTR, plat::VARIANT_BOOL *) override { return record(QStringLiteral("NewNamed")); }
    plat::HRESULT get_Logo(int32_t *) override { return record(QStringLiteral("get_Logo")); }
    // The value is kept in logo rather than logged, so the entry is always just put_Logo.
    plat::HRESULT put_Logo(int32_t v) override {
        logo = v;
        return record(QStringLiteral("put_Logo"));
    }
    plat::HRESULT get_Title(plat::BSTR *) override { return record(QStringLiteral("get_Title")); }
    plat::HRESULT put_Title(plat::BSTR v) override { return record(QStringLiteral("put_Title(%1)").arg(plat::fromBstr(v))); }
    plat::HRESULT get_Layout(Layouts *) override { return record(QStringLiteral("get_Layout")); }
    // Layouts are logged as their integer value, for example put_Layout(2).
    plat::HRESULT put_Layout(Layouts v) override { return record(QStringLiteral("put_Layout(%1)").arg(int(v))); }
// Generates a getter and a setter for each boolean property; the setter logs its value through b,
// for example put_InterfaceForDB(true).
#define RECORDED_BOOL_PROPERTY(Name)                                                                   \
    plat::HRESULT get_##Name(plat::VARIANT_BOOL *) override { return record(QStringLiteral("get_" #Name)); } \
    plat::HRESULT put_##Name(plat::VARIANT_BOOL v) override {                                           \
        return record(QStringLiteral("put_" #Name "(%1)").arg(b(v)));                                   \
    }
    RECORDED_BOOL_PROPERTY(CanExit)
    RECORDED_BOOL_PROPERTY(VeltoraTools)
    RECORDED_BOOL_PROPERTY(InterfaceForFiles)
    RECORDED_BOOL_PROPERTY(ShowStatusBar)
    RECORDED_BOOL_PROPERTY(InterfaceForHelp)
    RECORDED_BOOL_PROPERTY(InterfaceForDB)
    RECORDED_BOOL_PROPERTY(InterfaceForCliparts)
    RECORDED_BOOL_PROPERTY(InterfaceForFax)
    RECORDED_BOOL_PROPERTY(SilentClose)
    RECORDED_BOOL_PROPERTY(InterfaceForPrint)
    RECORDED_BOOL_PROPERTY(OrvaneTools)
#undef RECORDED_BOOL_PROPERTY
    plat::HRESULT ExportToFile(plat::BSTR, plat::BSTR, ExportFormats) override { return record(QStringLiteral("ExportToFile")); }
    plat::HRESULT PrintToFax(plat::BSTR *, plat::VARIANT_BOOL *) override { return record(QStringLiteral("PrintToFax")); }
    plat::HRESULT NewNamedFromModel(plat::BSTR, plat::BSTR, plat::VARIANT_BOOL *) override {
        return record(QStringLiteral("NewNamedFromModel"));
    }
    plat::HRESULT Print(plat::VARIANT_BOOL) override { return record(QStringLiteral("Print")); }
    plat::HRESULT NewNamedAssist(plat::BSTR, plat::VARIANT_BOOL *) override { return record(QStringLiteral("NewNamedAssist")); }
    plat::HRESULT get_PrinterIndex(int32_t *) override { return record(QStringLiteral("get_PrinterIndex")); }
    plat::HRESULT put_PrinterIndex(int32_t) override { return record(QStringLiteral("put_PrinterIndex")); }
};
