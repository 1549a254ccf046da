/*
 * Describes the two record layouts as tables of fields, each with a byte offset and a slot width,
 * and converts between record bytes and text. value reads a slot up to its first NUL as code page
 * 1252. setValue writes code page 1252 text cut short enough to keep a terminating NUL. The two
 * layouts are built once as function statics inside of.
 */
#include "host/records/RecordLayout.h"

#include "platform/CodePage.h"

namespace {

// Offsets chain: each is the previous offset plus its width, for example Cidade at 102 = 51 + 51.
// The last slot ends at 310 + 51 = 361, the people record length. In every entry here the fourth
// number is one less than the width.
const RecordField kPersonFields[] = {
    {"Nome", 0, 51, 50, "Nome"},
    {"Endereco", 51, 51, 50, "Endereço"},
    {"Cidade", 102, 26, 25, "Cidade"},
    {"Estado", 128, 3, 2, "Estado"},
    {"Cep", 131, 10, 9, "CEP"},
    {"Telefone", 141, 16, 15, "Telefone"},
    {"Campo1", 157, 51, 50, "Campo1"},
    {"Campo2", 208, 51, 50, "Campo2"},
    {"Campo3", 259, 51, 50, "Campo3"},
    {"Campo4", 310, 51, 50, "Campo4"},
};

// Copias starts at 348, the older product length, and ends at 348 + 11 = 359, so older records end
// exactly where it begins.
const RecordField kProductFields[] = {
    {"Codigo", 0, 31, 20, "Código"},
    {"Descricao", 31, 101, 100, "Descrição"},
    {"Almoxarifado", 132, 31, 30, "Almoxarifado"},
    {"Familia", 163, 31, 30, "Família"},
    {"Sub-Familia", 194, 31, 30, "Sub-Família"},
    {"Localizacao", 225, 21, 20, "Localização"},
    {"Campo1", 246, 51, 50, "Campo1"},
    {"Campo2", 297, 51, 50, "Campo2"},
    {"Copias", 348, 11, 10, "Cópias"},
};

char asciiLower(QChar c) {
    const char16_t u = c.unicode();
    // Only A to Z are lowered. Every other code unit passes through unchanged.
    return char(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u);
}

bool equalsIgnoringAsciiCase(QStringView a, const char *b) {
    const qsizetype n = qstrlen(b);
    if (a.size() != n) return false;
    for (qsizetype i = 0; i < n; ++i) {
        // Any non-ASCII character fails the match, so "Código" does not find the "Codigo" field.
        if (a[i].unicode() > 0x7F || asciiLower(a[i]) != asciiLower(QLatin1Char(b[i]))) return false;
    }
    return true;
}

}  // namespace

RecordLayout::RecordLayout(RecordKind kind, const char *magic, int recordLength, std::span<const RecordField> fields)
    : FKind(kind), FMagic(magic), FRecordLength(recordLength), FFields(fields) {}

const RecordLayout &RecordLayout::of(RecordKind kind) {
    static const RecordLayout people(RecordKind::People, "KVPE", 361, kPersonFields);
    static const RecordLayout products(RecordKind::Products, "KVPR2", 359, kProductFields);
    // Any kind other than People gets the products layout.
    return kind == RecordKind::People ? people : products;
}

QByteArray RecordLayout::header() const {
    QByteArray h(FMagic);
    // The magic is padded with NULs to the 6-byte header: "KVPR2" gains one NUL and "KVPE" two.
    h.resize(6, '\0');
    return h;
}

QStringList RecordLayout::fieldNames() const {
    QStringList names;
    for (const RecordField &f : FFields) names << QString::fromLatin1(f.name);
    return names;
}

int RecordLayout::fieldIndex(QStringView name) const {
    for (int i = 0; i < fieldCount(); ++i)
        if (equalsIgnoringAsciiCase(name, FFields[i].name)) return i;
    return -1;
}

QString RecordLayout::value(QByteArrayView record, int index) const {
    const RecordField &f = FFields[index];
    // Clamping makes a short record give empty or partial text instead of reading past its end.
    QByteArrayView slot = record.sliced(qMin<qsizetype>(f.offset, record.size()));
    slot = slot.first(qMin<qsizetype>(f.width, slot.size()));
    const qsizetype end = slot.indexOf('\0');
    return plat::fromCp1252(end < 0 ? slot : slot.first(end));
}

void RecordLayout::setValue(QByteArray &record, int index, QStringView value) const {
    const RecordField &f = FFields[index];
    // Keeping at most width - 1 bytes leaves room for a NUL; Estado, 3 wide, stores 2 bytes at
    // most. An embedded NUL cuts the text, since value stops at the first NUL anyway.
    QByteArray bytes = plat::toCp1252(value).left(f.width - 1);
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0) bytes.truncate(nul);
    bytes.resize(f.width, '\0');
    // A short record is grown to the full length first, so replace always writes inside it.
    if (record.size() < FRecordLength) record.resize(FRecordLength, '\0');
    record.replace(f.offset, f.width, bytes);
}
