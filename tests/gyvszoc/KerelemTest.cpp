// The application window: a new application's defaults and state date, the required fields by
// state, the household offer and the excluding members on approval, the applicant and date
// checks, the benefit-kind right on edit and delete, the delete with its backup rows, the
// picker's OK, the list filters and the layout of the two programs.

#include "tests/gyvszoc/KeretTestSupport.h"
#include "tests/support/TestGrid.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/households/HaztartasService.h"
#include "common/ui/households/KizaroTagok.h"
#include "welfare/ui/grants/FrFrameSzunEtk.h"
#include "welfare/ui/applications/Kerelem.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestWait.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QAbstractItemView>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace admintest;

// Drives the real application window, TfrmKerelem, against a test database: a test seeds rows with
// SQL, opens the window, fires its actions and enters field values, then compares the dataset
// state, the message boxes and the tables. SetUp gives the admin user the benefit kind 2223, which
// the helpers use by default, and ties that user to a worker; a test that needs another kind or
// flag sets it before the step that depends on it. The program type also has to be set before the
// window opens. Modal windows block the call that shows them, so their handlers are registered
// beforehand.
class KerelemTest : public KeretWindowTest {
protected:
    void SetUp() override
    {
        KeretWindowTest::SetUp();
        // A skipped or failed base setup returns here normally, so without this check the lines
        // below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        registerHaztartasRoutines();
        link(m_admin, 2223);
        // The window finds the clerk of a new application through this link: the defaults test
        // expects UgyintezoID to be m_dolgozo for the logged-in admin.
        exec(QStringLiteral("UPDATE Dolgozo SET UserID = ? WHERE DolgozoID = ?"), {m_admin, m_dolgozo});
    }
    void TearDown() override
    {
        // Valaszto is static, so a value set in one test would still be there in the next one. It
        // is cleared before the base class takes the rest down.
        KerelemAdatokLap::Valaszto = nullptr;
        KeretWindowTest::TearDown();
    }
    // Runs the window under the program type (13 or 14).
    void program(int type)
    {
        // The program type is held in two places, the process-wide identity and the database
        // layer, and both have to agree. Call this before opening a window, since the layout
        // checks expect a window opened afterwards to follow it.
        programIdentity().ProgramType = type;
        QSqlDatabase c = conn();
        // An ASSERT in a helper leaves only the helper; the calling test goes on, with the failure
        // recorded.
        ASSERT_TRUE(d().setProgramType(c, type));
    }
    int addUgyfel(const QString &nev, const char *tipus = "J")
    {
        exec(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, TipusID) VALUES (?, ?)"), {nev, QString::fromLatin1(tipus)});
        // The new ID is read back as the largest one, which holds as long as IDs grow and nothing
        // else inserts clients in between.
        return value(QStringLiteral("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
    }
    // Writes the application straight into the table, so none of the window's defaults or checks
    // apply. The client is also the applicant, and the arrival date doubles as the state date,
    // which lets a test place a row in time with one argument.
    int kerelem(int ugyfel, const char *allapot, const QDate &beadas, int modul = 14, int forma = 2223)
    {
        // The filing number is a literal, so the eight bound values skip it: the kind follows the
        // arrival date directly in the list.
        exec(QStringLiteral("INSERT INTO EllKerelem (ModulID, UgyfelID, KerelmezoID, BeadasDatuma, Ugyiratszam,"
                            " EllFormaID, Allapot, AllapotDatum, UgyintezoID) VALUES (?, ?, ?, ?, 'K-1', ?, ?, ?, ?)"),
             {modul, ugyfel, ugyfel, when(beadas), forma, QString::fromLatin1(allapot), when(beadas), m_dolgozo});
        return value(QStringLiteral("SELECT MAX(KerelemID) FROM EllKerelem")).toInt();
    }
    // A new application of the client and kind 2223, ready to save in state F.
    void ujKerelem(TfrmKerelem *w, int ugyfel)
    {
        trigger(w, w->aInsertDS);
        // Field values can be entered only once the insert has really begun; stopping here keeps a
        // refused insert from showing up as three misleading field errors.
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        beir(w, "UgyfelID", ugyfel);
        beir(w, "EllFormaID", 2223);
        // Given up front because the kind can make this field required; the close-up test below
        // shows a kind for which it is not.
        beir(w, "EgyfoJov", 50000);
    }
    // Gives a field its value as the clerk does, by its control.
    static void beir(TfrmKerelem *w, const char *name, const QVariant &v)
    {
        // The field name is added to the message because a failure is reported at this line,
        // whichever entry caused it.
        ASSERT_TRUE(enterField(w->quMaster, QString::fromLatin1(name), v)) << name;
    }
    Field *f(TfrmKerelem *w, const char *name) { return w->quMaster->fieldByName(QString::fromLatin1(name)); }
    static QDate ma() { return QDate::currentDate(); }
};

using KerelemOnBothEnginesTest = KerelemTest;

TEST_P(KerelemOnBothEnginesTest, NewFromTheKeyboardOpensTheEditAreaWithItsPickers)
{
    ScriptedMessageBoxes boxes;
    auto w = open<TfrmKerelem>();
    // The actions are refreshed by hand before the key and again after it, so neither the key
    // press nor the checks work from a stale enabled state.
    w->UpdateActions();
    QTest::keyClick(w->dbgMaster, Qt::Key_F2);
    w->UpdateActions();
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    // Being visible is not enough: a control squeezed by the layout below its minimum height hint
    // fails too. The trace adds the control's object name to the failure.
    for (QWidget *c : std::initializer_list<QWidget *>{
             w->adatokLap()->luUgyfel, w->adatokLap()->btnUgyfel, w->adatokLap()->luEllForma, w->adatokLap()->luJogcim,
             w->adatokLap()->dtBeadasDatuma, w->adatokLap()->edOsszeg, w->adatokLap()->btnSzamol}) {
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_TRUE(c->isVisible());
        EXPECT_GE(c->height(), c->minimumSizeHint().height());
    }
    trigger(w.get(), w->aCancelDS);
    // Covers the whole path from opening to cancelling: none of these steps may put a question to
    // the user.
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_P(KerelemTest, NewApplicationDefaultsStateDateAndRequiredFieldsByState)
{
    ScriptedMessageBoxes boxes;
    auto w = open<TfrmKerelem>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kérelem"));
    // The same number is the JogID that the read-only test removes from the group rights, so the
    // window's tag and its right have to stay equal.
    EXPECT_EQ(w->Tag(), 12010);
    ujKerelem(w.get(), m_ugyfel);
    EXPECT_EQ(f(w.get(), "Allapot")->asString(), QStringLiteral("F"));
    EXPECT_EQ(f(w.get(), "BeadasDatuma")->asDate(), ma());
    EXPECT_EQ(f(w.get(), "UgyintezoID")->asInteger(), m_dolgozo);
    // The currency is looked up by its short name, so the test does not depend on the ID it got in
    // the seeded data.
    EXPECT_EQ(f(w.get(), "PenznemID")->asInteger(),
              value(QStringLiteral("SELECT PenzNemID FROM Penznem WHERE RovidNev = 'HUF'")).toInt());
    // The client applies for itself.
    EXPECT_EQ(f(w.get(), "KerelmezoID")->asInteger(), m_ugyfel);
    // F takes the arrival date (its state date is not offered); no filing number needed.
    trigger(w.get(), w->aPostDS);
    // If the save is refused, the texts of the boxes shown are printed, which tells which check
    // stopped it.
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    const int k = value(QStringLiteral("SELECT MAX(KerelemID) FROM EllKerelem")).toInt();
    EXPECT_EQ(value(QStringLiteral("SELECT ModulID FROM EllKerelem WHERE KerelemID = ?"), {k}).toInt(), 14);
    EXPECT_EQ(d().dateFromSql(value(QStringLiteral("SELECT AllapotDatum FROM EllKerelem WHERE KerelemID = ?"), {k})),
              ma());

    // E needs a filing number; N also the reason, decision number and date.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KerelemID"), k));
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    // Emptied explicitly, so that the missing number is certain whatever the insert left in the
    // field.
    beir(w.get(), "Ugyiratszam", QVariant());
    beir(w.get(), "Allapot", QStringLiteral("E"));
    // The comparison below is with the whole list of texts, so boxes from earlier steps must not
    // remain in it.
    boxes.clear();
    trigger(w.get(), w->aPostDS);
    // A refused save leaves the edit open with the values entered, and the next lines continue in
    // that same edit.
    EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_EQ(shownTexts(boxes), QStringList{QStringLiteral("A(z) \"Iktatószám\" mező kitöltése kötelező!")});
    beir(w.get(), "Ugyiratszam", QStringLiteral("SZ/1"));
    beir(w.get(), "Allapot", QStringLiteral("N"));
    // The required flags follow the state as soon as it is entered; no save is attempted between
    // the change and these checks.
    EXPECT_TRUE(f(w.get(), "ElutOkaID")->isRequired());
    EXPECT_TRUE(f(w.get(), "ElutKelte")->isRequired());
    EXPECT_TRUE(f(w.get(), "ElutIktatoSzam")->isRequired());
    EXPECT_FALSE(w->adatokLap()->gbElutasitas->isHidden());
    // M shares the group box with N but under another title, and drops the requirement for the
    // reason. Going from N to M in one edit shows that the flag is also taken back.
    beir(w.get(), "Allapot", QStringLiteral("M"));
    EXPECT_FALSE(f(w.get(), "ElutOkaID")->isRequired());
    EXPECT_EQ(w->adatokLap()->gbElutasitas->title(), QStringLiteral("Megszüntetés adatai"));
    trigger(w.get(), w->aCancelDS);
}

TEST_P(KerelemTest, TheOtherRejectionReasonOpensItsFreeTextReason)
{
    exec(QStringLiteral("INSERT INTO EllElutasitasOka (NEV, Aktiv) VALUES ('jövedelemhatár felett', 1)"));
    // The two inserted reasons are both active and differ just in ID and name, so the switch below
    // has to come from which reason is chosen. The lambda keeps the insert and the reading of its
    // ID together, before another row can become the largest.
    const int egyeb = [&] {
        exec(QStringLiteral("INSERT INTO EllElutasitasOka (NEV, Aktiv) VALUES ('egyéb', 1)"));
        return value(QStringLiteral("SELECT MAX(ID) FROM EllElutasitasOka")).toInt();
    }();
    const int hatar = value(QStringLiteral("SELECT MIN(ID) FROM EllElutasitasOka WHERE NEV <> 'egyéb'")).toInt();
    ScriptedMessageBoxes boxes;
    auto w = open<TfrmKerelem>();
    ujKerelem(w.get(), m_ugyfel);
    beir(w.get(), "Allapot", QStringLiteral("N"));
    beir(w.get(), "ElutOkaID", egyeb);
    EXPECT_TRUE(w->adatokLap()->edElutindok->isEnabled());
    // Switching back in the same edit checks that the free text is closed again, not merely opened
    // once.
    beir(w.get(), "ElutOkaID", hatar);
    EXPECT_FALSE(w->adatokLap()->edElutindok->isEnabled());
    trigger(w.get(), w->aCancelDS);
}

TEST_P(KerelemTest, ApprovalOffersAHouseholdAndHonoursExcludingMembers)
{
    // This flag makes approval depend on a household. It is set before the window opens, and the
    // client has no household row yet.
    exec(QStringLiteral("UPDATE EllForma SET HaztartasKotelezo = 1 WHERE EllFormaID = 2223"));
    auto w = open<TfrmKerelem>();
    ujKerelem(w.get(), m_ugyfel);
    beir(w.get(), "Allapot", QStringLiteral("E"));
    beir(w.get(), "Ugyiratszam", QStringLiteral("SZ/2"));
    {
        // No: the save stops, nothing is created.
        ScriptedMessageBoxes boxes({IDNO});
        trigger(w.get(), w->aPostDS);
        // The row must still be in insert state, because the Yes case below posts this same
        // pending row again instead of building a new one.
        EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text,
                  QStringLiteral("Nincs az ügyfél háztartásban, így nem állapítható meg kik az együttlakók!\r\r"
                                 "Szeretné létrehozni az ügyfelet egyedülállóként egy új háztartásban?"));
        // Refusing must leave no trace: the household is not written ahead of the answer.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeTag WHERE TagID = ?"), {m_ugyfel}), 0);
    }
    {
        // Yes: a one-person household, and the save goes on.
        ScriptedMessageBoxes boxes({IDYES});
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse) << shownTexts(boxes).join(QLatin1Char('|')).toStdString();
        // Exactly one membership row also matters for the inserts below, which copy the household
        // ID from it; two rows would add the new member twice.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeTag WHERE TagID = ?"), {m_ugyfel}), 1);
    }

    // Another member of the household receives the same kind regularly.
    const int tars = addUgyfel(QStringLiteral("Kiss Anna"));
    // The household is taken from the client's own membership row, so its ID need not be known.
    // The bound values go first to the selected columns, then to the WHERE clause.
    exec(QStringLiteral("INSERT INTO SzeTag (HaztartasID, TagID, Datum) SELECT HaztartasID, ?, ? FROM SzeTag"
                        " WHERE TagID = ?"),
         {tars, when(QDate(2020, 1, 1)), m_ugyfel});
    const int jogcim = addTitle(2223, QStringLiteral("Rendszeres"), QStringLiteral("R"));
    const int grant = addFelvetel(2223, jogcim, QDate(2020, 1, 1));
    // addFelvetel is not told whose grant it creates, so the owner is set afterwards to the other
    // member.
    exec(QStringLiteral("UPDATE EllFelvetel SET UgyfelID = ? WHERE FelvetelID = ?"), {tars, grant});
    // A third member does the applying from here on, so the one receiving the grant and the one
    // asking for approval are different people in one household.
    const int masik = addUgyfel(QStringLiteral("Kiss Ödön"));
    exec(QStringLiteral("INSERT INTO SzeTag (HaztartasID, TagID, Datum) SELECT HaztartasID, ?, ? FROM SzeTag"
                        " WHERE TagID = ?"),
         {masik, when(QDate(2020, 1, 1)), m_ugyfel});
    // Refreshes the list, then fills and posts an approved application. It makes no check of the
    // result, because one caller expects the save to pass and the other expects it to stop.
    const auto jovahagy = [&](int ugyfel) {
        w->RefreshMaster();
        ujKerelem(w.get(), ugyfel);
        beir(w.get(), "Allapot", QStringLiteral("E"));
        beir(w.get(), "Ugyiratszam", QStringLiteral("SZ/3"));
        trigger(w.get(), w->aPostDS);
    };
    {
        // A kind without HaztKizaras is approved anyway.
        ScriptedMessageBoxes boxes;
        jovahagy(masik);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse) << shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    }
    // Just this flag differs from the case above, which passed with the same member and the same
    // grant in the household.
    exec(QStringLiteral("UPDATE EllForma SET HaztKizaras = 1 WHERE EllFormaID = 2223"));
    {
        ScriptedMessageBoxes boxes;
        bool shown = false;
        // Registered before the save, since the save does not return until the list of excluding
        // members is closed.
        whenModalShown<TfKizaroTagok>([&](TfKizaroTagok &k) {
            shown = true;
            // Of the three members, tars alone was given a grant here. The approved applications
            // already saved for the other two add no rows to the list.
            EXPECT_EQ(k.quKizaroTagok->recordCount(), 1);
            k.btnOK->click();
        });
        const int elotte = count(QStringLiteral("SELECT COUNT(*) FROM EllKerelem"));
        jovahagy(masik);
        // Without this flag the test could pass with the window not shown at all, as the checks
        // inside the handler would simply not run.
        EXPECT_TRUE(shown);
        // Pressing OK in the list merely acknowledges it: the application stays unsaved and the
        // row count stays as it was.
        EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllKerelem")), elotte);
        trigger(w.get(), w->aCancelDS);
    }
}

TEST_P(KerelemTest, TheApprovalsQuestionsAreAskedBeforeTheTransaction)
{
    // Approving needs a household for the client: the question comes while no transaction is
    // open, and the save makes the household.
    exec(QStringLiteral("UPDATE EllForma SET HaztartasKotelezo = 1 WHERE EllFormaID = 2223"));
    auto w = open<TfrmKerelem>();
    ujKerelem(w.get(), m_ugyfel);
    beir(w.get(), "Allapot", QStringLiteral("E"));
    beir(w.get(), "Ugyiratszam", QStringLiteral("SZ/5"));
    // A QSqlDatabase copy refers to the same connection, so the handler can ask about the window's
    // own transaction rather than that of the test's connection.
    QSqlDatabase ablak = w->quMaster->database();
    QStringList szovegek;
    int nyitott = 0;
    // A handler of its own replaces the scripted boxes because the transaction has to be examined
    // at the moment the question is up, not after the save. It answers Yes to whatever is asked.
    const MessageBoxHandler elozo = setMessageBoxHandler([&](const MessageBoxRequest &r) {
        szovegek << r.text;
        // A PostgreSQL connection reads as busy while a list fetches; SQLite's flag is exact.
        if (d().isSQLite() && d().inTransaction(ablak))
            ++nyitott;
        return IDYES;
    });
    trigger(w.get(), w->aPostDS);
    // The handler holds references to local variables of this test, so the former one must be back
    // before they go out of scope.
    setMessageBoxHandler(elozo);
    EXPECT_EQ(szovegek, QStringList{QStringLiteral("Nincs az ügyfél háztartásban, így nem állapítható meg kik az "
                                                   "együttlakók!\r\rSzeretné létrehozni az ügyfelet egyedülállóként "
                                                   "egy új háztartásban?")});
    // The handler counts on SQLite alone, so on PostgreSQL this is zero by construction and the
    // check says something just on SQLite.
    EXPECT_EQ(nyitott, 0);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeTag WHERE TagID = ?"), {m_ugyfel}), 1);
}

TEST_P(KerelemTest, ApplicantAndDateChecksStopTheSave)
{
    const int jogi = addJogiSzemely(QStringLiteral("Segítő Egyesület"));
    const int nagy = addUgyfel(QStringLiteral("Nagy Éva"));
    auto w = open<TfrmKerelem>();
    ujKerelem(w.get(), m_ugyfel);
    // Choosing the client has already filled in the applicant, so adding the legal person leaves
    // both set, which is the conflict the save has to refuse.
    beir(w.get(), "JogiSzemelyID", jogi);
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
        EXPECT_EQ(shownTexts(boxes), QStringList{QStringLiteral(
                                         "A(z) \"Kérelmező, Kérelmező jogi személy\" mezők közül csak egyet lehet "
                                         "kitölteni!")});
    }
    // Choosing the client while a legal person applies leaves the applicant as it was.
    beir(w.get(), "KerelmezoID", QVariant());
    beir(w.get(), "UgyfelID", nagy);
    EXPECT_TRUE(f(w.get(), "KerelmezoID")->isNull());
    // E keeps the typed state date: one before the arrival stops the save.
    beir(w.get(), "Allapot", QStringLiteral("E"));
    beir(w.get(), "Ugyiratszam", QStringLiteral("SZ/4"));
    // The arrival date is today by default, so a state date three days back lies before it. It is
    // entered after the state, because in F the arrival date would be taken instead.
    beir(w.get(), "AllapotDatum", QDateTime(ma().addDays(-3), QTime(0, 0)));
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
        ASSERT_EQ(boxes.shown().size(), 1);
        // Just the start of the message is compared; the box may go on with further details.
        EXPECT_TRUE(boxes.shown()[0].text.startsWith(QStringLiteral("A(z) \"Állapot dátuma\" mező tartalma érvénytelen!")))
            << boxes.shown()[0].text.toStdString();
    }
    // The same day as the arrival is accepted, so the limit itself is allowed.
    beir(w.get(), "AllapotDatum", QDateTime(ma(), QTime(0, 0)));
    ScriptedMessageBoxes boxes;
    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse) << shownTexts(boxes).join(QLatin1Char('|')).toStdString();
}

TEST_P(KerelemOnBothEnginesTest, KindRightGuardsEditAndDeleteAndTheDeleteBacksUpItsRows)
{
    const int k = kerelem(m_ugyfel, "F", ma());
    // SetUp linked the admin to 2223 alone, so this row of kind 2209 is one the user can see and
    // select but not change.
    const int idegen = kerelem(m_ugyfel, "F", ma(), 14, 2209);
    // An income row that belongs to the application, there to show what happens to dependent rows
    // when their application is deleted.
    exec(QStringLiteral("INSERT INTO SzeUgyfelJov (UgyfelID, KerelemID, JoinType, Income) VALUES (?, ?, 3, ?)"),
         {m_ugyfel, k, d().currencyToSql(Currency::fromInt(1000))});
    auto w = open<TfrmKerelem>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KerelemID"), idegen));
    // The message quotes the kind's name, which is read from the table so the expected text
    // follows the seeded data.
    const QString nev = value(QStringLiteral("SELECT EllForma FROM EllForma WHERE EllFormaID = 2209")).toString();
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aEditDS);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Nincs joga a(z) '%1' Ellátások módosításához").arg(nev));
        EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Figyelmeztetés"));
        boxes.clear();
        trigger(w.get(), w->aDeleteDS);
        ASSERT_EQ(boxes.shown().size(), 1);
        // The single box is the refusal itself: the right is checked before the user is asked to
        // confirm the delete.
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Nincs joga a(z) '%1' Ellátások törléséhez").arg(nev));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllKerelem WHERE KerelemID = ?"), {idegen}), 1);
    }
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KerelemID"), k));
    {
        ScriptedMessageBoxes boxes({IDNO});
        trigger(w.get(), w->aDeleteDS);
        EXPECT_EQ(shownTexts(boxes), QStringList{QStringLiteral("Törli a rekordot?")});
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllKerelem WHERE KerelemID = ?"), {k}), 1);
        // Declining must leave the dependent row in place as well, not just the application.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE KerelemID = ?"), {k}), 1);
    }
    {
        ScriptedMessageBoxes boxes({IDYES});
        trigger(w.get(), w->aDeleteDS);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllKerelem WHERE KerelemID = ?"), {k}), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE KerelemID = ?"), {k}), 0);
        // The income row is gone from its own table but one copy is kept in the backup table under
        // the same KerelemID.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TempSzeUgyfelJov WHERE KerelemID = ?"), {k}), 1);
    }
}

TEST_P(KerelemTest, WithoutTheRightTheWindowIsReadOnly)
{
    // Takes the window's right away from the groups; 12010 is the window's Tag.
    exec(QStringLiteral("DELETE FROM AdmJogCsop WHERE JogID = 12010"));
    const int user = addUser(QStringLiteral("olvaso"), QStringLiteral("Jelszo-123"), QStringLiteral("Olvasó"),
                             QDateTime::currentDateTime().addYears(1));
    // Opened as the new user instead of the default one. The window still opens, and what is lost
    // is inserting, modifying and deleting.
    auto w = open<TfrmKerelem>(user);
    EXPECT_FALSE(w->CanInsert());
    EXPECT_FALSE(w->CanModify());
    EXPECT_FALSE(w->CanDelete());
}

TEST_P(KerelemTest, PickerChoosesOnlyApprovedApplications)
{
    const int folyamatban = kerelem(m_ugyfel, "F", ma());
    const int jovahagyott = kerelem(m_ugyfel, "E", ma());
    QVariant id = folyamatban;
    // Both flags start at the opposite of what is expected, so the test fails if the handler does
    // not run.
    bool okFolyamatban = true, okJovahagyott = false;
    whenModalShown<TfrmKerelem>([&](TfrmKerelem &p) {
        // The picker starts on the row whose ID was passed in, here the one in state F, and OK
        // must be disabled on it.
        okFolyamatban = p.actOK->isEnabled();
        EXPECT_TRUE(chooseRowByKeys(p.dbgMaster, p.quMaster, QStringLiteral("KerelemID"), jovahagyott));
        // Called by hand after the row change so that the state of OK is read for the new row.
        p.RefreshOkBtn();
        okJovahagyott = p.actOK->isEnabled();
        // The same admin may delete in the ordinary window, as the delete test shows; the picker
        // takes this away.
        EXPECT_FALSE(p.CanDelete());
        p.actOK->trigger();
    });
    EXPECT_EQ(ShowKerelemDlg(nullptr, m_admin, id), IDOK);
    EXPECT_FALSE(okFolyamatban);
    EXPECT_TRUE(okJovahagyott);
    // The ID is both input and output: it went in as the F row and comes back as the approved one.
    EXPECT_EQ(id.toInt(), jovahagyott);
}

TEST_P(KerelemOnBothEnginesTest, ListFiltersAndTheStateSubmenu)
{
    const int friss = kerelem(m_ugyfel, "F", ma().addMonths(-1));
    // Thirteen months back puts this row outside the last-year filter, while the one above, a
    // month old, is inside it.
    const int regi = kerelem(m_ugyfel, "F", ma().addMonths(-13));
    // This row must stay out of the list, so its ID is not kept; the comparisons of whole lists
    // below would show it as a surplus.
    kerelem(m_ugyfel, "F", ma(), 14, 5030);
    const int inaktiv = addUgyfel(QStringLiteral("Inaktív Imre"));
    exec(QStringLiteral("UPDATE SzeUgyfel SET aktiv = 0 WHERE UgyfelID = ?"), {inaktiv});
    const int inaktivKerelem = kerelem(inaktiv, "F", ma());
    const int atadott = kerelem(m_ugyfel, "A", ma());
    const auto ids = [](TfrmKerelem &w) {
        QList<int> out;
        for (const QVariant &v : column(*w.quMaster, QStringLiteral("KerelemID")))
            out << v.toInt();
        // Sorted by ID so that the grid's own order does not matter. The IDs grow in the order of
        // insertion, which is also the order in the expected lists.
        std::sort(out.begin(), out.end());
        return out;
    };
    {
        auto w = open<TfrmKerelem>();
        EXPECT_TRUE(w->kiegeszito()->aUtolsoEv->isChecked());
        EXPECT_TRUE(w->kiegeszito()->cbCsakAktiv->isChecked());
        // With both default filters on, regi is dropped for its date and inaktivKerelem for its
        // inactive client.
        EXPECT_EQ(ids(*w), (QList<int>{friss, atadott}));
        // The filters are released one after the other and each step brings back exactly one row,
        // which shows that they work independently.
        w->kiegeszito()->aUtolsoEv->trigger();
        EXPECT_EQ(ids(*w), (QList<int>{friss, regi, atadott}));
        w->kiegeszito()->cbCsakAktiv->click();
        EXPECT_EQ(ids(*w), (QList<int>{friss, regi, inaktivKerelem, atadott}));
        // "Átadva": only A, and the printout has no title.
        w->kiegeszito()->aAllapotok[5]->trigger();
        EXPECT_EQ(ids(*w), (QList<int>{atadott}));
        EXPECT_EQ(w->kiegeszito()->ListaNyomtatasCim(), QString());
        EXPECT_TRUE(w->adatokLap()->plOsszeg->isHidden());
        EXPECT_FALSE(w->pageMaster->isTabVisible(w->pageMaster->indexOf(w->tsHaztartas)));
        w->kiegeszito()->aAllapotok[0]->trigger();
        EXPECT_EQ(w->kiegeszito()->ListaNyomtatasCim(), QStringLiteral("Beadott kérelmek listája"));
        // A row in state F is chosen first, after which the amount panel and the household page
        // hidden above must be back.
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KerelemID"), friss));
        EXPECT_FALSE(w->adatokLap()->plOsszeg->isHidden());
        EXPECT_TRUE(w->pageMaster->isTabVisible(w->pageMaster->indexOf(w->tsHaztartas)));
    }
    // The last-year choice survives reopening.
    auto w = open<TfrmKerelem>();
    EXPECT_FALSE(w->kiegeszito()->aUtolsoEv->isChecked());
    EXPECT_TRUE(ids(*w).contains(regi));
}

TEST_P(KerelemTest, ChildProtectionLayoutAndTheMissingRepresentativeWarning)
{
    // Comes before the window is opened, and the application below is given module 13 to match.
    program(13);
    const int gyermek = addUgyfel(QStringLiteral("Kis Kata"), "L");
    // Coming of age tomorrow is the last day on which the client still counts as a minor, so the
    // warning must be there.
    exec(QStringLiteral("UPDATE SzeUgyfel SET NagykoruvaValas = ? WHERE UgyfelID = ?"),
         {d().dateToSql(ma().addDays(1)), gyermek});
    kerelem(gyermek, "F", ma(), 13);
    auto w = open<TfrmKerelem>();
    EXPECT_EQ(w->Program(), 13);
    EXPECT_EQ(w->adatokLap()->lbUgyfel->text(), QStringLiteral("Gyermek neve:"));
    auto *box = qobject_cast<QVBoxLayout *>(w->tsKerelem->layout());
    ASSERT_NE(box, nullptr);
    // The position in the box layout is the order from top to bottom: in this program the child's
    // panel stands above the applicant's. The welfare part below expects the reverse.
    EXPECT_LT(box->indexOf(w->adatokLap()->plUgyfel), box->indexOf(w->adatokLap()->plKerelmezo));
    EXPECT_TRUE(f(w.get(), "HH_v_HHH")->isVisible());
    EXPECT_TRUE(w->pageMaster->isTabVisible(w->pageMaster->indexOf(w->tsCsalad)));
    EXPECT_FALSE(w->pageMaster->isTabVisible(w->pageMaster->indexOf(w->tsHaztartas)));
    EXPECT_TRUE(w->adatokLap()->lbNyugdijKorhatar->isHidden());
    EXPECT_EQ(w->cdsJogallas->recordCount(), 2);
    EXPECT_FALSE(w->adatokLap()->plKepviselo->isHidden());
    EXPECT_EQ(w->adatokLap()->lbKepviseloHiany->text(),
              QStringLiteral("A kiskorú személynek nincs megadva a törvényes képviselője!"));
    // Of age today: no warning.
    exec(QStringLiteral("UPDATE SzeUgyfel SET NagykoruvaValas = ? WHERE UgyfelID = ?"), {d().dateToSql(ma()), gyermek});
    // The date was changed directly in the table, which the open window does not notice, so the
    // warning is worked out again by an explicit call.
    w->adatokLap()->KepviseloFigyelmeztetes();
    EXPECT_TRUE(w->adatokLap()->plKepviselo->isHidden());

    // The welfare layout: the applicant above, no "2/3H", the household page.
    w.reset();
    program(14);
    auto s = open<TfrmKerelem>();
    auto *sbox = qobject_cast<QVBoxLayout *>(s->tsKerelem->layout());
    EXPECT_LT(sbox->indexOf(s->adatokLap()->plKerelmezo), sbox->indexOf(s->adatokLap()->plUgyfel));
    EXPECT_EQ(s->adatokLap()->lbUgyfel->text(), QStringLiteral("Ellátásban részesülő neve:"));
    EXPECT_FALSE(s->quMaster->fieldByName(QStringLiteral("HH_v_HHH"))->isVisible());
    EXPECT_FALSE(s->pageMaster->isTabVisible(s->pageMaster->indexOf(s->tsCsalad)));
    EXPECT_TRUE(s->adatokLap()->plKepviselo->isHidden());
}

TEST_P(KerelemTest, FilterShiftMovesTheFilterFieldsAndTheGridAndBack)
{
    kerelem(m_ugyfel, "F", ma());
    auto w = open<TfrmKerelem>();
    // There are two positions only, so exactly one of the two buttons is enabled at a time, and
    // the pair tells which position is current.
    EXPECT_TRUE(w->kiegeszito()->btnSzukitoJobbra->isEnabled());
    EXPECT_FALSE(w->kiegeszito()->btnSzukitoBalra->isEnabled());
    EXPECT_EQ(w->kiegeszito()->btnSzukitoJobbra->text(), QStringLiteral(">"));
    EXPECT_EQ(w->kiegeszito()->btnSzukitoBalra->toolTip(), QStringLiteral("Szűkítőmezők balra"));
    // Both places are recorded before the first click, as they serve for the shifted position and
    // for the exact return.
    const QRect grid = w->dbgMaster->geometry();
    const QPoint szuro = w->plMasterFilter->pos();
    // The expected shift is the width of the first five columns plus 5 pixels: with columns of 80
    // each it would be 5 + 5 * 80 = 405. Using the real widths keeps the test independent of fonts
    // and settings.
    int eltolas = 5;
    for (int c = 0; c < 5; ++c)
        eltolas += w->dbgMaster->columnWidth(c);
    w->kiegeszito()->btnSzukitoJobbra->click();
    EXPECT_EQ(w->kiegeszito()->SzukitoEltolas(), eltolas);
    EXPECT_FALSE(w->kiegeszito()->btnSzukitoJobbra->isEnabled());
    EXPECT_TRUE(w->kiegeszito()->btnSzukitoBalra->isEnabled());
    EXPECT_EQ(w->dbgMaster->x(), grid.x() - eltolas);
    // The grid is doubled in width as it moves left, so it still covers the area on the right that
    // the shift would otherwise uncover.
    EXPECT_EQ(w->dbgMaster->width(), 2 * grid.width());
    EXPECT_EQ(w->plMasterFilter->x(), szuro.x() - eltolas);
    w->kiegeszito()->btnSzukitoBalra->click();
    EXPECT_TRUE(w->kiegeszito()->btnSzukitoJobbra->isEnabled());
    EXPECT_FALSE(w->kiegeszito()->btnSzukitoBalra->isEnabled());
    // The whole rectangle is compared, so a width left doubled or a position off by a pixel fails
    // as well.
    EXPECT_EQ(w->dbgMaster->geometry(), grid);
    EXPECT_EQ(w->plMasterFilter->pos(), szuro);
}

TEST_P(KerelemTest, RightClickOnTheStatePickerShowsTheStateDateButForF)
{
    struct Eset {
        const char *allapot;
        bool elotte; // shown on the row
        bool utana;  // shown after the right click
    };
    // The order of the cases is part of the test: the right click on N shows the date, and M,
    // which comes next, expects it hidden again, so changing rows must undo what the click showed.
    const Eset esetek[] = {
        {"F", false, false}, {"N", false, true}, {"M", false, true}, {"E", true, true}, {"A", true, true},
    };
    QMap<QString, int> kerelmek;
    for (const Eset &e : esetek)
        kerelmek[QString::fromLatin1(e.allapot)] = kerelem(m_ugyfel, e.allapot, ma());
    auto w = open<TfrmKerelem>();
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.allapot);
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KerelemID"), kerelmek[QString::fromLatin1(e.allapot)]));
        // isHidden looks at the control's own flag, so the result does not depend on whether its
        // parents are on screen.
        EXPECT_EQ(!w->adatokLap()->dtAllapotDatum->isHidden(), e.elotte);
        QTest::mouseClick(w->adatokLap()->luAllapot, Qt::RightButton);
        EXPECT_EQ(!w->adatokLap()->dtAllapotDatum->isHidden(), e.utana);
        EXPECT_EQ(!w->adatokLap()->lbAllapotDatum->isHidden(), e.utana);
    }
}

TEST_P(KerelemTest, ANewRowOffersOnlyActiveTitles)
{
    const int aktiv = addTitle(2223, QStringLiteral("Aktív jogcím"));
    const int regi = addTitle(2223, QStringLiteral("Régi jogcím"));
    // Made inactive in the table, then given to a saved application, as happens when a title is
    // withdrawn after it was used.
    exec(QStringLiteral("UPDATE EllJogcim SET Aktiv = 0 WHERE JogcimID = ?"), {regi});
    const int k = kerelem(m_ugyfel, "F", ma());
    exec(QStringLiteral("UPDATE EllKerelem SET JogcimID = ? WHERE KerelemID = ?"), {regi, k});
    auto w = open<TfrmKerelem>();
    // Reads the title list as it stands at the moment of the call, so one lambda serves for
    // browsing, inserting and editing.
    const auto jogcimek = [&] {
        QList<int> out;
        for (const QVariant &v : column(*w->qJogcim, QStringLiteral("JogcimID")))
            out << v.toInt();
        std::sort(out.begin(), out.end());
        return out;
    };
    // Browsing shows the inactive title of a saved row.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KerelemID"), k));
    EXPECT_EQ(jogcimek(), (QList<int>{aktiv, regi}));
    EXPECT_EQ(w->adatokLap()->luJogcim->displayText(), QStringLiteral("Régi jogcím / Egyszeri"));
    ujKerelem(w.get(), m_ugyfel);
    // Starting a new row narrows the list, although the same kind listed both titles a moment ago.
    EXPECT_EQ(jogcimek(), QList<int>{aktiv});
    // Editing a saved row keeps every title.
    trigger(w.get(), w->aCancelDS);
    // The cancelled insert may leave the cursor on another row, so the saved one is chosen again
    // before editing.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KerelemID"), k));
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_EQ(jogcimek(), (QList<int>{aktiv, regi}));
    trigger(w.get(), w->aCancelDS);
}

TEST_P(KerelemTest, KindCloseUpPaintsTheIncomeCaptionAndTheApplicantDropDownFollowsItsWidth)
{
    // With this setting the income field is not required for kind 2209, while 2223 keeps its own,
    // which gives the two colours to compare.
    exec(QStringLiteral("UPDATE EllForma SET JovSzamolas = 2 WHERE EllFormaID = 2209"));
    link(m_admin, 2209);
    auto w = open<TfrmKerelem>();
    ujKerelem(w.get(), m_ugyfel);
    const auto felirat = [&] { return w->adatokLap()->lbEgyfoJov->palette().color(QPalette::WindowText); };
    // Opens and closes the list without choosing anything, so the kind stays as it is and just the
    // close-up handling runs. Pending events are processed before the colour is read.
    const auto closeUp = [&] {
        w->adatokLap()->luEllForma->showPopup();
        w->adatokLap()->luEllForma->hidePopup();
        QApplication::processEvents();
    };
    closeUp();
    EXPECT_EQ(felirat(), QColor(Qt::red));
    beir(w.get(), "EllFormaID", 2209);
    // The required flag already follows the new kind here, before the list is closed up; the
    // caption colour is checked after the next close-up.
    EXPECT_FALSE(f(w.get(), "EgyfoJov")->isRequired());
    closeUp();
    EXPECT_EQ(felirat(), QColor(Qt::black));

    // The drop-down takes the picker's width when it was narrower, else 240.
    const int h = w->adatokLap()->luKerelmezo->height();
    // Qt holds back the resize event of a hidden widget until it is shown, so the widths below
    // would have no effect on an invisible picker.
    ASSERT_TRUE(w->adatokLap()->luKerelmezo->isVisible());
    struct Eset {
        int szelesseg;
        int lenyilo;
    };
    // The result depends on the width left by the step before, so the order matters. At 1000 the
    // list is narrower and takes 1000; at 300 it is wider and falls to 240; at 500 it grows from
    // 240 to 500; at 400 it is wider again and falls to 240, although 400 is more than 240.
    for (const Eset &e : {Eset{1000, 1000}, Eset{300, 240}, Eset{500, 500}, Eset{400, 240}}) {
        SCOPED_TRACE(e.szelesseg);
        w->adatokLap()->luKerelmezo->resize(e.szelesseg, h);
        EXPECT_EQ(w->adatokLap()->luKerelmezo->view()->minimumWidth(), e.lenyilo);
    }
    trigger(w.get(), w->aCancelDS);
}

TEST_P(KerelemTest, HolidayMealPageFollowsTheTitleAndANewRowStartsWithoutRows)
{
    // Set before the window opens; the applications below are created in module 13 to match.
    program(13);
    // The kind is offered to a new row of the child-protection program.
    exec(QStringLiteral("UPDATE EllForma SET ModulID = 13 WHERE EllFormaID = 2223"));
    const int szunEtk = addTitle(2223, QStringLiteral("Szünidei"));
    const int mas = addTitle(2223, QStringLiteral("Más"));
    // Being listed in this table is what makes a title a holiday-meal one; the other title is left
    // out and otherwise created the same way.
    exec(QStringLiteral("INSERT INTO EllSzunEtkJogcim (JogcimID) VALUES (?)"), {szunEtk});
    const int k = kerelem(m_ugyfel, "F", ma(), 13);
    exec(QStringLiteral("UPDATE EllKerelem SET JogcimID = ? WHERE KerelemID = ?"), {szunEtk, k});
    exec(QStringLiteral("INSERT INTO EllSzunEtk (KerelemID, UgyfelID, Ev) VALUES (?, ?, 2024)"), {k, m_ugyfel});
    const int masik = kerelem(m_ugyfel, "F", ma(), 13);
    exec(QStringLiteral("UPDATE EllKerelem SET JogcimID = ? WHERE KerelemID = ?"), {mas, masik});
    auto w = open<TfrmKerelem>();
    const auto lathato = [&] { return w->pageMaster->isTabVisible(w->pageMaster->indexOf(w->tsSzunEtk)); };
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KerelemID"), masik));
    EXPECT_FALSE(lathato());
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KerelemID"), k));
    EXPECT_TRUE(lathato());
    ASSERT_TRUE(chooseTab(w->pageMaster, w->tsSzunEtk));
    EXPECT_EQ(w->lapok()->frSzunEtk->CDSDetail->recordCount(), 1);
    // Another title hides the page; the data page comes up.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KerelemID"), masik));
    EXPECT_FALSE(lathato());
    // The page being hidden was the current one, so another has to take its place.
    EXPECT_EQ(w->pageMaster->currentWidget(), w->tsKerelem);
    // Goes back to the page with its one row loaded, so that the empty list after the insert shows
    // a real clearing and not a list that was empty before.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KerelemID"), k));
    ASSERT_TRUE(chooseTab(w->pageMaster, w->tsSzunEtk));
    ASSERT_EQ(w->lapok()->frSzunEtk->CDSDetail->recordCount(), 1);
    // A new row starts empty, without a title: its page hides and the data page comes up;
    // choosing the title shows the page again.
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(w->lapok()->frSzunEtk->CDSDetail->recordCount(), 0);
    EXPECT_FALSE(lathato());
    EXPECT_EQ(w->pageMaster->currentWidget(), w->tsKerelem);
    // The kind goes in before the title, because the titles belong to a kind.
    beir(w.get(), "EllFormaID", 2223);
    beir(w.get(), "JogcimID", szunEtk);
    // The page follows the entered title at once, while the row is still unsaved.
    EXPECT_TRUE(lathato());
    trigger(w.get(), w->aCancelDS);
}

// The alias above makes its tests a separate suite on the same fixture, and GoogleTest runs a
// TEST_P suite only when it is instantiated, so each of the two names needs its own line here.
KALVORA_WINDOW_TEST_SUITE(KerelemTest);
KALVORA_DB_TEST_SUITE(KerelemOnBothEnginesTest);
