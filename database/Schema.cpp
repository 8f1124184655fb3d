#include "database/Schema.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlParams.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Advisory lock key of schema changes ("KALVORAS").
constexpr qint64 kSchemaLockKey = 0x4b414c564f524153LL;
const QString kVersionParam = QStringLiteral("SchemaVersion");

bool setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

QString expandMarker(const QString &marker, const Dialect &d)
{
    static const struct { const char *name; FieldKind kind; } kinds[] = {
        {"MONEY", FieldKind::Currency}, {"BOOL", FieldKind::Boolean},
        {"FLOAT", FieldKind::Float},    {"BIGINT", FieldKind::LargeInt},
        {"TEXT", FieldKind::Memo},      {"BLOB", FieldKind::Blob},
        {"GUID", FieldKind::Guid},      {"DATE", FieldKind::Date},
        {"DATETIME", FieldKind::DateTime}, {"TIME", FieldKind::Time},
    };
    for (const auto &k : kinds)
        if (marker == QLatin1String(k.name))
            return d.columnType(k.kind);
    if (marker == QLatin1String("AUTOINC"))
        return d.autoIncrementKey();
    if (marker == QLatin1String("NOW"))
        return QLatin1Char('(') + d.now() + QLatin1Char(')');
    if (marker == QLatin1String("TODAY"))
        return QLatin1Char('(') + d.today() + QLatin1Char(')');
    return {};
}

// Keeps the lines meant for this engine.
bool chooseEngineLines(const QString &sql, bool sqlite, QString *out, QString *error)
{
    enum class Block { Both, SQLite, Postgres } block = Block::Both;
    QStringList kept;
    const QStringList lines = sql.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1String("-- @"))) {
            const QString tag = t.mid(4).trimmed().toLower();
            if (tag == QLatin1String("sqlite"))
                block = Block::SQLite;
            else if (tag == QLatin1String("postgres"))
                block = Block::Postgres;
            else if (tag == QLatin1String("end"))
                block = Block::Both;
            else
                return setError(error, QStringLiteral("Ismeretlen jelölés: %1").arg(t));
            kept << QString();  // keep line numbers
            continue;
        }
        const bool mine = block == Block::Both || (block == Block::SQLite) == sqlite;
        kept << (mine ? line : QString());
    }
    if (block != Block::Both)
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
    QString word;            // the word being read, upper-cased
    QStringList firstWords;  // the statement's first words, to spot CREATE TRIGGER
    int depth = 0;
    auto isTrigger = [&firstWords]() {
        if (firstWords.size() < 2 || firstWords.at(0) != QLatin1String("CREATE"))
            return false;
        for (int i = 1; i < firstWords.size() && i < 3; ++i)
            if (firstWords.at(i) == QLatin1String("TRIGGER"))
                return true;
        return false;
    };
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
            i = close < 0 ? n : close + 1;
            cur += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            endWord();
            const qsizetype j = closingQuote(sql, i);
            cur += sql.mid(i, j - i + 1);
            i = j;
            continue;
        }
        if (c == QLatin1Char('$') && (i == 0 || !isWordChar(sql.at(i - 1)))) {
            static const QRegularExpression tagRe(QStringLiteral("\\G\\$([A-Za-z_][A-Za-z0-9_]*)?\\$"));
            const auto m = tagRe.match(sql, i);
            if (m.hasMatch()) {
                endWord();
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
    finish();
    return out;
}

bool hasTable(QSqlDatabase &db, const QString &name)
{
    const QStringList tables = db.tables(QSql::Tables);
    for (const QString &t : tables)
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool writeVersion(QSqlDatabase &db, int version, QString *error)
{
    const Dialect &d = Dialect::of(db);
    QSqlQuery q(db);
    q.prepare(d.upsert(QStringLiteral("DBParams"), {QStringLiteral("ParamName")},
                       {QStringLiteral("ParamName"), QStringLiteral("ParamInt")}));
    q.addBindValue(kVersionParam);
    q.addBindValue(version);
    if (q.exec())
        return true;
    return setError(error, q.lastError().text());
}

QString stepText(const SchemaStep &step)
{
    return QStringLiteral("%1. lépés (%2)").arg(step.version).arg(step.name);
}

} // namespace

QList<SchemaStep> Schema::builtInSteps(QString *error)
{
    static const QRegularExpression nameRe(QStringLiteral("^(\\d{4})_([a-z0-9_]+)\\.sql$"));
    QList<SchemaStep> steps;
    const QDir dir(QStringLiteral(":/kalvora/schema"));
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const auto m = nameRe.match(file);
        if (!m.hasMatch()) {
            setError(error, QStringLiteral("Hibás lépésnév: %1").arg(file));
            return {};
        }
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly)) {
            setError(error, QStringLiteral("A lépés nem olvasható: %1").arg(file));
            return {};
        }
        SchemaStep step;
        step.version = m.captured(1).toInt();
        step.name = m.captured(2);
        step.sql = QString::fromUtf8(f.readAll());
        if (step.version != steps.size() + 1) {
            setError(error, steps.size() >= step.version
                                ? QStringLiteral("Két lépés azonos számmal: %1").arg(file)
                                : QStringLiteral("Hiányzó lépés a következő előtt: %1").arg(file));
            return {};
        }
        steps << step;
    }
    return steps;
}

int Schema::latestVersion()
{
    const QList<SchemaStep> steps = builtInSteps();
    return steps.isEmpty() ? 0 : steps.last().version;
}

int Schema::currentVersion(QSqlDatabase &db, QString *error)
{
    if (!hasTable(db, QStringLiteral("DBParams")))
        return 0;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT ParamInt FROM DBParams WHERE ParamName = ?"));
    q.addBindValue(kVersionParam);
    if (!q.exec()) {
        setError(error, q.lastError().text());
        return -1;
    }
    if (!q.next() || q.value(0).isNull()) {
        setError(error, QStringLiteral("Az adatbázis szerkezetének verziója ismeretlen "
                                       "(a DBParams táblában nincs \"%1\").").arg(kVersionParam));
        return -1;
    }
    return q.value(0).toInt();
}

bool Schema::update(QSqlDatabase &db, QString *error)
{
    QString stepsError;
    const QList<SchemaStep> steps = builtInSteps(&stepsError);
    if (steps.isEmpty())
        return setError(error, stepsError.isEmpty() ? QStringLiteral("Nincsenek sémalépések.") : stepsError);
    return update(db, steps, error);
}

bool Schema::update(QSqlDatabase &db, const QList<SchemaStep> &steps, QString *error)
{
    const Dialect &d = Dialect::of(db);
    for (int i = 0; i < steps.size(); ++i)
        if (steps.at(i).version != i + 1)
            return setError(error, QStringLiteral("A sémalépések sorszámai nem folytonosak (%1).")
                                       .arg(stepText(steps.at(i))));
    if (d.inTransaction(db))
        return setError(error, QStringLiteral("A séma nem frissíthető nyitott tranzakcióban."));

    QString failure;
    int current = currentVersion(db, &failure);
    if (current < 0)
        return setError(error, failure);

    for (const SchemaStep &step : steps) {
        if (current >= step.version)
            continue;
        QString textError;
        const QStringList sql = statements(step.sql, d, &textError);
        if (!textError.isEmpty())
            return setError(error, QStringLiteral("%1: %2").arg(stepText(step), textError));

        auto abandon = [&](const QString &why) {
            db.rollback();
            return setError(error, QStringLiteral("Az adatbázis szerkezetének frissítése nem sikerült, "
                                                  "%1: %2").arg(stepText(step), why));
        };
        QSqlError beginError;
        if (!d.beginTransaction(db, true, &beginError))
            return setError(error, beginError.text());
        if (!d.lockExclusive(db, kSchemaLockKey, &failure))
            return abandon(failure);
        // Another workstation may have taken the step while we waited for the lock.
        current = currentVersion(db, &failure);
        if (current < 0)
            return abandon(failure);
        if (current >= step.version) {
            db.commit();
            continue;
        }
        for (const QString &statement : sql) {
            QSqlQuery q(db);
            if (!q.exec(statement))
                return abandon(q.lastError().text() + QStringLiteral("\n") + statement);
        }
        if (!writeVersion(db, step.version, &failure))
            return abandon(failure);
        if (!db.commit())
            return abandon(db.lastError().text());
        current = step.version;
    }
    return true;
}

QStringList Schema::statements(const QString &sql, const Dialect &dialect, QString *error)
{
    QString text;
    if (!chooseEngineLines(sql, dialect.isSQLite(), &text, error))
        return {};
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
        expanded += text.mid(last, m.capturedStart() - last) + value;
        last = m.capturedEnd();
    }
    expanded += text.mid(last);
    return split(expanded);
}
