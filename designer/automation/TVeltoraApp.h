#pragma once
#include "designer/automation/IVeltoraApp.h"
#include "designer/automation/VeltoraAppDispatch.h"
#include "platform/com/ComObject.h"

#include <QPointer>
#include <atomic>

namespace veltora {

class TLayoutDesktop;

// The automation object: every operation is a thin call into the designer window that BindTo
// creates; late-bound callers reach the same operations by name. Before BindTo, and after a CloseQuery that let the window go, only the calls that
// need no window succeed.
class TVeltoraApp : public plat::ComObject<plat::TableDispatch<IVeltoraApp, &veltoraAppDispatch>> {
public:
    TVeltoraApp();

    // Objects alive, for the server's unload check.
    static int AliveCount() { return FAlive; }

    plat::HRESULT BindTo(int32_t WindowHandle, IEventsConnection *Events, IDataConnection *DataSource,
                         IFileSystemConnection *FileSystem) override;
    plat::HRESULT ResizeWorkSpace(int32_t Left, int32_t Top, int32_t Width, int32_t Height) override;
    plat::HRESULT CloseQuery(plat::VARIANT_BOOL *result) override;
    plat::HRESULT Close(plat::VARIANT_BOOL *result) override;
    plat::HRESULT Load(plat::BSTR AFileName, plat::VARIANT_BOOL *result) override;
    plat::HRESULT NewAssist(int32_t *result) override;
    plat::HRESULT NewNamed(plat::BSTR AFileName, plat::VARIANT_BOOL *result) override;
    plat::HRESULT get_Logo(int32_t *value) override;
    plat::HRESULT put_Logo(int32_t value) override;
    plat::HRESULT get_Title(plat::BSTR *value) override;
    plat::HRESULT put_Title(plat::BSTR value) override;
    plat::HRESULT get_Layout(Layouts *value) override;
    plat::HRESULT put_Layout(Layouts value) override;
    plat::HRESULT get_CanExit(plat::VARIANT_BOOL *value) override;
    plat::HRESULT put_CanExit(plat::VARIANT_BOOL value) override;
    plat::HRESULT get_VeltoraTools(plat::VARIANT_BOOL *value) override;
    plat::HRESULT put_VeltoraTools(plat::VARIANT_BOOL value) override;
    plat::HRESULT get_InterfaceForFiles(plat::VARIANT_BOOL *value) override;
    plat::HRESULT put_InterfaceForFiles(plat::VARIANT_BOOL value) override;
    plat::HRESULT ExportToFile(plat::BSTR Source, plat::BSTR Destiny, ExportFormats Format) override;
    plat::HRESULT PrintToFax(plat::BSTR *FileList, plat::VARIANT_BOOL *result) override;
    plat::HRESULT get_ShowStatusBar(plat::VARIANT_BOOL *value) override;
    plat::HRESULT put_ShowStatusBar(plat::VARIANT_BOOL value) override;
    plat::HRESULT NewNamedFromModel(plat::BSTR AFileName, plat::BSTR ABaseFileName, plat::VARIANT_BOOL *result) override;
    plat::HRESULT get_InterfaceForHelp(plat::VARIANT_BOOL *value) override;
    plat::HRESULT put_InterfaceForHelp(plat::VARIANT_BOOL value) override;
    plat::HRESULT get_InterfaceForDB(plat::VARIANT_BOOL *value) override;
    plat::HRESULT put_InterfaceForDB(plat::VARIANT_BOOL value) override;
    plat::HRESULT Print(plat::VARIANT_BOOL Silent) override;
    plat::HRESULT get_InterfaceForCliparts(plat::VARIANT_BOOL *value) override;
    plat::HRESULT put_InterfaceForCliparts(plat::VARIANT_BOOL value) override;
    plat::HRESULT get_InterfaceForFax(plat::VARIANT_BOOL *value) override;
    plat::HRESULT put_InterfaceForFax(plat::VARIANT_BOOL value) override;
    plat::HRESULT NewNamedAssist(plat::BSTR Name, plat::VARIANT_BOOL *result) override;
    plat::HRESULT get_SilentClose(plat::VARIANT_BOOL *value) override;
    plat::HRESULT put_SilentClose(plat::VARIANT_BOOL value) override;
    plat::HRESULT get_InterfaceForPrint(plat::VARIANT_BOOL *value) override;
    plat::HRESULT put_InterfaceForPrint(plat::VARIANT_BOOL value) override;
    plat::HRESULT get_OrvaneTools(plat::VARIANT_BOOL *value) override;
    plat::HRESULT put_OrvaneTools(plat::VARIANT_BOOL value) override;
    plat::HRESULT get_PrinterIndex(int32_t *value) override;
    plat::HRESULT put_PrinterIndex(int32_t value) override;

protected:
    ~TVeltoraApp() override;

private:
    // Runs an operation under the boundary's rules: the object stays alive until it returns,
    // and an error becomes a failure result carrying its message.
    template <typename F>
    plat::HRESULT Call(F &&operation);
    // The window, or the failure of a call that needs one.
    TLayoutDesktop &Desktop() const;
    // The window for a call that changes the document: refused while a print run is going on.
    TLayoutDesktop &IdleDesktop() const;
    plat::HRESULT GetFlag(plat::VARIANT_BOOL *value, bool (*read)(TLayoutDesktop &));
    plat::HRESULT PutFlag(plat::VARIANT_BOOL value, void (*write)(TLayoutDesktop &, bool));

    QPointer<TLayoutDesktop> FDesktop;  // null before BindTo, after CloseQuery, or when the host window took it
    int32_t FHostWindow = 0;
    bool FBound = false;
    static std::atomic<int> FAlive;
};

}  // namespace veltora
