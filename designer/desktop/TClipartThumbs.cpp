/*
 * Caches thumbnails for the files in view. Refresh clears every Used mark, then marks or makes an
 * entry for each file of the clamped range, then erases the unmarked ones. Find looks an entry up
 * by path.
 */
#include "designer/desktop/TClipartThumbs.h"

#include "designer/desktop/ClipartFiles.h"

#include <algorithm>

namespace veltora {

void TClipartThumbs::Refresh(const QStringList &files, int first, int last, int side) {
    if (side != FSide) {
        FThumbs.clear();
        FSide = side;
    }
    for (Thumb &thumb : FThumbs)
        thumb.Used = false;
    // With first 3 and last 10 on five files, only files[3] and files[4] are kept. An empty list
    // keeps none, because last becomes -1.
    first = std::max(first, 0);
    last = std::min<int>(last, files.size() - 1);
    for (int i = first; i <= last; ++i) {
        const auto found = std::find_if(FThumbs.begin(), FThumbs.end(),
                                        [&](const Thumb &t) { return t.FileName == files[i]; });
        if (found != FThumbs.end()) {
            found->Used = true;
            continue;
        }
        FThumbs.push_back({files[i], clipart::MakeThumbnail(files[i], side), true});
        ++FMade;
    }
    std::erase_if(FThumbs, [](const Thumb &t) { return !t.Used; });
}

const TClipartThumbs::Thumb *TClipartThumbs::Find(const QString &path) const {
    const auto found = std::find_if(FThumbs.begin(), FThumbs.end(), [&](const Thumb &t) { return t.FileName == path; });
    return found == FThumbs.end() ? nullptr : &*found;
}

}  // namespace veltora
