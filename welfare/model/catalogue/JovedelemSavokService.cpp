/*
 * Turns percentages of the pension minimum into income limits and base amounts, and looks up the
 * kinds, titles and overlaps that bands depend on. The free functions work on a JovSav in memory:
 * jovSavSzazalekbol does the arithmetic, three helpers apply it to one field each, and
 * jovSavSzamolas writes their results back. Atfedes compares the computed limits, not the
 * percentages, so jovSavSzamolas has to run first when a percentage has changed.
 */
#include "welfare/model/catalogue/JovedelemSavokService.h"

#include "common/model/base/ProgramIdentity.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

Currency jovSavSzazalekbol(Currency szazalek, Currency nyugdijminimum)
{
    // raw = pct.raw * P.raw / (100 * Scale), halves away from zero.
    const __int128 szorzat = __int128(szazalek.raw()) * nyugdijminimum.raw();
    // Both factors carry Scale, so dividing by it once leaves a raw value: 150 percent of 28500 is
    // 1500000 x 285000000 / 10^6 = 427500000, that is 42750.
    const __int128 oszto = __int128(100) * Currency::Scale;
    __int128 q = szorzat / oszto;
    const __int128 m = szorzat % oszto;
    // Integer division cuts toward zero and the remainder keeps the sign of the product, so each
    // sign needs its own correction. A product of 2500000 gives 2 with remainder 500000 and
    // becomes 3; -2500000 becomes -3.
    if (m * 2 >= oszto)
        ++q;
    else if (m * 2 <= -oszto)
        --q;
    return Currency::fromRaw(std::int64_t(q));
}

std::optional<Currency> jovSavAlsoHatar(const JovSav &s, Currency nyugdijminimum)
{
    if (!s.JovSavSzazalekMin)
        return std::nullopt;
    // The extra unit is a whole forint, which lets a band start just above its neighbour: where
    // one ends at 42750, the next begins at 42751.
    return jovSavSzazalekbol(*s.JovSavSzazalekMin, nyugdijminimum) + Currency::fromInt(s.JovSavMinPlus1 ? 1 : 0);
}

std::optional<Currency> jovSavFelsoHatar(const JovSav &s, Currency nyugdijminimum)
{
    if (!s.JovSavSzazalekMax)
        return std::nullopt;
    return jovSavSzazalekbol(*s.JovSavSzazalekMax, nyugdijminimum) - Currency::fromInt(s.JovSavMaxMinus1 ? 1 : 0);
}

std::optional<Currency> jovSavAlaposszeg(const JovSav &s, Currency nyugdijminimum)
{
    if (!s.OsszegSzazalek)
        return std::nullopt;
    return jovSavSzazalekbol(*s.OsszegSzazalek, nyugdijminimum);
}

// A field whose percentage is empty keeps the value it had, so limits typed by hand survive.
// JogcimOsszegSet likewise protects Osszeg, even when OsszegSzazalek is given.
void jovSavSzamolas(JovSav &s, Currency nyugdijminimum)
{
    if (const auto v = jovSavAlsoHatar(s, nyugdijminimum))
        s.JovSavMin = v;
    if (const auto v = jovSavFelsoHatar(s, nyugdijminimum))
        s.JovSavMax = v;
    if (!s.JogcimOsszegSet)
        if (const auto v = jovSavAlaposszeg(s, nyugdijminimum))
            s.Osszeg = v;
}

QList<QPair<int, QString>> jovSavPlusFeltetelek(int programType)
{
    QList<QPair<int, QString>> out{{1, QStringLiteral("családos")}};
    const ProgramIdentity program = ProgramIdentity::ofType(programType);
    // Code 3 is the same in both programs and only its wording differs; any other program type
    // offers just code 1.
    if (program.IsSocialPolicy())
        out << QPair<int, QString>(3, QStringLiteral("egyedülélő"));
    else if (program.IsChildProtection())
        out << QPair<int, QString>(3, QStringLiteral("egyedülélő / gyermekét egyedül nevelő szülő"));
    return out;
}

QString jovSavAtfedesUzenet()
{
    return QStringLiteral("Az alsó és felső határ egyebeesik egy másik (korábban) felvett sávval!");
}

QString jovSavNincsEllatasUzenet()
{
    return QStringLiteral("Nincs kiválasztott ellátás, először válasszon ellátást!");
}

QString jovSavNincsBeallitasUzenet()
{
    return QStringLiteral("Nincs beállítva egyik támogatáshoz sem jövedelem sávos alapösszeg meghatározás.\r"
                          "A beállítást a \"Támogatás / jogcím\" felületen tudja elvégezni.");
}

JovedelemSavokService::JovedelemSavokService(const QSqlDatabase &db)
    : m_db(db)
{
}

QList<JovSavEllatas> JovedelemSavokService::Ellatasok(int programType) const
{
    const Dialect &d = Dialect::of(m_db);
    QList<JovSavEllatas> out;
    const auto rows = runRows(
        m_db,
        QStringLiteral("SELECT EllFormaID, EllFormaTeljesNev, JovSzamolas FROM EllForma WHERE ModulID = ? AND "
                       "((EllFormaID >= 5001 AND EllFormaID <= 5999) OR EllFormaID IN (1201, 1101)) AND Aktiv = 1 "
                       "AND SzamolasTip = 2 ORDER BY %1, EllFormaID")
            .arg(d.collateHu(QStringLiteral("EllFormaTeljesNev"))),
        {programType});
    // The fields are read by position, so this order has to follow the SELECT list above.
    for (const QVariantList &r : rows)
        out << JovSavEllatas{r.at(0).toInt(), r.at(1).toString(), r.at(2).toInt()};
    return out;
}

QList<QPair<int, QString>> JovedelemSavokService::Jogcimek(int ellFormaID) const
{
    const Dialect &d = Dialect::of(m_db);
    QList<QPair<int, QString>> out;
    // The names sort by the Hungarian collation of the dialect, and JogcimID settles the order of
    // titles with equal names.
    const auto rows = runRows(
        m_db,
        QStringLiteral("SELECT JogcimID, Jogcim FROM EllJogcim WHERE EllFormaID = ? AND Aktiv = 1 "
                       "ORDER BY %1, JogcimID")
            .arg(d.collateHu(QStringLiteral("Jogcim"))),
        {ellFormaID});
    for (const QVariantList &r : rows)
        out << QPair<int, QString>(r.at(0).toInt(), r.at(1).toString());
    return out;
}

bool JovedelemSavokService::Atfedes(const JovSav &s) const
{
    const Dialect &d = Dialect::of(m_db);
    const QVariant nelkul = d.currencyToSql(JovSavFelsoHatarNelkul);
    // Two bands overlap when each starts no later than the other ends. A stored band of 0 to 42750
    // collides with one starting at 42750, but not with one starting at 42751. The band's own ID
    // is left out, so saving it again does not report itself. An empty lower limit of s counts as
    // zero.
    const QVariant count = runScalar(
        m_db,
        QStringLiteral("SELECT COUNT(*) FROM TTEgyfoJovSavok WHERE EllformaID = ? AND COALESCE(PlusFeltetel, 0) = ? "
                       "AND ID <> ? AND JovSavMin <= ? AND COALESCE(JovSavMax, ?) >= ?"),
        {s.EllformaID, s.PlusFeltetel, s.ID, d.currencyToSql(s.JovSavMax.value_or(JovSavFelsoHatarNelkul)), nelkul,
         d.currencyToSql(s.JovSavMin.value_or(Currency()))});
    return count.toInt() > 0;
}
