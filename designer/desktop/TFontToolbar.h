#pragma once
#include <QObject>
#include <QString>
#include <cstdint>

class QAction;
class QComboBox;
class QTextEdit;

namespace veltora {

class TDesktopActions;
class TDragObj;
class TLayoutDesktop;
class TObjectManager;

// The "Fonte" toolbar at work: the printer's fonts with their type marks, the sizes, the style,
// alignment and bullet buttons, and the printer drop-down. It shows the in-place editor's selection
// or the font of the one text object selected, and changes them.
class TFontToolbar : public QObject {
    Q_OBJECT
public:
    explicit TFontToolbar(TLayoutDesktop &desktop);

    // Shows what the editor or the selected object holds, every item enabled.
    void RefreshFontToolbar();
    // Every item of the toolbar disabled.
    void Disable();

private:
    void FillLists();
    void FillFontList();
    void BuildPrinterMenu();
    void ComboBox3Click();
    void ComboBox5Click();
    void ColorCombo3Change(int32_t color);
    void StyleButtonClick(int bit, bool down);
    void AlignButtonClick(int code);
    void ToolbarButton971Click(bool down);
    void PrinterMenuClick(QAction *item);
    // The editor when it is open, else null.
    QTextEdit *OpenEditor() const;
    TObjectManager *Manager() const;
    // The object that takes font changes without the editor: the first selected.
    TDragObj *FirstSelected() const;
    // Shows or hides a toolbar item (a widget or a button) with the separator before it.
    void ShowItem(QAction *item, bool shown, bool withSeparator);
    // Holds the horizontal toolbar at the length it has with every item shown.
    void KeepFullLength();
    QAction *ItemOf(QObject *control) const;
    void ShowState(const QString &family, int size, int styles);

    TLayoutDesktop &FDesktop;
    TDesktopActions &FActions;
    bool FListsFilled = false;
    bool FFullLengthKept = false;
};

}  // namespace veltora
