/*
 * Gathers the rules and SQL of the client register as functions that keep no state between calls:
 * the person list, the representatives, the display forms, the duplicate checks and some direct
 * updates. programBeallitas is the common source from which TajKotelezo, VisibleByTipusID and
 * KepviseloHianyzik take what a program type allows. SzakkepzettsegTabla holds a client's
 * qualifications in a temporary table: it is created with the object, filled by load, edited by
 * add and remove, stored by writeBack and dropped with the object. No transaction is opened here,
 * so a caller whose changes must stand or fall together opens one.
 */
#include "common/model/clients/UgyfelService.h"
#include "common/model/base/DatabaseErrorText.h"

#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

#include <QSqlError>
#include <QSqlQuery>

namespace UgyfelService {

namespace {

// Reads the error from the query itself, so it has to be called before the query is used again. It
// does not return, so the code after a call runs on success alone.
[[noreturn]] void fail(const QSqlDatabase &db, const QSqlQuery &q)
{
    throw DatabaseError(Dialect::of(db), q.lastError());
}

// DDL cannot be prepared on PostgreSQL.
void runDdl(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        fail(db, q);
}

// 50 is the width listaMezok gives UgyfelNev. Shorter text comes back unchanged; the length counts
// UTF-16 units.
QString cut50(const QString &s)
{
    return s.left(50);
}

// One address of the person list: postal code, settlement, then street, house number and
// parcel number where set.
QString cimKifejezes(const QString &c, const QString &t, const QString &u)
{
    // NULLIF turns an empty part into NULL, joining its space or label to NULL gives NULL, and
    // COALESCE makes that an empty text, so a missing part leaves no stray space: "6720",
    // "Szeged", no street and "12" give "6720 Szeged 12". Postal code and settlement are not
    // guarded, so without a settlement row the whole address is NULL. The arguments are table
    // aliases and go into the text as they are.
    return QStringLiteral("(%2.IrSzam || ' ' || %2.TelepulesNev || COALESCE(' ' || NULLIF(%3.UtcaNev, ''), '')"
                          " || COALESCE(' ' || NULLIF(%1.Hazszam, ''), '')"
                          " || COALESCE(' Hrsz:' || NULLIF(%1.Helyrajziszam, ''), ''))")
        .arg(c, t, u);
}

} // namespace

QString CimSzovegSql(const QString &c, const QString &t, const QString &u)
{
    return cimKifejezes(c, t, u);
}

std::span<const ListaMezo> listaMezok()
{
    // Static, so the returned span stays valid after the call. The names are result columns of
    // listSql, and the last member, where filled, is an SQL expression over its aliases (SZ, TI,
    // SH, CIM, T, U, HT); renaming a column or alias there means changing it here. The width 101
    // is two names of 50 and the space between them.
    static const ListaMezo mezok[] = {
        {"rogzitesdatuma", FieldKind::DateTime, 0, "Rögzítés dátuma", false, 0, "SZ.rogzitesdatuma"},
        {"Titulus", FieldKind::String, 20, "Titulus", true, 0, "TI.MEGNEVEZES"},
        {"vez_nev", FieldKind::String, 50, "Családi neve", true, 0, "SZ.vez_nev"},
        {"uto_nev", FieldKind::String, 50, "Utónév", true, 0, "SZ.uto_nev"},
        {"UygfelNevTitulusNelkul", FieldKind::String, 101, "Név", false, 0, "(SZ.vez_nev || ' ' || SZ.uto_nev)"},
        {"szulido", FieldKind::Date, 0, "Születési idő", true, 0, "SZ.szulido"},
        {"anyjaneve", FieldKind::String, 50, "Anyja neve", true, 0, "SZ.anyjaneve"},
        {"tajszam", FieldKind::String, 11, "TAJ szám", true, 0, "SZ.tajszam"},
        {"adoszam", FieldKind::String, 14, "Adóazonosító jel", false, 0, "SZ.adoszam"},
        {"irszam", FieldKind::String, 10, "Irányítószám", true, 0, "T.IrSzam"},
        {"CIMTELEPULES", FieldKind::String, 50, "Település", true, 0, "T.TelepulesNev"},
        {"utcanev", FieldKind::String, 81, "Utca", true, 0, "U.UtcaNev"},
        {"hazszam", FieldKind::String, 40, "Házszám", true, 0, "CIM.Hazszam"},
        {"Helyrajziszam", FieldKind::String, 30, "Helyrajzi szám", true, 0, "CIM.Helyrajziszam"},
        {"aktiv", FieldKind::Boolean, 0, "Aktív", true, 0, "SZ.aktiv"},
        {"Jogallas", FieldKind::String, 20, "Jogállás", true, 0, ""},
        {"HaztartasID", FieldKind::Integer, 0, "Háztartás", false, 0, "HT.HaztartasID"},
        {"UgyfelID", FieldKind::Integer, 0, "Ügyfél", false, 0, "SZ.UgyfelID"},
        {"UgyfelNev", FieldKind::String, 50, "Név", false, 0, "SZ.UgyfelNev"},
        {"TipusID", FieldKind::String, 1, "Jogállás", false, 0, "SZ.TipusID"},
        {"titulusID", FieldKind::Integer, 0, "Titulus", false, 0, ""},
        {"neme", FieldKind::String, 1, "Neme", false, 0, ""},
        {"szulhely", FieldKind::Integer, 0, "Születési hely", false, 0, ""},
        {"telepulesnev", FieldKind::String, 50, "Születési hely", false, 0, "SH.TelepulesNev"},
        {"leanykorinev", FieldKind::String, 50, "Születési név", false, 0, ""},
        {"LeanyKoriVezNev", FieldKind::String, 50, "Születési családi név", false, 0, ""},
        {"LeanykoriUtoNev", FieldKind::String, 50, "Születési utónév", false, 0, ""},
        {"AnyjaVezNev", FieldKind::String, 50, "Anyja családi neve", false, 0, ""},
        {"AnyjaUtoNev", FieldKind::String, 50, "Anyja utóneve", false, 0, ""},
        {"szamlaszam", FieldKind::String, 26, "Számlaszám", false, 0, ""},
        {"KepviseloID", FieldKind::Integer, 0, "Törvényes képviselő", false, 0, ""},
        {"HazastarsElettarsID", FieldKind::Integer, 0, "Házastárs / élettárs", false, 0, ""},
        {"InaktivDatum", FieldKind::Date, 0, "Inaktívvá válás dátuma", false, 0, ""},
        {"NagykoruvaValas", FieldKind::Date, 0, "Nagykorú/önjogúvá válás", false, 0, ""},
        {"Kov2H3HFelulv", FieldKind::Date, 0, "Következő felülvizsgálat", false, 0, ""},
        {"nyilvantart_datum", FieldKind::Date, 0, "Nyilvántartásba vétel", false, 0, ""},
        {"pakezd", FieldKind::Date, 0, "pakezd", false, 0, ""},
    };
    return mezok;
}

QStringList listSql()
{
    // The outer joins keep clients that have no title, address or household. A client appears once
    // as long as it has one primary address and one SzeTag row at most; a second of either would
    // repeat it. AKTIV 0 switches off the active filter and an empty TipusID1 the type filter, so
    // TipusID1 and TipusID2 have to be bound to the same value. The text ends in the WHERE clause,
    // so a further AND or the order of UjakElolRendezes can follow.
    return {
        QStringLiteral("SELECT /*MindenTetel*/ SZ.rogzitesdatuma, SZ.UgyfelID, SZ.UgyfelNev, SZ.vez_nev, SZ.uto_nev,"),
        QStringLiteral(" SZ.titulusID, SZ.neme, SZ.szulido, SZ.szulhely, SZ.leanykorinev, SZ.LeanyKoriVezNev,"),
        QStringLiteral(
            " SZ.LeanykoriUtoNev, SZ.anyjaneve, SZ.AnyjaVezNev, SZ.AnyjaUtoNev, SZ.tajszam, SZ.nytorzsszam,"),
        QStringLiteral(
            " SZ.szemigszam, SZ.adoszam, SZ.telefon, SZ.mobil, SZ.fax, SZ.email, SZ.aktiv, SZ.InaktivDatum,"),
        QStringLiteral(
            " SZ.MegszunesJogcim, SZ.megjegyzes, SZ.csaladiallapot, SZ.HazastarsElettarsID, SZ.vegzettsegid,"),
        QStringLiteral(" SZ.szakkepzettsegid, SZ.FoglalkozasID, SZ.KozoktIntTipus, SZ.OnkKozoktInt, SZ.szamlaszam,"),
        QStringLiteral(
            " SZ.UtalasiCimTipus, SZ.allampolgarsagid, SZ.MoTartozkodasJogcimID, SZ.KepviseloID, SZ.TipusID,"),
        QStringLiteral(" SZ.Munkahely, SZ.MunkahelyCim, SZ.hajlektalan, SZ.tizennegy_alattnevel, SZ.Gondnoksagalatt,"),
        QStringLiteral(" SZ.Gyamsagalatt, SZ.NagykoruvaValas, SZ.GazdAktiv, SZ.GazdinaktivAktiv, SZ.GazdAktBesorolas,"),
        QStringLiteral(" SZ.GazdinAktBesorolas, SZ.GazdAktEgyeb, SZ.NincsTAJ, SZ.TAJKulfoldi, SZ.TAJNemKell,"),
        QStringLiteral(
            " SZ.Kov2H3HFelulv, SZ.nyilvantart_datum, SZ.GazdasagiAktivitasID, SZ.MaganNyugdijPID, SZ.pakezd,"),
        QStringLiteral(" SZ.HalmozottanHatranyos, SZ.HatranyosHelyzetu, SZ.vedett, SZ.Eltartasra_Kotelezett,"),
        QStringLiteral(" SZ.FSZH_Modosult, SZ.RevexaAdozoazon, SZ.IgazolatlanOrak, SZ.Tanev, SZ.SzocialisanraSzorult,"),
        QStringLiteral(" SZ.rogzitoid,"),
        QStringLiteral(" TI.MEGNEVEZES AS Titulus, SH.TelepulesNev AS telepulesnev, T.IrSzam AS irszam,"),
        QStringLiteral(" T.TelepulesNev AS CIMTELEPULES, U.UtcaNev AS utcanev, CIM.Hazszam AS hazszam,"),
        QStringLiteral(" CIM.Helyrajziszam, CIM.TelepulesID AS telepulesid, CIM.UtcaID AS utcaid,"),
        QStringLiteral(" (T.IrSzam || ' ' || T.TelepulesNev || ', ' || U.UtcaNev || ' ' || CIM.Hazszam) AS Lakcim,"),
        QStringLiteral(" HT.HaztartasID,"),
        QStringLiteral(" CASE SZ.TipusID WHEN 'K' THEN 'Képviselő' WHEN 'L' THEN 'Gyermek' WHEN 'J' THEN 'Egyéb'"),
        QStringLiteral("  END AS Jogallas,"),
        QStringLiteral(" (SZ.vez_nev || ' ' || SZ.uto_nev) AS UygfelNevTitulusNelkul"),
        QStringLiteral("FROM SzeUgyfel SZ"),
        QStringLiteral(" LEFT OUTER JOIN SzeTitulus TI ON TI.ID = SZ.titulusID"),
        QStringLiteral(" LEFT OUTER JOIN CimTelepules SH ON SH.TelepulesID = SZ.szulhely"),
        QStringLiteral(" LEFT OUTER JOIN SzeUgyfelCim CIM ON CIM.UgyfelID = SZ.UgyfelID AND CIM.Elsodleges = 1"),
        QStringLiteral(" LEFT OUTER JOIN CimTelepules T ON T.TelepulesID = CIM.TelepulesID"),
        QStringLiteral(" LEFT OUTER JOIN CimUtca U ON U.UtcaID = CIM.UtcaID"),
        QStringLiteral(" LEFT OUTER JOIN SzeTag HT ON HT.TagID = SZ.UgyfelID"),
        QStringLiteral("WHERE (:AKTIV = 0 OR SZ.aktiv = 1) AND ((:TipusID1 = '') OR (SZ.TipusID = :TipusID2))")};
}

QString utalasiCimTipusSql(int modulBit)
{
    // Keeps the types whose Modul shares a bit with modulBit: Modul 5 and bit 4 give 4, so the
    // type is listed. ID > 0 leaves out types with negative ids, such as CimTipusTelepulesSzintu
    // (-102).
    return QStringLiteral("SELECT ID, Megnevezes FROM CimTipus WHERE (Modul & %1) <> 0 AND ID > 0 ORDER BY Megnevezes")
        .arg(modulBit);
}

QStringList kepviseloSql()
{
    // Address types 1 and 2 (CimTipusLakohely, CimTipusTartozkodasiHely) are joined separately
    // under their own aliases, so that both addresses stand in one row; a missing one gives NULL.
    // Two addresses of the same type would list the person twice.
    return {QStringLiteral("SELECT SZ.UgyfelID, SZ.UgyfelNev, SZ.SzulIdo, SZ.AnyjaNeve, SZ.Aktiv, SH.TelepulesNev,"),
            QStringLiteral(" ") + cimKifejezes(QStringLiteral("C1"), QStringLiteral("T1"), QStringLiteral("U1"))
                + QStringLiteral(" AS Cim,"),
            QStringLiteral(" ") + cimKifejezes(QStringLiteral("C2"), QStringLiteral("T2"), QStringLiteral("U2"))
                + QStringLiteral(" AS tartozkodascim"),
            QStringLiteral("FROM SzeUgyfel SZ"),
            QStringLiteral(" LEFT OUTER JOIN CimTelepules SH ON SH.TelepulesID = SZ.szulhely"),
            QStringLiteral(" LEFT OUTER JOIN SzeUgyfelCim C1 ON C1.UgyfelID = SZ.UgyfelID AND C1.CimTipusID = 1"),
            QStringLiteral(" LEFT OUTER JOIN CimTelepules T1 ON T1.TelepulesID = C1.TelepulesID"),
            QStringLiteral(" LEFT OUTER JOIN CimUtca U1 ON U1.UtcaID = C1.UtcaID"),
            QStringLiteral(" LEFT OUTER JOIN SzeUgyfelCim C2 ON C2.UgyfelID = SZ.UgyfelID AND C2.CimTipusID = 2"),
            QStringLiteral(" LEFT OUTER JOIN CimTelepules T2 ON T2.TelepulesID = C2.TelepulesID"),
            QStringLiteral(" LEFT OUTER JOIN CimUtca U2 ON U2.UtcaID = C2.UtcaID"),
            QStringLiteral("ORDER BY SZ.UgyfelNev, SZ.SzulIdo")};
}

QString kepviseltekSql(int ugyfelId)
{
    // The quoted aliases, colon included, become the column names of the result. The id is an int,
    // so writing it into the text can add nothing but a number.
    return QStringLiteral("SELECT UgyfelNev AS \"Név:\", SzulIdo AS \"Született:\", AnyjaNeve AS \"Anyja neve:\""
                          " FROM SzeUgyfel WHERE KepviseloID = %1 Order by UgyfelNev")
        .arg(ugyfelId);
}

QString UjakElolRendezes()
{
    // Database engines differ on where NULL goes in a descending order; the CASE puts undated
    // clients last on each of them. UgyfelID settles equal times, so the order does not change
    // between readings. The query it is appended to has to use the alias SZ.
    return QStringLiteral(" ORDER BY CASE WHEN SZ.rogzitesdatuma IS NULL THEN 1 ELSE 0 END,"
                          " SZ.rogzitesdatuma DESC, SZ.UgyfelID DESC");
}

QString UgyfelNev(const QString &titulus, const QString &vezNev, const QString &utoNev)
{
    QString nev = vezNev + QLatin1Char(' ') + utoNev;
    // The title counts towards the 50 characters, so a long name loses its end, not its title:
    // "Dr.", "Kovács", "Anna" give "Dr. Kovács Anna".
    if (!titulus.isEmpty())
        nev = titulus + QLatin1Char(' ') + nev;
    return cut50(nev);
}

QString KetReszesNev(const QString &vezNev, const QString &utoNev)
{
    return cut50(vezNev + QLatin1Char(' ') + utoNev);
}

QDate NagykoruvaValas(const QDate &szulido)
{
    // A birth on 29 February gives 28 February, since eighteen years after a leap year is not a
    // leap year. An invalid date stays invalid, which KepviseloHianyzik reads as not yet of age.
    return szulido.isValid() ? szulido.addYears(18) : QDate();
}

bool TajKotelezo(int programType, bool nincsTaj, bool tajNemKell)
{
    // Either exemption alone is enough to lift the duty, and a program without the setting does
    // not ask for the number at all.
    return programBeallitas(programType).tajKotelezo && !nincsTaj && !tajNemKell;
}

QString TajDisplay(const QString &taj)
{
    // "123456789" becomes "123-456-789", the 11 characters listaMezok allows for it. Other
    // lengths, such as a half-typed or already divided number, come back unchanged.
    if (taj.size() != 9)
        return taj;
    return taj.left(3) + QLatin1Char('-') + taj.mid(3, 3) + QLatin1Char('-') + taj.mid(6);
}

QString SzamlaszamDisplay(const QString &szamlaszam)
{
    // 16 characters are shown as 8-8 and 24 as 8-8-8, the latter 26 long with its hyphens, the
    // width of szamlaszam in listaMezok. An already divided number has 17 or 26 characters and
    // passes unchanged, so a second call does no harm.
    if (szamlaszam.size() == 16)
        return szamlaszam.left(8) + QLatin1Char('-') + szamlaszam.mid(8);
    if (szamlaszam.size() == 24)
        return szamlaszam.left(8) + QLatin1Char('-') + szamlaszam.mid(8, 8) + QLatin1Char('-') + szamlaszam.mid(16);
    return szamlaszam;
}

QString NemeDisplay(const QString &neme)
{
    // The two texts have to match those of NemeFromText letter for letter, or a shown value could
    // not be turned back into its code.
    if (neme == QLatin1String("1"))
        return QStringLiteral("Férfi");
    if (neme == QLatin1String("2"))
        return QStringLiteral("Nő");
    return {};
}

QString NemeFromText(const QString &text)
{
    // An exact comparison: another case or an unknown text gives an empty code.
    if (text == QStringLiteral("Férfi"))
        return QStringLiteral("1");
    if (text == QStringLiteral("Nő"))
        return QStringLiteral("2");
    return {};
}

bool SzamKarakter(QChar c)
{
    // Backspace arrives as a character too and has to pass, or typing could not be corrected. The
    // range test admits just 0 to 9, while QChar::isDigit would also take the digits of other
    // scripts.
    return c == QLatin1Char('\b') || c == QLatin1Char('-') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

ProgramBeallitas programBeallitas(int programType)
{
    // Starts from the defaults of ProgramBeallitas, and a case writes just what differs from them.
    // An unknown program type therefore gets the plain defaults, and a new setting has to have a
    // default that suits such a program.
    ProgramBeallitas p;
    switch (programType) {
    case TipusGyermekvedelem:
        p.nagykorusag = true;
        p.gyamsag = true;
        p.hhhLap = true;
        p.jovOsszesito = true;
        p.tajKotelezo = true;
        p.kepviseltek = true;
        p.kepviseloHianyzik = true;
        p.kozoktatas = true;
        break;
    case TipusSzocialis:
        p.haztartasLap = true;
        p.jovOsszesito = true;
        p.tajKotelezo = true;
        p.kepviseltek = true;
        break;
    case TipusPenzugy:
        p.haztartasLap = true;
        p.jogallasKepviseloModban = false;
        break;
    default: break;
    }
    return p;
}

TipusLathatosag VisibleByTipusID(int programType, const QString &tipusId, bool aktiv, const OrigLathatosagok &orig)
{
    // A client with no type yet is handled as "J". A letter other than J, K and L matches none of
    // the three flags, so everything set below stays hidden.
    const QString t = tipusId.isEmpty() ? QStringLiteral("J") : tipusId;
    const bool j = t == QLatin1String("J");
    const bool k = t == QLatin1String("K");
    const bool l = t == QLatin1String("L");
    const ProgramBeallitas p = programBeallitas(programType);
    TipusLathatosag v;
    // The page also needs an active client, whereas the representative field below it depends on
    // the type alone.
    v.kepviseloLap = l && aktiv;
    v.kepviselo = l;
    // Needs both the type and the program: "K" shows the represented persons under TipusSzocialis
    // but not under TipusPenzugy, whose settings leave kepviseltek unset.
    v.kepviseltek = k && p.kepviseltek;
    // Here and in the lines below, orig can only take away: a control that was hidden to begin
    // with stays hidden whatever the type is.
    v.csaladiAllapot = (j || k) && orig.csaladiAllapot;
    v.tizennegyAlatt = j || k;
    v.gondnoksag = j || k;
    v.nincsTaj = (j || l) && orig.nincsTaj;
    v.nagykorusag = (j || l) && orig.nagykorusag;
    v.szulHely = (j || l) && orig.szulHely;
    v.anyjaNeve = (j || l) && orig.anyjaNeve;
    v.leanykoriNev = (j || l) && orig.leanykoriNev;
    v.gyamsag = l;
    v.kozoktatas = l && p.kozoktatas;
    return v;
}

bool KepviseloHianyzik(int programType, const QString &tipusId, const QVariant &kepviseloId,
                       const QDate &nagykoruvaValas, const QDate &ma)
{
    // The type is compared as it comes, without the "J" default of VisibleByTipusID; the result is
    // the same, since just "L" can lack a representative.
    if (!programBeallitas(programType).kepviseloHianyzik || tipusId != QLatin1String("L"))
        return false;
    // Null and 0 both stand for no representative.
    if (!kepviseloId.isNull() && kepviseloId.toInt() != 0)
        return false;
    // An unknown date counts as under age. On the very day of coming of age the answer is already
    // false, since the date has to be later than ma.
    return !nagykoruvaValas.isValid() || nagykoruvaValas > ma;
}

int KepviseloKepviseloje(QSqlDatabase db, int kepviseloId)
{
    // COALESCE turns a missing representative into 0, so a result other than 0 tells that the
    // representative is represented too.
    return runScalar(db, QStringLiteral("SELECT COALESCE(KepviseloID, 0) FROM SzeUgyfel WHERE UgyfelID = ?"),
                     {kepviseloId})
        .toInt();
}

bool UgyfelAktiv(QSqlDatabase db, int ugyfelId)
{
    // A NULL flag reads as 0, so such a client counts as inactive.
    return runScalar(db, QStringLiteral("SELECT aktiv FROM SzeUgyfel WHERE UgyfelID = ?"), {ugyfelId}).toInt() != 0;
}

int AzonosAdatokSzama(QSqlDatabase db, const QString &ugyfelNev, const QDate &szulido, const QString &anyjaNeve,
                      const QVariant &exceptId)
{
    const Dialect &d = Dialect::of(db);
    // dateTrim cuts the stored value to the day, so a time part cannot spoil the match. Rows with
    // a NULL name, birth date or mother's name are not counted, as NULL equals nothing. exceptId
    // is the client being edited, so that it does not match itself; Null becomes 0 for one not yet
    // stored. The name has to be passed in the form it is stored in, since the comparison is
    // exact.
    return runScalar(db,
                     QStringLiteral("SELECT COUNT(*) AS ELEM FROM SzeUgyfel WHERE UgyfelNev = ? AND %1 = ?"
                                    " AND anyjaneve = ? AND UgyfelID <> ?")
                         .arg(d.dateTrim(QStringLiteral("szulido"))),
                     {ugyfelNev, d.dateToSql(szulido), anyjaNeve, exceptId.isNull() ? 0 : exceptId.toInt()})
        .toInt();
}

int AzonosNevSzama(QSqlDatabase db, const QString &ugyfelNev, const QVariant &exceptId)
{
    // Compares the name alone, so for the same client it finds at least as many as
    // AzonosAdatokSzama.
    return runScalar(db, QStringLiteral("SELECT COUNT(*) AS ELEM FROM SzeUgyfel WHERE UgyfelNev = ? AND UgyfelID <> ?"),
                     {ugyfelNev, exceptId.isNull() ? 0 : exceptId.toInt()})
        .toInt();
}

int KepviseltekSzama(QSqlDatabase db, int ugyfelId)
{
    return runScalar(db, QStringLiteral("SELECT COUNT(*) FROM SzeUgyfel WHERE KepviseloID = ?"), {ugyfelId}).toInt();
}

QVariant MagyarAllampolgarsag(QSqlDatabase db)
{
    // MIN gives one id even if several rows fold to the same name, and NULL when there is none.
    return runScalar(db, QStringLiteral("SELECT MIN(ID) FROM SzeAllampolgarsag WHERE kv_fold(MEGNEVEZES) = 'magyar'"));
}

QVariant SzulHelyTelepules(QSqlDatabase db, const QVariant &telepulesId)
{
    // Brings the different postal-code rows of a settlement to one id: if 10, 11 and 12 bear the
    // same name, 12 gives 10. An unknown id makes the inner SELECT NULL, which matches nothing, so
    // the result is NULL.
    return runScalar(db,
                     QStringLiteral("SELECT MIN(C1.TelepulesID) FROM CimTelepules C1 WHERE C1.TelepulesNev ="
                                    " (SELECT C2.TelepulesNev FROM CimTelepules C2 WHERE C2.TelepulesID = ?)"),
                     {telepulesId.toInt()});
}

QList<int> HazastarsiAllapotok(QSqlDatabase db)
{
    return runIntColumn(db,
                        QStringLiteral("SELECT ID FROM SzeCsalAllapot WHERE MEGNEVEZES LIKE '%házast%'"
                                       " OR MEGNEVEZES LIKE '%élettárs%' OR MEGNEVEZES <> 'egyedülálló'"));
}

int HalalSzabaly(QSqlDatabase db, int ugyfelId, const QDate &datum)
{
    const Dialect &d = Dialect::of(db);
    // The day is needed in two forms: nap is compared with the stored date cut to its day, ido,
    // the same day at midnight, is written into the column.
    const QVariant nap = d.dateToSql(datum);
    const QVariant ido = d.valueToSql(QDateTime(datum, QTime(0, 0)));
    // Touches supports that are not yet ended, whose JogcimID has Folyositas 'R', and whose end is
    // missing or later than the given day; an earlier end is kept. A row already set to that day
    // is not later than it, so a repeated call changes nothing. The values are bound in the order
    // of the question marks: new end, client, day.
    QSqlQuery q = runStatement(
        db,
        QStringLiteral("UPDATE EllFelvetel SET MegszunesDatuma = ? WHERE UgyfelID = ?"
                       " AND COALESCE(Megszunt, 0) = 0"
                       " AND (MegszunesDatuma IS NULL OR %1 > ?)"
                       " AND EXISTS (SELECT 1 FROM EllJogcim Y WHERE Y.JogcimID = EllFelvetel.JogcimID"
                       " AND Y.Folyositas = 'R')")
            .arg(d.dateTrim(QStringLiteral("MegszunesDatuma"))),
        {ido, ugyfelId, nap});
    return q.numRowsAffected();
}

void HaztartasbolKivesz(QSqlDatabase db, int ugyfelId)
{
    // Removes the membership alone; the client's own row is left in place, and a client in no
    // household is no error.
    runStatement(db, QStringLiteral("DELETE FROM SzeTag WHERE TagID = ?"), {ugyfelId});
}

// ---------------------------------------------------------------------------

SzakkepzettsegTabla::SzakkepzettsegTabla(QSqlDatabase db)
    : m_db(std::move(db))
{
    const Dialect &d = Dialect::of(m_db);
    // The number makes the name differ from object to object, so that several windows can share a
    // connection.
    m_name = d.tempTableName(QStringLiteral("#SzeUgyfelSzakkepzettseg"), Dialect::newTempNumber());
    // If this throws, the object was never completed and its destructor does not run, which is
    // right as there is no table to drop.
    runDdl(m_db,
           d.createTempTable(
               m_name, QStringLiteral("SzakKepzID %1, SzakkepzettsegID INTEGER NOT NULL").arg(d.autoIncrementKey())));
}

SzakkepzettsegTabla::~SzakkepzettsegTabla()
{
    // The result of the DROP is ignored because a destructor must not throw. On a closed
    // connection the temporary table is gone already.
    if (m_db.isOpen()) {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("DROP TABLE ") + m_name);
    }
}

QString SzakkepzettsegTabla::listSql() const
{
    // A qualification missing from SzeSzakkepzettseg still appears, with a NULL name, so that it
    // can be removed. SzakKepzID grows with each insert, so the list keeps the order of entry.
    return QStringLiteral("SELECT T.SzakKepzID, T.SzakkepzettsegID, S.Megnevezes AS MEGNEVEZES FROM %1 T"
                          " LEFT OUTER JOIN SzeSzakkepzettseg S ON S.ID = T.SzakkepzettsegID ORDER BY T.SzakKepzID")
        .arg(m_name);
}

void SzakkepzettsegTabla::load(int ugyfelId)
{
    // Emptied first, so loading again replaces the rows instead of doubling them; edits not yet
    // written back are lost.
    runStatement(m_db, QStringLiteral("DELETE FROM ") + m_name);
    runStatement(m_db,
                 QStringLiteral("INSERT INTO %1 (SzakkepzettsegID) SELECT SzakkepzettsegID FROM SzeUgyfelSzakkepzettseg"
                                " WHERE UgyfelID = ?")
                     .arg(m_name),
                 {ugyfelId});
}

bool SzakkepzettsegTabla::add(int szakkepzettsegId)
{
    // The table has no unique key, so this check is what keeps a qualification from being entered
    // twice. False tells the caller that it was there already and nothing changed.
    if (runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SzakkepzettsegID = ?").arg(m_name),
                  {szakkepzettsegId})
            .toInt()
        > 0)
        return false;
    runStatement(m_db, QStringLiteral("INSERT INTO %1 (SzakkepzettsegID) VALUES (?)").arg(m_name), {szakkepzettsegId});
    return true;
}

void SzakkepzettsegTabla::remove(int szakkepzettsegId)
{
    // Deletes by qualification, not by row key, so repeated entries brought in by load go
    // together.
    runStatement(m_db, QStringLiteral("DELETE FROM %1 WHERE SzakkepzettsegID = ?").arg(m_name), {szakkepzettsegId});
}

void SzakkepzettsegTabla::writeBack(int ugyfelId)
{
    // The stored set is replaced as a whole, so an empty work table clears it. The delete and the
    // insert have to share the caller's transaction, or a failure between them would leave the
    // client with no stored qualifications.
    runStatement(m_db, QStringLiteral("DELETE FROM SzeUgyfelSzakkepzettseg WHERE UgyfelID = ?"), {ugyfelId});
    // The CAST gives the parameter a type, which PostgreSQL cannot infer from a bare placeholder
    // in a select list. DISTINCT stores a qualification once even if load brought it in twice.
    runStatement(m_db,
                 QStringLiteral("INSERT INTO SzeUgyfelSzakkepzettseg (UgyfelID, SzakkepzettsegID)"
                                " SELECT DISTINCT CAST(? AS INTEGER), SzakkepzettsegID FROM %1")
                     .arg(m_name),
                 {ugyfelId});
}

QList<int> SzakkepzettsegTabla::ids() const
{
    // Same order as listSql, so the ids line up with the rows shown.
    return runIntColumn(m_db, QStringLiteral("SELECT SzakkepzettsegID FROM %1 ORDER BY SzakKepzID").arg(m_name));
}

} // namespace UgyfelService
