#include "welfare/model/statistics/OsapService.h"
#include "common/model/base/DatabaseErrorText.h"

#include "database/Routines.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const char *const osapTablaKodok[OsapTablakSzama] = {"A.1_", "A.2_", "A.3a", "A.3b", "A.4a",
                                                     "A.4b", "A.4c", "A.5_", "A.6_", "A.7_"};

// The year's bounds as bound values: its first day, its last day and the next year's first.
struct OsapEvHatar {
    QVariant jan01, dec31, kovetkezo;
};

OsapEvHatar osapEvHatar(const Dialect &d)
{
    const auto at = [&d](int y, int m, int n) { return d.dateTimeToSql(QDateTime(QDate(y, m, n), QTime(0, 0))); };
    return {at(OsapStatEv, 1, 1), at(OsapStatEv, 12, 31), at(OsapStatEv + 1, 1, 1)};
}

// The cell codes of a table are Tipus 'A' with Oszlop starting with the code's last three
// characters.
QString osapTablaFeltetel()
{
    return QStringLiteral("Tipus = 'A' AND substr(Oszlop, 1, 3) = ?");
}

QVariant osapTablaParam(int tabla)
{
    return Osap::TablaKod(tabla).mid(1);
}

// Runs a statement prepared once per connection; a failure stops the call with the engine's
// message and error number.
QList<QVariantList> osapSorokFuttat(RoutineCall &c, const QString &sql, const QVariantList &binds)
{
    try {
        return runRows(c.db(), sql, binds);
    } catch (const DatasetError &e) {
        throw RoutineError(e.code(), e.message());
    }
}

// A run's values of measures 1-5 by group, computed once at its start (one grouped statement
// per measure): its row calls read them rather than each reading its groups' grants and items
// again. Only a run makes it; a call without it computes its row's cells alone.
const QString osapCsoportErtekTabla = QStringLiteral("temp_OsapCsoportErtek");

// A statement with its bound values.
struct OsapSorIras {
    QString sql;
    QVariantList binds;
};

// The statements that fill the run's values, one per measure.
QList<OsapSorIras> osapCsoportErtekToltes(const Dialect &d)
{
    const OsapEvHatar ev = osapEvHatar(d);
    // Counts as the money column holds them.
    const QString egy = d.currencyLiteral(Currency::fromInt(1));
    const QString be = QStringLiteral("INSERT INTO %1 (BesorolasID, Mertek, Ertek) ").arg(osapCsoportErtekTabla);
    const QString felvetelek = QStringLiteral(" FROM EllJogcimBesorolas B JOIN EllFelvetel F ON F.EllFormaID = "
                                              "B.EllFormaID AND F.JogcimID = B.JogcimID WHERE ");
    // In force at some time of the year, or still on its last day.
    const QString ervenyes = be + QStringLiteral("SELECT B.BesorolasID, %1, COUNT(DISTINCT F.UgyfelID) * %2")
        + felvetelek
        + QStringLiteral("F.FelvetelDatuma < ? AND (F.MegszunesDatuma IS NULL OR F.MegszunesDatuma >= ?) "
                         "GROUP BY B.BesorolasID");
    return {
        {ervenyes.arg(1).arg(egy), {ev.kovetkezo, ev.jan01}},
        {ervenyes.arg(2).arg(egy), {ev.kovetkezo, ev.dec31}},
        {be + QStringLiteral("SELECT B.BesorolasID, 3, COUNT(*) * %1").arg(egy) + felvetelek
             + QStringLiteral("F.FelvetelDatuma >= ? AND F.FelvetelDatuma < ? GROUP BY B.BesorolasID"),
         {ev.jan01, ev.kovetkezo}},
        {be
             + QStringLiteral("SELECT B.BesorolasID, 4, SUM(P.UtalasOsszeg) FROM PugyPenzugy P JOIN EllFelvetel F ON "
                              "F.FelvetelID = P.FelvetelID JOIN EllJogcimBesorolas B ON B.EllFormaID = F.EllFormaID "
                              "AND B.JogcimID = F.JogcimID WHERE P.Fizetve = 'F' AND P.Torolve = 0 AND "
                              "P.UtalasDatum >= ? AND P.UtalasDatum < ? GROUP BY B.BesorolasID"),
         {ev.jan01, ev.kovetkezo}},
        {be
             + QStringLiteral("SELECT B.BesorolasID, 5, COUNT(*) * %1 FROM EllJogcimBesorolas B JOIN EllKerelem K ON "
                              "K.EllFormaID = B.EllFormaID AND K.JogcimID = B.JogcimID WHERE K.BeadasDatuma >= ? AND "
                              "K.BeadasDatuma < ? GROUP BY B.BesorolasID")
                   .arg(egy),
         {ev.jan01, ev.kovetkezo}},
    };
}

// Runs a statement that makes or drops the run's values, not prepared: PostgreSQL cannot
// prepare DDL. The catalogue is kept: no dataset reads this table.
void osapDdl(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DatabaseError(Dialect::of(db), q.lastError());
}

// One statement writes a row's cells: each cell's value by its measure over its group (its
// job class for the staff), found from the group's titles, so each reads only its grants, or
// read from the run's values. A group without anything counted gets 0.
OsapSorIras osapSorIras(const Dialect &d, const QVariant &sorKod, bool futasErtekei)
{
    const QString egy = d.currencyLiteral(Currency::fromInt(1));
    // The staff by job class, and the row's cells.
    const QString ugyintezok = QStringLiteral("(SELECT COUNT(*) * %1 FROM Dolgozo WHERE TipusID = 1 AND Aktiv = 1 AND "
                                              "KshMunkakor = osap.BesorolasID)")
                                   .arg(egy);
    const QString sorCellai = QStringLiteral(" END WHERE Tipus = 'A' AND substr(Oszlop, 1, 5) = ?");
    if (futasErtekei)
        return {QStringLiteral("UPDATE osap SET Ertek = CASE WHEN Mertek = 6 THEN %1 WHEN Mertek BETWEEN 1 AND 5 THEN "
                               "COALESCE((SELECT E.Ertek FROM %2 E WHERE E.BesorolasID = osap.BesorolasID AND "
                               "E.Mertek = osap.Mertek), 0)")
                        .arg(ugyintezok, osapCsoportErtekTabla)
                    + sorCellai,
                {sorKod}};
    const OsapEvHatar ev = osapEvHatar(d);
    // CROSS JOIN keeps SQLite's order: the group's titles, then their grants.
    const QString felvetelek = QStringLiteral(" FROM EllJogcimBesorolas B CROSS JOIN EllFelvetel F WHERE "
                                              "B.BesorolasID = osap.BesorolasID AND F.EllFormaID = B.EllFormaID AND "
                                              "F.JogcimID = B.JogcimID ");
    // In force at some time of the year, or still on its last day.
    const QString ervenyes = QStringLiteral("(SELECT COUNT(DISTINCT F.UgyfelID) * %1%2AND F.FelvetelDatuma < ? AND "
                                            "(F.MegszunesDatuma IS NULL OR F.MegszunesDatuma >= ?))")
                                 .arg(egy, felvetelek);
    const QString sql =
        QStringLiteral("UPDATE osap SET Ertek = CASE Mertek WHEN 1 THEN %1 WHEN 2 THEN %1 "
                       // Counts add up per title: each title's are found by its index.
                       "WHEN 3 THEN (SELECT COALESCE(SUM((SELECT COUNT(*) FROM EllFelvetel F WHERE F.EllFormaID = "
                       "B.EllFormaID AND F.JogcimID = B.JogcimID AND F.FelvetelDatuma >= ? AND F.FelvetelDatuma < ?)), "
                       "0) * %2 FROM EllJogcimBesorolas B WHERE B.BesorolasID = osap.BesorolasID) "
                       // The group's grants lead and their items are found by grant.
                       "WHEN 4 THEN (SELECT COALESCE(SUM(P.UtalasOsszeg), 0) FROM EllJogcimBesorolas B CROSS JOIN "
                       "EllFelvetel F CROSS JOIN PugyPenzugy P WHERE B.BesorolasID = osap.BesorolasID AND "
                       "F.EllFormaID = B.EllFormaID AND F.JogcimID = B.JogcimID AND P.FelvetelID = F.FelvetelID AND "
                       "P.Fizetve = 'F' AND P.Torolve = 0 AND P.UtalasDatum >= ? AND P.UtalasDatum < ?) "
                       "WHEN 5 THEN (SELECT COALESCE(SUM((SELECT COUNT(*) FROM EllKerelem K WHERE K.EllFormaID = "
                       "B.EllFormaID AND K.JogcimID = B.JogcimID AND K.BeadasDatuma >= ? AND K.BeadasDatuma < ?)), 0) "
                       "* %2 FROM EllJogcimBesorolas B WHERE B.BesorolasID = osap.BesorolasID) WHEN 6 THEN %3")
            .arg(ervenyes, egy, ugyintezok)
        + sorCellai;
    return {sql,
            {ev.kovetkezo, ev.jan01, ev.kovetkezo, ev.dec31, ev.jan01, ev.kovetkezo, ev.jan01, ev.kovetkezo, ev.jan01,
             ev.kovetkezo, sorKod}};
}

int osapStatisztika(RoutineCall &c, int tabla, int sor)
{
    if (tabla < 1 || tabla > OsapTablakSzama)
        throw RoutineError(0, QStringLiteral("Nincs %1. tábla.").arg(tabla));
    const QVariant kod = osapTablaParam(tabla);
    // The table's cells in code order, read once: its rows are their distinct row numbers.
    const QList<QVariantList> cellak = osapSorokFuttat(
        c, QStringLiteral("SELECT Oszlop, Mertek, BesorolasID FROM osap WHERE ") + osapTablaFeltetel()
               + QStringLiteral(" ORDER BY Oszlop"),
        {kod});
    if (sor == 0) {
        if (cellak.isEmpty())
            throw RoutineError(0, QStringLiteral("A(z) %1. tábla cellái nincsenek megadva.").arg(tabla));
        return 0;
    }
    QStringList sorok;
    for (const QVariantList &cella : cellak) {
        const QString s = cella.at(0).toString().mid(3, 2);
        if (!sorok.contains(s))
            sorok << s;
    }
    sorok.sort();
    if (sor < 1 || sor > sorok.size())
        return 1;
    const QString sorKod = kod.toString() + sorok.at(sor - 1);
    for (const QVariantList &cella : cellak)
        if (cella.at(0).toString().startsWith(sorKod) && (cella.at(1).isNull() || cella.at(2).isNull()))
            throw RoutineError(0, QStringLiteral("A(z) A%1 cella számítási módja nincs megadva.")
                                      .arg(cella.at(0).toString()));
    const bool futasErtekei = !c.value(c.dialect().tempTableExists(), {osapCsoportErtekTabla}).isNull();
    const OsapSorIras iras = osapSorIras(c.dialect(), sorKod, futasErtekei);
    osapSorokFuttat(c, iras.sql, iras.binds);
    return 0;
}

int osapStatProgress(RoutineCall &c, int tabla)
{
    c.result().columns = {QStringLiteral("R")};
    c.result().rows = {{c.value(QStringLiteral("SELECT COUNT(DISTINCT substr(Oszlop, 4, 2)) FROM osap WHERE ")
                                    + osapTablaFeltetel(),
                                {osapTablaParam(tabla)})
                            .toInt()}};
    return 0;
}

QString osapSorok(const QList<QVariantList> &rows)
{
    QString out;
    for (const QVariantList &r : rows)
        out += QStringLiteral("  - ") + r.at(0).toString() + QStringLiteral("\r\n");
    return out;
}

} // namespace

QStringList Osap::TablaNevek()
{
    return {
        QStringLiteral("A.1. Ellátottak számának változása"),
        QStringLiteral("A.2. Egyes ellátások tárgyévi adatai"),
        QStringLiteral("A.3/a.Tárgyév DECEMBER31-én rendszeres gyermekvédelmi kedvezményre jogosult gyermekek száma "
                       "életkor szerint"),
        QStringLiteral("A.3/b.Tárgyév DECEMBER31-én rendszeres gyermekvédelmi kedvezményre jogosult CSALÁDOK száma a "
                       "gyermekek száma szerint"),
        QStringLiteral("A.4/a. Rászorultságtól függő egyéb ellátások tárgyévi összesített adatai"),
        QStringLiteral("A.4/b. A települési támogatás (Szt. 45. §) tárgyévi összesített adatai"),
        QStringLiteral("A.4/c. A települési támogatáson kívüli egyéb önkormányzati támogatások tárgyévi összesített "
                       "adatai"),
        QStringLiteral("A.5.Tárgyév DECEMBER31-én rendszeres gyermekvédelmi kedvezményre jogosult személyek száma az "
                       "egyfőre jutó családi jövedelem szerint a jogosultság megállapításakor"),
        QStringLiteral("A.6. A lakáscélú támogatás tárgyévi adatai"),
        QStringLiteral("A.7. Tárgyév DECEMBER 31-én a szociális ügyintézők száma\t"),
    };
}

QString Osap::TablaKod(int tabla)
{
    return tabla >= 1 && tabla <= OsapTablakSzama ? QString::fromLatin1(osapTablaKodok[tabla - 1]) : QString();
}

Osap::CellaKod Osap::Bont(const QString &kod)
{
    CellaKod k;
    k.Tabla = kod.left(4);
    if (k.Tabla.size() == 4 && k.Tabla.at(3) == u'_')
        k.Tabla.chop(1);
    k.Sor = kod.mid(4, 2);
    k.Oszlop = kod.mid(6, 1);
    return k;
}

OsapService::OsapService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

void OsapService::AutomatikusBesorolasTorles() const
{
    runStatement(m_db, QStringLiteral("DELETE FROM EllJogcimBesorolas WHERE BesorolasID IN "
                                      "(SELECT BesorolasID FROM EllBesorolas WHERE Kell = 1)"));
}

void OsapService::ErtekekTorlese() const
{
    runStatement(m_db, QStringLiteral("UPDATE osap SET Ertek = NULL"));
}

QString OsapService::BesorolatlanJogcimek() const
{
    const Dialect &d = Dialect::of(m_db);
    const OsapEvHatar ev = osapEvHatar(d);
    const QString szoveg = d.concat({QStringLiteral("E.EllForma"), QStringLiteral("' - '"), QStringLiteral("J.Jogcim")});
    return osapSorok(runRows(
        m_db,
        QStringLiteral(
            "SELECT %1 FROM EllJogcim J JOIN EllForma E ON E.EllFormaID = J.EllFormaID "
            "WHERE J.Aktiv = 1 AND E.Aktiv = 1 "
            "AND (EXISTS (SELECT 1 FROM EllFelvetel F WHERE F.EllFormaID = J.EllFormaID AND F.JogcimID = J.JogcimID "
            "AND F.FelvetelDatuma < ? AND (F.MegszunesDatuma IS NULL OR F.MegszunesDatuma >= ?)) "
            "OR EXISTS (SELECT 1 FROM EllKerelem K WHERE K.EllFormaID = J.EllFormaID AND K.JogcimID = J.JogcimID "
            "AND K.BeadasDatuma >= ? AND K.BeadasDatuma < ?)) "
            "AND NOT EXISTS (SELECT 1 FROM EllJogcimBesorolas JB JOIN EllBesorolas B ON B.BesorolasID = JB.BesorolasID "
            "WHERE JB.EllFormaID = J.EllFormaID AND JB.JogcimID = J.JogcimID AND B.Kell = 0 "
            "AND (B.dbtipus IS NULL OR B.dbtipus = 0)) ORDER BY %2")
            .arg(szoveg, d.collateHu(szoveg)),
        {ev.kovetkezo, ev.jan01, ev.jan01, ev.kovetkezo}));
}

QString OsapService::UresBesorolasok() const
{
    const Dialect &d = Dialect::of(m_db);
    return osapSorok(runRows(m_db, QStringLiteral("SELECT B.Besorolas FROM EllBesorolas B WHERE B.Kell = 0 "
                                                  "AND (B.dbtipus IS NULL OR B.dbtipus = 0) AND NOT EXISTS "
                                                  "(SELECT 1 FROM EllJogcimBesorolas JB WHERE JB.BesorolasID = "
                                                  "B.BesorolasID) ORDER BY %1")
                                       .arg(d.collateHu(QStringLiteral("B.Besorolas")))));
}

int OsapService::StatProgress(int tabla) const
{
    const RoutineResult r = StatProgressRutin(m_db, tabla);
    r.throwIfFailed();
    return r.rows.rows.isEmpty() ? 0 : r.rows.rows.first().first().toInt();
}

OsapFutas OsapService::Szamitas(const QList<int> &tablak, const std::function<void(int, int)> &progress) const
{
    // One transaction for the run: a failed call undoes the whole run; a call that returns
    // non-zero undoes only its own writes (each call runs under a savepoint of its own).
    // The run's values by group are made inside it, so a failed run leaves none behind.
    OsapFutas futas;
    runInTransaction(m_db, [&] {
        const Dialect &d = Dialect::of(m_db);
        if (!runScalar(m_db, d.tempTableExists(), {osapCsoportErtekTabla}).isNull())
            osapDdl(m_db, QStringLiteral("DROP TABLE ") + osapCsoportErtekTabla);
        osapDdl(m_db, d.createTempTable(osapCsoportErtekTabla,
                                        QStringLiteral("BesorolasID INTEGER NOT NULL, Mertek INTEGER NOT NULL, "
                                                       "Ertek %1, PRIMARY KEY (BesorolasID, Mertek)")
                                            .arg(d.columnType(FieldKind::Currency))));
        for (const OsapSorIras &t : osapCsoportErtekToltes(d))
            runStatement(m_db, t.sql, t.binds);
        futas = szamitasFut(tablak, progress);
        osapDdl(m_db, QStringLiteral("DROP TABLE ") + osapCsoportErtekTabla);
    });
    return futas;
}

OsapFutas OsapService::szamitasFut(const QList<int> &tablak, const std::function<void(int, int)> &progress) const
{
    OsapFutas futas;
    QList<int> sorok;
    for (int t : tablak) {
        sorok << StatProgress(t);
        futas.Maximum += sorok.last() + 1;
    }
    int pos = 0;
    if (progress)
        progress(futas.Maximum, pos);
    const auto hiv = [&](int tabla, int sor) {
        const RoutineResult r = SorSzamitas ? SorSzamitas(m_db, tabla, sor) : Statisztika2016(m_db, tabla, sor);
        if (!r.ok() && !r.message.isEmpty())
            throw DatasetError(r.message, r.code);
        if (progress)
            progress(futas.Maximum, ++pos);
        return r.code;
    };
    for (qsizetype i = 0; i < tablak.size(); ++i) {
        bool rendben = true;
        for (int s = 1; s <= sorok.at(i) && rendben; ++s)
            rendben = hiv(tablak.at(i), s) == 0;
        if (rendben)
            rendben = hiv(tablak.at(i), 0) == 0;
        if (!rendben)
            futas.Megszakadt << tablak.at(i);
    }
    return futas;
}

RoutineResult Statisztika2016(const QSqlDatabase &db, int tabla, int sor)
{
    return RoutineRegistry::run(db, QStringLiteral("Statisztika2016"),
                                [&](RoutineCall &c) { return osapStatisztika(c, tabla, sor); });
}

RoutineResult StatProgressRutin(const QSqlDatabase &db, int tabla)
{
    return RoutineRegistry::run(db, QStringLiteral("stat_progress"),
                                [&](RoutineCall &c) { return osapStatProgress(c, tabla); });
}

void registerOsapRoutines()
{
    RoutineRegistry &r = RoutineRegistry::instance();
    r.add(QStringLiteral("Statisztika2016"), [](RoutineCall &c) {
        return osapStatisztika(c, c.param(QStringLiteral("TABLA")).toInt(), c.param(QStringLiteral("SOR")).toInt());
    });
    r.setParameters(QStringLiteral("Statisztika2016"), {QStringLiteral("TABLA"), QStringLiteral("SOR")});
    r.add(QStringLiteral("stat_progress"),
          [](RoutineCall &c) { return osapStatProgress(c, c.param(QStringLiteral("TABLA")).toInt()); });
    r.setParameters(QStringLiteral("stat_progress"), {QStringLiteral("TABLA")});
}
