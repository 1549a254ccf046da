/*
 * Builds the main window's menus, toolbars, context menu, status bar and clips dock in one pass
 * from the constructor. Each command is registered as a QAction under a stem name in FActions,
 * where Action finds it again. The menus create the actions that the toolbars and the context menu
 * then reuse by stem. So one QAction can appear in several places and shares its checked, enabled
 * and visible state across them. The Show and Shown pairs switch whole groups of commands by
 * hiding those shared actions together with their separators, menus or toolbars.
 */
#include "designer/desktop/TDesktopActions.h"

#include "controls/TColorCombo.h"
#include "controls/TDropDownButton.h"
#include "controls/TElidedLabel.h"
#include "designer/desktop/TPointingHand.h"
#include "designer/desktop/TToolIcons.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDockWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace veltora {

namespace {

// Maps an upper-case letter to Ctrl plus its key, since Qt's letter keys are consecutive. For
// example, 'O' gives Key_A + 14, which is Key_O. Only upper-case letters land on letter keys.
QKeySequence ctrl(char letter) { return QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_A + (letter - 'A'))); }

// The template lets the same setup build a TColorCombo. The hint serves as both tooltip and
// accessible name, so a screen reader announces the text a mouse user sees.
template <typename Combo = QComboBox>
Combo *makeCombo(QWidget *parent, const QString &name, const QString &hint) {
    auto *combo = new Combo(parent);
    combo->setObjectName(name);
    combo->setToolTip(hint);
    combo->setAccessibleName(hint);
    return combo;
}

// A checkable, flat-until-hovered button whose text, tooltip and accessible name are all the hint.
QToolButton *makeSwitch(QWidget *parent, const QString &name, const QString &hint) {
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setText(hint);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    return button;
}

}  // namespace

// The menus must come first, because the toolbars and the context menu fetch their actions by
// stem, and Action asserts on a stem not yet made.
TDesktopActions::TDesktopActions(QMainWindow &window) : FWindow(window) {
    BuildFileMenu(window);
    BuildOtherMenus(window);
    BuildStandardToolbar(window);
    BuildFontToolbar(window);
    BuildMergeToolbar(window);
    BuildToolsToolbar(window);
    BuildContextMenu(window);
    BuildStatusBar(window);
}

// An unknown stem trips the assertion in debug builds. With assertions off, the result is null.
QAction *TDesktopActions::Action(const QString &stem) const {
    QAction *action = FActions.value(stem);
    Q_ASSERT_X(action, "TDesktopActions::Action", qPrintable(stem));
    return action;
}

// The main window owns every action, so each lives as long as the window. The icon is found by the
// same stem. A repeated stem replaces the earlier entry in FActions, while the earlier action
// stays alive.
QAction *TDesktopActions::Make(const QString &stem, const QString &caption, const QString &hint) {
    auto *action = new QAction(caption, &FWindow);
    action->setObjectName(stem);
    if (!hint.isEmpty()) action->setToolTip(hint);
    action->setIcon(ToolIcon(stem));
    FActions.insert(stem, action);
    return action;
}

void TDesktopActions::ShowFileCommands(bool on) {
    // The two registered separators and the Reabrir submenu's action hide with the commands, so
    // the File menu keeps no stray lines. FilesSeparator does the same for the toolbar.
    for (const char *stem : {"New", "Open", "Save", "SaveAs", "SalvarComoModelo1", "FilesSeparator1", "Reabrir1",
                             "FilesSeparator2"})
        Action(QLatin1String(stem))->setVisible(on);
    FilesSeparator->setVisible(on);
}

// Open stands for the whole group, since ShowFileCommands always sets all of them together.
bool TDesktopActions::FileCommandsShown() const { return Action(QStringLiteral("Open"))->isVisible(); }

// The separator before "Ajuda" and "Saída" stands only while one of them does.
void TDesktopActions::UpdateHelpSeparator() {
    HelpSeparator->setVisible(Action(QStringLiteral("Contents"))->isVisible() || Action(QStringLiteral("Sair1"))->isVisible());
}

void TDesktopActions::ShowExit(bool on) {
    Action(QStringLiteral("Sair1"))->setVisible(on);
    UpdateHelpSeparator();
}

bool TDesktopActions::ExitShown() const { return Action(QStringLiteral("Sair1"))->isVisible(); }

void TDesktopActions::ShowHelp(bool on) {
    // Hides the Ajuda menu itself from the bar as well as the toolbar's Contents button.
    Ajuda1->menuAction()->setVisible(on);
    Action(QStringLiteral("Contents"))->setVisible(on);
    UpdateHelpSeparator();
}

bool TDesktopActions::HelpShown() const { return Ajuda1->menuAction()->isVisible(); }

void TDesktopActions::ShowPrint(bool on) {
    Action(QStringLiteral("Print"))->setVisible(on);
    Action(QStringLiteral("PrintPreview"))->setVisible(on);
    // The toolbar separator after the print buttons goes with them, so no two separators stand
    // side by side.
    PrintSeparator->setVisible(on);
}

bool TDesktopActions::PrintShown() const { return Action(QStringLiteral("Print"))->isVisible(); }

void TDesktopActions::ShowDataCommands(bool on) {
    // Data commands span a toolbar, a menu and the toolbar-list entry that shows that toolbar.
    Toolbar972->setVisible(on);
    BancodeDados1->menuAction()->setVisible(on);
    Action(QStringLiteral("BancodeDados2"))->setVisible(on);
}

// isHidden, unlike isVisible, ignores the parent window, so the answer holds even before the main
// window is shown. StatusBarShown and ClipartsShown rely on the same property.
bool TDesktopActions::DataCommandsShown() const { return !Toolbar972->isHidden(); }

void TDesktopActions::ShowFax(bool on) { Action(QStringLiteral("Imprimirparafax1"))->setVisible(on); }

bool TDesktopActions::FaxShown() const { return Action(QStringLiteral("Imprimirparafax1"))->isVisible(); }

void TDesktopActions::ShowMapaRisc(bool on) {
    Action(QStringLiteral("btnMapaRisc"))->setVisible(on);
    // The separator placed right after the tool's button goes with it.
    MapaRiscSeparator->setVisible(on);
}

bool TDesktopActions::MapaRiscShown() const { return Action(QStringLiteral("btnMapaRisc"))->isVisible(); }

void TDesktopActions::ShowFileMan(bool on) { Action(QStringLiteral("btnFileMan"))->setVisible(on); }

bool TDesktopActions::FileManShown() const { return Action(QStringLiteral("btnFileMan"))->isVisible(); }

void TDesktopActions::ShowStatusBar(bool on) { FWindow.statusBar()->setVisible(on); }

bool TDesktopActions::StatusBarShown() const { return !FWindow.statusBar()->isHidden(); }

void TDesktopActions::ShowCliparts(bool on) { ClipartPanel->setVisible(on); }

bool TDesktopActions::ClipartsShown() const { return !ClipartPanel->isHidden(); }

// Actions are made first and placed afterwards; their order in the menu comes from the addAction
// calls, not from Make.
void TDesktopActions::BuildFileMenu(QMainWindow &window) {
    Make(QStringLiteral("New"), QStringLiteral("Novo"), QStringLiteral("Nova Etiqueta"));
    QAction *open = Make(QStringLiteral("Open"), QStringLiteral("Abrir"), QStringLiteral("Abrir Etiqueta"));
    open->setShortcut(ctrl('O'));
    QAction *save = Make(QStringLiteral("Save"), QStringLiteral("Salvar"), QStringLiteral("Salvar Etiqueta"));
    save->setShortcut(ctrl('S'));
    Make(QStringLiteral("SaveAs"), QStringLiteral("Salvar Como..."));
    Make(QStringLiteral("SalvarComoModelo1"), QStringLiteral("Salvar Como Modelo..."));
    Make(QStringLiteral("Export"), QStringLiteral("Exportar..."));
    Make(QStringLiteral("ConfigurarEtiqueta1"), QStringLiteral("Configurar Documento"));
    Make(QStringLiteral("PrintPreview"), QStringLiteral("Visualizar Impressão"), QStringLiteral("Visualizar Impressão"));
    Make(QStringLiteral("Print"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir"))->setShortcut(ctrl('P'));
    // The fax entry starts hidden; ShowFax turns it on.
    Make(QStringLiteral("Imprimirparafax1"), QStringLiteral("Imprimir para fax"))->setVisible(false);
    Make(QStringLiteral("Sair1"), QStringLiteral("Sair"), QStringLiteral("Saída"));

    QMenuBar *bar = window.menuBar();
    bar->setObjectName(QStringLiteral("MenuBar1"));
    Arquivo1 = bar->addMenu(QStringLiteral("Arquivo"));
    Arquivo1->setObjectName(QStringLiteral("Arquivo1"));
    for (const char *stem : {"New", "Open", "Save", "SaveAs", "SalvarComoModelo1"})
        Arquivo1->addAction(Action(QLatin1String(stem)));
    // Separators made through Make are registered actions, so ShowFileCommands can hide them by
    // stem. Those from addSeparator have no stem.
    Make(QStringLiteral("FilesSeparator1"), {})->setSeparator(true);
    Arquivo1->addAction(Action(QStringLiteral("FilesSeparator1")));
    Reabrir1 = Arquivo1->addMenu(QStringLiteral("Reabrir"));
    Reabrir1->setObjectName(QStringLiteral("Reabrir1"));
    // The Reabrir submenu's own action is registered, so it hides with the other file commands.
    FActions.insert(QStringLiteral("Reabrir1"), Reabrir1->menuAction());
    Make(QStringLiteral("FilesSeparator2"), {})->setSeparator(true);
    Arquivo1->addAction(Action(QStringLiteral("FilesSeparator2")));
    Arquivo1->addAction(Action(QStringLiteral("Export")));
    Arquivo1->addSeparator();
    Arquivo1->addAction(Action(QStringLiteral("ConfigurarEtiqueta1")));
    Arquivo1->addSeparator();
    Arquivo1->addAction(Action(QStringLiteral("PrintPreview")));
    Arquivo1->addAction(Action(QStringLiteral("Print")));
    Arquivo1->addAction(Action(QStringLiteral("Imprimirparafax1")));
    Arquivo1->addSeparator();
    Arquivo1->addAction(Action(QStringLiteral("Sair1")));
}

void TDesktopActions::BuildOtherMenus(QMainWindow &window) {
    QMenuBar *bar = window.menuBar();
    // menu adds a top-level menu. submenu also registers the submenu's action under its name. In
    // add, a nullptr in the list stands for a separator.
    auto menu = [bar](const QString &name, const QString &caption) {
        QMenu *m = bar->addMenu(caption);
        m->setObjectName(name);
        return m;
    };
    auto submenu = [this](QMenu *parent, const QString &name, const QString &caption) {
        QMenu *m = parent->addMenu(caption);
        m->setObjectName(name);
        FActions.insert(name, m->menuAction());
        return m;
    };
    auto add = [](QMenu *m, std::initializer_list<QAction *> actions) {
        for (QAction *a : actions)
            if (a)
                m->addAction(a);
            else
                m->addSeparator();
    };

    Editar1 = menu(QStringLiteral("Editar1"), QStringLiteral("Editar"));
    QAction *cut = Make(QStringLiteral("Cut"), QStringLiteral("Recortar"), QStringLiteral("Cortar"));
    cut->setShortcut(ctrl('X'));
    QAction *copy = Make(QStringLiteral("Copy"), QStringLiteral("Copiar"), QStringLiteral("Copiar"));
    copy->setShortcut(ctrl('C'));
    QAction *paste = Make(QStringLiteral("Paste"), QStringLiteral("Colar"), QStringLiteral("Colar"));
    paste->setShortcut(ctrl('V'));
    QAction *undo = Make(QStringLiteral("Undo"), QStringLiteral("Desfazer"), QStringLiteral("Desfazer"));
    undo->setShortcut(ctrl('Z'));
    QAction *redo = Make(QStringLiteral("Redo"), QStringLiteral("Refazer"), QStringLiteral("Refazer"));
    // Redo takes both Ctrl+Y and Ctrl+Shift+Z. The first in the list is the primary shortcut.
    redo->setShortcuts({ctrl('Y'), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    QAction *selectAll = Make(QStringLiteral("SelectAll"), QStringLiteral("Selecionar Tudo"));
    selectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));  // Ctrl+A aligns
    QAction *duplicate = Make(QStringLiteral("Duplicate"), QStringLiteral("Duplicar"));
    duplicate->setShortcut(ctrl('D'));
    add(Editar1, {undo, redo, nullptr, cut, copy, paste, nullptr, Make(QStringLiteral("Delete"), QStringLiteral("Apagar")),
                  nullptr, selectAll, duplicate});

    Objecto1 = menu(QStringLiteral("Objecto1"), QStringLiteral("Objeto"));
    QAction *back = Make(QStringLiteral("SendToBack"), QStringLiteral("Enviar Para Trás"), QStringLiteral("Enviar para Trás"));
    back->setShortcut(ctrl('B'));
    QAction *front = Make(QStringLiteral("BringToFront"), QStringLiteral("Trazer Para Frente"), QStringLiteral("Trazer para Frente"));
    front->setShortcut(ctrl('F'));
    QAction *group = Make(QStringLiteral("Group"), QStringLiteral("A&grupar"), QStringLiteral("Agrupar"));
    group->setShortcut(ctrl('G'));
    QAction *ungroup = Make(QStringLiteral("Ungroup"), QStringLiteral("Desagr&upar"), QStringLiteral("Desagrupar"));
    ungroup->setShortcut(ctrl('U'));
    QAction *align = Make(QStringLiteral("Alinhar1"), QStringLiteral("&Alinhar"), QStringLiteral("Alinhamento"));
    align->setShortcut(ctrl('A'));
    // These Objeto actions are reused by stem in BuildContextMenu, so this menu must be built
    // before it.
    add(Objecto1, {Make(QStringLiteral("Cor1"), QStringLiteral("Borda")),
                   Make(QStringLiteral("Preenchimento1"), QStringLiteral("Preenchimento")),
                   Make(QStringLiteral("Fonte1"), QStringLiteral("Fonte")), nullptr, back, front, nullptr, group,
                   ungroup, nullptr, align, Make(QStringLiteral("Escalonar1"), QStringLiteral("Escalonar")), nullptr,
                   Make(QStringLiteral("Properties"), QStringLiteral("Propriedades"))});

    BancodeDados1 = menu(QStringLiteral("BancodeDados1"), QStringLiteral("Banco de Dados"));
    BancodeDados1->addAction(Make(QStringLiteral("IncluirCampo1"), QStringLiteral("Incluir Campo...")));
    // The submenu's action is registered under GerenciarDados1, so it can be found like any other
    // command.
    GerenciarDados1 = submenu(BancodeDados1, QStringLiteral("GerenciarDados1"), QStringLiteral("Gerenciar Dados"));
    add(BancodeDados1, {nullptr, Make(QStringLiteral("TBXItem3"), QStringLiteral("Incluir Contador...")),
                        Make(QStringLiteral("Counters"), QStringLiteral("Gerenciar Contadores"))});

    Opcoes1 = menu(QStringLiteral("Opcoes1"), QStringLiteral("Opções"));
    add(Opcoes1, {Make(QStringLiteral("Preferncias1"), QStringLiteral("Preferências")),
                  Make(QStringLiteral("ImportarModelos1"), QStringLiteral("Importar modelos de etiqueta...")), nullptr});
    BarrasdeFerramenta1 = submenu(Opcoes1, QStringLiteral("BarrasdeFerramenta1"), QStringLiteral("Barras de Ferramentas"));
    // One checkable entry for each toolbar and for the clips panel, in the Barras de Ferramentas
    // submenu.
    for (const auto &[stem, caption] : {std::pair{"Padro1", "Padrão"}, {"Fonte3", "Fonte"}, {"BancodeDados2", "Banco de Dados"},
                                        {"FerramentasdeDesenho1", "Ferramentas de Desenho"}, {"TBXItem1", "Cliparts"}}) {
        QAction *item = Make(QLatin1String(stem), QString::fromUtf8(caption));
        item->setCheckable(true);
        BarrasdeFerramenta1->addAction(item);
    }
    // The data toolbar's entry starts hidden; ShowDataCommands decides whether it appears.
    Action(QStringLiteral("BancodeDados2"))->setVisible(false);

    Ajuda1 = menu(QStringLiteral("Ajuda1"), QStringLiteral("Ajuda ?"));
    QAction *contents = Make(QStringLiteral("Contents"), QStringLiteral("Conteúdo"), QStringLiteral("Ajuda"));
    add(Ajuda1, {Make(QStringLiteral("ProcurarAjudaSobre1"), QStringLiteral("Procurar Ajuda Sobre")), contents, nullptr,
                 Make(QStringLiteral("About"), QStringLiteral("Sobre"))});
}

// newRow puts a break before the toolbar, so it starts a new row of the top area. Without it the
// bar joins the current row.
QToolBar *TDesktopActions::MakeToolbar(QMainWindow &window, const QString &name, const QString &caption, bool newRow) {
    if (newRow) window.addToolBarBreak(Qt::TopToolBarArea);
    auto *bar = new QToolBar(caption, &window);
    bar->setObjectName(name);
    bar->setAccessibleName(caption);
    // The toolbars, not the menu bar, show the pointing hand.
    new TPointingHand(*bar);
    // The button that shows the commands a narrow window leaves out has no text of its own.
    if (auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("Mais comandos"));
    window.addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

void TDesktopActions::BuildStandardToolbar(QMainWindow &window) {
    Toolbar971 = MakeToolbar(window, QStringLiteral("Toolbar971"), QStringLiteral("Ferramentas Padrão"), false);
    // The same New, Open and Save actions as the File menu, so hiding or disabling them affects
    // both places.
    for (const char *stem : {"New", "Open", "Save"}) Toolbar971->addAction(Action(QLatin1String(stem)));
    // Separators kept in members are the ones the Show methods hide along with their commands.
    FilesSeparator = Toolbar971->addSeparator();
    Toolbar971->addAction(Action(QStringLiteral("Print")));
    Toolbar971->addAction(Action(QStringLiteral("PrintPreview")));
    PrintSeparator = Toolbar971->addSeparator();
    for (const char *stem : {"Cut", "Copy", "Paste"}) Toolbar971->addAction(Action(QLatin1String(stem)));
    Toolbar971->addSeparator();
    for (const char *stem : {"Undo", "Redo"}) Toolbar971->addAction(Action(QLatin1String(stem)));
    Toolbar971->addSeparator();
    Toolbar971->addAction(Action(QStringLiteral("Alinhar1")));
    Toolbar971->addSeparator();
    for (const char *stem : {"Group", "Ungroup"}) Toolbar971->addAction(Action(QLatin1String(stem)));
    Toolbar971->addSeparator();
    for (const char *stem : {"BringToFront", "SendToBack"}) Toolbar971->addAction(Action(QLatin1String(stem)));
    Toolbar971->addSeparator();
    // A QActionGroup is exclusive by default, so checking one fit button unchecks the other two.
    auto *zoomGroup = new QActionGroup(&window);
    for (const auto &[stem, hint] : {std::pair{"FitZoomFull", "Zoom de Página Inteira"},
                                     {"FitZoomWidth", "Zoom de Largura da Página"}, {"Zoom100", "Zoom de 100%"}}) {
        QAction *zoom = Make(QLatin1String(stem), QString::fromUtf8(hint), QString::fromUtf8(hint));
        zoom->setCheckable(true);
        zoomGroup->addAction(zoom);
        Toolbar971->addAction(zoom);
    }
    Toolbar971->addSeparator();
    ComboBox1 = makeCombo(Toolbar971, QStringLiteral("ComboBox1"), QStringLiteral("Zoom"));
    ComboBox1->addItems({QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                         QStringLiteral("150%"), QStringLiteral("200%"), QStringLiteral("300%"), QStringLiteral("400%"),
                         QStringLiteral("Página Inteira"), QStringLiteral("Largura da Página")});
    // Index 3 of the list is "100%", the starting zoom.
    ComboBox1->setCurrentIndex(3);
    Toolbar971->addWidget(ComboBox1);
    // Stands before Contents and Sair1; UpdateHelpSeparator hides it when both are hidden.
    HelpSeparator = Toolbar971->addSeparator();
    for (const char *stem : {"Contents", "Sair1"}) Toolbar971->addAction(Action(QLatin1String(stem)));
}

void TDesktopActions::BuildFontToolbar(QMainWindow &window) {
    Toolbar974 = MakeToolbar(window, QStringLiteral("Toolbar974"), QStringLiteral("Fonte"), true);
    ComboBox3 = makeCombo(Toolbar974, QStringLiteral("ComboBox3"), QStringLiteral("Fontes"));
    // Wide enough for 18 characters before the size policy below takes over.
    ComboBox3->setMinimumContentsLength(18);
    // The box keeps its width whatever names the printer offers; the drop-down shows them whole.
    ComboBox3->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Toolbar974->addWidget(ComboBox3);
    PrinterMenu = new QMenu(Toolbar974);
    PrinterMenu->setObjectName(QStringLiteral("PrinterMenu"));
    // The printer choice is a drop-down button holding PrinterMenu, not an action, so it has no
    // stem in FActions.
    PrinterButton = new TDropDownButton(Toolbar974);
    PrinterButton->setObjectName(QStringLiteral("PrinterButton"));
    PrinterButton->setText(QStringLiteral("Impressora"));
    PrinterButton->setToolTip(QStringLiteral("Impressora"));
    PrinterButton->setMenu(PrinterMenu);
    Toolbar974->addWidget(PrinterButton);
    Toolbar974->addSeparator();
    ComboBox5 = makeCombo(Toolbar974, QStringLiteral("ComboBox5"), QStringLiteral("Tamanho da Fonte"));
    // Editable, so a size missing from the list can be typed. The inner line edit gets the same
    // accessible name as the box.
    ComboBox5->setEditable(true);
    ComboBox5->setMinimumContentsLength(4);
    ComboBox5->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBox5->lineEdit()->setAccessibleName(ComboBox5->accessibleName());
    Toolbar974->addWidget(ComboBox5);
    // The style buttons are independent checkable actions, while the alignment buttons below share
    // an exclusive group.
    for (const auto &[stem, hint] : {std::pair{"Bold", "Negrito"}, {"Italic", "Itálico"}, {"Underline", "Sublinhado"},
                                     {"StrikeOut", "Cortado"}}) {
        QAction *style = Make(QLatin1String(stem), QString::fromUtf8(hint), QString::fromUtf8(hint));
        style->setCheckable(true);
        Toolbar974->addAction(style);
    }
    Toolbar974->addSeparator();
    auto *alignGroup = new QActionGroup(&window);
    for (const auto &[stem, hint] : {std::pair{"AlignLeft", "Alinhamento a Esquerda"}, {"AlignCenter", "Alinhamento ao Centro"},
                                     {"AlignRight", "Alinhamento a Direita"}}) {
        QAction *align = Make(QLatin1String(stem), QString::fromUtf8(hint), QString::fromUtf8(hint));
        align->setCheckable(true);
        alignGroup->addAction(align);
        Toolbar974->addAction(align);
    }
    Toolbar974->addSeparator();
    // A checkable toggle; it is made, then fetched back by stem to be placed.
    Make(QStringLiteral("ToolbarButton971"), QStringLiteral("Marcadores"), QStringLiteral("Marcadores"))->setCheckable(true);
    Toolbar974->addAction(Action(QStringLiteral("ToolbarButton971")));
    Toolbar974->addSeparator();
    ColorCombo3 = makeCombo<TColorCombo>(Toolbar974, QStringLiteral("ColorCombo3"), QStringLiteral("Cor do Texto"));
    ColorCombo3->SetLiterals(false);
    ColorCombo3->setMinimumWidth(60);
    Toolbar974->addWidget(ColorCombo3);
}

void TDesktopActions::BuildMergeToolbar(QMainWindow &window) {
    Toolbar972 = MakeToolbar(window, QStringLiteral("Toolbar972"), QStringLiteral("Banco de Dados"), true);
    QAction *merge = Make(QStringLiteral("MergeSwitch"), QStringLiteral("Ativar/Desativar Mescla"),
                          QStringLiteral("Ativar/Desativar Mescla"));
    merge->setCheckable(true);
    Toolbar972->addAction(merge);
    Toolbar972->addSeparator();
    // The label's buddy below ties it to the source drop-down.
    auto *label = new QLabel(QStringLiteral("Mesclar:"), Toolbar972);
    label->setObjectName(QStringLiteral("MergeLabel"));
    Toolbar972->addWidget(label);
    SourceMenu = new QMenu(Toolbar972);
    SourceMenu->setObjectName(QStringLiteral("SourceMenu"));
    auto *sourceButton = new TDropDownButton(Toolbar972);
    // A long source name never pushes the record buttons off the toolbar.
    sourceButton->setTextWidthLimit(sourceButton->fontMetrics().averageCharWidth() * 16);
    SourceDropDown = sourceButton;
    SourceDropDown->setObjectName(QStringLiteral("SourceDropDown"));
    // "(nenhum)" is the text shown before any source is chosen.
    SourceDropDown->setText(QStringLiteral("(nenhum)"));
    SourceDropDown->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SourceDropDown->setMenu(SourceMenu);
    label->setBuddy(SourceDropDown);
    Toolbar972->addWidget(SourceDropDown);
    Toolbar972->addSeparator();
    for (const auto &[stem, hint] : {std::pair{"ToolbarButton972", "Primeiro Registro"}, {"PreviousRecord", "Registro Anterior"},
                                     {"NextRecord", "Próximo Registro"}, {"ToolbarButton973", "Último Registro"}})
        Toolbar972->addAction(Make(QLatin1String(stem), QString::fromUtf8(hint), QString::fromUtf8(hint)));
}

void TDesktopActions::BuildToolsToolbar(QMainWindow &window) {
    Toolbar973 = MakeToolbar(window, QStringLiteral("Toolbar973"), QStringLiteral("Manipulação de Objetos"), false);
    // The tools form an exclusive group, so exactly one drawing tool stays checked, the pointer at
    // start.
    Tools = new QActionGroup(&window);
    for (const auto &[stem, hint] :
         {std::pair{"btnPointer", "Apontador"}, {"btnLine", "Linha"}, {"btnRoundRect", "Retângulo Ovalado"},
          {"btnRect", "Quadrado"}, {"btnEllipse", "Oval"}, {"btnSimpleText", "Texto Simples"}, {"btnText", "Caixa de Texto"},
          {"btnExtText", "Texto Artístico"}, {"btnBarcode", "Código de Barras"}, {"btnImage", "Figura"},
          {"btnMapaRisc", "Mapa de Risco"}, {"btnOle", "Ole"}, {"btnFileMan", "Etiqueta de Arquivo"}}) {
        QAction *tool = Make(QLatin1String(stem), QString::fromUtf8(hint), QString::fromUtf8(hint));
        tool->setCheckable(true);
        Tools->addAction(tool);
        Toolbar973->addAction(tool);
        // The separator after the Mapa de Risco button is kept, so ShowMapaRisc can hide both.
        if (QLatin1String(stem) == QLatin1String("btnMapaRisc")) MapaRiscSeparator = Toolbar973->addSeparator();
    }
    Action(QStringLiteral("btnPointer"))->setChecked(true);
    Toolbar973->addSeparator();
    Toolbar973->addAction(Make(QStringLiteral("ZoomButton"), QStringLiteral("Zoom"), QStringLiteral("Zoom")));
}

void TDesktopActions::BuildContextMenu(QMainWindow &window) {
    PopupMenu1 = new QMenu(&window);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // An empty stem stands for a separator; every other entry is a shared action from the Objeto
    // menu.
    for (const char *stem : {"Cor1", "Preenchimento1", "Fonte1", "", "SendToBack", "BringToFront", "", "Group", "Ungroup", "",
                             "Alinhar1", "Escalonar1", "", "Properties"}) {
        if (*stem)
            PopupMenu1->addAction(Action(QLatin1String(stem)));
        else
            PopupMenu1->addSeparator();
    }
    // Properties is the menu's default action, which the style may emphasise.
    PopupMenu1->setDefaultAction(Action(QStringLiteral("Properties")));
}

void TDesktopActions::BuildStatusBar(QMainWindow &window) {
    QStatusBar *bar = window.statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    BorderSwitch = makeSwitch(bar, QStringLiteral("BorderSwitch"), QStringLiteral("Borda"));
    ColorCombo1 = makeCombo<TColorCombo>(bar, QStringLiteral("ColorCombo1"), QStringLiteral("Cor da Borda"));
    FillSwitch = makeSwitch(bar, QStringLiteral("FillSwitch"), QStringLiteral("Preenchimento"));
    ColorCombo2 = makeCombo<TColorCombo>(bar, QStringLiteral("ColorCombo2"), QStringLiteral("Cor do Preenchimento"));
    // The border and fill switches with their colour boxes start hidden. They are added as
    // ordinary status widgets, which a temporary status message may cover.
    for (QWidget *w : std::initializer_list<QWidget *>{BorderSwitch, ColorCombo1, FillSwitch, ColorCombo2}) {
        w->hide();
        bar->addWidget(w);
    }
    // The line parts the switches from the measures; it stands only while a switch does.
    SwitchesLine = new QFrame(bar);
    SwitchesLine->setObjectName(QStringLiteral("SwitchesLine"));
    SwitchesLine->setFrameShape(QFrame::VLine);
    SwitchesLine->hide();
    bar->addWidget(SwitchesLine);
    PositionPanel = new QWidget(bar);
    PositionPanel->setObjectName(QStringLiteral("Panel6"));
    PositionPanel->hide();
    bar->addWidget(PositionPanel);
    StatusText = new TElidedLabel(bar);
    StatusText->setObjectName(QStringLiteral("StatusText"));
    // A gap parts the measures' unit from the status text.
    StatusText->setContentsMargins(12, 0, 5, 0);
    StatusText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // It takes what the other controls leave, so it gives way before they are cut.
    bar->addPermanentWidget(StatusText, 1);

    // The clips dock may sit only at the top or bottom. It starts docked at the bottom and hidden
    // until ShowCliparts shows it.
    ClipartPanel = new QDockWidget(QStringLiteral("Clips"), &window);
    ClipartPanel->setObjectName(QStringLiteral("TBXDockablePanel1"));
    ClipartPanel->setAllowedAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    window.addDockWidget(Qt::BottomDockWidgetArea, ClipartPanel);
    ClipartPanel->hide();
}

}  // namespace veltora
