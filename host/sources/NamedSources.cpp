/*
 * Reads and writes the named sources as INI groups through QSettings, one group per name, holding
 * a Tipo word and optional keys. all parses every group afresh on each call. find builds on all,
 * and save builds on remove, so each call sees the file as it is on disk. save leaves out any
 * value that matches the default all assumes when a key is missing.
 */
#include "host/sources/NamedSources.h"

#include "host/sources/SourceName.h"
#include "platform/Error.h"
#include "platform/Folders.h"

#include <QSettings>

namespace {

const QString kInvalidName = QStringLiteral("Este nome de cadastro é inválido.\nEste cadastro não pode ser criado.");

struct KindName {
    SourceDefinition::Kind kind;
    const char *text;
};
// The words stored under Tipo; kindOf matches them exactly, case included.
constexpr KindName kKinds[] = {
    {SourceDefinition::Kind::Delimited, "texto"},
    {SourceDefinition::Kind::SQLite, "sqlite"},
    {SourceDefinition::Kind::Server, "servidor"},
};

QString kindText(SourceDefinition::Kind kind) {
    for (const KindName &k : kKinds)
        if (k.kind == kind) return QString::fromLatin1(k.text);
    return {};
}

std::optional<SourceDefinition::Kind> kindOf(const QString &text) {
    for (const KindName &k : kKinds)
        if (text == QLatin1String(k.text)) return k.kind;
    return std::nullopt;
}

}  // namespace

QString NamedSources::path() {
    return plat::settingsFile(QStringLiteral("fontes.ini"));
}

QList<SourceDefinition> NamedSources::all() {
    QSettings s(path(), QSettings::IniFormat);
    QList<SourceDefinition> result;
    for (const QString &name : s.childGroups()) {
        s.beginGroup(name);
        const auto kind = kindOf(s.value(QStringLiteral("Tipo")).toString());
        // A section a person wrote by hand with a bad name or kind is left out, never used.
        if (kind && isBareSourceName(name)) {
            SourceDefinition d;
            d.name = name;
            d.kind = *kind;
            d.file = s.value(QStringLiteral("Arquivo")).toString();
            d.encoding = s.value(QStringLiteral("Codificacao")).toString();
            d.separator = s.value(QStringLiteral("Separador")).toString();
            // A missing key means a header row, and for Porta it means 0, the driver's own port;
            // save leaves these keys out in those cases.
            d.header = s.value(QStringLiteral("Cabecalho"), true).toBool();
            d.driver = s.value(QStringLiteral("Driver")).toString();
            d.host = s.value(QStringLiteral("Servidor")).toString();
            d.port = s.value(QStringLiteral("Porta"), 0).toInt();
            d.database = s.value(QStringLiteral("Banco")).toString();
            d.user = s.value(QStringLiteral("Usuario")).toString();
            d.table = s.value(QStringLiteral("Tabela")).toString();
            d.query = s.value(QStringLiteral("Consulta")).toString();
            d.options = s.value(QStringLiteral("Opcoes")).toString();
            result << d;
        }
        s.endGroup();
    }
    return result;
}

std::optional<SourceDefinition> NamedSources::find(const QString &name) {
    // Reads the whole file on each call; the first name that matches regardless of case wins.
    for (const SourceDefinition &d : all())
        if (d.name.compare(name, Qt::CaseInsensitive) == 0) return d;
    return std::nullopt;
}

void NamedSources::save(const SourceDefinition &d) {
    // Checked before remove, so a bad name leaves the file as it was.
    if (!isBareSourceName(d.name)) throw plat::Error(kInvalidName);
    // Dropping the old group first, under any case of the name, clears keys that are now empty and
    // any spelling of the name whose case changed; remove syncs before the new QSettings reads the
    // file.
    remove(d.name);
    QSettings s(path(), QSettings::IniFormat);
    s.beginGroup(d.name);
    s.setValue(QStringLiteral("Tipo"), kindText(d.kind));
    const auto put = [&](const char *key, const QString &value) {
        // Empty values stay absent, and all reads them back as empty strings.
        if (!value.isEmpty()) s.setValue(QString::fromLatin1(key), value);
    };
    put("Arquivo", d.file);
    put("Codificacao", d.encoding);
    put("Separador", d.separator);
    if (!d.header) s.setValue(QStringLiteral("Cabecalho"), false);
    put("Driver", d.driver);
    put("Servidor", d.host);
    if (d.port > 0) s.setValue(QStringLiteral("Porta"), d.port);
    put("Banco", d.database);
    put("Usuario", d.user);
    put("Tabela", d.table);
    put("Consulta", d.query);
    put("Opcoes", d.options);
    s.endGroup();
    s.sync();
    // sync writes the file; only after it does status tell whether the write worked.
    if (s.status() != QSettings::NoError) throw plat::Error(QStringLiteral("Não foi possível gravar %1").arg(path()));
}

void NamedSources::remove(const QString &name) {
    QSettings s(path(), QSettings::IniFormat);
    for (const QString &group : s.childGroups())
        if (group.compare(name, Qt::CaseInsensitive) == 0) s.remove(group);
    s.sync();
}
