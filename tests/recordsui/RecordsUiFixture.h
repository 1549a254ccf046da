#pragma once
// A program folder of its own for each test, the default settings and a scripted user, with
// helpers to write record files and to work the record windows as a user does.
#include "host/records/RecordFile.h"
#include "host/records/RecordLayout.h"
#include "platform/Folders.h"
#include "platform/ScriptedUserInteraction.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/TestSupport.h"

#include <QAbstractItemView>
#include <QFile>
#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class RecordsUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        plat::setProgramDir(folder.path());
        QFile::remove(plat::settingsFile(QStringLiteral("zozedure.ini")));
        auto scripted = std::make_unique<plat::ScriptedUserInteraction>();
        user = scripted.get();
        plat::setUi(std::move(scripted));
    }
    void TearDown() override { plat::setProgramDir(testing_support::programDir()); }

    QString path(const QString &name) const { return folder.filePath(name); }
    // A database whose records hold only their keys (and a description for products).
    void writeKeys(const QString &file, RecordKind kind, const QStringList &keys) {
        const RecordLayout &layout = RecordLayout::of(kind);
        QList<QByteArray> records;
        for (const QString &key : keys) {
            QByteArray r = layout.emptyRecord();
            layout.setValue(r, 0, key);
            layout.setValue(r, 1, QStringLiteral("de ") + key);
            records << r;
        }
        testing_support::writeFile(path(file), RecordFile::serialize(kind, records));
    }
    QStringList savedKeys(const QString &file, RecordKind kind) const {
        QStringList keys;
        for (const QByteArray &r : RecordFile::read(path(file), kind)) keys << RecordLayout::of(kind).value(r, 0);
        return keys;
    }

public:
    static void click(QWidget *parent, const QString &button) {
        auto *b = testing_support::child<QAbstractButton>(parent, button);
        ASSERT_TRUE(b);
        // Near the left edge: a radio button or check box reacts only on its mark and text.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(qMin(b->width() / 2, 8), b->height() / 2));
    }
    static void clickRow(QAbstractItemView *view, int row) {
        const QRect r = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    }

    // Types each character as a key press carrying its text, so characters without a key of
    // their own reach the widget as a keyboard's input method delivers them.
    static void typeText(QWidget *widget, const QString &text) {
        for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

protected:
    QTemporaryDir folder;
    plat::ScriptedUserInteraction *user = nullptr;
};
