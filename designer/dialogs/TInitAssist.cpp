#include "designer/dialogs/TInitAssist.h"

#include "platform/Folders.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltora {

namespace {
constexpr int BlankPage = -1;
constexpr int TemplateItem = -2;
}  // namespace

TInitAssist::TInitAssist(QWidget *parent) : QDialog(parent), Image1(new QLabel(this)), ListView1(new QListWidget(this)) {
    setObjectName(QStringLiteral("InitAssist"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->hide();
    ListView1->setObjectName(QStringLiteral("ListView1"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Image1);
    layout->addWidget(ListView1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TInitAssist::OkClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(414, 305);
}

TInitAssist::~TInitAssist() = default;

void TInitAssist::SetLogo(const QPixmap &logo) {
    Image1->setPixmap(logo);
    Image1->setVisible(!logo.isNull());
}

bool TInitAssist::Run(int flags) {
    ListView1->clear();
    FChosenFile.clear();
    auto add = [this](const QString &caption, int code) {
        auto *item = new QListWidgetItem(caption, ListView1);
        item->setData(Qt::UserRole, code);
    };
    if (flags & 4) add(QStringLiteral("Página em Branco"), BlankPage);
    if (flags & 1) {
        const QDir templates(plat::programFile(QStringLiteral("modelos")));
        for (const QString &name : templates.entryList({QStringLiteral("*.ETM"), QStringLiteral("*.etm")}, QDir::Files))
            add(name, TemplateItem);
    }
    if (ListView1->count() > 0) ListView1->setCurrentRow(0);
    return exec() == QDialog::Accepted;
}

void TInitAssist::OkClick() {
    QListWidgetItem *item = ListView1->currentItem();
    if (!item) return;
    const int code = item->data(Qt::UserRole).toInt();
    if (code == TemplateItem) {
        FChoice = 2;
        FChosenFile = plat::programFile(QStringLiteral("modelos")) + QLatin1Char('/') + item->text();
    } else {
        FChoice = 1;
        FFamilyCode = code;
    }
    accept();
}

}  // namespace veltora
