#pragma once
#include <QRect>
#include <QString>
#include <memory>

class QWidget;

namespace veltora {

class TDesignSurface;
class TObjectManager;

// A document shown read-only on a panel: its own object manager drawing on a surface widget.
class TDocPreview {
public:
    // A document file larger than this is not previewed: the preview reads the whole file, and a
    // folder of templates or a mistaken pick must not make the dialog hold hundreds of megabytes.
    static constexpr qint64 MaxFileSize = 32 * 1024 * 1024;

    explicit TDocPreview(QWidget *panelParent);
    ~TDocPreview();

    TDesignSurface &Panel() const { return *FPanel; }
    TObjectManager &Manager() const { return *FManager; }

    // Loads the file into the preview; false (with an empty document) when it is not a regular
    // file within MaxFileSize or does not read as a document.
    bool Load(const QString &fileName);
    void Clear();
    // Sizes the panel to the label at the manager's zoom, centres it in frame, shows it and
    // answers where it went.
    QRect PlaceCentred(const QRect &frame);

private:
    TDesignSurface *FPanel;  // owned by its parent widget
    std::unique_ptr<TObjectManager> FManager;
};

}  // namespace veltora
