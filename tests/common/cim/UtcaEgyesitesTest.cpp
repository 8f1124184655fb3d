// The street merge: the survivor renamed, every street key of the others re-pointed and the
// others deleted in one transaction (nothing changed on a failure), the keys 12 and 123, the two
// automatic pairings; and the window: adding and removing by keys, the survivor's name and type
// taken from list 2, and the trailing-dot mode proposing the next pair after F3.

#include "CimTestSupport.h"

#include "common/ui/addresses/UtcaEgyesites.h"
#include "common/model/addresses/UtcaEgyesitesService.h"
#include "database/Schema.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace admintest;
using namespace cimtest;
namespace ues = UtcaEgyesitesService;

// Gives each merge test two street types and one client whose addresses point at streets, so that
// a moved key can be seen by reading the address again.
class UtcaEgyesitesTest : public CimTest {
protected:
    void SetUp() override
    {
        CimTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        utca = addJelleg(QStringLiteral("utca"));
        u = addJelleg(QStringLiteral("u."));
        // The settlement is needed just to fill the address rows, so it gets no country.
        telepules = addTelepules(QStringLiteral("Falu"), QStringLiteral("1234"), QVariant());
        ugyfel = insert(QStringLiteral("SzeUgyfel"), {QStringLiteral("UgyfelNev")}, {QStringLiteral("Kiss Anna")},
                        QStringLiteral("UgyfelID"));
    }
    // An address of the client on the street; its key.
    int addCim(int utcaId)
    {
        return insert(QStringLiteral("SzeUgyfelCim"),
                      {QStringLiteral("UgyfelID"), QStringLiteral("CimTipusID"), QStringLiteral("TelepulesID"),
                       QStringLiteral("UtcaID")},
                      {ugyfel, 2, telepules, utcaId}, QStringLiteral("CimID"));
    }
    int cimUtcaja(int cim)
    {
        return value(QStringLiteral("SELECT UtcaID FROM SzeUgyfelCim WHERE CimID = ?"), {cim}).toInt();
    }
    QString utcaNev(int id)
    {
        return value(QStringLiteral("SELECT UtcaNev FROM CimUtca WHERE UtcaID = ?"), {id}).toString();
    }
    int utcaSzam() { return value(QStringLiteral("SELECT COUNT(*) FROM CimUtca")).toInt(); }

    // utca and u are keys of street types, not of streets; they go into addUtca() and into the
    // type argument of Egyesit().
    int utca = 0, u = 0, telepules = 0, ugyfel = 0;
};

using UtcaEgyesitesOnBothEnginesTest = UtcaEgyesitesTest;

TEST_P(UtcaEgyesitesOnBothEnginesTest, TheSurvivorKeepsEveryAddressAndTheOthersGo)
{
    const int fo = addUtca(QStringLiteral("Fő"), utca, QStringLiteral("utca"));
    const int foU = addUtca(QStringLiteral("Fő"), u, QStringLiteral("u."));
    const int foPont = addUtca(QStringLiteral("Fö"), u, QStringLiteral("u."));
    const int kert = addUtca(QStringLiteral("Kert"), utca, QStringLiteral("utca"));
    const int c1 = addCim(foU), c2 = addCim(foPont), c3 = addCim(kert), c4 = addCim(fo);
    // The employee row holds a street key as well, in a table without a declared reference to the
    // street table, so the database itself would not object if the merge forgot it.
    exec(QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID, UtcaID) VALUES ('Nagy Éva', 1, ?)"), {foPont});

    // The survivor is second in the selection, so it is found by its key and not by its place. It
    // was "Fő utca" and takes the type passed here, a full name that foU held until the merge, so
    // the old holder must be gone before the rename.
    ues::Egyesit(conn(), {foU, fo, foPont}, fo, QStringLiteral("Fő"), u);
    EXPECT_EQ(utcaNev(fo), QStringLiteral("Fő u.")) << "the edited name, a blank and the type's name";
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM CimUtca WHERE UtcaID IN (?, ?)"), {foU, foPont}).toInt(), 0);
    EXPECT_EQ(cimUtcaja(c1), fo);
    EXPECT_EQ(cimUtcaja(c2), fo);
    EXPECT_EQ(cimUtcaja(c4), fo);
    EXPECT_EQ(cimUtcaja(c3), kert) << "a street outside the selection is left alone";
    EXPECT_EQ(value(QStringLiteral("SELECT UtcaID FROM Dolgozo WHERE DolgozoNev = 'Nagy Éva'")).toInt(), fo);
    EXPECT_EQ(utcaNev(kert), QStringLiteral("Kert utca"));

    // One street alone is renamed and nothing else moves.
    ues::Egyesit(conn(), {kert}, kert, QStringLiteral("Kertész"), utca);
    EXPECT_EQ(utcaNev(kert), QStringLiteral("Kertész utca"));
    EXPECT_EQ(cimUtcaja(c3), kert);
    // Four streets were added, the merge removed two and the rename none.
    EXPECT_EQ(utcaSzam(), 2);
}

TEST_P(UtcaEgyesitesOnBothEnginesTest, OnlyTheSurvivorsOwnKeyStaysWhenItIsAPrefixOfAnother)
{
    // The keys are written by hand because the case depends on their digits: as text, 12 is the
    // beginning of 123, so a comparison by prefix would spare or hit the wrong street.
    for (int id : {12, 123})
        exec(QStringLiteral("INSERT INTO CimUtca (UtcaID, KozteruletNev, JellegID, UtcaNev) VALUES (?, ?, ?, ?)"),
             {id, QStringLiteral("Rét %1").arg(id), utca, QStringLiteral("Rét %1 utca").arg(id)});
    // The address sits on 123, the street to be deleted, so its move to 12 shows that the two keys
    // were told apart during the re-pointing too.
    const int cim = addCim(123);
    ues::Egyesit(conn(), {12, 123}, 12, QStringLiteral("Rét"), utca);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM CimUtca WHERE UtcaID = 12")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM CimUtca WHERE UtcaID = 123")).toInt(), 0);
    EXPECT_EQ(cimUtcaja(cim), 12);
}

TEST_P(UtcaEgyesitesOnBothEnginesTest, AFailingMergeChangesNothing)
{
    const int a = addUtca(QStringLiteral("Ady"), utca, QStringLiteral("utca"));
    const int b = addUtca(QStringLiteral("Ady"), u, QStringLiteral("u."));
    const int c = addUtca(QStringLiteral("Béke"), utca, QStringLiteral("utca"));
    // The address is on b, the street that would disappear, so it would show a re-pointing that
    // was not rolled back.
    const int cim = addCim(b);
    // The new full name is another street's: the unique name refuses it after the re-pointing.
    EXPECT_THROW(ues::Egyesit(conn(), {a, b}, a, QStringLiteral("Béke"), utca), DatasetError);
    // The address is back on b, all three streets exist and both names are as before, so the steps
    // done ahead of the refused rename were undone with it.
    EXPECT_EQ(cimUtcaja(cim), b);
    EXPECT_EQ(utcaSzam(), 3);
    EXPECT_EQ(utcaNev(a), QStringLiteral("Ady utca"));
    EXPECT_EQ(utcaNev(c), QStringLiteral("Béke utca"));
    // A survivor outside the selection does nothing.
    ues::Egyesit(conn(), {b}, a, QStringLiteral("X"), utca);
    EXPECT_EQ(utcaSzam(), 3);
}

// The columns the database refers to a street with. A table that refers to CimUtca without a
// line here fails the test: name it, and see that a merge moves its rows.
TEST_P(UtcaEgyesitesOnBothEnginesTest, EveryReferenceToAStreetIsRepointedByTheMerge)
{
    // Keep this list in lower case and in alphabetical order: it is compared item by item with the
    // sorted list below, so a correct entry in the wrong place fails too.
    const QStringList nevezett{
        QStringLiteral("cssintezmenycimek.utcaid"),
        QStringLiteral("cssintezmenytelephelycimek.utcaid"),
        QStringLiteral("ellpalyazatok.lakutcaid"),
        QStringLiteral("ellpalyazatvagyonnyil.utcaid"),
        QStringLiteral("jsztelephely.utcaid"),
        QStringLiteral("pugypenzugy.cimzettutcaid"),
        QStringLiteral("pugypenzugybontas.cimzettutcaid"),
        QStringLiteral("szeugyfelcim.utcaid"),
    };
    QList<SchemaReference> refs;
    QString error;
    QSqlDatabase c = conn();
    ASSERT_TRUE(Schema::referencesTo(c, QStringLiteral("CimUtca"), &refs, &error)) << error.toStdString();
    QStringList deklaralt;
    // Table and column are joined and lowered so that the letter case in which a database reports
    // its names does not matter.
    for (const SchemaReference &r : refs)
        deklaralt << (r.table + u'.' + r.column).toLower();
    deklaralt.sort();
    EXPECT_EQ(deklaralt, nevezett);

    QStringList athelyezett;
    for (const ues::UtcaKulcs &k : ues::UtcaKulcsok(conn()))
        athelyezett << (k.tabla + u'.' + k.oszlop).toLower();
    // The comparison runs one way: each declared reference must be among the keys the merge moves,
    // but the merge may know more. The employee table is such an extra, checked by name below.
    for (const QString &d : deklaralt)
        EXPECT_TRUE(athelyezett.contains(d)) << d.toStdString();
    EXPECT_TRUE(athelyezett.contains(QStringLiteral("dolgozo.utcaid"))) << "a street key without a reference";
}

// A housing grant application keeps its dwelling's street and its wealth rows' streets through a
// merge; a street an application names cannot be deleted.
TEST_P(UtcaEgyesitesOnBothEnginesTest, HousingGrantApplicationsFollowTheSurvivor)
{
    const int fo = addUtca(QStringLiteral("Fő"), utca, QStringLiteral("utca"));
    const int foU = addUtca(QStringLiteral("Fő"), u, QStringLiteral("u."));
    const int kert = addUtca(QStringLiteral("Kert"), utca, QStringLiteral("utca"));
    const Dialect &d = Dialect::of(conn());
    // Inserted before the wealth row, which holds this application's key in FKID. Both rows name
    // foU, the street that is going to be merged away.
    const int palyazat = insert(
        QStringLiteral("EllPalyazatok"),
        {QStringLiteral("UgyfelID"), QStringLiteral("Datum"), QStringLiteral("ElbiralasModja"),
         QStringLiteral("LakTelepulesID"), QStringLiteral("LakUtcaID")},
        {ugyfel, d.dateTimeToSql(QDateTime(QDate(2025, 3, 1), QTime(0, 0))), QStringLiteral("F"), telepules, foU},
        QStringLiteral("ID"));
    const int megjeloles = insert(QStringLiteral("EllPalyazatVagyonNyilMegjelolesek"), {QStringLiteral("NEV")},
                                  {QStringLiteral("Lakás")}, QStringLiteral("ID"));
    const int vagyon = insert(QStringLiteral("EllPalyazatVagyonNyil"),
                              {QStringLiteral("FKID"), QStringLiteral("ForgErtek"), QStringLiteral("TelepulesID"),
                               QStringLiteral("UtcaID"), QStringLiteral("MegjelolesID")},
                              {palyazat, d.currencyToSql(Currency::fromInt(1000000)), telepules, foU, megjeloles},
                              QStringLiteral("ID"));

    // Neither deleting the street nor changing its key may succeed while rows refer to it. This is
    // why a merge has to move the references before it deletes a street. The new key 999999 just
    // has to differ from the old one.
    for (const char *sql :
         {"DELETE FROM CimUtca WHERE UtcaID = ?", "UPDATE CimUtca SET UtcaID = 999999 WHERE UtcaID = ?"}) {
        QSqlQuery q(conn());
        q.prepare(QString::fromLatin1(sql));
        q.addBindValue(foU);
        EXPECT_FALSE(q.exec()) << sql;
        // The error has to be the foreign key kind; a statement failing for another reason, such
        // as a misspelt column, would not prove the rule.
        EXPECT_EQ(d.errorCode(q.lastError()), DbError::ForeignKey) << sql;
    }

    ues::Egyesit(conn(), {foU, fo}, fo, QStringLiteral("Fő"), utca);
    EXPECT_EQ(value(QStringLiteral("SELECT LakUtcaID FROM EllPalyazatok WHERE ID = ?"), {palyazat}).toInt(), fo);
    EXPECT_EQ(value(QStringLiteral("SELECT UtcaID FROM EllPalyazatVagyonNyil WHERE ID = ?"), {vagyon}).toInt(), fo);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM CimUtca WHERE UtcaID = ?"), {foU}).toInt(), 0);
    EXPECT_EQ(utcaNev(kert), QStringLiteral("Kert utca"));
}

TEST_P(UtcaEgyesitesOnBothEnginesTest, PairingsByOwnNameAndByTrailingDot)
{
    EXPECT_TRUE(ues::AzonosNevek(conn()).isEmpty());
    EXPECT_TRUE(ues::PontosNevek(conn()).isEmpty());
    // The two Petőfi streets share their own name and differ in type, which makes them a pair;
    // Zrínyi occurs once and is left out.
    const int pet1 = addUtca(QStringLiteral("Petőfi"), utca, QStringLiteral("utca"));
    const int pet2 = addUtca(QStringLiteral("Petőfi"), u, QStringLiteral("u."));
    addUtca(QStringLiteral("Zrínyi"), utca, QStringLiteral("utca"));
    EXPECT_EQ(ues::AzonosNevek(conn()), (QList<int>{pet1, pet2}));

    // A dotted type pairs with the same name and type without the dot: "Sas köz." with "Sas köz".
    // "Petőfi u." from above finds no partner, as there is no "Petőfi u".
    const int pont = addJelleg(QStringLiteral("köz."));
    const int pontNelkul = addJelleg(QStringLiteral("köz"));
    addUtca(QStringLiteral("Magányos"), pont, QStringLiteral("köz.")); // no pair: skipped
    const int sas1 = addUtca(QStringLiteral("Sas"), pont, QStringLiteral("köz."));
    const int sas2 = addUtca(QStringLiteral("Sas"), pontNelkul, QStringLiteral("köz"));
    // The dotted street comes first and the dotless one second.
    EXPECT_EQ(ues::PontosNevek(conn()), (QList<int>{sas1, sas2}));
}

TEST_P(UtcaEgyesitesTest, KeysMoveStreetsBetweenTheListsAndTheSurvivorGivesTheName)
{
    const int a = addUtca(QStringLiteral("Alma"), utca, QStringLiteral("utca"));
    const int b = addUtca(QStringLiteral("Alma"), u, QStringLiteral("u."));
    addUtca(QStringLiteral("Barack"), utca, QStringLiteral("utca"));
    auto w = openForm(CreateForm<Tutca_karbForm>(nullptr, m_admin, 0, FormStyleMDIChild));
    EXPECT_EQ(w->quUtca1->recordCount(), 3);
    EXPECT_FALSE(w->btnModosit->isEnabled());
    EXPECT_FALSE(w->btnTorol->isEnabled());

    // The search finds the first name beginning with the text, letter case aside.
    retype(w->edKereses, QStringLiteral("alma u."));
    // The stored name is "Alma u.", so the lower-case text still finds it, and the dot keeps "Alma
    // utca" from matching.
    EXPECT_EQ(w->quUtca1->fieldByName(QStringLiteral("UtcaID"))->asInteger(), b);
    QTest::keyClick(w->DBGrid1, Qt::Key_Return);
    // Enter and the keypad's plus both move the current street to list 2. The selection keeps the
    // order of adding, which is why b stands before a further down.
    EXPECT_EQ(w->Kivalasztas(), QList<int>{b});
    ASSERT_TRUE(chooseRowByKeys(w->DBGrid1, w->quUtca1, QStringLiteral("UtcaID"), a));
    QTest::keyClick(w->DBGrid1, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(w->Kivalasztas(), (QList<int>{b, a}));
    // The lists share out the streets: of three, two are now in list 2 and one is left in list 1.
    EXPECT_EQ(w->quUtca1->recordCount(), 1);
    EXPECT_EQ(w->quUtca2->recordCount(), 2);
    EXPECT_TRUE(w->btnModosit->isEnabled());

    // List 2's current street gives the new name and type.
    ASSERT_TRUE(chooseRowByKeys(w->DBGrid2, w->quUtca2, QStringLiteral("UtcaID"), b));
    // The name box gets the street's own name without the type, and the type goes into the combo
    // box, as the merge joins the two again.
    EXPECT_EQ(w->edUjNev->text(), QStringLiteral("Alma"));
    EXPECT_EQ(w->cbJelleg->currentText(), QStringLiteral("u."));
    QTest::keyClick(w->DBGrid2, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(w->Kivalasztas(), QList<int>{a});

    // F3 merges with list 2's current street as the survivor.
    w->DBGrid2->setFocus();
    // Only a is selected by now, so the merge comes down to saving its name again. The text must
    // have followed the list from b back to a when b was removed, or the street would end up as
    // "Alma u.".
    press(w.get(), w->DBGrid2, Qt::Key_F3);
    EXPECT_EQ(utcaNev(a), QStringLiteral("Alma utca"));
    EXPECT_TRUE(w->Kivalasztas().isEmpty());
    EXPECT_FALSE(w->quUtca2->isActive());
    // b had been taken off list 2, so it is not deleted and all three streets remain.
    EXPECT_EQ(utcaSzam(), 3);
}

TEST_P(UtcaEgyesitesTest, TrailingDotModeProposesTheDotlessNameAndGoesOnAfterF3)
{
    const int pont = addJelleg(QStringLiteral("köz."));
    const int pontNelkul = addJelleg(QStringLiteral("köz"));
    // Sas is added before Rigó and is also proposed first, so the pairs do not come in order of
    // name.
    const int sas1 = addUtca(QStringLiteral("Sas"), pont, QStringLiteral("köz."));
    const int sas2 = addUtca(QStringLiteral("Sas"), pontNelkul, QStringLiteral("köz"));
    const int rigo1 = addUtca(QStringLiteral("Rigó"), pont, QStringLiteral("köz."));
    const int rigo2 = addUtca(QStringLiteral("Rigó"), pontNelkul, QStringLiteral("köz"));
    // The address is on the dotted street, which is the one to be merged away.
    const int cim = addCim(sas1);
    auto w = openForm(CreateForm<Tutca_karbForm>(nullptr, m_admin, 0, FormStyleMDIChild));

    press(w.get(), w->DBGrid1, Qt::Key_F5);
    EXPECT_EQ(w->AktualisMod(), Tutca_karbForm::Mod::Pont);
    EXPECT_EQ(w->quUtca2->recordCount(), 2);
    // The pair is listed dotted first, but the current row is put on the dotless street, and the
    // current row of list 2 is the survivor. F3 can therefore be pressed at once.
    EXPECT_EQ(w->quUtca2->fieldByName(QStringLiteral("UtcaID"))->asInteger(), sas2) << "the dotless name first";
    EXPECT_EQ(w->cbJelleg->currentText(), QStringLiteral("köz"));

    // Merges sas1 into sas2, which moves the address and leaves the name "Sas köz" as it was.
    press(w.get(), w->DBGrid1, Qt::Key_F3);
    EXPECT_EQ(cimUtcaja(cim), sas2);
    EXPECT_EQ(utcaNev(sas2), QStringLiteral("Sas köz"));
    // The next dotted name follows at once.
    EXPECT_EQ(w->AktualisMod(), Tutca_karbForm::Mod::Pont);
    EXPECT_EQ(w->Kivalasztas(), (QList<int>{rigo1, rigo2}));
    // For the new pair, too, the current row moves to the dotless street, so a second F3 needs no
    // selecting.
    EXPECT_EQ(w->quUtca2->fieldByName(QStringLiteral("UtcaID"))->asInteger(), rigo2);

    press(w.get(), w->DBGrid1, Qt::Key_F3);
    // With no dotted name left to pair, the mode switches itself off and list 2 is closed. Of the
    // four streets the two dotless ones remain.
    EXPECT_EQ(w->AktualisMod(), Tutca_karbForm::Mod::Nincs);
    EXPECT_FALSE(w->quUtca2->isActive());
    EXPECT_EQ(utcaSzam(), 2);
}

// The two names share one fixture class but are registered separately, so a test belongs to the
// suite it names in TEST_P.
KALVORA_WINDOW_TEST_SUITE(UtcaEgyesitesTest);
KALVORA_DB_TEST_SUITE(UtcaEgyesitesOnBothEnginesTest);
