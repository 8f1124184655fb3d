/*
 * Supplies the checks and the database steps for saving a grant. Futtat runs the caller's numbered
 * rules until one refuses; the text functions give such rules their questions and errors, and
 * where they return an empty text there is nothing to ask or report. Other functions derive the
 * end of payment and the next review from the title, the benefit kind and earlier dates. The
 * takeover functions attach rows recorded under a temporary handle or a request to the grant, so
 * they need its final key. Nothing here opens or commits a transaction; that stays with the
 * caller.
 */
#include "welfare/model/grants/TamFelvMentesService.h"

#include "database/Routines.h"
#include "welfare/model/grants/EloirasService.h"
#include "welfare/model/grants/FelulvizsgService.h"
#include "welfare/model/grants/TamFelvRoutines.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>
#include <algorithm>

namespace {

bool tfmUres(const QVariant &v)
{
    // Keys count as empty when null or zero. A string skips the zero test, so the text "0" counts
    // as filled in.
    return v.isNull() || !v.isValid() || (v.typeId() != QMetaType::QString && v.toLongLong() == 0);
}

QVariant tfmKulcs(const QVariant &v)
{
    // An empty key is bound as a null integer. In SQL a comparison with null is never true, so
    // such a lookup finds no row.
    return tfmUres(v) ? QVariant(QMetaType::fromType<int>()) : v;
}

} // namespace

namespace TamFelvMentes {

int Futtat(QList<Szabaly> szabalyok, QList<int> *lefutott)
{
    // The stable sort keeps rules with the same number in the order the caller listed them.
    std::stable_sort(szabalyok.begin(), szabalyok.end(),
                     [](const Szabaly &a, const Szabaly &b) { return a.sorszam < b.sorszam; });
    for (const Szabaly &s : szabalyok) {
        // The number is noted before the check runs, so the list also ends with the rule that
        // refused.
        if (lefutott)
            lefutott->append(s.sorszam);
        // A rule without a function passes. The result is the number of the refusing rule and 0
        // means that all passed, so a rule that can refuse must not be numbered 0.
        if (s.ellenoriz && !s.ellenoriz())
            return s.sorszam;
    }
    return 0;
}

QString UtalasiCimKerdes(const QSqlDatabase &db, const QVariant &ugyfel)
{
    const QVariant tipus =
        runScalar(db, QStringLiteral("SELECT UtalasiCimTipus FROM SzeUgyfel WHERE UgyfelID = ?"), {tfmKulcs(ugyfel)});
    if (tipus.isNull())
        return QStringLiteral("Nincs kitöltve az ügyfél utalási címe, folytatja így is a mentést?");
    // The type alone is not enough: the client must also have an address of that type. One such
    // address ends the check without a question.
    if (runScalar(db, QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelCim WHERE UgyfelID = ? AND CimTipusID = ?"),
                  {ugyfel, tipus})
            .toInt()
        > 0)
        return QString();
    const QString nev = runScalar(db, QStringLiteral("SELECT Megnevezes FROM CimTipus WHERE ID = ?"), {tipus}).toString();
    return QStringLiteral("Az ügyféltörzsben megadott utalási cím típusa (") + nev
        + QStringLiteral(") nem található a felvett címek között,") + QStringLiteral("\r folytatja így is a mentést?");
}

QString JogeroHianyUzenet()
{
    return QStringLiteral("Megszüntetés előtt adja meg a megállapítás jogerő dátumát.");
}

QString DatumHiba(const QDate &kiadmanyozas, const QDate &jogero, const QDate &visszaerkezes)
{
    // Only the first error found is returned. Equal dates pass, and a return date without an issue
    // date is accepted, while a legal-force date without one is refused by the second test.
    if (jogero.isValid() && kiadmanyozas.isValid() && jogero < kiadmanyozas)
        return QStringLiteral("A jogerő dátuma nem lehet kisebb mint a kiadmányozás dátuma.");
    if (jogero.isValid() && !kiadmanyozas.isValid())
        return QStringLiteral("A kiadmányozás dátum megadása kötelező ha a jogerő ki van töltve.");
    if (visszaerkezes.isValid() && kiadmanyozas.isValid() && visszaerkezes < kiadmanyozas)
        return QStringLiteral("A visszaérkezés időpontja nem lehet kisebb mint a kiadmányozás dátuma.");
    return QString();
}

bool LevonasKell(const QSqlDatabase &db, const QVariant &jogcim)
{
    // A null flag reads as false, so deductions are then not required.
    return runScalar(db, QStringLiteral("SELECT Ellkeres FROM EllJogcim WHERE JogcimID = ?"), {tfmKulcs(jogcim)})
        .toBool();
}

QString LevonasKerdes()
{
    return QStringLiteral("Nem adott meg levonásokat.\r\nMegszakítja a mentés műveletét? (javasolt opció: Igen)");
}

bool KerelemFoglalt(const QSqlDatabase &db, const QVariant &kerelem, const QVariant &felvetel)
{
    if (tfmUres(kerelem))
        return false;
    // A grant not yet saved is compared as 0 and not as null: "FelvetelID <> NULL" is never true,
    // so the count would be 0 even when another grant holds the request.
    return runScalar(db, QStringLiteral("SELECT COUNT(*) FROM EllFelvetel WHERE KerelemID = ? AND FelvetelID <> ?"),
                     {kerelem, tfmUres(felvetel) ? QVariant(0) : felvetel})
               .toInt()
        > 0;
}

QString DuplikaltUzenet()
{
    return QStringLiteral("A megadott adat már rögzítve lett!");
}

QString NincsEloirasUzenet()
{
    return QStringLiteral("A támogatáshoz nincs előírás rögzítve!");
}

QString ApoltKerdes(const QSqlDatabase &db, const QVariant &apolt, const QVariant &felvetel)
{
    if (tfmUres(apolt))
        return QString();
    // The grant's own row is left out, so saving an existing grant again does not report itself.
    // As in KerelemFoglalt, a new grant is compared as 0.
    const int n = runScalar(db, QStringLiteral("SELECT COUNT(*) FROM EllFelvetel WHERE Apolt_ID = ? AND FelvetelID <> ?"),
                            {apolt, tfmUres(felvetel) ? QVariant(0) : felvetel})
                      .toInt();
    return n > 0 ? QStringLiteral("Ennek az ápoltnak már van egy ápolója! Biztosan rögzíti az adatokat?") : QString();
}

QDate FolyositasVege(const QSqlDatabase &db, int ellForma, const QVariant &jogcim, const QDate &kezdete,
                     const QDate &ma)
{
    const QDate hatarnap(2015, 2, 28);
    // For these kinds the fixed end applies up to and including that day, even without a start
    // date. Later they follow the title's term like the others.
    if (EloirasService::LakasFenntartas(ellForma) && ma <= hatarnap)
        return hatarnap;
    if (!kezdete.isValid())
        return QDate();
    QSqlQuery sor = runStatement(db, QStringLiteral("SELECT Futamido_ev, Futamido_nap FROM EllJogcim WHERE JogcimID = ?"),
                                 {tfmKulcs(jogcim)});
    if (!sor.next())
        return QDate();
    const QVariant ev = sor.value(0), nap = sor.value(1);
    // Only null means that no term is set here. A stored 0 is a term, so 0 years with null days
    // returns the start itself, unlike TamFelvGyvSzabalyok::FutamidoVege, where 0 counts as unset.
    if (ev.isNull() && nap.isNull())
        return QDate();
    // Years are added before days: 2025.01.31 with 1 year and 30 days goes to 2026.01.31 and then
    // to 2026.03.02.
    QDate vege = kezdete;
    if (!ev.isNull())
        vege = vege.addYears(ev.toInt());
    if (!nap.isNull())
        vege = vege.addDays(nap.toInt());
    return vege;
}

QDate UtolsoErvenyesIg(const QSqlDatabase &db, const QString &tabla)
{
    if (tabla.isEmpty())
        return QDate();
    // A table name cannot be a bound parameter, so it is put into the text and must be a plain
    // table name. When several rows share the latest Datum, the descending order puts the latest
    // ErvenyesIG first.
    const QVariant v = runScalar(
        db, QStringLiteral("SELECT ErvenyesIG FROM %1 WHERE Datum = (SELECT MAX(Datum) FROM %1) ORDER BY ErvenyesIG DESC")
                .arg(tabla));
    return v.isNull() ? QDate() : Dialect::of(db).dateTimeFromSql(v).date();
}

QDate KovetkezoFelulvizsgalat(const QSqlDatabase &db, int ellForma, const QDate &utolsoErvenyesIg,
                              bool vanFelulvizsgalat, const QDate &felvetelDatuma)
{
    const QVariant idoszak =
        runScalar(db, QStringLiteral("SELECT FelvizsgalatIdoszakeve FROM EllForma WHERE EllFormaID = ?"), {ellForma});
    QDate alap;
    // The last validity end is the preferred base. The decision date is used only while the grant
    // has no review and the kind has a positive period; reviews without a validity end give no
    // next date.
    if (utolsoErvenyesIg.isValid())
        alap = utolsoErvenyesIg;
    else if (!vanFelulvizsgalat && idoszak.toInt() > 0)
        alap = felvetelDatuma;
    if (!alap.isValid() || idoszak.isNull())
        return QDate();
    const QVariant v =
        FelulvizsgService::KovetkezoFelulvizsgalat(db, QDateTime(alap, QTime(0, 0)), idoszak.toInt());
    return v.isNull() ? QDate() : v.toDateTime().date();
}

QList<int> LakasfHaztartasFormak(bool lakasFenntartas, int ellForma)
{
    // The flag is tested first, so it decides even when ellForma is 2102. An empty list means that
    // the kind has no related kinds here.
    if (lakasFenntartas)
        return {2103, 2201, 5001, 5002};
    if (ellForma == 2102)
        return {2102, -2102};
    return {};
}

bool TizenketHavi(const QSqlDatabase &db, const QVariant &jogcim)
{
    return runScalar(db, QStringLiteral("SELECT GenOsszeg12 FROM EllJogcim WHERE JogcimID = ?"), {tfmKulcs(jogcim)})
        .toBool();
}

void InsTrigPotlek(const QSqlDatabase &db, const QVariant &felvetel)
{
    const RoutineResult r = TamFelvRutin::InsTrigPotlek(db, felvetel);
    // A failed routine becomes an exception carrying its text and code, so the caller's save
    // cannot go on unnoticed.
    if (!r.ok())
        throw DatasetError(r.failureText(), r.code);
}

void ParameterAtvetel(const QSqlDatabase &db, int ellForma, const QVariant &felvetel, qint64 token,
                      const QVariant &kerelem)
{
    QString tabla, oszlop;
    // The two parameter tables name their grant column differently, so table and column are chosen
    // together. For other kinds there is nothing to take over.
    if (EloirasService::AktivKoru(ellForma)) {
        tabla = QStringLiteral("EllRSzSParameter");
        oszlop = QStringLiteral("EllFelvetelID");
    } else if (EloirasService::LakasFenntartas(ellForma)) {
        tabla = QStringLiteral("EllLftParameter");
        oszlop = QStringLiteral("FelvetelID");
    } else {
        return;
    }
    // Without a token nothing of this instance is marked: no row may be taken by a zero.
    if (token != 0)
        runStatement(db, QStringLiteral("UPDATE %1 SET %2 = ?, Handle = NULL WHERE Handle = ?").arg(tabla, oszlop),
                     {felvetel, token});
    // Rows recorded with the request are found by its key instead. An empty key is skipped so that
    // rows without a real request are not drawn in.
    if (!tfmUres(kerelem))
        runStatement(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE KerelemID = ?").arg(tabla, oszlop),
                     {felvetel, kerelem});
}

void JovedelemAtvetel(const QSqlDatabase &db, const QVariant &felvetel, const QVariant &kerelem, qint64 handle,
                      bool hatarozat, bool megszuntetes)
{
    if (handle == 0 || tfmUres(felvetel))
        return;
    // Only rows that carry this handle and belong to no grant or request yet are concerned. The
    // condition is placed last in each statement, so the handle must be the last bound value.
    const QString sajat = QStringLiteral("Handle = ? AND FelvetelID IS NULL AND KerelemID IS NULL");
    for (const auto &[fajta, kell] : {std::pair{1, hatarozat}, std::pair{2, megszuntetes}}) {
        if (!kell)
            continue;
        // The grant's stored income is replaced only when new rows wait under the handle. Without
        // this test the delete below would lose the old income and put nothing in its place.
        if (runScalar(db, QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE JoinType = ? AND ") + sajat,
                      {fajta, handle})
                .toInt()
            == 0)
            continue;
        // The old rows must go before the update: afterwards the new ones carry the same grant key
        // and type and would be deleted too.
        runStatement(db, QStringLiteral("DELETE FROM SzeUgyfelJov WHERE FelvetelID = ? AND JoinType = ?"),
                     {felvetel, fajta});
        runStatement(db,
                     QStringLiteral("UPDATE SzeUgyfelJov SET Handle = NULL, FelvetelID = ?, KerelemID = ?"
                                    " WHERE JoinType = ? AND ")
                         + sajat,
                     {felvetel, tfmKulcs(kerelem), fajta, handle});
    }
    // Rows taken over above have lost their handle and are spared. What goes is the remainder,
    // such as termination income entered when megszuntetes is false.
    runStatement(db, QStringLiteral("DELETE FROM SzeUgyfelJov WHERE JoinType IN (1, 2, 4) AND ") + sajat, {handle});
}

void AdossagAtvetel(const QSqlDatabase &db, const QVariant &felvetel, const QVariant &kerelem)
{
    // Both keys are needed: one finds the debt rows and the other is written into them.
    if (tfmUres(kerelem) || tfmUres(felvetel))
        return;
    runStatement(db, QStringLiteral("UPDATE EllFelvetelAdosRendPlus SET FelvetelID = ? WHERE KerelemID = ?"),
                 {felvetel, kerelem});
}

bool KerelemJovedelemMasolas(const QSqlDatabase &db, const QVariant &felvetel, const QVariant &kerelem)
{
    if (tfmUres(kerelem) || tfmUres(felvetel))
        return false;
    const Dialect &d = Dialect::of(db);
    // The request's type 3 rows stay and are copied as type 1 rows of the grant, without request
    // key or handle and dated now. NOT EXISTS stops the copy when the grant already has type 1
    // income, so a repeated call adds no duplicates and income from JovedelemAtvetel is kept. The
    // grant key is bound twice, for the new rows and for that test.
    QSqlQuery q = runStatement(
        db,
        QStringLiteral("INSERT INTO SzeUgyfelJov (KerelemID, FelvetelID, IsFamily, UgyfelID, JoinType, JoinDate, Income,"
                       " IncomeWage, IncomeBusiness, IncomeSick, IncomeRetired, IncomeOther, IncomeAutonomy, Handle, Kell)"
                       " SELECT NULL, ?, 0, UgyfelID, 1, %1, Income, IncomeWage, IncomeBusiness, IncomeSick,"
                       " IncomeRetired, IncomeOther, IncomeAutonomy, NULL, Kell FROM SzeUgyfelJov"
                       " WHERE KerelemID = ? AND JoinType = 3"
                       " AND NOT EXISTS (SELECT 1 FROM SzeUgyfelJov J WHERE J.FelvetelID = ? AND J.JoinType = 1)")
            .arg(d.now()),
        {felvetel, kerelem, felvetel});
    // True means that rows were really copied; a request without income and a grant that already
    // had its own both give false.
    return q.numRowsAffected() > 0;
}

} // namespace TamFelvMentes
