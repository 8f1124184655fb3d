/*
 * Builds the statements for the budget usage window and runs the two report queries, turning raw
 * database sums into Currency amounts. The window's statements are returned as text with named
 * parameters, while the reports use positional ones and bind their values here. All paid sums
 * beside appropriations come from one grouped sub-select and are still raw. The own share is
 * applied to them afterwards in the program, through KiutaltOsszeg and OnreszAranya, so that the
 * rounding does not depend on the database. The monthly report skips that step and shows the sums
 * as paid.
 */
#include "welfare/model/lists/FelhasznalasService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>

namespace {

// The paid items ('F') transferred in the year's range, summed per key column of the grant
// (UtalasSum per Kulcs): read once for the whole list rather than once per row.
QString felhasznalasKiutalt(const QString &tol, const QString &ig, const QString &kulcs,
                            const QString &feltetel = QString())
{
    // Grouping leaves at most one row per key, so joining this to the appropriations cannot
    // multiply their rows. The start is inclusive and the end exclusive. Callers that pass "?" for
    // both bounds must bind the start before the end, as that is their order in the text.
    return QStringLiteral("(SELECT F.%3 AS Kulcs, SUM(U.UtalasOsszeg) AS UtalasSum FROM PugyPenzugy U"
                          " JOIN EllFelvetel F ON F.FelvetelID = U.FelvetelID"
                          " WHERE U.Fizetve = 'F' AND U.UtalasDatum >= %1 AND U.UtalasDatum < %2%4"
                          " GROUP BY F.%3)")
        .arg(tol, ig, kulcs, feltetel);
}

// The title's full name as the appropriations window shows it.
QString felhasznalasJogcimNev(const Dialect &d)
{
    // Any Folyositas other than 'R' reads as 'Egyszeri' here, whereas DetailSql leaves an unknown
    // mode NULL.
    return d.concat({QStringLiteral("J.Jogcim"), QStringLiteral("' / '"),
                     QStringLiteral("CASE J.Folyositas WHEN 'R' THEN 'Rendszeres' ELSE 'Egyszeri' END")});
}

} // namespace

FelhasznalasService::FelhasznalasService(const QSqlDatabase &db)
    : m_db(db)
{
}

// The lines must be joined with a line break or blank: the FROM and WHERE lines have no leading
// space and would otherwise run into the text before them. Appropriations with nothing paid stay
// in the list through the outer join, with a NULL UtalasSum.
QStringList FelhasznalasService::MasterSql()
{
    // :DBTIP0 = 0 switches the type filter off; otherwise kinds of type :DBTIP1 pass, and type 2
    // passes in either case. With both parameters at 1, types 1 and 2 are listed.
    return QStringList{
        QStringLiteral("SELECT E.EloiranyzatID, E.EllFormaID, T.EllForma, E.Osszeg, P.RovidNev, E.onresz AS OnResz,"),
        QStringLiteral(" CASE T.Fizetes WHEN 'P' THEN 'Pénzben' WHEN 'T' THEN 'Természetben' END AS Fizetes,"),
        QStringLiteral(" K.UtalasSum"),
        QStringLiteral("FROM EllEloiranyzat E"),
        QStringLiteral(" JOIN EllForma T ON T.EllFormaID = E.EllFormaID"),
        QStringLiteral(" JOIN Penznem P ON P.PenzNemID = E.PenznemID"),
        QStringLiteral(" LEFT OUTER JOIN %1 K ON K.Kulcs = E.EllFormaID")
            .arg(felhasznalasKiutalt(QStringLiteral(":TOL"), QStringLiteral(":IG"), QStringLiteral("EllFormaID"))),
        QStringLiteral("WHERE (T.DBTipus = 2 OR :DBTIP0 = 0 OR T.DBTipus = :DBTIP1) AND E.ModulID = :MODULID"
                       " AND E.Ev = :EV")};
}

// The paid sums are keyed by title, and the extra condition on :ELLFORMAID sits inside the
// sub-select, before the grouping. Without it, payments on the same title under another kind would
// be added in. Put in the outer WHERE, it could not work, since the grouped rows no longer carry
// the kind.
QStringList FelhasznalasService::DetailSql(const Dialect &d)
{
    Q_UNUSED(d);
    return QStringList{
        QStringLiteral("SELECT E.TetelID, E.JogcimID, T.Jogcim, E.Osszeg, P.RovidNev, E.OnREsz AS OnResz,"),
        QStringLiteral(" CASE T.Folyositas WHEN 'E' THEN 'Egyszeri' WHEN 'R' THEN 'Rendszeres' END AS Folyositas,"),
        QStringLiteral(" K.UtalasSum"),
        QStringLiteral("FROM EllEloiranyzatTetel E"),
        QStringLiteral(" JOIN EllJogcim T ON T.JogcimID = E.JogcimID"),
        QStringLiteral(" JOIN Penznem P ON P.PenzNemID = E.PenznemID"),
        QStringLiteral(" LEFT OUTER JOIN %1 K ON K.Kulcs = E.JogcimID")
            .arg(felhasznalasKiutalt(QStringLiteral(":TOL"), QStringLiteral(":IG"), QStringLiteral("JogcimID"),
                                     QStringLiteral(" AND F.EllFormaID = :ELLFORMAID"))),
        QStringLiteral("WHERE (T.DBTipus = 2 OR :DBTIP0 = 0 OR T.DBTipus = :DBTIP1)"
                       " AND E.EloiranyzatID = :ELOIRANYZATID")};
}

QDateTime FelhasznalasService::EvKezdete(int ev)
{
    return QDateTime(QDate(ev, 1, 1), QTime(0, 0));
}

// Meant as an exclusive end: for 2025 it is 2026-01-01 00:00, so a payment stamped 2025-12-31
// 23:59 still counts and one at midnight of the new year does not.
QDateTime FelhasznalasService::KovetkezoEvKezdete(int ev)
{
    return EvKezdete(ev + 1);
}

// Halves go to the even neighbour: 50 per cent of 0.0001 is 0.00005 and gives 0.0000, while 50 per
// cent of 0.0003 is 0.00015 and gives 0.0002.
Currency FelhasznalasService::OnreszAranya(Currency sum, const QVariant &onresz)
{
    // The per cent in ten-thousandths: exact for the stored two decimals.
    Currency szazalek = Currency::fromInt(100);
    if (!onresz.isNull() && onresz.isValid()) {
        // The text form is tried first because it keeps the decimal digits; the conversion through
        // double is only the fallback for a value whose text does not parse.
        const std::optional<Currency> parsed = Currency::parse(onresz.toString());
        szazalek = parsed ? *parsed : Currency::fromDouble(onresz.toDouble());
    }
    return sum.percentHalfEven(szazalek);
}

QVariant FelhasznalasService::KiutaltOsszeg(const QVariant &sum, const QVariant &onresz, const Dialect &d)
{
    // Nothing paid stays an empty value rather than 0, so a list can tell it from a paid sum of
    // zero.
    if (sum.isNull() || !sum.isValid())
        return {};
    // The sum may already be a Currency or still be the driver's raw value; only the raw one goes
    // through the dialect's conversion.
    const Currency c = sum.metaType() == QMetaType::fromType<Currency>() ? sum.value<Currency>()
                                                                         : d.currencyFromSql(sum);
    return QVariant::fromValue(OnreszAranya(c, onresz));
}

// The paid amount must hold a Currency, as KiutaltOsszeg returns it; a raw driver value may not
// convert and would then count as a default Currency. With 500 appropriated and 120 paid the rest
// is 380, and with an empty paid amount it is 500.
Currency FelhasznalasService::Maradvany(Currency eloiranyzott, const QVariant &kiutalt)
{
    if (kiutalt.isNull() || !kiutalt.isValid())
        return eloiranyzott;
    return eloiranyzott - kiutalt.value<Currency>();
}

RowSet FelhasznalasService::EvesFelhasznalas(int ev, int modulID) const
{
    const Dialect &d = Dialect::of(m_db);
    const QVariant tol = d.dateTimeToSql(EvKezdete(ev));
    const QVariant ig = d.dateTimeToSql(KovetkezoEvKezdete(ev));
    // Each title item gives its own row and repeats the appropriation's columns, so TamOsszeg must
    // be counted once per EloiranyzatID when totals are made. EloiranyzatID stands in the order
    // before the title name, so that two appropriations of the same kind do not mix their items.
    const QString sql = QStringLiteral(
                            "SELECT E.EloiranyzatID, EF.EllFormaTeljesNev, E.Osszeg AS TamOsszeg, E.onresz AS OnResz,"
                            " KF.UtalasSum, T.TetelID, %1 AS JogcimTeljesNev, T.Osszeg AS JogcimOsszeg,"
                            " KJ.UtalasSum AS UtalasJogcimSum"
                            " FROM EllEloiranyzat E"
                            " LEFT OUTER JOIN EllEloiranyzatTetel T ON T.EloiranyzatID = E.EloiranyzatID"
                            " LEFT OUTER JOIN EllJogcim J ON J.JogcimID = T.JogcimID"
                            " LEFT OUTER JOIN EllForma EF ON EF.EllFormaID = E.EllFormaID"
                            " LEFT OUTER JOIN %2 KF ON KF.Kulcs = E.EllFormaID"
                            " LEFT OUTER JOIN %3 KJ ON KJ.Kulcs = T.JogcimID"
                            " WHERE E.ModulID = ? AND E.Ev = ?"
                            " ORDER BY %4, E.EloiranyzatID, %5, T.TetelID")
                            .arg(felhasznalasJogcimNev(d),
                                 felhasznalasKiutalt(QStringLiteral("?"), QStringLiteral("?"),
                                                     QStringLiteral("EllFormaID")),
                                 felhasznalasKiutalt(QStringLiteral("?"), QStringLiteral("?"),
                                                     QStringLiteral("JogcimID")),
                                 d.collateHu(QStringLiteral("EF.EllFormaTeljesNev")),
                                 d.collateHu(QLatin1Char('(') + felhasznalasJogcimNev(d) + QLatin1Char(')')));
    // The values follow the question marks in the text: the range for the kind sums, the same
    // range for the title sums, then the WHERE clause. Moving a sub-select or condition means
    // moving its values too.
    QSqlQuery q = runStatement(m_db, sql, {tol, ig, tol, ig, modulID, ev});
    const RowSet read = RowSet::fromQuery(q);

    RowSet out;
    // The order of these names must match the order of the values appended to each row below.
    // OnResz is read only for the calculation and is not passed on.
    out.columns = {QStringLiteral("EloiranyzatID"), QStringLiteral("EllFormaTeljesNev"),
                   QStringLiteral("TamOsszeg"),     QStringLiteral("UtalasOsszeg"),
                   QStringLiteral("TetelID"),       QStringLiteral("JogcimTeljesNev"),
                   QStringLiteral("JogcimOsszeg"),  QStringLiteral("UtalasJogcimOsszeg")};
    // Keeps an empty amount empty, as for an appropriation without items, where a plain conversion
    // could show a zero.
    const auto money = [&d](const QVariant &v) {
        return v.isNull() ? QVariant() : QVariant::fromValue(d.currencyFromSql(v));
    };
    for (qsizetype r = 0; r < read.size(); ++r) {
        const QVariant onresz = read.value(r, QStringLiteral("OnResz"));
        out.rows << QVariantList{read.value(r, QStringLiteral("EloiranyzatID")),
                                 read.value(r, QStringLiteral("EllFormaTeljesNev")),
                                 money(read.value(r, QStringLiteral("TamOsszeg"))),
                                 KiutaltOsszeg(read.value(r, QStringLiteral("UtalasSum")), onresz, d),
                                 read.value(r, QStringLiteral("TetelID")),
                                 read.value(r, QStringLiteral("JogcimTeljesNev")),
                                 money(read.value(r, QStringLiteral("JogcimOsszeg"))),
                                 KiutaltOsszeg(read.value(r, QStringLiteral("UtalasJogcimSum")), onresz, d)};
    }
    return out;
}

// Months without a paid item get no row, so a reader of the result must not expect twelve rows per
// kind. Items whose grant or kind is not found are kept by the outer joins, with an empty kind.
RowSet FelhasznalasService::HaviBontas(int ev) const
{
    const Dialect &d = Dialect::of(m_db);
    // The month of the due date from the month starts, bound as dates.
    QString honap = QStringLiteral("CASE");
    QVariantList binds;
    // The first true branch wins, so the month starts must rise. For 15 March 2025 the tests
    // against 1 February and 1 March fail and the one against 1 April holds, which gives 4 - 1 =
    // 3. December has no test of its own and falls to the ELSE.
    for (int m = 2; m <= 12; ++m) {
        honap += QStringLiteral(" WHEN P.EsedekesDatum < ? THEN %1").arg(m - 1);
        binds << d.dateTimeToSql(QDateTime(QDate(ev, m, 1), QTime(0, 0)));
    }
    honap += QStringLiteral(" ELSE 12 END");
    // The year's bounds come after the eleven month starts because the WHERE clause follows the
    // CASE in the text. They also keep later years out of the ELSE branch.
    binds << d.dateTimeToSql(EvKezdete(ev)) << d.dateTimeToSql(KovetkezoEvKezdete(ev));
    // The month is worked out in the inner select so that the outer one can group and sort by its
    // name; repeating the CASE there would need its eleven values bound again.
    const QString sql = QStringLiteral(
                            "SELECT H.EllFormaID, H.EllFormaTeljesNev, H.Honap, SUM(H.UtalasOsszeg) AS Osszeg"
                            " FROM (SELECT F.EllFormaID, T.EllFormaTeljesNev, %1 AS Honap, P.UtalasOsszeg"
                            " FROM PugyPenzugy P"
                            " LEFT OUTER JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID"
                            " LEFT OUTER JOIN EllForma T ON T.EllFormaID = F.EllFormaID"
                            " WHERE P.Fizetve = 'F' AND P.EsedekesDatum >= ? AND P.EsedekesDatum < ?) H"
                            " GROUP BY H.EllFormaID, H.EllFormaTeljesNev, H.Honap"
                            " ORDER BY %2, H.EllFormaID, H.Honap")
                            .arg(honap, d.collateHu(QStringLiteral("H.EllFormaTeljesNev")));
    QSqlQuery q = runStatement(m_db, sql, binds);
    const RowSet read = RowSet::fromQuery(q);

    RowSet out;
    out.columns = {QStringLiteral("EllFormaID"), QStringLiteral("EllFormaTeljesNev"), QStringLiteral("Honap"),
                   QStringLiteral("HonapNev"), QStringLiteral("Osszeg")};
    for (qsizetype r = 0; r < read.size(); ++r) {
        const int h = read.value(r, QStringLiteral("Honap")).toInt();
        out.rows << QVariantList{read.value(r, QStringLiteral("EllFormaID")),
                                 read.value(r, QStringLiteral("EllFormaTeljesNev")), h, HonapNev(h),
                                 QVariant::fromValue(d.currencyFromSql(read.value(r, QStringLiteral("Osszeg"))))};
    }
    return out;
}

QString FelhasznalasService::HonapNev(int honap)
{
    static const char *const nevek[] = {"január", "február",   "március",    "április", "május",    "június",
                                        "július", "augusztus", "szeptember", "október", "november", "december"};
    // The table counts from 0, so month 3 takes entry 2, "március"; the range test keeps 0 or 13
    // from reading outside it.
    return honap >= 1 && honap <= 12 ? QString::fromUtf8(nevek[honap - 1]) : QString();
}

QString FelhasznalasService::EvesCim(int ev)
{
    return QString::number(ev) + QStringLiteral(". évi pénzfelhasználási adatok");
}

QString FelhasznalasService::HaviCim(int ev)
{
    return QString::number(ev) + QStringLiteral(". évben kiutalt összegek havi bontásban");
}
