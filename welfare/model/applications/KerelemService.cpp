/*
 * Supplies the fixed rules and the SQL around a benefit application. The free functions map state
 * letters, list numbers and kind ids to texts, filters, dates and required flags from small static
 * tables, without touching the database. ListSql and OldalListak only build statement text for a
 * Dialect; binding the named parameters is left to the caller. Kerelem runs its statements on the
 * connection it holds: its look-ups read single facts, and Torles alone writes, with all its steps
 * in one transaction.
 */
#include "welfare/model/applications/KerelemService.h"

#include "common/model/base/ProgramIdentity.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>

namespace KerelemService {

namespace {

// One state: its letter as stored in EllKerelem.Allapot, then its lower-case and its capitalised
// text. The texts hold accented letters and are read as UTF-8.
struct AllapotSor {
    const char *betu;
    const char *valaszto;
    const char *szoveg;
};

// The order here is the order AllapotBetuk hands out. It differs from the submenu's order, which
// szuroBetuk follows.
const AllapotSor allapotok[] = {
    {"F", "folyamatban", "Folyamatban"},
    {"E", "támogatásra jogosult", "Támogatásra jogosult"},
    {"N", "elutasítva", "Elutasítva"},
    {"M", "megszüntetve", "Megszüntetve"},
    {"A", "illetékességből átadva", "Illetékességből átadva"},
};

// The comparison is exact, so "e" or an empty string finds nothing and gives nullptr; callers must
// check for that. The pointer refers to the static table and stays valid.
const AllapotSor *allapotSor(const QString &betu)
{
    for (const AllapotSor &s : allapotok)
        if (betu == QLatin1String(s.betu))
            return &s;
    return nullptr;
}

// List number -> state letter of the submenu ("Mind" has none).
const char *const szuroBetuk[] = {"", "E", "N", "F", "M", "A"};

// The live tables whose rows of a deleted application move to their backup table, with the
// columns both hold.
struct MentettTabla {
    const char *eles;
    const char *mentes;
    // Used for both the INSERT and the SELECT of the backup, so each name must exist in both
    // tables. A live column left out here is lost once the live row is deleted.
    const char *oszlopok;
};

// Torles goes through these tables for every kind, filtering by KerelemID, so a table added here
// needs that column on both sides.
const MentettTabla mentettTablak[] = {
    {"SzeUgyfelJov", "TempSzeUgyfelJov",
     "KerelemID, FelvetelID, IsFamily, UgyfelID, JoinType, JoinDate, Income, IncomeWage, IncomeBusiness,"
     " IncomeSick, IncomeRetired, IncomeOther, IncomeAutonomy, Handle, VisszafizetendoID"},
    {"EllLftParameter", "TempEllLftParameter",
     "FelvetelID, KerelemID, Datum, OsszJov, Eggyuttlakok, ElismertKOltseg, Lakasnagysag, szorzo, alsohatar,"
     " felsohatar, TamogatasMerteke, szorzo2, Handle, Nagykoru, KisKoru, NagyKoruFogy, KisKoruFogy,"
     " EgyedulNeveli, FogyasztasiEgyseg, Alaposszeg"},
    {"EllLftUgyfelParam", "TempEllLftUgyfelParam",
     "TagID, FelvetelID, KerelemID, UgyfelNev, SzulIdo, Jovedelem, EloirasDatum, kell, Kiskoru, Fogyatek,"
     " EgyedulNevel, JovMunkaviszony, JovTarsas, JovTappenz, JovNyug, JovMugy, JovEgyeb"},
};

// Raised inside the delete's transaction when the application row was not there.
struct NemToroltKerelem { };

} // namespace

bool IsApolasiForma(int ellForma)
{
    return ellForma == 5009 || ellForma == 2104;
}

bool IsAdossagForma(int ellForma)
{
    return ellForma == 5033 || ellForma == 5035;
}

// Shares no id with IsAktivKoruForma, so at most one of the two detach steps in Torles runs for an
// application.
bool IsLakasfenntartasForma(int ellForma)
{
    return ellForma == 2103 || ellForma == 2201 || ellForma == 5001 || ellForma == 5002;
}

// Two of these kinds, 2116 and 2221, are also named in ListSql, where they stay listed even when
// the kind is inactive.
bool IsAktivKoruForma(int ellForma)
{
    return ellForma == 2102 || ellForma == 2116 || ellForma == 2221 || ellForma == 2222;
}

bool IsLakohelyForma(int ellForma)
{
    return ellForma == 5036;
}

QStringList AllapotBetuk()
{
    QStringList out;
    for (const AllapotSor &s : allapotok)
        out << QString::fromLatin1(s.betu);
    return out;
}

QString AllapotValasztoSzoveg(const QString &betu)
{
    const AllapotSor *s = allapotSor(betu);
    return s ? QString::fromUtf8(s->valaszto) : QString();
}

QString AllapotSzoveg(const QString &betu)
{
    const AllapotSor *s = allapotSor(betu);
    return s ? QString::fromUtf8(s->szoveg) : QString();
}

// The ids are 1 and 3, with no 2, so an entry's position in the list can't stand in for its id. Id
// 3 carries a different text in the two programs.
QList<QPair<int, QString>> JogallasLista(int programType)
{
    QList<QPair<int, QString>> out{{1, QStringLiteral("családos")}};
    const ProgramIdentity program = ProgramIdentity::ofType(programType);
    if (program.IsSocialPolicy())
        out.append({3, QStringLiteral("egyedülélő")});
    else if (program.IsChildProtection())
        out.append({3, QStringLiteral("egyedülélő / gyermekét egyedül nevelő szülő")});
    return out;
}

// A text's position is the list number, so the order must match szuroBetuk and the cases of
// ListaCim: position 2, "Elutasítva", goes with the letter "N".
QStringList AllapotMenuSzovegek()
{
    return {QStringLiteral("Mind"),        QStringLiteral("Elfogadva"),
            QStringLiteral("Elutasítva"),  QStringLiteral("Folyamatban"),
            QStringLiteral("Elljárás megszüntetve"), QStringLiteral("Átadva")};
}

QString AllapotSzuroBetu(int listaSzam)
{
    // The upper bound is the last index of szuroBetuk and must grow with it. Numbers out of range
    // give the same empty result as 0, which callers read as no filter.
    if (listaSzam <= 0 || listaSzam > 5)
        return {};
    return QString::fromLatin1(szuroBetuk[listaSzam]);
}

// List number 3 gives the letter "F" and so the filter Allapot='F'. The letter comes from
// szuroBetuk, never from the caller's text.
QString AllapotSzuro(int listaSzam)
{
    const QString betu = AllapotSzuroBetu(listaSzam);
    return betu.isEmpty() ? QString() : QStringLiteral("Allapot='%1'").arg(betu);
}

QString ListaCim(int listaSzam)
{
    switch (listaSzam) {
    case 0:
        return QStringLiteral("Beadott kérelmek listája");
    case 1:
        return QStringLiteral("Elfogadott kérelmek listája");
    case 2:
        return QStringLiteral("Elutasított kérelmek listája");
    case 3:
        return QStringLiteral("Folyamatban levő kérelmek listája");
    // Numbers 4 and 5 are valid filters but have no title of their own, so they end here together
    // with unknown numbers.
    default:
        return {};
    }
}

OldalListaSql OldalListak(const Dialect &d)
{
    OldalListaSql s;
    const QString nevSzerint = d.collateHu(QStringLiteral("U.UgyfelNev"));
    s.ugyfel = QStringLiteral("SELECT U.UgyfelID, U.UgyfelNev, U.szulido, U.anyjaneve, U.NagykoruvaValas,"
                              " U.KepviseloID, U.TipusID FROM SzeUgyfel U WHERE U.aktiv = 1 ORDER BY %1")
                   .arg(nevSzerint);
    s.jogiSzemely = QStringLiteral("SELECT JogiSzemelyID, Nev FROM JogiSzemely WHERE Aktiv = 1 ORDER BY %1")
                        .arg(d.collateHu(QStringLiteral("Nev")));
    s.ugyintezo = QStringLiteral("SELECT DolgozoID, DolgozoNev FROM Dolgozo WHERE TipusID = 1 ORDER BY %1")
                      .arg(d.collateHu(QStringLiteral("DolgozoNev")));
    // A kind with a null ModulID belongs to every module, hence the OR.
    s.ellForma = QStringLiteral("SELECT EllFormaID, EllFormaTeljesNev, JovSzamolas FROM EllForma"
                                " WHERE ModulID = :MODULID OR ModulID IS NULL ORDER BY %1")
                     .arg(d.collateHu(QStringLiteral("EllFormaTeljesNev")));
    // Same columns in the same order as ellForma, so the two can fill the same picker; this one
    // also needs :USERID and keeps only the kinds linked to that user.
    s.ellFormaUser = QStringLiteral(
                         "SELECT E.EllFormaID, E.EllFormaTeljesNev, E.JovSzamolas FROM EllForma E"
                         " WHERE (E.ModulID = :MODULID OR E.ModulID IS NULL) AND E.EllFormaID IN"
                         " (SELECT K.EllformaID FROM EllFormaUserKapcs K WHERE K.UserID = :USERID) ORDER BY %1")
                         .arg(d.collateHu(QStringLiteral("E.EllFormaTeljesNev")));
    // With :CSAKAKTIV = 0 the first half of the condition is true and inactive titles come too;
    // with 1 only active ones pass. Any Folyositas other than 'R', null included, reads as
    // "Egyszeri". Sorting goes by the bare title, not by the composed text.
    s.jogcim = QStringLiteral(
                   "SELECT J.JogcimID, %1 AS JogcimTeljesNev, J.Aktiv FROM EllJogcim J WHERE J.EllFormaID = :ELLFORMAID"
                   " AND (:CSAKAKTIV = 0 OR J.Aktiv = 1) ORDER BY %2")
                   .arg(d.concat({QStringLiteral("J.Jogcim"), QStringLiteral("' / '"),
                                  QStringLiteral("CASE J.Folyositas WHEN 'R' THEN 'Rendszeres' ELSE 'Egyszeri' END")}),
                        d.collateHu(QStringLiteral("J.Jogcim")));
    // Modul is a bit mask here, unlike the ModulID of the kinds: a reason with Modul 6 is listed
    // for :MODUL 2 (6 & 2 = 2) but not for :MODUL 1 (6 & 1 = 0). A null Modul or EllFormaID puts
    // no limit on the reason.
    s.elutOka = QStringLiteral("SELECT ID, LOWER(Nev) AS Nev FROM EllElutasitasOka WHERE Aktiv = 1"
                               " AND (Modul IS NULL OR (Modul & :MODUL) <> 0)"
                               " AND (EllFormaID IS NULL OR EllFormaID = :ELLFORMAID) ORDER BY %1")
                    .arg(d.collateHu(QStringLiteral("Nev")));
    s.rokoniAg = QStringLiteral("SELECT ID, MEGNEVEZES FROM SzeRokoniAg ORDER BY %1")
                     .arg(d.collateHu(QStringLiteral("MEGNEVEZES")));
    return s;
}

QString ListSql(const Dialect &d)
{
    // Runs as a subquery inside a CASE for each application, so it must yield a single value: the
    // limit of 1 with the descending start date picks the newest record. 0 becomes '2H', 1 becomes
    // '3H', and a client without a record gets null.
    const QString hhh = d.limit(QStringLiteral("SELECT H.HH_v_HHH FROM SzeUgyfelHHH H WHERE H.UgyfelID = K.UgyfelID"
                                               " ORDER BY H.ErvenyessegKezdete DESC"),
                                1);
    const QString jogcim = d.concat({QStringLiteral("J.Jogcim"), QStringLiteral("' / '"),
                                     QStringLiteral("CASE J.Folyositas WHEN 'R' THEN 'Rendszeres' ELSE 'Egyszeri' END")});
    // The PTell condition FelvetelID IS NULL stands in the join, not in the WHERE, so applications
    // without such a row stay listed. :NAKTIV1 and :NAKTIV2 must carry the same value: 1 and 1
    // apply the :EVELOTT limit, 0 and 0 drop it. With the limit on, a null BeadasDatuma falls out.
    // The text ends after the WHERE, without an ORDER BY.
    return QStringLiteral(
               "SELECT /*MindenTetel*/ K.KerelemID, K.UgyfelID, K.KerelmezoID, K.JogiSzemelyID, K.BeadasDatuma,"
               " K.Ugyiratszam, K.EllFormaID, K.JogcimID, K.Allapot, K.AllapotDatum, K.UgyintezoID, K.EgyfoJov,"
               " K.Jogallas, K.Osszeg, K.Kiegeszites, K.PenznemID, K.ElutOkaID, K.Elutindok, K.ElutIktatoSzam,"
               " K.ElutKelte, K.JogeroreEmelkedesDatuma, K.Fellebbezett, K.EljarasiCselekmenyID, K.ApoltID,"
               " K.RokoniAgID, K.Eloterjesztes, K.TestuletiHatszam, K.ElozetesenEM, K.HatranyosHelyzetu,"
               " K.HalmozottanHatranyos, K.FelvetelID, K.Megjegyzes, K.RogzitoID, K.RogzitesDatuma,"
               " E.EllForma, E.EllFormaTeljesNev, E.JovSzamolas AS JovSzamolas,"
               " CASE E.Fizetes WHEN 'P' THEN 'Pénzben' WHEN 'T' THEN 'Természetben' END AS Fizetes,"
               " F.FelvUgyiratszam, %1 AS DBTipus, U.UgyfelNev, U.szulido, U.anyjaneve, U.aktiv AS VAktiv,"
               " %2 AS JogcimTeljesNev, PT.ElutasitasAzon,"
               " CASE (%3) WHEN 0 THEN '2H' WHEN 1 THEN '3H' END AS HH_v_HHH\n"
               "FROM EllKerelem K\n"
               "JOIN SzeUgyfel U ON U.UgyfelID = K.UgyfelID\n"
               "JOIN EllForma E ON E.EllFormaID = K.EllFormaID\n"
               "LEFT JOIN EllJogcim J ON J.JogcimID = K.JogcimID\n"
               "LEFT JOIN PTell PT ON PT.KerelemID = K.KerelemID AND PT.FelvetelID IS NULL\n"
               "LEFT JOIN EllFelvetel F ON F.FelvetelID = K.FelvetelID\n"
               "WHERE K.ModulID = :MODULID AND K.EllFormaID <> 5030"
               " AND (:AKTIVELLTIP = 1 OR (U.aktiv = 1 AND (E.Aktiv = 1 OR E.EllFormaID IN (2116, 2221))))"
               " AND (1 = :NAKTIV1 AND K.BeadasDatuma > :EVELOTT OR 0 = :NAKTIV2)\n")
        .arg(d.isnull(QStringLiteral("J.DBTipus"), QStringLiteral("2")), jogcim, hhh);
}

QDateTime EgyEvvelEzelott(const QDateTime &most)
{
    // From 29 February the result is 28 February of the year before, at the same time of day.
    return most.addYears(-1);
}

KotelezoMezok Kotelezok(const QString &allapot)
{
    KotelezoMezok k;
    // Tested as "not F", so an empty or unknown letter requires the file number as well. For "M"
    // the three flags come out as true, false, true.
    k.ugyiratszam = allapot != QLatin1String("F");
    k.elutOka = allapot == QLatin1String("N");
    k.elutDontes = allapot == QLatin1String("N") || allapot == QLatin1String("M");
    return k;
}

// Takes the first filled date in a fixed order of preference. For "M" with no jogerore and an
// elutKelte of 5 March, 5 March is returned; once jogerore is filled, it wins.
QVariant MentendoAllapotDatum(const QString &allapot, const QVariant &beadas, const QVariant &allapotDatum,
                              const QVariant &jogerore, const QVariant &elutKelte)
{
    const auto van = [](const QVariant &v) { return v.isValid() && !v.isNull(); };
    if (allapot == QLatin1String("N") || allapot == QLatin1String("M")) {
        if (van(jogerore))
            return jogerore;
        if (van(elutKelte))
            return elutKelte;
        return allapotDatum;
    }
    // The arrival date is returned as it stands, so a null beadas gives a null state date even
    // when allapotDatum is filled.
    if (allapot == QLatin1String("F") || allapot == QLatin1String("A"))
        return beadas;
    return allapotDatum;
}

// Read together with EgyfoJovKotelezo: 0 gives the per-head caption and a required field, 1 the
// consumption-unit caption and still a required field, 2 the same caption with the field optional.
QString JovedelemFelirat(int jovSzamolas)
{
    return jovSzamolas != 0 ? QStringLiteral("Fogy.egységre jutó jövedelem:") : QStringLiteral("Egy főre eső jövedelem:");
}

// Applies to client type "L" alone, and a filled representative settles it at once. Without one,
// the coming-of-age date decides.
bool KepviseloHianyzik(const QString &tipus, const QVariant &kepviselo, const QVariant &nagykoruvaValas, const QDate &ma)
{
    if (tipus != QLatin1String("L") || (kepviselo.isValid() && !kepviselo.isNull()))
        return false;
    if (!nagykoruvaValas.isValid() || nagykoruvaValas.isNull())
        return true;
    const QDate nap = nagykoruvaValas.typeId() == QMetaType::QDateTime ? nagykoruvaValas.toDateTime().date()
                                                                       : nagykoruvaValas.toDate();
    // The day itself already counts as of age: with ma on 10 May, a date of 10 May gives false and
    // 11 May gives true. A value that can't be read as a date is treated like a missing one.
    return !nap.isValid() || nap > ma;
}

// ---------------------------------------------------------------------------

Kerelem::Kerelem(const QSqlDatabase &db)
    : m_db(db)
{
}

// talalt separates an unknown or null kind from a kind whose flags are all 0, since both leave the
// other fields at their defaults. Null flags in the row read as false and 0.
EllFormaAdatok Kerelem::EllForma(const QVariant &ellFormaID) const
{
    EllFormaAdatok a;
    if (!ellFormaID.isValid() || ellFormaID.isNull())
        return a;
    QSqlQuery q = runStatement(m_db,
                               QStringLiteral("SELECT EllForma, HaztartasKotelezo, HaztKizaras, JovSzamolas"
                                              " FROM EllForma WHERE EllFormaID = ?"),
                               {ellFormaID});
    if (q.next()) {
        a.talalt = true;
        a.nev = q.value(0).toString();
        a.haztartasKotelezo = q.value(1).toInt() != 0;
        a.haztKizaras = q.value(2).toInt() != 0;
        a.jovSzamolas = q.value(3).toInt();
    }
    return a;
}

// Needs no check for null: a comparison with NULL matches no row, so the count is 0.
bool Kerelem::HaztartasTag(const QVariant &ugyfelID) const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM SzeTag WHERE TagID = ?"), {ugyfelID}).toInt() > 0;
}

bool Kerelem::VanEllatas(const QVariant &kerelemID) const
{
    if (!kerelemID.isValid() || kerelemID.isNull())
        return false;
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM EllFelvetel WHERE KerelemID = ?"), {kerelemID}).toInt()
        > 0;
}

// MIN always yields exactly one row: the lowest id when several currencies share the short name,
// null when there is none.
QVariant Kerelem::HufPenznem() const
{
    return runScalar(m_db, QStringLiteral("SELECT MIN(PenzNemID) FROM Penznem WHERE RovidNev = ?"),
                     {QStringLiteral("HUF")});
}

QVariant Kerelem::AlapPenznem() const
{
    // Default is a reserved word in SQL, so the column name has to stay in quotes.
    return runScalar(m_db, QStringLiteral("SELECT MIN(PenzNemID) FROM Penznem WHERE \"Default\" = 1"));
}

QVariant Kerelem::KerelmezoUgyfelhez(const QVariant &ugyfelID) const
{
    if (!ugyfelID.isValid() || ugyfelID.isNull())
        return {};
    const QVariant kepviselo =
        runScalar(m_db, QStringLiteral("SELECT KepviseloID FROM SzeUgyfel WHERE UgyfelID = ?"), {ugyfelID});
    // A null answer means no representative, and the id passed in is returned unchanged.
    return kepviselo.isNull() ? ugyfelID : kepviselo;
}

// Uses the same TipusID = 1 condition as the ugyintezo picker in OldalListak; the two must change
// together, or the picker would offer people this check rejects.
bool Kerelem::Ugyintezo(const QVariant &dolgozoID) const
{
    if (!dolgozoID.isValid() || dolgozoID.isNull())
        return false;
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM Dolgozo WHERE DolgozoID = ? AND TipusID = 1"),
                     {dolgozoID})
               .toInt()
        > 0;
}

Kerelem::UgyfelAdatok Kerelem::Ugyfel(const QVariant &ugyfelID) const
{
    UgyfelAdatok a;
    if (!ugyfelID.isValid() || ugyfelID.isNull())
        return a;
    const Dialect &d = Dialect::of(m_db);
    QSqlQuery q = runStatement(m_db,
                               QStringLiteral("SELECT TipusID, KepviseloID, NagykoruvaValas, szulido FROM SzeUgyfel"
                                              " WHERE UgyfelID = ?"),
                               {ugyfelID});
    if (q.next()) {
        a.tipus = q.value(0).toString();
        a.kepviselo = q.value(1);
        // Null is kept as an empty QVariant before the conversion, so a missing date stays
        // recognisable to checks such as the one in KepviseloHianyzik.
        a.nagykoruvaValas = q.value(2).isNull() ? QVariant() : QVariant(d.dateFromSql(q.value(2)));
        a.szulido = q.value(3).isNull() ? QVariant() : QVariant(d.dateFromSql(q.value(3)));
    }
    // Among several addresses of type 1 the one with the lowest CimID is taken, whatever its
    // dates. The ORDER BY makes the choice repeatable.
    QSqlQuery c = runStatement(
        m_db,
        d.limit(QStringLiteral("SELECT Kezdete, Vege FROM SzeUgyfelCim WHERE UgyfelID = ? AND CimTipusID = 1"
                               " ORDER BY CimID"),
                1),
        {ugyfelID});
    if (c.next()) {
        a.allandoKezdete = c.value(0).isNull() ? QVariant() : QVariant(d.dateFromSql(c.value(0)));
        a.allandoVege = c.value(1).isNull() ? QVariant() : QVariant(d.dateFromSql(c.value(1)));
    }
    return a;
}

int Kerelem::Torles(int kerelemID, int ellFormaID, const QVariant &felvetelID) const
{
    const bool vanFelvetel = felvetelID.isValid() && !felvetelID.isNull();
    // A comparison with NULL matches nothing, so the missing grant needs IS NULL instead of a
    // placeholder. The placeholder and the second value in binds must appear together: one value
    // without a grant, two with one.
    const QString feltetel = vanFelvetel ? QStringLiteral(" = ?") : QStringLiteral(" IS NULL");
    QVariantList binds{kerelemID};
    if (vanFelvetel)
        binds << felvetelID;
    int torolt = 0;
    try {
        runInTransaction(m_db, [&] {
            // Rows tied to the grant stay with the grant.
            const auto levalaszt = [&](const char *param, const char *paramFelvetel, const char *ugyfelParam) {
                // The grant column is a parameter because its name differs by table: EllFelvetelID
                // in EllRSzSParameter, FelvetelID in EllLftParameter. The client tables both use
                // FelvetelID.
                runStatement(m_db,
                             QStringLiteral("UPDATE %1 SET KerelemID = NULL WHERE KerelemID = ? AND %2%3")
                                 .arg(QLatin1String(param), QLatin1String(paramFelvetel), feltetel),
                             binds);
                runStatement(m_db,
                             QStringLiteral("UPDATE %1 SET KerelemID = NULL WHERE KerelemID = ? AND FelvetelID%2")
                                 .arg(QLatin1String(ugyfelParam), feltetel),
                             binds);
            };
            // Detaching must come before the move below: a detached row has a null KerelemID, so
            // the loop no longer finds it and it stays in the live table.
            if (IsAktivKoruForma(ellFormaID))
                levalaszt("EllRSzSParameter", "EllFelvetelID", "EllRSzSUgyfelParam");
            if (IsLakasfenntartasForma(ellFormaID))
                levalaszt("EllLftParameter", "FelvetelID", "EllLftUgyfelParam");
            // The remaining income and housing rows move to their backup tables.
            for (const MentettTabla &t : mentettTablak) {
                const QString eles = QLatin1String(t.eles), mentes = QLatin1String(t.mentes),
                              oszlopok = QLatin1String(t.oszlopok);
                // Clears what the backup table already holds under this id, so the copy doesn't
                // end up beside older rows of the same application.
                runStatement(m_db, QStringLiteral("DELETE FROM %1 WHERE KerelemID = ?").arg(mentes), {kerelemID});
                runStatement(m_db,
                             QStringLiteral("INSERT INTO %1 (%3) SELECT %3 FROM %2 WHERE KerelemID = ?")
                                 .arg(mentes, eles, oszlopok),
                             {kerelemID});
                // Only after the copy, since the INSERT reads from the live table.
                runStatement(m_db, QStringLiteral("DELETE FROM %1 WHERE KerelemID = ?").arg(eles), {kerelemID});
            }
            // This row has no backup table and is simply deleted.
            if (IsAdossagForma(ellFormaID))
                runStatement(m_db, QStringLiteral("DELETE FROM EllFelvetelAdosRendPlus WHERE KerelemID = ?"),
                             {kerelemID});
            QSqlQuery del =
                runStatement(m_db, QStringLiteral("DELETE FROM EllKerelem WHERE KerelemID = ?"), {kerelemID});
            torolt = del.numRowsAffected();
            // Qt reports -1 when the number of rows is unknown, so that counts as not deleted too.
            // Throwing, rather than returning, is what makes the transaction undo the detaching
            // and moving already done.
            if (torolt <= 0)
                throw NemToroltKerelem{};
        });
    } catch (const NemToroltKerelem &) {
        // The exception serves only to leave the transaction and becomes the result 0 here;
        // database errors are not caught and reach the caller.
        return 0;
    }
    return torolt;
}

} // namespace KerelemService
