#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class QLineEdit;
class QRadioButton;

namespace veltora {

class TObjectManager;

// "Escalonar": gives the selected objects a size, a percentage of theirs, or the largest or
// smallest size among them.
class TfrmScale : public QDialog {
    Q_OBJECT
public:
    explicit TfrmScale(TObjectManager &manager, QWidget *parent = nullptr);

    uint8_t WidthMode() const { return FWidthMode; }
    uint8_t HeightMode() const { return FHeightMode; }

protected:
    // "OK": checks the values, scales and closes; refused values leave the dialog open.
    void accept() override;

private:
    TObjectManager &FManager;
    uint8_t FWidthMode = 0;
    uint8_t FHeightMode = 0;
    QLineEdit *FWidthEdit = nullptr;
    QLineEdit *FHeightEdit = nullptr;
};

}  // namespace veltora
