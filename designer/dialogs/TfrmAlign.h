#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class QRadioButton;

namespace veltora {

class TObjectManager;

// "Alinhamento": lines the selected objects up with each other or centres them on the page.
class TfrmAlign : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAlign(TObjectManager &manager, QWidget *parent = nullptr);

    uint8_t HorzMode() const { return FHorzMode; }
    uint8_t VertMode() const { return FVertMode; }

protected:
    void showEvent(QShowEvent *event) override;
    // "OK": applies, then closes.
    void accept() override;

private:
    void FormShow();
    void ApplyClick();

    TObjectManager &FManager;
    uint8_t FHorzMode = 0;
    uint8_t FVertMode = 0;
    std::array<QRadioButton *, 5> FHorz{};
    std::array<QRadioButton *, 5> FVert{};
};

}  // namespace veltora
