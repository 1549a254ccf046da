#pragma once
#include <QObject>
#include <QRect>
#include <memory>

class QAction;
class TObjProperties;

namespace veltora {

class TDrawingTools;
class TLayoutDesktop;
class TPositionPanel;
class TRulerBar;

// The designer window's canvas work: the drawing tools, the zoom list and fit buttons, the rulers
// with their extent and indent markers, the position panel, the context menu, double clicks, and
// the "Objeto" dialog commands ("Borda", "Preenchimento", "Fonte", "Propriedades") and "Apagar".
// The window creates it once; it connects to the window's actions and signals.
class TCanvasCommands : public QObject {
    Q_OBJECT
public:
    enum Fit { NoFit, FullPage, PageWidth };

    explicit TCanvasCommands(TLayoutDesktop &desktop);
    ~TCanvasCommands() override;

    TDrawingTools &Tools() const { return *FTools; }
    // Created on first use and kept until the window goes.
    TObjProperties &Properties();
    TRulerBar *HorzRuler() const { return FHorzRuler; }
    TRulerBar *VertRuler() const { return FVertRuler; }
    TPositionPanel *Position() const { return FPosition; }
    Fit ActiveFit() const { return FFit; }

    // The zoom list's choice: a percentage, or one of the two fits.
    void ComboBox1Click();
    // "Zoom de 100%": the list's "100%" applied, which ends a fit.
    void Zoom100Click();
    // Fits the page (or its width) into the work area; skipped when the area is too small.
    void FitZoomClick(Fit fit);
    void RebuildRulers();
    // Markers, position panel and the rulers' scrolling after the selection or the view changed.
    void RefreshSelection();
    // The properties dialog on a page (0 border, 1 fill, 2 font, 3 object, falling back to the
    // border page); false when it was not shown or was cancelled.
    bool ShowProperties(int page);
    void DeleteClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void HookDocument();
    void ConnectActions();
    void ApplyPercent(int percent);
    // Ctrl+wheel: the zoom list's next steps, the page point under the pointer kept under it.
    void WheelZoom(int notches, QPoint pointer);
    void ShowBounds(const QRect &bounds);
    void UpdateIndentMarkers();
    void MoveIndents(int firstLeft, int leftLeft);
    void CaretIntoView();
    int RulerOrigin() const;
    QAction *Action(const char *stem) const;

    TLayoutDesktop &FDesktop;
    std::unique_ptr<TDrawingTools> FTools;
    TObjProperties *FProperties = nullptr;  // a child of the window
    TRulerBar *FHorzRuler;
    TRulerBar *FVertRuler;
    TPositionPanel *FPosition;
    Fit FFit = NoFit;
    bool FZooming = false;
};

}  // namespace veltora
