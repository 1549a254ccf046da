#pragma once
#include "designer/automation/Enumerations.h"

#include <QImage>
#include <QString>

namespace veltora {

class TObjectManager;

// The document's label drawn at the screen's resolution on white: what "Exportar..." writes.
QImage RenderPageImage(TObjectManager &document);
// Writes the page as a Windows metafile or bitmap file; throws plat::Error when it cannot.
void ExportPage(TObjectManager &document, const QString &fileName, ExportFormats format);

}  // namespace veltora
