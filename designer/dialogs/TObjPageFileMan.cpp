/*
 * Property page for filing-label objects: a code edit plus one check box per entry of the Flags
 * table. The table pairs each caption and object name with getter and setter member pointers. The
 * constructor, Read and Apply all loop over the same index, so box i always maps to flag i.
 */
#include "designer/dialogs/TObjPageFileMan.h"

#include "designer/model/TDragObj.h"
#include "designer/model/TObj_FileMan.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace veltora;

namespace {
// The flags in page order, as getters and setters of the filing label.
struct Flag {
    const char *caption;
    const char *name;
    uint8_t (TObj_FileMan::*get)() const;
    void (TObj_FileMan::*set)(uint8_t);
};

// This order is the check box order and must line up with the six slots of FFlags. All the loops
// index both by FFlags.size(), so a new row needs FFlags enlarged too.
const Flag Flags[] = {
    {"Fonte acompanhando codificação", "FmColoredFont", &TObj_FileMan::ColoredFont, &TObj_FileMan::SetColoredFont},
    {"Inverter Ordem do Texto", "FmReversed", &TObj_FileMan::Reversed, &TObj_FileMan::SetReversed},
    {"Sem Texto", "FmNoText", &TObj_FileMan::NoText, &TObj_FileMan::SetNoText},
    {"Texto Horizontal", "FmHorizontal", &TObj_FileMan::Horizontal, &TObj_FileMan::SetHorizontal},
    {"Código interno", "FmInternalCode", &TObj_FileMan::InternalCode, &TObj_FileMan::SetInternalCode},
    {"Estilo para ano", "FmYearStyle", &TObj_FileMan::YearStyle, &TObj_FileMan::SetYearStyle},
};
}  // namespace

TObjPageFileMan::TObjPageFileMan(QWidget *parent) : TObjectPage(parent) {
    setObjectName(QStringLiteral("FileMan"));
    auto *layout = new QVBoxLayout(this);
    auto *codeRow = new QHBoxLayout;
    FCode = new QLineEdit(this);
    FCode->setObjectName(QStringLiteral("FileManCode"));
    auto *label = new QLabel(QStringLiteral("Código:"), this);
    label->setBuddy(FCode);
    codeRow->addWidget(label);
    codeRow->addWidget(FCode);
    layout->addLayout(codeRow);
    for (size_t i = 0; i < FFlags.size(); ++i) {
        FFlags[i] = new QCheckBox(QString::fromUtf8(Flags[i].caption), this);
        FFlags[i]->setObjectName(QString::fromLatin1(Flags[i].name));
        layout->addWidget(FFlags[i]);
    }
    layout->addStretch();
}

void TObjPageFileMan::Read(TDragObj &object) {
    const auto &label = static_cast<const TObj_FileMan &>(*object.Data());
    FCode->setText(label.Code());
    for (size_t i = 0; i < FFlags.size(); ++i)
        FFlags[i]->setChecked((label.*Flags[i].get)() != 0);
}

void TObjPageFileMan::Apply(TDragObj &object) {
    auto &label = static_cast<TObj_FileMan &>(*object.Data());
    label.SetCode(FCode->text());
    for (size_t i = 0; i < FFlags.size(); ++i)
        (label.*Flags[i].set)(FFlags[i]->isChecked() ? 1 : 0);
    // Called after the code and every flag are set.
    label.Refresh();
}

// QLineEdit::insert puts the placeholder at the cursor and replaces any selected text.
void TObjPageFileMan::InsertField(const QString &placeholder) { FCode->insert(placeholder); }
