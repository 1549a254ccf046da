/*
 * Reads label templates from XML files in millimetres and turns them into stock models for the
 * user catalogue, with a report of what was left out and why. The raw pass (readTemplates,
 * readTemplate, readLabel, with Attributes) keeps every template as written, along with the first
 * attribute that failed to read. resolve then pools the templates of all files, follows each
 * equivalent to the template that gives its shape, and has makeStock check sizes, pick a layout
 * that fits the page and decide between a sheet and a roll. Paper sizes come from a built-in list,
 * and paper files read later replace entries with the same name.
 */
#include "designer/printing/LabelTemplateReader.h"

#include "designer/printing/TLayoutManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace {

// The peer program's template folder; PeerTemplateFolder and the shared paper file depend on it.
const QString kPeerFolder = QStringLiteral("/usr/share/libglabels-3.0/templates");
const QString kPaperFile = QStringLiteral("paper-sizes.xml");

// Templates write their lengths rounded to a few digits of some unit: a label this close to the
// page's size is the page.
constexpr double kTolerance = 0.05;
// Many sheets are measured a little off: neighbours that overlap by up to a millimetre, and a last
// label that passes the page's edge by up to a millimetre and a half, are still a grid on the page.
constexpr double kOverlapAllowed = 1.0;
// The added epsilon lets an overhang of exactly 1.5 mm pass despite floating-point rounding in the
// sums.
constexpr double kOverhangAllowed = 1.5 + 1e-9;

// No real sheet has more labels across or down; more is a broken file.
constexpr int kMaxCount = 1000;

// One grid of a label: Across by Down labels, the first at X0,Y0 on the page and the next ones
// StepX and StepY further along, all in millimetres.
struct RawLayout {
    int Across = 1, Down = 1;
    double X0 = 0, Y0 = 0, StepX = 0, StepY = 0;
};

// Round and Hole are only read for the kinds that use them and stay 0 otherwise.
struct RawLabel {
    QString Kind;  // the element's name without "Label-"
    double Width = 0, Height = 0, Round = 0, Hole = 0;
    QList<RawLayout> Layouts;
};

// Size names a paper size from TPaperSizes; Equiv names another part of the same brand whose shape
// this template borrows.
struct RawTemplate {
    QString Brand, Part, Equiv, Size, Description, File;
    double Width = 0, Height = 0;
    QStringList Categories;
    std::optional<RawLabel> Label;
    QString Error;  // the first attribute that could not be read
};

// For example "Brand 1234 (file.xml)"; only the file name is shown, not its folder.
QString displayName(const RawTemplate &t) {
    return QStringLiteral("%1 %2 (%3)").arg(t.Brand, t.Part, QFileInfo(t.File).fileName());
}

// Reads the attributes of one element of a template, keeping the first failure.
class Attributes {
public:
    // Both members are references: the attributes must outlive this object, which is why callers
    // copy xml.attributes() into a local first instead of passing the temporary.
    Attributes(const QXmlStreamAttributes &attributes, QString &error) : FAttributes(attributes), FError(error) {}

    QString text(const QString &name) const { return FAttributes.value(name).toString().trimmed(); }
    bool has(const QString &name) const { return FAttributes.hasAttribute(name); }

    // A missing attribute gives the fallback silently; an unreadable one also gives the fallback
    // but records the failure.
    double length(const QString &name, double fallback = 0) const {
        if (!has(name)) return fallback;
        const auto value = ParseTemplateLength(text(name));
        if (value) return *value;
        fail(name);
        return fallback;
    }

    // A count that is missing means one; a count that is not a whole number between 1 and
    // kMaxCount is recorded as a failure and also read as one.
    int count(const QString &name) const {
        if (!has(name)) return 1;
        bool ok = false;
        const int value = text(name).toInt(&ok);
        if (ok && value >= 1 && value <= kMaxCount) return value;
        fail(name);
        return 1;
    }

private:
    // Only the first failure is kept, and the value quoted in the message is cut to 40 characters.
    void fail(const QString &name) const {
        if (FError.isEmpty())
            FError = QStringLiteral("valor inválido em %1=\"%2\"").arg(name, text(name).left(40));
    }

    const QXmlStreamAttributes &FAttributes;
    QString &FError;
};

void readLabel(QXmlStreamReader &xml, RawTemplate &t) {
    RawLabel label;
    // mid(6) removes the six letters of "Label-", so "Label-rectangle" gives "rectangle".
    label.Kind = xml.name().toString().mid(6).toLower();
    const QXmlStreamAttributes attributes = xml.attributes();
    const Attributes a(attributes, t.Error);
    if (label.Kind == QLatin1String("rectangle") || label.Kind == QLatin1String("ellipse")) {
        label.Width = a.length(QStringLiteral("width"));
        label.Height = a.length(QStringLiteral("height"));
        label.Round = a.length(QStringLiteral("round"));
    } else {
        // Round labels and discs are given by their radius; a disc cut to a card names its sides.
        const double diameter = 2 * a.length(QStringLiteral("radius"));
        // Width and height default to the diameter, so a round label with radius 20 mm is 40 by 40
        // unless its sides are named.
        label.Width = a.length(QStringLiteral("width"), diameter);
        label.Height = a.length(QStringLiteral("height"), diameter);
        label.Hole = a.length(QStringLiteral("hole"));
    }
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Layout")) {
            const QXmlStreamAttributes layoutAttributes = xml.attributes();
            const Attributes l(layoutAttributes, t.Error);
            label.Layouts.append({l.count(QStringLiteral("nx")), l.count(QStringLiteral("ny")),
                                  l.length(QStringLiteral("x0")), l.length(QStringLiteral("y0")),
                                  l.length(QStringLiteral("dx")), l.length(QStringLiteral("dy"))});
        }
        // Also skips the rest of each Layout element and any other child, so the loop ends at the
        // label's own end tag.
        xml.skipCurrentElement();
    }
    // A template has one label; a second one would be a shape we draw no outline for.
    if (!t.Label) t.Label = label;
}

RawTemplate readTemplate(QXmlStreamReader &xml, const QString &file) {
    RawTemplate t;
    t.File = file;
    const QXmlStreamAttributes attributes = xml.attributes();
    const Attributes a(attributes, t.Error);
    t.Brand = a.text(QStringLiteral("brand"));
    t.Part = a.text(QStringLiteral("part"));
    t.Equiv = a.text(QStringLiteral("equiv"));
    t.Size = a.text(QStringLiteral("size"));
    // The underscored form wins when both are present.
    t.Description = a.has(QStringLiteral("_description")) ? a.text(QStringLiteral("_description"))
                                                          : a.text(QStringLiteral("description"));
    t.Width = a.length(QStringLiteral("width"));
    t.Height = a.length(QStringLiteral("height"));
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Meta")) {
            const QString category = xml.attributes().value(QLatin1String("category")).toString().trimmed();
            // Categories are stored in lower case, so the roll check in makeStock does not depend
            // on case.
            if (!category.isEmpty()) t.Categories.append(category.toLower());
            xml.skipCurrentElement();
        } else if (xml.name().startsWith(QLatin1String("Label-"))) {
            readLabel(xml, t);
        } else {
            xml.skipCurrentElement();
        }
    }
    return t;
}

// The templates of one document, or why it could not be read (then none).
QList<RawTemplate> readTemplates(const QByteArray &bytes, const QString &file, QString &error) {
    QList<RawTemplate> templates;
    QXmlStreamReader xml(bytes);
    // The root is either one template or a collection of them; any other root makes the whole
    // document unusable.
    if (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Template")) {
            templates.append(readTemplate(xml, file));
        } else if (xml.name() == QLatin1String("Glabels-templates")) {
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("Template")) templates.append(readTemplate(xml, file));
                else xml.skipCurrentElement();
            }
        } else {
            error = QStringLiteral("não é um arquivo de modelos de etiqueta");
            return {};
        }
    }
    // A parse error anywhere discards templates that were already read, so a broken file
    // contributes nothing.
    if (xml.hasError()) {
        error = QStringLiteral("XML inválido na linha %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return {};
    }
    if (templates.isEmpty() && error.isEmpty()) error = QStringLiteral("nenhum modelo de etiqueta");
    return templates;
}

bool near(double a, double b) { return std::abs(a - b) <= kTolerance; }

bool inRange(double value) { return std::isfinite(value) && std::abs(value) <= TLayoutManager::MaxMeasure; }

// Whether the labels of a layout stand on the page in a grid without overlapping.
bool fillsGrid(const RawLayout &g, double width, double height, QSizeF page) {
    // Checking that the values are finite and within range first keeps the sums below free of
    // infinities and overflow.
    if (!inRange(g.X0) || !inRange(g.Y0) || !inRange(g.StepX) || !inRange(g.StepY)) return false;
    // Steps only matter when there is more than one label in that direction, so a one-column grid
    // may have StepX 0.
    if (g.Across > 1 && g.StepX < width - kOverlapAllowed) return false;
    if (g.Down > 1 && g.StepY < height - kOverlapAllowed) return false;
    // Example on A4 (210 mm wide): Across 3, X0 5, StepX 70, width 66 gives right = 5 + 140 + 66 =
    // 211, which stays within 210 + 1.5 and is accepted.
    const double right = g.X0 + (g.Across - 1) * g.StepX + width;
    const double bottom = g.Y0 + (g.Down - 1) * g.StepY + height;
    return g.X0 >= -kOverhangAllowed && g.Y0 >= -kOverhangAllowed && right <= page.width() + kOverhangAllowed &&
           bottom <= page.height() + kOverhangAllowed;
}

struct Resolved {
    std::optional<TImportedStock> Stock;
    QString Reason;  // why not, when no stock
    QString Note;
};

// t gives the name and description, while shape (t itself, or the template its equivalence leads
// to) gives the label, the paper and the layouts.
Resolved makeStock(const RawTemplate &t, const RawTemplate &shape, const TPaperSizes &papers) {
    Resolved r;
    if (!shape.Error.isEmpty()) return {std::nullopt, shape.Error, {}};
    if (!shape.Label) return {std::nullopt, QStringLiteral("sem etiqueta"), {}};
    const RawLabel &label = *shape.Label;
    if (!(label.Width > 0) || !(label.Height > 0) || !inRange(label.Width) || !inRange(label.Height))
        return {std::nullopt, QStringLiteral("etiqueta sem tamanho"), {}};
    if (label.Layouts.isEmpty()) return {std::nullopt, QStringLiteral("etiqueta sem grade (Layout)"), {}};

    TImportedStock s;
    s.Family = t.Brand;
    s.Model = t.Part;
    s.Description = t.Description.isEmpty() ? shape.Description : t.Description;
    QSizeF page(shape.Width, shape.Height);
    // An empty size, or "Other" in any case, means the page is the template's own width and
    // height.
    const bool ownSize = shape.Size.isEmpty() || shape.Size.compare(QLatin1String("Other"), Qt::CaseInsensitive) == 0;
    if (!ownSize) {
        const auto named = papers.constFind(shape.Size);
        if (named == papers.constEnd())
            return {std::nullopt, QStringLiteral("tamanho de página desconhecido: %1").arg(shape.Size), {}};
        page = *named;
        s.PageName = shape.Size;
    }
    if (!(page.width() > 0) || !(page.height() > 0) || !inRange(page.width()) || !inRange(page.height()))
        return {std::nullopt, QStringLiteral("página sem tamanho"), {}};

    // The first layout that fits is chosen; labels in every other layout are counted and reported
    // in the Note rather than failing the stock.
    int chosen = -1;
    for (int i = 0; i < label.Layouts.size() && chosen < 0; ++i)
        if (fillsGrid(label.Layouts[i], label.Width, label.Height, page)) chosen = i;
    if (chosen < 0) return {std::nullopt, QStringLiteral("nenhuma grade de etiquetas cabe na página"), {}};
    const RawLayout &grid = label.Layouts[chosen];
    int leftOut = 0;
    for (int i = 0; i < label.Layouts.size(); ++i)
        if (i != chosen) leftOut += label.Layouts[i].Across * label.Layouts[i].Down;
    if (leftOut > 0)
        r.Note = QStringLiteral("%1: %2 etiqueta(s) de outras grades deixada(s) de fora").arg(displayName(t)).arg(leftOut);

    // Only "rectangle" and "cd" have their own outlines; every other kind, "ellipse" included, is
    // drawn as an ellipse.
    s.Outline = label.Kind == QLatin1String("rectangle") ? TLabelOutline::Rectangle
                : label.Kind == QLatin1String("cd")      ? TLabelOutline::Disc
                                                         : TLabelOutline::Ellipse;
    // Radii are clamped to half the shorter side: a 60 by 40 label with round 25 gets a corner
    // radius of 20.
    s.CornerRadius = std::clamp(label.Round, 0.0, std::min(label.Width, label.Height) / 2);
    s.HoleRadius = std::clamp(label.Hole, 0.0, std::min(label.Width, label.Height) / 2);
    // A roll is a single label covering the whole page with nothing left out; it also needs either
    // its own page size or a category containing "roll", so a named page filled by one label stays
    // a sheet.
    const bool oneLabel = leftOut == 0 && grid.Across == 1 && grid.Down == 1 && near(grid.X0, 0) && near(grid.Y0, 0) &&
                          near(label.Width, page.width()) && near(label.Height, page.height());
    const bool rollCategory = std::any_of(shape.Categories.begin(), shape.Categories.end(),
                                          [](const QString &c) { return c.contains(QLatin1String("roll")); });
    s.Continuous = oneLabel && (ownSize || rollCategory);
    if (s.Continuous) {
        // The roll feeds the label's height first; a label longer than the roll is wide is
        // designed across, so the page is turned.
        s.PageWidth = label.Width;
        s.PageHeight = label.Height;
        // Example: a 50 wide by 100 high label gives a 50 by 100 page, Landscape set, and a 100 by
        // 50 label in the designer.
        s.Landscape = label.Height > label.Width;
        s.LabelWidth = s.Landscape ? label.Height : label.Width;
        s.LabelHeight = s.Landscape ? label.Width : label.Height;
    } else {
        s.PageWidth = page.width();
        s.PageHeight = page.height();
        s.LabelWidth = label.Width;
        s.LabelHeight = label.Height;
        s.MarginLeft = grid.X0;
        s.MarginTop = grid.Y0;
        // The gap is the step minus the label's size, so it can be negative, by no more than
        // kOverlapAllowed, for slightly overlapping sheets.
        s.ColumnGap = grid.Across > 1 ? grid.StepX - label.Width : 0;
        s.RowGap = grid.Down > 1 ? grid.StepY - label.Height : 0;
        s.Columns = grid.Across;
        s.Rows = grid.Down;
    }
    s.SourceFile = t.File;
    r.Stock = s;
    return r;
}

// Turns the templates read together into stocks; an equivalent copies a template of its brand.
void resolve(const QList<RawTemplate> &templates, const TPaperSizes &papers, TTemplateImport &result) {
    // Only the first template for each brand and part is indexed, so equivalents always resolve to
    // that one, matching the duplicate rule below.
    QHash<QString, const RawTemplate *> byName;
    // The NUL separator keeps brand "AB" with part "C" apart from brand "A" with part "BC".
    const auto key = [](const QString &brand, const QString &part) { return brand + QChar(0) + part; };
    for (const RawTemplate &t : templates) {
        const QString k = key(t.Brand, t.Part);
        if (!byName.contains(k)) byName.insert(k, &t);
    }
    QSet<QString> done;
    for (const RawTemplate &t : templates) {
        if (t.Brand.isEmpty() || t.Part.isEmpty()) {
            result.Ignored.append(QStringLiteral("%1: modelo sem marca ou referência").arg(QFileInfo(t.File).fileName()));
            continue;
        }
        const QString k = key(t.Brand, t.Part);
        if (done.contains(k)) {
            result.Ignored.append(QStringLiteral("%1: repetido").arg(displayName(t)));
            continue;
        }
        done.insert(k);
        const RawTemplate *shape = &t;
        // Equivalents are looked up within t's brand and followed in a chain; after 16 steps,
        // which also catches loops, the chain is treated as unresolved and reported like a missing
        // target.
        for (int depth = 0; shape && !shape->Equiv.isEmpty(); ++depth)
            shape = depth < 16 ? byName.value(key(t.Brand, shape->Equiv)) : nullptr;
        if (!shape) {
            result.Ignored.append(
                QStringLiteral("%1: equivale a %2, que não está entre os modelos lidos").arg(displayName(t), t.Equiv));
            continue;
        }
        const Resolved r = makeStock(t, *shape, papers);
        if (!r.Stock) {
            result.Ignored.append(QStringLiteral("%1: %2").arg(displayName(t), r.Reason));
            continue;
        }
        if (!r.Note.isEmpty()) result.Notes.append(r.Note);
        result.Stocks.append(*r.Stock);
    }
}

// On failure the error holds the file's message and the bytes are empty.
QByteArray readAll(const QString &path, QString &error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return {};
    }
    return file.readAll();
}

// A missing or unreadable paper file is passed over without a report, leaving the sizes already
// known.
void addPaperFile(const QString &path, TPaperSizes &papers) {
    QString error;
    if (QFileInfo::exists(path)) ReadPaperSizes(readAll(path, error), papers);
}

}  // namespace

std::optional<double> ParseTemplateLength(const QString &text) {
    static const std::pair<const char *, double> units[] = {
        {"pt", 25.4 / 72}, {"in", 25.4}, {"mm", 1}, {"cm", 10}, {"pc", 25.4 / 6}};
    QString number = text.trimmed();
    double scale = 25.4 / 72;
    for (const auto &[unit, mm] : units)
        if (number.endsWith(QLatin1String(unit))) {
            number.chop(2);
            scale = mm;
            break;
        }
    bool ok = false;
    const double value = number.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value * scale;
}

bool ReadPaperSizes(const QByteArray &bytes, TPaperSizes &papers) {
    QXmlStreamReader xml(bytes);
    // Sizes with no id, an unreadable length or a length that is not positive are skipped; a later
    // size with the same id replaces the earlier one.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("Glabels-paper-sizes")) return false;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Paper-size")) {
            const QXmlStreamAttributes a = xml.attributes();
            const QString id = a.value(QLatin1String("id")).toString();
            const auto width = ParseTemplateLength(a.value(QLatin1String("width")).toString());
            const auto height = ParseTemplateLength(a.value(QLatin1String("height")).toString());
            if (!id.isEmpty() && width && height && *width > 0 && *height > 0) papers.insert(id, QSizeF(*width, *height));
        }
        xml.skipCurrentElement();
    }
    return !xml.hasError();
}

// The built-in sizes in millimetres, portrait; paper files can override them by name.
TPaperSizes UsualPaperSizes() {
    return {{QStringLiteral("A3"), {297, 420}},        {QStringLiteral("A4"), {210, 297}},
            {QStringLiteral("A5"), {148, 210}},        {QStringLiteral("A6"), {105, 148}},
            {QStringLiteral("B4"), {250, 353}},        {QStringLiteral("SRA3"), {320, 450}},
            {QStringLiteral("US-Letter"), {215.9, 279.4}}, {QStringLiteral("US-Legal"), {215.9, 355.6}}};
}

// The first line gives the counts, followed by one line for each ignored template and then each
// note.
QString ImportReport(const TTemplateImport &import) {
    QStringList lines{QStringLiteral("%1 modelos importados, %2 ignorados").arg(import.Stocks.size()).arg(import.Ignored.size())};
    lines += import.Ignored;
    lines += import.Notes;
    return lines.join(QLatin1Char('\n'));
}

// Empty when the peer's folder is not installed.
QString PeerTemplateFolder() { return QFileInfo(kPeerFolder).isDir() ? kPeerFolder : QString(); }

TTemplateImport ReadLabelTemplateText(const QByteArray &xml, const QString &sourceFile, const TPaperSizes &papers) {
    TTemplateImport result;
    QString error;
    const QList<RawTemplate> templates = readTemplates(xml, sourceFile, error);
    // A file that cannot be read keeps what an earlier import took from it.
    if (error.isEmpty()) result.Files.append(sourceFile);
    else result.Ignored.append(QStringLiteral("%1: %2").arg(QFileInfo(sourceFile).fileName(), error));
    // After a read error the list is empty, so resolve adds nothing.
    resolve(templates, papers, result);
    return result;
}

TTemplateImport ReadLabelTemplates(const QStringList &paths) {
    TTemplateImport result;
    QStringList files;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // A folder contributes its *.xml files in name order, without looking into subfolders.
        if (info.isDir()) {
            const QDir dir(info.absoluteFilePath());
            for (const QString &name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
                files.append(dir.absoluteFilePath(name));
        } else {
            files.append(info.absoluteFilePath());
        }
    }
    TPaperSizes papers = UsualPaperSizes();
    // The shared paper file is read first and the paper files beside the chosen files after it, so
    // a folder's own sizes can replace the shared ones.
    addPaperFile(QDir(kPeerFolder).filePath(kPaperFile), papers);
    QSet<QString> folders;
    for (const QString &file : files) folders.insert(QFileInfo(file).absolutePath());
    for (const QString &folder : folders) addPaperFile(QDir(folder).filePath(kPaperFile), papers);

    QList<RawTemplate> templates;
    for (const QString &file : files) {
        QString error;
        const QByteArray bytes = readAll(file, error);
        const QString name = QFileInfo(file).fileName();
        if (!error.isEmpty()) {
            result.Ignored.append(QStringLiteral("%1: %2").arg(name, error));
            continue;
        }
        // The peer keeps its paper sizes, categories and vendors beside the templates.
        QXmlStreamReader probe(bytes);
        // Peer files whose root is not a template, such as paper sizes, are skipped silently and
        // appear in neither Files nor Ignored.
        if (probe.readNextStartElement() && probe.name() != QLatin1String("Glabels-templates") &&
            probe.name() != QLatin1String("Template") && probe.name().startsWith(QLatin1String("Glabels-")))
            continue;
        const QList<RawTemplate> read = readTemplates(bytes, file, error);
        if (!error.isEmpty()) {
            result.Ignored.append(QStringLiteral("%1: %2").arg(name, error));
            continue;
        }
        templates.append(read);
        result.Files.append(file);
    }
    // Templates from all the files are resolved together, so an equivalent can point at a part
    // defined in another file.
    resolve(templates, papers, result);
    return result;
}
