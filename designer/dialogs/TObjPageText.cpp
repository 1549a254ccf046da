#include "designer/dialogs/TObjPageText.h"

#include "designer/dialogs/TRotationGroup.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObj_Text.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace veltora;

TObjPageText::TObjPageText(QWidget *parent) : TObjectPage(parent) {
    setObjectName(QStringLiteral("ArtText"));
    auto *layout = new QVBoxLayout(this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("ArtTextEdit"));
    auto *label = new QLabel(QStringLiteral("Texto"), this);
    label->setBuddy(m_text);
    layout->addWidget(label);
    layout->addWidget(m_text);
    m_rotation = new TRotationGroup(QStringLiteral("TextRotation"), this);
    layout->addWidget(m_rotation);
    layout->addStretch();
}

void TObjPageText::Read(TDragObj &object) {
    const auto &text = static_cast<const TObj_Text &>(*object.Data());
    m_rotation->SetValue(text.Rotation());
    m_text->setText(text.Text());
}

void TObjPageText::Apply(TDragObj &object) {
    auto &text = static_cast<TObj_Text &>(*object.Data());
    text.SetRotation(int16_t(m_rotation->Value()));
    text.SetText(m_text->text());
    text.ResetCache();
}

void TObjPageText::InsertField(const QString &placeholder) { m_text->insert(placeholder); }
