#pragma once
#include <QWidget>

class QCheckBox;
class QGroupBox;
class TColorList;
class TOwnerDrawCombo;

namespace veltora {
class TDragObj;
}

// The "Borda e Preenchimento" tab: the border's switch, colour, width and style, the shadow, and
// the fill's switch, colour and pattern.
class TBorderFillPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int WidthCount = 10;
    static constexpr int StyleCount = 5;
    static constexpr int FillStyleCount = 7;

    explicit TBorderFillPage(QWidget *parent = nullptr);

    // Whether the object has a border, a fill at all.
    void SetGroupsEnabled(bool border, bool fill);
    void Read(const veltora::TDragObj &object);
    void Apply(veltora::TDragObj &object) const;
    QCheckBox *Shadow() const { return FShadow; }

private:
    void StyleChosen(int index);

    QGroupBox *FBorder;
    TColorList *FBorderColor;
    TOwnerDrawCombo *FWidth;
    TOwnerDrawCombo *FStyle;
    QCheckBox *FShadow;
    QGroupBox *FFill;
    TColorList *FFillColor;
    TOwnerDrawCombo *FFillStyle;
};
