#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <span>

// The two kinds of database; the values are those the editor's notebook pages and the data
// connection use (0 people, 1 products).
enum class RecordKind { People = 0, Products = 1 };

// One fixed-width slot of a record: a NUL-terminated code page 1252 string.
struct RecordField {
    const char *name;   // the field name the designer merges ("Nome", "Codigo")
    int offset;
    int width;          // slot width in bytes; a value fills at most width - 1 of them
    int boxMaxLength;   // characters the editor's box accepts
    const char *label;  // the editor's caption beside the box (UTF-8)
};

// The record layout of one kind: its header, record length and fields in file order.
class RecordLayout {
public:
    static const RecordLayout &of(RecordKind kind);

    RecordKind kind() const { return FKind; }
    int recordLength() const { return FRecordLength; }
    // The 6 header bytes written for this kind ("KVPE" or "KVPR2", padded with NUL bytes).
    QByteArray header() const;

    int fieldCount() const { return int(FFields.size()); }
    const RecordField &field(int index) const { return FFields[index]; }
    QStringList fieldNames() const;
    // The field whose name equals the given one ignoring the case of ASCII letters; -1 if none.
    int fieldIndex(QStringView name) const;

    // A record of this kind with every byte zero.
    QByteArray emptyRecord() const { return QByteArray(FRecordLength, '\0'); }
    // The bytes before the first NUL of the slot (the whole slot when it has none).
    QString value(QByteArrayView record, int index) const;
    // Writes the value cut to width - 1 bytes and zero-fills the rest of the slot.
    void setValue(QByteArray &record, int index, QStringView value) const;

private:
    RecordLayout(RecordKind kind, const char *magic, int recordLength, std::span<const RecordField> fields);

    RecordKind FKind;
    const char *FMagic;
    int FRecordLength;
    std::span<const RecordField> FFields;
};
