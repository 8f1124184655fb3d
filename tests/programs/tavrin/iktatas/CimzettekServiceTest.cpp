// The recipients of a document in the registration window's recipient table, on both engines:
// the duplicate test over every kind (rows marked deleted included), deleting and renumbering,
// the load with names and addresses, the write-back with positions 1..n and real keys inside the
// document's save (a failure rolls the save back with the code), and two windows' tables on one
// connection kept apart.

#include "IktatasTestSupport.h"

#include "registry/model/numbering/IktTempTables.h"
#include "platform/data/Dialect.h"
#include "registry/model/registration/AlszamIktatasService.h"
#include "registry/model/registration/CimzettekService.h"

class CimzettekServiceTest : public IktatasDbTest {
protected:
    void SetUp() override
    {
        IktatasDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        tabla = IktTempTables::createIktkapjaktmp(conn, Dialect::newTempNumber());
        runTestSql(conn, str("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('7400', 'Kaposvár')"));
        const int telepules = lastId(str("CimTelepules"), str("TelepulesID"));
        runTestSql(conn, str("INSERT INTO JogiSzemely (Nev) VALUES ('Vízmű Zrt.')"));
        jogi = lastId(str("JogiSzemely"), str("JogiSzemelyID"));
        runTestSql(conn,
                   str("INSERT INTO JSzTelephely (JogiSzemelyID, TelephelyNev, TelepulesID, Hazszam, Elsodleges) "
                       "VALUES (?, 'Székhely', ?, '12/B', 1)"),
                   {jogi, telepules});
        runTestSql(conn, str("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID) VALUES ('Adó Előadó', 1, 1)"));
        eloado = lastId(str("Dolgozo"), str("DolgozoID"));
        runTestSql(conn, str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Titkárság')"));
        szerv = lastId(str("IktSzervEgyseg"), str("SzervID"));
        ugy = ugyMentve();
        alszam = iratMentve(ugy);
    }

    CimzettekService s(const QString &t = QString()) const { return CimzettekService(conn, t.isEmpty() ? tabla : t); }

    // A new row as "Új" makes it, the recipient chosen.
    Cimzett uj(CimzettFajta f, qint64 id, const QString &t = QString())
    {
        Cimzett c;
        c.sorszam = ++maxSorszam;
        c.kulcs = ++maxKulcs;
        c.alszamID = alszam;
        c.ev = 2026;
        c.muvelet = 1;
        c.allapotNev = s(t).allapotNev(1);
        s(t).valasztva(c, f, id);
        return c;
    }
    void betolt(qint64 irat)
    {
        const CimzettekBetoltes b = s().betolt(irat, -1000);
        ASSERT_EQ(b.kod, 0);
        maxSorszam = b.maxSorszam;
        maxKulcs = b.maxKulcs;
    }
    // The shown rows' (position, name), in order.
    QList<std::pair<int, QString>> lathato(const QString &t = QString())
    {
        QList<std::pair<int, QString>> l;
        QSqlQuery q = runTestSql(conn, s(t).listaSql());
        while (q.next())
            l << std::pair<int, QString>(q.value(0).toInt(), q.value(1).toString());
        return l;
    }
    QList<std::pair<int, QString>> tarolt(qint64 irat)
    {
        QList<std::pair<int, QString>> l;
        QSqlQuery q = runTestSql(conn,
                                 str("SELECT K.IKPSorszam, coalesce(U.UgyfelNev, J.Nev, D.DolgozoNev, S.SzervNev) "
                                     "FROM Iktkapjak K LEFT JOIN SzeUgyfel U ON U.UgyfelID = K.IKPUgyfelID "
                                     "LEFT JOIN JogiSzemely J ON J.JogiSzemelyID = K.IKPJogiSzemelyID "
                                     "LEFT JOIN Dolgozo D ON D.DolgozoID = K.IktPeloadoID "
                                     "LEFT JOIN IktSzervEgyseg S ON S.SzervID = K.IKPSzervezetiID "
                                     "WHERE K.IktAlszamID = ? ORDER BY K.IKPSorszam"),
                                 {irat});
        while (q.next())
            l << std::pair<int, QString>(q.value(0).toInt(), q.value(1).toString());
        return l;
    }

    QString tabla;
    int jogi = 0, eloado = 0, szerv = 0;
    qint64 ugy = 0, alszam = 0;
    int maxSorszam = 0;
    qint64 maxKulcs = 0;
};

TEST_P(CimzettekServiceTest, EachRecipientOnceDeletedOnesIncludedAndAnEmptyRowRefused)
{
    using M = CimzettekService::Mentes;
    EXPECT_EQ(s().ment(Cimzett()), M::Ures);
    const struct {
        CimzettFajta fajta;
        qint64 id;
    } esetek[] = {{CimzettFajta::Ugyfel, ugyfel},
                  {CimzettFajta::JogiSzemely, jogi},
                  {CimzettFajta::Eloado, eloado},
                  {CimzettFajta::Szervezet, szerv}};
    for (const auto &e : esetek) {
        SCOPED_TRACE(cimzettFajtaNev(e.fajta).toStdString());
        const Cimzett c = uj(e.fajta, e.id);
        ASSERT_EQ(s().ment(c), M::Rendben);
        EXPECT_EQ(s().ment(uj(e.fajta, e.id)), M::MarRogzitett);
        // Saving the row itself again is no duplicate.
        EXPECT_EQ(s().ment(s().sor(c.kulcs)), M::Rendben);
    }
    ASSERT_EQ(lathato().size(), 4);

    // Stored, then deleted in this editing: still there until the document's save.
    ASSERT_EQ(s().visszair(alszam, -1000), 0);
    betolt(alszam);
    const qint64 elso = one(str("SELECT IktKapjaID FROM %1 WHERE IKPSorszam = 1").arg(tabla)).toLongLong();
    EXPECT_EQ(s().torol(elso), 3);
    EXPECT_EQ(one(str("SELECT Muvelet FROM %1 WHERE IktKapjaID = ?").arg(tabla), {elso}).toInt(), 3);
    EXPECT_EQ(s().ment(uj(CimzettFajta::Ugyfel, ugyfel)), M::MarRogzitett);
}

TEST_P(CimzettekServiceTest, DeletingRenumbersAndTheWriteBackStoresPositionsOneToNWithRealKeys)
{
    betolt(alszam);
    EXPECT_EQ(maxSorszam, 0);
    EXPECT_EQ(maxKulcs, 0);
    for (const auto &[f, id] : {std::pair<CimzettFajta, qint64>(CimzettFajta::Ugyfel, ugyfel),
                                {CimzettFajta::JogiSzemely, jogi},
                                {CimzettFajta::Eloado, eloado},
                                {CimzettFajta::Szervezet, szerv}})
        ASSERT_EQ(s().ment(uj(f, id)), CimzettekService::Mentes::Rendben);

    // The first of four goes: the rest are 1 to 3, and the next new one is 4.
    maxSorszam = s().torol(1);
    EXPECT_EQ(maxSorszam, 3);
    const QList<std::pair<int, QString>> harom{{1, str("Vízmű Zrt.")}, {2, str("Adó Előadó")}, {3, str("Titkárság")}};
    EXPECT_EQ(lathato(), harom);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM %1").arg(tabla)).toInt(), 3); // an unsaved row leaves no trace
    EXPECT_EQ(uj(CimzettFajta::Ugyfel, ugyfel).sorszam, 4);

    ASSERT_EQ(s().visszair(alszam, -1000), 0);
    EXPECT_EQ(tarolt(alszam), harom);
    // Real keys, and the table loaded again with them, every row unchanged.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM %1 T JOIN Iktkapjak K ON K.IktKapjaID = T.IktKapjaID "
                      "AND K.IktAlszamID = ? AND T.Muvelet = 0")
                      .arg(tabla),
                  {alszam})
                  .toInt(),
              3);

    // Loaded again: names, the legal person's seat, the state's name and the counters.
    betolt(alszam);
    EXPECT_EQ(maxSorszam, 3);
    EXPECT_EQ(maxKulcs, one(str("SELECT MAX(IktKapjaID) FROM Iktkapjak")).toLongLong());
    QSqlQuery q = runTestSql(conn,
                             str("SELECT Nev, Irszam, TelepulesNev, Hazszam, Allapot FROM %1 "
                                 "WHERE IKPJogiSzemelyID = ?")
                                 .arg(tabla),
                             {jogi});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), str("Vízmű Zrt."));
    EXPECT_EQ(q.value(1).toString(), str("7400"));
    EXPECT_EQ(q.value(2).toString(), str("Kaposvár"));
    EXPECT_EQ(q.value(3).toString(), str("12/B"));
    EXPECT_EQ(q.value(4).toString(), str("Rögzített"));
    q.finish();

    // Deleting the stored first one and adding a client: 1..3 again, the new row a new key.
    const qint64 regiMax = maxKulcs;
    maxSorszam = s().torol(one(str("SELECT IktKapjaID FROM %1 WHERE IKPSorszam = 1").arg(tabla)).toLongLong());
    ASSERT_EQ(s().ment(uj(CimzettFajta::Ugyfel, ugyfel)), CimzettekService::Mentes::Rendben);
    ASSERT_EQ(s().visszair(alszam, -1000), 0);
    const QList<std::pair<int, QString>> vart{{1, str("Adó Előadó")}, {2, str("Titkárság")}, {3, str("Kiss Anna")}};
    EXPECT_EQ(tarolt(alszam), vart);
    EXPECT_GT(one(str("SELECT IktKapjaID FROM Iktkapjak WHERE IKPUgyfelID = ?"), {ugyfel}).toLongLong(), regiMax);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM Iktkapjak WHERE IKPJogiSzemelyID = ?"), {jogi}).toInt(), 0);
}

TEST_P(CimzettekServiceTest, ALongNameIsCutToTheTablesWidthOnLoad)
{
    const QString hosszu = str("Dél-dunántúli Regionális Vízművek Zártkörűen Működő Részvénytársaság");
    ASSERT_GT(hosszu.size(), 50);
    runTestSql(conn, str("UPDATE JogiSzemely SET Nev = ? WHERE JogiSzemelyID = ?"), {hosszu, jogi});
    runTestSql(conn, str("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IKPJogiSzemelyID) VALUES (?, 1, ?)"),
               {alszam, jogi});
    betolt(alszam);
    EXPECT_EQ(one(str("SELECT Nev FROM %1").arg(tabla)).toString(), hosszu.left(50));
}

TEST_P(CimzettekServiceTest, AFailedWriteBackRollsTheDocumentsSaveBackWithTheCode)
{
    betolt(alszam);
    Cimzett c = uj(CimzettFajta::Szervezet, szerv);
    ASSERT_EQ(s().ment(c), CimzettekService::Mentes::Rendben);
    // The unit is gone before the document is saved.
    runTestSql(conn, str("UPDATE %1 SET IKPSzervezetiID = 999999").arg(tabla));
    AlszamMentes a = irat(ugy, {{str("IATargy"), str("Megváltozott")}}, alszam);
    a.mezok = {{str("IATargy"), str("Megváltozott")}};
    AlszamMentesKornyezet k;
    k.cimzettekVisszairasa = [&](qint64 id) { cimzettekVisszairasa(conn, tabla, id, -1000); };
    const AlszamMentesEredmeny r = alszamMentese(conn, str("Főszámos iktatás"), -1000, programIdentity().ProgramType, a,
                                                 k);
    ASSERT_FALSE(r.mentes.ok);
    EXPECT_EQ(r.mentes.uzenet, cimzettekHibaSzoveg(DbError::ForeignKey));
    EXPECT_TRUE(r.mentes.uzenet.startsWith(str("Hiba történt az adatbázis kezelésben!\r Hibakód : ")));
    EXPECT_EQ(iratErtek(alszam, str("IATargy")).toString(), str("Kérelem"));
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM Iktkapjak")).toInt(), 0);
    // The edited rows are kept for another try.
    EXPECT_EQ(one(str("SELECT Muvelet FROM %1").arg(tabla)).toInt(), 1);

    runTestSql(conn, str("UPDATE %1 SET IKPSzervezetiID = ?").arg(tabla), {szerv});
    const AlszamMentesEredmeny jo = alszamMentese(conn, str("Főszámos iktatás"), -1000, programIdentity().ProgramType,
                                                  a, k);
    ASSERT_TRUE(jo.mentes.ok) << jo.mentes.uzenet.toStdString();
    EXPECT_EQ(iratErtek(alszam, str("IATargy")).toString(), str("Megváltozott"));
    EXPECT_EQ(tarolt(alszam), (QList<std::pair<int, QString>>{{1, str("Titkárság")}}));
}

TEST_P(CimzettekServiceTest, TwoWindowsTablesOnOneConnectionNeverMeet)
{
    const qint64 masik = iratMentve(ugy);
    runTestSql(conn, str("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IktPeloadoID) VALUES (?, 1, ?)"),
               {alszam, eloado});
    const qint64 elsoKulcs = one(str("SELECT MAX(IktKapjaID) FROM Iktkapjak")).toLongLong();
    const QString masikTabla = IktTempTables::createIktkapjaktmp(conn, Dialect::newTempNumber());
    ASSERT_NE(masikTabla, tabla);
    betolt(alszam);
    ASSERT_EQ(s(masikTabla).betolt(masik, -1000).kod, 0);
    EXPECT_TRUE(lathato(masikTabla).isEmpty());

    // The other window adds a recipient: this one sees only its own row.
    Cimzett c = uj(CimzettFajta::Ugyfel, ugyfel, masikTabla);
    c.alszamID = masik;
    ASSERT_EQ(s(masikTabla).ment(c), CimzettekService::Mentes::Rendben);
    EXPECT_EQ(lathato(), (QList<std::pair<int, QString>>{{1, str("Adó Előadó")}}));
    // Adding the same client here is no duplicate of the other window's row.
    EXPECT_EQ(s().ment(uj(CimzettFajta::Ugyfel, ugyfel)), CimzettekService::Mentes::Rendben);

    // A row of another document in the other table, marked deleted, does not reach that document.
    runTestSql(conn,
               str("INSERT INTO %1 (IktKapjaID, IktAlszamID, IKPSorszam, IktPeloadoID, Muvelet) VALUES (?, ?, 9, ?, 3)")
                   .arg(masikTabla),
               {elsoKulcs, alszam, eloado});
    ASSERT_EQ(s(masikTabla).visszair(masik, -1000), 0);
    EXPECT_EQ(tarolt(masik), (QList<std::pair<int, QString>>{{1, str("Kiss Anna")}}));
    EXPECT_EQ(tarolt(alszam), (QList<std::pair<int, QString>>{{1, str("Adó Előadó")}}));
    IktTempTables::dropTempTable(conn, masikTabla);
}

KALVORA_DB_TEST_SUITE(CimzettekServiceTest);
