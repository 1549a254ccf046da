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
    m_container = new QLabel(this);
    m_container->setObjectName(QStringLiteral("OleContainer"));
    m_container->setFrameShape(QFrame::Box);
    m_container->setAlignment(Qt::AlignCenter);
    m_container->setToolTip(QApplication::applicationDisplayName());
    layout->addWidget(m_container, 1);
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
        m_clear = button;
    }
    layout->addLayout(buttons);
    veltora::TCommandGuard::Connect(m_clear, &QPushButton::clicked, this, [this] {
        m_data.clear();
        ShowContent();
    });
}

void TObjPageOle::ShowContent() {
    m_container->setText(m_data.isEmpty() ? QString() : m_className);
    m_clear->setEnabled(!m_data.isEmpty());
}

void TObjPageOle::Read(TDragObj &object) {
    const auto &ole = static_cast<const TObj_Ole &>(*object.Data());
    m_data = ole.ObjectData();
    m_className = ole.ClassName();
    ShowContent();
}

void TObjPageOle::Apply(TDragObj &object) {
    auto &ole = static_cast<TObj_Ole &>(*object.Data());
    if (ole.ObjectData() != m_data)
        ole.SetObjectData(m_data);
}
