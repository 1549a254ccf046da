#include "designer/dialogs/TOpenDocDialog.h"

#include "designer/desktop/TDesignSurface.h"
#include "designer/dialogs/TDocPreview.h"
#include "designer/model/TObjectManager.h"
#include "designer/printing/TLayoutManager.h"
#include "platform/DecimalText.h"
#include "platform/widgets/FileDialogColumns.h"
#include "platform/widgets/FileTypeNames.h"

#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QToolTip>
#include <QVBoxLayout>

namespace veltora {

TOpenDocDialog::TOpenDocDialog(QWidget *parent) : QFileDialog(parent) {
    // The preview pane lives inside the dialog, which only the toolkit's own dialog allows.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    plat::fitFileDialogColumns(*this);
    plat::FileTypeNames::apply(*this);

    PicturePanel = new QFrame(this);
    PicturePanel->setObjectName(QStringLiteral("PicturePanel"));
    PictureLabel = new QLabel(PicturePanel);
    PictureLabel->setObjectName(QStringLiteral("PictureLabel"));
    PictureLabel->setAlignment(Qt::AlignCenter);
    PaintPanel = new QFrame(PicturePanel);
    PaintPanel->setObjectName(QStringLiteral("PaintPanel"));
    PaintPanel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    PaintPanel->setAutoFillBackground(true);
    // The white label shows its outline on a grey panel, big enough to read its texts.
    QPalette grey = PaintPanel->palette();
    grey.setColor(QPalette::Window, grey.color(QPalette::Mid));
    PaintPanel->setPalette(grey);
    PaintPanel->setMinimumSize(280, 280);
    auto *pane = new QVBoxLayout(PicturePanel);
    pane->setContentsMargins(6, 6, 6, 6);
    pane->addWidget(PictureLabel);
    pane->addWidget(PaintPanel, 1);
    // Beside the standard controls, over all their rows.
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(PicturePanel, 0, grid->columnCount(), grid->rowCount(), 1);

    // Wide enough for the folder box and the list's name, size and type columns beside the preview.
    QSize size = QSize(900, 480).expandedTo(sizeHint());
    if (const QScreen *screen = this->screen()) size = size.boundedTo(screen->availableSize() * 9 / 10);
    resize(size);

    connect(this, &QFileDialog::currentChanged, this, &TOpenDocDialog::PreviewFile);
    connect(this, &QDialog::finished, this, [] { QToolTip::hideText(); });
}

TOpenDocDialog::~TOpenDocDialog() = default;

void TOpenDocDialog::showEvent(QShowEvent *event) {
    FPreview.reset();
    FPreview = std::make_unique<TDocPreview>(PaintPanel);
    FPreview->Panel().setObjectName(QStringLiteral("PreviewPanel"));
    FPreview->Manager().ZoomToRect(PaintPanel->contentsRect().adjusted(0, 0, -4, -4));
    PictureLabel->clear();
    QFileDialog::showEvent(event);
}

void TOpenDocDialog::PreviewFile(const QString &fileName) {
    if (!FPreview) return;
    if (!FPreview->Load(fileName)) {
        PictureLabel->clear();
        FPreview->Panel().hide();
        return;
    }
    const TLayoutManager &layout = FPreview->Manager().Layout();
    PictureLabel->setText(plat::formatFixed(layout.PageWidth, 2) + QStringLiteral(" x ") +
                          plat::formatFixed(layout.PageHeight, 2));
    FPreview->PlaceCentred(PaintPanel->contentsRect());
}

bool TOpenDocDialog::Execute() {
    if (exec() != QDialog::Accepted) return false;
    // The caller asks for the data source of the file chosen, which a typed name never previewed.
    PreviewFile(FileName());
    return true;
}

QString TOpenDocDialog::FileName() const { return selectedFiles().value(0); }

int TOpenDocDialog::DataSourceKind() const { return FPreview ? FPreview->Manager().DataSourceKind() : 255; }

}  // namespace veltora
