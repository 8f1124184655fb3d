/*
 * Holds the rules of benefit kinds and their titles as predicates on fixed identifiers, list
 * statements, pre-save checks and a few small writes. The static parts work on their arguments
 * alone, while the const methods query or change the database through m_db, with the writes
 * wrapped in transactions. KindCheck and Archive consult the predicates in EllFormaSzabaly before
 * a kind is accepted or moved. School-holiday titles exist both as rows of EllSzunEtkJogcim and as
 * a token text; SetSzunEtkJogcim changes the rows only, so a token text already read has to be
 * updated with AddToken or RemoveToken.
 */
#include "welfare/model/catalogue/JogcimService.h"

#include "welfare/model/base/SzocGyvCommon.h"
#include "common/model/base/ProgramIdentity.h"

#include "platform/core/CurrencyText.h"
#include "platform/data/SqlRun.h"
#include "platform/data/Dialect.h"

#include <QDateTime>
#include <QRegularExpression>

namespace EllFormaSzabaly {

// KindListSql repeats these two identifiers as literals in its WHERE clause, so a change here has
// to be made there too.
bool SohaNemListazott(int id)
{
    return id == 4001 || id == 4002;
}

bool KepletesSzamolas(int id)
{
    return id == 5001 || id == 5002;
}

// Wider than KepletesSzamolas by 2223: that kind's basis can be edited, yet KindCheck still
// refuses the formula for it.
bool JovSzamolasModosithato(int id)
{
    return id == 5001 || id == 5002 || id == 2223;
}

bool PTellFelhasznalasiCel(int id)
{
    return (id >= 5001 && id <= 5999) || id == 2209 || id == 2223;
}

bool Archivalhato(int id)
{
    // The excluded range begins at 5000, one lower than in PTellFelhasznalasiCel, so 5000 itself
    // can neither be archived nor gets the purpose of use.
    return (id < 5000 || id > 5999) && id != 2209 && id != 2223 && id != 1201 && id != 1101;
}

bool NincsErtekhatar(int id)
{
    return id == 5013 || id == 1201 || id == 1101;
}

bool NincsLejarat(int id)
{
    return id == 5013 || id == 1101;
}

bool TeritesiDijas(int id)
{
    return id == 5013 || id == 5037;
}

bool GenOsszeg12Lathato(int id, int programType)
{
    return ProgramIdentity::ofType(programType).IsSocialPolicy() && (id == 5001 || id == 5002);
}

} // namespace EllFormaSzabaly

JogcimService::JogcimService(const QSqlDatabase &db)
    : m_db(db)
{
}

QStringList JogcimService::KindListSql(bool serviceUser)
{
    // The WHERE clause has to stay the last piece, because the user restriction below is appended
    // to it as a further AND.
    QStringList sql{
        QStringLiteral("SELECT F.EllFormaID, F.EllForma, F.Rovidnev, F.Fizetes, F.Segely_kod, F.Segely_tip, F.Aktiv,"),
        QStringLiteral(" F.Aktivkoruellatas, F.DBTipus, F.FelvizsgalatIdoszakeve, F.PTRELLATAS_TIPUS, F.Jogosultsag,"),
        QStringLiteral(" F.JovSzamolas, F.SzamolasTip, F.CsaladKizaras, F.HaztKizaras, F.HaztartasKotelezo,"),
        QStringLiteral(" F.FolyositasDisplay, F.EllFormaTeljesNev, F.ModulID, F.Szuneteltetheto,"),
        QStringLiteral(" CASE WHEN F.FolyositasDisplay = 1 THEN '' WHEN F.Fizetes = 'P' THEN 'Pénzben'"),
        QStringLiteral("  WHEN F.Fizetes = 'T' THEN 'Természetben' ELSE '' END AS FizetesText"),
        QStringLiteral("FROM EllForma F"),
        QStringLiteral("WHERE (F.Aktiv = 1 OR :INAKTIV = 1) AND F.EllFormaID NOT IN (4001, 4002)"
                       " AND F.ModulID = :MODULID AND F.DBTipus IN (0, 2)")};
    // The :USERID bind exists only in this branch, so the caller has to bind it just when
    // serviceUser is false.
    if (!serviceUser)
        sql << QStringLiteral(" AND F.EllFormaID IN (SELECT K.EllformaID FROM EllFormaUserKapcs K"
                              " WHERE K.UserID = :USERID)");
    return sql;
}

QStringList JogcimService::TitleListSql(const Dialect &d)
{
    // Both subqueries of the list share this tail, so the amount and its currency are chosen by
    // the same rule: the latest start not after :MAINAP. With starts on 1 January and 1 July, a
    // day in March picks the January row. A title without such a row still appears, with NULL in
    // both columns.
    const QString latest = QStringLiteral(
        "FROM EllJogcimOsszeg O WHERE O.JogcimID = J.JogcimID AND O.Kezdete <= :MAINAP"
        " ORDER BY O.Kezdete DESC");
    return QStringList{
        QStringLiteral("SELECT J.JogcimID, J.Jogcim, J.EllFormaID, J.Aktiv, J.SajatJogcim, J.Futamido_ev,"),
        QStringLiteral(" J.Futamido_nap, J.SzamolasModID, J.Folyositas, J.Kerekites, J.RogzitoID, J.RogzitesDatuma,"),
        QStringLiteral(" J.Segely_kod, J.Segely_tip, J.Visszafizetendo, J.Ellkeres, J.DBTipus, J.PTellKodID,"),
        QStringLiteral(" J.JogcimDetails, J.MinOsszeg, J.MaxOsszeg, J.MinSzazalek, J.MaxSzazalek, J.EventeAdhato,"),
        QStringLiteral(" J.OktKezdete, J.OktVege, J.DEC31IG, J.MaxHonap, J.GenOsszeg12,"),
        QStringLiteral(" CASE J.Folyositas WHEN 'E' THEN 'Egyszeri' WHEN 'R' THEN 'Rendszeres' ELSE '' END"
                       " AS FolyositasText,"),
        QStringLiteral(" CASE WHEN J.PTellKodID IS NULL THEN 0 ELSE 1 END AS PTellParositva,"),
        QStringLiteral(" (%1) AS AktOsszeg,").arg(d.limit(QStringLiteral("SELECT O.Osszeg ") + latest, 1)),
        QStringLiteral(" (%1) AS AktPenznem")
            .arg(d.limit(QStringLiteral("SELECT (SELECT P.RovidNev FROM Penznem P WHERE P.PenznemID = O.PenznemID) ")
                             + latest,
                         1)),
        QStringLiteral("FROM EllJogcim J"),
        QStringLiteral("WHERE J.EllFormaID = :EllFormaID AND J.DBTipus = 0")};
}

QVariant JogcimService::MaiNap(const Dialect &d, const QDate &day)
{
    // The day is taken at midnight, so an amount starting at 00:00 on that day already counts,
    // while one starting later the same day does not.
    return d.dateTimeToSql(QDateTime(day, QTime(0, 0)));
}

QString JogcimService::AktualisOsszegText(std::optional<Currency> osszeg, const QString &penznem)
{
    if (!osszeg)
        return {};
    // The separating space is added even when penznem is empty; a caller without a currency has to
    // trim the text.
    return formatShort(*osszeg) + QLatin1Char(' ') + penznem;
}

QString JogcimService::KindCheck(int ellFormaID, const QVariant &jovSzamolas, const QVariant &szamolasTip)
{
    // A null calculation type counts as no formula, so neither check below applies to it.
    const bool keplet = !szamolasTip.isNull() && szamolasTip.toInt() == 1;
    // This check runs first, so formula with basis 0 gets this message whatever the kind is. A
    // null basis passes here and goes on to the check of the kind.
    if (keplet && !jovSzamolas.isNull() && jovSzamolas.toInt() == 0)
        return QStringLiteral("Képletes számolás nem adható meg egy főre eső jövedelem esetén!");
    if (keplet && !EllFormaSzabaly::KepletesSzamolas(ellFormaID))
        return QStringLiteral(
            "Képletes számolást csak az alábbi támogatástípusokhoz adhat meg:\r\nTelepülési lakásfenntartási "
            "(lakhatási) támogatás / TermészetbenTelepülési lakásfenntartási (lakhatási) támogatás / Pénzben");
    return {};
}

bool JogcimService::TitleExists(const QVariant &jogcimID, const QString &jogcim, const QString &folyositas,
                                int ellFormaID) const
{
    QString sql = QStringLiteral(
        "SELECT COUNT(*) FROM EllJogcim WHERE Jogcim = ? AND Folyositas = ? AND EllFormaID = ?");
    QVariantList binds{jogcim, folyositas, ellFormaID};
    // The exclusion is added only for a stored title. A new one has no row of its own to leave
    // out, so every match counts as a duplicate.
    if (!jogcimID.isNull() && jogcimID.isValid()) {
        sql += QStringLiteral(" AND JogcimID <> ?");
        binds << jogcimID.toInt();
    }
    return runScalar(m_db, sql, binds).toInt() > 0;
}

std::optional<Currency> JogcimService::LatestAmount(int jogcimID) const
{
    const Dialect &d = Dialect::of(m_db);
    // There is no date condition, so a row whose start lies in the future can win here, unlike in
    // TitleListSql, which stops at :MAINAP.
    const QVariant v = runScalar(
        m_db, d.limit(QStringLiteral("SELECT Osszeg FROM EllJogcimOsszeg WHERE JogcimID = ? ORDER BY Kezdete DESC"), 1),
        {jogcimID});
    // No amount row and a NULL amount both end as nullopt, which keeps them apart from a stored
    // zero.
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return d.currencyFromSql(v);
}

std::optional<Currency> JogcimService::LatestAmountIn(const QString &tempTable) const
{
    const Dialect &d = Dialect::of(m_db);
    // A table name cannot be bound as a parameter, so tempTable becomes part of the statement text
    // and has to be a valid table name.
    const QVariant v = runScalar(
        m_db, d.limit(QStringLiteral("SELECT Osszeg FROM %1 ORDER BY Kezdete DESC").arg(tempTable), 1));
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return d.currencyFromSql(v);
}

bool JogcimService::OutsideLimits(std::optional<Currency> minOsszeg, std::optional<Currency> maxOsszeg, Currency amount)
{
    // An unset limit refuses nothing, and the limits themselves are allowed: with 100 and 200 set,
    // both 100 and 200 pass, while 99 and 201 are refused.
    return (minOsszeg && *minOsszeg > amount) || (maxOsszeg && *maxOsszeg < amount);
}

QString JogcimService::LimitMessage(const QString &minText, const QString &maxText)
{
    return QStringLiteral("A beírt összegnek az alábbi beállított értékhatár közé kell esnie:\r") + minText
        + QStringLiteral(" - ") + maxText;
}

SzazalekHatar JogcimService::SzazalekValasz(const QString &answer, Currency nyugdijMinimum)
{
    SzazalekHatar h;
    const QString text = answer.trimmed();
    if (text.isEmpty()) {
        h.eredmeny = SzazalekHatar::Torol;
        return h;
    }
    // A number with a decimal comma or point, at most four decimals.
    static const QRegularExpression number(QStringLiteral("^[+-]?\\d+([.,]\\d{1,4})?$"));
    // "12,5" and "+30" match, while "12,", "12%" and "1 000" do not. A leading minus is accepted
    // too and leads to a negative limit.
    if (!number.match(text).hasMatch()) {
        h.eredmeny = SzazalekHatar::Hibas;
        return h;
    }
    const std::optional<Currency> pct = Currency::parse(text);
    // The pattern sets no bound on the digits before the separator, so the parse result is still
    // checked and a failure is reported as Hibas.
    if (!pct) {
        h.eredmeny = SzazalekHatar::Hibas;
        return h;
    }
    // minimum (ten-thousandths) x pct (ten-thousandths) / 100 / 10^4 gives ten-thousandths;
    // rounded to whole forints: divide by 10^4 more, halves to even.
    const __int128 numerator = __int128(nyugdijMinimum.raw()) * pct->raw();
    // A minimum of 28500 and 12.5 percent give raw values 285000000 and 125000. Their product over
    // 10^10 is 3562.5, which rounds to the even 3562. The 128-bit type leaves room for the product
    // of two scaled values.
    const __int128 denominator = __int128(100) * Currency::Scale * Currency::Scale;
    h.eredmeny = SzazalekHatar::Beallit;
    h.osszeg = Currency::fromInt(divideHalfEven(numerator, denominator));
    h.szazalek = pct->toDouble();
    return h;
}

bool JogcimService::LejaratEvVagas(QString &text)
{
    bool ok = false;
    const qlonglong years = text.trimmed().toLongLong(&ok);
    // "100" stays as it is and "2025" becomes "202". One call removes one character, so the result
    // can still be above 100. Text that is not a whole number is left unchanged.
    if (!ok || years <= 100)
        return false;
    text.chop(1);
    return true;
}

bool JogcimService::Archive(int ellFormaID, int programType) const
{
    int archivum = 0;
    const ProgramIdentity program = ProgramIdentity::ofType(programType);
    if (program.IsSocialPolicy())
        archivum = 2;
    else if (program.IsChildProtection())
        archivum = 3;
    // Both refusals come before the transaction, so a false result means that no statement was
    // run.
    if (archivum == 0 || !EllFormaSzabaly::Archivalhato(ellFormaID))
        return false;
    runInTransaction(m_db, [&] {
        // The module and the active flag change in one statement. Because KindListSql filters by
        // ModulID, a list for the former module no longer finds the kind, even when inactive ones
        // are requested.
        runStatement(m_db, QStringLiteral("UPDATE EllForma SET ModulID = ?, Aktiv = 0 WHERE EllFormaID = ?"),
                     {archivum, ellFormaID});
    });
    return true;
}

bool JogcimService::IsSzunEtkJogcim(int jogcimID) const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM EllSzunEtkJogcim WHERE JogcimID = ?"), {jogcimID})
               .toInt()
        > 0;
}

void JogcimService::SetSzunEtkJogcim(int jogcimID, bool on) const
{
    const Dialect &d = Dialect::of(m_db);
    runInTransaction(m_db, [&] {
        // The upsert lets the box be set again for a title already stored without adding a second
        // row, and deleting a title that is not there changes nothing.
        if (on)
            runStatement(m_db,
                         d.upsert(QStringLiteral("EllSzunEtkJogcim"), {QStringLiteral("JogcimID")},
                                  {QStringLiteral("JogcimID")}),
                         {jogcimID});
        else
            runStatement(m_db, QStringLiteral("DELETE FROM EllSzunEtkJogcim WHERE JogcimID = ?"), {jogcimID});
    });
}

QString JogcimService::SzunEtkTokens() const
{
    // Sorting by identifier gives the same text for the same set of titles, whatever order the
    // rows were added in.
    QSqlQuery q = runStatement(m_db, QStringLiteral("SELECT JogcimID FROM EllSzunEtkJogcim ORDER BY JogcimID"));
    QString tokens;
    while (q.next())
        tokens += Token(q.value(0).toInt());
    return tokens;
}

QString JogcimService::Token(int jogcimID)
{
    // The brackets make a plain substring search exact: 12 is not found in "[112][120]", as it
    // would be without them.
    return QLatin1Char('[') + QString::number(jogcimID) + QLatin1Char(']');
}

bool JogcimService::HasToken(const QString &tokens, int jogcimID)
{
    return tokens.contains(Token(jogcimID));
}

QString JogcimService::AddToken(const QString &tokens, int jogcimID)
{
    // A new token goes to the end, so the text may differ in order from what SzunEtkTokens reads
    // back. Compare membership, not whole texts.
    return HasToken(tokens, jogcimID) ? tokens : tokens + Token(jogcimID);
}

QString JogcimService::RemoveToken(const QString &tokens, int jogcimID)
{
    QString result = tokens;
    // Every occurrence of the token goes, and a text without it is returned unchanged.
    result.remove(Token(jogcimID));
    return result;
}
