/*
 * Collects the merge data of one letter as lines of the form "&NAME=value". Gyujt builds a Gyujto
 * for one Kerdes; its run() finds whose data is wanted, reads the groups of variables one after
 * another, then the memos and the detail lists. A group pairs an SQL text with an Oszlop list by
 * position: the n-th column selected fills the n-th variable, and GetValueList makes the text.
 * Olvaso runs the statements and logs them when asked. Groups of an absent grant or application
 * are put aside and written empty after the filled ones.
 */
#include "welfare/model/letters/SzovegSzerkService.h"

#include "common/model/lib/CommFuncTs.h"
#include "common/model/base/ProgramIdentity.h"
#include "platform/core/Currency.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"

#include <QRegularExpression>
#include <cmath>

namespace SzovegSzerk {

namespace {

using T = Tipus;

// Indexed by month number minus one. The texts are UTF-8 and must be read with fromUtf8; read as
// Latin-1, each accented letter would become two wrong characters.
const char *const Honapok[] = {"január", "február",   "március",    "április", "május",    "június",
                               "július", "augusztus", "szeptember", "október", "november", "december"};

QString datumOf(const QDate &date, bool hosszu)
{
    // An invalid date gives an empty text. The test also guards the table of months: month() of an
    // invalid QDate is 0, which would read Honapok[-1].
    if (!date.isValid())
        return {};
    // "2025. 03. 07." / "2025. március 07.": built in place, a few per merge line.
    const auto ketJegy = [](QString &s, int n) {
        // Pads to two digits, so 7 becomes "07" and 12 stays "12".
        if (n < 10)
            s += QLatin1Char('0');
        s += QString::number(n);
    };
    QString s;
    // Room for the longest usual result: "2025. szeptember 07." takes 20 characters, so the
    // appends below need no second allocation.
    s.reserve(24);
    s += QString::number(date.year());
    s += QLatin1String(". ");
    if (hosszu) {
        // A month written out has no point after it, while the number of a month has one: "2025.
        // március 07." against "2025. 03. 07.".
        s += QString::fromUtf8(Honapok[date.month() - 1]);
    } else {
        ketJegy(s, date.month());
        s += QLatin1Char('.');
    }
    s += QLatin1Char(' ');
    ketJegy(s, date.day());
    s += QLatin1Char('.');
    return s;
}

QDate dayOf(const Dialect &d, const QVariant &value)
{
    if (value.isNull())
        return {};
    // A column may hold a moment or a bare day. The moment is tried first and its time dropped; a
    // value that can't be read so is tried as a day. Null, or a value neither reading accepts,
    // ends as an invalid date, which callers test with isValid().
    const QDateTime dt = d.dateTimeFromSql(value);
    if (dt.isValid())
        return dt.date();
    return d.dateFromSql(value);
}

Currency penzOf(const Dialect &d, const QVariant &value)
{
    return d.currencyFromSql(value);
}

QString penzSzoveg(Currency c)
{
    // Works on a text with four decimals. "1250,5000" loses "000" and gives "1250,5"; "1200,0000"
    // loses ",0000" and gives "1200", because the comma keeps the match off the zeros of the whole
    // part. Asking for no decimals here would turn "1200" into "12".
    static const QRegularExpression trailingZeros(QStringLiteral(",?0+$"));
    return c.toPlainString(4, QLatin1Char(',')).remove(trailingZeros);
}

// The amount as the old letters' SQL text gave it: two decimals and a point.
QString penzKonvertalva(Currency c)
{
    return c.toPlainString(2, QLatin1Char('.'));
}

QString szavak(qint64 egesz)
{
    return OsszegkonverterStr(egesz);
}

// Runs the queries of one letter: the first row of a statement, or every row.
class Olvaso {
public:
    // The log pointer may be null, and then nothing is recorded. It is kept as a bare pointer, so
    // the caller's list must outlive the reader.
    Olvaso(const QSqlDatabase &db, QList<QPair<QString, QVariantList>> *naplo)
        : m_db(db),
          m_d(Dialect::of(db)),
          m_naplo(naplo)
    {
    }
    const Dialect &d() const { return m_d; }

    // The first row of the statement, or an empty list when there is no row. The limit is put on
    // the statement text, so the ORDER BY of each query decides which row a letter shows.
    // GetValueList takes the empty list as a row of empty values.
    QVariantList elso(const QString &sql, const QVariantList &binds = {}) const
    {
        const QList<QVariantList> rows = mind(m_d.limit(sql, 1), binds);
        return rows.isEmpty() ? QVariantList() : rows.first();
    }
    QList<QVariantList> mind(const QString &sql, const QVariantList &binds = {}) const
    {
        // Logged before it runs, so the log also holds a statement that then fails. Calls through
        // elso() are logged in their limited form, since they come here with the limit already
        // added.
        if (m_naplo)
            m_naplo->append(qMakePair(sql, binds));
        return runRows(m_db, sql, binds);
    }
    QVariant ertek(const QString &sql, const QVariantList &binds = {}) const
    {
        // The first column of the first row. A missing row and an SQL NULL both give a null
        // QVariant and can't be told apart by the caller; toInt() on either gives 0.
        const QVariantList row = elso(sql, binds);
        return row.isEmpty() ? QVariant() : row.first();
    }
    // Binds a day as its midnight, so comparing a column with it by ">=" takes in the whole of
    // that day and by "<" leaves it out.
    QVariant datum(const QDate &date) const { return m_d.dateTimeToSql(QDateTime(date, QTime(0, 0))); }

private:
    QSqlDatabase m_db;
    const Dialect &m_d;
    QList<QPair<QString, QVariantList>> *m_naplo = nullptr;
};

// A descending order on a column that may be NULL: the rows with a value first.
QString csokkeno(const QString &column)
{
    // For "E.Datum" this gives "CASE WHEN E.Datum IS NULL THEN 1 ELSE 0 END, E.Datum DESC".
    // Databases differ in where a descending order puts NULL, and with elso() a NULL sorted first
    // would be the row shown.
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 1 ELSE 0 END, %1 DESC").arg(column);
}

// Makes the variable list of a group. The constants below are built at program start in the order
// they stand in, so an initialiser may use a function that works from literals, but must not read
// a constant defined further down. The names are read as Latin-1.
QList<Oszlop> oszlopok(std::initializer_list<std::pair<const char *, Tipus>> list)
{
    QList<Oszlop> out;
    for (const auto &[nev, tipus] : list)
        out << Oszlop{QString::fromLatin1(nev), tipus};
    return out;
}

// --- query texts ---

const QString UgyfelSql
    = QStringLiteral(
          "SELECT U.UgyfelNev, U.UgyfelNev, U.szulido, T.TelepulesNev, U.anyjaneve, TAJ_Tagol(U.tajszam), "
          "U.leanykorinev, U.szemigszam, U.nytorzsszam, U.telefon, U.mobil, U.fax, U.email, "
          "CAST(NULL AS VARCHAR(16)), CAST(NULL AS VARCHAR(16)), U.adoszam, U.szamlaszam, U.megjegyzes, "
          "A.Megnevezes, V.Megnevezes, S.Megnevezes, G.Megnevezes, B.Megnevezes, M.Megnevezes, "
          "CASE U.neme WHEN '2' THEN 'Nő' ELSE 'Férfi' END, CAST(NULL AS VARCHAR(50)), B.Megnevezes, TJ.Megnevezes "
          "FROM SzeUgyfel U ")
    + UgyfelKodtablak()
    + QStringLiteral("LEFT JOIN CimTelepules T ON U.szulhely = T.TelepulesID "
                     "LEFT JOIN SzeMoTartozkodasJogcim TJ ON TJ.ID = U.MoTartozkodasJogcimID "
                     "WHERE U.UgyfelID = ?");
// 28 variables for the 28 columns of UgyfelSql: 3 here, 21 from UgyfelAlapOszlopok, then 4. The
// CAST(NULL ...) columns hold the places of UGYFEL_TORZSSZAM, UGYFEL_MNYPTORZSSZAM and JOGALLAS;
// taking one out would shift the values of the variables after it.
const QList<Oszlop> UgyfelOszlopok = oszlopok({{"FVH", T::Szoveg}, {"NAGYFVH", T::Nagybetu}, {"SZUL_DH", T::Datum}})
    + UgyfelAlapOszlopok()
    + oszlopok({{"NEME", T::Szoveg}, {"JOGALLAS", T::Szoveg}, {"ALLAMPOLG", T::Szoveg}, {"TARTJOGC", T::Szoveg}});

// The query of a client's latest period, for HH_v_HHH = 0 or 1. With 0 it joins one reason from
// SzeHatranyoshelyzetOk; with 1 it joins two from SzeHalomozottanHatranyoshelyzetOk and selects
// one column more. hhOszlopok must be called with the matching ketOk. J.Nev is selected twice
// because two variables, JogszemelynevTF and Jogszemelynev, take it.
QString hhSql(int hhv)
{
    return QStringLiteral("SELECT O1.Rovidites, %1HH.ErvenyessegKezdete, HH.ErvenyessegVege, HH.KezdeteHatszam, "
                          "HH.VegeHatSzam, J.Nev, J.Nev, J.IrSzam, J.Telepules, J.Utca, J.Hazszam, J.Adoszam "
                          "FROM SzeUgyfelHHH HH "
                          "LEFT JOIN %2 O1 ON O1.%3 = HH.HHHOKID1 %4"
                          "LEFT JOIN JogiSzemelyCimView J ON J.JogiSzemelyID = HH.JogiszemelyID "
                          "WHERE HH.UgyfelID = ? AND HH.HH_v_HHH = %5 ORDER BY %6")
        .arg(hhv ? QStringLiteral("O2.Rovidites, ") : QString(),
             hhv ? QStringLiteral("SzeHalomozottanHatranyoshelyzetOk") : QStringLiteral("SzeHatranyoshelyzetOk"),
             hhv ? QStringLiteral("HHHOKID") : QStringLiteral("HHOKID"),
             hhv ? QStringLiteral("LEFT JOIN SzeHalomozottanHatranyoshelyzetOk O2 ON O2.HHHOKID = HH.HHHOKID2 ")
                 : QString())
        .arg(hhv)
        .arg(csokkeno(QStringLiteral("HH.ErvenyessegKezdete")));
}

// The variables for hhSql, each with the prefix p. ketOk = false gives 12 (one reason, two dates,
// two decision numbers, seven of the organisation), ketOk = true gives 13 with Rovidites1 and
// Rovidites2. With the prefix "HH" the first is HHRovidites, with "HHH" it is HHHRovidites1.
QList<Oszlop> hhOszlopok(const QString &p, bool ketOk)
{
    QList<Oszlop> out;
    if (ketOk)
        out << Oszlop{p + QStringLiteral("Rovidites1")} << Oszlop{p + QStringLiteral("Rovidites2")};
    else
        out << Oszlop{p + QStringLiteral("Rovidites")};
    out << Oszlop{p + QStringLiteral("ErvenyessegKezdete"), T::Datum}
        << Oszlop{p + QStringLiteral("ErvenyessegVege"), T::Datum} << Oszlop{p + QStringLiteral("KezdeteHatszam")}
        << Oszlop{p + QStringLiteral("VegeHatSzam")};
    for (const char *s : {"JogszemelynevTF", "Jogszemelynev", "JogszemelyIrSzam", "JogszemelyTelepules",
                          "JogszemelyUtca", "JogszemelyHazszam", "JogszemelyAdoszam"})
        out << Oszlop{p + QString::fromLatin1(s)};
    return out;
}

// Reads the household through the member row in SzeTag, so a client in no household gets no row.
// One who belongs to several gets the one with the lowest HaztartasID.
const QString HaztartasSqlSzoveg = QStringLiteral(
    "SELECT R.MEGNEVEZES, L.Megnevezes, H.Alapterulet, H.Egyuttlakok, H.GyermekekSzama, H.Szobaszam, "
    "H.JovSzamAlap, H.JovPerFo, H.JAGyermekekSzama, H.Felszobaszam, K.Megnevezes, C.Megnevezes "
    "FROM SzeTag G INNER JOIN SzeHaztartas H ON G.HaztartasID = H.HaztartasID "
    "LEFT JOIN SzeHaztartasKomfort K ON H.Komfort = K.ID "
    "LEFT JOIN SzeCsaladiOsszetetel C ON H.CsaladiOsszetetelID = C.ID "
    "LEFT JOIN SzeRokoniAg R ON G.RokoniAgID = R.ID "
    "LEFT JOIN SzeLakHasznalat L ON G.LakHasznalatID = L.ID "
    "WHERE G.TagID = ? ORDER BY G.HaztartasID");
const QList<Oszlop> HaztartasOszlopLista = oszlopok({{"ROKONI_AG", T::Szoveg},
                                                  {"LAKASHASZNALAT", T::Szoveg},
                                                  {"ALAPH", T::Egesz},
                                                  {"EGYUTTLAKOK", T::Egesz},
                                                  {"GYERMEKEKSZAMA", T::Egesz},
                                                  {"SZOBH", T::Egesz},
                                                  {"JovSzamAlap", T::Egesz},
                                                  {"JovPerFo", T::Penz},
                                                  {"JAGyermekekSzama", T::Egesz},
                                                  {"FELSZH", T::Egesz},
                                                  {"KOMFORTFOKOZAT", T::Szoveg},
                                                  {"CSALADI_OSSZETETEL", T::Szoveg}});

// %1 takes the condition that picks the address. Town, postcode, street and house number must stay
// in this order, because Gyujto::cimek joins them by index. Among several matches the lowest CimID
// wins.
const QString CimSql = QStringLiteral(
    "SELECT T.TelepulesNev, T.IrSzam, S.UtcaNev, C.Hazszam FROM SzeUgyfelCim C "
    "LEFT JOIN CimTelepules T ON C.TelepulesID = T.TelepulesID LEFT JOIN CimUtca S ON C.UtcaID = S.UtcaID "
    "WHERE C.UgyfelID = ? AND %1 ORDER BY C.CimID");

// The form, the legal title and the clerk are inner joins: if one of them is not found, the whole
// row is gone and each variable of the grant comes out empty. The other lookups may be missing
// without that effect. The end of entitlement falls back on the day the grant ended, once as a
// date and once spelled out by the database.
const QString TamogatasSql = QStringLiteral(
    "SELECT F.FelvetelDatuma, F.FolyositasDatum, F.FelvUgyiratszam, F.MegszunesDatuma, F.MegszUgyiratszam, "
    "O.MegszuntetesOka, E.EllForma, J.Jogcim, F.FelvEgyFoJov, 'HUF', U.PugyUtalasTipus, D.DolgozoNev, "
    "F.FelvUgyiratszam, I.EgyebIntezkedes, F.Megsz_HatKelte, F.Megsz_HatJogero, F.Megjegyzes, F.KovFelulVizsg, "
    "F.HatJogero, F.Kiadmanyozasdatuma, COALESCE(F.JogosultsagVege, F.MegszunesDatuma), "
    "LongYearMonthDay(COALESCE(F.JogosultsagVege, F.MegszunesDatuma)) "
    "FROM EllFelvetel F INNER JOIN EllForma E ON F.EllFormaID = E.EllFormaID "
    "INNER JOIN EllJogcim J ON F.JogcimID = J.JogcimID INNER JOIN Dolgozo D ON F.UgyintezoID = D.DolgozoID "
    "LEFT JOIN PugyUtalasTipus U ON F.UtalasTipusID = U.PugyUtalasTipusID "
    "LEFT JOIN EllMegszuntetesOka O ON F.MegszOkaID = O.MegszOkaID "
    "LEFT JOIN EllIntezkedes I ON F.EgyebIntezkedesID = I.EgyebIntezkedesID WHERE F.FelvetelID = ?");
const QList<Oszlop> TamogatasOszlopok = oszlopok(
    {{"FelvetelDatuma", T::Datum}, {"kkh", T::Datum},        {"kiut_hat", T::Szoveg},   {"kvh", T::Datum},
     {"mhszh", T::Szoveg},         {"megsz_oka", T::Szoveg}, {"Tamogatas", T::Szoveg},  {"Jogcim", T::Szoveg},
     {"egyfojov", T::Penz},        {"Penznem", T::Szoveg},   {"utalas", T::Szoveg},     {"ugyint_n", T::Szoveg},
     {"hszh", T::Szoveg},          {"EGYEBINT", T::Szoveg},  {"MEGSZ_KELTE", T::Datum}, {"MEGSZ_JOGERO", T::Datum},
     {"EGYCH", T::Szoveg},         {"KOVFELV", T::Datum},    {"MEGAJOGED", T::Datum},   {"MEGAKELTD", T::Datum},
     {"JOGS_VEGE", T::Datum},      {"JOGS_VEGEB", T::Szoveg}});

// The newest prescription of a grant: the full amount, the amount without its supplement, the
// supplement and the currency. For 30000 with a supplement of 5000 the first three are 30000,
// 25000 and 5000. Callers use columns 0 and 3 by index.
const QString EloirasSql = QStringLiteral(
    "SELECT E.PenzOsszeg, E.PenzOsszeg - COALESCE(E.kiegeszites, 0), COALESCE(E.kiegeszites, 0), P.RovidNev "
    "FROM EllEloiras E LEFT JOIN Penznem P ON P.PenznemID = E.PenznemID WHERE E.FelvetelID = ? "
    "ORDER BY E.EloirasDatum DESC");

// %1 is the key column, FelvetelID or KerelemID. The last two columns, index 14 and 15, have no
// variable of their own: they are the divisors for Gyujto::lft, which also puts the rest in the
// order of LftOszlopok. A column added in the middle would shift the indexes used there.
const QString LftSql = QStringLiteral(
    "SELECT LP.OsszJov, LP.Eggyuttlakok, LP.ElismertKOltseg, LP.Nagykoru, LP.KisKoru, LP.NagyKoruFogy, "
    "LP.KisKoruFogy, LP.EgyedulNeveli, LP.FogyasztasiEgyseg, LP.Lakasnagysag, LP.szorzo, LP.alsohatar, "
    "LP.felsohatar, LP.TamogatasMerteke, ifthenMoney(LP.Eggyuttlakok + 1, -1, LP.Eggyuttlakok), "
    "ifthenMoney(COALESCE(LP.FogyasztasiEgyseg, 0) + 1, -1, LP.FogyasztasiEgyseg) "
    "FROM EllLftParameter LP WHERE LP.%1 = ? ORDER BY LP.EllLftParameterID DESC");
// These 24 variables match the row built in Gyujto::lft, not the select list above. A number whose
// name ends in "_B" is written in words by GetValueList, which is why most amounts stand here
// twice.
const QList<Oszlop> LftOszlopok = oszlopok({{"LFT_CSALAD_OSSZJOVEDELME", T::Penz},
                                            {"LFT_CSALAD_OSSZJOVEDELME_B", T::Penz},
                                            {"LFT_EGYUTTLAKOK", T::Egesz},
                                            {"LFT_ELISMERT_KOLTSEG", T::Penz},
                                            {"LFT_NAGYKORU", T::Egesz},
                                            {"LFT_KISKORU", T::Egesz},
                                            {"LFT_FOGYNAGYKORU", T::Egesz},
                                            {"LFT_FOGYKISKORU", T::Egesz},
                                            {"LFT_EGYEDULNEVEL", T::Egesz},
                                            {"LFT_FOGYEGYSEG", T::Szam},
                                            {"LFT_ELISMERT_KOLTSEG_B", T::Penz},
                                            {"LFT_ELISMERT_LAKASNAGYSAG", T::Szam},
                                            {"LFT_SZORZO", T::Szam},
                                            {"LFT_ALSO_HATAR", T::Szam},
                                            {"LFT_FELSO_HATAR", T::Szam},
                                            {"LFT_TM", T::Szam},
                                            {"LFT_EGYFOJOV", T::Penz},
                                            {"LFT_EGYFOJOV_B", T::Penz},
                                            {"LFT_EGYFOGYJOV", T::Penz},
                                            {"LFT_EGYFOGYJOV_B", T::Penz},
                                            {"LFT_OSSZJOVEDELEM_20SZ", T::Penz},
                                            {"LFT_OSSZJOVEDELEM_20SZ_B", T::Penz},
                                            {"LFT_ELISMERT_HAVI_KOLTSEG", T::Penz},
                                            {"LFT_ELISMERT_HAVI_KOLTSEG_B", T::Penz}});

// The latest advance by date, one without a date last. Osszeg and HaviReszlet are selected twice:
// once for the figures and once for the "_B" variable that gives the same amount in words.
const QString ElolegSql
    = QStringLiteral(
          "SELECT E.Osszeg, E.Osszeg, E.HatarozatSzam, E.Datum, E.HaviReszlet, E.HaviReszlet FROM EllSzocEloleg E "
          "WHERE E.FelvetelID = ? ORDER BY %1")
          .arg(csokkeno(QStringLiteral("E.Datum")));
const QList<Oszlop> ElolegOszlopok = oszlopok({{"ELO_OSSZ", T::Penz},
                                               {"ELO_OSSZ_B", T::Penz},
                                               {"ELO_HAT", T::Szoveg},
                                               {"ELO_DAT", T::Datum},
                                               {"ELO_HAVI", T::Penz},
                                               {"ELO_HAVI_B", T::Penz}});

// The latest review of a grant. The employee who did it is an inner join and the one who checked
// it an outer join, so a review not yet checked still shows. The validity dates and the income per
// head are selected twice because two sets of variables carry them.
const QString FelulvizsgalatSql = QStringLiteral(
    "SELECT F.Datum, F.Ugyiratszam, F.EgyFoJov, F.ErvenyesTol, F.ErvenyesIG, V.DolgozoNev, E.DolgozoNev, "
    "F.ErvenyesTol, F.ErvenyesIG, F.HatKelte, F.HatJogero, F.ElbirAzon, F.EgyFoJov "
    "FROM EllFelulvizsgalat F LEFT JOIN Dolgozo E ON F.EllenorDolgozoID = E.DolgozoID "
    "INNER JOIN Dolgozo V ON F.VegezteDolgozoID = V.DolgozoID WHERE F.FelvetelID = ? ORDER BY F.Datum DESC");
const QList<Oszlop> FelulvizsgalatOszlopok = oszlopok({{"felulvizsg_date", T::Datum},
                                                       {"felulvizsg_hat", T::Szoveg},
                                                       {"EGYFOJOV_FELULVIZSG", T::Penz},
                                                       {"ERVENYESTOL_FELULVIZSG", T::Datum},
                                                       {"ERVENYESIG_FELULVIZSG", T::Datum},
                                                       {"FELULVIZSG_VEGEZTE", T::Szoveg},
                                                       {"FELULVIZSG_ELLENORIZTE", T::Szoveg},
                                                       {"FELULV_IDK", T::Datum},
                                                       {"FELULV_IDV", T::Datum},
                                                       {"FELULV_HK", T::Datum},
                                                       {"FELULV_HJ", T::Datum},
                                                       {"ELBFG", T::Szoveg},
                                                       {"FVEFJ", T::Penz}});

// Vege is selected twice with different ends. Index 2 feeds FOLYDH and is moved on by one day in
// Gyujto::run; index 7 feeds SZUN_VEGE and stays the last day of the suspension.
const QString SzunetSql = QStringLiteral(
    "SELECT S.Kezdete, S.KezdeteHatSzam, S.Vege, S.VegeHatSzam, O.SzunetOka, S.Hat_Kelte, S.Jogero, S.Vege, "
    "S.VarhatoVege, S.VegeJogero, S.VegeHat_Kelte, S.ElbirAzon, S.VegeElbirAzon "
    "FROM EllSzunet S LEFT JOIN EllSzunetOka O ON S.SzunetOkaID = O.SzunetOkaID WHERE S.FelvetelID = ? "
    "ORDER BY S.Kezdete DESC");
const QList<Oszlop> SzunetOszlopok = oszlopok({{"SZUNDH", T::Datum},
                                               {"SZUNET_HAT", T::Szoveg},
                                               {"FOLYDH", T::Datum},
                                               {"TOVABB_HAT", T::Szoveg},
                                               {"SZUNET_OK", T::Szoveg},
                                               {"FUGE_KELTE", T::Datum},
                                               {"FUGE_JOGERO", T::Datum},
                                               {"SZUN_VEGE", T::Datum},
                                               {"SZUNVARV", T::Datum},
                                               {"SZUNVJOGED", T::Datum},
                                               {"SZUNVKELTD", T::Datum},
                                               {"ELBSZK", T::Szoveg},
                                               {"ELBSZV", T::Szoveg}});

// The legal title and the clerk are outer joins, so an application that has neither yet still
// gives a row. BeadasDatuma stands at positions 1 and 9 because KERELEM_DAT is listed at both;
// dropping one of them alone would shift the later variables.
const QString KerelemSql = QStringLiteral(
    "SELECT K.BeadasDatuma, E.EllForma, J.Jogcim, K.Ugyiratszam, K.Ugyiratszam, K.Osszeg, 'HUF', "
    "K.TestuletiHatszam, K.BeadasDatuma, K.AllapotDatum, K.JogeroreEmelkedesDatuma, D.DolgozoNev, K.EgyfoJov, "
    "K.Ugyiratszam, K.ElutIktatoSzam "
    "FROM EllKerelem K INNER JOIN EllForma E ON K.EllFormaID = E.EllFormaID "
    "LEFT JOIN EllJogcim J ON K.JogcimID = J.JogcimID LEFT JOIN Dolgozo D ON K.UgyintezoID = D.DolgozoID "
    "WHERE K.KerelemID = ?");
const QList<Oszlop> KerelemOszlopok = oszlopok({{"KERELEM_DAT", T::Datum},
                                                {"Tamogatas", T::Szoveg},
                                                {"Jogcim", T::Szoveg},
                                                {"KIUT_HAT", T::Szoveg},
                                                {"KHSZH", T::Szoveg},
                                                {"OSSZHK", T::Penz},
                                                {"Penznem", T::Szoveg},
                                                {"Test_Hat", T::Szoveg},
                                                {"KERELEM_DAT", T::Datum},
                                                {"ELUT_DATE", T::Datum},
                                                {"ELUT_JOGERO", T::Datum},
                                                {"ugyint_n", T::Szoveg},
                                                {"EGYFOJOV", T::Penz},
                                                {"KERIKTSZAM", T::Szoveg},
                                                {"ELUTSZAM", T::Szoveg}});

// The deduction that started last, for the single variables of the letter. The full list of
// deductions comes from LevonasokSql. Only deductions in favour of an organisation are found,
// because JogiSzemely is an inner join.
const QString LevonasSql = QStringLiteral(
    "SELECT L.Szazalek, L.Osszeg, J.Nev, G.LevonasJogcim, L.FogyasztoiSzam, L.FizetoKod, L.Azonosito3, "
    "L.Azonosito4 FROM PugyLevonas L INNER JOIN JogiSzemely J ON J.JogiSzemelyID = L.CelJogiSzemelyID "
    "INNER JOIN LevonasJogcim G ON G.LevonasJogcimID = L.LevonasJogcimID WHERE L.FelvetelID = ? "
    "ORDER BY L.LevonasKezdete DESC");
const QList<Oszlop> LevonasOszlopok = oszlopok({{"LSZL", T::Szoveg},
                                                {"LOSSZ", T::Penz},
                                                {"LFJS", T::Szoveg},
                                                {"LJC", T::Szoveg},
                                                {"LFSZ", T::Szoveg},
                                                {"LFHA", T::Szoveg},
                                                {"LFA3", T::Szoveg},
                                                {"LFA4", T::Szoveg}});

// The list rows of the clients (EllUgyfelView U): name, birth, mother, social security number
// and the rest of each list.
const QString KiskoruakSql = QStringLiteral(
    "SELECT U.UgyfelNev, U.SzulIdo, U.AnyjaNeve, TAJ_Tagol(U.TajSzam), TAJ_Tagol(U.TajSzam), U.SzulHely, "
    "U.SzulHely, U.Allampolgarsag, CASE U.neme WHEN '1' THEN 'Férfi' WHEN '2' THEN 'Nő' ELSE '' END "
    "FROM EllUgyfelView U INNER JOIN EllFelvetel F ON U.UgyfelID = F.UgyfelID "
    "INNER JOIN EllFelvetel A ON F.FelvUgyiratszam = A.FelvUgyiratszam AND F.KepviseloID = A.KepviseloID "
    "AND F.FolyositasDatum = A.FolyositasDatum WHERE A.FelvetelID = ? ORDER BY F.FelvetelID");
// Ten variables for the nine columns of KiskoruakSql: Gyujto::reszletek inserts the text of the
// basic amount at index 3. The query finds the grants that share file number, representative and
// start date with the given one, itself included. Three siblings granted on one file give three
// rows. A NULL in any of the three fields matches nothing.
const QList<Oszlop> KiskoruakOszlopok = oszlopok({{"FVH", T::Szoveg},
                                                  {"SZUL_DH", T::Datum},
                                                  {"ANVH", T::Szoveg},
                                                  {"ALAPOSSZEG", T::Szoveg},
                                                  {"TAJH", T::Szoveg},
                                                  {"KK_TAJ", T::Szoveg},
                                                  {"SZUL_HH", T::Szoveg},
                                                  {"SZUL_Hely", T::Szoveg},
                                                  {"UGYFEL_ALLAMPOLGARSAG", T::Szoveg},
                                                  {"NEME", T::Szoveg}});
// %1 takes a subquery that yields the representative, read from the grant or from the application,
// and the "?" stands inside that subquery. TAJ_Tagol and the birthplace are selected twice for two
// variable names each.
const QString OsszKiskoruSql = QStringLiteral(
    "SELECT U.UgyfelNev, U.SzulIdo, U.AnyjaNeve, TAJ_Tagol(U.TajSzam), U.SzulHely, U.Allampolgarsag, "
    "TAJ_Tagol(U.TajSzam), U.SzulHely, CASE U.neme WHEN '1' THEN 'Férfi' WHEN '2' THEN 'Nő' ELSE '' END "
    "FROM EllUgyfelView U WHERE U.KepviseloID = (%1) ORDER BY U.UgyfelID");
const QList<Oszlop> OsszKiskoruOszlopok = oszlopok({{"FVH", T::Szoveg},
                                                    {"SZUL_DH", T::Datum},
                                                    {"ANVH", T::Szoveg},
                                                    {"TAJH", T::Szoveg},
                                                    {"SZUL_HH", T::Szoveg},
                                                    {"UGYFEL_ALLAMPOLGARSAG", T::Szoveg},
                                                    {"KK_TAJ", T::Szoveg},
                                                    {"SZUL_Hely", T::Szoveg},
                                                    {"NEME", T::Szoveg}});
// One query for both sources: %1 and %2 are EllFelvetel and FelvetelID, or EllKerelem and
// KerelemID. Both are pasted into the text, so they must be names from the code; the key itself is
// bound.
const QString KiskoruSql = QStringLiteral(
    "SELECT U.UgyfelNev, U.SzulIdo, U.AnyjaNeve, TAJ_Tagol(U.TajSzam), U.SzulHely, "
    "CASE U.neme WHEN '1' THEN 'Férfi' WHEN '2' THEN 'Nő' ELSE '' END "
    "FROM EllUgyfelView U INNER JOIN %1 X ON U.UgyfelID = X.UgyfelID WHERE X.%2 = ?");
const QList<Oszlop> KiskoruOszlopok = oszlopok({{"FVH", T::Szoveg},
                                                {"SZUL_DH", T::Datum},
                                                {"ANVH", T::Szoveg},
                                                {"KK_TAJ", T::Szoveg},
                                                {"SZUL_Hely", T::Szoveg},
                                                {"NEME", T::Szoveg}});
const QString ApoltSql = QStringLiteral(
    "SELECT U.UgyfelNev, U.SzulIdo, U.AnyjaNeve, TAJ_Tagol(U.TajSzam), U.SzulHely "
    "FROM EllUgyfelView U INNER JOIN EllFelvetel F ON U.UgyfelID = F.Apolt_ID WHERE F.FelvetelID = ?");
const QList<Oszlop> ApoltOszlopok = oszlopok(
    {{"FVH", T::Szoveg}, {"SZUL_DH", T::Datum}, {"ANVH", T::Szoveg}, {"AP_TAJ", T::Szoveg}, {"SZUL_Hely", T::Szoveg}});
// The beneficiary is an organisation or, without one, a client. An organisation with several
// primary accounts gives the smallest number, so that the subquery stays at one value. A deduction
// with no end of its own ends with the grant. The 11 columns become 10 variables, since amount and
// percentage (index 7 and 8) share LEV_MERTEKE.
const QString LevonasokSql = QStringLiteral(
    "SELECT J.LevonasJogcim, COALESCE(S.Nev, U.UgyfelNev), "
    "(SELECT MIN(B.SzamlaSzam) FROM JSzBszla B WHERE B.JogiSzemelyID = S.JogiSzemelyID AND B.Elsodleges = 1), "
    "L.FogyasztoiSzam, L.FizetoKod, L.Azonosito3, L.Azonosito4, L.Osszeg, L.Szazalek, L.LevonasKezdete, "
    "COALESCE(L.LevonasVege, F.MegszunesDatuma) "
    "FROM PugyLevonas L INNER JOIN EllFelvetel F ON F.FelvetelID = L.FelvetelID "
    "LEFT JOIN LevonasJogcim J ON L.LevonasJogcimID = J.LevonasJogcimID "
    "LEFT JOIN JogiSzemely S ON L.CelJogiSzemelyID = S.JogiSzemelyID "
    "LEFT JOIN SzeUgyfel U ON L.CelUgyfelID = U.UgyfelID WHERE L.FelvetelID = ? ORDER BY L.LevonasID");
const QList<Oszlop> LevonasokOszlopok = oszlopok({{"LEV_JOGCIM", T::Szoveg},
                                                  {"LEV_KEDV", T::Szoveg},
                                                  {"LEV_JSZ_SZAMLA", T::Szoveg},
                                                  {"LEV_FSZ", T::Szoveg},
                                                  {"LEV_FK", T::Szoveg},
                                                  {"LEV_AZON3", T::Szoveg},
                                                  {"LEV_AZON4", T::Szoveg},
                                                  {"LEV_MERTEKE", T::Szoveg},
                                                  {"LEV_KEZDETE", T::Datum},
                                                  {"LEV_VEGE", T::Datum}});
// The client's id is bound three times: to find the household, to keep the client in the list even
// without a household, and to sort the client first. The others follow by UgyfelID. Someone in
// several households counts in the one with the lowest HaztartasID.
const QString EgyuttlakokSql = QStringLiteral(
    "SELECT U.UgyfelNev, U.SzulIdo, U.AnyjaNeve, TAJ_Tagol(U.TajSzam), U.SzulHely, A.MEGNEVEZES "
    "FROM EllUgyfelView U LEFT JOIN SzeTag T ON U.UgyfelID = T.TagID LEFT JOIN SzeRokoniAg A ON T.RokoniAgID = A.ID "
    "WHERE T.HaztartasID = (SELECT MIN(T2.HaztartasID) FROM SzeTag T2 WHERE T2.TagID = ?) OR U.UgyfelID = ? "
    "ORDER BY CASE WHEN U.UgyfelID = ? THEN 0 ELSE 1 END, U.UgyfelID");
const QList<Oszlop> EgyuttlakokOszlopok = oszlopok({{"FVH", T::Szoveg},
                                                    {"SZUL_DH", T::Datum},
                                                    {"ANVH", T::Szoveg},
                                                    {"TAJH", T::Szoveg},
                                                    {"SZUL_HH", T::Szoveg},
                                                    {"ROKONI_AG", T::Szoveg}});

// Joins the parts that are there with blanks.
QVariant osszefuz(std::initializer_list<QVariant> parts)
{
    // Null and blank parts are left out together with their separator, so "7621", "Pécs", null,
    // "3" gives "7621 Pécs 3". With nothing left the result is null rather than an empty text.
    QStringList out;
    for (const QVariant &p : parts)
        if (!p.isNull() && !p.toString().trimmed().isEmpty())
            out << p.toString().trimmed();
    return out.isEmpty() ? QVariant() : QVariant(out.join(QLatin1Char(' ')));
}

// A bank account in groups of 8 digits joined by "-".
QVariant szamlaCsoportok(const QVariant &szamla)
{
    if (szamla.isNull())
        return {};
    // Separators already in the number are taken out first, so the grouping doesn't depend on how
    // it was typed. Sixteen digits give two groups and 24 give three; with 20 the last group has
    // four digits. Anything after the 24th is dropped.
    QString digits = szamla.toString();
    digits.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    QStringList groups;
    for (int i = 0; i < 24 && i < digits.size(); i += 8)
        groups << digits.mid(i, 8);
    return groups.join(QLatin1Char('-'));
}

// The state of one collection. It holds the caller's Kerdes and progress callback by reference, so
// both must live until run() returns. The order of the members matters: d is taken from q and m
// refers to the list inside a, so q and a have to stand before them. A copy would still write its
// lines into the list of the original.
class Gyujto {
public:
    Gyujto(const QSqlDatabase &db, const Kerdes &kerdes, const std::function<void(int)> &haladas)
        : q(db, kerdes.naplo),
          d(q.d()),
          k(kerdes),
          lepes(haladas)
    {
    }

    Adatok run();

private:
    Olvaso q;
    const Dialect &d;
    const Kerdes &k;
    const std::function<void(int)> &lepes;
    Adatok a;
    QStringList &m = a.master;
    // Groups of a missing grant or application, written empty at the end.
    QList<QList<Oszlop>> uresek;
    // Client ids set by szemelyek() and left at 0 when nobody fits. It has to run before the
    // queries that bind them.
    int C = 0, R = 0, K = 0;
    bool tam = false, ker = false;

    // The callback may be empty. run() reports rising values from 1 to 127.
    void step(int n)
    {
        if (lepes)
            lepes(n);
    }
    void add(const QList<Oszlop> &cols, const QVariantList &row) { GetValueList(m, d, cols, row); }
    void addQuery(const QList<Oszlop> &cols, const QString &sql, const QVariantList &binds)
    {
        add(cols, q.elso(sql, binds));
    }
    // A group of the grant (or the application) when there is one, else empty at the end.
    void feltetel(bool van, const QList<Oszlop> &cols, const std::function<QVariantList()> &row)
    {
        // The query is passed as a function, so it is not run at all without the grant or
        // application. The variables are then kept in uresek. Grant and application share names
        // such as Tamogatas, Jogcim and Penznem; writing the empty group last puts the filled line
        // before the empty one. A date variable must not be shared like that, because AddDatum
        // changes the first line of its name and would blank the filled one.
        if (van)
            add(cols, row());
        else
            uresek << cols;
    }
    void szemelyek();
    void cimek();
    void lft(const QString &oszlop, int id);
    void fizetesek();
    void osszegek();
    void memok();
    void reszletek();
    QStringList sor(const QList<Oszlop> &cols, const QVariantList &row) const
    {
        QStringList out;
        GetValueList(out, d, cols, row);
        return out;
    }
    QString alaposszegSzoveg();
};

// Finds whose data the letter shows. In a program that serves children the addressee is the
// representative of the grant, or the applicant of the application, and the child goes to K. In
// the others it is the client, and R and K stay 0. When both a grant and an application are given,
// the grant decides.
void Gyujto::szemelyek()
{
    const bool gyermek = ProgramIdentity::ofType(k.programType).ServesChildren();
    if (gyermek) {
        if (tam) {
            C = R = q.ertek(QStringLiteral("SELECT KepviseloID FROM EllFelvetel WHERE FelvetelID = ?"), {k.felvetelId})
                        .toInt();
            K = q.ertek(QStringLiteral("SELECT UgyfelID FROM EllFelvetel WHERE FelvetelID = ?"), {k.felvetelId})
                    .toInt();
        } else if (ker) {
            C = R = q.ertek(QStringLiteral("SELECT KerelmezoID FROM EllKerelem WHERE KerelemID = ?"), {k.kerelemId})
                        .toInt();
            K = q.ertek(QStringLiteral("SELECT UgyfelID FROM EllKerelem WHERE KerelemID = ?"), {k.kerelemId}).toInt();
        }
    } else if (tam) {
        C = q.ertek(QStringLiteral("SELECT UgyfelID FROM EllFelvetel WHERE FelvetelID = ?"), {k.felvetelId}).toInt();
    } else if (ker) {
        C = q.ertek(QStringLiteral("SELECT UgyfelID FROM EllKerelem WHERE KerelemID = ?"), {k.kerelemId}).toInt();
    }
}

void Gyujto::cimek()
{
    const QList<Oszlop> tart = oszlopok({{"h_neh", T::Szoveg},
                                         {"irszh", T::Szoveg},
                                         {"t_utca", T::Szoveg},
                                         {"t_hazszam", T::Szoveg},
                                         {"tartozkodasi_hely", T::Szoveg},
                                         {"utch", T::Szoveg}});
    const QList<Oszlop> allando = oszlopok({{"lah_neh", T::Szoveg},
                                            {"lairszam", T::Szoveg},
                                            {"l_utca", T::Szoveg},
                                            {"l_hazszam", T::Szoveg},
                                            {"allando_cim", T::Szoveg},
                                            {"lautch", T::Szoveg}});
    // Adds two joined texts to the four columns: the whole address and street with house number.
    // Pécs, 7621, Fő utca, 3 gives "7621 Pécs Fő utca 3" and "Fő utca 3". A missing address stays
    // an empty row, without these two, so the six variables come out empty.
    auto cim = [this](const QString &where) {
        QVariantList row = q.elso(CimSql.arg(where), {C});
        if (!row.isEmpty())
            row << osszefuz({row[1], row[0], row[2], row[3]}) << osszefuz({row[2], row[3]});
        return row;
    };
    // The primary address fills the permanent set, and the residence set as well unless the client
    // has an address with CimTipusID = 2. Then the first of those is used for the residence.
    const QVariantList elsodleges = cim(QStringLiteral("C.Elsodleges = 1"));
    const int ideiglenes = q.ertek(QStringLiteral(
                                       "SELECT COUNT(*) FROM SzeUgyfelCim WHERE UgyfelID = ? AND CimTipusID = 2"),
                                   {C})
                               .toInt();
    add(tart, ideiglenes > 0 ? cim(QStringLiteral("C.CimTipusID = 2")) : elsodleges);
    add(allando, elsodleges);
}

// Writes the LFT_ variables from the newest parameter row of a grant or an application. oszlop
// goes into the SQL text and has to be a column name from the code; id is bound. Without a row the
// 24 variables are written empty.
void Gyujto::lft(const QString &oszlop, int id)
{
    const QVariantList r = q.elso(LftSql.arg(oszlop), {id});
    if (r.isEmpty()) {
        add(LftOszlopok, {});
        return;
    }
    const Currency ossz = penzOf(d, r[0]);
    const Currency koltseg = penzOf(d, r[2]);
    const double oszto1 = r[14].toDouble();
    const double oszto2 = r[15].toDouble();
    // Income divided by a number of persons or units. The division is done on the raw units of
    // Currency and rounded to the nearest one: a raw 1000003 divided by 2 gives 500001.5 and is
    // stored as 500002. Without an income the share is null, and so is its text.
    auto oszt = [&](double oszto) -> QVariant {
        if (r[0].isNull())
            return {};
        return d.currencyToSql(Currency::fromRaw(std::llround(double(ossz.raw()) / oszto)));
    };
    const QVariant egyFo = oszt(oszto1);
    const QVariant egyFogy = oszt(oszto2);
    // The figure is shown rounded to a whole amount. The words are made from the unrounded value,
    // which Szavakkal rounds itself.
    const QVariant egyFogyKerek = egyFogy.isNull() ? QVariant() : d.currencyToSql(penzOf(d, egyFogy).roundedToWhole());
    // A fifth of the income, that is 20 percent: 150000 gives 30000.
    const QVariant husz = r[0].isNull() ? QVariant() : d.currencyToSql(ossz.divided(5));
    // The recognised cost times the recognised size: 450 and 50 give 22500. If either is missing
    // the product is left null instead of being counted as 0.
    const QVariant havi = (r[2].isNull() || r[9].isNull()) ? QVariant()
                                                           : d.currencyToSql(koltseg.multiplied(r[9].toDouble()));
    // In the order of LftOszlopok, where an amount next to a "_B" name appears twice. r[2] also
    // comes back at the eleventh place for LFT_ELISMERT_KOLTSEG_B.
    add(LftOszlopok, {r[0],  r[0],  r[1],  r[2],  r[3],  r[4],  r[5],         r[6],    r[7], r[8], r[2], r[9],
                      r[10], r[11], r[12], r[13], egyFo, egyFo, egyFogyKerek, egyFogy, husz, husz, havi, havi});
}

void Gyujto::fizetesek()
{
    // Must end with the sort column: the same text with " DESC" added gives the last payment
    // instead of the first.
    const QString sql = QStringLiteral("SELECT UtalasOsszeg FROM PugyPenzugy WHERE FelvetelID = ? ORDER BY "
                                       "EsedekesDatum");
    // Writes one amount under several names: the figure, the words, then the words in lower case
    // with "_KICSI" added to the name. A null amount still writes these lines, with nothing after
    // "=". That is why the amounts here need no place in uresek.
    auto osszeg = [this](const QVariant &v, const QStringList &szamNevek, const QStringList &szoNevek) {
        const QString text = Szoveg(d, T::Penz, v);
        const QString words = Szavakkal(d, T::Penz, v);
        for (const QString &n : szamNevek)
            m << QLatin1Char('&') + n + QLatin1Char('=') + text;
        for (const QString &n : szoNevek)
            m << QLatin1Char('&') + n + QLatin1Char('=') + words;
        for (const QString &n : szoNevek)
            m << QLatin1Char('&') + n + QStringLiteral("_KICSI=") + words.toLower();
    };
    // First and last payment of the grant by due date. A grant with a single payment gives the
    // same amount for both.
    const QVariant elso = tam ? q.ertek(sql, {k.felvetelId}) : QVariant();
    const QVariant utolso = tam ? q.ertek(sql + QStringLiteral(" DESC"), {k.felvetelId}) : QVariant();
    osszeg(elso, {QStringLiteral("1HaviOsszeg"), QStringLiteral("OSSZH")},
           {QStringLiteral("ElsoHaviOsszeg"), QStringLiteral("KARAKH")});
    osszeg(utolso, {QStringLiteral("OSSZHKV")}, {QStringLiteral("KARAKHKV")});

    // The months of the latest suspension.
    QVariant kezdoHo, vegHo;
    if (tam) {
        const QVariantList sz = q.elso(QStringLiteral("SELECT Kezdete, Vege FROM EllSzunet WHERE FelvetelID = ? "
                                                      "ORDER BY Kezdete DESC"),
                                       {k.felvetelId});
        // The payment due in the same month as the given day. Both sides are brought to the first
        // of the month, so a suspension from 2025-03-10 finds a payment due on 2025-03-25. A
        // suspension still open has no end day, and its amount stays empty without a query.
        auto havi = [&](const QVariant &v) -> QVariant {
            const QDate day = dayOf(d, v);
            if (!day.isValid())
                return {};
            return q.ertek(QStringLiteral("SELECT UtalasOsszeg FROM PugyPenzugy WHERE FelvetelID = ? "
                                          "AND FirstDayOfMonth(EsedekesDatum) = FirstDayOfMonth(?)"),
                           {k.felvetelId, q.datum(day)});
        };
        if (!sz.isEmpty()) {
            kezdoHo = havi(sz[0]);
            vegHo = havi(sz[1]);
        }
    }
    osszeg(kezdoHo, {QStringLiteral("OSSZHSZ")}, {QStringLiteral("KARAKHSZ")});
    osszeg(vegHo, {QStringLiteral("OSSZHFO")}, {QStringLiteral("KARAKHFO")});
}

void Gyujto::osszegek()
{
    // One slot per month, January at 0. The year is that of k.ma, not that of the grant.
    QVariantList honapok[12];
    if (tam) {
        const int ev = k.ma.year();
        // The upper bound is the first day of the next year and is left out, so a payment on 31
        // December counts whatever its time of day.
        const auto rows = q.mind(
            QStringLiteral("SELECT P.EsedekesDatum, P.UtalasOsszeg, V.RovidNev FROM PugyPenzugy P "
                           "INNER JOIN Penznem V ON P.UtalasPenznemID = V.PenznemID "
                           "WHERE P.FelvetelID = ? AND P.EsedekesDatum >= ? AND P.EsedekesDatum < ? "
                           "ORDER BY P.EsedekesDatum"),
            {k.felvetelId, q.datum(QDate(ev, 1, 1)), q.datum(QDate(ev + 1, 1, 1))});
        for (const QVariantList &r : rows) {
            const QDate day = dayOf(d, r[0]);
            // The rows come by due date and a filled slot is kept, so the earliest payment of a
            // month is the one shown.
            if (day.isValid() && honapok[day.month() - 1].isEmpty())
                honapok[day.month() - 1] = {r[1], r[2]};
        }
    }
    for (int h = 1; h <= 12; ++h) {
        // Two digits, so March gives the names OSSZ_03, OSSZ_03B and OSSZ__KICSI03B.
        const QString mm = QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
        const QVariantList &r = honapok[h - 1];
        QVariantList row;
        QString szo;
        if (!r.isEmpty()) {
            const Currency c = penzOf(d, r[0]);
            // Three values for one month: 28500 in HUF gives "28500.00 HUF" for OSSZ_03, then the
            // bare amount and the currency. A month without payment writes the same five lines
            // empty.
            row = {penzKonvertalva(c) + QLatin1Char(' ') + r[1].toString(), r[0], r[1]};
            szo = szavak(c.roundedToWhole().truncated()) + QLatin1Char(' ') + r[1].toString();
        }
        add({Oszlop{QStringLiteral("OSSZ_") + mm}, Oszlop{QStringLiteral("UtalasOsszeg"), T::Penz},
             Oszlop{QStringLiteral("RovidNev")}},
            row);
        m << QStringLiteral("&OSSZ_%1B=").arg(mm) + szo;
        m << QStringLiteral("&OSSZ__KICSI%1B=").arg(mm) + szo.toLower();
    }
}

QString Gyujto::alaposszegSzoveg()
{
    // The basic amount with its currency, such as "28500.00 HUF", for the list of children. It is
    // empty when there is no prescription or when either part is missing, so an amount without a
    // currency is not shown.
    const QVariantList e = q.elso(EloirasSql, {k.felvetelId});
    if (e.isEmpty() || e[0].isNull() || e[3].isNull())
        return {};
    return penzKonvertalva(penzOf(d, e[0])) + QLatin1Char(' ') + e[3].toString();
}

void Gyujto::memok()
{
    // Memos go to their own list, not to the master lines. A null gives no entry at all, unlike a
    // master variable, which would be written empty; an empty text that isn't null is kept.
    auto memo = [this](const QString &nev, const QVariant &v) {
        if (!v.isNull())
            a.memok << qMakePair(nev, v.toString());
    };
    if (ProgramIdentity::ofType(k.programType).IsSocialPolicy() && tam)
        memo(
            QStringLiteral("ONK_RESZLETEK"),
            q.ertek(QStringLiteral("SELECT Reszletek FROM EllOnkentesMunka WHERE FelvetelID = ? ORDER BY Kezdete DESC"),
                    {k.felvetelId}));
    if (tam)
        memo(QStringLiteral("egych"),
             q.ertek(QStringLiteral("SELECT Megjegyzes FROM EllFelvetel WHERE FelvetelID = ?"), {k.felvetelId}));
    if (ker)
        memo(QStringLiteral("KER_MEGJ"),
             q.ertek(QStringLiteral("SELECT Megjegyzes FROM EllKerelem WHERE KerelemID = ?"), {k.kerelemId}));
}

void Gyujto::reszletek()
{
    // Adds one entry per row under the name of the list, holding the lines of that row. A list
    // without rows leaves no entry.
    auto lista = [this](const QString &valtozo, const QList<Oszlop> &cols, const QList<QVariantList> &rows) {
        for (const QVariantList &r : rows)
            a.reszletek << qMakePair(valtozo, sor(cols, r));
    };
    if (ProgramIdentity::ofType(k.programType).IsChildProtection()) {
        QList<QVariantList> kiskoruak;
        if (tam) {
            const QString alap = alaposszegSzoveg();
            // Each row is copied because the basic amount goes in at index 3, where
            // KiskoruakOszlopok has ALAPOSSZEG. The amount is that of the grant the letter is
            // about and is the same for each child.
            for (QVariantList r : q.mind(KiskoruakSql, {k.felvetelId})) {
                r.insert(3, alap.isEmpty() ? QVariant() : QVariant(alap));
                kiskoruak << r;
            }
        }
        lista(QStringLiteral("&KISKORUAK"), KiskoruakOszlopok, kiskoruak);
        QList<QVariantList> ossz;
        if (tam)
            ossz = q.mind(
                OsszKiskoruSql.arg(QStringLiteral("SELECT KepviseloID FROM EllFelvetel WHERE FelvetelID = ?")),
                {k.felvetelId});
        else if (ker)
            ossz = q.mind(OsszKiskoruSql.arg(QStringLiteral("SELECT KerelmezoID FROM EllKerelem WHERE KerelemID = ?")),
                          {k.kerelemId});
        lista(QStringLiteral("&OSSZKISKORU"), OsszKiskoruOszlopok, ossz);
        QVariantList egy;
        if (tam)
            egy = q.elso(KiskoruSql.arg(QStringLiteral("EllFelvetel"), QStringLiteral("FelvetelID")), {k.felvetelId});
        else if (ker)
            egy = q.elso(KiskoruSql.arg(QStringLiteral("EllKerelem"), QStringLiteral("KerelemID")), {k.kerelemId});
        // The single row is passed even when the query found nothing, so &KISKORU gets one entry
        // with empty variables. &APOLT below works the same way, while the lists with several rows
        // stay without an entry.
        lista(QStringLiteral("&KISKORU"), KiskoruOszlopok, {egy});
    }
    if (ProgramIdentity::ofType(k.programType).IsSocialPolicy() && tam)
        lista(QStringLiteral("&APOLT"), ApoltOszlopok, {q.elso(ApoltSql, {k.felvetelId})});
    if (tam) {
        QList<QVariantList> rows;
        // The measure of a deduction as one text: the amount rounded to whole, as in "5000 FT",
        // and without an amount the percentage, as in "33 %". When both are given the amount is
        // shown. The account number is put in groups on the way.
        for (const QVariantList &r : q.mind(LevonasokSql, {k.felvetelId})) {
            QString merteke;
            if (!r[7].isNull())
                merteke = QString::number(penzOf(d, r[7]).roundedToWhole().truncated()) + QStringLiteral(" FT");
            else if (!r[8].isNull())
                merteke = QString::number(qint64(r[8].toDouble())) + QStringLiteral(" %");
            rows << QVariantList{r[0],
                                 r[1],
                                 szamlaCsoportok(r[2]),
                                 r[3],
                                 r[4],
                                 r[5],
                                 r[6],
                                 merteke.isEmpty() ? QVariant() : QVariant(merteke),
                                 r[9],
                                 r[10]};
        }
        lista(QStringLiteral("&LEVONAS"), LevonasokOszlopok, rows);
    }
    lista(QStringLiteral("&EGYUTTLAKOK"), EgyuttlakokOszlopok, q.mind(EgyuttlakokSql, {C, C, C}));
}

// An id of 0 in Kerdes means there is no grant or no application. Both flags have to be set before
// the first step, as szemelyek() and feltetel() go by them.
Adatok Gyujto::run()
{
    tam = k.felvetelId != 0;
    ker = k.kerelemId != 0;
    const int pt = k.programType;
    const bool gyermek = pt == 13;
    const bool szoc = pt == 14;
    step(1);
    szemelyek();

    addQuery(UgyfelOszlopok, UgyfelSql, {C});
    step(10);
    addQuery(oszlopok({{"TORVKEPVISELONEVE", T::Szoveg}}),
             QStringLiteral("SELECT UgyfelNev FROM SzeUgyfel WHERE UgyfelID = ?"), {R});
    // Both groups belong to the child, so they bind K and not the addressee in C. The 0 and 1 of
    // hhSql go with ketOk false and true.
    if (gyermek) {
        addQuery(hhOszlopok(QStringLiteral("HH"), false), hhSql(0), {K});
        addQuery(hhOszlopok(QStringLiteral("HHH"), true), hhSql(1), {K});
    }
    if (gyermek)
        feltetel(tam,
                 oszlopok({{"FVH_KK", T::Szoveg},
                           {"SZUL_DH_KK", T::Datum},
                           {"SZUL_HH_KK", T::Szoveg},
                           {"ANVH_KK", T::Szoveg},
                           {"TAJH_KK", T::Szoveg}}),
                 [this] {
                     return q.elso(QStringLiteral("SELECT U.UgyfelNev, U.szulido, T.TelepulesNev, U.anyjaneve, "
                                                  "TAJ_Tagol(U.tajszam) FROM SzeUgyfel U LEFT JOIN CimTelepules T "
                                                  "ON U.szulhely = T.TelepulesID WHERE U.UgyfelID = ?"),
                                   {K});
                 });
    step(20);
    addQuery(HaztartasOszlopLista, HaztartasSqlSzoveg, {C});
    cimek();
    // The income query below binds tomorrow for the start and today for the end. A period that
    // starts today at any hour, or ends today, is therefore valid. A row without a start sorts
    // before the dated ones, and after it the earliest start comes first.
    step(30);
    // Income valid today; an empty start counts as no start.
    addQuery(oszlopok({{"jovedelem", T::Penz}, {"vagyon", T::Szoveg}}),
             QStringLiteral("SELECT J.Jovedelem, J.vagyoni_targyak FROM SzeUgyfelJovedelem J WHERE J.UgyfelID = ? "
                            "AND (J.ErvenyessegKezdete IS NULL OR J.ErvenyessegKezdete < ?) "
                            "AND (J.ErvenyessegVege IS NULL OR J.ErvenyessegVege >= ?) "
                            "ORDER BY CASE WHEN J.ErvenyessegKezdete IS NULL THEN 0 ELSE 1 END, J.ErvenyessegKezdete"),
             {C, q.datum(k.ma.addDays(1)), q.datum(k.ma)});
    // Writes &dateh, &datehb and &dateh_b from the day given in Kerdes rather than from the clock.
    AddDatum(m, QStringLiteral("dateh"), k.ma);
    m << HivatalSorok(k.office, k.office.OfficeAddress);
    addQuery(
        oszlopok(
            {{"int_telefon", T::Szoveg}, {"int_fax", T::Szoveg}, {"int_email", T::Szoveg}, {"int_web", T::Szoveg}}),
        QStringLiteral("SELECT Telefon, Fax, EMail, Webcim FROM Intezmeny WHERE Tipus = 1"), {});
    addQuery(
        oszlopok({{"UGYINT_A", T::Szoveg},
                  {"UGYINT_TELJESNEV", T::Szoveg},
                  {"UGYINT_BEOSZTAS", T::Szoveg},
                  {"UGYINT_TELEFON", T::Szoveg}}),
        QStringLiteral("SELECT D.DolgozoNev, D.DolgozoNev, M.Megnevezes, D.telefon FROM Dolgozo D "
                       "LEFT JOIN DolgozoMunkakor M ON M.ID = D.MunkakorID WHERE D.UserID = ? ORDER BY D.DolgozoID"),
        {k.userId});
    step(40);

    // The grant.
    feltetel(tam, TamogatasOszlopok, [this] { return q.elso(TamogatasSql, {k.felvetelId}); });
    QVariant alaposszeg;
    // The function also keeps the basic amount for the words written next. feltetel() calls it at
    // once, so alaposszeg is set by the time it is read; without a prescription it stays null and
    // the words are empty. The currency, last in the row, has no variable in this group.
    feltetel(tam, oszlopok({{"ALAPOSSZEG", T::Penz}, {"LFT_NORMATIV", T::Penz}, {"LFT_KIEG", T::Penz}}), [&] {
        QVariantList r = q.elso(EloirasSql, {k.felvetelId});
        if (!r.isEmpty()) {
            alaposszeg = r[0];
            r.removeLast();
        }
        return r;
    });
    // Without a grant the LFT_ variables go to uresek too. When there is an application, its own
    // lft() call further down writes them filled, ahead of the empty ones.
    if (tam) {
        const QString words = Szavakkal(d, T::Penz, alaposszeg);
        m << QStringLiteral("&ALAPOSSZEGB=") + words << QStringLiteral("&ALAPOSSZEGB_KICSI=") + words.toLower();
        lft(QStringLiteral("FelvetelID"), k.felvetelId);
    } else {
        uresek << oszlopok({{"ALAPOSSZEGB", T::Szoveg}, {"ALAPOSSZEGB_KICSI", T::Szoveg}}) << LftOszlopok;
    }
    step(55);
    feltetel(tam, ElolegOszlopok, [this] { return q.elso(ElolegSql, {k.felvetelId}); });
    feltetel(tam, FelulvizsgalatOszlopok, [this] { return q.elso(FelulvizsgalatSql, {k.felvetelId}); });
    // The last day of the month in which the grant was recorded: 2025-02-10 gives "2025.02.28".
    // This form has no blanks, unlike the dates of RovidDatum.
    if (tam) {
        const QDate felvetel = dayOf(
            d, q.ertek(QStringLiteral("SELECT FelvetelDatuma FROM EllFelvetel WHERE FelvetelID = ?"), {k.felvetelId}));
        if (felvetel.isValid())
            m << QStringLiteral("&MegallUtolsonap=")
                    + QDate(felvetel.year(), felvetel.month(), felvetel.daysInMonth())
                          .toString(QStringLiteral("yyyy.MM.dd"));
    } else {
        uresek << oszlopok({{"MegallUtolsonap", T::Szoveg}});
    }
    step(70);
    fizetesek();
    osszegek();
    step(85);
    if (szoc) {
        // Payment goes on the day after the suspension ends: an end on 2025-03-31 makes FOLYDH 1
        // April. An open suspension keeps its null and the variable stays without a date.
        feltetel(tam, SzunetOszlopok, [this] {
            QVariantList r = q.elso(SzunetSql, {k.felvetelId});
            if (!r.isEmpty() && !r[2].isNull())
                r[2] = q.datum(dayOf(d, r[2]).addDays(1));
            return r;
        });
        if (tam) {
            const QVariantList r = q.elso(SzunetSql, {k.felvetelId});
            AddDatum(m, QStringLiteral("SZUNDH"), r.isEmpty() ? QDate() : dayOf(d, r[0]));
            AddDatum(m, QStringLiteral("FOLYDH"), r.isEmpty() || r[2].isNull() ? QDate() : dayOf(d, r[2]).addDays(1));
        }
        const QList<Oszlop> addons = oszlopok({{"ERV_IDEJE", T::Datum},
                                               {"IGSZH", T::Szoveg},
                                               {"FOGYASZTO_SZAMA", T::Szoveg},
                                               {"NYILVANTARTASI_SZAM", T::Szoveg},
                                               {"GYOGYSZERKERET_DATUM", T::Datum},
                                               {"GYOGYSZERKERET_OSSZEG", T::Szoveg}});
        // One query reads six additional items, and mezo picks from its rows: field 1 is Field1
        // and field 2 is Field4. An item that was not recorded gives null. The numbers in the IN
        // list and in the mezo calls have to be changed together, and the results stand in the
        // order of addons.
        feltetel(tam, addons, [this] {
            const auto rows = q.mind(QStringLiteral("SELECT AddTorzsID, Field1, Field4 FROM EllAddonsView "
                                                    "WHERE FelvetelID = ? AND AddTorzsID IN (5, 12, 6, 21, 36, 40)"),
                                     {k.felvetelId});
            auto mezo = [&](int item, int field) {
                for (const QVariantList &r : rows)
                    if (r[0].toInt() == item)
                        return r[field];
                return QVariant();
            };
            return QVariantList{mezo(5, 2), mezo(12, 1), mezo(6, 1), mezo(21, 1), mezo(36, 2), mezo(40, 1)};
        });
        feltetel(tam, oszlopok({{"ONK_KEZDETE", T::Datum}, {"ONK_VEGE", T::Datum}, {"ONK_ORA", T::Egesz}}), [this] {
            return q.elso(QStringLiteral("SELECT Kezdete, Vege, Oraszam FROM EllOnkentesMunka WHERE FelvetelID = ? "
                                         "ORDER BY Kezdete DESC"),
                          {k.felvetelId});
        });
    }
    if (gyermek)
        feltetel(tam, oszlopok({{"GYERMEK_INTEZMENY", T::Szoveg}}), [this] {
            return q.elso(QStringLiteral("SELECT T.Megnevezes FROM EllAddonsView A INNER JOIN EllAddTetel T "
                                         "ON T.AddTetelID = A.Field2 WHERE A.FelvetelID = ? AND A.AddTorzsID = 9"),
                          {k.felvetelId});
        });
    step(95);

    // The application.
    feltetel(ker, KerelemOszlopok, [this] { return q.elso(KerelemSql, {k.kerelemId}); });
    // Only without a grant. With one, the LFT_ variables were already written from the grant, and
    // GetValueList would add a second set instead of replacing the first.
    if (ker && !tam)
        lft(QStringLiteral("KerelemID"), k.kerelemId);
    // ELBAMN belongs to this group and to that of the application below. With only one of the two
    // present, its line comes before the empty one from uresek.
    feltetel(tam, oszlopok({{"ELBAMA", T::Szoveg}, {"ELBAMN", T::Szoveg}}), [this] {
        return q.elso(QStringLiteral("SELECT MegallapitAzon, MegszAzon FROM PTELL WHERE FelvetelID = ?"),
                      {k.felvetelId});
    });
    feltetel(tam, LevonasOszlopok, [this] {
        QVariantList r = q.elso(LevonasSql, {k.felvetelId});
        if (r.isEmpty())
            return r;
        // The percentage is kept as a number before r[0] is turned into text such as "33%",
        // because the amount may have to be worked out from it.
        const QVariant szazalek = r[0];
        r[0] = szazalek.isNull() ? QVariant()
                                 : QVariant(QString::number(std::llround(szazalek.toDouble())) + QLatin1Char('%'));
        // A deduction given in percent alone gets its amount from the newest prescription: 33
        // percent of 57000 is 18810. Without a prescription the amount stays empty. An amount that
        // was recorded is left as it is.
        if (r[1].isNull() && !szazalek.isNull()) {
            const QVariantList e = q.elso(EloirasSql, {k.felvetelId});
            if (!e.isEmpty() && !e[0].isNull())
                r[1] = d.currencyToSql(penzOf(d, e[0]).multiplied(szazalek.toDouble() / 100.0));
        }
        return r;
    });
    feltetel(ker, oszlopok({{"ELBAEU", T::Szoveg}, {"ELBAMN", T::Szoveg}}), [this] {
        return q.elso(QStringLiteral("SELECT ElutasitasAzon, MegszAzon FROM PTELL WHERE KerelemID = ?"), {k.kerelemId});
    });
    // The groups of a missing grant or application: every variable, empty.
    for (const QList<Oszlop> &cols : uresek)
        add(cols, {});
    step(110);

    memok();
    reszletek();
    step(127);
    return a;
}

} // namespace

// 21 text variables, in the order in which the caller's SELECT must deliver them. UgyfelSql gives
// them as its columns 4 to 24. A name added here needs a column at the same place in the queries
// used with it.
QList<Oszlop> UgyfelAlapOszlopok()
{
    QList<Oszlop> out;
    for (const char *nev : {"SZUL_HH",
                            "ANVH",
                            "TAJH",
                            "LNVH",
                            "SZEMIG_SZAM",
                            "NYUGDIJ_TORZSSZAM",
                            "UGYFEL_TELEFON",
                            "UGYFEL_MOBIL",
                            "UGYFEL_FAX",
                            "UGYFEL_EMAIL",
                            "UGYFEL_TORZSSZAM",
                            "UGYFEL_MNYPTORZSSZAM",
                            "ADOSZH",
                            "SZAMLASZAM",
                            "NOH",
                            "CSALADI_ALLAPOT",
                            "ISKOLAI_VEGZETTSEG",
                            "SZAKKEPZETTSEG",
                            "GAZDASAGI_AKTIVITAS",
                            "UGYFEL_ALLAMPOLGARSAG",
                            "UGYFEL_MAGANNYUGDIJPENZTAR"})
        out << Oszlop{QString::fromLatin1(nev), Tipus::Szoveg};
    return out;
}

// Joins the code tables of a client. The query around it must call the client table U, and can
// then select the names through A, V, S, G, B and M. The text ends with a blank so that another
// join or WHERE can follow directly.
QString UgyfelKodtablak()
{
    return QStringLiteral("LEFT JOIN SzeCsalAllapot A ON U.csaladiallapot = A.ID "
                          "LEFT JOIN SzeVegzettseg V ON U.vegzettsegid = V.ID "
                          "LEFT JOIN SzeSzakkepzettseg S ON U.szakkepzettsegid = S.ID "
                          "LEFT JOIN SzeGazdasagiAktivitas G ON U.GazdasagiAktivitasID = G.ID "
                          "LEFT JOIN SzeAllampolgarsag B ON U.allampolgarsagid = B.ID "
                          "LEFT JOIN SzeMaganNyugdijP M ON U.MaganNyugdijPID = M.ID ");
}

// This and HaztartasOszlopok belong together: the 12 columns of the one fill the 12 variables of
// the other. Both return references to constants built at program start, so they can't be used
// from another constant's initialiser in a different source.
const QString &HaztartasSql()
{
    return HaztartasSqlSzoveg;
}

const QList<Oszlop> &HaztartasOszlopok()
{
    return HaztartasOszlopLista;
}

// The address is a parameter of its own, so a caller may print another one than that of the entry.
// The name of the office and the town are each written under two variables.
QStringList HivatalSorok(const OfficeEntry &o, const QString &cime)
{
    QStringList out;
    for (const auto &[nev, ertek] : std::initializer_list<std::pair<const char *, QString>>{{"fejlec", o.OfficeName},
                                                                                         {"in_nev", o.OfficeName},
                                                                                         {"telep", o.Town},
                                                                                         {"int_varos", o.Town},
                                                                                         {"cime", cime},
                                                                                         {"int_irsz", o.PostCode},
                                                                                         {"int_utca", o.Street},
                                                                                         {"int_megye", o.County},
                                                                                         {"int_megye_kod", o.CountyCode},
                                                                                         {"int_telep_kod", o.TownCode}})
        out << QLatin1Char('&') + QString::fromLatin1(nev) + QLatin1Char('=') + ertek;
    return out;
}

QString RovidDatum(const QDate &date)
{
    return datumOf(date, false);
}
QString HosszuDatum(const QDate &date)
{
    return datumOf(date, true);
}

// Replaces the first line with this name, or adds one at the end. name includes the "&" but not
// the "=". Upper and lower case count as the same, and the replaced line takes the spelling of the
// new name. Later lines of the same name are left alone.
void SetValue(QStringList &list, const QString &name, const QString &value)
{
    const QString prefix = name + QLatin1Char('=');
    // Where the "=" must stand. For "&FVH" that is index 4: "&fvh=..." fits, while "&FVH_KK=..."
    // has "_" there and is passed over.
    const qsizetype eq = prefix.size() - 1;
    for (QString &line : list)
        // The "=" in its place first: a line of another name is passed over without comparing.
        if (line.size() > eq && line.at(eq) == QLatin1Char('=') && line.startsWith(prefix, Qt::CaseInsensitive)) {
            line = prefix + value;
            return;
        }
    list << prefix + value;
}

// Three lines for one date: &X in figures, &Xb and &X_b with the month written out. For a missing
// date each gets a single blank. SetValue ignores case, so an "XB" or "X_B" line already in the
// list is overwritten as well.
void AddDatum(QStringList &list, const QString &valtozo, const QDate &date)
{
    const bool van = date.isValid();
    const QString name = QLatin1Char('&') + valtozo;
    const QString hosszu = van ? HosszuDatum(date) : QStringLiteral(" ");
    SetValue(list, name, van ? RovidDatum(date) : QStringLiteral(" "));
    SetValue(list, name + QLatin1Char('b'), hosszu);
    SetValue(list, name + QStringLiteral("_b"), hosszu);
}

QString Szoveg(const Dialect &d, Tipus tipus, const QVariant &value)
{
    if (value.isNull())
        return {};
    // Money loses the zeros at its end, and a number is given with up to 15 significant digits and
    // a decimal comma, so 0.1 comes out as "0,1" without binary rounding noise. A date is given in
    // its short form; the written-out form comes from AddDatum.
    switch (tipus) {
    case T::Szoveg: return value.toString();
    case T::Nagybetu: return value.toString().toUpper();
    case T::Egesz: return QString::number(value.toLongLong());
    case T::Szam: return QString::number(value.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case T::Penz: return penzSzoveg(penzOf(d, value));
    case T::Datum: return RovidDatum(dayOf(d, value));
    }
    return {};
}

QString Szavakkal(const Dialect &d, Tipus tipus, const QVariant &value)
{
    if (value.isNull())
        return {};
    // Words are made from whole numbers, so amounts and fractions are rounded first: 1250.60 is
    // written as 1251. Texts and dates have no words and give an empty result.
    switch (tipus) {
    case T::Penz: return szavak(penzOf(d, value).roundedToWhole().truncated());
    case T::Egesz: return szavak(value.toLongLong());
    case T::Szam: return szavak(std::llround(value.toDouble()));
    default: return {};
    }
}

void GetValueList(QStringList &list, const Dialect &d, const QList<Oszlop> &oszlopok, const QVariantList &sor)
{
    // Goes by the variables, not by the row. Values missing at the end count as null, so an empty
    // row writes the whole group empty, and values beyond the last variable are ignored.
    for (int i = 0; i < oszlopok.size(); ++i) {
        const Oszlop &o = oszlopok[i];
        const QVariant v = i < sor.size() ? sor[i] : QVariant();
        const bool szam = o.tipus == T::Egesz || o.tipus == T::Szam || o.tipus == T::Penz;
        // A number whose name ends in "_B" is written in words, followed by a "_KICSI" line in
        // lower case. A null number doesn't come here and writes one empty line under its own
        // name.
        if (szam && !v.isNull() && o.nev.endsWith(QLatin1String("_B"), Qt::CaseInsensitive)) {
            const QString words = Szavakkal(d, o.tipus, v);
            list << QLatin1Char('&') + o.nev + QLatin1Char('=') + words;
            list << QLatin1Char('&') + o.nev + QStringLiteral("_KICSI=") + words.toLower();
            continue;
        }
        // Adds without looking for an earlier line of the same name, so a variable listed in two
        // groups appears twice.
        list << QLatin1Char('&') + o.nev + QLatin1Char('=') + Szoveg(d, o.tipus, v);
        // The line just added is rewritten by AddDatum, which also adds the long forms. If the
        // name was already in the list, the earlier line is the one that changes.
        if (o.tipus == T::Datum)
            AddDatum(list, o.nev, dayOf(d, v));
    }
}

// Makes a collector for this one call, so nothing is carried over from one letter to the next.
// lepes may be empty when nobody follows the progress.
Adatok Gyujt(const QSqlDatabase &db, const Kerdes &kerdes, const std::function<void(int)> &lepes)
{
    return Gyujto(db, kerdes, lepes).run();
}

} // namespace SzovegSzerk
