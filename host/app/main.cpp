/*
 * Sets up the application and its user interaction, then reads an optional document argument. It
 * builds the host window with two factories. One creates the designer, naming libveltora.so in the
 * program folder, and the other makes the record files' data connection. FormCreate runs start-up
 * before the event loop takes over.
 */
#include "host/app/DesignerFactory.h"
#include "host/app/TfrmHostMain.h"
#include "host/recordsui/TSimpleCadDsUi.h"
#include "platform/Folders.h"
#include "platform/widgets/QtUserInteraction.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaly"));
    plat::installDesktopUserInteraction();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Desenho e impressão de etiquetas."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("documento"), QStringLiteral("Documento (.etq) ou modelo (.etm) a abrir."),
                                 QStringLiteral("[documento]"));
    // process handles --help itself. positionalArguments then holds the document path or nothing.
    parser.process(app);

    TfrmHostMain window(
        [] { return createDesigner(plat::programFile(QStringLiteral("libveltora.so"))); },
        [] { return plat::ComPtr<IDataConnection>(TSimpleCadDsUi::create().get()); }, parser.positionalArguments());
    // The window lives on main's stack, so it outlives exec.
    window.FormCreate();
    return QApplication::exec();
}
