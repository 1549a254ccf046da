#pragma once
#include <QDialog>

namespace veltora {

// "Sobre": the designer's version and a short notice.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    // The version line names the application title (the host's, by default the application's).
    explicit TfrmAbout(QWidget *parent = nullptr, const QString &applicationTitle = {});
};

}  // namespace veltora
