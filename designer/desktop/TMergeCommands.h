#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class IDataConnection;
class QMenu;
class QWidget;

namespace veltora {
class TLayoutDesktop;
class TObjectManager;
}

// The commands around a document's binding to a data source: merge display on and off,
// choosing or dropping the source, moving through the records, inserting fields and counters,
// and managing the host's sources and the counters. The designer window connects its actions,
// its merge toolbar and its "Banco de Dados" menu to these handlers.
class TMergeCommands : public QObject {
    Q_OBJECT
public:
    // An entry of the source drop-down or of "Gerenciar Dados".
    struct TMenuItem {
        QString Caption;
        int Tag = 0;  // -1 "(nenhum)" and "Criar fonte de dados...", -2 "Excluir...", -3 "Conectar fonte
                      // externa...", else the source's index
        bool Separator = false;
    };

    // The caption of binding a source, which also names its step in the history.
    static constexpr const char *BindCaption = "Associar Arquivo";

    // Desktop: the window that owns the dialogs and is repainted after a binding; may be null.
    TMergeCommands(veltora::TObjectManager &Manager, QWidget *Desktop);
    // Before the window has a document: the commands that need none already work.
    explicit TMergeCommands(QWidget *Desktop);

    // The document's object manager, once the window made it.
    void SetManager(veltora::TObjectManager *Manager) { FManager = Manager; }

    void SetDataConnection(IDataConnection *Connection) { FDataConnection = Connection; }
    // Binds the document to a source (empty: none); unset, the manager is bound directly.
    std::function<void(const QString &Name)> OnBind;
    // Called after the counters manager closed, so the designer reads the counters afresh.
    std::function<void()> OnCountersChanged;

    // Connects the designer window's merge toolbar, "Banco de Dados" menu and their actions.
    void Attach(veltora::TLayoutDesktop &Desktop);
    // Lists the host's sources in the "Gerenciar Dados" submenu anew.
    void FillManageMenu(QMenu &Menu);

    // The bound source's name; empty when none.
    QString DataSourceName() const;
    // What the source drop-down shows.
    QString SourceCaption() const;
    bool MergeOn() const { return FMergeOn; }

    // The handlers.
    void MergeSwitchClick(bool Down);
    QList<TMenuItem> SourceDropDownClick();
    void BindSourceClick(const TMenuItem &Item);
    void ToolbarButton972Click();  // first record
    void PreviousRecordClick();
    void NextRecordClick();
    void ToolbarButton973Click();  // last record
    QList<TMenuItem> BuildManageMenu();
    void ManageSourceClick(const TMenuItem &Item);
    void IncluirCampo1Click();
    void TBXItem3Click();  // insert a counter
    void CountersClick();

    // Puts a placeholder into the text being edited, or into a new text box at the page's corner.
    void InsertText(const QString &Text);

signals:
    // The merge switch, the source or the record buttons changed.
    void StateChanged();
    // "Gerenciar Dados" lists other sources now.
    void ManageMenuChanged();

private:
    QList<TMenuItem> HostSources();
    void Navigate(bool (veltora::TObjectManager::*Move)());
    void Repaint();

    veltora::TObjectManager *FManager = nullptr;
    QPointer<QWidget> FDesktop;
    IDataConnection *FDataConnection = nullptr;
    bool FMergeOn = false;
};
