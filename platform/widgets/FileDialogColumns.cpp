#include "platform/widgets/FileDialogColumns.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

namespace plat {

void fitFileDialogColumns(QFileDialog &dialog) {
    auto *names = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *model = dialog.findChild<QFileSystemModel *>();
    if (!names || !model) return;
    // The folder's entries arrive in the background; the column follows each folder read.
    QObject::connect(model, &QFileSystemModel::directoryLoaded, names, [names] {
        for (int column = 0; column < names->model()->columnCount(names->rootIndex()); ++column)
            names->resizeColumnToContents(column);
    });
}

}  // namespace plat
