/*
 * Builds the font tab and keeps a TObjFont in step with its controls. Each change of name, size,
 * colour or style toggle runs UpdatePreview, which rebuilds FFont from the controls and shows the
 * font's name in that font and colour on a white box. Read sets the controls with their signals
 * blocked and then runs a single update.
 */
#include "designer/dialogs/TFontPage.h"

#include "controls/TColorCombo.h"
#include "designer/dialogs/FontLists.h"
#include "designer/dialogs/OtherColor.h"
#include "designer/model/CanvasTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace veltora;

namespace {
// The style toggles: caption, hint, object name.
const struct {
    const char *caption;
    const char *hint;
    const char *name;
} StyleButtons[] = {{"N", "Negrito", "btnBold"},
                    {"I", "Itálico", "btnItalic"},
                    {"S", "Sublinhado", "btnUnderline"},
                    {"C", "Cortado", "btnStrikeOut"}};
}  // namespace

TFontPage::TFontPage(QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right);
    layout->addLayout(columns, 1);
    FNames = new QListWidget(this);
    FNames->setObjectName(QStringLiteral("FontList"));
    fontlists::fillFontList(*FNames);
    auto *nameLabel = new QLabel(QStringLiteral("Nome da Fonte:"), this);
    nameLabel->setBuddy(FNames);
    left->addWidget(nameLabel);
    left->addWidget(FNames);

    FSize = new QComboBox(this);
    FSize->setObjectName(QStringLiteral("SizeList"));
    FSize->setEditable(true);
    FSize->lineEdit()->setAccessibleName(QStringLiteral("Tamanho"));
    FSize->addItems(fontlists::sizeItems());
    // Starts on the fourth size offered.
    FSize->setCurrentIndex(3);
    auto *sizeLabel = new QLabel(QStringLiteral("Tamanho:"), this);
    sizeLabel->setBuddy(FSize);
    right->addWidget(sizeLabel);
    right->addWidget(FSize);

    FColor = new TColorCombo(this);
    FColor->setObjectName(QStringLiteral("FontColor"));
    auto *colorLabel = new QLabel(QStringLiteral("Cor"), this);
    colorLabel->setBuddy(FColor);
    right->addWidget(colorLabel);
    right->addWidget(FColor);

    auto *styles = new QHBoxLayout;
    // The four toggles come in the order bold, italic, underline, strike-out; UpdatePreview and
    // Read index them in that order.
    for (int i = 0; i < 4; ++i) {
        FStyles[i] = new QToolButton(this);
        FStyles[i]->setObjectName(QString::fromLatin1(StyleButtons[i].name));
        FStyles[i]->setText(QString::fromLatin1(StyleButtons[i].caption));
        FStyles[i]->setToolTip(QString::fromUtf8(StyleButtons[i].hint));
        FStyles[i]->setAccessibleName(QString::fromUtf8(StyleButtons[i].hint));
        FStyles[i]->setCheckable(true);
        styles->addWidget(FStyles[i]);
        connect(FStyles[i], &QToolButton::toggled, this, &TFontPage::UpdatePreview);
    }
    // The bold toggle's own caption is drawn in bold.
    QFont font = FStyles[0]->font();
    font.setBold(true);
    FStyles[0]->setFont(font);
    styles->addStretch();
    right->addLayout(styles);

    FShadow = new QCheckBox(QStringLiteral("Sombra"), this);
    FShadow->setObjectName(QStringLiteral("ShadowFont"));
    right->addWidget(FShadow);
    right->addStretch();

    FPreview = new QLabel(this);
    FPreview->setObjectName(QStringLiteral("Preview"));
    FPreview->setAutoFillBackground(true);
    QPalette white = FPreview->palette();
    white.setColor(QPalette::Window, Qt::white);
    FPreview->setPalette(white);
    FPreview->setFrameShape(QFrame::Box);
    FPreview->setAlignment(Qt::AlignCenter);
    FPreview->setMinimumHeight(60);
    layout->addWidget(FPreview);

    // The first font is made current before the connections exist, so no update runs for it here;
    // the explicit update at the end covers it.
    if (FNames->count() > 0)
        FNames->setCurrentRow(0);
    connectOtherColor(FColor);
    connect(FNames, &QListWidget::currentRowChanged, this, &TFontPage::UpdatePreview);
    connect(FSize, &QComboBox::currentTextChanged, this, &TFontPage::UpdatePreview);
    connect(FColor, &TColorCombo::Change, this, &TFontPage::UpdatePreview);
    UpdatePreview();
}

void TFontPage::UpdatePreview() {
    // With no row current, the name already in FFont stays.
    if (QListWidgetItem *item = FNames->currentItem())
        FFont.Name = item->text();
    bool ok = false;
    const int size = FSize->currentText().trimmed().toInt(&ok);
    // A size that is not a whole number from 1 to 32767 falls back to 8: 12 with spaces around it
    // gives 12, while abc or 40000 gives 8.
    FFont.Size = int16_t(ok && size > 0 && size <= 0x7FFF ? size : 8);
    FFont.Bold = FStyles[0]->isChecked();
    FFont.Italic = FStyles[1]->isChecked();
    FFont.Underline = FStyles[2]->isChecked();
    FFont.StrikeOut = FStyles[3]->isChecked();
    FFont.Color = FColor->SelColor();
    // Built with the same canvas helpers as drawn objects, with the size turned into a pixel
    // height at a factor of 1.0.
    QFont shown = canvas::fontOf(FFont, canvas::fontPixelHeight(FFont.Size, 1.0));
    FPreview->setFont(shown);
    QPalette palette = FPreview->palette();
    palette.setColor(QPalette::WindowText, canvas::colorOf(FFont.Color));
    FPreview->setPalette(palette);
    FPreview->setText(FFont.Name);
}

void TFontPage::Read(const TObjFont &font) {
    // Names match regardless of case, and only the first match is used.
    const QList<QListWidgetItem *> found = FNames->findItems(font.Name, Qt::MatchFixedString);
    {
        // Blocked so that setting the controls one by one does not run UpdatePreview with a mix of
        // old and new values.
        const QSignalBlocker blockNames(FNames), blockSize(FSize), blockColor(FColor);
        FNames->setCurrentItem(found.isEmpty() ? nullptr : found.first());
        FSize->setCurrentText(QString::number(font.Size));
        FColor->SetSelColor(font.Color);
        const bool states[] = {font.Bold, font.Italic, font.Underline, font.StrikeOut};
        for (int i = 0; i < 4; ++i) {
            // Each toggle gets its own blocker, since the three above cover only the list, the
            // size and the colour.
            const QSignalBlocker blockStyle(FStyles[i]);
            FStyles[i]->setChecked(states[i]);
        }
    }
    // A font the printer does not offer keeps its name.
    FFont = font;
    // UpdatePreview then rebuilds every field except a name with no matching row from the
    // controls, so a size of 0 reads back as 8.
    UpdatePreview();
}
