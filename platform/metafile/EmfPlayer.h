#pragma once
#include <QByteArray>

namespace plat {

class MetafileContext;

// Plays the records of an enhanced metafile onto a context whose device space is the
// metafile's reference device.
class EmfPlayer {
public:
    static void play(const QByteArray &bytes, int handleCount, MetafileContext &dc);
};

}  // namespace plat
