#pragma once
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>

namespace veltora {

class TDesignSurface;
class TDragObj;
class TObjectManager;

// The drawing tools of the page and what the mouse and the keys do on it: rubber bands that
// select or create objects, the properties dialog after creating, the context menu, double clicks,
// arrow-key moves, Delete and Esc, and picture files dropped on the page.
class TDrawingTools : public QObject {
    Q_OBJECT
public:
    enum Tool {
        Pointer,
        Line,
        RoundRect,
        Rect,
        Ellipse,
        SimpleText,
        TextBox,
        ArtText,
        Barcode,
        Image,
        MapaRisc,
        Ole,
        FileMan,
        ToolCount
    };
    struct ToolInfo {
        const char *button;  // object name of the tool's button
        const char *hint;    // UTF-8; empty for tools the host shows or hides
        int kind;            // object kind created; -1 for the pointer
        bool properties;     // the properties dialog opens after creating
        char key;            // the letter that chooses the tool while the page has the focus
    };
    static const ToolInfo &Info(Tool tool);

    // The smallest rubber band a drawing tool makes, and the thickness of a new straight line, in
    // pixels.
    static constexpr int MinimumSize = 10;
    static constexpr int LineThickness = 20;

    explicit TDrawingTools(TDesignSurface &surface, QObject *parent = nullptr);

    // Hooks the document's double click and mouse release; again for every new document.
    void HookManager();

    Tool CurrentTool() const { return FCurrentTool; }
    // The page's objects react to the mouse only with the pointer; other tools draw.
    void SetTool(Tool tool);
    // Arrow-key steps (1/100 mm) and the width of new lines, from the preferences.
    void SetNudge(int32_t x, int32_t y);
    void SetDefaultLinePoints(int points) { FDefaultLinePoints = points; }

    bool RubberActive() const { return FRubberActive; }
    // The band's corners in page pixels: where the mouse went down, and the opposite corner.
    QPoint RubberStart() const { return FRubberStart; }
    QPoint RubberEnd() const { return FRubberEnd; }

    // A picture file dropped at pos (page pixels): a picture object of its size centred there,
    // selected, keeping its proportions. Nothing for a file that is not a readable picture.
    TDragObj *DropPicture(const QString &fileName, QPoint pos);
    // The same with the size known (a clipart from the panel).
    TDragObj *DropPicture(const QString &fileName, QPoint pos, QSize size);

    // The "Objeto" dialog on the selection ("Propriedades"); answers false when it was cancelled.
    std::function<bool()> OnProperties;
    std::function<void(QPoint globalPos)> OnContextMenu;
    // The "Apagar" command.
    std::function<void()> OnDelete;
    // After a double click changed what the selection shows.
    std::function<void()> OnSelectionRefresh;
    // Whether a tool's button is offered (the host may hide some); unassigned: all are.
    std::function<bool(Tool)> IsToolOffered;

signals:
    void ToolChanged(veltora::TDrawingTools::Tool tool);
    // The mouse or the keys changed the document (or may have): what it was, and whether quick
    // repetitions count as one change (arrow-key moves).
    void Edited(const QString &what, bool repeatable);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TObjectManager *Manager() const;
    void MouseDown(QPoint pos);
    void MouseMove(QPoint pos);
    // The band as it was last drawn ends where the mouse was last moved.
    void MouseUp();
    void ShowBand();
    // Creates the tool's object over left, top, right, bottom (pixels, normalised).
    void Create(int left, int top, int right, int bottom);
    bool KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // A tool's letter; false for other keys.
    bool ToolKey(int key);
    void ObjectDoubleClick(TDragObj &object);

    TDesignSurface &FSurface;
    Tool FCurrentTool = Pointer;
    QPoint FRubberStart;
    QPoint FRubberEnd;
    bool FRubberActive = false;
    int32_t FNudgeX = 50;
    int32_t FNudgeY = 50;
    int FDefaultLinePoints = 1;
};

}  // namespace veltora
