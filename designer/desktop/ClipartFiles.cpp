/*
 * Finds the clipart folders and picture files under a data folder and renders square thumbnails of
 * them. Folders and Files both start from clipartDir. MakeThumbnail screens the file's size and
 * suffix, then sends metafiles to the metafile player and everything else to QImageReader. Both
 * paths draw onto a white square, placed by FitRect.
 */
#include "designer/desktop/ClipartFiles.h"

#include "platform/Rounding.h"
#include "platform/metafile/Metafile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace veltora::clipart {

namespace {

// The picture files a picture object takes; a metafile is drawn by our own player.
const QStringList PictureFilters = {QStringLiteral("*.bmp"), QStringLiteral("*.dib"), QStringLiteral("*.wmf"),
                                    QStringLiteral("*.ico"), QStringLiteral("*.gif"), QStringLiteral("*.jpg"),
                                    QStringLiteral("*.jpeg")};

QString clipartDir(const QString &dataDir) {
    const QDir data(dataDir);
    // The first directory matching "clipart" is used; an empty result means there is no clipart at
    // all.
    const QStringList found = data.entryList({QStringLiteral("clipart")}, QDir::Dirs | QDir::NoDotAndDotDot);
    return found.isEmpty() ? QString() : data.filePath(found.front());
}

QImage blankSquare(int side) {
    // RGB32 has no alpha, so the parts FitRect leaves uncovered stay white.
    QImage square(side, side, QImage::Format_RGB32);
    square.fill(Qt::white);
    return square;
}

QImage metafileThumbnail(const QString &path, int side) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Reads at most MaxFileBytes; data that does not parse, or a picture with no size, gives a
    // null image.
    const std::optional<plat::Metafile> metafile = plat::Metafile::fromBytes(file.read(MaxFileBytes));
    if (!metafile || metafile->sizeHiMetric().isEmpty())
        return {};
    QImage square = blankSquare(side);
    QPainter painter(&square);
    painter.setRenderHint(QPainter::Antialiasing);
    metafile->play(painter, FitRect(metafile->sizeHiMetric(), side));
    return square;
}

QImage rasterThumbnail(const QString &path, int side) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // The size comes from the header before decoding, and the product is taken in 64 bits so a
    // huge width times height cannot overflow int.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > MaxPixels)
        return {};
    const QRect target = FitRect(size, side);
    // The decoder scales straight to the target size, so the picture is never held at full size.
    reader.setScaledSize(target.size());
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};
    QImage square = blankSquare(side);
    QPainter(&square).drawImage(target, picture);
    return square;
}

}  // namespace

QStringList Folders(const QString &dataDir) {
    const QString dir = clipartDir(dataDir);
    if (dir.isEmpty())
        return {};
    return QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QStringList Files(const QString &dataDir, const QString &folder) {
    const QString dir = clipartDir(dataDir);
    if (dir.isEmpty() || folder.isEmpty())
        return {};
    QStringList files;
    const QDir pictures(QDir(dir).filePath(folder));
    // The filter has no QDir::Hidden, which is what leaves hidden files out.
    for (const QString &name : pictures.entryList(PictureFilters, QDir::Files, QDir::Name | QDir::IgnoreCase))
        files.append(pictures.filePath(name));
    return files;
}

QRect FitRect(QSize picture, int side) {
    if (picture.isEmpty())
        return {};
    // A picture at least as wide as tall fills the width; a taller one the height.
    if (picture.width() <= picture.height()) {
        // A picture 100 wide by 200 tall in side 64 gives width = round(64*100/200) = 32 at x =
        // 16, so QRect(16, 0, 32, 64). A square picture also takes this branch and fills the whole
        // square.
        const int width = plat::roundInt(double(side) * picture.width() / picture.height());
        return QRect((side - width) / 2, 0, width, side);
    }
    // A picture 200 wide by 100 tall in side 64 gives height 32 at y = 16, so QRect(0, 16, 64,
    // 32).
    const int height = plat::roundInt(double(side) * picture.height() / picture.width());
    return QRect(0, (side - height) / 2, side, height);
}

QImage MakeThumbnail(const QString &path, int side) {
    const QFileInfo info(path);
    if (side <= 0 || !info.isFile() || info.size() > MaxFileBytes)
        return {};
    // Only the suffix picks the metafile path; for other files the reader decides the format from
    // the content.
    if (info.suffix().compare(QStringLiteral("wmf"), Qt::CaseInsensitive) == 0)
        return metafileThumbnail(path, side);
    return rasterThumbnail(path, side);
}

}  // namespace veltora::clipart
