/*
 * Loads a delimited text file, or bytes already read, as rows. parse decodes the bytes once into
 * FText and rejects data that is not text. It then settles the separator and walks every record
 * with csv::RecordReader, keeping only where each record starts and how many cells it has. row and
 * copies later start a fresh reader at a stored offset, so a record's cells are split only when
 * asked for.
 */
#include "host/sources/DelimitedFileSource.h"

#include "host/sources/SourceError.h"
#include "platform/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

plat::Error notText(const SourceDefinition &definition) {
    // Names only the file, without its folder; a source built from bytes has no file and is named
    // by the source's name.
    const QString file = definition.file.isEmpty() ? definition.name : QFileInfo(definition.file).fileName();
    return sourceError(definition.name, QStringLiteral("O arquivo %1 não é um arquivo de texto.").arg(file));
}

}  // namespace

DelimitedFileSource::DelimitedFileSource(const SourceDefinition &definition) {
    // A pipe or a device would never end, or never answer.
    const QFileInfo info(definition.file);
    // A path that does not exist passes this check and fails in open below, with the system's own
    // message.
    if (info.exists() && !info.isFile()) throw notText(definition);
    QFile file(definition.file);
    if (!file.open(QIODevice::ReadOnly)) throw sourceError(definition.name, QStringLiteral("%1: %2").arg(definition.file, file.errorString()));
    // An empty file is not mapped, and a map that fails gives null; both cases fall back to
    // readAll.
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
        FEncoding = csv::Encoding::Utf8;
        FText = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes);
    } else if (definition.encoding == u"Windows-1252") {
        FEncoding = csv::Encoding::Cp1252;
        FText = plat::fromCp1252(bytes);
    } else {
        FText = csv::decode(bytes, FEncoding);
    }
    // Checks the raw bytes in the chosen encoding, so an encoding given in the definition still
    // rejects binary data.
    if (!csv::isText(bytes, FEncoding)) throw notText(definition);
    // A separator setting of any length other than one, empty included, means the separator is
    // detected.
    FSeparator = definition.separator.size() == 1 ? definition.separator.front() : csv::detectSeparator(FText);

    csv::RecordReader reader(FText, FSeparator);
    std::vector<qsizetype> ends;
    QStringList header;
    bool wantHeader = definition.header;
    while (!reader.atEnd()) {
        const qsizetype start = reader.position();
        ends.clear();
        // With no out the record is only passed over; the number of cell ends is the record's
        // width.
        reader.read(nullptr, &ends);
        if (ends.empty()) continue;  // an empty line
        if (wantHeader) {
            // The header record is read again from its start to get its cell texts.
            header = csv::RecordReader(FText, FSeparator, start).cells();
            wantHeader = false;
            continue;
        }
        // Fields grow to the widest record, so a row with extra cells keeps them.
        FFields.resize(qMax(FFields.size(), qsizetype(ends.size())));
        FRows.push_back(start);
    }
    FFields.resize(qMax(FFields.size(), header.size()));
    QSet<QString> taken;
    for (qsizetype c = 0; c < FFields.size(); ++c) {
        QString name = header.value(c).trimmed();
        // Example: the header Nome,,nome gives Nome, Coluna2 and Coluna3, because names are
        // compared upper-cased.
        if (name.isEmpty() || taken.contains(name.toUpper())) name = QStringLiteral("Coluna%1").arg(c + 1);
        taken.insert(name.toUpper());
        FFields[c] = name;
    }
}

bool DelimitedFileSource::headerDetected() const {
    return csv::detectHeader(FText, FSeparator);
}

QStringList DelimitedFileSource::row(qint64 index) {
    if (index < 0 || index >= rowCount()) return {};
    QStringList cells = csv::RecordReader(FText, FSeparator, FRows[size_t(index)]).cells();
    // Pads a shorter record with empty values, so every row has one value per field.
    cells.resize(FFields.size());
    return cells;
}

std::vector<int> DelimitedFileSource::copies(int column) {
    std::vector<int> result;
    result.reserve(FRows.size());
    for (const qsizetype start : FRows) result.push_back(copiesOf(csv::RecordReader(FText, FSeparator, start).cell(column)));
    return result;
}
