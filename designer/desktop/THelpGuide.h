#pragma once
#include <QList>
#include <QString>

namespace veltora {

// The user guide, an HTML folder: its pages in the order of the contents page, each with the
// sections under its second-level headings, and a search over their words and over the topic
// index. Read once when made; a missing folder gives an empty guide.
class THelpGuide {
public:
    struct Section {
        QString title;
        QString target;  // "page.html" or "page.html#anchor"
        QString text;    // the section's words as plain text
    };
    struct Page {
        QString title;
        QString file;
        QList<Section> sections;  // the first one is the part before the first heading
    };
    struct Hit {
        QString title;
        QString target;
    };

    static const QString ContentsPage;  // "index.html"
    static const QString TopicsPage;    // "indice.html"

    explicit THelpGuide(const QString &folder);

    const QString &Folder() const { return FFolder; }
    const QList<Page> &Pages() const { return FPages; }
    // Topics of the index whose names hold every word, then the other sections whose text holds
    // every word, each place once; the words are compared without case and accents. Empty for
    // blank words.
    QList<Hit> Search(const QString &words) const;

private:
    void ReadPage(const QString &file, const QString &title);
    void ReadTopics();

    QString FFolder;
    QList<Page> FPages;
    QList<Hit> FTopics;
};

}  // namespace veltora
