/*
 * Works out the consumption unit and the per-capita income of a household and reads and writes the
 * member rows behind them. Members come from a record, a window's snapshot or the household
 * tables; fogyLetszam counts them, fogyasztasiEgyseg turns the counts and the ratios valid on a
 * day into a unit, and egyFoJovedelem divides the total by the unit or by the number of people.
 * SnapshotIras and ParameterIras store the members and the result under the window's keys. Amounts
 * are computed in whole ten-thousandths, and the two field tables keep reading, writing and
 * copying in step.
 */
#include "welfare/model/meanstest/FogyEgysegService.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlParams.h"
#include "platform/data/SqlRun.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <iterator>
#include <tuple>

namespace {

// The positions in this list are repeated in JovMezok, JelzoMezok, KellOszlop and TagOszlopSzam.
// The separator must stay a comma and one blank, because ElozoJovedelmek puts its table prefix in
// by replacing it.
const QString TagOszlopok = QStringLiteral(
    "TagID, ugyfelnev, szulido, jovedelem, kell, Kiskoru, Fogyatek, EgyedulNevel, JovMunkaviszony, JovTarsas, "
    "JovTappenz, JovNyug, JovMugy, JovEgyeb");

bool bit(const QVariant &v)
{
    // NULL counts as false, so a stored member with an empty kell is not counted.
    return !v.isNull() && v.toBool();
}

// The member's incomes and flags, each with its change and its column in TagOszlopok; the
// incomes in the order of the income table's columns. kell stands apart: a refresh keeps it.
template <typename V>
struct Mezo {
    // Pointers to members let one loop handle a field in the member, in the change and in the row.
    // A new income or flag needs an entry in its table and a column in TagOszlopok.
    V FogyTag::*tag;
    std::optional<V> FogyValtozas::*valtozas;
    int oszlop;
};
// ElozoJovedelmek also relies on this order: it reads the columns Income to IncomeOther one after
// the other into these entries.
const Mezo<Currency> JovMezok[] = {
    {&FogyTag::jovedelem, &FogyValtozas::Income, 3},         {&FogyTag::JovMunkaviszony, &FogyValtozas::IncomeWage, 8},
    {&FogyTag::JovTarsas, &FogyValtozas::IncomeBusiness, 9}, {&FogyTag::JovTappenz, &FogyValtozas::IncomeSick, 10},
    {&FogyTag::JovNyug, &FogyValtozas::IncomeRetired, 11},   {&FogyTag::JovMugy, &FogyValtozas::IncomeAutonomy, 12},
    {&FogyTag::JovEgyeb, &FogyValtozas::IncomeOther, 13}};
const Mezo<bool> JelzoMezok[] = {{&FogyTag::Kiskoru, &FogyValtozas::Kiskoru, 5},
                                 {&FogyTag::Fogyatek, &FogyValtozas::Fogyatek, 6},
                                 {&FogyTag::EgyedulNevel, &FogyValtozas::EgyedulNevel, 7}};
// kell is read and written separately, since a loop over the tables must not overwrite it.
const int KellOszlop = 4;
const int TagOszlopSzam = 14;

// Calls f with every entry of both tables.
template <typename F>
void mezonkent(F f)
{
    // The entries have two types, Currency and bool, so f has to be a generic lambda.
    for (const Mezo<Currency> &m : JovMezok)
        f(m);
    for (const Mezo<bool> &m : JelzoMezok)
        f(m);
}

// The changes a row gives: its empty values change nothing.
void valtozasRa(FogyTag &t, const FogyValtozas &v)
{
    // kell is not covered here; a caller that wants it changed must set it itself.
    mezonkent([&](const auto &m) {
        if (v.*m.valtozas)
            t.*m.tag = *(v.*m.valtozas);
    });
}

// A row read with TagOszlopok from position 0.
FogyTag tagSorbol(const Dialect &d, const QSqlQuery &q)
{
    FogyTag t;
    // Columns after the first 14 are ignored, so a query may append its own. taj is not among the
    // columns and stays empty.
    t.TagID = q.value(0).toInt();
    t.ugyfelnev = q.value(1).toString();
    t.szulido = d.dateFromSql(q.value(2));
    t.kell = bit(q.value(KellOszlop));
    for (const Mezo<Currency> &m : JovMezok)
        t.*m.tag = d.currencyFromSql(q.value(m.oszlop));
    for (const Mezo<bool> &m : JelzoMezok)
        t.*m.tag = bit(q.value(m.oszlop));
    return t;
}

QVariantList tagErtekek(const Dialect &d, const FogyTag &t)
{
    // Sized in advance because the values are set by position; the order must match TagOszlopok,
    // as the list is bound directly to an INSERT.
    QVariantList out(TagOszlopSzam);
    out[0] = t.TagID;
    // The name is cut to 50 characters for the table.
    out[1] = t.ugyfelnev.left(50);
    out[2] = d.dateToSql(t.szulido);
    out[KellOszlop] = int(t.kell);
    for (const Mezo<Currency> &m : JovMezok)
        out[m.oszlop] = d.currencyToSql(t.*m.tag);
    for (const Mezo<bool> &m : JelzoMezok)
        out[m.oszlop] = int(t.*m.tag);
    return out;
}

// Divides two raw amounts. The divisor must not be zero; egyFoJovedelem sees to that. The
// numerator is multiplied by the scale because the two scales would otherwise cancel out: 100000 /
// 3 is 1000000000 * 10000 / 30000 = 333333333 raw, that is 33333.3333. The product may not fit
// into 64 bits, hence the wider type.
qint64 osztas(qint64 szamlalo, qint64 nevezo)
{
    // Ten-thousandths of szamlalo / nevezo (both in ten-thousandths), halves away from zero.
    const __int128 n = __int128(szamlalo) * Currency::Scale;
    // The division cuts towards zero and the remainder takes the sign of the numerator, so the
    // rounding below works with absolute values.
    __int128 q = n / nevezo;
    const __int128 r = n % nevezo;
    const __int128 r2 = (r < 0 ? -r : r) * 2;
    const __int128 absNevezo = nevezo < 0 ? -__int128(nevezo) : __int128(nevezo);
    // The direction comes from the signs of the operands, because q may be 0 and have none: -1 raw
    // divided by 2 gives q = 0 and a remainder of exactly half, which becomes -1 raw.
    if (r2 >= absNevezo)
        q += ((n < 0) != (nevezo < 0)) ? -1 : 1;
    return qint64(q);
}

} // namespace

Currency kerekitesParosra(Currency value)
{
    const qint64 raw = value.raw();
    qint64 whole = raw / Currency::Scale;
    const qint64 rest = raw % Currency::Scale;
    const qint64 half = Currency::Scale / 2;
    // Above a half the number moves away from zero, at exactly a half only if it is odd: 2.5
    // becomes 2, 3.5 becomes 4, -2.5 becomes -2 and -3.5 becomes -4. The remainder has the sign of
    // the value, so the negative side needs its own branch.
    if (rest > half || (rest == half && whole % 2 != 0))
        ++whole;
    else if (rest < -half || (rest == -half && whole % 2 != 0))
        --whole;
    return Currency::fromInt(whole);
}

Currency fogyasztasiEgyseg(const std::optional<FogyArany> &arany, const FogyLetszam &l)
{
    // Without ratios the unit is 0, which egyFoJovedelem then takes as 1.
    if (!arany)
        return Currency();
    const FogyArany &a = *arany;
    // The first, the second and each further member of a group by their own ratio.
    const auto csoport = [](int n, Currency elso, Currency masodik, Currency tobbi) {
        // The steps add up: four members give the first ratio, the second and twice the further
        // one, and an empty group gives 0. Three adults at 1, 0.9 and 0.8 make 2.7.
        Currency c;
        if (n >= 1)
            c += elso;
        if (n >= 2)
            c += masodik;
        if (n >= 3)
            c += tobbi * (n - 2);
        return c;
    };
    Currency e = csoport(l.Nagykoru, a.Nagyk1st, a.Nagyk2nd, a.NagykMore);
    e += csoport(l.Kiskoru, a.Kisk1st, a.Kisk2nd, a.KiskMore);
    // The supplement comes on top of the member's own ratio. A member counted in both NagykoruFogy
    // and EgyedulNevel brings it twice.
    e += a.NagykEmelt * (l.NagykoruFogy + l.EgyedulNevel);
    e += a.KiskEmelt * l.KiskoruFogy;
    return e;
}

QString fogyasztasiEgysegSzoveg(Currency egyseg)
{
    QString s = egyseg.toPlainString(4, QLatin1Char('.'));
    // The zeros are dropped first and then a point left at the end: 2.7000 becomes 2.7 and 10.0000
    // becomes 10, as the point stops the loop before the zero of the 10.
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

bool fogyEgysegMod(const QDate &datum, bool kerelem, const QDate &ma)
{
    // For an application the date alone decides. For a grant today must have reached the starting
    // day too, so a grant dated ahead is still computed the old way until then.
    return datum >= FogyEgysegKezdete && (kerelem || ma >= FogyEgysegKezdete);
}

Currency egyFoJovedelem(Currency osszJov, int egyuttlakok, Currency egyseg, bool fogyMod)
{
    // Applies in both modes: without people the result is 0, even if there is a unit.
    if (egyuttlakok <= 0)
        return Currency();
    if (fogyMod) {
        // A zero unit is replaced by 1, which avoids a division by zero and makes the result the
        // whole total. With a unit of 2.7 a total of 270000 gives 100000; the number of people
        // plays no part in it.
        const qint64 nevezo = egyseg.isZero() ? Currency::Scale : egyseg.raw();
        return Currency::fromRaw(osztas(osszJov.raw(), nevezo));
    }
    // The number of people is brought to the same scale as the total: 200000 for three people
    // gives 66666.6667.
    return Currency::fromRaw(osztas(osszJov.raw(), qint64(egyuttlakok) * Currency::Scale));
}

QList<FogyValtozas> valtozasokTagokbol(const QList<FogyTag> &tagok)
{
    QList<FogyValtozas> out;
    for (const FogyTag &t : tagok) {
        FogyValtozas v;
        std::tie(v.UgyfelID, v.ugyfelnev, v.Szulido, v.kell) = std::tie(t.TagID, t.ugyfelnev, t.szulido, t.kell);
        // Every field is set, even when it is zero or false, so the change overwrites all of them
        // when it is applied. taj is not carried over.
        mezonkent([&](const auto &m) { v.*m.valtozas = t.*m.tag; });
        out << v;
    }
    return out;
}

QList<FogyTag> tagokValtozasokbol(const QList<FogyValtozas> &valtozasok)
{
    QList<FogyTag> out;
    for (const FogyValtozas &v : valtozasok) {
        FogyTag t;
        std::tie(t.TagID, t.ugyfelnev, t.szulido) = std::tie(v.UgyfelID, v.ugyfelnev, v.Szulido);
        // A change without kell gives a member who is not counted. It is set here because
        // valtozasRa leaves kell alone.
        t.kell = v.kell.value_or(false);
        valtozasRa(t, v);
        out << t;
    }
    return out;
}

FogyLetszam fogyLetszam(const QList<FogyTag> &tagok)
{
    FogyLetszam l;
    for (const FogyTag &t : tagok) {
        // Members not counted appear in none of the numbers.
        if (!t.kell)
            continue;
        // Each counted member is either a minor or an adult, so Kiskoru and Nagykoru together
        // equal szamoltTagok.
        if (t.Kiskoru) {
            ++l.Kiskoru;
            if (t.Fogyatek)
                ++l.KiskoruFogy;
        } else {
            ++l.Nagykoru;
            if (t.Fogyatek)
                ++l.NagykoruFogy;
        }
        // Counted apart from the age groups: an adult with both flags raises Nagykoru,
        // NagykoruFogy and EgyedulNevel by one each.
        if (t.EgyedulNevel)
            ++l.EgyedulNevel;
    }
    return l;
}

int szamoltTagok(const QList<FogyTag> &tagok)
{
    return int(std::count_if(tagok.begin(), tagok.end(), [](const FogyTag &t) { return t.kell; }));
}

Currency osszJovedelem(const QList<FogyTag> &tagok)
{
    Currency sum;
    for (const FogyTag &t : tagok)
        if (t.kell)
            sum += t.jovedelem;
    // Only the sum is rounded, to a whole amount with halves to even. Two members with 100.5 each
    // give 201, where rounding each of them first would give 200.
    return kerekitesParosra(sum);
}

QString fogyEgysegHiba(int egyuttlakok, const FogyLetszam &l, bool fogyMod)
{
    // Checked in both modes and before everything else; an empty text at the end means that there
    // is no error.
    if (egyuttlakok == 0)
        return QStringLiteral("Nincs megadva az együttlakók száma!");
    // The numbers below only enter the consumption unit, so they do not matter in the other mode.
    if (!fogyMod)
        return QString();
    if (l.NagykoruFogy > l.Nagykoru || l.KiskoruFogy > l.Kiskoru)
        return QStringLiteral("A fogyatékosok száma nem lehet nagyobb mint a lakók száma!");
    // Equality is an error too: one such member in a household of one is refused. The test for 0
    // keeps an empty household, where 0 >= 0 would hold, from being reported here.
    if (l.EgyedulNevel != 0 && l.EgyedulNevel >= l.Nagykoru + l.Kiskoru)
        return QStringLiteral("A Gyermeket egyedül nevelők száma nem lehet nagyobb mint a lakók száma!");
    return QString();
}

QStringList fogyEgysegMegjegyzes(const FogyEredmeny &e, const QString &osszegzes, const QDate &ma)
{
    QStringList lines;
    lines << QStringLiteral("Segély számítás dátuma: ") + ma.toString(QStringLiteral("yyyy.MM.dd"));
    // The counts and the unit are listed only when the result was computed with them.
    if (e.FogyMod) {
        lines << QStringLiteral("Nagykorúak száma: ") + QString::number(e.Letszam.Nagykoru)
              << QStringLiteral("Kiskorúak száma: ") + QString::number(e.Letszam.Kiskoru)
              << QStringLiteral("Nagykorú fogyatékos vagy magasabb összegű családi pótlékban részesülők száma: ")
                + QString::number(e.Letszam.NagykoruFogy)
              << QStringLiteral("Kiskorú magasabb összegű családi pótlékban részesülők száma: ")
                + QString::number(e.Letszam.KiskoruFogy)
              << QStringLiteral("Gyermeküket egyedül nevelők száma: ") + QString::number(e.Letszam.EgyedulNevel)
              << QStringLiteral("Fogyasztási egység:") + fogyasztasiEgysegSzoveg(e.Egyseg);
    }
    // The summary is added as one entry, although the text from fogyOsszegzes may contain line
    // breaks of its own.
    lines << QStringLiteral("Össz jövedelem: ") + e.OsszJov.format()
          << QStringLiteral("Együttlakók: ") + QString::number(e.Egyuttlakok)
          << QStringLiteral("Egy fő jöv: ") + e.EgyFoJov.format() << osszegzes;
    return lines;
}

bool megjegyzesKapcsolo(const QString &lftCalc2Txt)
{
    // An empty setting counts as switched on; any text other than "1" switches it off.
    return lftCalc2Txt.isEmpty() || lftCalc2Txt == u"1";
}

bool kellMegjegyzes(const QString &lftCalc2Txt, bool irodaiBeallitas)
{
    // The office setting can only add the note, not suppress it when the other switch is on.
    return megjegyzesKapcsolo(lftCalc2Txt) || irodaiBeallitas;
}

QString fogyOsszegzes(const QString &nev, const QDate &datum, int ugyfelId, const QList<FogyTag> &tagok)
{
    QString s = QStringLiteral(" Név: ") + nev + QStringLiteral(" Dátum: ")
        + datum.toString(QStringLiteral("yyyy.MM.dd"));
    // Decided by the whole list, not by the counted members.
    if (tagok.isEmpty())
        return s + QStringLiteral(" Az ügyfél háztartásának nincsenek tagjai.");
    s += QStringLiteral(" Az ügyfél háztartásának tagja(i):");
    // The client and the members not counted are skipped, so the heading may stand without names
    // under it.
    for (const FogyTag &t : tagok)
        if (t.kell && t.TagID != ugyfelId)
            s += QStringLiteral("\n    ") + t.ugyfelnev;
    return s;
}

QString fogyAranyHianyUzenet(const QDate &datum)
{
    return QStringLiteral("Nincs %1 napon érvényes fogyasztási egység arányszám. Vegye fel az arányszámokat a "
                          "\"Arányszámok fogyasztási egység számításhoz\" ablakban!")
        .arg(datum.toString(QStringLiteral("yyyy.MM.dd")));
}

void lftParameterIras(const QSqlDatabase &db, qint64 handle, const QVariantList &szamok, const FogyLetszam &l,
                      Currency egyseg)
{
    runInTransaction(db, [&] {
        // Each handle keeps a single row. Deleting in the same transaction as the insert means
        // that a failure leaves the earlier row in place.
        runStatement(db, QStringLiteral("DELETE FROM EllLftParameter WHERE Handle = ?"), {handle});
        // szamok must hold exactly ten values, for OsszJov to Alaposszeg in this order; with the
        // handle, the five counts and the unit they fill the 17 marks. Both record keys stay NULL,
        // and the unit is stored as text.
        runStatement(db,
                     QStringLiteral("INSERT INTO EllLftParameter (FelvetelID, KerelemID, OsszJov, Eggyuttlakok, "
                                    "ElismertKOltseg, Lakasnagysag, szorzo, alsohatar, felsohatar, TamogatasMerteke, "
                                    "szorzo2, Alaposszeg, Handle, Nagykoru, KisKoru, NagyKoruFogy, KisKoruFogy, "
                                    "EgyedulNeveli, FogyasztasiEgyseg) VALUES (NULL, NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                    "?, ?, ?, ?, ?, ?, ?, ?)"),
                     szamok
                         + QVariantList{handle, l.Nagykoru, l.Kiskoru, l.NagykoruFogy, l.KiskoruFogy, l.EgyedulNevel,
                                        fogyasztasiEgysegSzoveg(egyseg)});
    });
}

FogyEgysegService::FogyEgysegService(const QSqlDatabase &db)
    : m_db(db)
{
}

std::optional<FogyArany> FogyEgysegService::Arany(const QDate &datum) const
{
    const Dialect &d = Dialect::of(m_db);
    // Takes the newest set of ratios that has come into force. The limit is the end of the day, so
    // a set dated on the day itself counts whatever its time.
    QSqlQuery q = runStatement(
        m_db,
        d.limit(QStringLiteral("SELECT ID, Ervenyes, Nagyk1st, Nagyk2nd, NagykMore, Kisk1st, Kisk2nd, KiskMore, "
                               "NagykEmelt, KiskEmelt, First FROM EllFogyArany WHERE Ervenyes <= ? "
                               "ORDER BY Ervenyes DESC"),
                1),
        {d.dateTimeToSql(QDateTime(datum, QTime(23, 59, 59)))});
    if (!q.next())
        return std::nullopt;
    FogyArany a;
    a.ID = q.value(0).toInt();
    a.Ervenyes = d.dateFromSql(q.value(1));
    // In the order of columns 2 to 9 of the query; First follows at 10.
    Currency *fields[] = {&a.Nagyk1st, &a.Nagyk2nd, &a.NagykMore,  &a.Kisk1st,
                          &a.Kisk2nd,  &a.KiskMore, &a.NagykEmelt, &a.KiskEmelt};
    for (int i = 0; i < 8; ++i)
        *fields[i] = d.currencyFromSql(q.value(2 + i));
    a.First = bit(q.value(10));
    return a;
}

QString FogyEgysegService::UgyfelNev(int ugyfelId) const
{
    return runScalar(m_db, QStringLiteral("SELECT UgyfelNev FROM SzeUgyfel WHERE UgyfelID = ?"), {ugyfelId}).toString();
}

QVariant FogyEgysegService::KerelemUgyfel(int kerelemId) const
{
    return runScalar(m_db, QStringLiteral("SELECT UgyfelID FROM EllKerelem WHERE KerelemID = ?"), {kerelemId});
}

QVariant FogyEgysegService::FelvetelUgyfel(int felvetelId) const
{
    return runScalar(m_db, QStringLiteral("SELECT UgyfelID FROM EllFelvetel WHERE FelvetelID = ?"), {felvetelId});
}

bool FogyEgysegService::KapcsolodoTamogatas(int kerelemId) const
{
    // The constant 1 is never NULL, so a NULL result can only mean that no grant belongs to the
    // application.
    return !runScalar(m_db, Dialect::of(m_db).limit(QStringLiteral("SELECT 1 FROM EllFelvetel WHERE KerelemID = ?"), 1),
                      {kerelemId})
                .isNull();
}

FogyHaztartas FogyEgysegService::Haztartas(int ugyfelId, const QDate &datum) const
{
    const Dialect &d = Dialect::of(m_db);
    FogyHaztartas h;
    QSqlQuery q = runStatement(
        m_db,
        QStringLiteral("SELECT H.Alapterulet, H.Egyuttlakok, H.GyermekekSzama FROM SzeHaztartas H "
                       "WHERE H.HaztartasID = (SELECT T.HaztartasID FROM SzeTag T WHERE "
                       "T.TagID = ?)"),
        {ugyfelId});
    // Without a household van stays false and the caller can tell that from an empty floor area.
    if (q.next()) {
        h.van = true;
        h.Lakasnagysag = q.value(0);
        h.Egyuttlakok = q.value(1).toInt();
        h.Gyermekek = q.value(2).toInt();
    }
    // Releases the first result before the next statement runs on the same connection.
    q.finish();
    // Adds up every income row of every member valid at the start of the day, including several
    // rows of one person. An open end is valid without limit, and a row ending at midnight of that
    // day still counts.
    h.OsszJovedelem = d.currencyFromSql(runScalar(
        m_db,
        QStringLiteral("SELECT SUM(J.Jovedelem) FROM SzeUgyfelJovedelem J JOIN SzeTag T ON T.TagID = J.UgyfelID "
                       "WHERE T.HaztartasID = (SELECT T2.HaztartasID FROM SzeTag T2 WHERE T2.TagID = ?) "
                       "AND J.ErvenyessegKezdete <= ? AND (J.ErvenyessegVege IS NULL OR J.ErvenyessegVege >= ?)"),
        {ugyfelId, d.dateTimeToSql(QDateTime(datum, QTime(0, 0))), d.dateTimeToSql(QDateTime(datum, QTime(0, 0)))}));
    return h;
}

std::optional<FogyParameter> FogyEgysegService::LegutobbiParameter(bool kerelem, int kulcs) const
{
    const Dialect &d = Dialect::of(m_db);
    // The highest ID is the last one stored. Rows written by lftParameterIras have no record key
    // and are not found here until they are given one. The column name put in is one of two fixed
    // texts.
    QSqlQuery q = runStatement(
        m_db,
        d.limit(QStringLiteral("SELECT OsszJov, Eggyuttlakok, Nagykoru, KisKoru, NagyKoruFogy, KisKoruFogy, "
                               "EgyedulNeveli, FogyasztasiEgyseg FROM EllLftParameter WHERE %1 = ? "
                               "ORDER BY EllLftParameterID DESC")
                    .arg(kerelem ? QStringLiteral("KerelemID") : QStringLiteral("FelvetelID")),
                1),
        {kulcs});
    if (!q.next())
        return std::nullopt;
    FogyParameter p;
    p.OsszJov = d.currencyFromSql(q.value(0));
    p.Eggyuttlakok = q.value(1).toInt();
    p.Letszam.Nagykoru = q.value(2).toInt();
    p.Letszam.Kiskoru = q.value(3).toInt();
    p.Letszam.NagykoruFogy = q.value(4).toInt();
    p.Letszam.KiskoruFogy = q.value(5).toInt();
    p.Letszam.EgyedulNevel = q.value(6).toInt();
    // The unit is stored as text. If it cannot be read it becomes 0, which egyFoJovedelem treats
    // as 1.
    p.Egyseg = Currency::parse(q.value(7).toString()).value_or(Currency());
    return p;
}

QList<FogyTag> FogyEgysegService::tagok(const QString &sql, const QVariantList &binds) const
{
    const Dialect &d = Dialect::of(m_db);
    QList<FogyTag> out;
    QSqlQuery q = runStatement(m_db, sql, binds);
    QSet<int> seen;
    while (q.next()) {
        FogyTag t = tagSorbol(d, q);
        // The first row of a person wins, so the ORDER BY of the given SQL decides which one is
        // kept.
        if (seen.contains(t.TagID))
            continue;
        seen.insert(t.TagID);
        out << t;
    }
    return out;
}

QList<FogyTag> FogyEgysegService::SnapshotTagok(qint64 snapshot, int honap) const
{
    const Dialect &d = Dialect::of(m_db);
    // A snapshot may hold several months side by side; only the rows of this one are read.
    return tagok(QStringLiteral("SELECT %1 FROM EllLftTtlak WHERE TempTable = ? AND EloirasDatum = ? ORDER BY %2, ID")
                     .arg(TagOszlopok, d.collateHu(QStringLiteral("ugyfelnev"))),
                 {snapshot, honap});
}

QList<FogyTag> FogyEgysegService::KezdoTagok(int ugyfelId, bool kerelem, int kulcs, qint64 snapshot,
                                             const QDate &datum) const
{
    const Dialect &d = Dialect::of(m_db);
    const int honap = eloirasHonap(datum);
    // Without a saved record, or when the record has no rows for the month, the list is built from
    // the household further down.
    if (kulcs > 0) {
        const QString keyColumn = kerelem ? QStringLiteral("KerelemID") : QStringLiteral("FelvetelID");
        const bool vanHonap = !runScalar(m_db,
                                         d.limit(QStringLiteral("SELECT 1 FROM EllLftUgyfelParam WHERE %1 = ? AND "
                                                                "EloirasDatum = ?")
                                                     .arg(keyColumn),
                                                 1),
                                         {kulcs, honap})
                                   .isNull();
        // The record's table only tells that the month exists; the rows of a grant come from the
        // window's snapshot. The snapshot must therefore have been filled before, otherwise the
        // list is empty.
        if (vanHonap && !kerelem)
            return SnapshotTagok(snapshot, honap);
        // An application is read straight from the record's rows, and the snapshot is not used.
        if (vanHonap && kerelem)
            return tagok(QStringLiteral("SELECT %1 FROM EllLftUgyfelParam WHERE KerelemID = ? AND EloirasDatum = ? "
                                        "ORDER BY %2, ID")
                             .arg(TagOszlopok, d.collateHu(QStringLiteral("ugyfelnev"))),
                         {kulcs, honap});
    }
    // The household with the incomes valid now; minors by their birth date.
    const QDateTime most = QDateTime::currentDateTime();
    QList<FogyTag> out;
    // Takes one income per member, the one that started last among those valid now. Its two
    // question marks stand in the select list, so the two times are bound before the client.
    const QString jovedelem = d.limit(QStringLiteral("SELECT J.Jovedelem FROM SzeUgyfelJovedelem J WHERE J.UgyfelID = "
                                                     "T.TagID AND J.ErvenyessegKezdete <= ? AND (J.ErvenyessegVege IS "
                                                     "NULL OR J.ErvenyessegVege >= ?) ORDER BY J.ErvenyessegKezdete "
                                                     "DESC, J.ID DESC"),
                                      1);
    QSqlQuery q = runStatement(m_db,
                               QStringLiteral("SELECT T.TagID, U.UgyfelNev, U.szulido, U.tajszam, (%1) FROM SzeTag T "
                                              "JOIN SzeUgyfel U ON U.UgyfelID = T.TagID WHERE T.HaztartasID = (SELECT "
                                              "T2.HaztartasID FROM SzeTag T2 WHERE T2.TagID = ?) ORDER BY %2")
                                   .arg(jovedelem, d.collateHu(QStringLiteral("U.UgyfelNev"))),
                               {d.dateTimeToSql(most), d.dateTimeToSql(most), ugyfelId});
    // Someone born exactly on the limit is already an adult: for 2024.05.10 the limit is
    // 2006.05.10, and only births from 2006.05.11 on are minors. The age is taken on the given
    // day, while the incomes are those valid now.
    const QDate hatar = datum.addYears(-18);
    while (q.next()) {
        FogyTag t;
        t.TagID = q.value(0).toInt();
        t.ugyfelnev = q.value(1).toString();
        t.szulido = d.dateFromSql(q.value(2));
        t.taj = q.value(3).toString();
        t.jovedelem = d.currencyFromSql(q.value(4));
        // A member without a valid birth date is taken as an adult.
        t.Kiskoru = t.szulido.isValid() && t.szulido > hatar;
        out << t;
    }
    return out;
}

QList<FogyTag> FogyEgysegService::FrissitettTagok(int ugyfelId, qint64 snapshot,
                                                  const QList<FogyValtozas> *valtozasok) const
{
    const Dialect &d = Dialect::of(m_db);
    // The latest snapshot row of each member.
    QHash<int, FogyTag> pillanat;
    // Without a snapshot key every member is treated as new.
    if (snapshot > 0) {
        QSqlQuery s = runStatement(
            m_db,
            QStringLiteral("SELECT %1 FROM EllLftTtlak WHERE TempTable = ? ORDER BY EloirasDatum, ID").arg(TagOszlopok),
            {snapshot});
        while (s.next()) {
            const FogyTag t = tagSorbol(d, s);
            // The rows come in ascending order of month and ID, and a later insert replaces the
            // earlier one, so the last row of each person remains.
            pillanat.insert(t.TagID, t);
        }
    }
    QList<FogyTag> out;
    QSqlQuery q = runStatement(m_db,
                               QStringLiteral("SELECT T.TagID, U.UgyfelNev, U.szulido, U.tajszam, R.MEGNEVEZES "
                                              "FROM SzeTag T JOIN SzeUgyfel U ON U.UgyfelID = T.TagID "
                                              "LEFT JOIN SzeRokoniAg R ON R.ID = T.RokoniAgID "
                                              "WHERE T.HaztartasID = (SELECT T2.HaztartasID FROM SzeTag T2 WHERE "
                                              "T2.TagID = ?) ORDER BY %1")
                                   .arg(d.collateHu(QStringLiteral("U.UgyfelNev"))),
                               {ugyfelId});
    while (q.next()) {
        FogyTag t;
        const int id = q.value(0).toInt();
        // A known member keeps the incomes, flags and counted mark of the snapshot; a new one
        // starts as counted. People in the snapshot who have left the household do not come back,
        // as the loop runs over the present members.
        if (pillanat.contains(id))
            t = pillanat.value(id);
        else
            t.kell = true;
        t.TagID = id;
        // Name, birth date and taj always come from the client's data and replace what the
        // snapshot held.
        t.ugyfelnev = q.value(1).toString();
        t.szulido = d.dateFromSql(q.value(2));
        t.taj = q.value(3).toString();
        // Here the relationship decides, not the birth date as in KezdoTagok, and it overrides the
        // flag of the snapshot.
        t.Kiskoru = q.value(4).toString() == u"gyermek";
        // Applied last, so that the caller's changes win over both the snapshot and the
        // relationship. Their kell is ignored.
        if (valtozasok) {
            for (const FogyValtozas &v : *valtozasok)
                if (v.UgyfelID == id)
                    valtozasRa(t, v);
        }
        out << t;
    }
    return out;
}

void FogyEgysegService::ElozoJovedelmek(QList<FogyTag> &tagok) const
{
    if (tagok.isEmpty())
        return;
    const Dialect &d = Dialect::of(m_db);
    // Each member's latest row of both tables, read for all members at once: the latest row's
    // key per member by its index, then the rows by their keys.
    QVariantList ids;
    for (const FogyTag &t : tagok) {
        // Each person is asked for once; the number of marks in the IN list must equal the number
        // of binds.
        if (!ids.contains(t.TagID))
            ids << t.TagID;
    }
    const QString tagLista = bindMarks(ids.size());
    // For each person the month of the row and the row itself; the month is needed to compare the
    // two sources.
    QHash<int, std::pair<int, FogyTag>> param;
    {
        QSqlQuery q = runStatement(
            m_db,
            QStringLiteral("SELECT %1, P.EloirasDatum FROM (SELECT (%2) AS UtolsoID FROM SzeUgyfel U WHERE "
                           "U.UgyfelID IN (%3)) L JOIN EllLftUgyfelParam P ON P.ID = L.UtolsoID")
                .arg(QStringLiteral("P.") + QString(TagOszlopok).replace(QStringLiteral(", "), QStringLiteral(", P.")),
                     d.limit(QStringLiteral("SELECT P2.ID FROM EllLftUgyfelParam P2 WHERE P2.TagID = U.UgyfelID "
                                            "ORDER BY P2.EloirasDatum DESC, P2.ID DESC"),
                             1),
                     tagLista),
            ids);
        while (q.next()) {
            const FogyTag t = tagSorbol(d, q);
            // Position 14 is the month, appended after the 14 columns of TagOszlopok.
            param.insert(t.TagID, {q.value(14).toInt(), t});
        }
    }
    QHash<int, std::pair<int, FogyTag>> jov;
    {
        // The inner query finds the ID of each member's latest row and the join fetches it. A
        // member without a row gets a NULL ID and drops out of the join.
        QSqlQuery q = runStatement(
            m_db,
            QStringLiteral("SELECT J.UgyfelID, J.JoinDate, J.Income, J.IncomeWage, J.IncomeBusiness, J.IncomeSick, "
                           "J.IncomeRetired, J.IncomeAutonomy, J.IncomeOther FROM (SELECT (%1) AS UtolsoID FROM "
                           "SzeUgyfel U WHERE U.UgyfelID IN (%2)) L JOIN SzeUgyfelJov J ON J.ID = L.UtolsoID")
                .arg(d.limit(QStringLiteral("SELECT J2.ID FROM SzeUgyfelJov J2 WHERE J2.UgyfelID = U.UgyfelID "
                                            "ORDER BY J2.JoinDate DESC, J2.ID DESC"),
                             1),
                     tagLista),
            ids);
        while (q.next()) {
            FogyTag j;
            // Relies on the SELECT listing the incomes from position 2 in the order of JovMezok.
            for (int i = 0; i < int(std::size(JovMezok)); ++i)
                j.*JovMezok[i].tag = d.currencyFromSql(q.value(2 + i));
            // The date is reduced to its month so that it can be compared with EloirasDatum.
            jov.insert(q.value(0).toInt(), {eloirasHonap(d.dateFromSql(q.value(1))), j});
        }
    }
    for (FogyTag &t : tagok) {
        const auto p = param.constFind(t.TagID);
        const auto j = jov.constFind(t.TagID);
        const FogyTag *forras = nullptr;
        // The later month wins. In the same month the row of EllLftUgyfelParam is taken.
        if (p != param.cend() && (j == jov.cend() || p->first >= j->first))
            forras = &p->second;
        else if (j != jov.cend())
            forras = &j->second;
        // A member found in neither table keeps the present values.
        if (!forras)
            continue;
        // Copies the incomes and the three flags; the name, the birth date, taj and kell stay as
        // they are.
        mezonkent([&](const auto &m) { t.*m.tag = forras->*m.tag; });
    }
}

void FogyEgysegService::SnapshotIras(qint64 snapshot, const QDate &datum, const QList<FogyTag> &tagok) const
{
    // Without a window key there is nothing to write to.
    if (snapshot <= 0)
        return;
    const Dialect &d = Dialect::of(m_db);
    const int honap = eloirasHonap(datum);
    runInTransaction(m_db, [&] {
        // The record keys must be read before the delete, which may remove the only rows that hold
        // them. They go into the new rows again, and stay NULL if the snapshot had none.
        QVariant felvetel, kerelem;
        {
            QSqlQuery q = runStatement(
                m_db, d.limit(QStringLiteral("SELECT FelvetelID, KerelemID FROM EllLftTtlak WHERE TempTable = ?"), 1),
                {snapshot});
            if (q.next()) {
                felvetel = q.value(0).toInt() > 0 ? q.value(0) : QVariant();
                kerelem = q.value(1).toInt() > 0 ? q.value(1) : QVariant();
            }
        }
        // Only this month is replaced; the other months of the snapshot stay. An empty member list
        // therefore clears the month.
        runStatement(m_db, QStringLiteral("DELETE FROM EllLftTtlak WHERE TempTable = ? AND EloirasDatum = ?"),
                     {snapshot, honap});
        // Four leading values and the 14 of tagErtekek make up the 18 marks.
        const QString sql = QStringLiteral(
                                "INSERT INTO EllLftTtlak (TempTable, FelvetelID, KerelemID, EloirasDatum, %1) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                .arg(TagOszlopok);
        for (const FogyTag &t : tagok)
            runStatement(m_db, sql, QVariantList{snapshot, felvetel, kerelem, honap} + tagErtekek(d, t));
    });
}

void FogyEgysegService::ParameterIras(qint64 handle, const FogyEredmeny &e) const
{
    const Dialect &d = Dialect::of(m_db);
    // The ten values that lftParameterIras expects: only the total and the number of people come
    // from the result, the next five are zero and the last three NULL.
    lftParameterIras(m_db, handle,
                     {d.currencyToSql(e.OsszJov), e.Egyuttlakok, d.currencyToSql(Currency()), 0, 0, 0, 0, QVariant(),
                      QVariant(), QVariant()},
                     e.Letszam, e.Egyseg);
}
