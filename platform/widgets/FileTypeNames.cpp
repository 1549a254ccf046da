#include "platform/widgets/FileTypeNames.h"

#include <QFileDialog>

namespace plat {

QString FileTypeNames::type(const QFileInfo &info) const {
    if (!info.isFile() || !FTypes.mimeTypeForFile(info).isDefault())
        return QFileIconProvider::type(info);
    const QString suffix = info.suffix().toUpper();
    return suffix.isEmpty() ? QStringLiteral("Arquivo") : QStringLiteral("Arquivo ") + suffix;
}

void FileTypeNames::apply(QFileDialog &dialog) {
    // Shared by every dialog: the dialogs do not own their names.
    static FileTypeNames names;
    dialog.setIconProvider(&names);
}

}  // namespace plat
