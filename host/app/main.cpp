#include "host/app/MainWindow.h"
#include "platform/widgets/QtUserInteraction.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaly"));
    plat::installPortugueseTranslation();
    plat::setUi(std::make_unique<plat::QtUserInteraction>());
    MainWindow window;
    window.show();
    return QApplication::exec();
}
