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
    m_names = new QListWidget(this);
    m_names->setObjectName(QStringLiteral("FontList"));
    fontlists::fillFontList(*m_names);
    auto *nameLabel = new QLabel(QStringLiteral("Nome da Fonte:"), this);
    nameLabel->setBuddy(m_names);
    left->addWidget(nameLabel);
    left->addWidget(m_names);

    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("SizeList"));
    m_size->setEditable(true);
    m_size->lineEdit()->setAccessibleName(QStringLiteral("Tamanho"));
    m_size->addItems(fontlists::sizeItems());
    m_size->setCurrentIndex(3);
    auto *sizeLabel = new QLabel(QStringLiteral("Tamanho:"), this);
    sizeLabel->setBuddy(m_size);
    right->addWidget(sizeLabel);
    right->addWidget(m_size);

    m_color = new TColorCombo(this);
    m_color->setObjectName(QStringLiteral("FontColor"));
    auto *colorLabel = new QLabel(QStringLiteral("Cor"), this);
    colorLabel->setBuddy(m_color);
    right->addWidget(colorLabel);
    right->addWidget(m_color);

    auto *styles = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        m_styles[i] = new QToolButton(this);
        m_styles[i]->setObjectName(QString::fromLatin1(StyleButtons[i].name));
        m_styles[i]->setText(QString::fromLatin1(StyleButtons[i].caption));
        m_styles[i]->setToolTip(QString::fromUtf8(StyleButtons[i].hint));
        m_styles[i]->setAccessibleName(QString::fromUtf8(StyleButtons[i].hint));
        m_styles[i]->setCheckable(true);
        styles->addWidget(m_styles[i]);
        connect(m_styles[i], &QToolButton::toggled, this, &TFontPage::UpdatePreview);
    }
    QFont font = m_styles[0]->font();
    font.setBold(true);
    m_styles[0]->setFont(font);
    styles->addStretch();
    right->addLayout(styles);

    m_shadow = new QCheckBox(QStringLiteral("Sombra"), this);
    m_shadow->setObjectName(QStringLiteral("ShadowFont"));
    right->addWidget(m_shadow);
    right->addStretch();

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("Preview"));
    m_preview->setAutoFillBackground(true);
    QPalette white = m_preview->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_preview->setPalette(white);
    m_preview->setFrameShape(QFrame::Box);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setMinimumHeight(60);
    layout->addWidget(m_preview);

    if (m_names->count() > 0)
        m_names->setCurrentRow(0);
    connectOtherColor(m_color);
    connect(m_names, &QListWidget::currentRowChanged, this, &TFontPage::UpdatePreview);
    connect(m_size, &QComboBox::currentTextChanged, this, &TFontPage::UpdatePreview);
    connect(m_color, &TColorCombo::Change, this, &TFontPage::UpdatePreview);
    UpdatePreview();
}

void TFontPage::UpdatePreview() {
    if (QListWidgetItem *item = m_names->currentItem())
        m_font.Name = item->text();
    bool ok = false;
    const int size = m_size->currentText().trimmed().toInt(&ok);
    m_font.Size = int16_t(ok && size > 0 && size <= 0x7FFF ? size : 8);
    m_font.Bold = m_styles[0]->isChecked();
    m_font.Italic = m_styles[1]->isChecked();
    m_font.Underline = m_styles[2]->isChecked();
    m_font.StrikeOut = m_styles[3]->isChecked();
    m_font.Color = m_color->SelColor();
    QFont shown = canvas::fontOf(m_font, canvas::fontPixelHeight(m_font.Size, 1.0));
    m_preview->setFont(shown);
    QPalette palette = m_preview->palette();
    palette.setColor(QPalette::WindowText, canvas::colorOf(m_font.Color));
    m_preview->setPalette(palette);
    m_preview->setText(m_font.Name);
}

void TFontPage::Read(const TObjFont &font) {
    const QList<QListWidgetItem *> found = m_names->findItems(font.Name, Qt::MatchFixedString);
    {
        const QSignalBlocker blockNames(m_names), blockSize(m_size), blockColor(m_color);
        m_names->setCurrentItem(found.isEmpty() ? nullptr : found.first());
        m_size->setCurrentText(QString::number(font.Size));
        m_color->SetSelColor(font.Color);
        const bool states[] = {font.Bold, font.Italic, font.Underline, font.StrikeOut};
        for (int i = 0; i < 4; ++i) {
            const QSignalBlocker blockStyle(m_styles[i]);
            m_styles[i]->setChecked(states[i]);
        }
    }
    // A font the printer does not offer keeps its name.
    m_font = font;
    UpdatePreview();
}
