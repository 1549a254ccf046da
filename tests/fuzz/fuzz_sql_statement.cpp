// The user's query as typed: any text must give one statement that is a piece of it and reads
// the same again, or none.
#include "host/sources/SqlStatement.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString sql = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const SqlDialect dialect : {SqlDialect::Standard, SqlDialect::PostgreSQL, SqlDialect::MySQL}) {
        const std::optional<QString> statement = singleStatement(sql, dialect);
        if (statement && !sql.contains(*statement)) std::abort();
        if (statement && singleStatement(*statement, dialect) != statement) std::abort();
        quotedTableName(sql, dialect);
    }
    return 0;
}
