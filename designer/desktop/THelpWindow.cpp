/*
 * Builds the help window around a THelpGuide read from the given folder: a toolbar, a tab widget
 * holding the contents tree and the search list, and a THelpBrowser, placed side by side in a
 * splitter. Clicks in the tree, choices in the result list and the home button all end in
 * ShowPage. ShowPage turns a guide target into a local file URL with its anchor and hands it to
 * the browser. The toolbar is built last because its actions connect to the browser, which must
 * exist by then.
 */
#include "designer/desktop/THelpWindow.h"

#include "designer/desktop/THelpBrowser.h"
#include "designer/desktop/TToolIcons.h"
#include "designer/dialogs/TCommandGuard.h"
#include "platform/UserInteraction.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace veltora {

THelpWindow::THelpWindow(const QString &guideFolder, QWidget *parent) : QWidget(parent, Qt::Window), FGuide(guideFolder) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Ajuda"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("HelpToolbar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(bar);

    FBrowser = new THelpBrowser(this);
    FBrowser->setObjectName(QStringLiteral("HelpBrowser"));
    FBrowser->setAccessibleName(QStringLiteral("Página da ajuda"));
    FBrowser->setOpenExternalLinks(true);
    // Relative links and pictures inside the pages resolve against the guide folder.
    FBrowser->setSearchPaths({guideFolder});

    FTabs = new QTabWidget(this);
    FTabs->setObjectName(QStringLiteral("HelpTabs"));
    FTabs->addTab(BuildContents(), QStringLiteral("Conteúdo"));
    FTabs->addTab(BuildSearch(), QStringLiteral("Procurar"));

    auto *splitter = new QSplitter(this);
    splitter->addWidget(FTabs);
    splitter->addWidget(FBrowser);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    BuildToolbar(bar);

    // The window asks for 960x680 but takes no more than nine tenths of the screen's available
    // area in each direction; on a 1280x720 screen it gets 960x648. The splitter then gives two
    // fifths to the tabs and three fifths to the page.
    QSize size(960, 680);
    if (const QScreen *screen = this->screen()) size = size.boundedTo(screen->availableSize() * 9 / 10);
    resize(size);
    splitter->setSizes({size.width() * 2 / 5, size.width() * 3 / 5});
}

QWidget *THelpWindow::BuildContents() {
    FContents = new QTreeWidget(this);
    FContents->setObjectName(QStringLiteral("HelpContents"));
    FContents->setAccessibleName(QStringLiteral("Conteúdo"));
    FContents->setHeaderHidden(true);
    // Each page becomes a top-level item whose data holds its file, with its sections as children.
    for (const THelpGuide::Page &page : FGuide.Pages()) {
        auto *item = new QTreeWidgetItem(FContents, {page.title});
        item->setToolTip(0, page.title);
        item->setData(0, Qt::UserRole, page.file);
        // Index 0 is the text before the first heading and is skipped. Sections whose heading had
        // no id are skipped too, since their target is just the page itself.
        for (qsizetype i = 1; i < page.sections.size(); ++i) {
            if (!page.sections[i].target.contains(QLatin1Char('#'))) continue;
            auto *child = new QTreeWidgetItem(item, {page.sections[i].title});
            child->setToolTip(0, page.sections[i].title);
            child->setData(0, Qt::UserRole, page.sections[i].target);
        }
    }
    // A click and an activation by keyboard or double click both show the item's target.
    connect(FContents, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ShowPage(item->data(0, Qt::UserRole).toString()); });
    connect(FContents, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { ShowPage(item->data(0, Qt::UserRole).toString()); });
    return FContents;
}

QWidget *THelpWindow::BuildSearch() {
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(QStringLiteral("&Procurar:"), page);
    FSearch = new QLineEdit(page);
    FSearch->setObjectName(QStringLiteral("HelpSearch"));
    label->setBuddy(FSearch);
    FResults = new QListWidget(page);
    FResults->setObjectName(QStringLiteral("HelpResults"));
    FResults->setAccessibleName(QStringLiteral("Tópicos encontrados"));
    // A long title ends in "…" with the whole title as its tip, as in the contents.
    FResults->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(label);
    layout->addWidget(FSearch);
    layout->addWidget(FResults, 1);
    // The results are refilled on every change of the search text.
    connect(FSearch, &QLineEdit::textChanged, this, &THelpWindow::FillResults);
    // Enter makes the first result current, and the currentItemChanged handler below then shows
    // it.
    connect(FSearch, &QLineEdit::returnPressed, this, [this] {
        if (FResults->count() > 0) FResults->setCurrentRow(0);
    });
    // The item is null when the list is cleared. Otherwise its page is shown and the first word
    // typed is sought on it with the browser's find.
    connect(FResults, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (!item) return;
        ShowPage(item->data(Qt::UserRole).toString());
        const QStringList words = FSearch->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!words.isEmpty()) FBrowser->find(words.first());
    });
    return page;
}

void THelpWindow::BuildToolbar(QToolBar *bar) {
    auto add = [bar](const QString &name, const QString &caption, const QString &icon) {
        QAction *action = bar->addAction(ToolIcon(icon), caption);
        action->setObjectName(name);
        return action;
    };
    // Back and forward start disabled and then follow the browser's history signals.
    QAction *back = add(QStringLiteral("HelpBack"), QStringLiteral("Voltar"), QStringLiteral("HelpBack"));
    back->setShortcut(QKeySequence::Back);
    back->setEnabled(false);
    connect(back, &QAction::triggered, FBrowser, &QTextBrowser::backward);
    connect(FBrowser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    QAction *forward = add(QStringLiteral("HelpForward"), QStringLiteral("Avançar"), QStringLiteral("HelpForward"));
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(forward, &QAction::triggered, FBrowser, &QTextBrowser::forward);
    connect(FBrowser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    TCommandGuard::Connect(add(QStringLiteral("HelpHome"), QStringLiteral("Conteúdo"), QStringLiteral("HelpHome")),
                           &QAction::triggered, this, [this] { ShowPage(THelpGuide::ContentsPage); });
    bar->addSeparator();
    QAction *print = add(QStringLiteral("HelpPrint"), QStringLiteral("Imprimir"), QStringLiteral("Print"));
    print->setShortcut(QKeySequence::Print);
    TCommandGuard::Connect(print, &QAction::triggered, this, &THelpWindow::PrintClick);
    TCommandGuard::Connect(add(QStringLiteral("HelpBrowserOpen"), QStringLiteral("Abrir no navegador"), QStringLiteral("HelpBrowserOpen")),
            &QAction::triggered, this, &THelpWindow::OpenInBrowser);
}

void THelpWindow::FillResults(const QString &words) {
    FResults->clear();
    for (const THelpGuide::Hit &hit : FGuide.Search(words)) {
        auto *item = new QListWidgetItem(hit.title, FResults);
        item->setToolTip(hit.title);
        item->setData(Qt::UserRole, hit.target);
    }
}

void THelpWindow::ShowPage(const QString &target) {
    // "page.html#sec" gives the file page.html in the guide folder with the fragment "sec". A
    // target without '#' has an empty anchor and gets no fragment.
    QUrl page = QUrl::fromLocalFile(QDir(FGuide.Folder()).filePath(target.section(QLatin1Char('#'), 0, 0)));
    const QString anchor = target.section(QLatin1Char('#'), 1);
    if (!anchor.isEmpty()) page.setFragment(anchor);
    // Shown first, so that the page is laid out at the view's own width when it scrolls to the section.
    Raise();
    FBrowser->setSource(page);
}

void THelpWindow::ShowSearch() {
    // With nothing shown yet, the contents page is loaded so the view beside the search is not
    // blank.
    if (FBrowser->source().isEmpty()) ShowPage(THelpGuide::ContentsPage);
    // Tab 1 is the search tab, the second one added in the constructor.
    FTabs->setCurrentIndex(1);
    Raise();
    FSearch->setFocus();
    // Selecting the old words lets new typing replace them.
    FSearch->selectAll();
}

void THelpWindow::Raise() {
    // show, raise and activateWindow together bring a hidden or covered window to the front and
    // give it the focus.
    show();
    raise();
    activateWindow();
}

void THelpWindow::Print(QPrinter &printer) const { FBrowser->print(&printer); }

void THelpWindow::PrintClick() {
    // The printer exists only for this call; Print sends the browser's whole current document to
    // it.
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    if (dialog.exec() == QDialog::Accepted) Print(printer);
}

void THelpWindow::OpenInBrowser() {
    // Hands the shown page's file URL, fragment included, to the desktop's default handler, and
    // tells the user when that fails.
    if (!QDesktopServices::openUrl(FBrowser->source()))
        plat::ui().showError(QStringLiteral("Não foi possível abrir o navegador para mostrar a ajuda."));
}

}  // namespace veltora
