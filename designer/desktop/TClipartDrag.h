#pragma once
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class QMimeData;

namespace veltora {

// A clipart on its way from the clipart panel to the page: the picture file and the size the
// picture object gets (the thumbnail's). It travels as mime data, so any drop target can read it.
class TClipartDrag {
public:
    static const QString Format;

    QString FFileName;
    int32_t FWidth = 0;
    int32_t FHeight = 0;

    // Also carries the file as a URL for targets that take picture files.
    std::unique_ptr<QMimeData> ToMimeData() const;
    static std::optional<TClipartDrag> FromMimeData(const QMimeData &data);
};

}  // namespace veltora
