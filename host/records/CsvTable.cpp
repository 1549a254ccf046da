/*
 * Parses a delimited text file into a CsvTable. It decodes the bytes, detects the separator, and
 * takes the first record with cells as the header. All later rows' cells go back to back into
 * FText, and each cell's end offset goes into FEnds. cell() then rebuilds a cell from two
 * neighbouring end offsets.
 */
#include "host/records/CsvTable.h"

#include "host/records/RecordFile.h"
#include "platform/Error.h"

#include <QFile>


CsvTable CsvTable::parse(QByteArrayView data) {
    CsvTable table;
    const QString text = csv::decode(data, table.FEncoding);
    table.FSeparator = csv::detectSeparator(text);
    csv::RecordReader reader(text, table.FSeparator);

    QString header;
    std::vector<qsizetype> headerEnds;
    while (headerEnds.empty() && !reader.atEnd()) reader.read(&header, &headerEnds);
    table.FColumnCount = int(headerEnds.size());
    qsizetype start = 0;
    for (int c = 0; c < table.FColumnCount; ++c) {
        const QString name = QStringView(header).sliced(start, headerEnds[c] - start).trimmed().toString();
        start = headerEnds[c];
        // A skipped name still keeps its position, so FColumnCount counts every header cell, and
        // the column numbers match cell positions.
        if (name.isEmpty() || table.FColumns.contains(name.toUpper())) continue;
        table.FColumns.insert(name.toUpper(), c);
        table.FFieldNames << name;
    }

    table.FText.reserve(text.size());
    std::vector<qsizetype> rowEnds;
    while (!reader.atEnd()) {
        rowEnds.clear();
        reader.read(&table.FText, &rowEnds);
        if (rowEnds.empty()) continue;
        const size_t columns = size_t(table.FColumnCount);
        if (rowEnds.size() > columns) {
            // Extra cells are dropped. With 3 columns and a row of 5 cells, the text is cut at
            // rowEnds[2] and only three ends are kept.
            table.FText.truncate(rowEnds[columns - 1]);
            rowEnds.resize(columns);
        }
        // Short rows are padded with empty cells. With 3 columns and a row of 2, one end equal to
        // the text's size is added, giving a zero-length cell.
        rowEnds.resize(columns, table.FText.size());
        table.FEnds.insert(table.FEnds.end(), rowEnds.begin(), rowEnds.end());
    }
    table.FText.squeeze();
    return table;
}

CsvTable CsvTable::read(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw plat::Error(RecordFile::openErrorMessage(path));
    return parse(file.readAll());
}

int CsvTable::column(QStringView name) const {
    return FColumns.value(name.toString().toUpper(), -1);
}

QStringView CsvTable::cell(qsizetype row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= FColumnCount) return {};
    const qsizetype index = row * FColumnCount + column;
    // A cell starts where the previous one ended. With 3 columns, row 1 column 2 is index 5,
    // running from FEnds[4] to FEnds[5].
    const qsizetype start = index == 0 ? 0 : FEnds[size_t(index - 1)];
    return QStringView(FText).sliced(start, FEnds[size_t(index)] - start);
}
