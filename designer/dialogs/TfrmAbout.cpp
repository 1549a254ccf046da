/*
 * Builds the about dialog. Inside a sunken panel it shows a bold version line naming the host's
 * title, or else the application's display name, then a label picture painted in code and two text
 * labels. A single default OK button below accepts the dialog.
 */
#include "designer/dialogs/TfrmAbout.h"

#include "designer/dialogs/TCommandGuard.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QPushButton>
#include <iterator>
#include <QVBoxLayout>

namespace veltora {

namespace {

// A label with a barcode, the program's subject.
QPixmap labelPicture() {
    QPixmap picture(120, 60);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 128), 2));
    painter.setBrush(QColor(255, 250, 220));
    // The five points make a tag whose right end narrows to a point at x 118; the small circle at
    // x 100 is its hole.
    painter.drawPolygon(QPolygon({QPoint(2, 6), QPoint(96, 6), QPoint(118, 30), QPoint(96, 54), QPoint(2, 54)}));
    painter.drawEllipse(QPoint(100, 30), 4, 4);
    // The bars are drawn without antialiasing so their edges fall on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int bars[] = {2, 1, 1, 3, 1, 2, 2, 1, 3, 1, 1, 2, 1, 1, 2, 3, 1, 2, 1, 1};
    int x = 12;
    // Entries alternate bar and gap: even indices are filled black, while odd ones only move x
    // along. Every entry is doubled, so the first bar is 4 pixels wide from x 12, a 2-pixel gap
    // follows, and the next bar starts at x 18. The last entry ends at x 76, inside the tag.
    for (int i = 0; i < int(std::size(bars)); ++i) {
        if (i % 2 == 0)
            painter.fillRect(x, 14, bars[i] * 2, 32, Qt::black);
        x += bars[i] * 2;
    }
    return picture;
}

}  // namespace

TfrmAbout::TfrmAbout(QWidget *parent, const QString &applicationTitle) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Sobre"));
    auto *layout = new QVBoxLayout(this);
    auto *bevel = new QFrame;
    bevel->setFrameShape(QFrame::Panel);
    bevel->setFrameShadow(QFrame::Sunken);
    auto *inside = new QVBoxLayout(bevel);
    inside->setContentsMargins(14, 14, 14, 14);

    const QString title = applicationTitle.isEmpty() ? QGuiApplication::applicationDisplayName() : applicationTitle;
    auto *version = new QLabel(QStringLiteral("Versão 3.0 do ") + title);
    version->setObjectName(QStringLiteral("Label1"));
    QFont bold = version->font();
    bold.setBold(true);
    version->setFont(bold);
    inside->addWidget(version);
    auto *picture = new QLabel;
    picture->setPixmap(labelPicture());
    picture->setAlignment(Qt::AlignCenter);
    inside->addWidget(picture);

    auto *credit = new QLabel(QStringLiteral("Desenho de etiquetas e documentos com dados"));
    credit->setObjectName(QStringLiteral("Label2"));
    inside->addWidget(credit);
    auto *notice = new QLabel(QStringLiteral(
        "Crie etiquetas, crachás e pastas de arquivo, ligue-as aos seus dados e imprima muitas por folha. "
        "Os cliparts e os documentos de exemplo que acompanham o programa podem ser usados livremente."));
    notice->setObjectName(QStringLiteral("Label3"));
    notice->setWordWrap(true);
    // The minimum width keeps the wrapped notice from breaking into a tall, narrow column.
    notice->setMinimumWidth(268);
    inside->addWidget(notice);
    layout->addWidget(bevel);
    // A push button like every other dialog's, not the owner-drawn bevelled one.
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    veltora::TCommandGuard::Connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

}  // namespace veltora
