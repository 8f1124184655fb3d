// The household rules without widgets, on both engines: the routines InsertHaztartas and
// newEgyedulalloToHaztartas (moves and failures included), the recount, the "other" role and
// the copy of the counts.

#include "HaztartasTestSupport.h"

#include "platform/data/Dataset.h"
#include "platform/data/SqlRun.h"

using namespace haztartastest;
namespace hs = HaztartasService;

// Needs no database. Of the types tried only 14 recounts, while the message is filled the same way
// for 14 and 13: the third argument replaces %s and the second does not appear.
TEST(HaztartasRules, OnlyTheWelfareProgramRecountsAndMessagesNameTheClient)
{
    EXPECT_TRUE(hs::RecountsMembers(14));
    for (int type : {6, 12, 13, 15})
        EXPECT_FALSE(hs::RecountsMembers(type)) << type;
    const QString m = QStringLiteral("A(z) %s már tagja ennek a háztartásnak!");
    EXPECT_EQ(hs::ReplaceKliensUgyfel(m, QStringLiteral("Ellátott"), QStringLiteral("ügyfél"), 14),
              QStringLiteral("A(z) ügyfél már tagja ennek a háztartásnak!"));
    EXPECT_EQ(hs::ReplaceKliensUgyfel(m, QStringLiteral("Ellátott"), QStringLiteral("ügyfél"), 13),
              QStringLiteral("A(z) ügyfél már tagja ennek a háztartásnak!"));
}

using HaztartasServiceDbTest = HaztartasTest;

// InsertHaztartas takes the members from the work table and the household's own data from the
// struct. Three clients are listed: one with role, usage and role text, one with a role only, and
// one with nothing but an ID who already lives in another household.
TEST_P(HaztartasServiceDbTest, InsertHaztartasWritesTheHouseholdAndMovesItsMembers)
{
    QSqlDatabase c = conn();
    const int anna = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int bela = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"));
    const int regi = addUgyfel(QStringLiteral("Nagy"), QStringLiteral("Ödön"));
    const int marad = addUgyfel(QStringLiteral("Nagy"), QStringLiteral("Márta"));
    const int regiHaztartas = addHaztartas();
    addTag(regiHaztartas, regi);
    addTag(regiHaztartas, marad);

    ASSERT_NO_THROW(hs::CreateHaztartasUgyfelTable(c));
    // A second opening starts with an empty list.
    exec(QStringLiteral("INSERT INTO %1 (UgyfelID) VALUES (?)").arg(HaztartasUgyfelTabla), {marad});
    // If Márta's row survived this call, she would be moved along with the others, and the checks
    // on the member rows and on her old household would fail.
    ASSERT_NO_THROW(hs::CreateHaztartasUgyfelTable(c));
    const int egyeb = szerepkor(QStringLiteral("Egyéb"));
    const int gyermek = szerepkor(QStringLiteral("Gyermek"));
    const int berleti = lakHasznalat(QStringLiteral("bérleti"));
    exec(QStringLiteral("INSERT INTO %1 (UgyfelID, RokoniAgID, LakhasznalatID, SzerepkorEgyeb) VALUES (?, ?, ?, ?)")
             .arg(HaztartasUgyfelTabla),
         {anna, egyeb, berleti, QStringLiteral("Nevelt")});
    exec(QStringLiteral("INSERT INTO %1 (UgyfelID, RokoniAgID) VALUES (?, ?)").arg(HaztartasUgyfelTabla),
         {bela, gyermek});
    exec(QStringLiteral("INSERT INTO %1 (UgyfelID) VALUES (?)").arg(HaztartasUgyfelTabla), {regi});

    // The counts are filled in by the caller and are not derived from the work table, which
    // matters for the check after the insert.
    HaztartasAdatok a;
    a.Alapterulet = 62;
    a.Egyuttlakok = 3;
    a.GyermekekSzama = 0;
    a.Szobaszam = 2;
    a.Felszobaszam = 1;
    a.JovPerFo = QVariant::fromValue(Currency());
    a.JovSzamAlap = 3;
    a.JAGyermekekSzama = 0;
    a.RogzitoID = m_admin;
    int id = 0;
    ASSERT_NO_THROW(id = hs::InsertHaztartas(c, a));
    ASSERT_GT(id, regiHaztartas);

    // Béla has the child role, yet the number of children stays at the given 0: the insert stores
    // the counts as they came and does not recount.
    EXPECT_EQ(szamok(id), QStringLiteral("3|0"));
    QSqlQuery h(c);
    h.prepare(QStringLiteral("SELECT Alapterulet, Szobaszam, Felszobaszam, JovSzamAlap, RogzitoID, Aktiv, Kezdete "
                             "FROM SzeHaztartas WHERE HaztartasID = ?"));
    h.addBindValue(id);
    ASSERT_TRUE(h.exec() && h.next());
    EXPECT_EQ(h.value(0).toInt(), 62);
    EXPECT_EQ(h.value(1).toInt(), 2);
    EXPECT_EQ(h.value(2).toInt(), 1);
    EXPECT_EQ(h.value(3).toInt(), 3);
    EXPECT_EQ(h.value(4).toInt(), m_admin);
    EXPECT_EQ(h.value(5).toInt(), 1);
    // The date is read through the dialect, because the two engines do not return it in the same
    // form.
    EXPECT_EQ(Dialect::of(c).dateFromSql(h.value(6)), QDate::currentDate());

    QSqlQuery t(c);
    t.prepare(QStringLiteral("SELECT TagID, RokoniAgID, LakHasznalatID, SzerepkorEgyeb, Datum FROM SzeTag "
                             "WHERE HaztartasID = ? ORDER BY TagID"));
    t.addBindValue(id);
    ASSERT_TRUE(t.exec());
    QStringList rows;
    while (t.next()) {
        // A member becomes "client|role|usage|text" with "-" for NULL. The last three values go
        // into one arg call, which fills them in a single pass, so a percent sign in the text
        // could not be taken for a placeholder.
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(t.value(0).toInt())
                    .arg(t.value(1).isNull() ? QStringLiteral("-") : t.value(1).toString(),
                         t.value(2).isNull() ? QStringLiteral("-") : t.value(2).toString(), t.value(3).toString());
        EXPECT_EQ(Dialect::of(c).dateFromSql(t.value(4)), QDate::currentDate());
    }
    // The clients were created in the order Anna, Béla, Ödön, so sorting by TagID gives the same
    // order here. The fields missing from the work table arrive as NULL or empty text.
    EXPECT_EQ(rows,
              (QStringList{QStringLiteral("%1|%2|%3|Nevelt").arg(anna).arg(egyeb).arg(berleti),
                           QStringLiteral("%1|%2|-|").arg(bela).arg(gyermek), QStringLiteral("%1|-|-|").arg(regi)}));
    // The moved client left the old household; the other member stayed.
    EXPECT_EQ(haztartasa(regi), id);
    EXPECT_EQ(haztartasa(marad), regiHaztartas);
    hs::DropHaztartasUgyfelTable(c);
}

// The routine is all or nothing: whatever stops it, the number of households and the old
// memberships must be as before.
TEST_P(HaztartasServiceDbTest, AFailedInsertHaztartasLeavesNoHouseholdAndNoMove)
{
    QSqlDatabase c = conn();
    const int regi = addUgyfel(QStringLiteral("Nagy"), QStringLiteral("Ödön"));
    const int regiHaztartas = addHaztartas();
    addTag(regiHaztartas, regi);
    const int elotte = value(QStringLiteral("SELECT COUNT(*) FROM SzeHaztartas")).toInt();

    // The moved client first, then a client that does not exist: the second member row fails.
    ASSERT_NO_THROW(hs::CreateHaztartasUgyfelTable(c));
    exec(QStringLiteral("INSERT INTO %1 (UgyfelID) VALUES (?)").arg(HaztartasUgyfelTabla), {regi});
    // An ID far above those just handed out, so no client has it and the key refuses the row.
    exec(QStringLiteral("INSERT INTO %1 (UgyfelID) VALUES (?)").arg(HaztartasUgyfelTabla), {regi + 100000});
    HaztartasAdatok a;
    a.RogzitoID = m_admin;
    EXPECT_THROW(hs::InsertHaztartas(c, a), DatasetError);
    // By the time of the error the household row and Ödön's move had been written. An unchanged
    // count and his old membership show that both were undone.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SzeHaztartas")).toInt(), elotte);
    EXPECT_EQ(haztartasa(regi), regiHaztartas);

    // An empty list makes no household; a missing table neither.
    exec(QStringLiteral("DELETE FROM %1").arg(HaztartasUgyfelTabla));
    // Caught by hand because the error code matters too: an empty list has its own code, which a
    // bare check for the exception type would miss.
    try {
        hs::InsertHaztartas(c, a);
        ADD_FAILURE() << "an empty list made a household";
    } catch (const DatasetError &e) {
        EXPECT_EQ(e.code(), HaztartasNincsTag);
    }
    hs::DropHaztartasUgyfelTable(c);
    // With the work table gone the call still has to fail as a DatasetError, and the count below
    // shows that it left no household behind.
    EXPECT_THROW(hs::InsertHaztartas(c, a), DatasetError);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SzeHaztartas")).toInt(), elotte);
}

// The routine makes a household for a client who has none, and a second call for the same client
// must be refused.
TEST_P(HaztartasServiceDbTest, NewEgyedulalloMakesAOnePersonHouseholdOnce)
{
    QSqlDatabase c = conn();
    const int anna = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    int id = 0;
    ASSERT_NO_THROW(id = hs::NewEgyedulalloToHaztartas(c, anna, m_admin));
    ASSERT_GT(id, 0);
    EXPECT_EQ(haztartasa(anna), id);
    // One member and no children, stored by the routine itself without a separate recount.
    EXPECT_EQ(szamok(id), QStringLiteral("1|0"));
    EXPECT_EQ(value(QStringLiteral("SELECT RogzitoID FROM SzeHaztartas WHERE HaztartasID = ?"), {id}).toInt(), m_admin);
    // The single member gets no role, so the column stays NULL.
    EXPECT_TRUE(value(QStringLiteral("SELECT RokoniAgID FROM SzeTag WHERE TagID = ?"), {anna}).isNull());
    EXPECT_EQ(Dialect::of(c).dateFromSql(value(QStringLiteral("SELECT Datum FROM SzeTag WHERE TagID = ?"), {anna})),
              QDate::currentDate());

    // A member already: refused, nothing written. An unknown client: refused by the key.
    const int elotte = value(QStringLiteral("SELECT COUNT(*) FROM SzeHaztartas")).toInt();
    // The code tells this refusal apart from other database errors, such as the one for the
    // unknown client below.
    try {
        hs::NewEgyedulalloToHaztartas(c, anna, m_admin);
        ADD_FAILURE() << "a member got a second household";
    } catch (const DatasetError &e) {
        EXPECT_EQ(e.code(), HaztartasMarTag);
    }
    EXPECT_THROW(hs::NewEgyedulalloToHaztartas(c, anna + 100000, m_admin), DatasetError);
    // Neither refusal may leave an empty household behind, so the count is compared after both.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SzeHaztartas")).toInt(), elotte);
    EXPECT_EQ(haztartasa(anna), id);
}

// The starting counts 9|9 and 7|7 are wrong on purpose, so a recount is visible where it happens
// and its absence where it must not.
TEST_P(HaztartasServiceDbTest, RecountCountsMembersAndChildRolesOfOneHousehold)
{
    QSqlDatabase c = conn();
    const int h = addHaztartas(true, 9, 9);
    const int masik = addHaztartas(true, 7, 7);
    const int szulo = addUgyfel(QStringLiteral("A"), QStringLiteral("Szülő"));
    const int gyerek = addUgyfel(QStringLiteral("B"), QStringLiteral("Gyerek"));
    const int meny = addUgyfel(QStringLiteral("C"), QStringLiteral("Meny"));
    const int egyeb = addUgyfel(QStringLiteral("D"), QStringLiteral("Egyéb"));
    const int mas = addUgyfel(QStringLiteral("E"), QStringLiteral("Más"));
    addTag(h, szulo, szerepkor(QStringLiteral("Szülő")));
    addTag(h, gyerek, szerepkor(QStringLiteral("Gyermek")));
    addTag(h, meny, szerepkor(QStringLiteral("Gyermek házastársa/élettársa")));
    addTag(h, egyeb, szerepkor(QStringLiteral("Egyéb")), QStringLiteral("unoka"));
    addTag(masik, mas, szerepkor(QStringLiteral("Gyermek")));

    // For types 15 and 13 the call returns false and leaves the stored 9|9 alone; only type 14
    // writes.
    EXPECT_FALSE(hs::RecountFor(c, 15, h));
    EXPECT_FALSE(hs::RecountFor(c, 13, h));
    EXPECT_EQ(szamok(h), QStringLiteral("9|9"));
    EXPECT_TRUE(hs::RecountFor(c, 14, h));
    // Four members, two of them counted as children: the role "Gyermek" and also "Gyermek
    // házastársa/élettársa". The role "Egyéb" does not count, even with the text "unoka".
    EXPECT_EQ(szamok(h), QStringLiteral("4|2"));
    EXPECT_EQ(szamok(masik), QStringLiteral("7|7")) << "only the named household is recounted";

    // The result is the number of rows removed, so deleting the same member again gives 0 and no
    // error.
    EXPECT_EQ(hs::DeleteMember(c, gyerek), 1);
    EXPECT_EQ(hs::DeleteMember(c, gyerek), 0);
    ASSERT_NO_THROW(hs::Recount(c, h));
    // The child is gone, but the child's spouse still counts, hence 3|1.
    EXPECT_EQ(szamok(h), QStringLiteral("3|1"));
    EXPECT_EQ(hs::DeleteHaztartasTagok(c, h), 3);
    ASSERT_NO_THROW(hs::Recount(c, h));
    EXPECT_EQ(szamok(h), QStringLiteral("0|0"));
    // A client without a household gives a null value, not 0, so callers have to test for null.
    EXPECT_TRUE(hs::TagHaztartasa(c, szulo).isNull());
    EXPECT_EQ(hs::TagHaztartasa(c, mas).toInt(), masik);
    // A household id that is text changes nothing and cannot reach the statement as SQL.
    try {
        hs::Recount(c, QStringLiteral("0; DELETE FROM SzeTag"));
    } catch (const DatasetError &) {
        // PostgreSQL refuses the text as a number; SQLite matches no row.
    }
    // The membership in the other household is still there, so the DELETE inside the text was not
    // run, whichever way the call ended.
    EXPECT_EQ(hs::TagHaztartasa(c, mas).toInt(), masik);
}

// The copy goes from Egyuttlakok and GyermekekSzama into JovSzamAlap and JAGyermekekSzama, for all
// households in one call.
TEST_P(HaztartasServiceDbTest, OtherRoleAndTheCopyOfTheCounts)
{
    QSqlDatabase c = conn();
    EXPECT_EQ(hs::EgyebSzerepkorID(c), szerepkor(QStringLiteral("Egyéb")));
    const int a = addHaztartas(true, 3, 1);
    const int b = addHaztartas(false, 2, 0);
    int rows = 0;
    runInTransaction(c, [&] { rows = hs::EgyuttlakokAtirasa(c); });
    // At least two, because the database may hold households besides the two made here.
    EXPECT_GE(rows, 2);
    // Both target columns are joined into one text, so one query checks a household: 3|1 for the
    // first, 2|0 for the second. The numbers are cast because the joined parts have to be text on
    // both engines.
    for (int id : {a, b})
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM SzeHaztartas WHERE HaztartasID = ?")
                            .arg(Dialect::of(c).concat({QStringLiteral("CAST(JovSzamAlap AS VARCHAR(5))"),
                                                        QStringLiteral("'|'"),
                                                        QStringLiteral("CAST(JAGyermekekSzama AS VARCHAR(5))")})),
                        {id})
                      .toString(),
                  id == a ? QStringLiteral("3|1") : QStringLiteral("2|0"));
}

KALVORA_DB_TEST_SUITE(HaztartasServiceDbTest);
