/*
 * Loads, refreshes and stores the income rows of the people living with a client, and works out
 * the per-capita income from such a list. Tagok gives the starting list, Frissites appends members
 * found since, and Tarolas puts the list in place of the earlier rows; the free functions only
 * compute on the list in memory. Both reading methods hand their SQL to the private tagok, which
 * reads by column position. Without an application or grant key a calculation is pending and its
 * rows are found by the caller's handle.
 */
#include "welfare/model/meanstest/EgyuttlakokService.h"

#include "common/model/lib/CommFunc.h"
#include "welfare/model/meanstest/FogyEgysegService.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>
#include <QSet>

namespace {

// tagok() reads these columns by position: 0 to 3 are the person and the counted flag, 4 to 10 the
// amounts in the order of its pointer array. Change both together.
const QString EgyuttlakOszlopok = QStringLiteral(
    "U.UgyfelID, U.UgyfelNev, U.szulido, J.Kell, J.Income, J.IncomeWage, J.IncomeBusiness, J.IncomeSick, "
    "J.IncomeRetired, J.IncomeOther, J.IncomeAutonomy");

// The persons of a household, or the distinct members of a family.
QString egyuttlakTagokSql(bool csalad)
{
    // Takes one bound key. Both texts are used inside IN (...), so a person listed twice still
    // gives one row.
    return csalad ? QStringLiteral("SELECT C.UgyfelID FROM SzeCsaladTag C WHERE C.CsaladID = ?")
                  : QStringLiteral("SELECT T.TagID FROM SzeTag T WHERE T.HaztartasID = ?");
}

QVariant egyuttlakKulcs(int kulcs)
{
    // A missing key is stored as a typed NULL, not 0, because the delete of pending rows looks for
    // IS NULL.
    return kulcs > 0 ? QVariant(kulcs) : QVariant(QMetaType::fromType<int>());
}

} // namespace

Currency egyFoJovedelemHanyados(const QList<EgyuttlakTag> &tagok)
{
    Currency osszeg;
    const int n = szamoltSzemelyek(tagok);
    // A person not counted is left out of the sum as well as the number: 100000 and 50000 counted
    // with 80000 not counted give 150000 / 2 = 75000.
    for (const EgyuttlakTag &t : tagok)
        if (t.kell)
            osszeg += t.Jovedelem;
    // The test for nobody counted must stay before the division.
    return n == 0 ? Currency() : osszeg.divided(n);
}

qint64 egyFoJovedelem(const QList<EgyuttlakTag> &tagok)
{
    const Currency h = egyFoJovedelemHanyados(tagok);
    // Zero and negative quotients end here, so round2 is only given a positive number.
    if (h <= Currency())
        return 0;
    return std::max<qint64>(0, round2(h.toDouble()));
}

qint64 egyFoJovedelemNyomtatas(const QList<EgyuttlakTag> &tagok)
{
    // A half goes to the even neighbour: 50000.5 prints as 50000, 50001.5 as 50002. The figure can
    // therefore differ from egyFoJovedelem for the same list.
    return kerekitesParosra(egyFoJovedelemHanyados(tagok)).truncated();
}

int szamoltSzemelyek(const QList<EgyuttlakTag> &tagok)
{
    return int(std::count_if(tagok.begin(), tagok.end(), [](const EgyuttlakTag &t) { return t.kell; }));
}

EgyuttlakokService::EgyuttlakokService(const QSqlDatabase &db)
    : m_db(db)
{
}

QList<EgyuttlakTag> EgyuttlakokService::tagok(const QString &sql, const QVariantList &binds) const
{
    const Dialect &d = Dialect::of(m_db);
    QList<EgyuttlakTag> out;
    for (const QVariantList &r : runRows(m_db, sql, binds)) {
        EgyuttlakTag t;
        t.TagID = r.at(0).toInt();
        t.ugyfelnev = r.at(1).toString();
        t.szulido = d.dateFromSql(r.at(2));
        // NULL means counted. It occurs when the LEFT JOIN found no income row for a member.
        t.kell = r.at(3).isNull() || r.at(3).toBool();
        // The order repeats the amounts of EgyuttlakOszlopok, where IncomeOther stands before
        // IncomeAutonomy; swapping two entries would silently mix up incomes.
        Currency *ertekek[] = {&t.Jovedelem,     &t.IncomeWage,  &t.IncomeBusiness, &t.IncomeSick,
                               &t.IncomeRetired, &t.IncomeOther, &t.IncomeAutonomy};
        for (int i = 0; i < 7; ++i)
            *ertekek[i] = d.currencyFromSql(r.at(4 + i));
        out << t;
    }
    return out;
}

QList<EgyuttlakTag> EgyuttlakokService::Tagok(const EgyuttlakokParams &p) const
{
    const Dialect &d = Dialect::of(m_db);
    const QString rend = QStringLiteral(" ORDER BY %1, U.UgyfelID").arg(d.collateHu(QStringLiteral("U.UgyfelNev")));
    if (!p.Fuggo()) {
        // The record's rows of the join type (the latest of a person where it has several).
        QStringList rekord;
        // The binds follow the question marks of the finished text: join type, then the keys
        // present, then the household or family.
        QVariantList binds{p.JoinType};
        if (p.KerelemID > 0) {
            rekord << QStringLiteral("X.KerelemID = ?");
            binds << p.KerelemID;
        }
        if (p.FelvetelID > 0) {
            rekord << QStringLiteral("X.FelvetelID = ?");
            binds << p.FelvetelID;
        }
        binds << p.HaztartasID;
        // With both keys given, a row of either record qualifies, and the highest ID is taken for
        // each person. The last condition drops people who have rows in the record but are no
        // longer members; a member without a row in the record is not listed.
        return tagok(QStringLiteral("SELECT %1 FROM SzeUgyfelJov J JOIN SzeUgyfel U ON U.UgyfelID = J.UgyfelID "
                                    "WHERE J.ID IN (SELECT MAX(X.ID) FROM SzeUgyfelJov X WHERE X.JoinType = ? "
                                    "AND (%2) GROUP BY X.UgyfelID) AND J.UgyfelID IN (%3)")
                             .arg(EgyuttlakOszlopok, rekord.join(QStringLiteral(" OR ")), egyuttlakTagokSql(p.Csalad))
                         + rend,
                     binds);
    }

    // The client's latest calculation gives the join type, the time and the record keys.
    const QList<QVariantList> legutobbi = runRows(
        m_db,
        d.limit(QStringLiteral("SELECT ID, KerelemID, FelvetelID FROM SzeUgyfelJov WHERE UgyfelID = ? "
                               "ORDER BY JoinDate DESC, ID DESC"),
                1),
        {p.UgyfelID});
    // Used when the client has no calculation yet: the join matches nothing, so the J columns
    // exist but are NULL and every member is still listed.
    QString jov = QStringLiteral("LEFT JOIN SzeUgyfelJov J ON 1 = 0");
    QVariantList binds;
    if (!legutobbi.isEmpty()) {
        const QVariantList &l = legutobbi.first();
        // Tarolas gives all rows of one save the same JoinDate, so type and time together pick out
        // the rows of one calculation.
        QString feltetel = QStringLiteral("X.JoinType = L.JoinType AND X.JoinDate = L.JoinDate");
        // A key is compared only if the client's own row has one, since an equality with NULL
        // would match no row at all.
        if (!l.at(1).isNull())
            feltetel += QStringLiteral(" AND X.KerelemID = L.KerelemID");
        if (!l.at(2).isNull())
            feltetel += QStringLiteral(" AND X.FelvetelID = L.FelvetelID");
        // L is the client's latest row and X the same calculation's row for the member U; MAX
        // leaves one row if a person has several.
        jov = QStringLiteral("LEFT JOIN SzeUgyfelJov J ON J.ID = (SELECT MAX(X.ID) FROM SzeUgyfelJov X, SzeUgyfelJov L "
                             "WHERE L.ID = ? AND X.UgyfelID = U.UgyfelID AND %1)")
                  .arg(feltetel);
        // This bind comes before the household's, because the join stands before the WHERE in the
        // text.
        binds << l.at(0);
    }
    binds << p.HaztartasID;
    QList<EgyuttlakTag> out = tagok(QStringLiteral("SELECT %1 FROM SzeUgyfel U %2 WHERE U.UgyfelID IN (%3)")
                                            .arg(EgyuttlakOszlopok, jov, egyuttlakTagokSql(p.Csalad))
                                        + rend,
                                    binds);
    // In a household everyone starts as counted, whatever was stored; a family keeps its stored
    // flags.
    if (!p.Csalad)
        for (EgyuttlakTag &t : out)
            t.kell = true;
    return out;
}

QList<EgyuttlakTag> EgyuttlakokService::Frissites(const EgyuttlakokParams &p, const QList<EgyuttlakTag> &tagok) const
{
    const Dialect &d = Dialect::of(m_db);
    // The client's first household, or first family (members living with it only).
    const QString tagokSql = p.Csalad
        ? QStringLiteral("SELECT C.UgyfelID FROM SzeCsaladTag C WHERE C.CsaladdalEgyuttEl = 1 AND C.CsaladID = "
                         "(SELECT MIN(F.CsaladID) FROM SzeCsaladTag F WHERE F.UgyfelID = ?)")
        : QStringLiteral("SELECT T.TagID FROM SzeTag T WHERE T.HaztartasID = "
                         "(SELECT MIN(H.HaztartasID) FROM SzeTag H WHERE H.TagID = ?)");
    // Here the latest income row is simply the one with the highest ID, of any join type or
    // record, unlike in Tagok.
    QList<EgyuttlakTag> uj = this->tagok(
        QStringLiteral("SELECT %1 FROM SzeUgyfel U LEFT JOIN SzeUgyfelJov J ON J.ID = (SELECT MAX(X.ID) FROM "
                       "SzeUgyfelJov X WHERE X.UgyfelID = U.UgyfelID) WHERE U.UgyfelID IN (%2)")
                .arg(EgyuttlakOszlopok, tagokSql)
            + QStringLiteral(" ORDER BY %1, U.UgyfelID").arg(d.collateHu(QStringLiteral("U.UgyfelNev"))),
        {p.UgyfelID});
    QSet<int> megvan;
    for (const EgyuttlakTag &t : tagok)
        megvan.insert(t.TagID);
    // The given rows are kept as they are, including edits not yet stored and people who are no
    // longer members. New members follow after them, in name order among themselves.
    QList<EgyuttlakTag> out = tagok;
    for (EgyuttlakTag &t : uj) {
        if (megvan.contains(t.TagID))
            continue;
        if (!p.Csalad)
            t.kell = true;
        megvan.insert(t.TagID);
        out << t;
    }
    return out;
}

void EgyuttlakokService::Tarolas(const EgyuttlakokParams &p, const QList<EgyuttlakTag> &tagok) const
{
    const Dialect &d = Dialect::of(m_db);
    // Delete and inserts belong to one transaction, so a failed insert does not cost the earlier
    // rows. An empty list just removes them.
    runInTransaction(m_db, [&] {
        // Read once for all rows: Tagok recognises a calculation by its common JoinDate, so a time
        // taken per row would split it.
        const QVariant most = runScalar(m_db, QStringLiteral("SELECT ") + d.now());
        QVariant kerelem = egyuttlakKulcs(p.KerelemID);
        QVariant felvetel = egyuttlakKulcs(p.FelvetelID);
        QVariant handle = QVariant(QMetaType::fromType<qlonglong>());
        bool csalad = p.Csalad;
        if (p.Fuggo()) {
            // Both keys must be NULL as well, so rows that belong to an application or grant are
            // not touched even if they carry the same handle.
            runStatement(m_db,
                         QStringLiteral("DELETE FROM SzeUgyfelJov WHERE JoinType = ? AND Handle = ? AND KerelemID "
                                        "IS NULL AND FelvetelID IS NULL"),
                         {p.JoinType, p.Handle});
            handle = p.Handle;
            // Pending rows are stored with IsFamily 0 even in family mode.
            csalad = false;
        } else {
            // With both keys given, rows of the join type that match either one are replaced.
            QStringList rekord;
            QVariantList binds{p.JoinType};
            if (p.KerelemID > 0) {
                rekord << QStringLiteral("KerelemID = ?");
                binds << p.KerelemID;
            }
            if (p.FelvetelID > 0) {
                rekord << QStringLiteral("FelvetelID = ?");
                binds << p.FelvetelID;
            }
            runStatement(m_db,
                         QStringLiteral("DELETE FROM SzeUgyfelJov WHERE JoinType = ? AND (%1)")
                             .arg(rekord.join(QStringLiteral(" OR "))),
                         binds);
        }
        for (const EgyuttlakTag &t : tagok) {
            QVariantList binds{t.TagID, kerelem, felvetel, p.JoinType, most, int(csalad)};
            // This order is that of the INSERT below, with IncomeAutonomy before IncomeOther, the
            // reverse of the reading order in EgyuttlakOszlopok.
            for (Currency c : {t.Jovedelem, t.IncomeWage, t.IncomeBusiness, t.IncomeSick, t.IncomeRetired,
                               t.IncomeAutonomy, t.IncomeOther})
                binds << d.currencyToSql(c);
            binds << handle << int(t.kell);
            runStatement(
                m_db,
                QStringLiteral("INSERT INTO SzeUgyfelJov (UgyfelID, KerelemID, FelvetelID, JoinType, JoinDate, "
                               "IsFamily, Income, IncomeWage, IncomeBusiness, IncomeSick, IncomeRetired, "
                               "IncomeAutonomy, IncomeOther, Handle, Kell) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, ?, ?, ?, ?)"),
                binds);
        }
    });
}
