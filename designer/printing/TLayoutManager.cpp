/*
 * Holds the geometry of the current label stock and lays it out on pages. A stock is either a
 * record of a catalogue "*.inf" file, read through the record layout that Layout.ini gives its
 * shape, or one entry of an imported family held in memory. SelectCatalog opens the family,
 * SelectModel or RecordIndex picks the record, and LoadRecord copies its fields into the public
 * measures, caching the loaded index so repeated loads cost nothing. ForEachPosition turns those
 * measures into pixel rectangles for a page, which PositionAt and DrawSheet build on, and the
 * stream methods save and restore the selection and measures with a document.
 */
#include "designer/printing/TLayoutManager.h"

#include "designer/printing/RecordLayouts.h"
#include "designer/printing/StockCatalog.h"
#include "platform/BinaryReader.h"
#include "platform/CodePage.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/Rounding.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kFileNotOpen = QStringLiteral("Layout File not open");
const QString kOutOfBounds = QStringLiteral("Layout index of out bounds");
const QString kReadError = QStringLiteral("Erro lendo arquivo");

// No real sheet has more rows or columns of labels than this; the limit keeps a corrupt or
// degenerate layout (zero-height labels, absurd column counts) from enumerating without end.
constexpr int kMaxGridLines = 1000;

// Fixed-width fields are padded with blanks; control characters count as blanks.
QString trimBlanks(const QString &text) {
    // Text made only of blanks comes back empty, as begin meets end.
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20) ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20) --end;
    return text.mid(begin, end - begin);
}

// Millimetres in the catalogue are decimal fractions that binary doubles only approximate: an edge
// that falls on a whole pixel (12.7 mm at 300 dpi is pixel 150) may come out a hair below it, and a
// last row that ends exactly on the sheet's edge a hair beyond. Values this close count as exact.
constexpr double kExactness = 1e-6;

// A length in pixels: truncated toward zero, kept inside the range a rectangle can hold.
int pixels(double value) {
    if (!std::isfinite(value)) return 0;
    value = std::clamp(value, -1e9, 1e9);
    // NaN and infinities give 0 and the clamp keeps the int conversion defined; 149.9999999 px
    // becomes 150, while 149.6 truncates to 149.
    const double nearest = std::nearbyint(value);
    return int(std::abs(value - nearest) < kExactness ? nearest : std::trunc(value));
}

// A detail of a label's outline in pixels. The shapes add and subtract a few of these to the edges
// of the label's rectangle (themselves within pixels()'s range), so each is kept small enough that
// no such sum overflows, whatever a catalogue record holds or however tiny the label is.
constexpr double kMaxShapePixels = 1 << 28;
// Rounds to the nearest pixel after clamping to ±2^28.
int shapePixels(double value) { return plat::roundInt(std::clamp(value, -kMaxShapePixels, kMaxShapePixels)); }

// QRect keeps width as right − left, so the right and bottom edges given here lie just outside the
// rectangle: fromEdges(0, 0, 10, 5) is 10 × 5.
QRect fromEdges(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

// The outline QPainter draws for a rectangle whose right and bottom edges are outside it.
QRect outline(const QRect &r) { return r.adjusted(0, 0, -1, -1); }

// A null picture draws nothing, leaving the label blank.
void stretch(QPainter &canvas, const QRect &r, const QImage &picture) {
    if (!picture.isNull()) canvas.drawImage(outline(r), picture);
}

}  // namespace

TLayoutManager::TLayoutManager() = default;

// Closing releases the catalogue file and the imported list.
TLayoutManager::~TLayoutManager() { CloseCatalog(); }

std::unique_ptr<TLayoutManager> TLayoutManager::CreateCopy(TLayoutManager &source) {
    auto copy = std::make_unique<TLayoutManager>();
    // Assign takes a non-const source because it may load the source's record.
    copy->Assign(source);
    return copy;
}

void TLayoutManager::Assign(TLayoutManager &source) {
    // The lock keeps SelectCatalog and LoadRecord from firing OnChange midway; the catch undoes it
    // so a failed copy leaves later changes reported.
    ++FChangeLock;
    try {
        // Loading the source's record first settles its geometry, so a pending lazy load on the
        // source cannot change it after the copy.
        source.LoadRecord();
        SelectCatalog(source.FCatalogName);
        RecordIndex = source.RecordIndex;
        LoadRecord();
    } catch (...) {
        --FChangeLock;
        throw;
    }
    // The measures are copied after this record's load, so the source's values, possibly edited
    // since its record loaded, win over the record's.
    PageWidth = source.PageWidth;
    PageHeight = source.PageHeight;
    PageKind = source.PageKind;
    LabelWidth = source.LabelWidth;
    LabelHeight = source.LabelHeight;
    Columns = source.Columns;
    ColumnGap = source.ColumnGap;
    RowGap = source.RowGap;
    MarginLeft = source.MarginLeft;
    MarginTop = source.MarginTop;
    Landscape = source.Landscape;
    FCatalogIndex = source.FCatalogIndex;
    // For a catalogue stock these equal what the record load just set; without one the record
    // load sets nothing, and values left from this layout's previous stock (the explicit CD
    // positions above all) must not survive the copy.
    Rows = source.Rows;
    Continuous = source.Continuous;
    Positions = source.Positions;
    PictureFile = source.PictureFile;
    PageSizeCode = source.PageSizeCode;
    --FChangeLock;
    // One OnChange for the whole copy, once the lock is released.
    Changed();
}

// −1 when no family is selected or the index lies outside the catalogue.
int TLayoutManager::Code() const {
    const auto &catalog = StockCatalog();
    return FCatalogIndex >= 0 && FCatalogIndex < catalog.size() ? catalog[FCatalogIndex].Code : -1;
}

int TLayoutManager::Shape() const {
    const auto &catalog = StockCatalog();
    return FCatalogIndex >= 0 && FCatalogIndex < catalog.size() ? catalog[FCatalogIndex].Shape : -1;
}

void TLayoutManager::SelectCatalog(const QString &name) {
    // Selecting the current name again does nothing, so the open file and the current record stay.
    if (name == FCatalogName) return;
    FCatalogName = name;
    const auto &catalog = StockCatalog();
    if (catalog.isEmpty()) {
        FCatalogIndex = -1;
        return;
    }
    // The remembered index is tried first, so reselecting a known entry avoids the search;
    // otherwise the first entry with the name wins, and a name not found leaves FCatalogIndex at
    // −1 with FCatalogName still set.
    if (FCatalogIndex < 0) FCatalogIndex = 0;
    if (FCatalogIndex >= catalog.size() || catalog[FCatalogIndex].Name != name) {
        FCatalogIndex = -1;
        for (int i = 0; i < catalog.size(); ++i)
            if (catalog[i].Name == name) {
                FCatalogIndex = i;
                break;
            }
    }
    if (FCatalogIndex < 0) return;
    // Imported families read from memory; a catalogue file needs its shape's record layout found
    // first, since OpenCatalogFile refuses a family without one.
    if (catalog[FCatalogIndex].Imported) {
        OpenImported(catalog[FCatalogIndex].Imported);
    } else {
        FRecordLayout = FindRecordLayout(catalog[FCatalogIndex].Shape);
        OpenCatalogFile(catalog[FCatalogIndex].FileName);
    }
    First();
    Changed();
}

void TLayoutManager::OpenImported(std::shared_ptr<const TImportedStockList> stocks) {
    // Any open catalogue file and its record layout are dropped, so only FImported supplies
    // records: each stock of the family is one record.
    CloseCatalog();
    FRecordLayout.reset();
    FImported = std::move(stocks);
    FRecordCount = int(FImported->size());
}

const TImportedStock *TLayoutManager::ImportedStock() const {
    // Null when no imported family is open, no stock is selected or the record index lies outside
    // the list.
    if (!FImported || FCatalogIndex < 0 || RecordIndex < 0 || RecordIndex >= int(FImported->size())) return nullptr;
    return &(*FImported)[RecordIndex];
}

void TLayoutManager::ApplyImported(const TImportedStock &stock) {
    PageWidth = stock.PageWidth;
    PageHeight = stock.PageHeight;
    MarginLeft = stock.MarginLeft;
    MarginTop = stock.MarginTop;
    LabelWidth = stock.LabelWidth;
    LabelHeight = stock.LabelHeight;
    ColumnGap = stock.ColumnGap;
    RowGap = stock.RowGap;
    Columns = stock.Columns;
    Rows = stock.Rows;
    // The booleans become the flag values the catalogue fields use: Landscape 1 or 0, Continuous
    // RollOfLabels or 0.
    Landscape = stock.Landscape ? 1 : 0;
    Continuous = stock.Continuous ? RollOfLabels : 0;
    PictureFile.clear();
    // The page comes with the stock, so no sheet size code may replace it.
    PageSizeCode = -1;
    Positions.clear();
    // The picture is looked up again on its next use.
    FPictureLoaded = false;
}

void TLayoutManager::OpenCatalogFile(const QString &fileName) {
    QString failure;
    auto file = std::make_unique<QFile>(plat::programFile(fileName));
    // Both conditions are checked before the old catalogue is closed; the file is swapped in only
    // when the layout exists and the file opened.
    if (!FRecordLayout)
        failure = QStringLiteral("O impresso \"%1\" não tem layout de registro em Layout.ini").arg(FCatalogName);
    else if (!file->open(QIODevice::ReadOnly))
        failure = QStringLiteral("Não foi possível abrir o arquivo %1").arg(fileName);
    if (!failure.isEmpty()) {
        // The entry does not stay selected: nothing could be read from it.
        CloseCatalog();
        FRecordLayout.reset();
        FCatalogIndex = -1;
        FCatalogName.clear();
        throw plat::Error(failure);
    }
    CloseCatalog();
    // The header carries the family's codes and name; records follow right after it.
    FHeader = file->read(CatalogHeaderSize);
    FRecordLength = FRecordLayout->RecordLength();
    // Each record is FRecordLength bytes plus a two-byte line end: a 1046-byte file with 100-byte
    // records gives (1046 − 44) / 102 = 9 records. The clamp makes a file shorter than its header
    // give none.
    const qint64 count = (file->size() - 44) / (FRecordLength + 2);
    FRecordCount = int(std::clamp<qint64>(count, 0, std::numeric_limits<int>::max()));
    FFile = std::move(file);
}

void TLayoutManager::SelectCatalogByCode(int code) {
    // A negative code clears the name and stores the code itself as the index, which every check
    // treats as no stock; an unknown non-negative code changes nothing.
    if (code < 0) {
        FCatalogName.clear();
        FCatalogIndex = code;
        Changed();
        return;
    }
    for (const TDocTypeInfo &entry : StockCatalog())
        if (entry.Code == code) {
            SelectCatalog(entry.Name);
            return;
        }
}

void TLayoutManager::CloseCatalog() {
    // The record cursor and cache are reset with the file, so the next LoadRecord reads afresh.
    FFile.reset();
    FImported.reset();
    FHeader.clear();
    FRecord.clear();
    RecordIndex = 0;
    FRecordLength = 0;
    FRecordCount = 0;
    FLoadedIndex = -1;
}

void TLayoutManager::Next() {
    // Next throws only when the index already equals the count, so the index may reach
    // FRecordCount, where loading a record throws.
    if (RecordIndex >= FRecordCount) throw plat::Error(kOutOfBounds);
    ++RecordIndex;
}

QByteArray TLayoutManager::ReadRecordBytes(int index) {
    if (!FFile) throw plat::Error(kFileNotOpen);
    if (index < 0 || index >= FRecordCount) throw plat::Error(kOutOfBounds);
    // The record count was taken from the file's size, so every record lies inside the file; a
    // short read means the file changed under us.
    QByteArray bytes;
    // Record i starts at CatalogHeaderSize + i × (FRecordLength + 2): with 100-byte records,
    // record 3 starts at 46 + 306 = 352. A failed seek leaves the bytes empty and the size check
    // throws.
    if (FFile->seek(CatalogHeaderSize + qint64(index) * (FRecordLength + 2)))
        bytes = FFile->read(FRecordLength);
    if (bytes.size() != FRecordLength) throw plat::Error(kReadError);
    return bytes;
}

QString TLayoutManager::ModelName(int index) {
    if (FImported) {
        if (index < 0 || index >= FRecordCount) throw plat::Error(kOutOfBounds);
        return (*FImported)[index].Model;
    }
    // Each name is read from the file rather than from the loaded record, so listing models never
    // changes FRecord or the current geometry.
    const QByteArray bytes = ReadRecordBytes(index);
    if (!FRecordLayout || FRecordLayout->Fields.isEmpty()) return {};
    const TLayoutObj::Field &field = FRecordLayout->Fields.first();
    // The first field of the record layout holds the model name, decoded from Windows-1252 and
    // stripped of its padding.
    return trimBlanks(plat::fromCp1252(QByteArrayView(bytes).sliced(field.Offset, field.Width)));
}

void TLayoutManager::SelectModel(const QString &name) {
    if (FCatalogIndex < 0) return;
    // The names are read straight from the file, so a search that finds nothing leaves the
    // current record and its geometry untouched.
    for (int i = 0; i < FRecordCount; ++i)
        if (ModelName(i) == name) {
            RecordIndex = i;
            LoadRecord();
            return;
        }
}

// One file read per record; a short read throws and ends the listing.
QStringList TLayoutManager::ListModels() {
    QStringList names;
    if (FCatalogIndex < 0) return names;
    for (int i = 0; i < FRecordCount; ++i) names.append(ModelName(i));
    return names;
}

void TLayoutManager::LoadRecord() {
    if (FCatalogIndex < 0) return;
    if (FImported) {
        // FLoadedIndex caches the last applied record, so repeated calls (every FieldText passes
        // here) cost nothing until RecordIndex changes or Reload clears the cache.
        if (RecordIndex == FLoadedIndex) return;
        const TImportedStock *stock = ImportedStock();
        if (!stock) throw plat::Error(kOutOfBounds);
        ApplyImported(*stock);
        FLoadedIndex = RecordIndex;
        return;
    }
    if (!FFile) throw plat::Error(kFileNotOpen);
    if (RecordIndex == FLoadedIndex) return;
    FRecord = ReadRecordBytes(RecordIndex);
    // The index is marked loaded before applying because ApplyRecord reads fields through
    // FieldText, which calls LoadRecord again; the early return at the cache check is what stops
    // that from recursing.
    FLoadedIndex = RecordIndex;
    try {
        ApplyRecord();
    } catch (...) {
        // A record that cannot be applied stays unloaded, so every later read fails the same way.
        FLoadedIndex = -1;
        throw;
    }
}

void TLayoutManager::ApplyRecord() {
    MarginLeft = FloatByName(QStringLiteral("MargEsq"));
    MarginTop = FloatByName(QStringLiteral("MargSup"));
    if (Code() == 5) {  // two-part labels
        LabelWidth = FloatByName(QStringLiteral("TamHoriz1")) + FloatByName(QStringLiteral("TamHoriz2"));
        LabelHeight = FloatByName(QStringLiteral("TamVert1"));
    } else {
        LabelWidth = FloatByName(QStringLiteral("TamHoriz"));
        LabelHeight = FloatByName(QStringLiteral("TamVert"));
    }
    ColumnGap = FloatByName(QStringLiteral("EspEntrCol"));
    RowGap = FloatByName(QStringLiteral("EspEntrLin"));
    // NumCol holds a column count or "columns x rows": "3 x 10" gives 3 columns and 10 rows, while
    // a plain count leaves Rows at 0.
    const QString numCol = TextByName(QStringLiteral("NumCol"));
    const qsizetype x = numCol.indexOf(QLatin1Char('x'));
    if (x < 0) {
        Columns = IntegerByName(QStringLiteral("NumCol"));
        Rows = 0;
    } else {
        Columns = numCol.left(x).trimmed().toInt();
        Rows = numCol.mid(x + 1).trimmed().toInt();
    }
    Landscape = IntegerByName(QStringLiteral("Paisa"));
    // Only the low byte of Matri is kept, as Continuous is saved as one byte.
    Continuous = quint8(IntegerByName(QStringLiteral("Matri")));
    // Imagem and Pagina are optional in a record layout: without them there is no picture and the
    // size code is 0.
    const bool hasPicture = FRecordLayout->IndexOf(QStringLiteral("Imagem")) >= 0;
    PictureFile = hasPicture ? TextByName(QStringLiteral("Imagem")) : QString();
    const bool hasPage = FRecordLayout->IndexOf(QStringLiteral("Pagina")) >= 0;
    PageSizeCode = hasPage ? IntegerByName(QStringLiteral("Pagina")) : 0;
    Positions.clear();
    // Two CD sticker models list fixed label offsets in millimetres, which ForEachPosition lays
    // out instead of the grid.
    const QString model = FieldText(0);
    if (model.startsWith(QLatin1String("Adesivo p. CD - 116mm(cd)"))) {
        AddPosition(6, 6);
        AddPosition(94, 82);
        AddPosition(6, 158);
    } else if (model.startsWith(QLatin1String("Adesivo p. CD - label"))) {
        AddPosition(11, 14);
        AddPosition(79, 161);
    }
    FPictureLoaded = false;
}

void TLayoutManager::Reload() {
    // Clearing the cache forces a reread even when the index has not changed.
    FLoadedIndex = -1;
    LoadRecord();
}

QString TLayoutManager::RawField(int index) const {
    // An imported model has its name as its only field.
    if (const TImportedStock *stock = ImportedStock()) return index == 0 ? stock->Model : QString();
    if (!FRecordLayout || index < 0 || index >= FRecordLayout->Fields.size()) return {};
    const TLayoutObj::Field &field = FRecordLayout->Fields[index];
    return plat::fromCp1252(FRecord.mid(field.Offset, field.Width));
}

QString TLayoutManager::FieldText(int index) {
    LoadRecord();
    // Without a selected stock the text is empty rather than an error.
    if (FCatalogIndex < 0) return {};
    return trimBlanks(RawField(index));
}

int TLayoutManager::FieldInteger(int index) {
    QString text = FieldText(index);
    // Everything from the comma on is dropped: "12,0" and "12,7" both read 12; empty text throws.
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0) text.truncate(comma);
    text = text.trimmed();
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok) throw plat::Error(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
    return value;
}

double TLayoutManager::FieldFloat(int index) {
    // Catalogue files write decimals with a comma, whatever the user's locale.
    QString text = FieldText(index);
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    // Only the first comma becomes a point, so "12,5" reads 12.5.
    if (comma >= 0) text[comma] = QLatin1Char('.');
    text = text.trimmed();
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Every measure of a catalogue record passes here: one far beyond any real stock is refused
    // like a field that is not a number.
    if (!ok || !std::isfinite(value) || std::abs(value) > MaxMeasure)
        throw plat::Error(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(text));
    return value;
}

int TLayoutManager::FieldIndex(const QString &key) const {
    // Throws a named error when no record layout is open or it lacks the key.
    const int index = FRecordLayout ? FRecordLayout->IndexOf(key) : -1;
    if (index < 0) throw plat::Error(QStringLiteral("O layout de registro não tem o campo %1").arg(key));
    return index;
}

QString TLayoutManager::TextByName(const QString &key) { return FieldText(FieldIndex(key)); }
int TLayoutManager::IntegerByName(const QString &key) { return FieldInteger(FieldIndex(key)); }
double TLayoutManager::FloatByName(const QString &key) { return FieldFloat(FieldIndex(key)); }

double TLayoutManager::SheetWidth() const {
    // From the sheet's left edge to the right edge of the last column: 3 columns of 60 mm with 5
    // mm gaps and a 7 mm margin give 60 + 65 × 2 + 7 = 197 mm.
    return LabelWidth + (LabelWidth + ColumnGap) * (Columns - 1) + MarginLeft;
}

QImage TLayoutManager::LoadPicture(const QString &relativeName) const {
    return QImage(plat::programFile(relativeName));
}

const QImage &TLayoutManager::Picture() {
    // Without a picture file the name comes from the family code, so code 4 gives images/pc4.wmf.
    const QString name = PictureFile.isEmpty() ? QStringLiteral("images/pc%1.wmf").arg(Code())
                                               : QStringLiteral("images/") + PictureFile;
    const QString path = plat::programFile(name);
    // The image is reloaded only when the resolved path changes or the cache flag was cleared; a
    // missing file caches a null image.
    if (!FPictureLoaded || path != FPicturePath) {
        FPicture = QImage(path);
        FPicturePath = path;
        FPictureLoaded = true;
    }
    return FPicture;
}

void TLayoutManager::Changed() {
    // Silent while Assign holds the lock.
    if (FChangeLock == 0 && OnChange) OnChange(this);
}

void TLayoutManager::ForEachPosition(int pageWidthPx, int pageHeightPx, double horzSizeMm, double vertSizeMm,
                                     bool ignoreMargins, const QList<quint32> &selection,
                                     const PositionCallback &callback) {
    // The negated tests also reject NaN sizes.
    if (!(horzSizeMm > 0) || !(vertSizeMm > 0)) return;
    // Pixels per millimetre: a 2480-pixel page across 210 mm gives about 11.81.
    const double sx = pageWidthPx / horzSizeMm;
    const double sy = pageHeightPx / vertSizeMm;
    // Rows run along the sheet's length, which is PageWidth when landscape and PageHeight
    // otherwise.
    const double limit = Landscape != 0 ? PageWidth : PageHeight;
    const double ox = ignoreMargins ? 0 : MarginLeft;
    const double oy = ignoreMargins ? 0 : MarginTop;
    int count = 0;
    bool abort = false;
    // Calls back for a used position; false when the enumeration ends.
    const auto visit = [&](QPoint position, const QRect &rect) {
        // A callback that throws ends the enumeration without being counted; a positive ForceItems
        // caps how many positions are visited.
        try {
            callback(position, rect, abort);
        } catch (...) {
            return false;
        }
        ++count;
        return !abort && !(ForceItems > 0 && count >= ForceItems);
    };

    if (!Positions.isEmpty()) {
        const QRect label = fromEdges(pixels(ox * sx), pixels(oy * sy), pixels((ox + LabelWidth) * sx),
                                      pixels((oy + LabelHeight) * sy));
        // Each explicit position is the label rectangle moved by its offset and addressed as (i,
        // 0); a selection entry picks it by its low 16 bits.
        for (int i = 0; i < Positions.size(); ++i) {
            const bool used = selection.isEmpty() || std::any_of(selection.begin(), selection.end(), [i](quint32 s) {
                                  return (s & 0xFFFF) == quint32(i & 0xFFFF);
                              });
            if (!used) continue;
            const QRect rect = label.translated(pixels(Positions[i].x() * sx), pixels(Positions[i].y() * sy));
            if (!visit(QPoint(i, 0), rect)) return;
        }
        return;
    }

    // A zero column count is corrected to 1 on the object itself.
    if (Columns == 0) Columns = 1;
    const double rowStep = LabelHeight + RowGap;
    const double columnStep = LabelWidth + ColumnGap;
    // Without a positive row step every row would land in the same place, so only one row is
    // tried.
    const int maxRows = rowStep > 0 ? kMaxGridLines : 1;
    const int columns = std::min(Columns, kMaxGridLines);
    // An imported stock counts its rows as its template does, whatever room the sheet leaves.
    const bool countedRows = ImportedStock() && Rows > 0;
    const int rows = countedRows ? std::min(Rows, maxRows) : maxRows;
    // A row is laid out while its bottom edge fits the sheet's length: with 25.4 mm labels, no gap
    // and a 12.7 mm margin on 297 mm, rows 0 to 10 fit, as 10 × 25.4 + 12.7 + 25.4 = 292.1 ≤ 297.
    for (int r = 0; r < rows && (countedRows || r * rowStep + oy + LabelHeight <= limit + kExactness); ++r) {
        for (int c = 0; c < columns; ++c) {
            const QPoint position(c, r);
            if (!selection.isEmpty() && !selection.contains(PackPosition(position))) continue;
            // Each edge is computed from millimetres on its own, so rounding never accumulates
            // across columns or rows.
            const QRect rect = fromEdges(pixels((c * columnStep + ox) * sx), pixels((r * rowStep + oy) * sy),
                                         pixels((c * columnStep + LabelWidth + ox) * sx),
                                         pixels((r * rowStep + LabelHeight + oy) * sy));
            if (!visit(position, rect)) return;
        }
    }
}

// A hit test in page pixels: the first position whose rectangle holds the point wins, and setting
// abort stops the walk there.
bool TLayoutManager::PositionAt(int x, int y, int width, int height, QPoint &position, QRect &rect) {
    const bool turned = Landscape != 0;
    bool found = false;
    // The page's millimetre sides are swapped in landscape so they match the turned image.
    ForEachPosition(width, height, turned ? PageHeight : PageWidth, turned ? PageWidth : PageHeight, false, {},
                    [&](QPoint p, const QRect &r, bool &abort) {
                        if (!r.contains(x, y)) return;
                        position = p;
                        rect = r;
                        found = abort = true;
                    });
    return found;
}

void TLayoutManager::DrawSheet(QImage &image) {
    if (image.isNull()) return;
    // Labels are drawn on white with a light grey pen, each through the stock's shape code.
    image.fill(Qt::white);
    QPainter canvas(&image);
    canvas.setBrush(Qt::white);
    canvas.setPen(QColor(192, 192, 192));
    const bool turned = Landscape != 0;
    ForEachPosition(image.width(), image.height(), turned ? PageHeight : PageWidth,
                    turned ? PageWidth : PageHeight, false, {},
                    [&](QPoint, const QRect &r, bool &) { DrawLabelShape(canvas, r, false); });
}

QRect TLayoutManager::FitSheetPreview(QImage &image, const QRect &bounds, int border) {
    const QRect inner = bounds.adjusted(border, border, -border, -border);
    const bool turned = Landscape != 0;
    const double sw = turned ? PageHeight : PageWidth;
    const double sh = turned ? PageWidth : PageHeight;
    int w = std::max(inner.width(), 0);
    int h = std::max(inner.height(), 0);
    if (sw > 0 && sh > 0 && w > 0 && h > 0) {
        // The page keeps its aspect ratio inside the inner box: a 210 × 297 page in a 300 × 300
        // box becomes 212 × 300, centred.
        if (sw / sh > double(w) / h)
            h = std::clamp(plat::roundInt(w * sh / sw), 0, h);
        else
            w = std::clamp(plat::roundInt(h * sw / sh), 0, w);
    }
    const QRect placed(inner.left() + (inner.width() - w) / 2, inner.top() + (inner.height() - h) / 2, w, h);
    // An empty box gives a null image, which DrawSheet skips.
    image = w > 0 && h > 0 ? QImage(w, h, QImage::Format_RGB32) : QImage();
    DrawSheet(image);
    return placed;
}

void TLayoutManager::DrawLabelShape(QPainter &canvas, const QRect &rect, bool outlineOnly) {
    // Drawing never throws: a record whose detail fields cannot be read keeps what was drawn.
    canvas.save();
    try {
        DrawShape(canvas, rect, outlineOnly);
    } catch (...) {
    }
    canvas.restore();
}

void TLayoutManager::DrawShape(QPainter &canvas, const QRect &r, bool outlineOnly) {
    const int shape = Shape();
    const bool stock = FCatalogIndex >= 0;
    double sx = 1, sy = 1;
    if (stock) {
        // For shape 5 the rectangle spans the label width, a 3 mm gap and field 4's width, so the
        // scale divides by that total.
        const double width = shape == 5 ? LabelWidth + 3 + FieldFloat(4) : LabelWidth;
        if (width > 0) sx = r.width() / width;
        if (LabelHeight > 0) sy = r.height() / LabelHeight;
    }
    // X and Y turn millimetres inside the label into pixels at the rectangle's scale.
    const auto X = [sx](double mm) { return shapePixels(mm * sx); };
    const auto Y = [sy](double mm) { return shapePixels(mm * sy); };
    const QString model = stock ? FieldText(0) : QString();
    const QPen pen = canvas.pen();

    const auto rounded = [&](const QRect &box, double cornerMm) {
        // drawRoundedRect takes radii, so a 5 mm corner value becomes 2.5 mm radii.
        canvas.drawRoundedRect(outline(box), X(cornerMm) / 2.0, Y(cornerMm) / 2.0);
    };
    const auto foldLine = [&](double mm) {
        // A dotted line at the given millimetres across the label: vertical in a wide label,
        // horizontal in a tall one; zero or less draws nothing.
        if (!(mm > 0)) return;
        canvas.setPen(QPen(pen.color(), pen.widthF(), Qt::DotLine));
        if (LabelWidth > LabelHeight) {
            const int x = r.left() + X(mm);
            canvas.drawLine(x, r.top(), x, r.bottom());
        } else {
            const int y = r.top() + Y(mm);
            canvas.drawLine(r.left(), y, r.right(), y);
        }
        canvas.setPen(pen);
    };

    switch (shape) {
    // −1, no stock selected, draws a plain outline.
    case -1:
    case 3:
        canvas.drawRect(outline(r));
        break;
    case 0:
        rounded(r, 5);
        break;
    case 1:
    case 18:
    case 20:
        if (model.startsWith(QLatin1String("DESK TAG RVMT"))) {
            // The picture is named by the eight characters from index 9 of the model name; setting
            // PictureFile here also changes what Picture loads later.
            PictureFile = model.mid(9, 8) + QStringLiteral(".wmf");
            if (!outlineOnly) stretch(canvas, r, Picture());
            break;
        }
        canvas.drawRect(outline(r));
        if (outlineOnly) break;
        {
            // Fields 10 and 11 place a 1.3 mm circle; it is drawn only when both are positive.
            const double hx = FieldFloat(10), hy = FieldFloat(11);
            if (hx > 0 && hy > 0)
                canvas.drawEllipse(QPointF(r.left() + X(hx), r.top() + Y(hy)), X(1.3), Y(1.3));
        }
        foldLine(FieldFloat(12));
        foldLine(FieldFloat(13));
        break;
    case 2:
        if (model.startsWith(QLatin1String("QTRA3126")) || model.startsWith(QLatin1String("QTN84217")) ||
            model.startsWith(QLatin1String("QTLD5392"))) {
            // The first eight characters of the model name name its picture.
            PictureFile = model.left(8) + QStringLiteral(".wmf");
            if (!outlineOnly) stretch(canvas, r, Picture());
        } else if (FieldInteger(10) != 0) {
            // The label with a tab centred on its top and bottom edges.
            const int l = r.left(), t = r.top(), rr = r.right(), b = r.bottom();
            // half is half of field 10's width; each slanted side of a tab runs s pixels inward
            // over a depth of d.
            const int cx = r.left() + r.width() / 2, half = X(FieldFloat(10)) / 2;
            const int d = Y(2.3), s = X(1.5);
            canvas.drawPolygon(QPolygon({{l, t + d}, {cx - half, t + d}, {cx - half + s, t}, {cx + half - s, t},
                                         {cx + half, t + d}, {rr, t + d}, {rr, b - d}, {cx + half, b - d},
                                         {cx + half - s, b}, {cx - half + s, b}, {cx - half, b - d}, {l, b - d}}));
        } else {
            // Fields 11 and 12 are x offsets splitting the label into three parts, the last a tab
            // of field 13's height centred vertically; simplified() unites the overlapping rounded
            // parts into one outline before fill and stroke.
            const int x1 = r.left() + X(FieldFloat(11)), x2 = r.left() + X(FieldFloat(12));
            const int tabHeight = Y(FieldFloat(13));
            QPainterPath parts;
            const double corner = X(1) / 2.0;
            parts.addRoundedRect(QRectF(outline(fromEdges(r.left(), r.top(), x1, r.bottom() + 1))), corner, corner);
            parts.addRoundedRect(QRectF(outline(fromEdges(x1, r.top(), x2, r.bottom() + 1))), corner, corner);
            const int tabTop = r.top() + (r.height() - tabHeight) / 2;
            parts.addRoundedRect(QRectF(outline(fromEdges(x2, tabTop, r.right() + 1, tabTop + tabHeight))), corner,
                                 corner);
            const QPainterPath united = parts.simplified();
            canvas.fillPath(united, canvas.brush());
            canvas.strokePath(united, pen);
            if (!outlineOnly) {
                canvas.setPen(QPen(pen.color(), pen.widthF(), Qt::DotLine));
                canvas.drawLine(x1, r.top() + Y(0.5), x1, r.bottom() - Y(0.5));
            }
        }
        break;
    case 4: {
        // Field 12 picks the face: 2 a fixed picture, 1 the stock's picture, any other value a
        // plain outline; pictures start 4 mm below the top.
        const int mode = FieldInteger(12);
        const QRect below = r.adjusted(0, Y(4), 0, 0);
        if (mode == 2)
            stretch(canvas, below, LoadPicture(QStringLiteral("images/pc4b.wmf")));
        else if (mode == 1)
            stretch(canvas, below, Picture());
        else
            canvas.drawRect(outline(r));
        if (!outlineOnly) {
            foldLine(FieldFloat(10));
            foldLine(FieldFloat(11));
        }
        break;
    }
    case 5: {
        const double second = FieldFloat(4);
        // Two rounded parts with a 3 mm gap: the first ends field 4's width plus 3 mm before the
        // right edge, the second starts 3 mm past LabelWidth.
        rounded(fromEdges(r.left(), r.top(), r.right() + 1 - X(second + 3), r.bottom() + 1), 2);
        rounded(fromEdges(r.left() + X(LabelWidth + 3), r.top(), r.right() + 1, r.bottom() + 1), 2);
        break;
    }
    case 6:
    case 8:
        stretch(canvas, r, Picture());
        break;
    case 15: {
        canvas.drawRect(outline(r));
        const QBrush shadow(QColor(128, 128, 128));
        // A 6 mm half disc on an edge: start angle 180 draws the lower half on the top edge, 0 the
        // upper half on the bottom edge, both inside the label; Qt takes angles in sixteenths of a
        // degree.
        const auto notch = [&](double mm, int edgeY, int startAngle) {
            const QPoint centre(r.left() + X(mm), edgeY);
            canvas.drawChord(QRect(centre.x() - X(6), centre.y() - Y(6), 2 * X(6), 2 * Y(6)), startAngle * 16,
                             180 * 16);
        };
        if (!outlineOnly) {
            canvas.setBrush(shadow);
            const double hx = FieldFloat(10), hy = FieldFloat(11);
            if (hx > 0 && hy > 0) {
                const QPoint centre(r.left() + X(hx), r.top() + Y(hy));
                canvas.drawEllipse(centre, X(6), Y(6));
                canvas.setPen(Qt::NoPen);
                // A flat ellipse running right from the hole's centre, drawn without an outline.
                canvas.drawEllipse(QRect(centre.x(), centre.y() - Y(1.5), X(20), Y(3)));
                canvas.setPen(pen);
            }
            const double top = FieldFloat(12);
            if (top > 0) notch(top, r.top(), 180);
        }
        const double bottom = FieldFloat(13);
        // The bottom notch is drawn in outline mode too, unlike the top notch and the hole.
        if (bottom > 0) notch(bottom, r.bottom(), 0);
        // The brush goes back to white for the labels drawn after this one.
        canvas.setBrush(Qt::white);
        break;
    }
    case 51: {
        // Models with neither prefix draw images/pc80.wmf.
        QString name = QStringLiteral("images/pc80.wmf");
        if (model.startsWith(QLatin1String("Adesivo p. CD - 114mm")))
            name = QStringLiteral("images/pc51_1.wmf");
        else if (model.startsWith(QLatin1String("Adesivo p. CD - 116mm(pag.)")))
            name = QStringLiteral("images/pc51_2.wmf");
        if (!outlineOnly) stretch(canvas, r, LoadPicture(name));
        break;
    }
    case 70:
        canvas.drawEllipse(outline(r));
        break;
    case ImportedShape:
        DrawImportedShape(canvas, r, outlineOnly);
        break;
    case 99: {
        const QImage &picture = Picture();
        // Shape 99 falls back to a plain outline when its picture is missing.
        if (picture.isNull())
            canvas.drawRect(outline(r));
        else if (!outlineOnly)
            stretch(canvas, r, picture);
        break;
    }
    default:
        // Any other shape stretches the stock's picture over the label.
        if (!outlineOnly) stretch(canvas, r, Picture());
    }
}

void TLayoutManager::DrawImportedShape(QPainter &canvas, const QRect &r, bool outlineOnly) {
    const TImportedStock *stock = ImportedStock();
    if (!stock) {
        canvas.drawRect(outline(r));
        return;
    }
    // The scale divides by the current LabelWidth and LabelHeight, which ApplyImported copied from
    // the stock.
    const double sx = LabelWidth > 0 ? r.width() / LabelWidth : 1;
    const double sy = LabelHeight > 0 ? r.height() / LabelHeight : 1;
    switch (stock->Outline) {
    case TLabelOutline::Rectangle:
        // The corner radius is scaled on each axis, so it stays round in a square label and
        // stretches in a turned one.
        canvas.drawRoundedRect(outline(r), shapePixels(stock->CornerRadius * sx), shapePixels(stock->CornerRadius * sy));
        break;
    case TLabelOutline::Ellipse:
        canvas.drawEllipse(outline(r));
        break;
    case TLabelOutline::Disc: {
        // A disc cut to a card keeps its round edge inside the card's rectangle.
        const double radius = std::max(stock->LabelWidth, stock->LabelHeight) / 2;
        const QPointF centre = QRectF(outline(r)).center();
        QPainterPath disc;
        disc.addEllipse(centre, radius * sx, radius * sy);
        QPainterPath card;
        card.addRect(QRectF(outline(r)));
        canvas.drawPath(disc.intersected(card));
        // The centre hole is left out in outline mode and when its radius is zero.
        if (!outlineOnly && stock->HoleRadius > 0)
            canvas.drawEllipse(centre, stock->HoleRadius * sx, stock->HoleRadius * sy);
        break;
    }
    }
}

void TLayoutManager::SaveToStream(plat::BinaryWriter &stream) {
    // Layout: kind byte, two length-prefixed Windows-1252 names (or two zero lengths without a
    // stock), then ints and doubles in the order LoadFromStream reads; page sizes are rounded to
    // whole millimetres.
    stream.writeUInt8(PageKind);
    if (FCatalogIndex < 0) {
        stream.writeInt32(0);
        stream.writeInt32(0);
    } else {
        // A family without records (or whose file is gone) has no model to name.
        const bool hasRecord = RecordIndex >= 0 && RecordIndex < FRecordCount;
        const QByteArray catalog = plat::toCp1252(FCatalogName);
        const QByteArray model = hasRecord ? plat::toCp1252(FieldText(0)) : QByteArray();
        stream.writeInt32(int32_t(catalog.size()));
        stream.writeBytes(catalog);
        stream.writeInt32(int32_t(model.size()));
        stream.writeBytes(model);
    }
    stream.writeInt32(Columns);
    stream.writeInt32(DesignLeft);
    stream.writeInt32(DesignTop);
    stream.writeInt32(plat::roundInt(PageWidth));
    stream.writeInt32(plat::roundInt(PageHeight));
    for (double v : {LabelWidth, LabelHeight, MarginLeft, MarginTop, ColumnGap, RowGap}) stream.writeDouble(v);
    stream.writeInt32(Landscape);
    stream.writeUInt8(Continuous);
}

void TLayoutManager::LoadFromStream(plat::BinaryReader &stream) {
    const auto readName = [&stream](int32_t length) {
        // A length beyond the remaining bytes is refused before reading, so a bad length never
        // asks for a huge buffer.
        if (length > stream.remaining()) throw plat::Error(kReadError);
        return plat::fromCp1252(stream.readBytes(length));
    };
    PageKind = stream.readUInt8();
    const int32_t catalogLength = stream.readInt32();
    // A zero length means no stock: the catalogue is closed and the index forced to −1, even where
    // a catalogue entry has an empty name.
    if (catalogLength <= 0) {
        CloseCatalog();
        SelectCatalog(QString());
        FCatalogIndex = -1;
    } else {
        SelectCatalog(readName(catalogLength));
    }
    const int32_t modelLength = stream.readInt32();
    // A model not found leaves the family's current record.
    if (modelLength > 0) SelectModel(readName(modelLength));
    // Settle the current record now: a model missing from the catalogue leaves the first one
    // current, and a later lazy load must not put its geometry over the document's.
    if (FCatalogIndex >= 0 && RecordIndex < FRecordCount) LoadRecord();
    // The stored measures then replace whatever the record load set, so the document's geometry
    // wins over the catalogue's.
    Columns = stream.readInt32();
    DesignLeft = stream.readInt32();
    DesignTop = stream.readInt32();
    PageWidth = stream.readInt32();
    PageHeight = stream.readInt32();
    LabelWidth = stream.readDouble();
    LabelHeight = stream.readDouble();
    MarginLeft = stream.readDouble();
    MarginTop = stream.readDouble();
    ColumnGap = stream.readDouble();
    RowGap = stream.readDouble();
    Landscape = stream.readInt32();
    Continuous = stream.readUInt8();
    // Checked once everything is read, so absurd measures fail as a read error; the fields keep
    // the values read.
    if (!MeasuresInRange()) throw plat::Error(kReadError);
}

bool TLayoutManager::MeasuresInRange() const {
    // DesignLeft and DesignTop are checked with the measures: each value must be finite and no
    // larger in size than MaxMeasure.
    const double measures[] = {PageWidth, PageHeight, double(DesignLeft), double(DesignTop), LabelWidth,
                               LabelHeight, MarginLeft, MarginTop, ColumnGap, RowGap};
    return std::all_of(std::begin(measures), std::end(measures),
                       [](double v) { return std::isfinite(v) && std::abs(v) <= MaxMeasure; });
}
