#pragma once
#include "designer/dialogs/TObjectPage.h"

#include <array>

class QCheckBox;
class QLineEdit;

// Page "Mapa": the risks of a risk map with the employees exposed to each, the total, and what
// the map shows.
class TObjPageMapa : public TObjectPage {
    Q_OBJECT
public:
    explicit TObjPageMapa(QWidget *parent = nullptr);

    void Read(veltora::TDragObj &object) override;
    // The six counts must be whole numbers from 0 to 32767.
    bool Check() override;
    void Apply(veltora::TDragObj &object) override;

private:
    std::array<QCheckBox *, 5> FRisks;
    std::array<QLineEdit *, 6> FCounts;  // the five categories, then the total
    QCheckBox *FShowTotal;
    QCheckBox *FShowCounts;
};
