/*
 * Keeps the recipients of a document in a work table while they are edited, and hands the result
 * back to the database. One routine fills the table (mode 1) and writes it back (mode 2); between
 * the two, rows are read, saved, dropped and renumbered by plain SQL. The object holds just a
 * connection and the table's name, so the state of the editing lives in the table. The Muvelet
 * mark of each row ties the steps together: it decides whether a removal deletes the row or hides
 * it, and whether a save counts as an addition or a change.
 */
#include "registry/model/registration/CimzettekService.h"

#include "database/Routines.h"
#include "registry/model/numbering/IktRutinok.h"
#include "registry/model/numbering/IktTempTables.h"
#include "platform/data/Dataset.h"
#include "platform/data/SqlRun.h"
#include "common/model/base/DataModuleOn.h"

#include <QSqlQuery>

namespace {

// Turns a NULL key into 0, the value that Cimzett::fajta reads as "not set". cimzettErtek is the
// way back.
qint64 cimzettKulcs(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? 0 : v.toLongLong();
}

// Stores 0 or a negative id as a typed NULL, so the LEFT JOINs of listaSql find no partner for it
// and sor reads it back as 0.
QVariant cimzettErtek(qint64 id)
{
    return id > 0 ? QVariant(id) : QVariant(QMetaType::fromType<qint64>());
}

// Stores an empty text as NULL and cuts a longer one to hossz characters: with a limit of 6, "1051
// Bp" is stored as "1051 B".
QVariant cimzettSzoveg(const QString &s, int hossz)
{
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s.left(hossz));
}

// The column that holds a recipient of the kind.
QString cimzettOszlop(CimzettFajta f)
{
    // Nincs gives an empty name, which must not reach SQL text; ment turns away a row without a
    // recipient before it asks for the column.
    switch (f) {
    case CimzettFajta::Ugyfel: return QStringLiteral("IKPUgyfelID");
    case CimzettFajta::JogiSzemely: return QStringLiteral("IKPJogiSzemelyID");
    case CimzettFajta::Eloado: return QStringLiteral("IktPeloadoID");
    case CimzettFajta::Szervezet: return QStringLiteral("IKPSzervezetiID");
    case CimzettFajta::Nincs: break;
    }
    return QString();
}

// Picks the id by the same fajta() that chooses the column in cimzettOszlop, so the two belong
// together even when several ids of the row are set.
qint64 cimzettID(const Cimzett &c)
{
    switch (c.fajta()) {
    case CimzettFajta::Ugyfel: return c.ugyfel;
    case CimzettFajta::JogiSzemely: return c.jogiSzemely;
    case CimzettFajta::Eloado: return c.eloado;
    case CimzettFajta::Szervezet: return c.szervezet;
    case CimzettFajta::Nincs: break;
    }
    return 0;
}

// Both modes run through here. The code is passed on in every case, while the counters are read
// just from a good result that has a row; otherwise they stay 0, so a caller has to look at kod
// first.
CimzettekBetoltes cimzettRutin(const QSqlDatabase &db, const QString &tabla, qint64 alszamID, int mode, int userID)
{
    const RoutineResult r = IktRutinok::kapjakTemp(db, tabla, alszamID, mode, userID);
    CimzettekBetoltes b;
    b.kod = r.code;
    if (r.ok() && !r.rows.isEmpty()) {
        b.maxSorszam = r.rows.value(0, QStringLiteral("maxsorszam")).toInt();
        b.maxKulcs = r.rows.value(0, QStringLiteral("maxKapjakID")).toLongLong();
    }
    return b;
}

} // namespace

QString cimzettFajtaNev(CimzettFajta f)
{
    switch (f) {
    case CimzettFajta::Ugyfel: return CimzettekSzoveg::Ugyfel;
    case CimzettFajta::JogiSzemely: return CimzettekSzoveg::JogiSzemely;
    case CimzettFajta::Eloado: return CimzettekSzoveg::Eloado;
    case CimzettFajta::Szervezet: return CimzettekSzoveg::Szervezet;
    case CimzettFajta::Nincs: break;
    }
    return QString();
}

QString cimzettekHibaSzoveg(int kod)
{
    return CimzettekSzoveg::AdatbazisHiba + QString::number(kod);
}

// The order of the tests decides when more than one id is set: with jogiSzemely 5 and ugyfel 7 the
// row counts as a legal person, and ment then stores the client id as NULL.
CimzettFajta Cimzett::fajta() const
{
    if (jogiSzemely > 0)
        return CimzettFajta::JogiSzemely;
    if (ugyfel > 0)
        return CimzettFajta::Ugyfel;
    if (eloado > 0)
        return CimzettFajta::Eloado;
    if (szervezet > 0)
        return CimzettFajta::Szervezet;
    return CimzettFajta::Nincs;
}

CimzettekService::CimzettekService(const QSqlDatabase &db, const QString &tabla)
    : m_db(db),
      m_tabla(tabla)
{
    // The name reaches SQL text: only the window's own work table.
    if (!IsWorkTableName(m_tabla))
        throw DatasetError(QStringLiteral("Hibás ideiglenes táblanév: %1").arg(m_tabla));
}

// Gives the SQL text without running it. The LEFT JOINs keep a row whose other three recipient
// columns are NULL. The test for NULL is needed because NULL compared with 3 is not true in SQL,
// so an unmarked row would vanish. The filter and the order match those of sorszamozas, so the
// numbers given there follow the order seen here.
QString CimzettekService::listaSql() const
{
    return QStringLiteral("SELECT T.IKPSorszam, T.Nev, T.Allapot, SZ.SzervNev AS Szervezet, J.Nev AS JogiSzemely, "
                          "U.UgyfelNev AS Ugyfel, D.DolgozoNev AS Eloado, T.Irszam, T.TelepulesNev, T.UtcaNev, "
                          "T.Hazszam, T.IktKapjaID, T.IktAlszamID, T.IKPUgyfelID, T.IKPJogiSzemelyID, T.IktPeloadoID, "
                          "T.IKPSzervezetiID, T.IKPAllapotID, T.IKPev, T.Muvelet "
                          "FROM %1 T "
                          "LEFT JOIN IktSzervEgyseg SZ ON SZ.SzervID = T.IKPSzervezetiID "
                          "LEFT JOIN JogiSzemely J ON J.JogiSzemelyID = T.IKPJogiSzemelyID "
                          "LEFT JOIN SzeUgyfel U ON U.UgyfelID = T.IKPUgyfelID "
                          "LEFT JOIN Dolgozo D ON D.DolgozoID = T.IktPeloadoID "
                          "WHERE T.Muvelet IS NULL OR T.Muvelet <> 3 ORDER BY T.IKPSorszam, T.IktKapjaID")
        .arg(m_tabla);
}

CimzettekBetoltes CimzettekService::betolt(qint64 alszamID, int userID) const
{
    return cimzettRutin(m_db, m_tabla, alszamID, 1, userID);
}

int CimzettekService::visszair(qint64 alszamID, int userID) const
{
    return cimzettRutin(m_db, m_tabla, alszamID, 2, userID).kod;
}

// Deletes every row whatever its mark, so additions, changes and deletions not yet written back
// are lost.
void CimzettekService::urit() const
{
    runStatement(m_db, QStringLiteral("DELETE FROM %1").arg(m_tabla));
}

QString CimzettekService::allapotNev(int allapot) const
{
    return runScalar(m_db, QStringLiteral("SELECT Megnevezes FROM IktAllapot WHERE ID = ?"), {allapot}).toString();
}

// Changes the struct alone; the table sees the choice when ment is called. The four ids and the
// address are cleared first, so that fajta() finds just the new recipient and nothing of the
// former address remains. Key, position, state and mark are left as they were.
void CimzettekService::valasztva(Cimzett &c, CimzettFajta f, qint64 id) const
{
    c.ugyfel = c.jogiSzemely = c.eloado = c.szervezet = 0;
    c.nev.clear();
    c.irszam.clear();
    c.telepules.clear();
    c.utca.clear();
    c.hazszam.clear();
    // Serves both address views, whose queries must list their columns in this same order. It
    // takes the first row; without one it returns false and leaves the cleared fields empty.
    const auto cim = [&](const QString &sql) {
        QSqlQuery q = runStatement(m_db, sql, {id});
        if (!q.next())
            return false;
        c.nev = q.value(0).toString();
        c.irszam = q.value(1).toString();
        c.telepules = q.value(2).toString();
        c.utca = q.value(3).toString();
        c.hazszam = q.value(4).toString();
        return true;
    };
    switch (f) {
    case CimzettFajta::Ugyfel:
        c.ugyfel = id;
        // A client without an address still has a name.
        if (!cim(QStringLiteral(
                "SELECT Nev, IrSzam, Telepules, Utca, Hazszam FROM SzeUgyfelCimView WHERE UgyfelID = ?")))
            c.nev = runScalar(m_db, QStringLiteral("SELECT UgyfelNev FROM SzeUgyfel WHERE UgyfelID = ?"), {id})
                        .toString();
        break;
    case CimzettFajta::JogiSzemely:
        c.jogiSzemely = id;
        cim(QStringLiteral(
            "SELECT Nev, IrSzam, Telepules, Utca, Hazszam FROM JogiSzemelyCimView WHERE JogiSzemelyID = ?"));
        break;
    case CimzettFajta::Eloado:
        c.eloado = id;
        c.nev = runScalar(m_db, QStringLiteral("SELECT DolgozoNev FROM Dolgozo WHERE DolgozoID = ?"), {id}).toString();
        break;
    case CimzettFajta::Szervezet:
        c.szervezet = id;
        c.nev = runScalar(m_db, QStringLiteral("SELECT SzervNev FROM IktSzervEgyseg WHERE SzervID = ?"), {id})
                    .toString();
        break;
    // With no kind the struct stays cleared, and ment would answer Ures for it.
    case CimzettFajta::Nincs: break;
    }
}

// Works on a copy, so the mark set here does not show in the caller's struct. The two refusals
// come before the first write and leave the table untouched.
CimzettekService::Mentes CimzettekService::ment(Cimzett c) const
{
    if (c.ures())
        return Mentes::Ures;
    const QString oszlop = cimzettOszlop(c.fajta());
    // Looks in the column of the row's own kind, so client 5 and legal person 5 do not clash. The
    // row's own key is left out, otherwise saving a row again with the same recipient would be
    // refused.
    if (runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND IktKapjaID <> ?").arg(m_tabla, oszlop),
                  {cimzettID(c), c.kulcs})
            .toInt()
        > 0)
        return Mentes::MarRogzitett;
    // A row added in this editing has to keep 1, since elvet and torol recognise by it a row they
    // may delete outright. Any other mark, 0 or 3 included, becomes 2.
    if (c.muvelet != 1)
        c.muvelet = 2;
    // The order serves both statements below: the UPDATE needs the key last for its WHERE, and the
    // INSERT therefore names IktKapjaID last too. A column added to one must be added to the other
    // and here, at the same place. Only the id of the row's kind is passed, the other three go in
    // as NULL.
    const QVariantList ertekek{c.alszamID > 0 ? QVariant(c.alszamID) : QVariant(QMetaType::fromType<qint64>()),
                               c.sorszam,
                               cimzettErtek(c.fajta() == CimzettFajta::Ugyfel ? c.ugyfel : 0),
                               cimzettErtek(c.fajta() == CimzettFajta::JogiSzemely ? c.jogiSzemely : 0),
                               c.ev > 0 ? QVariant(c.ev) : QVariant(QMetaType::fromType<int>()),
                               cimzettErtek(c.fajta() == CimzettFajta::Eloado ? c.eloado : 0),
                               cimzettErtek(c.fajta() == CimzettFajta::Szervezet ? c.szervezet : 0),
                               c.allapot,
                               cimzettSzoveg(c.nev, 50),
                               cimzettSzoveg(c.irszam, 6),
                               cimzettSzoveg(c.telepules, 50),
                               cimzettSzoveg(c.utca, 50),
                               cimzettSzoveg(c.hazszam, 20),
                               cimzettSzoveg(c.allapotNev, 20),
                               c.muvelet,
                               c.kulcs};
    // The key in the table decides between change and addition, not the mark: an added row saved a
    // second time is updated and still keeps its 1.
    const bool van = runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IktKapjaID = ?").arg(m_tabla),
                               {c.kulcs})
                         .toInt()
        > 0;
    if (van)
        runStatement(
            m_db,
            QStringLiteral("UPDATE %1 SET IktAlszamID = ?, IKPSorszam = ?, IKPUgyfelID = ?, IKPJogiSzemelyID = ?, "
                           "IKPev = ?, IktPeloadoID = ?, IKPSzervezetiID = ?, IKPAllapotID = ?, Nev = ?, "
                           "Irszam = ?, TelepulesNev = ?, UtcaNev = ?, Hazszam = ?, Allapot = ?, Muvelet = ? "
                           "WHERE IktKapjaID = ?")
                .arg(m_tabla),
            ertekek);
    else
        runStatement(m_db,
                     QStringLiteral("INSERT INTO %1 (IktAlszamID, IKPSorszam, IKPUgyfelID, IKPJogiSzemelyID, IKPev, "
                                    "IktPeloadoID, IKPSzervezetiID, IKPAllapotID, Nev, Irszam, TelepulesNev, UtcaNev, "
                                    "Hazszam, Allapot, Muvelet, IktKapjaID) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                         .arg(m_tabla),
                     ertekek);
    return Mentes::Rendben;
}

// Finds a row marked deleted as well, since the query does not look at Muvelet.
Cimzett CimzettekService::sor(qint64 kulcs) const
{
    Cimzett c;
    QSqlQuery q = runStatement(
        m_db,
        QStringLiteral("SELECT IktKapjaID, IktAlszamID, IKPSorszam, IKPev, IKPAllapotID, Allapot, "
                       "Muvelet, IKPUgyfelID, IKPJogiSzemelyID, IktPeloadoID, IKPSzervezetiID, "
                       "Nev, Irszam, TelepulesNev, UtcaNev, Hazszam FROM %1 WHERE IktKapjaID = ?")
            .arg(m_tabla),
        {kulcs});
    if (!q.next())
        return c;
    c.kulcs = cimzettKulcs(q.value(0));
    c.alszamID = cimzettKulcs(q.value(1));
    c.sorszam = q.value(2).toInt();
    c.ev = q.value(3).toInt();
    // A missing state becomes 1, the default of the struct.
    c.allapot = q.value(4).isNull() ? 1 : q.value(4).toInt();
    c.allapotNev = q.value(5).toString();
    c.muvelet = q.value(6).toInt();
    c.ugyfel = cimzettKulcs(q.value(7));
    c.jogiSzemely = cimzettKulcs(q.value(8));
    c.eloado = cimzettKulcs(q.value(9));
    c.szervezet = cimzettKulcs(q.value(10));
    c.nev = q.value(11).toString();
    c.irszam = q.value(12).toString();
    c.telepules = q.value(13).toString();
    c.utca = q.value(14).toString();
    c.hazszam = q.value(15).toString();
    return c;
}

// The condition on the mark makes this a no-op for a row that was loaded from the document. The
// positions are not closed up here.
void CimzettekService::elvet(qint64 kulcs) const
{
    runStatement(m_db, QStringLiteral("DELETE FROM %1 WHERE IktKapjaID = ? AND Muvelet = 1").arg(m_tabla), {kulcs});
}

// The DELETE must come first. For an added row it leaves nothing for the UPDATE to find; the other
// way round the row would get mark 3 and the DELETE would miss it. A row with mark 0 or 2 passes
// the DELETE and is then hidden by mark 3.
int CimzettekService::torol(qint64 kulcs) const
{
    runInTransaction(m_db, [&] {
        runStatement(m_db, QStringLiteral("DELETE FROM %1 WHERE IktKapjaID = ? AND Muvelet = 1").arg(m_tabla), {kulcs});
        runStatement(m_db, QStringLiteral("UPDATE %1 SET Muvelet = 3 WHERE IktKapjaID = ?").arg(m_tabla), {kulcs});
    });
    // Closes the gap left behind, in a transaction of its own after the one above.
    return sorszamozas();
}

// Gives the shown rows new positions in their present order: 1, 3, 4 become 1, 2, 3. Rows marked 3
// are skipped and keep their old number. An added row stays 1; NULL, 0 and 2 become 2, even where
// the position did not change.
int CimzettekService::sorszamozas() const
{
    int n = 0;
    runInTransaction(m_db, [&] {
        QSqlQuery q = runStatement(
            m_db,
            QStringLiteral("SELECT IktKapjaID, Muvelet FROM %1 "
                           "WHERE Muvelet IS NULL OR Muvelet <> 3 ORDER BY IKPSorszam, IktKapjaID")
                .arg(m_tabla));
        // The rows are collected before the first UPDATE, because the updates change IKPSorszam,
        // the column this query is ordered by.
        QList<std::pair<qint64, int>> sorok;
        while (q.next())
            sorok << std::pair<qint64, int>(q.value(0).toLongLong(), q.value(1).toInt() == 1 ? 1 : 2);
        // Releases the read on the table before it is written on the same connection.
        q.finish();
        // Every row is saved again with its new position, so it counts as modified.
        for (const auto &[kulcs, muvelet] : std::as_const(sorok))
            runStatement(m_db,
                         QStringLiteral("UPDATE %1 SET IKPSorszam = ?, Muvelet = ? WHERE IktKapjaID = ?").arg(m_tabla),
                         {++n, muvelet, kulcs});
    });
    return n;
}

// Builds a service for the one call, so the check of the table name applies here too. The code
// travels both in the message and as the exception's own code.
void cimzettekVisszairasa(const QSqlDatabase &db, const QString &tabla, qint64 alszamID, int userID)
{
    const int kod = CimzettekService(db, tabla).visszair(alszamID, userID);
    if (kod != 0)
        throw DatasetError(cimzettekHibaSzoveg(kod), kod);
}
