/*
 * Cuts a batch of SQL into single statements and tells what a statement changed once it has run.
 * splitStatements makes one StatementSplitter for the batch; its run walks the text once, quoted
 * and word take whole tokens, and finish closes the statement gathered so far and resets the state
 * for the next one. The dialect decides two things only: whether dollar quotes count and whether
 * trigger bodies are tracked. The pieces can then go one by one to runScriptStatement or
 * runScriptStatementRows.
 */
#include "platform/data/SqlSplit.h"

#include "platform/data/SqlRows.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

#include <QSqlError>
#include <algorithm>

namespace {

bool splitWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The tag of a dollar quote starting at i ("$$" or "$name$"), empty when there is none.
QString splitDollarTag(const QString &s, qsizetype i)
{
    // A dollar sign right after a word character belongs to that word, so a$$ opens no quote.
    if (i > 0 && (splitWordChar(s.at(i - 1)) || s.at(i - 1) == QLatin1Char('$')))
        return {};
    qsizetype j = i + 1;
    // $1 is a numbered parameter, so a tag cannot begin with a digit.
    if (j < s.size() && (s.at(j).isDigit()))
        return {};
    while (j < s.size() && splitWordChar(s.at(j)))
        ++j;
    if (j < s.size() && s.at(j) == QLatin1Char('$'))
        return s.mid(i, j - i + 1);
    return {};
}

class StatementSplitter {
public:
    StatementSplitter(const QString &text, const Dialect &dialect)
        : s(text),
          // The engines' own syntax: PostgreSQL quotes function bodies in $tag$ ... $tag$;
          // SQLite's triggers hold their statements between BEGIN and END.
          dollarQuoting(dialect.kind() == Dialect::Kind::PostgreSQL),
          triggerBodies(dialect.kind() == Dialect::Kind::SQLite)
    {
    }

    QStringList run()
    {
        const qsizetype n = s.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = s.at(i);
            const QChar next = i + 1 < n ? s.at(i + 1) : QChar();
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                i = quoted(i, c);
            } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
                // The line break itself is not skipped: it still separates words and still ends an
                // EXEC line.
                while (i < n && s.at(i) != QLatin1Char('\n'))
                    ++i;
            } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
                i = end < 0 ? n : end + 2;
                cur += QLatin1Char(' ');
            } else if (c == QLatin1Char('$') && dollarQuoting && !splitDollarTag(s, i).isEmpty()) {
                const QString tag = splitDollarTag(s, i);
                const qsizetype end = s.indexOf(tag, i + tag.size());
                const qsizetype stop = end < 0 ? n : end + tag.size();
                cur += s.mid(i, stop - i);
                code = true;
                i = stop;
            } else if (splitWordChar(c)) {
                qsizetype j = i;
                while (j < n && splitWordChar(s.at(j)))
                    ++j;
                word(s.mid(i, j - i));
                i = j;
            } else if (c == QLatin1Char(';') && depth == 0) {
                // Reached only at depth 0; a semicolon inside a trigger body goes to the last
                // branch as plain text.
                finish();
                ++i;
            } else if (c == QLatin1Char('\n') && routineCall) {
                finish();
                ++i;
            } else {
                cur += c;
                if (!c.isSpace())
                    code = true;
                ++i;
            }
        }
        finish();
        return out;
    }

private:
    qsizetype quoted(qsizetype i, QChar q)
    {
        const qsizetype n = s.size();
        qsizetype j = i + 1;
        while (j < n) {
            if (s.at(j) == q) {
                // A doubled quote is part of the text: 'it''s' stays one token. Without a closing
                // quote the token runs to the end of the batch.
                if (j + 1 < n && s.at(j + 1) == q) {
                    j += 2;
                    continue;
                }
                ++j;
                break;
            }
            ++j;
        }
        cur += s.mid(i, j - i);
        code = true;
        return j;
    }

    void word(const QString &w)
    {
        cur += w;
        code = true;
        const QString u = w.toUpper();
        // Three words are enough: TRIGGER is second in CREATE TRIGGER and third in CREATE TEMP
        // TRIGGER.
        if (words.size() < 3) {
            words << u;
            if (words.size() == 1 && (u == QLatin1String("EXEC") || u == QLatin1String("EXECUTE")))
                routineCall = true;
            if (triggerBodies && words.first() == QLatin1String("CREATE") && u == QLatin1String("TRIGGER"))
                trigger = true;
        }
        if (!trigger)
            return;
        // CASE counts within a body because it closes with END too: BEGIN, CASE, END, END takes
        // depth through 1, 2, 1, 0, and the next semicolon ends the statement. A CASE in the WHEN
        // condition before BEGIN is left out together with its END.
        if (u == QLatin1String("BEGIN") || (depth > 0 && u == QLatin1String("CASE")))
            ++depth;
        else if (u == QLatin1String("END") && depth > 0)
            --depth;
    }

    void finish()
    {
        // Without code the piece held only blanks and comments and is dropped.
        if (code)
            out << cur.trimmed();
        cur.clear();
        code = false;
        words.clear();
        trigger = false;
        routineCall = false;
        depth = 0;
    }

    // A reference, not a copy: the batch must outlive the splitter.
    const QString &s;
    const bool dollarQuoting;
    const bool triggerBodies;
    QStringList out;
    QString cur;
    QStringList words;
    bool code = false;
    bool trigger = false;
    bool routineCall = false;
    int depth = 0;
};

} // namespace

QStringList splitStatements(const QString &batch, const Dialect &dialect)
{
    return StatementSplitter(batch, dialect).run();
}

QString statementKeyword(const QString &statement)
{
    // Leading signs are passed over, so (SELECT 1) gives SELECT. Comments are not recognised here;
    // splitStatements has already taken them out.
    qsizetype i = 0;
    while (i < statement.size() && !splitWordChar(statement.at(i)))
        ++i;
    qsizetype j = i;
    while (j < statement.size() && splitWordChar(statement.at(j)))
        ++j;
    return statement.mid(i, j - i).toUpper();
}

int changedRows(const QSqlQuery &query, const QString &statement)
{
    const QString k = statementKeyword(statement);
    const bool changes = k == QLatin1String("INSERT") || k == QLatin1String("UPDATE") || k == QLatin1String("DELETE")
        || k == QLatin1String("REPLACE") || (k == QLatin1String("WITH") && !query.isSelect());
    if (!changes)
        return -1;
    // -1 is kept for the other statements, so a driver's negative count is lifted to 0.
    return std::max(0, query.numRowsAffected());
}

QSqlQuery runScriptStatement(const QSqlDatabase &db, const QString &statement)
{
    return runUnprepared(db, statement);
}

int runScriptStatementRows(const QSqlDatabase &db, const QString &statement)
{
    return changedRows(runUnprepared(db, statement), statement);
}
