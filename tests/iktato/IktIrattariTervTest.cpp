/*
 * Exercises the database routines that keep the yearly filing plan, by calling them by name and
 * reading the tables back. A central plan is rolled from one year to the next, its items get their
 * composed codes, and the chosen items are then made into the local plan that cases, case types,
 * templates and register books refer to. Further routines bring the local plan up to date, store
 * disposal codes and delete the plan of a year. The first fixture holds only central data of 2025.
 * The second builds on it by rolling and generating 2026 in that order, because generating a year
 * needs the central items of that year.
 */
#include "registry/model/numbering/IktRutinok.h"
#include "registry/model/numbering/IktSzamozas.h"
#include "tests/iktato/IktatoTestDb.h"

// The central plan of 2025: group A with branch A1 and two items (disposal code "1": 5 years,
// "2": 10 years; transfer code "3": 15 years), the first chosen for the office.
class IktIrattariTervTest : public IktatoDbTest {
protected:
    // Inserts from the top down, since each branch needs the key of its group and each item the
    // key of its branch. The items are left without a composed code, so a code found later was
    // written by a routine.
    void SetUp() override
    {
        IktatoDbTest::SetUp();
        // A skip or a fatal failure in the base set-up returns only from that function. Without
        // this check the inserts below would go on without a usable connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The key is kept because later tests compare it with the local item and change the years
        // behind it. The 10-year code needs no key, as it is only ever reached through its code
        // "2".
        selejt5 = beszur(str("INSERT INTO IKTkselejtido (kod, Megnevezes, ev, honap, nap, Aktiv, Sajat, Visszavonas) "
                             "VALUES ('1', '5 év', 5, 0, 0, 1, 0, 0)"),
                         str("ID"));
        beszur(str("INSERT INTO IKTkselejtido (kod, Megnevezes, ev, honap, nap, Aktiv, Sajat, Visszavonas) "
                   "VALUES ('2', '10 év', 10, 0, 0, 1, 0, 0)"),
               str("ID"));
        lt15 = beszur(str("INSERT INTO IKTkLevido (kod, ev, honap, nap, Megnevezes) VALUES ('3', 15, 0, 0, '15 év')"),
                      str("ID"));
        kCsoport = beszur(str("INSERT INTO IKTKozpontiAgazatCsoport (AcBetu, ACNev, Ev, Aktiv) "
                              "VALUES ('A', 'Általános igazgatás', 2025, 1)"),
                          str("AgazatCsoportID"));
        kAgazat = beszur(
            str("INSERT INTO IKTKozpontiAgazatok (AgazatCsoportID, AgBetu, AGSzam, AGAgazat, AGnev, Aktiv) "
                "VALUES (?, 'A', 1, 'A1', 'Szervezet', 1)"),
            str("IktAgazatID"), {kCsoport});
        // Both items share the disposal code '1' and the transfer code '3' with KellLt 0, and they
        // differ in Kijelol: 001 is chosen, 002 is not. The tests of the local plan depend on this
        // difference.
        for (const auto &[szam, nev, kijelol] :
             {std::tuple{"001", "Alapító okirat", 1}, std::tuple{"002", "Ügyrend", 0}})
            runTestSql(conn,
                       str("INSERT INTO IktIrattariJelkozos (IktAgazatID, ACBetu, ugykorszam, Megnevezes, I_Megyei, "
                           "II_Fovarosi, III_Megyei, IV_keruleti, V_Varosi, VI_Kozsegi, Lt, LtID, Ev, Kijelol, Aktiv, "
                           "AGagazat, KellLt, Aktualis) "
                           "VALUES (?, 'A', ?, ?, '1', '1', '2', '2', '1', '-', '3', ?, 2025, ?, 1, 'A1', 0, '1')"),
                       {kAgazat, str(szam), str(nev), lt15, kijelol});
    }

    // Rolls the central plan of regiev into ev. A result code other than 0 means that nothing was
    // rolled, which the tests use for a target that is already filled and for an empty source.
    RoutineResult atforgat(int ev, int regiev)
    {
        return hiv(str("IktKozpontiIratarijelatforgatasa"), {{str("@Ev"), ev}, {str("@regiev"), regiev}});
    }

    // Makes the local plan of ev and always names the year before as the old one. The output value
    // retval holds the number of items made by this call, not the number the year has in total.
    RoutineResult general(int ev)
    {
        return hiv(
            str("IktIratarijelgeneral"),
            {{str("@Ev"), ev}, {str("@UserID"), 3}, {str("@Mod"), 0}, {str("@regiev"), ev - 1}, {str("@retval"), 0}});
    }

    qint64 selejt5 = 0, lt15 = 0, kCsoport = 0, kAgazat = 0;
};

TEST_P(IktIrattariTervTest, TheCentralPlanRollsForwardIntoAnEmptyYearOnce)
{
    ASSERT_EQ(atforgat(2026, 2025).code, 0);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IKTKozpontiAgazatCsoport WHERE Ev = 2026 AND AcBetu = 'A'")).toInt(), 1);
    // The new branch is looked up through its group, because the year is taken from the group
    // here. This also shows that the new branch hangs on the new group and not on that of 2025.
    const QVariant ujAgazat = one(
        str("SELECT b.IktAgazatID FROM IKTKozpontiAgazatok b JOIN IKTKozpontiAgazatCsoport g "
            "ON g.AgazatCsoportID = b.AgazatCsoportID WHERE g.Ev = 2026 AND b.AGAgazat = 'A1'"));
    ASSERT_FALSE(ujAgazat.isNull());
    // A different key proves that the branch was copied. Had the old one been moved, 2025 would
    // have lost its plan.
    EXPECT_NE(ujAgazat.toLongLong(), kAgazat);
    // Counted on the new branch's key, so items copied with a link still leading to the branch of
    // 2025 would not be found.
    EXPECT_EQ(
        one(str("SELECT COUNT(*) FROM IktIrattariJelkozos WHERE Ev = 2026 AND IktAgazatID = ?"), {ujAgazat}).toInt(),
        2);
    EXPECT_EQ(one(str("SELECT Megnevezes FROM IktIrattariJelkozos WHERE Ev = 2026 AND ugykorszam = '002'")).toString(),
              str("Ügyrend"));
    // A year that has items is left alone; so is one rolled from a year without items.
    EXPECT_NE(atforgat(2026, 2025).code, 0);
    // The source year 2027 was never filled, so there is nothing to copy, and the call has to say
    // so instead of reporting an empty success.
    EXPECT_NE(atforgat(2028, 2027).code, 0);
    // Two items of 2025 and two of 2026. The count of groups below is 2 for the same reason, so
    // the refused calls have not left a group without items behind either.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktIrattariJelkozos")).toInt(), 4);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IKTKozpontiAgazatCsoport")).toInt(), 2);
}

TEST_P(IktIrattariTervTest, CentralItemsTakeTheCodeOfTheBuilder)
{
    // The code is put together as letter A, number 001 and 5 years, giving "A0015". The transfer
    // code '3' is stored on the item but left out, because KellLt is 0.
    ASSERT_EQ(hiv(str("Iktaktualiskozpontiiratarijel"), {{str("@Ev"), 2025}}).code, 0);
    EXPECT_EQ(one(str("SELECT aktiratarijel FROM IktIrattariJelkozos WHERE ugykorszam = '001'")).toString(),
              str("A0015"));
    // The kind's code changes the years; with the transfer code shown it follows them; an
    // unknown code leaves a blank.
    struct Eset {
        const char *aktualis;
        int kellLt;
        const char *kod;
    };
    // Code "2" stands for 10 years, giving A001 and 10; with KellLt 1 the transfer code 3 is added
    // behind it, giving "A001103". Code "9" has no row, so a single blank takes the place of the
    // years. That blank belongs to the expected value and must not be trimmed from it.
    for (const Eset &e : {Eset{"2", 0, "A00110"}, Eset{"2", 1, "A001103"}, Eset{"9", 0, "A001 "}}) {
        runTestSql(conn, str("UPDATE IktIrattariJelkozos SET Aktualis = ?, KellLt = ?"), {str(e.aktualis), e.kellLt});
        ASSERT_EQ(hiv(str("Iktaktualiskozpontiiratarijel"), {{str("@Ev"), 2025}}).code, 0);
        EXPECT_EQ(one(str("SELECT aktiratarijel FROM IktIrattariJelkozos WHERE ugykorszam = '001'")).toString(),
                  str(e.kod))
            << e.aktualis << " " << e.kellLt;
    }
}

// One central item per case, composed in one call: the letter of the item or of its group, the
// number, the years of the kind's disposal code and the transfer code, each part trimmed of
// blanks (tabs and no-break spaces too); a code already right stays, another year is left alone.
TEST_P(IktIrattariTervTest, CentralCodesAreComposedFromTheItemsFieldsInOneGo)
{
    // A second group with its own branch, so that a letter taken from the group (B) can be told
    // from one taken from the item (A or C).
    const qint64 bCsoport = beszur(str("INSERT INTO IKTKozpontiAgazatCsoport (AcBetu, ACNev, Ev, Aktiv) "
                                       "VALUES ('B', 'Pénzügy', 2025, 1)"),
                                   str("AgazatCsoportID"));
    const qint64 bAgazat = beszur(str("INSERT INTO IKTKozpontiAgazatok (AgazatCsoportID, AgBetu, AGSzam, AGAgazat, "
                                      "AGnev, Aktiv) VALUES (?, 'B', 1, 'B1', 'Költségvetés', 1)"),
                                  str("IktAgazatID"), {bCsoport});
    // Two codes that differ only by a blank: the later one counts.
    for (const auto &[kod, ev] : {std::pair{"8", 8}, std::pair{" 8", 80}, std::pair{" 7", 7}})
        runTestSql(conn,
                   str("INSERT INTO IKTkselejtido (kod, Megnevezes, ev, honap, nap, Aktiv, Sajat, Visszavonas) "
                       "VALUES (?, ?, ?, 0, 0, 1, 0, 0)"),
                   {str(kod), str("%1 év").arg(ev), ev});
    // The no-break space is made from its code point, as it could not be told from an ordinary
    // blank in the source.
    const QString tab = str("\t"), nbsp = QString(QChar(0xA0));
    struct Eset {
        // Null or blank sends the routine to the letter of the item's group. A letter of the
        // item's own wins over the group's: the first case has A on a branch of group B and keeps
        // A.
        QVariant betu;
        // Without a branch there is no group to take a letter from, so an item that has no letter
        // either gets a blank in its place, as in " 0065".
        bool csoportja; // on branch B1 (else on no branch)
        QString szam;
        // Trimmed before the lookup, like the codes in the table: "7" with a tab finds the row
        // stored as " 7" and gives 7 years. Null, "-" and "9" find no row and leave a blank.
        QVariant aktualis;
        // Null counts as 0, so the transfer code is left out although the item has one: "C0185"
        // and not "C01853".
        QVariant kellLt;
        // Added only when KellLt is 1 and something real is left of it. A dash, a blank or a
        // no-break space adds nothing, not even a placeholder, unlike a missing disposal code.
        QVariant lt;
        // A null string is stored as NULL, for an item that never had a code. The other values
        // show that a wrong code is replaced while a right one comes out the same.
        QString regi; // the code the item holds before
        QString kod;
    };
    const QVariant null;
    // Case 13 shows the rule for double codes: "8" matches both the row "8" with 8 years and the
    // row " 8" with 80, and the later one gives "C01380". Case 4 holds a wrong old code: its
    // letter is only a tab, so the group's B replaces the A of "A0045". Case 7 has blanks round
    // its number, which are trimmed to give "C75".
    const QList<Eset> esetek = {
        {str("A"), true, str("001"), str("1"), 0, str("3"), QString(), str("A0015")},
        {null, true, str("002"), str("2"), 0, null, QString(), str("B00210")},
        {str(" "), true, str("003"), str("1"), 0, null, QString(), str("B0035")},
        {tab, true, str("004"), str("1"), 0, null, str("A0045"), str("B0045")},
        {nbsp, true, str("005"), str("1"), 0, null, QString(), str("B0055")},
        {null, false, str("006"), str("1"), 0, null, QString(), str(" 0065")},
        {str("C"), false, str(" 7 "), str("1"), 0, null, QString(), str("C75")},
        {str("C"), false, str("008"), null, 0, null, QString(), str("C008 ")},
        {str("C"), false, str("009"), str("-"), 0, null, QString(), str("C009 ")},
        {str("C"), false, str("010"), str("9"), 0, null, QString(), str("C010 ")},
        {str("C"), false, str("011"), str(" 2"), 0, null, QString(), str("C01110")},
        {str("C"), false, str("012"), str("7") + tab, 0, null, QString(), str("C0127")},
        {str("C"), false, str("013"), str("8"), 0, null, QString(), str("C01380")},
        {str("C"), false, str("014"), str("1"), 1, str("3"), QString(), str("C01453")},
        {str("C"), false, str("015"), str("1"), 1, str("-"), QString(), str("C0155")},
        {str("C"), false, str("016"), str("1"), 1, str(" "), QString(), str("C0165")},
        {str("C"), false, str("017"), str("1"), 1, nbsp, QString(), str("C0175")},
        {str("C"), false, str("018"), str("1"), null, str("3"), QString(), str("C0185")},
        {str("C"), false, str("019"), str("1"), 1, str("3"), str("C01953"), str("C01953")},
        {str("C"), false, str("020"), str("1"), 0, str("3"), str("régi kód"), str("C0205")},
    };
    // Filled in the order of the cases, so the same index finds both the key and the expected
    // code. The items have to be read by key, because numbers such as 001 also occur among the
    // fixture's items of the same year.
    QList<qint64> kulcsok;
    for (const Eset &e : esetek)
        kulcsok << beszur(str("INSERT INTO IktIrattariJelkozos (IktAgazatID, ACBetu, ugykorszam, Megnevezes, Ev, "
                              "Kijelol, Aktiv, KellLt, Lt, Aktualis, aktiratarijel) "
                              "VALUES (?, ?, ?, 'Tétel', 2025, 0, 1, ?, ?, ?, ?)"),
                          str("ID"),
                          {e.csoportja ? QVariant(bAgazat) : null, e.betu, e.szam, e.kellLt, e.lt, e.aktualis,
                           e.regi.isNull() ? null : QVariant(e.regi)});
    // Another year keeps whatever it holds.
    const qint64 masik = beszur(str("INSERT INTO IktIrattariJelkozos (IktAgazatID, ACBetu, ugykorszam, Megnevezes, Ev, "
                                    "Kijelol, Aktiv, KellLt, Aktualis, aktiratarijel) "
                                    "VALUES (?, 'A', '001', 'Tétel', 2024, 0, 1, 0, '1', 'marad')"),
                                str("ID"), {bAgazat});

    // One call after all the inserts, so the items are composed side by side and a value carried
    // over from one to the next would show.
    ASSERT_EQ(hiv(str("Iktaktualiskozpontiiratarijel"), {{str("@Ev"), 2025}}).code, 0);
    for (qsizetype i = 0; i < esetek.size(); ++i)
        EXPECT_EQ(one(str("SELECT aktiratarijel FROM IktIrattariJelkozos WHERE ID = ?"), {kulcsok[i]}).toString(),
                  esetek[i].kod)
            << "case " << i + 1;
    // This item is on branch B1 with letter A and disposal code '1', so it would get a code of its
    // own if the year were not respected.
    EXPECT_EQ(one(str("SELECT aktiratarijel FROM IktIrattariJelkozos WHERE ID = ?"), {masik}).toString(), str("marad"));
}

TEST_P(IktIrattariTervTest, TheLocalPlanIsMadeFromTheChosenItemsNeverTwice)
{
    ASSERT_EQ(atforgat(2026, 2025).code, 0);
    // Last year's local branch, linked to the central branch, with a case type on it.
    const qint64 regiCsoport = beszur(
        str("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, ACSajat, Ev, Onkormanyzati, Aktiv, "
            "KozpontiCsoportID) VALUES ('A', 'Általános igazgatás', 0, 2025, 1, 1, ?)"),
        str("AgazatCsoportID"), {kCsoport});
    // Linked to the central group and branch of 2025, while the new local branch has to be linked
    // to those of 2026. Generating therefore has to match last year's branch with a central one
    // that has another key.
    const qint64 regiAgazat = beszur(str("INSERT INTO IktAgazatok (AgazatCsoportID, AGbetu, AGSzam, AGAgazat, AGNev, "
                                         "AGSajat, Aktiv, KozpontiCsoportID, KozpontiAgazatID, ev) "
                                         "VALUES (?, 'A', 1, 'A1', 'Szervezet', 0, 1, ?, ?, 2025)"),
                                     str("IktAgazatID"), {regiCsoport, kCsoport, kAgazat});
    // Hangs on last year's branch before the plan is made, so that the routine has a case type to
    // carry over to the new branch.
    const qint64 tipus = beszur(str("INSERT INTO IktUgyTipus (Megnevezes, IktAgazatID) VALUES ('Alapítás', ?)"),
                                str("ID"), {regiAgazat});
    // Read through the rolled item, which gives the key of the central branch of 2026 that the
    // local branch has to point to.
    const QVariant ujKozpontiAgazat = one(
        str("SELECT IktAgazatID FROM IktIrattariJelkozos WHERE Ev = 2026 AND ugykorszam = '001'"));

    RoutineResult r = general(2026);
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    // One item made out of two: the choice set on the items of 2025 came along with the rolling,
    // so 002 is still not chosen in 2026.
    EXPECT_EQ(ki(r, str("retval")).toInt(), 1);
    QSqlQuery q = runTestSql(conn,
                             str("SELECT j.Kod, j.Bmjel, j.selejtid, j.LtID, j.selejtezesev, j.Ltev, j.Aktiv, "
                                 "a.ev, a.KozpontiAgazatID, g.Ev, g.KozpontiCsoportID, j.Megnevezes "
                                 "FROM IktIrattariJel j JOIN IktAgazatok a ON a.IktAgazatID = j.IktAgazatID "
                                 "JOIN IktAgazatCsoport g ON g.AgazatCsoportID = a.AgazatCsoportID WHERE j.ev = 2026"));
    ASSERT_TRUE(q.next());
    // The test never calls the code builder itself, so the code is already there when the local
    // item has been made.
    EXPECT_EQ(q.value(0).toString(), str("A0015"));
    EXPECT_EQ(q.value(1).toInt(), 1);
    // The local item takes both the key of the disposal code and its years. The years are thus a
    // copy, which does not follow later changes by itself; the maintenance test below is about
    // that.
    EXPECT_EQ(q.value(2).toLongLong(), selejt5);
    // The transfer period is stored with its key and its 15 years even though KellLt is 0. That
    // switch only decides whether the transfer code shows in the composed code.
    EXPECT_EQ(q.value(3).toLongLong(), lt15);
    EXPECT_EQ(q.value(4).toInt(), 5);
    EXPECT_EQ(q.value(5).toInt(), 15);
    EXPECT_EQ(q.value(6).toInt(), 1);
    EXPECT_EQ(q.value(7).toInt(), 2026);
    EXPECT_EQ(q.value(8).toLongLong(), ujKozpontiAgazat.toLongLong());
    EXPECT_EQ(q.value(9).toInt(), 2026);
    EXPECT_EQ(q.value(11).toString(), str("Alapító okirat"));
    EXPECT_FALSE(q.next()); // the item not chosen is not made
    const QVariant ujAgazat = one(str("SELECT IktAgazatID FROM IktAgazatok WHERE ev = 2026"));
    // The case type keeps its own key but now belongs to the branch of 2026: it was moved, not
    // copied.
    EXPECT_EQ(one(str("SELECT IktAgazatID FROM IktUgyTipus WHERE ID = ?"), {tipus}), ujAgazat);

    // Again, with the second item chosen too: only it is made, under the same branch.
    runTestSql(conn, str("UPDATE IktIrattariJelkozos SET Kijelol = 1"));
    r = general(2026);
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    // The item made before is recognised and not counted again, so the result is 1 although both
    // items are chosen by now.
    EXPECT_EQ(ki(r, str("retval")).toInt(), 1);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktIrattariJel WHERE ev = 2026")).toInt(), 2);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktAgazatok WHERE ev = 2026")).toInt(), 1);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktAgazatCsoport WHERE Ev = 2026")).toInt(), 1);
    // A third call with nothing left to make returns 0, and the count below confirms that no item
    // was doubled.
    EXPECT_EQ(ki(general(2026), str("retval")).toInt(), 0);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktIrattariJel WHERE ev = 2026")).toInt(), 2);
}

TEST_P(IktIrattariTervTest, MaintenanceBringsItemYearsAndCaseCodesUpToDate)
{
    ASSERT_EQ(atforgat(2026, 2025).code, 0);
    runTestSql(conn, str("UPDATE IktIrattariJelkozos SET Kijelol = 1"));
    ASSERT_EQ(general(2026).code, 0);
    // Item 001 is the one that gets a case, so both halves of the maintenance, the item's years
    // and the case's code, can be followed on one row.
    const QVariant jel = one(str("SELECT ID FROM IktIrattariJel WHERE ev = 2026 AND Ugykorszam = '001'"));
    const qint64 ugyID = IktSzamozas(conn).insertCase(2026, sav1, ugy()).id;
    // Links the case to the item with an outdated code, which the maintenance has to replace.
    runTestSql(conn, str("UPDATE IktFoszam SET IFIrattariJel = ?, IFIrattariJelKod = 'régi' WHERE IktFoszamID = ?"),
               {jel, ugyID});
    // Changes the source rows from 5 to 8 and from 15 to 20 years after the item has copied them,
    // so the item is out of date until the routine runs.
    runTestSql(conn, str("UPDATE IKTkselejtido SET ev = 8 WHERE ID = ?"), {selejt5});
    runTestSql(conn, str("UPDATE IKTkLevido SET ev = 20 WHERE ID = ?"), {lt15});

    ASSERT_EQ(hiv(str("IktFoszamkarbantartirattarijel"), {}).code, 0);
    EXPECT_EQ(one(str("SELECT selejtezesev FROM IktIrattariJel WHERE ID = ?"), {jel}).toInt(), 8);
    EXPECT_EQ(one(str("SELECT Ltev FROM IktIrattariJel WHERE ID = ?"), {jel}).toInt(), 20);
    // The case takes the code stored on the item, which is still "A0015". Composed anew from the 8
    // years it would be "A0018", so the maintenance refreshes the years without composing the code
    // again.
    EXPECT_EQ(one(str("SELECT IFIrattariJelKod FROM IktFoszam WHERE IktFoszamID = ?"), {ugyID}).toString(),
              str("A0015"));
}

TEST_P(IktIrattariTervTest, DisposalCodesAreUpsertedByTheirKey)
{
    // The key is a QVariant so that it can be null, which asks the routine for a generated key.
    // With a key given, the row is updated if it exists and inserted under that key if not.
    auto insert = [&](const QVariant &id, const char *kod, const char *nev, int ev) {
        return hiv(str("Insert_IKTkselejtido"),
                   {{str("@ID"), id},
                    {str("@kod"), str(kod)},
                    {str("@Megnevezes"), str(nev)},
                    {str("@ev"), ev},
                    {str("@honap"), 0},
                    {str("@nap"), 0},
                    {str("@Aktiv"), 1},
                    {str("@Sajat"), 0},
                    {str("@Visszavonas"), 0}});
    };
    ASSERT_EQ(insert(40, "K", "Központi", 3).code, 0);
    EXPECT_EQ(one(str("SELECT Megnevezes FROM IKTkselejtido WHERE ID = 40")).toString(), str("Központi"));
    ASSERT_EQ(insert(40, "K", "Központi, javítva", 4).code, 0);
    // Counting with both the key and the new values shows that the second call changed the row in
    // place.
    EXPECT_EQ(
        one(str("SELECT COUNT(*) FROM IKTkselejtido WHERE ID = 40 AND ev = 4 AND Megnevezes = 'Központi, javítva'"))
            .toInt(),
        1);
    // The identity goes on past the key the script gave.
    const qint64 uj = beszur(
        str("INSERT INTO IKTkselejtido (kod, Megnevezes, ev, honap, nap) VALUES ('S', 'Saját', 1, 0, 0)"), str("ID"));
    // Inserting a given key need not move the generator behind the column. The routine has to see
    // to that, or a later insert without a key could arrive at 40 and collide.
    EXPECT_GT(uj, 40);
    ASSERT_EQ(insert(QVariant(), "N", "Kulcs nélkül", 2).code, 0);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IKTkselejtido WHERE kod = 'N'")).toInt(), 1);
    // A code another key holds is refused.
    EXPECT_EQ(insert(41, "K", "Másik", 1).code, DbError::UniqueKey);
}

// Instantiates this suite only. The fixture derived from it below has tests of its own and needs a
// line of its own.
KALVORA_DB_TEST_SUITE(IktIrattariTervTest);

// The plan of 2026 made from both central items, last year's branch with a case type kept on it,
// 40 cases of 2026 on item 001, a case of 2025 on last year's branch, a case type, a template
// and a register book pointing at the unused item 002 and the 2026 branch.
class IktIrattariTervTorlesTest : public IktIrattariTervTest {
protected:
    void SetUp() override
    {
        IktIrattariTervTest::SetUp();
        // The check is repeated at this level, because a return from the parent's set-up does not
        // stop this one.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(atforgat(2026, 2025).code, 0);
        regiCsoport = beszur(str("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, ACSajat, Ev, Onkormanyzati, Aktiv, "
                                 "KozpontiCsoportID) VALUES ('A', 'Általános igazgatás', 0, 2025, 1, 1, ?)"),
                             str("AgazatCsoportID"), {kCsoport});
        regiAgazat = beszur(str("INSERT INTO IktAgazatok (AgazatCsoportID, AGbetu, AGSzam, AGAgazat, AGNev, AGSajat, "
                                "Aktiv, KozpontiCsoportID, KozpontiAgazatID, ev) "
                                "VALUES (?, 'A', 1, 'A1', 'Szervezet', 0, 1, ?, ?, 2025)"),
                            str("IktAgazatID"), {regiCsoport, kCsoport, kAgazat});
        // Both items are chosen, so that the plan gets one item the cases use and one they do not.
        runTestSql(conn, str("UPDATE IktIrattariJelkozos SET Kijelol = 1"));
        ASSERT_EQ(general(2026).code, 0);
        // Has to come after the plan is made: generating moves the case types of last year's
        // branch to the new one, and this one is meant to stay in 2025.
        regiTipus = beszur(str("INSERT INTO IktUgyTipus (Megnevezes, IktAgazatID) VALUES ('Tavalyi', ?)"), str("ID"),
                           {regiAgazat});
        agazat = one(str("SELECT IktAgazatID FROM IktAgazatok WHERE ev = 2026")).toLongLong();
        hasznalt = one(str("SELECT ID FROM IktIrattariJel WHERE ev = 2026 AND Ugykorszam = '001'")).toLongLong();
        nemHasznalt = one(str("SELECT ID FROM IktIrattariJel WHERE ev = 2026 AND Ugykorszam = '002'")).toLongLong();
        // Points at the branch and at the unused item. That item is deleted in both variants, so
        // both links have to be cleared each time.
        tipus = beszur(str("INSERT INTO IktUgyTipus (Megnevezes, IktAgazatID, IktIratariID) VALUES ('Idei', ?, ?)"),
                       str("ID"), {agazat, nemHasznalt});
        // Numbers 301 to 340, all on the branch and on item 001. This is what makes 001 a used
        // item that the keeping variant has to spare.
        for (int i = 0; i < 40; ++i)
            runTestSql(conn,
                       str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                           "IFAgazatID, IFIrattariJel) VALUES (?, 2026, ?, ?, ?, 'Ügy', ?, ?)"),
                       {301 + i, konyv, sav1, szerv, agazat, hasznalt});
        // A case on the branch of 2025, there to show that clearing the links is limited to the
        // year being deleted.
        regiUgy = beszur(str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, "
                             "IFTargy, IFAgazatID) VALUES (1, 2025, ?, ?, ?, 'Tavalyi ügy', ?)"),
                         str("IktFoszamID"), {konyv, sav1, szerv, regiAgazat});
        sablon = beszur(str("INSERT INTO IktSablonFoszam (IktSablonFoszamNev, IFAgazatID, IFIrattariJel) "
                            "VALUES ('Sablon', ?, ?)"),
                        str("IktSablonFoszamID"), {agazat, nemHasznalt});
        // The register book is the one the cases are in, but it points at item 002, so its link
        // has to go even when the used items are kept.
        runTestSql(conn, str("UPDATE IktIktatoKonyv SET IFIrattariJel = ? WHERE IktatoKonyvID = ?"),
                   {nemHasznalt, konyv});
    }

    RoutineResult torol(int ev, bool megtart)
    {
        return hiv(str("IktIrattariTervTorles"), {{str("@Ev"), ev}, {str("@Megtart"), megtart ? 1 : 0}});
    }

    // Rows of the year's plan: items, branches, groups.
    QList<int> terv(int ev)
    {
        return {one(str("SELECT COUNT(*) FROM IktIrattariJel WHERE ev = ?"), {ev}).toInt(),
                one(str("SELECT COUNT(*) FROM IktAgazatok WHERE ev = ?"), {ev}).toInt(),
                one(str("SELECT COUNT(*) FROM IktAgazatCsoport WHERE Ev = ?"), {ev}).toInt()};
    }

    // One variant on the fixture: what stays of 2026 and of 2025, and that no reference into a
    // deleted row is left.
    void torolEsEllenoriz(bool megtart)
    {
        // Confirms the starting point, so that zeros after the deletion mean something. The
        // assertions that end a test need a function without a return value, which is why this
        // helper returns nothing.
        ASSERT_EQ(terv(2026), (QList<int>{2, 1, 1}));
        const RoutineResult r = torol(2026, megtart);
        ASSERT_EQ(r.code, 0) << r.message.toStdString();
        // With keeping, the used item is all that remains; its branch and group go in both
        // variants.
        EXPECT_EQ(terv(2026), megtart ? (QList<int>{1, 0, 0}) : (QList<int>{0, 0, 0}));
        if (megtart) {
            EXPECT_EQ(one(str("SELECT ID FROM IktIrattariJel WHERE ev = 2026")).toLongLong(), hasznalt);
            // The branch is gone, so the kept item must have its link cleared first or the foreign
            // reference would lead nowhere.
            EXPECT_TRUE(one(str("SELECT IktAgazatID FROM IktIrattariJel WHERE ID = ?"), {hasznalt}).isNull());
            EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam WHERE IFIrattariJel = ?"), {hasznalt}).toInt(), 40);
        }
        EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam WHERE IFEv = 2026 AND IFAgazatID IS NULL")).toInt(), 40);
        // The cases lose their branch either way, but their item only when it is deleted: 0 cases
        // without an item when keeping, all 40 otherwise.
        EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam WHERE IFEv = 2026 AND IFIrattariJel IS NULL")).toInt(),
                  megtart ? 0 : 40);
        // The year before keeps its plan, its case type and its case.
        EXPECT_EQ(terv(2025), (QList<int>{0, 1, 1}));
        EXPECT_EQ(one(str("SELECT IktAgazatID FROM IktUgyTipus WHERE ID = ?"), {regiTipus}).toLongLong(), regiAgazat);
        EXPECT_EQ(one(str("SELECT IFAgazatID FROM IktFoszam WHERE IktFoszamID = ?"), {regiUgy}).toLongLong(),
                  regiAgazat);
        // What pointed into 2026 points nowhere.
        EXPECT_TRUE(one(str("SELECT IktAgazatID FROM IktUgyTipus WHERE ID = ?"), {tipus}).isNull());
        EXPECT_TRUE(one(str("SELECT IktIratariID FROM IktUgyTipus WHERE ID = ?"), {tipus}).isNull());
        EXPECT_TRUE(one(str("SELECT IFAgazatID FROM IktSablonFoszam WHERE IktSablonFoszamID = ?"), {sablon}).isNull());
        EXPECT_TRUE(
            one(str("SELECT IFIrattariJel FROM IktSablonFoszam WHERE IktSablonFoszamID = ?"), {sablon}).isNull());
        EXPECT_TRUE(one(str("SELECT IFIrattariJel FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {konyv}).isNull());
    }

    qint64 regiCsoport = 0, regiAgazat = 0, regiTipus = 0, agazat = 0, hasznalt = 0, nemHasznalt = 0, tipus = 0,
           regiUgy = 0, sablon = 0;
};

TEST_P(IktIrattariTervTorlesTest, KeepingTheUsedItemsLeavesThemWithoutBranch)
{
    torolEsEllenoriz(true);
}

TEST_P(IktIrattariTervTorlesTest, DeletingEverythingClearsTheCasesOfTheYear)
{
    torolEsEllenoriz(false);
}

TEST_P(IktIrattariTervTorlesTest, AnEarlyYearOrAFailureChangesNothing)
{
    // Moves the unused item to 2009, so the refused year has a row that a deletion would take.
    // Without it an unchanged count would prove nothing.
    runTestSql(conn, str("UPDATE IktIrattariJel SET ev = 2009 WHERE ID = ?"), {nemHasznalt});
    EXPECT_EQ(torol(2009, false).code, IktRutinHiba::KorabbiEv);
    // Only the item was moved; its branch and group still belong to 2026, hence 1, 0, 0.
    EXPECT_EQ(terv(2009), (QList<int>{1, 0, 0}));
    // Moved back, since the checks below expect both items in 2026 again.
    runTestSql(conn, str("UPDATE IktIrattariJel SET ev = 2026 WHERE ID = ?"), {nemHasznalt});

    // A row the deletion does not know holds the branch: the last step fails, all goes back.
    runTestSql(conn,
               str("CREATE TABLE tmp_agazat_hivatkozas (IktAgazatID INTEGER REFERENCES IktAgazatok "
                   "(IktAgazatID))"));
    // A row that refers to the branch makes the database refuse to delete it. The links in the
    // known tables are cleared before that, so there is something to undo when the refusal comes.
    runTestSql(conn, str("INSERT INTO tmp_agazat_hivatkozas VALUES (?)"), {agazat});
    // Both variants delete the branch and so both meet the refusal. The second starts from the
    // state the first left, which works only if the first was undone in full.
    for (bool megtart : {true, false}) {
        EXPECT_NE(torol(2026, megtart).code, 0);
        EXPECT_EQ(terv(2026), (QList<int>{2, 1, 1}));
        // Asks for the branch and the item together, so a case that lost either of them would be
        // missing from the 40.
        EXPECT_EQ(
            one(str("SELECT COUNT(*) FROM IktFoszam WHERE IFAgazatID = ? AND IFIrattariJel = ?"), {agazat, hasznalt})
                .toInt(),
            40);
        EXPECT_EQ(one(str("SELECT IktAgazatID FROM IktUgyTipus WHERE ID = ?"), {tipus}).toLongLong(), agazat);
    }
    // This is an ordinary table, which would outlast the test and go on blocking the deletion of
    // the branch.
    runTestSql(conn, str("DROP TABLE tmp_agazat_hivatkozas"));
}

// The tests of the parent fixture are not repeated here: a TEST_P belongs to the suite it names,
// and deriving the class passes on the set-up and helpers only.
KALVORA_DB_TEST_SUITE(IktIrattariTervTorlesTest);
