// The household reports: the sheet of every household with its active members and one
// address, and the member list of the register's rows in the register's order.

#include "HaztartasTestSupport.h"

#include "common/ui/households/Haztartas.h"
#include "common/ui/households/HaztartasRpt.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestText.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>

using namespace haztartastest;
using testpdf::PdfPresenter;

// Compares the rows the report functions build with the text of the PDF the register prints from
// them. The register is opened as program type 14, set in SetUp before any window exists.
class HaztartasRptTest : public HaztartasTest {
protected:
    void SetUp() override
    {
        HaztartasTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        programIdentity().ProgramType = 14;
    }
    // FormPtr takes over the raw pointer from ShowHaztartasFrm. Pending events are processed
    // first, so the caller meets a window that has finished its queued work.
    FormPtr<TfrmHaztartas> open()
    {
        TfrmHaztartas *w = ShowHaztartasFrm(nullptr, m_admin, 0, false);
        QApplication::processEvents();
        return FormPtr<TfrmHaztartas>(w);
    }
    // Stores a primary address in the fixture's settlement. m_utca must already hold a street, and
    // null strings leave the house and parcel numbers empty.
    void addCimSzoveg(int ugyfel, const QString &hazszam, const QString &hrsz)
    {
        exec(str("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, UtcaID, Hazszam, "
                 "Helyrajziszam) VALUES (?, 1, 1, ?, ?, ?, ?)"),
             {ugyfel, m_cimTelepules, m_utca, hazszam, hrsz});
    }
    // Stays 0 until a test that needs addresses creates a street.
    int m_utca = 0;
};

TEST_P(HaztartasRptTest, SheetListsHouseholdsWithActiveMembersAndOneAddress)
{
    m_utca = addUtca(str("Fő"), addJelleg(str("utca")), str("utca"));
    const int h1 = addHaztartas();
    const int h2 = addHaztartas();
    const int anna = addUgyfel(str("Kiss"), str("Anna"), QDate(1990, 1, 2), str("Nagy Ilona"));
    const int bela = addUgyfel(str("Kiss"), str("Béla"));
    const int cili = addUgyfel(str("Tóth"), str("Cili"), {}, {}, false);
    const int dani = addUgyfel(str("Tóth"), str("Dani"), {}, {}, false);
    addTag(h1, anna, szerepkor(str("Egyéb")), str("unoka"));
    addTag(h1, bela, szerepkor(str("Szülő")));
    addTag(h2, cili);
    addTag(h2, dani);
    addCimSzoveg(bela, str("5"), str("12/4"));
    // Anna's address has neither number, so the expected text, which contains both, can only come
    // from Béla's row.
    addCimSzoveg(anna, QString(), QString());

    const RowSet rows = HaztartasRpt::lapSorok(conn());
    // The sheet has one row for each member, so the two rows are Anna and Béla of the first
    // household.
    ASSERT_EQ(rows.size(), 2) << "the household of inactive members is left out";
    EXPECT_EQ(rows.value(0, str("UgyfelNev")).toString(), str("Kiss Anna"));
    EXPECT_EQ(rows.value(0, str("Szerepkor")).toString(), str("unoka"));
    EXPECT_EQ(rows.value(0, str("szulido")).toString(), str("1990.01.02"));
    EXPECT_EQ(rows.value(1, str("Szerepkor")).toString(), str("Szülő"));
    // The first member row's primary address the database returns: Béla's, entered first.
    EXPECT_EQ(HaztartasRpt::haztartasCim(conn(), h1), str("Cimhely Fő utca 5hrsz.: 12/4"));
    // No address was stored for the members of this household, which gives an empty text and not
    // an error.
    EXPECT_EQ(HaztartasRpt::haztartasCim(conn(), h2), QString());

    QTemporaryDir dir;
    // Set up before the print button is pressed, so that it receives the document. The directory
    // is declared first and therefore outlives it.
    PdfPresenter presenter(dir.path());
    auto w = open();
    EXPECT_TRUE(w->btnPrint->isEnabled());
    w->btnPrint->click();
    ASSERT_EQ(presenter.titles, QStringList{str("Háztartások")});
    const QString text = presenter.text();
    for (const char *caption : {"Háztartás száma", "Név", "Születési idő", "Anyja neve", "Szerepkör", "Háztartás címe"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(caption))) << caption;
    EXPECT_TRUE(text.contains(str("Cimhely Fő utca 5hrsz.: 12/4"))) << text.toStdString();
    EXPECT_TRUE(text.contains(str("Nagy Ilona")));
    // The inactive clients must be missing from the printed page as well, not only from the rows.
    EXPECT_FALSE(text.contains(str("Tóth")));
}

TEST_P(HaztartasRptTest, MemberListPrintsTheRegistersRowsInItsOrder)
{
    const int h1 = addHaztartas();
    const int h2 = addHaztartas(false);
    const int anna = addUgyfel(str("Kiss"), str("Anna"), {}, str("Anyja Anna"));
    const int bela = addUgyfel(str("Kiss"), str("Béla"));
    const int cili = addUgyfel(str("Tóth"), str("Cili"), {}, {}, false);
    addTag(h1, anna, szerepkor(str("Szülő")));
    addTag(h1, bela);
    addTag(h2, cili);

    QTemporaryDir dir;
    PdfPresenter presenter(dir.path());
    auto w = open();
    // The rows of the register's list, in its order, with the mother's name and the role.
    const auto listaNevek = [&] {
        // Reads the names from the register's own dataset by row index, so the result is what the
        // user sees, in the order shown.
        QStringList out;
        for (int r = 0; r < w->quMaster->recordCount(); ++r)
            out << w->quMaster->fieldByName(str("TagNeve"))->valueAt(r).toString();
        return out;
    };
    const auto riportNevek = [&] {
        // The report rows are built from the open dataset, so its current parameters and order
        // carry over. Running this again after a change gives the new state.
        const RowSet rows = HaztartasRpt::tagListaSorok(*w->quMaster);
        QStringList out;
        for (qsizetype r = 0; r < rows.size(); ++r)
            out << rows.value(r, str("UgyfelNev")).toString();
        return out;
    };
    const QStringList elotte = listaNevek();
    ASSERT_FALSE(elotte.isEmpty());
    EXPECT_EQ(riportNevek(), elotte);
    const RowSet rows = HaztartasRpt::tagListaSorok(*w->quMaster);
    // The two name lists were just found equal, so a position in the register's list is also valid
    // as a row number of the report.
    const qsizetype annaSor = elotte.indexOf(str("Kiss Anna"));
    ASSERT_GE(annaSor, 0);
    EXPECT_EQ(rows.value(annaSor, str("AnyjaNeve")).toString(), str("Anyja Anna"));
    EXPECT_EQ(rows.value(annaSor, str("RokoniAg")).toString(), str("Szülő"));

    // The client switch changes the list's parameter: the report follows it.
    w->CBAktivUgyfel->click();
    const QStringList utana = listaNevek();
    // If the switch left the list as it was, the comparison that follows would pass without
    // proving anything.
    ASSERT_NE(utana, elotte);
    EXPECT_EQ(riportNevek(), utana);
    w->actListaNyomtat->trigger();
    ASSERT_EQ(presenter.titles, QStringList{str("Háztartások tagjai")});
    const QString text = presenter.text();
    for (const char *caption : {"Név", "Szülidő", "Anyjaneve", "Rokoni ág"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(caption))) << caption;
    // Written as an equivalence: a name is printed exactly when the list holds it, so both missing
    // and surplus members fail.
    for (const QString &nev : {str("Kiss Anna"), str("Kiss Béla"), str("Tóth Cili")})
        EXPECT_EQ(text.contains(nev), utana.contains(nev)) << nev.toStdString() << text.toStdString();
    // Order is judged by position in the text. With a single row first and last are the same name,
    // and the comparison would fail for no reason.
    if (utana.size() > 1) {
        EXPECT_LT(text.indexOf(utana.first()), text.indexOf(utana.last()));
    }
}

KALVORA_WINDOW_TEST_SUITE(HaztartasRptTest);
