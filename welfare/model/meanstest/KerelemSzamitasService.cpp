/*
 * Works out how the income and the amount of an application are calculated, and keeps or drops the
 * rows recorded on the way. The settings read by Forma are the inputs of ModszerValasztas and
 * SzamoltAllapot; the bands read by JovSavok go, in their query order, to JovSavValasztas, whose
 * choice JovSavSzoveg turns into text. Calculation rows start out under a handle with no
 * application or grant key. LftEgyfoJov reads such a row, and then Kotes ties the rows to an
 * application or Elvetes deletes them, so LftEgyfoJov has to run before either.
 */
#include "welfare/model/meanstest/KerelemSzamitasService.h"

#include "welfare/model/meanstest/FogyEgysegService.h"
#include "welfare/model/catalogue/JovedelemSavokService.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>

namespace KerelemSzamitas {

// The order of the tests matters: the two forms with szamolasTip 1 win whatever jovSzamolas is,
// and szamolasTip 2 must be tried before the plain jovSzamolas cases, which would otherwise hide
// the bands. A jovSzamolas other than 0 or 1 falls through to no income and no amount, even with
// szamolasTip 2.
Modszer ModszerValasztas(int ellFormaID, int jovSzamolas, int szamolasTip)
{
    using J = JovSzamolasEnum;
    using O = OsszegSzamolasEnum;
    if ((ellFormaID == 5001 || ellFormaID == 5002) && szamolasTip == 1)
        return {O::LFTKeplet, J::SemmiJov};
    if (jovSzamolas == 0 && szamolasTip == 2)
        return {O::JovSavok, J::EgyFoJov};
    if (jovSzamolas == 1 && szamolasTip == 2)
        return {O::JovSavok, J::FogyEgysegJov};
    if (jovSzamolas == 0)
        return {O::Semmi, J::EgyFoJov};
    if (jovSzamolas == 1)
        return {O::Semmi, J::FogyEgysegJov};
    return {O::Semmi, J::SemmiJov};
}

// "N" needs all of it: a new record, an amount that is present and exactly zero, and payment "P".
// An amount that is missing is not a zero and gives "E".
QString SzamoltAllapot(bool uj, const std::optional<Currency> &osszeg, const QString &fizetes)
{
    if (uj && osszeg && osszeg->isZero() && fizetes == QLatin1String("P"))
        return QStringLiteral("N");
    return QStringLiteral("E");
}

QString HianyzoMezoUzenet(const QString &felirat)
{
    return QStringLiteral("Jövedelem és összeg számítás előtt adja meg az alábbi mezőt: \"%1\".").arg(felirat);
}

QString MegjegyzesHozzafuzve(const QString &elozo, const QStringList &sorok)
{
    return elozo + QLatin1Char(' ') + sorok.join(QLatin1Char('\n'));
}

// Returns nothing when no band fits. Since the last match wins, the order of savok is part of the
// rule.
std::optional<JovSavSor> JovSavValasztas(const QList<JovSavSor> &savok, Currency egyfoJov, const QVariant &jogallas)
{
    std::optional<JovSavSor> nyertes;
    for (const JovSavSor &s : savok) {
        const Currency max = s.JovSavMax.value_or(JovSavFelsoHatarNelkul);
        // Both limits are inclusive: with unconditional bands 0 to 100 and 100 to 200, an income
        // of 100 fits both and the one later in the list is returned.
        if (egyfoJov < s.JovSavMin || egyfoJov > max)
            continue;
        // A NULL or 0 condition admits everybody; any other value needs a jogallas that is given
        // and equal to it.
        const bool feltetelNelkul = s.PlusFeltetel.isNull() || s.PlusFeltetel.toInt() == 0;
        if (!feltetelNelkul && (jogallas.isNull() || jogallas.toInt() != s.PlusFeltetel.toInt()))
            continue;
        // Read to the end: a later match replaces an earlier one.
        nyertes = s;
    }
    return nyertes;
}

QString OsszegSzoveg(Currency c)
{
    if (c.raw() % Currency::Scale == 0)
        return QString::number(c.truncated());
    // Four decimals with the trailing zeros cut: 12.5 becomes "12,5000" and then "12,5". Whole
    // values have already returned, so a non-zero decimal stops the loop before it reaches the
    // comma.
    QString s = c.toPlainString(4, QLatin1Char(','));
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    return s;
}

// A band from 0 to 28500 with an upper percentage of 100 reads "0 - 28500(100%)". Without an upper
// limit nothing is put in its place after the dash.
QString JovSavSzoveg(const JovSavSor &sav)
{
    QString s = OsszegSzoveg(sav.JovSavMin);
    if (sav.JovSavSzazalekMin)
        s += QStringLiteral("(%1%)").arg(OsszegSzoveg(*sav.JovSavSzazalekMin));
    s += QStringLiteral(" - ");
    if (sav.JovSavMax)
        s += OsszegSzoveg(*sav.JovSavMax);
    if (sav.JovSavSzazalekMax)
        s += QStringLiteral("(%1%)").arg(OsszegSzoveg(*sav.JovSavSzazalekMax));
    return s;
}

QString JovSavMegerosites(Currency egyfoJov, const QString &savSzoveg, const std::optional<Currency> &osszeg)
{
    return QStringLiteral("Egy főre eső jövedelem: ") + OsszegSzoveg(egyfoJov) + QLatin1Char('\r')
        + QStringLiteral("Jövedelem határ: ") + savSzoveg + QLatin1Char('\r') + QStringLiteral("A számolt összeg:")
        + (osszeg ? OsszegSzoveg(*osszeg) : QString());
}

Szamitas::Szamitas(const QSqlDatabase &db)
    : m_db(db)
{
}

FormaBeallitas Szamitas::Forma(const QVariant &ellFormaID) const
{
    FormaBeallitas f;
    if (ellFormaID.isNull())
        return f;
    QSqlQuery q = runStatement(
        m_db, QStringLiteral("SELECT JovSzamolas, SzamolasTip, Fizetes FROM EllForma WHERE EllFormaID = ?"),
        {ellFormaID});
    if (!q.next())
        return f;
    f.talalt = true;
    // NULL has to be told apart from 0, because toInt would make it 0 and ModszerValasztas would
    // then choose the per-head income; 2 leads to no income method.
    f.JovSzamolas = q.value(0).isNull() ? 2 : q.value(0).toInt();
    f.SzamolasTip = q.value(1).toInt();
    f.Fizetes = q.value(2).toString().trimmed();
    return f;
}

QVariant Szamitas::Haztartas(const QVariant &ugyfelID) const
{
    if (ugyfelID.isNull())
        return {};
    return runScalar(m_db,
                     Dialect::of(m_db).limit(QStringLiteral("SELECT T.HaztartasID FROM SzeTag T WHERE T.TagID = ?"), 1),
                     {ugyfelID});
}

QVariant Szamitas::Csalad(const QVariant &ugyfelID) const
{
    if (ugyfelID.isNull())
        return {};
    return runScalar(
        m_db, Dialect::of(m_db).limit(QStringLiteral("SELECT T.CsaladID FROM SzeCsaladTag T WHERE T.UgyfelID = ?"), 1),
        {ugyfelID});
}

// The sort order decides which band JovSavValasztas returns when several match: higher conditions
// come first, NULL conditions last, and within one condition the lower limits ascend.
QList<JovSavSor> Szamitas::JovSavok(int ellFormaID) const
{
    const Dialect &d = Dialect::of(m_db);
    // An empty condition sorts last on both engines (PostgreSQL puts NULLs first when descending).
    QSqlQuery q = runStatement(
        m_db,
        QStringLiteral("SELECT JovSavMin, JovSavSzazalekMin, JovSavMax, JovSavSzazalekMax, Osszeg, JogcimOsszegSet, "
                       "PlusFeltetel FROM TTEgyfoJovSavok WHERE EllformaID = ? "
                       "ORDER BY CASE WHEN PlusFeltetel IS NULL THEN 1 ELSE 0 END, PlusFeltetel DESC, JovSavMin, ID"),
        {ellFormaID});
    // Keeps NULL apart from zero, so that a missing upper limit stays open and a missing amount
    // stays missing.
    const auto penz = [&](int i) -> std::optional<Currency> {
        if (q.value(i).isNull())
            return std::nullopt;
        return d.currencyFromSql(q.value(i));
    };
    QList<JovSavSor> out;
    while (q.next()) {
        JovSavSor s;
        s.JovSavMin = d.currencyFromSql(q.value(0));
        s.JovSavSzazalekMin = penz(1);
        s.JovSavMax = penz(2);
        s.JovSavSzazalekMax = penz(3);
        s.Osszeg = penz(4);
        s.JogcimOsszegSet = !q.value(5).isNull() && q.value(5).toInt() != 0;
        s.PlusFeltetel = q.value(6);
        out << s;
    }
    return out;
}

// The amount in force on the day is the one with the latest Kezdete not after it. The bound is the
// day's last second, so an amount that starts during that day already counts.
std::optional<Currency> Szamitas::JogcimOsszeg(const QVariant &jogcimID, const QDate &datum) const
{
    if (jogcimID.isNull() || !datum.isValid())
        return std::nullopt;
    const Dialect &d = Dialect::of(m_db);
    const QVariant v = runScalar(
        m_db,
        d.limit(QStringLiteral("SELECT Osszeg FROM EllJogcimOsszeg WHERE JogcimID = ? AND Kezdete <= ? "
                               "ORDER BY Kezdete DESC"),
                1),
        {jogcimID, d.dateTimeToSql(QDateTime(datum, QTime(23, 59, 59)))});
    if (v.isNull())
        return std::nullopt;
    return d.currencyFromSql(v);
}

// Takes the newest row of the instance that is not yet tied to an application or grant; no row or
// a NULL total gives no value.
std::optional<Currency> Szamitas::LftEgyfoJov(qint64 peldany) const
{
    const Dialect &d = Dialect::of(m_db);
    QSqlQuery q = runStatement(
        m_db,
        d.limit(QStringLiteral("SELECT OsszJov, FogyasztasiEgyseg FROM EllLftParameter WHERE Handle = ? "
                               "AND FelvetelID IS NULL AND KerelemID IS NULL ORDER BY EllLftParameterID DESC"),
                1),
        {peldany});
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    const Currency ossz = d.currencyFromSql(q.value(0));
    const std::optional<Currency> egyseg = Currency::parse(q.value(1).toString());
    // A unit of 0 (or none) divides as 1, as the dialog does.
    if (!egyseg || egyseg->raw() <= 0)
        return kerekitesParosra(ossz);
    // The exact quotient to a whole number, halves to the even neighbour.
    const bool negativ = ossz.raw() < 0;
    // The division runs on the magnitude and the sign is put back at the end, so negative totals
    // round like positive ones.
    const qint64 szamlalo = negativ ? -ossz.raw() : ossz.raw();
    const qint64 nevezo = egyseg->raw();
    // Both raw values carry the same scale, so it cancels out and the quotient is in whole units.
    // A total of 100001 over a unit of 2 leaves exactly half, and the even 50000 stays; 100003
    // gives 50001 and a half, which goes up to 50002.
    qint64 egesz = szamlalo / nevezo;
    const qint64 maradek = szamlalo % nevezo;
    if (2 * maradek > nevezo || (2 * maradek == nevezo && egesz % 2 != 0))
        ++egesz;
    return Currency::fromInt(negativ ? -egesz : egesz);
}

bool Szamitas::VanFelvetel(int kerelemID) const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM EllFelvetel WHERE KerelemID = ?"), {kerelemID}).toInt()
        > 0;
}

// The two tables are keyed by different handles: the calculation by peldany, the income rows by
// ablak. The NULL tests keep rows that already belong to an application or grant from being moved,
// and the transaction makes both updates take effect together.
void Szamitas::Kotes(int kerelemID, int ellFormaID, qint64 peldany, qint64 ablak, bool jovSorok) const
{
    runInTransaction(m_db, [&] {
        if (ellFormaID == 2103 || ellFormaID == 2201)
            runStatement(m_db,
                         QStringLiteral("UPDATE EllLftParameter SET KerelemID = ?, Handle = 0 WHERE Handle = ? "
                                        "AND KerelemID IS NULL AND FelvetelID IS NULL"),
                         {kerelemID, peldany});
        if (jovSorok)
            runStatement(m_db,
                         QStringLiteral("UPDATE SzeUgyfelJov SET Handle = NULL, KerelemID = ? WHERE JoinType = 3 "
                                        "AND Handle = ? AND KerelemID IS NULL AND FelvetelID IS NULL"),
                         {kerelemID, ablak});
    });
}

// Deletes only rows still without an owner, so whatever Kotes has tied to an application survives
// a later call. Unlike Kotes, it clears the calculation rows for every form.
void Szamitas::Elvetes(qint64 peldany, qint64 ablak, bool jovSorok) const
{
    runInTransaction(m_db, [&] {
        runStatement(m_db,
                     QStringLiteral("DELETE FROM EllLftParameter WHERE Handle = ? AND KerelemID IS NULL "
                                    "AND FelvetelID IS NULL"),
                     {peldany});
        runStatement(m_db,
                     QStringLiteral("DELETE FROM EllRSzSParameter WHERE Handle = ? AND KerelemID IS NULL "
                                    "AND EllFelvetelID IS NULL"),
                     {peldany});
        if (jovSorok)
            runStatement(m_db,
                         QStringLiteral("DELETE FROM SzeUgyfelJov WHERE JoinType = 3 AND Handle = ? "
                                        "AND KerelemID IS NULL AND FelvetelID IS NULL"),
                         {ablak});
    });
}

} // namespace KerelemSzamitas
