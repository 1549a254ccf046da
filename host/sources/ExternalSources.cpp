#include "host/sources/ExternalSources.h"

#include "host/sources/Copies.h"
#include "host/sources/DelimitedFileSource.h"
#include "host/sources/NamedSources.h"
#include "host/sources/SourceError.h"
#include "host/sources/SqlSource.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

// The values of DataActions.
enum Action { Fetch = 0, First = 1, Next = 2, Previous = 3, Last = 4, FetchImage = 5, Count = 6 };

int columnOf(const QStringList &fields, const QString &name) {
    for (int c = 0; c < fields.size(); ++c)
        if (fields[c].compare(name, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

}  // namespace

struct ExternalSources::Opened {
    SourceDefinition definition;
    std::unique_ptr<ExternalSource> source;  // null after a failure
    QDateTime fileTime;                      // files: what was read
    qint64 fileSize = -1;
    qint64 current = 0;
    QStringList values;  // the current row's
    int copiesColumn = -1;

    bool changed() const {
        if (definition.kind == SourceDefinition::Kind::Server) return !static_cast<SqlSource &>(*source).unchanged();
        const QFileInfo info(definition.file);
        return info.lastModified() != fileTime || info.size() != fileSize;
    }
    void moveTo(qint64 row) {
        current = row;
        values = source->row(row);
        for (QString &value : values) value.truncate(kDrawnValueLimit);
    }
};

ExternalSources::ExternalSources(PasswordFor password, ReportFailure report, ForgetPassword forget)
    : FPassword(std::move(password)), FReport(std::move(report)), FForget(std::move(forget)) {}

ExternalSources::~ExternalSources() = default;

const QStringList &ExternalSources::names() {
    if (!FListed) {
        FNames.clear();
        for (const SourceDefinition &d : NamedSources::all()) FNames << d.name;
        FListed = true;
    }
    return FNames;
}

void ExternalSources::reload() {
    FListed = false;
    FOpened.clear();
}

bool ExternalSources::contains(const QString &name) {
    return names().contains(name, Qt::CaseInsensitive);
}

ExternalSource &ExternalSources::open(const QString &name) {
    const auto definition = NamedSources::find(name);
    if (!definition) throw sourceError(name, QStringLiteral("A fonte não está mais na lista."));
    auto opened = std::make_unique<Opened>();
    opened->definition = *definition;
    FOpened.erase(name.toUpper());
    if (definition->kind == SourceDefinition::Kind::Delimited) {
        const QFileInfo info(definition->file);
        opened->fileTime = info.lastModified();
        opened->fileSize = info.size();
        opened->source = std::make_unique<DelimitedFileSource>(*definition);
    } else {
        const QString password = definition->kind == SourceDefinition::Kind::Server && FPassword ? FPassword(*definition) : QString();
        if (definition->kind == SourceDefinition::Kind::SQLite) {
            const QFileInfo info(definition->file);
            opened->fileTime = info.lastModified();
            opened->fileSize = info.size();
        }
        try {
            opened->source = std::make_unique<SqlSource>(*definition, password);
        } catch (const SourceConnectionError &) {
            if (FForget) FForget(*definition);
            throw;
        }
    }
    const QStringList fields = opened->source->fieldNames();
    opened->copiesColumn = columnOf(fields, QStringLiteral("Copias"));
    if (opened->source->rowCount() > 0) opened->moveTo(0);
    ExternalSource &source = *opened->source;
    FOpened[name.toUpper()] = std::move(opened);
    return source;
}

ExternalSources::Opened *ExternalSources::use(const QString &name, bool reopen, Failure failure) {
    const auto found = FOpened.find(name.toUpper());
    if (found != FOpened.end() && !reopen) return found->second->source ? found->second.get() : nullptr;
    if (found != FOpened.end() && found->second->source && !found->second->changed()) return found->second.get();
    try {
        open(name);
        return FOpened[name.toUpper()].get();
    } catch (const plat::Error &e) {
        // Remembered as failed: the fields and values of this attempt stay quiet.
        auto failed = std::make_unique<Opened>();
        FOpened[name.toUpper()] = std::move(failed);
        if (failure == Failure::Throw) throw;
        if (FReport) FReport(e.message());
        return nullptr;
    }
}

QString ExternalSources::field(const QString &name, int index) {
    // Listing the fields from the start is a new attempt at a source that failed.
    Opened *opened = use(name, index == 0, Failure::Report);
    if (!opened || index < 0) return {};
    return opened->source->fieldNames().value(index);
}

// Runs a read of an open source; a failure (the server went away in the middle) reaches the
// caller, never a quiet end of the rows, and the next first-row move tries the source afresh.
template <class Read>
auto ExternalSources::reading(const QString &name, Read &&read) {
    try {
        return read();
    } catch (const plat::Error &) {
        FOpened[name.toUpper()] = std::make_unique<Opened>();
        throw;
    }
}

int32_t ExternalSources::fetch(const QString &name, const QString &field, int action, QString &value) {
    // A move or a count that cannot open the source fails, as one that fails later does: a print
    // run must not take it for a source without rows. Values only ask while fields are drawn.
    const bool move = action != Fetch && action != FetchImage;
    Opened *opened = use(name, action == First, move ? Failure::Throw : Failure::Report);
    if (!opened) return 0;
    const qint64 last = opened->source->rowCount() - 1;
    return reading(name, [&]() -> int32_t {
        const auto moveTo = [&](qint64 row) -> int32_t {
            if (row < 0 || row > last || row == opened->current) return 0;
            opened->moveTo(row);
            return 1;
        };
        switch (action) {
        case Fetch: {
            const int column = columnOf(opened->source->fieldNames(), field);
            if (column < 0) return 0;
            value = opened->values.value(column);
            return 1;
        }
        case First:
            if (last < 0) return 0;
            opened->moveTo(0);
            return 1;
        case Next:
            return moveTo(opened->current + 1);
        case Previous:
            return moveTo(opened->current - 1);
        case Last:
            return moveTo(last);
        case Count:
            value = QString::number(opened->copiesColumn < 0 ? 1 : copiesOf(opened->values.value(opened->copiesColumn)));
            return 1;
        default:
            return 0;
        }
    });
}

bool ExternalSources::moveTo(const QString &name, qint64 row) {
    Opened *opened = use(name, false, Failure::Throw);
    if (!opened || row < 0 || row >= opened->source->rowCount()) return false;
    return reading(name, [&] {
        opened->moveTo(row);
        return true;
    });
}

bool ExternalSources::copies(const QString &name, std::vector<int> &copies) {
    Opened *opened = use(name, false, Failure::Report);
    if (!opened) return false;
    try {
        // Without a copies column every row asks for one; nothing needs reading.
        copies = opened->copiesColumn < 0 ? std::vector<int>(size_t(opened->source->rowCount()), 1)
                                          : opened->source->copies(opened->copiesColumn);
        return true;
    } catch (const plat::Error &) {
        // Moving through the rows meets the same failure and reports it.
        return false;
    }
}
