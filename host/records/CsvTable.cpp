#include "host/records/CsvTable.h"

#include "host/records/RecordFile.h"
#include "platform/CodePage.h"
#include "platform/Error.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

namespace {

constexpr QChar kQuote = u'"';

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r';
}

QString decode(QByteArrayView data, CsvTable::Encoding &encoding) {
    if (data.startsWith("\xEF\xBB\xBF")) {
        encoding = CsvTable::Encoding::Utf8;
        return QString::fromUtf8(data.sliced(3));
    }
    const bool ascii = std::all_of(data.begin(), data.end(), [](char c) { return uchar(c) < 0x80; });
    if (!ascii) {
        // Stateless, so a sequence cut off at the end counts as an error too.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8(data);
        if (!utf8.hasError()) {
            encoding = CsvTable::Encoding::Utf8;
            return text;
        }
    }
    encoding = CsvTable::Encoding::Cp1252;
    return plat::fromCp1252(data);
}

// The separator of the header line: semicolon when it occurs more often than comma outside quotes.
QChar detectSeparator(QStringView text) {
    int commas = 0, semicolons = 0;
    bool quoted = false;
    bool inLine = false;  // empty lines before the header do not end it
    for (QChar c : text) {
        if (c == kQuote) {
            quoted = !quoted;
        } else if (!quoted) {
            if (isLineBreak(c) && inLine) break;
            inLine = inLine || !isLineBreak(c);
            if (c == u',') ++commas;
            if (c == u';') ++semicolons;
        }
    }
    return semicolons > commas ? u';' : u',';
}

// Reads records one after the other from the decoded text.
class RecordReader {
public:
    RecordReader(QStringView text, QChar separator) : m_text(text), m_separator(separator) {}

    bool atEnd() const { return m_pos >= m_text.size(); }

    // Appends the next record's cells to out and the end of each to ends. An empty line gives
    // no cell.
    void read(QString &out, std::vector<qsizetype> &ends) {
        if (endLine()) return;
        while (true) {
            readCell(out);
            ends.push_back(out.size());
            if (atEnd() || endLine()) return;
            ++m_pos;  // the separator
        }
    }

private:
    // Consumes a line break (CR, LF or CR LF) at the current position.
    bool endLine() {
        if (atEnd() || !isLineBreak(m_text[m_pos])) return false;
        if (m_text[m_pos] == u'\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\n') ++m_pos;
        ++m_pos;
        return true;
    }

    void readCell(QString &out) {
        if (!atEnd() && m_text[m_pos] == kQuote) {
            ++m_pos;
            while (!atEnd()) {
                const qsizetype quote = m_text.indexOf(kQuote, m_pos);
                const qsizetype stop = quote < 0 ? m_text.size() : quote;
                out.append(m_text.sliced(m_pos, stop - m_pos));
                m_pos = stop;
                if (atEnd()) break;  // an unclosed quote takes the rest of the text
                if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == kQuote) {
                    out.append(kQuote);
                    m_pos += 2;
                } else {
                    ++m_pos;
                    break;
                }
            }
        }
        // Plain text, or whatever follows a closing quote, up to the separator or the line's end.
        const qsizetype start = m_pos;
        while (!atEnd() && m_text[m_pos] != m_separator && !isLineBreak(m_text[m_pos])) ++m_pos;
        out.append(m_text.sliced(start, m_pos - start));
    }

    QStringView m_text;
    QChar m_separator;
    qsizetype m_pos = 0;
};

}  // namespace

CsvTable CsvTable::parse(QByteArrayView data) {
    CsvTable table;
    const QString text = decode(data, table.m_encoding);
    table.m_separator = detectSeparator(text);
    RecordReader reader(text, table.m_separator);

    QString header;
    std::vector<qsizetype> headerEnds;
    while (headerEnds.empty() && !reader.atEnd()) reader.read(header, headerEnds);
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
        reader.read(table.m_text, rowEnds);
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
