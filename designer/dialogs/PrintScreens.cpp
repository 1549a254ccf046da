/*
 * Walks the printing screens for pictures. It loads the record layouts and the stock catalog and
 * sets up a layout on one catalog model with an A4 page, which each print form is prepared with.
 * It then shoots the print form once per tab, a copy bound to a data source on its records tab,
 * the progress window, the counter list and counter editor, and the two insert dialogs. Dialogs
 * that run their own Execute are shot from a queued call and rejected there, so each Execute
 * returns and the next screen can follow.
 */
#include "designer/dialogs/PrintScreens.h"

#include "designer/dialogs/TIncluirCampo.h"
#include "designer/dialogs/TIncluirContador.h"
#include "designer/dialogs/TfrmAEConts.h"
#include "designer/dialogs/TfrmContadores.h"
#include "designer/dialogs/TfrmPrint.h"
#include "designer/dialogs/TfrmPrintStat.h"
#include "designer/model/TObjectManager.h"
#include "designer/printing/RecordLayouts.h"
#include "designer/printing/StockCatalog.h"
#include "designer/printing/TLayoutManager.h"

#include <QApplication>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Unlike the namespaced shootShown, this one leaves the screen visible; the callers here hide it
// themselves or let it go out of scope.
void shootShown(QWidget *Screen, const QString &Name, const std::function<void(QWidget *, const QString &)> &Shoot) {
    Screen->show();
    QApplication::processEvents();
    Shoot(Screen, Name);
}

}  // namespace

void showPrintScreens(const std::function<void(QWidget *, const QString &Name)> &Shoot) {
    LoadRecordLayouts();
    RefreshStockCatalog();
    TLayoutManager layout;
    layout.SelectCatalog(QStringLiteral("Herma A4 - Retangulares"));
    layout.SelectModel(QStringLiteral("Herma 4099"));
    // Page size in millimetres for A4, 210 by 297.
    layout.PageWidth = 210;
    layout.PageHeight = 297;

    TfrmPrint print;
    print.SetDocumentPath(QStringLiteral("/home/usuario/Arquivos/etiquetas.etq"));
    print.SetForcedItems(QStringLiteral("10"));
    print.Prepare(layout);
    auto *tabs = print.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    print.show();
    tabs->setCurrentIndex(2);
    QApplication::processEvents();
    // Three label positions are toggled on the third page, which was made current and given a
    // chance to paint just above.
    for (const QPoint p : {QPoint(1, 0), QPoint(0, 2), QPoint(1, 3)}) print.ToggleLabel(p);
    print.SetQueueDocument(QStringLiteral("/home/usuario/Arquivos/produtos.etq"), true);
    for (int page : {0, 1, 2}) {
        tabs->setCurrentIndex(page);
        // Each picture's name is imprimir- followed by the tab's object name, with its first three
        // characters dropped and the rest lowercased.
        shootShown(&print, QStringLiteral("imprimir-%1").arg(tabs->widget(page)->objectName().mid(3).toLower()), Shoot);
    }
    print.hide();

    // A document bound to a data source: the current record or every record, and which records.
    TfrmPrint merged;
    merged.SetDocumentPath(QStringLiteral("/home/usuario/Arquivos/clientes.etq"));
    merged.SetHasDataSource(true);
    merged.Prepare(layout);
    merged.show();
    merged.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(0);
    shootShown(&merged, QStringLiteral("imprimir-registros"), Shoot);
    merged.hide();

    TfrmPrintStat progress;
    progress.SetItemInterval(0);
    progress.Show();
    progress.ShowItem(QStringLiteral("etiquetas.etq"), 41, 5, 120);
    shootShown(&progress, QStringLiteral("progresso"), Shoot);
    progress.Close();

    TfrmContadores counters;
    shootShown(&counters, QStringLiteral("contadores"), Shoot);
    TfrmAEConts counter;
    counter.SetFields({QStringLiteral("Lote"), QStringLiteral("1"), QStringLiteral("120"), QStringLiteral("3"),
                       QStringLiteral("LOTE-0000")},
                      false);
    shootShown(&counter, QStringLiteral("contador"), Shoot);

    veltora::TObjectManager document;
    // Indices 0 to 3 get a name and its upper-case form as the detail, so index 1 gives Endereço
    // and ENDEREÇO; any other index leaves both outputs as they came.
    document.OnFieldInfo = [](veltora::TObjectManager &, const QString &, int32_t index, QString &detail, QString &name) {
        static const QStringList names = {QStringLiteral("Nome"), QStringLiteral("Endereço"), QStringLiteral("Cidade"),
                                          QStringLiteral("CEP")};
        if (index < names.size()) {
            name = names[index];
            detail = names[index].toUpper();
        }
    };
    TIncluirCampo field;
    field.SetDataSourceName(QStringLiteral("Pessoas"));
    // Queued rather than called now, so the shot and the reject run from the event loop once
    // Execute has been entered; the reject is what lets Execute return.
    QMetaObject::invokeMethod(
        &field,
        [&field, &Shoot] {
            Shoot(&field, QStringLiteral("incluir-campo"));
            field.reject();
        },
        Qt::QueuedConnection);
    field.Execute(document);

    TIncluirContador pick;
    QMetaObject::invokeMethod(
        &pick,
        [&pick, &Shoot] {
            Shoot(&pick, QStringLiteral("incluir-contador"));
            pick.reject();
        },
        Qt::QueuedConnection);
    pick.Execute({QStringLiteral("Lote"), QStringLiteral("Serie")});
}
