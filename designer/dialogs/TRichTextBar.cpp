/*
 * Provides a toolbar for a QTextEdit. The font, size, style and colour controls each merge one
 * property into the editor's current char format; the alignment buttons set the alignment, and the
 * bullet button makes or removes a list. Refresh runs on every cursor or selection change and sets
 * the controls back from the text at the cursor. The alignment buttons form an exclusive group
 * whose ids index Alignments. The style and bullet toggles are connected through
 * TCommandGuard::Connect.
 */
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

// Index i matches the alignment button with id i.
const Qt::Alignment Alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};

// Whether a style is on over the whole selection (at the caret when nothing is selected).
bool styleEverywhere(const QTextCursor &cursor, int index) {
    // Index 0 is bold, 1 italic, 2 underline, and any other value strike-out. Any weight from Bold
    // upward counts as bold.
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
    // With no selection, the caret's char format decides.
    if (!cursor.hasSelection())
        return has(cursor.charFormat());
    QTextCursor probe(cursor.document());
    // For a selection from 4 to 7, the probe sits at 5, 6 and 7 and so tests characters 4, 5 and
    // 6. The first one without the style ends the loop.
    for (int pos = cursor.selectionStart(); pos < cursor.selectionEnd(); ++pos) {
        probe.setPosition(pos + 1);  // the format of the character before the position
        if (!has(probe.charFormat()))
            return false;
    }
    return true;
}

}  // namespace

TRichTextBar::TRichTextBar(QTextEdit *editor, QWidget *parent) : QWidget(parent), FEditor(editor) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    auto *font = new TOwnerDrawCombo(this);
    FFont = font;
    FFont->setObjectName(QStringLiteral("TextFonts"));
    FFont->setToolTip(QStringLiteral("Fontes"));
    FFont->setAccessibleName(QStringLiteral("Fontes"));
    fontlists::fillFontList(*FFont);
    FFont->setMinimumWidth(110);
    layout->addWidget(FFont);
    FSize = new QComboBox(this);
    FSize->setObjectName(QStringLiteral("TextSize"));
    FSize->setToolTip(QStringLiteral("Tamanho da Fonte"));
    FSize->setAccessibleName(QStringLiteral("Tamanho da Fonte"));
    // Editable so any size can be typed; NoInsert keeps typed sizes out of the list.
    FSize->setEditable(true);
    FSize->lineEdit()->setAccessibleName(FSize->accessibleName());
    FSize->setInsertPolicy(QComboBox::NoInsert);
    FSize->addItems(fontlists::sizeItems());
    FSize->setMinimumContentsLength(3);
    layout->addWidget(FSize);

    const char *const styles[][3] = {{"Bold", "Negrito", "TextBold"},
                                     {"Italic", "Itálico", "TextItalic"},
                                     {"Underline", "Sublinhado", "TextUnderline"},
                                     {"StrikeOut", "Cortado", "TextStrikeOut"}};
    // Each row holds the icon, the hint and the object name, in the order AddToggle takes them.
    for (int i = 0; i < 4; ++i) {
        FStyles[i] = AddToggle(QString::fromLatin1(styles[i][0]), QString::fromUtf8(styles[i][1]),
                                QString::fromLatin1(styles[i][2]));
        // i is captured by value, so each button applies its own style.
        veltora::TCommandGuard::Connect(FStyles[i], &QToolButton::clicked, this, [this, i](bool on) { ApplyStyle(i, on); });
    }
    const char *const aligns[][3] = {{"AlignLeft", "Alinhamento a Esquerda", "TextAlignLeft"},
                                     {"AlignCenter", "Alinhamento ao Centro", "TextAlignCenter"},
                                     {"AlignRight", "Alinhamento a Direita", "TextAlignRight"}};
    auto *alignGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        FAlign[i] = AddToggle(QString::fromLatin1(aligns[i][0]), QString::fromUtf8(aligns[i][1]),
                               QString::fromLatin1(aligns[i][2]));
        // The id given here is the index ApplyAlignment receives.
        alignGroup->addButton(FAlign[i], i);
    }
    connect(alignGroup, &QButtonGroup::idClicked, this, &TRichTextBar::ApplyAlignment);
    FBullets = AddToggle(QStringLiteral("ToolbarButton971"), QStringLiteral("Marcadores"), QStringLiteral("TextBullets"));
    veltora::TCommandGuard::Connect(FBullets, &QToolButton::clicked, this, &TRichTextBar::ApplyBullets);
    FColor = new TColorCombo(this);
    FColor->setObjectName(QStringLiteral("TextColor"));
    FColor->setToolTip(QStringLiteral("Cor do Texto"));
    FColor->setAccessibleName(QStringLiteral("Cor do Texto"));
    FColor->SetLiterals(false);
    FColor->setMinimumWidth(40);
    connectOtherColor(FColor);
    layout->addWidget(FColor);
    layout->addStretch();

    connect(FFont, &QComboBox::activated, this, &TRichTextBar::ApplyFontName);
    connect(FSize, &QComboBox::activated, this, &TRichTextBar::ApplySize);
    // A typed size applies on Enter; activated covers picks from the list.
    connect(FSize->lineEdit(), &QLineEdit::returnPressed, this, &TRichTextBar::ApplySize);
    connect(FColor, &TColorCombo::Change, this, [this](int32_t color) {
        QTextCharFormat format;
        format.setForeground(TColorPalette::FromColorRef(color));
        FEditor->mergeCurrentCharFormat(format);
    });
    // Both signals lead to Refresh, so the controls follow a moved caret and a changed selection.
    connect(FEditor, &QTextEdit::cursorPositionChanged, this, &TRichTextBar::Refresh);
    connect(FEditor, &QTextEdit::selectionChanged, this, &TRichTextBar::Refresh);
}

QToolButton *TRichTextBar::AddToggle(const QString &icon, const QString &hint, const QString &name) {
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(veltora::ToolIcon(icon));
    button->setText(hint);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setCheckable(true);
    // With no focus, a click leaves the keyboard focus, and with it the selection, in the editor.
    button->setFocusPolicy(Qt::NoFocus);
    // Each toggle goes to the end of the row, so the order of AddToggle calls is the order on the
    // bar, before the colour box.
    layout()->addWidget(button);
    return button;
}

void TRichTextBar::ApplyFontName() {
    QTextCharFormat format;
    // Only the family is set in the format, so merging leaves size and styles as they are.
    format.setFontFamilies({FFont->currentText()});
    FEditor->mergeCurrentCharFormat(format);
}

void TRichTextBar::ApplySize() {
    bool ok = false;
    const int size = FSize->currentText().trimmed().toInt(&ok);
    // For example, "abc" or "0" shows the error and resets the box to 9.
    if (!ok || size <= 0) {
        plat::ui().showError(QStringLiteral("Este tamanho de fonte não é válido"));
        FSize->setCurrentText(QStringLiteral("9"));
        return;
    }
    QTextCharFormat format;
    format.setFontPointSize(size);
    FEditor->mergeCurrentCharFormat(format);
}

void TRichTextBar::ApplyStyle(int index, bool on) {
    QTextCharFormat format;
    switch (index) {
    case 0:
        // Off sets Normal, so turning bold off also clears heavier weights.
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
    FEditor->mergeCurrentCharFormat(format);
}

void TRichTextBar::ApplyAlignment(int index) { FEditor->setAlignment(Alignments[index]); }

void TRichTextBar::ApplyBullets(bool on) {
    QTextCursor cursor = FEditor->textCursor();
    if (on) {
        // The disc style here is the one Refresh checks for.
        cursor.createList(QTextListFormat::ListDisc);
    } else if (QTextList *list = cursor.currentList()) {
        // The block leaves the list, and clearing its indent puts it back at the left margin.
        list->remove(cursor.block());
        QTextBlockFormat format = cursor.blockFormat();
        format.setIndent(0);
        cursor.setBlockFormat(format);
    }
}

void TRichTextBar::Refresh() {
    const QTextCursor cursor = FEditor->textCursor();
    const QTextCharFormat format = FEditor->currentCharFormat();
    const QStringList families = format.fontFamilies().toStringList();
    // Text with no family of its own shows the document's default font.
    const QString family = families.isEmpty() ? FEditor->document()->defaultFont().family() : families.first();
    // A family missing from the list gives -1, which leaves the combo with no current item.
    FFont->setCurrentIndex(FFont->findText(family, Qt::MatchFixedString));
    const double points = format.fontPointSize() > 0 ? format.fontPointSize()
                                                     : FEditor->document()->defaultFont().pointSizeF();
    // Fractional sizes are rounded for the box; for example, 10.5 becomes "11".
    FSize->setCurrentText(QString::number(qRound(points)));
    const int32_t color = TColorPalette::ToColorRef(format.foreground().color());
    if (color != FColor->SelColor())
        FColor->SetSelColor(color);
    // Only a disc list, the kind ApplyBullets makes, checks the button.
    FBullets->setChecked(cursor.currentList() && cursor.currentList()->format().style() == QTextListFormat::ListDisc);
    for (int i = 0; i < 4; ++i)
        FStyles[i]->setChecked(styleEverywhere(cursor, i));
    // The mask drops the vertical flags. Justified text, not among the three, leaves every button
    // unchecked.
    const Qt::Alignment alignment = FEditor->alignment() & Qt::AlignHorizontal_Mask;
    for (int i = 0; i < 3; ++i)
        FAlign[i]->setChecked(alignment & Alignments[i]);
}
