/*
 * Shows an embedded object's stored bytes only by its class name and lets the user clear them; the
 * insert and change buttons are created but stay disabled. Read copies the data and class name
 * into the page, the Limpar button empties that copy, and Apply writes the copy back only when it
 * differs from what the object holds.
 */
#include "designer/dialogs/TObjPageOle.h"

#include "designer/dialogs/TCommandGuard.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObj_Ole.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace veltora;

TObjPageOle::TObjPageOle(QWidget *parent) : TObjectPage(parent) {
    setObjectName(QStringLiteral("Ole"));
    auto *layout = new QVBoxLayout(this);
    FContainer = new QLabel(this);
    FContainer->setObjectName(QStringLiteral("OleContainer"));
    FContainer->setFrameShape(QFrame::Box);
    FContainer->setAlignment(Qt::AlignCenter);
    FContainer->setToolTip(QApplication::applicationDisplayName());
    layout->addWidget(FContainer, 1);
    auto *buttons = new QHBoxLayout;
    const struct {
        const char *caption;
        const char *name;
    } captions[] = {{"Inserir", "btnOleInsert"}, {"Alterar", "btnOleChange"}, {"Limpar", "btnOleClear"}};
    for (const auto &c : captions) {
        auto *button = new QPushButton(QString::fromLatin1(c.caption), this);
        button->setObjectName(QString::fromLatin1(c.name));
        button->setEnabled(false);
        buttons->addWidget(button);
        // This is reassigned on every pass, so FClear ends as the last button, "Limpar".
        FClear = button;
    }
    layout->addLayout(buttons);
    veltora::TCommandGuard::Connect(FClear, &QPushButton::clicked, this, [this] {
        FData.clear();
        ShowContent();
    });
}

void TObjPageOle::ShowContent() {
    // An empty copy shows a blank frame and disables Limpar, so clearing also disables its own
    // button.
    FContainer->setText(FData.isEmpty() ? QString() : FClassName);
    FClear->setEnabled(!FData.isEmpty());
}

void TObjPageOle::Read(TDragObj &object) {
    const auto &ole = static_cast<const TObj_Ole &>(*object.Data());
    FData = ole.ObjectData();
    FClassName = ole.ClassName();
    ShowContent();
}

void TObjPageOle::Apply(TDragObj &object) {
    auto &ole = static_cast<TObj_Ole &>(*object.Data());
    if (ole.ObjectData() != FData)
        ole.SetObjectData(FData);
}
