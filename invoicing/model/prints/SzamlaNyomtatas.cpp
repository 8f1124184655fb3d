/*
 * Reads an issued invoice from the SzlaKimentSzamlaFej and SzlaKimentSzamlaTetel tables and builds
 * the texts printed on it. The service methods each run their own statement by SzamlaID and can be
 * called in any order; nyomtatvaNovel() is the one that writes. The functions of the
 * SzamlaNyomtatas namespace work on values handed to them and do not touch the database, though
 * uzenet() reads the ini file. Two item lists exist: one row per item, and one that repeats the
 * items for every active copy.
 */
#include "invoicing/model/prints/SzamlaNyomtatas.h"

#include "common/model/base/DataModuleOn.h"
#include "common/model/base/ZimraIni.h"
#include "common/model/lib/CommFuncTs.h"
#include "platform/data/Dialect.h"
#include "platform/data/RowSet.h"

#include <QLocale>
#include <QSqlQuery>

namespace {

// The parcel numbers come back with their label under the column's own name, or as an empty text
// when null or empty. The buyer's starts with a comma, since it continues an address: 123/4 gives
// ", Hrsz.: 123/4", while the supplier's gives "Hrsz.: 123/4".
const QString FejSql = QStringLiteral(
    "SELECT SzamlaID, Szamlaszam, SzallitoNev, SzallitoIrsz, SzallitoTelepules, SzallitoUtca, SzallitoHazszam, "
    "SzallitoAdoszam, SzallitoSzamlaszam, SzallitoBank, VevoNev, VevoIrsz, VevoTelepules, VevoUtca, VevoHazszam, "
    "VevoAdoszam, VevoSzamlaszam, FizetesiMod, SzamlaKelte, FizetesiHatarido, TeljesitesIdeje, Peldanyszam, "
    "Nyomtatva, StornoSzamla, JovairoSzamla, Megjegyzes, PenzNemRovidNev, Tipus, MegrendelesSzama, "
    "KerekitesMerteke, "
    "CASE WHEN coalesce(SzallitoHrsz, '') = '' THEN '' ELSE 'Hrsz.: ' || SzallitoHrsz END AS SzallitoHrsz, "
    "CASE WHEN coalesce(VevoHrsz, '') = '' THEN '' ELSE ', Hrsz.: ' || VevoHrsz END AS VevoHrsz "
    "FROM SzlaKimentSzamlaFej WHERE SzamlaID = ?");

// The outer join keeps an item whose AfaID is null or has no AfaKulcs row; its Kulcs is then null
// and Rnev empty. An inner join would drop such an item from the print.
const QString TetelSql = QStringLiteral(
    "SELECT S.TetelID, S.AruCikkNev, S.SZJ, S.EgysegAr, S.AfaID, S.AfaTartalom, S.Mennyiseg, S.MEgyseg, S.Netto, "
    "S.AfaErtek, S.Brutto, K.Kulcs, S.Kedvezmeny, S.KedvezmenyEgysegAr, S.KedvezmenyNetto, S.KedvezmenyBrutto, "
    "S.KedvezmenyAfa, S.BaseNetto, S.BaseBrutto, S.BaseAfa, coalesce(K.RovidNev, '') AS Rnev "
    "FROM SzlaKimentSzamlaTetel S LEFT OUTER JOIN AfaKulcs K ON S.AfaID = K.AfaKulcsID WHERE S.SzamlaID = ? "
    "ORDER BY S.TetelID");

// The cross join repeats the items for each active copy: 3 items and 2 active copies give 6 rows.
// Sorting by copy first keeps the items of a copy together. Without an active copy there are no
// rows at all. Net, VAT and gross pass through RoundValue here, unlike in TetelSql.
const QString HaromTetelSql = QStringLiteral(
    "SELECT T.TetelID, T.AruCikkNev, T.SZJ, T.EgysegAr, T.AfaTartalom, T.Mennyiseg, T.MEgyseg, "
    "RoundValue(T.Netto) AS Netto, RoundValue(T.AfaErtek) AS AfaErtek, RoundValue(T.Brutto) AS Brutto, "
    "P.ID AS PeldanyID, P.Megnevezes AS PeldanyNev "
    "FROM SzlaKimentSzamlaTetel T CROSS JOIN SzlaPeldany P WHERE T.SzamlaID = ? AND P.aktiv = 1 "
    "ORDER BY P.ID, T.TetelID");

// A null column reads as an empty text.
QString text(const RowSet &r, qsizetype row, const char *column)
{
    return r.value(row, QString::fromLatin1(column)).toString();
}

// A null amount becomes a default Currency and never reaches the dialect's conversion.
Currency money(const Dialect &d, const RowSet &r, qsizetype row, const char *column)
{
    const QVariant v = r.value(row, QString::fromLatin1(column));
    return v.isNull() ? Currency() : d.currencyFromSql(v);
}

// Binds one value, so the statement must hold exactly one placeholder, the SzamlaID.
RowSet rows(const QSqlDatabase &db, const QString &sql, int szamlaID)
{
    QSqlQuery q = RunQueryOn(db, sql, {szamlaID});
    return RowSet::fromQuery(q);
}

// Takes out dashes and blanks only; any other character stays and counts in the length
// bankszamla() tests.
QString csakSzamjegy(const QString &szam)
{
    QString s = szam;
    s.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    return s;
}

// What both item lists read: the item, its goods and the amounts.
SzamlaNyomtatasTetel tetel(const Dialect &d, const RowSet &r, qsizetype i)
{
    // Every column read here must be selected by both TetelSql and HaromTetelSql; a column that
    // just one of them has belongs in that list's own loop.
    SzamlaNyomtatasTetel t;
    t.TetelID = r.value(i, QStringLiteral("TetelID")).toInt();
    t.AruCikkNev = text(r, i, "AruCikkNev");
    t.SZJ = text(r, i, "SZJ");
    t.MEgyseg = text(r, i, "MEgyseg");
    t.EgysegAr = money(d, r, i, "EgysegAr");
    t.AfaTartalom = money(d, r, i, "AfaTartalom");
    t.Mennyiseg = money(d, r, i, "Mennyiseg");
    t.Netto = money(d, r, i, "Netto");
    t.AfaErtek = money(d, r, i, "AfaErtek");
    t.Brutto = money(d, r, i, "Brutto");
    return t;
}

} // namespace

// Gives none when there is no issued invoice with this id, so the caller must test the result
// before using it.
std::optional<SzamlaNyomtatasFej> SzamlaNyomtatasService::fej(int szamlaID) const
{
    const RowSet r = rows(m_db, FejSql, szamlaID);
    if (r.isEmpty())
        return std::nullopt;
    const Dialect &d = Dialect::of(m_db);
    SzamlaNyomtatasFej f;
    f.SzamlaID = r.value(0, QStringLiteral("SzamlaID")).toInt();
    f.Szamlaszam = text(r, 0, "Szamlaszam");
    f.SzallitoNev = text(r, 0, "SzallitoNev");
    f.SzallitoIrsz = text(r, 0, "SzallitoIrsz");
    f.SzallitoTelepules = text(r, 0, "SzallitoTelepules");
    f.SzallitoUtca = text(r, 0, "SzallitoUtca");
    f.SzallitoHazszam = text(r, 0, "SzallitoHazszam");
    // Already labelled by FejSql, as is VevoHrsz below; adding a label when printing would double
    // it.
    f.SzallitoHrsz = text(r, 0, "SzallitoHrsz");
    f.SzallitoAdoszam = text(r, 0, "SzallitoAdoszam");
    f.SzallitoSzamlaszam = text(r, 0, "SzallitoSzamlaszam");
    f.SzallitoBank = text(r, 0, "SzallitoBank");
    f.VevoNev = text(r, 0, "VevoNev");
    f.VevoIrsz = text(r, 0, "VevoIrsz");
    f.VevoTelepules = text(r, 0, "VevoTelepules");
    f.VevoUtca = text(r, 0, "VevoUtca");
    f.VevoHazszam = text(r, 0, "VevoHazszam");
    f.VevoHrsz = text(r, 0, "VevoHrsz");
    f.VevoAdoszam = text(r, 0, "VevoAdoszam");
    f.VevoSzamlaszam = text(r, 0, "VevoSzamlaszam");
    f.FizetesiMod = text(r, 0, "FizetesiMod");
    f.SzamlaKelte = d.dateFromSql(r.value(0, QStringLiteral("SzamlaKelte")));
    f.FizetesiHatarido = d.dateFromSql(r.value(0, QStringLiteral("FizetesiHatarido")));
    f.TeljesitesIdeje = d.dateFromSql(r.value(0, QStringLiteral("TeljesitesIdeje")));
    f.Peldanyszam = r.value(0, QStringLiteral("Peldanyszam")).toInt();
    f.Nyomtatva = r.value(0, QStringLiteral("Nyomtatva")).toInt();
    f.StornoSzamla = r.value(0, QStringLiteral("StornoSzamla")).toBool();
    f.JovairoSzamla = r.value(0, QStringLiteral("JovairoSzamla")).toBool();
    f.Megjegyzes = text(r, 0, "Megjegyzes");
    f.PenzNemRovidNev = text(r, 0, "PenzNemRovidNev");
    f.Tipus = r.value(0, QStringLiteral("Tipus")).toInt();
    f.MegrendelesSzama = text(r, 0, "MegrendelesSzama");
    f.KerekitesMerteke = money(d, r, 0, "KerekitesMerteke");
    return f;
}

// An unknown invoice gives an empty list, the same as one without items.
QList<SzamlaNyomtatasTetel> SzamlaNyomtatasService::tetelek(int szamlaID) const
{
    const RowSet r = rows(m_db, TetelSql, szamlaID);
    const Dialect &d = Dialect::of(m_db);
    QList<SzamlaNyomtatasTetel> out;
    for (qsizetype i = 0; i < r.size(); ++i) {
        SzamlaNyomtatasTetel t = tetel(d, r, i);
        // The fields from here on are selected by TetelSql alone; haromTetelek() leaves them at
        // their defaults.
        t.Rnev = text(r, i, "Rnev");
        t.AfaID = r.value(i, QStringLiteral("AfaID")).toInt();
        t.Kulcs = money(d, r, i, "Kulcs");
        t.Kedvezmeny = money(d, r, i, "Kedvezmeny");
        t.KedvezmenyEgysegAr = money(d, r, i, "KedvezmenyEgysegAr");
        t.KedvezmenyNetto = money(d, r, i, "KedvezmenyNetto");
        t.KedvezmenyAfa = money(d, r, i, "KedvezmenyAfa");
        t.KedvezmenyBrutto = money(d, r, i, "KedvezmenyBrutto");
        t.BaseNetto = money(d, r, i, "BaseNetto");
        t.BaseAfa = money(d, r, i, "BaseAfa");
        t.BaseBrutto = money(d, r, i, "BaseBrutto");
        out << t;
    }
    return out;
}

// The list holds items times active copies, so its size is not the number of items; tetelDarab()
// gives that.
QList<SzamlaNyomtatasTetel> SzamlaNyomtatasService::haromTetelek(int szamlaID) const
{
    const RowSet r = rows(m_db, HaromTetelSql, szamlaID);
    const Dialect &d = Dialect::of(m_db);
    QList<SzamlaNyomtatasTetel> out;
    for (qsizetype i = 0; i < r.size(); ++i) {
        SzamlaNyomtatasTetel t = tetel(d, r, i);
        // A change of PeldanyID from one entry to the next marks the start of another copy.
        t.PeldanyID = r.value(i, QStringLiteral("PeldanyID")).toInt();
        t.PeldanyNev = text(r, i, "PeldanyNev");
        out << t;
    }
    return out;
}

int SzamlaNyomtatasService::tetelDarab(int szamlaID) const
{
    return RunSQLOn(m_db, QStringLiteral("SELECT COUNT(*) FROM SzlaKimentSzamlaTetel WHERE SzamlaID = ?"), QString(),
                    {szamlaID})
        .toInt();
}

// Counts the items carrying the reverse-charge rate. megjegyzes() takes such a count and adds its
// extra line from 1 upwards.
int SzamlaNyomtatasService::forditottAdozasu(int szamlaID) const
{
    return RunSQLOn(m_db, QStringLiteral("SELECT COUNT(*) FROM SzlaKimentSzamlaTetel WHERE SzamlaID = ? AND AfaID = ?"),
                    QString(), {szamlaID, SzamlaNyomtatas::ForditottAfaID})
        .toInt();
}

int SzamlaNyomtatasService::tipus(int szamlaID) const
{
    const QVariant t = RunSQLOn(m_db, QStringLiteral("SELECT Tipus FROM SzlaKimentSzamlaFej WHERE SzamlaID = ?"),
                                QString(), {szamlaID});
    // A null type becomes -1, which haromCim() answers with an empty title.
    return t.isNull() ? -1 : t.toInt();
}

// The database does the adding, so two prints at the same time are both counted, which reading the
// number and writing it back would not ensure. Each call adds one, so call it once per print.
void SzamlaNyomtatasService::nyomtatvaNovel(int szamlaID) const
{
    RunQueryOn(m_db, QStringLiteral("UPDATE SzlaKimentSzamlaFej SET Nyomtatva = Nyomtatva + 1 WHERE SzamlaID = ?"),
               {szamlaID});
}

// Each parameter is read with a default, so the report can be set up even when none of them is
// stored.
SzamlaRiportBeallitas SzamlaNyomtatasService::beallitas() const
{
    SzamlaRiportBeallitas b;
    b.ZaroSor = GetStrDBParamOn(m_db, QStringLiteral("SZLAMEGJ2"), QStringLiteral("Köszönjük hogy nálunk vásárolt!"));
    b.CimzesForma = GetIntDBParamOn(m_db, QStringLiteral("SzlaCimzesForma"), 0);
    b.Cim = GetStrDBParamOn(m_db, QStringLiteral("SzlaCR_qrBase.Title"), QStringLiteral("SZÁMLA"));
    // The switches are on only for the value 1; any other number counts as off. VevoCimBetu below
    // keeps its number instead of becoming a switch.
    b.SzallitoFelkover = GetIntDBParamOn(m_db, QStringLiteral("SzlaCR_QRDBText11.Font.Bold"), 0) == 1;
    b.VevoFelkover = GetIntDBParamOn(m_db, QStringLiteral("SzlaCR_QRDBText12.Font.Bold"), 0) == 1;
    b.VevoCimBetu = GetIntDBParamOn(m_db, QStringLiteral("SzlaCR_QRLabel31.Font.Bold"), 0);
    b.CimKeret = GetIntDBParamOn(m_db, QStringLiteral("SzlaCR_TitleBand1.Frame"), 0) == 1;
    b.CimSzin = unsigned(GetIntDBParamOn(m_db, QStringLiteral("SzlaCR_Eredeti.TitleBand1.Color"), 0xFFFFFF));
    // The order here is the order of the entries in Lablec, and it does not follow the numbers in
    // the names. A caption that is not stored still adds an empty entry, so the others keep their
    // places.
    for (const char *nev : {"SzlaCR_QRLabel1.Caption", "SzlaCR_QRLabel4.Caption", "SzlaCR_QRLabel2.Caption",
                            "SzlaCR_QRLabel5.Caption", "SzlaCR_QRLabel3.Caption"})
        b.Lablec << GetStrDBParamOn(m_db, QString::fromLatin1(nev), QString());
    return b;
}

namespace SzamlaNyomtatas {

// Storno wins when both flags are set. The configured title applies only to an ordinary invoice,
// and an empty one falls back to the standard word.
QString cim(bool storno, bool jovairo, const QString &alap)
{
    if (storno)
        return QStringLiteral("STORNÓSZÁMLA");
    if (jovairo)
        return QStringLiteral("JÓVÁÍRÓ SZÁMLA");
    return alap.isEmpty() ? QStringLiteral("SZÁMLA") : alap;
}

// Joins title, number and buyer: SZÁMLA, 15 and Minta give "SZÁMLA: 15, Minta 1 pld.".
QString nyomtatasiCim(const QString &cim, const QString &szamlaszam, const QString &vevo)
{
    return cim + QStringLiteral(": ") + szamlaszam + QStringLiteral(", ") + vevo + QStringLiteral(" 1 pld.");
}

// Groups an account by eights: 16 characters become 8-8, 20 become 8-8-4, 24 become 8-8-8. The
// length is measured without dashes and blanks, so an account that is already grouped comes out
// the same.
QString bankszamla(const QString &szam)
{
    const QString s = csakSzamjegy(szam);
    // Up to 8 characters there is nothing to split and above 24 no grouping applies; the text is
    // returned as it came, with its own separators.
    if (s.size() <= 8 || s.size() > 24)
        return szam;
    if (s.size() <= 16)
        return s.left(8) + QLatin1Char('-') + s.mid(8);
    return s.left(8) + QLatin1Char('-') + s.mid(8, 8) + QLatin1Char('-') + s.mid(16);
}

// Only an 11-character number is split, as 8-1-2: 12345678242 becomes 12345678-2-42. One with its
// dashes has 13 characters and passes through unchanged.
QString adoszam(const QString &szam)
{
    if (szam.size() != 11)
        return szam;
    return szam.left(8) + QLatin1Char('-') + szam.mid(8, 1) + QLatin1Char('-') + szam.mid(9);
}

// Writes the amount in words, then the currency, then the hundredths if there are any. With
// -1234,50 and HUF the text is "azaz: minusz ", the words for 1234, " HUF" and " 50/100".
QString azaz(Currency osszeg, const QString &penznem)
{
    // The sign is written as a word, so the converter and the remainder below work on an amount
    // that is not negative.
    const Currency abs = osszeg.raw() < 0 ? -osszeg : osszeg;
    QString s = QStringLiteral("azaz: ");
    if (osszeg.raw() < 0)
        s += QStringLiteral("minusz ");
    s += OsszegkonverterStr(abs.truncated()) + QLatin1Char(' ') + penznem;
    // Finer digits are cut off, not rounded: with 10000 raw units to one, a fraction of 0,0599 is
    // 599 raw and gives 5, and 0,0099 gives 0 and prints no fraction.
    const std::int64_t szazad = abs.raw() % Currency::Scale / (Currency::Scale / 100);
    if (szazad >= 1)
        s += QLatin1Char(' ') + QString::number(szazad) + QStringLiteral("/100");
    return s;
}

// Without reverse-charge items the message is returned alone, and vevoAdoszam is not used.
QString megjegyzes(int forditottAdozasu, const QString &vevoAdoszam, const QString &uzenet)
{
    if (forditottAdozasu <= 0)
        return uzenet;
    // The message goes under the reverse-charge line.
    return QStringLiteral("Megjegyzés:  A számla a vevőre átthárított adót tartalmaz a vevő adószáma: ") + vevoAdoszam
        + QLatin1Char('\n') + uzenet;
}

// This text comes from the Szamla section of the ini file, unlike the closing line in beallitas(),
// which is a database parameter.
QString uzenet()
{
    return ReadZimraIni().readString(QStringLiteral("Szamla"), QStringLiteral("uzenet"));
}

// Only types 2 and 3 have a title here; any other type gives an empty text, even for a storno. As
// in cim(), storno is tested before jovairo.
QString haromCim(int tipus, bool storno, bool jovairo)
{
    QString s;
    if (tipus == 2)
        s = QStringLiteral("TÉRÍTÉSI DÍJ KÉSZPÉNZ BEFIZETÉSI ");
    else if (tipus == 3)
        s = QStringLiteral("KÉSZPÉNZ FIZETÉSI ");
    else
        return QString();
    if (storno)
        return s + QStringLiteral(" STORNÓSZÁMLA");
    if (jovairo)
        return s + QStringLiteral(" JÓVÁÍRÓ SZÁMLA");
    return s + QStringLiteral(" SZÁMLA");
}

// Type 2 shows the month of performance, so a date in March 2024 gives "2024. március havi", and
// an invalid date gives an empty text. Other types show the invoice date, and there the label
// stays even when the date is invalid.
QString idoszak(int tipus, const QDate &teljesites, const QDate &kelte)
{
    if (tipus == 2)
        return teljesites.isValid() ? QStringLiteral("%1. %2 havi")
                                          .arg(teljesites.year())
                                          .arg(QLocale(QLocale::Hungarian).monthName(teljesites.month()))
                                    : QString();
    return QStringLiteral("Számla kelte: ")
        + (kelte.isValid() ? kelte.toString(QStringLiteral("yyyy.MM.dd")) : QString());
}

// Type 2 has its own wording; every other type, 3 included, takes the seller and buyer labels. The
// texts are assigned by position, so their order must follow the fields of HaromFeliratok.
HaromFeliratok haromFeliratok(int tipus)
{
    if (tipus == 2)
        return {QStringLiteral("Szolgáltatást igénybevevő:"), QStringLiteral("Intézmény:"),
                QStringLiteral("Szolgáltatás:"), QStringLiteral("Térítési díj"), QStringLiteral("Szolgáltatás díja")};
    return {QStringLiteral("Vevő:"), QStringLiteral("Szállító:"), QStringLiteral("Áru, szolgáltatás:"),
            QStringLiteral("Egységár"), QStringLiteral("Összesen")};
}

} // namespace SzamlaNyomtatas
