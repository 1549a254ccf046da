// make-samples: writes the sample documents of the program folder's "arquivos" folder with the
// designer's own document model, so that they are real documents of the current file format.
//   make-samples FOLDER
#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TObj_Barcode.h"
#include "designer/model/TObj_FileMan.h"
#include "designer/model/TObj_MapaRisc.h"
#include "designer/model/TObj_Text.h"
#include "designer/model/TScreenMetrics.h"
#include "designer/printing/TLayoutManager.h"
#include "platform/Error.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <functional>

using namespace veltora;

namespace {

// A document of one label of the given size (millimetres) on a custom page of the same size.
void startDocument(TObjectManager &m, double width, double height) {
    // Page and label share one size in a single column, so a call with 90 and 40 gives one 90 by
    // 40 mm label per page.
    m.SetVersion(QByteArrayLiteral("1.1"));
    TLayoutManager &l = m.Layout();
    l.PageKind = 2;
    l.Columns = 1;
    l.PageWidth = width;
    l.PageHeight = height;
    l.LabelWidth = width;
    l.LabelHeight = height;
    l.Changed();
}

// An object at (left, top) of the given size, in hundredths of a millimetre.
TDragObj &place(TObjectManager &m, uint8_t kind, int left, int top, int width, int height) {
    // Bounds are in hundredths of a millimetre, so 8800 is 88 mm. Every object placed here gets
    // the Arial font.
    TDragObj &o = m.AddObject(kind);
    o.SetMmBounds(left, top, width, height);
    o.SetMmBaseSize(0, 0);
    o.Font().Name = QStringLiteral("Arial");
    return o;
}

TObj_Text &simpleText(TObjectManager &m, int left, int top, int width, int height, const QString &text, int size,
                      bool bold = false) {
    // Font size and weight are set on the drag object. Its data is cast to TObj_Text for the text
    // itself.
    TDragObj &o = place(m, okSimpleText, left, top, width, height);
    o.Font().Size = static_cast<int16_t>(size);
    o.Font().Bold = bold;
    auto &data = *static_cast<TObj_Text *>(o.Data());
    data.SetSimple(1);
    data.SetText(text);
    return data;
}

void addressLabel(TObjectManager &m) {
    startDocument(m, 90, 40);
    // The frame starts at 1 mm and spans 88 by 38 mm, leaving a 1 mm margin on each side of the 90
    // by 40 label.
    TDragObj &frame = place(m, okRoundRect, 100, 100, 8800, 3800);
    frame.Pen().Width = 2;
    // The four lines start 4, 12, 19 and 26 mm from the top.
    simpleText(m, 500, 400, 8000, 700, QStringLiteral("Sra. Maria da Conceição Souza"), 12, true);
    simpleText(m, 500, 1200, 8000, 600, QStringLiteral("Rua das Acácias, 1234 - apto. 56"), 10);
    simpleText(m, 500, 1900, 8000, 600, QStringLiteral("Jardim Botânico"), 10);
    simpleText(m, 500, 2600, 8000, 600, QStringLiteral("22460-030  Rio de Janeiro - RJ"), 10, true);
}

void productLabel(TObjectManager &m) {
    startDocument(m, 80, 50);
    TDragObj &title = place(m, okArtText, 300, 200, 7400, 1000);
    auto &art = *static_cast<TObj_Text *>(title.Data());
    art.SetOption(1);
    art.SetText(QStringLiteral("Café Torrado 500 g"));
    simpleText(m, 300, 1300, 4500, 500, QStringLiteral("Lote 2417 - Val. 12/2026"), 8);
    // The first barcode spans 3 to 47 mm across and the second starts at 52 mm, so the two do not
    // overlap.
    TDragObj &ean = place(m, okBarcode, 300, 2000, 4400, 2800);
    static_cast<TObj_Barcode *>(ean.Data())->SetCode(1, QStringLiteral("7891234567895"));
    TDragObj &qr = place(m, okBarcode, 5200, 1900, 2500, 2500);
    static_cast<TObj_Barcode *>(qr.Data())->SetCode(13, QStringLiteral("https://exemplo.com.br/p/2417"));
}

void filingLabel(TObjectManager &m) {
    startDocument(m, 35, 100);
    // The filing object fills the 35 by 100 mm label, less a 1 mm margin. Refresh is called after
    // the code is set.
    TDragObj &label = place(m, okFileMan, 100, 100, 3300, 9800);
    label.Font().Size = 14;
    label.Font().Bold = true;
    auto &data = *static_cast<TObj_FileMan *>(label.Data());
    data.SetCode(QStringLiteral("2024AZ"));
    data.Refresh();
}

void riskMap(TObjectManager &m) {
    startDocument(m, 80, 90);
    simpleText(m, 500, 200, 7000, 700, QStringLiteral("Mapa de Riscos - Almoxarifado"), 11, true);
    TDragObj &map = place(m, okRiskMap, 500, 1000, 7000, 7000);
    auto &data = *static_cast<TObj_MapaRisc *>(map.Data());
    // counts is indexed by category. Category 2 gets no risk and a count of 0, while every other
    // category gets risk 1 and its count.
    const int16_t counts[] = {3, 5, 0, 8, 2};
    for (int i = 0; i < TObj_MapaRisc::CategoryCount; ++i) {
        data.SetRisk(i, i == 2 ? 0 : 1);
        data.SetCount(i, counts[i]);
    }
    data.SetTotal(12);
    data.SetShowCounts(1);
    data.SetShowTotal(1);
}

void mixedText(TObjectManager &m) {
    startDocument(m, 100, 50);
    // The text box is given RTF directly. It mixes two fonts, three colours, and centred and
    // left-aligned paragraphs.
    TDragObj &box = place(m, okTextBox, 300, 300, 9400, 4400);
    static_cast<TObj_Text *>(box.Data())
        ->SetRichText(QByteArrayLiteral(
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
            "{\\colortbl;\\red0\\green0\\blue0;\\red200\\green0\\blue0;\\red0\\green0\\blue160;}"
            "\\pard\\qc\\f0\\fs32\\b Aviso importante\\b0\\par"
            "\\pard\\ql\\fs20 Texto com \\i it\\'e1lico\\i0 , \\b negrito\\b0 , \\ul sublinhado\\ul0  e "
            "\\cf2 vermelho\\cf1 .\\par"
            "\\f1\\fs24\\cf3 Outra fonte, em azul.\\cf1\\par}"));
}

}  // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The usage check comes after QGuiApplication is built and returns 2, apart from the 1
    // returned when saving fails.
    if (argc != 2) {
        std::fputs("uso: make-samples PASTA\n", stderr);
        return 2;
    }
    // Documents store millimetres; the pixel grid they are made on does not matter.
    TScreenMetrics::SetPixelsPerMm(96 / 25.4, 96 / 25.4);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Each entry pairs a file name with its builder. A fresh TObjectManager per entry keeps
    // objects from carrying over between files.
    const std::pair<const char *, std::function<void(TObjectManager &)>> samples[] = {
        {"endereco.etq", addressLabel}, {"produto.etq", productLabel}, {"pasta-arquivo.etq", filingLabel},
        {"mapa-de-riscos.etq", riskMap}, {"texto-formatado.etq", mixedText},
    };
    // The first plat::Error stops the loop, leaves the files already written, prints the message
    // and exits with 1.
    try {
        for (const auto &[name, build] : samples) {
            TObjectManager manager;
            build(manager);
            manager.SaveToFile(folder.filePath(QString::fromLatin1(name)), false);
        }
    } catch (const plat::Error &e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    }
    return 0;
}
