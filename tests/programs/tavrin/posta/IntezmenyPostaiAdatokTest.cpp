// The office's postal data: the row made at once on an empty table from the office's identity
// and the general office row, the wording and hidden page of the institutional mode, the key
// filters and the empty text kept for cleared numbers.

#include "tests/programs/tavrin/posta/PostaTestSupport.h"
#include "tests/support/TestEvents.h"

#include "common/model/base/ProgramIdentity.h"
#include "registry/model/post/IntezmenyPostaiAdatokService.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/ui/post/IntezmenyPostaiAdtok.h"

#include <QScopeGuard>
#include <QTabWidget>

using namespace postatest;

// Gives the selected office in the program identity known values before a test opens the form, so
// the expected name and address can be written as literals.
class IntezmenyPostaiAdatokTest : public PostaTest {
protected:
    void SetUp() override
    {
        PostaTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The copy must come before the writes below: h is a reference into the identity itself,
        // so a later copy would hold the test values instead of the ones TearDown puts back.
        m_hivatal = programIdentity().SelectedOffice;
        OfficeEntry &h = programIdentity().SelectedOffice;
        h.OfficeName = str("Példafalva Polgármesteri Hivatal");
        h.PostCode = str("1234");
        h.Town = str("Példafalva");
        h.Street = str("Fő utca 1.");
    }
    void TearDown() override
    {
        programIdentity().SelectedOffice = m_hivatal;
        PostaTest::TearDown();
    }
    FormPtr<TfrmIntezmenyPostaiAdtok> open() { return openForm(ShowIntezmenyPostaiAdtokFrm(nullptr, m_admin, false)); }
    // The column name is pasted into the statement and there is no WHERE, so the result is
    // definite only while the table holds a single row, as it does in both tests.
    QVariant mezo(const char *name) const { return value(str("SELECT %1 FROM IkTIntezmeny").arg(str(name))); }

private:
    OfficeEntry m_hivatal;
};

using IntezmenyPostaiAdatokOnBothEnginesTest = IntezmenyPostaiAdatokTest;

TEST_P(IntezmenyPostaiAdatokOnBothEnginesTest, AnEmptyTableGetsARowFromTheIdentityAndTheGeneralOfficeRow)
{
    // The name here differs from the one in the identity, so the saved row shows which source
    // wins: name and address come from the identity, while phone, tax number and account number
    // come from this row.
    exec(str("INSERT INTO intezmeny (IntezmenyNev, Telefon, Fax, EMail, Webcim, Adoszam, Szamlaszam, tipus) "
             "VALUES ('Általános', '06-1-111', '06-1-222', 'a@b.hu', 'www.b.hu', '15700000-2-13', '1177', 1)"));
    auto w = open();
    EXPECT_EQ(w->windowTitle(), str("Hivatal adatai"));
    EXPECT_EQ(w->UnboundControls(), QStringList{});
    // With no row in IkTIntezmeny the form opens already inserting, which is why CanInsert is
    // false while the fields can still be edited.
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_FALSE(w->CanInsert());
    EXPECT_TRUE(w->CanModify());
    EXPECT_TRUE(w->DBEKincstar->isVisibleTo(w->TSAdatok));
    EXPECT_TRUE(w->pageMaster->isTabVisible(w->pageMaster->indexOf(w->TSBermentesito)));

    // The postal id takes digits, "A" and "F"; the counters digits only.
    ASSERT_TRUE(chooseTab(w->pageMaster, w->TSPostai));
    // The "B" is dropped and the rest keeps its order, so 12BAF3 becomes 12AF3; below, 9x8 loses
    // its letter and becomes 98.
    retype(w->DBEAzonosito, str("12BAF3"));
    EXPECT_EQ(w->DBEAzonosito->text(), str("12AF3"));
    retype(w->DBEMegallapodas, str("9x8"));
    EXPECT_EQ(w->DBEMegallapodas->text(), str("98"));
    ASSERT_TRUE(chooseTab(w->pageMaster, w->TSBermentesito));
    // Typing a number and then clearing it sends this field through a real edit that ends empty,
    // while Zaroallas is never touched. The loop at the end expects the same stored value for
    // both.
    retype(w->DBEKezdoallas, str("100"));
    retype(w->DBEKezdoallas, QString());
    {
        // The block limits the message box script to the save; an empty list means the save raised
        // no message.
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(texts(boxes), QStringList{});
    }
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IkTIntezmeny")).toInt(), 1);
    EXPECT_EQ(mezo("Nev").toString(), str("Példafalva Polgármesteri Hivatal"));
    EXPECT_EQ(mezo("Iranyitoszam").toString(), str("1234"));
    EXPECT_EQ(mezo("Helyseg").toString(), str("Példafalva"));
    EXPECT_EQ(mezo("Utca").toString(), str("Fő utca 1."));
    EXPECT_EQ(mezo("Telefon").toString(), str("06-1-111"));
    EXPECT_EQ(mezo("Adoszam").toString(), str("15700000-2-13"));
    EXPECT_EQ(mezo("Szamlaszam").toString(), str("1177"));
    EXPECT_EQ(mezo("Azonosito").toString(), str("12AF3"));
    EXPECT_EQ(mezo("Megallapodas").toString(), str("98"));
    EXPECT_EQ(mezo("RogzitoID").toInt(), m_admin);
    // Cleared and untouched numbers are empty texts, not nulls.
    for (const char *name : {"Kezdoallas", "Zaroallas"}) {
        SCOPED_TRACE(name);
        // The null check is needed on its own, because a null value also turns into an empty
        // string and would pass the comparison that follows.
        EXPECT_FALSE(mezo(name).isNull());
        EXPECT_EQ(mezo(name).toString(), QString());
    }
}

TEST_P(IntezmenyPostaiAdatokOnBothEnginesTest, TheInstitutionalModeHidesTheTreasuryIdAndTheFrankingPage)
{
    tavrinContext().SetIntezmenyiIktato(true);
    // A row that already exists makes the form open in Browse, unlike the empty table of the
    // previous test.
    exec(str("INSERT INTO IkTIntezmeny (ID, Nev, Iranyitoszam, Helyseg, Utca) VALUES (1, 'Otthon', '1234', 'P', 'U')"));
    auto w = open();
    EXPECT_EQ(w->windowTitle(), str("Intézmény adatai"));
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(w->quMaster->fieldByName(str("Nev"))->displayLabel(), str("Intézmény adatai"));
    EXPECT_FALSE(w->pageMaster->isTabVisible(w->pageMaster->indexOf(w->TSBermentesito)));
    EXPECT_FALSE(w->DBEKincstar->isVisibleTo(w->TSAdatok));
    // Ctrl+Tab walks the pages without reaching the franking page.
    QStringList lapok;
    // The page is noted before each key press, so the page shown at opening is counted too.
    for (int i = 0; i < 4; ++i) {
        lapok << w->pageMaster->tabText(w->pageMaster->currentIndex());
        QTest::keyClick(w->pageMaster, Qt::Key_Tab, Qt::ControlModifier);
    }
    EXPECT_TRUE(lapok.contains(str("Postai adatok")));
    EXPECT_FALSE(lapok.contains(str("Bérmentesítő gépadatai")));
}

KALVORA_DB_TEST_SUITE(IntezmenyPostaiAdatokOnBothEnginesTest);
