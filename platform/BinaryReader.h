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

    qint64 pos() const { return m_pos; }
    void seek(qint64 pos);
    qint64 size() const { return m_data.size(); }
    qint64 remaining() const { return m_data.size() - m_pos; }
    bool atEnd() const { return m_pos >= m_data.size(); }
    const QByteArray &data() const { return m_data; }
    [[noreturn]] void fail() const;

private:
    const char *take(qint64 count);

    QByteArray m_data;
    QString m_message;
    qint64 m_pos = 0;
};

// Little-endian writes into a growing byte buffer.
class BinaryWriter {
public:
    void writeInt8(int8_t v) { m_data.append(static_cast<char>(v)); }
    void writeUInt8(uint8_t v) { m_data.append(static_cast<char>(v)); }
    void writeInt16(int16_t v) { put(static_cast<uint16_t>(v), 2); }
    void writeUInt16(uint16_t v) { put(v, 2); }
    void writeInt32(int32_t v) { put(static_cast<uint32_t>(v), 4); }
    void writeUInt32(uint32_t v) { put(v, 4); }
    void writeDouble(double v);
    void writeBytes(QByteArrayView bytes) { m_data.append(bytes); }

    qint64 pos() const { return m_data.size(); }
    const QByteArray &data() const { return m_data; }
    QByteArray &data() { return m_data; }

private:
    void put(uint64_t v, int bytes);
    QByteArray m_data;
};

}  // namespace plat
