#pragma once
#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace veltora {

// "Importar modelos de etiqueta": template files or folders of the free peer's format taken into
// the user's stock catalogue. It proposes the peer's folder when it is installed, and after the
// import shows how many models came in, how many were left out and why.
class TfrmImportTemplates : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImportTemplates(QWidget *parent = nullptr);

    QStringList Sources() const;

private:
    void AddSources(const QStringList &paths);
    void ChooseFiles();
    void ChooseFolder();
    void RemoveSource();
    void Import();

    QListWidget *lstOrigens = nullptr;
    QPushButton *btnArquivos = nullptr;
    QPushButton *btnPasta = nullptr;
    QPushButton *btnRemover = nullptr;
    QLabel *lblResultado = nullptr;
    QPlainTextEdit *memMotivos = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;
};

}  // namespace veltora
