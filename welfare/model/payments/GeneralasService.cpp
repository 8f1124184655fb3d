/*
 * Writes a month's payment items for the running grants in one go and supplies the choices and
 * count for starting such a run. Futtatas hands the conditions to the routine
 * ellTamUgyfGeneralasAll, which first reads the grants and their existing items and decides grant
 * by grant what to skip, replace or report. It then deletes the replaceable items, inserts the
 * regular ones with one statement and the one-off ones singly, and returns both counts. The
 * decisions in the loop and the SQL conditions of the writes express the same rules and have to be
 * changed together.
 */
#include "welfare/model/payments/GeneralasService.h"

#include "common/model/base/EventTable.h"
#include "welfare/model/grants/EloirasRoutines.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/DatabaseErrorText.h"
#include "platform/core/Currency.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace Generalas {

namespace {

QDate generalasElsoNap(const QDate &d)
{
    return QDate(d.year(), d.month(), 1);
}

QVariant generalasNap(const Dialect &d, const QDate &day)
{
    // Midnight makes these values fit as month limits: from the first day inclusive to the next
    // month's first day exclusive.
    return d.dateTimeToSql(QDateTime(day, QTime(0, 0)));
}

// The grants of a run: module, kind and title (0 = all), title of DBTipus 0, running in the
// month (payment started before the next month's first day, no end or an end on or after the
// month's first day). The binds in order: module, kind twice, title twice, next month, month.
const QString GeneralasFelvetelFeltetel = QStringLiteral(
    " FROM EllFelvetel F JOIN EllJogcim J ON J.JogcimID = F.JogcimID"
    " WHERE F.ModulID = ? AND (0 = ? OR F.EllFormaID = ?) AND (0 = ? OR F.JogcimID = ?) AND J.DBTipus = 0"
    " AND F.FolyositasDatum < ? AND (F.MegszunesDatuma IS NULL OR F.MegszunesDatuma >= ?)");

QVariantList generalasKotes(const Dialect &d, const Feltetel &f)
{
    // The month is cut to its first day here, so a caller may pass another day of it: 17 March
    // binds 1 April and then 1 March.
    const QDate elso = generalasElsoNap(f.Honap);
    return {f.ModulID,   f.EllFormaID, f.EllFormaID, f.JogcimID, f.JogcimID, generalasNap(d, elso.addMonths(1)),
            generalasNap(d, elso)};
}

QString generalasHonapSzoveg(const QDate &honap)
{
    return QStringLiteral("%1. %2.").arg(honap.year()).arg(honap.month(), 2, 10, QLatin1Char('0'));
}

int ellTamUgyfGeneralasAll(RoutineCall &c)
{
    const Dialect &d = c.dialect();
    Feltetel f;
    f.Honap = d.dateFromSql(c.param(QStringLiteral("DATUM")));
    // Without a valid date the run ends with code 1 before an event or an item is written.
    if (!f.Honap.isValid())
        return 1;
    f.Honap = generalasElsoNap(f.Honap);
    f.EllFormaID = c.param(QStringLiteral("ELLFORMAID"), 0).toInt();
    f.JogcimID = c.param(QStringLiteral("JOGCIMID"), 0).toInt();
    f.ModulID = c.param(QStringLiteral("MODULID"), 0).toInt();
    // A missing or different value keeps existing unpaid items, and their grants are then skipped.
    const bool elobbTorol = c.param(QStringLiteral("FIRSTDELETE"), 0).toInt() == 1;
    const QDate kovetkezo = f.Honap.addMonths(1);

    const bool naplo = EventTableExists(c.db());
    const QString esemenySql =
        QStringLiteral("INSERT INTO %1 (Datum, Esemeny, nType) VALUES (?, ?, ?)").arg(EsemenyTablaNev());
    // Without the event table the run goes on silently. The text is cut to 255 characters.
    const auto esemeny = [&](const QString &text, int tipus) {
        if (naplo)
            c.exec(esemenySql, {d.dateTimeToSql(QDateTime::currentDateTime()), text.left(255), tipus});
    };
    esemeny(QStringLiteral("Összegek csoportos felvitele: %1").arg(generalasHonapSzoveg(f.Honap)), 1);

    const QVariantList kotes = generalasKotes(d, f);
    const RowSet felvetelek = c.select(
        QStringLiteral("SELECT F.FelvetelID, F.FolyositasDatum, F.MegszunesDatuma, F.EllFormaID, F.UtalasTipusID,"
                       " F.PFelvUgyfelID, F.PFelvJogiSzemelyID, F.FelvUgyiratszam,"
                       " (SELECT U.UgyfelNev FROM SzeUgyfel U WHERE U.UgyfelID = F.UgyfelID), J.Folyositas")
            + GeneralasFelvetelFeltetel + QStringLiteral(" ORDER BY F.FelvetelID"),
        kotes);

    // The month's items of those grants, read once.
    struct GeneralasTetel {
        QString Fizetve;
        bool Egyedi = false;
        Currency Osszeg;
    };
    // The key is the grant, so one item per grant is held; a second row for the same grant would
    // replace the first.
    QHash<qint64, GeneralasTetel> tetelek;
    // The two month limits are bound first because their placeholders stand before the subselect
    // with the grant condition.
    const RowSet meglevok = c.select(
        QStringLiteral("SELECT P.FelvetelID, P.Fizetve, P.EgyediOsszeg, P.UtalasOsszeg FROM PugyPenzugy P"
                       " WHERE P.EsedekesDatum >= ? AND P.EsedekesDatum < ? AND P.FelvetelID IN (SELECT F.FelvetelID")
            + GeneralasFelvetelFeltetel + QStringLiteral(")"),
        QVariantList{generalasNap(d, f.Honap), generalasNap(d, kovetkezo)} + kotes);
    for (const QVariantList &sor : meglevok.rows)
        tetelek.insert(sor.at(0).toLongLong(),
                       {sor.at(1).toString(), sor.at(2).toInt() != 0, d.currencyFromSql(sor.at(3))});

    // The program only decides what is told and counted; the items are deleted and written by
    // one statement each over the same grants.
    QList<qint64> jeloltek;
    // These point into felvetelek.rows, which must therefore stay alive and unchanged until the
    // one-off items are written.
    QList<const QVariantList *> egyszeriek; // one-off grants: written one by one, due on their own day
    bool torlendo = false;
    int kihagyott = 0;
    for (const QVariantList &sor : felvetelek.rows) {
        const qint64 felvetel = sor.at(0).toLongLong();
        const QString nev = QStringLiteral("%1 (%2)").arg(sor.at(8).toString(), sor.at(7).toString());
        const QDate folyositas = d.dateFromSql(sor.at(1));
        // A one-off grant that started in February and has no end passes the grant condition for
        // March too, so it is dropped here, without an event and without counting as skipped.
        const bool egyszeri = sor.at(9).toString() == QStringLiteral("E");
        // A one-off grant is paid once, in the month its payment starts.
        if (egyszeri && generalasElsoNap(folyositas) != f.Honap)
            continue;
        const auto meglevo = tetelek.constFind(felvetel);
        // Whatever is not 'N' counts as paid, an empty value included. Such an item blocks the
        // grant even when existing items are to be replaced.
        if (meglevo != tetelek.cend() && meglevo->Fizetve != QStringLiteral("N")) {
            esemeny(QStringLiteral("%1: a hónap tétele már ki van fizetve, nem változik.").arg(nev), 0);
            ++kihagyott;
            continue;
        }
        if (meglevo != tetelek.cend() && !elobbTorol) {
            ++kihagyott;
            continue;
        }
        // Columns 4 to 6 are the transfer type and the two possible recipients, of which one is
        // enough. An unpaid item of such a grant stays in place, because the delete below has the
        // same condition.
        if (sor.at(4).isNull() || (sor.at(5).isNull() && sor.at(6).isNull())) {
            esemeny(QStringLiteral("%1: nincs megadva az utalás módja vagy a felvételre jogosult, az összeg nem"
                                   " került felvitelre.")
                        .arg(nev),
                    2);
            ++kihagyott;
            continue;
        }
        // The delete runs if at least one grant reaches this point with an unpaid item. Replacing
        // an individually set amount loses it, so the event records the old sum.
        if (meglevo != tetelek.cend()) {
            torlendo = true;
            if (meglevo->Egyedi)
                esemeny(QStringLiteral("%1: az egyedileg megadott összeg (%2) helyére a számított összeg került.")
                            .arg(nev, meglevo->Osszeg.format()),
                        2);
        }
        jeloltek << felvetel;
        if (egyszeri)
            egyszeriek << &sor;
    }

    // The grants that get an item: those above, in the same terms.
    const QString jelolt = GeneralasFelvetelFeltetel
        + QStringLiteral(" AND (J.Folyositas IS NULL OR J.Folyositas <> 'E' OR F.FolyositasDatum >= ?)"
                         " AND F.UtalasTipusID IS NOT NULL AND (F.PFelvUgyfelID IS NOT NULL"
                         " OR F.PFelvJogiSzemelyID IS NOT NULL)");
    // The extra limit belongs to the last placeholder of jelolt. For one-off grants it is enough
    // to ask for a start on or after the first day, since the shared condition already requires
    // one before the next month.
    const QVariantList jeloltKotes = kotes + QVariantList{generalasNap(d, f.Honap)};
    // These stand before the grant binds in the delete but after them in the insert, where the
    // check for existing items closes the condition.
    const QVariantList honapKotes{generalasNap(d, f.Honap), generalasNap(d, kovetkezo)};
    if (torlendo)
        c.exec(QStringLiteral("DELETE FROM PugyPenzugy WHERE Fizetve = 'N' AND EsedekesDatum >= ? AND"
                              " EsedekesDatum < ? AND FelvetelID IN (SELECT F.FelvetelID")
                   + jelolt + QStringLiteral(")"),
               honapKotes + jeloltKotes);
    // When set, this is called for the candidates, one-off ones included, after the delete and
    // before the first insert.
    if (BeszurasElott)
        for (qint64 felvetel : std::as_const(jeloltek))
            BeszurasElott(felvetel);

    // The amount is EllGetHaviOsszeg's: the prescription dated latest before the next month,
    // plus the supplements covering the month; an item only above 0. Regular titles in one
    // statement, due on the month's first day.
    int felvitt = 0;
    // The one-off grants are in both lists, so a longer first list means there is at least one
    // regular grant.
    if (jeloltek.size() > egyszeriek.size()) {
        // The inner join on the prescription drops a grant that has none dated before the next
        // month, so it gets no item.
        const QString osszegek = QStringLiteral(
            "SELECT F.FelvetelID,"
            " F.PFelvUgyfelID, F.PFelvJogiSzemelyID, F.UtalasTipusID, E.PenzOsszeg, E.PenznemID,"
            " COALESCE(E.kiegeszites, 0) AS Sajat,"
            " COALESCE((SELECT SUM(K.PenzOsszeg) FROM EllKiegeszites K WHERE K.FelvetelID = F.FelvetelID"
            " AND K.KiegeszitesKezdete < ? AND (K.KiegeszitesVege IS NULL OR K.KiegeszitesVege >= ?)), 0) AS Kieg"
            " FROM EllFelvetel F JOIN EllJogcim J ON J.JogcimID = F.JogcimID"
            " JOIN EllEloiras E ON E.FelvetelID = F.FelvetelID AND E.EloirasDatum = (SELECT MAX(E2.EloirasDatum)"
            " FROM EllEloiras E2 WHERE E2.FelvetelID = F.FelvetelID AND E2.EloirasDatum < ?)");
        // The amounts query has its own FROM with the prescription joined in, so only the part
        // from WHERE on is taken over. It still needs the aliases F and J.
        const QString jeloltSzuro = jelolt.mid(jelolt.indexOf(QStringLiteral(" WHERE ")));
        // The prescription's own supplement counts in the supplement total but is not added to the
        // amount. With a prescription of 30000, its own supplement of 2000 and others of 5000, the
        // item is 35000, flagged 1, with a supplement total of 7000. Without supplements both
        // columns stay NULL. The binds follow the text: due date, two supplement limits,
        // prescription limit, grant condition, month limits.
        const QSqlQuery q = c.exec(
            QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, CimzettUgyfelID,"
                           " CimzettJogiSzemelyID, UtalasPenznemID, PugyUtalasTipusID, Torolve, EgyediOsszeg, Kiegeszites,"
                           " Kiegeszitesosszege) SELECT X.FelvetelID, ?, X.PenzOsszeg + X.Kieg, 'N',"
                           " X.PFelvUgyfelID, X.PFelvJogiSzemelyID, X.PenznemID, X.UtalasTipusID, 0, 0,"
                           " CASE WHEN X.Sajat + X.Kieg > 0 THEN 1 END,"
                           " CASE WHEN X.Sajat + X.Kieg > 0 THEN X.Sajat + X.Kieg END FROM (")
                + osszegek + jeloltSzuro
                + QStringLiteral(" AND (J.Folyositas IS NULL OR J.Folyositas <> 'E')"
                                 " AND NOT EXISTS (SELECT 1 FROM PugyPenzugy P WHERE P.FelvetelID = F.FelvetelID"
                                 " AND P.EsedekesDatum >= ? AND P.EsedekesDatum < ?")
                // Only what the run keeps stops a grant: an item another run writes meanwhile
                // makes this one fail on the month's key, as a single insert would.
                + (elobbTorol ? QStringLiteral(" AND P.Fizetve <> 'N'") : QString())
                + QStringLiteral(")) X"
                                 " WHERE X.PenzOsszeg + X.Kieg > 0 ORDER BY X.FelvetelID"),
            QVariantList{generalasNap(d, f.Honap), generalasNap(d, kovetkezo), generalasNap(d, f.Honap),
                         generalasNap(d, kovetkezo)}
                + jeloltKotes + honapKotes);
        felvitt = q.numRowsAffected();
    }
    if (!egyszeriek.isEmpty()) {
        // One-off amounts come from the reader instead of the statement above, with the start of
        // payment passed along, and the item is due on that day rather than on the first of the
        // month.
        HaviOsszegOlvaso olvaso(c.db(), QString(), QString());
        QSqlQuery beszuras(c.db());
        beszuras.prepare(QStringLiteral(
            "INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, CimzettUgyfelID,"
            " CimzettJogiSzemelyID, UtalasPenznemID, PugyUtalasTipusID, Torolve, EgyediOsszeg, Kiegeszites,"
            " Kiegeszitesosszege) VALUES (?, ?, ?, 'N', ?, ?, ?, ?, 0, 0, ?, ?)"));
        for (const QVariantList *sor : std::as_const(egyszeriek)) {
            const QDate folyositas = d.dateFromSql(sor->at(1));
            HaviOsszegKeres k;
            k.FelvetelID = sor->at(0);
            k.Datum = f.Honap;
            k.FolyositasDatum = folyositas;
            k.EllFormaID = sor->at(3);
            k.MegszunesDatuma = d.dateFromSql(sor->at(2));
            const HaviOsszeg h = olvaso.Olvas(k);
            // A failed calculation ends the whole run instead of skipping the grant.
            if (h.code != 0)
                throw RoutineError(h.code, QStringLiteral("A havi összeg nem számítható: %1 (%2)")
                                               .arg(sor->at(8).toString(), sor->at(7).toString()));
            // A grant left out here adds to neither count, just like a regular one whose amount is
            // not above 0, so the two counts need not add up to the number of grants.
            if (h.PenzOsszeg <= Currency() || h.PenznemID.isNull())
                continue;
            // The nine values are bound by position and must keep the order of the placeholders.
            // Without a supplement the last two are typed NULLs, matching what the regular insert
            // leaves there.
            for (const QVariant &v : QVariantList{sor->at(0), generalasNap(d, folyositas), d.currencyToSql(h.PenzOsszeg),
                                                  sor->at(5), sor->at(6), h.PenznemID, sor->at(4),
                                                  h.Kieg != 0 ? QVariant(1) : QVariant(QMetaType::fromType<int>()),
                                                  h.Kieg != 0 ? d.currencyToSql(h.Kiegeszitesosszeg)
                                                              : QVariant(QMetaType::fromType<QString>())})
                beszuras.addBindValue(v);
            // The database's code is passed on so that HibaUzenet can tell a unique key conflict
            // from other failures.
            if (!beszuras.exec())
                throw RoutineError(d.errorCode(beszuras.lastError()), beszuras.lastError().text());
            ++felvitt;
        }
    }
    esemeny(QStringLiteral("Felvitt tételek száma: %1, kihagyott ellátások száma: %2").arg(felvitt).arg(kihagyott),
            0);
    RowSet out;
    out.columns = {QStringLiteral("Felvitt"), QStringLiteral("Kihagyott")};
    out.rows = {QVariantList{felvitt, kihagyott}};
    c.result() = out;
    return 0;
}

} // namespace

QString MindenTetel()
{
    return QStringLiteral("<Minden tétel>");
}

QList<Elem> ElemLista(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    // The leading entry has ID 0, which the grant condition reads as no restriction. The statement
    // must give the ID first and the text second.
    QList<Elem> out{{0, MindenTetel()}};
    for (const QVariantList &sor : runRows(db, sql, binds))
        out << Elem{sor.at(0).toInt(), sor.at(1).toString()};
    return out;
}

QList<Modul> Modulok(int programTipus)
{
    const Modul szoc{14, QStringLiteral("Szociálpolitika")};
    const Modul gyv{13, QStringLiteral("Gyermekvédelem")};
    // Child protection is tested first and gets its own module alone. A program paying for both
    // gets welfare as the first entry.
    const ProgramIdentity program = ProgramIdentity::ofType(programTipus);
    if (program.IsChildProtection())
        return {gyv};
    if (program.PaysBothWelfarePrograms())
        return {szoc, gyv};
    return {szoc};
}

QList<Elem> Ellatasok(const QSqlDatabase &db, int modul)
{
    const Dialect &d = Dialect::of(db);
    return ElemLista(db,
                          QStringLiteral("SELECT EllFormaID, EllFormaTeljesNev FROM EllForma WHERE Aktiv = 1"
                                         " AND ModulID = ? AND DBTipus IN (0, 2) ORDER BY %1")
                              .arg(d.collateHu(QStringLiteral("EllFormaTeljesNev"))),
                          {modul});
}

QList<Elem> Jogcimek(const QSqlDatabase &db, int ellForma)
{
    const Dialect &d = Dialect::of(db);
    // The title is shortened to 70 characters before the suffix is added, so the one-off or
    // regular mark is not cut off. The list is sorted by the finished text.
    const QString szoveg = QStringLiteral("%1 || CASE Folyositas WHEN 'E' THEN ' / Egyszeri' WHEN 'R' THEN"
                                          " ' / Rendszeres' ELSE '' END")
                               .arg(QStringLiteral("substr(Jogcim, 1, 70)"));
    return ElemLista(db,
                          QStringLiteral("SELECT JogcimID, %1 AS Szoveg FROM EllJogcim WHERE EllFormaID = ?"
                                         " AND Aktiv = 1 AND DBTipus IN (0, 2) ORDER BY %2")
                              .arg(szoveg, d.collateHu(szoveg)),
                          {ellForma});
}

int EllatasokSzama(const QSqlDatabase &db, const Feltetel &f)
{
    const Dialect &d = Dialect::of(db);
    // The condition is the one the run starts from, so grants that the run then skips, such as
    // those already paid, are counted too.
    return runScalar(db, QStringLiteral("SELECT COUNT(*) AS Elem") + GeneralasFelvetelFeltetel, generalasKotes(d, f))
        .toInt();
}

QString HibaUzenet(const RoutineResult &r)
{
    return QStringLiteral("Az összegek csoportos felvitele nem sikerült, semmi sem változott.\r")
        + (r.code == DbError::UniqueKey ? QStringLiteral("A hónap generálását egy másik felhasználó már elvégezte.")
                                        : RoutineErrorText(r.code, r.message));
}

RoutineResult Futtatas(const QSqlDatabase &db, int userID, const Feltetel &f)
{
    const Dialect &d = Dialect::of(db);
    // FIRSTDELETE is fixed at 1, so a run started here replaces the month's unpaid items.
    return RoutineRegistry::run(db, QStringLiteral("EllTamUgyfGeneralasAll"), ellTamUgyfGeneralasAll,
                                {{QStringLiteral("NUSERID"), userID},
                                 {QStringLiteral("DATUM"), generalasNap(d, generalasElsoNap(f.Honap))},
                                 {QStringLiteral("ELLFORMAID"), f.EllFormaID},
                                 {QStringLiteral("JOGCIMID"), f.JogcimID},
                                 {QStringLiteral("MODULID"), f.ModulID},
                                 {QStringLiteral("FIRSTDELETE"), 1}});
}

void registerGeneralasRoutines()
{
    auto &r = RoutineRegistry::instance();
    // The name and the parameter names must match those Futtatas passes and the routine reads.
    r.add(QStringLiteral("EllTamUgyfGeneralasAll"), ellTamUgyfGeneralasAll);
    r.setParameters(QStringLiteral("EllTamUgyfGeneralasAll"),
                    {QStringLiteral("NUSERID"), QStringLiteral("DATUM"), QStringLiteral("ELLFORMAID"),
                     QStringLiteral("JOGCIMID"), QStringLiteral("MODULID"), QStringLiteral("FIRSTDELETE")});
}

} // namespace Generalas
