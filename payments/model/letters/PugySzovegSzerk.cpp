/*
 * Turns the database records behind one letter into "&name=text" lines. Gyujt first finds the
 * client through the measure or the application, then runs a fixed series of queries through one
 * Gyujto, which pairs selected values with variable names by position and appends the lines to its
 * Adatok. Client, household, addresses, incomes, date and office come first, and the lines of the
 * measure or application close the master list. Participants go to a separate list, one entry per
 * person. The order of the steps is therefore the order of the lines.
 */
#include "payments/model/letters/PugySzovegSzerk.h"

#include "common/model/lib/CommFunc.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "welfare/model/letters/SzovegSzerkService.h"

namespace PugySzovegSzerk {

namespace {

using SzovegSzerk::Tipus;
using T = SzovegSzerk::Tipus;

// Indexed by the month number minus one, so the order must stay January to December. The texts are
// read back with fromUtf8, since a Latin-1 reading would garble the accented letters.
const char *const Honapok[] = {"január", "február",   "március",    "április", "május",    "június",
                               "július", "augusztus", "szeptember", "október", "november", "december"};

using SzovegSzerk::Oszlop;

// --- statements ---

const QString UgyfelSql
    = QStringLiteral(
          "SELECT U.UgyfelNev, U.szulido, LongYearMonthDay(U.szulido), T.TelepulesNev, U.anyjaneve, U.tajszam, "
          "U.leanykorinev, U.szemigszam, U.nytorzsszam, U.telefon, U.mobil, U.fax, U.email, "
          "CAST(NULL AS VARCHAR(16)), CAST(NULL AS VARCHAR(16)), U.adoszam, U.szamlaszam, U.megjegyzes, "
          "A.Megnevezes, V.Megnevezes, S.Megnevezes, G.Megnevezes, B.Megnevezes, M.Megnevezes, "
          "CAST(NULL AS VARCHAR(50)), U.Munkahely "
          "FROM SzeUgyfel U "
          "LEFT JOIN CimTelepules T ON U.szulhely = T.TelepulesID ")
    + SzovegSzerk::UgyfelKodtablak() + QStringLiteral("WHERE U.UgyfelID = ?");
// Names meet the columns of UgyfelSql by position, so the two must change together. The first
// three take UgyfelNev, szulido and its long form. The shared middle part has to cover the 21
// columns from T.TelepulesNev to M.Megnevezes, otherwise JOGALLAS and MU_HEH would not meet the
// last two.
const QList<Oszlop> UgyfelOszlopok = QList<Oszlop>{{"FVH", T::Szoveg}, {"SZUL_DH", T::Datum}, {"SZUL_DHB", T::Szoveg}}
    + SzovegSzerk::UgyfelAlapOszlopok() + QList<Oszlop>{{"JOGALLAS", T::Szoveg}, {"MU_HEH", T::Szoveg}};

// An address's town, postal code, street and house number; %1 the address condition.
const QString CimSql = QStringLiteral(
    "SELECT T.TelepulesNev, T.IrSzam, S.UtcaNev, C.Hazszam FROM SzeUgyfelCim C "
    "LEFT JOIN CimTelepules T ON C.TelepulesID = T.TelepulesID LEFT JOIN CimUtca S ON C.UtcaID = S.UtcaID "
    "WHERE C.UgyfelID = ? AND %1 ORDER BY C.CimID");

// The inner joins make decision, form, title and case worker mandatory: a measure lacking one of
// them gives no row and so none of these lines. The left-joined tables may have no match, which
// leaves just their own text empty.
const QString IntezkedesSql = QStringLiteral(
    "SELECT I.Kezdete, LongYearMonthDay(I.Kezdete), I.Hatarozatszam, I.Hatarozatszam, I.Vege, "
    "LongYearMonthDay(I.Vege), I.MegszHatarozatszam, O.MegszuntetesOka, I.KovFelulvizsg, E.EllForma, J.Jogcim, "
    "I.AdatDatuma, LongYearMonthDay(I.AdatDatuma), D.DolgozoNev, I.Indoklas, I.Megjegyzes, EI.EgyebIntezkedes, "
    "JOG.Jogorvoslat, getGyamFelulvDatum(I.IntezkedesID), LongYearMonthDay(getGyamFelulvDatum(I.IntezkedesID)), "
    "getGyamFelulvHszam(I.IntezkedesID), M.Meginditva, DONTES.Dontes "
    "FROM GyamIntezkedes I "
    "LEFT JOIN EllMegszuntetesOka O ON I.EllMegszuntetesOkaID = O.MegszOkaID "
    "LEFT JOIN GyamEgyebIntezkedes EI ON I.GyamEgyebIntezkedesID = EI.EgyebIntezkedesID "
    "LEFT JOIN GyamJogorvoslat JOG ON I.GyamJogorvoslatID = JOG.JogorvoslatID "
    "LEFT JOIN GyamMeginditva M ON I.GyamMeginditvaID = M.MeginditvaID "
    "INNER JOIN GyamDontes DONTES ON I.GyamDontesID = DONTES.DontesID "
    "INNER JOIN EllForma E ON I.EllFormaID = E.EllFormaID "
    "INNER JOIN EllJogcim J ON I.EllJogcimID = J.JogcimID "
    "INNER JOIN Dolgozo D ON I.DolgozoID = D.DolgozoID "
    "WHERE I.IntezkedesID = ?");
// Runs parallel to the 23 columns of IntezkedesSql. Hatarozatszam is selected twice there because
// it fills both hatsz and hszh; removing one of the two would shift every later value under a
// wrong name.
const QList<Oszlop> IntezkedesOszlopok = {
    {"megall_dat", T::Datum}, {"megall_datb", T::Szoveg}, {"hatsz", T::Szoveg},       {"hszh", T::Szoveg},
    {"megsz_dat", T::Datum},  {"megsz_datb", T::Szoveg},  {"megsz_hatsz", T::Szoveg}, {"megsz_oka", T::Szoveg},
    {"kov_felulv", T::Datum}, {"Intezkedes", T::Szoveg},  {"Jogcim", T::Szoveg},      {"adat_datum", T::Datum},
    {"adat_datumb", T::Szoveg}, {"ugyint_n", T::Szoveg},  {"indoklas", T::Szoveg},    {"megjegyzes", T::Szoveg},
    {"EgyebInt", T::Szoveg},  {"jogorvoslat", T::Szoveg}, {"felulv_dat", T::Datum},   {"felulv_datb", T::Szoveg},
    {"felulv_hatsz", T::Szoveg}, {"meginditva", T::Szoveg}, {"dontes", T::Szoveg}};

// Ugyiratszam appears twice to fill both KIUT_HAT and HSZH. An application without a title keeps
// its row through the left join, but one without a matching form yields nothing.
const QString KerelemSql = QStringLiteral(
    "SELECT K.BeadasDatuma, E.EllForma, J.Jogcim, K.Ugyiratszam, K.Ugyiratszam FROM EllKerelem K "
    "LEFT JOIN EllJogcim J ON K.JogcimID = J.JogcimID INNER JOIN EllForma E ON K.EllFormaID = E.EllFormaID "
    "WHERE K.KerelemID = ?");
const QList<Oszlop> KerelemOszlopok = {
    {"KKH", T::Datum}, {"Intezkedes", T::Szoveg}, {"Jogcim", T::Szoveg}, {"KIUT_HAT", T::Szoveg}, {"HSZH", T::Szoveg}};

// The participants, clients and legal persons, in the order they were recorded.
const QString ResztvevokSql = QStringLiteral(
    "SELECT P.Nev, P.Jogallas FROM ("
    "SELECT G.ID, U.UgyfelNev AS Nev, J.jogallas AS Jogallas FROM gyamszemelyek G "
    "INNER JOIN SzeUgyfel U ON U.UgyfelID = G.SzeUgyfelID "
    "LEFT JOIN EllJogallas J ON J.JogallasID = G.JogallasID WHERE G.IntezkedesID = ? "
    "UNION ALL "
    "SELECT G.ID, JS.Nev AS Nev, J.jogallas AS Jogallas FROM gyamszemelyek G "
    "INNER JOIN JogiSzemely JS ON JS.JogiSzemelyID = G.JogiSzemelyID "
    "LEFT JOIN EllJogallas J ON J.JogallasID = G.JogallasID WHERE G.IntezkedesID = ?"
    ") P ORDER BY P.ID, P.Nev");

// Collector for a single Gyujt call. It keeps references to the request and the dialect, so the
// Kerdes passed in must outlive it.
class Gyujto {
public:
    Gyujto(const QSqlDatabase &db, const Kerdes &kerdes)
        : m_db(db),
          d(Dialect::of(db)),
          k(kerdes)
    {
    }

    // Every query of the collection passes through here, directly or by way of ertek, lekerdezes
    // and cim, which is what makes the naplo list complete.
    QList<QVariantList> mind(const QString &sql, const QVariantList &binds)
    {
        // Logged before the run, so a statement that fails is in the list too.
        if (k.naplo)
            k.naplo->append(qMakePair(sql, binds));
        return runRows(m_db, sql, binds);
    }
    // First column of the first row. Without a row the result is an invalid QVariant, which toInt
    // turns into 0, the value Gyujt uses for "no client".
    QVariant ertek(const QString &sql, const QVariantList &binds)
    {
        const QList<QVariantList> rows = mind(d.limit(sql, 1), binds);
        return rows.isEmpty() || rows.first().isEmpty() ? QVariant() : rows.first().first();
    }
    QString szoveg(Tipus tipus, const QVariant &value) const
    {
        if (value.isNull())
            return {};
        if (tipus == T::Datum) {
            // Tried as a timestamp first, then as a plain date, so either stored form ends in the
            // same short text.
            const QDateTime dt = d.dateTimeFromSql(value);
            return shortDateForm(dt.isValid() ? dt.date() : d.dateFromSql(value));
        }
        return SzovegSzerk::Szoveg(d, tipus, value);
    }
    void sor(QStringList &out, const QList<Oszlop> &oszlopok, const QVariantList &row) const
    {
        // Walks the names, not the values: a row shorter than the name list still gets a line for
        // each name, with empty text after the equals sign.
        for (int i = 0; i < oszlopok.size(); ++i)
            out << QLatin1Char('&') + oszlopok[i].nev + QLatin1Char('=')
                       + szoveg(oszlopok[i].tipus, i < row.size() ? row[i] : QVariant());
    }
    // One set of lines per row read.
    void lekerdezes(const QList<Oszlop> &oszlopok, const QString &sql, const QVariantList &binds)
    {
        for (const QVariantList &row : mind(sql, binds))
            sor(a.master, oszlopok, row);
    }
    // The address lines: each part of the joined address that is missing is left out.
    void cim(const QList<const char *> &nevek, const QString &feltetel, int ugyfel)
    {
        // The condition becomes part of the SQL text, so it must be a constant like those Gyujt
        // passes; the client id is bound. Each matching address adds its own set of lines, in
        // CimID order.
        for (const QVariantList &r : mind(CimSql.arg(feltetel), {ugyfel})) {
            const QString telepules = szoveg(T::Szoveg, r[0]), irsz = szoveg(T::Szoveg, r[1]),
                          utca = szoveg(T::Szoveg, r[2]), hazszam = szoveg(T::Szoveg, r[3]);
            // Skipping empty parts avoids doubled or trailing blanks: "6720", "Szeged", "" and
            // "12" become "6720 Szeged 12".
            const auto osszerak = [](const QStringList &reszek) {
                QStringList nemUres;
                for (const QString &resz : reszek)
                    if (!resz.isEmpty())
                        nemUres << resz;
                return nemUres.join(QLatin1Char(' '));
            };
            // The order is the contract with the callers' name lists: town, postal code, street,
            // house number, full address, street with number. A list of more than six names would
            // read past the end.
            const QStringList ertekek = {telepules, irsz,    utca, hazszam, osszerak({irsz, telepules, utca, hazszam}),
                                         osszerak({utca, hazszam})};
            for (int i = 0; i < nevek.size(); ++i)
                a.master << QLatin1Char('&') + QString::fromLatin1(nevek[i]) + QLatin1Char('=') + ertekek[i];
        }
    }
    // Midnight at the start of the day, in the form the database compares with its timestamps.
    QVariant datum(const QDate &date) const { return d.dateTimeToSql(QDateTime(date, QTime(0, 0))); }

    Adatok a;

private:
    QSqlDatabase m_db;

public:
    const Dialect &d;
    const Kerdes &k;
};

} // namespace

QString HosszuDatum(const QDate &date)
{
    // An invalid date has month 0, which would index Honapok at -1. A valid one such as 5 March
    // 2026 gives "2026.március.05.", the day padded to two digits.
    if (!date.isValid())
        return {};
    return QStringLiteral("%1.%2.%3.")
        .arg(date.year())
        .arg(QString::fromUtf8(Honapok[date.month() - 1]))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

Adatok Gyujt(const QSqlDatabase &db, const Kerdes &k, const std::function<void(int)> &pozicio)
{
    Gyujto g(db, k);
    int n = 0;
    // Keeps the running sum, so pozicio receives absolute positions: 2 after the client lookup, 12
    // after the personal data, 17 after the household.
    const auto lep = [&](int by) {
        n += by;
        if (pozicio)
            pozicio(n);
    };

    // A measure takes precedence over an application. With neither id, or with no row found, the
    // client stays 0 and the queries below still run with that id.
    int ugyfel = 0;
    if (k.intezkedesId > 0)
        ugyfel = g.ertek(QStringLiteral("SELECT SzeUgyfelID FROM GyamIntezkedes WHERE IntezkedesID = ?"),
                         {k.intezkedesId})
                     .toInt();
    else if (k.kerelemId > 0)
        ugyfel = g.ertek(QStringLiteral("SELECT KerelmezoID FROM EllKerelem WHERE KerelemID = ?"), {k.kerelemId})
                     .toInt();
    lep(2);

    g.lekerdezes(UgyfelOszlopok, UgyfelSql, {ugyfel});
    lep(10);
    g.lekerdezes(SzovegSzerk::HaztartasOszlopok(), SzovegSzerk::HaztartasSql(), {ugyfel});
    lep(5);
    // The place of stay: an address of type 2, otherwise the primary address.
    const bool tartozkodasi =
        g.ertek(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelCim WHERE UgyfelID = ? AND CimTipusID = 2"), {ugyfel})
            .toInt()
        > 0;
    // When there is no type 2 address, this call and the next one read the same primary address
    // and write it under two sets of names.
    g.cim({"h_neh", "irszh", "t_utca", "t_hazszam", "tartozkodasi_hely", "utch"},
          tartozkodasi ? QStringLiteral("C.CimTipusID = 2") : QStringLiteral("C.Elsodleges = 1"), ugyfel);
    lep(5);
    g.cim({"lah_neh", "lairszam", "l_utca", "l_hazszam", "allando_cim", "lautch"}, QStringLiteral("C.Elsodleges = 1"),
          ugyfel);
    lep(5);
    // Incomes valid today, by start.
    g.lekerdezes({{"jovedelem", T::Penz}, {"vagyon", T::Szoveg}},
                 QStringLiteral("SELECT J.Jovedelem, J.vagyoni_targyak FROM SzeUgyfelJovedelem J WHERE J.UgyfelID = ? "
                                "AND (J.ErvenyessegKezdete IS NULL OR J.ErvenyessegKezdete < ?) "
                                "AND (J.ErvenyessegVege IS NULL OR J.ErvenyessegVege >= ?) "
                                "ORDER BY CASE WHEN J.ErvenyessegKezdete IS NULL THEN 0 ELSE 1 END, "
                                "J.ErvenyessegKezdete, J.ID"),
                 {ugyfel, g.datum(k.ma.addDays(1)), g.datum(k.ma)});
    lep(5);

    g.a.master << QStringLiteral("&dateh=") + shortDateForm(k.ma) << QStringLiteral("&datehb=") + HosszuDatum(k.ma);
    lep(2);
    // The office's name and address lines come from the request, while its phone, mail and similar
    // details are read from Intezmeny below.
    const OfficeEntry &o = k.office;
    g.a.master << SzovegSzerk::HivatalSorok(o, o.PostCode + QLatin1Char(' ') + o.Town + QStringLiteral(", ") + o.Street);
    // Offices keep no bank account of their own here: int_bankszlasz stays empty.
    g.lekerdezes({{"int_telefon", T::Szoveg},
                  {"int_fax", T::Szoveg},
                  {"int_email", T::Szoveg},
                  {"int_web", T::Szoveg},
                  {"int_bankszlasz", T::Szoveg},
                  {"INT_STAT_FOTEV", T::Szoveg},
                  {"INT_TORZSSZAM", T::Szoveg}},
                 QStringLiteral("SELECT Telefon, Fax, EMail, Webcim, CAST(NULL AS VARCHAR(30)), "
                                "StatisztikaiFotevekenyseg, TorzsSzam FROM Intezmeny WHERE Tipus = 1 "
                                "ORDER BY IntezmenyID"),
                 {});
    lep(8);

    if (k.intezkedesId > 0) {
        g.lekerdezes(IntezkedesOszlopok, IntezkedesSql, {k.intezkedesId});
        lep(15);
        // The id is bound twice because each half of the UNION ALL has its own placeholder.
        for (const QVariantList &r : g.mind(ResztvevokSql, {k.intezkedesId, k.intezkedesId})) {
            QStringList sor;
            g.sor(sor, {{"r_nev", T::Szoveg}, {"r_jogallas", T::Szoveg}}, r);
            g.a.resztvevok << sor;
        }
    } else {
        // With neither id there are no case lines at all, yet the progress still advances.
        if (k.kerelemId > 0)
            g.lekerdezes(KerelemOszlopok, KerelemSql, {k.kerelemId});
        lep(35);
    }
    return g.a;
}

} // namespace PugySzovegSzerk
