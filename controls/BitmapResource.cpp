/*
 * Looks a name up among the Qt resources, trying it bare, then with ".bmp", then with ".png", and
 * keeps the first image found together with its name. An empty name clears both, and a miss only
 * shows a message.
 */
#include "controls/BitmapResource.h"

#include "platform/UserInteraction.h"

void SetBitmapResource(const QString &name, QString &resource, QImage &glyph) {
    if (name.isEmpty()) {
        resource.clear();
        glyph = QImage();
        return;
    }
    for (const char *suffix : {"", ".bmp", ".png"}) {
        const QImage found(QStringLiteral(":/") + name + QLatin1String(suffix));
        if (!found.isNull()) {
            resource = name;
            glyph = found;
            return;
        }
    }
    plat::ui().messageBox(QStringLiteral("KVButton VCL"), QStringLiteral("Recurso de Bitmap não encontrado !"),
                          plat::MsgIcon::None, plat::Ok, plat::Ok);
}
