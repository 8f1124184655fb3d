// The collective registration window opened from the main window's "Gyűjtőszámos iktatás" on
// both engines: the year's set-up checked first; a new document's values, its save with a
// client and a refusal keeping the edit open; "Töröl" of the only live document; "Elintézés";
// and "Átvezetés" into a new case with its message, the lists read again.

#include "FoszamosAblakTestSupport.h"

#include "registry/ui/registration/GyujtoszamosIktatas.h"
#include "registry/model/shell/IktElofeltetelek.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/post/IktPostazas.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestModal.h"

#include <QComboBox>
#include <QScopeGuard>

// Adds to the base fixture a book with one collective, and the rows a document in it refers to,
// their ids kept in the fields. Tests open the window with nyitGy, work it through its actions and
// methods, and compare the dataset and the tables with what should result.
class GyujtoszamosAblakTest : public foszamostest::FoszamosAblakTest {
protected:
    void SetUp() override
    {
        // Goes first: the rows below refer to the organisation unit and the handling time it
        // inserts.
        FoszamosAblakTest::SetUp();
        // A skip or fatal failure in the base leaves only the base's function, so it is asked
        // again here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Rights are granted to the user's group, not to the user, so the group is looked up
        // first.
        const int csoport = one(str("SELECT CsoportID FROM AdmUser WHERE UserID = ?"), {m_admin}).toInt();
        for (int jog : {11011, 11012})
            grant(csoport, jog, 12);
        // A book of collectives 1-100 below its band 101-110.
        exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID, IKGyujtoFelsoHatar) VALUES ('Gyűjtő', 2026, "
                 "(SELECT MAX(SzervID) FROM IktSzervEgyseg), 100)"));
        // Ids are read back as the largest in the table, so such a read must come before another
        // row goes into the same table.
        konyv = one(str("SELECT MAX(IktatoKonyvID) FROM IktIktatoKonyv")).toLongLong();
        exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SavFelsohatar, "
                 "SavKellFelsohatar, SzervEgysegID) VALUES ('GY', ?, 101, 101, 110, 1, "
                 "(SELECT MAX(SzervID) FROM IktSzervEgyseg))"),
             {konyv});
        elint = one(str("SELECT MAX(ID) FROM IktElintezesiIdo")).toLongLong();
        // The collective has number 3, which the messages show as the 3 in "3/1". Its handling
        // time is the one a new document is expected to take over.
        exec(str("INSERT INTO IktFoszam (IFEv, IFFoGyujto, IFIktatoKonyvID, IFSzervEgysegID, IFTargy, "
                 "IFGyujtoElintIdo, IktAllapotID) VALUES (2026, 3, ?, (SELECT MAX(SzervID) FROM IktSzervEgyseg), "
                 "'Adóbevallások', ?, 2)"),
             {konyv, elint});
        gyujto = one(str("SELECT MAX(IktFoszamID) FROM IktFoszam")).toLongLong();
        exec(str("INSERT INTO IktUgyiratJellege (Megnevezes) VALUES ('Kérelem')"));
        jelleg = one(str("SELECT MAX(ID) FROM IktUgyiratJellege")).toLongLong();
        exec(str("INSERT INTO IktUgyiratHelye (Megnevezes) VALUES ('Ügyintéző')"));
        hely = one(str("SELECT MAX(ID) FROM IktUgyiratHelye")).toLongLong();
        // Tied to the signed-in user by UserID; a new document is expected to name this worker as
        // its handler.
        exec(str("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID, UserID) VALUES ('Saját Előadó', 1, 1, ?)"),
             {m_admin});
        eloado = one(str("SELECT MAX(DolgozoID) FROM Dolgozo")).toLongLong();
        exec(str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Kiss Anna')"));
        ugyfel = one(str("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toLongLong();
    }

    void TearDown() override
    {
        // These hooks are static and outlive the test, while the functions put in them capture the
        // fixture or a test's local variables. Left set, they would reach into destroyed objects
        // from the next test.
        TfrmGyujtoszamosIktatas::UgyfelValaszto = nullptr;
        TfrmGyujtoszamosIktatas::UgytipusValaszto = nullptr;
        TfrmGyujtoszamosIktatas::SablonValaszto = nullptr;
        TfrmGyujtoszamosIktatas::KotegeltIktatas = nullptr;
        // Points into the main window, which the base's TearDown destroys.
        m_gy = nullptr;
        FoszamosAblakTest::TearDown();
    }

    // The window as the main window's "Gyűjtőszámos iktatás" opens it; the texts shown.
    QStringList nyitGy()
    {
        // m_gy is null afterwards if the entry opened no window of this type, so tests assert it
        // before use.
        m_main.reset(CreateForm<foszamostest::FoszamosFoablak>(nullptr, tavrinActionTable()));
        EXPECT_FALSE(m_main->Terminated());
        // Shown as the program shows it at its start: the clerk types into what shows.
        m_main->Show();
        QAction *entry = m_main->entry(str("actGyujtos"));
        // Restarted with no delay, the timer fires on the next turn of the event loop instead of
        // after its usual interval. The entry must be enabled before it is triggered, since a
        // disabled action ignores the trigger.
        m_main->findChild<QTimer *>(str("tmMenuEnable"))->start(0);
        EXPECT_EVENTUALLY_EQ(entry->isEnabled(), true);
        // Must exist before the trigger, so that boxes shown while the window opens are caught and
        // their texts can be returned.
        ScriptedMessageBoxes boxes;
        entry->trigger();
        m_gy = qobject_cast<TfrmGyujtoszamosIktatas *>(m_main->ActiveMDIChild());
        QStringList shown;
        for (const MessageBoxRequest &r : boxes.shown())
            shown << r.text;
        return shown;
    }
    // Triggers the action directly, without the menus and buttons that futtat goes through. An
    // action that is switched off does nothing and also gives an empty list, so callers check the
    // dataset or the tables as well.
    QStringList gyFuttat(QAction *action, QList<int> valaszok = {})
    {
        ScriptedMessageBoxes boxes(std::move(valaszok));
        action->trigger();
        QStringList shown;
        for (const MessageBoxRequest &r : boxes.shown())
            shown << r.text;
        return shown;
    }
    // Reads the document list's current row, so the result changes when the selection moves or the
    // list is read again.
    QVariant mezo(const char *n) { return m_gy->quDetail->fieldByName(str(n))->value(); }
    // A refused entry is reported with the field's name, but the test goes on.
    void ir(const char *n, const QVariant &v) { EXPECT_TRUE(enterField(m_gy->quDetail, str(n), v)) << n; }
    // A new document typed in and saved; the texts shown.
    QStringList ujMentve(const QString &targy)
    {
        // The document goes under the collective chosen in the upper list, so the callers choose
        // that row first.
        m_gy->aInsertDetailDS->trigger();
        EXPECT_EQ(m_gy->quDetail->state(), DatasetState::Insert);
        ir("IATargy", targy);
        ir("IAUgyiratJellege", jelleg);
        ir("IAGyujtoUgyiratHelye", hely);
        // Stands in for the client picker: the id goes out through v, and IDOK means the choice
        // was confirmed. It stays set after the return, until a test replaces it or TearDown
        // clears it.
        TfrmGyujtoszamosIktatas::UgyfelValaszto = [this](QWidget *, int, QVariant &v) {
            v = ugyfel;
            return IDOK;
        };
        m_gy->actSzeUgyfelekExecute();
        return gyFuttat(m_gy->aPostDetailDS);
    }

    // Not owned; the main window holds the form.
    TfrmGyujtoszamosIktatas *m_gy = nullptr;
    qint64 konyv = 0, elint = 0, gyujto = 0, jelleg = 0, hely = 0, eloado = 0, ugyfel = 0;
};

TEST_P(GyujtoszamosAblakTest, WithoutABookTheMainWindowsMessageAndSetUpWindowComeFirst)
{
    // Switches off every book, the base fixture's included, so 2026 has none in use. The fixture's
    // main window takes 12 March 2026 as today, hence the year in the message.
    exec(str("UPDATE IktIktatoKonyv SET Aktiv = 0"));
    EXPECT_EQ(nyitGy(), QStringList{IktElofeltetelek::M1(2026)});
    EXPECT_EQ(m_gy, nullptr);
}

TEST_P(GyujtoszamosAblakTest, TheEntryOpensTheWindowOnTheProcessingYearAndASecondUseBringsItToTheFront)
{
    nyitGy();
    ASSERT_NE(m_gy, nullptr);
    EXPECT_EQ(m_gy->windowTitle(), str("Gyüjtőszámos iktatás ügyiratai"));
    EXPECT_EQ(m_gy->WindowEv(), 2026);
    EXPECT_TRUE(m_gy->Nyitott());
    EXPECT_EQ(m_gy->quMaster->recordCount(), 1);
    // isVisibleTo asks whether the control would show with its window, so the answer doesn't
    // depend on the window being on screen.
    EXPECT_FALSE(m_gy->dblcbIktatoKonyv->isVisibleTo(m_gy));
    // The same pointer and a child count of 1 together show that no second window was made.
    m_main->entry(str("actGyujtos"))->trigger();
    EXPECT_EQ(m_main->ActiveMDIChild(), m_gy);
    EXPECT_EQ(m_main->MDIChildCount(), 1);
}

TEST_P(GyujtoszamosAblakTest, ANewDocumentTakesItsDefaultsAndIsSavedWithItsClientAndFinalNumber)
{
    nyitGy();
    ASSERT_NE(m_gy, nullptr);
    ASSERT_TRUE(chooseRowByKeys(m_gy->dbgMaster, m_gy->quMaster, str("IktFoszamID"), gyujto));
    m_gy->aInsertDetailDS->trigger();
    ASSERT_EQ(m_gy->quDetail->state(), DatasetState::Insert);
    // The collective has no documents yet, so numbering starts at 1; the handling time comes from
    // the collective and the handler from the user's worker row.
    EXPECT_EQ(mezo("IAAlszam").toInt(), 1);
    EXPECT_EQ(mezo("IAElintIdo").toLongLong(), elint);
    EXPECT_EQ(mezo("IAGyujtoEloado").toLongLong(), eloado);
    EXPECT_EQ(mezo("IktAlszamAllapotID").toInt(), 1);
    // No party: the system's message, the edit stays open.
    ir("IATargy", str("Bevallás"));
    ir("IAUgyiratJellege", jelleg);
    ir("IAGyujtoUgyiratHelye", hely);
    // Subject, nature and place are filled in, so the client is the one thing missing and the one
    // message expected.
    EXPECT_EQ(gyFuttat(m_gy->aPostDetailDS), QStringList{GyujtoszamosSzoveg::NincsUgyfel});
    EXPECT_EQ(m_gy->quDetail->state(), DatasetState::Insert);
    // Ends the open insert, so that ujMentve below starts its own from a list that is not being
    // edited.
    m_gy->aCancelDetailDS->trigger();
    EXPECT_FALSE(m_gy->quDetail->isEditing());

    EXPECT_TRUE(ujMentve(str("Bevallás")).isEmpty());
    EXPECT_FALSE(m_gy->quDetail->isEditing());
    EXPECT_EQ(m_gy->quDetail->recordCount(), 1);
    EXPECT_EQ(one(str("SELECT IAGyujtoUgyfelID FROM IktAlszam WHERE IktFoszamID = ?"), {gyujto}).toLongLong(), ugyfel);
    // The document stores the client's id alone; the name appearing in the list shows that the row
    // was read again with its client.
    EXPECT_EQ(mezo("UgyfNev").toString(), str("Kiss Anna"));
    EXPECT_TRUE(ujMentve(str("Második")).isEmpty());
    // Two saves give numbers 1 and 2, so the cancelled document used up no number.
    EXPECT_EQ(one(str("SELECT MAX(IAAlszam) FROM IktAlszam WHERE IktFoszamID = ?"), {gyujto}).toInt(), 2);
}

TEST_P(GyujtoszamosAblakTest, DeletingTheOnlyLiveDocumentAndLiftingAnotherIntoACase)
{
    nyitGy();
    ASSERT_NE(m_gy, nullptr);
    ASSERT_TRUE(chooseRowByKeys(m_gy->dbgMaster, m_gy->quMaster, str("IktFoszamID"), gyujto));
    ujMentve(str("Első"));
    ujMentve(str("Második"));
    ASSERT_TRUE(chooseRowByKeys(m_gy->dbgDetail, m_gy->quDetail, str("IAAlszam"), 1));
    // The question names the collective's number, then the document's: 3/1.
    EXPECT_EQ(gyFuttat(m_gy->actDetailTorles, {IDYES}), QStringList{str("A(z) 3/1 alszámot töröltként jelöli meg?")});
    // The row stays in the table with Aktiv at 0, which is why it can be chosen again below.
    EXPECT_EQ(one(str("SELECT Aktiv FROM IktAlszam WHERE IktFoszamID = ? AND IAAlszam = 1"), {gyujto}).toInt(), 0);
    // The action's text follows the current row, so the deleted document must be selected before
    // the text is read.
    ASSERT_TRUE(chooseRowByKeys(m_gy->dbgDetail, m_gy->quDetail, str("IAAlszam"), 1));
    EXPECT_EQ(m_gy->actDetailTorles->text(), str("Visszaállítás"));

    // "Átvezetés" of document 2 into a case of the book's band.
    ASSERT_TRUE(chooseRowByKeys(m_gy->dbgDetail, m_gy->quDetail, str("IAAlszam"), 2));
    const qint64 tipus = one(str("SELECT MAX(ID) FROM IktUgyTipus")).toLongLong();
    TfrmGyujtoszamosIktatas::UgytipusValaszto = [tipus](QWidget *, int, QVariant &v) {
        v = tipus;
        return IDOK;
    };
    // Three boxes in order: the question answered with yes, the notice about the case type, and
    // the result. The new case gets 101, the band's next number and the first above the
    // collectives' limit of 100.
    EXPECT_EQ(gyFuttat(m_gy->actAtvezetes, {IDYES}),
              (QStringList{GyujtoszamosSzoveg::AtvezetesKerdes, GyujtoszamosSzoveg::AtvezetesUgytipus,
                           str("A(z) 2 alszám átvezetve a(z) 101/2026 főszámba.")}));
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam WHERE IFFoszam = 101 AND IFIktatoKonyvID = ?"), {konyv}).toInt(),
              1);
    // Of the two documents one has moved out; the one left is document 1, which stays listed
    // though deleted.
    EXPECT_EQ(m_gy->quDetail->recordCount(), 1);
    // The log text is compared to the letter, the double space after "A(z)" included.
    EXPECT_EQ(utolsoNaplo(),
              str("A(z)  Gyüjtőszámos iktatás ügyiratai nevű ablakon 2 alszám átvezetve a(z) 101/2026 főszámba."));
}

TEST_P(GyujtoszamosAblakTest, ResolvingEndsTheSuspensionAndSetsState3)
{
    nyitGy();
    ASSERT_NE(m_gy, nullptr);
    ASSERT_TRUE(chooseRowByKeys(m_gy->dbgMaster, m_gy->quMaster, str("IktFoszamID"), gyujto));
    ujMentve(str("Első"));
    ASSERT_FALSE(m_gy->quDetail->isEmpty());
    // Opens the edit and turns to the resolution page; the document's state is checked after the
    // save, where it becomes 3.
    m_gy->actElintezesExecute();
    ASSERT_EQ(m_gy->quDetail->state(), DatasetState::Edit);
    EXPECT_EQ(m_gy->pageDetail->currentWidget(), m_gy->TSElintezes);
    EXPECT_TRUE(gyFuttat(m_gy->aPostDetailDS).isEmpty());
    EXPECT_EQ(one(str("SELECT IktAlszamAllapotID FROM IktAlszam WHERE IktFoszamID = ?"), {gyujto}).toInt(), 3);
    EXPECT_TRUE(m_gy->Elintezett());
    EXPECT_FALSE(m_gy->actElintezes->isVisible());
}

TEST_P(GyujtoszamosAblakTest, ATemplatesMacrosStayUntilAClientIsChosenAndTheUnknownClientSavesMinusOne)
{
    // The subject is made of two placeholders, one for the client's name and one for the address,
    // so both replacements can be checked in one text.
    exec(str("INSERT INTO IktSablonAlszam (IktSablonAlszamNev, IATargy, IAElintIdo, Aktiv) "
             "VALUES ('Adó', '<Ugyfel> <Ugyfelcim>', ?, 0)"),
         {elint});
    const qint64 sablon = one(str("SELECT MAX(IktSablonAlszamID) FROM IktSablonAlszam")).toLongLong();
    exec(str("INSERT INTO CimTelepules (TelepulesNev, IrSzam) VALUES ('Kaposvár', '7400')"));
    const qint64 telep = one(str("SELECT MAX(TelepulesID) FROM CimTelepules")).toLongLong();
    exec(str("INSERT INTO CimUtca (TelepulesID, KozteruletNev, UtcaNev) VALUES (?, 'Fő utca', 'Fő utca')"), {telep});
    // Gives the client the address the second placeholder is to be filled from: postcode, town,
    // street and house number.
    exec(str("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, UtcaID, Hazszam) "
             "VALUES (?, (SELECT MIN(ID) FROM CimTipus), 1, ?, (SELECT MAX(UtcaID) FROM CimUtca), '5')"),
         {ugyfel, telep});
    nyitGy();
    ASSERT_NE(m_gy, nullptr);
    // The inactive template counts too.
    EXPECT_EQ(m_gy->AlszamSablonDb(), 1);
    EXPECT_TRUE(m_gy->actUjAlszamSablon->isVisible());
    ASSERT_TRUE(chooseRowByKeys(m_gy->dbgMaster, m_gy->quMaster, str("IktFoszamID"), gyujto));
    TfrmGyujtoszamosIktatas::SablonValaszto = [sablon](QWidget *, int, QVariant &v) {
        v = sablon;
        return IDOK;
    };
    m_gy->UjAlszamSablonbol();
    ASSERT_EQ(m_gy->quDetail->state(), DatasetState::Insert);
    // With no client chosen yet there is nothing to fill in, so the placeholders are still in the
    // subject.
    EXPECT_EQ(mezo("IATargy").toString(), str("<Ugyfel> <Ugyfelcim>"));
    EXPECT_EQ(mezo("IAElintIdo").toLongLong(), elint);
    TfrmGyujtoszamosIktatas::UgyfelValaszto = [this](QWidget *, int, QVariant &v) {
        v = ugyfel;
        return IDOK;
    };
    m_gy->actSzeUgyfelekExecute();
    // "Kiss Anna" replaces the first placeholder and "7400 Kaposvár Fő utca 5" the second. The
    // street appears once, although it is stored as both KozteruletNev and UtcaNev.
    EXPECT_EQ(mezo("IATargy").toString(), str("Kiss Anna 7400 Kaposvár Fő utca 5"));
    // Drops the template's document unsaved, so the list below holds a single row.
    m_gy->aCancelDetailDS->trigger();

    // The picker's unknown client: -1 saved, listed with empty address parts.
    m_gy->UjAlszam();
    ASSERT_EQ(m_gy->quDetail->state(), DatasetState::Insert);
    ir("IATargy", str("Névtelen bejelentés"));
    ir("IAUgyiratJellege", jelleg);
    ir("IAGyujtoUgyiratHelye", hely);
    // Confirms the choice with -1, an id that has no row in the client table.
    TfrmGyujtoszamosIktatas::UgyfelValaszto = [](QWidget *, int, QVariant &v) {
        v = -1;
        return IDOK;
    };
    m_gy->actSzeUgyfelekExecute();
    EXPECT_TRUE(gyFuttat(m_gy->aPostDetailDS).isEmpty());
    EXPECT_EQ(one(str("SELECT IAGyujtoUgyfelID FROM IktAlszam WHERE IATargy = 'Névtelen bejelentés'")).toInt(), -1);
    // The row must be listed although no client matches it; the name and town are then null
    // instead of the document disappearing.
    ASSERT_EQ(m_gy->quDetail->recordCount(), 1);
    EXPECT_TRUE(mezo("UgyfNev").isNull());
    EXPECT_TRUE(mezo("TelepulesNev").isNull());
}

TEST_P(GyujtoszamosAblakTest, AClosedYearResolvesWithTheEditOfTheResolutionOnly)
{
    nyitGy();
    ASSERT_NE(m_gy, nullptr);
    ASSERT_TRUE(chooseRowByKeys(m_gy->dbgMaster, m_gy->quMaster, str("IktFoszamID"), gyujto));
    // Saved while the year is still open, since a closed year offers no new documents.
    ujMentve(str("Első"));
    exec(str("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2026)"));
    // The year is closed behind the open window's back; choosing the same year again makes the
    // window take notice.
    m_gy->EvValasztas(2026);
    EXPECT_FALSE(m_gy->Nyitott());
    // Chosen again after the year was chosen anew, so that the actions are judged on the
    // collective's row.
    ASSERT_TRUE(chooseRowByKeys(m_gy->dbgMaster, m_gy->quMaster, str("IktFoszamID"), gyujto));
    EXPECT_FALSE(m_gy->actUjalszam->isVisible());
    EXPECT_FALSE(m_gy->actDetailTorles->isVisible());
    EXPECT_FALSE(m_gy->actAtvezetes->isVisible());
    EXPECT_FALSE(m_gy->CanModifyDetail());
    EXPECT_TRUE(m_gy->actElintezes->isVisible());
    // Resolving is still offered in the closed year and opens the edit although CanModifyDetail
    // was false just before.
    m_gy->actElintezesExecute();
    ASSERT_EQ(m_gy->quDetail->state(), DatasetState::Edit);
    // The permission covers the document being resolved; adding another stays refused even during
    // the edit.
    EXPECT_FALSE(m_gy->CanInsertDetail());
    EXPECT_TRUE(gyFuttat(m_gy->aPostDetailDS).isEmpty());
    EXPECT_EQ(one(str("SELECT IktAlszamAllapotID FROM IktAlszam WHERE IktFoszamID = ?"), {gyujto}).toInt(), 3);
    // The permission goes with the save.
    EXPECT_FALSE(m_gy->CanModifyDetail());
    EXPECT_FALSE(m_gy->actElintezes->isVisible());
}

TEST_P(GyujtoszamosAblakTest, TheBatchEntryJoinsWithTheGroupRunAndOpensTheWizardOnTheCollective)
{
    nyitGy();
    ASSERT_NE(m_gy, nullptr);
    // No batch function is set yet, and the entry stays hidden without one.
    EXPECT_FALSE(m_gy->Actcsoportos->isVisible());
    QVariantList kapott;
    // Records what the entry passes on instead of opening a wizard. It writes to a local variable,
    // so it must not be called after this test.
    TfrmGyujtoszamosIktatas::KotegeltIktatas = [&](QWidget *, int, int mod, qint64 foszamID, qint64 konyvID, int ev) {
        kapott = {mod, foszamID, konyvID, ev};
        return true;
    };
    // Setting the static hook tells the open window nothing; choosing the year again makes it look
    // at the hook and show the entry.
    m_gy->EvValasztas(2026);
    EXPECT_TRUE(m_gy->Actcsoportos->isVisible());
    ASSERT_TRUE(m_gy->Actcsoportos->isEnabled());
    m_gy->Actcsoportos->trigger();
    // No row was chosen by the keys: the collective is the one row in the list and so the current
    // one.
    EXPECT_EQ(kapott, (QVariantList{3, gyujto, konyv, 2026}));
}

// A waiting consignment: "Új" offers it; the picked consignment fills the document, which marks
// it registered when saved.
TEST_P(GyujtoszamosAblakTest, ADocumentFromAConsignmentMarksItRegistered)
{
    RegisterIktPostazas();
    // Undoes the registration on every way out, a failed ASSERT included, so later tests start
    // without it.
    const auto vissza = qScopeGuard([] { RegisterIktPostazas(false); });
    exec(str("INSERT INTO IktErkeztetokonyvek (Megnevezes, Megnyitasdatuma, Sorszam, FLEv) VALUES ('É', '2026-01-02', "
             "5, 2026)"));
    // Names the client and the handler and leaves PIktatva out, so the consignment counts as
    // waiting.
    exec(str("INSERT INTO IktPostazo (PostazoID, ErkeztetokonyvID, PEv, PSorszam, PDatum, PLeiras, KozosID, PUgyfelID, "
             "PEloado) VALUES (12, (SELECT MAX(ErkeztetokonyvID) FROM IktErkeztetokonyvek), 2026, 4, ?, 'Bevallás', ?, "
             "?, ?)"),
         {QDateTime(QDate(2026, 3, 4), QTime(9, 0)), ugyfel, ugyfel, eloado});
    nyitGy();
    ASSERT_NE(m_gy, nullptr);
    EXPECT_EQ(m_gy->VarakozoPostaDb(), 1);
    ASSERT_TRUE(chooseRowByKeys(m_gy->dbgMaster, m_gy->quMaster, str("IktFoszamID"), gyujto));
    // Called by hand, so that the entry's visibility is up to date with the chosen row before it
    // is checked.
    m_gy->UpdateActions();
    EXPECT_TRUE(m_gy->ActUjalszampostazo->isVisible());
    // Set up before the trigger, because the trigger doesn't return until the modal picker closes;
    // the function chooses consignment 12 in it and confirms.
    whenModalShown<TfrmIktPostazas>([](TfrmIktPostazas &f) {
        EXPECT_TRUE(chooseRowByKeys(f.dbgMaster, f.quMaster, str("PostazoID"), 12));
        f.actOK->trigger();
    });
    m_gy->ActUjalszampostazo->trigger();
    ASSERT_EQ(m_gy->quDetail->state(), DatasetState::Insert);
    // The window keeps the consignment's id from the pick to the save, when it is needed to mark
    // the row, and then goes back to 0.
    EXPECT_EQ(m_gy->AlszamPostazoID(), 12);
    EXPECT_EQ(mezo("IATargy").toString(), str("Bevallás"));
    // The client comes from the consignment, so the save below is not refused although no client
    // picker was used.
    EXPECT_EQ(mezo("IAGyujtoUgyfelID").toLongLong(), ugyfel);
    ir("IAUgyiratJellege", jelleg);
    ir("IAGyujtoUgyiratHelye", hely);
    EXPECT_TRUE(gyFuttat(m_gy->aPostDetailDS).isEmpty());
    ASSERT_FALSE(m_gy->quDetail->isEditing());
    const qint64 alszam = m_gy->quDetail->fieldByName(str("IktAlszamID"))->value().toLongLong();
    // The save writes back to the consignment in three columns: the mark, the collective and the
    // new document's id.
    EXPECT_EQ(one(str("SELECT PIktatva FROM IktPostazo WHERE PostazoID = 12")).toInt(), 1);
    EXPECT_EQ(one(str("SELECT PFoszamID FROM IktPostazo WHERE PostazoID = 12")).toLongLong(), gyujto);
    EXPECT_EQ(one(str("SELECT PAlszamID FROM IktPostazo WHERE PostazoID = 12")).toLongLong(), alszam);
    EXPECT_EQ(m_gy->AlszamPostazoID(), 0);
    // The one waiting consignment is used up, so the entry is no longer offered.
    EXPECT_FALSE(m_gy->ActUjalszampostazo->isVisible());
}

KALVORA_DB_TEST_SUITE(GyujtoszamosAblakTest);
