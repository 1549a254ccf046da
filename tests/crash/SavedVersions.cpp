/*
 * Builds each numbered version of three file kinds in memory and either serializes it to bytes or
 * saves it through the program's own writers. After saveVersion(kind, path, n), a file can be
 * compared byte for byte with versionBytes(kind, n). Versions of one kind differ only in the
 * number n, carried in every text box caption, every record name or the ini key.
 */
#include "tests/crash/SavedVersions.h"

#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObjectManager.h"
#include "host/records/RecordFile.h"
#include "host/records/RecordLayout.h"
#include "platform/IniFile.h"

#include <memory>

namespace crash_test {
namespace {

// Files large enough that writing one takes a while, so kills often land in the middle of it.
constexpr int kObjects = 300;
constexpr int kRecords = 3000;
constexpr int kIniSections = 2000;

// Object i sits on a 50-column grid in steps of 100; i = 120 goes to (2000, 200), and every box is
// 4000 by 1000.
std::unique_ptr<veltora::TObjectManager> document(int n) {
    auto manager = std::make_unique<veltora::TObjectManager>();
    for (int i = 0; i < kObjects; ++i) {
        veltora::TDragObj *object = manager->CreateObject(
            veltora::okTextBox, QRect(0, 0, 40, 10), QStringLiteral("Versão %1, caixa %2").arg(n).arg(i), false);
        object->SetMmBounds(100 * (i % 50), 100 * (i / 50), 4000, 1000);
        object->SetMmBaseSize(4000, 1000);
    }
    return manager;
}

QList<QByteArray> records(int n) {
    const RecordLayout &layout = RecordLayout::of(RecordKind::People);
    QList<QByteArray> out;
    for (int i = 0; i < kRecords; ++i) {
        // The name overwrites as many bytes as it has at the first field's offset. Replacing a run
        // of the same length keeps every record the layout's size.
        QByteArray record = layout.emptyRecord();
        const QByteArray name = QByteArray("Pessoa ") + QByteArray::number(i) + " v" + QByteArray::number(n);
        record.replace(layout.field(0).offset, name.size(), name);
        out.append(record);
    }
    return out;
}

}  // namespace

QByteArray versionBytes(SavedKind kind, int n) {
    switch (kind) {
    case SavedKind::Document:
        return document(n)->SaveToBytes(false);
    case SavedKind::Records:
        return RecordFile::serialize(RecordKind::People, records(n));
    case SavedKind::Ini: {
        // The numbered key comes first; every other line must come through each save unchanged.
        QByteArray text = "[Versao]\r\nNumero=" + QByteArray::number(n) + "\r\n";
        for (int i = 0; i < kIniSections; ++i)
            text += "; secao " + QByteArray::number(i) + "\r\n[Secao" + QByteArray::number(i) + "]\r\nChave=valor " +
                    QByteArray::number(i) + "\r\n";
        return text;
    }
    }
    // Reached only for a value outside the three listed kinds.
    return {};
}

void saveVersion(SavedKind kind, const QString &path, int n) {
    switch (kind) {
    case SavedKind::Document:
        document(n)->SaveToFile(path, false);
        break;
    case SavedKind::Records:
        RecordFile::write(path, RecordKind::People, records(n));
        break;
    case SavedKind::Ini:
        // Only the one key is written, so the bytes match versionBytes(n) only when the file
        // already held another ini version.
        plat::IniFile(path).writeInteger(QStringLiteral("Versao"), QStringLiteral("Numero"), n);
        break;
    }
}

}  // namespace crash_test
