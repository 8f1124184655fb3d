/*
 * Supplies the register of issued invoices with its statements, bound values, labels and row
 * colours, and writes item amounts and missing serial numbers. ListaSql and ListaParameterek are
 * tied by parameter names and must change together. The flags in Jelzok drive the type text, the
 * colours and the overdue test. BruttoFelirat and HatralekFelirat round the gross sum through one
 * helper, so the two labels agree. Only TetelOsszegIras and SorszamPotlas change the database.
 */
#include "invoicing/model/register/SzamlakService.h"

#include "invoicing/model/engine/SzlaOsszeg.h"
#include "invoicing/model/engine/SzlaRoutines.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>

namespace SzamlakService {

namespace {

QVariant jelzo(bool on)
{
    return on ? 1 : 0;
}

// Reads a null column as a default Currency, so missing amounts can go straight into a
// calculation.
Currency penz(const Dialect &d, const QVariant &v)
{
    return v.isNull() ? Currency() : d.currencyFromSql(v);
}

// A percent as a text: its decimals only where they are not zero ("27", "5,5").
QString szazalek(Currency c)
{
    // Four decimals are written, then cut back: "27,0000" loses its zeros and then the comma,
    // "5,5000" stops at "5,5".
    QString s = c.toPlainString(4, QLatin1Char(','));
    // Without this test a whole number with no comma would lose its own zeros, "20" becoming "2".
    if (s.contains(QLatin1Char(','))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char(',')))
            s.chop(1);
    }
    return s;
}

} // namespace

QString ListaSql()
{
    // Reszlet is null, not 0, for an invoice without partial payments. The LEFT JOINs keep
    // invoices whose type or module has no matching row.
    return QStringLiteral(
        "SELECT Sz.SzamlaID, Sz.Szamlaszam, Sz.SzamlaSorszam, Sz.SzallitoID, Sz.SzallitoNev, Sz.SzallitoIrsz,\n"
        "       Sz.SzallitoTelepules, Sz.SzallitoUtca, Sz.SzallitoHazszam, Sz.SzallitoHrsz, Sz.VevoNev, Sz.VevoIrsz,\n"
        "       Sz.VevoTelepules, Sz.VevoUtca, Sz.VevoHazszam, Sz.VevoHrsz, Sz.VevoAdoszam,\n"
        "       Sz.VevoSzamlaszam AS VevoSzamlaSzam, Sz.FizetesiMod, Sz.SzamlaKelte, Sz.FizetesiHatarido,\n"
        "       Sz.TeljesitesIdeje, Sz.DatumFizetve, Sz.Peldanyszam, Sz.Nyomtatva, Sz.UjraNyomtatva, Sz.StornoKeszult,\n"
        "       Sz.StornoSzamla, Sz.EredetiSzamla, Sz.Fizetve, Sz.Megjegyzes, Sz.PenzNemRovidNev, Sz.Tipus,\n"
        "       Sz.MegrendelesSzama, Sz.JovairoSzamla, Sz.JovairoKeszult, Sz.JovairoEredetiSzamla, Sz.ModulID,\n"
        "       Sz.GyujtoTranzID, Sz.KerekitesMerteke, Sz.SzallitoSzamlaszam, Sz.SzallitoBank, Sz.UgyfelID,\n"
        "       Sz.JogiszemelyID,\n"
        "       (SELECT SUM(R.Osszeg) FROM SzlaReszfizetes R WHERE R.SzamlaID = Sz.SzamlaID) AS Reszlet,\n"
        "       Sz.PrintSorszam AS PRINTSorszamTOL, Sz.PrintSorszam AS PRINTSorszamIG, ST.SzlaTipus, Prg.PrgName\n"
        "FROM SzlaKimentSzamlaFej Sz\n"
        "LEFT JOIN SzlaSzamlaTipus ST ON ST.SzlaTipusID = Sz.Tipus\n"
        "LEFT JOIN AdmTipus Prg ON Prg.TipusID = Sz.ModulID\n"
        "WHERE ((:EvSzuro = 1 AND Sz.TeljesitesIdeje >= :EvKezdet AND Sz.TeljesitesIdeje < :EvVege) OR :EvSzuroKi = 0)\n"
        "  AND ((:SorszamSzuro = 1 AND Sz.SzamlaSorszam BETWEEN :SorszamTol AND :SorszamIg) OR :SorszamSzuroKi = 0)\n"
        "  AND (:SzallitoMind = 0 OR Sz.SzallitoID = :SzallitoID)\n"
        "  AND ((:Storno = 1 AND Sz.StornoSzamla = 1) OR (:Stornozva = 1 AND Sz.StornoKeszult = 1)\n"
        "       OR (:Jovairo = 1 AND Sz.JovairoSzamla = 1) OR (:Jovairva = 1 AND Sz.JovairoKeszult = 1)\n"
        "       OR (:Normal = 1 AND Sz.StornoKeszult = 0 AND Sz.StornoSzamla = 0 AND Sz.JovairoSzamla = 0\n"
        "           AND Sz.JovairoKeszult = 0))");
}

QList<Param> ListaParameterek(const Dialect &d, const Szuro &s)
{
    // The year is a range of days, so the performance date's index serves it.
    const int ev = s.ev > 0 ? s.ev : 2000;
    // The year's end is exclusive: 2023 runs from 1 January 2023 up to, but not including, 1
    // January 2024. A year of 0 or less becomes 2000, so both bounds are valid dates even with the
    // filter off. Each ...Ki parameter gets the same value as its partner, as the statement
    // compares it with 0. The supplier id also serves as its own switch, 0 meaning all suppliers.
    return {
        {QStringLiteral("EvSzuro"), jelzo(s.evSzuro)},
        {QStringLiteral("EvKezdet"), d.dateToSql(QDate(ev, 1, 1))},
        {QStringLiteral("EvVege"), d.dateToSql(QDate(ev + 1, 1, 1))},
        {QStringLiteral("EvSzuroKi"), jelzo(s.evSzuro)},
        {QStringLiteral("SorszamSzuro"), jelzo(s.sorszamSzuro)},
        {QStringLiteral("SorszamTol"), s.sorszamTol},
        {QStringLiteral("SorszamIg"), s.sorszamIg},
        {QStringLiteral("SorszamSzuroKi"), jelzo(s.sorszamSzuro)},
        {QStringLiteral("SzallitoMind"), s.szallitoID},
        {QStringLiteral("SzallitoID"), s.szallitoID},
        {QStringLiteral("Storno"), jelzo(s.storno)},
        {QStringLiteral("Stornozva"), jelzo(s.stornozva)},
        {QStringLiteral("Jovairo"), jelzo(s.jovairo)},
        {QStringLiteral("Jovairva"), jelzo(s.jovairva)},
        {QStringLiteral("Normal"), jelzo(s.normal)},
    };
}

// The first flag that holds decides, so a storno invoice that is itself marked cancelled reads
// "Stornószámla".
QString SzamlaTipusSzoveg(const Jelzok &j)
{
    if (j.stornoSzamla)
        return QStringLiteral("Stornószámla");
    if (j.stornoKeszult)
        return QStringLiteral("Stornózva");
    if (j.jovairoSzamla)
        return QStringLiteral("Jóváíró számla");
    if (j.jovairoKeszult)
        return QStringLiteral("Jóváírva");
    return QStringLiteral("Számla");
}

QString NyomtatasSzoveg(int nyomtatva)
{
    return nyomtatva != 0 ? QStringLiteral("Nyomtatva") : QStringLiteral("Nincs nyomtatva");
}

QString Cim(const QString &irsz, const QString &telepules, const QString &utca, const QString &hazszam,
            const QString &hrsz)
{
    QString s = irsz + QLatin1Char(' ') + telepules + QStringLiteral(", ");
    if (!utca.isEmpty())
        s += utca + QLatin1Char(' ');
    s += hazszam;
    if (!hrsz.isEmpty())
        s += QStringLiteral("Hrsz.: ") + hrsz;
    // Removes the space left at the front by an empty irsz, or at the end when nothing follows the
    // street.
    return s.trimmed();
}

QString PeldanySzoveg(const QVariant &peldanyszam)
{
    // A null count gives no sentence at all, where toInt would have made it 0 copies.
    if (peldanyszam.isNull())
        return QString();
    return QStringLiteral("A számla %1 példányban készült.").arg(peldanyszam.toInt());
}

// Each later test overrides the earlier ones, so the last has the highest rank: jovairoSzamla,
// then stornoSzamla, jovairoKeszult and stornoKeszult. With stornoKeszult and jovairoSzamla both
// set, the result is Jovairo.
SzinFajta SorSzin(const Jelzok &j)
{
    SzinFajta f = SzinFajta::Normal;
    if (j.stornoKeszult)
        f = SzinFajta::Stornozva;
    if (j.jovairoKeszult)
        f = SzinFajta::Jovairva;
    if (j.stornoSzamla)
        f = SzinFajta::Storno;
    if (j.jovairoSzamla)
        f = SzinFajta::Jovairo;
    return f;
}

// Ranks the flags differently from SorSzin, and here the first hit wins: stornoKeszult with
// jovairoSzamla gives Stornozva. An invoice with none of the four flags gives no value, which
// leaves the colour to the caller.
std::optional<SzinFajta> ValasztottSzin(const Jelzok &j)
{
    if (j.stornoKeszult)
        return SzinFajta::Stornozva;
    if (j.stornoSzamla)
        return SzinFajta::Storno;
    if (j.jovairoKeszult)
        return SzinFajta::Jovairva;
    if (j.jovairoSzamla)
        return SzinFajta::Jovairo;
    return std::nullopt;
}

// The comparison is strict, so an invoice due today is not overdue yet. One without a due date
// never is.
bool Lejart(bool fizetve, const Jelzok &j, const QDate &hatarido, const QDate &ma)
{
    return !fizetve && j.normal() && hatarido.isValid() && hatarido < ma;
}

QString TetelSql()
{
    return QStringLiteral("SELECT T.TetelID, T.SzamlaID, T.AruCikkID, T.AruCikkNev, T.SZJ, T.EgysegAr, T.AfaID,\n"
                          "       T.AfaTartalom, T.Mennyiseg, T.MEgyseg, T.Netto, T.Kedvezmeny\n"
                          "FROM SzlaKimentSzamlaTetel T\n"
                          "WHERE T.SzamlaID = :SzamlaID");
}

TetelAfa TetelAfaNettobol(Currency netto, Currency afaSzazalek)
{
    TetelAfa t;
    // The gross is built from the VAT already rounded, so net and VAT add up to it exactly: 100 at
    // 27 percent gives 27 and 127.
    t.afaErtek = netto.percentHalfEven(afaSzazalek);
    t.brutto = netto + t.afaErtek;
    return t;
}

QString OsszesitoSql()
{
    // With no items the three sums are null, not 0; the label functions read a null gross as a
    // default Currency.
    return QStringLiteral("SELECT SUM(Netto) AS SumNetto, SUM(AfaErtek) AS SumAfaErtek, SUM(Brutto) AS SumBrutto\n"
                          "FROM SzlaKimentSzamlaTetel WHERE SzamlaID = :SzamlaID");
}

namespace {

Currency kerekitett(const QSqlDatabase &db, const QVariant &sumBrutto, Currency lepes)
{
    // Expects the variant to hold a Currency already, unlike penz, which converts a raw column
    // value through the dialect.
    const Currency sum = sumBrutto.isNull() ? Currency() : sumBrutto.value<Currency>();
    return SzlaKerekit(db, sum, lepes);
}

QString penznemmel(Currency value, const QString &penznem)
{
    const QString s = SzlaOsszegSzoveg(value);
    // Without a currency name the separating space is left out too.
    return penznem.isEmpty() ? s : s + QLatin1Char(' ') + penznem;
}

} // namespace

QString BruttoFelirat(const QSqlDatabase &db, const QVariant &sumBrutto, Currency lepes, const QString &penznem)
{
    return penznemmel(kerekitett(db, sumBrutto, lepes), penznem);
}

std::optional<QString> HatralekFelirat(const QSqlDatabase &db, const QVariant &sumBrutto, Currency lepes,
                                       const QVariant &reszlet, bool fizetve, const QString &penznem)
{
    const Currency r = reszlet.isNull() ? Currency() : reszlet.value<Currency>();
    // No label when nothing was paid in part or the invoice is settled.
    if (r.raw() <= 0 || fizetve)
        return std::nullopt;
    // The total is rounded before the part payments are taken off, and the difference is not
    // rounded again: a rounded total of 1000 with 400 paid shows 600.
    return QStringLiteral("Hátralék: ") + penznemmel(kerekitett(db, sumBrutto, lepes) - r, penznem);
}

QString EredetiSzamlaFelirat(const QSqlDatabase &db, const QVariant &eredetiSzamla)
{
    if (eredetiSzamla.isNull())
        return QString();
    const QVariant szam = runScalar(
        db, QStringLiteral("SELECT Szamlaszam FROM SzlaKimentSzamlaFej WHERE SzamlaID = ?"), {eredetiSzamla});
    // An id that leads to no invoice gives the same empty text as no id.
    if (szam.isNull())
        return QString();
    return QStringLiteral("Eredeti számla száma: ") + szam.toString();
}

// Prefers the rate's name from AfaKulcs and falls back to the percent stored with the item, so a
// rate no longer on file still shows. A zero percent without a name gives an empty text, and a
// null afaID ends the search even if a percent is present.
QString AfaSzoveg(const QSqlDatabase &db, const QVariant &afaID, const QVariant &afaTartalom)
{
    if (afaID.isNull())
        return QString();
    const QString nev =
        runScalar(db, QStringLiteral("SELECT Megnevezes FROM AfaKulcs WHERE AfaKulcsID = ?"), {afaID}).toString();
    if (!nev.isEmpty())
        return nev;
    const Currency kulcs = afaTartalom.isNull() ? Currency() : afaTartalom.value<Currency>();
    return kulcs.raw() != 0 ? szazalek(kulcs) : QString();
}

QString AfaKulcsSql()
{
    return QStringLiteral("SELECT AfaKulcsID, Megnevezes, Kulcs, Aktiv FROM AfaKulcs WHERE Aktiv = 1 ORDER BY Megnevezes");
}

QVariant AlapAfaKulcs(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    // The 20 goes through currencyToSql so that it is compared in the form the column stores.
    // ORDER BY puts the lowest id first when several active rates match; with no match there is no
    // id to return.
    return runScalar(db,
                     QStringLiteral("SELECT AfaKulcsID FROM AfaKulcs WHERE Kulcs = ? AND Aktiv = 1 ORDER BY AfaKulcsID"),
                     {d.currencyToSql(Currency::fromInt(20))});
}

// No value means an unknown rate, which keeps it apart from a known rate of 0 percent.
std::optional<Currency> AfaKulcsSzazalek(const QSqlDatabase &db, const QVariant &afaID)
{
    if (afaID.isNull())
        return std::nullopt;
    const QVariant k = runScalar(db, QStringLiteral("SELECT Kulcs FROM AfaKulcs WHERE AfaKulcsID = ?"), {afaID});
    if (k.isNull())
        return std::nullopt;
    return Dialect::of(db).currencyFromSql(k);
}

// Works from the item's saved row, so a new price, quantity, discount or VAT percent must be
// stored before the call. It rewrites the ten derived amounts and leaves those inputs alone.
void TetelOsszegIras(const QSqlDatabase &db, qint64 tetelID)
{
    const Dialect &d = Dialect::of(db);
    const QList<QVariantList> sor =
        runRows(db,
                QStringLiteral("SELECT T.EgysegAr, T.Mennyiseg, T.Kedvezmeny, T.AfaTartalom, F.Nyomtatva\n"
                               "FROM SzlaKimentSzamlaTetel T\n"
                               "JOIN SzlaKimentSzamlaFej F ON F.SzamlaID = T.SzamlaID\n"
                               "WHERE T.TetelID = ?"),
                {tetelID});
    // The inner JOIN also comes up empty for an item without a header, so that case ends quietly
    // as well.
    if (sor.isEmpty())
        return;
    const QVariantList &t = sor.first();
    // Thrown before the UPDATE, so a printed invoice keeps its amounts.
    if (t.at(4).toInt() != 0)
        throw DatasetError(NyomtatottSzamlaHiba);
    // The arguments follow the SELECT: unit price, quantity, discount, VAT percent.
    const Szla::TetelOsszeg o = Szla::tetelOsszeg(penz(d, t.at(0)), penz(d, t.at(1)), penz(d, t.at(2)), penz(d, t.at(3)));
    const auto m = [&d](Currency c) { return d.currencyToSql(c); };
    // Binds by position: the ten amounts in the order of the SET list, then the item's id.
    runStatement(db,
                 QStringLiteral("UPDATE SzlaKimentSzamlaTetel SET Netto = ?, AfaErtek = ?, Brutto = ?,\n"
                                "       KedvezmenyEgysegAr = ?, KedvezmenyNetto = ?, KedvezmenyAfa = ?,\n"
                                "       KedvezmenyBrutto = ?, BaseNetto = ?, BaseAfa = ?, BaseBrutto = ?\n"
                                "WHERE TetelID = ?"),
                 {m(o.Netto), m(o.AfaErtek), m(o.Brutto), m(o.KedvezmenyEgysegAr), m(o.KedvezmenyNetto),
                  m(o.KedvezmenyAfa), m(o.KedvezmenyBrutto), m(o.BaseNetto), m(o.BaseAfa), m(o.BaseBrutto), tetelID});
}

std::optional<int> SorszamSzamlaszambol(const QString &szamlaszam)
{
    QString s = szamlaszam;
    // Only the part after the first hyphen is searched: "AB-00123/2023" leaves "00123/2023", whose
    // first word "00123" becomes 123. Without a hyphen the whole text is searched.
    if (const qsizetype kotojel = s.indexOf(QLatin1Char('-')); kotojel >= 0)
        s = s.mid(kotojel + 1);
    s.replace(QLatin1Char('/'), QLatin1Char(' '));
    // The first word: a run of letters and digits.
    qsizetype i = 0;
    while (i < s.size() && !s.at(i).isLetterOrNumber())
        ++i;
    qsizetype j = i;
    while (j < s.size() && s.at(j).isLetterOrNumber())
        ++j;
    const QString szo = s.mid(i, j - i);
    if (szo.isEmpty())
        return std::nullopt;
    // isLetterOrNumber also accepts letters and digits of other scripts, so the word is held to 0
    // to 9 here. "A12" gives no serial.
    for (const QChar c : szo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const int n = szo.toInt(&ok);
    // A run of digits too long for an int, such as 99999999999, gives no serial instead of a wrong
    // one.
    if (!ok)
        return std::nullopt;
    return n;
}

// Can stay true after SorszamPotlas, which leaves invoices whose number gives no serial or whose
// serial is taken.
bool VanSorszamNelkul(const QSqlDatabase &db)
{
    return runScalar(db, QStringLiteral("SELECT COUNT(SzamlaID) FROM SzlaKimentSzamlaFej WHERE SzamlaSorszam IS NULL"))
               .toLongLong()
        > 0;
}

int SorszamPotlas(const QSqlDatabase &db)
{
    int n = 0;
    runInTransaction(db, [&] {
        // In id order, so the lowest id gets a disputed serial. If invoices 10 and 11 of one
        // supplier and year both yield 7, invoice 10 takes it and 11 stays null, because its
        // UPDATE already sees the first one.
        const QList<QVariantList> sorok = runRows(
            db, QStringLiteral("SELECT SzamlaID, Szamlaszam FROM SzlaKimentSzamlaFej WHERE SzamlaSorszam IS NULL "
                               "ORDER BY SzamlaID"));
        for (const QVariantList &sor : sorok) {
            const std::optional<int> sorszam = SorszamSzamlaszambol(sor.at(1).toString());
            if (!sorszam)
                continue;
            // A serial the supplier already holds in the invoice's year stays with that invoice.
            QSqlQuery q = runStatement(
                db,
                QStringLiteral("UPDATE SzlaKimentSzamlaFej SET SzamlaSorszam = ?\n"
                               "WHERE SzamlaID = ? AND SzamlaSorszam IS NULL\n"
                               "  AND (SzamlaEv IS NULL OR NOT EXISTS (SELECT 1 FROM SzlaKimentSzamlaFej O\n"
                               "       WHERE O.SzallitoID = SzlaKimentSzamlaFej.SzallitoID\n"
                               "         AND O.SzamlaEv = SzlaKimentSzamlaFej.SzamlaEv AND O.SzamlaSorszam = ?))"),
                {*sorszam, sor.at(0), *sorszam});
            // A serial refused by the NOT EXISTS condition touches no row and is not counted. An
            // invoice without SzamlaEv skips that condition.
            n += q.numRowsAffected() > 0 ? 1 : 0;
        }
    });
    return n;
}

} // namespace SzamlakService
