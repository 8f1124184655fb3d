/*
 * Brings a database's structure up to date by running numbered SQL step files, grouped in series,
 * and records the last step applied for each series. Steps are loaded from their folders, checked
 * for gapless numbering and given their seed rows; update() then turns each one still due into
 * plain statements for the connection's engine and applies it in a transaction of its own,
 * together with its foreign keys and its new version number. The record read before that
 * transaction serves to skip work: applyLocked() reads it again under the schema lock and decides
 * on that. Failures come back as false, -1 or an empty list, with a text in *error where the
 * caller wants one.
 */
#include "database/Schema.h"

#include "platform/data/Dialect.h"
#include "platform/data/ForeignKeys.h"
#include "platform/data/SqlParams.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <iterator>

namespace {

// Advisory lock key of schema changes ("KALVORAS").
constexpr qint64 kSchemaLockKey = 0x4b414c564f524153LL;
// One row per series with the last step applied. Where this table exists the old single number is
// no longer looked at.
const QString kSeriesTable = QStringLiteral("SchemaSeries");
// The record of the former single numbering.
const QString kLegacyParam = QStringLiteral("SchemaVersion");

// Returns false in every case, so a failing function can store its text and leave in one return
// statement. A null error pointer means the caller does not want the text.
bool setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// Gives the engine's SQL for the name inside a {{...}} marker: a column type, the auto-increment
// key, or the current time or day. An unknown name gives an empty string, which statements()
// reports as an error.
QString expandMarker(const QString &marker, const Dialect &d)
{
    static const struct {
        const char *name;
        FieldKind kind;
    } kinds[] = {
        {"MONEY", FieldKind::Currency},  {"BOOL", FieldKind::Boolean}, {"FLOAT", FieldKind::Float},
        {"BIGINT", FieldKind::LargeInt}, {"TEXT", FieldKind::Memo},    {"BLOB", FieldKind::Blob},
        {"GUID", FieldKind::Guid},       {"DATE", FieldKind::Date},    {"DATETIME", FieldKind::DateTime},
        {"TIME", FieldKind::Time},
    };
    for (const auto &k : kinds)
        if (marker == QLatin1String(k.name))
            return d.columnType(k.kind);
    if (marker == QLatin1String("AUTOINC"))
        return d.autoIncrementKey();
    // SQLite takes a general expression as a column DEFAULT only in parentheses, so the value
    // comes wrapped.
    if (marker == QLatin1String("NOW"))
        return QLatin1Char('(') + d.now() + QLatin1Char(')');
    if (marker == QLatin1String("TODAY"))
        return QLatin1Char('(') + d.today() + QLatin1Char(')');
    return {};
}

// Keeps the lines meant for this engine.
bool chooseEngineLines(const QString &sql, const QString &engine, QString *out, QString *error)
{
    QString block; // the engine of a "-- @sqlite" / "-- @postgres" block; empty: every engine
    QStringList kept;
    const QStringList lines = sql.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString t = line.trimmed();
        // A line beginning with "-- @" must carry a known tag. A misspelt one stops the step;
        // passed over as a comment, it would let the lines below it reach the wrong engine. The
        // "-- @rows" lines must be gone by now (expandSeedRows), as they are no known tag here.
        if (t.startsWith(QLatin1String("-- @"))) {
            // An engine tag inside an open block simply switches the engine, so a sqlite block may
            // run straight into a postgres one with a single "end" after both. A reference line is
            // accepted only outside a block, because Schema::references reads the text without
            // regard to engines.
            const QString tag = t.mid(4).trimmed().toLower();
            if (tag == QLatin1String("sqlite") || tag == QLatin1String("postgres"))
                block = tag;
            else if (tag.startsWith(QLatin1String("reference ")) && block.isEmpty())
                ; // read by Schema::references
            else if (tag == QLatin1String("end"))
                block.clear();
            else
                return setError(error, QStringLiteral("Ismeretlen jelölés: %1").arg(t));
            kept << QString(); // keep line numbers
            continue;
        }
        const bool mine = block.isEmpty() || block == engine;
        kept << (mine ? line : QString());
    }
    // Without its "-- @end" a block would hide the rest of the file from the other engine.
    if (!block.isEmpty())
        return setError(error, QStringLiteral("Lezáratlan \"-- @\" blokk."));
    *out = kept.join(QLatin1Char('\n'));
    return true;
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Splits at ";" outside quotes, comments and dollar-quoted bodies; in CREATE TRIGGER
// statements only where BEGIN/CASE ... END are balanced. Comments are dropped.
QStringList split(const QString &sql)
{
    QStringList out;
    QString cur;
    QString word; // the word being read, upper-cased
    QStringList firstWords; // the statement's first words, to spot CREATE TRIGGER
    // BEGIN and CASE words still open in the current CREATE TRIGGER; it stays 0 in other
    // statements.
    int depth = 0;
    // Looks for TRIGGER as the second or third word, so "CREATE TRIGGER" and "CREATE TEMP TRIGGER"
    // both count. In other statements BEGIN, CASE and END have no effect on the splitting.
    auto isTrigger = [&firstWords]() {
        if (firstWords.size() < 2 || firstWords.at(0) != QLatin1String("CREATE"))
            return false;
        for (int i = 1; i < firstWords.size() && i < 3; ++i)
            if (firstWords.at(i) == QLatin1String("TRIGGER"))
                return true;
        return false;
    };
    // Closes the word being read and counts it. It has to run wherever a word can end (blank,
    // quote, comment, ";") and before depth is looked at, or an END standing right before ";"
    // would be counted too late.
    auto endWord = [&]() {
        if (word.isEmpty())
            return;
        if (firstWords.size() < 3)
            firstWords << word;
        if (isTrigger()) {
            if (word == QLatin1String("BEGIN") || word == QLatin1String("CASE"))
                ++depth;
            else if (word == QLatin1String("END") && depth > 0)
                --depth;
        }
        word.clear();
    };
    // Ends the statement and resets the state for the next one. Blank text is dropped, so ";;" or
    // a comment on its own gives no empty statement.
    auto finish = [&]() {
        endWord();
        const QString s = cur.trimmed();
        if (!s.isEmpty())
            out << s;
        cur.clear();
        firstWords.clear();
        depth = 0;
    };

    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        // The inner loop leaves i on the line break, which the outer ++i steps over; the break
        // added to cur takes its place and keeps the words on both sides apart.
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            endWord();
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
            cur += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            endWord();
            const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
            // close + 1 is the "/" of the closing mark, passed by the loop's ++i. An unclosed
            // comment takes the rest of the text with it.
            i = close < 0 ? n : close + 1;
            cur += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            endWord();
            // The quoted text is copied in one piece, so a ";" or "--" inside it neither splits
            // the statement nor starts a comment.
            const qsizetype j = closingQuote(sql, i);
            cur += sql.mid(i, j - i + 1);
            i = j;
            continue;
        }
        // A "$" right after a word character belongs to that name, as in "a$b$", and opens no
        // quoted body.
        if (c == QLatin1Char('$') && (i == 0 || !isWordChar(sql.at(i - 1)))) {
            // \G ties the match to position i; without it the search would run on and find a tag
            // further along. The name between the two "$" may be missing, as in "$$".
            static const QRegularExpression tagRe(QStringLiteral("\\G\\$([A-Za-z_][A-Za-z0-9_]*)?\\$"));
            const auto m = tagRe.match(sql, i);
            if (m.hasMatch()) {
                endWord();
                // The body ends only at the very same tag, so a "$$" inside "$a$ ... $a$" is plain
                // text. i ends up on the last character of the body, and the loop goes on behind
                // it.
                const QString tag = m.captured(0);
                const qsizetype close = sql.indexOf(tag, i + tag.size());
                const qsizetype end = close < 0 ? n : close + tag.size();
                cur += sql.mid(i, end - i);
                i = end - 1;
                continue;
            }
        }
        if (c == QLatin1Char(';')) {
            endWord();
            // In "CREATE TRIGGER t ... BEGIN DELETE FROM x; END;" the first ";" meets depth 1 and
            // stays in the statement; END brings depth back to 0, so the second one ends it.
            if (isTrigger() && depth > 0) {
                cur += c;
                continue;
            }
            finish();
            continue;
        }
        if (isWordChar(c))
            word += c.toUpper();
        else
            endWord();
        cur += c;
    }
    // Takes the last statement when the text does not end in ";".
    finish();
    return out;
}

// Compares without regard to case because the engines keep names differently: PostgreSQL folds an
// unquoted name to lower case, SQLite keeps it as written.
bool hasTable(QSqlDatabase &db, const QString &name)
{
    const QStringList tables = db.tables(QSql::Tables);
    for (const QString &t : tables)
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Steps 1..11 of the former single numbering ("SchemaVersion" in DBParams), in that order, and
// where each lies now. Fixed: those files moved into their series unchanged.
const struct LegacyStep {
    const char *series;
    int version;
} kLegacySteps[] = {
    {"base", 1}, // 0001_base_dbparams
    {"admin", 1}, // 0002_admin_rights
    {"admin", 2}, // 0003_admin_log
    {"admin", 3}, // 0004_admin_backup
    {"admin", 4}, // 0005_admin_changelog
    {"output", 1}, // 0006_output_printsql
    {"base", 2}, // 0007_base_admjogfield
    {"base", 3}, // 0008_base_basesearchfields
    {"admin", 5}, // 0009_admin_dolgozo
    {"admin", 6}, // 0010_admin_intezmeny
    {"output", 2}, // 0011_output_iratminta
};
// The highest single number that can be translated into series; a database beyond it counts as
// newer (isNewer).
constexpr int kLegacyCount = int(std::size(kLegacySteps));

// What a database records of the steps applied.
struct Record {
    bool hasTable = false; // SchemaSeries exists
    int legacy = 0; // the old single number, while that is the record
    QMap<QString, int> series; // last step applied per series

    // The old number counted steps across the series, so while it is the record it is the total
    // itself. Otherwise the sum works because a series is numbered 1, 2, 3...: base 3, admin 6 and
    // output 2 make 11 steps.
    int total() const
    {
        if (legacy > 0)
            return legacy;
        int n = 0;
        for (int v : series)
            n += v;
        return n;
    }
};

// Reads the record without changing the database. It succeeds with the rows of SchemaSeries, with
// the old number translated into series, or with an empty record when neither SchemaSeries nor
// DBParams exists, so that a new database gets the steps from the first on. DBParams without any
// record is an unknown state and fails, since running the steps from 1 could meet tables that are
// already there.
bool readRecord(QSqlDatabase &db, Record *rec, QString *error)
{
    *rec = Record();
    const bool hasParams = hasTable(db, QStringLiteral("DBParams"));
    const QString unknown = QStringLiteral("Az adatbázis szerkezetének verziója ismeretlen (nincs sora "
                                           "a %1 táblában, és a DBParams táblában sincs \"%2\").")
                                .arg(kSeriesTable, kLegacyParam);
    QSqlQuery q(db);
    if (hasTable(db, kSeriesTable)) {
        rec->hasTable = true;
        if (!q.exec(QStringLiteral("SELECT Series, Version FROM %1").arg(kSeriesTable)))
            return setError(error, q.lastError().text());
        while (q.next())
            rec->series.insert(q.value(0).toString(), q.value(1).toInt());
        // A SchemaSeries without rows is accepted only where DBParams is missing too; beside a
        // DBParams it cannot be told which steps have run.
        if (rec->series.isEmpty() && hasParams)
            return setError(error, unknown);
        return true;
    }
    if (!hasParams)
        return true;
    q.prepare(QStringLiteral("SELECT ParamInt FROM DBParams WHERE ParamName = ?"));
    q.addBindValue(kLegacyParam);
    if (!q.exec())
        return setError(error, q.lastError().text());
    // A missing row, a null and a number below 1 are the same unknown state. A 0 let through would
    // read as "no single number" in the rest of the code.
    if (!q.next() || q.value(0).isNull() || q.value(0).toInt() < 1)
        return setError(error, unknown);
    rec->legacy = q.value(0).toInt();
    // Replays the old numbering: number 8 covers the first eight entries and gives base 3, admin 4
    // and output 1. A number above 11 stops at the end of the table and is left for isNewer to
    // catch.
    for (int i = 0; i < rec->legacy && i < kLegacyCount; ++i) {
        int &v = rec->series[QString::fromLatin1(kLegacySteps[i].series)];
        v = std::max(v, kLegacySteps[i].version);
    }
    return true;
}

// Gives the highest version of the series among the steps, or 0 when it has none; valid versions
// start at 1, so 0 is free for that.
int lastOf(const QList<SchemaStep> &steps, const QString &series)
{
    int last = 0;
    for (const SchemaStep &s : steps)
        if (s.series == series)
            last = std::max(last, s.version);
    return last;
}

// A database some newer program has taken further than these steps go.
bool isNewer(const Record &rec, const QList<SchemaStep> &steps)
{
    if (rec.legacy > kLegacyCount)
        return true;
    for (auto it = rec.series.cbegin(); it != rec.series.cend(); ++it) {
        const int last = lastOf(steps, it.key());
        // A recorded series these steps do not know counts as newer as well. The reverse does not:
        // a series known here but not recorded simply has its steps still due.
        if (last == 0 || it.value() > last)
            return true;
    }
    return false;
}

// Each series in one run, numbered 1, 2, 3...
bool checkNumbering(const QList<SchemaStep> &steps, QString *error)
{
    // The series whose run has begun, to catch one that comes back later: base, admin, base is
    // refused.
    QStringList seen;
    for (int i = 0; i < steps.size(); ++i) {
        const SchemaStep &s = steps.at(i);
        const bool sameRun = i > 0 && steps.at(i - 1).series == s.series;
        if (!sameRun && seen.contains(s.series))
            return setError(error,
                            QStringLiteral("A(z) %1 sorozat lépései nem egymás után "
                                           "következnek.")
                                .arg(s.series));
        if (!sameRun)
            seen << s.series;
        // A run starts at 1 and goes up by one. With 1, 2, 4 the third step is expected to be 3,
        // so 4 is reported as a gap; with 1, 2, 2 the third lies below 3 and is reported as a
        // duplicate.
        const int expected = sameRun ? steps.at(i - 1).version + 1 : 1;
        if (s.version == expected)
            continue;
        // Tested before the comparison below, which would call a 0 or a negative number a
        // duplicate.
        if (s.version < 1)
            return setError(error, QStringLiteral("Hibás lépésszám: %1/%2").arg(s.series).arg(s.version));
        return setError(error,
                        s.version < expected ? QStringLiteral("Két lépés azonos számmal: %1/%2")
                                                   .arg(s.series)
                                                   .arg(s.version, 4, 10, QLatin1Char('0'))
                                             : QStringLiteral("Hiányzó lépés a következő előtt: %1/%2")
                                                   .arg(s.series)
                                                   .arg(s.version, 4, 10, QLatin1Char('0')));
    }
    return true;
}

// Seed rows of a series: blocks "-- @rows <name>" of the file seed/<series>.sql beside the steps'
// folder, each running to the next block or the end of the file; text before the first block is
// a comment. A step pulls a block in with the same line, so seed rows are applied (once) by the
// step that names them.
const QRegularExpression &rowsLineRe()
{
    // "[ \t]" in place of "\s" keeps a match within its own line, as "\s" would run across line
    // breaks. The seed files and the steps are both searched with this one expression, so a
    // block's heading and the line that pulls it in follow the same spelling.
    static const QRegularExpression re(QStringLiteral("^[ \\t]*--[ \\t]*@rows[ \\t]+([A-Za-z0-9_]+)[ \\t]*$"),
                                       QRegularExpression::MultilineOption);
    return re;
}

// Fills blocks with the text below each "-- @rows" line, keyed by name. A series without a seed
// file is no error and gives no blocks; the same name twice in one file is.
bool readSeedBlocks(const QString &file, const QString &series, QMap<QString, QString> *blocks, QString *error)
{
    QFile f(file);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return setError(error, QStringLiteral("Az alapadat-fájl nem olvasható: %1").arg(series));
    const QString text = QString::fromUtf8(f.readAll());
    auto it = rowsLineRe().globalMatch(text);
    QString name;
    qsizetype start = -1;
    // Stores the block that ends at the given position. start is -1 until the first heading has
    // been read, which drops the text in front of it.
    auto close = [&](qsizetype end) {
        if (start >= 0)
            blocks->insert(name, text.mid(start, end - start));
    };
    while (it.hasNext()) {
        const auto m = it.next();
        // The block before must be stored first, while name still holds its name. Only then does
        // the test for a repeated name see it, so two neighbours of the same name are caught as
        // well.
        close(m.capturedStart());
        name = m.captured(1);
        if (blocks->contains(name))
            return setError(error, QStringLiteral("Két alapadat-blokk azonos névvel: %1/%2").arg(series, name));
        start = m.capturedEnd();
    }
    // The last block has no heading after it to close it.
    close(text.size());
    return true;
}

// Replaces the "-- @rows <name>" lines of the steps by the blocks of their series' seed file;
// a missing block or one no step uses is an error.
bool expandSeedRows(QList<SchemaStep> &steps, const QString &seedFolder, const QStringList &order, QString *error)
{
    const QDir seeds(seedFolder);
    for (const QString &file : seeds.entryList(QDir::Files, QDir::Name)) {
        // A file that fits no series would not be read by the loop below, so it is refused here.
        // chopped(4) cuts off ".sql": "base.sql" is looked up as "base".
        if (!file.endsWith(QLatin1String(".sql")) || !order.contains(file.chopped(4)))
            return setError(error, QStringLiteral("Alapadat-fájl ismeretlen sorozathoz: %1").arg(file));
    }
    for (const QString &series : order) {
        QMap<QString, QString> blocks;
        if (!readSeedBlocks(seeds.filePath(series + QStringLiteral(".sql")), series, &blocks, error))
            return false;
        QSet<QString> used;
        for (SchemaStep &step : steps) {
            if (step.series != series)
                continue;
            // The match positions refer to the step's original text, so the new text is put
            // together aside and stored after the last match.
            QString out;
            qsizetype from = 0;
            auto it = rowsLineRe().globalMatch(step.sql);
            while (it.hasNext()) {
                const auto m = it.next();
                const QString name = m.captured(1);
                if (!blocks.contains(name))
                    return setError(error,
                                    QStringLiteral("A(z) %1/%2 lépés alapadat-blokkja hiányzik: %3")
                                        .arg(series)
                                        .arg(step.version, 4, 10, QLatin1Char('0'))
                                        .arg(name));
                used.insert(name);
                out += step.sql.mid(from, m.capturedStart() - from);
                out += blocks.value(name);
                from = m.capturedEnd();
            }
            // from is still 0 when nothing matched, and the step then keeps its text.
            if (from > 0)
                step.sql = out + step.sql.mid(from);
        }
        // A block may serve several steps, but rows that no step names would be missing from the
        // database without a word, so that is an error.
        for (auto b = blocks.cbegin(); b != blocks.cend(); ++b) {
            if (!used.contains(b.key()))
                return setError(
                    error, QStringLiteral("Az alapadat-blokkot egy lépés sem tölti be: %1/%2").arg(series, b.key()));
        }
    }
    return true;
}

// Finds the "-- @reference" lines and captures whatever follows the word. The form of the rest is
// left to Schema::references, so a malformed line is reported and not overlooked.
const QRegularExpression &referenceLineRe()
{
    static const QRegularExpression re(QStringLiteral("^[ \\t]*--[ \\t]*@reference\\b(.*)$"),
                                       QRegularExpression::MultilineOption);
    return re;
}

// One row per declared foreign key, with the child table and column as its key. Installed stays 0
// until the key has been made.
const QString kReferenceTable = QStringLiteral("SchemaReference");

// Records the step's references and installs every recorded one whose parent table exists now;
// inside the step's transaction.
bool installReferences(QSqlDatabase &db, const QList<SchemaReference> &declared, QString *error)
{
    const Dialect &d = Dialect::of(db);
    Dialect::forgetCatalogue(db); // the step may have made the parent just now
    QSqlQuery q(db);
    const bool hasRecord = hasTable(db, kReferenceTable);
    // With the table there, a step that declares nothing must still go on: it may have created the
    // parent some earlier reference is waiting for.
    if (declared.isEmpty() && !hasRecord)
        return true;
    if (!hasRecord
        && !q.exec(QStringLiteral("CREATE TABLE %1 (ChildTable VARCHAR(100) NOT NULL, ChildColumn VARCHAR(100) NOT "
                                  "NULL, ParentTable VARCHAR(100) NOT NULL, ParentColumn VARCHAR(100) NOT NULL, "
                                  "Installed INTEGER DEFAULT 0 NOT NULL, PRIMARY KEY (ChildTable, ChildColumn))")
                       .arg(kReferenceTable)))
        return setError(error, q.lastError().text());
    for (const SchemaReference &ref : declared) {
        // A second reference for the same child column breaks the primary key and so fails the
        // whole step.
        q.prepare(QStringLiteral("INSERT INTO %1 (ChildTable, ChildColumn, ParentTable, ParentColumn) "
                                 "VALUES (?, ?, ?, ?)")
                      .arg(kReferenceTable));
        q.addBindValue(ref.table);
        q.addBindValue(ref.column);
        q.addBindValue(ref.parentTable);
        q.addBindValue(ref.parentColumn);
        if (!q.exec())
            return setError(error, QStringLiteral("%1(%2): %3").arg(ref.table, ref.column, q.lastError().text()));
    }
    // Holds the rows left waiting by earlier steps as well as the new ones. They are read to the
    // end first because q is used again to install them.
    QList<SchemaReference> pending;
    if (!q.exec(QStringLiteral("SELECT ChildTable, ChildColumn, ParentTable, ParentColumn FROM %1 "
                               "WHERE Installed = 0 ORDER BY ChildTable, ChildColumn")
                    .arg(kReferenceTable)))
        return setError(error, q.lastError().text());
    while (q.next())
        pending << SchemaReference{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                   q.value(3).toString()};
    // On SQLite a SELECT that is still open can block the table changes that follow.
    q.finish();
    for (const SchemaReference &ref : pending) {
        // The parent may come with a later step or series. The row stays at Installed = 0 and is
        // tried again whenever another step is applied.
        if (!hasTable(db, ref.parentTable))
            continue;
        auto hasColumn = [&](const QString &table, const QString &column) {
            QList<CatalogColumn> columns;
            d.tableColumns(db, table, &columns);
            return std::any_of(columns.cbegin(), columns.cend(), [&](const CatalogColumn &c) {
                return c.name.compare(column, Qt::CaseInsensitive) == 0;
            });
        };
        const QString name = QStringLiteral("%1(%2) -> %3(%4)")
                                 .arg(ref.table, ref.column, ref.parentTable, ref.parentColumn);
        // SQLite lets a foreign key name a parent column that does not exist, so both columns are
        // looked up before the key is made.
        if (!hasColumn(ref.table, ref.column) || !hasColumn(ref.parentTable, ref.parentColumn))
            return setError(error, QStringLiteral("A hivatkozás oszlopa nem létezik: %1").arg(name));
        for (const QString &sql : Schema::referenceStatements(ref, d)) {
            if (!q.exec(sql))
                return setError(error, name + QStringLiteral(": ") + q.lastError().text());
        }
        // Written in the same transaction as the key, so the mark and the key stand or fall
        // together.
        q.prepare(QStringLiteral("UPDATE %1 SET Installed = 1 WHERE ChildTable = ? AND ChildColumn = ?")
                      .arg(kReferenceTable));
        q.addBindValue(ref.table);
        q.addBindValue(ref.column);
        if (!q.exec())
            return setError(error, q.lastError().text());
    }
    // The statements above may have changed tables whose columns were read on the way.
    Dialect::forgetCatalogue(db);
    return true;
}

QString stepText(const SchemaStep &step)
{
    return QStringLiteral("%1 sorozat %2. lépése (%3)").arg(step.series).arg(step.version).arg(step.name);
}

// Creates SchemaSeries with the record read, dropping the old single number.
bool writeRecordTable(QSqlDatabase &db, const Record &rec, QString *error)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("CREATE TABLE %1 (Series VARCHAR(50) NOT NULL PRIMARY KEY, "
                               "Version INTEGER NOT NULL)")
                    .arg(kSeriesTable)))
        return setError(error, q.lastError().text());
    // For a database with the old number the rows come from readRecord's translation: 11 gives
    // base 3, admin 6 and output 2. A new database starts with an empty table.
    for (auto it = rec.series.cbegin(); it != rec.series.cend(); ++it) {
        q.prepare(QStringLiteral("INSERT INTO %1 (Series, Version) VALUES (?, ?)").arg(kSeriesTable));
        q.addBindValue(it.key());
        q.addBindValue(it.value());
        if (!q.exec())
            return setError(error, q.lastError().text());
    }
    // Removed in the transaction that writes the rows, so the database holds one form of the
    // record or the other, not both.
    if (rec.legacy > 0) {
        q.prepare(QStringLiteral("DELETE FROM DBParams WHERE ParamName = ?"));
        q.addBindValue(kLegacyParam);
        if (!q.exec())
            return setError(error, q.lastError().text());
    }
    return true;
}

// Uses an upsert because the first step of a series finds no row to update and the later ones do.
// The values are bound in the order of the column list.
bool writeVersion(QSqlDatabase &db, const SchemaStep &step, QString *error)
{
    const Dialect &d = Dialect::of(db);
    QSqlQuery q(db);
    q.prepare(
        d.upsert(kSeriesTable, {QStringLiteral("Series")}, {QStringLiteral("Series"), QStringLiteral("Version")}));
    q.addBindValue(step.series);
    q.addBindValue(step.version);
    if (q.exec())
        return true;
    return setError(error, q.lastError().text());
}

// One transaction under the schema lock, the record read again inside it (another workstation
// may have moved it on while we waited): the record table is made where missing, then the
// step, if given and still missing, is applied. *newer tells that the database has gone past
// the steps meanwhile; nothing is changed then.
bool applyLocked(QSqlDatabase &db, const QList<SchemaStep> &steps, const SchemaStep *step, const QStringList &sql,
                 const QList<SchemaReference> &refs, Record *rec, bool *newer, QString *error)
{
    const Dialect &d = Dialect::of(db);
    // Every failure after the transaction has begun must leave through here; a plain return would
    // keep the transaction, and the lock with it, open. The text in why is made before the
    // rollback, which could replace the connection's last error.
    auto abandon = [&](const QString &why) {
        db.rollback();
        return setError(error,
                        QStringLiteral("Az adatbázis szerkezetének frissítése nem sikerült, "
                                       "%1: %2")
                            .arg(step ? stepText(*step) : QStringLiteral("a lépések nyilvántartása"), why));
    };
    QSqlError beginError;
    // A failed begin leaves nothing to roll back, so it does not go through abandon.
    if (!d.beginTransaction(db, true, &beginError))
        return setError(error, beginError.text());
    QString failure;
    if (!d.lockExclusive(db, kSchemaLockKey, &failure))
        return abandon(failure);
    if (!readRecord(db, rec, &failure))
        return abandon(failure);
    *newer = isNewer(*rec, steps);
    if (*newer) {
        db.rollback();
        return true;
    }
    // readRecord sets legacy only when SchemaSeries is missing, so the CREATE TABLE in
    // writeRecordTable does not meet an existing table in either case.
    if (!rec->hasTable || rec->legacy > 0) {
        if (!writeRecordTable(db, *rec, &failure))
            return abandon(failure);
    }
    // value() gives 0 for a series without a row, so its step 1 counts as missing. A step that
    // another workstation applied meanwhile is passed over and the call still succeeds.
    if (step && rec->series.value(step->series) < step->version) {
        for (const QString &statement : sql) {
            QSqlQuery q(db);
            if (!q.exec(statement))
                return abandon(q.lastError().text() + QStringLiteral("\n") + statement);
        }
        // Has to follow the step's own statements, as these may create the child table, the parent
        // table or the columns a reference names.
        if (!installReferences(db, refs, &failure))
            return abandon(failure);
        if (!writeVersion(db, *step, &failure))
            return abandon(failure);
    }
    if (!db.commit())
        return abandon(db.lastError().text());
    // The record in memory moves on only after the commit, so it does not claim a step that was
    // rolled back.
    rec->hasTable = true;
    rec->legacy = 0;
    // Keeps the higher number when the record read under the lock was already past this step: with
    // 5 read and step 3 given, it stays 5.
    if (step)
        rec->series[step->series] = std::max(rec->series.value(step->series), step->version);
    return true;
}

} // namespace

// The order in which the series are loaded and applied, so a step can build on the tables of the
// series before its own. It is also the list of allowed folder names: a name without a folder
// holding at least one step, or a folder without its name here, makes stepsIn refuse the whole
// set.
const QStringList &Schema::seriesOrder()
{
    static const QStringList order = {
        QStringLiteral("base"),      QStringLiteral("admin"),     QStringLiteral("output"),
        QStringLiteral("registers"), QStringLiteral("catalogue"), QStringLiteral("grants"),
        QStringLiteral("authority"), QStringLiteral("registry"),  QStringLiteral("childprotection"),
        QStringLiteral("invoicing"), QStringLiteral("payments")};
    return order;
}

// Reads the step files compiled into the program as Qt resources (the ":/" path). Nothing is kept
// between calls; each one reads and checks the files anew.
QList<SchemaStep> Schema::builtInSteps(QString *error)
{
    return stepsIn(QStringLiteral(":/kalvora/schema"), seriesOrder(), error);
}

// Loads the steps laid out as <series>/<four digits>_<name>.sql, series by series as order gives
// them. It is all or nothing: a stray file, an unknown or empty folder, a bad name or broken
// numbering gives an empty list and a text in *error, so no partial set reaches update().
QList<SchemaStep> Schema::stepsIn(const QString &folder, const QStringList &order, QString *error)
{
    // "0002_admin_log.sql" gives version 2 and the name "admin_log". The fixed four digits make
    // sorting by name the same as sorting by number.
    static const QRegularExpression nameRe(QStringLiteral("^(\\d{4})_([a-z0-9_]+)\\.sql$"));
    const QDir top(folder);
    const QFileInfoList entries = top.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (!entry.isDir()) {
            setError(error, QStringLiteral("A lépés nincs sorozat mappájában: %1").arg(entry.fileName()));
            return {};
        }
        if (!order.contains(entry.fileName())) {
            setError(error,
                     QStringLiteral("Ismeretlen sorozat: %1 (nincs a sorozatok rendjében, "
                                    "Schema::seriesOrder)")
                         .arg(entry.fileName()));
            return {};
        }
    }

    QList<SchemaStep> steps;
    for (const QString &series : order) {
        const QDir dir(top.filePath(series));
        // Folders are listed too, so that a stray subfolder fails the name check below and is not
        // passed over.
        const QStringList files = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        if (files.isEmpty()) {
            setError(error, QStringLiteral("A(z) %1 sorozatnak nincs lépése.").arg(series));
            return {};
        }
        for (const QString &file : files) {
            const auto m = nameRe.match(file);
            if (!m.hasMatch()) {
                setError(error, QStringLiteral("Hibás lépésnév: %1/%2").arg(series, file));
                return {};
            }
            QFile f(dir.filePath(file));
            if (!f.open(QIODevice::ReadOnly)) {
                setError(error, QStringLiteral("A lépés nem olvasható: %1/%2").arg(series, file));
                return {};
            }
            steps << SchemaStep{series, m.captured(1).toInt(), m.captured(2), QString::fromUtf8(f.readAll())};
        }
    }
    if (!checkNumbering(steps, error))
        return {};
    // The seed folder lies beside the steps' folder: ":/kalvora/schema" leads to ":/kalvora/seed",
    // with cleanPath resolving the "..". Both the folder and a series' file in it may be missing
    // as long as no step asks for rows.
    if (!expandSeedRows(steps, QDir::cleanPath(top.absoluteFilePath(QStringLiteral("../seed"))), order, error))
        return {};
    return steps;
}

// The number of built-in steps over all series, to be compared with currentVersion(), which counts
// the applied ones. It is 0 when the steps cannot be loaded.
int Schema::latestVersion()
{
    return int(builtInSteps().size());
}

// Gives 0 for an unknown series, and also when the steps cannot be loaded.
int Schema::latestVersion(const QString &series)
{
    return lastOf(builtInSteps(), series);
}

// *versions is emptied on failure, so an empty map does not tell a new database from an unreadable
// record; the return value does.
bool Schema::currentVersions(QSqlDatabase &db, QMap<QString, int> *versions, QString *error)
{
    Record rec;
    const bool ok = readRecord(db, &rec, error);
    *versions = ok ? rec.series : QMap<QString, int>();
    return ok;
}

// Counts the applied steps over all series: 0 for a new database, -1 when the record cannot be
// read or its state is unknown.
int Schema::currentVersion(QSqlDatabase &db, QString *error)
{
    Record rec;
    return readRecord(db, &rec, error) ? rec.total() : -1;
}

// Updates with the built-in steps. An empty list is an error even without a text, as the database
// would otherwise pass for up to date.
bool Schema::update(QSqlDatabase &db, QString *error)
{
    QString stepsError;
    const QList<SchemaStep> steps = builtInSteps(&stepsError);
    if (steps.isEmpty())
        return setError(error, stepsError.isEmpty() ? QStringLiteral("Nincsenek sémalépések.") : stepsError);
    return update(db, steps, error);
}

// Applies the steps the database lacks, each in its own transaction, so after a failure the
// earlier ones stay and the next call goes on from there. It also returns true when a newer
// program has taken the database further; the remaining steps are then left alone.
bool Schema::update(QSqlDatabase &db, const QList<SchemaStep> &steps, QString *error)
{
    const Dialect &d = Dialect::of(db);
    QString failure;
    if (!checkNumbering(steps, &failure))
        return setError(error, QStringLiteral("A sémalépések sorszámai hibásak: %1").arg(failure));
    // applyLocked begins, commits and rolls back by itself, which could end or undo work the
    // caller has under way.
    if (d.inTransaction(db))
        return setError(error, QStringLiteral("A séma nem frissíthető nyitott tranzakcióban."));

    Record rec;
    if (!readRecord(db, &rec, &failure))
        return setError(error, failure);
    if (isNewer(rec, steps))
        return true;
    bool newer = false;
    // The old single number becomes the series' record on its own, before any step.
    if (rec.legacy > 0 && !applyLocked(db, steps, nullptr, {}, {}, &rec, &newer, error))
        return false;

    for (const SchemaStep &step : steps) {
        if (newer)
            return true;
        // applyLocked renews rec under the lock, so steps another workstation applied while this
        // one waited are skipped here from then on.
        if (rec.series.value(step.series) >= step.version)
            continue;
        QString textError;
        // The text is worked out before the transaction, so a faulty step is reported without
        // taking the lock. This happens when the step's turn comes, with the steps before it
        // already applied.
        const QStringList sql = statements(step.sql, d, &textError);
        const QList<SchemaReference> refs = textError.isEmpty() ? references(step.sql, &textError)
                                                                : QList<SchemaReference>();
        if (!textError.isEmpty())
            return setError(error, QStringLiteral("%1: %2").arg(stepText(step), textError));
        const bool applied = applyLocked(db, steps, &step, sql, refs, &rec, &newer, error);
        Dialect::forgetCatalogue(db); // tables may have changed under lists read before
        if (!applied)
            return false;
    }
    return true;
}

// Turns a step's text into single statements in three passes: the other engine's lines are
// blanked, the markers expanded and the result split. Markers in blanked lines are gone by the
// second pass, but those in ordinary comments are still there and must be known ones. A text of
// comments alone gives an empty list without an error, so a caller has to look at *error to tell a
// failure.
QStringList Schema::statements(const QString &sql, const Dialect &dialect, QString *error)
{
    QString text;
    if (!chooseEngineLines(sql, dialect.engineName(), &text, error))
        return {};
    // Only capitals and underscores make a marker; other text in double braces stays as it is.
    static const QRegularExpression markerRe(QStringLiteral("\\{\\{([A-Z_]+)\\}\\}"));
    QString expanded;
    qsizetype last = 0;
    auto it = markerRe.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString value = expandMarker(m.captured(1), dialect);
        if (value.isEmpty()) {
            setError(error, QStringLiteral("Ismeretlen jelölés: %1").arg(m.captured(0)));
            return {};
        }
        // Copies the text between the last marker and this one, then the value. In "A {{BOOL}}, B
        // {{DATE}}" the second round adds ", B " and the date type.
        expanded += text.mid(last, m.capturedStart() - last) + value;
        last = m.capturedEnd();
    }
    expanded += text.mid(last);
    return split(expanded);
}

// Reads the "-- @reference Child(Col) -> Parent(Col)" lines in their order. It needs the step's
// raw text, since statements() drops comments. One malformed line empties the whole list and sets
// *error, so a step is not applied with only part of its keys.
QList<SchemaReference> Schema::references(const QString &sql, QString *error)
{
    // Names are plain words here; one with a dot, a blank or quotes does not match and is
    // reported.
    static const QRegularExpression declRe(
        QStringLiteral("^\\s+(\\w+)\\s*\\(\\s*(\\w+)\\s*\\)\\s*->\\s*(\\w+)\\s*\\(\\s*(\\w+)\\s*\\)\\s*$"));
    QList<SchemaReference> out;
    auto it = referenceLineRe().globalMatch(sql);
    while (it.hasNext()) {
        const auto line = it.next();
        const auto m = declRe.match(line.captured(1));
        if (!m.hasMatch()) {
            setError(error, QStringLiteral("Hibás hivatkozás: %1").arg(line.captured(0).trimmed()));
            return {};
        }
        out << SchemaReference{m.captured(1), m.captured(2), m.captured(3), m.captured(4)};
    }
    return out;
}

QStringList Schema::referenceStatements(const SchemaReference &ref, const Dialect &dialect)
{
    return dialect.addForeignKeyStatements(ref.table, ref.column, ref.parentTable, ref.parentColumn);
}

// Lists the foreign keys that point at parentTable, from the keys the database reports and from
// the installed rows of SchemaReference. There is one entry per child column, and earlier content
// of *refs is dropped. The result is sorted without regard to case, so engines that spell names
// differently give the same order.
bool Schema::referencesTo(QSqlDatabase &db, const QString &parentTable, QList<SchemaReference> *refs, QString *error)
{
    refs->clear();
    QList<CatalogForeignKey> keys;
    QSqlError keyError;
    if (!foreignKeysTo(db, parentTable, &keys, &keyError))
        return setError(error, keyError.text());
    // The first entry for a child column wins, so the database's own keys go in before the
    // recorded ones, which only fill the gaps. Names are compared without case because an engine
    // may give them back in lower case.
    auto add = [&](const SchemaReference &ref) {
        const bool known = std::any_of(refs->cbegin(), refs->cend(), [&](const SchemaReference &r) {
            return r.table.compare(ref.table, Qt::CaseInsensitive) == 0
                && r.column.compare(ref.column, Qt::CaseInsensitive) == 0;
        });
        if (!known)
            *refs << ref;
    };
    for (const CatalogForeignKey &k : std::as_const(keys))
        add(SchemaReference{k.table, k.column, k.parentTable, k.parentColumn});
    // The table exists only once a step has declared a reference. Rows with Installed = 0 are left
    // out, as their keys have not been made yet.
    if (hasTable(db, kReferenceTable)) {
        QSqlQuery q(db);
        q.prepare(
            QStringLiteral("SELECT ChildTable, ChildColumn, ParentTable, ParentColumn FROM %1 "
                           "WHERE Installed = 1 AND lower(ParentTable) = lower(?) ORDER BY ChildTable, ChildColumn")
                .arg(kReferenceTable));
        q.addBindValue(parentTable);
        if (!q.exec())
            return setError(error, q.lastError().text());
        while (q.next())
            add(SchemaReference{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString()});
    }
    std::sort(refs->begin(), refs->end(), [](const SchemaReference &a, const SchemaReference &b) {
        const int t = a.table.compare(b.table, Qt::CaseInsensitive);
        return t != 0 ? t < 0 : a.column.compare(b.column, Qt::CaseInsensitive) < 0;
    });
    return true;
}
