#include "designer/dialogs/TRichTextBar.h"

#include "controls/TColorCombo.h"
#include "controls/TOwnerDrawCombo.h"
#include "designer/dialogs/FontLists.h"
#include "designer/desktop/TToolIcons.h"
#include "designer/dialogs/OtherColor.h"
#include "designer/dialogs/TCommandGuard.h"
#include "platform/UserInteraction.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>

namespace {

const Qt::Alignment Alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};

// Whether a style is on over the whole selection (at the caret when nothing is selected).
bool styleEverywhere(const QTextCursor &cursor, int index) {
    const auto has = [index](const QTextCharFormat &format) {
        switch (index) {
        case 0:
            return format.fontWeight() >= QFont::Bold;
        case 1:
            return format.fontItalic();
        case 2:
            return format.fontUnderline();
        default:
            return format.fontStrikeOut();
        }
    };
    if (!cursor.hasSelection())
        return has(cursor.charFormat());
    QTextCursor probe(cursor.document());
    for (int pos = cursor.selectionStart(); pos < cursor.selectionEnd(); ++pos) {
        probe.setPosition(pos + 1);  // the format of the character before the position
        if (!has(probe.charFormat()))
            return false;
    }
    return true;
}

}  // namespace

TRichTextBar::TRichTextBar(QTextEdit *editor, QWidget *parent) : QWidget(parent), m_editor(editor) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    auto *font = new TOwnerDrawCombo(this);
    m_font = font;
    m_font->setObjectName(QStringLiteral("TextFonts"));
    m_font->setToolTip(QStringLiteral("Fontes"));
    m_font->setAccessibleName(QStringLiteral("Fontes"));
    fontlists::fillFontList(*m_font);
    m_font->setMinimumWidth(110);
    layout->addWidget(m_font);
    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("TextSize"));
    m_size->setToolTip(QStringLiteral("Tamanho da Fonte"));
    m_size->setAccessibleName(QStringLiteral("Tamanho da Fonte"));
    m_size->setEditable(true);
    m_size->lineEdit()->setAccessibleName(m_size->accessibleName());
    m_size->setInsertPolicy(QComboBox::NoInsert);
    m_size->addItems(fontlists::sizeItems());
    m_size->setMinimumContentsLength(3);
    layout->addWidget(m_size);

    const char *const styles[][3] = {{"Bold", "Negrito", "TextBold"},
                                     {"Italic", "Itálico", "TextItalic"},
                                     {"Underline", "Sublinhado", "TextUnderline"},
                                     {"StrikeOut", "Cortado", "TextStrikeOut"}};
    for (int i = 0; i < 4; ++i) {
        m_styles[i] = AddToggle(QString::fromLatin1(styles[i][0]), QString::fromUtf8(styles[i][1]),
                                QString::fromLatin1(styles[i][2]));
        veltora::TCommandGuard::Connect(m_styles[i], &QToolButton::clicked, this, [this, i](bool on) { ApplyStyle(i, on); });
    }
    const char *const aligns[][3] = {{"AlignLeft", "Alinhamento a Esquerda", "TextAlignLeft"},
                                     {"AlignCenter", "Alinhamento ao Centro", "TextAlignCenter"},
                                     {"AlignRight", "Alinhamento a Direita", "TextAlignRight"}};
    auto *alignGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_align[i] = AddToggle(QString::fromLatin1(aligns[i][0]), QString::fromUtf8(aligns[i][1]),
                               QString::fromLatin1(aligns[i][2]));
        alignGroup->addButton(m_align[i], i);
    }
    connect(alignGroup, &QButtonGroup::idClicked, this, &TRichTextBar::ApplyAlignment);
    m_bullets = AddToggle(QStringLiteral("ToolbarButton971"), QStringLiteral("Marcadores"), QStringLiteral("TextBullets"));
    veltora::TCommandGuard::Connect(m_bullets, &QToolButton::clicked, this, &TRichTextBar::ApplyBullets);
    m_color = new TColorCombo(this);
    m_color->setObjectName(QStringLiteral("TextColor"));
    m_color->setToolTip(QStringLiteral("Cor do Texto"));
    m_color->setAccessibleName(QStringLiteral("Cor do Texto"));
    m_color->SetLiterals(false);
    m_color->setMinimumWidth(40);
    connectOtherColor(m_color);
    layout->addWidget(m_color);
    layout->addStretch();

    connect(m_font, &QComboBox::activated, this, &TRichTextBar::ApplyFontName);
    connect(m_size, &QComboBox::activated, this, &TRichTextBar::ApplySize);
    connect(m_size->lineEdit(), &QLineEdit::returnPressed, this, &TRichTextBar::ApplySize);
    connect(m_color, &TColorCombo::Change, this, [this](int32_t color) {
        QTextCharFormat format;
        format.setForeground(TColorPalette::FromColorRef(color));
        m_editor->mergeCurrentCharFormat(format);
    });
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, &TRichTextBar::Refresh);
    connect(m_editor, &QTextEdit::selectionChanged, this, &TRichTextBar::Refresh);
}

QToolButton *TRichTextBar::AddToggle(const QString &icon, const QString &hint, const QString &name) {
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(veltora::ToolIcon(icon));
    button->setText(hint);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    layout()->addWidget(button);
    return button;
}

void TRichTextBar::ApplyFontName() {
    QTextCharFormat format;
    format.setFontFamilies({m_font->currentText()});
    m_editor->mergeCurrentCharFormat(format);
}

void TRichTextBar::ApplySize() {
    bool ok = false;
    const int size = m_size->currentText().trimmed().toInt(&ok);
    if (!ok || size <= 0) {
        plat::ui().showError(QStringLiteral("Este tamanho de fonte não é válido"));
        m_size->setCurrentText(QStringLiteral("9"));
        return;
    }
    QTextCharFormat format;
    format.setFontPointSize(size);
    m_editor->mergeCurrentCharFormat(format);
}

void TRichTextBar::ApplyStyle(int index, bool on) {
    QTextCharFormat format;
    switch (index) {
    case 0:
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        break;
    case 1:
        format.setFontItalic(on);
        break;
    case 2:
        format.setFontUnderline(on);
        break;
    default:
        format.setFontStrikeOut(on);
        break;
    }
    m_editor->mergeCurrentCharFormat(format);
}

void TRichTextBar::ApplyAlignment(int index) { m_editor->setAlignment(Alignments[index]); }

void TRichTextBar::ApplyBullets(bool on) {
    QTextCursor cursor = m_editor->textCursor();
    if (on) {
        cursor.createList(QTextListFormat::ListDisc);
    } else if (QTextList *list = cursor.currentList()) {
        list->remove(cursor.block());
        QTextBlockFormat format = cursor.blockFormat();
        format.setIndent(0);
        cursor.setBlockFormat(format);
    }
}

void TRichTextBar::Refresh() {
    const QTextCursor cursor = m_editor->textCursor();
    const QTextCharFormat format = m_editor->currentCharFormat();
    const QStringList families = format.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? m_editor->document()->defaultFont().family() : families.first();
    m_font->setCurrentIndex(m_font->findText(family, Qt::MatchFixedString));
    const double points = format.fontPointSize() > 0 ? format.fontPointSize()
                                                     : m_editor->document()->defaultFont().pointSizeF();
    m_size->setCurrentText(QString::number(qRound(points)));
    const int32_t color = TColorPalette::ToColorRef(format.foreground().color());
    if (color != m_color->SelColor())
        m_color->SetSelColor(color);
    m_bullets->setChecked(cursor.currentList() && cursor.currentList()->format().style() == QTextListFormat::ListDisc);
    for (int i = 0; i < 4; ++i)
        m_styles[i]->setChecked(styleEverywhere(cursor, i));
    const Qt::Alignment alignment = m_editor->alignment() & Qt::AlignHorizontal_Mask;
    for (int i = 0; i < 3; ++i)
        m_align[i]->setChecked(alignment & Alignments[i]);
}
