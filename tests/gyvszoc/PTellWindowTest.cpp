// The register's send list (day count, all rows, search, counts, the refresh that keeps the
// selected grant, the service check against a stand-in service) and the error dialog (the
// replaced and the original text, the service user's views and debug switch).

#include "tests/gyvszoc/PTellTestSupport.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "welfare/ui/nationalregister/PTELLInfoRecs.h"
#include "welfare/ui/nationalregister/PTRinfo.h"
#include "platform/core/MessageBox.h"
#include "platform/data/SqlRun.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// The interface service played on the database: it answers a question by writing the time
// into ping and setting ask back to 0, and keeps its version.
class PTellSzolgaltatas {
public:
    // QSqlDatabase is a handle, so the copy kept in m_db works on the same connection as the test
    // and sees the rows the window writes there.
    explicit PTellSzolgaltatas(const QSqlDatabase &db)
        : m_db(db)
    {
    }
    // True while a question waits, that is while ask is 1. The query has no WHERE, so it counts on
    // the parameter table holding one row; a NULL would read as 0 and mean no question.
    bool kerdes() const
    {
        return runScalar(m_db, QStringLiteral("SELECT ask FROM PTell_WSPARAMS")).toInt() == 1;
    }
    // Sets both columns in a single statement, so a reader cannot find ask cleared while ping
    // still holds the old time. It is const because only the database changes, which lets the test
    // hold the object as const.
    void valaszol() const
    {
        runStatement(m_db, QStringLiteral("UPDATE PTell_WSPARAMS SET ping = ?, ask = 0"),
                     {Dialect::of(m_db).dateTimeToSql(QDateTime::currentDateTime())});
    }

private:
    QSqlDatabase m_db;
};

class PTellWindowTest : public PTellDbTest {
protected:
    void SetUp() override
    {
        PTellDbTest::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be asked for here before the fixture goes on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The old value must be read before the next line overwrites it, since TearDown puts it
        // back for the tests that follow.
        m_program = programIdentity().ProgramType;
        programIdentity().ProgramType = 14;
    }
    void TearDown() override
    {
        programIdentity().ProgramType = m_program;
        PTellDbTest::TearDown();
    }
    // Opens the list without running it modally, so the test keeps control. An invalid felvetel
    // means no grant to select on opening, and user 0 stands for the administrator of the test
    // database.
    FormPtr<TfPTELLInfoRecs> lista(const QVariant &felvetel = {}, int user = 0)
    {
        return FormPtr<TfPTELLInfoRecs>(CreateForm<TfPTELLInfoRecs>(nullptr, user ? user : m_admin, felvetel));
    }
    // Reads the names from the dataset in its own row order, so comparing the result checks the
    // sorting as well as which rows are there.
    static QStringList nevek(TfPTELLInfoRecs &w)
    {
        QStringList out;
        for (const QVariant &v : column(*w.quLista, QStringLiteral("UgyfelNev")))
            out << v.toString();
        return out;
    }
    static QString ugyfel(TfPTELLInfoRecs &w) { return w.quLista->fieldByName(QStringLiteral("UgyfelNev"))->asString(); }
    int m_program = 0;
};

using PTellWindowOnBothEnginesTest = PTellWindowTest;

// The suite name is an alias of PTellWindowTest: the same fixture serves two suites, and each gets
// its own instantiation macro at the end of the file.
TEST_P(PTellWindowOnBothEnginesTest, ListCountsSearchAndDayCount)
{
    // Sending dates lie 1, 1, 44, 50 and 1 days back, which the day counts below depend on. Two
    // rows share Ready 0 and differ in the transition name, and the last row belongs to an
    // application instead of a grant.
    addFelvetelPTell(QStringLiteral("O'Brien Anna"), 2103, m_admin, Sor().r(1));
    addFelvetelPTell(QStringLiteral("Bodnár Béla"), 2103, m_admin, Sor().r(0).tr(QStringLiteral("PTLMEG-END")));
    addFelvetelPTell(QStringLiteral("Cseh Cili"), 2103, m_admin, Sor().r(104).nap(44));
    addFelvetelPTell(QStringLiteral("Csonka Dóra"), 2103, m_admin, Sor().r(0).nap(50));
    addKerelemPTell(QStringLiteral("Ács Ede"), 2103, QStringLiteral("N"), m_admin, Sor().r(5));

    auto w = lista();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("PTell információk"));
    // Hungarian order: Á with A, Cs after C.
    EXPECT_EQ(nevek(*w), (QStringList{QStringLiteral("Ács Ede"), QStringLiteral("Bodnár Béla"), QStringLiteral("Cseh Cili"),
                                      QStringLiteral("Csonka Dóra"), QStringLiteral("O'Brien Anna")}));
    // The three counts add up to the five rows listed: 2 + 2 + 1.
    EXPECT_EQ(w->lbSzamok->text(), QStringLiteral("Kész feladások: 2  Folyamatban lévő feladások: 2  Hibás feladások: 1"));
    EXPECT_EQ(w->lbFrissitesCim->text(), QStringLiteral("Frissítés időpontja: "));
    // The time changes from run to run, so only its length is checked: eight characters, as in
    // 10:00:00.
    EXPECT_EQ(w->lbFrissites->text().size(), 8);
    // Collects the headings of the visible columns in model order; a hidden column may be added to
    // the query without changing the expected list.
    const QStringList fejlec = [&] {
        QStringList out;
        for (int c = 0; c < w->dbgLista->model()->columnCount(); ++c)
            if (!w->dbgLista->isColumnHidden(c))
                out << w->dbgLista->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }();
    EXPECT_EQ(fejlec, (QStringList{QStringLiteral("Határozatszám"), QStringLiteral("Megállapítás"), QStringLiteral("Elutasítás"),
                                   QStringLiteral("Ellátásban részesülő"), QStringLiteral("Támogatás"),
                                   QStringLiteral("Interfész feladás állapota"), QStringLiteral("Feladás dátum"),
                                   QStringLiteral("Ügy típusa"), QStringLiteral("Elbírálások")}));
    EXPECT_EQ(w->dbgLista->columnWidth(0), 76);

    // A letter between the digits is dropped; the edit shows what counts.
    retype(w->edNapok, QStringLiteral("4x5"));
    // With 45 days the row sent 44 days ago stays and the one sent 50 days ago drops out, so the
    // border is tried from both sides.
    w->btnFrissites->click();
    EXPECT_EQ(w->edNapok->text(), QStringLiteral("45"));
    EXPECT_EQ(nevek(*w), (QStringList{QStringLiteral("Ács Ede"), QStringLiteral("Bodnár Béla"), QStringLiteral("Cseh Cili"),
                                      QStringLiteral("O'Brien Anna")}));
    w->edNapok->clear();
    EXPECT_EQ(w->aFrissites->shortcut(), QKeySequence(Qt::Key_F5));
    // An empty day edit falls back to 60 on refresh, and the edit shows it. All five rows are
    // younger than that, so the one sent 50 days ago returns.
    w->aFrissites->trigger();
    EXPECT_EQ(w->edNapok->text(), QStringLiteral("60"));
    EXPECT_EQ(w->quLista->recordCount(), 5);
    retype(w->edNapok, QStringLiteral("3"));
    w->btnFrissites->click();
    // Only the three rows sent yesterday fit into 3 days; those of 44 and 50 days are out.
    EXPECT_EQ(w->quLista->recordCount(), 3);

    // Every row: the day edit hides and comes back with its count.
    addFelvetelPTell(QStringLiteral("Régi Rudolf"), 2103, m_admin, Sor().r(1).nap(3000));
    // Ticking puts 36500 into the edit, which also covers the row sent 3000 days ago: five earlier
    // rows and the new one make six. The typed 3 has to be remembered, because unticking must
    // bring it back along with its three rows.
    tick(w->cbMindenTetel, true);
    EXPECT_EQ(w->edNapok->text(), QStringLiteral("36500"));
    // isHidden tells the state set on the widget itself, whereas isVisible would also depend on
    // the window being on the screen.
    EXPECT_TRUE(w->edNapok->isHidden());
    EXPECT_TRUE(w->lbTetelek->isHidden());
    EXPECT_TRUE(w->lbNap->isHidden());
    EXPECT_EQ(w->quLista->recordCount(), 6);
    tick(w->cbMindenTetel, false);
    EXPECT_EQ(w->edNapok->text(), QStringLiteral("3"));
    EXPECT_FALSE(w->edNapok->isHidden());
    EXPECT_EQ(w->quLista->recordCount(), 3);

    // The search: a quote is an ordinary character; Enter searches; "Keresés törlés" empties.
    retype(w->edNapok, QStringLiteral("60"));
    QTest::keyClicks(w->edNev, QStringLiteral("o'b"));
    // No refresh was asked for after the day edit was changed to 60, so the search itself has to
    // read it. The lower case o'b finds O'Brien, which shows that case does not matter.
    QTest::keyClick(w->edNev, Qt::Key_Return);
    EXPECT_EQ(nevek(*w), QStringList{QStringLiteral("O'Brien Anna")});
    // Clearing also runs the query again. Five rows come back and not six, because the 60 days
    // still apply and the row of 3000 days stays out.
    w->btnKeresesTorles->click();
    EXPECT_TRUE(w->edNev->text().isEmpty());
    EXPECT_EQ(w->quLista->recordCount(), 5);
    // addFelvetelPTell uses the first three letters of the name when no decision number is given,
    // so Cse and Cso match here while Bod and O'B do not.
    retype(w->edHatarozat, QStringLiteral("Cs"));
    w->btnKereses->click();
    EXPECT_EQ(nevek(*w), (QStringList{QStringLiteral("Cseh Cili"), QStringLiteral("Csonka Dóra")}));
}

TEST_P(PTellWindowTest, RefreshKeepsTheSelectedGrantAndF6Closes)
{
    addFelvetelPTell(QStringLiteral("Bodnár Béla"), 2103, m_admin, Sor().r(1));
    const int c = addFelvetelPTell(QStringLiteral("Cseh Cili"), 2103, m_admin, Sor().r(1));
    const int d = addFelvetelPTell(QStringLiteral("Dénes Dóra"), 2103, m_admin, Sor().r(1));
    // The window is opened on the second grant, and the test then moves to the third, so the
    // refresh has to keep the user's choice and not the key given on opening.
    auto w = lista(c);
    EXPECT_EQ(w->FelvetelID().toInt(), c);
    ASSERT_TRUE(w->FrissitesFut());
    ASSERT_TRUE(chooseRowByKeys(w->dbgLista, w->quLista, QStringLiteral("FelvetelID"), d));
    // The interval is shortened only after the row has been chosen, so the refreshes that follow
    // have a selection to keep.
    w->setFrissitesIdokoz(10);
    // A row the timer brings in before the selected one.
    addFelvetelPTell(QStringLiteral("Ács Ede"), 2103, m_admin, Sor().r(1));
    // The new name sorts first and pushes the others down by one. Dénes Dóra was the third row; a
    // refresh that kept the row position would now stand on Cseh Cili, so the key has to be looked
    // up again.
    EXPECT_EVENTUALLY_EQ(w->quLista->recordCount(), 4);
    EXPECT_EQ(w->FelvetelID().toInt(), d);
    EXPECT_EQ(ugyfel(*w), QStringLiteral("Dénes Dóra"));

    // F6 closes the window.
    bool f6 = false;
    // The handler must be registered before ShowPTELLInfoRecs is called, since that call returns
    // only when the window closes.
    whenModalShown<TfPTELLInfoRecs>([&](TfPTELLInfoRecs &l) {
        QObject::connect(l.aBezaras, &QAction::triggered, [&] { f6 = true; });
        // A window shortcut needs its window active, which a busy offscreen run may not have made it yet.
        QApplication::setActiveWindow(l.window());
        QTest::keyClick(l.dbgLista, Qt::Key_F6);
        // If the key did not reach the shortcut, the button closes the window; otherwise the modal
        // call would never return and the run would hang.
        if (!f6)
            l.btnBezaras->click();
    });
    EXPECT_EQ(ShowPTELLInfoRecs(nullptr, m_admin, QVariant()), IDCANCEL);
    EXPECT_TRUE(f6);
}

TEST_P(PTellWindowTest, ServiceCheckAnswersOrGivesUpWhileTheWindowWorks)
{
    addFelvetelPTell(QStringLiteral("O'Brien Anna"), 2103, m_admin, Sor().r(1));
    addFelvetelPTell(QStringLiteral("Bodnár Béla"), 2103, m_admin, Sor().r(1));
    const PTellSzolgaltatas szolgaltatas(conn());
    auto w = lista();
    EXPECT_TRUE(w->plPing->isHidden());
    EXPECT_EQ(w->lbPing->text(), QStringLiteral("A PTELL modul futásának vizsgálata:\n(A művelet 1 percig is eltarthat)"));
    // A short interval between the tries lets the whole check run its course within the test.
    w->setPingIdokoz(5);

    // The stand-in answers once two tries have passed without an answer.
    auto probak = [&] { return int(w->mePing->toPlainText().count(QLatin1Char('.'))) / 3; };
    QMetaObject::Connection c = QObject::connect(w->mePing, &QPlainTextEdit::textChanged, [&] {
        // The question is tested too because the verdict changes the text once more while the try
        // count is still 3; by then ask is 0 and no second answer is written.
        if (probak() == 3 && szolgaltatas.kerdes())
            szolgaltatas.valaszol();
    });
    w->btnPing->click();
    EXPECT_FALSE(w->plPing->isHidden());
    EXPECT_TRUE(w->PingFut());
    // The periodic refresh rests while the check runs and starts again when it ends, whichever way
    // it ends.
    EXPECT_FALSE(w->FrissitesFut());
    // Read straight after the click, without waiting: the question has to be in the database
    // before the first wait for an answer begins.
    EXPECT_EQ(value(QStringLiteral("SELECT ask FROM PTell_WSPARAMS")).toInt(), 1);
    // The window answers input meanwhile.
    QTest::keyClicks(w->edNev, QStringLiteral("bod"));
    QTest::keyClick(w->edNev, Qt::Key_Return);
    EXPECT_EQ(nevek(*w), QStringList{QStringLiteral("Bodnár Béla")});
    EXPECT_EVENTUALLY_TRUE(!w->PingFut());
    QObject::disconnect(c);
    EXPECT_EQ(w->mePing->toPlainText(), QStringLiteral("Vizsgálat.........\nA szerver válaszolt."));
    EXPECT_EQ(w->PingProbak(), 3);
    EXPECT_TRUE(w->FrissitesFut());
    // The panel stays open after the verdict so that the user can read it; only its own close
    // button hides it.
    EXPECT_FALSE(w->plPing->isHidden());

    // No answer: the other verdict after the last try.
    w->btnPing->click();
    // A new check starts with an empty log: the earlier verdict is gone and only the dots of the
    // first try are there.
    EXPECT_EQ(w->mePing->toPlainText(), QStringLiteral("Vizsgálat..."));
    EXPECT_EVENTUALLY_TRUE(!w->PingFut());
    EXPECT_EQ(w->PingProbak(), TfPTELLInfoRecs::PingProbaMax);
    EXPECT_TRUE(w->mePing->toPlainText().endsWith(QStringLiteral("\nA szerver nem választolt a megadott időn belül.")));
    // One is taken off for the full stop that ends the verdict; the remaining dots are three for
    // each try.
    EXPECT_EQ(int(w->mePing->toPlainText().count(QLatin1Char('.'))) - 1, 3 * TfPTELLInfoRecs::PingProbaMax);

    // Closing the panel ends the check without a verdict; the refresh runs again.
    w->setPingIdokoz(60000);
    w->btnPing->click();
    ASSERT_TRUE(w->PingFut());
    w->btnPingBezaras->click();
    EXPECT_FALSE(w->PingFut());
    EXPECT_TRUE(w->plPing->isHidden());
    EXPECT_TRUE(w->FrissitesFut());
    EXPECT_EQ(w->mePing->toPlainText(), QStringLiteral("Vizsgálat..."));
}

TEST_P(PTellWindowTest, ErrorsOfTheSelectedRow)
{
    const int k = addKerelemPTell(QStringLiteral("Ács Ede"), 2103, QStringLiteral("N"), m_admin, Sor().r(50));
    // ptellOf searches by grant, and this register row has only an application key, so its ID is
    // looked up by KerelemID.
    addHiba(value(QStringLiteral("SELECT ID FROM PTell WHERE KerelemID = ?"), {k}).toInt(), QStringLiteral("K1"),
            QStringLiteral("kérelem"), QString());
    const int f = addFelvetelPTell(QStringLiteral("Bodnár Béla"), 2103, m_admin, Sor().r(100));
    addHiba(ptellOf(f), QStringLiteral("F1"), QStringLiteral("támogatás"), QString());
    auto w = lista(f);
    QStringList szovegek;
    // The first pass leaves the selection as the window opened it, on the grant. The second pass
    // has a null key and goes to the first row, the application of Ács Ede, which has no grant to
    // be found by.
    for (const QVariant &kulcs : {QVariant(f), QVariant()}) {
        if (kulcs.isNull())
            w->quLista->first();
        whenModalShown<TPTRinfoForm>([&](TPTRinfoForm &h) {
            szovegek << h.meHiba->toPlainText();
            h.btnBezaras->click();
        });
        w->btnHibak->click();
    }
    // The parts are joined by line breaks, and the empty third part leaves the break after the
    // message at the end.
    EXPECT_EQ(szovegek, (QStringList{QStringLiteral("F1\ntámogatás\n"), QStringLiteral("K1\nkérelem\n")}));
}

TEST_P(PTellWindowOnBothEnginesTest, ErrorDialogTextsAndTheServiceUsersDebugSwitch)
{
    const int f = addFelvetelPTell(QStringLiteral("Anna"), 2103, m_admin, Sor().r(100));
    // The second grant has its own error row, to show that closing the dialog touches only the row
    // it was opened for.
    const int masik = addFelvetelPTell(QStringLiteral("Béla"), 2103, m_admin, Sor().r(100));
    // The doubled backslashes put the characters \r\n into the column as text, not as a line
    // break; the two views of the dialog treat them differently.
    addHiba(ptellOf(f), QStringLiteral("E17: hiba"), QStringLiteral("Üzenet"), QStringLiteral("a : 1\\r\\nb : 2"));
    addHiba(ptellOf(masik), QStringLiteral("E2"), QStringLiteral("m2"), QStringLiteral("x2"));
    // The key E17 is only a part of the stored code, so the replacement works inside the text:
    // E17: hiba becomes Hiányzó TAJ: hiba.
    exec(QStringLiteral("INSERT INTO PTELL_HibaKodReplace (ItemKey, Name) VALUES ('E17', 'Hiányzó TAJ')"));
    // A replacement named null leaves the original in place, so Üzenet appears unchanged in the
    // replaced text too.
    exec(QStringLiteral("INSERT INTO PTELL_HibaKodReplace (ItemKey, Name) VALUES ('Üzenet', 'null')"));
    // EXCEPT is a reserved word in SQL, so the column name needs the quoting of the engine in use.
    const QString except = d().quoteIdentifier(QStringLiteral("except"));
    // Joins the two texts of an error row with a bar, so one comparison covers both; a bar alone
    // means that both are empty.
    const auto hibaSor = [&](int felvetel) {
        return value(QStringLiteral("SELECT %1 || '|' || SoapMessage FROM PTELL_IOValidHibaLista WHERE ID = ?").arg(except),
                     {ptellOf(felvetel)})
            .toString();
    };

    {
        // Another user: no service views; closing writes nothing.
        exec(QStringLiteral("UPDATE PTell SET Debug = 1 WHERE FelvetelID = ?"), {f});
        FormPtr<TPTRinfoForm> h(CreateForm<TPTRinfoForm>(nullptr, f, 0, m_admin));
        EXPECT_EQ(h->windowTitle(), QStringLiteral("PTELL hibák"));
        EXPECT_EQ(h->meHiba->toPlainText(), QStringLiteral("Hiányzó TAJ: hiba\nÜzenet\na : 1\\r\\nb : 2"));
        EXPECT_TRUE(h->cbDebug->isHidden());
        EXPECT_TRUE(h->btnSOA->isHidden());
        EXPECT_TRUE(h->btnCopy->isHidden());
        EXPECT_FALSE(h->aSpecialis->isVisible());
        // The original text shows the stored code again, and here the written \r\n becomes a real
        // line break.
        h->btnEredeti->click();
        EXPECT_EQ(h->meHiba->toPlainText(), QStringLiteral("E17: hiba\nÜzenet\na : 1\nb : 2"));
        // The switch is changed although it is hidden, to show that closing depends on the user
        // and not on the state of the box: Debug stays 1.
        tick(h->cbDebug, false);
        h->btnBezaras->click();
        EXPECT_EQ(value(QStringLiteral("SELECT Debug FROM PTell WHERE FelvetelID = ?"), {f}).toInt(), 1);
        EXPECT_EQ(hibaSor(f), QStringLiteral("a : 1\\r\\nb : 2|<soap/>"));
    }
    {
        // The service user: his views, the copy, the row key, and the switch written on close.
        FormPtr<TPTRinfoForm> h(CreateForm<TPTRinfoForm>(nullptr, f, 0, ServiceUserID));
        EXPECT_FALSE(h->cbDebug->isHidden());
        // The tick comes from the Debug value 1, which the block above must have left unchanged.
        EXPECT_TRUE(h->cbDebug->isChecked());
        EXPECT_TRUE(h->aSpecialis->isVisible());
        h->btnSOA->click();
        EXPECT_EQ(h->meHiba->toPlainText(),
                  QStringLiteral("--EXCEPT--\n\nÜzenet\n\n---SOA MESSAGE---\n\n<soap/>\n\n---END---"));
        // Has to exist before the buttons are used, because it collects the messages that the copy
        // and the special action show.
        ScriptedMessageBoxes boxes;
        h->btnCopy->click();
        EXPECT_EQ(QApplication::clipboard()->text(), h->meHiba->toPlainText());
        h->aSpecialis->trigger();
        EXPECT_EQ(admintest::shownTexts(boxes), (QStringList{QStringLiteral("Másolás kész"),
                                                  QStringLiteral("PTELL.ID: ") + QString::number(ptellOf(f))}));
        tick(h->cbDebug, false);
        h->btnBezaras->click();
        EXPECT_EQ(value(QStringLiteral("SELECT Debug FROM PTell WHERE FelvetelID = ?"), {f}).toInt(), 0);
        // Switching debug off also empties the stored exception and message texts of this register
        // row, while the row itself remains.
        EXPECT_EQ(hibaSor(f), QStringLiteral("|"));
        EXPECT_EQ(hibaSor(masik), QStringLiteral("x2|<soap/>"));
    }
}

KALVORA_WINDOW_TEST_SUITE(PTellWindowTest);
KALVORA_DB_TEST_SUITE(PTellWindowOnBothEnginesTest);
