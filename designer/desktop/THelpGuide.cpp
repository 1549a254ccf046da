/*
 * Builds the guide's in-memory index from its HTML folder. The constructor reads the contents
 * page, then each page it links to, then the topic index; Search then walks these lists. Pages are
 * split into sections at their h2 headings by regular expressions and turned into plain text
 * through QTextDocumentFragment. Both the query and the text are folded to case-folded,
 * accent-free form, so matching ignores case and accents.
 */
#include "designer/desktop/THelpGuide.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <algorithm>

namespace veltora {

const QString THelpGuide::ContentsPage = QStringLiteral("index.html");
const QString THelpGuide::TopicsPage = QStringLiteral("indice.html");

namespace {

QString readText(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// simplified() collapses runs of whitespace into single spaces, so each section's text reads as
// one line.
QString plain(const QString &html) { return QTextDocumentFragment::fromHtml(html).toPlainText().simplified(); }

// Lower case without accents, so "codigo" finds "Código".
QString folded(const QString &text) {
    // Form D splits an accented letter into its base letter and a non-spacing mark. Dropping the
    // marks turns "Código" into "Codigo" before case folding.
    const QString split = text.normalized(QString::NormalizationForm_D);
    QString result;
    result.reserve(split.size());
    for (const QChar c : split)
        if (c.category() != QChar::Mark_NonSpacing) result += c;
    return result.toCaseFolded();
}

bool holdsAll(const QString &text, const QStringList &words) {
    // The words must already be folded, as Search passes them. A word is found anywhere in the
    // text, so "cod" matches "Código".
    const QString haystack = folded(text);
    for (const QString &word : words)
        if (!haystack.contains(word)) return false;
    return true;
}

const QRegularExpression &listLink() {
    // Captures the href and the link text of the link that opens each list item. The lazy match
    // stops at the first closing anchor tag.
    static const QRegularExpression pattern(QStringLiteral(R"re(<li>\s*<a href="([^"]+)">(.*?)</a>)re"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

}  // namespace

THelpGuide::THelpGuide(const QString &folder) : FFolder(folder) {
    const QString contents = readText(QDir(folder).filePath(ContentsPage));
    // A folder without a readable contents page leaves the guide with no pages and no topics.
    if (contents.isEmpty()) return;
    ReadPage(ContentsPage, QStringLiteral("Conteúdo"));
    for (const QRegularExpressionMatch &link : listLink().globalMatch(contents)) {
        const QString file = link.captured(1);
        // Links with an anchor point inside a page, and the topic index is read separately by
        // ReadTopics, so both are skipped here.
        if (!file.contains(QLatin1Char('#')) && file != TopicsPage) ReadPage(file, QString());
    }
    ReadTopics();
}

void THelpGuide::ReadPage(const QString &file, const QString &title) {
    const QString html = readText(QDir(FFolder).filePath(file));
    if (html.isEmpty()) return;
    static const QRegularExpression heading1(QStringLiteral("<h1[^>]*>(.*?)</h1>"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression heading2(QStringLiteral(R"re(<h2(?:\s+id="([^"]*)")?[^>]*>(.*?)</h2>)re"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression navigation(QStringLiteral("<nav.*?</nav>"), QRegularExpression::DotMatchesEverythingOption);
    QString body = html;
    // Navigation blocks are removed before headings are sought, so their links and headings never
    // become section text.
    body.remove(navigation);
    Page page;
    page.file = file;
    // Without a given title, the page takes the plain text of its first h1, which is empty if
    // there is none.
    page.title = title.isEmpty() ? plain(heading1.match(body).captured(1)) : title;
    Section current{page.title, file, {}};
    qsizetype from = 0;
    // Each h2 closes the current section with the text since the previous heading and opens a new
    // one. A heading without an id targets the page itself. A page with two h2 headings gives
    // three sections, the first being the text before them, under the page's title.
    for (const QRegularExpressionMatch &h : heading2.globalMatch(body)) {
        current.text = plain(body.mid(from, h.capturedStart() - from));
        page.sections.append(current);
        const QString anchor = h.captured(1);
        current = Section{plain(h.captured(2)), anchor.isEmpty() ? file : file + QLatin1Char('#') + anchor, {}};
        from = h.capturedEnd();
    }
    current.text = plain(body.mid(from));
    page.sections.append(current);
    FPages.append(page);
}

void THelpGuide::ReadTopics() {
    const QString html = readText(QDir(FFolder).filePath(TopicsPage));
    for (const QRegularExpressionMatch &link : listLink().globalMatch(html))
        FTopics.append(Hit{plain(link.captured(2)), link.captured(1)});
}

QList<THelpGuide::Hit> THelpGuide::Search(const QString &words) const {
    const QStringList wanted = folded(words).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<Hit> hits;
    if (wanted.isEmpty()) return hits;
    // Topic hits come first. A section is added only when no earlier hit has its target, so a
    // place named by both a topic and a section appears once, under the topic's name.
    for (const Hit &topic : FTopics)
        if (holdsAll(topic.title, wanted)) hits.append(topic);
    for (const Page &page : FPages)
        for (const Section &section : page.sections)
            if (holdsAll(section.title + QLatin1Char(' ') + section.text, wanted) &&
                std::none_of(hits.begin(), hits.end(), [&](const Hit &hit) { return hit.target == section.target; }))
                hits.append(Hit{section.title == page.title ? page.title : page.title + QStringLiteral(" — ") + section.title,
                                section.target});
    return hits;
}

}  // namespace veltora
