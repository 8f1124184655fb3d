/*
 * Finds the recipients waiting for a dispatch book and writes the selected ones into one. The
 * list, the count and the mass selection are built on one shared FROM and WHERE text, so they
 * agree on who is waiting. The selection is a column in the database: kijelolesValtas and mindet
 * change it, kijeloltek reads it into memory, and Feltoltes passes those recipients one by one to
 * beiras. A written or skipped recipient no longer matches the shared condition, so it leaves the
 * list by itself.
 */
#include "registry/model/post/KapjakFeladokonyvbeService.h"

#include "common/model/base/DataModuleOn.h"
#include "common/model/lists/ListQuery.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/NamedStatement.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "platform/data/StatementCache.h"
#include "registry/model/post/LevelkuldesService.h"

#include <QSqlQuery>

namespace kapjakszolgalat {

constexpr int RogzitesEsemeny = 15;
// Goes into IKPAllapotID when the entry is made; LevelkuldesService::mentes later replaces it with
// 4 when the letter is taken over.
constexpr int FeladokonyvbeAllapot = 2;

// Ends inside the WHERE clause, so callers narrow it by appending " AND ...". The inner joins drop
// a recipient without a sub-number or main number row, while the LEFT JOIN keeps one whose case
// has no officer. The aliases K, A, F and D are used by listaSablon and alapRendezes and must stay
// the same.
const QString Forras = QStringLiteral(
    "FROM Iktkapjakview K\n"
    "JOIN IktAlszam A ON A.IktAlszamID = K.IktAlszamID\n"
    "JOIN IktFoszam F ON F.IktFoszamID = A.IktFoszamID\n"
    "LEFT JOIN Dolgozo D ON D.DolgozoID = F.IFEloado\n"
    "WHERE K.IKPFeladoKonyvbe = 0 AND K.IktPeloadoID IS NULL AND K.IKPSzervezetiID IS NULL");

// Optional texts are stored as NULL when left empty, not as an empty string.
QVariant szovegVagyNull(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

} // namespace kapjakszolgalat

namespace KapjakFeladokonyvbeSzoveg {

QString kimaradt(int db)
{
    return QStringLiteral("%1 címzett közben feladókönyvbe került, kimaradt.").arg(db);
}

} // namespace KapjakFeladokonyvbeSzoveg

// A QSqlDatabase copy refers to the same connection, so the transactions opened here run on the
// caller's connection.
KapjakFeladokonyvbeService::KapjakFeladokonyvbeService(const QSqlDatabase &db, const QString &ablak, int userID,
                                                       int programType)
    : m_db(db),
      m_ablak(ablak),
      m_userID(userID),
      m_programType(programType)
{
}

// kijeloltek reads these columns by position, so their order is part of the contract. The numbers
// are cast to text before being joined: IFFoszam 123, IAAlszam 4 and IKPev 2020 give "123/4-2020".
QString KapjakFeladokonyvbeService::listaSablon()
{
    return QStringLiteral(
               "SELECT K.IKPev, K.IktKapjaID, K.IktAlszamID, K.IKPkijelol, CAST(F.IFFoszam AS VARCHAR(10)) "
               "|| '/' || CAST(A.IAAlszam AS VARCHAR(10)) || '-' || CAST(K.IKPev AS VARCHAR(10)) AS "
               "ugyiratszam, K.Nev, K.Irszam, K.TelepulesNev, K.UtcaNev, K.CHazSzam, D.DolgozoNev AS Kuldo\n")
        + kapjakszolgalat::Forras;
}

// Begins with a space because it is appended straight after a condition. IktKapjaID comes last to
// settle ties, which keeps the order of the entries repeatable.
QString KapjakFeladokonyvbeService::alapRendezes()
{
    return QStringLiteral(" ORDER BY K.IKPev, F.IFFoszam, A.IAAlszam, K.IKPSorszam, K.IktKapjaID");
}

// Uses the same condition as kijeloltek, so the two differ only if the selection changes between
// the calls.
int KapjakFeladokonyvbeService::kijeloltSzam() const
{
    return runScalar(m_db,
                     QStringLiteral("SELECT COUNT(*) ") + kapjakszolgalat::Forras
                         + QStringLiteral(" AND K.IKPkijelol = 1"))
        .toInt();
}

QList<VarakozoCimzett> KapjakFeladokonyvbeService::kijeloltek() const
{
    // The selection condition has to come before the ordering, since the template ends in its
    // WHERE clause. All rows are copied out before the fill starts updating the recipients this
    // query reads.
    QSqlQuery q = runStatement(m_db, listaSablon() + QStringLiteral(" AND K.IKPkijelol = 1") + alapRendezes());
    QList<VarakozoCimzett> out;
    while (q.next()) {
        VarakozoCimzett c;
        c.ev = q.value(0);
        c.kapjaID = q.value(1).toLongLong();
        c.alszamID = q.value(2).toLongLong();
        // Position 3 is skipped: it is IKPkijelol, which the condition has already fixed at 1.
        c.ugyiratszam = q.value(4).toString();
        c.nev = q.value(5).toString();
        c.irszam = q.value(6).toString();
        c.telepules = q.value(7).toString();
        c.utca = q.value(8).toString();
        c.hazszam = q.value(9).toString();
        // Kept as a variant so that a missing officer stays null; beiras puts a dash in its place.
        c.kuldo = q.value(10);
        out << c;
    }
    return out;
}

namespace kapjakszolgalat {

// Expects a statement with the id in the first column and the shown text in the second; further
// columns are ignored.
QList<QPair<QVariant, QString>> valasztek(const QSqlDatabase &db, const QString &sql)
{
    QList<QPair<QVariant, QString>> sorok;
    QSqlQuery q = runStatement(db, sql);
    while (q.next())
        sorok << qMakePair(q.value(0), q.value(1).toString());
    return sorok;
}

} // namespace kapjakszolgalat

QList<QPair<QVariant, QString>> KapjakFeladokonyvbeService::orszagok() const
{
    // Joining text with NULL gives NULL in standard SQL, so without COALESCE a country lacking its
    // code would lose its name too. The inner join leaves out rows with no CimOrszag counterpart.
    return kapjakszolgalat::valasztek(m_db,
                                      QStringLiteral("SELECT O.IKtOrszagID, COALESCE(C.OrszagKod, '') || ' | ' || "
                                                     "COALESCE(C.OrszagNev, '') FROM IktOrszag O JOIN CimOrszag C ON "
                                                     "C.OrszagID = O.OrszagID ORDER BY C.OrszagKod, O.IKtOrszagID"));
}

QList<QPair<QVariant, QString>> KapjakFeladokonyvbeService::levelmeretek() const
{
    return kapjakszolgalat::valasztek(
        m_db,
        QStringLiteral("SELECT ID, COALESCE(PostaKod, '') || ' | ' || COALESCE(Megnevezes, '') "
                       "FROM IKTLevelmeret WHERE Aktiv = 1 ORDER BY PostaKod, ID"));
}

void KapjakFeladokonyvbeService::kijelolesValtas(qint64 kapjaID) const
{
    // The flip happens inside the statement, so no earlier read can be out of date. A NULL
    // selection falls to the ELSE branch and becomes 1.
    runStatement(m_db,
                 QStringLiteral("UPDATE Iktkapjak SET IKPkijelol = CASE WHEN IKPkijelol = 1 THEN 0 ELSE 1 END, "
                                "RogzitoID = ?, IKPLogolas = 0 WHERE IktKapjaID = ?"),
                 {m_userID, kapjaID});
}

void KapjakFeladokonyvbeService::mindet(bool kijelol, const ListFilter &szuro) const
{
    // The inner query returns the id alone because it feeds an IN list. The filter is set before
    // params and finalSql are read, so the text and its values belong together.
    ListQuery lista(Dialect::of(m_db), QStringLiteral("SELECT K.IktKapjaID\n") + kapjakszolgalat::Forras);
    lista.setFilter(szuro);
    QList<Param> p = lista.params();
    // These two values join the filter's own in one list, so their names must not match any name
    // the filter uses.
    p << Param{QStringLiteral("kvKijelol"), int(kijelol)} << Param{QStringLiteral("kvRogzito"), m_userID};
    runInTransaction(m_db, [&] {
        runNamedStatement(m_db,
                          QStringLiteral("UPDATE Iktkapjak SET IKPkijelol = :kvKijelol, RogzitoID = :kvRogzito, "
                                         "IKPLogolas = 0 WHERE IktKapjaID IN (\n%1\n)")
                              .arg(lista.finalSql()),
                          p);
    });
}

// Writes one recipient in a fixed order: claim, entry, audit line, state, then the kind and
// service rows. The claim comes first so that nothing is written for a recipient already taken,
// and the last rows need the id the entry receives.
bool KapjakFeladokonyvbeService::beiras(const VarakozoCimzett &c, const FeladokonyvBeiras &b) const
{
    const Dialect &d = Dialect::of(m_db);
    // Stays false when the claim fails, because the lambda then returns early; a database error
    // leaves by exception instead.
    bool keszult = false;
    runInTransaction(m_db, [&] {
        // The claim: only a recipient still waiting is taken.
        // Every statement is kept prepared on the connection: a run repeats them per recipient.
        int foglalt = 0;
        // Test and change are one statement, which leaves no gap between reading the flag and
        // setting it. The affected row count tells whether this call made the change.
        statement_cache::run(m_db,
                             QStringLiteral("UPDATE Iktkapjak SET IKPFeladoKonyvbe = 1, RogzitoID = ?, "
                                            "IKPLogolas = 1 WHERE IktKapjaID = ? AND IKPFeladoKonyvbe = 0"),
                             {m_userID, c.kapjaID}, [&](QSqlQuery &q) { foglalt = q.numRowsAffected(); });
        if (foglalt <= 0)
            return;
        // Matched with ertekek by position, so a column and its value must be added or moved
        // together. The town stands before the postal code here, the reverse of the list's order.
        // FLTetelsorszam is absent because the serial comes from the database.
        const QStringList oszlopok{QStringLiteral("FLEv"),
                                   QStringLiteral("FeladokonyvID"),
                                   QStringLiteral("FLCimzettNev"),
                                   QStringLiteral("FLTelepules"),
                                   QStringLiteral("FLIranyitoszam"),
                                   QStringLiteral("FLUtcanev"),
                                   QStringLiteral("FLHazszam"),
                                   QStringLiteral("IktKapjaID"),
                                   QStringLiteral("IktAlszamID"),
                                   QStringLiteral("FLUgyiratszama"),
                                   QStringLiteral("FLKuldoneve"),
                                   QStringLiteral("FLSulydij"),
                                   QStringLiteral("FLKulonszolgdij"),
                                   QStringLiteral("FLUvKuldottdij"),
                                   QStringLiteral("FLEgyebdij"),
                                   QStringLiteral("FLOsszesen"),
                                   QStringLiteral("FLKuldesiido"),
                                   QStringLiteral("FLSuly"),
                                   QStringLiteral("FLVakok"),
                                   QStringLiteral("FLLevelID"),
                                   QStringLiteral("FLOrszagID"),
                                   QStringLiteral("FLUtanvetelBizazon"),
                                   QStringLiteral("FLUtanvetelOsszeg"),
                                   QStringLiteral("FLErtekNyilvantartasosszeg"),
                                   QStringLiteral("FLCimzett_ertcsat"),
                                   QStringLiteral("FLCimzett_ertcim"),
                                   QStringLiteral("FLFelado_ertcsat"),
                                   QStringLiteral("FLFelado_ertcim"),
                                   QStringLiteral("RogzitoID"),
                                   QStringLiteral("FLfaja")};
        // Only a null name turns into the dash; an empty text is stored as it is.
        const QString kuldo = c.kuldo.isNull() ? LevelkuldesSzoveg::Kotojel : c.kuldo.toString();
        // The total covers the four charges only: 500, 300, 0 and 50 give 850. The cash on
        // delivery and declared value amounts are stored separately and do not count in it.
        const Currency osszesen = b.sulydij + b.kulonszolgdij + b.uvKuldottdij + b.egyebdij;
        // The notification channel and address are written only when their flag is set, so text
        // left over in a hidden panel is not stored. With the flag set, an empty address still
        // becomes NULL.
        const QVariantList ertekek{c.ev,
                                   b.konyvID,
                                   c.nev,
                                   c.telepules,
                                   c.irszam,
                                   c.utca,
                                   c.hazszam,
                                   c.kapjaID,
                                   c.alszamID,
                                   c.ugyiratszam,
                                   kuldo,
                                   d.currencyToSql(b.sulydij),
                                   d.currencyToSql(b.kulonszolgdij),
                                   d.currencyToSql(b.uvKuldottdij),
                                   d.currencyToSql(b.egyebdij),
                                   d.currencyToSql(osszesen),
                                   d.dateToSql(b.kuldesiIdo),
                                   b.suly,
                                   int(b.vakok),
                                   b.levelID,
                                   b.orszagID,
                                   kapjakszolgalat::szovegVagyNull(b.utanvetelBizazon),
                                   d.currencyToSql(b.utanvetelOsszeg),
                                   d.currencyToSql(b.ertekOsszeg),
                                   b.cimzettErtesites ? QVariant(b.cimzettCsatorna) : QVariant(),
                                   b.cimzettErtesites ? kapjakszolgalat::szovegVagyNull(b.cimzettCim) : QVariant(),
                                   b.feladoErtesites ? QVariant(b.feladoCsatorna) : QVariant(),
                                   b.feladoErtesites ? kapjakszolgalat::szovegVagyNull(b.feladoCim) : QVariant(),
                                   m_userID,
                                   kapjakszolgalat::szovegVagyNull(b.faja)};
        // Taken from the row the insert returns; the kind and service rows below point to the
        // entry through it.
        qint64 tetelID = 0;
        statement_cache::run(
            m_db,
            d.insertReturning(QStringLiteral("IktFeladokonyvtetelek"), oszlopok, QStringLiteral("IktfeladotetelID")),
            ertekek, [&](QSqlQuery &q) { tetelID = q.next() ? q.value(0).toLongLong() : 0; });
        // Runs inside the transaction, so the audit line disappears with the entry if a later step
        // fails.
        SaveLogOn(m_db, m_programType, m_userID, kapjakszolgalat::RogzitesEsemeny,
                  LevelkuldesSzoveg::rogzitesNaplo(m_ablak, c.nev, KapjakFeladokonyvbeSzoveg::Csoportos));
        runRows(m_db,
                QStringLiteral("UPDATE Iktkapjak SET IKPAllapotID = ?, RogzitoID = ?, IKPLogolas = 1 "
                               "WHERE IktKapjaID = ?"),
                {kapjakszolgalat::FeladokonyvbeAllapot, m_userID, c.kapjaID});
        // One row for each chosen kind, and below for each service; an empty list writes nothing.
        for (const qint64 fajta : b.fajtak)
            runRows(m_db,
                    QStringLiteral("INSERT INTO Iktfeladotelelfaja (IktfeladotetelID, IKTfajaID, Aktiv) "
                                   "VALUES (?, ?, 1)"),
                    {tetelID, fajta});
        for (const qint64 szolg : b.szolgaltatasok)
            runRows(m_db,
                    QStringLiteral("INSERT INTO Iktfeladoteleltipus (IktfeladotetelID, IktkuldesmodID, Aktiv) "
                                   "VALUES (?, ?, 1)"),
                    {tetelID, szolg});
        // Reached only after every statement has succeeded, so true means a complete entry.
        keszult = true;
    });
    return keszult;
}

// Counts made and skipped recipients separately, while lepes receives the number handled so far,
// skipped ones included. If the first is made, the second skipped and the third fails, lepes has
// received 1 and 2, and the result holds one made, one skipped and the error.
KapjakFeladokonyvbeService::Eredmeny KapjakFeladokonyvbeService::Feltoltes(const QList<VarakozoCimzett> &cimzettek,
                                                                           const FeladokonyvBeiras &b,
                                                                           const std::function<void(int)> &lepes) const
{
    Eredmeny e;
    int kesz = 0;
    for (const VarakozoCimzett &c : cimzettek) {
        try {
            if (beiras(c, b))
                ++e.keszult;
            else
                ++e.kimaradt;
        } catch (const DatasetError &hiba) {
            // The counts gathered so far are returned with the error, as the earlier recipients
            // are already committed. Only DatasetError is turned into a result; another exception
            // passes on to the caller.
            e.hibas = true;
            e.hiba = hiba.message();
            e.hibaKod = hiba.code();
            return e;
        }
        // An empty std::function throws when called, so it is tested first. Since kesz serves only
        // this callback, it does not advance without one.
        if (lepes)
            lepes(++kesz);
    }
    return e;
}
