/*
 * Turns mouse, key and drop events on the design surface into object manager operations. A press
 * starts a rubber band drawn on the overlay. On release, the pointer tool selects what lies inside
 * the band; any other tool creates an object of its kind and then returns to the pointer. Letters
 * choose tools, arrows nudge the selection, Delete deletes and Escape cancels. A dropped local
 * picture file becomes a picture object at its natural size. Each change emits Edited with a
 * caption naming the action.
 */
#include "designer/desktop/TDrawingTools.h"

#include "designer/desktop/TDesignSurface.h"
#include "designer/desktop/TDragOverlay.h"
#include "designer/desktop/TInPlaceEditor.h"
#include "designer/model/TDragObj.h"
#include "designer/model/PictureFile.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObj_Image.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TSelectionObj.h"
#include "platform/Error.h"
#include "platform/UserInteraction.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPolygon>
#include <QUrl>
#include <array>

namespace veltora {

namespace {

// Indexed by the Tool value through Info, so the order must match the Tool enumeration. The
// pointer has kind -1 because it creates nothing. The fourth field makes Create ask for
// properties, and the letter is the tool's key.
const std::array<TDrawingTools::ToolInfo, TDrawingTools::ToolCount> Tools{{
    {"btnPointer", "Apontador", -1, false, 'V'},
    {"btnLine", "Linha", okLine, false, 'L'},
    {"btnRoundRect", "Retângulo Ovalado", okRoundRect, false, 'R'},
    {"btnRect", "Quadrado", okRectangle, false, 'Q'},
    {"btnEllipse", "Oval", okEllipse, false, 'O'},
    {"btnSimpleText", "Texto Simples", okSimpleText, true, 'S'},
    {"btnText", "Caixa de Texto", okTextBox, true, 'C'},
    {"btnExtText", "Texto Artístico", okArtText, true, 'T'},
    {"btnBarcode", "Código de Barras", okBarcode, true, 'B'},
    {"btnImage", "Figura", okPicture, true, 'F'},
    {"btnMapaRisc", "", okRiskMap, true, 'M'},
    {"btnOle", "Ole", okOle, true, 'J'},
    {"btnFileMan", "", okFileMan, true, 'E'},
}};

// The local picture file a drag carries, if any.
QString droppedFile(const QMimeData *mime) {
    // Only the first URL is looked at; a non-local one gives an empty name, which callers treat as
    // no file.
    if (!mime || !mime->hasUrls() || mime->urls().isEmpty() || !mime->urls().front().isLocalFile())
        return {};
    return mime->urls().front().toLocalFile();
}

}  // namespace

// at() throws std::out_of_range for a value outside the table.
const TDrawingTools::ToolInfo &TDrawingTools::Info(Tool tool) { return Tools.at(tool); }

TDrawingTools::TDrawingTools(TDesignSurface &surface, QObject *parent) : QObject(parent), FSurface(surface) {
    FSurface.setFocusPolicy(Qt::ClickFocus);
    FSurface.setAcceptDrops(true);
    // The filter sees key presses and drag-and-drop before the surface does.
    FSurface.installEventFilter(this);
    FSurface.OnSurfaceMouse = [this](TMouseAction action, QPoint pos, Qt::KeyboardModifiers) {
        switch (action) {
        case TMouseAction::Down:
            MouseDown(pos);
            break;
        case TMouseAction::Move:
            MouseMove(pos);
            break;
        case TMouseAction::Up:
            MouseUp();
            break;
        case TMouseAction::RightUp:
            // The context menu needs global coordinates, so the surface position is mapped before
            // the hook is called.
            if (OnContextMenu)
                OnContextMenu(FSurface.mapToGlobal(pos));
            break;
        }
    };
}

TObjectManager *TDrawingTools::Manager() const { return FSurface.Manager(); }

// Does nothing until the surface has a manager.
void TDrawingTools::HookManager() {
    TObjectManager *manager = Manager();
    if (!manager)
        return;
    manager->OnObjectDblClick = [this](TObjectManager &, TDragObj &object) { ObjectDoubleClick(object); };
    // The keys work right after a click on an object.
    manager->OnObjectMouseUp = [this](TDragObj &object) {
        FSurface.setFocus(Qt::MouseFocusReason);
        const uint8_t handle = object.DragHandle();
        // The handle grabbed picks the caption: the body means a move, the rotation handle a turn,
        // and any other handle a resize.
        emit Edited(handle == TDragObj::BodyHandle       ? QStringLiteral("Mover")
                    : handle == TSelectionObj::RotationHandle ? QStringLiteral("Girar")
                                                              : QStringLiteral("Redimensionar"),
                    false);
    };
    // Objects can be dragged only while the pointer is the current tool; SetTool keeps this in
    // step.
    manager->SetEditable(FCurrentTool == Pointer);
}

void TDrawingTools::SetTool(Tool tool) {
    FCurrentTool = tool;
    if (TObjectManager *manager = Manager())
        manager->SetEditable(tool == Pointer);
    FSurface.setCursor(tool == Pointer ? Qt::ArrowCursor : Qt::CrossCursor);
    emit ToolChanged(tool);
}

void TDrawingTools::SetNudge(int32_t x, int32_t y) {
    FNudgeX = x;
    FNudgeY = y;
}

void TDrawingTools::MouseDown(QPoint pos) {
    TObjectManager *manager = Manager();
    if (!manager)
        return;
    FSurface.setFocus(Qt::MouseFocusReason);
    FRubberActive = true;
    // Every press clears the selection, whichever tool is chosen.
    manager->DeselectAll();
    FRubberStart = FRubberEnd = pos;
    ShowBand();
}

void TDrawingTools::MouseMove(QPoint pos) {
    if (!FRubberActive)
        return;
    FRubberEnd = pos;
    // A drawing tool's band grows only right and down, and is never under the minimum size.
    if (FCurrentTool != Pointer) {
        // For example, with a start of (10,10), dragging up and left to (4,6) leaves the end at
        // (10+MinimumSize, 10+MinimumSize).
        FRubberEnd.setX(std::max(FRubberEnd.x(), FRubberStart.x() + MinimumSize));
        FRubberEnd.setY(std::max(FRubberEnd.y(), FRubberStart.y() + MinimumSize));
    }
    ShowBand();
}

void TDrawingTools::ShowBand() {
    const QPolygon corners({FRubberStart, QPoint(FRubberEnd.x(), FRubberStart.y()), FRubberEnd,
                            QPoint(FRubberStart.x(), FRubberEnd.y())});
    // Passing this as the owner means each call replaces only this band's outline.
    FSurface.Overlay()->ShowOutline(this, corners, true);
}

void TDrawingTools::MouseUp() {
    TObjectManager *manager = Manager();
    if (!FRubberActive || !manager)
        return;
    FRubberActive = false;
    FSurface.Overlay()->HideOutline(this);
    // A pointer band may run in any direction, so its corners are put in order first.
    const int left = std::min(FRubberStart.x(), FRubberEnd.x());
    const int right = std::max(FRubberStart.x(), FRubberEnd.x());
    const int top = std::min(FRubberStart.y(), FRubberEnd.y());
    const int bottom = std::max(FRubberStart.y(), FRubberEnd.y());
    if (FCurrentTool == Pointer) {
        manager->SelectInRect(QRect(left, top, right - left, bottom - top));
        return;
    }
    Create(left, top, right, bottom);
    SetTool(Pointer);
}

void TDrawingTools::Create(int left, int top, int right, int bottom) {
    // Only called from MouseUp, after the null check there.
    TObjectManager &manager = *Manager();
    const ToolInfo &tool = Info(FCurrentTool);
    QString data;
    if (FCurrentTool == Line) {
        const int width = right - left;
        const int height = bottom - top;
        QChar direction;
        // MouseMove keeps the band at least MinimumSize each way. A band no taller than that and
        // wider than tall makes a horizontal line LineThickness high. A wider band makes a
        // diagonal across the box. Anything else makes a vertical line LineThickness wide.
        if (height <= MinimumSize && height < width) {
            direction = u'-';
            bottom = top + LineThickness;
        } else if (width > MinimumSize) {
            direction = u'\\';
        } else {
            direction = u'|';
            right = left + LineThickness;
        }
        // The data is the direction character followed by FDefaultLinePoints as digits.
        data = direction + QString::number(FDefaultLinePoints);
    }
    TDragObj *object =
        manager.CreateObject(uint8_t(tool.kind), QRect(left, top, right - left, bottom - top), data, true);
    emit Edited(QStringLiteral("Criar"), false);
    if (FCurrentTool == FileMan) {
        object->Font().Name = QStringLiteral("Arial");
        // The data cache is reset after the font changes.
        object->Data()->ResetCache();
    }
    // At zoom 1.0 a new text box opens for typing at once and skips the properties step.
    if (FCurrentTool == TextBox && manager.Zoom() == 1.0) {
        manager.BeginTextEdit(object);
        return;
    }
    // For tools marked in the table, the selection is deleted when the host's properties hook
    // returns false.
    if (tool.properties && OnProperties && !OnProperties())
        manager.DeleteSelection();
}

void TDrawingTools::ObjectDoubleClick(TDragObj &object) {
    TObjectManager *manager = Manager();
    if (!manager)
        return;
    if (object.Kind() == okTextBox)
        manager->BeginTextEdit(&object);
    else if (OnProperties && OnProperties())
        emit Edited(QStringLiteral("Propriedades"), false);
    // The refresh runs whether or not anything changed.
    if (OnSelectionRefresh)
        OnSelectionRefresh();
}

bool TDrawingTools::ToolKey(int key) {
    // Not in the middle of a rubber band or of an object's drag.
    if (FRubberActive || Manager()->MouseObject())
        return false;
    for (int t = 0; t < ToolCount; ++t) {
        const Tool tool = Tool(t);
        // The first tool with the key wins. A tool the host does not offer is skipped, and without
        // the hook every tool is offered.
        if (key == Info(tool).key && (!IsToolOffered || IsToolOffered(tool))) {
            SetTool(tool);
            return true;
        }
    }
    return false;
}

bool TDrawingTools::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    TObjectManager *manager = Manager();
    // Keys are left alone while the in-place editor is showing.
    if (!manager || FSurface.Editor()->IsShowing())
        return false;
    // Plain or shifted letters only choose tools. A letter that matches no tool is not consumed.
    if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && key >= Qt::Key_A &&
        key <= Qt::Key_Z)
        return ToolKey(key);
    switch (key) {
    case Qt::Key_Escape:
        // The surface ends an object's drag itself; a rubber band ends here.
        manager->SetCancelDrag(1);
        if (FRubberActive) {
            FRubberActive = false;
            FSurface.Overlay()->HideOutline(this);
        }
        // Returning false lets the surface see Escape too.
        return false;
    case Qt::Key_Left:
        manager->MoveSelection(-FNudgeX, 0);
        // The true flag marks the arrow-key moves.
        emit Edited(QStringLiteral("Mover"), true);
        return true;
    case Qt::Key_Up:
        manager->MoveSelection(0, -FNudgeY);
        emit Edited(QStringLiteral("Mover"), true);
        return true;
    case Qt::Key_Right:
        manager->MoveSelection(FNudgeX, 0);
        emit Edited(QStringLiteral("Mover"), true);
        return true;
    case Qt::Key_Down:
        manager->MoveSelection(0, FNudgeY);
        emit Edited(QStringLiteral("Mover"), true);
        return true;
    case Qt::Key_Delete:
        // A host hook, when set, replaces the default deletion.
        if (OnDelete)
            OnDelete();
        else
            manager->DeleteSelection();
        emit Edited(QStringLiteral("Apagar"), false);
        return true;
    default:
        return false;
    }
}

TDragObj *TDrawingTools::DropPicture(const QString &fileName, QPoint pos) {
    // A picture object with no owner is used only to measure the picture's natural size. A picture
    // that is too large is reported to the user; any other failure just returns null.
    TObj_Image probe(nullptr);
    try {
        const StoredPicture picture = PictureFile::Read(fileName);
        probe.LoadPictureData(picture.type, picture.bytes);
    } catch (const PictureTooLarge &error) {
        plat::ui().showError(error.message());
        return nullptr;
    } catch (const plat::Error &) {
        return nullptr;  // not a picture, or one that does not decode
    }
    probe.PictureChanged();
    return DropPicture(fileName, pos, QSize(probe.NaturalWidth(), probe.NaturalHeight()));
}

TDragObj *TDrawingTools::DropPicture(const QString &fileName, QPoint pos, QSize size) {
    TObjectManager *manager = Manager();
    if (!manager)
        return nullptr;
    // Centred on the drop point, with each half rounded down, so an odd size loses a pixel: 101x51
    // at (200,100) gives the rectangle (150,75) sized 100x50.
    const int halfWidth = size.width() / 2;
    const int halfHeight = size.height() / 2;
    TDragObj *created = manager->CreateObject(
        okPicture, QRect(pos.x() - halfWidth, pos.y() - halfHeight, 2 * halfWidth, 2 * halfHeight), fileName + u'$', true);
    emit Edited(QStringLiteral("Inserir Figura"), false);
    return created;
}

bool TDrawingTools::eventFilter(QObject *watched, QEvent *event) {
    if (watched != &FSurface)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return KeyDown(static_cast<QKeyEvent *>(event)->key(), static_cast<QKeyEvent *>(event)->modifiers());
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        // Only a local file is accepted, but the event is consumed either way.
        if (!droppedFile(drag->mimeData()).isEmpty())
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString file = droppedFile(drop->mimeData());
        // The drop is accepted only when a picture object was created.
        if (!file.isEmpty() && DropPicture(file, drop->position().toPoint()))
            drop->acceptProposedAction();
        return true;
    }
    default:
        return false;
    }
}

}  // namespace veltora
