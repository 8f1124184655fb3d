// The receivables window, the partial payments and the notifications, opened from the invoicing
// main window on both engines and worked by keys and clicks: the list due before today, the
// settlement's date question and remembered day, the reminder rows, the single and group letters
// through a stand-in word processor with the once-a-day reminder, the cancelled group run, the
// printed list, the partial payments and the notifications' month steps and delete.

#include "tests/common/administration/RegisterTestSupport.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/CommFunc.h"
#include "common/ui/controls/DateFilterPanel.h"
#include "common/ui/controls/InputDatum.h"
#include "common/ui/templates/SelectIratminta.h"
#include "invoicing/model/receivables/KintlevosegService.h"
#include "invoicing/model/settings/SzlaContext.h"
#include "invoicing/ui/customers/JogiSzemelyekSzla.h"
#include "invoicing/ui/dialogs/PrintProgress.h"
#include "invoicing/ui/receivables/ERtesit.h"
#include "invoicing/ui/receivables/RendezetlenSzamlak.h"
#include "invoicing/ui/receivables/ReszFizetes.h"
#include "platform/files/IniFile.h"
#include "platform/report/BandReport.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "programs/billaro/MainBillaro.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestPennard.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QProgressBar>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace admintest;

namespace {

// Drives the receivables windows as a clerk would and checks each outcome in the window's own
// query, in the database, or in both. SetUp pins today to 2026-05-20 and loads the invoices of the
// table below, so every count in the tests follows from that table and that day. A test creates
// the main window, opens the child window through its menu entry, chooses an invoice by its number
// and clicks. Handlers for modal windows and answers for message boxes have to be set up before
// the click that opens them, because the click does not return until the modal window closes.
// Today and the data directory belong to the whole process, so TearDown resets them.
struct Szamla {
    int id;
    const char *vevo;
    QDate kelte;
    QDate hatarido;
};

// Six invoices due before 2026-05-20 (four of Erdei Kft.) and one due later.
const Szamla Szamlak[] = {
    {31, "Erdei Kft.", QDate(2026, 5, 4), QDate(2026, 5, 10)},
    {32, "Erdei Kft.", QDate(2026, 3, 20), QDate(2026, 4, 1)},
    {33, "Erdei Kft.", QDate(2026, 4, 1), QDate(2026, 4, 15)},
    {34, "Erdei Kft.", QDate(2026, 5, 1), QDate(2026, 5, 15)},
    {41, "Kovács Bt.", QDate(2026, 4, 1), QDate(2026, 4, 20)},
    {51, "Tóth Pál", QDate(2026, 4, 1), QDate(2026, 4, 25)},
    {61, "Tóth Pál", QDate(2026, 5, 1), QDate(2026, 6, 30)},
};

// Pads the id to four digits, so 31 gives ABC-0031/2026. The fixture stores this text and
// valaszt() searches for it, so both have to go through here.
QString szam(int id)
{
    return QStringLiteral("ABC-%1/2026").arg(id, 4, 10, QLatin1Char('0'));
}

// Closes the group run's progress window once its first step is done, as a clerk clicking its
// close box would.
class ProgressCloser : public QObject {
public:
    // The filter sits on the application because the progress window is created inside the group
    // run, where the test has no pointer to it.
    ProgressCloser() { qApp->installEventFilter(this); }
    ~ProgressCloser() override { qApp->removeEventFilter(this); }
    // Counts distinct progress windows, so 0 after a run means that none appeared.
    int shown = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *p = qobject_cast<TfrmPrintProgress *>(o);
        // A window can get more than one Show event. Connecting again would post a second close
        // for the same step, so each window is taken once.
        if (p && e->type() == QEvent::Show && !m_seen.contains(p)) {
            m_seen << p;
            ++shown;
            // With the window itself as the context object, the connection ends when the window is
            // destroyed.
            connect(p->ProgressBar1, &QProgressBar::valueChanged, p, [p](int value) {
                // The close is posted rather than called, so it arrives once the run next
                // processes events and not in the middle of the progress bar's own signal. The
                // queue takes ownership of the event.
                if (value == 1)
                    QCoreApplication::postEvent(p, new QCloseEvent);
            });
        }
        // False lets the event go on to its receiver; the filter only watches.
        return false;
    }

private:
    // Used only to compare addresses; the objects belong to the program.
    QList<QObject *> m_seen;
};

} // namespace

class KintlevosegTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("billaro")));
        // Logs the administrator in by arguments, so this has to be set before a test creates the
        // main window.
        SetMainProgramArguments({str("billaro"), str("/U") + AdminName, str("/P") + AdminPassword});
        // The fixture's due dates are chosen around this day: 2026-05-15 is overdue, 2026-06-30 is
        // not.
        SzlaContext::SetToday(QDate(2026, 5, 20));
        // Null when the variable was not set, which TearDown tells apart from a value to put back.
        m_savedData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", path(str("data")).toUtf8());
        fixture();
        // The word processor's stand-in writes a line of its arguments per start.
        ASSERT_TRUE(m_pennard.install(path(str("szovegszerkeszto"))));
        QDir().mkpath(path(str("sablonok")));
        QFile sablon(path(str("sablonok/felszolito.rtf")));
        ASSERT_TRUE(sablon.open(QIODevice::WriteOnly));
        // The template names two variables; the single letter test reads &Szamlaszam back from the
        // variables file.
        sablon.write("{\\rtf1 &VevoNev &Szamlaszam}");
        sablon.close();
        SettingsKey program = programSettings();
        program.writeString(str("Settings"), str("IratmintaPath"), path(str("sablonok")));
        program.sync();
        // CsoportID 1 is the group the single letter test expects the chooser to open with, and
        // this row is the template it picks.
        exec(str("INSERT INTO Iratminta (IratmintaNev, IratmintaFileName, CsoportID, ModulID) "
                 "VALUES ('Felszólító levél', 'felszolito.rtf', 1, 6)"));
    }
    void TearDown() override
    {
        // Replaces the pinned day with a null date, so 2026-05-20 does not carry over into other
        // tests of the process.
        SzlaContext::SetToday(QDate());
        // A variable that was not set before is removed again rather than left behind with an
        // empty value.
        if (m_savedData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_savedData);
        RegisterTest::TearDown();
    }

    void fixture()
    {
        // Dates and amounts are stored differently by the two engines, so the values below go
        // through the dialect.
        const Dialect &d = Dialect::of(conn());
        exec(str("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('8000', 'Erdőfalva')"));
        // The town's id is generated by the insert above, so it is looked up with MAX instead of
        // being written as a number.
        exec(str("INSERT INTO SzlaSzallito (SzallitoID, SzallitoNev, SzallitoTelepulesID, SzallitoAdoszam, "
                 "SzallitoSzamlaszam) SELECT 3, 'Városgondnokság', MAX(TelepulesID), '12345678-1-12', "
                 "'11773016-11111111' FROM CimTelepules"));
        exec(str("INSERT INTO JogiSzemely (JogiSzemelyID, Nev) VALUES (1, 'Erdei Kft.')"));
        int tetel = 100;
        for (const Szamla &s : Szamlak) {
            // Only the Erdei Kft. invoices point to the legal entity; the other buyers have a name
            // and a null id. The id also serves as the serial, and the performance date equals the
            // issue date.
            exec(str("INSERT INTO SzlaKimentSzamlaFej (SzamlaID, Szamlaszam, SzamlaSorszam, SzamlaEv, SzallitoID, "
                     "SzallitoNev, JogiszemelyID, VevoNev, VevoIrsz, VevoTelepules, VevoUtca, VevoHazszam, "
                     "SzamlaKelte, TeljesitesIdeje, FizetesiHatarido, KerekitesMerteke, PenzNemRovidNev) "
                     "VALUES (?, ?, ?, 2026, 3, 'Városgondnokság', ?, ?, '8000', 'Erdőfalva', 'Kert utca', '5.', ?, "
                     "?, ?, ?, 'HUF')"),
                 {s.id, szam(s.id), s.id, qstrcmp(s.vevo, "Erdei Kft.") == 0 ? QVariant(1) : QVariant(), str(s.vevo),
                  d.dateToSql(s.kelte), d.dateToSql(s.kelte), d.dateToSql(s.hatarido),
                  d.currencyToSql(Currency::fromInt(1))});
            // One item per invoice, with ids from 101 on. The gross 10,000 is the debt from which
            // the partial payment test subtracts.
            exec(str("INSERT INTO SzlaKimentSzamlaTetel (TetelID, SzamlaID, Netto, Brutto) VALUES (?, ?, ?, ?)"),
                 {++tetel, s.id, d.currencyToSql(Currency::fromInt(8000)), d.currencyToSql(Currency::fromInt(10000))});
        }
    }

    // Counts starts since SetUp, not since the last click. The word processor is a separate
    // process, so the tests wait for the number instead of reading it once.
    int inditasok() const { return m_pennard.starts(); }
    int felszolitasok(int szamla) const
    {
        return value(str("SELECT COUNT(*) FROM SzlaFizetesiFelszolitasok WHERE SzamlaID = ?"), {szamla}).toInt();
    }
    // The total over all invoices also catches a reminder recorded for an invoice the test did not
    // expect.
    int osszesFelszolitas() const { return value(str("SELECT COUNT(*) FROM SzlaFizetesiFelszolitasok")).toInt(); }

    FormPtr<TfrmMainBillaro> create() { return FormPtr<TfrmMainBillaro>(CreateForm<TfrmMainBillaro>(nullptr)); }
    // Goes through the menu entry, so its visibility is checked too. Returns null when the active
    // child is another window, which is why callers assert the result.
    TfrmRendezetlenSzamlak *open(TfrmMainBillaro &w)
    {
        QAction *entry = w.entry(str("aKintlevosegek"));
        EXPECT_TRUE(entry->isVisible());
        entry->trigger();
        return qobject_cast<TfrmRendezetlenSzamlak *>(w.ActiveMDIChild());
    }
    // The chooser of reminder templates answered with its only template, its group recorded.
    void sablon(int *csoport = nullptr)
    {
        // Has to be called before the click that opens the chooser. The handler keeps the pointer,
        // so the caller's variable must live until the chooser has closed.
        whenModalShown<TfrmSelectIratminta>([csoport](TfrmSelectIratminta &v) {
            if (csoport)
                *csoport = v.CsoportID;
            // Action states are refreshed by hand, because trigger() does nothing on a disabled
            // action.
            v.UpdateActions();
            v.actOK->trigger();
        });
    }
    // A failed assertion here marks the test as failed but leaves only this helper, so the caller
    // runs on.
    static void valaszt(TfrmRendezetlenSzamlak *f, int id)
    {
        ASSERT_TRUE(chooseRowByKeys(f->dbgMaster, f->quMaster, str("Szamlaszam"), szam(id)));
        // Which actions are enabled depends on the chosen row, so they are brought up to date
        // after the move.
        f->UpdateActions();
    }

    QByteArray m_savedData;
    StandInPennard m_pennard;
};

// The list starts with the invoices due before today; a settlement day before the issue asks, No
// leaves the invoice, Yes settles it and takes it from the list, its reminders staying; the next
// settlement proposes the day.
TEST_P(KintlevosegTest, SettlingAskedAboutADayBeforeTheIssueAndRemembersTheDay)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    auto *f = open(*w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), str("Kintlévőségek kezelése"));
    EXPECT_EQ(f->quMaster->recordCount(), 6) << "the invoice due on 2026-06-30 is not yet listed";
    EXPECT_EQ(f->GetHataridoDatum(), QDate(2026, 5, 20));
    // The filter controls are named after the grid and the column, so this one belongs to the due
    // date column.
    auto *szuro = f->plMasterFilter->findChild<TDateFilterPanelShort *>(str("fcdbgMasterFizetesiHatarido"));
    ASSERT_NE(szuro, nullptr);
    EXPECT_EQ(szuro->OperatorIndex(), 1);
    QStringList oszlopok;
    // The headers are read from the model, so a hidden column would show up in this list as well.
    for (int c = 0; c < f->dbgMaster->model()->columnCount(); ++c)
        oszlopok << f->dbgMaster->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(oszlopok, (QStringList{str("Számlaszám"), str("Vevő neve"), str("Címe"), str("Telefon"),
                                     str("Fizetési határidő"), str("Hátralék"), str("Összes")}));

    // A reminder with a remark on the invoice.
    valaszt(f, 31);
    // A click on a disabled button does nothing, so the state is asserted first to fail at the
    // cause.
    ASSERT_TRUE(f->aFelszUj->isEnabled());
    // The invoice has no reminder yet, so there is nothing to modify.
    EXPECT_FALSE(f->aFelszModositas->isEnabled());
    QTest::mouseClick(f->btnUj, Qt::LeftButton);
    EXPECT_TRUE(f->aFelszMentes->isEnabled());
    EXPECT_EQ(f->quFelszolitas->fieldByName(str("Datum"))->asDateTime().date(), QDate(2026, 5, 20));
    f->mmMegjegyzes->setFocus();
    type(f->mmMegjegyzes, str("Telefonon megígérte"));
    QTest::mouseClick(f->btnMentes, Qt::LeftButton);
    EXPECT_EQ(felszolitasok(31), 1);
    EXPECT_EQ(value(str("SELECT Megjegyzes FROM SzlaFizetesiFelszolitasok WHERE SzamlaID = 31")).toString(),
              str("Telefonon megígérte"));

    struct Eset {
        int valasz;
        bool rendezett;
    };
    // No has to come first: it leaves invoice 31 unsettled and listed, so the second pass can
    // choose it again and answer Yes.
    for (const Eset e : {Eset{IDNO, false}, Eset{IDYES, true}}) {
        SCOPED_TRACE(e.valasz);
        valaszt(f, 31);
        ScriptedMessageBoxes boxes({e.valasz});
        QString cim;
        whenModalShown<TfrmDatumInput>([&](TfrmDatumInput &dlg) {
            cim = dlg.windowTitle();
            // Invoice 31 was issued on 2026-05-04, so 2026-05-02 is two days too early and brings
            // up the question.
            EXPECT_TRUE(typeDay(dlg.dtpKezdodatum, QDate(2026, 5, 2)));
            dlg.actOK->trigger();
        });
        QTest::mouseClick(f->btnRendezes, Qt::LeftButton);
        EXPECT_EQ(cim, str("Számla rendezése"));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, str("A fizetés dátuma nem lehet korábbi, mint a számla kelte!\r"
                                                "Mégis ezzel a dátummal szeretné kifizetteté tenni?"));
        EXPECT_EQ(boxes.shown().at(0).caption, str("Figyelmeztetés!"));
        EXPECT_EQ(value(str("SELECT Fizetve FROM SzlaKimentSzamlaFej WHERE SzamlaID = 31")).toInt(), e.rendezett ? 1 : 0);
        // The list is checked along with the database: after No it still has six rows, after Yes
        // five.
        EXPECT_EQ(f->quMaster->recordCount(), e.rendezett ? 5 : 6);
    }
    // The typed day is stored as it was, although it is earlier than the issue.
    EXPECT_EQ(Dialect::of(conn()).dateFromSql(value(str("SELECT DatumFizetve FROM SzlaKimentSzamlaFej WHERE SzamlaID = 31"))),
              QDate(2026, 5, 2));
    EXPECT_EQ(felszolitasok(31), 1) << "the reminders stay";

    // The next settlement proposes the remembered day; cancel changes nothing.
    valaszt(f, 32);
    QDate javasolt;
    whenModalShown<TfrmDatumInput>([&](TfrmDatumInput &dlg) {
        javasolt = dlg.dtpKezdodatum->date();
        dlg.actKilep->trigger();
    });
    f->aRendezes->trigger();
    // The proposal is the day typed for invoice 31, not today's 2026-05-20.
    EXPECT_EQ(javasolt, QDate(2026, 5, 2));
    EXPECT_EQ(value(str("SELECT Fizetve FROM SzlaKimentSzamlaFej WHERE SzamlaID = 32")).toInt(), 0);

    // Deleting a reminder asks first.
    valaszt(f, 32);
    QTest::mouseClick(f->btnUj, Qt::LeftButton);
    QTest::mouseClick(f->btnMentes, Qt::LeftButton);
    ASSERT_EQ(felszolitasok(32), 1);
    // The same reminder serves both answers: No keeps the row, so Yes still has one to delete.
    for (const int valasz : {IDNO, IDYES}) {
        ScriptedMessageBoxes boxes({valasz});
        f->UpdateActions();
        ASSERT_TRUE(f->aFelszTorles->isEnabled());
        f->aFelszTorles->trigger();
        EXPECT_EQ(shownTexts(boxes), QStringList{str("Biztosan törli sort?")});
        EXPECT_EQ(felszolitasok(32), valasz == IDYES ? 0 : 1);
    }
}

// Two letters for one invoice on one day record one reminder; the variables are the invoice's.
TEST_P(KintlevosegTest, TwoSingleLettersOnOneDayRecordOneReminder)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    auto *f = open(*w);
    ASSERT_NE(f, nullptr);
    // With the box ticked, printing a letter is expected to record the reminder without a separate
    // click on the new button.
    tick(f->cbAutoFelszolitas, true);
    valaszt(f, 33);
    for (int n = 1; n <= 2; ++n) {
        // No answer is scripted, since neither the first nor the second letter may ask anything.
        ScriptedMessageBoxes boxes;
        int csoport = 0;
        sablon(&csoport);
        QTest::mouseClick(f->btnFizetesiFelszolitas, Qt::LeftButton);
        EXPECT_EQ(csoport, 1);
        EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(u'|').toStdString();
        // The starts add up: 1 after the first pass and 2 after the second, while the reminders
        // stay at one.
        EXPECT_EVENTUALLY_EQ(inditasok(), n);
    }
    EXPECT_EQ(felszolitasok(33), 1);
    EXPECT_EQ(f->quFelszolitas->recordCount(), 1);
    IniFile valtozok(PennardVarIniFileName());
    valtozok.load();
    EXPECT_EQ(valtozok.readString(str("MASTER"), str("&Szamlaszam")), szam(33));
    // All four Erdei Kft. invoices are unsettled and fell due by 2026-05-15, so each of the three
    // lists holds the same four and the sum is 12.
    EXPECT_EQ(valtozok.readInteger(str("MASTER"), str("DETAILCOUNT"), 0), 4 + 4 + 4)
        << "four unsettled, four overdue at today, four in all";

    // The box is remembered.
    f->Close();
    // The child window leaves the main window only after events have been processed, so the
    // setting is read once it has gone.
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    // The default is false, so a value that was never saved fails the check.
    EXPECT_TRUE(programSettings().readBool(str("Settings"), str("cbAutoFelszolitas"), false));
}

// A customer with four unsettled invoices gets one letter and four reminders; over three customers
// the progress window shows, and closing it after the first letter stops the run.
TEST_P(KintlevosegTest, TheGroupRunPrintsOneLetterPerCustomerAndStopsWhenItsProgressCloses)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    auto *f = open(*w);
    ASSERT_NE(f, nullptr);
    tick(f->cbAutoFelszolitas, true);
    auto *vevo = f->plMasterFilter->findChild<QLineEdit *>(str("fcdbgMasterVevoNev"));
    ASSERT_NE(vevo, nullptr);
    retype(vevo, str("Erdei"));
    // The list follows the typed filter with a delay, and the group run works on what is listed,
    // so the test waits for invoices 31 to 34.
    ASSERT_EVENTUALLY_EQ(f->quMaster->recordCount(), 4);
    {
        ScriptedMessageBoxes boxes({IDYES});
        ProgressCloser closer;
        sablon();
        QTest::mouseClick(f->btnFelszolitasokNyomtatasa, Qt::LeftButton);
        // The question counts letters, not invoices: four invoices of one customer make 1
        // document.
        EXPECT_EQ(shownTexts(boxes), QStringList{str("Biztosan ki szeretné nyomtatni a(z) 1 db dokumentumot?")});
        EXPECT_EQ(closer.shown, 0) << "no progress for one letter";
        EXPECT_EVENTUALLY_EQ(inditasok(), 1);
        for (int id : {31, 32, 33, 34})
            EXPECT_EQ(felszolitasok(id), 1) << id;
        EXPECT_EQ(osszesFelszolitas(), 4);
    }
    // Every customer: three letters asked, the run stopped after the first.
    retype(vevo, QString());
    // Clearing the filter brings back the six overdue invoices, which belong to three customers.
    ASSERT_EVENTUALLY_EQ(f->quMaster->recordCount(), 6);
    {
        // The first Yes starts the run; the second confirms the interruption asked about when the
        // progress window is closed.
        ScriptedMessageBoxes boxes({IDYES, IDYES});
        ProgressCloser closer;
        sablon();
        QTest::mouseClick(f->btnFelszolitasokNyomtatasa, Qt::LeftButton);
        EXPECT_EQ(shownTexts(boxes), (QStringList{str("Biztosan ki szeretné nyomtatni a(z) 3 db dokumentumot?"),
                                                  str("Biztosan megszakítja a folyamatot?")}));
        EXPECT_EQ(closer.shown, 1);
        // One start from the filtered run and one from this run make 2; letters for all three
        // customers would make 4.
        EXPECT_EVENTUALLY_EQ(inditasok(), 2);
        // The group run records again for invoices already reminded that day, unlike the two
        // single letters: 4 + 4 = 8.
        EXPECT_EQ(osszesFelszolitas(), 8) << "the first customer's four again";
        // Kovács Bt. and Tóth Pál have no reminder, which shows that the run stopped before the
        // second customer.
        EXPECT_EQ(felszolitasok(41), 0);
        EXPECT_EQ(felszolitasok(51), 0);
    }
    // No answers the question: nothing printed.
    {
        ScriptedMessageBoxes boxes({IDNO});
        sablon();
        f->aFelszolitasokNyomtatasa->trigger();
        EXPECT_EQ(boxes.shown().size(), 1);
        // The total is still 8 from the two runs before, so the refused run recorded nothing.
        EXPECT_EQ(osszesFelszolitas(), 8);
    }
}

// "Lista nyomtatása" prints the list as it stands with its filter as the caption.
TEST_P(KintlevosegTest, TheListPrintsWhatTheWindowShows)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    auto *f = open(*w);
    ASSERT_NE(f, nullptr);
    QStringList titles, files;
    // Takes the place of the program's report output: the report goes to a PDF file whose text can
    // be read back, and the export's result is returned to the caller.
    ReportPresenter previous = setReportPresenter([&](BandReport &r, bool, QWidget *) {
        titles << r.title;
        files << path(str("lista%1.pdf").arg(files.size() + 1));
        return r.exportPdf(files.last());
    });
    QTest::mouseClick(f->btnListaNyomtatasa, Qt::LeftButton);
    // Put back before the first assertion, because a failing one would leave the test with a
    // presenter that refers to destroyed locals.
    setReportPresenter(previous);
    // Exactly one title also means exactly one file, so files.last() below is valid.
    ASSERT_EQ(titles, QStringList{str("Hátralékosok listája")});
    const QString text = testpdf::pdfText(files.last());
    for (int id : {31, 32, 33, 34, 41, 51})
        EXPECT_TRUE(text.contains(szam(id))) << id;
    // Invoice 61 falls due on 2026-06-30 and is not in the window's list, so it may not be on
    // paper either.
    EXPECT_FALSE(text.contains(szam(61)));
}

// Partial payments of 4,000 and 2,500, each dated today, add up to 6,500; the invoice stays
// unsettled.
TEST_P(KintlevosegTest, PartialPaymentsAddUpAndLeaveTheInvoiceUnsettled)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    // Starts at a value that differs from IDOK, so the check cannot pass without the dialog's
    // answer.
    int eredmeny = -1;
    QStringList datumok;
    whenModalShown<TfrmReszFizetes>([&](TfrmReszFizetes &d) {
        EXPECT_EQ(d.windowTitle(), str("Rész fizetés"));
        for (const char *osszeg : {"4000", "2500"}) {
            // Posting the first payment changes the action states, so they are refreshed before
            // the second insert.
            d.UpdateActions();
            ASSERT_TRUE(d.aInsertDS->isEnabled());
            d.aInsertDS->trigger();
            // Read before anything is typed, so this is the date the dialog proposes for a new
            // payment.
            datumok << d.quMaster->fieldByName(str("Datum"))->displayText();
            retype(d.edOsszeg, str(osszeg));
            d.aPostDS->trigger();
        }
        d.UpdateActions();
        EXPECT_TRUE(d.actOK->isEnabled());
        d.actOK->trigger();
    });
    // Returns only when the dialog closes; the handler above runs inside this call.
    eredmeny = ShowReszFizetesDlg(w.get(), w->UserID(), 34);
    EXPECT_EQ(eredmeny, IDOK);
    EXPECT_EQ(datumok, (QStringList{str("2026.05.20."), str("2026.05.20.")}));
    EXPECT_EQ(KintlevosegService::ReszfizetesOsszeg(conn(), 34).value<Currency>(), Currency::fromInt(6500));
    EXPECT_EQ(value(str("SELECT Fizetve FROM SzlaKimentSzamlaFej WHERE SzamlaID = 34")).toInt(), 0);
    // The debt left is 10,000 - 6,500 = 3,500, while the settled flag stays 0.
    EXPECT_EQ(Dialect::of(conn()).currencyFromSql(value(str("SELECT Hatralek FROM SzlaHatralekosView WHERE SzamlaID = 34"))),
              Currency::fromInt(3500));
}

// A new notification for a legal entity, moved on by a month to the month's end, and deleted
// after the question; the chooser opens for the logged-in user.
TEST_P(KintlevosegTest, NotificationsAreRecordedMovedOnAndDeletedAfterAQuestion)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    const int user = w->UserID();
    int chooserUser = -1;
    QStringList sorok;
    // The chooser's handler is set up inside this one, just before the button that opens the
    // chooser, as the two windows are nested.
    whenModalShown<TfERtesit>([&](TfERtesit &d) {
        EXPECT_EQ(d.windowTitle(), str("Értesítés"));
        EXPECT_EQ(d.dtDatum->date(), QDate(2026, 5, 20));
        EXPECT_EQ(d.edHonap->text(), str("1"));
        // The list is still empty, so there is nothing to delete.
        EXPECT_FALSE(d.btnTorles->isEnabled());
        // The legal entity from its chooser.
        whenModalShown<TfrmJogiSzemelyekSzla>([&](TfrmJogiSzemelyekSzla &c) {
            chooserUser = c.UserID();
            c.UpdateActions();
            // Accepts the row the chooser opens on; the fixture holds one legal entity, with id 1.
            c.actOK->trigger();
        });
        QTest::mouseClick(d.btnJogiSzemely, Qt::LeftButton);
        EXPECT_EQ(d.edJogiSzemelyID->text(), str("1"));
        // The 31st is chosen because February has none: a month's step has to end on 2026-02-28
        // instead of running into March.
        EXPECT_TRUE(typeDay(d.dtDatum, QDate(2026, 1, 31)));
        retype(d.edSzoveg, str("Szerződés megújítása"));
        {
            ScriptedMessageBoxes boxes;
            QTest::mouseClick(d.btnUj, Qt::LeftButton);
            EXPECT_EQ(shownTexts(boxes), QStringList{str("kész")});
        }
        ASSERT_EQ(d.quErtesit->recordCount(), 1);
        sorok << d.quErtesit->fieldByName(str("nev"))->displayText() + str(" ")
                + d.quErtesit->fieldByName(str("ertesit"))->displayText();
        QTest::mouseClick(d.btnKovetkezo, Qt::LeftButton);
        sorok << d.quErtesit->fieldByName(str("ertesit"))->displayText();
        // A wrong id is refused.
        {
            ScriptedMessageBoxes boxes;
            // Only id 1 exists, so 99 has to be refused and the list must keep its single row.
            retype(d.edJogiSzemelyID, str("99"));
            QTest::mouseClick(d.btnUj, Qt::LeftButton);
            EXPECT_EQ(shownTexts(boxes), QStringList{str("Nincs ilyen azonosítójú jogi személy!")});
            EXPECT_EQ(d.quErtesit->recordCount(), 1);
        }
        // Copied back from the list.
        QTest::mouseClick(d.btnAtemel, Qt::LeftButton);
        // The row's values replace the refused 99 and the typed 2026-01-31, so the date shows the
        // month step already stored.
        EXPECT_EQ(d.edJogiSzemelyID->text(), str("1"));
        EXPECT_EQ(d.dtDatum->date(), QDate(2026, 2, 28));
        EXPECT_EQ(d.edSzoveg->text(), str("Szerződés megújítása"));
        // No first, so the notification is still there for Yes to delete.
        for (const int valasz : {IDNO, IDYES}) {
            ScriptedMessageBoxes boxes({valasz});
            QTest::mouseClick(d.btnTorles, Qt::LeftButton);
            EXPECT_EQ(shownTexts(boxes),
                      QStringList{str("Biztosan törli a kiválasztott jogi személy összes értesítését?")});
            EXPECT_EQ(d.quErtesit->recordCount(), valasz == IDYES ? 0 : 1);
        }
        // Closing the window ends the modal call, and only then does the trigger below return.
        QTest::mouseClick(d.btnBezaras, Qt::LeftButton);
    });
    w->entry(str("aErtesitesek"))->trigger();
    // Compared with the id read from the main window, so the chooser must have been given the user
    // from there.
    EXPECT_EQ(chooserUser, user);
    EXPECT_EQ(sorok, (QStringList{str("Erdei Kft. 2026.01.31."), str("2026.02.28.")}));
}

// Runs each test above once per database engine; without it the parameterised tests would have no
// engine to run on.
KALVORA_DB_TEST_SUITE(KintlevosegTest);
