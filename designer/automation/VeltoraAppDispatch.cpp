/*
 * Builds the table that maps each IVeltoraApp member to a name and a dispatch id, so late-bound
 * callers reach the same methods by name. A property's getter and putter share a name and an id,
 * and are told apart by propertyGet and propertyPut. The table is built on the first call and
 * reused afterwards.
 */
#include "designer/automation/VeltoraAppDispatch.h"

#include "designer/automation/IVeltoraApp.h"

namespace veltora {

// The ids do not follow listing order: CanExit is listed after Layout yet has id 8. An id must
// therefore be read from its entry, not inferred from position.
const plat::DispatchTable &veltoraAppDispatch() {
    using plat::method;
    using plat::propertyGet;
    using plat::propertyPut;
    using I = IVeltoraApp;
    // As a function-local static, C++ initialises it once, thread-safely, on first use, and every
    // call returns a reference to that one table.
    static const plat::DispatchTable table({
        method<&I::BindTo>(u"BindTo", 1),
        method<&I::ResizeWorkSpace>(u"ResizeWorkSpace", 2),
        method<&I::CloseQuery>(u"CloseQuery", 3),
        method<&I::Close>(u"Close", 4),
        method<&I::Load>(u"Load", 5),
        method<&I::NewAssist>(u"NewAssist", 6),
        method<&I::NewNamed>(u"NewNamed", 7),
        propertyGet<&I::get_Logo>(u"Logo", 9),
        propertyPut<&I::put_Logo>(u"Logo", 9),
        propertyGet<&I::get_Title>(u"Title", 10),
        propertyPut<&I::put_Title>(u"Title", 10),
        propertyGet<&I::get_Layout>(u"Layout", 11),
        propertyPut<&I::put_Layout>(u"Layout", 11),
        propertyGet<&I::get_CanExit>(u"CanExit", 8),
        propertyPut<&I::put_CanExit>(u"CanExit", 8),
        propertyGet<&I::get_VeltoraTools>(u"VeltoraTools", 12),
        propertyPut<&I::put_VeltoraTools>(u"VeltoraTools", 12),
        propertyGet<&I::get_InterfaceForFiles>(u"InterfaceForFiles", 13),
        propertyPut<&I::put_InterfaceForFiles>(u"InterfaceForFiles", 13),
        method<&I::ExportToFile>(u"ExportToFile", 14),
        method<&I::PrintToFax>(u"PrintToFax", 15),
        propertyGet<&I::get_ShowStatusBar>(u"ShowStatusBar", 16),
        propertyPut<&I::put_ShowStatusBar>(u"ShowStatusBar", 16),
        method<&I::NewNamedFromModel>(u"NewNamedFromModel", 17),
        propertyGet<&I::get_InterfaceForHelp>(u"InterfaceForHelp", 18),
        propertyPut<&I::put_InterfaceForHelp>(u"InterfaceForHelp", 18),
        propertyGet<&I::get_InterfaceForDB>(u"InterfaceForDB", 19),
        propertyPut<&I::put_InterfaceForDB>(u"InterfaceForDB", 19),
        method<&I::Print>(u"Print", 20),
        propertyGet<&I::get_InterfaceForCliparts>(u"InterfaceForCliparts", 21),
        propertyPut<&I::put_InterfaceForCliparts>(u"InterfaceForCliparts", 21),
        propertyGet<&I::get_InterfaceForFax>(u"InterfaceForFax", 22),
        propertyPut<&I::put_InterfaceForFax>(u"InterfaceForFax", 22),
        method<&I::NewNamedAssist>(u"NewNamedAssist", 23),
        propertyGet<&I::get_SilentClose>(u"SilentClose", 24),
        propertyPut<&I::put_SilentClose>(u"SilentClose", 24),
        propertyGet<&I::get_InterfaceForPrint>(u"InterfaceForPrint", 25),
        propertyPut<&I::put_InterfaceForPrint>(u"InterfaceForPrint", 25),
        propertyGet<&I::get_OrvaneTools>(u"OrvaneTools", 26),
        propertyPut<&I::put_OrvaneTools>(u"OrvaneTools", 26),
        propertyGet<&I::get_PrinterIndex>(u"PrinterIndex", 28),
        propertyPut<&I::put_PrinterIndex>(u"PrinterIndex", 28),
    });
    return table;
}

}  // namespace veltora
