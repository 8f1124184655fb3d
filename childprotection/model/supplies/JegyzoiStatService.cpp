/*
 * Computes the cells of a statistics sheet from stored definitions and fills a text template with
 * them. Futtatas clears the rows of a handle, then has GyamJegyzoiStat work out each cell by row
 * and column letter and store it in GyamJegyzoStat. Eredmeny reads those rows back and Kitoltes
 * puts them into the template, so a run must come before both. The handle keeps the results of
 * separate runs apart in the shared table.
 */
#include "childprotection/model/supplies/JegyzoiStatService.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>

namespace JegyzoiStat {

namespace {

// The rule's count (or sum) for one benefit kind.
QVariant cella(const QSqlDatabase &db, int forma, int szabaly, const QDate &tol, const QDate &ig)
{
    const Dialect &d = Dialect::of(db);
    // The period covers both days whole, from 00:00:00 of tol to 23:59:59 of ig.
    const QVariant kezd = d.dateTimeToSql(QDateTime(tol, QTime(0, 0)));
    const QVariant veg = d.dateTimeToSql(QDateTime(ig, QTime(23, 59, 59)));
    // The kind is the first placeholder in each statement, so forma leads every bind list below.
    const QString alap = QStringLiteral(" FROM EllFelvetel F WHERE F.ModulID = 13 AND F.EllFormaID = ? AND ");
    switch (szabaly) {
    // Counts those whose grant has started by the end of the last day and has not ended before
    // that day. With ig 2024-06-30, a grant ending on 2024-06-30 still counts and one ending on
    // 2024-06-29 does not. DISTINCT counts a client with several grants once.
    case 1:
        return runScalar(db,
                         QStringLiteral("SELECT count(DISTINCT F.UgyfelID)") + alap
                             + QStringLiteral("F.FolyositasDatum <= ? AND (F.MegszunesDatuma IS NULL OR "
                                              "F.MegszunesDatuma >= ?)"),
                         {forma, veg, d.dateTimeToSql(QDateTime(ig, QTime(0, 0)))});
    case 2:
        return runScalar(db,
                         QStringLiteral("SELECT count(DISTINCT F.UgyfelID)") + alap
                             + QStringLiteral("F.FolyositasDatum BETWEEN ? AND ?"),
                         {forma, kezd, veg});
    case 3:
        return runScalar(db,
                         QStringLiteral("SELECT count(DISTINCT F.UgyfelID)") + alap
                             + QStringLiteral("F.MegszunesDatuma BETWEEN ? AND ?"),
                         {forma, kezd, veg});
    // Rule 4 lands here, as would any number other than 1 to 3. The sum is rounded to a whole
    // amount because the cells are added up as integers.
    default: {
        const QVariant osszeg = runScalar(
            db,
            QStringLiteral(
                "SELECT sum(P.UtalasOsszeg) FROM PugyPenzugy P JOIN EllFelvetel F ON F.FelvetelID = "
                "P.FelvetelID WHERE F.ModulID = 13 AND F.EllFormaID = ? AND P.EsedekesDatum BETWEEN ? AND ?"),
            {forma, kezd, veg});
        return qlonglong(d.currencyFromSql(osszeg).roundedToWhole().truncated());
    }
    }
}

} // namespace

const QList<QPair<int, QString>> &Szabalyok()
{
    // The numbers are the ones cella switches on and the definitions store in Szabaly, so a new
    // rule needs an entry here and a case there.
    static const QList<QPair<int, QString>> list{
        {1, QStringLiteral("Ellátásban részesül az időszak végén")},
        {2, QStringLiteral("Az időszakban megállapított ellátás")},
        {3, QStringLiteral("Az időszakban megszűnt ellátás")},
        {4, QStringLiteral("Az időszakban kifizetett összeg")},
    };
    return list;
}

QString CellaListSql()
{
    // The outer join keeps a definition whose benefit kind does not exist, with an empty name.
    return QStringLiteral("SELECT C.ID, C.sor, C.oszlop, C.EllFormaID, C.Szabaly,"
                          " COALESCE(F.EllFormaTeljesNev, F.EllForma, '') AS Tamogatas"
                          " FROM GyamJegyzoStatCella C LEFT OUTER JOIN EllForma F ON F.EllFormaID = C.EllFormaID");
}

QString CellaFormaSql()
{
    return QStringLiteral("SELECT EllFormaID, COALESCE(EllFormaTeljesNev, EllForma) AS Tamogatas"
                          " FROM EllForma WHERE ModulID = 13 ORDER BY 2");
}

QString NincsDefinicioText()
{
    return QStringLiteral("A jegyzői statisztika cellái nincsenek meghatározva.");
}

QString NincsSablonText(const QString &path)
{
    return QStringLiteral("Hiányzik a statisztika sablonja: ") + path;
}

void GyamJegyzoiStat(const QSqlDatabase &db, qint64 handle, int sor, const QString &betu, const QDate &tol,
                     const QDate &ig)
{
    // Row 0 is no row of the sheet but the command to drop the stored rows of the handle; betu and
    // the dates are ignored then.
    if (sor == 0) {
        runStatement(db, QStringLiteral("DELETE FROM GyamJegyzoStat WHERE Handle = ?"), {handle});
        return;
    }
    // The letter is later put into the UPDATE as a column name, which cannot be bound, so it is
    // checked here first. The length test is needed because contains looks for a substring and
    // would accept an empty text.
    if (betu.size() != 1 || !Betuk.contains(betu))
        throw DatasetError(QStringLiteral("Ismeretlen oszlop: ") + betu);
    const QList<QVariantList> definiciok = runRows(
        db, QStringLiteral("SELECT EllFormaID, Szabaly FROM GyamJegyzoStatCella WHERE sor = ? AND oszlop = ?"),
        {sor, betu});
    // A cell without a definition is left untouched and does not create a row.
    if (definiciok.isEmpty())
        return;
    // The first defined cell of a row inserts it; the later ones find it and just update their own
    // column.
    if (runScalar(db, QStringLiteral("SELECT count(*) FROM GyamJegyzoStat WHERE Handle = ? AND sor = ?"), {handle, sor})
            .toInt()
        == 0)
        runStatement(db, QStringLiteral("INSERT INTO GyamJegyzoStat (Handle, sor) VALUES (?, ?)"), {handle, sor});
    // A cell may have several definitions, and their results are added: 12 from one kind and 5
    // from another store 17.
    qlonglong ertek = 0;
    for (const QVariantList &def : definiciok)
        ertek += cella(db, def.at(0).toInt(), def.at(1).toInt(), tol, ig).toLongLong();
    // the letter is one of the sheet's column names
    runStatement(db, QStringLiteral("UPDATE GyamJegyzoStat SET %1 = ? WHERE Handle = ? AND sor = ?").arg(betu),
                 {ertek, handle, sor});
}

void Futtatas(const QSqlDatabase &db, qint64 handle, const QDate &tol, const QDate &ig,
              const std::function<void(int, const QString &)> &progress)
{
    // Checked before the transaction, so with no definitions the call throws while the handle's
    // earlier rows are still there.
    if (runScalar(db, QStringLiteral("SELECT count(*) FROM GyamJegyzoStatCella")).toInt() == 0)
        throw DatasetError(NincsDefinicioText());
    // Clearing and refilling share one transaction, and the clearing must come first, or it would
    // delete the new cells.
    runInTransaction(db, [&] {
        GyamJegyzoiStat(db, handle, 0, QString(), tol, ig);
        for (int sor = 1; sor <= 16; ++sor)
            for (const QChar b : Betuk) {
                // Reported before the cell is computed, and from inside the transaction. An empty
                // function is allowed.
                if (progress)
                    progress(sor, QString(b));
                GyamJegyzoiStat(db, handle, sor, QString(b), tol, ig);
            }
    });
}

QMap<int, QVariantList> Eredmeny(const QSqlDatabase &db, qint64 handle)
{
    // The columns must be listed in the order of Betuk: mid(1) drops the row number, and Kitoltes
    // then pairs value i with letter i.
    QMap<int, QVariantList> out;
    for (const QVariantList &r : runRows(
             db, QStringLiteral("SELECT sor, b, c, d, e, f, g, h FROM GyamJegyzoStat WHERE Handle = ? ORDER BY sor"),
             {handle}))
        out.insert(r.at(0).toInt(), r.mid(1));
    return out;
}

QString Kitoltes(QString sablon, const QMap<int, QVariantList> &eredmeny, bool ksh, const QDate &tol, const QDate &ig)
{
    for (auto it = eredmeny.cbegin(); it != eredmeny.cend(); ++it) {
        const int sor = it.key();
        for (int i = 0; i < Betuk.size(); ++i) {
            const QVariant v = it.value().value(i);
            // In rows 2 to 4 just column b is printed; the placeholders of the other letters are
            // blanked even if a value is stored.
            const bool csakB = sor >= 2 && sor <= 4 && i > 0;
            const QString szoveg = csakB || v.isNull() ? QString() : QString::number(v.toLongLong());
            // The letter closes the placeholder, so "$1b" does not match inside "$11b". A NULL
            // cell is replaced by nothing, a zero by "0".
            sablon.replace(QStringLiteral("$%1%2").arg(sor).arg(Betuk.at(i)), szoveg, Qt::CaseSensitive);
        }
    }
    // Without ksh the year-end wording gives way to the real period: for 2024.01.01 to 2024.06.30,
    // "december 31" becomes "2024.06.30" and "tárgyévben" becomes "2024.01.01-2024.06.30". Both
    // spellings are listed because replace is case-sensitive by default.
    if (!ksh) {
        const QString veg = ig.toString(QStringLiteral("yyyy.MM.dd"));
        const QString idoszak = tol.toString(QStringLiteral("yyyy.MM.dd")) + QLatin1Char('-') + veg;
        sablon.replace(QStringLiteral("December 31"), veg);
        sablon.replace(QStringLiteral("december 31"), veg);
        sablon.replace(QStringLiteral("Tárgyévben"), idoszak);
        sablon.replace(QStringLiteral("tárgyévben"), idoszak);
    }
    return sablon;
}

} // namespace JegyzoiStat
