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

const QString OpenFilter = QStringLiteral(
    "All (*.bmp *.ico *.emf *.wmf *.jpg *.jpeg *.gif *.png *.tif *.tiff *.webp *.svg);;Bitmaps (*.bmp);;"
    "Icons (*.ico);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf);;Gif Images (*.gif);;Jpeg Images (*.jpg *.jpeg);;"
    "Imagens PNG (*.png);;Imagens TIFF (*.tif *.tiff);;Imagens WebP (*.webp);;Desenhos SVG (*.svg)");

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
    m_fieldName = new QLineEdit(this);
    m_fieldName->setObjectName(QStringLiteral("FieldName"));
    m_fieldName->setAccessibleName(QStringLiteral("Campo"));
    auto *clear = new QToolButton(this);
    clear->setObjectName(QStringLiteral("btnClearField"));
    clear->setText(QStringLiteral("X"));
    clear->setAccessibleName(QStringLiteral("Limpar campo"));
    fieldRow->addWidget(m_fieldName);
    fieldRow->addWidget(clear);
    grid->addLayout(fieldRow, 0, 0, 1, 2);

    m_box = new QScrollArea(this);
    m_preview = new QLabel;
    m_preview->setObjectName(QStringLiteral("ImagePreview"));
    m_box->setWidget(m_preview);
    m_box->setMinimumSize(150, 120);
    grid->addWidget(m_box, 1, 0, 4, 1);
    auto *browse = button(QStringLiteral("Procurar..."), QStringLiteral("btnBrowse"), this);
    auto *paste = button(QStringLiteral("Colar"), QStringLiteral("btnPaste"), this);
    m_save = button(QStringLiteral("Salvar..."), QStringLiteral("btnSave"), this);
    grid->addWidget(browse, 1, 1);
    grid->addWidget(paste, 2, 1);
    grid->addWidget(m_save, 3, 1);

    m_keepAspect = new QCheckBox(QStringLiteral("Manter Proporção"), this);
    m_keepAspect->setObjectName(QStringLiteral("KeepAspect"));
    m_keepAspect->setChecked(true);
    m_shadow = new QCheckBox(QStringLiteral("Sombra"), this);
    m_shadow->setObjectName(QStringLiteral("ShadowImage"));
    grid->addWidget(m_keepAspect, 5, 0);
    grid->addWidget(m_shadow, 6, 0);
    auto *cutRow = new QHBoxLayout;
    cutRow->addWidget(new QLabel(QStringLiteral("Corte:"), this));
    m_cutNone = new QRadioButton(QStringLiteral("Nenhum"), this);
    m_cutNone->setObjectName(QStringLiteral("CutNone"));
    m_cutEllipse = new QRadioButton(QStringLiteral("Elíptico"), this);
    m_cutEllipse->setObjectName(QStringLiteral("CutEllipse"));
    m_cutNone->setChecked(true);
    cutRow->addWidget(m_cutNone);
    cutRow->addWidget(m_cutEllipse);
    cutRow->addStretch();
    grid->addLayout(cutRow, 7, 0, 1, 2);
    grid->setColumnStretch(0, 1);

    connect(m_fieldName, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int cursor = m_fieldName->cursorPosition();
        m_fieldName->setText(text.toUpper());
        m_fieldName->setCursorPosition(cursor);
    });
    veltora::TCommandGuard::Connect(clear, &QToolButton::clicked, m_fieldName, &QLineEdit::clear);
    veltora::TCommandGuard::Connect(browse, &QPushButton::clicked, this, &TObjPageImage::Browse);
    veltora::TCommandGuard::Connect(paste, &QPushButton::clicked, this, &TObjPageImage::PasteFromClipboard);
    veltora::TCommandGuard::Connect(m_save, &QPushButton::clicked, this, &TObjPageImage::Save);
}

TObjPageImage::~TObjPageImage() = default;

void TObjPageImage::Read(TDragObj &object) {
    const auto &picture = static_cast<const TObj_Image &>(*object.Data());
    m_changed = false;
    m_picture.ClearPicture();
    if (picture.HasGraphic()) {
        (picture.OvalCut() ? m_cutEllipse : m_cutNone)->setChecked(true);
        try {
            m_picture.LoadPictureData(picture.PictureType(), picture.PictureData());
        } catch (const plat::Error &) {
            m_picture.ClearPicture();  // shown as none; the object keeps its bytes unless replaced
        }
        m_picture.PictureChanged();
        m_picture.SetNaturalSize(picture.NaturalWidth(), picture.NaturalHeight());
    }
    ShowPicture();
    m_keepAspect->setChecked(picture.Option() == 1);
    m_fieldName->setText(picture.FieldName());
}

void TObjPageImage::Apply(TDragObj &object) {
    auto &picture = static_cast<TObj_Image &>(*object.Data());
    if (m_changed) {
        picture.LoadPictureData(m_picture.PictureType(), m_picture.PictureData());
        picture.PictureChanged();
    }
    picture.SetOption(m_keepAspect->isChecked() ? 1 : 0);
    picture.SetFieldName(m_fieldName->text());
    picture.SetOvalCut(m_cutEllipse->isChecked() ? 1 : 0);
    picture.PictureChanged();
}

void TObjPageImage::InsertField(const QString &placeholder) {
    QString name = placeholder;
    name.remove(QChar(0xAB)).remove(QChar(0xBB));
    m_fieldName->setText(name);
}

bool TObjPageImage::TakePicture(uint8_t kind, const QByteArray &bytes) {
    TObj_Image loaded(nullptr);
    try {
        loaded.LoadPictureData(kind, bytes);
    } catch (const plat::Error &) {
        return false;
    }
    m_picture.LoadPictureData(kind, bytes);
    m_picture.PictureChanged();
    m_changed = true;
    ShowPicture();
    return true;
}

QImage TObjPageImage::Rendered() const {
    const QSize size(std::max(1, m_picture.NaturalWidth()), std::max(1, m_picture.NaturalHeight()));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const_cast<TObj_Image &>(m_picture).Draw(painter, QRect(QPoint(0, 0), size), 0, 1.0, 0);
    return image;
}

void TObjPageImage::ShowPicture() {
    const bool has = m_picture.HasGraphic();
    m_preview->setVisible(has);
    m_save->setEnabled(has);
    if (!has)
        return;
    m_preview->setPixmap(QPixmap::fromImage(Rendered()));
    m_preview->adjustSize();
}

void TObjPageImage::Browse() {
    const QString fileName = plat::ui().openFileName(QStringLiteral("Abrir"), OpenFilter, QString());
    if (fileName.isEmpty())
        return;
    try {
        const StoredPicture picture = PictureFile::Read(fileName);
        if (!TakePicture(picture.type, picture.bytes))
            plat::ui().showError(QStringLiteral("Imagem não suportada"));
    } catch (const plat::Error &error) {
        plat::ui().showError(error.message());
    }
}

void TObjPageImage::PasteFromClipboard() {
    const QImage image = QGuiApplication::clipboard()->image();
    if (!image.isNull())
        TakePicture(TObj_Image::ptBitmap, bitmapBytes(image));
}

void TObjPageImage::Save() {
    QString fileName =
        plat::ui().saveFileName(QStringLiteral("Salvar imagem"), QStringLiteral("Bitmaps (*.bmp)"), QString());
    if (fileName.isEmpty() || !m_picture.HasGraphic())
        return;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".bmp");
    try {
        plat::writeFileAtomically(fileName, bitmapBytes(Rendered()));
    } catch (const plat::Error &error) {
        plat::ui().showError(error.message());
    }
}
