#include "host/app/THostEventSink.h"

#include "host/app/TfrmHostMain.h"

#include <QCoreApplication>

void THostEventSink::CaptionChanged(plat::BSTR NewCaption) {
    if (FWindow) FWindow->SetCaption(plat::fromBstr(NewCaption));
}

int32_t THostEventSink::BeforeNewFile(plat::BSTR *DataSource) {
    // A new document starts without a data source.
    plat::clearOut({DataSource});
    return 0;
}

void THostEventSink::Closed() {
    // Through the event loop: the designer may report this from inside the host's own close
    // query, and the program ends once that call has returned.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}
