#pragma once
#include <QColor>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

struct zint_symbol;

// The libzint symbologies the barcode object uses, by libzint's numbers.
enum class TZBType {
    tBARCODE_CODE128 = 20,
    tBARCODE_PDF417 = 55,
    tBARCODE_QRCODE = 58,
    tBARCODE_DATAMATRIX = 71,
};

enum class TZBRotation { r0, r90, r180, r270 };

// One libzint symbol and its settings. Creating one loads libzint (ZintLibrary) and raises
// plat::Error "Error loading zint.dll" when it cannot be loaded.
class TZintBarcode {
public:
    // The encoded symbol: its size in pixels of the rendering (libzint's two pixels a module,
    // enlarged by Scale) and its dark modules as rectangles in those pixels.
    struct Rendering {
        QSize size;
        QList<QRectF> modules;
    };

    TZintBarcode();
    ~TZintBarcode();
    TZintBarcode(const TZintBarcode &) = delete;
    TZintBarcode &operator=(const TZintBarcode &) = delete;

    // Called after every property change. When it raises an error while BarcodeType or Data is
    // set, the previous value comes back and the error goes on.
    std::function<void()> OnChange;

    // libzint's symbology number; a new symbol has libzint's default.
    int BarcodeType() const;
    void SetBarcodeType(TZBType type);
    QString Data() const { return QString::fromUtf8(FData); }
    void SetData(const QString &data);
    float Scale() const { return FScale; }
    void SetScale(float scale);
    // Bar height in modules (libzint's symbol height).
    float Height() const;
    void SetHeight(float height);
    TZBRotation Rotation() const { return FRotation; }
    void SetRotation(TZBRotation rotation);
    bool ShowHumanReadableText() const;
    void SetShowHumanReadableText(bool show);
    bool Stacked() const { return FStacked; }
    void SetStacked(bool stacked);
    QColor FGColor() const;
    void SetFGColor(const QColor &colour);
    QColor BGColor() const;
    void SetBGColor(const QColor &colour);

    // Encodes the data; raises plat::Error with libzint's message when it cannot be encoded.
    Rendering RenderTo();

private:
    void Changed();

    std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> FSymbol;
    QByteArray FData;
    TZBRotation FRotation = TZBRotation::r0;
    bool FStacked = false;
    float FScale = 1.0f;
};
