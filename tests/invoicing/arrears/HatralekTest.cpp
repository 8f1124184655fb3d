// The arrears reports and the late-payment rates from the invoicing main window, over the
// invoices of HatralekFixture.h: the dates asked in the date dialog, the rows, groups and totals
// the reports print (read back from their PDFs and from what each row printed), the empty list's
// message and the rates window worked by keys.

#include "tests/common/administration/RegisterTestSupport.h"

#include "common/ui/controls/InputDatum.h"
#include "invoicing/model/settings/SzlaContext.h"
#include "invoicing/ui/arrears/HatralekosListaRpt.h"
#include "invoicing/ui/arrears/KesedelmiPotlekMerteke.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "programs/billaro/MainBillaro.h"
#include "tests/invoicing/HatralekFixture.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestText.h"
#include "welfare/model/repayments/TartozasService.h"

#include <QTemporaryDir>

using namespace admintest;
using namespace hatraleksteszt;
using namespace testpdf;

namespace {

// What a printed row of an arrears report showed: its invoice number, whether struck through, its
// third column and its amount.
struct Sor {
    QString szamlaszam;
    bool athuzott = false;
    QString harmadik;
    QString osszeg;
    // Lets EXPECT_EQ compare whole lists of rows, so a difference in order, number of rows or any
    // one column fails the test.
    bool operator==(const Sor &o) const
    {
        return szamlaszam == o.szamlaszam && athuzott == o.athuzott && harmadik == o.harmadik && osszeg == o.osszeg;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Sor;
// failed comparisons then print readable rows instead of raw bytes.
void PrintTo(const Sor &s, std::ostream *os)
{
    *os << s.szamlaszam.toStdString() << (s.athuzott ? " (struck)" : "") << " | " << s.harmadik.toStdString() << " | "
        << s.osszeg.toStdString();
}

// Every report written to a PDF of the folder, and the rows the arrears reports printed.
class RowPresenter {
public:
    // Replaces the program's report presenter for the lifetime of this object and keeps the
    // earlier one for the destructor. The installed lambda holds this, so the object must stay
    // where it is and outlive the reports shown through it.
    explicit RowPresenter(QString folder)
        : m_folder(std::move(folder))
    {
        m_previous = setReportPresenter([this](BandReport &r, bool, QWidget *) {
            titles << r.title;
            // A report may be painted more than once: the rows of the last painting.
            const auto run = r.beforeRun;
            // The report's own hook is copied first and called from the replacement, so the report
            // still prepares itself as it would without the test. Clearing here, and not when the
            // report is presented, keeps a second painting from doubling the rows.
            r.beforeRun = [this, run] {
                if (run)
                    run();
                sorok.clear();
            };
            ReportBand *detail = r.findBand(QStringLiteral("DetailBand1"));
            // Only reports whose detail band has an invoice number label have their rows recorded.
            // Such a band must also have qrlHarmadik and qrlOsszeg, which are used below without a
            // null check. Other reports still leave a title and a PDF, with sorok empty.
            if (detail && detail->findLabel(QStringLiteral("qrlSzamlaszam"))) {
                const auto own = detail->afterPrint;
                // The labels are read after the band's own handler has run, so the texts and the
                // strike-out recorded are those in force once the row has been printed.
                detail->afterPrint = [this, own](ReportBand &b, const ReportContext &c) {
                    if (own)
                        own(b, c);
                    const ReportLabel *szam = b.findLabel(QStringLiteral("qrlSzamlaszam"));
                    sorok << Sor{szam->printText(c), szam->font.strikeOut(),
                                 b.findLabel(QStringLiteral("qrlHarmadik"))->printText(c),
                                 b.findLabel(QStringLiteral("qrlOsszeg"))->printText(c)};
                };
            }
            // Numbered from the files so far, r1.pdf first, so a later report does not overwrite
            // an earlier one and the length of files tells how many reports were shown.
            const QString file = m_folder + QStringLiteral("/r%1.pdf").arg(files.size() + 1);
            files << file;
            return r.exportPdf(file);
        });
    }
    ~RowPresenter() { setReportPresenter(m_previous); }
    // Reads the newest PDF on each call. With no report yet it gives an empty string, so a text
    // check fails instead of reading past the list.
    QString text() const { return files.isEmpty() ? QString() : pdfText(files.last()); }

    QStringList titles, files;
    QList<Sor> sorok; // of the last report

private:
    QString m_folder;
    ReportPresenter m_previous;
};

// The date dialog answered: its caption kept, the days typed, OK or cancel.
struct DatumValasz {
    QString caption;
    // Must be called before the entry is triggered: it only registers what to do when the dialog
    // appears. The registered lambda writes caption through this, so the object has to live until
    // the dialog has been answered. The day is typed even when the dialog is then cancelled.
    void one(const QDate &day, bool ok = true)
    {
        whenModalShown<TfrmDatumInput>([this, day, ok](TfrmDatumInput &dlg) {
            caption = dlg.windowTitle();
            EXPECT_TRUE(typeDay(dlg.dtpKezdodatum, day));
            (ok ? dlg.actOK : dlg.actKilep)->trigger();
        });
    }
    // The same arrangement for the dialog with two days. Both are typed before OK or cancel is
    // triggered, so a cancelled period differs from an accepted one only in the last step.
    void range(const QDate &from, const QDate &to, bool ok = true)
    {
        whenModalShown<TfrmDatumInput>([this, from, to, ok](TfrmDatumInput &dlg) {
            caption = dlg.windowTitle();
            EXPECT_TRUE(typeDay(dlg.dtpKezdodatum, from));
            EXPECT_TRUE(typeDay(dlg.dtpVegdatum, to));
            (ok ? dlg.actOK : dlg.actKilep)->trigger();
        });
    }
};

} // namespace

class HatralekTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // An ASSERT or a skip in the base SetUp only returns from that function, so this has to
        // stop here as well; the lines below need the connection it prepares.
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("billaro")));
        // The main window is given its user and password as program arguments, so they have to be
        // set before create(). The tests then check Terminated() before they use the window.
        SetMainProgramArguments({str("billaro"), str("/U") + AdminName, str("/P") + AdminPassword});
        hatralekFixture(conn());
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override
    {
        // The day set by a test is static and would outlast it. An invalid date takes it back, so
        // the next test does not start on this one's day.
        SzlaContext::SetToday(QDate());
        RegisterTest::TearDown();
    }
    FormPtr<TfrmMainBillaro> create() { return FormPtr<TfrmMainBillaro>(CreateForm<TfrmMainBillaro>(nullptr)); }

    QTemporaryDir m_dir;
};

// At the cut-off day 2026-04-15: the invoice due on 2026-03-31, the one due on the day and settled
// after it and the one of February; each 1,003 rounded by its step 5 to 1,005; the total adds the
// rounded amounts.
TEST_P(HatralekTest, TheArrearsListAtTheCutOffDayAddsTheRoundedAmounts)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    RowPresenter presenter(m_dir.path());
    ScriptedMessageBoxes boxes;
    DatumValasz datum;
    // The answer is registered before the trigger because the dialog is modal: the trigger does
    // not return until the dialog has been closed.
    datum.one(QDate(2026, 4, 15));
    w->entry(str("aRendezetlenSzamlak"))->trigger();
    EXPECT_EQ(datum.caption, str("Rendezetlen számlák listája"));
    EXPECT_TRUE(boxes.shown().isEmpty());
    ASSERT_EQ(presenter.titles, QStringList{str("Rendezetlen számlák listája")});
    const QList<Sor> expected{{str("E-2026-1"), false, str("06-1-234-5678"), str("1 005 HUF")},
                              {str("E-2026-2"), false, str("06-1-234-5678"), str("1 005 HUF")},
                              {str("E-2026-4"), false, str("06-1-234-5678"), str("1 005 HUF")}};
    EXPECT_EQ(presenter.sorok, expected);
    const QString text = presenter.text();
    EXPECT_TRUE(text.contains(str("Lejárat határideje: 2026.04.15"))) << text.toStdString();
    EXPECT_TRUE(text.contains(str("Telefonszám")));
    EXPECT_TRUE(text.contains(str("Szállító számlaszám: 11773016-11111111")));
    // Three rounded amounts of 1,005 make 3,015. Adding the stored 1,003 three times would make
    // 3,009, which the next check rules out.
    EXPECT_TRUE(text.contains(str("3 015 HUF"))) << text.toStdString();
    EXPECT_FALSE(text.contains(str("3 009")));
    EXPECT_TRUE(text.contains(str("1.")) && text.contains(str("3.")));

    // Cancel in the date dialog shows nothing.
    datum.one(QDate(2026, 4, 15), false);
    // The presenter still holds the first report, so a file count that stays at 1 shows that the
    // cancelled dialog printed nothing.
    w->entry(str("aRendezetlenSzamlak"))->trigger();
    EXPECT_EQ(presenter.files.size(), 1);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// The month groups leave out the invoice due on the cut-off day; the buckets count from today.
TEST_P(HatralekTest, TheMonthGroupsBucketTheArrearsByTheDaysSinceTheDueDate)
{
    // Two days are at work: the cut-off typed in the dialog selects the invoices, while this one
    // sets their age. From 2026-03-31 to 2026-05-10 is 40 days, so E-2026-1 belongs to the group
    // of 31 to 60 days.
    SzlaContext::SetToday(QDate(2026, 5, 10));
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    RowPresenter presenter(m_dir.path());
    DatumValasz datum;
    datum.one(QDate(2026, 4, 15));
    w->entry(str("aRendezetlenHonap"))->trigger();
    ASSERT_EQ(presenter.files.size(), 1);
    const QList<Sor> expected{{str("E-2026-1"), false, str("06-1-234-5678"), str("1 005 HUF")},
                              {str("E-2026-4"), false, str("06-1-234-5678"), str("1 005 HUF")}};
    EXPECT_EQ(presenter.sorok, expected);
    const QString text = presenter.text();
    const qsizetype harminc = text.indexOf(str("31 - 60 nap"));
    const qsizetype hatvan = text.indexOf(str("61 - 90 nap"));
    ASSERT_GE(harminc, 0) << text.toStdString();
    // The groups are checked by position in the text: the first heading, E-2026-1, the second
    // heading, then E-2026-4. An invoice printed under the wrong heading breaks this order even
    // when the list of rows is right.
    EXPECT_GT(text.indexOf(str("E-2026-1")), harminc);
    EXPECT_GT(hatvan, text.indexOf(str("E-2026-1")));
    EXPECT_GT(text.indexOf(str("E-2026-4")), hatvan);
    EXPECT_FALSE(text.contains(str("1 - 30 nap")));
    EXPECT_TRUE(text.contains(str("Sorsz.")));
    // The captions of the account total and of the grand total both end in the same word, so they
    // are counted together with the two bucket totals. The grand total below is 2 × 1,005 = 2,010.
    EXPECT_EQ(text.count(str("Összesen:")), 4) << "two buckets, the account and the report: " << text.toStdString();
    EXPECT_TRUE(text.contains(str("Számlaszámhoz Összesen:")));
    EXPECT_TRUE(text.contains(str("Mind Összesen:")));
    EXPECT_TRUE(text.contains(str("2 010 HUF")));
}

TEST_P(HatralekTest, TheBucketTotalsPutAnInvoiceDueTodayInTheFirstBucketAndNotInTheTotal)
{
    // No date dialog is answered in this test: the entry prints at once, and the buckets are
    // counted from this day.
    SzlaContext::SetToday(QDate(2026, 5, 10));
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    RowPresenter presenter(m_dir.path());
    w->entry(str("aHatralekBontas"))->trigger();
    ASSERT_EQ(presenter.titles, QStringList{str("Lejárt tartozások bontása ")});
    const QList<PdfWord> words = pdfWords(presenter.files.last());
    // Joins the words on the printed line where the given word stands, with single spaces. A
    // caption and its amount can then be compared as one string, whatever the gap between the
    // columns.
    const auto line = [&](const char *first) {
        QStringList out;
        for (const PdfWord &word : pdfLineOf(words, str(first)))
            out << word.text;
        return out.join(QLatin1Char(' '));
    };
    // The buckets add up to 2,006 + 1,003 + 1,511 + 0 = 4,520, which is 1,003 more than this
    // total. The difference is the invoice due today, counted in the first bucket only. The
    // amounts are the stored ones, so 1,003 is not rounded to 1,005 as in the lists.
    EXPECT_EQ(line("Összesen"), str("Összesen napja 3 517 Ft."));
    EXPECT_EQ(line("0-30"), str("0-30 nap napja 2 006 Ft."));
    EXPECT_EQ(line("31-60"), str("31-60 nap napja 1 003 Ft."));
    EXPECT_EQ(line("61-90"), str("61-90 nap napja 1 511 Ft."));
    EXPECT_EQ(line("90<nap"), str("90<nap napja 0 Ft."));
    const QString text = presenter.text();
    EXPECT_TRUE(text.contains(str("A tartozás lejárta")));
    EXPECT_TRUE(text.contains(str("Összege")));
}

// Mode 1 lists the cancellation invoice with the original's number, mode 2 the cancelled invoice
// struck through with an empty third column, mode 3 both; an empty period shows the message.
TEST_P(HatralekTest, TheCancellationListsByTheirEntries)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    RowPresenter presenter(m_dir.path());
    struct Case {
        const char *entry;
        const char *caption;
        const char *title;
        QList<Sor> sorok;
        // Only whether this is null matters: null means that the heading of the original invoice's
        // column must not be printed.
        const char *fejlec;
    };
    const Sor storno{str("E-2026-8"), false, str("E-2026-7"), str("-1 005 HUF")};
    const Sor stornozott{str("E-2026-7"), true, QString(), str("1 005 HUF")};
    const Case cases[] = {
        {"aStornoSzamlak", "Stornó számlák", "Stornó számlák listája", {storno}, "Eredeti számla"},
        {"aStornozottSzamlak", "Stornózott számlák", "Stornózott számlák listája", {stornozott}, nullptr},
        {"aStornoEsStornozott", "Stornó és stornózott számlák", "Stornó és stornózott számlák listája",
         {stornozott, storno}, "Eredeti számla"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        // A new object for each case, so a caption left from the previous dialog cannot satisfy
        // the check below.
        DatumValasz datum;
        datum.range(QDate(2026, 3, 1), QDate(2026, 3, 31));
        w->entry(str(c.entry))->trigger();
        EXPECT_EQ(datum.caption, str(c.caption));
        ASSERT_EQ(presenter.titles.last(), str(c.title));
        EXPECT_EQ(presenter.sorok, c.sorok);
        const QString text = presenter.text();
        EXPECT_TRUE(text.contains(str("Teljesítés időszaka: 2026.03.01 - 2026.03.31"))) << text.toStdString();
        EXPECT_EQ(text.contains(str("Eredeti számla")), c.fejlec != nullptr);
        EXPECT_FALSE(text.contains(str("Telefonszám")));
    }

    ScriptedMessageBoxes boxes;
    // The count is taken after the three lists above. Both the empty period and the cancelled
    // dialog have to leave it unchanged, but only the empty period adds a message.
    const qsizetype printed = presenter.files.size();
    DatumValasz ures;
    ures.range(QDate(2026, 4, 1), QDate(2026, 4, 30));
    w->entry(str("aStornoEsStornozott"))->trigger();
    EXPECT_EQ(presenter.files.size(), printed);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text, str("Nincsennek a feltételeknek megfelelő tételek."));
    DatumValasz megse;
    megse.range(QDate(2026, 3, 1), QDate(2026, 3, 31), false);
    w->entry(str("aStornoSzamlak"))->trigger();
    EXPECT_EQ(presenter.files.size(), printed);
    EXPECT_EQ(boxes.shown().size(), 1);
}

// The invoice register's hidden "Hátralékos lista": one customer's invoices due before today, the
// client's key before the legal person's.
TEST_P(HatralekTest, TheCustomersArrearsToday)
{
    SzlaContext::SetToday(QDate(2026, 4, 15));
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    RowPresenter presenter(m_dir.path());
    // With no client key the legal person's is used. The invoice due on 2026-04-15 itself stays
    // out, since only days before today count, so two invoices of 1,005 give 2,010.
    EXPECT_EQ(ShowUgyfelHatralek(w.get(), w->UserID(), QVariant(), Jogi), 1);
    ASSERT_EQ(presenter.files.size(), 1);
    EXPECT_EQ(presenter.sorok.size(), 2);
    // value() gives an empty row when the index is out of range, so a short list ends in a failed
    // comparison and not in a crash.
    EXPECT_EQ(presenter.sorok.value(0).szamlaszam, str("E-2026-1"));
    EXPECT_EQ(presenter.sorok.value(1).szamlaszam, str("E-2026-4"));
    const QString text = presenter.text();
    EXPECT_TRUE(text.contains(str("SzállítóSzámlaszáma: 11773016-11111111"))) << text.toStdString();
    EXPECT_TRUE(text.contains(str("Lejárat határideje: 2026.04.15")));
    EXPECT_TRUE(text.contains(str("2 010 HUF")));

    ScriptedMessageBoxes boxes;
    // Both keys are given and the client's decides: client 41 has nothing to list, although the
    // same legal person had two invoices above. The function returns 1 here too, so the result
    // does not tell whether a report was printed.
    EXPECT_EQ(ShowUgyfelHatralek(w.get(), w->UserID(), 41, Jogi), 1);
    EXPECT_EQ(presenter.files.size(), 1);
    EXPECT_EQ(texts(boxes), QStringList{str("Nincsennek a feltételeknek megfelelő tételek.")});
}

// The receivables list prints the statement it is given with the caption and the total of
// Hatralek.
TEST_P(HatralekTest, TheReceivablesListPrintsTheGivenStatementWithItsCaption)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    RowPresenter presenter(m_dir.path());
    // The caller supplies both the statement and the value of its named parameter. The comparison
    // is strict, so an invoice due on the given day itself would not be listed.
    const QString sql = str("SELECT * FROM SzlaHatralekosView WHERE FizetesiHatarido < :Hatarido ORDER BY Szamlaszam");
    EXPECT_EQ(ShowKintlevosegLista(w.get(), w->UserID(), sql, {{str("Hatarido"), QDate(2026, 4, 20)}},
                                   str("Fizetési határidő < 2026.04.20")),
              1);
    ASSERT_EQ(presenter.titles, QStringList{str("Hátralékosok listája")});
    const QString text = presenter.text();
    EXPECT_TRUE(text.contains(str("Fizetési határidő < 2026.04.20"))) << text.toStdString();
    for (const char *fej : {"Vevő", "Település", "Telefon", "Számlaszám", "Ügyfél összes hátraléka", "Értesítve",
                            "Befizetve"})
        EXPECT_TRUE(text.contains(str(fej))) << fej;
    EXPECT_TRUE(text.contains(str("E-2026-1")));
    EXPECT_TRUE(text.contains(str("E-2026-4")));
    EXPECT_FALSE(text.contains(str("E-2026-5")));
    EXPECT_TRUE(text.contains(str("2026.03.31.")));
    // The total is read from its own printed line, so the same figure elsewhere on the page cannot
    // pass for it. It adds the stored amounts, 2 × 1,003 = 2,006, and not the rounded ones.
    const QList<PdfWord> words = pdfWords(presenter.files.last());
    QStringList osszesen;
    for (const PdfWord &word : pdfLineOf(words, str("Összesen:")))
        osszesen << word.text;
    EXPECT_EQ(osszesen.join(QLatin1Char(' ')), str("Összesen: 2 006,00"));

    // An empty statement still previews.
    EXPECT_EQ(ShowKintlevosegLista(w.get(), w->UserID(), sql, {{str("Hatarido"), QDate(2020, 1, 1)}}, QString()), 1);
    EXPECT_EQ(presenter.files.size(), 2);
}

// The rates of the current year, kind 1; a start day taken by any rate is refused with the date
// focused; the repayment obligations' charge reads a new rate.
TEST_P(HatralekTest, TheLatePaymentRatesOfTheYearAndOneRatePerStartDay)
{
    SzlaContext::SetToday(QDate(2026, 3, 10));
    const Dialect &d = Dialect::of(conn());
    const QString uj = str("INSERT INTO SzlaPotlekMerteke (Kezdete, Mertek, Tipus) VALUES (?, ?, ?)");
    // Two rates the window must not list: the first has the right kind but starts last year, the
    // second starts this year but has kind 2. The second still takes the day 2026-07-01, which the
    // refused save below relies on.
    exec(uj, {d.dateTimeToSql(QDateTime(QDate(2025, 7, 1), QTime())), d.currencyToSql(penz(12)), 1});
    exec(uj, {d.dateTimeToSql(QDateTime(QDate(2026, 7, 1), QTime())), d.currencyToSql(penz(11)), 2});
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    // The program shows its main window; the rates are worked by keys inside it.
    w->Show();
    QApplication::processEvents();
    QAction *entry = w->entry(str("aKesedelmiPotlek"));
    ASSERT_TRUE(entry->isVisible());
    entry->trigger();
    QApplication::processEvents();
    auto *f = qobject_cast<TfrmKesedelmiPotlekMerteke *>(w->ActiveMDIChild());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), str("Késedelmi pótlék mértéke"));
    EXPECT_EQ(f->quMaster->recordCount(), 0) << "neither last year's rate nor one of another kind";
    EXPECT_TRUE(f->CanInsert());

    ScriptedMessageBoxes boxes;
    // Adds a rate by keys: F2 opens a new row that starts on today's date, the rate and the day
    // are typed over it, and F7 saves. The ASSERT leaves only this lambda, so the callers check
    // the dataset's state themselves.
    const auto ujSor = [&](const QDate &nap, const char *kamat) {
        press(f, f->dbgMaster, Qt::Key_F2);
        ASSERT_EQ(f->quMaster->state(), DatasetState::Insert);
        EXPECT_EQ(f->quMaster->fieldByName(str("Kezdete"))->asDateTime().date(), QDate(2026, 3, 10));
        f->edMertek->setFocus();
        type(f->edMertek, str(kamat));
        EXPECT_TRUE(typeDay(f->dtKezdete, nap));
        press(f, f->edMertek, Qt::Key_F7);
    };
    // At most six characters are typed in.
    ujSor(QDate(2026, 7, 1), "123,456");
    EXPECT_EQ(f->quMaster->fieldByName(str("Mertek"))->asCurrency(), *Currency::parse(str("123.45")));
    EXPECT_EQ(texts(boxes), QStringList{str("A megadott adat már rögzítve lett!")});
    EXPECT_EQ(f->quMaster->state(), DatasetState::Insert);
    EXPECT_TRUE(f->dtKezdete->hasFocus());
    // The refused row is still being inserted with its rate kept, so changing the day and pressing
    // F7 again is enough. The single message counted below is the one from the first attempt.
    EXPECT_TRUE(typeDay(f->dtKezdete, QDate(2026, 1, 1)));
    press(f, f->edMertek, Qt::Key_F7);
    ASSERT_EQ(f->quMaster->state(), DatasetState::Browse) << texts(boxes).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(column(f->quMaster, str("Kezdete")).size(), 1);
    EXPECT_EQ(f->quMaster->fieldByName(str("Mertek"))->displayText(), str("123,45 %"));
    EXPECT_EQ(f->quMaster->fieldByName(str("Tipus"))->asInteger(), 1);

    // 100,000 for ten days at 123.45 % a year, doubled: 6,764.38, rounded to 6,764.
    const TartozasService::KamatEredmeny k =
        TartozasService::Kamat(conn(), penz(100000), QDate(2026, 1, 1), QDate(2026, 1, 11));
    ASSERT_TRUE(k.Ok) << k.Hiba.toStdString();
    EXPECT_EQ(k.Kamat, penz(6764));
    f->Close();
    // Closing the window does not have to remove it at once, so the count of child windows is
    // awaited and not read a single time.
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
}

TEST_P(HatralekTest, TheRatesEntryFollowsItsRight)
{
    // Both rounds write to the same database, so each has its own group number and its own name
    // for the user and the group.
    for (const bool jog : {false, true}) {
        SCOPED_TRACE(jog);
        const int csoport = jog ? 8 : 7;
        const QString nev = jog ? str("nagy") : str("kiss");
        exec(str("INSERT INTO AdmCsoport (CsoportID, CsoportNev) VALUES (?, ?)"), {csoport, nev});
        const int user = addUser(nev, str("Jelszo-1"), nev, QDateTime::currentDateTime().addDays(30));
        exec(str("UPDATE AdmUser SET CsoportID = ?, Jelszocsere = 0 WHERE UserID = ?"), {csoport, user});
        // Right 4 is granted in both rounds and 5008 only in the second, so a change in the rates
        // entry can come from 5008 alone. The other two entries stay visible either way.
        QList<int> rights{4};
        if (jog)
            rights << 5008;
        for (int right : rights) {
            // The right is inserted only if it is not there yet, because right 4 comes up again in
            // the second round and either may already be in the table.
            exec(str("INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul) SELECT ?, 'Próba', 6, 32 "
                     "WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = ?)"),
                 {right, right});
            grant(csoport, right, 6);
        }
        // Replaces the administrator's arguments from SetUp, so the window created next runs as
        // the user of this round and shows that user's entries.
        SetMainProgramArguments({str("billaro"), str("/U") + nev, str("/PJelszo-1")});
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        EXPECT_EQ(w->entry(str("aKesedelmiPotlek"))->isVisible(), jog);
        EXPECT_TRUE(w->entry(str("aRendezetlenSzamlak"))->isVisible());
        EXPECT_TRUE(w->entry(str("aHatralekBontas"))->isVisible());
    }
}

KALVORA_DB_TEST_SUITE(HatralekTest);
