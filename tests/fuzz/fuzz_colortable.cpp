// A colour table file of any content: its entries are looked up, its values listed, and what is
// written back from them must read back the same.
#include "designer/model/TColorTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tabela.clt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const veltora::TColorTable table(path);
    for (const QChar key : veltora::TColorTable::Keys())
        table.Lookup(key);
    const QStringList values = veltora::TColorTable::ReadValues(path);
    for (const QString &value : values)
        veltora::TColorTable::ParseEntry(value);
    const QString copy = dir.filePath(QStringLiteral("copia.clt"));
    QFile::remove(copy);
    veltora::TColorTable::WriteValues(copy, values);
    if (veltora::TColorTable::ReadValues(copy) != values)
        std::abort();
    return 0;
}
