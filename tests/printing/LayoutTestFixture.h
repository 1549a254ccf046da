#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <initializer_list>

namespace layout_test {

// A program folder of its own for the duration of a test: the catalogue files and "Layout.ini" a
// test writes there are what the layout code sees. The build's program folder comes back after.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

    QString path(const QString &name) const;
    void write(const QString &name, const QByteArray &bytes) const;
    // Reads "Layout.ini" and the catalogue again (after the test wrote its files).
    static void reload();

private:
    QTemporaryDir FDir;
};

// The record layout most tests use: a 30-character name and the geometry keys.
extern const char *const kLayoutIni;
inline constexpr int kRecordLength = 75;

// A catalogue header: code, shape and name padded to their fixed widths, then a line end.
QByteArray header(const QByteArray &code, const QByteArray &shape, const QByteArray &name);
// A record of the standard layout (without its line end): name, margins, size, gaps, NumCol,
// landscape flag and continuous flag.
QByteArray record(const QByteArray &name, const QByteArray &marginLeft, const QByteArray &marginTop,
                  const QByteArray &width, const QByteArray &height, const QByteArray &columnGap,
                  const QByteArray &rowGap, const QByteArray &numCol, char landscape = '0',
                  char continuous = '0');
// Fixed-width fields in order.
QByteArray fields(std::initializer_list<std::pair<QByteArray, int>> values);

}  // namespace layout_test
