/*
 * Prepares, runs and reports the yearly statistics of cases per branch. The service methods tidy
 * the links between cases, items and branches, count what is still unclassified, and read the
 * progress and the result. The counting routine loads the branches and column definitions, counts
 * branch by branch into memory while updating a progress row, and replaces the result tables in
 * one closing transaction. A lock row in IktStatFutas marks a run as taken, but the counting
 * routine does not take it itself. The routine can be swapped through a process-wide setting
 * guarded by a mutex.
 */
#include "registry/model/statistics/IktStatisztikaService.h"

#include "registry/model/shell/IktatasdatumaService.h"
#include "common/model/base/SessionToken.h"
#include "database/Routines.h"
#include "platform/core/Currency.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/ReadTransaction.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "registry/model/numbering/IktRutinok.h"
#include "registry/model/statistics/StatSzuro.h"

#include <QDateTime>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlQuery>
#include <cmath>

// Named: the library builds as unity files.
namespace iktstat_szolgaltatas {

// The order must stay that of the three sums in tablaI, because csere pairs names and values by
// position alone.
QList<IktStatOszlop> tablaIOszlopok()
{
    return {{QStringLiteral("SASorszamra"), false},
            {QStringLiteral("SAGyujtore"), false},
            {QStringLiteral("SAAlszamra"), false}};
}

// Guards the function object returned by rutin(); both the setter and the getter lock it before
// touching that object.
QMutex g_rutinMutex;

// Holds the replaceable routine. It starts empty, which GetIktStatRutin takes as "use the built-in
// one".
IktStatRutin &rutin()
{
    static IktStatRutin r;
    return r;
}

} // namespace iktstat_szolgaltatas

using namespace iktstat_szolgaltatas;

IktStatisztikaService::IktStatisztikaService(QSqlDatabase db)
    : m_db(db)
{
}

// Picks the period offered first from today's date: June 2024 gives the first half of 2024, while
// March 2024 gives the second half of 2023.
QPair<int, IktStatIdoszak> IktStatisztikaService::Alapertelmezes(const QDate &ma)
{
    const int honap = ma.month();
    if (honap >= 5 && honap <= 11)
        return {ma.year(), IktStatIdoszak::Elso};
    return {ma.year() - 1, IktStatIdoszak::Masodik};
}

// Gives the first and last month, both inclusive. The whole year leaves the switch and takes the
// final return, and exactly that pair, 1 and 12, makes the counting drop its date condition.
QPair<int, int> IktStatisztikaService::Honapok(IktStatIdoszak idoszak)
{
    switch (idoszak) {
    case IktStatIdoszak::Elso: return {1, 6};
    case IktStatIdoszak::Masodik: return {7, 12};
    case IktStatIdoszak::Teljes: break;
    }
    return {1, 12};
}

QList<int> IktStatisztikaService::Evek() const
{
    return IktatasdatumaService::IktatasEvek(m_db);
}

QList<QPair<qint64, QString>> IktStatisztikaService::Konyvek(int ev) const
{
    // The key closes the sort, so books of the same name keep a fixed order.
    return runKeyTexts(m_db,
                       QStringLiteral("SELECT IktatoKonyvID, IKNev FROM IktIktatoKonyv WHERE IKEv = ? "
                                      "AND Aktiv = 1 ORDER BY IKNev, IktatoKonyvID"),
                       {ev});
}

void IktStatisztikaService::Rendberakas(int ev) const
{
    IKTIrattarijelfoszamkapcsolatevrendberak(m_db, ev);
}

int IktStatisztikaService::AgazatFrissites(int ev) const
{
    int n = 0;
    runInTransaction(m_db, [&] {
        n = runStatement(m_db,
                         QStringLiteral("UPDATE IktFoszam SET IFAgazatID = (SELECT J.IktAgazatID FROM IktIrattariJel J "
                                        "WHERE J.ID = IktFoszam.IFIrattariJel) WHERE IFIrattariJel IS NOT NULL AND "
                                        "IFFoszam IS NOT NULL AND IFEv = ?"),
                         {ev})
                .numRowsAffected();
    });
    return n;
}

// Counts the year's collectives without a branch. AgazatFrissites touches main numbers only, so
// running it does not lower this count.
int IktStatisztikaService::GyujtoHiany(int ev) const
{
    return runScalar(m_db,
                     QStringLiteral("SELECT COUNT(*) FROM IktFoszam WHERE IFFoszam IS NULL AND IFAgazatID IS NULL AND "
                                    "IFEv = ?"),
                     {ev})
        .toInt();
}

// Counts the active items of the year without a branch. AgazatFrissites would write NULL as the
// branch of main numbers on such items.
int IktStatisztikaService::TetelHiany(int ev) const
{
    return runScalar(m_db,
                     QStringLiteral("SELECT COUNT(*) FROM IktIrattariJel WHERE IktAgazatID IS NULL AND Aktiv = 1 AND "
                                    "ev = ?"),
                     {ev})
        .toInt();
}

// Zero counts as a missing item just like NULL, the same reading as in the list of unclassified
// cases.
int IktStatisztikaService::FoszamHiany(int ev) const
{
    return runScalar(m_db,
                     QStringLiteral("SELECT COUNT(*) FROM IktFoszam WHERE (IFIrattariJel IS NULL OR IFIrattariJel = 0) "
                                    "AND IFFoszam IS NOT NULL AND IFEv = ?"),
                     {ev})
        .toInt();
}

bool IktStatisztikaService::VanEredmeny() const
{
    // The inner join leaves out result rows whose branch no longer exists, so a table holding only
    // such rows counts as no result.
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM IktStatAgazatonkent S JOIN IktAgazatok A ON "
                                          "A.IktAgazatID = S.IktAgazatID"))
               .toInt()
        > 0;
}

// Lists branch keys in the same order as the counting routine visits them, by AGAgazat and then
// key. The selection differs: here AGSajat must be 0 and Aktiv is not looked at, while the run
// takes the active branches whatever their AGSajat, so the branch being counted need not be in
// this list.
QList<qint64> IktStatisztikaService::HaladasAgazatok(int ev) const
{
    QList<qint64> out;
    for (const QVariantList &r :
         runRows(m_db,
                 QStringLiteral("SELECT COALESCE(A.IktAgazatID, 0) FROM IktAgazatok A WHERE A.AGSajat = 0 AND "
                                "A.AgazatCsoportID IN (SELECT C.AgazatCsoportID FROM IktAgazatCsoport C WHERE C.Ev = ?) "
                                "ORDER BY A.AGAgazat, A.IktAgazatID"),
                 {ev}))
        out << r.at(0).toLongLong();
    return out;
}

IktStatHaladas IktStatisztikaService::Haladas() const
{
    IktStatHaladas h;
    // The LEFT JOIN keeps the progress row when it holds branch 0, which the routine writes when
    // it stops counting; the name is then empty. With no row at all the default values are
    // returned.
    const auto rows = runRows(m_db, QStringLiteral("SELECT M.ifagazatid, A.AGNev FROM Iktstatisztikamezotabla M "
                                                   "LEFT JOIN IktAgazatok A ON A.IktAgazatID = M.ifagazatid"));
    if (!rows.isEmpty()) {
        h.agazatID = rows.first().at(0).toLongLong();
        h.agNev = rows.first().at(1).toString();
    }
    return h;
}

// Returns the larger of the caller's setting and the stored COMMANDTIMEOUT, with 0 in the setting
// read as 300. Setting 0 with 600 stored gives 600; setting 120 with nothing stored gives 120.
int IktStatisztikaService::ParancsIdo(int beallitas) const
{
    const int sajat = beallitas == 0 ? 300 : beallitas;
    const QVariant v =
        runScalar(m_db, QStringLiteral("SELECT ParamInt FROM DBParams WHERE ParamName = ?"), {QStringLiteral("COMMANDTIMEOUT")});
    return std::max(sajat, v.isNull() ? 0 : v.toInt());
}

// Generates the columns of a table II in the order in which cells are later computed and inserted.
// Table 2 runs from a2_oszlop to a71_oszlop with 53 to 55 as decimals; any other number gives
// o2_oszlop to o66_oszlop with 48 to 50 as decimals.
QList<IktStatOszlop> IktStatOszlopok(int tabla)
{
    QList<IktStatOszlop> out;
    const bool allami = tabla == 2;
    const QChar betu = allami ? QLatin1Char('a') : QLatin1Char('o');
    const int utolso = allami ? 71 : 66;
    const int tizedesTol = allami ? 53 : 48;
    for (int i = 2; i <= utolso; ++i)
        out << IktStatOszlop{QStringLiteral("%1%2_oszlop").arg(betu).arg(i), i >= tizedesTol && i < tizedesTol + 3};
    return out;
}

// The data-sheet columns a formula may name for summing. The chosen name goes into the SQL as
// text, not as a bound value, so this fixed list is what limits what can get there.
const QStringList &IktStatOsszegzettOszlopok()
{
    static const QStringList nevek{QStringLiteral("MunkaOrak"),     QStringLiteral("EljarasiKoltseg"),
                                   QStringLiteral("KozigBirsag"),   QStringLiteral("HatVisszaFiz"),
                                   QStringLiteral("HatTerhel"),     QStringLiteral("HatEllenorzes"),
                                   QStringLiteral("SommasElj"),     QStringLiteral("ALHataridotullepes")};
    return nevek;
}

// --- the run lock ---

QString IktStatFutasZar::Foglalas(QSqlDatabase db, qint64 kulcs)
{
    const Dialect &d = Dialect::of(db);
    QString foglalo;
    // Reads the lock row with its holder's session. Munkamenet divided by WindowFactor gives the
    // session token, so keys of several windows lead back to one session. The LEFT JOIN keeps the
    // lock row even when that session has no row any more.
    const auto beolvas = [&]() -> QVariantList {
        const auto rows = runRows(db, QStringLiteral("SELECT F.Munkamenet, S.Token, S.Szamitogep, S.ProcessID FROM "
                                                     "IktStatFutas F LEFT JOIN SessionToken S ON S.Token = "
                                                     "F.Munkamenet / ? WHERE F.ID = 1"),
                                  {SessionToken::WindowFactor});
        return rows.isEmpty() ? QVariantList() : rows.first();
    };
    // Tells whether the holder still lives. A missing session row means no. This program's own
    // token means yes without asking the database, so a second window of the same session is
    // refused as well.
    const auto el = [&](const QVariantList &r) {
        if (r.at(1).isNull())
            return false;
        const qint64 token = r.at(1).toLongLong();
        if (token == currentSessionToken().token())
            return true;
        return !d.sessionOwnerGone(db, SessionToken::lockKey(token), r.at(2).toString(), r.at(3).toLongLong());
    };
    const QVariantList r = beolvas();
    if (!r.isEmpty()) {
        if (el(r))
            return r.at(2).toString().isEmpty() ? QStringLiteral("?") : r.at(2).toString();
        // The holder is gone: its lock goes, unless another program took it over meanwhile.
        runStatement(db, QStringLiteral("DELETE FROM IktStatFutas WHERE ID = 1 AND Munkamenet = ?"), {r.at(0)});
    }
    try {
        runStatement(db, QStringLiteral("INSERT INTO IktStatFutas (ID, Munkamenet, Kezdete) VALUES (1, ?, ?)"),
                     {kulcs, d.dateTimeToSql(QDateTime::currentDateTime())});
    } catch (const DatasetError &e) {
        // A key collision means another program was faster between the check and the INSERT. The
        // row is read again to name it, and it may have vanished by then, which also gives "?".
        if (e.code() != DbError::UniqueKey)
            throw;
        const QVariantList most = beolvas();
        foglalo = most.isEmpty() || most.at(2).toString().isEmpty() ? QStringLiteral("?") : most.at(2).toString();
    }
    return foglalo;
}

// Deletes the lock only if kulcs still holds it, so a late or repeated release leaves another
// holder's lock alone.
void IktStatFutasZar::Elengedes(QSqlDatabase db, qint64 kulcs)
{
    runStatement(db, QStringLiteral("DELETE FROM IktStatFutas WHERE ID = 1 AND Munkamenet = ?"), {kulcs});
}

// --- the tidy routine ---

void IKTIrattarijelfoszamkapcsolatevrendberak(QSqlDatabase db, int ikEv)
{
    const RoutineResult r = RoutineRegistry::run(db, QStringLiteral("IKTIrattarijelfoszamkapcsolatevrendberak"),
                                                 [ikEv](RoutineCall &c) {
        // The active item of the year with the code of the case's present item (the lowest key).
        const QString azonos = QStringLiteral("SELECT MIN(J2.ID) FROM IktIrattariJel J1 JOIN IktIrattariJel J2 ON "
                                              "J2.Kod = J1.Kod WHERE J1.ID = IktFoszam.IFIrattariJel AND J2.ev = ? AND "
                                              "J2.Aktiv = 1");
        // The subquery is pasted in twice and holds a question mark each time. The four values
        // therefore belong to the SET subquery, IFEv, the year comparison and the second subquery,
        // in that order.
        c.exec(QStringLiteral("UPDATE IktFoszam SET IFLogolas = 0, IFIrattariJel = (%1) WHERE IFEv = ? AND "
                              "EXISTS (SELECT 1 FROM IktIrattariJel J WHERE J.ID = IktFoszam.IFIrattariJel AND "
                              "(J.ev IS NULL OR J.ev <> ?)) AND (%1) IS NOT NULL")
                   .arg(azonos),
               {ikEv, ikEv, ikEv, ikEv});
        // The registry's item refresh, nested in this call's transaction.
        const RoutineResult frissites = IktRutinok::tetelekKarbantartasa(c.db());
        // A failed refresh is raised here, so the routine does not go on to report success with 0.
        if (!frissites.ok())
            throw RoutineError(frissites.code, frissites.message);
        return 0;
    });
    r.throwIfFailed();
}

// --- the counting routine ---

namespace iktstat_szamolas {

// A branch as the run needs it: the key selects the cases of table I, the code those of tables II.
// A default one, with key 0 and empty texts, stands for "no branch" in the progress row.
struct Agazat {
    qint64 id = 0;
    QString kod;
    QString nev;
};

// A column of a table II with what it counts: nothing (no definition), rows meeting the
// condition, or the sum of a data-sheet column over them.
struct Oszlop {
    IktStatOszlop oszlop;
    bool definialt = false;
    QString szuro;
    QString osszegzett; // the IktAdatlap column summed; empty: counted
};

// Finds the first listed column named as a whole word in the formula, in any letter case, and
// returns it in the list's spelling: "sum(munkaorak)" gives MunkaOrak. Empty means the column
// counts rows instead of summing.
QString osszegzettOszlop(const QString &keplet)
{
    static const QRegularExpression nev(QStringLiteral("\\b(%1)\\b").arg(IktStatOsszegzettOszlopok().join(QLatin1Char('|'))),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = nev.match(keplet);
    if (!m.hasMatch())
        return {};
    for (const QString &n : IktStatOsszegzettOszlopok())
        if (n.compare(m.captured(1), Qt::CaseInsensitive) == 0)
            return n;
    return {};
}

// Pairs each column of the table with its definition for the year. Names are compared trimmed and
// in lower case on the stored side, and a column without a definition stays in the list, so
// positions still match the table.
QList<Oszlop> oszlopok(QSqlDatabase db, int tabla, int ev)
{
    QHash<QString, QPair<QString, QString>> definiciok;
    for (const QVariantList &r :
         runRows(db, QStringLiteral("SELECT Field_name, szuro, Keplet FROM IKtStatisztikamezok WHERE ev = ?"), {ev}))
        definiciok.insert(r.at(0).toString().trimmed().toLower(), qMakePair(r.at(1).toString(), r.at(2).toString()));
    QList<Oszlop> out;
    for (const IktStatOszlop &o : IktStatOszlopok(tabla)) {
        Oszlop c;
        c.oszlop = o;
        const auto it = definiciok.constFind(o.nev.toLower());
        if (it != definiciok.constEnd()) {
            c.definialt = true;
            c.szuro = it->first.trimmed();
            // A stored condition runs only once it passes the check the definitions' window makes.
            const QString hiba = StatSzuro::Ellenoriz(db, c.szuro);
            // One bad condition stops the whole run. This happens before counting starts, so
            // neither the progress row nor the earlier results have been touched.
            if (!hiba.isEmpty())
                throw DatasetError(hiba);
            c.osszegzett = osszegzettOszlop(it->second);
            // A decimal column counts nothing: it only sums what its formula names.
            if (o.tizedes && c.osszegzett.isEmpty())
                c.definialt = false;
        }
        out << c;
    }
    return out;
}

// The ID of the active nature of procedure of the code; null when there is none (the condition
// then has no nature part, as the recount of a cell has none).
QVariant eljarasJellege(QSqlDatabase db, const QString &kod)
{
    const auto rows = runRows(db, QStringLiteral("SELECT ID FROM IktEljarasJellege WHERE Kod = ? AND Aktiv = 1 ORDER BY ID"),
                              {kod});
    return rows.isEmpty() ? QVariant() : rows.first().at(0);
}

// Builds the sum for one cell. With a nature, the condition X = 1 and the column MunkaOrak it
// gives SUM(CASE WHEN F.IFEljarasJellege = ? AND (X = 1) THEN adatlap.MunkaOrak ELSE 0 END). The
// caller must bind one nature for each expression built with jellegeVan.
QString oszlopKifejezes(const Oszlop &c, bool jellegeVan)
{
    QStringList feltetel;
    if (jellegeVan)
        feltetel << QStringLiteral("F.IFEljarasJellege = ?");
    // The line break before the closing bracket keeps a trailing "--" comment in a stored
    // condition from swallowing the bracket. The brackets keep an OR inside the condition from
    // escaping the nature test.
    if (!c.szuro.isEmpty())
        feltetel << QStringLiteral("(") + c.szuro + QStringLiteral("\n)");
    const QString mikor = feltetel.isEmpty() ? QStringLiteral("1 = 1") : feltetel.join(QStringLiteral(" AND "));
    const QString ertek = c.osszegzett.isEmpty() ? QStringLiteral("1") : QStringLiteral("adatlap.") + c.osszegzett;
    return QStringLiteral("SUM(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(mikor, ertek);
}

// The period over the documents A of the year's cases: the whole year takes every document (as
// the recount of a cell does); a part of it the documents registered from the first day of its
// first month to the end of its last.
QString idoszak(const Dialect &d, const IktStatParameterek &p, QVariantList &binds)
{
    if (p.honaptol == 1 && p.honapig == 12)
        return {};
    // The upper bound is the first day of the following month, excluded, so times on the last day
    // still count. Months 7 to 12 of 2024 give 2024-07-01 up to but not including 2025-01-01. Both
    // values go at the end of binds, so the text must be appended right after the conditions
    // already bound.
    binds << d.dateToSql(QDate(p.ev, p.honaptol, 1)) << d.dateToSql(QDate(p.ev, p.honapig, 1).addMonths(1));
    return QStringLiteral(" AND A.IAUgyiratDatuma >= ? AND A.IAUgyiratDatuma < ?");
}

// Writes the branch into the single progress row, ID 1, and inserts the row if the UPDATE found
// none. The counting routine calls it outside its closing transaction, so the step is not held
// back until the results are replaced.
void haladas(QSqlDatabase db, const Agazat &a)
{
    if (runStatement(db,
                     QStringLiteral("UPDATE Iktstatisztikamezotabla SET ifagazatid = ?, Adat = ?, DisplayLabel = NULL, "
                                    "Field_name = NULL WHERE ID = 1"),
                     {a.id, a.kod})
            .numRowsAffected()
        == 0)
        runStatement(db, QStringLiteral("INSERT INTO Iktstatisztikamezotabla (ID, ifagazatid, Adat) VALUES (1, ?, ?)"),
                     {a.id, a.kod});
}

// Counts the documents of a branch in three separate groups: first documents of main numbers,
// documents of collectives, and later documents of main numbers. A main number with documents 1, 2
// and 3 adds 1 to the first and 2 to the third. The test for "first" ignores the period, so a case
// begun in March adds only to the third in a run for July to December.
QVariantList tablaI(QSqlDatabase db, const Agazat &a, const IktStatParameterek &p)
{
    // The first document of a case: its active document of the lowest sub-number.
    const QString elso = QStringLiteral("NOT EXISTS (SELECT 1 FROM IktAlszam B WHERE B.IktFoszamID = A.IktFoszamID AND "
                                        "B.Aktiv = 1 AND B.IAAlszam < A.IAAlszam)");
    QString sql = QStringLiteral("SELECT SUM(CASE WHEN F.IFFoszam IS NOT NULL AND %1 THEN 1 ELSE 0 END), "
                                 "SUM(CASE WHEN F.IFFoszam IS NULL THEN 1 ELSE 0 END), "
                                 "SUM(CASE WHEN F.IFFoszam IS NOT NULL AND NOT (%1) THEN 1 ELSE 0 END) "
                                 "FROM IktFoszam F JOIN IktAlszam A ON A.IktFoszamID = F.IktFoszamID "
                                 "WHERE F.IFAgazatID = ? AND F.IFEv = ? AND F.Aktiv = 1 AND A.Aktiv = 1")
                      .arg(elso);
    QVariantList binds{a.id, p.ev};
    sql += idoszak(Dialect::of(db), p, binds);
    // Book 0 means all books, so the condition and its value are added only for another number.
    if (p.iktatokonyv != 0) {
        sql += QStringLiteral(" AND F.IFIktatoKonyvID = ?");
        binds << p.iktatokonyv;
    }
    // Declared before the query, so the query is destroyed first and the read transaction ends
    // after it.
    ReadTransaction olvasas(db);
    QSqlQuery q = runStatement(db, sql, binds);
    QVariantList out;
    const bool van = q.next();
    // SUM over no rows gives NULL, which becomes 0 here, so a branch without documents still gets
    // a full row.
    for (int i = 0; i < 3; ++i)
        out << (van && !q.value(i).isNull() ? q.value(i).toLongLong() : qint64(0));
    return out;
}

// The cells of both tables II of a branch in one statement over the "A" data-sheet list.
QList<QVariantList> tablakII(QSqlDatabase db, const Agazat &a, const IktStatParameterek &p,
                             const QList<QPair<QList<Oszlop>, QVariant>> &tablak)
{
    const Dialect &d = Dialect::of(db);
    QStringList kifejezesek;
    QVariantList binds;
    for (const auto &[tablaOszlopai, jellege] : tablak)
        for (const Oszlop &c : tablaOszlopai)
            if (c.definialt) {
                // The nature values are bound first and in the order of the expressions, because
                // the select list stands before the WHERE part in the statement.
                kifejezesek << oszlopKifejezes(c, !jellege.isNull());
                if (!jellege.isNull())
                    binds << jellege;
            }
    QList<QVariantList> out;
    QList<QVariant> ertekek;
    // An empty code would turn the LIKE below into "%", which matches the branches of all codes;
    // such a branch skips the query and gets zeros.
    if (!kifejezesek.isEmpty() && !a.kod.isEmpty()) {
        // The branch is matched by the start of the item's branch code, so code 1 also takes in
        // 12, unlike table I, which goes by the case's own branch key. Documents without a data
        // sheet count as type A. The names in stored conditions resolve against these aliases, so
        // renaming one can break the definitions.
        QString sql = QStringLiteral("SELECT %1 FROM IktAlszam A JOIN IktFoszam F ON F.IktFoszamID = A.IktFoszamID "
                                     "LEFT JOIN IktAdatlap adatlap ON adatlap.IktAlszamID = A.IktAlszamID "
                                     "JOIN IktIrattariJel Irattarijel ON Irattarijel.ID = F.IFIrattariJel "
                                     "JOIN IktAgazatok agazatok ON agazatok.IktAgazatID = Irattarijel.IktAgazatID "
                                     "WHERE A.Aktiv = 1 AND COALESCE(adatlap.ALTipus, 'A') = 'A' AND F.IFEv = ? "
                                     "AND agazatok.AGAgazat LIKE ?")
                          .arg(kifejezesek.join(QStringLiteral(", ")));
        binds << p.ev << (a.kod + QLatin1Char('%'));
        sql += idoszak(d, p, binds);
        if (p.iktatokonyv != 0) {
            sql += QStringLiteral(" AND F.IFIktatoKonyvID = ?");
            binds << p.iktatokonyv;
        }
        // The stored conditions run read-only.
        StatSzuro::Olvasas olvasas(db);
        QSqlQuery q = runStatement(db, sql, binds);
        const bool van = q.next();
        for (int i = 0; i < kifejezesek.size(); ++i)
            ertekek << (van ? q.value(i) : QVariant());
    }
    // Counts through the results of the defined columns and runs on across both tables. If a2 and
    // a4 are defined and a3 is not, a2 takes result 0, a3 gets zero and a4 takes result 1.
    int n = 0;
    for (const auto &[tablaOszlopai, jellege] : tablak) {
        Q_UNUSED(jellege)
        QVariantList sor;
        for (const Oszlop &c : tablaOszlopai) {
            const QVariant v = c.definialt && n < ertekek.size() ? ertekek.at(n) : QVariant();
            if (c.definialt)
                ++n;
            if (c.oszlop.tizedes) {
                Currency osszeg;
                if (!v.isNull()) {
                    // The text form is tried first to keep the amount exact; the floating-point
                    // value is used only if the text does not parse.
                    const auto pontos = Currency::parse(v.toString());
                    osszeg = pontos ? *pontos : Currency::fromDouble(v.toDouble());
                }
                sor << d.currencyToSql(osszeg);
            } else {
                sor << (v.isNull() ? qint64(0) : qint64(std::llround(v.toDouble())));
            }
        }
        out << sor;
    }
    return out;
}

// Replaces the whole content of a result table, whatever year it held; with no rows it is just
// emptied. It needs the caller's transaction, or a failed INSERT would leave the table partly
// filled. Each row's values must match the column names in number and order.
void csere(QSqlDatabase db, const QString &tabla, const QStringList &oszlopok, const QList<QPair<qint64, QVariantList>> &sorok)
{
    runStatement(db, QStringLiteral("DELETE FROM %1").arg(tabla));
    // One question mark more than there are columns, for the branch key in front.
    QStringList jelek(oszlopok.size() + 1, QStringLiteral("?"));
    const QString sql = QStringLiteral("INSERT INTO %1 (IktAgazatID, %2) VALUES (%3)")
                            .arg(tabla, oszlopok.join(QStringLiteral(", ")), jelek.join(QStringLiteral(", ")));
    for (const auto &[id, ertekek] : sorok)
        runStatement(db, sql, QVariantList{id} + ertekek);
}

QStringList nevek(const QList<IktStatOszlop> &oszlopok)
{
    QStringList out;
    for (const IktStatOszlop &o : oszlopok)
        out << o.nev;
    return out;
}

} // namespace iktstat_szamolas

// Runs the whole count: tablazat 0 makes all three tables, 1 table I, 2 and 3 one table II each.
// Returns 0 on success and HibasParameter for a bad year, month range or table number; database
// errors are thrown. All rows are collected first and the tables replaced at the end, so a failure
// while counting leaves the previous results in place.
int IktStatisztikakeszitoFeleves(QSqlDatabase db, const IktStatParameterek &p)
{
    using namespace iktstat_szamolas;
    if (p.ev < 1900 || p.ev > 9999 || p.honaptol < 1 || p.honapig > 12 || p.honaptol > p.honapig || p.tablazat < 0
        || p.tablazat > 3)
        return IktStatHiba::HibasParameter;
    const bool t1 = p.tablazat == 0 || p.tablazat == 1;
    const bool t21 = p.tablazat == 0 || p.tablazat == 2;
    const bool t22 = p.tablazat == 0 || p.tablazat == 3;

    QList<Agazat> agazatok;
    for (const QVariantList &r :
         runRows(db,
                 QStringLiteral("SELECT A.IktAgazatID, A.AGAgazat, A.AGNev FROM IktAgazatok A JOIN IktAgazatCsoport C ON "
                                "C.AgazatCsoportID = A.AgazatCsoportID WHERE C.Ev = ? AND A.Aktiv = 1 "
                                "ORDER BY A.AGAgazat, A.IktAgazatID"),
                 {p.ev}))
        agazatok << Agazat{r.at(0).toLongLong(), r.at(1).toString().trimmed(), r.at(2).toString()};

    QList<QPair<QList<Oszlop>, QVariant>> tablak;
    if (t21)
        tablak << qMakePair(oszlopok(db, 2, p.ev), eljarasJellege(db, QStringLiteral("1")));
    if (t22)
        tablak << qMakePair(oszlopok(db, 3, p.ev), eljarasJellege(db, QStringLiteral("2")));

    QList<QPair<qint64, QVariantList>> sorokI, sorok21, sorok22;
    try {
        for (const Agazat &a : agazatok) {
            haladas(db, a);
            if (t1)
                sorokI << qMakePair(a.id, tablaI(db, a, p));
            if (!tablak.isEmpty()) {
                const QList<QVariantList> sorok = tablakII(db, a, p, tablak);
                // tablakII returns one row for each entry of tablak in the same order, so with
                // table 3 alone its row is at position 0, with both at position 1.
                int i = 0;
                if (t21)
                    sorok21 << qMakePair(a.id, sorok.at(i++));
                if (t22)
                    sorok22 << qMakePair(a.id, sorok.at(i));
            }
        }
        runInTransaction(db, [&] {
            if (t1)
                csere(db, QStringLiteral("IktStatAgazatonkent"), nevek(tablaIOszlopok()), sorokI);
            if (t21)
                csere(db, QStringLiteral("IktStatAllamigazgatasi2008"), nevek(IktStatOszlopok(2)), sorok21);
            if (t22)
                csere(db, QStringLiteral("iktstatonkormanyzati2008"), nevek(IktStatOszlopok(3)), sorok22);
        });
    } catch (...) {
        // The progress row says no branch is being counted, also after a failure.
        try {
            // A DatasetError from this reset is swallowed so that the caller gets the exception
            // that stopped the run.
            haladas(db, Agazat{});
        } catch (const DatasetError &) {
        }
        throw;
    }
    haladas(db, Agazat{});
    return 0;
}

// Replaces the routine handed out from now on; an empty one brings back the built-in.
void SetIktStatRutin(IktStatRutin rutin)
{
    QMutexLocker guard(&g_rutinMutex);
    // The namespace is needed because the parameter hides the function of the same name.
    iktstat_szolgaltatas::rutin() = std::move(rutin);
}

// Returns a copy, so the mutex is held only while copying and not during a run, and a later
// replacement does not affect a routine already fetched.
IktStatRutin GetIktStatRutin()
{
    QMutexLocker guard(&g_rutinMutex);
    if (iktstat_szolgaltatas::rutin())
        return iktstat_szolgaltatas::rutin();
    return [](QSqlDatabase db, const IktStatParameterek &p) { return IktStatisztikakeszitoFeleves(db, p); };
}
