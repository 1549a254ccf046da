/*
 * Property page for picture objects. It keeps its own TObj_Image, FPicture, as a working copy.
 * Read loads the object's picture into it. Browse and Paste replace it through TakePicture, which
 * sets FChanged. Apply copies the picture bytes back only when FChanged is set. The preview label
 * and Save both draw FPicture at its natural size on white through Rendered(). The field name,
 * keep-aspect and cut options are copied both ways on each Read and Apply.
 */
#include "designer/dialogs/TObjPageImage.h"

#include "designer/dialogs/TCommandGuard.h"
#include "designer/model/PictureFile.h"
#include "designer/model/TDragObj.h"
#include "platform/Error.h"
#include "platform/SaveFile.h"
#include "platform/UserInteraction.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>

using namespace veltora;

namespace {

// File filter for Browse; its first entry joins every format.
const QString OpenFilter = QStringLiteral(
    "Todas as figuras (*.bmp *.ico *.emf *.wmf *.jpg *.jpeg *.gif *.png *.tif *.tiff *.webp *.svg);;Bitmaps (*.bmp);;"
    "Icons (*.ico);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf);;Gif Images (*.gif);;Jpeg Images (*.jpg *.jpeg);;"
    "Imagens PNG (*.png);;Imagens TIFF (*.tif *.tiff);;Imagens WebP (*.webp);;Desenhos SVG (*.svg)");

// Encodes as BMP in memory; used both for clipboard images stored as ptBitmap and for Save.
QByteArray bitmapBytes(const QImage &image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QPushButton *button(const QString &caption, const QString &name, QWidget *parent) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

TObjPageImage::TObjPageImage(QWidget *parent) : TObjectPage(parent) {
    setObjectName(QStringLiteral("Image"));
    auto *grid = new QGridLayout(this);
    auto *fieldRow = new QHBoxLayout;
    FFieldName = new QLineEdit(this);
    FFieldName->setObjectName(QStringLiteral("FieldName"));
    FFieldName->setAccessibleName(QStringLiteral("Campo"));
    auto *clear = new QToolButton(this);
    clear->setObjectName(QStringLiteral("btnClearField"));
    clear->setText(QStringLiteral("X"));
    clear->setAccessibleName(QStringLiteral("Limpar campo"));
    fieldRow->addWidget(FFieldName);
    fieldRow->addWidget(clear);
    grid->addLayout(fieldRow, 0, 0, 1, 2);

    FBox = new QScrollArea(this);
    FPreview = new QLabel;
    FPreview->setObjectName(QStringLiteral("ImagePreview"));
    FBox->setWidget(FPreview);
    FBox->setMinimumSize(150, 120);
    grid->addWidget(FBox, 1, 0, 4, 1);
    auto *browse = button(QStringLiteral("Procurar..."), QStringLiteral("btnBrowse"), this);
    auto *paste = button(QStringLiteral("Colar"), QStringLiteral("btnPaste"), this);
    FSave = button(QStringLiteral("Salvar..."), QStringLiteral("btnSave"), this);
    grid->addWidget(browse, 1, 1);
    grid->addWidget(paste, 2, 1);
    grid->addWidget(FSave, 3, 1);

    FKeepAspect = new QCheckBox(QStringLiteral("Manter Proporção"), this);
    FKeepAspect->setObjectName(QStringLiteral("KeepAspect"));
    // On by default; Read sets it from the object's Option anyway.
    FKeepAspect->setChecked(true);
    FShadow = new QCheckBox(QStringLiteral("Sombra"), this);
    FShadow->setObjectName(QStringLiteral("ShadowImage"));
    grid->addWidget(FKeepAspect, 5, 0);
    grid->addWidget(FShadow, 6, 0);
    auto *cutRow = new QHBoxLayout;
    cutRow->addWidget(new QLabel(QStringLiteral("Corte:"), this));
    FCutNone = new QRadioButton(QStringLiteral("Nenhum"), this);
    FCutNone->setObjectName(QStringLiteral("CutNone"));
    FCutEllipse = new QRadioButton(QStringLiteral("Elíptico"), this);
    FCutEllipse->setObjectName(QStringLiteral("CutEllipse"));
    // Read changes the cut buttons only for an object with a graphic; otherwise they keep their
    // current state.
    FCutNone->setChecked(true);
    cutRow->addWidget(FCutNone);
    cutRow->addWidget(FCutEllipse);
    cutRow->addStretch();
    grid->addLayout(cutRow, 7, 0, 1, 2);
    grid->setColumnStretch(0, 1);

    // Typed text is forced to upper case, and the cursor is put back because setText moves it to
    // the end. textEdited fires only for user edits, so text set by Read or InsertField stays as
    // given.
    connect(FFieldName, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int cursor = FFieldName->cursorPosition();
        FFieldName->setText(text.toUpper());
        FFieldName->setCursorPosition(cursor);
    });
    veltora::TCommandGuard::Connect(clear, &QToolButton::clicked, FFieldName, &QLineEdit::clear);
    veltora::TCommandGuard::Connect(browse, &QPushButton::clicked, this, &TObjPageImage::Browse);
    veltora::TCommandGuard::Connect(paste, &QPushButton::clicked, this, &TObjPageImage::PasteFromClipboard);
    veltora::TCommandGuard::Connect(FSave, &QPushButton::clicked, this, &TObjPageImage::Save);
}

TObjPageImage::~TObjPageImage() = default;

void TObjPageImage::Read(TDragObj &object) {
    const auto &picture = static_cast<const TObj_Image &>(*object.Data());
    // Reset so that a page which only shows the picture never rewrites the object's bytes.
    FChanged = false;
    FPicture.ClearPicture();
    if (picture.HasGraphic()) {
        (picture.OvalCut() ? FCutEllipse : FCutNone)->setChecked(true);
        try {
            FPicture.LoadPictureData(picture.PictureType(), picture.PictureData());
        } catch (const plat::Error &) {
            // When the bytes fail to load, the picture is cleared here.
            FPicture.ClearPicture();  // shown as none; the object keeps its bytes unless replaced
        }
        FPicture.PictureChanged();
        // The natural size comes from the object, not from the loaded data, and Rendered() sizes
        // its image by it.
        FPicture.SetNaturalSize(picture.NaturalWidth(), picture.NaturalHeight());
    }
    ShowPicture();
    // Only an Option of 1 checks the box; any other value leaves it unchecked.
    FKeepAspect->setChecked(picture.Option() == 1);
    FFieldName->setText(picture.FieldName());
}

void TObjPageImage::Apply(TDragObj &object) {
    auto &picture = static_cast<TObj_Image &>(*object.Data());
    // Only a picture taken through Browse or Paste is copied, so an object whose bytes failed to
    // load in Read keeps them.
    if (FChanged) {
        picture.LoadPictureData(FPicture.PictureType(), FPicture.PictureData());
        picture.PictureChanged();
    }
    picture.SetOption(FKeepAspect->isChecked() ? 1 : 0);
    picture.SetFieldName(FFieldName->text());
    picture.SetOvalCut(FCutEllipse->isChecked() ? 1 : 0);
    picture.PictureChanged();
}

// Removes « and » so the field holds the bare name, and replaces the whole text instead of
// inserting: "«CLIENTE»" becomes "CLIENTE". This text is not forced to upper case, because setText
// does not fire textEdited.
void TObjPageImage::InsertField(const QString &placeholder) {
    QString name = placeholder;
    name.remove(QChar(0xAB)).remove(QChar(0xBB));
    FFieldName->setText(name);
}

bool TObjPageImage::TakePicture(uint8_t kind, const QByteArray &bytes) {
    // A trial load into a throwaway object with no parent. If that load throws, FPicture is left
    // untouched and false comes back.
    TObj_Image loaded(nullptr);
    try {
        loaded.LoadPictureData(kind, bytes);
    } catch (const plat::Error &) {
        return false;
    }
    FPicture.LoadPictureData(kind, bytes);
    FPicture.PictureChanged();
    FChanged = true;
    ShowPicture();
    return true;
}

QImage TObjPageImage::Rendered() const {
    // At least 1x1, so a zero natural size still gives a valid image; for example, 0x40 becomes
    // 1x40.
    const QSize size(std::max(1, FPicture.NaturalWidth()), std::max(1, FPicture.NaturalHeight()));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Rendered() is const, so Draw is reached through const_cast.
    const_cast<TObj_Image &>(FPicture).Draw(painter, QRect(QPoint(0, 0), size), 0, 1.0, 0);
    return image;
}

void TObjPageImage::ShowPicture() {
    const bool has = FPicture.HasGraphic();
    FPreview->setVisible(has);
    FSave->setEnabled(has);
    // Without a graphic the label is hidden and Save disabled; the old pixmap is not replaced.
    if (!has)
        return;
    FPreview->setPixmap(QPixmap::fromImage(Rendered()));
    // Sizes the label to the pixmap, so the scroll area can scroll over a picture larger than
    // itself.
    FPreview->adjustSize();
}

void TObjPageImage::Browse() {
    const QString fileName = plat::ui().openFileName(QStringLiteral("Abrir"), OpenFilter, QString());
    // A cancelled dialog does nothing.
    if (fileName.isEmpty())
        return;
    try {
        const StoredPicture picture = PictureFile::Read(fileName);
        // A plat::Error while reading the file shows its message. Data that reads but fails the
        // trial load shows "Imagem não suportada".
        if (!TakePicture(picture.type, picture.bytes))
            plat::ui().showError(QStringLiteral("Imagem não suportada"));
    } catch (const plat::Error &error) {
        plat::ui().showError(error.message());
    }
}

void TObjPageImage::PasteFromClipboard() {
    const QImage image = QGuiApplication::clipboard()->image();
    // A clipboard without an image is ignored, and so is TakePicture's result.
    if (!image.isNull())
        TakePicture(TObj_Image::ptBitmap, bitmapBytes(image));
}

void TObjPageImage::Save() {
    QString fileName =
        plat::ui().saveFileName(QStringLiteral("Salvar imagem"), QStringLiteral("Bitmaps (*.bmp)"), QString());
    // A cancelled dialog, or no picture, writes nothing.
    if (fileName.isEmpty() || !FPicture.HasGraphic())
        return;
    // ".bmp" is added only when there is no suffix; the bytes are BMP whatever suffix the name
    // has.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".bmp");
    try {
        // A write error is shown, and the page stays as it was.
        plat::writeFileAtomically(fileName, bitmapBytes(Rendered()));
    } catch (const plat::Error &error) {
        plat::ui().showError(error.message());
    }
}
