/*
 * Runs a script's batches in order inside a single transaction and reports each step through the
 * callbacks. run() cuts the script with batches() and hands each batch to runBatch(), which puts
 * in the working table names, splits the text into statements and sends each to the routine
 * registry or to the database. An exception from a statement, a routine or a progress callback
 * leaves the transaction, and run() turns it into an Outcome with the failing batch's place in the
 * script.
 */
#include "registry/model/base/ScriptRunner.h"

#include "common/model/base/DataModuleOn.h"
#include "database/Routines.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"
#include "platform/data/SqlSplit.h"

#include <QCryptographicHash>
#include <algorithm>
#include <QRegularExpression>

namespace {

bool scriptRoutineStatement(const QString &statement)
{
    const QString k = statementKeyword(statement);
    return k == QLatin1String("EXEC") || k == QLatin1String("EXECUTE");
}

// Rethrows the stored exception to learn its type. The database and routine errors are tried
// before std::exception, so their own message() is preferred to what().
QString scriptExceptionMessage(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const DatasetError &err) {
        return err.message();
    } catch (const RoutineError &err) {
        return err.message();
    } catch (const std::exception &err) {
        return QString::fromUtf8(err.what());
    } catch (...) {
        return QStringLiteral("Ismeretlen hiba.");
    }
}

} // namespace

ScriptRunner::ScriptRunner(const QSqlDatabase &db, int user, int programType)
    : m_db(db),
      m_user(user),
      m_programType(programType)
{
}

// A batch is added only when its GO line is met. "A", "GO", "B" gives one batch holding A; a
// script without GO gives an empty list, and run() then finishes with zero batches.
QList<ScriptBatch> ScriptRunner::batches(const QString &script)
{
    QStringList lines = script.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    QList<ScriptBatch> out;
    ScriptBatch cur;
    for (int i = 0; i < lines.size(); ++i) {
        // The comparison is case-sensitive, so "go" stays part of the batch. Two GO lines in a row
        // give an empty batch that still takes a number.
        if (lines.at(i).trimmed() == QLatin1String("GO")) {
            cur.number = static_cast<int>(out.size()) + 1;
            out << cur;
            cur = ScriptBatch();
            // With GO at index 4 the next batch begins at index 5, counted from 0 like the lines
            // themselves.
            cur.firstLine = i + 1;
            continue;
        }
        cur.text += lines.at(i) + QLatin1String("\r\n");
        ++cur.lineCount;
    }
    return out;
}

QString ScriptRunner::quoted(const QString &batchText)
{
    QString text = batchText;
    // The pair goes first; otherwise each CR LF would become two blanks.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text.left(128);
}

bool ScriptRunner::parseRoutineCall(const QString &statement, ScriptRoutineCall *call, QString *error)
{
    static const QRegularExpression head(QStringLiteral(R"(^\s*(?:exec|execute)\s+(\S+)\s*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Group 1 is the fraction and tells decimals from integers further down. Exponents are not
    // read: "1e5" stops after the 1 and is then refused for the missing comma.
    static const QRegularExpression number(QStringLiteral(R"(^[-+]?\d+(\.\d+)?)"));
    const auto bad = [&](const QString &why) {
        *error = QStringLiteral("Hibás eljáráshívás: %1 (%2)").arg(statement.simplified(), why);
        return false;
    };
    const QRegularExpressionMatch m = head.match(statement);
    if (!m.hasMatch())
        return bad(QStringLiteral("hiányzó eljárásnév"));
    call->routine = m.captured(1);
    // Values are added as they are read, so after a failure *call may hold the first few; use it
    // only when the result is true.
    call->values.clear();
    const QString rest = statement.mid(m.capturedEnd());
    qsizetype i = 0;
    const qsizetype n = rest.size();
    auto skipBlanks = [&] {
        while (i < n && rest.at(i).isSpace())
            ++i;
    };
    skipBlanks();
    while (i < n) {
        // A text may carry the N prefix, which is skipped and does not change the value.
        if (rest.at(i) == QLatin1Char('\'')
            || ((rest.at(i) == QLatin1Char('N') || rest.at(i) == QLatin1Char('n')) && i + 1 < n
                && rest.at(i + 1) == QLatin1Char('\''))) {
            if (rest.at(i) != QLatin1Char('\''))
                ++i;
            QString text;
            bool closed = false;
            for (++i; i < n; ++i) {
                if (rest.at(i) == QLatin1Char('\'')) {
                    // A doubled quote stands for one quote and does not end the text: 'a''b' is
                    // read as a'b. A single quote closes it, and i then points just after it.
                    if (i + 1 < n && rest.at(i + 1) == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        ++i;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                text += rest.at(i);
            }
            if (!closed)
                return bad(QStringLiteral("lezáratlan szöveg"));
            call->values << text;
        } else if (rest.mid(i, 4).compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0
                   && (i + 4 >= n || !rest.at(i + 4).isLetterOrNumber())) {
            // An invalid QVariant stands for NULL. The character after the word is checked so that
            // a longer word such as NULLA is not taken for it.
            call->values << QVariant();
            i += 4;
        } else {
            const QRegularExpressionMatch num = number.match(rest.mid(i));
            if (!num.hasMatch())
                return bad(QStringLiteral("ismeretlen érték"));
            const QString t = num.captured(0);
            // Integers are bound as 64-bit numbers. A value with a fraction stays text, so 12.50
            // keeps its digits exactly instead of passing through a binary double.
            if (num.captured(1).isEmpty())
                call->values << t.toLongLong();
            else
                call->values << t;
            i += t.size();
        }
        skipBlanks();
        if (i < n) {
            if (rest.at(i) != QLatin1Char(','))
                return bad(QStringLiteral("hiányzó vessző"));
            ++i;
            skipBlanks();
            // A comma must be followed by a value; without this check "1," would end the loop and
            // pass as a complete list.
            if (i >= n)
                return bad(QStringLiteral("hiányzó érték"));
        }
    }
    return true;
}

void ScriptRunner::message(const QString &line)
{
    if (onMessage) {
        onMessage(line);
        onMessage(QString());
    }
}

int ScriptRunner::runBatch(const QString &batchText)
{
    QString text = batchText;
    // The names are replaced one after another in the map's key order, so a later key is also
    // looked for in text an earlier one put in. The closing \b marks the end of a name only if the
    // key ends in a letter, digit or underscore.
    for (auto it = tableNames.cbegin(); it != tableNames.cend(); ++it)
        text.replace(QRegularExpression(QRegularExpression::escape(it.key()) + QStringLiteral("\\b"),
                                        QRegularExpression::CaseInsensitiveOption),
                     it.value());
    // -1 means that no statement has given a row count yet, which run() reports differently from 0
    // changed rows.
    int total = -1;
    for (const QString &statement : splitStatements(text, Dialect::of(m_db))) {
        int rows = -1;
        if (scriptRoutineStatement(statement)) {
            ScriptRoutineCall call;
            QString error;
            if (!parseRoutineCall(statement, &call, &error))
                throw DatasetError(error);
            const RoutineRegistry &registry = RoutineRegistry::instance();
            if (!registry.contains(call.routine))
                throw DatasetError(QStringLiteral("Ismeretlen eljárás: %1").arg(call.routine), DbError::NoSuchRoutine);
            const QStringList names = registry.parameters(call.routine);
            // A routine that declares no parameters cannot be called from a script, even when the
            // call gives no values.
            if (names.isEmpty())
                throw DatasetError(QStringLiteral("Az eljárás scriptből nem hívható: %1").arg(call.routine));
            if (call.values.size() > names.size())
                throw DatasetError(QStringLiteral("Az eljárásnak %1 paramétere van, a script %2 értéket ad: %3")
                                       .arg(names.size())
                                       .arg(call.values.size())
                                       .arg(call.routine));
            QVariantMap params;
            // Values are matched by position and may be fewer than the parameters: two values for
            // a, b, c set @a and @b, and @c is not passed at all.
            for (int p = 0; p < call.values.size(); ++p)
                params.insert(QLatin1Char('@') + names.at(p), call.values.at(p));
            const RoutineResult r = registry.call(m_db, call.routine, params);
            // A routine reports failure in its result; raising it here makes the transaction roll
            // back as it does for a failed SQL statement.
            if (!r.ok())
                throw DatasetError(
                    r.message.isEmpty()
                        ? QStringLiteral("Az eljárás hibával tért vissza (%1): %2").arg(r.code).arg(call.routine)
                        : r.message,
                    r.code);
        } else {
            rows = runScriptStatementRows(m_db, statement);
        }
        // Routine calls leave rows at -1 and add nothing. The max lifts the starting -1 to 0, so a
        // first count of 3 gives 3 and not 2.
        if (rows >= 0)
            total = std::max(total, 0) + rows;
    }
    return total;
}

ScriptRunner::Outcome ScriptRunner::run(const QString &script, const QString &fileName)
{
    Outcome out;
    const QList<ScriptBatch> list = batches(script);
    const int count = static_cast<int>(list.size());
    out.batchCount = count;
    // The hash covers the whole script as UTF-8, including lines after the last GO that are not
    // run.
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(script.toUtf8(), QCryptographicHash::Sha256).toHex());
    const QString file = fileName.isEmpty() ? QStringLiteral("(nincs fájl)") : fileName;
    message(QStringLiteral("Folyamat indítása..."));
    // The number of the batch being run, 0 outside them; the catch block uses it to tell a batch's
    // failure from one of the transaction.
    int current = 0;
    try {
        runInTransaction(m_db, [&] {
            for (const ScriptBatch &batch : list) {
                current = batch.number;
                const int rows = runBatch(batch.text);
                // These messages appear before the commit, so batches reported as done are still
                // undone when a later one fails.
                if (rows < 0)
                    message(QStringLiteral("[%1/%2] A parancs sikeresen lefutott.").arg(batch.number).arg(count));
                else
                    message(QStringLiteral("[%1/%2] %3 sor módosult.").arg(batch.number).arg(count).arg(rows));
                if (onProgress)
                    onProgress(batch.number, count);
            }
            // Without this reset a failure of the audit line or the commit would be blamed on the
            // last batch.
            current = 0;
            // In the script's own transaction: another connection would wait for its lock.
            SaveLogOn(m_db, m_programType, m_user, AuditEventType,
                      QStringLiteral("SQL script futtatás: %1, %2 blokk, SHA-256: %3").arg(file).arg(count).arg(hash));
        });
    } catch (...) {
        out.ok = false;
        out.error = scriptExceptionMessage(std::current_exception());
        if (current == 0) { // the transaction itself failed, or its commit
            message(QStringLiteral("Kivétel üzenete: %1").arg(out.error));
            message(QStringLiteral("Folyamat leállítva."));
            return out;
        }
        // Batch numbers start at 1 and the list at 0. batches() numbers them without gaps, so the
        // index is in range.
        const ScriptBatch &batch = list.at(current - 1);
        out.failedBatch = current;
        out.firstLine = batch.firstLine;
        out.lineCount = batch.lineCount;
        message(QStringLiteral("[%1/%2] Hibás parancs: \"%3...\"!").arg(current).arg(count).arg(quoted(batch.text)));
        message(QStringLiteral("Kivétel üzenete: %1").arg(out.error));
        message(QStringLiteral("Folyamat leállítva."));
        // After the rollback, on its own.
        SaveLogQuietOn(m_db, m_programType, m_user, AuditEventType,
                       QStringLiteral("SQL script futtatás sikertelen: %1, hibás blokk: %2/%3, SHA-256: %4")
                           .arg(file)
                           .arg(current)
                           .arg(count)
                           .arg(hash));
        return out;
    }
    message(QStringLiteral("Folyamat vége."));
    return out;
}
