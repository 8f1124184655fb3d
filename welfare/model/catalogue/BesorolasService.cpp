/*
 * Builds the SQL that sorts benefit titles into statistical categories, and runs the checks and
 * changes behind it. The window's list statements are returned as text with named binds, and
 * IdoszakParams supplies the period values for the kinds' and titles' lists. The member methods
 * run their own statements on m_db with positional binds. They share EllJogcimBesorolas, whose
 * rows tie a title to a category, while the category's Kell mark decides whether it reaches the
 * printed list.
 */
#include "welfare/model/catalogue/BesorolasService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>

namespace {

// The query using this text must give EllJogcim the alias J. A title "Segély" with Folyositas 'R'
// becomes "Segély / Rendszeres"; any other value, NULL included, falls to the ELSE and reads
// "Egyszeri".
QString besorolasJogcimText(const Dialect &d)
{
    return d.concat({QStringLiteral("J.Jogcim"), QStringLiteral("' / '"),
                     QStringLiteral("CASE J.Folyositas WHEN 'R' THEN 'Rendszeres' ELSE 'Egyszeri' END")});
}

// Midnight at the start of the day, so a bound day works as an inclusive lower limit with >= and
// an exclusive upper limit with <.
QVariant besorolasNap(const Dialect &d, const QDate &day)
{
    return d.dateTimeToSql(QDateTime(day, QTime(0, 0)));
}

} // namespace

StatisztikaiIdoszak StatisztikaiIdoszak::ofYear(int ev)
{
    // 2016 gives 2015-12-01 to 2016-12-31, both days belonging to the period.
    return StatisztikaiIdoszak{ev, QDate(ev - 1, 12, 1), QDate(ev, 12, 31)};
}

BesorolasService::BesorolasService(const QSqlDatabase &db)
    : m_db(db)
{
}

QString BesorolasService::KindPrefixSql(const QString &modulExpr)
{
    // modulExpr is pasted into the statement, not bound, so it must be a column expression written
    // in code, never typed text. A NULL module takes the ELSE prefix.
    return QStringLiteral("CASE WHEN %1 = 13 THEN 'Gyermekvédelem: ' ELSE 'Szociálpolitika: ' END").arg(modulExpr);
}

QStringList BesorolasService::MasterSql()
{
    // COALESCE keeps categories without a ModulID, since NULL <> 17 would not be true and would
    // drop them. Each flag switches its own condition off at 0. :HIANYZO = 1 already demands Kell
    // = 0, so :CSAKKELL changes nothing beside it.
    return QStringList{
        QStringLiteral("SELECT B.BesorolasID, B.Besorolas, B.EllFormaID, B.Statisztika, B.Kell, B.ModulID, B.dbtipus,"),
        QStringLiteral(" CASE WHEN B.Kell = 1 THEN 0 ELSE 1 END AS Aktiv"), QStringLiteral("FROM EllBesorolas B"),
        QStringLiteral("WHERE B.dbtipus = 0 AND COALESCE(B.ModulID, 0) <> 17"
                       " AND (:CSAKKELL = 0 OR B.Kell = 0)"
                       " AND (:HIANYZO = 0 OR (B.Kell = 0 AND NOT EXISTS"
                       " (SELECT 1 FROM EllJogcimBesorolas Y WHERE Y.BesorolasID = B.BesorolasID)))")};
}

QStringList BesorolasService::DetailSql(const Dialect &d)
{
    // The outer joins keep a classified row in the list even when its kind or title no longer
    // exists; otherwise it could not be seen there.
    return QStringList{
        QStringLiteral("SELECT JB.JogcimBesorolasID, JB.BesorolasID, JB.EllFormaID, JB.JogcimID, JB.RogzitoID,"),
        QStringLiteral(" JB.RogzitesDatuma, %1 AS EllFormaTeljesNev, %2 AS JogcimTeljesNev")
            .arg(d.concat({KindPrefixSql(QStringLiteral("F.ModulID")), QStringLiteral("F.EllFormaTeljesNev")}),
                 besorolasJogcimText(d)),
        QStringLiteral("FROM EllJogcimBesorolas JB"),
        QStringLiteral(" LEFT OUTER JOIN EllForma F ON F.EllFormaID = JB.EllFormaID"),
        QStringLiteral(" LEFT OUTER JOIN EllJogcim J ON J.JogcimID = JB.JogcimID"),
        QStringLiteral("WHERE JB.BesorolasID = :BesorolasID")};
}

QString BesorolasService::KindsSql(const Dialect &d)
{
    const QString name = d.concat({KindPrefixSql(QStringLiteral("F.ModulID")), QStringLiteral("F.EllFormaTeljesNev")});
    // A grant counts when it overlaps the period: recorded before :VEGEUTAN, and open or ended no
    // earlier than :KEZDETE. The order uses the bare name, because ModulID already groups the
    // kinds that share a prefix.
    return QStringLiteral(
               "SELECT F.EllFormaID, %1 AS EllFormaTeljesNev, F.ModulID FROM EllForma F "
               "WHERE F.DBTipus IN (0, 2) AND (:MIND = 1"
               " OR F.EllFormaID IN (SELECT G.EllFormaID FROM EllFelvetel G WHERE G.FelvetelDatuma < :VEGEUTAN"
               " AND (G.MegszunesDatuma IS NULL OR G.MegszunesDatuma >= :KEZDETE))"
               " OR F.EllFormaID IN (SELECT K.EllFormaID FROM EllKerelem K WHERE K.BeadasDatuma >= :EVKEZDETE"
               " AND K.BeadasDatuma < :VEGEUTAN)) "
               "ORDER BY F.ModulID DESC, %2")
        .arg(name, d.collateHu(QStringLiteral("F.EllFormaTeljesNev")));
}

QString BesorolasService::TitlesSql(const Dialect &d)
{
    const QString text = besorolasJogcimText(d);
    // :MIND = 1 lifts only the period limit; the titles stay those of :EllFormaID. The end date is
    // compared with :KEZDETEUTAN, not with the :KEZDETE of KindsSql, so the two statements need
    // different binds from IdoszakParams.
    return QStringLiteral("SELECT J.JogcimID, J.Jogcim, %1 AS JogcimTeljesNev FROM EllJogcim J "
                          "WHERE J.EllFormaID = :EllFormaID AND (:MIND = 1"
                          " OR J.JogcimID IN (SELECT G.JogcimID FROM EllFelvetel G WHERE G.FelvetelDatuma < :VEGEUTAN"
                          " AND (G.MegszunesDatuma IS NULL OR G.MegszunesDatuma >= :KEZDETEUTAN))"
                          " OR J.JogcimID IN (SELECT K.JogcimID FROM EllKerelem K WHERE K.BeadasDatuma >= :EVKEZDETE"
                          " AND K.BeadasDatuma < :VEGEUTAN)) "
                          "ORDER BY %2")
        .arg(text, d.collateHu(text));
}

// For 2016 the binds are 2015-12-01, 2015-12-02, 2017-01-01 and 2016-01-01, all at midnight.
// VEGEUTAN is the day after the period, so with < a record made at any hour of 31 December still
// counts.
QVariantMap BesorolasService::IdoszakParams(const Dialect &d, const StatisztikaiIdoszak &idoszak)
{
    // Grants end on a day: a kind counts with an end on the period's first day, a title only
    // with an end after it.
    return QVariantMap{{QStringLiteral("KEZDETE"), besorolasNap(d, idoszak.kezdete)},
                       {QStringLiteral("KEZDETEUTAN"), besorolasNap(d, idoszak.kezdete.addDays(1))},
                       {QStringLiteral("VEGEUTAN"), besorolasNap(d, idoszak.vege.addDays(1))},
                       {QStringLiteral("EVKEZDETE"), besorolasNap(d, QDate(idoszak.ev, 1, 1))}};
}

bool BesorolasService::Exists(const QVariant &jogcimBesorolasID, int besorolasID, int ellFormaID, int jogcimID) const
{
    // A new row has no key yet, and comparing with NULL would match no row and hide every
    // duplicate. Binding -1 instead leaves all rows in the count, provided no stored key is -1.
    return runScalar(m_db,
                     QStringLiteral("SELECT COUNT(*) FROM EllJogcimBesorolas WHERE BesorolasID = ? AND EllFormaID = ? "
                                    "AND JogcimID = ? AND JogcimBesorolasID <> ?"),
                     {besorolasID, ellFormaID, jogcimID,
                      jogcimBesorolasID.isNull() ? QVariant(-1) : QVariant(jogcimBesorolasID.toInt())})
               .toInt()
        > 0;
}

bool BesorolasService::HasTitles(int besorolasID) const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM EllJogcimBesorolas WHERE BesorolasID = ?"),
                     {besorolasID})
               .toInt()
        > 0;
}

QVariant BesorolasService::UjSorForma(int besorolasID, const QVariant &aktualisForma) const
{
    if (!aktualisForma.isNull() && aktualisForma.isValid())
        return aktualisForma;
    return runScalar(m_db, QStringLiteral("SELECT EllFormaID FROM EllBesorolas WHERE BesorolasID = ?"), {besorolasID});
}

void BesorolasService::NincsTamogatas(int besorolasID) const
{
    runInTransaction(m_db, [&] {
        // Only the mark changes and the classified titles stay stored. MasterSql then shows the
        // category with Aktiv 0, and NyomtatasSql leaves it out.
        runStatement(m_db, QStringLiteral("UPDATE EllBesorolas SET Kell = 1 WHERE BesorolasID = ?"), {besorolasID});
    });
}

int BesorolasService::TobbiJogcim(int besorolasID, int ellFormaID, int userID) const
{
    int added = 0;
    runInTransaction(m_db, [&] {
        // The binds follow the question marks: category, kind, user, time, then kind and category
        // again for the filter. All added rows carry the same time. Titles already in the category
        // are skipped, so a second run adds nothing new.
        QSqlQuery q = runStatement(
            m_db,
            QStringLiteral(
                "INSERT INTO EllJogcimBesorolas (BesorolasID, EllFormaID, JogcimID, RogzitoID, RogzitesDatuma) "
                "SELECT ?, ?, J.JogcimID, ?, ? FROM EllJogcim J WHERE J.EllFormaID = ? AND J.JogcimID NOT IN "
                "(SELECT Y.JogcimID FROM EllJogcimBesorolas Y WHERE Y.BesorolasID = ?)"),
            {besorolasID, ellFormaID, userID, Dialect::of(m_db).dateTimeToSql(QDateTime::currentDateTime()), ellFormaID,
             besorolasID});
        added = q.numRowsAffected();
    });
    return added;
}

int BesorolasService::MindTorol(int besorolasID) const
{
    int removed = 0;
    // The deletion covers the category's titles of every kind, while TobbiJogcim adds those of one
    // kind only.
    runInTransaction(m_db, [&] {
        QSqlQuery q = runStatement(m_db, QStringLiteral("DELETE FROM EllJogcimBesorolas WHERE BesorolasID = ?"),
                                   {besorolasID});
        removed = q.numRowsAffected();
    });
    return removed;
}

QString BesorolasService::NyomtatasSql(const Dialect &d)
{
    // The outer join leaves C empty for an unclassified title, so that case must be tested first.
    // A category "A" with Statisztika "12" reads "A ( 12 )"; with an empty or NULL Statisztika it
    // is just "A".
    const QString category = QStringLiteral("CASE WHEN C.BesorolasID IS NULL THEN 'Nincs besorolva' "
                                            "WHEN COALESCE(C.Statisztika, '') = '' THEN C.Besorolas "
                                            "ELSE %1 END")
                                 .arg(d.concat({QStringLiteral("C.Besorolas"), QStringLiteral("' ( '"),
                                                QStringLiteral("C.Statisztika"), QStringLiteral("' )'")}));
    const QString title = besorolasJogcimText(d);
    // Only kinds with at least one classified title of DBTipus 0 are listed, but then with their
    // unclassified titles too. A title in two categories with Kell = 0 gives two lines. One
    // classified solely under other categories gives none: C is empty, yet the NOT EXISTS finds
    // its row, so it is not reported as unclassified.
    return QStringLiteral(
               "SELECT F.EllFormaTeljesNev AS Ellatas, %1 AS Jogcim, %2 AS Besorolas "
               "FROM EllJogcim J JOIN EllForma F ON F.EllFormaID = J.EllFormaID "
               "LEFT OUTER JOIN (SELECT JB.JogcimID, B.BesorolasID, B.Besorolas, B.Statisztika "
               "FROM EllJogcimBesorolas JB JOIN EllBesorolas B ON B.BesorolasID = JB.BesorolasID WHERE B.Kell = 0) C "
               "ON C.JogcimID = J.JogcimID "
               "WHERE J.EllFormaID IN (SELECT Y.EllFormaID FROM EllJogcimBesorolas Y "
               "JOIN EllJogcim Z ON Z.JogcimID = Y.JogcimID WHERE Z.DBTipus = 0) "
               "AND (C.BesorolasID IS NOT NULL OR NOT EXISTS "
               "(SELECT 1 FROM EllJogcimBesorolas X WHERE X.JogcimID = J.JogcimID)) "
               "ORDER BY %3, %4, %5")
        .arg(title, category, d.collateHu(QStringLiteral("F.EllFormaTeljesNev")), d.collateHu(title),
             d.collateHu(category));
}

QList<BesorolasNyomtatasSor> BesorolasService::NyomtatasSorok() const
{
    QList<BesorolasNyomtatasSor> rows;
    QSqlQuery q = runStatement(m_db, NyomtatasSql(Dialect::of(m_db)));
    // Columns are read by position, so the SELECT order in NyomtatasSql must stay kind, title,
    // category.
    while (q.next())
        rows << BesorolasNyomtatasSor{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    return rows;
}
