/*
 * Tests the document open dialog against three files that the fixture writes: a document saved
 * with a 215 x 279 sheet and data source kind 1, a file whose bytes are not a readable document,
 * and an empty file. For the preview and column checks the dialog is shown without a modal loop
 * and PreviewFile is called by hand. To choose a file it is run through Execute, with the modal
 * handler filling in the name. The list checks wait for the dialog's file model, which fills in
 * the background, before reading its columns.
 */
#include "designer/dialogs/TOpenDocDialog.h"
#include "designer/model/TObjectManager.h"
#include "designer/printing/TLayoutManager.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QFileSystemModel>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

using testing_support::child;

class OpenDocDialogTest : public ::testing::Test {
protected:
    // The sheet size and the data source kind set here are what the preview label and
    // DataSourceKind are expected to report. Label and page get the same width and height.
    OpenDocDialogTest() {
        veltora::TObjectManager document;
        TLayoutManager &layout = document.Layout();
        layout.PageKind = 1;
        layout.LabelWidth = layout.PageWidth = 215;
        layout.LabelHeight = layout.PageHeight = 279;
        layout.Columns = 1;
        document.SetDataSource(QStringLiteral("Produtos"), 1);
        document.SaveToFile(path(QStringLiteral("carta.etq")), false);
        // Bytes that are not a readable document; the preview must show nothing for this file.
        testing_support::writeFile(path(QStringLiteral("ruim.etq")), "ZOZEDUREVCM4\0curto");
        testing_support::writeFile(path(QStringLiteral("vazio.etq")), {});
    }
    QString path(const QString &name) const { return dir.filePath(name); }

    // Removed together with the fixture, so each test sees only these three files plus any it adds
    // itself.
    QTemporaryDir dir;
};

TEST_F(OpenDocDialogTest, PreviewLabelShowsTheSheetOrNothing) {
    veltora::TOpenDocDialog dialog;
    dialog.setDirectory(dir.path());
    dialog.show();
    auto *label = child<QLabel>(&dialog, QStringLiteral("PictureLabel"));
    ASSERT_TRUE(label);
    struct Case {
        QString file;
        QString shown;
    };
    // A folder between the two readings of carta.etq checks that a non-file clears the previous
    // text and that a later file brings it back. The sizes use a decimal comma.
    const Case cases[] = {
        {path(QStringLiteral("carta.etq")), QStringLiteral("215,00 x 279,00")},
        {dir.path(), {}},
        {path(QStringLiteral("carta.etq")), QStringLiteral("215,00 x 279,00")},
        {path(QStringLiteral("ruim.etq")), {}},
        {path(QStringLiteral("vazio.etq")), {}},
        {path(QStringLiteral("nao-existe.etq")), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        dialog.PreviewFile(c.file);
        EXPECT_EQ(label->text(), c.shown);
    }
    dialog.hide();
}

// The type column names a file of a type the system does not know by its extension, in
// Portuguese, and leaves the system's names of the types it knows.
TEST_F(OpenDocDialogTest, TypeColumnNamesUnknownTypesByTheirExtension) {
    veltora::TOpenDocDialog dialog;
    dialog.setDirectory(dir.path());
    dialog.show();
    auto *files = dialog.findChild<QFileSystemModel *>();
    ASSERT_TRUE(files);
    const auto typeOf = [&](const QString &name) {
        const QModelIndex index = files->index(path(name));
        return files->data(index.siblingAtColumn(2)).toString();
    };
    // The file model fills its columns in the background, so the test waits up to 10 seconds
    // before reading types.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !typeOf(QStringLiteral("carta.etq")).isEmpty(); }, 10000));
    const QMimeDatabase types;
    for (const char *name : {"carta.etq", "ruim.etq", "vazio.etq"}) {
        const QMimeType type = types.mimeTypeForFile(path(QLatin1String(name)));
        // A type the system's MIME database does not know (isDefault) must read "Arquivo ETQ"; a
        // known type keeps the system's own description.
        EXPECT_EQ(typeOf(QLatin1String(name)), type.isDefault() ? QStringLiteral("Arquivo ETQ") : type.comment()) << name;
        EXPECT_NE(typeOf(QLatin1String(name)), QStringLiteral("unknown")) << name;
    }
    dialog.hide();
}

TEST_F(OpenDocDialogTest, ChosenFileAndItsDataSourceKind) {
    veltora::TOpenDocDialog dialog;
    dialog.setDirectory(dir.path());
    testing_support::onNextModal([&](QDialog *d) {
        // Typed, as the directory listing of the dialog fills in the background.
        d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path(QStringLiteral("carta.etq")));
        QMetaObject::invokeMethod(d, "accept");
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(QFileInfo(dialog.FileName()), QFileInfo(path(QStringLiteral("carta.etq"))));
    // The data source kind 1 saved by the fixture is read back from the chosen file.
    EXPECT_EQ(dialog.DataSourceKind(), 1);

    // A rejected dialog makes Execute return false.
    testing_support::onNextModal([](QDialog *d) { d->reject(); });
    EXPECT_FALSE(dialog.Execute());
}

// The columns are as wide as the names, sizes, types and dates of the folder shown.
TEST_F(OpenDocDialogTest, ColumnsFitTheirTexts) {
    const QString longName = QStringLiteral("etiquetas de endereço para a mala direta de dezembro.etq");
    QFile::copy(path(QStringLiteral("carta.etq")), path(longName));
    veltora::TOpenDocDialog dialog;
    dialog.setDirectory(dir.path());
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto *names = child<QTreeView>(&dialog, QStringLiteral("treeView"));
    ASSERT_TRUE(names);
    const int needed = names->fontMetrics().horizontalAdvance(longName);
    // waitUntil is used because the columns are resized only after the folder listing arrives.
    EXPECT_TRUE(testing_support::waitUntil([&] { return names->columnWidth(0) > needed; }))
        << names->columnWidth(0) << " < " << needed;
    // The other columns show their texts whole too.
    const QModelIndex first = names->model()->index(0, 0, names->rootIndex());
    for (int column = 1; column < names->model()->columnCount(names->rootIndex()); ++column) {
        const QString text = first.siblingAtColumn(column).data().toString();
        EXPECT_GT(names->columnWidth(column), names->fontMetrics().horizontalAdvance(text)) << text.toStdString();
    }
    dialog.hide();
}

// The label stands out from the panel around it, big enough to read.
TEST_F(OpenDocDialogTest, PreviewShowsTheLabelsOutlineAtAReadableSize) {
    veltora::TOpenDocDialog dialog;
    dialog.setDirectory(dir.path());
    dialog.show();
    dialog.PreviewFile(path(QStringLiteral("carta.etq")));
    auto *label = child<QWidget>(&dialog, QStringLiteral("PreviewPanel"));
    auto *panel = child<QWidget>(&dialog, QStringLiteral("PaintPanel"));
    // At least 240 pixels high for an upright letter page. Then 3 pixels inside the label's
    // top-left corner must be white, and 3 pixels outside it must be darker than gray 235, so the
    // label's edge is visible against the panel.
    EXPECT_GE(label->height(), 240);  // a letter page, upright
    const QImage picture = panel->grab().toImage();
    const QPoint inside = label->geometry().topLeft() + QPoint(3, 3);
    const QPoint outside = label->geometry().topLeft() - QPoint(3, 3);
    EXPECT_EQ(QColor(picture.pixel(inside)), QColor(Qt::white));
    EXPECT_LT(qGray(picture.pixel(outside)), 235);
    dialog.hide();
}

}  // namespace
