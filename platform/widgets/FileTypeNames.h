#pragma once
#include <QFileIconProvider>
#include <QMimeDatabase>

class QFileDialog;

namespace plat {

// The type column of the toolkit's own file dialog: a file of a type the system does not know is
// an "Arquivo" of its extension ("Arquivo ETQ"), not the English "unknown"; known types keep the
// system's name. Called from the dialog's background reader too: it only reads.
class FileTypeNames : public QFileIconProvider {
public:
    QString type(const QFileInfo &info) const override;

    // Gives the dialog these names (a native dialog is left alone).
    static void apply(QFileDialog &dialog);

private:
    QMimeDatabase FTypes;
};

}  // namespace plat
