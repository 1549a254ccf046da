#pragma once
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

// The clipart folders under the data folder and the thumbnails of their pictures.
namespace veltora::clipart {

// Files larger than this, or pictures of more pixels, are not read for thumbnails.
inline constexpr qint64 MaxFileBytes = 32 * 1024 * 1024;
inline constexpr qint64 MaxPixels = 40'000'000;

// The subfolders of the data folder's "clipart" folder (the name matched without regard to
// case), sorted; none when there is no such folder.
QStringList Folders(const QString &dataDir);
// The full paths of the pictures of a clipart folder that a picture object can hold, sorted by
// name; hidden files are left out.
QStringList Files(const QString &dataDir, const QString &folder);
// Where a picture of the given size goes in a square of side `side`: as large as fits, keeping
// its proportions, centred.
QRect FitRect(QSize picture, int side);
// A square white thumbnail of the picture file; a null image when the file is unreadable,
// too large, or no picture.
QImage MakeThumbnail(const QString &path, int side);

}  // namespace veltora::clipart
