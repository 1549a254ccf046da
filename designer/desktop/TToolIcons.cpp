#include "designer/desktop/TToolIcons.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <memory>

namespace veltora {

namespace {

// Draws one command picture at whatever size is asked; a disabled command's picture is drawn
// faint, so it reads as disabled whatever its colours.
class CommandIconEngine : public QIconEngine {
public:
    explicit CommandIconEngine(const QString &file) : FRenderer(std::make_shared<QSvgRenderer>(file)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override {
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            FRenderer->render(&painter, QRect(QPoint(), size));
        }
        if (mode != QIcon::Disabled) return picture;
        // Faded as a whole, so lines that cross do not darken each other.
        QPixmap faint(size);
        faint.fill(Qt::transparent);
        QPainter painter(&faint);
        painter.setOpacity(0.3);
        painter.drawPixmap(0, 0, picture);
        return faint;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine *clone() const override { return new CommandIconEngine(*this); }
    QString key() const override { return QStringLiteral("CommandIconEngine"); }

private:
    std::shared_ptr<QSvgRenderer> FRenderer;
};

}  // namespace

QIcon ToolIcon(const QString &stem) {
    const QString file = QStringLiteral(":/icons/") + stem + QStringLiteral(".svg");
    if (stem.isEmpty() || !QFile::exists(file)) return {};
    return QIcon(new CommandIconEngine(file));
}

}  // namespace veltora
