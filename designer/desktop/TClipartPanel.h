#pragma once
#include "designer/desktop/TClipartThumbs.h"

#include <QWidget>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <functional>

class QComboBox;
class QDrag;
class QLabel;
class QScrollArea;

namespace veltora {

// The inside of the "Clips" panel: a strip of thumbnails of the pictures in one clipart folder, to
// drag onto the page. Its contents are read when it is first shown.
class TClipartPanel : public QWidget {
    Q_OBJECT
public:
    // Cells are StripHeight pixels square; the thumbnails inside them 4 pixels less.
    static constexpr int StripHeight = 56;

    explicit TClipartPanel(QWidget *parent = nullptr, const QString &dataDir = {});

    // Reads the folder list (once) and shows the first folder.
    void ShowClipartPanel();
    // Lists the files of a folder in the strip.
    void ChooseFolder(const QString &folder);

    const QStringList &ClipFiles() const { return FClipFiles; }
    const TClipartThumbs &Thumbs() const { return FThumbs; }
    // Runs a drag the strip started; replaced by tests, which cannot run the drag's own loop.
    std::function<void(QDrag *)> FExecDrag;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void ComboBox2Click(int index);
    void PaintBox3Paint();
    void PaintBox3MouseMove(QPoint pos);
    void PaintBox3StartDrag(QPoint pos);
    void TipTimerTimer();
    // The entry under a point of the strip; -1 beyond the last.
    int EntryAt(QPoint pos) const;
    // Makes the thumbnails of the cells in view (and a few beyond), dropping files that turned out
    // not to be readable pictures.
    void RefreshThumbs();
    // The strip's width and the names it offers follow the list of files.
    void ResizeStrip();

    QString FDataDir;
    QStringList FClipFiles;
    TClipartThumbs FThumbs;
    bool FFoldersLoaded = false;
    QComboBox *FFolders;
    QLabel *FName;
    QScrollArea *FScroller;
    QWidget *FStrip;
    QTimer FTipTimer;
    QPoint FPressPos;
    bool FPressed = false;
};

}  // namespace veltora
