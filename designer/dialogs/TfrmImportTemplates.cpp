/*
 * Collects template files and folders in a list, reads them all with ReadLabelTemplates, stores
 * the result with SaveImport and shows what ImportReport says about it. Sources come from two file
 * dialogs or, at start, from PeerTemplateFolder when it returns a path. AddSources and
 * RemoveSource keep the Import button enabled only while the list has entries. A successful import
 * puts the report's first line in a label and any further lines in a text box that is shown only
 * then, and clears the list. A save error is shown in a message box and leaves the list as it was.
 */
#include "designer/dialogs/TfrmImportTemplates.h"

#include "designer/dialogs/TCommandGuard.h"
#include "designer/printing/LabelTemplateReader.h"
#include "designer/printing/UserStockCatalog.h"
#include "platform/Error.h"
#include "platform/UserInteraction.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace veltora {
namespace {

// Shared by the window title and the error box of a failed save.
const QString kCaption = QStringLiteral("Importar modelos de etiqueta");

QPushButton *button(const QString &name, const QString &caption, QWidget *parent) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// A file dialog of Qt's own, which the tests drive like any other dialog.
QStringList choose(QWidget *parent, QFileDialog::FileMode mode, const QString &title, const QString &start) {
    QFileDialog dialog(parent, title, start);
    dialog.setObjectName(QStringLiteral("dlgOrigem"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(mode);
    // In folder mode only folders are shown; in file mode the list starts on *.xml files with an
    // all-files filter as the alternative.
    if (mode == QFileDialog::Directory) dialog.setOption(QFileDialog::ShowDirsOnly);
    else dialog.setNameFilters({QStringLiteral("Modelos de etiqueta (*.xml)"), QStringLiteral("Todos os arquivos (*)")});
    // A cancelled dialog returns an empty list, so AddSources adds nothing.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

}  // namespace

TfrmImportTemplates::TfrmImportTemplates(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmImportTemplates"));
    setWindowTitle(kCaption);

    auto *listCaption = new QLabel(QStringLiteral("&Arquivos e pastas de modelos:"), this);
    lstOrigens = new QListWidget(this);
    lstOrigens->setObjectName(QStringLiteral("lstOrigens"));
    lstOrigens->setAccessibleName(QStringLiteral("Arquivos e pastas de modelos"));
    listCaption->setBuddy(lstOrigens);
    btnArquivos = button(QStringLiteral("btnArquivos"), QStringLiteral("A&rquivos..."), this);
    btnPasta = button(QStringLiteral("btnPasta"), QStringLiteral("&Pasta..."), this);
    btnRemover = button(QStringLiteral("btnRemover"), QStringLiteral("Re&mover"), this);
    lblResultado = new QLabel(this);
    lblResultado->setObjectName(QStringLiteral("lblResultado"));
    lblResultado->setWordWrap(true);
    memMotivos = new QPlainTextEdit(this);
    memMotivos->setObjectName(QStringLiteral("memMotivos"));
    memMotivos->setAccessibleName(QStringLiteral("Modelos ignorados e motivos"));
    memMotivos->setReadOnly(true);
    memMotivos->setLineWrapMode(QPlainTextEdit::NoWrap);
    memMotivos->hide();
    btnOk = button(QStringLiteral("btnOk"), QStringLiteral("&Importar"), this);
    btnOk->setDefault(true);
    btnCancelar = button(QStringLiteral("btnCancelar"), QStringLiteral("Fechar"), this);

    auto *sourceButtons = new QVBoxLayout;
    sourceButtons->addWidget(btnArquivos);
    sourceButtons->addWidget(btnPasta);
    sourceButtons->addWidget(btnRemover);
    sourceButtons->addStretch();
    auto *sources = new QHBoxLayout;
    sources->addWidget(lstOrigens, 1);
    sources->addLayout(sourceButtons);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancelar);
    auto *main = new QVBoxLayout(this);
    main->addWidget(listCaption);
    main->addLayout(sources, 1);
    main->addWidget(lblResultado);
    main->addWidget(memMotivos, 2);
    main->addLayout(buttons);

    TCommandGuard::Connect(btnArquivos, &QPushButton::clicked, this, &TfrmImportTemplates::ChooseFiles);
    TCommandGuard::Connect(btnPasta, &QPushButton::clicked, this, &TfrmImportTemplates::ChooseFolder);
    TCommandGuard::Connect(btnRemover, &QPushButton::clicked, this, &TfrmImportTemplates::RemoveSource);
    TCommandGuard::Connect(btnOk, &QPushButton::clicked, this, &TfrmImportTemplates::Import);
    TCommandGuard::Connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // When PeerTemplateFolder returns an empty string nothing is proposed; Import itself returns
    // at once on an empty list.
    const QString peer = PeerTemplateFolder();
    if (!peer.isEmpty()) AddSources({peer});
    // Starts at 520 by 360 but never smaller than the layout needs.
    resize(QSize(520, 360).expandedTo(minimumSizeHint()));
}

QStringList TfrmImportTemplates::Sources() const {
    QStringList paths;
    for (int i = 0; i < lstOrigens->count(); ++i) paths.append(lstOrigens->item(i)->text());
    return paths;
}

void TfrmImportTemplates::AddSources(const QStringList &paths) {
    // Paths already listed are skipped, compared against the list as it stood before this call.
    const QStringList present = Sources();
    for (const QString &path : paths)
        if (!present.contains(path)) lstOrigens->addItem(path);
    // The newest entry becomes current, so Remover acts on it first.
    if (lstOrigens->count() > 0) lstOrigens->setCurrentRow(lstOrigens->count() - 1);
    btnOk->setEnabled(lstOrigens->count() > 0);
}

void TfrmImportTemplates::ChooseFiles() {
    AddSources(choose(this, QFileDialog::ExistingFiles, QStringLiteral("Arquivos de modelos de etiqueta"),
                      PeerTemplateFolder()));
}

void TfrmImportTemplates::ChooseFolder() {
    AddSources(choose(this, QFileDialog::Directory, QStringLiteral("Pasta de modelos de etiqueta"), PeerTemplateFolder()));
}

void TfrmImportTemplates::RemoveSource() {
    // Deleting the item takes it out of the list; with no current item a null pointer is deleted,
    // which does nothing.
    delete lstOrigens->currentItem();
    btnOk->setEnabled(lstOrigens->count() > 0);
}

void TfrmImportTemplates::Import() {
    const QStringList sources = Sources();
    if (sources.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard puts the normal cursor back on every way out of this method.
    auto normalCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    const TTemplateImport import = ReadLabelTemplates(sources);
    try {
        SaveImport(import);
    } catch (const plat::Error &error) {
        // The cursor is restored before the message box opens, and dismiss keeps the guard from
        // restoring a second time.
        normalCursor.dismiss();
        QApplication::restoreOverrideCursor();
        plat::ui().messageBox(kCaption, error.message(), plat::MsgIcon::Error, plat::Ok, plat::Ok);
        return;
    }
    // The report is split at line breaks: a report of three lines puts line one in the label and
    // lines two and three in the text box.
    const QStringList lines = ImportReport(import).split(QLatin1Char('\n'));
    lblResultado->setText(lines.first());
    memMotivos->setPlainText(lines.mid(1).join(QLatin1Char('\n')));
    // The text box appears only when the report has lines beyond the first.
    memMotivos->setVisible(lines.size() > 1);
    // What is chosen has come in: a second press would read the same files again.
    lstOrigens->clear();
    btnOk->setEnabled(false);
    // With Import disabled, Enter now closes the dialog.
    btnCancelar->setDefault(true);
}

}  // namespace veltora
