/*
 * Holds a payout selection as conditions and offers the lists it is chosen from. The Levalogatas
 * functions query the transfer types, split titles, benefit kinds and legal titles; the ids picked
 * from them go into UtalasLevalogatas, which gives them back as a ListFilter with bound values or
 * as older SQL texts. AlapIdoszak supplies the starting range and LevalogatasHiba the reason a
 * query may not run. The queries share one shape: a DISTINCT inner select, wrapped so that the
 * outer one can sort by Hungarian collation, with the id deciding between equal names.
 */
#include "payments/model/runs/PugyLevalogatas.h"

#include "common/model/base/DataModuleOn.h"
#include "payments/model/runs/PugyRun.h"
#include "payments/model/settings/PenzugyPSService.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantList>

namespace PugyRun {

namespace {

// An empty list gives an empty text, which would make "in ()" invalid SQL, so the callers test for
// emptiness first.
QString idk(const QList<int> &ids, const QString &sep)
{
    QStringList out;
    for (const int id : ids)
        out << QString::number(id);
    return out.join(sep);
}

QVariantList ertekek(const QList<int> &ids)
{
    QVariantList out;
    for (const int id : ids)
        out << id;
    return out;
}

// Binds the day as its midnight in the form the dialect stores. Both ends of the BETWEEN ranges go
// through here.
QVariant nap(const Dialect &d, const QDate &day)
{
    return d.dateTimeToSql(QDateTime(day, QTime(0, 0)));
}

// Reads by position: id, name, then the parent id when szulovel is set. The statements below must
// keep that column order; without szulovel the third column is not touched and the parent stays 0.
QList<LevalogatasElem> elemek(QSqlQuery q, bool szulovel)
{
    QList<LevalogatasElem> out;
    while (q.next())
        out << LevalogatasElem{q.value(0).toInt(), q.value(1).toString(), szulovel ? q.value(2).toInt() : 0};
    return out;
}

} // namespace

bool UtalasLevalogatas::csakUgyfelnek() const
{
    // Compares the whole list, so {12} is true, while an empty list or {12, 40} is false.
    return bontasJogcimek == QList<int>{UgyfelnekBontas};
}

ListFilter UtalasLevalogatas::szuro() const
{
    // A part with nothing checked adds no condition and so restricts nothing. The dates tol and ig
    // are not included; whoever runs the query has to apply the range separately.
    ListFilter f;
    const auto resz = [&f](const QString &origin, const QList<int> &ids, const QString &line) {
        if (!ids.isEmpty())
            f.add({origin, ListFilter::Op::In, ListFilter::Compare::AsIs, ertekek(ids)}, line);
    };
    resz(QStringLiteral("P.UtalasTipusID"), utalasTipusok, QStringLiteral("Utalás típusa"));
    resz(QStringLiteral("P.BontasJogcimID"), bontasJogcimek, QStringLiteral("Bontás"));
    resz(QStringLiteral("P.JogcimID"), jogcimek, QStringLiteral("Jogcím"));
    return f;
}

QString UtalasLevalogatas::GetUtalasTipusFeltetel() const
{
    // The column has no alias here, unlike P.BontasJogcimID below, so the receiving statement must
    // have only one column of that name in reach.
    return utalasTipusok.isEmpty()
        ? QString()
        : QStringLiteral("UtalasTipusID in (") + idk(utalasTipusok, QStringLiteral(",")) + QLatin1Char(')');
}

QString UtalasLevalogatas::GetBontasFeltetel() const
{
    // Needs a statement that uses P as the alias of the rows.
    return bontasJogcimek.isEmpty()
        ? QString()
        : QStringLiteral("P.BontasJogcimID in (") + idk(bontasJogcimek, QStringLiteral(",")) + QLatin1Char(')');
}

QString UtalasLevalogatas::GetJogcimIDs() const
{
    // Each id after ", " with the very first comma dropped: the text starts with a blank.
    return jogcimek.isEmpty() ? QString() : QLatin1Char(' ') + idk(jogcimek, QStringLiteral(", "));
}

std::pair<QDate, QDate> AlapIdoszak(const QDate &today)
{
    // Up to the 9th, steps to the last day of the previous month, and the range is then taken from
    // that day's month. 9 March 2024 gives 29 February and so 1 to 29 February; 10 March gives 1
    // to 31 March; 5 January gives December of the year before.
    const QDate nap = today.day() > 9 ? today : MonthFirstDay(today).addDays(-1);
    return {MonthFirstDay(nap), MonthLastDay(nap)};
}

QString LevalogatasHiba(int tipusok, bool tipusValasztva, bool jogcimValasztva, bool bontasValasztva)
{
    // The order matters: with no transfer type on offer none can be chosen, so the empty range has
    // to be reported before the missing choice.
    if (tipusok == 0)
        return QStringLiteral("A megadott időszakban nincsennek kiutalandó tételek.");
    if (!tipusValasztva)
        return QStringLiteral("Nem választott ki utalástípust!");
    if (!jogcimValasztva)
        return QStringLiteral("Nem választott ki Támogatást/jogcímet!");
    if (!bontasValasztva)
        return QStringLiteral("Nem választott ki Bontástípust!");
    return QString();
}

namespace Levalogatas {

// Every organisation type passes: DBTIP0 and DBTIP1 are 0.
constexpr int DbTip = 0;

QList<LevalogatasElem> UtalasTipusok(const QSqlDatabase &db, const QDate &tol, const QDate &ig)
{
    // Unpaid means that the split row has no UtalasDatum. Its own due date counts first, and the
    // payment's due date stands in when it has none. The four values are bound in the order of the
    // question marks: the two days, then DbTip twice.
    const Dialect &d = Dialect::of(db);
    const QString sql = QStringLiteral("SELECT X.PugyUtalasTipusID, X.PugyUtalasTipus FROM ("
                                       "SELECT DISTINCT P.UtalasTipusID AS PugyUtalasTipusID, U.PugyUtalasTipus "
                                       "FROM PugyPenzugyBontas P "
                                       "JOIN PugyPenzugy Q ON Q.PugyID = P.PugyID "
                                       "JOIN EllFelvetel R ON R.FelvetelID = Q.FelvetelID "
                                       "JOIN EllJogcim Y ON Y.JogcimID = R.JogcimID "
                                       "JOIN PugyUtalasTipus U ON P.UtalasTipusID = U.PugyUtalasTipusID "
                                       "WHERE P.UtalasDatum IS NULL AND U.PugyUtalasTipusID > -1 "
                                       "AND COALESCE(P.EsedekesDatum, Q.EsedekesDatum) BETWEEN ? AND ? "
                                       "AND (Y.DBTipus = 2 OR ? = 0 OR Y.DBTipus = ?)) X "
                                       "ORDER BY %1, X.PugyUtalasTipusID")
                            .arg(d.collateHu(QStringLiteral("X.PugyUtalasTipus")));
    return elemek(runStatement(db, sql, {nap(d, tol), nap(d, ig), DbTip, DbTip}), false);
}

QList<LevalogatasElem> Bontasok(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    // The payee's own title is put in by hand to stay first whatever the collation, and the query
    // leaves out the same id so that it does not appear twice.
    QList<LevalogatasElem> out{{UgyfelnekBontas, QStringLiteral(" Ügyfélnek"), 0}};
    out += elemek(runStatement(db,
                               QStringLiteral("SELECT L.LevonasJogcimID, L.LevonasJogcim FROM LevonasJogcim L "
                                              "WHERE L.LevonasJogcimID <> ? ORDER BY %1, L.LevonasJogcimID")
                                   .arg(d.collateHu(QStringLiteral("L.LevonasJogcim"))),
                               {UgyfelnekBontas}),
                  false);
    return out;
}

QList<LevalogatasElem> Tamogatasok(const QSqlDatabase &db, const QDate &tol, const QDate &ig, bool mind)
{
    const Dialect &d = Dialect::of(db);
    const QString sql = QStringLiteral("SELECT X.EllFormaID, X.EllForma FROM ("
                                       "SELECT DISTINCT EllForma, EllFormaID FROM PugyEllFormaView "
                                       "WHERE (DBTipus = 2 OR ? = 0 OR DBTipus = ?) "
                                       "AND (1 = ? OR EsedekesDatum BETWEEN ? AND ?)) X "
                                       "ORDER BY %1, X.EllFormaID")
                            .arg(d.collateHu(QStringLiteral("X.EllForma")));
    // With mind the condition "1 = ?" is true and the range no longer matters, yet both days are
    // still bound because their placeholders remain in the statement.
    return elemek(runStatement(db, sql, {DbTip, DbTip, mind ? 1 : 0, nap(d, tol), nap(d, ig)}), false);
}

QList<LevalogatasElem> Jogcimek(const QSqlDatabase &db, const QDate &tol, const QDate &ig, bool mind)
{
    const Dialect &d = Dialect::of(db);
    const QString rendezes = d.collateHu(QStringLiteral("X.Jogcim"));
    // Reads EllJogcim itself instead of the payment view, so titles without any payment are
    // offered too. This statement has no date placeholders, hence only two bound values.
    if (mind)
        return elemek(runStatement(db,
                                   QStringLiteral("SELECT X.JogcimID, X.Jogcim, X.EllFormaID FROM ("
                                                  "SELECT DISTINCT Jogcim, JogcimID, EllFormaID FROM EllJogcim "
                                                  "WHERE (DBTipus = 2 OR ? = 0 OR DBTipus = ?)) X "
                                                  "ORDER BY %1, X.JogcimID")
                                       .arg(rendezes),
                                   {DbTip, DbTip}),
                      true);
    // The third column, EllFormaID, becomes szulo and ties each legal title to its benefit kind
    // from Tamogatasok.
    return elemek(runStatement(db,
                               QStringLiteral("SELECT X.JogcimID, X.Jogcim, X.EllFormaID FROM ("
                                              "SELECT DISTINCT Jogcim, JogcimID, EllFormaID FROM PugyJogcimView "
                                              "WHERE (DBTipus = 2 OR ? = 0 OR DBTipus = ?) "
                                              "AND EsedekesDatum BETWEEN ? AND ?) X "
                                              "ORDER BY %1, X.JogcimID")
                                   .arg(rendezes),
                               {DbTip, DbTip, nap(d, tol), nap(d, ig)}),
                  true);
}

bool Mind(const QSqlDatabase &db)
{
    // A missing parameter counts as 0, so the lists stay limited to the range unless it is set.
    return GetIntDBParamOn(db, PenzugyPS::QtMindParam, 0) != 0;
}

bool MindenTamogatas(const QSqlDatabase &db)
{
    // Only exactly 1 switches this on, whereas Mind accepts any value other than 0.
    return GetFloatDBParamOn(db, PenzugyPS::SelectAllTamogatasParam, 0) == 1;
}

} // namespace Levalogatas

} // namespace PugyRun
