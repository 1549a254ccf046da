#pragma once
#include "designer/model/TObj_Data.h"

#include <QByteArray>

namespace veltora {

// An embedded object. No object server exists here: the stored object is kept byte for byte.
class TObj_Ole : public TObj_Data {
public:
    using TObj_Data::TObj_Data;

    bool HasObject() const { return !FObjectData.isEmpty(); }
    const QByteArray &ObjectData() const { return FObjectData; }
    void SetObjectData(const QByteArray &value);
    // Takes the other's object, or drops its own when the other holds none.
    void CopyFrom(const TObj_Ole &other) { SetObjectData(other.FObjectData); }

private:
    QByteArray FObjectData;
};

}  // namespace veltora
