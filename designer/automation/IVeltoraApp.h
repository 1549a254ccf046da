/*
 * Declares the designer's dual automation interface and the ids a host uses to find it. Hosts call
 * the methods by vtable slot, so the numbers in the trailing comments are the layout. Adding,
 * removing or reordering a method moves every later slot and breaks built hosts. Properties come
 * as get_ and put_ pairs in adjacent slots, and every value comes back through a pointer while the
 * HRESULT reports whether the call ran.
 */
#pragma once
#include "designer/automation/Enumerations.h"
#include "designer/automation/IDataConnection.h"
#include "designer/automation/IEventsConnection.h"
#include "designer/automation/IFileSystemConnection.h"
#include "platform/com/Bstr.h"
#include "platform/com/IDispatch.h"

// The designer as a host sees it: a dual interface whose slots follow IDispatch's (0 to 6) in
// this order. Every operation answers an HRESULT; "result" parameters are the return values.
class IVeltoraApp : public plat::IDispatch {
public:
    // The interface id QueryInterface answers for. Hosts ask by this value and expect this exact
    // slot layout behind it.
    static constexpr plat::IID IID_ = plat::guid("{8AB5C7A1-ED5F-11D1-A6A9-00C0DF46C8B3}");

    // The host window arrives as a 32-bit handle, together with the three host connections:
    // events, data and file system.
    virtual plat::HRESULT BindTo(int32_t WindowHandle, IEventsConnection *Events,              // 7
                                 IDataConnection *DataSource, IFileSystemConnection *FileSystem) = 0;
    virtual plat::HRESULT ResizeWorkSpace(int32_t Left, int32_t Top, int32_t Width, int32_t Height) = 0;  // 8
    virtual plat::HRESULT CloseQuery(plat::VARIANT_BOOL *result) = 0;                        // 9
    virtual plat::HRESULT Close(plat::VARIANT_BOOL *result) = 0;                             // 10
    // Load, the NewNamed methods, Close and CloseQuery report their outcome in result as a
    // VARIANT_BOOL, apart from the HRESULT.
    virtual plat::HRESULT Load(plat::BSTR AFileName, plat::VARIANT_BOOL *result) = 0;        // 11
    // NewAssist answers an int32_t in place of a VARIANT_BOOL.
    virtual plat::HRESULT NewAssist(int32_t *result) = 0;                                    // 12
    virtual plat::HRESULT NewNamed(plat::BSTR AFileName, plat::VARIANT_BOOL *result) = 0;    // 13
    virtual plat::HRESULT get_Logo(int32_t *value) = 0;                                      // 14
    virtual plat::HRESULT put_Logo(int32_t value) = 0;                                       // 15
    virtual plat::HRESULT get_Title(plat::BSTR *value) = 0;                                  // 16
    virtual plat::HRESULT put_Title(plat::BSTR value) = 0;                                   // 17
    // Layouts is a 32-bit enumeration, so Layout crosses the interface as a 32-bit value.
    virtual plat::HRESULT get_Layout(Layouts *value) = 0;                                    // 18
    virtual plat::HRESULT put_Layout(Layouts value) = 0;                                     // 19
    virtual plat::HRESULT get_CanExit(plat::VARIANT_BOOL *value) = 0;                        // 20
    virtual plat::HRESULT put_CanExit(plat::VARIANT_BOOL value) = 0;                         // 21
    virtual plat::HRESULT get_VeltoraTools(plat::VARIANT_BOOL *value) = 0;                   // 22
    virtual plat::HRESULT put_VeltoraTools(plat::VARIANT_BOOL value) = 0;                    // 23
    virtual plat::HRESULT get_InterfaceForFiles(plat::VARIANT_BOOL *value) = 0;              // 24
    virtual plat::HRESULT put_InterfaceForFiles(plat::VARIANT_BOOL value) = 0;               // 25
    // Format is one of ExportFormats; this call returns only its HRESULT.
    virtual plat::HRESULT ExportToFile(plat::BSTR Source, plat::BSTR Destiny, ExportFormats Format) = 0;  // 26
    // FileList is passed by pointer, so the call can also hand a string back through it.
    virtual plat::HRESULT PrintToFax(plat::BSTR *FileList, plat::VARIANT_BOOL *result) = 0;  // 27
    virtual plat::HRESULT get_ShowStatusBar(plat::VARIANT_BOOL *value) = 0;                  // 28
    virtual plat::HRESULT put_ShowStatusBar(plat::VARIANT_BOOL value) = 0;                   // 29
    virtual plat::HRESULT NewNamedFromModel(plat::BSTR AFileName, plat::BSTR ABaseFileName,  // 30
                                            plat::VARIANT_BOOL *result) = 0;
    virtual plat::HRESULT get_InterfaceForHelp(plat::VARIANT_BOOL *value) = 0;               // 31
    virtual plat::HRESULT put_InterfaceForHelp(plat::VARIANT_BOOL value) = 0;                // 32
    virtual plat::HRESULT get_InterfaceForDB(plat::VARIANT_BOOL *value) = 0;                 // 33
    virtual plat::HRESULT put_InterfaceForDB(plat::VARIANT_BOOL value) = 0;                  // 34
    // Print has no result parameter; Silent is its only input.
    virtual plat::HRESULT Print(plat::VARIANT_BOOL Silent) = 0;                              // 35
    virtual plat::HRESULT get_InterfaceForCliparts(plat::VARIANT_BOOL *value) = 0;           // 36
    virtual plat::HRESULT put_InterfaceForCliparts(plat::VARIANT_BOOL value) = 0;            // 37
    virtual plat::HRESULT get_InterfaceForFax(plat::VARIANT_BOOL *value) = 0;                // 38
    virtual plat::HRESULT put_InterfaceForFax(plat::VARIANT_BOOL value) = 0;                 // 39
    virtual plat::HRESULT NewNamedAssist(plat::BSTR Name, plat::VARIANT_BOOL *result) = 0;   // 40
    virtual plat::HRESULT get_SilentClose(plat::VARIANT_BOOL *value) = 0;                    // 41
    virtual plat::HRESULT put_SilentClose(plat::VARIANT_BOOL value) = 0;                     // 42
    virtual plat::HRESULT get_InterfaceForPrint(plat::VARIANT_BOOL *value) = 0;              // 43
    virtual plat::HRESULT put_InterfaceForPrint(plat::VARIANT_BOOL value) = 0;               // 44
    virtual plat::HRESULT get_OrvaneTools(plat::VARIANT_BOOL *value) = 0;                    // 45
    virtual plat::HRESULT put_OrvaneTools(plat::VARIANT_BOOL value) = 0;                     // 46
    virtual plat::HRESULT get_PrinterIndex(int32_t *value) = 0;                              // 47
    virtual plat::HRESULT put_PrinterIndex(int32_t value) = 0;                               // 48

protected:
    // Protected and non-virtual: a host ends the object's life through Release, never through
    // delete.
    ~IVeltoraApp() = default;
};

// The coclass and its ProgID.
inline constexpr plat::CLSID CLSID_VeltoraApp = plat::guid("{8AB5C7A2-ED5F-11D1-A6A9-00C0DF46C8B4}");
// The type library's id.
inline constexpr plat::GUID LIBID_veltora = plat::guid("{8AB5C7A0-ED5F-11D1-A6A9-00C0DF46C8B4}");
// The name DllRegisterServer records next to the class id.
inline constexpr const char *ProgID_VeltoraApp = "veltora.VeltoraApp";
