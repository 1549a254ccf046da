/*
 * Edits the text and rotation of a text object through a line edit and a rotation group, and lets
 * chosen field placeholders be inserted into the text.
 */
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
    FText = new QLineEdit(this);
    FText->setObjectName(QStringLiteral("ArtTextEdit"));
    auto *label = new QLabel(QStringLiteral("Texto"), this);
    label->setBuddy(FText);
    layout->addWidget(label);
    layout->addWidget(FText);
    FRotation = new TRotationGroup(QStringLiteral("TextRotation"), this);
    layout->addWidget(FRotation);
    layout->addStretch();
}

void TObjPageText::Read(TDragObj &object) {
    const auto &text = static_cast<const TObj_Text &>(*object.Data());
    FRotation->SetValue(text.Rotation());
    FText->setText(text.Text());
}

void TObjPageText::Apply(TDragObj &object) {
    auto &text = static_cast<TObj_Text &>(*object.Data());
    text.SetRotation(int16_t(FRotation->Value()));
    text.SetText(FText->text());
    // Rotation and text both change what is drawn, so the cached drawing is discarded after both
    // are stored.
    text.ResetCache();
}

// Inserts at the cursor, replacing any selected text.
void TObjPageText::InsertField(const QString &placeholder) { FText->insert(placeholder); }
