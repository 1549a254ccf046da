#pragma once
#include <QByteArray>
#include <QRect>
#include <QString>
#include <cstdint>

class QPainter;

namespace plat {
class BinaryReader;
class BinaryWriter;
}  // namespace plat

namespace veltora {

class TDragObj;

// The kind-specific half of a document object: its content, and how it draws into a rectangle.
class TObj_Data {
public:
    explicit TObj_Data(TDragObj *owner);
    virtual ~TObj_Data();
    TObj_Data(const TObj_Data &) = delete;
    TObj_Data &operator=(const TObj_Data &) = delete;

    virtual void SetOption(uint8_t value);
    // Forgets sizes computed for the last drawing.
    virtual void ResetCache();
    virtual void SetMergeMode(uint8_t on);
    // Marks the content for rebuilding; true when the object needs repainting.
    virtual bool Refresh();
    // Draws the content into rect (device pixels, unrotated). Scale is device pixels per screen
    // pixel at 100 %. Each kind draws itself; a kind that does not yet draw leaves the area empty.
    virtual void Draw(QPainter &canvas, const QRect &rect, uint8_t option, double scale, uint8_t shadow);
    // The kind record of the document file: the older generation's, the current one's (whose
    // fields depend on FRecordVersion), and writing the current one. The base has no record.
    virtual void LoadFromStreamV1(plat::BinaryReader &stream);
    virtual void LoadFromStream(plat::BinaryReader &stream);
    virtual void SaveToStream(plat::BinaryWriter &stream) const;

    // The text with its «FIELD» placeholders replaced by the fields' values from the document's data
    // source; a final NUL is dropped. A data object outside a document gets empty values.
    QString MergeText(const QString &text) const;
    // The same for RTF bytes, whose placeholders are written \'abFIELD\'bb; values are escaped.
    QByteArray MergeRtf(const QByteArray &rtf) const;

    TDragObj *Owner() const { return FOwner; }
    uint8_t Changed() const { return FChanged; }
    void SetChanged(uint8_t value) { FChanged = value; }
    uint8_t MergeMode() const { return FMergeMode; }
    uint8_t Rotatable() const { return FRotatable; }
    void SetRotatable(uint8_t value) { FRotatable = value; }
    uint8_t Option() const { return FOption; }
    int32_t PixelWidth() const { return FPixelWidth; }
    int32_t PixelHeight() const { return FPixelHeight; }
    double Angle() const { return FAngle; }
    // Refreshed by the owner before each drawing.
    void SetDrawingState(int32_t pixelWidth, int32_t pixelHeight, double angle);
    int32_t RecordVersion() const { return FRecordVersion; }
    void SetRecordVersion(int32_t value) { FRecordVersion = value; }

protected:
    // The value of a field of the document's data source; empty outside a document.
    QString FieldValue(const QString &name) const;
    // The picture of a field (type byte and file bytes); empty outside a document.
    QByteArray FieldImage(const QString &name) const;

    uint8_t FChanged = 0;
    uint8_t FMergeMode = 0;
    uint8_t FRotatable = 0;
    uint8_t FOption = 0;
    TDragObj *FOwner;
    int32_t FPixelWidth = 0;
    int32_t FPixelHeight = 0;
    double FAngle = 0.0;
    int32_t FRecordVersion = 0;
};

}  // namespace veltora
