#pragma once
#include "designer/automation/Enumerations.h"
#include "designer/model/TGroup.h"
#include "designer/model/TSurface.h"

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QMimeData;
class QPainter;
class TLayoutManager;

namespace plat {
class BinaryReader;
class BinaryWriter;
}  // namespace plat

namespace veltora {

class TDragObj;
class TTextEditor;

// The document: its objects in stacking order (back-most first), the selection, the groups,
// the document-level settings and the operations the designer performs on them.
class TObjectManager {
public:
    using Selection = std::vector<TDragObj *>;
    // surface: the view showing the document; none for a hidden document (printing, export).
    explicit TObjectManager(TSurface *surface = nullptr);
    ~TObjectManager();
    TObjectManager(const TObjectManager &) = delete;
    TObjectManager &operator=(const TObjectManager &) = delete;

    // Events; each may be left unassigned.
    std::function<void(TDragObj &sender)> OnObjectMouseUp;
    std::function<void(TObjectManager &, TDragObj &)> OnObjectDblClick;
    std::function<void(TObjectManager &, const Selection &)> OnSelectionChange;
    // The tentative bounds (1/100 mm) of the first selected object while the mouse moves or resizes.
    std::function<void(TObjectManager &, const Selection &, const QRect &)> OnSelectionBounds;
    std::function<void(TObjectManager &, const QString &dataSource, const QString &fieldName, uint8_t action,
                       QString &value, bool &found)>
        OnData;
    std::function<void(TObjectManager &, const QString &dataSource, int32_t index, QString &detail,
                       QString &fieldName)>
        OnFieldInfo;
    std::function<void(TObjectManager &)> OnEditorSelChange;

    // Document level.
    void Clear();
    TSurface &Surface() const { return *FSurface; }
    // A document without a view (printing, export): design-time aids are not drawn.
    bool Hidden() const { return FSurface == &FHiddenSurface; }
    void SetEditor(TTextEditor *editor);
    TTextEditor *Editor() const { return FEditor; }
    const QString &DataSource() const { return FDataSource; }
    uint8_t DataSourceKind() const { return FDataSourceKind; }
    void SetDataSource(const QString &name, uint8_t kind);
    bool Editable() const { return FEditable; }
    void SetEditable(bool value);
    uint8_t MergeMode() const { return FMergeMode; }
    const QByteArray &Version() const { return FVersion; }
    void SetVersion(const QByteArray &value) { FVersion = value; }
    const QString &PrinterName() const { return FPrinterName; }
    void SetPrinterName(const QString &value) { FPrinterName = value; }
    uint8_t CancelDrag() const { return FCancelDrag; }
    void SetCancelDrag(uint8_t value) { FCancelDrag = value; }
    // The object or frame's object that holds the mouse during a drag.
    TDragObj *MouseObject() const { return FMouseObject; }
    void SetMouseObject(TDragObj *object) { FMouseObject = object; }
    int32_t NextId() const { return FNextId; }
    int32_t BottomOrder() const { return FBottomOrder; }
    int32_t TopOrder() const { return FTopOrder; }
    // Hands out an object's id and stacking key.
    int32_t TakeId() { return FNextId++; }
    int32_t TakeTopOrder() { return FTopOrder++; }

    // The label layout; a change of it (its OnChange) resizes the surface.
    TLayoutManager &Layout() { return *FLayout; }
    const TLayoutManager &Layout() const { return *FLayout; }

    // The document file. Saving writes the current format through a temporary file, so a failed
    // save leaves the previous file as it was. Reading takes either generation; on failure it
    // throws EFileOpError and leaves no half-read document: without Append the document is
    // cleared, with Append it keeps exactly what it had before.
    void SaveToFile(const QString &fileName, bool selectionOnly);
    QByteArray SaveToBytes(bool selectionOnly);
    void LoadFromFile(const QString &fileName, bool append, bool keepSurface, bool skipHeader);
    void LoadFromFileV1(const QString &fileName, bool append, bool keepSurface, bool skipHeader);
    // The same as LoadFromFile on a file's bytes.
    void LoadFromBytes(const QByteArray &bytes, bool append, bool keepSurface, bool skipHeader);

    // The clipboard. Copying writes a document file of the selected objects under DocumentFormat;
    // pasting takes the first usable of: a risk record (RiskMapFormat), a metafile, a bitmap,
    // text, a document file. The overloads without mime data use the system clipboard.
    static const QString DocumentFormat;
    static const QString RiskMapFormat;
    static bool CanPaste(const QMimeData &data);
    bool CanPaste() const;
    std::unique_ptr<QMimeData> CopyData();
    void CopySelection();
    void CutSelection();
    // A document file that does not read throws EFileOpError and leaves the document as it was.
    void Paste(const QMimeData &data);
    void Paste();
    // Copies of the selected objects, placed as pasted ones are, become the selection.
    void DuplicateSelection();
    // How far (1/100 mm, right and down) copies move that would otherwise lie exactly on the
    // objects they were copied from; they stay inside the label.
    QPoint CopyOffset() const { return FCopyOffset; }
    void SetCopyOffset(QPoint offset) { FCopyOffset = offset; }

    // Zoom and surface.
    double Zoom() const { return FZoom; }
    // Percent -1 keeps the zoom and places the surface and objects anew.
    void SetZoom(double percent, const std::function<void()> &done = {});
    void ZoomToRect(const QRect &rect);
    const QRect &FitRect() const { return FFitRect; }
    void UpdateSurfaceSize();
    bool FitsIn(double left, double top, double width, double height) const;

    // Objects.
    const std::vector<std::unique_ptr<TDragObj>> &Objects() const { return FObjects; }
    // A new object of the kind at the front, with its data object and no geometry yet.
    TDragObj &AddObject(uint8_t kind);
    TDragObj *CreateObject(uint8_t kind, const QRect &rect, const QString &data, bool select);
    void DeleteObject(TDragObj *object);
    void DeleteSelection();
    void MoveSelection(int32_t dx, int32_t dy);
    void ResizeSelection(int widthMode, int heightMode, double width, double height);
    void AlignSelection(int horzMode, int vertMode);
    void SetPenColor(int32_t color);
    void SetBrushColor(int32_t color);
    void BringToFront();
    void SendToBack();
    // Draws the document at (left, top) of the canvas at the given device resolution; the label
    // rectangle stays in the canvas's clipping afterwards.
    void DrawAll(QPainter &canvas, int left, int top, double pxPerMmX, double pxPerMmY);
    void BeginUpdate();
    void EndUpdate();

    // Selection and groups.
    const Selection &SelectionList() const { return FSelection; }
    void Select(TDragObj *object);
    void SelectOnly(TDragObj *object);
    void Deselect(TDragObj *object);
    void DeselectAll();
    void SelectInRect(const QRect &rect);
    // Exactly these objects become the selection, in this order.
    void SelectObjects(const Selection &objects);
    void SelectAll();
    void GroupSelection();
    void UngroupSelection();
    const std::vector<std::unique_ptr<TGroup>> &Groups() const { return FGroups; }
    TGroup *FindGroup(int32_t id) const;
    void DeleteGroup(int32_t id);
    void AddToGroup(TDragObj *object, int32_t id);
    int32_t SelectionPage() const;
    bool SelectionHasPage(int page) const;

    // Data merge. In merge mode the objects show the current record of the data source.
    void SetMergeMode(uint8_t on);
    // Refreshes every object's data and repaints those that ask for it (unless updates are stopped).
    void RefreshAll();
    void ResetCaches();
    // Moves the data source's current record; true when it moved (the objects are then refreshed).
    bool DataFirst();
    bool DataNext();
    bool DataPrior();
    bool DataLast();
    // The value of a field of the current record, asked for by the upper-cased name.
    QString FieldValue(const QString &name);
    // The picture of a field: empty for none, else one byte of picture type (as TObj_Image's) and
    // the picture file's bytes. The handler's Value carries them one code page 1252 character a byte.
    QByteArray FieldImage(const QString &name);
    // The index-th field of the data source: the name placeholders use and a detail shown beside
    // it; false when the source has no such field.
    bool FieldInfo(int32_t index, QString &detail, QString &fieldName);

    // In-place text editing.
    TDragObj *EditObject() const { return FEditObject; }
    void BeginTextEdit(TDragObj *object);
    // Stores the editor's text back and hides it; also the general notice that the selection changed.
    void EndTextEdit();

private:
    std::vector<TDragObj *> MembersOf(TDragObj *object) const;
    void AddToSelection(TDragObj *object);
    void RemoveFromSelection(TDragObj *object);
    void RemoveGroup(TGroup *group);
    bool GroupIdInUse(int32_t id) const;
    int StackIndex(const TDragObj *object) const;
    void FreeObject(TDragObj *object);
    QRect SurfaceGeometry() const;
    // Reading the document file: what happens before the file is opened, the reading itself
    // (objects are read aside and only joined to the document once everything was read), and
    // the readers of the two generations.
    void BeginLoad(bool append);
    void ReadDocument(const QByteArray &bytes, bool append, bool keepSurface, bool skipHeader, bool olderOnly);
    struct LoadedDocument;
    void ReadCurrent(plat::BinaryReader &stream, LoadedDocument &loaded);
    void ReadOlder(plat::BinaryReader &stream, LoadedDocument &loaded);
    void ReadObjects(plat::BinaryReader &stream, LoadedDocument &loaded, int recordSize,
                     const std::function<void(TDragObj &)> &readRecord);
    void CommitLoad(LoadedDocument &loaded, bool keepSurface, bool skipHeader);
    void RenumberCollidingGroups(LoadedDocument &loaded) const;
    void PastePicture(uint8_t type, const QByteArray &bytes);
    Selection AppendCopies(const QByteArray &documentBytes);
    void MoveCopiesOffOriginals(const Selection &copies, size_t originalCount);
    bool Navigate(DataActions action);
    QString RequestField(const QString &name, DataActions action);

    TSurface FHiddenSurface;
    TSurface *FSurface;
    TTextEditor *FEditor = nullptr;
    int32_t FUpdateCount = 0;
    uint8_t FCancelDrag = 0;
    uint8_t FNotifying = 0;
    QString FDataSource;
    uint8_t FDataSourceKind = 255;
    uint8_t FMergeMode = 0;
    bool FEditable = false;
    int32_t FNextId = 0;
    int32_t FBottomOrder = 0;
    int32_t FTopOrder = 0;
    TDragObj *FEditObject = nullptr;
    TDragObj *FEditorTag = nullptr;  // the object the editor is attached to
    TDragObj *FMouseObject = nullptr;
    QRect FFitRect;
    QPoint FCopyOffset;
    QByteArray FVersion;
    QString FPrinterName;
    double FZoom = 1.0;
    std::unique_ptr<TLayoutManager> FLayout;
    std::vector<std::unique_ptr<TDragObj>> FObjects;
    std::vector<std::unique_ptr<TGroup>> FGroups;
    Selection FSelection;
};

}  // namespace veltora
