/*
 * Holds the state every object kind shares and the hooks each kind overrides; the base draws,
 * loads and saves nothing. Field lookups go through the owner's manager, so a data object with no
 * owner, or whose owner has no manager, sees every field as empty. MergeText and MergeRtf pass
 * FieldValue to the shared field-merge routines as the lookup for each placeholder.
 */
#include "designer/model/TObj_Data.h"

#include "designer/model/FieldMerge.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObjectManager.h"

namespace veltora {

TObj_Data::TObj_Data(TDragObj *owner) : FOwner(owner) {}

TObj_Data::~TObj_Data() = default;

void TObj_Data::SetOption(uint8_t value) { FOption = value; }

void TObj_Data::ResetCache() {}

void TObj_Data::SetMergeMode(uint8_t on) {
    FMergeMode = on;
    // Refresh is virtual, so switching merge mode lets a kind rebuild its content at once for the
    // new mode.
    Refresh();
}

bool TObj_Data::Refresh() {
    FChanged = 1;
    return true;
}

QString TObj_Data::FieldValue(const QString &name) const {
    return FOwner && FOwner->Manager() ? FOwner->Manager()->FieldValue(name) : QString();
}

QByteArray TObj_Data::FieldImage(const QString &name) const {
    return FOwner && FOwner->Manager() ? FOwner->Manager()->FieldImage(name) : QByteArray();
}

QString TObj_Data::MergeText(const QString &text) const {
    return fieldmerge::mergeText(text, [this](const QString &name) { return FieldValue(name); });
}

QByteArray TObj_Data::MergeRtf(const QByteArray &rtf) const {
    return fieldmerge::mergeRtf(rtf, [this](const QString &name) { return FieldValue(name); });
}

void TObj_Data::Draw(QPainter &, const QRect &, uint8_t, double, uint8_t) {}

void TObj_Data::LoadFromStreamV1(plat::BinaryReader &) {}

void TObj_Data::LoadFromStream(plat::BinaryReader &) {}

void TObj_Data::SaveToStream(plat::BinaryWriter &) const {}

void TObj_Data::SetDrawingState(int32_t pixelWidth, int32_t pixelHeight, double angle) {
    FPixelWidth = pixelWidth;
    FPixelHeight = pixelHeight;
    FAngle = angle;
}

}  // namespace veltora
