/*
 * Checks how the registry numbers its records. A case takes the next main number of a band, a
 * collective the next number of its book, a document the next sub-number of its case, and
 * documents also take a key from a key table. A number must be used up only when its row is saved,
 * and may be handed back only under strict conditions. The tests go through IktSzamozas or call
 * the routine behind it by name, then compare the saved rows with the counters. Bands sav1 and
 * sav2 start at 301 and 401.
 */
#include "registry/model/numbering/IktSzamozas.h"
#include "tests/iktato/IktatoTestDb.h"

class IktSzamozasTest : public IktatoDbTest {
protected:
    // A new object for each call, so nothing held in an object carries from one call to the next.
    IktSzamozas szamozas() { return IktSzamozas(conn); }

    // Asks the routine for a number directly, without saving a case. It is used where a refusal is
    // expected, to see the raw code, message and output value that insertCase does not pass on in
    // full.
    RoutineResult foszamKeres(int ev, qint64 savID)
    {
        return hiv(str("IktUjGetNextFoszam"),
                   {{str("@Evszam"), ev}, {str("@SavID"), savID}, {str("@Mod"), 1}, {str("@NextFoszam"), 0}});
    }

    // A null main number, as collectives have, reads as 0 here.
    qint64 ugySzam(qint64 id)
    {
        return one(str("SELECT IFFoszam FROM IktFoszam WHERE IktFoszamID = ?"), {id}).toLongLong();
    }

    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in
    // a function that returns one.
    qint64 ujGyujto()
    {
        const IktSzamozasEredmeny e = szamozas().insertCollective(2026, konyv, ugy(str("Gyűjtő")));
        EXPECT_TRUE(e.ok()) << e.message.toStdString();
        return e.id;
    }
};

// Success and failure alternate on purpose: after each refused save the counter and the next
// number given show whether anything was lost.
TEST_P(IktSzamozasTest, CasesTakeTheBandsNumbersAndAFailedSaveTakesNone)
{
    // Taken before the first save, because only the growth counts, not what the journal already
    // held.
    const int naplo = foszamNaploHivasok();
    IktSzamozasEredmeny e = szamozas().insertCase(2026, sav1, ugy());
    ASSERT_TRUE(e.ok()) << e.message.toStdString();
    EXPECT_EQ(e.number, 301);
    EXPECT_EQ(ugySzam(e.id), 301);
    // The caller named only the band; the book and the organisational unit must be filled in from
    // it.
    EXPECT_EQ(one(str("SELECT IFIktatoKonyvID FROM IktFoszam WHERE IktFoszamID = ?"), {e.id}).toLongLong(), konyv);
    EXPECT_EQ(one(str("SELECT IFSzervEgysegID FROM IktFoszam WHERE IktFoszamID = ?"), {e.id}).toLongLong(), szerv);
    EXPECT_EQ(one(str("SELECT IktAllapotID FROM IktFoszam WHERE IktFoszamID = ?"), {e.id}).toInt(), 1);
    EXPECT_EQ(szamozas().insertCase(2026, sav1, ugy()).number, 302);

    // A save the database refuses (no subject) gives the number back with it.
    e = szamozas().insertCase(2026, sav1, {{str("RogzitoID"), 1}});
    // The fields hold a recorder but no IFTargy. Two cases are saved so far, so the counter must
    // stand at 303, not 304.
    EXPECT_EQ(e.code, DbError::NotNull);
    EXPECT_EQ(kovetkezo(sav1), 303);
    // So does a column the table does not have, before anything reaches the database.
    e = szamozas().insertCase(2026, sav1, {{str("IFTargy"), str("x")}, {str("IFTargy) VALUES (1); --"), 1}});
    EXPECT_FALSE(e.ok());
    EXPECT_EQ(kovetkezo(sav1), 303);
    EXPECT_EQ(szamozas().insertCase(2026, sav1, ugy()).number, 303);
    if (foszamNaploHelyettes()) {
        // Three cases were saved (301, 302, 303) and two saves failed; the failures must not
        // appear.
        EXPECT_EQ(foszamNaploHivasok() - naplo, 3); // the stand-in's journal: once per saved case
    }
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam")).toInt(), 3);

    // The band's cases hold exactly its lower limit .. next - 1; at 400 it is full and
    // refuses, the next band goes on.
    runTestSql(conn, str("UPDATE IktSavok SET SavKovetkezo = 400 WHERE SavID = ?"), {sav1});
    // The upper limit itself is still given out: with the counter at 400 the band has exactly one
    // number left.
    EXPECT_EQ(szamozas().insertCase(2026, sav1, ugy()).number, 400);
    const RoutineResult tele = foszamKeres(2026, sav1);
    EXPECT_EQ(tele.code, IktSzamozasHiba::Elutasitva);
    // A refused request returns -1, which can never be mistaken for a number.
    EXPECT_EQ(ki(tele, str("NextFoszam")).toInt(), -1);
    e = szamozas().insertCase(2026, sav1, ugy());
    EXPECT_EQ(e.code, IktSzamozasHiba::Elutasitva);
    EXPECT_EQ(e.message, str("Hiba! A főszámsáv betelt, nincs több kiadható főszám!"));
    // One past the limit marks a full band. Two refusals followed and neither moved the counter
    // further.
    EXPECT_EQ(kovetkezo(sav1), 401);
    EXPECT_EQ(szamozas().insertCase(2026, sav2, ugy()).number, 401);
    EXPECT_EQ(szamozas().insertCase(2026, sav2, ugy()).number, 402);
}

// Each obstacle is set up alone, tried for a case and for a collective, and then removed, so every
// message can be tied to its own cause.
TEST_P(IktSzamozasTest, NoNumberFromAWrongYearAnInactiveOrClosedBookOrAClosedYear)
{
    struct Eset {
        const char *name;
        // Null where the year passed in is itself the obstacle and the database needs no change.
        const char *setUp;
        int ev;
        const char *message;
    };
    const Eset esetek[] = {
        {"wrong year", nullptr, 2025, "Hiba! A főszámsáv iktatókönyve nem a(z) 2025. évé!"},
        {"inactive book", "UPDATE IktIktatoKonyv SET Aktiv = 0", 2026, "Hiba! A főszámsáv iktatókönyve nem aktív!"},
        {"closed book", "UPDATE IktIktatoKonyv SET Lezart = 1", 2026, "Hiba! A főszámsáv iktatókönyve le van zárva!"},
        {"closed year", "INSERT INTO IktEvzaras (IktLezartEv) VALUES (2026)", 2026, "A 2026 évre nem lehet iktatni !"},
    };
    for (const Eset &eset : esetek) {
        SCOPED_TRACE(eset.name);
        if (eset.setUp)
            runTestSql(conn, str(eset.setUp));
        const RoutineResult r = foszamKeres(eset.ev, sav1);
        EXPECT_EQ(r.code, IktSzamozasHiba::Elutasitva);
        EXPECT_EQ(ki(r, str("NextFoszam")).toInt(), -1);
        EXPECT_EQ(r.message, str(eset.message));
        // A collective takes its number from the book and not from a band, yet the same year and
        // book conditions must stop it.
        const IktSzamozasEredmeny e = szamozas().insertCollective(eset.ev, konyv, ugy());
        EXPECT_EQ(e.code, IktSzamozasHiba::Elutasitva);
        // The band started at 301, so neither attempt took anything.
        EXPECT_EQ(kovetkezo(sav1), 301);
        // Both resets run after every row, whatever it changed; otherwise the inactive book would
        // still be inactive when the closed one is tried, and the wrong message would come back.
        runTestSql(conn, str("UPDATE IktIktatoKonyv SET Aktiv = 1, Lezart = 0"));
        runTestSql(conn, str("DELETE FROM IktEvzaras"));
    }
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam")).toInt(), 0);
    // An unknown band is an ordinary refusal, while an unknown mode below has a code of its own.
    // The parameter names there lack the "@", which the routine call accepts too.
    EXPECT_EQ(foszamKeres(2026, 999999).code, IktSzamozasHiba::Elutasitva);
    EXPECT_EQ(hiv(str("IktUjGetNextFoszam"), {{str("Evszam"), 2026}, {str("SavID"), sav1}, {str("Mod"), 7}}).code,
              IktSzamozasHiba::HibasMod);
}

// Giving back is only possible at the end of the band. Taking 302 back while 303 exists would
// leave a gap or lead to a number given twice.
TEST_P(IktSzamozasTest, OnlyTheBandsLastCaseWithoutDocumentsIsGivenBack)
{
    // The three cases get 301, 302 and 303, so the counter stands at 304.
    IktSzamozasEredmeny eset[3];
    for (auto &e : eset)
        e = szamozas().insertCase(2026, sav1, ugy());
    ASSERT_EQ(eset[2].number, 303);

    // 302 is not the band's last number: refused, the case stays.
    IktSzamozasEredmeny v = szamozas().giveBackCase(2026, sav1, 302);
    EXPECT_EQ(v.code, IktSzamozasHiba::NemAdhatoVissza);
    EXPECT_EQ(v.message, str("Hiba! Nem sikerült visszagörgetni a főszámot!"));
    // The same request to the routine itself, with mode 2. Here a refusal comes back as 0 and not
    // as the -1 of a refused new number.
    const RoutineResult r = hiv(
        str("IktUjGetNextFoszam"),
        {{str("Evszam"), 2026}, {str("SavID"), sav1}, {str("Mod"), 2}, {str("NextFoszam"), 302}});
    EXPECT_EQ(r.code, IktSzamozasHiba::NemAdhatoVissza);
    EXPECT_EQ(ki(r, str("NextFoszam")).toInt(), 0);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam WHERE IFFoszam = 302")).toInt(), 1);

    // The last one with a document is not given back either.
    ASSERT_TRUE(szamozas().insertDocument(eset[2].id, irat()).ok());
    EXPECT_EQ(szamozas().giveBackCase(2026, sav1, 303).code, IktSzamozasHiba::NemAdhatoVissza);
    // Removes the only obstacle, so that the same call as before now succeeds.
    runTestSql(conn, str("DELETE FROM IktAlszam"));

    // 303: its case goes and the band steps back, together.
    v = szamozas().giveBackCase(2026, sav1, 303);
    EXPECT_TRUE(v.ok()) << v.message.toStdString();
    EXPECT_EQ(v.number, 303);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam WHERE IktFoszamID = ?"), {eset[2].id}).toInt(), 0);
    // Back from 304 to 303, which is why the next case gets 303 again.
    EXPECT_EQ(kovetkezo(sav1), 303);
    EXPECT_EQ(szamozas().insertCase(2026, sav1, ugy()).number, 303);
}

// The source case points to its successor by key and by printed number, and both must go when the
// successor does.
TEST_P(IktSzamozasTest, ACaseGivenBackIsNoLongerItsSourcesSuccessor)
{
    // A case carried over from another names the new one as its successor; the new one is
    // given back before its first document.
    const qint64 forras = szamozas().insertCase(2026, sav1, ugy()).id;
    const IktSzamozasEredmeny uj = szamozas().insertCase(2026, sav1, ugy());
    // The source is 301 and the new case 302. After the give-back 302 is free for an unrelated
    // case, so a printed number left behind would name the wrong one.
    runTestSql(conn, str("UPDATE IktFoszam SET IFUtoirat = '302/2026', IFUtoiratID = ? WHERE IktFoszamID = ?"),
               {uj.id, forras});
    const IktSzamozasEredmeny v = szamozas().giveBackCase(2026, sav1, uj.number);
    ASSERT_TRUE(v.ok()) << v.message.toStdString();
    EXPECT_TRUE(one(str("SELECT IFUtoiratID FROM IktFoszam WHERE IktFoszamID = ?"), {forras}).isNull());
    EXPECT_TRUE(one(str("SELECT IFUtoirat FROM IktFoszam WHERE IktFoszamID = ?"), {forras}).isNull());
}

// The limit is reached by really saving 300 collectives. Setting the counter would not do, since
// the next number is worked out from the highest one taken.
TEST_P(IktSzamozasTest, CollectivesRunUpToTheBooksLimit)
{
    for (int i = 1; i <= 300; ++i) {
        const IktSzamozasEredmeny e = szamozas().insertCollective(2026, konyv, ugy(str("Gyűjtő")));
        ASSERT_TRUE(e.ok()) << i << ": " << e.message.toStdString();
        ASSERT_EQ(e.number, i);
    }
    const RoutineResult r = hiv(
        str("IktUjGetGyujtoFoszam"),
        {{str("@Evszam"), 2026}, {str("@IktatoKonyvID"), konyv}, {str("@Mod"), 1}, {str("@NextGyujto"), 0}});
    EXPECT_EQ(r.code, IktSzamozasHiba::Elutasitva);
    // As with bands, a full book answers the direct request with -1.
    EXPECT_EQ(ki(r, str("NextGyujto")).toInt(), -1);
    EXPECT_EQ(r.message, str("Hiba! Nincs több szabad gyűjtő a kiválasztott iktatókönyvhöz!"));
    EXPECT_EQ(szamozas().insertCollective(2026, konyv, ugy()).code, IktSzamozasHiba::Elutasitva);
    // A collective is of the book and year: no band, no main number, state 2; the book's next
    // collective follows the highest taken, whatever a band's edit did to the counter.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam WHERE IFFoszam IS NULL AND IFSavID IS NULL AND IktAllapotID = 2"))
                  .toInt(),
              300);
    // One past the last number given, 300, and not moved by the two refusals.
    EXPECT_EQ(one(str("SELECT IKGyujtoKovetkezo FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {konyv}).toInt(), 301);
}

// The counter in the book can lag behind the rows, and trusting it would give a number twice.
TEST_P(IktSzamozasTest, TheNextCollectiveFollowsTheHighestTakenNotTheCounter)
{
    EXPECT_EQ(szamozas().insertCollective(2026, konyv, ugy()).number, 1);
    EXPECT_EQ(szamozas().insertCollective(2026, konyv, ugy()).number, 2);
    runTestSql(conn, str("UPDATE IktIktatoKonyv SET IKGyujtoKovetkezo = 1"));
    // The counter says 1, but 1 and 2 are taken, so the answer is 3.
    EXPECT_EQ(szamozas().insertCollective(2026, konyv, ugy()).number, 3);
    // A book without collective numbers gets none.
    const qint64 gyujtoNelkul = beszur(
        str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Másik', 2026, ?)"), str("IktatoKonyvID"),
        {szerv});
    EXPECT_EQ(szamozas().insertCollective(2026, gyujtoNelkul, ugy()).code, IktSzamozasHiba::Elutasitva);
}

// Sub-numbers count within one case from 1. A soft-deleted document keeps its number, and a failed
// save uses up neither number nor key.
TEST_P(IktSzamozasTest, DocumentsFollowTheHighestSubNumberDeletedOnesCounted)
{
    const qint64 ugyID = szamozas().insertCase(2026, sav1, ugy()).id;
    qint64 elozoKulcs = 0;
    for (int i = 1; i <= 3; ++i) {
        const IktSzamozasEredmeny e = szamozas().insertDocument(ugyID, irat());
        ASSERT_TRUE(e.ok()) << e.message.toStdString();
        EXPECT_EQ(e.number, i);
        // Keys only have to grow; unlike sub-numbers they are not tied to the case and need not
        // match i.
        EXPECT_GT(e.id, elozoKulcs);
        elozoKulcs = e.id;
    }
    EXPECT_EQ(
        one(str("SELECT COUNT(*) FROM IktAlszam WHERE Aktiv = 1 AND IALogolas = 1 AND IktAlszamAllapotID = 1")).toInt(),
        3);
    runTestSql(conn, str("UPDATE IktAlszam SET Aktiv = 0, IktAlszamAllapotID = 7 WHERE IAAlszam = 3"));
    // The highest active sub-number is 2, but the deleted 3 still counts, so the next is 4.
    EXPECT_EQ(szamozas().insertDocument(ugyID, irat()).number, 4);
    // A failed save takes no sub-number and no key.
    const qint64 kulcs = one(str("SELECT UtolsoID FROM IktTablaKulcs WHERE TablaNev = 'IktAlszam'")).toLongLong();
    EXPECT_EQ(szamozas().insertDocument(ugyID, {{str("IATargy"), str("x")}}).code, DbError::NotNull);
    EXPECT_EQ(one(str("SELECT UtolsoID FROM IktTablaKulcs WHERE TablaNev = 'IktAlszam'")).toLongLong(), kulcs);
    // 5 directly after 4: the refused document left no gap.
    EXPECT_EQ(szamozas().insertDocument(ugyID, irat()).number, 5);
    EXPECT_EQ(szamozas().insertDocument(999999, irat()).code, IktSzamozasHiba::Elutasitva);
}

// The table and column names are part of the routine's input, so only the one known pair may get
// through, written in any case.
TEST_P(IktSzamozasTest, KeysOnlyForTheKnownPairAndPastTheTablesOwn)
{
    // Asking is enough to use up a key: no document is saved, yet the next request gets 2.
    EXPECT_EQ(szamozas().nextTablaID(str("IktAlszam"), str("IktAlszamID")).id, 1);
    EXPECT_EQ(szamozas().nextTablaID(str("iktalszam"), str("IKTALSZAMID")).id, 2);
    // A row written with a key of its own: the next key goes past it.
    const qint64 ugyID = szamozas().insertCase(2026, sav1, ugy()).id;
    runTestSql(conn,
               str("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo) "
                   "VALUES (50, ?, 1, 'x', ?, ?)"),
               {ugyID, irany, elintIdo});
    // The key table stood at 2, but the document table already holds 50. The larger of the two
    // plus one gives 51; following the counter alone would run into the existing row later.
    EXPECT_EQ(szamozas().nextTablaID(str("IktAlszam"), str("IktAlszamID")).id, 51);
    // A real table with its own key that is not served, the right table with a wrong column, and a
    // table name carrying a second statement.
    for (const auto &[tabla, oszlop] : {std::pair{"IktFoszam", "IktFoszamID"}, std::pair{"IktAlszam", "IAAlszam"},
                                        std::pair{"IktAlszam; DELETE FROM IktSavok", "IktAlszamID"}}) {
        SCOPED_TRACE(tabla);
        const RoutineResult r = hiv(
            str("GetNextTablaID"),
            {{str("@TablaNev"), str(tabla)}, {str("@IDOszlop"), str(oszlop)}, {str("@NextID"), 0}});
        EXPECT_EQ(r.code, IktSzamozasHiba::Elutasitva);
        EXPECT_EQ(ki(r, str("NextID")).toInt(), 0);
    }
    // Both bands are still there, so the attached DELETE never ran.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktSavok")).toInt(), 2);
}

// Lifting creates a case from the document's data, gives it a band number and moves the document
// over as its first. The row keeps its key and changes owner and sub-number.
TEST_P(IktSzamozasTest, ADocumentLiftedOutOfACollectiveBecomesACaseOfItsOwn)
{
    const qint64 gyujto = ujGyujto();
    // The collective has no IFAgazatID, so lifting must also work when there is none to hand on.
    runTestSql(conn, str("UPDATE IktFoszam SET IFAgazatID = NULL WHERE IktFoszamID = ?"), {gyujto});
    qint64 iratok[3];
    for (qint64 &id : iratok) {
        QVariantMap mezok = irat(str("Bejelentés"));
        // This client key of -1 is expected again below as the new case's IFUgyfelID, which shows
        // where the case takes its client from.
        mezok.insert(str("IAGyujtoUgyfelID"), -1);
        mezok.insert(str("kozosId"), 0);
        id = szamozas().insertDocument(gyujto, mezok).id;
    }
    // Only the middle document is marked handled, which decides the state of the case made from
    // it.
    runTestSql(conn, str("UPDATE IktAlszam SET IAElintezve = ? WHERE IktAlszamID = ?"),
               {d().dateToSql(QDate(2026, 3, 2)), iratok[1]});

    // No band is named, so the case takes the first free number of sav1, 301. The text is the
    // number with its year, as it is printed.
    const IktSzamozasEredmeny e = szamozas().liftDocument(iratok[1], 0, 0, -1000);
    ASSERT_TRUE(e.ok()) << e.message.toStdString();
    EXPECT_EQ(e.text, str("301/2026"));
    EXPECT_EQ(e.number, 301);
    EXPECT_EQ(kovetkezo(sav1), 302);
    QSqlQuery q = runTestSql(conn,
                             str("SELECT IFFoszam, IFEv, IFSavID, IFIktatoKonyvID, IFTargy, IFUgyfelID, "
                                 "IktAllapotID, IFFoGyujto FROM IktFoszam WHERE IktFoszamID = ?"),
                             {e.id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 301);
    EXPECT_EQ(q.value(1).toInt(), 2026);
    EXPECT_EQ(q.value(2).toLongLong(), sav1);
    EXPECT_EQ(q.value(3).toLongLong(), konyv);
    // The subject is the document's own, not the "Gyűjtő" of the collective it came from.
    EXPECT_EQ(q.value(4).toString(), str("Bejelentés"));
    EXPECT_EQ(q.value(5).toInt(), -1);
    EXPECT_EQ(q.value(6).toInt(), 2); // the document was handled
    EXPECT_TRUE(q.value(7).isNull());
    EXPECT_EQ(one(str("SELECT IktFoszamID FROM IktAlszam WHERE IktAlszamID = ?"), {iratok[1]}).toLongLong(), e.id);
    // It was number 2 in the collective and starts again at 1 in its own case, so that case's next
    // document gets 2, as checked at the end.
    EXPECT_EQ(one(str("SELECT IAAlszam FROM IktAlszam WHERE IktAlszamID = ?"), {iratok[1]}).toInt(), 1);
    // The collective keeps 1 and 3; its next document is 4.
    EXPECT_EQ(szamozas().insertDocument(gyujto, irat()).number, 4);
    EXPECT_EQ(szamozas().insertDocument(e.id, irat()).number, 2);
}

// A sub-number may already be printed on paper, so it stays used up whichever way its document
// leaves.
TEST_P(IktSzamozasTest, ASubNumberOnceGivenIsNeverGivenAgain)
{
    // The highest of three documents leaves its collective or case; the next document gets a
    // number and a printed number never given before.
    struct Eset {
        const char *name;
        bool gyujto;
        const char *sql; // none: lifted into a case of its own
    } esetek[] = {
        {"lifted out of its collective", true, nullptr},
        {"deleted from a collective", true, "DELETE FROM IktAlszam WHERE IktAlszamID = ?"},
        {"soft deleted in a collective", true,
         "UPDATE IktAlszam SET Aktiv = 0, IktAlszamAllapotID = 7 WHERE IktAlszamID = ?"},
        {"deleted from a case", false, "DELETE FROM IktAlszam WHERE IktAlszamID = ?"},
        {"soft deleted in a case", false,
         "UPDATE IktAlszam SET Aktiv = 0, IktAlszamAllapotID = 7 WHERE IktAlszamID = ?"},
    };
    for (const Eset &eset : esetek) {
        SCOPED_TRACE(eset.name);
        // Every round opens a new collective or case, so its sub-numbers start at 1 and the
        // expected values are the same for all rows.
        const qint64 ugyID = eset.gyujto ? ujGyujto() : szamozas().insertCase(2026, sav1, ugy()).id;
        qint64 harmadik = 0;
        for (int i = 1; i <= 3; ++i)
            harmadik = szamozas().insertDocument(ugyID, irat()).id;
        // Must be read before the document is removed or moved: afterwards the key leads to no row
        // or to a different number.
        const QString nyomtatott =
            one(str("SELECT IKTiktatoszam_osszerak(?)"), {harmadik}).toString();
        if (eset.sql)
            runTestSql(conn, str(eset.sql), {harmadik});
        else
            ASSERT_TRUE(szamozas().liftDocument(harmadik, 0, 0, -1000).ok());
        // This local hides the kovetkezo used elsewhere to read a band's counter, until the end of
        // the round.
        const IktSzamozasEredmeny kovetkezo = szamozas().insertDocument(ugyID, irat());
        ASSERT_TRUE(kovetkezo.ok()) << kovetkezo.message.toStdString();
        // After a real delete or a lift only 1 and 2 remain in the table, and their highest plus
        // one would be 3 again. The owner must therefore remember that 3 was given.
        EXPECT_EQ(kovetkezo.number, 4);
        EXPECT_NE(one(str("SELECT IKTiktatoszam_osszerak(?)"), {kovetkezo.id}).toString(), nyomtatott);
        EXPECT_EQ(szamozas().insertDocument(ugyID, irat()).number, 5);
    }
}

// The refusals come first and reuse the same document, so each must leave it in its collective for
// the next attempt and for the successful lift at the end.
TEST_P(IktSzamozasTest, LiftingIsRefusedWithoutABandOutsideACollectiveOrInAClosedYear)
{
    const qint64 gyujto = ujGyujto();
    const qint64 irat1 = szamozas().insertDocument(gyujto, irat()).id;
    const qint64 ugyID = szamozas().insertCase(2026, sav1, ugy()).id;
    const qint64 ugyIrat = szamozas().insertDocument(ugyID, irat()).id;
    // Calls the routine directly to choose the band and read its outputs. A sav of 0 leaves the
    // choice of band to the routine.
    auto atvezet = [&](qint64 alszam, qint64 sav) {
        return hiv(str("IktGyujtoAtvezetes"),
                   {{str("@AlszamID"), alszam},
                    {str("@Ugytipus"), 0},
                    {str("@Sav"), sav},
                    {str("@UserID"), 1},
                    {str("@FoszamID"), 0},
                    {str("@Foszam"), QString()}});
    };
    // The document exists but belongs to an ordinary case; an unknown document below gets the same
    // code.
    EXPECT_EQ(atvezet(ugyIrat, 0).code, IktSzamozasHiba::NemGyujto);
    EXPECT_EQ(atvezet(999999, 0).code, IktSzamozasHiba::NemGyujto);
    // A band of another book, and a full band.
    const qint64 masikKonyv = beszur(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Másik', 2026, ?)"),
                                     str("IktatoKonyvID"), {szerv});
    // This band has room for 1 to 100, but it belongs to another book than the collective, so it
    // counts as no band at all.
    EXPECT_EQ(atvezet(irat1, ujSav(str("Idegen"), 1, 100, masikKonyv)).code, IktSzamozasHiba::NincsSav);
    // With an upper limit of 400, a counter of 401 makes sav1 full. It stays so for the rest of
    // the test.
    runTestSql(conn, str("UPDATE IktSavok SET SavKovetkezo = 401 WHERE SavID = ?"), {sav1});
    EXPECT_EQ(atvezet(irat1, sav1).code, IktSzamozasHiba::NincsSav);
    runTestSql(conn, str("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2026)"));
    EXPECT_EQ(atvezet(irat1, 0).code, IktSzamozasHiba::Lezart);
    runTestSql(conn, str("DELETE FROM IktEvzaras"));
    // Without @Sav the lowest band with room: the second one.
    const RoutineResult r = atvezet(irat1, 0);
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    // sav1 is full, and the band of the other book is passed over although its numbers are lower
    // and free, which leaves sav2 and its first number, 401.
    EXPECT_EQ(ki(r, str("Foszam")).toString(), str("401/2026"));
    EXPECT_EQ(one(str("SELECT IktFoszamID FROM IktAlszam WHERE IktAlszamID = ?"), {irat1}), ki(r, str("FoszamID")));
}

KALVORA_DB_TEST_SUITE(IktSzamozasTest);
