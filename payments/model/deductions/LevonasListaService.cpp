/*
 * Reads the deduction parts split off from payments and writes them out in several forms. Lista
 * turns a filter into a RowSet through ListaSql and the matching parameters, and IrExport makes a
 * workbook from such rows. OlvasTablazat fills a Tablazat for one legal person, which CsvSorok,
 * IrTablazatCsv or IrXlsx then put out; reader and writers share its column positions, so these
 * must change together. The list queries report failure by throwing DatasetError, while
 * OlvasTablazat and the file writers return false and fill the error text.
 */
#include "payments/model/deductions/LevonasListaService.h"

#include "common/model/base/DataModuleOn.h"
#include "common/model/base/ProgramFolder.h"
#include "payments/model/settings/PenzugyPSService.h"
#include "payments/model/splits/PugyBontas.h"
#include "platform/core/Currency.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/files/CodePage.h"
#include "platform/files/CsvWriter.h"
#include "platform/files/XlsxReader.h"
#include "platform/files/XlsxWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <algorithm>

namespace LevonasListaService {

namespace {

// The deduction of the grant behind a split row: same title and target, the row's due month
// from the first day of the deduction's start month to its end (an open end is NULL).
QString levonasIlleszt(const Dialect &d)
{
    // COALESCE to 0 lets two missing targets match, since NULL = NULL is not true in SQL. The
    // start is taken back to the first of its month, so a deduction starting on 15 March already
    // matches a row due on 1 March. The text uses the aliases F and PB, so it must follow the
    // joins that bring them in. As a LEFT JOIN it keeps split rows that have no matching
    // deduction.
    return QStringLiteral("LEFT JOIN PugyLevonas PL ON PL.FelvetelID = F.FelvetelID AND PL.LevonasJogcimID = PB.BontasJogcimID\n"
                          "    AND %1 <= PB.EsedekesDatum\n"
                          "    AND (PL.LevonasVege IS NULL OR PB.EsedekesDatum <= PL.LevonasVege)\n"
                          "    AND COALESCE(PB.CimzettJogiSzemelyID, 0) = COALESCE(PL.CelJogiSzemelyID, 0)\n"
                          "    AND COALESCE(PB.CimzettUgyfelID, 0) = COALESCE(PL.CelUgyfelID, 0)\n")
        .arg(d.monthStart(QStringLiteral("PL.LevonasKezdete")));
}

QVariant napKezdete(const Dialect &d, const QDate &nap)
{
    return d.dateTimeToSql(QDateTime(nap, QTime(0, 0)));
}

// Paired with napKezdete for BETWEEN, which includes both ends: a row stamped 14:30 on the last
// day is still inside the period.
QVariant napVege(const Dialect &d, const QDate &nap)
{
    return d.dateTimeToSql(QDateTime(nap, QTime(23, 59, 59)));
}

QString datumSzoveg(const Dialect &d, const QVariant &v)
{
    const QDate nap = d.dateFromSql(v);
    return nap.isValid() ? nap.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

bool ures(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// An amount cell: whole forints as a number, empty for none.
QVariant osszegCella(const Dialect &d, const QVariant &v)
{
    // An empty text instead of a null or a zero keeps a missing amount apart from an amount of 0,
    // and IrXlsx leaves such a cell blank.
    if (ures(v))
        return QString();
    return double(d.currencyFromSql(v).roundedToWhole().toDouble());
}

// The grant forms whose amount OlvasTablazat moves from the monthly to the one-off column.
bool fixOsszegu(int ellForma)
{
    return ellForma == 5033 || ellForma == 5035;
}

QString szoveg(const QVariant &v)
{
    // Amount cells are doubles; this writes them without decimals or exponent, 12500 as "12500".
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 0);
    return v.toString();
}

} // namespace

QString ListaSql(const Dialect &d, Rendezes rendezes)
{
    // With any other order the statement ends without ORDER BY. The title order sorts by client
    // name within a title.
    QString rend;
    if (rendezes == Rendezes::Nev)
        rend = QStringLiteral("\nORDER BY ") + d.collateHu(QStringLiteral("U.UgyfelNev"));
    else if (rendezes == Rendezes::Jogcim)
        rend = QStringLiteral("\nORDER BY ") + d.collateHu(QStringLiteral("L.LevonasJogcim")) + QStringLiteral(", ")
            + d.collateHu(QStringLiteral("U.UgyfelNev"));
    // One statement serves both kinds of period: ed = 1 selects by due date, ed2 = 0 by transfer
    // date. For the title, legal person and grant form a 0 switches the filter off. A value used
    // twice has two placeholder names, such as BontID and BontID2, so a change here needs the same
    // change in ListaParameterek.
    return QStringLiteral(
               "SELECT U.UgyfelNev, U.SzulIdo, U.AnyjaNeve, PL.FogyasztoiSzam, PL.FizetoKod, F.FelvUgyiratszam, "
               "F.FolyositasDatum, F.MegszunesDatuma, EF.EllFormaTeljesNev, J.Jogcim AS JogcimTeljesNev, J.Jogcim, "
               "L.LevonasJogcim, PB.Osszeg, PB.EsedekesDatum, PB.CimzettUgyfelID, PB.CimzettJogiSzemelyID, "
               "PB.UtalasDatum, P.Fizetve, P.Kiegeszites, P.UtalasOsszeg, "
               "P.UtalasOsszeg - COALESCE(P.Kiegeszites, 0) AS Normativa, CV.Utca, CV.Hazszam, CV.Telepules, "
               "CV.IrSzam, U.Telefon, U.Mobil, PL.Azonosito3, PL.Azonosito4\n"
               "FROM PugyPenzugyBontas PB\n"
               "LEFT JOIN LevonasJogcim L ON L.LevonasJogcimID = PB.BontasJogcimID\n"
               "LEFT JOIN PugyPenzugy P ON P.PugyID = PB.PugyID\n"
               "LEFT JOIN SzeUgyfel U ON U.UgyfelID = P.CimzettUgyfelID\n"
               "LEFT JOIN SzeUgyfelCimView CV ON CV.UgyfelID = U.UgyfelID\n"
               "LEFT JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID\n"
               "LEFT JOIN EllForma EF ON EF.EllFormaID = F.EllFormaID\n"
               "LEFT JOIN EllJogcim J ON J.JogcimID = F.JogcimID\n")
        + levonasIlleszt(d)
        + QStringLiteral("WHERE PB.BontasJogcimID <> %1\n"
                         "  AND ((:ed = 1 AND PB.EsedekesDatum BETWEEN :Datumtol AND :Datumig)\n"
                         "       OR (:ed2 = 0 AND PB.UtalasDatum BETWEEN :Datumtol2 AND :Datumig2))\n"
                         "  AND (:BontID = 0 OR PB.BontasJogcimID = :BontID2)\n"
                         "  AND (:JSZID = 0 OR PB.CimzettJogiSzemelyID = :JSZID2)\n"
                         "  AND (:TAM = 0 OR F.EllFormaID = :TAM2)")
              .arg(PugyBontas::UgyfelnekJogcim)
        + rend;
}

QList<QPair<QString, QVariant>> ListaParameterek(const Dialect &d, const Szuro &s)
{
    // Bound to both ed and ed2, so exactly one of the two date branches can be true: a filter by
    // transfer gives 0 and opens the second.
    const int ed = s.utalas ? 0 : 1;
    return {{QStringLiteral("ed"), ed},
            {QStringLiteral("Datumtol"), napKezdete(d, s.tol)},
            {QStringLiteral("Datumig"), napVege(d, s.ig)},
            {QStringLiteral("ed2"), ed},
            {QStringLiteral("Datumtol2"), napKezdete(d, s.tol)},
            {QStringLiteral("Datumig2"), napVege(d, s.ig)},
            {QStringLiteral("BontID"), s.jogcim},
            {QStringLiteral("BontID2"), s.jogcim},
            {QStringLiteral("JSZID"), s.jogiSzemely},
            {QStringLiteral("JSZID2"), s.jogiSzemely},
            {QStringLiteral("TAM"), s.ellForma},
            {QStringLiteral("TAM2"), s.ellForma}};
}

// The query must already be prepared with ListaSql; the names in the list come without the colon,
// which is added here.
void bindLista(QSqlQuery &q, const Dialect &d, const Szuro &s)
{
    for (const auto &[nev, ertek] : ListaParameterek(d, s))
        q.bindValue(QLatin1Char(':') + nev, ertek);
}

RowSet Lista(QSqlDatabase db, const Szuro &s, Rendezes rendezes)
{
    const Dialect &d = Dialect::of(db);
    QSqlQuery q(db);
    // The rows are read once from first to last into the RowSet, so the query needs no way back.
    q.setForwardOnly(true);
    if (!q.prepare(ListaSql(d, rendezes)))
        throw DatasetError(q.lastError().text());
    bindLista(q, d, s);
    if (!q.exec())
        throw DatasetError(q.lastError().text());
    return RowSet::fromQuery(q);
}

// Works on a copy of the filter: selects by due date and for all legal persons whatever the caller
// set, but keeps the period, the title and the grant form.
RowSet SzolgaltatoiLista(QSqlDatabase db, const Szuro &s)
{
    Szuro esedekes = s;
    esedekes.utalas = false;
    esedekes.jogiSzemely = 0;
    return Lista(db, esedekes, Rendezes::Nev);
}

// The added row has the id 0, which ListaSql takes as no filter. The sort is by the name column,
// where " Mind" begins with a space.
QString JogcimekSql()
{
    return QStringLiteral("SELECT 0 AS LevonasJogcimID, ' Mind' AS LevonasJogcim\n"
                          "UNION\n"
                          "SELECT L.LevonasJogcimID, L.LevonasJogcim FROM LevonasJogcim L WHERE L.LevonasJogcimID <> %1\n"
                          "ORDER BY 2")
        .arg(PugyBontas::UgyfelnekJogcim);
}

// Offers active legal persons only, again with a 0 row that stands for no filter.
QString JogiSzemelyekSql()
{
    return QStringLiteral("SELECT 0 AS JogiSzemelyID, ' Mind' AS Nev\n"
                          "UNION\n"
                          "SELECT JogiSzemelyID, Nev FROM JogiSzemely WHERE Aktiv = 1\n"
                          "ORDER BY 2");
}

// Unlike the two lists above, this one adds no row for "all"; the names come in descending order.
QString EllFormakSql()
{
    return QStringLiteral("SELECT EllFormaID, EllFormaTeljesNev FROM EllForma\n"
                          "WHERE EllFormaID IN (5001, 5002, 5033, 5035) AND Aktiv = 1\n"
                          "ORDER BY 2 DESC");
}

// Finds the legal person that the deduction title points to and appends its company form, the
// short name if there is one, else the full name. With neither, the text ends in the separating
// space, which SzolgaltatoCim trims off.
QString SzolgaltatoSql(const Dialect &d)
{
    return QStringLiteral("SELECT %1 FROM JogiSzemely J\n"
                          "LEFT JOIN TarsasagiForma T ON T.TarsasagiFormaID = J.TarsasagiFormaID\n"
                          "WHERE J.JogiSzemelyID = (SELECT L.CelJogiSzemelyID FROM LevonasJogcim L "
                          "WHERE L.LevonasJogcimID = :JogcimID)")
        .arg(d.concat({QStringLiteral("J.Nev"), QStringLiteral("' '"),
                       QStringLiteral("COALESCE(T.RovidNev, T.Nev, '')")}));
}

QString FizetveSzoveg(const QVariant &fizetve)
{
    return fizetve.toString() == QLatin1String("F") ? QStringLiteral("Igen") : QStringLiteral("Nem");
}

// Title 0 stands for all titles, which have no single provider, so the heading is "Lista". A title
// without a target gives an empty text.
QString SzolgaltatoCim(QSqlDatabase db, int jogcim)
{
    if (jogcim == 0)
        return QStringLiteral("Lista");
    QSqlQuery q(db);
    if (!q.prepare(SzolgaltatoSql(Dialect::of(db))))
        throw DatasetError(q.lastError().text());
    q.bindValue(QStringLiteral(":JogcimID"), jogcim);
    if (!q.exec())
        throw DatasetError(q.lastError().text());
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

QString Idoszak(const QDate &tol)
{
    // The month has no leading zero: March 2024 gives "2024. 3". IrExport uses this text as its
    // sheet name.
    return QStringLiteral("%1. %2").arg(tol.year()).arg(tol.month());
}

QString SablonFajl(const QString &nev)
{
    // The user's own data folder is searched before the program folder, so a template placed there
    // takes precedence. An empty result means neither folder has the file.
    const QStringList helyek = {QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation),
                                MainProgramFolder()};
    for (const QString &hely : helyek) {
        if (hely.isEmpty())
            continue;
        const QString fajl = QDir(hely).filePath(nev);
        if (QFileInfo(fajl).isFile())
            return fajl;
    }
    return {};
}

QString KimenetMappa(QSqlDatabase db)
{
    const QString mappa =
        PenzugyPS::AdatKuldesMappa(GetStrDBParamOn(db, PenzugyPS::AdatKuldesPathParam, QString()));
    // A configured folder that does not exist or cannot be reached falls back to the user's
    // documents folder.
    if (QFileInfo(mappa).isDir())
        return QDir::cleanPath(mappa);
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

// An empty result means the table may be made. Both conditions come from TablazatSql, which
// selects one legal person and filters by transfer date alone.
QString TablazatElofeltetel(const Szuro &s)
{
    if (s.jogiSzemely == 0)
        return NincsJogiSzemely;
    if (!s.utalas)
        return NemUtalas;
    return {};
}

QString JavasoltNev(const QString &szolgaltato, const QDate &nap)
{
    QString nev = szolgaltato + QLatin1Char('_') + nap.toString(QStringLiteral("yyyy_MM_dd")) + QStringLiteral("_analitika");
    // Removes characters that Windows forbids in file names, and control characters: "A/B Kft" on
    // 5 March 2024 gives "AB Kft_2024_03_05_analitika". The caller has to add the extension.
    static const QRegularExpression tiltott(QStringLiteral("[\"'?*\\\\/:<>|\\x00-\\x1f\\x7f]"));
    nev.remove(tiltott);
    // One pass is not enough: four dots become two, and only the second pass leaves one. It runs
    // after the removal above, which can bring two dots together.
    while (nev.contains(QStringLiteral("..")))
        nev.replace(QStringLiteral(".."), QStringLiteral("."));
    return nev;
}

// Rows that agree in client, address, grant and amount are merged. Three parts of 5,000 give a
// monthly amount of 5,000, a one-off and a transferred amount of 15,000, and the first and last
// due month. A single part leaves the one-off amount and the months null, because its sum equals
// the amount. OlvasTablazat reads the columns by position, so their order is fixed, with
// EllFormaID last.
QString TablazatSql(const Dialect &d, bool bovitett)
{
    // One year after the start of payment; it also stands in as the end of a grant that has no
    // termination date.
    const QString egyEv = d.addMonths(QStringLiteral("F.FolyositasDatum"), QStringLiteral("12"));
    // The termination is left empty when the grant simply ran its full year. Start 1 January 2024
    // and end 31 December 2024: the year is up on 1 January 2025, the day after the end is the
    // same day, the difference is 0 and the result NULL. An end on 30 June 2024 stays.
    const QString rkMegszunes =
        QStringLiteral("CASE WHEN F.MegszunesDatuma IS NOT NULL AND %1 = 0 THEN NULL ELSE F.MegszunesDatuma END")
            .arg(d.daysBetween(egyEv, d.addDays(QStringLiteral("F.MegszunesDatuma"), QStringLiteral("1"))));
    const QString bovites = bovitett ? QStringLiteral(", PL.Azonosito3, PL.Azonosito4, COALESCE(U.Mobil, U.Telefon) AS Telefon")
                                     : QString();
    // The select list merges the two phone numbers into one column, but grouping needs both source
    // columns.
    const QString bovitesCsoport = bovitett ? QStringLiteral(", PL.Azonosito3, PL.Azonosito4, U.Mobil, U.Telefon") : QString();
    // The subquery keeps one primary address for each client, the one with the lowest CimID; with
    // two, the join would repeat the split row and its amount would count twice.
    return QStringLiteral(
               "SELECT ' ' AS hivatal, F.FelvUgyiratszam, U.UgyfelNev, U.SzulIdo, T.IrSzam, T.TelepulesNev AS Telepules, "
               "CU.KozteruletNev, CJ.Megnevezes, C.HazSz, C.Epulet, C.LepcsoHaz, C.Emelet, C.Ajto, PL.FogyasztoiSzam, "
               "PL.FizetoKod, F.FolyositasDatum, COALESCE(F.MegszunesDatuma, %1) AS Vege, PB.Osszeg AS HaviOsszeg, "
               "CASE WHEN SUM(PB.Osszeg) <> PB.Osszeg THEN SUM(PB.Osszeg) END AS EsetiOsszeg, "
               "CASE WHEN SUM(PB.Osszeg) <> PB.Osszeg THEN MIN(PB.EsedekesDatum) END AS HonapTol, "
               "CASE WHEN SUM(PB.Osszeg) <> PB.Osszeg THEN MAX(PB.EsedekesDatum) END AS HonapIg, "
               "SUM(PB.Osszeg) AS UtalOsszeg, %2 AS RkMegszunes%3, F.EllFormaID\n"
               "FROM PugyPenzugyBontas PB\n"
               "LEFT JOIN PugyPenzugy P ON P.PugyID = PB.PugyID\n"
               "LEFT JOIN SzeUgyfel U ON U.UgyfelID = P.CimzettUgyfelID\n"
               "LEFT JOIN SzeUgyfelCim C ON C.UgyfelID = U.UgyfelID AND C.Elsodleges = 1 AND C.CimID = "
               "(SELECT MIN(C2.CimID) FROM SzeUgyfelCim C2 WHERE C2.UgyfelID = U.UgyfelID AND C2.Elsodleges = 1)\n"
               "LEFT JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID\n"
               "LEFT JOIN CimUtca CU ON CU.UtcaID = C.UtcaID\n"
               "LEFT JOIN CimKozterJellege CJ ON CJ.KozJellegID = CU.JellegID\n"
               "LEFT JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID\n")
               .arg(egyEv, rkMegszunes, bovites)
        + levonasIlleszt(d)
        + QStringLiteral("WHERE PB.CimzettJogiSzemelyID = :JSZID2 AND PB.UtalasDatum BETWEEN :Fizetvetol AND :Fizetveig\n"
                         "  AND (:mind = 0 OR PB.BontasJogcimID = :BontID)\n"
                         "  AND (:TAM = 0 OR F.EllFormaID = :TAM2)\n"
                         "GROUP BY F.FelvUgyiratszam, U.UgyfelNev, U.SzulIdo, T.IrSzam, T.TelepulesNev, CU.KozteruletNev, "
                         "CJ.Megnevezes, C.HazSz, C.Epulet, C.LepcsoHaz, C.Emelet, C.Ajto, PL.FogyasztoiSzam, PL.FizetoKod, "
                         "F.FolyositasDatum, PB.Osszeg, F.MegszunesDatuma, F.EllFormaID%1\n"
                         "ORDER BY %2")
              .arg(bovitesCsoport, d.collateHu(QStringLiteral("U.UgyfelNev")));
}

// Fills t only after the query has run, so a failure up to that point leaves it as it was. An
// error while fetching also returns false, but t then holds the rows read so far.
bool OlvasTablazat(QSqlDatabase db, const Szuro &s, bool bovitett, const QString &hivatal, Tablazat *t, QString *error)
{
    const Dialect &d = Dialect::of(db);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The caller gets one fixed message whichever step failed; the driver's error is passed in but
    // not shown.
    const auto hiba = [&](const QSqlError &) {
        if (error)
            *error = QStringLiteral("Hiba, Az  adatlekérdezés összeállítása nem sikerült.");
        return false;
    };
    if (!q.prepare(TablazatSql(d, bovitett)))
        return hiba(q.lastError());
    q.bindValue(QStringLiteral(":JSZID2"), s.jogiSzemely);
    q.bindValue(QStringLiteral(":Fizetvetol"), napKezdete(d, s.tol));
    q.bindValue(QStringLiteral(":Fizetveig"), napVege(d, s.ig));
    // The title itself serves as the switch: 0 makes the first half of the condition true and lets
    // all titles through.
    q.bindValue(QStringLiteral(":mind"), s.jogcim);
    q.bindValue(QStringLiteral(":BontID"), s.jogcim);
    q.bindValue(QStringLiteral(":TAM"), s.ellForma);
    q.bindValue(QStringLiteral(":TAM2"), s.ellForma);
    if (!q.exec())
        return hiba(q.lastError());

    t->bovitett = bovitett;
    // The captions stand in the order in which each row is filled below. The query's two month
    // columns, 19 and 20, become one cell, so from there on a cell's position is one less than its
    // query column.
    t->oszlopok = {QStringLiteral("Hivatal"), QStringLiteral("Határozatszám"), QStringLiteral("Név"),
                   QStringLiteral("Születési idő"), QStringLiteral("Irányítószám"), QStringLiteral("Település"),
                   QStringLiteral("Közterület"), QStringLiteral("Jellege"), QStringLiteral("Házszám"),
                   QStringLiteral("Épület"), QStringLiteral("Lépcsőház"), QStringLiteral("Emelet"), QStringLiteral("Ajtó"),
                   QStringLiteral("Fogyasztói szám"), QStringLiteral("Fizető kód"), QStringLiteral("Folyósítás kezdete"),
                   QStringLiteral("Vége"), QStringLiteral("Havi összeg"), QStringLiteral("Eseti összeg"),
                   bovitett ? QStringLiteral("Hónapok") : QStringLiteral("Honapok"), QStringLiteral("Utalt összeg"),
                   QStringLiteral("Megszűnés")};
    if (bovitett)
        t->oszlopok << QStringLiteral("Azonosító 3") << QStringLiteral("Azonosító 4") << QStringLiteral("Telefon");
    t->sorok.clear();
    while (q.next()) {
        QVariantList sor;
        // The query's column 0 is only a blank; the office name given by the caller takes its
        // place.
        sor << hivatal;
        for (int i = 1; i <= 16; ++i) {
            // Birth date, start of payment and end are the dates among the text columns.
            const bool datum = i == 3 || i == 15 || i == 16;
            sor << (datum ? datumSzoveg(d, q.value(i)) : q.value(i).toString());
        }
        sor << osszegCella(d, q.value(17)) << osszegCella(d, q.value(18));
        const QDate tol = d.dateFromSql(q.value(19)), ig = d.dateFromSql(q.value(20));
        // The first and the last due month as "yyyy.mm- yyyy.mm.".
        sor << (tol.isValid() ? tol.toString(QStringLiteral("yyyy.MM")) + QStringLiteral("- ")
                        + ig.toString(QStringLiteral("yyyy.MM."))
                              : QString());
        sor << osszegCella(d, q.value(21)) << datumSzoveg(d, q.value(22));
        // Position of EllFormaID, which moves from 23 to 26 when the three extra columns stand
        // before it.
        int tovabb = 23;
        if (bovitett) {
            sor << q.value(23).toString() << q.value(24).toString() << q.value(25).toString();
            tovabb = 26;
        }
        // For these forms the single amount counts as one-off: a row with 5,000 monthly ends with
        // 5,000 in the one-off cell and an empty monthly cell, replacing any one-off sum read
        // before. The month count "1" is set only in the narrower table; the extended one keeps
        // the month range.
        if (fixOsszegu(q.value(tovabb).toInt())) {
            sor[EsetiOsszeg] = sor[HaviOsszeg];
            sor[HaviOsszeg] = QString();
            if (!bovitett)
                sor[Honapok] = QStringLiteral("1");
        }
        t->sorok << sor;
    }
    // next() also returns false on a read error, so without this check a broken fetch would pass
    // for a complete table.
    if (q.lastError().isValid())
        return hiba(q.lastError());
    return true;
}

QStringList CsvSorok(const QStringList &sablon, const Tablazat &t)
{
    QStringList out = sablon;
    // Separators and quotes are dropped from the values instead of being quoted, so "Kis, Anna"
    // becomes "Kis Anna". Each value, the last one too, is followed by a semicolon.
    static const QRegularExpression tiltott(QStringLiteral("[;,\"]"));
    for (const QVariantList &sor : t.sorok) {
        QString line;
        for (const QVariant &v : sor)
            line += szoveg(v).remove(tiltott) + QLatin1Char(';');
        out << line;
    }
    return out;
}

bool OlvasCsvSablon(const QString &fajl, QStringList *sorok)
{
    QFile f(fajl);
    if (fajl.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    // Decoded with the same code page that IrSorok writes, so the accented letters of the template
    // survive the round trip.
    QString szoveg = decodeCodePage(f.readAll(), CodePage::CP1250);
    szoveg.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList s = szoveg.split(QLatin1Char('\n'));
    // A closing line break leaves one empty piece after the split; kept, it would put an empty
    // line between the heading and the data.
    if (!s.isEmpty() && s.last().isEmpty())
        s.removeLast();
    *sorok = s;
    return true;
}

// Carries the time down to the second, so runs at different seconds get different names.
QString CsvJavasoltNev(const QDateTime &most)
{
    return QStringLiteral("SzolgTablazat") + most.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".csv");
}

bool IrSorok(const QString &fajl, const QStringList &sorok, QString *error)
{
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed run
    // leaves an earlier file intact. Errors of the single writes also surface at commit, which is
    // why they are not checked in the loop.
    QSaveFile f(fajl);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    for (const QString &sor : sorok)
        f.write(encodeCodePage(sor, CodePage::CP1250) + "\r\n");
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

// Writes the table with its own captions and needs no template, unlike CsvSorok, which takes the
// heading lines from one.
bool IrTablazatCsv(const QString &fajl, const Tablazat &t, QString *error)
{
    CsvWriter w;
    if (!w.open(fajl, QLatin1Char(';'), CodePage::CP1250, error))
        return false;
    w.writeRow(t.oszlopok);
    for (const QVariantList &sor : t.sorok) {
        QStringList ertekek;
        for (const QVariant &v : sor)
            ertekek << szoveg(v);
        w.writeRow(ertekek);
    }
    return w.close(error);
}

// Writes heading, data rows and a total row. The heading is the first two rows of the template if
// one is named, else the table's captions. With direkt the total is written as a number, otherwise
// as a formula that the spreadsheet program keeps up to date.
bool IrXlsx(const QString &fajl, const QString &sablon, const Tablazat &t, bool direkt, QString *error)
{
    QList<QStringList> fejlec;
    if (!sablon.isEmpty()) {
        XlsxReader r;
        if (!r.open(sablon)) {
            if (error)
                *error = QStringLiteral("Hiba, Nem lehet megnyitni a sablon fájlt: ") + sablon;
            return false;
        }
        QStringList elso = r.columnNames();
        // A header cell left empty comes back named by its column number.
        for (int i = 0; i < elso.size(); ++i)
            if (elso[i] == QStringLiteral("F%1").arg(i + 1))
                elso[i].clear();
        fejlec << elso;
        // The reader has used up the template's first row as column names, so the next row read is
        // the second heading row. A template with one row gives a one-row heading.
        QVariantList masodik;
        if (r.next(masodik)) {
            QStringList m;
            for (const QVariant &v : masodik)
                m << v.toString();
            fejlec << m;
        }
    } else {
        fejlec << t.oszlopok;
    }

    // Columns A to V carry the borders and the total row.
    constexpr int Utolso = 21;
    constexpr int Ezust = 0xC0C0C0;
    XlsxWriter w;
    if (!w.open(fajl, QStringLiteral("Adatok"), error))
        return false;
    const int oszlopok = int(t.oszlopok.size());
    for (int c = FogyasztoiSzam; c <= 18; ++c)
        w.setColumnWidth(c, 18);
    int row = 0;
    for (const QStringList &f : std::as_const(fejlec)) {
        for (int c = 0; c < f.size(); ++c)
            if (!f[c].isEmpty())
                w.writeString(row, c, f[c]);
        ++row;
    }
    // Row numbers count from 0. With two heading rows and three data rows the data runs from 2 to
    // 4; with no data utolsoAdat falls before elsoAdat and the loop below does not run.
    const int elsoAdat = row;
    const int utolsoAdat = elsoAdat + int(t.sorok.size()) - 1;
    double osszesen = 0;
    for (const QVariantList &sor : t.sorok) {
        // Goes at least to column V so that the frame is complete, and further for the extended
        // table, whose extra cells get no border.
        for (int c = 0; c < std::max(oszlopok, Utolso + 1); ++c) {
            XlsxStyle stilus;
            if (c <= Utolso) {
                stilus.box(XlsxStyle::Thin);
                // First and last row are tested separately, since in a table of one row the same
                // cell needs both thick edges.
                if (row == elsoAdat)
                    stilus.top = XlsxStyle::Thick;
                if (row == utolsoAdat)
                    stilus.bottom = XlsxStyle::Thick;
                if (c == 0)
                    stilus.left = XlsxStyle::Thick;
                if (c == Utolso)
                    stilus.right = XlsxStyle::Thick;
            }
            // Text format keeps identifiers as typed; read as numbers they would lose leading
            // zeros.
            if (c == FogyasztoiSzam || c == FizetoKod)
                stilus.numberFormat = QStringLiteral("@");
            else if (c == UtalOsszeg)
                stilus.numberFormat = QStringLiteral("# ##0");
            const QVariant v = c < sor.size() && c < oszlopok ? sor[c] : QVariant();
            // The cell's type decides: only doubles from osszegCella are written as numbers and
            // can be summed. The sum is kept along the way for the case where no formula is
            // written.
            if (v.typeId() == QMetaType::Double) {
                w.writeNumber(row, c, v.toDouble(), stilus);
                if (c == UtalOsszeg)
                    osszesen += v.toDouble();
            } else if (!v.toString().isEmpty()) {
                w.writeString(row, c, v.toString(), stilus);
            } else if (c <= Utolso) {
                // An empty cell still has to be written, or the frame would have a gap there.
                w.writeBlank(row, c, stilus);
            }
        }
        ++row;
    }

    // The total row: a thin box around A to V, silver but for A and U.
    w.setRowHeight(row, 32);
    for (int c = 0; c <= Utolso; ++c) {
        XlsxStyle stilus;
        stilus.top = stilus.bottom = XlsxStyle::Thin;
        if (c == 0) {
            stilus.left = XlsxStyle::Thin;
            stilus.wrap = true;
            w.writeString(row, c, QStringLiteral("Utalás mindösszesen"), stilus);
            continue;
        }
        if (c == Utolso)
            stilus.right = XlsxStyle::Thin;
        // Formula rows count from 1: data in rows 2 to 4 gives "=SUM(U3:U5)".
        if (c == UtalOsszeg) {
            stilus.numberFormat = QStringLiteral("# ##0");
            // An empty table has nothing to sum; a formula over its own row would refer to itself.
            if (direkt || t.sorok.isEmpty())
                w.writeNumber(row, c, osszesen, stilus);
            else
                w.writeFormula(row, c, QStringLiteral("=SUM(U%1:U%2)").arg(elsoAdat + 1).arg(utolsoAdat + 1), stilus);
            continue;
        }
        stilus.fill = Ezust;
        w.writeBlank(row, c, stilus);
    }
    return w.close(error);
}

QString ExportNev(const QDate &tol)
{
    // Two-digit year and month, both padded with zero: March 2024 gives "KUL24_03.xlsx".
    return QStringLiteral("KUL%1_%2.xlsx")
        .arg(tol.year() % 100, 2, 10, QLatin1Char('0'))
        .arg(tol.month(), 2, 10, QLatin1Char('0'));
}

bool IrExport(const QString &fajl, const QDate &tol, const Dialect &d, const RowSet &sorok, QString *error)
{
    constexpr int Szurke = 0xC0C0C0; // colour index 15
    constexpr int Halvanysarga = 0xFFFF99; // colour index 36
    const QString darab = QStringLiteral("### ### ##0");
    const QString forint = QStringLiteral("### ### ##0\" Ft\"");
    // The total stands above the rows in the sheet, so the amounts are collected before writing
    // starts. The total adds the amounts already rounded to whole forints, so it equals the sum of
    // the column shown. A missing column or an empty amount counts as 0.
    QList<qint64> osszegek;
    qint64 osszesen = 0;
    const int osszegOszlop = sorok.columnIndex(QStringLiteral("Osszeg"));
    for (const QVariantList &sor : sorok.rows) {
        const QVariant v = osszegOszlop >= 0 ? sor.value(osszegOszlop) : QVariant();
        const qint64 egesz = ures(v) ? 0 : d.currencyFromSql(v).roundedToWhole().truncated();
        osszegek << egesz;
        osszesen += egesz;
    }

    XlsxWriter w;
    w.setAutofit(true);
    if (!w.open(fajl, Idoszak(tol), error))
        return false;
    w.writeString(0, 0, QStringLiteral("Tételek:"));
    w.writeNumber(0, 1, double(sorok.size()), darab);
    w.writeString(1, 0, QStringLiteral("Összesen:"));
    w.writeNumber(1, 1, double(osszesen), forint);
    const QStringList fejlec = {QStringLiteral("Fogyasztóhely:"), QStringLiteral("Fizető kód:"), QStringLiteral("Név:"),
                                QStringLiteral("Utca:"),          QStringLiteral("Házszám:"),    QStringLiteral("Összeg:"),
                                QStringLiteral("Jogcím:"),        QStringLiteral("Határozatszám:")};
    XlsxStyle szurke;
    szurke.fill = Szurke;
    for (int c = 0; c < fejlec.size(); ++c)
        w.writeString(2, c, fejlec[c], szurke);
    struct Mezo {
        const char *nev;
        int hossz;
    };
    // One entry for each caption in fejlec, in the same order, with the greatest length written;
    // longer values are cut. The entry without a name marks the amount column, which takes its
    // number from osszegek.
    const Mezo szovegek[] = {{"FogyasztoiSzam", 20}, {"FizetoKod", 5}, {"UgyfelNev", 50}, {"Utca", 40},
                             {"Hazszam", 20},        {nullptr, 0},     {"JogcimTeljesNev", 40}, {"FelvUgyiratszam", 20}};
    XlsxStyle felkover;
    felkover.bold = true;
    XlsxStyle sarga(forint);
    sarga.fill = Halvanysarga;
    for (int r = 0; r < int(sorok.size()); ++r) {
        // Rows 0 and 1 hold the count and the total, row 2 the captions.
        const int row = 3 + r;
        for (int c = 0; c < 8; ++c) {
            if (!szovegek[c].nev) {
                w.writeNumber(row, c, double(osszegek[r]), sarga);
                continue;
            }
            const QString ertek = sorok.value(r, QString::fromLatin1(szovegek[c].nev)).toString().left(szovegek[c].hossz);
            if (ertek.isEmpty())
                continue;
            if (c == 2)
                w.writeString(row, c, ertek, felkover);
            else
                w.writeString(row, c, ertek);
        }
    }
    return w.close(error);
}

} // namespace LevonasListaService
