/*
 * Builds the statements and parameters for going from representatives to their children and on to
 * a child's grants, and picks the colours of a grant's cells. The search text passes through two
 * places that must agree: the statements name the placeholders, and KeresesParameterek gives their
 * values. A partly typed birth date becomes a range of days in SzuletesiNapok, with the end day
 * excluded. The child and grant statements also need UGYFELID, which the parameter functions here
 * do not supply.
 */
#include "childprotection/model/representatives/KepvTamGyvService.h"

#include "platform/data/Dialect.h"
#include "welfare/model/grants/KepvTamService.h"
#include "welfare/model/grants/TamFelvGyvService.h"

namespace KepvTamGyvService {

namespace {

// The client's first primary address (C) with its settlement (T) and street (A).
QString elsodlegesCim()
{
    // A client can have several addresses marked primary; taking the smallest CimID keeps the
    // client to one row. The left joins keep clients with no address, street or birthplace.
    return QStringLiteral("LEFT JOIN SzeUgyfelCim C ON C.UgyfelID = U.UgyfelID AND C.Elsodleges = 1"
                          " AND C.CimID = (SELECT min(C2.CimID) FROM SzeUgyfelCim C2 WHERE C2.UgyfelID = U.UgyfelID"
                          " AND C2.Elsodleges = 1)\n"
                          "LEFT JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID\n"
                          "LEFT JOIN CimUtca A ON A.UtcaID = C.UtcaID\n"
                          "LEFT JOIN CimTelepules S ON S.TelepulesID = U.szulhely\n");
}

// The search over the children (alias of the child's client row given): by name prefix and by
// the birth days.
QString keresesFeltetel(const Dialect &d, const QString &u)
{
    // A flag of 0 switches its part off, so the statement text stays the same whatever is
    // searched. The range leaves out its end day, so a birth value with a time on the last day
    // still matches.
    return QStringLiteral(
               "(:GYNEV0 = 0 OR %1) AND (:GYSZUL0 = 0 OR (%2.szulido >= :GYSZULTOL AND %2.szulido < :GYSZULIG))")
        .arg(d.likeCIPrefixBound(u + QStringLiteral(".UgyfelNev"), QStringLiteral(":GYNEV")), u);
}

// In this pattern '0' stands for a digit and a dot for itself; its length is the longest text
// accepted.
const char *const Minta = "0000.00.00";

bool illik(const QString &elotag)
{
    if (elotag.isEmpty() || elotag.size() > int(qstrlen(Minta)))
        return false;
    for (int i = 0; i < elotag.size(); ++i) {
        const bool szam = Minta[i] == '0';
        // isDigit also accepts digits of other scripts, so the comparison with '9' limits it to 0
        // to 9. "1985.0" fits, while "1985-0" fails at its fifth character.
        if (szam ? !elotag.at(i).isDigit() || elotag.at(i).unicode() > '9' : elotag.at(i) != QLatin1Char('.'))
            return false;
    }
    return true;
}

// The written form's year, month and day of a full-length text.
void reszek(const QString &s, int &ev, int &ho, int &nap)
{
    // Fixed positions: the caller must pass all ten characters, which SzuletesiNapok ensures by
    // padding the prefix.
    ev = s.left(4).toInt();
    ho = s.mid(5, 2).toInt();
    nap = s.mid(8, 2).toInt();
}

} // namespace

QString KepviseloListaSql(const Dialect &d, const Kereses &k)
{
    const QString utca = d.concat(
        {d.isnull(QStringLiteral("A.UtcaNev"), QStringLiteral("''")), QStringLiteral("' '"),
         d.isnull(QStringLiteral("C.Hazszam"), QStringLiteral("''")),
         d.isnull(d.concat({QStringLiteral("' '"), QStringLiteral("C.Helyrajziszam")}), QStringLiteral("''"))});
    // Only the parts of the search in use, so that the engine starts from the matching children.
    QStringList kereses;
    // Trimmed just as in KeresesParameterek, so that a text of blanks counts as no search in both.
    // A part not in use leaves no placeholder in this statement.
    if (!k.nev.trimmed().isEmpty())
        kereses << d.likeCIPrefixBound(QStringLiteral("UQ.UgyfelNev"), QStringLiteral(":GYNEV"));
    if (!k.szuletes.trimmed().isEmpty())
        kereses << QStringLiteral("UQ.szulido >= :GYSZULTOL AND UQ.szulido < :GYSZULIG");
    // Both conditions apply to the same UQ row, so one child has to match the name and the birth
    // date together.
    const QString gyermekek = kereses.isEmpty()
        ? QString()
        : QStringLiteral(" AND U.UgyfelID IN (SELECT Q.KepviseloID FROM EllFelvetel Q"
                         " JOIN SzeUgyfel UQ ON UQ.UgyfelID = Q.UgyfelID WHERE %1)")
              .arg(kereses.join(QStringLiteral(" AND ")));
    return QStringLiteral(
               "SELECT /*MindenTetel*/ U.UgyfelID, U.UgyfelNev, U.szulido AS SzulIdo, U.anyjaneve AS AnyjaNeve,"
               " T.IrSzam AS Irszam, T.TelepulesNev, %1 AS Utca, U.aktiv, U.tajszam AS TajSzam,"
               " S.TelepulesNev AS SzulHely, U.RogzitesDatuma\n"
               "FROM SzeUgyfel U\n"
               "%2"
               "WHERE EXISTS (SELECT 1 FROM EllFelvetel Q JOIN EllJogcim J ON J.JogcimID = Q.JogcimID"
               " WHERE Q.KepviseloID = U.UgyfelID)%3\n")
        .arg(utca, elsodlegesCim(), gyermekek);
}

QString GyermekListaSql(const Dialect &d)
{
    const QString utca = d.concat(
        {d.isnull(QStringLiteral("A.UtcaNev"), QStringLiteral("''")),
         d.isnull(d.concat({QStringLiteral("' '"), QStringLiteral("C.Hazszam")}), QStringLiteral("''")),
         d.isnull(d.concat({QStringLiteral("'hrsz.: '"), QStringLiteral("C.Helyrajziszam")}), QStringLiteral("''"))});
    // The IN subquery lists a child once however many grants link it to the representative. GY0 =
    // 0 skips the whole search.
    return QStringLiteral("SELECT U.UgyfelNev, %1 AS H23, U.szulido AS SzulIdo, S.TelepulesNev AS SzulHely,"
                          " U.anyjaneve AS AnyjaNeve, U.tajszam AS TajSzam, T.IrSzam AS Irszam, T.TelepulesNev,"
                          " %2 AS UtcaHazszam, U.UgyfelID, U.aktiv AS Aktiv\n"
                          "FROM SzeUgyfel U\n"
                          "%3"
                          "WHERE U.UgyfelID IN (SELECT F.UgyfelID FROM EllFelvetel F WHERE F.KepviseloID = :UGYFELID)"
                          " AND (:GY0 = 0 OR (%4))\n")
        .arg(TamFelvGyvService::H23Sql(d, QStringLiteral("U.UgyfelID")), utca, elsodlegesCim(),
             keresesFeltetel(d, QStringLiteral("U")));
}

QString FelvetelListaSql(const Dialect &d)
{
    // With NAKTIV1 = 1 a grant needs Megszunt = 0 or Folyositas 'E', and besides that no end date
    // or one from EVELEJE on. On 10 May 2024 an end on 31 December 2023 drops the grant, while one
    // on 1 February 2024 passes the date test.
    return QStringLiteral(
               "SELECT F.FelvUgyiratszam, E.EllFormaTeljesNev, %1 AS Jogcim, F.FolyositasDatum, F.MegszunesDatuma,"
               " F.FelvetelID, F.UgyfelID, F.EllFormaID, E.EllForma, J.Folyositas, F.Megszunt, E.Fizetes,"
               " F.KepviseloID, K.UgyfelNev AS KepviseloNev, F.KerelemID\n"
               "FROM EllFelvetel F\n"
               "JOIN SzeUgyfel K ON K.UgyfelID = F.KepviseloID\n"
               "JOIN EllForma E ON E.EllFormaID = F.EllFormaID\n"
               "JOIN EllJogcim J ON J.JogcimID = F.JogcimID\n"
               "WHERE F.UgyfelID = :UGYFELID AND F.ModulID = :MODULID AND E.Aktiv = 1"
               " AND (:NAKTIV1 = 0 OR ((F.Megszunt = 0 OR J.Folyositas = 'E')"
               " AND (F.MegszunesDatuma IS NULL OR F.MegszunesDatuma >= :EVELEJE)))\n")
        .arg(TamFelvGyvService::JogcimTeljesNevSql(d));
}

Napok SzuletesiNapok(const QString &elotag)
{
    if (!illik(elotag))
        return {};
    const QString minta = QString::fromLatin1(Minta);
    // The missing characters are filled with the lowest and the highest digits. "1985.0" becomes
    // "1985.00.00" and "1985.09.99", which the steps below turn into 1 January and 30 September
    // 1985. Neither text need be a real date, so each part is corrected before a QDate is made.
    const QString also = elotag + minta.mid(elotag.size());
    QString felso = elotag + QString::fromLatin1("9999.99.99").mid(elotag.size());
    int ev = 0, ho = 0, nap = 0;
    // The first day at or after the lowest text.
    reszek(also, ev, ho, nap);
    if (ev < 1)
        ev = 1, ho = 1, nap = 1;
    if (ho < 1)
        ho = 1, nap = 1;
    // A month past 12 moves the start to the next year, while the end below falls back to 31
    // December. For "1985.13" both ends of the range become 1 January 1986, so no day is left.
    if (ho > 12)
        ++ev, ho = 1, nap = 1;
    QDate tol(ev, ho, 1);
    // A day the month lacks moves the start to the next month: "1985.02.30" starts on 1 March, and
    // its end is cut to 28 February, which again leaves no day.
    if (nap > tol.daysInMonth())
        tol = tol.addMonths(1);
    else if (nap > 1)
        tol = QDate(ev, ho, nap);
    // The last day at or before the highest text.
    reszek(felso, ev, ho, nap);
    if (ev < 1)
        return {};
    // Month 00 lies before January, so the last day at or before it is 31 December of the year
    // before.
    if (ho < 1)
        --ev, ho = 12, nap = 31;
    if (ho > 12)
        ho = 12, nap = 31;
    QDate ig(ev, ho, 1);
    if (nap < 1)
        ig = ig.addDays(-1);
    else
        ig = QDate(ev, ho, std::min(nap, ig.daysInMonth()));
    // The range is kept with its end excluded, so the last matching day is moved on by one: 30
    // September gives 1 October.
    Napok n{tol, ig.addDays(1)};
    return n.ures() ? Napok{} : n;
}

Parameterek KeresesParameterek(const Dialect &d, const Kereses &k)
{
    const QString nev = k.nev.trimmed();
    const QString szul = k.szuletes.trimmed();
    Napok napok = SzuletesiNapok(szul);
    // A text that is no date prefix finds nothing: an empty range.
    if (napok.ures())
        napok = {QDate(1900, 1, 1), QDate(1900, 1, 1)};
    // GY0 is 0 only when both texts are empty. With no birth text the dates are still filled from
    // the empty range, but GYSZUL0 = 0 keeps them from excluding anyone.
    return {{QStringLiteral("GY0"), nev.isEmpty() && szul.isEmpty() ? 0 : 1},
            {QStringLiteral("GYNEV0"), nev.isEmpty() ? 0 : 1},
            {QStringLiteral("GYNEV"), Dialect::likePrefixPattern(nev)},
            {QStringLiteral("GYSZUL0"), szul.isEmpty() ? 0 : 1},
            {QStringLiteral("GYSZULTOL"), d.dateToSql(napok.tol)},
            {QStringLiteral("GYSZULIG"), d.dateToSql(napok.ig)}};
}

Parameterek GyermekParameterek(const Dialect &d, const QDate &ma)
{
    return {{QStringLiteral("MANAP"), d.dateToSql(ma)}};
}

Parameterek FelvetelParameterek(const Dialect &d, bool aktiv, const QDate &ma)
{
    // The start of the year comes from the day passed in, so the limit moves on with each new
    // year.
    return {{QStringLiteral("MODULID"), TamFelvGyvService::TamFelvGyvModul},
            {QStringLiteral("NAKTIV1"), aktiv ? 1 : 0},
            {QStringLiteral("EVELEJE"), d.dateToSql(QDate(ma.year(), 1, 1))}};
}

bool MasKepviselo(const QVariant &felvetelKepviselo, const QVariant &kepviselo)
{
    // Nulls are compared first because toInt turns null into 0: two nulls count as the same
    // representative, and one null against an id as different.
    if (felvetelKepviselo.isNull() || kepviselo.isNull())
        return felvetelKepviselo.isNull() != kepviselo.isNull();
    return felvetelKepviselo.toInt() != kepviselo.toInt();
}

Cella FelvetelCella(const FelvetelSor &sor, int oszlop)
{
    const KepvTamService::SorSzin szin = KepvTamService::FelvetelSzine(sor.megszunt, sor.folyositas);
    Cella c{szin.szoveg, szin.hatter, !sor.aktivGyermek};
    // Marks the first column of a grant that belongs to another representative, black on yellow.
    // Only the two colours are replaced; the value taken from aktivGyermek stays.
    if (oszlop == 0 && sor.masKepviselo) {
        c.szoveg = Rgb(0, 0, 0);
        c.hatter = Rgb(255, 255, 0);
    }
    return c;
}

} // namespace KepvTamGyvService
