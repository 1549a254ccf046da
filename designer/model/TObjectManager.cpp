/*
 * Keeps a label document: its objects in stacking order (FObjects, bottom first, each one owned),
 * the selection, the groups that tie objects together, the page layout and the data source used
 * for merging. Editing calls work on the selection, and most of them end any in-place text edit,
 * whose content EndTextEdit stores back into its text box. Loading reads a whole document into a
 * LoadedDocument first; only CommitLoad moves it into the manager, so a failed read adds no
 * object. Saving writes the same header and records, and the clipboard carries those bytes for the
 * selection.
 */
#include "designer/model/TObjectManager.h"

#include "designer/model/CanvasGeometry.h"
#include "designer/model/DebuggerOutput.h"
#include "designer/model/DocumentStream.h"
#include "designer/model/EFileOpError.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObj_Barcode.h"
#include "designer/model/TObj_Image.h"
#include "designer/model/TObj_MapaRisc.h"
#include "designer/model/TObj_Shape.h"
#include "designer/model/TObj_Text.h"
#include "designer/model/TScreenMetrics.h"
#include "designer/model/TSelectionObj.h"
#include "designer/model/TTextEditor.h"
#include "designer/printing/TLayoutManager.h"
#include "platform/BinaryReader.h"
#include "platform/CodePage.h"
#include "platform/Error.h"
#include "platform/Rounding.h"
#include "platform/SaveFile.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace veltora {

namespace {

constexpr int32_t Black = 0x000000;
constexpr int32_t White = 0xFFFFFF;
// One character per line direction, indexed in the order of TObj_Shape's ld constants, from
// horizontal at 0 to diagonal up at 3.
const QString LineDirections = QStringLiteral("-|\\/");

// Right and bottom edges one past the last pixel, unlike QRect::right() and bottom().
int rightOf(const QRect &r) { return r.x() + r.width(); }
int bottomOf(const QRect &r) { return r.y() + r.height(); }

}  // namespace

TObjectManager::TObjectManager(TSurface *surface)
    : FSurface(surface ? surface : &FHiddenSurface), FLayout(std::make_unique<TLayoutManager>()) {
    TScreenMetrics::EnsureMeasured();
    // The version field starts as "1" followed by a zero byte, and is replaced on every save and
    // load.
    FVersion = QByteArray("1\0", 2);
    const QPoint position = FSurface->Position();
    // Design offsets in millimetres taken from the surface position: x 120 px at 4 px/mm and zoom
    // 1 gives 30.
    FLayout->DesignLeft = plat::roundInt(position.x() / TScreenMetrics::PixelsPerMmX() / FZoom);
    FLayout->DesignTop = plat::roundInt(position.y() / TScreenMetrics::PixelsPerMmY() / FZoom);
    // Any layout change resizes the surface and keeps its position.
    FLayout->OnChange = [this](TLayoutManager *) { UpdateSurfaceSize(); };
}

TObjectManager::~TObjectManager() {
    FEditor = nullptr;  // the view may already be gone
    // With the editor pointer already null, Clear closes no editor.
    Clear();
}

void TObjectManager::SetEditor(TTextEditor *editor) {
    FEditor = editor;
    if (FEditor)
        FEditor->OnSelChange = [this] {
            if (OnEditorSelChange)
                OnEditorSelChange(*this);
        };
}

void TObjectManager::Clear() {
    // The editor is closed without storing its content, and every pointer into the objects is
    // dropped before FObjects destroys them.
    if (FEditor)
        FEditor->Close();
    FEditObject = nullptr;
    FEditorTag = nullptr;
    FMouseObject = nullptr;
    FSurface->ReleaseMouse();
    // Selection flags are cleared while the objects still exist.
    for (TDragObj *object : FSelection)
        object->SetSelected(false);
    FSelection.clear();
    FGroups.clear();
    FObjects.clear();
    FSurface->InvalidateAll();
    // 255 marks no data source, as SetDataSource gives for an empty name.
    FDataSourceKind = 255;
    FDataSource.clear();
}

void TObjectManager::SetDataSource(const QString &name, uint8_t kind) {
    FDataSource = name;
    FDataSourceKind = name.isEmpty() ? 255 : kind;
}

void TObjectManager::SetEditable(bool value) {
    if (!value)
        DeselectAll();
    FEditable = value;
}

// ---- zoom and surface ----

QRect TObjectManager::SurfaceGeometry() const {
    // The surface spans the label plus 1 mm each way: LabelWidth 50 at 4 px/mm and zoom 1.5 gives
    // round(51 × 6) = 306 px.
    const double px = TScreenMetrics::PixelsPerMmX() * FZoom;
    const double py = TScreenMetrics::PixelsPerMmY() * FZoom;
    return QRect(plat::roundInt(FLayout->DesignLeft * px), plat::roundInt(FLayout->DesignTop * py),
                 plat::roundInt((FLayout->LabelWidth + 1) * px), plat::roundInt((FLayout->LabelHeight + 1) * py));
}

void TObjectManager::SetZoom(double percent, const std::function<void()> &done) {
    // A percent of -1 keeps the current zoom and only reapplies it to the surface and objects.
    if (percent != -1)
        FZoom = percent / 100.0;
    FSurface->SetGeometry(SurfaceGeometry());
    for (const auto &object : FObjects)
        object->SetZoom(FZoom);
    FSurface->InvalidateAll();
    if (done)
        done();
}

void TObjectManager::ZoomToRect(const QRect &rect) {
    FFitRect = rect;
    // The rect is stored even when empty, and CommitLoad refits to it only when it is not empty;
    // an empty rect leaves the zoom as it is.
    if (rect.isEmpty())
        return;
    const double labelWidth = (FLayout->LabelWidth + 1) * TScreenMetrics::PixelsPerMmX();
    const double labelHeight = (FLayout->LabelHeight + 1) * TScreenMetrics::PixelsPerMmY();
    // Fits whichever side is tighter: a label 100 × 50 mm at 4 px/mm is 404 × 204, and in a rect
    // 800 × 300 the height limits, so the zoom is 300 / 204 ≈ 1.47. The surface itself is not
    // resized here.
    if (labelWidth / labelHeight > static_cast<double>(rect.width()) / rect.height())
        FZoom = rect.width() / labelWidth;
    else
        FZoom = rect.height() / labelHeight;
}

void TObjectManager::UpdateSurfaceSize() {
    const QRect geometry = SurfaceGeometry();
    // Only the size follows the layout; the surface stays where it is.
    FSurface->SetGeometry(QRect(FSurface->Position(), geometry.size()));
}

bool TObjectManager::FitsIn(double left, double top, double width, double height) const {
    // Object measures are a hundred times the argument units: left 10 is compared with MmLeft
    // 1000. A document without objects always fits.
    return std::all_of(FObjects.begin(), FObjects.end(), [&](const auto &o) {
        return o->MmLeft() >= left * 100 && o->MmTop() >= top * 100 &&
               o->MmLeft() + o->MmWidth() <= (left + width) * 100 && o->MmTop() + o->MmHeight() <= (top + height) * 100;
    });
}

// ---- objects ----

TDragObj &TObjectManager::AddObject(uint8_t kind) {
    // Only the kind is set; zoom, bounds and visibility are left to the caller, and the object
    // goes on top of the stack.
    auto object = std::make_unique<TDragObj>(this);
    object->SetKind(kind);
    FObjects.push_back(std::move(object));
    return *FObjects.back();
}

TDragObj *TObjectManager::CreateObject(uint8_t kind, const QRect &rect, const QString &data, bool select) {
    auto object = std::make_unique<TDragObj>(this);
    // The high bit of the kind is dropped, as SelectionPage also does.
    const uint8_t code = kind & 0x7F;
    object->SetKind(code);
    TObj_Data *content = object->Data();
    switch (code) {
    case okLine: {
        object->Pen().Color = Black;
        auto *line = static_cast<TObj_Shape *>(content);
        // Data such as "/3" gives direction 3 (diagonal up) and pen width 3.
        if (!data.isEmpty() && LineDirections.contains(data[0]))
            line->SetLineDir(static_cast<uint8_t>(LineDirections.indexOf(data[0])));
        // Everything after the first character is read as the pen width, whether or not that
        // character named a direction. A non-integer throws plat::Error before the object joins
        // the document, and the unique_ptr frees it.
        if (data.size() >= 2) {
            bool ok = false;
            const QString widthText = data.mid(1);
            const short width = widthText.toShort(&ok, 10);
            if (!ok)
                throw plat::Error(QStringLiteral("'%1' não é um valor inteiro válido").arg(widthText));
            object->Pen().Width = width;
        }
        break;
    }
    case okRoundRect:
    case okRectangle:
    case okEllipse:
    case okRiskMap:
        object->Pen().Color = Black;
        object->Brush().Color = White;
        break;
    case okTextBox:
    case okArtText:
    case okSimpleText: {
        object->Pen().Color = Black;
        object->Brush().Color = Black;
        object->Font().Name = QStringLiteral("Arial");
        object->Font().Color = Black;
        auto *text = static_cast<TObj_Text *>(content);
        // Artistic text takes option 1; text boxes and simple text take 0, and simple text is then
        // also flagged.
        text->SetOption(code == okArtText ? 1 : 0);
        if (code == okSimpleText)
            text->SetSimple(1);
        if (code != okTextBox)
            text->SetRotation(0);
        // The text is set only after option and flag, so it lands in FText or the rich text
        // according to the kind.
        text->SetText(data);
        break;
    }
    case okPicture: {
        auto *picture = static_cast<TObj_Image *>(content);
        picture->SetOption(0);
        QString fileName = data;
        // A trailing '$' is stripped from the file name and switches the picture to option 1.
        if (fileName.endsWith(u'$')) {
            fileName.chop(1);
            picture->SetOption(1);
        }
        picture->LoadPictureFile(fileName);
        break;
    }
    case okBarcode:
        static_cast<TObj_Barcode *>(content)->SetCode(0, data);
        break;
    default:
        break;
    }
    object->SetAngle(0);
    object->SetZoom(FZoom);
    // The base size is the frame's size, so the content starts unscaled.
    object->SetPixelBaseSize(rect.size());
    object->SetBounds(rect);
    // A document in merge mode puts new objects into it at once and merges their content.
    if (FMergeMode) {
        content->SetMergeMode(1);
        content->Refresh();
    }
    TDragObj *created = object.get();
    FObjects.push_back(std::move(object));
    created->SetVisible(true);
    if (select) {
        // Selecting also takes in the rest of the object's group and ends any text edit.
        created->Invalidate();
        Select(created);
        EndTextEdit();
    }
    return created;
}

int TObjectManager::StackIndex(const TDragObj *object) const {
    // The index in FObjects is the stacking position, with 0 at the bottom; -1 means the object is
    // not in this document.
    const auto it = std::find_if(FObjects.begin(), FObjects.end(), [&](const auto &o) { return o.get() == object; });
    return it == FObjects.end() ? -1 : static_cast<int>(it - FObjects.begin());
}

// Frees an object, leaving no reference to it behind: selection, group, editor, mouse.
void TObjectManager::FreeObject(TDragObj *object) {
    const int index = StackIndex(object);
    // Objects not in this document are ignored.
    if (index < 0)
        return;
    std::erase(FSelection, object);
    if (TGroup *group = FindGroup(object->GroupId())) {
        std::erase(group->FMembers, object);
        // A group left with no members is removed.
        if (group->FMembers.empty())
            RemoveGroup(group);
    }
    if (FEditObject == object)
        FEditObject = nullptr;
    if (FEditorTag == object) {
        FEditorTag = nullptr;
        if (FEditor)
            FEditor->Close();
    }
    if (FMouseObject == object) {
        FMouseObject = nullptr;
        FSurface->ReleaseMouse();
    }
    object->SetSelected(false);
    object->Invalidate();
    // Erasing destroys the object; every reference to it has already been cleared above.
    FObjects.erase(FObjects.begin() + index);
}

void TObjectManager::DeleteObject(TDragObj *object) { FreeObject(object); }

void TObjectManager::DeleteSelection() {
    // A copy is iterated because FreeObject erases each object from FSelection.
    const Selection selected = FSelection;
    for (TDragObj *object : selected)
        FreeObject(object);
    FSelection.clear();
    EndTextEdit();
}

void TObjectManager::MoveSelection(int32_t dx, int32_t dy) {
    // dx and dy are in the same units as MmLeft and MmTop.
    for (TDragObj *object : FSelection)
        object->SetMmBounds(object->MmLeft() + dx, object->MmTop() + dy, object->MmWidth(), object->MmHeight());
    EndTextEdit();
}

void TObjectManager::ResizeSelection(int widthMode, int heightMode, double width, double height) {
    if (FSelection.empty())
        return;
    int widest = 0, narrowest = 0, tallest = 0, lowest = 0;
    // The largest and smallest sizes are only needed by modes 3 and 4.
    if (widthMode >= 3 || heightMode >= 3) {
        widest = narrowest = FSelection.front()->BoundsRect().width();
        tallest = lowest = FSelection.front()->BoundsRect().height();
        for (const TDragObj *object : FSelection) {
            const QRect b = object->BoundsRect();
            widest = std::max(widest, b.width());
            narrowest = std::min(narrowest, b.width());
            tallest = std::max(tallest, b.height());
            lowest = std::min(lowest, b.height());
        }
    }
    // New size of one dimension; mode 2 also scales the position.
    const auto resize = [&](int mode, double value, double pxPerMm, int size, int largest, int smallest, int &pos) {
        switch (mode) {
        case 1:
            // Mode 1 is a size in millimetres: 20 mm at 3.78 px/mm is 76 px, and 152 at zoom 2.
            return plat::roundInt(plat::roundInt(value * pxPerMm) * FZoom);
        case 2:
            // Mode 2 is a percentage of both size and position: 50 turns a width of 200 at left 40
            // into 100 at left 20.
            pos = plat::roundInt(pos * value / 100);
            return plat::roundInt(value / 100 * size);
        case 3:
            // Mode 3 takes the widest or tallest of the selection, and mode 4 the narrowest or
            // lowest.
            return largest;
        case 4:
            return smallest;
        default:
            return size;
        }
    };
    const Selection selected = FSelection;
    for (TDragObj *object : selected) {
        const QRect b = object->BoundsRect();
        int left = b.x();
        int top = b.y();
        const int w = resize(widthMode, width, TScreenMetrics::PixelsPerMmX(), b.width(), widest, narrowest, left);
        const int h = resize(heightMode, height, TScreenMetrics::PixelsPerMmY(), b.height(), tallest, lowest, top);
        const QSize base = object->PixelBaseSize();
        // The base size follows in proportion: base 100 with bounds 200 becoming 300 gives 150. A
        // zero-sized dimension keeps its base.
        object->SetPixelBaseSize(QSize(b.width() ? plat::roundInt(base.width() * double(w) / b.width()) : base.width(),
                                       b.height() ? plat::roundInt(base.height() * double(h) / b.height())
                                                  : base.height()));
        object->SetBounds(QRect(left, top, w, h));
        object->Invalidate();
        // Runs once per resized object.
        EndTextEdit();
    }
}

void TObjectManager::AlignSelection(int horzMode, int vertMode) {
    if (FSelection.empty())
        return;
    QRect first = FSelection.front()->BoundsRect();
    // The selection's overall bounds, with right and bottom one past the edge.
    int left = first.x(), top = first.y(), right = rightOf(first), bottom = bottomOf(first);
    for (const TDragObj *object : FSelection) {
        const QRect b = object->BoundsRect();
        left = std::min(left, b.x());
        top = std::min(top, b.y());
        right = std::max(right, rightOf(b));
        bottom = std::max(bottom, bottomOf(b));
    }
    // The label's size in zoomed screen pixels, used by mode 4.
    const int labelWidth = plat::roundInt(FLayout->LabelWidth * FZoom * TScreenMetrics::PixelsPerMmX());
    const int labelHeight = plat::roundInt(FLayout->LabelHeight * FZoom * TScreenMetrics::PixelsPerMmY());
    // New position of one dimension of an object at pos with the given size.
    const auto place = [](int mode, int pos, int size, int low, int high, int label) {
        switch (mode) {
        case 1:
            // Mode 1 centres each object within the selection's bounds, modes 2 and 3 align left
            // or top and right or bottom.
            return (low + high) / 2 - size / 2;
        case 2:
            return low;
        case 3:
            return high - size;
        case 4:
            // Mode 4 moves the whole selection so its bounds are centred on the label: label 400
            // with bounds 50 to 150 shifts by (400 − 100) / 2 − 50 = 100, so an object at 60 goes
            // to 160.
            return pos + ((label - (high - low)) / 2 - low);
        default:
            return pos;
        }
    };
    for (TDragObj *object : FSelection) {
        const QRect b = object->BoundsRect();
        const int x = place(horzMode, b.x(), b.width(), left, right, labelWidth);
        const int y = place(vertMode, b.y(), b.height(), top, bottom, labelHeight);
        object->SetBounds(QRect(x, y, b.width(), b.height()));
    }
}

void TObjectManager::SetPenColor(int32_t color) {
    for (TDragObj *object : FSelection) {
        object->Pen().Color = color;
        object->Invalidate();
    }
}

void TObjectManager::SetBrushColor(int32_t color) {
    for (TDragObj *object : FSelection) {
        object->Brush().Color = color;
        object->Invalidate();
    }
}

void TObjectManager::BringToFront() {
    Selection ordered = FSelection;
    // Sorted by stacking position so the raised objects keep their relative order: objects at 2
    // and 5 of 7 end at 5 and 6, in that order.
    std::sort(ordered.begin(), ordered.end(),
              [&](const TDragObj *a, const TDragObj *b) { return StackIndex(a) < StackIndex(b); });
    for (size_t i = 0; i < ordered.size(); ++i) {
        auto it = FObjects.begin() + StackIndex(ordered[i]);
        std::rotate(it, it + 1, FObjects.end());
        // Each raised object takes a fresh Order above every earlier one, and FTopOrder moves past
        // them.
        ordered[i]->SetOrder(FTopOrder + static_cast<int32_t>(i));
        ordered[i]->Invalidate();
    }
    FTopOrder += static_cast<int32_t>(ordered.size());
}

void TObjectManager::SendToBack() {
    Selection ordered = FSelection;
    // This sort goes by Order() rather than stacking position; stable_sort keeps equal orders as
    // selected.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TDragObj *a, const TDragObj *b) { return a->Order() < b->Order(); });
    const int32_t count = static_cast<int32_t>(ordered.size());
    // Walking backwards leaves the first object lowest. Three objects with FBottomOrder 0 take
    // orders −2, −1 and 0, and FBottomOrder becomes −3.
    for (int32_t i = count - 1; i >= 0; --i) {
        auto it = FObjects.begin() + StackIndex(ordered[i]);
        std::rotate(FObjects.begin(), it, it + 1);
        ordered[i]->SetOrder(FBottomOrder + i - count + 1);
        ordered[i]->Invalidate();
    }
    FBottomOrder -= count;
}

void TObjectManager::DrawAll(QPainter &canvas, int left, int top, double pxPerMmX, double pxPerMmY) {
    // Scale relative to the screen's vertical resolution, passed to every object's drawing.
    const double scale = pxPerMmY / TScreenMetrics::PixelsPerMmY();
    // The override object lives until DrawAll returns, so every DrawContent below runs while it is
    // in place.
    const TScreenMetrics::Override metrics(pxPerMmX, pxPerMmY);
    const QRect label(left, top, plat::roundInt(FLayout->LabelWidth * pxPerMmX),
                      plat::roundInt(FLayout->LabelHeight * pxPerMmY));
    // Drawing is kept within the label, intersected with any clip the painter already has.
    canvas.setClipRect(label, canvas.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    const QRect clip = canvas.clipBoundingRect().toAlignedRect() & label;
    using geometry::mmToPixels;
    // Objects are drawn bottom first, so higher ones cover lower ones.
    for (const auto &object : FObjects) {
        const QSize box(mmToPixels(object->MmWidth(), 1.0, pxPerMmX), mmToPixels(object->MmHeight(), 1.0, pxPerMmY));
        const QSize base(mmToPixels(object->MmBaseWidth(), 1.0, pxPerMmX),
                         mmToPixels(object->MmBaseHeight(), 1.0, pxPerMmY));
        const QPoint origin(mmToPixels(object->MmLeft(), 1.0, pxPerMmX) + left,
                            mmToPixels(object->MmTop(), 1.0, pxPerMmY) + top);
        // The base-sized content is centred in the object's box; objects wholly outside the clip
        // are skipped.
        const QRect content = geometry::centredRect(box, base).translated(origin);
        if (content.intersects(clip))
            object->DrawContent(canvas, content, scale);
    }
}

void TObjectManager::BeginUpdate() {
    // Calls nest: updates are switched off at the first BeginUpdate and back on at the matching
    // last EndUpdate, which then repaints everything.
    if (FUpdateCount++ == 0)
        FSurface->SetUpdatesEnabled(false);
}

void TObjectManager::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored.
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount == 0) {
        FSurface->SetUpdatesEnabled(true);
        FSurface->InvalidateAll();
    }
}

// ---- selection and groups ----

std::vector<TDragObj *> TObjectManager::MembersOf(TDragObj *object) const {
    // An object without a group stands alone; a grouped object is added to its members if the
    // group record does not list it.
    const TGroup *group = FindGroup(object->GroupId());
    if (!group)
        return {object};
    std::vector<TDragObj *> members = group->FMembers;
    if (std::find(members.begin(), members.end(), object) == members.end())
        members.push_back(object);
    return members;
}

void TObjectManager::AddToSelection(TDragObj *object) {
    // The Selected flag keeps an object from entering FSelection twice.
    if (object->Selected())
        return;
    object->SetSelected(true);
    FSelection.push_back(object);
}

void TObjectManager::RemoveFromSelection(TDragObj *object) {
    // Removing an object that is not selected only clears its flag.
    object->SetSelected(false);
    std::erase(FSelection, object);
}

void TObjectManager::Select(TDragObj *object) {
    // Adds to the existing selection; SelectOnly clears it first.
    for (TDragObj *member : MembersOf(object))
        AddToSelection(member);
    EndTextEdit();
}

void TObjectManager::SelectOnly(TDragObj *object) {
    DeselectAll();
    for (TDragObj *member : MembersOf(object))
        AddToSelection(member);
    EndTextEdit();
}

void TObjectManager::Deselect(TDragObj *object) {
    // Deselects the whole group but leaves any text edit open.
    for (TDragObj *member : MembersOf(object))
        RemoveFromSelection(member);
}

void TObjectManager::DeselectAll() {
    // RemoveFromSelection shrinks FSelection, so taking the front each time empties it.
    while (!FSelection.empty())
        RemoveFromSelection(FSelection.front());
    EndTextEdit();
}

void TObjectManager::SelectInRect(const QRect &rect) {
    // Any object touching the rect selects its whole group.
    for (const auto &object : FObjects)
        if (object->BoundsRect().intersects(rect))
            for (TDragObj *member : MembersOf(object.get()))
                AddToSelection(member);
    EndTextEdit();
}

TGroup *TObjectManager::FindGroup(int32_t id) const {
    // A negative id means no group.
    if (id < 0)
        return nullptr;
    const auto it = std::find_if(FGroups.begin(), FGroups.end(), [&](const auto &g) { return g->FId == id; });
    return it == FGroups.end() ? nullptr : it->get();
}

bool TObjectManager::GroupIdInUse(int32_t id) const {
    // An id counts as in use when a group record has it or any object still names it.
    return FindGroup(id) || std::any_of(FObjects.begin(), FObjects.end(),
                                        [&](const auto &o) { return o->GroupId() == id; });
}

// Frees a group; members still naming it no longer belong to a group.
void TObjectManager::RemoveGroup(TGroup *group) {
    // Only members that still name this group are ungrouped; members already moved to another
    // group keep their new id.
    const int32_t id = group->FId;
    for (TDragObj *member : group->FMembers)
        if (member->GroupId() == id)
            member->SetGroupId(-1);
    std::erase_if(FGroups, [&](const auto &g) { return g.get() == group; });
}

void TObjectManager::GroupSelection() {
    if (FSelection.empty())
        return;
    // The number of groups, unless a group or object still uses that id.
    int32_t id = static_cast<int32_t>(FGroups.size());
    while (GroupIdInUse(id))
        ++id;
    auto group = std::make_unique<TGroup>();
    group->FId = id;
    // Groups the selected objects belonged to, each listed once.
    std::vector<TGroup *> previous;
    for (TDragObj *object : FSelection) {
        TGroup *old = FindGroup(object->GroupId());
        if (old && std::find(previous.begin(), previous.end(), old) == previous.end())
            previous.push_back(old);
        object->SetGroupId(id);
        group->FMembers.push_back(object);
    }
    FGroups.push_back(std::move(group));
    // Removed only after the new group is built: selected members now name the new id and keep it,
    // while unselected members of those groups end up in no group.
    for (TGroup *old : previous)
        RemoveGroup(old);
}

void TObjectManager::UngroupSelection() {
    // Every group touched by the selection is dissolved entirely, including members that were not
    // selected.
    std::vector<TGroup *> previous;
    for (TDragObj *object : FSelection) {
        TGroup *old = FindGroup(object->GroupId());
        if (old && std::find(previous.begin(), previous.end(), old) == previous.end())
            previous.push_back(old);
        object->SetGroupId(-1);
    }
    for (TGroup *old : previous)
        RemoveGroup(old);
    DeselectAll();
}

void TObjectManager::DeleteGroup(int32_t id) {
    if (TGroup *group = FindGroup(id))
        RemoveGroup(group);
}

void TObjectManager::AddToGroup(TDragObj *object, int32_t id) {
    // A group record is made on first use of an id, as CommitLoad needs when rebuilding groups
    // from loaded objects.
    TGroup *group = FindGroup(id);
    if (!group) {
        FGroups.push_back(std::make_unique<TGroup>());
        group = FGroups.back().get();
        group->FId = id;
    }
    // Adding a member that is already listed does nothing beyond setting its id.
    if (std::find(group->FMembers.begin(), group->FMembers.end(), object) == group->FMembers.end())
        group->FMembers.push_back(object);
    object->SetGroupId(id);
}

int32_t TObjectManager::SelectionPage() const {
    // The property page for a single selected object; no selection, several objects or an unknown
    // kind give −1.
    if (FSelection.size() != 1)
        return -1;
    switch (FSelection.front()->Kind() & 0x7F) {
    case okBarcode:
        return 0;
    case okArtText:
    case okSimpleText:
        return 1;
    case okTextBox:
        return 2;
    case okPicture:
        return 3;
    case okLine:
        return 4;
    case okRiskMap:
    case okRoundRect:
    case okRectangle:
    case okEllipse:
        return 5;
    case okOle:
        return 6;
    case okFileMan:
        return 7;
    default:
        return -1;
    }
}

bool TObjectManager::SelectionHasPage(int page) const {
    // Unlike SelectionPage, page numbers here run from 0 to 3 only, and anything else or a
    // selection of other than one object gives false.
    if (FSelection.size() != 1 || page < 0 || page > 3)
        return false;
    // Border, fill, font, object.
    using Pages = std::array<bool, 4>;
    const auto pages = [](uint8_t kind) -> Pages {
        switch (kind) {
        case okLine:
            return {true, false, false, true};
        case okRoundRect:
        case okRectangle:
        case okEllipse:
            return {true, true, false, false};
        case okTextBox:
        case okPicture:
        case okBarcode:
        case okRiskMap:
            return {false, false, false, true};
        case okArtText:
        case okSimpleText:
            return {false, false, true, true};
        case okOle:
            return {true, false, false, true};
        case okFileMan:
            return {true, true, true, true};
        default:
            return {false, false, false, false};
        }
    };
    return pages(FSelection.front()->Kind() & 0x7F)[page];
}

// ---- data merge ----

void TObjectManager::SetMergeMode(uint8_t on) {
    // Stored as well as passed on, because CreateObject and ReadObjects put new objects into the
    // same mode.
    FMergeMode = on;
    for (const auto &object : FObjects)
        if (TObj_Data *data = object->Data())
            data->SetMergeMode(on);
    RefreshAll();
    FSurface->InvalidateAll();
}

void TObjectManager::RefreshAll() {
    for (const auto &object : FObjects) {
        TObj_Data *data = object->Data();
        // Inside BeginUpdate no single object is invalidated, since EndUpdate repaints everything.
        if (data && data->Refresh() && FUpdateCount == 0) {
            object->Invalidate();
            qCDebug(lcDebuggerOutput, "TDragObj.Invalidate");
        }
    }
}

void TObjectManager::ResetCaches() {
    for (const auto &object : FObjects)
        if (TObj_Data *data = object->Data())
            data->ResetCache();
}

bool TObjectManager::Navigate(DataActions action) {
    QString value;
    bool found = false;
    // Moves the data source's record with an empty field name; the objects refresh only when the
    // handler reports success. Without OnData the result is false.
    if (OnData)
        OnData(*this, FDataSource, QString(), action, value, found);
    if (found)
        RefreshAll();
    return found;
}

bool TObjectManager::DataFirst() { return Navigate(daFirst); }
bool TObjectManager::DataNext() { return Navigate(daNext); }
bool TObjectManager::DataPrior() { return Navigate(daPrevious); }
bool TObjectManager::DataLast() { return Navigate(daLast); }

QString TObjectManager::RequestField(const QString &name, DataActions action) {
    QString value;
    bool found = false;
    // Field names go to the handler upper-cased; the found flag is not used, so an unknown field
    // or a missing handler gives an empty string.
    if (OnData)
        OnData(*this, FDataSource, name.toUpper(), action, value, found);
    return value;
}

QString TObjectManager::FieldValue(const QString &name) { return RequestField(name, daFetch); }

QByteArray TObjectManager::FieldImage(const QString &name) {
    // The image arrives as a string and becomes bytes through cp1252.
    return plat::toCp1252(RequestField(name, daFetchImage));
}

bool TObjectManager::FieldInfo(int32_t index, QString &detail, QString &fieldName) {
    detail.clear();
    fieldName.clear();
    if (OnFieldInfo)
        OnFieldInfo(*this, FDataSource, index, detail, fieldName);
    // True when the handler filled either the detail or the field name.
    return !detail.isEmpty() || !fieldName.isEmpty();
}

// ---- document file ----

// A document as read from a file, before it joins the manager.
struct TObjectManager::LoadedDocument {
    QByteArray version;
    // Only files of version 4 and later carry a printer name; without one the manager keeps its
    // own.
    std::optional<QString> printerName;
    QString dataSource;
    uint8_t dataSourceKind = 255;
    std::unique_ptr<TLayoutManager> layout;
    // Set by the older reader, and CommitLoad then sets page kind 2.
    bool older = false;
    bool append = false;
    std::vector<std::unique_ptr<TDragObj>> objects;
};

namespace {

QByteArray readDocumentFile(const QString &fileName) {
    QFile file(fileName);
    // An unopenable file and a failed read throw with different messages.
    if (!file.open(QIODevice::ReadOnly))
        throw EFileOpError(docstream::fileInvalidMessage());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EFileOpError(docstream::readErrorMessage());
    return bytes;
}

}  // namespace

QByteArray TObjectManager::SaveToBytes(bool selectionOnly) {
    using namespace docstream;
    // The current version number, padded with zero bytes to the field's size; this happens on
    // every save, including clipboard copies.
    FVersion = QByteArray::number(CurrentVersion).leftJustified(VersionFieldSize, '\0');
    plat::BinaryWriter stream;
    stream.writeBytes(QByteArrayView(CurrentMagic, MagicSize));
    stream.writeBytes(FVersion);
    // Header order: magic, version field, printer name and data source as int32-prefixed cp1252,
    // data source kind, then layout; ReadCurrent reads it back in the same order.
    writeInt32Prefixed(stream, plat::toCp1252(FPrinterName));
    writeInt32Prefixed(stream, plat::toCp1252(FDataSource));
    stream.writeUInt8(FDataSourceKind);
    FLayout->SaveToStream(stream);
    std::vector<const TDragObj *> saved;
    // Records go out in stacking order; selectionOnly keeps only selected objects, as the
    // clipboard copy does.
    for (const auto &object : FObjects)
        if (!selectionOnly || object->Selected())
            saved.push_back(object.get());
    stream.writeInt32(static_cast<int32_t>(saved.size()));
    for (const TDragObj *object : saved)
        object->SaveToStream(stream);
    return stream.data();
}

void TObjectManager::SaveToFile(const QString &fileName, bool selectionOnly) {
    plat::writeFileAtomically(fileName, SaveToBytes(selectionOnly));
}

void TObjectManager::BeginLoad(bool append) {
    // The editor closes without its content being stored, and appending keeps the existing
    // objects.
    if (FEditor)
        FEditor->Close();
    FEditObject = nullptr;
    FEditorTag = nullptr;
    if (!append)
        Clear();
}

void TObjectManager::LoadFromFile(const QString &fileName, bool append, bool keepSurface, bool skipHeader) {
    BeginLoad(append);
    ReadDocument(readDocumentFile(fileName), append, keepSurface, skipHeader, false);
}

void TObjectManager::LoadFromFileV1(const QString &fileName, bool append, bool keepSurface, bool skipHeader) {
    BeginLoad(append);
    // Reads with the older reader whatever the file starts with.
    ReadDocument(readDocumentFile(fileName), append, keepSurface, skipHeader, true);
}

void TObjectManager::LoadFromBytes(const QByteArray &bytes, bool append, bool keepSurface, bool skipHeader) {
    BeginLoad(append);
    ReadDocument(bytes, append, keepSurface, skipHeader, false);
}

void TObjectManager::ReadDocument(const QByteArray &bytes, bool append, bool keepSurface, bool skipHeader,
                                  bool olderOnly) {
    LoadedDocument loaded;
    loaded.append = append;
    try {
        plat::BinaryReader stream(bytes, docstream::readErrorMessage());
        // Ids restart only when the document is replaced.
        if (!append)
            FNextId = 0;
        // Files starting with the current magic use the current reader; anything else goes to the
        // older reader, which checks its own magic.
        if (!olderOnly && bytes.startsWith(QByteArrayView(docstream::CurrentMagic, docstream::MagicSize)))
            ReadCurrent(stream, loaded);
        else
            ReadOlder(stream, loaded);
        // The commit runs inside the same try, so a failure while adopting the layout also becomes
        // the read error.
        CommitLoad(loaded, keepSurface, skipHeader);
    } catch (...) {
        // Nothing read has joined the document yet (the objects read go with `loaded`); a
        // document read without Append was cleared before the file was opened.
        throw EFileOpError(docstream::readErrorMessage());
    }
}

void TObjectManager::ReadCurrent(plat::BinaryReader &stream, LoadedDocument &loaded) {
    using namespace docstream;
    stream.skip(MagicSize);
    loaded.version = stream.readBytes(VersionFieldSize);
    // A version field that is not a number fails the read before any header field is used.
    const std::optional<int32_t> version = versionNumber(loaded.version);
    if (!version)
        stream.fail();
    // Files of version 4 and above carry a printer name.
    if (*version > 3)
        loaded.printerName = plat::fromCp1252(readInt32Prefixed(stream));
    loaded.dataSource = plat::fromCp1252(readInt32Prefixed(stream));
    loaded.dataSourceKind = stream.readUInt8();
    loaded.layout = std::make_unique<TLayoutManager>();
    loaded.layout->LoadFromStream(stream);
    // Each record is read with the file's version number.
    ReadObjects(stream, loaded, CommonRecordSize, [&](TDragObj &object) { object.LoadFromStream(stream, *version); });
}

void TObjectManager::ReadOlder(plat::BinaryReader &stream, LoadedDocument &loaded) {
    using namespace docstream;
    // Magic and version field are read as one block.
    const QByteArray magic = stream.readBytes(MagicSize + VersionFieldSize);
    if (!magic.startsWith(OlderMagic))
        throw EFileOpError(olderFormatMessage());
    // Only version 1.x files carry a column count.
    const bool withColumns = magic.startsWith(QByteArray(OlderMagic) + '1');
    // The minor version digit and the byte after it.
    loaded.version = magic.sliced(MagicSize, VersionFieldSize);
    loaded.dataSource = plat::fromCp1252(readInt32Prefixed(stream));
    loaded.dataSourceKind = stream.readUInt8();
    auto layout = std::make_unique<TLayoutManager>();
    // This integer, and the two read after the column count, are skipped.
    stream.readInt32();
    // Older files store measures in hundredths of a millimetre: 1250 becomes 12.5.
    layout->MarginLeft = stream.readInt32() / 100.0;
    layout->MarginTop = stream.readInt32() / 100.0;
    layout->ColumnGap = stream.readInt32() / 100.0;
    layout->RowGap = stream.readInt32() / 100.0;
    // Files of version 1.0 carry no column count: one column.
    layout->Columns = withColumns ? stream.readUInt16() : 1;
    stream.readInt32();
    stream.readInt32();
    layout->LabelWidth = stream.readInt32() / 100.0;
    layout->LabelHeight = stream.readInt32() / 100.0;
    // Older files carry no page size; a fixed 215 × 279 is used.
    layout->PageWidth = 215;
    layout->PageHeight = 279;
    // Measures outside the layout's range fail the read before any object is made.
    if (!layout->MeasuresInRange())
        stream.fail();
    loaded.layout = std::move(layout);
    loaded.older = true;
    // Each record takes the version field as a number, so a field that is none fails at the first.
    ReadObjects(stream, loaded, OlderCommonRecordSize, [&](TDragObj &object) {
        const std::optional<int32_t> version = versionNumber(loaded.version);
        if (!version)
            stream.fail();
        object.LoadFromStreamV1(stream, *version);
    });
}

void TObjectManager::ReadObjects(plat::BinaryReader &stream, LoadedDocument &loaded, int recordSize,
                                 const std::function<void(TDragObj &)> &readRecord) {
    const int32_t count = stream.readInt32();
    // Every record needs at least its common part: a count the rest of the file cannot hold is
    // refused before anything is made for it.
    if (count < 0 || count > stream.remaining() / recordSize)
        stream.fail();
    for (int32_t i = 0; i < count; ++i) {
        auto object = std::make_unique<TDragObj>(this);
        readRecord(*object);
        // Objects read while the document is in merge mode join it merged.
        if (FMergeMode) {
            object->Data()->SetMergeMode(1);
            object->Data()->Refresh();
        }
        loaded.objects.push_back(std::move(object));
    }
}

void TObjectManager::CommitLoad(LoadedDocument &loaded, bool keepSurface, bool skipHeader) {
    // The one step that may still fail (it reads the stock catalogue) comes first. The surface is
    // placed below, or left alone, whatever the layout announces.
    if (!skipHeader) {
        // OnChange is taken off while the layout is assigned and put back whether Assign succeeds
        // or throws.
        const auto notify = std::exchange(FLayout->OnChange, nullptr);
        try {
            FLayout->Assign(*loaded.layout);
        } catch (...) {
            FLayout->OnChange = notify;
            throw;
        }
        FLayout->OnChange = notify;
    }
    if (loaded.older)
        FLayout->PageKind = 2;
    FVersion = loaded.version;
    if (loaded.printerName)
        FPrinterName = *loaded.printerName;
    // skipHeader keeps the current layout and data source, as a pasted document does.
    if (!skipHeader)
        SetDataSource(loaded.dataSource, loaded.dataSourceKind);
    // A stored fit rect sets the zoom for the new label size before the surface is sized.
    if (!FFitRect.isEmpty())
        ZoomToRect(FFitRect);
    if (!keepSurface)
        FSurface->SetGeometry(SurfaceGeometry());
    // Only appended objects can collide with group ids already in the document.
    if (loaded.append)
        RenumberCollidingGroups(loaded);
    for (auto &object : loaded.objects) {
        TDragObj *added = object.get();
        FObjects.push_back(std::move(object));
        added->SetZoom(FZoom);
        // Groups are rebuilt from the ids the objects carry, making group records as needed.
        if (added->GroupId() >= 0)
            AddToGroup(added, added->GroupId());
        added->SetVisible(true);
    }
    // The vector now holds only moved-from pointers and is emptied.
    loaded.objects.clear();
    FSurface->InvalidateAll();
}

// Added objects whose group id the document already uses would join a group of the document:
// such ids get numbers that neither the document nor the added objects use.
void TObjectManager::RenumberCollidingGroups(LoadedDocument &loaded) const {
    // Every id the loaded objects use, so a new number never matches one of them.
    std::vector<int32_t> taken;
    for (const auto &object : loaded.objects)
        if (object->GroupId() >= 0)
            taken.push_back(object->GroupId());
    std::vector<std::pair<int32_t, int32_t>> fresh;  // colliding id, its new number
    int32_t next = 0;
    for (const auto &object : loaded.objects) {
        const int32_t id = object->GroupId();
        if (id < 0 || !GroupIdInUse(id))
            continue;
        auto found = std::find_if(fresh.begin(), fresh.end(), [&](const auto &f) { return f.first == id; });
        if (found == fresh.end()) {
            // Example: the document uses groups 0 and 1 and the loaded objects use 1 and 2; id 1
            // collides, 0 and 1 are in use, 2 is taken, so 1 becomes 3, while 2 is kept.
            while (GroupIdInUse(next) || std::find(taken.begin(), taken.end(), next) != taken.end())
                ++next;
            taken.push_back(next);
            found = fresh.insert(fresh.end(), {id, next});
        }
        // All loaded objects with the same colliding id get the same new number through fresh.
        object->SetGroupId(found->second);
    }
}

// ---- clipboard ----

const QString TObjectManager::DocumentFormat = QStringLiteral("Brevant_Graphical_Object");
const QString TObjectManager::RiskMapFormat = QStringLiteral("brevant_veltora_mapa_exchange-V1.0");

namespace {

const QStringList MetafileFormats = {QStringLiteral("image/x-emf"), QStringLiteral("image/emf"),
                                     QStringLiteral("image/x-wmf"), QStringLiteral("image/wmf")};

// A risk block shorter than a risk record carries no record.
bool hasRiskRecord(const QMimeData &data) {
    // The risk block must hold at least one full risk record to be pasted.
    return data.data(TObjectManager::RiskMapFormat).size() >= TObj_MapaRisc::RiskRecordSize;
}

QString metafileFormat(const QMimeData &data) {
    // The first format of the list wins when several are offered.
    for (const QString &format : MetafileFormats)
        if (data.hasFormat(format))
            return format;
    return {};
}

}  // namespace

bool TObjectManager::CanPaste(const QMimeData &data) {
    // True for any format that Paste handles.
    return hasRiskRecord(data) || data.hasFormat(DocumentFormat) || data.hasImage() || data.hasText() ||
           !metafileFormat(data).isEmpty();
}

bool TObjectManager::CanPaste() const {
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && CanPaste(*data);
}

std::unique_ptr<QMimeData> TObjectManager::CopyData() {
    auto data = std::make_unique<QMimeData>();
    // The clipboard carries the document bytes of the selection only.
    data->setData(DocumentFormat, SaveToBytes(true));
    return data;
}

// The bytes go straight to the clipboard: no file is written on the way.
void TObjectManager::CopySelection() { QGuiApplication::clipboard()->setMimeData(CopyData().release()); }

void TObjectManager::CutSelection() {
    // The selection is copied before it is deleted.
    CopySelection();
    DeleteSelection();
    EndTextEdit();
}

void TObjectManager::Paste() {
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // An empty clipboard only deselects.
    if (data)
        Paste(*data);
    else
        DeselectAll();
}

void TObjectManager::PastePicture(uint8_t type, const QByteArray &bytes) {
    // Created with no size and unselected; its size comes from the picture below.
    TDragObj *created = CreateObject(okPicture, QRect(), QString(), false);
    auto *picture = static_cast<TObj_Image *>(created->Data());
    picture->SetOption(1);
    picture->LoadPictureData(type, bytes);
    picture->PictureChanged();
    // A picture's header may claim any size: it is kept within what a document can hold (a
    // larger object would save a file that no longer reads back), its proportions kept.
    const double largest = TLayoutManager::MaxMeasure / 10 * TScreenMetrics::ScreenPixelsPerMmX() * FZoom;
    QSize size(std::max(1, picture->NaturalWidth()), std::max(1, picture->NaturalHeight()));
    // Example: a picture of 5000 × 2500 with a limit of 1000 shrinks to 1000 × 500; neither side
    // goes below 1.
    if (size.width() > largest || size.height() > largest)
        size = size.scaled(int(largest), int(largest), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    created->SetPixelBaseSize(size);
    // The picture is placed at the surface's top-left corner.
    created->SetBounds(QRect(QPoint(0, 0), size));
    created->Invalidate();
    Select(created);
}

void TObjectManager::Paste(const QMimeData &data) {
    DeselectAll();
    // Formats are tried in a fixed order: risk record, metafile, image, text, then document; only
    // the first match is pasted.
    if (hasRiskRecord(data)) {
        TDragObj *created = CreateObject(okRiskMap, QRect(0, 0, 100, 100), QString(), true);
        static_cast<TObj_MapaRisc *>(created->Data())->SetRiskData(data.data(RiskMapFormat));
        created->Invalidate();
    } else if (const QString format = metafileFormat(data); !format.isEmpty()) {
        PastePicture(TObj_Image::ptMetafile, data.data(format));
    } else if (data.hasImage()) {
        // A pasted image is stored as BMP bytes; if encoding fails nothing is pasted.
        const QImage image = qvariant_cast<QImage>(data.imageData());
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (image.save(&buffer, "BMP"))
            PastePicture(TObj_Image::ptBitmap, bytes);
    } else if (data.hasText()) {
        // Pasted text becomes a text box as large as the surface.
        CreateObject(okTextBox, QRect(QPoint(0, 0), SurfaceGeometry().size()), data.text(), true);
    } else if (data.hasFormat(DocumentFormat)) {
        // A pasted document is appended with the current layout, data source and surface kept, its
        // group ids renumbered where they collide.
        LoadFromBytes(data.data(DocumentFormat), true, true, true);
    }
    EndTextEdit();
}

// ---- in-place text editing ----

void TObjectManager::BeginTextEdit(TDragObj *object) {
    auto *text = dynamic_cast<TObj_Text *>(object->Data());
    // Only text boxes are edited in place, and only when an editor is attached.
    if (!FEditor || !text || !text->IsTextBox())
        return;
    FEditObject = object;
    FEditorTag = object;
    if (object->Frame())
        FSurface->Invalidate(object->Frame()->BoundsRect());
    // The editor opens on EditorRtf, the design content in merge mode.
    FEditor->Open(object->EditRect(), text->EditorRtf(), FZoom);
    // An empty text box types in the object's font.
    if (FEditor->LineCount() == 0)
        FEditor->SetTypingFont(object->Font().Name, object->Font().Size);
    if (OnSelectionChange)
        OnSelectionChange(*this, FSelection);
    FSurface->ReleaseMouse();
    object->Invalidate();
    FEditor->Focus();
    if (OnEditorSelChange)
        OnEditorSelChange(*this);
}

void TObjectManager::EndTextEdit() {
    // A call made while one is already running returns at once.
    if (FNotifying)
        return;
    FNotifying = 1;
    // The editor content is stored back before the editor closes.
    if (FEditObject && FEditor) {
        if (auto *text = dynamic_cast<TObj_Text *>(FEditObject->Data()))
            text->StoreEditorRtf(FEditor->Content());
    }
    FEditObject = nullptr;
    if (FEditor && FEditor->IsShowing())
        FEditor->Close();
    if (TDragObj *edited = FEditorTag) {
        FEditorTag = nullptr;
        // An edit that leaves text invalidates the object so it is drawn again.
        if (FEditor && !FEditor->PlainText().isEmpty()) {
            edited->Invalidate();
        } else {
            // An emptied text box disappears.
            for (TDragObj *object : FSelection)
                object->SetSelected(false);
            FSelection.clear();
            // The whole selection is cleared before the emptied text box is freed. Without an
            // editor there is no text, so the edited object is freed as well.
            FreeObject(edited);
        }
    }
    if (OnSelectionChange)
        OnSelectionChange(*this, FSelection);
    FNotifying = 0;
}

}  // namespace veltora
