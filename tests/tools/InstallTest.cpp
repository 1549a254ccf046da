// The build installed into a temporary prefix, used from there as a user would: the batch tool,
// the thumbnailer, the document types, the desktop entry and the help.
#include "tests/support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// code stays -1, with out and err empty, when run gives up on the process, so a test that expects
// code 0 fails rather than reading stale output.
struct Outcome {
    int code = -1;
    QString out, err;
};

// A program with a clean environment of a user whose home, settings and data are temporary.
Outcome run(const QString &program, const QStringList &args, const QString &home) {
    // The QProcessEnvironment built here starts empty, so the child sees only these variables and
    // none of the test runner's own settings.
    QProcess p;
    QProcessEnvironment env;
    // A fixed PATH makes ldd, pdftotext, update-mime-database and the other tools come from the
    // system folders.
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/local/bin:/usr/bin:/bin"));
    env.insert(QStringLiteral("HOME"), home);
    // Config and data homes under the temporary home mean any file the programs write for the user
    // lands there and is removed with it.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    // Only /usr/share as system data keeps a user's own MIME or desktop files out of the lookups.
    env.insert(QStringLiteral("XDG_DATA_DIRS"), QStringLiteral("/usr/share"));
    // A UTF-8 locale matches the fromUtf8 decoding of the captured output below.
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    // CUPS_SERVER is copied over only when the runner has it set; otherwise it stays absent.
    for (const char *name : {"CUPS_SERVER"})
        if (qEnvironmentVariableIsSet(name)) env.insert(QString::fromLatin1(name), qEnvironmentVariable(name));
    p.setProcessEnvironment(env);
    // Relative paths a program uses resolve inside the temporary home.
    p.setWorkingDirectory(home);
    p.start(program, args);
    // Waits at most 120000 ms, two minutes; a timeout or a crash returns the default Outcome, and
    // the QProcess destructor then kills a process still running.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Every file below a folder with its modification time, to see that nothing was written there.
QStringList snapshot(const QString &folder) {
    // Each entry is "path timestamp", so a file rewritten in place shows up as a changed entry
    // even though its name stays the same.
    QStringList files;
    // QDir::Files lists only files, recursing into subfolders; a new empty folder would not appear
    // in the snapshot.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files << file + u' ' + QFileInfo(file).lastModified().toString(Qt::ISODateWithMs);
    }
    // Sorting makes two snapshots comparable whatever order the iterator visits files in.
    files.sort();
    return files;
}

// Installs the build once per suite into a shared prefix, while each test gets a fresh home of its
// own through FHome.
class Installed : public ::testing::Test {
protected:
    // A suite setup cannot fail a test, so the install's result is only recorded here and asserted
    // in SetUp, once per test.
    static void SetUpTestSuite() {
        s_prefix = std::make_unique<QTemporaryDir>();
        // cmake --install copies the build tree named by VELTORA_BUILD_DIR into the temporary
        // prefix, running from inside that prefix.
        const Outcome install = run(QStringLiteral(CMAKE_COMMAND),
                                {QStringLiteral("--install"), QStringLiteral(VELTORA_BUILD_DIR), QStringLiteral("--prefix"),
                                 s_prefix->path()},
                                s_prefix->path());
        // stdout and stderr are joined into one log, shown when a test stops because the install
        // failed.
        s_installLog = install.out + install.err;
        s_installed = install.code == 0;
    }
    // Resetting deletes the QTemporaryDir, which removes the whole prefix.
    static void TearDownTestSuite() { s_prefix.reset(); }
    // Every test stops at once, printing the install log, if the install did not exit with 0.
    void SetUp() override { ASSERT_TRUE(s_installed) << s_installLog.toStdString(); }

    // Valid only after SetUpTestSuite has created s_prefix; it turns a relative name into a path
    // inside the prefix.
    static QString prefix(const QString &name) { return s_prefix->filePath(name); }
    QString home() const { return FHome.path(); }

    static std::unique_ptr<QTemporaryDir> s_prefix;
    static bool s_installed;
    static QString s_installLog;
    // A new fixture object is made for each test, so every test starts with an empty home that is
    // removed afterwards.
    QTemporaryDir FHome;
};

std::unique_ptr<QTemporaryDir> Installed::s_prefix;
bool Installed::s_installed = false;
QString Installed::s_installLog;

TEST_F(Installed, PrintsASampleFromThePrefixWithTheUsersOwnFolder) {
    const QString programFolder = prefix(QStringLiteral("lib/tessaly"));
    for (const char *file : {"bin/veltora-batch", "bin/veltora-thumbnail", "lib/tessaly/libveltora.so",
                             "lib/tessaly/Layout.ini", "lib/tessaly/pessoas.dat", "lib/tessaly/ajuda/index.html",
                             "lib/tessaly/ajuda/indice.html", "share/icons/hicolor/scalable/apps/tessaly.svg",
                             "share/icons/hicolor/48x48/apps/tessaly.png", "share/man/man1/veltora-batch.1.gz",
                             "share/man/man1/tessaly_app.1.gz", "share/man/man1/veltora-thumbnail.1.gz"})
        EXPECT_TRUE(QFile::exists(prefix(QString::fromLatin1(file)))) << file;
    // Taken before any program runs, and compared with a second snapshot at the end of the test.
    const QStringList before = snapshot(programFolder);
    // The installed programs and libraries load nothing from the build tree.
    for (const char *binary : {"bin/veltora-batch", "bin/tessaly_app", "lib/tessaly/libveltora.so"}) {
        // ldd lists each shared library a binary resolves; a path into the build directory or a
        // "not found" fails the check for that binary.
        const Outcome libraries = run(QStringLiteral("ldd"), {prefix(QString::fromLatin1(binary))}, home());
        EXPECT_EQ(libraries.code, 0) << binary;
        EXPECT_FALSE(libraries.out.contains(QStringLiteral(VELTORA_BUILD_DIR))) << binary << libraries.out.toStdString();
        EXPECT_FALSE(libraries.out.contains(QStringLiteral("not found"))) << binary << libraries.out.toStdString();
    }

    // One label per person of the installed record file: the records were found through the
    // user's folder, seeded from the installation.
    const qint64 people = (QFileInfo(programFolder + QStringLiteral("/pessoas.dat")).size() - 6) / 361;
    // The count on the line above comes from the file's size, e.g. a 3616-byte file gives (3616 -
    // 6) / 361 = 10; a missing or too short file gives 0 and stops the test here.
    ASSERT_GT(people, 0);
    const QString pdf = home() + QStringLiteral("/enderecos.pdf");
    // Prints the installed sample label with the "Pessoas" data into a PDF in the home folder.
    const Outcome r = run(prefix(QStringLiteral("bin/veltora-batch")),
                      {QStringLiteral("print"), programFolder + QStringLiteral("/arquivos/endereco.etq"), QStringLiteral("--data"),
                       QStringLiteral("Pessoas"), QStringLiteral("--output"), pdf},
                      home());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // With 10 people the output must begin "10 itens impressos".
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("%1 itens impressos").arg(people))) << r.out.toStdString();
    // With "-" as its output, pdftotext writes the text to stdout, which run captures.
    const Outcome text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, home());
    EXPECT_TRUE(text.out.contains(QStringLiteral("Rio de Janeiro"))) << text.out.toStdString();

    // This folder lies under the XDG_DATA_HOME that run sets, so these files exist only if the
    // batch tool copied them there from the installation.
    const QString user = home() + QStringLiteral("/.local/share/Tessaly/");
    for (const char *seeded : {"pessoas.dat", "produtos.dat", "colortable.clt", "arquivos/produto.etq"})
        EXPECT_TRUE(QFile::exists(user + QString::fromLatin1(seeded))) << seeded;
    EXPECT_EQ(snapshot(programFolder), before) << "the installation is never written";
}

TEST_F(Installed, ThumbnailerDrawsTheLabelAndRefusesACorruptFileQuietly) {
    // The command line of the installed thumbnailer entry, as a file manager runs it.
    const QString entry = QString::fromUtf8(testing_support::readFile(prefix(QStringLiteral("share/thumbnailers/tessaly.thumbnailer"))));
    // MultilineOption lets ^ and $ match at each line of the entry; the arguments must be exactly
    // %s %i %o in that order, and the program path is captured.
    const QRegularExpressionMatch exec = QRegularExpression(QStringLiteral("^Exec=(\\S+) %s %i %o$"),
                                                            QRegularExpression::MultilineOption).match(entry);
    ASSERT_TRUE(exec.hasMatch()) << entry.toStdString();
    // The entry must name the thumbnailer by its absolute path inside the prefix, not through
    // PATH.
    EXPECT_EQ(exec.captured(1), prefix(QStringLiteral("bin/veltora-thumbnail")));

    // File managers may name the output without an extension.
    const QString thumbnail = home() + QStringLiteral("/miniatura");
    // Arguments follow the entry's order: size, input file, output file.
    const Outcome good = run(exec.captured(1),
                         {QStringLiteral("128"), prefix(QStringLiteral("lib/tessaly/arquivos/produto.etq")), thumbnail}, home());
    ASSERT_EQ(good.code, 0) << good.err.toStdString();
    // The format is forced to PNG because the output name has no extension to detect it from.
    const QImage image(thumbnail, "PNG");
    ASSERT_FALSE(image.isNull());
    // An 80 x 50 mm label: the longer side is the size asked for.
    EXPECT_EQ(image.width(), 128);
    // 128 × 50 / 80 = 80: the shorter side keeps the label's proportions.
    EXPECT_EQ(image.height(), 80);

    // A byte string built here that the thumbnailer must reject.
    QByteArray corrupt = "ZOZEDUREVCM4";
    corrupt += QByteArray(1, '\0') + QByteArray::fromHex("ffffff7f") + QByteArray(64, '\xee');
    const QString bad = home() + QStringLiteral("/estragado.etq");
    testing_support::writeFile(bad, corrupt);
    const QString badThumbnail = home() + QStringLiteral("/estragado.png");
    // A refused file must leave stdout empty and produce no output file.
    const Outcome refused = run(exec.captured(1), {QStringLiteral("256"), bad, badThumbnail}, home());
    EXPECT_NE(refused.code, 0);
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_FALSE(QFile::exists(badThumbnail));
    // No PNG under any name appears in the home folder, so a partial file written elsewhere in it
    // would also fail the test.
    EXPECT_EQ(QDir(home()).entryList({QStringLiteral("*.png")}, QDir::Files), QStringList{});
}

TEST_F(Installed, DocumentTypesAreKnownByNameWithoutCaseAndByHeader) {
    // The same data home that run gives the tools through XDG_DATA_HOME.
    const QString data = home() + QStringLiteral("/.local/share");
    // mkpath creates every missing folder along the way.
    QDir().mkpath(data + QStringLiteral("/mime/packages"));
    ASSERT_TRUE(QFile::copy(prefix(QStringLiteral("share/mime/packages/tessaly.xml")),
                            data + QStringLiteral("/mime/packages/tessaly.xml")));
    // Builds the MIME cache in the user's data home from the copied package; xdg-mime reads that
    // cache afterwards.
    const Outcome update = run(QStringLiteral("update-mime-database"), {data + QStringLiteral("/mime")}, home());
    ASSERT_EQ(update.code, 0) << update.err.toStdString();

    // Every case writes these same bytes, so only the name differs between cases; "sem-extensao"
    // has no extension, leaving the content to decide its type.
    const QByteArray document = testing_support::readFile(prefix(QStringLiteral("lib/tessaly/arquivos/produto.etq")));
    const struct {
        const char *name;
        QString type;
    } cases[] = {
        {"produto.etq", QStringLiteral("application/x-tessaly-etiqueta")},
        {"PRODUTO.ETQ", QStringLiteral("application/x-tessaly-etiqueta")},
        {"modelo.Etm", QStringLiteral("application/x-tessaly-modelo")},
        {"sem-extensao", QStringLiteral("application/x-tessaly-etiqueta")},
    };
    for (const auto &c : cases) {
        const QString file = home() + QStringLiteral("/") + QString::fromLatin1(c.name);
        testing_support::writeFile(file, document);
        const Outcome query = run(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"), file}, home());
        // trimmed drops the newline xdg-mime prints after the type.
        EXPECT_EQ(query.out.trimmed(), c.type) << c.name << " " << query.err.toStdString();
    }
}

TEST_F(Installed, DesktopEntryIsValidAndOpensTheDocumentTypes) {
    const QString desktop = prefix(QStringLiteral("share/applications/tessaly.desktop"));
    // Exit code 0 from desktop-file-validate means the entry passed its checks.
    const Outcome validate = run(QStringLiteral("desktop-file-validate"), {desktop}, home());
    EXPECT_EQ(validate.code, 0) << validate.out.toStdString() << validate.err.toStdString();
    const QString entry = QString::fromUtf8(testing_support::readFile(desktop));
    // Splitting into lines requires each of these to be a whole line of the entry, not just part
    // of one.
    for (const QString &line : {QStringLiteral("Exec=tessaly_app %f"), QStringLiteral("Icon=tessaly")})
        EXPECT_TRUE(entry.split(u'\n').contains(line)) << line.toStdString();
    // MimeType must list the etiqueta type before the modelo type, each followed by ';'.
    EXPECT_TRUE(entry.contains(QRegularExpression(QStringLiteral("^MimeType=.*application/x-tessaly-etiqueta;.*application/x-tessaly-modelo;"),
                                                  QRegularExpression::MultilineOption)));
}

TEST_F(Installed, HelpPagesLinkOnlyToPagesAndPlacesThatExist) {
    const QDir help(prefix(QStringLiteral("lib/tessaly/ajuda")));
    const QStringList pages = help.entryList({QStringLiteral("*.html")}, QDir::Files);
    // Fewer than eight pages fails here, with the names of the pages found.
    ASSERT_GE(pages.size(), 8) << pages.join(u' ').toStdString();
    // A colon in the path stops the match, so links with a scheme such as http: are skipped; e.g.
    // href="indice.html#topo" captures "indice.html" and "topo", and href="#topo" captures an
    // empty path and "topo".
    const QRegularExpression link(QStringLiteral("href=\"([^\"#:]*)(?:#([^\"]+))?\""));
    for (const QString &page : pages) {
        const QString html = QString::fromUtf8(testing_support::readFile(help.filePath(page)));
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // An empty path is a link within the same page.
            const QString target = m.captured(1).isEmpty() ? page : m.captured(1);
            // Links to images, style sheets and other non-HTML files are not checked.
            if (!target.endsWith(QStringLiteral(".html"))) continue;
            ASSERT_TRUE(help.exists(target)) << page.toStdString() << " -> " << target.toStdString();
            if (m.captured(2).isEmpty()) continue;
            const QString targetHtml = QString::fromUtf8(testing_support::readFile(help.filePath(target)));
            // The fragment must appear literally as id="..." in the target page.
            EXPECT_TRUE(targetHtml.contains(QStringLiteral("id=\"%1\"").arg(m.captured(2))))
                << page.toStdString() << " -> " << target.toStdString() << "#" << m.captured(2).toStdString();
        }
    }
}

}  // namespace
