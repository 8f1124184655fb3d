/*
 * Keeps the ticks of the benefit selection in a temporary table and turns them into a query
 * condition. A caller takes a name from jogcimTmpNev, creates the table, and passes that name and
 * the same connection to the other functions, since another connection does not see the table. The
 * lists are read from it, ticks are written straight back, and feltetel refers to it by name. It
 * must therefore exist until the query built with that condition has run.
 */
#include "welfare/model/lists/FrameEllatasService.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

namespace FrameEllatas {

namespace {

// Undoes the replacement made in the SELECT of jogcimek: -99999 becomes -1 again and any other id
// passes unchanged. Without it, the update of that title would match no row.
int ellatasToDb(int id)
{
    return id == JogcimMinusEgy ? -1 : id;
}

} // namespace

QString jogcimTmpNev(const QSqlDatabase &db)
{
    return Dialect::of(db).tempTableName(QStringLiteral("#JogcimTmp"), Dialect::newTempNumber());
}

void createJogcimTmp(const QSqlDatabase &db, const QString &table, int programType)
{
    const Dialect &d = Dialect::of(db);
    runUnprepared(db,
                  d.createTempTable(table,
                                    QStringLiteral("JogcimID INTEGER, Jogcim VARCHAR(80), Folyositas "
                                                   "CHAR(1), EllFormaID INTEGER, Checked SMALLINT, "
                                                   "dbtipus INTEGER")));
    // Titles of all database types are copied, and dbtipus with them, so that jogcimek and
    // kindState can filter on it. setAll, invertAll and checkedCount do not filter and work on
    // every copied row.
    runStatement(db,
                 QStringLiteral("INSERT INTO %1 (JogcimID, Jogcim, Folyositas, EllFormaID, Checked, dbtipus) "
                                "SELECT JogcimID, Jogcim, Folyositas, EllFormaID, 0, DBTipus FROM EllJogcim "
                                "WHERE EllFormaID IN (SELECT EllFormaID FROM EllForma WHERE ModulID = ?)")
                     .arg(table),
                 {programType});
}

void dropJogcimTmp(const QSqlDatabase &db, const QString &table)
{
    // A closed connection has already lost its temporary tables, and an empty name means there is
    // none to drop.
    if (!db.isOpen() || table.isEmpty())
        return;
    try {
        runUnprepared(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
    } catch (const DatasetError &) {
        // A table that cannot be dropped goes with the connection.
    }
}

QList<Tetel> ellatasok(const QSqlDatabase &db, int programType, bool csakAktiv)
{
    const Dialect &d = Dialect::of(db);
    // The second value is a switch: 0 makes the bracket true for every kind, 1 leaves the test on
    // Aktiv to decide. The rows are sorted by EllForma, though the text shown is
    // EllFormaTeljesNev.
    const auto rows = runRows(db,
                              QStringLiteral("SELECT EllFormaID, EllFormaTeljesNev FROM EllForma WHERE ModulID = ? "
                                             "AND (? = 0 OR Aktiv = 1) AND EllFormaID NOT IN (4001, 4002) "
                                             "ORDER BY %1")
                                  .arg(d.collateHu(QStringLiteral("EllForma"))),
                              {programType, csakAktiv ? 1 : 0});
    QList<Tetel> list;
    for (const auto &r : rows)
        list.append({r.at(0).toInt(), r.at(1).toString(), false});
    return list;
}

QList<Tetel> jogcimek(const QSqlDatabase &db, const QString &table, int ellFormaID)
{
    const Dialect &d = Dialect::of(db);
    const QString nev = d.concat({QStringLiteral("Jogcim"), QStringLiteral("' / '"),
                                  QStringLiteral("CASE Folyositas WHEN 'R' THEN 'Rendszeres' WHEN 'E' THEN "
                                                 "'Egyszeri' END")});
    // The table name has to be put into the text, since a name cannot be bound as a value; only
    // the kind is bound.
    const auto rows = runRows(db,
                              QStringLiteral("SELECT (CASE JogcimID WHEN -1 THEN %1 ELSE JogcimID END) AS JogcimID, "
                                             "%2 AS Jogcim, Checked FROM %3 WHERE EllFormaID = ? AND dbtipus IN (0, 2) "
                                             "ORDER BY %4")
                                  .arg(QString::number(JogcimMinusEgy), nev, table, d.collateHu(nev)),
                              {ellFormaID});
    QList<Tetel> list;
    for (const auto &r : rows)
        list.append({r.at(0).toInt(), r.at(1).toString(), r.at(2).toInt() != 0});
    return list;
}

void storeJogcim(const QSqlDatabase &db, const QString &table, int jogcimID, bool checked)
{
    runStatement(db, QStringLiteral("UPDATE %1 SET Checked = ? WHERE JogcimID = ?").arg(table),
                 {checked ? 1 : 0, ellatasToDb(jogcimID)});
}

void setAll(const QSqlDatabase &db, const QString &table, bool checked)
{
    runStatement(db, QStringLiteral("UPDATE %1 SET Checked = ?").arg(table), {checked ? 1 : 0});
}

void invertAll(const QSqlDatabase &db, const QString &table)
{
    // Each row is switched from its own old value in one statement. The CASE has no ELSE, so the
    // column must hold only 0 or 1, which is what the functions here write.
    runStatement(
        db,
        QStringLiteral("UPDATE %1 SET Checked = CASE WHEN Checked = 0 THEN 1 WHEN Checked = 1 THEN 0 END").arg(table));
}

int checkedCount(const QSqlDatabase &db, const QString &table)
{
    return runScalar(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Checked = 1").arg(table)).toInt();
}

void kindState(const QSqlDatabase &db, const QString &table, int ellFormaID, int *total, int *checked)
{
    // As ticks are 0 or 1, their sum is the number ticked: five titles with two ticked give 5 and
    // 2. SUM over no rows is NULL, which COALESCE turns into 0. Both pointers are written without
    // a test and must be valid.
    const auto rows = runRows(db,
                              QStringLiteral("SELECT COUNT(*), COALESCE(SUM(Checked), 0) FROM %1 "
                                             "WHERE EllFormaID = ? AND dbtipus IN (0, 2)")
                                  .arg(table),
                              {ellFormaID});
    *total = rows.isEmpty() ? 0 : rows.first().at(0).toInt();
    *checked = rows.isEmpty() ? 0 : rows.first().at(1).toInt();
}

// The surrounding query must name the grants F. With nothing ticked the sub-select is empty and no
// grant passes, so a caller that means "no restriction" must leave the condition out.
QString feltetel(const QString &table)
{
    return QStringLiteral("F.JogcimID in (SELECT JogcimID FROM %1 WHERE Checked=1)").arg(table);
}

} // namespace FrameEllatas
