#pragma once
#include <QHash>
#include <QImage>
#include <QWidget>

class TPrintEngine;

// The sheets of a print preview: one page, or two side by side, drawn by the print engine at the
// size shown. A page is drawn only when it is shown, and kept while the size stays.
class TPreviewSheets : public QWidget {
    Q_OBJECT
public:
    // Engine: pages begun (TPrintEngine::BeginPages); not owned.
    explicit TPreviewSheets(TPrintEngine &Engine, QWidget *Parent = nullptr);

    void SetFirstPage(int Page);
    int FirstPage() const { return FFirstPage; }
    void SetTwoPages(bool On);
    bool TwoPages() const { return FTwoPages; }
    // The stock's label outlines, drawn faintly; never printed.
    void SetOutlines(bool On);
    // Screen pixels per millimetre of paper.
    void SetPixelsPerMm(double Value);
    double PixelsPerMm() const { return FPixelsPerMm; }
    // The page's size in millimetres.
    QSizeF PageMm() const;
    // How many pages were drawn since the window opened (each at most once per size).
    int PagesDrawn() const { return FPagesDrawn; }

    static constexpr int Gap = 16;

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    QSize PagePixels() const;
    const QImage &PageImage(int Page);
    void Relayout();

    TPrintEngine &FEngine;
    int FFirstPage = 0;
    bool FTwoPages = false;
    bool FOutlines = true;
    double FPixelsPerMm = 1;
    int FPagesDrawn = 0;
    QHash<int, QImage> FImages;
};
