#include "host/sources/SqlStatement.h"

namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Reads a statement's text piece by piece: what is inside quotes and comments never ends it.
class Scanner {
public:
    Scanner(QStringView sql, SqlDialect dialect) : FSql(sql), FDialect(dialect) {}

    std::optional<QString> statement() {
        qsizetype start = -1;  // the first word of the statement
        qsizetype end = 0;     // just past its last word
        bool ended = false;  // a semicolon was met
        while (FPos < FSql.size()) {
            const QChar c = FSql[FPos];
            if (c.isSpace()) {
                ++FPos;
            } else if (startsLineComment()) {
                skipTo(u'\n');
            } else if (startsBlockComment()) {
                skipBlockComment();
            } else if (c == u';') {
                ended = true;
                ++FPos;
            } else {
                if (ended) return std::nullopt;
                if (start < 0) start = FPos;
                skipWord();
                end = FPos;
            }
        }
        if (start < 0) return QString();
        // There minus signs that end the statement would make a comment of its own end once it
        // stands alone (a "--" at the end of the text is one): it is read again without them.
        if (FDialect == SqlDialect::MySQL && end - start >= 2 && FSql[end - 1] == u'-' && FSql[end - 2] == u'-') {
            while (end > start && FSql[end - 1] == u'-') --end;
            return Scanner(FSql.sliced(start, end - start), FDialect).statement();
        }
        return FSql.sliced(start, end - start).toString();
    }

private:
    QChar at(qsizetype i) const { return i >= 0 && i < FSql.size() ? FSql[i] : QChar(); }

    bool startsLineComment() const {
        const QChar c = FSql[FPos];
        if (FDialect == SqlDialect::MySQL && c == u'#') return true;
        if (c != u'-' || at(FPos + 1) != u'-') return false;
        // There "--x" is two minus signs.
        return FDialect != SqlDialect::MySQL || FPos + 2 >= FSql.size() || at(FPos + 2).isSpace();
    }
    // Comments with a "!" or "+" are code to that server.
    bool startsBlockComment() const {
        if (FSql[FPos] != u'/' || at(FPos + 1) != u'*') return false;
        return FDialect != SqlDialect::MySQL || (at(FPos + 2) != u'!' && at(FPos + 2) != u'+');
    }
    void skipTo(QChar c) {
        const qsizetype found = FSql.indexOf(c, FPos);
        FPos = found < 0 ? FSql.size() : found + 1;
    }
    void skipBlockComment() {
        int depth = 0;
        while (FPos < FSql.size()) {
            if (FSql[FPos] == u'/' && at(FPos + 1) == u'*' && (depth == 0 || FDialect == SqlDialect::PostgreSQL)) {
                ++depth;
                FPos += 2;
            } else if (FSql[FPos] == u'*' && at(FPos + 1) == u'/') {
                FPos += 2;
                if (--depth == 0) return;
            } else {
                ++FPos;
            }
        }
    }
    // A quoted text, doubled quotes inside; backslashes escape where the dialect says so.
    void skipQuoted(QChar quote, bool backslashes) {
        ++FPos;
        while (FPos < FSql.size()) {
            const QChar c = FSql[FPos++];
            if (backslashes && c == u'\\') {
                if (FPos < FSql.size()) ++FPos;  // the escaped character, if any
            } else if (c == quote) {
                if (at(FPos) != quote) return;
                ++FPos;
            }
        }
    }
    // "$tag$ ... $tag$", when a "$" starts a tag rather than continuing a word or a parameter.
    bool skipDollarQuoted() {
        if (FDialect != SqlDialect::PostgreSQL || isWordChar(at(FPos - 1))) return false;
        qsizetype close = FPos + 1;
        while (close < FSql.size() && isWordChar(FSql[close]) && FSql[close] != u'$') ++close;
        if (at(close) != u'$' || (close > FPos + 1 && FSql[FPos + 1].isDigit())) return false;
        const QStringView tag = FSql.sliced(FPos, close + 1 - FPos);
        const qsizetype found = FSql.indexOf(tag, close + 1);
        FPos = found < 0 ? FSql.size() : found + tag.size();
        return true;
    }
    void skipWord() {
        const QChar c = FSql[FPos];
        const bool mysql = FDialect == SqlDialect::MySQL;
        if (c == u'\'') {
            const bool escaped = FDialect == SqlDialect::PostgreSQL && (at(FPos - 1) == u'E' || at(FPos - 1) == u'e') &&
                                 !isWordChar(at(FPos - 2));
            skipQuoted(c, mysql || escaped);
        } else if (c == u'"') {
            skipQuoted(c, mysql);
        } else if (c == u'`' && FDialect != SqlDialect::PostgreSQL) {
            skipQuoted(c, false);
        } else if (c != u'$' || !skipDollarQuoted()) {
            ++FPos;
        }
    }

    QStringView FSql;
    SqlDialect FDialect;
    qsizetype FPos = 0;
};

QString quotedIdentifier(QString name, SqlDialect dialect) {
    const QChar quote = dialect == SqlDialect::MySQL ? u'`' : u'"';
    return quote + name.replace(quote, QString(2, quote)) + quote;
}

}  // namespace

SqlDialect dialectOf(const QString &driver) {
    if (driver == u"QPSQL") return SqlDialect::PostgreSQL;
    if (driver == u"QMYSQL" || driver == u"QMARIADB") return SqlDialect::MySQL;
    return SqlDialect::Standard;
}

std::optional<QString> singleStatement(QStringView sql, SqlDialect dialect) {
    return Scanner(sql, dialect).statement();
}

QString quotedTableName(const QString &table, SqlDialect dialect) {
    const qsizetype dot = table.indexOf(u'.');
    if (dot < 0) return quotedIdentifier(table, dialect);
    return quotedIdentifier(table.left(dot), dialect) + u'.' + quotedIdentifier(table.mid(dot + 1), dialect);
}
