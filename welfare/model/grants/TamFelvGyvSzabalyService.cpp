/*
 * Reads and writes the database for the rules of the grant form and hands the results back as
 * plain structs, texts and counts. KerelemAtvetel and UjKivalasztottAlapjan return ordered field
 * assignments and write nothing. EgyfoJovElokeszit copies income rows under the window's token,
 * which are tied to the grant later. The checks of the save return a flag or a count from which
 * the caller decides whether to ask. KepviseltekMasolasa joins the pieces: it reads the source,
 * runs the caller's checks, then inserts the grants and their prescriptions in one transaction.
 */
#include "welfare/model/grants/TamFelvGyvSzabalyService.h"

#include "welfare/model/grants/TamFelvEllenorzes.h"
#include "welfare/model/grants/TamFelvTorles.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>

namespace {

using namespace TamFelvGyvSzabalyok;

// Zero and an empty text are not empty here. Callers that must refuse those test for them
// separately, as EgyfoJovElokeszit does for 0 and tgsDatum for an empty text.
bool tgsUres(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// Turns an invalid variant into a NULL of integer type, so that key columns are bound with a
// definite type. Other values pass unchanged, 0 included.
QVariant tgsKulcs(const QVariant &v)
{
    return tgsUres(v) ? QVariant(QMetaType::fromType<int>()) : v;
}

// An invalid date becomes NULL, which is how a missing end is stored and how the queries recognise
// an open one.
QVariant tgsNap(const QSqlDatabase &db, const QDate &nap)
{
    return nap.isValid() ? Dialect::of(db).dateTimeToSql(QDateTime(nap, QTime(0, 0)))
                         : QVariant(QMetaType::fromType<QString>());
}

// The reverse of tgsNap: NULL or an empty text gives an invalid date, and the time of day is
// dropped.
QDate tgsDatum(const QSqlDatabase &db, const QVariant &v)
{
    return tgsUres(v) || v.toString().isEmpty() ? QDate() : Dialect::of(db).dateTimeFromSql(v).date();
}

// Keeps a missing amount apart from a zero one: NULL stays an invalid variant, and 0 becomes a
// Currency.
QVariant tgsPenz(const QSqlDatabase &db, const QVariant &v)
{
    return tgsUres(v) ? QVariant() : QVariant::fromValue(Dialect::of(db).currencyFromSql(v));
}

// Expects what tgsPenz produces. A variant whose type cannot be converted to Currency would yield
// a default value here, not an error.
QVariant tgsPenzSql(const QSqlDatabase &db, const QVariant &v)
{
    return tgsUres(v) ? QVariant(QMetaType::fromType<QString>()) : Dialect::of(db).currencyToSql(v.value<Currency>());
}

} // namespace

namespace TamFelvGyvSzabalyService {

// The empty text means permission. The message, which needs the kind, is built only after the
// right has failed.
QString JogHiba(const QSqlDatabase &db, int user, const QVariant &ellForma, bool torles)
{
    if (TamFelvTorles::Jogosult(db, user, ellForma))
        return {};
    return TamFelvTorles::JogHiba(db, ellForma, torles);
}

// A null key and a key without a row both return the untouched struct, so callers must look at
// talalt before they trust rendszeres: false there may just mean that no title was found.
TamFelvGyvSzabalyok::Jogcim JogcimAdatok(const QSqlDatabase &db, const QVariant &jogcim)
{
    TamFelvGyvSzabalyok::Jogcim j;
    if (tgsUres(jogcim))
        return j;
    const QList<QVariantList> rows =
        runRows(db,
                QStringLiteral("SELECT Folyositas, OktKezdete, OktVege, DEC31IG, MaxHonap, Futamido_ev, Futamido_nap"
                               " FROM EllJogcim WHERE JogcimID = ?"),
                {jogcim});
    if (rows.isEmpty())
        return j;
    // Values are read by position, so the order of the select list and the indexes below must
    // change together. NULL in a numeric column reads as 0.
    const QVariantList &r = rows.first();
    j.talalt = true;
    j.rendszeres = r.value(0).toString() == QLatin1String("R");
    j.oktKezdete = tgsDatum(db, r.value(1));
    j.oktVege = tgsDatum(db, r.value(2));
    j.dec31ig = r.value(3).toInt() != 0;
    j.maxHonap = r.value(4).toInt();
    j.futamidoEv = r.value(5).toInt();
    j.futamidoNap = r.value(6).toInt();
    return j;
}

// A null kind is answered without a query, and a kind without a row gives 0, hence false.
bool Jogosultsag(const QSqlDatabase &db, const QVariant &ellForma)
{
    return !tgsUres(ellForma)
        && runScalar(db, QStringLiteral("SELECT Jogosultsag FROM EllForma WHERE EllFormaID = ?"), {ellForma}).toInt() != 0;
}

QDate FutamidoVege(const QSqlDatabase &db, const QVariant &jogcim, const QDate &kezdete)
{
    const TamFelvGyvSzabalyok::Jogcim j = JogcimAdatok(db, jogcim);
    // The qualifier is needed: an unqualified name would find this function itself and not the
    // date calculation in TamFelvGyvSzabalyok.
    return j.talalt ? TamFelvGyvSzabalyok::FutamidoVege(kezdete, j.futamidoEv, j.futamidoNap) : QDate();
}

// Delivers the same takeover in two forms: the fields hold the end state after the reactions, and
// lepesek holds the assignments that lead to it. A change to one form has to be made in the other
// as well. A missing application leaves talalt false and lepesek empty.
KerelemAdatok KerelemAtvetel(const QSqlDatabase &db, const QVariant &kerelem)
{
    KerelemAdatok k;
    if (tgsUres(kerelem))
        return k;
    const QList<QVariantList> rows = runRows(
        db,
        QStringLiteral("SELECT UgyfelID, KerelmezoID, EllFormaID, JogiSzemelyID, JogcimID, AllapotDatum, BeadasDatuma,"
                       " EgyfoJov, Ugyiratszam, Megjegyzes, Jogallas, Osszeg FROM EllKerelem WHERE KerelemID = ?"),
        {kerelem});
    if (rows.isEmpty())
        return k;
    const QVariantList &r = rows.first();
    k.talalt = true;
    k.ugyfel = r.value(0);
    k.kepviselo = tgsKulcs(r.value(1));
    k.ellForma = r.value(2);
    k.jogiKepviselo = tgsKulcs(r.value(3));
    k.jogcim = tgsKulcs(r.value(4));
    const QDate allapot = tgsDatum(db, r.value(5));
    // The state date serves as the decision date, while the start of payment is first taken from
    // the submission date. The meals branch below may replace the latter.
    k.felvetelDatuma = allapot;
    k.folyositasDatum = tgsDatum(db, r.value(6));
    k.egyFoJov = tgsPenz(db, r.value(7));
    k.ugyiratszam = r.value(8);
    k.megjegyzes = r.value(9);
    k.jogallas = r.value(10);
    // Rounded before the conversion, since cutting alone would turn 12500.75 into 12500. A missing
    // amount gives 0.
    k.alaposszeg = tgsUres(r.value(11)) ? 0 : int(Dialect::of(db).currencyFromSql(r.value(11)).roundedToWhole().truncated());

    // The reactions: a representative clears the legal representative and the other way round;
    // each is copied to its payee, which clears the other payee.
    if (!tgsUres(k.jogiKepviselo))
        k.kepviselo = QVariant(QMetaType::fromType<int>());
    // Copied after the clearing above, so at most one of the two payees is set.
    k.pfelvUgyfel = k.kepviselo;
    k.pfelvJogiSzemely = k.jogiKepviselo;

    // KepviseloID takes the value as read from the application and not k.kepviselo, which may have
    // been cleared above. The step for the legal representative comes later in the list, so its
    // reaction has the last word.
    k.lepesek = {{QStringLiteral("UgyfelID"), k.ugyfel},
                 {QStringLiteral("KepviseloID"), tgsKulcs(r.value(1))},
                 {QStringLiteral("EllFormaID"), k.ellForma},
                 {QStringLiteral("JogiKepviseloID"), k.jogiKepviselo},
                 {QStringLiteral("JogcimID"), k.jogcim},
                 {QStringLiteral("FelvetelDatuma"), k.felvetelDatuma},
                 {QStringLiteral("FolyositasDatum"), k.folyositasDatum},
                 {QStringLiteral("FelvEgyFoJov"), k.egyFoJov},
                 {QStringLiteral("FelvUgyiratszam"), k.ugyiratszam},
                 {QStringLiteral("Megjegyzes"), k.megjegyzes},
                 {QStringLiteral("Jogallas"), k.jogallas}};

    // Holiday meals start on the state date, or on the school year's start it gives.
    if (TamFelvGyvSzabalyok::Etkezteto(k.ellForma.toInt())) {
        // The steps are appended and do not replace the earlier one. An application submitted on 2
        // May and decided on 20 May sets the start to 2 May, then to 20 May, and then to the start
        // of meals if there is one. The field keeps the last of these.
        k.folyositasDatum = allapot;
        k.lepesek << qMakePair(QStringLiteral("FolyositasDatum"), QVariant(allapot));
        if (const auto kezdet = EtkezesKezdet(JogcimAdatok(db, k.jogcim), allapot)) {
            k.folyositasDatum = kezdet->datum;
            k.etkezesInfo = kezdet->info;
            k.lepesek << qMakePair(QStringLiteral("FolyositasDatum"), QVariant(kezdet->datum));
        }
    }
    return k;
}

// Returns in one of three states: hiba filled and the dialog not to be opened, csalad filled
// without a copy, or csalad filled and masolva true. Repeated calls with the same token do not
// duplicate rows.
EgyfoJovElokeszites EgyfoJovElokeszit(const QSqlDatabase &db, const EgyfoJovKeres &k)
{
    EgyfoJovElokeszites e;
    if (tgsUres(k.ugyfel) || k.ugyfel.toInt() == 0) {
        e.hiba = NincsUgyfelUzenet;
        e.felirat = HibaFelirat;
        return e;
    }
    // MIN picks one family, the one with the smallest key, if the client belongs to several.
    // Without a membership it gives NULL, which leads to the warning.
    e.csalad = runScalar(db, QStringLiteral("SELECT MIN(CsaladID) FROM SzeCsaladTag WHERE UgyfelID = ?"), {k.ugyfel});
    if (tgsUres(e.csalad)) {
        e.hiba = NincsCsaladUzenet;
        e.felirat = JogHibaFelirat;
        return e;
    }
    // The application's rows are a starting point for a new grant only. An edit of an existing
    // grant, a decision already computed, no linked application or no token leaves the dialog to
    // work without them, and this is not an error.
    if (!k.beszuras || k.jovment1 || tgsUres(k.kerelem) || k.kerelem.toInt() == 0 || k.handle == 0)
        return e;
    // Copied once: a second computation works on the token's rows.
    if (runScalar(db, QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ?"), {k.handle}).toInt() > 0)
        return e;
    // Takes the application's rows (JoinType 3) as decision rows (JoinType 1) without a grant or
    // an application. The token alone marks them until TamFelvGyvService::JovedelemAtvetel fills
    // in both keys. The token is bound first because its mark stands in the select list, ahead of
    // the WHERE clause.
    runStatement(db,
                 QStringLiteral("INSERT INTO SzeUgyfelJov (KerelemID, FelvetelID, IsFamily, UgyfelID, JoinType, JoinDate,"
                                " Income, IncomeWage, IncomeBusiness, IncomeSick, IncomeRetired, IncomeOther,"
                                " IncomeAutonomy, Handle)"
                                " SELECT NULL, NULL, 1, UgyfelID, 1, %1, Income, IncomeWage, IncomeBusiness, IncomeSick,"
                                " IncomeRetired, IncomeOther, IncomeAutonomy, ? FROM SzeUgyfelJov"
                                " WHERE KerelemID = ? AND JoinType = 3 ORDER BY ID")
                     .arg(Dialect::of(db).now()),
                 {k.handle, k.kerelem});
    // Says that the copy was run, which also holds if the application had no income rows.
    e.masolva = true;
    return e;
}

// For a type other than decision or termination both field names stay empty, so the caller must
// test them before it assigns to the grant.
EgyfoJovEredmeny EgyfoJovEredmenye(const QSqlDatabase &db, int tipus, Currency dialogus)
{
    EgyfoJovEredmeny e;
    e.jov = dialogus; // Currency holds four decimals
    e.penznem = TamFelvJovedelem::AlapPenznem(db);
    if (tipus == Hatarozat) {
        e.jovMezo = QStringLiteral("FelvEgyFoJov");
        e.penznemMezo = QStringLiteral("FelvPenznemID");
    } else if (tipus == Megszuntetes) {
        e.jovMezo = QStringLiteral("MegszEgyFoJov");
        e.penznemMezo = QStringLiteral("MegszPenznemID");
    }
    return e;
}

// Two periods overlap if each begins no later than the other ends. For a new grant from 1 June to
// 31 December, an allowance decided on 1 January and ended on 1 June still counts, because both
// limits are inclusive; one ended on 31 May does not. Without a client or a start nothing can be
// compared, and the answer is false.
bool RgyvkAtfedes(const QSqlDatabase &db, const QVariant &ugyfel, const QDate &kezdete, const QDate &vege)
{
    if (tgsUres(ugyfel) || !kezdete.isValid())
        return false;
    QString sql = QStringLiteral("SELECT COUNT(*) FROM EllFelvetel F JOIN EllJogcim J ON J.JogcimID = F.JogcimID"
                                 " WHERE F.UgyfelID = ? AND F.EllFormaID IN (?, ?) AND J.Folyositas = 'R'"
                                 " AND (F.MegszunesDatuma IS NULL OR F.MegszunesDatuma >= ?)");
    QVariantList binds{ugyfel, PenzbeliForma, RendszeresForma, tgsNap(db, kezdete)};
    // Without an end the new grant is open, so the upper limit is left out and allowances decided
    // later count too. The bind is appended last because its mark is the last in the text.
    if (vege.isValid()) {
        sql += QStringLiteral(" AND F.FelvetelDatuma <= ?");
        binds << tgsNap(db, vege);
    }
    return runScalar(db, sql, binds).toInt() > 0;
}

int RendszeresEllatasok(const QSqlDatabase &db, const QVariant &felvetel, const QVariant &ugyfel,
                        const QVariant &ellForma)
{
    // While inserting, -1 stands for the grant to leave out. A NULL there would make the "<>"
    // comparison unknown for each row and the count 0. A null client or kind does match nothing,
    // which gives 0 as intended for an unfilled form.
    return runScalar(db,
                     QStringLiteral("SELECT COUNT(*) FROM EllFelvetel F JOIN EllJogcim J ON J.JogcimID = F.JogcimID"
                                    " WHERE F.UgyfelID = ? AND F.EllFormaID = ? AND F.FelvetelID <> ? AND F.Megszunt = 0"
                                    " AND F.ModulID = GetCurrentAppType() AND J.Folyositas = 'R'"),
                     {tgsKulcs(ugyfel), tgsKulcs(ellForma), tgsUres(felvetel) ? QVariant(-1) : felvetel})
        .toInt();
}

// Strictly after the end: with an end on 30 June an item due that day is left alone, and one due
// on 1 July counts. FizetetlenTetelekTorlese uses the same limit for the items marked 'N', so the
// two must stay in step.
int KifizetesekVegeUtan(const QSqlDatabase &db, const QVariant &felvetel, const QDate &vege)
{
    if (tgsUres(felvetel) || !vege.isValid())
        return 0;
    return runScalar(db,
                     QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ? AND EsedekesDatum > ?"
                                    " AND Fizetve <> 'N'"),
                     {felvetel, tgsNap(db, vege)})
        .toInt();
}

// Without a saved grant or an end it returns 0 and runs no statement, so a save that terminates
// nothing may call it too.
int FizetetlenTetelekTorlese(const QSqlDatabase &db, const QVariant &felvetel, const QDate &vege)
{
    if (tgsUres(felvetel) || !vege.isValid())
        return 0;
    return runStatement(db,
                        QStringLiteral("DELETE FROM PugyPenzugy WHERE FelvetelID = ? AND EsedekesDatum > ? AND Fizetve = 'N'"),
                        {felvetel, tgsNap(db, vege)})
        .numRowsAffected();
}

bool JogosultsagEloiras(const QSqlDatabase &db, const QString &eloirasTabla, bool jogosultsag, bool rendszeres,
                        const QDate &kezdete)
{
    // A table name cannot be bound, so it goes into the text as a quoted identifier. The count
    // comes first because the rule needs to know whether the user has already entered a
    // prescription.
    const int sorok =
        runScalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(Dialect::of(db).quoteIdentifier(eloirasTabla)))
            .toInt();
    if (!JogosultsagEloirasKell(jogosultsag, rendszeres, sorok) || !kezdete.isValid())
        return false;
    // The amount is zero because such a kind grants an entitlement; the row only records from when
    // it runs.
    EloirasFelvitel(db, eloirasTabla, kezdete, Eloiras{Currency(), 1});
    return true;
}

// The two callers treat a missing prescription differently: KepviseltekMasolasa refuses the
// source, while UjKivalasztottAlapjan passes the absence on.
std::optional<Eloiras> LegutobbiEloiras(const QSqlDatabase &db, const QVariant &felvetel)
{
    if (tgsUres(felvetel))
        return std::nullopt;
    const QList<QVariantList> rows = runRows(
        db,
        Dialect::of(db).limit(QStringLiteral("SELECT PenzOsszeg, PenznemID FROM EllEloiras WHERE FelvetelID = ?"
                                             " ORDER BY EloirasDatum DESC"),
                              1),
        {felvetel});
    if (rows.isEmpty())
        return std::nullopt;
    return Eloiras{Dialect::of(db).currencyFromSql(rows.first().value(0)), rows.first().value(1)};
}

// Writes no FelvetelID, because the grant has no key yet while its prescriptions are in the
// frame's table. Once there is a key, EloirasRogzites is the one to use.
void EloirasFelvitel(const QSqlDatabase &db, const QString &eloirasTabla, const QDate &datum, const Eloiras &e)
{
    runStatement(db,
                 QStringLiteral("INSERT INTO %1 (EloirasDatum, PenzOsszeg, PenznemID) VALUES (?, ?, ?)")
                     .arg(Dialect::of(db).quoteIdentifier(eloirasTabla)),
                 {tgsNap(db, datum), Dialect::of(db).currencyToSql(e.osszeg), e.penznem});
}

void EloirasRogzites(const QSqlDatabase &db, const QVariant &felvetel, const QDate &datum, const Eloiras &e)
{
    runStatement(db,
                 QStringLiteral("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID) VALUES (?, ?, ?, ?)"),
                 {felvetel, tgsNap(db, datum), Dialect::of(db).currencyToSql(e.osszeg), e.penznem});
}

// The columns are read by position, so a new one belongs at the end of the select list unless the
// indexes are moved as well.
Forras ForrasOlvasas(const QSqlDatabase &db, const QVariant &felvetel)
{
    Forras f;
    if (tgsUres(felvetel))
        return f;
    const QList<QVariantList> rows = runRows(
        db,
        QStringLiteral("SELECT KepviseloID, JogiKepviseloID, FelvUgyiratszam, EllFormaID, JogcimID, UtalasTipusID,"
                       " UgyfelID, KerelemID, FelvetelDatuma, FolyositasDatum, MegszunesDatuma, Kiadmanyozasdatuma,"
                       " HatJogero, FelvEgyFoJov, FelvPenznemID, UgyintezoID, PFelvUgyfelID, PFelvJogiSzemelyID"
                       " FROM EllFelvetel WHERE FelvetelID = ?"),
        {felvetel});
    if (rows.isEmpty())
        return f;
    const QVariantList &r = rows.first();
    // Set only after a row was found, which makes a null felvetel the sign of a missing source
    // that KepviseltekMasolasa tests for.
    f.felvetel = felvetel;
    f.kepviselo = tgsKulcs(r.value(0));
    f.jogiKepviselo = tgsKulcs(r.value(1));
    f.ugyiratszam = r.value(2);
    f.ellForma = r.value(3);
    f.jogcim = r.value(4);
    f.utalasTipus = r.value(5);
    f.ugyfel = r.value(6);
    f.kerelem = tgsKulcs(r.value(7));
    f.felvetelDatuma = tgsDatum(db, r.value(8));
    f.folyositasDatum = tgsDatum(db, r.value(9));
    f.vege = tgsDatum(db, r.value(10));
    f.kiadmanyozas = tgsDatum(db, r.value(11));
    f.jogero = tgsDatum(db, r.value(12));
    f.egyFoJov = tgsPenz(db, r.value(13));
    f.penznem = tgsKulcs(r.value(14));
    f.ugyintezo = r.value(15);
    f.pfelvUgyfel = tgsKulcs(r.value(16));
    f.pfelvJogiSzemely = tgsKulcs(r.value(17));
    return f;
}

// Only prepares the new row: the assignments and the prescription are returned for the caller to
// apply. UgyfelID is emptied before the two representatives are assigned, so the source's
// representatives come after any reaction to the emptied beneficiary.
UjKivalasztott UjKivalasztottAlapjan(const QSqlDatabase &db, const Forras &f)
{
    UjKivalasztott u;
    // The application is not carried over: it belongs to the grant made from it.
    u.lepesek = {{QStringLiteral("FelvUgyiratszam"), f.ugyiratszam},
                 {QStringLiteral("FelvetelDatuma"), f.felvetelDatuma},
                 {QStringLiteral("FolyositasDatum"), f.folyositasDatum},
                 {QStringLiteral("EllFormaID"), f.ellForma},
                 {QStringLiteral("JogcimID"), f.jogcim},
                 {QStringLiteral("UtalasTipusID"), f.utalasTipus},
                 {QStringLiteral("UgyfelID"), QVariant(QMetaType::fromType<int>())},
                 {QStringLiteral("KepviseloID"), tgsKulcs(f.kepviselo)},
                 {QStringLiteral("JogiKepviseloID"), tgsKulcs(f.jogiKepviselo)}};
    u.eloirasDatum = f.folyositasDatum;
    u.eloiras = LegutobbiEloiras(db, f.felvetel);
    return u;
}

namespace {

// One copy of the source for the client: the window's save rules that need no question (a
// one-off title ends on its start and is terminated by its own decision number; an empty end
// takes the title's term).
int tgsMasolat(const QSqlDatabase &db, const Forras &uj, const TamFelvGyvSzabalyok::Jogcim &j, int user)
{
    const Dialect &d = Dialect::of(db);
    QDate vege = uj.vege;
    bool megszunt = false;
    QVariant megszUgyiratszam(QMetaType::fromType<QString>());
    // The test of talalt matters, since an unknown title also has rendszeres false and would
    // otherwise be terminated at once. A one-off grant starting on 5 May is stored with its end on
    // 5 May and Megszunt 1.
    if (j.talalt && !j.rendszeres) {
        vege = uj.folyositasDatum;
        megszunt = true;
        megszUgyiratszam = uj.ugyiratszam;
    }
    // Runs after the one-off rule, so a one-off title with a start keeps that day and does not get
    // a term. An end taken from the source is kept as well.
    if (!vege.isValid())
        vege = TamFelvGyvSzabalyok::FutamidoVege(uj.folyositasDatum, j.futamidoEv, j.futamidoNap);
    // The values below are bound by position, 23 of them, in exactly this order. A column inserted
    // here needs its value at the same place.
    const QStringList oszlopok{
        QStringLiteral("KerelemID"),        QStringLiteral("UgyfelID"),          QStringLiteral("FelvetelDatuma"),
        QStringLiteral("FolyositasDatum"),  QStringLiteral("FelvUgyiratszam"),   QStringLiteral("Kiadmanyozasdatuma"),
        QStringLiteral("HatJogero"),        QStringLiteral("MegszunesDatuma"),   QStringLiteral("EllFormaID"),
        QStringLiteral("JogcimID"),         QStringLiteral("FelvEgyFoJov"),      QStringLiteral("FelvPenznemID"),
        QStringLiteral("UgyintezoID"),      QStringLiteral("UtalasTipusID"),     QStringLiteral("PFelvUgyfelID"),
        QStringLiteral("PFelvJogiSzemelyID"), QStringLiteral("Megszunt"),        QStringLiteral("MegszUgyiratszam"),
        QStringLiteral("KepviseloID"),      QStringLiteral("JogiKepviseloID"),   QStringLiteral("Jogallas"),
        QStringLiteral("RogzitoID"),        QStringLiteral("RogzitesDatuma")};
    // The insert returns the new key, which the caller needs for the prescription. Jogallas is set
    // to 1, not taken from the source, and the recorder and time are those of the copying.
    const QVariant kulcs = runScalar(
        db, d.insertReturning(QStringLiteral("EllFelvetel"), oszlopok, QStringLiteral("FelvetelID")),
        {tgsKulcs(uj.kerelem), uj.ugyfel, tgsNap(db, uj.felvetelDatuma), tgsNap(db, uj.folyositasDatum),
         uj.ugyiratszam, tgsNap(db, uj.kiadmanyozas), tgsNap(db, uj.jogero), tgsNap(db, vege), uj.ellForma, uj.jogcim,
         tgsPenzSql(db, uj.egyFoJov), tgsKulcs(uj.penznem), uj.ugyintezo, uj.utalasTipus, tgsKulcs(uj.pfelvUgyfel),
         tgsKulcs(uj.pfelvJogiSzemely), megszunt ? 1 : 0, megszUgyiratszam, tgsKulcs(uj.kepviselo),
         tgsKulcs(uj.jogiKepviselo), 1, user, d.dateTimeToSql(QDateTime::currentDateTime())});
    return kulcs.toInt();
}

} // namespace

// The copy has no key yet, so an empty one is passed and no running grant is left out of the
// count. A title that is not found is not regular and raises no question.
bool MasolatKerdes(const QSqlDatabase &db, const Forras &uj)
{
    if (!JogcimAdatok(db, uj.jogcim).rendszeres || uj.vege.isValid())
        return false;
    return RendszeresEllatasok(db, QVariant(), uj.ugyfel, uj.ellForma) > 0;
}

// Works in the order answer, source, prescription, checks, writing, so each refusal comes before
// the first insert. The answer "31,48," leads to two grants, one for client 31 and one for 48,
// with their keys returned in that order.
MasolasEredmeny KepviseltekMasolasa(const QSqlDatabase &db, const KepviseltMasolas &m)
{
    MasolasEredmeny e;
    const QList<int> ugyfelek = KepviseltekValasz(m.valasz);
    // No selected client is a success with an empty list, not a failure.
    if (ugyfelek.isEmpty()) {
        e.ok = true;
        return e;
    }
    const Forras forras = ForrasOlvasas(db, m.felvetel);
    // ok stays false with no message if the source grant no longer exists, so the caller cannot
    // count on uzenet being filled.
    if (tgsUres(forras.felvetel))
        return e;
    const std::optional<Eloiras> eloiras = LegutobbiEloiras(db, forras.felvetel);
    if (!eloiras) {
        e.uzenet = NincsEloirasUzenet;
        return e;
    }
    // Read once for the whole run, as the copies share the source's title.
    const TamFelvGyvSzabalyok::Jogcim jogcim = JogcimAdatok(db, forras.jogcim);
    QList<Forras> masolatok;
    for (int ugyfel : ugyfelek) {
        // Starts from the whole source, so the representatives and payees carry over. Just the
        // key, the beneficiary and the application are replaced.
        Forras uj = forras;
        uj.felvetel = QVariant();
        uj.ugyfel = ugyfel;
        // The application belongs to the source's grant.
        uj.kerelem = QVariant();
        masolatok << uj;
    }
    // Every check (and the question it may ask) before the transaction: a "No" writes nothing,
    // and no other workstation waits behind the question.
    if (m.ellenorzes)
        for (const Forras &uj : std::as_const(masolatok))
            if (!m.ellenorzes(uj))
                return e;
    // Collected apart from the result, so that keys of rows that were rolled back never reach the
    // caller.
    QList<int> ujak;
    // Inside the caller's transaction a failure is the caller's to roll back.
    const bool sajat = !Dialect::of(db).inTransaction(db);
    try {
        runInTransaction(db, [&] {
            for (const Forras &uj : std::as_const(masolatok)) {
                const int kulcs = tgsMasolat(db, uj, jogcim, m.user);
                // Follows its grant at once because it needs the new key. If the insert for client
                // 48 fails, the grant and prescription already written for 31 are undone with it.
                EloirasRogzites(db, kulcs, forras.folyositasDatum, *eloiras);
                ujak << kulcs;
            }
        });
    } catch (const DatasetError &err) {
        // Swallowing the error here would let the caller commit a half-done copy, so it is passed
        // on. Only a transaction started here turns the failure into a message.
        if (!sajat)
            throw;
        e.uzenet = err.message();
        return e;
    }
    // Reached only after the transaction has ended without an error, so ok and the keys are set
    // together.
    e.ok = true;
    e.felvetelek = ujak;
    return e;
}

} // namespace TamFelvGyvSzabalyService
