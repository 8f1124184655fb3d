/*
 * Answers small questions about registry data, each by reading one value through lookUp. Most
 * functions return a neutral result (false, 0 or empty text) for a null key without running a
 * query, and textOf and intOf do the same for a null answer, so callers cannot tell a missing row
 * from a stored 0 or empty text. Registration numbers, deadlines and remaining days are computed
 * by SQL routines; Dialect supplies the date conversion, quoting and row limits that differ
 * between databases.
 */
#include "registry/model/base/IktFunc.h"

#include "common/model/base/DataModuleOn.h"
#include "platform/data/Dialect.h"

#include <QSqlDatabase>

namespace {

bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// The first row's column, Null when there is none or the connection is closed.
QVariant lookUp(const QSqlDatabase &db, const QString &sql, const QString &column, const QVariantList &binds)
{
    return RunSQLOn(db, sql, column, binds);
}

QString textOf(const QVariant &v)
{
    return isNull(v) ? QString() : v.toString();
}

int intOf(const QVariant &v)
{
    return isNull(v) ? 0 : v.toInt();
}

// The catalogue's spelling of the column, empty when the table has none.
QString catalogueName(const QList<CatalogColumn> &columns, const QString &name)
{
    // The comparison ignores case but returns the catalogue's own spelling, because a quoted
    // identifier can be case-sensitive in the database.
    for (const CatalogColumn &c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return c.name;
    return QString();
}

} // namespace

bool IktIsOnkormanyzat(const QSqlDatabase &db, const QVariant &ev)
{
    if (isNull(ev))
        return false;
    const QVariant v = lookUp(db, QStringLiteral("SELECT IktisOnkormanyzat(?) AS onkorm"), QStringLiteral("onkorm"),
                              {ev});
    return !isNull(v) && v.toInt() != 0;
}

bool IsLezartEv(const QSqlDatabase &db, const QVariant &ev)
{
    if (isNull(ev))
        return false;
    // The outer select gives a row only for a year present in IktEvek; a year found in IktEvzaras
    // alone yields no row and counts as open.
    const QVariant v = lookUp(
        db,
        QStringLiteral("SELECT (SELECT COUNT(Z.IktLezartEv) FROM IktEvzaras Z WHERE Z.IktLezartEv = E.IKtEv) "
                       "AS lezart FROM IktEvek E WHERE E.IKtEv = ?"),
        QStringLiteral("lezart"), {ev});
    return intOf(v) > 0;
}

QString GetIktatoszam(const QSqlDatabase &db, const QVariant &iktAlszamID)
{
    if (isNull(iktAlszamID))
        return QString();
    return textOf(lookUp(db, QStringLiteral("SELECT IKTiktatoszam_osszerak(?) AS iktatoszam"),
                         QStringLiteral("iktatoszam"), {iktAlszamID}));
}

QString GetFoszamIktatoszam(const QSqlDatabase &db, const QVariant &iktFoszamID)
{
    if (isNull(iktFoszamID))
        return QString();
    return textOf(lookUp(db, QStringLiteral("SELECT iktatoFoszam_osszerak(?) AS iktatoszam"),
                         QStringLiteral("iktatoszam"), {iktFoszamID}));
}

QDateTime GetHatarido(const QSqlDatabase &db, const QVariant &elintIdoID, const QDate &kezdet)
{
    // Without a deadline kind, a valid start date or an open connection the result is the current
    // moment, time of day included, whereas a computed deadline is at midnight.
    if (isNull(elintIdoID) || !kezdet.isValid() || !db.isOpen())
        return QDateTime::currentDateTime();
    const Dialect &d = Dialect::of(db);
    const QVariant v = lookUp(db, QStringLiteral("SELECT Ikthatarido(?, ?) AS hatarido"), QStringLiteral("hatarido"),
                              {elintIdoID, d.dateTimeToSql(QDateTime(kezdet, QTime(0, 0)))});
    const QDate hatarido = isNull(v) ? QDate() : d.dateFromSql(v);
    // A null or unreadable answer from the routine falls back to the current moment too, so the
    // caller always receives a valid date.
    return hatarido.isValid() ? QDateTime(hatarido, QTime(0, 0)) : QDateTime::currentDateTime();
}

int GetHatralevoNap(const QSqlDatabase &db, const QVariant &elintIdoID, const QDate &erkezes, const QDate &hatarido,
                    const QDate &iktatasDatuma)
{
    if (isNull(elintIdoID) || !db.isOpen())
        return 0;
    const Dialect &d = Dialect::of(db);
    // An invalid date is bound as null rather than left out, so the four arguments keep their
    // positions.
    const auto day = [&d](const QDate &date) {
        return date.isValid() ? d.dateTimeToSql(QDateTime(date, QTime(0, 0))) : QVariant();
    };
    return intOf(lookUp(db, QStringLiteral("SELECT GetIrFoszamhatralevonap(?, ?, ?, ?) AS hatralevonap"),
                        QStringLiteral("hatralevonap"), {elintIdoID, day(erkezes), day(hatarido), day(iktatasDatuma)}));
}

int GetAlapertelmezettID(const QSqlDatabase &db, const QString &idColumn, const QString &table)
{
    // Table and column names cannot be bound as parameters. The table must therefore begin with
    // Ikt, in any case, and both columns must be found in its catalogue before they are quoted
    // into the statement; otherwise the result is 0.
    if (!db.isOpen() || !table.startsWith(QLatin1String("Ikt"), Qt::CaseInsensitive))
        return 0;
    // Copying a QSqlDatabase copies only the handle, so this still works on the caller's
    // connection.
    QSqlDatabase connection = db;
    const Dialect &d = Dialect::of(connection);
    QList<CatalogColumn> columns;
    if (!d.tableColumns(connection, table, &columns))
        return 0;
    const QString id = catalogueName(columns, idColumn);
    const QString mark = catalogueName(columns, QStringLiteral("Alapertelmezett"));
    if (id.isEmpty() || mark.isEmpty())
        return 0;
    const QString from = QStringLiteral(" AS ID FROM ") + d.quoteIdentifier(table);
    // The marked row with the smallest key wins: with keys 3, 5 and 8, of which 5 and 8 are
    // marked, the result is 5.
    QVariant v = lookUp(db,
                        QStringLiteral("SELECT ") + d.quoteIdentifier(id) + from + QStringLiteral(" WHERE ")
                            + d.quoteIdentifier(mark) + QStringLiteral(" = 1 ORDER BY ") + d.quoteIdentifier(id),
                        QStringLiteral("ID"), {});
    // With no row marked, the smallest key of the table is taken, 3 in the same example; an empty
    // table gives 0.
    if (isNull(v))
        v = lookUp(db,
                   d.limit(QStringLiteral("SELECT ") + d.quoteIdentifier(id) + from + QStringLiteral(" ORDER BY ")
                               + d.quoteIdentifier(id),
                           1),
                   QStringLiteral("ID"), {});
    return intOf(v);
}

int GetIrattariJelEv(const QSqlDatabase &db, const QVariant &irattariJelID)
{
    if (isNull(irattariJelID))
        return 0;
    return intOf(lookUp(db, QStringLiteral("SELECT ev AS Ev FROM IktIrattariJel WHERE ID = ?"), QStringLiteral("Ev"),
                        {irattariJelID}));
}

QString GetUgytipusMegnevezes(const QSqlDatabase &db, const QVariant &ugytipusID)
{
    if (isNull(ugytipusID))
        return QString();
    return textOf(lookUp(db, QStringLiteral("SELECT Megnevezes FROM IktUgyTipus WHERE ID = ?"),
                         QStringLiteral("Megnevezes"), {ugytipusID}));
}

int GetUgytipusByAdonem(const QSqlDatabase &db, const QVariant &anKod)
{
    // Unlike the other lookups, a null code does not end the search here: it is looked up as the
    // code 0.
    const QString kod = isNull(anKod) ? QStringLiteral("0") : anKod.toString();
    const QVariant adonem = lookUp(db, QStringLiteral("SELECT AdonemID FROM Iktadonem WHERE AN_KOD = ?"),
                                   QStringLiteral("AdonemID"), {kod});
    if (isNull(adonem))
        return 0;
    // Several case types may carry the same RevexaID; the order makes the lowest ID the one that
    // is read.
    return intOf(lookUp(db, QStringLiteral("SELECT ID FROM IktUgyTipus WHERE RevexaID = ? ORDER BY ID"),
                        QStringLiteral("ID"), {adonem}));
}

QString GetAdatlapSorMegnevezes(const QSqlDatabase &db, const QString &fieldName, int ev)
{
    if (!db.isOpen())
        return QString();
    const Dialect &d = Dialect::of(db);
    // The percent sign in front lets the name match anywhere within fieldname, not only at its
    // beginning.
    const QString pattern = QLatin1Char('%') + Dialect::likePrefixPattern(fieldName);
    const QString match = d.likeCIPrefixBound(QStringLiteral("fieldname"), QStringLiteral("?"));
    QVariant v = lookUp(db,
                        d.limit(QStringLiteral("SELECT Megnevezes FROM IKTAAdatlapsorok WHERE ") + match
                                    + QStringLiteral(" AND IFEv = ? ORDER BY ID"),
                                1),
                        QStringLiteral("Megnevezes"), {pattern, ev});
    // When the asked year has no name for the field, the year condition is dropped and the
    // earliest year's row is used: with rows for 2020 and 2022, asking for 2023 gives the one of
    // 2020.
    if (isNull(v))
        v = lookUp(db,
                   d.limit(QStringLiteral("SELECT Megnevezes FROM IKTAAdatlapsorok WHERE ") + match
                               + QStringLiteral(" ORDER BY IFEv, ID"),
                           1),
                   QStringLiteral("Megnevezes"), {pattern});
    return textOf(v);
}

QString GetKozosNevTeljesCim(const QSqlDatabase &db, const QVariant &kozosID)
{
    if (isNull(kozosID))
        return QString();
    return textOf(lookUp(db, QStringLiteral("SELECT CT.NevTeljesCim FROM IktCimView CT WHERE CT.KozosID = ?"),
                         QStringLiteral("NevTeljesCim"), {kozosID}));
}
