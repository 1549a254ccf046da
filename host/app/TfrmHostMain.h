#pragma once
#include "designer/automation/IVeltoraApp.h"
#include "platform/com/ComPtr.h"

#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class THostEventSink;
class TfrmSplash;

// The host's main window: a shell around the designer, which lives inside it. It creates the
// designer through the automation interface, keeps its work space the size of the client area,
// and hands it the host's record files as data sources.
class TfrmHostMain : public QWidget {
    Q_OBJECT
public:
    // Makes the designer object; throws plat::Error with the reason when it cannot.
    using DesignerFactory = std::function<plat::ComPtr<IVeltoraApp>()>;
    using DataConnectionFactory = std::function<plat::ComPtr<IDataConnection>()>;

    // Arguments: the program's command-line arguments without the program name.
    TfrmHostMain(DesignerFactory designer, DataConnectionFactory data, QStringList arguments);
    ~TfrmHostMain() override;

    // Start-up: splash, designer, binding, sizing, the designer's options, then (once the event
    // loop runs) the document of the command line or the new-document assistant.
    void FormCreate();

    void SetCaption(const QString &caption);
    IVeltoraApp *Designer() const { return FDesigner.get(); }
    IEventsConnection *Events() const;
    int32_t LogoHandle() const { return FLogoHandle; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormResize();
    void OpenStartDocument();
    // Reports a failed call on the designer as the program's error and answers false.
    bool Check(plat::HRESULT hr);
    void ReportError(const QString &message);

    DesignerFactory FDesignerFactory;
    DataConnectionFactory FDataFactory;
    QStringList FArguments;
    plat::ComPtr<IVeltoraApp> FDesigner;
    plat::ComPtr<IDataConnection> FDataConnection;
    plat::ComPtr<THostEventSink> FEvents;
    QPointer<TfrmSplash> FSplash;
    QPixmap FLogo;
    int32_t FLogoHandle = 0;
};
