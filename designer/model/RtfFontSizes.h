#pragma once
#include <QByteArray>
#include <QByteArrayView>

namespace veltora {

// RTF with every font size (\fsN, in half points) multiplied by factor and rounded; everything else
// is copied unchanged, except a final NUL terminator. The in-place editor shows a text box's
// content at the document's zoom and stores it back at 100 %.
QByteArray ScaleRtfFontSizes(QByteArrayView rtf, double factor);

}  // namespace veltora
