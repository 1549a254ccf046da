/*
 * Adapts the guide's pages to the text view. Every HTML page that is loaded passes through
 * withKnownBlocks, which rewrites figure and figcaption tags into div and p elements with the
 * guide's classes. FitPictures then rewrites each laid-out picture's width and height. It runs
 * after each new source and after each resize, so picture widths follow the viewport, and a
 * picture is never set wider than its own natural size.
 */
#include "designer/desktop/THelpBrowser.h"

#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

namespace veltora {

namespace {

// Figure and caption as blocks the view knows, in the guide's classes.
QString withKnownBlocks(QString html) {
    // Built once on the first call. Opening tags that carry attributes are matched too, so a
    // figure tag with a class still becomes the plain div.
    static const QList<std::pair<QRegularExpression, QString>> replacements = {
        {QRegularExpression(QStringLiteral("<figure(\\s[^>]*)?>"), QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("<div class=\"figura\">")},
        {QRegularExpression(QStringLiteral("</figure\\s*>"), QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("</div>")},
        {QRegularExpression(QStringLiteral("<figcaption(\\s[^>]*)?>"), QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("<p class=\"legenda\">")},
        {QRegularExpression(QStringLiteral("</figcaption\\s*>"), QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("</p>")},
    };
    for (const auto &[pattern, replacement] : replacements) html.replace(pattern, replacement);
    return html;
}

// A picture's own size in the view's pixels.
QSizeF naturalSize(const QVariant &resource) {
    // A resource may come as an image, a pixmap or raw bytes. Any other kind, or bytes that do not
    // decode, leave the image null and give an empty size, which FitPictures skips.
    QImage image;
    if (resource.userType() == QMetaType::QImage)
        image = resource.value<QImage>();
    else if (resource.userType() == QMetaType::QPixmap)
        image = resource.value<QPixmap>().toImage();
    else if (resource.userType() == QMetaType::QByteArray)
        image.loadFromData(resource.toByteArray());
    if (image.isNull()) return {};
    // Dividing by the device pixel ratio turns a 400x200 image at ratio 2 into 200x100 view
    // pixels.
    return QSizeF(image.size()) / image.devicePixelRatio();
}

}  // namespace

THelpBrowser::THelpBrowser(QWidget *parent) : QTextBrowser(parent) {
    connect(this, &QTextBrowser::sourceChanged, this, &THelpBrowser::FitPictures);
}

QVariant THelpBrowser::loadResource(int type, const QUrl &name) {
    QVariant resource = QTextBrowser::loadResource(type, name);
    // Only HTML pages are rewritten; images and other resources pass through as loaded.
    if (type != QTextDocument::HtmlResource) return resource;
    const QString html = resource.userType() == QMetaType::QString ? resource.toString()
                                                                    : QString::fromUtf8(resource.toByteArray());
    return withKnownBlocks(html);
}

void THelpBrowser::resizeEvent(QResizeEvent *event) {
    QTextBrowser::resizeEvent(event);
    FitPictures();
}

void THelpBrowser::FitPictures() {
    struct Picture {
        int position;
        QTextImageFormat format;
        double room;
    };
    // Positions and formats are gathered in one walk and changed in a second, so the walk over
    // block fragments is not mixed with edits to those fragments.
    QList<Picture> pictures;
    QTextDocument *page = document();
    const double pageWidth = viewport()->width() - 2 * page->documentMargin();
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat look = block.blockFormat();
        // Room is the viewport less both document margins, the block's margins and its first-line
        // indent. A 600 pixel viewport with a 4 pixel document margin and a 20 pixel left margin
        // leaves 572.
        const double room = pageWidth - look.leftMargin() - look.rightMargin() - look.textIndent();
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                pictures.append({it.fragment().position(), it.fragment().charFormat().toImageFormat(), room});
    }
    for (Picture &picture : pictures) {
        const QSizeF natural = naturalSize(page->resource(QTextDocument::ImageResource, QUrl(picture.format.name())));
        if (natural.isEmpty()) continue;
        // The width is the smaller of the natural width and the room, but at least 1. A 1000 pixel
        // picture in 572 of room gets 572, with its height scaled by the same ratio; a 300 pixel
        // picture stays 300.
        const double width = std::max(1.0, std::min(natural.width(), picture.room));
        // A width that already matches is left alone, so a resize that changes nothing does not
        // edit the document.
        if (qFuzzyCompare(picture.format.width(), width)) continue;
        picture.format.setWidth(width);
        picture.format.setHeight(natural.height() * width / natural.width());
        QTextCursor cursor(page);
        // A picture is one character, so selecting from its position to position + 1 lets
        // setCharFormat replace that character's whole image format.
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture.format);
    }
}

}  // namespace veltora
