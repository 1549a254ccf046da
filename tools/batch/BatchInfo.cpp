// info: what a document holds, as one JSON object.
#include "designer/model/DocumentStream.h"
#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TObj_Barcode.h"
#include "designer/model/TObj_FileMan.h"
#include "designer/model/TObj_Image.h"
#include "designer/model/TObj_MapaRisc.h"
#include "designer/model/TObj_Ole.h"
#include "designer/model/TObj_Shape.h"
#include "designer/model/TObj_Text.h"
#include "designer/printing/TLayoutManager.h"
#include "platform/CodePage.h"
#include "platform/Error.h"
#include "platform/rtf/Rtf.h"
#include "tools/batch/BatchCommands.h"
#include "tools/batch/BatchSupport.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>

using namespace veltora;

namespace batch {

namespace {

// objectJson indexes this with Kind(), so the order must follow the kind numbers; a kind of 12 or
// more gets an empty kindName.
constexpr std::array<const char *, 12> KindNames = {
    "okLine", "okRoundRect", "okRectangle", "okEllipse", "okTextBox", "okArtText",
    "okPicture", "okBarcode", "okRiskMap", "okOle", "okFileMan", "okSimpleText",
};

// The chosen stock model's name, as the document file stores it.
QString modelName(TLayoutManager &layout) {
    // A model name exists only when a catalogue is chosen and the record index lies within 0 to
    // RecordCount() - 1; otherwise the name is empty and no field is read.
    if (layout.CatalogIndex() < 0 || layout.RecordIndex < 0 || layout.RecordIndex >= layout.RecordCount())
        return QString();
    try {
        // Field 0 of the current record is the model name; a plat::Error while reading it gives an
        // empty name, so info still prints the rest of the document.
        return layout.FieldText(0);
    } catch (const plat::Error &) {
        return QString();
    }
}

QJsonObject layoutJson(TLayoutManager &layout) {
    // Lengths are passed through as the layout stores them, and the integer flags Landscape and
    // Continuous become JSON booleans by comparison with zero.
    return {
        {"pageKind", layout.PageKind},
        {"catalogName", layout.CatalogName()},
        {"modelName", modelName(layout)},
        {"columns", layout.Columns},
        {"rows", layout.Rows},
        {"pageWidth", layout.PageWidth},
        {"pageHeight", layout.PageHeight},
        {"labelWidth", layout.LabelWidth},
        {"labelHeight", layout.LabelHeight},
        {"marginLeft", layout.MarginLeft},
        {"marginTop", layout.MarginTop},
        {"columnGap", layout.ColumnGap},
        {"rowGap", layout.RowGap},
        {"designLeft", layout.DesignLeft},
        {"designTop", layout.DesignTop},
        {"landscape", layout.Landscape != 0},
        {"continuous", layout.Continuous != 0},
    };
}

QJsonObject textContent(const TObj_Text &text) {
    // IsTextBox is tested before Simple, so an object for which both hold reports textBox.
    const char *kind = text.IsTextBox() ? "textBox" : text.Simple() ? "simple" : "artistic";
    // A text box keeps its text as RTF, so only its plain text is output; the other text kinds
    // give Text() directly.
    return {
        {"textKind", kind},
        {"text", text.IsTextBox() ? plat::rtfPlainText(text.EditorRtf()) : text.Text()},
        {"rotation", text.Rotation()},
        {"alignment", text.Alignment()},
        {"wordWrap", text.WordWrap() != 0},
    };
}

// Only the picture's byte count is output, never its data; a nonzero Option() is reported as
// keepProportion.
QJsonObject pictureContent(const TObj_Image &picture) {
    return {
        {"pictureType", picture.PictureType()},
        {"naturalWidth", picture.NaturalWidth()},
        {"naturalHeight", picture.NaturalHeight()},
        {"keepProportion", picture.Option() != 0},
        {"ovalCut", picture.OvalCut() != 0},
        {"fieldName", picture.FieldName()},
        {"byteSize", picture.PictureData().size()},
    };
}

QJsonObject barcodeContent(const TObj_Barcode &barcode) {
    return {
        {"code", barcode.Code()},
        {"symbology", barcode.Symbology()},
        {"scale", barcode.Scale()},
        {"heightPercent", barcode.HeightPercent()},
        {"rotation", barcode.Rotation()},
    };
}

QJsonObject riskMapContent(const TObj_MapaRisc &map) {
    QJsonArray risks;
    QJsonArray counts;
    // Both arrays get CategoryCount entries in the same order, so risks[i] and counts[i] describe
    // the same category.
    for (int i = 0; i < TObj_MapaRisc::CategoryCount; ++i) {
        risks.append(map.Risk(i) != 0);
        counts.append(map.Count(i));
    }
    return {
        {"risks", risks},
        {"counts", counts},
        {"total", map.Total()},
        {"showTotal", map.ShowTotal() != 0},
        {"showCounts", map.ShowCounts() != 0},
    };
}

QJsonObject fileLabelContent(const TObj_FileMan &label) {
    return {
        {"code", label.Code()},
        {"internalCode", label.InternalCode() != 0},
        {"coloredFont", label.ColoredFont() != 0},
        {"yearStyle", label.YearStyle() != 0},
        {"noText", label.NoText() != 0},
        {"horizontal", label.Horizontal() != 0},
        {"reversed", label.Reversed() != 0},
    };
}

// The kind's own content; empty for a data object of no known kind.
QJsonObject kindContent(const TDragObj &object) {
    // The known data classes are tried in turn and the first dynamic_cast that matches decides; a
    // null Data() fails every cast and yields an empty content object.
    const TObj_Data *data = object.Data();
    if (const auto *shape = dynamic_cast<const TObj_Shape *>(data))
        return {{"shape", shape->Shape()}, {"lineDirection", shape->LineDir()}};
    if (const auto *text = dynamic_cast<const TObj_Text *>(data))
        return textContent(*text);
    if (const auto *picture = dynamic_cast<const TObj_Image *>(data))
        return pictureContent(*picture);
    if (const auto *barcode = dynamic_cast<const TObj_Barcode *>(data))
        return barcodeContent(*barcode);
    if (const auto *map = dynamic_cast<const TObj_MapaRisc *>(data))
        return riskMapContent(*map);
    // For an OLE object only the size of its stored bytes and its draw aspect are output.
    if (const auto *ole = dynamic_cast<const TObj_Ole *>(data))
        return {{"byteSize", ole->ObjectData().size()}, {"drawAspect", ole->DrawAspect()}};
    if (const auto *label = dynamic_cast<const TObj_FileMan *>(data))
        return fileLabelContent(*label);
    return {};
}

QJsonObject objectJson(const TDragObj &object) {
    const TObjFont &font = object.Font();
    // Positions and sizes come from the Mm accessors, so they are in millimetres; pen, brush and
    // font become nested objects.
    QJsonObject json{
        {"kind", object.Kind()},
        {"kindName", object.Kind() < KindNames.size() ? KindNames[object.Kind()] : ""},
        {"groupId", object.GroupId()},
        {"left", object.MmLeft()},
        {"top", object.MmTop()},
        {"width", object.MmWidth()},
        {"height", object.MmHeight()},
        {"baseWidth", object.MmBaseWidth()},
        {"baseHeight", object.MmBaseHeight()},
        {"angle", object.Angle()},
        {"shadow", object.Shadow() != 0},
        {"pen", QJsonObject{{"color", object.Pen().Color}, {"style", object.Pen().Style}, {"width", object.Pen().Width}}},
        {"brush", QJsonObject{{"color", object.Brush().Color}, {"style", object.Brush().Style}}},
        {"font", QJsonObject{{"name", font.Name},
                             {"size", font.Size},
                             {"color", font.Color},
                             {"bold", font.Bold},
                             {"italic", font.Italic},
                             {"underline", font.Underline},
                             {"strikeOut", font.StrikeOut}}},
    };
    // content is always present, and it is {} when kindContent recognises no data class.
    json.insert("content", kindContent(object));
    return json;
}

QJsonObject documentJson(TObjectManager &manager) {
    // When versionNumber yields no value, formatVersion is written as JSON null rather than left
    // out.
    const std::optional<int32_t> version = docstream::versionNumber(manager.Version());
    QJsonArray objects;
    // Objects are listed in the manager's own order.
    for (const auto &object : manager.Objects())
        objects.append(objectJson(*object));
    return {
        {"formatVersion", version ? QJsonValue(*version) : QJsonValue()},
        {"printerName", manager.PrinterName()},
        {"dataSource", QJsonObject{{"name", manager.DataSource()}, {"kind", manager.DataSourceKind()}}},
        {"layout", layoutJson(manager.Layout())},
        {"objects", objects},
    };
}

}  // namespace

void defineInfo(QCommandLineParser &parser) {
    parser.addPositionalArgument(QStringLiteral("ARQUIVO"), QStringLiteral("O documento (.etq) ou modelo (.etm)."));
}

int runInfo(const QCommandLineParser &parser) {
    const QString fileName = positionalArguments(parser, 1).front();
    TObjectManager manager;
    // A failed load returns exit code 1, and nothing is written to stdout.
    if (!loadDocument(manager, fileName))
        return ExitFailed;
    // The whole document is printed as one indented JSON object.
    printOutput(QJsonDocument(documentJson(manager)).toJson(QJsonDocument::Indented));
    return ExitDone;
}

}  // namespace batch
