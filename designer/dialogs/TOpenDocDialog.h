#pragma once
#include <QFileDialog>

namespace veltora {

// The open dialog of documents and templates.
class TOpenDocDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit TOpenDocDialog(QWidget *parent = nullptr);
    ~TOpenDocDialog() override;

    bool Execute();
    QString FileName() const;
    int DataSourceKind() const;

private:
    QString m_chosen;
};

}  // namespace veltora
