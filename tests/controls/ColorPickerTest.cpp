// The colour pickers: which item a stored colour selects, what a user's choice reports, and what
// the items show.
#include "controls/TColorCombo.h"
#include "controls/TColorList.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Stored colours hold red in the low byte.
constexpr int32_t bgr(int red, int green, int blue) { return red | green << 8 | blue << 16; }

struct SelCase {
    int32_t color;
    int index;
    bool custom;
};

const SelCase selCases[] = {
    {bgr(192, 192, 192), 15, false},  // "Cinza 25%"
    {bgr(255, 0, 0), 5, false},       // "Vermelho": red must not be taken for blue
    {bgr(0, 0, 255), 1, false},       // "Azul"
    {bgr(0, 128, 128), 9, false},     // "Azul-pretóleo"
    {bgr(86, 52, 18), 16, true},      // none of the sixteen: "Outra"
    {bgr(0, 0, 0), 0, false},
};

template <typename Picker>
int shownIndex(const Picker &picker);
template <>
int shownIndex(const TColorCombo &picker) { return picker.currentIndex(); }
template <>
int shownIndex(const TColorList &picker) { return picker.currentRow(); }

template <typename Picker>
void checkSelColor() {
    Picker picker;
    for (const SelCase &c : selCases) {
        picker.SetSelColor(c.color);
        EXPECT_EQ(shownIndex(picker), c.index) << std::hex << c.color;
        EXPECT_EQ(picker.IsCustom(), c.custom) << std::hex << c.color;
        EXPECT_EQ(picker.SelColor(), c.color);
    }
}

}  // namespace

TEST(ColorPickerTest, StoredColourSelectsItsItemInBothPickers) {
    checkSelColor<TColorCombo>();
    checkSelColor<TColorList>();
}

TEST(ColorPickerTest, ItemsAreTheSeventeenNamesInOrder) {
    TColorCombo combo;
    TColorList list;
    ASSERT_EQ(combo.count(), 17);
    ASSERT_EQ(list.count(), 17);
    EXPECT_EQ(combo.itemText(0), "Preto");
    EXPECT_EQ(combo.itemText(9), "Azul-pretóleo");
    EXPECT_EQ(combo.itemText(16), "Outra");
    EXPECT_EQ(list.item(14)->text(), "Cinza 50%");
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(list.currentRow(), 0);
}

TEST(ColorPickerTest, UserChoiceReportsColourAndName) {
    TColorCombo combo;
    combo.SetSelColor(bgr(86, 52, 18));
    QSignalSpy spy(&combo, &TColorCombo::Change);
    combo.setCurrentIndex(3);
    emit combo.activated(3);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].value<int32_t>(), bgr(0, 255, 0));
    EXPECT_EQ(spy[0][1].toString(), "Verde Brilhante");
    EXPECT_FALSE(combo.IsCustom());

    // "Outra" by hand keeps the colour held and reports it under its own name.
    TColorList list;
    list.SetSelColor(bgr(128, 0, 0));
    QSignalSpy listSpy(&list, &TColorList::Change);
    list.setCurrentRow(16);
    ASSERT_EQ(listSpy.count(), 1);
    EXPECT_EQ(listSpy[0][0].value<int32_t>(), bgr(128, 0, 0));
    EXPECT_EQ(listSpy[0][1].toString(), "Outra");
}

TEST(ColorPickerTest, SettingAColourByProgramReportsNothing) {
    TColorList list;
    QSignalSpy spy(&list, &TColorList::Change);
    list.SetSelColor(bgr(255, 255, 0));
    list.SetSelColor(bgr(1, 2, 3));
    EXPECT_EQ(spy.count(), 0);
}

TEST(ColorPickerTest, CustomSwatchShowsTheColourAndNamesFollowLiterals) {
    TColorCombo combo;
    combo.resize(135, 24);
    combo.SetSelColor(bgr(86, 52, 18));
    const QColor custom(86, 52, 18);

    QImage withNames = combo.grab().toImage();
    combo.SetLiterals(false);
    QImage swatchOnly = combo.grab().toImage();
    // The swatch sits in the first 18 pixels of the field with names, across the field without.
    const int y = withNames.height() / 2;
    int firstCustom = -1, lastCustom = -1;
    for (int x = 0; x < swatchOnly.width(); ++x)
        if (QColor(swatchOnly.pixel(x, y)) == custom) {
            if (firstCustom < 0)
                firstCustom = x;
            lastCustom = x;
        }
    ASSERT_GE(firstCustom, 0) << "the custom colour is not drawn";
    EXPECT_GT(lastCustom - firstCustom, 60);
    int namedCustom = 0;
    for (int x = 0; x < withNames.width(); ++x)
        namedCustom += QColor(withNames.pixel(x, y)) == custom;
    EXPECT_GT(namedCustom, 5);
    EXPECT_LT(namedCustom, 18);
}

// A disabled picker's swatches are washed out like its texts; enabled again they are whole.
TEST(ColorPickerTest, DisabledPickersShowFadedSwatches) {
    const QColor red(255, 0, 0);
    auto countRed = [&](QWidget &widget) {
        const QImage image = widget.grab().toImage();
        int found = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) found += QColor(image.pixel(x, y)) == red;
        return found;
    };
    TColorCombo combo;
    combo.resize(135, 24);
    combo.SetLiterals(false);
    combo.SetSelColor(bgr(255, 0, 0));
    TColorList list;
    list.resize(135, 200);
    list.SetSelColor(bgr(0, 0, 0));
    for (QWidget *picker : std::initializer_list<QWidget *>{&combo, &list}) {
        EXPECT_GT(countRed(*picker), 20);
        picker->setEnabled(false);
        EXPECT_EQ(countRed(*picker), 0);
        picker->setEnabled(true);
        EXPECT_GT(countRed(*picker), 20);
    }
}
