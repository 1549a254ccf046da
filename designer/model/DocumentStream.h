#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>

namespace plat {
class BinaryReader;
class BinaryWriter;
}  // namespace plat

// Pieces of the document file shared by the manager and the objects' records.
namespace veltora::docstream {

// The current generation and the older one, which is still read.
inline constexpr char CurrentMagic[] = "ZOZEDUREVCM";
inline constexpr char OlderMagic[] = "ZOZEDUREV1.";
inline constexpr int MagicSize = 11;
inline constexpr int VersionFieldSize = 2;
inline constexpr int32_t CurrentVersion = 4;
// The common part of an object record, without its kind record, in each generation.
inline constexpr int CommonRecordSize = 115;
inline constexpr int OlderCommonRecordSize = 99;
// The font name's fixed field: at most FontNameLength characters and a NUL.
inline constexpr int FontNameLength = 50;

QString fileInvalidMessage();     // the file cannot be opened
QString readErrorMessage();       // anything wrong inside it
QString olderFormatMessage();     // an older file whose magic is wrong

// The version number of a version field: its characters up to the first NUL as a decimal
// number; none when they are not one.
std::optional<int32_t> versionNumber(QByteArrayView field);

// Length-prefixed byte strings. Readers refuse negative lengths and lengths beyond what is left
// before anything is allocated; writers refuse contents the length field cannot hold, with a
// message naming the limit, rather than write a record that reads back wrong.
QByteArray readInt16Prefixed(plat::BinaryReader &stream);
QByteArray readUInt16Prefixed(plat::BinaryReader &stream);
QByteArray readInt32Prefixed(plat::BinaryReader &stream);
void writeInt16Prefixed(plat::BinaryWriter &stream, QByteArrayView bytes);
void writeUInt16Prefixed(plat::BinaryWriter &stream, QByteArrayView bytes);
void writeInt32Prefixed(plat::BinaryWriter &stream, QByteArrayView bytes);

// The font name field: NUL-terminated in FontNameLength + 1 bytes.
QString readFontName(plat::BinaryReader &stream);
void writeFontName(plat::BinaryWriter &stream, const QString &name);

}  // namespace veltora::docstream
