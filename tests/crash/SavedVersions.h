#pragma once
// Numbered versions of a document, a record file and an ini file, written through the program's
// own save paths. A save loop writes them one after another; the test, knowing the numbers, can
// tell byte for byte which version a file holds.
#include <QByteArray>
#include <QString>

namespace crash_test {

enum class SavedKind { Document, Records, Ini };

// The bytes version n of the kind holds once saved.
QByteArray versionBytes(SavedKind kind, int n);
// Saves version n over the file (which holds another version of the same kind).
void saveVersion(SavedKind kind, const QString &path, int n);

// The counter the print loop prints on every label.
inline constexpr char kCounter[] = "LOTE";

}  // namespace crash_test
