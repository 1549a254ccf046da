#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace plat {

// Little-endian reads over a byte buffer. Every read checks what is left first; a read past the
// end throws plat::Error with the message the caller chose (a file format's own message).
class BinaryReader {
public:
    BinaryReader(QByteArray data, QString truncatedMessage);
    static BinaryReader fromFile(const QString &path, const QString &errorMessage);

    int8_t readInt8();
    uint8_t readUInt8();
    int16_t readInt16();
    uint16_t readUInt16();
    int32_t readInt32();
    uint32_t readUInt32();
    double readDouble();
    QByteArray readBytes(qint64 count);  // a negative count fails like a short read
    void skip(qint64 count);

    qint64 pos() const { return FPos; }
    void seek(qint64 pos);
    qint64 size() const { return FData.size(); }
    qint64 remaining() const { return FData.size() - FPos; }
    bool atEnd() const { return FPos >= FData.size(); }
    const QByteArray &data() const { return FData; }
    [[noreturn]] void fail() const;

private:
    const char *take(qint64 count);

    QByteArray FData;
    QString FMessage;
    qint64 FPos = 0;
};

// Little-endian writes into a growing byte buffer.
class BinaryWriter {
public:
    void writeInt8(int8_t v) { FData.append(static_cast<char>(v)); }
    void writeUInt8(uint8_t v) { FData.append(static_cast<char>(v)); }
    void writeInt16(int16_t v) { put(static_cast<uint16_t>(v), 2); }
    void writeUInt16(uint16_t v) { put(v, 2); }
    void writeInt32(int32_t v) { put(static_cast<uint32_t>(v), 4); }
    void writeUInt32(uint32_t v) { put(v, 4); }
    void writeDouble(double v);
    void writeBytes(QByteArrayView bytes) { FData.append(bytes); }

    qint64 pos() const { return FData.size(); }
    const QByteArray &data() const { return FData; }
    QByteArray &data() { return FData; }

private:
    void put(uint64_t v, int bytes);
    QByteArray FData;
};

}  // namespace plat
