/*
 * Supplies the grant windows with their SQL statements, the filter values and the rules for
 * showing a row. ListSql appends its conditions to ListSelectSql, and ListaParameterek gives the
 * values for the placeholders of both, so the three have to change together. The other statement
 * builders leave their placeholders to the caller. Colours, editability and visible pages are
 * computed from plain arguments without touching the database; only ApoltOlvaso runs a query,
 * which it keeps prepared between calls.
 */
#include "welfare/model/grants/TamFelvService.h"
#include "common/model/base/DatabaseErrorText.h"

#include "welfare/model/applications/KerelemService.h"
#include "platform/data/Dialect.h"
#include "platform/data/Dataset.h"
#include "platform/data/SqlRun.h"

#include <QSqlError>

#include <QDateTime>

namespace TamFelvService {

// The text ends with a line break so that a condition can be appended directly. It already
// contains :ELHELYEZKEDETT, so that value has to be bound even when the caller adds no condition
// of its own. Title and PTell are outer joins: a grant without them stays in the list with nulls
// in those columns.
QString ListSelectSql(const Dialect &d)
{
    // The hyphens are dropped from the number, so 123-456-789 is listed as 123456789.
    const QString taj = QStringLiteral("replace(U.tajszam, '-', '')");
    return QStringLiteral(
               "SELECT /*MindenTetel*/ F.FelvetelID, F.KerelemID, F.UgyfelID, F.FelvetelDatuma, F.FolyositasDatum,"
               " F.FelvUgyiratszam, F.Kiadmanyozasdatuma, F.HatJogero, F.VisszaerkezesDatum, F.MegszunesDatuma,"
               " F.JogosultsagVege, F.EllFormaID, F.JogcimID, F.FelvEgyFoJov, F.FelvPenznemID, F.UgyintezoID,"
               " F.UtalasTipusID, F.PFelvUgyfelID, F.PFelvJogiSzemelyID, F.Megszunt, F.MegszUgyiratszam,"
               " F.MegszOkaID, F.MegszEgyFoJov, F.MegszPenznemID, F.Megsz_HatKelte, F.Megsz_HatJogero,"
               " F.Megsz_Fellebbezett, F.Megsz_Indok, F.Szunetel, F.KovFelulVizsg, F.KovetkezoEllenorzes,"
               " F.EgyebIntezkedesID, F.Megjegyzes, F.Jelzalog, F.Apolt_ID, F.RokoniAgID,"
               " F.KeresotevekenysegetFolytat, F.Jogallas, F.PalyazatID, F.RogzitoID, F.RogzitesDatuma,"
               " U.UgyfelNev, U.szulido AS SzulIdo, %1 AS LeanykoriNev, U.adoszam AS Adoszam, %2 AS TAJSzam,"
               " U.anyjaneve AS AnyjaNeve, U.aktiv AS UAktiv,"
               " E.EllForma, E.EllFormaTeljesNev, %3 AS SzamolasTip, %4 AS JovSzamolas,"
               " J.Jogcim, J.Folyositas, J.Ellkeres, J.DBTipus, J.SzamolasModID,"
               " PT.EllatasAzon, PT.MegallapitAzon, PT.MegszAzon,"
               " coalesce(EllGetAddonsDate(F.FelvetelID, %5), :ELHELYEZKEDETT) AS elhelyezkedett\n"
               "FROM EllFelvetel F\n"
               "JOIN SzeUgyfel U ON U.UgyfelID = F.UgyfelID\n"
               "JOIN EllForma E ON E.EllFormaID = F.EllFormaID\n"
               "LEFT JOIN EllJogcim J ON J.JogcimID = F.JogcimID\n"
               "LEFT JOIN PTell PT ON PT.FelvetelID = F.FelvetelID\n")
        .arg(d.isnull(QStringLiteral("U.leanykorinev"), QStringLiteral("U.UgyfelNev")), taj,
             d.isnull(QStringLiteral("E.SzamolasTip"), QStringLiteral("E.SzamolasTip")),
             d.isnull(QStringLiteral("E.JovSzamolas"), QStringLiteral("E.JovSzamolas")))
        .arg(ElhelyezkedettKind);
}

OldalListaSql OldalListak(const Dialect &d)
{
    OldalListaSql s;
    s.kepviselo = QStringLiteral("SELECT UgyfelID, UgyfelNev FROM SzeUgyfel WHERE aktiv = 1 ORDER BY %1")
                      .arg(d.collateHu(QStringLiteral("UgyfelNev")));
    s.jogiSzemely = QStringLiteral("SELECT JogiSzemelyID, Nev FROM JogiSzemely WHERE Aktiv = 1 ORDER BY %1")
                        .arg(d.collateHu(QStringLiteral("Nev")));
    // With :MIND = 1 every application in state 'E' of the module is offered; otherwise those
    // already referred to by a grant are left out. The key breaks ties between equal state dates,
    // which keeps the order stable.
    s.kerelem = QStringLiteral(
        "SELECT K.KerelemID, K.Ugyiratszam, K.UgyfelID, U.UgyfelNev, K.JogcimID, K.AllapotDatum,"
        " K.BeadasDatuma, K.EgyfoJov, K.Osszeg, K.Kiegeszites, K.Jogallas, K.EllFormaID"
        " FROM EllKerelem K JOIN SzeUgyfel U ON U.UgyfelID = K.UgyfelID"
        " WHERE K.Allapot = 'E' AND K.ModulID = :MODULID"
        " AND (:MIND = 1 OR NOT EXISTS (SELECT 1 FROM EllFelvetel F WHERE F.KerelemID = K.KerelemID))"
        " ORDER BY K.AllapotDatum DESC, K.KerelemID DESC");
    // Modul is a bit mask, and null or 0 means every module. With :MODUL = 4 a reason marked 6 is
    // offered (6 & 4 = 4) and one marked 3 is not (3 & 4 = 0). A reason without a kind fits every
    // kind.
    s.megszOka = QStringLiteral("SELECT MegszOkaID, MegszuntetesOka FROM EllMegszuntetesOka WHERE Aktiv = 1"
                                " AND (Modul IS NULL OR Modul = 0 OR (Modul & :MODUL) <> 0)"
                                " AND (EllFormaID IS NULL OR EllFormaID = :ELLFORMAID) ORDER BY %1")
                     .arg(d.collateHu(QStringLiteral("MegszuntetesOka")));
    // The outer join keeps a suspension whose reason is not set; the latest start comes first.
    s.szunet = QStringLiteral("SELECT V.SzunetID, V.Kezdete, V.Vege, O.SzunetOka, V.VarhatoVege,"
                              " V.KezdeteHatSzam, V.Hat_Kelte, V.Jogero, V.ElbirAzon, V.VegeHatSzam,"
                              " V.VegeHat_Kelte, V.VegeJogero, V.VegeElbirAzon, V.JelentkezesIdeje,"
                              " V.Fellebbezett FROM EllSzunet V"
                              " LEFT JOIN EllSzunetOka O ON O.SzunetOkaID = V.SzunetOkaID"
                              " WHERE V.FelvetelID = :FELVETELID ORDER BY V.Kezdete DESC");
    s.rokoniAg = QStringLiteral("SELECT ID, MEGNEVEZES FROM SzeRokoniAg ORDER BY %1")
                     .arg(d.collateHu(QStringLiteral("MEGNEVEZES")));
    // There is no filter on active kinds, so a grant of a kind since withdrawn still finds its
    // entry.
    s.ellFormaAll = QStringLiteral("SELECT EllFormaID, Szuneteltetheto FROM EllForma");
    return s;
}

// Each filter is switched by its own parameter: the neutral value makes its condition true for
// every row, so the statement text stays the same for all settings. A grant without a title has a
// null J.Folyositas and therefore drops out as soon as a filter on the payment type, :MEGSZ or
// :NMEGSZ is on. Under :NAKTIV1 a regular grant not marked as terminated counts as active whatever
// its end date; the others need no end or one from :EVELEJE on.
QString ListSql(const Dialect &d)
{
    return ListSelectSql(d)
        + QStringLiteral("WHERE F.ModulID = :MODULID"
               " AND (:NALL = 1 OR J.Folyositas = :FOLYOSITAS)"
               " AND (:AKTELLTIP = 1 OR (U.aktiv = 1 AND E.Aktiv = 1))"
               " AND (:NAKTIV1 = 0 OR (J.Folyositas = 'R' AND F.Megszunt = 0) OR F.MegszunesDatuma IS NULL"
               " OR F.MegszunesDatuma >= :EVELEJE)"
               " AND (:KIAD = 0 OR F.Kiadmanyozasdatuma IS NOT NULL)"
               " AND (:NKIAD = 0 OR F.Kiadmanyozasdatuma IS NULL)"
               " AND (:JOGE = 0 OR F.HatJogero IS NOT NULL)"
               " AND (:NJOGE = 0 OR F.HatJogero IS NULL)"
               " AND (:MEGSZ = 0 OR (J.Folyositas = 'R' AND F.Megszunt = 1))"
               " AND (:NMEGSZ = 0 OR (J.Folyositas = 'R' AND F.Megszunt = 0))\n");
}

QList<QPair<QString, QVariant>> ListaParameterek(const ListaSzurok &szurok, const QDate &ma)
{
    QList<QPair<QString, QVariant>> p;
    p.append({QStringLiteral("MODULID"), TamFelvModul});
    // With NALL = 1 the condition on the payment type is already true, so the 'R' that FOLYOSITAS
    // then receives has no effect.
    p.append({QStringLiteral("NALL"), szurok.folyositas == ListaSzurok::Mind ? 1 : 0});
    p.append({QStringLiteral("FOLYOSITAS"),
              szurok.folyositas == ListaSzurok::Egyszeri ? QStringLiteral("E") : QStringLiteral("R")});
    p.append({QStringLiteral("AKTELLTIP"), szurok.csakAktivTipusok ? 0 : 1});
    p.append({QStringLiteral("NAKTIV1"), szurok.aktivEllatasok ? 1 : 0});
    // The grants that end in this year or later: the first moment of the year.
    p.append({QStringLiteral("EVELEJE"), QDateTime(QDate(ma.year(), 1, 1), QTime(0, 0))});
    p.append({QStringLiteral("ELHELYEZKEDETT"), QDateTime(ElhelyezkedettNincs(), QTime(0, 0))});
    // The position in this array is tied to szukites: 0 switches nothing on, 3 sets only JOGE to
    // 1, and 6 sets only NMEGSZ. The order has to stay the same as in SzukitesSzovegek.
    const char *nevek[] = {"KIAD", "NKIAD", "JOGE", "NJOGE", "MEGSZ", "NMEGSZ"};
    for (int i = 0; i < 6; ++i)
        p.append({QString::fromLatin1(nevek[i]), szurok.szukites == i + 1 ? 1 : 0});
    return p;
}

// The index of a text is the szukites value that ListaParameterek expects; the empty first entry
// stands for no narrowing.
QStringList SzukitesSzovegek()
{
    return {QString(),
            QStringLiteral("Kiadmányozva"),
            QStringLiteral("Nincs kiadmányozva"),
            QStringLiteral("Jogerős"),
            QStringLiteral("Nem jogerős"),
            QStringLiteral("Megszűntetett"),
            QStringLiteral("Nincs megszűntetve")};
}

QString Felirat(bool aktivEllatasok)
{
    return AlapFelirat()
        + (aktivEllatasok ? QStringLiteral(" (aktív ellátások)") : QStringLiteral(" (összes ellátás)"));
}

// Later rules overwrite earlier ones, so their order matters. A terminated regular grant is red on
// the default background. A one-off grant is black on light grey even when terminated, and dbTipus
// 1 then changes only the text colour, leaving the background as it was.
SorSzin SorSzine(bool megszunt, const QString &folyositas, int dbTipus)
{
    SorSzin s{Rgb(0, 0, 128), Rgb()};
    if (megszunt)
        s.szoveg = Rgb(255, 0, 0);
    // A one-off grant is terminated from its save: its own colours win.
    if (folyositas == QLatin1String("E"))
        s = {Rgb(0, 0, 0), Rgb(0xDD, 0xDD, 0xDD)};
    if (dbTipus == 1)
        s.szoveg = Rgb(0xC0, 0xC0, 0xC0);
    return s;
}

bool Modosithato(bool jog, const QVariant &dbTipus)
{
    // A missing dbTipus counts as 0, and so does not block editing; with the right granted, only 0
    // and 2 can be edited.
    const int t = dbTipus.isNull() ? 0 : dbTipus.toInt();
    return jog && (t == 2 || t == 0);
}

// The fields set before the check for an empty list depend on the kind and payment type alone;
// those after it need a grant and otherwise keep the defaults of Lapok. A regular grant of kind
// 5030 gets the tender, contract and termination pages but no review.
Lapok LapokAllapota(int ellForma, const QString &folyositas, bool uresLista)
{
    Lapok l;
    const bool palyazat = ellForma == 5030;
    const bool rendszeres = folyositas == QLatin1String("R");
    l.adossag = KerelemService::IsAdossagForma(ellForma);
    l.jogosultMezok = !l.adossag;
    // This tests for "not one-off", so a missing payment type still shows the end of payment,
    // while rendszeres requires exactly "R".
    l.folyositasVege = folyositas != QLatin1String("E");
    l.palyazat = palyazat;
    l.szerzodes = palyazat;
    l.egyebAdatCim = palyazat ? QStringLiteral("Megjegyzés") : QStringLiteral("Egyéb adat");
    l.egyebIntezkedes = !palyazat;
    if (uresLista)
        return l;
    l.apolasi = KerelemService::IsApolasiForma(ellForma);
    l.felulvizsgalat = rendszeres && !palyazat;
    l.kornyezet = !palyazat
        && (KerelemService::IsAktivKoruForma(ellForma) || KerelemService::IsLakasfenntartasForma(ellForma));
    l.megszuntetes = rendszeres;
    l.szunetelesek = KerelemService::IsAktivKoruForma(ellForma);
    // Kind 5033 has an end of entitlement even when it is not paid regularly.
    l.jogosultsagVege = rendszeres || ellForma == 5033;
    return l;
}

QStringList UjMasoltMezok()
{
    return {QStringLiteral("FelvUgyiratszam"), QStringLiteral("FelvetelDatuma"), QStringLiteral("FolyositasDatum"),
            QStringLiteral("EllFormaID"),      QStringLiteral("JogcimID"),       QStringLiteral("UtalasTipusID"),
            QStringLiteral("UgyfelID")};
}

// The three parts are separated by bare carriage returns. A null key is printed as 0, so a row
// without a client ends in "UgyfelID:0".
QString SpecialisAdatok(const QVariant &felvetel, const QVariant &ellForma, const QVariant &ugyfel)
{
    return QStringLiteral("FelvetelID:%1\rEllFormaID:%2\rUgyfelID:%3")
        .arg(felvetel.toLongLong())
        .arg(ellForma.toLongLong())
        .arg(ugyfel.toLongLong());
}

ApoltOlvaso::ApoltOlvaso(const QSqlDatabase &db)
    : m_db(db),
      m_q(db)
{
    // Qt expects the forward-only mode to be set before the query is prepared or run, hence its
    // place in the constructor.
    m_q.setForwardOnly(true);
}

// Gives an empty text for a null or zero key without going to the database, and also when no such
// client is found. A database failure is thrown as DatabaseError, not returned as an empty text.
QString ApoltOlvaso::Adatok(const QVariant &apolt)
{
    if (apolt.isNull() || apolt.toInt() == 0)
        return QString();
    suspendPendingReads(m_db.connectionName());
    // The statement is prepared on the first real lookup and reused afterwards. The flag is set
    // only after success, so a failed attempt is repeated on the next call.
    if (!m_prepared) {
        if (!m_q.prepare(QStringLiteral("SELECT SzulIdo, AnyjaNeve, TajSzam, TelepulesNev, UtcaNev, Hazszam"
                                        " FROM SzeUgyfelExtView WHERE UgyfelID = ?")))
            throw DatabaseError(Dialect::of(m_db), m_q.lastError());
        m_prepared = true;
    }
    m_q.addBindValue(apolt.toInt());
    if (!m_q.exec())
        throw DatabaseError(Dialect::of(m_db), m_q.lastError());
    QString out;
    if (m_q.next()) {
        const Dialect &d = Dialect::of(m_db);
        // The date is converted by the dialect because engines return it in different forms; an
        // invalid one leaves the place after "Szül: " blank.
        const QDate szul = d.dateFromSql(m_q.value(0));
        out = QStringLiteral("Szül: ") + (szul.isValid() ? szul.toString(QStringLiteral("yyyy.MM.dd")) : QString())
            + QStringLiteral("; Anyja neve: ") + m_q.value(1).toString() + QStringLiteral("; Tajszám: ")
            + m_q.value(2).toString() + QStringLiteral("\nLakcím: ") + m_q.value(3).toString()
            + QStringLiteral(", ") + m_q.value(4).toString() + QLatin1Char(' ') + m_q.value(5).toString();
    }
    // Releases the result set while keeping the statement prepared, so the reader holds no open
    // cursor between two calls.
    m_q.finish();
    return out;
}

QString JovedelemFelirat(int jovSzamolas)
{
    return jovSzamolas == 0 ? QStringLiteral("Egy főre eső jöv.:") : QStringLiteral("Fogy. egységre jutó jöv.:");
}

} // namespace TamFelvService

namespace TamFelvService {

// Only the transfer types have a placeholder: rows with DBTipus 2 are offered in any case, the
// others when they equal :DBTIPUS, so a value of 1 lists types 1 and 2. The title list is not
// narrowed to active rows, and its FolyositasNev is null for a payment type other than 'E' or 'R'.
KozosListaSql KozosListak(const Dialect &d)
{
    KozosListaSql s;
    s.penznem = QStringLiteral("SELECT PenznemID, RovidNev FROM Penznem ORDER BY RovidNev");
    s.ugyintezo = QStringLiteral(
                      "SELECT DolgozoID, DolgozoNev FROM Dolgozo WHERE TipusID = 1 AND Aktiv = 1 ORDER BY %1")
                      .arg(d.collateHu(QStringLiteral("DolgozoNev")));
    s.intezkedes = QStringLiteral("SELECT EgyebIntezkedesID, EgyebIntezkedes FROM EllIntezkedes"
                                  " WHERE Aktiv = 1 ORDER BY %1")
                       .arg(d.collateHu(QStringLiteral("EgyebIntezkedes")));
    s.utalasTipus = QStringLiteral("SELECT PugyUtalasTipusID, PugyUtalasTipus FROM PugyUtalasTipus"
                                   " WHERE Aktiv = 1 AND (DBTipus = 2 OR DBTipus = :DBTIPUS) ORDER BY %1")
                        .arg(d.collateHu(QStringLiteral("PugyUtalasTipus")));
    s.jogcimAll = QStringLiteral("SELECT JogcimID, Folyositas, CASE Folyositas WHEN 'E' THEN 'Egyszeri' WHEN 'R' THEN"
                                 " 'Rendszeres' END AS FolyositasNev, SzamolasModID FROM EllJogcim");
    return s;
}

// tovabbiOszlopok goes into the statement unchanged, right after the Cim column, so a non-empty
// value has to begin with a comma and may use the aliases of the joins. It is SQL text and not a
// bound value, so it must come from code and not from user input.
QString UgyfelListaSql(const Dialect &d, const QString &tovabbiOszlopok)
{
    // Each address part is replaced by an empty text when null, because in standard SQL one null
    // part would make the whole concatenated address null. The outer trim removes only the spaces
    // at the ends; a missing street still leaves two spaces between town and house number.
    const QString semmi = QStringLiteral("''");
    const QString cim = d.concat({d.isnull(QStringLiteral("T.IrSzam"), semmi), QStringLiteral("' '"),
                                  d.isnull(QStringLiteral("T.TelepulesNev"), semmi), QStringLiteral("' '"),
                                  d.isnull(QStringLiteral("S.UtcaNev"), semmi), QStringLiteral("' '"),
                                  d.isnull(QStringLiteral("C.Hazszam"), semmi), QStringLiteral("' '"),
                                  d.isnull(QStringLiteral("C.Helyrajziszam"), semmi)});
    // The subquery picks the lowest CimID among the primary addresses, so a client with primary
    // addresses 4 and 9 appears once, with address 4. The outer joins keep clients who have no
    // address or birthplace. Clients of the same name are ordered by birth date.
    return QStringLiteral("SELECT U.UgyfelID, U.UgyfelNev, U.szulido AS SzulIdo, U.anyjaneve AS AnyjaNeve,"
                          " SH.TelepulesNev AS SzulHely, trim(%1) AS Cim%2 FROM SzeUgyfel U"
                          " LEFT JOIN CimTelepules SH ON SH.TelepulesID = U.szulhely"
                          " LEFT JOIN SzeUgyfelCim C ON C.UgyfelID = U.UgyfelID AND C.Elsodleges = 1"
                          " AND C.CimID = (SELECT min(C2.CimID) FROM SzeUgyfelCim C2 WHERE C2.UgyfelID = U.UgyfelID"
                          " AND C2.Elsodleges = 1)"
                          " LEFT JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID"
                          " LEFT JOIN CimUtca S ON S.UtcaID = C.UtcaID"
                          " WHERE U.aktiv = 1 ORDER BY %3, U.szulido")
        .arg(cim, tovabbiOszlopok, d.collateHu(QStringLiteral("U.UgyfelNev")));
}

} // namespace TamFelvService
