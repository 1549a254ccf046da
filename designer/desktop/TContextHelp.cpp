/*
 * Maps the widget that asked for help to a page of the guide and reports it through the Show
 * callback, together with the modal dialog in front. This happens on an unmodified F1 anywhere in
 * the application and when the platform's help shower is invoked for a widget. PageFor walks from
 * the widget up its parents. The designer window gives the drawing chapter, and a known object
 * name wins. At the first window its caption is tried, and the contents page is the fallback.
 */
#include "designer/desktop/TContextHelp.h"

#include "designer/desktop/THelpGuide.h"
#include "platform/widgets/ContextHelp.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QWidget>

namespace veltora {

namespace {

// The guide's page for each window, by its object name or, for the dialogs that have none, its
// caption.
const QHash<QString, QString> &pages() {
    // Built once, on the first call. Keys must match exactly, so an unknown name or caption moves
    // on to the parent or ends at the contents page.
    static const QHash<QString, QString> table = {
        {QStringLiteral("InitAssist"), QStringLiteral("primeiros-passos.html#passo1")},
        {QStringLiteral("ObjProperties"), QStringLiteral("desenho.html#propriedades")},
        {QStringLiteral("frmAlign"), QStringLiteral("desenho.html#propriedades")},
        {QStringLiteral("frmScale"), QStringLiteral("desenho.html#propriedades")},
        {QStringLiteral("frmPref"), QStringLiteral("desenho.html#preferencias")},
        {QStringLiteral("frmTabCor"), QStringLiteral("desenho.html#fonte")},
        {QStringLiteral("frmCfgEti"), QStringLiteral("pagina.html#configurar")},
        {QStringLiteral("frmImportTemplates"), QStringLiteral("pagina.html#importar-modelos")},
        {QStringLiteral("frmPrintStat"), QStringLiteral("impressao.html#progresso")},
        {QStringLiteral("Abrir Documento"), QStringLiteral("pagina.html#arquivos")},
        {QStringLiteral("Imprimir"), QStringLiteral("impressao.html")},
        {QStringLiteral("Alterar Contadores"), QStringLiteral("contadores.html#gerenciar")},
        {QStringLiteral("Contadores"), QStringLiteral("contadores.html#gerenciar")},
        {QStringLiteral("Incluir Contador"), QStringLiteral("contadores.html#incluir")},
        {QStringLiteral("Incluir Campo"), QStringLiteral("dados.html#mescla")},
        {QStringLiteral("Banco de Dados"), QStringLiteral("dados.html#cadastros")},
        {QStringLiteral("Novo cadastro"), QStringLiteral("dados.html#cadastros")},
        {QStringLiteral("Importação de Dados"), QStringLiteral("dados.html#importar")},
        {QStringLiteral("Nova fonte de dados"), QStringLiteral("dados.html#nova-fonte")},
        {QStringLiteral("Excluir fonte de dados"), QStringLiteral("dados.html#nova-fonte")},
    };
    return table;
}

}  // namespace

TContextHelp::TContextHelp(QWidget *designer, Show show) : QObject(designer), FDesigner(designer), FShow(std::move(show)) {
    qApp->installEventFilter(this);
    // The lambda captures this, so the destructor clears the shower before the object goes, and
    // removes the application-wide filter with it.
    plat::setHelpShower(this, [this](QWidget *widget) { FShow(PageFor(widget), QApplication::activeModalWidget()); });
}

TContextHelp::~TContextHelp() {
    plat::clearHelpShower(this);
    qApp->removeEventFilter(this);
}

QString TContextHelp::PageFor(const QWidget *widget) const {
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w == FDesigner) return QStringLiteral("desenho.html");
        if (const auto found = pages().find(w->objectName()); found != pages().end()) return found.value();
        // A plain child widget goes on to its parent. At a window the caption is the last try, so
        // the parents of a dialog, including the designer, are never searched.
        if (!w->isWindow()) continue;
        if (const auto found = pages().find(w->windowTitle()); found != pages().end()) return found.value();
        break;
    }
    return THelpGuide::ContentsPage;
}

bool TContextHelp::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    auto *widget = static_cast<QWidget *>(watched);
    // F1 inside the help window itself is returned unconsumed, so that window handles it instead
    // of being asked to show help again.
    if (widget->window()->objectName() == QLatin1String("HelpWindow")) return false;
    FShow(PageFor(widget), QApplication::activeModalWidget());
    return true;
}

}  // namespace veltora
