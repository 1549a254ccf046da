#pragma once
#include "designer/automation/IEventsConnection.h"
#include "platform/com/ComObject.h"

#include <QPointer>

class TfrmHostMain;

// The host window's event sink. Its life follows its references, not the window's: the designer
// may hold it a little longer than the window lives, so it reaches the window through a guarded
// pointer and does nothing once the window is gone.
class THostEventSink : public plat::ComObject<IEventsConnection> {
public:
    explicit THostEventSink(TfrmHostMain *window) : FWindow(window) {}

    void CaptionChanged(plat::BSTR NewCaption) override;
    int32_t BeforeSaveFile(plat::BSTR *) override { return 0; }
    int32_t BeforeOpenFile(plat::BSTR *) override { return 0; }
    int32_t BeforeNewFile(plat::BSTR *DataSource) override;
    void Closed() override;
    void PrintingItem(plat::BSTR, int32_t, int32_t, int32_t, plat::BSTR) override {}
    void BeforePrint() override {}
    void AfterPrint(plat::VARIANT_BOOL) override {}
    plat::HRESULT AfterExport(plat::VARIANT_BOOL, int32_t, plat::BSTR) override { return plat::S_OK; }

private:
    QPointer<TfrmHostMain> FWindow;
};
