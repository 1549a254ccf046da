#pragma once
#include <QHash>
#include <QString>

class QAction;
class QActionGroup;
class QComboBox;
class QDockWidget;
class QFrame;
class QLabel;
class QMainWindow;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;
class TColorCombo;
class TElidedLabel;

namespace veltora {

// The designer window's commands: every action made once (its objectName the handler stem) and
// shared by the menu bar, the four toolbars and the context menu of objects; the status bar's
// controls and the clipart panel's dock. Handlers are connected by whoever implements them;
// until then an action exists and does nothing.
class TDesktopActions {
public:
    explicit TDesktopActions(QMainWindow &window);

    QAction *Action(const QString &stem) const;  // asserts that the stem exists

    // What the host lets the user see. Each pair shows or hides a group of commands together.
    void ShowFileCommands(bool on);  // new, open, save, save as, save as template, recent files
    bool FileCommandsShown() const;
    void ShowExit(bool on);
    bool ExitShown() const;
    void ShowHelp(bool on);
    bool HelpShown() const;
    void ShowPrint(bool on);
    bool PrintShown() const;
    void ShowDataCommands(bool on);  // merge toolbar, its menu and its entry in the toolbar list
    bool DataCommandsShown() const;
    void ShowFax(bool on);
    bool FaxShown() const;
    void ShowMapaRisc(bool on);
    bool MapaRiscShown() const;
    void ShowFileMan(bool on);
    bool FileManShown() const;
    void ShowStatusBar(bool on);
    bool StatusBarShown() const;
    void ShowCliparts(bool on);
    bool ClipartsShown() const;

    // Menus (objectName in parentheses).
    QMenu *Arquivo1;             // "Arquivo"
    QMenu *Reabrir1;             // "Reabrir": recent files
    QMenu *Editar1;              // "Editar"
    QMenu *Objecto1;             // "Objeto"
    QMenu *BancodeDados1;        // "Banco de Dados"
    QMenu *GerenciarDados1;      // "Gerenciar Dados"
    QMenu *Opcoes1;              // "Opções"
    QMenu *BarrasdeFerramenta1;  // "Barras de Ferramentas"
    QMenu *Ajuda1;               // "Ajuda ?"
    QMenu *PopupMenu1;           // context menu of objects
    QMenu *PrinterMenu;          // printers of the font toolbar's drop-down
    QMenu *SourceMenu;           // data sources of the merge toolbar's drop-down

    // Toolbars: standard, font, merge, drawing tools.
    QToolBar *Toolbar971;
    QToolBar *Toolbar974;
    QToolBar *Toolbar972;
    QToolBar *Toolbar973;

    // Controls on the toolbars.
    QComboBox *ComboBox1;  // zoom list
    QComboBox *ComboBox3;  // fonts
    QComboBox *ComboBox5;  // font sizes
    TColorCombo *ColorCombo3;
    QToolButton *PrinterButton;
    QToolButton *SourceDropDown;
    QActionGroup *Tools;  // the drawing tools, pointer first
    // Separators whose visibility follows the host's choices.
    QAction *FilesSeparator;  // after "Salvar Etiqueta"
    QAction *PrintSeparator;  // after "Imprimir"
    QAction *HelpSeparator;   // before "Ajuda" and "Saída"
    QAction *MapaRiscSeparator;

    // Status bar: border and fill switches and colours, the position panel, the status text.
    QToolButton *BorderSwitch;
    TColorCombo *ColorCombo1;
    QToolButton *FillSwitch;
    TColorCombo *ColorCombo2;
    QFrame *SwitchesLine;
    QWidget *PositionPanel;
    TElidedLabel *StatusText;

    QDockWidget *ClipartPanel;

private:
    void UpdateHelpSeparator();
    QAction *Make(const QString &stem, const QString &caption, const QString &hint = {});
    void BuildFileMenu(QMainWindow &window);
    void BuildOtherMenus(QMainWindow &window);
    void BuildStandardToolbar(QMainWindow &window);
    void BuildFontToolbar(QMainWindow &window);
    void BuildMergeToolbar(QMainWindow &window);
    void BuildToolsToolbar(QMainWindow &window);
    void BuildContextMenu(QMainWindow &window);
    void BuildStatusBar(QMainWindow &window);
    QToolBar *MakeToolbar(QMainWindow &window, const QString &name, const QString &caption, bool newRow);

    QMainWindow &FWindow;
    QHash<QString, QAction *> FActions;
};

}  // namespace veltora
