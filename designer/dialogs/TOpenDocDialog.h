#pragma once
#include <QFileDialog>
#include <memory>

class QFrame;
class QLabel;

namespace veltora {

class TDocPreview;

// The file-open dialog with a pane that previews the selected document and shows its sheet size.
class TOpenDocDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit TOpenDocDialog(QWidget *parent = nullptr);
    ~TOpenDocDialog() override;
    bool Execute();                          // modal; true when a file was chosen
    QString FileName() const;
    int DataSourceKind() const;              // of the document shown in the preview

    // Shows the file in the preview; anything that is not a readable document empties it.
    void PreviewFile(const QString &fileName);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QFrame *PicturePanel;
    QLabel *PictureLabel;
    QFrame *PaintPanel;
    std::unique_ptr<TDocPreview> FPreview;  // made anew at every showing
};

}  // namespace veltora
