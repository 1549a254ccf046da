#pragma once
#include "designer/model/TObj_Data.h"

#include <QByteArray>

namespace veltora {

// An embedded object. No object server exists here: the stored object is kept byte for byte.
class TObj_Ole : public TObj_Data {
public:
    // The signature that starts the container's stream in the record ("BDOC").
    static constexpr int32_t StreamSignature = 0x434F4442;
    // The aspect a new object is drawn in: its content.
    static constexpr int32_t ContentAspect = 1;

    using TObj_Data::TObj_Data;

    // The record is the container's stream: signature, draw aspect and the object's storage.
    void LoadFromStream(plat::BinaryReader &stream) override;
    void SaveToStream(plat::BinaryWriter &stream) const override;

    bool HasObject() const { return !FObjectData.isEmpty(); }
    const QByteArray &ObjectData() const { return FObjectData; }
    void SetObjectData(const QByteArray &value);
    int32_t DrawAspect() const { return FDrawAspect; }
    // Takes the other's object, or drops its own when the other holds none.
    void CopyFrom(const TObj_Ole &other) { SetObjectData(other.FObjectData); }

private:
    QByteArray FObjectData;  // the compound document holding the object's storage
    int32_t FDrawAspect = ContentAspect;
};

}  // namespace veltora
