// The invoicing program's legal-entity customers driven by keys and clicks: a new entity's tax
// number, registry number, short name and empty legal form; the duplicate tax number among active
// entities; the save's rules on sites and accounts; the account and e-mail checks; the active
// choice; a failing account write keeping nothing; the list report; the choosers.

#include "tests/common/jogiszemely/JogiSzemelyTestSupport.h"

#include "invoicing/ui/customers/JogiSzemelyekSzla.h"
#include "platform/data/SqlRun.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestText.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace admintest;
using namespace jogitest;

namespace {

// Works the legal-entity window through its own controls and reads the result back from the
// tables. openSzla() gives the window, uj() starts an entity, ujCim() and ujSzamlaszam() fill the
// two sub-pages, and post() saves the whole and returns the messages shown. A sub-page's "Ment"
// closes only its own record; the tests look for rows in the database after post(). The fixture
// changes the shared program identity for the test and puts the old values back in TearDown().
const QString AdoszamMarVan = QStringLiteral("Már van ilyen adószámú jogi személy!");

bool piros(const QWidget *w)
{
    // Only pure red in the text role counts, so another shade or a coloured background gives
    // false.
    return w->palette().color(QPalette::Text) == QColor(Qt::red);
}

} // namespace

class JogiSzemelyekSzlaTest : public JogiSzemelyTest {
protected:
    void SetUp() override
    {
        JogiSzemelyTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The old values are taken before fillProgramIdentity() overwrites the shared identity;
        // TearDown() needs them.
        m_savedType = programIdentity().ProgramType;
        m_savedTown = programIdentity().SelectedOffice.TownCode;
        fillProgramIdentity(*findProgramConstants(str("billaro")));
        // The town code goes in after the identity is filled, so that the filling cannot replace
        // it. The expected registry number is built on it: 2 followed by 194150 gives "2194150".
        programIdentity().SelectedOffice.TownCode = str("194150");
    }
    void TearDown() override
    {
        // programIdentity() is shared beyond this fixture, so a changed value left here would
        // reach later tests.
        programIdentity().ProgramType = m_savedType;
        programIdentity().SelectedOffice.TownCode = m_savedTown;
        JogiSzemelyTest::TearDown();
    }

    FormPtr<TfrmJogiSzemelyekSzla> openSzla() { return openForm(ShowJogiSzemelyekSzlaFrm(nullptr, m_admin, true)); }

    static void click(TfrmJogiSzemelyekSzla *w, QAction *action)
    {
        // The enabled state is refreshed before the check and again after the trigger, so callers
        // see buttons that match the new state. ASSERT_TRUE leaves only this helper, and the
        // calling test goes on after a disabled action.
        w->UpdateActions();
        ASSERT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        action->trigger();
        w->UpdateActions();
    }
    static QStringList post(TfrmJogiSzemelyekSzla *w)
    {
        // The boxes must exist before the save starts. An empty list means that no message came
        // up, so tests check the dataset's state as well to know that the record was saved.
        ScriptedMessageBoxes boxes;
        click(w, w->aPostDS);
        return texts(boxes);
    }
    static void typeInto(QWidget *edit, const QString &text) { ASSERT_TRUE(retypeOnPage(edit, text)); }
    // Just the digits are passed and the mask supplies the dashes: "12345678241" appears as
    // "12345678-2-41".
    static void typeMasked(QLineEdit *edit, const QString &digits) { ASSERT_TRUE(retypeMasked(edit, digits)); }
    // A site typed on "Címek" and saved with its "Ment"; the messages shown.
    QStringList ujCim(TfrmJogiSzemelyekSzla *w, const QString &hazszam, const QString &email = {})
    {
        ScriptedMessageBoxes boxes;
        EXPECT_TRUE(chooseTab(w->pageMaster, w->tsTelephely));
        // The sub-page's buttons follow the state of the records, so they are refreshed before the
        // click that needs "Új" enabled.
        w->UpdateSubButtons();
        QTest::mouseClick(w->btnTelephelyUj, Qt::LeftButton);
        EXPECT_EQ(w->quTelephely->state(), DatasetState::Insert);
        // The town is chosen before the street, because a street belongs to a town.
        EXPECT_TRUE(chooseKeyByKeys(w->lucbTelepules, m_telepules));
        EXPECT_TRUE(chooseKeyByKeys(w->lucbUtca, m_utca));
        typeInto(w->edHazszam, hazszam);
        // Without an address the e-mail field is not touched at all, so the site is saved with
        // whatever a new record holds.
        if (!email.isEmpty())
            typeInto(w->edEMail, email);
        // A refused "Ment" leaves the site in insert state, and the caller can correct the fields
        // and click again.
        QTest::mouseClick(w->btnTelephelyMent, Qt::LeftButton);
        return texts(boxes);
    }
    // An account typed on "Számlaszámok" and saved with its "Ment"; the messages shown.
    QStringList ujSzamlaszam(TfrmJogiSzemelyekSzla *w, const QString &digits)
    {
        ScriptedMessageBoxes boxes;
        EXPECT_TRUE(chooseTab(w->pageMaster, w->tsBankszamla));
        w->UpdateSubButtons();
        QTest::mouseClick(w->btnBszlaUj, Qt::LeftButton);
        EXPECT_EQ(w->quBankszamla->state(), DatasetState::Insert);
        // The number is not checked here, so tests may pass a wrong one on purpose.
        typeMasked(w->edSzamlaSzam, digits);
        QTest::mouseClick(w->btnBszlaMent, Qt::LeftButton);
        return texts(boxes);
    }
    // A new entity with its name and tax number typed.
    void uj(TfrmJogiSzemelyekSzla *w, const QString &nev, const QString &adoszam)
    {
        // Ends with the entity still in insert state. Callers add a site before post(), so that
        // the save is judged on what the test is about.
        click(w, w->aInsertDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        typeInto(w->edNev, nev);
        typeMasked(w->edAdoszam, adoszam);
    }

    // Hold the shared identity's values between SetUp() and TearDown().
    int m_savedType = 0;
    QString m_savedTown;
};

using JogiSzemelyekSzlaOnBothEnginesTest = JogiSzemelyekSzlaTest;

TEST_P(JogiSzemelyekSzlaOnBothEnginesTest, ANewEntityTakesItsTaxNumberRegistryNumberShortNameAndTheEmptyLegalForm)
{
    auto w = openSzla();
    EXPECT_EQ(w->windowTitle(), str("Jogi személyek"));
    EXPECT_EQ(w->pageMaster->tabText(w->pageMaster->indexOf(w->tsTelephely)), str("Címek"));
    // The legal form has no visible control in this window, yet the query below finds one joined
    // to the entity, so the program supplies it.
    EXPECT_FALSE(w->lucbTarsasagiForma->isVisibleTo(w.get()));
    EXPECT_FALSE(w->btnRovidNev->isEnabled());
    // The name is typed with a small first letter on purpose, to see it corrected.
    uj(w.get(), str("alfa Kft."), str("12345678241"));
    EXPECT_EQ(w->edNev->text(), str("Alfa Kft.")) << "the first letter capital";
    EXPECT_EQ(w->edAdoszam->text(), str("12345678-2-41"));
    ASSERT_TRUE(w->btnRovidNev->isEnabled());
    QTest::mouseClick(w->btnRovidNev, Qt::LeftButton);
    EXPECT_EQ(w->edListaRovidNev->text(), str("Alfa Kft."));
    typeInto(w->edCegjegyzekszam, str("02-09-123456"));
    EXPECT_TRUE(ujCim(w.get(), str("5")).isEmpty());
    // A site without an account saves.
    EXPECT_TRUE(post(w.get()).isEmpty());
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);

    // The inner join gives no row for an entity without a legal form, so finding a row already
    // proves the link.
    QSqlQuery q = runStatement(conn(),
                               str("SELECT J.Adoszam, J.TorzsSzam, J.ListaRovidNev, J.cegjegyzekszam, "
                                   "TF.Nev, TF.Aktiv, J.JogiSzemelyID FROM JogiSzemely J "
                                   "JOIN TarsasagiForma TF ON TF.TarsasagiFormaID = J.TarsasagiFormaID"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), str("12345678241"));
    EXPECT_EQ(q.value(1).toString(), str("2194150"));
    EXPECT_EQ(q.value(2).toString(), str("Alfa Kft."));
    EXPECT_EQ(q.value(3).toString(), str("02-09-123456"));
    EXPECT_EQ(q.value(4).toString(), QString());
    // The legal form made for the entity is stored inactive, with an empty name.
    EXPECT_FALSE(q.value(5).toBool());
    const int id = q.value(6).toInt();
    // The house number comes first, then the seat flag and the primary flag. Neither was ticked in
    // ujCim(), so the first site of an entity receives both.
    EXPECT_EQ(telephelyek(id), QStringList{str("5|1|1|")});
    // The list shows the tax number grouped.
    EXPECT_EQ(w->quMaster->fieldByName(str("Adoszam"))->displayText(), str("12345678-2-41"));
    // One empty legal form, however many windows open.
    w->Close();
    // A second window is opened on a database that already holds the empty form, and the count
    // must stay at one.
    auto masik = openSzla();
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM TarsasagiForma WHERE Nev = ''")), 1);
}

TEST_P(JogiSzemelyekSzlaOnBothEnginesTest, ATaxNumberOfAnotherActiveEntityIsRefusedWithAWarning)
{
    // The two rounds differ only in whether the earlier holder of the tax number is active: the
    // first expects a refusal, the second a save.
    for (const bool aktiv : {true, false}) {
        SCOPED_TRACE(aktiv);
        // Each round starts with no entities, so the count of the tax number covers just the two
        // made in it.
        exec(str("DELETE FROM JSzTelephely"));
        exec(str("DELETE FROM JogiSzemely"));
        const int elso = addJogiSzemely(str("Első Kft."), aktiv);
        exec(str("UPDATE JogiSzemely SET Adoszam = '12345678241' WHERE JogiSzemelyID = ?"), {elso});
        auto w = openSzla();
        uj(w.get(), str("Második Kft."), str("12345678241"));
        EXPECT_TRUE(ujCim(w.get(), str("1")).isEmpty());
        const QStringList shown = post(w.get());
        if (aktiv) {
            EXPECT_EQ(shown, QStringList{AdoszamMarVan});
            EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
            // ujCim() left the window on the site page, so standing on tsAdatok means that the
            // refusal turned back to the page with the tax number.
            EXPECT_EQ(w->pageMaster->currentWidget(), w->tsAdatok);
            click(w.get(), w->aCancelDS);
        } else {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
        }
        // An active holder blocks the second row and the count stays 1; an inactive one lets it
        // through and the count is 2.
        EXPECT_EQ(count(str("SELECT COUNT(*) FROM JogiSzemely WHERE Adoszam = '12345678241'")), aktiv ? 1 : 2);
        // Its own tax number does not stop an entity's change.
        if (!aktiv) {
            // The other holder is inactive here, so a refusal could come only from the entity's
            // own row being taken for a duplicate.
            click(w.get(), w->aEditDS);
            typeInto(w->edCegjegyzekszam, str("01-01-1"));
            EXPECT_TRUE(post(w.get()).isEmpty());
        }
        w->Close();
    }
}

// Sites and accounts read from the database that break the rules stop the save on their page.
TEST_P(JogiSzemelyekSzlaOnBothEnginesTest, TheSaveRefusesTwoSeatsAndAccountsWithoutAPrimaryOne)
{
    // Each case carries the rows to store, the expected message and, in szamlaLap, whether the
    // window must stop on the account page or on the site page.
    struct Case {
        const char *what;
        std::function<void(int)> fixture;
        QString message;
        bool szamlaLap;
    };
    // The fixtures write straight into the tables, past the window's own checks, since the pages
    // might not let such rows be entered.
    const Case cases[] = {
        {"two seats",
         [this](int id) {
             addTelephely(id, {m_utca, str("1"), true, true});
             // Both sites are seats but only the first is primary, so the number of seats is the
             // one rule broken.
             addTelephely(id, {m_utca, str("2"), true, false});
         },
         str("Nem lehet egynél több székhely a rögzített címek között!"), false},
        {"two accounts, none primary",
         [this](int id) {
             // A proper site is added first, so that the site rules have nothing to object to and
             // the account rule is reached.
             addTelephely(id, {m_utca, str("1"), true, true});
             addSzamla(id, JoSzamla16, false);
             addSzamla(id, JoSzamla24, false);
         },
         str("Nincs kiválasztva elsődleges bankszámla a rögzített bankszámlák közül!"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        exec(str("DELETE FROM JogiSzemely"));
        const int id = addJogiSzemely(str("Alfa Kft."));
        c.fixture(id);
        auto w = openSzla();
        click(w.get(), w->aEditDS);
        // The changed field has nothing to do with the broken rule; the refusal therefore comes
        // from the stored rows and not from what was typed.
        typeInto(w->edCegjegyzekszam, str("01-01-1"));
        EXPECT_EQ(post(w.get()), QStringList{c.message});
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
        EXPECT_EQ(w->pageMaster->currentWidget(), c.szamlaLap ? w->tsBankszamla : w->tsTelephely);
        // The refused record is still being edited, so it is cancelled before the window is
        // closed.
        click(w.get(), w->aCancelDS);
        w->Close();
    }
}

TEST_P(JogiSzemelyekSzlaOnBothEnginesTest, SitesAndAccountsAreCheckedAsTheyAreSaved)
{
    const int id = addJogiSzemely(str("Alfa Kft."));
    addTelephely(id, {m_utca, str("1"), true, true});
    auto w = openSzla();
    click(w.get(), w->aEditDS);

    // Every e-mail address of the text is checked; the site stays open on the e-mail.
    const QStringList emails = ujCim(w.get(), str("2"), str("a@b.hu;c@d"));
    EXPECT_EQ(emails.size(), 1);
    EXPECT_EQ(w->quTelephely->state(), DatasetState::Insert);
    EXPECT_EQ(w->focusWidget(), w->edEMail);
    // An empty piece between two semicolons is accepted, and the text is stored just as typed,
    // doubled semicolon included.
    typeInto(w->edEMail, str("a@b.hu;;c@d.hu"));
    // This saves the record that was refused a moment ago. No new one was started, so the entity
    // ends with two sites and not three.
    QTest::mouseClick(w->btnTelephelyMent, Qt::LeftButton);
    ASSERT_EQ(w->quTelephely->state(), DatasetState::Browse);
    // "Számlázási cím" ticked on the second site makes it the seat.
    ASSERT_EQ(w->quTelephely->fieldByName(str("Hazszam"))->asString(), str("2")) << "the saved site is current";
    QTest::mouseClick(w->btnTelephelyModosit, Qt::LeftButton);
    tick(w->cbSzamlazasiCim, true);
    QTest::mouseClick(w->btnTelephelyMent, Qt::LeftButton);

    // A wrong account is red and still saved; the same number again is refused.
    EXPECT_TRUE(ujSzamlaszam(w.get(), str("1234567812345678")).isEmpty());
    EXPECT_EQ(w->quBankszamla->state(), DatasetState::Browse);
    // The steps are done by hand instead of through ujSzamlaszam(), because the colour has to be
    // read between the two typings and before the save.
    QTest::mouseClick(w->btnBszlaUj, Qt::LeftButton);
    typeMasked(w->edSzamlaSzam, str("1234567812345678"));
    EXPECT_TRUE(piros(w->edSzamlaSzam));
    // The valid number replaces the wrong one in the same open record, so only the valid one is
    // stored from it.
    typeMasked(w->edSzamlaSzam, JoSzamla16);
    EXPECT_FALSE(piros(w->edSzamlaSzam));
    QTest::mouseClick(w->btnBszlaMent, Qt::LeftButton);
    EXPECT_EQ(ujSzamlaszam(w.get(), str("1234567812345678")), QStringList{str("Már szerepel ez a bankszámlaszám.")});
    // The refused duplicate is still open, so it is dropped before the entity is saved.
    QTest::mouseClick(w->btnBszlaEldob, Qt::LeftButton);
    EXPECT_TRUE(post(w.get()).isEmpty());
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    // The seat flag moved from site 1 to site 2, while the primary flag stayed where it was: the
    // two are independent.
    EXPECT_EQ(telephelyek(id), (QStringList{str("1|0|1|"), str("2|1|0|")}));
    // The account entered first became the primary one without being chosen, and the second did
    // not take that over.
    EXPECT_EQ(szamlak(id), (QStringList{str("1234567812345678|1"), JoSzamla16 + str("|0")}));
    EXPECT_EQ(value(str("SELECT EMail FROM JSzTelephely WHERE Hazszam = '2'")).toString(), str("a@b.hu;;c@d.hu"));
}

TEST_P(JogiSzemelyekSzlaOnBothEnginesTest, AFailingAccountWriteKeepsNeitherTheChangeNorTheAccounts)
{
    const int id = addJogiSzemely(str("Alfa Kft."));
    addTelephely(id, {m_utca, str("1"), true, true});
    // The database itself is made to refuse one account number. SQLite takes the action inside the
    // trigger, while PostgreSQL needs a separate trigger function, hence the two branches.
    if (Dialect::of(conn()).kind() == Dialect::Kind::SQLite) {
        exec(str("CREATE TRIGGER bszla_hiba BEFORE INSERT ON JSzBszla WHEN NEW.SzamlaSzam = '1234567812345678' "
                 "BEGIN SELECT RAISE(ABORT, 'hiba'); END"));
    } else {
        exec(str("CREATE FUNCTION bszla_hiba() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'hiba'; END $$"
                 " LANGUAGE plpgsql"));
        exec(str("CREATE TRIGGER bszla_hiba BEFORE INSERT ON JSzBszla FOR EACH ROW "
                 "WHEN (NEW.szamlaszam = '1234567812345678') EXECUTE FUNCTION bszla_hiba()"));
    }
    auto w = openSzla();
    click(w.get(), w->aEditDS);
    // The name, a new site and a new account are changed together. Only the account can fail, so
    // the checks below show whether the other two were kept without it.
    typeInto(w->edNev, str("Béta Kft."));
    EXPECT_TRUE(ujCim(w.get(), str("2")).isEmpty());
    // No message appears on "Ment" although the trigger would refuse the insert, so the account
    // reaches its table only with the entity's save.
    EXPECT_TRUE(ujSzamlaszam(w.get(), str("1234567812345678")).isEmpty());
    const QStringList shown = post(w.get());
    ASSERT_EQ(shown.size(), 1);
    // Only the beginning is compared, as the rest of the text is free to differ between the
    // engines.
    EXPECT_TRUE(shown.first().startsWith(str("Hibás adatbázis művelet."))) << shown.first().toStdString();
    // The window does not fall back to browsing, so the clerk's changes are still open after the
    // failure.
    EXPECT_NE(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(value(str("SELECT Nev FROM JogiSzemely WHERE JogiSzemelyID = ?"), {id}).toString(), str("Alfa Kft."));
    EXPECT_EQ(telephelyek(id), QStringList{str("1|1|1|")});
    EXPECT_TRUE(szamlak(id).isEmpty());
}

TEST_P(JogiSzemelyekSzlaOnBothEnginesTest, InaktivListsTheInactiveEntitiesAndTheReportPrintsTheLegalForm)
{
    const int aktiv = addJogiSzemely(str("Aktív Kft."));
    const int inaktiv = addJogiSzemely(str("Inaktív Bt."), false);
    // The short form is set on whatever legal forms exist, so the test need not know which one the
    // entities refer to.
    exec(str("UPDATE TarsasagiForma SET RovidNev = 'Kft.'"));
    exec(str("UPDATE JogiSzemely SET Adoszam = '12345678241', cegjegyzekszam = '02-09-1', kshbesszam = 'K-9' "
             "WHERE JogiSzemelyID = ?"),
         {aktiv});
    auto w = openSzla();
    EXPECT_EQ(column(w->quMaster, str("Nev")), QStringList{str("Aktív Kft.")});
    ASSERT_TRUE(chooseByKeys(w->cbListazas, str("Inaktív")));
    EXPECT_EQ(column(w->quMaster, str("Nev")), QStringList{str("Inaktív Bt.")});
    EXPECT_EQ(w->quMaster->fieldByName(str("JogiSzemelyID"))->asInteger(), inaktiv);
    // The list goes back to the active entities before printing, because the report is expected to
    // leave out the inactive one.
    ASSERT_TRUE(chooseByKeys(w->cbListazas, str("Aktív")));

    QTemporaryDir dir;
    // The presenter has to be there before the print action runs; it collects the titles and the
    // text that are read below.
    testpdf::PdfPresenter presenter(dir.path());
    w->actListaNyomtat->trigger();
    ASSERT_EQ(presenter.titles, QStringList{str("Jogi személyek listája")});
    const QString text = presenter.text();
    for (const char *shown : {"Aktív Kft.", "Kft.", "12345678-2-41", "02-09-1", "K-9"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(str("Inaktív Bt.")));
}

TEST_P(JogiSzemelyekSzlaOnBothEnginesTest, TheChoosersReturnTheChosenEntity)
{
    addJogiSzemely(str("Alfa Kft."));
    const int beta = addJogiSzemely(str("Béta Kft."));
    // Set before the chooser is called, because that call returns only when the dialog has closed.
    whenModalShown<TfrmJogiSzemelyekSzla>([](TfrmJogiSzemelyekSzla &d) {
        d.dbgMaster->setFocus();
        // The list starts on "Alfa Kft.", so one step down reaches "Béta Kft.". A chooser that
        // ignored the move would return the wrong id.
        press(&d, d.dbgMaster, Qt::Key_Down);
        d.UpdateActions();
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
    });
    QVariant chosen;
    EXPECT_EQ(ShowJogiSzemelyekSzlaDlg(nullptr, m_admin, chosen), IDOK);
    EXPECT_EQ(chosen.toInt(), beta);

    // Into a caller's field.
    Dataset vevo;
    // A small dataset in memory plays the caller's record. It is posted with an empty field, so it
    // is not being edited when the chooser writes the choice into it.
    vevo.addField(str("JogiSzemelyID"), FieldKind::Integer);
    vevo.createDataSet();
    vevo.append();
    vevo.post();
    whenModalShown<TfrmJogiSzemelyekSzla>([](TfrmJogiSzemelyekSzla &d) {
        // No move this time: OK takes the first entity, "Alfa Kft.".
        d.UpdateActions();
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(ShowJogiSzemelyekSzlaDlgField(nullptr, m_admin, vevo.fieldByName(str("JogiSzemelyID"))), IDOK);
    EXPECT_EQ(vevo.fieldByName(str("JogiSzemelyID"))->asInteger(),
              value(str("SELECT JogiSzemelyID FROM JogiSzemely WHERE Nev = 'Alfa Kft.'")).toInt());
}

KALVORA_DB_TEST_SUITE(JogiSzemelyekSzlaOnBothEnginesTest);
