// The documents of a collective without their window: the days left, a new document's values,
// the save's checks and states, the final number, the resolution's location, deleting and
// restoring by the live documents, and lifting a document into a case of its own.

#include "IktatasTestSupport.h"

#include "platform/data/SqlRows.h"
#include "registry/model/registration/GyujtoszamosIktatasService.h"
#include "registry/model/registration/IktSablonAtvetel.h"
#include "registry/model/archive/MakroKiertekelo.h"

// Runs GyujtoszamosIktatasService against a test database and reads the outcome back from the
// tables, the audit log and the returned results. SetUp builds the shared ground: a registry book
// whose number band ends at 510, a collective numbered 3, and the codes a document needs. A test
// assembles a document with irat, sends it through mentve or Ment, and may then suspend, resolve,
// delete or lift it. Document numbers depend on the saves that came before, so the order of saves
// within a test matters.
class GyujtoszamosIktatasServiceTest : public IktatasDbTest {
protected:
    void SetUp() override
    {
        // A return inside the base SetUp leaves just that function, so a skip or fatal failure
        // there has to be tested here; otherwise the inserts below would still run.
        IktatasDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gySav = addBookWithBand(2026, str("GY"), 501, &gyKonyv);
        // With the upper limit switched on, the band offers the ten numbers 501 to 510. The
        // lifting test exhausts it by setting the next number to 511.
        runTestSql(conn, str("UPDATE IktSavok SET SavFelsohatar = 510, SavKellFelsohatar = 1 WHERE SavID = ?"), {gySav});
        husz = addElintIdo(20, 0, false);
        // gyujto is overwritten on each pass and ends as the case numbered 3, which is why the
        // audit lines below read 3/1, 3/2 and 3/4.
        for (int n = 1; n <= 3; ++n)
            gyujto = addCase(2026, gySav, 0, n);
        // There is no WHERE, so the cases in the table all get the 20-day handling time and state
        // 2, in which suspending or resolving a document moves the document's own state.
        runTestSql(conn, str("UPDATE IktFoszam SET IFGyujtoElintIdo = ?, IktAllapotID = 2"), {husz});
        runTestSql(conn, str("INSERT INTO IktUgyiratJellege (Megnevezes) VALUES ('Kérelem')"));
        jelleg = lastId(str("IktUgyiratJellege"), str("ID"));
        runTestSql(conn, str("INSERT INTO IktUgyiratHelye (Megnevezes) VALUES ('Ügyintéző')"));
        hely = lastId(str("IktUgyiratHelye"), str("ID"));
        runTestSql(conn, str("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID) VALUES ('Gyűjtő Gábor', 1, 1)"));
        eloado = lastId(str("Dolgozo"), str("DolgozoID"));
    }

    // Builds a fresh service per call from the current value of user, so a test that changes user
    // midway sees the effect from the next call on.
    GyujtoszamosIktatasService gy() const
    {
        return GyujtoszamosIktatasService(conn, GyujtoszamosSzoveg::Cim, user, programIdentity().ProgramType);
    }

    // A document of the collective as the window sends it, a client chosen.
    GyujtoAlszamMentes irat(const QVariantMap &tobb = {}, qint64 id = 0) const
    {
        GyujtoAlszamMentes a;
        a.id = id;
        a.foszamID = gyujto;
        // Defaults go in for a new document alone. With an id the map carries just the fields in
        // tobb, so an update sends no more than the columns it means to change.
        if (id == 0)
            a.mezok = {{str("IATargy"), str("Adóbevallás")},
                       {str("IABeerkezesideje"), QDate(2026, 3, 2)},
                       {str("IAElintIdo"), husz},
                       {str("IAUgyiratJellege"), jelleg},
                       {str("IAGyujtoUgyiratHelye"), hely},
                       {str("IAGyujtoEloado"), eloado},
                       {str("kozosId"), ugyfel}};
        // insert replaces an existing key, so a test can blank a default. The sign of kozosId
        // matters: positive is a client, negative a legal person, and 0 no party.
        for (auto it = tobb.cbegin(); it != tobb.cend(); ++it)
            a.mezok.insert(it.key(), it.value());
        return a;
    }

    // Saves a new document and returns the result. It uses EXPECT because googletest's ASSERT
    // macros with a fatal return need a void function; after a failed save the test goes on, with
    // the service's message already printed.
    GyujtoszamosEredmeny mentve(const QVariantMap &tobb = {})
    {
        const GyujtoszamosEredmeny e = gy().Ment(irat(tobb));
        EXPECT_TRUE(e.ok) << e.uzenet.toStdString();
        return e;
    }

    // Counts rows with Aktiv = 0 too. The table name is spliced into the text because a bound
    // parameter can't stand for an identifier.
    int sorok(const QString &tabla) { return one(str("SELECT COUNT(*) FROM %1").arg(tabla)).toInt(); }

    int gySav = 0, gyKonyv = 0, gyujto = 0, husz = 0, jelleg = 0, hely = 0, eloado = 0;
    // No Dolgozo row is linked to this ID, so the officer proposal falls back to the window's
    // default until a test sets another user.
    int user = -1000;
};

// The deadline is the start date plus the handling days, moved to Monday when it lands on a
// weekend. The start is the suspension's end if there is one, otherwise the arrival. The result is
// that span minus the distance between the start and the registration date.
TEST_P(GyujtoszamosIktatasServiceTest, DaysLeftCountFromArrivalOrSuspensionEndAndStopWhileSuspendedOrResolved)
{
    const QDate nincs;
    struct Eset {
        const char *nev;
        QDate beerkezes;
        int napok;
        QDate tol, ig, elintezve, iktatas;
        QVariant vart;
    };
    // Second row: 2 May 2024 plus 30 days is Saturday 1 June, so the deadline becomes Monday 3
    // June, 32 days on; 8 are gone, 24 left. Fourth row: 10 March 2025 plus 20 days is Sunday 30
    // March, hence 21 days less 2, which is 19. Future arrival: 14 March plus 20 days is Thursday
    // 3 April, and the 2 days until the arrival are subtracted as well, giving 18.
    const Eset esetek[] = {
        // 2025-03-23 is a Sunday: 21 days, 9 days gone.
        {"plain", QDate(2025, 3, 3), 20, nincs, nincs, nincs, QDate(2025, 3, 12), 12},
        {"thirty days over a Saturday", QDate(2024, 5, 2), 30, nincs, nincs, nincs, QDate(2024, 5, 10), 24},
        {"suspended without end", QDate(2025, 3, 3), 20, QDate(2025, 3, 5), nincs, nincs, QDate(2025, 3, 12), 0},
        {"from the suspension's end", QDate(2025, 3, 3), 20, QDate(2025, 3, 5), QDate(2025, 3, 10), nincs,
         QDate(2025, 3, 12), 19},
        {"an end without start", QDate(2025, 3, 3), 20, nincs, QDate(2025, 3, 10), nincs, QDate(2025, 3, 12), 19},
        {"a future arrival lowers it too", QDate(2025, 3, 14), 20, nincs, nincs, nincs, QDate(2025, 3, 12), 18},
        {"resolved", QDate(2025, 3, 3), 20, nincs, nincs, QDate(2025, 3, 10), QDate(2025, 3, 12), QVariant()},
    };
    for (const Eset &e : esetek) {
        const QVariant v = GyujtoszamosIktatasService::HatraVanNap(e.beerkezes, e.napok, e.tol, e.ig, e.elintezve,
                                                                   e.iktatas);
        // An empty result means there is no countdown, which differs from the 0 of an open
        // suspension. Emptiness is checked by itself because toInt would turn a null value into 0
        // as well.
        EXPECT_EQ(v.isNull() || !v.isValid(), e.vart.isNull()) << e.nev;
        if (!e.vart.isNull()) {
            EXPECT_EQ(v.toInt(), e.vart.toInt()) << e.nev;
        }
    }
    // From a document's columns: the handling time's days read.
    EXPECT_EQ(gy().HatraVanNap({{str("IABeerkezesideje"), QDate(2025, 3, 3)}, {str("IAElintIdo"), husz}},
                               QDate(2025, 3, 12))
                  .toInt(),
              12);
}

TEST_P(GyujtoszamosIktatasServiceTest, ANewDocumentTakesTheCollectivesDefaultsAndItsFinalNumberAtTheSave)
{
    // No officer row of the user: the window's default officer.
    QVariantMap u = gy().UjAlszam(gyujto, QDate(2026, 3, 12), eloado);
    EXPECT_EQ(u.value(str("IAAlszam")).toInt(), 1);
    EXPECT_EQ(u.value(str("IAElintIdo")).toInt(), husz);
    EXPECT_EQ(u.value(str("IABeerkezesideje")).toDate(), QDate(2026, 3, 12));
    EXPECT_EQ(u.value(str("IAUgyiratDatuma")).toDate(), QDate(2026, 3, 12));
    EXPECT_EQ(u.value(str("IktAlszamAllapotID")).toInt(), 1);
    EXPECT_EQ(u.value(str("IAGyujtoEloado")).toInt(), eloado);
    EXPECT_TRUE(u.value(str("ElintezesHatarido")).toDate().isValid());

    // The user's own officer row comes first.
    user = m_dm->CreateFirstAdministrator(str("gyteszt"), str("Gyűjtő Teszt"), str("x"));
    ASSERT_GT(user, 0);
    runTestSql(conn, str("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID, UserID) VALUES ('Saját', 1, 1, ?)"), {user});
    const int sajat = lastId(str("Dolgozo"), str("DolgozoID"));
    // eloado is still passed as the window's default, so getting sajat shows that the officer
    // linked to the user takes precedence.
    EXPECT_EQ(gy().UjAlszam(gyujto, QDate(2026, 3, 12), eloado).value(str("IAGyujtoEloado")).toInt(), sajat);

    // Two documents, the first deleted: the next shows 3.
    const GyujtoszamosEredmeny elso = mentve();
    EXPECT_EQ(elso.szam, 1);
    mentve();
    runTestSql(conn, str("UPDATE IktAlszam SET Aktiv = 0 WHERE IktAlszamID = ?"), {elso.id});
    // The deletion is a flag and the row stays. Filling the gap would give 1 and counting live
    // documents would give 2; 3 means that a deleted document keeps its number occupied.
    EXPECT_EQ(gy().IdeiglenesAlszam(gyujto), 3);

    // Two windows showing 3 at once: the second save takes 4, not a duplicate.
    EXPECT_EQ(mentve({{str("IAAlszam"), 3}}).szam, 3);
    EXPECT_EQ(mentve({{str("IAAlszam"), 3}}).szam, 4);
    // A save has to leave the same date in both deadline columns; the comparison does not fix
    // which date that is.
    EXPECT_EQ(one(str("SELECT IAHatarido FROM IktAlszam WHERE IktAlszamID = ?"), {elso.id}),
              one(str("SELECT ElintezesHatarido FROM IktAlszam WHERE IktAlszamID = ?"), {elso.id}));
}

TEST_P(GyujtoszamosIktatasServiceTest, TheSavesChecksRefuseInTheirOrderAndChangeNothing)
{
    struct Eset {
        const char *nev;
        QVariantMap mezok;
        QString uzenet;
    };
    // The rows start from the complete document of irat and spoil one rule at a time, so the
    // message points to one check. The arrival is 2 March 2026: a resolution on 1 March is too
    // early, while one on 5 March is acceptable and clashes just with the suspension end of 6
    // March.
    const Eset esetek[] = {
        {"no document kind", {{str("IAUgyiratJellege"), 0}}, str("Ügyirat jellege nincs kitöltve!")},
        {"no location", {{str("IAGyujtoUgyiratHelye"), QVariant()}}, str("Ügyirat helye nincs kitöltve!")},
        {"resolved before arrival",
         {{str("IAElintezve"), QDate(2026, 3, 1)}},
         str("Az irat Elintézési idő nem lehet kisebb Beérkezés dátuma-nál!")},
        {"suspension ends after the resolution",
         {{str("IAElintezve"), QDate(2026, 3, 5)}, {str("IAfelfuggesztesidoig"), QDate(2026, 3, 6)}},
         GyujtoszamosSzoveg::FelfuggesztesVegeElintezes},
        {"suspension ends before it starts",
         {{str("IAfelfuggesztesidotol"), QDate(2026, 3, 6)}, {str("IAfelfuggesztesidoig"), QDate(2026, 3, 5)}},
         GyujtoszamosSzoveg::FelfuggesztesVegeKezdet},
        {"no party", {{str("kozosId"), 0}}, GyujtoszamosSzoveg::NincsUgyfel},
        {"no subject", {{str("IATargy"), QString()}}, str("A(z) \"Tárgy\" mező kitöltése kötelező!")},
        {"no officer", {{str("IAGyujtoEloado"), QVariant()}}, str("A(z) \"Előadó\" mező kitöltése kötelező!")},
    };
    // Taken before the first attempt, so equal counts afterwards mean that the refused saves left
    // neither a document row nor an audit line.
    const int elotte = sorok(str("IktAlszam")), naplo = naploSorok();
    for (const Eset &e : esetek) {
        const GyujtoszamosEredmeny r = gy().Ment(irat(e.mezok));
        EXPECT_FALSE(r.ok) << e.nev;
        EXPECT_EQ(r.uzenet, e.uzenet) << e.nev;
    }
    EXPECT_EQ(sorok(str("IktAlszam")), elotte);
    EXPECT_EQ(naploSorok(), naplo);
}

TEST_P(GyujtoszamosIktatasServiceTest, TheUnknownClientAndALegalPersonAreSavedAndListedWithTheirAddressParts)
{
    runTestSql(conn, str("INSERT INTO JogiSzemely (Nev) VALUES ('Vízmű Zrt.')"));
    const int jogi = lastId(str("JogiSzemely"), str("JogiSzemelyID"));
    GyujtoAlszamMentes ismeretlen = irat({{str("kozosId"), 0}});
    // Without this flag a kozosId of 0 is refused as a missing party. With it the same 0 means the
    // unknown client, stored as -1 in the client column.
    ismeretlen.ismeretlenUgyfel = true;
    const GyujtoszamosEredmeny i = gy().Ment(ismeretlen);
    ASSERT_TRUE(i.ok) << i.uzenet.toStdString();
    EXPECT_EQ(iratErtek(i.id, str("IAGyujtoUgyfelID")).toInt(), -1);
    EXPECT_TRUE(iratErtek(i.id, str("IAGyujtoJogiSzemelyID")).isNull());

    // The minus sign selects the legal person: the ID goes as a positive number into its own
    // column and the client column stays NULL.
    const GyujtoszamosEredmeny j = mentve({{str("kozosId"), -jogi}});
    EXPECT_EQ(iratErtek(j.id, str("IAGyujtoJogiSzemelyID")).toInt(), jogi);
    EXPECT_TRUE(iratErtek(j.id, str("IAGyujtoUgyfelID")).isNull());
    const GyujtoszamosEredmeny u = mentve();
    EXPECT_EQ(iratErtek(u.id, str("IAGyujtoUgyfelID")).toInt(), ugyfel);

    // Every document listed, the unknown client's and the address-less party's with empty parts.
    const QString sql = gy().AlszamListaSql().replace(str(":IktFoszamID"), QString::number(gyujto));
    const QList<QVariantList> lista =
        runRows(conn, str("SELECT IktAlszamID, UgyfNev, TelepulesNev, UtcaNev, CHazSzam FROM (%1) x ORDER BY IAAlszam")
                          .arg(sql));
    // Three saves must give three rows: a party without an address or a name must not drop its
    // document from the list. Sorting by document number makes the fixed indexes below follow the
    // order of the saves.
    ASSERT_EQ(lista.size(), 3);
    EXPECT_TRUE(lista[0].value(1).isNull());
    EXPECT_EQ(lista[1].value(1).toString(), str("Vízmű Zrt."));
    EXPECT_EQ(lista[2].value(1).toString(), str("Kiss Anna"));
    for (const QVariantList &sor : lista)
        for (int oszlop : {2, 3, 4})
            EXPECT_TRUE(sor.value(oszlop).isNull());
}

TEST_P(GyujtoszamosIktatasServiceTest, SuspensionAndResolutionMoveTheStateOnlyWhileTheCollectiveIsOpen)
{
    const GyujtoszamosEredmeny r = mentve();
    const int naplo = naploSorok();
    // Passing r.id makes this an update that sends the suspension start alone.
    GyujtoAlszamMentes felf = irat({{str("IAfelfuggesztesidotol"), QDate(2026, 3, 5)}}, r.id);
    ASSERT_TRUE(gy().Ment(felf).ok);
    EXPECT_EQ(iratErtek(r.id, str("IktAlszamAllapotID")).toInt(), 2);
    EXPECT_EQ(naploSorok(), naplo + 1);
    EXPECT_TRUE(utolsoNaplo().contains(str("3/1 alszámnak az állapota meg változott")));
    // Saved again while suspended: no second state line.
    ASSERT_TRUE(gy().Ment(felf).ok);
    EXPECT_EQ(naploSorok(), naplo + 1);

    // "Elintézés": the open suspension ends on the resolution date, state 1 then 3.
    GyujtoAlszamMentes elintezes = irat(GyujtoszamosIktatasService::ElintezesErtekei(
                                        {{str("IAfelfuggesztesidotol"), QDate(2026, 3, 5)}}, QDate(2026, 3, 12)),
                                    r.id);
    elintezes.elintezes = true;
    ASSERT_TRUE(gy().Ment(elintezes).ok);
    EXPECT_EQ(iratDatum(r.id, str("IAfelfuggesztesidoig")), QDate(2026, 3, 12));
    EXPECT_EQ(iratErtek(r.id, str("IktAlszamAllapotID")).toInt(), 3);
    // The text is compared exactly, including the two spaces before the number. The deletion and
    // lifting messages have their double spaces in other places, so the texts can't be unified
    // without breaking these checks.
    EXPECT_EQ(utolsoNaplo(), str("A(z) Gyüjtőszámos iktatás ügyiratai nevű ablakon  3/1 alszám elintézett lett."));

    // A closed collective: a suspension start moves nothing.
    runTestSql(conn, str("UPDATE IktFoszam SET IktAllapotID = 5 WHERE IktFoszamID = ?"), {gyujto});
    // The save itself still succeeds in a closed collective; what stays away is the move from
    // state 1 to 2.
    const GyujtoszamosEredmeny z = mentve({{str("IAfelfuggesztesidotol"), QDate(2026, 3, 5)}});
    EXPECT_EQ(iratErtek(z.id, str("IktAlszamAllapotID")).toInt(), 1);
}

TEST_P(GyujtoszamosIktatasServiceTest, ATemplatesMacrosWaitForTheClient)
{
    runTestSql(conn, str("INSERT INTO IktSablonAlszam (IktSablonAlszamNev, IATargy, IAElintIdo, Aktiv) "
                         "VALUES ('Adó', '<Ugyfel> <Ugyfelcim>', ?, 1)"),
               {elint});
    const int sablon = lastId(str("IktSablonAlszam"), str("IktSablonAlszamID"));
    // The template carries elint as its own handling time, yet the collective's has to win. These
    // two fields tell the take-over that it is filling a collective's document. No client is set,
    // so the macros must come through unchanged.
    IktSablonAtvetel::AlszamHely h;
    h.gyujto = true;
    h.gyujtoElintIdo = husz;
    const QVariantMap v = IktSablonAtvetel::AlszamAtvetel(IktSablonAtvetel::AlszamSablon(conn, sablon), h, conn);
    EXPECT_EQ(v.value(str("IATargy")).toString(), str("<Ugyfel> <Ugyfelcim>"));
    EXPECT_EQ(v.value(str("IAElintIdo")).toInt(), husz);

    runTestSql(conn, str("INSERT INTO CimTelepules (TelepulesNev, IrSzam) VALUES ('Kaposvár', '7400')"));
    const int telep = lastId(str("CimTelepules"), str("TelepulesID"));
    runTestSql(conn, str("INSERT INTO CimUtca (TelepulesID, KozteruletNev, UtcaNev) VALUES (?, 'Fő utca', 'Fő utca')"),
               {telep});
    // The address is marked primary through Elsodleges. Its type is simply the one with the lowest
    // ID, since the test does not depend on a particular type.
    runTestSql(conn,
               str("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, UtcaID, Hazszam) "
                   "VALUES (?, (SELECT MIN(ID) FROM CimTipus), 1, ?, ?, '5')"),
               {ugyfel, telep, lastId(str("CimUtca"), str("UtcaID"))});
    // With the client known, the same text can be resolved: the first macro becomes the name, the
    // second the postcode, town, street and house number.
    EXPECT_EQ(FillSubjectMacros(v.value(str("IATargy")).toString(), QString(), ugyfel, 0, conn),
              str("Kiss Anna 7400 Kaposvár Fő utca 5"));

    // The document of a client with a primary address lists its parts.
    const GyujtoszamosEredmeny r = mentve();
    const QString sql = gy().AlszamListaSql().replace(str(":IktFoszamID"), QString::number(gyujto));
    const QList<QVariantList> sor =
        runRows(conn, str("SELECT TelepulesNev, UtcaNev, CHazSzam, Nevteljescim FROM (%1) x WHERE IktAlszamID = ?")
                          .arg(sql),
                {r.id});
    ASSERT_EQ(sor.size(), 1);
    // The list's full address has no postcode, unlike the text the subject macro produced above.
    EXPECT_EQ(sor[0].value(3).toString(), str("Kaposvár Fő utca 5"));
}

TEST_P(GyujtoszamosIktatasServiceTest, DeletingTheLastLiveDocumentDeletesAllAndRestoringBringsTheCollectiveBack)
{
    QList<qint64> iratok;
    for (int i = 0; i < 4; ++i)
        iratok << mentve().id;
    // Indexes 0 to 2 hold numbers 1 to 3, so afterwards number 4 is the last live document.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(gy().TorlesVagyVisszaallitas(iratok[i]).ok);
    // TorlesEsete tells what the next call would do and changes nothing. It has to be asked first,
    // because after the call the same document falls under another case.
    EXPECT_EQ(gy().TorlesEsete(iratok[3]), GyujtoTorlesEset::MindetTorol);
    const GyujtoszamosEredmeny t = gy().TorlesVagyVisszaallitas(iratok[3]);
    ASSERT_TRUE(t.ok);
    EXPECT_TRUE(t.gyujtoListaUjraolvasas);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ? AND Aktiv = 0"), {gyujto}).toInt(), 4);
    // The documents are all inactive now, but the collective's own row stays active.
    EXPECT_EQ(ugyErtek(gyujto, str("Aktiv")).toInt(), 1);
    EXPECT_EQ(utolsoNaplo(), str("A(z)  Gyüjtőszámos iktatás ügyiratai nevű ablakon 3/4 alszám  törlésre került."));

    // The collective deleted meanwhile: restoring any document restores it too.
    runTestSql(conn, str("UPDATE IktFoszam SET Aktiv = 0 WHERE IktFoszamID = ?"), {gyujto});
    EXPECT_EQ(gy().TorlesEsete(iratok[1]), GyujtoTorlesEset::GyujtovelVisszaallit);
    const GyujtoszamosEredmeny v = gy().TorlesVagyVisszaallitas(iratok[1]);
    ASSERT_TRUE(v.ok);
    EXPECT_TRUE(v.gyujtoListaUjraolvasas);
    EXPECT_EQ(ugyErtek(gyujto, str("Aktiv")).toInt(), 1);
    EXPECT_EQ(iratErtek(iratok[1], str("Aktiv")).toInt(), 1);
    // Reviving the collective brings back the chosen document alone; number 1 stays deleted.
    EXPECT_EQ(iratErtek(iratok[0], str("Aktiv")).toInt(), 0);
    EXPECT_EQ(utolsoNaplo(), str("A(z)  Gyüjtőszámos iktatás ügyiratai nevű ablakon 3/2 alszám visszaállításra került."));

    // With a live one: only this one, the documents re-read.
    EXPECT_EQ(gy().TorlesEsete(iratok[2]), GyujtoTorlesEset::EgyetVisszaallit);
    // The same call restores or deletes depending on the current Aktiv value, so two calls in a
    // row bring iratok[2] back to deleted. iratok[1] is live throughout, so neither call touches
    // the collective or asks for its list to be re-read.
    EXPECT_FALSE(gy().TorlesVagyVisszaallitas(iratok[2]).gyujtoListaUjraolvasas);
    EXPECT_EQ(gy().TorlesEsete(iratok[2]), GyujtoTorlesEset::EgyetTorol);
    EXPECT_FALSE(gy().TorlesVagyVisszaallitas(iratok[2]).gyujtoListaUjraolvasas);
    EXPECT_EQ(iratErtek(iratok[2], str("Aktiv")).toInt(), 0);
    EXPECT_EQ(iratErtek(iratok[1], str("Aktiv")).toInt(), 1);
}

TEST_P(GyujtoszamosIktatasServiceTest, ResolvingTheLastOpenDocumentMovesEveryDocumentToTheConfiguredLocation)
{
    runTestSql(conn, str("INSERT INTO IktUgyiratHelye (Megnevezes) VALUES ('Irattár')"));
    const int irattar = lastId(str("IktUgyiratHelye"), str("ID"));
    // Saved already resolved, so two open documents remain to be resolved one after the other.
    const qint64 elso = mentve({{str("IAElintezve"), QDate(2026, 3, 10)}}).id;
    const qint64 masodik = mentve().id;
    const qint64 harmadik = mentve().id;

    // Another document still open: nothing moves.
    GyujtoAlszamMentes a = irat(GyujtoszamosIktatasService::ElintezesErtekei({}, QDate(2026, 3, 12)), masodik);
    a.elintezes = true;
    // The location exists, so if nothing moves, the reason is the still open harmadik and not a
    // bad setting.
    a.utolsoElintezveHely = irattar;
    GyujtoszamosEredmeny r = gy().Ment(a);
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.gyujtoListaUjraolvasas);
    EXPECT_EQ(iratErtek(elso, str("IAGyujtoUgyiratHelye")).toInt(), hely);

    // A setting naming no location: the message, the resolution saved, no location changed.
    a.id = harmadik;
    // An ID past the location just inserted, so no row matches. harmadik is the last open
    // document, so the setting is used here for the first time; its failure is reported as
    // information and does not undo the resolution.
    a.utolsoElintezveHely = irattar + 100;
    r = gy().Ment(a);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.informaciok, QStringList{GyujtoszamosSzoveg::HelyHibas});
    EXPECT_EQ(iratDatum(harmadik, str("IAElintezve")), QDate(2026, 3, 12));
    EXPECT_EQ(iratErtek(harmadik, str("IAGyujtoUgyiratHelye")).toInt(), hely);

    // Resolved again with an existing location: every document moves.
    a.utolsoElintezveHely = irattar;
    // With all three resolved, saving harmadik's resolution again still counts as resolving the
    // last one, so a corrected setting can make up for the move that was left out.
    r = gy().Ment(a);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.informaciok.isEmpty());
    EXPECT_TRUE(r.gyujtoListaUjraolvasas);
    for (qint64 id : {elso, masodik, harmadik})
        EXPECT_EQ(iratErtek(id, str("IAGyujtoUgyiratHelye")).toInt(), irattar);
}

TEST_P(GyujtoszamosIktatasServiceTest, LiftingADocumentNumbersANewCaseFromTheBooksBandOrRefusesWithoutChange)
{
    runTestSql(conn, str("INSERT INTO IktUgyTipus (Megnevezes) VALUES ('Építésügy')"));
    const int tipus = lastId(str("IktUgyTipus"), str("ID"));
    QList<qint64> iratok;
    // Index 4 will hold number 5, the one to be lifted; number 6 stays behind it and leaves a gap
    // in the collective.
    for (int i = 0; i < 6; ++i)
        iratok << mentve().id;

    // A full band: the system's message and nothing changes.
    runTestSql(conn, str("UPDATE IktSavok SET SavKovetkezo = 511 WHERE SavID = ?"), {gySav});
    const int ugyek = sorok(str("IktFoszam")), naplo = naploSorok();
    GyujtoszamosEredmeny r = gy().Atvezetes(iratok[4], tipus);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.uzenet, GyujtoszamosSzoveg::NincsSzabadFoszam);
    EXPECT_EQ(sorok(str("IktFoszam")), ugyek);
    EXPECT_EQ(naploSorok(), naplo);
    EXPECT_EQ(iratErtek(iratok[4], str("IktFoszamID")).toInt(), gyujto);
    // Back to the start of the band, so the successful lift below gets 501.
    runTestSql(conn, str("UPDATE IktSavok SET SavKovetkezo = 501 WHERE SavID = ?"), {gySav});

    r = gy().Atvezetes(iratok[4], tipus);
    ASSERT_TRUE(r.ok) << r.uzenet.toStdString();
    EXPECT_EQ(r.foszam, str("501/2026"));
    EXPECT_EQ(r.uzenet, str("A(z) 5 alszám átvezetve a(z) 501/2026 főszámba."));
    EXPECT_EQ(utolsoNaplo(), str("A(z)  Gyüjtőszámos iktatás ügyiratai nevű ablakon 5 alszám átvezetve a(z) "
                                 "501/2026 főszámba."));
    // On success r.id is the ID of the new case, not of the document. The case type comes from the
    // argument and the book from the collective.
    EXPECT_EQ(ugyErtek(r.id, str("IFUgyTipus")).toInt(), tipus);
    EXPECT_EQ(ugyErtek(r.id, str("IFIktatoKonyvID")).toInt(), gyKonyv);
    EXPECT_EQ(iratErtek(iratok[4], str("IktFoszamID")).toLongLong(), r.id);
    // The document starts again at 1 in its new case, while the messages above name it by its old
    // number 5.
    EXPECT_EQ(iratErtek(iratok[4], str("IAAlszam")).toInt(), 1);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ?"), {gyujto}).toInt(), 5);
    // The next document shows 6 and takes 7: number 6 stays the collective's only one.
    EXPECT_EQ(gy().IdeiglenesAlszam(gyujto), 6);
    // Numbers 1 to 4 and 6 remain. The shown 6 agrees with five rows plus one, but it is taken, so
    // the save goes on to 7. A shown number is therefore provisional.
    EXPECT_EQ(mentve({{str("IAAlszam"), 6}}).szam, 7);

    // A document of a case, and one of a closed year.
    r = gy().Atvezetes(iratok[4], tipus);
    EXPECT_EQ(r.uzenet, GyujtoszamosSzoveg::NemGyujtoAlszam);
    // The year is closed last, since from here on lifting is refused for that reason and the
    // message checked just above could be hidden.
    runTestSql(conn, str("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2026)"));
    r = gy().Atvezetes(iratok[0], tipus);
    EXPECT_EQ(r.uzenet, GyujtoszamosSzoveg::NemIktathato);
    EXPECT_EQ(iratErtek(iratok[0], str("IktFoszamID")).toInt(), gyujto);
}

// googletest runs TEST_P bodies for a suite that has been instantiated with parameters, so the
// name here must match the fixture used above.
KALVORA_DB_TEST_SUITE(GyujtoszamosIktatasServiceTest);
