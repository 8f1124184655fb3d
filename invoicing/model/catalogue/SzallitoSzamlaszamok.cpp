/*
 * Keeps a supplier's further bank accounts in a temporary table while they are being edited. A
 * window takes its table name from TablaNev, creates the table with Letrehoz, then loads, saves
 * and drops it through SzlaSzallitoSzamlaszamaiMove, all on one connection, because a temporary
 * table is visible only there. TovabbiSzamlaHiba checks an account number against the primary
 * account and the table's rows. The table name becomes part of the SQL text, so the functions that
 * run statements on it test it with IsTablaNev first; ListSql leaves that to its caller.
 */
#include "invoicing/model/catalogue/SzallitoSzamlaszamok.h"

#include "common/model/lib/CommFunc.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace SzallitoSzamlaszamok {

namespace {

// IsTablaNev spells this prefix out again in its pattern: change both together, or the names
// TablaNev makes are refused.
const QString Elotag = QStringLiteral("temp_szlaszallitoszamlaszamaitmp_");

} // namespace

QString TablaNev(qint64 token)
{
    return Elotag + QString::number(token);
}

// Tokens such as 0 or 123 give an accepted name; a negative one (because of its minus sign) or one
// of 19 digits does not.
bool IsTablaNev(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^temp_szlaszallitoszamlaszamaitmp_[0-9]{1,18}$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(name).hasMatch();
}

void Letrehoz(const QSqlDatabase &db, const QString &table)
{
    if (!IsTablaNev(table))
        throw DatasetError(QStringLiteral("Hibás ideiglenes táblanév: %1").arg(table));
    const Dialect &d = Dialect::of(db);
    const QString sql = d.createTempTable(
        table,
        QStringLiteral("SzamlaszamID %1, SzallitoBank %2, SzamlaSzam %3 NOT NULL")
            .arg(d.autoIncrementKey(), d.columnType(FieldKind::String, 50), d.columnType(FieldKind::String, 26)));
    // A table this connection made before stays.
    if (runStatement(db, d.tempTableExists(), {table}).next())
        return;
    runStatement(db, sql);
}

QString ListSql(const QString &table)
{
    return QStringLiteral("SELECT SzamlaszamID, SzallitoBank, SzamlaSzam FROM %1 ORDER BY SzamlaszamID").arg(table);
}

int SzlaSzallitoSzamlaszamaiMove(const QSqlDatabase &db, const QString &sztable, const QVariant &nSzallitoID,
                                 int nState)
{
    if (!IsTablaNev(sztable))
        return HibasTablaNev;
    const qint64 szallito = nSzallitoID.isNull() ? 0 : nSzallitoID.toLongLong();
    try {
        switch (nState) {
        case Betolt:
            runInTransaction(db, [&] {
                // The old rows go even when there is no supplier to load, so a new supplier starts
                // with an empty table.
                runStatement(db, QStringLiteral("DELETE FROM %1").arg(sztable));
                // Inserting in the order of the stored keys makes SzamlaszamID ascend the same
                // way, and ListSql sorts by it.
                if (szallito > 0)
                    runStatement(db,
                                 QStringLiteral("INSERT INTO %1 (SzallitoBank, SzamlaSzam) SELECT SzallitoBank, "
                                                "Szamlaszam FROM SzlaSzallitoSzamlaszami WHERE SzallitoID = ? "
                                                "ORDER BY SzallitoSzamlaszamiID")
                                     .arg(sztable),
                                 {szallito});
            });
            return 0;
        case Ment:
            // Tested before the DELETE: rows written without a supplier key would belong to
            // nobody.
            if (szallito <= 0)
                return NincsSzallito;
            // The delete and the insert share one transaction, so the stored accounts are replaced
            // as a whole or stay as they were.
            runInTransaction(db, [&] {
                runStatement(db, QStringLiteral("DELETE FROM SzlaSzallitoSzamlaszami WHERE SzallitoID = ?"),
                             {szallito});
                runStatement(
                    db,
                    QStringLiteral("INSERT INTO SzlaSzallitoSzamlaszami (SzallitoID, SzallitoBank, Szamlaszam) "
                                   "SELECT ?, SzallitoBank, SzamlaSzam FROM %1 ORDER BY SzamlaszamID")
                        .arg(sztable),
                    {szallito});
            });
            return 0;
        case Befejez: runStatement(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(sztable)); return 0;
        default: return HibasAllapot;
        }
    } catch (const DatasetError &) {
        return AdatbazisHiba;
    }
}

QString Tisztitott(const QString &szamlaszam)
{
    return removeWhiteChars(szamlaszam).remove(QLatin1Char('-'));
}

QString TovabbiSzamlaHiba(const QSqlDatabase &db, const QString &table, const QString &szamlaszam,
                          const QString &elsodleges, const QVariant &kihagyottID)
{
    const QString szam = Tisztitott(szamlaszam);
    // Both sides are cleaned, so "1234-5678" equals "1234 5678". An empty number skips this test;
    // otherwise it would match an empty primary account.
    if (!szam.isEmpty() && szam == Tisztitott(elsodleges))
        return QStringLiteral("Ez a számlaszám már szerepel, mint elsődleges számlaszám!");
    if (!IsTablaNev(table))
        throw DatasetError(QStringLiteral("Hibás ideiglenes táblanév: %1").arg(table));
    // 0 means that no row is left out, as for an account not yet in the table.
    const qint64 kihagyott = kihagyottID.isNull() ? 0 : kihagyottID.toLongLong();
    QSqlQuery q = runStatement(db, QStringLiteral("SELECT SzamlaszamID, SzamlaSzam FROM %1").arg(table));
    while (q.next()) {
        if (kihagyott != 0 && q.value(0).toLongLong() == kihagyott)
            continue;
        if (Tisztitott(q.value(1).toString()) == szam)
            return QStringLiteral("Ez a számlaszám már szerepel a táblázatban!");
    }
    return {};
}

} // namespace SzallitoSzamlaszamok
