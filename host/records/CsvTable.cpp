#include "host/records/CsvTable.h"

#include "host/records/RecordFile.h"
#include "platform/Error.h"

#include <QFile>


CsvTable CsvTable::parse(QByteArrayView data) {
    CsvTable table;
    const QString text = csv::decode(data, table.m_encoding);
    table.m_separator = csv::detectSeparator(text);
    csv::RecordReader reader(text, table.m_separator);

    QString header;
    std::vector<qsizetype> headerEnds;
    while (headerEnds.empty() && !reader.atEnd()) reader.read(&header, &headerEnds);
    table.m_columnCount = int(headerEnds.size());
    qsizetype start = 0;
    for (int c = 0; c < table.m_columnCount; ++c) {
        const QString name = QStringView(header).sliced(start, headerEnds[c] - start).trimmed().toString();
        start = headerEnds[c];
        if (name.isEmpty() || table.m_columns.contains(name.toUpper())) continue;
        table.m_columns.insert(name.toUpper(), c);
        table.m_fieldNames << name;
    }

    table.m_text.reserve(text.size());
    std::vector<qsizetype> rowEnds;
    while (!reader.atEnd()) {
        rowEnds.clear();
        reader.read(&table.m_text, &rowEnds);
        if (rowEnds.empty()) continue;
        const size_t columns = size_t(table.m_columnCount);
        if (rowEnds.size() > columns) {
            table.m_text.truncate(rowEnds[columns - 1]);
            rowEnds.resize(columns);
        }
        rowEnds.resize(columns, table.m_text.size());
        table.m_ends.insert(table.m_ends.end(), rowEnds.begin(), rowEnds.end());
    }
    table.m_text.squeeze();
    return table;
}

CsvTable CsvTable::read(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw plat::Error(RecordFile::openErrorMessage(path));
    return parse(file.readAll());
}

int CsvTable::column(QStringView name) const {
    return m_columns.value(name.toString().toUpper(), -1);
}

QStringView CsvTable::cell(qsizetype row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columnCount) return {};
    const qsizetype index = row * m_columnCount + column;
    const qsizetype start = index == 0 ? 0 : m_ends[size_t(index - 1)];
    return QStringView(m_text).sliced(start, m_ends[size_t(index)] - start);
}
