#pragma once
#include "designer/model/TObj_Data.h"

#include <QByteArray>
#include <QString>

namespace veltora {

// An embedded object. No object server exists here: the stored object is kept byte for byte.
class TObj_Ole : public TObj_Data {
public:
    using TObj_Data::TObj_Data;

    // With no object server to paint it, the object shows as a frame in the canvas's brush colour
    // with its class name.
    void Draw(QPainter &canvas, const QRect &rect, uint8_t option, double scale, uint8_t shadow) override;
    // The user-readable class name kept in the object's storage ("CompObj" stream); "OLE" when the
    // stored object names none.
    QString ClassName() const;

    bool HasObject() const { return !FObjectData.isEmpty(); }
    const QByteArray &ObjectData() const { return FObjectData; }
    void SetObjectData(const QByteArray &value);
    // Takes the other's object, or drops its own when the other holds none.
    void CopyFrom(const TObj_Ole &other) { SetObjectData(other.FObjectData); }

private:
    QByteArray FObjectData;
};

}  // namespace veltora
