/*
 * Runs the host window around the designer. The constructor only stores the two factories and the
 * arguments, and FormCreate does the real start-up: splash, event sink, data connection, designer,
 * binding to this window, options, and a queued start document. Resize and activation events keep
 * the designer's work space the size of the window, and closing asks the designer first. Every
 * designer call goes through Check, which turns a failed HRESULT into a message box and false, so
 * each && chain stops at its first failure.
 */
#include "host/app/TfrmHostMain.h"

#include "host/app/HostPictures.h"
#include "host/app/TfrmSplash.h"
#include "host/app/THostEventSink.h"
#include "platform/Error.h"
#include "platform/UserInteraction.h"
#include "platform/com/ErrorInfo.h"
#include "platform/widgets/HandleTable.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

TfrmHostMain::TfrmHostMain(DesignerFactory designer, DataConnectionFactory data, QStringList arguments)
    : FDesignerFactory(std::move(designer)), FDataFactory(std::move(data)), FArguments(std::move(arguments)) {
    setObjectName(QStringLiteral("frmHostMain"));
    setWindowTitle(QApplication::applicationName());
    setAutoFillBackground(true);
    resize(1024, 720);
}

TfrmHostMain::~TfrmHostMain() {
    // The designer goes first, while the window it lives in still exists.
    FDesigner.reset();
    // The data connection is released only after the designer it was bound to.
    FDataConnection.reset();
    // Both ids handed out through HandleTable, the logo's and the window's, are forgotten here.
    plat::HandleTable::forget(FLogoHandle);
    plat::HandleTable::forget(plat::HandleTable::idOf(this));
}

IEventsConnection *TfrmHostMain::Events() const { return FEvents.get(); }

void TfrmHostMain::SetCaption(const QString &caption) { setWindowTitle(caption); }

void TfrmHostMain::FormCreate() {
    SetCaption(QApplication::applicationName());
    FSplash = new TfrmSplash(this);
    FSplash->show();
    FSplash->repaint();
    // Lets the splash paint before designer creation blocks this thread.
    QApplication::processEvents();

    // The sink must exist before BindTo, which receives it. adopt takes the reference created by
    // new.
    FEvents = plat::ComPtr<THostEventSink>::adopt(new THostEventSink(this));
    // Without a data factory the connection stays empty, and BindTo receives null for it.
    if (FDataFactory) FDataConnection = FDataFactory();
    try {
        FDesigner = FDesignerFactory();
    } catch (const plat::Error &e) {
        // A failed factory is reported, and start-up goes on without a designer. The window still
        // shows, and closeEvent then accepts at once.
        ReportError(e.message());
    }
    if (FDesigner) {
        FLogo = logoPicture();
        // The pixmap is a member so the id given to put_Logo refers to a picture that lives as
        // long as the window.
        FLogoHandle = plat::HandleTable::idOf(&FLogo);
        const plat::Bstr title(QApplication::applicationName());
        // Each failure has already been reported by Check. When binding fails, sizing and options
        // are skipped.
        const bool bound = Check(FDesigner->put_Title(title.get())) &&
                           Check(FDesigner->BindTo(plat::HandleTable::idOf(this), FEvents.get(), FDataConnection.get(), nullptr));
        if (bound) {
            // The work space is sized right after binding, before the options are set.
            FormResize();
            const bool configured = Check(FDesigner->put_VeltoraTools(plat::VARIANT_FALSE)) &&
                                    Check(FDesigner->put_OrvaneTools(plat::VARIANT_FALSE)) &&
                                    Check(FDesigner->put_InterfaceForDB(plat::VARIANT_TRUE)) &&
                                    Check(FDesigner->put_Logo(FLogoHandle)) && Check(FDesigner->put_Layout(laBoth));
            // The document or the assistant comes once the event loop runs, so that a designer
            // closing at once still ends the program through it.
            if (configured) QTimer::singleShot(0, this, &TfrmHostMain::OpenStartDocument);
        }
    }
    // Maximising fires resizeEvent, which sizes the work space again to the final client area.
    showMaximized();
    repaint();
    // The splash is hidden on every path, including when the designer could not be made.
    if (FSplash) FSplash->hide();
}

void TfrmHostMain::OpenStartDocument() {
    if (!FDesigner) return;
    if (!FArguments.isEmpty()) {
        // The designer may change the working folder; the name must keep meaning the same file.
        const plat::Bstr file(QFileInfo(FArguments.first()).absoluteFilePath());
        plat::VARIANT_BOOL loaded = plat::VARIANT_FALSE;
        Check(FDesigner->Load(file.get(), &loaded));
    } else {
        int32_t created = 0;
        // Without an argument the designer opens its new-document assistant instead.
        Check(FDesigner->NewAssist(&created));
    }
}

void TfrmHostMain::FormResize() {
    if (FDesigner) Check(FDesigner->ResizeWorkSpace(0, 0, width(), height()));
}

void TfrmHostMain::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TfrmHostMain::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    // Only gaining activation resizes; losing it does nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormResize();
}

void TfrmHostMain::closeEvent(QCloseEvent *event) {
    if (!FDesigner) {
        event->accept();
        return;
    }
    plat::VARIANT_BOOL mayClose = plat::VARIANT_TRUE;
    // A failed CloseQuery counts as a refusal, so the window stays open.
    if (!Check(FDesigner->CloseQuery(&mayClose))) mayClose = plat::VARIANT_FALSE;
    event->setAccepted(mayClose != plat::VARIANT_FALSE);
}

bool TfrmHostMain::Check(plat::HRESULT hr) {
    if (plat::SUCCEEDED(hr)) return true;
    const QString message = plat::errorInfo();
    // Without error info the code is shown as 8 hex digits. The uint32_t cast makes a negative
    // failure code print as, for example, 80004005 rather than with a minus sign.
    ReportError(message.isEmpty() ? QStringLiteral("Erro 0x%1").arg(uint32_t(hr), 8, 16, QLatin1Char('0')) : message);
    return false;
}

void TfrmHostMain::ReportError(const QString &message) {
    plat::ui().messageBox(QApplication::applicationName(), message, plat::MsgIcon::Error, plat::Ok, plat::Ok);
}
