#pragma once
#include <QTextBrowser>

namespace veltora {

// The help window's page view. The guide is written for any browser; what this view's HTML
// subset lacks is made up here: a figure becomes a picture in a paragraph of its own with its
// caption under it, and a picture wider than the page shrinks to the page's width, whatever the
// window's size and the screen's scale.
class THelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit THelpBrowser(QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &name) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void FitPictures();
};

}  // namespace veltora
