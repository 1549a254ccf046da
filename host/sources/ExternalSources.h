#pragma once
#include "host/sources/ExternalSource.h"
#include "host/sources/SourceDefinition.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

// The named external sources as the data connection serves them: each opened on first need and
// kept open with its current row. The answers follow the record files' connection: moves answer
// whether the row changed, "Copias" (any case) gives the copies. Going to the first row reads
// the source afresh when it changed (a file's time or size, what a server has committed), so a
// print run and the first-record button see what changed since, and a run that goes back to its
// first row several times reads it once. A source
// that cannot be opened while its fields or values are read is reported once per attempt through
// the failure callback and then answers like an empty one, so the designer carries on drawing; a
// record move or count that cannot open it, or that meets a failure after it opened, throws
// plat::Error.
class ExternalSources {
public:
    using PasswordFor = std::function<QString(const SourceDefinition &definition)>;
    using ReportFailure = std::function<void(const QString &message)>;
    using ForgetPassword = std::function<void(const SourceDefinition &definition)>;

    // forget is told when a server refused the connection, so the password given is not offered
    // again.
    ExternalSources(PasswordFor password, ReportFailure report, ForgetPassword forget = {});
    ~ExternalSources();

    // The names of the list, read anew by reload().
    const QStringList &names();
    void reload();
    bool contains(const QString &name);

    // Opens the source now (again, if it was open); throws plat::Error naming source and cause.
    ExternalSource &open(const QString &name);

    // The field at index, empty past the last.
    QString field(const QString &name, int index);
    // DataFetch's answer for one action (daFetch, daFirst ... daCount); throws plat::Error
    // naming source and cause when a move or count cannot open the source or an open one fails.
    int32_t fetch(const QString &name, const QString &field, int action, QString &value);
    // The copies of every row as daCount answers them, without moving; false when the source
    // cannot be read.
    bool copies(const QString &name, std::vector<int> &copies);
    // Puts the source on that row, reading it as a move does; false when there is no such row.
    // Throws as a move does.
    bool moveTo(const QString &name, qint64 row);

private:
    struct Opened;
    enum class Failure { Report, Throw };
    Opened *use(const QString &name, bool reopen, Failure failure);
    template <class Read>
    auto reading(const QString &name, Read &&read);

    PasswordFor FPassword;
    ReportFailure FReport;
    ForgetPassword FForget;
    QStringList FNames;
    bool FListed = false;
    std::map<QString, std::unique_ptr<Opened>> FOpened;  // by upper-cased name
};
