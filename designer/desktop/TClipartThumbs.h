#pragma once
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

namespace veltora {

// The thumbnails of the cliparts in view, made when first needed and freed when out of view.
// Keyed by the file's full path.
class TClipartThumbs {
public:
    struct Thumb {
        QString FileName;
        QImage Bitmap;  // null for a file that could not be read
        bool Used = false;
    };

    // Keeps the thumbnails of files[first .. last] (clamped to the list) at the given side,
    // making those missing, and frees every other one. A change of side remakes them all.
    void Refresh(const QStringList &files, int first, int last, int side);
    // The thumbnail of a file, when kept; a null image for a file that could not be read.
    const Thumb *Find(const QString &path) const;
    size_t Count() const { return FThumbs.size(); }
    // How many thumbnails were made since the start.
    int MadeCount() const { return FMade; }
    void Clear() { FThumbs.clear(); }

private:
    std::vector<Thumb> FThumbs;
    int FSide = 0;
    int FMade = 0;
};

}  // namespace veltora
