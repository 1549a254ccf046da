#include "host/sources/DelimitedFileSource.h"

#include "host/sources/SourceError.h"
#include "platform/CodePage.h"

#include <QFile>
#include <QSet>

DelimitedFileSource::DelimitedFileSource(const SourceDefinition &definition) {
    QFile file(definition.file);
    if (!file.open(QIODevice::ReadOnly)) throw sourceError(definition.name, QStringLiteral("%1: %2").arg(definition.file, file.errorString()));
    const uchar *mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr;
    if (mapped) {
        parse(QByteArrayView(reinterpret_cast<const char *>(mapped), file.size()), definition);
    } else {
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) throw sourceError(definition.name, QStringLiteral("%1: %2").arg(definition.file, file.errorString()));
        parse(bytes, definition);
    }
}

DelimitedFileSource::DelimitedFileSource(QByteArrayView bytes, const SourceDefinition &definition) {
    parse(bytes, definition);
}

void DelimitedFileSource::parse(QByteArrayView bytes, const SourceDefinition &definition) {
    if (definition.encoding == u"UTF-8") {
        m_encoding = csv::Encoding::Utf8;
        m_text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes);
    } else if (definition.encoding == u"Windows-1252") {
        m_encoding = csv::Encoding::Cp1252;
        m_text = plat::fromCp1252(bytes);
    } else {
        m_text = csv::decode(bytes, m_encoding);
    }
    m_separator = definition.separator.size() == 1 ? definition.separator.front() : csv::detectSeparator(m_text);

    csv::RecordReader reader(m_text, m_separator);
    std::vector<qsizetype> ends;
    QStringList header;
    bool wantHeader = definition.header;
    while (!reader.atEnd()) {
        const qsizetype start = reader.position();
        ends.clear();
        reader.read(nullptr, &ends);
        if (ends.empty()) continue;  // an empty line
        if (wantHeader) {
            header = csv::RecordReader(m_text, m_separator, start).cells();
            wantHeader = false;
            continue;
        }
        m_fields.resize(qMax(m_fields.size(), qsizetype(ends.size())));
        m_rows.push_back(start);
    }
    m_fields.resize(qMax(m_fields.size(), header.size()));
    QSet<QString> taken;
    for (qsizetype c = 0; c < m_fields.size(); ++c) {
        QString name = header.value(c).trimmed();
        if (name.isEmpty() || taken.contains(name.toUpper())) name = QStringLiteral("Coluna%1").arg(c + 1);
        taken.insert(name.toUpper());
        m_fields[c] = name;
    }
}

QStringList DelimitedFileSource::row(qint64 index) {
    if (index < 0 || index >= rowCount()) return {};
    QStringList cells = csv::RecordReader(m_text, m_separator, m_rows[size_t(index)]).cells();
    cells.resize(m_fields.size());
    return cells;
}
