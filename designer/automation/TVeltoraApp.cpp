/*
 * Carries out the automation object's methods as thin calls into the designer window
 * (TLayoutDesktop). Each method first checks its out-pointers, then runs its work inside Call,
 * which holds a reference to the object, clears the error info and turns exceptions into failure
 * results that carry their messages. Desktop and IdleDesktop guard every use of the window: no
 * window raises TNoDesigner, reported as E_UNEXPECTED, and a running print job refuses document
 * changes. BindTo creates the window at most once per object, and a CloseQuery that agrees drops
 * it for good. After that, only Title, PrinterIndex and the calls that tolerate a missing window
 * succeed.
 */
#include "designer/automation/TVeltoraApp.h"

#include "designer/desktop/TDesktopActions.h"
#include "designer/desktop/TLayoutDesktop.h"
#include "designer/model/TObjectManager.h"
#include "designer/printing/PageExport.h"
#include "designer/printing/TPrintEngine.h"
#include "platform/Error.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/printer/Printer.h"
#include "platform/widgets/HandleTable.h"

namespace veltora {

namespace {

// The failure of a call that needs the designer window when there is none.
class TNoDesigner : public plat::Error {
public:
    // Call catches this type before plat::Error, so a missing window is reported as E_UNEXPECTED
    // instead of going through the plain plat::Error handler.
    TNoDesigner() : plat::Error(QStringLiteral("Violação de acesso: o designer não está ligado a uma janela")) {}
};

// Converts a C++ bool to the automation boolean that the out-parameters carry.
plat::VARIANT_BOOL vb(bool value) { return plat::toVariantBool(value); }

}  // namespace

// Counts live objects for AliveCount; it is atomic, so concurrent increments and decrements are
// not lost.
std::atomic<int> TVeltoraApp::FAlive{0};

TVeltoraApp::TVeltoraApp() { ++FAlive; }

// If the window is still held, because no agreeing CloseQuery came first, it is handed to
// ReleaseWhenIdle rather than deleted here.
TVeltoraApp::~TVeltoraApp() {
    // No save query here: the host let the object go.
    if (FDesktop) FDesktop->ReleaseWhenIdle();
    --FAlive;
}

template <typename F>
plat::HRESULT TVeltoraApp::Call(F &&operation) {
    // A host that releases the object from inside a callback must not free it under this call.
    const plat::ComPtr<IVeltoraApp> self(this);
    // Clears error info left from an earlier call, so a success does not leave a stale message
    // behind.
    plat::clearErrorInfo();
    try {
        operation();
        return plat::S_OK;
    } catch (const TNoDesigner &e) {
        return plat::failWith(e.message(), plat::E_UNEXPECTED);
    } catch (const plat::Error &e) {
        return plat::failWith(e.message());
    } catch (const std::exception &e) {
        // what() is narrow text, converted from the local 8-bit encoding.
        return plat::failWith(QString::fromLocal8Bit(e.what()));
    }
}

TLayoutDesktop &TVeltoraApp::Desktop() const {
    // FDesktop is a QPointer, so it reads null once the widget is destroyed, not only before
    // BindTo or after CloseQuery.
    if (!FDesktop) throw TNoDesigner();
    return *FDesktop;
}

TLayoutDesktop &TVeltoraApp::IdleDesktop() const {
    TLayoutDesktop &desktop = Desktop();
    // A desktop need not have a print engine, so the pointer is tested first; no engine counts as
    // idle.
    if (desktop.PrintEngine() && desktop.PrintEngine()->Printing())
        throw plat::Error(QStringLiteral("Há uma impressão em andamento"));
    return desktop;
}

plat::HRESULT TVeltoraApp::GetFlag(plat::VARIANT_BOOL *value, bool (*read)(TLayoutDesktop &)) {
    if (!value) return plat::E_POINTER;
    // A null value gives E_POINTER before Call runs; otherwise read needs the window, so an
    // unbound object fails with E_UNEXPECTED.
    return Call([&] { *value = vb(read(Desktop())); });
}

plat::HRESULT TVeltoraApp::PutFlag(plat::VARIANT_BOOL value, void (*write)(TLayoutDesktop &, bool)) {
    // Any nonzero value counts as true, so VARIANT_TRUE (-1) and 1 both switch the flag on.
    return Call([&] { write(Desktop(), value != 0); });
}

// ---- window and life ----

plat::HRESULT TVeltoraApp::BindTo(int32_t WindowHandle, IEventsConnection *Events, IDataConnection *DataSource,
                                  IFileSystemConnection *FileSystem) {
    return Call([&] {
        // FBound is never reset, so a second BindTo fails even after CloseQuery has released the
        // window.
        if (FBound) throw plat::Error(QStringLiteral("O designer já foi ligado a uma janela"));
        QWidget *host = nullptr;
        // A handle of 0 means no host widget, and the window is created with a null host.
        if (WindowHandle != 0) {
            host = plat::HandleTable::widgetOf(WindowHandle);
            if (!host) throw plat::Error(QStringLiteral("Janela inválida"));
        }
        FHostWindow = WindowHandle;
        FDesktop = TLayoutDesktop::CreateForHost(host, Events, DataSource, FileSystem);
        // FBound is set only after CreateForHost returns, so if that throws the object stays
        // unbound and BindTo can be tried again.
        FBound = true;
    });
}

plat::HRESULT TVeltoraApp::ResizeWorkSpace(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
    return Call([&] {
        // Without a window the call does nothing and still returns S_OK.
        if (!FDesktop) return;
        FDesktop->setGeometry(Left, Top, Width, Height);
        FDesktop->show();
        FDesktop->raise();
    });
}

plat::HRESULT TVeltoraApp::CloseQuery(plat::VARIANT_BOOL *result) {
    if (!result) return plat::E_POINTER;
    *result = plat::VARIANT_TRUE;
    // The answer starts as true, so an object without a window always agrees to close.
    return Call([&] {
        if (!FDesktop) return;
        const bool closing = FDesktop->FormCloseQuery();
        *result = vb(closing);
        if (closing) {
            // FDesktop is cleared before the release, so later calls fail with TNoDesigner and the
            // destructor does not release the window a second time.
            TLayoutDesktop *desktop = FDesktop;
            FDesktop = nullptr;
            desktop->ReleaseWhenIdle();
        }
    });
}

plat::HRESULT TVeltoraApp::Close(plat::VARIANT_BOOL *result) {
    if (!result) return plat::E_POINTER;
    return Call([&] {
        // With a window, IdleDesktop refuses while printing; without one the call returns S_OK and
        // does not write *result.
        if (FDesktop) *result = vb(IdleDesktop().CloseDocument());
    });
}

// ---- documents ----

plat::HRESULT TVeltoraApp::Load(plat::BSTR AFileName, plat::VARIANT_BOOL *result) {
    if (!result) return plat::E_POINTER;
    *result = plat::VARIANT_FALSE;
    // No window fails with E_UNEXPECTED and a print run fails with its message; *result stays
    // false in both cases.
    return Call([&] { *result = vb(IdleDesktop().OpenDocument(plat::fromBstr(AFileName))); });
}

plat::HRESULT TVeltoraApp::NewAssist(int32_t *result) {
    if (!result) return plat::E_POINTER;
    *result = FDesktop ? 1 : 0;
    // The result is 1 only when a window exists. A std::exception from the assistant turns it into
    // 0 while the call still returns S_OK, unlike Load.
    return Call([&] {
        if (!FDesktop) return;
        try {
            IdleDesktop().RunDocumentAssistant();
        } catch (const std::exception &) {
            *result = 0;
        }
    });
}

plat::HRESULT TVeltoraApp::NewNamed(plat::BSTR AFileName, plat::VARIANT_BOOL *result) {
    if (!result) return plat::E_POINTER;
    *result = plat::VARIANT_FALSE;
    // Without a window this returns S_OK with false. A std::exception from creating the document
    // also becomes false with S_OK, rather than a failure carrying a message.
    return Call([&] {
        if (!FDesktop) return;
        try {
            *result = vb(IdleDesktop().CreateNamedDocument(plat::fromBstr(AFileName)));
        } catch (const std::exception &) {
            *result = plat::VARIANT_FALSE;
        }
    });
}

plat::HRESULT TVeltoraApp::NewNamedFromModel(plat::BSTR AFileName, plat::BSTR ABaseFileName, plat::VARIANT_BOOL *result) {
    if (!result) return plat::E_POINTER;
    *result = plat::VARIANT_FALSE;
    // Follows the same rules as NewNamed: both file names go to the window as given, and
    // std::exception failures become false.
    return Call([&] {
        if (!FDesktop) return;
        try {
            *result = vb(IdleDesktop().CreateDocumentFromModel(plat::fromBstr(AFileName), plat::fromBstr(ABaseFileName)));
        } catch (const std::exception &) {
            *result = plat::VARIANT_FALSE;
        }
    });
}

plat::HRESULT TVeltoraApp::NewNamedAssist(plat::BSTR Name, plat::VARIANT_BOOL *result) {
    if (!result) return plat::E_POINTER;
    *result = plat::VARIANT_FALSE;
    // Unlike NewNamed there is no window check or local catch here, so a missing window gives
    // E_UNEXPECTED and other errors come back as failures with their message.
    return Call([&] { *result = vb(IdleDesktop().RunDocumentAssistantNamed(plat::fromBstr(Name))); });
}

// An empty Source exports the open document; otherwise that file, without touching the open one.
plat::HRESULT TVeltoraApp::ExportToFile(plat::BSTR Source, plat::BSTR Destiny, ExportFormats Format) {
    return Call([&] {
        // IdleDesktop runs first, so exporting a file from disk also needs a bound window with no
        // print run going on.
        TLayoutDesktop &desktop = IdleDesktop();
        const QString source = plat::fromBstr(Source);
        if (source.isEmpty()) {
            desktop.ExportDocument(plat::fromBstr(Destiny), Format);
            return;
        }
        // The file is loaded into this local TObjectManager, which is destroyed when the lambda
        // ends, so the open document is not involved.
        TObjectManager document;
        document.LoadFromFile(source, false, false, false);
        ExportPage(document, plat::fromBstr(Destiny), Format);
    });
}

plat::HRESULT TVeltoraApp::PrintToFax(plat::BSTR *FileList, plat::VARIANT_BOOL *result) {
    if (!FileList || !result) return plat::E_POINTER;
    *FileList = nullptr;
    *result = plat::VARIANT_FALSE;
    // Both outputs are reset first, so a failure leaves a null list and false. The BSTR stored in
    // *FileList is new, and by COM rules the caller frees it.
    return Call([&] {
        bool produced = false;
        const QString files = IdleDesktop().RenderFax(1728, &produced);
        *FileList = plat::toBstr(files);
        *result = vb(produced);
    });
}

plat::HRESULT TVeltoraApp::Print(plat::VARIANT_BOOL Silent) {
    // Any nonzero Silent selects the silent print.
    return Call([&] { IdleDesktop().PrintDocument(Silent != 0); });
}

// ---- properties ----

plat::HRESULT TVeltoraApp::get_Logo(int32_t *value) {
    if (!value) return plat::E_POINTER;
    // Logo and Layout need a window, while Title and PrinterIndex below work without one.
    return Call([&] { *value = Desktop().Logo(); });
}

plat::HRESULT TVeltoraApp::put_Logo(int32_t value) {
    return Call([&] { Desktop().SetLogo(value); });
}

plat::HRESULT TVeltoraApp::get_Title(plat::BSTR *value) {
    if (!value) return plat::E_POINTER;
    // ApplicationTitle is static on TLayoutDesktop, so the title can be read and set before
    // BindTo.
    return Call([&] { *value = plat::toBstr(TLayoutDesktop::ApplicationTitle()); });
}

plat::HRESULT TVeltoraApp::put_Title(plat::BSTR value) {
    return Call([&] { TLayoutDesktop::SetApplicationTitle(plat::fromBstr(value)); });
}

plat::HRESULT TVeltoraApp::get_Layout(Layouts *value) {
    if (!value) return plat::E_POINTER;
    return Call([&] { *value = Desktop().LayoutChoice(); });
}

plat::HRESULT TVeltoraApp::put_Layout(Layouts value) {
    return Call([&] { Desktop().SetLayoutChoice(value); });
}

plat::HRESULT TVeltoraApp::get_PrinterIndex(int32_t *value) {
    if (!value) return plat::E_POINTER;
    // The index comes from plat::printer(), not from the window, so it works before BindTo.
    return Call([&] { *value = plat::printer().printerIndex(); });
}

plat::HRESULT TVeltoraApp::put_PrinterIndex(int32_t value) {
    return Call([&] { plat::printer().setPrinterIndex(value); });
}

plat::HRESULT TVeltoraApp::get_SilentClose(plat::VARIANT_BOOL *value) {
    // The captureless lambdas convert to the plain function pointers that GetFlag and PutFlag
    // take.
    return GetFlag(value, [](TLayoutDesktop &d) { return d.SilentClose(); });
}

plat::HRESULT TVeltoraApp::put_SilentClose(plat::VARIANT_BOOL value) {
    return PutFlag(value, [](TLayoutDesktop &d, bool on) { d.SetSilentClose(on); });
}

// The visibility properties: each a pair of the window's command groups.
#define VELTORA_FLAG_PROPERTY(Property, Show, Shown)                                                   \
    plat::HRESULT TVeltoraApp::get_##Property(plat::VARIANT_BOOL *value) {                            \
        return GetFlag(value, [](TLayoutDesktop &d) { return d.Actions().Shown(); });                 \
    }                                                                                                  \
    plat::HRESULT TVeltoraApp::put_##Property(plat::VARIANT_BOOL value) {                             \
        return PutFlag(value, [](TLayoutDesktop &d, bool on) { d.Actions().Show(on); });              \
    }

// Each line defines a getter and putter pair. get_X reads the Shown accessor and put_X calls the
// Show accessor of the window's actions; for example, VeltoraTools reads MapaRiscShown and writes
// ShowMapaRisc.
VELTORA_FLAG_PROPERTY(CanExit, ShowExit, ExitShown)
VELTORA_FLAG_PROPERTY(VeltoraTools, ShowMapaRisc, MapaRiscShown)
VELTORA_FLAG_PROPERTY(InterfaceForFiles, ShowFileCommands, FileCommandsShown)
VELTORA_FLAG_PROPERTY(ShowStatusBar, ShowStatusBar, StatusBarShown)
VELTORA_FLAG_PROPERTY(InterfaceForHelp, ShowHelp, HelpShown)
VELTORA_FLAG_PROPERTY(InterfaceForDB, ShowDataCommands, DataCommandsShown)
VELTORA_FLAG_PROPERTY(InterfaceForCliparts, ShowCliparts, ClipartsShown)
VELTORA_FLAG_PROPERTY(InterfaceForFax, ShowFax, FaxShown)
VELTORA_FLAG_PROPERTY(InterfaceForPrint, ShowPrint, PrintShown)
VELTORA_FLAG_PROPERTY(OrvaneTools, ShowFileMan, FileManShown)

#undef VELTORA_FLAG_PROPERTY

}  // namespace veltora
