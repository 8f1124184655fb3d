/*
 * Fills the variable file a letter or print template is merged from, for one kind of print and one
 * key. Ir() hands the request to a Futas, whose run() picks the statements of the kind; the quoted
 * column aliases of those statements become the variable names. Values gather as "&name=value"
 * lines in one shared list, which master() writes to the common block and reszlet() to a detail
 * block. The list survives both writes, so the places where urit() empties it decide what a later
 * block carries. Kind 1 adds to an existing file, while the other kinds start a new one and save
 * it at the end.
 */
#include "registry/model/letters/SzovegSzerkIktService.h"

#include "common/model/base/BaseSqlFunctions.h"
#include "common/model/lib/CommFunc.h"
#include "common/model/output/IniCreate.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/files/IniFile.h"

#include <QHash>
#include <QRegularExpression>
#include <memory>

namespace SzovegSzerkIkt {

namespace {

// The section of the existing file from which run() reads DETAILCOUNT for kind 1.
const QString Master = QStringLiteral("MASTER");

using Ertekek = QList<QPair<QString, QVariant>>;

// A key handed as text: a whole number is bound as one, anything else as the text itself
// (which matches no id).
QVariant kulcsErtek(const QString &kulcs)
{
    bool ok = false;
    // Surrounding blanks do not matter: " 42 " is bound as the number 42. An empty key or a number
    // too large for 64 bits fails the conversion and is bound as text.
    const qint64 n = kulcs.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(kulcs);
}

// The archive item code and its first seven characters.
QString irattariJelOszlopok(const QString &kod)
{
    QString s = kod + QStringLiteral(" AS \"irattariJel\"");
    // kod is an SQL expression, not a value. With "J.Kod" and i = 3 the piece reads SUBSTR(J.Kod,
    // 3, 1) AS "irattarijel3", so a code ABC1234 puts C into that variable.
    for (int i = 1; i <= 7; ++i)
        s += QStringLiteral(", SUBSTR(%1, %2, 1) AS \"irattarijel%2\"").arg(kod).arg(i);
    return s;
}

// The text columns written as multi-line variables. Named, not read from the field kinds: an
// expression of text type reads as a memo on one engine and not on the other.
bool memoOszlop(const QString &nev)
{
    // The comparison is case-sensitive and sees the alias as the statement spells it. An alias
    // renamed in a statement must be renamed here too, or its text goes out as an ordinary
    // variable line.
    static const QStringList nevek = {QStringLiteral("jogszabalyok"), QStringLiteral("indoklas"),
                                      QStringLiteral("potlomegjegyzes"), QStringLiteral("bontasmegjegyzes")};
    return nevek.contains(nev);
}

// The lines of a memo column: none for an empty one.
QStringList memoSorok(const QString &szoveg)
{
    // The text is handed on as a single element with its line breaks inside; it is not split here.
    return szoveg.isEmpty() ? QStringList() : QStringList{szoveg};
}

// The quoted aliases of a statement in their order.
QStringList idezettAliasok(const QString &sql)
{
    // Only an AS followed by a quoted name counts, so CAST(NULL AS VARCHAR(16)) AS "JOGALLAS"
    // yields just JOGALLAS. nyit() matches the names to the columns by position, so a statement
    // should quote each column of its outer select and none in a subselect.
    static const QRegularExpression alias(QStringLiteral("\\bAS\\s+\"([^\"]+)\""),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (auto it = alias.globalMatch(sql); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

// --- statements ---

const QString IntezmenySql = QStringLiteral(
    "SELECT Telefon AS \"int_telefon\", Fax AS \"int_fax\", EMail AS \"int_email\", Webcim AS \"int_web\" "
    "FROM intezmeny WHERE tipus = 1");

// The number statement of a data sheet: "A" (with the procedure and decision columns) or "B"
// (the archive item required); the collective number for "C" and "D".
QString szamSql(bool aLap, bool gyujto)
{
    // The number column is chosen before the other pieces are appended, so this arg() call sees no
    // placeholder but its own.
    QString s = QStringLiteral("SELECT A.IAAlszam AS \"alszamok\", F.%1 AS \"foszam\", F.IFEv AS \"iktatasiev\", ")
                    .arg(gyujto ? QStringLiteral("IFFoGyujto") : QStringLiteral("IFFoszam"));
    s += irattariJelOszlopok(QStringLiteral("J.Kod"));
    // These columns need the joins EJ, HS and HT, which are added below under the same condition;
    // the two branches have to change together.
    if (aLap)
        s += QStringLiteral(
            ", EJ.MEGNEVEZES AS \"eljarasjellege\", EJ.Kod AS \"eljarasjellegeKod\", "
            "HS.MEGNEVEZES AS \"donteshozo_szerv\", HS.Kod AS \"donteshozo_szervKod\", "
            "HT.MEGNEVEZES AS \"dontes_formaja\", HT.Kod AS \"dontes_formajaKod\"");
    s += QStringLiteral(" FROM IktAlszam A LEFT JOIN IktFoszam F ON F.IktFoszamID = A.IktFoszamID ");
    // For "A" and "C" a document without an archive item keeps its row. For the others the inner
    // join drops it, and futtat() then puts every column of the statement as a blank.
    if (aLap)
        s += QStringLiteral(
            "LEFT JOIN IktIrattariJel J ON J.ID = F.IFIrattariJel "
            "LEFT JOIN IktEljarasJellege EJ ON EJ.ID = F.IFEljarasJellege "
            "LEFT JOIN IktHatarozatHozoSzerv HS ON HS.ID = A.IAHatHozoSzerv "
            "LEFT JOIN IktHatarozatTartalma HT ON HT.ID = A.IAHatTartalma ");
    else
        s += QStringLiteral("INNER JOIN IktIrattariJel J ON J.ID = F.IFIrattariJel ");
    s += QStringLiteral("WHERE A.IktAlszamID = :KULCS");
    return s;
}

// Each sheet column holds the id of one particular code table, and the pairs are the ones
// EloadoiIvService::ivSql() uses: ALUjraDontA goes with IktJogEljarDonttipus, ALMeltDontA with
// IktJogEljarDontMeghoz, AL1FokHatfelulvizsgA with IktJogEljarDontTartam. The short join aliases
// differ between the two statements, so compare tables, not aliases. :KULCS is the document's id.
const QString ALapSql = QStringLiteral(
    "SELECT UH.Kod AS \"IDOTARTAMAKOD\", UH.MEGNEVEZES AS \"IDOTARTAMA\", "
    "AD.ALHataridotullepes AS \"HATARIDOTULNAPOK\", "
    "COALESCE(JT.Kod, '') AS \"JOGIELLETASTIPUSKOD\", COALESCE(JT.MEGNEVEZES, '') AS \"JOGIELLETASTIPUS\", "
    "COALESCE(DT.Kod, '') AS \"JOGELJERDONTIPUSKOD\", COALESCE(DT.MEGNEVEZES, '') AS \"JOGELJERDONTIPUS\", "
    "COALESCE(DM.Kod, '') AS \"JOGELJARDONTMEGHOZKOD\", COALESCE(DM.MEGNEVEZES, '') AS \"JOGELJARDONTMEGHOZ\", "
    "COALESCE(TA.Kod, '') AS \"JOGELJARDONTTARTAMKOD\", COALESCE(TA.MEGNEVEZES, '') AS \"JOGELJARDONTTARTAM\", "
    "LongYearMonthDay(AD.ALExpeditalasDatum) AS \"expeditalas\", "
    "COALESCE(DS.Kod, '') AS \"DONTESVEGEKOD\", COALESCE(DS.MEGNEVEZES, '') AS \"DONTESVEGE_TARTALOM\", "
    "AD.MunkaOrak AS \"AA_MUNKAORAK\", AD.EljarasiKoltseg AS \"AA_ELJKOLTSEG\", AD.KozigBirsag AS \"AA_KOZIGBIRSAG\", "
    "AD.HatEllenorzes AS \"AA_HATELL\", AD.SommasElj AS \"AA_SOMMAS\", AD.HatalybaLepes AS \"HLEPI\", "
    "AD.HatVisszaFiz AS \"AA_HATVISSZA\", D.DolgozoNev AS \"kiallitotta\" "
    "FROM IktAdatlap AD "
    "LEFT JOIN IktUgyintHatarido UH ON UH.ID = AD.ALUgyintIdotartamA "
    "LEFT JOIN IktJogEljartipus JT ON JT.ID = AD.ALSajatHataskorA "
    "LEFT JOIN IktJogEljarDonttipus DT ON DT.ID = AD.ALUjraDontA "
    "LEFT JOIN IktJogEljarDontMeghoz DM ON DM.ID = AD.ALMeltDontA "
    "LEFT JOIN IktJogEljarDontTartam TA ON TA.ID = AD.AL1FokHatfelulvizsgA "
    "LEFT JOIN IKTDontessorsa DS ON DS.ID = AD.ALDontessora "
    "LEFT JOIN Dolgozo D ON D.DolgozoID = AD.ALKiallitotta "
    "WHERE AD.IktAlszamID = :KULCS AND AD.ALTipus = 'A'");

// The same code tables serve other columns here than on the "A" sheet. ALSajatHataskorB is looked
// up in IktJogEljarDontTartam, although ALSajatHataskorA belongs to IktJogEljartipus. A
// collective's "D" sheet is read with this statement too, as its row is stored as 'B'.
const QString BLapSql = QStringLiteral(
    "SELECT COALESCE(JT.Kod, '') AS \"jogielletastipuskod\", COALESCE(JT.MEGNEVEZES, '') AS \"jogielletastipus\", "
    "COALESCE(DT.Kod, '') AS \"JogeljerDontipuskod\", COALESCE(DT.MEGNEVEZES, '') AS \"JogeljerDontipus\", "
    "COALESCE(EH.Kod, '') AS \"AL12FokHatBkod\", COALESCE(EH.MEGNEVEZES, '') AS \"AL12FokHatB\", "
    "COALESCE(UH.Kod, '') AS \"idotartamabkod\", COALESCE(UH.MEGNEVEZES, '') AS \"idotartamab\", "
    "COALESCE(MF.Kod, '') AS \"MasodfokDontFelBkod\", COALESCE(MF.MEGNEVEZES, '') AS \"MasodfokDontFelB\", "
    "COALESCE(TA.Kod, '') AS \"sajat_hataskorkod\", COALESCE(TA.MEGNEVEZES, '') AS \"sajat_hataskor\", "
    "LongYearMonthDay(AD.ALExpeditalasDatum) AS \"expeditalas\", D.DolgozoNev AS \"kiallitotta\" "
    "FROM IktAdatlap AD "
    "LEFT JOIN IktJogEljartipus JT ON JT.ID = AD.ALJogelvarasTpB "
    "LEFT JOIN IktJogEljarDonttipus DT ON DT.ID = AD.ALEljarasFokaB "
    "LEFT JOIN IktElsoFokHat EH ON EH.ID = AD.AL12FokHatB "
    "LEFT JOIN IktUgyintHatarido UH ON UH.ID = AD.ALKozigUgyintIdoB "
    "LEFT JOIN IktMasodfokDontFel MF ON MF.ID = AD.ALMasodfokDontFelB "
    "LEFT JOIN IktJogEljarDontTartam TA ON TA.ID = AD.ALSajatHataskorB "
    "LEFT JOIN Dolgozo D ON D.DolgozoID = AD.ALKiallitotta "
    "WHERE AD.IktAlszamID = :KULCS AND AD.ALTipus = 'B'");

// The book and band of a case; of the case of a sub-number.
const QString KonyvSqlAlap = QStringLiteral(
    "SELECT K.IKNev AS \"iktatokonyv\", K.IKKod AS \"IKTATOKONYVKOD\", S.SavMegnev AS \"sav\" "
    "FROM IktFoszam F JOIN IktIktatoKonyv K ON K.IktatoKonyvID = F.IFIktatoKonyvID "
    "LEFT JOIN IktSavok S ON S.SavID = F.IFSavID WHERE F.IktFoszamID = ");
// The base text ends at the equals sign, and each variant supplies the right side. It must be
// defined above them, because constants of one source file are initialized in the order of their
// definition.
const QString KonyvSql = KonyvSqlAlap + QStringLiteral(":KULCS");
// For kinds whose key is a document: the subselect finds the case the document belongs to.
const QString KonyvAlszamSql =
    KonyvSqlAlap + QStringLiteral("(SELECT A.IktFoszamID FROM IktAlszam A WHERE A.IktAlszamID = :KULCS)");

// Ends after the joins, without a condition. Kind 21 appends one that picks a single item, kind 22
// one that picks a whole book with its order. The trailing space keeps the appended WHERE apart.
const QString KolcsonzesOszlopok = QStringLiteral(
    "SELECT T.IktIktatoszam AS \"kiemeltugyirat\", T.engiktatoszam AS \"engediktatoszam\", T.IATargy AS \"targy\", "
    "H.Megnevezes AS \"UgyiratHely\", KD.DolgozoNev AS \"kolcsonzoneve\", C.Megnevezes AS \"kolcsonzescelja\", "
    "VD.DolgozoNev AS \"kolcsonzestvegzo\", T.IktKolcsonzesideje AS \"kolcsonzesdatuma\", "
    "T.IktKolcsonzeshatarideje AS \"kolcsonzeshatarideje\", T.IktVisszavetelideje AS \"visszavetelideje\", "
    "RD.DolgozoNev AS \"Visszavevoneve\", T.IktMegjegyzes AS \"potlomegjegyzes\", "
    "T.koltetelsorszam AS \"potlosorszam\", ED.DolgozoNev AS \"Engedelyezoneve\" "
    "FROM IktKolcsonzesitetelek T "
    "LEFT JOIN IktUgyiratHelye H ON H.ID = T.IAGyujtoUgyiratHelye "
    "LEFT JOIN Dolgozo KD ON KD.DolgozoID = T.IKtKolcsonzoID "
    "LEFT JOIN IktKolcsonzescelja C ON C.ID = T.IKtKolcsonzescelja "
    "LEFT JOIN Dolgozo VD ON VD.DolgozoID = T.Vegzoid "
    "LEFT JOIN Dolgozo RD ON RD.DolgozoID = T.IKtVisszavevoID "
    "LEFT JOIN Dolgozo ED ON ED.DolgozoID = T.EngedelyezoID ");

// The year span of a book's cases: "2019" or "2019-2021".
QString evkorSql(const QString &tetelek, const QString &kulcsOszlop)
{
    // The subselect is tied to its surroundings through B, so the enclosing statement must give
    // the book that alias. The key column is used on both sides and must have the same name in the
    // item and the book table.
    return QStringLiteral(
               "(SELECT CASE WHEN MIN(F.IFEv) = MAX(F.IFEv) THEN CAST(MIN(F.IFEv) AS VARCHAR(4)) "
               "ELSE CAST(MIN(F.IFEv) AS VARCHAR(4)) || '-' || CAST(MAX(F.IFEv) AS VARCHAR(4)) END "
               "FROM %1 T JOIN IktFoszam F ON F.IktFoszamID = T.IktFoszamID WHERE T.%2 = B.%2)")
        .arg(tetelek, kulcsOszlop);
}

// The year span and the sum take all items of the book, whereas the lists of kinds 18 and 20 take
// those with Kijelol = 1. The subselects carry no quoted alias of their own, which keeps the
// aliases in step with the columns.
const QString SelejtKonyvSql =
    QStringLiteral("SELECT B.IKtSelejtezeseve AS \"Selejtezeseve\", ") +
    evkorSql(QStringLiteral("IktSelejttetelek"), QStringLiteral("IktselejtID")) +
    QStringLiteral(
        " AS \"Evkor\", B.engiktatoszam AS \"engediktatoszam\", SZ.SzervNev AS \"Szervezetneve\", "
        "D.DolgozoNev AS \"Ellenorneve\", M.Megnevezes AS \"EllenorBeosztas\", B.Iktmunkakezdet AS \"kezdesdatuma\", "
        "B.Iktmunkavege AS \"Befejezesdatuma\", B.Ikteredetiterjedelem AS \"eredetiterjedelem\", "
        "B.Iktselejtezettterjedelem AS \"Selejtterjedelme\", "
        "(SELECT SUM(T.Iktteteleredetiterjedelem) FROM IktSelejttetelek T WHERE T.IktselejtID = B.IktselejtID) "
        "AS \"Osszesterjedelem\", B.Iktjogszabalyok AS \"jogszabalyok\" "
        "FROM IktSelejtkonyv B LEFT JOIN IktSzervEgyseg SZ ON SZ.SzervID = B.IFSzervEgysegID "
        "LEFT JOIN Dolgozo D ON D.DolgozoID = B.IktSelejtEllenorzoID "
        "LEFT JOIN DolgozoMunkakor M ON M.ID = D.MunkakorID WHERE B.IktselejtID = :KULCS");

// The counterpart of SelejtKonyvSql for kind 17, and for kind 20 when the selector begins with L.
// The handing and the receiving side each have their own joins to office, staff and job, so that
// one side can be missing without losing the other.
const QString LeveltarKonyvSql =
    QStringLiteral("SELECT B.IKtLeveltarozasseve AS \"Leveltarozaseve\", ") +
    evkorSql(QStringLiteral("IktLeveltaritetelek"), QStringLiteral("IktLeveltarID")) +
    QStringLiteral(
        " AS \"Evkor\", B.engiktatoszam AS \"engediktatoszam\", SA.SzervNev AS \"AtadoSzervezetneve\", "
        "SV.SzervNev AS \"AtvevoSzervezetneve\", DA.DolgozoNev AS \"Atadoneve\", MA.Megnevezes AS \"AtadoBeosztas\", "
        "DV.DolgozoNev AS \"Atvevoneve\", MV.Megnevezes AS \"AtvevoBeosztas\", B.Iktmunkakezdet AS \"kezdesdatuma\", "
        "B.Iktmunkavege AS \"Befejezesdatuma\", B.Ikteredetiterjedelem AS \"eredetiterjedelem\", "
        "B.IktLeveltarozottterjedelem AS \"Leveltariterjedelme\", "
        "(SELECT SUM(T.Iktteteleredetiterjedelem) FROM IktLeveltaritetelek T WHERE T.IktLeveltarID = B.IktLeveltarID) "
        "AS \"Osszesterjedelem\", B.Iktindoklas AS \"indoklas\" "
        "FROM Iktleveltarikonyv B LEFT JOIN IktSzervEgyseg SA ON SA.SzervID = B.IktAtadoSzervEgysegID "
        "LEFT JOIN IktSzervEgyseg SV ON SV.SzervID = B.IktAtvevoSzervEgysegID "
        "LEFT JOIN Dolgozo DA ON DA.DolgozoID = B.IktAtadoID LEFT JOIN DolgozoMunkakor MA ON MA.ID = DA.MunkakorID "
        "LEFT JOIN Dolgozo DV ON DV.DolgozoID = B.IktAtvevoID LEFT JOIN DolgozoMunkakor MV ON MV.ID = DV.MunkakorID "
        "WHERE B.IktLeveltarID = :KULCS");

QString tagokSql(const QString &tabla, const QString &kulcsOszlop)
{
    // The job is taken from the member row (T.MunkakorID), unlike in the book statements, which
    // read it from the staff row. Members come in the order of their ids.
    return QStringLiteral("SELECT D.DolgozoNev AS \"Tagneve\", M.Megnevezes AS \"TagBeosztas\" FROM %1 T "
                          "LEFT JOIN Dolgozo D ON D.DolgozoID = T.IktTagID LEFT JOIN DolgozoMunkakor M ON M.ID = T.MunkakorID "
                          "WHERE T.%2 = :KULCS ORDER BY T.ID")
        .arg(tabla, kulcsOszlop);
}

// Cuts the code into characters 1-3, 4 and 5-7: ABC1234 becomes ABC, 1 and 234. It needs the joins
// J and K. teteljegyzekSql() sorts by column position, so the order of these six columns matters.
const QString JelReszek = QStringLiteral(
    "J.Kod AS \"IrattariJel\", SUBSTR(J.Kod, 1, 3) AS \"ugykor\", SUBSTR(J.Kod, 4, 1) AS \"agazat\", "
    "SUBSTR(J.Kod, 5, 3) AS \"kodjel\", K.IKNev AS \"iktatokonyv\", K.IKKod AS \"IKTATOKONYVKOD\"");

QString teteljegyzekSql(bool selejt)
{
    // DISTINCT folds items that share archive item and book: three selected items with one code in
    // one book give one row. ORDER BY 1, 5 means J.Kod and then K.IKNev, counted within JelReszek.
    // The inner join leaves out items without an archive item.
    return QStringLiteral("SELECT DISTINCT %1, J.Megnevezes AS \"IrattariMegnev\" FROM %2 T "
                          "JOIN IktIrattariJel J ON J.ID = T.IFIrattariJel "
                          "LEFT JOIN IktIktatoKonyv K ON K.IktatoKonyvID = T.IFIktatoKonyvID "
                          "WHERE T.%3 = :KULCS AND T.Kijelol = 1 ORDER BY 1, 5")
        .arg(JelReszek, selejt ? QStringLiteral("IktSelejttetelek") : QStringLiteral("IktLeveltaritetelek"),
             selejt ? QStringLiteral("IktselejtID") : QStringLiteral("IktLeveltarID"));
}

QString darabjegyzekSql(bool selejt)
{
    // One row per selected item, not folded as in teteljegyzekSql(), and the outer joins keep an
    // item that lacks an archive item or book. Table, extent column, key and sort column belong to
    // one another, so the four choices on selejt must switch together.
    return QStringLiteral("SELECT T.IktIktatoszam AS \"teteliktatoszama\", T.IFTargy AS \"TetelTargy\", %1, "
                          "T.Iktteteleredetiterjedelem AS \"teteleredetiterjedelem\", T.%2 AS \"tetelselejter\", "
                          "J.Megnevezes AS \"IrattariMegnev\" FROM %3 T "
                          "LEFT JOIN IktIrattariJel J ON J.ID = T.IFIrattariJel "
                          "LEFT JOIN IktIktatoKonyv K ON K.IktatoKonyvID = T.IFIktatoKonyvID "
                          "WHERE T.%4 = :KULCS AND T.Kijelol = 1 ORDER BY T.%5")
        .arg(JelReszek,
             selejt ? QStringLiteral("Ikttetelselejtezettterjedelem") : QStringLiteral("IkttetelLevetariterjedelem"),
             selejt ? QStringLiteral("IktSelejttetelek") : QStringLiteral("IktLeveltaritetelek"),
             selejt ? QStringLiteral("IktselejtID") : QStringLiteral("IktLeveltarID"),
             selejt ? QStringLiteral("IKtselejttetelID") : QStringLiteral("IKtLeveltaritetelID"));
}

// Here :KULCS is a year, not the id of a row; evzarasKonyvekSql() gets the same year.
const QString EvzarasSql = QStringLiteral(
    "SELECT IktLezartEv AS \"iktlezartev\", LongYearMonthDay(RogzitesDatuma) AS \"zarasdatuma\" "
    "FROM IktEvzaras WHERE IktLezartEv = :KULCS");

QString evzarasKonyvekSql(bool gyujto)
{
    // Counts the active cases, or the collectives, of the year book by book. Grouping by id as
    // well as name keeps two books of the same name as two rows. A book with nothing to count
    // gives no row.
    return QStringLiteral("SELECT COUNT(*) AS \"%1\", K.IKNev AS \"IKTATOKONYV\" FROM IktFoszam F "
                          "JOIN IktIktatoKonyv K ON K.IktatoKonyvID = F.IFIktatoKonyvID "
                          "WHERE F.IFEv = :KULCS AND F.Aktiv = 1 AND F.%2 IS NOT NULL "
                          "GROUP BY K.IktatoKonyvID, K.IKNev ORDER BY K.IKNev, K.IktatoKonyvID")
        .arg(gyujto ? QStringLiteral("gyujtoszamkdarab") : QStringLiteral("foszamkdarab"),
             gyujto ? QStringLiteral("IFFoGyujto") : QStringLiteral("IFFoszam"));
}

// The case with its party's address (IktCimView): no row without a client or legal person.
const QString FoszamSql =
    QStringLiteral("SELECT F.IFFoszam AS \"foszam\", F.IFEv AS \"iktatasiev\", F.IFTargy AS \"targy\", "
                   "F.IFEloirat AS \"eloirat\", F.IFUtoirat AS \"utoirat\", F.IFhataridobe AS \"fohataridobe\", "
                   "F.IFirataridatum AS \"foirataridatum\", F.IFSelejtezesdatuma AS \"foselejtezesidatum\", ") +
    irattariJelOszlopok(QStringLiteral("J.Kod")) +
    QStringLiteral(", D.DolgozoNev AS \"ELOADO\", EI.Megnevezes AS \"ELJARASINDOTO\", "
                   "EJ.MEGNEVEZES AS \"EljarasJellege\", F.IFUgyfelID AS \"IFUgyfelID\", "
                   "F.IFJogiSzemelyID AS \"IFJogiSzemelyID\", C.Nev AS \"ugyfelneve\", C.IrSzam AS \"LAIRSZAM\", "
                   "C.Telepules AS \"LAH_NEH\", C.Utca AS \"L_UTCA\", C.Hazszam AS \"L_HAZSZAM\" "
                   "FROM IktFoszam F "
                   "JOIN IktCimView C ON C.KozosID = CASE WHEN F.IFUgyfelID IS NOT NULL THEN F.IFUgyfelID "
                   "ELSE -F.IFJogiSzemelyID END "
                   "LEFT JOIN IktIrattariJel J ON J.ID = F.IFIrattariJel "
                   "LEFT JOIN Dolgozo D ON D.DolgozoID = F.IFEloado "
                   "LEFT JOIN IktEljarastInditotta EI ON EI.ID = F.IFEljarastInditotta "
                   "LEFT JOIN IktEljarasJellege EJ ON EJ.ID = F.IFEljarasJellege "
                   "WHERE F.IktFoszamID = :KULCS");

// Has no party columns, and eloadoiIv() accordingly skips ugyfelAdatok() for a collective.
const QString GyujtoSql =
    QStringLiteral("SELECT F.IFFoGyujto AS \"gyujtoszam\", F.IFEv AS \"iktatasiev\", F.IFTargy AS \"targy\", ") +
    irattariJelOszlopok(QStringLiteral("J.Kod")) +
    QStringLiteral(", EI.Megnevezes AS \"ELINTEZESI_IDO_MEGNEVEZESE\" FROM IktFoszam F "
                   "LEFT JOIN IktIrattariJel J ON J.ID = F.IFIrattariJel "
                   "LEFT JOIN IktElintezesiIdo EI ON EI.ID = F.IFGyujtoElintIdo WHERE F.IktFoszamID = :KULCS");

// The aliases serve twice in alszamok(): with a number appended as master variables, and plain in
// the detail blocks. The sheet codes come from the 'A' row, joined with its kind in the ON part so
// that a document without a sheet keeps its row. The procedure code is the document's own;
// alszamok() fills an empty one from the case.
const QString AlszamokSql = QStringLiteral(
    "SELECT A.IABeerkezesideje AS \"Beerkezes_datuma\", A.IAElintezve AS \"elintezesi_ido\", "
    "A.IAAlszam AS \"alszamok\", A.IAhataridobe AS \"alhataridobe\", A.IAirataridatum AS \"alirataridatum\", "
    "HS.Kod AS \"donteshozo_szervKod\", HT.Kod AS \"dontes_formajaKod\", UH.Kod AS \"idotartamakod\", "
    "JT.Kod AS \"dontest_sajat_hataskorbenkod\", TA.Kod AS \"felulvizsgalatkod\", "
    "EH.Kod AS \"elsofokúhatkod\", EJ.Kod AS \"aleljarasjellegeKod\", A.IktFoszamID AS \"IktFoszamID\" "
    "FROM IktAlszam A "
    "LEFT JOIN IktAdatlap AD ON AD.IktAlszamID = A.IktAlszamID AND AD.ALTipus = 'A' "
    "LEFT JOIN IktHatarozatHozoSzerv HS ON HS.ID = A.IAHatHozoSzerv "
    "LEFT JOIN IktHatarozatTartalma HT ON HT.ID = A.IAHatTartalma "
    "LEFT JOIN IktUgyintHatarido UH ON UH.ID = AD.ALUgyintIdotartamA "
    "LEFT JOIN IktJogEljartipus JT ON JT.ID = AD.ALSajatHataskorA "
    "LEFT JOIN IktJogEljarDontTartam TA ON TA.ID = AD.AL1FokHatfelulvizsgA "
    "LEFT JOIN IktElsoFokHat EH ON EH.ID = AD.AL1FokHatA "
    "LEFT JOIN IktEljarasJellege EJ ON EJ.ID = A.IAGyujtoEljarasJellege "
    "WHERE A.IktFoszamID = :KULCS ORDER BY A.IAAlszam");

// The outer join keeps the row of a case that has no procedure kind; its code is then null, which
// alszamok() turns into 0.
const QString FoEljarasJellegeSql = QStringLiteral(
    "SELECT EJ.Kod AS \"EljarasJellege\" FROM IktFoszam F LEFT JOIN IktEljarasJellege EJ "
    "ON F.IFEljarasJellege = EJ.ID WHERE F.IktFoszamID = :KULCS");

// Recipients with the same serial number are put in a fixed order by IktKapjaID.
const QString CimzettekSql = QStringLiteral(
    "SELECT IKPSorszam AS \"sorszam\", titulus AS \"titulus\", Allapot AS \"Allapot\", Nev AS \"Nev\", "
    "Irszam AS \"Irszam\", TelepulesNev AS \"TelepulesNev\", UtcaNev AS \"UtcaNev\", CHazSzam AS \"Hazszam\" "
    "FROM Iktkapjakview WHERE IktAlszamID = :KULCS ORDER BY IKPSorszam, IktKapjaID");

const QString BoritekSql = QStringLiteral(
    "SELECT FLCimzettNev AS \"FLCimzettNev\", FLTelepules AS \"FLTelepules\", FLIranyitoszam AS \"FLIranyitoszam\", "
    "FLUtcanev AS \"FLUtcanev\", FLHazszam AS \"FLHazszam\" FROM IktFeladokonyvtetelek "
    "WHERE IktfeladotetelID = :KULCS");

const QString EloadoSql = QStringLiteral(
    "SELECT d.DolgozoNev AS \"eloado\", mn.Megnevezes AS \"UGYINT_BEOSZTAS\" FROM Dolgozo d "
    "LEFT OUTER JOIN DolgozoMunkakor mn ON mn.ID = d.MunkakorID WHERE d.DolgozoID = :ELOADO");

// The caller's condition is appended behind this text in both statements of munkanaplo(), so it
// can name only columns that the two views offer. The leading space is needed because the column
// list in front ends without one.
const QString MunkanaploFrom = QStringLiteral(
    " FROM IktFoszamView JOIN IktAlszamView ON IktFoszamView.IktFoszamID = IktAlszamView.IktFoszamID ");

const QString MunkanaploKonyvSql = QStringLiteral(
    "SELECT DISTINCT IktFoszamView.IKNev AS \"IKTATOKONYV\", IktFoszamView.IFEv AS \"IKTATASIEV\"") + MunkanaploFrom;

const QString MunkanaploSql =
    QStringLiteral("SELECT IktAlszamView.IABeerkezesideje AS \"BEERKEZES_DATUMA\", "
                   "IktAlszamView.iktatoszam AS \"alszamosugyiraszama\", "
                   "IktFoszamView.ugyiratszam AS \"Foszamosugyiraszama\", IktFoszamView.IFTargy AS \"targy\", "
                   "IktAlszamView.IATargy AS \"INTEZKEDES\", IktAlszamView.IAHatarido AS \"HATARIDO\", "
                   "HF.Megnevezes AS \"DONTES_FORMAJA\", IktAlszamView.IAElintezve AS \"ELINTEZESI_IDO\"") +
    MunkanaploFrom + QStringLiteral("LEFT JOIN IktHatarozatFormaja HF ON HF.ID = IktAlszamView.IAHatFormaja ");

// Ends with a WHERE of its own, so erkezteto() adds the caller's condition with AND. The COALESCE
// calls keep one missing part from making the whole address null: 1234, Town, Street and 5 give
// "1234. Town Street 5".
const QString ErkeztetoSql = QStringLiteral(
    "SELECT P.PEv AS \"erkeztetokonyvev\", P.PSorszam AS \"erkezeteokonyvsorszam\", P.PDatum AS \"beerkezesdatuma\", "
    "P.PLeiras AS \"Level_targya\", P.PKuldemenyAzonosito AS \"kuldemenyazonositoja\", "
    "KT.Megnevezes AS \"kuldemenytipus\", BM.Megnevezes AS \"bekuldesmodja\", PR.Megnevezes AS \"kezbesitesprioritasa\", "
    "BD.DolgozoNev AS \"Bontoneve\", P.PBontasDatuma AS \"felbontasdatuma\", P.PBontasmegjegyzes AS \"bontasmegjegyzes\", "
    "ED.DolgozoNev AS \"erkezetoneve\", P.PErkeztetesiazonosito AS \"Erkeztetesiazonosito\", "
    "Dol.DolgozoNev AS \"cimzett\", CT.Nev AS \"UgyfelNev\", CT.IrSzam AS \"IrSzam\", CT.Telepules AS \"TelepulesNev\", "
    "CT.Utca AS \"UtcaNev\", CT.Hazszam AS \"Hazszam\", "
    "COALESCE(CT.IrSzam, '') || '. ' || COALESCE(CT.Telepules, '') || ' ' || COALESCE(CT.Utca, '') || ' ' || "
    "COALESCE(CT.Hazszam, '') AS \"NevTeljesCim\" "
    "FROM IktPostazo P LEFT JOIN IktCimView CT ON CT.KozosID = P.KozosID "
    "LEFT JOIN Dolgozo Dol ON Dol.DolgozoID = P.PEloado "
    "LEFT JOIN Dolgozo BD ON BD.DolgozoID = P.PBonto LEFT JOIN Dolgozo ED ON ED.DolgozoID = P.PErkeztetoID "
    "LEFT JOIN IktKuldemenytipusa KT ON KT.ID = P.PKuldemenytipusaID "
    "LEFT JOIN IKTBekuldesmodja BM ON BM.ID = P.PKuldesmodjaID "
    "LEFT JOIN Iktprioritas PR ON PR.ID = P.PkezbesitesprioritasaID "
    "WHERE P.ErkeztetokonyvID = :KONYV");

// The client's data.
const QString UgyfelSql = QStringLiteral(
    "SELECT U.UgyfelNev AS \"FVH\", U.szulido AS \"SZUL_DH\", T.TelepulesNev AS \"SZUL_HH\", U.anyjaneve AS \"ANVH\", "
    "U.tajszam AS \"TAJH\", U.leanykorinev AS \"LNVH\", U.szemigszam AS \"SZEMIG_SZAM\", "
    "U.nytorzsszam AS \"NYUGDIJ_TORZSSZAM\", U.telefon AS \"UGYFEL_TELEFON\", U.mobil AS \"UGYFEL_MOBIL\", "
    "U.fax AS \"UGYFEL_FAX\", U.email AS \"UGYFEL_EMAIL\", CAST(NULL AS VARCHAR(16)) AS \"UGYFEL_TORZSSZAM\", "
    "CAST(NULL AS VARCHAR(16)) AS \"UGYFEL_MNYPTORZSSZAM\", U.adoszam AS \"ADOSZH\", U.szamlaszam AS \"SZAMLASZAM\", "
    "U.megjegyzes AS \"NOH\", A.Megnevezes AS \"CSALADI_ALLAPOT\", V.Megnevezes AS \"ISKOLAI_VEGZETTSEG\", "
    "S.Megnevezes AS \"SZAKKEPZETTSEG\", G.Megnevezes AS \"GAZDASAGI_AKTIVITAS\", "
    "B.Megnevezes AS \"UGYFEL_ALLAMPOLGARSAG\", M.Megnevezes AS \"UGYFEL_MAGANNYUGDIJPENZTAR\", "
    "CAST(NULL AS VARCHAR(50)) AS \"JOGALLAS\" "
    "FROM SzeUgyfel U "
    "LEFT JOIN SzeCsalAllapot A ON U.csaladiallapot = A.ID "
    "LEFT JOIN SzeVegzettseg V ON U.vegzettsegid = V.ID "
    "LEFT JOIN SzeSzakkepzettseg S ON U.szakkepzettsegid = S.ID "
    "LEFT JOIN SzeGazdasagiAktivitas G ON U.GazdasagiAktivitasID = G.ID "
    "LEFT JOIN SzeAllampolgarsag B ON U.allampolgarsagid = B.ID "
    "LEFT JOIN SzeMaganNyugdijP M ON U.MaganNyugdijPID = M.ID "
    "LEFT JOIN CimTelepules T ON U.szulhely = T.TelepulesID "
    "WHERE U.UgyfelID = :UGYFEL");

// A client may belong to several households; futtat() reads one row, so the household with the
// lowest HaztartasID is the one shown.
const QString HaztartasSql = QStringLiteral(
    "SELECT R.MEGNEVEZES AS \"ROKONI_AG\", L.Megnevezes AS \"LAKASHASZNALAT\", H.Alapterulet AS \"ALAPH\", "
    "H.Egyuttlakok AS \"EGYUTTLAKOK\", H.GyermekekSzama AS \"GYERMEKEKSZAMA\", H.Szobaszam AS \"SZOBH\", "
    "H.JovSzamAlap AS \"JovSzamAlap\", H.JovPerFo AS \"JovPerFo\", H.JAGyermekekSzama AS \"JAGyermekekSzama\", "
    "H.Felszobaszam AS \"FELSZH\", K.Megnevezes AS \"KOMFORTFOKOZAT\", C.Megnevezes AS \"CSALADI_OSSZETETEL\" "
    "FROM SzeTag G INNER JOIN SzeHaztartas H ON G.HaztartasID = H.HaztartasID "
    "LEFT JOIN SzeHaztartasKomfort K ON H.Komfort = K.ID "
    "LEFT JOIN SzeCsaladiOsszetetel C ON H.CsaladiOsszetetelID = C.ID "
    "LEFT JOIN SzeRokoniAg R ON G.RokoniAgID = R.ID "
    "LEFT JOIN SzeLakHasznalat L ON G.LakHasznalatID = L.ID "
    "WHERE G.TagID = :UGYFEL ORDER BY G.HaztartasID");

// An address of the client: the one of type 2 when he has one, else the primary one.
QString cimSql(const QStringList &nevek, bool tartozkodasi)
{
    // nevek must hold six aliases in this order: town, postal code, street, house number, full
    // address, street with number. The full address reads like "1234 Town, Street 5". When several
    // addresses qualify, futtat() takes the first, so the lowest CimID wins within the chosen
    // kind.
    return QStringLiteral(
               "SELECT T.TelepulesNev AS \"%1\", T.IrSzam AS \"%2\", S.UtcaNev AS \"%3\", C.Hazszam AS \"%4\", "
               "COALESCE(T.IrSzam, '') || ' ' || COALESCE(T.TelepulesNev, '') || ', ' || COALESCE(S.UtcaNev, '') || "
               "' ' || COALESCE(C.Hazszam, '') AS \"%5\", "
               "COALESCE(S.UtcaNev, '') || ' ' || COALESCE(C.Hazszam, '') AS \"%6\" FROM SzeUgyfelCim C "
               "LEFT JOIN CimTelepules T ON C.TelepulesID = T.TelepulesID LEFT JOIN CimUtca S ON C.UtcaID = S.UtcaID "
               "WHERE C.UgyfelID = :UGYFEL AND %7")
        .arg(nevek[0], nevek[1], nevek[2], nevek[3], nevek[4], nevek[5],
             tartozkodasi ? QStringLiteral("(C.CimTipusID = 2 OR (C.Elsodleges = 1 AND NOT EXISTS "
                                           "(SELECT 1 FROM SzeUgyfelCim C2 WHERE C2.UgyfelID = C.UgyfelID "
                                           "AND C2.CimTipusID = 2))) ORDER BY CASE WHEN C.CimTipusID = 2 THEN 0 ELSE 1 END, C.CimID")
                          : QStringLiteral("C.Elsodleges = 1 ORDER BY C.CimID"));
}

// :MA is today's midnight and :HOLNAP the next one, so a row that begins or ends at some hour of
// today still counts. For 10 May a start at 14:00 that day lies before 11 May 00:00 and passes. Of
// several valid rows futtat() takes the first: one without a start date, else the one with the
// earliest start.
const QString JovedelemSql = QStringLiteral(
    "SELECT J.Jovedelem AS \"jovedelem\", J.vagyoni_targyak AS \"vagyon\" FROM SzeUgyfelJovedelem J "
    "WHERE J.UgyfelID = :UGYFEL AND (J.ErvenyessegKezdete IS NULL OR J.ErvenyessegKezdete < :HOLNAP) "
    "AND (J.ErvenyessegVege IS NULL OR J.ErvenyessegVege >= :MA) "
    "ORDER BY CASE WHEN J.ErvenyessegKezdete IS NULL THEN 0 ELSE 1 END, J.ErvenyessegKezdete, J.ID");

// TorzsSzam is a typed null, so the variable exists but is written blank. FVH is also the name
// UgyfelSql uses, so a template finds either sort of party under one variable.
const QString JogiSzemelySql = QStringLiteral(
    "SELECT J.JogiSzemelyID AS \"jogiszemelyid\", CAST(NULL AS VARCHAR(8)) AS \"TorzsSzam\", J.Nev AS \"nev\", "
    "J.Adoszam AS \"adoszam\", J.cegjegyzekszam AS \"cegjegyzekszam\", J.kshbesszam AS \"kshbesszam\", "
    "J.TarsasagiFormaID AS \"tarsasagiformaid\", TF.RovidNev AS \"rovidnev\", "
    "J.vallalkozoiigszam AS \"vallalkozoiigszam\", C.Telepules AS \"TelepulesNev\", C.IrSzam AS \"Irszam\", "
    "C.Utca AS \"UtcaNev\", C.Hazszam AS \"Hazszam\", J.Megjegyzes AS \"megjegyzes\", J.Aktiv AS \"aktiv\", "
    "J.RogzitoID AS \"rogzitoid\", J.RogzitesDatuma AS \"rogzitesdatuma\", "
    "J.PugyUtalasTipusID AS \"PugyUtalasTipusID\", J.ListaRovidNev AS \"FVH\" "
    "FROM JogiSzemely J LEFT JOIN TarsasagiForma TF ON TF.TarsasagiFormaID = J.TarsasagiFormaID "
    "LEFT JOIN JogiSzemelyCimView C ON C.JogiSzemelyID = J.JogiSzemelyID WHERE J.JogiSzemelyID = :JOGI");

// Read by position in ugyfelAdatok(): 0 is the client, 1 the legal person.
const QString FoszamFelekSql = QStringLiteral(
    "SELECT IFUgyfelID, IFJogiSzemelyID FROM IktFoszam WHERE IktFoszamID = :FOSZAM");

QString ketJegy(int n)
{
    return n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n);
}

// --- the run ---

class Futas {
public:
    Futas(const QString &conn, const Kerdes &k)
        : m_conn(conn),
          m_k(k),
          m_kulcs(kulcsErtek(k.kulcs))
    {
    }

    bool run();

private:
    // The result of nyit() as text. nevek and memo run parallel, and each row of sorok has one
    // value per column in the same order. ok is set last, so after an error it is false although
    // names or rows read until then may be there.
    struct Eredmeny {
        bool ok = false;
        QStringList nevek;
        QList<bool> memo;
        QList<QStringList> sorok;
    };

    void lepes(int n, const QString &szoveg = QStringLiteral("Adatok előkészítése"))
    {
        if (m_k.lepes)
            m_k.lepes(n, szoveg);
    }

    // Runs one statement and reads its rows as text, at most maxSor of them; a negative maxSor
    // means no limit. A DatasetError is passed to hiba together with the statement and goes no
    // further, so the caller gets what was read and carries on.
    Eredmeny nyit(const QString &sql, const Ertekek &ertekek, int maxSor = -1)
    {
        Eredmeny e;
        // Logged before the run, so a statement that then fails is in the log as well.
        if (m_k.naplo)
            m_k.naplo->append(qMakePair(sql, ertekek));
        Dataset ds;
        ds.setConnectionName(m_conn);
        ds.setSql(sql);
        for (const auto &[nev, ertek] : ertekek)
            ds.setParam(nev, ertek);
        try {
            ds.open();
            const QList<Field *> mezok = ds.fields();
            // The names as the statement's quoted aliases spell them: the dataset would give an
            // all-lower-case one the spelling of the same word elsewhere in the text.
            const QStringList aliasok = idezettAliasok(sql);
            for (qsizetype i = 0; i < mezok.size(); ++i) {
                // The aliases are used when there are at least as many as columns. A statement
                // without quoted aliases, such as FoszamFelekSql, falls back to the field names;
                // its values are read by position anyway.
                const QString nev = aliasok.size() >= mezok.size() ? aliasok.at(i) : mezok.at(i)->fieldName();
                e.nevek << nev;
                e.memo << memoOszlop(nev);
            }
            for (ds.first(); !ds.eof() && (maxSor < 0 || e.sorok.size() < maxSor); ds.next()) {
                QStringList sor;
                sor.reserve(mezok.size());
                for (Field *f : mezok)
                    sor << f->asString();
                e.sorok << sor;
            }
            e.ok = true;
        } catch (const DatasetError &error) {
            if (m_k.hiba)
                m_k.hiba(error.message() + QStringLiteral("SQl:") + sql);
        }
        return e;
    }

    // Puts name=value into the list (replacing a line of that name): " " for an empty master
    // value, "_" for an empty detail value.
    void tesz(const QString &nev, const QString &ertek, bool reszlet = false)
    {
        // The blank or underscore stands in for an empty value, so the line never ends at the
        // equals sign.
        const QString sor = QLatin1Char('&') + nev + QLatin1Char('=') +
                            (ertek.isEmpty() ? (reszlet ? QStringLiteral("_") : QStringLiteral(" ")) : ertek);
        // Names are compared without regard to case. A later "lah_neh" replaces the line of
        // "LAH_NEH" in its old place, and the line takes the new spelling.
        const QString kulcs = nev.toCaseFolded();
        const auto it = m_hely.constFind(kulcs);
        if (it != m_hely.constEnd()) {
            m_lista[*it] = sor;
        } else {
            m_hely.insert(kulcs, int(m_lista.size()));
            m_lista << sor;
        }
    }
    void urit()
    {
        // Lines and index have to go together, since m_hely holds positions in m_lista. Memo texts
        // waiting in m_memok are not touched; master() clears those.
        m_lista.clear();
        m_hely.clear();
    }

    // Runs a statement and puts every column of its first row (blank without a row).
    void futtat(const QString &sql, const Ertekek &ertekek)
    {
        // One row is enough here. The names come from the columns and not from the row, so a
        // statement without a match still puts each of its variables, blank, and the template
        // finds them. Memo columns wait in m_memok until the next master().
        const Eredmeny e = nyit(sql, ertekek, 1);
        for (int i = 0; i < e.nevek.size(); ++i) {
            const QString ertek = e.sorok.isEmpty() ? QString() : e.sorok.first().at(i);
            if (e.memo.at(i))
                m_memok << qMakePair(e.nevek.at(i), ertek);
            else
                tesz(e.nevek.at(i), ertek);
        }
    }
    void futtat(const QString &sql) { futtat(sql, {{QStringLiteral("KULCS"), m_kulcs}}); }

    void master()
    {
        // m_iro decides the way out: the new file of the writer, or the caller's file through the
        // Add functions. The list is left as it stands afterwards, so a second master() writes the
        // earlier lines along with those added since.
        if (m_iro) {
            m_iro->master(m_lista);
            for (const auto &[nev, szoveg] : std::as_const(m_memok))
                m_iro->masterMemo(memoSorok(szoveg), nev);
        } else {
            // The call stands before m_ok, so it is made even when an earlier one failed; the
            // other way round a failure would skip the remaining writes.
            m_ok = AddMaster(m_lista) && m_ok;
            for (const auto &[nev, szoveg] : std::as_const(m_memok))
                m_ok = AddMasterMemo(memoSorok(szoveg), nev) && m_ok;
        }
        // Cleared so that a later master() does not write the same memo texts again.
        m_memok.clear();
    }
    void reszletLista()
    {
        // Used where the detail blocks are to carry just their own columns and not the master
        // lines.
        master();
        urit();
    }

    // One detail block of listaValtozo from the list as it stands.
    void reszlet(const QString &listaValtozo, const QList<QPair<QString, QString>> &memok = {})
    {
        if (m_iro) {
            m_iro->detail(listaValtozo, m_lista);
            for (const auto &[nev, szoveg] : memok)
                m_iro->detailMemo(memoSorok(szoveg), nev);
            return;
        }
        // The number continues from the file's own count: with DETAILCOUNT 3 the first block added
        // here is number 4. The writer above gets no number.
        const int n = ++m_reszlet;
        m_ok = AddDetail(n, listaValtozo, m_lista) && m_ok;
        for (const auto &[nev, szoveg] : memok)
            m_ok = AddDetailMemo(n, listaValtozo, memoSorok(szoveg), nev) && m_ok;
    }

    // Every row of the statement a detail block of listaValtozo (with "&Sorszam" = n when
    // sorszam); the list keeps what it holds and takes each row's columns over it.
    void reszletek(const QString &listaValtozo, const QString &sql, const Ertekek &ertekek, bool sorszam = false)
    {
        // The list is not emptied between rows. Each row sets the same columns again, with "_" for
        // an empty one, so nothing of the previous row shows through, while lines put before the
        // call go into each block. A statement without rows writes no block.
        const Eredmeny e = nyit(sql, ertekek);
        int n = 0;
        for (const QStringList &sor : e.sorok) {
            QList<QPair<QString, QString>> memok;
            // Counts from 1 in the order in which the statement returns the rows.
            if (sorszam)
                tesz(QStringLiteral("Sorszam"), QString::number(++n), true);
            for (int i = 0; i < e.nevek.size(); ++i) {
                if (e.memo.at(i))
                    memok << qMakePair(e.nevek.at(i), sor.at(i));
                else
                    tesz(e.nevek.at(i), sor.at(i), true);
            }
            reszlet(listaValtozo, memok);
        }
    }
    void reszletek(const QString &listaValtozo, const QString &sql, bool sorszam = false)
    {
        reszletek(listaValtozo, sql, {{QStringLiteral("KULCS"), m_kulcs}}, sorszam);
    }

    void kozos();
    void adatlap();
    void eloadoiIv();
    void alszamok();
    void evzaras();
    void munkanaplo();
    void erkezteto();
    void ugyfelAdatok(const QVariant &foszamId);

    QString m_conn;
    // Held by reference, so the request must outlive the run.
    const Kerdes &m_k;
    QVariant m_kulcs;
    // Lines may be appended or replaced but not removed one by one, because m_hely would then
    // point to wrong positions.
    QStringList m_lista;
    // Case-folded variable name to its index in m_lista.
    QHash<QString, int> m_hely;
    QList<QPair<QString, QString>> m_memok;
    // A new file in one pass; kind 1 changes its caller's file through the file writers.
    std::unique_ptr<VarFileWriter> m_iro;
    // The number of the last detail block, used for kind 1 only.
    int m_reszlet = 0;
    // Turns false when one of the Add functions fails, and so matters for kind 1 alone.
    bool m_ok = true;
};

void Futas::kozos()
{
    // Month and day get two digits: 5 March 2024 gives "2024.03.05".
    tesz(QStringLiteral("DATEH"), QStringLiteral("%1.%2.%3").arg(m_k.ma.year()).arg(ketJegy(m_k.ma.month()),
                                                                                    ketJegy(m_k.ma.day())));
    tesz(QStringLiteral("DATEHB"), DateToLongHungarian(m_k.ma));
    const OfficeEntry &o = m_k.office;
    tesz(QStringLiteral("fejlec"), o.OfficeName);
    tesz(QStringLiteral("in_nev"), o.OfficeName);
    tesz(QStringLiteral("telep"), o.Town);
    tesz(QStringLiteral("int_varos"), o.Town);
    tesz(QStringLiteral("cime"), o.PostCode + QLatin1Char(' ') + o.Town + QStringLiteral(", ") + o.Street);
    tesz(QStringLiteral("int_irsz"), o.PostCode);
    tesz(QStringLiteral("int_utca"), o.Street);
    tesz(QStringLiteral("int_megye"), o.County);
    tesz(QStringLiteral("int_megye_kod"), o.CountyCode);
    tesz(QStringLiteral("int_telep_kod"), o.TownCode);
    futtat(IntezmenySql, {});
    const QStringList &nevek = SzolgaltatoNevek();
    // Name and value are paired by index, so the request must list the provider's data in the
    // order of SzolgaltatoNevek().
    for (int i = 0; i < nevek.size(); ++i)
        tesz(nevek.at(i), m_k.szolgaltato.value(i));
    tesz(QStringLiteral("MODULINFO"), m_k.modulInfo);
}

void Futas::adatlap()
{
    // The first letter counts, in either case. For "d" aLap is false and gyujto true, so the
    // collective number and the 'B' row are read. With an empty or other selector only the book's
    // variables are added to the common ones.
    const QChar lap = m_k.valaszto.isEmpty() ? QChar() : m_k.valaszto.at(0).toUpper();
    const bool aLap = lap == u'A' || lap == u'C';
    const bool gyujto = lap == u'C' || lap == u'D';
    if (aLap || lap == u'B' || lap == u'D') {
        futtat(szamSql(aLap, gyujto));
        futtat(aLap ? ALapSql : BLapSql);
    }
    futtat(KonyvAlszamSql);
    master();
}

void Futas::eloadoiIv()
{
    const bool gyujto = m_k.valaszto.startsWith(u'G', Qt::CaseInsensitive);
    if (gyujto) {
        futtat(GyujtoSql);
        futtat(KonyvSql);
    } else {
        // The address join uses one signed key for both sorts of party: client 12 is KozosID 12,
        // legal person 12 is -12.
        futtat(FoszamSql);
        futtat(KonyvSql);
        // Has to follow FoszamSql: the client's own address variables bear the same names up to
        // case, and the later value replaces the earlier.
        ugyfelAdatok(m_kulcs);
    }
    // ugyfelAdatok() writes the master block only when the case has a party; this call covers a
    // case without one and the collective.
    master();
    alszamok();
}

// Writes the documents of the case twice: as numbered variables in the master block, and as one
// detail block per document. Both forms are filled up to twelve so that a printed form keeps its
// empty lines. When the statement fails, neither is written.
void Futas::alszamok()
{
    lepes(60, QStringLiteral("Alszámok olvasása .."));
    const Eredmeny e = nyit(AlszamokSql, {{QStringLiteral("KULCS"), m_kulcs}});
    if (!e.ok)
        return;
    constexpr int Legalabb = 12;
    // The numbered variables: row i gives column + i.
    urit();
    const int sorok = int(e.sorok.size());
    // Three documents give alszamok1 to alszamok3 with data and alszamok4 to alszamok12 with "_";
    // fifteen documents give fifteen sets. An empty value of a real document is written as a blank
    // instead, which sets it apart from the filler.
    for (int i = 1; i <= qMax(sorok, Legalabb); ++i)
        for (int c = 0; c < e.nevek.size(); ++c) {
            const QString nev = e.nevek.at(c) + QString::number(i);
            if (i <= sorok)
                tesz(nev, e.sorok.at(i - 1).at(c));
            else
                tesz(nev, QStringLiteral("_"));
        }
    master();
    // Without this each detail block would carry all the numbered variables too.
    urit();

    lepes(80, QStringLiteral("Kódok beolvasása ... "));
    const QString lista = QStringLiteral("&ELALSZAMOK");
    const int eljaras = int(e.nevek.indexOf(QStringLiteral("aleljarasjellegeKod")));
    QString foEljaras;
    bool foEljarasOlvasva = false;
    for (const QStringList &sor : e.sorok) {
        for (int c = 0; c < e.nevek.size(); ++c) {
            QString ertek = sor.at(c);
            if (c == eljaras && ertek.isEmpty()) {
                // The case's code is the same for all its documents, so it is read once, and only
                // when a document lacks its own.
                if (!foEljarasOlvasva) {
                    const Eredmeny fo = nyit(FoEljarasJellegeSql, {{QStringLiteral("KULCS"), m_kulcs}}, 1);
                    // The code goes through a number: "03" becomes "3", and a missing or
                    // non-numeric code becomes "0".
                    foEljaras = QString::number(fo.sorok.isEmpty() ? 0 : fo.sorok.first().first().trimmed().toInt());
                    foEljarasOlvasva = true;
                }
                ertek = foEljaras;
            }
            tesz(e.nevek.at(c), ertek, true);
        }
        reszlet(lista);
    }
    // With three documents blocks 4 to 12 follow, each with its position as alszamok and "_" in
    // the other columns. A case without documents gets twelve such blocks.
    for (int n = sorok + 1; n <= Legalabb; ++n) {
        for (const QString &nev : e.nevek)
            tesz(nev, nev == QLatin1String("alszamok") ? QString::number(n) : QString(), true);
        reszlet(lista);
    }
}

void Futas::evzaras()
{
    futtat(EvzarasSql);
    reszletLista();
    reszletek(QStringLiteral("&FOZAROIKTATKONYVEK"), evzarasKonyvekSql(false));
    // The two lists count under different names, foszamkdarab and gyujtoszamkdarab. Without
    // emptying the list, the last count of the first would be repeated in each block of the
    // second.
    urit();
    reszletek(QStringLiteral("&GYUZAROIKTATKONYVEK"), evzarasKonyvekSql(true));
}

void Futas::munkanaplo()
{
    // With officer id 0 no officer variables are put at all, not even blank ones.
    if (m_k.eloadoId != 0)
        futtat(EloadoSql, {{QStringLiteral("ELOADO"), m_k.eloadoId}});
    const Feltetel &f = m_k.feltetel;
    const QString where = f.where.trimmed().isEmpty() ? QString() : QStringLiteral("WHERE (%1) ").arg(f.where);
    // The journal may touch several books and years; futtat() puts the first pair into the master
    // block. The same condition and values serve the item statement below.
    futtat(MunkanaploKonyvSql + where, f.ertekek);
    reszletLista();
    QString sql = MunkanaploSql + where;
    if (!f.rendezes.trimmed().isEmpty())
        sql += QStringLiteral("ORDER BY ") + f.rendezes;
    reszletek(QStringLiteral("&ELOADOMUNKANAPLO"), sql, f.ertekek, true);
}

void Futas::erkezteto()
{
    const Feltetel &f = m_k.feltetel;
    QString sql = ErkeztetoSql;
    // The parentheses keep an OR in the caller's condition inside the book: with "a OR b" left
    // bare, rows matching b would come from other books as well.
    if (!f.where.trimmed().isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(f.where);
    if (!f.rendezes.trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + f.rendezes;
    // A copy, so the request stays as it was. The name KONYV is taken here and must not occur
    // among the caller's values.
    Ertekek ertekek = f.ertekek;
    ertekek << qMakePair(QStringLiteral("KONYV"), m_kulcs);
    reszletLista();
    reszletek(QStringLiteral("&erkeztetokonyvtetelek"), sql, ertekek);
}

// Puts the data of the case's party into the list and writes the master block. A client goes
// before a legal person when both are set; with neither, nothing is put or written.
void Futas::ugyfelAdatok(const QVariant &foszamId)
{
    const Eredmeny felek = nyit(FoszamFelekSql, {{QStringLiteral("FOSZAM"), foszamId}}, 1);
    if (felek.sorok.isEmpty())
        return;
    const QString ugyfel = felek.sorok.first().at(0);
    const QString jogi = felek.sorok.first().at(1);
    if (!ugyfel.isEmpty()) {
        const Ertekek u = {{QStringLiteral("UGYFEL"), ugyfel.toLongLong()}};
        futtat(UgyfelSql, u);
        futtat(HaztartasSql, u);
        futtat(cimSql({QStringLiteral("h_neh"), QStringLiteral("irszh"), QStringLiteral("t_utca"),
                       QStringLiteral("t_hazszam"), QStringLiteral("tartozkodasi_hely"), QStringLiteral("utch")},
                      true),
               u);
        // These names match LAH_NEH, LAIRSZAM, L_UTCA and L_HAZSZAM of FoszamSql without regard to
        // case, so in kind 3 the client's primary address replaces the one read with the case.
        futtat(cimSql({QStringLiteral("lah_neh"), QStringLiteral("lairszam"), QStringLiteral("l_utca"),
                       QStringLiteral("l_hazszam"), QStringLiteral("allando_cim"), QStringLiteral("lautch")},
                      false),
               u);
        const Dialect &d = Dialect::of(m_conn);
        // The two day limits are formatted by the connection's dialect, from midnight of the
        // request's day and of the day after.
        futtat(JovedelemSql, {u.first(),
                              {QStringLiteral("MA"), d.dateTimeToSql(QDateTime(m_k.ma, QTime(0, 0)))},
                              {QStringLiteral("HOLNAP"), d.dateTimeToSql(QDateTime(m_k.ma.addDays(1), QTime(0, 0)))}});
        master();
    } else if (!jogi.isEmpty()) {
        futtat(JogiSzemelySql, {{QStringLiteral("JOGI"), jogi.toLongLong()}});
        master();
    }
}

bool Futas::run()
{
    const int t = m_k.tipus;
    // Checked before a file is touched, so an unknown kind returns false and leaves the existing
    // file alone. A new kind needs an entry here and a case in the switch below.
    static const QList<int> tipusok = {1, 2, 3, 4, 5, 15, 16, 17, 18, 20, 21, 22, 23};
    if (!tipusok.contains(t))
        return false;

    // Kind 1 adds to the caller's file: its detail blocks go on from the file's count.
    std::unique_ptr<IniCreateBatch> batch;
    if (t == 1) {
        const IniFile meglevo(PennardVarIniFileName());
        // The count is read first, so that the blocks added later take the next free numbers; a
        // file without the entry counts as 0.
        m_reszlet = meglevo.readInteger(Master, QStringLiteral("DETAILCOUNT"), 0);
        batch = std::make_unique<IniCreateBatch>();
    } else {
        // The old content goes first; then the common variables are put into the list, where they
        // stay for the first block the kind writes.
        ClearIniFile();
        m_iro = std::make_unique<VarFileWriter>();
        kozos();
    }
    lepes(20);

    // Any selector that does not begin with L, an empty one included, means the disposal book.
    const bool selejt = !m_k.valaszto.startsWith(u'L', Qt::CaseInsensitive);
    switch (t) {
    case 1: {
        // The key of kind 1 is a document, while ugyfelAdatok() expects a case.
        const Eredmeny fo = nyit(QStringLiteral("SELECT IktFoszamID FROM IktAlszam WHERE IktAlszamID = :KULCS"),
                                 {{QStringLiteral("KULCS"), m_kulcs}}, 1);
        if (!fo.sorok.isEmpty())
            ugyfelAdatok(fo.sorok.first().first().toLongLong());
        // Keeps the party's variables out of the recipient blocks.
        urit();
        reszletek(QStringLiteral("&CIMZETTLISTA"), CimzettekSql);
        break;
    }
    case 2: adatlap(); break;
    case 3: eloadoiIv(); break;
    case 4: evzaras(); break;
    case 5:
        futtat(BoritekSql);
        master();
        break;
    case 15: munkanaplo(); break;
    case 16:
        futtat(SelejtKonyvSql);
        reszletLista();
        reszletek(QStringLiteral("&JEGYZOKONYVTAGOK"), tagokSql(QStringLiteral("IktSelejttagok"),
                                                                 QStringLiteral("IktselejtID")));
        break;
    case 17:
        futtat(LeveltarKonyvSql);
        reszletLista();
        reszletek(QStringLiteral("&JEGYZOKONYVTAGOK"), tagokSql(QStringLiteral("IktLeveltarozotagok"),
                                                                 QStringLiteral("IktLeveltarID")));
        break;
    case 18:
        // No MASTER of its own: the common block goes with every detail block.
        reszletek(QStringLiteral("&Teteljegyzek"), teteljegyzekSql(selejt));
        break;
    case 20:
        // The master block describes the book itself, as in kinds 16 and 17; the blocks after it
        // list the selected items and are numbered by Sorszam.
        futtat(selejt ? SelejtKonyvSql : LeveltarKonyvSql);
        reszletLista();
        reszletek(QStringLiteral("&Darabjegyzek"), darabjegyzekSql(selejt), true);
        break;
    case 21:
        futtat(KolcsonzesOszlopok + QStringLiteral("WHERE T.IktKolcsonzesitetelID = :KULCS"));
        master();
        break;
    case 22:
        // The master block holds just the common variables here, since the statement's columns
        // belong to the single loans.
        reszletLista();
        reszletek(QStringLiteral("&KOLCSONZESINAPLO"),
                  KolcsonzesOszlopok +
                      QStringLiteral("WHERE T.KolcsonzesiKonyvID = :KULCS ORDER BY T.koltetelsorszam, "
                                     "T.IktKolcsonzesitetelID"));
        break;
    case 23: erkezteto(); break;
    }
    lepes(100);
    // Exactly one of m_iro and batch exists, depending on the kind. Saving or committing comes
    // first in the expression, so it takes place even if an earlier write failed, and the result
    // is true only when both went well.
    return (m_iro ? m_iro->save() : batch->commit()) && m_ok;
}

} // namespace

const QStringList &SzolgaltatoNevek()
{
    // The order is part of the contract: kozos() pairs these names with the request's values by
    // index.
    static const QStringList nevek = {QStringLiteral("TVRK_NEVE"), QStringLiteral("TVRK_CIME"),
                                      QStringLiteral("TVRK_TELEFON"), QStringLiteral("TVRK_EMAIL"),
                                      QStringLiteral("TVRK_WEB")};
    return nevek;
}

QString DateToLongHungarian(const QDate &date)
{
    return LongYearMonthDay(date);
}

int SetWPFieldValue(QStringList &list, const QString &name, const QString &value)
{
    // The equals sign belongs to the prefix, so setting "sav" does not hit a line of "savnev". The
    // first matching line is replaced, whatever its case; without one the line is appended. The
    // result is 0 either way.
    const QString prefix = QLatin1Char('&') + name + QLatin1Char('=');
    const QString sor = prefix + (value.isEmpty() ? QStringLiteral(" ") : value);
    for (QString &line : list)
        if (line.startsWith(prefix, Qt::CaseInsensitive)) {
            line = sor;
            return 0;
        }
    list << sor;
    return 0;
}

bool Ir(const QString &connectionName, const Kerdes &kerdes)
{
    // The temporary Futas lives until the end of this expression, so its reference to kerdes stays
    // valid for the whole run.
    return Futas(connectionName, kerdes).run();
}

} // namespace SzovegSzerkIkt
