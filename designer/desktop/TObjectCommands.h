#pragma once
#include <QObject>

namespace veltora {

class TClipartPanel;
class TDesktopActions;
class TFontToolbar;
class TLayoutDesktop;
class TObjectManager;

// The designer window's commands on the selected objects and on the text being edited: the
// clipboard, stacking, groups, the align and scale dialogs, the font toolbar, the status bar's
// border and fill controls; also the preferences, the about box and the clipart panel. The
// command states that depend on the selection are refreshed once per operation, however many
// changes the operation made.
class TObjectCommands : public QObject {
    Q_OBJECT
public:
    explicit TObjectCommands(TLayoutDesktop &desktop);

    // Asks for a refresh of the selection's command states; one is posted unless one is waiting.
    void RequestSelectionRefresh();
    void RefreshSelectionState();

signals:
    // After each refresh of the selection's command states.
    void SelectionRefreshed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CutClick();
    void CopyClick();
    void PasteClick();
    // Runs an operation on the document's manager, when there is one.
    void OnManager(void (TObjectManager::*operation)());
    void Alinhar1Click();
    void Escalonar1Click();
    void Preferncias1Click();
    void AboutClick();
    void BorderSwitchClick(bool down);
    void FillSwitchClick(bool down);
    void ShowBorderAndFill(bool border, bool fill);

    TLayoutDesktop &FDesktop;
    TDesktopActions &FActions;
    // The page whose drops this watches, kept apart: its events still come while the window is
    // being destroyed, when the window can no longer be asked for it.
    QWidget *FPage;
    TFontToolbar *FFontToolbar;
    TClipartPanel *FClips;
    bool FRefreshPending = false;
};

}  // namespace veltora
