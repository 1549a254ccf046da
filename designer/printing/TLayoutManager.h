#pragma once
#include "designer/printing/ImportedStock.h"
#include "designer/printing/TLayoutObj.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPainter;

namespace plat {
class BinaryReader;
class BinaryWriter;
}  // namespace plat

// The label layout of a document: the sheet, one label, margins, gaps, columns, and the stock
// model of the catalogue it came from. Enumerates the label rectangles of a sheet, finds the label
// under a point and draws a label's outline in the stock's shape.
//
// Lengths are millimetres. Pixel rectangles follow the drawing system's convention: left and top
// are inside, right and bottom (x() + width(), y() + height()) are the first pixels outside.
class TLayoutManager {
public:
    // Called once per used position. Position is (column, row), or (index, 0) for explicit
    // positions; setting abort ends the enumeration.
    using PositionCallback = std::function<void(QPoint position, const QRect &rect, bool &abort)>;

    TLayoutManager();
    ~TLayoutManager();
    TLayoutManager(const TLayoutManager &) = delete;
    TLayoutManager &operator=(const TLayoutManager &) = delete;
    static std::unique_ptr<TLayoutManager> CreateCopy(TLayoutManager &source);

    // A selection entry: column in the low 16 bits, row in the high 16 bits.
    static quint32 PackPosition(QPoint position) {
        return quint32(position.x() & 0xFFFF) | (quint32(position.y() & 0xFFFF) << 16);
    }

    // Sheet and label (millimetres).
    QList<QPointF> Positions;  // explicit label positions; replace the grid when not empty
    quint8 PageKind = 0;       // 0 catalogue stock, 1 standard paper document, 2 custom size
    double PageWidth = 0;      // portrait terms; a landscape layout uses it as the vertical extent
    double PageHeight = 0;
    int DesignLeft = 0;
    int DesignTop = 0;
    double MarginLeft = 0;
    double MarginTop = 0;
    double LabelWidth = 0;
    double LabelHeight = 0;
    double ColumnGap = 0;
    double RowGap = 0;
    int Columns = 0;
    int Rows = 0;  // from "NumCol" written as columns x rows, else 0
    int Landscape = 0;
    quint8 Continuous = 0;  // 0 sheets, 1 tractor-fed paper, RollOfLabels
    int PageSizeCode = 0;
    int ForceItems = 0;  // stop after this many labels per sheet; 0 = no limit
    QString PictureFile;
    int RecordIndex = 0;  // current stock model; read lazily by the next record load
    std::function<void(TLayoutManager *sender)> OnChange;

    void Assign(TLayoutManager &source);

    // Continuous stock that is a roll of single labels (label printers): each label prints on a
    // page of its own size. Catalogue records say so with this value in "Matri".
    static constexpr quint8 RollOfLabels = 2;
    bool IsRoll() const { return Continuous == RollOfLabels; }

    // The largest measure in millimetres a document may give a sheet, a label or an object: far
    // beyond any real stock, and small enough that every drawing of it fits in pixel coordinates.
    static constexpr double MaxMeasure = 100000;
    // Whether the sheet and label measures are finite numbers within MaxMeasure.
    bool MeasuresInRange() const;

    // Catalogue and model selection.
    const QString &CatalogName() const { return FCatalogName; }
    int CatalogIndex() const { return FCatalogIndex; }
    const std::shared_ptr<const TLayoutObj> &RecordLayout() const { return FRecordLayout; }
    int RecordCount() const { return FRecordCount; }
    // The current model when the family is one of the user catalogue's imported ones, else null.
    const TImportedStock *ImportedStock() const;
    qint64 RecordLength() const { return FRecordLength; }
    int Code() const;
    int Shape() const;
    void SelectCatalog(const QString &name);
    void SelectCatalogByCode(int code);
    void CloseCatalog();
    void First() { RecordIndex = 0; }
    void Next();
    bool AtEnd() const { return RecordIndex == FRecordCount; }
    void SelectModel(const QString &name);
    // Field 0 of every record in file order (the list index is the record index); the layout is
    // left exactly as it was.
    QStringList ListModels();

    // Records.
    void LoadRecord();
    void Reload();
    QString FieldText(int index);
    int FieldInteger(int index);
    double FieldFloat(int index);
    QString TextByName(const QString &key);
    int IntegerByName(const QString &key);
    double FloatByName(const QString &key);

    double SheetWidth() const;
    void AddPosition(double x, double y) { Positions.append(QPointF(x, y)); }
    // The stock's preview picture; null when its file is missing or cannot be read.
    const QImage &Picture();
    void Changed();

    // Drawing and enumeration.
    void ForEachPosition(int pageWidthPx, int pageHeightPx, double horzSizeMm, double vertSizeMm,
                         bool ignoreMargins, const QList<quint32> &selection,
                         const PositionCallback &callback);
    bool PositionAt(int x, int y, int width, int height, QPoint &position, QRect &rect);
    void DrawSheet(QImage &image);
    // Sizes the image to the sheet's proportions inside bounds less border, draws the sheet and
    // answers where the image goes.
    QRect FitSheetPreview(QImage &image, const QRect &bounds, int border);
    void DrawLabelShape(QPainter &canvas, const QRect &rect, bool outlineOnly);

    // The layout block of the document file.
    void SaveToStream(plat::BinaryWriter &stream);
    void LoadFromStream(plat::BinaryReader &stream);

private:
    void OpenCatalogFile(const QString &fileName);
    void OpenImported(std::shared_ptr<const TImportedStockList> stocks);
    void ApplyImported(const TImportedStock &stock);
    void DrawImportedShape(QPainter &canvas, const QRect &rect, bool outlineOnly);
    QByteArray ReadRecordBytes(int index);
    QString ModelName(int index);
    void ApplyRecord();
    QString RawField(int index) const;
    int FieldIndex(const QString &key) const;
    QImage LoadPicture(const QString &relativeName) const;
    void DrawShape(QPainter &canvas, const QRect &rect, bool outlineOnly);

    std::unique_ptr<QFile> FFile;
    QByteArray FHeader;
    QByteArray FRecord;
    int FLoadedIndex = -1;
    int FRecordCount = 0;
    qint64 FRecordLength = 0;
    QString FCatalogName;
    int FCatalogIndex = -1;
    std::shared_ptr<const TLayoutObj> FRecordLayout;
    // The models of an imported family, which has neither file nor record layout.
    std::shared_ptr<const TImportedStockList> FImported;
    QImage FPicture;
    QString FPicturePath;
    bool FPictureLoaded = false;
    int FChangeLock = 0;
};
