/*
 * Carries out one group operation on the grants of a kind, or of one title of it: monthly
 * prescriptions, termination, its withdrawal, deleting unpaid items or deleting grants.
 * BufferLetrehozas must ready the buffer table and BufferIras fill it before Futtatas runs
 * ellCsopMuvelet through the routine registry. That routine reads the buffer back, checks the
 * code, kind, right and required fields, then changes the grants one by one and logs events. Other
 * functions supply choice lists and the query of the grants concerned, and two separate updates
 * handle review dates and terminations dated ahead.
 */
#include "welfare/model/grants/CsopMuveletService.h"

#include "common/model/base/EventTable.h"
#include "welfare/model/grants/CsopFuttatasService.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "welfare/model/grants/TamFelvTorles.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/Savepoint.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "platform/data/WorkTable.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace CsopMuvelet {

namespace {

using CsopFuttatas::elokeszit;
using CsopFuttatas::futtat;
using CsopFuttatas::nap;

// Return codes of EllCsopMuvelet besides the engine's.
constexpr int CsopHibasAdat = 50001;
// Raised when TamFelvTorles::Jogosult refuses the user for the chosen kind.
constexpr int CsopNincsJog = 50002;
// Raised when csopMuveletNeve has no name for the operation code.
constexpr int CsopIsmeretlenKod = 50003;

QString csopNapSzoveg(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy.MM.dd"));
}

// Doubles as the test for a known code: ellCsopMuvelet refuses a code whose name is empty. A new
// operation needs a name here as well as its own branch in the run.
QString csopMuveletNeve(int kod)
{
    switch (kod) {
    case Eloiras:
    case EloirasModositassal: return QStringLiteral("előírás felvitel");
    case Megszuntetes:
    case MindenMegszuntetese: return QStringLiteral("megszüntetés");
    case Visszavonas: return QStringLiteral("megszüntetés visszavonás");
    case OsszegTorles: return QStringLiteral("összeg törlés");
    case EllatasTorles: return QStringLiteral("ellátás törlés");
    default: return QString();
    }
}

// Turns the buffer row back into Adatok, the reverse of BufferIras. A NULL amount, currency or
// reason stays an invalid QVariant instead of becoming 0, because HianyzoMezo tells a missing
// value from a zero that way.
Adatok csopBufferOlvasas(RoutineCall &c)
{
    const Dialect &d = c.dialect();
    // The highest TableID comes first, so the latest row counts if there are several. The
    // positions read below follow this column order, so a new column belongs at the end of the
    // list.
    const RowSet r = c.select(
        QStringLiteral("SELECT EloirasDatum, PenzOsszeg, PenznemID, MegszunesDatuma, MegszUgyiratszam, MegszOkaID,"
                       " MegszEgyFoJov, MegszPenznemID, Adat1, MegallapitDatum FROM %1 ORDER BY TableID DESC")
            .arg(BufferNev()));
    if (r.isEmpty())
        throw RoutineError(CsopHibasAdat, QStringLiteral("Nincsenek megadva a művelet adatai."));
    const QVariantList &s = r.rows.first();
    Adatok a;
    a.EloirasDatum = d.dateFromSql(s.at(0));
    if (!s.at(1).isNull())
        a.PenzOsszeg = QVariant::fromValue(d.currencyFromSql(s.at(1)));
    a.PenznemID = s.at(2).isNull() ? QVariant() : QVariant(s.at(2).toInt());
    a.MegszunesDatuma = d.dateFromSql(s.at(3));
    a.MegszUgyiratszam = s.at(4).toString().trimmed();
    a.MegszOkaID = s.at(5).isNull() ? QVariant() : QVariant(s.at(5).toInt());
    if (!s.at(6).isNull())
        a.MegszEgyFoJov = QVariant::fromValue(d.currencyFromSql(s.at(6)));
    a.MegszPenznemID = s.at(7).isNull() ? QVariant() : QVariant(s.at(7).toInt());
    a.Adat1 = s.at(8).toInt() != 0;
    a.MegallapitDatum = d.dateFromSql(s.at(9));
    return a;
}

// Checks come first, then the one branch for the code, then the closing count. A failed check or
// statement leaves by exception, so undoing the grants already changed is left to the rollback
// around the routine.
int ellCsopMuvelet(RoutineCall &c)
{
    QSqlDatabase &db = c.db();
    const Dialect &d = c.dialect();
    const int user = c.param(QStringLiteral("NUSERID"), 0).toInt();
    const int ellForma = c.param(QStringLiteral("ELLFORMAID"), 0).toInt();
    const int jogcim = c.param(QStringLiteral("JOGCIMID"), 0).toInt();
    const int kod = c.param(QStringLiteral("NTYPE"), 0).toInt();

    // The events, written into the event table and handed back as rows.
    CsopFuttatas::Esemenyek esemeny(c);

    // An unknown code stops here, before the right is checked or the buffer read, so the switch
    // below meets only codes it has a branch for.
    if (csopMuveletNeve(kod).isEmpty())
        throw RoutineError(CsopIsmeretlenKod, QStringLiteral("Ismeretlen művelet: %1").arg(kod));
    if (ellForma <= 0)
        throw RoutineError(CsopHibasAdat, QStringLiteral("Nincs kiválasztva ellátás."));
    if (!TamFelvTorles::Jogosult(db, user, ellForma))
        throw RoutineError(CsopNincsJog, TamFelvTorles::JogHiba(db, ellForma, kod == EllatasTorles));
    // Throws when the buffer is empty, so even OsszegTorles, which has no required field, needs a
    // row written by BufferIras first.
    const Adatok a = csopBufferOlvasas(c);
    // Tested on what the buffer really holds, so the branches below can use their dates and
    // amounts without testing them again.
    const QString hianyzo = HianyzoMezo(kod, a);
    if (!hianyzo.isEmpty())
        throw RoutineError(CsopHibasAdat, QStringLiteral("A(z) %1 mező kitöltése kötelező.").arg(hianyzo));

    // Logged only after all checks have passed: a refused run leaves just the error line that
    // hibaUtan writes.
    esemeny(QStringLiteral("Csoportos %1").arg(csopMuveletNeve(kod)), 1);

    // The grants of the kind and title; binds: kind, title twice.
    const QString alap = QStringLiteral(
        "SELECT F.FelvetelID, U.UgyfelNev, F.FelvUgyiratszam, F.FolyositasDatum, F.MegszunesDatuma"
        " FROM EllFelvetel F JOIN EllJogcim J ON J.JogcimID = F.JogcimID LEFT JOIN SzeUgyfel U ON U.UgyfelID = F.UgyfelID"
        " WHERE F.EllFormaID = ? AND (0 = ? OR F.JogcimID = ?) AND J.DBTipus IN (0, 2)");
    // Title 0 stands for every title of the kind: with jogcim 0 the test 0 = ? holds for each
    // grant, while with 12 only JogcimID 12 passes. Binds of conditions appended to alap must
    // follow these three.
    const QVariantList kotes{ellForma, jogcim, jogcim};
    const auto nev = [](const QVariantList &s) {
        return QStringLiteral("%1 (%2)").arg(s.at(1).toString(), s.at(2).toString());
    };
    // FelvetelElott is an optional hook that receives a grant's key before the grant is changed.
    // Each branch calls this ahead of its first statement for the grant, and a new branch has to
    // do the same or the hook misses its changes.
    const auto elott = [](const QVariantList &s) {
        if (FelvetelElott)
            FelvetelElott(s.at(0).toLongLong());
    };
    int valtozott = 0;
    int kimaradt = 0;
    // Shared by termination and OsszegTorles. The comparison is strict: with a limit of 31 March
    // an unpaid item due on 31 March at midnight stays, and one due on 1 April goes.
    QSqlQuery tetelTorles = elokeszit(
        db, QStringLiteral("DELETE FROM PugyPenzugy WHERE FelvetelID = ? AND Fizetve = 'N' AND EsedekesDatum > ?"));

    switch (kod) {
    case Eloiras:
    case EloirasModositassal: {
        // Any day may be given for the month: 15 March makes honap 1 March and kovetkezo 1 April.
        // New prescriptions are stored with honap as their date.
        const QDate honap(a.EloirasDatum.year(), a.EloirasDatum.month(), 1);
        const QDate kovetkezo = honap.addMonths(1);
        // The subselect is spliced into the select list just before FROM. That makes the existing
        // prescription's key column 5, NULL if there is none, and puts its two date placeholders
        // ahead of those of alap, so the dates are bound before kotes.
        const RowSet sorok = c.select(
            alap.left(alap.indexOf(QStringLiteral(" FROM ")))
                + QStringLiteral(", (SELECT MIN(E.EloirasID) FROM EllEloiras E WHERE E.FelvetelID = F.FelvetelID"
                                 " AND E.EloirasDatum >= ? AND E.EloirasDatum < ?)")
                + alap.mid(alap.indexOf(QStringLiteral(" FROM ")))
                + QStringLiteral(" AND F.Megszunt = 0 ORDER BY F.FelvetelID"),
            QVariantList{nap(d, honap), nap(d, honap.addDays(1))} + kotes);
        QSqlQuery beszuras = elokeszit(db,
                                       QStringLiteral("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg,"
                                                      " PenznemID) VALUES (?, ?, ?, ?)"));
        QSqlQuery modositas = elokeszit(
            db, QStringLiteral("UPDATE EllEloiras SET PenzOsszeg = ?, PenznemID = ? WHERE EloirasID = ?"));
        const QVariant osszeg = CsopFuttatas::penz(d, a.PenzOsszeg);
        const QString osszegSzoveg = a.PenzOsszeg.value<Currency>().format();
        for (const QVariantList &s : sorok.rows) {
            const QDate kezdet = d.dateFromSql(s.at(3));
            // For March, a grant starting on 20 March still gets its prescription, while one
            // starting on 1 April is left out.
            if (kezdet >= kovetkezo) {
                esemeny(QStringLiteral("%1: a folyósítás később kezdődik (%2), kimaradt.").arg(nev(s), csopNapSzoveg(kezdet)),
                        2);
                ++kimaradt;
                continue;
            }
            // Only EloirasModositassal overwrites an existing prescription; Eloiras leaves it
            // alone and counts the grant as skipped.
            if (!s.at(5).isNull() && kod == Eloiras) {
                esemeny(QStringLiteral("%1: a hónapra már van előírás, nem változott.").arg(nev(s)), 0);
                ++kimaradt;
                continue;
            }
            // Called after both skip tests, so the hook sees only grants that are about to be
            // written.
            elott(s);
            if (!s.at(5).isNull()) {
                futtat(d, modositas, {osszeg, a.PenznemID, s.at(5)});
                esemeny(QStringLiteral("%1: az előírás összege %2 lett.").arg(nev(s), osszegSzoveg), 0);
            } else {
                futtat(d, beszuras, {s.at(0), nap(d, honap), osszeg, a.PenznemID});
                esemeny(QStringLiteral("%1: új előírás %2, %3.").arg(nev(s), csopNapSzoveg(honap), osszegSzoveg), 0);
            }
            ++valtozott;
        }
        break;
    }
    case Megszuntetes:
    case MindenMegszuntetese: {
        const QDate hatar = a.MegszunesDatuma;
        QString sql = alap + QStringLiteral(" AND F.Megszunt = 0");
        QVariantList binds = kotes;
        // Megszuntetes takes only grants whose own end date lies before the cutoff.
        // MindenMegszuntetese takes every running grant, dated or not.
        if (kod == Megszuntetes) {
            sql += QStringLiteral(" AND F.MegszunesDatuma IS NOT NULL AND F.MegszunesDatuma < ?");
            binds << nap(d, hatar);
        }
        const RowSet sorok = c.select(sql + QStringLiteral(" ORDER BY F.FelvetelID"), binds);
        // The termination income only when given.
        const bool jovedelem = !a.MegszEgyFoJov.isNull() && a.MegszEgyFoJov.isValid();
        // The two income columns join the statement only when an income was given; otherwise their
        // stored values stay untouched. The binds in b must keep this order, with the income pair
        // before the key.
        QSqlQuery megszuntet = elokeszit(
            db,
            QStringLiteral("UPDATE EllFelvetel SET Megszunt = 1, MegszunesDatuma = ?, MegszOkaID = ?,"
                           " MegszUgyiratszam = ?, Megsz_HatKelte = ?%1 WHERE FelvetelID = ?")
                .arg(jovedelem ? QStringLiteral(", MegszEgyFoJov = ?, MegszPenznemID = ?") : QString()));
        const QVariant ma = nap(d, QDate::currentDate());
        for (const QVariantList &s : sorok.rows) {
            // The end is the earlier of the grant's own date and the cutoff. With a cutoff of 31
            // March, a grant dated 15 February ends on 15 February, while one dated 30 June or
            // without a date ends on 31 March.
            QDate vege = d.dateFromSql(s.at(4));
            if (!vege.isValid() || vege > hatar)
                vege = hatar;
            // Without a common case number the grant's own one is stored as the termination's
            // number.
            const QString szam = a.MegszUgyiratszam.isEmpty() ? s.at(2).toString() : a.MegszUgyiratszam;
            elott(s);
            QVariantList b{nap(d, vege), a.MegszOkaID, szam, ma};
            if (jovedelem)
                b << CsopFuttatas::penz(d, a.MegszEgyFoJov) << CsopFuttatas::egesz(a.MegszPenznemID);
            b << s.at(0);
            futtat(d, megszuntet, b);
            // The limit is this grant's own end, not the common cutoff, so a grant ended on 15
            // February loses its unpaid items due after that day.
            futtat(d, tetelTorles, {s.at(0), nap(d, vege)});
            // numRowsAffected gives -1 when the count is not known; that is treated as none.
            const int torolt = qMax(0, tetelTorles.numRowsAffected());
            esemeny(QStringLiteral("%1: megszüntetve %2 dátummal%3.")
                        .arg(nev(s), csopNapSzoveg(vege),
                             torolt > 0 ? QStringLiteral(", %1 ki nem fizetett tétel törölve").arg(torolt) : QString()),
                    0);
            ++valtozott;
        }
        break;
    }
    case Visszavonas: {
        // One-off grants are terminated by their own save: only regular ones run again.
        QString sql = alap + QStringLiteral(" AND F.Megszunt = 1 AND J.Folyositas = 'R'");
        QVariantList binds = kotes;
        // Without Adat1 only terminations recorded in the given month are withdrawn: 15 March
        // selects Megsz_HatKelte from 1 March up to, but not including, 1 April. The termination
        // branch stores the day of its run in that column, so this is the month of the run, not of
        // the grant's end.
        if (!a.Adat1) {
            const QDate honap(a.EloirasDatum.year(), a.EloirasDatum.month(), 1);
            sql += QStringLiteral(" AND F.Megsz_HatKelte >= ? AND F.Megsz_HatKelte < ?");
            binds << nap(d, honap) << nap(d, honap.addMonths(1));
        }
        const RowSet sorok = c.select(sql + QStringLiteral(" ORDER BY F.FelvetelID"), binds);
        // Touches the grant's row alone: unpaid items deleted at the termination are not put back.
        QSqlQuery visszavon = elokeszit(
            db,
            QStringLiteral("UPDATE EllFelvetel SET Megszunt = 0, MegszUgyiratszam = NULL, MegszOkaID = NULL,"
                           " MegszEgyFoJov = NULL, MegszPenznemID = NULL WHERE FelvetelID = ?"));
        for (const QVariantList &s : sorok.rows) {
            elott(s);
            futtat(d, visszavon, {s.at(0)});
            esemeny(QStringLiteral("%1: a megszüntetés visszavonva.").arg(nev(s)), 0);
            ++valtozott;
        }
        break;
    }
    case OsszegTorles: {
        // Column 4, the grant's stored end date, becomes the limit of tetelTorles. Rows without
        // one are filtered out because a comparison with NULL matches no item.
        const RowSet sorok = c.select(alap + QStringLiteral(" AND F.Megszunt = 1 AND F.MegszunesDatuma IS NOT NULL"
                                                            " ORDER BY F.FelvetelID"),
                                      kotes);
        for (const QVariantList &s : sorok.rows) {
            elott(s);
            futtat(d, tetelTorles, {s.at(0), s.at(4)});
            const int torolt = qMax(0, tetelTorles.numRowsAffected());
            // A grant with nothing to delete gets no event and enters neither count, although its
            // hook has already been called.
            if (torolt == 0)
                continue;
            esemeny(QStringLiteral("%1: %2 ki nem fizetett tétel törölve.").arg(nev(s)).arg(torolt), 0);
            ++valtozott;
        }
        break;
    }
    case EllatasTorles: {
        const QDate napja = a.MegallapitDatum;
        // The half-open range from midnight to the next midnight also finds grants stored with a
        // time of day, which an equality test would miss.
        const RowSet sorok = c.select(alap
                                          + QStringLiteral(" AND F.FelvetelDatuma >= ? AND F.FelvetelDatuma < ?"
                                                           " ORDER BY F.FelvetelID"),
                                      kotes + QVariantList{nap(d, napja), nap(d, napja.addDays(1))});
        // One savepoint is set and released for each grant in turn, so a deletion that fails can
        // be undone alone while the grants deleted before it stay deleted.
        RepeatedSavepoint pont(db, QStringLiteral("csopmuvelet_torles"));
        for (const QVariantList &s : sorok.rows) {
            elott(s);
            // Set after the hook's call, so rolling back to this point undoes only the deletion
            // attempt.
            if (!pont.set())
                throw RoutineError(DbError::Other, pont.lastError());
            TamFelvTorles::Eredmeny e;
            try {
                e = TamFelvTorles::Torles(db, s.at(0));
            } catch (const DatasetError &hiba) {
                // Another row still keeps the grant: it stays, the run goes on.
                if (hiba.code() != DbError::ForeignKey)
                    throw;
                // The foreign key error may come when some rows of the grant are already gone; the
                // rollback restores them and lets the transaction continue. Any other error is
                // rethrown above and ends the whole run.
                if (!pont.rollback())
                    throw RoutineError(DbError::Other, pont.lastError());
                e = {false, TamFelvTorles::NemTorolhetoUzenet()};
            }
            // Reached after a rollback as well, since rolling back to a savepoint does not remove
            // it.
            if (!pont.release())
                throw RoutineError(DbError::Other, pont.lastError());
            // Covers both a refusal returned by Torles and the one built in the catch. The event
            // is written after the release, so the rollback to the savepoint cannot take it away.
            if (!e.torolve) {
                esemeny(QStringLiteral("%1: nem törölhető, kimaradt. %2").arg(nev(s), e.uzenet), 2);
                ++kimaradt;
                continue;
            }
            esemeny(QStringLiteral("%1: törölve.").arg(nev(s)), 0);
            ++valtozott;
        }
        break;
    }
    default: break;
    }
    // Skipped means grants passed over with an event of their own; those excluded by the queries
    // are not counted.
    esemeny(QStringLiteral("Módosított ellátások száma: %1, kihagyott ellátások száma: %2").arg(valtozott).arg(kimaradt),
            0);
    return 0;
}

} // namespace

QString BufferNev()
{
    return QStringLiteral("temp_ellcsopmuvelet");
}

// The columns mirror the fields of Adatok. BufferIras and csopBufferOlvasas list them by name as
// well, so a new field has to be added in all of these places.
void BufferLetrehozas(QSqlDatabase db)
{
    CsopFuttatas::munkaTabla(db, BufferNev(),
                             QStringLiteral("TableID %1, EloirasDatum %2, PenzOsszeg %3, PenznemID INTEGER,"
                                            " MegszunesDatuma %2, MegszUgyiratszam VARCHAR(30),"
                                            " MegszOkaID INTEGER, MegszEgyFoJov %3, MegszPenznemID INTEGER,"
                                            " Adat1 INTEGER DEFAULT 0, MegallapitDatum %2"));
}

void BufferTorles(QSqlDatabase db)
{
    workTableDrop(db, BufferNev());
}

// Clears the buffer and inserts a single row in one transaction, so data of an earlier operation
// cannot mix with the new. Values not given are stored as typed NULLs, an empty case number
// included, which csopBufferOlvasas reads back as missing or empty.
void BufferIras(QSqlDatabase db, const Adatok &a)
{
    const Dialect &d = Dialect::of(db);
    runInTransaction(db, [&] {
        runStatement(db, QStringLiteral("DELETE FROM %1").arg(BufferNev()));
        runStatement(
            db,
            QStringLiteral("INSERT INTO %1 (EloirasDatum, PenzOsszeg, PenznemID, MegszunesDatuma,"
                           " MegszUgyiratszam, MegszOkaID, MegszEgyFoJov, MegszPenznemID, Adat1, MegallapitDatum)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(BufferNev()),
            {nap(d, a.EloirasDatum), CsopFuttatas::penz(d, a.PenzOsszeg), CsopFuttatas::egesz(a.PenznemID), nap(d, a.MegszunesDatuma),
             a.MegszUgyiratszam.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(a.MegszUgyiratszam),
             CsopFuttatas::egesz(a.MegszOkaID), CsopFuttatas::penz(d, a.MegszEgyFoJov), CsopFuttatas::egesz(a.MegszPenznemID), a.Adat1 ? 1 : 0,
             nap(d, a.MegallapitDatum)});
    });
}

// The names are matched as exact strings in HianyzoMezo, so a name added here without a test there
// would never be reported. OsszegTorles falls to the default and requires nothing.
QStringList KotelezoMezok(int kod)
{
    switch (kod) {
    case Eloiras:
    case EloirasModositassal:
        return {QStringLiteral("EloirasDatum"), QStringLiteral("PenzOsszeg"), QStringLiteral("PenznemID")};
    case Megszuntetes:
    case MindenMegszuntetese: return {QStringLiteral("MegszunesDatuma"), QStringLiteral("MegszOkaID")};
    case Visszavonas: return {QStringLiteral("EloirasDatum")};
    case EllatasTorles: return {QStringLiteral("MegallapitDatum")};
    default: return {};
    }
}

// Gives the first missing field in the order of KotelezoMezok, or an empty string when the data is
// complete. Eloiras with a date but neither amount nor currency gives PenzOsszeg.
QString HianyzoMezo(int kod, const Adatok &a)
{
    const auto ures = [](const QVariant &v) { return v.isNull() || !v.isValid(); };
    for (const QString &m : KotelezoMezok(kod)) {
        // Adat1 lifts the date requirement of Visszavonas, because that run then takes
        // terminations of any month and does not use the date.
        const bool hianyzik = (m == QLatin1String("EloirasDatum") && !a.EloirasDatum.isValid() && !(kod == Visszavonas && a.Adat1))
            || (m == QLatin1String("PenzOsszeg") && ures(a.PenzOsszeg))
            || (m == QLatin1String("PenznemID") && ures(a.PenznemID))
            || (m == QLatin1String("MegszunesDatuma") && !a.MegszunesDatuma.isValid())
            || (m == QLatin1String("MegszOkaID") && ures(a.MegszOkaID))
            || (m == QLatin1String("MegallapitDatum") && !a.MegallapitDatum.isValid());
        if (hianyzik)
            return m;
    }
    // A negative amount is reported like a missing one, while 0 passes. The loop has already made
    // sure that an amount is present.
    if ((kod == Eloiras || kod == EloirasModositassal) && a.PenzOsszeg.value<Currency>() < Currency())
        return QStringLiteral("PenzOsszeg");
    return QString();
}

// Letter case does not matter but spaces do: igen and Igen confirm, while IGEN followed by a space
// does not.
bool IgenMegerosites(const QString &beirt)
{
    return beirt.toUpper() == QLatin1String("IGEN");
}

// Only active kinds of the module are offered, sorted by full name in Hungarian order through the
// engine's collation.
QList<Elem> Ellatasok(const QSqlDatabase &db, int modul)
{
    QList<Elem> out;
    for (const QVariantList &s :
         runRows(db,
                 QStringLiteral("SELECT EllFormaID, EllFormaTeljesNev FROM EllForma WHERE ModulID = ? AND DBTipus IN (0, 2)"
                                " AND Aktiv = 1 ORDER BY %1")
                     .arg(Dialect::of(db).collateHu(QStringLiteral("EllFormaTeljesNev"))),
                 {modul}))
        out << Elem{s.at(0).toInt(), s.at(1).toString()};
    return out;
}

// The label joins the title and its payment type, and the same expression is used for sorting. Of
// two titles with the same name, the one ending in Egyszeri therefore precedes the one ending in
// Rendszeres.
QList<Elem> Jogcimek(const QSqlDatabase &db, int ellForma)
{
    const QString szoveg = QStringLiteral("Jogcim || CASE Folyositas WHEN 'R' THEN ' / Rendszeres' WHEN 'E' THEN"
                                          " ' / Egyszeri' ELSE ' / ' END");
    QList<Elem> out;
    for (const QVariantList &s : runRows(db,
                                         QStringLiteral("SELECT JogcimID, %1 FROM EllJogcim WHERE EllFormaID = ?"
                                                        " AND Aktiv = 1 AND DBTipus IN (0, 2) ORDER BY %2")
                                             .arg(szoveg, Dialect::of(db).collateHu(szoveg)),
                                         {ellForma}))
        out << Elem{s.at(0).toInt(), s.at(1).toString()};
    return out;
}

QList<Elem> Penznemek(const QSqlDatabase &db)
{
    QList<Elem> out;
    for (const QVariantList &s : runRows(db, QStringLiteral("SELECT PenzNemID, RovidNev FROM Penznem ORDER BY RovidNev")))
        out << Elem{s.at(0).toInt(), s.at(1).toString()};
    return out;
}

// Inactive reasons are left out of the choice; grants that already refer to one are not affected.
QList<Elem> MegszuntetesOkai(const QSqlDatabase &db)
{
    QList<Elem> out;
    for (const QVariantList &s :
         runRows(db, QStringLiteral("SELECT MegszOkaID, MegszuntetesOka FROM EllMegszuntetesOka WHERE Aktiv = 1 ORDER BY %1")
                         .arg(Dialect::of(db).collateHu(QStringLiteral("MegszuntetesOka")))))
        out << Elem{s.at(0).toInt(), s.at(1).toString()};
    return out;
}

// Matches the Megszunt condition of each branch in ellCsopMuvelet: withdrawal and OsszegTorles
// work on terminated grants, EllatasTorles ignores the flag, and the rest work on running ones.
// Change the two together.
Lista ListaKodbol(int kod)
{
    switch (kod) {
    case Visszavonas:
    case OsszegTorles: return Lista::Megszunt;
    case EllatasTorles: return Lista::Mind;
    default: return Lista::Futo;
    }
}

// Leaves q closed with its SQL and parameters set, so opening it is up to the caller. The run's
// date limits and its regular-only condition are not applied here, so the list can show grants
// that the run will not change.
void Lekerdezes(Dataset &q, int ellForma, int jogcim, Lista lista)
{
    const Dialect &d = q.dialect();
    q.close();
    // The address joins are outer, so a client without a primary address is still listed. If
    // several addresses are marked primary, the smallest CimID is used; without that condition the
    // grant would appear once for each of them.
    q.setSql(QStringLiteral(
               "SELECT F.FelvetelID, F.UgyfelID, F.Megszunt, U.UgyfelNev, U.SzulIdo, U.AnyjaNeve,"
               " substr(trim(coalesce(T.IrSzam || ' ', '') || coalesce(T.TelepulesNev || ' ', '')"
               " || coalesce(coalesce(S.UtcaNev, S.KozteruletNev) || ' ', '') || coalesce(C.Hazszam, '')), 1, 129) AS Cim,"
               " F.FelvetelDatuma, F.MegszunesDatuma"
               " FROM EllFelvetel F JOIN EllUgyfelView U ON U.UgyfelID = F.UgyfelID"
               " JOIN EllJogcim J ON J.JogcimID = F.JogcimID"
               " LEFT JOIN SzeUgyfelCim C ON C.UgyfelID = F.UgyfelID AND C.Elsodleges = 1"
               " AND C.CimID = (SELECT min(C2.CimID) FROM SzeUgyfelCim C2 WHERE C2.UgyfelID = F.UgyfelID AND C2.Elsodleges = 1)"
               " LEFT JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID"
               " LEFT JOIN CimUtca S ON S.UtcaID = C.UtcaID"
               " WHERE F.EllFormaID = :ELLFORMAID AND J.DBTipus IN (0, 2) AND (0 = :JOGCIM1 OR F.JogcimID = :JOGCIM2)"
               " AND (0 = :KELLMEGSZUNT OR F.Megszunt = :MEGSZUNT) ORDER BY %1")
                 .arg(d.collateHu(QStringLiteral("U.UgyfelNev"))));
    q.setParam(QStringLiteral("ELLFORMAID"), ellForma);
    q.setParam(QStringLiteral("JOGCIM1"), jogcim);
    q.setParam(QStringLiteral("JOGCIM2"), jogcim);
    // KELLMEGSZUNT 0 switches the status filter off, and MEGSZUNT then has no effect. The pair is
    // 0 and 0 for Mind, 1 and 0 for Futo, 1 and 1 for Megszunt.
    q.setParam(QStringLiteral("KELLMEGSZUNT"), lista == Lista::Mind ? 0 : 1);
    q.setParam(QStringLiteral("MEGSZUNT"), lista == Lista::Megszunt ? 1 : 0);
}

// A failed lookup throws, while a lookup without a row gives a default Osszeg, so callers must be
// ready for missing values. Only the first row is used.
Osszeg TamogatasOsszeg(const QSqlDatabase &db, int jogcim, const QDate &nap)
{
    const RoutineResult r = TamogatasOsszegNapon(db, jogcim, nap);
    r.throwIfFailed();
    Osszeg o;
    if (r.rows.isEmpty())
        return o;
    o.PenzOsszeg = r.rows.value(0, 0);
    o.PenznemID = r.rows.value(0, 1);
    return o;
}

// Operates on the data in the buffer at the time of the call, so BufferIras has to come first. The
// result carries the run's events as rows, also after a failure, and hibaUtan relies on them.
RoutineResult Futtatas(const QSqlDatabase &db, int user, int ellForma, int jogcim, int kod)
{
    RoutineResult r = RoutineRegistry::run(db, QStringLiteral("EllCsopMuvelet"), ellCsopMuvelet,
                                           {{QStringLiteral("NUSERID"), user},
                                            {QStringLiteral("ELLFORMAID"), ellForma},
                                            {QStringLiteral("JOGCIMID"), jogcim},
                                            {QStringLiteral("NTYPE"), kod}});
    // The rollback took the run's events too: what it had written goes back, the error after it.
    return CsopFuttatas::hibaUtan(db, std::move(r), QStringLiteral("Hiba, semmi sem változott: %1 (%2)"));
}

// The parameter names must equal those read by ellCsopMuvelet: a parameter not found there falls
// back to 0, and a kind of 0 is refused.
void registerCsopMuveletRoutines()
{
    auto &r = RoutineRegistry::instance();
    r.add(QStringLiteral("EllCsopMuvelet"), ellCsopMuvelet);
    r.setParameters(QStringLiteral("EllCsopMuvelet"), {QStringLiteral("NUSERID"), QStringLiteral("ELLFORMAID"),
                                                       QStringLiteral("JOGCIMID"), QStringLiteral("NTYPE")});
}

// Fills only empty review dates, taking the latest among the linked grants, where a linked grant
// without a review date counts with its start plus 12 months. Linked grants with a review on 1 May
// 2024 and with only a start on 1 September 2023 give 1 September 2024. The final IN keeps
// unlinked grants out, which would otherwise be set to NULL and counted. Returns the number of
// rows updated.
int KovFelulvizsgalatSzamolas(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    return qMax(0, runStatement(db,
                                QStringLiteral("UPDATE EllFelvetel SET KovFelulVizsg = (SELECT MAX(COALESCE(B.KovFelulVizsg, %1))"
                                               " FROM BPJ_FHT_KapcsolatView KV JOIN EllFelvetel B ON B.FelvetelID = KV.BPJID"
                                               " WHERE KV.FHTID = EllFelvetel.FelvetelID)"
                                               " WHERE KovFelulVizsg IS NULL AND FelvetelID IN"
                                               " (SELECT KV.FHTID FROM BPJ_FHT_KapcsolatView KV)")
                                    .arg(d.addMonths(QStringLiteral("B.FolyositasDatum"), QStringLiteral("12"))))
                       .numRowsAffected());
}

// Sets regular grants running again if their termination lies at least two days ahead: on 10 March
// an end on 12 March or later qualifies, one on 11 March does not. Only the flag changes, so the
// end date stays and a later Megszuntetes run with a cutoff past that date finds the grant again.
int EloreMegszuntetettVisszavonas(const QSqlDatabase &db, int modulID, const QDate &maiNap)
{
    const Dialect &d = Dialect::of(db);
    return qMax(0, runStatement(db,
                                QStringLiteral("UPDATE EllFelvetel SET Megszunt = 0 WHERE ModulID = ? AND Megszunt = 1"
                                               " AND MegszunesDatuma IS NOT NULL AND MegszunesDatuma >= ?"
                                               " AND JogcimID IN (SELECT J.JogcimID FROM EllJogcim J WHERE J.Folyositas = 'R')"),
                                {modulID, d.dateToSql(maiNap.addDays(2))})
                       .numRowsAffected());
}

} // namespace CsopMuvelet
