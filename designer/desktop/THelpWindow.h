#pragma once
#include "designer/desktop/THelpGuide.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPrinter;
class QTabWidget;
class QTextBrowser;
class QToolBar;
class QTreeWidget;

namespace veltora {

// The program's own help window: the user guide's pages with their contents, links, back and
// forward, a search over the guide and printing of the page shown; the desktop's browser is
// only an option.
class THelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit THelpWindow(const QString &guideFolder, QWidget *parent = nullptr);

    // Shows "page.html" or "page.html#anchor" of the guide and brings the window up.
    void ShowPage(const QString &target);
    // Brings the window up on its search field.
    void ShowSearch();
    void Print(QPrinter &printer) const;

private:
    QWidget *BuildContents();
    QWidget *BuildSearch();
    void BuildToolbar(QToolBar *bar);
    void FillResults(const QString &words);
    void Raise();
    void PrintClick();
    void OpenInBrowser();

    THelpGuide FGuide;
    QTextBrowser *FBrowser = nullptr;
    QTabWidget *FTabs = nullptr;
    QTreeWidget *FContents = nullptr;
    QLineEdit *FSearch = nullptr;
    QListWidget *FResults = nullptr;
};

}  // namespace veltora
