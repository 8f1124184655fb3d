// The family rules without widgets, on both engines: the take-over routine, the duplicate
// check, the writes of the register's two lists with the composition spread, the deletes and
// the family tab's statement.

#include "CsaladTestSupport.h"

#include "platform/data/Dataset.h"
#include "platform/data/SqlRun.h"

using namespace csaladtest;
namespace cs = CsaladService;

// These rules need no connection. Whether a program has family roles depends on its type number,
// and whether a role is shown is decided by its name, apart from the list of eleven.
TEST(CsaladRules, FamilyRolesInChildProtectionAndWelfareOnlyAndTheNineShownByName)
{
    for (int type : {13, 14})
        EXPECT_TRUE(cs::HasSzerepkorok(type)) << type;
    for (int type : {6, 12, 15})
        EXPECT_FALSE(cs::HasSzerepkorok(type)) << type;
    EXPECT_EQ(cs::SzerepkorNevek().size(), 11);
    EXPECT_TRUE(cs::SzerepkorLathato(QStringLiteral("anya")));
    EXPECT_TRUE(cs::SzerepkorLathato(QStringLiteral("örökbefogadott gyermek")));
    EXPECT_TRUE(cs::SzerepkorLathato(QStringLiteral("Gyermek")));
    EXPECT_FALSE(cs::SzerepkorLathato(QStringLiteral("egyéb")));
    EXPECT_FALSE(cs::SzerepkorLathato(QStringLiteral("gyám")));
    EXPECT_FALSE(cs::SzerepkorLathato(QStringLiteral("Testvér")));
    // An empty list of role IDs must still give a valid condition. "1 = 0" matches no row, whereas
    // an empty IN list is a syntax error in PostgreSQL.
    EXPECT_TRUE(cs::SzerepkorSql({}).contains(QStringLiteral("1 = 0")));
}

using CsaladServiceDbTest = CsaladTest;

TEST_P(CsaladServiceDbTest, TheRoleListHoldsTheElevenFamilyRolesByNameInTheirPrograms)
{
    QSqlDatabase c = conn();
    EXPECT_TRUE(cs::SzerepkorIDs(c, 15).isEmpty());
    const QList<int> ids = cs::SzerepkorIDs(c, 14);
    ASSERT_EQ(ids.size(), 11);
    QStringList names;
    // The IDs are turned back into names and lower-cased, because SzerepkorNevek holds lower-case
    // names and the table may use capitals. Both lists are then sorted, so the comparison is about
    // content and not order.
    for (int id : ids)
        names << value(QStringLiteral("SELECT MEGNEVEZES FROM SzeRokoniAg WHERE ID = ?"), {id}).toString().toLower();
    QStringList expected = cs::SzerepkorNevek();
    names.sort();
    expected.sort();
    EXPECT_EQ(names, expected);
    // Unlike the name check, this compares the lists as they are: both program types must give the
    // same IDs in the same order.
    EXPECT_EQ(cs::SzerepkorIDs(c, 13), ids);
}

TEST_P(CsaladServiceDbTest, TheCompositionSpreadsOverOneFamilyAndDeletesKeepTheFamilyRow)
{
    QSqlDatabase c = conn();
    const int anna = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int bela = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"));
    const int egyedul = osszetetel(QStringLiteral("egyedül élő"));
    const int egyeb = osszetetel(QStringLiteral("egyéb"));
    // Each call inserts a family row of its own, with no members and an empty remark, and returns
    // its ID.
    const int elso = cs::UjCsalad(c);
    const int masodik = cs::UjCsalad(c);
    ASSERT_NE(elso, masodik);
    EXPECT_EQ(value(QStringLiteral("SELECT Megjegyzes FROM SzeCsalad WHERE ID = ?"), {elso}).toString(), QString());
    // After family and client come role, start, end, the lives-with flag and the composition.
    // Empty braces leave a value unset, which tagok() prints as "-" in its
    // "client:role:composition" lines.
    addCsaladTag(elso, anna, {}, {}, {}, true, egyedul);
    addCsaladTag(elso, bela, {}, {}, {}, true, egyedul);
    // Anna belongs to both families, so a spread that followed the client instead of the family
    // would change this row too.
    addCsaladTag(masodik, anna, {}, {}, {}, true, egyedul);
    // The result is the number of member rows written, here Anna's and Béla's.
    EXPECT_EQ(cs::OsszetetelTerjesztes(c, elso, egyeb), 2);
    EXPECT_EQ(
        tagok(elso),
        (QStringList{QStringLiteral("%1:-:%2").arg(anna).arg(egyeb), QStringLiteral("%1:-:%2").arg(bela).arg(egyeb)}));
    EXPECT_EQ(tagok(masodik), QStringList{QStringLiteral("%1:-:%2").arg(anna).arg(egyedul)});
    // A composition of 0 is written empty.
    cs::OsszetetelTerjesztes(c, masodik, 0);
    EXPECT_EQ(tagok(masodik), QStringList{QStringLiteral("%1:-:-").arg(anna)});

    EXPECT_EQ(cs::DeleteCsaladTag(c, elso, bela), 1);
    // Béla was removed just before, so 1 counts Anna's remaining membership. The family row is not
    // deleted, as the count below confirms.
    EXPECT_EQ(cs::DeleteCsalad(c, elso), 1);
    EXPECT_TRUE(tagok(elso).isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeCsalad WHERE ID = ?"), {elso}), 1);
    EXPECT_EQ(tagok(masodik).size(), 1);
}

TEST_P(CsaladServiceDbTest, TheDuplicateCheckRefusesANewRowOrAChangedClientOnly)
{
    QSqlDatabase c = conn();
    const int anna = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int bela = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"));
    const int csalad = addCsalad();
    addCsaladTag(csalad, anna);
    EXPECT_EQ(cs::UgyfelEllenorizCsaladban(c, anna, csalad), 1);
    // With no family chosen nobody can be a member yet, so a null family gives 0.
    EXPECT_EQ(cs::UgyfelEllenorizCsaladban(c, anna, QVariant()), 0);
    // ugyfel is the client now in the row, uj tells whether the row is new, and eredeti is the
    // client it held before the edit.
    struct Case {
        const char *name;
        int ugyfel;
        bool uj;
        int eredeti;
        bool refused;
    };
    // Being found in the family is not enough for a refusal. Anna's own row, saved with Anna still
    // in it, also finds her there but passes because the client did not change. Béla's row changed
    // to Anna is refused, since it would make her a member twice.
    const Case cases[] = {
        {"new row of a member", anna, true, 0, true},
        {"new row of another client", bela, true, 0, false},
        {"own row kept", anna, false, anna, false},
        {"other row changed to a member", anna, false, bela, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // eredeti matters only for an existing row; the new rows pass 0 there.
        EXPECT_EQ(cs::MarTag(c, k.ugyfel, csalad, k.uj, k.eredeti), k.refused);
    }
}

TEST_P(CsaladServiceDbTest, TakeOverAddsTheHouseholdMembersNotInTheFamilyWithMatchingRoles)
{
    QSqlDatabase c = conn();
    const int anna = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int bela = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"));
    const int cili = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Cili"));
    const int idegen = addUgyfel(QStringLiteral("Nagy"), QStringLiteral("Ödön"));
    const int h = addHaztartas();
    addTag(h, anna, szerepkor(QStringLiteral("Szülő")));
    addTag(h, bela, szerepkor(QStringLiteral("Gyermek")));
    addTag(h, cili, szerepkor(QStringLiteral("Egyéb")), QStringLiteral("unokahúg"));
    // A client in another household, who must not turn up in any of the families below.
    addTag(addHaztartas(), idegen);

    // Into an existing family with Anna in it: Béla and Cili join with the family's composition.
    const int egyedul = osszetetel(QStringLiteral("egyedül élő"));
    const int csalad = addCsalad();
    // Anna has a family role and a composition already. The take-over must leave her row alone
    // although her household role is different, and must copy the composition to those who join.
    addCsaladTag(csalad, anna, szerepkor(QStringLiteral("anya")), {}, {}, true, egyedul);
    EXPECT_EQ(cs::AtvetelHaztartasbol(c, anna, csalad), csalad);
    // Béla and Cili keep the roles they have in the household, because both exist as family roles,
    // and take the composition of Anna's row.
    EXPECT_EQ(tagok(csalad),
              (QStringList{QStringLiteral("%1:%2:%3").arg(anna).arg(szerepkor(QStringLiteral("anya"))).arg(egyedul),
                           QStringLiteral("%1:%2:%3").arg(bela).arg(szerepkor(QStringLiteral("Gyermek"))).arg(egyedul),
                           QStringLiteral("%1:%2:%3").arg(cili).arg(szerepkor(QStringLiteral("Egyéb"))).arg(egyedul)}));
    // The new members start on their household membership's date and live with the family.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeCsaladTag WHERE CsaladID = ? AND UgyfelID <> ? "
                                   "AND CsaladdalEgyuttEl = 1 AND TagsagKezdete IS NOT NULL"),
                    {csalad, anna}),
              2);
    // The count includes the client asked about: Anna, Béla and Cili.
    EXPECT_EQ(cs::HaztartasTagokSzama(c, anna), 3);
    // Again: nothing new.
    EXPECT_EQ(cs::AtvetelHaztartasbol(c, bela, csalad), csalad);
    // The second call starts from Béla, who has joined meanwhile. Any member leads to the same
    // household, and those already in the family are passed over.
    EXPECT_EQ(tagok(csalad).size(), 3);

    // Without a family: a new one with all three; the household role "Szülő" has no family role.
    const int uj = cs::AtvetelHaztartasbol(c, bela, QVariant());
    ASSERT_GT(uj, csalad);
    EXPECT_EQ(tagok(uj).size(), 3);
    // A household role without a counterpart leaves the family role empty instead of stopping the
    // take-over. The composition is empty too, since a new family has no earlier row to copy from.
    EXPECT_EQ(tagok(uj).first(), QStringLiteral("%1:-:-").arg(anna));

    // A client without a household: nothing is written, no family is made.
    const int csaladok = count(QStringLiteral("SELECT COUNT(*) FROM SzeCsalad"));
    const int nincs = addUgyfel(QStringLiteral("Tóth"), QStringLiteral("Tamás"));
    // 0 is the answer for "nothing taken over". The unchanged family count below shows that no
    // empty family is left behind.
    EXPECT_EQ(cs::AtvetelHaztartasbol(c, nincs, QVariant()), 0);
    EXPECT_EQ(cs::HaztartasTagokSzama(c, nincs), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeCsalad")), csaladok);
}

TEST_P(CsaladServiceDbTest, TakeOverIsOneTransaction)
{
    QSqlDatabase c = conn();
    const int anna = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int h = addHaztartas();
    addTag(h, anna);
    const int csaladok = count(QStringLiteral("SELECT COUNT(*) FROM SzeCsalad"));
    // A family that does not exist: the member insert fails after nothing else was kept.
    EXPECT_THROW(cs::AtvetelHaztartasbol(c, anna, 999999), DatasetError);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeCsalad")), csaladok);
    // The household has a member to take over, so the insert is really attempted; the zero shows
    // that nothing of it stayed.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeCsaladTag")), 0);
}

TEST_P(CsaladServiceDbTest, TheFamilyTabListsTheLatestValidFamilyAtTheDate)
{
    QSqlDatabase c = conn();
    const Dialect &d = Dialect::of(c);
    const int anna = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int bela = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"));
    const int cili = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Cili"), {}, {}, false);
    const int dani = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Dani"));
    const int regi = addCsalad();
    addCsaladTag(regi, anna, {}, QDate(2020, 1, 1), QDate(2020, 12, 31));
    // Dani's membership has no end date, so it is still valid in 2023, when Anna no longer belongs
    // to this family.
    addCsaladTag(regi, dani, {}, QDate(2020, 1, 1));
    const int csalad = addCsalad();
    addCsaladTag(csalad, anna, szerepkor(QStringLiteral("anya")), QDate(2024, 1, 1));
    // Béla has no start date, which counts as a member from the beginning, up to and including 31
    // May 2024.
    addCsaladTag(csalad, bela, szerepkor(QStringLiteral("Gyermek")), {}, QDate(2024, 5, 31));
    addCsaladTag(csalad, cili, szerepkor(QStringLiteral("Gyermek")), QDate(2024, 2, 1)); // inactive: listed
    // Runs the tab's statement for Anna on one day. The same day is bound under two names because
    // the statement takes both, and dateToSql gives it the form the engine stores.
    auto lista = [&](const QDate &nap) {
        QSqlQuery q(c);
        q.prepare(cs::CsaladTabSql(c));
        q.bindValue(QStringLiteral(":UgyfelID"), anna);
        q.bindValue(QStringLiteral(":DatumM"), d.dateToSql(nap));
        q.bindValue(QStringLiteral(":DatumCT"), d.dateToSql(nap));
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QStringList out;
        while (q.next())
            out << q.value(QStringLiteral("Nev")).toString();
        return out;
    };
    struct Case {
        QDate nap;
        QStringList nevek;
    };
    // Start and end days both count: Anna is listed on 31 December 2020, her last day, and on 1
    // January 2024, her first. In June 2023 the list is empty although Dani's membership is open,
    // because the family is found through Anna's own. Béla drops out the day after 31 May 2024,
    // and Cili appears once February has begun.
    const Case cases[] = {
        {QDate(2019, 12, 31), {}},
        {QDate(2020, 12, 31), {QStringLiteral("Kiss Anna"), QStringLiteral("Kiss Dani")}},
        {QDate(2023, 6, 1), {}},
        {QDate(2024, 1, 1), {QStringLiteral("Kiss Anna"), QStringLiteral("Kiss Béla")}},
        {QDate(2024, 5, 31), {QStringLiteral("Kiss Anna"), QStringLiteral("Kiss Béla"), QStringLiteral("Kiss Cili")}},
        {QDate(2024, 6, 1), {QStringLiteral("Kiss Anna"), QStringLiteral("Kiss Cili")}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.nap.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(lista(k.nap), k.nevek);
    }
}

KALVORA_DB_TEST_SUITE(CsaladServiceDbTest);
