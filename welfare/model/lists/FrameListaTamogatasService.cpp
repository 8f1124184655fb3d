/*
 * Turns the grant criteria of the list builder into pieces of a SELECT and loads the choices its
 * lists offer. selectStr, fromStr and whereStr must get the same criteria, because they rely on
 * each other's aliases: F for the grant, P for the payment, V for the suspension and AF for the
 * additional data. A table added by one without the join condition from another would multiply the
 * rows. The fixed first entries of the choice lists carry the keys that the condition builders
 * read as "no restriction".
 */
#include "welfare/model/lists/FrameListaTamogatasService.h"

#include "platform/core/Currency.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"

#include <QStringList>

namespace FrameListaTamogatas {

namespace {

// The end that stands for a grant not terminated in the "Megszűnés időpontja" state.
const QDate tamogatasNyitottVeg(9999, 12, 1);

// The piece must not be empty, or the text would end in a dangling AND.
void tamogatasAddAnd(QString &text, const QString &piece)
{
    if (!text.isEmpty())
        text += QStringLiteral(" AND ");
    text += piece;
}

// The fixed entry goes in before the query's rows, so it stays on top whatever the sort order is.
Lista tamogatasLookup(const QSqlDatabase &db, const QString &sql, const QVariant &firstKey, const QString &firstText)
{
    Lista list;
    list.append({firstKey, firstText});
    for (const auto &r : runRows(db, sql))
        list.append({r.at(0), r.at(1).toString()});
    return list;
}

} // namespace

// whereStr also uses this list as the set of operators it accepts, so a new entry here goes into
// the SQL as it stands.
QStringList jovOperatorok()
{
    return {QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("="),        QStringLiteral(">="),
            QStringLiteral(">"), QStringLiteral("<>"), QStringLiteral("közé esik")};
}

QStringList allapotok()
{
    return {QStringLiteral("Megállapítva"), QStringLiteral("Szüneteltetve"), QStringLiteral("Továbbfolyósítva"),
            QStringLiteral("Megszüntetve"), QStringLiteral("Folyósítva"),    QStringLiteral("Munkára fogható"),
            QStringLiteral("Szünetel"),     QStringLiteral("Nem szünetel"),  QStringLiteral("Megszűnés időpontja")};
}

// The numbers are positions in allapotok: the states about suspension (1, 6, 7) and termination
// (3) can be narrowed by a reason.
bool okEngedelyezett(int allapot)
{
    return allapot == 1 || allapot == 3 || allapot == 6 || allapot == 7;
}

// True where the reason comes from the suspension reasons; state 3, the remaining one with a
// reason, takes the termination reasons.
bool szunetOkLista(int allapot)
{
    return allapot == 1 || allapot == 6 || allapot == 7;
}

QString selectStr(const Feltetel &f)
{
    return f.AddTorzsID > 0 ? QStringLiteral("AF.AddValue") : QString();
}

// Gives the sub-select AF with one value per stored record, taken from the field that belongs to
// the control type. Type 5 is shown as a yes or no word, and type 258 looks up the name of the
// item whose id is in Field2. An unknown type gives NULL, so the column AddValue named by
// selectStr still exists.
QString addonsField(int addTorzsID, int control)
{
    QString value;
    switch (control) {
    case 1: value = QStringLiteral("Field1"); break;
    case 2: value = QStringLiteral("Field2"); break;
    case 3: value = QStringLiteral("Field3"); break;
    case 4: value = QStringLiteral("Field4"); break;
    case 5: value = QStringLiteral("CASE WHEN Field5 = 1 THEN 'Igen' ELSE 'Nem' END"); break;
    case 258:
        value = QStringLiteral("(SELECT T.Megnevezes FROM EllAddTetel T WHERE T.AddTetelID = EllAddonsView.Field2)");
        break;
    default: value = QStringLiteral("NULL"); break;
    }
    return QStringLiteral("(SELECT FelvetelID, %1 AS AddValue FROM EllAddonsView WHERE AddTorzsID = %2) AF")
        .arg(value)
        .arg(addTorzsID);
}

// Returns only what has to be added to the FROM list, without a leading comma, and leaves out a
// main or suspension table already there. With payments chosen, state 1 and an empty list the
// result is "PugyPenzugy P,EllSzunet V".
QString fromStr(const Feltetel &f, const QString &currentFrom)
{
    QString piece;
    if (f.EllatastKap) {
        const QString table = f.Penzugy ? QStringLiteral("PugyPenzugy P") : QStringLiteral("EllFelvetel F");
        if (!currentFrom.contains(table))
            piece = table;
    }
    const int allapot = f.Allapot ? qMax(f.AllapotIndex, 0) : NincsAllapot;
    // These states test columns of the suspension itself. State 7 also concerns suspensions but
    // brings its own sub-select, so it needs no table here.
    if ((allapot == 1 || allapot == 2 || allapot == 6) && !currentFrom.contains(QStringLiteral("EllSzunet V"))) {
        if (!piece.isEmpty())
            piece += QLatin1Char(',');
        piece += QStringLiteral("EllSzunet V");
    }
    if (f.AddTorzsID > 0) {
        if (!piece.isEmpty())
            piece += QLatin1Char(',');
        piece += addonsField(f.AddTorzsID, f.AddControl);
    }
    return piece;
}

QString whereStr(const Dialect &d, const Feltetel &f)
{
    auto L = [&d](const QDate &date) { return d.dateLiteral(date); };
    auto day = [&d](const char *column) { return d.dateTrim(QLatin1String(column)); };
    // The column's day within a range of days: the column itself from the first day to before
    // the day after the last, so that the engine estimates the range and its indexes serve.
    auto between = [&](const char *column, const QDate &a, const QDate &b) {
        // With 31 March 2025 as the last day the column must be before 1 April, so a time of 14:30
        // on the 31st still counts.
        const QDate after = b.addDays(1);
        // After 9999-12-31 the next day falls in year 10000, beyond the four-digit years of SQL
        // dates, so the upper bound is dropped.
        if (after.isValid() && after.year() > 9999)
            return QStringLiteral("(%1 >= %2)").arg(QLatin1String(column), L(a));
        return QStringLiteral("(%1 >= %2 AND %1 < %3)").arg(QLatin1String(column), L(a), L(after));
    };
    // A ticked state box with no state chosen stands for "Megállapítva".
    const int allapot = f.Allapot ? qMax(f.AllapotIndex, 0) : NincsAllapot;
    QString w;
    // Joins the suspension table that fromStr adds for the same three states. A grant with several
    // matching suspensions gives a row for each.
    if (allapot == 1 || allapot == 2 || allapot == 6)
        w = QStringLiteral("F.FelvetelID=V.FelvetelID ");
    if (f.EllatastKap && f.Penzugy) {
        QString p = QStringLiteral("F.FelvetelID=P.FelvetelID AND ") + between("P.EsedekesDatum", f.KapTol, f.KapIg);
        // Position 0 is only a filler, so that the index 1 to 3 can be used directly; any other
        // index adds no condition on the payment state.
        static const char *const fizetve[] = {"", "F", "R", "N"};
        if (f.OsszegAllapot >= 1 && f.OsszegAllapot <= 3)
            p += QStringLiteral(" AND P.Fizetve='%1'").arg(QLatin1String(fizetve[f.OsszegAllapot]));
        if (f.UtalasTipusID != MindenUtalasTipus)
            p += QStringLiteral(" And P.PugyUtalasTipusID=") + QString::number(f.UtalasTipusID);
        tamogatasAddAnd(w, p);
    } else if (f.EllatastKap) {
        // Without payments, the grant's own period is tested against the chosen one. A grant with
        // no end date gets LastDayOfYear of the range's last day as its end. Note the numbering:
        // %1 is the last day and %2 the first.
        tamogatasAddAnd(w,
                        QStringLiteral("IsSameInterval(F.FolyositasDatum,coalesce(F.MegszunesDatuma,LastDayOfYear(%1)),"
                                       "%2,%1)=1")
                            .arg(L(f.KapIg), L(f.KapTol)));
    }
    if (f.KovFelulvizsg)
        tamogatasAddAnd(w, between("F.KovFelulVizsg", f.FelulvizsgTol, f.FelulvizsgIg));
    if (f.Folyositas)
        tamogatasAddAnd(w, between("F.FolyositasDatum", f.FolyositasTol, f.FolyositasIg));
    if (f.Jovedelem) {
        const QString a = d.currencyLiteral(Currency::fromInt(f.Jov1));
        if (f.JovOperator == QStringLiteral("közé esik"))
            tamogatasAddAnd(w,
                            QStringLiteral("F.FelvEgyFoJov Between %1 AND %2")
                                .arg(a, d.currencyLiteral(Currency::fromInt(f.Jov2))));
        else if (jovOperatorok().contains(f.JovOperator))
            tamogatasAddAnd(w, QStringLiteral("F.FelvEgyFoJov") + f.JovOperator + a);
    }
    if (allapot >= 0) {
        const QString q1 = L(f.AllapotTol);
        const QString q2 = L(f.AllapotIg);
        // Reason id 0 is the "<Mind>" entry of the reason lists and means no narrowing.
        const bool ok = okEngedelyezett(allapot) && f.OkID != 0;
        QString s;
        switch (allapot) {
        case 0: s = between("F.FelvetelDatuma", f.AllapotTol, f.AllapotIg); break;
        case 1: s = between("V.Kezdete", f.AllapotTol, f.AllapotIg); break;
        case 2: s = between("V.Vege", f.AllapotTol, f.AllapotIg); break;
        case 3: s = between("F.MegszunesDatuma", f.AllapotTol, f.AllapotIg); break;
        case 4: s = between("F.FolyositasDatum", f.AllapotTol, f.AllapotIg); break;
        case 5:
            // Looks at a single day, the first of the range: the payment began before it and has
            // not ended by it. The last day is not used. The OR needs its brackets, or it would
            // break up the ANDs around it.
            s = QStringLiteral("F.EllFormaID in (2114,2115,2116) and %1<%3 and (F.MegszunesDatuma is null or %2>%3) "
                               "and ELLRSzSAllapot(F.FelvetelID,%3)='M'")
                    .arg(day("F.FolyositasDatum"), day("F.MegszunesDatuma"), q1);
            break;
        case 6: s = QStringLiteral("IsSameInterval(V.Kezdete,V.Vege,%1,%2)=1 ").arg(q1, q2); break;
        // Passes grants with no suspension matching the range. With a reason chosen, a grant
        // suspended only for another reason passes too. V is local to the sub-select.
        case 7:
            // The reason belongs to the suspensions of the sub-select.
            s = QStringLiteral("((select count(V.FelvetelID) from EllSzunet V where  V.FelvetelID=F.FelvetelID  and "
                               "(IsSameInterval(V.Kezdete,V.Vege,%1,%2)=1 )%3 )=0)")
                    .arg(q1, q2, ok ? QStringLiteral(" AND V.SzunetOkaID=") + QString::number(f.OkID) : QString());
            break;
        default:
            // A grant without an end date counts as ending on 1 December 9999. A range over 2025
            // therefore leaves it out, while one reaching past that day finds it.
            s = QStringLiteral(" (coalesce(%1,%2) between %3 and %4) ")
                    .arg(day("F.MegszunesDatuma"), L(tamogatasNyitottVeg), q1, q2);
            break;
        }
        // State 7 is left out because its reason is already inside the sub-select, and V is not
        // known outside it.
        if (ok && allapot != 7)
            s += (szunetOkLista(allapot) ? QStringLiteral(" AND V.SzunetOkaID=") : QStringLiteral(" AND F.MegszOkaID="))
                + QString::number(f.OkID);
        tamogatasAddAnd(w, s);
    }
    // State 0 already limits the same column by its own range, so this second range is used only
    // with the other states or none.
    if (f.Megallapitas && allapot != 0)
        tamogatasAddAnd(w, between("F.FelvetelDatuma", f.MegallapitasTol, f.MegallapitasIg));
    // Ties the additional data from fromStr to its grant; without it every grant would be paired
    // with every record. Grants with no record of the chosen kind drop out.
    if (f.AddTorzsID > 0)
        tamogatasAddAnd(w, QStringLiteral("F.FelvetelID=AF.FelvetelID"));
    if (f.EgyebIntezkedes)
        tamogatasAddAnd(w, QStringLiteral("F.EgyebIntezkedesID=") + QString::number(f.IntezkedesID));
    return w;
}

// Takes whole numbers only: " 500 " is accepted after trimming, "12,5" is refused. On failure the
// text is empty and hiba, if given, gets the message; on success hiba is left as it was, so the
// caller should clear it beforehand.
QString osszegWhereStr(const Dialect &d, const QString &tol, const QString &ig, QString *hiba)
{
    bool okTol = false, okIg = false;
    const qint64 a = tol.trimmed().toLongLong(&okTol);
    const qint64 b = ig.trimmed().toLongLong(&okIg);
    if (!okTol || !okIg) {
        if (hiba)
            *hiba = NemSzamOsszeg;
        return QString();
    }
    return QStringLiteral("P.UtalasOsszeg between %1 and %2")
        .arg(d.currencyLiteral(Currency::fromInt(a)), d.currencyLiteral(Currency::fromInt(b)));
}

// Follows the control types of addonsField: words and looked-up names to the left, the plain
// fields 2 to 4 to the right, unknown types centred.
TListaParams::TAlignment adatAlignment(int control)
{
    switch (control) {
    case 1:
    case 5:
    case 258: return TListaParams::taLeftJustify;
    case 2:
    case 3:
    case 4: return TListaParams::taRightJustify;
    default: return TListaParams::taCenter;
    }
}

// The key of the first entry is the value for which whereStr adds no payment type condition.
Lista utalasTipusok(const QSqlDatabase &db)
{
    return tamogatasLookup(db,
                           QStringLiteral("SELECT PugyUtalasTipusID, PugyUtalasTipus FROM PugyUtalasTipus ORDER BY %1")
                               .arg(Dialect::of(db).collateHu(QStringLiteral("PugyUtalasTipus"))),
                           MindenUtalasTipus, QStringLiteral("<Minden Tétel>"));
}

Lista szunetOkok(const QSqlDatabase &db)
{
    return tamogatasLookup(db,
                           QStringLiteral("SELECT SzunetOkaID, SzunetOka FROM EllSzunetOka ORDER BY %1")
                               .arg(Dialect::of(db).collateHu(QStringLiteral("SzunetOka"))),
                           0, QStringLiteral("<Mind>"));
}

Lista megszOkok(const QSqlDatabase &db)
{
    return tamogatasLookup(db,
                           QStringLiteral("SELECT MegszOkaID, MegszuntetesOka FROM EllMegszuntetesOka ORDER BY %1")
                               .arg(Dialect::of(db).collateHu(QStringLiteral("MegszuntetesOka"))),
                           0, QStringLiteral("<Mind>"));
}

QList<AddTorzs> addTorzsok(const QSqlDatabase &db)
{
    QList<AddTorzs> list;
    // Id 0 makes selectStr, fromStr and whereStr all leave the additional data out.
    list.append({0, QStringLiteral("<Nincs>"), 0});
    const auto rows = runRows(db,
                              QStringLiteral("SELECT AddTorzsID, TorzsNev, Control FROM EllAddTorzs ORDER BY %1")
                                  .arg(Dialect::of(db).collateHu(QStringLiteral("TorzsNev"))));
    for (const auto &r : rows)
        list.append({r.at(0).toInt(), r.at(1).toString(), r.at(2).toInt()});
    return list;
}

// Has no entry for "all": once the box is ticked, whereStr tests for the chosen id whatever it is.
Lista intezkedesek(const QSqlDatabase &db)
{
    Lista list;
    for (const auto &r : runRows(db,
                                 QStringLiteral("SELECT EgyebIntezkedesID, EgyebIntezkedes FROM EllIntezkedes "
                                                "ORDER BY EgyebIntezkedesID")))
        list.append({r.at(0), r.at(1).toString()});
    return list;
}

} // namespace FrameListaTamogatas
