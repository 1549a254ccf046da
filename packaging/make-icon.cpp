// make-icon SVG SIZE OUT.png: the scalable icon drawn at one of the theme's fixed sizes.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char **argv) {
    // The offscreen platform lets QGuiApplication start, and QPainter draw, with no display, as on
    // a build machine.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // A wrong argument count exits with 2; a bad SVG or a size that is not a positive integer
    // (toInt gives 0 for non-numbers) exits with 1.
    if (args.size() != 4) {
        std::fputs("uso: make-icon ICONE.svg TAMANHO SAIDA.png\n", stderr);
        return 2;
    }
    QSvgRenderer svg(args[1]);
    const int size = args[2].toInt();
    if (!svg.isValid() || size <= 0) return 1;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // Starts transparent so areas the SVG leaves unpainted stay clear in the PNG.
    image.fill(Qt::transparent);
    {
        // Scoped so the painter ends, and its drawing is finished, before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
    }
    return image.save(args[3], "PNG") ? 0 : 1;
}
