/*
 * Builds the SQL texts of yearly appropriations and their items, and answers the questions asked
 * around saving them. The static functions return statements whose named binds the caller fills;
 * the const methods run their own queries on the connection held in m_db. Before an item is saved,
 * OtherItemsSum gives the total without that item, and Tulosztott compares it, together with the
 * new amount, with the appropriation's frame. PushCurrency follows a save, and ItemsSum feeds
 * OsszesenText.
 */
#include "welfare/model/catalogue/EloiranyzatService.h"

#include "welfare/model/catalogue/JogcimService.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

namespace {

// Shared by DetailSql and TitlesSql so that a title reads the same in both lists. Both queries
// must give EllJogcim the alias J. A Folyositas other than 'R', NULL included, reads as
// 'Egyszeri'.
QString eloiranyzatJogcimText(const Dialect &d)
{
    return d.concat({QStringLiteral("J.Jogcim"), QStringLiteral("' / '"),
                     QStringLiteral("CASE J.Folyositas WHEN 'R' THEN 'Rendszeres' ELSE 'Egyszeri' END")});
}

} // namespace

EloiranyzatService::EloiranyzatService(const QSqlDatabase &db)
    : m_db(db)
{
}

QStringList EloiranyzatService::MasterSql()
{
    // The outer joins keep an appropriation in the list even when its kind or currency has no
    // matching row; the joined names are then NULL.
    return QStringList{
        QStringLiteral("SELECT E.EloiranyzatID, E.Ev, E.EllFormaID, E.Osszeg, E.PenznemID, E.onresz, E.ModulID,"),
        QStringLiteral(" E.RogzitoID, E.RogzitesDatuma, F.EllFormaTeljesNev, P.RovidNev"),
        QStringLiteral("FROM EllEloiranyzat E"),
        QStringLiteral(" LEFT OUTER JOIN EllForma F ON F.EllFormaID = E.EllFormaID"),
        QStringLiteral(" LEFT OUTER JOIN Penznem P ON P.PenzNemID = E.PenznemID"),
        QStringLiteral("WHERE E.ModulID = :MODULID")};
}

QStringList EloiranyzatService::DetailSql(const Dialect &d)
{
    // The arg call belongs to the second piece alone, the one holding %1, so the other pieces pass
    // through unchanged.
    return QStringList{
        QStringLiteral("SELECT T.TetelID, T.EloiranyzatID, T.JogcimID, T.Osszeg, T.PenznemID, T.OnREsz,"),
        QStringLiteral(" T.RogzitoID, T.RogzitesDatuma, %1 AS JogcimTeljesNev, P.RovidNev")
            .arg(eloiranyzatJogcimText(d)),
        QStringLiteral("FROM EllEloiranyzatTetel T"),
        QStringLiteral(" LEFT OUTER JOIN EllJogcim J ON J.JogcimID = T.JogcimID"),
        QStringLiteral(" LEFT OUTER JOIN Penznem P ON P.PenzNemID = T.PenznemID"),
        QStringLiteral("WHERE T.EloiranyzatID = :EloiranyzatID")};
}

QString EloiranyzatService::KindsSql()
{
    return QStringLiteral("SELECT EllFormaID, EllForma, EllFormaTeljesNev FROM EllForma WHERE ModulID = :MODULID "
                          "ORDER BY EllFormaTeljesNev");
}

QString EloiranyzatService::TitlesSql(const Dialect &d)
{
    return QStringLiteral("SELECT J.JogcimID, J.Jogcim, %1 AS JogcimTeljesNev FROM EllJogcim J "
                          "WHERE J.EllFormaID = :EllFormaID ORDER BY J.Jogcim")
        .arg(eloiranyzatJogcimText(d));
}

QString EloiranyzatService::CurrenciesSql()
{
    return QStringLiteral("SELECT PenzNemID AS PenznemID, RovidNev FROM Penznem ORDER BY RovidNev");
}

bool EloiranyzatService::EloiranyzatExists(const QVariant &eloiranyzatID, int ev, int ellFormaID) const
{
    // A null key is bound as -1 because "<> NULL" is true for no row in SQL, and the count would
    // then be 0 even when a duplicate exists. This relies on no stored key being -1.
    return runScalar(m_db,
                     QStringLiteral("SELECT COUNT(*) FROM EllEloiranyzat WHERE Ev = ? AND EllFormaID = ? "
                                    "AND EloiranyzatID <> ?"),
                     {ev, ellFormaID, eloiranyzatID.isNull() ? QVariant(-1) : QVariant(eloiranyzatID.toInt())})
               .toInt()
        > 0;
}

bool EloiranyzatService::TetelExists(const QVariant &tetelID, int eloiranyzatID, int jogcimID) const
{
    return runScalar(m_db,
                     QStringLiteral("SELECT COUNT(*) FROM EllEloiranyzatTetel WHERE EloiranyzatID = ? AND JogcimID = ? "
                                    "AND TetelID <> ?"),
                     {eloiranyzatID, jogcimID, tetelID.isNull() ? QVariant(-1) : QVariant(tetelID.toInt())})
               .toInt()
        > 0;
}

Currency EloiranyzatService::OtherItemsSum(int eloiranyzatID, const QVariant &tetelID) const
{
    // For a new item the key is bound as 0, which leaves every item in the sum as long as no
    // stored TetelID is 0.
    const QVariant sum = runScalar(
        m_db,
        QStringLiteral("SELECT SUM(Osszeg) AS OSSZ FROM EllEloiranyzatTetel WHERE EloiranyzatID = ? "
                       "AND TetelID <> ?"),
        {eloiranyzatID, tetelID.isNull() ? QVariant(0) : QVariant(tetelID.toInt())});
    // SUM over no rows gives NULL, so an appropriation without other items yields a zero amount.
    return sum.isNull() ? Currency() : Dialect::of(m_db).currencyFromSql(sum);
}

bool EloiranyzatService::Tulosztott(Currency others, Currency amount, Currency frame)
{
    // With others 60 and amount 40, a frame of 100 is still accepted, while a frame of 99 is
    // exceeded.
    return others + amount > frame;
}

void EloiranyzatService::PushCurrency(int eloiranyzatID, int penznemID) const
{
    // Only the currency key of the items changes; their Osszeg values stay as they are, with no
    // conversion.
    runInTransaction(m_db, [&] {
        runStatement(m_db, QStringLiteral("UPDATE EllEloiranyzatTetel SET PenznemID = ? WHERE EloiranyzatID = ?"),
                     {penznemID, eloiranyzatID});
    });
}

Currency EloiranyzatService::ItemsSum(int eloiranyzatID) const
{
    const QVariant sum = runScalar(
        m_db, QStringLiteral("SELECT SUM(Osszeg) FROM EllEloiranyzatTetel WHERE EloiranyzatID = ?"), {eloiranyzatID});
    return sum.isNull() ? Currency() : Dialect::of(m_db).currencyFromSql(sum);
}

QString EloiranyzatService::OsszesenText(Currency sum)
{
    // The empty currency name leaves a trailing space in the shared formatter's text, which
    // trimmed removes.
    return QStringLiteral("Jogcím összesen: ") + JogcimService::AktualisOsszegText(sum, QString()).trimmed();
}

double EloiranyzatService::FinanszirozottResz(const QVariant &onresz)
{
    // An own share of 30 shows 70. The value is not clamped here, unlike in
    // OnreszFinanszirozottbol.
    return onresz.isNull() || !onresz.isValid() ? 100.0 : 100.0 - onresz.toDouble();
}

int EloiranyzatService::OnreszFinanszirozottbol(int finanszirozott)
{
    // Clamping first keeps the result within 0 and 100: 70 gives 30, 120 gives 0 and -5 gives 100.
    return 100 - qBound(0, finanszirozott, 100);
}
